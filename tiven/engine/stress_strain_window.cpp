#include "tiven/engine/stress_strain_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/loadingdb/loading_database.h"
#include "platform/draw/fit_text.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/notch_records.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::engine {
namespace {

using platform::draw::DrawTarget;
using platform::draw::kBlack;
using platform::draw::kWhite;
using platform::draw::LineKind;
using platform::draw::TargetKind;
using platform::runtime::Format;

constexpr const char* kPlotCaption = "Local Stress-Strain";
constexpr const char* kPanelCaption = "Input Data";
constexpr const char* kValueFont = "Microsoft Sans Serif";

// The logical frame of the plot.
constexpr double kPlotUnitsAcross = 500;
constexpr double kPlotUnitsUp = 200;

// Heights of the section headings and of the section rules, fractions of the panel height.
constexpr double kRuleHeights[] = {0.77, 0.54, 0.4, 0.23, 0.09};

bool IsPrintTarget(const DrawTarget& target) { return target.Kind() != TargetKind::ScreenPicture; }

// f: 1 on the printer page, the display font factor on the screen and the bitmap.
double FontFactorOf(const DrawTarget& target, NotchRecordsView state) {
  return target.Kind() == TargetKind::PrinterPage ? 1.0 : state.display.fontFactor;
}

void SetBaseStyle(DrawTarget& target) {
  target.SetFontName("Arial");
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetForeColor(kBlack);
  target.SetDrawWidth(1);
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);
}

void PrintAt(DrawTarget& target, double x, double y, const std::string& text) {
  target.MoveTo(x, y);
  target.Print(text);
}

// A frame caption in bold italic on a white box at the top-left corner (left, top) of its
// rectangle, in the target's current scale.
void PrintFrameCaption(DrawTarget& target, double left, double top, const std::string& caption,
                       double fontFactor) {
  target.SetFontBold(true);
  target.SetFontItalic(true);
  target.SetFontSize(12 * fontFactor);
  const double width = target.TextWidth(caption);
  const double height = target.TextHeight(caption);
  // The scale may run upwards: the box extends one text height down the surface.
  const double down = target.ScaleHeight() < 0 ? -height : height;
  target.Line(left, top, left + width, top + down, kWhite, LineKind::FilledBox);
  PrintAt(target, left, top, caption);
  target.SetFontBold(false);
  target.SetFontItalic(false);
}

// The plot rectangle of a print target gets the logical frame 0..500 x 0..200 (upwards).
void ScalePlotOnPage(DrawTarget& plot, const AnalysisPageLayout& layout) {
  const double W = plot.SurfaceWidthTwips();
  const double H = plot.SurfaceHeightTwips();
  const double ux = kPlotUnitsAcross / layout.plotWidth;  // units per twip
  const double uy = kPlotUnitsUp / layout.plotHeight;
  plot.Scale(-layout.plotLeft * ux, kPlotUnitsUp + layout.plotTop * uy, (W - layout.plotLeft) * ux,
             kPlotUnitsUp - (H - layout.plotTop) * uy);
}

// The panel rectangle of a print target gets the scale 0..width across and 0..height upwards,
// in twips.
void ScalePanelOnPage(DrawTarget& panel, const AnalysisPageLayout& layout) {
  const double W = panel.SurfaceWidthTwips();
  const double H = panel.SurfaceHeightTwips();
  const double top = layout.plotHeight + layout.plotTop;
  panel.Scale(-layout.panelLeft, top, W - layout.panelLeft, top - H);
}

// K' of the summary: the working K', or in a probabilistic run with a dependent K' slot
// Sf'/ef'^n' of the nominal values.
double SummaryCyclicCoefficient(NotchRecordsView state) {
  const auto& material = state.material;
  if (state.problem.runKind == run_kind::kProbabilistic &&
      state.randomVariables.cyclicCoefficientType < 0) {
    const auto& rv = state.randomVariables;
    return rv.nominalStrengthCoefficient /
           std::pow(static_cast<double>(rv.nominalDuctilityCoefficient),
                    static_cast<double>(material.cyclicExponent));
  }
  return material.cyclicCoefficient;
}

// The input summary on the panel, whose scale runs 0..width across and 0..height upwards.
void PrintInputSummary(NotchRecordsView state, DrawTarget& panel, double width, double height,
                       double f) {
  const auto& problem = state.problem;
  const auto& loading = state.loading;
  const auto& sequence = state.sequence;
  const auto& material = state.material;
  const auto& display = state.display;
  const SelectedRecordFacts record = SelectedRecord(state);
  const double stressFactor = display.stressFactor;
  const std::string& unit = display.stressUnit;

  const double quickFactor = state.run.quickPassFactor;
  const double shown = loading.inputDisplayFactor;
  auto extreme = [&](float value) {
    return Format(value / quickFactor * shown, "####0.0# ") + loading.inputUnit;
  };
  const bool history = problem.loadingKind == loading_kind::kHistory;
  // A constant amplitude is a spectrum of one level (as the results page and the master
  // curve count it), whatever the levels of the record selected last.
  const bool constant = problem.loadingKind == loading_kind::kConstant;

  std::string tags =
      problem.levelTag + problem.planeTag + problem.localRuleTag + problem.meanStressTag;
  std::string gradient =
      problem.sectionLoading == section_loading::kBending
          ? "Xo =" + Format(static_cast<double>(state.notch.neutralAxisDistance) /
                                state.notch.notchRadius,
                            "0.0##E+##")
          : "= = =";

  struct Section {
    double at;
    std::string heading;
    std::vector<std::string> lines;
  };
  // E is shown in the display's stress unit, like K' and Sr.
  const std::vector<Section> sections = {
      {0.975,
       history ? "Loading: History" : "Loading: Spectrum",
       {loading.title, "Smax = " + extreme(sequence.smax), "Smin  = " + extreme(sequence.smin),
        history ? "Points:   " + Format(record.historyPoints, "######")
                : "Levels:   " + platform::runtime::NumberText(constant ? 1.0f : record.levels)}},
      {0.73,
       "Material: Cyclic Curve",
       {material.name, "E =  " + Format(material.modulus * stressFactor, "0.0###E+## ") + unit,
        "K' =  " + Format(SummaryCyclicCoefficient(state) * stressFactor, "####.0# ") + unit,
        "n' =   " + Format(material.cyclicExponent, "#0.0###")}},
      {0.52, "Notch: S-C. Factor", {"Kt =  " + Format(state.notch.kt, "#0.0#")}},
      {0.38, "Analysis Options", {tags, gradient}},
      {0.21,
       "Residual Stress",
       {"Sr =  " + Format(state.notch.residualStress * stressFactor, "###0.0# ") + unit}},
      {0.06, problem.subject, {}},
  };

  for (const Section& section : sections) {
    const double y = section.at * height;
    panel.SetForeColor(kBlack);
    panel.SetFontName("Arial");
    panel.SetFontBold(true);
    panel.SetFontSize(10 * f);
    // A long subject ends in "..." inside the panel, as far from its right edge as the
    // headings start from its left, instead of running past it.
    const bool subject = section.lines.empty();
    PrintAt(panel, 200 * f, y,
            subject ? platform::draw::FitTextToWidth(panel, section.heading, width - 400 * f)
                    : section.heading);
    panel.SetFontName(kValueFont);
    panel.SetFontBold(false);
    panel.SetFontSize(9 * f);
    for (std::size_t k = 0; k < section.lines.size(); ++k) {
      PrintAt(panel, 300, y - 250 * f * static_cast<double>(k + 1), section.lines[k]);
    }
  }
}

// The axes through the origin (x, y) with their words.
void DrawAxes(DrawTarget& plot, double x, double y, double f) {
  plot.SetFontName(kValueFont);
  plot.SetFontBold(false);
  plot.SetFontItalic(false);
  plot.SetFontSize(6.5 * f);
  plot.SetDrawWidth(1);
  plot.SetForeColor(kBlack);
  // With the vertical axis in the right half the words go to the left.
  const bool right = x > 260;
  const double strainX = right ? 40 : 430;
  const double stressTop = right ? 50 : 190;
  const std::string stress = "STRESS";
  for (std::size_t k = 0; k < stress.size(); ++k) {
    PrintAt(plot, x - 9, stressTop - 5 * static_cast<double>(k + 1), std::string(1, stress[k]));
  }
  PrintAt(plot, strainX, y - 1, "STRAIN");
  plot.Line(x, 0, x, kPlotUnitsUp);
  plot.Line(0, y, kPlotUnitsAcross, y);
}

// Hooks for the silent redraw: no control output, whatever the destination says, and none of
// the window steps of a pass (WindowlessNotchHooks) but the two passed on below.
class SilentHooks : public WindowlessNotchHooks {
 public:
  explicit SilentHooks(NotchHooks& inner) : inner_(inner) {}
  platform::runtime::Prompter& prompter() override { return inner_.prompter(); }
  void Yield() override { inner_.Yield(); }
  std::int16_t ControlOutputDestination() const override { return control_output::kNone; }
  void SetControlOutputDestination(std::int16_t) override {}
  ControlOutputUnits displayUnits() const override { return inner_.displayUnits(); }
  platform::runtime::PrintLine& BeginScreenRow(ScreenRow) override { return unused_; }
  void ShowAnalysisWindow() override { inner_.ShowAnalysisWindow(); }
  void ClearWaitLabelBackground() override { inner_.ClearWaitLabelBackground(); }

 private:
  NotchHooks& inner_;
  platform::runtime::StringPrintLine unused_;
};

}  // namespace

AnalysisPageLayout LayOutAnalysisPage(TargetKind kind, double widthTwips, double heightTwips,
                                      float displayFontFactor) {
  const double W = widthTwips;
  const double H = heightTwips;
  AnalysisPageLayout layout;
  if (kind == TargetKind::PrinterPage) {
    const double ratio = W / H;
    if (ratio < 0.7) {
      layout.plotHeight = 0.76 * H;
      layout.plotWidth = layout.plotHeight / 0.71 / 1.226;
      layout.panelWidth = 0.29 * layout.plotWidth;
    } else if (ratio <= 0.72) {
      layout.plotHeight = 0.76 * H;
      layout.plotWidth = 0.62 * W;
      layout.panelWidth = 0.18 * W;
    } else {
      layout.plotWidth = 0.62 * W;
      layout.panelWidth = 0.18 * W;
      layout.plotHeight = layout.plotWidth * 0.71 * 1.226;
    }
    layout.plotLeft = 0.1 * W;
    layout.plotTop = 0.1 * H;
    layout.panelLeft = layout.plotLeft + 1.016 * layout.plotWidth;
    layout.fontFactor = 1;
  } else {
    layout.plotHeight = 0.975 * H;
    layout.plotWidth = 0.76 * W;
    layout.panelWidth = 0.21 * W;
    layout.plotLeft = 0.001 * W;
    layout.plotTop = 0.005 * H;
    layout.panelLeft = layout.plotLeft + 1.02 * layout.plotWidth;
    layout.fontFactor = displayFontFactor;
  }
  return layout;
}

void DrawAnalysisInputPanel(NotchRecords state, DrawTarget& plot, DrawTarget& panel,
                            NotchHooks& hooks) {
  const bool print = IsPrintTarget(plot);
  if (!print) hooks.PrepareAnalysisWindow();
  SetBaseStyle(plot);
  SetBaseStyle(panel);

  if (print) {
    const AnalysisPageLayout layout = LayOutAnalysisPage(
        plot.Kind(), plot.SurfaceWidthTwips(), plot.SurfaceHeightTwips(), state.display.fontFactor);
    const double f = layout.fontFactor;
    // The panel first: on one shared surface the plot's scale is the one left in force.
    ScalePanelOnPage(panel, layout);
    const double width = layout.panelWidth;
    const double height = layout.plotHeight;
    panel.Line(0, 0, width, height, kBlack, LineKind::Box);
    PrintFrameCaption(panel, 0, height, kPanelCaption, f);
    for (double at : kRuleHeights) panel.Line(0, at * height, width, at * height, kBlack);
    PrintInputSummary(state, panel, width, height, f);

    ScalePlotOnPage(plot, layout);
    SetBaseStyle(plot);
    plot.Line(0, 0, kPlotUnitsAcross, kPlotUnitsUp, kBlack, LineKind::Box);
    PrintFrameCaption(plot, 0, kPlotUnitsUp, kPlotCaption, f);
    SetBaseStyle(plot);
    return;
  }

  // Screen: the pictures were laid out by the window; their section rules are line controls.
  plot.Cls();
  panel.Cls();
  plot.Scale(0, kPlotUnitsUp, kPlotUnitsAcross, 0);
  const double width = panel.SurfaceWidthTwips();
  const double height = panel.SurfaceHeightTwips();
  panel.Scale(0, height, width, 0);
  PrintInputSummary(state, panel, width, height, state.display.fontFactor);
}

namespace {

// The local stress and strain extremes of a plot.
struct LocalExtremes {
  double sigMin, sigMax, epsMin, epsMax;
  void Take(double eps, double sig) {
    sigMin = std::min(sigMin, sig);
    sigMax = std::max(sigMax, sig);
    epsMin = std::min(epsMin, eps);
    epsMax = std::max(epsMax, eps);
  }
};

// Widens `extremes` to every point of the path the analysis of the whole sequence draws, for a
// loading with a residual stress: the three-point pass starts from the residual state in an
// order of its own, and the sequence's own order (a first excursion away from the residual
// stress, a branch that rejoins the first-loading curve) reaches beyond it. The analysis runs
// on copies of the records it writes, silently, drawing its path in local strain and stress
// (scale 1, origin 0) on a recording surface: the run's own records are not touched.
void WidenToThePath(NotchRecords state, LocalExtremes& extremes) {
  NotchProblemDefinition problem = state.problem;
  NotchData notch = state.notch;
  NotchRunState run = state.run;
  NotchLifeResult result = state.result;
  NotchLoadSequence sequence = state.sequence;
  NotchCurveTable table = state.table;
  simulation::NotchRandomVariables randomVariables = state.randomVariables;
  simulation::NotchSimulationState simulation = state.simulation;
  databases::StrainLifeMaterialData material = state.material;
  databases::NotchSelectedLoading loading = state.loading;
  const NotchRecords copy{problem,  notch,           run,        result,   sequence,
                          table,    randomVariables, simulation, material, loading,
                          state.loadingDatabase,     state.display};
  table.sx = 1;
  table.sy = 1;
  table.x = 0;
  table.y = 0;
  run.runMode = run_mode::kNormal;
  platform::draw::RecordingTarget path;
  NullNotchHooks silent;
  if (AnalyseSelectedSequence(copy, path, nullptr, silent) != NotchAnalysisStatus::kCompleted) {
    return;
  }
  for (const platform::draw::LineOp& line : path.lines()) {
    extremes.Take(line.x1, line.y1);
    extremes.Take(line.x2, line.y2);
  }
  for (const platform::draw::PointOp& point : path.points()) extremes.Take(point.x, point.y);
}

}  // namespace

NotchAnalysisStatus ScaleStressStrainPlot(NotchRecords state, DrawTarget& plot, NotchHooks& hooks) {
  auto& sq = state.sequence;
  const SelectedRecordFacts record = SelectedRecord(state);
  const bool history = state.problem.loadingKind == loading_kind::kHistory;

  // The three-point sequence of the extremes, in place of seq(1..3).
  if (sq.seq.size() < 5) sq.seq.resize(5);
  std::array<float, 5> kept{};
  std::copy(sq.seq.begin() + 1, sq.seq.begin() + 5, kept.begin() + 1);
  sq.pointCount = 3;
  const float mx = history ? record.historyMax : sq.smax;
  const float mn = history ? record.historyMin : sq.smin;
  const float sr = state.notch.residualStress;
  const float product = mx * mn * sr;
  const bool maxFirst = (std::fabs(mn) <= std::fabs(mx) && sr >= 0 && product >= 0) ||
                        (std::fabs(mn) < std::fabs(mx) && sr < 0 && product < 0) ||
                        (mn >= 0 && sr <= 0);
  sq.seq[1] = maxFirst ? mx : mn;
  sq.seq[2] = maxFirst ? mn : mx;
  sq.seq[3] = sq.seq[1];

  const NotchAnalysisStatus status = AnalyseSelectedSequence(state, plot, nullptr, hooks);

  std::copy(kept.begin() + 1, kept.end(), sq.seq.begin() + 1);
  sq.pointCount = history ? static_cast<float>(record.historyPoints) : sq.savedPointCount;
  if (status != NotchAnalysisStatus::kCompleted) return status;

  // The local extremes, the origin always inside.
  LocalExtremes extremes{sq.sig[0], sq.sig[0], sq.eps[0], sq.eps[0]};
  for (int i = 1; i <= 3; ++i) extremes.Take(sq.eps[i], sq.sig[i]);
  if (state.notch.residualStress != 0) WidenToThePath(state, extremes);
  double sigMax = extremes.sigMax, sigMin = extremes.sigMin;
  double epsMax = extremes.epsMax, epsMin = extremes.epsMin;
  if (sigMin > 0) sigMin = 0;
  if (sigMax < 0) sigMax = 0;
  if (epsMin > 0) epsMin = 0;
  if (epsMax < 0) epsMax = 0;
  auto range = [](double high, double low) {
    const double r = std::fabs(high - low);
    return r > 0 && std::isfinite(r) ? r : 1.0;
  };
  auto& t = state.table;
  t.sx = static_cast<float>(400 / range(epsMax, epsMin));
  t.sy = static_cast<float>(150 / range(sigMax, sigMin));
  t.x = static_cast<float>(50 - epsMin * t.sx);
  t.y = static_cast<float>(30 - sigMin * t.sy);

  DrawAxes(plot, t.x, t.y, FontFactorOf(plot, state));
  return status;
}

NotchAnalysisStatus RedrawStressStrainAnalysis(NotchRecords state, DrawTarget& target,
                                               NotchHooks& hooks) {
  auto& run = state.run;
  const auto& display = state.display;
  state.table.tableScale = 1.0f;
  // The varied parameter of a master curve at its lower limit ("&Continue" then sweeps from
  // there towards the upper one); every other Kt, range and scaling factor at its upper limit,
  // which holds the one value of a single case (its boxes never set the lower one). Taking the
  // lower limits throughout would redraw another analysis than the run's and leave its life for
  // "&Continue" to show.
  const auto& problem = state.problem;
  const bool master = problem.caseKind == case_kind::kMasterCurve;
  const bool ktVaried = master && problem.variedParameter == varied_parameter::kStressConcentration;
  const bool loadVaried = master && problem.variedParameter == varied_parameter::kLoadLevel;
  state.notch.kt = ktVaried ? state.notch.ktMin : state.notch.ktMax;
  state.loading.range = loadVaried ? state.loading.rangeMin : state.loading.rangeMax;
  state.loading.scale = loadVaried ? state.loading.scaleMin : state.loading.scaleMax;

  hooks.SetContinueVisible(false);
  hooks.SetBusyPointer(true);
  hooks.Yield();
  run.stepFlag = true;
  hooks.ShowWaitLabel({248.0 * display.horizontalFactor, 17.0 * display.verticalFactor,
                       9.0 * display.fontFactor, true});
  hooks.Yield();
  run.redrawFlag = true;

  DrawAnalysisInputPanel(state, target, target, hooks);

  // The table as the run began with it: scale 1, enlarged again as the walks need it.
  NotchAnalysisStatus status = NotchAnalysisStatus::kCompleted;
  const CurveTableStatus table =
      BuildCyclicCurveTable(state.problem, state.material, state.notch, state.table);
  if (table != CurveTableStatus::kBuilt) {
    hooks.prompter().Message(CurveTableMessage(table, state.material), " Stress-Strain Analysis",
                             platform::runtime::Icon::Exclamation);
    status = NotchAnalysisStatus::kTableFailed;
  }

  const bool history = state.problem.loadingKind == loading_kind::kHistory;
  if (!history) {
    state.loading.scale = 1.0f;
    BuildLoadSequence(state.problem, state.notch, state.loading, state.simulation, state.sequence);
  }

  SilentHooks silent(hooks);
  if (status == NotchAnalysisStatus::kCompleted) {
    run.runMode = run_mode::kScalingPass;
    status = ScaleStressStrainPlot(state, target, silent);
  }
  if (status == NotchAnalysisStatus::kCompleted) {
    run.runMode = run_mode::kNormal;
    state.result.life = 0;
    status = AnalyseSelectedSequence(state, target, nullptr, silent);
  }

  if (history) {
    const SelectedRecordFacts record = SelectedRecord(state);
    CopySavedHistory(state.sequence, record.historyPoints);
    state.sequence.pointCount = static_cast<float>(record.historyPoints);
  }

  hooks.SetBusyPointer(false);
  hooks.HideWaitLabel();
  hooks.SetContinueVisible(true);
  run.redrawFlag = false;
  return status;
}

}  // namespace tiven::engine
