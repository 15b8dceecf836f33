// The material windows inside the main window: the analysis options draw them through their
// hooks, the da/dN window takes the top-left quarter, and a material selection's distribution
// marks land in the tags beside C, n, Kc and Kth.
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/twips.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// Builds a main window over a scratch folder, sends it two drawing requests, and reads the results
// back from child controls looked up by object name.
TEST(MaterialWindowsInFormMain, InputWindowRequestsDrawTheWindows) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() /
                          ("kavro_material_windows_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  State state;
  platform::runtime::ScriptedPrompter prompter;
  platform::runtime::ScriptedChooser chooser;
  FormMainOptions options;
  options.screenWidthTwips = 12500;
  options.screenHeightTwips = 9375;
  options.settingsFile = folder / "kavro.ini";
  options.currentFolder = folder.string();
  options.showWarranty = false;
  {
    requests::testing::RecordingRequests programWindows;
    app::testing::MainWindowAloneRequests panelRequests(state, prompter, programWindows);
    // Declared after the requests and the recorder, so it is destroyed before them at the end of
    // the block.
    const std::unique_ptr<FormMain> window =
        app::testing::MakeMainWindowAlone(state, prompter, chooser, panelRequests, options);
    FormMain& form = *window;
    form.Start();
    QApplication::processEvents();
    QWidget* frame = form.findChild<QWidget*>("frm_dN");
    ASSERT_NE(frame, nullptr);
    // Qt reports a child as visible only when its ancestors are shown too, so the isVisible check
    // below depends on this.
    frame->show();
    static_cast<requests::InputWindows&>(panelRequests).DrawCrackGrowthRateCurve();
    QApplication::processEvents();
    auto* c = form.findChild<ui::TextBox*>("dNCt");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), "6.9E-12");
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(frame->x(), 0);
    // Integer division drops the odd pixel: a parent 801 wide expects a frame of 400.
    EXPECT_EQ(frame->width(), frame->parentWidget()->width() / 2);
    auto* k = form.findChild<ui::Label*>("dN(3)");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Caption(), "Kth=");

    form.findChild<QWidget*>("frm_Cyc")->show();
    // No event pass follows, so the request must have filled the box by the time it returns.
    static_cast<requests::InputWindows&>(panelRequests).DrawCyclicCurve();
    auto* e = form.findChild<ui::TextBox*>("Cyc_par(2)");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text(), "210000");
  }
  // The window is already gone here, since the inner block has closed.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kavro::shell
