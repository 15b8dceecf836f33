#include "common/testing/gui/value_box_geometry.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRectF>
#include <QString>
#include <QStyle>

#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/value_box.h"

namespace common::testing {

namespace {

// The rectangle, in `root`'s coordinates, of the characters [from, to) of the label's caption
// as the label draws them (its contents less margin and indent, the caption placed by the
// label's alignment); empty when nothing is left. `ink`: the glyphs' own extent, blanks at both
// ends left out, cut to what the label shows (a label may stop where its box begins); else the
// characters' advance with the blanks at the end (the room the label keeps before its value),
// wherever the label's width ends.
QRectF CaptionPartRect(const QLabel& label, qsizetype from, qsizetype to, bool ink,
                       QWidget& root) {
  const QString caption = label.text();
  while (from < to && caption[from] == ' ') ++from;
  if (ink) {
    while (to > from && caption[to - 1] == ' ') --to;
  }
  if (from >= to) return {};
  const QFontMetricsF metrics(label.font());
  QRectF area = QRectF(label.contentsRect())
                    .adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
  int indent = label.indent();
  if (indent < 0 && label.frameWidth() > 0) {
    indent = static_cast<int>(metrics.horizontalAdvance('x') / 2);
  }
  if (indent > 0) area.adjust(indent, 0, 0, 0);
  const QSize whole(static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))),
                    static_cast<int>(std::ceil(metrics.height())));
  const QRect placed = QStyle::alignedRect(label.layoutDirection(), label.alignment(), whole,
                                           area.toRect());
  const QString text = caption.mid(from, to - from);
  double left = placed.left() + metrics.horizontalAdvance(caption.left(from));
  double width = metrics.horizontalAdvance(text);
  if (ink) {
    const QRectF glyphs = metrics.boundingRect(text);
    left += glyphs.left();
    width = glyphs.width();
  }
  const QRectF part(left, placed.top(), width, metrics.height());
  const QRectF shown = ink ? part.intersected(QRectF(label.rect())) : part;
  if (shown.isEmpty()) return {};
  return shown.translated(QPointF(label.mapTo(&root, QPoint(0, 0))));
}

}  // namespace

std::vector<std::string> ValueBoxFaults(QWidget& root, int& checked) {
  std::vector<std::string> faults;
  checked = 0;
  for (const platform::ui::ValueBox* field : root.findChildren<platform::ui::ValueBox*>()) {
    platform::ui::TextBox* box = field->box();
    platform::ui::Label* label = field->label();
    if (box == nullptr || label == nullptr || !box->isVisible() || !label->isVisible()) continue;
    ++checked;
    const std::string name =
        box->objectName().toStdString() + " (label " + label->objectName().toStdString() + ")";
    // The label's own text: what stands before the value in its caption (up to the first
    // character after its "=", or up to the box's value), and the glyphs after the value (a
    // unit); a caption with nothing after its "=", or with neither, is the label's own text
    // (its glyphs).
    const QString caption = label->text();
    const QString value = box->text().trimmed();
    const qsizetype sign = caption.lastIndexOf('=');
    qsizetype at = value.isEmpty() ? -1 : caption.indexOf(value, sign < 0 ? 0 : sign + 1);
    if (sign >= 0 && at < 0) {
      at = sign + 1;
      while (at < caption.size() && caption[at] == ' ') ++at;
    }
    std::vector<QRectF> own;
    if (at >= caption.size()) {
      // Nothing follows the "=": the blanks after it pad the caption, the glyphs are its own.
      own.push_back(CaptionPartRect(*label, 0, sign + 1, true, root));
    } else if (at >= 0) {
      own.push_back(CaptionPartRect(*label, 0, at, false, root));
      const qsizetype after = caption.indexOf(value, at) == at ? at + value.size() : caption.size();
      own.push_back(CaptionPartRect(*label, after, caption.size(), true, root));
    } else {
      own.push_back(CaptionPartRect(*label, 0, caption.size(), true, root));
    }
    const QRectF boxRect(QPointF(box->mapTo(&root, QPoint(0, 0))), QSizeF(box->size()));
    for (const QRectF& text : own) {
      // Less than a pixel is the rounding of the box's place to whole pixels, not a cover.
      const QRectF covered = text.intersected(boxRect);
      if (text.isEmpty() || covered.width() < 1) continue;
      faults.push_back(name + " \"" + caption.toStdString() + "\": the box at x " +
                       std::to_string(boxRect.left()) + ".." + std::to_string(boxRect.right()) +
                       " covers the label's text at x " + std::to_string(text.left()) + ".." +
                       std::to_string(text.right()));
    }
    if (box->width() < box->WholeTextWidth()) {
      faults.push_back(name + ": \"" + box->text().toStdString() + "\" needs " +
                       std::to_string(box->WholeTextWidth()) + " pixels, the box is " +
                       std::to_string(box->width()));
    }
  }
  return faults;
}

namespace {

std::string Span(int from, int to) { return std::to_string(from) + ".." + std::to_string(to); }

// One fault line when `w` runs past an edge of the widget it stands on.
void OutsideItsParent(const QWidget& w, const std::string& what,
                      std::vector<std::string>& faults) {
  const QWidget* parent = w.parentWidget();
  if (parent == nullptr) return;
  const QRect place = w.geometry();
  if (parent->rect().contains(place)) return;
  faults.push_back(what + " at x " + Span(place.left(), place.right()) + ", y " +
                   Span(place.top(), place.bottom()) + " runs past " +
                   parent->objectName().toStdString() + " (" + std::to_string(parent->width()) +
                   " x " + std::to_string(parent->height()) + ")");
}

}  // namespace

std::vector<std::string> TextBoxFitFaults(QWidget& root, int& checked,
                                          const std::vector<std::string>& names) {
  std::vector<std::string> faults;
  checked = 0;
  for (platform::ui::TextBox* box : root.findChildren<platform::ui::TextBox*>()) {
    const std::string name = box->objectName().toStdString();
    if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
    if (!box->isVisible() || box->text().isEmpty() || box->hasFocus()) continue;
    ++checked;
    const QString text = box->text();
    const QString shown = box->ShownText();
    const int needs = QFontMetrics(box->font()).horizontalAdvance(shown);
    if (needs > box->TextRoom()) {
      faults.push_back(name + " \"" + shown.toStdString() + "\" needs " + std::to_string(needs) +
                       " pixels, the box has room for " + std::to_string(box->TextRoom()));
    }
    if (shown != text && !(shown.endsWith("...") && text.startsWith(shown.chopped(3)))) {
      faults.push_back(name + " shows \"" + shown.toStdString() + "\" for \"" +
                       text.toStdString() + "\"");
    }
    OutsideItsParent(*box, name, faults);
  }
  return faults;
}

std::vector<std::string> PanelOutsideFaults(QWidget& window, int& checked) {
  std::vector<std::string> faults;
  checked = 0;
  QList<QWidget*> panels;
  for (QGroupBox* frame : window.findChildren<QGroupBox*>()) panels.push_back(frame);
  for (platform::ui::PictureBox* picture : window.findChildren<platform::ui::PictureBox*>()) {
    panels.push_back(picture);
  }
  for (QWidget* panel : panels) {
    if (!panel->isVisible()) continue;
    ++checked;
    OutsideItsParent(*panel, panel->objectName().toStdString(), faults);
  }
  return faults;
}

std::vector<std::string> InkAtRightEdge(platform::ui::PictureBox& picture, int margin) {
  const QImage& image = picture.Image();
  const int width = image.width();
  if (width <= margin || image.height() == 0) return {};
  namespace draw = platform::draw;
  const draw::Color back = picture.BackColor();
  const QRgb backRgb = qRgb(draw::RedOf(back), draw::GreenOf(back), draw::BlueOf(back));
  for (int x = width - margin; x < width; ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (backRgb & 0xFFFFFF)) continue;
      return {picture.objectName().toStdString() + ": ink at x " + std::to_string(x) + ", y " +
              std::to_string(y) + " within " + std::to_string(margin) +
              " pixels of its right edge (" + std::to_string(width) + " wide)"};
    }
  }
  return {};
}

}  // namespace common::testing
