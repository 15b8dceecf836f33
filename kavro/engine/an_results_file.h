// The a-N results file (*.pro) of a crack-growth run, version -10: a header that repeats the job
// data the a-N reports and diagrams need, then the crack-growth curve, one row per write
// interval. The integrator writes it while the results-file flag of RunState is 1.
//
// Every line but the first is a run of print items with nothing between them: a number is
// written with a blank (or its minus sign) in front and one blank after it (int16 and int32 as
// integers, float to 7 and double to 15 significant digits), the law-constant lists and the
// tags unchanged, and the texts that come from the user or from a file (titles, table names,
// the Kt marker) in double quotes, so that a comma or a leading blank in them reads back whole
// and shifts no later item. "CR" below is a bare carriage return written as an item: it ends
// the text item before it for the readers.
// Lines end with CR LF. Readers read item after item regardless of the line ends.
//
//   1  the subject, in double quotes
//   2  -10; write frequency; corner code; t and W of the committed category (W: the inner
//      radius of a cylinder); compact-specimen code; loading title (quoted)
//   3  cylinder crack code; two-point flag; weld Kt of the committed joint; its marker as
//      held, quoted: " (C)" or " (A)"
//   4  category; side; joint; case; loading option; Kth list; CR; R of the material data;
//      loading kind; 1; growth mode
//   5  material title (quoted); CR; C list; CR; n list; CR; Kc; growth law; gamma list
//   6  Smax and Smin times the stress factor of the loading; mean-stress option; the number of
//      levels in use (spectrum, constant amplitude) or of history points (history)
//   7  first and last S of the crack-loading table; its type code; its name (quoted)
//   8  residual-stress option; fres (1 for an absolute table, else its Sref); table name
//      (quoted)
//   9  loading-option tag, growth-mode tag, "/", mean-stress tag, run together
//  10  K-table flag; constraint code
//  11  nominal initial crack; 0
//  12  (cracks with a point B) nominal initial crack / nominal initial aspect ratio, 1e8 when
//      the ratio is not positive; no line end
//  pre-row (after the first step) KA,tot; KB,tot; line end. Read with lines 11 and 12 it forms
//      the first row: the initial crack at 0 cycles.
//  rows    crack depth (the true depth of an embedded crack); cycles / write frequency; for
//          cracks with a point B the crack length (1e8 without an aspect ratio); KA,tot; KB,tot
//  end     0 0 1 1 1 (a crack size of 0 ends the rows)
//
// The Kth, C and n lists hold the value of each da/dN segment (Paris, Forman and Walker: of the
// first only), with a sign place in front and, when the material has more than one segment, a
// "/" after each value. The gamma list repeats the first segment's gamma once per listed
// segment, without "/".
//
// The loading kind of line 4 and the count of line 6 describe the loading of the job: a
// spectrum or a constant amplitude that the analysis pass wrote out as reversals for the run is
// still written as a spectrum or a constant amplitude, so that the reports name it rightly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "kavro/engine/hooks.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

inline constexpr std::int16_t kAnResultsVersion = -10;
inline constexpr std::int32_t kAnResultsRowLimit = 200;  // data rows of one run at most
// A run that reaches the row limit closes its file there, without the row of its end; a run
// that ends first writes at most one row less. So only a file of the initial row and the
// limit's rows may stop short of its run, and then its last crack and life are lower bounds.
inline bool AnResultsCutAtRowLimit(std::size_t rows) {
  return rows == static_cast<std::size_t>(kAnResultsRowLimit) + 1;
}
inline constexpr const char* kGrowthResultsTitle = "Crack Growth Results";
// The title of the file-error messages of a growth run (with its leading blank).
inline constexpr const char* kGrowthErrorTitle = " Crack Growth Analysis";

// Which law-constant list of lines 4 and 5.
enum class LawConstantList { kThreshold, kCoefficient, kExponent, kGamma };

// The texts of the file, UTF-8 (the writer stores them in the file's code page), each line
// ended by CR LF except where the layout above says otherwise.
std::string AnResultsLawList(const ProblemDefinition& problem,
                             const material::FcgMaterialData& material, LawConstantList list);
// `subject`: the subject of the job, line 1 (a run writes EngineHooks::JobSubject).
std::string AnResultsHeader(const CrackRecords& state, const std::string& subject);
std::string AnResultsPreRow(const CrackRecords& state);
std::string AnResultsRow(const CrackRecords& state);
std::string AnResultsTerminatingRow();

// The write frequency a run uses: that of RunState, at least 1.
std::int32_t AnResultsWriteFrequency(const RunState& run);

// Writes `text` as the whole file at `path`, replacing a file there only once all of it is
// written. Throws platform::runtime::RuntimeError.
void CreateAnResultsFile(const std::filesystem::path& path, std::string_view text);
// Adds `text` at the end of the file at `path`. Throws platform::runtime::RuntimeError; a
// failed append leaves the file as it was (cut back to its length before the append).
void AppendToAnResultsFile(const std::filesystem::path& path, std::string_view text);

// --- The file during a run (the integrator's calls; see end_of_growth.h for the order).

// Start of a run (deterministic run or reference sample, results-file flag 1): writes the
// header. On a write error (after a beep when beeps are on):
//  - a full disk shows the error text and "Must stop calculations..." and returns false: the
//    run goes to its end bookkeeping, its failure recorded (RunFailureKind::kUnwritable);
//  - any other error (a disk or folder that is not there, a file that may not be written)
//    shows the error text and "Sorry, can't write the data to file! " with Retry and Cancel:
//    Retry writes the header again, Cancel sets the results-file flag to 0 and the run goes on
//    without the file (the user's choice: no failure). Before each retry the window's events
//    run (hooks.Yield): a break flag set meanwhile ends the retries and returns false.
// Returns true when the run goes on.
bool StartAnResultsFile(CrackRecords& state, EngineHooks& hooks);

// After a step: the pre-row once, then a data row when the cycles since the last row reach the
// write frequency. After the 200th data row: the message "Can't write more results to file." /
// "   Set the new write frequency..." (warning, title "Crack Growth Results"), the terminating
// row, the file is closed, the results-file flag becomes 0 and RunState::anRowsCutShort is
// set. Throws RuntimeError when the closing write fails (the file is given up first).
void WriteAnResultsStep(CrackRecords& state, EngineHooks& hooks);

// Pause: the rows collected so far go to the file. Throws RuntimeError (file given up first).
// Every failed append of the rows records the run's failure (kUnwritable, the file named).
void WriteOutAnResults(CrackRecords& state);

// Continue: the pre-row counts as written.
void ResumeAnResults(CrackRecords& state);

// End of a run, before the cycles are rounded: the pre-row if no step wrote it, a last row with
// the final values and the terminating row. This and CloseAnResultsFile complete a file that
// was begun also when the results-file flag was switched off while the run was paused (no rows
// are written after that, but the file gets its end).
void AddLastAnResultsRows(CrackRecords& state);

// End of a run, after the cycles are rounded: the rows go to the file and it is closed; a crack
// that grew less than 0.1 mm with an aspect ratio that changed by less than 0.1 deletes it
// instead. A write error is shown (error text and "Sorry, can't write the data to file! ");
// the run keeps its result, and its failure is recorded (the file was not written).
void CloseAnResultsFile(CrackRecords& state, EngineHooks& hooks);

// Cycles of the current count: cycle counter / divisor (as the rows and the end tests take it).
inline double CountedCycles(const RunState& run) {
  const std::int32_t divisor =
      run.integrator.counterDivisor > 0 ? run.integrator.counterDivisor : 1;
  return static_cast<double>(run.cycleCounter) / divisor;
}

// True while rows of this run go to an open file (flag 1 and a file begun and not closed).
inline bool AnResultsFileActive(const CrackRecords& state) {
  return state.run.resultsFileFlag == 1 && state.run.integrator.resultsFile.open;
}

}  // namespace kavro::engine
