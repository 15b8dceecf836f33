// A probabilistic run of the default problem through the windows, wired as the program wires
// them: the analysis options made probabilistic, Sf' and Kt given normal distributions in the
// random-variable panel, Calculate, "O&K" of "MCS Options" (sample 0 and the reference life),
// "&Continue" (the drawn samples) and the results page; its paper and fit switches, a typed
// probability of failure, and the saved results reopened from the main window.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/runtime/format.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/target_reliability.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/state.h"

namespace shots = platform::ui::testing;

namespace tiven::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

using ::common::testing::Settle;

class SimulationRunWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tiven_simulation_windows_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    // As the program builds its windows.
    program_ = app::ComposeProgram(state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    options_ = program_.windows->mcsOptions;
    panel_ = program_.windows->randomVariables;
    results_ = program_.windows->mcsResults;
    Settle();
  }
  void TearDown() override {
    state_.simulation.resultsWriter.reset();
    window_.reset();
    fs::remove_all(folder_);
  }
  template <class T = QWidget>
  T* Main(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  template <class T = QWidget>
  T* Show(const std::string& name) {
    return window_->Show().findChild<T*>(QString::fromStdString(name));
  }
  void Menu(const std::string& name) {
    ::common::testing::Choose(window_->menus().Item(name));
    Settle();
  }
  void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ::common::testing::ClickAt(w);
    Settle();
  }
  void Type(pui::TextBox* box, const std::string& text) {
    ::common::testing::FocusInto(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  // Normal with C.O.V. 0.05 in the panel that the tag opened.
  void GiveNormalDistribution(const std::string& tag) {
    Click(Main(tag));
    ASSERT_TRUE(panel_->IsOpen()) << tag;
    Click(panel_->Option(2));
    Type(panel_->Box(0), "0.05");
    Click(panel_->Ok());
    ASSERT_FALSE(panel_->IsOpen());
    EXPECT_EQ(Main<pui::Label>(tag)->Caption(), "{N5}") << tag;
  }
  // What the page drew on the diagram picture (without the readout boxes over it).
  // The analysis options made probabilistic; then the input windows. The default constant
  // amplitude at a range of 600 MPa (as the loading input leaves it: one level at the
  // reference range), so that the lives are finite.
  void MakeProblemProbabilistic() {
    window_->Panels().analysisOptions->ShowAnalysisOptions();
    Settle();
    Click(Main("chk_SCF"));
    ASSERT_TRUE(Main<pui::OptionButton>("chk_SCF")->Value());
    Click(Main("cmd_analysis_done"));
    ASSERT_EQ(state_.problem.runKind, engine::run_kind::kProbabilistic);
    Menu("mnu_calculations");
    state_.loading.rangeMax = 600;
    state_.loading.referenceRange = 100;
    state_.loading.levelValues[1] = 100;
  }
  QImage Diagram() { return Show<pui::PictureBox>("pic_diag")->Image(); }
  std::string FrameCaption() { return Show<pui::Frame>("frm_diag")->Caption(); }

  fs::path folder_;
  State state_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  McsOptionsPanel* options_ = nullptr;
  RandomVariablePanel* panel_ = nullptr;
  McsResultsWindow* results_ = nullptr;
};

TEST_F(SimulationRunWindowsTest, AProbabilisticRunEndsOnTheResultsPageThatReopensFromItsFile) {
  MakeProblemProbabilistic();
  GiveNormalDistribution("SCF_distr");
  GiveNormalDistribution("dN_distr(0)");
  const auto& rv = state_.randomVariables;
  EXPECT_EQ(rv.type[slot::kStrengthCoefficient], distribution::kNormal);
  EXPECT_EQ(rv.type[slot::kStressConcentration], distribution::kNormal);
  EXPECT_EQ(rv.cov[slot::kStressConcentration], 0.05f);

  // Calculate opens "MCS Options"; 300 samples; OK runs sample 0.
  Menu("mnu_calculate");
  ASSERT_TRUE(Main("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(options_->Button(1)->Caption(), "&Cancel");
  EXPECT_EQ(state_.ui.ready, 0);
  Type(options_->SampleBox(), "300");
  ASSERT_EQ(state_.simulation.samplesRequested, 300);
  Click(options_->Button(0));
  ASSERT_EQ(state_.simulation.sampleCounter, 1);
  EXPECT_EQ(options_->Button(1)->Caption(), "&Break");
  EXPECT_TRUE(window_->Show().isVisible());
  auto* cont = Show<pui::CommandButton>("Cmd_Cont");
  ASSERT_NE(cont, nullptr);
  EXPECT_TRUE(cont->isVisible());
  auto* result = Main<pui::Label>("Result");
  EXPECT_EQ(result->Caption().rfind("Reference Life   To = ", 0), 0u) << result->Caption();
  // The run's results file open for the second phase in a staging folder of the start folder:
  // it takes its name in the start folder once the run has ended.
  const fs::path open = state_.simulation.resultsPath;
  EXPECT_EQ(open.filename(), kResultsFileName);
  EXPECT_EQ(open.parent_path().parent_path(), folder_);
  EXPECT_FALSE(fs::exists(folder_ / kResultsFileName));

  // "&Continue": the drawn samples, then the page.
  Click(cont);
  ASSERT_EQ(state_.simulation.status, 0);
  EXPECT_EQ(state_.simulation.resultsPath, state_.simulation.startFolder + kResultsFileName);
  EXPECT_EQ(fs::path(state_.simulation.resultsPath).parent_path(), folder_);
  EXPECT_TRUE(fs::is_regular_file(folder_ / kResultsFileName));
  EXPECT_FALSE(fs::exists(open.parent_path()));
  EXPECT_EQ(state_.simulation.sampleCounter, 300);
  EXPECT_EQ(state_.ui.secondaryMode, 5);
  EXPECT_EQ(state_.ui.ready, 1);
  EXPECT_FALSE(Main("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(options_->SampleBox()->Text(), "300");
  EXPECT_TRUE(window_->Show().isVisible());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(Show("pic_diag")->isVisible());
  EXPECT_EQ(FrameCaption(), "Life Distribution");
  EXPECT_TRUE(window_->Show().menus().Item("mnu_prt_res")->Visible());
  EXPECT_TRUE(window_->menus().Item("mnu_MCSres_L")->Enabled());
  EXPECT_FALSE(Show("cmd_draw")->isVisible());
  // The cyclic-curve picture offers its right-click displays with the cross pointer.
  EXPECT_EQ(pui::GetMousePointer(Main("Pic_Cyc")), pui::MousePointer::Cross);
  shots::TivenShot("simulation_results_page.png", window_->Show().grab());
  // The page as the run left it, saved to a file of the user's.
  const QImage page = Diagram();
  const std::string life = results_->Box(1)->Text();
  const std::string saved = (folder_ / "run.pin").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(saved));
    window_->Show().menus().Item("mnu_an_list")->action()->trigger();
    Settle();
  }
  ASSERT_TRUE(fs::exists(saved));

  // The paper of the right-click menu of the diagram redraws the page.
  const QImage distribution = Diagram();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Probab.Plot: Weibull"));
    QTest::mousePress(Show("pic_diag"), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  Settle();
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Weibull}");
  const QImage weibullPaper = Diagram();
  EXPECT_NE(weibullPaper, distribution);
  // The fit of the right-click menu of the fit label.
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem(FitItemCaption(2)));
    QTest::mousePress(Show("Res_prob(1)"), Qt::RightButton);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  Settle();
  EXPECT_EQ(state_.simulation.fitType, fit::kLogNormal);
  EXPECT_EQ(Show<pui::Label>("Res_prob(1)")->Caption(), "Fit:   Log-norm");
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Log-norm}");
  EXPECT_NE(Diagram(), weibullPaper);
  shots::TivenShot("simulation_results_lognormal_fit.png", window_->Show().grab());
  // The summary report quotes the fit the page's label shows (Print Summary to a file of the
  // secondary window).
  const fs::path summary = folder_ / "summary.txt";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(summary.string()));
    window_->Show().menus().Item("mnu_prt_file")->action()->trigger();
    Settle();
  }
  ASSERT_TRUE(fs::exists(summary));
  std::ifstream summaryFile(summary, std::ios::binary);
  const std::string summaryText((std::istreambuf_iterator<char>(summaryFile)),
                                std::istreambuf_iterator<char>());
  EXPECT_NE(summaryText.find(" Fit:   Log-norm\r\n"), std::string::npos) << summaryText;
  // A probability of failure typed: the life of SolveTargetReliability.
  Type(results_->Box(0), "0.05");
  State check = state_;
  check.simulation.targetReliability = 1 - static_cast<double>(0.05f);
  check.simulation.targetMode = target_mode::kLifeAtReliability;
  SolveTargetReliability(check);
  EXPECT_EQ(results_->Box(1)->Text(), rt::Format(check.simulation.targetLife, "0.0##E+##"));
  // The life distribution display again (the display choice stays with the window; opening a
  // file resets the fit and the readouts).
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Life Distribution"));
    QTest::mousePress(Show("pic_diag"), Qt::RightButton, {}, QPoint(40, 40));
  }
  Settle();
  // Back to the main window, and the saved page reopened from its "&Open FIle...".
  window_->Show().menus().Item("mnu_back")->action()->trigger();
  Settle();
  ASSERT_TRUE(window_->isVisible());
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(saved));
    Menu("mnu_MCSres_O");
  }
  EXPECT_EQ(state_.simulation.resultsPath, saved);
  EXPECT_EQ(state_.simulation.resultsFromFile, 1);
  EXPECT_EQ(state_.ui.secondaryMode, 5);
  EXPECT_TRUE(window_->Show().isVisible());
  EXPECT_EQ(FrameCaption(), "Life Distribution");
  EXPECT_EQ(results_->Box(1)->Text(), life);
  EXPECT_EQ(Diagram(), page);
  EXPECT_FALSE(window_->menus().Item("mnu_result")->Enabled());

  // "Show &Last" shows the same results again.
  window_->Show().menus().Item("mnu_back")->action()->trigger();
  Settle();
  Menu("mnu_MCSres_L");
  EXPECT_TRUE(window_->Show().isVisible());
  EXPECT_EQ(Diagram(), page);
}

// Median-rank regression as the textbooks state it: the least-squares line of
// ln(ln(1 / (1 - F))) on ln x over the values x with their ranks F = (i - 0.3) / (n + 0.4);
// a Weibull F(x) = 1 - exp(-(x / A)^B) is the line of slope B through ln A on the x axis.
struct WeibullLine {
  double shape, scale;
};
WeibullLine RankRegression(const std::vector<double>& x) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double lx = std::log(x[i]);
    const double f = (static_cast<double>(i + 1) - 0.3) / (n + 0.4);
    const double y = std::log(std::log(1.0 / (1.0 - f)));
    sx += lx;
    sy += y;
    sxx += lx * lx;
    sxy += lx * y;
  }
  const double shape = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {shape, std::exp(-(sy - shape * sx) / n / shape)};
}

// A results file of 2000 lives drawn from a known Weibull (shape 2), opened from the main
// window, with the Weibull fit of the fit label's pop-up: the life the page reads at Pf = 1E-3
// (the Pf of an opened file) is that of the rank regression above over the lives the fit holds
// (the m shortest, as fractions of Tc), read through the page's model
// Pf = g (1 - exp(-(x / A)^B)) / S, with g = m / n and S = 1 - exp(-(1 / A)^B) the share of the
// fitted distribution below Tc.
TEST_F(SimulationRunWindowsTest, TheWeibullFitReadsTheLifeOfTheRankRegressionAtTheFailureProbability) {
  MakeProblemProbabilistic();
  ASSERT_EQ(state_.problem.caseKind, engine::case_kind::kSingleCase);
  constexpr int kN = 2000;
  constexpr double kShape = 2.0, kScale = 2.0e5;
  std::mt19937_64 stream(2);
  std::vector<float> lives;
  for (int i = 0; i < kN; ++i) {
    const double u = (static_cast<double>(stream() >> 11) + 0.5) / 9007199254740992.0;  // 2^53
    lives.push_back(static_cast<float>(kScale * std::pow(-std::log1p(-u), 1.0 / kShape)));
  }
  std::sort(lives.begin(), lives.end());  // as a saved copy holds them
  const std::string file = (folder_ / "weibull.pin").string();
  {
    NotchResultsHeader header;
    header.subject = "Weibull lives";
    header.sampleCount = kN;
    rt::TextFileWriter out(file);
    WriteNotchResultsHeader(out, header, ResultsLayout::kRun);
    for (const float life : lives) WriteNotchLife(out, life);
    WriteNotchLife(out, static_cast<float>(kScale));
    out.Close();
  }
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file));
    Menu("mnu_MCSres_O");
  }
  ASSERT_EQ(state_.ui.secondaryMode, 5);
  ASSERT_EQ(state_.simulation.sampleCounter, kN);
  ASSERT_EQ(results_->Box(0)->Text(), "1.00E-3");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem(FitItemCaption(3)));
    QTest::mousePress(Show("Res_prob(1)"), Qt::RightButton);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  Settle();
  const NotchSimulationState& sim = state_.simulation;
  ASSERT_EQ(sim.fitType, fit::kWeibull);
  EXPECT_EQ(Show<pui::Label>("Res_prob(1)")->Caption(), "Fit:   Weibull ");
  ASSERT_EQ(results_->Box(0)->Text(), "1.00E-3");

  const std::int32_t m = sim.cutOffCount;
  const double tc = sim.cutOffLife;
  ASSERT_GE(m, 10);
  ASSERT_LE(m, kN);
  // The lives as the file holds them (seven digits) and the page read them back.
  ASSERT_GT(static_cast<std::int32_t>(sim.lives.size()), m);
  ASSERT_EQ(tc, sim.lives[m]) << "Tc is not the m-th shortest life";
  std::vector<double> x;
  for (int i = 1; i <= m; ++i) {
    ASSERT_NEAR(sim.lives[i] / lives[i - 1], 1.0, 1e-6) << "life " << i << " was not read back";
    x.push_back(sim.lives[i] / tc);
  }
  const WeibullLine line = RankRegression(x);
  const double area = 1.0 - std::exp(-std::pow(1.0 / line.scale, line.shape));
  const double share = static_cast<double>(m) / kN;
  const double expected =
      tc * line.scale * std::pow(-std::log(1.0 - area * 1e-3 / share), 1.0 / line.shape);
  EXPECT_NEAR(sim.targetLife / expected, 1.0, 1e-3)
      << "the page's life at Pf = 1E-3 is not that of the median-rank regression (shape "
      << line.shape << ", scale " << line.scale << " of Tc " << tc << ")";
  EXPECT_EQ(results_->Box(1)->Text(), rt::Format(sim.targetLife, "0.0##E+##"));
}

// Without a random variable OK only says so and hands the main window back; "&Break" during
// the drawn samples ends the run with no page and "Show &Last" disabled.
TEST_F(SimulationRunWindowsTest, NoRandomVariableIsRefusedAndBreakStopsTheRun) {
  MakeProblemProbabilistic();
  Menu("mnu_calculate");
  ASSERT_TRUE(Main("Frm_MCS_opt")->isVisible());
  Click(options_->Button(0));
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Insufficient number of random variables.");
  EXPECT_EQ(prompter_.asked().back().title, "MCS Simulation");
  EXPECT_FALSE(Main("Frm_MCS_opt")->isVisible());
  EXPECT_TRUE(window_->menus().Item("mnu_Run")->Enabled());
  EXPECT_EQ(state_.ui.ready, 1);

  GiveNormalDistribution("SCF_distr");
  // Smax of 300 MPa stands above the cyclic yield: the gross-yielding warning is answered OK.
  prompter_.AddAnswer(rt::Answer::Ok);
  Menu("mnu_calculate");
  Type(options_->SampleBox(), "5000");
  Click(options_->Button(0));
  ASSERT_EQ(state_.simulation.sampleCounter, 1);
  // "&Break" of "MCS Options", pressed while the drawn samples run.
  QTimer::singleShot(0, options_->Button(1), [this] { options_->Button(1)->Press(); });
  Click(Show("Cmd_Cont"));
  EXPECT_GT(state_.simulation.sampleCounter, 1);
  EXPECT_LT(state_.simulation.sampleCounter, 5000);
  EXPECT_NE(state_.ui.secondaryMode, 5);
  EXPECT_FALSE(window_->menus().Item("mnu_MCSres_L")->Enabled());
  EXPECT_FALSE(Main("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(options_->Button(1)->Caption(), "&Cancel");
  EXPECT_EQ(state_.ui.ready, 1);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->Panels().runCommands->RunActive());
}

// ---- The run's results file lands once, whole, or not at all --------------------------------

class RunResultsFileTest : public SimulationRunWindowsTest {
 protected:
  fs::path ResultsFile() const { return folder_ / kResultsFileName; }
  // An old results file, with a text of its own.
  std::string OldFile() {
    const std::string text = "an old results file\r\n";
    fs::remove_all(ResultsFile());
    std::ofstream(ResultsFile(), std::ios::binary) << text;
    return text;
  }
  // Calculate, `samples` samples, "O&K" (phase 1) and, when phase 1 has run, "&Continue"
  // (`beforeContinue` first); the messages the run gave.
  std::vector<rt::Question> RunSamples(int samples, const std::function<void()>& beforeContinue = {}) {
    MakeProblemProbabilistic();
    GiveNormalDistribution("SCF_distr");
    GiveNormalDistribution("dN_distr(0)");
    const std::size_t before = prompter_.asked().size();
    Menu("mnu_calculate");
    EXPECT_TRUE(Main("Frm_MCS_opt")->isVisible());
    Type(options_->SampleBox(), std::to_string(samples));
    Click(options_->Button(0));
    if (state_.simulation.sampleCounter == 1) {
      if (beforeContinue) beforeContinue();
      Click(Show("Cmd_Cont"));
    }
    EXPECT_EQ(state_.ui.ready, 1);
    return {prompter_.asked().begin() + static_cast<std::ptrdiff_t>(before),
            prompter_.asked().end()};
  }
  // What a run may leave of its own in the folder: a staging folder, a temporary file.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".tiven", 0) == 0 || name.find(".tmp") != std::string::npos) {
        left.push_back(name);
      }
    }
    return left;
  }
  static bool Said(const std::vector<rt::Question>& asked, const std::string& text) {
    return std::any_of(asked.begin(), asked.end(), [&](const rt::Question& q) {
      return q.text.find(text) != std::string::npos && q.title == "MCS Simulation";
    });
  }
  // The file read back: its header's count and the lives after it (without To, which ends it).
  struct Lives {
    std::int32_t count = 0;
    std::vector<double> values;
  };
  static Lives ReadLives(const fs::path& file) {
    Lives lives;
    rt::TextFileReader reader(file);
    lives.count = ReadNotchResultsHeader(reader).sampleCount;
    while (!reader.Eof()) lives.values.push_back(reader.InputNumber());
    if (!lives.values.empty()) lives.values.pop_back();  // To
    return lives;
  }
};

// A run that ends replaces the old file by its own, written once: sorted, its count that of
// the lives it holds; nothing of the run is left beside it.
TEST_F(RunResultsFileTest, ARunThatEndsReplacesTheOldFileByItsSortedOne) {
  const std::string old = OldFile();
  RunSamples(300);
  ASSERT_EQ(state_.simulation.status, 0);
  const Lives lives = ReadLives(ResultsFile());
  EXPECT_EQ(lives.count, 300);
  EXPECT_EQ(lives.values.size(), 300u);
  EXPECT_TRUE(std::is_sorted(lives.values.begin(), lives.values.end()));
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
  EXPECT_EQ(state_.simulation.resultsPath, ResultsFile().string());
}

// Each file may grow only to a size short of the run's file: the run meets a full disk while
// it writes its lives. The run says "Disk full" and the old file stays, with nothing of the
// run's beside it; "Show &Last" is disabled.
TEST_F(RunResultsFileTest, AFullDiskLeavesTheOldFile) {
  const std::string old = OldFile();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto xfsz = ::signal(SIGXFSZ, SIG_IGN);
  const std::vector<rt::Question> asked = RunSamples(300, [&] {
    rlimit limited = saved;
    limited.rlim_cur = 2000;  // the header and some lives of the 300
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, xfsz);
  EXPECT_TRUE(Said(asked, "Disk full"));
  EXPECT_EQ(::common::batch::testing::FileText(ResultsFile()), old);
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
  EXPECT_FALSE(window_->menus().Item("mnu_MCSres_L")->Enabled());
}

// Until the run has ended its file is written beside the name, which keeps the old file: a run
// given up between its phases leaves it as it was.
TEST_F(RunResultsFileTest, TheNameKeepsTheOldFileUntilTheRunEnds) {
  const std::string old = OldFile();
  std::string betweenPhases;
  fs::path written;
  RunSamples(300, [&] {
    betweenPhases = ::common::batch::testing::FileText(ResultsFile());
    written = state_.simulation.resultsPath;
  });
  EXPECT_EQ(betweenPhases, old);
  EXPECT_NE(written, ResultsFile());
  EXPECT_EQ(written.filename(), kResultsFileName);
  EXPECT_NE(::common::batch::testing::FileText(ResultsFile()), old);
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

// A folder in the way of the results file's name, or an old results file that may not be
// written: phase 1 says "Path/File access error" and the run ends before its first sample;
// what was there stays.
class NameInTheWayTest : public RunResultsFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NameInTheWayTest, LeavesWhatWasThere) {
  const bool folderInTheWay = GetParam();
  std::map<fs::path, std::string> old;
  if (folderInTheWay) {
    fs::create_directory(ResultsFile());
    std::ofstream(ResultsFile() / "kept.txt") << "kept";
    old[ResultsFile() / "kept.txt"] = "kept";
  } else {
    old[ResultsFile()] = OldFile();
    fs::permissions(ResultsFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permissions stop a user other than root: the run as one (real and effective, as the
    // writer asks access(); root kept as the saved user to come back to).
    if (::geteuid() == 0) {
      fs::permissions(folder_, fs::perms::all);
      const uid_t user = ::common::batch::testing::UserStoppedByPermissions();
      ASSERT_EQ(::setresuid(user, user, 0), 0);
    }
  }
  const std::vector<rt::Question> asked = RunSamples(300);
  if (!folderInTheWay) ::setresuid(0, 0, 0);
  EXPECT_TRUE(Said(asked, "Path/File access error"));
  for (const auto& [file, text] : old) {
    EXPECT_EQ(::common::batch::testing::FileText(file), text) << file;
  }
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

INSTANTIATE_TEST_SUITE_P(Names, NameInTheWayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AFolder" : "AReadOnlyFile";
                         });

// "&Break" during the drawn samples: the file of the finished samples takes the name, its lives
// sorted and its count that of the lives it holds.
TEST_F(RunResultsFileTest, AStoppedRunLeavesItsLivesSortedWithTheirCount) {
  OldFile();
  RunSamples(5000, [this] {
    QTimer::singleShot(0, options_->Button(1), [this] { options_->Button(1)->Press(); });
  });
  ASSERT_LT(state_.simulation.sampleCounter, 5000);
  const Lives lives = ReadLives(ResultsFile());
  EXPECT_GE(lives.count, 1);
  EXPECT_LT(lives.count, 5000);
  EXPECT_EQ(lives.count, static_cast<std::int32_t>(lives.values.size()));
  EXPECT_TRUE(std::is_sorted(lives.values.begin(), lives.values.end()));
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

}  // namespace
}  // namespace tiven::simulation::ui
