/*
 * Fills the data-box picture with its input rows: three title texts, the distances Lo and Ro, Kt,
 * Sr and two distribution tags. The constructor creates the widgets once, ties the boxes to the
 * shared State through small callbacks, then links them into a ring for the arrow keys. Numbers go
 * through ValueField objects with check and store rules, while the titles have their own focus
 * handlers here. The same problem settings decide which rows ShowNotchBoxes shows and where the
 * arrow keys lead, so a change to one usually concerns the other.
 */
#include "tiven/shell/ui/notch_inputs.h"

#include <cmath>

#include "platform/runtime/format.h"
#include "platform/ui/enable_control.h"
#include "tiven/databases/notch_domain.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/layout/input_rows_places.h"
#include "platform/ui/layout_binder.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;
namespace slot = simulation::slot;

namespace {

constexpr platform::draw::Color kEditBack = 0x00FFFFFF;
constexpr platform::draw::Color kEditText = 0x00FF00FF;
const char* const kSubjectCaption = "SUBJECT:           ";
// The tag of a residual-stress variable that is off: "{", an en dash, "}".
const char* const kTagOff = "{\u2013}";

}  // namespace

NotchInputs::NotchInputs(FormMain& form, State& state, rt::Prompter& prompter,
                         requests::Answer<requests::ResultsDisplay> results,
                         requests::Answer<requests::InputWindows> pictures,
                         requests::Answer<requests::DistributionPanel> distributions)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      distributions_(distributions),
      context_{state, prompter, form.menus(), [this] { results_->ClearResultsDisplay(); }} {
  // Build must come first: BuildFocusOrder dereferences the boxes, labels and fields that Build
  // creates.
  Build();
  BuildFocusOrder();
}

void NotchInputs::Beep() {
  prompter_.Beep();
}

bool NotchInputs::KtMaster() const {
  return state_.problem.caseKind == ek::case_kind::kMasterCurve &&
         state_.problem.variedParameter == ek::varied_parameter::kStressConcentration;
}
bool NotchInputs::SrMaster() const {
  return state_.problem.caseKind == ek::case_kind::kMasterCurve &&
         state_.problem.variedParameter == ek::varied_parameter::kResidualStress;
}
bool NotchInputs::Bending() const {
  return state_.problem.sectionLoading == ek::section_loading::kBending;
}
// The loading and the material titles are typed at the keyboard (source 2) unless they were
// taken from a database (source 1).
bool NotchInputs::LoadingKbd() const { return state_.loading.source != 1; }
bool NotchInputs::MaterialKbd() const { return state_.material.source != 1; }

void NotchInputs::RedrawDataBox() { pictures_->ShowDataBox(); }

// Acts only on a stress of exactly zero. For any other value it returns at once and leaves the
// slot as it stands, so typing a nonzero Sr again does not bring back a distribution that was
// switched off here.
void NotchInputs::SwitchOffResidualStressSlot() {
  if (state_.notch.residualStress != 0) return;
  state_.randomVariables.type[slot::kResidualStress] = 0;
  state_.randomVariables.xMax[slot::kResidualStress] = 1;
  srTag_->SetCaption(kTagOff);
}

void NotchInputs::Build() {
  picture_ = form_.findChild<QWidget*>("pic_DBox");
  auto row = [this](const std::string& labelName, const std::string& boxName, int line,
                    const std::string& caption) {
    auto* label = new ui::Label(picture_, labelName, caption);
    auto* box = new ui::TextBox(picture_, boxName);
    // The label runs under its box, so that the unit after the value stays visible.
    ui::ApplyGeometry(label, layout::NotchCaptionPlace(line));
    ui::ApplyGeometry(box, layout::NotchBoxPlace(line));
    // As wide as its caption: the data-box drawer puts the box right after the short caption.
    // The font first, so that the caption is measured once, in it.
    ui::SetFont(label, "Arial", 8 * state_.display.fontFactor);
    ui::SetFont(box, "Arial", 8 * state_.display.fontFactor);
    label->SetAutoSize(true);
    return std::pair{label, box};
  };
  auto misc = [this] { return state_.display.miscColour; };
  // isVisibleTo asks only whether the picture, or a parent between it and the form, is hidden. A
  // form that is itself not on screen does not count as a hidden picture.
  auto silent = [this] { return !picture_->isVisibleTo(&form_); };

  // The titles: texts, refused when empty or taken from a database.
  const char* titleNames[3][3] = {{"Subj", "Subjt", kSubjectCaption},
                                  {"Load", "Loadt", "Loading:              "},
                                  {"Material", "Materialt", "Material:              "}};
  for (int i = 0; i < 3; ++i) {
    Title& t = titles_[i];
    std::tie(t.label, t.box) = row(titleNames[i][0], titleNames[i][1], i, titleNames[i][2]);
    t.caption = titleNames[i][2];
  }
  titles_[0].fromKeyboard = [] { return true; };
  // The title accessors return references into State, so one callback serves both to read the
  // stored title and to overwrite it.
  titles_[0].field = [this]() -> std::string& { return state_.problem.subject; };
  titles_[1].fromKeyboard = [this] { return LoadingKbd(); };
  titles_[1].field = [this]() -> std::string& { return state_.loading.title; };
  titles_[2].fromKeyboard = [this] { return MaterialKbd(); };
  titles_[2].field = [this]() -> std::string& { return state_.material.name; };
  for (Title& t : titles_) BuildTitle(t);

  // Lo and Ro: lengths in the display unit, Ro never above Lo.
  const char* geometryCaption[2] = {"Dist. Neutral Axis - Notch Tip: ",
                                    "Notch Tip Radius:                   "};
  for (int i = 0; i < 2; ++i) {
    auto [label, box] = row(ui::ControlName("DTFf", i), ui::ControlName("DTFft", i), 3 + i,
                            geometryCaption[i]);
    ValueFieldRules s;
    s.title = "Notch Geometry (Ro & Lo)";
    s.unitFactor = [this] { return state_.display.lengthFactor; };
    // The entry is tested against the stored value of the other length, not against the text in
    // the other box. To go from Lo 10, Ro 5 to Lo 20, Ro 15, Lo therefore has to be entered first.
    s.check = [this, i](float v) -> FieldCheck {
      return i == 0 ? databases::NotchGeometryOutside(v, state_.notch.notchRadius)
                    : databases::NotchGeometryOutside(state_.notch.neutralAxisDistance, v);
    };
    // The callbacks keep this address into State for the life of the field, so State must outlive
    // the form's fields and its notch member must not move.
    float* field = i == 0 ? &state_.notch.neutralAxisDistance : &state_.notch.notchRadius;
    s.stored = [field] { return *field; };
    s.store = [field](float v) { *field = v; };
    s.boxMask = "###0.0###";
    const std::string caption = geometryCaption[i];
    // The padding before the symbol depends on the horizontal display factor: two spaces for both
    // rows normally, but none for Lo and three for Ro once the factor is below 1.
    s.caption = [this, i, caption](float shown) {
      std::string pad = "  ";
      if (state_.display.horizontalFactor < 1) pad = i == 0 ? "" : "   ";
      return caption + pad + (i == 0 ? "Lo = " : "Ro = ") + rt::Format(shown, "###0.0###  ") +
             state_.display.lengthUnit;
    };
    s.widthPerCharacter = 100;
    s.windowColour = misc;
    s.silentRefusal = silent;
    distance_[i] = new ValueField(context_, label, box, s);
  }

  // Kt: the value of the analysis, or the maximum (0) and minimum (1) of a Kt master curve.
  for (int i = 0; i < 2; ++i) {
    auto [label, box] = row(ui::ControlName("SCF", i), ui::ControlName("SCFt", i), 5 + i,
                            i == 0 ? "Kt = " : "Kt min = ");
    ValueFieldRules s;
    s.title = "Stress Concentration Factor (Kt)";
    s.check = [](float kt) -> FieldCheck { return databases::StressConcentrationOutside(kt); };
    s.stored = [this, i] { return i == 0 ? state_.notch.ktMax : state_.notch.ktMin; };
    // Both boxes write notch.kt, so it holds whichever was entered last. In a Kt master curve,
    // entering 3 in box 0 and then 2 in box 1 leaves ktMax 3, ktMin 2 and kt 2. The nominal value
    // of the random variable follows box 0 only, and only outside such a curve.
    s.store = [this, i](float kt) {
      state_.notch.kt = kt;
      if (i == 1) {
        state_.notch.ktMin = kt;
        return;
      }
      state_.notch.ktMax = kt;
      if (!KtMaster()) state_.randomVariables.nominalKt = kt;
    };
    s.boxMask = "#0.0##";
    s.windowColour = misc;
    s.silentRefusal = silent;
    s.ownWork = [this] { RedrawDataBox(); };
    s.ownWorkAfterClearing = true;
    kt_[i] = new ValueField(context_, label, box, s);
  }

  // Sr: the value of the analysis (within twice the cyclic yield stress), or the minimum (0)
  // and maximum (1) of an Sr master curve (within the cyclic yield stress).
  for (int i = 0; i < 2; ++i) {
    auto [label, box] = row(ui::ControlName("ResStr", i), ui::ControlName("REsStrt", i), 7 + i,
                            i == 0 ? "Sr = " : "Sr max = ");
    ValueFieldRules s;
    s.title = "Residual Stress (Sr)";
    s.unitFactor = [this] { return state_.display.stressFactor; };
    // The yield stress and the master-curve test are read at each check, so the limits follow the
    // current material and problem. With a cyclic yield of 400, an entry of 500 passes in an
    // ordinary analysis and is refused in an Sr master curve.
    s.check = [this](float sr) -> FieldCheck {
      return databases::ResidualStressOutside(sr, state_.material.cyclicYield, SrMaster());
    };
    // Index 0 is the value of the analysis and also the lower end of a master curve. This is the
    // reverse of Kt, where index 0 is the upper end.
    s.stored = [this, i] {
      return i == 0 ? state_.notch.residualStress : state_.notch.residualStressMax;
    };
    // Box 0 keeps three copies in step: the analysis value, the master-curve minimum and the
    // nominal value of the random variable. Box 1 touches the maximum alone.
    s.store = [this, i](float sr) {
      if (i == 1) {
        state_.notch.residualStressMax = sr;
        return;
      }
      state_.notch.residualStress = sr;
      state_.notch.residualStressMin = sr;
      state_.randomVariables.nominalResidualStress = sr;
    };
    s.boxMask = "###0.0#";
    // Negative values and zero count half a character less. At font factor 1, "-120.0" gives 5.5
    // characters and a width of 550, while "120.0" gives 5 and 500.
    s.boxWidth = [this](const std::string& text, float sr) {
      const double characters = static_cast<double>(text.size()) - (sr <= 0 ? 0.5 : 0.0);
      return state_.display.fontFactor * characters * 100;
    };
    s.windowColour = misc;
    s.silentRefusal = silent;
    // Both Sr boxes run this, but the switch-off looks at the value of box 0. Entering a maximum
    // while the minimum is 0 therefore also turns the slot off.
    s.ownWork = [this] {
      SwitchOffResidualStressSlot();
      RedrawDataBox();
    };
    s.ownWorkAfterClearing = true;
    residualStress_[i] = new ValueField(context_, label, box, s);
  }

  // The distribution tags of a probabilistic run.
  ktTag_ = new ui::Label(picture_, "SCF_distr", kTagOff);
  srTag_ = new ui::Label(picture_, "Sr_distr", kTagOff);
  ui::ApplyGeometry(ktTag_, layout::kScfTag);
  ui::ApplyGeometry(srTag_, layout::kResidualStressTag);
  ktTag_->Click = [this] {
    if (state_.ui.ready == 1) {
      distributions_->ShowDistributionPanel("Component Geometry", 0);
    } else {
      Beep();
    }
  };
  // A zero stress has its slot switched off, so there is no distribution to open and the click
  // only beeps.
  srTag_->Click = [this] {
    if (state_.notch.residualStress != 0 && state_.ui.ready == 1) {
      distributions_->ShowDistributionPanel("Residual Stress", 0);
    } else {
      Beep();
    }
  };
}

// The handlers capture the Title by reference. That holds because the titles sit in a member array
// whose elements keep their addresses as long as this object lives.
void NotchInputs::BuildTitle(Title& t) {
  // A title longer than its box shows its start and ends in "..." until the box is entered.
  t.box->SetEllipsis(true);
  t.label->Click = [this, &t] {
    if (t.fromKeyboard() && t.box->isVisible()) t.box->setFocus(Qt::OtherFocusReason);
  };
  t.box->GotFocus = [&t] {
    if (!t.fromKeyboard()) return;
    ui::SetBackColor(t.box, kEditBack);
    ui::SetForeColor(t.box, kEditText);
  };
  t.box->LostFocus = [this, &t] { TitleLostFocus(t); };
}

// Runs whenever a title box is left, including one filled from a database, which then beeps and
// gets its stored text back. Only a completely empty text is refused; blanks alone are accepted.
// Unlike a numeric field, a new title does not clear the life shown.
void NotchInputs::TitleLostFocus(Title& t) {
  const std::string text = t.box->Text();
  if (text.empty() || !t.fromKeyboard()) {
    // Refused with a beep: the stored title comes back, the focus goes on.
    Beep();
    t.box->SetText(t.field());
  } else {
    t.field() = text;
  }
  t.label->SetCaption(t.caption);
  ui::SetBackColor(t.box, static_cast<platform::draw::Color>(state_.display.miscColour));
  ui::SetForeColor(t.box, 0x00000000);
  t.box->SetSelStart(0);
}

void NotchInputs::FocusKtInput(int index) { kt_[index]->ClickLabel(); }
void NotchInputs::FocusResidualStressInput(int index) { residualStress_[index]->ClickLabel(); }

// Going down, the full ring is subject, loading, material, Lo, Ro, Kt box 1, Kt box 0, Sr box 0,
// Sr box 1 and back to the subject. The local helpers are captured by copy, since the handlers run
// long after this method has returned.
void NotchInputs::BuildFocusOrder() {
  // Moves go through the label clicks; a hidden box leaves the focus where it is.
  auto subject = [this] { titles_[0].label->Click(); };
  auto loadTitle = [this] { titles_[1].label->Click(); };
  auto materialTitle = [this] { titles_[2].label->Click(); };
  auto ktOrDistance = [this] {
    if (Bending()) {
      distance_[0]->ClickLabel();
    } else {
      FocusKtInput(KtMaster() ? 1 : 0);
    }
  };
  titles_[0].box->KeyDown = [=, this](int key, int) {
    // Up from the first row wraps to the last visible one, which is the Sr maximum in an Sr master
    // curve and the single Sr box otherwise.
    if (key == ui::kKeyUp) {
      FocusResidualStressInput(residualStress_[1]->box()->isVisible() ? 1 : 0);
    } else if (key == ui::kKeyDown) {
      if (LoadingKbd()) {
        loadTitle();
      } else if (MaterialKbd()) {
        materialTitle();
      } else {
        ktOrDistance();
      }
    }
  };
  titles_[1].box->KeyDown = [=, this](int key, int) {
    if (key == ui::kKeyUp) {
      subject();
    } else if (key == ui::kKeyDown) {
      if (MaterialKbd()) {
        materialTitle();
      } else if (Bending()) {
        distance_[0]->ClickLabel();
      } else {
        FocusKtInput(0);
      }
    }
  };
  titles_[2].box->KeyDown = [=, this](int key, int) {
    if (key == ui::kKeyUp) {
      if (LoadingKbd()) {
        loadTitle();
      } else {
        subject();
      }
    } else if (key == ui::kKeyDown) {
      // The Kt rows are shown at the nominal level only, so the local elastic level jumps straight
      // to Sr, and the elastic-plastic level closes the ring at the subject.
      if (state_.problem.analysisLevel == ek::analysis_level::kLocalElasticPlastic) {
        subject();
      } else if (state_.problem.analysisLevel == ek::analysis_level::kLocalElastic) {
        FocusResidualStressInput(0);
      } else {
        ktOrDistance();
      }
    }
  };
  distance_[0]->up = [=, this] {
    // Titles taken from a database are skipped on the way up. The subject is always typed, so the
    // search ends there at the latest.
    if (MaterialKbd()) {
      materialTitle();
    } else if (LoadingKbd()) {
      loadTitle();
    } else {
      subject();
    }
  };
  distance_[0]->down = [this] { distance_[1]->ClickLabel(); };
  distance_[1]->up = [this] { distance_[0]->ClickLabel(); };
  distance_[1]->down = [this] { FocusKtInput(KtMaster() ? 1 : 0); };
  kt_[1]->up = [=, this] {
    if (Bending()) {
      distance_[1]->ClickLabel();
    } else {
      materialTitle();
    }
  };
  kt_[1]->down = [this] { FocusKtInput(0); };
  kt_[0]->up = [=, this] {
    if (KtMaster()) {
      FocusKtInput(1);
    } else if (Bending()) {
      distance_[1]->ClickLabel();
    } else if (MaterialKbd()) {
      materialTitle();
    } else if (LoadingKbd()) {
      loadTitle();
    } else {
      subject();
    }
  };
  kt_[0]->down = [this] { FocusResidualStressInput(0); };
  residualStress_[0]->up = [=, this] {
    // This is an ordering test, so it relies on the nominal level having a lower number than the
    // local levels.
    if (state_.problem.analysisLevel > ek::analysis_level::kNominal) {
      materialTitle();
    } else {
      FocusKtInput(0);
    }
  };
  residualStress_[0]->down = [=, this] {
    if (residualStress_[1]->box()->isVisible()) {
      FocusResidualStressInput(1);
    } else {
      subject();
    }
  };
  residualStress_[1]->up = [this] { FocusResidualStressInput(0); };
  residualStress_[1]->down = subject;
}

// Copies from State to the widgets and stores nothing, so text typed but not yet committed is
// overwritten by the stored values.
void NotchInputs::ShowNotchBoxes() {
  const bool nominal = state_.problem.analysisLevel == ek::analysis_level::kNominal;
  const bool probabilistic = state_.problem.runKind == ek::run_kind::kProbabilistic;
  auto showRow = [](ValueField* f, bool shown) {
    f->label()->setVisible(shown);
    f->box()->setVisible(shown);
  };
  for (ValueField* f : distance_) showRow(f, Bending());
  showRow(kt_[0], nominal);
  showRow(kt_[1], nominal && KtMaster());
  showRow(residualStress_[0], true);
  showRow(residualStress_[1], SrMaster());
  ktTag_->setVisible(probabilistic && nominal);
  srTag_->setVisible(probabilistic);
  // The tags keep their captions: start-up, the random-variable panel, the random-data and
  // job files and the Sr switch-off write them, each with its own form of the None tag.
  for (Title& t : titles_) {
    t.box->SetText(t.field());
    t.box->SetSelStart(0);  // a title longer than the box shows its start
    t.box->SetLocked(!t.fromKeyboard());
  }
  // Hidden rows are filled as well, so their boxes already hold the stored value when a change of
  // problem makes them visible.
  for (ValueField* f : distance_) f->ShowStored();
  for (ValueField* f : kt_) f->ShowStored();
  for (ValueField* f : residualStress_) f->ShowStored();
  // Only the background is reset here. The text colour of a title goes back to black when its box
  // loses the focus.
  for (ui::TextBox* box : {titles_[0].box, titles_[1].box, titles_[2].box, distance_[0]->box(), distance_[1]->box(), kt_[0]->box(),
                           kt_[1]->box(), residualStress_[0]->box(), residualStress_[1]->box()}) {
    ui::SetBackColor(box, static_cast<platform::draw::Color>(state_.display.miscColour));
  }
}

}  // namespace tiven::shell
