// kavro-batch and tiven-batch run as processes with --json: the line parses, both programs give
// the same keys for the same kind of run (a deterministic one, a Monte Carlo one), and its
// values are those of the tables the run wrote (--csv), each in the unit beside it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/csv_reading.h"
#include "common/testing/work_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using common::batch::testing::BatchFolder;
using common::batch::testing::RunBatchProcess;

std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

class ResultKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { common::testing::CopyAllExamples(FS_EXAMPLES_DIR, folder_.path()); }

  // The job run with --json and --csv; the object of its line (null when it did not parse).
  Json Run(const char* exe, const std::string& job, bool monteCarlo) {
    std::vector<std::string> args{job, "--out", "out", "--csv", "csv", "--json", "--quiet"};
    if (monteCarlo) args.insert(args.end(), {"--samples", "100", "--seed", "1"});
    const auto run = RunBatchProcess(exe, args, folder_.path());
    EXPECT_EQ(run.status, 0) << job << ": " << run.err;
    const Json line = Json::parse(run.out, nullptr, false);
    EXPECT_FALSE(line.is_discarded()) << job << ": " << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    return line.is_discarded() ? Json() : line;
  }
  common::testing::CsvRead Table(const std::string& name) {
    const common::testing::CsvRead table = common::testing::ReadCsv(folder_.path() / "csv" / name);
    EXPECT_FALSE(table.rows.empty()) << name << ": " << table.error;
    return table;
  }
  BatchFolder folder_{"result_keys_"};
};

TEST_F(ResultKeysTest, BothProgramsGiveTheSameKeysForTheSameKindOfRun) {
  const Json kavro = Run(KAVRO_BATCH_EXE, "butt_weld.prs", false);
  const Json tiven = Run(TIVEN_BATCH_EXE, "notch_s355.ins", false);
  EXPECT_EQ(Keys(kavro), Keys(tiven));
  EXPECT_EQ(kavro["analysis"], "deterministic");
  EXPECT_EQ(tiven["analysis"], "deterministic");

  const Json kavroMc = Run(KAVRO_BATCH_EXE, "plate_surface_crack_mcs.prs", true);
  const Json tivenMc = Run(TIVEN_BATCH_EXE, "notch_s355_mcs.ins", true);
  EXPECT_EQ(Keys(kavroMc), Keys(tivenMc));
  EXPECT_EQ(kavroMc["analysis"], "monte-carlo");
  EXPECT_EQ(tivenMc["analysis"], "monte-carlo");
  ASSERT_EQ(kavroMc["readouts"].size(), 1u);
  ASSERT_EQ(tivenMc["readouts"].size(), 1u);
  EXPECT_EQ(Keys(kavroMc["readouts"][0]), Keys(tivenMc["readouts"][0]));
  // The processor time of each run: some time for a simulation of 100 samples.
  for (const Json* j : {&kavro, &tiven, &kavroMc, &tivenMc}) {
    ASSERT_TRUE((*j)["processorSeconds"].is_number()) << *j;
    EXPECT_GE((*j)["processorSeconds"].get<double>(), 0.0);
  }
  EXPECT_GT(kavroMc["processorSeconds"].get<double>(), 0.0);
  // A Monte Carlo run's keys are the deterministic run's and its own.
  std::vector<std::string> head = Keys(kavroMc);
  head.resize(Keys(kavro).size());
  EXPECT_EQ(head, Keys(kavro));
}

// The life of a growth run is the cycles of the last row of its a-N table, which ends at the
// final crack; a notch's life in blocks is 1 / D, D the damage of a block (Miner's sum of its
// table); cycles are blocks times the cycles of a block.
TEST_F(ResultKeysTest, DeterministicLivesAreThoseOfTheTablesTheRunWrote) {
  const Json kavro = Run(KAVRO_BATCH_EXE, "butt_weld.prs", false);
  const common::testing::CsvRead an = Table("butt_weld_a-N.csv");
  ASSERT_FALSE(an.rows.empty());
  EXPECT_EQ(kavro["lifeUnit"], "[cyc]");
  EXPECT_DOUBLE_EQ(kavro["lifeCycles"].get<double>(), an.rows.back()[1]);
  EXPECT_DOUBLE_EQ(kavro["life"].get<double>(), an.rows.back()[1]);
  EXPECT_NEAR(kavro["lifeBlocks"].get<double>() * kavro["cyclesPerBlock"].get<double>(),
              an.rows.back()[1], 1e-6 * an.rows.back()[1]);
  EXPECT_EQ(kavro["figures"]["finalCrackUnit"], "[mm]");
  EXPECT_NEAR(kavro["figures"]["finalCrack"].get<double>(), an.rows.back()[0], 1e-6);

  const Json tiven = Run(TIVEN_BATCH_EXE, "notch_s355.ins", false);
  const common::testing::CsvRead damage = Table("notch_s355_damage.csv");
  ASSERT_FALSE(damage.rows.empty());
  double d = 0;
  for (const auto& row : damage.rows) d += row[1];
  EXPECT_NEAR(tiven["figures"]["damagePerBlock"].get<double>(), d, 1e-6 * d);
  EXPECT_EQ(tiven["figures"]["damagePerBlockUnit"], "[-]");
  EXPECT_NEAR(tiven["lifeBlocks"].get<double>(), 1 / d, 1e-6 / d);
  EXPECT_NEAR(tiven["lifeCycles"].get<double>(),
              tiven["lifeBlocks"].get<double>() * tiven["cyclesPerBlock"].get<double>(), 1e-3);
}

// The mean and the (population) standard deviation of the lives of the run's table (blocks),
// in the unit beside them; the counts; the readout in the statistics' unit.
TEST_F(ResultKeysTest, MonteCarloStatisticsAreThoseOfTheLivesTheRunWrote) {
  const struct {
    const char* exe;
    const char* job;
    const char* table;
  } cases[] = {
      {KAVRO_BATCH_EXE, "plate_surface_crack_mcs.prs", "plate_surface_crack_mcs_monte-carlo.csv"},
      {TIVEN_BATCH_EXE, "notch_s355_mcs.ins", "notch_s355_mcs_monte-carlo.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    const Json j = Run(c.exe, c.job, true);
    const common::testing::CsvRead table = Table(c.table);
    ASSERT_FALSE(table.rows.empty());
    std::vector<double> lives;
    for (const auto& row : table.rows) lives.push_back(row[1]);
    const double n = static_cast<double>(lives.size());
    const double mean = std::accumulate(lives.begin(), lives.end(), 0.0) / n;
    double squares = 0;
    for (const double v : lives) squares += (v - mean) * (v - mean);
    const double deviation = std::sqrt(squares / n);
    EXPECT_EQ(j["n"], 100);
    EXPECT_EQ(j["failures"].get<double>(), n);
    EXPECT_EQ(j["runOuts"], 0);
    EXPECT_EQ(j["evaluated"], true);
    EXPECT_EQ(j["sampleUnit"], "[blk]");
    EXPECT_EQ(j["referenceUnit"], "[blk]");
    EXPECT_EQ(j["reference"], j["lifeBlocks"]);
    ASSERT_EQ(j["meanUnit"], "[cyc]");
    EXPECT_EQ(j["standardDeviationUnit"], "[cyc]");
    const double cycles = j["cyclesPerBlock"].get<double>();
    EXPECT_NEAR(j["mean"].get<double>(), mean * cycles, 1e-6 * mean * cycles);
    EXPECT_NEAR(j["standardDeviation"].get<double>(), deviation * cycles,
                1e-6 * deviation * cycles);
    const Json& readout = j["readouts"][0];
    EXPECT_EQ(readout["unit"], "[cyc]");
    EXPECT_NEAR(readout["pf"].get<double>(), 0.01, 1e-12);
    // The life at Pf = 1E-2 lies among the shortest lives (no fit: read off the lives).
    EXPECT_GE(readout["value"].get<double>(), lives.front() * cycles * (1 - 1e-6));
    EXPECT_LE(readout["value"].get<double>(), mean * cycles);
  }
}

}  // namespace
