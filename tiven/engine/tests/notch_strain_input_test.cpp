// A loading given as strain at the nominal level (the nominal strain) or at the local elastic
// level (the local elastic strain) is the same loading as the stress that gives that strain:
// nominal stress S and the strain of the cyclic curve at S, local elastic stress and that
// stress over E. Both inputs must give the same local stress-strain path and the same life,
// with Neuber's rule and with the equivalent strain energy density rule and its plastic-zone
// correction, in plane stress and plane strain, in tension and in bending.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/tests/notch_reference.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine {
namespace {

namespace ref = testing::reference;

// Cyclic and strain-life constants of a structural steel: E = 194573 MPa, K' = 1270.49 MPa,
// n' = 0.20009, Sy' = 303.23 MPa, nu = 0.3024; Sf' = 1681.8 MPa, b = -0.07135, ef' = 0.5472,
// c = -0.6487.
void SetSteel(State& s) {
  auto& m = s.material;
  m.modulus = 194573.0f;
  m.cyclicCoefficient = 1270.49f;
  m.cyclicExponent = 0.20009f;
  m.cyclicYield = 303.23f;
  m.poissonRatio = 0.3024f;
  m.strengthCoefficient = 1681.8f;
  m.strengthExponent = -0.07135f;
  m.ductilityCoefficient = 0.5472f;
  m.ductilityExponent = -0.6487f;
  m.reversalsAtFatigueLimit = 2e7;
}

struct TwinCase {
  const char* name;
  std::int16_t level, rule, plane, section;
  float kt;
  // The history peak, valley, peak: nominal stress (level 1) or local elastic stress (level 2).
  double peak, valley;
  std::int16_t model;
};

constexpr std::int16_t kL1 = analysis_level::kNominal;
constexpr std::int16_t kL2 = analysis_level::kLocalElastic;
constexpr std::int16_t kNeuber = local_rule::kNeuber;
constexpr std::int16_t kEsed = local_rule::kEsed;
constexpr std::int16_t kPss = plane_code::kPlaneStress;
constexpr std::int16_t kPsn = plane_code::kPlaneStrain;
constexpr std::int16_t kTension = section_loading::kTension;
constexpr std::int16_t kBending = section_loading::kBending;
constexpr std::int16_t kMorrow = mean_stress_model::kMorrow;
constexpr std::int16_t kSwt = mean_stress_model::kSmithWatsonTopper;
// Lo/Ro of the bending cases.
constexpr float kNeutralAxisDistance = 2.0f, kNotchRadius = 0.5f;

const TwinCase kTwins[] = {
    {"nominal ESED, plane stress, tension, SWT", kL1, kEsed, kPss, kTension, 2.6438f, 315.02,
     -315.02, kSwt},
    {"nominal ESED, plane strain, tension", kL1, kEsed, kPsn, kTension, 3.0f, 300, -100, kMorrow},
    {"nominal ESED, plane stress, bending", kL1, kEsed, kPss, kBending, 2.0f, 250, -250, kMorrow},
    {"nominal ESED, plane strain, bending, SWT", kL1, kEsed, kPsn, kBending, 4.0f, 200, -150,
     kSwt},
    // Kt S = 294.5 MPa below Sy, Kt dS = 589 MPa below 2 Sy: no correction.
    {"nominal ESED, elastic at the notch", kL1, kEsed, kPss, kTension, 1.55f, 190, -190, kMorrow},
    {"nominal Neuber, plane stress, tension, SWT", kL1, kNeuber, kPss, kTension, 2.6438f, 315.02,
     -315.02, kSwt},
    {"nominal Neuber, plane strain, bending", kL1, kNeuber, kPsn, kBending, 3.0f, 300, -100,
     kMorrow},
    {"local elastic ESED, plane stress, tension", kL2, kEsed, kPss, kTension, 3.0f, 800, -800,
     kMorrow},
    {"local elastic ESED, plane strain, bending, SWT", kL2, kEsed, kPsn, kBending, 3.0f, 700, -300,
     kSwt},
    {"local elastic ESED, plane strain, tension", kL2, kEsed, kPsn, kTension, 3.0f, 650, -650,
     kMorrow},
    {"local elastic Neuber, plane stress, tension", kL2, kNeuber, kPss, kTension, 3.0f, 800, -800,
     kMorrow},
    {"local elastic Neuber, plane strain, tension", kL2, kNeuber, kPsn, kTension, 3.0f, 600, -200,
     kSwt},
};

// The local path and life of a case, solved in the test on the Ramberg-Osgood curve of the
// notch root (ref::RambergOsgood: E*, K* in plane strain).
//   Nominal level: the nominal point S on the same curve, first loading to the peak, then the
//   reversal of range dS whose half follows the curve (Masing):
//     Neuber:  s eps(s) = Kt^2 S e(S)           (s, S the peak; s, S the half ranges)
//     ESED:    W(s) = F Kt^2 W(S),  W the strain energy density under the curve
//   Local elastic level: the local elastic stress s_e (the half range on the reversal):
//     Neuber:  s eps(s) = s_e^2/E;   ESED:  W(s) = F s_e^2/(2E)
//   F the plastic-zone factor (ref::EsedZoneFactor) of the local elastic stress of the
//   excursion (Kt S or s_e; the full range on the reversal) against Sy, 2 Sy on the reversal.
// Point 1: (s1, eps(s1)); point 2: (s1 - 2 s, eps(s1) - 2 eps(s)); the cycle of range 2 eps(s)
// and mean s1 - s has the life of the strain-life curve of its mean-stress model.
struct Path {
  double stress1, strain1, stress2, strain2;
  double reversalFactor;  // F of the reversal, the closing excursion's
  double life;
};

Path ReferencePath(const TwinCase& c, const State& s) {
  const auto& m = s.material;
  const bool planeStrain = c.plane == kPsn;
  const auto curve = ref::RambergOsgood::Of(m, planeStrain);
  const bool nominal = c.level == kL1;
  const bool esed = c.rule == kEsed;
  const double kt = c.kt;
  const double e = m.modulus;
  const double beta = static_cast<double>(kNeutralAxisDistance) / kNotchRadius;
  const auto factor = [&](double local, double yield) {
    return esed ? ref::EsedZoneFactor(local, yield, m.poissonRatio, planeStrain,
                                      c.section == kBending, beta)
                : 1.0;
  };
  // The local stress on the curve for the input stress x (the half range on the reversal,
  // whose excursion is `whole`), yield the branch yield stress.
  const auto local = [&](double x, double whole, double yield) {
    const double f = factor(nominal ? kt * whole : whole, yield);
    if (nominal) {
      return esed ? curve.EsedStress(f * kt * kt * curve.Energy(x))
                  : curve.NeuberStress(kt * kt * x * curve.Strain(x));
    }
    return esed ? curve.EsedStress(f * x * x / (2 * e)) : curve.NeuberStress(x * x / e);
  };
  const double yield = m.cyclicYield;
  const double range = c.peak - c.valley;
  Path p;
  p.stress1 = local(c.peak, c.peak, yield);
  p.strain1 = curve.Strain(p.stress1);
  const double half = local(range / 2, range, 2 * yield);
  p.stress2 = p.stress1 - 2 * half;
  p.strain2 = p.strain1 - 2 * curve.Strain(half);
  p.reversalFactor = factor(nominal ? kt * range : range, 2 * yield);
  const double amplitude = curve.Strain(half);
  p.life = c.model == kSwt ? ref::SwtCycles(amplitude, p.stress1, m)
                           : ref::MorrowCycles(amplitude, p.stress1 - half, m);
  return p;
}

// The input of the case: the stresses themselves, or as strain in microstrain: at the nominal
// level the strain of the nominal cyclic curve (first loading to the peak, the doubled curve
// on the reversal), at the local elastic level the stress over E.
std::vector<float> Input(const TwinCase& c, const State& s, bool strain) {
  if (!strain) {
    return {static_cast<float>(c.peak), static_cast<float>(c.valley), static_cast<float>(c.peak)};
  }
  double peak, valley;
  if (c.level == kL1) {
    const auto curve = ref::RambergOsgood::Of(s.material, c.plane == kPsn);
    peak = curve.Strain(c.peak);
    valley = peak - 2 * curve.Strain((c.peak - c.valley) / 2);
  } else {
    peak = c.peak / s.material.modulus;
    valley = c.valley / s.material.modulus;
  }
  return {static_cast<float>(peak * 1e6), static_cast<float>(valley * 1e6),
          static_cast<float>(peak * 1e6)};
}

struct Outcome {
  float life = 0;
  float factor = 0;  // the ESED factor of the last excursion
  // Local stress and strain of points 1 and 2 as the filed point rows give them.
  double stress1 = NAN, strain1 = NAN, stress2 = NAN, strain2 = NAN;
};

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  double v;
  while (in >> v) out.push_back(v);
  return out;
}

Outcome Analyse(const TwinCase& c, bool strain) {
  State s = testing::SteelState();
  SetSteel(s);
  s.problem.analysisLevel = c.level;
  s.problem.localRule = c.rule;
  s.problem.planeCode = c.plane;
  s.problem.sectionLoading = c.section;
  s.problem.meanStressModel = c.model;
  s.problem.inputKind = strain ? kStrainInput : kStressInput;
  s.loading.inputConversionFactor = strain ? 1e-6f : 1.0f;  // microstrain to strain
  s.simulation.neglectFatigueLimit = 1;
  s.notch.kt = c.kt;
  s.notch.neutralAxisDistance = kNeutralAxisDistance;
  s.notch.notchRadius = kNotchRadius;
  testing::SetHistory(s, Input(c, s, strain));
  s.table.tableScale = 1.0f;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  platform::draw::RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  platform::runtime::StringPrintLine rows;
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  Outcome run;
  run.life = s.result.life;
  run.factor = s.notch.esedFactor;
  // Point rows (Pt, S, Sig, Eps in microstrain) start before column 47, after five header
  // lines.
  const auto& lines = rows.lines();
  for (std::size_t k = 5; k < lines.size(); ++k) {
    if (lines[k].find_first_not_of(' ') >= 47) continue;
    const std::vector<double> row = Numbers(lines[k]);
    if (row.size() < 4) continue;
    if (row[0] == 1) {
      run.stress1 = row[2];
      run.strain1 = row[3] * 1e-6;
    } else if (row[0] == 2) {
      run.stress2 = row[2];
      run.strain2 = row[3] * 1e-6;
    }
  }
  return run;
}

State CaseState() {
  State s;
  SetSteel(s);
  return s;
}

// The two inputs of every case give the same life and the same correction; the stress input's
// path and life hold against the reference solution.
// Tolerances: the analysis walks the tabulated curve (straight between points 4 MPa apart on
// this steel, first point 86 MPa; the nominal point of a strain input lies on the chord, not
// on the curve), which moves the local stresses by well under 0.1 % and the strains by under
// 0.3 %; the strain-life search stops within 0.1 % of the strain range, which at the flattest
// part of the curve (|b| = 0.071) is 1.4 % of N. The plastic-zone search stops anywhere
// within 0.1 % of G, which is 5e-4 in the factor: the searches of the two inputs, whose
// excursions differ by the chord, may stop on either side of the root.
TEST(StrainInput, GivesTheLocalPathAndLifeOfTheEquivalentStressInput) {
  for (const TwinCase& c : kTwins) {
    SCOPED_TRACE(c.name);
    const Path want = ReferencePath(c, CaseState());
    const Outcome stress = Analyse(c, false);
    const Outcome strain = Analyse(c, true);

    ASSERT_LT(stress.life, 1e29f);
    EXPECT_NEAR(strain.life, stress.life, 0.01 * stress.life)
        << "the strain input's life is " << strain.life / stress.life
        << " times the stress input's";
    EXPECT_NEAR(strain.factor, stress.factor, 1e-3)
        << "the strain input was corrected for the plastic zone by another factor";
    EXPECT_NEAR(stress.factor, want.reversalFactor, 1e-3) << "stress input's correction";
    EXPECT_NEAR(strain.factor, want.reversalFactor, 1e-3) << "strain input's correction";

    for (const Outcome* run : {&stress, &strain}) {
      const char* which = run == &stress ? "stress input" : "strain input";
      EXPECT_NEAR(run->stress1, want.stress1, 0.002 * std::fabs(want.stress1))
          << which << ": local stress at the peak";
      EXPECT_NEAR(run->strain1, want.strain1, 0.004 * std::fabs(want.strain1))
          << which << ": local strain at the peak";
      EXPECT_NEAR(run->stress2, want.stress2, 0.002 * std::fabs(want.stress1 - want.stress2))
          << which << ": local stress at the valley";
      EXPECT_NEAR(run->strain2, want.strain2, 0.004 * std::fabs(want.strain1 - want.strain2))
          << which << ": local strain at the valley";
      EXPECT_NEAR(run->life, want.life, 0.02 * want.life) << which << ": life";
    }
  }
}

}  // namespace
}  // namespace tiven::engine
