// Two readings of the stored point tables by linear interpolation: the SIF of an edge crack given
// as a K-table of geometry factors F against crack depth, and the crack-face SIF that the stress
// found at a crack-front position gives over the KQ length r of the material.
#pragma once

#include <array>
#include <cstdint>

#include "kavro/records/point_table.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

using TableColumn = std::array<double, crackload::kTableSize>;

// The K-table lookup of an edge crack. The table holds F against crack depth: x absolute in mm
// (coordMode 0) or relative a/W (coordMode 1, scaled by `width`); element 0 is the point below
// row 1. Finds the row i (1 to n) with e x[i-1] <= a < e x[i] and writes
//   Fa = S[i-1] + (a - e x[i-1]) (S[i] - S[i-1]) / (x[i] - x[i-1]) / e   (single precision),
//   KaApplied = sqrt(pi a / 1000) Fa.
// Outside the table (a below e x[0], at or above e x[n]) it writes nothing. The aspect ratio,
// the second width, KbApplied and Fb are not used. Rows past the end of the arrays are never
// read, whatever n says.
void InterpolateKTable(double a, double aOverC, double width, double secondWidth, double& KaApplied,
                       double& Fa, double& KbApplied, double& Fb, const TableColumn& x,
                       const TableColumn& S, std::int16_t n, std::int16_t coordMode);

// The length that turns a crack-front position into the relative coordinate of the tables:
// plate t (semi-elliptical, out-of-plane corner) or W (edge, central, double edge, in-plane
// corner); welded joint t, or the weld size H of the cruciform joint; cylinder t; standard
// specimen and embedded crack W; all of the committed category. Any other geometry, and a
// length that is not positive, take defaultLength (and 1 mm if that is not positive either).
double CrackTipNormalisingLength(const geometry::ComponentGeometry& geometry, float defaultLength);

// The crack-face SIF at a crack-front position (mm; the crack depth for point A, 0 for point B
// and the critical-crack search) over the KQ length r of the material:
//   K-table flag clear: K := appliedFactor x 1.5 s sqrt(pi r / 1000),
//   K-table flag set:   K := 1.5 K / s x sqrt(r / a) with the incoming K and the crack depth a,
// and, unless the residual stress is neglected, K += residualFactor x 1.5 s_res sqrt(pi r / 1000).
// s and s_res are the stresses of the applied and the residual table at the position, by linear
// interpolation between the row below and the first row whose coordinate exceeds it (element 0
// of the coordinates counts as 0; element 0 of the stresses is the stress there).
//
// Where the lookup has no value the result stays finite:
//  - every row of a table is searched (the stored tables hold up to 150);
//  - a position at or past the last row takes the stress of the last row, the table's end value;
//    a table without rows gives stress 0; a negative position counts as 0, so the interval used
//    always has a positive width;
//  - each table is scaled by its own coordinate mode (absolute coordinates are divided by the
//    normalising length), so a residual table in mm is read correctly beside a relative
//    crack-loading table;
//  - with the K-table flag set, a zero stress or a crack depth a <= 0 leaves the incoming K as
//    it is (the term cannot be formed; the K-table gives no SIF there either).
void SifFromCrackTipStress(const CrackRecords& state, float position, float defaultLength,
                           float appliedFactor, float residualFactor, double& K);

}  // namespace kavro::engine
