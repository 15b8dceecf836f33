/*
 * Builds the data box in the bottom-right quarter of the client area, with titles, crack loading,
 * crack sizes and aspect ratio, and fits it to the current problem on every ShowDataBox. The
 * constructor creates the controls first, then attaches handlers and field rules to them by name.
 * Each numeric box pairs a test with a store that writes the shared State, and units, limits and
 * colours are read through callbacks, so they follow later changes. ShowDataBox runs its steps in
 * a fixed order because DataBoxLayout hands positions measured in one step to the next.
 */
#include "kavro/shell/ui/data_box_panel.h"

#include <cmath>
#include <limits>

#include "kavro/inputs/domain_rules.h"
#include "kavro/inputs/field_rule.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"

namespace kavro::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
using inputs::CrackDomain;
using inputs::FieldMessage;
using inputs::FinalCrackDomain;
using inputs::InitialCrackDomain;
using inputs::IncorrectData;
using inputs::ValueField;
using inputs::ValueFieldOptions;

namespace {

// The refusal of a crack-size box without a condition keeps the blank of its joint.
const char* const kBareIncorrect = "Sorry, Data Incorrect! ";

bool KaTarget(const State& s) { return s.problem.target == engine::target::kKaDiagram; }
bool GrowthTarget(const State& s) { return s.problem.target == engine::target::kCrackGrowth; }

// Gives an empty string for a control that is not a label, so PageTexts can read any control by
// name without checking its type first.
std::string Caption(QWidget* w) {
  if (auto* l = qobject_cast<ui::Label*>(w)) return l->Caption();
  return {};
}
std::string Text(QWidget* w) {
  if (auto* t = qobject_cast<ui::TextBox*>(w)) return t->Text();
  return {};
}

}  // namespace

// The order of the body matters: each ValueField is built on `*fieldWindow_`, and BuildFields
// looks up by name the controls that BuildControls creates. `mainMenus` is not kept as a member;
// only its address goes into the field window, so it has to outlive the panel like the other
// references. The two scale callbacks are asked again on each layout, so a resized window is
// picked up by the next ShowDataBox.
DataBoxPanel::DataBoxPanel(QWidget* client, ui::Menus& menus,
                           requests::MainWindowMenus& mainMenus, State& state,
                           rt::Prompter& prompter, std::function<double()> scaleWidth,
                           std::function<double()> scaleHeight)
    : QObject(client),
      client_(client),
      menus_(menus),
      state_(state),
      prompter_(prompter),
      scaleWidth_(std::move(scaleWidth)),
      scaleHeight_(std::move(scaleHeight)) {
  fieldWindow_ = std::make_unique<inputs::FieldWindow>(
      inputs::FieldWindow{state_, prompter_, *this, client_, &menus_, nullptr, &mainMenus});
  BuildControls();
  BuildFields();
}

// The sizes and places of the design come from the layout model of the main window
// (kavro/layout/data_box_layout.cpp), which the window applies to these controls.
void DataBoxPanel::BuildControls() {
  // `pic_DBox` has to exist under the client already. Everything made here is its Qt child, so it
  // moves with the picture and is deleted with it; no pointers are kept, and later code finds the
  // controls by name.
  QWidget* pic = Get("pic_DBox");
  auto label = [&](const std::string& name, const std::string& caption = {}) {
    auto* l = new ui::Label(pic, name, caption);
    ui::SetFont(l, "MS Sans Serif", 8.25);
    l->SetAutoSize(true);
    l->SetBackStyle(0);
    return l;
  };
  auto box = [&](const std::string& name) {
    auto* t = new ui::TextBox(pic, name);
    ui::SetFont(t, "MS Sans Serif", 8.25);
    return t;
  };
  // A title longer than its box shows its start and ends in "..." until the box is entered.
  label("Subj", "SUBJECT:       ");
  box("Subjt")->SetEllipsis(true);
  label("Load", "Loading Data:      ");
  box("Loadt")->SetEllipsis(true);
  label("Material", "Material Data:      ");
  box("Materialt")->SetEllipsis(true);
  label("CrLO");
  label("AnalOpt");
  // Index 0 belongs to the initial crack and index 1 to the final one. There is a single a/c box,
  // `Crack_acT`, because the final a/c is only shown as a label.
  for (int i : {0, 1}) {
    label(ui::ControlName("Crack_a", i));
    box(ui::ControlName("Crack_aT", i));
    label(ui::ControlName("Crack_ac", i));
    label(ui::ControlName("Crack_distr", i));
    label(ui::ControlName("CrackACR", i))->hide();
  }
  box("Crack_acT");
  label("CrackSt");
  box("CrackStT");
  ui::Label* result = label("Result");
  ui::SetFont(result, "MS Sans Serif", 8.25, true);
  result->hide();
  Get("Crack_ac(1)")->hide();
  // The running display of a crack-growth run (filled by the run commands).
  auto* line = new ui::PictureBox("pic_CRshow(0)", pic);
  auto* bar = new ui::PictureBox("pic_CRshow(1)", pic);
  label("CRshow");
  auto* brk = new ui::CommandButton(pic, "cmd_CRbreak", "&Break");
  auto* pause = new ui::CommandButton(pic, "cmd_CRpause", "&Pause");
  // These five start hidden, and no step of ShowDataBox shows or hides them, so a new layout
  // leaves a running display as it is.
  for (QWidget* w : std::initializer_list<QWidget*>{line, bar, Get("CRshow"), brk, pause}) {
    ui::SetFont(w, "MS Sans Serif", 8.25);
    w->hide();
  }
}

// `stored` returns a reference to the title in the State, so one callback serves for reading and
// writing. The handlers capture it by value and call it each time, which gives them the current
// title even after the State was filled from elsewhere.
void DataBoxPanel::TitleField(const std::string& labelName, const std::string& boxName,
                              std::function<std::string&()> stored) {
  auto* label = Get<ui::Label>(labelName);
  auto* box = Get<ui::TextBox>(boxName);
  // The click reloads the stored title before giving focus, so editing starts from the State and
  // not from leftover text. LinkTitleKeys calls this same handler for Up and Down.
  label->Click = [box, stored] {
    box->SetText(stored());
    box->show();
    box->setFocus();
  };
  // White on magenta marks the box being edited. The validator below puts the normal colours back,
  // so both places have to change together.
  box->GotFocus = [box] {
    ui::SetBackColor(box, 0xFF00FF);
    ui::SetForeColor(box, 0xFFFFFF);
  };
  // Every path returns no refusal, so a title cannot hold the user in the box. The colours are
  // restored before the text is looked at, which covers the empty title as well.
  box->SetValidator(&prompter_, [this, box, stored](const std::string& text)
                                    -> std::optional<ui::Refusal> {
    ui::SetBackColor(box, state_.display.dataBoxColour);
    ui::SetForeColor(box, 0);
    if (text.empty()) {
      // An empty title is refused with the beep alone; the stored title comes back.
      prompter_.Beep();
      box->SetText(stored());
      return std::nullopt;
    }
    stored() = text;
    return std::nullopt;
  });
}

// Runs once, after BuildControls. The neighbour links come last because they need the field
// objects, yet they name their target boxes through callbacks that are evaluated when used, so the
// path between boxes follows the current target and geometry.
void DataBoxPanel::BuildFields() {
  TitleField("Subj", "Subjt", [this]() -> std::string& { return state_.dataBox.subject; });
  TitleField("Load", "Loadt", [this]() -> std::string& { return state_.loading.title; });
  TitleField("Material", "Materialt",
             [this]() -> std::string& { return state_.material.title; });

  // `shared` is a local that ends with this method. The builders therefore copy its callbacks into
  // their lambdas; capturing them by reference would leave the fields with dangling references.
  CrackFieldShared shared;
  shared.length = [this] { return static_cast<double>(state_.display.lengthFactor); };
  shared.unit = [this] { return state_.display.lengthCaption; };
  shared.picture = Get("pic_DBox");

  ValueField* aiField = BuildInitialCrackField(shared);
  ValueField* afField = BuildFinalCrackField(shared);
  ValueField* acField = BuildAspectRatioField(shared);
  BuildCrackStepField(shared);
  LinkTitleKeys();

  aiField->SetNeighbours([this] { return Get("Materialt"); },
                         [this] { return Get("Crack_aT(1)"); });
  // The box after the final crack depends on the problem: the step box for the K-a diagram,
  // otherwise the aspect ratio if the crack has two points and the joint is not welded, otherwise
  // none. The K-a case is asked first, so there the step comes before the aspect ratio.
  afField->SetNeighbours([this] { return Get("Crack_aT(0)"); }, [this]() -> QWidget* {
    if (KaTarget(state_)) return Get("CrackStT");
    if (state_.geometry.twoPointCrack == 1 &&
        state_.geometry.category != geometry::category::kWeldedJoint) {
      return Get("Crack_acT");
    }
    return nullptr;
  });
  // For crack growth the aspect ratio is the last box, so the next one is the subject title and
  // the round starts again at the top. Otherwise the step box follows.
  acField->SetNeighbours(nullptr, [this] {
    return GrowthTarget(state_) ? Get("Subjt") : Get("CrackStT");
  });

  // The captions that do nothing when clicked: CrLO and Result have no handler.
}

// Initial crack ai: smallest <= ai < largest (limits in single precision).
ValueField* DataBoxPanel::BuildInitialCrackField(const CrackFieldShared& shared) {
  const auto& length = shared.length;
  const auto& unit = shared.unit;
  ValueFieldOptions ai;
  ai.rule.displayFactor = length;
  ai.rule.single = true;
  // `v` is compared with the limits as stored, and the length factor is applied only to the
  // numbers in the message. With a smallest crack of 0.5 and a factor of 0.04 the message names
  // 0.02, while the test still uses 0.5.
  ai.rule.test = [this, length, unit](double v) -> std::optional<FieldMessage> {
    const std::string a = state_.geometry.crackSizeName;
    const CrackDomain domain =
        InitialCrackDomain(v, state_.geometry.minCrackSize, state_.geometry.maxCrackSize);
    if (domain == CrackDomain::kBelow) {
      return FieldMessage{
          IncorrectData("(" + a + " < " +
                        rt::Format(length() * state_.geometry.minCrackSize, "0.0####") + unit() +
                        ")"),
          "Crack Size"};
    }
    if (domain == CrackDomain::kAbove) {
      // The upper bound named when it is the one broken.
      return FieldMessage{
          IncorrectData("(" + a + " >= " +
                        rt::Format(length() * state_.geometry.maxCrackSize, "###0.0###") +
                        unit() + ")"),
          "Crack Size"};
    }
    return std::nullopt;
  };
  ai.rule.unreadable = {IncorrectData(), "Crack Size"};
  // Built on request rather than once, so the range text shows the limits, crack name and unit
  // that hold at that moment.
  ai.rule.range = [this, length, unit] {
    return "(" + rt::Format(length() * state_.geometry.minCrackSize, "0.0####") + unit() +
           " <= " + state_.geometry.crackSizeName + " < " +
           rt::Format(length() * state_.geometry.maxCrackSize, "###0.0###") + unit() + ")";
  };
  ai.stored = [this] { return state_.mcs.nominalInitialCrack; };
  // Both copies have to be written together: the final-crack and step tests and the layout read
  // `mcs.nominalInitialCrack`, while `crack.initialCrack` is a second record of the same size.
  ai.store = [this](double v) {
    state_.mcs.nominalInitialCrack = v;
    state_.crack.initialCrack = v;
  };
  ai.echoMaskNow = [this] { return state_.display.lengthFormat; };
  ai.label = Get<ui::Label>("Crack_a(0)");
  ai.enterAllowed = [this] { return GrowthTarget(state_); };
  ai.exitReadyTest = true;  // a size typed during a run or a pause is not stored
  ai.picture = shared.picture;
  ai.windowColour = [this] { return state_.display.dataBoxColour; };
  return new ValueField(*fieldWindow_, Get<ui::TextBox>("Crack_aT(0)"), std::move(ai));
}

// Final crack af (crack mode): ai <= af <= largest + 0.0001 mm. Final life Nf (life mode):
// 1 < Nf < 1E+29 cycles, a whole 32-bit count. The box serves both; the mode is read at each
// exit.
ValueField* DataBoxPanel::BuildFinalCrackField(const CrackFieldShared& shared) {
  const auto& length = shared.length;
  const auto& unit = shared.unit;
  // Asked again inside each callback below, so one field can switch between a length and a cycle
  // count without being rebuilt.
  const auto lifeMode = [this] { return state_.problem.finalLifeMode != 0; };
  ValueFieldOptions af;
  // A life is a count of cycles and has no length unit, so its factor is 1 and only a crack size
  // is converted.
  af.rule.displayFactor = [length, lifeMode] { return lifeMode() ? 1.0 : length(); };
  af.rule.single = true;
  af.rule.test = [this, length, unit, lifeMode](double v) -> std::optional<FieldMessage> {
    // The life is narrowed to single precision before the bounds are tested. A life of 0.5 is
    // refused with "(Nf < 1)" and 2E+29 with the upper condition. Exactly 1 is refused too, but
    // meets neither condition and gets the bare message.
    if (lifeMode()) {
      const float f = static_cast<float>(v);
      if (f > 1.0f && f < 1e29f) {
        // In range but beyond a 32-bit count: the bare message, the life unchanged.
        if (rt::RoundHalfEven(f) > 2147483647.0) return FieldMessage{kBareIncorrect, "Crack Size"};
        return std::nullopt;
      }
      // Every refused life leaves 100000 in the record and in the box.
      state_.problem.givenLife = 100000;
      std::string condition;
      if (f < 1.0f) condition = "(Nf < 1)";
      // Written as a negation so that a value that is not a number, which fails every comparison,
      // also lands in this branch.
      if (!(f < 1e29f)) condition = "(Nf > " + rt::Format(1e29, "#0.0###E+##") + ")";
      return FieldMessage{condition.empty() ? kBareIncorrect : IncorrectData(condition),
                          "Crack Size"};
    }
    const std::string a = state_.geometry.crackSizeName;
    // The lower bound is the stored initial crack, not the text in its box, so the initial size
    // has to be stored before a final size is judged against it.
    const CrackDomain domain =
        FinalCrackDomain(v, state_.mcs.nominalInitialCrack, state_.geometry.maxCrackSize);
    if (domain == CrackDomain::kBelow) {
      // Below the initial crack: the lower bound is named.
      return FieldMessage{
          IncorrectData("(" + a + "f < " + a + "i)"), "Crack Size"};
    }
    if (domain == CrackDomain::kAbove) {
      // Both stored copies take the largest crack at once; the box shows it again.
      state_.crack.finalCrack = state_.geometry.maxCrackSize;
      state_.mcs.nominalFinalCrack = state_.geometry.maxCrackSize;
      return FieldMessage{
          IncorrectData("(" + a + " > " +
                        rt::Format(length() * state_.geometry.maxCrackSize, "###0.0###") +
                        unit() + ")"),
          "Crack Size"};
    }
    return std::nullopt;
  };
  af.rule.unreadable = {IncorrectData(), "Crack Size"};
  af.stored = [this, lifeMode] {
    return lifeMode() ? static_cast<double>(state_.problem.givenLife) : state_.crack.finalCrack;
  };
  // In life mode the count is rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4. The cast
  // is defined only for values the test let through. In crack mode both copies of the final size
  // are written, as in the clamping above.
  af.store = [this, lifeMode](double v) {
    if (lifeMode()) {
      state_.problem.givenLife =
          static_cast<std::int32_t>(rt::RoundHalfEven(static_cast<float>(v)));
      return;
    }
    state_.crack.finalCrack = v;
    state_.mcs.nominalFinalCrack = v;
  };
  af.echoMaskNow = [this, lifeMode] {
    return lifeMode() ? std::string("0.0##E+##") : state_.display.lengthFormat;
  };
  af.label = Get<ui::Label>("Crack_a(1)");
  af.enterAllowed = [this] { return GrowthTarget(state_); };
  af.exitReadyTest = true;
  // After a run the box shows the crack the run ended at, which can lie a step beyond af and
  // beyond the largest crack: left untouched, the box keeps af as stored.
  af.untouchedTakesStored = true;
  af.widthFollowsText = true;
  af.picture = shared.picture;
  af.windowColour = [this] { return state_.display.dataBoxColour; };
  return new ValueField(*fieldWindow_, Get<ui::TextBox>("Crack_aT(1)"), std::move(af));
}

// Aspect ratio a/c: smallest <= a/c <= largest.
ValueField* DataBoxPanel::BuildAspectRatioField(const CrackFieldShared& shared) {
  ValueFieldOptions ac;
  ac.rule.single = true;
  // Both ends belong to the range, unlike the initial crack, whose upper limit is excluded. The
  // ratio has no unit, so neither a length factor nor a unit caption appears here.
  ac.rule.test = [this](double v) -> std::optional<FieldMessage> {
    const CrackDomain domain = inputs::AspectRatioDomain(v, state_.geometry.minAspectRatio,
                                                         state_.geometry.maxAspectRatio);
    const std::string n = state_.geometry.crackShapeName;
    if (domain == CrackDomain::kBelow) {
      return FieldMessage{
          IncorrectData("(" + n + " < " + rt::Format(state_.geometry.minAspectRatio, "0.0#") +
                        ")"),
          "Crack Aspect Ratio"};
    }
    if (domain == CrackDomain::kAbove) {
      return FieldMessage{
          IncorrectData("(" + n + " > " + rt::Format(state_.geometry.maxAspectRatio, "0.0#") +
                        ")"),
          "Crack Aspect Ratio"};
    }
    return std::nullopt;
  };
  ac.rule.unreadable = {IncorrectData(), "Crack Aspect Ratio"};
  ac.stored = [this] { return state_.mcs.nominalInitialAspectRatio; };
  // The pair of copies is kept equal here and in PlaceAspectRatio, which sets both to 1.0 for some
  // categories. Code that changes one has to change the other.
  ac.store = [this](double v) {
    state_.mcs.nominalInitialAspectRatio = v;
    state_.crack.initialAspectRatio = v;
  };
  ac.echoMask = "0.0##";
  ac.label = Get<ui::Label>("Crack_ac(0)");
  ac.invalidateAllowable = true;
  ac.picture = shared.picture;
  ac.windowColour = [this] { return state_.display.dataBoxColour; };
  return new ValueField(*fieldWindow_, Get<ui::TextBox>("Crack_acT"), std::move(ac));
}

// Crack-size step da of the K-a diagram: at least (af - ai) / 20000.
void DataBoxPanel::BuildCrackStepField(const CrackFieldShared& shared) {
  ValueFieldOptions da;
  da.rule.displayFactor = shared.length;
  da.rule.single = true;
  da.rule.test = [this](double v) -> std::optional<FieldMessage> {
    const double ai = state_.mcs.nominalInitialCrack;
    const double af = state_.crack.finalCrack;
    // With ai = 1 and af = 21 the smallest step is 20 / 20000 = 0.001. The typed step is narrowed
    // to single precision as well, because the single 0.001 lies slightly above the double 0.001,
    // and an entry of exactly the minimum would otherwise be refused.
    const float dmin = static_cast<float>((af - ai) / 20000);
    const FieldMessage refusal{IncorrectData(), "Crack Size Step"};
    if (v > 0 && af > ai) {
      if (static_cast<float>(v) >= dmin) return std::nullopt;
      state_.crack.kaCrackStep = dmin;  // the minimum step, shown by the refusal
      return refusal;
    }
    // Reached when the step is not positive or af does not exceed ai. The refusal here leaves the
    // stored step unchanged. Equal crack sizes fall through as accepted for any step, and `store`
    // then replaces a step of 0 or less.
    if (af != ai) return refusal;
    return std::nullopt;
  };
  da.rule.unreadable = {IncorrectData(), "Crack Size Step"};
  da.stored = [this] { return static_cast<double>(state_.crack.kaCrackStep); };
  da.store = [this](double v) {
    // With af equal to ai any positive step goes, and a step of 0 or less becomes 0.001 mm.
    state_.crack.kaCrackStep = v > 0 ? static_cast<float>(v) : 0.001f;
  };
  da.echoMaskNow = [this] { return state_.display.lengthFormat; };
  da.label = Get<ui::Label>("CrackSt");
  da.widthFollowsText = true;
  da.twipsPerCharacter = 105;
  da.fullMenuLock = false;
  da.invalidateResult = false;
  da.finalCrackRefresh = false;
  da.picture = shared.picture;
  da.windowColour = [this] { return state_.display.dataBoxColour; };
  auto* daField = new ValueField(*fieldWindow_, Get<ui::TextBox>("CrackStT"), std::move(da));
  daField->SetNeighbours([this] { return Get("Crack_aT(1)"); }, [this]() -> QWidget* {
    return state_.geometry.twoPointCrack == 1 ? Get("Crack_acT") : nullptr;
  });
}

// Up and Down of the title boxes act as a click on the neighbouring title's label.
void DataBoxPanel::LinkTitleKeys() {
  // The rows link the three titles in screen order; a null marks an end. The handlers call the
  // labels' Click, so TitleField must have set it before a key arrives.
  const struct {
    const char* box;
    const char* up;    // label clicked by Up, or null
    const char* down;  // label clicked by Down, or null
  } moves[] = {{"Subjt", nullptr, "Load"}, {"Loadt", "Subj", "Material"},
               {"Materialt", "Load", nullptr}};
  for (const auto& m : moves) {
    // The row is captured by value because the table is a local that is gone by the time a key is
    // pressed.
    Get<ui::TextBox>(m.box)->KeyDown = [this, m](int key, int) {
      const char* label = key == ui::kKeyUp ? m.up : key == ui::kKeyDown ? m.down : nullptr;
      if (label != nullptr) {
        Get<ui::Label>(label)->Click();
      } else if (key == ui::kKeyDown && std::string(m.box) == "Materialt" &&
                 (GrowthTarget(state_) || KaTarget(state_))) {
        // Down from the last title moves on to the initial crack box. It only takes focus when
        // visible and enabled, and its text is not reloaded as a title's is.
        QWidget* ai = Get("Crack_aT(0)");
        if (ai->isVisible() && ai->isEnabled()) ai->setFocus();
      }
    };
  }
}

// Positions are in twips relative to the parent of the control, which for the labels and boxes is
// the picture.
void DataBoxPanel::Place(QWidget* w, double left, double top) {
  w->move(ui::TwipsToPixels(left), ui::TwipsToPixels(top));
}

// Resizes the label to its present caption before measuring, so the caption has to be set first;
// measuring earlier would place the neighbouring box by the old text. Despite being const, the
// method changes the widget.
double DataBoxPanel::LabelWidth(const std::string& name) const {
  QWidget* w = Get(name);
  w->adjustSize();
  return ui::PixelsToTwips(w->width());
}

void DataBoxPanel::Show(const std::string& name, bool visible) { Get(name)->setVisible(visible); }

ui::Label& DataBoxPanel::FinalCrackCaption() const {
  return ui::RequireControl<ui::Label>(*client_, "Crack_a(1)");
}

void DataBoxPanel::HideResultLine() { ui::RequireControl(*client_, "Result").hide(); }

void DataBoxPanel::HideTolerableCrackSizes() {
  for (int i : {0, 1}) ui::RequireControl(*client_, ui::ControlName("CrackACR", i)).hide();
}

// The tolerable sizes are a separate choice: with `tolerableSizes` false the two `CrackACR` labels
// stay as they are while the result line and the final a/c disappear.
void DataBoxPanel::HideRunResults(bool tolerableSizes) {
  ui::RequireControl(*client_, "Result").hide();
  ui::RequireControl(*client_, "Crack_ac(1)").hide();
  if (tolerableSizes) HideTolerableCrackSizes();
}

// The text is derived from the State, so a run or a field has to update the State before calling
// this.
void DataBoxPanel::ShowFinalCrack() {
  inputs::SetShownText(&ui::RequireControl(*client_, "Crack_aT(1)"),
                       inputs::FinalCrackText(state_));
}

void DataBoxPanel::ShowMaterialTitle() {
  inputs::SetShownText(&Need("Materialt"), state_.material.title);
}

void DataBoxPanel::ShowLoadingTitle() {
  inputs::SetShownText(&Need("Loadt"), state_.loading.title);
}

// Puts finished strings into the boxes through the Qt property, with no conversion or formatting.
// The State is not touched, so the boxes can differ from the stored sizes until the next
// ShowDataBox or ShowFinalCrack.
void DataBoxPanel::ShowCrackSizes(const std::string& initial, const std::string& final) {
  ui::RequireControl(*client_, "Crack_aT(0)").setProperty("text", QString::fromStdString(initial));
  ui::RequireControl(*client_, "Crack_aT(1)").setProperty("text", QString::fromStdString(final));
}

// Only indexes 0 and 1 exist, the initial crack and the aspect ratio.
ui::Label& DataBoxPanel::DistributionTag(int index) const {
  return ui::RequireControl<ui::Label>(*client_, ui::ControlName("Crack_distr", index));
}

// The order follows the data in `at`: the frame step sets `L` and `H`, the target rows set `u`,
// the aspect ratio sets the a/c positions, and the crack rows set the place and width of the
// initial box, which the last step needs for the tags. The target rows also set the caption of
// `Crack_a(0)`, whose width the two steps after it measure.
void DataBoxPanel::ShowDataBox() {
  DataBoxLayout at = PlaceDataBoxFrame();
  ShowTitleRows(at);
  ShowCrackLoadingLine(at);
  ShowTargetRows(at);
  PlaceAspectRatio(at);
  ShowCrackRows(at);
  PlaceStepRowAndTags(at);
}

DataBoxPanel::DataBoxLayout DataBoxPanel::PlaceDataBoxFrame() {
  const double sf = state_.display.fontFactor;
  auto* pic = Get<ui::PictureBox>("pic_DBox");
  auto* frame = Get("frm_DBox");

  // Picture font, cleared.
  pic->SetFontName("Arial");
  pic->SetFontBold(false);
  pic->SetFontSize(10 * sf);
  pic->SetForeColor(0);
  pic->Cls();

  // The bottom-right quarter of the client area.
  const double sw = scaleWidth_(), sh = scaleHeight_();
  frame->setGeometry(ui::TwipsToPixels(sw / 2), ui::TwipsToPixels(sh / 2),
                     ui::TwipsToPixels(sw / 2), ui::TwipsToPixels(sh / 2));
  // The size is read back from the widget instead of reusing half the client area, so the
  // positions below are based on the whole-pixel size the frame really received.
  const double W = ui::PixelsToTwips(frame->width());
  const double H = ui::PixelsToTwips(frame->height());
  DataBoxLayout at;
  at.L = W / 15;
  at.H = H;

  // Picture.
  const double pw = 0.96 * W;
  // The left margin is 2% of the picture's own width. For a frame of 5000 twips the picture is
  // 4800 wide and starts at 96, leaving 104 on the right. Vertically it covers 0.07 to 0.99 of the
  // height.
  pic->setGeometry(ui::TwipsToPixels(0.02 * pw), ui::TwipsToPixels(0.07 * H),
                   ui::TwipsToPixels(pw), ui::TwipsToPixels(0.92 * H));
  pic->SyncToWidgetSize();
  return at;
}

void DataBoxPanel::ShowTitleRows(const DataBoxLayout& at) {
  const State& s = state_;
  const double L = at.L, H = at.H, sx = s.display.horizontalFactor;
  auto box = [this](const std::string& n) { return Get<ui::TextBox>(n); };
  // Title rows.
  const struct {
    const char* label;
    const char* box;
    double top;
    std::string text;
  } titles[] = {{"Subj", "Subjt", H / 16, s.dataBox.subject},
                {"Load", "Loadt", 0.16 * H, s.loading.title},
                {"Material", "Materialt", 0.26 * H, s.material.title}};
  for (const auto& t : titles) {
    Place(Get(t.label), L, t.top);
    // The title boxes stand in a fixed column and not behind the measured captions, so all three
    // line up whatever the width of their labels.
    Place(Get(t.box), L + 1560 * sx, t.top);
    box(t.box)->SetText(t.text);
    Show(t.label, true);
    Show(t.box, true);
  }
  box("Loadt")->SetLocked(s.loading.source == 1);
  box("Materialt")->SetLocked(s.ui.materialEntry == 1);
}

void DataBoxPanel::ShowCrackLoadingLine(const DataBoxLayout& at) {
  const State& s = state_;
  const geometry::ComponentGeometry& g = s.geometry;
  const engine::ProblemDefinition& p = s.problem;
  // Crack-loading line.
  std::string crlo;
  if (g.category == geometry::category::kWeldedJoint || g.category == 4) {
    crlo = "Specimen Loading:   Tension";
  } else {
    const crackload::PointTable& t = s.tables;
    crlo = "Crack Loading:       " + t.crackLoadingName;
    // The table counts from 1, so the range runs from element 1 to element `crackLoadingCount`.
    // Values of 0 and 12.34 at the ends add " (0.0,12.3)".
    if (t.displayChoice == 1 || t.crackLoadingType == 1) {
      crlo += " (" + rt::Format(t.crackLoadingS[1], "#0.0") + "," +
              rt::Format(t.crackLoadingS[static_cast<std::size_t>(t.crackLoadingCount)], "#0.0") +
              ")";
    }
    // Put in front of the finished line, range included, so the residual part always comes first.
    // It needs both a name and option 2.
    if (!t.residualName.empty() && p.residualStress == 2) {
      crlo = t.residualName + " + ReStr: " + crlo;
    }
  }
  Get<ui::Label>("CrLO")->SetCaption(crlo);
  Place(Get("CrLO"), at.L, 0.36 * at.H);
  Show("CrLO", true);
}

void DataBoxPanel::ShowTargetRows(DataBoxLayout& at) {
  const State& s = state_;
  const DisplaySettings& d = s.display;
  const geometry::ComponentGeometry& g = s.geometry;
  const engine::ProblemDefinition& p = s.problem;
  const int target = p.target;
  const int k = p.analysisKind;
  const double L = at.L, H = at.H;
  auto label = [this](const std::string& n) { return Get<ui::Label>(n); };
  auto show = [this](const std::string& n, bool visible) { Show(n, visible); };

  // Target rows.
  at.u = target == engine::target::kKaDiagram ? 5.6 : 6.6;
  show("CrackSt", target == 4);
  show("CrackStT", target == 4);
  show("AnalOpt", target != 4);

  // Distribution tags.
  if (k == 1) {
    show("Crack_distr(0)", false);
    show("Crack_distr(1)", false);
  } else if (target == 1) {
    show("Crack_distr(0)", true);
    show("Crack_distr(1)", true);
  } else {
    show("Crack_distr(0)", false);
  }

  // Crack rows.
  if (target == 1 || target == 4) {
    for (const char* n : {"Crack_a(0)", "Crack_a(1)", "Crack_aT(0)", "Crack_aT(1)"}) show(n, true);
    for (const char* n : {"Crack_ac(1)", "CrackACR(0)", "CrackACR(1)", "Result"}) show(n, false);
    label("Crack_a(0)")->SetCaption("Initial Crack:     " + g.crackSizeName + "i  [" +
                                    d.lengthCaption + "] =  ");
  } else {
    show("Crack_aT(0)", false);
    show("Crack_ac(0)", k != 1);
    show("Crack_acT", k != 1);
    show("Crack_a(0)", g.twoPointCrack == 1);
    // Without crack sizes on screen the label of the initial crack serves as the heading of the
    // a/c pair, which is why PlaceAspectRatio measures this same label to place the pair.
    label("Crack_a(0)")->SetCaption("Crack Aspect Ratio:     ");
    for (const char* n : {"Crack_a(1)", "Crack_aT(1)", "Crack_ac(1)", "Result"}) show(n, false);
    Place(Get("CrackACR(0)"), L, 0.7 * H);
    Place(Get("CrackACR(1)"), L + LabelWidth("CrackACR(0)"), 0.7 * H);
  }

  // Analysis-option line.
  if (target == 1) {
    // The parts read law, then loading option and growth mode run together, then mean stress,
    // separated by slashes. Targets 2 and 3 name only the mean stress; for other targets the
    // caption is left unchanged.
    label("AnalOpt")->SetCaption("Analysis Option:      " + s.material.lawName + "/" +
                                 p.loadingOptionTag + p.growthModeTag + "/" + p.meanStressTag);
  } else if (target == 2 || target == 3) {
    label("AnalOpt")->SetCaption("Analysis Option:      " + p.meanStressTag);
  }
  Place(Get("AnalOpt"), L, 0.46 * H);
}

// Decides where the a/c pair stands and whether it is seen, and overrides what ShowTargetRows
// chose for it. It can also write the stored aspect ratio, so it is more than a drawing step.
void DataBoxPanel::PlaceAspectRatio(DataBoxLayout& at) {
  State& s = state_;
  const geometry::ComponentGeometry& g = s.geometry;
  const int target = s.problem.target;
  const int k = s.problem.analysisKind;
  const double L = at.L, H = at.H, u = at.u, sx = s.display.horizontalFactor;
  auto label = [this](const std::string& n) { return Get<ui::Label>(n); };
  auto box = [this](const std::string& n) { return Get<ui::TextBox>(n); };
  auto show = [this](const std::string& n, bool visible) { Show(n, visible); };
  double& acLeft = at.acLeft;
  double& acBoxLeft = at.acBoxLeft;

  // The a/c pair.
  Place(Get("Crack_a(0)"), L, H / 10 * (u - 1));
  label("Crack_ac(0)")->SetCaption(g.crackShapeName + " =  ");
  if (target == 1 || target == 4) {
    // Beside the crack sizes the pair has a fixed column: with `sx` = 1 it is 3340 twips right of
    // the margin for kind 1 and 3540 for kind 2. For the other targets it follows the heading
    // instead.
    acLeft = L + 3340 * sx + (k - 1) * 200 * sx;
    acBoxLeft = acLeft + LabelWidth("Crack_ac(0)");
  } else {
    acLeft = L + LabelWidth("Crack_a(0)");
    acBoxLeft = acLeft + LabelWidth("Crack_ac(0)");
  }
  // Aspect ratio.
  if (g.twoPointCrack == 1) {
    if ((target == 2 || target == 3) && k == 1) {
      // This caption has fewer trailing blanks than the one set before, so the positions computed
      // above no longer fit and both are measured again.
      label("Crack_a(0)")->SetCaption("Crack Aspect Ratio:   ");
      acLeft = L + LabelWidth("Crack_a(0)");
      acBoxLeft = L + LabelWidth("Crack_ac(0)") + LabelWidth("Crack_a(0)");
    }
    show("Crack_ac(0)", true);
    show("Crack_acT", true);
    if (g.category == geometry::category::kWeldedJoint || g.category == 5) {
      // The ratio is fixed at 1 for these categories. Locking the box alone would leave an earlier
      // ratio in the State, so both copies are overwritten; merely showing the data box therefore
      // replaces a stored ratio.
      ui::DisableControl(*box("Crack_acT"));
      s.mcs.nominalInitialAspectRatio = 1.0;
      s.crack.initialAspectRatio = 1.0;
      if (k == 2) show("Crack_distr(1)", false);
    } else {
      ui::EnableControl(*box("Crack_acT"));
      show("Crack_distr(1)", target == 1 && k == 2);
    }
  } else {
    if (target == 2 || (target == 3 && k == 1)) show("Crack_a(0)", false);
    // A crack without a second point has no a/c, so the pair is hidden here even where
    // ShowTargetRows had just shown it for an analysis kind other than 1.
    show("Crack_ac(0)", false);
    show("Crack_acT", false);
    show("Crack_distr(1)", false);
  }
}

void DataBoxPanel::ShowCrackRows(DataBoxLayout& at) {
  const State& s = state_;
  const DisplaySettings& d = s.display;
  const geometry::ComponentGeometry& g = s.geometry;
  const engine::ProblemDefinition& p = s.problem;
  const double L = at.L, H = at.H, u = at.u, sf = d.fontFactor;
  auto label = [this](const std::string& n) { return Get<ui::Label>(n); };
  auto box = [this](const std::string& n) { return Get<ui::TextBox>(n); };

  // Final row.
  Place(Get("Crack_a(1)"), L, H / 10 * u);
  // The same label and box serve both modes, and only a crack size is multiplied by the length
  // factor. The text has to be set before the box is sized below, because its width depends on it.
  if (p.finalLifeMode == 0) {
    label("Crack_a(1)")->SetCaption("Final Crack:      " + g.crackSizeName + "f  [" +
                                    d.lengthCaption + "] =  ");
    box("Crack_aT(1)")->SetText(rt::Format(d.lengthFactor * s.crack.finalCrack, d.lengthFormat));
  } else {
    label("Crack_a(1)")->SetCaption("Final Life:       Nf  [cyc] =  ");
    box("Crack_aT(1)")->SetText(rt::Format(p.givenLife, "0.0##E+##"));
  }

  // Initial crack box.
  const std::string aiText = rt::Format(d.lengthFactor * s.mcs.nominalInitialCrack, d.lengthFormat);
  box("Crack_aT(0)")->SetText(aiText);
  // Kept in `at` because PlaceStepRowAndTags puts the first distribution tag directly behind this
  // box.
  const double aiLeft = at.aiLeft = L + LabelWidth("Crack_a(0)");
  Place(Get("Crack_aT(0)"), aiLeft, H / 10 * (u - 1));
  // Width by number of characters: "1.25" gives (4 + 2) * 100 = 600 twips at a font factor of 1.
  // The final box uses (4 + 1) * 110 = 550 for the same text.
  const double aiWidth = at.aiWidth = (static_cast<double>(aiText.size()) + 2) * 100 * sf;
  Get("Crack_aT(0)")->resize(ui::TwipsToPixels(aiWidth), Get("Crack_aT(0)")->height());

  // Final box.
  const double afWidth = (static_cast<double>(box("Crack_aT(1)")->Text().size()) + 1) * 110 * sf;
  Place(Get("Crack_aT(1)"), L + LabelWidth("Crack_a(1)"), H / 10 * u);
  Get("Crack_aT(1)")->resize(ui::TwipsToPixels(afWidth), Get("Crack_aT(1)")->height());

  // Pointer and tooltip of the final caption.
  if (p.target == 1) {
    ui::SetMousePointer(Get("Crack_a(1)"), ui::MousePointer::Cross);
    ui::SetToolTipText(Get("Crack_a(1)"),
                       d.tipTexts == 1 ? std::string() : "Right click to change the target");
  } else {
    ui::SetMousePointer(Get("Crack_a(1)"), ui::MousePointer::Default);
  }
}

void DataBoxPanel::PlaceStepRowAndTags(const DataBoxLayout& at) {
  State& s = state_;
  const DisplaySettings& d = s.display;
  const geometry::ComponentGeometry& g = s.geometry;
  const int k = s.problem.analysisKind;
  const double L = at.L, H = at.H, u = at.u, sx = d.horizontalFactor;
  const double acLeft = at.acLeft, acBoxLeft = at.acBoxLeft;

  // Default step.
  if (s.crack.kaCrackStep == 0) {
    s.crack.kaCrackStep = static_cast<float>((s.crack.finalCrack - s.mcs.nominalInitialCrack) / 20);
  }

  // Step row.
  Place(Get("CrackSt"), L, H / 10 * (u + 1));
  Get<ui::Label>("CrackSt")->SetCaption("Step:                d" + g.crackSizeName + "  [" +
                                        d.lengthCaption + "] =  ");
  Place(Get("CrackStT"), L + LabelWidth("CrackSt"), H / 10 * (u + 1));
  Get<ui::TextBox>("CrackStT")->SetText(
      rt::Format(s.crack.kaCrackStep * d.lengthFactor, d.lengthFormat));

  // a/c row.
  Place(Get("Crack_ac(0)"), acLeft, H / 10 * (u - 1));
  Place(Get("Crack_acT"), acBoxLeft, H / 10 * (u - 1));
  Get<ui::TextBox>("Crack_acT")->SetText(
      rt::Format(s.mcs.nominalInitialAspectRatio, d.lengthFormat));

  // Final a/c.
  Place(Get("Crack_ac(1)"), L + 3340 * sx + (k - 1) * 200 * sx,
        s.problem.finalLifeMode == 0 ? H / 10 * u : 0.75 * H);

  // Tags.
  Place(Get("Crack_distr(0)"), at.aiLeft + at.aiWidth, H / 10 * (u - 1));
  // Uses the present width of the a/c box, so any resizing of that box has to come before this
  // line.
  Place(Get("Crack_distr(1)"), acBoxLeft + ui::PixelsToTwips(Get("Crack_acT")->width()),
        H / 10 * (u - 1));

  // Result.
  Place(Get("Result"), L, 0.75 * H);
}

// Takes the texts as they stand in the controls, not from the State, and includes hidden ones
// because visibility is not checked. A caller that needs only what is on screen has to test that
// itself.
inputs::DataBoxTexts DataBoxPanel::PageTexts() const {
  inputs::DataBoxTexts t;
  t.frameCaption = Need<ui::Frame>("frm_DBox").Caption();
  t.crackLoading = Caption(Get("CrLO"));
  t.crackA0 = Caption(Get("Crack_a(0)"));
  t.crackA1 = Caption(Get("Crack_a(1)"));
  t.crackAT0 = Text(Get("Crack_aT(0)"));
  t.crackAT1 = Text(Get("Crack_aT(1)"));
  t.crackAc0 = Caption(Get("Crack_ac(0)"));
  t.crackAc1 = Caption(Get("Crack_ac(1)"));
  t.crackAcT = Text(Get("Crack_acT"));
  t.distr0 = Caption(Get("Crack_distr(0)"));
  t.distr1 = Caption(Get("Crack_distr(1)"));
  t.step = Caption(Get("CrackSt"));
  t.stepT = Text(Get("CrackStT"));
  t.acr0 = Caption(Get("CrackACR(0)"));
  t.acr1 = Caption(Get("CrackACR(1)"));
  t.result = Caption(Get("Result"));
  return t;
}

}  // namespace kavro::shell
