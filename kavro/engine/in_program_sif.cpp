/*
 * Turns a crack size into a geometry factor and a stress intensity for welded joints and compact
 * specimens. WeldedJointSif and CompactSpecimenSif read the crack records, pass plain numbers to
 * the factor functions and scale the factor they get back. The factor functions touch no shared
 * state, while WeldedJointSif also writes to the records. Both entry points return early on
 * unusable input without assigning KaApplied or Fa, so the caller must set these beforehand.
 */
#include "kavro/engine/in_program_sif.h"

#include <algorithm>
#include <cmath>

#include "kavro/records/engine_records.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {
namespace {

namespace joint {
inline constexpr std::int16_t kButtWeld = 2;
inline constexpr std::int16_t kCoverPlate = 3;
inline constexpr std::int16_t kStiffener = 4;
inline constexpr std::int16_t kGusset = 5;
inline constexpr std::int16_t kCruciform = 6;
}  // namespace joint

inline constexpr std::int16_t kEdgeCrackCase = 2;
inline constexpr float kEdgeCrackSurfaceLength = 1000000.0f;  // 2c of a straight-fronted crack
inline constexpr double kSmallestButtWeldMkBase = 1e-6;       // of 5a/t

}  // namespace

double SqrtPiA(double a) { return std::sqrt(kSifPi * std::max(a, 0.0) / 1000.0); }

float ButtWeldExponent(float angleDegrees) {
  const double angle = std::max(angleDegrees, 0.0f);
  // An angle of 45 degrees gives ln(3.646) / 2.3, about 0.562.
  return static_cast<float>(std::log(1.0 + 0.0588 * angle) / 2.3);
}

WeldToeFactors ComputeWeldToeFactors(const WeldToeInputs& in) {
  WeldToeFactors f;
  const double a = std::max(in.a, 0.0);

  // Surface length of the crack by joint; an edge crack is straight-fronted.
  switch (in.joint) {
    case joint::kButtWeld:
      f.twoC = static_cast<float>(2.0 * a);
      break;
    case joint::kCoverPlate:
    case joint::kStiffener:
      f.twoC = static_cast<float>(6.34 * a - 0.27);
      // The linear fit falls below 2a for a under about 0.062 mm and is negative near zero. At a =
      // 0.05 it gives 0.047, so 0.1 is used; this keeps r at or below 1/2.
      if (2.0 * a > f.twoC) f.twoC = static_cast<float>(2.0 * a);
      break;
    case joint::kGusset:
      // The constant term keeps 2c positive at a = 0, so r starts at 0 here and not at 1/2.
      f.twoC = static_cast<float>(2.58 * a + 6.71);
      break;
    default:
      break;
  }
  // Must follow the switch, because it replaces the joint's own length. In a crack-growth run a =
  // 10 then gives r = 1e-5, which makes shape and surface practically 1.
  if (in.crackCase == kEdgeCrackCase) f.twoC = kEdgeCrackSurfaceLength;

  if (in.target == target::kCrackGrowth) {
    // 2c = 0 only at a = 0, where 2c = 2a for every joint that can reach it: r -> 1/2.
    f.r = f.twoC > 0.0f ? static_cast<float>(a / f.twoC) : 0.5f;
  } else {
    f.r = static_cast<float>(std::max(in.initialAspectRatio, 0.0) / 2.0);
  }
  // Read back from the single-precision field, so the terms below use the same rounded r that the
  // caller receives.
  const double r = f.r;

  // 1 / sqrt(Q), Newman-Raju (1981) Q = 1 + 1.464 (a/c)^1.65 with a/c = 2r.
  f.shape = static_cast<float>(1.0 / std::sqrt(1.0 + 4.5945 * std::pow(r, 1.65)));
  f.surface = static_cast<float>(1.0 - 0.16 * r);
  f.b = static_cast<float>(2.4407 * std::exp(-r / 0.0506) + 0.18705);
  // At r = 0 the exponentials cancel and g is 0, leaving b, about 2.628, as the only
  // thickness-dependent part of fw.
  f.g = static_cast<float>(0.784327 *
                           (1.0 - std::exp(-45.67952 * r) -
                            (10.14107 / 13.84068) * (1.0 + (45.67952 * std::exp(-13.84068 * r) -
                                                            13.84068 * std::exp(-45.67952 * r)) /
                                                               (13.84068 - 45.67952))));
  const double aOverT = a / in.t;
  f.fw = static_cast<float>(f.b * aOverT * aOverT + f.g * aOverT + (0.9893 - 0.005 * r));

  if (in.joint == joint::kButtWeld) {
    const double base = std::max(5.0 * a / in.t, kSmallestButtWeldMkBase);
    // For a = 2, t = 20 and p = 0.562 the base is 0.5 and Mk about 1.48. With p above 0, Mk
    // reaches 1 at a = t/5 and is smaller for deeper cracks.
    f.mk = static_cast<float>(std::pow(base, -static_cast<double>(in.p)));
  } else if (in.q > 0.0f) {
    // Stress gradient correction of Zettlemoyer and Fisher (1977): Kt / (1 + (a/t)^p / q).
    const float inverseQ = 1.0f / in.q;
    f.mk =
        static_cast<float>(in.kt / (1.0 + std::pow(aOverT, static_cast<double>(in.p)) * inverseQ));
  } else {
    f.mk = in.kt;
  }

  f.y = static_cast<float>(static_cast<double>(f.shape) * f.surface * f.fw * f.mk);
  return f;
}

// Frank and Fisher (1979): root crack of a load-carrying fillet-welded cruciform joint,
// (A1 + A2 lambda) / (1 + 2 H/t) sqrt(sec(pi lambda / 2)), A1 and A2 polynomials in H/t.
float CruciformFactor(double a, double t, float weldSize) {
  const double weld = std::max(weldSize, 0.0f);
  const float w = static_cast<float>(weld + t / 2.0);
  const float h = static_cast<float>(weld / t);
  // The cap keeps the cosine below positive. kSifPi is slightly larger than pi, so a ratio of
  // exactly 1 would give a negative cosine and a NaN root.
  const float lambda = std::min(static_cast<float>(std::max(a, 0.0) / w), kLargestLigamentRatio);
  const double hd = h;
  const float a1 = static_cast<float>(
      0.528 + hd * (3.287 - hd * (4.361 - hd * (3.695 - hd * (1.874 - 0.415 * hd)))));
  const float a2 = static_cast<float>(
      0.281 + hd * (2.7717 - hd * (10.171 - hd * (13.122 - hd * (7.754 - 1.782 * hd)))));
  return static_cast<float>((a1 + static_cast<double>(a2) * lambda) / (1.0 + 2.0 * hd) /
                            std::sqrt(std::cos(kSifPi * lambda / 2.0)));
}

// ASTM E399 / E647 compact specimen C(T) and ASTM E399 disc-shaped compact specimen DC(T):
// f = (2 + alpha) P(alpha) / (1 - alpha)^1.5.
float CompactSpecimenFactor(std::int16_t kind, double a, double w) {
  const float alpha = std::min(static_cast<float>(std::max(a, 0.0) / w), kLargestLigamentRatio);
  const double x = alpha;
  double polynomial;
  if (kind == 1) {
    polynomial = 0.886 + x * (4.648 + x * (-13.32 + x * (14.72 - 5.6 * x)));
  } else {
    polynomial = 0.76 + x * (4.8 + x * (-11.58 + x * (11.43 - 4.08 * x)));
  }
  // The two divisions together form (1 - x)^1.5. For the second polynomial, x = 0.5 gives 2.5 x
  // 1.43875 / 0.35355, about 10.17.
  return static_cast<float>((2.0 + x) * polynomial / (1.0 - x) / std::sqrt(1.0 - x));
}

void WeldedJointSif(CrackRecords& state, double a, double& KaApplied, double& Fa) {
  geometry::ComponentGeometry& geo = state.geometry;
  const double t = geo.committedThickness;
  // Written as a negated comparison so that a NaN thickness is rejected too.
  if (!(t > 0.0)) return;

  // Codes above 6 also take this branch, so only 2 to 5 reach the weld-toe factor.
  if (geo.joint >= joint::kCruciform) {
    const float y = CruciformFactor(a, t, geo.weldLeg);
    KaApplied = y * SqrtPiA(a);
    Fa = y;
    state.result.aspectRatio = 1.0;
    return;
  }
  if (geo.joint < joint::kButtWeld) return;

  // Has to run before in.p is copied from geo.mkP. The other joints use the mkP already held in
  // the geometry.
  if (geo.joint == joint::kButtWeld) geo.mkP = ButtWeldExponent(geo.weldAngle);
  WeldToeInputs in;
  in.joint = geo.joint;
  in.crackCase = geo.crackCase;
  in.target = state.problem.target;
  in.a = a;
  in.t = t;
  in.initialAspectRatio = state.crack.initialAspectRatio;
  in.p = geo.mkP;
  in.q = geo.mkQ;
  in.kt = state.mcs.weldKtInUse;
  const WeldToeFactors f = ComputeWeldToeFactors(in);
  KaApplied = f.y * SqrtPiA(a);
  Fa = f.y;
  state.result.aspectRatio = 2.0 * f.r;
}

void CompactSpecimenSif(const CrackRecords& state, double a, double& KaApplied, double& Fa) {
  const double t = state.geometry.committedThickness;
  const double w = state.geometry.committedWidth;
  if (!(t > 0.0) || !(w > 0.0)) return;
  const float f = CompactSpecimenFactor(state.geometry.specimen, a, w);
  // f / (t sqrt(W)) is in MPa*sqrt(mm) per N; dividing by 10 sqrt(10) = sqrt(1000) converts it to
  // metres. With f = 10.17, t = 10 and W = 50 the result is about 0.00455.
  KaApplied = f / (t * std::sqrt(w)) / 10.0 / std::sqrt(10.0);
  Fa = f;
}

}  // namespace kavro::engine
