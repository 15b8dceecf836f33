#include "tiven/diagrams/master_curve.h"

#include "platform/draw/fit_text.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/report/report_format.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/state.h"

namespace tiven::diagrams {

namespace {

namespace draw = platform::draw;
using platform::runtime::Format;

constexpr draw::Color kRed = 0x0000FF;
constexpr float kFiniteLimit = 9e29f;     // the largest life counted by the life range
constexpr float kRunOutLimit = 9.9e29f;   // a life from here up is infinite on the curve
const char* const kInfiniteCaption = "Fatigue Life  =  Infinite...";

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text);
}

float RecordTime(const State& state) {
  const int r = state.loading.record;
  if (r < 0 || r > common::loadingdb::kMaxRecords) return 0;
  return state.loadingDatabase.recordTime[r];
}

}  // namespace

std::string LifeLabelCaption(const State& state) {
  return std::string("Fatigue Life ") + engine::LifeUnitText(state.result.lifeUnit);
}

MasterCurveLayout PageLayout(const draw::DrawTarget& target, const State& state) {
  MasterCurveLayout l;
  const double w = target.SurfaceWidthTwips();
  const double h = target.SurfaceHeightTwips();
  if (target.Kind() == draw::TargetKind::PrinterPage) {
    const double r = h / w;
    if (r > 0.72) {
      l.diagramWidth = 0.62 * w;
      l.diagramHeight = l.diagramWidth * 0.71 * 1.226;
      l.legendWidth = 0.18 * w;
    } else if (r >= 0.70) {
      l.diagramHeight = 0.76 * h;
      l.diagramWidth = 0.62 * w;
      l.legendWidth = 0.18 * w;
    } else {
      l.diagramHeight = 0.76 * h;
      l.diagramWidth = l.diagramHeight / 0.71 / 1.226;
      l.legendWidth = 0.29 * l.diagramWidth;
    }
    l.xOffset = 0.1 * w;
    l.yOffset = 0.1 * h;
    l.legendLeft = 1.016 * l.diagramWidth;
    l.fontFactor = 1;
    l.lineFactor = 3;
    l.frameColour = draw::kBlack;
    l.gridColour = draw::kBlack;
    l.legendShift = 200;
    l.pageOffset = 100;
  } else {
    l.diagramHeight = 0.975 * h;
    l.diagramWidth = 0.76 * w;
    l.legendWidth = 0.21 * w;
    l.xOffset = 0.001 * w;
    l.yOffset = 0.005 * h;
    l.legendLeft = 1.02 * l.diagramWidth;
    l.fontFactor = state.display.fontFactor;
    l.lineFactor = 2;
    l.legendShift = 0;
    l.pageOffset = 100;
  }
  return l;
}

namespace {

// The plotting area inside the diagram: from 0.1 to 0.9 of its width and 0.15 to 0.9 of its
// height.
struct PlotArea {
  double x0, x1, y0, y1;
  double pw() const { return x1 - x0; }
  double ph() const { return y1 - y0; }
};

// The layout on the screen: the frames and pictures of the window laid out from its inner
// size, the targets cleared.
MasterCurveLayout ScreenLayout(draw::DrawTarget& t, draw::DrawTarget& legend, const State& state,
                               WindowControls& controls) {
  MasterCurveLayout l;
  t.Cls();
  legend.Cls();
  const double iw = controls.ClientWidth(), ih = controls.ClientHeight();
  const double frameWidth = 0.76 * iw;
  controls.SetBounds("frm_master", 0, 10, frameWidth, ih);
  const float vf = state.display.verticalFactor;
  const double pictureLeft = 0.013 * frameWidth;
  const double pictureTop = 0.04 * ih / (vf > 0 ? vf : 1.0f);
  l.diagramHeight = 0.957 * ih;
  l.diagramWidth = 0.975 * frameWidth;
  const double panelWidth = 0.24 * iw;
  controls.SetBounds("frm_master1", frameWidth, 10, panelWidth, ih);
  l.legendWidth = 0.92 * panelWidth;
  controls.SetBounds("pic_master", pictureLeft, pictureTop, l.diagramWidth, l.diagramHeight);
  controls.SetBounds("pic_master1", 0.04 * panelWidth, pictureTop, l.legendWidth,
                     l.diagramHeight);
  t.SetFontSize(10);
  l.fontFactor = state.display.fontFactor;
  l.lineFactor = 1;
  l.legendShift = vf < 1 ? -100 : 0;
  l.pageOffset = 0;
  return l;
}

// The scale with y upwards and the origin moved by the offsets; on paper the frames of the
// diagram and of the input data with their captions.
void ScaleAndFrame(draw::DrawTarget& t, const MasterCurveLayout& l, const PlotArea& area,
                   bool screen) {
  const double wd = l.diagramWidth, hd = l.diagramHeight, f = l.fontFactor;
  const double width = screen ? wd : t.SurfaceWidthTwips();
  const double height = screen ? hd : t.SurfaceHeightTwips();
  t.Scale(-l.xOffset, height - l.yOffset, width - l.xOffset, -l.yOffset);
  if (screen) return;
  auto framed = [&](double left, double right, double captionX, double gapX,
                    const std::string& caption) {
    t.Line(left, 0, right, hd, l.frameColour, draw::LineKind::Box);
    t.SetFontSize(12 * f);
    t.SetFontItalic(true);
    t.SetFontBold(true);
    t.SetForeColor(draw::kBlack);
    t.MoveTo(captionX, hd + 150);
    t.Print(caption, false);
    const double pen = t.CurrentX();
    t.Line(gapX, hd, pen + 50, hd, draw::kWhite);
    t.MoveTo(captionX, hd + 150);
    t.Print(caption, false);
  };
  const double x0 = area.x0;
  framed(0, wd, x0 - 600 * f, x0 - 650 * f, "Master Curve");
  framed(l.legendLeft, l.legendLeft + l.legendWidth, l.legendLeft + 200 * f,
         l.legendLeft + 150 * f, "Input Data");
  t.SetFontItalic(false);
}

// The life unit's factor (lives are in blocks): the run's cycles per block (as Calculate
// prepared them, run::PrepareRun), or the block's hours.
float SettleLifeUnitFactor(State& state) {
  const double cycles = state.result.cyclesPerBlock;
  float unitFactor = 1;
  switch (state.result.lifeUnit) {
    case engine::life_unit::kCycles:
      unitFactor = static_cast<float>(cycles);
      break;
    case engine::life_unit::kHours:
      unitFactor = RecordTime(state) / 60.0f;
      break;
    default:
      unitFactor = 1;
      break;
  }
  state.result.lifeUnitFactor = unitFactor;
  return unitFactor;
}

// The legend with the section rules of the input panel; on the screen in its own picture, with
// the life labels placed on the plot's picture.
void DrawLegendPanel(draw::DrawTarget& t, draw::DrawTarget& legend, State& state,
                     WindowControls& controls, const MasterCurveLayout& l, const PlotArea& area,
                     bool screen, const std::string& lifeCaption) {
  const double hd = l.diagramHeight;
  MasterCurveLayout legendLayout = l;
  if (!screen) {
    for (double at : {0.72, 0.33, 0.09}) {
      t.Line(l.legendLeft, at * hd, l.legendLeft + l.legendWidth, at * hd, draw::kBlack);
    }
  } else {
    legend.Scale(0, hd, l.legendWidth, 0);
    // The section rules of the input panel.
    for (double at : {0.72, 0.33, 0.09}) legend.Line(0, at * hd, l.legendWidth, at * hd, draw::kBlack);
    controls.SetVisible("DMline(3)", false);
    legendLayout.legendLeft = 0;
    controls.SetCaption("Lifelab(0)", lifeCaption);
    // As wide as its caption: the design's width cut the unit of a wider font ("[cy").
    controls.FitToCaption("Lifelab(0)");
    const double len = static_cast<double>(lifeCaption.size());
    // Labels on the picture are placed in its user coordinates.
    controls.Move("Lifelab(0)", (area.x0 + area.x1 - 100 * len - 500) / 2, area.y0 - 500);
    const double infLen = std::string(kInfiniteCaption).size();
    controls.Move("Life_inf", (area.x0 + area.x1 - 100 * infLen) / 2, (area.y0 + area.y1) / 2);
  }
  DrawMasterCurveLegend(legend, state, legendLayout);
}

// The frame of the plotting area, white inside but on paper.
void DrawPlottingArea(draw::DrawTarget& t, const MasterCurveLayout& l, const PlotArea& area,
                      bool printer) {
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetFontName("Microsoft Sans Serif");
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.SetFontSize(8 * l.fontFactor);
  if (!printer) {
    t.SetFillStyle(draw::FillStyle::Solid);
    t.SetFillColor(draw::kWhite);
  }
  t.Line(area.x0, area.y0, area.x1, area.y1, l.frameColour, draw::LineKind::Box);
  t.SetFillStyle(draw::FillStyle::Transparent);
}

// The logarithmic life axis from the range of the finite lives: its lowest decade and the
// width of a decade; the parameters of the first and last point (a, b) for the other axis.
struct LifeAxis {
  int last = 1;  // the last point of the curve
  bool anyFinite = false;
  float a = 0, b = 0;
  double bot = 0, decade = 0;
};

// The life range of the points; without a finite life the infinite-life caption instead of
// the axis.
LifeAxis DrawLifeAxis(draw::DrawTarget& t, const State& state, WindowControls& controls,
                      const MasterCurveLayout& l, const PlotArea& area, float unitFactor,
                      bool screen) {
  const auto& result = state.result;
  const double x0 = area.x0, x1 = area.x1, y0 = area.y0, y1 = area.y1, f = l.fontFactor;
  LifeAxis axis;
  const int last = std::clamp(result.masterCurveSteps + 1, 1, engine::kMasterCurveSlots - 1);
  axis.last = last;
  float maxLife = 0, minLife = kFiniteLimit;
  for (int i = 1; i <= last; ++i) {
    const float life = result.masterLives[i];
    if (life < kFiniteLimit && life > maxLife) maxLife = life;
    if (life < minLife) minLife = life;
  }
  axis.anyFinite = maxLife > 0;
  if (!axis.anyFinite) {
    // No finite life anywhere: the infinite-life caption instead of a curve.
    t.SetFontBold(true);
    if (screen) {
      controls.SetVisible("Life_inf", true);
    } else {
      PrintAt(t, (x0 + x1 - 100.0 * std::string(kInfiniteCaption).size()) / 2, (y0 + y1) / 2,
              kInfiniteCaption);
    }
    t.SetFontBold(false);
    return axis;
  }
  const double factor = unitFactor;
  const double g =
      result.masterLives[1] <= kFiniteLimit && result.masterLives[last] <= kFiniteLimit ? 1.0
                                                                                        : 1.05;
  const double top = std::floor(std::log10(factor * g * maxLife)) + 1;
  const double bot = std::floor(std::log10(factor * minLife));
  const int n = static_cast<int>(top - bot);
  const double decade = area.pw() / n;
  for (int i = 1; i <= n; ++i) {
    const double x = x0 + i * decade;
    t.SetDrawStyle(draw::DrawStyle::Solid);
    t.Line(x, y0, x, y0 - 60, l.frameColour);
    t.Line(x, y1, x, y1 + 60, l.frameColour);
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(x, y0, x, y1, l.gridColour);
  }
  t.SetDrawStyle(draw::DrawStyle::Solid);
  for (int i = 0; i < n; ++i) {
    for (int j = 2; j <= 9; ++j) {
      const double x = x0 + (std::log10(static_cast<double>(j)) + i) * decade;
      t.Line(x, y0, x, y0 - 40, l.frameColour);
      t.Line(x, y1, x, y1 + 40, l.frameColour);
    }
  }
  for (int i = 0; i <= n; ++i) {
    PrintAt(t, x0 - 150 * f + i * decade, y0 - 100 * f, Format(std::pow(10.0, bot + i), "0E+0#"));
  }
  axis.bot = bot;
  axis.decade = decade;
  axis.a = result.masterParams[1];
  axis.b = result.masterParams[last];
  if (state.problem.variedParameter == engine::varied_parameter::kResidualStress) {
    std::swap(axis.a, axis.b);
  }
  return axis;
}

// The parameter axis: the stored value shown divided by the range/amplitude divisor and times
// the display gain; zero's height and the scale in twips per shown unit.
struct ParameterAxis {
  std::int16_t divisor = 1;
  float gain = 1;
  double zero = 0, scale = 0;
  double Shown(double v) const { return v / divisor * gain; }
};

// Settles the divisor and gain of the varied parameter (and records them in the result).
ParameterAxis ParameterUnits(State& state) {
  const auto& problem = state.problem;
  const auto& loading = state.loading;
  ParameterAxis axis;
  const bool history = problem.loadingKind == engine::loading_kind::kHistory;
  if (problem.variedParameter == engine::varied_parameter::kLoadLevel && !history) {
    // The range/amplitude option follows the minimum-or-mean choice of the loading windows.
    axis.divisor = loading.rangeCode == databases::range_code::kFromMinimum ? 1 : 2;
    axis.gain = loading.inputDisplayFactor;
  } else if (problem.variedParameter == engine::varied_parameter::kResidualStress) {
    // Sr is a stress also under a strain loading: the stress unit's factor.
    axis.gain = state.display.stressFactor;
  }
  if (axis.divisor == 0) axis.divisor = 1;
  state.result.parameterDivisor = axis.divisor;
  state.result.parameterFactor = axis.gain;
  return axis;
}

// Steps of the parameter axis from the value of larger magnitude, with its labels, minor ticks
// and dotted grid lines.
void DrawParameterAxis(draw::DrawTarget& t, ParameterAxis& axis, const LifeAxis& lives,
                       const MasterCurveLayout& l, const PlotArea& area) {
  const double x0 = area.x0, x1 = area.x1, y0 = area.y0;
  const float a = lives.a, b = lives.b;
  const bool anyFinite = lives.anyFinite;
  auto shown = [&](double v) { return axis.Shown(v); };
  std::string mask = "###0.0";
  std::int16_t digits = 4;
  const double spread = (static_cast<double>(a) * b >= 0) ? std::fabs(a) : std::fabs(a - b);
  if (shown(spread) > 1000) {
    mask = "####0";
    digits = 5;
  }
  const bool vIsA = std::fabs(a) >= std::fabs(b);
  const double v = vIsA ? a : b;
  double u = 1;
  double m = shown(std::fabs(v));
  if (m < 1) {
    m = 1;
  } else {
    while (m > 10) {
      m /= 10;
      u *= 10;
    }
  }
  const int nV = static_cast<int>(std::ceil(m));
  auto steps = [&](double value) {
    return std::max(1, static_cast<int>(std::ceil(shown(std::fabs(value)) / u)));
  };
  int nMinus = 0, nPlus = 0;
  // The value of larger magnitude sets the steps on its side of zero; the other side gets at
  // least one step when it holds a value.
  if (v >= 0) {
    nPlus = nV;
    const double other = vIsA ? b : a;
    nMinus = other < 0 ? steps(other) : 0;
  } else {
    nMinus = nV;
    const double other = vIsA ? b : a;
    nPlus = other > 0 ? steps(other) : 0;
  }
  const double scale = area.ph() / ((nMinus + nPlus) * u);
  const double zero = y0 + nMinus * u * scale;
  axis.scale = scale;
  axis.zero = zero;
  const double labelX =
      x0 - 700 + 100 * common::report::NumberWidthExcess(static_cast<float>((nMinus + nPlus) * u),
                                                          digits);
  auto minorTicks = [&](int count, int c, double direction) {
    for (int i = 1; i <= count; ++i) {
      const double y = zero + direction * i * u * c / 10 * scale;
      t.SetDrawStyle(draw::DrawStyle::Solid);
      t.Line(x0, y, x0 - 50, y, l.frameColour);
      t.Line(x1, y, x1 + 50, y, l.frameColour);
      if (c == 1 && i % 5 == 0 && i < count) {
        t.SetDrawStyle(draw::DrawStyle::Dot);
        t.Line(x0, y, x1, y, l.gridColour);
      }
    }
    t.SetDrawStyle(draw::DrawStyle::Solid);
  };
  int c = 0;
  if (anyFinite && nMinus > 0) {
    if (nMinus < 10) {
      const int total = nMinus + nPlus;
      c = total < 4 ? 1 : (total < 7 ? 2 : 5);
      minorTicks(nMinus * 10 / c, c, -1);
    }
    for (int i = 1; i <= nMinus; ++i) {
      const double y = zero - i * u * scale;
      PrintAt(t, labelX, y + 180, Format(-i * u, mask));
      if (i < nMinus) {
        t.SetDrawStyle(draw::DrawStyle::Dot);
        t.Line(x0, y, x1, y, l.frameColour);
        t.SetDrawStyle(draw::DrawStyle::Solid);
      }
    }
  }
  if (anyFinite && nPlus > 0) {
    if (nPlus < 10) {
      if (c <= 0) c = nPlus < 4 ? 1 : (nPlus < 7 ? 2 : 5);
      minorTicks(nPlus * 10 / c, c, 1);
    }
    for (int i = 0; i <= nPlus; ++i) {
      const double y = zero + i * u * scale;
      PrintAt(t, labelX, y + 180, Format(i * u, mask));
      if (i < nPlus) {
        t.SetDrawStyle(draw::DrawStyle::Dot);
        t.Line(x0, y, x1, y, l.frameColour);
        t.SetDrawStyle(draw::DrawStyle::Solid);
      }
    }
  } else if (!anyFinite) {
    PrintAt(t, labelX, zero + 180, Format(0.0, mask));
  }
}

// The side edges of the plotting area, the parameter's title and, on paper, the life title.
void DrawTitles(draw::DrawTarget& t, const State& state, const MasterCurveLayout& l,
                const PlotArea& area, bool screen, const std::string& lifeCaption) {
  const auto& problem = state.problem;
  const auto& loading = state.loading;
  const double x0 = area.x0, x1 = area.x1, y0 = area.y0, y1 = area.y1, f = l.fontFactor;
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.Line(x0, y0, x0, y1, l.frameColour);
  t.Line(x1, y0, x1, y1, l.frameColour);
  t.SetFontBold(true);
  std::string title = "PAR";
  const bool history = problem.loadingKind == engine::loading_kind::kHistory;
  if (problem.variedParameter == engine::varied_parameter::kLoadLevel && !history) {
    title = "PAR " + loading.inputLabel +
            (loading.rangeCode == databases::range_code::kFromMinimum ? "  (range)"
                                                                      : "  (amplitude)");
  } else if (problem.variedParameter == engine::varied_parameter::kResidualStress) {
    title = "PAR " + state.display.stressLabel;
  }
  PrintAt(t, x0 - 600 * f, y1 + 400 * f, title);
  if (!screen) {
    PrintAt(t, (x0 + x1 - 100.0 * lifeCaption.size() - 500) / 2, y0 - 500, lifeCaption);
  }
  t.Line(x0, y0, x1, y0, l.frameColour);
  t.SetFontBold(false);
}

// The curve through the points of finite life, red, 2w pixels wide.
void DrawCurve(draw::DrawTarget& t, const engine::NotchLifeResult& result,
               const MasterCurveLayout& l, const PlotArea& area, const LifeAxis& lives,
               const ParameterAxis& parameter, float unitFactor) {
  t.SetDrawWidth(2 * l.lineFactor);
  bool first = true;
  double px = 0, py = 0;
  for (int i = 1; i <= lives.last; ++i) {
    const float life = result.masterLives[i];
    if (life >= kRunOutLimit) continue;
    const double x =
        area.x0 + (std::log10(static_cast<double>(unitFactor) * life) - lives.bot) * lives.decade;
    const double y = parameter.zero + parameter.Shown(result.masterParams[i]) * parameter.scale;
    if (first) {
      t.PSet(x, y, kRed);
      first = false;
    } else {
      t.Line(px, py, x, y, kRed);
    }
    px = x;
    py = y;
  }
  t.SetDrawWidth(1);
}

}  // namespace

void DrawMasterCurve(draw::DrawTarget& t, draw::DrawTarget& legend, State& state,
                     WindowControls& controls) {
  const bool screen = t.Kind() == draw::TargetKind::ScreenPicture;
  const bool printer = t.Kind() == draw::TargetKind::PrinterPage;

  // The controls and fonts of the master curve.
  controls.SetVisible("Cmd_Cont", false);
  controls.SetVisible("Lifelab(0)", true);
  controls.SetVisible("Life_inf", false);
  controls.SetCaption("frm_master", "Master Curve");
  t.SetFontName("Arial");
  legend.SetFontName("Arial");
  t.SetForeColor(draw::kBlack);
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Solid);

  // The layout of the target, its scale and frames.
  const MasterCurveLayout l =
      screen ? ScreenLayout(t, legend, state, controls) : PageLayout(t, state);
  const double wd = l.diagramWidth, hd = l.diagramHeight;
  const PlotArea area{0.1 * wd, 0.9 * wd, 0.15 * hd, 0.9 * hd};
  ScaleAndFrame(t, l, area, screen);
  const std::string lifeCaption = LifeLabelCaption(state);

  // The life unit, the legend and the plotting area.
  const float unitFactor = SettleLifeUnitFactor(state);
  DrawLegendPanel(t, legend, state, controls, l, area, screen, lifeCaption);
  DrawPlottingArea(t, l, area, printer);
  if (screen) controls.SetVisible("Life_inf", false);

  // The axes, the titles and the curve.
  const LifeAxis lives = DrawLifeAxis(t, state, controls, l, area, unitFactor, screen);
  ParameterAxis parameter = ParameterUnits(state);
  DrawParameterAxis(t, parameter, lives, l, area);
  DrawTitles(t, state, l, area, screen, lifeCaption);
  if (lives.anyFinite) DrawCurve(t, state.result, l, area, lives, parameter, unitFactor);
}

void DrawMasterCurveLegend(draw::DrawTarget& lg, State& state, const MasterCurveLayout& layout) {
  const auto& problem = state.problem;
  const auto& loading = state.loading;
  const auto& material = state.material;
  const auto& db = state.loadingDatabase;
  const auto& display = state.display;
  const double lx = layout.legendLeft, hd = layout.diagramHeight, f = layout.fontFactor;
  const double s = layout.legendShift, e = layout.pageOffset;
  const bool master = problem.caseKind == engine::case_kind::kMasterCurve;
  const std::int16_t varied = master ? problem.variedParameter : 0;
  const std::int16_t kind = problem.loadingKind;
  const int r = std::clamp<int>(loading.record, 0, common::loadingdb::kMaxRecords);

  // Section titles.
  lg.SetForeColor(draw::kBlack);
  lg.SetFontBold(true);
  lg.SetFontItalic(false);
  lg.SetFontSize(10 * f);
  const double titleX = lx + 200 * f;
  PrintAt(lg, titleX, 0.98 * hd - s - e,
          kind == engine::loading_kind::kHistory ? "Loading: History" : "Loading: Spectrum");
  PrintAt(lg, titleX, 0.69 * hd - s, "Material  Properties");
  PrintAt(lg, titleX, 0.31 * hd - s, "Analysis  Options");
  // The subject.
  lg.SetFontSize(9 * f);
  // On a picture (the screen's panel, a saved picture) a text longer than the panel ends in
  // "..." as far from its right edge as the titles start from its left, instead of being cut
  // at the picture's edge; a printed page has the paper's margin beside its panel.
  const bool picture = lg.Kind() != draw::TargetKind::PrinterPage;
  auto fit = [&](const std::string& text, double room) {
    return picture ? draw::FitTextToWidth(lg, text, room) : text;
  };
  PrintAt(lg, titleX, 0.06 * hd, fit(problem.subject, layout.legendWidth - 400 * f));
  // The text of the sections.
  lg.SetFontName("Microsoft Sans Serif");
  lg.SetFontBold(false);
  lg.SetFontItalic(false);
  lg.SetFontSize(9 * f);
  const double x = lx + 300;
  const double room = lx + layout.legendWidth - 200 * f - x;
  auto lines = [&](double first, const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      PrintAt(lg, x, first - i * 240 * f, fit(texts[i], room));
    }
  };

  // Loading.
  const double yL = 0.98 * hd - (400 + e) * f - s;
  const float lf = loading.inputDisplayFactor;
  const std::string& unit = loading.inputUnit;
  if (kind == engine::loading_kind::kHistory) {
    const float k = varied == engine::varied_parameter::kLoadLevel ? 1.0f : loading.scale;
    float smax = k * db.historyMax[r];
    float smin = k * db.historyMin[r];
    if (smax < smin) std::swap(smax, smin);
    state.sequence.smax = smax;
    state.sequence.smin = smin;
    lines(yL, {loading.title, "Smax = " + Format(smax * lf, "####0.0# ") + unit,
               "Smin = " + Format(smin * lf, "####0.0# ") + unit,
               "Points:  " + Format(db.historyPoints[r], "######"),
               varied == engine::varied_parameter::kLoadLevel ? "RSF  =  PAR" : ""});
  } else if (kind == engine::loading_kind::kSpectrum || kind == engine::loading_kind::kConstant) {
    const bool spectrum = kind == engine::loading_kind::kSpectrum;
    // The run's cycles per block (run::PrepareRun: the spectrum's volume, one for a constant).
    const double cycles = static_cast<double>(state.result.cyclesPerBlock);
    state.loading.levelCount = spectrum ? static_cast<std::int16_t>(platform::runtime::RoundHalfEven(
                                              static_cast<double>(db.levelCount[r])))
                                        : 1;
    const std::int16_t option = loading.rangeCode == databases::range_code::kFromMinimum ? 1 : 2;
    const std::string range =
        varied == engine::varied_parameter::kLoadLevel
            ? std::string("SS =  PAR")
            : "SS =  " + Format(static_cast<double>(loading.range) * lf / option, "####0.0# ") +
                  unit + (option == 1 ? " (range)" : " (ampl.)");
    lines(yL, {loading.title, spectrum && db.historyPoints[r] > 0 ? loading.meanStressRemarkShort
                                                                  : std::string(),
               range,
               (option == 1 ? "Smin =  " : "Smean =  ") + Format(loading.base * lf, "####0.0# ") +
                   unit,
               "Cycles:  " + Format(cycles, "######"),
               "Levels:   " + Format(state.loading.levelCount, "######")});
  }

  // Material.
  const double sf = display.stressFactor;
  const std::string& su = display.stressUnit;
  const float b = material.enteredStrengthExponent.value_or(material.strengthExponent);
  std::vector<std::string> m = {
      material.name,
      "Sf' = " + Format(material.strengthCoefficient * sf, "###0.0# ") + su,
      "b  =   " + Format(b, "#0.0### "),
      "ef' =  " + Format(material.ductilityCoefficient, "#0.0###"),
      "c  =   " + Format(material.ductilityExponent, "#0.0###"),
      "K' =  " + Format(material.cyclicCoefficient * sf, "###0.0# ") + su,
      "n'  =  " + Format(material.cyclicExponent, "#0.0###"),
      "Sy =  " + Format(material.cyclicYield * sf, "###0.0 ") + su,
      "E  =  " + Format(material.modulus * sf, "######0 ") + su};
  if (problem.planeCode == engine::plane_code::kPlaneStrain) {
    m.push_back("v  =  " + Format(material.poissonRatio, "0.0# "));
  }
  lines(0.69 * hd - (400 + e) * f - s, m);

  // Analysis options (no page offset).
  const auto& notch = state.notch;
  lines(0.31 * hd - 400 * f - s,
        {problem.levelTag + problem.planeTag + problem.localRuleTag + problem.meanStressTag,
         material.strengthExponent != b ? "Strain-life curve modified"
                                        : "Strain-life curve not modified",
         problem.sectionLoading == engine::section_loading::kBending
             ? "Xo =" + Format(static_cast<double>(notch.neutralAxisDistance) / notch.notchRadius,
                               "0.0###E+##")
             : std::string("= = ="),
         varied == engine::varied_parameter::kStressConcentration
             ? std::string("Kt = PAR")
             : "Kt =  " + Format(notch.kt, "#0.0##"),
         varied == engine::varied_parameter::kResidualStress
             ? std::string("Sr = PAR")
             : "Sr =  " + Format(notch.residualStress * sf, "###0.0# ") + su});
}

void SettleMasterParameterUnits(State& state) { ParameterUnits(state); }

}  // namespace tiven::diagrams
