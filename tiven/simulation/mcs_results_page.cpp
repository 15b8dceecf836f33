#include "tiven/simulation/mcs_results_page.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/stats/distributions.h"
#include "common/stats/normal_quantile.h"
#include "platform/draw/fit_text.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/target_reliability.h"
#include "tiven/state.h"

namespace tiven::simulation {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

constexpr draw::Color kBlack = draw::Rgb(0, 0, 0);
constexpr draw::Color kWhite = draw::Rgb(255, 255, 255);
constexpr draw::Color kGrey = draw::Rgb(128, 128, 128);
constexpr draw::Color kPurple = draw::Rgb(128, 0, 128);
constexpr draw::Color kMagenta = draw::Rgb(192, 0, 192);
constexpr draw::Color kDarkBlue = draw::Rgb(0, 0, 192);
constexpr double kX0 = -25;
constexpr double kY0 = -220;
// The readout column stands right of the plot's frame (kX0 + 990), clear of every curve and
// point; its boxes 70 units right of their captions.
constexpr double kReadoutLeft = kX0 + 990 + 20;
constexpr double kReadoutBoxOffset = 70;

// The width in units of the diagram's scale across the surface, at least `designUnits`, that
// holds the readout column right of the plot within the part `share` of the surface's width the
// diagram has (all of it on the screen, whose panel is a picture of its own; on paper the part
// left of the Input Data frame): its longest line, and a box (about 1000 twips, wider when its
// text is) after its caption. Measured in twips on `target` while one unit is one twip across
// its `widthTwips`.
double DiagramUnits(draw::DrawTarget& target, double widthTwips, double f, double left,
                    double designUnits, double share = 1) {
  target.SetFontSize(9 * f);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  const double boxTwips = std::max(1000.0, target.TextWidth("8.888E+88") + 150);
  double lineTwips = target.TextWidth("Le.Tail = ") + boxTwips;
  for (const char* line : {"Mean  = 8.888E+88", "COV   = 88.888", "SF =   8.888E+88",
                           "Pf* =   8.888E+88", "Fit:   Log-norm", "Life  T [blk]"}) {
    lineTwips = std::max(lineTwips, target.TextWidth(line));
  }
  if (widthTwips <= 0) return designUnits;
  // Units R over the width W: the column's right edge, kReadoutLeft + its units + a margin of
  // 15, within left + R, where t twips take t R / W units.
  const double margin = 15;
  auto needed = [&](double fixedUnits, double twips) {
    const double room = share - twips / widthTwips;
    return room > 0.05 ? (kReadoutLeft + fixedUnits + margin - left) / room : 20 * designUnits;
  };
  return std::max({designUnits, needed(kReadoutBoxOffset, boxTwips), needed(0, lineTwips)});
}

void PrintAt(draw::DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text);
}

// The number as a print statement writes it: a blank for the sign of a positive value, one
// blank after it.
std::string PrintedNumber(double value) {
  const std::string digits = rt::NumberText(value);
  return (value < 0 ? "" : " ") + digits + " ";
}

struct Geometry {
  double w = 0, h = 0, pw = 0, x0 = 0, mx = 0, my = 0, ws = 0, hs = 0, r = 0;
};

// The trapezoid integral of the fitted density over x = 0.0001 .. 1.
double DensityArea(std::int16_t fitKind, float a, float b) {
  double area = 0;
  double previous = 0;
  for (int i = 1; i <= 10000; ++i) {
    const float x = static_cast<float>(i) * 0.0001f;
    const double d = common::stats::DistributionPdf(fitKind, a, b, x);
    area += 0.5 * (previous + d) * 0.0001;
    previous = d;
  }
  return area;
}

// The life axis of the life distribution display on the line y = `base`.
void LifeDistributionAxis(draw::DrawTarget& t, double base, double tcu, const char* lastMask) {
  if (!(tcu > 0)) return;
  const double lg = std::log10(tcu);
  const int e = static_cast<int>(std::floor(lg));
  const double m = std::pow(10.0, lg - e);
  const int mm = static_cast<int>(std::floor(m));
  const double unit = 540 / m;
  for (int i = 0; i <= mm; ++i) {
    const double x = 80 + i * unit;
    t.Line(x, base, x, base - 3.5, kBlack);
    const std::string label =
        i < mm ? PrintedNumber(i) : rt::Format(mm * std::pow(10.0, e), lastMask);
    PrintAt(t, x, base - 3.5, label);
  }
  const int per = mm >= 5 ? 5 : 10;
  const long ticks = std::lround(m * per);
  for (long l = 1; l <= ticks; ++l) {
    const double x = 80 + unit * static_cast<double>(l) / per;
    t.Line(x, base, x, base - 2, kBlack);
  }
}

}  // namespace

const std::string& FitItemCaption(int fitKind) {
  static const std::string kCaptions[] = {"Fit:  No Fit  ", "Fit:  Log-norm", "Fit:  Weibull "};
  return kCaptions[std::clamp(fitKind, 1, 3) - 1];
}

std::string DiagramFrameCaption(const State& state) {
  const NotchSimulationState& s = state.simulation;
  if (s.plotChoice == 0) return "Life Distribution";
  const bool weibull = s.fitType == fit::kWeibull || (s.fitType == fit::kNone && s.plotSubChoice != 0);
  return weibull ? "Probability Plot  {Weibull}" : "Probability Plot  {Log-norm}";
}

void DrawArrowRightNotch(draw::DrawTarget& t, double x, double y, draw::Color c, double s) {
  t.Line(x, y, x - 3 * s, y - 0.5 * s, c);
  t.LineTo(x - 3 * s, y + 0.5 * s, c);
  t.LineTo(x, y, c);
}

void DrawArrowUpNotch(draw::DrawTarget& t, double x, double y, draw::Color c, double s) {
  t.Line(x, y, x - s, y - 1.5 * s, c);
  t.LineTo(x + s, y - 1.5 * s, c);
  t.LineTo(x, y, c);
}

namespace {

// Reads the header of the results file and takes over what the page and the later displays
// need of it (loading kind, the random variables of the file's slots, sample count, block
// duration). False when the file cannot be read or holds a multichannel run: nothing to draw.
bool ReadPageHeader(NotchSimulationState& sim, NotchRandomVariables& rv, NotchResultsHeader& hd) {
  try {
    rt::TextFileReader file(sim.resultsPath);
    hd = ReadNotchResultsHeader(file);
  } catch (const std::exception&) {
    return false;  // the file went away after the evaluation: nothing to draw
  }
  if (hd.multichannel()) return false;
  sim.loadingKind = hd.loadingKind;
  for (int s = 1; s <= kFileSlotCount; ++s) {
    rv.fileType[s] = hd.slotType[s];
    rv.fileCov[s] = hd.slotCov[s];
  }
  // N of a file that ends early (a stopped run's file of an earlier program) counts only the
  // lives the evaluation read, or the missing samples would count as survivors.
  const auto held = static_cast<std::int32_t>(sim.lives.empty() ? 0 : sim.lives.size() - 1);
  sim.sampleCounter = held > 0 ? std::min(hd.sampleCount, held) : hd.sampleCount;
  sim.blockDuration = hd.blockDuration;
  return true;
}

// The surface the page is drawn on: the diagram's target, the target of the input panel
// (the screen's own panel picture, else the page itself) and the font factor.
struct PageSurfaces {
  draw::DrawTarget& target;
  draw::DrawTarget& panel;
  bool screen = false;
  bool printer = false;
  double f = 1;  // font factor
};

// The sizes of the diagram and the input panel on the surface, in twips. The screen is
// cleared here; the frame caption is set for the display on every surface.
Geometry PageGeometry(PageSurfaces& page, PageSurface surface, const State& state,
                      std::string& frameCaption) {
  draw::DrawTarget& target = page.target;
  Geometry g;
  g.ws = target.SurfaceWidthTwips();
  g.hs = target.SurfaceHeightTwips();
  g.r = g.hs / g.ws;
  if (page.printer) {
    g.mx = 0.1 * g.ws;
    g.my = 0.1 * g.hs;
    if (g.r > 0.72) {
      g.w = 0.62 * g.ws;
      g.h = 0.71 * 1.226 * g.w;
      g.pw = 0.18 * g.ws;
    } else if (g.r >= 0.70) {
      g.w = 0.62 * g.ws;
      g.h = 0.76 * g.hs;
      g.pw = 0.18 * g.ws;
    } else {
      g.h = 0.76 * g.hs;
      g.w = g.h / (0.71 * 1.226);
      g.pw = 0.29 * g.w;
    }
    g.x0 = 1.016 * g.w;
  } else if (surface == PageSurface::kHiddenPicture) {
    g.w = 0.76 * g.ws;
    g.h = 0.975 * g.hs;
    g.pw = 0.21 * g.ws;
    g.mx = 0.001 * g.ws;
    g.my = 0.005 * g.hs;
    g.x0 = 1.02 * g.w;
  }
  if (surface == PageSurface::kScreen) {
    target.Cls();
    page.panel.Cls();
    target.SetFillStyle(draw::FillStyle::Solid);
    target.SetFillColor(kWhite);
    g.w = g.ws;
    g.h = g.hs;
    g.pw = page.panel.SurfaceWidthTwips();
  }
  // The paper's diagram frame is titled as the screen's frame is, whatever the caller held.
  frameCaption = DiagramFrameCaption(state);
  return g;
}

// Where the lines of the input panel stand: its height H, the top offset P of the paper's
// frame caption, the lift L of a short screen and the panel's left edge X0.
struct PanelPlaces {
  double H = 0, P = 0, L = 0, X0 = 0;
  double W = 0;  // the panel's width
  bool screen = false;  // the screen's own panel picture
};

// Scales the page with y upwards, the origin mx right of the left edge and my above the bottom
// edge; on paper draws the frames of the diagram and of the input data with their dividers.
PanelPlaces ScalePage(PageSurfaces& page, const Geometry& g, const std::string& frameCaption,
                      const shell::DisplaySettings& display) {
  draw::DrawTarget& target = page.target;
  const double f = page.f;
  target.Scale(-g.mx, g.hs - g.my, g.ws - g.mx, -g.my);
  double panelH = g.h;
  double P = 0;
  if (page.screen) {
    panelH = page.panel.SurfaceHeightTwips();
    page.panel.Scale(0, panelH, g.pw, 0);
  } else {
    // Frames and dividers drawn on paper.
    target.SetFontSize(11 * f);
    target.SetFontBold(true);
    target.SetFontItalic(true);
    target.SetForeColor(kBlack);
    auto frame = [&](double left, double width, const std::string& caption) {
      target.Line(left, 0, left + width, g.h, kBlack, draw::LineKind::Box);
      target.MoveTo(left + 200 * f, g.h + 150);
      target.Print(caption, false);
      const double xe = target.CurrentX();
      target.Line(left + 150 * f, g.h, xe + 50, g.h, kWhite);
      PrintAt(target, left + 200 * f, g.h + 150, caption);
    };
    frame(0, g.w, frameCaption);
    frame(g.x0, g.pw, "Input Data");
    target.SetFontBold(false);
    target.SetFontItalic(false);
    for (double k : {0.71, 0.34, 0.08}) target.Line(g.x0, k * g.h, g.x0 + g.pw, k * g.h, kBlack);
    P = 100;
  }
  PanelPlaces places;
  places.L = page.screen && display.verticalFactor < 1 ? -100 : 0;
  places.H = panelH;
  places.P = P;
  places.X0 = g.x0;
  places.W = g.pw;
  places.screen = page.screen;
  return places;
}

// The unit the loading values of the file are shown in, and the factor to it.
struct LoadingDisplayUnit {
  float factor = 1;
  std::string unit;
};

// A strain loading is shown in microstrain, converted as the main window's loading displays
// convert it: by 10^6 times the loading unit factor, 1 for a strain record (stored in
// microstrain, factor 10^-6) and 10^6/E for a stress record analysed as strain (stored in MPa,
// factor 1/E). A stress loading is shown in the display's stress unit.
// The factor and unit stay local to the page: the selected loading's own display factor is
// what the next analysis converts its sequence by, and a results file opened from disk need
// not describe the problem in memory.
LoadingDisplayUnit LoadingUnitOfPage(const NotchResultsHeader& hd,
                                     const shell::DisplaySettings& display) {
  LoadingDisplayUnit u{1e6f * hd.loadingUnitFactor, "\u00b5str"};
  if (hd.loadingUnitFactor >= 1) {
    u.factor = display.stressFactor;
    u.unit = display.stressUnit;
  }
  return u;
}

// The headings of the input panel and the subject of the run.
void DrawPanelHeadings(draw::DrawTarget& panel, const NotchResultsHeader& hd,
                       const PanelPlaces& at, double f) {
  const double H = at.H, P = at.P, L = at.L, X0 = at.X0;
  panel.SetForeColor(kBlack);
  panel.SetFontName("Arial");
  panel.SetFontBold(true);
  panel.SetFontItalic(false);
  panel.SetFontSize(10 * f);
  PrintAt(panel, X0 + 200 * f, 0.98 * H - P - L,
          hd.loadingKind == 1 ? "Loading: History" : "Loading: Spectrum");
  PrintAt(panel, X0 + 200 * f, 0.67 * H - L, "Material  Properties");
  PrintAt(panel, X0 + 200 * f, 0.31 * H - L, "Analysis  Options");
  panel.SetFontSize(9 * f);
  // A long subject ends in "..." inside the panel, as far from its right edge as it starts
  // from its left, instead of running past it.
  PrintAt(panel, X0 + 200 * f, 0.05 * H, draw::FitTextToWidth(panel, hd.subject, at.W - 400 * f));
}

// The body lines of the input panel: the loading, the material and the analysis options.
void DrawPanelBody(draw::DrawTarget& panel, const NotchResultsHeader& hd,
                   const NotchRandomVariables& rv, const shell::DisplaySettings& display,
                   const PanelPlaces& at, double f) {
  const double H = at.H, P = at.P, L = at.L, X0 = at.X0;
  panel.SetFontName("Microsoft Sans Serif");
  panel.SetFontSize(9 * f);
  panel.SetFontBold(false);
  const double xb = X0 + 300;
  auto line = [&](double y, const std::string& text) { PrintAt(panel, xb, y, text); };
  // On the screen a title longer than the panel (the loading's, its remark, the material's
  // name on a narrow window) ends in "..." as far from the panel's right edge as the subject
  // below, instead of being cut at the picture's edge.
  const double room = X0 + at.W - 200 * f - xb;
  auto title = [&](double y, const std::string& text) {
    line(y, at.screen ? draw::FitTextToWidth(panel, text, room) : text);
  };
  auto tag = [&rv](int s) { return DistributionTagNotch(rv.fileType[s], rv.fileCov[s]); };
  const std::string mark = hd.correlated == 1 ? "*" : "";

  const LoadingDisplayUnit load = LoadingUnitOfPage(hd, display);
  auto loadValue = [&](float v) { return rt::Format(v * load.factor, "####0.0 ") + load.unit; };
  const double yL = 0.98 * H - (P + 160) * f - L;
  const bool remark = hd.loadingRemark != "1";
  const double d = remark ? 240 : 0;
  title(yL - 240 * f, hd.loadingTitle);
  if (remark) title(yL - 480 * f, hd.loadingRemark);
  if (hd.loadingKind == 1) {
    line(yL - (480 + d) * f, "Smax = " + loadValue(hd.s1));
    line(yL - (720 + d) * f, "Smin  = " + loadValue(hd.s2));
    line(yL - (960 + d) * f, "Points:  " + rt::Format(hd.count, "######"));
  } else {
    line(yL - (480 + d) * f,
         "SS = " + loadValue(hd.s1) + (hd.rangeOption == 1 ? " (range)" : " (ampl.)"));
    line(yL - (720 + d) * f, (hd.rangeOption == 1 ? "Smin = " : "Smean = ") + loadValue(hd.s2));
    line(yL - (960 + d) * f, "Cycles:  " + rt::Format(hd.cyclesPerBlock, "#######"));
    line(yL - (1200 + d) * f, "Levels:  " + rt::Format(hd.count, "######"));
  }
  line(yL - (1440 + d) * f, "Scaling factor  " + tag(4));

  const float sf = display.stressFactor;
  const std::string unit = display.stressUnit;
  const double yM = 0.68 * H - 400 * f - L;
  title(yM, hd.materialName);
  line(yM - 240 * f, "Sf' = " + rt::Format(hd.sf * sf, "###0.0# ") + unit + "  " + tag(1) + mark);
  line(yM - 480 * f, "b  =   " + rt::Format(hd.b, "#0.0### "));
  line(yM - 720 * f, "ef' =  " + rt::Format(hd.ef, "#0.0###  ") + tag(2) + mark);
  line(yM - 960 * f, "c  =   " + rt::Format(hd.c, "#0.0###"));
  double kPrime = hd.kPrime;
  if (rv.fileType[3] < 0) {
    kPrime = static_cast<double>(hd.sf) / std::pow(static_cast<double>(hd.ef), hd.nPrime);
  }
  line(yM - 1200 * f, "K' =  " + rt::Format(kPrime * sf, "####.0# ") + unit + "  " + tag(3));
  line(yM - 1440 * f, "n'  =  " + rt::Format(hd.nPrime, "#0.0###"));
  line(yM - 1680 * f, "Sy =  " + rt::Format(hd.sy * sf, "###0.0 ") + unit);
  line(yM - 1920 * f, "E  =  " + rt::Format(hd.e * sf, "######0 ") + unit);
  if (hd.stressState == 2) line(yM - 2160 * f, "v  =  " + rt::Format(hd.nu, "0.0# "));

  const double yA = 0.31 * H - 400 * f - L;
  line(yA, hd.optionTags);
  line(yA - 240 * f, hd.loadingMode == 2 ? "Xo = " + rt::Format(hd.loOverRo, "0.0###E+##")
                                         : std::string("= = ="));
  line(yA - 480 * f, "Kt =  " + rt::Format(hd.kt, "#0.0##  ") + tag(5));
  line(yA - 720 * f, "Sr =  " + rt::Format(hd.sr * sf, "###0.0# ") + unit + "  " + tag(6));
  line(yA - 960 * f, "Sample = " + PrintedNumber(hd.sampleCount));
  // The tags as the options panel writes them ("SSA/NoFL"): a run started without the panel
  // (a stopped run's file) carries the job's own form of the first, "/SSA".
  const std::string& tags = hd.simulationTags;
  line(yA - 1200 * f, "MCS:  " + (tags.rfind('/', 0) == 0 ? tags.substr(1) : tags));
}

// The diagram's user scale on the surface: its right edge x2 and the colour of its frame.
struct DiagramScale {
  double x2 = 0;
  draw::Color frameColour = kBlack;
};

// Scales the diagram for the surface and draws its frame (the readout boxes are about 1000
// twips wide: on screen the white box behind the readouts holds them).
DiagramScale ScaleDiagram(const PageSurfaces& page, const Geometry& g, bool probability,
                          McsPageReadouts& readouts) {
  draw::DrawTarget& target = page.target;
  const double f = page.f;
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetFontSize(9 * f);
  double x1, x2, ytop, ybottom;
  if (page.printer) {
    if (g.r > 0.72) {
      x1 = -330, x2 = 1580, ytop = 350, ybottom = probability ? -325 : -300;
    } else if (g.r >= 0.70) {
      x1 = -310, x2 = 1560, ytop = probability ? 305 : 295, ybottom = probability ? -325 : -295;
    } else {
      x1 = -350, x2 = 1850, ytop = probability ? 305 : 295, ybottom = probability ? -325 : -285;
    }
  } else if (page.screen) {
    x1 = -140, x2 = 1040, ytop = 225, ybottom = -265;
  } else {
    x1 = -180, x2 = 1440, ytop = 235, ybottom = -265;
  }
  if (page.screen) {
    x2 = x1 + DiagramUnits(target, g.ws, f, x1, x2 - x1);
  } else if (g.ws > 0) {
    // On paper the readout column stays left of the Input Data frame (at x0 from the origin,
    // mx from the surface's left edge), as the screen keeps it inside the diagram: a font
    // wider than the design's narrows the plot instead of running into the panel.
    x2 = x1 + DiagramUnits(target, g.ws, f, x1, x2 - x1, (g.x0 + g.mx) / g.ws);
  }
  target.Scale(x1, ytop, x2, ybottom);
  if (page.screen && g.ws > 0) readouts.boxWidth = 1000 * (x2 - x1) / g.ws;
  const draw::Color frameColour = page.screen ? kGrey : kBlack;
  if (probability) {
    target.Line(kX0, kY0, kX0 + 990, kY0 + 410, frameColour, draw::LineKind::Box);
  } else if (page.screen) {
    target.Line(kX0 - 30, kY0 - 10, kX0 + 990, kY0 + 410, frameColour, draw::LineKind::Box);
  }
  target.MoveTo((2 * kX0 + 970) * 0.52, kY0 + 395);
  return {x2, frameColour};
}

// The life unit of the page: display units per block and the unit's text.
struct LifeUnit {
  double u = 1;
  std::string text;
};

// Sets the life unit the file allows and records it in the simulation state. Hours need a
// block duration: a spectrum or a history without one is shown in blocks (in hours every life
// would read 0); a constant amplitude run is shown in cycles.
LifeUnit SettleLifeUnit(const NotchResultsHeader& hd, engine::NotchLifeResult& life,
                        NotchSimulationState& sim) {
  if (hd.blockDuration == 0 && (hd.loadingKind == 1 || hd.loadingKind == 2) &&
      life.lifeUnit == 3) {
    life.lifeUnit = 2;
  } else if (hd.loadingKind == 3) {
    life.lifeUnit = 1;
  }
  double u = 1;
  std::string unitText = " [blk] ";
  if (life.lifeUnit == 1) {
    unitText = " [cyc] ";
    u = hd.cyclesPerBlock;
  } else if (life.lifeUnit == 3) {
    unitText = " [h]   ";
    u = hd.blockDuration / 60.0;
  }
  sim.lifeUnitFactor = u;
  sim.lifeUnitText = unitText;
  return {u, unitText};
}

// The evaluated sample the diagram shows: counts, extreme lives, the cut-off life and the fit.
struct EvaluatedSample {
  std::int32_t n, n0, nf;
  double tmin, tmax, tc;
  std::int16_t fitKind;
  float fa, fb;
  double fq, f0;
};

EvaluatedSample SampleOf(const NotchSimulationState& sim) {
  return {sim.sampleCounter,  sim.oneCycleCount, sim.runSize,  sim.smallestPositive,
          sim.largestFinite,  sim.cutOffLife,    sim.fitType,  sim.fitA,
          sim.fitB,           sim.runOutFraction, sim.oneCycleFraction};
}

// The probability paper: Weibull or log-normal, its lowest probability (10^-k) and its scales.
struct ProbabilityPaper {
  bool weibull = false;
  int k = 4;
  double lowest = 0.0001;
  double dy = 0;
  double dx = 0;
  double lowDecade = 0;
  double u = 1;  // life unit factor

  double Y(double p) const {
    if (weibull) return kY0 + (std::log10(std::log(1 / (1 - p))) + k) * dy;
    return kY0 + (common::stats::NormalQuantile(static_cast<float>(p)) -
                  common::stats::NormalQuantile(0.0001f)) * dy;
  }
  double X(double t) const { return kX0 + (std::log10(t * u) - lowDecade) * dx; }
};

// The probability grid of Weibull paper with its labels.
void DrawWeibullGrid(draw::DrawTarget& target, ProbabilityPaper& paper, const EvaluatedSample& s,
                     draw::Color frameColour) {
  if (!(s.fitKind > 1 || s.n > 999)) {
    paper.k = 3;
    paper.lowest = 0.001;
  }
  const int k = paper.k;
  paper.dy = 350.0 / (k + 1);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  float p = static_cast<float>(paper.lowest);
  for (;;) {
    const double y = paper.Y(p);
    target.Line(kX0, y, kX0 - 4, y, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Dot);
    target.Line(kX0, y, kX0 + 990, y, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Solid);
    if (p < 0.0999f) {
      p *= 10;
    } else if (p < 0.9f) {
      p += 0.1f;
    } else if (p < 0.9999f) {
      p = p + 0.9f * (1 - p);
    } else {
      break;
    }
  }
  struct Label {
    const char* text;
    double dxl, h4, h3;  // h3 < 0: none; h3 == 1000: 7 above the grid line of the value
    double value;
  } labels[] = {{"0.9999", 82, 355, 355, 0}, {"0.99", 60, 332, -1, 0},
                {"0.9", 45, 310, 300, 0},    {"0.5", 45, 275, 1000, 0.5},
                {"0.1", 45, 218, 1000, 0.1}, {"0.01", 57, 145, 95, 0},
                {"0.001", 70, 76, 7, 0},     {"0.0001", 82, 7, -1, 0}};
  for (const Label& l : labels) {
    double h = k == 4 ? l.h4 : l.h3;
    if (h < 0) continue;
    if (k == 3 && h == 1000) h = paper.Y(l.value) - kY0 + 7;
    PrintAt(target, kX0 - l.dxl, kY0 + h, l.text);
  }
}

// The probability grid of log-normal paper with its labels.
void DrawLogNormalGrid(draw::DrawTarget& target, ProbabilityPaper& paper, draw::Color frameColour) {
  paper.dy = 350 / 7.5;
  const double dy = paper.dy;
  static const double kT[] = {0.628838, 1.39274,  2.437538, 2.877469, 3.19469,
                              3.465743, 3.71909,  3.972438, 4.243491, 4.560711,
                              5.000642, 6.045437, 6.809343, 7.43818};
  for (double t : kT) {
    const double y = kY0 + dy * t;
    target.Line(kX0, y, kX0 - 4, y, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Dot);
    target.Line(kX0, y, kX0 + 990, y, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Solid);
  }
  const struct {
    const char* text;
    double dxl;
    int index;
  } labels[] = {{"0.9999", 82, 13}, {"0.999", 70, 12}, {"0.99", 60, 11}, {"0.9", 45, 10},
                {"0.5", 45, 6},     {"0.1", 45, 2},    {"0.01", 57, 1},  {"0.001", 70, 0}};
  for (const auto& l : labels) {
    PrintAt(target, kX0 - l.dxl, kY0 + (l.index == 6 ? 4 : 7) + dy * kT[l.index], l.text);
  }
  PrintAt(target, kX0 - 82, kY0 + 7, "0.0001");
}

// The logarithmic life axis of the probability plot, `decades` decades from lowDecade.
void DrawLogLifeAxis(draw::DrawTarget& target, const ProbabilityPaper& paper, double decades,
                     draw::Color frameColour) {
  const double dx = paper.dx;
  const int decades_i = static_cast<int>(decades);
  for (int i = 0; i <= decades_i; ++i) {
    const double x = kX0 + i * dx;
    target.Line(x, kY0, x, kY0 - 4, frameColour);
    target.Line(x, kY0 + 410, x, kY0 + 414, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Dot);
    target.Line(x, kY0, x, kY0 + 410, frameColour);
    target.SetDrawStyle(draw::DrawStyle::Solid);
    if (i < decades_i) {
      for (int j = 2; j <= 9; ++j) {
        const double xm = kX0 + (std::log10(static_cast<double>(j)) + i) * dx;
        target.Line(xm, kY0, xm, kY0 - 3, frameColour);
        target.Line(xm, kY0 + 410, xm, kY0 + 413, frameColour);
      }
    }
    const int e = static_cast<int>(paper.lowDecade) + i;
    PrintAt(target, x, kY0 - 5, std::string("1E") + (e >= 0 ? "+" : "-") + std::to_string(std::abs(e)));
  }
}

// The probability plot: the paper's grid, the life axis, the sample points by median rank and
// the fitted curve. Leaves the paper's scales in `paper` for the target's crosshair.
void DrawProbabilityPlot(draw::DrawTarget& target, const NotchSimulationState& sim,
                         const EvaluatedSample& s, ProbabilityPaper& paper,
                         const LifeUnit& lifeUnit, draw::Color frameColour,
                         draw::Color barFillColour) {
  const double u = lifeUnit.u;
  const double up = std::ceil(std::log10(s.tmax * u));
  paper.lowDecade = std::floor(std::log10(s.tmin * u));
  // One decade at least, so that a sample of equal lives still has an axis.
  const double decades = std::max(1.0, up - paper.lowDecade);
  paper.dx = 990 / decades;
  if (paper.weibull) {
    DrawWeibullGrid(target, paper, s, frameColour);
  } else {
    DrawLogNormalGrid(target, paper, frameColour);
  }
  DrawLogLifeAxis(target, paper, decades, frameColour);
  // The sample points by median rank.
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(barFillColour);
  for (std::int32_t i = 1; i <= s.n0 + s.nf && i < static_cast<std::int32_t>(sim.lives.size()); ++i) {
    const float p = (static_cast<float>(i) - 0.3f) / (static_cast<float>(s.n) + 0.4f);
    if (p >= 0.0001f && p <= 0.9999f && sim.lives[i] > 0) {
      target.Circle(paper.X(sim.lives[i]), paper.Y(p), 4, kMagenta);
    }
  }
  // The fitted curve.
  if (s.fitKind > 1) {
    const double ac = DensityArea(s.fitKind, s.fa, s.fb);
    double sum = 0;
    double previous = 0;
    bool first = true;
    for (int i = 1; i <= 9000; ++i) {
      const float x = static_cast<float>(i) * 0.0001f;
      const double dens = common::stats::DistributionPdf(s.fitKind, s.fa, s.fb, x);
      sum += 0.5 * (previous + dens) * 0.0001;
      previous = dens;
      if (s.fitKind == fit::kWeibull) sum = common::stats::WeibullCdf(x, s.fa, s.fb);
      const double xp = paper.X(x * s.tc);
      if (!(s.fq * sum >= paper.lowest && sum <= 0.9999 && xp > kX0)) continue;
      const double yp = paper.Y(s.f0 + s.fq * sum / ac);
      if (first) {
        target.PSet(xp, yp, kDarkBlue);
        first = false;
      } else if (sum < ac) {
        target.LineTo(xp, yp, kDarkBlue);
      }
    }
  }
  target.SetFontBold(true);
  PrintAt(target, 0.45 * (2 * kX0 + 990), kY0 - 20, " Life  T" + lifeUnit.text);
  PrintAt(target, kX0 - 65, kY0 + 385, " P(T)");
  target.SetFontBold(false);
}

// The histogram of the lives with the fitted density over it.
void DrawLifeHistogram(draw::DrawTarget& target, const NotchSimulationState& sim,
                       const EvaluatedSample& s, const NotchHistogram& hist,
                       const LifeUnit& lifeUnit, double f, draw::Color barFillColour) {
  const double tc = s.tc;
  const double tcu = tc * lifeUnit.u;
  target.Line(80, 130, 80, 0, kBlack);
  target.LineTo(670, 0, kBlack);
  DrawArrowRightNotch(target, 670, 0, kBlack, 3);
  DrawArrowUpNotch(target, 80, 130, kBlack, 3);
  target.SetFontSize(9 * f);
  PrintAt(target, 30, 110, "f(T)");
  PrintAt(target, 380, -15, "Life " + lifeUnit.text);
  target.SetFontSize(8 * f);
  LifeDistributionAxis(target, 0, tcu, "0E+## ");
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(barFillColour);
  const double w = hist.binWidth;
  const double p = hist.largestBinCount > 0 ? hist.largestBinCount : 1;
  const double h = 120 / p;
  if (tc > 0) {
    for (int i = 1; i <= hist.bins; ++i) {
      target.Line(80 + 540 * sim.binValue[i] / tc, 0, 80 + 540 * (sim.binValue[i] - w) / tc,
                  h * sim.binCount[i], kPurple, draw::LineKind::Box);
    }
  }
  if (s.fitKind > 1 && tc > 0 && w > 0) {
    const double ac = DensityArea(s.fitKind, s.fa, s.fb);
    std::int32_t c = 1;
    while (c < static_cast<std::int32_t>(sim.lives.size()) - 1 && sim.lives[c] < sim.fitCutOff) ++c;
    const double nbf = std::floor(sim.fitCutOff / w);
    const double v = nbf > 0 && ac > 0 ? 120.0 * c / (nbf * p * ac) : 0;
    target.PSet(80, 0, target.ForeColor());
    for (int i = 1; i <= 9990; ++i) {
      const float x = static_cast<float>(i) * 0.0001f;
      target.LineTo(80 + 540 * x, v * common::stats::DistributionPdf(s.fitKind, s.fa, s.fb, x),
                    kDarkBlue);
    }
  }
}

// The reliability R(T) below the histogram: the sample's steps and the fitted curve.
void DrawReliabilityCurve(draw::DrawTarget& target, const NotchSimulationState& sim,
                          const EvaluatedSample& s, const NotchHistogram& hist,
                          const LifeUnit& lifeUnit, double f, draw::Color barFillColour) {
  const double tc = s.tc;
  const double tcu = tc * lifeUnit.u;
  const double w = hist.binWidth;
  target.SetFontSize(9 * f);
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.Line(80, -55, 80, -190, kBlack);
  target.LineTo(670, -190, kBlack);
  DrawArrowRightNotch(target, 670, -190, kBlack, 3);
  DrawArrowUpNotch(target, 80, -55, kBlack, 3);
  PrintAt(target, 25, -80, "R(T)");
  PrintAt(target, 380, -205, "Life " + lifeUnit.text);
  target.SetFontSize(8 * f);
  LifeDistributionAxis(target, -190, tcu, "0E+##");
  for (int j = 1; j <= 10; ++j) target.Line(80, -190 + 12 * j, 76, -190 + 12 * j, kBlack);
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(barFillColour);
  if (tc > 0 && s.n > 0) {
    double sum = sim.binCount[1] + s.n - hist.total - s.n0;
    double right = 80 + 540 * sim.binValue[1] / tc;
    for (int i = 1; i <= hist.bins; ++i) {
      const double left = i == hist.bins ? 80 : 80 + 540 * (sim.binValue[i] - w) / tc;
      target.Line(right, -190, left, -190 + 120 * sum / s.n, kPurple, draw::LineKind::Box);
      right = left;
      if (i + 1 < kBinArraySize) sum += sim.binCount[i + 1];
    }
  }
  if (s.fitKind > 1) {
    target.PSet(80, -190 + 120 - 120 * s.f0, target.ForeColor());
    double sum = 0;
    double previous = 0;
    for (int i = 1; i <= 999; ++i) {
      const float x = static_cast<float>(i) * 0.001f;
      const double dens = common::stats::DistributionPdf(s.fitKind, s.fa, s.fb, x);
      sum += 0.5 * (previous + dens) * 0.001;
      previous = dens;
      target.LineTo(80 + 540 * x, -190 + 120 - 120 * (s.f0 + s.fq * sum), kDarkBlue);
    }
  }
}

// Solves the target's reliability or life; a target life beyond the fit's reference life is
// corrected to the fit's cut-off, with a message. The life the target is measured against.
double SolvePageTarget(State& state, const EvaluatedSample& s, rt::Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  const double tref = s.fitKind == fit::kNone ? s.tmax : s.tc;
  SolveTargetReliability(state);
  const double ratio = tref > 0 ? sim.targetLife / tref : 0;
  if (s.fitKind > 1 && sim.targetLife > tref) {
    sim.targetLife = sim.fitCutOff;
    sim.targetMode = target_mode::kReliabilityAtLife;
    SolveTargetReliability(state);
    rt::Question q;
    q.text = "Data out-of-range!\rInput corrected. ";
    q.title = "MCS Simulation";
    q.icon = rt::Icon::Information;
    prompter.Ask(q);
  }
  return ratio;
}

// The dashed crosshair of the target life and reliability. `ratio` is the target life over
// the reference life before any correction.
void DrawTargetCrosshair(draw::DrawTarget& target, const NotchSimulationState& sim,
                         const ProbabilityPaper& paper, bool probability, double ratio, double tc) {
  const double r = sim.targetReliability;
  target.SetDrawStyle(draw::DrawStyle::Dash);
  if (probability) {
    // A target at or above the reference life gets no crosshair: its life lies outside the
    // part of the axis that the fit or the sample describes.
    if (r >= 0.0001 && r <= 0.9999 && ratio < 1 && sim.targetLife > 0) {
      const double x = paper.X(sim.targetLife);
      double y;
      if (paper.weibull) {
        y = kY0 + (std::log10(std::log(1 / r)) + paper.k) * paper.dy;
      } else {
        y = kY0 + (common::stats::NormalQuantile(static_cast<float>(1 - r)) -
                   common::stats::NormalQuantile(0.0001f)) * paper.dy;
      }
      if (x >= kX0 && y >= kY0) {
        target.Line(x, kY0, x, y, kDarkBlue);
        target.LineTo(kX0, y, kDarkBlue);
      }
    }
  } else if (tc > 0) {
    const double ratio2 = sim.targetLife / tc;
    if (ratio2 < 1) {
      target.Line(80, -190 + 120 * r, 80 + 540 * ratio2, -190 + 120 * r, kDarkBlue);
      target.LineTo(80 + 540 * ratio2, -190, kDarkBlue);
    }
  }
  target.SetDrawStyle(draw::DrawStyle::Solid);
}

// The readout column right of the plot: mean, COV, lower tail, fit, the probability of
// failure (clamped) and the target life with their boxes, and the safety factor or Pf*.
void DrawReadoutColumn(draw::DrawTarget& target, State& state, const EvaluatedSample& s,
                       const NotchResultsHeader& hd, const LifeUnit& lifeUnit, bool screen,
                       bool probability, double x2, McsPageReadouts& readouts) {
  NotchSimulationState& sim = state.simulation;
  const double u = lifeUnit.u;
  if (probability) {
    target.SetFillStyle(draw::FillStyle::Solid);
    target.SetFillColor(kWhite);
    // On screen the white reaches the column's right edge, past the widest box.
    const double right = screen ? x2 - 5 : kReadoutLeft + 1.5 * readouts.boxWidth;
    target.Line(kReadoutLeft - 10, -41, right, -161, kWhite, draw::LineKind::Box);
    target.SetFillStyle(draw::FillStyle::Transparent);
  }
  target.SetForeColor(kBlack);
  const double mean = sim.mean;
  readouts.unitCaption = "Life  T" + lifeUnit.text;
  readouts.fitCaption =
      "Fit:   " + FitItemCaption(s.fitKind).substr(FitItemCaption(s.fitKind).size() - 8);
  readouts.unitLeft = readouts.fitLeft = kReadoutLeft;
  readouts.boxLeft[0] = readouts.boxLeft[1] = kReadoutLeft + kReadoutBoxOffset;
  if (!screen) PrintAt(target, kReadoutLeft, -38, readouts.unitCaption);
  PrintAt(target, kReadoutLeft, -56, "Mean  = " + rt::Format(mean * u, "0.0##E+##"));
  PrintAt(target, kReadoutLeft, -71,
          "COV   = " + rt::Format(mean != 0 ? sim.standardDeviation / mean : 0, "#0.0##"));
  target.MoveTo(kReadoutLeft, -86);
  target.Print("Le.Tail = ", false);
  readouts.boxLeft[2] = target.CurrentX();
  readouts.boxText[2] = rt::Format(sim.fitCutOff * u, "0.0##E+##");
  if (!screen) target.Print(readouts.boxText[2]);
  if (!screen) PrintAt(target, kReadoutLeft, -101, readouts.fitCaption);
  // The probability of failure, clamped.
  std::string pfLabel = "Pf =   ";
  if (sim.targetReliability > 0.9999990001) {
    pfLabel = "Pf <   ";
    sim.targetReliability = 0.999999;
  } else if (sim.targetReliability <= 0) {
    pfLabel = "Pf >   ";
    sim.targetReliability =
        s.n > 0 ? 1 - static_cast<double>(s.nf) / s.n - static_cast<double>(s.n0) / s.n : 0;
  }
  readouts.boxText[0] = rt::Format(1 - sim.targetReliability, "0.00#E+##");
  readouts.boxText[1] = rt::Format(sim.targetLife * u, "0.0##E+##");
  target.MoveTo(kReadoutLeft, -116);
  target.Print(pfLabel, !screen ? false : true);
  if (!screen) target.Print(readouts.boxText[0]);
  target.MoveTo(kReadoutLeft, -131);
  target.Print("Tr =   ", screen);
  if (!screen) target.Print(readouts.boxText[1]);
  const double to = state.result.referenceLife;
  if ((hd.fatigueLimitFlag == 1 || hd.fatigueLimitFlag == -1) && sim.targetLife > 0) {
    const double ratioSf = to / sim.targetLife;
    PrintAt(target, kReadoutLeft, -146,
            "SF =   " + rt::Format(ratioSf, ratioSf >= 1000 ? "0.0##E+##" : "###0.0##"));
  } else if (hd.fatigueLimitFlag == 0) {
    PrintAt(target, kReadoutLeft, -146, "Pf* =  " + rt::Format(sim.failureFraction, " 0.0##E+##"));
  }
}

}  // namespace

void DrawMcsResultsNotch(draw::DrawTarget& target, draw::DrawTarget& screenPanel, State& state,
                         PageSurface surface, std::string& frameCaption,
                         McsPageReadouts& readouts, rt::Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  const shell::DisplaySettings& display = state.display;
  readouts.drawn = false;
  target.SetDrawStyle(draw::DrawStyle::Solid);

  // Reading: the header of the results file.
  NotchResultsHeader hd;
  if (!ReadPageHeader(sim, state.randomVariables, hd)) return;

  // Layout: the surfaces, the geometry of diagram and panel, the scale and the paper frames.
  const bool screen = surface == PageSurface::kScreen;
  const bool printer = surface == PageSurface::kPrinter;
  PageSurfaces page{target, screen ? screenPanel : target, screen, printer,
                    printer ? 1.0 : display.fontFactor};
  const double f = page.f;
  target.SetFontName("Arial");
  page.panel.SetFontName("Arial");
  target.SetForeColor(kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetFillStyle(draw::FillStyle::Transparent);
  const Geometry g = PageGeometry(page, surface, state, frameCaption);
  const PanelPlaces places = ScalePage(page, g, frameCaption, display);

  // The input panel, the loading in its display unit.
  DrawPanelHeadings(page.panel, hd, places, f);
  DrawPanelBody(page.panel, hd, state.randomVariables, display, places, f);

  // The diagram's coordinates, the life unit and the labels over the diagram.
  const bool probability = sim.plotChoice != 0;
  const DiagramScale scale = ScaleDiagram(page, g, probability, readouts);
  const LifeUnit lifeUnit = SettleLifeUnit(hd, state.result, sim);
  const bool tips = display.tipTextChoice != 1;
  readouts.unitCrossPointer = hd.loadingKind != 3;
  readouts.unitTip = hd.loadingKind != 3 && tips ? "Right click to change units" : "";
  readouts.fitTip = tips ? "Right click to fit a PDF" : "";

  // The diagram of the lives.
  const NotchHistogram hist = BuildResultHistogramNotch(state, prompter);
  target.SetDrawWidth(1);
  target.SetFontSize(8 * f);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  const EvaluatedSample sample = SampleOf(sim);
  ProbabilityPaper paper;
  paper.weibull = sample.fitKind == fit::kWeibull || (sample.fitKind == fit::kNone && sim.plotSubChoice == 1);
  paper.u = lifeUnit.u;
  if (probability) {
    DrawProbabilityPlot(target, sim, sample, paper, lifeUnit, scale.frameColour,
                        display.barFillColour);
  } else {
    DrawLifeHistogram(target, sim, sample, hist, lifeUnit, f, display.barFillColour);
    DrawReliabilityCurve(target, sim, sample, hist, lifeUnit, f, display.barFillColour);
  }

  // The target and the readouts.
  const double ratio = SolvePageTarget(state, sample, prompter);
  DrawTargetCrosshair(target, sim, paper, probability, ratio, sample.tc);
  target.SetFontSize(9 * f);
  target.SetFontBold(false);
  DrawReadoutColumn(target, state, sample, hd, lifeUnit, screen, probability, scale.x2, readouts);
  readouts.showLastEnabled = true;
  target.SetFillStyle(draw::FillStyle::Transparent);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetFontBold(false);
  readouts.drawn = true;
}

}  // namespace tiven::simulation
