#include "platform/ui/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

int ButtonCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), ImageDrawTarget(0, 0) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  FitImage();
}

PictureBox::PictureBox(const QString& objectName, QWidget* parent) : PictureBox(parent) {
  setObjectName(objectName);
}

void PictureBox::SetBorder(Border border) {
  if (border == border_) return;
  border_ = border;
  FitImage();
  update();
}

QPoint PictureBox::UserToWidget(double x, double y) const {
  const double px = std::clamp(std::floor(ToDeviceX(x)), -1e6, 1e6);
  const double py = std::clamp(std::floor(ToDeviceY(y)), -1e6, 1e6);
  return QPoint(static_cast<int>(px) + BorderPixels(), static_cast<int>(py) + BorderPixels());
}

QPointF PictureBox::WidgetToUser(const QPointF& pos) const {
  return QPointF(FromDeviceX(pos.x() - BorderPixels()), FromDeviceY(pos.y() - BorderPixels()));
}

void PictureBox::FitImage() {
  const int b = BorderPixels();
  ResizeImage(std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

void PictureBox::ImageChanged(const QRect& changed) {
  // A change inside what is already due for repainting needs no new request: the repaint
  // shows the image as it is then. Otherwise the request grows to the bounding rectangle, so
  // that a long drawing between two paint events asks for a repaint a few times, not once per
  // line.
  const QRect area = changed.translated(BorderPixels(), BorderPixels());
  // QRect::contains, written out: this runs for every line of a long path.
  const QRect& due = pendingRepaint_;
  if (due.isValid() && area.left() >= due.left() && area.right() <= due.right() &&
      area.top() >= due.top() && area.bottom() <= due.bottom()) {
    return;
  }
  pendingRepaint_ |= area;
  update(pendingRepaint_);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  pendingRepaint_ = QRect();
  QPainter painter(this);
  const int b = BorderPixels();
  painter.setClipRegion(event->region());
  painter.drawImage(QPoint(b, b), Image());
  if (border_ == Border::FixedSingle) {
    // Sunken frame: shadow on the top and left, light on the bottom and right.
    const QPalette& pal = palette();
    const int r = width() - 1, btm = height() - 1;
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(0, 0, r - 1, 0);
    painter.drawLine(0, 0, 0, btm - 1);
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(1, 1, r - 2, 1);
    painter.drawLine(1, 1, 1, btm - 2);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(0, btm, r, btm);
    painter.drawLine(r, 0, r, btm);
    painter.setPen(pal.color(QPalette::Midlight));
    painter.drawLine(1, btm - 1, r - 1, btm - 1);
    painter.drawLine(r - 1, 1, r - 1, btm - 1);
  }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitImage();
}

PictureMouseEvent PictureBox::MakeEvent(const QMouseEvent& event, int button) const {
  const QPointF user = WidgetToUser(event.position());
  return PictureMouseEvent{button, ShiftCode(event.modifiers()), user.x(), user.y()};
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  // A left click on a picture takes the focus, as a picture box of the classic window system
  // does: the value box being edited is left (its exit runs and its value is taken), so that a
  // click beside a box ends its editing and gives the Run menu back. Tab does not stop here.
  if (event->button() == Qt::LeftButton && !hasFocus()) setFocus(Qt::MouseFocusReason);
  const PictureMouseEvent e = MakeEvent(*event, ButtonCode(event->button()));
  if (onMouseDown_) onMouseDown_(e);
  Q_EMIT mouseDown(e.button, e.shift, e.x, e.y);
  event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const PictureMouseEvent e = MakeEvent(*event, ButtonCode(event->buttons()));
  if (onMouseMove_) onMouseMove_(e);
  Q_EMIT mouseMove(e.button, e.shift, e.x, e.y);
  event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const PictureMouseEvent e = MakeEvent(*event, ButtonCode(event->button()));
  if (onMouseUp_) onMouseUp_(e);
  Q_EMIT mouseUp(e.button, e.shift, e.x, e.y);
  event->accept();
}

}  // namespace platform::ui
