// The cyclic stress-strain curve as a table of straight segments, and the segment memory of
// the current branch.
//
// The curve is Ramberg-Osgood, eps = sigma/E* + (sigma/K*)^(1/n'), tabulated from the origin in
// equal stress steps (the first point lies at a plastic strain of 1.4e-6). The local solution
// and the analysis walks step along the segments, twice per segment on a Masing branch, so
// that no power function is evaluated per point. Plane strain uses E* = E/(1 - nu^2) and
// K* = K'(2/sqrt 3)^(n'+1) (von Mises equivalence for a plane-strain notch root).
#pragma once

#include <cstdint>
#include <string>

#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/strain_life_material.h"
#include "tiven/records/engine_records.h"

namespace tiven::engine {

enum class CurveTableStatus {
  kBuilt,
  // E*, K* or n' is not a positive finite number, or nu makes 1 - nu^2 non-positive in plane
  // strain. The table is left as it was.
  kInvalidMaterial,
  // The first stress point or the stress step no longer fits a 16-bit whole number of MPa
  // (a huge K', or a residual stress or excursion beyond about 750000 MPa), or the strain of
  // the highest point leaves single precision (a small n' on a grown table).
  kStressOutOfRange,
  // The stress step stays below 1 MPa however far the first point is raised (a K* of a few
  // MPa at most).
  kStepTooSmall,
};

// A message for the user that names the refused value and its valid range; empty for kBuilt.
std::string CurveTableMessage(CurveTableStatus status,
                              const databases::StrainLifeMaterialData& material);

// Rebuilds the table (working constants, points, increments, compliances, segment count and
// stress step) from the material, the plane code, the residual stress and the table scale.
// While |Sr| lies above table point 25 (the highest point built in a short table) the table
// scale grows by 1.2 and the table is built again. The segment memory is left as it was.
//
// With n' below 0.01 the table has 21 segments up to K* x (table scale); the scale is kept
// (it grows with every enlargement) and enters that table once, through its first point. Such
// a table is refused as out of range once the strain of its highest point leaves single
// precision.
CurveTableStatus BuildCyclicCurveTable(const NotchProblemDefinition& problem,
                                       const databases::StrainLifeMaterialData& material,
                                       const NotchData& notch, NotchCurveTable& table);

// The input conversion factor the analysis works with: the loading's factor, divided by
// 1 - nu^2 for a strain input analysed in plane strain at the local elastic-plastic level.
float EffectiveInputConversionFactor(const NotchProblemDefinition& problem,
                                     const databases::StrainLifeMaterialData& material,
                                     const databases::NotchSelectedLoading& loading);

// Marks the first-loading curve up to the stress |a|/2 with the sign of a: every segment
// passed gets m(i) = sign(a), the segment holding |a|/2 its signed passed fraction, and i
// (the caller's segment counter) ends on that segment, or at n + 1 when every segment is
// passed. Half of a is walked because a reversal branch of range a passes each segment twice
// (Masing). a = 0 gives m(1) = 0 and i = 1.
void UpdateSegmentMemory(double a, std::int32_t& i, NotchCurveTable& table);

// The same for a strain a, walking the strain increments.
void UpdateSegmentMemoryStrain(double a, std::int32_t& i, NotchCurveTable& table);

// Multiplies the table scale by 1.2, the enlargement step of a walk that needs a segment
// beyond the table.
void EnlargeTableScale(NotchCurveTable& table);

}  // namespace tiven::engine
