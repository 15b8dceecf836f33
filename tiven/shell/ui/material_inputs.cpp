#include "tiven/shell/ui/material_inputs.h"

#include <cmath>
#include <utility>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/picture_box.h"
#include "tiven/inputs/job_fields.h"
#include "tiven/databases/material_domain.h"
#include "tiven/layout/input_rows_places.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;
namespace slot = simulation::slot;

namespace {

constexpr std::int16_t kSourceDatabase = 1;
constexpr std::int16_t kSourceKeyboard = 2;
const char* const kCurveOn = "Modified Strain-Life Curve:       Yes";
const char* const kCurveOff = "Modified Strain-Life Curve:       No";
// Reversals at which the modified curve lowers the elastic line by one third.
constexpr double kModifiedCurveReversals = 4e6;

}  // namespace

MaterialInputs::MaterialInputs(FormMain& form, State& state, rt::Prompter& prompter,
                               requests::Answer<requests::ResultsDisplay> results,
                               requests::Answer<requests::InputWindows> pictures,
                               requests::Answer<requests::DistributionPanel> distributions,
                               requests::Answer<requests::MaterialDatabaseView> materialDatabase,
                               requests::Answer<requests::DisplayPopup> popup)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      distributions_(distributions),
      materialDatabase_(materialDatabase),
      popup_(popup),
      context_{state, prompter, form.menus(), [this] { results_->ClearResultsDisplay(); }} {
  cyclicPicture_ = form_.findChild<QWidget*>("Pic_Cyc");
  strainLifePicture_ = form_.findChild<QWidget*>("Pic_SN");
  BuildCyclic();
  BuildStrainLife();
  BuildFocusOrder();
  // The switch of the modified curve is a label of the data box; the data box drawer may have
  // made it already.
  auto* dataBox = form_.findChild<QWidget*>("pic_DBox");
  modifiedSwitch_ = dataBox->findChild<ui::Label*>("End_limit_mod");
  if (modifiedSwitch_ == nullptr) {
    modifiedSwitch_ = new ui::Label(dataBox, "End_limit_mod", kCurveOff);
    ui::ApplyGeometry(modifiedSwitch_, layout::kModifiedCurveSwitch);
  }
  modifiedSwitch_->Click = [this] { ToggleModifiedCurve(); };
  SetSwitchTip();
  // The scatter labels of Sf' and ef' (strain-life window) and K' (cyclic-curve window); the
  // drawers place them and show them in a probabilistic problem.
  for (int i = 0; i < 3; ++i) {
    QWidget* picture = i < 2 ? strainLifePicture_ : cyclicPicture_;
    const QString name = QString::fromStdString(ui::ControlName("dN_distr", i));
    auto* label = picture->findChild<ui::Label*>(name);
    if (label == nullptr) {
      label = new ui::Label(picture, name.toStdString(), "");
      ui::ApplyGeometry(label, layout::ScatterLabelPlace(i));
      label->hide();
    }
    label->Click = [this, i] { ScatterLabelClick(i); };
  }
  // The labels 3 to 5 of Sf', ef' and K' belong to the Material Database panel, which makes
  // them and sends their clicks to ScatterLabelClick.
  if (auto* picture = dynamic_cast<ui::PictureBox*>(cyclicPicture_)) {
    picture->SetMouseDownHandler(
        [this](const ui::PictureMouseEvent& e) { CyclicPictureMouseDown(e.button); });
  }
  ShowMaterialBoxes();
}

void MaterialInputs::ShowDatabaseMaterial(const std::string& name,
                                          const std::array<std::string, 3>& scatterTags) {
  for (int i = 0; i <= 2; ++i) {
    const QString label = QString::fromStdString(ui::ControlName("dN_distr", i));
    for (auto* tag : form_.findChildren<ui::Label*>(label)) tag->SetCaption(scatterTags[i]);
  }
  modifiedSwitch_->SetCaption(kCurveOff);
  auto& box = ui::RequireControl<ui::TextBox>(form_, "Materialt");
  box.SetText(name);
  box.SetSelStart(0);  // a title longer than the box shows its start
  box.SetLocked(true);
}

bool MaterialInputs::FromDatabase() const { return state_.material.source == kSourceDatabase; }

bool MaterialInputs::GuardMaterial() {
  if (state_.material.source != kSourceKeyboard) AskAbandonMaterialBatch();
  return !FromDatabase();
}

void MaterialInputs::AskAbandonMaterialBatch() {
  prompter_.Beep();
  const rt::Answer answer = prompter_.Ask(
      rt::Question{"Would you like to abandon the data batch\rand input arbitrary parameters "
                   "through the keyboard?",
                   " Fatigue Data", rt::Buttons::YesNo, rt::Icon::Question, 1});
  if (answer == rt::Answer::Yes) {
    state_.material.selectedBatch = 0;
    state_.material.source = kSourceKeyboard;
    // The name is read back from the material box, so that the record holds what it shows.
    auto* box = form_.findChild<ui::TextBox*>("Materialt");
    if (box != nullptr) {
      box->SetText(state_.material.name + " + Kbd");
      box->SetSelStart(0);  // a title longer than the box shows its start
      state_.material.name = box->Text();
    } else {
      state_.material.name += " + Kbd";
    }
    return;
  }
  strainLifePicture_->setFocus(Qt::OtherFocusReason);
}

ValueField* MaterialInputs::Field(QWidget* picture, const char* labelName, const char* boxName,
                                  int row, ValueFieldRules rules) {
  auto* label = new ui::Label(picture, labelName, "");
  auto* box = new ui::TextBox(picture, boxName);
  // The label runs under its box; the caption's value is hidden by the box while it shows.
  ui::ApplyGeometry(label, layout::MaterialCaptionPlace(row));
  ui::ApplyGeometry(box, layout::MaterialBoxPlace(row));
  // As wide as its caption: the window drawer puts the box right after the short caption.
  // The font first, so that the caption is measured once, in it.
  ui::SetFont(label, "Arial", 8 * state_.display.fontFactor);
  ui::SetFont(box, "Arial", 8 * state_.display.fontFactor);
  label->SetAutoSize(true);
  return new ValueField(context_, label, box, std::move(rules));
}

void MaterialInputs::BuildCyclic() {
  databases::StrainLifeMaterialData& m = state_.material;
  auto stress = [this] { return state_.display.stressFactor; };
  auto colour = [this] { return state_.display.cyclicColour; };
  auto notDatabase = [this] { return !FromDatabase(); };
  auto guard = [this] { return GuardMaterial(); };
  auto withUnit = [this](const char* caption, const char* mask) {
    return [this, caption, mask](float shown) {
      return std::string(caption) + rt::Format(shown, mask) + state_.display.stressUnit;
    };
  };
  auto plain = [](const char* caption, const char* mask) {
    return [caption, mask](float shown) { return std::string(caption) + rt::Format(shown, mask); };
  };
  auto updateYield = [this] {
    // The cyclic yield stress: the stress at 0.2 % plastic strain of the Ramberg-Osgood curve.
    state_.material.cyclicYield =
        state_.material.cyclicCoefficient * std::pow(0.002f, state_.material.cyclicExponent);
  };

  ValueFieldRules e;
  e.title = " Young's Modulus (E)";
  e.unitFactor = stress;
  e.check = [](float v) -> FieldCheck { return databases::ModulusOutside(v); };
  e.stored = [&m] { return m.modulus; };
  e.store = [this, &m](float v) {
    const float old = m.modulus;
    m.modulus = v;
    DeriveConstantLoading(old);
  };
  e.boxMask = "#######0";
  e.caption = withUnit("E = ", "#######0  ");
  e.widthPerCharacter = 110;
  e.windowColour = colour;
  e.labelClickAllowed = notDatabase;
  e.beforeEdit = guard;
  e.ownWork = [this] { RedrawCyclic(); };
  cyclic_[kE] = Field(cyclicPicture_, "CycE", "CycEt", 0, e);

  ValueFieldRules k;
  k.title = " Cyclic Strength Coefficient (K')";
  k.unitFactor = stress;
  k.check = [](float v) -> FieldCheck { return databases::CyclicCoefficientOutside(v); };
  k.stored = [&m] { return m.cyclicCoefficient; };
  k.store = [this, &m](float v) {
    m.cyclicCoefficient = v;
    state_.randomVariables.nominalKPrime = v;
  };
  k.boxMask = "###0.0";
  k.caption = withUnit("K' = ", "###0.0  ");
  k.widthPerCharacter = 100;
  k.windowColour = colour;
  k.labelClickAllowed = notDatabase;
  k.beforeEdit = guard;
  k.ownWork = [this, updateYield] {
    updateYield();
    RedrawCyclic();
  };
  cyclic_[kK] = Field(cyclicPicture_, "CycK", "CycKt", 1, k);

  ValueFieldRules n;
  n.title = " Cyclic Strain Hardening Exponent (n')";
  n.check = [](float v) -> FieldCheck { return databases::CyclicExponentOutside(v); };
  n.stored = [&m] { return m.cyclicExponent; };
  n.store = [&m](float v) { m.cyclicExponent = v; };
  n.boxMask = "#0.0###";
  n.caption = plain("n' =  ", "#0.0###");
  n.widthPerCharacter = 100;
  n.windowColour = colour;
  n.labelClickAllowed = notDatabase;
  n.beforeEdit = guard;
  n.ownWork = [this, updateYield] {
    updateYield();
    RedrawCyclic();
  };
  cyclic_[kN] = Field(cyclicPicture_, "Cycn", "Cycnt", 2, n);

  ValueFieldRules sy;
  sy.title = " Cyclic Yield Stress (Sy')";
  sy.unitFactor = stress;
  sy.stored = [&m] { return m.cyclicYield; };
  sy.store = [&m](float v) { m.cyclicYield = v; };
  sy.boxMask = "###0.0";
  sy.caption = withUnit("Sy  = ", "###0.0  ");
  sy.widthPerCharacter = 100;
  sy.windowColour = colour;
  sy.labelClickAllowed = [] { return false; };
  // Not editable: the picture takes the focus at once; leaving stores the shown value again.
  sy.beforeEdit = [this] {
    cyclicPicture_->setFocus(Qt::OtherFocusReason);
    return true;
  };
  cyclic_[kSy] = Field(cyclicPicture_, "CycSy", "CycSyt", 3, sy);

  ValueFieldRules nu;
  nu.title = " Poisson's Ratio (v)";
  nu.check = [](float v) -> FieldCheck { return databases::PoissonRatioOutside(v); };
  nu.stored = [&m] { return m.poissonRatio; };
  nu.store = [&m](float v) { m.poissonRatio = v; };
  nu.boxMask = "0.0#";
  nu.caption = plain("v =  ", "0.0#");
  nu.widthPerCharacter = 100;
  nu.windowColour = colour;
  cyclic_[kNu] = Field(cyclicPicture_, "Cycni", "Cycnit", 4, nu);
}

void MaterialInputs::BuildStrainLife() {
  databases::StrainLifeMaterialData& m = state_.material;
  simulation::NotchRandomVariables& rv = state_.randomVariables;
  auto colour = [this] { return state_.display.fatigueColour; };
  auto notDatabase = [this] { return !FromDatabase(); };
  auto guard = [this] { return GuardMaterial(); };
  auto plain = [](const char* caption, const char* mask) {
    return [caption, mask](float shown) { return std::string(caption) + rt::Format(shown, mask); };
  };

  ValueFieldRules sf;
  sf.title = " Fatigue Strength Coefficient (Sf')";
  sf.unitFactor = [this] { return state_.display.stressFactor; };
  sf.check = [](float v) -> FieldCheck { return databases::StrengthCoefficientOutside(v); };
  sf.stored = [&m] { return m.strengthCoefficient; };
  sf.store = [&m, &rv](float v) {
    m.strengthCoefficient = v;
    rv.nominalStrengthCoefficient = v;
  };
  sf.boxMask = "###0.0";
  sf.caption = [this](float shown) {
    return "Sf' = " + rt::Format(shown, "###0.0  ") + state_.display.stressUnit;
  };
  sf.widthPerCharacter = 100;
  sf.windowColour = colour;
  sf.labelClickAllowed = notDatabase;
  // After Break the simulation keeps the material: no question.
  sf.beforeEdit = [this] { return state_.run.stopFlag != 0 || GuardMaterial(); };
  // The window is placed afresh: the box may have changed its width, and the unit stands right
  // of it.
  sf.ownWork = [this] {
    ShowDependentK();
    pictures_->DrawStrainLifeCurve();
  };
  strainLife_[kSf] = Field(strainLifePicture_, "SNSf", "SNSft", 0, sf);

  ValueFieldRules b;
  b.title = " Fatigue Strength Exponent (b)";
  b.check = [&m](float v) -> FieldCheck {
    return databases::StrengthExponentOutside(v, m.ductilityExponent);
  };
  b.stored = [&m] { return m.enteredStrengthExponent.value_or(m.strengthExponent); };
  // A typed b turns the modified curve off.
  b.store = [&m](float v) {
    m.strengthExponent = v;
    m.enteredStrengthExponent.reset();
  };
  b.boxMask = "#0.0###";
  b.caption = plain("b = ", "#0.0###");
  b.widthPerCharacter = 105;
  b.widthFromTypedText = true;
  b.windowColour = colour;
  b.labelClickAllowed = notDatabase;
  b.beforeEdit = guard;
  strainLife_[kB] = Field(strainLifePicture_, "SNb", "SNbt", 1, b);

  ValueFieldRules ef;
  ef.title = "Fatigue Ductility Coefficient (ef')";
  ef.check = [](float v) -> FieldCheck { return databases::DuctilityCoefficientOutside(v); };
  ef.stored = [&m] { return m.ductilityCoefficient; };
  ef.restored = [&rv] { return rv.nominalDuctilityCoefficient; };
  ef.store = [&m, &rv](float v) {
    m.ductilityCoefficient = v;
    rv.nominalDuctilityCoefficient = v;
  };
  ef.boxMask = "#0.0###";
  ef.caption = plain("ef' =  ", "#0.0###");
  ef.widthPerCharacter = 105;
  ef.widthFromTypedText = true;
  ef.windowColour = colour;
  ef.labelClickAllowed = notDatabase;
  ef.beforeEdit = guard;
  ef.ownWork = [this] { ShowDependentK(); };
  strainLife_[kEf] = Field(strainLifePicture_, "SNef", "SNeft", 2, ef);

  ValueFieldRules c;
  c.title = "Fatigue Ductility Exponent (c)";
  c.check = [&m](float v) -> FieldCheck {
    return databases::DuctilityExponentOutside(
        v, m.enteredStrengthExponent.value_or(m.strengthExponent));
  };
  c.stored = [&m] { return m.ductilityExponent; };
  c.store = [&m](float v) { m.ductilityExponent = v; };
  c.boxMask = "#0.0###";
  c.caption = plain("c = ", "#0.0###");
  c.widthPerCharacter = 105;
  c.windowColour = colour;
  c.labelClickAllowed = notDatabase;
  c.beforeEdit = guard;
  strainLife_[kC] = Field(strainLifePicture_, "SNc", "SNct", 3, c);

  // 2No is typed as the mask writes it, "2E+09", or as a plain count of reversals, "300000".
  // A text in the mask's form must end in a decimal exponent after its last "+"; the count,
  // however written, must lie in the domain the job file is read with too, so that each
  // refusal names the bound the box keeps ("20E+04" is the 2E+5 reversals it reads).
  ValueFieldRules no;
  no.title = " Fatigue Limit Life (2No)";
  no.read = [](const std::string& text) {
    return rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  };
  no.checkText = [](const std::string& text) -> FieldCheck {
    const rt::TypedNumber life =
        rt::ReadTypedNumber(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
    // A life beyond the single range is too long, or too short when negative.
    if (life.fault == rt::TypedNumberFault::kOverflow) {
      return databases::FatigueLimitReversalsOutside(life.value);
    }
    const std::size_t plus = text.rfind('+');
    if (plus == std::string::npos) return std::nullopt;  // a plain count: its value decides
    if (!rt::ReadTypedNumber(text.substr(plus + 1)).ok()) {
      return databases::FatigueLimitReversalsOutside(0);
    }
    return std::nullopt;
  };
  no.check = [](float v) -> FieldCheck { return databases::FatigueLimitReversalsOutside(v); };
  no.stored = [&m] { return static_cast<float>(m.reversalsAtFatigueLimit); };
  no.store = [&m](float v) { m.reversalsAtFatigueLimit = v; };
  // The box and its caption show the stored count, not the count rounded to one digit.
  no.boxMask = "0E+0#";
  no.boxText = [](float shown) { return ReversalsText(shown); };
  no.caption = [](float shown) { return "2No = " + ReversalsText(shown); };
  no.widthPerCharacter = 120;
  no.windowColour = colour;
  no.labelClickAllowed = notDatabase;
  strainLife_[kNo] = Field(strainLifePicture_, "SNNo", "SNNot", 4, no);
}

void MaterialInputs::BuildFocusOrder() {
  auto to = [](ValueField* f) { return [f] { f->ClickLabel(); }; };
  auto plane = [this](ValueField* stress, ValueField* strain) {
    return [this, stress, strain] {
      (state_.problem.planeCode == ek::plane_code::kPlaneStrain ? strain : stress)->ClickLabel();
    };
  };
  ValueField** y = cyclic_;
  y[kE]->down = to(y[kK]);
  y[kE]->up = plane(y[kN], y[kNu]);
  y[kK]->down = to(y[kN]);
  y[kK]->up = to(y[kE]);
  y[kN]->down = plane(y[kE], y[kNu]);
  y[kN]->up = to(y[kK]);
  y[kNu]->down = to(y[kE]);
  y[kNu]->up = to(y[kN]);
  y[kSy]->down = to(y[kK]);
  y[kSy]->up = to(y[kE]);
  ValueField** s = strainLife_;
  s[kSf]->down = to(s[kEf]);
  s[kSf]->up = to(s[kB]);
  s[kB]->down = to(s[kSf]);
  s[kB]->up = to(s[kC]);
  s[kEf]->down = to(s[kNo]);
  s[kEf]->up = to(s[kSf]);
  s[kC]->down = to(s[kB]);
  s[kC]->up = to(s[kNo]);
  s[kNo]->down = to(s[kC]);
  s[kNo]->up = to(s[kEf]);
}

void MaterialInputs::ShowMaterialBoxes() {
  // Settled boxes: black on the colour of their window.
  for (ValueField* f : cyclic_) {
    f->ShowStored();
    if (!f->box()->hasFocus()) {
      ui::SetBackColor(f->box(), static_cast<platform::draw::Color>(state_.display.cyclicColour));
    }
  }
  for (ValueField* f : strainLife_) {
    f->ShowStored();
    if (!f->box()->hasFocus()) {
      ui::SetBackColor(f->box(),
                       static_cast<platform::draw::Color>(state_.display.fatigueColour));
    }
  }
  const bool strain = state_.problem.planeCode == ek::plane_code::kPlaneStrain;
  cyclic_[kNu]->label()->setVisible(strain);
  cyclic_[kNu]->box()->setVisible(strain);
  ShowDependentK();
}

void MaterialInputs::RedrawCyclic() { pictures_->DrawCyclicCurve(); }

void MaterialInputs::ShowDependentK() {
  const simulation::NotchRandomVariables& rv = state_.randomVariables;
  if (rv.type[slot::kCyclicCoefficient] >= 0 ||
      state_.problem.runKind != ek::run_kind::kProbabilistic) {
    return;
  }
  // K' = Sf'/ef'^n', the cyclic coefficient compatible with the strain-life constants.
  const float k = rv.nominalStrengthCoefficient /
                  std::pow(rv.nominalDuctilityCoefficient, state_.material.cyclicExponent);
  cyclic_[kK]->box()->SetText(rt::Format(k * state_.display.stressFactor, "###0.0"));
}

void MaterialInputs::DeriveConstantLoading(float oldModulus) {
  databases::NotchSelectedLoading& l = state_.loading;
  // A strain loading typed as stress keeps its strain: the stress values follow E.
  databases::KeepStrainOfLoading(state_, oldModulus);
  const float d = l.rangeCode == databases::range_code::kAboutMean ? 2.0f : 1.0f;
  ek::NotchLoadSequence& q = state_.sequence;
  q.smax = l.base + l.range / d;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
}

void MaterialInputs::SetSwitchTip() {
  std::string tip;
  if (state_.display.tipTextChoice != 1) {
    const databases::StrainLifeMaterialData& m = state_.material;
    tip = m.strengthExponent != m.enteredStrengthExponent.value_or(m.strengthExponent)
              ? "Endurance Limit @4E+6 reduced by 1/3rd"
              : "Click to modify strain-life curve";
  }
  modifiedSwitch_->setToolTip(QString::fromStdString(tip));
}

void MaterialInputs::ToggleModifiedCurve() {
  databases::StrainLifeMaterialData& m = state_.material;
  const std::string caption = modifiedSwitch_->Caption();
  if (!caption.empty() && caption.back() == 'o') {
    modifiedSwitch_->SetCaption(kCurveOn);
    // The elastic line Sf'(2N)^b turned about 2N = 1 to two thirds of its stress at 4E+6
    // reversals.
    const float given = m.enteredStrengthExponent.value_or(m.strengthExponent);
    const float x = static_cast<float>(m.strengthCoefficient *
                                       std::pow(kModifiedCurveReversals,
                                                static_cast<double>(given)));
    m.enteredStrengthExponent = given;
    m.strengthExponent = static_cast<float>(
        (std::log(2.0 / 3.0 * x) - std::log(static_cast<double>(m.strengthCoefficient))) /
        std::log(kModifiedCurveReversals));
  } else {
    modifiedSwitch_->SetCaption(kCurveOff);
    m.strengthExponent = m.enteredStrengthExponent.value_or(m.strengthExponent);
    m.enteredStrengthExponent.reset();
  }
  pictures_->DrawStrainLifeCurve();
  // The curve the life was computed on has changed: the result goes as after any accepted
  // value (the damage window with it), and so do Print Screen and Print Summary, which would
  // otherwise print the other curve beside the old life.
  if (context_.clearResults) {
    context_.clearResults();
  } else {
    ui::RequireControl(form_, "Result").hide();
  }
  AfterAcceptedEdit(context_);
  SetSwitchTip();
}

void MaterialInputs::SetCyclicCoefficientBox(const std::string& text, bool locked) {
  if (ValueField* field = cyclic(kK)) {
    field->box()->SetText(text);
    field->box()->SetLocked(locked);
  }
}

void MaterialInputs::ScatterLabelClick(int index) {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  if (form_.Panels().frames->MaterialDatabaseFrame().isVisible()) {
    DatabaseScatterLabelClick(index);
    return;
  }
  ui::CommandButton* cancel = &form_.Show().DistributionCancel();
  cancel->SetCaption("&Cancel");
  // A material whose database set defines a scatter keeps it: the panel only shows it.
  bool readOnly = false;
  if (FromDatabase()) {
    if (const databases::StrainLifeMaterialSet* set = materialDatabase_->SelectedMaterialSet()) {
      readOnly = set->randomSf.distributionType > 0 || set->randomEf.distributionType > 0 ||
                 set->randomK.distributionType > 0;
    }
  }
  cancel->SetCaption(readOnly ? "E&xit" : "&Cancel");
  distributions_->EnableDistributionOk(!readOnly);
  distributions_->ShowDistributionPanel("Material Data", index);
}

void MaterialInputs::CyclicPictureMouseDown(int button) {
  if (button != 2 || !ui::RequireControl(form_, "Result").isVisible() ||
      state_.result.infiniteFlag != 0) {
    return;
  }
  state_.ui.popupContext = 0;
  state_.ui.loadingDisplayMarker = false;
  std::array<PopupItem, 3> items{{{"Display &Cyclic Curve", true, true},
                                  {"Display &Damage", true, false},
                                  {"Display &Cumulative Damage", true, false}}};
  // A constant amplitude has no damage history to accumulate.
  if (state_.problem.loadingKind == ek::loading_kind::kConstant) {
    items[2].visible = false;
    state_.ui.damageDisplay = -1;
  }
  popup_->ShowDisplayPopup(items);
}

void MaterialInputs::DatabaseScatterLabelClick(int index) {
  form_.Show().DistributionCancel().SetCaption("&Cancel");
  // The set concerned: the marked column while browsing, else the current one, of the batch
  // shown.
  const bool browsing = materialDatabase_->Browsing();
  const bool editing = materialDatabase_->Editing();
  const int column =
      browsing ? materialDatabase_->MarkedColumn() : materialDatabase_->CurrentColumn();
  const int batch = materialDatabase_->ShownBatch();
  if (batch < 1 || batch > databases::kMaxMaterialBatches || column < 0 ||
      column >= databases::kMaxMaterialSets) {
    return;
  }
  databases::StrainLifeMaterialSet& set =
      state_.materialDatabase.batches[static_cast<std::size_t>(batch)]
          .sets[static_cast<std::size_t>(column + 1)];
  // Label 3 Sf', 4 ef', 5 K' (a main-window index names the same constant), scratch slot 7..9.
  const int constant = index % 3;
  databases::MaterialRandomGroup& group =
      constant == 0 ? set.randomSf : constant == 1 ? set.randomEf : set.randomK;
  const int slot = constant + 7;
  simulation::NotchRandomVariables& rv = state_.randomVariables;
  if (group.distributionType > 0) {
    rv.type[slot] = rt::CInt(group.distributionType);
    rv.cov[slot] = group.cov;
    rv.a[slot] = group.paramA;
    rv.b[slot] = group.paramB;
    rv.xMin[slot] = group.xMin;
    rv.xMax[slot] = group.xMax;
  } else {
    const char* boxes[] = {"Text7", "Text9", "Text5"};
    const std::string text = materialDatabase_->ValueText(boxes[constant]);
    // No value and no scatter: nothing to describe.
    if (!(rt::ReadTypedNumber(text).value > 0)) return;
    rv.cov[slot] = 0.1f;  // type, parameters and truncation as the slot last held them
  }
  // Only a set without test data and a database in edit mode can be changed here.
  const bool editable = editing && set.testDataName == databases::kNoFatigueData;
  form_.Show().DistributionCancel().SetCaption(editable ? "&Cancel" : "E&xit");
  distributions_->EnableDistributionOk(editable);
  // The panel returns at once; the copy-back waits for it to close (DistributionPanelClosed).
  databaseEdit_ = editable ? DatabaseEdit{true, index, batch, column} : DatabaseEdit{};
  distributions_->ShowDistributionPanel("Material Data", index);
}

void MaterialInputs::DistributionPanelClosed() {
  const DatabaseEdit edit = databaseEdit_;
  databaseEdit_ = {};
  if (!edit.pending) return;
  // The database panel still on show (its own flag: the random-variable panel hides Data
  // Services while it is open), still in edit mode, the set still without test data.
  if (form_.Panels().frames->MaterialDatabaseFrame().isHidden() || !materialDatabase_->Editing())
    return;
  databases::StrainLifeMaterialSet& set =
      state_.materialDatabase.batches[static_cast<std::size_t>(edit.batch)]
          .sets[static_cast<std::size_t>(edit.column + 1)];
  if (set.testDataName != databases::kNoFatigueData) return;
  const int index = edit.index;
  const int constant = index % 3;
  databases::MaterialRandomGroup& group =
      constant == 0 ? set.randomSf : constant == 1 ? set.randomEf : set.randomK;
  const int slot = constant + 7;
  const simulation::NotchRandomVariables& rv = state_.randomVariables;
  // Whichever button closed the panel, the slot goes back into the set and the database
  // counts as changed.
  group.distributionType = rv.type[slot];
  group.cov = rv.cov[slot];
  group.paramA = rv.a[slot];
  group.paramB = rv.b[slot];
  group.xMin = rv.xMin[slot];
  group.xMax = rv.xMax[slot];
  const std::string labelName = ui::ControlName("dN_distr", index);
  auto* label = form_.findChild<ui::Label*>(QString::fromStdString(labelName));
  if (label != nullptr) {
    label->SetCaption(simulation::DistributionTagNotch(rv.type[slot], rv.cov[slot]));
  }
  // The three labels beside their columns, as the panel places them.
  materialDatabase_->PlaceTags();
  distributions_->EnableDistributionOk(true);
  state_.materialDatabase.changed = 1;
  form_.Panels().frames->DataServicesFrame().show();
}

}  // namespace tiven::shell
