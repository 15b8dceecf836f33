#include "kavro/crackload/point_table_plot.h"

#include <cmath>
#include <string>

#include "kavro/geometry/arrows.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"

namespace kavro::crackload {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr float kBoxWidth = 370.0f;
constexpr float kBoxHeight = 220.0f;
constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kGrey = draw::Rgb(128, 128, 128);
constexpr draw::Color kLightGrey = draw::Rgb(192, 192, 192);
constexpr char kPlotFont[] = "Microsoft Sans Serif";

struct TargetSettings {
  double left, top, right, bottom;  // the plot coordinate system
  float x0, y0;                     // box origin
  double fontFactor;
  int stemWidth;
  draw::Color axis, light, major;
  bool fillBox;
};

draw::TargetKind KindOf(const draw::DrawTarget& target, const PlotInputs& inputs) {
  return inputs.kind ? *inputs.kind : target.Kind();
}

TargetSettings SettingsFor(const draw::DrawTarget& target, draw::TargetKind kind,
                           float displayFontFactor) {
  switch (kind) {
    case draw::TargetKind::PrinterPage: {
      const double r = target.SurfaceHeightTwips() / target.SurfaceWidthTwips();
      TargetSettings s{-100, 404, 710, -40, 50, 55, 1.0, 2, draw::kBlack, draw::kBlack, kGrey,
                       false};
      if (r < 0.70) {
        s.top = 374, s.right = 800, s.bottom = -40;
      } else if (r <= 0.72) {
        s.top = 374, s.right = 700, s.bottom = -50;
      }
      return s;
    }
    case draw::TargetKind::Bitmap:
      return {-40, 314, 620, -30, 30, 35, displayFontFactor, 1, draw::kBlack, kLightGrey, kGrey,
              false};
    case draw::TargetKind::ScreenPicture:
    default:
      return {0, 324, 470, 0, 50, 55, displayFontFactor, 2, kGrey, kLightGrey, kGrey, true};
  }
}

// |Int(ln(v) / 2.3)|: how many places a tick label moves left for its digits.
double Shift(double v) { return std::fabs(rt::Int(std::log(v) / 2.3)); }

// Brings v into 1..10 by powers of ten kept in m.
void Decade(double& v, double& m) {
  m = 1;
  while (v > 10) {
    v /= 10;
    m *= 10;
  }
  while (v < 1) {
    m /= 10;
    v *= 10;
  }
}

int MinorSteps(double v) { return v < 2 ? 10 : (v < 5 ? 5 : 2); }

void Label(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text, true);
}

void Dotted(draw::DrawTarget& t, double x1, double y1, double x2, double y2, draw::Color c) {
  t.SetDrawStyle(draw::DrawStyle::Dot);
  t.Line(x1, y1, x2, y2, c);
  t.SetDrawStyle(draw::DrawStyle::Solid);
}

}  // namespace

PlotRange GetPointTableRange(const PointTable& table) {
  PlotRange r;
  const int n = table.editorCount;
  if (n < 1) return r;
  r.max = static_cast<float>(table.editorS[1]);
  r.min = static_cast<float>(table.editorS[n]);
  for (int i = 1; i <= n; ++i) {
    const float s = static_cast<float>(table.editorS[i]);
    if (s > r.max) r.max = s;
    if (s < r.min) r.min = s;
  }
  r.offset = 0;
  if (r.max >= r.min && r.max > 0) {
    r.span = r.max;
  } else if (r.max * r.min > 0) {
    r.max = 0;  // all values negative
  } else {
    r.span = r.min;
  }
  if (r.min < 0) {
    r.offset = -r.min * kBoxHeight / (r.max - r.min);
    r.span = r.max - r.min;
  }
  return r;
}

namespace {

// A relative value column stays relative only while every value lies within +-20; sets the
// column's scale and heading.
void SettleValueColumn(PointTable& table, const PlotRange& range, const PlotInputs& inputs) {
  if (table.editorStressMode != mode::kRelative) return;
  if (std::fabs(range.min) <= 20 && std::fabs(range.max) <= 20) {
    table.sScale = 1.0f;
    table.sHeading = table.kTableFlag != 0 ? "F(a / W) " : "S / Sref ";
  } else {
    table.editorStressMode = mode::kAbsolute;
    if (table.kTableFlag != 0) {
      table.sScale = 1.0f;
      table.sHeading = "K / Sref ";
    } else {
      table.sScale = inputs.loadingUnitFactor;
      table.sHeading = "S " + inputs.loadingUnitBracketed + "  ";
    }
  }
}

// The box (white on the screen) and the axis titles, whose places the mapping keeps.
void DrawPlotBox(draw::DrawTarget& t, const TargetSettings& ts, const PointTable& table,
                 PlotMapping& mapping) {
  const float x0 = ts.x0, y0 = ts.y0;
  if (ts.fillBox) {
    t.SetFillStyle(draw::FillStyle::Solid);
    t.SetFillColor(draw::kWhite);
  }
  t.Line(x0, y0, x0 + kBoxWidth, y0 + kBoxHeight, ts.light, draw::LineKind::Box);
  t.SetFillStyle(draw::FillStyle::Transparent);

  // Axis titles.
  t.MoveTo((2 * x0 + kBoxWidth) * 0.48, y0 - 20);
  mapping.xTitleX = t.CurrentX();
  mapping.xTitleY = t.CurrentY();
  t.Print(table.xHeading, true);
  t.MoveTo(x0 - 40, y0 + 240);
  mapping.sTitleX = t.CurrentX();
  mapping.sTitleY = t.CurrentY();
  t.Print(table.sHeading, true);
}

// Where the plot's value axis stands: the origin (x0, y0) with y0 at the value 0, the box's
// bottom and top, and the units per value (yf).
struct ValuePlace {
  float x0, y0, bottom, top, yf;
};

// The value axis: major and minor ticks with dotted grid lines and their labels, above and
// (for negative values) below the zero line.
void DrawValueAxis(draw::DrawTarget& t, const TargetSettings& ts, const PointTable& table,
                   const PlotRange& range, const ValuePlace& p) {
  const float x0 = p.x0, y0 = p.y0, yf = p.yf;
  const double Sf = table.sScale;
  double m, v = range.span * Sf;
  Decade(v, m);
  const int d = MinorSteps(v);
  const int n = static_cast<int>(rt::Int(range.max * Sf / m)) + 1;
  for (int i = 0; i <= n * d; ++i) {
    const double y = y0 + i * m * yf / (d * Sf);
    if (y > p.top) continue;
    t.Line(x0, y, x0 - 3, y, ts.axis);
    Dotted(t, x0, y, x0 + kBoxWidth, y, ts.light);
    if (i > 0 && (v < 1.5 || (v < 2 && range.min < 0))) {
      const double value = i * m / 10;
      const double k = value > 1 ? Shift(value) : Shift(range.span * Sf);
      Label(t, x0 - 23 - 5 * k, y + 5, rt::Format(value, "###0.0#"));
    }
  }
  for (int i = 0; i <= n; ++i) {
    const double y = y0 + i * m * yf / Sf;
    if (y > p.top) continue;
    t.Line(x0, y, x0 - 5, y, ts.axis);
    Dotted(t, x0, y, x0 + kBoxWidth, y, ts.major);
    const double value = i * m;
    const double k = i == 0 ? 0 : (value >= 1 ? Shift(value) : Shift(range.span * Sf));
    Label(t, x0 - 23 - 5 * k, y + 5, rt::Format(value, "###0.0#"));
  }
  if (range.min <= 0) {
    const int nNeg = static_cast<int>(rt::Int(range.min * Sf / m));
    for (int i = -1; i >= nNeg * d; --i) {
      const double y = y0 + i * m * yf / (d * Sf);
      if (y < p.bottom) continue;
      t.Line(x0, y, x0 - 3, y, ts.axis);
      Dotted(t, x0, y, x0 + kBoxWidth, y, ts.light);
      if (v < 1.5 || (v < 2 && range.max > 0)) {
        const double value = i * m / 10;
        const double k = std::fabs(value) >= 1 ? Shift(std::fabs(value))
                                               : Shift(range.span * Sf);
        Label(t, x0 - 25 - 5 * k, y + 5, rt::Format(value, "###0.0#"));
      }
    }
    for (int i = -1; i >= nNeg; --i) {
      const double y = y0 + i * m * yf / Sf;
      if (y < p.bottom) continue;
      t.Line(x0, y, x0 - 5, y, ts.axis);
      Dotted(t, x0, y, x0 + kBoxWidth, y, ts.major);
      const double value = i * m;
      const double k =
          std::fabs(value) >= 1 ? Shift(std::fabs(value)) : Shift(range.span * Sf);
      Label(t, x0 - 25 - 5 * k, y + 5, rt::Format(value, "###0.0#"));
    }
    t.Line(x0, y0, x0 + kBoxWidth, y0, ts.axis);
  }
}

// The coordinate axis along the box's bottom, from 0 to the last x raised to a whole number of
// decade steps; sets the table's x scale. The units per stored x unit.
float DrawCoordinateAxis(draw::DrawTarget& t, const TargetSettings& ts, PointTable& table,
                         const PlotInputs& inputs, float x0, float bottom) {
  table.xScale = table.editorCoordinateMode == mode::kAbsolute ? inputs.lengthFactor : 1.0f;
  const double Sx = table.xScale;
  const int n = table.editorCount;
  double last = n >= 1 ? Sx * table.editorX[n] : 0.0;
  // A last x of 0 or below (only a file can bring one) has no length of its own: the axis
  // then runs from 0 to 1, so the plot is still drawn and the points stand at its start.
  if (!(last > 0) || !std::isfinite(last)) last = 1.0;
  double m, v = last;
  Decade(v, m);
  // Raised to the next whole number; a v that differs from a whole one only by rounding of
  // the decade steps counts as whole.
  if (std::fabs(v - std::round(v)) < 1e-9) v = std::round(v);
  v = std::ceil(v);
  const int d = MinorSteps(v);
  const float xf = static_cast<float>(kBoxWidth * Sx / (v * m));
  const int steps = static_cast<int>(v);
  for (int i = 0; i <= steps * d; ++i) {
    const double X = x0 + i * m * xf / (d * Sx);
    t.Line(X, bottom, X, bottom - 2, ts.axis);
    Dotted(t, X, bottom, X, bottom + kBoxHeight, ts.light);
    if (steps == 1) Label(t, X - 5, bottom - 5, rt::Format(i * m / d, "###0.0###"));
  }
  for (int i = 0; i <= steps; ++i) {
    const double X = x0 + i * m * xf / Sx;
    t.Line(X, bottom, X, bottom - 4, ts.axis);
    Dotted(t, X, bottom, X, bottom + kBoxHeight, ts.major);
    Label(t, X - 5, bottom - 5, rt::Format(i * m, "###0.0##"));
  }
  return xf;
}

// The points: a red line through them and a stem with an arrowhead at each, then the box's
// edges.
void DrawTablePoints(draw::DrawTarget& t, const TargetSettings& ts, const PointTable& table,
                     const ValuePlace& p, float xf) {
  const float x0 = p.x0, y0 = p.y0, yf = p.yf;
  t.SetDrawWidth(ts.stemWidth);
  t.PSet(x0, y0, draw::kBlack);
  double lastX = x0;
  for (int i = 1; i <= table.editorCount; ++i) {
    const double X = x0 + xf * table.editorX[i];
    const double Y = y0 + yf * table.editorS[i];
    t.SetDrawWidth(1);
    t.LineTo(X, Y, kRed);
    t.SetDrawWidth(ts.stemWidth);
    t.Line(X, y0, X, Y, kRed);
    if (std::fabs(yf * table.editorS[i]) > 5) {
      if (table.editorS[i] > 0) {
        geometry::DrawArrowDown(t, static_cast<float>(X), static_cast<float>(Y), kRed, 2);
      } else {
        geometry::DrawArrowUp(t, static_cast<float>(X), static_cast<float>(Y), kRed, 2);
      }
    }
    t.MoveTo(X, Y);
    lastX = X;
  }
  t.LineTo(lastX, y0, kRed);

  const float bottom = p.bottom;
  t.SetDrawWidth(1);
  t.Line(x0, bottom, x0 + kBoxWidth, bottom, ts.axis);
  t.Line(x0, bottom + kBoxHeight, x0 + kBoxWidth, bottom + kBoxHeight, ts.axis);
  t.Line(x0, bottom, x0, bottom + kBoxHeight, ts.axis);
  t.Line(x0 + kBoxWidth, bottom, x0 + kBoxWidth, bottom + kBoxHeight, ts.axis);
}

}  // namespace

bool DrawPointTablePlot(draw::DrawTarget& t, PointTable& table, const PlotInputs& inputs,
                        rt::Prompter& prompter, PlotMapping& mapping,
                        const std::function<void()>& redrawHeading, double baseFontSize) {
  const TargetSettings ts = SettingsFor(t, KindOf(t, inputs), inputs.fontFactor);
  const double f = ts.fontFactor;
  const double B = baseFontSize;
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFontName(kPlotFont);
  t.SetFontSize(B * f);
  t.Scale(ts.left, ts.top, ts.right, ts.bottom);

  PlotRange range = GetPointTableRange(table);
  SettleValueColumn(table, range, inputs);
  if (redrawHeading) redrawHeading();
  DrawPlotBox(t, ts, table, mapping);

  // The zero line lies `offset` above the box's bottom (both held in single precision).
  const float y0 = ts.y0 + range.offset;
  const float bottom = y0 - range.offset;
  ValuePlace p{ts.x0, y0, bottom, ts.y0 + kBoxHeight, 0};
  bool notAllZero = true;
  if (range.span != 0) {
    p.yf = kBoxHeight / range.span;
  } else {
    prompter.Message(kAllZeroMessage, inputs.frameCaption, rt::Icon::Critical);
    range.span = 1;
    if (inputs.nonLinearChosen) {
      table.loadUnsaved = -1;
    } else if (inputs.residualChosen) {
      table.residUnsaved = -1;
    }
    p.yf = kBoxHeight;
    notAllZero = false;
  }

  t.SetFontSize((B - 1) * f);
  DrawValueAxis(t, ts, table, range, p);
  const float xf = DrawCoordinateAxis(t, ts, table, inputs, p.x0, p.bottom);
  DrawTablePoints(t, ts, table, p, xf);
  mapping.x0 = p.x0;
  mapping.y0 = p.y0;
  mapping.xf = xf;
  mapping.yf = p.yf;
  t.SetFontSize(B * f);
  return notAllZero;
}

ListedRows ListingRows(int count, int topRow) {
  if (count <= 30) return {1, count};
  int first = topRow;
  if (count - topRow < 30) first = count - 30;
  if (first < 1) first = 1;
  return {first, first + 30};
}

void DrawPointTablePage(draw::DrawTarget& t, PointTable& table, const PlotInputs& inputs,
                        rt::Prompter& prompter, PlotMapping& mapping,
                        const std::function<void()>& redrawHeading) {
  const double pageW = t.SurfaceWidthTwips();
  const double pageH = t.SurfaceHeightTwips();
  double H, W, Lw, Lx, leftOffset, bottomOffset, f, d;
  if (KindOf(t, inputs) == draw::TargetKind::PrinterPage) {
    const double r = pageH / pageW;
    if (r < 0.70) {
      H = 0.76 * pageH;
      W = H / 0.71 / 1.226;
      Lw = 0.29 * W;
    } else if (r <= 0.72) {
      H = 0.76 * pageH;
      W = 0.62 * pageW;
      Lw = 0.18 * pageW;
    } else {
      W = 0.62 * pageW;
      H = W * 0.71 * 1.226;
      Lw = 0.18 * pageW;
    }
    leftOffset = 0.1 * pageW;
    bottomOffset = 0.1 * pageH;
    Lx = 1.016 * W;
    f = 1;
    d = 200;
  } else {
    H = 0.975 * pageH;
    W = 0.76 * pageW;
    Lw = 0.21 * pageW;
    leftOffset = 0.001 * pageW;
    bottomOffset = 0.005 * pageH;
    Lx = 1.02 * W;
    f = inputs.fontFactor;
    d = 0;
  }
  // Common start: drawing defaults.
  t.SetFontName("Arial");
  t.SetForeColor(draw::kBlack);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFillStyle(draw::FillStyle::Transparent);

  // Base coordinate system: twips, y upward, origin at the offsets.
  t.Scale(-leftOffset, pageH - bottomOffset, pageW - leftOffset, -bottomOffset);

  // Frame with its caption in a gap of the top border.
  t.Line(0, 0, W, H, draw::kBlack, draw::LineKind::Box);
  t.SetFontSize(11 * f);
  t.SetFontItalic(true);
  t.SetFontBold(true);
  t.MoveTo(200 * f, H + 150);
  t.Print(inputs.frameCaption, false);
  const double x1 = t.CurrentX();
  t.Line(150 * f, H, x1 + 50, H, draw::kWhite);
  t.MoveTo(200 * f, H + 150);
  t.Print(inputs.frameCaption, true);
  t.Line(Lx, 0, Lx + Lw, H, draw::kBlack, draw::LineKind::Box);

  // Listing.
  const double B = 9;
  t.SetFontName(kPlotFont);
  t.SetFontSize(B * f);
  t.SetFontItalic(false);
  t.SetFontBold(false);
  t.Line(Lx, 0.807 * H - d, Lx + Lw, 0.807 * H - d, draw::kBlack);
  t.MoveTo(Lx + 300, 0.92 * H);
  t.Print("Name:  " + table.editorName, true);
  t.MoveTo(Lx + 300, 0.86 * H);
  t.Print("No of Points: " + rt::PrintNumber(table.editorCount), true);
  t.MoveTo(Lx + 300, 0.756 * H);
  t.Print("No", false);
  t.SetCurrentX(Lx + 0.35 * Lw);
  t.Print(table.xHeading, false);
  t.SetCurrentX(Lx + 0.7 * Lw);
  t.Print(table.sHeading, true);
  const bool wide = inputs.fontFactor >= 1;
  t.MoveTo(Lx + 300, 0.76 * H - 250);
  t.Print(std::string(wide ? 38 : 31, '-'), true);
  // The rows in 8 points; the closing rule brings back 9. The rule and the size are restored
  // for every window of rows (a window of exactly 21 rows included), so that the plot's
  // titles and labels never depend on how many rows were listed.
  t.SetFontSize(8 * f);
  const ListedRows rows = ListingRows(table.editorCount, table.topRow);
  for (int r = rows.first, k = 1; r <= rows.last; ++r, ++k) {
    t.MoveTo(Lx + 300, 0.725 * H - 250.0 * k);
    t.Print(rt::PrintNumber(static_cast<std::int16_t>(r)), false);
    t.SetCurrentX(Lx + 0.35 * Lw);
    t.Print(rt::Format(table.xScale * table.editorX[r], "###0.0####"), false);
    t.SetCurrentX(Lx + 0.7 * Lw);
    t.Print(rt::Format(table.sScale * table.editorS[r], "###0.0###"), true);
  }
  t.SetFontSize(B * f);
  t.SetCurrentY(t.CurrentY() - 100);
  t.SetCurrentX(Lx + 300);
  t.Print(std::string(wide ? 35 : 28, '-'), true);

  DrawPointTablePlot(t, table, inputs, prompter, mapping, redrawHeading, B);
}

bool EditorTableKeepsRule(const PointTable& table) {
  const int n = table.editorCount;
  if (n < 1 || n > kMaxPoints) return false;
  double previous = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(table.editorX[i]) || !std::isfinite(table.editorS[i])) return false;
    if (!(table.editorX[i] >= previous)) return false;
    previous = table.editorX[i];
  }
  return true;
}

}  // namespace kavro::crackload
