// The example jobs of examples/, one per mode of the analysis, run as a user runs them: each
// copied into a folder of its own with the databases it reads and run by kavro-batch, which
// opens it without a refusal and ends with a result (exit 0); each is the file the program's
// own job writer writes. Where a closed form exists the result is checked against it:
// - with a one-segment Paris law and no threshold, a spectrum or history grows a crack as the
//   constant amplitude of the equivalent range
//     delta S_eq = (sum n_i delta S_i^m / sum n_i)^(1/m)
//   does over as many cycles (no load interaction), the constant-amplitude life coming from a
//   run of the example problem at that range; the cycles of a history are counted here by a
//   plain rainflow counter (ASTM E1049-85, the three-point rule, over the repeating history
//   started and closed at its point of largest magnitude, as 5.4.4 of the standard asks);
// - the critical crack, the tolerable crack and the K-a table of a centre crack in a wide plate
//   follow K = S sqrt(pi a).
// - the custom law of three segments grows the centre crack as the piecewise Paris integral.
// - the Forman, Walker and two-parameter laws grow the centre crack as their rates integrate
//   (Simpson's rule here), the middle-crack tension plate M(T) and the compact specimen C(T) as
//   Paris' rate with the handbook's and ASTM E647's geometry factors integrates;
// - a residual stress of one value over the thickness acts as that much more mean stress;
// - a Monte Carlo of the critical crack draws the toughness: each sample's crack is where the
//   drawn Kc is reached.
// The welded joint, the cylinder and the crack-loading point table are only run to a life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/batch/tests/piecewise_paris.h"
#include "kavro/loading/job_file.h"
#include "kavro/state.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
using testing::FileText;
using testing::RunBatchCommand;

// The Paris exponent of the examples' one-segment law (C = 6.9E-12, n = 3, Kth = 0).
constexpr double kParisExponent = 3.0;

const char* const kModeExamples[] = {"spectrum_gaussian_blk.prs", "history_rainflow.prs",
                                     "history_equivalent.prs",    "critical_crack_centre.prs",
                                     "tolerable_crack_centre.prs", "ka_table_centre.prs",
                                     "butt_weld.prs",             "cylinder_axial.prs",
                                     "bending_table.prs",         "custom_law_centre.prs",
                                     "forman_centre.prs",         "walker_centre.prs",
                                     "two_parameter_centre.prs",  "centre_crack_mt.prs",
                                     "compact_tension.prs",       "residual_weld.prs",
                                     "critical_crack_centre_mcs.prs"};

// The number a JSON member holds (the test fails without it).
double JsonNumber(const std::string& json, const std::string& member) {
  const std::regex number("\"" + member + "\":(-?[0-9][0-9.eE+-]*)");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(json, m, number)) << member << " missing in " << json;
  return m.empty() ? std::nan("") : std::stod(m[1]);
}

class KavroModeExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"kavro.dat", "zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, folder_ / name);
    }
  }
  // Runs the example `name` (`from` replaced by `to` in its text, saved as `as`; `more` added to
  // the command line) and gives the JSON line of a run that ended with a result.
  std::string Run(const std::string& name, const std::vector<std::pair<std::string, std::string>>&
                                               replacements = {},
                  const std::string& as = {}, const std::vector<std::string>& more = {}) {
    std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / name);
    for (const auto& [from, to] : replacements) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const std::string job = as.empty() ? name : as;
    std::ofstream(folder_ / job, std::ios::binary) << text;
    std::vector<std::string> args{job, "--out", "out", "--json", "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    const testing::BatchProcess run = RunBatchCommand(args, folder_);
    EXPECT_EQ(run.status, common::batch::kExitDone) << job << ": " << run.err;
    EXPECT_EQ(run.out.rfind("{\"ok\":true,", 0), 0u) << job << ": " << run.out;
    return run.out;
  }
  // The life in cycles of the example problem (a semi-elliptical crack of 0.5 mm grown to 8 mm)
  // with the examples' one-segment Paris law and no threshold under a constant amplitude of
  // `range` MPa about `mean`, with the mean stress "Account" (R-R, da increment, as the
  // example) or "Neglect".
  double ConstantAmplitudeLife(double range, double mean, bool neglectMean = false) {
    char line[160];
    std::snprintf(line, sizeof line, "\r\n %.7g  %.7g  %.7g  %.7g  %.7g  2 \r\n", range, range,
                  mean, range, range);
    std::vector<std::pair<std::string, std::string>> edits = {
        {" 0  6.9E-12  3  4  80", " 0  6.9E-12  3  0  80"},
        {"\r\n 3  1 \r\n 6.9E-12  3  4 \r\n .5 \r\n 4.07E-12  3.2  14 \r\n .4 \r\n"
         " 2.96E-12  3.3  24 \r\n",
         "\r\n 1  1 \r\n 6.9E-12  3  0 \r\n .5 \r\n"},
        {"\r\n 100  100  0  100  100  2 \r\n", line}};
    if (neglectMean) {
      edits.push_back({" 1  1  1  1  3  3  1  0  2  0 ", " 1  1  1  1  3  3  1  0  1  0 "});
      edits.push_back({"\"MSE(+)\"", "\"MSE(-)\""});
    }
    const std::string json = Run("plate_surface_crack.prs", edits, "constant.prs");
    return JsonNumber(json, "lifeCycles");
  }

  // Runs the example `name` (each `from` replaced by its `to`, saved as `as`) as a user runs it,
  // without --json, and gives the life in cycles its summary (<job>.txt in the output folder)
  // prints to six figures: "No. of CYCLES:   N = 2.55932E+5".
  double SummaryLife(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& replacements = {},
                     const std::string& as = {}) {
    std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / name);
    for (const auto& [from, to] : replacements) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << name << " has no \"" << from << "\"";
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const std::string job = as.empty() ? name : as;
    std::ofstream(folder_ / job, std::ios::binary | std::ios::trunc) << text;
    const testing::BatchProcess run =
        RunBatchCommand({job, "--out", "out", "--quiet"}, folder_);
    EXPECT_EQ(run.status, common::batch::kExitDone) << job << ": " << run.err;
    const std::string summary =
        FileText(folder_ / "out" / (fs::path(job).stem().string() + ".txt"));
    const std::regex cycles("No\\. of CYCLES: +N = ([0-9.E+-]+)");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(summary, m, cycles)) << job << ": no life in " << summary;
    return m.empty() ? std::nan("") : std::stod(m[1]);
  }

  common::batch::testing::BatchFolder scratch_{"kavro_example_jobs_"};
  const fs::path& folder_ = scratch_.path();
};

// Every example of a mode is the file the program's own job writer writes for what it holds:
// read and written again, it comes back byte for byte (CR LF line ends included).
TEST_F(KavroModeExamplesTest, EachModeExampleIsWhatTheJobWriterWrites) {
  for (const char* name : kModeExamples) {
    State job;
    loading::ReadJobFile(fs::path(KAVRO_EXAMPLES_DIR) / name, job);
    loading::WriteJobFile(folder_ / name, job);
    EXPECT_EQ(FileText(folder_ / name), FileText(fs::path(KAVRO_EXAMPLES_DIR) / name))
        << name << " is not as the job writer writes it";
  }
}

// Loading record 1, the Gaussian 8-step block of 10^6 cycles, at half its scale (ranges 100 to
// 12.5 MPa about a zero mean, so that every level has R = -1 and the same mean-stress factor),
// grown block by block ("Blk Repet."): the life of the constant amplitude of its equivalent
// range, within one block and the 0.3 % by which steps of whole blocks (about 1200 of them)
// overrun the growth of the crack.
TEST_F(KavroModeExamplesTest, SpectrumBlockRepetitionLivesAsItsEquivalentConstantAmplitude) {
  const double ranges[] = {200, 190, 170, 145, 115, 85, 55, 25};
  const double counts[] = {2, 16, 280, 2720, 20000, 92000, 280000, 604982};
  double sum = 0, cycles = 0;
  for (int i = 0; i < 8; ++i) {
    sum += counts[i] * std::pow(0.5 * ranges[i], kParisExponent);
    cycles += counts[i];
  }
  ASSERT_EQ(cycles, 1e6);
  const double equivalent = std::pow(sum / cycles, 1.0 / kParisExponent);  // 26.7 MPa
  const double expected = ConstantAmplitudeLife(equivalent, 0.0);

  const std::string json = Run("spectrum_gaussian_blk.prs");
  const double life = JsonNumber(json, "lifeCycles");
  EXPECT_NEAR(life, expected, 1e6 + 0.003 * expected)
      << "the spectrum life is not that of its equivalent range " << equivalent << " MPa";
  EXPECT_NEAR(JsonNumber(json, "lifeBlocks") * 1e6, life, 1e-6 * life)
      << "a block is not the record's 10^6 cycles";
}

// ---- Rainflow counting of the flight history ------------------------------------------------

struct Cycle {
  double low, high;  // the extremes of the cycle
  double count;      // 1 a full cycle, 0.5 a half cycle
  double Range() const { return high - low; }
};

Cycle CycleOf(double a, double b, double count) {
  return {std::min(a, b), std::max(a, b), count};
}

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
        cycles.push_back(CycleOf(stack[0], stack[1], 0.5));
        stack.erase(stack.begin());
      } else {
        cycles.push_back(CycleOf(stack[n - 3], stack[n - 2], 1.0));
        stack.erase(stack.end() - 3, stack.end() - 1);
      }
    }
  }
  for (std::size_t i = 1; i < stack.size(); ++i) {
    cycles.push_back(CycleOf(stack[i - 1], stack[i], 0.5));
  }
  return cycles;
}

// The 40 points of zebhs.2 (a title line, then one point a line).
std::vector<double> FlightHistory() {
  std::istringstream in(FileText(fs::path(KAVRO_EXAMPLES_DIR) / "zebhs.2"));
  std::string line;
  std::getline(in, line);
  std::vector<double> points;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \r") != std::string::npos) points.push_back(std::stod(line));
  }
  return points;
}

// The counter itself on a history worked out by hand: 0 5 1 4 2 6 turned to start at 6 is
// 6 0 5 1 4 2 6, with the cycles 4-2 (2), 5-1 (4) and 6-0 (6).
TEST(KavroModeExamplesRainflow, TheReferenceCounterCountsAHandWorkedHistory) {
  const std::vector<Cycle> cycles = RainflowOfRepeatingHistory({0, 5, 1, 4, 2, 6});
  double full = 0, half = 0;
  std::vector<double> ranges;
  for (const Cycle& c : cycles) {
    (c.count == 1.0 ? full : half) += c.count;
    ranges.push_back(c.Range() * (c.count == 1.0 ? 1 : -1));
  }
  std::sort(ranges.begin(), ranges.end());
  EXPECT_EQ(half, 1.0);  // the closing range 6-0 as two halves
  EXPECT_EQ(full, 2.0);
  EXPECT_EQ(ranges, (std::vector<double>{-6, -6, 2, 4}));
}

// Loading record 2, the flight history of zebhs.2 at its own scale (-20 to 130 MPa), counted by
// rainflow, with the mean stress "Neglect": a cycle counts with its part above zero (all of it
// when its minimum is not below zero). "RNF Cycles" grows the crack cycle by counted cycle,
// "Equiv. Stress" by the equivalent constant amplitude of the counted cycles: a block holds the
// cycles counted here, and both lives are the life of the equivalent range counted here,
// applied from zero (R = 0, where the whole range counts), within 0.5 % (the rainflow run adds
// its growth block by block, about 1.4 million blocks).
TEST_F(KavroModeExamplesTest, HistoryByRainflowAndByEquivalentStressLiveAsTheCountedEquivalentRange) {
  const std::vector<double> points = FlightHistory();
  ASSERT_EQ(points.size(), 40u);
  double sum = 0, cycles = 0;
  for (const Cycle& c : RainflowOfRepeatingHistory(points)) {
    const double counted = c.high <= 0 ? 0.0 : c.high - std::max(c.low, 0.0);
    sum += c.count * std::pow(counted, kParisExponent);
    cycles += c.count;
  }
  const double equivalent = std::pow(sum / cycles, 1.0 / kParisExponent);
  const double expected = ConstantAmplitudeLife(equivalent, equivalent / 2, true);

  for (const char* name : {"history_equivalent.prs", "history_rainflow.prs"}) {
    SCOPED_TRACE(name);
    const std::string json = Run(name);
    const double life = JsonNumber(json, "lifeCycles");
    EXPECT_NEAR(life / JsonNumber(json, "lifeBlocks"), cycles, 1e-4 * cycles)
        << "a block does not hold the " << cycles << " rainflow cycles of the history";
    EXPECT_NEAR(life, expected, 0.005 * expected)
        << "not the life of the equivalent range " << equivalent << " MPa";
  }
}

// A measured signal given to the flight-history example with --history and a range gate: the
// gate keeps every reversal of at least its range wherever it stands, those at the start of
// the signal too, so the life is that of the equivalent range of the cycles counted here in
// the points kept (worked out by hand), as above. The signal 200 260 140 260 140 700 200 at a
// fifth of its scale, 40 52 28 52 28 140 40 MPa (above 0: every range counts whole), holds the
// cycles 12 (40-52), 24 (52-28) and 112 MPa (28-140) a block; a gate of 20 keeps them all, as
// no gate does, though its first reversals lie within 20 of the first point; a gate of 30
// keeps only the start's valley 28.
TEST_F(KavroModeExamplesTest, AGatedSignalLivesAsTheEquivalentRangeOfTheCyclesItKeeps) {
  std::ofstream(folder_ / "signal.csv") << "stress [MPa]\n200\n260\n140\n260\n140\n700\n200\n";
  const struct {
    const char* gate;
    std::vector<double> kept;
  } cases[] = {
      {"0", {40, 52, 28, 52, 28, 140, 40}},
      {"20", {40, 52, 28, 52, 28, 140, 40}},
      {"30", {40, 28, 140, 40}},
  };
  std::vector<double> lives;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("gate ") + c.gate);
    double sum = 0, cycles = 0;
    for (const Cycle& cycle : RainflowOfRepeatingHistory(c.kept)) {
      sum += cycle.count * std::pow(cycle.Range(), kParisExponent);
      cycles += cycle.count;
    }
    const double equivalent = std::pow(sum / cycles, 1.0 / kParisExponent);
    const double expected = ConstantAmplitudeLife(equivalent, equivalent / 2, true);
    const std::string json = Run("history_rainflow.prs", {}, "",
                                 {"--history", "signal.csv", "--history-scale", "0.2",
                                  "--history-gate", c.gate});
    const double life = JsonNumber(json, "lifeCycles");
    EXPECT_NEAR(life / JsonNumber(json, "lifeBlocks"), cycles, 1e-4 * cycles)
        << "a block does not hold the " << cycles << " rainflow cycles of the points kept";
    EXPECT_NEAR(life, expected, 0.005 * expected)
        << "not the life of the equivalent range " << equivalent << " MPa";
    lives.push_back(JsonNumber(json, "lifeBlocks"));
  }
  EXPECT_EQ(lives[1], lives[0]) << "the gate of 20 dropped a cycle of at least 20 MPa";
}

// ---- The crack targets: a centre crack in a wide plate ---------------------------------------

// The three examples of the crack targets hold a central through crack of half length a in a
// plate of W = 1000 mm under a constant amplitude of 400 MPa range from zero (Smax = 400 MPa,
// Smin = 0), Kc = 80 and Kth = 4 MPa sqrt(m). In so wide a plate K = S sqrt(pi a) within 0.1 %
// for a below 13 mm (Feddersen's width factor sqrt(sec(pi a / W)) is below 1.0008 there, taking
// W as the full width or as the half width; Tada, Paris and Irwin, The Stress Analysis of Cracks
// Handbook, 3rd ed., 2000).
constexpr double kSmax = 400, kRange = 400, kKc = 80, kKth = 4;
constexpr double kPi = 3.14159265358979323846;

// The critical crack: Kmax = Kc at a = (Kc / Smax)^2 / pi in the infinite plate (12.732 mm);
// the search gives the first crack below it, within a fiftieth of a tenth of a hundredth of
// the crack-size span (0.001 to 800 mm, so 0.016 mm), and the width factor moves it down by
// under 0.2 %.
TEST_F(KavroModeExamplesTest, CriticalCrackIsWhereKmaxReachesKc) {
  const double infinite = std::pow(kKc / kSmax, 2) / kPi * 1000;  // mm
  const std::string json = Run("critical_crack_centre.prs");
  const double a = JsonNumber(json, "crackSize");
  EXPECT_LE(a, infinite) << "a crack above the one where Kmax reaches Kc";
  EXPECT_GE(a, infinite * 0.998 - 800.0 / 50000) << "short of the critical crack " << infinite;
}

// The tolerable crack: the range reaches Kth at a = (Kth / dS)^2 / pi (0.03183 mm; R = 0, where
// the mean-stress factor is 1); the search stops within 1 % above Kth, so within 2.01 % above
// that crack.
TEST_F(KavroModeExamplesTest, TolerableCrackIsWhereTheRangeReachesKth) {
  const double infinite = std::pow(kKth / kRange, 2) / kPi * 1000;  // mm
  const std::string json = Run("tolerable_crack_centre.prs");
  const double a = JsonNumber(json, "crackSize");
  EXPECT_GE(a, infinite * 0.9999) << "a crack below the one where the range reaches Kth";
  EXPECT_LE(a, infinite * 1.0201) << "past the 1 % band above Kth of the crack " << infinite;
}

// The K-a table (kvera.res in the output folder): rows a = 0.5, 1.0, ..., 8 mm, each with
// K = Sref sqrt(pi a) F at the reference stress of the crack loading (50 MPa) and F = 1 within
// 2E-4 (the width factor at a = 8 mm).
TEST_F(KavroModeExamplesTest, KaTableRowsAreTheCentreCrackSolution) {
  Run("ka_table_centre.prs");
  std::istringstream in(FileText(folder_ / "out" / "kvera.res"));
  std::string line;
  for (int i = 0; i < 5; ++i) std::getline(in, line);
  EXPECT_NE(line.find("= 50"), std::string::npos) << "the reference stress line: " << line;
  int rows = 0;
  double a = 0, k = 0, f = 0;
  while (in >> a >> k >> f) {
    ++rows;
    SCOPED_TRACE("a = " + std::to_string(a));
    EXPECT_NEAR(a, 0.5 * rows, 1e-9);
    EXPECT_NEAR(f, 1.0, 2e-4) << "the geometry factor of a crack in a wide plate";
    const double expected = 50 * std::sqrt(kPi * a / 1000);
    EXPECT_NEAR(k, expected, 2e-4 * expected) << "not Sref sqrt(pi a)";
  }
  EXPECT_EQ(rows, 16) << "not the rows from 0.5 to 8 mm";
}

// ---- A da/dN curve of several segments ------------------------------------------------------

// The custom-law example: the centre crack of the crack targets grown from 0.5 to 20 mm under a
// constant amplitude of 200 MPa range from zero (the mean stress "Neglect", cycle by cycle) by a
// custom law of three segments that meet at 10 and 30 MPa sqrt(m): the life is the piecewise
// Paris integral worked out here (2.559E+5 cycles), within 0.1 %. Each segment takes a good
// share (7.7E+4, 1.5E+5 and 2.5E+4 cycles), so a lost or shifted segment shows.
// The same job with segment 3 given segment 2's slope runs as Calculate runs it: segment 3
// dropped ("The da/dN-curve consists of 2 segments."), the life of the first two segments
// (2.621E+5); with segment 3 meeting segment 2 at 8, below segment 2's start of 10, it is
// refused as Calculate refuses it (exit 2). The batch once ran both on the file's segments:
// 1.157E+6 cycles (the stale third segment of the slope 3) and 2.378E+5 cycles, exit 0.
TEST_F(KavroModeExamplesTest, TheCustomLawExampleLivesAsItsPiecewiseParisIntegral) {
  using testing::CentreCrackPiecewiseParisLife;
  const std::vector<testing::ParisSegment> three = testing::ExampleCustomLaw();
  const double expected = CentreCrackPiecewiseParisLife(three, 200, 0.5, 20);
  const std::string json = Run("custom_law_centre.prs");
  EXPECT_NEAR(JsonNumber(json, "lifeCycles"), expected, 0.001 * expected);
  EXPECT_NEAR(JsonNumber(json, "finalCrack"), 20.0, 0.01);

  const std::vector<testing::ParisSegment> two(three.begin(), three.begin() + 2);
  const double twoSegments = CentreCrackPiecewiseParisLife(two, 200, 0.5, 20);
  const std::string merged =
      Run("custom_law_centre.prs", {{" 2.3E-13  4  30 ", " 2.3E-13  3  30 "}}, "merged.prs");
  EXPECT_NEAR(JsonNumber(merged, "lifeCycles"), twoSegments, 0.001 * twoSegments);

  std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "custom_law_centre.prs");
  const std::size_t at = text.find(" 2.3E-13  4  30 ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 16, " 8.625E-13  4  30 ");
  std::ofstream(folder_ / "unordered.prs", std::ios::binary) << text;
  const testing::BatchProcess refused =
      RunBatchCommand({"unordered.prs", "--out", "out", "--json"}, folder_);
  EXPECT_EQ(refused.status, common::batch::kExitRefused) << refused.err;
  const std::string reason =
      "da/dN Data: Check/change parameters C & n for all segments. Next transition Ktr should "
      "be greater than the previous Ktr (or Kth).";
  // A refusal names the job before its message.
  EXPECT_EQ(refused.out,
            common::batch::JsonFailure(common::batch::kExitRefused,
                                       (folder_ / "unordered.prs").string() + ": " + reason) +
                "\n");
  EXPECT_NE(refused.err.find(reason), std::string::npos) << refused.err;
}

// ---- Components and crack loadings ------------------------------------------------------------

// The examples of a welded joint, a cylinder and a crack-loading point table (no closed form to
// check them against): each runs to a finite life with its crack grown to the final 8 mm.
TEST_F(KavroModeExamplesTest, TheComponentAndCrackLoadingExamplesGrowTheirCrackTo8mm) {
  for (const char* name : {"butt_weld.prs", "cylinder_axial.prs", "bending_table.prs"}) {
    SCOPED_TRACE(name);
    const std::string json = Run(name);
    const double life = JsonNumber(json, "lifeCycles");
    EXPECT_TRUE(std::isfinite(life) && life > 0) << json;
    EXPECT_NEAR(JsonNumber(json, "finalCrack"), 8.0, 0.01) << json;
  }
}

// ---- Growth laws with the stress ratio, specimens, residual stress, a critical-crack simulation

// Simpson's rule over [lo, hi] in `intervals` (even) steps.
template <typename F>
double Simpson(F f, double lo, double hi, int intervals) {
  const double h = (hi - lo) / intervals;
  double sum = f(lo) + f(hi);
  for (int i = 1; i < intervals; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(lo + i * h);
  return sum * h / 3;
}

// Cycles to grow a crack from `aiMm` to `afMm` at the rate `rate(dK, a)` (m/cycle; a in mm),
// integrated by Simpson's rule over the crack in 20000 steps.
template <typename Rate>
double IntegratedLife(Rate rate, double aiMm, double afMm) {
  return Simpson([&](double a) { return 1.0 / (1000 * rate(a)); }, aiMm, afMm, 20000);
}

// The examples of the growth laws that carry the stress ratio: the centre crack of the crack
// targets (plate 2000 mm wide, K = S sqrt(pi a) within 0.02 % up to a = 20 mm) grown from 0.5 to
// 20 mm under a range of 100 MPa at R = 0.5 (Smax 200 MPa), one segment from Kth = 2 (below the
// range's 3.96 MPa sqrt(m) at 0.5 mm), cycle by cycle; each life is its rate integrated here,
// within 0.1 %:
// - Forman, C = 2.8E-10, n = 3, Kc = 80: da/dN = C dK^n / ((1 - R) Kc - dK) (Forman, Kearney
//   and Engle 1967), 1.512E+6 cycles;
// - Walker, C = 6.9E-12, n = 3, gamma = 0.6: da/dN = C (dK / (1 - R)^(1 - gamma))^n (Walker
//   1970), 8.531E+5 cycles;
// - two-parameter, C = 6.9E-12, n = 3, p = 0.6: da/dN = C (dK^(1 - p) Kmax^p)^n with
//   Kmax = dK / (1 - R) (Noroozi, Glinka and Lambert 2005), 5.628E+5 cycles.
// A law that takes the stress ratio the wrong way (or not at all) moves these lives by factors
// of 2 to 3.5.
TEST_F(KavroModeExamplesTest, TheStressRatioLawExamplesLiveAsTheirRatesIntegrate) {
  constexpr double kRatio = 0.5, kDeltaS = 100, kToughness = 80;
  const auto deltaK = [](double aMm) { return kDeltaS * std::sqrt(kPi * aMm / 1000); };
  const struct {
    const char* job;
    std::function<double(double)> rate;  // of the crack a in mm, m/cycle
  } cases[] = {
      {"forman_centre.prs",
       [&](double a) {
         return 2.8e-10 * std::pow(deltaK(a), 3) / ((1 - kRatio) * kToughness - deltaK(a));
       }},
      {"walker_centre.prs",
       [&](double a) { return 6.9e-12 * std::pow(deltaK(a) / std::pow(1 - kRatio, 0.4), 3); }},
      {"two_parameter_centre.prs",
       [&](double a) {
         const double kmax = deltaK(a) / (1 - kRatio);
         return 6.9e-12 * std::pow(std::pow(deltaK(a), 0.4) * std::pow(kmax, 0.6), 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    const double expected = IntegratedLife(c.rate, 0.5, 20);
    EXPECT_NEAR(SummaryLife(c.job), expected, 1e-3 * expected);
  }
}

// The middle-crack tension example M(T): a central crack 2a in a plate 200 mm wide (the W box of
// a centre crack is the half width, 100 mm), grown from a = 10 to 60 mm (a/W 0.1 to 0.6) under
// 100 MPa range from zero by Paris' law (C = 6.9E-12, n = 3): the life is Paris' rate with
// K = S sqrt(pi a) F(a/W), F = (1 - 0.025 alpha^2 + 0.06 alpha^4) sqrt(sec(pi alpha / 2))
// (Feddersen's secant with Tada's correction, Tada, Paris and Irwin, The Stress Analysis of
// Cracks Handbook, 3rd ed., 2000), integrated here: 2.685E+5 cycles, within 0.1 %. Feddersen's
// secant alone gives 0.3 % less; a width taken as the full width (a/W up to 0.3) 25 % more.
//
// The compact specimen example C(T): W 50 mm, B 12.5 mm, a from 10 to 30 mm (a/W 0.2 to 0.6)
// under 10 kN range from zero, the same law: K = P / (B sqrt(W)) f(a/W) with ASTM E647's
// f = (2 + alpha) (0.886 + 4.64 alpha - 13.32 alpha^2 + 14.72 alpha^3 - 5.6 alpha^4)
// / (1 - alpha)^1.5, integrated here: 2.381E+5 cycles. The program's polynomial has 4.648 for
// E647's 4.64 (as its source has it), a K higher by up to 0.2 %, so its life, 2.368E+5 cycles,
// is 0.5 % shorter: the life lies within 1 % below E647's.
TEST_F(KavroModeExamplesTest, TheSpecimenExamplesLiveAsTheirHandbookFactorsIntegrate) {
  const auto middleCrack = [](double a) {
    const double alpha = a / 100, a2 = alpha * alpha;
    const double f = (1 - 0.025 * a2 + 0.06 * a2 * a2) / std::sqrt(std::cos(kPi * alpha / 2));
    return 6.9e-12 * std::pow(100 * std::sqrt(kPi * a / 1000) * f, 3);
  };
  const double middle = IntegratedLife(middleCrack, 10, 60);
  EXPECT_NEAR(SummaryLife("centre_crack_mt.prs"), middle, 1e-3 * middle);

  const auto compact = [](double a) {
    const double w = 50, b = 12.5, load = 10e3;  // mm, mm, N
    const double x = a / w;
    const double f = (2 + x) *
                     (0.886 + 4.64 * x - 13.32 * x * x + 14.72 * x * x * x - 5.6 * x * x * x * x) /
                     std::pow(1 - x, 1.5);
    const double k = load / (b * std::sqrt(w)) * f / std::sqrt(1000.0);  // MPa sqrt(m)
    return 6.9e-12 * std::pow(k, 3);
  };
  const double e647 = IntegratedLife(compact, 10, 30);
  const double life = SummaryLife("compact_tension.prs");
  EXPECT_LE(life, e647 * 1.0001) << "longer than ASTM E647's polynomial gives";
  EXPECT_GE(life, e647 * 0.99) << "more than 1 % short of ASTM E647's polynomial";
}

// The residual-stress example: the start-up surface crack (one Paris segment, Kth = 0, 100 MPa
// range about a zero mean, the mean stress "Account") with the residual stresses of
// weld_residual.clo at Sref = 100 MPa: tension at the surface, compression at mid-thickness.
// The residual stress adds its SIF to Kmax and Kmin, so it moves the stress ratio only. The
// same table set to S/Sref = 1 throughout is a residual stress of 100 MPa everywhere: by
// superposition the life of the crack under 100 MPa more mean stress, run without residual
// stresses (2.284E+6 cycles, within 0.01 %). The shipped profile, nowhere above 1, lives
// longer than that and shorter than without any residual stress (2.248E+7): 4.547E+6 cycles,
// with no closed form (its SIF is the program's weight-function integral over the profile).
TEST_F(KavroModeExamplesTest, AUniformResidualStressActsAsMoreMeanStress) {
  std::vector<std::pair<std::string, std::string>> uniform;
  for (const char* row : {" .1  .809 ", " .2  .309 ", " .3 -.309 ", " .4 -.809 ", " .5 -1 ",
                          " .6 -.809 ", " .7 -.309 ", " .8  .309 ", " .9  .809 "}) {
    const std::string text = row;
    uniform.push_back({"\r\n" + text + "\r\n", "\r\n" + text.substr(0, 4) + " 1 \r\n"});
  }
  const double everywhere = SummaryLife("residual_weld.prs", uniform, "uniform.prs");
  const double moreMean = ConstantAmplitudeLife(100, 100);
  EXPECT_NEAR(everywhere, moreMean, 1e-4 * moreMean)
      << "a residual stress of 100 MPa is not 100 MPa more mean stress";

  const double shipped = SummaryLife("residual_weld.prs");
  const double none = ConstantAmplitudeLife(100, 0);
  EXPECT_GT(shipped, everywhere * 1.5);
  EXPECT_LT(shipped, none / 2);
  EXPECT_NEAR(shipped, 4.547e6, 0.001 * 4.547e6) << "the life examples/README.md states";
}

// The Monte Carlo of the critical crack: the centre crack of critical_crack_centre.prs (Smax
// 400 MPa, Kc 80 MPa sqrt(m)) with Kc normal, C.O.V. 0.1, the drawn multiplier held to 0.6 to
// 1.4, 200 samples from a fixed start. zp4pl.res lists each sample's critical crack, sorted;
// each is where K = Smax sqrt(pi a) reaches the sample's drawn Kc, so the multipliers
// sqrt(pi a) Smax / Kc lie within the truncation, with a mean of 1 within three standard
// errors (0.1 / sqrt(200)) and a standard deviation of 0.1 within 20 %. Kc not drawn (every
// crack 12.72 mm) or drawn with another spread fails these.
TEST_F(KavroModeExamplesTest, ACriticalCrackSimulationDrawsTheToughness) {
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "critical_crack_centre_mcs.prs",
                folder_ / "critical_crack_centre_mcs.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {"critical_crack_centre_mcs.prs", "--out", "out", "--quiet"}, folder_);
  ASSERT_EQ(run.status, common::batch::kExitDone) << run.err;
  std::istringstream in(FileText(folder_ / "out" / "zp4pl.res"));
  std::string line;
  std::vector<double> multipliers;
  while (std::getline(in, line)) {
    if (line.rfind(" 200  1  0", 0) == 0) break;  // the sample count, then the samples
  }
  double a = 0;
  for (int i = 0; i < 200 && in >> a; ++i) {
    multipliers.push_back(kSmax * std::sqrt(kPi * a / 1000) / kKc);
  }
  ASSERT_EQ(multipliers.size(), 200u) << "not 200 samples in zp4pl.res";
  double sum = 0, squares = 0;
  for (double x : multipliers) {
    EXPECT_GE(x, 0.6 - 0.002);
    EXPECT_LE(x, 1.4);
    sum += x;
    squares += x * x;
  }
  const double mean = sum / 200;
  const double deviation = std::sqrt((squares - 200 * mean * mean) / 199);
  EXPECT_NEAR(mean, 1.0, 3 * 0.1 / std::sqrt(200.0)) << "the drawn Kc is not about its mean";
  EXPECT_NEAR(deviation, 0.1, 0.02) << "the drawn Kc does not spread by its C.O.V.";
  EXPECT_TRUE(std::is_sorted(multipliers.begin(), multipliers.end()));
}

// The last 201 lines of a Monte Carlo results file (zp4pl.res): the samples, sorted, then the
// reference value.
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

// The examples with no closed form to check them against live as examples/README.md states,
// within 0.1 % (the crack of a welded joint, a cylinder, a crack-loading point table; the Monte
// Carlo of the start-up problem, whose reference life is the deterministic 2.248E+7 cycles and
// whose 200 samples from a fixed start average 4.525E+4 blocks of 500 cycles, 2.262E+7 cycles).
TEST_F(KavroModeExamplesTest, TheExamplesWithoutAClosedFormLiveAsTheReadmeStates) {
  const std::pair<const char*, double> lives[] = {
      {"butt_weld.prs", 4.314e6}, {"cylinder_axial.prs", 5.446e5}, {"bending_table.prs", 1.906e6}};
  for (const auto& [job, life] : lives) {
    EXPECT_NEAR(SummaryLife(job), life, 1e-3 * life) << job;
  }
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs",
                folder_ / "plate_surface_crack_mcs.prs");
  const testing::BatchProcess run = RunBatchCommand(
      {"plate_surface_crack_mcs.prs", "--out", "mcs", "--quiet"}, folder_);
  ASSERT_EQ(run.status, common::batch::kExitDone) << run.err;
  const std::vector<double> values = SamplesAndReference(folder_ / "mcs" / "zp4pl.res");
  ASSERT_EQ(values.size(), 201u);
  EXPECT_NEAR(values.back() * 500, 2.2478e7, 1e-4 * 2.2478e7) << "the reference life";
  double sum = 0;
  for (std::size_t i = 0; i < 200; ++i) sum += values[i];
  EXPECT_NEAR(sum / 200, 4.525e4, 1e-3 * 4.525e4) << "the mean of the samples";
}

}  // namespace
}  // namespace kavro::batch
