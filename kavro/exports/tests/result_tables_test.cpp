// kavro's result tables written as CSV hold the numbers of the results files the run wrote:
// each table is read back from its CSV file and compared, number by number, with the file read
// by the readers of the reports and the evaluation.
#include "kavro/exports/result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/csv/csv_table.h"
#include "common/testing/csv_reading.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/result_histogram.h"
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
    if (file.rowsCarryLength) EXPECT_EQ(c[k++], r.crackLength) << "c of row " << i;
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
    // Weibull F(T) = 1 - exp(-((T / Tmax) / A)^B).
    const double x = static_cast<double>(values[i]) / state.mcs.histogramMax;
    EXPECT_NEAR(csv.rows[i][3], 1 - std::exp(-std::pow(x / state.mcs.fitA, state.mcs.fitB)),
                1e-12);
  }
}

}  // namespace
}  // namespace kavro::exports
