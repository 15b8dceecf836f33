/*
 * Edits the material database in memory and copies one chosen set into the analysis. Batches, sets
 * and segments are numbered from 1, and the stored counts say which positions hold data. A
 * deletion within the count therefore shifts the later entries down, lowers the count and clears
 * the position left over at the end. Selecting a set has two steps: the mark is checked and the
 * user may be asked, and only a kTaken result may be followed by the step that copies the set.
 */
#include "kavro/material/fcg_material_database_edit.h"

#include <cmath>

#include "kavro/engine/growth_law_table.h"
#include "platform/runtime/rounding.h"

namespace kavro::material {

namespace rt = platform::runtime;

std::string LawName(int lawCode) { return engine::GrowthLaw(lawCode).name; }

namespace {

void ClearGroup(RandomGroup& group) { group = RandomGroup{0, 1, 0, 0, 1, 1}; }

// Keeps a stored count usable as a loop bound for the segment table: with four segments at most,
// -1 becomes 0 and 7 becomes 4.
int BoundedSegmentCount(int count) { return count < 0 ? 0 : (count > kMaxSegments ? kMaxSegments : count); }

void ClearBatchPosition(FcgMaterialBatch& batch) {
  // The count is read before it is zeroed below, because it decides how many sets are cleared;
  // sets beyond it are left as they are.
  const int sets = rt::CInt(batch.setCount);
  for (int j = 1; j <= sets && j <= kMaxSets; ++j) ClearFcgMaterialSet(batch.sets[j]);
  batch.batchName.clear();
  batch.setCount = 0;
}

}  // namespace

void ClearFcgMaterialSet(FcgMaterialSet& set) {
  set.setName.clear();
  set.setDescription.clear();
  set.law = 0;
  set.r = 0;
  set.kc = 0;
  set.setGamma = 0;
  set.cyclicK = set.cyclicN = set.cyclicE = set.cyclicSy = set.cyclicNu = set.cyclicR = 0;
  // Must run while the old segment count is still stored, since that count says how many entries
  // to wipe. Entries above it are not touched.
  for (int k = 1; k <= BoundedSegmentCount(set.segmentCount); ++k) set.segments[k] = DaDnSegment{};
  set.segmentCount = 0;
  ClearGroup(set.randomC);
  ClearGroup(set.randomN);
  ClearGroup(set.randomKc);
  ClearGroup(set.randomKth);
  ClearGroup(set.randomCyclicK);
}

// This is a copy: `from` keeps its contents, so the deletions clear the position left over after
// the last shift themselves.
void MoveFcgMaterialSet(const FcgMaterialSet& from, FcgMaterialSet& to) {
  to.setName = from.setName;
  to.law = from.law;
  to.r = from.r;
  to.kc = from.kc;
  to.setGamma = from.setGamma;
  to.setDescription = from.setDescription;
  to.cyclicK = from.cyclicK;
  to.cyclicN = from.cyclicN;
  to.cyclicE = from.cyclicE;
  to.cyclicSy = from.cyclicSy;
  to.cyclicNu = from.cyclicNu;
  to.cyclicR = from.cyclicR;
  to.segmentCount = from.segmentCount;
  for (int k = 1; k <= BoundedSegmentCount(from.segmentCount); ++k) to.segments[k] = from.segments[k];
  to.randomC = from.randomC;
  to.randomN = from.randomN;
  to.randomKc = from.randomKc;
  to.randomKth = from.randomKth;
  to.randomCyclicK = from.randomCyclicK;
}

void DeleteFcgMaterialBatch(FcgMaterialDatabase& database, int batch) {
  if (batch < 1 || batch > kMaxBatches) return;
  if (batch > database.batchCount) {
    // An empty batch shown beyond the last one: lowering the count here would drop the real
    // last batch, so only the position itself is emptied.
    ClearBatchPosition(database.batches[batch]);
    return;
  }
  // With three batches and batch 1 deleted, batch 2 goes to position 1 and batch 3 to position 2.
  // When the last batch is deleted the loop does not run at all.
  for (int i = batch; i <= database.batchCount - 1; ++i) {
    FcgMaterialBatch& to = database.batches[i];
    const FcgMaterialBatch& from = database.batches[i + 1];
    to.batchName = from.batchName;
    to.setCount = from.setCount;
    // Runs over all set positions and not just the moved ones, so that sets of the overwritten
    // batch do not survive behind a shorter one. If a batch of five sets receives one of two,
    // positions 3 and up are cleared.
    for (int j = 1; j <= kMaxSets; ++j) {
      if (j > to.setCount) {
        ClearFcgMaterialSet(to.sets[j]);
      } else {
        MoveFcgMaterialSet(from.sets[j], to.sets[j]);
      }
    }
  }
  database.batchCount = static_cast<std::int16_t>(database.batchCount - 1);
  // The count is already lowered, so count + 1 is the former last position. Its contents now stand
  // one place lower, or belonged to the deleted batch.
  ClearBatchPosition(database.batches[database.batchCount + 1]);
}

void DeleteFcgMaterialSet(FcgMaterialDatabase& database, int set) {
  if (database.shownBatch < 1 || database.shownBatch > kMaxBatches || set < 1 || set > kMaxSets) {
    return;
  }
  FcgMaterialBatch& batch = database.batches[database.shownBatch];
  if (set > batch.setCount) {
    batch.sets[set].setName.clear();
    return;
  }
  // Taken before the stored count goes down, because the last line needs the former last position.
  // With four sets and set 2 deleted, sets 3 and 4 move to 2 and 3, the count becomes 3 and
  // position 4 is cleared.
  const int count = rt::CInt(batch.setCount);
  for (int i = set; i <= count - 1; ++i) MoveFcgMaterialSet(batch.sets[i + 1], batch.sets[i]);
  batch.setCount = batch.setCount - 1;
  ClearFcgMaterialSet(batch.sets[count]);
}

bool TransitionOf(double c1, float n1, double c2, float n2, int lawCode, float& k) {
  // Written as "not above 0" so that a NaN is refused too. Equal exponents give parallel lines on
  // logarithmic axes, which have no single crossing, and would make the exponent gap below zero.
  if (!(c1 > 0) || !(c2 > 0) || n1 == n2) return false;
  const double exponentGap = static_cast<double>(n1) - static_cast<double>(n2);
  // da/dN = C1 K^n1 = C2 K^n2  =>  K^(n1 - n2) = C2 / C1.
  const double value = engine::GrowthLaw(lawCode).transitionsComputed
                           ? std::pow(c2 / c1, 1.0 / exponentGap)
                           : std::exp((std::log(c2) - std::log(c1)) / exponentGap);
  // The limit lies just under the largest float, so the conversion below stays within range.
  if (!std::isfinite(value) || std::fabs(value) > 3.4e38) return false;
  k = static_cast<float>(value);
  return true;
}

void CheckDaDnSegments(FcgMaterialSet& set, int setNumber, bool& refused,
                       rt::Prompter& prompter) {
  const int law = rt::CInt(set.law);
  const int countOnEntry = BoundedSegmentCount(set.segmentCount);
  int count = countOnEntry;
  auto& seg = set.segments;
  // Appended, not " " + std::to_string(...): GCC 12 at -O3 reports that as an overlapping
  // memcpy (-Wrestrict, GCC bug 105651).
  const std::string setText = std::string(" ").append(std::to_string(setNumber));
  // Works on neighbouring pairs from the highest down, with i the lower segment of the pair. Only
  // Kth values of segment 2 and up are recomputed; that of segment 1 is the threshold of the whole
  // curve and stays as entered.
  for (int i = count - 1; i >= 1; --i) {
    // A lower segment without a C ends the pass, so the pairs beneath it are not examined. The
    // count and its message are still handled after the loop.
    if (seg[i].c == 0) break;
    if (seg[i].n == seg[i + 1].n || seg[i + 1].n == 0) {
      // Closes the gap left by the upper segment of the pair. With three segments and i = 1,
      // segment 3 moves to place 2, place 3 is emptied and the count becomes 2.
      for (int j = i + 1; j < count; ++j) seg[j] = seg[j + 1];
      seg[count] = DaDnSegment{};
      --count;
    } else {
      float k = 0;
      // When the two laws have no usable meeting point, the stored transition stays.
      if (TransitionOf(seg[i].c, seg[i].n, seg[i + 1].c, seg[i + 1].n, law, k)) seg[i + 1].kth = k;
    }
    // If the topmost segment was just removed, i + 1 lies above the count, and the test keeps its
    // emptied entry out of the comparison.
    if (i + 1 <= count && seg[i].kth > seg[i + 1].kth && i < count) {
      prompter.Ask({"Check/change parameters C & n for all segments in set #" + setText + ".\r" +
                        "Next transition Ktr should be greater than the previous Ktr (or Kth).",
                    "da/dN Data", rt::Buttons::Ok, rt::Icon::Critical, 1});
      refused = true;
    }
  }
  set.segmentCount = static_cast<std::int16_t>(count);
  if (count < countOnEntry) {
    prompter.Ask({"The da/dN-curve consists of " + std::to_string(count) + " segments.",
                  "da/dN Data - Set" + setText, rt::Buttons::Ok, rt::Icon::Information, 1});
  }
}

namespace {
void TakeGroup(const RandomGroup& group, simulation::RandomVariableSlot& slot) {
  slot.type = rt::CInt(group.type);
  slot.cov = group.cov;
  slot.a = group.a;
  slot.b = group.b;
  slot.xMin = group.xMin;
  slot.xMax = group.xMax;
}
}  // namespace

void TakeFcgMaterialSet(const FcgMaterialSet& set, FcgMaterialData& material,
                        simulation::McsState& mcs, std::int16_t& problemLaw) {
  material.law = rt::CInt(set.law);
  problemLaw = material.law;
  material.lawName = LawName(material.law);
  material.stressRatio = set.r;
  material.toughness = set.kc;
  material.segmentCount = set.segmentCount;
  // For laws without a shape constant the gamma table of the material is not written and keeps its
  // earlier values.
  const bool withGamma = engine::HasShapeConstant(engine::GrowthLaw(material.law));
  for (int k = 1; k <= BoundedSegmentCount(set.segmentCount); ++k) {
    material.segmentC[k] = set.segments[k].c;
    material.segmentN[k] = set.segments[k].n;
    material.segmentK[k] = set.segments[k].kth;
    if (withGamma) material.segmentGamma[k] = set.segments[k].gamma;
  }
  // The single-value fields mirror segment 1 and are read back from the tables, so this has to
  // follow the loop that fills them.
  material.shownSegment = 1;
  material.exponent = material.segmentN[1];
  material.coefficient = material.segmentC[1];
  material.gamma = material.segmentGamma[1];
  material.threshold = material.segmentK[1];
  material.title = set.setName;
  // A K' that is not above 0 means the set has no cyclic data; the cyclic constants and the K'
  // slot of the analysis then stay as they were.
  if (set.cyclicK > 0) {
    material.cyclicCoefficient = set.cyclicK;
    material.cyclicExponent = set.cyclicN;
    material.elasticModulus = set.cyclicE;
    material.cyclicYield = set.cyclicSy;
    material.poissonRatio = set.cyclicNu;
    material.kqLength = set.cyclicR;
    TakeGroup(set.randomCyclicK, mcs.slots[simulation::slot::kCyclicK]);
  }
  TakeGroup(set.randomC, mcs.slots[simulation::slot::kC]);
  TakeGroup(set.randomN, mcs.slots[simulation::slot::kN]);
  TakeGroup(set.randomKc, mcs.slots[simulation::slot::kKc]);
  TakeGroup(set.randomKth, mcs.slots[simulation::slot::kKth]);
}

MarkedSetSelection ChooseMarkedSet(FcgMaterialDatabase& db, std::int16_t problemLaw,
                                   rt::Prompter& prompter) {
  // The first press only brings the marked batch into view; a further press, with both numbers
  // equal, goes on to the checks.
  if (db.shownBatch != db.markedBatch) {
    db.shownBatch = db.markedBatch;
    return MarkedSetSelection::kBatchShown;
  }
  // No set under the mark: there is nothing to take, and the material of the analysis must not
  // be overwritten with an empty set.
  if (db.markedBatch < 1 || db.markedBatch > kMaxBatches || db.markedSet < 0 ||
      db.markedSet > 5 || db.markedSet + 1 > db.batches[db.markedBatch].setCount) {
    prompter.Beep();
    return MarkedSetSelection::kNoSet;
  }
  // The mark counts columns from 0 and the sets count from 1, so mark 0 means sets[1]. In a batch
  // of two sets, mark 2 would be set 3 and is refused above.
  const FcgMaterialSet& set = db.batches[db.markedBatch].sets[db.markedSet + 1];
  if (rt::CInt(set.law) != problemLaw) {
    prompter.Beep();
    if (prompter.Ask(kLawMismatchQuestion) != rt::Answer::Ok) return MarkedSetSelection::kDeclined;
  }
  return MarkedSetSelection::kTaken;
}

// Indexes with the mark unchecked, so it relies on ChooseMarkedSet having returned kTaken for the
// same mark. The selected set is stored as the mark, counted from 0.
void TakeMarkedSet(const FcgMaterialDatabase& db, FcgMaterialData& material,
                   simulation::McsState& mcs, std::int16_t& problemLaw) {
  material.selectedBatch = db.markedBatch;
  material.selectedSet = db.markedSet;
  material.source = 1;
  TakeFcgMaterialSet(db.batches[db.markedBatch].sets[db.markedSet + 1], material, mcs,
                     problemLaw);
}

MarkedSetSelection SelectMarkedSet(FcgMaterialDatabase& db, FcgMaterialData& material,
                                   simulation::McsState& mcs, std::int16_t& problemLaw,
                                   rt::Prompter& prompter) {
  const MarkedSetSelection chosen = ChooseMarkedSet(db, problemLaw, prompter);
  if (chosen == MarkedSetSelection::kTaken) TakeMarkedSet(db, material, mcs, problemLaw);
  return chosen;
}

}  // namespace kavro::material
