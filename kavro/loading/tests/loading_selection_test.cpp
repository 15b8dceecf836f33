/*
 * Checks how a record of the loading database becomes the selected loading, and how its cycles per
 * block are seeded for a constant amplitude. The fixture fills records in memory, writes history
 * files into a folder of its own, then sets the shown record and runs ApplyLoadingDbBatch on the
 * shared state. A scripted prompter supplies the answers and keeps the questions and beeps for
 * comparison. Accepted records are checked field by field; for refused ones, a text snapshot taken
 * before the call is mostly compared with one taken after it. State lasts through a test, so a
 * loop of cases must set again whatever an earlier pass changed.
 */
#include "kavro/loading/loading_selection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::loading {

using common::loadingdb::StressHistory;
using common::loadingdb::StressHistoryFileName;
namespace {

namespace fs = std::filesystem;
using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// Tests compare whole Question objects, so the wording, the leading blanks of the title, the
// buttons and the icon must all match exactly.
const Question kIncompleteMessage{
    "Sorry, Data Incomplete!\nSelect Other Data or Change the "
    "Problem Definition...",
    "  Current Data Batch", Buttons::Ok, Icon::Critical, 1};
const Question kStrainQuestionAsked{"Strain will be transformed into pseudostress.\nContinue?",
                                    "Current Data Batch", Buttons::YesNo, Icon::Question, 2};

// Every field of the selected loading as one text, to see that a refusal changes none.
std::string Snapshot(const SelectedLoading& l) {
  std::ostringstream o;
  // The bars keep neighbouring fields apart: without them 1 followed by 23 would give the same
  // text as 12 followed by 3.
  o << l.record << '|' << l.blockCycles << '|' << l.levelsInUse << '|' << l.range << '|' << l.mean
    << '|' << l.rangeMode << '|' << l.smax << '|' << l.smin << '|' << l.loadingToStressFactor << '|'
    << l.scaleFactor << '|' << l.title << '|' << l.source << '|' << l.referenceStress << '|'
    << l.rangeLow << '|' << l.rangeHigh << '|' << l.scaleFactorLow << '|' << l.scaleFactorHigh
    << '|' << l.levelCount << '|' << l.historyPointCount << '|' << l.remark << '|' << l.shortRemark
    << '|' << l.quantity << '|' << l.displayFactor << '|' << l.unitCaptionBracketed << '|'
    << l.unitCaption;
  // Runs over all level slots, not just those in use, so a stray write behind the last used level
  // shows too.
  for (int i = 0; i <= kMaxLevels; ++i) o << '|' << l.levelValue[i] << '/' << l.levelCycles[i];
  return o.str();
}

// Cycles are a float here, so that a case can hold a fraction such as 90.4 or a count beyond 32
// bits such as 3e9; the selected loading keeps whole numbers.
struct Level {
  float value;
  float cycles;
};

// A record of the loading database in memory; its history file, if any, is written apart.
struct RecordData {
  // The defaults describe a stress record with neither levels nor history, and each test names
  // just the fields it needs. Designated initializers must follow the order of declaration, so
  // moving a field here can break the Put calls below.
  std::string quantity = "Stress ";
  std::vector<Level> levels;
  std::int32_t historyPoints = 0;
  float historyMax = 0, historyMin = 0;
  float maxRange = 0, minRange = 0;
  std::int32_t volume = 0;
  float su = 0, sy = 0, kt = 0;
  float distR = 0, distQ = 0;
  std::string title = "Record";
};

// GoogleTest builds a new fixture object for each test, so state_ starts afresh there, but not
// between the passes of a loop inside one test.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number and the test name keep test runs that go on at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("kavro_selection_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an interrupted run may have left under the same name; a folder that does not
    // exist is no error for remove_all.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    state_.folders.loadingFolder = folder_.string();
    // Records 1 to 5 count as present. A test that uses a higher number must raise this first.
    state_.loadingDatabase.recordCount = 5;
  }
  // Runs after a failed ASSERT as well, so the folder does not outlive the test.
  void TearDown() override { fs::remove_all(folder_); }

  // Overwrites the single values of record r, but only as many level slots as the data has. Levels
  // of an earlier, longer Put stay behind the new ones, and levelCount tells where the valid ones
  // end.
  void Put(int r, const RecordData& data) {
    auto& db = state_.loadingDatabase;
    db.quantity[r] = data.quantity;
    db.levelCount[r] = static_cast<float>(data.levels.size());
    for (std::size_t i = 0; i < data.levels.size(); ++i) {
      // Levels count from 1 in the database, so element 0 of the vector goes to slot 1.
      db.levelValue[r][i + 1] = data.levels[i].value;
      db.levelCycles[r][i + 1] = data.levels[i].cycles;
    }
    db.historyPoints[r] = data.historyPoints;
    db.historyMax[r] = data.historyMax;
    db.historyMin[r] = data.historyMin;
    db.maxRange[r] = data.maxRange;
    db.minRange[r] = data.minRange;
    db.volume[r] = data.volume;
    db.ultimateStrength[r] = data.su;
    db.yieldStrength[r] = data.sy;
    db.kt[r] = data.kt;
    db.distributionR[r] = data.distR;
    db.distributionQ[r] = data.distQ;
    db.title[r] = data.title;
  }

  // Writes the history file of record r under the name that StressHistoryFileName gives. The
  // values are texts, so a case fixes the exact digits in the file.
  void WriteHistory(int r, const std::vector<std::string>& values) {
    // Binary mode keeps the line ends written below as they are on every platform.
    std::ofstream out(folder_ / StressHistoryFileName(r), std::ios::binary);
    // The head line states the true number of values. A disagreement with the record therefore
    // comes from the historyPoints given to Put.
    out << "\"Measured\", " << values.size() << ", 12.5\r\n";
    for (const auto& v : values) out << v << "\r\n";
  }

  // The record number reaches the selection through the panel's shown record, not as an argument.
  // Numbers such as -1 and 21 fit the 16-bit field unchanged, so tests can pass them on purpose.
  LoadingSelectionStatus Select(int r, ScriptedPrompter& prompter) {
    state_.loadingPanel.shownRecord = static_cast<std::int16_t>(r);
    return ApplyLoadingDbBatch(state_, prompter);
  }

  fs::path folder_;
  State state_;
};

// --- One selection per loading kind.

TEST_F(SelectionTest, ConstantAmplitudeTakesTheLevelsWithCycles) {
  // The middle level has no cycles and must drop out: level 3 moves up to slot 2, so two levels
  // are in use while levelCount still reports the three stored ones.
  Put(2, {.levels = {{300, 10}, {200, 0}, {100, 90.4f}},
          .maxRange = 300,
          .minRange = 100,
          .volume = 100,
          .title = "Three levels"});
  state_.problem.loadingKind = engine::loading_kind::kConstant;
  // An arbitrary count that no record here supplies, so the check at the end can tell whether the
  // selection touched it.
  state_.history.pointCount = 17;  // a history selected before
  ScriptedPrompter prompter;
  ASSERT_EQ(Select(2, prompter), LoadingSelectionStatus::kSelected);
  // A stress record with fitting data is taken without a question.
  EXPECT_TRUE(prompter.asked().empty());

  const SelectedLoading& l = state_.loading;
  EXPECT_EQ(l.record, 2);
  EXPECT_EQ(l.source, 1);
  EXPECT_EQ(l.title, "Three levels");
  EXPECT_EQ(l.levelCount, 3);
  EXPECT_EQ(l.levelsInUse, 2);
  EXPECT_EQ(l.levelValue[1], 300.0f);
  EXPECT_EQ(l.levelCycles[1], 10);
  EXPECT_EQ(l.levelValue[2], 100.0f);
  EXPECT_EQ(l.levelCycles[2], 90) << "cycles rounded to a whole number";
  EXPECT_EQ(l.referenceStress, 300.0f);
  EXPECT_EQ(l.range, 300.0f);
  EXPECT_EQ(l.rangeLow, 300.0f);
  EXPECT_EQ(l.rangeHigh, 300.0f);
  EXPECT_EQ(l.mean, 0.0f);
  // Range mode 2 (amplitude about the mean) at start: plus and minus half the range.
  EXPECT_EQ(l.smax, 150.0f);
  EXPECT_EQ(l.smin, -150.0f);
  // The record's volume of 100 becomes the cycles per block.
  EXPECT_EQ(l.blockCycles, 100);
  EXPECT_EQ(l.historyPointCount, 0);
  EXPECT_EQ(l.scaleFactor, 1.0f);
  EXPECT_EQ(l.scaleFactorLow, 1.0f);
  EXPECT_EQ(l.scaleFactorHigh, 1.0f);
  // The record was put in without Su, so the remark reports no material data.
  EXPECT_EQ(l.remark, "DMSE(-)  ");
  EXPECT_EQ(l.shortRemark, "DMSE(-)  ");
  EXPECT_EQ(l.quantity, "Stress ");
  EXPECT_EQ(l.displayFactor, 1.0f);
  EXPECT_EQ(l.loadingToStressFactor, 1.0f);
  EXPECT_EQ(l.unitCaptionBracketed, "[MPa]");
  EXPECT_EQ(l.unitCaption, "MPa");
  EXPECT_TRUE(state_.ui.loadingReady);
  // Without a history the tables are fresh and zero; the point count is left alone.
  for (const auto* table : {&state_.history.values, &state_.history.pristine,
                            &state_.history.cycleRange, &state_.history.cycleMean}) {
    ASSERT_EQ(table->size(), 1002u);
    for (const float v : *table) ASSERT_EQ(v, 0.0f);
  }
  EXPECT_EQ(state_.history.pointCount, 17);
}

TEST_F(SelectionTest, SpectrumDropsEmptyLevelsAndKeepsTheOrder) {
  // In the second case all eight levels are filled and only the fourth is empty, so levels 5 to 8
  // each move down one slot and seven remain.
  const struct {
    std::vector<Level> levels;
    std::vector<Level> kept;
  } cases[] = {
      {{{1.0f, 1000}, {0.8f, 0}, {0.5f, 50}, {0.3f, 0}}, {{1.0f, 1000}, {0.5f, 50}}},
      {{{8, 1}, {7, 2}, {6, 3}, {5, 0}, {4, 5}, {3, 6}, {2, 7}, {1, 8}},
       {{8, 1}, {7, 2}, {6, 3}, {4, 5}, {3, 6}, {2, 7}, {1, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels.size());
    Put(4, {.levels = c.levels, .maxRange = 250, .volume = 1050});
    state_.problem.loadingKind = engine::loading_kind::kSpectrum;
    // Set before the selection, because Smax and Smin are worked out from the range mode in force
    // at that moment.
    state_.loading.rangeMode = range_mode::kMinimum;
    ScriptedPrompter prompter;
    ASSERT_EQ(Select(4, prompter), LoadingSelectionStatus::kSelected);
    const SelectedLoading& l = state_.loading;
    EXPECT_EQ(l.levelCount, static_cast<std::int16_t>(c.levels.size()));
    // An ASSERT, so that a wrong count ends the test before the loop reads levels that were not
    // kept.
    ASSERT_EQ(l.levelsInUse, static_cast<std::int16_t>(c.kept.size()));
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(l.levelValue[i + 1], c.kept[i].value) << i;
      EXPECT_EQ(l.levelCycles[i + 1], c.kept[i].cycles) << i;
    }
    // Range mode 1 (range above the minimum): Smax is the range, Smin 0.
    EXPECT_EQ(l.mean, 0.0f);
    EXPECT_EQ(l.smax, 250.0f);
    EXPECT_EQ(l.smin, 0.0f);
  }
}

TEST_F(SelectionTest, HistoryTakesRangeAndMeanFromTheExtremes) {
  Put(3,
      {.levels = {}, .historyPoints = 5, .historyMax = 200, .historyMin = -100, .title = "Gust"});
  WriteHistory(3, {"-100", "200", "-50", "150", "-100"});
  state_.problem.loadingKind = engine::loading_kind::kHistory;
  // Both modes lead to the same limits by different means. About the mean: (200 - 100) / 2 = 50,
  // and 50 plus and minus 150 gives 200 and -100. Above the minimum: the mean field holds the
  // minimum itself, -100, and adding the range of 300 gives 200.
  const struct {
    std::int16_t rangeMode;
    float mean;
  } cases[] = {{range_mode::kMean, 50.0f}, {range_mode::kMinimum, -100.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rangeMode);
    state_.loading.rangeMode = c.rangeMode;
    ScriptedPrompter prompter;
    ASSERT_EQ(Select(3, prompter), LoadingSelectionStatus::kSelected);
    EXPECT_TRUE(prompter.asked().empty());
    const SelectedLoading& l = state_.loading;
    EXPECT_EQ(l.referenceStress, 300.0f);
    EXPECT_EQ(l.range, 300.0f);
    EXPECT_EQ(l.levelValue[1], 300.0f) << "level 1 holds the range of a record without levels";
    EXPECT_EQ(l.mean, c.mean);
    EXPECT_EQ(l.smax, 200.0f);
    EXPECT_EQ(l.smin, -100.0f);
    EXPECT_EQ(l.historyPointCount, 5);
    EXPECT_EQ(l.levelCount, 0);
    const StressHistory& h = state_.history;
    EXPECT_EQ(h.pointCount, 5);
    const std::vector<float> points{-100, 200, -50, 150, -100};
    // Points count from 1, so five of them need slots 0 to 5, six in all. Checking the size first
    // keeps the loop within the table.
    ASSERT_GE(h.pristine.size(), 6u);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(h.values[i], points[i - 1]);
      EXPECT_EQ(h.pristine[i], points[i - 1]) << "the saved copy";
    }
    // The cycle tables must be large enough for the same point numbers, although they start out
    // empty.
    EXPECT_GE(h.cycleRange.size(), 6u);
    EXPECT_GE(h.cycleMean.size(), 6u);
  }
}

TEST_F(SelectionTest, ARecordWithOnlyADistributionSuitsNoLoadingKind) {
  // A largest range and distribution parameters are present, but no levels and no history points,
  // and each of the three kinds needs one or the other.
  Put(5,
      {.levels = {}, .maxRange = 180, .distR = 1.2f, .distQ = 3.5f, .title = "Distribution only"});
  for (const std::int16_t kind : {engine::loading_kind::kHistory, engine::loading_kind::kSpectrum,
                                  engine::loading_kind::kConstant}) {
    SCOPED_TRACE(kind);
    state_.problem.loadingKind = kind;
    const std::string before = Snapshot(state_.loading);
    ScriptedPrompter prompter;
    EXPECT_EQ(Select(5, prompter), LoadingSelectionStatus::kIncomplete);
    EXPECT_EQ(prompter.asked(), std::vector<Question>{kIncompleteMessage});
    // A new prompter has its beeps on, so the refusal sounds once along with its message.
    EXPECT_EQ(prompter.beeps(), 1u);
    EXPECT_EQ(Snapshot(state_.loading), before);
    // Nothing was selected earlier in this test, so the flag must still have its start value.
    EXPECT_FALSE(state_.ui.loadingReady);
  }
}

// --- Refusals.

TEST_F(SelectionTest, EachKindRefusesTheRecordsThatLackItsData) {
  Put(1, {.levels = {}, .historyPoints = 4, .historyMax = 10, .historyMin = -10});  // history only
  Put(2, {.levels = {{100, 10}}, .maxRange = 100, .volume = 10});                   // levels only
  // A history does not stand in for levels, nor levels for a history. Record 2 is then accepted
  // for both kinds that work on levels, which shows that the refusals depend on the kind and not
  // on the record alone.
  const struct {
    std::int16_t kind;
    int record;
    bool accepted;
  } cases[] = {
      {engine::loading_kind::kSpectrum, 1, false}, {engine::loading_kind::kConstant, 1, false},
      {engine::loading_kind::kHistory, 2, false},  {engine::loading_kind::kSpectrum, 2, true},
      {engine::loading_kind::kConstant, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " record " << c.record);
    state_.problem.loadingKind = c.kind;
    ScriptedPrompter prompter;
    // With beeps off the message must still appear; only the sound is dropped.
    prompter.SetBeeps(false);
    const LoadingSelectionStatus status = Select(c.record, prompter);
    if (c.accepted) {
      EXPECT_EQ(status, LoadingSelectionStatus::kSelected);
      EXPECT_TRUE(prompter.asked().empty());
    } else {
      EXPECT_EQ(status, LoadingSelectionStatus::kIncomplete);
      EXPECT_EQ(prompter.asked(), std::vector<Question>{kIncompleteMessage});
    }
    EXPECT_EQ(prompter.beeps(), 0u) << "beep flag off";
  }
}

TEST_F(SelectionTest, AStrainRecordIsTakenOnlyAfterYes) {
  Put(2, {.quantity = "Strain ", .levels = {{1500, 20}}, .maxRange = 1500, .volume = 20});
  state_.problem.loadingKind = engine::loading_kind::kSpectrum;
  state_.material.elasticModulus = 200000;
  // Closing the question with Cancel counts as a No: both answers decline and leave the selection
  // as it was.
  for (const Answer answer : {Answer::No, Answer::Cancel}) {
    const std::string before = Snapshot(state_.loading);
    // A new prompter for each pass, so that asked() holds the questions of this pass alone.
    ScriptedPrompter prompter({answer});
    EXPECT_EQ(Select(2, prompter), LoadingSelectionStatus::kStrainDeclined);
    EXPECT_EQ(prompter.asked(), std::vector<Question>{kStrainQuestionAsked});
    EXPECT_EQ(Snapshot(state_.loading), before);
  }
  ScriptedPrompter yes({Answer::Yes});
  ASSERT_EQ(Select(2, yes), LoadingSelectionStatus::kSelected);
  // Without a history the record holds pseudo-stresses: shown as strain, 1e6 / E.
  EXPECT_EQ(state_.loading.quantity, "Strain ");
  // 1e6 / 200000 = 5 micro-strain for each MPa, so the stored 1500 is shown as 7500. The factor to
  // stress stays 1, as the stored values are already stresses.
  EXPECT_EQ(state_.loading.displayFactor, 5.0f);
  EXPECT_EQ(state_.loading.loadingToStressFactor, 1.0f);
  EXPECT_EQ(state_.loading.unitCaptionBracketed, "[\u00B5str]");
  EXPECT_EQ(state_.loading.unitCaption, "\u00B5str");
}

TEST_F(SelectionTest, AStrainHistoryIsConvertedWithE) {
  Put(3, {.quantity = "Strain",
          .levels = {},
          .historyPoints = 3,
          .historyMax = 800,
          .historyMin = -400});
  WriteHistory(3, {"0", "800", "-400"});
  state_.problem.loadingKind = engine::loading_kind::kHistory;
  state_.material.elasticModulus = 210000;
  ScriptedPrompter prompter({Answer::Yes});
  ASSERT_EQ(Select(3, prompter), LoadingSelectionStatus::kSelected);
  EXPECT_EQ(state_.loading.quantity, "Strain ");
  // The reverse of a strain record without history: the points are micro-strain already and are
  // shown as stored, while the factor to stress becomes 210000 / 1e6 = 0.21. The maximum of 800
  // thus stands for 168 MPa.
  EXPECT_EQ(state_.loading.displayFactor, 1.0f);
  EXPECT_EQ(state_.loading.loadingToStressFactor, 0.21f);
  EXPECT_EQ(state_.loading.unitCaption, "\u00B5str");
}

TEST_F(SelectionTest, AStandardSpecimenTakesEveryRecordAsALoad) {
  // The quantity is strain, yet the factor and the captions expected below are those of the load:
  // the specimen's category outranks the record's quantity. A stored 20 is shown as 20 / 9.81 =
  // 2.04 T.
  Put(2, {.quantity = "Strain ", .levels = {{20, 100}}, .maxRange = 20, .volume = 100});
  state_.problem.loadingKind = engine::loading_kind::kConstant;
  state_.geometry.category = geometry::category::kStandard;
  state_.display.loadFactor = 1.0f / 9.81f;
  state_.display.loadCaption = "T";
  state_.display.loadCaptionBracketed = "[T]";
  ScriptedPrompter prompter({Answer::Yes});
  ASSERT_EQ(Select(2, prompter), LoadingSelectionStatus::kSelected);
  EXPECT_EQ(state_.loading.displayFactor, 1.0f / 9.81f);
  EXPECT_EQ(state_.loading.loadingToStressFactor, 1.0f);
  EXPECT_EQ(state_.loading.unitCaptionBracketed, "[T]");
  EXPECT_EQ(state_.loading.unitCaption, "T");
}

// A history is taken wherever it starts: at an extreme, at 0, or between its extremes (a
// measured signal mostly does), as the batch's --history and "Import History..." take it.
TEST_F(SelectionTest, AHistoryIsTakenWhereverItStarts) {
  state_.problem.loadingKind = engine::loading_kind::kHistory;
  const struct {
    const char* first;
    float value;
  } cases[] = {
      {"-100.05", -100.05f},  // 0.05 % from the minimum
      {"199.9", 199.9f},      // 0.05 % from the maximum
      {"0", 0.0f},
      {"-101", -101.0f},      // 1 % from the minimum
      {"198", 198.0f},        // 1 % from the maximum
      {"35", 35.0f},          // half way between them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    Put(3, {.levels = {}, .historyPoints = 4, .historyMax = 200, .historyMin = -100});
    // Only the first point varies. The starts at -100.05 and -101 even lie below the minimum noted
    // in the record, and the history is still taken.
    WriteHistory(3, {c.first, "200", "-100", "150"});
    // Without this reset, the record number and point count left by the previous pass would
    // satisfy the checks below even if this selection did nothing.
    state_.loading = SelectedLoading{};
    state_.history = StressHistory{};
    ScriptedPrompter prompter;
    EXPECT_EQ(Select(3, prompter), LoadingSelectionStatus::kSelected);
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_EQ(prompter.beeps(), 0u);
    EXPECT_EQ(state_.loading.record, 3);
    ASSERT_EQ(state_.history.pointCount, 4);
    EXPECT_EQ(state_.history.values[1], c.value);
    EXPECT_EQ(state_.history.values[4], 150.0f);
  }
}

TEST_F(SelectionTest, ARefusedHistoryLeavesTheSelectedOneInPlace) {
  // Record 3 is selected with its history; record 4's history file is missing or wrong.
  state_.problem.loadingKind = engine::loading_kind::kHistory;
  Put(3, {.levels = {}, .historyPoints = 3, .historyMax = 50, .historyMin = -50});
  WriteHistory(3, {"50", "-50", "50"});
  ScriptedPrompter first;
  ASSERT_EQ(Select(3, first), LoadingSelectionStatus::kSelected);
  const std::string selected = Snapshot(state_.loading);
  // A copy, not a reference, so that it keeps the points of record 3 whatever the later calls do
  // to the state.
  const std::vector<float> values = state_.history.values;

  // The record notes three points but no file is written yet, so the first attempt fails on the
  // missing file and not on the record's data.
  Put(4, {.levels = {}, .historyPoints = 3, .historyMax = 10, .historyMin = -10});
  ScriptedPrompter missing;
  EXPECT_EQ(Select(4, missing), LoadingSelectionStatus::kHistoryUnreadable);
  // The reader has already told the user what failed, so the selection must not add its own
  // message about incomplete data.
  ASSERT_EQ(missing.asked().size(), 1u) << "only the history reader's message";
  EXPECT_EQ(missing.asked()[0].title, "Stress History");

  WriteHistory(4, {"7", "10", "-10", "5"});  // four points where the record notes three
  ScriptedPrompter wrong;
  EXPECT_EQ(Select(4, wrong), LoadingSelectionStatus::kHistoryUnreadable);
  EXPECT_EQ(wrong.asked().size(), 1u);

  EXPECT_EQ(Snapshot(state_.loading), selected);
  // Comparing the points matters here, because records 3 and 4 both note three points and the
  // count alone could not tell them apart.
  EXPECT_EQ(state_.history.values, values);
  EXPECT_EQ(state_.history.pointCount, 3);
}

TEST_F(SelectionTest, ARecordOutsideTheDatabaseIsIncomplete) {
  Put(2, {.levels = {{100, 10}}, .maxRange = 100});
  // Record 2 has a level with cycles, so it is the record count that shuts it out. The other
  // numbers lie below the first record or past the last slot of 20.
  state_.loadingDatabase.recordCount = 1;
  for (const int r : {0, 2, 21, -1}) {
    ScriptedPrompter prompter;
    EXPECT_EQ(Select(r, prompter), LoadingSelectionStatus::kIncomplete) << r;
  }
}

TEST_F(SelectionTest, ALevelWithTooManyCyclesChangesNothing) {
  // 3e9 is above 2147483647, the largest value of the 32-bit cycle counts. The level before it is
  // valid, so a selection that stored levels one by one would already have changed slot 1 by the
  // time it failed.
  Put(2, {.levels = {{100, 10}, {50, 3e9f}}, .maxRange = 100});
  state_.problem.loadingKind = engine::loading_kind::kSpectrum;
  const std::string before = Snapshot(state_.loading);
  ScriptedPrompter prompter;
  // This failure comes as an exception, not as a status, so a caller that looks only at the
  // returned value would miss it.
  EXPECT_THROW(Select(2, prompter), platform::runtime::RuntimeError);
  EXPECT_EQ(Snapshot(state_.loading), before);
}

// --- Remarks on the material of the measurement.

TEST_F(SelectionTest, TheRemarkNamesSuSyAndKtInDisplayUnits) {
  // Sy and Kt are filled in every case, so Su alone decides between the two remarks: 0 and 1.0001
  // both count as not given. The stress factor scales Su and Sy, while Kf stays 2.5 because it is
  // a ratio.
  const struct {
    float su;
    float stressFactor;
    const char* remark;
    const char* shortRemark;
  } cases[] = {
      {1.0001f, 1.0f, "DMSE(-)  ", "DMSE(-)  "},
      {0.0f, 1.0f, "DMSE(-)  ", "DMSE(-)  "},
      {600.0f, 1.0f, "DMSE(+): Su=600, Sy=450, Kf=2.5 ", "DMSE(+): 600/450/2.5 "},
      // ksi: 600 / 6.895 = 87.02, 450 / 6.895 = 65.26; the mask has no decimals.
      {600.0f, 1.0f / 6.895f, "DMSE(+): Su=87, Sy=65, Kf=2.5 ", "DMSE(+): 87/65/2.5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remark);
    Put(2, {.levels = {{100, 10}}, .maxRange = 100, .su = c.su, .sy = 450, .kt = 2.5f});
    state_.problem.loadingKind = engine::loading_kind::kConstant;
    // Set on every pass, since the state carries the factor of the previous case along.
    state_.display.stressFactor = c.stressFactor;
    ScriptedPrompter prompter;
    ASSERT_EQ(Select(2, prompter), LoadingSelectionStatus::kSelected);
    EXPECT_EQ(state_.loading.remark, c.remark);
    EXPECT_EQ(state_.loading.shortRemark, c.shortRemark);
  }
}

}  // namespace
}  // namespace kavro::loading

namespace kavro::loading {
namespace {

// The cycles per block a loading that becomes a constant amplitude takes: its own when the box
// accepts them (10 to 1000), else the record's block volume or the cycles of its history,
// (points - 1) / 2 rounded half to even, held to 10 to 1000; 500 without either.
TEST(SeedConstantBlockCycles, TakesTheRecordsCyclesWithinTheBoxRange) {
  struct Case {
    const char* what;
    std::int32_t own, volume, points, seeded;
  };
  // The first usable source wins: in the first case the own 300 is kept although the volume is
  // 1000000. In the seventh, the own 2000 lies outside the box range, so the volume is taken and
  // then held to 1000.
  const Case cases[] = {
      {"own count kept", 300, 1000000, 0, 300},
      {"own bounds kept", 10, 0, 40, 10},
      {"history of 40 points: 19.5 to 20", 0, 0, 40, 20},
      {"history of 42 points: 20.5 to 20", 0, 0, 42, 20},
      {"history of 5000 points: 2499.5 held to 1000", 0, 0, 5000, 1000},
      {"history of 9 points: 4 held to 10", 0, 0, 9, 10},
      {"spectrum of 10^6 cycles held to 1000", 2000, 1000000, 0, 1000},
      {"spectrum of 600 cycles", 0, 600, 0, 600},
      {"nothing in the record", 0, 0, 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectedLoading loading;
    // The volume and the points go into slot 2 to match this number; a lookup in any other slot
    // would find zeros and give 500.
    loading.record = 2;
    loading.blockCycles = c.own;
    loading.recordVolume[2] = c.volume;
    loading.recordPoints[2] = c.points;
    // Works in place: the own count in blockCycles is the input and is overwritten by the result.
    SeedConstantBlockCycles(loading);
    EXPECT_EQ(loading.blockCycles, c.seeded);
  }
}

}  // namespace
}  // namespace kavro::loading
