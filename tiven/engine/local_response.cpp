#include "tiven/engine/local_response.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tiven::engine {
namespace {

// Limit of the zone-parameter search; an excursion of several hundred times the yield stress
// (or a bending gradient beyond double precision) would need more.
constexpr int kMaxZoneSteps = 1000000;

double FirstPoint(const NotchLoadSequence& sequence) {
  return sequence.seq.size() > 1 ? sequence.seq[1] : 0.0;
}

// Masing factor of the walk: the branch starts at a reversal, or the residual stress opposes
// the first load.
double MasingFactor(std::int32_t j, const NotchData& notch, const NotchLoadSequence& sequence) {
  const bool reversal =
      static_cast<double>(notch.residualStress) * FirstPoint(sequence) < 0 || j > 1;
  return reversal ? 2.0 * sequence.direction : sequence.direction;
}

// v / f. The Masing factor of a walk is +-1 or +-2, whose reciprocal is exact: multiplying by
// it gives the quotient to the bit, without the latency of a division.
double OverFactor(double v, double f) {
  if (f == 2.0) return v * 0.5;
  if (f == -2.0) return v * -0.5;
  if (f == 1.0) return v;
  if (f == -1.0) return -v;
  return v / f;
}

double KtSquared(const NotchData& notch) { return static_cast<double>(notch.kt) * notch.kt; }

bool ZeroExcursion(const NotchLoadSequence& sequence) {
  return sequence.dX == 0 || sequence.direction == 0;
}

// A table never built is built as it stands (the pass builds it before any walk).
CurveTableStatus EnsureBuilt(const NotchProblemDefinition& problem,
                             const databases::StrainLifeMaterialData& material,
                             const NotchData& notch, NotchCurveTable& table) {
  if (table.n > 0) return CurveTableStatus::kBuilt;
  return BuildCyclicCurveTable(problem, material, notch, table);
}

// Enlarges the table for a walk that ran off its end.
CurveTableStatus Enlarge(const NotchProblemDefinition& problem,
                         const databases::StrainLifeMaterialData& material, const NotchData& notch,
                         NotchCurveTable& table, LocalWalkSums& sums) {
  sums.Clear();
  EnlargeTableScale(table);
  return BuildCyclicCurveTable(problem, material, notch, table);
}

// Segments added up at a time when a walk goes beyond the sums: a short history pays for no
// more of the table than it walks.
constexpr std::int32_t kSumsAhead = 8;

// Adds up the sums of the run through segment `through`.
void AddUp(LocalWalkSums::Run& run, const NotchCurveTable& table, std::int32_t through) {
  const double f = run.f;
  std::int32_t i = run.count;
  if (i == 0) {
    run.stress[0] = 0;
    run.strain[0] = 0;
    run.energy[0] = 0;
  }
  double stress = run.stress[i], strain = run.strain[i], energy = run.energy[i];
  for (++i; i <= through; ++i) {
    stress += f * table.dS[i];
    strain += f * table.de[i];
    // Trapezoid rule: the strain increment times the mean of start and end stress.
    energy += f * table.de[i] * (2 * stress - f * table.dS[i]) / 2;
    run.stress[i] = stress;
    run.strain[i] = strain;
    run.energy[i] = energy;
  }
  run.count = through;
  // The entry after the last one added up stops a scan.
  run.stress[through + 1] = std::numeric_limits<double>::infinity();
  run.strain[through + 1] = std::numeric_limits<double>::infinity();
}

// The segment in which the walk of the run reaches x: the first one whose end lies at or
// beyond it in stress (or strain); n + 1 when none does.
std::int32_t ReachingSegment(LocalWalkSums::Run& run, const NotchCurveTable& table, double x,
                             bool byStrain) {
  const std::int32_t n = table.n;
  const double reach = std::fabs(x);
  const double* sums = byStrain ? run.strain.data() : run.stress.data();
  if (run.count == 0) AddUp(run, table, std::min(n, kSumsAhead));
  std::int32_t i = 1;
  for (;;) {
    for (;; i += 2) {
      if (!(reach > std::fabs(sums[i]))) break;
      if (!(reach > std::fabs(sums[i + 1]))) {
        i += 1;
        break;
      }
    }
    if (i <= run.count || i > n) return i;
    AddUp(run, table, std::min(n, i + kSumsAhead - 1));
  }
}

// The stress of the excursion dX (MPa, its size), which the plasticity correction holds
// against the branch yield stress and takes into the zone equation. A stress input is that
// stress. A strain input is turned into the stress that the same loading given as stress would
// have, so that both give one local response and one life:
// - nominal level: the nominal stress of the nominal strain on the cyclic curve (doubled on a
//   reversal branch), which the nominal walk of SolveLocalResponseFromStrain has just found;
// - local elastic level: Hooke's law, E |dX|, the local elastic stress whose target
//   (E dX)^2/(2E) is the strain input's E dX^2/2 (and Neuber's (E dX)^2/E its E dX^2).
// Taken as a stress, the strain itself (a few thousandths) never exceeds the yield stress and
// the plastic zone would never be allowed for.
double ExcursionStress(const NotchProblemDefinition& problem,
                       const databases::StrainLifeMaterialData& material,
                       const NotchLoadSequence& sequence) {
  if (problem.inputKind != kStrainInput) return std::fabs(sequence.dX);
  if (problem.analysisLevel == analysis_level::kLocalElastic) {
    return static_cast<double>(material.modulus) * std::fabs(sequence.dX);
  }
  return std::fabs(sequence.excursionStress);
}

// The stress of the first-loading curve at the strain y (its sign kept) when |y| lies on the
// first segment of the table. That segment is the chord from the origin to the first point,
// which carries the first point's plastic strain ep1 (1.4e-6) down to zero in proportion,
// where the curve has next to none: read on the chord, a small strain would give a stress
// lower than the curve's by the share ep1 E*/St(2) (0.1 to 0.5 % on usual materials), and
// the loading given as strain a lower strain energy and a longer life (by up to 5 %) than
// the same loading given as the stress of that strain, which the stress walk reaches
// exactly. The curve through the table's first point, eps = s/E* + ep1 (s/St(2))^(1/n')
// (Ramberg-Osgood with the table's constants), is solved for s by Newton's method; from the
// elastic stress E* y above the root, its convex rise keeps every step above it.
double FirstSegmentStress(double y, const NotchCurveTable& table,
                          const databases::StrainLifeMaterialData& material) {
  const double eStar = table.workingModulus;
  const double top = table.st[2];
  const double ep1 = static_cast<double>(table.et[2]) - top / eStar;
  const double reach = std::fabs(y);
  const double exponent = 1.0 / material.cyclicExponent;
  double s = std::min(eStar * reach, top);
  if (ep1 > 0 && s > 0) {
    for (int k = 0; k < 60; ++k) {
      const double plastic = ep1 * std::pow(s / top, exponent);
      const double excess = s / eStar + plastic - reach;
      const double slope = 1 / eStar + exponent * plastic / s;
      const double next = s - excess / slope;
      if (!(next > 0 && next < s)) break;
      const bool settled = s - next <= 1e-13 * s;
      s = next;
      if (settled) break;
    }
  }
  return y < 0 ? -s : s;
}

}  // namespace

LocalWalkSums::Run& LocalWalkSums::Of(double f) {
  for (auto& run : runs_) {
    if (run.f == f) return run;
  }
  if (other_.f != f) {
    other_.f = f;
    other_.count = 0;
  }
  return other_;
}

CurveTableStatus SolveLocalResponseFromStress(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table) {
  LocalWalkSums sums;
  return SolveLocalResponseFromStress(j, b, problem, material, notch, sequence, table, sums);
}

CurveTableStatus SolveLocalResponseFromStress(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table, LocalWalkSums& sums) {
  const bool localLevel = problem.analysisLevel == analysis_level::kLocalElasticPlastic;
  const double offset = problem.analysisLevel == analysis_level::kNominal ? 0.0 : b;
  if (ZeroExcursion(sequence)) {
    // Nothing to walk; the local stress stays where the branch starts.
    sequence.target = localLevel ? offset : 0.0;
    return CurveTableStatus::kBuilt;
  }
  if (table.n <= 0) sums.Clear();
  CurveTableStatus status = EnsureBuilt(problem, material, notch, table);
  if (status != CurveTableStatus::kBuilt) return status;
  for (;;) {  // a rebuilt table starts the walk again
    const double f = MasingFactor(j, notch, sequence);
    const double x = offset + sequence.dX;  // the stress the walk must reach
    // Segments are passed while x lies beyond their end; the last one only in part.
    LocalWalkSums::Run& run = sums.Of(f);
    const std::int32_t i = ReachingSegment(run, table, x, false);
    if (i > table.n) {
      status = Enlarge(problem, material, notch, table, sums);
      if (status != CurveTableStatus::kBuilt) return status;
      continue;
    }
    double stress = run.stress[i];
    double strain = run.strain[i];
    double energy = run.energy[i - 1];
    const double t = OverFactor((f * table.dS[i] + x - stress) / table.dS[i], f);
    energy += t * f * table.de[i] * (x + stress - f * table.dS[i]) / 2;
    stress = x;
    strain += (t - 1) * f * table.de[i];
    if (localLevel) {
      sequence.target = stress;
    } else if (problem.localRule == local_rule::kEsed) {
      sequence.target = KtSquared(notch) * energy;
    } else {
      sequence.target = KtSquared(notch) * stress * strain;
    }
    return status;
  }
}

CurveTableStatus SolveLocalResponseFromStrain(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table) {
  LocalWalkSums sums;
  return SolveLocalResponseFromStrain(j, b, problem, material, notch, sequence, table, sums);
}

CurveTableStatus SolveLocalResponseFromStrain(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table, LocalWalkSums& sums) {
  if (ZeroExcursion(sequence)) {
    sequence.target = 0;
    sequence.excursionStress = 0;
    return CurveTableStatus::kBuilt;
  }
  const double offset = problem.analysisLevel == analysis_level::kNominal ? 0.0 : b;
  if (table.n <= 0) sums.Clear();
  CurveTableStatus status = EnsureBuilt(problem, material, notch, table);
  if (status != CurveTableStatus::kBuilt) return status;
  for (;;) {
    const double f = MasingFactor(j, notch, sequence);
    const double x = offset + sequence.dX;  // the strain the walk must reach
    LocalWalkSums::Run& run = sums.Of(f);
    const std::int32_t i = ReachingSegment(run, table, x, true);
    if (i > table.n) {
      status = Enlarge(problem, material, notch, table, sums);
      if (status != CurveTableStatus::kBuilt) return status;
      continue;
    }
    double stress = run.stress[i];
    double strain = run.strain[i];
    double energy = run.energy[i - 1];
    if (i == 1) {
      // The point of the table at the stress of the curve, as the stress walk reaches it.
      const double s = f * FirstSegmentStress(OverFactor(x, f), table, material);
      const double t = OverFactor((f * table.dS[i] + s - stress) / table.dS[i], f);
      energy += t * f * table.de[i] * (s + stress - f * table.dS[i]) / 2;
      strain += (t - 1) * f * table.de[i];
      stress = s;
    } else {
      const double t = OverFactor((f * table.de[i] + x - strain) / table.de[i], f);
      const double segmentStart = stress - f * table.dS[i];
      stress = segmentStart + t * f * table.dS[i];
      energy += t * f * table.de[i] * (segmentStart + stress) / 2;
      strain = x;
    }
    sequence.excursionStress = stress;
    if (problem.localRule == local_rule::kEsed) {
      sequence.target = KtSquared(notch) * energy;
    } else {
      sequence.target = KtSquared(notch) * stress * strain;
    }
    return status;
  }
}

bool EsedPlasticityCorrection(float& factor, const NotchProblemDefinition& problem,
                              const databases::StrainLifeMaterialData& material,
                              const NotchData& notch, const NotchLoadSequence& sequence,
                              const NotchCurveTable& table) {
  const double nu = material.poissonRatio;
  const bool planeStrain = problem.planeCode == plane_code::kPlaneStrain;
  const bool bending = problem.sectionLoading == section_loading::kBending;
  const double yield = table.branchYieldStress;

  // Biaxiality term.
  const double a = planeStrain ? 1 - nu - 2 * nu * nu : 1 - nu;
  // Gradient ratio of bending.
  const double beta =
      static_cast<double>(notch.neutralAxisDistance) / static_cast<double>(notch.notchRadius);
  // Equivalent-stress factor.
  const double q = planeStrain ? std::sqrt(nu * nu - nu + 1) : 1.0;

  const double excursion = ExcursionStress(problem, material, sequence);
  // The local elastic stress of the excursion: Kt times the nominal one; at the local elastic
  // level the excursion is the local elastic stress itself (Kt is not used there).
  const double kt = problem.analysisLevel == analysis_level::kLocalElastic
                        ? 1.0
                        : static_cast<double>(notch.kt);
  // Elastic: the local elastic stress does not exceed the branch yield stress. The factor is
  // exactly 1 then (the formula below gives F = 1, r = 0.5, but its rounded numerator over
  // the unrounded denominator can miss 1 by one unit).
  if (!(static_cast<float>(excursion * kt * q) > table.branchYieldStress)) {
    factor = 1.0f;
    return true;
  }
  if (bending && !(beta > 0 && std::isfinite(beta))) {
    factor = 1.0f;
    return false;
  }
  if (!(yield > 0)) {
    factor = 1.0f;
    return false;
  }
  // The zone parameter r > 0.5 at which g(r) = G.
  double r = 0.5;
  const double target = 2 * std::sqrt(2.0) * yield / excursion / kt;
  const double biaxial = planeStrain ? (1 - 2 * nu) * (1 - 2 * nu) : 1.0;
  auto g = [&](double rr) {
    double value = std::sqrt(biaxial / rr + 0.75 / (rr * rr * rr));
    if (bending) value *= (0.5 - rr) / beta + 1;
    return value;
  };
  // g falls with r: step on while g > G, step back and halve the step when past the root.
  double h = 0.5;
  bool found = false;
  for (int steps = 0; steps < kMaxZoneSteps; ++steps) {
    r += h;
    const double gr = g(r);
    if (std::fabs(static_cast<float>((target - gr) / target)) < 0.001f) {
      found = true;
      break;
    }
    if (!(gr > target)) {
      r -= h;
      h /= 2;
    }
  }
  // The plastic-zone factor F at r.
  double p = std::sqrt(1 / r) + 0.5 * std::pow(1 / r, 1.5);
  double f;
  if (bending) {
    p *= (0.5 - r) / beta + 1;
    f = ((2 * std::sqrt(2.0) / (3 * beta) - 2 * std::pow(r, 1.5) / (3 * beta) + 2 * std::sqrt(r) -
          (2 * beta + 1) * std::sqrt(1 / r) / (2 * beta)) /
             p -
         r + 0.5) /
            r +
        1;
  } else {
    f = ((2 * std::sqrt(r) - std::sqrt(1 / r)) / p - r + 0.5) / r + 1;
  }
  // The correction.
  const double zone = 0.25 * (1 + nu) / (r * r);
  const float numerator = static_cast<float>(f * f * f * (a + zone));
  factor = static_cast<float>(numerator / (f * f * a + zone));
  return found;
}

}  // namespace tiven::engine
