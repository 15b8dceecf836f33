#include "tiven/engine/cyclic_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"

namespace tiven::engine {
namespace {

using platform::runtime::RoundHalfEven;

constexpr double kFirstPlasticStrain = 1.4e-6;  // plastic strain of the first table point
constexpr double kOffsetStep = 2e-7;            // raise of the first point when the step is 0
// p reaches 1 after this many raises; a K* that still gives a step below 1 MPa then is a few
// MPa at most and cannot be tabulated.
constexpr long kMaxOffsetSteps = 5000000;
constexpr int kShortTableSegments = 21;
constexpr int kGrowthTestPoint = 25;

// Rounds to a whole number that a 16-bit integer holds; false when it does not fit.
bool RoundToInt16(double value, double& rounded) {
  const double r = RoundHalfEven(value);
  if (!(r >= -32768.0 && r <= 32767.0)) return false;
  rounded = r;
  return true;
}

bool PositiveFinite(double value) { return value > 0 && std::isfinite(value); }

bool ValidMaterial(const NotchProblemDefinition& problem,
                   const databases::StrainLifeMaterialData& material) {
  if (!PositiveFinite(material.modulus) || !PositiveFinite(material.cyclicCoefficient) ||
      !PositiveFinite(material.cyclicExponent)) {
    return false;
  }
  if (problem.planeCode == plane_code::kPlaneStrain) {
    const double nu = material.poissonRatio;
    if (!(1.0 - nu * nu > 0)) return false;
  }
  return true;
}

double Sign(double value) { return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0); }

template <typename Increments>
void WalkFirstLoading(double a, std::int32_t& i, NotchCurveTable& table,
                      const Increments& increments) {
  const double half = std::fabs(a) / 2;
  const double sign = Sign(a);
  double passed = 0;
  for (i = 1; i <= table.n; ++i) {
    if (half > std::fabs(passed + increments[i])) {
      table.m[i] = sign;
      passed += increments[i];
    } else {
      table.m[i] = (half - passed) * sign / increments[i];
      return;
    }
  }
}

}  // namespace

std::string CurveTableMessage(CurveTableStatus status,
                              const databases::StrainLifeMaterialData& material) {
  using platform::runtime::NumberText;
  switch (status) {
    case CurveTableStatus::kBuilt:
      return {};
    case CurveTableStatus::kInvalidMaterial:
      return "The cyclic curve cannot be tabulated: E = " + NumberText(material.modulus) +
             ", K' = " + NumberText(material.cyclicCoefficient) +
             ", n' = " + NumberText(material.cyclicExponent) +
             " must all be above 0 (and Poisson's ratio below 1 in plane strain).";
    case CurveTableStatus::kStressOutOfRange:
      return "The cyclic curve cannot be tabulated: its stress step would exceed 32767 MPa or "
             "its strains the range of single precision (K' = " +
             NumberText(material.cyclicCoefficient) +
             ", n' = " + NumberText(material.cyclicExponent) +
             ", or the residual stress or a load excursion is too large).";
    case CurveTableStatus::kStepTooSmall:
      return "The cyclic curve cannot be tabulated: K' = " +
             NumberText(material.cyclicCoefficient) + " is too small for a stress step of 1 MPa.";
  }
  return {};
}

void EnlargeTableScale(NotchCurveTable& table) {
  table.tableScale = static_cast<float>(1.2 * table.tableScale);
}

CurveTableStatus BuildCyclicCurveTable(const NotchProblemDefinition& problem,
                                       const databases::StrainLifeMaterialData& material,
                                       const NotchData& notch, NotchCurveTable& table) {
  if (!ValidMaterial(problem, material)) return CurveTableStatus::kInvalidMaterial;
  const float nPrime = material.cyclicExponent;
  const double inverseN = 1.0 / nPrime;
  // The comparison is made with the single-precision value of 0.01.
  const bool shortTable = nPrime < 0.01f;

  // Working constants.
  if (problem.planeCode == plane_code::kPlaneStrain) {
    const double nu = material.poissonRatio;
    table.workingModulus = static_cast<float>(material.modulus / (1.0 - nu * nu));
    table.workingCoefficient = static_cast<float>(material.cyclicCoefficient *
                                                  std::pow(2.0 / std::sqrt(3.0), nPrime + 1.0));
  } else {
    table.workingModulus = material.modulus;
    table.workingCoefficient = material.cyclicCoefficient;
  }
  const double eStar = table.workingModulus;
  const double kStar = table.workingCoefficient;
  if (!PositiveFinite(eStar) || !PositiveFinite(kStar)) return CurveTableStatus::kInvalidMaterial;

  for (;;) {  // the growth test of step 7 starts the build again
    const int n = shortTable ? kShortTableSegments : kTableSegments;
    table.st[1] = 0;
    table.et[1] = 0;
    double p = 0;  // plastic-strain offset of the first point

    // First point and stress step; the first point is raised while the step
    // rounds to zero.
    double firstStress = 0;
    double step = 0;
    for (long raises = 0;; ++raises) {
      if (shortTable) {
        if (!RoundToInt16(kStar * 0.5 * table.tableScale, firstStress)) {
          return CurveTableStatus::kStressOutOfRange;
        }
        table.st[2] = static_cast<float>(firstStress);
        table.et[2] =
            static_cast<float>(firstStress / eStar + std::pow(firstStress / kStar, inverseN));
        // The scale is already in the first point; it enters the step only through it.
        if (!RoundToInt16(firstStress / 20.0, step)) return CurveTableStatus::kStressOutOfRange;
        if (step == 0) return CurveTableStatus::kStepTooSmall;
      } else {
        if (!RoundToInt16(kStar * std::pow(p + kFirstPlasticStrain, nPrime), firstStress)) {
          return CurveTableStatus::kStressOutOfRange;
        }
        table.st[2] = static_cast<float>(firstStress);
        // The offset p enters the stress only.
        table.et[2] = static_cast<float>(firstStress / eStar + kFirstPlasticStrain);
        if (!RoundToInt16(firstStress / 20.0 * table.tableScale, step)) {
          return CurveTableStatus::kStressOutOfRange;
        }
      }
      if (step != 0) break;
      if (raises >= kMaxOffsetSteps) return CurveTableStatus::kStepTooSmall;
      p += kOffsetStep;
    }
    // The short table reaches K* x (table scale), and its strains (S/K*)^(1/n') grow with a
    // power of the scale above 100: the highest point must fit single precision (n' = 0.005
    // at 1.728 K*: 1e47).
    if (shortTable) {
      const double top = firstStress + (n - 1) * step;
      if (!std::isfinite(static_cast<float>(top / eStar + std::pow(top / kStar, inverseN)))) {
        return CurveTableStatus::kStressOutOfRange;
      }
    }
    table.deltaSt = step;
    table.n = static_cast<std::int16_t>(n);

    // The first segment.
    table.dS[1] = table.st[2];
    table.de[1] = table.et[2];
    table.c[1] = table.de[1] / table.dS[1];

    // The other points and segments.
    for (int i = 3; i <= n + 1; ++i) {
      table.st[i] = static_cast<float>(static_cast<double>(table.st[i - 1]) + step);
      const double stress = table.st[i];
      table.et[i] = static_cast<float>(stress / eStar + std::pow(stress / kStar, inverseN));
      table.dS[i - 1] = static_cast<double>(table.st[i]) - table.st[i - 1];
      table.de[i - 1] = static_cast<double>(table.et[i]) - table.et[i - 1];
      table.c[i - 1] = table.de[i - 1] / table.dS[i - 1];
    }
    // A short table leaves nothing of an earlier, longer one behind.
    for (int i = n + 2; i < kTableSize; ++i) {
      table.st[i] = 0;
      table.et[i] = 0;
    }
    for (int i = n + 1; i < kTableSize; ++i) {
      table.dS[i] = 0;
      table.de[i] = 0;
      table.c[i] = 0;
    }

    // Growth test against point 25, or the highest point of a short table.
    const int testPoint = std::min(kGrowthTestPoint, n + 1);
    if (std::fabs(notch.residualStress) > table.st[testPoint]) {
      EnlargeTableScale(table);
      continue;
    }
    return CurveTableStatus::kBuilt;
  }
}

float EffectiveInputConversionFactor(const NotchProblemDefinition& problem,
                                     const databases::StrainLifeMaterialData& material,
                                     const databases::NotchSelectedLoading& loading) {
  if (problem.planeCode == plane_code::kPlaneStrain && problem.inputKind == kStrainInput &&
      problem.analysisLevel == analysis_level::kLocalElasticPlastic) {
    const double nu = material.poissonRatio;
    return static_cast<float>(loading.inputConversionFactor / (1.0 - nu * nu));
  }
  return loading.inputConversionFactor;
}

void UpdateSegmentMemory(double a, std::int32_t& i, NotchCurveTable& table) {
  WalkFirstLoading(a, i, table, table.dS);
}

void UpdateSegmentMemoryStrain(double a, std::int32_t& i, NotchCurveTable& table) {
  WalkFirstLoading(a, i, table, table.de);
}

}  // namespace tiven::engine
