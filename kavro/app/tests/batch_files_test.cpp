// The batch command writes for a saved job the same files the windows write for it: the job
// opened by File > "&Open...", the a-N results file armed by "&Write a-N " > "to &File...",
// Run > Calculate (and "O&K" of "MCS Options" for a Monte Carlo job), then "Print Summary" >
// "to &File...", against `kavro-batch JOB --out DIR` on a copy of the same job.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/batch/tests/batch_process.h"
#include "common/csv/csv_table.h"
#include "common/testing/csv_reading.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/state.h"
#include "platform/ui/modal_closer.h"

namespace kavro::app {
namespace {

using batch::testing::FileText;
using batch::testing::RunBatchCommand;

class BatchFilesTest : public WiredMainTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(BatchFilesTest, TheBatchWritesTheFilesTheWindowsWrite) {
  const std::string job = GetParam();
  const std::string stem = fs::path(job).stem().string();
  // The job beside the example databases and tables it takes its records from.
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    const fs::path& file = entry.path();
    if (file.filename() == job || (file.extension() != ".prs" && entry.is_regular_file())) {
      fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing);
    }
  }

  // The windows: the work folder is the start folder.
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / job);
  ThroughFileDialog(main_->menus().Find("mnu_aN_write", 0), folder_ / (stem + ".pro"));
  Menu("mnu_calculate");
  if (state_->problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
  }
  ASSERT_EQ(state_->ui.ready, 1);
  ThroughFileDialog(main_->menus().Find("mnu_pdoc", 1), folder_ / (stem + ".txt"));

  // The batch command in the same folder, writing into its own, with the windows' a-N write
  // frequency (by default the batch chooses one whose rows reach the final crack).
  const fs::path out = folder_ / "batch";
  const batch::testing::BatchProcess run = RunBatchCommand(
      {job, "--out", out.string(), "--write-frequency", std::to_string(state_->run.writeFrequency)},
      folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(run.out.empty());

  int compared = 0;
  for (const std::string& name : {stem + ".pro", stem + ".txt", std::string("kvera.res"),
                                 std::string("zp4pl.res")}) {
    const bool windows = fs::exists(folder_ / name);
    ASSERT_EQ(fs::exists(out / name), windows) << name;
    if (!windows) continue;
    EXPECT_EQ(FileText(out / name), FileText(folder_ / name)) << name;
    ++compared;
  }
  EXPECT_GE(compared, 1);
}

// With no write frequency given, the windows write the a-N rows of the spectrum example up to
// its final crack (as the batch does by default), not a row every 10000 cycles that the file's
// row limit stops at a = 0.501 mm.
TEST_F(WiredMainTest, TheWindowsAnRowsReachTheFinalCrack) {
  const std::string job = "spectrum_gaussian_blk.prs";
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    const fs::path& file = entry.path();
    if (file.filename() == job || (file.extension() != ".prs" && entry.is_regular_file())) {
      fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing);
    }
  }
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / job);
  const fs::path pro = folder_ / "spectrum.pro";
  ThroughFileDialog(main_->menus().Find("mnu_aN_write", 0), pro);
  const std::size_t asked = prompter_.asked().size();
  Menu("mnu_calculate");
  ASSERT_EQ(state_->ui.ready, 1);
  // No warning of rows the file cannot hold.
  for (std::size_t i = asked; i < prompter_.asked().size(); ++i) {
    ADD_FAILURE() << prompter_.asked()[i].text;
  }

  reports::AnReadOptions options;
  options.rowLimit = engine::kAnResultsRowLimit + 1;
  const reports::AnResultsFile file = reports::ReadAnResultsFile(pro, options);
  ASSERT_TRUE(file.accepted);
  std::size_t rows = 0;
  while (rows < file.rows.size() && file.rows[rows].crackSize > 0) ++rows;
  ASSERT_GT(rows, 10u);
  EXPECT_LT(rows, static_cast<std::size_t>(engine::kAnResultsRowLimit));
  // The job grows its crack to its final crack af: the last row lies at af, within a row's step.
  const double af = state_->crack.finalCrack;
  EXPECT_NEAR(file.rows[rows - 1].crackSize, af, 0.02 * af);
  EXPECT_GT(file.rows[rows - 1].crackSize, 10 * file.rows[0].crackSize);
}

// Every example job.
constexpr const char* kExampleJobs[] = {
    "plate_surface_crack.prs",    "plate_surface_crack_mcs.prs", "spectrum_gaussian_blk.prs",
    "critical_crack_centre.prs",  "tolerable_crack_centre.prs",  "ka_table_centre.prs",
    "butt_weld.prs",              "cylinder_axial.prs",          "bending_table.prs",
    "history_rainflow.prs",       "history_equivalent.prs",      "custom_law_centre.prs",
    "forman_centre.prs",          "walker_centre.prs",           "two_parameter_centre.prs",
    "centre_crack_mt.prs",        "compact_tension.prs",         "residual_weld.prs",
    "critical_crack_centre_mcs.prs"};

INSTANTIATE_TEST_SUITE_P(ExampleJobs, BatchFilesTest, ::testing::ValuesIn(kExampleJobs),
                         [](const auto& info) {
                           std::string name = fs::path(info.param).stem().string();
                           for (char& c : name) {
                             if (c == '_') c = 'X';
                           }
                           return name;
                         });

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
  int fit;              // line 44, item 4 of the job: 2 log-normal, 3 Weibull
  const char* caption;  // the fit's item of the results page's pop-up
  const char* json;     // the fit the batch's --json names
};

class SavedFitTest : public WiredMainTest, public ::testing::WithParamInterface<SavedFit> {};

// The Monte Carlo example saved with a fit: the batch evaluates its run with that fit, as the
// windows' results page shows it after the same run once the fit is chosen on it (the fit
// label's pop-up): the same summary (fit, left tail, readouts), the fit and the readout pair in
// --json, the fit's parameters in the --csv table's header.
TEST_P(SavedFitTest, TheBatchEvaluatesTheRunWithTheFitTheJobWasSavedWith) {
  const SavedFit& param = GetParam();
  const std::string job = "saved_fit.prs";
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".prs" && entry.is_regular_file()) {
      fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing);
    }
  }
  std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs");
  const std::string line44 = "\n 2  200  0  1  .999  1E+30  1 \r\n";
  const std::size_t at = text.find(line44);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, line44.size(),
               "\n 2  200  0  " + std::to_string(param.fit) + "  .999  1E+30  1 \r\n");
  std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;

  // The windows: the job opened, Calculate, "O&K", the fit chosen on the results page.
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / job);
  ASSERT_EQ(state_->mcs.fitType, param.fit);
  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(state_->ui.ready, 1);
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  EXPECT_EQ(state_->mcs.fitType, simulation::fit::kNone) << "a run starts without a fit";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem(param.caption));
    QWidget* label = ShowControl("Res_prob(1)");
    QTest::mouseClick(label, Qt::RightButton, {}, label->rect().center());
    Settle();
    EXPECT_EQ(closer.pending(), 0u);
  }
  const simulation::McsState& mcs = state_->mcs;
  ASSERT_EQ(mcs.fitType, param.fit);
  ThroughFileDialog(main_->menus().Find("mnu_pdoc", 1), folder_ / "saved_fit.txt");

  // The batch command in the same folder.
  const fs::path out = folder_ / "batch";
  const batch::testing::BatchProcess run =
      RunBatchCommand({job, "--out", out.string(), "--json", "--csv", out.string()}, folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FileText(out / "saved_fit.txt"), FileText(folder_ / "saved_fit.txt"));
  EXPECT_EQ(FileText(out / "kvera.res"), FileText(folder_ / "kvera.res"));
  EXPECT_EQ(JsonField(run.out, "fit"), "\"" + std::string(param.json) + "\"") << run.out;
  // The readout pair: Pf, and its life in the life's unit (cycles), as %.9g writes them and as
  // the page's box shows it.
  EXPECT_NEAR(std::stod(JsonField(run.out, "pf")), 1.0 - mcs.reliability, 1e-9);
  const double cyclesPerBlock =
      std::stod(JsonField(run.out, "lifeCycles")) / std::stod(JsonField(run.out, "lifeBlocks"));
  const double life = mcs.targetQuantile * cyclesPerBlock;
  EXPECT_NEAR(std::stod(JsonField(run.out, "value")), life, 1e-6 * life) << run.out;
  EXPECT_EQ(JsonField(run.out, "valueText"),
            "\"" + ShowControl<ui::TextBox>("Res_probT(1)")->Text() + "\"");
  // The fit's parameters in the line: over Tmax, in blocks.
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "a"))), mcs.fitA) << run.out;
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "b"))), mcs.fitB) << run.out;
  EXPECT_EQ(static_cast<float>(std::stod(JsonField(run.out, "divisor"))), mcs.histogramMax);
  EXPECT_EQ(JsonField(run.out, "divisorUnit"), "\"[blk]\"");
  // The fit's parameters over Tmax, as the table's header names them.
  const common::testing::CsvRead table = common::testing::ReadCsv(out / "saved_fit_monte-carlo.csv");
  ASSERT_EQ(table.header.size(), 4u) << table.error;
  const std::string& fitHeader = table.header[3];
  for (const std::string& part :
       {common::csv::NumberText(mcs.fitA), common::csv::NumberText(mcs.fitB),
        "Tref " + common::csv::NumberText(static_cast<double>(mcs.histogramMax)),
        "share of the sample " + common::csv::NumberText(mcs.failureFraction)}) {
    EXPECT_NE(fitHeader.find(part), std::string::npos) << part << " not in " << fitHeader;
  }
}

INSTANTIATE_TEST_SUITE_P(Fits, SavedFitTest,
                         ::testing::Values(SavedFit{"LogNormal", 2, "Fit:  Log-norm", "Log-norm"},
                                           SavedFit{"Weibull", 3, "Fit:  Weibull ", "Weibull"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchFilesCoverage, EveryExampleJobIsRunByTheWindowsAndByTheBatch) {
  int jobs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".prs") continue;
    ++jobs;
    const std::string name = entry.path().filename().string();
    const auto named = [&](const char* job) { return name == job; };
    EXPECT_TRUE(std::any_of(std::begin(kExampleJobs), std::end(kExampleJobs), named))
        << name << " of examples/ is not compared: add it to kExampleJobs";
  }
  EXPECT_GE(jobs, 2);
}

}  // namespace
}  // namespace kavro::app
