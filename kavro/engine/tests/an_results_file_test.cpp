// The a-N results file as a run writes it: two golden files whose every item was worked out from
// the file's layout and the hand-followed growth of the problems of results_file_setup.h, the
// law-constant lists, the 200-row limit, the deletion of a file whose crack barely grew, the
// first row of a run that ends in its first step, and the errors of the header write.

#include "kavro/engine/an_results_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/data_box_hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/engine/tests/results_file_setup.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::engine {
namespace {

namespace rt = platform::runtime;
using testing::FunctionSifLibrary;
using testing::RecordingResidualModelLibrary;
using testing::ScratchFolder;

std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

using Problem = State (*)(FunctionSifLibrary&, const std::filesystem::path&);

// A crack with points A and B and an edge crack: the header, the first row (lines 11 and 12
// with the totals of the first step), one row every write interval, a last row at the end
// (2.666... = 16 reversals / 2 / 3 at 15 digits) and the terminating row.
TEST(AnResultsFile, SmallRunsMatchTheirGoldenFiles) {
  struct Row {
    const char* golden;
    Problem problem;
    double finalCrack;
  } rows[] = {
      {"golden_two_point.pro", testing::TwoPointResultsProblem, 1.0 + 9 * testing::kCycleGrowth},
      {"golden_one_point.pro", testing::OnePointResultsProblem, 1.0 + 8 * testing::kCycleGrowth},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "run.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = row.problem(sif, file);
    testing::DataBoxHooks<NullEngineHooks> hooks(state);
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << row.golden;
    EXPECT_EQ(state.result.crackDepth, row.finalCrack) << row.golden;
    EXPECT_EQ(state.run.resultsFileFlag, 1) << row.golden;
    EXPECT_FALSE(state.run.anRowsCutShort) << row.golden;
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kNone) << row.golden;
    EXPECT_EQ(testing::ReadBytes(file), testing::ReadBytes(DataFile(row.golden))) << row.golden;
  }
}

// Lines 4 and 5: a value per listed segment with a sign place; "/" after each when the
// material has more than one segment; Paris, Forman and Walker list the first segment only;
// the gamma list repeats the first segment's gamma without "/".
TEST(AnResultsFile, LawConstantLists) {
  struct Row {
    std::int16_t law;
    std::int16_t segments;
    LawConstantList list;
    std::string expected;
  } rows[] = {
      {growth_law::kParis, 1, LawConstantList::kCoefficient, " 6.9E-12"},
      {growth_law::kParis, 2, LawConstantList::kCoefficient, " 6.9E-12/"},
      {growth_law::kWalker, 3, LawConstantList::kThreshold, " 4/"},
      {growth_law::kForman, 1, LawConstantList::kGamma, " .5"},
      {growth_law::kTwoParameter, 2, LawConstantList::kCoefficient, " 6.9E-12/ 4.07E-12/"},
      {growth_law::kTwoParameter, 2, LawConstantList::kExponent, " 3/ 3.2/"},
      {growth_law::kTwoParameter, 2, LawConstantList::kThreshold, " 4/ 14/"},
      {growth_law::kTwoParameter, 2, LawConstantList::kGamma, " .5 .5"},
      {growth_law::kCustom, 3, LawConstantList::kExponent, " 3/ 3.2/ 3.3/"},
      {growth_law::kCustom, 3, LawConstantList::kGamma, " .5 .5 .5"},
  };
  for (const Row& row : rows) {
    ProblemDefinition problem;
    problem.growthLaw = row.law;
    material::FcgMaterialData material;  // C 6.9e-12, 4.07e-12, ...; p 0.5, 0.4, ...
    material.law = row.law;
    material.segmentCount = row.segments;
    material.segmentGamma[2] = 0.6f;
    EXPECT_EQ(AnResultsLawList(problem, material, row.list), row.expected)
        << row.law << " " << row.segments;
  }
  material::FcgMaterialData negative;
  negative.segmentCount = 1;
  negative.segmentK[1] = -1.5f;
  EXPECT_EQ(AnResultsLawList(ProblemDefinition{}, negative, LawConstantList::kThreshold), "-1.5");
}

// Line 4 gives the loading kind of the job and line 6 its count: a spectrum or constant
// amplitude written out as reversals for the run stays a spectrum (levels in use) or constant
// amplitude; a history gives the points of the record's history.
TEST(AnResultsFile, HeaderNamesTheLoadingOfTheJob) {
  struct Row {
    const char* what;
    std::int16_t kindInForce;
    std::int16_t savedKind;
    std::string line4Tail;
    std::string line6;
  } rows[] = {
      {"spectrum written out", loading_kind::kHistory, loading_kind::kSpectrum, " 0  2  1  1 ",
       " 150 -50  2  3 "},
      {"constant amplitude", loading_kind::kConstant, loading_kind::kConstant, " 0  3  1  1 ",
       " 150 -50  2  3 "},
      {"history", loading_kind::kHistory, loading_kind::kHistory, " 0  1  1  1 ",
       " 150 -50  2  9 "},
  };
  for (const Row& row : rows) {
    State state;
    state.problem.loadingKind = row.kindInForce;
    state.problem.savedLoadingKind = row.savedKind;
    state.problem.growthMode = growth_mode::kCycleByCycle;
    state.problem.meanStress = option::kAccount;
    state.loading.record = 1;
    state.loading.recordPoints[1] = 9;
    state.loading.levelsInUse = 3;
    state.loading.smax = 150;
    state.loading.smin = -50;
    const std::vector<std::string> lines = Lines(AnResultsHeader(state, state.dataBox.subject));
    ASSERT_GE(lines.size(), 6u) << row.what;
    EXPECT_TRUE(EndsWith(lines[3], "\r" + row.line4Tail)) << row.what << ": " << lines[3];
    EXPECT_EQ(lines[5], row.line6) << row.what;
  }
}

// After the 200th data row the file gets its terminating row and is closed, the flag becomes 0
// and the run goes on to its end; the file stays also when the crack grew less than 0.1 mm.
TEST(AnResultsFile, TwoHundredRowsAtMost) {
  // Growth per cycle 2^-30 x 1000 x (256 x perUnitStress)^4 mm: 0.003814697265625 at dK = 8,
  // 0.0002384185791015625 at dK = 4; row 200 holds a = 1 + 200 x that (15 digits).
  struct Row {
    double perUnitStress;
    double finalCrack;
    std::int64_t cycles;
    std::string preRow;
    std::string row200;
  } rows[] = {
      {1.0 / 32, 2.0, 263, " 8  0 ", " 1.762939453125  200  8  0 "},     // 1 / 0.0038 = 262.1
      {1.0 / 64, 1.05, 210, " 4  0 ", " 1.04768371582031  200  4  0 "},  // 0.05 / 0.00024
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "limit.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::OnePointResultsProblem(sif, file);
    const double k = row.perUnitStress;
    sif.applied1 = [k](double) { return k; };
    state.crack.finalCrack = row.finalCrack;
    state.run.writeFrequency = 1;
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);

    EXPECT_EQ(state.run.cycleCounter, row.cycles) << row.finalCrack;
    EXPECT_EQ(state.run.resultsFileFlag, 0) << row.finalCrack;
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << row.finalCrack;
    const rt::Question& q = hooks.scripted().asked()[0];
    EXPECT_EQ(q.text, "Can't write more results to file.\r\n   Set the new write frequency...");
    EXPECT_EQ(q.title, "Crack Growth Results");
    EXPECT_EQ(q.icon, rt::Icon::Exclamation);
    EXPECT_EQ(q.buttons, rt::Buttons::Ok);
    // The file stopped short of the run's end: so the run says. It is no failure.
    EXPECT_TRUE(state.run.anRowsCutShort) << row.finalCrack;
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kNone) << row.finalCrack;

    ASSERT_TRUE(std::filesystem::exists(file)) << row.finalCrack;
    const std::vector<std::string> lines = Lines(testing::ReadBytes(file));
    // Lines 1 to 11, the pre-row, 200 rows, the terminating row.
    ASSERT_EQ(lines.size(), 11u + 1u + 200u + 1u) << row.finalCrack;
    EXPECT_EQ(lines[11], row.preRow);
    EXPECT_EQ(lines[211], row.row200);
    EXPECT_EQ(lines[212], " 0  0  1  1  1 ");
  }
}

// The end of a run deletes the file when the crack grew less than 0.1 mm and its aspect ratio
// changed by less than 0.1 (also a file that was there before the run); a larger change of the
// aspect ratio keeps it.
TEST(AnResultsFile, SmallGrowthDeletesTheFile) {
  struct Row {
    const char* what;
    bool twoPoint;
    double finalCrack;
    bool kept;
  } rows[] = {
      // dK = 8: 0.0038 mm per cycle, 14 cycles to 1.05 (growth 0.053).
      {"edge crack, 0.05 mm", false, 1.05, false},
      // a/c0 = 1.5 with c fixed: 24 cycles to 1.09 (growth 0.092), a/c from 1.5 to 1.637.
      {"surface crack, a/c + 0.14", true, 1.09, true},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "small.pro";
    {
      std::ofstream old(file, std::ios::binary);
      old << "an older file";
    }
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = row.twoPoint ? testing::TwoPointResultsProblem(sif, file)
                               : testing::OnePointResultsProblem(sif, file);
    sif.applied1 = [](double) { return 1.0 / 32; };
    state.crack.finalCrack = row.finalCrack;
    if (row.twoPoint) {
      state.crack.initialAspectRatio = 1.5;
      state.mcs.nominalInitialAspectRatio = 1.5;
    }
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << row.what;
    EXPECT_LT(state.result.crackDepth - 1.0, 0.1) << row.what;
    EXPECT_EQ(std::filesystem::exists(file), row.kept) << row.what;
    if (row.kept) {
      EXPECT_TRUE(EndsWith(testing::ReadBytes(file), " 0  0  1  1  1 \r\n"));
    }
  }
}

// A run that ends in its first step (here at the toughness, or by Break) has written no pre-row
// after the header; the end writes it before the last row, so that the items still line up as
// the first row, the last row and the terminating row. The last row's length is that of the
// crack as it is (c = 2), also when the run ended at the toughness, before the shape test of
// the step had set a/c. dK = 32: 0.9765625 mm per cycle.
TEST(AnResultsFile, RunEndingInItsFirstStepStillHasItsFirstRow) {
  for (const bool byBreak : {false, true}) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "first.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::TwoPointResultsProblem(sif, file);
    sif.applied1 = [](double) { return 1.0 / 8; };
    state.crack.finalCrack = 5.0;
    RecordingEngineHooks hooks;
    if (byBreak) {
      hooks.onYield = [&](std::int64_t n) {
        if (n == 2) state.run.breakFlag = true;  // the Yield of the first step
      };
    } else {
      state.constants.kc = 32.0f;
    }
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.endMark, byBreak ? "" : " (BF)");
    EXPECT_EQ(state.run.cycleCounter, 1);
    EXPECT_TRUE(EndsWith(testing::ReadBytes(file),
                         " 1  0 \r\n"
                         " 2  32  1 \r\n"
                         " 1.9765625  .5  2  32  1 \r\n"
                         " 0  0  1  1  1 \r\n"))
        << byBreak << testing::ReadBytes(file);
  }
}

// The file holds the curve of the deterministic run or of the reference sample; the later
// samples of a simulation neither replace nor delete it.
TEST(AnResultsFile, OnlyTheReferenceSampleWritesTheFile) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "sample.pro";
  {
    std::ofstream old(file, std::ios::binary);
    old << "reference sample";
  }
  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  State state = testing::TwoPointResultsProblem(sif, file);
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.fastSimulation = 0;
  state.mcs.sampleCounter = 3;
  NullEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.outcome, 1);
  EXPECT_EQ(testing::ReadBytes(file), "reference sample");
}

// A write frequency below 1 counts as 1 (a row every cycle), in the header as in the rows.
TEST(AnResultsFile, WriteFrequencyBelowOneCountsAsOne) {
  for (const std::int32_t frequency : {0, -5}) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "freq.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::OnePointResultsProblem(sif, file);
    state.run.writeFrequency = frequency;
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    const std::vector<std::string> lines = Lines(testing::ReadBytes(file));
    // Rows after cycles 1 to 7; cycle 8 passes af and ends the run before its row, so the
    // last row follows.
    ASSERT_EQ(lines.size(), 11u + 1u + 7u + 1u + 1u) << frequency;
    EXPECT_EQ(lines[1].substr(0, 8), "-10  1  ") << frequency;
    EXPECT_EQ(lines[12], " 1.06103515625  1  16  0 ") << frequency;
    EXPECT_EQ(lines[18], " 1.42724609375  7  16  0 ") << frequency;
    EXPECT_EQ(lines[19], " 1.48828125  8  16  0 ") << frequency;
  }
}

// The folder of the file disappears while the run is paused. A pause after that cannot write
// the rows: the error ends the run as Break does. Without a further pause the rows go to the
// file at the end: the error is shown and the run keeps its result.
TEST(AnResultsFile, WriteErrorsAfterTheStart) {
  struct Row {
    const char* what;
    bool pauseAgain;
    std::string message;
    std::int64_t cycles;
  } rows[] = {
      {"at a pause", true, "Path not found\r\nMust stop calculations...", 5},
      {"at the end", false, "Path not found\r\nSorry, can't write the data to file! ", 9},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "gone" / "run.pro";
    std::filesystem::create_directories(file.parent_path());
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::TwoPointResultsProblem(sif, file);
    RecordingEngineHooks hooks;
    hooks.scripted().SetBeeps(false);
    hooks.onYield = [&](std::int64_t) {
      const std::int64_t cycles = state.run.cycleCounter / 2;
      if (cycles == 3 || (row.pauseAgain && cycles == 5)) state.run.pauseFlag = true;
    };
    IntegrateCrackGrowth(state, hooks, sif, models);
    ASSERT_TRUE(state.run.integrator.paused) << row.what;
    std::filesystem::remove_all(file.parent_path());
    IntegrateCrackGrowth(state, hooks, sif, models);

    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << row.what;
    EXPECT_EQ(hooks.scripted().asked()[0].text, row.message) << row.what;
    EXPECT_EQ(hooks.scripted().asked()[0].title, " Crack Growth Analysis") << row.what;
    EXPECT_FALSE(state.run.pauseFlag) << row.what;
    EXPECT_FALSE(state.run.integrator.paused) << row.what;
    EXPECT_EQ(state.run.outcome, 1) << row.what;
    EXPECT_EQ(state.run.cycleCounter, row.cycles) << row.what;
    EXPECT_EQ(state.result.life, static_cast<float>(row.cycles / 500.0)) << row.what;
    EXPECT_EQ(state.run.breakFlag, row.pauseAgain) << row.what;
    // Either way the file was not written: the run's failure names it.
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kUnwritable) << row.what;
    EXPECT_EQ(state.run.failure.message, "Path not found") << row.what;
    EXPECT_EQ(state.run.failure.file, file.string()) << row.what;
  }
}

// The flag switched off while the run is paused: no further rows, but the file still gets its
// last row and terminating row when the run ends.
TEST(AnResultsFile, FlagSwitchedOffDuringAPauseStillEndsTheFile) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "off.pro";
  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  State state = testing::TwoPointResultsProblem(sif, file);
  testing::DataBoxHooks<RecordingEngineHooks> hooks(state);
  hooks.onYield = [&](std::int64_t) {
    if (state.run.cycleCounter == 6) state.run.pauseFlag = true;  // after cycle 3
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  ASSERT_TRUE(state.run.integrator.paused);
  state.run.resultsFileFlag = 0;
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(state.run.cycleCounter, 9);
  const std::string golden = testing::ReadBytes(DataFile("golden_two_point.pro"));
  const std::vector<std::string> lines = Lines(golden);
  std::string expected;
  for (std::size_t i = 0; i < 13; ++i) expected += lines[i] + "\r\n";  // up to the row of cycle 2
  expected += lines[16] + "\r\n" + lines[17] + "\r\n";                 // last row, end
  EXPECT_EQ(testing::ReadBytes(file), expected);
}

// A prompter that answers Retry and makes the missing folder before it does, as a user who puts
// the disk back would.
class MakeFolderThenRetry : public rt::Prompter {
 public:
  explicit MakeFolderThenRetry(std::filesystem::path folder) : folder_(std::move(folder)) {}
  rt::Answer Ask(const rt::Question& question) override {
    asked.push_back(question);
    std::filesystem::create_directories(folder_);
    return rt::Answer::Retry;
  }
  void Sound() override { ++beeps; }
  std::vector<rt::Question> asked;
  int beeps = 0;

 private:
  std::filesystem::path folder_;
};

class HooksWith : public NullEngineHooks {
 public:
  explicit HooksWith(rt::Prompter& prompter) : prompter_(prompter) {}
  rt::Prompter& prompter() override { return prompter_; }

 private:
  rt::Prompter& prompter_;
};

// A header that cannot be written asks Retry / Cancel: Retry writes it again (here the folder is
// back and the file is complete), Cancel goes on without the file (flag 0). Each failure beeps.
TEST(AnResultsFile, HeaderWriteErrorOffersRetryAndCancel) {
  const rt::Question expected{"Path not found\r\nSorry, can't write the data to file! ",
                              " Crack Growth Analysis", rt::Buttons::RetryCancel, rt::Icon::None,
                              1};
  {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "missing" / "run.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::TwoPointResultsProblem(sif, file);
    RecordingEngineHooks hooks;
    hooks.scripted().AddAnswer(rt::Answer::Retry);
    hooks.scripted().AddAnswer(rt::Answer::Cancel);
    IntegrateCrackGrowth(state, hooks, sif, models);
    ASSERT_EQ(hooks.scripted().asked().size(), 2u);
    EXPECT_EQ(hooks.scripted().asked()[0], expected);
    EXPECT_EQ(hooks.scripted().asked()[1], expected);
    EXPECT_EQ(hooks.scripted().beeps(), 2u);
    EXPECT_EQ(state.run.resultsFileFlag, 0);
    EXPECT_EQ(state.run.outcome, 1);
    EXPECT_EQ(state.result.crackDepth, 1.0 + 9 * testing::kCycleGrowth);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Cancel is the user's choice to go on without the file: no failure.
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kNone);
  }
  {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "missing" / "run.pro";
    FunctionSifLibrary sif;
    RecordingResidualModelLibrary models;
    State state = testing::TwoPointResultsProblem(sif, file);
    MakeFolderThenRetry prompter(folder / "missing");
    prompter.SetBeeps(false);
    testing::DataBoxHooks<HooksWith> hooks(state, prompter);
    IntegrateCrackGrowth(state, hooks, sif, models);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], expected);
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_EQ(state.run.resultsFileFlag, 1);
    EXPECT_EQ(testing::ReadBytes(file), testing::ReadBytes(DataFile("golden_two_point.pro")));
  }
}

// A full disk while the header is written stops the run before its first step: "Disk full" and
// "Must stop calculations...", the crack stays ai, no file, and the break flag stops a
// simulation. (The file-size limit of the process stands in for the full disk.)
TEST(AnResultsFile, FullDiskAtTheStartStopsTheRun) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "full.pro";
  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  State state = testing::TwoPointResultsProblem(sif, file);
  RecordingEngineHooks hooks;

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 16;
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    ::signal(SIGXFSZ, oldHandler);
    GTEST_SKIP() << "cannot lower the file-size limit";
  }
  IntegrateCrackGrowth(state, hooks, sif, models);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0],
            (rt::Question{"Disk full\r\nMust stop calculations...", " Crack Growth Analysis",
                          rt::Buttons::Ok, rt::Icon::Information, 1}));
  EXPECT_EQ(hooks.scripted().beeps(), 1u);
  EXPECT_TRUE(state.run.breakFlag);
  EXPECT_EQ(state.result.crackDepth, 1.0);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_EQ(state.result.life, 0.0f);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_EQ(state.run.failure.kind, RunFailureKind::kUnwritable);
  EXPECT_EQ(state.run.failure.message, "Disk full");
  EXPECT_EQ(state.run.failure.file, file.string());
}

// The window's events run before each retry of the header: a Break clicked meanwhile (or the
// signal of the batch command) ends the retries, and the run with them before its first step,
// as Break ends it: no file, the crack still ai, no life; the user stopped it, so no failure.
TEST(AnResultsFile, BreakEndsTheRetriesOfTheHeader) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "missing" / "run.pro";
  FunctionSifLibrary sif;
  RecordingResidualModelLibrary models;
  State state = testing::TwoPointResultsProblem(sif, file);
  RecordingEngineHooks hooks;
  for (int i = 0; i < 10; ++i) hooks.scripted().AddAnswer(rt::Answer::Retry);
  hooks.scripted().AddAnswer(rt::Answer::Cancel);  // (not reached: the Break ends the retries)
  hooks.onYield = [&](std::int64_t) {
    if (hooks.scripted().asked().size() == 3) state.run.breakFlag = true;
  };
  IntegrateCrackGrowth(state, hooks, sif, models);
  EXPECT_EQ(hooks.scripted().asked().size(), 3u);
  EXPECT_TRUE(state.run.breakFlag);
  EXPECT_TRUE(state.run.passCut);
  EXPECT_EQ(state.result.crackDepth, 1.0);
  EXPECT_EQ(state.run.cycleCounter, 0);
  EXPECT_EQ(state.run.failure.kind, RunFailureKind::kNone);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The header's texts that come from the user or from a file (loading and material titles, the
// two table names, the Kt marker as the geometry holds it) are read back whole by the item
// reader of the a-N views, commas and the marker's leading blank included, and every item after
// them stays in its place.
TEST(AnResultsFile, HeaderTextsReadBackWhole) {
  ScratchFolder folder;
  FunctionSifLibrary sif;
  State state = testing::TwoPointResultsProblem(sif, folder / "texts.pro");
  state.loading.title = "CA, 0-256";
  state.material.title = "S355, plate";
  state.tables.crackLoadingName = "Weld toe, FE";
  state.tables.residualName = "Shot, peened";
  state.geometry.constraint = 2;
  rt::TextFileReader in =
      rt::TextFileReader::FromText(AnResultsHeader(state, state.dataBox.subject));
  const auto skipNumbers = [&in](int count) {
    for (int i = 0; i < count; ++i) in.InputNumber();
  };
  EXPECT_EQ(in.InputText(), "Golden run");
  EXPECT_EQ(in.InputNumber(), -10.0);
  skipNumbers(5);  // write frequency, corner, t, W, compact-specimen code
  EXPECT_EQ(in.InputText(), "CA, 0-256");
  skipNumbers(3);  // cylinder crack, two-point flag, Kt
  EXPECT_EQ(in.InputText(), " (C)");
  skipNumbers(5);  // category, side, joint, case, loading option
  EXPECT_EQ(in.InputText(), "2");  // Kth list
  skipNumbers(4);                  // R, loading kind, 1, growth mode
  EXPECT_EQ(in.InputText(), "S355, plate");
  in.InputText();  // C list
  in.InputText();  // n list
  skipNumbers(2);  // Kc, growth law
  in.InputText();  // gamma list
  skipNumbers(4);  // Smax, Smin, mean-stress option, count
  skipNumbers(3);  // first and last S, crack-loading type
  EXPECT_EQ(in.InputText(), "Weld toe, FE");
  skipNumbers(2);  // residual-stress option, fres
  EXPECT_EQ(in.InputText(), "Shot, peened");
  EXPECT_EQ(in.InputText(), "R-R/C-C/MSE(-)");
  EXPECT_EQ(in.InputNumber(), 0.0);  // K-table flag
  EXPECT_EQ(in.InputNumber(), 2.0);  // constraint code
  EXPECT_EQ(in.InputNumber(), 1.0);  // nominal initial crack
}

// A write that fails part-way (the file-size limit of the process stands in for a full disk)
// leaves the a-N file as it was before the append: the part of the rows that went out is cut
// back, so a reader never meets half a row.
TEST(AnResultsFile, AFailedAppendIsCutBack) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "cut.pro";
  const std::string before = "\"Header\"\r\n-10  1 \r\n";
  {
    std::ofstream out(file, std::ios::binary);
    out << before;
  }
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = before.size() + 8;  // room for a part of the rows only
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    ::signal(SIGXFSZ, oldHandler);
    GTEST_SKIP() << "cannot lower the file-size limit";
  }
  int number = 0;
  try {
    AppendToAnResultsFile(file, " 1.5  2  3  4 \r\n 1.75  4  5  6 \r\n");
  } catch (const rt::RuntimeError& error) {
    number = error.number();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(number, rt::RuntimeError::kDiskFull);
  EXPECT_EQ(testing::ReadBytes(file), before);
}

}  // namespace
}  // namespace kavro::engine
