/*
 * Draws three loading views, a history, a spectrum and a distribution, on a screen picture, a
 * printer page or a bitmap. A view limits its record index, has BeginLoadingFrame reset the pen
 * and place the origin, then lays out its plot as fractions of the frame, with y running upwards.
 * On page and bitmap the captions are printed from texts held in LoadingWindowState, while on the
 * screen the same boxes get their texts, places and visibility. The texts must therefore be in the
 * window before a paper drawing, and the screen branches here are what fills them.
 */
#include "kavro/diagrams/loading_diagrams.h"

#include <algorithm>
#include <cmath>

#include "common/loadingdb/loading_previews.h"
#include "platform/runtime/format.h"

namespace kavro::diagrams {

using common::loadingdb::PlotPointSeries;
using common::loadingdb::kMaxDatabaseLevels;

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr const char* kSans = "Microsoft Sans Serif";
constexpr const char* kRightClickTip = "Right click to change the display";

// A bitmap counts as paper too: both kinds get a frame box and printed captions, and the drawers
// return before they touch the places of the screen boxes.
bool OnPaper(const LoadingFrame& frame) {
  return frame.kind != draw::TargetKind::ScreenPicture;
}

// Both ends are valid, 0 and kMaxRecords; an index outside them falls back to record 0 instead of
// reading past the database arrays. The spectrum treats record 0 specially and scales it by the
// selected loading's range.
int RecordOf(int record) {
  return record >= 0 && record <= common::loadingdb::kMaxRecords ? record : 0;
}

// The window's own measuring function has priority, since a label may use another font than the
// picture. Without one the text is measured in the font now set on the target, so the result
// depends on the last SetText or SetFontSize.
double LabelWidth(draw::DrawTarget& target, LoadingWindowState& window, const std::string& name,
                  const std::string& text) {
  if (window.labelWidth) return window.labelWidth(name, text);
  return target.TextWidth(text);
}

// The colour the picture shows at (x, y): the back colour of a box laid over it.
draw::Color PictureColourAt(draw::DrawTarget& target, double x, double y,
                            draw::Color fallback) {
  // A negative answer means there is no colour to read at that point, so the caller's fallback is
  // used; it must be tested before the cast to a colour.
  const std::int64_t c = target.Point(x, y);
  return c < 0 ? fallback : static_cast<draw::Color>(c);
}

// Font name and size stay set on the target until changed, so later PrintAt calls and the
// measuring in LabelWidth depend on them.
void SetText(draw::DrawTarget& target, const char* font, double size) {
  target.SetFontName(font);
  target.SetFontSize(size);
}

// With endLine false the pen stays behind the last character, which lets a caller read CurrentX as
// the end of the text or go on printing in the same row.
void PrintAt(draw::DrawTarget& target, double x, double y, const std::string& text,
             bool endLine = true) {
  target.MoveTo(x, y);
  target.Print(text, endLine);
}

// The tip rule: the drawer's own text, emptied while tips are hidden.
std::string Tip(const shell::DisplaySettings& display, std::string text) {
  return display.tipTexts == 1 ? std::string() : text;
}

// The vertical axis from (x, yFrom) to its arrowhead tip at yTop + 100, and the horizontal
// axis at height y from x to its tip at xRight + 100; black, one pixel.
void VerticalArrowAxis(draw::DrawTarget& t, double x, double yFrom, double yTop) {
  // Each LineTo starts where the previous call ended, so the order matters: shaft, down to one
  // corner, across the base 60 wide, and back to the tip to close the head.
  t.Line(x, yFrom, x, yTop + 100, draw::kBlack);
  t.LineTo(x + 30, yTop, draw::kBlack);
  t.LineTo(x - 30, yTop, draw::kBlack);
  t.LineTo(x, yTop + 100, draw::kBlack);
}
// Same pen chain as the vertical axis, but the base of the head lies at xRight + 10, which makes
// it 90 long instead of 100.
void HorizontalArrowAxis(draw::DrawTarget& t, double x, double y, double xRight) {
  t.Line(x, y, xRight + 100, y, draw::kBlack);
  t.LineTo(xRight + 10, y + 30, draw::kBlack);
  t.LineTo(xRight + 10, y - 30, draw::kBlack);
  t.LineTo(xRight + 100, y, draw::kBlack);
}

// A whole number printed as a number: with the blank of its sign when positive.
std::string NumberText(double n) {
  // Zero gets the leading blank as well. Callers centre the text by its length, so the blank
  // counts: 120 becomes four characters and moves 4 * 50 = 200 units to the left.
  std::string s = rt::Format(n, "0");
  return n >= 0 ? " " + s : s;
}

// Factor, unit and word of the value texts: loads for a standard specimen, else the loading's
// own quantity. Outside the standard specimen the elastic-modulus pair of the material window
// follows a strain loading.
struct Quantity {
  // Multiplies the stored range and mean to give the number shown. The fields are filled by
  // position in LoadingQuantity, so their order must not change.
  float factor;
  std::string unit;
  // Ends in a blank, as in "Load ", because the mean caption is built as prefix, word and equals
  // sign in one string.
  std::string word;
};
// Besides returning the texts this writes to the window, so the spectrum and distribution views
// run it on every target, paper included.
Quantity LoadingQuantity(const State& s, LoadingWindowState& window) {
  // The early return leaves elasticModulusVisible as it was.
  if (s.geometry.category == geometry::category::kStandard)
    return {s.display.loadFactor, s.display.loadCaption, "Load "};
  // The comparison is exact, including the trailing blank of the quantity word.
  window.elasticModulusVisible = s.loading.quantity == "Strain ";
  return {s.loading.displayFactor, s.loading.unitCaption, s.loading.quantity};
}

}  // namespace

// Resets font, colour and pen, so nothing from an earlier drawing leaks into this one, then
// returns the frame's size and font factor. The caller draws with (0, 0) as the lower left corner
// of the frame on every kind of target. pageFactor is used for a printer page only and bitmapBase
// for a bitmap only.
LoadingFrame BeginLoadingFrame(draw::DrawTarget& target, const shell::DisplaySettings& display,
                               double pageFactor, double bitmapBase) {
  target.SetFontName("Arial");
  target.SetForeColor(draw::kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Solid);

  LoadingFrame frame;
  frame.kind = target.Kind();
  const double width = target.SurfaceWidthTwips();
  const double height = target.SurfaceHeightTwips();
  double x0 = 0, y0 = 0;
  switch (frame.kind) {
    case draw::TargetKind::PrinterPage: {
      // Narrowed to float so that the ratio is compared with the float limits in the same
      // precision.
      const float r = static_cast<float>(target.SheetHeightToWidth());  // of the sheet
      // The branches keep the frame near a height of 0.7 times its width on different sheets. A
      // sheet 8.5 high and 11 wide has 0.773 and is sized from its width; one of 210 by 297 has
      // 0.707 and takes both sizes directly; a flatter one is sized from its height.
      if (r > 0.72f) {
        frame.w = width / 2.45;
        frame.h = 0.7 * frame.w;
        x0 = 0.52 * width;
        y0 = 0.485 * height;
      } else if (r >= 0.70f) {
        frame.w = width / 2.5;
        frame.h = height / 2.6;
        x0 = 0.51 * width;
        y0 = height / 2;
      } else {
        frame.h = height / 2.6;
        frame.w = frame.h / 0.7;
        x0 = 0.442 * width;
        y0 = 0.5 * height;
      }
      frame.f = pageFactor;
      frame.base = 9;
      break;
    }
    // The frame takes a little under half of the bitmap each way and starts near its middle, so it
    // fills the upper right quarter.
    case draw::TargetKind::Bitmap:
      frame.w = width / 2.04;
      frame.h = height / 2.09;
      x0 = 0.5051 * width;
      y0 = height / 2;
      frame.f = display.fontFactor;
      frame.base = bitmapBase;
      break;
    case draw::TargetKind::ScreenPicture:
      // Only the screen picture is cleared. A page or bitmap keeps what is already drawn on it,
      // since the frame covers just one part of the surface.
      target.Cls();
      frame.w = width;
      frame.h = height;
      frame.f = display.fontFactor;
      frame.base = 9;
      break;
  }
  // Top is given as height and bottom as 0, which turns the y axis upwards. Taking x0 and y0 off
  // the left and top values then puts the origin x0 from the left edge and y0 above the bottom; on
  // the screen both are 0.
  target.Scale(0, height, width, 0);
  target.SetScaleLeft(target.ScaleLeft() - x0);
  target.SetScaleTop(target.ScaleTop() - y0);
  return frame;
}

// The caption sits in a gap of the upper border. It is printed once to learn where it ends, the
// border behind it is painted white, and it is printed again because the white line runs through
// the text. Bold and italic are off afterwards, but the font size stays at 10 * f.
void DrawFrameBox(draw::DrawTarget& target, const LoadingFrame& frame, const std::string& caption,
                  double xc, double yc) {
  const double f = frame.f;
  target.Line(0, 0, frame.w, frame.h, draw::kBlack, draw::LineKind::Box);
  target.SetFontSize(10 * f);
  target.SetFontItalic(true);
  target.SetFontBold(true);
  target.SetForeColor(draw::kBlack);
  PrintAt(target, xc, yc, caption, false);
  // Valid only because the print before it did not end the line; otherwise the pen would no longer
  // be behind the caption.
  const double e = target.CurrentX();
  target.Line(xc - 50 * f, frame.h, e + 50, frame.h, draw::kWhite);
  PrintAt(target, xc, yc, caption);
  target.SetFontItalic(false);
  target.SetFontBold(false);
}

// ---------------------------------------------------------------------------------------------
// History

void DrawLoadingHistory(draw::DrawTarget& target, State& state, int record,
                        LoadingWindowState& window) {
  const int r = RecordOf(record);
  const LoadingFrame frame = BeginLoadingFrame(target, state.display);
  const double w = frame.w, h = frame.h, f = frame.f;
  const auto& db = state.loadingDatabase;
  loading::SelectedLoading& ld = state.loading;

  const std::int32_t n = db.historyPoints[r];
  const float k = ld.scaleFactor;
  float smax = k * db.historyMax[r];
  float smin = k * db.historyMin[r];
  // A negative factor turns the record upside down: a maximum of 100 and a minimum of -40 with k =
  // -1 give -100 and 40, which must change places for smax to stay the larger.
  if (k < 0) std::swap(smax, smin);
  // The scaled extremes go back into the selected loading in State, on every target, so drawing
  // this view changes more than the window.
  ld.smax = smax;
  ld.smin = smin;

  const double xa = 0.1 * w, xe = 0.95 * w, yb = 0.15 * h, yt = 0.9 * h;
  const double xm = (xa + xe) / 2.5;
  // Zero is included when the whole record is positive, so the zero line stays in the picture: 200
  // and 50 give a span of 200, while 200 and -100 give 300.
  const float span = smax - std::min(smin, 0.0f);
  // A record of fewer than two points or no span has no scale: axes and texts only.
  const bool drawable = n >= 2 && span != 0.0f;
  // The span takes h / 1.6 = 0.625 h. With smax at 0.81 h the lowest value lands at 0.185 h, just
  // above the base line at 0.15 h.
  const float ys = drawable ? static_cast<float>(h / span / 1.6) : 0.0f;
  // Height of zero stress, chosen so that smax is drawn at 0.9 * yt. For extremes 200 and -100 it
  // is 0.81 h - 0.417 h = 0.393 h.
  const double yz = 0.9 * yt - smax * ys;
  // n points have n - 1 steps between them, hence the guard for n below 2. The division by 1.05
  // ends the curve at about 0.91 w, short of the arrowhead.
  const float dx = n >= 2 ? static_cast<float>((xe - xa) / (n - 1) / 1.05) : 0.0f;

  if (OnPaper(frame)) {
    DrawFrameBox(target, frame, "Loading:  History", 0.1 * w - 300 * f, h + 100 * f);
    SetText(target, kSans, 9 * f);
    if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic)
      PrintAt(target, xm - 550 * f, yt - 200 * f,
              window.Text("SHscal(0)") + "  " + window.Text("load_distr(0)"));
    PrintAt(target, xm - 850 * f, yt + 50 * f, window.Text("SHSmax"));
  }

  SetText(target, kSans, 6.5 * f);
  const std::string stress = "STRESS";
  for (std::size_t i = 1; i <= stress.size(); ++i)
    PrintAt(target, xa - 220 * f, yt - 200 * f * static_cast<double>(i), stress.substr(i - 1, 1));
  target.SetFontSize(9 * f);
  PrintAt(target, xa - 20, yb - 50, "1");
  target.SetFontSize(6.5 * f);
  PrintAt(target, (xa + xe) / 2.4, yb - 80, "POINTS");
  target.SetFontSize(9 * f);
  const std::string count = NumberText(n);
  // Fifty units for each character is about half the text's width, which centres the number under
  // the last point.
  PrintAt(target, xa + dx * (n - 1) - 50.0 * static_cast<double>(count.size()), yb - 50, count);

  VerticalArrowAxis(target, xa, yb - 20, yt);
  HorizontalArrowAxis(target, xa, yz, xe);

  if (drawable) {
    // The record's history as read: `values` is rearranged in place by rainflow counting.
    const std::vector<float>& points =
        state.history.pristine.size() > static_cast<std::size_t>(n) ? state.history.pristine
                                                                     : state.history.values;
    // The points are numbered 1 to n, which is why the unsorted copy is taken only when its size
    // exceeds n: index n must exist. The factor k is passed along, so the points themselves stay
    // unscaled.
    PlotPointSeries(target, static_cast<float>(xa), static_cast<float>(yz), dx, ys,
                             kHistoryColour, 1, n, k, points);
  }

  // Dividing xe by 1.045 gives 0.909 w, which meets the last point of the curve; the next line
  // closes the plot there from the base up to the zero line.
  target.Line(xa, yb, xe / 1.045, yb, draw::kBlack);
  target.Line(xe / 1.045, yb - 20, xe / 1.045, yz, draw::kBlack);

  if (OnPaper(frame)) return;

  const auto& d = state.display;
  const std::string& unit = ld.unitCaption;
  WindowBox& caption = window.Box("SHSmax");
  caption.left = xm - 1050 * d.horizontalFactor;
  caption.top = yt + 50 * d.verticalFactor;
  caption.text = "Smax = " + rt::Format(smax * ld.displayFactor, "###0.0# ") + unit +
                 ",  Smin = " + rt::Format(smin * ld.displayFactor, "###0.0# ") + unit;
  // Kept only while the factor is exactly 1, when the caption shows the record's unscaled
  // extremes; with any other factor the earlier text stays.
  if (k == 1.0f) window.extremesText = caption.text;
  caption.visible = true;

  WindowBox& label = window.Box("SHscal(0)");
  WindowBox& box = window.Box("SHscalt(0)");
  WindowBox& tag = window.Box("load_distr(0)");
  label.text = "Scaling Factor  k = ";
  label.left = xm - 550 * d.horizontalFactor;
  label.top = yt - 150 * d.verticalFactor;
  // Measured while the label holds only its prefix, so the box starts where the number begins. The
  // number is added to the label afterwards, and moving that step up would push the box to the
  // right.
  box.left = label.left + LabelWidth(target, window, "SHscal(0)", label.text);
  box.top = label.top;
  const std::string shown = rt::Format(window.shownScaleFactor, "##0.0##");
  label.text += shown;
  box.text = shown;
  // A box that has no width yet is taken as seven characters wide, so that the distribution tag
  // does not land on top of it.
  const double boxWidth = box.width > 0 ? box.width : 100 * d.fontFactor * 7;
  tag.left = box.left + boxWidth;
  tag.top = box.top;
  const bool probabilistic = state.problem.analysisKind != engine::analysis_kind::kDeterministic;
  label.visible = box.visible = tag.visible = probabilistic;
}

// ---------------------------------------------------------------------------------------------
// Spectrum

namespace {

// The pointers and tips of the spectrum's value labels: the mean label toggles mean and
// minimum while the range is positive.
void SetSpectrumLabelPointers(LoadingWindowState& window, const loading::SelectedLoading& ld,
                              int tgt, const shell::DisplaySettings& d) {
  WindowBox& maxLabel = window.Box("SSmax(0)");
  WindowBox& meanLabel = window.Box("SSmean(0)");
  maxLabel.tip = std::string();
  maxLabel.pointer = kDefaultPointer;
  // Only a positive range can be toggled; otherwise pointer and tip are cleared. For targets from
  // 4 up the tip text is not rewritten here, though hidden tips still empty it.
  if (ld.range > 0) {
    meanLabel.pointer = kUpArrowPointer;  // the label toggles mean and minimum
    if (tgt < 4)
      meanLabel.tip = ld.rangeMode == 1 ? "Click here for Symmetric Loading"
                                        : "Click here for Asymmetric Loading";
    if (d.tipTexts == 1) meanLabel.tip = std::string();
  } else {
    meanLabel.pointer = kDefaultPointer;
    meanLabel.tip = std::string();
  }
}

// The spectrum's plot: the axes from (xa, yb) to (xe, yt), a level v at yb + v sy and n cycles
// sx n wide; the largest level, the number of levels, the block's cycles N (one for a constant
// amplitude) and the cycles shown under the block's end.
struct SpectrumPlot {
  LoadingFrame frame;
  double w, h, f;
  double xa, xe, yb, yt, xm, sy, sx;
  int thick;
  float top;
  int n;
  double bigN, ns;
  std::string cycles;
  double cyclesX;
};

// Must run before anything is drawn, as it calls BeginLoadingFrame, which clears the screen
// picture. The result is then read by the paper, level and box steps, so all three share one
// scale.
SpectrumPlot LayOutSpectrum(draw::DrawTarget& target, const State& state, int r) {
  const auto& db = state.loadingDatabase;
  const auto& ld = state.loading;
  const bool constant = state.problem.loadingKind == engine::loading_kind::kConstant;
  SpectrumPlot p;
  // Record 0 and records without levels have no largest range of their own to scale by, so the
  // selected loading's range stands in.
  p.top = (r == 0 || db.levelCount[r] == 0.0f) ? ld.range : db.maxRange[r];
  p.n = constant ? 1 : static_cast<int>(std::nearbyint(db.levelCount[r]));
  // A constant amplitude is drawn as one block of width 1, whatever its cycles; the real number
  // goes only into ns, the figure printed under the block.
  p.bigN = constant ? 1.0 : static_cast<double>(db.volume[r]);
  p.ns = constant ? ld.blockCycles : p.bigN;

  p.frame = BeginLoadingFrame(target, state.display);
  p.w = p.frame.w, p.h = p.frame.h, p.f = p.frame.f;
  p.xa = 0.1 * p.w, p.xe = 0.9 * p.w, p.yb = 0.15 * p.h, p.yt = 0.9 * p.h;
  p.xm = (p.xa + p.xe) / 2.5;
  // The largest level reaches 0.15 h + 0.75 h / 1.22, about 0.765 h, which leaves room for the
  // captions below the arrowhead.
  p.sy = (p.yt - p.yb) / p.top / 1.22;
  // All cycles together take 0.8 w / 1.05, so the block ends at about 0.862 w.
  p.sx = (p.xe - p.xa) / p.bigN / 1.05;
  p.thick = p.frame.kind == draw::TargetKind::PrinterPage ? 5
            : p.frame.kind == draw::TargetKind::Bitmap    ? 2
                                                          : 1;
  p.cycles = NumberText(p.ns);
  p.cyclesX = p.xa + p.bigN * p.sx - 50.0 * static_cast<double>(p.cycles.size());
  return p;
}

// On paper: the frame, the remark of a rainflow-counted record, the window's value captions,
// the scaling tag of a probabilistic analysis and the block's cycles.
void PrintSpectrumOnPaper(draw::DrawTarget& target, const State& state, int r,
                          const LoadingWindowState& window, const SpectrumPlot& p) {
  const auto& pb = state.problem;
  const auto& ld = state.loading;
  const int category = state.geometry.category;
  const int tgt = pb.target;
  const bool constant = pb.loadingKind == engine::loading_kind::kConstant;
  const double f = p.f, xa = p.xa, yt = p.yt;
  DrawFrameBox(target, p.frame, "Loading:  Spectrum", 0.1 * p.w - 300 * f, p.h + 100 * f);
  if (state.loadingDatabase.historyPoints[r] > 0 && !constant) {
    target.SetFontSize(7 * f);
    PrintAt(target, p.w - 100 * f * static_cast<double>(ld.remark.size()), yt + 300 * f,
            ld.remark);
  }
  SetText(target, kSans, 9 * f);
  // The line is left open so that the range note can follow in the same row, at a fixed distance
  // from the axis.
  PrintAt(target, xa + 100 * f, yt - 300 * f, window.Text("SSmax(0)"), false);
  if (category < 4 || tgt < 4) {
    target.SetCurrentX(xa + 1300 * f);
    target.Print(window.Text("SSrng(0)"));
  } else {
    // Nothing follows the maximum here, so an empty print ends the line left open above.
    target.Print("");
  }
  if (category < 4 || (ld.rangeMode == 2 && tgt < 4))
    PrintAt(target, xa + 2600 * f, yt - 300, window.Text("SSmean(0)"));
  if (pb.analysisKind == engine::analysis_kind::kProbabilistic)
    PrintAt(target, p.xm - 550 * f, yt + 50 * f,
            window.Text("SHscal(1)") + window.Text("load_distr(1)"));
  if (pb.loadingKind == engine::loading_kind::kSpectrum ||
      (constant && (pb.growthMode == 1 || pb.growthMode == 2)))
    PrintAt(target, p.cyclesX, p.yb - 50, p.cycles);
}

// The levels as bars (outlines on paper) from the left in the record's order, and for a
// constant amplitude fifteen cycles over the block; notes whether the levels descend.
void DrawSpectrumLevels(draw::DrawTarget& target, const State& state, int r,
                        LoadingWindowState& window, const SpectrumPlot& p) {
  const auto& db = state.loadingDatabase;
  const bool constant = state.problem.loadingKind == engine::loading_kind::kConstant;
  const double xa = p.xa, yb = p.yb, sx = p.sx, sy = p.sy;
  // Assumed until a level proves larger than the one before it. Equal neighbours keep the flag
  // true.
  window.spectrumInOrder = true;
  target.SetDrawWidth(p.thick);
  // Gives the pen its starting point, since the first outline segment on paper is a LineTo.
  target.PSet(xa, yb + p.top * sy, kLevelColour);
  double sum = 0;
  float previous = 0;
  for (int i = 1; i <= std::max(p.n, 1); ++i) {
    float value = p.top;
    double count = p.bigN;
    if (!constant) {
      // Levels are stored from index 1; the clamp keeps a larger level count inside the table.
      const std::size_t li = static_cast<std::size_t>(std::clamp(i, 1, kMaxDatabaseLevels));
      value = db.levelValue[r][li];
      count = std::nearbyint(db.levelCycles[r][li]);
      if (i >= 2 && value > previous) window.spectrumInOrder = false;
      previous = value;
    }
    // Bars follow each other along the running sum of cycles. In a block of 400 cycles, levels of
    // 100 and 300 cover the first quarter and the remaining three quarters.
    const double from = xa + sx * sum;
    sum += count;
    const double to = xa + sx * sum;
    const double y = yb + value * sy;
    if (OnPaper(p.frame)) {
      target.LineTo(from, y, kLevelColour);
      target.LineTo(to, y, kLevelColour);
      // Going down to the base at the right edge also places the pen for the next bar, whose left
      // edge is the same x.
      target.LineTo(to, yb, kLevelColour);
    } else {
      target.SetFillStyle(draw::FillStyle::Solid);
      target.SetFillColor(window.barFillColour);
      // A level without cycles would be a box of no width and show as a bare vertical line, so it
      // is skipped.
      if (count > 0) target.Line(from, yb, to, y, kLevelColour, draw::LineKind::Box);
    }
    if (constant) {
      // Fifteen cycles drawn over the block.
      target.SetDrawWidth(1);
      target.PSet(xa, yb, kLevelColour);
      // Odd steps go up and even ones down, giving 15 peaks. Step 30 ends at the block's right
      // edge, and yt / 1.18 = 0.763 h puts the peaks just under the level line.
      for (int j = 1; j <= 30; ++j)
        target.LineTo(xa + (p.xe - xa) * j / 30.0 / 1.05, j % 2 == 1 ? p.yt / 1.18 : yb,
                      kLevelColour);
    }
  }
}

// The value labels and boxes on the screen: the range (or amplitude), the mean (or minimum),
// the remark, the block's cycles and the scaling factor with its tag.
void PlaceSpectrumBoxes(draw::DrawTarget& target, const State& state, int r,
                        LoadingWindowState& window, const SpectrumPlot& p, const Quantity& v) {
  const auto& pb = state.problem;
  const auto& d = state.display;
  const auto& ld = state.loading;
  const int category = state.geometry.category;
  const int tgt = pb.target;
  const bool constant = pb.loadingKind == engine::loading_kind::kConstant;
  const double xa = p.xa, yt = p.yt;
  WindowBox& maxLabel = window.Box("SSmax(0)");
  WindowBox& meanLabel = window.Box("SSmean(0)");
  WindowBox& picture = window.Box("Pic_Spectr");
  const bool popup = tgt < 4 && category != geometry::category::kWeldedJoint;
  picture.tip = Tip(d, popup ? kRightClickTip : "");
  picture.pointer = popup ? kCrosshairPointer : kDefaultPointer;

  WindowBox& maxBox = window.Box("SSmaxt(0)");
  WindowBox& rangeLabel = window.Box("SSrng(0)");
  WindowBox& meanBox = window.Box("SSmeant(0)");
  maxLabel.visible = maxBox.visible = rangeLabel.visible = true;
  // In a range study the boxes with index 1 show the lower value. The distribution view writes to
  // the same boxes, so a change to their texts or visibility affects both views.
  const bool rangeStudy = pb.caseCode == 2 && pb.variedParameter == 1;
  if (rangeStudy)
    window.Box("SSmax(1)").visible = window.Box("SSmaxt(1)").visible =
        window.Box("SSrng(1)").visible = true;
  const bool hideMean = tgt == 4 && (category == geometry::category::kWeldedJoint ||
                                     category == geometry::category::kStandard);
  // Has the last word on the range label's visibility and overrides the setting made above.
  rangeLabel.visible = meanLabel.visible = meanBox.visible = !hideMean;

  if (pb.caseCode == 1 || pb.variedParameter == 2) {
    rangeLabel.text.clear();
  } else if (rangeStudy) {
    rangeLabel.text = "(max)";
    window.Box("SSrng(1)").text = "(min)";
  }

  // Mode 1 shows the full range and mode 2 half of it, the amplitude: a range of 200 with factor 1
  // shows 200 or 100.
  const double shownRange = ld.range * v.factor / ld.rangeMode;
  maxLabel.left = xa + 100 * d.horizontalFactor;
  maxLabel.top = yt - 200 * d.verticalFactor;
  maxLabel.text = rt::Format(shownRange, "####0.0#  ") + v.unit;
  maxBox.left = maxLabel.left;
  maxBox.top = maxLabel.top;
  maxBox.text = rt::Format(shownRange, "####0.0#");
  // A hundred units per character, with a minus sign counted as half: "-120.0" has six characters
  // and gets 5.5 * 100 times the font factor.
  maxBox.width = (static_cast<double>(maxBox.text.size()) - (ld.range < 0 ? 0.5 : 0.0)) * 100 *
                 d.fontFactor;
  // Read from the finished picture, so the bars must be drawn before the boxes are placed; the box
  // then blends into whatever lies under it.
  maxBox.back = PictureColourAt(target, maxBox.left, maxBox.top, d.loadingColour);
  rangeLabel.left = maxLabel.left + LabelWidth(target, window, "SSmax(0)", maxLabel.text) +
                    100 * d.horizontalFactor;
  rangeLabel.top = yt - 200 * d.verticalFactor;

  const std::string prefix = (ld.rangeMode == 1 ? "Min. " : "Mean ") + v.word + " =  ";
  const double shownMean = ld.mean * v.factor;
  meanLabel.left = p.xm + 450 * d.horizontalFactor;
  meanLabel.top = yt - 200 * d.verticalFactor;
  meanLabel.text = prefix;
  meanBox.left = meanLabel.left + LabelWidth(target, window, "SSmean(0)", prefix);
  meanBox.top = meanLabel.top;
  meanBox.text = rt::Format(shownMean, "####0.0#");
  // The full text replaces the bare prefix only after the box has been placed from the prefix
  // width, so the box covers just the number.
  meanLabel.text = prefix + rt::Format(shownMean, "####0.0#  ") + v.unit;
  meanBox.width = (static_cast<double>(meanBox.text.size()) - (ld.mean < 0 ? 0.5 : 0.0)) * 90 *
                  d.fontFactor;
  meanBox.back = PictureColourAt(target, meanBox.left, meanBox.top, d.loadingColour);

  WindowBox& remark = window.Box("SSmse(0)");
  remark.text = ld.remark;
  remark.top = yt + 200 * d.verticalFactor;
  remark.left = p.w - 90 * d.fontFactor * static_cast<double>(ld.remark.size());
  // The remark belongs to records that came from a history, which is why it is hidden when there
  // are no history points or the amplitude is constant.
  remark.visible = state.loadingDatabase.historyPoints[r] > 0 && !constant;

  WindowBox& block = window.Box("SSNt");
  block.left = p.cyclesX;
  block.top = p.yb - 50;
  block.text = rt::Format(p.ns, "######");
  block.width = 100 * d.fontFactor * static_cast<double>(block.text.size());
  block.visible = tgt == 1 && (pb.growthMode == 1 || pb.growthMode == 2);

  WindowBox& scale = window.Box("SHscal(1)");
  WindowBox& tag = window.Box("load_distr(1)");
  scale.text = "Scaling Factor  k = 1.0  ";
  scale.left = p.xm - 550 * d.horizontalFactor;
  scale.top = yt;
  tag.left = scale.left + LabelWidth(target, window, "SHscal(1)", scale.text);
  tag.top = scale.top;
  scale.visible = tag.visible = pb.analysisKind != engine::analysis_kind::kDeterministic;
}

}  // namespace

void DrawLoadingSpectrum(draw::DrawTarget& target, State& state, int record,
                         LoadingWindowState& window) {
  const int r = RecordOf(record);
  const auto& pb = state.problem;
  const auto& ld = state.loading;
  const bool constant = pb.loadingKind == engine::loading_kind::kConstant;

  // Returns before the surface, labels or boxes are touched, so the previous picture stays. A
  // constant amplitude needs no stored levels and goes on.
  if (state.loadingDatabase.levelCount[r] == 0.0f && !constant) return;

  const int category = state.geometry.category;
  const int tgt = pb.target;
  SetSpectrumLabelPointers(window, ld, tgt, state.display);
  const Quantity v = LoadingQuantity(state, window);

  const SpectrumPlot p = LayOutSpectrum(target, state, r);
  const double f = p.f, xa = p.xa, xe = p.xe, yb = p.yb, yt = p.yt;
  if (OnPaper(p.frame)) PrintSpectrumOnPaper(target, state, r, window, p);

  // Vertical axis title, one character per row.
  SetText(target, kSans, 6.5 * f);
  // Both words are six characters long, so the suffix always starts in the seventh row of the
  // vertical title.
  std::string title = category == geometry::category::kStandard ? " LOAD " : "STRESS";
  if (tgt < 4) title += ld.rangeMode == 1 ? " RANGE" : " AMPL ";
  for (std::size_t i = 1; i <= title.size(); ++i)
    PrintAt(target, xa - 220 * f, yt - 200 * static_cast<double>(i) * f, title.substr(i - 1, 1));
  PrintAt(target, (xa + xe) * 0.56, yb - 80 * f, "CYCLES");
  target.SetFontSize(9 * f);

  target.Line(xa + p.bigN * p.sx, yb - 30, xa + p.bigN * p.sx, yb, draw::kBlack);
  DrawSpectrumLevels(target, state, r, window, p);

  // The bars leave a solid fill and, on paper, a thick pen. Both are reset before the axes, which
  // come last so that they lie over the bars.
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.SetDrawWidth(1);
  VerticalArrowAxis(target, xa, yb, yt);
  HorizontalArrowAxis(target, xa, yb, xe);

  if (OnPaper(p.frame)) return;
  PlaceSpectrumBoxes(target, state, r, window, p, v);
}

// ---------------------------------------------------------------------------------------------
// Distribution

void DrawLoadingDistribution(draw::DrawTarget& target, State& state, int record,
                             LoadingWindowState& window) {
  const int r = RecordOf(record);
  const auto& db = state.loadingDatabase;
  const auto& pb = state.problem;
  const auto& d = state.display;
  const loading::SelectedLoading& ld = state.loading;
  const int category = state.geometry.category;
  const int tgt = pb.target;

  const Quantity v = LoadingQuantity(state, window);
  WindowBox& meanLabel = window.Box("SSmean(1)");
  if (tgt < 4)
    meanLabel.tip = ld.rangeMode == 1 ? "Click here for Symmetric Loading"
                                      : "Click here for Asymmetric Loading";
  if (d.tipTexts == 1) meanLabel.tip = std::string();

  const LoadingFrame frame = BeginLoadingFrame(target, d);
  target.SetFillStyle(draw::FillStyle::Transparent);
  const double w = frame.w, h = frame.h, f = frame.f;
  const int thick = frame.kind == draw::TargetKind::PrinterPage ? 5
                    : frame.kind == draw::TargetKind::Bitmap    ? 2
                                                                : 1;
  const double xL = 0.1 * w, xR = 0.9 * w, yA = 0.15 * h, yU = 0.9 * h;
  const double xM = (xL + xR) / 2.5;
  const double F = d.fontFactor, vf = d.verticalFactor;

  if (OnPaper(frame)) {
    DrawFrameBox(target, frame, "Loading:  Distribution", 0.1 * w - 300 * f, h + 100);
    SetText(target, kSans, 9 * f);
    if (category < 4 || tgt < 3) PrintAt(target, xM - 550 * f, yU - 200 * f, window.Text("SSmean(1)"));
    if (db.historyPoints[r] > 0) {
      target.SetFontSize(7 * f);
      PrintAt(target, w - 100 * f * static_cast<double>(ld.remark.size()), yU + 300 * f,
              ld.remark);
    }
    target.SetFontSize(9 * f);
    const WindowBox& maxLabel = window.Box("SSmax(1)");
    // The width stored in the box wins; only a box without one has its caption measured. The
    // caption is then set to end about 100 units right of xR.
    const double labelWidth = maxLabel.width > 0
                                  ? maxLabel.width
                                  : LabelWidth(target, window, "SSmax(1)", maxLabel.text);
    PrintAt(target, xR - labelWidth + 100, yA - 50 * f, maxLabel.text);
    if (pb.analysisKind == engine::analysis_kind::kProbabilistic)
      PrintAt(target, xM - 550 * f, yU + 50 * f,
              window.Text("SHscal(2)") + "  " + window.Text("load_distr(2)"));
    target.SetFontSize(6.5 * f);
    PrintAt(target, xR - 3400, yA - 80, window.Text("SSrng(1)"));
  }

  // "PDF" down the vertical axis, placed with the screen factors on every target.
  SetText(target, kSans, 6.5 * f);
  const std::string pdf = "PDF";
  for (int i = 1; i <= 3; ++i)
    PrintAt(target, xL - 220 * F, yU - 200 * i * vf, pdf.substr(static_cast<std::size_t>(i - 1), 1));

  target.SetDrawWidth(thick);
  if (OnPaper(frame)) {
    target.SetFillStyle(draw::FillStyle::Transparent);
  } else {
    target.SetFillStyle(draw::FillStyle::Solid);
    target.SetFillColor(window.barFillColour);
  }
  const int levels = static_cast<int>(std::nearbyint(db.levelCount[r]));
  // Limits the loops to the stored table; a count of 0 leaves the view without bars.
  const int bars = std::clamp(levels, 0, common::loadingdb::kMaxDatabaseLevels);
  float cmax = 0;
  for (int i = 1; i <= bars; ++i) cmax = std::max(cmax, db.levelCycles[r][static_cast<std::size_t>(i)]);
  // Distance from the axis to the largest range, 0.762 w; other ranges are placed in proportion to
  // it.
  const double dx = (xR - xL) / 1.05;
  const float maxRange = db.maxRange[r];
  const bool q = db.distributionQ[r] > 0;
  // No bar scale: no level, no cycles, no largest range, or one level with Q > 0 (the step
  // divides by L - 1). The window then keeps its frame, axes and boxes.
  const bool scaled = bars > 0 && cmax > 0 && maxRange != 0 && !(q && bars == 1);
  if (scaled) {
    // The level with the most cycles gets a bar h / 1.65 = 0.606 h high, reaching 0.756 h.
    const double s = h / cmax / 1.65;
    // With Q above 0 the levels are taken as equally spaced: 200 down to 80 in 4 bars gives a step
    // of 40, so the last bar ends at 40. Otherwise the step equals the smallest range and the last
    // bar ends at 0.
    const double dS = q ? (maxRange - db.minRange[r]) / (bars - 1) : db.minRange[r];
    const double edge = db.minRange[r] - dS;
    auto X = [&](double range) { return xL + dx * range / maxRange; };
    for (int i = 1; i <= bars; ++i) {
      const auto li = static_cast<std::size_t>(i);
      const double x1 = X(db.levelValue[r][li]);
      // A bar runs from its own level to the next one, so neighbours share an edge. The last level
      // has no successor and uses the edge worked out above.
      const double x2 = X(i < bars ? db.levelValue[r][li + 1] : edge);
      target.Line(x1, yA, x2, yA + s * db.levelCycles[r][li], kLevelColour, draw::LineKind::Box);
    }
  }

  target.SetDrawWidth(1);
  target.SetFillStyle(draw::FillStyle::Transparent);
  // Marks the largest range on the axis, at the right edge of the first bar when the levels
  // descend from it.
  target.Line(xL + dx, yA, xL + dx, yA - 30, draw::kBlack);
  VerticalArrowAxis(target, xL, yA, yU);
  HorizontalArrowAxis(target, xL, yA, xR);

  if (OnPaper(frame)) return;

  window.Box("Pic_Distr").tip = Tip(d, kRightClickTip);
  window.Box("Pic_Distr").pointer = kCrosshairPointer;

  WindowBox& remark = window.Box("SSmse(1)");
  // Hidden first, so a remark from an earlier record does not stay when this one has no history
  // points.
  remark.visible = false;
  if (db.historyPoints[r] > 0) {
    remark.text = ld.remark;
    remark.top = yU + 200 * vf;
    remark.left = w - 90 * F * static_cast<double>(ld.remark.size());
    remark.visible = true;
  }
  WindowBox& maxLabel = window.Box("SSmax(1)");
  WindowBox& maxBox = window.Box("SSmaxt(1)");
  WindowBox& meanBox = window.Box("SSmeant(1)");
  WindowBox& rangeLabel = window.Box("SSrng(1)");
  maxLabel.visible = maxBox.visible = true;
  const bool hideMean = tgt == 4 && (category == geometry::category::kWeldedJoint ||
                                     category == geometry::category::kStandard);
  meanLabel.visible = meanBox.visible = !hideMean;

  rangeLabel.fontSize = 6.5 * f;
  const bool load = category == geometry::category::kStandard;
  rangeLabel.text = ld.rangeMode == 1 ? (load ? "LOAD RANGE" : "STRESS RANGE")
                                      : (load ? "LOAD AMPLITUDE" : "STRESS AMPLITUDE");
  // On the screen the places use the display factors F and vf, so they follow the screen's scaling
  // and not the frame's f.
  rangeLabel.left = xR - 3330 * F;
  rangeLabel.top = yA - 80 * vf;
  rangeLabel.visible = true;

  const double m = ld.range * v.factor / ld.rangeMode;
  maxLabel.left = maxBox.left = xR - 830 * F;
  maxLabel.top = maxBox.top = yA - 50 * vf;
  maxLabel.text = rt::Format(m, "####0.0#  ") + v.unit;
  maxBox.text = rt::Format(m, "####0.0#");
  maxBox.width = 100 * F * static_cast<double>(maxBox.text.size());
  // This box hangs below the base line, clear of the bars, so the plain loading colour serves and
  // the picture is not sampled.
  maxBox.back = d.loadingColour;

  const std::string prefix = (ld.rangeMode == 1 ? "Min. " : "Mean ") + v.word + " =  ";
  meanLabel.left = xM - 550 * F;
  meanLabel.top = yU - 200 * vf;
  meanLabel.text = prefix;
  meanBox.left = meanLabel.left + LabelWidth(target, window, "SSmean(1)", prefix);
  meanBox.top = meanLabel.top;
  meanBox.text = rt::Format(ld.mean * v.factor, "####0.0#");
  meanLabel.text = prefix + rt::Format(ld.mean * ld.displayFactor, "####0.0#  ") + v.unit;
  const double chars = static_cast<double>(meanBox.text.size());
  // A minus sign is narrow and counts as half a character here as well.
  meanBox.width = 100 * F * (ld.mean < 0 ? chars - 0.5 : chars);
  meanBox.back = PictureColourAt(target, meanBox.left, meanBox.top, d.loadingColour);

  WindowBox& scale = window.Box("SHscal(2)");
  WindowBox& tag = window.Box("load_distr(2)");
  scale.text = "Scaling Factor  k = 1.0   ";
  scale.left = xM - 550 * F;
  scale.top = yU;
  tag.left = scale.left + LabelWidth(target, window, "SHscal(2)", scale.text);
  tag.top = scale.top;
  scale.visible = tag.visible = pb.analysisKind != engine::analysis_kind::kDeterministic;
}

}  // namespace kavro::diagrams
