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
//   bisection;
// - a constant amplitude at the notch lives as the notch rule (Neuber or ESED, on the cyclic
//   curve, doubled after the first reversal) and the strain-life curve with the mean-stress
//   model (Morrow, Smith-Watson-Topper, Manson-Halford) give, both solved here by bisection; a
//   master curve over Kt point by point so; a point of a master curve over Sr is the single case
//   at its Sr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

const char* const kModeExamples[] = {"notch_history.ins",      "notch_spectrum.ins",
                                     "notch_master_curve.ins", "notch_strain.ins",
                                     "notch_esed.ins",         "notch_swt.ins",
                                     "notch_manson_halford.ins", "notch_master_kt.ins",
                                     "notch_master_sr.ins"};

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

  // Runs the example `name` (each `from` replaced by its `to`, saved as `as`) as a user runs it,
  // without --json, and gives its summary (<job>.txt in the output folder).
  std::string Summary(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& replacements = {},
                      const std::string& as = {}, const std::vector<std::string>& more = {}) {
    std::string text = FileText(fs::path(TIVEN_EXAMPLES_DIR) / name);
    for (const auto& [from, to] : replacements) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const std::string job = as.empty() ? name : as;
    std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;
    std::vector<std::string> args{job, "--out", "out", "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    const BatchProcess run = cb::testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder_);
    EXPECT_EQ(run.status, cb::kExitDone) << job << ": " << run.err;
    return FileText(folder_ / "out" / (fs::path(job).stem().string() + ".txt"));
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

// Every example runs as it stands (with Morrow's mean-stress correction) to a finite life; the
// master curve over Sr with its largest Sr set (AMasterCurveOverSrIsTheSingleCaseAtEachSr).
TEST_F(TivenModeExamplesTest, EachModeExampleRunsToALife) {
  for (const char* name : kModeExamples) {
    if (std::string(name) == "notch_master_sr.ins") continue;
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

// ---- The notch rules and the mean-stress models at a constant amplitude ----------------------

// The strain-life material of the notch examples, S355-UML: the cyclic curve
// eps = s/E + (s/K')^(1/n') (Ramberg and Osgood 1943) and the strain-life constants.
struct NotchMaterial {
  double e = 206000, kPrime = 841.5, nPrime = 0.15;
  double sf = 765, b = -0.087, ef = 0.59, c = -0.58;
  double Strain(double s) const { return s / e + std::pow(s / kPrime, 1 / nPrime); }
  // The strain energy density under the curve up to s: s^2 / 2E + s eps_p / (1 + n').
  double Energy(double s) const {
    return s * s / (2 * e) + s * std::pow(s / kPrime, 1 / nPrime) / (1 + nPrime);
  }
};

// The root of an increasing `f` in [lo, hi] by bisection.
template <typename F>
double Bisect(F f, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

enum class NotchRule { kNeuber, kEsed };
enum class MeanStressModel { kMorrow, kSmithWatsonTopper, kMansonHalford };

// The local stress at the notch root for the nominal stress `s` on the cyclic curve: Neuber's
// rule sigma eps = Kt^2 S e (Neuber 1961) or the equivalent strain energy density
// W(sigma) = Kt^2 W(S) (Molski and Glinka 1981), the nominal point S, e on the cyclic curve too.
double LocalStress(const NotchMaterial& m, NotchRule rule, double kt, double s) {
  if (rule == NotchRule::kNeuber) {
    const double target = kt * kt * s * m.Strain(s);
    return Bisect([&](double x) { return x * m.Strain(x) - target; }, 0, 10 * kt * s);
  }
  const double target = kt * kt * m.Energy(s);
  return Bisect([&](double x) { return m.Energy(x) - target; }, 0, 10 * kt * s);
}

// Cycles to crack initiation at a notch of `kt` under a nominal range `range` about `mean`: the
// first loading to Smax = mean + range / 2 on the cyclic curve gives the local maximum; the
// reversals follow the curve doubled (Masing), so the local range is twice the local stress of
// range / 2 (its strain likewise); the local mean sigma_m = sigma_max - delta sigma / 2. The
// strain-life curve with the mean-stress model is solved for 2N by bisection on log10 2N:
//   Morrow (1968)          eps_a = (Sf' - sigma_m)/E (2N)^b + ef' (2N)^c
//   Manson-Halford (1981)  eps_a = (Sf' - sigma_m)/E (2N)^b + ef' ((Sf' - sigma_m)/Sf')^(c/b) (2N)^c
//   SWT (1970)             sigma_max eps_a = Sf'^2/E (2N)^(2b) + Sf' ef' (2N)^(b+c)
// (Dowling, Mechanical Behavior of Materials, 4th ed., 2013, ch. 14).
double NotchLife(NotchRule rule, MeanStressModel model, double kt, double range, double mean) {
  const NotchMaterial m;
  const double top = LocalStress(m, rule, kt, mean + range / 2);
  const double half = LocalStress(m, rule, kt, range / 2);  // half the local range
  const double amplitude = m.Strain(half);                    // eps_a
  const double localMean = top - half;
  const auto excess = [&](double log2n) {
    const double r = std::pow(10.0, log2n);
    switch (model) {
      case MeanStressModel::kMorrow:
        return (m.sf - localMean) / m.e * std::pow(r, m.b) + m.ef * std::pow(r, m.c) - amplitude;
      case MeanStressModel::kMansonHalford:
        return (m.sf - localMean) / m.e * std::pow(r, m.b) +
               m.ef * std::pow((m.sf - localMean) / m.sf, m.c / m.b) * std::pow(r, m.c) -
               amplitude;
      case MeanStressModel::kSmithWatsonTopper:
        return m.sf * m.sf / m.e * std::pow(r, 2 * m.b) + m.sf * m.ef * std::pow(r, m.b + m.c) -
               top * amplitude;
    }
    return 0.0;
  };
  // The strain-life curves fall with N: bisect on -excess.
  return 0.5 * std::pow(10.0, Bisect([&](double x) { return -excess(x); }, 0, 12));
}

// The reference on a case worked out by hand: a notch of Kt 1 in an elastic range has the
// nominal stress locally, and eps_a = Sf'/E (2N)^b + ef' (2N)^c at zero mean.
TEST(TivenModeExamplesNotchReference, KtOneAtZeroMeanIsTheStrainLifeCurveOfTheNominalStrain) {
  const NotchMaterial m;
  const double n = NotchLife(NotchRule::kNeuber, MeanStressModel::kMorrow, 1, 400, 0);
  const double r = 2 * n;
  EXPECT_NEAR(m.sf / m.e * std::pow(r, m.b) + m.ef * std::pow(r, m.c), m.Strain(200), 1e-9);
  EXPECT_NEAR(LocalStress(m, NotchRule::kEsed, 1, 200), 200, 1e-9);
}

// The summary's life to six figures: "No. of Cycles:   N = 1.34673E+4".
double SummaryCycles(const std::string& summary) {
  const std::regex cycles("No\\. of Cycles: +N = ([0-9.E+-]+)");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(summary, m, cycles)) << "no life in " << summary;
  return m.empty() ? std::nan("") : std::stod(m[1]);
}

// The constant-amplitude examples of the notch rules and the mean-stress models (Kt 3 in
// S355-UML, plane stress, tension), each within 1 % of the life solved here (the program walks
// a tabulated cyclic curve and stops its strain-life search within 0.1 % of the strain range;
// the lives here lie 0.05 % to 0.7 % from the solution):
// - notch_s355.ins: Neuber and Morrow, 300 MPa range about zero, 1.347E+4 cycles;
// - notch_esed.ins: ESED and Morrow, 200 MPa range about zero, 2.124E+5 cycles (the local
//   elastic stress, 300 MPa, stays below the cyclic yield stress 331.3 MPa: the plastic-zone
//   correction of the ESED rule (Glinka 1985) is 1 there);
// - notch_swt.ins: Neuber and Smith-Watson-Topper, 300 MPa range about 100 MPa, 7.961E+3;
// - notch_manson_halford.ins: Neuber and Manson-Halford, the same loading, 3.940E+3;
// - notch_swt.ins with Morrow: the same loading, 1.162E+4.
// Neuber in place of ESED moves the life by 38 %, a model for another by 30 % or more, a mean
// stress left out by 15 % or more.
TEST_F(TivenModeExamplesTest, TheNotchRuleAndMeanStressExamplesLiveAsTheLocalStrainSolution) {
  constexpr char kSwtLine[] = "\r\n 1  1  3  1  1  3  1  1  0 \r\n";
  constexpr char kSwtAsMorrowLine[] = "\r\n 1  1  3  1  1  1  1  1  0 \r\n";
  const struct {
    const char* job;
    const char* from;  // a line replaced, or nothing
    const char* to;
    NotchRule rule;
    MeanStressModel model;
    double range, mean;
  } cases[] = {
      {"notch_s355.ins", nullptr, nullptr, NotchRule::kNeuber, MeanStressModel::kMorrow, 300, 0},
      {"notch_esed.ins", nullptr, nullptr, NotchRule::kEsed, MeanStressModel::kMorrow, 200, 0},
      {"notch_swt.ins", nullptr, nullptr, NotchRule::kNeuber, MeanStressModel::kSmithWatsonTopper,
       300, 100},
      {"notch_manson_halford.ins", nullptr, nullptr, NotchRule::kNeuber,
       MeanStressModel::kMansonHalford, 300, 100},
      {"notch_swt.ins", kSwtLine, kSwtAsMorrowLine, NotchRule::kNeuber, MeanStressModel::kMorrow,
       300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.job) + (c.from ? " with Morrow" : ""));
    std::vector<std::pair<std::string, std::string>> edits;
    if (c.from) edits.push_back({c.from, c.to});
    const double life = SummaryCycles(Summary(c.job, edits, c.from ? "morrow.ins" : ""));
    const double expected = NotchLife(c.rule, c.model, 3, c.range, c.mean);
    EXPECT_NEAR(life, expected, 0.01 * expected);
  }
}

// The master curve over Kt (notch_master_kt.ins): Kt from 4 down to 2 in 21 points under the
// 300 MPa range of notch_s355.ins, Neuber and Morrow; the summary's table of PAR against N has
// each point within 1 % of the life solved here at its Kt (from 3.880E+3 cycles at Kt 4 to
// 1.271E+5 at Kt 2).
TEST_F(TivenModeExamplesTest, AMasterCurveOverKtIsTheLocalStrainSolutionAtEachKt) {
  const std::string summary = Summary("notch_master_kt.ins");
  const std::regex row(R"(\n +([0-9]+\.[0-9]+) +([0-9.]+E[+-][0-9]+) *(?=\r?\n))");
  int points = 0;
  for (auto it = std::sregex_iterator(summary.begin(), summary.end(), row);
       it != std::sregex_iterator(); ++it) {
    const double kt = std::stod((*it)[1]);
    const double life = std::stod((*it)[2]);
    EXPECT_NEAR(kt, 4.0 - 0.1 * points, 1e-3) << "point " << points + 1;
    const double expected = NotchLife(NotchRule::kNeuber, MeanStressModel::kMorrow, kt, 300, 0);
    EXPECT_NEAR(life, expected, 0.01 * expected) << "at Kt " << kt;
    ++points;
  }
  EXPECT_EQ(points, 21) << summary;
}

// The master curve over the residual stress (notch_master_sr.ins, the notch of notch_s355.ins):
// the job file holds its first Sr box alone (0 MPa), so it runs with its largest Sr set,
// --set Srmax=300 (without it the limits coincide and the job is refused, exit 2). Its 21
// points run from Sr 0 to 300 MPa in steps of 15; the first, the middle and the last are the
// single case run again at that Sr (--set Sr=), within 0.5 % (the search tolerance, as for the
// master curve over the load level): 1.347E+4, 1.242E+4 and 1.124E+4 cycles.
TEST_F(TivenModeExamplesTest, AMasterCurveOverSrIsTheSingleCaseAtEachSr) {
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "notch_master_sr.ins",
                folder_ / "notch_master_sr.ins");
  const BatchProcess refused = cb::testing::RunBatchProcess(
      TIVEN_BATCH_EXE, {"notch_master_sr.ins", "--out", "out", "--quiet"}, folder_);
  EXPECT_EQ(refused.status, cb::kExitRefused) << refused.err;

  const std::string summary = Summary("notch_master_sr.ins", {}, "", {"--set", "Srmax=300"});
  const std::regex row(R"(\n +([0-9]+\.[0-9]+) +([0-9.]+E[+-][0-9]+) *(?=\r?\n))");
  std::vector<std::pair<double, double>> points;
  for (auto it = std::sregex_iterator(summary.begin(), summary.end(), row);
       it != std::sregex_iterator(); ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  }
  ASSERT_EQ(points.size(), 21u) << summary;
  for (int i : {0, 10, 20}) {
    const auto [sr, life] = points[i];
    EXPECT_NEAR(sr, 15.0 * i, 1e-3) << "point " << i + 1;
    char setting[32];
    std::snprintf(setting, sizeof setting, "Sr=%g", sr);
    const double single = SummaryCycles(Summary("notch_s355.ins", {}, "single.ins", {"--set", setting}));
    EXPECT_NEAR(life, single, 5e-3 * single) << "at Sr " << sr;
  }
  EXPECT_LT(points[20].second, 0.9 * points[0].second) << "the residual stress does nothing";
}

// The samples, sorted, and the reference value of a Monte Carlo results file (zp2pl.res): its
// last 201 lines.
std::vector<double> SamplesAndReference(const fs::path& results) {
  std::istringstream in(FileText(results));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  std::vector<double> values;
  for (std::size_t i = lines.size() >= 201 ? lines.size() - 201 : 0; i < lines.size(); ++i) {
    values.push_back(std::stod(lines[i]));
  }
  return values;
}

// The Monte Carlo of the notch (notch_s355_mcs.ins): Kt normal about 3 with a C.O.V. of 0.05,
// the drawn multiplier held to 0.8 to 1.2, 200 samples from a fixed start. The reference life
// is the single case's, the local-strain solution at Kt 3 (1.347E+4 cycles, within 1 %); the
// life falls with Kt, so every sample lies between the solutions at Kt 3.6 and 2.4, and the
// median sample is the life at the median Kt, 3, within 7 % (three standard errors of the
// median Kt, 1.25 x 0.05 / sqrt(200), at d ln N / d ln Kt of about -4.7). A Kt not drawn, or
// drawn with another spread or about another value, fails these.
TEST_F(TivenModeExamplesTest, TheMonteCarloOfKtLivesAboutTheLifeAtTheNominalKt) {
  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "notch_s355_mcs.ins", folder_ / "mcs.ins");
  const BatchProcess run = cb::testing::RunBatchProcess(
      TIVEN_BATCH_EXE, {"mcs.ins", "--out", "mcs", "--quiet"}, folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  const std::vector<double> values = SamplesAndReference(folder_ / "mcs" / "zp2pl.res");
  ASSERT_EQ(values.size(), 201u);
  const auto life = [](double kt) {
    return NotchLife(NotchRule::kNeuber, MeanStressModel::kMorrow, kt, 300, 0);
  };
  EXPECT_NEAR(values.back(), life(3), 0.01 * life(3)) << "the reference life";
  EXPECT_GE(values.front(), 0.99 * life(3.6));
  EXPECT_LE(values[199], 1.01 * life(2.4));
  const double median = 0.5 * (values[99] + values[100]);
  EXPECT_NEAR(median, life(3), 0.07 * life(3)) << "the median sample";
  EXPECT_GT(values[199], 1.5 * values.front()) << "Kt not drawn";
}

// The examples whose lives no closed form gives live as examples/README.md states, within
// 0.1 %: the flight history with Morrow's mean-stress correction (notch_history.ins, 6.047E+5
// blocks; without it the history is Miner's sum, checked above) and its Monte Carlo
// (notch_history_mcs.ins: the same reference, its 200 samples from a fixed start averaging
// 6.608E+5 blocks).
TEST_F(TivenModeExamplesTest, TheExamplesWithoutAClosedFormLiveAsTheReadmeStates) {
  const std::string summary = Summary("notch_history.ins");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(summary, m, std::regex("No\\. of Blocks: +BL = ([0-9.E+-]+)")))
      << summary;
  EXPECT_NEAR(std::stod(m[1]), 6.047e5, 1e-3 * 6.047e5);

  fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / "notch_history_mcs.ins", folder_ / "mcs.ins");
  const BatchProcess run = cb::testing::RunBatchProcess(
      TIVEN_BATCH_EXE, {"mcs.ins", "--out", "mcs", "--quiet"}, folder_);
  ASSERT_EQ(run.status, cb::kExitDone) << run.err;
  const std::vector<double> values = SamplesAndReference(folder_ / "mcs" / "zp2pl.res");
  ASSERT_EQ(values.size(), 201u);
  EXPECT_NEAR(values.back(), 6.047e5, 1e-3 * 6.047e5) << "the reference life";
  double sum = 0;
  for (std::size_t i = 0; i < 200; ++i) sum += values[i];
  EXPECT_NEAR(sum / 200, 6.608e5, 1e-3 * 6.608e5) << "the mean of the samples";
}

}  // namespace
}  // namespace tiven::batch
