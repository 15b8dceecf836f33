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

// A stored length as its field shows it.
std::string LengthText(double stored, const DimensionUnits& units) {
  return platform::runtime::Format(stored * units.lengthFactor, units.lengthFormat);
}

// The result refused: nothing shown anew.
DimensionFieldResult Refuse(DimensionFieldResult& r) {
  r.outcome = DimensionExit::Refused;
  r.shown.clear();
  return r;
}

// The Kt of a cover plate, stiffener or gusset follows its dimensions. False when it cannot be
// computed from them.
bool RecomputeWeldKt(ComponentGeometry& g, DimensionFieldResult& r) {
  const std::int16_t joint = g.shownJoint;
  if (g.shownCategory != category::kWeldedJoint || joint < kCoverPlate || joint > kGusset) {
    return true;
  }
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
}

// Fields 4 and 5 of the gusset: h, then r against the new h; no unchanged test.
DimensionFieldResult LeaveGussetHeightAndRadius(ComponentGeometry& g,
                                                const std::array<std::string, 7>& texts,
                                                const DimensionUnits& units,
                                                DimensionFieldResult& r) {
  const double w = g.width[g.shownCategory];
  const double h = Read(texts[4], units.lengthFactor);
  if (!(h >= g.gussetThickness && h <= w)) return Refuse(r);
  g.gussetHeight = static_cast<float>(h);
  r.shown[4] = LengthText(h, units);
  const double radius = Read(texts[5], units.lengthFactor);
  if (!(radius > 0 && radius <= g.gussetHeight)) {
    DimensionFieldResult kept = Refuse(r);
    kept.shown[4] = LengthText(h, units);  // h stays stored and shown
    return kept;
  }
  g.gussetRadius = static_cast<float>(radius);
  r.shown[5] = LengthText(radius, units);
  r.outcome = DimensionExit::Accepted;
  if (!RecomputeWeldKt(g, r)) return Refuse(r);
  return r;
}

// Field 6: the Kt of a cover plate, stiffener or gusset typed as an arbitrary value.
DimensionFieldResult LeaveWeldKt(ComponentGeometry& g, const std::array<std::string, 7>& texts,
                                 std::int16_t& changed, DimensionFieldResult& r) {
  const std::int16_t joint = g.shownJoint;
  const double v = Read(texts[6], 1.0);
  const double stored = g.weldKt[joint];
  if (static_cast<float>(v) != static_cast<float>(stored) || changed != 0) {
    changed = 1;
  } else {
    r.enableCancel = true;
  }
  r.outcome = DimensionExit::Accepted;
  if (std::fabs(v - stored) <= 0.005) return r;
  if (!(v >= 1 && v < 20)) return Refuse(r);
  g.weldKt[joint] = static_cast<float>(v);
  g.weldKtMark[joint] = kArbitraryKtMark;
  r.scfCaption = "SCF:  Arbitrary";
  r.shown[6] = platform::runtime::Format(v, "#0.0##");
  return r;
}

// The dimension field `index` of the shown category and joint: its stored value, its range and
// where it is stored. False for a field the sketch keeps hidden.
bool DimensionFieldOf(ComponentGeometry& g, int index, const DimensionUnits& units,
                      DimensionFieldResult& r, Field& f) {
  const std::int16_t cat = g.shownCategory;
  const std::int16_t joint = g.shownJoint;
  const bool welded = cat == category::kWeldedJoint;
  const double t = g.thickness[cat];
  const double w = g.width[cat];
  switch (index) {
    case 0:
      f.stored = w;
      f.accepts = [](double v) { return v >= 0.025; };
      f.store = [&g, &r, &units, cat](double v) {
        g.width[cat] = v;
        if (cat == category::kCylinder) {
          g.thickness[cat] = v * g.tRiRatio;
          r.shown[1] = LengthText(g.thickness[cat], units);
        }
      };
      return true;
    case 1:
      f.stored = t;
      f.accepts = [](double v) { return v >= 0.025; };
      f.store = [&g, &r, &units, cat](double v) {
        g.thickness[cat] = v;
        if (cat == category::kCylinder) {
          g.width[cat] = v / g.tRiRatio;
          r.shown[0] = LengthText(g.width[cat], units);
        }
      };
      return true;
    case 2:
      if (!welded) return false;
      if (joint == kButtWeld) {
        f.length = false;
        f.mask = "##0.0";
        f.stored = g.weldAngle;
        f.accepts = [](double v) { return v >= 0.025 && v < 90; };
        f.store = [&g](double v) { g.weldAngle = static_cast<float>(v); };
      } else if (joint == kCoverPlate) {
        f.stored = g.coverThickness;
        f.accepts = [t](double v) { return v >= Single(0.1 * t) && v <= t; };
        f.store = [&g](double v) { g.coverThickness = static_cast<float>(v); };
      } else if (joint == kStiffener || joint == kCruciform) {
        f.stored = g.weldLeg;
        f.accepts = [t](double v) { return v >= Single(0.1 * t) && v <= t; };
        f.store = [&g](double v) { g.weldLeg = static_cast<float>(v); };
      } else if (joint == kGusset) {
        f.stored = g.gussetThickness;
        f.accepts = [w](double v) { return v >= Single(0.1 * w) && v <= w; };
        f.store = [&g](double v) { g.gussetThickness = static_cast<float>(v); };
      } else {
        return false;
      }
      return true;
    case 3:
      if (!welded) return false;
      if (joint == kCoverPlate) {
        f.stored = g.coverWeldLeg;
        f.accepts = [&g, t](double v) {
          return v >= Single(0.1 * g.coverThickness) && v <= Single(2 * t);
        };
        f.store = [&g](double v) { g.coverWeldLeg = static_cast<float>(v); };
      } else if (joint == kGusset) {
        f.stored = g.gussetLength;
        f.accepts = [t](double v) { return v >= t; };
        f.store = [&g](double v) { g.gussetLength = static_cast<float>(v); };
      } else {
        return false;
      }
      return true;
    default:
      return false;
  }
}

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
  try {
    if (welded && joint == kGusset && (index == 4 || index == 5)) {
      return LeaveGussetHeightAndRadius(g, texts, units, r);
    }
    if (index == 6) {
      if (!welded || joint < kCoverPlate || joint > kGusset) return r;  // hidden
      return LeaveWeldKt(g, texts, changed, r);
    }

    Field f;
    if (!DimensionFieldOf(g, index, units, r, f)) return r;
    const double v = Read(texts[index], f.length ? units.lengthFactor : 1.0);
    if (static_cast<float>(v) != static_cast<float>(f.stored) || changed != 0) {
      changed = 1;
    } else {
      r.enableCancel = true;
    }
    if (!f.accepts(v)) {
      const bool enable = r.enableCancel;
      DimensionFieldResult refused = Refuse(r);
      refused.enableCancel = enable;
      return refused;
    }
    f.store(v);
    r.shown[index] = f.length ? LengthText(v, units) : platform::runtime::Format(v, f.mask);
    r.outcome = DimensionExit::Accepted;
    if (!RecomputeWeldKt(g, r)) {
      // The dimension stays stored and shown; Kt and its marker keep their old values.
      r.outcome = DimensionExit::Refused;
    }
    return r;
  } catch (const std::exception&) {
    return Refuse(r);
  }
}

}  // namespace kavro::geometry
