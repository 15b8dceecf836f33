// The summary report of one tiven analysis: the material constants, the loading, the
// analysis options and the notch data that went into it, then the fatigue life that came out
// (damage sum and life in cycles, blocks and hours; the master-curve table; or the Monte
// Carlo lines). The same lines go to a text file or, with a few layout differences, to a
// printed page in a fixed-pitch font.
//
// Head-only mode is the head of the control output: the report stops after the notch data and
// leaves its file or printed document open for the rows the analysis appends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/text_file.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

// The text file (every line from column 15) or the printed page (from column 20, a few labels
// and masks of their own).
enum class SummaryForm { kFile, kPaper };

// Title of the message box of a failed report, per form.
inline constexpr const char* kSummaryFileErrorTitle = "Printing to File ...";
inline constexpr const char* kSummaryPaperErrorTitle = "Printing ...";

// Writes the report on `line`. Stops after the notch data when `headOnly`. `fitCaption` is the
// fit line of a probabilistic run (the caption the Monte Carlo results page shows). In a
// probabilistic single case the life per unit of the result record becomes the life at the
// target reliability. Throws platform::runtime::RuntimeError when a value cannot be written
// (a record number or master-curve point outside its table); what was written stays.
void WriteSummaryReport(platform::runtime::PrintLine& line, State& state, SummaryForm form,
                        bool headOnly, const std::string& fitCaption = {});

// Why a Monte Carlo single case has no life at its failure probability, when it has none: the
// life there lies among the 1-cycle lives (samples that reached the fatigue strength, Sf' or
// ef', at the notch, kept as 0), so there is no life T to give nor a scatter factor
// To / T. Empty otherwise (and for any other run).
std::optional<std::string> NoLifeAtFailureProbability(const State& state);

// The head of the report as a file writes it: the inputs it prints. Two states with equal
// heads print the same inputs beside their results. Empty when the head cannot be written.
std::string SummaryInputsText(State& state);
// Whether the summary of the Monte Carlo results in memory may be printed: they come from a
// run (not from an opened file) whose inputs are still those of `state`.
bool McsSummaryPrintable(State& state);

// The six lines the control output adds below the report's head (from column 15): its title
// and units, the stress in `stressCaption`.
void PrintControlOutputIntro(platform::runtime::PrintLine& line, const std::string& stressCaption);

// The report as a text file at `path` (created, or emptied when it exists). While the
// control-output destination of `state` is 3 (file) only the head is written and the open file
// is returned for the control-output lines; otherwise the file is closed and null returned.
// A failure is shown in a box titled "Printing to File ...", the control-output destination is
// set to 0 and null returned; an earlier file of that name is then left as it was.
std::unique_ptr<platform::runtime::TextFileWriter> WriteResultSummaryFile(
    const std::filesystem::path& path, State& state, platform::runtime::Prompter& prompter,
    const std::string& fitCaption = {});

// The report on a printed page: millimetre scale from the top-left corner, "Courier" 10 points,
// the first line 30 mm from the top (20 mm for a master curve). While the control-output
// destination of `state` is 2 (printer) only the head is printed. The caller ends the document
// unless the head is left open for the control output. A failure is shown in a box titled
// "Printing ...", the control-output destination is set to 0 and false returned.
bool PrintResultSummary(platform::draw::DrawTarget& printer, State& state,
                        platform::runtime::Prompter& prompter, const std::string& fitCaption = {});

}  // namespace tiven::shell
