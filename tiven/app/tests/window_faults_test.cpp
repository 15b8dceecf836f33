// Window faults a user met in tiven, each driven through the program as main() composes it:
// Enter in the password box, the locked cells of a material set with test data, the cyclic
// charts of the test-data editor (frame and point clicks), the Pf readout of the Monte Carlo
// results page and Print Screen, and the layout of the windows at two screen sizes.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/built_in_password.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "tiven/databases/database_password.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/diagrams/print_screen.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"
#include "tiven/testdata/test_data_chart.h"
#include "tiven/testdata/ui/test_data_editor.h"
#include "platform/ui/testmain/test_shots.h"

namespace tiven {
namespace {

namespace shots = platform::ui::testing;
namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

using app::testing::BuiltInPassword;

// The pixels of `image` inside `area` in the colour 0xRRGGBB.
int CountPixels(const QImage& image, QRgb rgb, QRect area) {
  area = area.intersected(image.rect());
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == rgb;
  }
  return count;
}

// The shown controls of window `top` that do not lie whole within it, each with its place in
// the window: a control cut off by the window's edge cannot be read or clicked whole. One pixel
// over an edge is the rounding of twips to pixels.
std::vector<std::string> ControlsOutside(const QWidget& top) {
  std::vector<std::string> outside;
  const QRect window = top.rect().adjusted(-1, -1, 1, 1);
  for (const QWidget* w : top.findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || w->window() != &top) continue;
    const QString name = w->objectName();
    const QRect place(w->mapTo(&top, QPoint(0, 0)), w->size());
    if (!window.contains(place)) {
      outside.push_back(name.toStdString() + " at " + std::to_string(place.left()) + "," +
                        std::to_string(place.top()) + " size " + std::to_string(place.width()) +
                        "x" + std::to_string(place.height()));
    }
  }
  return outside;
}

class WindowFaultsTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_window_faults_", true);
    CopyExamples();
  }

  // The program started as main() starts it, on a screen of the given size in pixels (15
  // twips a pixel).
  void StartProgram(int widthPixels = 833, int heightPixels = 625) {
    StartOnScreen(widthPixels, heightPixels);
  }

  // Define Problem: the analysis options as they start, a deterministic single case, or a
  // probabilistic one.
  void DefineProblem(bool probabilistic) {
    Menu("mnu_target");
    ASSERT_TRUE(Visible("frm_analysis"));
    Click("chk_single");
    Click(probabilistic ? "chk_SCF" : "chk_load");
    Click("cmd_analysis_done");
  }
  // The example results file copied into the work folder and opened by Open Results: the Monte
  // Carlo results page.
  void OpenExampleResultsFile() {
    const fs::path file = folder_ / "run.pin";
    fs::remove(file);
    fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res", file);
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file.string()));
    Menu("mnu_MCSres_O");
    ASSERT_EQ(closer.pending(), 0u);
  }
  // Data Services of the material database: read the database of the work folder, then the
  // chosen action.
  void MaterialServices(const std::string& action) {
    // The databases serve a defined problem.
    if (!window_->menus().Item("mnu_fatigue")->Enabled()) DefineProblem(false);
    Menu("mnu_fatigue");
    ASSERT_TRUE(Visible("frm_data_serv"));
    Click(action);
    Click("cmd_data_do");
  }
  // The material database read and opened for editing behind the password, typed and
  // accepted with Enter.
  void EditMaterialDatabase() {
    MaterialServices("chk_Read_Dbase");
    ASSERT_EQ(state().materialDatabase.batchCount, 1);
    MaterialServices("chk_Edit_Dbase");
    ASSERT_TRUE(Visible("frm_Paswd"));
    auto* box = Control("txt_passwd");
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    QTest::keyClicks(box, QString::fromStdString(BuiltInPassword()));
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
  }
  // The test-data editor of set 1 (S355-UML, whose constants come from its test data) opened
  // from the material database in the edit state.
  void OpenTestDataOfSet1() {
    Click("Text2(0)");
    Click("cmd_fatigue_Db_Test");
    ASSERT_TRUE(window().Show().isVisible());
    ASSERT_TRUE(ShowControl("frm_diag2")->isVisible());
  }
};

// Enter in the password box accepts the password, as the Accept button does, although Data
// Services beneath holds the window's default button (its Cancel): the panel stays, the
// password frame goes, the database opens for editing. Enter elsewhere in Data Services still
// presses its Cancel.
TEST_F(WindowFaultsTest, EnterInThePasswordBoxAcceptsThePassword) {
  StartProgram();
  EditMaterialDatabase();
  EXPECT_TRUE(state().databaseLock.unlocked());
  EXPECT_FALSE(Visible("frm_Paswd"));
  EXPECT_TRUE(Visible("frm_Fatigue_Dbase"));

  Menu("mnu_fatigue");
  ASSERT_TRUE(Visible("frm_data_serv"));
  Control("chk_Read_Dbase")->setFocus();
  Settle();
  QTest::keyClick(Control("chk_Read_Dbase"), Qt::Key_Return);
  Settle();
  EXPECT_FALSE(Visible("frm_data_serv"));
}

// A wrong password changes nothing: the frame stays open over Data Services with its message,
// the focus in its box, and Enter there tries again instead of closing the panel; the frame
// covers none of the buttons on show; the right password then goes on with the edit.
TEST_F(WindowFaultsTest, WrongPasswordLeavesTheFrameOpenWithItsMessage) {
  StartProgram();
  MaterialServices("chk_Read_Dbase");
  ASSERT_EQ(state().materialDatabase.batchCount, 1);
  MaterialServices("chk_Edit_Dbase");
  ASSERT_TRUE(Visible("frm_Paswd"));
  QWidget* frame = Control("frm_Paswd");
  const QRect frameRect(frame->mapTo(window_.get(), QPoint(0, 0)), frame->size());
  for (QPushButton* b : window_->findChildren<QPushButton*>()) {
    if (frame->isAncestorOf(b) || !b->isVisible()) continue;
    const QRect buttonRect(b->mapTo(window_.get(), QPoint(0, 0)), b->size());
    EXPECT_FALSE(frameRect.intersects(buttonRect)) << b->objectName().toStdString();
  }
  auto* box = Control("txt_passwd");
  auto* message = Control<QLabel>("lbl_passwd");
  EXPECT_FALSE(message->isVisible());
  for (const char* typed : {"wrong", ""}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
    EXPECT_FALSE(state().databaseLock.unlocked());
    EXPECT_TRUE(Visible("frm_Paswd"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text().toStdString(), "Wrong password, try again.");
    // The message stands under the box, inside the frame.
    EXPECT_GE(message->y(), box->y() + box->height());
    EXPECT_LE(message->y() + message->height(), frame->height());
    EXPECT_TRUE(Visible("frm_data_serv"));
    EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  QTest::keyClicks(box, QString::fromStdString(BuiltInPassword()));
  QTest::keyClick(box, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(state().databaseLock.unlocked());
  EXPECT_FALSE(Visible("frm_Paswd"));
  EXPECT_TRUE(Visible("frm_Fatigue_Dbase"));
}

// The cells of a set whose constants come from its test data take no typing in the edit
// state: Sf' 770 typed over S355-UML's 765 leaves the cell at 765 and the database at 765,
// also after saving. A set without test data takes its typed value.
TEST_F(WindowFaultsTest, CellsOfASetWithTestDataShowOnlyWhatIsKept) {
  StartProgram();
  EditMaterialDatabase();
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  const auto& sets = state().materialDatabase.batches[1].sets;
  ASSERT_EQ(sets[1].setName, "S355-UML");
  ASSERT_NE(sets[1].testDataName, "No fatigue data");
  ASSERT_EQ(sets[2].testDataName, "No fatigue data");
  EXPECT_TRUE(Control<pui::TextBox>("Text7(0)")->Locked());
  EXPECT_FALSE(Control<pui::TextBox>("Text7(1)")->Locked());
  Type("Text7(0)", "770");
  EXPECT_EQ(Control<pui::TextBox>("Text7(0)")->Text(), "765.0");
  EXPECT_FLOAT_EQ(sets[1].fatigueSf, 765.0f);
  Type("Text2(0)", "Renamed");
  EXPECT_EQ(Control<pui::TextBox>("Text2(0)")->Text(), "S355-UML");
  Type("Text7(1)", "1510");
  EXPECT_FLOAT_EQ(sets[2].fatigueSf, 1510.0f);
  EXPECT_EQ(Control<pui::TextBox>("Text7(1)")->Text(), "1510");
  Click("cmd_Fatigue_Db_Cancel");
  MaterialServices("chk_Save_Dbase");
  MaterialServices("chk_Read_Dbase");
  EXPECT_FLOAT_EQ(state().materialDatabase.batches[1].sets[1].fatigueSf, 765.0f);
  EXPECT_FLOAT_EQ(state().materialDatabase.batches[1].sets[2].fatigueSf, 1510.0f);
  MaterialServices("chk_Input_Dbase");
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  EXPECT_FALSE(Control<pui::TextBox>("Text7(0)")->Locked());  // browsing locks nothing
}

// "Display Cyclic Curve" of the test-data editor: the lower chart (stress against plastic
// strain) shows its grid and discs inside an unfilled frame, on the screen. The set closed
// and opened again in that view: a click on a disc of the upper chart takes the point out of
// the K', n' fit.
TEST_F(WindowFaultsTest, CyclicChartsOfTheTestDataEditor) {
  StartProgram(1920, 1080);
  EditMaterialDatabase();
  OpenTestDataOfSet1();
  auto* picture = ShowControl<pui::PictureBox>("pic_diag");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Display Cyclic Curve"));
    QTest::mouseClick(picture, Qt::RightButton, {}, picture->UserToWidget(400, 50));
    Settle();
    ASSERT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(state().testData.chartChoice, 1);
  // The lower plot area, from x 80 to 700 and y -190 to -45, in pixels.
  const QPoint a = picture->UserToWidget(80, -45);
  const QPoint b = picture->UserToWidget(700, -190);
  const QRect lower = QRect(a, b).normalized().adjusted(3, 3, -3, -3);
  const QImage shown = picture->Image();
  const int area = lower.width() * lower.height();
  EXPECT_LT(CountPixels(shown, 0x008000, lower), area / 10) << "lower chart filled";
  EXPECT_GT(CountPixels(shown, 0x808080, lower), 100) << "no decade grid";
  EXPECT_GT(CountPixels(shown, 0xE0E0E0, lower), 100) << "no intermediate grid";

  // Closed, opened again: the cyclic view as it was left.
  ClickShow("cmd_CLO_canc");
  ASSERT_FALSE(window().Show().isVisible());
  OpenTestDataOfSet1();
  ASSERT_EQ(state().testData.chartChoice, 1);
  // A point of the upper chart whose disc shows its own colour at its centre (the fitted
  // curve, of another green, may cross the centre of others).
  const testdata::TestDataChartState& chart = windows_->databases->testDataEditor().chartState();
  const testdata::FatigueTestData& points = state().testData;
  QPoint at(-1, -1);
  for (int i = 1; i <= testdata::PointCount(points) && at.x() < 0; ++i) {
    const double x = 80 + chart.curveStrainScale * 10000 * points.strain[i];
    const double y = chart.curveStressScale * state().display.stressFactor * points.stress[i];
    if (picture->Point(x, y) == static_cast<std::int64_t>(platform::draw::Rgb(0, 128, 0))) {
      at = picture->UserToWidget(x, y);
    }
  }
  ASSERT_GE(at.x(), 0) << "no included point on the upper chart";
  const testdata::FatigueTestData& data = state().testData;
  const auto flags = data.useCyclic;
  // The pointer moved onto the disc (no button held): the readout of the point.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(picture->mapToGlobal(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  Settle();
  const std::string tip = pui::ToolTipText(picture);
  EXPECT_EQ(tip.rfind("Data #", 0), 0u) << tip;
  EXPECT_NE(tip.find(": EpsT = "), std::string::npos) << tip;
  QTest::mouseClick(picture, Qt::LeftButton, {}, at);
  Settle();
  int omitted = 0;
  for (std::size_t i = 0; i < flags.size(); ++i) omitted += flags[i] == 1 && data.useCyclic[i] == 0;
  EXPECT_EQ(omitted, 1) << "a click on an included point leaves the K', n' fit unchanged";
}

// The Monte Carlo results page opened from a results file shows its result: Print Screen stays
// enabled with the focus in the Pf readout; a typed change takes it away, and leaving the box
// with its text as the page showed it, by Enter or by a click elsewhere, gives it back (Print
// Summary stays off for a page from a file).
TEST_F(WindowFaultsTest, ResultsPageCanBePrintedAfterThePfReadout) {
  StartProgram();
  DefineProblem(true);
  ASSERT_NO_FATAL_FAILURE(OpenExampleResultsFile());
  shell::FormShow& show = window().Show();
  ASSERT_TRUE(show.isVisible());
  ASSERT_EQ(state().ui.secondaryMode, 5);
  show.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
  auto* pf = ShowControl<pui::TextBox>("Res_probT(0)");
  pf->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pf->hasFocus(); }));
  Settle();
  EXPECT_TRUE(show.menus().Item("mnu_prt")->Enabled());
  QTest::keyClick(pf, Qt::Key_End);
  QTest::keyClick(pf, Qt::Key_1);
  Settle();
  EXPECT_FALSE(show.menus().Item("mnu_prt")->Enabled());
  QTest::keyClick(pf, Qt::Key_Backspace);
  QTest::keyClick(pf, Qt::Key_Return);
  Settle();
  EXPECT_FALSE(pf->hasFocus());
  EXPECT_TRUE(show.menus().Item("mnu_prt")->Enabled());
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());

  // Into the box again by a click, a typed change, on by Tab to the life readout (the Pf text
  // as before), out of it by Enter.
  QTest::mouseClick(pf, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(pf->hasFocus());
  EXPECT_TRUE(show.menus().Item("mnu_prt")->Enabled());
  QTest::keyClick(pf, Qt::Key_End);
  QTest::keyClick(pf, Qt::Key_1);
  QTest::keyClick(pf, Qt::Key_Backspace);
  Settle();
  EXPECT_FALSE(show.menus().Item("mnu_prt")->Enabled());
  QTest::keyClick(pf, Qt::Key_Tab);
  Settle();
  auto* life = ShowControl<pui::TextBox>("Res_probT(1)");
  ASSERT_TRUE(life->hasFocus());
  EXPECT_TRUE(show.menus().Item("mnu_prt")->Enabled());
  QTest::keyClick(life, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(show.menus().Item("mnu_prt")->Enabled());
}

// A constant amplitude of 1E+30 typed into the loading window is shown in powers of ten: its
// caption stays clear of the mean stress beside it.
TEST_F(WindowFaultsTest, HugeAmplitudeKeepsClearOfTheMeanStress) {
  StartProgram();
  Menu("mnu_target");
  Click("chk_single");
  Click("chk_constant");
  Click("cmd_analysis_done");
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  ASSERT_TRUE(Visible("frm_Spectr"));
  Click("SSmax(0)");
  auto* box = Control<pui::TextBox>("SSmaxt(0)");
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
  box->selectAll();
  QTest::keyClicks(box, "1E+30");
  QTest::keyClick(box, Qt::Key_Tab);
  Settle();
  EXPECT_FLOAT_EQ(state().loading.rangeMax, 2e30f);
  auto* amplitude = Control<pui::Label>("SSmax(0)");
  auto* mean = Control<pui::Label>("SSmean");
  EXPECT_EQ(amplitude->Caption().rfind("1.0E+30", 0), 0u) << amplitude->Caption();
  const QRect a(amplitude->mapTo(window_.get(), QPoint(0, 0)),
                QSize(amplitude->fontMetrics().horizontalAdvance(amplitude->text()),
                      amplitude->height()));
  const QRect m(mean->mapTo(window_.get(), QPoint(0, 0)), mean->size());
  EXPECT_FALSE(a.intersects(m)) << amplitude->Caption() << " over " << mean->Caption();
}

// The windows at the two screen sizes of the user: the main window with the quarter windows,
// the Monte Carlo results page, the material database and the test-data editor each show every
// control whole within the window, and the windows fit on the screen. The pictures are written
// for a person to look at when TIVEN_SHOT_DIR names a folder.
TEST_F(WindowFaultsTest, WindowsAtTwoScreenSizes) {
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    auto expectWhole = [&](const QWidget& top, const char* what) {
      EXPECT_LE(top.width(), screen.width()) << what << " at " << size;
      EXPECT_LE(top.height(), screen.height()) << what << " at " << size;
      std::string outside;
      for (const std::string& control : ControlsOutside(top)) outside += "\n  " + control;
      EXPECT_TRUE(outside.empty()) << what << " at " << size << " (" << top.width() << "x"
                                   << top.height() << "), outside:" << outside;
    };
    StartProgram(screen.width(), screen.height());
    DefineProblem(true);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    Settle();
    expectWhole(window(), "main window");
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("main_" + size + ".png"),
                    window().grab());
    if (window().menus().Item("mnu_pform")->Enabled()) {
      Menu("mnu_pform");
      const std::string page = shots::ShotPathString(shots::kTivenShots, "page_" + size + ".pdf");
      if (!page.empty() && fs::exists(folder_ / "tiven_print.pdf")) {
        fs::copy_file(folder_ / "tiven_print.pdf", page, fs::copy_options::overwrite_existing);
      }
    }
    OpenExampleResultsFile();
    Settle();
    expectWhole(window().Show(), "results page");
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("mcs_" + size + ".png"),
                    window().Show().grab());
    Menu(window().Show().menus(), "mnu_back");
    EditMaterialDatabase();
    expectWhole(window(), "material database");
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("matdb_" + size + ".png"),
                    window().grab());
    OpenTestDataOfSet1();
    expectWhole(window().Show(), "test-data editor");
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("testdata_" + size + ".png"),
                    window().Show().grab());
  }
}

// A printer page of `widthTwips` x `heightTwips` that keeps every line in page pixels.
class PageLines : public platform::draw::RecordingTarget {
 public:
  PageLines(double widthTwips, double heightTwips)
      : RecordingTarget(platform::draw::TargetKind::PrinterPage, widthTwips, heightTwips) {}
  std::vector<QRectF> seen;

 protected:
  void RenderLine(const platform::draw::LineOp& op) override {
    RecordingTarget::RenderLine(op);
    seen.push_back(QRectF(QPointF(ToDeviceX(op.x1), ToDeviceY(op.y1)),
                          QPointF(ToDeviceX(op.x2), ToDeviceY(op.y2)))
                       .normalized());
  }
};

// Print Screen to the printer: the frames of the four windows on the page lie side by side,
// none reaching into another, so no frame edge runs as a line through the loading window or
// the data box. Pages: letter landscape, A4 landscape inside quarter-inch margins (height over
// width 0.694, where the left windows used to reach 0.44 inch into the right ones) and a
// wide page (0.60).
TEST_F(WindowFaultsTest, PrintScreenPageKeepsTheFourWindowsApart) {
  StartProgram();
  Menu("mnu_target");
  Click("chk_single");
  Click("chk_constant");
  Click("cmd_analysis_done");
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  ASSERT_TRUE(Visible("frm_DBox"));
  struct Page {
    const char* name;
    double width, height;
  };
  for (const Page& p : {Page{"letter", 15120, 11520}, Page{"A4", 16114, 11189},
                        Page{"wide", 16000, 9600}}) {
    PageLines page(p.width, p.height);
    diagrams::ui::MainWindowControls controls(window());
    diagrams::DrawQuarterWindows(page, state(), controls);
    std::vector<QRectF> frames;
    const auto lines = page.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == platform::draw::LineKind::Box && page.seen[i].width() > 100) {
        frames.push_back(page.seen[i]);
      }
    }
    ASSERT_EQ(frames.size(), 4u) << p.name;
    for (std::size_t a = 0; a < frames.size(); ++a) {
      for (std::size_t b = a + 1; b < frames.size(); ++b) {
        EXPECT_FALSE(frames[a].adjusted(1, 1, -1, -1).intersects(frames[b]))
            << p.name << ": window " << a << " reaches into window " << b << " (x "
            << frames[a].left() << ".." << frames[a].right() << " and " << frames[b].left()
            << ".." << frames[b].right() << ")";
      }
      EXPECT_LE(frames[a].right(), p.width / 15) << p.name;
    }
  }
}

// Print Summary to File with a name typed without an extension saves the summary with ".txt",
// as the dialog's filter says; a name with an extension keeps it. The life comes from a
// material and a loading record of the databases and a typed Kt.
TEST_F(WindowFaultsTest, SummaryFileTypedWithoutExtensionTakesTxt) {
  StartProgram();
  DefineProblem(false);
  MaterialServices("chk_Read_Dbase");
  MaterialServices("chk_Input_Dbase");
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Click("Text5(1)");
  Click("cmd_fatigue_Db_OK");
  ChooseLoadingRecord1();
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  Menu("mnu_calculate");
  ClickShow("Cmd_Cont");
  ASSERT_TRUE(Control("Result")->isVisible());
  struct Case {
    const char* typed;
    const char* written;
  };
  for (const Case& c : {Case{"summary", "summary.txt"}, Case{"named.out", "named.out"}}) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / c.typed).string()));
    Menu("mnu_pfile");
    EXPECT_EQ(closer.pending(), 0u) << c.typed;
    EXPECT_TRUE(fs::exists(folder_ / c.written)) << c.typed;
  }
  EXPECT_FALSE(fs::exists(folder_ / "summary"));
}

// Changed test data saved before another file is opened, under a name typed without an
// extension: written with the filter's ".lft", which the editor's Open dialog lists.
TEST_F(WindowFaultsTest, TestDataSavedWithoutAnExtensionTakesLft) {
  StartProgram();
  EditMaterialDatabase();
  OpenTestDataOfSet1();
  ASSERT_GT(testdata::PointCount(state().testData), 0);
  state().testData.changed = 1;
  prompter().AddAnswer(platform::runtime::Answer::Yes);  // save the current data first
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "tests").string()));
    ClickShow("cmd_CLO_open");
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_FALSE(prompter().asked().empty());
  EXPECT_EQ(prompter().asked().back().text, "Save the current Test Data to file?");
  EXPECT_TRUE(fs::exists(folder_ / "tests.lft"));
  EXPECT_FALSE(fs::exists(folder_ / "tests"));
}

// The headings of the test-data grid stand over their own columns at both screen sizes: no
// heading crosses the left edge of a value column, and the last one, "2N [rev]", is drawn
// whole inside its column.
TEST_F(WindowFaultsTest, TestDataGridHeadingsStandOverTheirColumns) {
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    StartProgram(screen.width(), screen.height());
    EditMaterialDatabase();
    OpenTestDataOfSet1();
    auto* header = ShowControl<pui::PictureBox>("pic_CLO");
    const QImage image = header->Image();
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("grid_header_" + size + ".png"),
                    image);
    auto text = [&](int x) {
      int dark = 0;
      for (int y = 0; y < image.height(); ++y) dark += qGray(image.pixel(x, y)) < 100;
      return dark > 0;
    };
    const char* columns[] = {"txt_CLOx(0)", "txt_CLOs(0)", "txt_CLOn(0)"};
    for (int k = 0; k < 3; ++k) {
      QWidget* cell = ShowControl(columns[k]);
      const int left = cell->mapTo(header->window(), QPoint(0, 0)).x() -
                       header->mapTo(header->window(), QPoint(0, 0)).x();
      for (int x = std::max(0, left - 1); x <= left + 1 && x < image.width(); ++x) {
        EXPECT_FALSE(text(x)) << size << ": a heading crosses the left edge of " << columns[k];
      }
      int inside = 0;
      for (int x = left + 2; x < std::min(image.width(), left + cell->width()); ++x) inside += text(x);
      EXPECT_GT(inside, 5) << size << ": no heading over " << columns[k];
      if (k == 2) {
        int beyond = 0;
        for (int x = left + cell->width(); x < image.width(); ++x) beyond += text(x);
        EXPECT_EQ(beyond, 0) << size << ": \"2N [rev]\" runs past its column";
        EXPECT_FALSE(text(image.width() - 1)) << size << ": \"2N [rev]\" is cut off";
      }
    }
  }
}

// The visible boxes under `root` with a text, each checked to show its whole text: the text's
// advance in the box's own font, with the frame and the edit's margins of 2 pixels a side,
// fits the box's width.
void ExpectBoxesShowTheirWholeText(QWidget* root, const std::string& where) {
  int checked = 0;
  for (auto* box : root->findChildren<pui::TextBox*>()) {
    if (!box->isVisibleTo(root) || box->text().isEmpty()) continue;
    QStyleOptionFrame option;
    option.initFrom(box);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QMargins margins = box->textMargins();
    const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text()) + 2 * frame +
                       2 * 2 + margins.left() + margins.right();
    EXPECT_LE(needed, box->width()) << where << ": " << box->objectName().toStdString()
                                    << " cuts \"" << box->text().toStdString() << "\"";
    ++checked;
  }
  EXPECT_GE(checked, 3) << where;
}

// Every value box of the four quarter windows and the readouts of the Monte Carlo results
// page show their whole text at both screen sizes (the Sr box cut "0.0" to ")0.0", the "Tr"
// and "Le.Tail" readouts lost their first digit).
TEST_F(WindowFaultsTest, ValueBoxesShowTheirWholeText) {
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    StartProgram(screen.width(), screen.height());
    DefineProblem(true);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    Settle();
    ExpectBoxesShowTheirWholeText(&window(), "main window " + size);
    OpenExampleResultsFile();
    Settle();
    ExpectBoxesShowTheirWholeText(ShowControl("pic_diag"), "results page " + size);
    Menu(window().Show().menus(), "mnu_back");
  }
}


// A value row on screen: the label ends at its "=" (its caption also holds the value and the
// unit for the printed page, and no glyph of them may show beside or under the box); where the
// row has a unit, the unit's own label stands clear right of the box, at its top, in the
// label's font, wide enough for its text.
void ExpectValueRowWhole(const QWidget* window, const pui::Label* label, const pui::TextBox* box,
                         const pui::Label* unit, const std::string& where) {
  const QRect b(box->mapTo(window, QPoint(0, 0)), box->size());
  const QRect l(label->mapTo(window, QPoint(0, 0)), label->size());
  EXPECT_LE(l.right(), b.left()) << where << ": the caption runs beside or under its box";
  const std::string caption = label->Caption();
  const QString upToSign = QString::fromStdString(caption.substr(0, caption.rfind('=') + 1));
  EXPECT_LE(l.width(), QFontMetrics(label->font()).horizontalAdvance(upToSign) + 1) << where;
  if (unit == nullptr) return;
  ASSERT_TRUE(unit->isVisible()) << where;
  EXPECT_EQ(unit->Caption(), "  MPa") << where;
  const QRect u(unit->mapTo(window, QPoint(0, 0)), unit->size());
  EXPECT_FALSE(u.intersects(b)) << where << ": the box covers its unit";
  EXPECT_GE(u.left(), b.right()) << where;
  EXPECT_GE(u.width(), QFontMetrics(unit->font()).horizontalAdvance(unit->text())) << where;
  EXPECT_EQ(unit->font(), label->font()) << where;
  EXPECT_EQ(u.top(), b.top()) << where;
}

// The value rows of the material windows and the data box at both screen sizes: the stress
// constants (Sf', K', Sy, E) and the residual stress Sr show their unit whole right of the box;
// every row's label ends at its "=", so no part of the value in its caption peeks out; also
// after a longer Sf' and a negative Sr are typed (the boxes change width, the units move).
TEST_F(WindowFaultsTest, ValueRowsShowTheirUnitWholeBesideTheirBoxes) {
  const struct {
    const char* label;
    const char* box;
    bool unit;
  } rows[] = {{"CycK", "CycKt", true},           {"CycSy", "CycSyt", true},
              {"CycE", "CycEt", true},           {"SNSf", "SNSft", true},
              {"ResStr(0)", "REsStrt(0)", true}, {"SCF(0)", "SCFt(0)", false},
              {"Cycn", "Cycnt", false},          {"SNb", "SNbt", false}};
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    StartProgram(screen.width(), screen.height());
    DefineProblem(false);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible("frm_Cyc")) << size;
    auto expectWhole = [&](const std::string& step) {
      for (const auto& row : rows) {
        const std::string where = size + " " + step + ": " + row.label;
        auto* label = Control<pui::Label>(row.label);
        auto* box = Control<pui::TextBox>(row.box);
        auto* unit = row.unit ? Control<pui::Label>(std::string(row.label) + "_unit") : nullptr;
        ASSERT_TRUE(label != nullptr && box != nullptr && (unit != nullptr || !row.unit)) << where;
        ExpectValueRowWhole(window_.get(), label, box, unit, where);
      }
    };
    expectWhole("start-up");
    const struct {
      const char* box;
      const char* typed;
      float* value;
    } entries[] = {{"SNSft", "12345.6", &state().material.strengthCoefficient},
                   {"REsStrt(0)", "-123.5", &state().notch.residualStress}};
    for (const auto& entry : entries) {
      auto* box = Control<pui::TextBox>(entry.box);
      ASSERT_NE(box, nullptr) << entry.box;
      QTest::mouseClick(box, Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << size << " " << entry.box;
      box->selectAll();
      QTest::keyClicks(box, entry.typed);
      QTest::keyClick(box, Qt::Key_Tab);
      Settle();
      ASSERT_FLOAT_EQ(*entry.value, std::stof(entry.typed)) << size;
      expectWhole(std::string(entry.typed) + " typed");
    }
  }
}

// The Monte Carlo results page at both screen sizes: the readout column (the life-unit and fit
// captions, the Pf, Tr and Le.Tail boxes, the Mean and COV lines) stands right of the
// probability plot, none of it over the plot's frame, and all of it inside the diagram.
TEST_F(WindowFaultsTest, ResultsPageReadoutsStandRightOfThePlot) {
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    StartProgram(screen.width(), screen.height());
    DefineProblem(true);
    OpenExampleResultsFile();
    auto* diagram = ShowControl<pui::PictureBox>("pic_diag");
    ASSERT_TRUE(diagram->isVisible()) << size;
    {
      pui::ModalCloser closer;
      closer.Expect(pui::ChooseMenuItem("Probab.Plot: Log-norm"));
      QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(diagram->width() / 2, 40));
      Settle();
      ASSERT_EQ(closer.seen().size(), 1u) << size;
    }
    ASSERT_NE(state().simulation.plotChoice, 0) << size;
    const QImage image = diagram->Image();
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("mcs_plot_" + size + ".png"),
                    window().Show().grab());
    // The plot: the sides of its grey frame, the outermost columns of the picture that are
    // grey over a third of its height (grid lines are dotted, text has no such runs).
    int plotRight = -1, plotLeft = image.width();
    for (int x = 0; x < image.width(); ++x) {
      if (CountPixels(image, 0x808080, QRect(x, 0, 1, image.height())) > image.height() / 3) {
        plotRight = std::max(plotRight, x);
        plotLeft = std::min(plotLeft, x);
      }
    }
    ASSERT_GT(plotRight, image.width() / 2) << size;
    const QRect plot(plotLeft, 0, plotRight - plotLeft + 1, image.height());
    int readouts = 0;
    for (const char* name : {"Res_prob(0)", "Res_prob(1)", "Res_probT(0)", "Res_probT(1)",
                             "Res_probT(2)"}) {
      QWidget* w = ShowControl(name);
      ASSERT_TRUE(w->isVisible()) << size << " " << name;
      const QRect r(w->mapTo(diagram, QPoint(0, 0)), w->size());
      EXPECT_FALSE(r.intersects(plot)) << size << ": " << name << " lies over the plot";
      EXPECT_LE(r.right(), diagram->width() - 1) << size << ": " << name << " is cut off";
      ++readouts;
    }
    EXPECT_EQ(readouts, 5);
    // The drawn lines of the column (Mean, COV, the captions of the boxes): black text right of
    // the plot, and the picture's last column clear of it (nothing cut at the edge).
    auto dark = [&](QRect area) {
      area = area.intersected(image.rect());
      int count = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 100;
      }
      return count;
    };
    EXPECT_GT(dark(QRect(plotRight + 1, 0, image.width(), image.height())), 100) << size;
    EXPECT_EQ(dark(QRect(image.width() - 2, 0, 2, image.height())), 0) << size;
    Menu(window().Show().menus(), "mnu_back");
  }
}

// The test-data editor, closed by its Cancel, leaves none of its frames shown in the secondary
// window (the chart frame "Fatigue Test Data" and the grid's frame): the analysis window that
// Calculate brings up next shows its own frames only.
TEST_F(WindowFaultsTest, ClosedTestDataEditorLeavesNoFrameBehind) {
  StartProgram();
  EditMaterialDatabase();
  OpenTestDataOfSet1();
  shell::FormShow& show = window().Show();
  ASSERT_EQ(ShowControl<pui::Frame>("frm_diag")->Caption(), "Fatigue Test Data");
  ClickShow("cmd_CLO_canc");
  ASSERT_FALSE(show.isVisible());
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  const char* editorFrames[] = {"frm_diag", "pic_diag", "frm_diag2", "pic_CLO", "scroll_CLO"};
  for (const char* name : editorFrames) {
    EXPECT_FALSE(ShowControl(name)->isVisibleTo(&show)) << name << " stays shown after Cancel";
  }
  Click("cmd_Fatigue_Db_Cancel");
  // A constant amplitude at its start values, calculated: the analysis window.
  Menu("mnu_target");
  Click("chk_single");
  Click("chk_constant");
  Click("cmd_analysis_done");
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  Menu("mnu_calculate");
  ASSERT_TRUE(show.isVisible());
  EXPECT_TRUE(ShowControl("frm_master")->isVisible());
  for (const char* name : editorFrames) {
    EXPECT_FALSE(ShowControl(name)->isVisible()) << name << " shows behind the analysis window";
  }
}

// The contrast ratio of two colours 0x00BBGGRR by the relative luminance of sRGB (WCAG 2).
double ContrastRatio(platform::draw::Color a, platform::draw::Color b) {
  auto luminance = [](platform::draw::Color c) {
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel((c >> 16) & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The header fields of the test-data editor are readable while they are edited: their text,
// red (255, 15, 0) while the field has the focus, stands on the white of a text box with a
// contrast of (1 + 0.05) / (0.216 + 0.05) = 3.9, where the window's brown (144, 84, 12) would
// give only (0.216 + 0.05) / (0.123 + 0.05) = 1.5.
TEST_F(WindowFaultsTest, TestDataHeaderFieldsAreReadableWhileEdited) {
  StartProgram();
  EditMaterialDatabase();
  OpenTestDataOfSet1();
  for (const char* name : {"txt_Name", "txt_points(0)", "txt_points(1)", "txt_points(2)"}) {
    auto* box = ShowControl<pui::TextBox>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << name;
    Settle();
    EXPECT_EQ(pui::ForeColor(box), 0x000FFFu) << name;
    EXPECT_GE(ContrastRatio(pui::ForeColor(box), pui::BackColor(box)), 3.0)
        << name << " back colour " << std::hex << pui::BackColor(box);
  }
}

// The "MCS Options" panel at both screen sizes: no option and neither the sample-size caption
// nor its box reaches into the frame's caption, and the box leaves its caption whole.
TEST_F(WindowFaultsTest, McsOptionsKeepClearOfTheFrameCaption) {
  for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    StartProgram(screen.width(), screen.height());
    DefineProblem(true);
    if (!window().menus().Item("mnu_calculate")->Enabled()) Menu("mnu_calculations");
    Menu("mnu_calculate");
    QWidget* frame = Control("Frm_MCS_opt");
    ASSERT_TRUE(frame->isVisible()) << size;
    shots::SaveShot(shots::kTivenShots, QString::fromStdString("mcs_options_" + size + ".png"),
                    frame->grab());
    // Inside the frame's border, below its caption.
    const QRect inside = frame->contentsRect();
    for (const char* name : {"chk_StartNo(0)", "chk_StartNo(1)", "chk_StartNo(2)",
                             "chk_StartNo(3)", "No_simul", "No_simult"}) {
      QWidget* w = Control(name);
      EXPECT_TRUE(inside.contains(w->geometry()))
          << size << ": " << name << " reaches the frame's caption or border";
    }
    EXPECT_FALSE(Control("No_simul")->geometry().intersects(Control("No_simult")->geometry()))
        << size << ": the sample-size box covers its caption";
  }
}

}  // namespace
}  // namespace tiven
