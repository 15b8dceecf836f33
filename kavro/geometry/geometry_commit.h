// The commit of the Component and Crack Geometry panel without its window: the ticked option
// buttons become the shown codes, then the committed codes, with the two-point flag, the SIF
// multiplier, the K-table choice of an edge crack, the inner radius of a cylinder with a
// through-wall crack, the committed W and t, the crack-size limits and the weld-toe parameters.
// The panel (kavro/geometry/ui/geometry_panel.h) adds menus, messages and redraws.
#pragma once

#include <optional>
#include <string>

#include "kavro/records/point_table.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records/mcs_state.h"

namespace kavro::geometry {

// The index of the ticked button of each option group of the panel (0 = the first button).
struct GeometryChoice {
  int component = 0;       // chk_der1: Plate, Welded joint, Cylinder, Standard, Embeded
  int plateCrack = 0;      // chk_szc: Semi-Ellipt., Edge, Central, Dbl Edge, Corner
  int cornerOrMethod = 0;  // chk_corn(0..1): corner out-of/in-plane, or weight function/K-table
  int edgeConstraint = 0;  // chk_corn(2..4) less 2: free, front, back constrained
  int joint = 0;           // chk_der: Butt Weld ... Cruciform
  int weldCrack = 0;       // chk_weld: Semi-Ellipt., Edge
  int side = 0;            // chk_der2: Internal, External
  int cylinderCrack = 0;   // chk_der3: Axial S-E., Dbl. Axial, Circ. S-E., Circumf.
  int specimen = 0;        // chk_ct: Compact, Round CT.
  int embedded = 0;        // chk_emb: Infinite plate, Finite plate
  int tRiSelection = -1;   // list position of the picker's t/Ri list, -1 without a selection
};

struct GeometryCommitOutcome {
  // A welded joint or a specimen replaces another category while residual stresses are
  // accounted: the problem definition must be changed (the panel tells the user).
  bool redefineProblem = false;
  // The edge crack switched between the weight function and the K-table: the applied table
  // was reset to two points.
  bool kTableSwitched = false;
  // Relative coordinate of the crack size, "(x/t)" or "(x/W)" (caption of the point-table
  // editor's chk_Coor(1) after "Relative  ").
  std::string relativeSuffix;
};

// Commits `choice` (the panel's OK). The shown codes of groups the category does not read keep
// their values. Order as the panel runs it: flags and shown codes, the cylinder radius, the
// committed codes and the two-point flag, the crack wording, W and t of the committed category,
// SetCrackSizeLimits, an initial crack above the final one reset to the smallest crack, and the
// weld-toe parameters of the committed joint.
GeometryCommitOutcome CommitGeometryChoice(const GeometryChoice& choice, ComponentGeometry& g,
                                           crackload::PointTable& tables,
                                           const engine::ProblemDefinition& problem,
                                           simulation::McsState& mcs,
                                           engine::CrackSizeInputs& crack);

// The geometry picker: the main window's ticks read into the shown codes when the picker opens.
// The category's groups only; the cylinder side and the specimen are read for categories 3 to
// 5; codes of groups the category does not read keep their values; the embedded-plate choice
// is not read.
void ReadChoiceIntoShownCodes(const GeometryChoice& choice, ComponentGeometry& g);

// The t/Ri ratio of list position `position` of the picker's Comb_geom for cylinder crack kind
// 1 (0.1, 0.25, 0.5, 1.0) or 3 (0.1, 0.2, 0.4, 0.6); any position past 2 takes the last one.
// Nothing for the other kinds.
std::optional<float> TRiRatioOfPosition(std::int16_t cylinderCrack, int position);

// The picker's OK without its window: the cylinder's inner radius from the chosen ratio, the
// shown codes committed, the two-point flag, the loading multiplier, the crack wording, W and t
// of the shown category, SetCrackSizeLimits, an initial crack above the final one reset to the
// smallest crack, and the weld-toe parameters of the committed joint. Returns the relative
// coordinate suffix (" (x/t)", " (x/w)" or, for the in-plane corner crack, " (x/W)").
std::string CommitShownGeometry(ComponentGeometry& g, int tRiPosition, simulation::McsState& mcs,
                                engine::CrackSizeInputs& crack);

// The axis label of the relative crack coordinate of the committed codes, as the point tables
// show it: "x / t    " for a crack measured through the thickness (a crack with a depth, a
// weld-toe crack, a cylinder crack), "x / W    " across the width and for the corner crack in
// the plane of the plate.
std::string RelativeCoordinateLabel(const ComponentGeometry& g);

// The two-point flag of the committed codes: 1 for the embedded crack, a semi-elliptical crack
// in a plate or at a weld, a corner crack in a plate and a semi-elliptical cylinder crack.
std::int16_t TwoPointCrackOf(const ComponentGeometry& g);

}  // namespace kavro::geometry
