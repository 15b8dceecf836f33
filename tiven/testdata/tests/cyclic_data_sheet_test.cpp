#include "tiven/testdata/cyclic_data_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/prompter.h"
#include "tiven/testdata/tests/test_folder.h"

namespace tiven::testdata {
namespace {

using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;
using testing::Fixture;

// The table of sheet12.SN1 and its marks: elastic marks omit point 10, plastic marks point 11,
// cyclic marks point 1.
struct SheetRow {
  float strain, stress;
  std::int32_t life;
};
const std::vector<SheetRow> kSheetRows = {
    {0.02f, 600, 200},      {0.015f, 560, 420},    {0.01f, 500, 1000},     {0.008f, 470, 2100},
    {0.006f, 440, 4400},    {0.005f, 400, 8000},   {0.004f, 370, 20000},   {0.003f, 330, 60000},
    {0.0025f, 310, 150000}, {0.002f, 290, 400000}, {0.001f, 250, 3000000}, {0.0018f, 270, 1500000}};

FatigueTestData LoadedBefore() {
  FatigueTestData data;
  data.texts = {"", "old title", "old 2", "old 3", "old 4", "old 5"};
  data.baseName = "Old";
  data.count = 20;
  data.youngsModulus = 210000;
  data.yieldStrength = 250;
  data.changed = 1;
  data.isStored = true;
  data.fittedSf = 950;
  data.chartChoice = 1;
  for (int i = 1; i <= 51; ++i) {
    data.strain[i] = 0.5f;
    data.useElastic[i] = data.usePlastic[i] = data.useCyclic[i] = 0;
  }
  return data;
}

TEST(CyclicDataSheet, ImportsTitleNotesConstantsPointsAndMarks) {
  FatigueTestData data = LoadedBefore();
  ScriptedPrompter prompter({Answer::Ok});
  ASSERT_TRUE(ImportCyclicDataSheet(data, Fixture("sheet12.SN1"), prompter, "Caption"));

  // The first non-empty item; the rest of its line after the comma is the first header line.
  EXPECT_EQ(data.texts[1],
            "SAE 1045 Steel\r as received\rSource: hand-made sheet\r"
            "Yield Strength      355.0     MPa\rUltimate            0         none");
  EXPECT_EQ(data.texts[2], "*** CYCLIC DATA ***");
  EXPECT_EQ(data.texts[3], "Strain    Stress    Life      ");  // first 30 characters
  EXPECT_EQ(data.texts[4], "amplitude amplitude 2N");
  EXPECT_EQ(data.texts[5], std::string(30, '-'));
  EXPECT_EQ(data.baseName, "sheet12");
  EXPECT_EQ(data.yieldStrength, 355);     // characters 21-30 of a header line
  EXPECT_EQ(data.youngsModulus, 200000);  // the second "Elastic Modulus" item counts
  EXPECT_EQ(data.count, 12);

  for (std::size_t k = 0; k < kSheetRows.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(data.strain[i], kSheetRows[k].strain);
    EXPECT_EQ(data.stress[i], kSheetRows[k].stress);
    EXPECT_EQ(data.life[i], kSheetRows[k].life);
    EXPECT_EQ(data.elasticStrain[i], kSheetRows[k].stress / 200000.0f);
    const bool neglected = i == 11;  // .001 - 250/200000 < 0, neglected on OK
    EXPECT_EQ(data.useElastic[i], i == 10 ? 0 : 1);
    EXPECT_EQ(data.usePlastic[i], neglected ? 0 : 1);
    EXPECT_EQ(data.useCyclic[i], i == 1 || neglected ? 0 : 1);
    EXPECT_EQ(data.plasticStrain[i],
              neglected ? 0.00005f : kSheetRows[k].strain - kSheetRows[k].stress / 200000.0f);
  }
  // The empty line that ended the table lies in the slot after the last point.
  EXPECT_EQ(data.strain[13], 0);
  EXPECT_EQ(data.life[13], 0);
  EXPECT_EQ(data.useElastic[13], 1);
  EXPECT_EQ(data.strain[14], 0.5f);  // beyond it nothing changes

  // Asked although the plastic mark of point 11 omits it anyway.
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text,
            "Sorry, Data # 11 is incorrect.\rCalculated Plastic Strain is negative.\r"
            "Click OK to neglect the Plastic Strain.");
  EXPECT_EQ(prompter.asked()[0].title, "Caption");
  EXPECT_EQ(prompter.asked()[0].defaultButton, 2);

  // Not the import's: the editor's state and the fits.
  EXPECT_EQ(data.changed, 1);
  EXPECT_TRUE(data.isStored);
  EXPECT_EQ(data.fittedSf, 950);
  EXPECT_EQ(data.chartChoice, 1);
}

TEST(CyclicDataSheet, CancelKeepsThePointAndItsMarks) {
  FatigueTestData data = LoadedBefore();
  ScriptedPrompter prompter({Answer::Cancel});
  ASSERT_TRUE(ImportCyclicDataSheet(data, Fixture("sheet12.SN1"), prompter));
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(
      prompter.asked()[1],
      (Question{"Please correct Data # 11 in the table.\rStrain is to small or Stress is to big",
                "Fatigue Test Data", Buttons::Ok, Icon::Critical, 1}));
  EXPECT_EQ(data.usePlastic[11], 0);  // its mark
  EXPECT_EQ(data.useCyclic[11], 1);
  EXPECT_EQ(data.plasticStrain[11], 0.001f - 250 / 200000.0f);
}

TEST(CyclicDataSheet, WithoutModulusAndYieldLinesKeepsThePreviousValues) {
  FatigueTestData data = LoadedBefore();
  ScriptedPrompter prompter;
  ASSERT_TRUE(ImportCyclicDataSheet(data, Fixture("sheet_without_e.sn1"), prompter));
  EXPECT_EQ(data.youngsModulus, 210000);
  EXPECT_EQ(data.yieldStrength, 250);
  EXPECT_EQ(data.count, 3);  // a line of text ends the table
  EXPECT_EQ(data.texts[1], "Plain sheet");
  EXPECT_EQ(data.texts[3], "n3");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(data.useElastic[i], 1);
    EXPECT_EQ(data.usePlastic[i], 1);
    EXPECT_EQ(data.useCyclic[i], 1);
  }
  EXPECT_EQ(data.elasticStrain[1], 600 / 210000.0f);
}

TEST(CyclicDataSheet, FiftyRowsFitWithTheLineThatEndsThem) {
  FatigueTestData data;
  ScriptedPrompter prompter;
  ASSERT_TRUE(ImportCyclicDataSheet(data, Fixture("sheet_50_rows.SN1"), prompter));
  EXPECT_EQ(data.count, 50);
  EXPECT_EQ(data.stress[50], 551);  // row i has stress 600 - (i - 1)
  EXPECT_EQ(data.life[50], 5000);
  EXPECT_TRUE(prompter.asked().empty());
}

// Sheets that cannot be read as described: reported as the test-data reader does. The texts
// were cleared and the base name taken from the path before the sheet was opened, so no text
// and no name of the set loaded before is left to be stored by mistake; E, Sy and the points
// stay as they were.
struct MalformedCase {
  const char* fixture;
  const char* note2;  // "*** CYCLIC DATA ***" once the marker line was read
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.fixture; }

class MalformedSheetTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSheetTest, ReportsAndKeepsOnlyWhatWasReadBeforeTheFailure) {
  const MalformedCase& c = GetParam();
  FatigueTestData data = LoadedBefore();
  ScriptedPrompter prompter;
  EXPECT_FALSE(ImportCyclicDataSheet(data, Fixture(c.fixture), prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], (Question{"The Data is corrupted!", "Fatigue Test Data",
                                           Buttons::Ok, Icon::Critical, 1}));
  EXPECT_EQ(data.count, 0);
  EXPECT_EQ(data.baseName, TestDataBaseName(c.fixture));
  EXPECT_EQ(data.texts[2], c.note2);
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(data.texts[t].find("old"), std::string::npos) << t;
  EXPECT_EQ(data.youngsModulus, 210000);
  EXPECT_EQ(data.strain[1], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedSheetTest,
    ::testing::Values(MalformedCase{"sheet_no_marker.SN1", ""},
                      MalformedCase{"sheet_no_marks.SN1", "*** CYCLIC DATA ***"},
                      MalformedCase{"sheet_short_marks.SN1", "*** CYCLIC DATA ***"},
                      MalformedCase{"sheet_51_rows.SN1", "*** CYCLIC DATA ***"},
                      // A set of no points could not be stored: the test-data file refuses a
                      // count of 0.
                      MalformedCase{"sheet_no_rows.SN1", "*** CYCLIC DATA ***"},
                      MalformedCase{"missing.SN1", ""}));

// Values outside what their fields allow are refused as a malformed sheet: sheet12.SN1 with
// one value changed.
class OddSheetTest : public testing::FolderTest {};

TEST_F(OddSheetTest, RefusesValuesOutsideTheirFields) {
  struct Row {
    const char* name;
    const char* from;
    const char* to;
  };
  const Row rows[] = {
      // E in characters 46 to 53 of the last "Elastic Modulus" item.
      {"negative E", "200000.0 MPa", "-20000.0 MPa"},
      {"negative life", "0.0040    370.0     20000", "0.0040    370.0     -20000"},
  };
  const std::string sheet = testing::FileBytes(Fixture("sheet12.SN1"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string odd = sheet;
    const std::size_t at = odd.find(row.from);
    ASSERT_NE(at, std::string::npos);
    odd.replace(at, std::string(row.from).size(), row.to);
    const auto path = folder_ / "odd.SN1";
    testing::WriteBytes(path, odd);
    FatigueTestData data = LoadedBefore();
    ScriptedPrompter prompter;
    EXPECT_FALSE(ImportCyclicDataSheet(data, path, prompter));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "The Data is corrupted!");
    EXPECT_EQ(data.count, 0);
    EXPECT_EQ(data.youngsModulus, 210000);
  }
}

TEST(CyclicDataSheet, SheetNamesEndInSn1InCapitalsOrSmallLetters) {
  EXPECT_TRUE(IsCyclicDataSheetName("/d/a.SN1"));
  EXPECT_TRUE(IsCyclicDataSheetName("/d/a.sn1"));
  EXPECT_FALSE(IsCyclicDataSheetName("/d/a.Sn1"));
  EXPECT_FALSE(IsCyclicDataSheetName("/d/a.lft"));
}

}  // namespace
}  // namespace tiven::testdata
