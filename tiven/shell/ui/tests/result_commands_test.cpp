// The results end of the main window driven as a user drives it: the summary of the default
// problem written through Results > Print Summary > to File, the control-output frame's
// destinations and what each writes, Print Screen to a bitmap and to a PDF printer, and the
// checks that Calculate makes before a run (master-curve range, gross yielding).
#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/summary_report.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }
std::string F(const std::string& text) { return text.empty() ? text : At(15, text); }

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  return lines;
}

// The head of the default problem's report (start-up material, constant amplitude of
// amplitude `amplitude` about a zero mean, nominal analysis, Kt 3, Sr 0): the material's
// Sy = 1000 x 0.002^0.2 = 288.54 MPa.
std::vector<std::string> DefaultHead(const std::string& amplitude) {
  return {"", "", "", "", F(std::string(43, '-')), At(23, "PROGRAM  >>> T I V E N <<< "),
          F(std::string(43, '-')), "", F("SUBJECT:   ???"), "", "", F("MATERIAL DATA:  ???"),
          F("--------------"), F("Modulus of Elasticity [MPa]      E = 207000"),
          F("Cyclic Yield Strength [MPa]     Sy = 288.54"),
          F("Cyclic Strength Coeff. [MPa]     K'= 1000.0 "),
          F("Cyclic Strain Hardening Exp.     n'=  0.2"), "",
          F("Fatigue Strength Coeff.[MPa]    Sf'= 1000.0  "),
          F("Fatigue Strength Exponent        b = -0.096"),
          F("Fatigue Ductility Coeff.        ef'=  0.234 "),
          F("Fatigue Ductility Exponent       c = -0.212"),
          F("Fatigue Limit at Revers.[cyc]  2No =  2E+9"), "",
          F("LOADING DATA: ??? - (Const.Ampl.)"), F("-------------"),
          F("Stress Amplitude [MPa]     SSmax =  " + amplitude),
          F("Stress Mean [MPa]          Smean =  0.0"), "",
          F("OPTIONS: Nom-SS/PSS/Neuber/Morrow"), F("--------"),
          F("Strain-Life curve not modified"), F("Residual Stress [MPa]           Sr = 0.0 "),
          F("Stress Concentr. Factor         Kt = 3.0 ")};
}

class ResultCommandsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("tiven_result_commands_", false));
    QApplication::processEvents();
    CommitProblemAndCheckInput();
  }
  void Click(const std::string& menu) { ::common::testing::Choose(window_->menus().Item(menu)); }
  // A constant amplitude of 600 MPa range (amplitude 300 about a zero mean): a finite life.
  // Its 300 MPa lie above Sy (288.54 MPa): the user goes on past the gross-yield warning of
  // every run (OK).
  void FiniteLoading() {
    state_.loading.range = state_.loading.rangeMin = state_.loading.rangeMax = 600;
    state_.loading.referenceRange = 100;
    state_.loading.levelValues[1] = 100;
    for (int i = 0; i < 10; ++i) prompter_.AddAnswer(rt::Answer::Ok);
  }
  // Nothing but the gross-yield warnings was shown.
  // Besides the yield warnings, the messages that name the PDF file a job went to (there is no
  // printer here).
  void ExpectOnlyYieldWarnings() {
    for (const auto& q : prompter_.asked()) {
      if (q.text.rfind(ui::PrintedToFileText(""), 0) == 0) {
        EXPECT_EQ(q.icon, rt::Icon::Information) << q.text;
        continue;
      }
      EXPECT_EQ(q.title, " Gross yielding may occur ... ") << q.text;
    }
  }
  void Continue() {
    window_->Show().findChild<ui::CommandButton*>("Cmd_Cont")->Press();
    QApplication::processEvents();
  }
  void ChooseDestination(const char* option) {
    Click("mnu_CO");
    ASSERT_TRUE(window_->findChild<QWidget*>("frm_CO")->isVisible());
    window_->findChild<ui::OptionButton*>(option)->SetValue(true);
  }

};

// Calculate and Continue on the default problem at an amplitude of 10 MPa (a range of 20 MPa
// about a zero mean): at Kt 3 the local strain range, about 2 x 30/207000 = 2.9E-4, lies below
// the fatigue limit range 2 x 1000/207000 x (2E+9)^-0.096 = 1.24E-3, so there is no damage and
// the life is infinite. Then the summary to a file: every line as worked out from the report's
// layout.
TEST_F(ResultCommandsTest, SummaryFileOfTheDefaultProblem) {
  state_.loading.range = state_.loading.rangeMin = state_.loading.rangeMax = 20;
  Click("mnu_calculate");
  Continue();
  ASSERT_EQ(state_.result.infiniteFlag, 1);
  const fs::path path = folder_ / "summary.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    Click("mnu_pfile");
    EXPECT_EQ(closer.pending(), 0u);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].nameFilters,
              (std::vector<std::string>{"TIVEN Results (*.txt)"}));
  }
  std::vector<std::string> expected = DefaultHead("10.0");
  for (const char* l : {"", "FATIGUE LIFE:", "-------------", "Total Damage:    D = 0.0E+0", "",
                        "No. of Cycles:   N = INFINITE..."}) {
    expected.push_back(F(l));
  }
  EXPECT_EQ(ReadLines(path), expected);
  EXPECT_TRUE(prompter_.asked().empty());

  // Refused while busy: a beep, no dialog.
  state_.ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  Click("mnu_pfile");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  state_.ui.ready = 1;
}

// Print Summary to a file after a Monte Carlo run whose life at Pf = 5.00E-3 lies among its
// 1-cycle lives (3 of 200 samples reached the fatigue strength at the notch, T = 0): the box
// titled "Printing to File ..." says so, where it said "Division by zero".
TEST_F(ResultCommandsTest, SummaryFileOfAMonteCarloRunWithoutALifeAtItsFailureProbability) {
  state_.problem.runKind = engine::run_kind::kProbabilistic;
  state_.result.referenceLife = 2000;
  state_.simulation.sampleCounter = 200;
  state_.simulation.targetReliability = 0.995;
  state_.simulation.oneCycleCount = 3;
  state_.simulation.targetLife = 0;
  const fs::path path = folder_ / "summary.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    Click("mnu_pfile");
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Printing to File ...");
  EXPECT_EQ(prompter_.asked()[0].text,
            "The life at Pf = 5.00E-3 is a 1-cycle life: 3 of 200 samples reached the fatigue "
            "strength (Sf' or ef') at the notch. There is no life T and no scatter factor To / T "
            "at this failure probability.");
}

// The summary of a finite constant amplitude run with the start-up options (Fast Simulation on)
// carries the damage of the block. Amplitude S = 300 MPa about a zero mean, Kt 3, Neuber's rule
// on the nominal curve e(s) = s/207000 + (s/1000)^5: s e(s) = 9 x 300 x e(300) = 10.4740 gives
// s = 459.82 MPa and e = 0.0227784 (the symmetric Masing cycle has the same amplitude); the
// strain-life curve 1000/207000 (2N)^-0.096 + 0.234 (2N)^-0.212 = e gives N = 41966 cycles.
// One cycle a block: D = 1/N = 2.3829E-5 (the tabulated curve is within 1.5 %).
TEST_F(ResultCommandsTest, SummaryOfAFiniteConstantAmplitudeShowsItsDamage) {
  ASSERT_EQ(state_.simulation.fastSimulation, 1);
  FiniteLoading();
  Click("mnu_calculate");
  Continue();
  ASSERT_EQ(state_.result.infiniteFlag, 0);
  const fs::path path = folder_ / "summary_finite.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    Click("mnu_pfile");
  }
  const std::string prefix = F("Total Damage:    D = ");
  std::string damage;
  for (const std::string& line : ReadLines(path)) {
    if (line.rfind(prefix, 0) == 0) damage = line.substr(prefix.size());
  }
  ASSERT_FALSE(damage.empty());
  EXPECT_NEAR(std::stod(damage), 2.3829e-5, 0.015 * 2.3829e-5) << damage;
  ExpectOnlyYieldWarnings();
}

// The control-output frame: "None" writes nothing; "to File ..." writes the head, the six
// added lines, the header block and the rows of the run; "to Printer" prints a document; each
// destination holds for one run.
TEST_F(ResultCommandsTest, ControlOutputDestinationsChangeWhatIsWritten) {
  FiniteLoading();
  // None: no dialog, the run starts without output.
  ChooseDestination("chk_CO_None");
  if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
    window_->grab().save(QString(dir) + "/tiven_control_output_frame.png");
  }
  {
    ui::ModalCloser closer;
    window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
    EXPECT_TRUE(closer.seen().empty());
  }
  EXPECT_FALSE(window_->findChild<QWidget*>("frm_CO")->isVisible());
  ASSERT_TRUE(window_->Panels().runCommands->RunActive());
  const float life = state_.result.life;
  Continue();
  Click("mnu_calculations");

  // To a file.
  const fs::path path = folder_ / "control.txt";
  ChooseDestination("chk_CO_File");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
    EXPECT_EQ(closer.pending(), 0u);
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].nameFilters,
              (std::vector<std::string>{"TIVEN Control Output (*.txt)"}));
  }
  EXPECT_EQ(state_.result.life, life);  // the output changes nothing of the result
  EXPECT_EQ(state_.ui.controlOutputDestination, 0);
  Continue();
  if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
    fs::copy_file(path, fs::path(dir) / "tiven_control_output.txt",
                  fs::copy_options::overwrite_existing);
  }
  const std::vector<std::string> lines = ReadLines(path);
  const std::vector<std::string> head = DefaultHead("300.0");
  ASSERT_GT(lines.size(), head.size() + 13);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  const std::string dashes75(75, '-');
  const std::vector<std::string> added = {
      "", "", F(">> CONTROL OUTPUT for LOCAL STRESS/STRAIN <<"), "",
      // The micro sign is one byte on disk (Windows-1252).
      F(std::string("Units:  Stress [MPa],  Strain: [") + '\xB5' + "str]"), "", F(dashes75),
      F("     Input   Local     Local                Results of"),
      F("     Stress  Stress    Strain             Rainflow Counting "),
      F("Pt     S      Sig       Eps       Cyc   Sig1    Sig2    DEps      Damage"),
      F(dashes75),
      // Point 0: the start at zero input, no residual stress: S, Sig and Eps 0.0 at columns
      // 20, 28 and 38, its number at column 15.
      At(15, "0") + std::string(4, ' ') + "0.0" + std::string(5, ' ') + "0.0" +
          std::string(7, ' ') + "0.0"};
  for (std::size_t i = 0; i < added.size(); ++i) {
    EXPECT_EQ(lines[head.size() + i], added[i]) << "line " << head.size() + i;
  }
  // Exactly one cycle row for constant amplitude: a line of its own, its number at column 49.
  int cycleRows = 0;
  for (std::size_t i = head.size() + added.size(); i < lines.size(); ++i) {
    if (lines[i].rfind(std::string(47, ' ') + " 1 ", 0) == 0) ++cycleRows;
  }
  EXPECT_EQ(cycleRows, 1);
  Click("mnu_calculations");

  // To the printer: a PDF document where no printer is set up.
  const fs::path pdf = folder_ / "control.pdf";
  window_->Show().SetPrinter(ui::PrinterTarget::MakePdfPrinter(pdf.string(), 150));
  ChooseDestination("chk_CO_Printer");
  window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
  EXPECT_EQ(state_.ui.controlOutputDestination, 0);
  Continue();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  ExpectOnlyYieldWarnings();

  // The next run writes nothing: the file stays as the last run left it.
  const auto size = fs::file_size(path);
  Click("mnu_calculations");
  Click("mnu_calculate");
  Continue();
  EXPECT_EQ(fs::file_size(path), size);
  // The frame opens with "None" ticked again.
  Click("mnu_CO");
  EXPECT_TRUE(window_->findChild<ui::OptionButton*>("chk_CO_None")->Value());
  window_->findChild<ui::CommandButton*>("cmd_CO_Cancel")->Press();
  EXPECT_FALSE(window_->findChild<QWidget*>("frm_CO")->isVisible());
}

// On the screen: the run waits after every row; "&Next" steps on, the rows appear in the two
// pictures under their captions, point 0 with "&Finish" disabled; after the last cycle "&Next"
// is gone and "&Finish" ends the wait.
TEST_F(ResultCommandsTest, ControlOutputOnScreenStepsThroughTheRows) {
  FiniteLoading();
  ChooseDestination("chk_CO_Screen");
  FormShow& show = window_->Show();
  int nexts = 0, finishes = 0, inkedPoints = 0;
  bool finishDisabledAtStart = false;
  std::string pointCaption, cycleCaption;
  QTimer timer;
  timer.setInterval(2);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* next = show.findChild<ui::CommandButton*>("cmd_CO");
    auto* finish = show.findChild<ui::CommandButton*>("Cmd_Cont");
    auto* points = show.findChild<ui::PictureBox*>("pic_CO_0");
    if (points == nullptr || next == nullptr || finish == nullptr || !points->isVisible()) return;
    // Point 0 waits with "&Finish" disabled.
    if (!finish->isEnabled() && finish->Caption() == "&Finish") finishDisabledAtStart = true;
    if (nexts == 0) {
      pointCaption = show.findChild<ui::Label*>("lab_CO(0)")->Caption();
      cycleCaption = show.findChild<ui::Label*>("lab_CO(3)")->Caption();
    }
    // The row is printed in black on the pale yellow picture.
    const QImage& image = points->Image();
    for (int y = 0; y < image.height(); ++y) {
      bool dark = false;
      for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 100;
      if (dark) {
        ++inkedPoints;
        break;
      }
    }
    if (nexts == 2 && std::getenv("TIVEN_SHOT_DIR") != nullptr) {
      show.grab().save(QString(std::getenv("TIVEN_SHOT_DIR")) + "/tiven_control_output.png");
    }
    if (next->isVisible()) {
      ++nexts;
      next->Press();
    } else if (finish->isEnabled()) {
      ++finishes;
      finish->Press();
    }
  });
  timer.start();
  window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
  timer.stop();
  EXPECT_TRUE(finishDisabledAtStart);
  EXPECT_GE(nexts, 3);  // point 0, point 1, ... and the cycle
  EXPECT_EQ(finishes, 1);
  EXPECT_GT(inkedPoints, 0);
  // The wide captions (horizontal factor at least 1) or the narrow ones.
  EXPECT_NE(pointCaption.find("Input Stress"), std::string::npos) << pointCaption;
  EXPECT_NE(cycleCaption.find("Damage"), std::string::npos) << cycleCaption;
  EXPECT_EQ(state_.ui.controlOutputDestination, 0);
  EXPECT_GT(state_.result.life, 0.0f);
  Continue();
}

// The control output "to File" of a run on a full disk (each file may grow to 400 bytes, short
// of the summary and the rows): the run says "Disk full", the old file of that name stays as
// it was and no temporary file of the run is left beside it.
TEST_F(ResultCommandsTest, ControlOutputFileOnAFullDiskLeavesTheOldFile) {
  FiniteLoading();
  const fs::path path = folder_ / "control.txt";
  const std::string old = "an old control output\r\n";
  std::ofstream(path, std::ios::binary) << old;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto xfsz = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 400;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  ChooseDestination("chk_CO_File");
  {
    // The file dialog, and its question whether the old file is to be replaced: Yes.
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string())).Expect(ui::AnswerWith("Yes"));
    window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_TRUE(window_->Panels().runCommands->RunActive());
  Continue();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, xfsz);
  const auto& asked = prompter_.asked();
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                          [](const rt::Question& q) { return q.text == "Disk full"; }));
  std::ifstream in(path, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(now, old);
  for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

// A cancelled save dialog still starts the run, without control output.
TEST_F(ResultCommandsTest, CancelledControlOutputFileStillRuns) {
  FiniteLoading();
  ChooseDestination("chk_CO_File");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(""));
    window_->findChild<ui::CommandButton*>("cmd_CO_OK")->Press();
  }
  EXPECT_EQ(state_.ui.controlOutputDestination, 0);
  EXPECT_TRUE(window_->Panels().runCommands->RunActive());
  EXPECT_GT(state_.result.life, 0.0f);
  Continue();
}

// Print Screen of the main window after a run: a bitmap the size of the window and a PDF page.
TEST_F(ResultCommandsTest, PrintScreenToFileAndToPdf) {
  FiniteLoading();
  Click("mnu_calculate");
  Continue();
  ASSERT_TRUE(window_->menus().Item("mnu_form")->Enabled());
  const fs::path bitmap = folder_ / "screen.bmp";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(bitmap.string()));
    Click("mnu_pbmp");
    EXPECT_EQ(closer.pending(), 0u);
  }
  QImage image(QString::fromStdString(bitmap.string()), "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), window_->size());
  // Something was drawn: not every pixel is the white of a cleared picture.
  bool drawn = false;
  for (int y = 0; y < image.height() && !drawn; y += 4) {
    for (int x = 0; x < image.width() && !drawn; x += 4) drawn = image.pixel(x, y) != 0xFFFFFFFF;
  }
  EXPECT_TRUE(drawn);

  const fs::path pdf = folder_ / "screen.pdf";
  window_->Show().SetPrinter(ui::PrinterTarget::MakePdfPrinter(pdf.string(), 150));
  Click("mnu_pform");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);

  const fs::path summary = folder_ / "summary.pdf";
  window_->Show().SetPrinter(ui::PrinterTarget::MakePdfPrinter(summary.string(), 150));
  Click("mnu_pdoc");
  ASSERT_TRUE(fs::exists(summary));
  EXPECT_GT(fs::file_size(summary), 1000u);
  if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
    for (const fs::path& p : {summary, pdf}) {
      fs::copy_file(p, fs::path(dir) / ("tiven_" + p.filename().string()),
                    fs::copy_options::overwrite_existing);
    }
  }

  const fs::path copy = folder_ / "copy.pdf";
  window_->Show().SetPrinter(ui::PrinterTarget::MakePdfPrinter(copy.string(), 150));
  Click("mnu_copyscreen");
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_GT(fs::file_size(copy), 1000u);
  ExpectOnlyYieldWarnings();

  // An unwritable bitmap is reported, not passed over.
  const std::size_t asked = prompter_.asked().size();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "missing" / "screen.bmp").string()));
    Click("mnu_pbmp");
  }
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().title, "Print Screen");
  // Busy: Print Screen to a file does nothing, not even a beep.
  state_.ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  {
    ui::ModalCloser closer;
    Click("mnu_pbmp");
    EXPECT_TRUE(closer.seen().empty());
  }
  EXPECT_EQ(prompter_.beeps(), beeps);
  state_.ui.ready = 1;
}

// Calculate's range check of a master curve and its gross-yield warning at the nominal level.
TEST_F(ResultCommandsTest, CalculateRefusesUnusableRangesAndWarnsOfYielding) {
  struct RangeCase {
    std::int16_t varied;
    float lower, upper;
    const char* title;
    const char* condition;
  };
  const RangeCase ranges[] = {
      {engine::varied_parameter::kStressConcentration, 3, 2, " Max & Min Stress Concentr. Factor",
       " (Kt_min > Kt_max)"},
      {engine::varied_parameter::kStressConcentration, 2, 2, " Max & Min Stress Concentr. Factor",
       " (Values must be different)"},
      {engine::varied_parameter::kResidualStress, 50, -50, " Max & Min Residual stress",
       " (Sr_min > Sr_max)"},
      // Equal range limits are reported before any sign test.
      {engine::varied_parameter::kLoadLevel, 100, 100, " Max & Min Stress Range",
       " (Values must be different)"},
      {engine::varied_parameter::kLoadLevel, -100, 200, " Max & Min Stress Range",
       " (Values must be (+) or (-) )"},
  };
  for (const RangeCase& c : ranges) {
    SCOPED_TRACE(c.condition);
    State saved = state_;
    state_.problem.caseKind = engine::case_kind::kMasterCurve;
    state_.problem.variedParameter = c.varied;
    state_.notch.ktMin = c.lower;
    state_.notch.ktMax = c.upper;
    state_.notch.residualStressMin = c.lower;
    state_.notch.residualStressMax = c.upper;
    state_.loading.rangeMin = c.lower;
    state_.loading.rangeMax = c.upper;
    state_.result.life = -1;
    const std::size_t asked = prompter_.asked().size();
    Click("mnu_calculate");
    ASSERT_EQ(prompter_.asked().size(), asked + 1);
    const rt::Question& q = prompter_.asked().back();
    EXPECT_EQ(q.text, std::string("Sorry, Data Incorrect!  ") + c.condition);
    EXPECT_EQ(q.title, c.title);
    EXPECT_EQ(q.icon, rt::Icon::Critical);
    EXPECT_EQ(state_.result.life, -1);  // no run
    EXPECT_FALSE(window_->Panels().runCommands->RunActive());
    EXPECT_EQ(state_.ui.ready, 1);
    state_ = saved;
  }

  // Nominal level, stress input, range 300 with a minimum of 50: Smax = 350 above Sy. The
  // default button (Cancel) ends the command; Sy of exactly 350 passes without a question.
  state_.loading.rangeCode = databases::range_code::kFromMinimum;
  state_.loading.range = state_.loading.rangeMin = state_.loading.rangeMax = 300;
  state_.loading.base = 50;
  state_.result.life = -1;
  std::size_t asked = prompter_.asked().size();
  Click("mnu_calculate");
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  const rt::Question q = prompter_.asked().back();
  EXPECT_EQ(q.text, "Attention, \r|Smax| > Sy  or  |Smin| > Sy ! \rLow accuracy!");
  EXPECT_EQ(q.title, " Gross yielding may occur ... ");
  EXPECT_EQ(q.buttons, rt::Buttons::OkCancel);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(state_.result.life, -1);
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());

  state_.material.cyclicYield = 350;
  asked = prompter_.asked().size();
  Click("mnu_calculate");
  EXPECT_EQ(prompter_.asked().size(), asked);
  EXPECT_TRUE(window_->Panels().runCommands->RunActive());
  Continue();
}

// A master curve over Kt from 4 down to 2 at 600 MPa range: "&Continue" sweeps the 21 lives and
// draws the master curve in the secondary window; the summary then carries the table of the
// 21 points in the displayed units, and Print Screen of the window saves the curve.
TEST_F(ResultCommandsTest, MasterCurveDrawnAfterContinue) {
  FiniteLoading();
  state_.problem.caseKind = engine::case_kind::kMasterCurve;
  state_.problem.variedParameter = engine::varied_parameter::kStressConcentration;
  state_.notch.ktMin = 2;
  state_.notch.ktMax = 4;
  Click("mnu_calculate");
  ASSERT_TRUE(window_->Panels().runCommands->RunActive());
  Continue();
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());
  EXPECT_EQ(state_.ui.secondaryMode, 2);
  FormShow& show = window_->Show();
  EXPECT_TRUE(show.isVisible());
  EXPECT_FALSE(window_->menus().Item("mnu_calculate")->Enabled());
  EXPECT_TRUE(window_->menus().Item("mnu_calculations")->Enabled());
  auto* life = show.findChild<ui::Label*>("Lifelab(0)");
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->isVisible());
  // Constant amplitude: lives in cycles, one a block.
  EXPECT_EQ(state_.result.lifeUnit, engine::life_unit::kCycles);
  EXPECT_EQ(life->Caption(), "Fatigue Life  [cyc] ");
  // The label takes the width of its caption, whatever the font ("[cyc]" was cut to "[cy" in
  // the design's fixed width on a display whose bold Arial is wider).
  EXPECT_EQ(life->width(), life->sizeHint().width());
  EXPECT_GE(life->width(), life->fontMetrics().horizontalAdvance("Fatigue Life  [cyc]"));
  EXPECT_EQ(state_.result.lifeUnitFactor, 1.0f);
  // The sweep ran from Kt 4 down to 2; the curve is red on the picture.
  EXPECT_FLOAT_EQ(state_.result.masterParams[1], 4.0f);
  EXPECT_NEAR(state_.result.masterParams[21], 2.0f, 1e-5);
  auto* plot = show.findChild<ui::PictureBox*>("pic_master");
  ASSERT_NE(plot, nullptr);
  int red = 0;
  const QImage& image = plot->Image();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) == 0xFFFF0000u ? 1 : 0;
  }
  EXPECT_GT(red, 20);
  const char* dir = std::getenv("TIVEN_SHOT_DIR");
  if (dir != nullptr) show.grab().save(QString(dir) + "/tiven_master_curve.png");

  // Constant amplitude has no other life unit: a right click on the life label offers none,
  // and records that the pop-up items were opened on the analysis window's life label.
  {
    state_.ui.popupContext = 0;
    ui::ModalCloser closer;
    life->MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(closer.seen().empty());
    EXPECT_EQ(state_.ui.popupContext, 2);
  }

  // The summary from the secondary window: 21 rows, Kt from 4.000 down by 0.100.
  const fs::path path = folder_ / "master.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(path.string()));
    show.menus().Item("mnu_prt_file")->action()->trigger();
  }
  const std::vector<std::string> lines = ReadLines(path);
  int header = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == F(" PAR") + std::string(30, ' ') + "N [cyc] ") header = static_cast<int>(i);
  }
  ASSERT_GE(header, 0);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(header + 24));
  // The parameter at column 15, the life at column 46.
  EXPECT_EQ(lines[header + 2].substr(0, 45), F("4.000") + std::string(26, ' '));
  EXPECT_EQ(lines[header + 3].substr(14, 5), "3.900");
  EXPECT_EQ(lines[header + 22].substr(14, 5), "2.000");
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], F(std::string(43, '-')));  // two empty lines in a master curve

  // Print Screen of the master-curve view to a bitmap.
  const fs::path bitmap = folder_ / "master.bmp";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(bitmap.string()));
    show.menus().Item("mnu_pbmp")->action()->trigger();
  }
  QImage saved(QString::fromStdString(bitmap.string()), "BMP");
  ASSERT_FALSE(saved.isNull());
  int savedRed = 0;
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) savedRed += saved.pixel(x, y) == 0xFFFF0000u ? 1 : 0;
  }
  EXPECT_GT(savedRed, 20);
  ExpectOnlyYieldWarnings();

  // The life-unit pop-up of the view: blocks chosen, the curve redrawn with the new label.
  engine::LifeUnitsMenu menu;
  menu.captions = {"Life in &Cycles", "Life in &Blocks", "Life in &Hours"};
  menu.checked = {true, false, false};
  menu.visible = {true, true, false};
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Life in Blocks"));
    window_->Panels().runCommands->PopUpLifeUnits(menu);
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(state_.result.lifeUnit, engine::life_unit::kBlocks);
  EXPECT_EQ(life->Caption(), "Fatigue Life  [blk] ");
}

// The display pop-up after a run with a finite life: from the cyclic-curve window to the damage
// chart and back through the damage window's own pop-up, whose cumulative item is hidden for
// constant amplitude; in a master curve the items do nothing.
TEST_F(ResultCommandsTest, DisplayPopupSwitchesTheDamageWindow) {
  FiniteLoading();
  Click("mnu_calculate");
  Continue();
  ASSERT_EQ(state_.result.infiniteFlag, 0);
  QWidget* cyc = window_->findChild<QWidget*>("frm_Cyc");
  QWidget* dam = window_->findChild<QWidget*>("frm_Dam");
  ASSERT_TRUE(cyc->isVisible());
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display Damage"));
    window_->Panels().materialInputs->CyclicPictureMouseDown(2);
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_TRUE(dam->isVisible());
  EXPECT_FALSE(cyc->isVisible());
  EXPECT_EQ(state_.ui.damageDisplay, 0);
  EXPECT_EQ(window_->findChild<ui::Frame*>("frm_Dam")->Caption(), "Results:  Damage");
  // The end-of-run display redraws a damage window on show.
  auto* damagePicture = window_->findChild<ui::PictureBox*>("Pic_Dam");
  damagePicture->Cls();
  const QImage blank = damagePicture->Image().copy();
  window_->Panels().runCommands->ShowFatigueLife(state_.result.lifeUnit);
  EXPECT_NE(damagePicture->Image(), blank);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display Cyclic Curve"));
    window_->Panels().resultCommands->DamagePictureMouseDown(2);
    ASSERT_EQ(closer.seen().size(), 1u);
    // Constant amplitude: no cumulative item; the damage item ticked.
    EXPECT_EQ(closer.seen()[0].text.find("Cumulative"), std::string::npos) << closer.seen()[0].text;
  }
  EXPECT_FALSE(window_->menus().Find("pop_disp1", 2)->Visible());
  EXPECT_TRUE(window_->menus().Find("pop_disp1", 1)->Checked());
  EXPECT_TRUE(cyc->isVisible());
  EXPECT_FALSE(dam->isVisible());
  EXPECT_EQ(state_.ui.damageDisplay, -1);

  state_.problem.caseKind = engine::case_kind::kMasterCurve;
  state_.ui.popupContext = 0;
  state_.ui.loadingDisplayMarker = false;
  window_->Panels().resultCommands->DisplayPopupClick(1);
  EXPECT_TRUE(cyc->isVisible());
  EXPECT_EQ(state_.ui.damageDisplay, -1);
}

// The stress/strain switch of a constant amplitude taken from the database in strain: the
// question, then with E = 200000 MPa an upper range of 1000 microstrain becomes 200 MPa; the
// results are cleared and the print menus disabled. Cancel changes nothing.
TEST_F(ResultCommandsTest, StressStrainSwitchOfADatabaseLoading) {
  auto& l = state_.loading;
  state_.material.modulus = 200000;
  l.source = 1;
  l.record = 3;
  l.kindText = engine::kStrainInput;
  l.range = l.rangeMax = 1000;
  l.rangeMin = 500;
  l.base = 0;
  state_.ui.popupContext = 3;
  prompter_.AddAnswer(rt::Answer::Cancel);
  window_->Panels().resultCommands->DisplayPopupClick(1);
  EXPECT_EQ(l.rangeMax, 1000);
  EXPECT_EQ(l.source, 1);
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, " Stress / Strain Change ");
  EXPECT_EQ(prompter_.asked()[0].defaultButton, 2);

  prompter_.AddAnswer(rt::Answer::Ok);
  window_->Panels().resultCommands->DisplayPopupClick(1);
  EXPECT_EQ(l.rangeMax, 200);
  EXPECT_EQ(l.range, 200);
  EXPECT_EQ(l.rangeMin, 100);
  EXPECT_EQ(l.source, 2);
  EXPECT_EQ(l.record, 0);
  EXPECT_EQ(l.title, "???");
  EXPECT_EQ(l.kindText, engine::kStressInput);
  EXPECT_EQ(l.inputLabel, "[MPa]");
  EXPECT_EQ(prompter_.asked().size(), 2u);  // 100 MPa amplitude: no Hooke note
  EXPECT_FALSE(window_->menus().Item("mnu_result")->Enabled());
  EXPECT_FALSE(window_->menus().Item("mnu_form")->Enabled());

  // To strain with S = 600, V = 0, m = 2 and Sy 288.5: the Hooke note (|300| > Sy).
  l.range = l.rangeMax = 600;
  window_->Panels().resultCommands->DisplayPopupClick(2);
  ASSERT_EQ(prompter_.asked().size(), 3u);
  EXPECT_EQ(prompter_.asked()[2].title, "Stress-strain input");
  EXPECT_EQ(l.kindText, engine::kStrainInput);
  EXPECT_EQ(l.inputLabel, "[\u00B5str]");
  EXPECT_FLOAT_EQ(l.inputDisplayFactor, 1000000.0f / 200000.0f);
}

// Check/Change Input Data on a master curve whose limits coincide leaves the focus in the box
// of the limit: the spectrum range of a load-level curve (range limits 100 and 100; a lower
// limit of larger magnitude first takes the upper's value), Kt limits 3 and 3. Distinct limits
// leave the focus on the data box.
TEST_F(ResultCommandsTest, CheckInputDataFocusesCoincidingLimits) {
  state_.problem.caseKind = engine::case_kind::kMasterCurve;
  state_.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  state_.loading.rangeMax = 100;
  state_.loading.rangeMin = -200;
  window_->Panels().runCommands->ShowInputDataForCheck();
  QApplication::processEvents();
  EXPECT_EQ(state_.loading.rangeMin, 100);
  ASSERT_NE(window_->focusWidget(), nullptr);
  EXPECT_EQ(window_->focusWidget()->objectName().toStdString(), "SSmaxt(0)");

  state_.problem.variedParameter = engine::varied_parameter::kStressConcentration;
  state_.notch.ktMin = state_.notch.ktMax = 3;
  window_->Panels().runCommands->ShowInputDataForCheck();
  QApplication::processEvents();
  EXPECT_EQ(window_->focusWidget()->objectName().toStdString(), "SCFt(0)");

  state_.notch.ktMin = 2;
  window_->Panels().runCommands->ShowInputDataForCheck();
  QApplication::processEvents();
  EXPECT_EQ(window_->focusWidget()->objectName().toStdString(), "pic_DBox");
}

// A master curve over the load level of a constant amplitude: Calculate draws the spectrum
// window again first, which takes the range/amplitude option from the window's minimum-or-mean
// choice (here the minimum: option 1).
TEST_F(ResultCommandsTest, CalculateRedrawsTheSpectrumOfALoadLevelCurve) {
  state_.problem.caseKind = engine::case_kind::kMasterCurve;
  state_.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  state_.loading.range = state_.loading.rangeMax = 200;
  state_.loading.rangeMin = 100;
  state_.loading.rangeCode = databases::range_code::kFromMinimum;
  ASSERT_EQ(state_.loading.rangeAmplitudeCode, 2);
  Click("mnu_calculate");
  EXPECT_EQ(state_.loading.rangeAmplitudeCode, 1);
  ASSERT_TRUE(window_->Panels().runCommands->RunActive());
  Continue();
  EXPECT_EQ(state_.ui.secondaryMode, 2);
}

// A probabilistic single case: Calculate opens the "MCS Options" panel instead of running;
// the program is busy until the panel's OK or Cancel.
TEST_F(ResultCommandsTest, ProbabilisticCalculateOpensTheSimulationOptions) {
  state_.problem.runKind = engine::run_kind::kProbabilistic;
  ASSERT_FALSE(Control("Frm_MCS_opt")->isVisible());
  state_.result.life = -1;
  Click("mnu_calculate");
  EXPECT_TRUE(Control("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(state_.ui.ready, 0);
  EXPECT_EQ(state_.result.life, -1);
  EXPECT_EQ(state_.simulation.sampleCounter, 0);
  state_.ui.ready = 1;
}

// The main window alone, its requests recorded: the test watches the results page shown.
class ResultCommandsRecordedTest : public ResultCommandsTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartMainWindowRecorded("tiven_result_commands_"));
    QApplication::processEvents();
    CommitProblemAndCheckInput();
  }
};

// Results > Open File of the main window: the readouts reset, an unusable file shows no page;
// a stored file shows its page and disables Print Summary in both windows; Show Last then
// leaves it disabled, and enables it again for results of a run.
TEST_F(ResultCommandsRecordedTest, MonteCarloResultsOfTheMainWindow) {
  const fs::path data = TIVEN_RESULTS_DATA_DIR;
  fs::copy_file(data / "results_v3_copy.pin", folder_ / "stored.pin");
  fs::copy_file(data / "results_multichannel.res", folder_ / "multi.pin");
  FormShow& show = window_->Show();
  int shown = 0;
  Requests().showMcsResults = [&] { ++shown; };
  state_.simulation.targetReliability = 0.9;
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "multi.pin").string()));
    Click("mnu_MCSres_O");
    ASSERT_EQ(closer.seen().size(), 1u);  // the file dialog; the evaluation tells the prompter
    EXPECT_EQ(closer.seen()[0].nameFilters, (std::vector<std::string>{"MCS-Results (*.pin)"}));
  }
  EXPECT_EQ(shown, 0);
  EXPECT_LT(state_.simulation.status, 0);
  EXPECT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(state_.simulation.targetReliability, 0.999);
  EXPECT_TRUE(window_->isVisible());

  ui::EnableControl(*window_->menus().Item("mnu_result"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "stored.pin").string()));
    Click("mnu_MCSres_O");
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state_.simulation.resultsFromFile, 1);
  EXPECT_FALSE(window_->menus().Item("mnu_result")->Enabled());
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());
  // A simulation run enables Show Last.
  ui::EnableControl(*window_->menus().Item("mnu_MCSres_L"));
  Click("mnu_MCSres_L");
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());
  // The results of a run of the inputs in memory: their summary can be printed.
  state_.simulation.resultsFromFile = 0;
  state_.simulation.runInputsText = SummaryInputsText(state_);
  Click("mnu_MCSres_L");
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(show.menus().Item("mnu_prt_res")->Enabled());
  // Not once an input the summary prints has changed.
  state_.problem.subject += " changed";
  Click("mnu_MCSres_L");
  EXPECT_EQ(shown, 4);
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());
}

// Save Picture of the main window after a run: the quarter windows as PNG (the window's size,
// not blank), SVG (well-formed, with lines and texts) and PDF (one page), chosen by the name's
// extension; Save Table: the damage of the run's block, whose sum is the damage per block.
TEST_F(ResultCommandsTest, SavePictureBySuffixAndSaveTableOfTheDamage) {
  FiniteLoading();
  Click("mnu_calculate");
  Continue();
  const auto save = [&](const char* item, const fs::path& file) {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(file.string()));
    Click(item);
    EXPECT_EQ(closer.pending(), 0u) << file;
  };
  EXPECT_EQ(window_->menus().Item("actionSavePicture")->action()->objectName(),
            "actionSavePicture");
  save("actionSavePicture", folder_ / "screen.png");
  QImage image(QString::fromStdString((folder_ / "screen.png").string()), "PNG");
  ASSERT_FALSE(image.isNull()) << "no PNG";
  EXPECT_EQ(image.size(), window_->size());
  int ink = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_GT(ink, 500) << "the picture is blank";

  save("actionSavePicture", folder_ / "screen.svg");
  std::ifstream svgIn(folder_ / "screen.svg", std::ios::binary);
  const QByteArray svg = QByteArray::fromStdString(
      std::string((std::istreambuf_iterator<char>(svgIn)), std::istreambuf_iterator<char>()));
  QXmlStreamReader xml(svg);
  int texts = 0, lines = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    texts += xml.name() == QLatin1String("text");
    lines += xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline");
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(texts, 3);
  EXPECT_GT(lines, 3);

  save("actionSavePicture", folder_ / "screen.pdf");
  std::ifstream pdfIn(folder_ / "screen.pdf", std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(pdfIn)), std::istreambuf_iterator<char>());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Type /Page\n"), std::string::npos);

  save("actionSaveCsv", folder_ / "damage.csv");
  std::ifstream csvIn(folder_ / "damage.csv", std::ios::binary);
  std::string header;
  std::getline(csvIn, header);
  EXPECT_EQ(header, "class [-],damage [-],cumulative damage [-]\r");
  double sum = 0;
  for (std::string row; std::getline(csvIn, row);) {
    const std::size_t first = row.find(',');
    ASSERT_NE(first, std::string::npos);
    sum += std::stod(row.substr(first + 1));
  }
  EXPECT_NEAR(sum, state_.result.damagePerBlock, 1e-6 * state_.result.damagePerBlock);
  EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace tiven::shell
