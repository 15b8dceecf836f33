/*
 * Checks reading and saving of the material database as "kavro.dat" in a data folder. Reads start
 * from a database filled with recognisable values, so the comparison shows both what a file layout
 * supplies and what it leaves alone. Saves are compared byte for byte with a golden file, and by
 * reading the result back. Besides the data the tests follow the state around it: the changed
 * flag, the recorded material folder, the overwrite confirmation, and the messages and beeps a
 * ScriptedPrompter records. Each fixture test works in a temporary folder of its own.
 */
#include "kavro/material/fcg_material_database_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace kavro::material {
namespace {

namespace fs = std::filesystem;
using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

fs::path DataFile(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

// Opened in binary mode so that line ends are compared as they stand on disk. A file that cannot
// be opened gives an empty string rather than an error.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Question Message(const std::string& text) {
  return {text, kMaterialDatabaseTitle, Buttons::Ok, Icon::Exclamation, 1};
}

const Question kOverwrite{kOverwriteMaterialDatabase, kMaterialDatabaseTitle, Buttons::OkCancel,
                          Icon::Exclamation, 2};

// A fresh data folder per test, removed afterwards.
class MaterialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process number and test name together keep test programs that run at the same time out of
    // each other's folders.
    folder_ = fs::temp_directory_path() /
              ("kavro_material_" + std::to_string(::getpid()) + "_" + info->name());
    // A run that was broken off may have left a folder of the same name, and a "kavro.dat" in it
    // would bring up the overwrite question in tests that expect none. Removing a folder that does
    // not exist is no error.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Puts a fixture into the data folder as "kavro.dat".
  void UseFixture(const std::string& name) {
    // Several tests call this in a loop on one folder, so the copy has to replace the file of the
    // previous case; without the option copy_file would fail on the second one.
    fs::copy_file(DataFile(name), folder_ / kMaterialDatabaseFileName,
                  fs::copy_options::overwrite_existing);
  }
  std::string Folder() const { return folder_.string(); }

  fs::path folder_;
};

RandomGroup Group(float type, float cov, float a, float b, float xMin, float xMax) {
  return {type, cov, a, b, xMin, xMax};
}

// The state of a group without a distribution: type 0, C.O.V. 0.1 and unit limits. Example gives
// it to the parameters that have none.
const RandomGroup kOlderGroup = Group(0, 0.1f, 0, 0, 1, 1);

// The database of the golden file.
FcgMaterialDatabase Example() {
  // Has to agree with golden_layout5.dat value for value, since the write test compares the bytes.
  // A change here needs the same change in that file, and in layout6.dat, which is expected to
  // read as the same database.
  FcgMaterialDatabase db;
  db.batchCount = 2;
  FcgMaterialBatch& steel = db.batches[1];
  steel.batchName = "Steel, S355";
  steel.setCount = 2;
  FcgMaterialSet& paris = steel.sets[1];
  paris.setName = "Paris fit";
  paris.r = 0.1f;
  paris.kc = 80;
  paris.law = 0;
  paris.segmentCount = 1;
  paris.segments[1] = {4, 3, 6.9e-12, 0};
  paris.setDescription = "";  // written as the text of an empty description
  paris.cyclicK = 1000;
  paris.cyclicN = 0.2f;
  paris.cyclicE = 210000;
  paris.cyclicSy = 300;
  paris.cyclicNu = 0.3f;
  paris.cyclicR = 0.003f;
  paris.randomKc = kOlderGroup;
  paris.randomKth = Group(1, 0.05f, 0, 0, 0.5f, 1.5f);
  // A type below 0 is kept as it stands by reading and writing, even though only types above 0
  // count as a distribution.
  paris.randomC = Group(-1, 0.1f, 0, 0, 1, 1);
  paris.randomN = Group(2, 0.2f, -0.5f, 1.25f, 0.25f, 4);
  paris.randomCyclicK = kOlderGroup;
  FcgMaterialSet& two = steel.sets[2];
  two.setName = "Two-parameter, R = 0.5";
  two.r = 0.5f;
  two.kc = 120.5f;
  two.law = 3;
  two.segmentCount = 2;
  // Segments in the order kth, n, c, gamma. Here the two gammas differ, one of them negative, so a
  // reader or writer that used a single gamma for the whole set would be noticed.
  two.segments[1] = {2.5f, 3.2f, 1.5e-11, 0.75f};
  two.segments[2] = {12, 2.1f, 4.07e-10, -0.25f};
  two.setDescription = "Ref. 12, p. 3";
  for (RandomGroup* g :
       {&two.randomKc, &two.randomKth, &two.randomC, &two.randomN, &two.randomCyclicK}) {
    *g = kOlderGroup;
  }
  db.batches[2].batchName = "Empty batch";
  // A batch with a name but no sets: its count of 0 must be written and read without any set
  // following it.
  db.batches[2].setCount = 0;
  return db;
}

void ExpectGroup(const RandomGroup& a, const RandomGroup& e, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_EQ(a.type, e.type);
  EXPECT_EQ(a.cov, e.cov);
  EXPECT_EQ(a.a, e.a);
  EXPECT_EQ(a.b, e.b);
  EXPECT_EQ(a.xMin, e.xMin);
  EXPECT_EQ(a.xMax, e.xMax);
}

void ExpectSet(const FcgMaterialSet& a, const FcgMaterialSet& e) {
  SCOPED_TRACE(e.setName);
  EXPECT_EQ(a.setName, e.setName);
  EXPECT_EQ(a.law, e.law);
  EXPECT_EQ(a.r, e.r);
  EXPECT_EQ(a.kc, e.kc);
  EXPECT_EQ(a.segmentCount, e.segmentCount);
  EXPECT_EQ(a.setDescription, e.setDescription);
  EXPECT_EQ(a.setGamma, e.setGamma);
  EXPECT_EQ(a.cyclicK, e.cyclicK);
  EXPECT_EQ(a.cyclicN, e.cyclicN);
  EXPECT_EQ(a.cyclicE, e.cyclicE);
  EXPECT_EQ(a.cyclicSy, e.cyclicSy);
  EXPECT_EQ(a.cyclicNu, e.cyclicNu);
  EXPECT_EQ(a.cyclicR, e.cyclicR);
  ExpectGroup(a.randomKc, e.randomKc, "Kc");
  ExpectGroup(a.randomKth, e.randomKth, "Kth");
  ExpectGroup(a.randomC, e.randomC, "C");
  ExpectGroup(a.randomN, e.randomN, "n");
  ExpectGroup(a.randomCyclicK, e.randomCyclicK, "K'");
  // Runs over each segment position and not only up to the count, so a reader that writes into
  // segments the file does not have fails here. The comparisons are exact because the text form
  // has to give back the very same float or double.
  for (int k = 1; k <= kMaxSegments; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.segments[k].kth, e.segments[k].kth);
    EXPECT_EQ(a.segments[k].n, e.segments[k].n);
    EXPECT_EQ(a.segments[k].c, e.segments[k].c);
    EXPECT_EQ(a.segments[k].gamma, e.segments[k].gamma);
  }
}

void ExpectDatabase(const FcgMaterialDatabase& a, const FcgMaterialDatabase& e) {
  // A different batch count ends this helper at once, since the loop would otherwise compare
  // batches that were not read. Batches above the count are not compared, so a test that cares
  // about them must look itself.
  ASSERT_EQ(a.batchCount, e.batchCount);
  for (int b = 1; b <= e.batchCount; ++b) {
    SCOPED_TRACE(e.batches[b].batchName);
    EXPECT_EQ(a.batches[b].batchName, e.batches[b].batchName);
    EXPECT_EQ(a.batches[b].setCount, e.batches[b].setCount);
    for (int s = 1; s <= e.batches[b].setCount; ++s) {
      ExpectSet(a.batches[b].sets[s], e.batches[b].sets[s]);
    }
  }
}

// Values no older layout holds, to see which of them a read leaves alone.
FcgMaterialDatabase Prefilled() {
  // Fills each set position but leaves the batch count at 0. Only segment 1 gets a gamma of 0.33;
  // the gammas of the higher segments stay at their default.
  FcgMaterialDatabase db;
  for (int b = 1; b <= kMaxBatches; ++b) {
    for (int s = 1; s <= kMaxSets; ++s) {
      FcgMaterialSet& set = db.batches[b].sets[s];
      set.setDescription = "kept";
      set.setGamma = 0.33f;
      set.cyclicK = 999;
      set.segments[1].gamma = 0.33f;
      for (RandomGroup* g :
           {&set.randomKc, &set.randomKth, &set.randomC, &set.randomN, &set.randomCyclicK}) {
        *g = Group(3, 0.5f, 7, 8, 0.9f, 1.1f);
      }
    }
  }
  // Starts as changed, so that the 0 expected after a successful read must have been set by the
  // read itself.
  db.changed = 1;
  return db;
}

// The set a layout 0 to -4 reader leaves: the prefilled values with the read ones on top.
FcgMaterialSet OlderSet(const std::string& name, float r, float kc, float law,
                        std::vector<DaDnSegment> segments, const std::string& description,
                        float setGamma) {
  // Starting from a prefilled set keeps the expectation honest: whatever a layout does not supply
  // must still show the prefilled value, such as the cyclic K' of 999.
  FcgMaterialSet set = Prefilled().batches[1].sets[1];
  set.setName = name;
  set.r = r;
  set.kc = kc;
  set.law = law;
  set.segmentCount = static_cast<std::int16_t>(segments.size());
  // The list counts from 0 and the segments from 1, so entry 0 goes to segments[1]. Segments above
  // the list keep what Prefilled gave them.
  for (std::size_t k = 0; k < segments.size(); ++k) set.segments[k + 1] = segments[k];
  set.setDescription = description;
  set.setGamma = setGamma;
  for (RandomGroup* g :
       {&set.randomKc, &set.randomKth, &set.randomC, &set.randomN, &set.randomCyclicK}) {
    // These layouts reset only type and C.O.V. The parameters A and B (7 and 8) and the limits
    // (0.9 and 1.1) stay as prefilled, so a reader that resets whole groups would fail.
    g->type = 0;
    g->cov = 0.1f;
  }
  return set;
}

TEST_F(MaterialFileTest, ReadsEveryLayout) {
  FcgMaterialDatabase five = Example();
  // Example holds an empty description, but the file holds the text that stands for one, and
  // reading does not turn it back into an empty string.
  five.batches[1].sets[1].setDescription = kEmptyDescription;
  for (int s = 1; s <= 2; ++s) five.batches[1].sets[s].setGamma = 0.33f;  // not in layout -5

  FcgMaterialDatabase zero;
  zero.batchCount = 3;
  zero.batches[1].batchName = "Batch one";
  zero.batches[1].setCount = 1;
  // Layout 0: Paris whatever the file says, one segment, the default description; the
  // segment's gamma and SetGamma are left as they were.
  zero.batches[1].sets[1] =
      OlderSet("Steel A", 0.1f, 75, 0, {{4.5f, 3.1f, 7.5e-12, 0.33f}}, kEmptyDescription, 0.33f);
  zero.batches[2].batchName = "Batch two";
  zero.batches[2].setCount = 2;
  zero.batches[2].sets[1] =
      OlderSet("Set B1", 0.2f, 80, 0, {{5, 3, 1e-11, 0.33f}}, kEmptyDescription, 0.33f);
  zero.batches[2].sets[2] =
      OlderSet("Set B2", 0.3f, 85, 0, {{6, 2.9f, 2e-11, 0.33f}}, kEmptyDescription, 0.33f);
  zero.batches[3].batchName = "Batch three";
  zero.batches[3].setCount = 0;

  FcgMaterialDatabase one;
  one.batchCount = 1;
  one.batches[1].batchName = "Layout minus one";
  one.batches[1].setCount = 1;
  // One gamma of 0.6 serves twice in layout -1: it becomes the gamma of the set and that of its
  // segment. The description is again the default text.
  one.batches[1].sets[1] =
      OlderSet("Walker set", 0.5f, 60, 2, {{3, 3.3f, 5e-12, 0.6f}}, kEmptyDescription, 0.6f);

  FcgMaterialDatabase two;
  two.batchCount = 1;
  two.batches[1].batchName = "Batch minus two";
  two.batches[1].setCount = 1;
  // The single gamma of 0.45 now goes to both segments as well as to the set. Unlike the two
  // layouts before it, layout -2 does not set the default description, so the prefilled "kept"
  // stays.
  two.batches[1].sets[1] =
      OlderSet("Two seg set", 0.1f, 70, 4, {{3, 3.5f, 1e-11, 0.45f}, {10, 2.5f, 5e-11, 0.45f}},
               "kept", 0.45f);

  FcgMaterialDatabase three;
  three.batchCount = 1;
  three.batches[1].batchName = "Batch minus three";
  three.batches[1].setCount = 1;
  // From layout -3 on each segment has its own gamma, here 0.7 and 0.8, and the gamma of the set
  // is no longer touched: it stays at the prefilled 0.33.
  three.batches[1].sets[1] = OlderSet(
      "Own gammas", 0.2f, 90, 3, {{3, 3.5f, 1e-11, 0.7f}, {10, 2.5f, 5e-11, 0.8f}}, "kept", 0.33f);

  FcgMaterialDatabase four;
  four.batchCount = 1;
  four.batches[1].batchName = "Batch, minus four";
  four.batches[1].setCount = 2;
  // Layout -4 adds the description. The segment gamma of 0 comes from the read and replaces the
  // prefilled 0.33, while the gamma of the set keeps it.
  four.batches[1].sets[1] =
      OlderSet("Set one, quoted", 0, 55, 1, {{2, 3, 4e-12, 0}}, "Handbook, table 4", 0.33f);
  four.batches[1].sets[2] =
      OlderSet("Set two", 0, 65, 0, {{2.5f, 3.1f, 6e-12, 0}}, "Plain description", 0.33f);

  const struct {
    const char* file;
    const FcgMaterialDatabase* expected;
  } cases[] = {
      {"layout0.dat", &zero},  {"layout1.dat", &one},  {"layout2.dat", &two},
      {"layout3.dat", &three}, {"layout4.dat", &four}, {"golden_layout5.dat", &five},
      {"layout6.dat", &five},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    UseFixture(c.file);
    // Built anew for each file. With one database for the whole loop, values from the previous
    // layout would pass for prefilled ones and the expectations would depend on the order of the
    // cases.
    FcgMaterialDatabase db = Prefilled();
    std::string materialFolder = "elsewhere";
    ScriptedPrompter prompter;
    EXPECT_TRUE(ReadFcgMaterialDatabase(db, Folder(), materialFolder, prompter));
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(db.changed, 0);
    EXPECT_EQ(materialFolder, Folder());
    ExpectDatabase(db, *c.expected);
  }
}

struct FailureCase {
  const char* file;  // nullptr: no file in the folder
  std::string message;
  int batchCountAfter;  // -1: the database stays as it was
  bool read;            // the read counts as done: changed 0, folder recorded
};

TEST_F(MaterialFileTest, ReportsTruncatedAndCorruptFiles) {
  // The outcome depends on how far the read gets. Two complete batches before the break count as a
  // read with a message; a break in batch 1 leaves a count of 0 and a failed read. In the other
  // cases the database keeps its old contents.
  const FailureCase cases[] = {
      {"truncated_batch3.dat", kMaterialDatabaseCorrupted, 2, true},
      {"truncated_batch1.dat", kMaterialDatabaseCorrupted, 0, false},
      // A file that ends before its batch count is read sets nothing: the database stays.
      {"empty.dat", kMaterialDatabaseCorrupted, -1, false},
      {"marker_only.dat", kMaterialDatabaseCorrupted, -1, false},
      {"too_many_batches.dat", "Subscript out of range", -1, false},
      {"too_many_sets.dat", "Subscript out of range", -1, false},
      {"too_many_segments.dat", "Subscript out of range", -1, false},
      {"bad_law.dat", "Subscript out of range", -1, false},
      {"not_a_number.dat", "Type mismatch", -1, false},
      {nullptr, "File not found", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Takes away the fixture of the previous case; the last case needs a folder without a file to
    // get "File not found".
    fs::remove(folder_ / kMaterialDatabaseFileName);
    if (c.file) UseFixture(c.file);
    const FcgMaterialDatabase before = Example();
    // Starts from real contents rather than an empty database, since only then can the comparison
    // tell a database that was kept from one that was emptied.
    FcgMaterialDatabase db = before;
    db.changed = 1;
    std::string materialFolder = "elsewhere";
    ScriptedPrompter prompter;
    EXPECT_EQ(ReadFcgMaterialDatabase(db, Folder(), materialFolder, prompter), c.read);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0], Message(c.message));
    EXPECT_EQ(prompter.beeps(), 1u);
    EXPECT_EQ(materialFolder, c.read ? Folder() : "elsewhere");
    // A failed read must leave the flag at 1: edits that were not saved before the call are still
    // not saved after it.
    EXPECT_EQ(db.changed, c.read ? 0 : 1);
    if (c.batchCountAfter < 0) {
      ExpectDatabase(db, before);
    } else {
      EXPECT_EQ(db.batchCount, c.batchCountAfter);
    }
  }
}

TEST_F(MaterialFileTest, AFileEndingInBatchThreeKeepsTheTwoCompleteBatches) {
  UseFixture("truncated_batch3.dat");
  FcgMaterialDatabase db = Prefilled();
  // Planted in the position the incomplete batch would take. The reader must collect a batch
  // completely before it stores it, or this name would be overwritten by the one from the broken
  // file.
  db.batches[3].batchName = "old third";
  std::string materialFolder;
  ScriptedPrompter prompter;
  // Switches off only the sound. The message about the damaged file still goes to the prompter, as
  // the test of the truncated files shows.
  prompter.SetBeeps(false);
  ASSERT_TRUE(ReadFcgMaterialDatabase(db, Folder(), materialFolder, prompter));
  EXPECT_EQ(prompter.beeps(), 0u);
  ASSERT_EQ(db.batchCount, 2);
  EXPECT_EQ(db.batches[1].batchName, "First");
  EXPECT_EQ(db.batches[2].batchName, "Second");
  EXPECT_EQ(db.batches[2].sets[1].segments[1].c, 2e-11);
  EXPECT_EQ(db.batches[3].batchName, "old third") << "the incomplete batch is not taken";
}

TEST_F(MaterialFileTest, WritesLayoutFiveByteForByte) {
  FcgMaterialDatabase db = Example();
  db.changed = 1;
  std::string materialFolder = Folder();
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveFcgMaterialDatabase(db, Folder(), materialFolder, prompter));
  EXPECT_TRUE(prompter.asked().empty()) << "no file there: nothing to ask";
  EXPECT_EQ(Bytes(folder_ / kMaterialDatabaseFileName), Bytes(DataFile("golden_layout5.dat")));
  EXPECT_EQ(db.changed, 0);
  // Saving changes the database in memory too: the empty description of Example is replaced by the
  // text that was written for it, so memory and file agree afterwards.
  EXPECT_EQ(db.batches[1].sets[1].setDescription, kEmptyDescription);
}

TEST_F(MaterialFileTest, ARoundTripKeepsEveryValue) {
  FcgMaterialDatabase db = Example();
  // Names with commas, quotes, line breaks and blanks at the ends; a full batch of full sets.
  db.batchCount = 3;
  db.batches[3].batchName = "  Al 7075-T6, \"plate\"\r\nsecond line ";
  // Six sets of four segments each fill the batch to its limits, so an index that runs one too far
  // or stops one too early shows up in the last set or segment.
  db.batches[3].setCount = 6;
  for (int s = 1; s <= kMaxSets; ++s) {
    FcgMaterialSet& set = db.batches[3].sets[s];
    set = db.batches[1].sets[2];
    set.setName = "Set " + std::to_string(s) + ", custom";
    set.law = 4;
    set.segmentCount = 4;
    for (int k = 1; k <= 4; ++k) {
      // Segment 4 becomes 6, 6.75, about 4.94e-12 and -0.5. The coefficient has 13 significant
      // digits, more than a float can hold, so writing or reading it in single precision would
      // fail the exact comparison.
      set.segments[k] = {1.5f * k, 2.75f + k, 1.234567890123e-12 * k, -0.125f * k};
    }
    set.setDescription = "Ref, " + std::to_string(s);
    set.cyclicK = 1234.567f;
    set.cyclicNu = 0.29f;
    // Very small and very large values, one of them negative, make the writer use exponents, which
    // the reader has to accept and turn back into the same floats.
    set.randomC = Group(5, 0.123f, -1e-7f, 3.5e7f, 0.25f, 2.5f);
  }
  std::string materialFolder = Folder();
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveFcgMaterialDatabase(db, Folder(), materialFolder, prompter));
  // A default database, not a prefilled one: the gamma of the set is not in the file, and it
  // matches below only because both sides still hold the default.
  FcgMaterialDatabase back;
  ASSERT_TRUE(ReadFcgMaterialDatabase(back, Folder(), materialFolder, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  // The empty description in batch 1 does not disturb the comparison, because the save has already
  // put the written text into db.
  ExpectDatabase(back, db);  // the quotes too: written twice, read back as one
}

TEST_F(MaterialFileTest, AsksBeforeReplacingAFileItMayNotOverwrite) {
  struct AskCase {
    const char* what;
    bool fileThere;
    std::int16_t confirmed;
    bool sameFolder;
    Answer answer;
    bool asked, written;
  };
  // A save goes ahead without a question when there is no file, or when the overwrite was
  // confirmed and the folder is still the recorded one. A confirmation given for one folder does
  // not hold for another, which is why the second case asks although it is confirmed.
  const AskCase cases[] = {
      {"confirmed, same folder", true, 1, true, Answer::Ok, false, true},
      {"confirmed, other folder", true, 1, false, Answer::Ok, true, true},
      {"not confirmed, OK", true, 0, true, Answer::Ok, true, true},
      {"not confirmed, Cancel", true, 0, true, Answer::Cancel, true, false},
      {"no file", false, 0, false, Answer::Cancel, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder_ / kMaterialDatabaseFileName);
    // The stream is a temporary that ends with this statement, so "old" is flushed and the file
    // closed before the save looks at it.
    if (c.fileThere) std::ofstream(folder_ / kMaterialDatabaseFileName) << "old";
    FcgMaterialDatabase db = Example();
    db.changed = 1;
    db.overwriteConfirmed = c.confirmed;
    std::string materialFolder = c.sameFolder ? Folder() : "other";
    ScriptedPrompter prompter({c.answer});
    EXPECT_EQ(SaveFcgMaterialDatabase(db, Folder(), materialFolder, prompter), c.written);
    EXPECT_EQ(prompter.asked(),
              c.asked ? std::vector<Question>{kOverwrite} : std::vector<Question>{});
    EXPECT_EQ(prompter.beeps(), c.asked ? 1u : 0u);
    // The old text may survive only where a file was there and the save was declined. In the case
    // without a file the new contents differ from "old" too, so both sides are false.
    EXPECT_EQ(Bytes(folder_ / kMaterialDatabaseFileName) == "old", !c.written && c.fileThere);
    EXPECT_EQ(db.changed, c.written ? 0 : 1);
    EXPECT_EQ(materialFolder, c.written ? Folder() : (c.sameFolder ? Folder() : "other"));
    // A save to another folder drops the confirmation: the second case goes in with 1 and comes
    // out with 0. With the same folder the flag is left as it was, even after the question was
    // answered with OK.
    EXPECT_EQ(db.overwriteConfirmed, c.sameFolder ? c.confirmed : 0) << "never set here";
  }
}

TEST_F(MaterialFileTest, AFailedSaveIsReportedAndKeepsFlagsAndFolder) {
  FcgMaterialDatabase db = Example();
  db.changed = 1;
  db.overwriteConfirmed = 1;
  // This folder is not created, so opening the file for writing has to fail with a path error
  // rather than a missing-file error.
  const std::string missing = (folder_ / "missing").string();
  // The recorded folder equals the target and the overwrite is confirmed, so no question can come
  // first; the only entry the prompter may record is the error message.
  std::string materialFolder = missing;
  ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  EXPECT_FALSE(SaveFcgMaterialDatabase(db, missing, materialFolder, prompter));
  EXPECT_EQ(prompter.asked(), std::vector<Question>{Message("Path not found")});
  EXPECT_EQ(prompter.beeps(), 0u);
  EXPECT_EQ(db.changed, 1);
  EXPECT_EQ(db.overwriteConfirmed, 1);
  EXPECT_EQ(materialFolder, missing);
}

TEST(FcgMaterialDatabase, StartsEmptyWithNoCurrentColumn) {
  const FcgMaterialDatabase db;
  EXPECT_EQ(db.batchCount, 0);
  EXPECT_EQ(db.shownBatch, 0);
  // Columns count from 0, so 0 would mean the first set is current; -1 is the value for none.
  // Batches count from 1, which leaves 0 free to say that no batch is shown.
  EXPECT_EQ(db.currentColumn, -1);
  EXPECT_EQ(db.changed, 0);
  EXPECT_EQ(db.overwriteConfirmed, 0);
  // One more than the largest number in each array: 20 batches, 6 sets and 4 segments are
  // addressed from 1, and position 0 is left over. Loops over these arrays therefore start at 1
  // and include the limit.
  EXPECT_EQ(db.batches.size(), 21u);
  EXPECT_EQ(db.batches[1].sets.size(), 7u);
  EXPECT_EQ(db.batches[1].sets[1].segments.size(), 5u);
}

}  // namespace
}  // namespace kavro::material
