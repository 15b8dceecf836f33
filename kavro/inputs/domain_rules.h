// The domains of the values that both an input box and the job-file reader take: one rule per
// value, so that a job file cannot bring in what the box refuses (a stress ratio of 1, which
// makes the life infinite, or an initial crack beyond the final one, which ends the run at 0
// cycles). Plain C++, no window: the boxes (kavro/shell/ui, kavro/diagrams/ui) word their
// refusal as the box does; the job file names the value in its refusal.
#pragma once

#include <cmath>
#include <optional>
#include <string>

namespace kavro::inputs {

// Stress ratio R of the material data: -1 <= R < 1. Not a number lies outside.
inline bool StressRatioInDomain(double r) { return r >= -1 && r < 1; }

// Growth constant C of a da/dN segment: 1E-100 < C < 1E-5, both bounds refused. The box
// refuses with the bare "Sorry, Data Incorrect!"; the condition serves the job file.
inline std::optional<std::string> GrowthConstantOutside(double c) {
  if (c > 1e-100 && c < 1e-5) return std::nullopt;
  return c >= 1e-5 ? "(C >= 1E-5)" : "(C <= 1E-100)";
}

// Growth exponent n of a da/dN segment: above 1, in single precision as the box holds it.
inline std::optional<std::string> GrowthExponentOutside(double n) {
  const float v = static_cast<float>(n);
  if (v > 1 && std::isfinite(v)) return std::nullopt;
  return "(n <= 1)";
}

// Walker's gamma or the two-parameter p (the box of segment 1): 0 < gamma < 1.
inline std::optional<std::string> GammaOutside(double gamma) {
  const float v = static_cast<float>(gamma);
  if (v > 0 && v < 1) return std::nullopt;
  return v >= 1 ? "(Ga >= 1)" : "(Ga <= 0)";
}

// Threshold Kth of segment 1 against the toughness Kc: 0 <= Kth < Kc, single precision.
inline std::optional<std::string> ThresholdOutside(double kth, double kc) {
  const float v = static_cast<float>(kth);
  if (v >= 0 && v < static_cast<float>(kc)) return std::nullopt;
  return v >= static_cast<float>(kc) ? "(Kth >= Kc)" : "(Kth < 0)";
}

// Range of the typed loading's top level (the SS box of the spectrum and distribution
// windows): above 0. The condition as the box words it.
inline std::optional<std::string> LoadingRangeOutside(double range) {
  if (range > 0) return std::nullopt;
  return range == 0 ? " (SS = 0)" : " (SS < 0)";
}

// The two values of the linear crack loading (the S1/Sref and S2/Sref boxes of the
// crack-loading window): -50 <= S/Sref <= 50, both bounds taken; not a number lies outside.
// The boxes refuse with the bare "Sorry, Data Incorrect!"; the condition serves the job file.
inline constexpr double kLargestRelativeCrackLoading = 50;
inline std::optional<std::string> RelativeCrackLoadingOutside(double s) {
  if (s >= -kLargestRelativeCrackLoading && s <= kLargestRelativeCrackLoading) return std::nullopt;
  return "(|S/Sref| > 50)";
}

// The two positions x1 and x2 of the linear crack loading (the stress given at two points,
// drawn as a straight line through them). No box edits them: the crack-loading window puts
// them at 0 and 1 and a geometry keeps them. What is refused is this program's own choice:
// what the line cannot be drawn through, a position that is not a finite number or two
// positions that are the same (the gradient (S2 - S1) / (x2 - x1) undefined), and x2 before
// x1, which every point table keeps in ascending order. Each gives nothing for positions
// taken, else the broken condition.
inline std::optional<std::string> LinearCrackLoadingPositionsOutside(double x1, double x2) {
  if (!std::isfinite(x1) || !std::isfinite(x2)) return "(x not a number)";
  if (x1 == x2) return "(x1 = x2: no gradient)";
  if (x2 < x1) return "(x2 < x1)";
  return std::nullopt;
}

// A reference stress Sref, MPa, as the Sref box of the crack-loading window takes it (for the
// crack loading and for the residual stresses): 1 <= |Sref|, -10000 <= Sref < 10000, in single
// precision as the box holds it; not a number lies outside. The box refuses with the bare
// "Sorry, Data Incorrect!"; the condition serves the job file.
inline constexpr double kLargestReferenceStress = 10000;
inline std::optional<std::string> ReferenceStressOutside(double sref) {
  const float v = static_cast<float>(sref);
  if (v >= -kLargestReferenceStress && v < kLargestReferenceStress && std::abs(v) >= 1) {
    return std::nullopt;
  }
  if (std::abs(v) < 1) return "(|Sref| < 1)";
  return "(|Sref| >= 10000)";
}

// The reference stress of the crack loading has a second box: the range box of the spectrum
// and distribution windows sets it to the range it takes (any range above 0). So a value either
// box writes is inside.
inline std::optional<std::string> CrackLoadingReferenceOutside(double sref) {
  if (!LoadingRangeOutside(static_cast<float>(sref))) return std::nullopt;
  return ReferenceStressOutside(sref);
}

// Where a crack size lies against its domain.
enum class CrackDomain { kInside, kBelow, kAbove };

// Initial crack ai (mm) against the crack-size limits of the committed geometry: smallest <=
// ai < largest, compared in single precision as the box holds it. Not a number lies above.
inline CrackDomain InitialCrackDomain(double ai, double smallest, double largest) {
  const float a = static_cast<float>(ai);
  if (a < static_cast<float>(smallest)) return CrackDomain::kBelow;
  if (!(a < static_cast<float>(largest))) return CrackDomain::kAbove;
  return CrackDomain::kInside;
}

// Final crack af (mm): ai <= af <= largest + 0.0001 mm, in single precision. Not a number
// lies below.
inline CrackDomain FinalCrackDomain(double af, double ai, double largest) {
  const float f = static_cast<float>(af);
  if (!(f >= static_cast<float>(ai))) return CrackDomain::kBelow;
  if (f > static_cast<float>(largest + 0.0001)) return CrackDomain::kAbove;
  return CrackDomain::kInside;
}

// Crack aspect ratio a/c against the a/c limits of the committed geometry: smallest <= a/c <=
// largest, both bounds taken, compared in single precision as the box holds it. Not a number
// lies below.
inline CrackDomain AspectRatioDomain(double ratio, double smallest, double largest) {
  const float v = static_cast<float>(ratio);
  if (!(v >= static_cast<float>(smallest))) return CrackDomain::kBelow;
  if (v > static_cast<float>(largest)) return CrackDomain::kAbove;
  return CrackDomain::kInside;
}

// The a/c limits themselves, as the geometry sets them (kavro/geometry/crack_size_limits.cpp):
// from 0 to 2, the smallest not above the largest.
inline constexpr double kLargestAspectRatioLimit = 2.0;
inline bool AspectRatioLimitsInDomain(double smallest, double largest) {
  return smallest >= 0 && smallest <= largest && largest <= kLargestAspectRatioLimit;
}

// The constants of the cyclic curve and the KQ model, as the boxes of the cyclic-curve window
// and the E box of the da/dN window take them: each gives nothing for a value inside, else the
// broken condition as the box's refusal shows it. The boxes hold the value in single
// precision and compare it so; a value no single can hold (a file's double) lies outside.

// The value as a box holds it; nothing when no single holds it.
inline std::optional<float> HeldAsSingle(double value) {
  const float held = static_cast<float>(value);
  if (!std::isfinite(held)) return std::nullopt;
  return held;
}

// Cyclic strength coefficient K', MPa: above 1.
inline std::optional<std::string> CyclicCoefficientOutside(double k) {
  const std::optional<float> v = HeldAsSingle(k);
  if (!v || !(*v > 1)) return "(K' < 1)";
  return std::nullopt;
}

// Cyclic strain-hardening exponent n': above 0, at most 1.
inline std::optional<std::string> CyclicExponentOutside(double n) {
  const std::optional<float> v = HeldAsSingle(n);
  if (v && *v > 1) return "(n' > 1)";
  if (!v || !(*v > 0)) return "(n' < 0)";
  return std::nullopt;
}

// Young's modulus E, MPa: from 10000 on (both the da/dN and the cyclic-curve window's box).
inline std::optional<std::string> ModulusOutside(double e) {
  const std::optional<float> v = HeldAsSingle(e);
  if (!v || !(*v >= 10000)) return "(E <10000)";
  return std::nullopt;
}

// Cyclic yield strength Sy', MPa: the box takes every value it can hold.
inline std::optional<std::string> CyclicYieldOutside(double sy) {
  if (!HeldAsSingle(sy)) return "(Sy' not a number)";
  return std::nullopt;
}

// Poisson's ratio v: above 0, at most 0.5.
inline std::optional<std::string> PoissonRatioOutside(double nu) {
  const std::optional<float> v = HeldAsSingle(nu);
  if (v && *v > 0.5f) return "(v > 0.5)";
  if (!v || !(*v > 0)) return "(v < 0)";
  return std::nullopt;
}

// Length r of the KQ crack-tip model, mm: above 0, at most 0.01 mm. Its box refuses without a
// message; the condition names the domain.
inline std::optional<std::string> KqLengthOutside(double r) {
  const std::optional<float> v = HeldAsSingle(r);
  if (!v || !(*v > 0) || *v > 0.01f) return "(0 < r <= 0.01mm)";
  return std::nullopt;
}

// Scaling factor k of a loading (the RSF box of the history window): not 0, and the scaled
// extremes below 10000 in magnitude. The condition as the box words it.
inline constexpr double kLargestScaledStress = 10000;
inline std::optional<std::string> ScalingFactorOutside(double k, double largest, double smallest) {
  if (k == 0 || !(std::abs(k * largest) < kLargestScaledStress) ||
      !(std::abs(k * smallest) < kLargestScaledStress)) {
    return "(|RSF| to big)";
  }
  return std::nullopt;
}

// The random-variable panel: the C.O.V. and the truncation limits Xmin and Xmax (relative to
// the nominal value) of a slot that is random (distribution type 1 or more). Each gives
// nothing for a value inside, else the panel's own refusal. Compared in single precision, as
// the panel holds them; not a number lies outside.
inline constexpr float kSmallestCov = 0.01f;
inline constexpr float kLargestCov = 1.0f;
inline constexpr float kSmallestLimit = 0.01f;
inline constexpr float kLargestLimit = 3.5f;

inline std::optional<std::string> CovOutside(float cov) {
  if (cov >= kSmallestCov && cov <= kLargestCov) return std::nullopt;
  return "C.O.V. out of range (0.01-1.0).";
}

// Xmin against its range and the slot's Xmax.
inline std::optional<std::string> LowerLimitOutside(float xMin, float xMax) {
  if (!(xMin >= kSmallestLimit && xMin <= kLargestLimit)) return "Xmin out of range (0.01 - 3.5).";
  if (xMin > xMax) return "Xmin greater than Xmax.";
  return std::nullopt;
}

// Xmax against its range (up to `largest`: 3.5, for a/c the largest a/c of the geometry;
// `largestText` as the panel shows it) and the slot's Xmin.
inline std::optional<std::string> UpperLimitOutside(float xMax, float xMin, float largest,
                                                    const std::string& largestText) {
  if (!(xMax >= kSmallestLimit && xMax <= largest)) {
    return "Xmax out of range (0.01 - " + largestText + ").";
  }
  if (xMax <= xMin) return "Xmax smaller than Xmin.";
  return std::nullopt;
}

// The correlation of a C that follows n (log10 C = A + B n): A below -3, B (in MPa) not above 0.
inline bool CorrelationInterceptInDomain(double a) { return a < -3; }
inline bool CorrelationSlopeInDomain(double b) { return b <= 0; }

}  // namespace kavro::inputs
