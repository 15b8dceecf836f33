// The K-a table of the target "K-a Diagram": the total SIF and the geometry factor at the
// deepest point A (and at the surface point B of a crack with two front points) for crack
// depths from the nominal initial crack a0 to the final crack af in steps of the K-a crack
// step, written to the work file "kvera.res" for the K-a report and diagram.
//
// "kvera.res" (RunState::workFolderPrefix + "kvera.res", text, lines ending CR LF; numbers in
// the free print form: a sign place, the shortest text of up to 7 significant digits for a
// single-precision value and 15 for a double, one trailing blank):
//   "subject"                                  quoted (a quote in it written as ')
//   category name                              PLATE, WELDED  JOINT, CYLINDER, ...
//   joint name                                 welded joints only
//   crack-case name " CRACK " [edge-constraint name: plate edge crack of corner code 1]
//   "CRACK LOADING: crack-loading table name"  quoted; not for welded joints
//   quantity word " " stress unit " =" Sref    e.g. STRESS [MPa] = 50
//   a KA Fa KB Fb                              one row per crack (two-point cracks)
//   a KA Fa                                    (other cracks)
// a, Fa and Fb are doubles, KA and KB singles. The rows run a = a0, a0 + da, ... while
// a <= af + da / 2, the last one held to af. RunState::resultRowCount is the number of crack
// steps: the readers read resultRowCount + 1 rows, which is every row written, the row at af
// included (the count is the rows written less one, not (af - a0) / da rounded, which would
// drop the row at af when that quotient ends in .5 with an even whole part).
//
// Per row: KQ factor fq = 1 + 0.5 KQ sqrt(r / a) (KQ the option, 0 or 1); the applied SIF per
// unit stress KaApplied u fq (u the load-unit factor) and KbApplied fq; the residual SIF (only
// with the residual stress "Account") fq K for an absolute residual table, Sref,res fq K for a
// relative one; the totals K = Kres + Kapplied for an absolute crack-loading table without the
// K-table, else Sref,app Kapplied + Kres. The largest and smallest totals and factors over both
// points go to CrackGrowthResult::kaMaxK ... kaMinF (the largest from 0 up, the smallest from
// 0 down). The crack of CrackGrowthResult runs along with a/c = a/c0 and ends at the last row.
//
// A failure to open or write the file deletes "kvera.res" (on purpose: a stale table of an
// earlier run must not pass for this one), beeps (when beeps are on) and shows "Sorry, can't
// write the data to file... " (title "  a-K Results").
#pragma once

#include <filesystem>
#include <string>

#include "kavro/engine/hooks.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

inline constexpr const char* kKaTableFileName = "kvera.res";

// The work folder prefix followed by "kvera.res".
std::filesystem::path KaTablePath(const RunState& run);

// A crack tabulated at both front points: a plate (or lower category code) with case 1, a
// plate corner crack (case 5), or the two-point flag of the geometry set.
bool KaTableTwoPoint(const geometry::ComponentGeometry& geometry);

// The quantity word of the reference stress line: "LOAD" for the standard specimens, "STRAIN"
// for a strain loading, else "STRESS".
std::string KaQuantityWord(const CrackRecords& state);

// Writes the table; false when the file could not be written (after the message).
bool WriteKaDiagram(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif);
bool WriteKaDiagram(CrackRecords& state, EngineHooks& hooks);

}  // namespace kavro::engine
