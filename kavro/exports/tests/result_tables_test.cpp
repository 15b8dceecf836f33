// kavro's result tables written as CSV hold the numbers of the results files the run wrote:
// each table is read back from its CSV file and compared, number by number, with the file read
// by the readers of the reports and the evaluation.
#include "kavro/exports/result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "common/csv/csv_table.h"
#include "common/testing/csv_reading.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/result_histogram.h"
#include "kavro/simulation/tail_readouts.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/text_file.h"

namespace kavro::exports {
namespace {

using common::testing::ReadCsv;
using reports::testing::RunStartupExample;
using reports::testing::ScratchFolder;

// The table written to a file and read back.
common::testing::CsvRead RoundTrip(const ScratchFolder& folder, const common::csv::Table& t) {
  const std::filesystem::path file = folder / "table.csv";
  common::csv::WriteCsvFile(file, t);
  common::testing::CsvRead read = ReadCsv(file);
  EXPECT_EQ(read.error, "");
  return read;
}

TEST(KavroResultTables, AnCurveIsTheAnResultsFilesWholeGrowth) {
  ScratchFolder folder;
  const std::filesystem::path pro = folder / "run.pro";
  const State state = RunStartupExample(folder, pro, 200000, 250, 0);
  reports::AnReadOptions options;
  options.rowLimit = engine::kAnResultsRowLimit + 1;
  const reports::AnResultsFile file = reports::ReadAnResultsFile(pro, options);
  ASSERT_TRUE(file.accepted) << file.message;
  const auto csv = RoundTrip(folder, AnCurveTable(file));

  std::vector<std::string> header = {"a [mm]", "N [cycles]"};
  if (file.rowsCarryLength) header.push_back("c [mm]");
  header.push_back("K_A [MPa*sqrt(m)]");
  header.push_back("K_B [MPa*sqrt(m)]");
  EXPECT_EQ(csv.header, header);
  // Every row of the file up to the row of crack size 0 that ends them.
  std::size_t rows = 0;
  while (rows < file.rows.size() && file.rows[rows].crackSize > 0) ++rows;
  ASSERT_GT(rows, 10u) << "the example's growth should give many rows";
  ASSERT_EQ(csv.rows.size(), rows);
  const std::int32_t wf = file.header.writeFrequency;
  EXPECT_EQ(wf, 200000);
  for (std::size_t i = 0; i < rows; ++i) {
    const reports::AnResultsRow& r = file.rows[i];
    const std::vector<double>& c = csv.rows[i];
    ASSERT_EQ(c.size(), header.size());
    std::size_t k = 0;
    EXPECT_EQ(c[k++], r.crackSize) << "a of row " << i;
    EXPECT_EQ(c[k++], std::nearbyint(r.storedCycles * wf)) << "N of row " << i;
    if (file.rowsCarryLength) {
      EXPECT_EQ(c[k++], r.crackLength) << "c of row " << i;
    }
    // A single-precision value reads back as that float (strtof of its text).
    EXPECT_EQ(static_cast<float>(c[k++]), r.kmaxA) << "K_A of row " << i;
    EXPECT_EQ(static_cast<float>(c[k]), r.kmaxB) << "K_B of row " << i;
  }
  // The growth starts at the nominal initial crack at 0 cycles and the cycles grow.
  EXPECT_EQ(csv.rows.front()[0], state.mcs.nominalInitialCrack);
  EXPECT_EQ(csv.rows.front()[1], 0.0);
  for (std::size_t i = 1; i < rows; ++i) EXPECT_GT(csv.rows[i][1], csv.rows[i - 1][1]);
}

TEST(KavroResultTables, KaTableIsKveraRes) {
  ScratchFolder folder;
  State state;
  shell::ApplyStartupDefaults(state, {folder.path().string() + "/", folder.path().string() + "/",
                                      -1});
  state.problem.target = engine::target::kKaDiagram;
  engine::RecordingEngineHooks hooks;
  run::PrepareLoadingBlock(state);
  run::RunSimulation(state, hooks);
  const reports::KaTable table = reports::ReadKaTable(engine::KaTablePath(state.run),
                                                      state.run.resultRowCount, state.geometry);
  ASSERT_TRUE(table.accepted) << table.message;
  const auto csv = RoundTrip(folder, KaCurveTable(table));
  std::vector<std::string> header = {"a [mm]", "K_A [MPa*sqrt(m)]", "F_A [-]"};
  if (table.fivenumberRows) {
    header.push_back("K_B [MPa*sqrt(m)]");
    header.push_back("F_B [-]");
  }
  EXPECT_EQ(csv.header, header);
  ASSERT_EQ(csv.rows.size(), static_cast<std::size_t>(state.run.resultRowCount) + 1);
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const reports::KaTableRow& r = table.rows[i];
    EXPECT_EQ(csv.rows[i][0], r.a);
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), r.ka);
    EXPECT_EQ(csv.rows[i][2], r.fa);
    if (table.fivenumberRows) {
      EXPECT_EQ(static_cast<float>(csv.rows[i][3]), r.kb);
      EXPECT_EQ(csv.rows[i][4], r.fb);
    }
  }
  EXPECT_EQ(csv.rows.front()[0], state.mcs.nominalInitialCrack);
  // The last row is held to the final crack.
  EXPECT_EQ(csv.rows.back()[0], state.crack.finalCrack);
}

TEST(KavroResultTables, MonteCarloLivesAreTheSortedResultsFileWithRanksAndFit) {
  ScratchFolder folder;
  State state = RunStartupExample(folder, folder / "run.pro", 4000000, 250, 0, 120);
  // The Weibull fit of the results page.
  state.mcs.fitType = simulation::fit::kWeibull;
  platform::runtime::ScriptedPrompter prompter;
  simulation::BuildResultHistogram(state, prompter);
  ASSERT_GT(state.mcs.fitB, 0.0f);
  const auto csv = RoundTrip(folder, McsValuesTable(state));
  const simulation::McsState& mcs = state.mcs;
  const auto weibull = [&](double x) { return 1 - std::exp(-std::pow(x / mcs.fitA, mcs.fitB)); };
  // The area by the trapezoid rule over 0.0001 to 1 in steps of 0.0001, as the page takes it
  // (x a single-precision sum of the steps), of the density B/A (x/A)^(B-1) exp(-(x/A)^B).
  double area = 0, before = 0;
  for (float x = 0.0001f; x <= 1.0f; x += 0.0001f) {
    const double z = static_cast<double>(x) / mcs.fitA;
    const double density = mcs.fitB / mcs.fitA * std::pow(z, mcs.fitB - 1.0) *
                           std::exp(-std::pow(z, static_cast<double>(mcs.fitB)));
    area += (density + before) * 0.0001 / 2;
    before = density;
  }

  // The results file, rewritten sorted by the evaluation: header, the values, the reference.
  platform::runtime::TextFileReader reader(folder / simulation::kResultFileName);
  const simulation::McsResultHeader header = simulation::ReadResultHeader(reader);
  ASSERT_EQ(header.sampleCount, 120);
  std::vector<float> values;
  for (std::int32_t i = 0; i < header.sampleCount; ++i) values.push_back(reader.InputSingle());
  ASSERT_TRUE(std::is_sorted(values.begin(), values.end()));

  ASSERT_EQ(csv.header.size(), 4u);
  EXPECT_EQ(csv.header[0], "rank [-]");
  EXPECT_EQ(csv.header[1], "life [blocks]");
  EXPECT_EQ(csv.header[2], "median rank [-]");
  EXPECT_EQ(csv.header[3].rfind("F of the Weibull fit (scale ", 0), 0u) << csv.header[3];
  ASSERT_EQ(csv.rows.size(), values.size());
  const double n = static_cast<double>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double rank = static_cast<double>(i + 1);
    EXPECT_EQ(csv.rows[i][0], rank);
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), values[i]) << "life of rank " << rank;
    EXPECT_DOUBLE_EQ(csv.rows[i][2], (rank - 0.3) / (n + 0.4));
    // The page's Pf = P0 + F W(x) / I with Weibull W(x) = 1 - exp(-(x / A)^B), x = T / Tmax
    // held to 1 past Tmax, F the binned fraction and I the area of the density over 0 to 1.
    const double x = std::min(static_cast<double>(values[i]) / mcs.histogramMax, 1.0);
    const double pf = mcs.zeroFraction + mcs.failureFraction * weibull(x) / area;
    EXPECT_NEAR(csv.rows[i][3], pf, 1e-6 * pf) << "Pf of rank " << rank;
  }
}

// The fit column at each readout's value is the Pf the page reads there: a value typed into
// the page's life readout gives the column's number of that row; the life the page reads at a
// Pf, put into the table, has that Pf in the column. Both fits, chosen as the page's pop-up
// chooses them.
TEST(KavroResultTables, TheFitColumnIsThePagesPfAtEachReadout) {
  ScratchFolder folder;
  const State run = RunStartupExample(folder, folder / "run.pro", 4000000, 250, 0, 120);
  for (const std::int16_t fitType : {simulation::fit::kLogNormal, simulation::fit::kWeibull}) {
    SCOPED_TRACE(fitType == simulation::fit::kWeibull ? "Weibull" : "log-normal");
    State state = run;
    platform::runtime::ScriptedPrompter prompter;
    simulation::ChooseResultFit(state, prompter, fitType);
    simulation::McsState& mcs = state.mcs;
    ASSERT_EQ(mcs.fitType, fitType);
    ASSERT_GT(mcs.histogramMax, 0.0f);
    const common::csv::Table table = McsValuesTable(state);
    ASSERT_EQ(table.rows.size(), 120u);
    const auto column = [](const common::csv::Table& t, std::size_t row) {
      return std::get<double>(t.rows[row].at(3));
    };
    // Tr given: the page's Pf at each life of the table up to Tmax.
    int read = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      const float life = mcs.results[i + 1];
      if (!(life > 0) || life >= mcs.histogramMax) continue;
      mcs.readoutMode = 1;
      mcs.targetQuantile = life;
      simulation::FitTailQuantileLife(mcs);
      EXPECT_NEAR(column(table, i), 1.0 - mcs.reliability, 1e-15) << "life " << life;
      ++read;
    }
    EXPECT_GT(read, 20);
    // Pf given: the page's life, put into the table in place of the first life not below it.
    int checked = 0;
    const double reach = mcs.zeroFraction + mcs.failureFraction;
    for (const double pf : {1e-3, 5e-3, 0.02, 0.1, 0.3}) {
      if (!(pf < 0.9 * reach)) continue;
      SCOPED_TRACE("Pf " + std::to_string(pf));
      State page = state;
      page.mcs.readoutMode = 0;
      page.mcs.reliability = 1.0 - pf;
      simulation::FitTailQuantileLife(page.mcs);
      const float tr = page.mcs.targetQuantile;
      ASSERT_GT(tr, 0.0f);
      ASSERT_LT(tr, page.mcs.histogramMax);
      std::size_t k = 1;
      while (page.mcs.results[k] < tr) ++k;
      page.mcs.results[k] = tr;
      ++checked;
      // The log-normal life is walked to a relative 1E-4 of its Pf; the Weibull life is the
      // closed form's, kept as a float.
      EXPECT_NEAR(column(McsValuesTable(page), k - 1), pf,
                  (fitType == simulation::fit::kWeibull ? 1e-5 : 5e-3) * pf);
    }
    EXPECT_GE(checked, 3);
  }
}

}  // namespace
}  // namespace kavro::exports
