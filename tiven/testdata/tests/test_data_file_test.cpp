#include "tiven/testdata/test_data_file.h"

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
using testing::FileBytes;
using testing::Fixture;
using testing::FolderTest;

struct PointRow {
  float strain, stress;
  std::int32_t life;
  std::int16_t e, p, c;
};

// The set of golden_three_points.lft.
const std::vector<PointRow> kThreePoints = {
    {0.008f, 410, 950, 1, 0, 0}, {0.005f, 380, 9000, 1, 1, 1}, {0.003f, 340, 120000, 1, 1, 0}};

FatigueTestData ThreePointSet() {
  FatigueTestData data;
  data.texts = {"", "Steel, quenched", "note a", "note b", "note c", "note d"};
  data.count = 3;
  data.youngsModulus = 206000;
  data.yieldStrength = 355;
  for (std::size_t k = 0; k < kThreePoints.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    data.strain[i] = kThreePoints[k].strain;
    data.stress[i] = kThreePoints[k].stress;
    data.life[i] = kThreePoints[k].life;
    data.useElastic[i] = kThreePoints[k].e;
    data.usePlastic[i] = kThreePoints[k].p;
    data.useCyclic[i] = kThreePoints[k].c;
  }
  return data;
}

void ExpectPoints(const FatigueTestData& data, const std::vector<PointRow>& rows, bool flags) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(data.strain[i], rows[k].strain);
    EXPECT_EQ(data.stress[i], rows[k].stress);
    EXPECT_EQ(data.life[i], rows[k].life);
    EXPECT_EQ(data.useElastic[i], flags ? rows[k].e : 1);
    EXPECT_EQ(data.usePlastic[i], flags ? rows[k].p : 1);
    EXPECT_EQ(data.useCyclic[i], flags ? rows[k].c : 1);
    // Derived on reading: elastic strain S/E, plastic strain the rest of the total.
    EXPECT_EQ(data.elasticStrain[i], rows[k].stress / 206000.0f);
    EXPECT_EQ(data.plasticStrain[i], rows[k].strain - rows[k].stress / 206000.0f);
  }
}

using TestDataFileTest = FolderTest;

TEST_F(TestDataFileTest, WritesTheGoldenFileAndClearsChanged) {
  FatigueTestData data = ThreePointSet();
  data.changed = 1;
  ScriptedPrompter prompter;
  const auto path = folder_ / "Steel_Q.lft";
  EXPECT_TRUE(WriteTestDataFile(data, path, prompter));
  EXPECT_EQ(FileBytes(path), FileBytes(Fixture("golden_three_points.lft")));
  EXPECT_EQ(data.changed, 0);
  EXPECT_TRUE(prompter.asked().empty());
}

TEST_F(TestDataFileTest, WritesOnlyTheCountedPointsAndAWholeCount) {
  FatigueTestData data = ThreePointSet();
  data.count = 2.4f;  // two points in use
  ScriptedPrompter prompter;
  const auto path = folder_ / "two.lft";
  ASSERT_TRUE(WriteTestDataFile(data, path, prompter));
  FatigueTestData back;
  ASSERT_TRUE(ReadTestDataFile(back, path, prompter));
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.strain[3], 0);  // never written, so the fresh record's 0
}

// Which files carry flag lines: the last three characters "lft" in any case.
struct FlagCase {
  const char* fixture;
  bool flags;
  const char* title;
  const char* baseName;
};

class ReadFlagsTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ReadFlagsTest, ReadsTheSetWithOrWithoutFlagLines) {
  const FlagCase& c = GetParam();
  FatigueTestData data;
  data.changed = 1;
  data.isStored = true;
  data.fittedSf = 900;
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadTestDataFile(data, Fixture(c.fixture), prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(data.texts[1], c.title);
  EXPECT_EQ(data.texts[2], "note a");
  EXPECT_EQ(data.texts[5], "note d");
  EXPECT_EQ(data.baseName, c.baseName);
  EXPECT_EQ(data.count, 3);
  EXPECT_EQ(data.youngsModulus, 206000);
  EXPECT_EQ(data.yieldStrength, 355);
  ExpectPoints(data, kThreePoints, c.flags);
  // Neither the editor state nor the fitted constants are the reader's.
  EXPECT_EQ(data.changed, 1);
  EXPECT_TRUE(data.isStored);
  EXPECT_EQ(data.fittedSf, 900);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFlagsTest,
    ::testing::Values(
        FlagCase{"golden_three_points.lft", true, "Steel, quenched", "golden_three_points"},
        // An extension in capitals is still a test-data file with flag lines.
        FlagCase{"upper_case.LFT", true, "Steel, quenched", "upper_case"},
        // Plain text file: title lines joined without separator, numbers spread over lines.
        FlagCase{"plain_three_points.txt", false, "Steel 4340annealed", "plain_three_points"}));

TEST_F(TestDataFileTest, RoundTripKeepsTitleNotesPointsAndFlags) {
  FatigueTestData data = ThreePointSet();
  data.texts[1] = "Ti-6Al-4V, annealed, 3 lines\rsecond\rthird";
  data.texts[3] = "";
  data.youngsModulus = 113800.5f;
  data.strain[1] = 0.0123457f;
  data.strain[2] = 4.5e-05f;
  data.stress[2] = 1234.567f;
  data.life[3] = 2000000000;
  ScriptedPrompter prompter;
  const auto path = folder_ / "round.lft";
  ASSERT_TRUE(WriteTestDataFile(data, path, prompter));
  FatigueTestData back;
  ASSERT_TRUE(ReadTestDataFile(back, path, prompter));
  EXPECT_EQ(back.texts, data.texts);
  EXPECT_EQ(back.count, data.count);
  EXPECT_EQ(back.youngsModulus, data.youngsModulus);
  EXPECT_EQ(back.yieldStrength, data.yieldStrength);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(back.strain[i], data.strain[i]) << i;
    EXPECT_EQ(back.stress[i], data.stress[i]) << i;
    EXPECT_EQ(back.life[i], data.life[i]) << i;
    EXPECT_EQ(back.useElastic[i], data.useElastic[i]) << i;
    EXPECT_EQ(back.usePlastic[i], data.usePlastic[i]) << i;
    EXPECT_EQ(back.useCyclic[i], data.useCyclic[i]) << i;
  }
  EXPECT_EQ(back.baseName, "round");
}

TEST(TestDataFile, CountAboveFiftyOneBeepsOnceAndReadsFiftyOnePoints) {
  FatigueTestData data;
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadTestDataFile(data, Fixture("count_sixty.lft"), prompter));
  EXPECT_EQ(prompter.beeps(), 1u);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(data.count, 51);
  // Point 51 of the fixture: strain .01 - 51 x .0001, stress 600 - 51, life 5100.
  EXPECT_EQ(data.strain[51], 0.0049f);
  EXPECT_EQ(data.stress[51], 549);
  EXPECT_EQ(data.life[51], 5100);
}

// Files the reader refuses: "The Data is corrupted!" and count 0. The texts were cleared and
// the base name taken from the path before the file was opened, so the texts hold what was
// read before the failure and the base name is the file's: a later store cannot go under the
// name of the set that was loaded before. E, Sy and the points stay as they were.
struct CorruptedCase {
  const char* fixture;
  const char* title;  // text 1 as read before the failure
  const char* note;   // text 2
};

void PrintTo(const CorruptedCase& c, std::ostream* out) { *out << c.fixture; }

class CorruptedFileTest : public ::testing::TestWithParam<CorruptedCase> {};

TEST_P(CorruptedFileTest, ReportsAndKeepsOnlyWhatWasReadBeforeTheFailure) {
  const CorruptedCase& c = GetParam();
  FatigueTestData data = ThreePointSet();
  data.baseName = "Before";
  ScriptedPrompter prompter;
  EXPECT_FALSE(ReadTestDataFile(data, Fixture(c.fixture), prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], (Question{"The Data is corrupted!", "Fatigue Test Data",
                                           Buttons::Ok, Icon::Critical, 1}));
  EXPECT_EQ(data.count, 0);
  EXPECT_EQ(data.texts[1], c.title);
  EXPECT_EQ(data.texts[2], c.note);
  EXPECT_EQ(data.baseName, TestDataBaseName(c.fixture));
  EXPECT_EQ(data.youngsModulus, 206000);
  EXPECT_EQ(data.strain[1], 0.008f);
  EXPECT_EQ(data.usePlastic[1], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CorruptedFileTest,
    ::testing::Values(CorruptedCase{"count_zero.lft", "Empty", ""},
                      // No marker: every item up to the end of the file joins the title.
                      CorruptedCase{"no_marker.lft", "Lost titlesecond item3206000355", ""},
                      CorruptedCase{"truncated_points.lft", "Steel, quenched", "note a"},
                      CorruptedCase{"zero_modulus.lft", "No E", ""},
                      CorruptedCase{"life_overflow.lft", "Huge life", ""},
                      CorruptedCase{"missing_file.lft", "", ""}));

// Values outside what their fields allow are refused as a corrupted file.
TEST_F(TestDataFileTest, RefusesValuesOutsideTheirFields) {
  struct Row {
    const char* name;
    const char* line3;  // count, E, Sy
    const char* point;  // strain, stress, life of the single point
    const char* flags;  // its three include flags
  };
  const Row rows[] = {
      {"negative E", "1,-206000,355", ".008,410,950", "1,1,1"},
      {"negative Sy", "1,206000,-355", ".008,410,950", "1,1,1"},
      {"negative life", "1,206000,355", ".008,410,-950", "1,1,1"},
      {"flag 2", "1,206000,355", ".008,410,950", "1,2,1"},
      {"flag -1", "1,206000,355", ".008,410,950", "-1,1,1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = folder_ / "odd.lft";
    testing::WriteBytes(path, std::string("\"Odd\"\r\n\"*** TEST DATA ***\"\r\n") + row.line3 +
                                  "\r\n\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n" + row.point + "\r\n" +
                                  row.flags + "\r\n");
    FatigueTestData data = ThreePointSet();
    ScriptedPrompter prompter;
    EXPECT_FALSE(ReadTestDataFile(data, path, prompter));
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0].text, "The Data is corrupted!");
    EXPECT_EQ(data.count, 0);
    EXPECT_EQ(data.youngsModulus, 206000);
    EXPECT_EQ(data.strain[1], 0.008f);
  }
}

TEST(TestDataFile, NegativePlasticStrainNeglectedOnOk) {
  FatigueTestData data;
  ScriptedPrompter prompter({Answer::Ok});
  ASSERT_TRUE(ReadTestDataFile(data, Fixture("negative_plastic.lft"), prompter, "Frame caption"));
  // Only point 2 (plastic flag 1) is asked about; point 3 (flag 0) is settled silently.
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0],
            (Question{"Sorry, Data # 2 is incorrect.\rCalculated Plastic Strain is negative.\r"
                      "Click OK to neglect the Plastic Strain.",
                      "Frame caption", Buttons::OkCancel, Icon::Exclamation, 2}));
  EXPECT_EQ(data.plasticStrain[2], 0.00005f);
  EXPECT_EQ(data.useElastic[2], 1);
  EXPECT_EQ(data.usePlastic[2], 0);
  EXPECT_EQ(data.useCyclic[2], 0);
  EXPECT_EQ(data.plasticStrain[3], 0.00005f);
  EXPECT_EQ(data.usePlastic[3], 0);
  EXPECT_EQ(data.useCyclic[3], 1);
  EXPECT_EQ(data.plasticStrain[1], 0.008f - 400 / 200000.0f);
}

TEST(TestDataFile, NegativePlasticStrainKeptOnCancel) {
  FatigueTestData data;
  ScriptedPrompter prompter({Answer::Cancel});
  ASSERT_TRUE(ReadTestDataFile(data, Fixture("negative_plastic.lft"), prompter));
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(
      prompter.asked()[1],
      (Question{"Please correct Data # 2 in the table.\rStrain is to small or Stress is to big",
                "Fatigue Test Data", Buttons::Ok, Icon::Critical, 1}));
  EXPECT_EQ(data.plasticStrain[2], 0.002f - 500 / 200000.0f);
  EXPECT_EQ(data.usePlastic[2], 1);
  EXPECT_EQ(data.useCyclic[2], 1);
  EXPECT_EQ(data.count, 3);
}

TEST_F(TestDataFileTest, FailedWriteReportsAndKeepsChangedAndTheOldFile) {
  FatigueTestData data = ThreePointSet();
  data.changed = 1;
  ScriptedPrompter prompter;
  EXPECT_FALSE(WriteTestDataFile(data, folder_ / "no_such_folder" / "x.lft", prompter, "Caption"));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0],
            (Question{"Path not found", "Caption", Buttons::Ok, Icon::Exclamation, 1}));
  EXPECT_EQ(data.changed, 1);

  // A file that cannot replace the old one leaves the old one whole: the target is a folder.
  std::filesystem::create_directories(folder_ / "taken.lft");
  EXPECT_FALSE(WriteTestDataFile(data, folder_ / "taken.lft", prompter));
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken.lft"));
  EXPECT_EQ(data.changed, 1);
}

TEST_F(TestDataFileTest, ASetsTestDataAreReadOnlyUnderAPlainName) {
  std::filesystem::copy_file(Fixture("golden_three_points.lft"), folder_ / "Steel D.lft");
  FatigueTestData data;
  ScriptedPrompter prompter;
  EXPECT_TRUE(ReadNamedTestData(data, folder_.string(), "Steel D", prompter));
  EXPECT_EQ(data.count, 3);
  EXPECT_EQ(data.baseName, "Steel D");

  // A test-data file beside the data folder, which "../<name>" would reach.
  const std::string outsideName = folder_.filename().string() + "_outside";
  const auto outsideFile = folder_.parent_path() / (outsideName + ".lft");
  std::filesystem::copy_file(Fixture("golden_three_points.lft"), outsideFile,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string name = "../" + outsideName;
  const bool read = ReadNamedTestData(data, folder_.string(), name, prompter);
  std::filesystem::remove(outsideFile);
  EXPECT_FALSE(read);
  EXPECT_EQ(data.count, 0);
  // The name refused is the set's name now (a store refuses it too), and the texts of the set
  // read before are gone: nothing can be stored under "Steel D" by mistake.
  EXPECT_EQ(data.baseName, name);
  EXPECT_EQ(data.texts[1], "");
  EXPECT_EQ(data.texts[2], "");
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0],
            (Question{"Sorry, \"" + name +
                          "\" can't be used as a Data Name.\rPlease change the Data Name",
                      "Fatigue Test Data", Buttons::Ok, Icon::Critical, 1}));
}

TEST(TestDataFile, BaseNameIsTheTextBeforeAFourCharacterExtension) {
  const struct {
    const char* path;
    const char* expected;
  } rows[] = {
      {"C:\\data\\Steel_7.lft", "Steel_7"},
      {"/home/u/data/Alloy 2.SN1", "Alloy 2"},
      {"Plain.txt", "Plain"},
      {"/data/Stahl_\xC3\xA4.lft", "Stahl_\xC3\xA4"},  // characters, not bytes
      {"/data/.lft", ""},
      {"abc", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(TestDataBaseName(row.path), row.expected) << row.path;
}

TEST(TestDataFile, FlagLinesFollowTheExtensionInAnyCase) {
  for (const char* path : {"a.lft", "a.LFT", "a.Lft", "dir/b.lFt"}) {
    EXPECT_TRUE(HasFlagLines(path)) << path;
  }
  for (const char* path : {"a.txt", "a.SN1", "a.lf", "lft.txt"}) {
    EXPECT_FALSE(HasFlagLines(path)) << path;
  }
}

TEST(TestDataFile, OnlyPlainNamesMayBeJoinedToTheDataFolder) {
  // Dots inside a name stay in the folder; only a separator, "." or ".." can leave it.
  for (const char* name :
       {"Steel_7", "SAE 1045", "a.b", "Stahl_\xC3\xA4", "x..y", "a..b", "...", "..a", "a.."}) {
    EXPECT_TRUE(IsPlainTestDataName(name)) << name;
  }
  for (const char* name :
       {"", ".", "..", "../etc/passwd", "a/b", "a\\b", "/abs", "tab\there", "line\rbreak"}) {
    EXPECT_FALSE(IsPlainTestDataName(name)) << name;
  }
  EXPECT_EQ(TestDataFilePath("/data", "Steel_7"), std::filesystem::path("/data/Steel_7.lft"));
}

}  // namespace
}  // namespace tiven::testdata
