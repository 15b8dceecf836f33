// The results file: every version read from fixtures written by hand from the layout (texts
// without quotes, as earlier programs wrote them), the quoted texts of this writer read back,
// and saved copies.
#include "tiven/simulation/notch_results_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/tests/test_support.h"
#include "tiven/state.h"

namespace tiven::simulation {
namespace {

using platform::runtime::RuntimeError;
using platform::runtime::ScriptedPrompter;
using platform::runtime::TextFileReader;
using platform::runtime::TextFileWriter;
using testing::CrLfLines;
using testing::FixturePath;
using testing::ReadBytes;
using testing::ScratchFolder;

// Checks that header files of versions -3, -2, -1 and -12 read back field by field, that a written
// header returns equal in both layouts, and that saving an older file as a copy brings it to
// version -3. The fixture tests go through this reader and ExpectCommonFields, which holds the
// values the single-channel fixtures share. The writer tests build their input with CommaHeader,
// and the round trip compares it with ExpectSameHeader. Each test that writes works in a
// ScratchFolder of its own and finishes writing before it reads the path again.
NotchResultsHeader ReadFixtureHeader(const std::string& name) {
  TextFileReader in(FixturePath(name));
  return ReadNotchResultsHeader(in);
}

// The fields every fixture shares (lines 2 to 5 and 9 to 17).
void ExpectCommonFields(const NotchResultsHeader& h, const std::string& name) {
  // The helper runs once per fixture and again for the saved copy, so a failure has to say which
  // header it came from.
  SCOPED_TRACE(name);
  EXPECT_EQ(h.loadingTitle, "Block loading A");
  EXPECT_EQ(h.loadingKind, 2);
  EXPECT_EQ(h.materialName, "SAE 1045");
  // The f suffix matters here and below: EXPECT_EQ is exact, and a double literal such as 0.15
  // does not equal the float nearest to it.
  EXPECT_EQ(h.s1, 120.5f);
  EXPECT_EQ(h.s2, -20.0f);
  EXPECT_EQ(h.count, 4);
  EXPECT_EQ(h.loadingRemark, "DMSE(-)");  // unquoted: trailing blanks are not kept
  EXPECT_EQ(h.loadingUnitFactor, 1.0f);
  EXPECT_EQ(h.stressState, 1);
  EXPECT_EQ(h.correlated, 0);
  EXPECT_EQ(h.loadingMode, 2);
  EXPECT_EQ(h.loOverRo, 50.0f);
  EXPECT_EQ(h.kt, 2.5f);
  EXPECT_EQ(h.sr, -30.0f);
  EXPECT_EQ(h.sy, 350.0f);
  EXPECT_EQ(h.nu, 0.3f);
  EXPECT_EQ(h.e, 207000.0f);
  EXPECT_EQ(h.kPrime, 1200.0f);
  EXPECT_EQ(h.nPrime, 0.15f);
  EXPECT_EQ(h.sf, 1100.0f);
  EXPECT_EQ(h.b, -0.09f);
  EXPECT_EQ(h.ef, 0.6f);
  EXPECT_EQ(h.c, -0.55f);
  const std::int16_t types[] = {2, 1, -1, 3, 0, 5, 0, 0};
  const float covs[] = {0.1f, 0.15f, 0.1f, 0.2f, 0.1f, 0.05f, 0.1f, 0.1f};
  // Slots count from 1 and the two arrays from 0, so slot 4 must hold types[3] = 3 and covs[3] =
  // 0.2.
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(h.slotType[i], types[i - 1]) << i;
    EXPECT_EQ(h.slotCov[i], covs[i - 1]) << i;
  }
  EXPECT_EQ(h.cyclesPerBlock, 1500);
  EXPECT_EQ(h.blockDuration, 90.0f);
}

TEST(ReadNotchResultsHeader, ReadsEveryVersion) {
  struct Row {
    const char* fixture;
    std::int32_t version;
    const char* subject;
    std::int16_t rangeOption;
    const char* optionTags;
    // The older versions keep these tags in optionTags as well: "Loc-EP/SWTFSA/NoFL" stays whole
    // and its last eight characters, "FSA/NoFL", appear here without the leading slash that
    // version -3 has.
    const char* simulationTags;
    std::int16_t fatigueLimitFlag, algorithmFlag;
    std::int32_t n;
  };
  const Row rows[] = {
      {"results_v3_run.res", -3, "Notch, test subject", 2, "Nom-SS/PSS/Neuber/Morrow", "/FSA/NoFL",
       1, 0, 60},
      {"results_v3_copy.pin", -3, "Copy subject", 2, "Nom-SS/PSS/Neuber/Morrow", "/FSA/NoFL", 1, 0,
       12},
      // Version -2: no range option (1), the simulation tags are the end of line 6.
      {"results_v2.res", -2, "Notch, test subject", 1, "Loc-EP/SWTFSA/NoFL", "FSA/NoFL", 1, 0, 12},
      // Version -1: no line 8 either; both flags read as -1.
      {"results_v1.res", -1, "Notch, test subject", 1, "Loc-EP/SWTSSA/NoFL", "SSA/NoFL", -1, -1,
       12},
  };
  for (const Row& row : rows) {
    const NotchResultsHeader h = ReadFixtureHeader(row.fixture);
    SCOPED_TRACE(row.fixture);
    EXPECT_FALSE(h.multichannel());
    EXPECT_EQ(h.version, row.version);
    EXPECT_EQ(h.subject, row.subject);
    EXPECT_EQ(h.rangeOption, row.rangeOption);
    EXPECT_EQ(h.optionTags, row.optionTags);
    EXPECT_EQ(h.simulationTags, row.simulationTags);
    EXPECT_EQ(h.fatigueLimitFlag, row.fatigueLimitFlag);
    EXPECT_EQ(h.algorithmFlag, row.algorithmFlag);
    EXPECT_EQ(h.sampleCount, row.n);
    ExpectCommonFields(h, row.fixture);
  }
}

TEST(ReadNotchResultsHeader, StopsAfterTheSubjectOfAMultichannelFile) {
  const NotchResultsHeader h = ReadFixtureHeader("results_multichannel.res");
  // True for version -12 here, false for -1 to -3 in ReadsEveryVersion.
  EXPECT_TRUE(h.multichannel());
  EXPECT_EQ(h.version, -12);
  EXPECT_EQ(h.subject, "Two channels");
}

TEST(ReadNotchResultsHeader, AShortHeaderIsAnInputPastEndOfFile) {
  // The text ends after S1 = 100, so the read of S2 runs out of input; that must surface as an
  // error and not as a header with fields left at their defaults.
  auto in = TextFileReader::FromText("-3,\"S\"\r\nTitle\r 3 Steel\r\n 100 \r\n");
  try {
    ReadNotchResultsHeader(in);
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // sees only errors of the reader.
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), RuntimeError::kInputPastEndOfFile);
  }
}

// Every number of the header is held in single precision (or as an integer): a value beyond
// the single range (above 3.4028235E+38) is an overflow, as the file could not be saved as a
// copy and read back otherwise.
TEST(ReadNotchResultsHeader, AValueBeyondTheSingleRangeIsAnOverflow) {
  const std::string good = ReadBytes(FixturePath("results_v3_run.res"));
  struct Row {
    const char* name;
    const char* from;
    const char* to;
  };
  // Each pattern carries its neighbours so that the search hits the intended field and not the
  // same digits elsewhere. 2.07E+300 still fits a double, so that row passes only if the limit
  // applied is the single one; -5.5E+38 tests the negative side.
  const Row rows[] = {
      {"S1", " 120.5 -20 ", " 1.205E+39 -20 "},
      {"Kt", " 50  2.5 -30 ", " 50  2.5E+39 -30 "},
      {"E", " 207000  1200 ", " 2.07E+300  1200 "},
      {"c", " .6 -.55 ", " .6 -5.5E+38 "},
      {"block duration", " 60  1500  90 ", " 60  1500  9E+38 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = good;
    const auto at = text.find(row.from);
    // Without this check a fixture that no longer holds the pattern would make replace throw
    // out_of_range, hiding the real cause.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(row.from).size(), row.to);
    auto in = TextFileReader::FromText(text);
    try {
      ReadNotchResultsHeader(in);
      // ADD_FAILURE does not return as FAIL would, so the remaining rows still run.
      ADD_FAILURE() << "read";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number(), RuntimeError::kOverflow);
    }
  }
}

// The version is not set here: the default must be -3, as LaysOutTheLinesOfARun expects in its
// first line.
NotchResultsHeader CommaHeader() {
  NotchResultsHeader h;
  h.subject = "Shaft, notch \"A\", 2nd run";
  h.loadingTitle = "Spectrum, 8 levels";
  h.loadingKind = 2;
  h.materialName = "Steel, normalised";
  h.s1 = 150.25f;
  h.s2 = -1.5e-3f;
  h.rangeOption = 2;
  h.count = 8;
  // The two trailing blanks survive because the writer quotes the text; the unquoted fixtures lose
  // theirs.
  h.loadingRemark = "DMSE(-)  ";
  h.loadingUnitFactor = 1e-6f;
  h.stressState = 2;
  h.correlated = 1;
  h.loadingMode = 1;
  h.loOverRo = 12.5f;
  h.kt = 3.1f;
  h.sr = -45.5f;
  h.sy = 288.5f;
  h.nu = 0.3f;
  h.e = 207000;
  h.kPrime = 1000;
  h.nPrime = 0.2f;
  h.sf = 1000;
  h.b = -0.096f;
  h.ef = 0.234f;
  h.c = -0.212f;
  h.optionTags = "Nom-SS/PSS/Neuber/Morrow";
  h.simulationTags = "/FSA/NoFL";
  h.fatigueLimitFlag = 1;
  h.algorithmFlag = 1;
  for (int i = 1; i <= 8; ++i) {
    // Slots 1 to 8 get 0, 1, 2, 3, 4, -1, 0, 1, so a negative type is written and read too.
    h.slotType[i] = static_cast<std::int16_t>(i % 6 - 1);
    h.slotCov[i] = 0.05f * i;
  }
  h.sampleCount = 10000;
  h.cyclesPerBlock = 123456;
  h.blockDuration = 1.5e30f;
  return h;
}

// A field added to the header must be added here by hand, or the round trip does not cover it. The
// subject is left to the caller, which checks it against the literal text.
void ExpectSameHeader(const NotchResultsHeader& a, const NotchResultsHeader& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.loadingTitle, b.loadingTitle);
  EXPECT_EQ(a.loadingKind, b.loadingKind);
  EXPECT_EQ(a.materialName, b.materialName);
  EXPECT_EQ(a.s1, b.s1);
  EXPECT_EQ(a.s2, b.s2);
  EXPECT_EQ(a.rangeOption, b.rangeOption);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.loadingRemark, b.loadingRemark);
  EXPECT_EQ(a.loadingUnitFactor, b.loadingUnitFactor);
  EXPECT_EQ(a.stressState, b.stressState);
  EXPECT_EQ(a.correlated, b.correlated);
  EXPECT_EQ(a.loadingMode, b.loadingMode);
  EXPECT_EQ(a.loOverRo, b.loOverRo);
  EXPECT_EQ(a.kt, b.kt);
  EXPECT_EQ(a.sr, b.sr);
  EXPECT_EQ(a.sy, b.sy);
  EXPECT_EQ(a.nu, b.nu);
  EXPECT_EQ(a.e, b.e);
  EXPECT_EQ(a.kPrime, b.kPrime);
  EXPECT_EQ(a.nPrime, b.nPrime);
  EXPECT_EQ(a.sf, b.sf);
  EXPECT_EQ(a.b, b.b);
  EXPECT_EQ(a.ef, b.ef);
  EXPECT_EQ(a.c, b.c);
  EXPECT_EQ(a.optionTags, b.optionTags);
  EXPECT_EQ(a.simulationTags, b.simulationTags);
  EXPECT_EQ(a.fatigueLimitFlag, b.fatigueLimitFlag);
  EXPECT_EQ(a.algorithmFlag, b.algorithmFlag);
  // Compares the whole containers, including index 0, which no slot uses.
  EXPECT_EQ(a.slotType, b.slotType);
  EXPECT_EQ(a.slotCov, b.slotCov);
  EXPECT_EQ(a.sampleCount, b.sampleCount);
  EXPECT_EQ(a.cyclesPerBlock, b.cyclesPerBlock);
  EXPECT_EQ(a.blockDuration, b.blockDuration);
}

TEST(WriteNotchResultsHeader, QuotedTextsWithCommasReadBackInBothLayouts) {
  ScratchFolder folder;
  const NotchResultsHeader written = CommaHeader();
  for (const ResultsLayout layout : {ResultsLayout::kRun, ResultsLayout::kCopy}) {
    const std::string path = folder.File("header.res");
    {
      TextFileWriter out(path);
      WriteNotchResultsHeader(out, written, layout);
      out.Close();
    }
    EXPECT_EQ(CrLfLines(path).size(), layout == ResultsLayout::kRun ? 17u : 16u);
    TextFileReader in(path);
    const NotchResultsHeader read = ReadNotchResultsHeader(in);
    ExpectSameHeader(read, written);
    // A double quote inside a text is written twice and reads back as one.
    EXPECT_EQ(read.subject, "Shaft, notch \"A\", 2nd run");
  }
}

TEST(WriteNotchResultsHeader, LaysOutTheLinesOfARun) {
  ScratchFolder folder;
  const std::string path = folder.File("zp2pl.res");
  {
    TextFileWriter out(path);
    WriteNotchResultsHeader(out, CommaHeader(), ResultsLayout::kRun);
    out.Close();
  }
  const auto lines = CrLfLines(path);
  // An ASSERT, as the indexing below would run past the end of a shorter file.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "-3,\"Shaft, notch \"\"A\"\", 2nd run\"");
  // The carriage return alone does not end a line, so title, kind and material count as one.
  EXPECT_EQ(lines[1], "\"Spectrum, 8 levels\"\r 2 \"Steel, normalised\"");
  // A number takes a sign place in front, blank when positive, and a blank behind: 2 then 8 gives
  // two blanks between them, 150.25 then -.0015 only one. The zero before the point is dropped.
  EXPECT_EQ(lines[2], " 150.25 -.0015  2  8 \"DMSE(-)  \"\r 1E-06  2  1 ");
  EXPECT_EQ(lines[3], " 1  12.5  3.1 -45.5  288.5  .3 ");
  EXPECT_EQ(lines[4], " 207000  1000  .2  1000 -.096  .234 -.212 ");
  EXPECT_EQ(lines[5], "\"Nom-SS/PSS/Neuber/Morrow\"");
  EXPECT_EQ(lines[6], "\"/FSA/NoFL\"");
  EXPECT_EQ(lines[7], " 1  1 ");
  // Slot 1, with type 1 % 6 - 1 = 0. The eight slots fill lines[8] to lines[15], which puts the
  // counts at lines[16].
  EXPECT_EQ(lines[8], " 0  .05 ");
  EXPECT_EQ(lines[16], " 10000  123456  1.5E+30 ");
}

TEST(SaveMcsResultsAsNotch, WritesAVersionMinusThreeCopyOfAnOlderFile) {
  ScratchFolder folder;
  State state;
  state.simulation.resultsPath = FixturePath("results_v2.res").string();
  state.simulation.savePath = folder.File("copy.pin");
  // Lives count from 1: the 0 at index 0 is a filler that must not reach the file, and the next 12
  // match the sample count of the fixture.
  state.simulation.lives = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 1e30f};
  state.result.referenceLife = 55.5f;
  ASSERT_TRUE(SaveMcsResultsAsNotch(state).ok);

  const auto lines = CrLfLines(state.simulation.savePath);
  // 16 header lines in the copy layout, 12 lives, then the reference life.
  ASSERT_EQ(lines.size(), 16u + 12 + 1);
  // A copy separates version and subject by a blank, a run by a comma.
  EXPECT_EQ(lines[0], "-3 \"Notch, test subject\"");
  EXPECT_EQ(lines[5], "\"Loc-EP/SWTFSA/NoFL\"\r\"FSA/NoFL\"");
  EXPECT_EQ(lines[16], " 10 ");
  EXPECT_EQ(lines[27], " 1E+30 ");
  EXPECT_EQ(lines[28], " 55.5 ");

  TextFileReader in(state.simulation.savePath);
  NotchResultsHeader copy = ReadNotchResultsHeader(in);
  EXPECT_EQ(copy.version, -3);
  // Version -2 has no range option, so the 1 assumed on reading is now written out in the copy.
  EXPECT_EQ(copy.rangeOption, 1);
  EXPECT_EQ(copy.simulationTags, "FSA/NoFL");
  EXPECT_EQ(copy.sampleCount, 12);
  ExpectCommonFields(copy, "copy");
  // Saving also loads the header of the source file into the state, slot arrays included, which
  // started at their defaults here.
  EXPECT_EQ(state.simulation.sampleCounter, 12);
  EXPECT_EQ(state.simulation.loadingKind, 2);
  EXPECT_EQ(state.simulation.blockDuration, 90.0f);
  EXPECT_EQ(state.randomVariables.fileType[3], -1);
  EXPECT_EQ(state.randomVariables.fileCov[4], 0.2f);
}

TEST(SaveMcsResultsAsNotch, AFailedCopyLeavesTheTargetAsItWas) {
  ScratchFolder folder;
  State state;
  state.simulation.resultsPath = folder.File("missing.res");
  state.simulation.savePath = folder.File("target.pin");
  // Known bytes in the target show whether the save touched it before finding that the source is
  // missing.
  testing::WriteBytes(state.simulation.savePath, "old copy");
  const SaveResult result = SaveMcsResultsAsNotch(state);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "File not found");
  EXPECT_EQ(ReadBytes(state.simulation.savePath), "old copy");
}

TEST(PrepareOpenedResultsNotch, ResetsTheReadoutsAndTakesTheFileAsSorted) {
  State state;
  auto& sim = state.simulation;
  // Each value set here differs from the one expected after the call, so a readout that is not
  // reset shows up.
  sim.targetReliability = 0.5;
  sim.targetMode = 1;
  sim.fitType = 3;
  sim.fitCutOff = 12;
  sim.targetLife = 7;
  sim.summaryShown = 1;
  sim.livesSorted = 0;
  sim.sampleCounter = 40;
  // The test creates no such file: the call must work from the name alone, and the counter stays 0
  // because no lives have been read yet.
  PrepareOpenedResultsNotch(state, "x.pin");
  EXPECT_EQ(sim.resultsPath, "x.pin");
  EXPECT_EQ(sim.targetReliability, 0.999);
  EXPECT_EQ(sim.targetMode, 0);
  EXPECT_EQ(sim.fitType, 1);
  EXPECT_EQ(sim.fitCutOff, 1e30f);
  EXPECT_EQ(sim.targetLife, 1e30f);
  EXPECT_EQ(sim.summaryShown, 0);
  EXPECT_EQ(sim.livesSorted, 1);
  EXPECT_EQ(sim.sampleCounter, 0);
}

}  // namespace
}  // namespace tiven::simulation
