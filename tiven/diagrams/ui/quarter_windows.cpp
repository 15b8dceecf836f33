#include "tiven/diagrams/ui/quarter_windows.h"

#include <QCoreApplication>
#include <QPalette>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/state.h"

namespace tiven::diagrams::ui {

namespace pui = platform::ui;

namespace {

// The labels, boxes and tags of one picture.
struct Rows {
  const char* picture;
  std::initializer_list<const char*> labels;
  std::initializer_list<const char*> boxes;
};

const Rows kRows[] = {
    {"Pic_SN",
     {"SNSf", "SNb", "SNef", "SNc", "SNNo", "dN_distr(0)", "dN_distr(1)", "SNSf_unit"},
     {"SNSft", "SNbt", "SNeft", "SNct", "SNNot"}},
    {"Pic_Cyc",
     {"CycK", "CycSy", "Cycn", "CycE", "Cycni", "dN_distr(2)", "CycK_unit", "CycSy_unit",
      "CycE_unit"},
     {"CycKt", "CycSyt", "Cycnt", "CycEt", "Cycnit"}},
    {"pic_DBox",
     {"Subj", "Load", "Material", "End_limit_mod", "AnalOpt", "DTFf(0)", "DTFf(1)", "SCF(0)",
      "SCF(1)", "ResStr(0)", "ResStr(1)", "Result", "SCF_distr", "Sr_distr", "DTFf(0)_unit",
      "DTFf(1)_unit", "ResStr(0)_unit", "ResStr(1)_unit"},
     {"Subjt", "Loadt", "Materialt", "DTFft(0)", "DTFft(1)", "SCFt(0)", "SCFt(1)", "REsStrt(0)",
      "REsStrt(1)"}},
    {"Pic_Spectr",
     {"SSmax(0)", "SSmax(1)", "SSrng(0)", "SSrng(1)", "SSmean", "SSmse", "SHscal(2)",
      "load_distr(1)"},
     {"SSmaxt(0)", "SSmaxt(1)", "SSmeant"}},
    {"Pic_Distr",
     {"DTrng(0)", "DTrng(1)", "DTSmax(0)", "DTSmax(1)", "DTmean", "DTmse", "SHscal(3)",
      "load_distr(2)"},
     {"DTSmaxt(0)", "DTSmaxt(1)", "DTmeant"}},
    {"Pic_Hist",
     {"SHSmax", "SHscal(0)", "SHscal(1)", "load_distr(0)"},
     {"SHscalt(0)", "SHscalt(1)"}},
};

QColor ToQColor(std::int32_t c) {
  const auto v = static_cast<std::uint32_t>(c);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

pui::PictureBox* HoldingPicture(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
    if (auto* pic = qobject_cast<pui::PictureBox*>(p)) return pic;
  }
  return nullptr;
}

// Keeps a value row in the order label, box, unit on screen, whoever sets the label's caption or
// the box's width (the drawing, or the field when a value is accepted): the label stops where
// the box begins while it holds its full caption (value and unit, as a page prints it), and the
// unit's label, where the row has one, stands right after the box. The drawing places the unit
// in the same way; this keeps it so between drawings and against the rounding of positions to
// pixels.
class UnitBesideBox : public QObject {
 public:
  UnitBesideBox(pui::Label* label, pui::TextBox* box, pui::Label* unit)
      : QObject(label), label_(label), box_(box), unit_(unit) {
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(box),
                       static_cast<QWidget*>(unit)}) {
      if (w != nullptr) w->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::FontChange:
        Arrange();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Arrange() {
    if (arranging_) return;
    arranging_ = true;
    const std::string unit = unit_ != nullptr ? unit_->Caption() : std::string();
    const std::string caption = label_->Caption();
    // A row without a unit holds its full caption once a value follows the "=": the short
    // caption the drawing sets to measure where the box begins ("n' =  ") keeps its blanks,
    // or the box would be placed over the "=".
    const std::size_t equals = caption.rfind('=');
    const bool full = unit_ == nullptr
                          ? equals != std::string::npos &&
                                caption.find_first_not_of(' ', equals + 1) != std::string::npos
                          : !unit.empty() && caption.size() > unit.size() &&
                                caption.compare(caption.size() - unit.size(), unit.size(), unit) == 0;
    if (full && !box_->isHidden() && box_->x() > label_->x()) {
      // The label ends where its box begins, and no later than its "=": the value behind the
      // "=" is the box's, and a glyph of it must not peek out where the label's text runs a
      // pixel or two ahead of the box.
      int keep = box_->x() - label_->x();
      if (equals != std::string::npos) {
        const QString shown = QString::fromStdString(caption.substr(0, equals + 1));
        const QMargins m = label_->contentsMargins();
        keep = std::min(keep, m.left() + label_->fontMetrics().horizontalAdvance(shown) + 1);
      }
      if (label_->width() != keep) label_->resize(keep, label_->height());
    }
    const QPoint place(box_->x() + box_->width(), box_->y());
    if (unit_ != nullptr && unit_->pos() != place) unit_->move(place);
    arranging_ = false;
  }

  pui::Label* label_;
  pui::TextBox* box_;
  pui::Label* unit_;
  bool arranging_ = false;
};

}  // namespace

void BuildQuarterControls(QWidget& root) {
  // The controls already there, looked up in one walk of the tree; those made here are added to
  // the names taken.
  const pui::ControlIndex before(root);
  QSet<QString> made;
  auto taken = [&](const char* name) {
    const QString n = QString::fromLatin1(name);
    return before.Find<QWidget>(n) != nullptr || made.contains(n);
  };
  for (const Rows& r : kRows) {
    auto* picture = before.Find<QWidget>(QString::fromLatin1(r.picture));
    if (!picture) continue;
    for (const char* name : r.labels) {
      if (taken(name)) continue;
      made.insert(QString::fromLatin1(name));
      auto* label = new pui::Label(picture, name);
      label->SetAutoSize(true);
      label->show();
    }
    for (const char* name : r.boxes) {
      if (taken(name)) continue;
      made.insert(QString::fromLatin1(name));
      auto* box = new pui::TextBox(picture, name);
      box->setFrame(false);
      box->setTextMargins(0, 0, 0, 0);
      // One line high, so that a box lies over its label's line and no further.
      box->resize(box->width(), box->fontMetrics().height() + 2);
      // The title boxes of the data box are as wide as a title; the value boxes are sized by
      // their windows at every drawing.
      const std::string n = name;
      if (n == "Subjt" || n == "Loadt" || n == "Materialt") {
        box->resize(pui::TwipsToPixels(3000), box->height());
      }
      box->show();
    }
  }
  const struct {
    const char* label;
    const char* box;
  } unitRows[] = {{"CycK", "CycKt"},         {"CycSy", "CycSyt"},       {"CycE", "CycEt"},
                  {"SNSf", "SNSft"},         {"DTFf(0)", "DTFft(0)"},   {"DTFf(1)", "DTFft(1)"},
                  {"ResStr(0)", "REsStrt(0)"}, {"ResStr(1)", "REsStrt(1)"},
                  // Rows without a unit: only the label's end is kept at its "=".
                  {"Cycn", "Cycnt"},         {"Cycni", "Cycnit"},       {"SNb", "SNbt"},
                  {"SNef", "SNeft"},         {"SNc", "SNct"},           {"SNNo", "SNNot"},
                  {"SCF(0)", "SCFt(0)"},     {"SCF(1)", "SCFt(1)"}};
  const pui::ControlIndex controls(root);
  for (const auto& [row, boxName] : unitRows) {
    auto* label = controls.Find<pui::Label>(QString::fromLatin1(row));
    auto* box = controls.Find<pui::TextBox>(QString::fromLatin1(boxName));
    auto* unit = controls.Find<pui::Label>(QString::fromStdString(UnitLabelName(row)));
    if (label == nullptr || box == nullptr) continue;
    if (label->property("unitBesideBox").toBool()) continue;
    label->setProperty("unitBesideBox", true);
    new UnitBesideBox(label, box, unit);
  }
}

// The drawings name the controls of the window they draw in: a name the window lacks is a
// fault of the program, reported naming the control, not a step left out.
QWidget& MainWindowControls::Need(const std::string& name) const {
  return pui::RequireControl(root_, name);
}

double MainWindowControls::ClientWidth() const {
  return pui::PixelsToTwips(Need("frm_SN").parentWidget()->width());
}

double MainWindowControls::ClientHeight() const {
  return pui::PixelsToTwips(Need("frm_SN").parentWidget()->height());
}

void MainWindowControls::SetBounds(const std::string& name, double left, double top,
                                   double width, double height) {
  QWidget& w = Need(name);
  w.setGeometry(pui::TwipsToPixels(left), pui::TwipsToPixels(top), pui::TwipsToPixels(width),
                pui::TwipsToPixels(height));
  if (auto* pic = qobject_cast<pui::PictureBox*>(&w)) pic->SyncToWidgetSize();
}

std::string MainWindowControls::Caption(const std::string& name) const {
  QWidget* w = &Need(name);
  if (auto* l = qobject_cast<pui::Label*>(w)) return l->Caption();
  if (auto* f = qobject_cast<pui::Frame*>(w)) return f->Caption();
  return {};
}

void MainWindowControls::SetCaption(const std::string& name, const std::string& caption) {
  QWidget* w = &Need(name);
  if (auto* l = qobject_cast<pui::Label*>(w)) l->SetCaption(caption);
  if (auto* f = qobject_cast<pui::Frame*>(w)) f->SetCaption(caption);
}

std::string MainWindowControls::Text(const std::string& name) const {
  if (auto* b = qobject_cast<pui::TextBox*>(&Need(name))) return b->text().toStdString();
  return {};
}

void MainWindowControls::SetText(const std::string& name, const std::string& text) {
  if (auto* b = qobject_cast<pui::TextBox*>(&Need(name))) {
    b->SetText(text);
    b->setCursorPosition(0);  // a box narrower than its text shows the text's start
  }
}

double MainWindowControls::Width(const std::string& name) const {
  return pui::PixelsToTwips(Need(name).width());
}

void MainWindowControls::SetWidth(const std::string& name, double twips) {
  QWidget* w = &Need(name);
  w->resize(pui::TwipsToPixels(twips), w->height());
  // A value box is never narrower than its text in the font the display maps, wider than
  // the twips per character assume; a title box keeps its width and ends a longer title in
  // "...".
  if (auto* box = qobject_cast<pui::TextBox*>(w); box != nullptr && !box->Ellipsis()) {
    box->WidenToText();
  }
}

void MainWindowControls::Move(const std::string& name, double left, double top) {
  QWidget* w = &Need(name);
  pui::PictureBox* picture = HoldingPicture(w);
  if (!picture) return;
  w->move(picture->UserToWidget(left, top));
}

double MainWindowControls::Left(const std::string& name) const {
  QWidget* w = &Need(name);
  pui::PictureBox* picture = HoldingPicture(w);
  return picture ? picture->WidgetToUser(QPointF(w->pos())).x() : 0;
}

double MainWindowControls::Top(const std::string& name) const {
  QWidget* w = &Need(name);
  pui::PictureBox* picture = HoldingPicture(w);
  return picture ? picture->WidgetToUser(QPointF(w->pos())).y() : 0;
}

void MainWindowControls::SetBackColor(const std::string& name, std::int32_t colour) {
  QWidget& w = Need(name);
  QPalette p = w.palette();
  p.setColor(QPalette::Base, ToQColor(colour));
  p.setColor(QPalette::Window, ToQColor(colour));
  w.setPalette(p);
}

bool MainWindowControls::Visible(const std::string& name) const { return !Need(name).isHidden(); }

void MainWindowControls::SetVisible(const std::string& name, bool visible) {
  Need(name).setVisible(visible);
}

void MainWindowControls::SetLocked(const std::string& name, bool locked) {
  if (auto* b = qobject_cast<pui::TextBox*>(&Need(name))) b->SetLocked(locked);
}

void MainWindowControls::SetEnabled(const std::string& name, bool enabled) {
  if (auto* item = root_.findChild<pui::MenuItem*>(QString::fromStdString(name))) {
    item->SetEnabled(enabled);
  } else {
    Need(name).setEnabled(enabled);
  }
}

void MainWindowControls::DisableCheckInput() {
  auto* menus = dynamic_cast<requests::MainWindowMenus*>(&root_);
  if (menus == nullptr) throw std::logic_error("The controls' window holds no Run menu");
  menus->EnableCommand(requests::MainWindowCommand::kCheckInput, false);
}

void MainWindowControls::SetPointer(const std::string& name, int pointer) {
  QWidget* w = name == "form_main" ? &root_ : &Need(name);
  pui::SetMousePointer(w, static_cast<pui::MousePointer>(pointer));
}

void MainWindowControls::SetToolTip(const std::string& name, const std::string& tip) {
  Need(name).setToolTip(QString::fromStdString(tip));
}

void MainWindowControls::MatchFont(const std::string& name, const std::string& like) {
  QWidget& w = Need(name);
  const QWidget& model = Need(like);
  if (w.font() != model.font()) w.setFont(model.font());
}

void MainWindowControls::FitToCaption(const std::string& name) {
  QWidget& w = Need(name);
  if (auto* label = qobject_cast<pui::Label*>(&w)) label->resize(label->sizeHint());
}

void MainWindowControls::DoEvents() { QCoreApplication::processEvents(); }

void ShowInputWindows(QWidget& root, State& state) {
  BuildQuarterControls(root);
  MainWindowControls controls(root);
  auto picture = [&](const char* name) -> pui::PictureBox& {
    return *root.findChild<pui::PictureBox*>(name);
  };
  DrawStrainLifeCurve(picture("Pic_SN"), state, controls);
  DrawCyclicCurveNotch(picture("Pic_Cyc"), state, controls);
  ShowDataBoxNotch(picture("pic_DBox"), state, controls);
  for (const char* name : {"frm_SN", "frm_Cyc", "frm_DBox", "Pic_SN", "Pic_Cyc", "pic_DBox"}) {
    controls.SetVisible(name, true);
  }
  controls.SetVisible("frm_Dam", false);
  ShowLoadingWindow(root, state);
}

void ShowLoadingWindow(QWidget& root, State& state) {
  BuildQuarterControls(root);
  MainWindowControls controls(root);
  auto picture = [&](const char* name) -> pui::PictureBox& {
    return *root.findChild<pui::PictureBox*>(name);
  };
  const std::int16_t record = state.loading.record;
  const int kind = state.problem.loadingKind;
  const char* shown = "frm_Spectr";
  if (kind == engine::loading_kind::kHistory) {
    DrawLoadingHistoryStrain(picture("Pic_Hist"), state, controls, record);
    shown = "frm_Hist";
  } else if (controls.Visible("frm_Distr") && kind == engine::loading_kind::kSpectrum &&
             state.loadingDatabase.distributionQ[record] > 0) {
    DrawLoadingDistributionStrain(picture("Pic_Distr"), state, controls, record);
    shown = "frm_Distr";
  } else {
    DrawLoadingSpectrumStrain(picture("Pic_Spectr"), state, controls, record);
  }
  for (const char* frame : {"frm_Hist", "frm_Spectr", "frm_Distr"}) {
    controls.SetVisible(frame, std::string(frame) == shown);
  }
  // Constant amplitude has no damage chart of its own: the cyclic curve takes the quarter.
  if (kind == engine::loading_kind::kConstant) {
    controls.SetVisible("frm_Dam", false);
    controls.SetVisible("frm_Cyc", true);
  }
  // A master curve over the load level keeps the limit of larger magnitude where the sweep
  // starts: a history's upper scaling factor, a range's upper limit.
  auto& l = state.loading;
  if (state.problem.caseKind == engine::case_kind::kMasterCurve &&
      state.problem.variedParameter == engine::varied_parameter::kLoadLevel) {
    if (kind == engine::loading_kind::kHistory) {
      if (std::fabs(l.scaleMin) > std::fabs(l.scaleMax)) l.scaleMax = l.scaleMin;
    } else if (std::fabs(l.rangeMin) > std::fabs(l.rangeMax)) {
      l.rangeMin = l.rangeMax;
    }
  }
}

void RedrawShownWindows(QWidget& root, State& state) {
  BuildQuarterControls(root);
  MainWindowControls controls(root);
  auto picture = [&](const char* name) -> pui::PictureBox& {
    return *root.findChild<pui::PictureBox*>(name);
  };
  const std::int16_t record = state.loading.record;
  if (controls.Visible("frm_SN")) DrawStrainLifeCurve(picture("Pic_SN"), state, controls);
  if (controls.Visible("frm_Cyc")) DrawCyclicCurveNotch(picture("Pic_Cyc"), state, controls);
  if (controls.Visible("frm_Dam")) DrawDamageChart(picture("Pic_Dam"), state, controls);
  if (controls.Visible("frm_Hist") &&
      state.problem.loadingKind == engine::loading_kind::kHistory) {
    DrawLoadingHistoryStrain(picture("Pic_Hist"), state, controls, record);
  }
  if (controls.Visible("frm_Spectr")) {
    DrawLoadingSpectrumStrain(picture("Pic_Spectr"), state, controls, record);
  }
  if (controls.Visible("frm_Distr")) {
    DrawLoadingDistributionStrain(picture("Pic_Distr"), state, controls, record);
  }
  if (controls.Visible("frm_DBox")) ShowDataBoxNotch(picture("pic_DBox"), state, controls);
}

}  // namespace tiven::diagrams::ui
