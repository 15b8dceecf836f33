// Monte Carlo runs and their pages through the composed program: the data box's Break during a
// simulation, the printed summary of a results page, and a results file opened from the menu.

#include "kavro/app/tests/centre_crack_session.h"

#include <QImage>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <map>
#include <fstream>
#include <sstream>
#include <vector>

#include "kavro/run/run_simulation.h"
#include "platform/runtime/numbers.h"

namespace kavro::app {
namespace {

class SimulationPagesTest : public CentreCrackSession {
 protected:
  // The lines of a text file, without their line ends.
  static std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // The right button on `w` and the item `choose` of the pop-up menu it opens.
  static void ChooseFromPopup(QWidget* w, const std::string& choose) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem(choose));
    QTest::mouseClick(w, Qt::RightButton, {}, w->rect().center());
    Settle();
    EXPECT_EQ(closer.pending(), 0u) << choose;
  }
  // The run started with O&K; the messages it asked are acknowledged.
  void RunWithOk() {
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    acknowledged_ = prompter_.asked().size();
  }
};

// During a simulation the data box shows its Break button (after the reference sample, at 3/4
// of the box's width and 3/4 of its frame's height); clicking it ends the run. The sample the
// Break cut short inside its pass is not written: the file holds the finished samples, each a
// whole life, and the reference value.
TEST_F(SimulationPagesTest, DataBoxBreakShowsDuringASimulationAndEndsIt) {
  // On one thread one sample at a time, where the window sees the sample in progress (with
  // worker threads, or groups, it sees the samples written: parallel_simulation_test.cpp and
  // the test below).
  const ScopedSimulationThreads oneThread(1);
  const ScopedSampleGroup oneAtATime(1);
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);  // every sample integrated step by step

  QRect place;
  QRect box;
  std::string caption;
  // The crack of the sample in progress lies between its start (about 2 mm) and 4 mm: the
  // click comes inside a pass, not between two samples.
  ClickAtFirstPass(
      "cmd_CRbreak",
      [this] {
        const double a = S().result.crackDepth;
        return S().mcs.sampleCounter >= 2 && a > 0 && a < 3.9;
      },
      [&](QWidget& b) {
        place = b.geometry();
        box = b.parentWidget()->rect();
        caption = static_cast<ui::CommandButton&>(b).Caption();
        EXPECT_EQ(b.parentWidget(), Control("pic_DBox"));
        EXPECT_EQ(place.x(), std::lround(0.75 * Control("pic_DBox")->width()));
        EXPECT_EQ(place.y(), std::lround(0.75 * Control("frm_DBox")->height()));
      });
  RunWithOk();
  ASSERT_TRUE(clicked_) << "no Break button during the simulation";
  EXPECT_EQ(caption, "&Break");
  EXPECT_TRUE(box.contains(place)) << "the button lies outside the data box";

  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_FALSE(Control("cmd_CRbreak")->isVisible());
  EXPECT_FALSE(Main().menus().Find("mnu_MCSres_LO", 0)->Enabled());  // not evaluated
  const std::int32_t written = S().mcs.sampleCounter;
  ASSERT_GE(written, 2);
  ASSERT_LT(written, 100) << "the Break did not end the run";

  // The run's file, made whole as the sorted copy a finished run's evaluation saves: 22 header
  // lines, the finished samples in ascending order, the reference value To.
  const std::vector<std::string> lines = FileLines(S().mcs.resultFilePath);
  ASSERT_EQ(lines.size(), 22u + static_cast<std::size_t>(written) + 1u);
  const double to = rt::Val(lines.back());
  EXPECT_EQ(static_cast<float>(to), S().mcs.referenceLife);
  const double cut = S().result.life;  // the blocks the cut sample had reached
  for (std::size_t i = 22; i + 1 < lines.size(); ++i) {
    if (i > 22) {
      EXPECT_LE(rt::Val(lines[i - 1]), rt::Val(lines[i])) << "unsorted at line " << i;
    }
    const double life = rt::Val(lines[i]);
    EXPECT_GT(std::abs(life / cut - 1.0), 1e-3) << "the cut sample was written: " << lines[i];
    // Initial cracks of 2 mm +- 4 standard deviations of 0.2 mm grow to 4 mm in 0.55 to 2 times
    // the blocks of the nominal one (the life goes as ai^-1/2 - af^-1/2).
    EXPECT_GT(life, 0.5 * to) << lines[i];
    EXPECT_LT(life, 2.1 * to) << lines[i];
  }
  ExpectNoQuestion();
}

// On one thread in groups of 2 (the samples of a group integrated together on the run's own
// thread, its event pass run from their passes) the Break ends the run as well: the file holds
// the finished samples, each a whole life, in order of their samples as the evaluation sorts
// them, and not a sample the Break cut.
TEST_F(SimulationPagesTest, DataBoxBreakEndsAOneThreadRunOfGroups) {
  const ScopedSimulationThreads oneThread(1);
  const ScopedSampleGroup groups(2);
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  ClickAtFirstPass("cmd_CRbreak", [this] { return S().mcs.sampleCounter >= 2; });
  RunWithOk();
  ASSERT_TRUE(clicked_) << "no Break button during the simulation";
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_FALSE(Control("cmd_CRbreak")->isVisible());
  EXPECT_FALSE(Main().menus().Find("mnu_MCSres_LO", 0)->Enabled());  // not evaluated
  const std::int32_t written = S().mcs.sampleCounter;
  ASSERT_GE(written, 2);
  ASSERT_LT(written, 100) << "the Break did not end the run";
  const std::vector<std::string> lines = FileLines(S().mcs.resultFilePath);
  ASSERT_EQ(lines.size(), 22u + static_cast<std::size_t>(written) + 1u);
  const double to = rt::Val(lines.back());
  EXPECT_EQ(static_cast<float>(to), S().mcs.referenceLife);
  for (std::size_t i = 22; i + 1 < lines.size(); ++i) {
    if (i > 22) {
      EXPECT_LE(rt::Val(lines[i - 1]), rt::Val(lines[i])) << "unsorted at line " << i;
    }
    const double life = rt::Val(lines[i]);
    if (S().run.passCut) {
      EXPECT_GT(std::abs(life / S().result.life - 1.0), 1e-3)
          << "the cut sample was written: " << lines[i];
    }
    EXPECT_GT(life, 0.5 * to) << lines[i];
    EXPECT_LT(life, 2.1 * to) << lines[i];
  }
  ExpectNoQuestion();
}

// The pixels of `image` other than its most common colour (the paper): what is drawn on it.
int InkPixels(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return image.width() * image.height() - most;
}
int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return n;
}

// Result > "Show Last" after "Back" brings up the page the run left: the same diagram with its
// curve, the same readouts, not an empty page.
TEST_F(SimulationPagesTest, ShowLastBringsBackThePageOfTheLastRun) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  RunWithOk();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  const QImage page = ShowControl("pic_diag")->grab().toImage();
  std::vector<std::string> readouts;
  for (int i = 0; i < 2; ++i) {
    readouts.push_back(ShowControl<ui::TextBox>(ui::ControlName("Res_probT", i))->Text());
  }
  ASSERT_GT(InkPixels(page), page.width() * page.height() / 100) << "the run's page is empty";

  Trigger(Main().Show().menus().Item("mnu_back"));
  ASSERT_TRUE(Main().isVisible());
  Trigger(Main().menus().Find("mnu_MCSres_LO", 0));
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  ASSERT_TRUE(Main().Show().isVisible());
  const QImage again = ShowControl("pic_diag")->grab().toImage();
  EXPECT_GT(InkPixels(again), page.width() * page.height() / 100) << "Show Last: an empty page";
  EXPECT_LT(DifferentPixels(page, again), page.width() * page.height() / 200)
      << "Show Last drew another page than the run's";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ShowControl<ui::TextBox>(ui::ControlName("Res_probT", i))->Text(), readouts[i]);
  }
  ExpectNoQuestion();
}

// The printed summary of a simulation: n the samples of the run, F the failures (the values of
// its file below 1E+30), S = n - F, and the fit the results page shows.
TEST_F(SimulationPagesTest, SummaryOfTheResultsPageGivesItsCountsAndItsFit) {
  DefineCentreCrack("chk_equ_stress");
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  RunWithOk();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  // The page shown, the main window offers it again under Result > "Show &Last".
  EXPECT_TRUE(Main().menus().Find("mnu_MCSres_LO", 0)->Enabled());
  int runOuts = 0;
  const std::vector<std::string> file = FileLines(S().mcs.resultFilePath);
  ASSERT_EQ(file.size(), 22u + 100u + 1u);  // the sorted copy
  for (std::size_t i = 22; i + 1 < file.size(); ++i) runOuts += rt::Val(file[i]) >= 1e30 ? 1 : 0;

  ChooseFromPopup(ShowControl("Res_prob(1)"), "Fit:  Weibull ");
  ASSERT_EQ(S().mcs.fitType, simulation::fit::kWeibull);
  ThroughFileDialog(Main().Show().menus().Item("mnu_prt_file"), folder_ / "summary.txt");
  const std::vector<std::string> lines = FileLines(folder_ / "summary.txt");
  const std::string z(14, ' ');
  const auto at = std::find(lines.begin(), lines.end(), z + "Sampling:    n = 100 ");
  ASSERT_NE(at, lines.end());
  ASSERT_LT(at + 3, lines.end());
  EXPECT_EQ(*(at + 1), z + "Failures:    F = " + std::to_string(100 - runOuts) + " ");
  EXPECT_EQ(*(at + 2), z + "Suspensions: S = " + std::to_string(runOuts) + " ");
  EXPECT_EQ(*(at + 3), z + "Fit:  Weibull ");
  ExpectNoQuestion();
}

// The results page comes up with its print items offered: the focus the page puts into the
// first readout takes nothing away; a key typed there does, until the readout is left as the
// page showed it.
TEST_F(SimulationPagesTest, ThePageOpensWithItsPrintItemsAndTypingTakesThemAway) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  RunWithOk();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  auto& menus = Main().Show().menus();
  const auto offered = [&] {
    return menus.Item("mnu_prt")->Enabled() && menus.Item("mnu_prt_res")->Enabled();
  };
  EXPECT_TRUE(offered()) << "Print Screen / Print Summary greyed on a fresh results page";
  auto* pf = ShowControl<ui::TextBox>("Res_probT(0)");
  pf->setFocus();
  Settle();
  EXPECT_TRUE(offered()) << "the focus alone greyed the print items";
  const std::string shown = pf->Text();
  QTest::keyClick(pf, Qt::Key_End);
  QTest::keyClicks(pf, "5");
  Settle();
  EXPECT_FALSE(menus.Item("mnu_prt")->Enabled()) << "an edit in progress can be printed";
  pf->SetText(shown);
  ShowControl("pic_diag")->setFocus();
  Settle();
  EXPECT_TRUE(offered()) << "the print items stay greyed after the readout was left unchanged";
  ExpectNoQuestion();
}

// Back to "No Fit" after a fit: the histogram and its axis reach the largest finite life again
// (the fit's left tail had cut them), so that the readout marker, drawn against the largest
// finite life without a fit, stands on the axis it belongs to; the left tail is the largest
// finite life, as on the page before the fit.
TEST_F(SimulationPagesTest, NoFitAfterAFitRedrawsTheAxisOverAllResults) {
  DefineCentreCrack("chk_equ_stress");
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  RunWithOk();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  const simulation::McsState& mcs = S().mcs;
  ASSERT_EQ(mcs.histogramMax, mcs.largestFinite);
  const std::string leftTail = ShowControl<ui::TextBox>("Res_probT(2)")->Text();

  ChooseFromPopup(ShowControl("Res_prob(1)"), "Fit:  Weibull ");
  ASSERT_LT(mcs.histogramMax, mcs.largestFinite) << "the fit did not cut the axis";
  ChooseFromPopup(ShowControl("Res_prob(1)"), "Fit:  No Fit  ");
  // R = 0.99 of 100 samples lies above 1 - 1/99: corrected on the way back.
  ASSERT_EQ(prompter_.asked().size(), acknowledged_ + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Data out-of-range!\rInput corrected. ");
  acknowledged_ = prompter_.asked().size();
  EXPECT_EQ(mcs.fitType, simulation::fit::kNone);
  EXPECT_EQ(mcs.histogramMax, mcs.largestFinite);
  EXPECT_EQ(mcs.cutOff, mcs.largestFinite);
  EXPECT_LE(mcs.targetQuantile, mcs.largestFinite);
  EXPECT_EQ(ShowControl<ui::TextBox>("Res_probT(2)")->Text(), leftTail);
  ExpectNoQuestion();
}

// The results diagram pic_diag and its view pop-up belong to the secondary window, which hands
// them to the page of the analysis: on the a-N page of a deterministic run the pop-up offers the
// a-N and a-K displays and "Display a-K" shows the maximum SIF diagram; on the Monte Carlo page
// of a probabilistic run it offers the distribution and the two probability papers, and each
// redraws the page's diagram in its view.
TEST_F(SimulationPagesTest, DiagramViewPopupDoesWhatThePageShownOffers) {
  DefineCentreCrack("chk_equ_stress");
  S().run.resultsFileFlag = 1;
  S().run.resultsFilePath = (folder_ / "run.pro").string();
  Menu("mnu_calculate");
  Settle();
  acknowledged_ = prompter_.asked().size();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "run.pro").string()));
    Menu("mnu_aN_op");
  }
  Settle();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display a-K"));
    QWidget* diagram = ShowControl("pic_diag");
    QTest::mouseClick(diagram, Qt::RightButton, {}, diagram->rect().center());
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, "Display a-N|Display a-K");
  }
  EXPECT_EQ(S().showMode.mode, shell::show_mode::kSifResults);
  EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
  EXPECT_FALSE(ShowControl("pic_diag")->isVisible());
  Trigger(Main().Show().menus().Item("mnu_back"));
  Settle();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  RunWithOk();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  const auto frameCaption = [this] { return ShowControl<ui::Frame>("frm_diag")->Caption(); };
  EXPECT_EQ(frameCaption(), "Life Distribution");
  const struct {
    const char* item;
    std::int16_t view;   // 0 distribution, 1 probability paper
    std::int16_t paper;  // 0 log-normal, 1 Weibull
    const char* caption;
  } views[] = {{"Probab.Plot: Weibull", 1, 1, "Probability Plot  {Weibull}"},
               {"Probab.Plot: Log-norm", 1, 0, "Probability Plot  {Log-norm}"},
               {"Life Distribution", 0, -1, "Life Distribution"}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.item);
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem(v.item));
    QWidget* diagram = ShowControl("pic_diag");
    QTest::mouseClick(diagram, Qt::RightButton, {}, diagram->rect().center());
    Settle();
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text,
              "Life Distribution|Probab.Plot: Log-norm|Probab.Plot: Weibull");
    EXPECT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
    EXPECT_EQ(S().mcs.probabilityPlotView, v.view);
    EXPECT_EQ(S().mcs.probabilityPaper, v.paper);
    EXPECT_EQ(frameCaption(), v.caption);
    EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  }
  ExpectNoQuestion();
}

// A saved results file whose every value is a run-out, opened from the main window: no failure
// at all, so "Zero Probability of Brittle Fracture! ", and no page.
TEST_F(SimulationPagesTest, OpenedFileOfRunOutsHasZeroProbability) {
  const fs::path header =
      fs::path(KAVRO_EXAMPLES_DIR) / "../kavro/simulation/tests/data/mcs_v6.res";
  std::ifstream in(header, std::ios::binary);
  std::ostringstream text;
  std::string line;
  for (int i = 0; i < 21 && std::getline(in, line); ++i) text << line << "\n";
  ASSERT_FALSE(text.str().empty());
  text << "40\r\n1500,7.5\r\n";
  for (int i = 0; i < 40; ++i) text << " 1E+30 \r\n";
  text << " 310 \r\n";
  const fs::path file = folder_ / "runouts.ppr";
  std::ofstream(file, std::ios::binary) << text.str();
  DefineCentreCrack();
  MakeInitialCrackRandom();  // the results menu of a probabilistic problem

  ThroughFileDialog(Main().menus().Find("mnu_MCSres_LO", 1), file);
  ASSERT_EQ(prompter_.asked().size(), acknowledged_ + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Zero Probability of Brittle Fracture! ");
  EXPECT_EQ(prompter_.asked().back().title, "MCS Simulation");
  acknowledged_ = prompter_.asked().size();
  EXPECT_FALSE(Main().Show().isVisible());
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
