#include "kavro/geometry/dimension_fields.h"

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <limits>

#include "kavro/geometry/weld_kt.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace kavro::geometry {

namespace {

constexpr std::int16_t kButtWeld = 2;
constexpr std::int16_t kCoverPlate = 3;
constexpr std::int16_t kStiffener = 4;
constexpr std::int16_t kGusset = 5;
constexpr std::int16_t kCruciform = 6;

// A product of a bound, formed in double and rounded to single precision.
double Single(double v) { return static_cast<float>(v); }

// The leading number of a typed text divided by `factor`, rounded to single precision; throws
// on a number beyond the single range (a run-time error of the field, refused like a value out
// of range). A text without a number reads 0, which lies outside the range of every dimension
// and of Kt, and so is refused by the field's own test.
double Read(const std::string& text, double factor) {
  const double typed = platform::runtime::ReadTypedNumber(text).value / factor;
  if (!std::isfinite(typed) || std::fabs(typed) > std::numeric_limits<float>::max()) {
    throw std::range_error("overflow");
  }
  return Single(typed);
}

struct Field {
  bool length = true;
  double stored = 0;
  std::function<void(double)> store;
  std::function<bool(double)> accepts;
  std::string mask;  // empty: the length mask
};

}  // namespace

DimensionFieldResult LeaveDimensionField(ComponentGeometry& g, int index,
                                         const std::array<std::string, 7>& texts,
                                         const DimensionUnits& units, std::int16_t& changed) {
  DimensionFieldResult r;
  const std::int16_t cat = g.shownCategory;
  const std::int16_t joint = g.shownJoint;
  if (cat == category::kEmbedded && index != 1) {
    r.outcome = DimensionExit::ToPicture;
    return r;
  }
  const bool welded = cat == category::kWeldedJoint;
  const double t = g.thickness[cat];
  const double w = g.width[cat];
  auto lengthText = [&](double stored) {
    return platform::runtime::Format(stored * units.lengthFactor, units.lengthFormat);
  };
  auto refuse = [&] {
    r.outcome = DimensionExit::Refused;
    r.shown.clear();
    return r;
  };
  // Step 8: the Kt of a cover plate, stiffener or gusset follows its dimensions.
  auto recomputeKt = [&]() -> bool {
    if (!welded || joint < kCoverPlate || joint > kGusset) return true;
    try {
      std::optional<float> kt =
          WeldKtFromDimensions(g, joint, g.thickness[category::kWeldedJoint],
                               g.width[category::kWeldedJoint]);
      if (!kt) return true;
      float value = *kt;
      if (joint == kStiffener && value < 1) value = 1;
      g.weldKt[joint] = value;
      g.weldKtMark[joint] = kCalculatedKtMark;
      r.shown[6] = platform::runtime::Format(value, "#0.0#");
      r.scfCaption = "SCF:  Calculated";
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };

  try {
    // Fields 4 and 5 of the gusset: h, then r against the new h; no unchanged test.
    if (welded && joint == kGusset && (index == 4 || index == 5)) {
      const double h = Read(texts[4], units.lengthFactor);
      if (!(h >= g.gussetThickness && h <= w)) return refuse();
      g.gussetHeight = static_cast<float>(h);
      r.shown[4] = lengthText(h);
      const double radius = Read(texts[5], units.lengthFactor);
      if (!(radius > 0 && radius <= g.gussetHeight)) {
        DimensionFieldResult kept = refuse();
        kept.shown[4] = lengthText(h);  // h stays stored and shown
        return kept;
      }
      g.gussetRadius = static_cast<float>(radius);
      r.shown[5] = lengthText(radius);
      r.outcome = DimensionExit::Accepted;
      if (!recomputeKt()) return refuse();
      return r;
    }

    // Field 6: the Kt of a welded joint.
    if (index == 6) {
      if (!welded || joint < kCoverPlate || joint > kGusset) return r;  // hidden
      const double v = Read(texts[6], 1.0);
      const double stored = g.weldKt[joint];
      if (static_cast<float>(v) != static_cast<float>(stored) || changed != 0) {
        changed = 1;
      } else {
        r.enableCancel = true;
      }
      r.outcome = DimensionExit::Accepted;
      if (std::fabs(v - stored) <= 0.005) return r;
      if (!(v >= 1 && v < 20)) return refuse();
      g.weldKt[joint] = static_cast<float>(v);
      g.weldKtMark[joint] = kArbitraryKtMark;
      r.scfCaption = "SCF:  Arbitrary";
      r.shown[6] = platform::runtime::Format(v, "#0.0##");
      return r;
    }

    Field f;
    switch (index) {
      case 0:
        f.stored = w;
        f.accepts = [](double v) { return v >= 0.025; };
        f.store = [&](double v) {
          g.width[cat] = v;
          if (cat == category::kCylinder) {
            g.thickness[cat] = v * g.tRiRatio;
            r.shown[1] = lengthText(g.thickness[cat]);
          }
        };
        break;
      case 1:
        f.stored = t;
        f.accepts = [](double v) { return v >= 0.025; };
        f.store = [&](double v) {
          g.thickness[cat] = v;
          if (cat == category::kCylinder) {
            g.width[cat] = v / g.tRiRatio;
            r.shown[0] = lengthText(g.width[cat]);
          }
        };
        break;
      case 2:
        if (!welded) return r;
        if (joint == kButtWeld) {
          f.length = false;
          f.mask = "##0.0";
          f.stored = g.weldAngle;
          f.accepts = [](double v) { return v >= 0.025 && v < 90; };
          f.store = [&](double v) { g.weldAngle = static_cast<float>(v); };
        } else if (joint == kCoverPlate) {
          f.stored = g.coverThickness;
          f.accepts = [&](double v) { return v >= Single(0.1 * t) && v <= t; };
          f.store = [&](double v) { g.coverThickness = static_cast<float>(v); };
        } else if (joint == kStiffener || joint == kCruciform) {
          f.stored = g.weldLeg;
          f.accepts = [&](double v) { return v >= Single(0.1 * t) && v <= t; };
          f.store = [&](double v) { g.weldLeg = static_cast<float>(v); };
        } else if (joint == kGusset) {
          f.stored = g.gussetThickness;
          f.accepts = [&](double v) { return v >= Single(0.1 * w) && v <= w; };
          f.store = [&](double v) { g.gussetThickness = static_cast<float>(v); };
        } else {
          return r;
        }
        break;
      case 3:
        if (!welded) return r;
        if (joint == kCoverPlate) {
          f.stored = g.coverWeldLeg;
          f.accepts = [&](double v) {
            return v >= Single(0.1 * g.coverThickness) && v <= Single(2 * t);
          };
          f.store = [&](double v) { g.coverWeldLeg = static_cast<float>(v); };
        } else if (joint == kGusset) {
          f.stored = g.gussetLength;
          f.accepts = [&](double v) { return v >= t; };
          f.store = [&](double v) { g.gussetLength = static_cast<float>(v); };
        } else {
          return r;
        }
        break;
      default:
        return r;
    }
    const double v = Read(texts[index], f.length ? units.lengthFactor : 1.0);
    if (static_cast<float>(v) != static_cast<float>(f.stored) || changed != 0) {
      changed = 1;
    } else {
      r.enableCancel = true;
    }
    if (!f.accepts(v)) {
      const bool enable = r.enableCancel;
      DimensionFieldResult refused = refuse();
      refused.enableCancel = enable;
      return refused;
    }
    f.store(v);
    r.shown[index] = f.length ? lengthText(v) : platform::runtime::Format(v, f.mask);
    r.outcome = DimensionExit::Accepted;
    if (!recomputeKt()) {
      // The dimension stays stored and shown; Kt and its marker keep their old values.
      r.outcome = DimensionExit::Refused;
    }
    return r;
  } catch (const std::exception&) {
    return refuse();
  }
}

}  // namespace kavro::geometry
