// The analysis summary: the text record of the last run, from the shared records in memory. A
// page head, the input sections (material, loading, crack loading, residual stress, specimen and
// crack), then the result of the run's target with the simulation figures of a probabilistic
// run; for the K-a target the SIF-versus-crack table (sif_table.h) instead of a result.
//
// The printer and the text file write the same lines except where ReportDestination selects
// (the cyclic constants joined by fixed blanks in the file, a few masks, the codes tested in
// the specimen section, the edge-constraint line of the file).
#pragma once

#include <filesystem>
#include <string>

#include "kavro/reports/report_head.h"
#include "kavro/reports/sif_table.h"
#include "kavro/records_fwd.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {

struct SummaryContext {
  std::string headerText;  // the shell's report header text
  std::string date;        // mm-dd-yyyy
  std::string fitCaption;  // the fit caption of the simulation results page ("Fit:  No Fit")
};

// Writes the whole summary. For the K-a target `table` holds "kvera.res" as read (accepted).
void WriteSummaryLines(platform::runtime::PrintLine& out, const State& state,
                       const SummaryContext& context, ReportDestination destination,
                       const KaTable* table);

// The printer settings of the summary: scale origin 0, 0 in millimetres; italic, bold and
// underline off; 10-point "Courier"; the first line 30 mm from the top for the crack-growth
// target, else 20 mm.
void PrepareSummaryPrinter(platform::draw::DrawTarget& printer, const State& state);

// The printer form. For the K-a target "kvera.res" is read first: a table that cannot be read
// whole prints nothing and gives false with the message (title kKaResultsTitle).
bool PrintAnalysisSummary(platform::runtime::PrintLine& out, const State& state,
                          const SummaryContext& context, std::string& message);

// The text-file form: replaces the file at `path` once the summary is complete. False with the
// message when the K-a table cannot be read or the file cannot be written; a previous file of
// that name then stays as it was.
bool WriteAnalysisSummary(const std::filesystem::path& path, const State& state,
                          const SummaryContext& context, std::string& message);

}  // namespace kavro::reports
