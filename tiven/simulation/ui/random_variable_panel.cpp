#include "tiven/simulation/ui/random_variable_panel.h"

#include <QEvent>
#include <QVariant>
#include <utility>

#include "common/layout/random_variable_layout.h"
#include "common/stats/distributions.h"
#include "common/stats/pdf_plot.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/screen_scale.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"
#include <QMainWindow>

#include "tiven/databases/random_variable_domain.h"
#include "tiven/layout/scaling.h"
#include "tiven/layout/show_window_places.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/simulation/random_variable_accept.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using MainCommand = requests::MainWindowCommand;
using ShowCommand = requests::ShowWindowCommand;
namespace rt = platform::runtime;
namespace ks = common::stats;
namespace draw = platform::draw;

namespace {

constexpr const char* kNoneTag = "{\u2013}";  // "{", character 150 of Windows-1252, "}"
constexpr draw::Color kEditBack = 0x00FFFFFF;
constexpr draw::Color kEditText = 0x00FF00FF;
constexpr draw::Color kButtonFace = 0x8000000F;
constexpr draw::Color kBlack = 0x00000000;

// The captions of the options and the density each stands for.
struct TypeOption {
  const char* caption;
  const char* tip;
};
constexpr TypeOption kOptions[7] = {
    {"Dependent", "pdf=1/(Xmax-Xmin)"},
    {"None", ""},
    {"Normal", "pdf=1/B/sqrt(2pi)exp[-(X-A)^2/2/B^2]"},
    {"Log-normal", "pdf=1/B/X/sqrt(2pi)exp[-(logX-A)^2/2/B^2]"},
    {"Weibull", "pdf=B/A[X/A)^(B-1)exp[-(X/A)^B]"},
    {"Exponential", "pdf=Bexp[-B(X-A)]"},
    {"Uniform", "pdf=1/(Xmax-Xmin)"},
};

// The names of B and A by type.
std::pair<const char*, const char*> ParameterNames(std::int16_t type) {
  if (type == distribution::kWeibull) return {"Shape:", "Scale: "};
  if (type == distribution::kExponential) return {"Shape:", "Shift:   "};
  return {"STDV: ", "Mean: "};
}

const char* const kSfName = "Fatigue Strength Coeff.,  Sf': ";
const char* const kEfName = "Fatigue Ductil. Coeff.,  ef': ";
const char* const kKName = "Cyclic Stregth Coeff.,  K': ";

}  // namespace

RandomVariablePanel::RandomVariablePanel(
    QWidget& mainWindow, requests::SecondaryWindowViews& secondary, State& state,
    rt::Prompter& prompter, requests::Answer<requests::MaterialDatabaseView> materialDatabase,
    requests::MainWindowMenus& menus, requests::MainWindowFrames& frames,
    requests::InputPictureViews& views, requests::DistributionTags& tags,
    requests::MaterialInputRequests& materialInputs, requests::LoadingInputRequests& loadingInputs)
    : QObject(&mainWindow),
      main_(mainWindow),
      show_(secondary),
      showWindow_(secondary.Window()),
      materialDatabase_(materialDatabase),
      menus_(menus),
      frames_(frames),
      views_(views),
      tags_(tags),
      materialInputs_(materialInputs),
      loadingInputs_(loadingInputs),
      state_(state),
      prompter_(prompter) {
  Build();
  BindTags();
  show_.SetViewDrawing(6, [this](draw::DrawTarget& target) { DrawPdf(target); });
  // However the secondary window goes (Cancel, its close box), the open panel closes with it.
  showWindow_.installEventFilter(this);
}

void RandomVariablePanel::Build() {
  frame_ = &show_.DistributionFrame();
  variable_ = new pui::Label(frame_, "Distr_Var", "Variability of the {-}");
  pui::SetFontBold(variable_, true);
  const char* fixed[] = {"Scaling Distribution:", "Parameters:", ""};
  for (int i = 0; i < 3; ++i) {
    notes_[i] = new pui::Label(frame_, pui::ControlName("Distr_Type", i), fixed[i]);
  }
  notes_[2]->hide();
  correlated_ = new pui::CheckBox(frame_, "chk_corr", "Correlated");
  correlated_->hide();
  const char* parameterCaptions[] = {"C.O.V. = ", "", "", "Xmin  =  ", "Xmax =  "};
  for (int i = 0; i < 5; ++i) {
    parameters_[i] = new pui::Label(frame_, pui::ControlName("Distr_par", i), parameterCaptions[i]);
  }
  for (int i = 0; i < 3; ++i) {
    boxes_[i] = new pui::TextBox(frame_, pui::ControlName("txt_distr", i));
    boxes_[i]->GotFocus = [this, i] { BoxGotFocus(i); };
    boxes_[i]->LostFocus = [this, i] {
      if (i == 0) {
        CovLostFocus();
      } else {
        LimitLostFocus(i);
      }
    };
  }
  for (int i = 0; i < 7; ++i) {
    options_[i] = new pui::OptionButton(frame_, pui::ControlName("chk_distr", i), kOptions[i].caption);
    pui::SetToolTipText(options_[i], kOptions[i].tip);
    options_[i]->Click = [this, i] { SelectDistributionTypeNotch(i); };
  }
  options_[0]->hide();
  picture_ = new pui::PictureBox("pic_rand", frame_);
  picture_->setFocusPolicy(Qt::StrongFocus);

  QWidget* client = &show_.Client();
  cancel_ = &show_.DistributionCancel();
  ok_ = new pui::CommandButton(client, "cmd_ok", "&OK");
  ok_->SetCaption("&OK");
  pui::ApplyGeometry(ok_, layout::kRandomVariableButton);
  ok_->hide();
  ok_->Click = [this] { OkClick(); };
  draw_ = new pui::CommandButton(client, "cmd_draw", "&Draw");
  pui::ApplyGeometry(draw_, layout::kRandomVariableButton);
  draw_->hide();
  draw_->Click = [this] { DrawClick(); };
  // Outside the panel's frame, on the client area: hidden whenever another page shows.
  show_.AddPageControl(requests::ShowWindowPage::kRandomVariable, ok_);
  show_.AddPageControl(requests::ShowWindowPage::kRandomVariable, draw_);
  // Off the design size, the secondary window's scaling (the panel places its controls anew
  // each time it opens; their fonts and the buttons' sizes stay).
  const rt::ScaleFactors f{state_.display.horizontalFactor, state_.display.verticalFactor,
                           state_.display.fontFactor};
  if (rt::ScalesControls(f)) {
    const rt::LayoutModel& scaled = show_.Layout().controls;
    pui::ApplyLayout(frame_, scaled);
    for (QWidget* button : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(draw_)}) {
      pui::ApplyGeometry(button, scaled[button->objectName().toStdString()]);
    }
  }
  // Cancel of the secondary window hides it (the slot keeps its distribution); the event filter
  // then closes the panel.
}

// The tags of the main window open the panel; tags made without a caption start as None.
void RandomVariablePanel::BindTags() {
  for (int i = 0; i < 3; ++i) {
    if (pui::Label* label = tags_.DistributionTag("Loading Data", i)) {
      label->Click = [this, i] {
        if (state_.ui.ready == 1) {
          ShowDistributionPanel("Loading Data", i);
        } else {
          Beep();
        }
      };
      if (label->Caption().empty()) label->SetCaption(kNoneTag);
    }
  }
  for (int i = 0; i < 3; ++i) {
    pui::Label* label = tags_.DistributionTag("Material Data", i);
    if (label != nullptr && label->Caption().empty()) label->SetCaption(kNoneTag);
  }
}

// Tags 3 to 5 of "Material Data" are the Material Database panel's, the rest the main window's.
std::string RandomVariablePanel::TagCaption(const std::string& group, int index) const {
  if (group == "Material Data" && index >= 3) return materialDatabase_->ScatterTag(index);
  const pui::Label* label = tags_.DistributionTag(group, index);
  return label != nullptr ? label->Caption() : kNoneTag;
}

void RandomVariablePanel::WriteTag(const std::string& group, int index, const std::string& tag) {
  if (group == "Material Data" && index >= 3) {
    materialDatabase_->SetScatterTag(index, tag);
  } else if (pui::Label* label = tags_.DistributionTag(group, index)) {
    label->SetCaption(tag);
  }
}

void RandomVariablePanel::Beep() {
  prompter_.Beep();
}

bool RandomVariablePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &showWindow_ && event->type() == QEvent::Hide && open_ && !accepting_) {
    // After the hiding has run to its end: the window's modality changes only once it is
    // hidden for good.
    QMetaObject::invokeMethod(
        this, [this] {
          if (open_ && !showWindow_.isVisible()) Close();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

// ---- A. Opening ----------------------------------------------------------------------------

void RandomVariablePanel::ShowDistributionPanel(const std::string& group, int index) {
  NotchRandomVariables& rv = state_.randomVariables;
  // The secondary window loaded and coloured; the main window in front.
  show_.EnsureLoaded();
  pui::SetBackColor(&show_.Client(), 0x00808000);
  showWindow_.setWindowState(Qt::WindowNoState);
  showWindow_.hide();
  main_.show();
  main_.activateWindow();
  pui::DoEvents();
  showWindow_.setProperty("randData", QString::fromStdString(group));
  showWindow_.setProperty("randIndex", index);
  state_.ui.secondaryMode = 6;
  // The main window's panels and Run menu put away, the other frames hidden.
  frames_.HidePanels();
  menus_.HoldRunMenu();
  show_.ShowPage(requests::ShowWindowPage::kRandomVariable);
  draw_->show();
  // The controls placed, the caption set to the group.
  PlaceControls();
  if (auto* f = qobject_cast<pui::Frame*>(frame_)) f->SetCaption(group);
  // The correlation controls hidden and cleared.
  options_[0]->hide();
  correlated_->hide();
  notes_[2]->hide();
  correlated_->SetValue(0);
  // The slot the tag edits, the variable's name and the tag label it writes back to.
  std::int16_t slot = slot::kResidualStress;
  std::string name;
  if (group == "Material Data") {
    // The tags 3 to 5 of the Material Database panel edit its scratch slots 7 to 9 (base 3
    // while that panel is shown). A tag 0 to 2 of the material windows always edits the
    // analysis slots 1 to 3: with base 3 it would reach the slots of k, Kt and Sr without a
    // name, which no user means.
    const int base = index >= 3 && materialDatabase_->PanelShown() ? 3 : 0;
    slot = static_cast<std::int16_t>(index + 1 + base);
    if (index == base) name = kSfName;
    if (index == base + 1) name = kEfName;
    if (index == base + 2) name = kKName;
    const auto& type = rv.type;
    if (index == base || index == base + 1) {
      if (type[slot::kStrengthCoefficient] > 0 && type[slot::kDuctilityCoefficient] > 0) {
        notes_[2]->SetCaption("   ( r = 1 )");
        notes_[2]->show();
        correlated_->show();
        correlated_->SetValue(rv.correlated == 1 ? 1 : 0);
      }
    } else if (index == base + 2) {
      if (type[slot::kStrengthCoefficient] > 0 || type[slot::kDuctilityCoefficient] > 0) {
        notes_[2]->SetCaption("K' = Sf'/ef' ^ n'");
        notes_[2]->show();
        options_[0]->show();
      }
    }
  } else if (group == "Loading Data") {
    slot = slot::kLoadMultiplier;
    if (index >= 0 && index <= 2) name = "Scaling Factor,  k: ";
  } else if (group == "Component Geometry") {
    slot = slot::kStressConcentration;
    name = "Stress Conc. Factor,  Kt: ";
  } else {
    name = "Residual Stress,  Sr: ";
  }
  // The caption with the variable's name and tag.
  variable_->SetCaption("Variability of the " + name + TagCaption(group, index));
  // The slot's values copied to the panel.
  rv.currentSlot = slot;
  rv.panelCov = rv.cov[slot];
  rv.panelType = rv.type[slot];
  rv.panelXMin = rv.xMin[slot];
  rv.panelXMax = rv.xMax[slot];
  const std::int16_t type = rv.type[slot];
  const float shownCov = type >= 1 ? rv.cov[slot] : 0.0f;
  if (rv.panelXMax == 0.0f) {
    rv.panelXMax = 1.0f;
    rv.panelXMin = 1.0f;
  }
  // The window is still hidden: the selection moves no focus.
  const int option = type + 1;
  if (option >= 0 && option <= 6) {
    if (options_[option]->Value()) {
      SelectDistributionTypeNotch(option);
    } else {
      options_[option]->SetValue(true);
    }
  }
  // The boxes show the values.
  boxes_[0]->SetText(rt::Format(shownCov, "0.0##"));
  boxes_[1]->SetText(rt::Format(rv.panelXMin, "0.0##"));
  boxes_[2]->SetText(rt::Format(rv.panelXMax, "0.0##"));
  // The distribution parameters of the type and coefficient of variation.
  const ks::DistributionParameters p = ks::ComputeUnitMeanParameters(type, shownCov).parameters;
  rv.panelA = p.a;
  rv.panelB = p.b;
  ShowParameterCaptions(type, false);
  // The density drawn.
  rv.panelType = type;
  DrawPdf(*picture_);
  // OK and Cancel shown, Cancel the default; the print menu set.
  ok_->show();
  cancel_->show();
  pui::EnableControl(*cancel_);
  cancel_->SetDefault(true);
  draw_->show();
  show_.ShowCommand(ShowCommand::kPrintSummary, false);
  show_.ShowResultsFileCommands(false);
  show_.ShowCommand(ShowCommand::kPrintScreen, true);
  show_.EnableCommand(ShowCommand::kPrintScreen, true);
  show_.SetPrintMenuCaption("&Print");
  // The window shown modal.
  open_ = true;
  showWindow_.setWindowModality(Qt::ApplicationModal);
  showWindow_.show();
  showWindow_.raise();
  showWindow_.activateWindow();
}

void RandomVariablePanel::PlaceControls() {
  const double sx = state_.display.horizontalFactor;
  const double sy = state_.display.verticalFactor;
  const double mainW = pui::PixelsToTwips(main_.width());
  const double mainH = pui::PixelsToTwips(main_.height());
  const rt::ControlGeometry& share = common::layout::kRandomVariableWindowShares;
  showWindow_.setGeometry(pui::TwipsToPixels(share.left * mainW), pui::TwipsToPixels(share.top * mainH),
                    pui::TwipsToPixels(share.width * mainW),
                    pui::TwipsToPixels(share.height * mainH));
  const double showW = share.width * mainW;
  const double showH = share.height * mainH;
  const rt::ControlGeometry framePlace = common::layout::RandomVariableFramePlace(showW, showH, sy);
  pui::ApplyGeometry(frame_, framePlace);
  const double w = framePlace.width;
  const double h = framePlace.height;
  pui::ApplyGeometry(picture_, common::layout::RandomVariablePicturePlace(w, h));
  picture_->SyncToWidgetSize();
  const double cancelLeft = common::layout::RandomVariableMiddleButtonLeft(showW, pui::Width(ok_));
  const double top = common::layout::RandomVariableButtonsTop(showH, sy);
  pui::Move(cancel_, cancelLeft, top);
  pui::Move(ok_, common::layout::RandomVariableLeftButtonLeft(cancelLeft, pui::Width(ok_), sx),
            top);
  pui::Move(draw_,
            common::layout::RandomVariableRightButtonLeft(cancelLeft, pui::Width(cancel_), sx),
            top);
  // The inside of the frame, in shares of its size.
  const layout::RandomVariablePanelPlaces inside = layout::RandomVariablePanelInside(w, h);
  pui::ApplyGeometry(variable_, inside.variable);
  for (int i = 0; i < 3; ++i) pui::ApplyGeometry(notes_[i], inside.notes[i]);
  for (int i = 0; i < 7; ++i) pui::ApplyGeometry(options_[i], inside.types[i]);
  pui::ApplyGeometry(correlated_, inside.correlated);
  const int shown[3] = {0, 3, 4};
  for (int k = 0; k < 3; ++k) {
    pui::ApplyGeometry(parameters_[shown[k]], inside.enteredCaptions[k]);
    pui::ApplyGeometry(boxes_[k], inside.enteredBoxes[k]);
  }
  pui::ApplyGeometry(parameters_[1], inside.derivedB);
  pui::ApplyGeometry(parameters_[2], inside.derivedA);
}

void RandomVariablePanel::ShowParameterCaptions(std::int16_t type, bool afterEntry) {
  const NotchRandomVariables& rv = state_.randomVariables;
  const auto [bName, aName] = ParameterNames(type);
  // The captions rebuilt after a C.O.V. entry have two blanks after the sign.
  const char* const gap = afterEntry ? "  " : " ";
  parameters_[1]->SetCaption(std::string(bName) + "    B =" + gap + rt::Format(rv.panelB, "0.0##"));
  parameters_[2]->SetCaption(std::string(aName) + "    A =" + gap + rt::Format(rv.panelA, "0.0##"));
}

void RandomVariablePanel::DrawPdf(draw::DrawTarget& target) {
  const NotchRandomVariables& rv = state_.randomVariables;
  ks::PdfPlotPanel panel;
  panel.xMin = rv.panelXMin;
  panel.xMax = rv.panelXMax;
  if (auto* f = qobject_cast<pui::Frame*>(frame_)) panel.groupCaption = f->Caption();
  panel.variableCaption = variable_->Caption();
  for (int i = 0; i < 5; ++i) panel.parameterCaptions[i] = parameters_[i]->Caption();
  for (int i = 0; i < 3; ++i) panel.fieldTexts[i] = boxes_[i]->Text();
  ks::PdfPlotSurface surface = ks::PdfPlotSurface::PanelPicture;
  if (target.Kind() == draw::TargetKind::PrinterPage) surface = ks::PdfPlotSurface::Printer;
  if (target.Kind() == draw::TargetKind::Bitmap) surface = ks::PdfPlotSurface::ExportPicture;
  ks::DrawDistributionPdf(target, surface, rv.panelType, rv.panelA, rv.panelB, panel,
                          state_.display.fontFactor);
  if (surface == ks::PdfPlotSurface::PanelPicture) picture_->update();
  draw_->setEnabled(false);
}

// ---- B, C. Type selection and the tag of the caption -----------------------------------------

void RandomVariablePanel::SetDistributionTagCaptionNotch(int option) {
  std::string caption = variable_->Caption();
  simulation::SetDistributionTagCaptionNotch(static_cast<std::int16_t>(option),
                                             state_.randomVariables.panelCov, caption);
  variable_->SetCaption(caption);
}

void RandomVariablePanel::SelectDistributionTypeNotch(int option) {
  NotchRandomVariables& rv = state_.randomVariables;
  // The tag caption and the panel's type of the chosen option.
  SetDistributionTagCaptionNotch(option);
  rv.panelType = static_cast<std::int16_t>(option - 1);
  // The boxes show the slot's values, or zeros without a distribution.
  if (rv.panelType > 0) {
    boxes_[0]->SetText(rt::NumberText(rv.panelCov));
    boxes_[1]->SetText(rt::NumberText(rv.panelXMin));
    boxes_[2]->SetText(rt::NumberText(rv.panelXMax));
  } else {
    boxes_[0]->SetText("0");
    boxes_[1]->SetText("1");
    boxes_[2]->SetText("1");
  }
  // In the shown panel the C.O.V. entry is applied again, as its box losing the focus does.
  if (showWindow_.isVisible()) {
    CovLostFocus();
    picture_->setFocus(Qt::OtherFocusReason);
  }
  // The boxes locked without a distribution.
  for (pui::TextBox* box : boxes_) box->SetLocked(rv.panelType < 1);
  // The correlation with the partner coefficient offered when both are random.
  notes_[2]->SetCaption("K' = Sf'/ef' ^ n'");
  const std::int16_t s = rv.currentSlot;
  const bool partnerRandom =
      (s == slot::kStrengthCoefficient && rv.type[slot::kDuctilityCoefficient] > 0) ||
      (s == slot::kDuctilityCoefficient && rv.type[slot::kStrengthCoefficient] > 0);
  if (rv.panelType > 0 && partnerRandom) {
    correlated_->show();
    notes_[2]->show();
    notes_[2]->SetCaption("   ( r = 1 )");
  } else if (s != slot::kCyclicCoefficient) {
    correlated_->hide();
    notes_[2]->hide();
  }
}

// ---- D, E. The boxes and Draw ------------------------------------------------------------------

void RandomVariablePanel::BoxGotFocus(int index) {
  if (state_.randomVariables.panelType == 0) return;
  draw_->setEnabled(true);
  pui::SetBackColor(boxes_[index], kEditBack);
  pui::SetForeColor(boxes_[index], kEditText);
}

void RandomVariablePanel::CovLostFocus() {
  NotchRandomVariables& rv = state_.randomVariables;
  pui::TextBox* box = boxes_[0];
  // At most three decimals: the text is rewritten by the mask and read back. Letters or a
  // number beyond the range are no C.O.V. of a distribution.
  const std::optional<double> typed =
      rt::TypedValue(box->Text(), rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  if (typed || rv.panelType == 0) box->SetText(rt::Format(typed.value_or(0.0), "0.00#"));
  const auto v = typed ? static_cast<float>(rt::Val(box->Text())) : 0.0f;
  const auto outside = typed ? databases::CovOutside(v) : databases::CovOutside(0);
  if (rv.panelType > 0 && outside) {
    pui::Refusal refusal;
    refusal.message =
        rt::Question{*outside, databases::kCovTitle, rt::Buttons::Ok, rt::Icon::Critical, 1};
    refusal.restoreText = rt::NumberText(rv.panelCov);
    box->Refuse(&prompter_, refusal);
    pui::SetBackColor(box, kEditBack);
    pui::SetForeColor(box, kEditText);
    return;
  }
  // A distribution keeps the typed coefficient of variation.
  if (rv.panelType > 0) rv.panelCov = v;
  // The distribution parameters of the new coefficient.
  const ks::DistributionParameters p = ks::ComputeUnitMeanParameters(rv.panelType, v).parameters;
  rv.panelA = p.a;
  rv.panelB = p.b;
  ShowParameterCaptions(rv.panelType, true);
  // The limits go back to the default range of the type.
  const ks::PlotRange range = ks::DistributionPlotRange(rv.panelType, rv.panelA, rv.panelB);
  rv.panelXMin = range.xMin;
  rv.panelXMax = range.xMax;
  boxes_[1]->SetText(rt::Format(rv.panelXMin, "0.0##"));
  boxes_[2]->SetText(rt::Format(rv.panelXMax, "0.0##"));
  // The tag caption of the type; the entry closed.
  SetDistributionTagCaptionNotch(rv.panelType + 1);
  EndOfEntry(0);
}

void RandomVariablePanel::LimitLostFocus(int index) {
  NotchRandomVariables& rv = state_.randomVariables;
  pui::TextBox* box = boxes_[index];
  // Letters or a number beyond the range are refused like a limit out of range.
  const std::optional<double> typed =
      rt::TypedValue(box->Text(), rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  const auto v = typed ? static_cast<float>(*typed) : 0.0f;
  const char* const which = index == 1 ? "Xmin" : "Xmax";
  float& limit = index == 1 ? rv.panelXMin : rv.panelXMax;
  std::string message;
  if (!typed) {
    message = std::string(which) + " out of range (0.01 - 3.5).";
  } else if (rv.panelType > 0) {
    message = databases::TruncationLimitOutside(index == 1, v, rv.panelXMin, rv.panelXMax)
                  .value_or(std::string());
  }
  if (!message.empty()) {
    pui::Refusal refusal;
    refusal.message =
        rt::Question{message, databases::kTruncationTitle, rt::Buttons::Ok, rt::Icon::Critical, 1};
    refusal.restoreText = rt::Format(limit, "0.0##");
    box->Refuse(&prompter_, refusal);
    pui::SetBackColor(box, kEditBack);
    pui::SetForeColor(box, kEditText);
    return;
  }
  limit = v;
  box->SetText(rt::Format(v, "0.0##"));
  EndOfEntry(index);
}

void RandomVariablePanel::EndOfEntry(int index) {
  DrawPdf(*picture_);
  boxes_[index]->SetSelStart(0);
  pui::SetBackColor(boxes_[index], kButtonFace);
  pui::SetForeColor(boxes_[index], kBlack);
}

void RandomVariablePanel::DrawClick() {
  if (!frame_->isVisible() || !showWindow_.isVisible()) return;
  CovLostFocus();
  picture_->setFocus(Qt::OtherFocusReason);
}

// ---- F. OK -----------------------------------------------------------------------------------

void RandomVariablePanel::OkClick() {
  NotchRandomVariables& rv = state_.randomVariables;
  // The ticked distribution type, stored in the slot.
  int ticked = -1;
  for (int i = 0; i < 7; ++i) {
    if (options_[i]->Value()) ticked = i;
  }
  const auto a = static_cast<std::int16_t>(ticked >= 0 ? ticked - 1 : 0);
  const std::int16_t s = rv.currentSlot;
  rv.type[s] = a;
  // The limits as their boxes show them; a box whose text names no number in the single range
  // (its own exit refuses such a text) keeps the limit the panel holds.
  const auto limit = [](const std::string& text, float held) {
    const auto typed = rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
    return typed ? static_cast<float>(*typed) : held;
  };
  rv.xMin[s] = limit(boxes_[1]->Text(), rv.panelXMin);
  rv.xMax[s] = limit(boxes_[2]->Text(), rv.panelXMax);
  rv.a[s] = rv.panelA;
  rv.b[s] = rv.panelB;
  rv.cov[s] = rv.panelCov;
  if (s == slot::kCyclicCoefficient) rv.cyclicCoefficientType = a;
  // The type selected; the tag of the caption.
  SelectDistributionTypeNotch(rv.panelType + 1);
  const std::string tag = TagOfCaption(variable_->Caption());
  // The tag written to the main window's label of the variable.
  const std::string group = showWindow_.property("randData").toString().toStdString();
  const int index = showWindow_.property("randIndex").toInt();
  if (group == "Material Data") {
    WriteTag(group, index, tag);
    if (index == 0 || index == 1) {
      const std::int16_t partner = index == 0 ? slot::kDuctilityCoefficient : slot::kStrengthCoefficient;
      const int partnerTag = index == 0 ? 1 : 0;
      rv.correlated = 0;
      if (rv.panelType > 0 && correlated_->Value() == 1) {
        CoupleCorrelatedPartner(rv, s, partner);
        WriteTag(group, partnerTag, DistributionTagNotch(rv.type[partner], rv.cov[partner]) + "*");
        WriteTag(group, index, tag + "*");
        rv.correlated = 1;
      } else {
        WriteTag(group, partnerTag, DistributionTagNotch(rv.type[partner], rv.cov[partner]));
      }
    }
    // Indexes 3 to 5 (the scratch slots of the Material Database panel) change their label
    // only: the correlation of the analysis is the analysis slots' own.
  } else if (group == "Loading Data") {
    for (int i = 0; i < 3; ++i) WriteTag(group, i, tag);
  } else {
    WriteTag(group, 0, tag);
  }
  // The secondary window closed, the main window in front with its menus.
  accepting_ = true;
  showWindow_.hide();
  accepting_ = false;
  main_.show();
  main_.activateWindow();
  menus_.ReleaseRunMenu();
  menus_.EnableCommand(MainCommand::kDefineProblem, true);
  menus_.EnableCommand(MainCommand::kPrintScreen, false);
  // The unscaled history's caption.
  if (state_.problem.loadingKind == engine::loading_kind::kHistory &&
      !state_.loading.unscaledHistoryCaption.empty()) {
    loadingInputs_.ShowUnscaledHistoryCaption();
  }
  // The cross pointer back on the loading pictures; the material database's Cancel reads Exit.
  using Picture = requests::InputPicture;
  for (Picture picture : {Picture::kDistribution, Picture::kHistory, Picture::kSpectrum}) {
    views_.SetCrossPointer(picture);
  }
  if (materialDatabase_->PanelShown()) materialDatabase_->OfferExit();
  // The cyclic coefficient box follows the accepted distribution.
  const CyclicCoefficientBox k = AcceptedCyclicCoefficient(
      rv, state_.material.cyclicExponent, state_.display.stressFactor);
  if (k.change) {
    materialInputs_.SetCyclicCoefficientBox(k.text, k.locked);
  }
  if (k.resetDependent) WriteTag("Material Data", 2, kNoneTag);
  // The panel closed.
  Close();
}

void RandomVariablePanel::Close() {
  open_ = false;
  // The boxes of a slot without a distribution can hold only what the panel wrote.
  const NotchRandomVariables& rv = state_.randomVariables;
  const bool none = rv.type[rv.currentSlot] == distribution::kNone;
  for (pui::TextBox* box : boxes_) box->SetLocked(none);
  // The panel's frame and buttons go with it, so that the next view of the window does not
  // show them.
  frame_->hide();
  ok_->hide();
  cancel_->hide();
  draw_->hide();
  showWindow_.setWindowModality(Qt::NonModal);
  // The main window comes back as the active one.
  if (main_.isVisible()) main_.activateWindow();
  // A database label's scatter goes back into its set once the panel has closed.
  materialInputs_.DistributionPanelClosed();
}

}  // namespace tiven::simulation::ui
