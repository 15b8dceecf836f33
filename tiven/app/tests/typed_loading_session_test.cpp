// The constant amplitude a user types, through the composed program: the start-up problem and a
// typed amplitude give the lives worked out independently below, also after the job was saved
// and opened again in a fresh program; the damage chart of such a run shows its one bar; a
// deterministic run after a simulation of the load multiplier or of Sr uses the nominal values
// again; a history record analysed as a constant amplitude takes the extremes of the history
// window also in a master curve over the residual stress; and a scaled history stays scaled in
// the summary after its run.
//
// The program starts in a work folder holding the example files; messages are answered by the
// scripted prompter, file dialogs and pop-ups by the modal closer.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/warranty/warranty_dialog.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

// ---------------------------------------------------------------------------------------------
// The life of a constant amplitude Sa about a zero mean at a notch Kt in nominal stresses, worked
// out here from the published method, independently of the program's code: the cyclic curve of
// Ramberg and Osgood, e = S/E + (S/K')^(1/n'), taken as the program's table of straight segments
// (first point at K' (1.4E-6)^n' rounded to whole MPa, then 49 equal steps of that point / 20
// times the table scale, rounded; the scale grows by 1.2 until the walk fits); Neuber's rule
// Kt^2 S e = sigma epsilon for the nominal point (S, e) and the local point on that curve, on
// the first loading and, doubled by Masing, on the reversal; the strain-life curve with
// Morrow's mean-stress correction, ea = (Sf' - sm)/E (2N)^b + ef' (2N)^c, solved for N by
// bisection; a strain range at or below the fatigue limit range 2 (Sf' - sm)/E (2No)^b lives
// for ever (returned as infinity).
struct Material {
  double E, K, n, Sf, b, ef, c, twoNo;
};

struct CurveTable {
  std::array<double, 52> st{}, et{};
  double Strain(double s) const {  // on the first-loading curve, straight between points
    for (int i = 1; i <= 50; ++i) {
      if (s <= st[i + 1]) return et[i] + (et[i + 1] - et[i]) * (s - st[i]) / (st[i + 1] - st[i]);
    }
    return NAN;
  }
  double Top() const { return st[51]; }
};

CurveTable Table(const Material& m, float scale) {
  CurveTable t;
  t.st[2] = std::nearbyint(m.K * std::pow(1.4e-6, m.n));
  t.et[2] = t.st[2] / m.E + 1.4e-6;
  const double step = std::nearbyint(t.st[2] / 20 * scale);
  for (int i = 3; i <= 51; ++i) {
    t.st[i] = t.st[i - 1] + step;
    t.et[i] = t.st[i] / m.E + std::pow(t.st[i] / m.K, 1 / m.n);
  }
  return t;
}

// The stress x on the curve whose product x f(x) is `product` (f rises with x), by bisection.
template <class F>
double SolveProduct(double product, double top, F f) {
  double lo = 0, hi = top;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (mid * f(mid) < product ? lo : hi) = mid;
  }
  return lo;
}

double IndependentLife(const Material& m, double kt, double sa) {
  float scale = 1.0f;
  for (;;) {
    const CurveTable t = Table(m, scale);
    auto first = [&](double s) { return t.Strain(s); };
    auto doubled = [&](double range) { return 2 * t.Strain(range / 2); };
    const bool fits = sa <= t.Top() && t.Top() * t.Strain(t.Top()) >= kt * kt * sa * t.Strain(sa);
    if (!fits) {
      scale *= 1.2f;
      continue;
    }
    // First loading to Sa, then the reversal of range 2 Sa that the closing excursion repeats.
    const double upper = SolveProduct(kt * kt * sa * t.Strain(sa), t.Top(), first);
    const double range = SolveProduct(kt * kt * 2 * sa * doubled(2 * sa), 2 * t.Top(), doubled);
    const double mean = upper - range / 2;
    const double strainRange = doubled(range);
    const double limit = 2 * (m.Sf - mean) / m.E * std::pow(m.twoNo, m.b);
    if (strainRange <= limit) return INFINITY;
    double lo = 0, hi = 20;  // log10 of 2N
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      const double r = std::pow(10.0, mid);
      const double amplitude = (m.Sf - mean) / m.E * std::pow(r, m.b) + m.ef * std::pow(r, m.c);
      (amplitude > strainRange / 2 ? lo : hi) = mid;
    }
    return std::pow(10.0, lo) / 2;
  }
}

// The start material: Sf' 1000 MPa, b -0.096, ef' 0.234, c -0.212, K' 1000 MPa, n' 0.2,
// E 207000 MPa, 2No 2E+9 reversals.
constexpr Material kStartMaterial{207000, 1000, 0.2, 1000, -0.096, 0.234, -0.212, 2e9};

// The bar fill of the damage chart on the screen.
constexpr QRgb kDamageBarFill = 0xFFC080;

class TypedLoadingSessionTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_typed_loading_", true);
    CopyExamples();
  }

  // A fresh program in the work folder, its warranty accepted: the Analysis Options are up.
  void StartProgram() { StartWithWarrantyAccepted(); }

  // Into a box by a click on its caption, everything selected, typed, Tab out.
  void TypeInto(const std::string& label, const std::string& box, const std::string& text) {
    Click(label);
    TypeIntoBox(Control<pui::TextBox>(box), text);
  }
  // The panel's OK with the options chosen by their option buttons, then the input windows.
  void CommitOptions(const std::vector<std::string>& options) {
    if (!Control("frm_analysis")->isVisible()) Menu("mnu_target");
    for (const std::string& option : options) Click(option);
    Click("cmd_analysis_done");
    ASSERT_FALSE(Control("frm_analysis")->isVisible());
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  }
  // A fresh start with a history loading: record 2 of the example loading database (-20 to 130
  // MPa) selected in its panel and scaled by 2 in the history window of a single case.
  void StartWithHistoryRecord2ScaledBy2() {
    StartProgram();
    Click("chk_history");
    Click("cmd_analysis_done");
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    ASSERT_EQ(state().loadingDatabase.recordCount, 3);
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
    Click("Cmd_Load_Db_Next");
    ASSERT_EQ(window().Panels().loadingDatabase->browsedRecord, 2);
    Click("Cmd_Load_Db_OK");
    ASSERT_EQ(state().loading.record, 2);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_Hist")->isVisible());
    TypeInto("SHSmax", "SHscalt(0)", "2");
    ASSERT_FLOAT_EQ(state().sequence.smax, 260.0f);
    ASSERT_FLOAT_EQ(state().sequence.smin, -40.0f);
  }
  // Run > Calculate of a probabilistic problem: 100 samples typed into "MCS Options", Run, then
  // Continue after the reference sample.
  void SimulateHundredSamples() {
    Menu("mnu_calculate");
    ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
    Click("No_simult");
    TypeIntoBox(Control<pui::TextBox>("No_simult"), "100");
    Click("cmd_MCS_opt(0)");
    ASSERT_TRUE(window().Show().isVisible());
    ClickShow("Cmd_Cont");
    ASSERT_EQ(state().simulation.sampleCounter, 100);
  }
  // Run > Calculate and Continue: the caption of the result label.
  std::string CalculateAndContinue() {
    Menu("mnu_calculate");
    EXPECT_TRUE(window().Show().isVisible());
    QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(window().isVisible());
    return Control<pui::Label>("Result")->Caption();
  }
  // The life in cycles of a caption "Fatigue life:   1.234E+05 [cyc] "; NAN for any other.
  static double CyclesOf(const std::string& caption) {
    const std::string prefix = "Fatigue life:   ";
    if (caption.rfind(prefix, 0) != 0 || caption.find(" [cyc] ") == std::string::npos) return NAN;
    return std::strtod(caption.c_str() + prefix.size(), nullptr);
  }
  void FileDialogMenu(int index, const std::string& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path));
    Menu(window().menus().Find("mnu_start", index), "mnu_start");
    EXPECT_EQ(closer.pending(), 0u);
  }

};

// The start-up problem (a constant amplitude of 100 MPa range about a zero mean, Kt 3, nominal
// stresses, Neuber, Morrow, the start material) and amplitudes typed into the loading window:
// each Calculate gives the life worked out above, and the job saved with it gives the same life
// when a fresh program opens it.
TEST_F(TypedLoadingSessionTest, TypedConstantAmplitudeGivesItsLifeAlsoInAReopenedJob) {
  const struct {
    const char* typedAmplitude;  // empty: the start value
    double amplitude;
  } cases[] = {{"", 50}, {"100", 100}, {"75", 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amplitude);
    StartProgram();
    CommitOptions({});
    ASSERT_TRUE(Control("frm_Spectr")->isVisible());
    if (*c.typedAmplitude != 0) TypeInto("SSmax(0)", "SSmaxt(0)", c.typedAmplitude);
    EXPECT_EQ(Control<pui::TextBox>("SSmaxt(0)")->Text(), rt::Format(c.amplitude, "0.0"));
    const double expected = IndependentLife(kStartMaterial, 3.0, c.amplitude);
    ASSERT_TRUE(std::isfinite(expected));
    const std::string caption = CalculateAndContinue();
    const double cycles = CyclesOf(caption);
    // The search of the program ends within 0.1 % of the strain range: the life within 1 %.
    EXPECT_NEAR(cycles, expected, 0.01 * expected) << caption;
    EXPECT_TRUE(prompter().asked().empty());

    const std::string job =
        (folder_ / ("typed" + std::to_string(static_cast<int>(c.amplitude)) + ".ins")).string();
    FileDialogMenu(1, job);
    ASSERT_TRUE(fs::exists(job));
    EXPECT_TRUE(prompter().asked().empty());
    StartProgram();
    Click("cmd_analysis_cancel");
    FileDialogMenu(0, job);
    EXPECT_EQ(state().loading.source, 2);

    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    EXPECT_EQ(CalculateAndContinue(), caption);
    EXPECT_TRUE(prompter().asked().empty());
  }
}

// After a constant-amplitude run the display pop-up of the cyclic-curve quarter shows the damage
// chart: one bar of the one cycle across the whole plot area.
TEST_F(TypedLoadingSessionTest, DamageChartOfAConstantAmplitudeShowsOneFullBar) {
  StartProgram();
  CommitOptions({});
  TypeInto("SSmax(0)", "SSmaxt(0)", "100");
  ASSERT_TRUE(std::isfinite(CyclesOf(CalculateAndContinue())));
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Display Damage"));
    QWidget* cyclic = Control("Pic_Cyc");
    QTest::mouseClick(cyclic, Qt::RightButton, {}, QPoint(cyclic->width() / 2, 20));
    Settle();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_TRUE(Control("frm_Dam")->isVisible());
  auto* damage = Control<pui::PictureBox>("Pic_Dam");
  ASSERT_TRUE(damage->isVisible());
  // The plot area spans 0.1 to 0.9 of the width and 0.15 to 0.9 of the height, the y axis
  // upward: the bar is filled from the left to the right edge along the middle of the area.
  const QImage image = damage->Image();
  const int y = image.height() / 2;
  int filled = 0;
  for (int x = 0; x < image.width(); ++x) filled += (image.pixel(x, y) & 0xFFFFFF) == kDamageBarFill;
  EXPECT_GT(filled, image.width() * 3 / 4) << "of " << image.width();
  EXPECT_EQ(image.pixel(image.width() * 12 / 100, y) & 0xFFFFFF, kDamageBarFill);
  EXPECT_EQ(image.pixel(image.width() * 88 / 100, y) & 0xFFFFFF, kDamageBarFill);
}

// A simulation with a random load multiplier, or a random residual stress, then the problem
// made deterministic again: the life is the deterministic life from before the simulation, not
// that of the last sample (which left its multiplier, or its Sr, in the records).
TEST_F(TypedLoadingSessionTest, DeterministicRunAfterASimulationUsesTheNominalValues) {
  const struct {
    const char* what;
    const char* sr;   // typed Sr; none: 0
    const char* tag;  // the tag whose random-variable panel is opened
    const char* cov;
    const char* tagCaption;
  } cases[] = {{"load multiplier", nullptr, "load_distr(1)", "0.1", "{N10}"},
               {"residual stress", "50", "Sr_distr", "0.3", "{N30}"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartProgram();
    CommitOptions({});
    TypeInto("SSmax(0)", "SSmaxt(0)", "100");
    if (c.sr != nullptr) TypeInto("ResStr(0)", "REsStrt(0)", c.sr);
    const float sr = state().notch.residualStress;
    const std::string deterministic = CalculateAndContinue();
    ASSERT_TRUE(std::isfinite(CyclesOf(deterministic))) << deterministic;

    CommitOptions({"chk_SCF"});  // "Probabilistic"
    ASSERT_EQ(state().problem.runKind, engine::run_kind::kProbabilistic);
    // A normal distribution with the case's coefficient of variation, chosen in the
    // random-variable panel that the tag opens.
    Click(c.tag);
    ClickShow("chk_distr(2)");
    TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), c.cov);
    ClickShow("cmd_ok");
    EXPECT_EQ(Control<pui::Label>(c.tag)->Caption(), c.tagCaption);
    ASSERT_NO_FATAL_FAILURE(SimulateHundredSamples());
    ASSERT_TRUE(state().randomVariables.loadMultiplier != 1.0f ||
                state().notch.residualStress != sr)
        << "nothing was drawn";
    ShowMenu("mnu_back");
    ASSERT_TRUE(window().isVisible());

    CommitOptions({"chk_load"});  // "Deterministic"
    ASSERT_EQ(state().problem.runKind, engine::run_kind::kDeterministic);
    EXPECT_EQ(CalculateAndContinue(), deterministic);
  }
}

// Record 2 of the example loading database is a history (-20 to 130 MPa). Scaled by 2 in the
// history window of a single case and then analysed as a constant amplitude in a master curve
// over the residual stress, the constant amplitude takes the scaled history's extremes: a range
// of 300 MPa about a mean of 110 MPa, an amplitude of 150 MPa in the loading window.
TEST_F(TypedLoadingSessionTest, MasterCurveOverSrTakesTheExtremesOfTheHistoryWindow) {
  ASSERT_NO_FATAL_FAILURE(StartWithHistoryRecord2ScaledBy2());

  CommitOptions({"chk_master", "Chk_Resid", "chk_constant"});
  ASSERT_EQ(state().problem.caseKind, engine::case_kind::kMasterCurve);
  ASSERT_EQ(state().problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_FLOAT_EQ(state().loading.rangeMax, 300.0f);
  EXPECT_FLOAT_EQ(state().loading.range, 300.0f);
  EXPECT_FLOAT_EQ(state().loading.base, 110.0f);
  ASSERT_TRUE(Control("frm_Spectr")->isVisible());
  EXPECT_EQ(Control<pui::TextBox>("SSmaxt(0)")->Text(), "150.0");
}

// A single case of record 2 (a history of -20 to 130 MPa) scaled by 2 in the history window:
// after Calculate and Continue the summary report and the history window still show the loading
// the life was computed with, Smax = 2 x 130 = 260 and Smin = 2 x -20 = -40 MPa, and the next
// Calculate gives the same life.
TEST_F(TypedLoadingSessionTest, ScaledHistoryStaysScaledInTheSummaryAfterTheRun) {
  ASSERT_NO_FATAL_FAILURE(StartWithHistoryRecord2ScaledBy2());

  const std::string caption = CalculateAndContinue();
  ASSERT_NE(caption.find("Fatigue life:"), std::string::npos) << caption;
  const std::string summary = (folder_ / "scaled.txt").string();
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(summary));
    Menu("mnu_pfile");
    EXPECT_EQ(closer.pending(), 0u);
  }
  std::ifstream in(summary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Smax =  260.0"), std::string::npos) << text;
  EXPECT_NE(text.find("Smin =  -40.0"), std::string::npos) << text;

  ASSERT_TRUE(Control("frm_Hist")->isVisible());
  EXPECT_EQ(Control<pui::TextBox>("SHscalt(0)")->Text(), "2.0");
  EXPECT_EQ(CalculateAndContinue(), caption);
}

}  // namespace
}  // namespace tiven
