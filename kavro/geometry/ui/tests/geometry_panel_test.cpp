// The Component and Crack Geometry panel driven as a user would, by objectName: the menu item,
// the option groups and their rules, OK (the committed geometry, its limits, the menus and the
// message of a joint replacing a plate under residual stress) and Cancel.
#include "kavro/requests/testing/recording_requests.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/app/testing/main_window_alone.h"
#include "kavro/state.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::geometry::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

// Drives the geometry panel inside a real main window whose neighbouring windows are replaced by
// recorders. A test opens the panel from its menu, ticks option buttons and presses a command
// button, then checks three places: the committed values in State, the menus and controls of the
// window, and the requests recorded on the way. Messages never wait for a user: the scripted
// prompter keeps what was asked and gives the answers queued beforehand. Each test gets its own
// State, window and work folder, so ticks and counts do not carry over from one test to the next.
class GeometryPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_geometry_");
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / "Vorozi.cfg";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    // Built before the window, which takes it as its way to the windows around it.
    recording_ = std::make_unique<app::testing::MainWindowAloneRequests>(*state_, prompter_,
                                                                         programWindows_);
    window_ = app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *recording_, options);
    window_->Start();
    window_->activateWindow();
    // A fatal failure in SetUp makes googletest skip the test body, so no gesture is sent to a
    // window that is not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Requests named here are only noted in calls and not carried out: the picker, the main
    // window's sketch and Define Problem, in that order. A test that wants the real effect takes
    // the name out of the list first.
    recording_->recorded = {"geometry window", "geometry", "define problem"};
  }
  void TearDown() override {
    // The window goes first, while the State, the prompter and the recorder it was built with
    // still exist, and before the folder with its settings file is deleted.
    window_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    // findChild searches the whole tree below the window and also matches the type, so a right
    // name with a wrong T gives null too. The check below is an EXPECT because an ASSERT cannot
    // stand in a function that returns a value.
    T* c = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  pui::OptionButton* Option(const std::string& name) { return Control<pui::OptionButton>(name); }
  void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  void Open() {
    ::common::testing::Choose(window_->menus().Find("mnu_geometry"));
    Settle();
  }
  // Ticks as a user can: a hidden or disabled button fails the test instead of being set from
  // code. The last check catches a click rule that moves the tick elsewhere. A failed ASSERT
  // leaves only this helper; the test itself goes on.
  void Tick(const std::string& name) {
    pui::OptionButton* b = Option(name);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    ::common::testing::ClickAt(b);
    Settle();
    ASSERT_TRUE(b->Value()) << name;
  }
  // The click runs the button's whole action before it returns, so an answer to a message the
  // action may ask has to be queued before this call.
  void Press(const std::string& name) {
    auto* b = Control<pui::CommandButton>(name);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  std::unique_ptr<app::testing::MainWindowAloneRequests> recording_;
  std::unique_ptr<shell::FormMain> window_;
  // How often the panel asked for the picker, the main window's sketch and Define Problem.
  int Recorded(const std::string& request) const {
    // Counts exact matches since the start of the test, not since the last press. The cast gives
    // the plain int that the expected literals have.
    return static_cast<int>(std::count(recording_->calls.begin(), recording_->calls.end(), request));
  }
};

// Captions are compared letter by letter, so the spelling "Embeded", the blank at the end of
// "Compact " and the two blanks in "BUTT  WELD" are part of what is expected.
TEST_F(GeometryPanelTest, OpensWithTheDocumentedControlsAndTicks) {
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  Open();
  ASSERT_TRUE(Control("frm_geometry")->isVisible());
  const struct {
    const char* name;
    const char* caption;
  } captions[] = {{"chk_der1(4)", "Embeded"},      {"chk_szc(3)", "Dbl Edge"},
                  {"chk_der(4)", "Cruciform"},     {"chk_weld(1)", "Edge"},
                  {"chk_der2(1)", "External"},     {"chk_der3(1)", "Dbl. Axial"},
                  {"chk_ct(0)", "Compact "},       {"chk_emb(1)", "Finite plate"},
                  {"chk_corn(0)", "Out-of-plane"}, {"chk_corn(4)", "Back constrd."}};
  for (const auto& c : captions) EXPECT_EQ(Option(c.name)->Caption(), c.caption) << c.name;
  EXPECT_EQ(Control<pui::CommandButton>("cmd_geom_show")->Caption(), "&Show");
  EXPECT_EQ(Control<pui::CommandButton>("cmd_geom_done")->Caption(), "O&K");
  EXPECT_TRUE(Control<pui::CommandButton>("cmd_geom_cancel")->IsDefault());
  // One ticked button for each group listed. chk_corn appears twice because its buttons form two
  // groups, one starting at index 0 and one at index 2, so both ticks can stand together.
  for (const char* name : {"chk_der1(0)", "chk_szc(0)", "chk_der(0)", "chk_der2(0)",
                           "chk_der3(0)", "chk_ct(0)", "chk_corn(0)", "chk_corn(2)", "chk_emb(0)"}) {
    EXPECT_TRUE(Option(name)->Value()) << name;
  }
  EXPECT_TRUE(Control("frm_plate")->isEnabled());
  // The panel opens on a plate, so the crack groups of the other categories are disabled.
  for (const char* name : {"frm_weld", "frm_cyl", "frm_cyl1", "frm_stand", "frm_embed"}) {
    EXPECT_FALSE(Control(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Control("frm_corner(0)")->isVisible());
  // The menu is locked as long as the panel is open.
  EXPECT_FALSE(window_->menus().Find("mnu_main", 3)->Enabled());
  EXPECT_EQ(state_->geometry.jointNames[2], "BUTT  WELD");

  shots::KavroShot("geometry_panel.png", Control("frm_geometry")->grab());
}

TEST_F(GeometryPanelTest, OpeningWhileNotReadyOnlyBeeps) {
  state_->ui.ready = 0;
  // The prompter's beep count is cumulative, so the test compares with the count just before
  // opening.
  const std::size_t beeps = prompter_.beeps();
  Open();
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
}

TEST_F(GeometryPanelTest, CrackGroupsFollowTheCategoryAndTheCrack) {
  Open();
  Tick("chk_der1(2)");  // Cylinder
  EXPECT_TRUE(Control("frm_cyl")->isEnabled());
  EXPECT_TRUE(Control("frm_cyl1")->isEnabled());
  EXPECT_FALSE(Control("frm_plate")->isEnabled());
  // Ticked before the side is changed, so that External has to take away a choice that is in use;
  // the tick then falls back to chk_der3(0).
  Tick("chk_der3(3)");  // Circumf.
  Tick("chk_der2(1)");  // External: no circumferential through crack
  EXPECT_FALSE(Option("chk_der3(3)")->isVisible());
  EXPECT_TRUE(Option("chk_der3(0)")->Value());
  EXPECT_EQ(Option("chk_der3(1)")->Caption(), "Axial");
  Tick("chk_der2(0)");
  EXPECT_TRUE(Option("chk_der3(3)")->isVisible());
  // The side choice rewrites this caption without the period that the panel opens with ("Dbl.
  // Axial").
  EXPECT_EQ(Option("chk_der3(1)")->Caption(), "Dbl Axial");

  shots::KavroShot("geometry_panel_cylinder.png", Control("frm_geometry")->grab());
  Tick("chk_der1(1)");  // Welded joint
  shots::KavroShot("geometry_panel_weld.png", Control("frm_geometry")->grab());
  Tick("chk_der(4)");   // Cruciform: the crack is an edge crack, locked
  EXPECT_TRUE(Option("chk_weld(1)")->Value());
  EXPECT_FALSE(Option("chk_weld(0)")->isEnabled());
  // Leaving the cruciform joint has to unlock the button its rule disabled, or the other joints
  // could not have chk_weld(0) chosen.
  Tick("chk_der(1)");
  EXPECT_TRUE(Option("chk_weld(0)")->isEnabled());

  Tick("chk_der1(0)");
  Tick("chk_szc(1)");  // Edge: weight function or K-table, and the constraint
  shots::KavroShot("geometry_panel_edge.png", Control("frm_geometry")->grab());
  EXPECT_TRUE(Control("frm_corner(0)")->isVisible());
  EXPECT_TRUE(Control("frm_corner(1)")->isVisible());
  // Buttons 0 and 1 of chk_corn serve two cracks: weight function or K-table for an edge crack,
  // out-of-plane or in-plane for a corner crack. The captions must therefore be rewritten whenever
  // the crack changes.
  EXPECT_EQ(Option("chk_corn(0)")->Caption(), "Wt.Function");
  EXPECT_EQ(Option("chk_corn(1)")->Caption(), "K-Table");
  Tick("chk_corn(1)");
  // The constraint group goes with the weight function only; the K-table hides it.
  EXPECT_FALSE(Control("frm_corner(1)")->isVisible());
  Tick("chk_szc(4)");  // Corner
  EXPECT_TRUE(Control("frm_corner(0)")->isVisible());
  EXPECT_EQ(Option("chk_corn(0)")->Caption(), "Out-of-Plane");
  Tick("chk_szc(2)");
  EXPECT_FALSE(Control("frm_corner(0)")->isVisible());
}

TEST_F(GeometryPanelTest, OkCommitsTheTickedGeometryWithItsLimits) {
  Open();
  Tick("chk_der1(3)");  // Standard: residual and mean stress neglected
  // Checked before OK is pressed: the click on the category changes the problem definition itself,
  // without waiting for the commit.
  EXPECT_EQ(state_->problem.residualStress, engine::option::kNeglect);
  EXPECT_EQ(state_->problem.meanStress, engine::option::kNeglect);
  EXPECT_FALSE(Control("chk_resid_acc")->isEnabled());
  Tick("chk_ct(1)");
  Press("cmd_geom_done");
  // A reference into State, so the checks after the second OK read the newly committed values
  // through the same name.
  const ComponentGeometry& g = state_->geometry;
  EXPECT_EQ(g.category, category::kStandard);
  // Committed codes count from 1 and button indexes from 0: chk_ct(1) gives specimen 2, and
  // further down chk_szc(4) gives crack case 5 and chk_corn(1) gives corner 2.
  EXPECT_EQ(g.specimen, 2);
  EXPECT_EQ(g.sifFactor, 1000);
  EXPECT_EQ(g.twoPointCrack, 0);
  EXPECT_DOUBLE_EQ(g.maxCrackSize, 80);  // 0.8 W, W = 100
  EXPECT_DOUBLE_EQ(g.minCrackSize, 20);  // 0.2 W
  EXPECT_EQ(g.crackDirectionName, "LENGTH");
  // A specimen is loaded by a force: the loading shows in the force unit.
  EXPECT_EQ(state_->loading.unitCaptionBracketed, "[kN]");
  EXPECT_FLOAT_EQ(state_->loading.displayFactor, state_->display.loadFactor);
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  EXPECT_FALSE(window_->menus().Find("mnu_crack_load")->Enabled());
  EXPECT_EQ(Recorded("geometry"), 1);
  EXPECT_TRUE(prompter_.asked().empty());

  // Going back from the specimen to a plate shows that the crack loading menu, disabled by the
  // first OK, is enabled again.
  Open();
  Tick("chk_der1(0)");
  Tick("chk_szc(4)");
  Tick("chk_corn(1)");  // in-plane corner crack
  Press("cmd_geom_done");
  EXPECT_EQ(g.category, category::kPlate);
  EXPECT_EQ(g.crackCase, 5);
  EXPECT_EQ(g.corner, 2);
  EXPECT_DOUBLE_EQ(g.minAspectRatio, 0.2);
  EXPECT_TRUE(window_->menus().Find("mnu_crack_load")->Enabled());
}

TEST_F(GeometryPanelTest, EdgeCrackWithKTableRenamesTheCrackLoadingMenu) {
  Open();
  Tick("chk_szc(1)");
  Tick("chk_corn(1)");
  Press("cmd_geom_done");
  EXPECT_EQ(state_->tables.kTableFlag, 1);
  EXPECT_EQ(window_->menus().Find("mnu_crack_load")->Caption(), "CLO/K-Table...");
  // The edge crack is still ticked from the first round, so the group with chk_corn(0) is visible
  // at once. The second commit has to take back both the flag and the caption.
  Open();
  Tick("chk_corn(0)");
  Press("cmd_geom_done");
  EXPECT_EQ(state_->tables.kTableFlag, 0);
  EXPECT_EQ(window_->menus().Find("mnu_crack_load")->Caption(), "Crack loading...");
}

TEST_F(GeometryPanelTest, JointReplacingPlateUnderResidualStressGoesToTheProblemDefinition) {
  Open();
  // The welded joint ticked earlier (its click neglects residual stress), then residual stress
  // accounted again, as a job file that holds both may leave them.
  Tick("chk_der1(1)");
  state_->problem.residualStress = engine::option::kAccount;
  // Queued before the press, because OK asks its question inside the click.
  prompter_.AddAnswer(rt::Answer::Ok);
  Press("cmd_geom_done");
  // An ASSERT, since the next lines index the first message.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, "Problem Definition will be changed...");
  EXPECT_EQ(prompter_.asked()[0].title, "  Crack Geometry");
  EXPECT_EQ(state_->geometry.category, category::kWeldedJoint);  // committed all the same
  EXPECT_EQ(Recorded("define problem"), 1);
}

TEST_F(GeometryPanelTest, CancelKeepsTheCommittedGeometryAndTheTicks) {
  Open();
  Tick("chk_der1(2)");
  Press("cmd_geom_cancel");
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  // The cylinder was only ticked, never committed, so State keeps the plate; the reopened panel
  // below still shows the cylinder. Ticks and committed geometry are separate and may differ.
  EXPECT_EQ(state_->geometry.category, category::kPlate);
  EXPECT_EQ(Recorded("geometry"), 0);
  Open();
  EXPECT_TRUE(Option("chk_der1(2)")->Value());
  Press("cmd_geom_show");
  EXPECT_EQ(Recorded("geometry window"), 1);
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

TEST_F(GeometryPanelTest, OkDrawsTheCommittedSketchInTheMainWindow) {
  // Must come before the press: with the name gone from the list, OK reaches the real drawing,
  // which sets the caption checked below.
  recording_->recorded.erase("geometry");  // the real sketch
  Open();
  Tick("chk_szc(3)");  // double edge
  Press("cmd_geom_done");
  // Object names are case-sensitive: frm_Geom is the main window's sketch, while frm_geom is the
  // frame of the picker.
  EXPECT_EQ(Control<pui::Frame>("frm_Geom")->Caption(), "Crack:  Double Edge");
  EXPECT_EQ(state_->geometry.sketchMode, 1);
  Control("frm_Geom")->show();
  Settle();
  shots::KavroShot("main_window_sketch.png", Control("frm_Geom")->grab());
}

// One bitmap per family of the sketch, saved for a look.
TEST(CrackSketchBitmap, EachFamilyDrawsOnAHiddenPicture) {
  const struct {
    const char* file;
    std::int16_t category, crackCase, corner;
    int mode;
  } families[] = {{"plate_semi_elliptical", 1, 1, 1, 2}, {"plate_edge", 1, 2, 1, 1},
                  {"plate_corner", 1, 5, 1, 2},          {"embedded", 5, 6, 1, 2},
                  {"welded_joint", 2, 1, 1, 1},
                  {"round_compact_tension", 4, 1, 1, 2},
                  {"cylinder", 3, 1, 1, 2}};
  for (const auto& f : families) {
    pui::BitmapTarget bitmap(900, 450);
    ComponentGeometry g;
    // The drawing is given the shown codes, not the committed ones, so only the shown fields are
    // filled in here.
    g.shownCategory = f.category;
    g.shownCrackCase = f.crackCase;
    g.shownCorner = f.corner;
    g.shownSpecimen = 2;
    g.sketchMode = static_cast<std::int16_t>(f.mode);
    DrawCrackGeometry(bitmap, g, SketchSettings{}, GeometryFrameCaption(g));
    const QImage& image = bitmap.Image();
    // The crack colour reached the picture (for the welded joint, the crack at the weld toe).
    const QRgb expected = qRgb(255, 0, 0);
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
      for (int x = 0; x < image.width() && !found; ++x) found = image.pixel(x, y) == expected;
    }
    EXPECT_TRUE(found) << f.file;
    shots::KavroShot(QString("sketch_%1.png").arg(f.file), image);
  }
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

// OK with the residual stress neglected updates the loading-ready flag: a constant loading
// needs no record, so the loading is ready; a history without history points is not.
TEST_F(GeometryPanelTest, OkUpdatesTheLoadingReadyFlag) {
  const struct {
    std::int16_t loadingKind;
    bool ready;
  } cases[] = {{engine::loading_kind::kConstant, true}, {engine::loading_kind::kHistory, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadingKind);
    state_->problem.loadingKind = c.loadingKind;
    // Starts from the opposite of the expected value, so an OK that left the flag alone would fail
    // in both rounds.
    state_->ui.loadingReady = !c.ready;
    Open();
    Press("cmd_geom_done");
    EXPECT_EQ(state_->ui.loadingReady, c.ready);
  }
}

// The main window's sketch lays out its frame in the bottom-left quarter of the client area
// and the picture inside it: Left 0.02, Top 0.07 / vertical factor, Width 0.96 and Height 0.92
// of the frame.
TEST_F(GeometryPanelTest, MainWindowSketchTakesTheBottomLeftQuarter) {
  QWidget* client = Control("form_main_client");
  QWidget* frame = Control("frm_Geom");
  // Without this move the test could pass on a layout left over from the window's start.
  frame->setGeometry(500, 10, 40, 30);  // anywhere else first
  // Called on the panel directly, because the "geometry" request is still on the recorded list and
  // would not draw.
  window_->Panels().geometry->DrawMainWindowSketch();
  EXPECT_EQ(frame->x(), 0);
  // Dividing by 2.0 keeps the half pixel and the tolerance takes up the rounding: a client area
  // 601 high gives 300.5, so 300 and 301 both pass.
  EXPECT_NEAR(frame->y(), client->height() / 2.0, 1);
  EXPECT_NEAR(frame->width(), client->width() / 2.0, 1);
  EXPECT_NEAR(frame->height(), client->height() / 2.0, 1);
  QWidget* picture = Control("Pic_Geom");
  const double vf = state_->display.verticalFactor;
  EXPECT_NEAR(picture->x(), 0.02 * frame->width(), 1);
  // Only the top offset is divided by the vertical factor. In a frame 400 high with a factor of
  // 1.25 the picture would start at 0.07 x 400 / 1.25 = 22.4, while its height stays 0.92 x 400 =
  // 368.
  EXPECT_NEAR(picture->y(), 0.07 * frame->height() / vf, 1);
  EXPECT_NEAR(picture->width(), 0.96 * frame->width(), 1);
  EXPECT_NEAR(picture->height(), 0.92 * frame->height(), 1);
  frame->show();
  Settle();
  shots::KavroShot("main_window_sketch_quarter.png", window_->grab());
}

}  // namespace
}  // namespace kavro::geometry::ui
