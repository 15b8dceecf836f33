// tiven's result tables: the damage of a notch pass over the example history, the master curve
// in the units of the summary's table, the Monte Carlo lives with ranks and fit, each written
// as CSV and read back.
#include "tiven/exports/result_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <variant>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/csv_reading.h"
#include "platform/runtime/prompter.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/target_reliability.h"

namespace tiven::exports {
namespace {

namespace fs = std::filesystem;

common::testing::CsvRead RoundTrip(const common::csv::Table& t, const std::string& name) {
  const fs::path file =
      fs::temp_directory_path() / ("tiven_exports_" + std::to_string(::getpid()) + name);
  common::csv::WriteCsvFile(file, t);
  common::testing::CsvRead read = common::testing::ReadCsv(file);
  fs::remove(file);
  EXPECT_EQ(read.error, "") << name;
  return read;
}

// The notch pass over examples/zebhs.2 scaled by 3 (the damage window's test case): 19 closed
// rainflow cycles carry damage, and their sum is the damage of one block.
TEST(TivenResultTables, DamagePerRainflowCycleSumsToTheBlocksDamage) {
  std::ifstream file(std::string(TIVEN_EXAMPLES_DIR) + "/zebhs.2");
  std::string header;
  std::getline(file, header);
  std::vector<float> points;
  for (float v; file >> v;) points.push_back(3 * v);
  ASSERT_EQ(points.size(), 40u);
  State s = engine::testing::HistoryState(points);
  s.result.cyclesPerBlock = 20;
  const float life = engine::testing::PassLife(s);
  const auto csv = RoundTrip(DamageTable(s), "damage.csv");
  EXPECT_EQ(csv.header, (std::vector<std::string>{"rainflow cycle [-]", "damage [-]",
                                                  "cumulative damage [-]"}));
  ASSERT_EQ(csv.rows.size(), static_cast<std::size_t>(s.sequence.countedCycles));
  ASSERT_GE(csv.rows.size(), 19u);
  double sum = 0, largest = 0;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    EXPECT_EQ(csv.rows[i][0], static_cast<double>(i + 1));
    EXPECT_EQ(static_cast<float>(csv.rows[i][1]), s.sequence.dmg[i + 1]) << "cycle " << i + 1;
    sum += s.sequence.dmg[i + 1];
    largest = std::max(largest, csv.rows[i][1]);
    EXPECT_NEAR(csv.rows[i][2], sum, 1e-15);
  }
  // Miner: the damages of a block add up to D, and the life is 1/D blocks.
  EXPECT_NEAR(csv.rows.back()[2], s.result.damagePerBlock, 1e-6 * s.result.damagePerBlock);
  EXPECT_NEAR(1.0 / csv.rows.back()[2], life, 1e-5 * life);
  EXPECT_EQ(static_cast<float>(largest), s.result.largestCycleDamage);
}

TEST(TivenResultTables, MasterCurveParameterInTheSummarysUnit) {
  struct Case {
    std::int16_t varied;
    std::int16_t loadingKind;
    float factor;
    std::string header;
  };
  const Case cases[] = {
      {engine::varied_parameter::kLoadLevel, engine::loading_kind::kHistory, 1.0f, "k [-]"},
      {engine::varied_parameter::kLoadLevel, engine::loading_kind::kSpectrum, 2.0f,
       "range [ksi]"},
      {engine::varied_parameter::kStressConcentration, engine::loading_kind::kSpectrum, 1.0f,
       "Kt [-]"},
      {engine::varied_parameter::kResidualStress, engine::loading_kind::kHistory, 0.5f,
       "Sr [MPa]"},
  };
  for (const Case& c : cases) {
    State s;
    s.problem.caseKind = engine::case_kind::kMasterCurve;
    s.problem.variedParameter = c.varied;
    s.problem.loadingKind = c.loadingKind;
    s.loading.inputDisplayFactor = c.factor;
    s.loading.inputLabel = " ksi ";
    s.display.stressFactor = c.factor;
    s.display.stressLabel = "MPa ";
    s.result.masterCurveSteps = 20;
    for (int i = 1; i <= 21; ++i) {
      s.result.masterParams[i] = 1.0f + 0.1f * i;
      s.result.masterLives[i] = 1000.0f / i;
    }
    const auto csv = RoundTrip(MasterCurveTable(s), "master.csv");
    EXPECT_EQ(csv.header, (std::vector<std::string>{c.header, "life [blocks]"}));
    ASSERT_EQ(csv.rows.size(), 21u) << c.header;
    for (int i = 1; i <= 21; ++i) {
      EXPECT_EQ(static_cast<float>(csv.rows[i - 1][0]), (1.0f + 0.1f * i) * c.factor) << c.header;
      EXPECT_EQ(static_cast<float>(csv.rows[i - 1][1]), 1000.0f / i) << c.header;
    }
  }
}

// The program holds its unit labels bracketed ("[MPa]", "[\u00b5str]", with blanks around them
// in a job's own label): the header brackets the unit once.
TEST(TivenResultTables, MasterCurveHeaderBracketsABracketedUnitOnce) {
  const struct {
    std::int16_t varied;
    std::string loadingLabel, stressLabel, header;
  } cases[] = {
      {engine::varied_parameter::kLoadLevel, "[MPa]", "[MPa]", "range [MPa]"},
      {engine::varied_parameter::kLoadLevel, " [\u00b5str] ", "[MPa]", "range [\u00b5str]"},
      {engine::varied_parameter::kLoadLevel, "[ ]", "[MPa]", "range [-]"},
      {engine::varied_parameter::kResidualStress, "[MPa]", "[ksi]", "Sr [ksi]"},
  };
  for (const auto& c : cases) {
    State s;
    s.problem.caseKind = engine::case_kind::kMasterCurve;
    s.problem.variedParameter = c.varied;
    s.problem.loadingKind = engine::loading_kind::kSpectrum;
    s.loading.inputLabel = c.loadingLabel;
    s.display.stressLabel = c.stressLabel;
    s.result.masterCurveSteps = 0;
    EXPECT_EQ(MasterCurveTable(s).header[0], c.header) << c.loadingLabel << c.stressLabel;
  }
}

TEST(TivenResultTables, MonteCarloLivesWithRanksAndTheLogNormalFit) {
  State s;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  s.simulation.lives = {0.0f, 100.0f, 200.0f, 400.0f};  // index 0 unused
  s.simulation.livesSorted = 1;
  s.simulation.fitType = simulation::fit::kLogNormal;
  s.simulation.fitA = 0.0f;  // ln(T / 200) standard normal
  s.simulation.fitB = 1.0f;
  s.simulation.cutOffLife = 200.0f;
  s.simulation.runOutFraction = 0.75f;    // the share of the sample in the histogram
  s.simulation.oneCycleFraction = 0.25f;  // of 1-cycle lives
  const auto tables = ResultTables(s, "job");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].name, "job_monte-carlo.csv");
  const auto csv = RoundTrip(tables[0].table, "lives.csv");
  ASSERT_EQ(csv.header.size(), 4u);
  EXPECT_EQ(csv.header[1], "life [blocks]");
  // The page's Pf = f1 + g F(T / Tc) / S, F(x) = Phi(ln x), S = F(1) = 1/2, held past Tc.
  const double phi = 0.5 * std::erfc(-std::log(2.0) / std::sqrt(2.0));  // Phi(ln 2)
  const double expectedPf[] = {0.25 + 0.75 * (1 - phi) / 0.5, 1.0, 1.0};
  const double lives[] = {100, 200, 400};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(csv.rows[i][0], i + 1);
    EXPECT_EQ(csv.rows[i][1], lives[i]);
    EXPECT_DOUBLE_EQ(csv.rows[i][2], (i + 1 - 0.3) / 3.4);
    // The log-normal area is walked to a relative 1E-4 of the life.
    EXPECT_NEAR(csv.rows[i][3], expectedPf[i], 2e-3 * expectedPf[i]);
  }
}


// The fit column at each readout's life is the Pf the page reads there: a life typed into the
// page's life readout gives the column's number of that row; the life the page reads at a Pf,
// put into the table, has that Pf in the column. 500 seeded Weibull lives with 1-cycle lives
// and run-outs, each fit chosen as the page's pop-up chooses it.
TEST(TivenResultTables, TheFitColumnIsThePagesPfAtEachReadout) {
  constexpr std::int32_t kN = 500, kOneCycle = 12, kRunOuts = 60;
  std::mt19937_64 stream(7);
  std::vector<float> lives(1, 0.0f);  // index 0 unused
  for (int i = 0; i < kOneCycle; ++i) lives.push_back(0.0f);
  std::vector<float> failures;
  for (int i = 0; i < kN - kOneCycle - kRunOuts; ++i) {
    const double u = (static_cast<double>(stream() >> 11) + 0.5) / 9007199254740992.0;
    failures.push_back(static_cast<float>(2.0e5 * std::pow(-std::log1p(-u), 1.0 / 1.7)));
  }
  std::sort(failures.begin(), failures.end());
  lives.insert(lives.end(), failures.begin(), failures.end());
  for (int i = 0; i < kRunOuts; ++i) lives.push_back(1e30f);

  for (const std::int16_t fitType : {simulation::fit::kLogNormal, simulation::fit::kWeibull}) {
    SCOPED_TRACE(fitType == simulation::fit::kWeibull ? "Weibull" : "log-normal");
    State s;
    s.problem.runKind = engine::run_kind::kProbabilistic;
    simulation::NotchSimulationState& sim = s.simulation;
    sim.lives = lives;
    sim.livesSorted = 1;
    sim.summaryShown = 1;
    sim.sampleCounter = kN;
    sim.runSize = kN - kOneCycle - kRunOuts;
    sim.oneCycleCount = kOneCycle;
    sim.largestFinite = failures.back();
    platform::runtime::ScriptedPrompter prompter;
    simulation::EvaluateMcsResultsNotch(s, prompter);
    ASSERT_GE(sim.status, 0);
    simulation::BuildResultHistogramNotch(s, prompter);
    simulation::ChooseResultFitNotch(s, prompter, fitType);
    ASSERT_GE(sim.status, 0);
    ASSERT_EQ(sim.fitType, fitType);
    ASSERT_GT(sim.cutOffLife, 0.0f);
    const common::csv::Table table = LivesTable(s);
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(kN));
    const auto column = [](const common::csv::Table& t, std::size_t row) {
      return std::get<double>(t.rows[row].at(3));
    };
    // Tr given: the page's Pf at each life of the table below Tc.
    int read = 0;
    for (std::int32_t i = 1; i <= kN; ++i) {
      const float life = sim.lives[i];
      if (!(life > 0) || life >= sim.cutOffLife) continue;
      State page = s;
      page.simulation.targetMode = simulation::target_mode::kReliabilityAtLife;
      page.simulation.targetLife = life;
      simulation::SolveTargetReliability(page);
      EXPECT_NEAR(column(table, i - 1), 1.0 - page.simulation.targetReliability, 1e-15)
          << "life " << life;
      ++read;
    }
    EXPECT_GT(read, 20);
    // Pf given: the page's life, put into the table in place of the first life not below it.
    int checked = 0;
    const double reach = sim.oneCycleFraction + sim.runOutFraction;
    for (const double share : {0.05, 0.2, 0.5, 0.8}) {
      // Between the 1-cycle lives and the reach of the fit at Tc.
      const double pf = sim.oneCycleFraction + share * (reach - sim.oneCycleFraction);
      SCOPED_TRACE("Pf " + std::to_string(pf));
      State page = s;
      page.simulation.targetMode = simulation::target_mode::kLifeAtReliability;
      page.simulation.targetReliability = 1.0 - pf;
      simulation::SolveTargetReliability(page);
      const float tr = page.simulation.targetLife;
      ASSERT_GT(tr, 0.0f);
      ASSERT_LT(tr, page.simulation.cutOffLife);
      std::size_t k = 1;
      while (page.simulation.lives[k] < tr) ++k;
      page.simulation.lives[k] = tr;
      ++checked;
      // The log-normal life is walked to a relative 1E-4 of its Pf; the Weibull life is the
      // closed form's, kept as a float.
      EXPECT_NEAR(column(LivesTable(page), k - 1), pf,
                  (fitType == simulation::fit::kWeibull ? 1e-5 : 5e-3) * pf);
    }
    EXPECT_EQ(checked, 4);
  }
}

}  // namespace
}  // namespace tiven::exports
