/*
 * Carries a simulation run's settings and results between the program state and a sequential text
 * file. A run builds its header from the state, writes it and then appends one value per sample.
 * Reading takes the items strictly in sequence, so both writers and the reader have to keep the
 * same item order. A header that has been read either updates the display side of the state or
 * goes, with sorted values, into a normalised copy. A stopped run first has its announced count
 * patched in place, and its file is then read back, sorted and rewritten over itself.
 */
#include "kavro/simulation/mcs_result_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/stats/shell_sort.h"
#include "kavro/engine/growth_law_table.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::simulation {

namespace {

namespace rt = platform::runtime;

// Clamps instead of failing: with N = 10, index -1 reads entry 0 and index 12 reads entry 9. A bad
// category, joint or record code therefore yields a wrong but defined value, not a read outside
// the array.
template <typename T, std::size_t N>
const T& At(const std::array<T, N>& values, int index) {
  return values[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// The C, n and delta Kth texts of the da/dN segments joined by "/"; laws 0 to 2 take segment 1
// alone.
struct SegmentTexts {
  std::string c;
  std::string n;
  std::string kth;
};

// Entry 0 of the segment arrays is unused, so the count is held between 1 and size - 1; a
// segmentCount of 0 still gives the text of segment 1. With three segments each text has the form
// "a/b/c", and position j in all three texts belongs to the same segment.
SegmentTexts MakeSegmentTexts(const State& state) {
  const material::FcgMaterialData& m = state.material;
  int count = std::clamp<int>(m.segmentCount, 1, static_cast<int>(m.segmentC.size()) - 1);
  if (!engine::GrowthLaw(state.problem.growthLaw).segmented) count = 1;
  SegmentTexts texts;
  for (int j = 1; j <= count; ++j) {
    const std::string separator = j > 1 ? "/" : "";
    texts.c += separator + rt::NumberText(m.segmentC[static_cast<std::size_t>(j)]);
    texts.n += separator + rt::NumberText(m.segmentN[static_cast<std::size_t>(j)]);
    texts.kth += separator + rt::NumberText(m.segmentK[static_cast<std::size_t>(j)]);
  }
  return texts;
}

// Both bounds are allowed values. The error has the same type as a failed item read, so a caller
// handles a bad code and an unreadable item in one place.
void CheckRange(const char* item, int value, int low, int high) {
  if (value < low || value > high) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           std::string("Subscript out of range: ") + item + " = " +
                               rt::NumberText(static_cast<std::int64_t>(value)));
  }
}

// A double of the run file that the sorted copy holds in single precision: kept as read, but
// a value that would round to infinity in single precision could not be copied and read back,
// so it is refused as InputSingle refuses it.
double CopiedAsSingle(rt::TextFileReader& reader, const char* item) {
  const double value = reader.InputNumber();
  // The largest single is 0x1.fffffep+127 and the next step would be 2^128; this limit is the
  // midpoint between them. A tie rounds to even, which here means up to infinity, hence >= and not
  // >. Values just below the limit still round down to the largest single.
  if (std::abs(value) >= 0x1.ffffffp+127) {
    throw rt::RuntimeError(rt::RuntimeError::kOverflow,
                           std::string("Overflow: ") + item + " = " + rt::NumberText(value));
  }
  return value;
}

// Blank-form pieces of the copy.
template <rt::NumberValue T>
void Number(rt::TextFileWriter& file, T value) {
  file.PrintNumber(value);
}
void Text(rt::TextFileWriter& file, const std::string& text) { file.Print(rt::QuotedText(text)); }

}  // namespace

BlockFigures LoadingBlockFigures(const State& state) {
  const loading::SelectedLoading& loading = state.loading;
  const int record = loading::RecordIndex(loading);
  BlockFigures figures;
  figures.cyclesPerBlock = state.run.cyclesPerBlock;
  switch (state.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      figures.blockSize = At(loading.recordPoints, record);
      break;
    case engine::loading_kind::kSpectrum:
      // The level count is rounded with ties going to the even number, so 2.5 gives 2 and 3.5
      // gives 4.
      figures.blockSize =
          static_cast<std::int32_t>(rt::RoundHalfEven(At(loading.recordLevels, record)));
      break;
    default:
      figures.blockSize = 1;
      break;
  }
  return figures;
}

// Only reads the state. Table entries are picked through At, so a code outside its table falls
// back to the nearest entry and the header is still built. The cycles per block have to be
// prepared in the run state beforehand, because they are copied here and not computed.
McsResultHeader MakeRunHeader(const State& state) {
  const geometry::ComponentGeometry& g = state.geometry;
  const engine::ProblemDefinition& problem = state.problem;
  const material::FcgMaterialData& m = state.material;
  const loading::SelectedLoading& loading = state.loading;
  const crackload::PointTable& tables = state.tables;
  const McsState& mcs = state.mcs;
  const int record = loading::RecordIndex(loading);

  McsResultHeader h;
  h.version = kResultFileVersion;
  h.subject = state.dataBox.subject;
  h.thickness = At(g.thickness, g.category);
  h.width = At(g.width, g.category);
  h.corner = g.corner;
  h.specimen = g.specimen;
  h.loadingTitle = loading.title;

  h.cylinderCrack = g.cylinderCrack;
  h.twoPointCrack = g.twoPointCrack;
  h.weldKt = At(g.weldKt, g.joint);
  h.weldKtMark = At(g.weldKtMark, g.joint);

  const SegmentTexts segments = MakeSegmentTexts(state);
  h.category = g.category;
  h.side = g.side;
  h.joint = g.joint;
  h.crackCase = g.crackCase;
  h.loadingOption = problem.loadingOption;
  h.thresholdTexts = segments.kth;
  h.stressRatio = m.stressRatio;
  h.loadingKind = problem.loadingKind;
  h.constantOne = 1;
  h.growthMode = problem.growthMode;

  h.materialName = m.title;
  h.coefficientTexts = segments.c;
  h.exponentTexts = segments.n;
  h.toughness = m.toughness;
  h.correlationA = mcs.correlationA;
  h.correlationB = mcs.correlationB;
  h.growthLaw = problem.growthLaw;
  // Gamma comes from segment 1 alone, even where the C, n and threshold texts list several
  // segments.
  h.gammaText = rt::NumberText(m.segmentGamma[1]);

  const BlockFigures block = LoadingBlockFigures(state);
  h.elasticModulus = m.elasticModulus;
  h.loadingUnitFactor = loading.loadingToStressFactor;
  h.smax = loading.smax;
  h.smin = loading.smin;
  h.blockSize = block.blockSize;
  h.loadingRemark = '1';  // a character: "1" trips GCC 12's -Wrestrict (GCC bug 105329)
  // The loading's own remark is taken only for a spectrum whose record has points; every other
  // loading keeps the plain "1" set above.
  if (problem.loadingKind == engine::loading_kind::kSpectrum &&
      At(loading.recordPoints, record) > 0) {
    h.loadingRemark = loading.remark;
  }

  // The file knows only 0 and 1 here, so every option other than 1 is stored as 0.
  h.kqFlag = problem.kqOption == 1 ? 1 : 0;
  h.cyclicCoefficient = m.cyclicCoefficient;
  h.cyclicExponent = m.cyclicExponent;
  h.cyclicYield = m.cyclicYield;
  h.poissonRatio = m.poissonRatio;
  h.kqLength = m.kqLength;

  // Keeps the index on a real entry, since entry 0 is unused. With a count of 0 or 1 the first and
  // last stresses are both entry 1.
  const int last = std::clamp<int>(tables.crackLoadingCount, 1, crackload::kTableSize - 1);
  h.crackLoadingFirst = tables.crackLoadingS[1];
  h.crackLoadingLast = tables.crackLoadingS[static_cast<std::size_t>(last)];
  h.crackLoadingKind = tables.crackLoadingType;
  h.crackLoadingName = tables.crackLoadingName;

  h.residualOption = problem.residualStress;
  // A reference stress has meaning only for a relative residual stress table; otherwise the
  // neutral factor 1 is written, whatever the table still holds.
  h.residualReference =
      tables.residualStressMode == crackload::mode::kRelative ? tables.residualSref : 1.0f;
  h.residualName = tables.residualName;

  h.optionTags = problem.loadingOptionTag + problem.growthModeTag + "/" + problem.meanStressTag +
                 mcs.algorithmTag + mcs.thresholdTag + mcs.toughnessTag;

  h.initialCrack = mcs.nominalInitialCrack;
  h.initialAspectRatio = mcs.nominalInitialAspectRatio;
  h.finalCrack = mcs.nominalFinalCrack;
  h.thresholdFlag = mcs.neglectThreshold;
  h.fsaFlag = mcs.fastSimulation;
  h.kTableFlag = tables.kTableFlag;
  h.edgeConstraint = g.shownConstraint;
  h.hasEdgeConstraint = true;

  // These are the settings the run uses. Values read back from a file go into fileType and fileCov
  // of the same slots and do not reach this header.
  for (int i = 1; i <= 9; ++i) {
    h.slotType[static_cast<std::size_t>(i)] = mcs.slots[static_cast<std::size_t>(i)].type;
    h.slotCov[static_cast<std::size_t>(i)] = mcs.slots[static_cast<std::size_t>(i)].cov;
  }
  // This is the N announced for the run. The evaluation is described as counting failures into the
  // same field, so the header must be made before the results are evaluated.
  h.sampleCount = mcs.runSampleCount;
  // Block figures matter only for crack-growth lives; for other targets the neutral pair 1 and 0
  // keeps the line complete, so the reader finds the same number of items.
  if (problem.target == engine::target::kCrackGrowth) {
    h.cyclesPerBlock = state.run.cyclesPerBlock;
    h.blockDuration = At(loading.recordTime, record);
  } else {
    h.cyclesPerBlock = 1;
    h.blockDuration = 0;
  }
  return h;
}

// The order and number of items must match what ReadResultHeader takes for the current version.
// The reader ignores line breaks, so one item too many or too few would shift everything after it.
long long WriteRunHeader(rt::TextFileWriter& f, const McsResultHeader& h) {
  f.WriteItems({h.version, h.subject});
  f.WriteItems({h.thickness, h.width, h.corner, h.specimen, h.loadingTitle});
  f.WriteItems({h.cylinderCrack, h.twoPointCrack, h.weldKt, h.weldKtMark});
  f.WriteItems({h.category, h.side, h.joint, h.crackCase, h.loadingOption, h.thresholdTexts,
                h.stressRatio, h.loadingKind, h.constantOne, h.growthMode});
  f.WriteItems({h.materialName, h.coefficientTexts, h.exponentTexts, h.toughness, h.correlationA,
                h.correlationB, h.growthLaw, h.gammaText});
  f.WriteItems({h.elasticModulus, h.loadingUnitFactor, h.smax, h.smin, h.blockSize,
                h.loadingRemark});
  f.WriteItems({h.kqFlag, h.cyclicCoefficient, h.cyclicExponent, h.cyclicYield, h.poissonRatio,
                h.kqLength});
  f.WriteItems({h.crackLoadingFirst, h.crackLoadingLast, h.crackLoadingKind, h.crackLoadingName});
  f.WriteItems({h.residualOption, h.residualReference, h.residualName});
  // Quoted, so that a comma or a leading blank in a tag reads back (the reader takes the
  // line as one text item).
  f.Print(rt::QuotedText(h.optionTags));
  f.EndLine();
  f.WriteItems({h.initialCrack, h.initialAspectRatio, h.finalCrack, h.thresholdFlag, h.fsaFlag});
  f.WriteItems({h.kTableFlag, h.edgeConstraint});
  for (std::size_t i = 1; i <= 9; ++i) f.WriteItems({h.slotType[i], h.slotCov[i]});
  // Must be taken directly before N is written: PatchSampleCount overwrites from exactly this
  // position.
  const long long countAt = f.Offset();
  f.WriteItems({h.sampleCount});
  f.WriteItems({h.cyclesPerBlock, h.blockDuration});
  return countAt;
}

// Overwrites in place, so the new text must have exactly the length of the old one; a longer one
// would run into the following characters and a shorter one would leave old digits behind.
void PatchSampleCount(rt::TextFileWriter& f, long long at, std::int32_t announced,
                      std::int32_t finished) {
  const std::string width = rt::WriteItem(announced).written();
  std::string count = rt::WriteItem(finished).written();
  if (count.size() > width.size()) return;  // never: fewer samples than announced
  // Announced 100000 and finished 523 give three blanks followed by 523, again six characters.
  count.insert(0, width.size() - count.size(), ' ');
  f.Overwrite(at, count);
}

// The cast decides how the number is printed: a single is written with single precision, so a
// double passed with `single` set loses its further digits.
void WriteResultValue(rt::TextFileWriter& file, double value, bool single) {
  if (single) {
    file.PrintNumber(static_cast<float>(value));
  } else {
    file.PrintNumber(value);
  }
  file.EndLine();
}

// Fills a local header that starts from its defaults, so an item the file's version lacks keeps
// its default and a throw halfway hands nothing to the caller. Versions count downwards: a test
// such as `<= -4` means "version -4 or newer".
McsResultHeader ReadResultHeader(rt::TextFileReader& r) {
  McsResultHeader h;
  const double version = rt::RoundHalfEven(r.InputNumber());
  // A number below the current version, such as -7, is a newer layout whose items are not known
  // here, so it is refused before anything else is read.
  if (version < kResultFileVersion) {
    throw rt::RuntimeError(rt::RuntimeError::kTypeMismatch,
                           "Unknown version of the simulation results file: " +
                               rt::NumberText(version));
  }
  h.version = version >= -1 ? std::int16_t{-1} : static_cast<std::int16_t>(version);
  h.subject = r.InputText();

  h.thickness = CopiedAsSingle(r, "t");
  h.width = CopiedAsSingle(r, "W");
  h.corner = r.InputInt16();
  h.specimen = r.InputInt16();
  h.loadingTitle = r.InputText();

  h.cylinderCrack = r.InputInt16();
  h.twoPointCrack = r.InputInt16();
  h.weldKt = r.InputSingle();
  h.weldKtMark = r.InputText();

  h.category = r.InputInt16();
  h.side = r.InputInt16();
  h.joint = r.InputInt16();
  h.crackCase = r.InputInt16();
  h.loadingOption = r.InputInt16();
  h.thresholdTexts = r.InputText();
  h.stressRatio = r.InputSingle();
  h.loadingKind = r.InputInt16();
  h.constantOne = r.InputInt16();
  h.growthMode = r.InputInt16();

  h.materialName = r.InputText();
  h.coefficientTexts = r.InputText();
  h.exponentTexts = r.InputText();
  h.toughness = r.InputSingle();
  h.correlationA = r.InputSingle();
  h.correlationB = r.InputSingle();
  if (h.version <= -2) {
    h.growthLaw = r.InputInt16();
    h.gammaText = r.InputText();
  }

  h.elasticModulus = r.InputSingle();
  h.loadingUnitFactor = r.InputSingle();
  h.smax = r.InputSingle();
  h.smin = r.InputSingle();
  h.blockSize = r.InputInt32();
  h.loadingRemark = r.InputText();

  if (h.version <= -4) {
    h.kqFlag = r.InputInt16();
    h.cyclicCoefficient = CopiedAsSingle(r, "K'");
    h.cyclicExponent = CopiedAsSingle(r, "n'");
    h.cyclicYield = r.InputSingle();
    h.poissonRatio = CopiedAsSingle(r, "nu");
    h.kqLength = CopiedAsSingle(r, "r");
  }

  h.crackLoadingFirst = CopiedAsSingle(r, "S first");
  h.crackLoadingLast = CopiedAsSingle(r, "S last");
  h.crackLoadingKind = r.InputInt16();
  h.crackLoadingName = r.InputText();

  h.residualOption = r.InputInt16();
  h.residualReference = r.InputSingle();
  h.residualName = r.InputText();

  h.optionTags = r.InputText();

  // Read as plain doubles without the single-range test, because the sorted copy writes these
  // three in double precision too.
  h.initialCrack = r.InputNumber();
  h.initialAspectRatio = r.InputNumber();
  h.finalCrack = r.InputNumber();
  if (h.version <= -3) {
    h.thresholdFlag = r.InputInt16();
    h.fsaFlag = r.InputInt16();
  }
  if (h.version <= -5) h.kTableFlag = r.InputInt16();
  if (h.version <= -6) {
    h.edgeConstraint = r.InputInt16();
    h.hasEdgeConstraint = true;
  }

  const std::size_t slotLines = h.version <= -4 ? 9 : 8;
  for (std::size_t i = 1; i <= slotLines; ++i) {
    h.slotType[i] = r.InputInt16();
    h.slotCov[i] = r.InputSingle();
  }
  // Slot 9 has not been read at this point and is still zero. The exchange therefore moves the
  // file's fifth line to slot 9 and leaves slot 5 with type 0 and C.O.V. 0.
  if (slotLines == 8) {
    // The old slot order has the scaling factor fifth and no K'.
    std::swap(h.slotType[5], h.slotType[9]);
    std::swap(h.slotCov[5], h.slotCov[9]);
  }

  h.sampleCount = r.InputInt32();
  h.cyclesPerBlock = r.InputInt32();
  h.blockDuration = r.InputSingle();

  // Codes that index the name tables of the geometry and the slot settings.
  CheckRange("category", h.category, geometry::category::kPlate, geometry::category::kEmbedded);
  // The checks run after the last item, so an unreadable item is reported before a code out of
  // range. They also protect later table lookups that use these codes as indexes.
  CheckRange("joint", h.joint, 0, geometry::kCodeTableSize - 1);
  CheckRange("side", h.side, 0, 2);
  CheckRange("cylinder crack", h.cylinderCrack, 0, 5);
  CheckRange("crack case", h.crackCase, 0, 6);
  CheckRange("corner", h.corner, 0, 2);
  CheckRange("specimen", h.specimen, 0, 2);
  if (h.hasEdgeConstraint) CheckRange("edge constraint", h.edgeConstraint, 0, 2);
  for (std::size_t i = 1; i <= 9; ++i) {
    CheckRange("distribution type", h.slotType[i], distribution::kDependent,
               distribution::kUniform);
  }
  // The upper bound is the limit of the type, so in effect only a negative count is refused; 0 is
  // accepted.
  CheckRange("number of simulations", h.sampleCount, 0, INT32_MAX);
  return h;
}

// Results go mostly into shown and file fields, so opening a file leaves the committed geometry
// and the slots' own types and C.O.V.s alone. The cycles per block are an exception: they replace
// the value in the run state that LoadingBlockFigures and MakeRunHeader read.
void ApplyResultHeader(const McsResultHeader& h, State& state) {
  geometry::ComponentGeometry& g = state.geometry;
  g.shownCorner = h.corner;
  g.shownSpecimen = h.specimen;
  g.shownCylinderCrack = h.cylinderCrack;
  g.shownCategory = h.category;
  g.shownSide = h.side;
  g.shownJoint = h.joint;
  g.shownCrackCase = h.crackCase;
  // Without this test an older file would overwrite the shown constraint with the default 0, which
  // it never contained.
  if (h.hasEdgeConstraint) g.shownConstraint = h.edgeConstraint;
  McsState& mcs = state.mcs;
  mcs.resultTwoPointCrack = h.twoPointCrack;
  for (std::size_t i = 1; i <= 9; ++i) {
    mcs.slots[i].fileType = h.slotType[i];
    mcs.slots[i].fileCov = h.slotCov[i];
  }
  mcs.sampleCounter = h.sampleCount;
  state.run.cyclesPerBlock = h.cyclesPerBlock;
  mcs.resultBlockDuration = h.blockDuration;
  mcs.resultLoadingKind = h.loadingKind;
}

// Does not sort: entries 1 to `count` must already be ascending, with entry 0 unused, because the
// -1 marks are placed by position. Range errors were already excluded when the header was read, so
// its doubles can be narrowed to single here.
void WriteSortedCopy(const std::filesystem::path& path, const McsResultHeader& h,
                     const std::vector<float>& values, std::int32_t count, bool finalLifeMode,
                     std::int32_t negativeCount, float referenceValue) {
  // Entry 0 does not count as a value: a vector of 11 entries holds 10, so a requested count of 15
  // is cut to 10. The clamped count is also the N written, which keeps N equal to the number of
  // values that follow.
  const std::int32_t available =
      values.empty() ? 0 : static_cast<std::int32_t>(values.size() - 1);
  count = std::clamp(count, 0, available);

  rt::TextFileWriter f(path);
  Number(f, static_cast<float>(kResultFileVersion));
  Text(f, h.subject);
  f.EndLine();
  Number(f, static_cast<float>(h.thickness));
  Number(f, static_cast<float>(h.width));
  Number(f, h.corner);
  Number(f, h.specimen);
  Text(f, h.loadingTitle);
  f.EndLine();
  Number(f, h.cylinderCrack);
  Number(f, h.twoPointCrack);
  Number(f, h.weldKt);
  Text(f, h.weldKtMark);
  f.EndLine();
  f.WriteItems({h.category, h.side, h.joint, h.crackCase, static_cast<float>(h.loadingOption),
                h.thresholdTexts, h.stressRatio, static_cast<float>(h.loadingKind), h.constantOne,
                h.growthMode});
  Text(f, h.materialName);
  f.EndLine();
  f.WriteItems({h.coefficientTexts, h.exponentTexts, h.toughness, h.correlationA, h.correlationB,
                h.growthLaw, h.gammaText});
  Number(f, h.elasticModulus);
  Number(f, h.loadingUnitFactor);
  Number(f, h.smax);
  Number(f, h.smin);
  Number(f, static_cast<float>(h.blockSize));
  Text(f, h.loadingRemark);
  f.EndLine();
  Number(f, h.kqFlag);
  Number(f, static_cast<float>(h.cyclicCoefficient));
  Number(f, static_cast<float>(h.cyclicExponent));
  Number(f, h.cyclicYield);
  Number(f, static_cast<float>(h.poissonRatio));
  Number(f, static_cast<float>(h.kqLength));
  f.EndLine();
  Number(f, static_cast<float>(h.crackLoadingFirst));
  Number(f, static_cast<float>(h.crackLoadingLast));
  Number(f, static_cast<float>(h.crackLoadingKind));
  Text(f, h.crackLoadingName);
  f.EndLine();
  Number(f, static_cast<float>(h.residualOption));
  Number(f, h.residualReference);
  Text(f, h.residualName);
  f.EndLine();
  Text(f, h.optionTags);
  f.EndLine();
  Number(f, h.initialCrack);
  Number(f, h.initialAspectRatio);
  Number(f, h.finalCrack);
  Number(f, h.thresholdFlag);
  Number(f, h.fsaFlag);
  Number(f, h.kTableFlag);
  Number(f, h.edgeConstraint);
  f.EndLine();
  for (std::size_t i = 1; i <= 9; ++i) {
    Number(f, h.slotType[i]);
    Number(f, h.slotCov[i]);
    f.EndLine();
  }
  Number(f, count);
  Number(f, h.cyclesPerBlock);
  Number(f, h.blockDuration);
  f.EndLine();
  for (std::int32_t i = 1; i <= count; ++i) {
    float v = values[static_cast<std::size_t>(i)];
    // The negated comparison also catches NaN. With a negativeCount of 2 in the final-life mode,
    // entries 0, 0, 0, 5 are written as -1, -1, 0, 5; in any other mode the three zeros stay 0.
    if (!(v > 0.0f)) v = finalLifeMode && i <= negativeCount ? -1.0f : 0.0f;
    WriteResultValue(f, v, true);
  }
  WriteResultValue(f, referenceValue, true);
  // Reached only when every item has been written; an error before it leaves the function without
  // closing the copy as complete.
  f.Close();
}

// The header is read again from the file because the state keeps only part of it; texts such as
// the subject and the material name would otherwise be lost from the copy.
void SaveMcsResultsAs(State& state) {
  const McsState& mcs = state.mcs;
  McsResultHeader header;
  {
    // The reader lives only in this block, so the file is closed before the copy is written, which
    // may go to the same path.
    rt::TextFileReader reader(mcs.resultFilePath);
    header = ReadResultHeader(reader);
  }
  // The non-positive count serves as the number of -1 marks, which is right only in the final-life
  // mode, where it holds negative results alone; in other modes WriteSortedCopy ignores it.
  WriteSortedCopy(mcs.copyPath, header, mcs.results, mcs.sampleCounter,
                  IsFinalLifeCrackResult(state.problem), mcs.nonPositiveCount,
                  mcs.referenceValue);
}

// Everything is read into memory and the reader closed before the same path is rewritten. An error
// while reading leaves before the writer is opened.
std::int32_t CompleteStoppedResultsFile(const std::filesystem::path& path, bool finalLifeMode) {
  McsResultHeader header;
  std::vector<float> values(1, 0.0f);  // 1-based, as the evaluation holds them
  {
    rt::TextFileReader reader(path);
    header = ReadResultHeader(reader);
    // The values finished and the reference value after them, read as the evaluation reads
    // them: the file ends before the N its run asked for.
    for (;;) {
      try {
        values.push_back(reader.InputSingle());
      } catch (const rt::RuntimeError& error) {
        // Running out of input is the normal end of the list. Any other error, such as text where
        // a number should stand, is passed on, so a damaged file is not rewritten from its
        // readable part.
        if (error.number() != rt::RuntimeError::kInputPastEndOfFile) throw;
        break;
      }
    }
  }
  float referenceValue = 0;
  // The last number read is the reference value and not a sample: three numbers give a vector of
  // four entries, and two samples remain after the removal. With no numbers at all, the reference
  // stays 0 and the count becomes 0.
  if (values.size() > 1) {
    referenceValue = values.back();
    values.pop_back();
  }
  const auto held = static_cast<std::int32_t>(values.size() - 1);
  // The smaller of the two counts wins: N = 5 with three samples present gives 3, while samples
  // beyond N are left out of the copy.
  const std::int32_t count = std::clamp(header.sampleCount, 0, held);
  // As the evaluation takes them (mcs_evaluation.cpp): a non-positive value as 0, counted as
  // "no crack growth" (-1 in the copy) in the final-life mode when it was negative.
  std::int32_t negativeCount = 0;
  // Negatives must be counted before they are set to 0, since the sign is gone afterwards and only
  // the count tells WriteSortedCopy how many -1 marks to restore.
  for (std::int32_t i = 1; i <= count; ++i) {
    float& v = values[static_cast<std::size_t>(i)];
    if (!(v > 0.0f)) {
      if (finalLifeMode && v < 0.0f) ++negativeCount;
      v = 0.0f;
    }
  }
  // Sorting brings the zeros to the front, where the marks are placed. In the final-life mode the
  // samples -1, 7, 0, 3 become 0, 7, 0, 3 with one negative, sort to 0, 0, 3, 7 and are written as
  // -1, 0, 3, 7.
  common::stats::ShellSortLives(std::span<float>(values), count);
  WriteSortedCopy(path, header, values, count, finalLifeMode, negativeCount, referenceValue);
  return count;
}

}  // namespace kavro::simulation
