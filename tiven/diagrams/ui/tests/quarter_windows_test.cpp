// The quarter windows on the main window: the start-up material and data box drawn on their
// pictures with their value boxes in place, and the Print Screen picture drawn on Printer2.
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "tiven/app/program_windows.h"
#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/diagrams/print_screen.h"
#include "tiven/databases/notch_loading_readers.h"
#include "platform/ui/printer_target.h"
#include <QFile>
#include <QPrinter>
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/material_inputs.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/state.h"

namespace tiven::diagrams::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace shots = platform::ui::testing;

class QuarterWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tiven_quarters_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / "Tiven.cfg";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    QApplication::processEvents();
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }
  template <class T = QWidget>
  T* Control(const char* name) {
    return window_->findChild<T*>(name);
  }
  // Screenshots for a person to look at, outside the source tree.
  void Grab(QWidget* w, const char* file) {
    shots::TivenShot(file, w->grab());
  }

  // Loading record 2 of the examples, the 40-point stress history, selected.
  void SelectExampleHistory() {
    state_.folders.dataFolder = TIVEN_EXAMPLES_DIR;
    platform::runtime::ScriptedPrompter prompter;
    ASSERT_TRUE(databases::ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading,
                                                    state_.folders, prompter)
                    .databaseRead);
    ASSERT_TRUE(databases::ReadStressHistoryNotch(2, state_.loadingDatabase, state_.loading,
                                                  state_.sequence, state_.folders, prompter));
    state_.loading.record = 2;
    state_.loading.title = state_.loadingDatabase.title[2];
    state_.problem.loadingKind = engine::loading_kind::kHistory;
  }

  fs::path folder_;
  State state_;
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::ScriptedChooser chooser_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
};

TEST_F(QuarterWindowsTest, StartupWindowsOnTheScreen) {
  ShowInputWindows(*window_, state_);
  QApplication::processEvents();
  Grab(window_.get(), "quarters.png");

  const double sw = window_->ScaleWidth(), sh = window_->ScaleHeight();
  auto* cyc = Control("frm_Cyc");
  ASSERT_TRUE(cyc->isVisible());
  EXPECT_EQ(cyc->x(), 0);
  EXPECT_EQ(cyc->y(), pui::TwipsToPixels(sh / 2));
  EXPECT_EQ(Control("frm_DBox")->x(), pui::TwipsToPixels(sw / 2));
  EXPECT_EQ(Control("frm_SN")->y(), pui::TwipsToPixels(10));

  auto* k = Control<pui::TextBox>("CycKt");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->text().toStdString(), "1000.0");
  EXPECT_EQ(Control<pui::Label>("CycK")->Caption(), "K' = 1000.0  MPa");
  // The box stands right of the short caption, at the label's height.
  auto* label = Control<pui::Label>("CycK");
  EXPECT_GT(k->x(), label->x());
  EXPECT_EQ(k->y(), label->y());
  EXPECT_TRUE(k->isVisible());
  EXPECT_FALSE(Control("Cycnit")->isVisible());  // plane stress
  EXPECT_EQ(Control<pui::TextBox>("SNbt")->text().toStdString(), "-0.096");
  EXPECT_EQ(Control<pui::Label>("AnalOpt")->Caption().rfind("Analysis Options:      ", 0), 0u);
  EXPECT_EQ(Control<pui::TextBox>("Materialt")->text().toStdString(), "???");

  // The curve was drawn in its colour on the cyclic-curve picture.
  auto* pic = Control<pui::PictureBox>("Pic_Cyc");
  const double yT = 0.9 * 0.92 * (sh / 2), yB = 0.15 * 0.92 * (sh / 2);
  const double xL = 0.1 * 0.96 * (sw / 2), xR = 0.9 * 0.96 * (sw / 2);
  int curvePixels = 0;
  for (double x = xL; x < xR; x += 15) {
    for (double y = yB; y < yT; y += 15) {
      if (pic->Point(x, y) == platform::draw::Rgb(192, 0, 192)) ++curvePixels;
    }
  }
  EXPECT_GT(curvePixels, 50);
}

// Print Screen to a file: the three windows and the data box on Printer2, as a bitmap.
TEST_F(QuarterWindowsTest, PrintScreenPictureOnPrinter2) {
  ShowInputWindows(*window_, state_);
  MainWindowControls controls(*window_);
  pui::BitmapTarget& bmp = window_->Printer2();
  bmp.SetSizeTwips(window_->ScaleWidth(), window_->ScaleHeight());
  bmp.Cls();
  DrawQuarterWindows(bmp, state_, controls);
  const fs::path file = folder_ / "screen.bmp";
  ASSERT_TRUE(bmp.Save(file.string()));
  QImage image(QString::fromStdString(file.string()));
  ASSERT_FALSE(image.isNull());
  shots::TivenShot("printer2.png", image);
  // The curve colour appears in the bottom-left quarter, not in the top-left one.
  auto count = [&](int x0, int y0, int x1, int y1, QRgb c) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) n += (image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
  };
  const int W = image.width(), H = image.height();
  EXPECT_GT(count(0, H / 2, W / 2, H, qRgb(192, 0, 192)), 50);
  EXPECT_EQ(count(0, 0, W / 2, H / 2, qRgb(192, 0, 192)), 0);
  EXPECT_GT(count(0, 0, W / 2, H / 2, qRgb(0, 128, 128)), 50);
  // The constant-amplitude bar outline in the top-right quarter.
  EXPECT_GT(count(W / 2, 0, W, H / 2, qRgb(128, 0, 128)), 50);
}

// The example history in the top-right quarter: the frame shown, the others hidden, the curve
// drawn and the Smax/Smin caption of the record's extremes.
TEST_F(QuarterWindowsTest, ExampleHistoryWindow) {
  SelectExampleHistory();
  ShowInputWindows(*window_, state_);
  QApplication::processEvents();
  Grab(window_.get(), "history.png");
  EXPECT_TRUE(Control("frm_Hist")->isVisible());
  EXPECT_FALSE(Control("frm_Spectr")->isVisible());
  EXPECT_EQ(Control("frm_Hist")->x(), pui::TwipsToPixels(window_->ScaleWidth() / 2));
  EXPECT_EQ(Control<pui::Label>("SHSmax")->Caption(), "Smax = 130.0 MPa,  Smin = -20.0 MPa");
  EXPECT_TRUE(Control("SHSmax")->isVisible());
  EXPECT_FALSE(Control("SHscalt(0)")->isVisible());
  EXPECT_EQ(Control<pui::TextBox>("Loadt")->text().toStdString(), "Synthetic flight history");
  auto* pic = Control<pui::PictureBox>("Pic_Hist");
  int purple = 0;
  const QImage image = pic->grab().toImage();
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) purple += image.pixel(x, y) == qRgb(192, 0, 192);
  EXPECT_GT(purple, 100);
}

// US units from the Settings menu redraw the shown windows in ksi, as the program wires it.
TEST_F(QuarterWindowsTest, UnitSwitchRedrawsTheShownWindows) {
  ShowInputWindows(*window_, state_);
  window_->menus().Item("mnu_US")->action()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Control<pui::TextBox>("CycKt")->text().toStdString(), "145.0");
  EXPECT_EQ(Control<pui::Label>("CycK")->Caption(), "K' = 145.0  ksi");
  EXPECT_EQ(Control<pui::Label>("SNSf")->Caption(), "Sf' = 145.0  ksi");
  EXPECT_EQ(Control<pui::Label>("SSmax(0)")->Caption(), "7.25  ksi");
}

// After a run on the example Gaussian spectrum (record 1, eight levels) with the distribution
// window up: the damage chart replaces the cyclic curve on the screen and on Printer2.
TEST_F(QuarterWindowsTest, DamageAndDistributionOnPrinter2) {
  state_.folders.dataFolder = TIVEN_EXAMPLES_DIR;
  platform::runtime::ScriptedPrompter prompter;
  ASSERT_TRUE(databases::ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading,
                                                  state_.folders, prompter)
                  .databaseRead);
  auto& db = state_.loadingDatabase;
  db.distributionQ[1] = 1;  // shown as a distribution
  state_.loading.record = 1;
  state_.loading.levelCount = 8;
  state_.problem.loadingKind = engine::loading_kind::kSpectrum;
  // One damage entry per level, the highest level first (entry 1).
  state_.sequence.sequenceCycles = 8;
  state_.sequence.dmg = {0, 1e-4f, 6e-4f, 2e-3f, 4e-3f, 3e-3f, 1e-3f, 2e-4f, 1e-5f};
  state_.result.largestCycleDamage = 4e-3f;
  state_.result.damagePerBlock = 0.01031f;
  state_.result.cyclesPerBlock = 1000000;
  ShowInputWindows(*window_, state_);
  MainWindowControls controls(*window_);
  controls.SetVisible("frm_Spectr", false);
  controls.SetVisible("frm_Distr", true);
  ShowLoadingWindow(*window_, state_);
  EXPECT_TRUE(Control("frm_Distr")->isVisible());
  EXPECT_FALSE(Control("frm_Spectr")->isVisible());
  EXPECT_EQ(Control<pui::Label>("DTrng(1)")->Caption(), "STRESS AMPLITUDE");
  controls.SetCaption("frm_Dam", "Results:  Damage");
  DrawDamageChart(*Control<pui::PictureBox>("Pic_Dam"), state_, controls);
  controls.SetVisible("frm_Cyc", false);
  controls.SetVisible("frm_Dam", true);
  QApplication::processEvents();
  Grab(window_.get(), "damage.png");
  EXPECT_TRUE(Control("Pic_Dam")->isVisible());

  pui::BitmapTarget& bmp = window_->Printer2();
  bmp.SetSizeTwips(window_->ScaleWidth(), window_->ScaleHeight());
  bmp.Cls();
  DrawQuarterWindows(bmp, state_, controls);
  const QImage& image = bmp.Image();
  shots::TivenShot("printer2_damage.png", image);
  // Bar outlines: damage in the bottom-left quarter, histogram in the top-right one.
  int damage = 0, histogram = 0;
  const int W = image.width(), H = image.height();
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      if (x < W / 2 && y > H / 2 && p == (qRgb(128, 64, 64) & 0xFFFFFF)) ++damage;
      if (x > W / 2 && y < H / 2 && p == (qRgb(128, 0, 128) & 0xFFFFFF)) ++histogram;
    }
  }
  EXPECT_GT(damage, 50);
  EXPECT_GT(histogram, 50);
}

// Print Screen to a file with a loading of the examples: the 40-point history (record 2) and
// the eight-level block spectrum (record 1) in the top-right quarter of the bitmap, in their
// curve and bar colours, and nothing of them in the top-left quarter.
TEST_F(QuarterWindowsTest, ExampleLoadingsOnPrinter2) {
  struct Case {
    int record;
    std::int16_t kind;
    QRgb colour;
    const char* file;
  } cases[] = {{2, engine::loading_kind::kHistory, qRgb(192, 0, 192), "printer2_history.png"},
               {1, engine::loading_kind::kSpectrum, qRgb(128, 0, 128), "printer2_spectrum.png"}};
  for (const Case& c : cases) {
    SelectExampleHistory();
    state_.loading.record = static_cast<std::int16_t>(c.record);
    state_.loading.title = state_.loadingDatabase.title[c.record];
    state_.loading.levelCount = static_cast<std::int16_t>(state_.loadingDatabase.levelCount[c.record]);
    state_.problem.loadingKind = c.kind;
    ShowInputWindows(*window_, state_);
    MainWindowControls controls(*window_);
    controls.SetVisible("frm_Spectr", c.kind != engine::loading_kind::kHistory);
    controls.SetVisible("frm_Distr", false);
    pui::BitmapTarget& bmp = window_->Printer2();
    bmp.SetSizeTwips(window_->ScaleWidth(), window_->ScaleHeight());
    bmp.Cls();
    DrawQuarterWindows(bmp, state_, controls);
    const QImage& image = bmp.Image();
    shots::TivenShot(c.file, image);
    int topRight = 0, topLeft = 0;
    const int W = image.width(), H = image.height();
    for (int x = 0; x < W; ++x) {
      for (int y = 0; y < H / 2; ++y) {
        if ((image.pixel(x, y) & 0xFFFFFF) != (c.colour & 0xFFFFFF)) continue;
        ++(x > W / 2 ? topRight : topLeft);
      }
    }
    EXPECT_GT(topRight, 100) << c.file;
    EXPECT_EQ(topLeft, 0) << c.file;
  }
}

// Print Screen of the whole window to a page (a PDF file here): a document of one page.
TEST_F(QuarterWindowsTest, PrintScreenOnAPage) {
  SelectExampleHistory();
  ShowInputWindows(*window_, state_);
  MainWindowControls controls(*window_);
  const fs::path pdf = folder_ / "page.pdf";
  pui::PrinterTarget page(pui::PrinterTarget::MakePdfPrinter(pdf.string(), 300));
  page.SetOrientation(pui::PageOrientation::Landscape);
  DrawQuarterWindows(page, state_, controls);
  ASSERT_TRUE(page.EndDoc()) << page.LastError();
  EXPECT_GT(fs::file_size(pdf), 1000u);
  if (const std::string kept = shots::TivenShotPath("page.pdf"); !kept.empty()) {
    fs::copy_file(pdf, kept, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace tiven::diagrams::ui

namespace tiven::diagrams::ui {
namespace {

// The input fields and the diagram code share the labels and boxes of the quarter windows:
// one control per name, and the drawer moves the very boxes the fields edit.
TEST(QuarterWindowsWiringTest, OneControlPerNameAndTheDrawerPlacesTheFieldBoxes) {
  State state;
  platform::runtime::ScriptedPrompter prompter;
  platform::runtime::ScriptedChooser chooser;
  const fs::path folder =
      fs::temp_directory_path() / ("tiven_wiring_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  shell::FormMainOptions options;
  options.screenWidthTwips = 12500;
  options.screenHeightTwips = 9375;
  options.settingsFile = folder / "Tiven.cfg";
  options.currentFolder = folder.string();
  options.showWarranty = false;
  {
    app::Program program = app::ComposeProgram(state, prompter, chooser, options);
    app::FinishStart(program);
    shell::FormMain& window = *program.main;
    ShowInputWindows(window, state);
    QApplication::processEvents();
    for (const char* name :
         {"SNSf", "SNSft", "SNbt", "SNNot", "CycE", "CycEt", "CycKt", "Cycnit", "dN_distr(0)",
          "dN_distr(2)", "Subjt", "Loadt", "Materialt", "End_limit_mod", "SCFt(0)", "SCFt(1)",
          "REsStrt(0)", "DTFft(0)", "SCF_distr", "Sr_distr", "SSmaxt(0)", "SSmeant", "SHscalt(0)",
          "SHSmax"}) {
      EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << name;
    }
    EXPECT_EQ(window.findChild<QWidget*>("CycEt"),
              window.Panels().materialInputs->cyclic(shell::MaterialInputs::kE)->box());
    EXPECT_EQ(window.findChild<QWidget*>("SSmaxt(0)"),
              window.Panels().loadingInputs->range(0)->box());
    // The drawer put the E box on the E label's line of the cyclic-curve window.
    MainWindowControls c(window);
    EXPECT_NEAR(c.Top("CycEt"), c.Top("CycE"), 30);
    EXPECT_GT(c.Left("CycEt"), c.Left("CycE"));
    // ... right after its short caption "E = " (the label as wide as that caption).
    for (const char* row : {"CycE", "SNSf", "SNef", "SCF(0)"}) {
      std::string box = std::string(row) + "t";
      if (box == "SCF(0)t") box = "SCFt(0)";
      EXPECT_LT(c.Left(box.c_str()) - c.Left(row), row == std::string("SCF(0)") ? 3500 : 1000)
          << row;
    }
    shots::TivenShot("wired_startup.png", window.grab());
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::diagrams::ui

#include <QTest>

#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::diagrams::ui {
namespace {

// K' and Kt typed into the main window reach the records the notch pass reads: the pass on
// the window's records gives the life of the pass on records set to the same values directly.
TEST(QuarterWindowsWiringTest, TypedCyclicCoefficientAndKtReachTheNotchPass) {
  State state;
  platform::runtime::ScriptedPrompter prompter;
  platform::runtime::ScriptedChooser chooser;
  const fs::path folder =
      fs::temp_directory_path() / ("tiven_wiring_pass_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  shell::FormMainOptions options;
  options.screenWidthTwips = 12500;
  options.screenHeightTwips = 9375;
  options.settingsFile = folder / "Tiven.cfg";
  options.currentFolder = folder.string();
  options.showWarranty = false;
  {
    app::Program program = app::ComposeProgram(state, prompter, chooser, options);
    app::FinishStart(program);
    shell::FormMain& window = *program.main;
    // 50..550 MPa at Kt = 3, Sr = -10 MPa on the nominal level: 1842 blocks (engine tests).
    state = engine::testing::ConstantAmplitudeState(500);
    state.loading.base = 300;
    state.problem.analysisLevel = engine::analysis_level::kNominal;
    state.notch.kt = state.notch.ktMax = state.notch.ktMin = 3;
    state.randomVariables.nominalKt = 3;
    state.notch.residualStress = state.notch.residualStressMin = -10;
    state.simulation.neglectFatigueLimit = 0;
    state.ui.ready = 1;
    ShowInputWindows(window, state);
    window.show();
    QApplication::processEvents();
    State atThree = state;
    const float lifeAtThree = engine::testing::PassLife(atThree);
    EXPECT_NEAR(lifeAtThree, 1842.1, 0.01 * 1842.1);

    auto type = [&](const char* label, const char* box, const char* text) {
      window.findChild<QWidget*>("pic_DBox")->setFocus();
      QApplication::processEvents();
      QTest::mouseClick(window.findChild<QWidget*>(label), Qt::LeftButton);
      auto* b = window.findChild<pui::TextBox*>(box);
      ASSERT_TRUE(QTest::qWaitFor([&] { return b->hasFocus(); })) << box;
      b->selectAll();
      QTest::keyClicks(b, text);
      QTest::keyClick(b, Qt::Key_Tab);
      QApplication::processEvents();
    };
    State before = state;
    type("CycK", "CycKt", "1100");
    type("SCF(0)", "SCFt(0)", "4");
    EXPECT_FLOAT_EQ(state.material.cyclicCoefficient, 1100.0f);
    EXPECT_FLOAT_EQ(state.notch.kt, 4.0f);

    // The same records set directly.
    before.material.cyclicCoefficient = 1100;
    before.randomVariables.nominalKPrime = state.randomVariables.nominalKPrime;
    before.material.cyclicYield = state.material.cyclicYield;
    before.notch.kt = before.notch.ktMax = 4;
    before.randomVariables.nominalKt = 4;
    State typed = state;
    typed.table.tableScale = 1.0f;
    const float lifeTyped = engine::testing::PassLife(typed);
    const float lifeDirect = engine::testing::PassLife(before);
    EXPECT_FLOAT_EQ(lifeTyped, lifeDirect);
    // A sharper notch shortens the life.
    EXPECT_LT(lifeTyped, 0.5f * lifeAtThree);
    shots::TivenShot("wired_typed.png", window.grab());
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::diagrams::ui
