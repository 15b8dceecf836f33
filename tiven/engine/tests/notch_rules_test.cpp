// Rules of the notch analyses beyond the local states: damage of run-outs, the restart after a
// table enlargement, closures at the last point, zero loops, the control output (screen paging,
// printer, output errors), the fatigue-strength stop, the scaling pass and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/draw/target_print_line.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/runtime_error.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/tests/notch_test_support.h"

namespace tiven::engine {
namespace {

using platform::draw::RecordingTarget;
using platform::runtime::StringPrintLine;
using testing::Life;
using testing::SetHistory;
using testing::SteelState;
using testing::TableStrain;

int Count(const std::vector<std::string>& events, const std::string& what) {
  int n = 0;
  for (const auto& e : events) n += e == what;
  return n;
}

// The life of a strain history (microstrain) in the strain-driven analysis.
float StrainLife(State& s, const std::vector<float>& micro) {
  SetHistory(s, micro);
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run);
  EXPECT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  return s.result.life;
}

State StrainState() {
  State s = SteelState();
  s.problem.analysisLevel = analysis_level::kLocalElasticPlasticStrain;
  s.problem.inputKind = kStrainInput;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Damage sum.

// A run-out closing last does not throw away the damage of a cycle above the fatigue limit
// (the rule that clears the sum applies to a block below the limit only). Both histories
// start and end at their largest point, so they are walked once.
//   400, -400, 400, 300, 400: the loop (400, -400) closes first; the last cycle of the
//   sequence, (400, 300) closed at the last point, has a strain range of 2 E(50) = 5e-4, below
//   the fatigue-limit range 2 (900 - 350)/E (2e7)^-0.09 = 1.2e-3: a run-out.
//   300, -300, 300, 280, 300: (300, -300) with 2 E(300) = 3.0e-3 above 1.98e-3; the last cycle
//   (300, 280), closed at the last point, 2 E(10) = 1e-4: a run-out.
// It adds no damage and the damage of the first loop stands, so the life is that of the first
// loop alone (not infinite).
TEST(NotchDamage, RunOutAsTheLastCycleKeepsTheDamageOfTheEarlierCycles) {
  const std::vector<std::vector<float>> cases = {{400, -400, 400, 300, 400},
                                                 {300, -300, 300, 280, 300}};
  for (const auto& history : cases) {
    SCOPED_TRACE(history[0]);
    State s = SteelState();
    s.simulation.neglectFatigueLimit = 0;
    const float single = Life(s, {history[0], history[1], history[2]});
    ASSERT_LT(single, 1e29f);
    State t = SteelState();
    t.simulation.neglectFatigueLimit = 0;
    EXPECT_EQ(Life(t, history), single);
    EXPECT_EQ(t.result.infiniteFlag, 0);
    EXPECT_EQ(t.sequence.countedCycles, 2);
    EXPECT_EQ(t.sequence.dmg[2], 0.0f);
  }
}

// The strain-driven twin: the same local path given as strain, 400, -400, 400, 300, 400 MPa.
// Its last cycle is a run-out too (the fatigue limit is always in force for the last cycle
// there).
TEST(NotchDamage, StrainDrivenRunOutAsTheLastCycleKeepsTheDamage) {
  State s = StrainState();
  const auto& t = s.table;
  const double e400 = TableStrain(t, 400);
  const float p1 = static_cast<float>(e400 * 1e6);
  const float p2 = static_cast<float>(-e400 * 1e6);
  const float p4 = static_cast<float>((e400 - 2 * TableStrain(t, 50)) * 1e6);
  const float single = StrainLife(s, {p1, p2, p1});
  ASSERT_LT(single, 1e29f);
  State u = StrainState();
  EXPECT_EQ(StrainLife(u, {p1, p2, p1, p4, p1}), single);
  EXPECT_EQ(u.result.infiniteFlag, 0);
  ASSERT_EQ(u.sequence.countedCycles, 2);
  EXPECT_EQ(u.sequence.dmg[2], 0.0f);
}

// Strain-driven, every cycle below the fatigue limit: E(150), -E(150), then up by 2 E(100)
// to the local 50 MPa and back to -150, then up to E(150). The loop (-150, 50), closed
// exactly at point 4, has 2 E(100) = 1.0e-3 against the limit range
// 2 (900 + 50)/E (2e7)^-0.09 = 2.09e-3; it is not the last cycle, so its life is solved and it
// adds damage. The last cycle (150, -150) has 2 E(150) = 1.5e-3 against 1.98e-3: a run-out.
// No cycle of the block reaches the fatigue limit, so the block does no damage: 1e30.
TEST(NotchDamage, StrainDrivenBlockBelowTheFatigueLimitHasNoDamage) {
  State u = StrainState();
  const auto& t = u.table;
  auto micro = [](double e) { return static_cast<float>(e * 1e6); };
  const double e1 = TableStrain(t, 150), e2 = -e1, e3 = e2 + 2 * TableStrain(t, 100);
  EXPECT_EQ(StrainLife(u, {micro(e1), micro(e2), micro(e3), micro(e2), micro(e1)}),
            kInfiniteLife);
  EXPECT_EQ(u.result.infiniteFlag, 1);
  ASSERT_EQ(u.sequence.countedCycles, 2);
  EXPECT_GT(u.sequence.dmg[1], 0.0f);  // solved, below the limit
  EXPECT_EQ(u.sequence.dmg[2], 0.0f);  // the run-out
}

// A small loop below the fatigue limit that is not the last cycle: the stress-driven analysis
// counts it as a run-out (the limit in force), the strain-driven one solves its life.
TEST(NotchDamage, OnlyTheLastCycleIsARunOutInTheStrainDrivenAnalysis) {
  State s = SteelState();
  s.simulation.neglectFatigueLimit = 0;
  Life(s, {400, -400, -300, -350, 400});
  ASSERT_EQ(s.sequence.countedCycles, 2);
  EXPECT_EQ(s.sequence.dmg[1], 0.0f);  // (-300, -350): 2 E(25) = 2.5e-4 below 1.2e-3
  EXPECT_GT(s.sequence.dmg[2], 0.0f);

  State u = StrainState();
  const auto& t = u.table;
  auto micro = [](double e) { return static_cast<float>(e * 1e6); };
  const double e1 = TableStrain(t, 400), e2 = -e1, e3 = e2 + 2 * TableStrain(t, 50);
  const double e4 = e3 - 2 * TableStrain(t, 25);
  StrainLife(u, {micro(e1), micro(e2), micro(e3), micro(e4), micro(e1)});
  ASSERT_EQ(u.sequence.countedCycles, 2);
  EXPECT_GT(u.sequence.dmg[1], 0.0f);
  // The same loop (400, -400), solved within 0.1 % of its strain range by either analysis.
  EXPECT_NEAR(u.sequence.dmg[2], s.sequence.dmg[2], 0.01 * s.sequence.dmg[2]);
}

// ---------------------------------------------------------------------------------------------
// Restart after a table enlargement.

// A local elastic history (Neuber) on the SAE 1045 type curve (K' = 1258 MPa, n' = 0.208),
// whose first table ends at 272 MPa: 300, -300, 250, -250, 200, -1600, 300. The points up to
// 200 stay within the table (the local stress of 300 elastic is about 250 MPa); the excursion
// to -1600 comes after two loops have been removed and needs a local half range of about
// 450 MPa, beyond the table, so the walk enlarges the table and starts again. The restart
// starts from the sequence as it stood on entry, so the result is that of a run started with
// the enlarged table; the plot origin is the one of the entry.
TEST(NotchRestart, StartsAgainFromTheEntrySequenceAndOrigin) {
  auto sae1045 = [] {
    State s = SteelState();
    s.material.cyclicCoefficient = 1258.0f;
    s.material.cyclicExponent = 0.208f;
    s.material.strengthCoefficient = 948.0f;
    s.material.strengthExponent = -0.092f;
    s.material.ductilityCoefficient = 0.26f;
    s.material.ductilityExponent = -0.445f;
    s.problem.analysisLevel = analysis_level::kLocalElastic;
    s.table.sx = 1000;
    s.table.sy = 0.1f;
    s.table.x = 50;
    s.table.y = 30;
    EXPECT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
              CurveTableStatus::kBuilt);
    return s;
  };
  const std::vector<float> history = {300, -300, 250, -250, 200, -1600, 300};
  State a = sae1045();
  SetHistory(a, history);
  RecordingTarget surface;
  RecordingNotchHooks hooks(a.run);
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(a), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  ASSERT_GT(a.table.tableScale, 1.0f);
  std::vector<platform::draw::PointOp> origins;
  for (const auto& p : surface.points()) {
    if (p.color == platform::draw::kBlack) origins.push_back(p);
  }
  ASSERT_GE(origins.size(), 2u);  // the first start and the restarts
  for (const auto& o : origins) {
    EXPECT_DOUBLE_EQ(o.x, 50);
    EXPECT_DOUBLE_EQ(o.y, 30);
  }

  State b = sae1045();
  const float fresh = Life(b, history, a.table.tableScale);
  EXPECT_EQ(a.result.life, fresh);
  EXPECT_EQ(a.sequence.countedCycles, 3);  // (-250, 200), (-300, 250), (300, -1600)
  EXPECT_EQ(b.sequence.countedCycles, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(a.sequence.dmg[k], b.sequence.dmg[k]) << k;
}

// A local stress excursion of 950 MPa on the first-loading branch after a residual stress of
// 400 MPa: the local solution walks the table to 1350 MPa, beyond its 897 MPa, and enlarges it
// while the branch still holds the segment memory of the residual-stress start on the old
// table (400 MPa lies in segment 12 of the old table, in a lower one of the new). The analysis
// starts again on the new table, and the life is that of a run started with it.
TEST(NotchRestart, TableEnlargedByTheLocalSolutionOnTheResidualBranch) {
  auto residual = [] {
    State s = SteelState();
    s.notch.residualStress = 400;
    s.material.strengthCoefficient = 3000;
    s.material.ductilityCoefficient = 0.9f;
    return s;
  };
  State a = residual();
  const float life = Life(a, {950, -100, 950});
  ASSERT_GT(a.table.tableScale, 1.0f);
  State b = residual();
  EXPECT_EQ(Life(b, {950, -100, 950}, a.table.tableScale), life);
  // The local state of point 1 (the closing point 3 leaves it in place).
  EXPECT_EQ(a.sequence.sig[1], b.sequence.sig[1]);
  EXPECT_EQ(a.sequence.eps[1], b.sequence.eps[1]);
  EXPECT_DOUBLE_EQ(a.sequence.sig[1], 1350);
}

// A short table (n' = 0.005, K' = 1000 MPa) enlarged by the walk: local stress 1500 MPa needs
// the scale 1.728 (1000, 1200, 1440 are too short), whose strains leave single precision.
// The analysis stops with the table's message and leaves the life as it was.
TEST(NotchRestart, ATableWhoseStrainsOverflowStopsTheAnalysis) {
  State s = SteelState();
  s.material.cyclicExponent = 0.005f;
  s.material.strengthCoefficient = 3000;
  s.randomVariables.nominalStrengthCoefficient = 3000;
  ASSERT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  SetHistory(s, {1500, -1500, 1500});
  s.result.life = 123;
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run);
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kTableFailed);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(s.result.life, 123);
  for (int p = 0; p <= 3; ++p) EXPECT_TRUE(std::isfinite(s.sequence.eps[p])) << p;
  EXPECT_EQ(s.run.failure.kind, RunFailure::Kind::kRefused);
  EXPECT_EQ(s.run.failure.message, hooks.scripted().asked()[0].text);
}

// ---------------------------------------------------------------------------------------------
// Closures and sequence ends.

// 400, -400, 400, -200, 300, -100, 300 walked once (a sequence of the block spectrum kind, one
// cycle per level, is walked once whatever its ends): the third point closes the largest
// cycle, (400, -400); the last point closes (300, -100) exactly and is done; the loop still
// open closes beyond it with the point that closed the last: (-200, 300), a loop of range 500
// about 50 MPa like the only loop of 300, -200, 300, not (-200, 400).
// The same points as a stress history are a repeating block (it ends short of its first point):
// 300 lies on the way from -100 back to 400, and the return to 400 closes (300, -100) and then
// (400, -200), range 600 about 100 MPa, as the rainflow count of a repeating history does.
// 100, -100, 50, -50, 50 ends short of its first point: one pass would close (50, -50) and
// then (-100, 50) and leave the largest cycle, (100, -100), a half cycle from the start. The
// block is repeated, and its repetition returns to 100: it counts (50, -50) and (100, -100),
// as the rainflow count of a repeating history does.
TEST(NotchClosure, ExactClosureAtTheLastPointIsFollowedByTheClosuresBeyondIt) {
  {
    State closing = SteelState();
    Life(closing, {300, -200, 300});
    State wider = SteelState();
    Life(wider, {400, -200, 400});
    State largest = SteelState();
    Life(largest, {400, -400, 400});
    State s = SteelState();
    s.problem.loadingKind = loading_kind::kSpectrum;
    s.sequence.cyc.assign(8, 1);
    Life(s, {400, -400, 400, -200, 300, -100, 300});
    ASSERT_EQ(s.sequence.countedCycles, 3);
    EXPECT_FLOAT_EQ(s.sequence.dmg[1], largest.sequence.dmg[1]);
    EXPECT_FLOAT_EQ(s.sequence.dmg[3], closing.sequence.dmg[1]);
    EXPECT_NE(s.sequence.dmg[3], wider.sequence.dmg[1]);

    State history = SteelState();
    Life(history, {400, -400, 400, -200, 300, -100, 300});
    // The block and its repetition: the return to 400 closes (300, -100) and (400, -200), the
    // repetition's -400, 400 then (400, -400).
    ASSERT_EQ(history.sequence.countedCycles, 3);
    EXPECT_FLOAT_EQ(history.sequence.dmg[1], s.sequence.dmg[2]);
    EXPECT_FLOAT_EQ(history.sequence.dmg[2], wider.sequence.dmg[1]);
    EXPECT_FLOAT_EQ(history.sequence.dmg[3], largest.sequence.dmg[1]);
  }
  State single = SteelState();
  Life(single, {50, -100, 50});
  State outer = SteelState();
  Life(outer, {100, -100, 100});
  State inner = SteelState();
  Life(inner, {50, -50, 50});
  State s = SteelState();
  Life(s, {100, -100, 50, -50, 50});
  ASSERT_EQ(s.sequence.countedCycles, 2);
  EXPECT_FLOAT_EQ(s.sequence.dmg[1], inner.sequence.dmg[1]);
  EXPECT_FLOAT_EQ(s.sequence.dmg[2], outer.sequence.dmg[1]);
  EXPECT_NE(s.sequence.dmg[2], single.sequence.dmg[1]);
  EXPECT_FLOAT_EQ(s.result.damagePerBlock, s.sequence.dmg[1] + s.sequence.dmg[2]);
}

// Two equal neighbouring points form a loop of zero range: it does no damage, gets no row, and
// the rest of the sequence is counted as without it.
TEST(NotchClosure, ZeroLoopIsRemovedWithoutDamage) {
  State plain = SteelState();
  const float life = Life(plain, {300, -300, 300});
  State s = SteelState();
  EXPECT_EQ(Life(s, {300, -300, 0, 0, 300}), life);
  EXPECT_EQ(s.sequence.countedCycles, 1);
  EXPECT_EQ(s.sequence.dmg[1], plain.sequence.dmg[1]);
}

// A zero excursion on the first-loading branch after a residual strain (load multiplier 0):
// nothing is walked, the analysis ends with no damage.
TEST(NotchClosure, ZeroExcursionOnTheResidualBranchWalksNothing) {
  State s = StrainState();
  s.notch.residualStress = 100;
  s.randomVariables.loadMultiplier = 0;
  EXPECT_EQ(StrainLife(s, {1000, -1000, 1000}), kInfiniteLife);
  EXPECT_EQ(s.result.infiniteFlag, 1);
}

// ---------------------------------------------------------------------------------------------
// Control output.

// A line that fails like a full disk after `good` lines.
class FailingLine : public StringPrintLine {
 public:
  explicit FailingLine(std::size_t good) : good_(good) {}

 protected:
  void Put(std::string_view text) override {
    if (lines().size() >= good_) throw platform::runtime::RuntimeError(61);
    StringPrintLine::Put(text);
  }

 private:
  std::size_t good_;
};

TEST(NotchControlOutput, AnOutputErrorEndsTheRowsButNotTheAnalysis) {
  State reference = SteelState();
  const float life = Life(reference, {400, -400, 200, -100, 100, -300, 400});

  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  FailingLine line(7);  // the header and two point rows
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &line, hooks),
            NotchAnalysisStatus::kCompleted);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  const auto& q = hooks.scripted().asked()[0];
  EXPECT_EQ(q.title, "Printing Control Output");
  EXPECT_EQ(q.text, "Disk full");
  EXPECT_EQ(q.icon, platform::runtime::Icon::Exclamation);
  EXPECT_EQ(hooks.ControlOutputDestination(), control_output::kNone);
  EXPECT_EQ(line.lines().size(), 7u);
  EXPECT_EQ(Count(hooks.events, "close file"), 2);  // at the error and at the end
  EXPECT_EQ(s.result.life, life);
  // The life is a result, but the output asked for was not made: a failure of the run.
  EXPECT_EQ(s.run.failure.kind, RunFailure::Kind::kUnwritable);
  EXPECT_EQ(s.run.failure.message, "Disk full");
  EXPECT_EQ(reference.run.failure.kind, RunFailure::Kind::kNone);
}

// The screen shows point 0 with "&Continue" disabled, then every row waits for "&Next"; the
// last cycle hides "&Next".
TEST(NotchControlOutput, ScreenRowsWaitForTheStepFlag) {
  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  const std::vector<std::string> start = {"point row", "continue off", "yield",
                                          "point row", "continue on",  "yield"};
  ASSERT_GE(hooks.events.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(hooks.events.begin(), hooks.events.begin() + 6), start);
  EXPECT_EQ(Count(hooks.events, "point row"), 8);
  EXPECT_EQ(Count(hooks.events, "cycle row"), 3);
  EXPECT_EQ(hooks.yields, 11);
  EXPECT_EQ(Count(hooks.events, "hide next"), 1);
  // The last rows on the two pictures: Pt; Tab(12) S; Tab(28) Sig; Tab(44) Eps, and Cyc;
  // Tab(9) Sig1; Tab(20) Sig2; Tab(30) DEps; Tab(45) Damage.
  EXPECT_EQ(hooks.pointPicture.lines().at(0), " 7 " + std::string(8, ' ') + "400.0" +
                                                  std::string(11, ' ') + "400.0" +
                                                  std::string(11, ' ') + "2.1057E-3");
  EXPECT_EQ(hooks.cyclePicture.lines().at(0),
            " 3 " + std::string(5, ' ') + "400.0" + std::string(6, ' ') + "-400.0" +
                std::string(4, ' ') + "4.2114E-3" + std::string(6, ' ') + "1.5677E-5");
}

// "&Continue" while the step-through waits sets the destination to 0: no further rows, and
// the analysis ends with the life it has without output.
TEST(NotchControlOutput, ContinueStopsTheStepThrough) {
  State reference = SteelState();
  const float life = Life(reference, {400, -400, 200, -100, 100, -300, 400});
  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  hooks.onYield = [&](std::int64_t yields) {
    if (yields == 3) hooks.PressContinue();
  };
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(Count(hooks.events, "point row"), 3);
  EXPECT_EQ(hooks.yields, 3);
  EXPECT_EQ(s.result.life, life);
}

// On the printer the rows are printed at font size 10 and the document is ended after the
// last cycle row.
TEST(NotchControlOutput, PrinterDocumentEndsAfterTheLastCycle) {
  State s = SteelState();
  SetHistory(s, {400, -400, 200, -100, 100, -300, 400});
  RecordingTarget surface;
  RecordingTarget page(platform::draw::TargetKind::PrinterPage);
  platform::draw::TargetPrintLine printer(page);
  RecordingNotchHooks hooks(s.run, control_output::kPrinter);
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &printer, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(page.GetFont().size, 10);
  EXPECT_EQ(Count(hooks.events, "end document"), 1);
  // Eight point rows, three cycle rows and five header lines, one text each at least.
  EXPECT_GE(page.texts().size(), 16u);
}

// ---------------------------------------------------------------------------------------------
// Fatigue-strength stop.

struct StopCase {
  std::int16_t runKind;
  bool message;
};

// A local stress at Sf' (350 MPa here) ends the analysis with a life of 1 block; the message
// (with the analysis window shown first) comes only in a deterministic run.
TEST(NotchFatigueStrength, LocalStressAtSfEndsWithOneBlock) {
  for (const StopCase c :
       {StopCase{run_kind::kDeterministic, true}, StopCase{run_kind::kProbabilistic, false}}) {
    SCOPED_TRACE(c.runKind);
    State s = SteelState();
    s.material.strengthCoefficient = 350;
    s.problem.runKind = c.runKind;
    SetHistory(s, {400, -400, 400});
    RecordingTarget surface;
    RecordingNotchHooks hooks(s.run);
    ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
              NotchAnalysisStatus::kCompleted);
    EXPECT_EQ(s.result.life, 1.0f);
    ASSERT_EQ(hooks.scripted().asked().size(), c.message ? 1u : 0u);
    EXPECT_EQ(Count(hooks.events, "show window"), c.message ? 1 : 0);
    if (c.message) {
      const auto& q = hooks.scripted().asked()[0];
      EXPECT_EQ(q.text, "Calculation terminated. Fatigue strength exceeded. ");
      EXPECT_EQ(q.title, " Stress-Strain Analysis");
      EXPECT_EQ(q.icon, platform::runtime::Icon::Critical);
    }
  }
}

// The strain-driven analysis holds every printed row against the nominal Sf': the message in
// any run kind, right after the row, and a life of 1 block.
TEST(NotchFatigueStrength, StrainDrivenCheckAfterAPrintedRow) {
  State s = StrainState();
  s.problem.runKind = run_kind::kProbabilistic;
  s.randomVariables.nominalStrengthCoefficient = 300;
  const double e400 = TableStrain(s.table, 400);
  SetHistory(s, {static_cast<float>(e400 * 1e6), static_cast<float>(-e400 * 1e6)});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(rows.lines().size(), 7u);  // the header, point 0 and point 1
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].title, " Stress-Strain Analysis");
  EXPECT_EQ(Count(hooks.events, "show window"), 0);
  EXPECT_EQ(s.result.life, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Run modes and drawing.

TEST(NotchRunModes, ScalingPassReturnsAfterTheLastPointWithoutALife) {
  State s = SteelState();
  s.run.runMode = run_mode::kScalingPass;
  s.result.life = 123;
  SetHistory(s, {400, -400, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run, control_output::kFile);
  StringPrintLine rows;
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, &rows, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(s.result.life, 123);
  EXPECT_TRUE(rows.lines().empty());
  EXPECT_TRUE(surface.ops().empty());
  // The local states of the three points are there for the plot scale.
  EXPECT_DOUBLE_EQ(s.sequence.sig[2], -400);
  EXPECT_NEAR(s.sequence.eps[3], TableStrain(s.table, 400), 1e-12);
}

// Normal run on sample 0: the origin in black, the first-loading branch dotted in red, the
// reversal branches solid, a white point at each branch start. The master-curve sweep draws
// nothing; a later sample of the strain-driven analysis gets the points but no lines.
TEST(NotchRunModes, DrawingFollowsRunModeAndSample) {
  State s = SteelState();
  s.table.sx = 1000;
  s.table.sy = 0.1f;
  s.table.x = 50;
  s.table.y = 30;
  SetHistory(s, {400, -400, 400});
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run);
  ASSERT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  const auto points = surface.points();
  ASSERT_EQ(points.size(), 3u);  // origin, start of branch 2, start of the closing branch
  EXPECT_EQ(points[0].color, platform::draw::kBlack);
  EXPECT_EQ(points[1].color, platform::draw::kWhite);
  const double e400 = TableStrain(s.table, 400);
  EXPECT_NEAR(points[1].x, 50 + 1000 * e400, 1e-9);
  EXPECT_NEAR(points[1].y, 30 + static_cast<double>(0.1f) * 400, 1e-9);
  const auto lines = surface.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().color, platform::draw::Rgb(255, 0, 0));
  EXPECT_EQ(lines.front().pen.drawStyle, platform::draw::DrawStyle::Dot);
  EXPECT_EQ(lines.back().pen.drawStyle, platform::draw::DrawStyle::Solid);
  EXPECT_NEAR(s.table.x, 50 + 1000 * e400, 1e-3);  // the last plotted point

  State sweep = SteelState();
  sweep.run.runMode = run_mode::kMasterCurveSweep;
  SetHistory(sweep, {400, -400, 400});
  RecordingTarget quiet;
  RecordingNotchHooks sweepHooks(sweep.run);
  AnalyseStressHistory(NotchRecordsOf(sweep), quiet, nullptr, sweepHooks);
  EXPECT_TRUE(quiet.ops().empty());

  State later = StrainState();
  later.simulation.sampleCounter = 1;
  SetHistory(later, {2000, -2000, 2000});
  RecordingTarget sample;
  RecordingNotchHooks laterHooks(later.run);
  AnalyseLocalStrainHistory(NotchRecordsOf(later), sample, nullptr, laterHooks);
  EXPECT_EQ(sample.points().size(), 3u);
  EXPECT_TRUE(sample.lines().empty());
}

}  // namespace
}  // namespace tiven::engine
