// The results pages through the composed program show their own things whatever was shown
// before: each page its "Input Data" panel, the main window the run's crack after a unit
// switch, the K-a window its own background, the readouts their own colours, the pop-up its
// check mark.
#include "kavro/app/tests/centre_crack_session.h"

#include <QMenu>
#include <QPointer>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/picture_box.h"

namespace kavro::app {
namespace {

class ResultsPagesTest : public CentreCrackSession {
 protected:
  // The right button on `w`, the captions of the ticked items of the pop-up it opens in
  // `ticked`, and the item `choose` chosen.
  static void RightClickChoose(QWidget* w, const std::string& choose,
                               std::vector<std::string>* ticked = nullptr) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ui::ModalCloser closer;
    closer.Expect([ticked, choose](QWidget* popup) {
      auto* menu = qobject_cast<QMenu*>(popup);
      if (menu == nullptr) return false;
      if (ticked != nullptr) {
        for (QAction* a : menu->actions()) {
          if (a->isVisible() && a->isChecked()) ticked->push_back(a->text().toStdString());
        }
      }
      return ui::ChooseMenuItem(choose)(popup);
    });
    QTest::mouseClick(w, Qt::RightButton, {}, w->rect().center());
    Settle();
    EXPECT_EQ(closer.pending(), 0u) << choose;
  }
  // Pixels of the widget's picture that are not its background.
  static int DrawnPixels(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb back = image.pixel(image.width() / 2, image.height() - 3);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != back ? 1 : 0;
    }
    return drawn;
  }
  void Back() {
    Trigger(Main().Show().menus().Item("mnu_back"));
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  }
  void AnalysisKind(int index) {
    Menu("mnu_target");
    ClickOn(ui::ControlName("chk_probabil", index));
    Press("cmd_analysis_done");
  }
  // The deterministic centre crack run once writing `anFile_`; the work folder gets a copy of
  // a Monte Carlo results file.
  void RunWritingAnFile() {
    anFile_ = folder_ / "run.pro";
    mcsFile_ = folder_ / "run.res";
    DefineCentreCrack("chk_equ_stress");
    S().run.resultsFileFlag = 1;
    S().run.resultsFilePath = anFile_.string();
    Menu("mnu_calculate");
    ASSERT_EQ(S().run.outcome, 1);
    acknowledged_ = prompter_.asked().size();
    ASSERT_TRUE(fs::exists(anFile_));
    fs::copy_file(fs::path(KAVRO_SIMULATION_DATA_DIR) / "mcs_v6.res", mcsFile_);
  }

  fs::path anFile_;
  fs::path mcsFile_;
};

// The a-N page, its a-K view and a Monte Carlo page, one after the other in every order the
// pages can follow one another (the a-K view is reached from the a-N page): each page shows
// its "Input Data" frame with its picture, and the picture holds the panel's drawing; the a-K
// view draws its panel inside the diagram. The a-K view hid the panel's picture, and the
// Monte Carlo page after it showed an empty frame.
TEST_F(ResultsPagesTest, EveryPageShowsItsInputPanelWhateverWasShownBefore) {
  RunWritingAnFile();
  enum Page { kAn, kAk, kMcs };
  // aN->aK, aK->MCS, MCS->aN, aN->MCS, MCS->aN, aN->aK, aK->aN, aN->aK, aK->MCS.
  const Page order[] = {kAn, kAk, kMcs, kAn, kMcs, kAn, kAk, kAn, kAk, kMcs};
  Page shown = kAn;
  bool onPage = false;
  bool probabilistic = false;
  for (const Page page : order) {
    SCOPED_TRACE(page == kAn ? "a-N" : page == kAk ? "a-K" : "Monte Carlo");
    if (page == kAk) {
      ASSERT_TRUE(onPage && shown == kAn);
      RightClickChoose(ShowControl("pic_diag"), "Display a-K");
      ASSERT_EQ(S().showMode.mode, shell::show_mode::kSifResults);
      EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
      EXPECT_FALSE(ShowControl("frm_diag1")->isVisible());
      EXPECT_GT(DrawnPixels(ShowControl("pic_geom")), 1000);
      // The window's own teal around the diagram, not the Monte Carlo page's brown.
      EXPECT_EQ(ui::BackColor(Main().Show().centralWidget()), 0x00808000u);
    } else if (page == kAn && onPage && shown == kAk) {
      RightClickChoose(ShowControl("pic_geom"), "Display a-N");
      ASSERT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
    } else {
      if (onPage) Back();
      if (probabilistic != (page == kMcs)) {
        AnalysisKind(page == kMcs ? 1 : 0);
        probabilistic = page == kMcs;
      }
      if (page == kAn) {
        ThroughFileDialog(Main().menus().Item("mnu_aN_op"), anFile_);
        ASSERT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
      } else {
        ThroughFileDialog(Main().menus().Find("mnu_MCSres_LO", 1), mcsFile_);
        ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
      }
    }
    onPage = true;
    shown = page;
    acknowledged_ = prompter_.asked().size();
    if (page == kAk) continue;
    EXPECT_TRUE(ShowControl("frm_diag1")->isVisible());
    QWidget* panel = ShowControl("pic_diag1");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->width(), 50);
    EXPECT_GT(DrawnPixels(panel), 500);
  }
  ExpectNoQuestion();
}

// A run grown to 3.5 mm beside an a-N file of a run to 4 mm (its last row a larger crack): the
// file shown on its page and the main window back, Settings > Units > US shows the run's own
// crack in inches in the af box, not the file's last crack.
TEST_F(ResultsPagesTest, TheFinalCrackBoxShowsTheRunsCrackAfterAUnitSwitch) {
  RunWritingAnFile();
  S().run.resultsFileFlag = 0;
  Type("Crack_aT(1)", "3.5");
  Menu("mnu_calculate");
  ASSERT_EQ(S().run.outcome, 1);
  acknowledged_ = prompter_.asked().size();
  const double runCrack = S().result.crackDepth;
  ASSERT_GE(runCrack, 3.5);
  ASSERT_LT(runCrack, 3.6);
  ThroughFileDialog(Main().menus().Item("mnu_aN_op"), anFile_);
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kAnResults);
  Back();
  Trigger(Main().menus().Find("mnu_UN", 1));
  ASSERT_EQ(S().display.unitSystem, shell::unit_system::kUs);
  const std::string shown = Control<ui::TextBox>("Crack_aT(1)")->Text();
  EXPECT_NEAR(rt::Val(shown) * 25.4, runCrack, 0.001) << shown;
  EXPECT_EQ(S().result.crackDepth, runCrack);
  ExpectNoQuestion();
}

// On a Monte Carlo page the readout being edited is magenta, the others keep their colours
// (Pf and Tr blue, the left tail black): a readout left unchanged takes its colour back, also
// across "&Back" and "Show &Last". The display pop-up ticks the view shown, Weibull paper too.
TEST_F(ResultsPagesTest, TheMonteCarloPageTicksAndColoursWhatIsShownOrEdited) {
  RunWritingAnFile();
  AnalysisKind(1);
  ThroughFileDialog(Main().menus().Find("mnu_MCSres_LO", 1), mcsFile_);
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  acknowledged_ = prompter_.asked().size();
  constexpr platform::draw::Color kBlue = 0xC00000, kMagenta = 0xFF00FF;
  std::vector<ui::TextBox*> readouts;
  for (int i = 0; i < 2; ++i) {
    auto* r = ShowControl<ui::TextBox>(ui::ControlName("Res_probT", i));
    ASSERT_NE(r, nullptr);
    if (r->isVisible()) readouts.push_back(r);
  }
  ASSERT_FALSE(readouts.empty());
  const auto magentas = [&readouts] {
    int n = 0;
    for (ui::TextBox* r : readouts) n += ui::ForeColor(r) == kMagenta ? 1 : 0;
    return n;
  };
  for (ui::TextBox* r : readouts) {
    SCOPED_TRACE(r->objectName().toStdString());
    ClickOn(r);
    ASSERT_TRUE(r->hasFocus());
    EXPECT_EQ(ui::ForeColor(r), kMagenta);
    EXPECT_EQ(magentas(), 1);
    ShowControl("pic_diag")->setFocus();  // left unchanged
    Settle();
    EXPECT_EQ(ui::ForeColor(r), kBlue);
    EXPECT_EQ(magentas(), 0);
    // Print Screen is offered again once the edit has ended.
    EXPECT_TRUE(Main().Show().menus().Item("mnu_prt")->Enabled());
  }
  ClickOn(readouts.front());
  Back();
  Trigger(Main().menus().Find("mnu_MCSres_LO", 0));  // Show Last
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  for (ui::TextBox* r : readouts) {
    EXPECT_EQ(ui::ForeColor(r) == kMagenta, r->hasFocus()) << r->objectName().toStdString();
  }
  EXPECT_LE(magentas(), 1);

  struct View {
    const char* choose;
    const char* ticked;
  };
  for (const View& v : {View{"Probab.Plot: Weibull", "Probab.Plot: Weibull"},
                        View{"Probab.Plot: Log-norm", "Probab.Plot: Log-norm"},
                        View{"Probab.Plot: Weibull", "Probab.Plot: Weibull"},
                        View{"Life Distribution", "Life Distribution"}}) {
    SCOPED_TRACE(v.choose);
    RightClickChoose(ShowControl("pic_diag"), v.choose);
    std::vector<std::string> ticked;
    RightClickChoose(ShowControl("pic_diag"), v.choose, &ticked);
    EXPECT_EQ(ticked, std::vector<std::string>{v.ticked});
  }
  ExpectNoQuestion();
}

// The point-table editor opened after the random-variable panel was used shows no "&Draw" of
// the panel (it stood greyed over the editor's plot).
TEST_F(ResultsPagesTest, ThePointTableEditorShowsNoDrawButtonOfTheRandomVariablePanel) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  ASSERT_NO_FATAL_FAILURE(OpenBendingGradient());
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kPointTableEditor);
  ASSERT_TRUE(Main().Show().isVisible());
  EXPECT_FALSE(ShowControl("cmd_draw")->isVisible());
  ExpectNoQuestion();
}

// The Sref box of the crack loading (the K-a target's linear loading): 100 typed shows
// "100.0" whole in a box at least as wide as its text needs (it showed "100.(": the box was
// sized at 4.5 diagram units a character, narrower than the framed text).
TEST_F(ResultsPagesTest, TheSrefBoxShowsItsValueWhole) {
  Menu("mnu_target");
  ClickOn("chk_Ka_diagr");
  Press("cmd_analysis_done");
  Menu("mnu_calculations");
  auto* sref = Control<ui::TextBox>("CLOt(2)");
  ASSERT_TRUE(sref->isVisible());
  for (const char* typed : {"100", "2500", "1"}) {
    SCOPED_TRACE(typed);
    Type("CLOt(2)", typed);
    EXPECT_EQ(sref->Text(), rt::Format(rt::Val(typed), "###0.0##"));
    EXPECT_GE(sref->width(), sref->WholeTextWidth());
  }
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
