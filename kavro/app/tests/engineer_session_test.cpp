// A whole crack-growth analysis as an engineer does it, through the wired windows only: the
// program starts in a folder holding the examples, the warranty is accepted, the problem is
// defined in the Analysis Options, a centre-cracked plate is picked and dimensioned, a material
// is taken from the material database and a two-level block from the loading database, the
// crack sizes are typed into the data box, the a-N results file is armed and Calculate runs.
// The life read from the result caption is checked against the closed-form Paris life; the a-N
// page, its list and its Print Screen (bitmap and PDF) follow, the job is saved, the program
// started afresh, the job opened and the same life calculated again.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "common/testing/gui/gui_support.h"
#include "kavro/app/print_commands.h"
#include "kavro/app/tests/pdf_pages.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/records/data_folders.h"
#include "kavro/shell/settings_file.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "common/warranty/warranty_dialog.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/printer_target.h"

namespace kavro::app {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class EngineerSessionTest : public WiredMainTest {
 protected:
  void SetUp() override {
    MakeFolder("kavro_session_");
    ::common::testing::CopyAllExamples(KAVRO_EXAMPLES_DIR, folder_);
  }

  // Starts the program in the folder, as the desktop starts it (the warranty dialog shown when
  // asked for), with a prompter of its own.
  void StartProgram(bool warranty) {
    main_.reset();
    requests_.reset();
    windows_.reset();
    prompter_ = rt::ScriptedPrompter{};
    acknowledged_ = 0;
    StartOnScreen(12500, 9375, warranty);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    Settle();
  }

  State& S() { return *state_; }
  shell::FormMain& Main() { return *main_; }

  // The geometry panel: a centre crack in a plate `width` mm wide, picked and dimensioned in
  // the geometry picker; back in the main window.
  void PickCentreCrackPlate(const std::string& width) {
    Menu("mnu_geometry");
    ClickOn("chk_der1(0)");
    ClickOn("chk_szc(2)");
    Press("cmd_geom_show");
    shell::FormShow& show = Main().Show();
    ASSERT_TRUE(show.isVisible());
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
    Type(&show, ShowControl<ui::TextBox>("txt_geom(0)"), width);
    QTest::mouseClick(ShowControl("cmd_ok"), Qt::LeftButton);
    Settle();
    ExpectNoQuestion();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  }
  // Data Services on the crack-loading files: "Non-linear", "Open", the example bending
  // gradient chosen in the file dialog, which opens it in the point-table editor.
  void OpenBendingGradient() {
    Menu("mnu_crack_load");
    ClickOn("chk_nonlin");
    ClickOn("chk_input");
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bending_gradient.clo").string()));
    Press("cmd_data_do");
    EXPECT_EQ(closer.pending(), 0u);
  }
  // The right button on `w`: the captions of the pop-up menu it opens, joined by "|", or ""
  // when none opens. The item `choose` is then chosen (its Click runs), else the menu is closed
  // unused.
  static std::string RightClick(QWidget* w, const std::string& choose = {}) {
    if (w == nullptr) {
      ADD_FAILURE() << "no control to right-click";
      return {};
    }
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ui::ModalCloser closer;
    if (choose.empty()) {
      closer.Expect([](QWidget* popup) {
        if (qobject_cast<QMenu*>(popup) == nullptr) return false;
        popup->close();
        return true;
      });
    } else {
      closer.Expect(ui::ChooseMenuItem(choose));
    }
    QTest::mouseClick(w, Qt::RightButton, {}, w->rect().center());
    Settle();
    EXPECT_EQ(closer.unexpected(), 0) << w->objectName().toStdString();
    if (closer.seen().empty()) return {};
    EXPECT_EQ(closer.seen()[0].kind, "QMenu");
    return closer.seen()[0].text;
  }
  // Clicks `button` at the first look at the window events of a run for which `ready` holds.
  void ClickDuringRun(const std::string& button, std::function<bool()> ready) {
    auto* timer = new QTimer(&Main());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, button, ready] {
      QWidget* b = Control(button);
      if (b == nullptr || S().ui.ready != 0 || !b->isVisible() || !ready()) return;
      timer->stop();
      timer->deleteLater();
      QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start();
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int DarkPixels(const fs::path& bmp) {
    QImage image(QString::fromStdString(bmp.string()), "BMP");
    EXPECT_FALSE(image.isNull()) << bmp;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
  }

  // The steps of the whole session, in order; each leaves the windows as the next expects them.
  // The warranty accepted; a deterministic life under a spectrum; a centre-cracked plate.
  void DefineTheSpectrumProblem();
  // The material, the loading record and the crack sizes.
  void SelectMaterialLoadingAndCrackSizes();
  // The input windows' pop-ups and the geometry picker by its sketch.
  void OpenEachQuarterByItsPicture(shell::FormShow& show);
  // The a-N file armed and Calculate; `life` the life shown.
  void CalculateTheLife(const fs::path& anFile, float& life);
  // The a-N page of the file: its list, its views and its prints.
  void ReadTheAnPageListAndPrintIt(shell::FormShow& show, const fs::path& anFile);
  // The point-table editor left, the job saved as `job`.
  void SaveTheJob(shell::FormShow& show, const fs::path& job);
  // A new start: the job opened and calculated, changed and calculated, paused.
  void ReopenTheJobAndCalculateAgain(const fs::path& job, float life);
  // The problem made probabilistic; `tag` the initial crack's tag, clicked.
  void MakeTheInitialCrackRandom(ui::Label*& tag);
  // The crack made random, the simulation run, its page and prints.
  void SimulateAndViewTheResults(shell::FormShow& panel, ui::Label* tag, float life);
  // "Show Last" refused under the other final choice, shown under its own.
  void ShowLastUnderEachFinalChoice(shell::FormShow& panel);
  // The simulation broken at its first look at the window events.
  void BreakTheSimulation(shell::FormShow& panel);
};

// The closed-form life of a centre crack (K = S sqrt(pi a), the width far larger than the
// crack) under the Paris law da/dN = C dK^n with n = 3, grown from a0 to af (m): N = 2 (a0^-1/2 -
// af^-1/2) / (C S^3 pi^3/2). Under a block of levels S_i x n_i the growth per block is that of
// the equivalent range S^3 = sum n_i S_i^3 / sum n_i (Miner's rule for crack growth).
double CentreCrackParisLife(double c, double s3, double a0, double af) {
  return 2.0 * (1.0 / std::sqrt(a0) - 1.0 / std::sqrt(af)) / (c * s3 * std::pow(M_PI, 1.5));
}

void EngineerSessionTest::DefineTheSpectrumProblem() {

  // 1. The warranty accepted, the Analysis Options open: a deterministic a-N life under a
  // spectrum, grown cycle by cycle with the Paris law, mean stress neglected.
  common::warranty::WarrantyDialog* warranty = Main().Warranty();
  ASSERT_NE(warranty, nullptr);
  ASSERT_TRUE(warranty->isVisible());
  QTest::mouseClick(warranty->findChild<ui::CommandButton*>("Dialog_OKButton"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(Control("frm_analysis")->isVisible());
  for (const char* option : {"chk_life", "chk_probabil(0)", "chk_spectrum", "chk_cyc_cyc",
                             "chk_law(0)", "chk_neglect", "chk_resid_negl"}) {
    ClickOn(option);
  }
  // Next commits the options and leads to the first input missing: the loading, through Data
  // Services.
  Press("cmd_analysis_next");
  ExpectNoQuestion();
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_TRUE(Control("frm_data_serv")->isVisible());
  EXPECT_EQ(S().folders.mode, loading::data_mode::kLoadingDatabase);
  EXPECT_EQ(S().problem.target, 1);
  EXPECT_EQ(S().problem.analysisKind, 1);
  EXPECT_EQ(S().problem.loadingKind, 2);

  // 2. The geometry: a centre crack in a plate 1000 mm wide.
  ASSERT_NO_FATAL_FAILURE(PickCentreCrackPlate("1000"));
  EXPECT_EQ(S().geometry.committedWidth, 1000.0);
}

void EngineerSessionTest::SelectMaterialLoadingAndCrackSizes() {
  // 3. The material: Data Services opens the example database, Browse shows it, the
  // ferrite-pearlite set is marked and selected (Paris, C = 6.9E-12 m/cycle, n = 3).
  ASSERT_NO_FATAL_FAILURE(SelectFirstMaterial());
  ASSERT_GT(S().materialDatabase.batchCount, 0);  // the database of the start folder was read
  ExpectNoQuestion();
  EXPECT_EQ(S().material.title, "Ferrite-pearlite steels");
  EXPECT_EQ(S().material.coefficient, 6.9e-12);
  EXPECT_EQ(S().material.exponent, 3.0f);

  // 4. The loading: the loading database of the start folder, record 3 typed and selected
  // (120 MPa x 1000 and 80 MPa x 9000 cycles a block).
  Menu("mnu_loading");
  Press("cmd_data_do");  // Open: the database of the start folder is read
  EXPECT_TRUE(Control<ui::OptionButton>("chk_Input_Dbase")->Value());  // then Browse is offered
  Press("cmd_data_do");
  ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  Type("txt_Load_Db", "3");
  Press("Cmd_Load_Db_OK");
  ExpectNoQuestion();
  EXPECT_EQ(S().loading.record, 3);
  EXPECT_EQ(S().loading.title, "Two-level block, welded S355");
  EXPECT_TRUE(S().ui.loadingReady);
  // The record's ranges stand about a mean of 0; the mean typed into the spectrum window
  // lifts them to 0..120 and 20..100 MPa (R = 0 and 0.2).
  // "Calc&ulations" shows the data box and the input windows.
  Menu("mnu_calculations");
  ASSERT_TRUE(Control("SSmeant(0)")->isVisible());
  Type("SSmeant(0)", "60");
  ExpectNoQuestion();
  EXPECT_EQ(S().loading.mean, 60.0f);
  EXPECT_EQ(S().loading.smax, 120.0f);
  EXPECT_EQ(S().loading.smin, 0.0f);

  // 5. The crack sizes in the data box: from 3 to 20 mm.
  Type("Crack_aT(0)", "3");
  Type("Crack_aT(1)", "20");
  ExpectNoQuestion();
  ASSERT_EQ(S().mcs.nominalInitialCrack, 3.0);
  ASSERT_EQ(S().crack.finalCrack, 20.0);
}

void EngineerSessionTest::OpenEachQuarterByItsPicture(shell::FormShow& show) {
  // The input windows' pictures. Right-clicked, each offers the other windows of its quarter
  // (the spectrum of record 3 falls from level to level, so its distribution is offered); the
  // da/dN picture offers nothing without the "KQ" option. A double click on the geometry
  // sketch opens the geometry picker, whose sketch has no pop-up.
  struct Quarter {
    const char* picture;
    const char* menu;    // the captions offered, "" for no pop-up
    const char* choose;  // the item chosen
    const char* shown;   // the window it brings up
  };
  const char* const kLoadingItems =
      "Display Loading &Distribution|Display Loading &Spectrum|Display Crack Loading";
  for (const Quarter& q : {Quarter{"Pic_dN", "", "", "frm_dN"},
                           Quarter{"Pic_Spectr", kLoadingItems, "Display Loading Distribution",
                                   "frm_Distr"},
                           Quarter{"Pic_Distr", kLoadingItems, "Display Crack Loading", "frm_CLO"},
                           Quarter{"Pic_CLO", kLoadingItems, "Display Loading Spectrum",
                                   "frm_Spectr"}}) {
    SCOPED_TRACE(q.picture);
    EXPECT_EQ(RightClick(Control(q.picture), q.choose), q.menu);
    EXPECT_TRUE(Control(q.shown)->isVisible());
  }
  ExpectNoQuestion();
  QTest::mouseDClick(Control("Pic_Geom"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(RightClick(ShowControl("pic_geom")), "");
  QTest::mouseClick(ShowControl("cmd_cancel"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(show.isVisible());
  EXPECT_EQ(S().geometry.committedWidth, 1000.0);
  ExpectNoQuestion();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
}

void EngineerSessionTest::CalculateTheLife(const fs::path& anFile, float& life) {
  // 6. The a-N results file armed, a row every 20000 cycles, then Calculate.
  ThroughFileDialog(Main().menus().Find("mnu_aN_write", 0), anFile);
  Menu("mnu_aN_write", 1);
  ASSERT_TRUE(Control("frm_wrt_freq")->isVisible());
  Type("txt_wrt", "20000");
  Press("cmd_wrt(0)");
  ExpectNoQuestion();
  ASSERT_EQ(S().run.writeFrequency, 20000);
  Menu("mnu_calculate");
  ExpectNoQuestion();
  ASSERT_EQ(S().run.outcome, 1);
  life = S().result.life;
  const double cycles = S().result.lives[1];
  const double expected =
      CentreCrackParisLife(6.9e-12, (1000 * std::pow(120.0, 3) + 9000 * std::pow(80.0, 3)) / 1e4,
                           0.003, 0.020);
  EXPECT_NEAR(cycles, expected, 0.01 * expected);
  const std::string caption = Control<ui::Label>("Result")->Caption();
  EXPECT_EQ(caption.rfind("Fatigue life:", 0), 0u) << caption;
}

void EngineerSessionTest::ReadTheAnPageListAndPrintIt(shell::FormShow& show,
                                                      const fs::path& anFile) {
  // 7. The run ends in the main window; the a-N page shows the file once it is opened;
  // "&Numeric" lists the file; Print Screen of the page to a bitmap and to the printer (a PDF
  // page).
  ASSERT_TRUE(fs::exists(anFile));
  EXPECT_FALSE(show.isVisible());
  ThroughFileDialog(Main().menus().Item("mnu_aN_op"), anFile);
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  Trigger(show.menus().Item("mnu_an_list"));
  auto* list = ShowControl<ui::ListBox>("List1");
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->ListCount(), 1);
  // "&Draw" under the list brings the diagram back.
  auto* draw = ShowControl<ui::CommandButton>("cmd_draw");
  ASSERT_NE(draw, nullptr);
  ASSERT_TRUE(draw->isVisible());
  QTest::mouseClick(draw, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  const fs::path bmp = folder_ / "an_page.bmp";
  ThroughFileDialog(show.menus().Item("mnu_pbmp"), bmp);
  ASSERT_TRUE(fs::exists(bmp));
  EXPECT_GT(DarkPixels(bmp), 200);
  // To the printer: the a-N page of a file alone (the main screen is offered only with the
  // results of a run, below).
  fs::remove(folder_ / "page.pdf");
  Trigger(show.menus().Item("mnu_prt_form"));
  const std::string pdf = Read(folder_ / "page.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(PdfPageCount(folder_ / "page.pdf"), 1);
  // The analysis summary to a text file: it carries the material, the loading and the life.
  const fs::path summary = folder_ / "summary.txt";
  ThroughFileDialog(show.menus().Item("mnu_prt_file"), summary);
  const std::string report = Read(summary);
  EXPECT_NE(report.find("Ferrite-pearlite steels"), std::string::npos) << report;
  EXPECT_NE(report.find("Two-level block, welded S355"), std::string::npos) << report;
  // No printer here: the one message names the file the page went to.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, ui::PrintedToFileText((folder_ / "page.pdf").string()));
  acknowledged_ = prompter_.asked().size();
  ExpectNoQuestion();
  // The right button on the diagram offers its views; the a-K display replaces the a-N one.
  auto* diag = ShowControl("pic_diag");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display a-K"));
    QTest::mouseClick(diag, Qt::RightButton, {}, diag->rect().center());
    EXPECT_EQ(closer.pending(), 0u);
  }
  Settle();
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kSifResults);
  EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_geom")->Caption(), "Max SIF versus Crack  Length");
  // "&Numeric" of the a-K display lists the maximum SIF against the crack size. Its first row
  // is the start crack of 3 mm with the SIF of the run's first cycle: the block is written out
  // last level first, so that is the 80 MPa level, 20 to 100 MPa, and Kmax = 100 sqrt(pi 0.003)
  // = 9.708 MPa m^1/2 (the width correction of a 1000 mm plate is below 3E-5).
  Trigger(show.menus().Item("mnu_an_list"));
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_list")->Caption(), "Max SIF versus Crack Length");
  EXPECT_EQ(ShowControl<ui::Label>("Label1")->Caption(),
            std::string(10, ' ') + "a [mm]" + std::string(11, ' ') + "K [MPaVm]");
  ASSERT_GT(list->ListCount(), 1);
  std::istringstream firstRow(list->List(0));
  std::string a0, k0;
  firstRow >> a0 >> k0;
  EXPECT_EQ(a0, "3.0000");
  EXPECT_EQ(k0, "9.708");
  // "&Draw" draws the a-K diagram again; its pop-up leads back to the a-N display.
  QTest::mouseClick(draw, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
  EXPECT_EQ(RightClick(ShowControl("pic_geom"), "Display a-N"), "Display a-N|Display a-K");
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
  EXPECT_TRUE(diag->isVisible());
  ExpectNoQuestion();
}

void EngineerSessionTest::SaveTheJob(shell::FormShow& show, const fs::path& job) {
  // 8. Back in the main window, the job saved through the File menu.
  Trigger(show.menus().Item("mnu_back"));
  ASSERT_TRUE(Main().isVisible());
  // The point-table editor opened after the a-N page keeps its plot to itself: the right
  // button there offers no view of the a-N file (which would leave the editor for a diagram).
  ASSERT_NO_FATAL_FAILURE(OpenBendingGradient());
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kPointTableEditor);
  EXPECT_EQ(RightClick(ShowControl("pic_diag")), "");
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kPointTableEditor);
  EXPECT_TRUE(ShowControl("frm_diag2")->isVisible());
  QTest::mouseClick(ShowControl("cmd_CLO_canc"), Qt::LeftButton);
  Settle();
  ExpectNoQuestion();
  ASSERT_TRUE(Main().isVisible());
  ThroughFileDialog(Main().menus().Find("mnu_start", 1), job);
  ASSERT_TRUE(fs::exists(job));
  ExpectNoQuestion();
}

void EngineerSessionTest::ReopenTheJobAndCalculateAgain(const fs::path& job, float life) {
  // 9. A new start of the program: the job opened, Calculate gives the same life.
  StartProgram(/*warranty=*/false);
  ThroughFileDialog(Main().menus().Find("mnu_start", 0), job);
  ExpectNoQuestion();
  EXPECT_EQ(S().geometry.committedWidth, 1000.0);
  EXPECT_EQ(S().loading.record, 3);
  EXPECT_EQ(S().loading.mean, 60.0f);
  EXPECT_EQ(S().loading.smax, 120.0f);
  EXPECT_EQ(S().material.title, "Ferrite-pearlite steels");
  // The opened problem is confirmed in the Analysis Options, then calculated.
  Menu("mnu_target");
  ASSERT_TRUE(Control("frm_analysis")->isVisible());
  EXPECT_TRUE(Control<ui::OptionButton>("chk_spectrum")->Value());
  Press("cmd_analysis_done");
  Menu("mnu_calculate");
  ExpectNoQuestion();
  ASSERT_EQ(S().run.outcome, 1);
  EXPECT_EQ(S().result.life, life);

  // An input changed after a run takes the shown life off the data box; each change is
  // calculated again before the next, and the last two put the problem back as it was.
  struct Change {
    const char* box;
    const char* value;
  };
  for (const Change& change : {Change{"Crack_aT(1)", "15"}, Change{"SSmeant(0)", "50"},
                               Change{"Crack_aT(1)", "20"}, Change{"SSmeant(0)", "60"}}) {
    SCOPED_TRACE(std::string(change.box) + " = " + change.value);
    ASSERT_TRUE(Control("Result")->isVisible());
    Type(change.box, change.value);
    ExpectNoQuestion();
    EXPECT_FALSE(Control("Result")->isVisible());
    Menu("mnu_calculate");
    ExpectNoQuestion();
    ASSERT_EQ(S().run.outcome, 1);
  }
  EXPECT_EQ(S().result.life, life);

  // Pause at the run's first look at the window events: the run waits with "&Continue" on the
  // button; Break ends it there with the life grown so far in the data box.
  ClickDuringRun("cmd_CRpause", [this] { return Control("cmd_CRpause")->isVisible(); });
  Menu("mnu_calculate");
  ASSERT_EQ(S().ui.ready, 0) << "the run did not pause";
  EXPECT_EQ(Control<ui::CommandButton>("cmd_CRpause")->Caption(), "&Continue");
  Press("cmd_CRbreak");
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_FALSE(S().run.pauseFlag);
  EXPECT_TRUE(Control("Result")->isVisible());
  EXPECT_LT(S().result.life, life);
}

void EngineerSessionTest::MakeTheInitialCrackRandom(ui::Label*& tag) {
  // 10. The same problem as a probabilistic one: the initial crack made random (normal, C.O.V.
  // 0.1) through its tag and the random-variable panel, then a short simulation with the fast
  // algorithm and a fixed start, which ends on the results page.
  Menu("mnu_target");
  ClickOn("chk_probabil(1)");
  Press("cmd_analysis_done");
  ExpectNoQuestion();
  ASSERT_EQ(S().problem.analysisKind, 2);
  tag = Control<ui::Label>("Crack_distr(0)");
  ASSERT_TRUE(tag != nullptr && tag->isVisible());
  QTest::mouseClick(tag, Qt::LeftButton);
  Settle();
}

void EngineerSessionTest::SimulateAndViewTheResults(shell::FormShow& panel, ui::Label* tag,
                                                    float life) {
  ASSERT_TRUE(ShowControl("frm_rand")->isVisible());
  QTest::mouseClick(ShowControl("chk_distr(2)"), Qt::LeftButton, {},
                    QPoint(6, ShowControl("chk_distr(2)")->height() / 2));
  Settle();
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_distr(0)")->Text(), "0.10");
  QTest::mouseClick(ShowControl("cmd_ok"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(tag->Caption(), "{N10}");
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  Type("No_simult", "100");
  for (const char* box : {"chk_StartNo(0)", "chk_StartNo(2)"}) {  // fixed start, fast
    QWidget* b = Control(box);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    Settle();
  }
  EXPECT_EQ(S().mcs.randomStart, 0);
  EXPECT_EQ(S().mcs.fastSimulation, 1);
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  // The run's end is reported with its counts.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "MCS Simulation Results");
  EXPECT_NE(prompter_.asked()[0].text.find(" - No of Simulations: 100"), std::string::npos);
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(S().mcs.sampleCounter, 100);
  EXPECT_EQ(ShowControl<ui::Frame>("frm_diag")->Caption(), "Life Distribution");
  // The median life lies near the deterministic life of the nominal crack.
  EXPECT_NEAR(S().mcs.results[50], life, 0.25 * life);

  // Print Screen of the results page with "also the main screen": one file of two pages.
  fs::remove(folder_ / "page.pdf");
  prompter_.AddAnswer(rt::Answer::Yes);
  Trigger(panel.menus().Item("mnu_prt_form"));
  ASSERT_EQ(prompter_.asked().size(), 3u);
  EXPECT_EQ(prompter_.asked()[1].text, "Would you like to print also the main screen?  ");
  EXPECT_EQ(prompter_.asked()[2].text, ui::PrintedToFileText((folder_ / "page.pdf").string()));
  EXPECT_EQ(PdfPageCount(folder_ / "page.pdf"), 2);
  acknowledged_ = prompter_.asked().size();

  // The diagram's pop-up changes the view: the probability plot on log-normal and on Weibull
  // paper, then the life distribution again.
  struct View {
    const char* choose;
    const char* caption;  // of the diagram's frame
  };
  for (const View& v : {View{"Probab.Plot: Log-norm", "Probability Plot  {Log-norm}"},
                        View{"Probab.Plot: Weibull", "Probability Plot  {Weibull}"},
                        View{"Life Distribution", "Life Distribution"}}) {
    SCOPED_TRACE(v.choose);
    EXPECT_EQ(RightClick(ShowControl("pic_diag"), v.choose),
              "Life Distribution|Probab.Plot: Log-norm|Probab.Plot: Weibull");
    EXPECT_EQ(ShowControl<ui::Frame>("frm_diag")->Caption(), v.caption);
  }
  // The readout labels: the fit label offers the fits, the unit label the life units (hours
  // too: the record has a block duration).
  EXPECT_EQ(RightClick(ShowControl("Res_prob(1)"), "Fit:  Log-norm"),
            "Fit:  No Fit  |Fit:  Log-norm|Fit:  Weibull ");
  EXPECT_EQ(ShowControl<ui::Label>("Res_prob(1)")->Caption(), "Fit:  Log-norm");
  EXPECT_EQ(S().mcs.fitType, simulation::fit::kLogNormal);
  ASSERT_GT(S().mcs.resultBlockDuration, 0);
  EXPECT_EQ(RightClick(ShowControl("Res_prob(0)"), "Life in Blocks"),
            "Life in Cycles|Life in Blocks|Life in Hours");
  EXPECT_EQ(S().dataBox.lifeUnit, 2);
  EXPECT_EQ(ShowControl<ui::Label>("Res_prob(0)")->Caption(), "Life  T [blk] ");
  ExpectNoQuestion();
}

void EngineerSessionTest::ShowLastUnderEachFinalChoice(shell::FormShow& panel) {
  // "Show Last" under the other final crack/life choice would read the lives of the file as
  // crack sizes: it is refused with a message; under the run's own choice it shows the page.
  Trigger(panel.menus().Item("mnu_back"));
  ASSERT_TRUE(Main().isVisible());
  RightClick(Control("Crack_a(1)"), "Final life");
  ASSERT_EQ(S().problem.finalLifeMode, 1);
  Trigger(Main().menus().Find("mnu_MCSres_LO", 0));
  ASSERT_EQ(prompter_.asked().size(), acknowledged_ + 1);
  EXPECT_EQ(prompter_.asked().back().text, shell::kShowLastOtherChoiceText);
  EXPECT_FALSE(panel.isVisible());
  acknowledged_ = prompter_.asked().size();
  RightClick(Control("Crack_a(1)"), "Final crack");
  ASSERT_EQ(S().problem.finalLifeMode, 0);
  Trigger(Main().menus().Find("mnu_MCSres_LO", 0));
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_diag")->Caption(), "Life Distribution");
  ExpectNoQuestion();
}

void EngineerSessionTest::BreakTheSimulation(shell::FormShow& panel) {
  // 11. The simulation again, broken by "&Brake" (the Cancel button while it runs) at its first
  // look at the window events: it ends after the sample in progress.
  Trigger(panel.menus().Item("mnu_back"));
  ASSERT_TRUE(Main().isVisible());
  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  // The standard algorithm, whose samples are integrated one by one (the fast one's closed
  // form ends the hundred samples before the window's events are looked at again).
  ASSERT_EQ(Control<ui::CheckBox>("chk_StartNo(2)")->Value(), 1);
  {
    QWidget* fast = Control("chk_StartNo(2)");
    QTest::mouseClick(fast, Qt::LeftButton, {}, QPoint(6, fast->height() / 2));
    Settle();
  }
  ASSERT_EQ(S().mcs.fastSimulation, 0);
  ClickDuringRun("cmd_MCS_opt(1)", [this] { return S().mcs.sampleCounter > 0; });
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_GT(S().mcs.sampleCounter, 0);
  EXPECT_LT(S().mcs.sampleCounter, 100);
}

TEST_F(EngineerSessionTest, DefineSelectCalculateReportPrintSaveAndReopen) {
  StartProgram(/*warranty=*/true);
  ASSERT_NO_FATAL_FAILURE(DefineTheSpectrumProblem());
  shell::FormShow& show = Main().Show();
  ASSERT_NO_FATAL_FAILURE(SelectMaterialLoadingAndCrackSizes());
  ASSERT_NO_FATAL_FAILURE(OpenEachQuarterByItsPicture(show));
  const fs::path anFile = folder_ / "plate.pro";
  float life = 0;
  ASSERT_NO_FATAL_FAILURE(CalculateTheLife(anFile, life));
  ASSERT_NO_FATAL_FAILURE(ReadTheAnPageListAndPrintIt(show, anFile));
  const fs::path job = folder_ / "plate_centre.prs";
  ASSERT_NO_FATAL_FAILURE(SaveTheJob(show, job));
  ASSERT_NO_FATAL_FAILURE(ReopenTheJobAndCalculateAgain(job, life));
  ui::Label* tag = nullptr;
  ASSERT_NO_FATAL_FAILURE(MakeTheInitialCrackRandom(tag));
  shell::FormShow& panel = Main().Show();
  ASSERT_NO_FATAL_FAILURE(SimulateAndViewTheResults(panel, tag, life));
  ASSERT_NO_FATAL_FAILURE(ShowLastUnderEachFinalChoice(panel));
  ASSERT_NO_FATAL_FAILURE(BreakTheSimulation(panel));
}

// The windows beside the life run, from start-up: the "K-a Diagram" target for a centre crack
// in a wide plate, with its table, its diagram and the way back to the table; then the
// point-table editor of Data Services with the example bending gradient, selected as the crack
// loading of the problem.
// The history picture, which the first journey (a spectrum) does not show: with the history of
// loading record 2 selected, a right click offers the loading and the crack loading, and
// "Display Loading" keeps the history on show.
TEST_F(EngineerSessionTest, HistoryPictureOffersTheLoadingByRightClick) {
  StartProgram(/*warranty=*/false);
  Menu("mnu_target");
  for (const char* option : {"chk_history", "chk_cyc_cyc", "chk_resid_negl"}) ClickOn(option);
  Press("cmd_analysis_done");
  ExpectNoQuestion();
  ASSERT_EQ(S().problem.loadingKind, 1);
  Menu("mnu_loading");
  Press("cmd_data_do");  // Open: the database of the start folder is read
  Press("cmd_data_do");  // Browse
  ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  Type("txt_Load_Db", "2");
  Press("Cmd_Load_Db_OK");
  ExpectNoQuestion();
  ASSERT_EQ(S().loading.record, 2);
  EXPECT_EQ(S().loading.title, "Synthetic flight history");
  Menu("mnu_calculations");
  ExpectNoQuestion();
  ASSERT_TRUE(Control("frm_Hist")->isVisible());
  const std::string offered = RightClick(Control("Pic_Hist"), "Display Loading");
  // Item 0 hidden, item 1 "Display Loading", item 2 as the menu was made (no pop-up before
  // this one changed it), item 3 (residual stress) hidden while the residual stress is
  // neglected.
  EXPECT_EQ(offered, "Display Loading|Display &Crack Loading");
  EXPECT_TRUE(Control("frm_Hist")->isVisible());
  EXPECT_FALSE(Control("frm_CLO")->isVisible());
  ExpectNoQuestion();
}

TEST_F(EngineerSessionTest, PointTableEditorAndKaDiagram) {
  StartProgram(/*warranty=*/false);
  shell::FormShow& show = Main().Show();

  // 1. The K-a target for a centre crack in a plate 1000 mm wide.
  Menu("mnu_target");
  ClickOn("chk_Ka_diagr");
  Press("cmd_analysis_done");
  ExpectNoQuestion();
  ASSERT_EQ(S().problem.target, 4);
  ASSERT_NO_FATAL_FAILURE(PickCentreCrackPlate("1000"));
  EXPECT_EQ(S().geometry.committedWidth, 1000.0);
  Menu("mnu_calculations");
  Menu("mnu_calculate");
  ExpectNoQuestion();
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kSifResults);
  auto* list = ShowControl<ui::ListBox>("List1");
  ASSERT_TRUE(list != nullptr && list->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_list")->Caption(), "SIF versus Crack Length");
  // From the start crack of 0.5 mm to the final crack of 8 mm, under the reference stress of
  // the crack loading, 50 MPa: K = 50 sqrt(pi a) F with F = sqrt(sec(pi a / W)) (Feddersen),
  // 1.0000 at 0.5 mm; K = 1.98 at 0.5 mm and 7.93 at 8 mm.
  ASSERT_EQ(S().tables.crackLoadingSref, 50.0f);
  ASSERT_GT(list->ListCount(), 1);
  const auto row = [list](int i) {
    std::istringstream in(list->List(i));
    std::string a, k, f;
    in >> a >> k >> f;
    return a + " " + k + " " + f;
  };
  EXPECT_EQ(row(0), "0.5000 1.98 1.0000");
  const std::string last = row(list->ListCount() - 1);
  EXPECT_EQ(last.substr(0, last.rfind(' ')), "8.0000 7.93");

  // 2. "&Draw": the diagram of the table, which has no pop-up for this target; "&Numeric" lists
  // the table again.
  QTest::mouseClick(ShowControl("cmd_draw"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_geom")->Caption(), "SIF versus Crack Length");
  EXPECT_EQ(RightClick(ShowControl("pic_geom")), "");
  Trigger(show.menus().Item("mnu_an_list"));
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(row(0), "0.5000 1.98 1.0000");
  ExpectNoQuestion();
  Trigger(show.menus().Item("mnu_back"));
  EXPECT_TRUE(Main().isVisible());
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

  // 3. Data Services on the crack-loading files: "Non-linear", "Open", the example file.
  ASSERT_NO_FATAL_FAILURE(OpenBendingGradient());
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kPointTableEditor);
  EXPECT_TRUE(ShowControl("frm_diag2")->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_diag2")->Caption(), "Crack Loading");
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_Name")->Text(), "Bending gradient");
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_points")->Text(), "5");
  // The gradient falls linearly from +1 at x/t = 0 to -1 at x/t = 1: 0.5 at 0.25, 0 at 0.5.
  for (const auto& [i, x, s] : {std::tuple{0, "0.0", "1.0"}, std::tuple{1, "0.25", "0.5"},
                                std::tuple{2, "0.5", "0.0"}, std::tuple{4, "1.0", "-1.0"}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ShowControl<ui::TextBox>(ui::ControlName("txt_CLOx", i))->Text(), x);
    EXPECT_EQ(ShowControl<ui::TextBox>(ui::ControlName("txt_CLOs", i))->Text(), s);
  }
  // The plot has no pop-up; "&Select" makes the table the crack loading of the analysis.
  EXPECT_EQ(RightClick(ShowControl("pic_diag")), "");
  QTest::mouseClick(ShowControl("cmd_CLO_OK"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(Main().isVisible());
  EXPECT_EQ(S().tables.crackLoadingName, "Bending gradient");
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
