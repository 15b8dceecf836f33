#include "tiven/simulation/notch_results_file.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/numbers.h"

#include "common/stats/shell_sort.h"
#include "platform/runtime/runtime_error.h"
#include "tiven/state.h"

namespace tiven::simulation {

namespace {

using platform::runtime::QuotedText;
using platform::runtime::RuntimeError;
using platform::runtime::TextFileReader;
using platform::runtime::TextFileWriter;

// A text with more items after it on its line: the carriage return ends it for the reader.
void PrintTextThenBreak(TextFileWriter& file, const std::string& text) {
  file.Print(QuotedText(text));
  file.Print("\r");
}

// A header value outside what its field allows: the file is damaged, and nothing of it is used.
[[noreturn]] void Damaged(const std::string& field, double value) {
  throw RuntimeError(RuntimeError::kSubscriptOutOfRange,
                     "The results file is damaged: " + field + " = " +
                         platform::runtime::NumberText(value) + " is out of range.");
}

void RequireWithin(const std::string& field, double value, double low, double high) {
  if (!(value >= low && value <= high)) Damaged(field, value);
}

// The counts and codes of a header checked against their fields, before any of them is used:
// N, the count of points or levels and the cycles per block as counts the program can hold
// (lives 1 to N are indexed by a 32-bit number), the codes within their lists, and the nominal
// Kt, the material constants that are positive by their nature and the C.O.V.s not negative.
void CheckHeader(const NotchResultsHeader& h) {
  constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
  RequireWithin("N", h.sampleCount, 0, kInt32Max - 1);
  RequireWithin("count", h.count, 0, kInt32Max);
  RequireWithin("cycles per block", h.cyclesPerBlock, 0, kInt32Max);
  RequireWithin("block duration", h.blockDuration, 0, std::numeric_limits<float>::max());
  RequireWithin("loading kind", h.loadingKind, 1, 3);
  RequireWithin("range option", h.rangeOption, 1, 2);
  RequireWithin("stress state", h.stressState, 1, 2);
  RequireWithin("correlation flag", h.correlated, 0, 1);
  RequireWithin("loading mode", h.loadingMode, 1, 2);
  RequireWithin("fatigue limit flag", h.fatigueLimitFlag, -1, 1);
  RequireWithin("algorithm flag", h.algorithmFlag, -1, 1);
  constexpr double kLargest = std::numeric_limits<float>::max();
  RequireWithin("Kt", h.kt, 0, kLargest);
  RequireWithin("E", h.e, 0, kLargest);
  RequireWithin("K'", h.kPrime, 0, kLargest);
  RequireWithin("Sf'", h.sf, 0, kLargest);
  RequireWithin("ef'", h.ef, 0, kLargest);
  for (int i = 1; i <= kFileSlotCount; ++i) {
    RequireWithin("type of slot " + std::to_string(i), h.slotType[i], -1, 5);
    RequireWithin("C.O.V. of slot " + std::to_string(i), h.slotCov[i], 0, kLargest);
  }
}

// The last `n` characters of a text (all of it when shorter).
std::string Right(const std::string& text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

}  // namespace

namespace {

// The copy layout: the header with version -3, lives 1 to header.sampleCount of `lives`, then
// To; the file at `path` is replaced only by a complete one.
void WriteCopy(const std::string& path, NotchResultsHeader header, const std::vector<float>& lives,
               float referenceLife) {
  header.version = kResultsFileVersion;
  TextFileWriter out(path);
  WriteNotchResultsHeader(out, header, ResultsLayout::kCopy);
  for (std::int32_t i = 1; i <= header.sampleCount; ++i) WriteNotchLife(out, lives[i]);
  WriteNotchLife(out, referenceLife);
  out.Close();
}

}  // namespace

void WriteNotchResultsHeader(TextFileWriter& file, const NotchResultsHeader& h,
                             ResultsLayout layout) {
  // Line 1.
  if (layout == ResultsLayout::kRun) {
    file.WriteItems({h.version, h.subject});
  } else {
    file.PrintNumber(h.version);
    file.Print(QuotedText(h.subject));
    file.EndLine();
  }
  // Line 2.
  PrintTextThenBreak(file, h.loadingTitle);
  file.PrintNumber(h.loadingKind);
  file.Print(QuotedText(h.materialName));
  file.EndLine();
  // Line 3.
  file.PrintNumber(h.s1);
  file.PrintNumber(h.s2);
  file.PrintNumber(h.rangeOption);
  file.PrintNumber(h.count);
  PrintTextThenBreak(file, h.loadingRemark);
  file.PrintNumber(h.loadingUnitFactor);
  file.PrintNumber(h.stressState);
  file.PrintNumber(h.correlated);
  file.EndLine();
  // Line 4.
  file.PrintNumber(h.loadingMode);
  for (const float v : {h.loOverRo, h.kt, h.sr, h.sy, h.nu}) file.PrintNumber(v);
  file.EndLine();
  // Line 5.
  for (const float v : {h.e, h.kPrime, h.nPrime, h.sf, h.b, h.ef, h.c}) file.PrintNumber(v);
  file.EndLine();
  // Lines 6 and 7.
  if (layout == ResultsLayout::kRun) {
    file.Print(QuotedText(h.optionTags));
    file.EndLine();
  } else {
    PrintTextThenBreak(file, h.optionTags);
  }
  file.Print(QuotedText(h.simulationTags));
  file.EndLine();
  // Line 8.
  file.PrintNumber(h.fatigueLimitFlag);
  file.PrintNumber(h.algorithmFlag);
  file.EndLine();
  // Lines 9 to 16.
  for (int i = 1; i <= kFileSlotCount; ++i) {
    file.PrintNumber(h.slotType[i]);
    file.PrintNumber(h.slotCov[i]);
    file.EndLine();
  }
  // Line 17.
  file.PrintNumber(h.sampleCount);
  file.PrintNumber(h.cyclesPerBlock);
  file.PrintNumber(h.blockDuration);
  file.EndLine();
}

void WriteNotchLife(TextFileWriter& file, float life) {
  file.PrintNumber(life);
  file.EndLine();
}

NotchResultsHeader ReadNotchResultsHeader(TextFileReader& file) {
  NotchResultsHeader h;
  h.version = file.InputInt32();
  h.subject = file.InputText();
  if (h.multichannel()) return h;
  const bool hasRangeOption = h.version < -2;
  const bool hasSimulationTags = h.version < -2;
  const bool hasFlags = h.version < -1;

  h.loadingTitle = file.InputText();
  h.loadingKind = file.InputInt16();
  h.materialName = file.InputText();

  h.s1 = file.InputSingle();
  h.s2 = file.InputSingle();
  h.rangeOption = hasRangeOption ? file.InputInt16() : std::int16_t{1};
  h.count = file.InputInt32();
  h.loadingRemark = file.InputText();
  h.loadingUnitFactor = file.InputSingle();
  h.stressState = file.InputInt16();
  h.correlated = file.InputInt16();

  h.loadingMode = file.InputInt16();
  h.loOverRo = file.InputSingle();
  h.kt = file.InputSingle();
  h.sr = file.InputSingle();
  h.sy = file.InputSingle();
  h.nu = file.InputSingle();

  h.e = file.InputSingle();
  h.kPrime = file.InputSingle();
  h.nPrime = file.InputSingle();
  h.sf = file.InputSingle();
  h.b = file.InputSingle();
  h.ef = file.InputSingle();
  h.c = file.InputSingle();

  h.optionTags = file.InputText();
  h.simulationTags = hasSimulationTags ? file.InputText() : Right(h.optionTags, 8);
  if (hasFlags) {
    h.fatigueLimitFlag = file.InputInt16();
    h.algorithmFlag = file.InputInt16();
  }
  for (int i = 1; i <= kFileSlotCount; ++i) {
    h.slotType[i] = file.InputInt16();
    h.slotCov[i] = file.InputSingle();
  }
  h.sampleCount = file.InputInt32();
  h.cyclesPerBlock = file.InputInt32();
  h.blockDuration = file.InputSingle();
  CheckHeader(h);
  return h;
}

std::string RunResultsPath(const std::string& startFolder) {
  return startFolder + kResultsFileName;
}

SaveResult SaveMcsResultsAsNotch(State& state) {
  NotchSimulationState& sim = state.simulation;
  NotchRandomVariables& rv = state.randomVariables;
  try {
    NotchResultsHeader header;
    {
      TextFileReader in(sim.resultsPath);
      header = ReadNotchResultsHeader(in);
    }
    if (header.multichannel()) {
      return {false, "Can't read multichannel results. "};
    }
    sim.loadingKind = header.loadingKind;
    for (int i = 1; i <= kFileSlotCount; ++i) {
      rv.fileType[i] = header.slotType[i];
      rv.fileCov[i] = header.slotCov[i];
    }
    const auto held = static_cast<std::int32_t>(sim.lives.empty() ? 0 : sim.lives.size() - 1);
    header.sampleCount = std::min(std::max(header.sampleCount, 0), held);
    header.version = kResultsFileVersion;
    sim.sampleCounter = header.sampleCount;
    sim.blockDuration = header.blockDuration;

    WriteCopy(sim.savePath, header, sim.lives, state.result.referenceLife);
  } catch (const RuntimeError& error) {
    return {false, error.message()};
  }
  return {};
}

std::int32_t CompleteStoppedResultsFileNotch(const std::string& path) {
  NotchResultsHeader header;
  std::vector<float> lives(1, 0.0f);  // 1-based, as the evaluation holds them
  {
    TextFileReader in(path);
    header = ReadNotchResultsHeader(in);
    if (header.multichannel()) return 0;
    // The lives finished and To after them: the file ends before the N announced.
    try {
      // Read as the evaluation reads them, so that the lives written are those it holds.
      for (;;) lives.push_back(static_cast<float>(in.InputNumber()));
    } catch (const RuntimeError& error) {
      if (error.number() != RuntimeError::kInputPastEndOfFile) throw;
    }
  }
  float referenceLife = kRunOutLife;  // a file without To (nothing after its header)
  if (lives.size() > 1) {
    referenceLife = lives.back();
    lives.pop_back();
  }
  const auto held = static_cast<std::int32_t>(lives.size() - 1);
  header.sampleCount = std::min(std::max(header.sampleCount, 0), held);
  common::stats::ShellSortLives(std::span<float>(lives), header.sampleCount);
  WriteCopy(path, header, lives, referenceLife);
  return header.sampleCount;
}

void PrepareOpenedResultsNotch(State& state, const std::string& path) {
  NotchSimulationState& sim = state.simulation;
  sim.resultsPath = path;
  sim.targetReliability = 0.999;
  sim.targetMode = target_mode::kLifeAtReliability;
  sim.fitType = fit::kNone;
  sim.fitCutOff = 1e30f;
  sim.targetLife = 1e30f;
  sim.summaryShown = 0;
  sim.livesSorted = 1;
  sim.sampleCounter = 0;
}

}  // namespace tiven::simulation
