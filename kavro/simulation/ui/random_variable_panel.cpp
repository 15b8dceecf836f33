#include "kavro/simulation/ui/random_variable_panel.h"

#include <QMainWindow>
#include <algorithm>
#include <cmath>
#include <regex>
#include <utility>

#include <QLayout>

#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/inputs/domain_rules.h"
#include "kavro/layout/show_window_layout.h"
#include "kavro/material/fcg_material_random_groups.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/simulation/mcs_distributions.h"
#include "common/layout/random_variable_layout.h"
#include "common/stats/pdf_plot.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"

namespace kavro::simulation::ui {

namespace pui = platform::ui;
namespace rt = platform::runtime;
using common::stats::DrawDistributionPdf;
using common::stats::PdfPlotPanel;
using common::stats::PdfPlotSurface;
using requests::TagGroup;

namespace {

constexpr platform::draw::Color kTeal = 0x808000;
constexpr platform::draw::Color kMagenta = 0xFF00FF;
constexpr platform::draw::Color kWhite = 0xFFFFFF;
constexpr platform::draw::Color kButtonFace = 0xC0C0C0;
constexpr char kTruncateTitle[] = "Truncate Distribution";
constexpr char kCorrelationTitle[] = "(C - n) Correlation ";
// The C.O.V. and the truncation limits are shown as the fields write them when left.
constexpr char kCovMask[] = "0.00#";
constexpr char kLimitMask[] = "0.0##";


pui::Refusal MakeRefusal(const std::string& text, const std::string& title,
                         const std::string& restore) {
  rt::Question q;
  q.text = text;
  q.title = title;
  q.icon = rt::Icon::Critical;
  pui::Refusal r;
  r.message = q;
  r.restoreText = restore;
  return r;
}

std::string Mask(double v, const char* mask) { return rt::Format(v, mask); }

}  // namespace

const char* GroupCaption(TagGroup group) {
  switch (group) {
    case TagGroup::kMaterial:
      return kMaterialData;
    case TagGroup::kLoading:
      return kLoadingData;
    case TagGroup::kComponent:
      return kComponentGeometry;
    case TagGroup::kCrack:
      break;
  }
  return kCrackGeometry;
}

RandomVariablePanel::RandomVariablePanel(requests::SecondaryWindowViews& show, QWidget& mainWindow,
                                         requests::RandomVariableInputs& inputs,
                                         requests::MaterialDatabasePage& materialDatabase,
                                         requests::DataServicesPage& dataServices, State& state,
                                         rt::Prompter& prompter)
    : QObject(&show.Window()),
      mainWindow_(mainWindow),
      show_(show),
      inputs_(inputs),
      materialDatabase_(materialDatabase),
      dataServices_(dataServices),
      state_(state),
      prompter_(prompter) {
  setObjectName("random_variable_panel");
  Build();
}

void RandomVariablePanel::Build() {
  frame_ = &show_.RandomVariableFrame();
  // Every control at its design place in the frame (the window's scaling starts from there).
  const layout::ShowWindowLayout design = layout::ShowWindowDesign();
  auto place = [&design](QWidget* w) {
    const rt::ControlGeometry& g = design.controls[w->objectName().toStdString()];
    pui::Move(w, g.left, g.top, g.width, g.height);
  };
  variable_ = new pui::Label(frame_, "Distr_Var", "");
  pui::SetFont(variable_, "Arial", 9, true);
  place(variable_);
  place(new pui::Label(frame_, "Distr_Type(0)", "Scaling distribution:"));
  const char* captions[] = {"Dependend", "None", "Normal", "Log-normal", "Weibull",
                            "Exponential", "Uniform"};
  const char* tips[] = {"", "", "pdf=1/B/sqrt(2pi)exp[-(X-A)^2/2/B^2]",
                        "pdf=1/B/X/sqrt(2pi)exp[-(logX-A)^2/2/B^2]",
                        "pdf=B/A[X/A)^(B-1)exp[-(X/A)^B]", "pdf=Bexp[-B(X-A)]",
                        "pdf=1/(Xmax-Xmin)"};
  for (int i = 0; i < 7; ++i) {
    types_[i] = new pui::OptionButton(frame_, pui::ControlName("chk_distr", i), captions[i]);
    place(types_[i]);
    if (tips[i][0] != '\0') pui::SetToolTipText(types_[i], tips[i]);
    types_[i]->Click = [this, i] {
      if (!selecting_) SelectDistributionType(i);
    };
  }
  place(new pui::Label(frame_, "Distr_Type(1)", "Parameters:"));
  const char* parCaptions[] = {"C.O.V. = ", "STDV:       B =   0.0", "Mean:        A =   1.0",
                               "Xmin  =  ", "Xmax =  "};
  for (int i = 0; i < 5; ++i) {
    parameters_[i] = new pui::Label(frame_, pui::ControlName("Distr_par", i), parCaptions[i]);
    place(parameters_[i]);
  }
  for (int i = 0; i < 3; ++i) {
    fields_[i] = new pui::TextBox(frame_, pui::ControlName("txt_distr", i));
    place(fields_[i]);
    fields_[i]->GotFocus = [this, i] {
      if (state_.mcs.panelType < 1) return;
      pui::EnableControl(*draw_);
      pui::SetBackColor(fields_[i], kMagenta);
      pui::SetForeColor(fields_[i], kWhite);
    };
  }
  fields_[0]->SetValidator(&prompter_, [this](const std::string& t) { return CovExit(t); });
  fields_[1]->SetValidator(&prompter_, [this](const std::string& t) { return LimitExit(1, t); });
  fields_[2]->SetValidator(&prompter_, [this](const std::string& t) { return LimitExit(2, t); });
  const char* corrCaptions[] = {"log (C) = A + B n", "A = ", "B = "};
  for (int i = 0; i < 3; ++i) {
    corrLabels_[i] = new pui::Label(frame_, pui::ControlName("lab_corr", i), corrCaptions[i]);
    place(corrLabels_[i]);
  }
  for (int i = 0; i < 2; ++i) {
    corrFields_[i] = new pui::TextBox(frame_, pui::ControlName("txt_corr", i));
    place(corrFields_[i]);
    corrFields_[i]->GotFocus = [this, i] {
      pui::SetBackColor(corrFields_[i], kMagenta);
      pui::SetForeColor(corrFields_[i], kWhite);
    };
    corrFields_[i]->KeyDown = [this](int key, int) {
      if (key == Qt::Key_Down) corrFields_[1]->setFocus();
      if (key == Qt::Key_Up) corrFields_[0]->setFocus();
    };
    corrFields_[i]->SetValidator(&prompter_, [this, i](const std::string& t) {
      return CorrelationExit(i, t);
    });
  }
  picture_ = new pui::PictureBox("pic_rand", frame_);
  // One "&Draw" button serves the secondary window's views; the window dispatches its click.
  draw_ = &show_.DrawButton();
  draw_->hide();
}

int RandomVariablePanel::SlotOf(TagGroup group, int index) const {
  if (group == TagGroup::kMaterial) {
    const int k = materialDatabase_.Shown() ? 5 : 0;
    return index + k + 1;
  }
  if (group == TagGroup::kLoading) return slot::kScaleFactor;
  if (group == TagGroup::kComponent) return slot::kWeldKt;
  return index + slot::kInitialCrack;
}

void RandomVariablePanel::OpenFromTag(TagGroup group, int index) {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  // A panel left by the window's close box or "&Back" has not restored the buttons yet; its
  // data set is not written.
  RandomVariableClosed(false);
  if (group == TagGroup::kMaterial && !PrepareMaterialOpening(index)) return;
  ShowDistributionPanel(group, index);
}

bool RandomVariablePanel::PrepareMaterialOpening(int index) {
  // The window's OK and Cancel.
  pui::CommandButton* ok = &show_.OkButton();
  pui::CommandButton* cancel = &show_.CancelButton();
  cancel->SetCaption("&Cancel");
  material::FcgMaterialDatabase& db = state_.materialDatabase;
  bool changeable = true;
  if (materialDatabase_.Shown()) {
    // A parameter of the database's current data set, edited through the scratch slot
    // index + 6.
    const bool edit = dataServices_.DatabaseEditChosen();
    material::FcgMaterialSet* set = material::CurrentDatabaseSet(db, !edit);
    const int parameter = index - 5;
    if (set == nullptr || parameter < 0 || parameter > 4) return false;
    const int column = edit ? db.currentColumn : db.markedSet;
    const int segment = db.shownSegment[static_cast<std::size_t>(column + 1)];
    if (!material::OpenRandomGroup(*set, parameter, segment, state_.mcs.slots[index + 6])) {
      return false;
    }
    DatabaseOpening opening;
    opening.batch = edit ? db.shownBatch : db.markedBatch;
    opening.column = column;
    opening.tag = index;
    opening.edit = edit;
    opening.dataServicesShown = dataServices_.PanelShown();
    database_ = opening;
    // Browsing only shows the distribution: it is changed in edit mode.
    changeable = edit;
  } else {
    // The distributions of a material selected from the database are changed only there.
    const material::FcgMaterialSet* set = material::SelectedDatabaseSet(
        db, state_.material.source, state_.material.selectedBatch, state_.material.selectedSet);
    changeable = set == nullptr || !material::HoldsRandomGroup(*set);
  }
  materialOpening_ = true;
  cancel->SetCaption(changeable ? "&Cancel" : "E&xit");
  if (changeable) {
    pui::EnableControl(*ok);
  } else {
    pui::DisableControl(*ok);
  }
  return true;
}

void RandomVariablePanel::RandomVariableClosed(bool accepted) {
  if (!materialOpening_) return;
  materialOpening_ = false;
  const std::optional<DatabaseOpening> opening = std::exchange(database_, std::nullopt);
  // The window's buttons serve the next opener as the picker left them.
  pui::EnableControl(show_.OkButton());
  show_.CancelButton().SetCaption("&Cancel");
  if (!opening) return;
  if (opening->edit) {
    // Only an OK writes the data set: a Cancel leaves its group as it was.
    if (accepted) {
      material::FcgMaterialDatabase& db = state_.materialDatabase;
      const RandomVariableSlot& s = state_.mcs.slots[opening->tag + 6];
      material::StoreRandomGroup(s, db.batches[opening->batch].sets[opening->column + 1],
                                 opening->tag - 5);
      inputs_.SetDistributionTag(TagGroup::kMaterial, opening->tag,
                                 DistributionTag(s.type, s.cov));
      materialDatabase_.PlaceDistributionTags();
      db.changed = 1;
    }
    dataServices_.ShowDataServices();
  } else if (opening->dataServicesShown) {
    dataServices_.ShowDataServices();
  }
}

void RandomVariablePanel::Layout() {
  const QRect main = mainWindow_.geometry();
  const rt::ControlGeometry& share = common::layout::kRandomVariableWindowShares;
  show_.Window().setGeometry(main.x() + static_cast<int>(share.left * main.width()),
                             main.y() + static_cast<int>(share.top * main.height()),
                             static_cast<int>(share.width * main.width()),
                             static_cast<int>(share.height * main.height()));
  if (show_.Window().layout() != nullptr) show_.Window().layout()->activate();
  show_.SetPageLayout(shell::show_mode::kRandomVariable, [this] { LayOutControls(); });
}

void RandomVariablePanel::LayOutControls() {
  const double f = state_.display.fontFactor;
  const double x = state_.display.horizontalFactor;
  const double y = state_.display.verticalFactor;
  QWidget* client = show_.Window().centralWidget();
  const double w = pui::PixelsToTwips(client->width());
  const double h = pui::PixelsToTwips(client->height());
  const rt::ControlGeometry framePlace = common::layout::RandomVariableFramePlace(w, h, f);
  pui::ApplyGeometry(frame_, framePlace);
  const QSize drawnSize = picture_->size();
  pui::ApplyGeometry(picture_, common::layout::RandomVariablePicturePlace(framePlace.width,
                                                                         framePlace.height));
  picture_->SyncToWidgetSize();
  if (densityDrawn_ && picture_->size() != drawnSize) DrawDensity();
  pui::CommandButton* ok = &show_.OkButton();
  pui::CommandButton* cancel = &show_.CancelButton();
  // OK and Cancel at the size the window's load gives them on this screen: the geometry
  // picker, which shares them, sets its own (unscaled) size when it shows.
  layout::ShowWindowLayout scaled = layout::ShowWindowDesign();
  layout::ScaleShowWindow(scaled, {state_.display.horizontalFactor,
                                   state_.display.verticalFactor, state_.display.fontFactor});
  const rt::ControlGeometry& okSize = scaled.controls["cmd_ok"];
  const rt::ControlGeometry& cancelSize = scaled.controls["cmd_cancel"];
  const double top = common::layout::RandomVariableButtonsTop(h, y);
  const double cancelLeft = common::layout::RandomVariableMiddleButtonLeft(w, okSize.width);
  pui::Move(cancel, cancelLeft, top, cancelSize.width, cancelSize.height);
  pui::Move(ok, common::layout::RandomVariableLeftButtonLeft(cancelLeft, okSize.width, x), top,
            okSize.width, okSize.height);
  pui::Move(draw_, common::layout::RandomVariableRightButtonLeft(cancelLeft, pui::Width(draw_), x),
            top);
}

void RandomVariablePanel::ShowDistributionPanel(TagGroup group, int index) {
  McsState& mcs = state_.mcs;
  // OK and Cancel of the window are the picker's.
  pui::CommandButton& ok = show_.OkButton();
  pui::CommandButton& cancel = show_.CancelButton();
  // The secondary window takes the panel's colour, group and mode.
  pui::SetBackColor(show_.Window().centralWidget(), kTeal);
  show_.Window().setProperty("randData", QString::fromStdString(GroupCaption(group)));
  show_.Window().setProperty("randIndex", index);
  state_.showMode.mode = shell::show_mode::kRandomVariable;
  // The main window's panels hidden, its Run menu disabled.
  inputs_.HideInputPanels();
  // The secondary window's other pages hidden, the panel shown.
  show_.ShowPage(requests::ShowWindowPage::kRandomVariable);
  static_cast<pui::Frame*>(frame_)->SetCaption(GroupCaption(group));
  // The density to be drawn again, for the panel's size.
  densityDrawn_ = false;
  Layout();
  // The correlation controls hidden until they apply.
  for (auto* l : corrLabels_) l->hide();
  for (auto* f : corrFields_) f->hide();
  types_[0]->hide();
  // The slot of the variable, and its name and tag for the caption.
  const int slotIndex = SlotOf(group, index);
  mcs.randIndex = static_cast<std::int16_t>(slotIndex);
  std::string prefix;
  const std::string tag = inputs_.DistributionTag(group, index);
  const std::string lawName = state_.material.lawName;
  if (group == TagGroup::kMaterial) {
    const int k = materialDatabase_.Shown() ? 5 : 0;
    const char* prefixes[] = {" Constant,  C: ", " Exponent,  n: ", "Fracture Toughness,  KIc: ",
                              "Threshold SIF,  DKth: ", "Cyclic Strength Coeff.,  K': "};
    const int j = index - k;
    if (j >= 0 && j < 5) prefix = (j < 2 ? lawName : std::string()) + prefixes[j];
  } else if (group == TagGroup::kLoading) {
    if (index >= 0 && index <= 3) prefix = "Scaling Factor,  k: ";
  } else if (group == TagGroup::kComponent) {
    if (index == 0) prefix = "Stress Concentr. Factor,  Kt: ";
  } else {
    const geometry::ComponentGeometry& g = state_.geometry;
    if (index == 0) prefix = "Crack Size,  " + g.crackSizeName + ": ";
    if (index == 1) prefix = "Crack Shape,  " + g.crackShapeName + ": ";
  }
  variable_->SetCaption("Variability of the " + prefix + tag);
  // C offers the dependence on n when n is random.
  const RandomVariableSlot& s = mcs.slots[slotIndex];
  if (slotIndex == slot::kC && mcs.slots[slot::kN].type > 0) {
    types_[0]->show();
    corrLabels_[0]->show();
    if (s.type == distribution::kDependent) ShowCorrelation(true);
  }
  // The slot's values copied to the panel, its type ticked.
  mcs.panelType = s.type;
  mcs.panelCov = s.cov;
  mcs.panelXMin = s.xMin;
  mcs.panelXMax = s.xMax;
  selecting_ = true;
  for (int i = 0; i < 7; ++i) types_[i]->SetValue(i == s.type + 1);
  selecting_ = false;
  LockFields();
  fields_[0]->SetText(s.type > 0 ? Mask(s.cov, kCovMask) : "0");
  fields_[1]->SetText(Mask(s.xMin, kLimitMask));
  fields_[2]->SetText(Mask(s.xMax, kLimitMask));
  // The distribution parameters of the shown values, their captions (not those of the last
  // slot shown), and the density drawn.
  SetDistributionParameters(mcs, s.type, static_cast<float>(rt::Val(fields_[0]->Text())));
  ShowParameterCaptions();
  Redraw();
  // OK and Cancel shown, Cancel the default.
  ok.show();
  cancel.show();
  pui::EnableControl(cancel);
  cancel.SetDefault(true);
  // The print menu of a results page ("&Results") is the panel's "&Print" again.
  using Command = requests::ShowWindowCommand;
  show_.ApplyCommands({
      {Command::kPrintMenu, {}, {}, "&Print"},
      {Command::kPrintSummary, false, {}, {}},
      {Command::kPrintScreen, true, {}, {}},
      {Command::kPrintScreenToPrinter, {}, true, {}},
      {Command::kOpenFile, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kFileSeparator, false, {}, {}},
  });
  // Shown modally over the main window when it was hidden; it returns at once here, the
  // panel's OK or Cancel closing it.
  if (!show_.Window().isVisible()) {
    show_.Window().setWindowModality(Qt::ApplicationModal);
    show_.Window().show();
  }
  show_.Window().setWindowState(Qt::WindowNoState);
}

requests::DistributionChoice RandomVariablePanel::ShownDistribution() {
  requests::DistributionChoice choice;
  for (int i = 0; i <= 6; ++i) {
    if (types_[i]->Value()) choice.ticked = i;
  }
  choice.xMinText = fields_[1]->Text();
  choice.xMaxText = fields_[2]->Text();
  choice.caption = variable_->Caption();
  return choice;
}

void RandomVariablePanel::LockFields() {
  const bool locked = state_.mcs.panelType < 1;
  for (auto* f : fields_) f->SetLocked(locked);
}

void RandomVariablePanel::ShowCorrelation(bool fieldsShown) {
  const McsState& mcs = state_.mcs;
  for (int i = 0; i < 3; ++i) corrLabels_[i]->setVisible(i == 0 || fieldsShown);
  for (auto* f : corrFields_) f->setVisible(fieldsShown);
  if (fieldsShown) {
    corrFields_[0]->SetText(Mask(mcs.correlationA, "##0.0##"));
    corrFields_[1]->SetText(Mask(mcs.correlationB, "##0.0##"));
  }
}

void RandomVariablePanel::RenewTag(int optionIndex) {
  std::string caption = variable_->Caption();
  SetDistributionTagCaption(state_.mcs, static_cast<std::int16_t>(optionIndex), caption);
  variable_->SetCaption(caption);
}

void RandomVariablePanel::SelectDistributionType(int optionIndex) {
  McsState& mcs = state_.mcs;
  RenewTag(optionIndex);
  mcs.panelType = static_cast<std::int16_t>(optionIndex - 1);
  if (mcs.panelType >= 1) {
    fields_[0]->SetText(Mask(mcs.panelCov, kCovMask));
    fields_[1]->SetText(Mask(mcs.panelXMin, kLimitMask));
    fields_[2]->SetText(Mask(mcs.panelXMax, kLimitMask));
  } else {
    fields_[0]->SetText("0");
    fields_[1]->SetText("1");
    fields_[2]->SetText("1");
  }
  // The C.O.V. field is checked as when it is left: parameters, limits, tag and plot.
  if (show_.Window().isVisible()) Draw();
  LockFields();
  if (mcs.randIndex == slot::kC) {
    if (mcs.panelType == distribution::kDependent) {
      ShowCorrelation(true);
    } else {
      corrLabels_[1]->hide();
      corrLabels_[2]->hide();
      for (auto* f : corrFields_) f->hide();
    }
  }
}

void RandomVariablePanel::Draw() {
  if (auto refusal = CovExit(fields_[0]->Text())) fields_[0]->Refuse(&prompter_, *refusal);
}

std::optional<pui::Refusal> RandomVariablePanel::CovExit(const std::string& text) {
  const McsState& mcs = state_.mcs;
  // At most three decimals count. Letters or a number beyond the range are no C.O.V.
  const std::optional<double> typed =
      rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  const float v = typed ? static_cast<float>(rt::Val(Mask(*typed, kCovMask))) : 0.0f;
  if (mcs.panelType >= 1) {
    const std::optional<std::string> broken =
        typed ? inputs::CovOutside(v) : inputs::CovOutside(std::nanf(""));
    if (broken) {
      return MakeRefusal(*broken, "Coefficienf of Variation", Mask(mcs.panelCov, kCovMask));
    }
  }
  AcceptCov(v);
  return std::nullopt;
}

void RandomVariablePanel::ShowParameterCaptions() {
  const McsState& mcs = state_.mcs;
  const std::int16_t type = mcs.panelType;
  const char* first = type == distribution::kWeibull || type == distribution::kShiftedExponential
                          ? "Shape:" : "STDV: ";
  const char* second = type == distribution::kWeibull ? "Scale: "
                       : type == distribution::kShiftedExponential ? "Shift:   " : "Mean: ";
  parameters_[1]->SetCaption(std::string(first) + "    B =  " + Mask(mcs.panelB, "0.0##"));
  parameters_[2]->SetCaption(std::string(second) + "    A =  " + Mask(mcs.panelA, "0.0##"));
}

void RandomVariablePanel::AcceptCov(float v) {
  McsState& mcs = state_.mcs;
  const std::int16_t type = mcs.panelType;
  if (type >= 1) mcs.panelCov = v;
  SetDistributionParameters(mcs, type, v);
  ShowParameterCaptions();
  SetDistributionPlotRange(mcs, type);
  if (mcs.randIndex == slot::kAspectRatio && type >= 1) {
    mcs.panelXMax = std::min(mcs.panelXMax, static_cast<float>(state_.geometry.maxAspectRatio));
  }
  if (type >= 1) fields_[0]->SetText(Mask(v, kCovMask));
  fields_[1]->SetText(Mask(mcs.panelXMin, kLimitMask));
  fields_[2]->SetText(Mask(mcs.panelXMax, kLimitMask));
  RenewTag(type + 1);
  Redraw();
  fields_[0]->SetSelStart(0);
  pui::SetBackColor(fields_[0], kButtonFace);
  pui::SetForeColor(fields_[0], 0);
}

std::optional<pui::Refusal> RandomVariablePanel::LimitExit(int index, const std::string& text) {
  McsState& mcs = state_.mcs;
  // Letters or a number beyond the range are refused like a limit out of range.
  const std::optional<double> typed =
      rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  const float v = typed ? static_cast<float>(*typed) : 0.0f;
  if (mcs.panelType >= 1 || !typed) {
    // Letters or a number beyond the range lie outside, as not a number.
    const float held = typed ? v : std::nanf("");
    if (index == 1) {
      if (auto broken = inputs::LowerLimitOutside(held, mcs.panelXMax)) {
        return MakeRefusal(*broken, kTruncateTitle, Mask(mcs.panelXMin, kLimitMask));
      }
    } else {
      const float upper = mcs.randIndex == slot::kAspectRatio
                              ? static_cast<float>(state_.geometry.maxAspectRatio)
                              : inputs::kLargestLimit;
      if (auto broken =
              inputs::UpperLimitOutside(held, mcs.panelXMin, upper, rt::NumberText(upper))) {
        return MakeRefusal(*broken, kTruncateTitle, Mask(mcs.panelXMax, kLimitMask));
      }
    }
  }
  (index == 1 ? mcs.panelXMin : mcs.panelXMax) = v;
  fields_[index]->SetText(Mask(v, kLimitMask));
  Redraw();
  fields_[index]->SetSelStart(0);
  pui::SetBackColor(fields_[index], kButtonFace);
  pui::SetForeColor(fields_[index], 0);
  return std::nullopt;
}

std::optional<pui::Refusal> RandomVariablePanel::CorrelationExit(int index,
                                                                 const std::string& text) {
  McsState& mcs = state_.mcs;
  // The whole text must be one number within the range of a double.
  const std::optional<double> typed = rt::TypedValue(text, rt::NumberForm::kWhole);
  const double v = typed.value_or(0.0);
  bool ok = typed.has_value();
  if (ok && index == 0) {
    ok = inputs::CorrelationInterceptInDomain(v);
    if (ok) mcs.correlationA = static_cast<float>(v);
  } else if (ok) {
    const double q = v / state_.display.stressFactor;
    ok = inputs::CorrelationSlopeInDomain(q);
    if (ok) mcs.correlationB = static_cast<float>(q);
  }
  if (!ok) {
    pui::Refusal r = MakeRefusal("Sorry, Data Incorrect!", kCorrelationTitle,
                                 Mask(v, "###0.0## "));
    r.beep = true;
    return r;
  }
  corrFields_[index]->SetText(Mask(index == 0 ? mcs.correlationA : mcs.correlationB, "##0.0##"));
  corrFields_[index]->SetSelStart(0);
  pui::SetBackColor(corrFields_[index], kButtonFace);
  pui::SetForeColor(corrFields_[index], 0);
  return std::nullopt;
}

PdfPlotPanel RandomVariablePanel::PlotPanel() const {
  const McsState& mcs = state_.mcs;
  PdfPlotPanel panel;
  panel.xMin = mcs.panelXMin;
  panel.xMax = mcs.panelXMax;
  panel.groupCaption = static_cast<pui::Frame*>(frame_)->Caption();
  panel.variableCaption = variable_->Caption();
  for (int i = 0; i < 5; ++i) panel.parameterCaptions[i] = parameters_[i]->Caption();
  for (int i = 0; i < 3; ++i) panel.fieldTexts[i] = fields_[i]->Text();
  return panel;
}

void RandomVariablePanel::Redraw() {
  DrawDensity();
  pui::DisableControl(*draw_);
}

void RandomVariablePanel::DrawDensity() {
  const McsState& mcs = state_.mcs;
  DrawDistributionPdf(*picture_, PdfPlotSurface::PanelPicture, mcs.panelType, mcs.panelA,
                      mcs.panelB, PlotPanel(), state_.display.fontFactor);
  densityDrawn_ = true;
}

void RandomVariablePanel::DrawPage(platform::draw::DrawTarget& target) {
  const McsState& mcs = state_.mcs;
  const PdfPlotSurface surface = target.Kind() == platform::draw::TargetKind::PrinterPage
                                     ? PdfPlotSurface::Printer
                                     : PdfPlotSurface::ExportPicture;
  DrawDistributionPdf(target, surface, mcs.panelType, mcs.panelA, mcs.panelB, PlotPanel(),
                      state_.display.fontFactor);
}

}  // namespace kavro::simulation::ui
