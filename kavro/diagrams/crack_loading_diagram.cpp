#include "kavro/diagrams/crack_loading_diagram.h"

#include <algorithm>
#include <cmath>

#include "kavro/geometry/arrows.h"
#include "platform/runtime/format.h"

namespace kavro::diagrams {

namespace draw = platform::draw;
namespace rt = platform::runtime;
namespace cat = geometry::category;

namespace {

constexpr const char* kSans = "Microsoft Sans Serif";

std::string ui_name(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text);
}

}  // namespace

bool CrackLoadingShowsSref(const State& s) {
  const auto& pt = s.tables;
  switch (pt.displayChoice) {
    case 3:
      return pt.residualStressMode == 1;
    case 2:
      return s.problem.target == 4 ? pt.crackLoadingStressMode == 1
                                   : pt.crackLoadingStressMode == 0;
    case 1:
      return s.problem.target == 4;
    default:
      return false;
  }
}

namespace {

// Puts the shown table (the crack loading, or the residual stresses for display 3) into the
// editor with its modes; the window's caption.
std::string ShowTableInEditor(crackload::PointTable& pt, int category) {
  std::string caption;
  if (category == cat::kWeldedJoint) {
    caption = "Specimen Loading";
    pt.editorCoordinateMode = 1;
  } else {
    caption = pt.kTableFlag != 0 ? "SIF Distribution" : "Crack Loading";
    pt.editorCoordinateMode = pt.crackLoadingCoordinateMode;
  }
  if (pt.displayChoice == 3) {
    caption = "Residual Stress";
    pt.editorCoordinateMode = pt.residualCoordinateMode;
  }
  const bool residual = pt.displayChoice >= 3;
  const auto& tableX = residual ? pt.residualX : pt.crackLoadingX;
  const auto& tableS = residual ? pt.residualS : pt.crackLoadingS;
  const int n = std::clamp<int>(residual ? pt.residualCount : pt.crackLoadingCount, 0,
                                crackload::kTableSize - 2);
  for (int i = 1; i <= n; ++i) {
    pt.editorX[static_cast<std::size_t>(i)] = tableX[static_cast<std::size_t>(i)];
    pt.editorS[static_cast<std::size_t>(i)] = tableS[static_cast<std::size_t>(i)];
  }
  pt.editorCount = static_cast<std::int16_t>(n);
  pt.editorStressMode = residual ? pt.residualStressMode : pt.crackLoadingStressMode;
  return caption;
}

// The target's kind and the pen of the section: lines 5 pixels wide on a page, else 2, black on
// a page, else dark grey.
struct CrackLoadingLook {
  bool page = false, screen = false;
  double f = 1;
  int thick = 2;
  draw::Color lineColour = draw::kBlack;
};

// The frame and the diagram units: 350 x 60 on the screen, a wider field on the bitmap and on
// the page (by the proportions of its sheet).
CrackLoadingLook BeginCrackLoadingFrame(draw::DrawTarget& target, const shell::DisplaySettings& d,
                                        const std::string& caption) {
  LoadingFrame frame = BeginLoadingFrame(target, d, 1.1, 10.0);
  target.SetFillStyle(draw::FillStyle::Transparent);
  CrackLoadingLook look;
  look.page = frame.kind == draw::TargetKind::PrinterPage;
  look.screen = frame.kind == draw::TargetKind::ScreenPicture;
  look.f = frame.f;
  look.thick = look.page ? 5 : 2;
  look.lineColour = look.page ? draw::kBlack : draw::Rgb(64, 64, 64);
  const double f = look.f;
  if (!look.screen) DrawFrameBox(target, frame, caption, 400 * f, frame.h + 100);
  target.SetFontName(kSans);
  target.SetFontSize((frame.kind == draw::TargetKind::Bitmap ? 10 : 9) * f);
  if (look.screen) {
    target.Scale(0, 60, 350, 0);
  } else if (!look.page) {
    target.Scale(-330, 66, 343, -70);
  } else {
    const float r = static_cast<float>(target.SheetHeightToWidth());  // of the sheet
    if (r > 0.72f)
      target.Scale(-410, 87, 400, -83);
    else if (r >= 0.70f)
      target.Scale(-400, 80, 410, -80);
    else
      target.Scale(-410, 82, 550, -83);
  }
  return look;
}

// The editor's points in diagram units: the section from x = 50 to 300, a value v at
// y0 + ys v.
struct CrackLoadingPlot {
  const crackload::PointTable& pt;
  int n = 0;
  double ys = 0, y0 = 0, xs = 250;
  double X(int i) const { return pt.editorX[static_cast<std::size_t>(i)]; }
  double S(int i) const { return pt.editorS[static_cast<std::size_t>(i)]; }
  double PX(int i) const { return 50 + xs * X(i); }
  double PY(int i) const { return y0 + ys * S(i); }
};

// Value range and scales, scanned in single precision; x by the dimension the crack grows
// through when the coordinates are absolute.
CrackLoadingPlot ScaleCrackLoading(const crackload::PointTable& pt, int n,
                                   const geometry::ComponentGeometry& g, std::size_t ci) {
  CrackLoadingPlot plot{pt, n};
  float largest = -10000.0f, smallest = 10000.0f;
  for (int i = 1; i <= n; ++i) {
    const float v = static_cast<float>(plot.S(i));
    if (v > largest) largest = v;
    if (v < smallest) smallest = v;
  }
  float hi = std::max(largest, smallest), lo = std::min(largest, smallest);
  double o = 0, q = 1;
  if (lo >= 0)
    lo = 0;
  else
    o = 5;
  double range;
  if (hi > 0 || lo >= 0) {
    range = hi - lo;
  } else {
    range = -lo;
    q = 1.2;
  }
  if (range == 0) range = 1;
  plot.ys = (o + 25) / range / q;
  plot.y0 = 20 + (-lo * plot.ys - o);
  if (pt.editorCoordinateMode == 0) {
    const bool inPlaneCorner = g.category == cat::kPlate && g.crackCase == 5 && g.corner == 2;
    const double dim = (g.twoPointCrack == 0 || inPlaneCorner) ? g.width[ci] : g.thickness[ci];
    // A section of no size has no x scale: the points then stand at the left surface.
    plot.xs = dim != 0 ? 250 / dim : 0;
  }
  return plot;
}

// The section with its dimension lines (t or W, and a or c) and the crack along the zero line.
void DrawSectionAndCrack(draw::DrawTarget& target, const geometry::ComponentGeometry& g,
                         const CrackLoadingLook& look, double y0) {
  const int category = g.category;
  const draw::Color lineColour = look.lineColour;
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Dot);
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(draw::Rgb(192, 192, 192));
  target.Line(50, y0 - 5, 300, y0 + 5, lineColour, draw::LineKind::Box);
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  if (!look.screen) target.SetDrawWidth(look.thick);
  target.Line(300, y0 - 5, 300, y0 + 5, lineColour);
  if (!(category == cat::kPlate && g.crackCase == 3)) target.Line(50, y0 - 5, 50, y0 + 5, lineColour);
  target.SetDrawWidth(1);
  target.Line(50, 10, 100, 10, lineColour);
  target.LineTo(100, y0, lineColour);
  geometry::DrawArrowLeft(target, 50, 10, lineColour, 1.1f);
  geometry::DrawArrowRight(target, 100, 10, lineColour, 1.1f);
  // The name chosen before the string is made: a std::string assigned after its initial value
  // trips GCC 12's -Wmaybe-uninitialized at -O3 (its false positives on short strings).
  const char* thickness = "W";
  if ((category == cat::kPlate && g.crackCase == 1) ||
      (category == cat::kPlate && g.crackCase == 5 && g.corner == 1) ||
      category == cat::kWeldedJoint || category == cat::kCylinder)
    thickness = "t";
  else if (category == cat::kEmbedded)
    thickness = "t*";
  PrintAt(target, 173, 9, thickness);
  target.Line(50, y0 - 5, 50, 5, lineColour);
  target.LineTo(300, 5, lineColour);
  target.LineTo(300, y0 - 5, lineColour);
  geometry::DrawArrowLeft(target, 50, 5, lineColour, 1.1f);
  geometry::DrawArrowRight(target, 300, 5, lineColour, 1.1f);
  PrintAt(target, 73, 14,
          category == cat::kPlate && g.crackCase == 5 && g.corner == 2 ? "c" : "a");
  target.SetDrawWidth(look.thick);
  target.Line(50, y0, 100, y0, draw::Rgb(255, 0, 0));
  target.SetDrawStyle(draw::DrawStyle::Dot);
  target.SetDrawWidth(1);
  target.LineTo(250, y0, draw::Rgb(255, 0, 0));
  target.SetDrawStyle(draw::DrawStyle::Solid);
}

// The arrows of the points inside the section and the curve through them up to the right
// surface; a linear distribution gets eleven more arrows at tenths of the section.
void DrawDistribution(draw::DrawTarget& target, const CrackLoadingPlot& plot, int thick,
                      double sectionThickness) {
  const int n = plot.n;
  const double xs = plot.xs, ys = plot.ys, y0 = plot.y0;
  auto X = [&](int i) { return plot.X(i); };
  auto S = [&](int i) { return plot.S(i); };
  auto Arrow = [&](double x, double value, double height) {
    target.Line(x, y0, x, y0 + height, kDistributionColour);
    if (std::abs(height) > 2) {
      if (value > 0)
        geometry::DrawArrowDown(target, static_cast<float>(x), static_cast<float>(y0 + height),
                                kDistributionColour, 1.2f);
      else
        geometry::DrawArrowUp(target, static_cast<float>(x), static_cast<float>(y0 + height),
                              kDistributionColour, 1.2f);
    }
  };
  bool endDrawn = false;
  for (int i = 1; i <= n; ++i) {
    if (xs * X(i) <= 250) {
      target.SetDrawWidth(thick);
      Arrow(plot.PX(i), S(i), ys * S(i));
    }
    target.SetDrawWidth(1);
    if (i == n || xs * X(i + 1) > 250) {
      if (!endDrawn && i < n) {
        const double dx = X(i + 1) - X(i);
        // Two points at the same x on either side of the surface: the nearer value.
        const double atSurface =
            dx != 0 ? S(i) + (250 / xs - X(i)) * (S(i + 1) - S(i)) / dx : S(i);
        target.LineTo(300, y0 + ys * atSurface, kDistributionColour);
        endDrawn = true;
      }
    } else {
      target.LineTo(plot.PX(i + 1), plot.PY(i + 1), kDistributionColour);
    }
  }

  // A linear distribution: eleven more arrows at tenths of the section.
  if (n == 2) {
    target.SetDrawWidth(thick);
    for (int k = 0; k <= 10; ++k) {
      const double r = k / 10.0;
      const double v = (S(1) - S(2)) * (1 - r) + S(2);
      const double p = plot.pt.editorCoordinateMode == 1 ? r : r * X(2);
      if (sectionThickness > p) Arrow(50 + xs * p, v, ys * v);
    }
    target.SetDrawWidth(1);
  }
}

// What the end values read: K or F for a SIF table, values or values over Sref.
struct EndValues {
  double s1 = 0, sn = 0;
  bool kTable = false, relative = false, showSref = false;
  float sref = 0;
};

// The end values printed on a page or bitmap, with Sref and the scaling tag of a probabilistic
// analysis.
void PrintEndValues(draw::DrawTarget& target, const State& state, const EndValues& e,
                    const LoadingWindowState& window) {
  const auto& d = state.display;
  const std::string& unit = d.stressCaption;
  std::string a, b;
  if (e.kTable && !e.relative) {
    a = "K1/Sref = " + rt::Format(e.s1, "###0.0# ");
    b = "K2/Sref = " + rt::Format(e.sn, "###0.0# ");
  } else if (e.kTable) {
    a = "F1(a/W) = " + rt::Format(e.s1, "#0.0## ");
    b = "F2(a/W) = " + rt::Format(e.sn, "#0.0##");
  } else if (!e.relative) {
    a = "S1 = " + rt::Format(e.s1 * d.stressFactor, "###0.0# ") + unit;
    b = "S2 = " + rt::Format(e.sn * d.stressFactor, "###0.0# ") + unit;
  } else {
    a = "S1/Sref = " + rt::Format(e.s1, "#0.0##");
    b = "S2/Sref = " + rt::Format(e.sn, "#0.0##");
  }
  PrintAt(target, 25, 55, a);
  PrintAt(target, 250, 55, b);
  if (e.showSref) {
    if (!e.relative) return;
    PrintAt(target, 130, 55, "Sref = " + rt::Format(e.sref * d.stressFactor, "####0.0# ") + unit);
  }
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic)
    PrintAt(target, 130, 50, window.Text("SHscal(3)") + window.Text("load_distr(3)"));
}

// The value boxes on the screen, in twips of the picture (Top from the bottom edge): the two
// end values, Sref, the scaling factor with its tag, and the picture's tip.
void PlaceValueBoxes(const State& state, const EndValues& e, LoadingWindowState& window,
                     double surfaceW, double surfaceH) {
  const auto& pt = state.tables;
  const auto& d = state.display;
  const std::string& unit = d.stressCaption;
  const bool kTable = e.kTable, relative = e.relative;
  const double tx = surfaceW / 350, ty = surfaceH / 60;
  auto Width = [&](const std::string& name, const std::string& text) {
    return window.labelWidth ? window.labelWidth(name, text) : text.size() * 90.0;
  };
  WindowBox& srefLabel = window.Box("CLO(2)");
  WindowBox& srefBox = window.Box("CLOt(2)");
  srefLabel.visible = srefBox.visible = e.showSref;
  const bool linear = pt.displayChoice < 2;
  auto EndValue = [&](int index, double left, double value, bool isFirst) {
    WindowBox& label = window.Box(ui_name("CLO", index));
    WindowBox& box = window.Box(ui_name("CLOt", index));
    box.enabled = linear;
    std::string fixed;
    std::string shown;
    bool boxShown = true;
    if (kTable && !relative) {
      fixed = isFirst ? "K1/Sref =  " : "K2/Sref =  ";
      shown = fixed + rt::Format(value, "###0.0# ");
      boxShown = false;
    } else if (!relative) {
      fixed = isFirst ? "S1 =  " : "S2 =  ";
      shown = fixed + rt::Format(value * d.stressFactor, "###0.0# ") + unit;
      boxShown = false;
    } else {
      fixed = kTable ? (isFirst ? "F1(a/W) =  " : "F2(a/W) =  ")
                     : (isFirst ? "S1/Sref =  " : "S2/Sref =  ");
      shown = fixed;
      box.text = rt::Format(value, "#0.0##");
    }
    label.text = shown;
    label.left = left * tx;
    label.top = 55 * ty;
    label.visible = true;
    box.visible = boxShown;
    box.left = label.left + Width(ui_name("CLO", index), fixed);
    box.top = label.top;
    box.back = static_cast<draw::Color>(d.geometryColour);
    box.width = std::max<double>(box.text.size(), 3) * 100 * d.fontFactor;
  };
  EndValue(0, 25, e.s1, true);
  EndValue(1, 250, e.sn, false);
  srefLabel.text = "Sref =  ";
  srefLabel.left = 130 * tx;
  srefLabel.top = 55 * ty;
  srefBox.left = srefLabel.left + Width("CLO(2)", srefLabel.text);
  srefBox.top = srefLabel.top;
  srefBox.text = rt::Format(e.sref * d.stressFactor, "####0.0#");
  srefBox.back = static_cast<draw::Color>(d.geometryColour);
  srefBox.width = 4.5 * static_cast<double>(srefBox.text.size()) * tx;
  srefLabel.text = "Sref =  " + srefBox.text + " " + unit;

  WindowBox& scale = window.Box("SHscal(3)");
  WindowBox& tag = window.Box("load_distr(3)");
  scale.text = "Scaling Factor  k = 1.0   ";
  scale.left = (50 * d.horizontalFactor + 50) * tx;
  scale.top = 51 * ty;
  tag.left = scale.left + Width("SHscal(3)", scale.text);
  tag.top = scale.top;
  scale.visible = tag.visible = state.problem.analysisKind != engine::analysis_kind::kDeterministic &&
                                pt.displayChoice != 3 && state.problem.target >= 4;
  const bool noTip = state.problem.target > 3 || d.tipTexts == 1;
  window.Box("Pic_CLO").tip = noTip ? std::string() : std::string("Right click to change the display");
}

}  // namespace

void DrawCrackLoading(draw::DrawTarget& target, State& state, LoadingWindowState& window) {
  auto& pt = state.tables;
  const auto& g = state.geometry;
  const int category = g.category;
  const auto ci = static_cast<std::size_t>(std::clamp<int>(category, 0, geometry::kCodeTableSize - 1));

  // The caption and the shown table, the frame and the diagram units.
  const std::string caption = ShowTableInEditor(pt, category);
  window.Box("frm_CLO").text = caption;
  const int n = pt.editorCount;
  const CrackLoadingLook look = BeginCrackLoadingFrame(target, state.display, caption);
  const double surfaceW = target.SurfaceWidthTwips(), surfaceH = target.SurfaceHeightTwips();

  // The scales, the section and the distribution over it.
  const CrackLoadingPlot plot = ScaleCrackLoading(pt, n, g, ci);
  DrawSectionAndCrack(target, g, look, plot.y0);
  DrawDistribution(target, plot, look.thick, g.thickness[ci]);

  // The end labels.
  EndValues e;
  e.kTable = pt.kTableFlag != 0 && pt.displayChoice != 3;
  std::string first = "S1", last = "S2";
  if (e.kTable) {
    first = pt.crackLoadingStressMode == 0 ? "K1" : "F1";
    last = pt.crackLoadingStressMode == 0 ? "K2" : "F2";
  }
  if (n > 0) {
    PrintAt(target, 30, plot.PY(1) - 5 * Sign(plot.S(1) - 1), first);
    PrintAt(target, 310, plot.PY(n) - 5 * Sign(plot.S(n) - 1), last);
  }
  e.s1 = n > 0 ? plot.S(1) : 0;
  e.sn = n > 0 ? plot.S(n) : 0;
  e.showSref = CrackLoadingShowsSref(state);
  e.sref = pt.displayChoice == 3 ? pt.residualSref : pt.crackLoadingSref;
  e.relative = pt.editorStressMode == 1;

  // The values: printed on a page or bitmap, in boxes on the screen.
  if (!look.screen) {
    PrintEndValues(target, state, e, window);
  } else {
    PlaceValueBoxes(state, e, window, surfaceW, surfaceH);
  }
}

}  // namespace kavro::diagrams
