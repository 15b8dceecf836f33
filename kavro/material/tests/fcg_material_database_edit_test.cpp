/*
 * Checks the deletion of sets and batches, the transition points between da/dN segments, and the
 * taking of a set into the analysis. The deletion tests fill a database with numbered sets, keep a
 * copy, run the edit and compare positions with that copy, so a value left behind or moved to the
 * wrong place shows up. Functions that report or ask get a ScriptedPrompter, whose recorded
 * questions and beeps are compared with the expected ones. Batches, sets and segments count from 1
 * here, while the marked set is a column that counts from 0.
 */
#include "kavro/material/fcg_material_database_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace kavro::material {
namespace {

using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// A set whose every field carries `tag`, so that a moved set can be told apart field by field.
FcgMaterialSet TaggedSet(int tag, int segments = 2) {
  FcgMaterialSet s;
  // Converted once to float so that the divisions below keep their fraction: tag 12 gives r =
  // 0.12, where an integer division by 100 would give 0 for each tag below 100 and hide a mix-up.
  const float t = static_cast<float>(tag);
  s.setName = "set " + std::to_string(tag);
  s.setDescription = "description " + std::to_string(tag);
  // The law is the same for each tag. TakeFcgMaterialSet names law 4 "Custom", and the selection
  // test relies on it when it compares the set's law with the law of the problem.
  s.law = 4;
  s.r = t / 100;
  s.kc = 50 + t;
  s.setGamma = t / 10;
  s.cyclicK = 1000 + t;
  s.cyclicN = 0.1f + t / 1000;
  s.cyclicE = 200000 + t;
  s.cyclicSy = 300 + t;
  s.cyclicNu = 0.3f;
  s.cyclicR = 0.003f * t;
  s.segmentCount = static_cast<std::int16_t>(segments);
  for (int k = 1; k <= segments; ++k) {
    // Members in the order kth, n, c, gamma. Tag 11 gives segment 1 the values 12, 3, 1.2e-10 and
    // 0.1. The exponent and gamma depend on k alone; kth and c also carry the tag.
    s.segments[k] = DaDnSegment{t + k, 2.0f + k, 1e-11 * (t + k), 0.1f * k};
  }
  // The type numbers 1 to 5 differ between the groups, so a group copied into its neighbour's
  // place fails on the type alone. The tests of TakeFcgMaterialSet use the same numbers to tell
  // which slot received which group.
  s.randomC = RandomGroup{1, 0.01f * t, t, t + 1, 0.5f, 1.5f};
  s.randomN = RandomGroup{2, 0.02f * t, t, t + 2, 0.5f, 1.5f};
  s.randomKc = RandomGroup{3, 0.03f * t, t, t + 3, 0.5f, 1.5f};
  s.randomKth = RandomGroup{4, 0.04f * t, t, t + 4, 0.5f, 1.5f};
  s.randomCyclicK = RandomGroup{5, 0.05f * t, t, t + 5, 0.5f, 1.5f};
  return s;
}

// Compares field by field and exactly, without tolerance, because a moved set is a plain copy and
// no arithmetic may touch it. A field added to the set needs a line here, or a deletion that
// forgets it would go unnoticed.
void ExpectSameSet(const FcgMaterialSet& a, const FcgMaterialSet& b) {
  EXPECT_EQ(a.setName, b.setName);
  EXPECT_EQ(a.setDescription, b.setDescription);
  EXPECT_EQ(a.law, b.law);
  EXPECT_EQ(a.r, b.r);
  EXPECT_EQ(a.kc, b.kc);
  EXPECT_EQ(a.setGamma, b.setGamma);
  EXPECT_EQ(a.cyclicK, b.cyclicK);
  EXPECT_EQ(a.cyclicN, b.cyclicN);
  EXPECT_EQ(a.cyclicE, b.cyclicE);
  EXPECT_EQ(a.cyclicSy, b.cyclicSy);
  EXPECT_EQ(a.cyclicNu, b.cyclicNu);
  EXPECT_EQ(a.cyclicR, b.cyclicR);
  // Fatal on purpose: with different counts the loop below would compare segments that one side
  // does not have. The assertion leaves only this helper, so the random groups are then not
  // compared, but the calling test goes on.
  ASSERT_EQ(a.segmentCount, b.segmentCount);
  for (int k = 1; k <= a.segmentCount; ++k) {
    EXPECT_EQ(a.segments[k].kth, b.segments[k].kth);
    EXPECT_EQ(a.segments[k].n, b.segments[k].n);
    EXPECT_EQ(a.segments[k].c, b.segments[k].c);
    EXPECT_EQ(a.segments[k].gamma, b.segments[k].gamma);
  }
  for (auto [x, y] : {std::pair{a.randomC, b.randomC}, std::pair{a.randomN, b.randomN},
                      std::pair{a.randomKc, b.randomKc}, std::pair{a.randomKth, b.randomKth},
                      std::pair{a.randomCyclicK, b.randomCyclicK}}) {
    EXPECT_EQ(x.type, y.type);
    EXPECT_EQ(x.cov, y.cov);
    EXPECT_EQ(x.a, y.a);
    EXPECT_EQ(x.b, y.b);
    EXPECT_EQ(x.xMin, y.xMin);
    EXPECT_EQ(x.xMax, y.xMax);
  }
}

// A cleared position equals a default set except for its random groups, which have type 0, C.O.V.
// 1 and unit limits. Resetting a set with FcgMaterialSet{} alone is therefore not assumed to be
// enough.
void ExpectCleared(const FcgMaterialSet& s) {
  FcgMaterialSet cleared;
  cleared.randomC = cleared.randomN = cleared.randomKc = cleared.randomKth = cleared.randomCyclicK =
      RandomGroup{0, 1, 0, 0, 1, 1};
  ExpectSameSet(s, cleared);
  // ExpectSameSet looks no further than the segment count, so a coefficient left in a higher
  // segment would pass it. This loop covers each segment position whatever the count says.
  for (int k = 1; k <= kMaxSegments; ++k) EXPECT_EQ(s.segments[k].c, 0) << k;
}

// Set s of batch b gets the tag 10 * b + s, so batch 2, set 3 is "set 23". With at most 6 sets per
// batch no two positions share a tag, and a wrong source position can be read from the failure
// message.
FcgMaterialDatabase Database(int batches, int setsPerBatch) {
  FcgMaterialDatabase db;
  db.batchCount = static_cast<std::int16_t>(batches);
  for (int b = 1; b <= batches; ++b) {
    db.batches[b].batchName = "batch " + std::to_string(b);
    db.batches[b].setCount = static_cast<float>(setsPerBatch);
    for (int s = 1; s <= setsPerBatch; ++s) db.batches[b].sets[s] = TaggedSet(10 * b + s);
  }
  return db;
}

TEST(DeleteFcgMaterialSetTest, LaterSetsMoveLeftWithAllTheirValuesAndTheLastPositionIsCleared) {
  FcgMaterialDatabase db = Database(2, 4);
  // A full copy by value: the deletion works in place, so the old contents of the later positions
  // would be gone by the time they are compared.
  const FcgMaterialDatabase before = db;
  // DeleteFcgMaterialSet takes only the set number; the batch comes from shownBatch, which must be
  // set before the call. Batch 2 is compared below to prove that the deletion stays within the
  // shown batch.
  db.shownBatch = 1;
  DeleteFcgMaterialSet(db, 2);
  EXPECT_EQ(db.batches[1].setCount, 3);
  ExpectSameSet(db.batches[1].sets[1], before.batches[1].sets[1]);
  ExpectSameSet(db.batches[1].sets[2], before.batches[1].sets[3]);
  ExpectSameSet(db.batches[1].sets[3], before.batches[1].sets[4]);
  ExpectCleared(db.batches[1].sets[4]);
  for (int s = 1; s <= 4; ++s) ExpectSameSet(db.batches[2].sets[s], before.batches[2].sets[s]);
  EXPECT_EQ(db.batchCount, 2);
}

TEST(DeleteFcgMaterialSetTest, ASetNumberAboveTheCountOnlyClearsThatName) {
  FcgMaterialDatabase db = Database(1, 2);
  db.shownBatch = 1;
  // Position 3 lies above the count of 2. Its name and Kc are filled to show the difference: the
  // deletion empties the name, keeps Kc at 70, and does not lower the count or shift the sets
  // below it.
  db.batches[1].sets[3].setName = "typed, not counted";
  db.batches[1].sets[3].kc = 70;
  DeleteFcgMaterialSet(db, 3);
  EXPECT_EQ(db.batches[1].setCount, 2);
  EXPECT_EQ(db.batches[1].sets[3].setName, "");
  EXPECT_EQ(db.batches[1].sets[3].kc, 70);
  EXPECT_EQ(db.batches[1].sets[2].setName, "set 12");
}

TEST(DeleteFcgMaterialBatchTest, LaterBatchesMoveDownAndTheLastPositionIsCleared) {
  FcgMaterialDatabase db = Database(5, 3);
  db.batches[4].setCount = 2;  // batch 4 moves into batch 3, whose set 3 must be cleared
  const FcgMaterialDatabase before = db;
  DeleteFcgMaterialBatch(db, 2);
  EXPECT_EQ(db.batchCount, 4);
  ExpectSameSet(db.batches[1].sets[1], before.batches[1].sets[1]);
  // Batches 3 to 5 must now stand at 2 to 4. The loop checks only the sets within the moved
  // batch's own count; what lies above that count is checked separately after it.
  for (int b = 2; b <= 4; ++b) {
    EXPECT_EQ(db.batches[b].batchName, before.batches[b + 1].batchName);
    EXPECT_EQ(db.batches[b].setCount, before.batches[b + 1].setCount);
    for (int s = 1; s <= before.batches[b + 1].setCount; ++s) {
      ExpectSameSet(db.batches[b].sets[s], before.batches[b + 1].sets[s]);
    }
  }
  // Old batch 4 counted 2 sets, but position 3 of batch 3 held a set of its own before the move.
  // It must be cleared, or that set would reappear as soon as the count of the batch is raised.
  ExpectCleared(db.batches[3].sets[3]);
  EXPECT_EQ(db.batches[5].batchName, "");
  EXPECT_EQ(db.batches[5].setCount, 0);
  for (int s = 1; s <= 3; ++s) ExpectCleared(db.batches[5].sets[s]);
}

TEST(DeleteFcgMaterialBatchTest, RemovingEveryBatchFromTheTopClearsTheDatabase) {
  FcgMaterialDatabase db = Database(20, 6);
  // From the top down each call removes the batch that is last at that moment, so nothing has to
  // move. The first call hits position 20, the highest one, which has no batch above it to copy
  // from.
  for (int b = 20; b >= 1; --b) DeleteFcgMaterialBatch(db, b);
  EXPECT_EQ(db.batchCount, 0);
  for (int b = 1; b <= 20; ++b) {
    EXPECT_EQ(db.batches[b].batchName, "");
    for (int s = 1; s <= 6; ++s) ExpectCleared(db.batches[b].sets[s]);
  }
}

// An empty batch shown one above the count (after the last of two batches was deleted): its
// deletion must not take the count down and with it the real last batch.
TEST(DeleteFcgMaterialBatchTest, ABatchAboveTheCountLeavesTheBatchesWithinTheCountIntact) {
  FcgMaterialDatabase db = Database(2, 2);
  const FcgMaterialDatabase before = db;
  db.batches[3].batchName = "Batch 3";
  DeleteFcgMaterialBatch(db, 3);
  EXPECT_EQ(db.batchCount, 2);
  EXPECT_EQ(db.batches[3].batchName, "");
  for (int b = 1; b <= 2; ++b) {
    EXPECT_EQ(db.batches[b].batchName, before.batches[b].batchName);
    for (int s = 1; s <= 2; ++s) ExpectSameSet(db.batches[b].sets[s], before.batches[b].sets[s]);
  }
}

// Meeting point of two power laws, K = (C2 / C1)^(1 / (n1 - n2)), worked by hand.
TEST(TransitionOfTest, MeetingPointOfTwoSegments) {
  struct Case {
    double c1;
    float n1;
    double c2;
    float n2;
    int law;
    bool found;
    float k;
  };
  const Case cases[] = {
      {1e-11, 3, 1e-9, 2, 3, true, 100},    // (100)^(1/1)
      {1e-11, 3, 1e-9, 2, 4, true, 100},    // the logarithmic form gives the same
      {1e-12, 4, 1e-10, 2, 4, true, 10},    // (100)^(1/2)
      {1e-11, 3, 1e-9, 3, 4, false, 0},     // equal exponents never meet
      {0, 3, 1e-9, 2, 3, false, 0},         // no C below
  };
  for (const Case& t : cases) {
    // The marker -1 is no possible meeting point. It shows that the result argument is left alone
    // when no transition is found, so a caller must look at the return value before using k.
    float k = -1;
    EXPECT_EQ(TransitionOf(t.c1, t.n1, t.c2, t.n2, t.law, k), t.found);
    if (t.found) {
      // The tolerance is relative, since k is a float: 1e-4 at a transition of 100, 1e-5 at 10.
      EXPECT_NEAR(k, t.k, t.k * 1e-6);
    } else {
      EXPECT_EQ(k, -1);
    }
  }
}

TEST(CheckDaDnSegmentsTest, ASegmentWithTheExponentOfTheOneBelowIsRemovedAndTheCountReported) {
  FcgMaterialSet s;
  s.law = 4;
  s.segmentCount = 3;
  s.segments[1] = {5, 4, 1e-12, 0};
  s.segments[2] = {10, 2, 1e-10, 0};
  // Segments 2 and 3 share the exponent 2, so their lines are parallel and have no transition.
  // Segment 3 is the one that goes: its coefficient is zeroed and the count falls from 3 to 2.
  s.segments[3] = {50, 2, 3e-10, 0};
  ScriptedPrompter prompter;
  bool refused = false;
  // The second argument is the set number used in messages; here it gives the "Set 2" of the title
  // below. It does not select anything in the set that is passed.
  CheckDaDnSegments(s, 2, refused, prompter);
  EXPECT_FALSE(refused);
  EXPECT_EQ(s.segmentCount, 2);
  EXPECT_EQ(s.segments[3].c, 0);
  EXPECT_NEAR(s.segments[2].kth, 10, 1e-5);  // (1e-10 / 1e-12)^(1/2)
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0],
            (Question{"The da/dN-curve consists of 2 segments.", "da/dN Data - Set 2", Buttons::Ok,
                      Icon::Information, 1}));
}

TEST(CheckDaDnSegmentsTest, AFallingTransitionIsRefusedWithItsMessage) {
  FcgMaterialSet s;
  s.law = 3;
  s.segmentCount = 2;
  s.segments[1] = {20, 3, 1e-11, 0.5f};
  s.segments[2] = {0, 2, 1e-9, 0.5f};  // meets segment 1 at 100... unless the threshold is above
  // Replaces the 20 given above. The two segments meet at (1e-9 / 1e-11)^(1 / (3 - 2)) = 100,
  // which lies below a threshold of 150, so the transitions fall instead of rising and the set is
  // refused.
  s.segments[1].kth = 150;
  ScriptedPrompter prompter;
  bool refused = false;
  CheckDaDnSegments(s, 1, refused, prompter);
  EXPECT_TRUE(refused);
  // The computed transition is stored even though the set is refused, so a caller that sees the
  // refusal must not expect the segments to be as they were before the call.
  EXPECT_NEAR(s.segments[2].kth, 100, 1e-4);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text,
            "Check/change parameters C & n for all segments in set # 1.\r"
            "Next transition Ktr should be greater than the previous Ktr (or Kth).");
  EXPECT_EQ(prompter.asked()[0].title, "da/dN Data");
  EXPECT_EQ(prompter.asked()[0].icon, Icon::Critical);
}

TEST(TakeFcgMaterialSetTest, ACustomSetFillsTheAnalysisUpToItsSegmentCount) {
  FcgMaterialData material;
  simulation::McsState mcs;
  std::int16_t problemLaw = 0;
  FcgMaterialSet s = TaggedSet(3, 3);
  TakeFcgMaterialSet(s, material, mcs, problemLaw);
  EXPECT_EQ(material.law, 4);
  EXPECT_EQ(problemLaw, 4);
  EXPECT_EQ(material.lawName, "Custom");
  EXPECT_EQ(material.segmentCount, 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(material.segmentC[k], s.segments[k].c);
    EXPECT_EQ(material.segmentN[k], s.segments[k].n);
    EXPECT_EQ(material.segmentK[k], s.segments[k].kth);
  }
  // gamma/p belongs to the Walker and two-parameter laws only.
  EXPECT_EQ(material.segmentGamma[1], FcgMaterialData{}.segmentGamma[1]);
  // The single-segment fields of the material repeat segment 1, whichever number of segments the
  // set has, and have to stay in step with the arrays checked above.
  EXPECT_EQ(material.coefficient, s.segments[1].c);
  EXPECT_EQ(material.exponent, s.segments[1].n);
  EXPECT_EQ(material.threshold, s.segments[1].kth);
  EXPECT_EQ(material.toughness, s.kc);
  EXPECT_EQ(material.title, "set 3");
  EXPECT_EQ(material.cyclicCoefficient, s.cyclicK);
  EXPECT_EQ(material.kqLength, s.cyclicR);
  // The slots follow the order C, n, Kc, delta Kth, K' from index 1. With the types from
  // TaggedSet, slot 1 must show type 1 and slot 5 type 5.
  EXPECT_EQ(mcs.slots[1].type, 1);
  EXPECT_EQ(mcs.slots[1].cov, s.randomC.cov);
  EXPECT_EQ(mcs.slots[4].b, s.randomKth.b);
  EXPECT_EQ(mcs.slots[5].type, 5);
}

TEST(TakeFcgMaterialSetTest, ASetWithoutCyclicDataKeepsTheCyclicConstantsAndTheKPrimeSlot) {
  FcgMaterialData material;
  simulation::McsState mcs;
  const simulation::RandomVariableSlot kSlotBefore = mcs.slots[5];
  std::int16_t problemLaw = 4;
  FcgMaterialSet s = TaggedSet(2, 1);
  s.law = 2;
  // A K' of 0 alone marks the set as having no cyclic data. The other cyclic fields still hold
  // values, such as 200002 for cyclicE, and the unchanged elastic modulus below proves that they
  // are skipped as well.
  s.cyclicK = 0;
  TakeFcgMaterialSet(s, material, mcs, problemLaw);
  EXPECT_EQ(problemLaw, 2);
  EXPECT_EQ(material.lawName, "Walker");
  EXPECT_EQ(material.gamma, s.segments[1].gamma);
  EXPECT_EQ(material.cyclicCoefficient, FcgMaterialData{}.cyclicCoefficient);
  EXPECT_EQ(material.elasticModulus, FcgMaterialData{}.elasticModulus);
  EXPECT_EQ(mcs.slots[5].type, kSlotBefore.type);
  EXPECT_EQ(mcs.slots[5].cov, kSlotBefore.cov);
  // Entries beyond the count keep the values of the previous material.
  EXPECT_EQ(material.segmentC[2], FcgMaterialData{}.segmentC[2]);
}

}  // namespace
}  // namespace kavro::material

namespace kavro::material {
namespace {

// "&Select" of the Material Database panel (and of File > Open, taking the job's set again).
struct SelectCase {
  const char* what;
  // Batches count from 1, with 0 for none, but markedSet is a column from 0: column 1 stands for
  // sets[2].
  std::int16_t shownBatch, markedBatch, markedSet;
  std::int16_t problemLaw;
  std::vector<platform::runtime::Answer> answers;
  MarkedSetSelection expected;
  std::size_t beeps, questions;
};

TEST(SelectMarkedSetTest, TakesTheMarkedSetOnlyWhenItIsThereAndItsLawIsAccepted) {
  using platform::runtime::Answer;
  const SelectCase cases[] = {
      {"another batch shown: it is shown, nothing taken", 1, 2, 0, 4, {},
       MarkedSetSelection::kBatchShown, 0, 0},
      {"the set of the problem's law is taken without a word", 2, 2, 1, 4, {},
       MarkedSetSelection::kTaken, 0, 0},
      {"no set under the mark: a beep, nothing taken", 2, 2, 3, 4, {},
       MarkedSetSelection::kNoSet, 1, 0},
      {"no batch marked: a beep, nothing taken", 0, 0, 0, 4, {}, MarkedSetSelection::kNoSet, 1,
       0},
      {"another law, OK: taken after a beep and the question", 2, 2, 0, 1, {Answer::Ok},
       MarkedSetSelection::kTaken, 1, 1},
      {"another law, Cancel: nothing taken", 2, 2, 0, 1, {Answer::Cancel},
       MarkedSetSelection::kDeclined, 1, 1},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.what);
    FcgMaterialDatabase db;
    // Only columns 0 and 1 hold a set, so the case with column 3 points past the count. Both sets
    // have law 4, which makes a problem law of 4 a match and a problem law of 1 a mismatch that
    // has to be confirmed.
    db.batches[2].setCount = 2;
    db.batches[2].sets[1] = TaggedSet(5, 1);
    db.batches[2].sets[2] = TaggedSet(6, 1);
    db.shownBatch = c.shownBatch;
    db.markedBatch = c.markedBatch;
    db.markedSet = c.markedSet;
    FcgMaterialData material;
    material.title = "before";
    simulation::McsState mcs;
    std::int16_t law = c.problemLaw;
    ScriptedPrompter prompter({c.answers.begin(), c.answers.end()});
    EXPECT_EQ(SelectMarkedSet(db, material, mcs, law, prompter), c.expected);
    EXPECT_EQ(prompter.beeps(), c.beeps);
    ASSERT_EQ(prompter.asked().size(), c.questions);
    if (c.questions > 0) EXPECT_EQ(prompter.asked()[0], kLawMismatchQuestion);
    EXPECT_EQ(db.shownBatch, c.markedBatch) << "the marked batch is the one shown afterwards";
    if (c.expected == MarkedSetSelection::kTaken) {
      // Column 0 holds tag 5 and column 1 tag 6, so a title of "set 6" for column 1 proves the
      // step from column to set position. selectedSet below keeps the column itself, not the
      // position.
      const int tag = 5 + c.markedSet;
      EXPECT_EQ(material.title, "set " + std::to_string(tag));
      EXPECT_EQ(material.selectedBatch, c.markedBatch);
      EXPECT_EQ(material.selectedSet, c.markedSet);
      EXPECT_EQ(material.source, 1) << "a set taken from the database";
      EXPECT_EQ(law, 4) << "the problem takes the set's law";
    } else {
      EXPECT_EQ(material.title, "before") << "nothing may be taken";
      EXPECT_EQ(law, c.problemLaw);
    }
  }
}

}  // namespace
}  // namespace kavro::material
