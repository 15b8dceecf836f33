// States and histories shared by the notch-analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/state.h"

namespace tiven::engine::testing {

// Sets a history of points 1..n (seq(0) the start slot), with Smax and Smin.
inline void SetHistory(State& s, const std::vector<float>& points) {
  auto& sq = s.sequence;
  sq.seq.assign(points.size() + 5, 0.0f);
  float smax = -1e10f, smin = 1e10f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    sq.seq[i + 1] = points[i];
    smax = std::max(smax, points[i]);
    smin = std::min(smin, points[i]);
  }
  sq.sig.assign(points.size() + 5, 0.0);
  sq.eps.assign(points.size() + 5, 0.0);
  sq.dmg.assign(points.size() / 2 + 3, 0.0f);
  sq.pointCount = static_cast<float>(points.size());
  sq.smax = smax;
  sq.smin = smin;
}

// K' = 1000 MPa, n' = 0.1, E = 200000 MPa: the table has St(2) = 260 and a step of 13 MPa up
// to 897 MPa. Strain-life: Sf' = 900 MPa, b = -0.09, ef' = 0.35, c = -0.55, 2No = 2e7.
// A history at the local elastic-plastic level: the input is the local stress itself.
inline State SteelState() {
  State s;
  s.material.modulus = 200000.0f;
  s.material.cyclicCoefficient = 1000.0f;
  s.material.cyclicExponent = 0.1f;
  s.material.cyclicYield = 400.0f;
  s.material.poissonRatio = 0.3f;
  s.material.strengthCoefficient = 900.0f;
  s.material.strengthExponent = -0.09f;
  s.material.ductilityCoefficient = 0.35f;
  s.material.ductilityExponent = -0.55f;
  s.material.reversalsAtFatigueLimit = 2e7;
  s.randomVariables.nominalStrengthCoefficient = 900.0f;
  s.randomVariables.nominalDuctilityCoefficient = 0.35f;
  s.problem.loadingKind = loading_kind::kHistory;
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  s.problem.inputKind = kStressInput;
  s.run.runMode = run_mode::kNormal;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  return s;
}

// The tabulated first-loading curve: straight between the table points (Ramberg-Osgood at
// St(i) = 260 + 13 (i - 2) MPa). A reversal branch of stress range r has the strain range
// 2 TableStrain(r/2) (Masing).
inline double TableStrain(const NotchCurveTable& t, double stress) {
  const double a = std::fabs(stress);
  for (int i = 1; i <= t.n; ++i) {
    if (a <= t.st[i + 1]) {
      const double v = t.et[i] + (static_cast<double>(t.et[i + 1]) - t.et[i]) * (a - t.st[i]) /
                                     (static_cast<double>(t.st[i + 1]) - t.st[i]);
      return stress < 0 ? -v : v;
    }
  }
  return NAN;
}

// The life of a history analysed with no control output, the table built at `tableScale`.
inline float Life(State& s, std::vector<float> history, float tableScale = 1.0f) {
  SetHistory(s, history);
  s.table.tableScale = tableScale;
  EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  platform::draw::RecordingTarget surface;
  NullNotchHooks hooks;
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  return s.result.life;
}

}  // namespace tiven::engine::testing
