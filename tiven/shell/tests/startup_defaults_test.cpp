// The start value of every shared record after start-up, as one table, and the question an
// exit asks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tiven/shell/startup.h"
#include "tiven/state.h"
#include "platform/runtime/prompter.h"

namespace tiven::shell {
namespace {

// One checked field of the state. Both values are held as double so that integer and
// floating-point fields fit in the same table, and the name tells which row failed.
struct NumberRow {
  const char* name;
  double actual;
  double expected;
};
// Takes the field's own type and widens it to double, so a row can name a field without a cast.
// Widening a float or a 16- or 32-bit integer loses nothing; the comparison narrows both sides
// again.
template <class T>
NumberRow Row(const char* name, T actual, double expected) {
  return {name, static_cast<double>(actual), expected};
}
// The text counterpart of NumberRow. Texts are compared whole, so trailing blanks count.
struct TextRow {
  const char* name;
  std::string actual;
  std::string expected;
};

// The two values set beforehand differ from the expected 1 and 207000. A start-up that left either
// field alone would fail its row in the table.
State Started() {
  State s;
  s.ui.ready = 0;  // start-up replaces whatever the records held
  s.material.modulus = 5;
  ApplyStartupDefaults(s, {"/home/user/work", -1});
  return s;
}

// The state is built once and only read afterwards. Number rows, the numbered slots, the material
// sets and the text rows are then checked in turn, and a failing row does not stop the ones after
// it.
TEST(StartupDefaults, EveryRecordHoldsItsStartValue) {
  const State s = Started();
  const auto& p = s.problem;
  const auto& m = s.material;
  const auto& l = s.loading;
  const auto& rv = s.randomVariables;
  const auto& sim = s.simulation;
  // A new field with a start value needs only one more row here. A computed value such as Sy is
  // rounded to two decimals first, so that it can be written as a plain number.
  const std::vector<NumberRow> numbers = {
      Row("pending case", p.pending.caseKind, 1),
      Row("case kind", p.caseKind, 1),
      Row("pending choice (run kind)", p.pending.choice, 1),
      Row("varied parameter", p.variedParameter, 1),
      Row("pending loading", p.pending.loadingKind, 3),
      Row("loading kind", p.loadingKind, 3),
      Row("analysis level", p.analysisLevel, 1),
      Row("pending level", p.pending.analysisLevel, 1),
      Row("local rule", p.localRule, 1),
      Row("mean-stress model", p.meanStressModel, 1),
      Row("plane code", p.planeCode, 1),
      Row("cross-section loading", p.sectionLoading, 1),
      Row("run kind", p.runKind, 1),
      Row("life unit (hours)", s.result.lifeUnit, 3),
      Row("cycles per block", s.result.cyclesPerBlock, 1),
      Row("master-curve steps", s.result.masterCurveSteps, 20),
      // Beeps belong to the prompter; every prompter, the program's too, starts with them on.
      Row("ui beep", platform::runtime::ScriptedPrompter().BeepsOn(), 1),
      Row("ui ready", s.ui.ready, 1),
      Row("damage display (cyclic curve)", s.ui.damageDisplay, -1),
      Row("tip text choice (hidden)", s.display.tipTextChoice, 1),
      Row("step flag", s.run.stepFlag, 0),
      Row("stress factor", s.display.stressFactor, 1),
      Row("length factor", s.display.lengthFactor, 1),
      Row("loading display factor", l.inputDisplayFactor, 1),
      Row("loading conversion factor", l.inputConversionFactor, 1),
      Row("loading record (typed)", l.record, 0),
      Row("range", l.range, 100),
      Row("range min", l.rangeMin, 100),
      Row("range max", l.rangeMax, 100),
      Row("mean", l.base, 0),
      Row("range code (mean)", l.rangeCode, 2),
      Row("scale", l.scale, 1),
      Row("scale min", l.scaleMin, 1),
      Row("scale max", l.scaleMax, 1),
      Row("Smax", s.sequence.smax, 50),
      Row("Smin", s.sequence.smin, -50),
      Row("Kt", s.notch.kt, 3),
      Row("Kt min", s.notch.ktMin, 3),
      Row("Kt max", s.notch.ktMax, 3),
      Row("Sr", s.notch.residualStress, 0),
      Row("Sr min", s.notch.residualStressMin, 0),
      Row("Sr max", s.notch.residualStressMax, 0),
      Row("Lo [mm]", s.notch.neutralAxisDistance, 10),
      Row("Ro [mm]", s.notch.notchRadius, 0.1f),
      Row("Sf' [MPa]", m.strengthCoefficient, 1000),
      Row("b", m.strengthExponent, -0.096f),
      Row("ef'", m.ductilityCoefficient, 0.234f),
      Row("c", m.ductilityExponent, -0.212f),
      Row("K' [MPa]", m.cyclicCoefficient, 1000),
      Row("n'", m.cyclicExponent, 0.2f),
      Row("E [MPa]", m.modulus, 207000),
      // K' x 0.002^n' = 1000 x 0.002^0.2 = 288.54 MPa.
      Row("Sy [MPa]", std::round(m.cyclicYield * 100) / 100, 288.54),
      Row("nu", m.poissonRatio, 0.3f),
      Row("2No", m.reversalsAtFatigueLimit, 2e9),
      Row("nominal Sf'", rv.nominalStrengthCoefficient, 1000),
      Row("nominal ef'", rv.nominalDuctilityCoefficient, 0.234f),
      Row("nominal K'", rv.nominalKPrime, 1000),
      Row("nominal scale", rv.nominalScale, 1),
      Row("nominal Kt", rv.nominalKt, 3),
      Row("nominal Sr", rv.nominalResidualStress, 0),
      Row("correlated Sf' and ef'", rv.correlated, 0),
      Row("sample size", sim.samplesRequested, 10000),
      Row("results display choice", sim.plotChoice, 0),
      Row("target reliability", sim.targetReliability, 0.999),
      Row("fit (none)", sim.fitType, 1),
      Row("target life", sim.targetLife, 1e30f),
      Row("random start", sim.randomStart, 1),
      Row("neglect fatigue limit", sim.neglectFatigueLimit, 1),
      Row("its kept copy", sim.neglectFatigueLimitCopy, 1),
      Row("N flag", sim.nFlag, 1),
      Row("fast simulation", sim.fastSimulation, 1),
      Row("material batches", s.materialDatabase.batchCount, 0),
      Row("material database changed", s.materialDatabase.changed, 0),
      Row("colour count", s.display.colourCount, -1),
      Row("fatigue colour", s.display.fatigueColour, 8454143),
      Row("cyclic colour", s.display.cyclicColour, 8454016),
      Row("loading colour", s.display.loadingColour, 16777215),
      Row("misc colour", s.display.miscColour, 16777088),
      Row("diagram colour", s.display.diagramColour, 16777088),
      Row("bar fill colour", s.display.barFillColour, 16761087),
  };
  for (const NumberRow& row : numbers) {
    // Both sides are narrowed to float because the comparison is exact: a field stored as the
    // float 0.999 would not equal the double 0.999, but the two agree once narrowed. Whole numbers
    // up to 2^24 = 16777216 survive the narrowing, so even the largest colour in the table,
    // 16777215, is compared exactly.
    EXPECT_EQ(static_cast<float>(row.actual), static_cast<float>(row.expected)) << row.name;
  }
  // Slots count from 1. Each of the nine starts with type 0, a cov of 0.1 and both bounds at 1.
  for (int slot = 1; slot <= 9; ++slot) {
    EXPECT_EQ(rv.type[slot], 0) << slot;
    EXPECT_FLOAT_EQ(rv.cov[slot], 0.1f) << slot;
    EXPECT_FLOAT_EQ(rv.xMin[slot], 1.0f) << slot;
    EXPECT_FLOAT_EQ(rv.xMax[slot], 1.0f) << slot;
  }
  // Batches and sets count from 1 as well. All 20 x 6 = 120 sets are checked although the batch
  // count starts at 0, because the start texts must stand in the unused sets too.
  for (int b = 1; b <= 20; ++b) {
    for (int k = 1; k <= 6; ++k) {
      const auto& set = s.materialDatabase.batches[b].sets[k];
      EXPECT_EQ(set.setName, "");
      EXPECT_EQ(set.testDataName, "No fatigue data");
      // One sum stands for the eight material numbers of a set, which all start at zero.
      EXPECT_EQ(set.fatigueSf + set.fatigueB + set.fatigueEf + set.fatigueC + set.cyclicK +
                    set.cyclicN + set.youngsModulus + set.yieldStrength,
                0.0f);
    }
  }
  // The blank after "Stress " and the two after "DMSE(-)" are part of the values. The folder given
  // to start-up is kept as it is for the data and database folders, while the simulation work
  // folder gets a closing separator.
  const std::vector<TextRow> texts = {
      {"loading input", l.kindText, "Stress "},
      {"input kind", p.inputKind, "Stress "},
      {"loading label", l.inputLabel, "[MPa]"},
      {"loading unit", l.inputUnit, "MPa"},
      {"loading title", l.title, "???"},
      {"remark", l.meanStressRemark, "DMSE(-)  "},
      {"short remark", l.meanStressRemarkShort, "DMSE(-)  "},
      {"material name", m.name, "???"},
      {"subject", p.subject, "???"},
      {"stress label", s.display.stressLabel, "[MPa]"},
      {"stress unit", s.display.stressUnit, "MPa"},
      {"length unit", s.display.lengthUnit, "mm"},
      {"FSA tag", sim.algorithmTag, "/FSA"},
      {"fatigue-limit tag", sim.fatigueLimitTag, "/NoFL"},
      {"data folder", s.folders.dataFolder, "/home/user/work"},
      {"loading database folder", s.folders.databaseFolder[0], "/home/user/work"},
      {"material database folder", s.folders.databaseFolder[1], "/home/user/work"},
      {"simulation work folder", sim.startFolder, "/home/user/work/"},
  };
  for (const TextRow& row : texts) EXPECT_EQ(row.actual, row.expected) << row.name;
  EXPECT_FALSE(s.ui.inputComplete);
}

// A colour count of 16 takes the saturated set instead of the light one that -1 gives. The numbers
// are red + 256 x green + 65536 x blue: yellow is 255 + 65280 = 65535, magenta 255 + 16711680 =
// 16711935.
TEST(StartupDefaults, SaturatedColoursOnASmallDisplay) {
  State s;
  // The folder already ends in a separator here, unlike the one in Started, to cover the other
  // branch of building the work folder.
  ApplyStartupDefaults(s, {"/w/", 16});
  EXPECT_EQ(s.display.colourCount, 16);
  EXPECT_EQ(s.display.fatigueColour, 65535);      // yellow
  EXPECT_EQ(s.display.cyclicColour, 65280);       // green
  EXPECT_EQ(s.display.barFillColour, 16711935);   // magenta
  EXPECT_EQ(s.simulation.startFolder, "/w/");     // no second separator
}

// Exit asks only when the material database holds changed batches.
TEST(StartupDefaults, ExitAsksOnlyForAChangedNonEmptyDatabase) {
  // Both conditions are needed: three unchanged batches do not ask, and neither does a database
  // marked as changed that holds no batches. Only the last case, changed with one batch, asks.
  const struct {
    std::int16_t changed;
    std::int16_t batches;
    bool asks;
  } cases[] = {{0, 0, false}, {0, 3, false}, {1, 0, false}, {1, 1, true}};
  for (const auto& c : cases) {
    // No start-up is applied: the answer is checked from the two fields set here.
    State s;
    s.materialDatabase.changed = c.changed;
    s.materialDatabase.batchCount = c.batches;
    EXPECT_EQ(MaterialDatabaseUnsaved(s), c.asks) << c.changed << " " << c.batches;
  }
}

}  // namespace
}  // namespace tiven::shell
