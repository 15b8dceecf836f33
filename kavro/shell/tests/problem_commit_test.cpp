// Committing the problem definition without the window: what the pending options become, the
// option tags, the law name and segment count, the loading quantity, the loading-ready flag,
// the wizard captions and the simulation options.
#include "kavro/shell/problem_commit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/shell/units.h"
#include "kavro/state.h"

namespace kavro::shell {
namespace {

// Checks that the first commit leaves the pending options intact, since the second one still finds
// its loading option there. The frame argument decides about that one option and has no effect on
// the other eight.
TEST(CommitPendingOptions, CopiesEveryOptionAndTheLoadingOptionOnlyWhileItsFrameIsEnabled) {
  engine::ProblemDefinition p;
  p.loadingOption = 2;  // "RNF Cycles" committed before
  // The values stand in the order of the checks below, from target 3 to KQ option 1. The second
  // value, pending loading option 1, differs from the committed 2, so a copy made in spite of the
  // disabled frame would show.
  p.pending = engine::PendingOptions{3, 1, 2, 1, 2, 1, 2, 3, 1};
  CommitPendingOptions(p, /*loadingOptionFrameEnabled=*/false);
  EXPECT_EQ(p.target, 3);
  EXPECT_EQ(p.loadingOption, 2);  // kept: critical crack disables the frame
  EXPECT_EQ(p.growthMode, 2);
  EXPECT_EQ(p.loadingKind, 1);
  EXPECT_EQ(p.residualStress, 2);
  EXPECT_EQ(p.meanStress, 1);
  EXPECT_EQ(p.analysisKind, 2);
  EXPECT_EQ(p.growthLaw, 3);
  EXPECT_EQ(p.kqOption, 1);
  // The tags are built from the committed options, not from the pending ones: committed loading
  // option 2 gives RNF, where the pending 1 would have given R-R.
  BuildOptionTags(p);
  EXPECT_EQ(p.loadingOptionTag, "RNF");
  // With the frame enabled the same pending set is committed again, and now its loading option 1
  // replaces the 2.
  CommitPendingOptions(p, true);
  EXPECT_EQ(p.loadingOption, 1);
}

// Each code is turned into its tag on its own, except that the growth mode tag also depends on the
// KQ option.
TEST(BuildOptionTags, TagsOfEachCode) {
  struct Case {
    std::int16_t mean, loadingOption, growthMode, kq;
    const char* meanTag;
    const char* optionTag;
    const char* modeTag;
  };
  // The KQ suffix goes with growth mode 1 only: mode 1 with KQ 1 gives "/C-C/KQ", while mode 2
  // with KQ 1 stays "/BLK". The last row fixes the defaults, so code 0 ends up with the tags of
  // mean stress 1, loading option 2 and growth mode 2.
  const std::vector<Case> cases = {
      {2, 1, 1, 0, "MSE(+)", "R-R", "/C-C"},  {1, 2, 1, 1, "MSE(-)", "RNF", "/C-C/KQ"},
      {2, 3, 2, 1, "MSE(+)", "EQ.S", "/BLK"}, {1, 1, 3, 0, "MSE(-)", "R-R", "/da"},
      {0, 0, 0, 0, "MSE(-)", "RNF", "/BLK"},  // codes outside the panel's fall to the default
  };
  for (const Case& c : cases) {
    // A new definition for each row keeps a tag left by the row before from passing as a result.
    engine::ProblemDefinition p;
    p.meanStress = c.mean;
    p.loadingOption = c.loadingOption;
    p.growthMode = c.growthMode;
    p.kqOption = c.kq;
    BuildOptionTags(p);
    EXPECT_EQ(p.meanStressTag, c.meanTag);
    EXPECT_EQ(p.loadingOptionTag, c.optionTag);
    EXPECT_EQ(p.growthModeTag, c.modeTag);
  }
}

// The law decides how many segments the material may have. Laws 0 to 2 force one segment and law 3
// forces two, while law 4 only raises a smaller count to two.
TEST(SetGrowthLawName, NameAndSegmentCountOfEachLaw) {
  struct Case {
    std::int16_t law, segmentsBefore;
    const char* name;
    std::int16_t segmentsAfter;
  };
  // Custom shows the minimum at work: 1 segment becomes 2, but 3 stay 3. Law 9 is outside the
  // known codes and is handled like Custom, with its name and its minimum.
  const std::vector<Case> cases = {
      {0, 3, "Paris", 1},   {1, 3, "Forman", 1}, {2, 2, "Walker", 1}, {3, 1, "2-Param", 2},
      {4, 1, "Custom", 2},  {4, 3, "Custom", 3}, {9, 1, "Custom", 2},
  };
  for (const Case& c : cases) {
    material::FcgMaterialData m;
    m.segmentCount = c.segmentsBefore;
    SetGrowthLawName(m, c.law);
    EXPECT_EQ(m.lawName, c.name) << c.law;
    EXPECT_EQ(m.segmentCount, c.segmentsAfter) << c.law;
  }
  // The caption has two spaces before the number, and the comparison is exact, so dropping one
  // would fail here.
  EXPECT_EQ(SegmentCountCaption(2), "of  2");
}

// One state is carried through all the steps, so each call must also overwrite what the call
// before it left in the factors and captions.
TEST(SetLoadingQuantity, ForceStressOrMicrostrain) {
  State s;
  // The unit system is chosen first because the factors and captions expected below are those of
  // US units.
  SetUnitSystem(s.display, unit_system::kUs);
  // A standard specimen is loaded by a force, shown in tons: the factor 1 / 9.81 turns kN into T.
  s.geometry.category = geometry::category::kStandard;
  SetLoadingQuantity(s);
  EXPECT_FLOAT_EQ(s.loading.displayFactor, 1.0f / 9.81f);
  EXPECT_EQ(s.loading.unitCaption, "T");
  EXPECT_EQ(s.loading.unitCaptionBracketed, "[T]");
  EXPECT_EQ(s.loading.loadingToStressFactor, 1.0f);

  // On a plate the loading is a stress, so the factor becomes 1 / 6.895, from MPa to ksi.
  s.geometry.category = geometry::category::kPlate;
  SetLoadingQuantity(s);
  EXPECT_FLOAT_EQ(s.loading.displayFactor, 1.0f / 6.895f);
  EXPECT_EQ(s.loading.unitCaption, "ksi");

  // The quantity text carries a trailing space, as the start-up text "Stress " does. The category
  // is still the plate, so only this text moves the result from ksi to microstrain.
  s.loading.quantity = "Strain ";
  s.material.elasticModulus = 200000.0f;
  s.loading.record = 2;
  // Points in the record selected by the record number mark it as a history whose values are
  // already microstrain. They need no display factor but must be multiplied by 0.2 to become MPa.
  s.loading.recordPoints[2] = 1500;  // a strain history: microstrain x 200000 / 1e6 = MPa
  SetLoadingQuantity(s);
  EXPECT_EQ(s.loading.displayFactor, 1.0f);
  EXPECT_FLOAT_EQ(s.loading.loadingToStressFactor, 0.2f);
  EXPECT_EQ(s.loading.unitCaption, "\u00B5str");
  EXPECT_EQ(s.loading.unitCaptionBracketed, "[\u00B5str]");
  // Without points the stored values are stresses, so the conversion moves to the display side.
  // The factor 5 is the inverse of the 0.2 above, and the stress factor must return to 1 or the
  // modulus would be applied twice.
  s.loading.recordPoints[2] = 0;  // shown in microstrain: 1e6 / 200000 = 5 per MPa
  SetLoadingQuantity(s);
  EXPECT_FLOAT_EQ(s.loading.displayFactor, 5.0f);
  EXPECT_EQ(s.loading.loadingToStressFactor, 1.0f);
}

// Readiness depends on the target first, then on the loading kind, and last on the data of the
// selected record.
TEST(UpdateLoadingReadyFlag, ByLoadingKindRecordAndTarget) {
  struct Case {
    std::int16_t target, kind;
    float levels;
    std::int32_t points;
    bool ready;
  };
  // Kind 2 looks at levels and kind 1 at points, and neither accepts the other's data: 800 points
  // do not make a spectrum ready.
  const std::vector<Case> cases = {
      {1, 3, 0, 0, true},   // constant amplitude
      {1, 2, 4, 0, true},   // spectrum with levels
      {1, 2, 0, 800, false},  // a history record used as a spectrum
      {1, 4, 4, 0, true},   // kind 4 counts as a spectrum here
      {1, 1, 0, 800, true}, {2, 1, 0, 0, false},
      {3, 1, 0, 0, true},   {4, 2, 0, 0, true},  // critical crack, K-a diagram need no loading
  };
  for (const Case& c : cases) {
    State s;
    s.problem.target = c.target;
    s.problem.loadingKind = c.kind;
    // Levels and points are filled only at index 5, the selected record, so reading another
    // record's entry would be noticed.
    s.loading.record = 5;
    s.loading.recordLevels[5] = c.levels;
    s.loading.recordPoints[5] = c.points;
    UpdateLoadingReadyFlag(s);
    EXPECT_EQ(s.ui.loadingReady, c.ready) << c.target << " " << c.kind;
  }
}

// A job's record that could not be taken again holds every loading back, a constant amplitude
// too, until the analysis options are committed again; the critical crack and the K-a diagram
// need no loading.
TEST(UpdateLoadingReadyFlag, AJobsRecordNotTakenAgainHoldsTheLoadingBackUntilACommit) {
  // The two results are the flag while the hold is set and the flag after a commit has lifted it.
  struct Case {
    std::int16_t target, kind;
    float levels;
    std::int32_t points;
    bool readyHeldBack, readyAfterCommit;
  };
  // The spectrum without levels stays not ready even after the commit: lifting the hold does not
  // replace missing data.
  const std::vector<Case> cases = {
      {1, 3, 0, 0, false, true},    // constant amplitude
      {1, 2, 4, 0, false, true},    // spectrum with levels
      {1, 1, 0, 800, false, true},  // history with points
      {1, 2, 0, 0, false, false},   // spectrum without a record's levels
      {3, 2, 0, 0, true, true},     // critical crack
      {4, 1, 0, 0, true, true},     // K-a diagram
  };
  for (const Case& c : cases) {
    State s;
    // Pending and committed values are set alike because CommitProblem copies the pending ones
    // over. Otherwise the second half of the row would run with another target and kind.
    s.problem.target = s.problem.pending.target = c.target;
    s.problem.loadingKind = s.problem.pending.loadingKind = c.kind;
    s.loading.record = 5;
    s.loading.recordLevels[5] = c.levels;
    s.loading.recordPoints[5] = c.points;
    s.ui.loadingNotRestored = true;
    UpdateLoadingReadyFlag(s);
    EXPECT_EQ(s.ui.loadingReady, c.readyHeldBack) << c.target << " " << c.kind;
    // LoadingSuffices obeys the same hold as the flag, so the two answers must agree while it is
    // set.
    EXPECT_EQ(LoadingSuffices(s, c.target, c.kind), c.readyHeldBack) << c.target << " " << c.kind;
    // The simulation boxes are optional, so a null pointer is passed where no boxes are at hand.
    CommitProblem(s, true, nullptr);
    EXPECT_FALSE(s.ui.loadingNotRestored);
    // The flag is worked out again because the commit has changed the hold on which it depends.
    UpdateLoadingReadyFlag(s);
    EXPECT_EQ(s.ui.loadingReady, c.readyAfterCommit) << c.target << " " << c.kind;
  }
}

// The analysis button leads to whatever input is still lacking, and to the run or the parameter
// check when nothing is. The data button shows Run when the material is shown and Next when it is
// not.
TEST(WizardButtonsFor, CaptionsAndTipsInTheOrderTested) {
  const WizardButton next{"&Next", "Check the Input Parameters"};
  const WizardButton run{"&Run", "Perform calculations", true};
  const WizardButton loading{"&Next", "Input the Loading Data"};
  const WizardButton resid{"&Next", "Input the Residual Stress"};
  struct Case {
    const char* why;
    bool pending;
    std::int16_t target, kind, residual;
    bool absolute, residTable, materialShown;
    float levels;
    WizardButton analysis;
    bool dataChanged, dataEnabled;
    WizardButton data;
  };
  // The absolute crack loading step appears only while options are pending, and not for the
  // critical crack. Kind 4 asks for loading data here even with 6 levels, although
  // UpdateLoadingReadyFlag reports it ready, so the two rules must not be merged.
  const std::vector<Case> cases = {
      {"absolute crack loading, pending", true, 1, 3, 1, true, false, false, 0,
       {"&Next", "Input a Crack Loading Data with Relative Stress"}, false, false, {}},
      {"absolute crack loading, committed: no such step", false, 1, 3, 1, true, false, false, 0,
       next, true, true, next},
      {"absolute crack loading, critical crack", true, 3, 1, 1, true, false, true, 0, run, true,
       true, run},
      {"residual stress without a table", false, 1, 3, 2, false, false, true, 0, resid, true,
       false, resid},
      {"residual table stored", false, 1, 3, 2, false, true, true, 0, run, true, true, run},
      {"spectrum without levels", false, 1, 2, 1, false, false, false, 0, loading, true, false,
       next},
      {"spectrum without levels, material shown", false, 2, 2, 1, false, false, true, 0,
       loading, true, false, run},
      {"loading kind 4 never suffices", false, 1, 4, 1, false, false, false, 6, loading, true,
       false, next},
  };
  for (const Case& c : cases) {
    State s;
    // Both sets get the same values, so the pending argument changes only which rules apply, not
    // the options they are applied to.
    s.problem.target = s.problem.pending.target = c.target;
    s.problem.loadingKind = s.problem.pending.loadingKind = c.kind;
    s.problem.residualStress = s.problem.pending.residualStress = c.residual;
    s.tables.crackLoadingStressMode = c.absolute ? crackload::mode::kAbsolute
                                                 : crackload::mode::kRelative;
    s.tables.residSelected = c.residTable;
    s.loading.record = 1;
    s.loading.recordLevels[1] = c.levels;
    const WizardButtons b = WizardButtonsFor(s, c.pending, c.materialShown);
    EXPECT_EQ(b.analysisNext, c.analysis) << c.why;
    EXPECT_EQ(b.dataNextChanged, c.dataChanged) << c.why;
    EXPECT_EQ(b.dataNextEnabled, c.dataEnabled) << c.why;
    // The data button is compared only where the result says it changes; in the other row its
    // content has no meaning.
    if (c.dataChanged) { EXPECT_EQ(b.dataNext, c.data) << c.why; }
  }
  // Hidden tips: the captions still change, every tip is empty.
  State s;
  // Tip choice 1 means hidden and 0 means shown, the reverse of what a plain on/off flag would
  // suggest.
  s.display.tipTexts = 1;
  const WizardButtons b = WizardButtonsFor(s, false, true);
  EXPECT_EQ(b.analysisNext, (WizardButton{"&Run", "", true}));
  EXPECT_EQ(b.dataNext, (WizardButton{"&Run", "", true}));
}

// Going from analysis kind 2 to 1 drops the simulation's shortcuts and its working scale factor,
// so that a deterministic run does not inherit them.
TEST(CommitProblem, DeterministicAfterProbabilisticResetsTheSimulation) {
  State s;
  s.problem.analysisKind = 2;
  s.problem.pending.analysisKind = 1;
  s.problem.pending.target = 2;
  s.mcs.nominalScaleFactor = 1.5f;
  // The factor in use is set apart from the nominal one, so the check below proves that 1.83 is
  // replaced by 1.5.
  s.mcs.scaleFactorInUse = 1.83f;
  s.mcs.randomStart = 1;
  SimulationBoxes boxes;
  EXPECT_EQ(CommitProblem(s, true, &boxes), 2);
  EXPECT_EQ(s.mcs.neglectThreshold, 0);
  EXPECT_EQ(s.mcs.neglectToughness, 0);
  EXPECT_EQ(s.mcs.fastSimulation, 0);
  EXPECT_EQ(s.mcs.scaleFactorInUse, 1.5f);
  // Target 2: boxes (2) and (3) disabled, (1) enabled, values the flags.
  EXPECT_EQ(boxes.enabled, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(boxes.value, (std::array<std::int16_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(s.problem.analysisKind, 1);
  EXPECT_EQ(s.problem.target, 2);
}

// Results of an earlier simulation must not be shown for the next one, so the fit, quantile,
// readout mode and reliability are reset. The options the user chose stay as they are.
TEST(CommitProblem, ProbabilisticStartsTheReadoutsAfresh) {
  State s;
  s.problem.pending.analysisKind = 2;
  s.mcs.reliability = 0.9;
  s.mcs.fitType = simulation::fit::kWeibull;
  s.mcs.readoutMode = 1;
  s.mcs.targetQuantile = 5000;
  s.mcs.neglectThreshold = 1;
  SimulationBoxes boxes;
  // The boxes hold 0 while the threshold flag is 1; both must come through the switch untouched.
  boxes.value = {0, 0, 0, 0};
  CommitProblem(s, true, &boxes);
  EXPECT_EQ(s.mcs.reliability, 0.999);
  EXPECT_EQ(s.mcs.fitType, simulation::fit::kNone);
  EXPECT_EQ(s.mcs.readoutMode, 0);
  EXPECT_EQ(s.mcs.targetQuantile, 1e30f);
  EXPECT_EQ(s.mcs.neglectThreshold, 1);  // switching to probabilistic re-derives nothing
  EXPECT_EQ(boxes.value, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
}

// An OK that keeps the committed law keeps the segment count the material holds (a
// three-segment Paris job stays three); a change of law sets the count of the new law.
TEST(CommitProblem, SegmentCountFollowsTheLawOnlyWhenTheLawChanges) {
  struct Case {
    std::int16_t law, pendingLaw, segmentsBefore;
    const char* name;
    std::int16_t segmentsAfter;
  };
  // Custom shows the difference: kept as the law it may hold 1 segment, but a change from Paris to
  // Custom raises 1 to 2. A change from 2-Param to Paris cuts 3 to 1.
  const std::vector<Case> cases = {
      {0, 0, 3, "Paris", 3},   {1, 1, 2, "Forman", 2},  {3, 3, 3, "2-Param", 3},
      {4, 4, 4, "Custom", 4},  {4, 4, 1, "Custom", 1},  {0, 3, 3, "2-Param", 2},
      {3, 0, 3, "Paris", 1},   {0, 4, 1, "Custom", 2},  {2, 4, 3, "Custom", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.law) + " to " + std::to_string(c.pendingLaw) + ", " +
                 std::to_string(c.segmentsBefore) + " segments");
    State s;
    // The law is kept twice, in the problem and in the material. Both start equal here and must be
    // equal again after the commit.
    s.problem.growthLaw = s.material.law = c.law;
    s.material.segmentCount = c.segmentsBefore;
    s.material.shownSegment = 1;
    s.problem.pending.growthLaw = c.pendingLaw;
    CommitProblem(s, true, nullptr);
    EXPECT_EQ(s.problem.growthLaw, c.pendingLaw);
    EXPECT_EQ(s.material.law, c.pendingLaw);  // a saved job writes the material's law
    EXPECT_EQ(s.material.lawName, c.name);
    EXPECT_EQ(s.material.segmentCount, c.segmentsAfter);
  }
}

// Boxes (1) and (2) are disabled and cleared for target 3, while box (3) is enabled there because
// the toughness is random.
TEST(DeriveSimulationBoxes, CriticalCrackAndKaDiagramClearTheNeglectFlags) {
  State s;
  s.problem.target = 3;
  s.mcs.slots[3].type = 1;  // KIc random
  const SimulationBoxes b = DeriveSimulationBoxes(s, SimulationBoxes{});
  EXPECT_EQ(b.enabled, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(b.value, (std::array<std::int16_t, 4>{1, 0, 0, 0}));
  // Target 1 is the contrast: all boxes are enabled and the first two keep their 1.
  State g;
  g.problem.target = 1;
  g.mcs.slots[4].type = 0;  // threshold not random: the neglect flag stays
  const SimulationBoxes c = DeriveSimulationBoxes(g, SimulationBoxes{});
  EXPECT_EQ(c.enabled, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(c.value, (std::array<std::int16_t, 4>{1, 1, 1, 0}));
}

}  // namespace
}  // namespace kavro::shell
