// The Monte Carlo results page: the page drawn on paper from the header of a results file, and
// a probabilistic run driven from "MCS Options" to the page, with the display and fit choices,
// a typed probability of failure, and the saved file reopened to the same page.
#include "tiven/simulation/ui/mcs_results_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/app/program_requests.h"
#include "tiven/app/testing/recording_requests.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/simulation/mcs_results_page.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/target_reliability.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/state.h"

namespace shots = platform::ui::testing;

namespace tiven::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

using ::common::testing::Settle;

fs::path Scratch(const std::string& name) {
  const fs::path p = fs::temp_directory_path() / ("tiven_mcs_results_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Texts drawn, keyed by text, with the top-left corner of the first drawing.
std::map<std::string, std::pair<double, double>> Texts(const draw::RecordingTarget& t) {
  std::map<std::string, std::pair<double, double>> out;
  for (const auto& op : t.ops()) {
    if (const auto* text = std::get_if<draw::TextOp>(&op)) out.emplace(text->text, std::make_pair(text->x, text->y));
  }
  return out;
}

// The example results file with fields of its header replaced (each `from` by its `to`, each
// expected once), written to `file`.
bool WriteEditedExample(const fs::path& file,
                        const std::vector<std::pair<std::string, std::string>>& edits) {
  std::ifstream in(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& [from, to] : edits) {
    const std::size_t at = bytes.find(from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no [" << from << "] in the example";
      return false;
    }
    bytes.replace(at, from.size(), to);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return true;
}

// `file` opened as Open File opens it, evaluated and drawn on a landscape letter page; the
// page's texts (and its readouts in `shown`).
std::map<std::string, std::pair<double, double>> DrawOpened(const fs::path& file, State& state,
                                                            McsPageReadouts* shown = nullptr) {
  rt::ScriptedPrompter prompter;
  state.simulation.resultsPath = file.string();
  PrepareOpenedResultsNotch(state, file.string());
  EvaluateMcsResultsNotch(state, prompter);
  draw::RecordingTarget page(draw::TargetKind::PrinterPage, 15840, 12240);
  std::string caption = "Life Distribution";
  McsPageReadouts readouts;
  DrawMcsResultsNotch(page, page, state, PageSurface::kPrinter, caption, readouts, prompter);
  EXPECT_TRUE(readouts.drawn);
  if (shown != nullptr) *shown = readouts;
  return Texts(page);
}

// The loading kind stands in the header as "\r 2 SAE 1045" (kind 2, the material's name).
std::pair<std::string, std::string> KindEdit(int kind) {
  return {"\r 2 SAE 1045", "\r " + std::to_string(kind) + " SAE 1045"};
}

TEST(DrawMcsResultsNotch, ThePrinterPageDescribesTheRunFromItsFileHeader) {
  const fs::path folder = Scratch("printer");
  const fs::path file = folder / "run.res";
  fs::copy_file(fs::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res", file);
  State state;
  // A landscape letter page: r = 12240 / 15840 = 0.773 > 0.72, so W = 0.62 Ws = 9820.8,
  // H = 0.71 x 1.226 x W = 8548.61, X0 = 1.016 W = 9977.93; f = 1, P = 100, L = 0.
  McsPageReadouts readouts;
  const auto texts = DrawOpened(file, state, &readouts);
  const double H = 8548.613568, X0 = 9977.9328;
  const double yL = 0.98 * H - 260, yM = 0.68 * H - 400, yA = 0.31 * H - 400;
  const struct {
    const char* text;
    double x, y;
  } cases[] = {
      {"Loading: Spectrum", X0 + 200, 0.98 * H - 100},
      {"Material  Properties", X0 + 200, 0.67 * H},
      {"Analysis  Options", X0 + 200, 0.31 * H},
      // The subject ends in "..." inside the panel (0.18 Ws = 2851.2 wide, 200 twips in from
      // each edge) at the recording target's 130.9 twips a character of bold 9 pt: 18 of them.
      {"Notch, test sub...", X0 + 200, 0.05 * H},
      {"Block loading A", X0 + 300, yL - 240},
      {"DMSE(-)", X0 + 300, yL - 480},  // the remark moves the later lines down by 240
      {"SS = 120.5 MPa (ampl.)", X0 + 300, yL - 720},
      {"Smean = -20.0 MPa", X0 + 300, yL - 960},
      {"Cycles:  1500", X0 + 300, yL - 1200},
      {"Levels:  4", X0 + 300, yL - 1440},
      {"Scaling factor  {W20}", X0 + 300, yL - 1680},
      {"SAE 1045", X0 + 300, yM},
      {"Sf' = 1100.0 MPa  {L10}", X0 + 300, yM - 240},
      {"ef' =  0.6  {N15}", X0 + 300, yM - 720},
      // K' dependent: 1100 / 0.6^0.15 = 1187.599
      {"K' =  1187.6 MPa  {D}", X0 + 300, yM - 1200},
      {"Xo = 5.0E+1", X0 + 300, yA - 240},
      {"Kt =  2.5  {-}", X0 + 300, yA - 480},
      {"Sr =  -30.0 MPa  {U5}", X0 + 300, yA - 720},
      {"Sample =  60 ", X0 + 300, yA - 960},
      {"MCS:  FSA/NoFL", X0 + 300, yA - 1200},  // the file's "/FSA/NoFL" without its slash
      {"Input Data", X0 + 200, H + 150},
      {"Life Distribution", 200, H + 150},
  };
  for (const auto& c : cases) {
    const auto it = texts.find(c.text);
    if (it == texts.end()) for (const auto& [k, v] : texts) ADD_FAILURE() << "[" << k << "] " << v.second;
    ASSERT_NE(it, texts.end()) << c.text;
    EXPECT_NEAR(it->second.first, c.x, 1e-6) << c.text;
    EXPECT_NEAR(it->second.second, c.y, 1e-6) << c.text;
  }
  EXPECT_EQ(texts.count("v  =  .3 "), 0u) << "plane stress: no Poisson line";
  // Spectrum with a block duration: lives in hours at 90 / 60 per block.
  EXPECT_EQ(state.simulation.lifeUnitFactor, 1.5);
  EXPECT_EQ(state.simulation.lifeUnitText, " [h]   ");
  EXPECT_EQ(readouts.unitCaption, "Life  T [h]   ");
  EXPECT_EQ(readouts.fitCaption, "Fit:   No Fit  ");
  fs::remove_all(folder);
}

// The loading heading of the input panel names a history for loading kind 1 and a spectrum
// otherwise: a constant-amplitude run (kind 3) is listed with the spectra, and its lives are
// counted in cycles. The example file with only its loading kind changed.
TEST(DrawMcsResultsNotch, AConstantAmplitudeRunIsHeadedAsASpectrumInCycles) {
  const fs::path folder = Scratch("kinds");
  const struct {
    int kind;
    const char* heading;
  } cases[] = {{1, "Loading: History"}, {2, "Loading: Spectrum"}, {3, "Loading: Spectrum"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path file = folder / ("kind" + std::to_string(c.kind) + ".res");
    ASSERT_TRUE(WriteEditedExample(file, {KindEdit(c.kind)}));
    State state;
    const auto texts = DrawOpened(file, state);
    EXPECT_EQ(texts.count(c.heading), 1u);
    EXPECT_EQ(texts.count(c.kind == 1 ? "Loading: Spectrum" : "Loading: History"), 0u);
    if (c.kind == 3) { EXPECT_EQ(state.result.lifeUnit, 1); }  // cycles
  }
  fs::remove_all(folder);
}

// A strain analysis: a strain record (loading unit factor 10^-6, values in microstrain) is shown
// as it is stored; a stress record analysed as strain (factor 1/E, values in MPa) is shown in
// microstrain by Hooke's law, 120.5 / 207000 x 10^6 = 582.1 and -20 / 207000 x 10^6 = -96.6.
// The page keeps its unit to itself: the selected loading's display factor, which the next
// analysis converts its sequence by, is left as it was.
TEST(DrawMcsResultsNotch, StrainLoadingsAreShownInMicrostrainAndTheLoadingIsLeftAlone) {
  const fs::path folder = Scratch("strain");
  const struct {
    const char* factor;
    const char* ss;
    const char* mean;
  } cases[] = {{"1E-06", "SS = 120.5 \u00b5str (ampl.)", "Smean = -20.0 \u00b5str"},
               {"4.830918E-06", "SS = 582.1 \u00b5str (ampl.)", "Smean = -96.6 \u00b5str"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    const fs::path file = folder / "strain.res";
    // The loading unit factor follows the loading remark on line 3.
    ASSERT_TRUE(WriteEditedExample(
        file, {{"DMSE(-)  \r 1  1  0", std::string("DMSE(-)  \r ") + c.factor + "  1  0"}}));
    State state;
    state.loading.inputDisplayFactor = 2.5f;
    state.loading.inputUnit = "MPa";
    const auto texts = DrawOpened(file, state);
    EXPECT_EQ(texts.count(c.ss), 1u);
    EXPECT_EQ(texts.count(c.mean), 1u);
    EXPECT_EQ(state.loading.inputDisplayFactor, 2.5f);
    EXPECT_EQ(state.loading.inputUnit, "MPa");
  }
  fs::remove_all(folder);
}

// A history or spectrum file without a block duration cannot give hours: with the start-up's
// life unit (hours) its lives are shown in blocks, not as 0 h.
TEST(DrawMcsResultsNotch, NoBlockDurationShowsBlocksForAHistoryAndASpectrum) {
  const fs::path folder = Scratch("duration");
  for (const int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const fs::path file = folder / "noduration.res";
    // Line 17: samples, cycles per block, block duration in minutes.
    ASSERT_TRUE(WriteEditedExample(file, {KindEdit(kind), {" 60  1500  90 ", " 60  1500  0 "}}));
    State state;
    ASSERT_EQ(state.result.lifeUnit, 3);  // hours at start-up
    DrawOpened(file, state);
    EXPECT_EQ(state.result.lifeUnit, 2);
    EXPECT_EQ(state.simulation.lifeUnitFactor, 1.0);
    EXPECT_EQ(state.simulation.lifeUnitText, " [blk] ");
  }
  fs::remove_all(folder);
}

TEST(DrawMcsResultsNotch, ArrowheadsAreOutlineTriangles) {
  draw::RecordingTarget t;
  t.Scale(0, 100, 100, 0);
  DrawArrowRightNotch(t, 50, 40, 0, 3);
  DrawArrowUpNotch(t, 20, 60, 0, 3);
  std::vector<draw::LineOp> lines;
  for (const auto& op : t.ops()) {
    if (const auto* l = std::get_if<draw::LineOp>(&op)) lines.push_back(*l);
  }
  ASSERT_EQ(lines.size(), 6u);
  const double expected[][4] = {{50, 40, 41, 38.5}, {41, 38.5, 41, 41.5}, {41, 41.5, 50, 40},
                                {20, 60, 17, 55.5}, {17, 55.5, 23, 55.5}, {23, 55.5, 20, 60}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(lines[i].x1, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(lines[i].y1, expected[i][1], 1e-9) << i;
    EXPECT_NEAR(lines[i].x2, expected[i][2], 1e-9) << i;
    EXPECT_NEAR(lines[i].y2, expected[i][3], 1e-9) << i;
  }
}

// The analysis window's window steps of the run: the end of a complete run opens the page.
class PageHooks : public WindowlessNotchSimulationHooks {
 public:
  explicit PageHooks(rt::Prompter& prompter) : prompter_(prompter) {}
  rt::Prompter& prompter() override { return prompter_; }
  void ShowResults() override {
    if (window) window->ShowMcsResults();
  }
  McsResultsWindow* window = nullptr;

 private:
  rt::Prompter& prompter_;
};

class McsResultsRunTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = Scratch(testing::UnitTest::GetInstance()->current_test_info()->name());
    OpenWindows(12500, 9375);
  }
  // The main window started on a screen of the given size (twips), with the page and the
  // problem of the run.
  void OpenWindows(float screenWidth, float screenHeight) {
    results_ = nullptr;
    options_ = nullptr;
    window_.reset();
    state_ = State();
    shell::FormMainOptions options;
    options.screenWidthTwips = screenWidth;
    options.screenHeightTwips = screenHeight;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    window_ = std::make_unique<shell::FormMain>(state_, prompter_, options,
                                                shell::FormMain::kStartScreenOnly,
                                                requests_.ForMainWindow());
    requests_.Bind(window_->Panels());
    window_->BuildRest();
    window_->Start();
    options_ = new McsOptionsPanel(
        window_->Panels().frames->McsOptionsFrame(), window_->Panels().frames->SampleSizeBox(),
        window_->Panels().frames->SampleSizeCaption(), state_, prompter_,
        *window_->Panels().menus, requests_);
    results_ =
        new McsResultsWindow(*window_, window_->Show(), *window_->Panels().menus, state_, prompter_);
    // The program's requests show this page.
    pageOnly_.mcsResults = results_;
    hooks_.window = results_;
    // The constant-amplitude problem of the engine's pass tests (SAE 1045, local elastic
    // stress -200 to 400 MPa), with Sf' and Kt normal, C.O.V. 0.05, truncated at 0.8 and 1.2.
    State problem = engine::testing::ConstantAmplitudeState(600);
    state_.problem = problem.problem;
    state_.notch = problem.notch;
    state_.material = problem.material;
    state_.loading = problem.loading;
    state_.sequence = problem.sequence;
    state_.table = problem.table;
    state_.result = problem.result;
    state_.randomVariables = problem.randomVariables;
    state_.problem.runKind = engine::run_kind::kProbabilistic;
    auto& rv = state_.randomVariables;
    rv.nominalKPrime = state_.material.cyclicCoefficient;
    rv.nominalKt = state_.notch.kt;
    for (std::int16_t s : {slot::kStrengthCoefficient, slot::kStressConcentration}) {
      rv.type[s] = distribution::kNormal;
      rv.a[s] = 1.0f;
      rv.b[s] = 0.05f;
      rv.cov[s] = 0.05f;
      rv.xMin[s] = 0.8f;
      rv.xMax[s] = 1.2f;
    }
    state_.simulation.samplesRequested = 300;
    state_.simulation.randomStart = 0;
    state_.simulation.startFolder = folder_.string() + "/";
    requests_.runSimulation = [this] {
      run::RunSimulationNotch(state_, hooks_, surfaces_.plot, surfaces_.panel, nullptr,
                              engineHooks_);
    };
  }
  void TearDown() override {
    state_.simulation.resultsWriter.reset();
    window_.reset();
    fs::remove_all(folder_);
  }
  template <class T = QWidget>
  T* ShowControl(const std::string& name) {
    return window_->Show().findChild<T*>(QString::fromStdString(name));
  }
  std::string BoxText(int i) { return results_->Box(i)->Text(); }
  void TypeInto(int i, const std::string& text) {
    pui::TextBox* box = results_->Box(i);
    window_->Show().activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  std::string FrameCaption() {
    return ShowControl<pui::Frame>("frm_diag")->title().toStdString();
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  State state_;
  // The page and its options panel without the rest of the program: no other windows are
  // composed around the main window.
  app::ProgramWindows pageOnly_;
  // The program's requests with the run of the simulation answered by its `runSimulation`.
  app::testing::RecordingRequests requests_{pageOnly_};
  std::unique_ptr<shell::FormMain> window_;
  McsOptionsPanel* options_ = nullptr;
  McsResultsWindow* results_ = nullptr;
  PageHooks hooks_{prompter_};
  engine::testing::PassSurfaces surfaces_;
  engine::NullNotchHooks engineHooks_;
};

TEST_F(McsResultsRunTest, ARunEndsOnThePageWhoseChoicesAndReadoutsWork) {
  options_->OpenMcsOptions();
  Settle();
  QTest::mouseClick(window_->findChild<QWidget*>("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(state_.simulation.sampleCounter, 1);
  // "&Continue": the second phase of the driver.
  requests_.RunSimulation();
  Settle();
  ASSERT_EQ(state_.simulation.status, 0);
  EXPECT_EQ(state_.simulation.sampleCounter, 300);
  EXPECT_EQ(state_.ui.secondaryMode, 5);
  EXPECT_TRUE(window_->Show().isVisible());
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  EXPECT_EQ(FrameCaption(), "Life Distribution");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(results_->Box(i)->isVisible()) << i;
  // Constant amplitude: lives in cycles, one cycle per block.
  EXPECT_EQ(state_.result.lifeUnit, 1);
  EXPECT_EQ(results_->Label(0)->Caption(), "Life  T [cyc] ");
  shots::TivenShot("results_life_distribution.png", window_->Show().grab());

  // Display and fit choices redraw the page.
  results_->DisplayClick(1);
  Settle();
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Log-norm}");
  results_->DisplayClick(2);
  Settle();
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Weibull}");
  shots::TivenShot("results_weibull_paper.png", window_->Show().grab());
  results_->FitClick(1);
  Settle();
  EXPECT_EQ(state_.simulation.fitType, fit::kLogNormal);
  EXPECT_EQ(results_->Label(1)->Caption(), "Fit:   Log-norm");
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Log-norm}");
  results_->FitClick(2);
  Settle();
  EXPECT_EQ(FrameCaption(), "Probability Plot  {Weibull}");
  shots::TivenShot("results_weibull_fit.png", window_->Show().grab());
  results_->FitClick(0);
  Settle();
  EXPECT_EQ(state_.simulation.fitType, fit::kNone);

  // A probability of failure typed: the life is the one SolveTargetReliability gives.
  TypeInto(0, "0.05");
  EXPECT_EQ(state_.simulation.targetMode, target_mode::kLifeAtReliability);
  EXPECT_DOUBLE_EQ(state_.simulation.targetReliability, 1 - static_cast<double>(0.05f));
  State check = state_;
  check.simulation.targetReliability = 1 - static_cast<double>(0.05f);
  check.simulation.targetMode = target_mode::kLifeAtReliability;
  SolveTargetReliability(check);
  EXPECT_EQ(BoxText(1), rt::Format(check.simulation.targetLife, "0.0##E+##"));
  EXPECT_EQ(BoxText(0), "5.00E-2");
  // A target life of 0 or below is refused with the bare message and the box shows 0; a life
  // inside the sample is then taken as the target.
  const std::size_t asked = prompter_.asked().size();
  TypeInto(1, "-5");
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!");
  EXPECT_EQ(prompter_.asked().back().title, "Fatigue Life");
  EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
  EXPECT_EQ(BoxText(1), "0");
  TypeInto(1, "5E+5");
  EXPECT_EQ(state_.simulation.targetMode, target_mode::kReliabilityAtLife);
  EXPECT_EQ(state_.simulation.targetLife, 5e5f);  // cycles, one per block
  EXPECT_EQ(BoxText(1), "5.0E+5");

  // Saved and reopened: the same page.
  const std::string saved = (folder_ / "copy.pin").string();
  const std::string life = BoxText(1);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(saved));
    window_->Show().menus().Item("mnu_an_list")->action()->trigger();
    Settle();
  }
  ASSERT_TRUE(fs::exists(saved));
  results_->DisplayClick(0);
  Settle();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(saved));
    window_->Show().menus().Item("mnu_an_show")->action()->trigger();
    Settle();
  }
  EXPECT_EQ(state_.simulation.resultsPath, saved);
  EXPECT_EQ(state_.simulation.resultsFromFile, 1);
  EXPECT_EQ(state_.simulation.sampleCounter, 300);
  EXPECT_EQ(state_.ui.secondaryMode, 5);
  EXPECT_EQ(results_->Label(0)->Caption(), "Life  T [cyc] ");
  // The opened file starts from the default target R = 0.999.
  State reopened = state_;
  SolveTargetReliability(reopened);
  EXPECT_EQ(BoxText(1), rt::Format(reopened.simulation.targetLife, "0.0##E+##"));
}

// The three dividers of the input panel, at 0.71, 0.34 and 0.08 of its height from the bottom,
// across its width, are lines as thick as the window's scaling makes them: 10 pixels at the
// design size, 10 x 1.25 = 12.5 -> 12 (a half to the even neighbour) on a window 1.25 times it,
// 10 x 0.8 = 8 on one 0.8 times it. DMline(3) and (4) are hidden.
TEST_F(McsResultsRunTest, TheDividersOfThePanelHaveTheScaledLineWidth) {
  struct Case {
    const char* name;
    float screenWidth, screenHeight;
    int thickness;
  };
  const Case cases[] = {{"design", 12500, 9375, 10},
                        {"1.25", 16500, 12375, 12},
                        {"0.8", 10000, 7500, 8}};
  const double heights[] = {0.71, 0.34, 0.08};
  for (const Case& c : cases) {
    OpenWindows(c.screenWidth, c.screenHeight);
    state_.simulation.samplesRequested = 40;
    options_->OpenMcsOptions();
    Settle();
    QTest::mouseClick(window_->findChild<QWidget*>("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    requests_.RunSimulation();
    Settle();
    ASSERT_EQ(state_.ui.secondaryMode, 5) << c.name;
    QWidget* panel = ShowControl("pic_master1");
    for (int i = 0; i < 3; ++i) {
      QWidget* line = ShowControl("DMline(" + std::to_string(i) + ")");
      ASSERT_NE(line, nullptr);
      const std::string where = std::string(c.name) + " DMline " + std::to_string(i);
      EXPECT_TRUE(line->isVisible()) << where;
      EXPECT_EQ(line->height(), c.thickness) << where;
      EXPECT_NEAR(line->y() + line->height() / 2.0, (1 - heights[i]) * panel->height(), 1.5)
          << where;
      EXPECT_EQ(line->x(), 0) << where;
      EXPECT_NEAR(line->width(), panel->width(), 1) << where;
    }
    for (int i = 3; i <= 4; ++i) {
      EXPECT_FALSE(ShowControl("DMline(" + std::to_string(i) + ")")->isVisible()) << c.name;
    }
    shots::TivenShot(QString("results_dividers_%1.png").arg(c.name), window_->Show().grab());
  }
}

}  // namespace
}  // namespace tiven::simulation::ui
