/*
 * Pins down the result file from both ends: headers are parsed from fixture files or from text
 * altered in memory, and written files are compared byte for byte or read back. McsResultHeader is
 * the hub: ReadResultHeader fills it from a file and MakeRunHeader from a State, WriteRunHeader
 * and WriteSortedCopy put it on disk, and ApplyResultHeader moves it into a State.
 * SaveMcsResultsAs joins these steps, taking the header from the result file and the values from
 * the State. Value arrays count from 1, and the reader must consume exactly the header items,
 * because the simulated values follow directly.
 */
#include "kavro/simulation/mcs_result_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/simulation/tests/mcs_test_support.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

// The fixtures in tests/data were written by hand, line by line, from the layout of the result
// file: a run's file of every version -1 to -6 (the same problem, each version without the items
// it lacks), a sorted copy with quoted texts, and an older copy without quotes.

namespace kavro::simulation {
namespace {

namespace rt = platform::runtime;
using testing::DataFile;
using testing::FirstLines;
using testing::ReadBytes;
using testing::ScratchFolder;

// The optional value is taken from the same reader right after the header, so it tells whether the
// header was consumed exactly: one item too many or too few and the number returned here is not
// the first simulated value. With a null pointer nothing beyond the header is read.
McsResultHeader ReadHeaderOf(const std::filesystem::path& path, float* firstValue = nullptr) {
  rt::TextFileReader reader(path);
  McsResultHeader h = ReadResultHeader(reader);
  if (firstValue != nullptr) *firstValue = reader.InputSingle();
  return h;
}

TEST(ResultFileReader, ReadsEveryVersionByItsRules) {
  // Holds only what differs between versions; everything else is compared with the same constants
  // for each row, so a version rule that skips or adds an item shifts the later fields and fails
  // there too.
  struct Row {
    const char* file;
    std::int16_t version;
    std::int16_t law;
    const char* gamma;
    std::int16_t kq;
    double cyclicCoefficient;
    std::int16_t thresholdFlag;
    std::int16_t fsaFlag;
    std::int16_t kTable;
    bool hasConstraint;
    std::int16_t slot5Type;  // K' in the current order; empty in the old one
    float slot5Cov;
  };
  // Reading down the table shows where items enter: growth law and gamma from -2, the two flags as
  // 0 instead of -1 from -3, K' and the KQ items from -4, a K table flag of 1 from -5, the edge
  // constraint at -6.
  const Row rows[] = {
      {"mcs_v6.res", -6, 4, ".5", 1, 1100, 0, 0, 1, true, 3, 0.12f},
      {"mcs_v5.res", -5, 4, ".5", 1, 1100, 0, 0, 1, false, 3, 0.12f},
      {"mcs_v4.res", -4, 4, ".5", 1, 1100, 0, 0, 0, false, 3, 0.12f},
      {"mcs_v3.res", -3, 4, ".5", 0, 0, 0, 0, 0, false, 0, 0.0f},
      {"mcs_v2.res", -2, 4, ".5", 0, 0, -1, -1, 0, false, 0, 0.0f},
      {"mcs_v1.res", -1, 0, "", 0, 0, -1, -1, 0, false, 0, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    float first = 0;
    const McsResultHeader h = ReadHeaderOf(DataFile(r.file), &first);
    EXPECT_EQ(h.version, r.version);
    EXPECT_EQ(h.subject, "Bridge girder, web");
    EXPECT_EQ(h.thickness, 12.5);
    EXPECT_EQ(h.width, 150.0);
    EXPECT_EQ(h.corner, 2);
    EXPECT_EQ(h.loadingTitle, "Crane runway, 1985");
    EXPECT_EQ(h.cylinderCrack, 3);
    EXPECT_EQ(h.weldKt, 6.58f);
    EXPECT_EQ(h.weldKtMark, " (C)");
    EXPECT_EQ(h.category, 2);
    EXPECT_EQ(h.joint, 3);
    EXPECT_EQ(h.loadingOption, 2);
    EXPECT_EQ(h.thresholdTexts, "4/14");
    EXPECT_EQ(h.loadingKind, 2);
    EXPECT_EQ(h.materialName, "Steel S355, rolled");
    EXPECT_EQ(h.coefficientTexts, "6.9E-12/4.07E-12");
    EXPECT_EQ(h.correlationB, -1.19f);
    EXPECT_EQ(h.growthLaw, r.law);
    EXPECT_EQ(h.gammaText, r.gamma);
    EXPECT_EQ(h.smin, -40.0f);
    EXPECT_EQ(h.blockSize, 8);
    EXPECT_EQ(h.loadingRemark, "DMSE(+): Su/Sy/Kt");
    EXPECT_EQ(h.kqFlag, r.kq);
    EXPECT_EQ(h.cyclicCoefficient, r.cyclicCoefficient);
    EXPECT_EQ(h.crackLoadingFirst, 1.0);
    EXPECT_EQ(h.crackLoadingLast, 0.8);
    EXPECT_EQ(h.crackLoadingKind, 2);
    EXPECT_EQ(h.crackLoadingName, "Weld toe, measured");
    EXPECT_EQ(h.residualOption, 2);
    EXPECT_EQ(h.residualReference, 150.0f);
    EXPECT_EQ(h.residualName, "Residual, as welded");
    EXPECT_EQ(h.optionTags, "RNF/C-C/KQ/MSE(+)/SSA/Kth/Kc");
    EXPECT_EQ(h.initialCrack, 0.5);
    EXPECT_EQ(h.initialAspectRatio, 0.4);
    EXPECT_EQ(h.finalCrack, 9.5);
    EXPECT_EQ(h.thresholdFlag, r.thresholdFlag);
    EXPECT_EQ(h.fsaFlag, r.fsaFlag);
    EXPECT_EQ(h.kTableFlag, r.kTable);
    // The flag keeps "not in the file" apart from a stored 0. ApplyResultHeader depends on that
    // difference, since a version without the item must not overwrite the shown constraint.
    EXPECT_EQ(h.hasEdgeConstraint, r.hasConstraint);
    EXPECT_EQ(h.edgeConstraint, r.hasConstraint ? 2 : 0);
    // Slots in the current order: 2 (n) log-normal, 3 (Kc) normal, 9 (k) log-normal 15 %.
    EXPECT_EQ(h.slotType[2], 2);
    EXPECT_EQ(h.slotCov[2], 0.25f);
    EXPECT_EQ(h.slotType[3], 1);
    EXPECT_EQ(h.slotType[5], r.slot5Type);
    EXPECT_EQ(h.slotCov[5], r.slot5Cov);
    EXPECT_EQ(h.slotType[6], 4);
    EXPECT_EQ(h.slotType[7], 5);
    EXPECT_EQ(h.slotType[8], 1);
    EXPECT_EQ(h.slotCov[8], 0.3f);
    // The scaling factor is expected at index 9 for old versions as well, although they have no K'
    // slot. The reader therefore has to map the old slot order to the current one rather than fill
    // the indices in file order.
    EXPECT_EQ(h.slotType[9], 2);
    EXPECT_EQ(h.slotCov[9], 0.15f);
    EXPECT_EQ(h.sampleCount, 12);
    EXPECT_EQ(h.cyclesPerBlock, 1500);
    EXPECT_EQ(h.blockDuration, 7.5f);
    EXPECT_EQ(first, 310.0f);  // the reader stops at the first value
  }
}

// Both copies begin their values with a non-positive result written as 0, hence the first value 0
// where the run files give 310. The quoted copy keeps commas and the leading blank of " (C)".
TEST(ResultFileReader, ReadsCopiesWithAndWithoutQuotes) {
  float first = 0;
  const McsResultHeader quoted = ReadHeaderOf(DataFile("mcs_copy_quoted.ppr"), &first);
  EXPECT_EQ(quoted.version, -6);
  EXPECT_EQ(quoted.subject, "Bridge girder, web");
  EXPECT_EQ(quoted.loadingTitle, "Crane runway, 1985");
  EXPECT_EQ(quoted.weldKtMark, " (C)");
  EXPECT_EQ(quoted.materialName, "Steel S355, rolled");
  EXPECT_EQ(quoted.crackLoadingName, "Weld toe, measured");
  EXPECT_EQ(quoted.residualName, "Residual, as welded");
  EXPECT_EQ(quoted.edgeConstraint, 2);
  EXPECT_EQ(quoted.sampleCount, 12);
  EXPECT_EQ(quoted.blockDuration, 7.5f);
  EXPECT_EQ(first, 0.0f);

  const McsResultHeader old = ReadHeaderOf(DataFile("mcs_copy_unquoted.ppr"), &first);
  EXPECT_EQ(old.subject, "Bridge girder");
  EXPECT_EQ(old.loadingTitle, "Crane runway");
  EXPECT_EQ(old.weldKtMark, "(C)");  // an unquoted text loses its leading blank
  EXPECT_EQ(old.materialName, "Steel S355");
  EXPECT_EQ(old.loadingRemark, "1");
  EXPECT_EQ(old.crackLoadingName, "Weld toe");
  EXPECT_EQ(old.residualName, "Residual");
  EXPECT_EQ(old.cyclesPerBlock, 1500);
  EXPECT_EQ(first, 0.0f);
}

// The upper end is lenient and the lower end strict: 0, 3 and -.6 all lie above -1 and are read by
// the rules of -1, while -7 would have a layout this reader does not know and must throw.
TEST(ResultFileReader, VersionAboveMinusOneReadsAsMinusOneAndBelowMinusSixIsRefused) {
  std::string text = ReadBytes(DataFile("mcs_v1.res"));
  for (const char* version : {"0", "3", "-.6"}) {
    std::string changed = text;
    // The version is the first item and takes two characters, so replacing those two is enough
    // even when the new text is longer or shorter. The rest stays in the layout of version -1,
    // which is why the header still parses.
    changed.replace(0, 2, version);
    auto reader = rt::TextFileReader::FromText(changed);
    EXPECT_EQ(ReadResultHeader(reader).version, -1) << version;
  }
  std::string newer = ReadBytes(DataFile("mcs_v6.res"));
  newer.replace(0, 2, "-7");
  auto reader = rt::TextFileReader::FromText(newer);
  EXPECT_THROW(ReadResultHeader(reader), rt::RuntimeError);
}

TEST(ResultFileReader, DamagedHeadersThrow) {
  const std::string good = ReadBytes(DataFile("mcs_v6.res"));
  // One substitution in an otherwise good version -6 file, and the error number it must raise. In
  // the rows, 9 goes with an index or count out of range, 13 with text in place of a number, and 6
  // with a value too large for single precision.
  struct Row {
    const char* name;
    std::string from;
    std::string to;
    int error;
  };
  const Row rows[] = {
      {"category out of range", "2,1,3,1,2,\"4/14\"", "9,1,3,1,2,\"4/14\"", 9},
      {"joint out of range", "2,1,3,1,2,\"4/14\"", "2,1,7,1,2,\"4/14\"", 9},
      {"distribution type out of range", "\r\n5,.2\r\n", "\r\n6,.2\r\n", 9},
      {"text where a number stands", "12.5,150", "thick,150", 13},
      {"negative number of simulations", "\r\n12\r\n", "\r\n-12\r\n", 9},
      // Doubles of the run file that the sorted copy holds in single precision: a value
      // beyond the single range (above 3.4028235E+38) could not be copied.
      {"t beyond single", "12.5,150,2", "-4E+38,150,2", 6},
      {"W beyond single", "12.5,150,2", "12.5,1E+39,2", 6},
      {"K' beyond single", "1,1100,.15", "1,1E+300,.15", 6},
      {"n' beyond single", "1100,.15,320", "1100,3.5E+38,320", 6},
      {"nu beyond single", "320,.3,.003", "320,-1E+39,.003", 6},
      {"r beyond single", ".3,.003\r\n", ".3,1E+39\r\n", 6},
      {"S first beyond single", "1,.8,2,\"Weld", "1E+39,.8,2,\"Weld", 6},
      {"S last beyond single", "1,.8,2,\"Weld", "1,-1E+39,2,\"Weld", 6},
      // Values of the single fields themselves.
      {"Kt beyond single", "3,1,6.58,", "3,1,6.58E+38,", 6},
      {"block duration beyond single", "1500,7.5", "1500,7.5E+38", 6},
  };
  for (const Row& r : rows) {
    std::string text = good;
    // Only the first match is replaced, so the patterns carry neighbouring items or line ends to
    // hit the intended field; a bare 12 would already match inside 12.5. The assertion stops the
    // test if a changed fixture no longer contains the pattern, before replace is called with
    // npos.
    const auto at = text.find(r.from);
    ASSERT_NE(at, std::string::npos) << r.name;
    text.replace(at, r.from.size(), r.to);
    auto reader = rt::TextFileReader::FromText(text);
    try {
      ReadResultHeader(reader);
      // Reached only when the damaged header was accepted. ADD_FAILURE records this without
      // leaving the loop, so the remaining rows still run; the try block is used instead of
      // EXPECT_THROW because the error number has to be checked too.
      ADD_FAILURE() << r.name << ": read";
    } catch (const rt::RuntimeError& e) {
      EXPECT_EQ(e.number(), r.error) << r.name;
    }
  }
  // A header cut short.
  auto reader = rt::TextFileReader::FromText(FirstLines(good, 15));
  // Fifteen of the 23 header lines are intact, so the reader gets well into the header and then
  // runs out of input. That has to surface as the end-of-file error, not as a header with default
  // values in its later fields.
  try {
    ReadResultHeader(reader);
    ADD_FAILURE() << "short header read";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.number(), rt::RuntimeError::kInputPastEndOfFile);
  }
}

TEST(ResultFileWriter, RunHeaderFollowsTheLayout) {
  // The header read from the hand-written file writes back as the same 23 lines.
  const McsResultHeader h = ReadHeaderOf(DataFile("mcs_v6.res"));
  ScratchFolder folder;
  {
    // The writer is closed and its scope ended before the file is read back, so the comparison
    // sees the complete contents.
    rt::TextFileWriter file(folder / "zp4pl.res");
    WriteRunHeader(file, h);
    WriteResultValue(file, 310.0, true);
    // These thirteen digits are more than a float can carry, so the exact text expected below
    // shows that a value written with false is not narrowed to single precision. A non-negative
    // number gets a blank where -1 has its sign, and no zero is written before the decimal point.
    WriteResultValue(file, 0.1234567890123, false);
    WriteResultValue(file, -1.0, false);
    file.Close();
  }
  const std::string written = ReadBytes(folder / "zp4pl.res");
  EXPECT_EQ(FirstLines(written, 23), FirstLines(ReadBytes(DataFile("mcs_v6.res")), 23));
  EXPECT_EQ(written.substr(FirstLines(written, 23).size()),
            " 310 \r\n .1234567890123 \r\n-1 \r\n");
}

TEST(ResultFileWriter, SortedCopyQuotesItsTextsAndReadsBack) {
  const McsResultHeader h = ReadHeaderOf(DataFile("mcs_v6.res"));
  // The argument 12 counts the entries at index 1 to 12, not the vector's 13 elements. The 0 at
  // index 1 is the single non-positive result that the later argument 1 stands for, and 230.5 is
  // the reference value written after the results.
  const std::vector<float> sorted{0,   0,   140, 150, 170, 180, 200,
                                  220, 240, 260, 290, 310, 1e30f};  // index 0 unused
  ScratchFolder folder;
  WriteSortedCopy(folder / "copy.ppr", h, sorted, 12, false, 1, 230.5f);
  EXPECT_EQ(ReadBytes(folder / "copy.ppr"), ReadBytes(DataFile("mcs_copy_quoted.ppr")));

  // Texts with commas, quotes and leading blanks survive the copy.
  McsResultHeader odd = h;
  odd.subject = " Girder 7, \"north\" web";
  odd.loadingTitle = ",leading comma";
  odd.materialName = "  St 52-3, N";
  odd.crackLoadingName = "a,b,c";
  odd.residualName = "";
  odd.loadingRemark = "DMSE(+): Su=510, Sy=355, Kf=2.1";
  WriteSortedCopy(folder / "odd.ppr", odd, sorted, 12, false, 1, 230.5f);
  float first = 0;
  const McsResultHeader back = ReadHeaderOf(folder / "odd.ppr", &first);
  EXPECT_EQ(back.subject, odd.subject);  // double quotes too: written twice, read as one
  EXPECT_EQ(back.loadingTitle, odd.loadingTitle);
  EXPECT_EQ(back.materialName, odd.materialName);
  EXPECT_EQ(back.crackLoadingName, odd.crackLoadingName);
  EXPECT_EQ(back.residualName, odd.residualName);
  EXPECT_EQ(back.loadingRemark, odd.loadingRemark);
  EXPECT_EQ(back.optionTags, odd.optionTags);
  // The count and the first value come after all the altered texts. If a comma or quote had split
  // one of them into two items, these two would be read from the wrong place.
  EXPECT_EQ(back.sampleCount, 12);
  EXPECT_EQ(first, 0.0f);
}

// Option tags with a comma, a leading blank or a quote: the run's file, its sorted rewrite in
// place (after the first evaluation) and a Save As copy all read them back whole.
TEST(ResultFileWriter, OptionTagsReadBackWholeFromEveryWriter) {
  McsResultHeader h = ReadHeaderOf(DataFile("mcs_v6.res"));
  // Must agree with the three values written below and with the sampleCounter of the State, since
  // both the run file and its copies are checked for this count.
  h.sampleCount = 3;
  ScratchFolder folder;
  const std::filesystem::path run = folder / "zp4pl.res";
  for (const std::string& tags : {std::string("R-R/C-C,KQ/MSE(+)"), std::string(" lead/x,y"),
                                 std::string("a,b,c")}) {
    SCOPED_TRACE(tags);
    h.optionTags = tags;
    {
      rt::TextFileWriter file(run);
      WriteRunHeader(file, h);
      // The values stand in run order, with the reference value 230 as the fourth. Starting with
      // 310 rather than 150 lets the checks tell the run's own file from a sorted rewrite, whose
      // first value is 150.
      for (const double v : {310.0, 150.0, 200.0, 230.0}) WriteResultValue(file, v, true);
      file.Close();
    }
    float first = 0;
    McsResultHeader back = ReadHeaderOf(run, &first);
    EXPECT_EQ(back.optionTags, tags);
    EXPECT_EQ(back.sampleCount, 3);
    EXPECT_EQ(first, 310.0f);

    State state;
    state.mcs.resultFilePath = run.string();
    state.mcs.results = {0, 150, 200, 310};
    state.mcs.sampleCounter = 3;
    state.mcs.referenceValue = 230.0f;
    // The order matters. The first pass has the same path as source and target, which works only
    // if the header is read completely before the target is opened for writing. The second pass
    // then starts from the file just rewritten, so tags must also survive a copy of a copy.
    for (const std::filesystem::path& copy : {run, folder / "saved.ppr"}) {
      SCOPED_TRACE(copy.string());
      state.mcs.copyPath = copy.string();
      SaveMcsResultsAs(state);
      back = ReadHeaderOf(copy, &first);
      EXPECT_EQ(back.optionTags, tags);
      EXPECT_EQ(back.sampleCount, 3);
      EXPECT_EQ(first, 150.0f);
    }
  }
}

TEST(ResultFileWriter, FinalLifeCopyKeepsNoGrowthAsMinusOne) {
  const McsResultHeader h = ReadHeaderOf(DataFile("mcs_v6.res"));
  // Three non-positive entries, two of them "no crack growth".
  const std::vector<float> sorted{0, 0, 0, 0, 2.5f, 3.0f};
  ScratchFolder folder;
  // The count 2 covers the no-growth entries, not all three non-positive ones. Since all three are
  // held as 0, the writer can only go by position: entries 1 and 2 become -1, entry 3 stays 0.
  WriteSortedCopy(folder / "final.ppr", h, sorted, 5, true, 2, 2.75f);
  const std::string text = ReadBytes(folder / "final.ppr");
  EXPECT_EQ(text.substr(FirstLines(text, 22).size()),
            "-1 \r\n-1 \r\n 0 \r\n 2.5 \r\n 3 \r\n 2.75 \r\n");
  // Life results write every non-positive entry as 0.
  WriteSortedCopy(folder / "life.ppr", h, sorted, 5, false, 3, 2.75f);
  const std::string life = ReadBytes(folder / "life.ppr");
  EXPECT_EQ(life.substr(FirstLines(life, 22).size()),
            " 0 \r\n 0 \r\n 0 \r\n 2.5 \r\n 3 \r\n 2.75 \r\n");
}

TEST(SaveMcsResultsAs, CopiesAnOlderVersionAsTheCurrentOne) {
  State state;
  state.mcs.resultFilePath = DataFile("mcs_v3.res").string();
  ScratchFolder folder;
  state.mcs.copyPath = (folder / "old.ppr").string();
  // Index 0 is unused, entries 1 to 11 are the values, and the final 0 lies beyond sampleCounter.
  // The count must come from sampleCounter; taking it from the vector's size would give 12.
  state.mcs.results = {0, 140, 150, 170, 180, 200, 220, 240, 260, 290, 310, 1e30f, 0};
  state.mcs.sampleCounter = 11;
  state.mcs.referenceValue = 230.5f;
  SaveMcsResultsAs(state);

  float first = 0;
  const McsResultHeader h = ReadHeaderOf(folder / "old.ppr", &first);
  // A copy is always written in the current layout, so items that version -3 lacks need a neutral
  // value: the KQ flag and the K' slot come out as 0.
  EXPECT_EQ(h.version, -6);
  EXPECT_EQ(h.growthLaw, 4);
  EXPECT_EQ(h.kqFlag, 0);
  EXPECT_EQ(h.thresholdFlag, 0);
  EXPECT_EQ(h.residualName, "Residual, as welded");
  EXPECT_EQ(h.slotType[5], 0);  // no K' slot in the old file
  EXPECT_EQ(h.slotType[9], 2);  // its scaling factor, now in slot 9
  EXPECT_EQ(h.slotCov[9], 0.15f);
  EXPECT_EQ(h.sampleCount, 11);  // the values written, not the 12 announced
  EXPECT_EQ(h.cyclesPerBlock, 1500);
  EXPECT_EQ(first, 140.0f);
  // The state keeps its own settings.
  EXPECT_EQ(state.geometry.shownCategory, 1);
  // The source file has category 2 and type 2 in slot 9. Had the copy gone through
  // ApplyResultHeader on this State, those values would show up here in place of the defaults.
  EXPECT_EQ(state.mcs.slots[9].fileType, 0);
}

TEST(SaveMcsResultsAs, DamagedHeaderLeavesTheCopyTargetAlone) {
  ScratchFolder folder;
  std::string damaged = ReadBytes(DataFile("mcs_v6.res"));
  // The damage hits an early header item, while the State holds twelve usable values (13 elements
  // with the unused index 0). The save therefore fails on the header alone, and it must do so
  // before the target is opened, or the previous copy would already be gone.
  damaged.replace(damaged.find("12.5,150"), 8, "thick,150");
  testing::WriteBytes(folder / "zp4pl.res", damaged);
  testing::WriteBytes(folder / "keep.ppr", "previous copy\r\n");
  State state;
  state.mcs.resultFilePath = (folder / "zp4pl.res").string();
  state.mcs.copyPath = (folder / "keep.ppr").string();
  state.mcs.results = std::vector<float>(13, 1.0f);
  state.mcs.sampleCounter = 12;
  // The error reaches the caller as an exception here, unlike EvaluateMcsResults, which turns an
  // unreadable file into a message and an outcome of -3.
  EXPECT_THROW(SaveMcsResultsAs(state), rt::RuntimeError);
  EXPECT_EQ(ReadBytes(folder / "keep.ppr"), "previous copy\r\n");
  EXPECT_EQ(ReadBytes(folder / "zp4pl.res"), damaged);
}

// A header read from a file changes what is shown and the file-side slot fields, but not the
// committed problem. Mixing the two would let opening a result file alter the input of the next
// calculation.
TEST(ApplyResultHeader, SetsTheShownCodesAndReadBackSettings) {
  const McsResultHeader h = ReadHeaderOf(DataFile("mcs_v6.res"));
  State state;
  ApplyResultHeader(h, state);
  EXPECT_EQ(state.geometry.shownCategory, 2);
  EXPECT_EQ(state.geometry.shownJoint, 3);
  EXPECT_EQ(state.geometry.shownCorner, 2);
  EXPECT_EQ(state.geometry.shownCylinderCrack, 3);
  EXPECT_EQ(state.geometry.shownConstraint, 2);
  EXPECT_EQ(state.geometry.category, 1);  // committed codes untouched
  EXPECT_EQ(state.mcs.resultTwoPointCrack, 1);
  EXPECT_EQ(state.mcs.slots[5].fileType, 3);
  EXPECT_EQ(state.mcs.slots[5].fileCov, 0.12f);
  EXPECT_EQ(state.mcs.slots[5].type, 0);  // the problem's own slot settings untouched
  EXPECT_EQ(state.mcs.sampleCounter, 12);
  EXPECT_EQ(state.run.cyclesPerBlock, 1500);
  EXPECT_EQ(state.mcs.resultBlockDuration, 7.5f);

  // A version without the edge constraint leaves the shown constraint.
  State other;
  // Set to 1 because the version -5 header carries an edgeConstraint of 0: copying it without
  // looking at hasEdgeConstraint would turn this 1 into 0.
  other.geometry.shownConstraint = 1;
  ApplyResultHeader(ReadHeaderOf(DataFile("mcs_v5.res")), other);
  EXPECT_EQ(other.geometry.shownConstraint, 1);
}

TEST(MakeRunHeader, TakesTheCommittedProblem) {
  State s;
  s.dataBox.subject = "Job 7";
  s.geometry.category = 2;
  s.geometry.joint = 4;
  // Thickness and width are indexed by the committed category and the weld values by the committed
  // joint. With category 2 and joint 4 the header must therefore show 16, 200, 3.6 and " (A)".
  s.geometry.thickness[2] = 16;
  s.geometry.width[2] = 200;
  s.geometry.weldKt[4] = 3.6f;
  s.geometry.weldKtMark[4] = " (A)";
  s.geometry.shownConstraint = 1;
  s.problem.growthLaw = 0;  // Paris: segment 1 alone
  // The tags differ in who supplies the slash: the growth mode and toughness tags bring their own,
  // while MakeRunHeader has to insert one before the mean stress tag. The FSA and NoKth parts of
  // the expected text are not set here; they follow from the defaults of State.
  s.problem.loadingOptionTag = "R-R";
  s.problem.growthModeTag = "/C-C";
  s.problem.meanStressTag = "MSE(+)";
  s.mcs.toughnessTag = "/NoKc";
  s.mcs.slots[7].type = 2;
  s.mcs.slots[7].cov = 0.3f;
  s.mcs.runSampleCount = 500;
  s.mcs.nominalInitialCrack = 0.75;
  s.run.cyclesPerBlock = 400;
  s.problem.loadingKind = 3;

  McsResultHeader h = MakeRunHeader(s);
  EXPECT_EQ(h.subject, "Job 7");
  EXPECT_EQ(h.thickness, 16.0);
  EXPECT_EQ(h.width, 200.0);
  EXPECT_EQ(h.weldKt, 3.6f);
  EXPECT_EQ(h.weldKtMark, " (A)");
  EXPECT_EQ(h.thresholdTexts, "4");
  EXPECT_EQ(h.coefficientTexts, "6.9E-12");
  EXPECT_EQ(h.exponentTexts, "3");
  EXPECT_EQ(h.gammaText, ".5");
  EXPECT_EQ(h.optionTags, "R-R/C-C/MSE(+)/FSA/NoKth/NoKc");
  // Loading kind 3 uses no record, so the block size and the remark both fall back to 1 and the
  // duration to 0.
  EXPECT_EQ(h.blockSize, 1);
  EXPECT_EQ(h.loadingRemark, "1");
  EXPECT_EQ(h.initialCrack, 0.75);
  EXPECT_EQ(h.edgeConstraint, 1);
  EXPECT_EQ(h.slotType[7], 2);
  EXPECT_EQ(h.slotCov[7], 0.3f);
  EXPECT_EQ(h.sampleCount, 500);
  EXPECT_EQ(h.cyclesPerBlock, 400);
  EXPECT_EQ(h.blockDuration, 0.0f);

  // A custom law lists every segment; a spectrum record with a history gives its remark and
  // its level count; other targets write 1 and 0 on line 23.
  s.problem.growthLaw = 4;
  s.problem.loadingKind = 2;
  s.loading.record = 3;
  // The point count is deliberately unlike the level count: for loading kind 2 the block size must
  // be the 8 levels of record 3, not its 2001 points.
  s.loading.recordPoints[3] = 2001;
  s.loading.recordLevels[3] = 8;
  s.loading.recordTime[3] = 12.5f;
  s.loading.remark = "DMSE(+): Su=510, Sy=355";
  h = MakeRunHeader(s);
  EXPECT_EQ(h.thresholdTexts, "4/14/24");
  EXPECT_EQ(h.exponentTexts, "3/3.2/3.3");
  EXPECT_EQ(h.coefficientTexts, "6.9E-12/4.07E-12/2.96E-12");
  EXPECT_EQ(h.loadingRemark, "DMSE(+): Su=510, Sy=355");
  EXPECT_EQ(h.blockSize, 8);
  EXPECT_EQ(h.blockDuration, 12.5f);
  // The State still holds 400 cycles per block and a record time of 12.5, so the 1 and 0 expected
  // next can only come from the target.
  s.problem.target = 3;
  h = MakeRunHeader(s);
  EXPECT_EQ(h.cyclesPerBlock, 1);
  EXPECT_EQ(h.blockDuration, 0.0f);
}

// The cycles per block are those Calculate prepared (run::PrepareRun, whose test works them
// out by loading kind); the block size is the record's point or level count.
TEST(LoadingBlockFigures, ByLoadingKind) {
  State s;
  s.loading.record = 2;
  s.loading.recordPoints[2] = 10;
  // None of the expected figures uses this volume. It differs from 777 so that cycles taken from
  // the record, instead of from run.cyclesPerBlock, would fail for whichever kind did so.
  s.loading.recordVolume[2] = 12345;
  s.loading.recordLevels[2] = 6;
  s.run.cyclesPerBlock = 777;
  for (std::int16_t kind : {1, 2, 3}) {
    s.problem.loadingKind = kind;
    EXPECT_EQ(LoadingBlockFigures(s).cyclesPerBlock, 777) << kind;
  }
  // The same record gives 10 (its points) for kind 1 and 6 (its levels) for kind 2, while kind 3
  // gives 1 whatever the record holds.
  s.problem.loadingKind = 1;
  EXPECT_EQ(LoadingBlockFigures(s).blockSize, 10);
  s.problem.loadingKind = 2;
  EXPECT_EQ(LoadingBlockFigures(s).blockSize, 6);
  s.problem.loadingKind = 3;
  EXPECT_EQ(LoadingBlockFigures(s).blockSize, 1);
}

}  // namespace
}  // namespace kavro::simulation
