// Stress intensity factors that the engine works out itself rather than asking the SIF
// library: the crack at the toe of the five welded joints and the two compact specimens. Both
// give the value at the deepest point A only, per unit nominal stress (welded joints) or per
// unit load in N (compact specimens); the crack-loading and residual-stress tables play no part.
//
// Sources:
//  - toe crack of butt welds, cover plates, stiffeners and gussets: a surface crack factor with
//    the Newman-Raju shape factor (Eng. Fract. Mech. 15 (1981), Q = 1 + 1.464 (a/c)^1.65)
//    written for a/2c (1.464 x 2^1.65 = 4.5945), a free-surface and a finite-thickness term,
//    times the weld-toe magnification factor Mk (the decay of the weld-toe stress
//    concentration with depth). For the cover plate, stiffener and gusset Mk has the stress
//    gradient correction form of Zettlemoyer and Fisher (Welding Journal 56 (1977) 393-s to
//    398-s), Kt / (1 + (a/t)^p / q), with the Kt and the constants p, q of the joint
//    (kavro/geometry/weld_kt.h). The butt weld's Mk = (5a/t)^-p, p from the toe angle, and the
//    free-surface and finite-thickness terms are empirical fits with no published source named
//    here; they are neither the Mk of BS 7910 nor the Bowness-Lee equations;
//  - cruciform joint, root crack of load-carrying fillet welds: Frank and Fisher, "Fatigue
//    strength of fillet welded cruciform joints", J. Struct. Div. ASCE 105 (1979) 1727-1740;
//  - compact specimens: ASTM E399 / E647 for the compact specimen C(T) and ASTM E399 for the
//    disc-shaped compact specimen DC(T).
//
// Intermediate factors are held in single precision as the program has always held them; a,
// t, W and a/c are doubles.
#pragma once

#include <cstdint>

#include "kavro/records_fwd.h"

namespace kavro::engine {

// pi as the engine's SIF formulas have always written it.
inline constexpr double kSifPi = 3.141592654;

// sqrt(pi a / 1000) for a crack size a in mm, so that K = F S sqrt(pi a) in MPa*sqrt(m) for S in
// MPa. A negative size counts as 0.
double SqrtPiA(double a);

// Ratios at which the cruciform factor (lambda = a / (H + t/2)) and the compact-specimen factor
// (alpha = a / W) are held. Both formulas grow without bound as the ratio approaches 1 (the
// crack has cut through the load-carrying section) and are undefined beyond it. The crack-size
// limits keep ordinary input below 0.8; past this ratio the factor keeps its value here, which is
// finite but so large that every toughness check fails.
inline constexpr float kLargestLigamentRatio = 0.999999f;

// Exponent p of the butt weld's Mk from the toe angle in degrees: ln(1 + 0.0588 angle) / 2.3.
// A negative angle counts as 0 (no weld reinforcement, p = 0).
float ButtWeldExponent(float angleDegrees);

// The parts of the weld-toe factor Y = shape x surface x fw x Mk.
struct WeldToeFactors {
  float twoC = 0;     // surface length 2c of the crack, mm
  float r = 0;        // a / 2c (or (a/c0) / 2 outside a crack-growth run)
  float shape = 0;    // 1 / sqrt(1 + 4.5945 r^1.65)
  float surface = 0;  // 1 - 0.16 r
  float b = 0;        // coefficient of (a/t)^2 in fw
  float g = 0;        // coefficient of a/t in fw
  float fw = 0;       // finite-thickness term
  float mk = 0;       // weld-toe magnification
  float y = 0;        // geometry factor
};

// Inputs of the weld-toe factor. p is the exponent of Mk (for the butt weld ButtWeldExponent),
// q its divisor (cover plate, stiffener and gusset), kt the weld Kt in use.
struct WeldToeInputs {
  std::int16_t joint = 2;         // 2 butt weld, 3 cover plate, 4 stiffener, 5 gusset
  std::int16_t crackCase = 1;     // 1 semi-elliptical, 2 edge (2c = 1e6)
  std::int16_t target = 1;        // 1 crack growth; any other target uses a/c0
  double a = 0;                   // crack depth, mm
  double t = 0;                   // plate thickness, mm
  double initialAspectRatio = 1;  // a/c0
  float p = 0;
  float q = 0;
  float kt = 1;
};

// Y of a crack at the weld toe, with these choices where the formulas have no value:
//  - a negative crack depth counts as 0; a negative a/c0 as 0;
//  - 2c = 0 (butt weld, cover plate or stiffener at a = 0) takes r = 0.5, the limit of a / 2c
//    as a -> 0 (for small cracks 2c = 2a);
//  - butt weld: the base 5a/t of Mk = (5a/t)^-p is held at 1e-6 at least, since Mk grows without
//    bound as a -> 0 (a crack that shallow has K = 0 anyway);
//  - cover plate, stiffener, gusset: with q <= 0 (the parameters were never set) the decay term
//    is left out and Mk = Kt, the largest value the formula gives (the safe side).
// Requires t > 0.
WeldToeFactors ComputeWeldToeFactors(const WeldToeInputs& in);

// Y of the root crack of the cruciform joint with weld size H and plate thickness t; lambda is
// held at kLargestLigamentRatio. Requires t > 0.
float CruciformFactor(double a, double t, float weldSize);

// f(alpha) of the compact specimen (kind 1) or the round compact specimen (any other kind), for
// alpha = a / W held at kLargestLigamentRatio and a negative a counted as 0. Requires W > 0.
float CompactSpecimenFactor(std::int16_t kind, double a, double w);

// The welded-joint branch of CalcK: KaApplied = Y sqrt(pi a / 1000) per unit nominal stress and
// Fa = Y for the committed joint. Writes the butt weld's p into the geometry and the aspect
// ratio a/c of the result (1 for the cruciform joint, 2r for the others). Joint codes below 2
// and a thickness t <= 0 compute nothing and change nothing.
void WeldedJointSif(CrackRecords& state, double a, double& KaApplied, double& Fa);

// The compact-specimen branch of CalcK: Fa = f and KaApplied = f / (t sqrt(W)) / 10 / sqrt(10),
// the SIF in MPa*sqrt(m) per N of load. t <= 0 or W <= 0 computes nothing.
void CompactSpecimenSif(const CrackRecords& state, double a, double& KaApplied, double& Fa);

}  // namespace kavro::engine
