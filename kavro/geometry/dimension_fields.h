// The dimension fields txt_geom(0..6) of the geometry picker without the window: what leaving
// a field reads, tests, stores and shows again, by the shown category and joint.
//
//   field  category or joint            value              accepted
//   0      all but the embedded crack   W (cylinder: Ri)   W >= 0.025 mm
//   1      all                          t (embedded: t*)   t >= 0.025 mm
//   2      butt weld                    weld angle         0.025 <= angle < 90 degrees
//   2      cover plate                  tc                 0.1 t <= tc <= t
//   2      stiffener, cruciform         s                  0.1 t <= s <= t
//   2      gusset                       tg                 0.1 W <= tg <= W
//   3      cover plate                  s of the cover     0.1 tc <= s <= 2 t
//   3      gusset                       l                  l >= t
//   4, 5   gusset                       h, then r          tg <= h <= W, 0 < r <= h
//   6      cover plate, stiffener,      Kt                 1 <= Kt < 20 (within 0.005 of the
//          gusset                                          stored Kt: nothing changes)
//
// Lengths are typed in display units (stored value x length factor) and rounded to single
// precision before any test; products such as 0.1 t are rounded to single precision too. An
// accepted dimension of a cover plate, stiffener or gusset recomputes its Kt and marks it
// calculated; a typed Kt marks it arbitrary.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "kavro/records/component_geometry.h"

namespace kavro::geometry {

struct DimensionUnits {
  double lengthFactor = 1.0;
  std::string lengthFormat = "####0.0####";
};

enum class DimensionExit {
  Accepted,   // stored (or unchanged Kt) and shown again
  Refused,    // "Sorry, Data Incorrect!" titled "Crack geometry"; the stored value stays
  ToPicture,  // a field of the embedded crack other than t*: the focus goes to the sketch
  Hidden,     // a field the sketch keeps hidden: nothing read
};

struct DimensionFieldResult {
  DimensionExit outcome = DimensionExit::Hidden;
  bool enableCancel = false;          // left unchanged before anything was changed
  std::map<int, std::string> shown;   // field index -> its new text
  std::string scfCaption;             // "SCF:  Calculated" or "SCF:  Arbitrary" when redrawn
};

inline constexpr char kDimensionRefusal[] = "Sorry, Data Incorrect!";
inline constexpr char kDimensionRefusalTitle[] = "Crack geometry";

// Leaving field `index` with the texts of the seven fields (fields 4 and 5 of the gusset are
// read together). `changed` is the picker's dimension-changed flag: set when the value differs
// from the stored one (also for a value then refused).
DimensionFieldResult LeaveDimensionField(ComponentGeometry& g, int index,
                                         const std::array<std::string, 7>& texts,
                                         const DimensionUnits& units, std::int16_t& changed);

}  // namespace kavro::geometry
