// What Print Screen and Print Summary put on their pages, read back from the written files:
// the component and crack sketch in the lower-left quarter of the main-window picture, the
// geometry picker and the random-variable density on the secondary window's picture, and the
// report header text on the first line of the reports.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>

#include "kavro/app/print_commands.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/geometry/crack_sketch.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/inputs/data_box_page.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::app {
namespace {

namespace draw = platform::draw;

class PrintPagesTest : public WiredMainTest {};

// Whether a pixel of `colour` lies within one pixel of the fractions (fx, fy) of the picture:
// the page positions below are worked out in fractions of the picture's size.
bool ColourNear(const QImage& image, double fx, double fy, QRgb colour) {
  const int cx = static_cast<int>(fx * image.width());
  const int cy = static_cast<int>(fy * image.height());
  for (int y = cy - 1; y <= cy + 1; ++y)
    for (int x = cx - 1; x <= cx + 1; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

int CountColour(const QImage& image, int x0, int y0, int x1, int y1, QRgb colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

constexpr QRgb kBlackPixel = 0x000000;
constexpr QRgb kRedPixel = 0xFF0000;
constexpr QRgb kPurplePixel = 0x800080;

TEST_F(PrintPagesTest, TheMainWindowPictureHasTheSketchInItsLowerLeftQuarter) {
  state_->ui.ready = 1;
  state_->geometry.sketchMode = 2;  // as the picker leaves it
  const QImage image = ToFile(main_->menus().Find("mnu_pbmp", 1), folder_ / "main.bmp");
  ASSERT_FALSE(image.isNull());
  // The hidden picture of the sketch spans x 12.5 .. 658 and y 308.5 (top) .. 90 (bottom); the
  // sketch's frame box runs from (13, 195.5) to (329.5, 91). Its bottom edge lies at
  // (308.5 - 91) / 218.5 = 0.99542 of the height; the middle of that edge, x = 171.25, at
  // (171.25 - 12.5) / 645.5 = 0.24593 of the width.
  EXPECT_TRUE(ColourNear(image, 0.24593, 0.99542, kBlackPixel));
  // Its right edge, x = 329.5, at 0.49109 of the width, halfway down the box (y = 143.25, at
  // 0.75629 of the height).
  EXPECT_TRUE(ColourNear(image, 0.49109, 0.75629, kBlackPixel));
  // The start geometry's semi-elliptical crack is drawn in red inside the box.
  const int w = image.width(), h = image.height();
  EXPECT_GT(CountColour(image, 0, h / 2, w / 2, h, kRedPixel), 5);
  // The sketch is left in the main window's layout.
  EXPECT_EQ(state_->geometry.sketchMode, 1);
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(PrintPagesTest, TheGeometryPickerPrintsItsSketchInThePickerLayout) {
  main_->menus().Find("mnu_geometry")->action()->trigger();
  QApplication::processEvents();
  QTest::mouseClick(main_->findChild<QWidget*>("cmd_geom_show"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kGeometryPicker);
  ASSERT_TRUE(main_->Show().isVisible());
  // The dialog answerer acts on the active modal window, which the picker's window itself is:
  // shown modeless, the file dialog is the one it answers.
  main_->Show().hide();
  main_->Show().setWindowModality(Qt::NonModal);
  main_->Show().show();
  QApplication::processEvents();
  const QImage image = ToFile(main_->Show().menus().Item("mnu_pbmp"), folder_ / "picker.bmp");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), main_->Show().frameGeometry().width());
  // The picker layout on the hidden picture spans x 12 .. 307 and y 198.7 (top) .. 87.7; its
  // frame box runs from (13, 195.5) to (305, 91). Bottom edge: (198.7 - 91) / 111 = 0.97027 of
  // the height, at x = 159, (159 - 12) / 295 = 0.49831 of the width. Left edge: x = 13 at
  // 1 / 295 = 0.00339, halfway down (y = 143.25) at (198.7 - 143.25) / 111 = 0.49955.
  EXPECT_TRUE(ColourNear(image, 0.49831, 0.97027, kBlackPixel));
  EXPECT_TRUE(ColourNear(image, 0.00339, 0.49955, kBlackPixel));
  const int w = image.width(), h = image.height();
  EXPECT_GT(CountColour(image, 0, 0, w, h, kRedPixel), 5);  // the crack
  EXPECT_EQ(state_->geometry.sketchMode, 2);                // the picker's layout stays
}

TEST_F(PrintPagesTest, TheRandomVariablePanelPrintsTheDensityOfItsDistribution) {
  main_->Show().show();
  QApplication::processEvents();
  state_->showMode.mode = shell::show_mode::kRandomVariable;
  // A uniform multiplier between 0.8 and 1.2 (mean 1).
  state_->mcs.panelType = simulation::distribution::kUniform;
  state_->mcs.panelA = 1.0f;
  state_->mcs.panelB = 0.1f;
  state_->mcs.panelXMin = 0.8f;
  state_->mcs.panelXMax = 1.2f;
  const QImage image = ToFile(main_->Show().menus().Item("mnu_pbmp"), folder_ / "density.bmp");
  ASSERT_FALSE(image.isNull());
  // The export picture frames a plot of 0.8 of the picture's size at 0.1 of it from the left
  // and the bottom. Within the plot (width w, height h, y upwards) the Y axis stands at
  // x0 = 0.1 w and the X axis at 0.15 h; X runs at (0.81 w - x0) / Xmax = 0.71 w / 1.2 per
  // unit, and the uniform box reaches 0.95 x 0.55 h. In fractions of the picture (y down):
  // Y axis x = 0.1 + 0.08 = 0.18; X axis y = 0.9 - 0.12 = 0.78; box top y = 0.9 - 0.418 =
  // 0.482 at X = 1 (x = 0.1 + 0.08 + 0.47333 = 0.65333); its left side, X = 0.8, at
  // x = 0.1 + 0.08 + 0.37867 = 0.55867, seen at y = 0.9 - 0.24 = 0.66.
  EXPECT_TRUE(ColourNear(image, 0.18, 0.66, kBlackPixel));
  EXPECT_TRUE(ColourNear(image, 0.4, 0.78, kBlackPixel));
  EXPECT_TRUE(ColourNear(image, 0.65333, 0.482, kPurplePixel));
  EXPECT_TRUE(ColourNear(image, 0.55867, 0.66, kPurplePixel));
  EXPECT_FALSE(ColourNear(image, 0.4, 0.66, kPurplePixel));  // left of the box
}

TEST_F(PrintPagesTest, ReportsBeginWithTheReportHeaderText) {
  state_->ui.ready = 1;
  state_->display.reportHeaderText = "Laboratory 7";
  const fs::path txt = folder_ / "summary.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(txt.string()));
    Trigger(main_->menus().Find("mnu_pdoc", 1));
  }
  const std::string line = FirstLine(txt);
  const std::size_t at = line.find("Laboratory 7");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_EQ(line.find_first_not_of(' '), at);
  // Start-up names the maker.
  EXPECT_EQ(State{}.display.reportHeaderText, "Vemla");
}

TEST_F(PrintPagesTest, NumericOfTheKaTableRunsTheAnalysisPassAgain) {
  state_->problem.target = engine::target::kKaDiagram;
  state_->run.workFolderPrefix = folder_.string() + "/";
  state_->loading.smax = 250;
  state_->loading.smin = 0;
  state_->ui.ready = 1;
  state_->ui.loadingReady = true;
  main_->menus().Item("mnu_calculate")->SetEnabled(true);
  Trigger(main_->menus().Item("mnu_calculate"));
  const fs::path table = folder_ / "kvera.res";
  ASSERT_TRUE(fs::exists(table));
  // The secondary window shows the K-a table of that run (its list is the report's part).
  state_->showMode.mode = shell::show_mode::kSifResults;
  state_->showMode.anFileShown = false;
  fs::remove(table);
  main_->Panels().ResultFiles().Numeric();
  EXPECT_TRUE(fs::exists(table));
}

TEST_F(PrintPagesTest, ThePickerAndTheRandomVariablePageGoToThePrinterAsPdfPages) {
  main_->Show().show();
  QApplication::processEvents();
  state_->mcs.panelType = simulation::distribution::kUniform;
  state_->mcs.panelA = 1.0f;
  state_->mcs.panelB = 0.1f;
  state_->mcs.panelXMin = 0.8f;
  state_->mcs.panelXMax = 1.2f;
  state_->geometry.sketchMode = 2;
  for (const std::int16_t mode : {shell::show_mode::kGeometryPicker,
                                  shell::show_mode::kRandomVariable}) {
    SCOPED_TRACE(mode);
    state_->showMode.mode = mode;
    const fs::path pdf = folder_ / "page.pdf";
    fs::remove(pdf);
    // The command of "Print &Screen" > "to &Printer" (its openers enable the item).
    windows_->print->ShowToPrinter();
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    EXPECT_NE(text.find("/Type /Page"), std::string::npos);
    // For looking at the page.
    if (const std::string kept = shots::KavroShotPath("mode" + std::to_string(mode) + ".pdf");
        !kept.empty()) {
      fs::copy_file(pdf, kept, fs::copy_options::overwrite_existing);
    }
  }
  // No main-screen question in these modes; each job names its file (there is no printer).
  namespace rt = platform::runtime;
  const rt::Question told{platform::ui::PrintedToFileText((folder_ / "page.pdf").string()),
                          kPrintingTitle, rt::Buttons::Ok, rt::Icon::Information, 1};
  EXPECT_EQ(prompter_.asked(), (std::vector<rt::Question>{told, told}));
  // For looking at the page.
  if (const std::string kept = shots::KavroShotPath("main_page.pdf"); !kept.empty()) {
    state_->ui.ready = 1;
    windows_->print->MainToPrinter();
    fs::copy_file(folder_ / "page.pdf", kept, fs::copy_options::overwrite_existing);
  }
}

// "Print Set&up..." of both windows shows the printer dialog without page range, selection
// or print-to-file box (flags 4 + 8 + 1048576 = 1048588); the copies accepted there are kept
// for the print commands. The main window's item first hides the secondary window, and does
// nothing but beep while the main window is not ready.
TEST_F(PrintPagesTest, PrintSetupShowsThePrinterDialogOfBothWindows) {
  constexpr int kSetupFlags = 1048588;
  platform::ui::CommonDialog& dlg = main_->Show().PrintDlg();
  prompter_.SetBeeps(true);

  // Not ready: a beep, no dialog.
  state_->ui.ready = 0;
  {
    platform::ui::ModalCloser closer;
    const std::size_t beeps = prompter_.beeps();
    main_->menus().Item("mnu_prnopt")->action()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(closer.seen().empty());
    EXPECT_EQ(prompter_.beeps(), beeps + 1);
  }

  const struct {
    const char* item;
    bool mainWindow;
  } cases[] = {{"mnu_prnopt", true}, {"mnu_prtopt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    state_->ui.ready = 1;
    main_->Show().show();
    QApplication::processEvents();
    dlg.Flags = 0;
    dlg.Copies = 0;
    {
      platform::ui::ModalCloser closer;
      closer.Expect(platform::ui::Accept());
      platform::ui::Menus& menus = c.mainWindow ? main_->menus() : main_->Show().menus();
      menus.Item(c.item)->action()->trigger();
      QApplication::processEvents();
      ASSERT_EQ(closer.seen().size(), 1u);
      EXPECT_EQ(closer.seen()[0].kind, "QPrintDialog");
      EXPECT_EQ(closer.unexpected(), 0);
    }
    EXPECT_EQ(dlg.Flags, kSetupFlags);
    EXPECT_EQ(dlg.Copies, 1);  // one copy offered and accepted
    EXPECT_EQ(main_->Show().isVisible(), !c.mainWindow);
    if (c.mainWindow) { EXPECT_TRUE(main_->isVisible()); }
  }
}

// On a printed page the component sketch and the data box stand side by side in the lower
// half, chosen by the same page ratio r = height / width: the sketch's frame box, x from 11 to
// 335 of its scale, ends left of the data box. By hand for the three ratio bands:
//   r = 0.66:  sketch x -86 .. 885, right edge (335 + 86) / 971 = 0.43357; box at 0.442;
//   r = 0.708: sketch x -70 .. 740, right edge (335 + 70) / 810 = 0.5;     box at 0.51;
//   r = 0.75:  sketch x -67 .. 726, right edge (335 + 67) / 793 = 0.50694; box at 0.52.
TEST_F(PrintPagesTest, OnAPageTheSketchFrameEndsLeftOfTheDataBox) {
  const struct {
    double width, height, sketchRight, boxLeft;
  } pages[] = {{16000, 10560, 0.43357, 0.442},
               {16000, 11328, 0.5, 0.51},
               {16000, 12000, 0.50694, 0.52}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.height / page.width);
    draw::RecordingTarget target(draw::TargetKind::PrinterPage, page.width, page.height);
    state_->geometry.sketchMode = 1;
    geometry::DrawCrackGeometry(target, state_->geometry,
                                geometry::ui::SketchSettingsOf(*main_->Panels().geometry, *state_),
                                geometry::GeometryFrameCaption(state_->geometry));
    double sketchRight = -1;
    for (const draw::LineOp& l : target.lines()) {
      if (l.kind == draw::LineKind::Box && l.x1 == 11 && l.x2 == 335) {
        sketchRight = (l.x2 - target.ScaleLeft()) / target.ScaleWidth();
      }
    }
    EXPECT_NEAR(sketchRight, page.sketchRight, 1e-4);
    const std::size_t before = target.lines().size();
    inputs::PrintDataBox(target, *state_, main_->Panels().dataBox->PageTexts());
    const std::vector<draw::LineOp> lines = target.lines();
    double boxLeft = -1;
    for (std::size_t i = before; i < lines.size(); ++i) {
      if (lines[i].kind == draw::LineKind::Box) {
        boxLeft = (lines[i].x1 - target.ScaleLeft()) / target.ScaleWidth();
        break;
      }
    }
    EXPECT_NEAR(boxLeft, page.boxLeft, 1e-4);
    EXPECT_LT(sketchRight, boxLeft);
  }
}

}  // namespace
}  // namespace kavro::app
