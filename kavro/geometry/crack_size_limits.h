// The range of crack sizes and crack aspect ratios a/c that the analysis accepts for the
// committed component and crack, and the clamping of the nominal crack into that range.
#pragma once

#include "kavro/records/engine_records.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records/mcs_state.h"

namespace kavro::geometry {

// Runs after every commit of a geometry (the committed codes, W and t already set). Writes
// minCrackSize, maxCrackSize, minAspectRatio and maxAspectRatio of `geometry` from the committed
// category, crack case, corner code, joint, W, t and the weld size of the cruciform joint:
//
//   plate, semi-elliptical crack        amax 0.8 t              a/c 0 to 2.0
//   plate, corner crack out-of-plane    amax 0.8 t              a/c 0.2 to 1.0
//   plate, corner crack in-plane        amax 0.8 t              a/c 0.2 to 2.0
//   plate, other cracks                 amax 0.8 W              a/c range kept
//   welded joint, cruciform             amax 0.8 (t / 2 + s)    a/c 0 to 1.0
//   welded joint, other joints          amax 0.8 t              a/c 0 to 1.0
//   cylinder                            amax 0.8 t              a/c 0 to 1.0
//   standard specimen                   amax 0.8 W, amin 0.2 W  a/c range kept
//   embedded crack                      amax 100000, amin 0.01  a/c 0.1 to 1.0
//
// A category outside 2 to 5 counts as the plate. For plates, welded joints and cylinders amin
// is amax * 1.25e-6, but at least 0.0001 mm.
//
// Then, with strict comparisons (a value on a limit stays): a nominal initial crack below amin
// becomes amin; a final crack above amax or below amin becomes amax, and so does its saved copy
// (mcs.nominalFinalCrack); a nominal initial a/c above the largest becomes the largest, then
// one below the smallest becomes the smallest.
void SetCrackSizeLimits(ComponentGeometry& geometry, simulation::McsState& mcs,
                        engine::CrackSizeInputs& crack);

}  // namespace kavro::geometry
