// The page head and job echo of the reports built from an a-N results file (the life and the
// maximum-SIF report): the report header text, the date and the program banner, then the job
// the file stores, line by line, in the print-line model (zone 2 at column 15, tabs, a move
// past the column continuing on the next line). Printer and text file write the same lines
// except for the few differences that ReportDestination selects.
#pragma once

#include <chrono>
#include <string>

#include "kavro/records/component_geometry.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/records/display_settings.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {

enum class ReportDestination { kPrinter, kTextFile };
enum class AnReport { kLife, kMaxSif };

// What a report takes besides the file: the units and factors of the display, the name tables
// and shown codes of the geometry, the report header text and the date.
struct ReportContext {
  const shell::DisplaySettings& display;
  const geometry::ComponentGeometry& geometry;
  std::string headerText;  // the shell's report header text
  std::string date;        // mm-dd-yyyy
};

// The date of a report head, mm-dd-yyyy in local time.
std::string ReportDate(std::chrono::system_clock::time_point when);

// The shared values the head leaves for other displays.
struct HeadValues {
  std::string loadQuantityWord;  // "STRESS" or "LOAD"
  float growthConstantFactor = 1;  // C factor of the last segment written
};

// Writes lines 1 to 43 of the head and echo of `report` for `destination`.
HeadValues WriteReportHead(platform::runtime::PrintLine& out, const AnResultsHeader& h,
                           const ReportContext& context, ReportDestination destination,
                           AnReport report);

// The printer settings a report sets before its first line: italic, bold and underline off,
// 11-point "Courier", and the vertical print position 30 in the printer's current scale units.
void PrepareReportPrinter(platform::draw::DrawTarget& printer);

}  // namespace kavro::reports
