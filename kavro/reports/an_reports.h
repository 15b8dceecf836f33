// The life-versus-crack and the maximum-SIF-versus-crack reports of an a-N results file, on the
// printer, in a text file, or as the caption and rows of the list of the secondary window.
//
// Printer and text file: the page head and job echo (report_head.h), the table head, one line
// per row and a closing hyphen line. The printer table lines numbers up by the width of their
// whole part; the text file has fixed columns. The list composes each row as one text, with
// AlignmentPadding in front of each number.
//
// A refused a-N results file (unknown version, missing, cut short, damaged) writes nothing: no
// printer line and no text file; the message to show comes back instead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/report_head.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {

// The reading options of each report and destination.
AnReadOptions LifeReadOptions(ReportDestination destination, std::int32_t rowLimit);
AnReadOptions MaxSifReadOptions(ReportDestination destination, std::int32_t rowLimit);

// The table of a report after its head: table head, rows and closing line.
void WriteLifeTable(platform::runtime::PrintLine& out, const AnResultsFile& file,
                    const ReportContext& context, ReportDestination destination);
void WriteMaxSifTable(platform::runtime::PrintLine& out, const AnResultsFile& file,
                      const ReportContext& context, ReportDestination destination);

// The list view of a report.
struct ReportList {
  std::string frameCaption;  // caption of frm_geom
  std::string caption;       // caption of Label1: the column header
  std::vector<std::string> rows;
  bool drawVisible = false;  // "&Draw" shown: more than 4 rows
  bool drawEnabled = true;   // maximum SIF: the crack grew (last size differs from the first)
};
ReportList LifeVersusCrackList(const AnResultsFile& file, const shell::DisplaySettings& display);
ReportList MaxSifVersusCrackList(const AnResultsFile& file,
                                 const shell::DisplaySettings& display);

// A whole report: reads the file at `anFile`, then writes head, echo and table. Returns false
// with `message` set (title kAnResultsTitle) when the file is refused; nothing is written then.
bool PrintAnReport(platform::runtime::PrintLine& out, AnReport report,
                   const std::filesystem::path& anFile, const ReportContext& context,
                   std::int32_t rowLimit, std::string& message);
// The printer form: the report's printer settings (PrepareReportPrinter: 11-point Courier, the
// fixed pitch its columns are laid out in), then PrintAnReport on `printer`.
bool PrintAnReportOnPrinter(platform::draw::DrawTarget& printer, AnReport report,
                            const std::filesystem::path& anFile, const ReportContext& context,
                            std::int32_t rowLimit, std::string& message);
// The text-file form: creates `reportFile` (replacing a file of that name) only when the a-N
// results file is accepted. A file that cannot be written gives false and its error text; a
// previous file of that name stays as it was.
bool WriteAnReportFile(AnReport report, const std::filesystem::path& anFile,
                       const std::filesystem::path& reportFile, const ReportContext& context,
                       std::int32_t rowLimit, std::string& message);

}  // namespace kavro::reports
