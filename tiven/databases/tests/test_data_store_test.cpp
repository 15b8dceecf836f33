/*
 * These tests drive StoreTestDataInMaterialSet against a small in-memory database and a scratch
 * folder of their own, with a scripted prompter in place of message boxes. The fixture builds the
 * database, the folders and one filled test-data record before each test, so no test depends on
 * another. A successful store is checked for its three effects: the .lft file, the material set
 * and the two changed flags. The refusal tests check that a question was shown and that the batch
 * gained no set.
 */
#include "tiven/databases/test_data_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace tiven::databases {
namespace {

namespace fs = std::filesystem;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// Batches, sets and measured points are filled from index 1. Batch 1 holds two sets with test data
// and one without, and batch 2 holds a single set, so name clashes can be tried within a batch and
// across batches.
class StoreTestDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep test programs that run side by side out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("tiven_store_" + std::to_string(::getpid()) + "_" + info->name());
    // A folder left behind by an interrupted run with the same process id would make the checks
    // for missing files fail, so it goes first.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    folders_.dataFolder = folder_.string();
    database_ = std::make_unique<StrainLifeMaterialDatabase>();
    database_->batchCount = 2;
    StrainLifeMaterialBatch& b1 = database_->batches[1];
    b1.batchName = "Steel";
    b1.setCount = 3;
    b1.sets[1].setName = b1.sets[1].testDataName = "Taken_1";
    // Only the set name is given here, so testDataName keeps its initial value, which marks a set
    // without test data.
    b1.sets[2].setName = "No test data";
    b1.sets[3].setName = b1.sets[3].testDataName = "Own";
    database_->batches[2].setCount = 1;
    database_->batches[2].sets[1].setName = database_->batches[2].sets[1].testDataName = "Taken_2";

    data_.texts[1] = "Fitted steel";
    data_.count = 2;
    data_.youngsModulus = 206000;
    data_.yieldStrength = 355;
    data_.strain[1] = 0.01f;
    data_.stress[1] = 500;
    data_.life[1] = 1000;
    data_.strain[2] = 0.004f;
    data_.stress[2] = 400;
    data_.life[2] = 20000;
    data_.fittedK = 1100;
    data_.fittedN = 0.15f;
    data_.fittedSf = 900;
    data_.fittedB = -0.09f;
    data_.fittedEf = 0.35f;
    data_.fittedC = -0.6f;
    data_.sdCyclic = 0.05f;
    data_.covElastic = 0.1f;
    data_.sdPlastic = 0.2f;
    // The record starts as changed, so a test can tell a store that finished (0) from one that was
    // refused (still 1).
    data_.changed = 1;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  DataFolders folders_;
  std::unique_ptr<StrainLifeMaterialDatabase> database_;
  testdata::FatigueTestData data_;
};

// The coefficient of variation must arrive exactly as the fit gave it, while the derived values
// are compared within tolerances because they pass through logarithms and exponentials.
void ExpectGroup(const MaterialRandomGroup& g, float cov, double a, double b, double lo,
                 double hi) {
  EXPECT_EQ(g.distributionType, 2);
  EXPECT_EQ(g.cov, cov);
  EXPECT_NEAR(g.paramA, a, 1e-7);
  EXPECT_NEAR(g.paramB, b, 1e-6);
  EXPECT_NEAR(g.xMin, lo, 1e-5);
  EXPECT_NEAR(g.xMax, hi, 1e-5);
}

TEST_F(StoreTestDataTest, TheFirstFreeColumnBecomesANewSetWithLogNormalScatter) {
  ScriptedPrompter prompter;
  // Batch 1 has three sets, so the new one must land in column 4 and raise setCount to 4.
  EXPECT_EQ(StoreTestDataInMaterialSet(data_, "New_Steel", *database_, 1, 3, folders_, prompter),
            StoreTestDataOutcome::kStored);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_TRUE(fs::exists(folder_ / "New_Steel.lft"));
  // The two flags move in opposite directions: the test data now match their file, while the
  // database in memory has gained a set that is not yet saved.
  EXPECT_EQ(data_.changed, 0);
  EXPECT_EQ(database_->changed, 1);
  const StrainLifeMaterialBatch& batch = database_->batches[1];
  EXPECT_EQ(batch.setCount, 4);
  const StrainLifeMaterialSet& set = batch.sets[4];
  EXPECT_EQ(set.setName, "New_Steel");
  EXPECT_EQ(set.testDataName, "New_Steel");
  EXPECT_EQ(set.description, "Fitted steel");
  EXPECT_EQ(set.youngsModulus, 206000);
  EXPECT_EQ(set.yieldStrength, 355);
  EXPECT_EQ(set.cyclicK, 1100);
  EXPECT_EQ(set.cyclicN, 0.15f);
  EXPECT_EQ(set.fatigueSf, 900);
  EXPECT_EQ(set.fatigueB, -0.09f);
  EXPECT_EQ(set.fatigueEf, 0.35f);
  EXPECT_EQ(set.fatigueC, -0.6f);
  // Log-normal of mean 1: B = sqrt(ln(1 + cov^2)), A = -B^2/2 = -ln(1 + cov^2)/2; plot range
  // m exp(-+4B) with m = exp(A + B^2/2) = 1. K' takes the cyclic fit's standard deviation, Sf'
  // the elastic fit's C.O.V., ef' the plastic fit's standard deviation.
  ExpectGroup(set.randomK, 0.05f, -0.00124844014, 0.049968793, 0.818832934, 1.2212503);
  ExpectGroup(set.randomSf, 0.1f, -0.00497516557, 0.0997513466, 0.67098707, 1.49034166);
  ExpectGroup(set.randomEf, 0.2f, -0.0196103571, 0.198042203, 0.452861577, 2.20818043);
}

TEST_F(StoreTestDataTest, StoredTestDataAreWrittenOverUnderTheirOwnName) {
  ScriptedPrompter prompter;
  EXPECT_EQ(StoreTestDataInMaterialSet(data_, "Own", *database_, 1, 2, folders_, prompter),
            StoreTestDataOutcome::kStored);
  EXPECT_EQ(database_->batches[1].setCount, 3);  // not the first free column
  // 900 is the fittedSf of the record, which shows that set 3, the owner of the name, received the
  // new fit.
  EXPECT_EQ(database_->batches[1].sets[3].fatigueSf, 900);
}

TEST_F(StoreTestDataTest, ANameOfAnotherSetsTestDataIsRefused) {
  // Taken_2 belongs to batch 2 although the store goes to batch 1, so names must be unique over
  // the whole database. The third name is the one that stands for no test data, so a set stored
  // under it would look empty.
  for (const char* name : {"Taken_1", "Taken_2", "No fatigue data"}) {
    SCOPED_TRACE(name);
    ScriptedPrompter prompter;
    const StoreTestDataOutcome outcome =
        StoreTestDataInMaterialSet(data_, name, *database_, 1, 3, folders_, prompter);
    // This is an assertion rather than an expectation because asked()[0] is read below and must
    // exist.
    ASSERT_EQ(prompter.asked().size(), 1u);
    if (std::string(name) == "No fatigue data") {
      EXPECT_EQ(outcome, StoreTestDataOutcome::kInvalidName);
    } else {
      EXPECT_EQ(outcome, StoreTestDataOutcome::kNameInUse);
      EXPECT_EQ(prompter.asked()[0],
                (Question{"Sorry, Can't save the data...\rPlease change the Data Name",
                          "Crack Loading", Buttons::Ok, Icon::Information, 1}));
    }
    EXPECT_FALSE(fs::exists(folder_ / (std::string(name) + ".lft")));
    EXPECT_EQ(database_->batches[1].setCount, 3);
    EXPECT_EQ(database_->changed, 0);
    EXPECT_EQ(data_.changed, 1);
  }
}

TEST_F(StoreTestDataTest, ANameThatIsNoPlainFileNameIsRefused) {
  // The three cases are an empty name, a step up out of the data folder and a step down into a
  // subfolder.
  for (const char* name : {"", "../outside", "sub/name"}) {
    SCOPED_TRACE(name);
    ScriptedPrompter prompter;
    EXPECT_EQ(StoreTestDataInMaterialSet(data_, name, *database_, 1, 3, folders_, prompter),
              StoreTestDataOutcome::kInvalidName);
    EXPECT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(database_->batches[1].setCount, 3);
  }
  // The name ../outside would have put its file beside the scratch folder, where TearDown would
  // not remove it.
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "outside.lft"));
}

TEST_F(StoreTestDataTest, AFileThatCannotBeWrittenLeavesTheSetUnchanged) {
  // The folder is named but not created, so the write itself fails after the name has been
  // accepted.
  folders_.dataFolder = (folder_ / "missing").string();
  ScriptedPrompter prompter;
  EXPECT_EQ(StoreTestDataInMaterialSet(data_, "New_Steel", *database_, 1, 3, folders_, prompter),
            StoreTestDataOutcome::kNotWritten);
  EXPECT_EQ(prompter.asked(), (std::vector<Question>{{"Path not found", "Fatigue Test Data",
                                                      Buttons::Ok, Icon::Exclamation, 1}}));
  EXPECT_EQ(database_->batches[1].setCount, 3);
  // Column 4 is where the set would have gone. Its untouched initial values show that the file is
  // written before the set is filled.
  EXPECT_EQ(database_->batches[1].sets[4].setName, "");
  EXPECT_EQ(database_->batches[1].sets[4].testDataName, "No fatigue data");
  EXPECT_EQ(database_->changed, 0);
  EXPECT_EQ(data_.changed, 1);
}

}  // namespace
}  // namespace tiven::databases
