// The example jobs of examples/, one per mode of the analysis, run as a user runs them: each
// copied into a folder of its own with the databases it reads and run by tiven-batch, which
// opens it without a refusal and ends with a life (exit 0). Each life is checked against a value
// worked out another way:
// - a history or spectrum without a mean-stress effect ("No MS Effect") damages as Miner's rule
//   over its cycles, each with the constant-amplitude life of its range (a closed loop of a
//   history follows the Masing branch as the loop of a constant amplitude of the same range
//   does), the constant-amplitude lives coming from runs of the constant-amplitude example;
//   the cycles of the history are counted here by a plain rainflow counter (ASTM E1049-85);
// - a point of a master curve is the life of the single case at its parameter;
// - a local strain input about a zero mean lives as the strain-life curve of the material,
//   eps_a = Sf'/E (2N)^b + ef' (2N)^c (Basquin 1910, Coffin 1954, Manson 1954), solved here by
//   bisection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "tiven/databases/job_file.h"
#include "tiven/state.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace cb = ::common::batch;
using cb::testing::BatchProcess;
using cb::testing::FileText;

const char* const kModeExamples[] = {"notch_history.ins", "notch_spectrum.ins",
                                     "notch_master_curve.ins", "notch_strain.ins"};

// Line 3 of the examples: the mean-stress model (Morrow) and the same line without a mean-stress
// effect, per loading kind.
constexpr char kHistoryLine[] = "\r\n 1  1  1  1  1  1  1  1  0 \r\n";
constexpr char kHistoryNoMeanLine[] = "\r\n 1  1  1  1  1  4  1  1  0 \r\n";
constexpr char kSpectrumLine[] = "\r\n 1  1  2  1  1  1  1  1  0 \r\n";
constexpr char kSpectrumNoMeanLine[] = "\r\n 1  1  2  1  1  4  1  1  0 \r\n";
constexpr char kConstantLine[] = "\r\n 1  1  3  1  1  1  1  1  0 \r\n";
constexpr char kConstantNoMeanLine[] = "\r\n 1  1  3  1  1  4  1  1  0 \r\n";

// The value of a JSON member (a number, a quoted text, null), from `from` on.
std::string JsonField(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag, from);
  if (at == std::string::npos) return "absent";
  const std::size_t begin = at + tag.size();
  std::size_t end = begin;
  while (end < line.size() && line[end] != ',' && line[end] != '}' && line[end] != ']') ++end;
  return line.substr(begin, end - begin);
}

double JsonNumber(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::string text = JsonField(line, key, from);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_TRUE(end != text.c_str() && *end == '\0') << key << " is " << text << " in " << line;
  return value;
}

class TivenModeExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"tiven.dat", "zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name);
    }
  }
  // Runs the example `name` (each `from` replaced by its `to`, saved as `as`) and gives the
  // JSON line of a run that ended with a result.
  std::string Run(const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& replacements = {},
                  const std::string& as = {}) {
    std::string text = FileText(fs::path(TIVEN_EXAMPLES_DIR) / name);
    for (const auto& [from, to] : replacements) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const std::string job = as.empty() ? name : as;
    std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;
    const BatchProcess run = cb::testing::RunBatchProcess(
        TIVEN_BATCH_EXE, {job, "--out", "out", "--json", "--quiet"}, folder_);
    EXPECT_EQ(run.status, cb::kExitDone) << job << ": " << run.err;
    EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << job << ": " << run.out;
    return run.out;
  }
  // The life in cycles of the notch example (Kt 3 in S355-UML) under a constant amplitude of
  // `range` MPa about a zero mean, with the mean-stress line `line3`; infinity for a run-out.
  double ConstantAmplitudeLife(double range, const char* line3 = kConstantNoMeanLine) {
    const auto known = lives_.find({range, line3});
    if (known != lives_.end()) return known->second;
    char line[128];
    std::snprintf(line, sizeof line, "\r\n %.7g  %.7g  0  %.7g  %.7g  2  2 \r\n", range, range,
                  range, range);
    const std::string json = Run("notch_s355.ins",
                                 {{kConstantLine, line3},
                                  {"\r\n 300  300  0  300  300  2  2 \r\n", line}},
                                 "constant.ins");
    const double life = JsonField(json, "infinite") == "true" ? INFINITY
                                                               : JsonNumber(json, "lifeCycles");
    lives_[{range, line3}] = life;
    return life;
  }

  cb::testing::BatchFolder scratch_{"tiven_example_jobs_"};
  const fs::path& folder_ = scratch_.path();
  std::map<std::pair<double, std::string>, double> lives_;
};

// Every example of a mode is the file the program's own job writer writes for what it holds:
// read and written again, it comes back byte for byte (CR LF line ends included).
TEST_F(TivenModeExamplesTest, EachModeExampleIsWhatTheJobWriterWrites) {
  for (const char* name : kModeExamples) {
    State job;
    databases::ReadJobFile(fs::path(TIVEN_EXAMPLES_DIR) / name, job);
    databases::WriteJobFile(folder_ / name, job);
    EXPECT_EQ(FileText(folder_ / name), FileText(fs::path(TIVEN_EXAMPLES_DIR) / name))
        << name << " is not as the job writer writes it";
  }
}

// Every example runs as it stands (with Morrow's mean-stress correction) to a finite life.
TEST_F(TivenModeExamplesTest, EachModeExampleRunsToALife) {
  for (const char* name : kModeExamples) {
    SCOPED_TRACE(name);
    const std::string json = Run(name);
    if (JsonField(json, "case") == "\"master-curve\"") {
      EXPECT_NE(json.find("\"points\":[{\"parameter\":"), std::string::npos) << json;
    } else {
      EXPECT_EQ(JsonField(json, "infinite"), "false") << json;
    }
  }
}

// ---- Rainflow counting of the flight history ------------------------------------------------

struct Cycle {
  double range;
  double count;  // 1 a full cycle, 0.5 a half cycle
};

// Rainflow counting after ASTM E1049-85, 5.4.4 (three-point rule, half cycles where the range
// holds the starting point), over `points` taken as a repeating history: the sequence turned
// round to start at its point of largest magnitude and closed with it, reduced to its peaks and
// valleys first.
std::vector<Cycle> RainflowOfRepeatingHistory(std::vector<double> points) {
  const auto top = std::max_element(points.begin(), points.end(), [](double a, double b) {
    return std::fabs(a) < std::fabs(b);
  });
  std::rotate(points.begin(), top, points.end());
  points.push_back(points.front());
  std::vector<double> reversals;
  for (double p : points) {
    if (!reversals.empty() && p == reversals.back()) continue;
    if (reversals.size() >= 2 &&
        (p - reversals.back()) * (reversals.back() - reversals[reversals.size() - 2]) > 0) {
      reversals.back() = p;  // still rising or still falling
      continue;
    }
    reversals.push_back(p);
  }
  std::vector<Cycle> cycles;
  std::vector<double> stack;
  for (double p : reversals) {
    stack.push_back(p);
    while (stack.size() >= 3) {
      const std::size_t n = stack.size();
      const double x = std::fabs(stack[n - 1] - stack[n - 2]);
      const double y = std::fabs(stack[n - 2] - stack[n - 3]);
      if (x < y) break;
      if (n == 3) {  // Y holds the starting point: a half cycle, the start dropped
        cycles.push_back({y, 0.5});
        stack.erase(stack.begin());
      } else {
        cycles.push_back({y, 1.0});
        stack.erase(stack.end() - 3, stack.end() - 1);
      }
    }
  }
  for (std::size_t i = 1; i < stack.size(); ++i) {
    cycles.push_back({std::fabs(stack[i] - stack[i - 1]), 0.5});
  }
  return cycles;
}

// The counter on a history worked out by hand: 0 5 1 4 2 6 turned to start at 6 is
// 6 0 5 1 4 2 6, with the cycles 4-2 (2), 5-1 (4) and 6-0 (6, as two halves).
TEST(TivenModeExamplesRainflow, TheReferenceCounterCountsAHandWorkedHistory) {
  std::vector<double> signedRanges;
  for (const Cycle& c : RainflowOfRepeatingHistory({0, 5, 1, 4, 2, 6})) {
    signedRanges.push_back(c.count == 1.0 ? c.range : -c.range);
  }
  std::sort(signedRanges.begin(), signedRanges.end());
  EXPECT_EQ(signedRanges, (std::vector<double>{-6, -6, 2, 4}));
}

// The 40 points of zebhs.2 (a title line, then one point a line).
std::vector<double> FlightHistory() {
  std::istringstream in(FileText(fs::path(TIVEN_EXAMPLES_DIR) / "zebhs.2"));
  std::string line;
  std::getline(in, line);
  std::vector<double> points;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \r") != std::string::npos) points.push_back(std::stod(line));
  }
  return points;
}

// Loading record 2 at its own scale (the load multiplier k of line 18 is 1, -20 to 130 MPa):
// without a mean-stress effect a block of the history is Miner's sum over its rainflow cycles.
TEST_F(TivenModeExamplesTest, HistoryWithoutMeanStressIsMinersSumOverItsRainflowCycles) {
  const std::vector<double> points = FlightHistory();
  ASSERT_EQ(points.size(), 40u);
  double damage = 0;
  for (const Cycle& c : RainflowOfRepeatingHistory(points)) {
    damage += c.count / ConstantAmplitudeLife(c.range);
  }
  ASSERT_GT(damage, 0.0);
  const std::string json = Run("notch_history.ins", {{kHistoryLine, kHistoryNoMeanLine}});
  const double blocks = JsonNumber(json, "lifeBlocks");
  EXPECT_NEAR(blocks, 1.0 / damage, 1e-3 / damage) << "not Miner's sum of the cycles' lives";
}

// Loading record 1, the Gaussian 8-step block of 10^6 cycles, at 1.5 times its scale (range
// 300 MPa over the record's 200): without a mean-stress effect a block is Miner's sum over its
// levels.
TEST_F(TivenModeExamplesTest, SpectrumWithoutMeanStressIsMinersSumOverItsLevels) {
  const double ranges[] = {200, 190, 170, 145, 115, 85, 55, 25};
  const double counts[] = {2, 16, 280, 2720, 20000, 92000, 280000, 604982};
  double damage = 0;
  for (int i = 0; i < 8; ++i) damage += counts[i] / ConstantAmplitudeLife(1.5 * ranges[i]);
  ASSERT_GT(damage, 0.0);
  const std::string json = Run("notch_spectrum.ins", {{kSpectrumLine, kSpectrumNoMeanLine}});
  const double blocks = JsonNumber(json, "lifeBlocks");
  EXPECT_NEAR(blocks, 1.0 / damage, 1e-3 / damage) << "not Miner's sum of the levels' lives";
}

// The levels of record 1 (range, cycles) as zebdt.dat lists them, from the largest down.
const std::pair<int, int> kGaussianLevels[] = {{200, 2},      {190, 16},    {170, 280},
                                               {145, 2720},   {115, 20000}, {85, 92000},
                                               {55, 280000},  {25, 604982}};

// The same record with its levels listed in other orders (indexes into kGaussianLevels): a
// block of the same loading. Without a mean-stress effect it is Miner's sum over the levels in
// every order. With Morrow (the example as it stands) it is Miner's sum of the levels'
// constant-amplitude lives with Morrow, each loop about a zero local mean, or a little longer:
// a spectrum's loop hangs from the branch it interrupts, below its centre, and where depends on
// the levels before it (the loop sequence's own effect; at this notch, local stresses of
// +-450 MPa elastic in S355, the orders here are 3 % to 11 % longer than that sum). Levels 2
// to 8 listed from the smallest up gave 0.022 blocks where the record as shipped gives 9.65:
// each loop took the cycles of the level in its place in the list, not its own.
TEST_F(TivenModeExamplesTest, SpectrumInAnyLevelOrderIsTheSameBlock) {
  double noMean = 0, morrow = 0;
  for (const auto& [range, count] : kGaussianLevels) {
    noMean += count / ConstantAmplitudeLife(1.5 * range);
    morrow += count / ConstantAmplitudeLife(1.5 * range, kConstantLine);
  }
  ASSERT_GT(noMean, 0.0);
  ASSERT_GT(morrow, 0.0);
  const double shipped = JsonNumber(Run("notch_spectrum.ins"), "lifeBlocks");
  EXPECT_GT(shipped, 0.99 / morrow) << "the record as shipped";
  EXPECT_LT(shipped, 1.15 / morrow) << "the record as shipped";

  std::string listed;
  for (const auto& [range, count] : kGaussianLevels) {
    listed += " " + std::to_string(range) + ", " + std::to_string(count) + "\r\n";
  }
  const std::string database = FileText(fs::path(TIVEN_EXAMPLES_DIR) / "zebdt.dat");
  const std::size_t at = database.find(listed);
  ASSERT_NE(at, std::string::npos) << "zebdt.dat does not list record 1 as kGaussianLevels";
  const std::vector<std::vector<int>> orders = {
      {0, 7, 6, 5, 4, 3, 2, 1}, {7, 6, 5, 4, 3, 2, 1, 0}, {3, 0, 6, 2, 7, 1, 5, 4}};
  for (const auto& order : orders) {
    std::string reordered;
    for (int i : order) {
      reordered += " " + std::to_string(kGaussianLevels[i].first) + ", " +
                   std::to_string(kGaussianLevels[i].second) + "\r\n";
    }
    SCOPED_TRACE(reordered);
    std::string text = database;
    text.replace(at, listed.size(), reordered);
    std::ofstream(folder_ / "zebdt.dat", std::ios::binary | std::ios::trunc) << text;
    const double plain = JsonNumber(
        Run("notch_spectrum.ins", {{kSpectrumLine, kSpectrumNoMeanLine}}), "lifeBlocks");
    EXPECT_NEAR(plain, 1.0 / noMean, 1e-3 / noMean) << "not Miner's sum of the levels' lives";
    const double blocks = JsonNumber(Run("notch_spectrum.ins"), "lifeBlocks");
    EXPECT_GT(blocks, 0.99 / morrow) << "the record as shipped lives " << shipped;
    EXPECT_LT(blocks, 1.15 / morrow) << "the record as shipped lives " << shipped;
  }
}

// The master curve over the load level, 600 down to 200 MPa in 20 steps: a point is the life of
// the single case at its range (the first, the middle and the last point run again alone),
// within the tolerance of the program's strain-life search (it stops within 0.1 % of the strain
// range, some 0.4 % of the life, and a sweep starts each search where the point before ended).
TEST_F(TivenModeExamplesTest, AMasterCurvePointIsTheSingleCaseAtItsRange) {
  const std::string json = Run("notch_master_curve.ins");
  EXPECT_EQ(JsonField(json, "case"), "\"master-curve\"");
  std::size_t at = json.find("\"points\":[");
  ASSERT_NE(at, std::string::npos) << json;
  int checked = 0;
  for (int i = 1; i <= 21; ++i) {
    at = json.find("{\"parameter\":", at);
    ASSERT_NE(at, std::string::npos) << "point " << i;
    const double range = JsonNumber(json, "parameter", at);
    const double blocks = JsonNumber(json, "lifeBlocks", at);
    ++at;
    if (i != 1 && i != 11 && i != 21) continue;
    EXPECT_NEAR(range, 600.0 - 20.0 * (i - 1), 1e-3) << "point " << i;
    const double single = ConstantAmplitudeLife(range, kConstantLine);
    EXPECT_NEAR(blocks, single, 5e-3 * single) << "point " << i << " at " << range << " MPa";
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

// A local strain range of 4000 microstrain (0.4 %) about a zero mean: the life of the
// strain-life curve of S355-UML (Sf' 765 MPa, b -0.087, ef' 0.59, c -0.58, E 206000 MPa) at
// eps_a = 0.002, 2N by bisection on the logarithm; within 0.5 %, as the program's search stops
// within 0.1 % of the strain range (d ln eps / d ln N is about -0.26 here).
TEST_F(TivenModeExamplesTest, ALocalStrainInputLivesAsTheStrainLifeCurve) {
  const double sf = 765, b = -0.087, ef = 0.59, c = -0.58, e = 206000, amplitude = 0.002;
  double lo = 0, hi = 12;  // log10 of the reversals
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double reversals = std::pow(10.0, mid);
    const double strain = sf / e * std::pow(reversals, b) + ef * std::pow(reversals, c);
    (strain > amplitude ? lo : hi) = mid;
  }
  const double expected = 0.5 * std::pow(10.0, 0.5 * (lo + hi));  // 6.13E+4 cycles
  const std::string json = Run("notch_strain.ins");
  EXPECT_NEAR(JsonNumber(json, "lifeCycles"), expected, 5e-3 * expected)
      << "not the strain-life curve's life at an amplitude of 0.2 %";
}

}  // namespace
}  // namespace tiven::batch
