// The pictures that Print Screen and Copy Screen make of what the windows show: the SIF-versus-
// crack diagram names the crack dimension its table names, the main window's page on an A4
// landscape sheet keeps its four frames apart across the sheet, and Copy Screen copies the
// client area of the window without its menu bar.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QRectF>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kavro/app/print_commands.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace kavro::app {
namespace {

namespace draw = platform::draw;

// Records, besides the primitives, the boxes drawn in device pixels of the surface, whatever
// scale each drawer set for itself.
class PageRecorder : public draw::RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;
  std::vector<QRectF> boxes;

 protected:
  void RenderLine(const draw::LineOp& op) override {
    if (op.kind == draw::LineKind::Box) {
      boxes.push_back(QRectF(QPointF(ToDeviceX(op.x1), ToDeviceY(op.y1)),
                             QPointF(ToDeviceX(op.x2), ToDeviceY(op.y2)))
                          .normalized());
    }
    RecordingTarget::RenderLine(op);
  }
};

bool HasText(const draw::RecordingTarget& t, const std::string& text) {
  for (const draw::TextOp& op : t.texts()) {
    if (op.text == text) return true;
  }
  return false;
}

class PrintedPicturesTest : public WiredMainTest {
 protected:
  // The K-a target for a centre crack (a crack through the thickness) in a plate 1000 mm wide,
  // calculated: its table is listed and "&Draw" shows its diagram.
  void CentreCrackKaDiagram() {
    Menu("mnu_target");
    ClickOn("chk_Ka_diagr");
    Press("cmd_analysis_done");
    Menu("mnu_geometry");
    ClickOn("chk_der1(0)");
    ClickOn("chk_szc(2)");
    Press("cmd_geom_show");
    shell::FormShow& show = main_->Show();
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
    Type(&show, show.findChild<ui::TextBox*>("txt_geom(0)"), "1000");
    QTest::mouseClick(show.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    Menu("mnu_calculations");
    Menu("mnu_calculate");
    ExpectNoQuestion();
    ASSERT_TRUE(show.isVisible());
    ASSERT_EQ(ShowControl<ui::Frame>("frm_list")->Caption(), "SIF versus Crack Length");
    QTest::mouseClick(ShowControl("cmd_draw"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(ShowControl<ui::Frame>("frm_geom")->Caption(), "SIF versus Crack Length");
  }
};

// The diagram of a through crack's table says "Length" on the screen; on the printed page and
// on the bitmap its frame caption and its crack-axis caption say the same.
TEST_F(PrintedPicturesTest, TheSifDiagramOfAThroughCrackIsPrintedWithLength) {
  ASSERT_NO_FATAL_FAILURE(CentreCrackKaDiagram());
  for (const draw::TargetKind kind : {draw::TargetKind::PrinterPage, draw::TargetKind::Bitmap}) {
    SCOPED_TRACE(static_cast<int>(kind));
    draw::RecordingTarget page(kind, 16000, 11000);
    windows_->print->DrawShowPage(page);
    EXPECT_TRUE(HasText(page, "SIF versus Crack Length"));
    EXPECT_TRUE(HasText(page, "Crack Length"));
    EXPECT_FALSE(HasText(page, "Crack Depth"));
  }
  // The bitmap as the menu writes it, for a person to look at.
  const QImage image = ToFile(main_->Show().menus().Item("mnu_pbmp"), folder_ / "sif.bmp");
  EXPECT_FALSE(image.isNull());
}

// Print Screen of the main window on an A4 landscape sheet (210 x 297 mm) whose printable
// area is smaller by margins of 0.25 in (11189 x 16114 twips, ratio 0.694): the sheet's ratio
// 0.707 puts the page in the middle class of the layout, frames Width / 2.5 wide and
// Height / 2.6 high (Width and Height those of the printable area), the left column from
// 0.1 Width to 0.5 Width, the right one from 0.51 Width to 0.91 Width. So the four frames
// (material, loading, sketch and data box) do not overlap and the used width runs from 0.1 to
// 0.91 of the printable width.
TEST_F(PrintedPicturesTest, TheMainPageOnAnA4SheetKeepsItsFramesApartAcrossTheSheet) {
  Menu("mnu_target");
  Press("cmd_analysis_next");
  Settle();
  ASSERT_TRUE(Control("frm_dN")->isVisible());
  ASSERT_TRUE(Control("frm_Spectr")->isVisible());
  const double width = (11.69 - 0.5) * 1440, height = (8.27 - 0.5) * 1440;
  PageRecorder page(draw::TargetKind::PrinterPage, width, height, 1440.0 / 600);
  page.SetSheetHeightToWidth(210.0 / 297.0);
  windows_->print->DrawMainComposition(page, 2);  // with the spectrum window, as on the screen
  std::vector<QRectF> frames;
  const double pixelsWide = width / (1440.0 / 600);
  for (const QRectF& box : page.boxes) {
    if (box.width() > 0.3 * pixelsWide) frames.push_back(box);
  }
  ASSERT_EQ(frames.size(), 4u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (std::size_t j = i + 1; j < frames.size(); ++j) {
      EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " and " << j;
    }
  }
  double left = pixelsWide, right = 0;
  for (const QRectF& f : frames) {
    left = std::min(left, f.left());
    right = std::max(right, f.right());
  }
  EXPECT_NEAR(left / pixelsWide, 0.1, 0.005);
  EXPECT_NEAR(right / pixelsWide, 0.91, 0.005);
}

// Copy Screen copies the client area of the window whose menu was used: the main window's
// area under its menu bar, and the secondary window's.
TEST_F(PrintedPicturesTest, CopyScreenCopiesTheClientArea) {
  state_->ui.ready = 1;
  Trigger(main_->menus().Item("mnu_CopyScreen"));
  const QSize mainClient = main_->centralWidget()->size();
  EXPECT_LT(mainClient.height(), main_->height());  // the menu bar is not part of it
  EXPECT_EQ(QApplication::clipboard()->image().size(), mainClient);

  main_->Show().show();
  Settle();
  Trigger(main_->Show().menus().Item("mnu_CopyScreen"));
  const QSize showClient = main_->Show().centralWidget()->size();
  EXPECT_LT(showClient.height(), main_->Show().height());
  EXPECT_EQ(QApplication::clipboard()->image().size(), showClient);
}

}  // namespace
}  // namespace kavro::app
