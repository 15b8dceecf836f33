/*
 * Draws the damage of one block as bars on a screen picture, a printer page or a bitmap.
 * DrawDamageChart gets its box from WindowGeometry, sets y-up coordinates, draws captions and plot
 * frame, then chooses the bars by loading kind: a history goes through PlotDamageSeries, other
 * kinds are drawn level by level on the x scale of the visible spectrum or distribution window.
 * The vertical scale, pen and fill are set before that choice and shared by both paths. Damages
 * are read through Entry, so a vector that is too short gives bars of zero height.
 */
#include "tiven/diagrams/damage_window.h"

#include <algorithm>
#include <array>

#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/records/display_settings.h"
#include "tiven/state.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::LineKind;
using platform::draw::Rgb;
using platform::draw::TargetKind;
using platform::runtime::RoundHalfEven;

namespace {

// An entry never written counts as 0.
double Entry(const std::vector<float>& d, long i) {
  return i >= 0 && static_cast<std::size_t>(i) < d.size() ? d[i] : 0.0;
}

}  // namespace

void PlotDamageSeries(DrawTarget& target, double xL, double yB, double xs, double ys,
                      platform::draw::Color colour, int cumulative,
                      const std::vector<float>& D, std::int32_t N, double& S) {
  // Cycles per pixel: a step of 0.25 pixel gives 4 cycles to a bar, 0.4 pixel gives 2.5 and so 2.
  // A step of two pixels or more rounds to 0, which takes the one-bar-per-cycle path below.
  const int n = static_cast<int>(RoundHalfEven(1.0 / target.WidthToPixels(xs)));
  const int c = cumulative;
  if (n <= 1) {
    for (std::int32_t i = 1; i <= N; ++i) {
      // S still excludes cycle i here, so its damage is added for the top; with c = 0 the bar
      // shows that damage alone.
      target.Line(xL + (i - 1) * xs, yB, xL + i * xs, yB + ys * (c * S + Entry(D, i)), colour,
                  LineKind::Box);
      S += Entry(D, i);
    }
    return;
  }
  const std::int32_t G = N / n;
  for (std::int32_t j = 0; j < G; ++j) {
    const long e = static_cast<long>(j) * n;
    // Entry e is the last cycle of the group before, so neighbouring groups share it in their
    // maximum. The sum below starts at k = 1 and counts it once.
    double M = ys * Entry(D, e);
    for (int k = 0; k <= n; ++k) M = std::max(M, ys * Entry(D, e + k));
    for (int k = 1; k <= n; ++k) S += Entry(D, e + k);
    // M is already scaled by ys and S is not; c selects one of the two.
    target.Line(xL + e * xs, yB, xL + (e + n) * xs, yB + c * S * ys + (1 - c) * M, colour,
                LineKind::Box);
  }
}

void DrawDamageChart(DrawTarget& target, const State& state, WindowControls& c) {
  const auto& d = state.display;
  const auto& result = state.result;
  const auto& seq = state.sequence;
  const auto& db = state.loadingDatabase;
  const int r = state.loading.record;
  const int kind = state.problem.loadingKind;

  // Hourglass, geometry, frame.
  c.SetPointer("form_main", pointer::kHourglass);
  c.DoEvents();
  StartDrawing(target);
  // StartDrawing leaves the fill style alone, so it is set here, before the frame box and the plot
  // frame are drawn as boxes.
  target.SetFillStyle(platform::draw::FillStyle::Transparent);
  const DiagramGeometry g =
      WindowGeometry(target, c, d, "frm_Dam", "Pic_Dam", Column::Left, Row::Bottom);
  const double f = g.f, w = g.w;
  SetDiagramCoordinates(target, g);
  const double xL = g.xL(), xR = g.xR(), yB = g.yB(), yT = g.yT();
  const bool paper = OnPaper(target);
  if (paper) DrawFrameBox(target, g, c.Caption("frm_Dam"), 10 * f, 100);
  const int lineFactor = target.Kind() == TargetKind::PrinterPage ? 4
                         : target.Kind() == TargetKind::Bitmap    ? 2
                                                                  : 1;

  // Axis captions and the plot frame.
  target.SetFontName(kDiagramFont);
  target.SetFontSize(6.5 * f);
  PrintAt(target, 0.4 * w, yB - 80, kind == 1 ? "RAIFLOW CYCLES" : "SPECTRUM LEVELS");
  const std::string word = "DAMAGE";
  for (int i = 1; i <= 6; ++i) {
    PrintAt(target, xL - 220 * d.fontFactor, yT - 200.0 * (i + 1) * d.verticalFactor,
            word.substr(i - 1, 1));
  }
  target.SetDrawWidth(1);
  target.Line(xL, yB, xR, yT, platform::draw::kBlack, LineKind::Box);

  const float dmax = result.largestCycleDamage;
  // Without damage the picture is hidden and the scales, which would divide by zero, are skipped;
  // pointer and tooltips are still set at the end.
  if (dmax == 0) {
    c.SetVisible("Pic_Dam", false);
  } else {
    // Scales and the scale label.
    c.SetVisible("Pic_Dam", true);
    const int choice = state.ui.damageDisplay;
    // The damage at full height. A choice above 0 scales by the whole block, and the highest bar
    // ends 10 twips below the plot frame.
    const double R = choice > 0 ? result.damagePerBlock : dmax;
    const double ys = (yT - 10 - yB) / R;
    PrintAt(target, 50 * f, yT + 150 * f, platform::runtime::Format(R, "0.0##E+##"));
    const std::int32_t N = result.cyclesPerBlock;
    double xs = (xR - xL) / N;

    // The pen of the bars: a dark brown outline, as wide as the display's lines.
    const auto outline = Rgb(128, 64, 64);
    target.SetDrawWidth(lineFactor);
    target.SetDrawStyle(platform::draw::DrawStyle::Solid);
    // On the screen the bars are filled; on paper the transparent style set at the start stays in
    // force.
    if (!paper) {
      target.SetFillStyle(platform::draw::FillStyle::Solid);
      target.SetFillColor(Rgb(255, 192, 128));
    }

    const auto& D = seq.dmg;
    if (kind == engine::loading_kind::kHistory) {
      double sum = 0;
      // Here each choice above 0 cumulates. The level bars below cumulate at 1 only, so a choice
      // of 2 shows single levels against the block's damage.
      PlotDamageSeries(target, xL, yB, xs, ys, outline, choice > 0 ? 1 : 0, D, N, sum);
    } else {
      // Level cycles of the record; a constant amplitude counts its one level as one cycle.
      const int L = state.loading.levelCount;
      std::array<double, databases::kMaxLoadingLevels + 1> cyc{};
      for (int i = 1; i <= databases::kMaxLoadingLevels; ++i) cyc[i] = db.levelCycles[r][i];
      if (kind == engine::loading_kind::kConstant) cyc[1] = 1;
      auto cycles = [&](int i) { return i >= 1 && i <= databases::kMaxLoadingLevels ? cyc[i] : 0.0; };
      const bool cumulative = choice == 1;
      if (c.Visible("frm_Spectr")) {
        const double Nx = kind == engine::loading_kind::kConstant ? 1 : RoundHalfEven(db.volume[r]);
        xs = (xR - xL) / Nx;
        double P = 0, S = 0;
        // The damages lie in reverse level order with empty levels left out, and o counts the
        // empty levels still ahead. With L = 3, two sequence cycles and level 2 empty, o starts at
        // 1: level 1 reads D[2], level 2 lowers o to 0, level 3 reads D[1].
        long o = static_cast<long>(RoundHalfEven(L - seq.sequenceCycles));
        for (int i = 1; i <= L; ++i) {
          const double ci = cycles(i);
          double Di = 0;
          if (ci == 0) {
            --o;
          } else {
            Di = Entry(D, L - o - i + 1);
            S += Di;
          }
          if (cumulative) {
            target.Line(xL + xs * P, yB, xL + xs * (P + ci), yB + ys * S, outline, LineKind::Box);
          } else if (ci > 0) {
            target.Line(xL + xs * P, yB, xL + xs * (P + ci), yB + ys * Di, outline,
                        LineKind::Box);
          }
          P = RoundHalfEven(P + ci);
        }
      } else if (c.Visible("frm_Distr") && db.maxRange[r] > 0) {
        const double maxRange = db.maxRange[r], minRange = db.minRange[r];
        const int n = static_cast<int>(RoundHalfEven(db.levelCount[r]));
        xs = (xR - xL) / maxRange;
        // Width of the first bar. For ranges 100 to 300 in 3 levels the spacing is 100; without a
        // positive distributionQ the bar starts at zero range. The n > 1 test avoids a division by
        // zero for a single level.
        const double t = db.distributionQ[r] > 0 ? (n > 1 ? (maxRange - minRange) / (n - 1) : 0.0)
                                                  : minRange;
        double E = minRange - t, S = 0;
        // This loop runs from the last level down, so o counts the empty levels already passed and
        // reaches the same entries as the loop above.
        long o = 0;
        for (int i = L; i >= 1; --i) {
          const double ci = cycles(i);
          double Di = 0;
          if (ci == 0) {
            ++o;
          } else {
            Di = Entry(D, L - o - i + 1);
            S += Di;
          }
          const double v = i <= databases::kMaxLoadingLevels ? db.levelValue[r][i] : 0.0;
          if (cumulative) {
            target.Line(xL + xs * E, yB, xL + xs * v, yB + ys * S, outline, LineKind::Box);
          } else if (ci > 0) {
            target.Line(xL + xs * E, yB, xL + xs * v, yB + ys * Di, outline, LineKind::Box);
          }
          // An empty level moves the start on too, so the next bar keeps its own range interval.
          E = v;
        }
      }
    }
    target.SetFillStyle(platform::draw::FillStyle::Transparent);
    target.SetDrawWidth(1);
  }

  // Pointers and tooltips.
  c.SetPointer("form_main", pointer::kDefault);
  const int cross = c.Visible("Result") ? pointer::kCrosshair : pointer::kDefault;
  c.SetPointer("Pic_Dam", cross);
  c.SetPointer("Pic_Cyc", cross);
  if (d.tipTextChoice == 1) {
    c.SetToolTip("Pic_Dam", "");
    c.SetToolTip("Pic_Cyc", "");
  } else {
    c.SetToolTip("Pic_Dam", "Right click to change the display");
  }
}

}  // namespace tiven::diagrams
