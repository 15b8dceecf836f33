// A probabilistic run of the start-up example driven as a user drives it: the sample size typed
// into "MCS Options", O&K, and the results page at the end; the views, papers and fits chosen
// from the pop-ups; a Pf typed into the readout gives the life of the empirical tail readout,
// and that life typed back gives its Pf. The option boxes and the sample-size field are checked
// against their rules.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/ui/mcs_options_panel.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "kavro/app/tests/wired_main_test.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class McsWindowsTest : public app::WiredMainTest {
 protected:
  McsResultsPage& Page() { return *windows_->mcsResults; }
  // Types into a field and leaves it with Tab (the main window) or Enter (the readouts).
  void Type(pui::TextBox* box, const std::string& text, bool enter = false) {
    // A window hidden and shown again takes the focus only once it is active again.
    if (!box->window()->isActiveWindow()) QApplication::setActiveWindow(box->window());
    box->setFocus();
    QApplication::processEvents();
    ::common::testing::TypeOver(box, text, enter ? Qt::Key_Return : Qt::Key_Tab);
    QApplication::processEvents();
  }
  // A click on the indicator of an option or check box (its text may end before the middle).
  static void ClickBox(QWidget* box) {
    ::common::testing::ClickAt(box);
    QApplication::processEvents();
  }
  QImage Diagram() { return ShowControl("pic_diag")->grab().toImage(); }
  std::string FrameCaption() { return ShowControl<pui::Frame>("frm_diag")->Caption(); }

  // The start-up example as a probabilistic crack-growth run with a log-normal C (C.O.V. 0.2)
  // and a normal initial crack (C.O.V. 0.1), Calculate pressed.
  void PrepareRun() {
    State& s = *state_;
    s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
    s.loading.smax = 250;
    s.loading.smin = 0;
    const struct {
      int slot;
      std::int16_t type;
      float cov;
    } randoms[] = {{slot::kC, distribution::kLogNormal, 0.2f},
                   {slot::kInitialCrack, distribution::kNormal, 0.1f}};
    for (const auto& r : randoms) {
      RandomVariableSlot& v = s.mcs.slots[r.slot];
      v.type = r.type;
      v.cov = r.cov;
      const DistributionParameters p = ComputeUnitMeanParameters(r.type, r.cov).parameters;
      v.a = p.a;
      v.b = p.b;
      const PlotRange range = DistributionPlotRange(r.type, p.a, p.b);
      v.xMin = range.xMin;
      v.xMax = range.xMax;
    }
    s.ui.ready = 1;
    s.ui.loadingReady = true;
    main_->menus().Item("mnu_calculate")->SetEnabled(true);
    ::common::testing::Choose(main_->menus().Item("mnu_calculate"));
    QApplication::processEvents();
  }

};

TEST_F(McsWindowsTest, ProbabilisticRunEndsOnTheResultsPageAndItsViewsAndReadoutsWork) {
  PrepareRun();
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(Control<pui::CommandButton>("cmd_MCS_opt(1)")->Caption(), "&Cancel");
  Type(Control<pui::TextBox>("No_simult"), "300");
  auto* randomStart = Control<pui::CheckBox>("chk_StartNo(0)");
  ClickBox(randomStart);  // no Random Start: the same seeds every run
  EXPECT_EQ(state_->mcs.randomStart, 0);
  EXPECT_EQ(state_->mcs.requestedSampleCount, 300);
  QTest::mouseClick(Control<pui::CommandButton>("cmd_MCS_opt(0)"), Qt::LeftButton);
  QApplication::processEvents();

  // The run ended on the page: frame hidden, "&Brake" kept, the page shown in mode 5.
  EXPECT_FALSE(Control("Frm_MCS_opt")->isVisible());
  EXPECT_EQ(Control<pui::CommandButton>("cmd_MCS_opt(1)")->Caption(), "&Brake");
  EXPECT_EQ(Control<pui::TextBox>("No_simult")->Text(), "300");
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  EXPECT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(FrameCaption(), "Life Distribution");
  EXPECT_EQ(state_->mcs.sampleCounter, 300);
  EXPECT_TRUE(main_->menus().Find("mnu_MCSres_LO", 0)->Enabled());
  // 300 samples: R = 1 - 1/300, so Pf reads 1/300.
  pui::TextBox* pf = ShowControl<pui::TextBox>("Res_probT(0)");
  pui::TextBox* life = ShowControl<pui::TextBox>("Res_probT(1)");
  EXPECT_TRUE(pf->isVisible());
  EXPECT_EQ(pf->Text(), "3.333E-3");
  EXPECT_EQ(ShowControl<pui::Label>("Res_prob(1)")->Caption(), "Fit:  No Fit  ");
  // The start-up loading is of constant amplitude: lives in cycles.
  ASSERT_EQ(state_->problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(ShowControl<pui::Label>("Res_prob(0)")->Caption(), "Life  T [cyc] ");
  const double f = state_->run.cyclesPerBlock;

  // Views, papers and fits redraw the diagram.
  struct View {
    int display;  // pop_aNK index, or -1 for a fit
    int fit;      // pop_dispR index when display is -1
    const char* caption;
  };
  const View views[] = {{1, 0, "Probability Plot  {Log-norm}"},
                        {2, 0, "Probability Plot  {Weibull}"},
                        {-1, 1, "Probability Plot  {Log-norm}"},
                        {-1, 2, "Probability Plot  {Weibull}"},
                        {0, 0, "Life Distribution"},
                        {-1, 0, "Life Distribution"}};
  QImage before = Diagram();
  for (const View& v : views) {
    SCOPED_TRACE(v.caption);
    if (v.display >= 0) {
      main_->Show().menus().Item(pui::ControlName("pop_aNK", v.display))->action()->trigger();
    } else {
      Page().LabelMouseDown(1, 1);  // the left button sets the fit items
      main_->Show().menus().Item(pui::ControlName("pop_dispR", v.fit))->action()->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(FrameCaption(), v.caption);
    const QImage after = Diagram();
    if (v.display == -1 && v.fit == 2) shots::KavroShot("weibull_fit.png", after);
    EXPECT_NE(after, before);
    before = after;
  }
  EXPECT_EQ(state_->mcs.fitType, fit::kNone);
  for (const auto& q : prompter_.asked()) {
    EXPECT_NE(q.title, "Fatigue Life") << q.text;
  }

  // Pf 0.1 without a fit: the 30th smallest of the 300 results (round(0.1 x 300)); that life
  // typed back gives Pf = 29 / 300, the share below the first result not under it.
  Type(pf, "0.1", true);
  EXPECT_EQ(state_->mcs.readoutMode, 0);
  const float tr = state_->mcs.results[30];
  ASSERT_GT(tr, 0);
  ASSERT_LT(state_->mcs.results[29], tr) << "the test needs the 30th result to stand alone";
  EXPECT_EQ(state_->mcs.targetQuantile, tr);
  EXPECT_EQ(life->Text(), rt::Format(tr * f, "0.0##E+##"));
  // A life typed between the 29th and the 30th result: the 30th is the first not below it.
  const double between = (state_->mcs.results[29] + tr) / 2 * f;
  Type(life, rt::NumberText(between), true);
  EXPECT_EQ(state_->mcs.readoutMode, 1);
  EXPECT_NEAR(1 - state_->mcs.reliability, 29 / 300.0, 1e-9);
  EXPECT_EQ(pf->Text(), "9.667E-2");
  shots::KavroShot("results_page.png", main_->Show().grab());

  // Print Screen to a file draws the page on the export picture: frames, panel and diagram.
  const fs::path bmp = folder_ / "page.bmp";
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(bmp.string()));
    main_->Show().menus().Item("mnu_pbmp")->action()->trigger();
    QApplication::processEvents();
  }
  ASSERT_TRUE(fs::exists(bmp));
  const QImage page(QString::fromStdString(bmp.string()), "BMP");
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 2000);
  shots::KavroShot("results_page_bitmap.png", page);

  // The sorted result file opened again from the main window's "&Open File...": the page of
  // the same 300 results, with the readouts reset.
  const std::string saved = state_->mcs.resultFilePath;
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(saved));
    main_->menus().Find("mnu_MCSres_LO", 1)->action()->trigger();
    QApplication::processEvents();
  }
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  EXPECT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(state_->mcs.sampleCounter, 300);
  EXPECT_EQ(state_->mcs.fitType, fit::kNone);
  EXPECT_EQ(ShowControl<pui::Label>("Res_prob(1)")->Caption(), "Fit:  No Fit  ");
  EXPECT_EQ(pf->Text(), "1.00E-3");  // R back to 0.999
}

// A result file holding fewer than two failures gives no distribution to draw: opened from the
// main window's "&Open File...", it shows the message and leaves the results page closed.
TEST_F(McsWindowsTest, AResultFileWithFewerThanTwoFailuresShowsTheMessageInsteadOfThePage) {
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  state_->ui.ready = 1;
  const struct {
    const char* name;
    float failure;  // the one failure among twelve samples; the other eleven run out
  } cases[] = {{"one finite life", 250.0f}, {"one immediate failure", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    McsResultHeader header = MakeRunHeader(*state_);
    header.sampleCount = 12;
    std::vector<float> values(13, 1e30f);  // entries 1 to 12; entry 0 is not written
    values[1] = c.failure;
    const fs::path file = folder_ / "few.ppr";
    WriteSortedCopy(file, header, values, 12, false, 0, 300.0f);
    const std::size_t before = prompter_.asked().size();
    {
      pui::ModalCloser closer;
      closer.Expect(pui::AcceptFile(file.string()));
      main_->menus().Find("mnu_MCSres_LO", 1)->action()->trigger();
      QApplication::processEvents();
    }
    ASSERT_EQ(prompter_.asked().size(), before + 1);
    EXPECT_EQ(prompter_.asked()[before].text, " Insufficient Number of Simulations! ");
    EXPECT_EQ(prompter_.asked()[before].title, "MCS Simulation");
    EXPECT_NE(state_->showMode.mode, shell::show_mode::kMcsResults);
    EXPECT_FALSE(main_->Show().isVisible());
  }
}

// Median-rank regression as the textbooks state it: the least-squares line of
// ln(ln(1 / (1 - F))) on ln x over the values x with their ranks F = (i - 0.3) / (n + 0.4);
// a Weibull F(x) = 1 - exp(-(x / A)^B) is the line of slope B through ln A on the x axis.
struct WeibullLine {
  double shape, scale;
};
WeibullLine RankRegression(const std::vector<double>& x) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double lx = std::log(x[i]);
    const double y = std::log(std::log(1.0 / (1.0 - (static_cast<double>(i + 1) - 0.3) / (n + 0.4))));
    sx += lx;
    sy += y;
    sxx += lx * lx;
    sxy += lx * y;
  }
  const double shape = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {shape, std::exp(-(sy - shape * sx) / n / shape)};
}

// The Weibull fit of the page over 2000 lives drawn from a known Weibull (shape 2): the life it
// reads at Pf = 1E-3 (the Pf of an opened file) is that of the rank regression above over the
// results the fit holds (the M smallest, as fractions of Tmax), read through the page's model
// Pf = F (1 - exp(-(x / A)^B)) / I, with F = M / n and I = 1 - exp(-(1 / A)^B) the share of
// the fitted distribution below Tmax.
TEST_F(McsWindowsTest, TheWeibullFitReadsTheLifeOfTheRankRegressionAtTheFailureProbability) {
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  state_->ui.ready = 1;
  constexpr int kN = 2000;
  constexpr double kShape = 2.0, kScale = 2.0e5;
  std::mt19937_64 stream(2);
  std::vector<float> values(kN + 1, 0.0f);  // entries 1 to n; entry 0 is not written
  for (int i = 1; i <= kN; ++i) {
    const double u = (static_cast<double>(stream() >> 11) + 0.5) / 9007199254740992.0;  // 2^53
    values[i] = static_cast<float>(kScale * std::pow(-std::log1p(-u), 1.0 / kShape));
  }
  std::sort(values.begin() + 1, values.end());
  McsResultHeader header = MakeRunHeader(*state_);
  header.sampleCount = kN;
  const fs::path file = folder_ / "weibull.ppr";
  WriteSortedCopy(file, header, values, kN, false, 0, static_cast<float>(kScale));
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file.string()));
    main_->menus().Find("mnu_MCSres_LO", 1)->action()->trigger();
    QApplication::processEvents();
  }
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  pui::TextBox* pf = ShowControl<pui::TextBox>("Res_probT(0)");
  pui::TextBox* life = ShowControl<pui::TextBox>("Res_probT(1)");
  ASSERT_EQ(pf->Text(), "1.00E-3");
  Page().LabelMouseDown(1, 1);
  main_->Show().menus().Item(pui::ControlName("pop_dispR", 2))->action()->trigger();
  QApplication::processEvents();
  const McsState& mcs = state_->mcs;
  ASSERT_EQ(mcs.fitType, fit::kWeibull);
  EXPECT_EQ(ShowControl<pui::Label>("Res_prob(1)")->Caption(), "Fit:  Weibull ");
  ASSERT_EQ(pf->Text(), "1.00E-3");

  const std::int32_t m = mcs.histogramMaxIndex;
  const double tmax = mcs.histogramMax;
  ASSERT_GE(m, 30);
  ASSERT_LE(m, kN);
  // The results as the file holds them and the page read them back.
  ASSERT_EQ(tmax, mcs.results[m]) << "Tmax is not the M-th smallest result";
  std::vector<double> x;
  for (int i = 1; i <= m; ++i) {
    ASSERT_NEAR(mcs.results[i] / values[i], 1.0, 1e-6) << "result " << i << " was not read back";
    x.push_back(mcs.results[i] / tmax);
  }
  const WeibullLine line = RankRegression(x);
  const double area = 1.0 - std::exp(-std::pow(1.0 / line.scale, line.shape));
  const double share = static_cast<double>(m) / kN;
  const double expected =
      tmax * line.scale * std::pow(-std::log(1.0 - area * 1e-3 / share), 1.0 / line.shape);
  EXPECT_NEAR(mcs.targetQuantile / expected, 1.0, 1e-3)
      << "the page's life at Pf = 1E-3 is not that of the median-rank regression (shape "
      << line.shape << ", scale " << line.scale << " of Tmax " << tmax << ")";
  const double f = state_->run.cyclesPerBlock;
  EXPECT_EQ(life->Text(), rt::Format(mcs.targetQuantile * f, "0.0##E+##"));
}

TEST_F(McsWindowsTest, BrakeEndsTheRunAfterTheSampleInProgressAndASecondOkDoesNothing) {
  PrepareRun();
  Type(Control<pui::TextBox>("No_simult"), "2000");
  ClickBox(Control<pui::CheckBox>("chk_StartNo(2)"));  // the standard algorithm: slower samples
  ASSERT_EQ(state_->mcs.fastSimulation, 0);
  auto* ok = Control<pui::CommandButton>("cmd_MCS_opt(0)");
  auto* brake = Control<pui::CommandButton>("cmd_MCS_opt(1)");
  int clicks = 0;
  // Once samples are being drawn, while the run lets the window's events run: OK once more,
  // then "&Brake".
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (state_->mcs.sampleCounter < 2) return;
    timer.stop();
    ++clicks;
    EXPECT_EQ(brake->Caption(), "&Brake");
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(brake, Qt::LeftButton);
  });
  timer.start();
  QTest::mouseClick(ok, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(state_->mcs.sampleCounter, 0);
  EXPECT_LT(state_->mcs.sampleCounter, 2000);
  EXPECT_FALSE(Control("Frm_MCS_opt")->isVisible());
  EXPECT_FALSE(main_->menus().Find("mnu_MCSres_LO", 0)->Enabled());
  EXPECT_NE(state_->showMode.mode, shell::show_mode::kMcsResults);
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(Control<pui::TextBox>("No_simult")->Text(), "2000");
}

TEST_F(McsWindowsTest, ReadoutFieldsRefuseValuesOutsideTheirRanges) {
  PrepareRun();
  Type(Control<pui::TextBox>("No_simult"), "300");
  ClickBox(Control<pui::CheckBox>("chk_StartNo(0)"));
  QTest::mouseClick(Control<pui::CommandButton>("cmd_MCS_opt(0)"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  const McsState& mcs = state_->mcs;
  ASSERT_EQ(mcs.failureCount, 300) << "every sample fails in this run";
  const double f = state_->run.cyclesPerBlock;
  const double smallest = mcs.smallestPositive * f;
  const double largest = mcs.largestFinite * f;
  auto life = [](double v) { return rt::Format(v, "0.0##E+##"); };
  auto plain = [](double v, const char* mask) {
    return rt::NumberText(static_cast<float>(rt::Val(rt::Format(v, mask))));
  };
  struct Case {
    int field;
    std::string typed;
    std::string message;
    std::string title;
    std::string shown;
  };
  const std::string incorrect = "Sorry, Data Incorrect!";
  const Case cases[] = {
      {0, "0.0005", "Sorry, Insufficient sampling!\rInput corrected.", "Reliability", "3.333E-3"},
      {0, "1", incorrect + " ", "Reliability", plain(0.999, "0.00#E+##")},
      {1, "0", incorrect, "Fatigue Life", "0"},
      {1, "1", incorrect + " (Tr < " + life(smallest) + ")", "Fatigue Life",
       plain(1.001 * smallest, "0.0##E+##")},
      {1, "1E12", incorrect + " (Tr > " + life(0.999 * largest) + ")", "Fatigue Life",
       plain(0.998 * largest, "0.0##E+##")},
      {2, "1", incorrect + " (Le.Teil < Min * 130% = " + life(1.299 * smallest) + ")",
       "Fatigue Life", plain(1.3 * smallest, "0.0##E+##")},
      {2, "1E12", incorrect + " (Le.Teil > " + life(0.999 * largest) + ")", "Fatigue Life",
       plain(0.999 * largest, "0.0##E+##")},
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.typed);
    auto* field = ShowControl<pui::TextBox>(pui::ControlName("Res_probT", c.field));
    const std::size_t before = prompter_.asked().size();
    Type(field, c.typed, true);
    ASSERT_GT(prompter_.asked().size(), before);
    EXPECT_EQ(prompter_.asked()[before].text, c.message);
    EXPECT_EQ(prompter_.asked()[before].title, c.title);
    EXPECT_EQ(field->Text(), c.shown);
    EXPECT_EQ(mcs.readoutLock, 0);
    // The corrected value is taken when the field is left again.
    ShowControl("pic_diag")->setFocus();
    QApplication::processEvents();
  };
  for (const Case& c : cases) check(c);

  // With a log-normal fit the Pf reaches down to 1E-6, and up to the share a/N of the results
  // not above the histogram maximum (a = M < n: a longer left tail would reach further).
  Page().LabelMouseDown(1, 1);
  main_->Show().menus().Item(pui::ControlName("pop_dispR", 1))->action()->trigger();
  QApplication::processEvents();
  ASSERT_EQ(mcs.fitType, fit::kLogNormal);
  const double N = mcs.sampleCounter;
  const double a = mcs.histogramMaxIndex;
  ASSERT_GT(a, 0);
  ASSERT_LT(a, mcs.failureCount) << "the message names the longer left tail only when a < n";
  ASSERT_LT(a / N, 0.998) << "the test needs room between a/N and the upper limit 0.9991";
  const Case fitted[] = {
      {0, "5E-7", incorrect + " (Pf < 1E-6)", "Reliability", plain(1e-6, "0.00#E+##")},
      {0, "0.998",
       incorrect + " (Pf > " + rt::Format(a / N, "0.00#E+##") + ")\r" +
           "Change input or increase Le.Tail ...",
       "Reliability", plain(a / N - 0.001, "0.00#E+##")},
  };
  for (const Case& c : fitted) check(c);
}

TEST_F(McsWindowsTest, EveryTagOpensThePanelOnItsSlotAndCancelLeavesTheSlot) {
  struct Case {
    const char* tag;
    bool secondary;  // the tag lies in the secondary window (the geometry picker)
    const char* group;
    int slot;
    const char* prefix;
  };
  const Case cases[] = {
      {"Crack_distr(1)", false, "Crack Geometry", slot::kAspectRatio, "Crack Shape,  a/c: "},
      {"load_distr(2)", false, "Loading Data", slot::kScaleFactor, "Scaling Factor,  k: "},
      {"dN_distr(0)", false, "Material Data", slot::kC, "Paris Constant,  C: "},
      {"dN_distr(3)", false, "Material Data", slot::kKth, "Threshold SIF,  DKth: "},
      {"geom_distr", true, "Component Geometry", slot::kWeldKt,
       "Stress Concentr. Factor,  Kt: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    state_->ui.ready = 1;
    auto* tag = c.secondary ? ShowControl<pui::Label>(c.tag) : Control<pui::Label>(c.tag);
    ASSERT_NE(tag, nullptr);
    const RandomVariableSlot before = state_->mcs.slots[c.slot];
    tag->Click();
    QApplication::processEvents();
    EXPECT_TRUE(ShowControl("frm_rand")->isVisible());
    EXPECT_EQ(ShowControl<pui::Frame>("frm_rand")->Caption(), c.group);
    EXPECT_EQ(state_->mcs.randIndex, c.slot);
    EXPECT_EQ(ShowControl<pui::Label>("Distr_Var")->Caption(),
              std::string("Variability of the ") + c.prefix + tag->Caption());
    ClickBox(ShowControl<pui::OptionButton>("chk_distr(4)"));  // Weibull, then Cancel
    QTest::mouseClick(ShowControl<pui::CommandButton>("cmd_cancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(state_->mcs.slots[c.slot].type, before.type);
    EXPECT_FALSE(ShowControl("frm_rand")->isVisible());
  }
  // A tag does nothing but beep while the window is busy.
  state_->ui.ready = 0;
  Control<pui::Label>("Crack_distr(0)")->Click();
  EXPECT_FALSE(ShowControl("frm_rand")->isVisible());
}

TEST_F(McsWindowsTest, DependentCOffersTheCorrelationWithN) {
  state_->ui.ready = 1;
  // n not random: no "Dependend".
  Control<pui::Label>("dN_distr(0)")->Click();
  QApplication::processEvents();
  EXPECT_FALSE(ShowControl("chk_distr(0)")->isVisible());
  QTest::mouseClick(ShowControl<pui::CommandButton>("cmd_cancel"), Qt::LeftButton);
  QApplication::processEvents();

  state_->mcs.slots[slot::kN].type = distribution::kNormal;
  state_->mcs.slots[slot::kC].type = distribution::kDependent;
  Control<pui::Label>("dN_distr(0)")->Click();
  QApplication::processEvents();
  EXPECT_TRUE(ShowControl("chk_distr(0)")->isVisible());
  EXPECT_TRUE(ShowControl<pui::OptionButton>("chk_distr(0)")->Value());
  EXPECT_TRUE(ShowControl("lab_corr(0)")->isVisible());
  auto* a = ShowControl<pui::TextBox>("txt_corr(0)");
  auto* b = ShowControl<pui::TextBox>("txt_corr(1)");
  ASSERT_TRUE(a->isVisible());
  EXPECT_EQ(a->Text(), "-6.63");
  EXPECT_EQ(b->Text(), "-1.19");
  struct Case {
    pui::TextBox* box;
    const char* typed;
    bool refused;
    const char* shown;
  };
  const Case cases[] = {{a, "-2", true, "-2.0"},   {a, "-7.25", false, "-7.25"},
                        {b, "0.5", true, "0.5"},   {b, "x", true, "0.0"},
                        {b, "-1.5", false, "-1.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t before = prompter_.asked().size();
    Type(c.box, c.typed);
    if (c.refused) {
      ASSERT_EQ(prompter_.asked().size(), before + 1);
      EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!");
      EXPECT_EQ(prompter_.asked().back().title, "(C - n) Correlation ");
    } else {
      EXPECT_EQ(prompter_.asked().size(), before);
    }
    EXPECT_EQ(c.box->Text().substr(0, std::string(c.shown).size()), c.shown);
  }
  EXPECT_FLOAT_EQ(state_->mcs.correlationA, -7.25f);
  EXPECT_FLOAT_EQ(state_->mcs.correlationB, -1.5f);
  // Another type hides the fields of the correlation.
  ClickBox(ShowControl<pui::OptionButton>("chk_distr(3)"));
  EXPECT_FALSE(a->isVisible());
  EXPECT_TRUE(ShowControl("lab_corr(0)")->isVisible());
}

TEST_F(McsWindowsTest, OptionBoxesChainAndTheirTags) {
  McsState& mcs = state_->mcs;
  auto box = [this](int i) { return Control<pui::CheckBox>(pui::ControlName("chk_StartNo", i)); };
  struct Step {
    int index;
    int value;
    int fsa, kth, kc;
    const char* algorithm;
    const char* threshold;
    const char* toughness;
  };
  // Unticking a Neglect box unticks the fast simulation; ticking it again ticks both.
  const Step steps[] = {{1, 0, 0, 0, 1, "/SSA", "/Kth", ""},
                        {2, 1, 1, 1, 1, "/FSA", "/NoKth", ""},
                        {3, 0, 0, 1, 0, "/SSA", "/NoKth", "/Kc"},
                        {2, 1, 1, 1, 1, "/FSA", "/NoKth", "/NoKc"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.index);
    ClickBox(box(s.index));
    EXPECT_EQ(box(s.index)->Value(), s.value);
    EXPECT_EQ(mcs.fastSimulation, s.fsa);
    EXPECT_EQ(mcs.neglectThreshold, s.kth);
    EXPECT_EQ(mcs.savedNeglectThreshold, s.kth);
    EXPECT_EQ(mcs.neglectToughness, s.kc);
    EXPECT_EQ(mcs.algorithmTag, s.algorithm);
    EXPECT_EQ(mcs.thresholdTag, s.threshold);
    EXPECT_EQ(mcs.toughnessTag, s.toughness);
  }
  // With the threshold box disabled the fast simulation ticks only the toughness box.
  ClickBox(box(3));  // unticks Kc and FSA
  box(1)->SetValue(0);
  box(1)->setEnabled(false);
  ClickBox(box(2));
  EXPECT_EQ(box(1)->Value(), 0);
  EXPECT_EQ(box(3)->Value(), 1);
}

TEST_F(McsWindowsTest, SampleSizeFieldRefusesCountsBelowOneHundred) {
  struct Case {
    const char* text;
    std::int32_t count;
    const char* message;  // empty when accepted
  };
  const Case cases[] = {{"99.6", 100, ""},
                        {"99.4", 100, "Sorry, Data is Incorrect! (No<100)"},
                        {"abc", 100, "Sorry, Data is Incorrect! "},
                        {"1E12", 100, "Sorry, Data is Incorrect! "},
                        // Up to 10^8, as --samples, --set samples= and the job file take it.
                        {"1E8", 100000000, ""},
                        {"100000001", 100000000, "Sorry, Data is Incorrect! "},
                        {"250.5", 250, ""}};
  main_->Show();
  auto* field = Control<pui::TextBox>("No_simult");
  Control("Frm_MCS_opt")->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t before = prompter_.asked().size();
    Type(field, c.text);
    EXPECT_EQ(state_->mcs.requestedSampleCount, c.count);
    if (c.message[0] == '\0') {
      EXPECT_EQ(prompter_.asked().size(), before);
    } else {
      ASSERT_EQ(prompter_.asked().size(), before + 1);
      EXPECT_EQ(prompter_.asked().back().text, c.message);
      EXPECT_EQ(prompter_.asked().back().title, "Number of Simulations");
      EXPECT_EQ(field->Text(), std::to_string(c.count));
    }
  }
}

TEST_F(McsWindowsTest, RandomVariablePanelEditsTheInitialCrackFromItsTag) {
  auto* tag = Control<pui::Label>("Crack_distr(0)");
  ASSERT_NE(tag, nullptr);
  const std::string startTag = tag->Caption();
  state_->ui.ready = 1;
  tag->Click();
  QApplication::processEvents();
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(ShowControl("frm_rand")->isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kRandomVariable);
  EXPECT_EQ(state_->mcs.randIndex, slot::kInitialCrack);
  EXPECT_EQ(ShowControl<pui::Frame>("frm_rand")->Caption(), "Crack Geometry");
  auto* variable = ShowControl<pui::Label>("Distr_Var");
  EXPECT_EQ(variable->Caption(), "Variability of the Crack Size,  a: " + startTag);
  EXPECT_FALSE(ShowControl("chk_distr(0)")->isVisible());  // "Dependend" is for C only
  EXPECT_TRUE(ShowControl<pui::OptionButton>("chk_distr(1)")->Value());  // None
  auto* cov = ShowControl<pui::TextBox>("txt_distr(0)");
  auto* xmin = ShowControl<pui::TextBox>("txt_distr(1)");
  auto* xmax = ShowControl<pui::TextBox>("txt_distr(2)");
  EXPECT_EQ(cov->Text(), "0");

  // Normal: the tag of C.O.V. 0.1, A = 1 and B = 0.1 shown, limits about four deviations out.
  ClickBox(ShowControl<pui::OptionButton>("chk_distr(2)"));
  EXPECT_EQ(state_->mcs.panelType, distribution::kNormal);
  EXPECT_EQ(variable->Caption(), "Variability of the Crack Size,  a: {N10}");
  EXPECT_EQ(cov->Text(), "0.10");
  EXPECT_EQ(ShowControl<pui::Label>("Distr_par(1)")->Caption(), "STDV:     B =  0.1");
  EXPECT_EQ(ShowControl<pui::Label>("Distr_par(2)")->Caption(), "Mean:     A =  1.0");
  EXPECT_NEAR(rt::Val(xmin->Text()), 0.6, 0.051);
  EXPECT_NEAR(rt::Val(xmax->Text()), 1.4, 0.051);

  // Field rules: (typed, field, message or empty, C.O.V. after).
  struct Case {
    int field;
    const char* typed;
    const char* message;
    const char* title;
    const char* shown;
  };
  // After the C.O.V. of 0.015 the limits are reset to about 1 -+ 4 x 0.015: 0.94 and 1.06.
  const Case cases[] = {
      {0, "0.0149", "", "", "0.015"},
      {0, "0.004", "C.O.V. out of range (0.01-1.0).", "Coefficienf of Variation", "*"},
      {1, "4", "Xmin out of range (0.01 - 3.5).", "Truncate Distribution", ""},
      {1, "1.0", "", "", "1.0"},
      {2, "1.0", "Xmax smaller than Xmin.", "Truncate Distribution", ""},
      {1, "1.1", "Xmin greater than Xmax.", "Truncate Distribution", ""},
      {1, "1.05", "", "", "1.05"},
  };
  pui::TextBox* boxes[] = {cov, xmin, xmax};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t before = prompter_.asked().size();
    const std::string previous = boxes[c.field]->Text();
    Type(boxes[c.field], c.typed);
    if (c.field == 0 && c.message[0] == '\0') {
      EXPECT_NEAR(rt::Val(xmin->Text()), 0.94, 0.0051);
      EXPECT_NEAR(rt::Val(xmax->Text()), 1.06, 0.0051);
    }
    if (c.message[0] == '\0') {
      EXPECT_EQ(prompter_.asked().size(), before);
      EXPECT_EQ(boxes[c.field]->Text(), c.shown);
    } else {
      ASSERT_EQ(prompter_.asked().size(), before + 1);
      EXPECT_EQ(prompter_.asked()[before].text, c.message);
      EXPECT_EQ(prompter_.asked()[before].title, c.title);
      if (c.shown[0] == '*') {
        // The panel C.O.V. as the field shows it when left (mask "0.00#").
        EXPECT_EQ(boxes[c.field]->Text(), "0.015");
      } else {
        EXPECT_EQ(boxes[c.field]->Text(), previous);
      }
    }
  }
  EXPECT_FLOAT_EQ(state_->mcs.panelCov, 0.015f);
  shots::KavroShot("random_variable_panel.png", show.grab());
  EXPECT_FLOAT_EQ(state_->mcs.panelXMin, 1.05f);

  // OK stores the slot and writes the tag back to the data box: 0.015 in single precision is
  // 0.0149999997, so the per cent rounds to 1.
  QTest::mouseClick(ShowControl<pui::CommandButton>("cmd_ok"), Qt::LeftButton);
  QApplication::processEvents();
  const RandomVariableSlot& s = state_->mcs.slots[slot::kInitialCrack];
  EXPECT_EQ(s.type, distribution::kNormal);
  EXPECT_FLOAT_EQ(s.cov, 0.015f);
  EXPECT_FLOAT_EQ(s.xMin, 1.05f);
  EXPECT_EQ(tag->Caption(), "{N1}");
  EXPECT_FALSE(show.isVisible());
}

}  // namespace
}  // namespace kavro::simulation::ui
