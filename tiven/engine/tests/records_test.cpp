/*
 * Pins down the contract of the engine's plain records: exact field types at compile time, then
 * the values a fresh instance holds, then the few functions that act on them. The start-value
 * tests each build an untouched record and compare it row by row, so a changed default shows up
 * under the field's name. The option tests follow user choices from the pending copy through
 * CommitPendingOptions into the committed codes, and from those codes into the display tags. The
 * last test checks that State, which the other engine tests start from, passes the same defaults
 * on unchanged.
 */
#include "tiven/records/engine_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "common/testing/start_values.h"
#include "tiven/state.h"

namespace tiven::engine {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// Widths of the fields.
static_assert(std::is_same_v<decltype(NotchProblemDefinition::caseKind), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchProblemDefinition::runKind), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchData::kt), float>);
static_assert(std::is_same_v<decltype(NotchData::esedFactor), float>);
static_assert(std::is_same_v<decltype(NotchRunState::runMode), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchRunState::stepFlag), bool>);
static_assert(std::is_same_v<decltype(NotchRunState::quickPassFactor), float>);
static_assert(std::is_same_v<decltype(NotchLifeResult::life), float>);
static_assert(std::is_same_v<decltype(NotchLifeResult::cyclesPerBlock), std::int32_t>);
static_assert(std::is_same_v<decltype(NotchLifeResult::masterCurveSteps), std::int16_t>);
// The default of 20 master curve steps stays within this array, whose last index is 32; a larger
// step count has to be checked against that bound.
static_assert(std::tuple_size_v<decltype(NotchLifeResult::masterLives)> == 33);  // 0..32
static_assert(std::is_same_v<decltype(NotchLoadSequence::seq)::value_type, float>);
static_assert(std::is_same_v<decltype(NotchLoadSequence::dmg)::value_type, float>);
static_assert(std::is_same_v<decltype(NotchLoadSequence::cyc)::value_type, std::int32_t>);
// The count is a float although it holds whole numbers, so code that indexes with it has to
// convert. Whole values are exact up to 16777216.
static_assert(std::is_same_v<decltype(NotchLoadSequence::pointCount), float>);
static_assert(std::is_same_v<decltype(NotchLoadSequence::levelsInUse), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchLoadSequence::dX), double>);
static_assert(std::is_same_v<decltype(NotchCurveTable::st)::value_type, float>);
static_assert(std::is_same_v<decltype(NotchCurveTable::dS)::value_type, double>);
static_assert(std::is_same_v<decltype(NotchCurveTable::m)::value_type, double>);
// Slot 51 is the last one. With the steel of SteelState it holds 260 + 13 x (51 - 2) = 897 MPa.
// TableStrain reads st[i + 1] for i up to n, so n may not exceed 50.
static_assert(std::tuple_size_v<decltype(NotchCurveTable::st)> == 52);  // 0..51
static_assert(std::is_same_v<decltype(NotchCurveTable::n), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchCurveTable::tableScale), float>);
static_assert(std::is_same_v<decltype(NotchCurveTable::deltaSt), double>);
static_assert(std::is_same_v<decltype(NotchCurveTable::branchYieldStress), float>);

// The committed fields and their pending counterparts start equal, so an untouched dialog proposes
// what is already in force. The pending side has one field, choice, where the committed side has
// variedParameter and runKind.
TEST(NotchProblemDefinition, StartsWithTheCommittedAndPendingDefaults) {
  const NotchProblemDefinition p;
  ExpectRows({
      Num("caseKind", p.caseKind, 1),
      Num("variedParameter", p.variedParameter, 1),
      Num("loadingKind", p.loadingKind, 3),
      Num("analysisLevel", p.analysisLevel, 1),
      Num("localRule", p.localRule, 1),
      Num("meanStressModel", p.meanStressModel, 1),
      Num("planeCode", p.planeCode, 1),
      Num("sectionLoading", p.sectionLoading, 1),
      Num("runKind", p.runKind, 1),
      Num("pending.caseKind", p.pending.caseKind, 1),
      Num("pending.loadingKind", p.pending.loadingKind, 3),
      Num("pending.analysisLevel", p.pending.analysisLevel, 1),
      Num("pending.localRule", p.pending.localRule, 1),
      Num("pending.meanStressModel", p.pending.meanStressModel, 1),
      Num("pending.planeCode", p.pending.planeCode, 1),
      Num("pending.sectionLoading", p.pending.sectionLoading, 1),
      Num("pending.choice", p.pending.choice, 1),
  });
  // The tags start empty although the codes above are already valid: they are derived text, filled
  // in when the options are committed. Code that sets the codes directly has to call SetOptionTags
  // afterwards, as ConstantAmplitudeState does. The trailing space in "Stress " is part of the
  // value.
  ExpectRows({
      TextRow{"inputKind", p.inputKind, "Stress "},
      TextRow{"meanStressTag", p.meanStressTag, ""},
      TextRow{"localRuleTag", p.localRuleTag, ""},
      TextRow{"localRuleTagPrint", p.localRuleTagPrint, ""},
      TextRow{"planeTag", p.planeTag, ""},
      TextRow{"levelTag", p.levelTag, ""},
  });
}

TEST(NotchProblemDefinition, CommitTakesTheSharedFieldByCaseAndRebuildsTheTags) {
  NotchProblemDefinition p;
  // A master curve over Kt: the shared field is the varied parameter, the run deterministic.
  p.pending.caseKind = case_kind::kMasterCurve;
  // The shared field now holds 2, which must arrive in variedParameter because the case is a
  // master curve.
  p.pending.choice = varied_parameter::kStressConcentration;
  p.pending.localRule = local_rule::kEsed;
  p.pending.planeCode = plane_code::kPlaneStrain;
  p.pending.meanStressModel = mean_stress_model::kSmithWatsonTopper;
  p.pending.analysisLevel = analysis_level::kLocalElastic;
  // Set to 2 beforehand so that the expected 1 proves the commit resets it; from the start value 1
  // the check would pass even if runKind were left alone.
  p.runKind = run_kind::kProbabilistic;
  CommitPendingOptions(p);
  ExpectRows({
      Num("caseKind", p.caseKind, 2),
      Num("variedParameter", p.variedParameter, 2),
      Num("runKind", p.runKind, 1),
      Num("localRule", p.localRule, 2),
      Num("planeCode", p.planeCode, 2),
      Num("analysisLevel", p.analysisLevel, 2),
  });
  // The rule, plane and level tags carry their own closing slash, while the mean-stress tag has
  // none.
  ExpectRows({
      TextRow{"meanStressTag", p.meanStressTag, "SWT"},
      TextRow{"localRuleTag", p.localRuleTag, "ESED/"},
      TextRow{"localRuleTagPrint", p.localRuleTagPrint, "ESED/"},
      TextRow{"planeTag", p.planeTag, "PSN/"},
      TextRow{"levelTag", p.levelTag, "Loc-EL/"},
  });

  // A single case: the shared field is the run kind, nothing is varied; the local
  // elastic-plastic levels carry neither rule nor plane tag.
  p.pending.caseKind = case_kind::kSingleCase;
  // The same number 2 as in the first commit, but with a single case it must land in runKind, and
  // variedParameter must drop to 0. Only caseKind decides how choice is read.
  p.pending.choice = run_kind::kProbabilistic;
  // The pending rule and plane are not reassigned, so this also checks that the level alone
  // empties the "ESED/" and "PSN/" tags left by the first commit.
  p.pending.analysisLevel = analysis_level::kLocalElasticPlasticStrain;
  p.pending.meanStressModel = mean_stress_model::kNone;
  CommitPendingOptions(p);
  // The 0 for variedParameter differs from the start value 1, so a fresh record is not identical
  // to one that has committed a single case.
  ExpectRows({
      Num("caseKind", p.caseKind, 1),
      Num("variedParameter", p.variedParameter, 0),
      Num("runKind", p.runKind, 2),
  });
  ExpectRows({
      TextRow{"meanStressTag", p.meanStressTag, "NoMSE "},
      TextRow{"localRuleTag", p.localRuleTag, ""},
      TextRow{"planeTag", p.planeTag, ""},
      TextRow{"levelTag", p.levelTag, "Loc-EP/"},
  });
}

// Calls the tag functions directly, without a record. LocalRuleTag and PlaneTag take the analysis
// level as second argument because it can suppress the tag: rule 2 gives "ESED/" at the local
// elastic level but nothing at level 3.
TEST(OptionTags, FollowTheCodes) {
  ExpectRows({
      TextRow{"Morrow", MeanStressTag(1), "Morrow"},
      TextRow{"Manson-Halford", MeanStressTag(2), "M-H"},
      TextRow{"Neuber nominal", LocalRuleTag(1, 1), "Neuber/"},
      TextRow{"ESED level 3", LocalRuleTag(2, 3), ""},
      TextRow{"plane stress", PlaneTag(1, 2), "PSS/"},
      TextRow{"nominal", LevelTag(1), "Nom-SS/"},
      TextRow{"level 3", LevelTag(3), "Loc-EP/"},
  });
}

// The minimum and maximum of Kt equal the value itself, and the residual stress range is likewise
// 0 to 0, so the start ranges have no width. SteelState hands this record to the curve table
// builder without setting it, so a changed default also reaches the tests built on that steel.
TEST(NotchData, StartsWithTheNotchDefaults) {
  const NotchData d;
  ExpectRows({
      Num("kt", d.kt, 3.0),
      Num("ktMin", d.ktMin, 3.0),
      Num("ktMax", d.ktMax, 3.0),
      Num("notchRadius (Ro)", d.notchRadius, 0.1),
      Num("neutralAxisDistance (Lo)", d.neutralAxisDistance, 10.0),
      Num("residualStress (Sr)", d.residualStress, 0),
      Num("residualStressMin", d.residualStressMin, 0),
      Num("residualStressMax", d.residualStressMax, 0),
      Num("residualStressStep", d.residualStressStep, 0),
      Num("esedFactor", d.esedFactor, 0),
  });
}

// An idle record has no stop request and no failure. The failure is a record of its own, so it is
// checked through failed() and not as a number in the rows.
TEST(NotchRunState, StartsIdle) {
  const NotchRunState r;
  ExpectRows({
      Num("runMode", r.runMode, 0),
      Num("stepFlag", r.stepFlag, 0),
      Num("redrawFlag", r.redrawFlag, 0),
      Num("quickPassFactor", r.quickPassFactor, 1.0),
      Num("stopFlag", r.stopFlag, 0),
  });
  EXPECT_FALSE(r.failure.failed());
}

// A run's failure keeps its cause: the first failure set, not what the abandoned run met after.
TEST(RunFailure, KeepsTheFirstFailure) {
  // The second Set names no file, so the checks on message and file also show that a later failure
  // neither replaces nor blanks part of the first. Assigning a fresh value is how the record is
  // cleared.
  RunFailure f;
  f.Set(RunFailure::Kind::kUnwritable, "Disk full", "/x/zp2pl.res");
  f.Set(RunFailure::Kind::kRefused, "later");
  EXPECT_EQ(f.kind, RunFailure::Kind::kUnwritable);
  EXPECT_EQ(f.message, "Disk full");
  EXPECT_EQ(f.file, "/x/zp2pl.res");
  f = {};
  EXPECT_FALSE(f.failed());
}

// The lives and damages start at zero, but the unit code, cycles per block and step count start at
// usable settings; clearing the whole record to zero would not restore this state.
TEST(NotchLifeResult, StartsInHoursWithOneCyclePerBlockAndTwentySteps) {
  const NotchLifeResult r;
  ExpectRows({
      Num("life", r.life, 0),
      Num("infiniteFlag", r.infiniteFlag, 0),
      Num("lifeUnit", r.lifeUnit, 3),
      Num("cyclesPerBlock", r.cyclesPerBlock, 1),
      Num("largestCycleDamage", r.largestCycleDamage, 0),
      Num("damagePerBlock", r.damagePerBlock, 0),
      Num("referenceLife", r.referenceLife, 0),
      Num("fullReferenceLife", r.fullReferenceLife, 0),
      Num("quickReferenceLife", r.quickReferenceLife, 0),
      Num("masterCurveSteps", r.masterCurveSteps, 20),
  });
}

// The sizes match what SetHistory allocates for an empty history: 0 + 5 = 5 slots for points and 0
// / 2 + 3 = 3 for damages. Points are numbered from 1, with slot 0 as the start slot. The extremes
// are 50 and -50 even though there are no points, so they do not tell whether a history is loaded;
// pointCount does.
TEST(NotchLoadSequence, StartsWithSmallArraysAndExtremesOfFifty) {
  const NotchLoadSequence s;
  ExpectRows({
      Num("seq slots (0..4)", s.seq.size(), 5),
      Num("savedHistory slots", s.savedHistory.size(), 5),
      Num("sig slots", s.sig.size(), 5),
      Num("eps slots", s.eps.size(), 5),
      Num("dmg slots (0..2)", s.dmg.size(), 3),
      Num("cyc slots", s.cyc.size(), 3),
      Num("pointCount (N)", s.pointCount, 0),
      Num("savedPointCount", s.savedPointCount, 0),
      Num("sequenceCycles", s.sequenceCycles, 0),
      Num("smax", s.smax, 50),
      Num("smin", s.smin, -50),
      Num("levelsInUse (L)", s.levelsInUse, 0),
      Num("firstLevelValue", s.firstLevelValue, 0),
      Num("firstLevelCycles", s.firstLevelCycles, 0),
      Num("dX", s.dX, 0),
      Num("direction (s)", s.direction, 0),
      Num("target (T)", s.target, 0),
      Num("excursionStress", s.excursionStress, 0),
  });
}

// With n = 0 there are no segments to look up, and TableStrain returns NaN. The scale is an input
// to the build, not a result of it, which is why it starts at 1 while the built values start at 0.
TEST(NotchCurveTable, StartsUnbuiltWithScaleOne) {
  const NotchCurveTable t;
  ExpectRows({
      Num("n", t.n, 0),
      Num("tableScale", t.tableScale, 1.0),
      Num("deltaSt", t.deltaSt, 0),
      Num("workingModulus", t.workingModulus, 0),
      Num("workingCoefficient", t.workingCoefficient, 0),
      Num("branchYieldStress", t.branchYieldStress, 0),
      Num("sx", t.sx, 0),
      Num("sy", t.sy, 0),
      Num("x", t.x, 0),
      Num("y", t.y, 0),
  });
  // Covers the unused slots as well, and prints the index because a failure would otherwise not
  // show which slot differs.
  for (int i = 0; i < kTableSize; ++i) {
    EXPECT_EQ(t.st[i], 0.0f) << i;
    EXPECT_EQ(t.m[i], 0.0) << i;
  }
}

// One or two fields stand for each record, mostly ones with a nonzero default, so that a member
// merely zeroed would be noticed. Fast simulation starts switched on here; ConstantAmplitudeState
// and HistoryState set it to 0 themselves, and a new setup function has to choose as well.
TEST(State, HoldsOneStartUpInstanceOfEveryRecord) {
  const State state;
  ExpectRows({
      Num("problem.loadingKind", state.problem.loadingKind, 3),
      Num("notch.kt", state.notch.kt, 3.0),
      Num("run.quickPassFactor", state.run.quickPassFactor, 1.0),
      Num("result.masterCurveSteps", state.result.masterCurveSteps, 20),
      Num("sequence.smax", state.sequence.smax, 50),
      Num("table.tableScale", state.table.tableScale, 1.0),
      Num("randomVariables.loadMultiplier", state.randomVariables.loadMultiplier, 1.0),
      Num("simulation.fastSimulation", state.simulation.fastSimulation, 1),
      Num("material.poissonRatio", state.material.poissonRatio, 0.3),
      Num("loading.rangeCode", state.loading.rangeCode, 2),
      Num("loadingDatabase.recordCount", state.loadingDatabase.recordCount, 0),
  });
}

}  // namespace
}  // namespace tiven::engine
