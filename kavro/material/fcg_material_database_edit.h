// Editing the crack-growth material database in memory: clearing, moving and deleting data sets
// and batches, the segment check of a multi-segment set, and taking one set into the material
// of the analysis. No window code: the Material Database panel (ui/) calls these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kavro/records/fcg_material.h"
#include "kavro/records/fcg_material_database.h"
#include "kavro/records/mcs_state.h"
#include "platform/runtime/prompter.h"

namespace kavro::material {

// The name of a law code as the law cell and the analysis show it (the growth-law table's);
// every code outside the table is "Custom".
std::string LawName(int lawCode);

// A cleared set position: empty texts, every constant 0, segments 1 to the former segment
// count 0, segment count 0, every random group type 0, C.O.V. 1, A and B 0, bounds 1.
void ClearFcgMaterialSet(FcgMaterialSet& set);

// Moves `from` into `to` field for field. Segment entries of `to` beyond the moved segment
// count keep their values: the segment count says which entries count.
void MoveFcgMaterialSet(const FcgMaterialSet& from, FcgMaterialSet& to);

// Removes batch `batch` (1 to batchCount): every later batch moves down by one, the former last
// position is cleared and batchCount goes down by one. A batch number above the count (an empty
// batch shown beyond the last one) only clears that position; the batches within the count and
// the count stay as they are.
void DeleteFcgMaterialBatch(FcgMaterialDatabase& database, int batch);

// Removes set `set` (1 to 6) of the shown batch: every later set moves one place left, the
// former last position is cleared and the stored set count goes down by one. A set number above
// the stored set count (a new column not yet counted) only clears that position's name.
void DeleteFcgMaterialSet(FcgMaterialDatabase& database, int set);

// The segment check of a two-parameter or custom set that is being left (setNumber 1 to 6 for
// the messages). From the top down, each transition becomes the meeting point of the laws of
// the two neighbouring segments; a segment with the exponent of the one below (or no exponent)
// cannot meet it and is removed. A transition below the one beneath it is reported, once per
// falling pair, and sets `refused`. When segments were removed the new count is reported.
// Messages through `prompter`; `refused` is never cleared here.
void CheckDaDnSegments(FcgMaterialSet& set, int setNumber, bool& refused,
                       platform::runtime::Prompter& prompter);

// The stress intensity at which da/dN = C1 K^n1 and da/dN = C2 K^n2 meet:
// K = (C2 / C1)^(1 / (n1 - n2)). A law whose transitions are computed (the table's
// transitionsComputed: two-parameter) takes the power form, the others
// exp((ln C2 - ln C1) / (n1 - n2)). False (and `k` untouched) when there is no meeting point
// (a C not above 0, equal exponents or a result that is not finite).
bool TransitionOf(double c1, float n1, double c2, float n2, int lawCode, float& k);

// Takes the data set into the material of the analysis: law code and name, R, Kc, the segment
// tables up to the set's segment count (gamma/p only for Walker and two-parameter sets), the
// first-segment values, the name, the cyclic constants when K' > 0, and the random slots of C,
// n, Kc, Kth (and K' when K' > 0). The problem definition's law follows (one value serves
// both): `problemLaw` receives the law code.
void TakeFcgMaterialSet(const FcgMaterialSet& set, FcgMaterialData& material,
                        simulation::McsState& mcs, std::int16_t& problemLaw);

// "&Select" of the Material Database panel, which File > "&Open..." also presses to take the
// job's set again (the batch command as the windows): with another batch shown than the
// marked one, the marked batch is shown and nothing is taken (kBatchShown); with no set under
// the mark (an empty database or batch) nothing is taken, after a beep (kNoSet); a set of
// another law than the problem's is taken only when the question "The selected data does not
// match the current analysis option." is answered OK, after a beep (else kDeclined); a taken
// set (kTaken) becomes the selected batch and set of the material, from the database
// (source 1), by TakeFcgMaterialSet.
// ChooseMarkedSet decides and asks, and the panel puts itself away before TakeMarkedSet takes
// a chosen set (kTaken); SelectMarkedSet does both.
enum class MarkedSetSelection { kBatchShown, kNoSet, kDeclined, kTaken };
MarkedSetSelection ChooseMarkedSet(FcgMaterialDatabase& db, std::int16_t problemLaw,
                                   platform::runtime::Prompter& prompter);
void TakeMarkedSet(const FcgMaterialDatabase& db, FcgMaterialData& material,
                   simulation::McsState& mcs, std::int16_t& problemLaw);
MarkedSetSelection SelectMarkedSet(FcgMaterialDatabase& db, FcgMaterialData& material,
                                   simulation::McsState& mcs, std::int16_t& problemLaw,
                                   platform::runtime::Prompter& prompter);
inline const platform::runtime::Question kLawMismatchQuestion{
    "The selected data does not match \rthe current analysis option.", "FCG Equation",
    platform::runtime::Buttons::OkCancel, platform::runtime::Icon::Exclamation, 2};

}  // namespace kavro::material
