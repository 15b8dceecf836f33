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

void DrawCrackLoading(draw::DrawTarget& target, State& state, LoadingWindowState& window) {
  auto& pt = state.tables;
  const auto& g = state.geometry;
  const auto& d = state.display;
  const int category = g.category;
  const auto ci = static_cast<std::size_t>(std::clamp<int>(category, 0, geometry::kCodeTableSize - 1));

  // 2. Caption and shown table.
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
  window.Box("frm_CLO").text = caption;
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
  const bool kTable = pt.kTableFlag != 0 && pt.displayChoice != 3;
  auto X = [&](int i) { return pt.editorX[static_cast<std::size_t>(i)]; };
  auto S = [&](int i) { return pt.editorS[static_cast<std::size_t>(i)]; };

  // 1. Frame and the diagram units.
  LoadingFrame frame = BeginLoadingFrame(target, d, 1.1, 10.0);
  target.SetFillStyle(draw::FillStyle::Transparent);
  const bool page = frame.kind == draw::TargetKind::PrinterPage;
  const bool screen = frame.kind == draw::TargetKind::ScreenPicture;
  const double f = frame.f;
  const int thick = page ? 5 : 2;
  const draw::Color lineColour = page ? draw::kBlack : draw::Rgb(64, 64, 64);
  if (!screen) DrawFrameBox(target, frame, caption, 400 * f, frame.h + 100);
  target.SetFontName(kSans);
  target.SetFontSize((frame.kind == draw::TargetKind::Bitmap ? 10 : 9) * f);
  const double surfaceW = target.SurfaceWidthTwips(), surfaceH = target.SurfaceHeightTwips();
  if (screen) {
    target.Scale(0, 60, 350, 0);
  } else if (!page) {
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

  // 3. Value range and scales, scanned in single precision.
  float largest = -10000.0f, smallest = 10000.0f;
  for (int i = 1; i <= n; ++i) {
    const float v = static_cast<float>(S(i));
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
  const double ys = (o + 25) / range / q;
  const double y0 = 20 + (-lo * ys - o);
  double xs = 250;
  if (pt.editorCoordinateMode == 0) {
    const bool inPlaneCorner = category == cat::kPlate && g.crackCase == 5 && g.corner == 2;
    const double dim = (g.twoPointCrack == 0 || inPlaneCorner) ? g.width[ci] : g.thickness[ci];
    // A section of no size has no x scale: the points then stand at the left surface.
    xs = dim != 0 ? 250 / dim : 0;
  }
  auto PX = [&](int i) { return 50 + xs * X(i); };
  auto PY = [&](int i) { return y0 + ys * S(i); };

  // 4. Section, dimensions and crack.
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Dot);
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(draw::Rgb(192, 192, 192));
  target.Line(50, y0 - 5, 300, y0 + 5, lineColour, draw::LineKind::Box);
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  if (!screen) target.SetDrawWidth(thick);
  target.Line(300, y0 - 5, 300, y0 + 5, lineColour);
  if (!(category == cat::kPlate && g.crackCase == 3)) target.Line(50, y0 - 5, 50, y0 + 5, lineColour);
  target.SetDrawWidth(1);
  target.Line(50, 10, 100, 10, lineColour);
  target.LineTo(100, y0, lineColour);
  geometry::DrawArrowLeft(target, 50, 10, lineColour, 1.1f);
  geometry::DrawArrowRight(target, 100, 10, lineColour, 1.1f);
  std::string thickness = "W";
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
  target.SetDrawWidth(thick);
  target.Line(50, y0, 100, y0, draw::Rgb(255, 0, 0));
  target.SetDrawStyle(draw::DrawStyle::Dot);
  target.SetDrawWidth(1);
  target.LineTo(250, y0, draw::Rgb(255, 0, 0));
  target.SetDrawStyle(draw::DrawStyle::Solid);

  // 5. Arrows and the curve.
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
      Arrow(PX(i), S(i), ys * S(i));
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
      target.LineTo(PX(i + 1), PY(i + 1), kDistributionColour);
    }
  }

  // 6. A linear distribution: eleven more arrows at tenths of the section.
  if (n == 2) {
    target.SetDrawWidth(thick);
    for (int k = 0; k <= 10; ++k) {
      const double r = k / 10.0;
      const double v = (S(1) - S(2)) * (1 - r) + S(2);
      const double p = pt.editorCoordinateMode == 1 ? r : r * X(2);
      if (g.thickness[ci] > p) Arrow(50 + xs * p, v, ys * v);
    }
    target.SetDrawWidth(1);
  }

  // 7. End labels.
  std::string first = "S1", last = "S2";
  if (kTable) {
    first = pt.crackLoadingStressMode == 0 ? "K1" : "F1";
    last = pt.crackLoadingStressMode == 0 ? "K2" : "F2";
  }
  if (n > 0) {
    PrintAt(target, 30, PY(1) - 5 * Sign(S(1) - 1), first);
    PrintAt(target, 310, PY(n) - 5 * Sign(S(n) - 1), last);
  }
  const double s1 = n > 0 ? S(1) : 0, sn = n > 0 ? S(n) : 0;
  const bool showSref = CrackLoadingShowsSref(state);
  const float sref = pt.displayChoice == 3 ? pt.residualSref : pt.crackLoadingSref;
  const std::string& unit = d.stressCaption;
  const bool relative = pt.editorStressMode == 1;

  // 8. Values on a page or bitmap.
  if (!screen) {
    std::string a, b;
    if (kTable && !relative) {
      a = "K1/Sref = " + rt::Format(s1, "###0.0# ");
      b = "K2/Sref = " + rt::Format(sn, "###0.0# ");
    } else if (kTable) {
      a = "F1(a/W) = " + rt::Format(s1, "#0.0## ");
      b = "F2(a/W) = " + rt::Format(sn, "#0.0##");
    } else if (!relative) {
      a = "S1 = " + rt::Format(s1 * d.stressFactor, "###0.0# ") + unit;
      b = "S2 = " + rt::Format(sn * d.stressFactor, "###0.0# ") + unit;
    } else {
      a = "S1/Sref = " + rt::Format(s1, "#0.0##");
      b = "S2/Sref = " + rt::Format(sn, "#0.0##");
    }
    PrintAt(target, 25, 55, a);
    PrintAt(target, 250, 55, b);
    if (showSref) {
      if (!relative) return;
      PrintAt(target, 130, 55, "Sref = " + rt::Format(sref * d.stressFactor, "####0.0# ") + unit);
    }
    if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic)
      PrintAt(target, 130, 50, window.Text("SHscal(3)") + window.Text("load_distr(3)"));
    return;
  }

  // 10. Value boxes on the screen, in twips of the picture (Top from the bottom edge).
  const double tx = surfaceW / 350, ty = surfaceH / 60;
  auto Width = [&](const std::string& name, const std::string& text) {
    return window.labelWidth ? window.labelWidth(name, text) : text.size() * 90.0;
  };
  WindowBox& srefLabel = window.Box("CLO(2)");
  WindowBox& srefBox = window.Box("CLOt(2)");
  srefLabel.visible = srefBox.visible = showSref;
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
  EndValue(0, 25, s1, true);
  EndValue(1, 250, sn, false);
  srefLabel.text = "Sref =  ";
  srefLabel.left = 130 * tx;
  srefLabel.top = 55 * ty;
  srefBox.left = srefLabel.left + Width("CLO(2)", srefLabel.text);
  srefBox.top = srefLabel.top;
  srefBox.text = rt::Format(sref * d.stressFactor, "####0.0#");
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

}  // namespace kavro::diagrams
