// tiven used as an engineer uses it, through its windows only: the program starts in a work
// folder holding the example files, the warranty is accepted, the problem is defined in the
// Analysis Options, a material is taken from the material database (after one edit behind the
// password, and a look at a set's test data in the test-data editor), a loading from the loading
// database, Kt is typed into the data box, Calculate runs and Continue shows the life, and the
// right clicks of the cyclic curve, the spectrum, the distribution and the damage window each
// show their view. Both windows
// are printed to bitmaps, the summary to a text file and a PDF, the job saved, the program
// started afresh in the same folder, the job opened and the same life calculated again; then
// the job as a master curve over Kt (its life caption's right click offers the units); a
// probabilistic run of 300 samples to its results page, its right-click plots, Print Screen
// with the main screen (two pictures) and the right clicks of its readout captions; a longer run
// broken off with "&Break"; and a constant amplitude whose life is worked out by hand, cleared
// from the screen when Kt changes; last the local stress-strain control output on the screen,
// paged with Next and ended with Continue. (The program has no Pause for a run.)
//
// The windows are composed as tiven/main.cpp composes them; messages are answered by the
// scripted prompter, file dialogs by the modal closer.
#include "tiven/app/program_windows.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/warranty/warranty_dialog.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "tiven/app/tests/built_in_password.h"
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/databases/database_password.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

using app::testing::BuiltInPassword;

// The life in cycles of a constant amplitude Sa about a zero mean at a notch Kt, worked out from
// the formulas: Neuber's rule (Kt Sa)^2 / E = sa ea on the cyclic stress-strain curve of
// Ramberg and Osgood, ea = sa / E + (sa / K')^(1/n') (the first loading and, by Masing's
// doubling, each half loop follow it, so the loops have a zero local mean and Morrow's
// correction vanishes), then the strain-life curve of Basquin, Coffin and Manson,
// ea = Sf' / E (2N)^b + ef' (2N)^c, solved for N. Both by bisection, in double precision.
struct StrainLifeConstants {
  double E, K, n, Sf, b, ef, c;
};
double HandLife(const StrainLifeConstants& m, double kt, double sa) {
  auto strain = [&](double sigma) { return sigma / m.E + std::pow(sigma / m.K, 1 / m.n); };
  const double neuber = kt * sa * kt * sa / m.E;
  double lo = 0, hi = kt * sa;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (mid * strain(mid) < neuber ? lo : hi) = mid;
  }
  const double ea = strain(lo);
  double logLo = 0, logHi = 12;  // 2N from 1 to 10^12 reversals
  for (int i = 0; i < 200; ++i) {
    const double mid = (logLo + logHi) / 2;
    const double reversals = std::pow(10.0, mid);
    const double curve = m.Sf / m.E * std::pow(reversals, m.b) + m.ef * std::pow(reversals, m.c);
    (curve > ea ? logLo : logHi) = mid;
  }
  return std::pow(10.0, logLo) / 2;
}

// The pixels of `image` in the colour 0xRRGGBB.
int CountPixels(const QImage& image, QRgb rgb) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == rgb;
  }
  return count;
}
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EngineerSessionTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    // The program starts in the work folder: its settings and databases lie there.
    MakeWorkFolder("tiven_engineer_session_", true);
    CopyExamples();
  }

  void StartProgram() {
    shell::FormMainOptions options;
    options.showWarranty = true;
    ComposedTivenTest::StartProgram(options, false);
    seen_ = 0;
  }
  const std::vector<rt::Question>& asked() { return prompter().asked(); }
  // The messages shown since the last look, taken off.
  std::vector<rt::Question> NewMessages() {
    std::vector<rt::Question> fresh(asked().begin() + static_cast<std::ptrdiff_t>(seen_),
                                    asked().end());
    seen_ = asked().size();
    return fresh;
  }
  void ExpectNoMessages(const std::string& step) {
    for (const rt::Question& q : NewMessages()) ADD_FAILURE() << step << ": \"" << q.text << "\"";
  }

  // The life the notch pass gives for the records as they stand, prepared as Calculate
  // prepares a deterministic run.
  float DirectLife(State s) {
    s.table.tableScale = 1.0f;
    s.notch.kt = s.notch.ktMax;
    s.loading.range = s.loading.rangeMax;
    s.loading.scale = s.loading.scaleMax;
    s.simulation.sampleCounter = 0;
    s.sequence.firstLevelCycles = s.loading.levelCycles[1];
    s.sequence.firstLevelValue = s.loading.levelValues[1];
    const int r = s.loading.record;
    s.result.cyclesPerBlock = static_cast<std::int32_t>(s.loadingDatabase.volume[r] + 0.5f);
    s.loading.levelCount = static_cast<std::int16_t>(s.loadingDatabase.levelCount[r] + 0.5f);
    s.material.strengthCoefficient = s.randomVariables.nominalStrengthCoefficient;
    s.material.ductilityCoefficient = s.randomVariables.nominalDuctilityCoefficient;
    s.material.cyclicCoefficient = s.randomVariables.nominalKPrime;
    platform::draw::RecordingTarget plot(platform::draw::TargetKind::ScreenPicture, 6000, 4000);
    platform::draw::RecordingTarget panel(platform::draw::TargetKind::ScreenPicture, 3000, 4000);
    engine::NullNotchHooks hooks;
    EXPECT_EQ(engine::RunNotchAnalysis(engine::NotchRecordsOf(s), plot, panel, nullptr, hooks),
              engine::NotchAnalysisStatus::kCompleted);
    return s.result.life;
  }

  // A right click on `w` (a picture or a label of either window), at a place no child control
  // covers, with the item `choice` of the pop-up chosen: the pop-up's items, joined by "|".
  std::string RightClickChoose(QWidget* w, const std::string& name, const std::string& choice) {
    EXPECT_NE(w, nullptr) << name;
    if (w == nullptr) return {};
    EXPECT_TRUE(w->isVisible()) << name << " is not on screen";
    QPoint at(w->width() / 2, w->height() / 2);
    for (const QPoint p : {QPoint(w->width() / 2, 40), QPoint(w->width() / 2, w->height() - 8),
                           QPoint(12, w->height() - 8), QPoint(w->width() - 12, 12)}) {
      if (w->childAt(p) == nullptr) {
        at = p;
        break;
      }
    }
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem(choice));
    QTest::mouseClick(w, Qt::RightButton, {}, at);
    Settle();
    EXPECT_EQ(closer.seen().size(), 1u) << name << ": no pop-up";
    EXPECT_EQ(closer.pending(), 0u) << name << ": \"" << choice << "\" not chosen";
    return closer.seen().empty() ? std::string() : closer.seen()[0].text;
  }

  // The life in blocks read back from the caption of the main window's result label.
  double LifeFromCaption() {
    auto* result = Control<pui::Label>("Result");
    EXPECT_TRUE(result->isVisible());
    const std::string caption = result->Caption();
    const std::string prefix = "Fatigue life:   ";
    EXPECT_EQ(caption.substr(0, prefix.size()), prefix) << caption;
    EXPECT_NE(caption.find(" [blk] "), std::string::npos) << caption;
    return std::strtod(caption.c_str() + prefix.size(), nullptr);
  }

  // Run > Calculate, then Continue in the analysis window: the life in blocks of the caption.
  double CalculateAndContinue(const std::string& bitmap = {}) {
    Menu("mnu_calculate");
    shell::FormShow& show = window().Show();
    EXPECT_TRUE(show.isVisible());
    EXPECT_FALSE(window().isVisible());
    if (!bitmap.empty()) {
      // Results > Print Screen > to File... while the analysis waits: a bitmap of the window.
      pui::ModalCloser closer;
      closer.Expect(pui::AcceptFile(bitmap));
      ShowMenu("mnu_pbmp");
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
    }
    auto* cont = ShowControl<pui::CommandButton>("Cmd_Cont");
    EXPECT_EQ(cont->Caption(), "&Continue");
    QTest::mouseClick(cont, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(show.isVisible());
    return LifeFromCaption();
  }

  std::size_t seen_ = 0;  // messages already looked at

  // The steps of the session, in order: each goes on from where the last left the program.
  void AcceptTheWarrantyAndDefineASingleCase();
  void TakeAMaterialEditedBehindThePassword(const std::string& password);
  void TakeLoadingRecord1();
  void CheckTheInputAndCalculate();
  void RightClickTheDiagrams();
  void PrintTheScreenAndTheSummary();
  void SaveReopenAndCalculateAgain();
  void SweepAMasterCurveOverKt();
  void RunAProbabilisticSingleCase();
  void BreakALongerRun();
  void CalculateAConstantAmplitudeByHand();
  void ShowTheControlOutputOnScreen();

  float expected_ = 0;  // the single case's life by the notch pass, in blocks
  double life_ = 0;     // the single case's life as its caption reads
};

void EngineerSessionTest::AcceptTheWarrantyAndDefineASingleCase() {
  // The warranty, accepted: the Analysis Options come up.
  common::warranty::WarrantyDialog* warranty = window().Warranty();
  ASSERT_NE(warranty, nullptr);
  ASSERT_TRUE(warranty->isVisible());
  Click(warranty->findChild<pui::CommandButton*>("Dialog_OKButton"), "Dialog_OKButton");
  ASSERT_TRUE(Visible("frm_analysis"));

  // The problem: a deterministic single case under a spectrum, nominal stresses, Neuber,
  // Morrow.
  for (const char* option : {"chk_single", "chk_load", "chk_spectrum", "chk_Nom_Str",
                             "chk_Neuber", "chk_Morrow"}) {
    Click(option);
    EXPECT_TRUE(Control<pui::OptionButton>(option)->Value()) << option;
  }
  Click("cmd_analysis_done");
  EXPECT_FALSE(Visible("frm_analysis"));
  EXPECT_EQ(state().problem.caseKind, engine::case_kind::kSingleCase);
  EXPECT_EQ(state().problem.runKind, engine::run_kind::kDeterministic);
  EXPECT_EQ(state().problem.loadingKind, engine::loading_kind::kSpectrum);
  ExpectNoMessages("Analysis Options");
}

void EngineerSessionTest::TakeAMaterialEditedBehindThePassword(const std::string& password) {
  // The material database of the work folder: opened, one cell edited behind the password,
  // saved without asking again, and set 2 selected.
  ASSERT_NO_FATAL_FAILURE(OpenMaterialDatabaseToEdit(password));
  ASSERT_TRUE(state().databaseLock.unlocked()) << "the built-in password was refused";
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  // The cyclic yield stress of 42CrMo4-UML, 649.6 in the example, becomes 650.
  Type("Text4(1)", "650");
  EXPECT_FLOAT_EQ(state().materialDatabase.batches[1].sets[2].yieldStrength, 650.0f);
  // The test data of set 1 in the editor of the secondary window: its chart's right click
  // offers the charts (the cyclic curve chosen), its Cancel goes back to the panel.
  Click("Text2(0)");
  Click("cmd_fatigue_Db_Test");
  ASSERT_TRUE(window().Show().isVisible());
  ASSERT_TRUE(ShowControl("frm_diag2")->isVisible());
  EXPECT_NE(RightClickChoose(ShowControl("pic_diag"), "test-data chart", "Display Cyclic Curve")
                .find("Display Fatigue Curves"),
            std::string::npos);
  EXPECT_EQ(state().testData.chartChoice, 1);
  ClickShow("cmd_CLO_canc");
  EXPECT_FALSE(window().Show().isVisible());
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  ExpectNoMessages("test-data editor");
  Click("cmd_Fatigue_Db_Cancel");
  EXPECT_FALSE(Visible("frm_Fatigue_Dbase"));
  // Exit of the edit leaves Save disabled until Data Services is opened again.
  Menu("mnu_fatigue");
  Click("chk_Save_Dbase");
  Click("cmd_data_do");
  EXPECT_FALSE(Visible("frm_Paswd"));  // given once in this run
  ExpectNoMessages("material database");
  Menu("mnu_fatigue");
  Click("chk_Input_Dbase");
  Click("cmd_data_do");
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Click("Text5(1)");
  Click("cmd_fatigue_Db_OK");
  EXPECT_EQ(state().material.name, "42CrMo4-UML");
  EXPECT_EQ(state().material.source, 1);
  EXPECT_FLOAT_EQ(state().material.cyclicYield, 650.0f);
  EXPECT_FLOAT_EQ(state().material.cyclicCoefficient, 1650.0f);
  ExpectNoMessages("material selection");
}

void EngineerSessionTest::TakeLoadingRecord1() {
  // The loading database of the work folder: record 1, the Gaussian spectrum of 8 steps
  // (top range 200 MPa, 10^6 cycles a block).
  Menu("mnu_loading");
  ASSERT_TRUE(Visible("frm_data_serv"));
  Click("chk_Read_Dbase");
  Click("cmd_data_do");
  ASSERT_EQ(state().loadingDatabase.recordCount, 3);
  Click("chk_Input_Dbase");
  Click("cmd_data_do");
  ASSERT_TRUE(Visible("frm_Load_Dbase"));
  EXPECT_EQ(window().Panels().loadingDatabase->browsedRecord, 1);
  Click("Cmd_Load_Db_OK");
  EXPECT_EQ(state().loading.record, 1);
  EXPECT_EQ(state().loading.source, 1);
  EXPECT_EQ(state().loading.title, "Gaussian spectrum, 8 steps");
  EXPECT_FLOAT_EQ(state().loading.rangeMax, 200.0f);
  ExpectNoMessages("loading selection");
}

void EngineerSessionTest::CheckTheInputAndCalculate() {
  // Run > Check/Change Input Data: every input window drawn with the selection, the spectrum
  // with its top range of 200 MPa as the amplitude about the mean, 100 MPa. Kt typed into the
  // data box.
  Menu("mnu_calculations");
  ASSERT_TRUE(Visible("frm_DBox"));
  ASSERT_TRUE(Visible("frm_Spectr"));
  EXPECT_EQ(Control<pui::TextBox>("SSmaxt(0)")->Text(), "100.0");
  EXPECT_EQ(Control<pui::Label>("SSmax(0)")->Caption(), "100.0  MPa");
  TypeInDataBox("SCF(0)", "SCFt(0)", "2.5");
  EXPECT_FLOAT_EQ(state().notch.ktMax, 2.5f);
  EXPECT_EQ(Control<pui::Label>("AnalOpt")->Caption(),
            "Analysis Options:      Nom-SS/PSS/Neuber/Morrow");
  ExpectNoMessages("input check");

  expected_ = DirectLife(state());
  const float expected = expected_;
  ASSERT_GT(expected, 0.0f);
  const std::string bitmap = (folder_ / "analysis.bmp").string();
  life_ = CalculateAndContinue(bitmap);
  const double life = life_;
  EXPECT_EQ(state().result.cyclesPerBlock, 1000000);
  // The caption shows four significant digits.
  EXPECT_NEAR(life, expected, 0.0005 * expected);
  EXPECT_EQ(state().result.life, expected);
  ExpectNoMessages("Calculate");

  // The bitmap: the size of the analysis window, on white, with the local stress-strain path
  // drawn in red and the frames and texts in black.
  QImage image(QString::fromStdString(bitmap), "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window().Show().size());
  EXPECT_GT(CountPixels(image, 0xFFFFFF), image.width() * image.height() / 2);
  EXPECT_GT(CountPixels(image, 0xFF0000), 500);
  EXPECT_GT(CountPixels(image, 0x000000), 500);
}

void EngineerSessionTest::RightClickTheDiagrams() {
  // A right click on the cyclic curve with a life on show offers the damage views; the cyclic
  // curve stays chosen.
  {
    auto* cyclic = Control<pui::PictureBox>("Pic_Cyc");
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Display Cyclic Curve"));
    QTest::mouseClick(cyclic, Qt::RightButton, {}, QPoint(cyclic->width() / 2, 40));
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text.rfind("Display &Cyclic Curve|Display &Damage", 0), 0u)
        << closer.seen()[0].text;
    EXPECT_TRUE(Visible("Result"));
  }
  ExpectNoMessages("cyclic curve pop-up");
  // The right clicks of the other diagrams of the main window, each choice shown, back to the
  // spectrum and the cyclic curve.
  struct RightClick {
    const char* picture;
    const char* choice;
    const char* shown;
  };
  for (const RightClick& r : {RightClick{"Pic_Spectr", "Display Loading Distribution", "frm_Distr"},
                              RightClick{"Pic_Distr", "Display Loading Spectrum", "frm_Spectr"},
                              RightClick{"Pic_Cyc", "Display Damage", "frm_Dam"},
                              RightClick{"Pic_Dam", "Display Cyclic Curve", "frm_Cyc"}}) {
    RightClickChoose(Control(r.picture), r.picture, r.choice);
    EXPECT_TRUE(Visible(r.shown)) << r.picture << ": " << r.choice;
  }
  EXPECT_FALSE(Visible("frm_Distr"));
  EXPECT_FALSE(Visible("frm_Dam"));
  EXPECT_TRUE(Visible("Result"));
  ExpectNoMessages("diagram pop-ups");
}

void EngineerSessionTest::PrintTheScreenAndTheSummary() {
  const double life = life_;
  // The main window with the life: Results > Print Screen > to File..., Print Summary > to
  // File... and > to Printer, the printer being a PDF file (as Print Setup would choose one).
  const std::string screen = (folder_ / "screen.bmp").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(screen));
    Menu("mnu_pbmp");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  const std::string summary = (folder_ / "summary.txt").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(summary));
    Menu("mnu_pfile");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  const std::string pdf = (folder_ / "summary.pdf").string();
  window().Show().SetPrinter(pui::PrinterTarget::MakePdfPrinter(pdf, 300));
  Menu("mnu_pdoc");
  // No printer here: the one message names the file the summary went to.
  const std::vector<rt::Question> printed = NewMessages();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].text, pui::PrintedToFileText(pdf));
  // The summary names what went in (the spectrum's top range of 200 MPa as an amplitude of 100
  // about the mean) and gives the life of the caption, in blocks and in cycles at 10^6 cycles
  // a block.
  const std::string text = ReadFile(summary);
  for (const char* line : {"MATERIAL DATA:  42CrMo4-UML",
                           "LOADING DATA: Gaussian spectrum, 8 steps - (Spectrum)",
                           "Stress Amplitude [MPa]     SSmax =  100.0",
                           "Stress Concentr. Factor         Kt = 2.5"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  const std::size_t blocksAt = text.find("BL = ");
  const std::size_t cyclesAt = text.find("N = ", text.find("No. of Cycles:"));
  ASSERT_NE(blocksAt, std::string::npos);
  ASSERT_NE(cyclesAt, std::string::npos);
  const double blocks = std::strtod(text.c_str() + blocksAt + 5, nullptr);
  const double summaryCycles = std::strtod(text.c_str() + cyclesAt + 4, nullptr);
  EXPECT_NEAR(blocks, life, 0.0005 * life);
  EXPECT_NEAR(summaryCycles, 1e6 * blocks, 1e-5 * summaryCycles);
  const std::string page = ReadFile(pdf);
  EXPECT_EQ(page.rfind("%PDF-", 0), 0u);
  EXPECT_GT(page.size(), 2000u);
  // The main window's bitmap: its size, the four windows drawn as on paper (white, black
  // frames and texts), a curve of the strain-life window in red and the spectrum's bars in
  // purple.
  QImage main(QString::fromStdString(screen), "BMP");
  ASSERT_FALSE(main.isNull());
  EXPECT_EQ(main.size(), window().size());
  EXPECT_GT(CountPixels(main, 0xFFFFFF), main.width() * main.height() / 2);
  EXPECT_GT(CountPixels(main, 0x000000), 1000);
  EXPECT_GT(CountPixels(main, 0xFF0000), 100);
  EXPECT_GT(CountPixels(main, 0x800080), 100);
}

void EngineerSessionTest::SaveReopenAndCalculateAgain() {
  const float expected = expected_;
  const double life = life_;
  // File > Save...: the job.
  const std::string job = (folder_ / "gauss.ins").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job));
    window().menus().Find("mnu_start", 1)->action()->trigger();
    Settle();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_TRUE(fs::exists(job));
  ExpectNoMessages("Save job");

  // The program afresh in the same folder; File > Open... the job and the same life.
  StartProgram();
  Click(window().Warranty()->findChild<pui::CommandButton*>("Dialog_OKButton"),
        "Dialog_OKButton");
  Click("cmd_analysis_cancel");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job));
    window().menus().Find("mnu_start", 0)->action()->trigger();
    Settle();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ExpectNoMessages("Open job");
  // The options line of the data box in the wording of a job read back: nominal stresses
  // under tension, "Tens" (after OK the same options read "Nom-SS/PSS/Neuber/Morrow").
  EXPECT_EQ(Control<pui::Label>("AnalOpt")->Caption(),
            "Analysis Options:      Tens/PSS/Neuber/Morrow");
  EXPECT_EQ(state().material.name, "42CrMo4-UML");
  EXPECT_FLOAT_EQ(state().material.cyclicYield, 650.0f);
  EXPECT_EQ(state().loading.record, 1);
  EXPECT_FLOAT_EQ(state().notch.ktMax, 2.5f);
  if (!window().menus().Item("mnu_calculate")->Enabled()) Menu("mnu_calculations");
  const double again = CalculateAndContinue();
  EXPECT_EQ(again, life);
  EXPECT_EQ(state().result.life, expected);
  ExpectNoMessages("Calculate after Open");
}

void EngineerSessionTest::SweepAMasterCurveOverKt() {
  const float expected = expected_;
  // The same job as a master curve over Kt from 2 to 3: Calculate starts at the upper limit,
  // Continue sweeps Kt down to the lower in 20 steps of 0.05, and the life at Kt 2.5 (step 11)
  // is the single case's.
  Menu("mnu_target");
  ASSERT_TRUE(Visible("frm_analysis"));
  Click("chk_master");
  Click("chk_SCF");
  Click("cmd_analysis_done");
  EXPECT_EQ(state().problem.caseKind, engine::case_kind::kMasterCurve);
  EXPECT_EQ(state().problem.variedParameter, engine::varied_parameter::kStressConcentration);
  // The input windows of the single case are still up: the data box now asks for both limits.
  ASSERT_TRUE(Visible("frm_DBox"));
  TypeInDataBox("SCF(1)", "SCFt(1)", "2");
  TypeInDataBox("SCF(0)", "SCFt(0)", "3");
  EXPECT_FLOAT_EQ(state().notch.ktMin, 2.0f);
  EXPECT_FLOAT_EQ(state().notch.ktMax, 3.0f);
  ExpectNoMessages("master curve input");
  Menu("mnu_calculate");
  ASSERT_TRUE(window().Show().isVisible());
  QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(state().ui.secondaryMode, 2);
  EXPECT_TRUE(window().Show().isVisible());
  const auto& params = state().result.masterParams;
  const auto& lives = state().result.masterLives;
  for (int i = 1; i <= 21; ++i) EXPECT_NEAR(params[i], 3.0f - 0.05f * (i - 1), 1e-5f) << i;
  EXPECT_NEAR(lives[11], expected, 1e-5 * expected);
  // A milder notch lives no shorter: the sharpest the shortest finite life, the mildest leave
  // every cycle of the spectrum below the fatigue limit (an infinite life).
  for (int i = 2; i <= 21; ++i) EXPECT_GE(lives[i], lives[i - 1]) << i;
  EXPECT_LT(lives[1], lives[11]);
  ExpectNoMessages("master curve");
  // The master curve in red on the analysis plot, and in the bitmap of Print Screen.
  const std::string curve = (folder_ / "master.bmp").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(curve));
    ShowMenu("mnu_pbmp");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  EXPECT_GT(CountPixels(ShowControl<pui::PictureBox>("pic_master")->Image(), 0xFF0000), 20);
  QImage master(QString::fromStdString(curve), "BMP");
  ASSERT_FALSE(master.isNull());
  EXPECT_GT(CountPixels(master, 0xFF0000), 20);
  ExpectNoMessages("master curve printed");
  // The life caption of the master curve: its right click offers the life units.
  EXPECT_EQ(RightClickChoose(ShowControl("Lifelab(0)"), "Lifelab(0)", "Life in Blocks")
                .rfind("Life in &Cycles|Life in &Blocks", 0),
            0u);
  EXPECT_EQ(state().result.lifeUnit, 2);
  ExpectNoMessages("master curve life units");
  // Print Summary > to File... of the master curve's window: the table of the 21 values of Kt
  // with their lives in the unit chosen, Kt 2.5 (row 11) with the single case's life.
  ASSERT_TRUE(window().Show().menus().Item("mnu_prt_res")->Visible());
  const std::string table = (folder_ / "master.txt").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(table));
    ShowMenu("mnu_prt_file");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  const std::string tableText = ReadFile(table);
  EXPECT_NE(tableText.find("Stress Concentr. Factor         Kt =  PAR"), std::string::npos);
  const std::string row11 = std::string(14, ' ') + "2.500";
  const std::size_t rowAt = tableText.find("\n" + row11);
  ASSERT_NE(rowAt, std::string::npos) << tableText;
  const double rowLife = std::strtod(tableText.c_str() + rowAt + 1 + row11.size(), nullptr);
  EXPECT_NEAR(rowLife, lives[11] * state().result.lifeUnitFactor, 1e-4 * rowLife);
  ExpectNoMessages("master curve summary");
}

void EngineerSessionTest::RunAProbabilisticSingleCase() {
  const double life = life_;
  // Back to the main window; a probabilistic single case of a few hundred samples.
  ShowMenu("mnu_back");
  ASSERT_TRUE(window().isVisible());
  Menu("mnu_target");
  Click("chk_single");
  Click("chk_SCF");  // "Probabilistic" in a single case
  EXPECT_EQ(Control<pui::OptionButton>("chk_SCF")->Caption(), "Probabilistic");
  Click("cmd_analysis_done");
  EXPECT_EQ(state().problem.runKind, engine::run_kind::kProbabilistic);
  ExpectNoMessages("probabilistic problem");
  // Kt normal with a coefficient of variation of 0.05, chosen in the random-variable panel that
  // the tag beside Kt opens.
  Click("SCF_distr");
  ClickShow("chk_distr(2)");
  TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.05");
  ClickShow("cmd_ok");
  EXPECT_EQ(Control<pui::Label>("SCF_distr")->Caption(), "{N5}");
  // Calculate opens "MCS Options"; 300 samples; OK runs the reference analysis, Continue the
  // drawn samples, and the results page comes up.
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Type("No_simult", "300");
  EXPECT_EQ(state().simulation.samplesRequested, 300);
  Click("cmd_MCS_opt(0)");
  ASSERT_EQ(state().simulation.sampleCounter, 1);
  // The reference life is the deterministic life at the nominal values: Kt 2.5 as in the
  // single case.
  const std::string reference = Control<pui::Label>("Result")->Caption();
  const std::string referencePrefix = "Reference Life   To = ";
  ASSERT_EQ(reference.rfind(referencePrefix, 0), 0u) << reference;
  EXPECT_NE(reference.find(" [blk] "), std::string::npos) << reference;
  const double to = std::strtod(reference.c_str() + referencePrefix.size(), nullptr);
  EXPECT_NEAR(to, life, 0.0005 * life);
  ASSERT_TRUE(window().Show().isVisible());
  // The master curve's summary went with the new Calculate; this run's end brings its own.
  EXPECT_FALSE(window().Show().menus().Item("mnu_prt_res")->Enabled());
  ClickShow("Cmd_Cont");
  EXPECT_EQ(state().simulation.status, 0);
  EXPECT_EQ(state().simulation.sampleCounter, 300);
  EXPECT_EQ(state().ui.secondaryMode, 5);
  EXPECT_EQ(state().ui.ready, 1);
  EXPECT_TRUE(window().Show().isVisible());
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  EXPECT_EQ(ShowControl<pui::Frame>("frm_diag")->Caption(), "Life Distribution");
  // The end of the run tells how many samples were counted at one cycle or infinite.
  const std::vector<rt::Question> told = NewMessages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text.rfind(" - No of Simulations: 300\r - 1 cycle Life: ", 0), 0u)
      << told[0].text;
  // A right click on the life distribution offers the page's plots; the log-normal one.
  {
    auto* diagram = ShowControl<pui::PictureBox>("pic_diag");
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Probab.Plot: Log-norm"));
    QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(diagram->width() / 2, 40));
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].kind, "QMenu");
    EXPECT_EQ(state().simulation.plotChoice, 1);
  }
  // Results > Print Screen > to File... with the main screen: two pictures, the page and the
  // main screen's input windows (black frames and texts on white, the spectrum in purple).
  // The page comes up with the focus in its first readout, which holds Print back while it is
  // edited; Enter leaves it for the diagram.
  {
    auto* readout = ShowControl<pui::TextBox>("Res_probT(0)");
    ASSERT_TRUE(readout->hasFocus());
    QTest::keyClick(readout, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(window().Show().menus().Item("mnu_prt")->Enabled());
  }
  prompter().AddAnswer(rt::Answer::Yes);
  const std::string pagePicture = (folder_ / "mcspage.bmp").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(pagePicture));
    ShowMenu("mnu_pbmp");
    EXPECT_EQ(closer.pending(), 0u);
  }
  const std::vector<rt::Question> printing = NewMessages();
  ASSERT_EQ(printing.size(), 2u);
  EXPECT_EQ(printing[0].text, "Would you like to print also the main screen?  ");
  const std::string mainPicture = (folder_ / "mcspage_m.bmp").string();
  EXPECT_EQ(printing[1].text, "The main screen will be printed to file: " + mainPicture);
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    pages += entry.path().filename().string().rfind("mcspage", 0) == 0;
  }
  EXPECT_EQ(pages, 2);
  QImage mainPage(QString::fromStdString(mainPicture), "BMP");
  ASSERT_FALSE(mainPage.isNull());
  EXPECT_GT(CountPixels(mainPage, 0x000000), 1000) << "the main screen's page is blank";
  EXPECT_GT(CountPixels(mainPage, 0x800080), 100);
  // The readout captions' right clicks: the life unit, and the fit of the probability plot.
  RightClickChoose(ShowControl("Res_prob(0)"), "Res_prob(0)", "Life in Blocks");
  RightClickChoose(ShowControl("Res_prob(1)"), "Res_prob(1)", "Fit:  Log-norm");
  EXPECT_EQ(state().simulation.fitType, 2);
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  NewMessages();
  ShowMenu("mnu_back");
  ASSERT_TRUE(window().isVisible());
}

void EngineerSessionTest::BreakALongerRun() {
  // A longer run broken off with "&Break" of "MCS Options" while its samples are drawn: no
  // page, the program ready for the next command.
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Type("No_simult", "5000");
  Click("cmd_MCS_opt(0)");
  ASSERT_EQ(state().simulation.sampleCounter, 1);
  auto* breakButton = Control<pui::CommandButton>("cmd_MCS_opt(1)");
  EXPECT_EQ(breakButton->Caption(), "&Break");
  QTimer::singleShot(0, breakButton, [breakButton] { breakButton->Press(); });
  ClickShow("Cmd_Cont");
  EXPECT_GT(state().simulation.sampleCounter, 1);
  EXPECT_LT(state().simulation.sampleCounter, 5000);
  EXPECT_EQ(breakButton->Caption(), "&Cancel");
  EXPECT_EQ(state().ui.ready, 1);
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  NewMessages();
}

void EngineerSessionTest::CalculateAConstantAmplitudeByHand() {
  // A deterministic constant amplitude of 200 MPa about a zero mean typed into the loading
  // window, whose life can be worked out by hand. 42CrMo4-UML: E 206000, K' 1650, n' .15,
  // Sf' 1500, b -.087, ef' .4532403, c -.58 (the database example's constants).
  Menu("mnu_target");
  Click("chk_load");  // "Deterministic"
  Click("chk_constant");
  Click("cmd_analysis_done");
  EXPECT_EQ(state().problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(state().problem.runKind, engine::run_kind::kDeterministic);
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  // The spectrum window takes the constant amplitude; Kt back to 2.5 from the master curve's 3.
  ASSERT_TRUE(Visible("frm_Spectr"));
  TypeInDataBox("SSmax(0)", "SSmaxt(0)", "200");  // the amplitude, about the mean
  TypeInDataBox("SCF(0)", "SCFt(0)", "2.5");
  EXPECT_FLOAT_EQ(state().loading.rangeMax, 400.0f);
  EXPECT_FLOAT_EQ(state().loading.base, 0.0f);
  ExpectNoMessages("constant amplitude");
  Menu("mnu_calculate");
  QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
  Settle();
  auto* result = Control<pui::Label>("Result");
  ASSERT_TRUE(result->isVisible());
  const std::string caption = result->Caption();
  const std::string prefix = "Fatigue life:   ";
  ASSERT_EQ(caption.substr(0, prefix.size()), prefix) << caption;
  EXPECT_NE(caption.find(" [cyc] "), std::string::npos) << caption;
  const double cycles = std::strtod(caption.c_str() + prefix.size(), nullptr);
  const double hand =
      HandLife({206000, 1650, 0.15, 1500, -0.087, 0.4532403, -0.58}, 2.5, 200);
  // The program walks the cyclic curve as a table of straight segments, whose chords lie a
  // little to the strain side of the curve: a slightly shorter life, within 2 per cent.
  EXPECT_LT(cycles, hand);
  EXPECT_NEAR(cycles, hand, 0.02 * hand) << caption;
  ExpectNoMessages("constant amplitude run");

  // A changed input takes the life off the screen.
  TypeInDataBox("SCF(0)", "SCFt(0)", "2.6");
  EXPECT_FALSE(Visible("Result")) << "the life of Kt 2.5 stayed on screen";
}

void EngineerSessionTest::ShowTheControlOutputOnScreen() {
  // The local stress-strain control output on the screen: Run > Local Strs/Strn Ctrl Output,
  // "on Screen", OK starts the calculation; its pages come up in the analysis window, each
  // waiting for "&Next", and Continue ends the run; Back to the main window.
  Menu("mnu_CO");
  ASSERT_TRUE(Visible("frm_CO"));
  ExpectNoMessages("control output frame");
  Click("chk_CO_Screen");
  ExpectNoMessages("control output option");
  int outputPages = 0;
  bool shown = false, continued = false;
  QTimer next;
  QObject::connect(&next, &QTimer::timeout, [&] {
    auto* button = window().Show().findChild<pui::CommandButton*>("cmd_CO");
    auto* cont = window().Show().findChild<pui::CommandButton*>("Cmd_Cont");
    if (button != nullptr && button->isVisible() && outputPages < 1000) {
      shown = shown ||
              (ShowControl("lab_CO(0)")->isVisible() && ShowControl("pic_CO_0")->isVisible());
      ++outputPages;
      button->Press();
    } else if (outputPages > 0 && !continued && cont != nullptr && cont->isVisible()) {
      // The last cycle's page has no Next: Continue lets the run go on without output.
      continued = true;
      cont->Press();
    }
  });
  next.start(0);
  Click("cmd_CO_OK");
  next.stop();
  ExpectNoMessages("control output run");
  EXPECT_FALSE(Visible("frm_CO"));
  ASSERT_TRUE(window().Show().isVisible());
  EXPECT_GT(outputPages, 0);
  EXPECT_LT(outputPages, 1000);
  EXPECT_TRUE(continued);
  EXPECT_TRUE(shown) << "no control output page on the screen";
  ClickShow("Cmd_Cont");
  EXPECT_TRUE(Visible("Result"));
  EXPECT_NE(Control<pui::Label>("Result")->Caption().find(" [cyc] "), std::string::npos);
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  ShowMenu("mnu_back");
  EXPECT_TRUE(window().isVisible());
  ExpectNoMessages("control output");
}

TEST_F(EngineerSessionTest, FromStartUpThroughAReopenedJobToAMasterCurveAndAProbabilisticRun) {
  const std::string password = BuiltInPassword();
  ASSERT_EQ(password.size(), 2u);
  StartProgram();
  ASSERT_NO_FATAL_FAILURE(AcceptTheWarrantyAndDefineASingleCase());
  ASSERT_NO_FATAL_FAILURE(TakeAMaterialEditedBehindThePassword(password));
  ASSERT_NO_FATAL_FAILURE(TakeLoadingRecord1());
  ASSERT_NO_FATAL_FAILURE(CheckTheInputAndCalculate());
  ASSERT_NO_FATAL_FAILURE(RightClickTheDiagrams());
  ASSERT_NO_FATAL_FAILURE(PrintTheScreenAndTheSummary());
  ASSERT_NO_FATAL_FAILURE(SaveReopenAndCalculateAgain());
  ASSERT_NO_FATAL_FAILURE(SweepAMasterCurveOverKt());
  ASSERT_NO_FATAL_FAILURE(RunAProbabilisticSingleCase());
  ASSERT_NO_FATAL_FAILURE(BreakALongerRun());
  ASSERT_NO_FATAL_FAILURE(CalculateAConstantAmplitudeByHand());
  ASSERT_NO_FATAL_FAILURE(ShowTheControlOutputOnScreen());
}

}  // namespace
}  // namespace tiven
