/*
 * Saves, reads and edits the strain-life material database, checking the file bytes, the records
 * in memory and the questions put to the user. The file tests work in temporary folders made for
 * each test: a fixture file is copied in or a database is saved there, and a prompter with
 * prepared answers records what was asked. Golden and numbered databases serve as known content,
 * and the comparison helpers walk batches and sets up to their counts. The tests at the end delete
 * and clear batches in memory without any file.
 */
#include "tiven/databases/strain_life_material_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/testdata/test_data_file.h"

namespace tiven::databases {
namespace {

namespace fs = std::filesystem;
using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

fs::path Fixture(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

// Binary mode keeps carriage returns and line feeds as they are, so files are compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the whole question for a plain message, so a comparison covers title, buttons and icon as
// well as the text.
Question Exclamation(const std::string& text) {
  return {text, "Material Database", Buttons::Ok, Icon::Exclamation, 1};
}

// The two spaces at the end belong to the text and count in the comparison.
const Question kOverwrite{"Overwrite the existing Material Database?  ", "Material Database",
                          Buttons::OkCancel, Icon::Exclamation, 2};

// Two folders per test (the data folder and another one), removed afterwards.
class MaterialFileTest : public ::testing::Test {
 protected:
  // The folder name joins process number, suite and test name, so test programs running at the
  // same time do not share files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, as in "Files/TruncatedMaterialFileTest".
    // Left in, they would make nested folders instead of one.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ =
        fs::temp_directory_path() / ("tiven_databases_" + std::to_string(::getpid()) + "_" + name);
    // Process numbers are used again, so a folder left by an earlier, broken-off run may still be
    // there.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "other");
    folders_.dataFolder = (root_ / "data").string();
    // The database starts out as belonging to the data folder. Tests that check whether this entry
    // is updated or kept set it to another value first.
    folders_.databaseFolder[kMaterialDatabaseFolder] = folders_.dataFolder;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Puts a fixture where the reader looks for the database, under the name it expects. The copy
  // throws if the fixture is missing, which fails the test at once.
  void Use(const std::string& fixture) {
    fs::copy_file(Fixture(fixture), root_ / "data" / kMaterialDatabaseFileName,
                  fs::copy_options::overwrite_existing);
  }
  fs::path DataFile() const { return root_ / "data" / kMaterialDatabaseFileName; }

  fs::path root_;
  // Passed to reading and saving, which set the material entry of databaseFolder to the data
  // folder on success and leave it on failure.
  DataFolders folders_;
};

// The values go in by position: distribution type, C.O.V. and four further numbers. The order must
// follow the fields of the struct.
MaterialRandomGroup Group(float type, float cov, float a, float b, float lo, float hi) {
  return {type, cov, a, b, lo, hi};
}

// The database of golden_layout_minus2.dat.
std::unique_ptr<StrainLifeMaterialDatabase> GoldenDatabase() {
  // Batches and sets are counted from 1, so element 0 stays unfilled in both arrays.
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  db->batchCount = 2;
  StrainLifeMaterialBatch& steel = db->batches[1];
  steel.batchName = "Steel D, normalised";
  steel.setCount = 2;
  StrainLifeMaterialSet& d1 = steel.sets[1];
  d1.setName = "Steel D-1";
  d1.youngsModulus = 206000;
  d1.yieldStrength = 355;
  d1.cyclicK = 1100;
  d1.cyclicN = 0.15f;
  d1.fatigueSf = 900;
  d1.fatigueB = -0.09f;
  d1.fatigueEf = 0.35f;
  d1.fatigueC = -0.6f;
  // A carriage return alone separates the lines of a description in memory.
  d1.description = "Tested at 20 C\rR = -1";
  d1.testDataName = "Steel D-1";
  // In the two groups of type 2 the third value is minus half the square of the C.O.V. and the
  // fourth is the C.O.V. itself: -0.05 * 0.05 / 2 = -0.00125 here, and -0.2 * 0.2 / 2 = -0.02 for
  // randomEf.
  d1.randomK = Group(2, 0.05f, -0.00125f, 0.05f, 0.8f, 1.2f);
  d1.randomSf = Group(0, 0.1f, 0, 0, 1, 1);
  d1.randomEf = Group(2, 0.2f, -0.02f, 0.2f, 0.4f, 2.5f);
  StrainLifeMaterialSet& d2 = steel.sets[2];
  d2.setName = "Steel D-2";
  d2.youngsModulus = 210000;
  d2.yieldStrength = 400;
  d2.cyclicK = 1250;
  d2.cyclicN = 0.14f;
  d2.fatigueSf = 1000;
  d2.fatigueB = -0.1f;
  d2.fatigueEf = 0.5f;
  d2.fatigueC = -0.65f;
  // Left empty on purpose: saving replaces both texts of this set by default texts, which the
  // tests then expect in the file and in memory.
  d2.description = "";
  d2.testDataName = "";
  StrainLifeMaterialBatch& alloy = db->batches[2];
  alloy.batchName = "Alloy E";
  alloy.setCount = 1;
  StrainLifeMaterialSet& e1 = alloy.sets[1];
  // The assignment replaces the whole set, so it must come before the fields below. What they do
  // not set, such as the random groups, keeps its cleared value.
  e1 = ClearedMaterialSet();
  e1.setName = "Alloy E-1";
  e1.youngsModulus = 71000;
  e1.yieldStrength = 300;
  e1.cyclicK = 700;
  e1.cyclicN = 0.08f;
  e1.fatigueSf = 800;
  e1.fatigueB = -0.11f;
  e1.fatigueEf = 0.25f;
  e1.fatigueC = -0.7f;
  e1.description = "One line";
  return db;
}

// Numbers are compared exactly, without a tolerance: a value must come back from the file as the
// same float.
void ExpectSetsEqual(const StrainLifeMaterialSet& a, const StrainLifeMaterialSet& b) {
  SCOPED_TRACE(a.setName);
  EXPECT_EQ(a.setName, b.setName);
  EXPECT_EQ(a.youngsModulus, b.youngsModulus);
  EXPECT_EQ(a.yieldStrength, b.yieldStrength);
  EXPECT_EQ(a.cyclicK, b.cyclicK);
  EXPECT_EQ(a.cyclicN, b.cyclicN);
  EXPECT_EQ(a.fatigueSf, b.fatigueSf);
  EXPECT_EQ(a.fatigueB, b.fatigueB);
  EXPECT_EQ(a.fatigueEf, b.fatigueEf);
  EXPECT_EQ(a.fatigueC, b.fatigueC);
  EXPECT_EQ(a.description, b.description);
  EXPECT_EQ(a.testDataName, b.testDataName);
  EXPECT_EQ(a.randomK, b.randomK);
  EXPECT_EQ(a.randomSf, b.randomSf);
  EXPECT_EQ(a.randomEf, b.randomEf);
}

void ExpectBatchesEqual(const StrainLifeMaterialDatabase& a, const StrainLifeMaterialDatabase& b) {
  // The counts must agree before the loops run, as they bound the access to both databases. The
  // changed and overwriteConfirmed flags are not compared, and neither are sets beyond the count.
  ASSERT_EQ(a.batchCount, b.batchCount);
  for (int i = 1; i <= a.batchCount; ++i) {
    SCOPED_TRACE("batch " + std::to_string(i));
    EXPECT_EQ(a.batches[i].batchName, b.batches[i].batchName);
    ASSERT_EQ(a.batches[i].setCount, b.batches[i].setCount);
    for (int s = 1; s <= a.batches[i].setCount; ++s) {
      ExpectSetsEqual(a.batches[i].sets[s], b.batches[i].sets[s]);
    }
  }
}

// Batches 1..n named "B1".."Bn", batch i with i sets (at most 6) named "Bi-s".
std::unique_ptr<StrainLifeMaterialDatabase> NumberedBatches(int n) {
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  db->batchCount = static_cast<std::int16_t>(n);
  for (int b = 1; b <= n; ++b) {
    db->batches[b].batchName = "B" + std::to_string(b);
    // The set count is a float field, hence the cast. Batch 4 gets 4 sets, batch 9 is held to
    // kMaxMaterialSets.
    db->batches[b].setCount = static_cast<float>(std::min(b, kMaxMaterialSets));
    for (int s = 1; s <= db->batches[b].setCount; ++s) {
      db->batches[b].sets[s].setName = "B" + std::to_string(b) + "-" + std::to_string(s);
      // The value shows where a set came from after it has moved: batch 3, set 3 gets 303. With at
      // most six sets a batch, no two sets share a value.
      db->batches[b].sets[s].fatigueSf = static_cast<float>(100 * b + s);
    }
  }
  return db;
}

TEST_F(MaterialFileTest, WritesTheGoldenLayoutAndStoresTheTextsItWrote) {
  auto db = GoldenDatabase();
  // Both flags are set beforehand to show that saving resets the first and keeps the second.
  db->changed = 1;
  db->overwriteConfirmed = 1;
  testdata::FatigueTestData transfer;
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  EXPECT_TRUE(prompter.asked().empty());  // no file there: nothing asked
  EXPECT_EQ(FileBytes(DataFile()), FileBytes(Fixture("golden_layout_minus2.dat")));
  EXPECT_EQ(db->changed, 0);
  EXPECT_EQ(db->overwriteConfirmed, 1);
  // The default texts written in place of empty ones are also stored in the database, so memory
  // and file agree after a save.
  EXPECT_EQ(db->batches[1].sets[2].description, "Description & Reference:");
  EXPECT_EQ(db->batches[1].sets[2].testDataName, "No fatigue data");
}

TEST_F(MaterialFileTest, ReadsTheGoldenLayoutBackWhole) {
  Use("golden_layout_minus2.dat");
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  // Set so that the reset by a successful read can be seen; the folder entry is changed below for
  // the same reason.
  db->changed = 1;
  ScriptedPrompter prompter;
  folders_.databaseFolder[kMaterialDatabaseFolder] = "elsewhere";
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  auto expected = GoldenDatabase();
  // The golden file was written with the default texts, so the empty texts of this set come back
  // filled.
  expected->batches[1].sets[2].description = "Description & Reference:";
  expected->batches[1].sets[2].testDataName = "No fatigue data";
  ExpectBatchesEqual(*db, *expected);
  EXPECT_EQ(db->changed, 0);
  EXPECT_EQ(folders_.databaseFolder[kMaterialDatabaseFolder], folders_.dataFolder);
}

TEST_F(MaterialFileTest, SaveAndReadAgainIsStable) {
  auto db = GoldenDatabase();
  // A last line that is empty is easily lost or doubled when lines are written and read one by
  // one.
  db->batches[1].sets[1].description = "ends with an empty line\r";
  db->batches[1].sets[2].setName = "";  // a set without a name
  db->batches[2].sets[1].description = "lines ended\nby line feeds\r\nor both";
  // This modulus needs all the digits a float can hold, so a shortened number in the file would
  // show in the exact comparison.
  db->batches[2].sets[1].youngsModulus = 206843.1f;
  testdata::FatigueTestData transfer;
  // Answers stand ready for the overwrite question, as the second save finds the file of the
  // first.
  ScriptedPrompter prompter({Answer::Ok, Answer::Ok});
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  const std::string first = FileBytes(DataFile());
  auto back = std::make_unique<StrainLifeMaterialDatabase>();
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*back, folders_, prompter));
  // Line feed and carriage return with line feed both come back as a single carriage return. The
  // default texts need no such change here, because the save has stored them in this database
  // already.
  db->batches[2].sets[1].description = "lines ended\rby line feeds\ror both";
  ExpectBatchesEqual(*back, *db);
  // A second save of what was read writes the same file: descriptions do not grow.
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*back, folders_, transfer, prompter));
  EXPECT_EQ(FileBytes(DataFile()), first);
}

TEST_F(MaterialFileTest, OlderLayoutZeroGetsDefaultTextsAndScatter) {
  Use("layout0.dat");
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  // Every set gets odd values first, so that the checks below can tell what the reader sets from
  // what it leaves alone.
  for (auto& batch : db->batches) {
    for (auto& set : batch.sets) {
      set.randomK = Group(3, 0.4f, 7, 8, 9, 10);
      set.description = "stale";
    }
  }
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  ASSERT_EQ(db->batchCount, 2);
  EXPECT_EQ(db->batches[1].batchName, "Steel A");
  EXPECT_EQ(db->batches[2].batchName, "Aluminium 7075");
  EXPECT_EQ(db->batches[1].setCount, 2);
  const StrainLifeMaterialSet& a2 = db->batches[1].sets[2];
  EXPECT_EQ(a2.setName, "Steel A-2");
  EXPECT_EQ(a2.youngsModulus, 210000);  // 2.1 x 100000
  EXPECT_EQ(a2.yieldStrength, 400);
  EXPECT_EQ(a2.fatigueC, -0.62f);
  EXPECT_EQ(db->batches[2].sets[1].youngsModulus, 70000);
  for (const StrainLifeMaterialSet* set : std::initializer_list<const StrainLifeMaterialSet*>{
           &db->batches[1].sets[1], &a2, &db->batches[2].sets[1]}) {
    // This default differs from "Description & Reference:", which a save puts in for an empty
    // description; the two texts are not interchangeable.
    EXPECT_EQ(set->description, "Description and/or Reference:");
    EXPECT_EQ(set->testDataName, "No fatigue data");
    // Type 0 and C.O.V. 0.1; the other four values are kept.
    EXPECT_EQ(set->randomK, Group(0, 0.1f, 7, 8, 9, 10));
    // This group was not filled beforehand, so the four values that are kept are the zeros of a
    // new set.
    EXPECT_EQ(set->randomSf, Group(0, 0.1f, 0, 0, 0, 0));
  }
  // Sets beyond the counts lose name, constants and test-data name, nothing else.
  const StrainLifeMaterialSet& unused = db->batches[2].sets[2];
  // Batch 2 has one set, so this second one lies beyond its count. The stale description shows
  // that the reader does not clear such a set completely.
  EXPECT_EQ(unused.testDataName, "No fatigue data");
  EXPECT_EQ(unused.description, "stale");
}

TEST_F(MaterialFileTest, OlderLayoutMinusOneReadsDescriptionsAndTestDataNames) {
  Use("layout_minus1.dat");
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  ASSERT_EQ(db->batchCount, 1);
  const StrainLifeMaterialSet& c1 = db->batches[1].sets[1];
  // The carriage return at the end is part of what is read, while the one-line description of the
  // next set comes without any.
  EXPECT_EQ(c1.description, "First description line\rsecond line\r");
  EXPECT_EQ(c1.testDataName, "Steel C-1");
  const StrainLifeMaterialSet& c2 = db->batches[1].sets[2];
  EXPECT_EQ(c2.yieldStrength, 360);  // a number line split over lines and commas
  EXPECT_EQ(c2.cyclicN, 0.15f);
  EXPECT_EQ(c2.description, "Only line");
  EXPECT_EQ(c2.testDataName, "No fatigue data");
  // The same C.O.V. that the reader gives to sets of layout 0.
  EXPECT_EQ(c2.randomEf.cov, 0.1f);
  EXPECT_EQ(db->batches[1].batchName, "Steel C");
}

// A file that ends too early: batches is the number read completely before the end, and read is
// the value the reader must return.
struct TruncatedCase {
  const char* fixture;
  std::int16_t batches;
  bool read;
};

// GoogleTest finds this overload by argument type and uses it to name the case in its output;
// without it the bytes of the struct would be printed.
void PrintTo(const TruncatedCase& c, std::ostream* out) { *out << c.fixture; }

// Joins the folders of the fixture with GetParam, so each case runs in folders of its own.
class TruncatedMaterialFileTest : public MaterialFileTest,
                                  public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(TruncatedMaterialFileTest, KeepsTheBatchesReadCompletely) {
  const TruncatedCase& c = GetParam();
  Use(c.fixture);
  // All three batches hold something before the read, so a batch that is cleared can be told from
  // one that is not reached.
  auto db = GoldenDatabase();
  db->batchCount = 3;
  db->batches[3].batchName = "Third";
  db->batches[3].setCount = 1;
  db->batches[3].sets[1].setName = "Third-1";
  db->batches[3].sets[1].fatigueSf = 500;
  db->batches[3].sets[1].testDataName = "Third-1";
  // A separate copy of the start state, since the read changes the database itself. The third
  // batch is copied over because the golden database has only two.
  const auto before = GoldenDatabase();
  before->batches[3] = db->batches[3];
  db->changed = 1;
  folders_.databaseFolder[kMaterialDatabaseFolder] = "elsewhere";
  ScriptedPrompter prompter;
  // The result is true if at least one batch was complete. The message is expected either way, so
  // a true result does not mean that the whole file was read.
  EXPECT_EQ(ReadStrainLifeMaterialDatabase(*db, folders_, prompter), c.read);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], Exclamation("The Material Database is corrupted!"));
  EXPECT_EQ(db->batchCount, c.batches);
  // The batch being read is cleared.
  EXPECT_EQ(db->batches[c.batches + 1].batchName, "");
  // With two complete batches this is batch 3, with none it is batch 1. Its sets take the cleared
  // random values, not those of a new set.
  EXPECT_EQ(db->batches[c.batches + 1].setCount, 0);
  EXPECT_EQ(db->batches[c.batches + 1].sets[1].randomK, Group(0, 0.1f, 0, 0, 1, 1));
  // The batches after the one being read were not reached: they stay as they were, names and
  // constants included.
  for (int b = c.batches + 2; b <= 3; ++b) {
    SCOPED_TRACE("batch " + std::to_string(b));
    EXPECT_EQ(db->batches[b].batchName, before->batches[b].batchName);
    ExpectSetsEqual(db->batches[b].sets[1], before->batches[b].sets[1]);
  }
  // Flag and folder follow the result: a partly read file counts as loaded, while a file without a
  // complete batch leaves both as they were.
  EXPECT_EQ(db->changed, c.read ? 0 : 1);
  EXPECT_EQ(folders_.databaseFolder[kMaterialDatabaseFolder],
            c.read ? folders_.dataFolder : "elsewhere");
}

// Only the first case completes any batch; the other three end within the first one or before it.
INSTANTIATE_TEST_SUITE_P(Files, TruncatedMaterialFileTest,
                         ::testing::Values(TruncatedCase{"truncated_batch3.dat", 2, true},
                                           TruncatedCase{"truncated_batch1.dat", 0, false},
                                           TruncatedCase{"empty.dat", 0, false},
                                           // 7 sets announced, the set count held to 6, and
                                           // the file ends in set 2.
                                           TruncatedCase{"too_many_sets.dat", 0, false}));

TEST_F(MaterialFileTest, ASetCountAboveSixIsHeldToSix) {
  // Seven sets announced, six written, then the batch name: the count is held to 6 and the
  // six sets and the batch name are read.
  Use("seven_sets_announced.dat");
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  ASSERT_EQ(db->batchCount, 1);
  // Holding the count to 6 also keeps the reader in step with the file: a seventh set would take
  // the batch name as its own first text.
  EXPECT_EQ(db->batches[1].setCount, 6);
  EXPECT_EQ(db->batches[1].batchName, "Six sets");
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(db->batches[1].sets[s].setName, "Six-" + std::to_string(s));
    // Each set has its own value, 901 to 906, so sets that were swapped or read twice would show.
    EXPECT_EQ(db->batches[1].sets[s].fatigueSf, 900.0f + s);
    EXPECT_EQ(db->batches[1].sets[s].description, "Set " + std::to_string(s));
  }
}

TEST_F(MaterialFileTest, TruncatedInBatchThreeKeepsTheFirstTwoAsWritten) {
  Use("truncated_batch3.dat");
  // Starts from an empty database, so the two batches compared below can only have come from the
  // file. The parameterised test above starts with the same content already in memory.
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  ScriptedPrompter prompter;
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  auto expected = GoldenDatabase();
  expected->batches[1].sets[2].description = "Description & Reference:";
  expected->batches[1].sets[2].testDataName = "No fatigue data";
  ExpectBatchesEqual(*db, *expected);
}

TEST_F(MaterialFileTest, ASetCountOfZeroEndsTheReading) {
  Use("set_count_zero.dat");
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  ScriptedPrompter prompter;
  // Unlike a file that breaks off, this ending counts as regular: the result is true, no message
  // appears, and the batch before it is kept.
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(db->batchCount, 1);
  EXPECT_EQ(db->batches[1].batchName, "Steel D, normalised");
}

// A file that is refused as a whole, with the message the user must see.
struct FailedCase {
  const char* fixture;  // nullptr: no file
  const char* message;
};

void PrintTo(const FailedCase& c, std::ostream* out) {
  *out << (c.fixture != nullptr ? c.fixture : "no file");
}

class FailedMaterialFileTest : public MaterialFileTest,
                               public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedMaterialFileTest, ReportsAndLeavesTheDatabaseAsItWas) {
  const FailedCase& c = GetParam();
  // Without a fixture the data folder stays empty, which gives the case of the missing file.
  if (c.fixture != nullptr) Use(c.fixture);
  auto db = GoldenDatabase();
  db->changed = 1;
  folders_.databaseFolder[kMaterialDatabaseFolder] = "elsewhere";
  ScriptedPrompter prompter;
  EXPECT_FALSE(ReadStrainLifeMaterialDatabase(*db, folders_, prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0], Exclamation(c.message));
  // Refusal is all or nothing: unlike a file that ends too early, no batch is cleared or replaced,
  // and flag and folder stay too.
  ExpectBatchesEqual(*db, *GoldenDatabase());
  EXPECT_EQ(db->changed, 1);
  EXPECT_EQ(folders_.databaseFolder[kMaterialDatabaseFolder], "elsewhere");
}

// The first three cases expect general file and number errors. The others name the quantity, its
// value and the data set; numbers between -1 and 1 appear without the leading zero, as in "-.25".
// A type of 2.5 must be refused, not rounded to a valid one.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedMaterialFileTest,
    ::testing::Values(FailedCase{nullptr, "File not found"},
                      FailedCase{"not_a_number.dat", "Type mismatch"},
                      FailedCase{"too_many_batches.dat", "Subscript out of range"},
                      // Values outside what their fields allow.
                      FailedCase{"negative_modulus.dat",
                                 "Invalid data in the Material Database: E = -210000 "
                                 "(data set \"Steel D-2\")"},
                      FailedCase{"negative_ductility.dat",
                                 "Invalid data in the Material Database: ef' = -.25 "
                                 "(data set \"Alloy E-1\")"},
                      FailedCase{"random_type_seven.dat",
                                 "Invalid data in the Material Database: distribution type = 7 "
                                 "(data set \"Steel D-1\")"},
                      FailedCase{"random_type_fraction.dat",
                                 "Invalid data in the Material Database: distribution type = 2.5 "
                                 "(data set \"Steel D-1\")"},
                      FailedCase{"negative_cov.dat",
                                 "Invalid data in the Material Database: C.O.V. = -.05 "
                                 "(data set \"Steel D-1\")"}));

TEST_F(MaterialFileTest, ABatchWithoutSetsIsNotWritten) {
  auto db = GoldenDatabase();
  db->batchCount = 3;
  // The copy must come before batch 2 is replaced, or the alloy would be lost. The order in memory
  // is then steel, a batch with a name but no sets, alloy.
  db->batches[3] = db->batches[2];
  db->batches[2] = StrainLifeMaterialBatch{};
  db->batches[2].batchName = "Named only";
  testdata::FatigueTestData transfer;
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  // The result equals the file of two batches, so the batch count written is that of the batches
  // with sets, 2, and not the 3 held in memory.
  EXPECT_EQ(FileBytes(DataFile()), FileBytes(Fixture("golden_layout_minus2.dat")));
}

// The two blocks build on each other: the second saves the database and overwrites the file that
// the first left unchanged.
TEST_F(MaterialFileTest, OverwriteIsAskedOncePerDatabaseFolder) {
  Use("golden_layout_minus2.dat");
  auto db = GoldenDatabase();
  testdata::FatigueTestData transfer;
  {
    SCOPED_TRACE("Cancel writes nothing");
    db->changed = 1;
    ScriptedPrompter prompter({Answer::Cancel});
    // Changed in memory before the save, so the unchanged file bytes below show that nothing was
    // written after Cancel.
    db->batches[1].batchName = "Changed";
    EXPECT_FALSE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
    EXPECT_EQ(prompter.asked(), std::vector<Question>{kOverwrite});
    EXPECT_EQ(FileBytes(DataFile()), FileBytes(Fixture("golden_layout_minus2.dat")));
    EXPECT_EQ(db->changed, 1);
    // Cancel is not remembered as a confirmation, so the next save asks again.
    EXPECT_EQ(db->overwriteConfirmed, 0);
  }
  {
    SCOPED_TRACE("OK writes, and a second save asks nothing");
    // One answer for two saves: the first OK is kept in the database and covers the second save to
    // the same folder.
    ScriptedPrompter prompter({Answer::Ok});
    EXPECT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
    EXPECT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
    EXPECT_EQ(prompter.asked(), std::vector<Question>{kOverwrite});
    // Texts stand in quotes in the file, so the search includes them.
    EXPECT_NE(FileBytes(DataFile()).find("\"Changed\""), std::string::npos);
  }
}

TEST_F(MaterialFileTest, FailedWriteChangesNoFlagOrFolder) {
  auto db = GoldenDatabase();
  db->changed = 1;
  db->overwriteConfirmed = 1;
  // This folder is never created, so the file cannot be opened for writing.
  folders_.dataFolder = (root_ / "missing").string();
  folders_.databaseFolder[kMaterialDatabaseFolder] = folders_.dataFolder;
  testdata::FatigueTestData transfer;
  ScriptedPrompter prompter;
  EXPECT_FALSE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  // The path error is the only message.
  EXPECT_EQ(prompter.asked(), std::vector<Question>{Exclamation("Path not found")});
  EXPECT_EQ(db->changed, 1);
  EXPECT_EQ(db->batches[1].sets[2].description, "");  // not stored: nothing was written
}

TEST_F(MaterialFileTest, SavingIntoAnotherFolderCopiesTheTestData) {
  // The database lives in "other"; it is saved into "data", where a tiven.dat exists.
  Use("golden_layout_minus2.dat");
  const std::string other = (root_ / "other").string();
  // Database folder and data folder now differ, which is what makes the save copy the test data
  // files along.
  folders_.databaseFolder[kMaterialDatabaseFolder] = other;
  auto db = GoldenDatabase();
  // A confirmation given for one folder does not count for another, so the question is still
  // expected below.
  db->overwriteConfirmed = 1;
  // Well formed, but no such file exists in the old folder, so reading it for the copy fails. The
  // name in the next line is refused because it leads out of the folder.
  db->batches[1].sets[2].testDataName = "Missing set";
  db->batches[2].sets[1].testDataName = "../escape";
  testdata::FatigueTestData points;
  points.texts[1] = "Steel D-1 points";
  points.count = 2;
  points.youngsModulus = 206000;
  points.strain[1] = 0.01f;
  points.stress[1] = 500;
  points.life[1] = 1000;
  points.strain[2] = 0.004f;
  points.stress[2] = 400;
  points.life[2] = 20000;
  // The single OK is for the overwrite question. The other two entries expected below are messages
  // with just an OK button.
  ScriptedPrompter prompter({Answer::Ok});
  // Uses the same prompter as the save, so the count of three below also shows that this write
  // asked nothing.
  ASSERT_TRUE(testdata::WriteTestDataFile(points, testdata::TestDataFilePath(other, "Steel D-1"),
                                          prompter));
  testdata::FatigueTestData transfer;
  // The save succeeds although two of the test data files cannot be copied; those failures are
  // reported and the rest goes on.
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  const auto& asked = prompter.asked();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], kOverwrite);  // another folder: asked again
  EXPECT_EQ(asked[1], (Question{"The Data is corrupted!", "Fatigue Test Data", Buttons::Ok,
                                Icon::Critical, 1}));  // "Missing set" cannot be read
  EXPECT_EQ(asked[2], Exclamation(testdata::InvalidTestDataNameMessage("../escape")));
  // The points pass through a read and a write on their way, and the copy must still match byte
  // for byte.
  EXPECT_EQ(FileBytes(testdata::TestDataFilePath(folders_.dataFolder, "Steel D-1")),
            FileBytes(testdata::TestDataFilePath(other, "Steel D-1")));
  EXPECT_FALSE(fs::exists(testdata::TestDataFilePath(folders_.dataFolder, "Missing set")));
  // From the data folder "../escape" leads to root_, so a file written under that name would
  // appear here.
  EXPECT_FALSE(fs::exists(root_ / "escape.lft"));
  // The last read was the failed one of "Missing set": it cleared the texts and took that
  // base name.
  EXPECT_EQ(transfer.texts[1], "");
  EXPECT_EQ(transfer.baseName, "Missing set");
  EXPECT_EQ(folders_.databaseFolder[kMaterialDatabaseFolder], folders_.dataFolder);
  EXPECT_EQ(db->overwriteConfirmed, 1);
}

TEST_F(MaterialFileTest, AnEmptyDatabaseIsOneLineAndReadsBackEmpty) {
  auto db = std::make_unique<StrainLifeMaterialDatabase>();
  testdata::FatigueTestData transfer;
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  // The line holds the layout number -2 and a batch count of 0.
  EXPECT_EQ(FileBytes(DataFile()), "-2  0 \r\n");
  // Two batches are in memory beforehand, so a count of 0 afterwards shows that the read emptied
  // the database.
  auto back = NumberedBatches(2);
  back->changed = 1;
  // A count of 0 is a valid database and gives true without a message, whereas a file without any
  // content is reported as corrupted.
  EXPECT_TRUE(ReadStrainLifeMaterialDatabase(*back, folders_, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(back->batchCount, 0);
  EXPECT_EQ(back->changed, 0);
}

TEST_F(MaterialFileTest, TwentyBatchesAreWrittenAndReadWhole) {
  auto db = NumberedBatches(20);
  testdata::FatigueTestData transfer;
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveStrainLifeMaterialDatabase(*db, folders_, transfer, prompter));
  auto back = std::make_unique<StrainLifeMaterialDatabase>();
  ASSERT_TRUE(ReadStrainLifeMaterialDatabase(*back, folders_, prompter));
  // The numbered sets have no descriptions. The comparison holds because the save has stored the
  // default texts in db, and the same texts are read back.
  ExpectBatchesEqual(*back, *db);
}

TEST(DeleteStrainLifeMaterialBatch, LaterBatchesMoveDownAndTheLastIsCleared) {
  auto db = NumberedBatches(4);
  // Deleting does not mark the database as changed, as the check below shows; the caller has to do
  // that.
  db->changed = 0;
  ASSERT_TRUE(DeleteStrainLifeMaterialBatch(*db, 2));
  EXPECT_EQ(db->batchCount, 3);
  EXPECT_EQ(db->changed, 0);
  EXPECT_EQ(db->batches[1].batchName, "B1");
  EXPECT_EQ(db->batches[2].batchName, "B3");
  EXPECT_EQ(db->batches[2].setCount, 3);
  // Set 3 did not exist in the old batch 2, which had two sets, so it shows that the sets move
  // along with the name and the count.
  EXPECT_EQ(db->batches[2].sets[3].setName, "B3-3");
  EXPECT_EQ(db->batches[2].sets[3].fatigueSf, 303);
  EXPECT_EQ(db->batches[3].batchName, "B4");
  EXPECT_EQ(db->batches[3].sets[4].setName, "B4-4");
  EXPECT_EQ(db->batches[4].batchName, "");
  EXPECT_EQ(db->batches[4].setCount, 0);
  EXPECT_EQ(db->batches[4].sets[4].setName, "");
  // The batch left free at the end takes the cleared values, with a C.O.V. of 0.1, and not the
  // zeros of a new set.
  EXPECT_EQ(db->batches[4].sets[4].randomSf, Group(0, 0.1f, 0, 0, 1, 1));

  // A batch with fewer sets moving down clears the sets it does not have.
  auto db2 = NumberedBatches(3);
  std::swap(db2->batches[2], db2->batches[3]);  // batch 2 has 3 sets, batch 3 has 2
  ASSERT_TRUE(DeleteStrainLifeMaterialBatch(*db2, 2));
  EXPECT_EQ(db2->batches[2].setCount, 2);
  // Batch 2 had three sets and now holds the two of its successor. Without clearing, the third
  // would still carry its old name beyond the count.
  EXPECT_EQ(db2->batches[2].sets[3].setName, "");
  EXPECT_EQ(db2->batches[2].sets[3].testDataName, "No fatigue data");
}

TEST(DeleteStrainLifeMaterialBatch, DeletingEveryBatchLeavesAllCleared) {
  for (const bool fromTheTop : {true, false}) {
    SCOPED_TRACE(fromTheTop ? "from the last down" : "always the first");
    auto db = NumberedBatches(5);
    // k is always the present number of batches. Deleting batch k moves nothing, while deleting
    // batch 1 moves all the others each time, so both ends of the moving loop are covered.
    for (int k = 5; k >= 1; --k)
      ASSERT_TRUE(DeleteStrainLifeMaterialBatch(*db, fromTheTop ? k : 1));
    EXPECT_EQ(db->batchCount, 0);
    for (int b = 1; b <= 5; ++b) {
      EXPECT_EQ(db->batches[b].batchName, "") << b;
      EXPECT_EQ(db->batches[b].sets[1].setName, "") << b;
    }
  }
}

TEST(DeleteStrainLifeMaterialBatch, ABatchNumberOutsideTheCountChangesNothing) {
  auto db = NumberedBatches(3);
  // Valid numbers here are 1 to 3: 0 and 4 lie just outside, and -1 must not be used as an index.
  for (const int n : {0, 4, -1}) EXPECT_FALSE(DeleteStrainLifeMaterialBatch(*db, n)) << n;
  EXPECT_EQ(db->batchCount, 3);
  EXPECT_EQ(db->batches[3].batchName, "B3");
}

TEST(ClearStrainLifeMaterialDatabase, ClearsEveryBatch) {
  auto db = NumberedBatches(4);
  db->changed = 1;
  ClearStrainLifeMaterialDatabase(*db);
  EXPECT_EQ(db->batchCount, 0);
  // Clearing leaves the flag as it is, so it neither marks the database as changed nor as saved.
  EXPECT_EQ(db->changed, 1);
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(db->batches[b].batchName, "");
    EXPECT_EQ(db->batches[b].setCount, 0);
    EXPECT_EQ(db->batches[b].sets[1].fatigueSf, 0);
  }
}

TEST(StrainLifeMaterialDatabase, StartsWithoutBatchesAndEverySetWithoutTestData) {
  const auto db = std::make_unique<StrainLifeMaterialDatabase>();
  EXPECT_EQ(db->batchCount, 0);
  EXPECT_EQ(db->changed, 0);
  EXPECT_EQ(db->overwriteConfirmed, 0);
  for (int b = 1; b <= kMaxMaterialBatches; ++b) {
    for (int s = 1; s <= kMaxMaterialSets; ++s) {
      EXPECT_EQ(db->batches[b].sets[s].testDataName, "No fatigue data");
      // A new set has zeros throughout its random group, whereas a cleared set has a C.O.V. of 0.1
      // and ones in the last two places. Code must not treat the two states as equal.
      EXPECT_EQ(db->batches[b].sets[s].randomK, Group(0, 0, 0, 0, 0, 0));
    }
  }
}

}  // namespace
}  // namespace tiven::databases
