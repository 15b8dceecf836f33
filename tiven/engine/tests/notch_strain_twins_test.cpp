// Seeded twins of a nominal loading: the same cycle given as nominal stress and as the nominal
// strain the cyclic curve gives for it (microstrain), analysed with the equivalent strain
// energy density rule and with Neuber's rule where the notch stays elastic enough for no
// plastic-zone correction. The twins span steels and aluminium alloys, notch factors and
// loads from a few thousand cycles to lives beyond 10^8, where the nominal stress lies on the
// first segment of the tabulated curve. Each twin's life holds against a solution worked out
// here on the Ramberg-Osgood curve (the local rule and the strain-life curve by bisection),
// and the twins against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/tests/notch_reference.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine {
namespace {

namespace ref = testing::reference;

// A uniform number in [lo, hi) from the engine's own bits (the standard distributions differ
// between libraries; the engine's sequence does not).
double Uniform(std::mt19937_64& random, double lo, double hi) {
  return lo + (hi - lo) * static_cast<double>(random() >> 11) * 0x1.0p-53;
}

struct Twin {
  State state;  // material and notch; the input is set per twin
  bool planeStrain = false;
  double peak = 0, valley = 0;  // nominal stress, MPa
};

// Steels and aluminium alloys of the usual range of cyclic and strain-life constants. The
// cycle peak-valley-peak keeps the local elastic stress of both excursions (Kt S, and Kt dS
// on the reversal, times the plane-strain equivalence) at or below 0.98 of the branch yield
// stress (Sy', 2 Sy'), so that the rule's plastic-zone factor is exactly 1.
Twin Draw(std::mt19937_64& random, std::int16_t rule) {
  Twin t;
  auto& m = t.state.material;
  const bool aluminium = Uniform(random, 0, 1) < 0.3;
  m.modulus = static_cast<float>(aluminium ? Uniform(random, 68000, 74000)
                                           : Uniform(random, 190000, 212000));
  m.cyclicCoefficient =
      static_cast<float>(aluminium ? Uniform(random, 500, 1000) : Uniform(random, 800, 1700));
  m.cyclicExponent = static_cast<float>(Uniform(random, 0.07, 0.24));
  m.cyclicYield =
      static_cast<float>(m.cyclicCoefficient * std::pow(0.002, double{m.cyclicExponent}));
  m.poissonRatio = static_cast<float>(aluminium ? 0.33 : 0.3);
  m.strengthCoefficient = static_cast<float>(Uniform(random, 1.3, 2.0) * m.cyclicYield / 0.6);
  m.strengthExponent = static_cast<float>(Uniform(random, -0.12, -0.055));
  m.ductilityCoefficient = static_cast<float>(Uniform(random, 0.15, 0.9));
  m.ductilityExponent = static_cast<float>(Uniform(random, -0.75, -0.45));
  m.reversalsAtFatigueLimit = 2e7;
  t.planeStrain = Uniform(random, 0, 1) < 0.3;
  auto& p = t.state.problem;
  p.loadingKind = loading_kind::kHistory;
  p.analysisLevel = analysis_level::kNominal;
  p.localRule = rule;
  p.planeCode = t.planeStrain ? plane_code::kPlaneStrain : plane_code::kPlaneStress;
  p.sectionLoading = section_loading::kTension;
  p.meanStressModel = Uniform(random, 0, 1) < 0.5 ? mean_stress_model::kMorrow
                                                  : mean_stress_model::kSmithWatsonTopper;
  t.state.run.runMode = run_mode::kNormal;
  t.state.simulation.neglectFatigueLimit = 1;
  const float kt = static_cast<float>(Uniform(random, 1.2, 4.0));
  t.state.notch.kt = kt;

  const double nu = m.poissonRatio;
  const double q = t.planeStrain ? std::sqrt(nu * nu - nu + 1) : 1.0;
  const double limit = 0.98 * m.cyclicYield / (static_cast<double>(kt) * q);  // nominal stress
  // An amplitude from 0.3 of the limit up to it, and a tensile mean that keeps the peak
  // within the limit.
  const double amplitude = limit * Uniform(random, 0.3, 1.0);
  const double mean = Uniform(random, -0.4, 0.4) * amplitude;
  t.peak = std::min(amplitude + std::fabs(mean), limit);
  t.valley = t.peak - 2 * amplitude;
  return t;
}

// The life of the cycle on the Ramberg-Osgood curve of the notch root (E*, K* in plane
// strain): first loading to the peak S, the local stress s1 from Glinka's W(s1) = Kt^2 W(S)
// (W the strain energy density under the curve) or Neuber's s1 eps(s1) = Kt^2 S e(S); the
// reversal of range dS follows the doubled curve, the same rule for its half range s and
// dS/2 (Masing). The cycle has the strain amplitude eps(s), the mean stress s1 - s and the
// maximum stress s1.
double ReferenceLife(const Twin& t) {
  const auto& m = t.state.material;
  const auto curve = ref::RambergOsgood::Of(m, t.planeStrain);
  const double kt2 = static_cast<double>(t.state.notch.kt) * t.state.notch.kt;
  const auto local = [&](double nominal) {
    return t.state.problem.localRule == local_rule::kEsed
               ? curve.EsedStress(kt2 * curve.Energy(nominal))
               : curve.NeuberStress(kt2 * nominal * curve.Strain(nominal));
  };
  const double s1 = local(t.peak);
  const double half = local((t.peak - t.valley) / 2);
  const double amplitude = curve.Strain(half);
  return t.state.problem.meanStressModel == mean_stress_model::kSmithWatsonTopper
             ? ref::SwtCycles(amplitude, s1, m)
             : ref::MorrowCycles(amplitude, s1 - half, m);
}

struct Outcome {
  double life = 0;
  float factor = 0;  // the rule's plastic-zone factor of the last excursion
};

// The life of the twin given as stress, or as the nominal strain of the cyclic curve (first
// loading to the peak, the doubled curve on the reversal) in microstrain.
Outcome Analyse(const Twin& t, bool strain) {
  State s = t.state;
  s.problem.inputKind = strain ? kStrainInput : kStressInput;
  s.loading.inputConversionFactor = strain ? 1e-6f : 1.0f;
  std::vector<float> input;
  if (strain) {
    const auto curve = ref::RambergOsgood::Of(s.material, t.planeStrain);
    const double peak = curve.Strain(t.peak);
    const double valley = peak - 2 * curve.Strain((t.peak - t.valley) / 2);
    input = {static_cast<float>(peak * 1e6), static_cast<float>(valley * 1e6),
             static_cast<float>(peak * 1e6)};
  } else {
    input = {static_cast<float>(t.peak), static_cast<float>(t.valley), static_cast<float>(t.peak)};
  }
  testing::SetHistory(s, input);
  s.table.tableScale = 1.0f;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  platform::draw::RecordingTarget surface;
  NullNotchHooks hooks;
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  return {s.result.life, s.notch.esedFactor};
}

// Tolerances. Against the reference: the search of the strain-life curve stops within 0.1 %
// of the strain range, which is up to 0.1 %/|b| of the life. The table's first segment is
// the chord from the origin to the first point, whose plastic strain ep1 = 1.4e-6 it spreads
// down to zero in proportion: a nominal stress (and a local one) on it has up to the share
// c = ep1 E*/St(2) more strain than the curve, and the local strain range of the cycle up to
// c more in all (c is up to 1 % for these materials), c/|b| in the life; a tenth more for
// the rounding. Twin against twin: one loading, one life, within 1 %.
TEST(StrainInputTwins, GiveTheLifeOfTheirStressTwinAndOfTheCurve) {
  for (const std::int16_t rule : {local_rule::kEsed, local_rule::kNeuber}) {
    SCOPED_TRACE(rule == local_rule::kEsed ? "ESED" : "Neuber");
    std::mt19937_64 random(20261218);
    int spread = 0;
    double widest = 0;
    double longest = 0, shortest = 1e300;
    for (int k = 0; k < 200; ++k) {
      const Twin t = Draw(random, rule);
      const auto& m = t.state.material;
      SCOPED_TRACE(::testing::Message()
                   << "twin " << k << ": E " << m.modulus << ", K' " << m.cyclicCoefficient
                   << ", n' " << m.cyclicExponent << ", Kt " << t.state.notch.kt << ", S " << t.peak
                   << "/" << t.valley << (t.planeStrain ? ", plane strain" : "")
                   << (t.state.problem.meanStressModel == mean_stress_model::kMorrow ? ", Morrow"
                                                                                     : ", SWT"));
      const double want = ReferenceLife(t);
      const Outcome stress = Analyse(t, false);
      const Outcome strain = Analyse(t, true);
      ASSERT_EQ(stress.factor, 1.0f) << "the stress twin was corrected for a plastic zone";
      ASSERT_EQ(strain.factor, 1.0f) << "the strain twin was corrected for a plastic zone";
      longest = std::max(longest, want);
      shortest = std::min(shortest, want);

      const auto curve = ref::RambergOsgood::Of(m, t.planeStrain);
      const double firstPoint = std::round(curve.k * std::pow(1.4e-6, curve.n));
      const double chord = 1.4e-6 * curve.e / firstPoint;
      const double tolerance = 1.1 * (0.001 + chord) / std::fabs(m.strengthExponent);
      EXPECT_NEAR(stress.life / want, 1.0, tolerance) << "stress twin against the curve's " << want;
      EXPECT_NEAR(strain.life / want, 1.0, tolerance) << "strain twin against the curve's " << want;
      const double ratio = strain.life / stress.life;
      widest = std::max(widest, std::fabs(ratio - 1));
      if (std::fabs(ratio - 1) > 0.01) ++spread;
      EXPECT_NEAR(ratio, 1.0, 0.01) << "strain twin " << strain.life << ", stress twin "
                                    << stress.life << " (reference " << want << ")";
    }
    EXPECT_EQ(spread, 0) << "twins more than 1 % apart; the widest " << widest * 100 << " %";
    EXPECT_GT(longest, 1e8) << "the twins reach long lives";
    EXPECT_LT(shortest, 1e5) << "the twins reach short lives";
  }
}

}  // namespace
}  // namespace tiven::engine
