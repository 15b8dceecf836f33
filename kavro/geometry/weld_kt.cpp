/*
 * Two switches over the same three joint codes drive this code: one yields the Mk constants, the
 * other evaluates Kt through LogRatio. UpdateWeldToeFactors works on the shown joint and category
 * and may write both results to the record, while SetCommittedWeldToeParameters restores only the
 * constants, from the committed joint. Unsupported codes travel as an empty optional, bad numbers
 * as a RuntimeError.
 */
#include "kavro/geometry/weld_kt.h"

#include <cmath>

#include "platform/runtime/runtime_error.h"

namespace kavro::geometry {

namespace {

namespace rt = platform::runtime;

constexpr int kInvalidArgument = 5;
constexpr int kDivisionByZero = 11;

constexpr std::int16_t kCoverPlate = 3;
constexpr std::int16_t kStiffener = 4;
constexpr std::int16_t kGusset = 5;

// Natural logarithm of a single-precision dimension over the double t, divided by 2.3.
double LogRatio(float dimension, double t) {
  // Without this test a positive dimension over zero would become infinity, pass the ratio check
  // below and reach Kt.
  if (t == 0) throw rt::RuntimeError(kDivisionByZero, "Division by zero");
  const double ratio = static_cast<double>(dimension) / t;
  // The negated comparison also rejects NaN, which `ratio <= 0` would let through.
  if (!(ratio > 0)) throw rt::RuntimeError(kInvalidArgument, "Invalid procedure call or argument");
  return std::log(ratio) / 2.3;
}

double SafeIndex(const std::array<double, kCodeTableSize>& values, std::int16_t index) {
  if (index < 0 || index >= kCodeTableSize) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  }
  return values[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<WeldToeParameters> WeldToeConstants(std::int16_t joint) {
  switch (joint) {
    case kCoverPlate:
      return WeldToeParameters{0.1473f, 0.4348f};
    case kStiffener:
      return WeldToeParameters{0.3602f, 0.2487f};
    case kGusset:
      return WeldToeParameters{1.158f, 0.6051f};
    default:
      return std::nullopt;
  }
}

std::optional<float> WeldKtFromDimensions(const ComponentGeometry& g, std::int16_t joint,
                                          double t, double w) {
  switch (joint) {
    // With s/t = 0.5 and tc/t = 1 the logarithm terms are about -0.3014 and 0, so Kt is about
    // 6.865.
    case kCoverPlate: {
      // Cover plate: toe of the transverse end weld.
      const double kt =
          5.798 - 3.539 * LogRatio(g.coverWeldLeg, t) + 1.981 * LogRatio(g.coverThickness, t);
      return static_cast<float>(kt);
    }
    case kStiffener:
      return static_cast<float>(3.963 + 1.621 * LogRatio(g.weldLeg, t));
    case kGusset: {
      // Tested before the logarithms, so a zero width is reported ahead of a non-positive ratio.
      if (w == 0) throw rt::RuntimeError(kDivisionByZero, "Division by zero");
      double kt = 0.1384 * LogRatio(g.gussetHeight, t);
      kt += 0.6801;
      kt += 0.537 * LogRatio(g.gussetLength, t);
      kt -= 1.115 * LogRatio(g.gussetRadius, t);
      kt += 0.2848 * static_cast<double>(g.gussetThickness) / w;
      return static_cast<float>(kt);
    }
    default:
      return std::nullopt;
  }
}

void UpdateWeldToeFactors(ComponentGeometry& g) {
  const std::int16_t joint = g.shownJoint;
  const std::optional<WeldToeParameters> constants = WeldToeConstants(joint);
  if (!constants) return;
  // Both lookups precede every write, so a category outside the table leaves the record unchanged.
  const double t = SafeIndex(g.thickness, g.shownCategory);
  const double w = SafeIndex(g.width, g.shownCategory);
  const auto setConstants = [&] {
    g.mkP = constants->p;
    g.mkQ = constants->q;
  };
  if (joint == kGusset) setConstants();
  if (g.weldKtMark[static_cast<std::size_t>(joint)] == kCalculatedKtMark) {
    // The dereference relies on WeldKtFromDimensions handling each joint that WeldToeConstants
    // accepts; a joint added there needs a formula too.
    g.weldKt[static_cast<std::size_t>(joint)] = *WeldKtFromDimensions(g, joint, t, w);
  }
  if (joint != kGusset) setConstants();
}

bool SetCommittedWeldToeParameters(ComponentGeometry& g) {
  if (g.category != category::kWeldedJoint) return false;
  const std::optional<WeldToeParameters> constants = WeldToeConstants(g.joint);
  if (!constants) return false;
  g.mkP = constants->p;
  g.mkQ = constants->q;
  return true;
}

}  // namespace kavro::geometry
