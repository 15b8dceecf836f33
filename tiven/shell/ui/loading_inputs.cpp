/*
 * Lets the user type and check the loading values on the three loading windows: scaling factors
 * for a history, and a range with a minimum or mean for a spectrum and a distribution. Each box is
 * a ValueField whose rules say how its value is checked, stored and shown; the build functions set
 * the rules once, and their lambdas look up the state when they run. Accepted ranges and bases go
 * into the selected loading, from which DeriveExtremes recomputes the extremes of the load
 * sequence. The spectrum and distribution windows edit the same stored values, with their row
 * numbers reversed.
 */
#include "tiven/shell/ui/loading_inputs.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "tiven/databases/loading_domain.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/layout/input_rows_places.h"
#include "platform/ui/layout_binder.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;
namespace rc = databases::range_code;

namespace {

// A settled scaling box writes dark blue; one being edited magenta.
constexpr platform::draw::Color kSettledText = platform::draw::Rgb(0, 0, 192);
// The text colour is also a state flag: RefreshHistoryScalingCaption takes a box in this colour as
// being edited, and skipLostFocus takes the settled colour as not being edited. A change to either
// colour must keep these tests in step with the code that colours the boxes.
constexpr platform::draw::Color kEditText = platform::draw::Rgb(255, 0, 255);
const char* const kFactorMask = "##0.0##";
const char* const kLoadMask = "####0.0#";

// The mean-or-minimum boxes refuse nothing they can hold: a text without a number (empty,
// letters, a lone sign) counts as 0; only a number beyond the single range is not read.
std::optional<float> ReadMeanValue(const std::string& text, float unitFactor) {
  const rt::TypedNumberFault fault = rt::ReadTypedNumber(text).fault;
  if (fault == rt::TypedNumberFault::kEmpty || fault == rt::TypedNumberFault::kNotANumber) {
    return 0.0f;
  }
  return ReadFieldValue(text, unitFactor);
}

// The control `name` under `parent`, made there when the layout has none (this builds it, so a
// missing one is expected, not a fault).
template <class T>
T* FindOrMake(QWidget* parent, const std::string& name) {
  if (auto* found = parent->findChild<T*>(QString::fromStdString(name))) return found;
  return new T(parent, name);
}

}  // namespace

LoadingInputs::LoadingInputs(FormMain& form, State& state, rt::Prompter& prompter,
                             requests::Answer<requests::ResultsDisplay> results,
                             requests::Answer<requests::InputWindows> pictures,
                             requests::Answer<requests::DisplayPopup> popup)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      popup_(popup),
      context_{state, prompter, form.menus(), [this] { results_->ClearResultsDisplay(); }} {
  history_ = form_.findChild<QWidget*>("Pic_Hist");
  spectrum_ = form_.findChild<QWidget*>("Pic_Spectr");
  BuildHistory();
  BuildSpectrum();
  distribution_ = form_.findChild<QWidget*>("Pic_Distr");
  BuildDistribution();
  // The popup handler is attached only when the control really is a PictureBox; otherwise the
  // boxes are still built and only the popup is absent.
  if (auto* picture = dynamic_cast<ui::PictureBox*>(spectrum_)) {
    picture->SetMouseDownHandler(
        [this](const ui::PictureMouseEvent& e) { SpectrumPictureMouseDown(e.button); });
  }
  if (auto* picture = dynamic_cast<ui::PictureBox*>(distribution_)) {
    picture->SetMouseDownHandler(
        [this](const ui::PictureMouseEvent& e) { DistributionPictureMouseDown(e.button); });
  }
}

void LoadingInputs::SpectrumRangeMouseDown(int /*index*/, int button) {
  if (button != 2 || state_.problem.loadingKind != ek::loading_kind::kConstant) return;
  // The context is written before the popup opens, since the same popup serves both the choice of
  // input unit, 3, and the loading display, 1.
  state_.ui.popupContext = 3;  // stress or strain input
  const bool strain = state_.loading.inputUnit == "\u00B5str";
  DisplayPopupItems items{{{"", false, false},
                           {"Loading in " + state_.display.stressLabel, true, !strain},
                           {"Loading in [\u00B5str]", true, strain}}};
  popup_->ShowDisplayPopup(items);
}

void LoadingInputs::SpectrumPictureMouseDown(int button) {
  if (button != 2 || state_.problem.loadingKind != ek::loading_kind::kSpectrum ||
      !state_.ui.spectrumInOrder || !state_.ui.inputComplete) {
    return;
  }
  state_.ui.popupContext = 1;  // loading display
  DisplayPopupItems items{{{"", false, false},
                           {"Display Loading &Distribution", true, false},
                           {"Display Loading &Spectrum", true, true}}};
  state_.ui.loadingDisplayMarker = true;
  popup_->ShowDisplayPopup(items);
}

void LoadingInputs::DistributionPictureMouseDown(int button) {
  if (button != 2) return;
  state_.ui.popupContext = 1;  // loading display
  DisplayPopupItems items{{{"", false, false},
                           {"Display Loading &Distribution", true, true},
                           {"Display Loading &Spectrum", true, false}}};
  state_.ui.loadingDisplayMarker = true;
  popup_->ShowDisplayPopup(items);
}

bool LoadingInputs::Probabilistic() const {
  return state_.problem.runKind == ek::run_kind::kProbabilistic;
}
bool LoadingInputs::MasterOverLoad() const {
  return state_.problem.caseKind == ek::case_kind::kMasterCurve &&
         state_.problem.variedParameter == ek::varied_parameter::kLoadLevel;
}
// Not the opposite of MasterOverLoad: a master curve over some other parameter answers false to
// both, and then the first scaling box is shown without the second.
bool LoadingInputs::SingleOrKt() const {
  return state_.problem.caseKind == ek::case_kind::kSingleCase ||
         state_.problem.variedParameter == ek::varied_parameter::kStressConcentration;
}
// The spectrum boxes show the range in mode 1 (minimum) and the amplitude in mode 2 (mean).
float LoadingInputs::Divisor() const {
  return state_.loading.rangeCode == rc::kAboutMean ? 2.0f : 1.0f;
}

// With range 200 and base 50, the mean mode (d = 2) gives smax = 100 + 50 = 150 and smin = 50 -
// 100 = -50. The minimum mode (d = 1) gives 250 and 50, because the factor 1 - d is then zero.
void LoadingInputs::DeriveExtremes() {
  const databases::NotchSelectedLoading& l = state_.loading;
  const float d = Divisor();
  ek::NotchLoadSequence& q = state_.sequence;
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  // A negative range puts the ends the wrong way round: -200 on base 50 in the minimum mode gives
  // smax -150 and smin 50, which are exchanged to keep smax the larger.
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
}

// Row 0 holds the largest factor of a master curve over the load level and the only factor of
// other cases; row 1 holds the smallest. The lambdas capture the row number, so one set of rules
// serves both rows.
void LoadingInputs::BuildHistory() {
  extremes_ = FindOrMake<ui::Label>(history_, "SHSmax");
  extremes_->Click = [this] { RefreshHistoryScalingCaption(); };
  ui::ApplyGeometry(extremes_, layout::kHistoryExtremes);
  for (int i = 0; i < 2; ++i) {
    auto* label = FindOrMake<ui::Label>(history_, ui::ControlName("SHscal", i));
    auto* box = FindOrMake<ui::TextBox>(history_, ui::ControlName("SHscalt", i));
    ui::ApplyGeometry(label, layout::HistoryScalingCaptionPlace(i));
    ui::ApplyGeometry(box, layout::HistoryScalingBoxPlace(i));
    ui::SetForeColor(box, kSettledText);
    ValueFieldRules s;
    s.title = " Scaling Factor (RSF)";
    s.check = [this, i](float v) -> FieldCheck {
      const int r = state_.loading.record;
      // Without a valid record the extremes count as 0, here and in the store step below, so the
      // record arrays are not read out of range.
      const bool known = r > 0 && r <= common::loadingdb::kMaxRecords;
      const float hmax = known ? state_.loadingDatabase.historyMax[r] : 0.0f;
      const float hmin = known ? state_.loadingDatabase.historyMin[r] : 0.0f;
      // The scaled history must stay within the five digits of the windows.
      if (auto outside = databases::ScalingFactorOutside(v, hmax, hmin)) return outside;
      if (MasterOverLoad()) {
        // Magnitudes are compared, since factors may be negative: with a smallest factor of 0.5,
        // 0.4 is refused as the largest while -2 passes this test.
        const bool ordered = i == 1 ? std::fabs(state_.loading.scaleMax) >= std::fabs(v)
                                    : std::fabs(state_.loading.scaleMin) <= std::fabs(v);
        if (!ordered) return "(RSFmax < RSFmin)";
      }
      return std::nullopt;
    };
    s.stored = [this, i] { return i == 0 ? state_.loading.scaleMax : state_.loading.scaleMin; };
    s.store = [this, i](float v) {
      databases::NotchSelectedLoading& l = state_.loading;
      // The factor in force is the one accepted last, whichever row it came from; the two limits
      // are kept beside it.
      l.scale = v;
      if (MasterOverLoad() && i == 1) {
        l.scaleMin = v;
      } else {
        l.scaleMax = v;
      }
      const int r = l.record;
      const bool known = r > 0 && r <= common::loadingdb::kMaxRecords;
      ek::NotchLoadSequence& q = state_.sequence;
      q.smax = v * (known ? state_.loadingDatabase.historyMax[r] : 0.0f);
      q.smin = v * (known ? state_.loadingDatabase.historyMin[r] : 0.0f);
      // A negative factor turns the history over: -2 on extremes 100 and -50 gives -200 and 100,
      // so the two are exchanged.
      if (q.smax < q.smin) std::swap(q.smax, q.smin);
    };
    s.boxMask = kFactorMask;
    s.windowColour = [this] { return state_.display.loadingColour; };
    s.settledForeColour = kSettledText;
    // A box with the settled colour was not being edited: leaving it changes nothing.
    s.skipLostFocus = [box] { return ui::ForeColor(box) == kSettledText; };
    // A value refused on a hidden window raises no message. isVisibleTo asks about the picture
    // within the form, so a form that is not yet shown does not by itself count as hidden.
    s.silentRefusal = [this] { return !history_->isVisibleTo(&form_); };
    s.ownWork = [this, i] { ShowScaled(i); };
    scaling_[i] = new ValueField(context_, label, box, s);
    label->Click = [this, i] { ScalingLabelClick(i); };
    // With two rows, up and down both lead to the other one, as 1 - i turns 0 into 1 and 1 into 0;
    // a hidden box is not entered.
    auto other = [this, i] {
      if (SingleOrKt()) return;
      const int j = 1 - i;
      if (scaling_[j]->box()->isVisible()) ScalingLabelClick(j);
    };
    scaling_[i]->up = other;
    scaling_[i]->down = other;
  }
}

// In a probabilistic run only the first caption reacts, and it goes through the refresh of the
// history caption instead of the field's own click.
void LoadingInputs::ScalingLabelClick(int index) {
  if (Probabilistic()) {
    if (index == 0) RefreshHistoryScalingCaption();
    return;
  }
  scaling_[index]->ClickLabel();
}

void LoadingInputs::ShowScaled(int index) {
  databases::NotchSelectedLoading& l = state_.loading;
  ValueField* f = scaling_[index];
  // A lone factor needs no box once it is accepted, so the box is put away until a click on the
  // extremes line asks for it again. The caption stays in a probabilistic run.
  if (SingleOrKt()) {
    f->box()->hide();
    if (!Probabilistic()) f->label()->hide();
    // A negative factor inverts the curve, so the picture is drawn again; otherwise only the
    // extremes line is rewritten, from the values the store step has just scaled.
    if (l.scale < 0) {
      pictures_->DrawLoadingHistory();
    } else {
      const float df = l.inputDisplayFactor;
      extremes_->SetCaption("Smax = " + rt::Format(state_.sequence.smax * df, "####0.0# ") +
                            l.inputUnit + ",  Smin = " +
                            rt::Format(state_.sequence.smin * df, "####0.0# ") + l.inputUnit);
    }
  } else {
    f->label()->SetCaption(std::string(index == 0 ? "  Max. " : "  Min.  ") +
                           "Scaling Factor = " + rt::Format(l.scale, kFactorMask));
  }
  // A probabilistic run scales by the sampled multiplier: the box shows the nominal 1.
  f->box()->SetText(rt::Format(Probabilistic() ? 1.0f : l.scale, kFactorMask));
  f->box()->SetSelStart(0);
}

void LoadingInputs::ShowUnscaledHistoryCaption() {
  extremes_->SetCaption(state_.loading.unscaledHistoryCaption);
}

void LoadingInputs::RefreshHistoryScalingCaption() {
  // While either box is being edited the click does nothing, so a typed value is not overwritten.
  for (ValueField* f : scaling_) {
    if (ui::ForeColor(f->box()) == kEditText) return;
  }
  // The focus leaves any other field first, so that its lost-focus work comes before the captions
  // are rewritten.
  history_->setFocus(Qt::OtherFocusReason);
  // The Smax/Smin caption the history drawer kept from its last drawing with k = 1.
  extremes_->SetCaption(state_.loading.unscaledHistoryCaption);
  databases::NotchSelectedLoading& l = state_.loading;
  if (l.scale < 0) {
    // The drawing takes the factor from the state, so it is set to 1 for this one call and put
    // back straight after: a factor of -2 is -2 again afterwards.
    const float k = l.scale;
    l.scale = 1;
    pictures_->DrawLoadingHistory();
    l.scale = k;
  }
  if (!Probabilistic() && SingleOrKt()) {
    scaling_[0]->label()->SetCaption(std::string(10, ' ') + "Scaling Factor = ");
  }
  scaling_[0]->label()->show();
  ui::TextBox* box = scaling_[0]->box();
  ui::SetBackColor(box, static_cast<platform::draw::Color>(state_.display.loadingColour));
  box->show();
  box->SetText(rt::Format(l.scaleMax, kFactorMask));
  box->setFocus(Qt::OtherFocusReason);
  // The factor asked holds the Run menu until a value is accepted.
  form_.RunMenu().HoldRun();
}

// Row 0 is the upper limit and row 1 the lower, the reverse of the distribution window. Titles,
// captions and unit factors are worked out at the time of use, because the minimum and mean modes
// can be switched while the boxes exist.
void LoadingInputs::BuildSpectrum() {
  auto pictureColour = [this] {
    return static_cast<ColourValue>(ui::BackColor(spectrum_));
  };
  auto silent = [this] { return !spectrum_->isVisibleTo(&form_); };
  for (int i = 0; i < 2; ++i) {
    auto* label = FindOrMake<ui::Label>(spectrum_, ui::ControlName("SSmax", i));
    auto* box = FindOrMake<ui::TextBox>(spectrum_, ui::ControlName("SSmaxt", i));
    auto* suffix = FindOrMake<ui::Label>(spectrum_, ui::ControlName("SSrng", i));
    ui::ApplyGeometry(label, layout::RangeCaptionPlace(i));
    ui::ApplyGeometry(box, layout::RangeBoxPlace(i));
    ui::ApplyGeometry(suffix, layout::RangeSuffixPlace(i));
    label->MouseDown = [this, i](int button, int, double, double) {
      SpectrumRangeMouseDown(i, button);
    };
    suffix->Click = [this] {
      results_->ClearResultsDisplay();
      ui::DisableControl(*form_.menus().Item("mnu_form"));
      ui::DisableControl(*form_.menus().Item("mnu_result"));
    };
    ValueFieldRules s;
    s.titleNow = [this] {
      return " " + state_.loading.kindText +
             (state_.loading.rangeCode == rc::kAboutMean ? "Amplitude" : "Range");
    };
    // Shown = stored range x display factor / divisor: the amplitude in the mean mode.
    s.unitFactor = [this] { return state_.loading.inputDisplayFactor / Divisor(); };
    // The value checked is the stored range, not the amplitude shown: with display factor 1, 100
    // shown in the mean mode is a range of 200.
    s.check = [this, i](float range) -> FieldCheck {
      if (auto outside = databases::SpectrumRangeOutside(range)) return outside;
      if (state_.problem.caseKind == ek::case_kind::kMasterCurve &&
          state_.problem.variedParameter != ek::varied_parameter::kStressConcentration) {
        // Row 1 may not exceed the upper limit and row 0 may not fall below the lower one: with
        // rangeMin 100, a range of 80 is refused in row 0. The test covers master curves over
        // anything but the stress concentration, not just those over the load level.
        const bool ordered = i == 1 ? std::fabs(range) <= std::fabs(state_.loading.rangeMax)
                                    : std::fabs(range) >= std::fabs(state_.loading.rangeMin);
        if (!ordered) return " (SSmax < SSmin)";
      }
      return std::nullopt;
    };
    s.stored = [this, i] { return i == 0 ? state_.loading.rangeMax : state_.loading.rangeMin; };
    s.store = [this, i](float range) {
      // range takes the value accepted last from either row, and DeriveExtremes reads it, so it
      // has to be set before that call.
      state_.loading.range = range;
      (i == 1 ? state_.loading.rangeMin : state_.loading.rangeMax) = range;
      DeriveExtremes();
    };
    s.boxMask = kLoadMask;
    s.caption = [this](float shown) {
      return ShortNumberText(shown, "####0.0#") + "  " + state_.loading.inputUnit;
    };
    s.widthPerCharacter = 100;
    s.windowColour = pictureColour;
    s.silentRefusal = silent;
    s.ownWork = [this] {
      if (SingleOrKt()) pictures_->DrawLoadingSpectrum();
    };
    range_[i] = new ValueField(context_, label, box, s);
  }
  // Up from the first range and down from the last one in use switch between minimum and mean,
  // which also redraws; the other steps just move the focus. The lower limit joins the order only
  // in a master curve over the load level.
  range_[0]->up = [this] { SwitchMinimumMean(); };
  range_[0]->down = [this] {
    if (MasterOverLoad()) {
      FocusSpectrumRangeInput(1);
    } else {
      SwitchMinimumMean();
    }
  };
  range_[1]->up = [this] { FocusSpectrumRangeInput(0); };
  range_[1]->down = [this] { SwitchMinimumMean(); };

  auto* label = FindOrMake<ui::Label>(spectrum_, "SSmean");
  // The label is as wide as its caption: the drawing places the value box after the label's
  // words, over the number, by the width of the label.
  label->SetAutoSize(true);
  auto* box = FindOrMake<ui::TextBox>(spectrum_, "SSmeant");
  ui::ApplyGeometry(label, layout::kMeanCaption);
  ui::ApplyGeometry(box, layout::kMeanBox);
  ValueFieldRules m;
  // Only a number beyond the single range is refused (it cannot be held).
  m.titleNow = [this] {
    return std::string(state_.loading.rangeCode == rc::kFromMinimum ? " Min. " : " Mean ") +
           state_.loading.kindText;
  };
  m.unitFactor = [this] { return state_.loading.inputDisplayFactor; };
  m.read = [this](const std::string& text) {
    return ReadMeanValue(text, state_.loading.inputDisplayFactor);
  };
  m.stored = [this] { return state_.loading.base; };
  // base means the minimum or the mean according to the range code; DeriveExtremes allows for that
  // through the divisor.
  m.store = [this](float v) {
    state_.loading.base = v;
    DeriveExtremes();
  };
  m.boxMask = kLoadMask;
  m.caption = [this](float shown) {
    const char* prefix = state_.loading.rangeCode == rc::kFromMinimum ? "Min. " : "Mean ";
    return prefix + state_.loading.kindText + "=  " + ShortNumberText(shown, "####0.0#") + "  " +
           state_.loading.inputUnit;
  };
  // The width is 100 times the font factor for each character, less half a character for zero and
  // negative values: with font factor 1, "-50.0" gets 450 and "50.0" gets 400.
  m.boxWidth = [this](const std::string& text, float stored) {
    const double characters = static_cast<double>(text.size()) - (stored <= 0 ? 0.5 : 0.0);
    return state_.display.fontFactor * 100 * characters;
  };
  m.windowColour = pictureColour;
  mean_ = new ValueField(context_, label, box, m);
  // The label's Click is the switch between the minimum and the mean description.
  label->Click = [this] { SwitchMinimumMean(); };
  mean_->up = [this] { FocusSpectrumRangeInput(MasterOverLoad() ? 1 : 0); };
  mean_->down = [this] { FocusSpectrumRangeInput(0); };
}

void LoadingInputs::FocusSpectrumRangeInput(int index) {
  range_[index]->box()->setFocus(Qt::OtherFocusReason);
}

void LoadingInputs::SwitchMinimumMean() {
  SwitchMode();
  pictures_->DrawLoadingSpectrum();
}

void LoadingInputs::SwitchDistributionMinimumMean() {
  SwitchMode();
  pictures_->DrawLoadingDistribution();
}

// Changes the description and leaves the range alone: with extremes 150 and -50, leaving the mean
// mode sets base -50, and switching back gives (150 - 50) / 2 = 50 again. The extremes are read
// from the sequence, so they must be current when this runs.
void LoadingInputs::SwitchMode() {
  databases::NotchSelectedLoading& l = state_.loading;
  if (l.rangeCode == rc::kAboutMean) {
    l.base = state_.sequence.smin;
    l.rangeCode = rc::kFromMinimum;
  } else if (l.range > 0) {
    // Reached only for a positive range; with a zero or negative one the loading stays described
    // from its minimum.
    l.base = (state_.sequence.smax + state_.sequence.smin) / 2;
    l.rangeCode = rc::kAboutMean;
  }
  // Without a mean stress model the base is held at zero, whichever mode results and even when no
  // switch took place.
  if (state_.problem.meanStressModel == ek::mean_stress_model::kNone) l.base = 0;
}

// The second limits are on show only in a master curve over the load level.
void LoadingInputs::ShowHistoryBoxes() {
  for (ValueField* f : scaling_) {
    f->box()->SetText(rt::Format(Probabilistic() ? 1.0f : f->rules().stored(), kFactorMask));
    // Besides the look, this marks the box as not being edited, so leaving it does no work and a
    // click on the extremes line is let through.
    ui::SetForeColor(f->box(), kSettledText);
  }
  scaling_[1]->label()->setVisible(MasterOverLoad());
  scaling_[1]->box()->setVisible(MasterOverLoad());
  // The box of a single case (or of a Kt master curve) waits for a click on the caption.
  scaling_[0]->box()->setVisible(!SingleOrKt());
  // A probabilistic run keeps the caption, because a click on it opens the factor box.
  scaling_[0]->label()->setVisible(!SingleOrKt() || Probabilistic());
}

void LoadingInputs::ShowSpectrumBoxes() {
  for (ValueField* f : range_) f->ShowStored();
  mean_->ShowStored();
  // The suffix label belongs to no field, so it is found by the name BuildSpectrum gave it; all
  // three parts of the lower limit appear and vanish together.
  for (QWidget* w : {static_cast<QWidget*>(range_[1]->label()),
                     static_cast<QWidget*>(range_[1]->box()),
                     spectrum_->findChild<QWidget*>("SSrng(1)")}) {
    w->setVisible(MasterOverLoad());
  }
}

void LoadingInputs::ShowDistributionBoxes() {
  for (ValueField* f : distributionRange_) f->ShowStored();
  distributionMean_->ShowStored();
  // Row 0 is the lower limit here, where the spectrum window hides row 1.
  distributionRange_[0]->label()->setVisible(MasterOverLoad());
  distributionRange_[0]->box()->setVisible(MasterOverLoad());
}

void LoadingInputs::ShowLoadingBoxes() {
  ShowHistoryBoxes();
  ShowSpectrumBoxes();
  ShowDistributionBoxes();
}

// The twins of the spectrum boxes on the distribution window. Row 1 holds the range (the upper
// limit), row 0 the lower limit; a negative range is accepted here.
void LoadingInputs::BuildDistribution() {
  auto silent = [this] { return !distribution_->isVisibleTo(&form_); };
  // Run comes back after any accepted value here, also before a loading is selected.
  auto enableRun = [this] { form_.RunMenu().ReleaseRun(); };
  auto width = [this](const std::string& text, float stored) {
    const double characters = static_cast<double>(text.size()) - (stored <= 0 ? 0.5 : 0.0);
    return state_.display.fontFactor * 100 * characters;
  };
  for (int i = 0; i < 2; ++i) {
    auto* label = FindOrMake<ui::Label>(distribution_, ui::ControlName("DTSmax", i));
    auto* box = FindOrMake<ui::TextBox>(distribution_, ui::ControlName("DTSmaxt", i));
    FindOrMake<ui::Label>(distribution_, ui::ControlName("DTrng", i));
    // The rows are numbered the other way round from the spectrum's, so 1 - i puts the range in
    // row 1 at place 0 and the lower limit in row 0 at place 1.
    ui::ApplyGeometry(label, layout::RangeCaptionPlace(1 - i));
    ui::ApplyGeometry(box, layout::RangeBoxPlace(1 - i));
    ValueFieldRules s;
    s.titleNow = [this] {
      return state_.loading.kindText +
             (state_.loading.rangeCode == rc::kAboutMean ? "Amplitude" : "Range");
    };
    s.unitFactor = [this] { return state_.loading.inputDisplayFactor / Divisor(); };
    // "Sorry, Data Incorrect!" and the condition with its own leading blank.
    s.check = [this, i](float range) -> FieldCheck {
      if (auto outside = databases::DistributionRangeOutside(range)) return outside;
      if (state_.problem.caseKind == ek::case_kind::kMasterCurve &&
          state_.problem.variedParameter != ek::varied_parameter::kStressConcentration) {
        // Same rule as the spectrum check with the rows exchanged: row 0 may not exceed rangeMax
        // and row 1 may not fall below rangeMin.
        const bool ordered = i == 0 ? std::fabs(range) <= std::fabs(state_.loading.rangeMax)
                                    : std::fabs(range) >= std::fabs(state_.loading.rangeMin);
        if (!ordered) return "(SSmax < SSmin)";
      }
      return std::nullopt;
    };
    s.stored = [this, i] { return i == 1 ? state_.loading.rangeMax : state_.loading.rangeMin; };
    s.store = [this, i](float range) {
      // These are the values the spectrum boxes store too, so both windows work on one range and
      // one pair of limits.
      state_.loading.range = range;
      (i == 0 ? state_.loading.rangeMin : state_.loading.rangeMax) = range;
      DeriveExtremes();
    };
    s.boxMask = kLoadMask;
    s.caption = [this](float shown) {
      return ShortNumberText(shown, "####0.0#") + "   " + state_.loading.inputUnit;
    };
    s.boxWidth = width;
    s.windowColour = [this] { return state_.display.loadingColour; };
    s.silentRefusal = silent;
    s.ownWork = enableRun;
    s.ownWorkAfterClearing = true;
    distributionRange_[i] = new ValueField(context_, label, box, s);
    label->Click = [this, i] { FocusDistributionRangeInput(i); };
  }
  auto* label = FindOrMake<ui::Label>(distribution_, "DTmean");
  // The label is as wide as its caption: the drawing places the value box after the label's
  // words, over the number, by the width of the label.
  label->SetAutoSize(true);
  auto* box = FindOrMake<ui::TextBox>(distribution_, "DTmeant");
  FindOrMake<ui::Label>(distribution_, "DTmse");
  ui::ApplyGeometry(label, layout::kMeanCaption);
  ui::ApplyGeometry(box, layout::kMeanBox);
  ValueFieldRules m;
  m.titleNow = [this] {
    return state_.loading.rangeCode == rc::kFromMinimum ? "Min Stress" : "Mean Stress";
  };
  m.unitFactor = [this] { return state_.loading.inputDisplayFactor; };
  m.read = [this](const std::string& text) {
    return ReadMeanValue(text, state_.loading.inputDisplayFactor);
  };
  m.stored = [this] { return state_.loading.base; };
  m.store = [this](float v) {
    state_.loading.base = v;
    DeriveExtremes();
  };
  m.boxMask = kLoadMask;
  // The word is fixed, also for a strain record.
  m.caption = [this](float shown) {
    const char* prefix =
        state_.loading.rangeCode == rc::kFromMinimum ? "Min Stress" : "Mean Stress";
    return std::string(prefix) + " =  " + ShortNumberText(shown, "####0.0#") + "  " +
           state_.loading.inputUnit;
  };
  m.boxWidth = width;
  m.windowColour = [this] { return static_cast<ColourValue>(ui::BackColor(distribution_)); };
  m.ownWork = enableRun;
  m.ownWorkAfterClearing = true;
  distributionMean_ = new ValueField(context_, label, box, m);
  label->Click = [this] { SwitchDistributionMinimumMean(); };

  ValueField** r = distributionRange_;
  // Same order as in the spectrum window with the rows exchanged: row 1 comes first, and row 0
  // joins only in a master curve over the load level.
  r[1]->up = [this] { SwitchDistributionMinimumMean(); };
  r[1]->down = [this] {
    if (MasterOverLoad()) {
      FocusDistributionRangeInput(0);
    } else {
      SwitchDistributionMinimumMean();
    }
  };
  r[0]->up = [this] { FocusDistributionRangeInput(1); };
  r[0]->down = [this] { SwitchDistributionMinimumMean(); };
  // From the mean, up goes to the last range box in use and down to the first, row 1.
  distributionMean_->up = [this] { FocusDistributionRangeInput(MasterOverLoad() ? 0 : 1); };
  distributionMean_->down = [this] { FocusDistributionRangeInput(1); };
}

void LoadingInputs::FocusDistributionRangeInput(int index) {
  // The lower limit belongs to a master curve only.
  if (index == 0 && state_.problem.caseKind != ek::case_kind::kMasterCurve) return;
  distributionRange_[index]->box()->setFocus(Qt::OtherFocusReason);
}

}  // namespace tiven::shell
