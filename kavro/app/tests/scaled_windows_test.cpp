// The wired program on screens of 1.25 and 0.8 times the design: the point-table editor of the
// secondary window keeps the sizes and fonts its load gave it, and every control of it stays
// inside its frame; pictures of the windows for a person to look at.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "common/testing/gui/value_box_geometry.h"
#include "kavro/loading/job_file.h"
#include "kavro/loading/tests/batch_switching_panel.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "platform/draw/target_print_line.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/twips.h"

namespace kavro::app {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

struct Screen {
  const char* what;
  float width, height;  // twips; the main window is 0.96 of it
};
constexpr Screen kScreens[] = {
    {"design", 12500, 9375}, {"1.25", 16500, 12375}, {"0.8", 10000, 7500}};

class ScaledWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_scaled_");
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                    {"zebdt.dat", "zebhs.2", "kavro.dat", "bending_gradient.clo"});
  }
  void TearDown() override {
    main_.reset();
    requests_.reset();
    windows_.reset();
    fs::remove_all(folder_);
  }
  void Start(const Screen& screen) {
    main_.reset();
    requests_.reset();
    windows_.reset();
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = screen.width;
    options.screenHeightTwips = screen.height;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    Program program = ComposeProgram(*state_, prompter_, chooser_, options);
    FinishStart(program);
    main_ = std::move(program.main);
    windows_ = std::move(program.windows);
    requests_ = std::move(program.requests);
    for (const char* name : {"mnu_loading", "mnu_fatigue", "mnu_crack_load"}) {
      main_->menus().Item(name)->SetEnabled(true);
    }
    QApplication::processEvents();
  }
  QWidget* Control(const std::string& name) {
    return main_->findChild<QWidget*>(QString::fromStdString(name));
  }
  QWidget* ShowControl(const std::string& name) {
    return main_->Show().findChild<QWidget*>(QString::fromStdString(name));
  }
  void Menu(const char* name) {
    ::common::testing::Choose(main_->menus().Item(name));
    QApplication::processEvents();
  }
  void Press(const std::string& name) {
    QTest::mouseClick(Control(name), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Tick(const std::string& name) {
    QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
  }
  void OpenPointTable() {
    Menu("mnu_crack_load");
    Tick("chk_nonlin");
    Tick("chk_input");
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bending_gradient.clo").string()));
    Press("cmd_data_do");
    QApplication::processEvents();
  }

  fs::path folder_;
  std::unique_ptr<State> state_;
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::ScriptedChooser chooser_;
  std::unique_ptr<shell::FormMain> main_;
  std::unique_ptr<ProgramWindows> windows_;
  std::unique_ptr<ProgramRequests> requests_;
};

// The editor's buttons (design 1100 x 375 twips, 8.25 points) and tab strip (8 points) at the
// three sizes, and every control of the editor inside the editor's frame.
TEST_F(ScaledWindowsTest, PointTableEditorAtThreeSizes) {
  const struct {
    double width, height, font, tabFont;
  } expected[] = {{1100, 375, 8.25, 8}, {1375, 468.75, 9.28125, 9}, {880, 300, 6.6, 6.4}};
  for (int s = 0; s < 3; ++s) {
    Start(kScreens[s]);
    OpenPointTable();
    ASSERT_TRUE(main_->Show().isVisible()) << kScreens[s].what;
    QWidget* insert = ShowControl("cmd_CLO_Insert");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->width(), ui::TwipsToPixels(expected[s].width)) << kScreens[s].what;
    EXPECT_EQ(insert->height(), ui::TwipsToPixels(expected[s].height)) << kScreens[s].what;
    EXPECT_NEAR(ui::FontSize(insert), expected[s].font, 1e-5) << kScreens[s].what;
    EXPECT_NEAR(ui::FontSize(ShowControl("TabStrip1")), expected[s].tabFont, 1e-5);
    QWidget* frame = ShowControl("frm_diag2");
    for (QWidget* c : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (c->objectName().isEmpty() || !c->isVisible()) continue;
      EXPECT_TRUE(frame->rect().adjusted(-2, -2, 2, 2).contains(c->geometry()))
          << c->objectName().toStdString() << " at " << kScreens[s].what;
    }
  }
}

// The heading strip above the editor's grid takes the screen's font factor like every control
// of the editor (7 points at design: 7, 7.875 and 5.6 points), so that its last heading,
// "S / Sref" printed from column 24, ends inside the strip at every size.
TEST_F(ScaledWindowsTest, PointTableHeadingStripFitsAtThreeSizes) {
  const double expectedFont[] = {7, 7.875, 5.6};
  for (int s = 0; s < 3; ++s) {
    Start(kScreens[s]);
    OpenPointTable();
    auto* strip = qobject_cast<ui::PictureBox*>(ShowControl("pic_CLO"));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(state_->tables.sHeading.rfind("S / Sref", 0), 0u) << state_->tables.sHeading;
    EXPECT_NEAR(strip->GetFont().size, expectedFont[s], 1e-5) << kScreens[s].what;
    platform::draw::TargetPrintLine line(*strip);
    const double end = line.ColumnX(24) + strip->TextWidth("S / Sref");
    EXPECT_LE(end, strip->ScaleWidth()) << kScreens[s].what;
  }
}

// The start-up banner stands on the window beneath the quarter windows: with the four quarters
// shown, none of Label1 .. Label4 can be seen anywhere, at start-up and after a job is drawn.
TEST_F(ScaledWindowsTest, QuarterWindowsCoverTheBannerAtThreeSizes) {
  const auto uncovered = [this](const char* when, const char* size) {
    QRegion frames;
    for (const char* name : {"frm_dN", "frm_Cyc", "frm_Spectr", "frm_Distr", "frm_Hist",
                             "frm_CLO", "frm_Geom", "frm_DBox"}) {
      QWidget* f = Control(name);
      if (f != nullptr && f->isVisible()) frames += f->geometry();
    }
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      QWidget* label = Control(name);
      ASSERT_NE(label, nullptr);
      if (!label->isVisible()) continue;
      const QRegion seen = QRegion(label->geometry()).subtracted(frames);
      EXPECT_TRUE(seen.isEmpty()) << name << " seen at " << seen.boundingRect().x() << ","
                                  << seen.boundingRect().y() << " " << when << " at " << size;
    }
  };
  for (const Screen& screen : kScreens) {
    Start(screen);
    // The four quarters as the window first places them.
    for (const char* name : {"frm_dN", "frm_Spectr", "frm_Geom", "frm_DBox"}) {
      Control(name)->show();
    }
    QApplication::processEvents();
    uncovered("at start-up", screen.what);
    for (const char* name : {"frm_dN", "frm_Spectr", "frm_Geom", "frm_DBox"}) {
      Control(name)->hide();
    }
    loading::BatchSwitchingPanel panel;
    loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                         prompter_, panel);
    Menu("mnu_target");
    Press("cmd_analysis_done");
    Menu("mnu_calculations");
    QApplication::processEvents();
    ASSERT_TRUE(Control("frm_dN")->isVisible() && Control("frm_Spectr")->isVisible() &&
                Control("frm_Geom")->isVisible() && Control("frm_DBox")->isVisible());
    uncovered("after a job", screen.what);
  }
}

// The start-up banner is whole on an 800 x 600 screen (12000 x 9000 twips) as on the others:
// each line's text fits its label, and every label lies inside the window's client area.
TEST_F(ScaledWindowsTest, TheBannerIsWholeOnEveryScreen) {
  const Screen screens[] = {{"800 x 600", 12000, 9000}, kScreens[0], kScreens[1], kScreens[2]};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.what);
    Start(screen);
    main_->show();
    QApplication::processEvents();
    QWidget* client = main_->centralWidget();
    ASSERT_NE(client, nullptr);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      SCOPED_TRACE(name);
      auto* label = qobject_cast<ui::Label*>(Control(name));
      ASSERT_NE(label, nullptr);
      ASSERT_TRUE(label->isVisible());
      const QFontMetrics metrics(label->font());
      const QString text = QString::fromStdString(label->Caption());
      EXPECT_LE(metrics.horizontalAdvance(text), label->contentsRect().width());
      EXPECT_LE(metrics.height(), label->contentsRect().height());
      const QRect placed(label->mapTo(client, QPoint(0, 0)), label->size());
      EXPECT_TRUE(client->rect().contains(placed));
    }
  }
}

// After a run the data box shows the final crack row: on every screen its af box ends before
// the "a/c" label beside it, because the columns stand at the screen's width factor while the
// labels grow with the font factor.
TEST_F(ScaledWindowsTest, TheDataBoxColumnsKeepApartAfterARun) {
  const Screen large{"1.6", 20000, 15000};
  for (const Screen& screen : {kScreens[0], kScreens[1], kScreens[2], large}) {
    SCOPED_TRACE(screen.what);
    Start(screen);
    const fs::path job = folder_ / "plate_surface_crack.prs";
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", job,
                  fs::copy_options::overwrite_existing);
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(job.string()));
      main_->menus().Find("mnu_start", 0)->action()->trigger();
      QApplication::processEvents();
    }
    auto* smax = qobject_cast<ui::TextBox*>(Control("SSmaxt(0)"));
    ASSERT_NE(smax, nullptr);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    smax->setFocus();
    smax->selectAll();
    QTest::keyClicks(smax, "250");
    QTest::keyClick(smax, Qt::Key_Tab);
    QApplication::processEvents();
    Menu("mnu_calculate");
    ASSERT_EQ(state_->run.outcome, 1);
    QWidget* af = Control("Crack_aT(1)");
    QWidget* ac = Control("Crack_ac(1)");
    ASSERT_TRUE(af->isVisible() && ac->isVisible());
    EXPECT_LE(af->geometry().right(), ac->geometry().left())
        << "af box " << af->geometry().x() << "+" << af->width() << ", a/c label at "
        << ac->geometry().x();
    // The a/c column stands 3340 twips right of the row's margin at the design width, scaled
    // with the window's width factor.
    const double x = state_->display.horizontalFactor;
    EXPECT_NEAR(ac->geometry().x() - Control("Crack_a(1)")->geometry().x(),
                ui::TwipsToPixels(3340 * x), 2);
  }
}

// The example job opened and its input windows shown on screens of 1920 x 1080 and 1024 x 768
// pixels: no value box of the material, loading, geometry and data-box windows covers its
// label's text, and every box is wide enough for its value.
TEST_F(ScaledWindowsTest, NoValueBoxCoversItsLabel) {
  const Screen screens[] = {{"1920 x 1080", 28800, 16200}, {"1024 x 768", 15360, 11520}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.what);
    Start(screen);
    main_->show();
    loading::BatchSwitchingPanel panel;
    loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                         prompter_, panel);
    Menu("mnu_target");
    Press("cmd_analysis_done");
    Menu("mnu_calculations");
    QApplication::processEvents();
    ASSERT_TRUE(Control("frm_dN")->isVisible() && Control("frm_DBox")->isVisible());
    int checked = 0;
    for (const std::string& fault : ::common::testing::ValueBoxFaults(*main_, checked)) {
      ADD_FAILURE() << fault;
    }
    EXPECT_GE(checked, 9);
  }
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures (written only when KAVRO_SHOT_DIR is set): the input windows of the example job
// and the point-table editor at each size.
TEST_F(ScaledWindowsTest, Screenshots) {
  const char* dir = std::getenv("KAVRO_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "KAVRO_SHOT_DIR not set";
  for (const Screen& screen : kScreens) {
    Start(screen);
    const std::string prefix = std::string(dir) + "/kavro_wired_" + screen.what + "_";
    loading::BatchSwitchingPanel panel;
    loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                         prompter_, panel);
    Menu("mnu_target");
    Press("cmd_analysis_done");
    Menu("mnu_calculations");
    main_->grab().save(QString::fromStdString(prefix + "inputs.png"));
    OpenPointTable();
    main_->Show().grab().save(QString::fromStdString(prefix + "point_table.png"));
  }
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace kavro::app
