// The simulation result file "zp4pl.res" of a probabilistic run and its sorted copies *.ppr
// (crack-growth lives) and *.kpr (crack sizes).
//
// A sequential text file, CR LF line ends, Windows code page. Two forms of line occur: the comma
// form of the item writer (texts in double quotes, numbers without blanks) and the blank form of
// free printing (a number with a sign place before and one blank after it). The reader takes
// items in order whatever the line breaks, so one reader serves both layouts and every version.
//
// Layout written by a run, version -6 (lines 1 to 9 and 11 to 23 in comma form):
//    1  version subject
//    2  t W corner specimen loadingTitle
//    3  cylinderCrack twoPointCrack Kt KtMark
//    4  category side joint crackCase loadingOption KthTexts R loadingKind 1 growthMode
//    5  materialName CTexts nTexts Kc A B law gammaText
//    6  E loadingUnitFactor Smax Smin blockSize loadingRemark
//    7  KQ K' n' Sy' nu r
//    8  SFirst SLast crackLoadingKind crackLoadingName
//    9  residualOption residualReference residualName
//   10  option tags                                   (blank form, one text in double quotes;
//                                                      older files have it without quotes)
//   11  ai a/c0 af thresholdFlag fsaFlag
//   12  kTableFlag edgeConstraint
//   13-21  type cov, one line per slot 1 to 9
//   22  N
//   23  cyclesPerBlock blockDuration
//   then one value per sample (blank form), sample 0 first, and the reference value.
//
// Older versions lack items: -1 the law and gamma of line 5; -1 and -2 the threshold and FSA
// flags (read as -1); -1 to -3 line 7 and the ninth slot line (their eight slot lines have the
// scaling factor fifth, read here into slot 9); -1 to -4 the K-table flag (read as 0); -1 to -5
// the edge constraint. A version of -1 or above reads as -1.
//
// The sorted copy holds the same items as a version -6 file with line 1 to 3 and 6 to 9, the
// joined lines 11/12 and 22/23, the slot lines and the values in blank form (line 5 split into
// the material name alone and the other items in comma form). Every text of the copy is written
// in double quotes so that a comma or leading blank in a subject, title or name reads back;
// copies without quotes (older ones) still read as long as their texts hold no comma.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kavro/state.h"
#include "platform/runtime/text_file.h"

namespace kavro::simulation {

inline constexpr std::int16_t kResultFileVersion = -6;
inline constexpr char kResultFileName[] = "zp4pl.res";
inline constexpr char kPprFilter[] = "MCS-Results (*.ppr)|*.ppr";
inline constexpr char kKprFilter[] = "MCS-Results (*.kpr)|*.kpr";

// The header items of a result file (lines 1 to 23), in the current slot order.
struct McsResultHeader {
  std::int16_t version = kResultFileVersion;  // as read: -1 to -6
  std::string subject;
  // Line 2.
  double thickness = 0;
  double width = 0;
  std::int16_t corner = 1;
  std::int16_t specimen = 1;
  std::string loadingTitle;
  // Line 3.
  std::int16_t cylinderCrack = 1;
  std::int16_t twoPointCrack = 0;
  float weldKt = 1;
  std::string weldKtMark;
  // Line 4.
  std::int16_t category = 1;
  std::int16_t side = 1;
  std::int16_t joint = 1;
  std::int16_t crackCase = 1;
  std::int16_t loadingOption = 1;
  std::string thresholdTexts;  // delta Kth of each segment joined by "/"
  float stressRatio = 0;
  std::int16_t loadingKind = 3;
  std::int16_t constantOne = 1;
  std::int16_t growthMode = 1;
  // Line 5.
  std::string materialName;
  std::string coefficientTexts;  // C of each segment joined by "/"
  std::string exponentTexts;     // n of each segment joined by "/"
  float toughness = 0;
  float correlationA = 0;
  float correlationB = 0;
  std::int16_t growthLaw = 0;  // absent in version -1
  std::string gammaText;       // absent in version -1
  // Line 6.
  float elasticModulus = 0;
  float loadingUnitFactor = 1;
  float smax = 0;
  float smin = 0;
  std::int32_t blockSize = 1;
  std::string loadingRemark = "1";
  // Line 7 (versions -4 to -6).
  std::int16_t kqFlag = 0;
  double cyclicCoefficient = 0;
  double cyclicExponent = 0;
  float cyclicYield = 0;
  double poissonRatio = 0;
  double kqLength = 0;
  // Line 8.
  double crackLoadingFirst = 0;
  double crackLoadingLast = 0;
  std::int16_t crackLoadingKind = 1;
  std::string crackLoadingName;
  // Line 9.
  std::int16_t residualOption = 1;
  float residualReference = 1;
  std::string residualName;
  // Line 10.
  std::string optionTags;
  // Line 11.
  double initialCrack = 0;
  double initialAspectRatio = 0;
  double finalCrack = 0;
  std::int16_t thresholdFlag = -1;  // -1 when the version has none
  std::int16_t fsaFlag = -1;
  // Line 12.
  std::int16_t kTableFlag = 0;
  std::int16_t edgeConstraint = 0;
  bool hasEdgeConstraint = false;  // version -6 only
  // Lines 13 to 21, slots 1 to 9 (index 0 unused).
  std::array<std::int16_t, 10> slotType{};
  std::array<float, 10> slotCov{};
  // Lines 22 and 23.
  std::int32_t sampleCount = 0;
  std::int32_t cyclesPerBlock = 1;
  float blockDuration = 0;
};

// The cycles per block that the life units of a run use, as Calculate prepared them in RunState
// (run::PrepareRun), and the block size of line 6: a history's point count, a spectrum's level
// count, 1 for a constant amplitude.
struct BlockFigures {
  std::int32_t cyclesPerBlock = 0;
  std::int32_t blockSize = 1;
};
BlockFigures LoadingBlockFigures(const State& state);

// The header of a run of `state` as the run driver writes it at the start: the committed
// geometry and options, the nominal values, the slot settings and N of the run.
McsResultHeader MakeRunHeader(const State& state);

// Writes lines 1 to 23 of a run (version -6 layout). Where N of line 22 stands in the file
// (a TextFileWriter::Offset), for PatchSampleCount.
long long WriteRunHeader(platform::runtime::TextFileWriter& file, const McsResultHeader& header);

// A run stopped before its N samples (Break, a signal, a question's default button): N of line
// 22, written `at` as `announced`, becomes `finished`, the count of sample values the file
// holds, so that the file reads whole on its own (N values, then the reference value). The
// count takes the place of the announced one, right-aligned in its width (the reader skips
// the blanks before an item); the values stay in the order they were drawn.
void PatchSampleCount(platform::runtime::TextFileWriter& file, long long at,
                      std::int32_t announced, std::int32_t finished);

// Writes one sample value or the reference value as a blank-form line: in single precision
// (`single`) or in double.
void WriteResultValue(platform::runtime::TextFileWriter& file, double value, bool single);

// Reads lines 1 to 23 by the version rules above. Throws platform::runtime::RuntimeError when an
// item cannot be read, the version is below -6, a code lies outside its range (then with a
// message naming the item), or a value held in single precision here or in the sorted copy
// (t, W, K', n', nu, r and the two crack-loading stresses are doubles of the run file but
// singles of the copy) lies beyond the single range (kOverflow); nothing but `reader` is
// changed.
McsResultHeader ReadResultHeader(platform::runtime::TextFileReader& reader);

// What reading a header changes in the state (the evaluation, the results page and the copy
// routine alike): the shown geometry codes (corner, specimen, cylinder crack, category, side,
// joint, crack case; the edge constraint of a version -6 file), the two-point flag and the
// block duration of the results, the read-back slot types and C.O.V.s, the sample counter
// (N of line 22) and the cycles per block of RunState.
void ApplyResultHeader(const McsResultHeader& header, State& state);

// Writes the sorted copy to `path`: the header in the copy layout, version -6 whatever the
// version read, with `count` as its number of values; then entries 1 to `count` of `values` in single precision, every non-positive entry as 0, except
// that in the final-life mode (crack results of target 1) the lowest `negativeCount` entries are
// written as -1 ("no crack growth") so that a reopened copy counts them as before; then the
// reference value. The previous file at `path` stays whole until the copy is complete.
// Throws platform::runtime::RuntimeError on a write error.
void WriteSortedCopy(const std::filesystem::path& path, const McsResultHeader& header,
                     const std::vector<float>& values, std::int32_t count, bool finalLifeMode,
                     std::int32_t negativeCount, float referenceValue);

// Reads the header of the file at mcs.resultFilePath (by its version's rules) and writes the
// sorted copy to mcs.copyPath from the evaluation's sorted results (mcs.results,
// mcs.sampleCounter values; the final-life mode and its -1 count from the problem and
// mcs.nonPositiveCount) and the reference value. The copy path may name the result file
// itself: the sorted rewrite after the first evaluation. The state is not changed: the
// evaluation has applied the same header already. Throws platform::runtime::RuntimeError when
// the header cannot be read or the copy cannot be written (the file at the copy path is then
// unchanged).
void SaveMcsResultsAs(State& state);

// The file of a run stopped before its N samples (at `path`, its N patched to the samples
// finished) rewritten as the sorted copy of what it holds, as the evaluation would save it:
// a stopped run (the batch command's, the window's Break) leaves its results sorted, with the
// count of the values it holds, as a finished run's. The number of values. Throws
// platform::runtime::RuntimeError when
// the file cannot be read or rewritten (the file at `path` is then unchanged).
std::int32_t CompleteStoppedResultsFile(const std::filesystem::path& path, bool finalLifeMode);

// True for the crack results of a crack-growth run in the final-life mode (crack depth at the
// given life; -1 marks no crack growth).
inline bool IsFinalLifeCrackResult(const engine::ProblemDefinition& problem) {
  return problem.target == engine::target::kCrackGrowth && problem.finalLifeMode != 0;
}

}  // namespace kavro::simulation
