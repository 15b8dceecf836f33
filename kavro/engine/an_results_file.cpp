#include "kavro/engine/an_results_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "kavro/engine/growth_laws.h"
#include "kavro/records/engine_records.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::engine {

namespace rt = platform::runtime;

namespace {

// The length written for a crack without aspect ratio.
constexpr double kNoLength = 1e8;

// The bare carriage return that ends a text item inside a line.
constexpr std::string_view kItemEnd = "\r";

// The loading kind of the job: the analysis pass writes a spectrum or a constant amplitude out
// as a reversal sequence for the run (loading kind 1) and keeps the kind it had.
std::int16_t JobLoadingKind(const ProblemDefinition& problem) {
  if (problem.loadingKind == loading_kind::kHistory &&
      (problem.savedLoadingKind == loading_kind::kSpectrum ||
       problem.savedLoadingKind == loading_kind::kConstant)) {
    return problem.savedLoadingKind;
  }
  return problem.loadingKind;
}

ResultsFileProgress& Progress(CrackRecords& state) { return state.run.integrator.resultsFile; }

// Gives the file up after a failed write: nothing more goes to it in this run.
void GiveUp(CrackRecords& state) {
  ResultsFileProgress& file = Progress(state);
  file.open = false;
  file.unwritten.clear();
}

void WriteOut(CrackRecords& state) {
  ResultsFileProgress& file = Progress(state);
  if (!file.open || file.unwritten.empty()) return;
  try {
    AppendToAnResultsFile(file.path, file.unwritten);
  } catch (const rt::RuntimeError& error) {
    RecordRunFailure(state.run, RunFailureKind::kUnwritable, error.message(), file.path);
    GiveUp(state);
    throw;
  } catch (...) {
    GiveUp(state);
    throw;
  }
  file.unwritten.clear();
}

void Beep(EngineHooks& hooks) {
  hooks.prompter().Beep();
}

}  // namespace

std::string AnResultsLawList(const ProblemDefinition& problem,
                             const material::FcgMaterialData& material, LawConstantList list) {
  const int segments = std::clamp<int>(material.segmentCount, 1, 4);
  const int listed = GrowthLaw(problem.growthLaw).segmented ? segments : 1;
  const bool separated = segments > 1;
  std::string text;
  for (int i = 1; i <= listed; ++i) {
    const auto index = static_cast<std::size_t>(i);
    switch (list) {
      case LawConstantList::kThreshold:
        text += rt::Str(material.segmentK[index]);
        break;
      case LawConstantList::kCoefficient:
        text += rt::Str(material.segmentC[index]);
        break;
      case LawConstantList::kExponent:
        text += rt::Str(material.segmentN[index]);
        break;
      case LawConstantList::kGamma:
        text += rt::Str(material.segmentGamma[1]);
        continue;  // no separator
    }
    if (separated) text += '/';
  }
  return text;
}

std::int32_t AnResultsWriteFrequency(const RunState& run) {
  return run.writeFrequency > 0 ? run.writeFrequency : 1;
}

std::string AnResultsHeader(const CrackRecords& state, const std::string& subject) {
  const ProblemDefinition& problem = state.problem;
  const geometry::ComponentGeometry& geo = state.geometry;
  const material::FcgMaterialData& mat = state.material;
  const loading::SelectedLoading& loading = state.loading;
  const crackload::PointTable& tables = state.tables;
  const auto joint = static_cast<std::size_t>(std::clamp<int>(geo.joint, 0, 6));

  rt::StringPrintLine p;
  // Line 1: the subject.
  p.Print(rt::QuotedText(subject));
  p.EndLine();
  // Line 2: version, write frequency, corner, thickness, width, specimen, loading title.
  p.PrintNumber(kAnResultsVersion);
  p.PrintNumber(AnResultsWriteFrequency(state.run));
  p.PrintNumber(geo.corner);
  p.PrintNumber(geo.committedThickness);
  p.PrintNumber(geo.committedWidth);
  p.PrintNumber(geo.specimen);
  p.Print(rt::QuotedText(loading.title));
  p.EndLine();
  // Line 3: cylinder and two-point crack flags, the weld Kt with its mark.
  p.PrintNumber(geo.cylinderCrack);
  p.PrintNumber(geo.twoPointCrack);
  p.PrintNumber(geo.weldKt[joint]);
  p.Print(rt::QuotedText(geo.weldKtMark[joint]));  // as held: " (C)" or " (A)"
  p.EndLine();
  // Line 4: geometry case, loading option, threshold constants, R, loading kind, growth mode.
  const std::int16_t loadingKind = JobLoadingKind(problem);
  p.PrintNumber(geo.category);
  p.PrintNumber(geo.side);
  p.PrintNumber(geo.joint);
  p.PrintNumber(geo.crackCase);
  p.PrintNumber(problem.loadingOption);
  p.Print(AnResultsLawList(problem, mat, LawConstantList::kThreshold));
  p.Print(kItemEnd);
  p.PrintNumber(mat.stressRatio);
  p.PrintNumber(loadingKind);
  p.PrintNumber(std::int16_t{1});
  p.PrintNumber(problem.growthMode);
  p.EndLine();
  // Line 5: the material title, the law constants C, n, the toughness, the law, gamma.
  p.Print(rt::QuotedText(mat.title));
  p.Print(kItemEnd);
  p.Print(AnResultsLawList(problem, mat, LawConstantList::kCoefficient));
  p.Print(kItemEnd);
  p.Print(AnResultsLawList(problem, mat, LawConstantList::kExponent));
  p.Print(kItemEnd);
  p.PrintNumber(mat.toughness);
  p.PrintNumber(problem.growthLaw);
  p.Print(AnResultsLawList(problem, mat, LawConstantList::kGamma));
  p.EndLine();
  // Line 6: maximum and minimum stress, mean-stress option, the number of levels or points.
  p.PrintNumber(loading.smax * loading.loadingToStressFactor);
  p.PrintNumber(loading.smin * loading.loadingToStressFactor);
  p.PrintNumber(problem.meanStress);
  const std::int32_t count =
      loadingKind == loading_kind::kSpectrum || loadingKind == loading_kind::kConstant
          ? std::int32_t{loading.levelsInUse}
          : loading.recordPoints[static_cast<std::size_t>(loading::RecordIndex(loading))];
  p.PrintNumber(count);
  p.EndLine();
  // Line 7: the first and last crack-loading stresses, its type and name.
  const auto last = static_cast<std::size_t>(
      std::clamp<int>(tables.crackLoadingCount, 0, crackload::kTableSize - 1));
  p.PrintNumber(tables.crackLoadingS[1]);
  p.PrintNumber(tables.crackLoadingS[last]);
  p.PrintNumber(tables.crackLoadingType);
  p.Print(rt::QuotedText(tables.crackLoadingName));
  p.EndLine();
  // Line 8: the residual stress, its reference stress (1 when absolute) and name.
  p.PrintNumber(problem.residualStress);
  p.PrintNumber(tables.residualStressMode == crackload::mode::kAbsolute ? 1.0f
                                                                        : tables.residualSref);
  p.Print(rt::QuotedText(tables.residualName));
  p.EndLine();
  // Line 9: the option tags.
  p.Print(problem.loadingOptionTag);
  p.Print(problem.growthModeTag);
  p.Print("/");
  p.Print(problem.meanStressTag);
  p.EndLine();
  // Line 10: the K-table flag and the constraint.
  p.PrintNumber(tables.kTableFlag);
  p.PrintNumber(geo.constraint);
  p.EndLine();
  // Line 11: the nominal initial crack.
  p.PrintNumber(state.mcs.nominalInitialCrack);
  p.PrintNumber(std::int16_t{0});
  p.EndLine();
  // Line 12 (only with a point B): the initial crack at B.
  if (HasPointB(geo)) {
    const double ratio = state.mcs.nominalInitialAspectRatio;
    p.PrintNumber(ratio > 0 ? state.mcs.nominalInitialCrack / ratio : kNoLength);
  }
  return p.Text();
}

std::string AnResultsPreRow(const CrackRecords& state) {
  const IntegratorState& it = state.run.integrator;
  rt::StringPrintLine p;
  p.PrintNumber(it.pointA.ktot);
  p.PrintNumber(it.pointB.ktot);
  p.EndLine();
  return p.Text();
}

std::string AnResultsRow(const CrackRecords& state) {
  const IntegratorState& it = state.run.integrator;
  const CrackGrowthResult& result = state.result;
  const bool embedded = state.geometry.category == geometry::category::kEmbedded;
  const std::int32_t frequency =
      it.resultsFile.writeFrequency > 0 ? it.resultsFile.writeFrequency : 1;
  rt::StringPrintLine p;
  p.PrintNumber(embedded ? it.trueDepth : result.crackDepth);
  p.PrintNumber(CountedCycles(state.run) / frequency);
  if (HasPointB(state.geometry)) {
    double length = kNoLength;
    if (embedded) {
      if (it.finalAspectRatio > 0) length = it.trueDepth / it.finalAspectRatio;
    } else {
      // a / (a/c) with a/c of the crack as it is now: the shape test of a step sets a/c, but a
      // run that ends at the toughness (or without growth) ends before that test.
      const double ratio = result.crackLength != 0 ? result.crackDepth / result.crackLength : 0;
      if (ratio > 0) length = result.crackDepth / ratio;
    }
    p.PrintNumber(length);
  }
  p.PrintNumber(it.pointA.ktot);
  p.PrintNumber(it.pointB.ktot);
  p.EndLine();
  return p.Text();
}

std::string AnResultsTerminatingRow() {
  rt::StringPrintLine p;
  for (const std::int16_t item : {0, 0, 1, 1, 1}) p.PrintNumber(item);
  p.EndLine();
  return p.Text();
}

void CreateAnResultsFile(const std::filesystem::path& path, std::string_view text) {
  rt::TextFileWriter writer(path, rt::TextFileWriter::Mode::Output);
  writer.Print(text);
  writer.Close();
}

void AppendToAnResultsFile(const std::filesystem::path& path, std::string_view text) {
  std::error_code sizeError;
  const std::uintmax_t before = std::filesystem::file_size(path, sizeError);
  try {
    rt::TextFileWriter writer(path, rt::TextFileWriter::Mode::Append);
    writer.Print(text);
    writer.Close();
  } catch (const rt::RuntimeError&) {
    // The writer cuts the file back when a write fails while it still holds the file; a
    // failure it meets only in closing leaves it no descriptor to cut back with. The file is
    // brought back to the length it had here, so that a failed append never leaves part of
    // the rows behind for the readers.
    std::error_code ignored;
    const std::uintmax_t now = std::filesystem::file_size(path, ignored);
    if (!sizeError && !ignored && now > before) {
      std::filesystem::resize_file(path, before, ignored);
    }
    throw;
  }
}

bool StartAnResultsFile(CrackRecords& state, EngineHooks& hooks) {
  RunState& run = state.run;
  ResultsFileProgress& file = Progress(state);
  file = ResultsFileProgress{};
  // One curve per command: the deterministic run or the reference sample of a simulation. The
  // later samples would each replace it (and, scaled by the fast simulation algorithm, delete
  // it again as a crack that did not grow).
  if (run.resultsFileFlag != 1 || state.mcs.sampleCounter != 0) return true;

  for (;;) {
    try {
      CreateAnResultsFile(run.resultsFilePath, AnResultsHeader(state, hooks.JobSubject()));
      break;
    } catch (const rt::RuntimeError& error) {
      Beep(hooks);
      if (error.number() == rt::RuntimeError::kDiskFull) {
        hooks.prompter().Message(error.message() + "\r\nMust stop calculations...",
                                 kGrowthErrorTitle, rt::Icon::Information);
        RecordRunFailure(run, RunFailureKind::kUnwritable, error.message(), run.resultsFilePath);
        return false;
      }
      const rt::Answer answer =
          hooks.prompter().Ask({error.message() + "\r\nSorry, can't write the data to file! ",
                                kGrowthErrorTitle, rt::Buttons::RetryCancel, rt::Icon::None, 1});
      if (answer != rt::Answer::Retry) {
        run.resultsFileFlag = 0;
        return true;
      }
      // A Break (or the signal of the batch command) while the question comes back ends the
      // retries, and the run with them, as Break ends it.
      hooks.Yield();
      if (run.breakFlag) return false;
    }
  }
  file.open = true;
  file.path = run.resultsFilePath;
  file.writeFrequency = AnResultsWriteFrequency(run);
  return true;
}

void WriteAnResultsStep(CrackRecords& state, EngineHooks& hooks) {
  if (!AnResultsFileActive(state)) return;
  ResultsFileProgress& file = Progress(state);
  if (!file.preRowWritten) {
    file.unwritten += AnResultsPreRow(state);
    file.preRowWritten = true;
  }
  const double cycles = CountedCycles(state.run);
  if (!(cycles - file.lastRowCycles >= file.writeFrequency)) return;
  file.unwritten += AnResultsRow(state);
  ++file.rowCount;
  file.lastRowCycles = static_cast<float>(cycles);
  if (file.rowCount < kAnResultsRowLimit) return;

  state.run.anRowsCutShort = true;
  hooks.prompter().Message("Can't write more results to file.\r\n   Set the new write frequency...",
                           kGrowthResultsTitle, rt::Icon::Exclamation);
  file.unwritten += AnResultsTerminatingRow();
  state.run.resultsFileFlag = 0;
  WriteOut(state);
  file.open = false;
}

void WriteOutAnResults(CrackRecords& state) { WriteOut(state); }

void ResumeAnResults(CrackRecords& state) { Progress(state).preRowWritten = true; }

void AddLastAnResultsRows(CrackRecords& state) {
  // A file once begun is completed, also when its flag was switched off while the run was
  // paused: without the terminating row the readers would read past its end.
  ResultsFileProgress& file = Progress(state);
  if (!file.open) return;
  // A run that ends in its first step (or before it) has not written the pre-row; without it
  // the readers would take the last row's items for the first row's totals.
  if (!file.preRowWritten) {
    file.unwritten += AnResultsPreRow(state);
    file.preRowWritten = true;
  }
  file.unwritten += AnResultsRow(state);
  file.unwritten += AnResultsTerminatingRow();
}

void CloseAnResultsFile(CrackRecords& state, EngineHooks& hooks) {
  ResultsFileProgress& file = Progress(state);
  if (!file.open) return;
  const CrackGrowthResult& result = state.result;
  const double grown = result.crackDepth - state.crack.initialCrack;
  // a/c as the shape test of the last step would have set it (see AnResultsRow).
  const double ratio = HasPointB(state.geometry) && result.crackLength != 0
                           ? result.crackDepth / result.crackLength
                           : result.aspectRatio;
  const double shapeChange = ratio - state.crack.initialAspectRatio;
  if (grown < 0.1 && std::abs(shapeChange) < 0.1) {
    std::error_code ignored;
    std::filesystem::remove(file.path, ignored);
    GiveUp(state);
    return;
  }
  try {
    WriteOut(state);
  } catch (const rt::RuntimeError& error) {
    Beep(hooks);
    hooks.prompter().Message(error.message() + "\r\nSorry, can't write the data to file! ",
                             kGrowthErrorTitle, rt::Icon::Exclamation);
  }
  GiveUp(state);
}

}  // namespace kavro::engine
