// Every page of the secondary window shown after every other page, through the composed
// program: the page's own frames stand visible with their content, and no frame or control of
// another page is left on show (the Monte Carlo page's input-data panel after the a-K view was
// once blank for that reason).
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kavro/app/tests/centre_crack_session.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "platform/ui/control_lists.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/testmain/test_shots.h"

namespace kavro::app {
namespace {

// The frames of the window and the controls that belong to one page only.
const std::vector<std::string> kFrames = {"frm_diag", "frm_diag1", "frm_geom",
                                          "frm_diag2", "frm_rand",  "frm_list"};
const std::vector<std::string> kPageControls = {
    "Res_prob(0)", "Res_prob(1)", "Res_probT(0)", "Res_probT(1)", "Res_probT(2)",
    "DMline(0)",   "DMline(1)",   "DMline(2)",    "DMline(3)",    "txt_geom(0)",
    "lab_geom(0)", "Comb_geom",   "cmd_ok",       "cmd_cancel",   "geom_distr"};

// Pixels of a picture that are not its back colour: what was drawn on it.
int DrawnPixels(ui::PictureBox* picture) {
  const QImage image = picture->Image().convertToFormat(QImage::Format_RGB32);
  const QRgb back = QColor(picture->BackColor() & 0xFF, (picture->BackColor() >> 8) & 0xFF,
                           (picture->BackColor() >> 16) & 0xFF)
                        .rgb();
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) drawn += (line[x] | 0xFF000000) != (back | 0xFF000000);
  }
  return drawn;
}

class PagesAfterPagesTest : public CentreCrackSession {
 protected:
  struct Page {
    const char* name;
    void (PagesAfterPagesTest::*show)();
    void (PagesAfterPagesTest::*leave)();
    std::set<std::string> frames;    // its own frames, visible
    std::set<std::string> controls;  // its own controls (of kPageControls) it may show
    void (PagesAfterPagesTest::*content)();
  };

  shell::FormShow& Show() { return Main().Show(); }

  // ---- the pages, as the program opens them -------------------------------------------------
  void AnPage() { windows_->anResults->ShowFile(anFile_); }
  // The a-K display of the a-N file, as "&Draw" of a list shows it.
  void AkView() {
    windows_->anResults->SetFile(anFile_);
    windows_->anResults->DisplayAk();
    Show().show();
  }
  void SifList() { requests_->ListMaxSifVersusCrack(); }
  void McsPage() { windows_->mcsResults->ShowMcsResults(); }
  void ReportList() { requests_->ListLifeVersusCrack(); }
  void Picker() { Main().Panels().Picker().ShowGeometryWindow(); }
  void PointTable() { OpenBendingGradient(); }

  // ---- the ways back to the main window -----------------------------------------------------
  void Back() {
    if (!Show().isVisible()) return;
    Trigger(Show().menus().Item("mnu_back"));
    Settle();
  }
  void CancelPicker() {
    QTest::mouseClick(ShowControl("cmd_cancel"), Qt::LeftButton);
    Settle();
  }
  void CancelEditor() {
    QTest::mouseClick(ShowControl("cmd_CLO_canc"), Qt::LeftButton);
    Settle();
  }

  // ---- what each page shows in its frames ---------------------------------------------------
  void TwoPictures() {
    EXPECT_GT(DrawnPixels(ShowControl<ui::PictureBox>("pic_diag")), 500);
    EXPECT_GT(DrawnPixels(ShowControl<ui::PictureBox>("pic_diag1")), 500);
  }
  void GeometryPicture() { EXPECT_GT(DrawnPixels(ShowControl<ui::PictureBox>("pic_geom")), 500); }
  void ListRows() {
    EXPECT_TRUE(ShowControl("List1")->isVisible());
    EXPECT_GT(ShowControl<ui::ListBox>("List1")->ListCount(), 2);
  }
  void PickerFields() {
    GeometryPicture();
    EXPECT_TRUE(ShowControl("txt_geom(0)")->isVisible());
  }
  void EditorPlot() {
    EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
    EXPECT_TRUE(ShowControl("cmd_CLO_canc")->isVisible());
  }

  std::vector<Page> Pages() {
    using T = PagesAfterPagesTest;
    return {
        {"a-N page", &T::AnPage, &T::Back, {"frm_diag", "frm_diag1"}, {}, &T::TwoPictures},
        {"a-K view", &T::AkView, &T::Back, {"frm_geom"}, {}, &T::GeometryPicture},
        {"SIF list", &T::SifList, &T::Back, {"frm_list"}, {}, &T::ListRows},
        {"Monte Carlo page", &T::McsPage, &T::Back, {"frm_diag", "frm_diag1"},
         {"Res_prob(0)", "Res_prob(1)", "Res_probT(0)", "Res_probT(1)", "Res_probT(2)",
          "DMline(0)", "DMline(1)", "DMline(2)", "DMline(3)"},
         &T::TwoPictures},
        {"report list", &T::ReportList, &T::Back, {"frm_list"}, {}, &T::ListRows},
        {"geometry picker", &T::Picker, &T::CancelPicker, {"frm_geom"},
         {"txt_geom(0)", "lab_geom(0)", "Comb_geom", "cmd_ok", "cmd_cancel", "geom_distr"},
         &T::PickerFields},
        {"point table", &T::PointTable, &T::CancelEditor, {"frm_diag", "frm_diag2"}, {},
         &T::EditorPlot},
    };
  }

  void ExpectPageAlone(const Page& page) {
    SCOPED_TRACE(page.name);
    ASSERT_TRUE(Show().isVisible());
    for (const std::string& frame : kFrames) {
      EXPECT_EQ(ShowControl(frame)->isVisible(), page.frames.count(frame) == 1) << frame;
    }
    for (const std::string& control : kPageControls) {
      if (page.controls.count(control) == 0) {
        EXPECT_FALSE(ShowControl(control)->isVisible()) << control;
      }
    }
    (this->*page.content)();
  }

  fs::path anFile_;
};

// A deterministic run that writes an a-N file carrying the maximum SIF, then a short Monte Carlo
// run; then the seven pages in an order that has each page follow each other page once (for a
// prime count n the steps s = 1 .. n-1 from page 0 cover every ordered pair).
TEST_F(PagesAfterPagesTest, EveryPageShowsItsOwnFramesWhateverPageCameBefore) {
  DefineCentreCrack("chk_equ_stress");
  anFile_ = folder_ / "run.pro";
  S().run.resultsFileFlag = 1;
  S().run.resultsFilePath = anFile_.string();
  Menu("mnu_calculate");
  Settle();
  ASSERT_TRUE(fs::exists(anFile_));
  S().resultFiles.anFilePath = anFile_.string();
  Back();
  acknowledged_ = prompter_.asked().size();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  acknowledged_ = prompter_.asked().size();
  ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
  Back();

  const std::vector<Page> pages = Pages();
  const int n = static_cast<int>(pages.size());
  std::vector<int> order = {0};
  for (int step = 1; step < n; ++step) {
    for (int k = 1; k <= n; ++k) order.push_back((k * step) % n);
  }
  int shown = -1;
  std::set<int> pictured;
  for (int index : order) {
    const Page& page = pages[index];
    SCOPED_TRACE(std::string(page.name) + " after " + (shown < 0 ? "none" : pages[shown].name));
    if (shown >= 0) (this->*pages[shown].leave)();
    Main().activateWindow();
    Settle();
    (this->*page.show)();
    Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectPageAlone(page));
    // Each page once for a person to look at (written only when KAVRO_SHOT_DIR names a folder).
    if (pictured.insert(index).second) {
      platform::ui::testing::KavroShot(QString("page_%1.png").arg(index), Show().grab().toImage());
    }
    shown = index;
  }
  (this->*pages[shown].leave)();
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
