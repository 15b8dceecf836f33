// Reading the a-N results file: what the built writer writes reads back item for item (texts
// with commas, quotes and leading blanks included), the older versions take their defaults, and
// a file of an unknown version, cut short or damaged is refused whole.
#include "kavro/reports/an_results_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/state.h"

namespace kavro::reports {
namespace {

// A job whose user texts try every way of ending an item early.
State TrickyJob() {
  State state;
  state.dataBox.subject = " Plate, test \"A\" 1";
  state.loading.title = "CA, 0-256";
  state.material.title = "  Steel, S355 ";
  state.geometry.joint = 3;
  state.geometry.weldKt[3] = 1.25f;
  state.geometry.weldKtMark[3] = " (A)";
  state.tables.crackLoadingName = "Bending, 2";
  state.tables.residualName = " weld, as welded";
  state.problem.loadingOptionTag = "R-R/";
  state.problem.growthModeTag = "C-C";
  state.problem.meanStressTag = "MSE(-)";
  state.run.writeFrequency = 1000;
  state.mcs.nominalInitialCrack = 1.0;
  state.mcs.nominalInitialAspectRatio = 0.5;
  return state;
}

std::string TrickyFile() {
  State state = TrickyJob();
  std::string text = engine::AnResultsHeader(state, state.dataBox.subject);
  state.run.integrator.pointA.ktot = 10.5;
  state.run.integrator.pointB.ktot = 8.25;
  text += engine::AnResultsPreRow(state);
  state.run.integrator.resultsFile.writeFrequency = 1000;
  state.run.cycleCounter = 2500;
  state.result.crackDepth = 1.5;
  state.result.crackLength = 2.5;
  state.run.integrator.pointA.ktot = 12.0;
  state.run.integrator.pointB.ktot = 9.0;
  text += engine::AnResultsRow(state);
  text += engine::AnResultsTerminatingRow();
  return text;
}

TEST(AnResultsReader, ReadsWhatTheWriterWrites) {
  const State job = TrickyJob();
  const AnResultsFile file = ReadAnResultsText(TrickyFile(), {});
  ASSERT_TRUE(file.accepted) << file.message;
  const AnResultsHeader& h = file.header;
  EXPECT_EQ(h.subjectText, " Plate, test \"A\" 1");  // a double quote reads back whole
  EXPECT_EQ(h.fileVersion, -10.0f);
  EXPECT_EQ(h.writeFrequency, 1000);
  EXPECT_EQ(h.cornerCode, job.geometry.corner);
  EXPECT_EQ(h.thicknessT, 10.0);
  EXPECT_EQ(h.widthW, 100.0);
  EXPECT_EQ(h.ctKind, 1);
  EXPECT_EQ(h.loadingTitle, "CA, 0-256");
  EXPECT_EQ(h.twoPointCrack, 1);
  EXPECT_EQ(h.weldKt, 1.25f);
  EXPECT_EQ(h.weldKtMarker, " (A)");
  EXPECT_EQ(h.categoryCode, 1);
  EXPECT_EQ(h.jointCode, 3);
  EXPECT_EQ(h.caseCode, 1);
  EXPECT_EQ(h.materialName, "  Steel, S355 ");
  // Paris law of a three-segment material: the first segment, followed by "/".
  EXPECT_EQ(h.coefficientList, "6.9E-12/");
  EXPECT_EQ(h.coefficients[1], 6.9e-12f);
  EXPECT_EQ(h.exponents[1], 3.0f);
  EXPECT_EQ(h.thresholds[1], 4.0f);
  EXPECT_EQ(h.segmentCount, 1);
  EXPECT_EQ(h.fractureToughness, 80.0f);
  EXPECT_EQ(h.lawCode, 0);
  EXPECT_EQ(h.maxStress, 50.0f);
  EXPECT_EQ(h.minStress, -50.0f);
  EXPECT_EQ(h.crackLoadingText, "Bending, 2");
  EXPECT_EQ(h.residualText, " weld, as welded");
  EXPECT_EQ(h.optionTags, "R-R/C-C/MSE(-)");
  EXPECT_EQ(h.kTableFlag, 0);
  EXPECT_EQ(h.constraintCode, 0);
  ASSERT_TRUE(file.rowsCarryLength);
  ASSERT_EQ(file.rows.size(), 2u);
  // The first row is the initial crack at 0 cycles with the totals of the first step.
  EXPECT_EQ(file.rows[0].crackSize, 1.0);
  EXPECT_EQ(file.rows[0].storedCycles, 0.0);
  EXPECT_EQ(file.rows[0].crackLength, 2.0);
  EXPECT_EQ(file.rows[0].aspectRatio, 0.5);
  EXPECT_EQ(file.rows[0].kmaxA, 10.5f);
  EXPECT_EQ(file.rows[0].kmaxB, 8.25f);
  EXPECT_EQ(file.rows[1].crackSize, 1.5);
  EXPECT_EQ(file.rows[1].storedCycles, 2.5);
  EXPECT_EQ(file.rows[1].crackLength, 2.5);
  EXPECT_EQ(file.rows[1].aspectRatio, 0.6);
  EXPECT_EQ(file.rows[1].kmaxA, 12.0f);
  EXPECT_EQ(file.rows[1].kmaxB, 9.0f);
}

TEST(AnResultsReader, ReadsTheFileOfARun) {
  testing::ScratchFolder folder;
  const auto path = folder / "run.pro";
  testing::RunStartupExample(folder, path, 4000000, 250, 0);
  const AnResultsFile file = ReadAnResultsFile(path, {});
  ASSERT_TRUE(file.accepted) << file.message;
  EXPECT_EQ(file.header.writeFrequency, 4000000);
  ASSERT_EQ(file.rows.size(), 7u);
  EXPECT_EQ(file.rows.front().crackSize, 0.5);
  EXPECT_NEAR(file.rows.back().crackSize, 8.0, 1e-3);  // the run ends at af = 8 mm
}

// An a-N results file of an older version, built item by item from the layout of that version:
// items 3 to 8 and 27, 28, 41, 42 exist only below their versions, the law constants are
// single numbers down to -7 and the rows carry Kmax A and B below -3.
std::string OldFile(const std::string& version, bool rowsWithK) {
  const double v = std::stod(version);
  std::string t = "\"Old job\"\r\n " + version;
  if (v < -2) t += "  500";
  if (v < -3) t += "  2";
  if (v < -4) t += "  12.5  250";
  if (v < -5) t += "  2 \"Block, A\"";
  t += "\r\n 1  1  1.5 \" (C)\"\r\n 1  1  2  5  1 ";
  t += v < -7 ? " 3/ 2/\r" : " 3 ";
  t += " .1  2  1  1 \r\n\"Al 2024\"\r";
  t += v < -7 ? " 1E-10/ 2E-10/\r 3/ 2.5/\r" : " 1E-10  3 ";
  t += " 40 ";
  if (v < -6) t += v < -7 ? " 3 .5 .5" : " 3  .5 ";
  t += "\r\n 200  20  1  12 \r\n 1  .5  1 \"Lin\"\r\n 2  150 \"Res\"\r\n R-R/C-C/MSE\r\n";
  if (v < -8) t += " 1 ";
  if (v < -9) t += " 2 ";
  t += "\r\n";
  t += rowsWithK ? " 1  0  4  10  8 \r\n 1.5  2  5  12  9 \r\n 0  0  1  1  1 \r\n"
                 : " 1  0  4 \r\n 1.5  2  5 \r\n 0  0 \r\n";
  return t;
}

TEST(AnResultsReader, OlderVersionsTakeTheirDefaults) {
  struct Case {
    std::string version;
    std::int32_t frequency;
    bool corner;
    double t;
    std::int16_t ctKind;
    std::string title;
    std::int16_t law;
    std::int16_t segments;
    std::int16_t kTable;
    bool constraint;
    bool kmax;
  };
  const Case cases[] = {
      {"-1.1", 1000, false, 0, 1, "???", 0, 1, 0, false, false},
      {"-2", 1000, false, 0, 1, "???", 0, 1, 0, false, false},
      {"-3", 500, false, 0, 1, "???", 0, 1, 0, false, false},
      {"-4", 500, true, 0, 1, "???", 0, 1, 0, false, true},
      {"-5", 500, true, 12.5, 1, "???", 0, 1, 0, false, true},
      {"-6", 500, true, 12.5, 2, "Block, A", 0, 1, 0, false, true},
      {"-7", 500, true, 12.5, 2, "Block, A", 3, 1, 0, false, true},
      {"-8", 500, true, 12.5, 2, "Block, A", 3, 2, 0, false, true},
      {"-9", 500, true, 12.5, 2, "Block, A", 3, 2, 1, false, true},
      {"-10", 500, true, 12.5, 2, "Block, A", 3, 2, 1, true, true},
  };
  for (const Case& c : cases) {
    const AnResultsFile file = ReadAnResultsText(OldFile(c.version, c.kmax), {});
    ASSERT_TRUE(file.accepted) << c.version << ": " << file.message;
    const AnResultsHeader& h = file.header;
    EXPECT_EQ(h.writeFrequency, c.frequency) << c.version;
    EXPECT_EQ(h.cornerCode.has_value(), c.corner) << c.version;
    EXPECT_EQ(h.thicknessT, c.t) << c.version;
    EXPECT_EQ(h.widthW, c.t == 0 ? 0.0 : 250.0) << c.version;
    EXPECT_EQ(h.ctKind, c.ctKind) << c.version;
    EXPECT_EQ(h.loadingTitle, c.title) << c.version;
    EXPECT_EQ(h.weldKtMarker, " (C)") << c.version;
    EXPECT_EQ(h.caseCode, 5) << c.version;
    EXPECT_EQ(h.twoPointCrack, 1) << c.version;  // a corner crack in a plate
    EXPECT_EQ(h.materialName, "Al 2024") << c.version;
    EXPECT_EQ(h.lawCode, c.law) << c.version;
    EXPECT_EQ(h.segmentCount, c.segments) << c.version;
    EXPECT_EQ(h.coefficients[1], 1e-10f) << c.version;
    EXPECT_EQ(h.exponents[1], 3.0f) << c.version;
    EXPECT_EQ(h.thresholds[1], 3.0f) << c.version;
    if (c.segments == 2) {
      EXPECT_EQ(h.coefficients[2], 2e-10f) << c.version;
      EXPECT_EQ(h.coefficients[3], 0.0f) << c.version;  // the trailing "/" adds a zero value
      EXPECT_EQ(h.exponents[2], 2.5f) << c.version;
      EXPECT_EQ(h.thresholds[2], 2.0f) << c.version;
    }
    EXPECT_EQ(h.extraConstants[1], c.law == 3 ? 0.5f : 0.0f) << c.version;
    EXPECT_EQ(h.fractureToughness, 40.0f) << c.version;
    EXPECT_EQ(h.maxStress, 200.0f) << c.version;
    EXPECT_EQ(h.pointOrLevelCount, 12) << c.version;
    EXPECT_EQ(h.crackLoadingText, "Lin") << c.version;
    EXPECT_EQ(h.residualSref, 150.0f) << c.version;
    EXPECT_EQ(h.optionTags, "R-R/C-C/MSE") << c.version;
    EXPECT_EQ(h.kTableFlag, c.kTable) << c.version;
    EXPECT_EQ(h.constraintCode.has_value(), c.constraint) << c.version;
    ASSERT_EQ(file.rows.size(), 2u) << c.version;
    EXPECT_EQ(file.rows[1].crackSize, 1.5) << c.version;
    EXPECT_EQ(file.rows[1].storedCycles, 2.0) << c.version;
    EXPECT_EQ(file.rows[1].aspectRatio, 0.3) << c.version;
    EXPECT_EQ(file.rows[1].kmaxA, c.kmax ? 12.0f : 0.0f) << c.version;
    EXPECT_EQ(file.rows[1].kmaxB, c.kmax ? 9.0f : 0.0f) << c.version;
  }
}

TEST(AnResultsReader, RefusesAVersionAboveMinusOnePointOne) {
  for (const std::string version : {"-1", "-1.09", "0", "3"}) {
    const AnResultsFile file = ReadAnResultsText(OldFile("-2", false).replace(11, 3, version), {});
    EXPECT_FALSE(file.accepted) << version;
    EXPECT_EQ(file.message, "Sorry, can't read the data... ") << version;
    EXPECT_TRUE(file.rows.empty()) << version;
  }
}

// Every cut of a file before its terminating row is refused: no view lists part of the rows.
TEST(AnResultsReader, RefusesAFileCutShort) {
  const std::string whole = TrickyFile();
  const std::size_t end = whole.rfind(" 0  0  1  1  1");
  ASSERT_NE(end, std::string::npos);
  for (const bool oneReading : {false, true}) {
    AnReadOptions options;
    options.oneReading = oneReading;
    for (std::size_t cut = 0; cut <= end; ++cut) {
      const AnResultsFile file = ReadAnResultsText(whole.substr(0, cut), options);
      EXPECT_FALSE(file.accepted) << "cut at " << cut;
      EXPECT_TRUE(file.rows.empty()) << "cut at " << cut;
      EXPECT_NE(file.message.find("Sorry, can't read the data... "), std::string::npos);
    }
  }
}

TEST(AnResultsReader, RefusesDamagedAndMissingFiles) {
  std::string damaged = TrickyFile();
  damaged.replace(damaged.rfind("1.5 "), 3, "x.5");  // a crack size that is not a number
  EXPECT_FALSE(ReadAnResultsText(damaged, {}).accepted);

  testing::ScratchFolder folder;
  const AnResultsFile missing = ReadAnResultsFile(folder / "none.pro", {});
  EXPECT_FALSE(missing.accepted);
  EXPECT_EQ(missing.message, "File not found\r\nSorry, can't read the data... ");
}

std::string FileWithRows(const std::vector<std::string>& rows) {
  std::string text = OldFile("-10", true);
  text = text.substr(0, text.find(" 1  0  4  10  8"));
  for (const std::string& row : rows) text += row + "\r\n";
  return text + " 0  0  1  1  1 \r\n";
}

TEST(AnResultsReader, RowsEndAtZeroOrANegativeSizeOrTheLimit) {
  // A negative crack size ends the rows of the lists and diagrams, but is a row of the text
  // files.
  const std::string negative = FileWithRows({" 1  0  4  10  8", "-.5  1  4  10  8",
                                             " 2  2  4  10  8"});
  AnReadOptions list;
  AnReadOptions textFile;
  textFile.oneReading = true;
  EXPECT_EQ(ReadAnResultsText(negative, list).rows.size(), 1u);
  const AnResultsFile written = ReadAnResultsText(negative, textFile);
  ASSERT_EQ(written.rows.size(), 3u);
  EXPECT_EQ(written.rows[1].crackSize, -0.5);

  std::vector<std::string> many;
  for (int i = 1; i <= 600; ++i) many.push_back(" " + std::to_string(i) + "  1  4  10  8");
  const std::string text = FileWithRows(many);
  for (const AnReadOptions& options : {list, textFile}) {
    const AnResultsFile file = ReadAnResultsText(text, options);
    ASSERT_EQ(file.rows.size(), 500u);
    EXPECT_EQ(file.rows.back().crackSize, 500.0);
  }
  AnReadOptions diagram;
  diagram.rowLimit = 501;
  EXPECT_EQ(ReadAnResultsText(text, diagram).rows.size(), 501u);
}

TEST(AnResultsReader, TwoPointRuleAndFirstSegmentOnly) {
  // The file's own flag is 0; a plate corner crack (case 5) makes it 1 for the reports, the
  // a-K diagram's rule (a semi-elliptical crack at a weld) does not.
  std::string text = OldFile("-10", true);
  text.replace(text.find(" 1  1  1.5"), 10, " 1  0  1.5");
  const AnResultsFile reports = ReadAnResultsText(text, {});
  EXPECT_EQ(reports.header.twoPointCrack, 1);
  EXPECT_TRUE(reports.rowsCarryLength);

  // The a-K diagram's rule sets the flag for a semi-elliptical crack at a weld instead; its
  // rows still carry no length (a welded joint).
  std::string weld = OldFile("-10", true);
  weld.replace(weld.find(" 1  1  1.5"), 10, " 1  0  1.5");
  weld.replace(weld.find(" 1  1  2  5  1 "), 15, " 2  1  2  1  1 ");
  weld.replace(weld.find(" 1  0  4  10  8"), 15, " 1  0  10  8");
  weld.replace(weld.find(" 1.5  2  5  12  9"), 17, " 1.5  2  12  9");
  AnReadOptions aK;
  aK.weldTwoPointRule = true;
  const AnResultsFile diagram = ReadAnResultsText(weld, aK);
  ASSERT_TRUE(diagram.accepted) << diagram.message;
  EXPECT_EQ(diagram.header.twoPointCrack, 1);
  EXPECT_FALSE(diagram.rowsCarryLength);
  ASSERT_EQ(diagram.rows.size(), 2u);
  EXPECT_EQ(diagram.rows[1].kmaxA, 12.0f);
  EXPECT_EQ(ReadAnResultsText(weld, {}).header.twoPointCrack, 0);

  AnReadOptions maxSif;
  maxSif.firstSegmentOnly = true;
  const AnResultsFile first = ReadAnResultsText(OldFile("-10", true), maxSif);
  EXPECT_EQ(first.header.segmentCount, 1);
  EXPECT_EQ(first.header.coefficients[1], 1e-10f);
}

}  // namespace
}  // namespace kavro::reports

namespace kavro::reports {
namespace {

TEST(AnResultsReader, LeavesTheFilesGeometryForTheSketches) {
  State state;
  state.geometry.shownCorner = 2;
  state.geometry.shownConstraint = 1;
  // Version -2: no corner and no constraint code; a plate corner crack (case 5).
  const AnResultsFile old = ReadAnResultsText(OldFile("-2", false), {});
  ASSERT_TRUE(old.accepted);
  ApplyAnResultsToShared(old, state);
  EXPECT_EQ(state.geometry.shownCrackCase, 5);
  EXPECT_EQ(state.geometry.shownCorner, 2);
  EXPECT_EQ(state.geometry.shownConstraint, 1);
  EXPECT_EQ(state.result.crackLength, 5.0);  // the last row: a 1.5, c 5
  EXPECT_EQ(state.result.aspectRatio, 0.3);
  EXPECT_EQ(state.geometry.crackCase, 1) << "the committed code stays";
  ApplyAnResultsToShared(old, state, true);
  EXPECT_EQ(state.geometry.shownConstraint, 0);

  const AnResultsFile current = ReadAnResultsText(OldFile("-10", true), {});
  ApplyAnResultsToShared(current, state);
  EXPECT_EQ(state.geometry.shownCorner, 2);      // the file's corner code
  EXPECT_EQ(state.geometry.shownConstraint, 2);  // the file's constraint code
  EXPECT_EQ(state.geometry.shownSpecimen, 2);
}

}  // namespace
}  // namespace kavro::reports

namespace kavro::reports {
namespace {

// The values a reading leaves for the other displays besides the geometry: the file's version
// (the a-N / a-K pop-up tests it), the shown two-point flag of the sketch (unless the view keeps
// the flag for itself), and the loading display of the file's component: the force factor,
// "F" and the force unit for a standard specimen, the stress factor, "S" and the stress unit
// otherwise.
TEST(AnResultsReader, LeavesVersionTwoPointFlagAndLoadingDisplay) {
  struct Case {
    std::string category;  // item 13 of the file
    bool flagInView;
    std::int16_t twoPointAfter;
    float factor;
    std::string symbol;
    std::string unit;
  };
  const Case cases[] = {
      {"1", false, 1, 0.14503263f, "S", "ksi"},  // a plate corner crack has two points
      {"1", true, 0, 0.14503263f, "S", "ksi"},   // the life list keeps the flag in the view
      {"4", false, 1, 0.1019368f, "F", "T"},     // a standard specimen is loaded by a force
  };
  for (const Case& c : cases) {
    State state;
    state.geometry.shownTwoPointCrack = 0;
    state.display.stressFactor = 0.14503263f;
    state.display.stressCaption = "ksi";
    state.display.loadFactor = 0.1019368f;
    state.display.loadCaption = "T";
    std::string text = OldFile("-10", true);
    text.replace(text.find("\r\n 1  1  2  5  1 "), 4, "\r\n " + c.category);
    const AnResultsFile file = ReadAnResultsText(text, {});
    ASSERT_TRUE(file.accepted) << file.message;
    ApplyAnResultsToShared(file, state, false, c.flagInView);
    EXPECT_EQ(state.run.anFileVersion, -10.0f);
    EXPECT_EQ(state.geometry.shownTwoPointCrack, c.twoPointAfter) << c.category;
    EXPECT_EQ(state.geometry.shownCategory, std::stoi(c.category));
    EXPECT_EQ(state.display.loadingFactor, c.factor) << c.category;
    EXPECT_EQ(state.display.loadingSymbol, c.symbol) << c.category;
    EXPECT_EQ(state.display.loadingUnit, c.unit) << c.category;
  }

  // A refused version is still the version read last: the pop-up of the a-K display is then
  // not offered.
  State state;
  state.run.anFileVersion = -10;
  state.geometry.shownCategory = 3;
  const AnResultsFile refused =
      ReadAnResultsText(OldFile("-2", false).replace(11, 3, "-1"), {});
  ASSERT_FALSE(refused.accepted);
  ApplyAnResultsToShared(refused, state);
  EXPECT_EQ(state.run.anFileVersion, -1.0f);
  EXPECT_EQ(state.geometry.shownCategory, 3) << "nothing else of a refused file is taken";
}

}  // namespace
}  // namespace kavro::reports
