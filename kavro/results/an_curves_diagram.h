// The a-N diagram of an a-N results file: the crack depth a (and, for cracks with a surface
// length, the aspect ratio a/c) against the load cycles, with the initial and final crack, the
// life, the component dimensions and the successive crack fronts; beside it the input-data
// panel. One routine draws the screen pictures, the printer page and the bitmap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kavro/reports/an_results_reader.h"
#include "kavro/results/an_diagram_layout.h"
#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::results {

// The a-N diagram counts up to this many rows.
inline constexpr std::int32_t kAnDiagramRowLimit = 501;
inline constexpr const char* kTooManyRowsTitle = "Crack Growth Results";
inline constexpr const char* kTooManyRowsMessage =
    "The number of data too big.\r\n   Can't read all data...";
inline constexpr const char* kRightClickTip = "Right click to change the display";

// The values the diagram takes from an accepted file.
struct AnCurveData {
  double initialCrack = 0;   // ai, mm
  double finalCrack = 0;     // af: the last row above 0
  double initialAspect = 0;  // (a/c)i
  double finalAspect = 0;    // (a/c)f: the last row above 0 that carries a length, else 0
  double largestAspect = 0;
  std::int64_t cycles = 0;   // N: cycles of the last row above 0
  // The file holds as many rows as a run may write (the initial row and the row limit of the
  // writer): the run may have gone on after its last row, so af and N are lower bounds.
  bool atRowLimit = false;
  std::vector<double> a, ac;
  std::vector<std::int64_t> n;
};

// The curve values of a read file; false when it has no row above 0 or a life of 0 cycles (the
// diagram divides by both, so such a file is refused like an unreadable one).
bool TakeAnCurveData(const reports::AnResultsFile& file, AnCurveData& data);

struct AnCurvesOutcome {
  bool drawn = false;
  std::string message;       // the refusal to show under reports::kAnResultsTitle
  bool tooManyRows = false;  // the file holds more than kAnDiagramRowLimit rows
  float fileVersion = 0;
  // Version -3.4 and below (single precision) carry the maximum SIF of the a-K display:
  // the diagram then offers its right-click pop-up (crosshair pointer, kRightClickTip).
  bool rightClickDisplay = false;
};

// Reads `file` and draws the diagram on `target` and the input-data panel on `panelTarget`
// (the same object on the printer and the bitmap). A refused file draws nothing. The file's
// geometry codes go to the shared records (reports::ApplyAnResultsToShared).
AnCurvesOutcome PlotCrackGrowthCurves(platform::draw::DrawTarget& target,
                                      platform::draw::DrawTarget& panelTarget,
                                      const AnDiagramLayout& layout, State& state,
                                      const std::filesystem::path& file);

}  // namespace kavro::results
