/*
 * Checks what ApplyStartupDefaults leaves in the shared state, plus the factory colour sets and
 * the name used in the exit warning. The fixture spoils a few fields, applies the defaults once
 * per test and hands each test the state to read. The tests list field name, actual and expected
 * value as rows, and one routine compares them and reports each mismatch by name. Numbers and
 * texts share one value type so that a single table can hold both.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "kavro/shell/colours.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::shell {
namespace {

// One documented start value: where it is kept, what it is, what start-up must leave in it.
// A number (of any width, compared as a double) or a text.
struct Value {
  // Numbers are widened to double without rounding. A field kept as float therefore holds the
  // float nearest to 0.1, not the double 0.1, and its expected value must be written as 0.1f and
  // widened in the same way.
  template <class T>
    requires std::is_arithmetic_v<T>
  Value(T number) : v(static_cast<double>(number)) {}  // NOLINT: implicit
  // Takes a std::string only. A bare literal would need two user-defined conversions to become a
  // Value, so the rows spell out std::string for their texts.
  Value(std::string text) : v(std::move(text)) {}      // NOLINT: implicit
  // Compares the kind as well as the content, so a number never equals a text.
  bool operator==(const Value&) const = default;
  std::variant<double, std::string> v;
};

// The actual value is copied when the table is built, so the state must have its final content by
// then.
struct Row {
  std::string field;
  Value actual;
  Value expected;
};

// Texts are put in quotes so that trailing spaces, as in "DMSE(-)  ", can be seen in a failure
// message.
std::string Text(const Value& value) {
  if (const double* d = std::get_if<double>(&value.v)) return std::to_string(*d);
  return '"' + std::get<std::string>(value.v) + '"';
}

// The start-up table of the shared records: the example problem the program opens with (a
// semi-elliptical surface crack of 0.5 mm in a plate of W 100 and t 10 mm, grown to 8 mm under
// a constant amplitude of range 100 MPa about a mean of 0 with 500 cycles per block, a
// three-segment Paris law, Kc 80 MPa sqrt(m), deterministic), SI units, the light colours of a
// display with more than 256 colours, and the folders of the start folder. One test per group
// of records.
class StartupDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scribble on the records first: start-up must set every value, not rely on a fresh state.
    s.problem.target = 4;
    // These values all differ from the defaults: ready goes back to 1, the tip choice to 0, the
    // segment count to 3.
    s.ui.ready = 0;
    s.display.tipTexts = 1;
    s.material.segmentCount = 1;
    // Both folders are the same path, so the folder rows all expect it. The colour count -1
    // selects the light colours.
    ApplyStartupDefaults(s, {"/home/u/work", "/home/u/work", -1});
  }
  // A mismatch does not stop the loop, so one run reports every wrong row of a group.
  static void Check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      EXPECT_EQ(r.actual, r.expected) << r.field << ": " << Text(r.actual) << " instead of "
                                      << Text(r.expected);
    }
  }
  State s;
  const std::string tag = "{\u2013}";
};

// The two growth modes differ on purpose of the table: pending is 1 but committed is 3. The other
// options listed on both sides start equal, so a commit right after start-up changes the growth
// mode among them.
TEST_F(StartupDefaultsTest, DisplayAndProblemDefinition) {
  // The growth law appears here only as a pending option; the law held by the material is checked
  // with the material rows.
  const auto& p = s.problem;
  const auto& d = s.display;
  Check({
      // 1. Display before anything else.
      {"tip-text choice", d.tipTexts, 0.0},
      {"screen height in pixels", d.screenHeightPixels, 480.0},
      // 2. Problem definition: pending, then committed.
      {"pending target", p.pending.target, 1.0},
      {"pending growth mode", p.pending.growthMode, 1.0},
      {"pending loading option", p.pending.loadingOption, 1.0},
      {"pending loading kind", p.pending.loadingKind, 3.0},
      {"pending mean stress", p.pending.meanStress, 2.0},
      {"pending residual stress", p.pending.residualStress, 1.0},
      {"pending analysis kind", p.pending.analysisKind, 1.0},
      {"pending growth law", p.pending.growthLaw, 0.0},
      {"KQ check box", p.pending.kqOption, 0.0},
      {"case code", p.caseCode, 1.0},
      {"varied parameter", p.variedParameter, 1.0},
      {"target", p.target, 1.0},
      {"loading option", p.loadingOption, 1.0},
      {"growth mode", p.growthMode, 3.0},
      {"loading kind", p.loadingKind, 3.0},
      {"residual stress", p.residualStress, 1.0},
      {"mean stress", p.meanStress, 2.0},
      {"analysis kind", p.analysisKind, 1.0},
      {"spare option", p.spareOption, 0.0},
      {"KQ option", p.kqOption, 0.0},
  });
}

// The colours are written in decimal here and in hexadecimal in the colour test below: 8454143 is
// 0x0080FFFF, which in the order blue, green, red is a light yellow.
TEST_F(StartupDefaultsTest, TablesFoldersFlagsColoursAndAxisCaptions) {
  const auto& t = s.tables;
  const auto& d = s.display;
  // Captions are compared to the last space, so the padding in "x / t    " is part of the value.
  // The beep row asks a newly made prompter because the shared state has no field for it.
  Check({
      // 3. Tables, folders and flags.
      {"K-table flag", t.kTableFlag, 0.0},
      {"Data Services mode", s.folders.mode, 1.0},
      {"material database changed", s.materialDatabase.changed, 0.0},
      {"loading database folder", s.folders.loadingFolder, std::string("/home/u/work")},
      {"material database folder", s.folders.materialFolder, std::string("/home/u/work")},
      {"crack loading folder", s.folders.crackLoadingFolder, std::string("/home/u/work")},
      {"data folder", s.folders.dataFolder, std::string("/home/u/work")},
      {"point-table dialog folder", t.lastOpenFolder, std::string("/home/u/work")},
      {"editor folder", t.editFolder, std::string("/home/u/work")},
      {"crack-loading set folder", t.loadFolder, std::string("/home/u/work")},
      {"residual set folder", t.residFolder, std::string("/home/u/work")},
      // Beeps belong to the prompter; every prompter, the program's too, starts with them on.
      {"beep flag", platform::runtime::ScriptedPrompter().BeepsOn(), 1.0},
      {"ready flag", s.ui.ready, 1.0},
      // 4. Colours (light set, 0x00BBGGRR).
      {"colour count", d.colourCount, -1.0},
      {"material colour", d.materialColour, 8454143.0},
      {"loading colour", d.loadingColour, 16777215.0},
      {"geometry colour", d.geometryColour, 8454016.0},
      {"data-box colour", d.dataBoxColour, 16777088.0},
      {"diagram colour", d.diagramColour, 16777088.0},
      {"highlight colour", d.highlightColour, 16761087.0},
      // 5. Axis captions of the point tables.
      {"position caption", t.relativeCoordinate, std::string("x / t    ")},
      {"position unit caption", t.relativeCoordinateShort, std::string(" (x/t)")},
  });
}

// The slots are looked at by their ends, 1 and 15, for type and C.O.V., and at slot 7 for the
// bounds, which start equal at 1.
TEST_F(StartupDefaultsTest, MonteCarloSimulation) {
  const auto& mc = s.mcs;
  // The literals tell the width of a field: reliability is expected as the plain double 0.999,
  // while the C.O.V. and the two constants are floats and are widened from 0.1f, -6.63f and
  // -1.19f. A change of type in the record means a change of literal here.
  Check({
      // 6. Monte Carlo simulation.
      {"slot 1 type", mc.slots[1].type, 0.0},
      {"slot 15 type", mc.slots[15].type, 0.0},
      {"slot 1 C.O.V.", mc.slots[1].cov, static_cast<double>(0.1f)},
      {"slot 15 C.O.V.", mc.slots[15].cov, static_cast<double>(0.1f)},
      {"slot 7 lower bound", mc.slots[7].xMin, 1.0},
      {"slot 7 upper bound", mc.slots[7].xMax, 1.0},
      {"sample size", mc.requestedSampleCount, 10000.0},
      {"reliability", mc.reliability, 0.999},
      {"fit", mc.fitType, 1.0},
      {"dependent C constant A", mc.correlationA, static_cast<double>(-6.63f)},
      {"dependent C constant B", mc.correlationB, static_cast<double>(-1.19f)},
      {"Random Start", mc.randomStart, 1.0},
      {"Neglect the Threshold", mc.neglectThreshold, 1.0},
      {"its copy for the run", mc.savedNeglectThreshold, 1.0},
      {"Neglect the Toughness", mc.neglectToughness, 1.0},
      {"Fast Simulation Algorithm", mc.fastSimulation, 1.0},
      {"algorithm tag", mc.algorithmTag, std::string("/FSA")},
      {"threshold tag", mc.thresholdTag, std::string("/NoKth")},
      {"toughness tag", mc.toughnessTag, std::string("")},
  });
}

// The stresses belong together: a range of 100 about a mean of 0 gives a maximum of 0 + 100 / 2 =
// 50 and a minimum of 0 - 100 / 2 = -50. Change one of these defaults and the others must follow.
TEST_F(StartupDefaultsTest, Loading) {
  const auto& t = s.tables;
  const auto& l = s.loading;
  const auto& mc = s.mcs;
  // The ready flag starts off even though the default is a constant amplitude, for which
  // UpdateLoadingReadyFlag turns it on. Start-up alone does not make the loading ready.
  Check({
      // 7. Loading.
      {"loading source", l.source, 2.0},
      {"loading database records", s.loadingDatabase.recordCount, 0.0},
      {"levels in use", l.levelsInUse, 1.0},
      {"reference stress", l.referenceStress, 100.0},
      {"range", l.range, 100.0},
      {"mean", l.mean, 0.0},
      {"range low", l.rangeLow, 100.0},
      {"range high", l.rangeHigh, 100.0},
      {"range/amplitude option", l.rangeMode, 2.0},
      {"crack-loading reference stress", t.crackLoadingSref, 50.0},
      {"maximum stress", l.smax, 50.0},
      {"minimum stress", l.smin, -50.0},
      {"residual reference stress", t.residualSref, 100.0},
      {"block volume of constant amplitude", l.blockCycles, 500.0},
      {"loading title", l.title, std::string("???")},
      {"scaling factor", l.scaleFactor, 1.0},
      {"lower scaling factor", l.scaleFactorLow, 1.0},
      {"upper scaling factor", l.scaleFactorHigh, 1.0},
      {"DMSE caption", l.remark, std::string("DMSE(-)  ")},
      {"DMSE caption copy", l.shortRemark, std::string("DMSE(-)  ")},
      {"loading-ready flag", s.ui.loadingReady ? 1.0 : 0.0, 0.0},
      {"scaling factor in use", mc.scaleFactorInUse, 1.0},
      {"nominal scaling factor", mc.nominalScaleFactor, 1.0},
  });
}

// The tables are read from index 1. The crack loading starts with two points, (0, 1) and (1, 1):
// the full reference stress at both ends of the relative position.
TEST_F(StartupDefaultsTest, PointTables) {
  const auto& t = s.tables;
  // The editor starts with the same second point and the same count as the crack loading set, and
  // with the same coordinate and stress modes, so that both describe one table.
  Check({
      // 8. Point tables.
      {"crack-loading set name", t.crackLoadingName, std::string("Linear")},
      {"residual set name", t.residualName, std::string("???")},
      {"editor coordinate mode", t.editorCoordinateMode, 1.0},
      {"editor stress mode", t.editorStressMode, 1.0},
      {"crack-loading coordinate mode", t.crackLoadingCoordinateMode, 1.0},
      {"crack-loading stress mode", t.crackLoadingStressMode, 1.0},
      {"residual coordinate mode", t.residualCoordinateMode, 1.0},
      {"residual stress mode", t.residualStressMode, 1.0},
      {"editor position caption", t.xHeading, std::string("x / t")},
      {"editor value caption", t.sHeading, std::string("S / Sref")},
      {"editor tab state", t.editTab, 1.0},
      {"crack-loading x1", t.crackLoadingX[1], 0.0},
      {"crack-loading S1", t.crackLoadingS[1], 1.0},
      {"crack-loading x2", t.crackLoadingX[2], 1.0},
      {"crack-loading S2", t.crackLoadingS[2], 1.0},
      {"crack-loading count", t.crackLoadingCount, 2.0},
      {"editor x2", t.editorX[2], 1.0},
      {"editor S2", t.editorS[2], 1.0},
      {"editor name", t.editorName, std::string("???")},
      {"editor count", t.editorCount, 2.0},
      {"display choice", t.displayChoice, 1.0},
      {"residual-table flag", t.residSelected ? 1.0 : 0.0, 0.0},
      {"material entry mode", s.ui.materialEntry, 2.0},
  });
}

// Several constants are held twice, as entered and as used by the calculation, and both copies
// must start equal: Kc 80, Kth 4, n 3 and C 6.9e-12. The first segment repeats the last three, so
// a new default has to be changed in each of these places.
TEST_F(StartupDefaultsTest, Material) {
  const auto& m = s.material;
  const auto& t = s.tables;
  // The segments of the Paris law C x K^n meet where they change over. At K = 14 the first gives
  // 6.9e-12 x 14^3 = 1.89e-8, and the second 4.07e-12 x 14^3.2, the same; at 24 the second and
  // third agree likewise. Changing one C, n or Ktr alone would put a jump in the growth curve.
  // Three segments under a one-segment law last because a commit that keeps the law keeps the
  // count.
  Check({
      // 9. Material.
      {"n'", m.cyclicExponent, 0.2},
      {"K'", m.cyclicCoefficient, 1000.0},
      {"K' in use", m.cyclicCoefficientWork, 1000.0},
      {"Poisson's ratio", m.poissonRatio, 0.3},
      {"cyclic constant r", m.kqLength, 0.003},
      {"Sy'", m.cyclicYield, 300.0},
      {"E", m.elasticModulus, 210000.0},
      {"stress ratio R", m.stressRatio, 0.0},
      {"Kc", m.toughness, 80.0},
      {"Kc in use", s.constants.kc, 80.0},
      {"Kth", m.threshold, 4.0},
      {"Kth in use", s.constants.kth, 4.0},
      {"n", m.exponent, 3.0},
      {"n in use", s.constants.n, 3.0},
      {"C", m.coefficient, 6.9e-12},
      {"C in use", s.constants.c, 6.9e-12},
      {"growth law", m.law, 0.0},
      {"gamma / p", m.gamma, 0.5},
      {"law name", m.lawName, std::string("Paris")},
      {"material name", m.title, std::string("???")},
      {"crack-loading unsaved", t.loadUnsaved, 0.0},
      {"residual unsaved", t.residUnsaved, 0.0},
      {"segment count", m.segmentCount, 3.0},
      {"segment shown", m.shownSegment, 1.0},
      {"segment 1 C", m.segmentC[1], 6.9e-12},
      {"segment 2 C", m.segmentC[2], 4.07e-12},
      {"segment 3 C", m.segmentC[3], 2.96e-12},
      {"segment 1 n", m.segmentN[1], 3.0},
      {"segment 2 n", m.segmentN[2], static_cast<double>(3.2f)},
      {"segment 3 n", m.segmentN[3], static_cast<double>(3.3f)},
      {"segment 1 Kth", m.segmentK[1], 4.0},
      {"segment 2 Ktr", m.segmentK[2], 14.0},
      {"segment 3 Ktr", m.segmentK[3], 24.0},
      {"segment 1 gamma", m.segmentGamma[1], 0.5},
      {"segment 2 gamma", m.segmentGamma[2], static_cast<double>(0.4f)},
  });
}

// The work-folder prefix is the start folder with a slash added, so a file name can be put
// straight after it.
TEST_F(StartupDefaultsTest, RunResultsFilesAndDataBox) {
  // The flags kept as bool are turned into 1 or 0 to state the expected value as a number. The
  // history is checked by the size of its storage, which start-up must already have provided.
  Check({
      // 10. Run, results files, data box.
      {"work-folder prefix", s.run.workFolderPrefix, std::string("/home/u/work/")},
      {"subject", s.dataBox.subject, std::string("???")},
      {"stress-history points", static_cast<double>(s.history.values.size()), 1002.0},
      {"break flag", s.run.breakFlag ? 1.0 : 0.0, 0.0},
      {"pause flag", s.run.pauseFlag ? 1.0 : 0.0, 0.0},
      {"a-N write frequency", s.run.writeFrequency, 10000.0},
      {"a-N results-file flag", s.run.resultsFileFlag, 0.0},
      {"result row limit", s.run.resultRowLimit, 500.0},
      {"life unit", s.dataBox.lifeUnit, 2.0},
  });
}

// Width and thickness are kept per category: index 1 for the plate, 4 for the standard specimens,
// 5 for the embedded crack. The committed sizes 100 and 10 match the plate because category 1 is
// the one chosen at the start.
TEST_F(StartupDefaultsTest, GeometryAndCrackSizes) {
  const auto& p = s.problem;
  // Most choices have a second, shown field that starts equal to the first. The welded joint is
  // the exception, with joint 2 chosen and joint 1 shown.
  const auto& g = s.geometry;
  const auto& mc = s.mcs;
  // The crack sizes must fit together: the initial 0.5 and the final 8 lie within the limits 0.002
  // and 8, the upper one included, and the aspect ratio 1 lies between 0 and 2. The entered sizes
  // and the working copies start equal. Caption texts are matched letter by letter, so spelling
  // and padding must stay exactly as they are here.
  Check({
      // 11. Geometry and crack sizes.
      {"W plate", g.width[1], 100.0},
      {"W standard", g.width[4], 100.0},
      {"t plate", g.thickness[1], 10.0},
      {"t standard", g.thickness[4], 10.0},
      {"W embedded", g.width[5], 1000000.0},
      {"t embedded", g.thickness[5], 100.0},
      {"weld 1", g.weldAngle, 30.0},
      {"weld 2", g.coverThickness, 10.0},
      {"weld 3", g.coverWeldLeg, 6.0},
      {"weld 4", g.weldLeg, 6.0},
      {"weld 5", g.gussetThickness, 10.0},
      {"weld 6", g.gussetHeight, 50.0},
      {"weld 7", g.gussetLength, 100.0},
      {"weld 8", g.gussetRadius, 1.0},
      {"category", g.category, 1.0},
      {"shown category", g.shownCategory, 1.0},
      {"welded joint", g.joint, 2.0},
      {"cylinder side", g.side, 1.0},
      {"cylinder crack", g.cylinderCrack, 1.0},
      {"shown joint", g.shownJoint, 1.0},
      {"shown side", g.shownSide, 1.0},
      {"shown cylinder crack", g.shownCylinderCrack, 1.0},
      {"crack case", g.crackCase, 1.0},
      {"shown crack case", g.shownCrackCase, 1.0},
      {"two-point crack", g.twoPointCrack, 1.0},
      {"corner", g.corner, 1.0},
      {"shown corner", g.shownCorner, 1.0},
      {"constraint", g.constraint, 0.0},
      {"shown constraint", g.shownConstraint, 0.0},
      {"specimen", g.specimen, 1.0},
      {"shown specimen", g.shownSpecimen, 1.0},
      {"Kt joint 1", g.weldKt[1], 1.0},
      {"Kt joint 6", g.weldKt[6], 1.0},
      {"Kt marker joint 1", g.weldKtMark[1], std::string("C")},
      {"Kt marker joint 6", g.weldKtMark[6], std::string("C")},
      {"committed W", g.committedWidth, 100.0},
      {"committed t", g.committedThickness, 10.0},
      {"smallest crack", g.minCrackSize, 0.002},
      {"largest crack", g.maxCrackSize, 8.0},
      {"final crack af", s.crack.finalCrack, 8.0},
      {"final crack entered", mc.nominalFinalCrack, 8.0},
      {"initial crack ai", mc.nominalInitialCrack, 0.5},
      {"working initial crack", s.crack.initialCrack, 0.5},
      {"aspect ratio", mc.nominalInitialAspectRatio, 1.0},
      {"aspect ratio in use", s.crack.initialAspectRatio, 1.0},
      {"lowest a/c", g.minAspectRatio, 0.0},
      {"highest a/c", g.maxAspectRatio, 2.0},
      {"crack-size symbol", g.crackSizeName, std::string("a")},
      {"aspect-ratio symbol", g.crackShapeName, std::string("a/c")},
      {"job spare value", s.result.jobSpareValue, 1.0},
      {"crack-dimension word", g.crackDirectionName, std::string("DEPTH")},
      {"t/Ri index", g.tRiIndex, 0.0},
      {"t/Ri ratio", g.tRiRatio, static_cast<double>(0.1f)},
      {"given life", p.givenLife, 100000.0},
      {"category caption 2", g.categoryNames[2], std::string("WELDED  JOINT")},
      {"crack case caption 6", g.crackCaseNames[6], std::string("EMBEDED PENNY-SHAPE")},
      {"cylinder side caption 1", g.sideNames[1], std::string("INTERNAL ")},
      {"t/Ri caption 4", g.tRiTexts[4], std::string(" t/Ri = 1.0")},
      {"specimen caption 2", g.specimenNames[2], std::string("ROUND COMPACT TENSION")},
      {"constraint caption 1", g.constraintTitles[1], std::string("- Front Edge Constrd.")},
  });
}

// In SI the stored values are shown as they are, so each display factor is 1. The factors of the
// editor, the loading quantity and the report are separate fields and must be set along with those
// of the display.
TEST_F(StartupDefaultsTest, SecondaryWindowAndDisplayUnits) {
  const auto& g = s.geometry;
  const auto& t = s.tables;
  const auto& l = s.loading;
  const auto& d = s.display;
  // Crack lengths are in mm but stress intensity uses m, hence two length captions. The optional
  // a-N file flag must have no value at all, which is not the same as holding false.
  Check({
      // 12. Secondary window.
      {"secondary window mode", s.showMode.mode, 0.0},
      {"a-N file shown set", s.showMode.anFileShown.has_value() ? 1.0 : 0.0, 0.0},
      // 13. After the units (SI, no settings file read yet).
      {"editor position scale", t.xScale, 1.0},
      {"editor value scale", t.sScale, 1.0},
      {"quantity display factor", l.displayFactor, 1.0},
      {"quantity unit bracketed", l.unitCaptionBracketed, std::string("[MPa]")},
      {"quantity unit", l.unitCaption, std::string("MPa")},
      {"quantity-to-stress factor", l.loadingToStressFactor, 1.0},
      {"quantity text", l.quantity, std::string("Stress ")},
      {"geometry scale value", g.sifFactor, 1.0},
      // Units of the display (SI).
      {"unit system", d.unitSystem, 1.0},
      {"length factor", d.lengthFactor, 1.0},
      {"SIF factor", d.sifFactor, 1.0},
      {"growth-constant factor", d.cFactor, 1.0},
      {"stress factor", d.stressFactor, 1.0},
      {"force factor", d.loadFactor, 1.0},
      {"report stress factor", d.stressFactorCopy, 1.0},
      {"length unit", d.lengthCaption, std::string("mm")},
      {"SIF length unit", d.sifLengthCaption, std::string("m")},
      {"bracketed stress unit", d.stressCaptionBracketed, std::string("[MPa]")},
      {"stress unit", d.stressCaption, std::string("MPa")},
      {"bracketed force unit", d.loadCaptionBracketed, std::string("[kN]")},
      {"force unit", d.loadCaption, std::string("kN")},
      {"number mask", d.lengthFormat, std::string("####0.0####")},
  });
}

// A display of 256 colours or fewer starts with the saturated set; the factory set differs
// from the start-up set only in the diagram colour, light blue or blue.
TEST(StartupDefaults, ColourSetsFollowTheColourCount) {
  State s;
  // A count of 256 is the upper limit of the saturated set, so this call checks the boundary
  // itself.
  ApplyStartupDefaults(s, {"/w", "/w", 256});
  // The order in WindowColours is material, loading, geometry, data box, diagram, highlight. It is
  // not the order of the settings file, which begins with the geometry.
  EXPECT_EQ(ColoursOf(s.display),
            (WindowColours{0x0000FFFF, 0x00FFFFFF, 0x0000FF00, 0x00FFFF00, 0x00FFFF00,
                           0x00FF00FF}));
  // The fifth colour is the one that departs from start-up: light blue 0x00FFC0C0 here, against
  // 0x00FFFF80 in the start-up table.
  EXPECT_EQ(FactoryColours(-1),
            (WindowColours{0x0080FFFF, 0x00FFFFFF, 0x0080FF80, 0x00FFFF80, 0x00FFC0C0,
                           0x00FFC0FF}));
  // With 16 colours the fifth is 0x00FF8080, where start-up at 256 colours uses 0x00FFFF00.
  EXPECT_EQ(FactoryColours(16),
            (WindowColours{0x0000FFFF, 0x00FFFFFF, 0x0000FF00, 0x00FFFF00, 0x00FF8080,
                           0x00FF00FF}));
}

// More than one set of data can be unsaved, but one name is returned. The material database comes
// before the crack loading, and that before the residual stress.
TEST(StartupDefaults, ExitWarningNamesTheFirstUnsavedData) {
  // Two rows have two flags set and fix the precedence: crack loading with residual stress gives
  // "Crack Loading", and material with crack loading gives "Material Database".
  const struct {
    int material, crackLoading, residual;
    const char* name;
  } cases[] = {{0, 0, 0, ""},
               {0, 1, 1, "Crack Loading"},
               {1, 1, 0, "Material Database"},
               {0, 0, 1, "Residual Stress"}};
  for (const auto& c : cases) {
    // A new state for each row, so no flag of an earlier row can win the precedence.
    State s;
    s.materialDatabase.changed = static_cast<std::int16_t>(c.material);
    s.tables.loadUnsaved = static_cast<std::int16_t>(c.crackLoading);
    s.tables.residUnsaved = static_cast<std::int16_t>(c.residual);
    EXPECT_EQ(UnsavedDataName(s), c.name);
  }
}

}  // namespace
}  // namespace kavro::shell
