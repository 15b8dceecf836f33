/*
 * Builds the option panel on which the user picks a component, joint and crack, and turns the
 * ticked buttons into the committed geometry in the program state. Click handlers keep frames and
 * buttons consistent, and the category buttons change the stress options at once. Open therefore
 * saves those options and Cancel puts them back, while Commit stores the ticks and then refreshes
 * menus, sketches and loading windows through the request interfaces. The free functions near the
 * end derive loading units, picture clicks and sketch settings from the same state.
 */
#include "kavro/geometry/ui/geometry_panel.h"

#include "platform/ui/enable_control.h"
#include <QEvent>
#include <algorithm>
#include <exception>
#include <iterator>
#include <string_view>

#include "kavro/geometry/weld_kt.h"
#include "kavro/layout/input_window_places.h"
#include "kavro/shell/problem_commit.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"

#include "platform/ui/picture_box.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"

namespace kavro::geometry::ui {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// One row makes the buttons name(first), name(first + 1) and so on inside one frame. chk_corn is
// split over two frames: the first holds 0 and 1, the second 2 to 4, and each of them has a tick
// of its own.
struct Group {
  const char* name;
  const char* frame;
  int first;
  std::initializer_list<const char*> captions;
};
// Every option group of the panel with its captions ("Embeded" and "Compact " as the program
// has always shown them).
const Group kGroups[] = {
    {"chk_der1", "frm_geom1", 0, {"Plate", "Welded joint", "Cylinder", "Standard", "Embeded"}},
    {"chk_szc", "frm_plate", 0, {"Semi-Ellipt.", "Edge", "Central", "Dbl Edge", "Corner"}},
    {"chk_der", "frm_weld", 0, {"Butt Weld", "Cover Plate", "Stiffener", "Gusset", "Cruciform"}},
    {"chk_weld", "frm_weld1", 0, {"Semi-Ellipt.", "Edge"}},
    {"chk_der2", "frm_cyl", 0, {"Internal", "External"}},
    {"chk_der3", "frm_cyl1", 0, {"Axial S-E.", "Dbl. Axial", "Circ. S-E.", "Circumf."}},
    {"chk_ct", "frm_stand", 0, {"Compact ", "Round CT."}},
    {"chk_emb", "frm_embed", 0, {"Infinite plate", "Finite plate"}},
    {"chk_corn", "frm_corner(0)", 0, {"Out-of-plane", "In-Plane"}},
    {"chk_corn", "frm_corner(1)", 2, {"Free edges", "Front constrd.", "Back constrd."}},
};

// The crack frames of each category: enabled ones first, then the disabled ones.
const char* const kCrackFrames[] = {"frm_embed", "frm_weld", "frm_weld1", "frm_cyl",
                                    "frm_cyl1",  "frm_stand", "frm_plate"};

}  // namespace

GeometryPanel::GeometryPanel(const GeometryPanelViews& views, requests::MainWindowMenus& menus,
                             State& state,
                             rt::Prompter& prompter, requests::InputWindows& redraws,
                             requests::ProblemSteps& steps,
                             requests::Answer<requests::GeometryPage> page,
                             requests::Answer<requests::LoadingDatabasePage> loadingDatabase)
    : QObject(views.client),
      window_(views.client),
      views_(views),
      menus_(menus),
      state_(state),
      prompter_(prompter),
      redraws_(redraws),
      steps_(steps),
      page_(page),
      loadingDatabase_(loadingDatabase) {
  // Comes after the members are set, because building finds the frames through views_ and the
  // buttons through window_.
  BuildControls();
}

QWidget* GeometryPanel::Find(const std::string& name) const { return &Need(name); }

QWidget& GeometryPanel::Need(const std::string& name) const {
  const GeometryGroupFrames& g = views_.groups;
  const std::pair<const char*, QWidget*> frames[] = {
      {"frm_geom1", g.component}, {"frm_plate", g.plate},         {"frm_weld", g.weld},
      {"frm_weld1", g.weldCrack}, {"frm_cyl", g.cylinderSide},    {"frm_cyl1", g.cylinder},
      {"frm_stand", g.standard},  {"frm_embed", g.embedded},      {"frm_corner(0)", g.corner[0]},
      {"frm_corner(1)", g.corner[1]}};
  for (const auto& [frameName, frame] : frames) {
    // A frame that was not supplied is passed over like a name that does not match, so both end in
    // the throw below.
    if (name == frameName && frame != nullptr) return *frame;
  }
  throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                         "Not a group frame of the geometry panel: " + name);
}
ui::OptionButton* GeometryPanel::B(const std::string& name, int index) const {
  return &ui::RequireControl<ui::OptionButton>(*window_, ui::ControlName(name, index));
}
// Returns the button index itself, not its place in the range: a tick on chk_corn(3) searched from
// 2 to 4 gives 3. With several ticks the lowest index wins.
int GeometryPanel::Ticked(const std::string& name, int first, int last) const {
  for (int i = first; i <= last; ++i) {
    if (B(name, i)->Value()) return i;
  }
  return first;  // a group without a tick reads as its first button
}
void GeometryPanel::Enable(QWidget* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) {
    ui::EnableControl(*control);
  } else {
    ui::DisableControl(*control);
  }
}
void GeometryPanel::Enable(const std::string& name, bool enabled) { Enable(Find(name), enabled); }
void GeometryPanel::MenuEnabled(requests::MainMenuItem item, bool enabled) {
  menus_.EnableMainMenuItem(item, enabled);
}
// The false result lets a refusal be returned in one statement; the void handlers here cast it
// away.
bool GeometryPanel::Beep() {
  prompter_.Beep();
  return false;
}

// ---- Building --------------------------------------------------------------------------------

void GeometryPanel::BuildControls() {
  for (const Group& g : kGroups) {
    QWidget* frame = Find(g.frame);
    int i = g.first;
    for (const char* caption : g.captions) {
      new ui::OptionButton(frame, ui::ControlName(g.name, i), caption);
      ++i;
    }
  }
  // The option buttons just made, looked up in one walk of the window (the buttons made below
  // take other names).
  const ui::ControlIndex controls(*window_);
  auto b = [&controls](const char* name, int index) {
    return controls.Find<ui::OptionButton>(ui::ControlName(name, index));
  };
  // The design state.
  for (const char* name : {"chk_der1", "chk_szc", "chk_der", "chk_weld", "chk_der2", "chk_der3",
                           "chk_ct", "chk_emb", "chk_corn"}) {
    // Ticked before any Click handler is attached, so none of the rules below runs for these first
    // ticks.
    b(name, 0)->setChecked(true);
  }
  b("chk_corn", 2)->setChecked(true);
  for (const char* name : {"frm_weld", "frm_cyl", "frm_cyl1", "frm_stand", "frm_embed"}) {
    Enable(Find(name), false);
  }
  Enable(b("chk_emb", 1), false);  // the finite plate is never offered
  QWidget* const* corners = views_.groups.corner;
  corners[0]->hide();
  corners[1]->hide();
  // The frames lie on top of each other; a filled background keeps the ones underneath from
  // showing through.
  for (const char* name : kCrackFrames) Need(name).setAutoFillBackground(true);
  corners[0]->setAutoFillBackground(true);
  corners[1]->setAutoFillBackground(true);
  ShowCrackFrames(0);

  auto* show = new ui::CommandButton(views_.panel, "cmd_geom_show", "&Show");
  show->Click = [this] { Show(); };
  auto* done = new ui::CommandButton(views_.panel, "cmd_geom_done", "O&K");
  done->Click = [this] { Commit(); };
  cancel_ = new ui::CommandButton(views_.panel, "cmd_geom_cancel", "&Cancel");
  cancel_->Click = [this] { Cancel(); };

  // Each of these four names has buttons 0 to 4, chk_corn by way of its two frames. The index is
  // captured by value, as the loop variable is gone by the time of a click. chk_weld, chk_der3,
  // chk_ct and chk_emb get no handler here; their ticks are read when Choice is called.
  for (int i = 0; i < 5; ++i) {
    b("chk_der1", i)->Click = [this, i] { CategoryClick(i); };
    b("chk_szc", i)->Click = [this, i] { PlateCrackClick(i); };
    b("chk_corn", i)->Click = [this, i] { CornerClick(i); };
    b("chk_der", i)->Click = [this, i] { JointClick(i); };
  }
  for (int i = 0; i < 2; ++i) b("chk_der2", i)->Click = [this, i] { SideClick(i); };

  sketchPicture_ = views_.sketchPicture;
  sketchPicture_->installEventFilter(this);
}

// Catches the double click on the sketch picture without a class of its own for it; true stops the
// event there, and everything else goes to the base class.
bool GeometryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched == sketchPicture_) {
    PictureDoubleClick();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void GeometryPanel::PictureDoubleClick() {
  if (state_.ui.ready != 1) return static_cast<void>(Beep());
  Show();
}

// Collects the ticks as numbers that start at 0, whether or not their group is shown, so a hidden
// group still contributes its last tick.
GeometryChoice GeometryPanel::Choice() const {
  GeometryChoice c;
  c.component = Ticked("chk_der1", 0, 4);
  c.plateCrack = Ticked("chk_szc", 0, 4);
  // These two buttons carry two meanings: the method for an edge crack and the plane for a corner
  // crack, following the captions that PlateCrackClick sets.
  c.cornerOrMethod = Ticked("chk_corn", 0, 1);
  // Buttons 2 to 4 become 0 to 2: "Front constrd." is button 3 and gives 1.
  c.edgeConstraint = Ticked("chk_corn", 2, 4) - 2;
  c.joint = Ticked("chk_der", 0, 4);
  c.weldCrack = Ticked("chk_weld", 0, 1);
  c.side = Ticked("chk_der2", 0, 1);
  c.cylinderCrack = Ticked("chk_der3", 0, 3);
  c.specimen = Ticked("chk_ct", 0, 1);
  c.embedded = Ticked("chk_emb", 0, 1);
  c.tRiSelection = page_->TRiListIndex();
  return c;
}

// ---- Rules of the option buttons ---------------------------------------------------------------

void GeometryPanel::CategoryClick(int index) {
  // The row number is the category index; the second entry is null where a category has a single
  // crack frame.
  static const char* const enabled[][2] = {{"frm_plate", nullptr},
                                           {"frm_weld", "frm_weld1"},
                                           {"frm_cyl", "frm_cyl1"},
                                           {"frm_stand", nullptr},
                                           {"frm_embed", nullptr}};
  for (const char* frame : kCrackFrames) {
    const bool on = (enabled[index][0] != nullptr && std::string(frame) == enabled[index][0]) ||
                    (enabled[index][1] != nullptr && std::string(frame) == enabled[index][1]);
    Enable(frame, on);
  }
  ShowCrackFrames(index);
  // CommitCategoryOptions compares this with the ticked button to learn whether the category's
  // rule has already been applied.
  clickedCategory_ = index;
  engine::ProblemDefinition& p = state_.problem;
  using requests::AnalysisOption;
  auto tick = [this](AnalysisOption option) { steps_.TickAnalysisOption(option); };
  auto enable = [this](AnalysisOption option, bool enabled) {
    steps_.EnableAnalysisOption(option, enabled);
  };
  switch (index) {
    // Plate and cylinder only offer the two stress accounts again; the options chosen so far keep
    // their values.
    case 0:
    case 2:
      enable(AnalysisOption::kMeanStressAccount, true);
      enable(AnalysisOption::kResidualStressAccount, true);
      break;
    case 1:
      tick(AnalysisOption::kCriticalCrack);
      // Takes effect at the click, before any commit, which is why Open saves these options for
      // Cancel.
      p.meanStress = engine::option::kNeglect;
      p.meanStressTag = engine::MeanStressTag(p.meanStress);
      enable(AnalysisOption::kResidualStressAccount, false);
      tick(AnalysisOption::kResidualStressNeglect);
      p.residualStress = engine::option::kNeglect;
      p.pending.residualStress = engine::option::kNeglect;
      break;
    case 3:
      p.residualStress = engine::option::kNeglect;
      p.pending.residualStress = engine::option::kNeglect;
      tick(AnalysisOption::kCriticalCrack);
      enable(AnalysisOption::kMeanStressAccount, false);
      p.meanStress = engine::option::kNeglect;
      p.meanStressTag = engine::MeanStressTag(p.meanStress);
      tick(AnalysisOption::kResidualStressNeglect);
      enable(AnalysisOption::kResidualStressAccount, false);
      break;
    default:
      Enable(B("chk_emb", 0), true);
      break;
  }
}

// The crack groups of the categories share one place in the panel: only the groups of the
// ticked category are shown (a larger group of another category would stand out around them),
// with the variant frames of a plate crack as that crack asks for them.
void GeometryPanel::ShowCrackFrames(int category) {
  static const char* const groups[][2] = {{"frm_plate", nullptr},
                                          {"frm_weld", "frm_weld1"},
                                          {"frm_cyl", "frm_cyl1"},
                                          {"frm_stand", nullptr},
                                          {"frm_embed", nullptr}};
  for (const char* frame : kCrackFrames) {
    const bool shown = std::any_of(std::begin(groups[category]), std::end(groups[category]),
                                   [frame](const char* name) {
                                     return name != nullptr && std::string_view(name) == frame;
                                   });
    Need(frame).setVisible(shown);
    if (shown) Need(frame).raise();
  }
  if (category == 0) {
    // Run again with the present tick, since the corner frames were hidden if another category was
    // shown before.
    PlateCrackClick(Ticked("chk_szc", 0, 4));
    // Raised after the loop, because raising frm_plate there could put it above these two.
    views_.groups.corner[0]->raise();
    views_.groups.corner[1]->raise();
  } else {
    views_.groups.corner[0]->hide();
    views_.groups.corner[1]->hide();
  }
}

void GeometryPanel::PlateCrackClick(int index) {
  QWidget* corner0 = views_.groups.corner[0];
  QWidget* corner1 = views_.groups.corner[1];
  if (index == 1) {
    corner0->show();
    // The constraint frame goes with the weight function, which is button 0 while the edge crack
    // is chosen; with the K table ticked it stays hidden.
    corner1->setVisible(B("chk_corn", 0)->Value());
    B("chk_corn", 0)->SetCaption("Wt.Function");
    B("chk_corn", 1)->SetCaption("K-Table");
  } else if (index == 4) {
    corner0->show();
    corner1->hide();
    B("chk_corn", 0)->SetCaption("Out-of-Plane");
    B("chk_corn", 1)->SetCaption("In-Plane");
  } else {
    corner0->hide();
    corner1->hide();
  }
}

void GeometryPanel::CornerClick(int index) {
  QWidget* corner1 = views_.groups.corner[1];
  if (index == 0) {
    // With a corner crack the same button means the out-of-plane position, so the constraint frame
    // appears only while the edge crack is ticked.
    corner1->setVisible(B("chk_szc", 1)->Value());
  } else if (index == 1) {
    corner1->hide();
  }
}

void GeometryPanel::JointClick(int index) {
  const bool cruciform = index == 4;
  Enable(views_.groups.weldCrack, !cruciform);
  Enable(B("chk_weld", 0), !cruciform);
  Enable(B("chk_weld", 1), !cruciform);
  // A crack at the toe of a cruciform joint runs through the whole width.
  if (cruciform) B("chk_weld", 1)->SetValue(true);
}

void GeometryPanel::SideClick(int index) {
  if (index == 0) {
    B("chk_der3", 1)->SetCaption("Dbl Axial");
    B("chk_der3", 2)->show();
    B("chk_der3", 3)->show();
  } else {
    B("chk_der3", 1)->SetCaption("Axial");
    B("chk_der3", 2)->show();
    // Read before the button is hidden. Its tick is moved to button 0, since Choice would
    // otherwise return a crack that the external side does not offer.
    const bool wasTicked = B("chk_der3", 3)->Value();
    B("chk_der3", 3)->hide();
    if (wasTicked) B("chk_der3", 0)->SetValue(true);
  }
}

// ---- Commands --------------------------------------------------------------------------------

void GeometryPanel::CommitCategoryOptions() {
  // The rule is needed only if the category changes. With a committed plate (category 1) and the
  // welded button ticked but not clicked, ticked is 1 and ticked + 1 = 2 differs from 1, so both
  // stresses are set to neglected; if category 2 was committed already, the options stay.
  const int ticked = Ticked("chk_der1", 0, 4);
  const bool clicked = clickedCategory_ == ticked;
  clickedCategory_ = -1;
  // The options now count as accepted, so a later Cancel finds nothing to restore.
  opened_.reset();
  // A welded joint or a standard specimen committed without a click on its button in this
  // panel (it stayed ticked from a panel that was cancelled) takes the button's rule here.
  if (clicked || (ticked != 1 && ticked != 3) || state_.geometry.category == ticked + 1) return;
  engine::ProblemDefinition& p = state_.problem;
  p.residualStress = engine::option::kNeglect;
  p.pending.residualStress = engine::option::kNeglect;
  p.meanStress = engine::option::kNeglect;
  p.meanStressTag = engine::MeanStressTag(p.meanStress);
}

// Brings the buttons in line with the committed geometry. Ticking can run the click rules, and
// CategoryClick changes the stress options, so the whole problem is copied first and put back at
// the end.
void GeometryPanel::TickCommittedGeometry() {
  const engine::ProblemDefinition opened = state_.problem;
  const ComponentGeometry& g = state_.geometry;
  const auto tick = [this](const char* name, int index) {
    // A committed number of 0 gives a negative index after the subtraction and leaves its group as
    // it is.
    if (index < 0) return;
    ui::RequireControl<ui::OptionButton>(*window_, ui::ControlName(name, index)).SetValue(true);
  };
  // Joint numbers start at 2 (butt weld), the other numbers at 1, hence the different offset:
  // cover plate is 3 and gives button 1.
  tick("chk_der", g.joint - 2);
  tick("chk_der1", g.category - 1);
  tick("chk_der2", g.side - 1);
  tick("chk_der3", g.cylinderCrack - 1);
  tick("chk_szc", g.crackCase - 1);
  if (g.crackCase < 5 && g.category == 2) tick("chk_weld", g.crackCase - 1);
  tick("chk_ct", g.specimen - 1);
  state_.problem = opened;
}

void GeometryPanel::Open() {
  if (state_.ui.ready != 1) return static_cast<void>(Beep());
  clickedCategory_ = -1;
  const engine::ProblemDefinition& p = state_.problem;
  opened_ = OpenedOptions{p.meanStress, p.residualStress, p.pending.residualStress,
                          p.meanStressTag};
  redraws_.HideRunResults(true);
  using requests::MainPanel;
  steps_.HidePanels({MainPanel::kColours, MainPanel::kAnalysisOptions, MainPanel::kDataServices,
                     MainPanel::kMaterialDatabase});
  views_.panel->show();
  views_.panel->raise();
  menus_.HoldRunMenu();
  cancel_->SetDefault(true);

  ComponentGeometry& g = state_.geometry;
  g.categoryNames[1] = "PLATE";
  g.categoryNames[2] = "WELDED  JOINT";
  g.categoryNames[3] = "CYLINDER";
  g.categoryNames[4] = "STANDARD";
  g.jointNames = {"", "", "BUTT  WELD", "COVER  PLATE", "STIFFENER", "GUSSET", "CRUCIFORM  JOINT"};
  for (int i = 1; i <= 5; ++i) {
    static const char* const names[] = {"", "SEMI-ELLIPTICAL", "EDGE", "CENTRAL THROUGH",
                                        "DOUBLE EDGE", "CORNER"};
    g.crackCaseNames[i] = names[i];
  }
  g.cornerNames = {"", "OUT-OF-PLANE", "IN-PLANE"};
  g.sideNames = {"", "INTERNAL ", "EXTERNAL "};
  g.cylinderCrackNames = {"",           "AXIAL SEMI-ELL.", "DOUBLE AXIAL", "CIRCUMF. SEMI-ELL.",
                          "CIRCUMFERENTIAL", "AXIAL"};
  // Must follow the table above, which sets entry 2 to the internal side's name each time the
  // panel opens.
  if (g.shownSide == 2) g.cylinderCrackNames[2] = "AXIAL";
  g.tRiTexts = {"", " t/Ri = 0.1", " t/Ri = 0.25", " t/Ri = 0.5", " t/Ri = 1.0"};
  g.specimenNames = {"", "COMPACT TENSION", "ROUND COMPACT TENSION"};
}

// Qt reports false as well while a parent window is hidden.
bool GeometryPanel::IsOpen() const { return views_.panel->isVisible(); }
// Only hides the panel; unlike Cancel it keeps the changed options and the saved ones.
void GeometryPanel::Close() { views_.panel->hide(); }
void GeometryPanel::FocusCancel() { cancel_->setFocus(); }
// Button 0 is also the out-of-plane choice of a corner crack, so the answer has a meaning only for
// an edge crack.
bool GeometryPanel::WeightFunctionTicked() const { return B("chk_corn", 0)->Value(); }

void GeometryPanel::Show() {
  page_->ShowGeometryWindow();
  loadingDatabase_->DefaultToClose();
}

void GeometryPanel::Cancel() {
  const bool dnVisible = redraws_.GrowthRateWindowShown();
  // Open held the run menu; it is given back here only while the growth rate window is shown.
  if (dnVisible) menus_.ReleaseRunMenu();
  redraws_.UpdateCalculate();
  views_.panel->hide();
  // The category buttons' rules changed the committed options at the click: Cancel takes the
  // options back to what they were when the panel was opened.
  if (opened_) {
    engine::ProblemDefinition& p = state_.problem;
    p.meanStress = opened_->meanStress;
    p.residualStress = opened_->residualStress;
    p.pending.residualStress = opened_->pendingResidualStress;
    p.meanStressTag = opened_->meanStressTag;
    opened_.reset();
  }
  clickedCategory_ = -1;
  loadingDatabase_->DefaultToClose();
}

void GeometryPanel::Commit() {
  ComponentGeometry& g = state_.geometry;
  // Has to run before the geometry is committed, because it compares the ticked category with the
  // one still stored.
  CommitCategoryOptions();
  const GeometryChoice choice = Choice();
  const bool plateEdge = choice.component == 0 && choice.plateCrack == 1;
  if (plateEdge) {
    menus_.CaptionCrackLoadingMenu("Crack loading...");
  }
  // The commit itself; the window steps follow in the panel's order.
  const GeometryCommitOutcome out =
      CommitGeometryChoice(choice, g, state_.tables, state_.problem, state_.mcs, state_.crack);
  // Comes after the plate edge caption so that the table caption wins when both apply.
  if (state_.tables.kTableFlag == 1) {
    menus_.CaptionCrackLoadingMenu("CLO/K-Table...");
  }

  menus_.EnableDefineProblem();
  const bool jointOrSpecimen =
      g.category == category::kWeldedJoint || g.category == category::kStandard;
  if (jointOrSpecimen) {
    menus_.UntickLoadingDisplayItems();
  }
  if (out.redefineProblem) {
    Beep();
    prompter_.Ask({"Problem Definition will be changed...", "  Crack Geometry", rt::Buttons::Ok,
                   rt::Icon::Information, 1});
  }
  views_.panel->hide();
  // With residual stress accounted for but none selected, the flag keeps its former value.
  if (state_.tables.residSelected || state_.problem.residualStress == engine::option::kNeglect) {
    shell::UpdateLoadingReadyFlag(state_);
  }
  steps_.UpdateWizardButtons();
  redraws_.DrawCrackGeometry();
  redraws_.SetRelativeCoordinate(out.relativeSuffix);
  ApplyLoadingUnits(state_, redraws_);
  redraws_.RedrawLoadingWindows();

  const bool crackLoading = g.category == category::kPlate || g.category == category::kCylinder ||
                            g.category == category::kEmbedded;
  MenuEnabled(requests::MainMenuItem::kCrackLoading, crackLoading);

  // Pointers and tip of the input pictures.
  redraws_.SetLoadingPictureClicks(LoadingPictureClicksAfterCommit(state_, crackLoading), true);

  // The problem has to be defined anew, so the steps below that release the run menu and show the
  // loading window are skipped.
  if (out.redefineProblem) {
    steps_.DefineProblem();
    return;
  }
  const bool dnVisible = redraws_.GrowthRateWindowShown();
  if (state_.problem.target > 3 || state_.ui.loadingReady) {
    menus_.ReleaseRunMenu();
    MenuEnabled(requests::MainMenuItem::kCheckInputData, true);
    // With the growth rate window open, the check item enabled just above is switched off again.
    if (dnVisible) {
      menus_.ReleaseRunMenu();
      MenuEnabled(requests::MainMenuItem::kCheckInputData, false);
    }
    // A target above 3 shows the loading window even if it was closed; otherwise it is only
    // refreshed when already shown.
    if (state_.problem.target > 3 || redraws_.CrackLoadingWindowShown()) {
      if (crackLoading) {
        redraws_.DrawCrackLoading();
      } else {
        redraws_.DrawLoadingSpectrum();
      }
      redraws_.ShowCrackLoadingWindow(crackLoading);
    }
  }
  if (dnVisible) redraws_.ShowDataBox();
  MenuEnabled(requests::MainMenuItem::kPrintScreen, false);
  MenuEnabled(requests::MainMenuItem::kPrintSummary, false);
}

// The units of the loading shown in the input windows follow the committed category, and
// with a history loading the Smax / Smin caption SHSmax shows them.
void ApplyLoadingUnits(State& state, requests::InputWindows& windows) {
  loading::SelectedLoading& l = state.loading;
  const bool history = l.recordPoints[loading::RecordIndex(l)] > 0;
  loading::SetLoadingUnits(l, state.display, state.geometry.category,
                           state.material.elasticModulus, history);
  if (state.problem.loadingKind == engine::loading_kind::kHistory) windows.ShowHistoryExtremes();
}

requests::LoadingPictureClicks LoadingPictureClicksAfterCommit(const State& state,
                                                               bool crackLoading) {
  // The first match decides: target 2 with crack loading gives kAll even if residual stress is
  // accounted for, while target 5 with it accounted for gives kCrackLoading.
  if (state.problem.target < 4 && crackLoading) return requests::LoadingPictureClicks::kAll;
  if (state.problem.residualStress == engine::option::kAccount) {
    return requests::LoadingPictureClicks::kCrackLoading;
  }
  return requests::LoadingPictureClicks::kNone;
}

SketchSettings SketchSettingsOf(const GeometryPanel& panel, const State& state) {
  SketchSettings s;
  s.lengthCaption = state.display.lengthCaption;
  s.lengthFactor = state.display.lengthFactor;
  s.lengthFormat = state.display.lengthFormat;
  s.windowColour = static_cast<platform::draw::Color>(state.display.geometryColour);
  s.fontFactor = state.display.fontFactor;
  s.horizontalFactor = state.display.horizontalFactor;
  s.verticalFactor = state.display.verticalFactor;
  // Read from the button as it is now, so the sketch follows a tick that has not been committed.
  s.weightFunction = panel.WeightFunctionTicked();
  s.probabilistic = state.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  // The tag of the weld Kt's random variable, as the picker's geom_distr shows it.
  const simulation::RandomVariableSlot& kt = state.mcs.slots[simulation::slot::kWeldKt];
  s.weldKtTag = simulation::DistributionTag(kt.type, kt.cov);
  return s;
}

void RefreshWeldToeFactors(ComponentGeometry& g) {
  if (g.shownCategory != category::kWeldedJoint) return;
  // A failure leaves Kt as it was, but a gusset has mkP and mkQ set before its Kt is worked out,
  // so those two may already be new.
  try {
    UpdateWeldToeFactors(g);
  } catch (const std::exception&) {
    // A weld dimension of 0 has no Kt: the stored Kt stays, as the dimension fields refuse it.
  }
}

bool GeometryPanel::MainWindowSketchShown() const { return views_.sketchFrame->isVisible(); }

void GeometryPanel::DrawMainWindowSketch() {
  State& state = state_;
  state.geometry.sketchMode = 1;
  RefreshWeldToeFactors(state.geometry);
  const std::string caption = GeometryFrameCaption(state.geometry);
  ui::Frame* geometryFrame = views_.sketchFrame;
  geometryFrame->SetCaption(caption);
  ui::PictureBox* picture = views_.sketchPicture;
  // The frame takes the bottom-left quarter of the main window's client area, the picture
  // fills the frame below its caption.
  const QWidget& client = *views_.client;
  const double scaleWidth = ui::PixelsToTwips(client.width());
  const double scaleHeight = ui::PixelsToTwips(client.height());
  ui::ApplyGeometry(geometryFrame, layout::GeometryWindowPlace(scaleWidth, scaleHeight));
  // Read back after the frame is placed, since the picture's place is worked out from the frame's
  // real size in twips.
  const double frameWidth = ui::PixelsToTwips(geometryFrame->width());
  const double frameHeight = ui::PixelsToTwips(geometryFrame->height());
  ui::ApplyGeometry(picture, layout::InputWindowPicturePlace(frameWidth, frameHeight,
                                                           state.display.verticalFactor));
  // Follows the resize and precedes the colour and the drawing, so that they work on a surface of
  // the new size.
  picture->SyncToWidgetSize();
  picture->SetBackColor(static_cast<platform::draw::Color>(state.display.geometryColour));
  DrawCrackGeometry(*picture, state.geometry, SketchSettingsOf(*this, state), caption);
}

}  // namespace kavro::geometry::ui
