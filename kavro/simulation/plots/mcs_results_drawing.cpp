/*
 * Draws the results of a simulation as a diagram, either a histogram view or a probability plot,
 * with the geometry, a readout and the statistics around it. DrawMcsResultsPage reads the file
 * header, lays out the frames and the input panel in twips, then rescales the target to diagram
 * units and calls DrawMcsDiagram. That routine applies the header to the state, builds the
 * histogram, draws the chosen view, and finally the readout and the statistics. The steps share
 * McsState and some of them change it, including the sample counter, the target quantile and the
 * reliability, so their order matters.
 */
#include "kavro/simulation/plots/mcs_results_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/stats/distributions.h"
#include "kavro/geometry/crack_sketch.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/plots/mcs_input_panel.h"
#include "kavro/simulation/plots/result_diagram.h"
#include "kavro/simulation/result_histogram.h"
#include "kavro/simulation/tail_readouts.h"
#include "platform/runtime/format.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::simulation::plots {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr draw::Color kBlack = 0;
constexpr draw::Color kPointColour = 0xC000C0;

std::string LifeText(double v) { return rt::Format(v, "0.0##E+##"); }
std::string PfText(double v) { return rt::Format(v, "0.00#E+##"); }

// The log-normal grid: the offsets NormalQuantile(P) + 3.71909 of the grid probabilities.
constexpr double kLogNormalOffsets[14] = {0.628838, 1.392740, 2.437538, 2.877469, 3.194690,
                                          3.465743, 3.719090, 3.972438, 4.243491, 4.560711,
                                          5.000642, 6.045437, 6.809343, 7.438180};

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.SetCurrentX(x);
  t.SetCurrentY(y);
  t.Print(text);
}

// The sign is written separately from the absolute value so that non-negative exponents carry a
// plus: 3 gives 1E+3, 0 gives 1E+0 and -2 gives 1E-2.
std::string DecadeLabel(int e) {
  return std::string("1E") + (e >= 0 ? "+" : "-") + std::to_string(std::abs(e));
}

}  // namespace

// Lays the block out in two columns above the plot's grid, on rows 15 units apart starting at y0 +
// 395. Which rows appear depends on the target, the category and the crack case, so each later
// position is derived from what was printed before it.
void DrawCrackBlock(draw::DrawTarget& t, State& state, const McsResultHeader& h) {
  const geometry::ComponentGeometry& g = state.geometry;
  const shell::DisplaySettings& d = state.display;
  const McsState& mcs = state.mcs;
  const double x0 = kPlotX0, y0 = kPlotY0;
  const double colA = 0.26 * (2 * x0 + 990);
  const double colB = 0.48 * (2 * x0 + 990);
  const bool growth = state.problem.target == engine::target::kCrackGrowth;
  const std::int16_t category = g.shownCategory;
  const bool welded = category == 2;
  const bool aspect = mcs.resultTwoPointCrack == 1 ||
                      (category == 1 && (g.shownCrackCase == 1 || g.shownCrackCase == 5));
  const std::string unit = d.lengthCaption;
  // The tags of the file's own slots, not of the current job's.
  auto tag = [&h](int slot) {
    const auto i = static_cast<std::size_t>(slot);
    return DistributionTag(h.slotType[i], h.slotCov[i]);
  };
  // A right-hand text of a row starts a blank's width after the left-hand one ends: a
  // distribution tag ("{N10}") lengthens the initial crack's line past the second column.
  const std::string gap = "  ";
  // With crack growth the initial crack occupies the left column of the top row and the thickness
  // or width goes to the right one. For other targets the left place is free and the thickness or
  // width takes it.
  double colD = growth ? colB : colA;
  double colKt = colB;
  if (growth) {
    const std::string ai = "ai =   " +
                           rt::Format(h.initialCrack * d.lengthFactor, d.lengthFormat) + " " +
                           unit + "  " + tag(slot::kInitialCrack);
    PrintAt(t, colA, y0 + 395, ai);
    // TextWidth measures with the font now set on the target, so the font must not change between
    // measuring and printing.
    colD = std::max(colD, colA + t.TextWidth(ai + gap));
  }
  double nextRow = y0 + 380;
  double colRi = colD;
  if (aspect || (welded && g.shownCrackCase == 1)) {
    // A welded joint shows a fixed ratio of 1.0 without a tag; other shapes show the ratio from
    // the header with the tag of its slot.
    const std::string ac =
        welded ? "a/c = " + rt::Format(1.0, "0.0##  ")
               : "a/c = " + rt::Format(h.initialAspectRatio, "0.0##  ") + tag(slot::kAspectRatio);
    PrintAt(t, colA, y0 + 380, ac);
    nextRow = y0 + 365;
    colKt = std::max(colKt, colA + t.TextWidth(ac + gap));
    // The inner radius shares the a/c row, so it must clear both the second column and the end of
    // the a/c text.
    colRi = std::max(colD, colKt);
  }
  if (growth) {
    // When the life is given, the final crack is the result and not an input, so the row shows the
    // life instead of af. The clamp keeps the unit index between 1 and 3 even if the stored choice
    // is out of range.
    if (state.problem.finalLifeMode == 1) {
      PrintAt(t, colA, nextRow,
              "Life:   " + rt::Format(state.problem.givenLife, "0.000E+##") +
                  state.result.lifeUnitTexts[std::clamp<int>(state.dataBox.lifeUnit, 1, 3)]);
    } else {
      PrintAt(t, colA, nextRow,
              "af =   " + rt::Format(h.finalCrack * d.lengthFactor, d.lengthFormat) + " " + unit);
    }
  }
  // The readouts' column (DrawMcsStatistics) starts at x = 710: a right-hand text that would
  // run into it (an initial crack's line lengthened by its tag) goes to the left column, on the
  // first free row under the block.
  constexpr double kReadoutsLeft = 700;
  // With crack growth, nextRow already holds the life or af line, so the first free row is one
  // lower. With an a/c row present these are y0 + 365 and y0 + 350. Each text moved to the left
  // takes the free row and lowers it by 15, so two moved texts cannot overlap.
  double freeRow = growth ? nextRow - 15 : nextRow;
  auto printRight = [&](double x, double y, const std::string& text) {
    if (x + t.TextWidth(text) > kReadoutsLeft) {
      x = colA;
      y = freeRow;
      freeRow -= 15;
    }
    PrintAt(t, x, y, text);
  };
  // Thickness takes precedence over the width, since both would use the same place. A category 1
  // shape therefore shows W only when it has no aspect ratio row.
  const bool thickness = aspect || category >= 3 || (welded && g.shownJoint >= 2 && g.shownJoint <= 4);
  if (thickness) {
    printRight(colD, y0 + 395,
               (category == 5 ? "t* =  " : "t =  ") +
                   rt::Format(h.thickness * d.lengthFactor, "####0.0# ") + unit);
  } else if (category == 1) {
    printRight(colD, y0 + 395,
               "W =  " + rt::Format(h.width * d.lengthFactor, "####0.0# ") + unit);
  }
  // For this category the header's width field holds the value shown as Ri, beside the thickness
  // printed above it.
  if (category == 3) {
    printRight(colRi, y0 + 380,
               "Ri =  " + rt::Format(h.width * d.lengthFactor, "####0.0# ") + unit);
  }
  if (welded && g.shownJoint >= 3 && g.shownJoint <= 5) {
    std::string kt = "Kt =  " + rt::Format(h.weldKt, "0.0#  ") + h.weldKtMark;
    if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic) kt += "  " + tag(slot::kWeldKt);
    printRight(colKt, y0 + 380, kt);
  }
}

bool IsLifeResult(const engine::ProblemDefinition& problem) {
  return problem.target == engine::target::kCrackGrowth && problem.finalLifeMode == 0;
}

std::string McsFrameCaption(const State& state) {
  const McsState& mcs = state.mcs;
  if (mcs.probabilityPlotView == 0) {
    if (state.problem.target == engine::target::kCrackGrowth) {
      return state.problem.finalLifeMode == 0 ? "Life Distribution" : "Crack Distribution";
    }
    if (state.problem.target == engine::target::kTolerableCrack) return "Threshold Crack";
    return "Brittle Fracture";
  }
  // Without a fit the caption follows the chosen paper, and with a fit it follows the fit.
  // DrawMcsProbabilityView picks the paper by the same rule, so the two must be changed together.
  if (mcs.fitType == fit::kNone) {
    return mcs.probabilityPaper == 1 ? "Probability Plot  {Weibull}"
                                     : "Probability Plot  {Log-norm}";
  }
  return mcs.fitType == fit::kLogNormal ? "Probability Plot  {Log-norm}"
                                        : "Probability Plot  {Weibull}";
}

// Gives the factor that turns a stored result into the shown one, together with its unit text.
// Crack sizes use the length factor; lives are stored in blocks and may be shown as cycles, blocks
// or hours.
ResultDisplayScale ComputeResultDisplayScale(State& state, std::int16_t fileLoadingKind) {
  ResultDisplayScale s;
  s.lifeResults = IsLifeResult(state.problem);
  if (!s.lifeResults) {
    s.factor = state.display.lengthFactor;
    s.bracketText = " [" + state.display.lengthCaption + "] ";
    return s;
  }
  // This is a reference, so a unit that cannot be used is corrected in the state itself. The order
  // counts: hours without a block duration fall back to blocks, then constant loading forces
  // cycles over any choice, and what is still out of range becomes blocks.
  std::int16_t& unit = state.dataBox.lifeUnit;
  if (unit == 3 && state.mcs.resultBlockDuration <= 0) unit = 2;
  if (fileLoadingKind == engine::loading_kind::kConstant) unit = 1;
  if (unit < 1 || unit > 3) unit = 2;
  switch (unit) {
    case 1:
      s.factor = state.run.cyclesPerBlock;
      s.bracketText = " [cyc] ";
      break;
    case 3:
      // Dividing by 60 turns the block duration into hours per block. With a duration of 90, a
      // life of 100 blocks is shown as 150 h.
      s.factor = state.mcs.resultBlockDuration / 60.0;
      s.bracketText = " [h]   ";
      break;
    default:
      s.factor = 1;
      s.bracketText = " [blk] ";
      break;
  }
  return s;
}

// The value must be positive and already multiplied by the display factor, because the logarithm
// is taken directly. Callers skip zero and negative values beforehand.
double ProbabilityPaper::X(double shownValue) const {
  return kPlotX0 + (std::log10(shownValue) - lo) * decade;
}

// Weibull paper is linear in log10(-ln(1 - p)), so p must lie strictly between 0 and 1. With ndec
// = 4 and a unit of 66, p = 0.0001 falls on the base line and p = 0.9999 about 328 above it.
// Log-normal paper uses 44 units per standard deviation, which puts p = 0.5 about 164 above the
// base.
double ProbabilityPaper::Y(double p) const {
  if (weibull) return kPlotY0 + unit * (std::log10(-std::log(1 - p)) + ndec);
  return kPlotY0 + 44 * (NormalQuantile(static_cast<float>(p)) - NormalQuantile(0.0001f));
}

ProbabilityPaper MakeProbabilityPaper(const ProbabilityPlotInputs& in) {
  ProbabilityPaper p;
  p.weibull = in.weibullPaper;
  if (p.weibull) {
    // The fourth decade below the base point is needed once ranks fall under 0.001. With 500
    // samples the first median rank is 0.7 / 500.4, about 0.0014, but with 1000 samples it is
    // about 0.0007. A fitted line always gets the finer paper.
    const bool fine = in.fitType != fit::kNone || in.samples >= 1000;
    p.ndec = fine ? 4 : 3;
    p.pmin = fine ? 0.0001 : 0.001;
    // The grid is 330 high and holds ndec decades below log10(-ln(1 - p)) = 0 and one above it,
    // hence the extra 1.
    p.unit = 330.0 / (p.ndec + 1);
  } else {
    p.ndec = 7;
    p.pmin = 0.0001;
    p.unit = 44;
  }
  const double top = in.largestFinite * in.factor;
  const double bottom = in.smallestPositive * in.factor;
  // The axis runs over whole decades around the shown results. From 250 to 80000 it spans 1E+2 to
  // 1E+5, three decades of 330 units each. Without a positive largest value it ends at 1E+1, and
  // without a positive smallest value it starts one decade below its end.
  p.hi = top > 0 ? static_cast<int>(std::ceil(std::log10(top))) : 1;
  p.lo = bottom > 0 ? static_cast<int>(std::floor(std::log10(bottom))) : p.hi - 1;
  // Equal limits occur when smallest and largest are the same power of ten, for example both 1000.
  // One decade is then added, which keeps the division below from having a zero divisor.
  if (p.hi <= p.lo) p.hi = p.lo + 1;
  p.decade = 990.0 / (p.hi - p.lo);
  return p;
}

// Draws the grid, the axis labels, the sample points and the fitted line in that order, so that
// the data lie on top of the grid. The paper is returned because the readout must use the same
// scales for its crosshair.
ProbabilityPaper DrawProbabilityPlot(draw::DrawTarget& t, const ProbabilityPlotInputs& in) {
  const ProbabilityPaper paper = MakeProbabilityPaper(in);
  const double x0 = kPlotX0, y0 = kPlotY0;
  // The probability grid.
  t.SetDrawStyle(draw::DrawStyle::Solid);
  auto gridLine = [&](double y) {
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.Line(x0, y, x0 - 4, y, in.frame);
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(x0, y, x0 + 990, y, in.frame);
  };
  if (paper.weibull) {
    // The grid probabilities grow tenfold up to 0.1, by tenths up to 0.9, and then close nine
    // tenths of the remaining gap to 1, giving 0.99, 0.999 and so on. The limit 0.0999 sits just
    // under 0.1 so that a rounding error in the products does not cause another tenfold step.
    float p = static_cast<float>(paper.pmin);
    while (true) {
      gridLine(paper.Y(p));
      if (p < 0.0999f) p *= 10;
      else if (p < 0.9f) p += 0.1f;
      else if (p < 0.9999f) p = p + 0.9f * (1 - p);
      else break;
    }
    t.SetDrawStyle(draw::DrawStyle::Solid);
    // The label heights are fixed numbers for the two possible scales, each a little above its
    // grid line because the text hangs down from its print position. For 0.1 the line is near
    // 199.5 with four decades and near 167 with three, and the labels stand at 205 and 175. A
    // change of unit or ndec needs new heights here.
    const bool four = paper.ndec == 4;
    PrintAt(t, x0 - 85, y0 + 335, "0.9999");
    if (four) PrintAt(t, x0 - 60, y0 + 312, "0.99");
    PrintAt(t, x0 - 45, y0 + (four ? 295 : 285), "0.9");
    PrintAt(t, x0 - 45, y0 + (four ? 205 : 175), "0.1");
    PrintAt(t, x0 - 57, y0 + (four ? 137 : 90), "0.01");
    PrintAt(t, x0 - 70, y0 + (four ? 72 : 7), "0.001");
    if (four) PrintAt(t, x0 - 86, y0 + 7, "0.0001");
  } else {
    for (double offset : kLogNormalOffsets) gridLine(y0 + 44 * offset);
    t.SetDrawStyle(draw::DrawStyle::Solid);
    // The index selects the grid offset that belongs to the label: 13 for 0.9999, 10 for 0.9, 6
    // for the median printed below. The offsets must therefore keep their order.
    const struct {
      const char* text;
      int index;
      double x;
    } labels[] = {{"0.9999", 13, x0 - 82}, {"0.999", 12, x0 - 70}, {"0.99", 11, x0 - 60},
                  {"0.9", 10, x0 - 45},    {"0.1", 2, x0 - 45},    {"0.01", 1, x0 - 57},
                  {"0.001", 0, x0 - 70}};
    for (const auto& l : labels) PrintAt(t, l.x, y0 + 7 + 44 * kLogNormalOffsets[l.index], l.text);
    PrintAt(t, x0 - 45, y0 + 4 + 44 * kLogNormalOffsets[6], "0.5");
    // The probability 0.0001 is the base of the scale with an offset of 0, so it has no entry in
    // the table and is labelled separately.
    PrintAt(t, x0 - 82, y0 + 7, "0.0001");
  }
  // Decades.
  const int decades = paper.hi - paper.lo;
  // The loop includes the last decade so that the right end of the axis is marked too. Ticks stand
  // at the bottom and on the upper edge at 410, but the dotted lines stop at 330, which leaves the
  // strip above for the geometry block.
  for (int i = 0; i <= decades; ++i) {
    const double x = x0 + i * paper.decade;
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.Line(x, y0, x, y0 - 4, kBlack);
    t.Line(x, y0 + 410, x, y0 + 414, kBlack);
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(x, y0, x, y0 + 330, in.frame);
  }
  t.SetDrawStyle(draw::DrawStyle::Solid);
  for (int i = 0; i < decades; ++i) {
    // Minor ticks mark the multiples 2 to 9 within a decade. In a decade 330 units wide the tick
    // for 2 lies log10(2) * 330, about 99 units, from its start.
    for (int k = 2; k <= 9; ++k) {
      const double x = x0 + paper.decade * (i + std::log10(static_cast<double>(k)));
      t.Line(x, y0, x, y0 - 3, kBlack);
      t.Line(x, y0 + 410, x, y0 + 413, kBlack);
    }
  }
  for (int i = 0; i <= decades; ++i) PrintAt(t, x0 + i * paper.decade, y0 - 5, DecadeLabel(i + paper.lo));
  // Sample points by Benard's median ranks over the whole sorted array.
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(in.barFill);
  // The results are stored from index 1, so element 0 is never plotted.
  for (std::int32_t i = 1; i <= in.plotted && in.sorted != nullptr; ++i) {
    // The rank is taken over all samples, not only those plotted, so suspended samples keep the
    // failures at their true share. With 60 failures in 100 samples the last point is at 59.7 /
    // 100.4, about 0.595.
    const double p = (i - 0.3) / (in.samples + 0.4);
    const float v = in.sorted[i];
    // Zero or negative values have no logarithm and are not drawn, yet they still use up their
    // rank, so the points after them keep the right probability.
    if (p > 0.9999 || p < paper.pmin - 0.00001 || v <= 0) continue;
    t.Circle(paper.X(v * in.factor), paper.Y(p), 4, kPointColour);
  }
  // The fitted line.
  if (in.fitType == fit::kLogNormal || in.fitType == fit::kWeibull) {
    // Integrates the density by trapezoids over z, the result divided by histogramMax, from 0 to 1
    // in steps of 0.0001. The density at 0 is taken as 0.
    double area = 0, previous = 0;
    for (float z = 0.0001f; z <= 1.00001f; z += 0.0001f) {
      const double d = DistributionPdf(in.fitType, in.a, in.b, z);
      area += (d + previous) * 0.0001 / 2;
      previous = d;
    }
    // Rounding turns a nearly complete area such as 0.98 into 1. An area below one half becomes 0,
    // and then no line is drawn.
    area = std::nearbyint(area);
    if (area > 0) {
      double f = 0;
      previous = 0;
      bool first = true;
      for (float z = 0.0001f; z <= 0.90001f; z += 0.0001f) {
        const double d = DistributionPdf(in.fitType, in.a, in.b, z);
        f += (d + previous) * 0.0001 / 2;
        previous = d;
        double fv = f;
        // The Weibull distribution has a closed form, which replaces the running sum; the
        // log-normal line keeps the sum.
        if (in.fitType == fit::kWeibull) fv = common::stats::WeibullCdf(z, in.a, in.b);
        if (fv >= area) break;
        const double x = x0 + (std::log10(z * in.histogramMax * in.factor) - paper.lo) * paper.decade;
        // The fit describes only the binned results, so its share is scaled to the whole sample
        // and the fraction of zero results is added when plotting. With a binned fraction of 0.8
        // and a zero fraction of 0.1, the middle of the fit is plotted at 0.4 + 0.1 = 0.5.
        const double share = in.binnedFraction * fv / area;
        // Points outside the paper are skipped, as is the uppermost end of the fit, where the
        // scale stretches strongly towards 1.
        if (share < paper.pmin || fv / area > 0.999 || x <= x0) continue;
        const double y = paper.Y(share + in.zeroFraction);
        // LineTo continues from the last drawn position, so the first visible point must be set by
        // itself. Otherwise the curve would begin with a stroke from the last circle or label.
        if (first) {
          t.PSet(x, y, kFitBlue);
          first = false;
        } else {
          t.LineTo(x, y, kFitBlue);
        }
      }
    }
  }
  return paper;
}

// Returns an empty text on success and the error's message on failure, so the caller decides how
// to report it. Only runtime errors of the platform layer are turned into a message.
std::string ReadPageHeader(const State& state, McsResultHeader& header) {
  try {
    rt::TextFileReader reader(state.mcs.resultFilePath);
    header = ReadResultHeader(reader);
  } catch (const rt::RuntimeError& error) {
    return error.message();
  }
  return {};
}

namespace {

// The plot frame: the distribution view's white area on the screen, or the probability paper's
// box (white on the screen).
void DrawMcsPlotFrame(draw::DrawTarget& t, bool distribution, bool screen, draw::Color frame) {
  // The white fill covers whatever lies beneath, so the frame has to come before the geometry, the
  // grid and the data. Off the screen the distribution view gets no box here.
  const double x0 = kPlotX0, y0 = kPlotY0;
  t.SetForeColor(kBlack);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFillStyle(draw::FillStyle::Transparent);
  if (distribution) {
    if (screen) {
      // The screen's plot area is white.
      t.SetFillStyle(draw::FillStyle::Solid);
      t.SetFillColor(0xFFFFFF);
      t.Line(x0 - 30, y0 - 10, x0 + 990, y0 + 410, frame, draw::LineKind::Box);
      t.SetFillStyle(draw::FillStyle::Transparent);
    }
  } else {
    // On screen the box takes the picture's solid white fill as well.
    if (screen) {
      t.SetFillStyle(draw::FillStyle::Solid);
      t.SetFillColor(0xFFFFFF);
    }
    t.Line(x0, y0, x0 + 990, y0 + 410, frame, draw::LineKind::Box);
    t.SetFillStyle(draw::FillStyle::Transparent);
  }
}

// The crack and geometry block, and the sketch of the simulated geometry (result inset).
void DrawSimulatedGeometry(draw::DrawTarget& t, State& state, const McsResultHeader& header) {
  DrawCrackBlock(t, state, header);
  state.geometry.sketchMode = 3;
  geometry::SketchSettings sketch;
  sketch.lengthCaption = state.display.lengthCaption;
  sketch.lengthFactor = state.display.lengthFactor;
  sketch.lengthFormat = state.display.lengthFormat;
  sketch.windowColour = static_cast<draw::Color>(state.display.geometryColour);
  sketch.fontFactor = state.display.fontFactor;
  sketch.horizontalFactor = state.display.horizontalFactor;
  sketch.verticalFactor = state.display.verticalFactor;
  geometry::DrawCrackGeometry(t, state.geometry, sketch);
  // Pen, fill and weight are set again after the sketch so that the following parts do not depend
  // on what the sketch leaves behind.
  t.SetForeColor(kBlack);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetFontBold(false);
}

// The distribution view: the histogram and the reliability of the binned results with the fit
// over them; the fraction of failures is kept in the records.
void DrawMcsDistribution(draw::DrawTarget& t, State& state, const ResultHistogram& histogram,
                         const ResultDisplayScale& scale, draw::Color barFill) {
  McsState& mcs = state.mcs;
  // DrawMcsProbabilityView reads this same field to scale its fitted line. Without samples the
  // fraction is 0 instead of a division by zero.
  mcs.failureFraction = mcs.sampleCounter > 0
                            ? static_cast<float>(histogram.valueCount) / mcs.sampleCounter
                            : 0;
  BinnedResults bins;
  bins.binCount = histogram.binCount;
  bins.binWidth = histogram.binWidth;
  bins.largestBinCount = histogram.largestBinCount;
  // The edges, the counts and the sorted results are passed as pointers into the records, so those
  // arrays must not be resized before the view has been drawn.
  bins.upperEdges = mcs.binEdges.data();
  bins.counts = mcs.binCounts.data();
  bins.histogramMax = mcs.histogramMax;
  bins.sampleCount = mcs.sampleCounter;
  bins.binnedCount = histogram.valueCount;
  bins.nonPositiveCount = mcs.nonPositiveCount;
  FitCurveInputs fit;
  fit.fitType = mcs.fitType;
  fit.a = mcs.fitA;
  fit.b = mcs.fitB;
  fit.sortedResults = mcs.results.data();
  // One less than the array size is the highest valid index, because the results start at index 1.
  fit.resultCount = std::min<std::int32_t>(mcs.sampleCounter,
                                           static_cast<std::int32_t>(mcs.results.size()) - 1);
  fit.leftTail = mcs.cutOff;
  fit.binWidth = histogram.binWidth;
  fit.largestBinCount = histogram.largestBinCount;
  fit.zeroFraction = mcs.zeroFraction;
  fit.binnedFraction = mcs.failureFraction;
  DistributionView view;
  view.lifeResults = scale.lifeResults;
  view.displayFactor = scale.factor;
  view.bracketText = scale.bracketText;
  view.lengthUnit = state.display.lengthCaption;
  view.fontFactor = state.display.fontFactor;
  view.barFill = barFill;
  DrawDistributionView(t, view, bins, fit);
}

// The probability view: the sorted results on Weibull or log-normal paper with the fit, and
// the axis titles. The paper, for the readout's crosshair.
ProbabilityPaper DrawMcsProbabilityView(draw::DrawTarget& t, const State& state,
                                        const ResultDisplayScale& scale, draw::Color barFill,
                                        draw::Color frame) {
  const McsState& mcs = state.mcs;
  const double x0 = kPlotX0, y0 = kPlotY0;
  ProbabilityPlotInputs in;
  // A fit decides the paper by its own type, and the user's paper setting counts only when there
  // is none. The fitted line is thus drawn on the paper that suits it.
  in.weibullPaper = mcs.fitType == fit::kWeibull ||
                    (mcs.fitType == fit::kNone && mcs.probabilityPaper == 1);
  in.fitType = mcs.fitType;
  in.a = mcs.fitA;
  in.b = mcs.fitB;
  in.sorted = mcs.results.data();
  // The limit keeps the point loop inside the array. For an empty array it is -1, and no point is
  // drawn.
  in.plotted = std::min<std::int32_t>(mcs.failureCount,
                                      static_cast<std::int32_t>(mcs.results.size()) - 1);
  in.samples = mcs.sampleCounter;
  in.smallestPositive = mcs.smallestPositive;
  in.largestFinite = mcs.largestFinite;
  in.histogramMax = mcs.histogramMax;
  in.factor = scale.factor;
  in.binnedFraction = mcs.failureFraction;
  in.zeroFraction = mcs.zeroFraction;
  in.barFill = barFill;
  in.frame = frame;
  const ProbabilityPaper paper = DrawProbabilityPlot(t, in);
  t.SetFontSize(8 * state.display.fontFactor);
  t.SetFontBold(true);
  PrintAt(t, 0.45 * (2 * x0 + 990), y0 - 20,
          scale.lifeResults ? " Life  T" + scale.bracketText
                            : " Crack size, a [" + state.display.lengthCaption + "]");
  PrintAt(t, x0 - 70, y0 + 385, scale.lifeResults ? " P(T)" : "P(a)");
  t.SetFontBold(false);
  return paper;
}

// The readout: the quantile at the target reliability, corrected (with a message) to the
// left tail when a fitted quantile lies beyond the fit's range; then its dashed marker or
// crosshair.
void DrawMcsReadout(draw::DrawTarget& t, McsState& mcs, const ResultDisplayScale& scale,
                    bool distribution, const ProbabilityPaper& paper, rt::Prompter& prompter) {
  const double y0 = kPlotY0, x0 = kPlotX0;
  const bool fitted = mcs.fitType != fit::kNone;
  const auto quantile = [&] {
    if (scale.lifeResults) FitTailQuantileLife(mcs);
    else FitTailQuantileCrack(mcs);
  };
  quantile();
  // A fit is valid up to the upper end of the histogram, while unfitted results reach to the
  // largest finite value. Without a positive limit the ratio is set to 2, which counts as out of
  // range and suppresses the marker.
  const double mref = fitted ? mcs.histogramMax : mcs.largestFinite;
  const double r = mref > 0 ? mcs.targetQuantile / mref : 2;
  // The target is replaced by the left-tail limit and the quantile routine runs again in readout
  // mode 1, so that the statistics printed later match the corrected value. The ratio r keeps its
  // value from before the correction, so no marker is drawn on this pass.
  if (mcs.targetQuantile > mref && fitted) {
    mcs.targetQuantile = mcs.cutOff;
    mcs.readoutMode = 1;
    quantile();
    prompter.Message("Data out-of-range!\rInput corrected. ", kMcsTitle, rt::Icon::Information);
  }
  t.SetDrawStyle(draw::DrawStyle::Dash);
  if (distribution) {
    if (r < 1) DrawReadoutMarker(t, mcs.reliability, mcs.targetQuantile, mref);
  } else {
    const double q = mcs.reliability;
    // These limits match the range of the paper and keep the logarithms finite: q = 1 would give
    // log10(0), and q = 0 a division by zero.
    if (q >= 0.0001 && q <= 0.9999 && r < 1 && mcs.targetQuantile > 0) {
      const double x = paper.X(mcs.targetQuantile * scale.factor);
      // With p = 1 - q, -ln(1 - p) equals ln(1 / q), so this is the height that
      // ProbabilityPaper::Y gives, without first subtracting q from 1. For q = 0.9 both forms give
      // ln(1 / 0.9), about 0.105.
      const double y = paper.weibull ? y0 + paper.unit * (std::log10(std::log(1 / q)) + paper.ndec)
                                     : paper.Y(1 - q);
      if (x >= x0 && y >= y0) {
        t.Line(x, y0, x, y, kFitBlue);
        t.LineTo(x0, y, kFitBlue);
      }
    }
  }
  t.SetDrawStyle(draw::DrawStyle::Solid);
}

// The statistics block right of the plot: failures, suspensions, mean, COV, left tail, the
// probability of failure (clamped) and the target quantity, with the texts of its boxes.
void DrawMcsStatistics(draw::DrawTarget& t, State& state, const ResultDisplayScale& scale,
                       bool distribution, bool screen, McsReadoutBlock& block) {
  // Prints the labels and also fills the block with the texts. On the screen the left tail, Pf and
  // the target get only their labels here and their values go back in the block; on paper label
  // and value are printed together.
  McsState& mcs = state.mcs;
  const double f = scale.factor;
  const double Y = 180;
  t.SetFontSize(9 * state.display.fontFactor);
  t.SetFillColor(0xFFFFFF);
  block.quantityCaption =
      scale.lifeResults ? "Life  T" + scale.bracketText
                        : "Crack size, a [" + state.display.lengthCaption + "] ";
  if (!distribution) {
    // A white box keeps the readouts off the grid (sized by the printed caption).
    const double k = scale.lifeResults ? 1.2 : 0.8;
    // The box starts at 700, the limit DrawCrackBlock keeps its right-hand texts out of, and
    // reaches below the last row at Y - 120. It is painted after the plot, so it also hides grid
    // lines and points beneath it.
    t.SetFillStyle(draw::FillStyle::Solid);
    t.Line(700, Y, 710 + k * t.TextWidth(block.quantityCaption), Y - 132, 0xFFFFFF,
           draw::LineKind::Box);
    t.SetFillStyle(draw::FillStyle::Transparent);
  }
  const std::int32_t n = mcs.sampleCounter;
  const std::int32_t failures = mcs.runSampleCount;
  const double mean = mcs.mean;
  PrintAt(t, 710, Y - 15, "Failures = " + LifeText(failures));
  PrintAt(t, 710, Y - 30, "Suspens. = " + LifeText(n - failures));
  PrintAt(t, 710, Y - 45, "Mean  = " + LifeText(mean * f));
  PrintAt(t, 710, Y - 60,
          "COV   = " + rt::Format(mean != 0 ? mcs.standardDeviation / mean : 0, "#0.0##"));
  PrintAt(t, 710, Y - 75, screen ? "LeftTail = " : "LeftTail = " + LifeText(mcs.cutOff * f));
  block.leftTailText = LifeText(mcs.cutOff * f);
  // The reliability is kept within what can be displayed. Above about 1 - 1e-6 it is set to that
  // limit and shown with a less-than sign. At zero or below it is replaced by the share of samples
  // that neither failed nor were non-positive: 400 failures and 20 non-positive results in 1000
  // samples give 0.58, shown as Pf > 0.42. The limit 9.999e-7 lies just under 1e-6 so that a
  // reliability of 1 - 1e-6 itself still counts as equal.
  if (mcs.reliability > 0 && mcs.reliability <= 1 - 9.999e-7) {
    block.pfLabel = "Pf  =  ";
  } else if (mcs.reliability > 1 - 9.999e-7) {
    block.pfLabel = "Pf  <  ";
    mcs.reliability = 1 - 1e-6;
  } else {
    block.pfLabel = "Pf  >  ";
    mcs.reliability = n > 0 ? 1.0 - static_cast<double>(failures) / n -
                                  static_cast<double>(mcs.nonPositiveCount) / n
                            : 0;
  }
  block.pfText = PfText(1 - mcs.reliability);
  PrintAt(t, 710, Y - 105, screen ? block.pfLabel : block.pfLabel + block.pfText);
  const std::string targetLabel =
      scale.lifeResults ? "Tr  =   "
                        : (state.problem.target == engine::target::kTolerableCrack ? "ai  =   "
                                                                                   : "af  =   ");
  block.targetText = LifeText(mcs.targetQuantile * f);
  PrintAt(t, 710, Y - 120, screen ? targetLabel : targetLabel + block.targetText);
  static const char* const kFitNames[] = {"No Fit  ", "Log-norm", "Weibull "};
  // Fit types 1 to 3 map to the three names; the clamp keeps any other value inside the array.
  block.fitCaption = std::string("Fit:  ") + kFitNames[std::clamp<int>(mcs.fitType - 1, 0, 2)];
  if (!screen) {
    PrintAt(t, 710, Y, block.quantityCaption);
    PrintAt(t, 710, Y - 90, block.fitCaption);
  }
}

}  // namespace

McsReadoutBlock DrawMcsDiagram(draw::DrawTarget& t, State& state, rt::Prompter& prompter,
                               bool screen, const McsResultHeader& header) {
  McsReadoutBlock block;
  McsState& mcs = state.mcs;
  // Saved before the header is applied, so that the correction below does not depend on what that
  // call leaves in the counter. If the header asks for 10000 samples and 6200 lives were read, the
  // page goes on with 6200.
  const std::int32_t read = mcs.sampleCounter;  // the lives the evaluation read from the file
  ApplyResultHeader(header, state);
  // The file of a stopped run keeps the sample count asked for in its header; the samples that
  // never ran are neither failures nor suspensions, so the page counts the lives read.
  if (read > 0 && read < header.sampleCount) mcs.sampleCounter = read;
  block.fileLoadingKind = header.loadingKind;
  const draw::Color frame = screen ? 0x808080 : kBlack;
  const bool distribution = mcs.probabilityPlotView == 0;
  DrawMcsPlotFrame(t, distribution, screen, frame);
  DrawSimulatedGeometry(t, state, header);

  // The display factor and the histogram, then the view.
  const ResultDisplayScale scale = ComputeResultDisplayScale(state, header.loadingKind);
  block.lifeResults = scale.lifeResults;
  block.factor = scale.factor;
  // The histogram comes before the view and the readout, since both work from its results and from
  // the records it is given.
  const ResultHistogram histogram = BuildResultHistogram(state, prompter);
  t.SetFontSize(8 * state.display.fontFactor);
  const draw::Color barFill = static_cast<draw::Color>(state.display.diagramColour);
  ProbabilityPaper paper;
  if (distribution) {
    DrawMcsDistribution(t, state, histogram, scale, barFill);
  } else {
    paper = DrawMcsProbabilityView(t, state, scale, barFill, frame);
  }

  // The readout runs before the statistics because it may correct the target quantile, which the
  // statistics then print together with the reliability.
  DrawMcsReadout(t, mcs, scale, distribution, paper, prompter);
  DrawMcsStatistics(t, state, scale, distribution, screen, block);
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetFontBold(false);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  block.drawn = true;
  return block;
}

}  // namespace kavro::simulation::plots

namespace kavro::simulation::plots {

void DrawMcsResultsPage(draw::DrawTarget& t, State& state, rt::Prompter& prompter,
                        const std::string& frameCaption) {
  McsResultHeader header;
  // The header is read before anything is drawn, so an unreadable file leaves the target untouched
  // and only a message appears.
  const std::string message = ReadPageHeader(state, header);
  if (!message.empty()) {
    prompter.Message(std::string(kResultFileUnreadable) + "\r" + message, kMcsTitle,
                     rt::Icon::Critical);
    return;
  }
  state.geometry.sketchMode = 3;
  const bool printer = t.Kind() == draw::TargetKind::PrinterPage;
  const double pw = t.SurfaceWidthTwips();
  const double ph = t.SurfaceHeightTwips();
  const bool plot = state.mcs.probabilityPlotView != 0;
  double dw = 0, dh = 0, panelWidth = 0, left = 0, bottom = 0, panelLeft = 0, font = 1;
  double boxLeft = 0, boxWidth = 0, boxBottom = 0, boxHeight = 0;
  if (printer) {
    // The layout follows the height-to-width ratio of the page. A ratio of 0.773, as on landscape
    // Letter paper, takes the first case, 0.707 as on landscape A4 the second, and 0.607 as on
    // landscape Legal the third. The first two fix the diagram width from the page width, while
    // the third derives it from the height so that the diagram does not become too flat.
    const float r = static_cast<float>(ph / pw);
    if (r > 0.72f) {
      dw = 0.62 * pw;
      dh = 0.71 * 1.226 * dw;
      panelWidth = 0.18 * pw;
      // The box values are the edges and extents of the whole page in diagram units, not twips.
      // They take effect at the second Scale call and place the diagram inside its frame, so they
      // must be tuned together with dw and dh.
      boxLeft = -330, boxWidth = 1910;
      boxBottom = plot ? -325 : -300, boxHeight = plot ? 675 : 650;
    } else if (r >= 0.70f) {
      dh = 0.76 * ph;
      dw = 0.62 * pw;
      panelWidth = 0.18 * pw;
      boxLeft = -310, boxWidth = 1870;
      boxBottom = plot ? -325 : -295, boxHeight = plot ? 630 : 590;
    } else {
      dh = 0.76 * ph;
      dw = dh / 0.71 / 1.226;
      panelWidth = 0.29 * dw;
      boxLeft = -350, boxWidth = 2200;
      boxBottom = plot ? -325 : -285, boxHeight = plot ? 630 : 580;
    }
    left = 0.1 * pw;
    bottom = 0.1 * ph;
    panelLeft = 1.016 * dw;
  } else {
    dh = 0.975 * ph;
    dw = 0.76 * pw;
    panelWidth = 0.21 * pw;
    left = 0.001 * pw;
    bottom = 0.005 * ph;
    panelLeft = 1.02 * dw;
    font = state.display.fontFactor;
  }
  // Origin the margins inside the bottom-left corner, y upwards.
  t.Scale(-left, ph - bottom, pw - left, -bottom);
  t.SetFontName("Arial");
  t.SetForeColor(kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFillStyle(draw::FillStyle::Transparent);
  // The two framed boxes with their captions over an opening of the top edge.
  const auto framed = [&](double x, double width, const std::string& caption) {
    t.Line(x, 0, x + width, dh, kBlack, draw::LineKind::Box);
    t.SetFontSize(11 * font);
    t.SetFontBold(true);
    t.SetFontItalic(true);
    PrintAt(t, x + 200 * font, dh + 150, caption);
    // The caption's width is measured in the bold heading font set above. It fixes how far the
    // white line opens the top edge of the frame, and the caption is printed a second time because
    // that line may run across it.
    const double end = x + 200 * font + t.TextWidth(caption);
    t.Line(x + 150 * font, dh, end + 50, dh, 0xFFFFFF);
    PrintAt(t, x + 200 * font, dh + 150, caption);
    t.SetForeColor(kBlack);
    t.SetFontBold(false);
    t.SetFontItalic(false);
  };
  framed(0, dw, frameCaption);
  framed(panelLeft, panelWidth, "Input Data");
  const bool kq = header.kqFlag == 1;
  // Each separator lies a little above a heading of DrawMcsInputPanel: 0.81 above 0.78, 0.35 above
  // 0.32 and 0.23 above 0.21 in the kq layout, and 0.09 above the subject at 0.04. Moving a
  // heading there requires moving its line here.
  for (double level : {kq ? 0.81 : 0.76, kq ? 0.35 : 0.42, kq ? 0.23 : 0.29, 0.09}) {
    t.Line(panelLeft, level * dh, panelLeft + panelWidth, level * dh, kBlack);
  }
  McsPanelPlace place;
  place.left = panelLeft;
  place.height = dh;
  place.fontFactor = font;
  place.pageExtra = 100;
  place.width = panelWidth;
  DrawMcsInputPanel(t, header, state, place);
  t.SetDrawWidth(1);
  t.SetFontSize(9 * font);
  // From here on the target counts in diagram units, so the frames and the panel, which are placed
  // in twips, have to be finished first. The picture spans 1620 by 500 units with fixed edges,
  // while the printer uses the box chosen for its page ratio.
  if (printer) {
    t.Scale(boxLeft, boxBottom + boxHeight, boxLeft + boxWidth, boxBottom);
  } else {
    t.Scale(-180, 235, 1440, -265);
  }
  // Passing false for the screen makes the diagram print its values in full, so the returned
  // readout texts are not needed here.
  DrawMcsDiagram(t, state, prompter, false, header);
}

}  // namespace kavro::simulation::plots
