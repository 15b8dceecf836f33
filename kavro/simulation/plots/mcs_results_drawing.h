// The diagram half of the Monte Carlo results page: the display factor of the results, the
// probability plot on log-normal or Weibull paper, and the whole diagram (distribution view or
// probability plot, readouts and statistics block) on a target already scaled to the diagram
// coordinates (y upwards, plot origin x0 = -25, y0 = -220, plot frame 990 by 410).
#pragma once

#include <cstdint>
#include <string>

#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::simulation::plots {

inline constexpr double kPlotX0 = -25;
inline constexpr double kPlotY0 = -220;

// Life results (target 1 in the life mode) or crack sizes (every other case).
bool IsLifeResult(const engine::ProblemDefinition& problem);

// The caption of the diagram frame by the view, the fit and the target.
std::string McsFrameCaption(const State& state);

// Converts stored results into shown ones. Lives: cycles (factor = cycles per block, " [cyc] "),
// blocks (1, " [blk] ") or hours (block duration / 60, " [h]   "); the unit is first corrected:
// hours without a block duration become blocks, a constant-amplitude loading always shows
// cycles (the corrected unit is written back). Crack sizes: the length-unit factor.
struct ResultDisplayScale {
  bool lifeResults = true;
  double factor = 1;
  std::string bracketText = " [blk] ";
};
ResultDisplayScale ComputeResultDisplayScale(State& state, std::int16_t fileLoadingKind);

// The crack and geometry lines over the plot: ai, a/c, af (or the given life), t or W, Ri and
// the weld Kt of the simulated geometry, with the tags of the random slots.
void DrawCrackBlock(platform::draw::DrawTarget& target, State& state, const McsResultHeader& header);

// What the probability plot reads; the results are stored values, sorted ascending, 1-based.
struct ProbabilityPlotInputs {
  bool weibullPaper = false;
  std::int16_t fitType = 1;
  float a = 0, b = 0;
  const float* sorted = nullptr;
  std::int32_t plotted = 0;   // n: finite results and results of 0 or less
  std::int32_t samples = 0;   // N
  float smallestPositive = 0;
  float largestFinite = 0;
  float histogramMax = 0;
  double factor = 1;          // display factor
  float binnedFraction = 0;
  float zeroFraction = 0;
  platform::draw::Color barFill = 0xFFFF00;
  platform::draw::Color frame = 0x808080;
};

// The paper: decades across (lo, hi, one decade D long), probability up.
struct ProbabilityPaper {
  bool weibull = false;
  int ndec = 7;
  double pmin = 0.0001;
  double unit = 44;  // S
  int lo = 0, hi = 1;
  double decade = 990;
  double X(double shownValue) const;  // x of a shown result
  double Y(double p) const;           // y of a probability of failure
};
ProbabilityPaper MakeProbabilityPaper(const ProbabilityPlotInputs& in);

// Grid, decade labels, sample points (Benard's median ranks) and the fitted line.
ProbabilityPaper DrawProbabilityPlot(platform::draw::DrawTarget& target,
                                     const ProbabilityPlotInputs& in);

// The readout block as the window shows it.
struct McsReadoutBlock {
  bool drawn = false;
  std::string message;  // a header that could not be read
  bool lifeResults = true;
  double factor = 1;
  std::string quantityCaption;  // Res_prob(0)
  std::string fitCaption;       // Res_prob(1)
  std::string pfLabel;          // "Pf  =  ", "Pf  <  " or "Pf  >  "
  std::string pfText;           // Res_probT(0)
  std::string targetText;       // Res_probT(1)
  std::string leftTailText;     // Res_probT(2)
  std::int16_t fileLoadingKind = 3;
};

// Reads the header of the current result file again; the message of a header that cannot be
// read, else the empty text.
std::string ReadPageHeader(const State& state, McsResultHeader& header);

// The diagram of the page on `target`, which the caller has scaled to the diagram coordinates:
// the header read by ReadPageHeader applied (shown geometry codes, slot types, N), display factor,
// histogram, the view of McsState (distribution view or probability plot), the readouts
// (FitTailQuantileLife or FitTailQuantileCrack, with the correction of a fitted target value
// beyond the histogram maximum), the readout marker, and the statistics block; on a target
// other than the screen the values of the readout fields are printed too.
McsReadoutBlock DrawMcsDiagram(platform::draw::DrawTarget& target, State& state,
                               platform::runtime::Prompter& prompter, bool screen,
                               const McsResultHeader& header);

// The whole page on the printer page or the export picture: the page layout by the target
// (printer rows by the page ratio; the export picture), the two framed boxes with their
// captions (`frameCaption` is the caption last shown on screen), the separator lines, the
// input-data panel and the diagram.
void DrawMcsResultsPage(platform::draw::DrawTarget& target, State& state,
                        platform::runtime::Prompter& prompter, const std::string& frameCaption);

}  // namespace kavro::simulation::plots
