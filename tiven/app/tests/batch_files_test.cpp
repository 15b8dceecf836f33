// The batch command writes for a saved job the same files the windows write for it: the job
// opened by File > "&Open...", Run > Calculate ("O&K" of "MCS Options" for a Monte Carlo job)
// and "&Continue", then "Print Summary" > "to &File..." (of the results page after a
// simulation); a job whose control output goes "to File ..." is calculated by "&OK" of Control
// Output, which writes it. Against `tiven-batch JOB --out DIR` on the same job in the same
// folder.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/csv/csv_table.h"
#include "common/testing/batch_process.h"
#include "common/testing/csv_reading.h"
#include "tiven/simulation/mcs_results_page.h"
#include "platform/ui/modal_closer.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
using ::common::batch::testing::FileText;

struct BatchJob {
  const char* name;   // the test's name
  const char* job;    // the example job
  bool controlOutput; // the job's control output "to File ..." (line 3 ends in 3)
  // The largest Sr of a master curve over Sr, which the job file does not hold: typed into the
  // second Sr box of the windows, given to the batch as --set Srmax=; none for other jobs.
  const char* srMax = nullptr;
};

class BatchFilesTest : public ComposedTivenTest, public ::testing::WithParamInterface<BatchJob> {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_batch_files_", true);
    CopyExamples();
  }
  // `menu` (of the main window or of the secondary window) through its file dialog, which
  // takes `path`.
  void ThroughFileDialog(pui::MenuItem* menu, const std::string& name, const fs::path& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path.string()));
    Menu(menu, name);
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
};

TEST_P(BatchFilesTest, TheBatchWritesTheFilesTheWindowsWrite) {
  const BatchJob& param = GetParam();
  const std::string job = param.job;
  const std::string stem = fs::path(job).stem().string();
  if (param.controlOutput) {
    // Line 3 of the job: its last item, the control-output destination, 3 ("to File ...").
    std::string text = FileText(folder_ / job);
    const std::string line3 = " 1  1  3  1  1  1  1  1  0 \r\n";
    const std::size_t at = text.find(line3);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line3.size(), " 1  1  3  1  1  1  1  1  3 \r\n");
    std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;
  }

  // The windows: the work folder is the start folder.
  StartOnScreen(1024, 768);
  if (Visible("frm_analysis")) Click("cmd_analysis_cancel");
  ThroughFileDialog(window().menus().Find("mnu_start", 0), "mnu_start(0)", folder_ / job);
  const bool probabilistic = state().problem.runKind == engine::run_kind::kProbabilistic;
  if (param.srMax != nullptr) {
    TypeIntoBox(Control<pui::TextBox>("REsStrt(1)"), param.srMax);
    ASSERT_EQ(state().notch.residualStressMax, std::stof(param.srMax));
  }
  if (param.controlOutput) {
    Menu("mnu_CO");
    ASSERT_TRUE(Visible("frm_CO"));
    ASSERT_TRUE(Control<pui::OptionButton>("chk_CO_File")->Value());
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / (stem + "_control.txt")).string()));
    Click("cmd_CO_OK");
    EXPECT_EQ(closer.pending(), 0u);
  } else {
    Menu("mnu_calculate");
  }
  if (probabilistic) {
    ASSERT_TRUE(Visible("Frm_MCS_opt"));
    Click("cmd_MCS_opt(0)");
  }
  ASSERT_TRUE(Show().isVisible());
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().ui.ready, 1);
  if (probabilistic) {
    ASSERT_EQ(state().simulation.sampleCounter, state().simulation.samplesRequested)
        << "the window's run ended short of its samples";
    ThroughFileDialog(Show().menus().Item("mnu_prt_file"), "mnu_prt_file",
                      folder_ / (stem + ".txt"));
  } else {
    // The windows painted as on a screen (a master curve's diagram settles the units its
    // parameter is printed in).
    window().grab();
    Show().grab();
    ThroughFileDialog(window().menus().Item("mnu_pfile"), "mnu_pfile", folder_ / (stem + ".txt"));
  }

  // The batch command in the same folder, writing into its own.
  const fs::path out = folder_ / "batch";
  std::vector<std::string> args{job, "--out", out.string()};
  if (param.srMax != nullptr) args.insert(args.end(), {"--set", std::string("Srmax=") + param.srMax});
  const ::common::batch::testing::BatchProcess run =
      ::common::batch::testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(run.out.empty());

  int compared = 0;
  for (const std::string& name :
       {stem + ".txt", stem + "_control.txt", std::string("zp2pl.res")}) {
    const bool windows = fs::exists(folder_ / name);
    ASSERT_EQ(fs::exists(out / name), windows) << name;
    if (!windows) continue;
    EXPECT_EQ(FileText(out / name), FileText(folder_ / name)) << name;
    ++compared;
  }
  EXPECT_EQ(compared, probabilistic || param.controlOutput ? 2 : 1);
}

// Every example job, and the deterministic one with its control output to a file.
constexpr BatchJob kExampleJobs[] = {
    {"Deterministic", "notch_s355.ins", false},
    {"MonteCarlo", "notch_s355_mcs.ins", false},
    {"HistoryMonteCarlo", "notch_history_mcs.ins", false},
    {"History", "notch_history.ins", false},
    {"Spectrum", "notch_spectrum.ins", false},
    {"StrainInput", "notch_strain.ins", false},
    {"MasterCurve", "notch_master_curve.ins", false},
    {"MasterCurveOverKt", "notch_master_kt.ins", false},
    {"MasterCurveOverSr", "notch_master_sr.ins", false, "300"},
    {"Esed", "notch_esed.ins", false},
    {"SmithWatsonTopper", "notch_swt.ins", false},
    {"MansonHalford", "notch_manson_halford.ins", false},
    {"ControlOutputToFile", "notch_s355.ins", true},
};

INSTANTIATE_TEST_SUITE_P(ExampleJobs, BatchFilesTest, ::testing::ValuesIn(kExampleJobs),
                         [](const auto& info) { return std::string(info.param.name); });

// The field `key` of a --json line: a number or a quoted text as the line holds it.
std::string JsonField(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return "absent";
  const std::size_t begin = at + tag.size();
  std::size_t end = begin;
  if (line[begin] == '"') {
    end = line.find('"', begin + 1) + 1;
  } else {
    while (end < line.size() && line[end] != ',' && line[end] != '}' && line[end] != ']') ++end;
  }
  return line.substr(begin, end - begin);
}

struct SavedFit {
  const char* name;
  int fit;           // line 31, item 4 of the job: 2 log-normal, 3 Weibull
  const char* json;  // the fit the batch's --json names
};

class SavedFitTest : public ComposedTivenTest, public ::testing::WithParamInterface<SavedFit> {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_saved_fit_", true);
    CopyExamples();
  }
};

// The Monte Carlo example saved with a fit: the batch evaluates its run with that fit, as the
// windows' results page shows it after the same run once the fit is chosen on it (the fit
// label's pop-up): the same summary (fit, cut-off, readouts), the fit and the readout pair in
// --json, the fit's parameters in the --csv table's header.
TEST_P(SavedFitTest, TheBatchEvaluatesTheRunWithTheFitTheJobWasSavedWith) {
  const SavedFit& param = GetParam();
  const std::string job = "saved_fit.ins";
  std::string text = FileText(folder_ / "notch_s355_mcs.ins");
  const std::string line31 = "\n 2  200  0  1  .999  1E+30  1  0 \r\n";
  const std::size_t at = text.find(line31);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, line31.size(),
               "\n 2  200  0  " + std::to_string(param.fit) + "  .999  1E+30  1  0 \r\n");
  std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;

  // The windows: the job opened, Calculate, "O&K", "&Continue", the fit chosen on the page.
  StartOnScreen(1024, 768);
  if (Visible("frm_analysis")) Click("cmd_analysis_cancel");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / job).string()));
    Menu(window().menus().Find("mnu_start", 0), "mnu_start(0)");
  }
  ASSERT_EQ(state().simulation.fitType, param.fit);
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Click("cmd_MCS_opt(0)");
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().ui.ready, 1);
  const simulation::NotchSimulationState& sim = state().simulation;
  ASSERT_EQ(sim.sampleCounter, sim.samplesRequested);
  EXPECT_EQ(sim.fitType, simulation::fit::kNone) << "a run starts without a fit";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem(simulation::FitItemCaption(param.fit)));
    QTest::mousePress(ShowControl("Res_prob(1)"), Qt::RightButton);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  Settle();
  ASSERT_EQ(sim.fitType, param.fit);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "saved_fit.txt").string()));
    Menu(Show().menus().Item("mnu_prt_file"), "mnu_prt_file");
  }

  // The batch command in the same folder.
  const fs::path out = folder_ / "batch";
  const ::common::batch::testing::BatchProcess run = ::common::batch::testing::RunBatchProcess(
      TIVEN_BATCH_EXE, {job, "--out", out.string(), "--json", "--csv", out.string()}, folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FileText(out / "saved_fit.txt"), FileText(folder_ / "saved_fit.txt"));
  EXPECT_EQ(FileText(out / "zp2pl.res"), FileText(folder_ / "zp2pl.res"));
  EXPECT_EQ(JsonField(run.out, "fit"), "\"" + std::string(param.json) + "\"") << run.out;
  // The readout pair: Pf, and its life in the page's unit as %.9g writes it and as the page's
  // box shows it.
  EXPECT_NEAR(std::stod(JsonField(run.out, "pf")), 1.0 - sim.targetReliability, 1e-9);
  const double life = sim.targetLife * sim.lifeUnitFactor;
  EXPECT_NEAR(std::stod(JsonField(run.out, "value")), life, 1e-6 * life) << run.out;
  EXPECT_EQ(JsonField(run.out, "unit"), "\"" + ::common::batch::Trimmed(sim.lifeUnitText) + "\"");
  EXPECT_EQ(JsonField(run.out, "valueText"),
            "\"" + ShowControl<pui::TextBox>("Res_probT(1)")->Text() + "\"");
  // The fit's parameters in the line: over Tc, in blocks.
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "a"))), sim.fitA) << run.out;
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "b"))), sim.fitB) << run.out;
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "divisor"))), sim.cutOffLife);
  EXPECT_EQ(JsonField(run.out, "divisorUnit"), "\"[blk]\"");
  // The fit's parameters over Tc, as the table's header names them.
  const ::common::testing::CsvRead table =
      ::common::testing::ReadCsv(out / "saved_fit_monte-carlo.csv");
  ASSERT_EQ(table.header.size(), 4u) << table.error;
  const std::string& fitHeader = table.header[3];
  for (const std::string& part :
       {::common::csv::NumberText(sim.fitA), ::common::csv::NumberText(sim.fitB),
        "Tref " + ::common::csv::NumberText(static_cast<double>(sim.cutOffLife)),
        "share of the sample " + ::common::csv::NumberText(sim.runOutFraction)}) {
    EXPECT_NE(fitHeader.find(part), std::string::npos) << part << " not in " << fitHeader;
  }
}

INSTANTIATE_TEST_SUITE_P(Fits, SavedFitTest,
                         ::testing::Values(SavedFit{"LogNormal", 2, "Log-norm"},
                                           SavedFit{"Weibull", 3, "Weibull"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchFilesCoverage, EveryExampleJobIsRunByTheWindowsAndByTheBatch) {
  int jobs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(TIVEN_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".ins") continue;
    ++jobs;
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(std::any_of(std::begin(kExampleJobs), std::end(kExampleJobs),
                            [&](const BatchJob& job) { return name == job.job; }))
        << name << " of examples/ is not compared: add it to kExampleJobs";
  }
  EXPECT_GE(jobs, 3);
}

}  // namespace
}  // namespace tiven::app
