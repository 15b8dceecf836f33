#include "tiven/engine/notch_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/text_file.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine {
namespace {

using platform::draw::RecordingTarget;
using platform::runtime::StringPrintLine;
using testing::SetHistory;
using testing::SteelState;
using testing::TableStrain;

struct ParsedRows {
  std::vector<std::vector<double>> points;  // Pt, S, Sig, Eps (microstrain)
  std::vector<std::vector<double>> cycles;  // Cyc, Sig1, Sig2, DEps (microstrain), Damage
  std::string order;                        // "P" and "C" in the order written
};

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  double v;
  while (in >> v) out.push_back(v);
  return out;
}

// Point rows start at column 14, cycle rows at column 48; the five header lines come first.
ParsedRows ParseRows(const std::vector<std::string>& lines) {
  ParsedRows rows;
  for (std::size_t k = 5; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const bool cycle = line.find_first_not_of(' ') >= 47;
    (cycle ? rows.cycles : rows.points).push_back(Numbers(line));
    rows.order += cycle ? 'C' : 'P';
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------

// Constant amplitude at the local elastic level with Neuber's rule and Morrow's mean stress:
// local elastic stress between -200 and 400 MPa (range 600, mean 100).
// Material (SAE 1045 type): E = 200000 MPa, K' = 1258 MPa, n' = 0.208; Sf' = 948 MPa,
// b = -0.092, ef' = 0.26, c = -0.445.
// Worked out by bisection in double precision on the Ramberg-Osgood curve
// eps = s/E + (s/K')^(1/n'):
//   first loading, Neuber:  s1 eps(s1) = 400^2/E           -> s1 = 304.930 MPa,
//                                                              eps1 = 0.00262355
//   range on the doubled curve: (ds/2) eps(ds/2) = 300^2/E -> ds = 512.368 MPa,
//                                                              de = 2 eps(ds/2) = 0.00351310
//   mean stress sm = s1 - ds/2 = 48.746 MPa
//   Morrow: de/2 = (Sf' - sm)/E (2N)^b + ef' (2N)^c        -> N = 593766 cycles.
// The first table (St(2) = 76 MPa, step 4 MPa) ends at 272 MPa, below s1: the walk enlarges
// it once (step 5 MPa, up to 321 MPa) and starts again. Its chords of 5 MPa move the local
// strains by less than 1e-6 (0.05 %); the search stops within 0.1 % of the strain range,
// which is 0.5 % in N at this slope (d ln de / d ln N = -0.196). One block is one cycle, so
// the life is N blocks.
TEST(AnalyseStressHistory, ConstantAmplitudeLifeIsTheStrainLifeOfTheLocalLoop) {
  State s;
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1258.0f;
  s.material.cyclicExponent = 0.208f;
  s.material.cyclicYield = 448.0f;
  s.material.strengthCoefficient = 948.0f;
  s.material.strengthExponent = -0.092f;
  s.material.ductilityCoefficient = 0.26f;
  s.material.ductilityExponent = -0.445f;
  s.material.reversalsAtFatigueLimit = 2e7;
  s.problem.loadingKind = loading_kind::kConstant;
  s.problem.analysisLevel = analysis_level::kLocalElastic;
  s.problem.localRule = local_rule::kNeuber;
  s.problem.meanStressModel = mean_stress_model::kMorrow;
  s.loading.range = 600;
  s.loading.referenceRange = 100;
  s.loading.levelValues[1] = 100;
  s.loading.levelCount = 1;
  s.loading.base = 100;
  s.loading.rangeCode = databases::range_code::kAboutMean;
  s.run.runMode = run_mode::kNormal;
  s.simulation.fastSimulation = 0;
  ASSERT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  ASSERT_TRUE(BuildLoadSequence(s.problem, s.notch, s.loading, s.simulation, s.sequence));
  ASSERT_EQ(s.sequence.pointCount, 3);  // 400, -200, 400

  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_FLOAT_EQ(s.table.tableScale, 1.2f);  // one enlargement

  const ParsedRows parsed = ParseRows(rows.lines());
  ASSERT_EQ(parsed.order, "PPPPC");
  const double sigma1 = parsed.points[1][2], eps1 = parsed.points[1][3] * 1e-6;
  const double sigma2 = parsed.points[2][2];
  EXPECT_NEAR(sigma1, 304.930, 0.001 * 304.930);
  EXPECT_NEAR(eps1, 0.00262355, 0.001 * 0.00262355);
  EXPECT_NEAR(sigma1 - sigma2, 512.368, 0.001 * 512.368);
  EXPECT_NEAR(parsed.cycles[0][3] * 1e-6, 0.00351310, 0.001 * 0.00351310);
  EXPECT_EQ(parsed.points[3][2], sigma1);  // the loop closes where it started

  EXPECT_NEAR(s.result.life, 593766.0, 0.015 * 593766.0);
  EXPECT_EQ(s.result.infiniteFlag, 0);
  EXPECT_FLOAT_EQ(s.result.damagePerBlock, 1.0f / s.result.life);
}

// The nested history 400, -400, 200, -100, 100, -300, 400 at the local elastic-plastic level
// (local stress input). The strains follow the table curve with Masing's doubling and the
// material memory: after a loop closes, the path goes on along the branch the loop
// interrupted.
//   p1  400  first loading        eps1 = E(400)
//   p2 -400  from p1, range 800   eps2 = eps1 - 2 E(400)
//   p3  200  from p2, range 600   eps3 = eps2 + 2 E(300)
//   p4 -100  from p3, range 300   eps4 = eps3 - 2 E(150)
//   p5  100  from p4, range 200   eps5 = eps4 + 2 E(100)
//   p6 -300  closes (-100, 100), then goes on from p3: eps6 = eps3 - 2 E(250)
//   p7  400  closes (200, -300), back at p3; then closes (400, -400) exactly at p7:
//            eps7 = eps2 + 2 E(400) = eps1
// with E(s) the table strain of the first-loading curve.
TEST(AnalyseStressHistory, NestedLoopsCloseInTheOrderOfTheMaterialMemory) {
  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);

  const auto& t = s.table;
  auto E = [&](double stress) { return TableStrain(t, stress); };
  const double eps1 = E(400), eps2 = eps1 - 2 * E(400), eps3 = eps2 + 2 * E(300);
  const double eps4 = eps3 - 2 * E(150), eps5 = eps4 + 2 * E(100), eps6 = eps3 - 2 * E(250);
  const double eps7 = eps2 + 2 * E(400);
  const double expectedStress[] = {0, 400, -400, 200, -100, 100, -300, 400};
  const double expectedStrain[] = {0, eps1, eps2, eps3, eps4, eps5, eps6, eps7};

  const ParsedRows parsed = ParseRows(rows.lines());
  // Cycle rows before the row of the point that closed them, except after an exact closure.
  EXPECT_EQ(parsed.order, "PPPPPPCPCPC");
  ASSERT_EQ(parsed.points.size(), 8u);
  for (int p = 0; p <= 7; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(parsed.points[p][0], p);
    EXPECT_NEAR(parsed.points[p][2], expectedStress[p], 0.0051);
    EXPECT_NEAR(parsed.points[p][3], expectedStrain[p] * 1e6, 0.0051);  // printed 0.01 ue
  }
  ASSERT_EQ(parsed.cycles.size(), 3u);
  const double loops[3][3] = {
      {-100, 100, eps5 - eps4}, {200, -300, eps3 - eps6}, {400, -400, eps1 - eps2}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(parsed.cycles[k][0], k + 1);
    EXPECT_NEAR(parsed.cycles[k][1], loops[k][0], 0.0051);
    EXPECT_NEAR(parsed.cycles[k][2], loops[k][1], 0.0051);
    EXPECT_NEAR(parsed.cycles[k][3], loops[k][2] * 1e6, 0.0051);
  }
  EXPECT_EQ(s.sequence.countedCycles, 3);
  // The largest cycle does the most damage; the life is 1 over the sum.
  EXPECT_FLOAT_EQ(s.result.largestCycleDamage, s.sequence.dmg[3]);
  EXPECT_FLOAT_EQ(s.result.damagePerBlock,
                  s.sequence.dmg[1] + s.sequence.dmg[2] + s.sequence.dmg[3]);
  EXPECT_LT(s.sequence.dmg[1], s.sequence.dmg[2]);
  EXPECT_LT(s.sequence.dmg[2], s.sequence.dmg[3]);
}

// Loops that close below a point that goes beyond all of them: once they are removed only the
// start is left below the point, and by the material memory the path goes on along the
// first-loading curve from the start to the point (the closing excursion ended on it at the
// level of the first point). At the local elastic-plastic level the local stress of a point is
// its input value; with E(s) the table strain of the first-loading curve:
//   100, -100, 100, -100, 898, -898, 898: the loops (100, -100) close at points 3 (exactly)
//     and 5; point 5 lies on the first-loading curve, eps5 = E(898); point 6 is the Masing
//     reversal of range 1796, eps6 = eps5 - 2 E(898) = -E(898); point 7 closes (898, -898)
//     exactly, back at eps5.
//   100, -100, 200, -200, 200: the loop (100, -100) closes at point 3 short of it;
//     eps3 = E(200), eps4 = eps3 - 2 E(200) = -E(200); point 5 closes (200, -200) exactly.
// Ramberg-Osgood at 898 MPa (K' = 1000 MPa, n' = 0.1): 898/200000 + 0.898^10 = 0.345496; the
// table's chords lie above the curve by less than 0.2 %.
// None of these histories starts at one of its extremes: each is walked twice, as a block and
// its repetition (the loops of the first block only bring the path to its repeated state and
// have no cycle row). The point rows of the first block, points 0..N, are those worked out
// here; the cycle rows are those of the repeated block.
TEST(AnalyseStressHistory, PointBeyondEveryClosedLoopRejoinsTheFirstLoadingCurve) {
  struct Case {
    std::vector<float> history;
    std::vector<double> stress;  // points 0..N
    std::vector<int> strainSign;  // eps = sign E(|stress|), 0 for the start
    const char* order;            // point and cycle rows, from the closures above
  };
  const Case cases[] = {
      {{100, -100, 100, -100, 898, -898, 898},
       {0, 100, -100, 100, -100, 898, -898, 898},
       {0, 1, -1, 1, -1, 1, -1, 1},
       "PPPPPPPPPPPCPCPPC"},
      {{100, -100, 200, -200, 200},
       {0, 100, -100, 200, -200, 200},
       {0, 1, -1, 1, -1, 1},
       "PPPPPPPPCPPC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history.size());
    State s = SteelState();
    SetHistory(s, c.history);
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    StringPrintLine rows;
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
              NotchAnalysisStatus::kCompleted);
    const ParsedRows parsed = ParseRows(rows.lines());
    EXPECT_EQ(parsed.order, c.order);
    ASSERT_GE(parsed.points.size(), c.stress.size());
    for (std::size_t p = 0; p < c.stress.size(); ++p) {
      SCOPED_TRACE(p);
      const double strain = c.strainSign[p] * TableStrain(s.table, std::fabs(c.stress[p]));
      EXPECT_EQ(parsed.points[p][0], static_cast<double>(p));
      EXPECT_NEAR(parsed.points[p][2], c.stress[p], 0.0051);
      EXPECT_NEAR(parsed.points[p][3], strain * 1e6, 0.0051);  // printed 0.01 ue
      if (std::fabs(c.stress[p]) == 898) {
        EXPECT_NEAR(std::fabs(parsed.points[p][3]) * 1e-6, 0.345496, 0.002 * 0.345496);
      }
    }
  }
}

// The same at the nominal level through Neuber's rule (Kt = 2, no residual stress): the
// nominal history 50, -50, 50, -50, 400, -400, 400. Worked out by bisection on the
// Ramberg-Osgood curve eps(s) = s/E + (s/K')^(1/n'):
//   first loading at 50:   s eps(s) = 2^2 50 eps(50) = 0.05 -> s = 100.000, eps = 0.000500000
//   the loops (50, -50) close at points 3 and 5 on the reversal branches (ranges 200 and 100
//   MPa of local stress at Masing's doubled curve); point 5 goes on along the first-loading
//   curve from the start:
//   first loading at 400:  s eps(s) = 2^2 400 eps(400) = 3.36777
//                                                         -> s = 562.548, eps = 0.00598664
//   (walked on the doubled curve it would give s = 558.279, eps = 0.00570);
//   reversal of range 800: ds 2 eps(ds/2) = 2^2 800 2 eps(400) -> ds/2 = 562.548, so point 6
//   mirrors point 5 and point 7 closes (400, -400) exactly back on it.
// The table's chords move the stresses by less than 0.1 % and the strains by less than 0.4 %.
TEST(AnalyseStressHistory, PointBeyondEveryClosedLoopRejoinsTheNeuberFirstLoadingCurve) {
  State s = SteelState();
  s.problem.analysisLevel = analysis_level::kNominal;
  s.problem.localRule = local_rule::kNeuber;
  s.notch.kt = 2.0f;
  ASSERT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  SetHistory(s, {50, -50, 50, -50, 400, -400, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  const ParsedRows parsed = ParseRows(rows.lines());
  // Walked as a block and its repetition (see above): the rows of points 0..7 are the block's.
  EXPECT_EQ(parsed.order, "PPPPPPPPPPPCPCPPC");
  const double s1 = 100.0, e1 = 0.000500000, s5 = 562.548, e5 = 0.00598664;
  const double stress[] = {0, s1, -s1, s1, -s1, s5, -s5, s5};
  const double strain[] = {0, e1, -e1, e1, -e1, e5, -e5, e5};
  ASSERT_GE(parsed.points.size(), 8u);
  for (int p = 1; p <= 7; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(parsed.points[p][2], stress[p], 0.002 * std::fabs(stress[p]));
    EXPECT_NEAR(parsed.points[p][3] * 1e-6, strain[p], 0.004 * std::fabs(strain[p]));
  }
}

// The control output of the nested history in a file, byte for byte. The expected text was
// worked out from the row layout (header lines in the second print zone, point rows from
// column 14, cycle rows from column 48, the masks "###0.0#", "####0.0#" and "0.0###E+##",
// CR LF line ends) with the strains above and the damage 1/N of the Morrow step search.
TEST(AnalyseStressHistory, FiledControlOutputMatchesTheGoldenText) {
  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tiven_notch_golden_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "control.txt";
  {
    platform::runtime::TextFileWriter file(path);
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &file, hooks),
              NotchAnalysisStatus::kCompleted);
    EXPECT_EQ(hooks.events.back(), "close file");
    file.Close();
  }
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string golden =
      read(std::filesystem::path(FS_TEST_DATA_DIR) / "nested_history_control_output.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(read(path), golden);
  std::filesystem::remove_all(dir);
  // The life of the three cycles: 1 / (5.0276e-11 + 3.8497e-7 + 1.5677e-5).
  EXPECT_NEAR(s.result.life, 62259.0, 2.0);
}

// With Kt = 1 the local rule leaves the nominal state: Neuber's product and the strain-energy
// density of the local path equal those of the nominal path on the same table, so the local
// stresses are the nominal ones (the ESED correction is exactly 1 while Kt |dX| stays within
// the branch yield stress, 400 MPa first, 800 MPa on reversal branches).
TEST(AnalyseStressHistory, UnitStressConcentrationLeavesTheNominalState) {
  for (const std::int16_t rule : {local_rule::kNeuber, local_rule::kEsed}) {
    SCOPED_TRACE(rule);
    State s = SteelState();
    s.problem.analysisLevel = analysis_level::kNominal;
    s.problem.localRule = rule;
    s.notch.kt = 1.0f;
    SetHistory(s, {300, -300, 300});
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    StringPrintLine rows;
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
              NotchAnalysisStatus::kCompleted);
    EXPECT_EQ(s.notch.esedFactor, 1.0f);
    const ParsedRows parsed = ParseRows(rows.lines());
    ASSERT_EQ(parsed.order, "PPPPC");
    const double e300 = TableStrain(s.table, 300);
    const double stress[] = {0, 300, -300, 300};
    const double strain[] = {0, e300, -e300, e300};
    for (int p = 1; p <= 3; ++p) {
      EXPECT_NEAR(parsed.points[p][2], stress[p], 0.0051) << p;
      EXPECT_NEAR(parsed.points[p][3], strain[p] * 1e6, 0.0051) << p;
    }
  }
}

// The local elastic level with the ESED rule: the input is the local elastic stress, and Kt
// (3 here, not used at that level) leaves the result alone. SAE 1045 type curve (K' = 1258 MPa,
// n' = 0.208, Sy = 448 MPa), first point 450 MPa just above Sy: the plastic-zone factor is
// 1.0000146 (zone parameter r = 0.501786 of G = 2 sqrt2 448/450) and Glinka's rule
// s^2/(2E) + s/(n'+1) (s/K')^(1/n') = 1.0000146 * 450^2/(2E) gives s = 304.40 MPa by bisection
// on the Ramberg-Osgood curve (the tabulated curve within 0.5 %). Kt taken as 3 there would
// give the factor 1.443 and 332 MPa.
TEST(AnalyseStressHistory, LocalElasticEsedTakesTheInputAsTheLocalStress) {
  State s = SteelState();
  s.material.cyclicCoefficient = 1258.0f;
  s.material.cyclicExponent = 0.208f;
  s.material.cyclicYield = 448.0f;
  s.problem.analysisLevel = analysis_level::kLocalElastic;
  s.problem.localRule = local_rule::kEsed;
  s.notch.kt = 3.0f;
  ASSERT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  SetHistory(s, {450, -450, 450});
  RecordingTarget surface;
  NullNotchHooks hooks;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_NEAR(s.sequence.sig[1], 304.40, 0.005 * 304.40);
}

// Every point reached is told to the hooks with its local state, once, in the order of the
// sequence, a closure short of a point (-100, 100 closed on the way to -300; 200, -300 on the
// way to 400) included at the point itself. At the local elastic-plastic level the local
// stress is the input; the strains follow Masing's doubled curve from each branch start:
//   1:  400  E(400)                  2: -400  E(400) - 2 E(400)
//   3:  200  e2 + 2 E(300)           4: -100  e3 - 2 E(150)
//   5:  100  e4 + 2 E(100)           6: -300  e3 - 2 E(250)  (the branch from point 3)
//   7:  400  e2 + 2 E(400)           (the branch from point 2)
TEST(AnalyseStressHistory, TellsTheHooksTheLocalStateOfEveryPointReached) {
  struct Told : NullNotchHooks {
    std::vector<std::int32_t> points;
    std::vector<double> stress, strain;
    void PointReached(std::int32_t point, double s, double e) override {
      points.push_back(point);
      stress.push_back(s);
      strain.push_back(e);
    }
  } hooks;
  State s = SteelState();
  const std::vector<float> history = {400, -400, 200, -100, 100, -300, 400};
  SetHistory(s, history);
  RecordingTarget surface;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  ASSERT_EQ(hooks.points, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  const auto e = [&](double stress) { return TableStrain(s.table, stress); };
  const double e1 = e(400), e2 = e1 - 2 * e(400), e3 = e2 + 2 * e(300), e4 = e3 - 2 * e(150);
  const double strain[] = {e1, e2, e3, e4, e4 + 2 * e(100), e3 - 2 * e(250), e2 + 2 * e(400)};
  for (std::size_t p = 0; p < history.size(); ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_NEAR(hooks.stress[p], history[p], 1e-3);
    EXPECT_NEAR(hooks.strain[p], strain[p], 1e-6 * std::fabs(e1));
  }
}

// A residual stress of 200 MPa and a first point in its direction (local stress input): the
// start state is (200, E(200)) on the first-loading curve, and the first branch continues that
// curve to 200 + 300 = 500 MPa; the reversal of 600 MPa follows the doubled curve.
//   p0  200   E(200)        p1  500  E(500)
//   p2 -100   E(500) - 2 E(300)      p3  500  E(500) (the loop closes)
TEST(AnalyseStressHistory, ResidualStressStartsOnTheFirstLoadingCurve) {
  State s = SteelState();
  s.notch.residualStress = 200;
  SetHistory(s, {300, -300, 300});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  const ParsedRows parsed = ParseRows(rows.lines());
  ASSERT_EQ(parsed.order, "PPPPC");
  auto E = [&](double stress) { return TableStrain(s.table, stress); };
  const double stress[] = {200, 500, -100, 500};
  const double strain[] = {E(200), E(500), E(500) - 2 * E(300), E(500)};
  for (int p = 0; p <= 3; ++p) {
    EXPECT_NEAR(parsed.points[p][2], stress[p], 0.0051) << p;
    EXPECT_NEAR(parsed.points[p][3], strain[p] * 1e6, 0.0051) << p;
  }
}

// A point beyond every closed loop after a residual stress in the direction of the first point
// (local stress input): the start is the residual state (Sr, E(Sr)) on the first-loading curve
// and the first point continued that curve, so the point goes on along it from there.
//   Sr = 100, history 100, -100, 200, -200, 200:
//     p1 = 100 + 100 = 200, E(200); p2 = 200 - 200 = 0, E(200) - 2 E(100);
//     p3 closes (p1, p2) short of it at 200 and goes on along the curve to 100 + 200 = 300,
//     E(300) (the closure alone would leave it at 200);
//     p4 = 300 - 400 = -100, E(300) - 2 E(200); p5 closes (p3, p4) exactly, back at p3.
//   Sr = -50, history -100, 100, -300, 300, -300: the same mirrored, from -50:
//     p1 = -150, E(-150); p2 = -150 + 200 = 50, E(-150) + 2 E(100); p3 = -50 - 300 = -350,
//     E(-350); p4 = -350 + 600 = 250, E(-350) + 2 E(300); p5 = -350.
// Neither history starts at one of its extremes, so each is walked as a block and its
// repetition: the rows of points 0..5 are those above, and the cycles those of the repeated
// block, which leaves its last point for the repetition's second point (its first, 100 or
// -100, lies on the way there): point 7 closes (p5, p6) exactly and point 9 (p7, p8). For
// Sr = 100 the local stresses of p6 (input -100) and p8 (input -200) are 0 and -100, so the
// cycles are (300, 0) and (300, -100); for Sr = -50 they are (-350, 50) and (-350, 250).
TEST(AnalyseStressHistory, PointBeyondEveryClosedLoopAfterAResidualStressRejoinsTheCurve) {
  struct Case {
    float sr;
    std::vector<float> history;
    double stress[6];   // points 0..5
    double strain[6];   // in table strains E(s), filled below
    double cycles[2][2];  // Sig1, Sig2 of the two cycles of the repeated block
  };
  State s0 = SteelState();
  auto E = [&](double stress) {
    return stress < 0 ? -TableStrain(s0.table, -stress) : TableStrain(s0.table, stress);
  };
  const Case cases[] = {
      {100,
       {100, -100, 200, -200, 200},
       {100, 200, 0, 300, -100, 300},
       {E(100), E(200), E(200) - 2 * E(100), E(300), E(300) - 2 * E(200), E(300)},
       {{300, 0}, {300, -100}}},
      {-50,
       {-100, 100, -300, 300, -300},
       {-50, -150, 50, -350, 250, -350},
       {E(-50), E(-150), E(-150) + 2 * E(100), E(-350), E(-350) + 2 * E(300), E(-350)},
       {{-350, 50}, {-350, 250}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sr);
    State s = SteelState();
    s.notch.residualStress = c.sr;
    SetHistory(s, c.history);
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    StringPrintLine rows;
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
              NotchAnalysisStatus::kCompleted);
    const ParsedRows parsed = ParseRows(rows.lines());
    // Walked as a block and its repetition: the rows of points 0..5 are the block's.
    EXPECT_EQ(parsed.order, "PPPPPPPPCPPC");
    ASSERT_GE(parsed.points.size(), 6u);
    for (int p = 0; p <= 5; ++p) {
      EXPECT_NEAR(parsed.points[p][2], c.stress[p], 0.0051) << p;
      EXPECT_NEAR(parsed.points[p][3], c.strain[p] * 1e6, 0.0051) << p;
    }
    ASSERT_EQ(parsed.cycles.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(parsed.cycles[k][1], c.cycles[k][0], 0.0051) << k;
      EXPECT_NEAR(parsed.cycles[k][2], c.cycles[k][1], 0.0051) << k;
    }
  }
}

// The rejoin of the first-loading curve (local stress input, so every local stress is known):
// a reversal branch that starts at the residual state or at the first point meets the
// first-loading curve at the mirror image of its start and follows that curve from there,
// passing each segment once instead of twice.
//   Sr = -100, history 100 to 400 to 100 to 400 (input 400, 100, 400): the first excursion
//     opposes Sr and starts a reversal branch at (-100, -E(100)); it meets the curve at +100
//     and ends at -100 + 400 = 300 on it: E(300), not the Masing -E(100) + 2 E(200).
//     p2 = 0: E(300) - 2 E(150); p3 closes the loop exactly and is back at E(300).
//   Sr = +100, history 300, -600, 300: p1 continues the first-loading curve to
//     100 + 300 = 400, E(400); the second excursion (range 900) meets the curve at -400 and
//     ends at -500 on it: -E(500), not E(400) - 2 E(450). p3 = 400: -E(500) + 2 E(450).
TEST(AnalyseStressHistory, ReversalAfterAResidualStressRejoinsTheFirstLoadingCurve) {
  struct Case {
    float sr;
    std::vector<float> history;
    double stress[4];
    double strain[4];  // in table strains E(s), filled below
  };
  State s0 = SteelState();
  auto E = [&](double stress) { return TableStrain(s0.table, stress); };
  const Case cases[] = {
      {-100, {400, 100, 400}, {-100, 300, 0, 300}, {-E(100), E(300), E(300) - 2 * E(150), E(300)}},
      {100,
       {300, -600, 300},
       {100, 400, -500, 400},
       {E(100), E(400), -E(500), -E(500) + 2 * E(450)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sr);
    State s = SteelState();
    s.notch.residualStress = c.sr;
    SetHistory(s, c.history);
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    StringPrintLine rows;
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
              NotchAnalysisStatus::kCompleted);
    const ParsedRows parsed = ParseRows(rows.lines());
    ASSERT_EQ(parsed.order, "PPPPC");
    for (int p = 0; p <= 3; ++p) {
      EXPECT_NEAR(parsed.points[p][2], c.stress[p], 0.0051) << p;
      EXPECT_NEAR(parsed.points[p][3], c.strain[p] * 1e6, 0.0051) << p;
    }
    // The one cycle (p1, p2).
    EXPECT_NEAR(parsed.cycles[0][1], c.stress[1], 0.0051);
    EXPECT_NEAR(parsed.cycles[0][2], c.stress[2], 0.0051);
    EXPECT_NEAR(parsed.cycles[0][3], (c.strain[1] - c.strain[2]) * 1e6, 0.0051);
  }
}

// The cycles that the rainflow closure on the live part of the sequence counts, worked out
// on the sequence values alone, with the local stress of local stress input (no residual
// stress): every excursion adds its input range to the local stress it starts from, and a
// closing excursion goes back to the level of point j-2. Points j-2 and j-1 close when the
// current range is not smaller, or at and beyond the last point; after a removal the point is
// done when the closure ended exactly on it (or, beyond the last point, when only the start
// is left below it); a point the closure fell short of with only the start left below it is
// reached from the start along the first-loading curve (the local stress is its input value),
// otherwise the closure test is made again. With only the start below the point before, an
// excursion beyond that point's mirror image (or on in the direction from the start) rejoins
// the first-loading curve: that point leaves the live part (Masing's rule with memory). Returns the pairs of local stresses (sig(j-2),
// sig(j-1)) in their order; `comparable` is false when a loop of zero range would form.
std::vector<std::pair<double, double>> RainflowPairs(const std::vector<float>& points,
                                                       bool& comparable) {
  const int n = static_cast<int>(points.size());
  std::vector<double> seq(points.size() + 3, 0.0), sig(points.size() + 3, 0.0);
  for (int i = 0; i < n; ++i) seq[i + 1] = points[i];
  std::vector<std::pair<double, double>> pairs;
  comparable = true;
  int removed = 0;
  for (int j = 1;; ++j) {
    if (j > n && j - removed <= 2) return pairs;
    bool normal = j - removed <= 2;
    while (!normal) {
      if (j < n && std::fabs(seq[j] - seq[j - 1]) < std::fabs(seq[j - 1] - seq[j - 2])) {
        normal = true;
        break;
      }
      if (seq[j - 2] == seq[j - 1]) {
        comparable = false;
        return {};
      }
      // The closing excursion ends at the local level of point j-2.
      sig[j] = sig[j - 2];
      pairs.emplace_back(sig[j - 2], sig[j - 1]);
      const bool exact = j <= n && seq[j] == seq[j - 2];
      removed += 2;
      for (int ii = 1; ii <= j - removed; ++ii) {
        seq[j - ii] = seq[j - ii - 2];
        sig[j - ii] = sig[j - ii - 2];
      }
      if (n - removed < 3) return pairs;
      if (exact || (j - removed == 1 && j > n)) break;
      normal = j - removed < 3;
    }
    // Only the start below the point before: the excursion from that point, which lies on
    // the first-loading curve, rejoins the curve when it goes on in the direction of the first
    // loading or passes the point's mirror image; the point leaves the live part.
    if (normal && j <= n && j - removed == 2) {
      const double first = seq[j - 1] - seq[j - 2];
      const double branch = seq[j] - seq[j - 1];
      if (first * branch > 0 || std::fabs(branch) > 2 * std::fabs(first)) {
        ++removed;
        seq[j - 1] = seq[j - 2];
        sig[j - 1] = sig[j - 2];
      }
    }
    if (normal) sig[j] = sig[j - 1] + seq[j] - seq[j - 1];
  }
}

// Alternating reversal points on a 50 MPa grid within +-400 MPa (so that equal ranges and
// exact closures occur often), from a fixed linear congruential stream.
std::vector<float> RandomHistory(std::uint32_t& state) {
  auto next = [&state](int count) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(count));
  };
  const int length = 3 + next(14);
  std::vector<float> points;
  int previous = 0;
  bool up = next(2) == 0;
  for (int k = 0; k < length; ++k) {
    // Grid values strictly beyond the previous point in the direction of the excursion.
    const int low = up ? previous / 50 + 1 : -8;
    const int high = up ? 8 : (previous + 399) / 50 - 8;
    const int value = 50 * (low + next(high - low + 1));
    points.push_back(static_cast<float>(value));
    previous = value;
    up = !up;
  }
  return points;
}

// The analysis counts exactly the pairs of the closure rules above, in their order, on a
// sequence it walks in one pass: among them exact closures at the last point, after which the
// loops still open close beyond it, each with the point that closed the last one
// (100, -100, 50, -50, 50 counts (50, -50) and then (-100, 50); (100, -100) stays a half cycle
// of the start). The slot after the last point holds a value that would fake an exact closure
// there if it were read. A block spectrum's sequence (here one cycle per level) is walked in
// one pass whatever its ends; a stress history only when it starts at its extreme of largest
// magnitude and comes back to it (any other is a repeated block, notch_repeated_history_test.cpp
// and notch_material_memory_test.cpp): each random sequence that starts there is also analysed
// as a history closed on its first point (its last valley or peak moved there, or the first
// point appended).
TEST(AnalyseStressHistory, ClosedLoopsFollowTheRainflowRulesOnTheLiveSequence) {
  std::vector<std::vector<float>> sequences = {{100, -100, 50, -50, 50},
                                               {400, -400, 200, -100, 100, -300, 400}};
  std::uint32_t stream = 12345;
  for (int k = 0; k < 3000; ++k) sequences.push_back(RandomHistory(stream));
  int comparedSpectra = 0, comparedHistories = 0;
  auto compare = [](const std::vector<float>& points, std::int16_t loadingKind) {
    bool comparable = false;
    const auto pairs = RainflowPairs(points, comparable);
    if (!comparable) return false;
    State s = SteelState();
    s.problem.loadingKind = loadingKind;
    s.sequence.cyc.assign(points.size() + 2, 1);
    SetHistory(s, points);
    s.sequence.seq[points.size() + 1] = points[points.size() - 3];
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run, control_output::kFile);
    StringPrintLine rows;
    EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
              NotchAnalysisStatus::kCompleted);
    const ParsedRows parsed = ParseRows(rows.lines());
    std::string text = loadingKind == loading_kind::kHistory ? "history " : "spectrum ";
    for (float p : points) text += std::to_string(static_cast<int>(p)) + " ";
    SCOPED_TRACE(text);
    for (const auto& point : parsed.points) EXPECT_LE(point[0], points.size());  // none beyond
    EXPECT_EQ(parsed.cycles.size(), pairs.size());
    for (std::size_t c = 0; c < pairs.size() && c < parsed.cycles.size(); ++c) {
      EXPECT_NEAR(parsed.cycles[c][1], pairs[c].first, 0.0051) << c;
      EXPECT_NEAR(parsed.cycles[c][2], pairs[c].second, 0.0051) << c;
    }
    return true;
  };
  for (const auto& sequence : sequences) {
    comparedSpectra += compare(sequence, loading_kind::kSpectrum);
    const auto [low, high] = std::minmax_element(sequence.begin(), sequence.end());
    if (std::fabs(sequence.front()) < std::max(std::fabs(*low), std::fabs(*high))) continue;
    std::vector<float> closed = sequence;
    if (closed.size() % 2 == 1) {
      closed.back() = closed.front();
    } else {
      closed.push_back(closed.front());
    }
    comparedHistories += compare(closed, loading_kind::kHistory);
  }
  EXPECT_GT(comparedSpectra, 2000);
  EXPECT_GT(comparedHistories, 550);
}

// The strain-driven analysis walks the same curve from the local strain: the strains of the
// nested history above, given in microstrain (input display factor 1), lead back to its
// local stresses, and the loops close in the same order.
TEST(AnalyseLocalStrainHistory, NestedStrainHistoryGivesTheStressesOfTheMemoryModel) {
  State s = SteelState();
  s.problem.analysisLevel = analysis_level::kLocalElasticPlasticStrain;
  s.problem.inputKind = kStrainInput;
  const auto& t = s.table;
  auto E = [&](double stress) { return TableStrain(t, stress); };
  const double eps1 = E(400), eps2 = eps1 - 2 * E(400), eps3 = eps2 + 2 * E(300);
  const double eps4 = eps3 - 2 * E(150), eps5 = eps4 + 2 * E(100), eps6 = eps3 - 2 * E(250);
  std::vector<float> micro;
  for (double e : {eps1, eps2, eps3, eps4, eps5, eps6, eps1}) {
    micro.push_back(static_cast<float>(e * 1e6));
  }
  SetHistory(s, micro);
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  ASSERT_EQ(rows.lines().size(), 16u);
  EXPECT_EQ(rows.lines()[2],
            "                   Strain  Stress    Strain             Rainflow Counting ");
  const ParsedRows parsed = ParseRows(rows.lines());
  EXPECT_EQ(parsed.order, "PPPPPPCPCPC");
  const double expectedStress[] = {0, 400, -400, 200, -100, 100, -300, 400};
  for (int p = 1; p <= 7; ++p) {
    SCOPED_TRACE(p);
    // The input strain was taken to single precision: a few 1e-6 MPa at most.
    EXPECT_NEAR(parsed.points[p][2], expectedStress[p], 0.0051);
    EXPECT_NEAR(parsed.points[p][3], micro[p - 1], 0.0051);
  }
  EXPECT_NEAR(parsed.cycles[1][1], 200, 0.0051);
  EXPECT_NEAR(parsed.cycles[1][2], -300, 0.0051);
}

// The strain-driven analysis keeps the same memory: the local strain history 500, -500, 500,
// -500, 3000, -3000, 3000 microstrain closes the loops (500, -500) at points 3 and 5, and
// point 5 is reached along the first-loading curve from the start. On the Ramberg-Osgood
// curve eps(s) = s/E + (s/K')^(1/n'): eps(s) = 0.0005 -> s = 100.000, eps(s) = 0.003 ->
// s = 477.292 (bisection); the reversal of range 0.006 gives 2 eps(ds/2) = 0.006, so point 6
// mirrors point 5. The table's chords move the stresses by less than 0.2 %.
TEST(AnalyseLocalStrainHistory, PointBeyondEveryClosedLoopRejoinsTheFirstLoadingCurve) {
  State s = SteelState();
  s.problem.analysisLevel = analysis_level::kLocalElasticPlasticStrain;
  s.problem.inputKind = kStrainInput;
  SetHistory(s, {500, -500, 500, -500, 3000, -3000, 3000});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  const ParsedRows parsed = ParseRows(rows.lines());
  // Walked as a block and its repetition: the rows of points 0..7 are the block's.
  EXPECT_EQ(parsed.order, "PPPPPPPPPPPCPCPPC");
  const double stress[] = {0, 100, -100, 100, -100, 477.292, -477.292, 477.292};
  const double strain[] = {0, 500, -500, 500, -500, 3000, -3000, 3000};
  ASSERT_GE(parsed.points.size(), 8u);
  for (int p = 1; p <= 7; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(parsed.points[p][2], stress[p], 0.002 * std::fabs(stress[p]));
    EXPECT_NEAR(parsed.points[p][3], strain[p], 0.0051);
  }
}

// A stress loading analysed as local strain (level 4 committed with a stress record) is taken
// to strain by Hooke's law: the history of the test above given as E x strain in MPa walks the
// same points and gives the same life, whatever the unit system shown (the stress display
// factor 1 in SI, 1/6.894757 in US units).
TEST(AnalyseLocalStrainHistory, StressLoadingIsTakenToStrainByHookesLawInEitherUnitSystem) {
  const std::vector<float> micro = {500, -500, 500, -500, 3000, -3000, 3000};
  auto life = [&](const char* kind, float displayFactor) {
    State s = SteelState();
    s.problem.analysisLevel = analysis_level::kLocalElasticPlasticStrain;
    s.problem.inputKind = kind;
    s.loading.inputDisplayFactor = displayFactor;
    std::vector<float> history = micro;
    if (kind == std::string(kStressInput)) {
      for (float& v : history) v = v * s.material.modulus / 1e6f;
    }
    SetHistory(s, history);
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run);
    EXPECT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, nullptr, hooks),
              NotchAnalysisStatus::kCompleted);
    return s.result.life;
  };
  const float strain = life(kStrainInput, 1.0f);
  ASSERT_GT(strain, 0);
  ASSERT_LT(strain, 1e29f);
  const float si = life(kStressInput, 1.0f);
  const float us = life(kStressInput, 1.0f / 6.894757f);
  EXPECT_NEAR(si, strain, 1e-4 * strain);
  EXPECT_EQ(us, si);
}

}  // namespace
}  // namespace tiven::engine
