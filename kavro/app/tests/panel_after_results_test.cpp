// The random-variable panel opened after a results page has filled the secondary window: its
// density picture shows what drawing at the picture's final size gives (the axes and the whole
// curve), and the window's menus are the panel's, not the results page's.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kavro/app/tests/an_file_run.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "common/stats/pdf_plot.h"
#include "kavro/state.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"

namespace kavro::app {
namespace {

class PanelAfterResultsTest : public WiredMainTest {
 protected:
  // A run that writes the a-N results file, opened on the results page through the main
  // window's Open command, and the page left by "&Back".
  void ResultsPageAndBack() {
    const fs::path file = folder_ / "run.pro";
    CalculateWritingAnFile(*state_, *main_, file);
    ExpectNoQuestion();
    ASSERT_TRUE(fs::exists(file));
    ThroughFileDialog(main_->menus().Item("mnu_aN_op"), file);
    ASSERT_TRUE(main_->Show().isVisible());
    ASSERT_EQ(main_->Show().menus().Item("mnu_prt1")->Caption(), "&Results");
    Trigger(main_->Show().menus().Item("mnu_back"));
    ASSERT_TRUE(main_->isVisible());
    ASSERT_FALSE(main_->Show().isVisible());
  }
};

// The problem made probabilistic and the initial crack's tag of the data box clicked: the
// picture holds, pixel for pixel, the same routine drawn afresh on a bitmap of the picture's
// final size.
TEST_F(PanelAfterResultsTest, TheFirstDensityIsDrawnAtThePicturesFinalSize) {
  ResultsPageAndBack();
  Menu("mnu_target");
  ClickOn("chk_probabil(1)");
  Press("cmd_analysis_done");
  Menu("mnu_calculations");
  ClickOn("Crack_distr(0)");
  Settle();
  ASSERT_TRUE(ShowControl("frm_rand")->isVisible());
  auto* picture = ShowControl<ui::PictureBox>("pic_rand");
  const QImage shown = picture->Image();
  const int border = picture->BorderPixels();
  ASSERT_EQ(shown.size(), picture->size() - QSize(2 * border, 2 * border));

  common::stats::PdfPlotPanel panel;
  panel.xMin = state_->mcs.panelXMin;
  panel.xMax = state_->mcs.panelXMax;
  ui::BitmapTarget fresh(shown.width(), shown.height());
  fresh.SetBackColor(picture->BackColor());
  fresh.Cls();
  common::stats::DrawDistributionPdf(fresh, common::stats::PdfPlotSurface::PanelPicture,
                                     state_->mcs.panelType, state_->mcs.panelA, state_->mcs.panelB,
                                     panel, state_->display.fontFactor);
  EXPECT_TRUE(fresh.Image().convertToFormat(QImage::Format_RGB32) ==
              shown.convertToFormat(QImage::Format_RGB32));

  // The panel's menu title is "&Print", as for every other opening of the panel.
  EXPECT_EQ(main_->Show().menus().Item("mnu_prt1")->Caption(), "&Print");
  platform::ui::testing::KavroShot("panel_after_results.png", main_->Show().grab());
}

}  // namespace
}  // namespace kavro::app
