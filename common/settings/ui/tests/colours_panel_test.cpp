/*
 * Drives a ColoursPanel inside a real window, clicking its controls and checking what is visible,
 * the label colours and the host's state. RecordingHost stands in for the program: it owns the
 * colours and the ready flag and logs most of its calls by name, so a test can compare their order
 * with the one expected. The fixture builds the window and the frames the panel looks up, then
 * leaves the panel closed.
 */
#include "common/settings/ui/colours_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

namespace common::settings::ui {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;

// A program's answers, recorded: colours 1..4 and 6 of its own, the factory set all grey.
class RecordingHost : public ColoursPanelHost {
 public:
  // Null for 5 as well as for indexes out of range, the contract by which LabelClick knows that a
  // label has no colour to pick.
  std::int32_t* ColourOfLabel(int index) override {
    if (index < 1 || index > 6 || index == 5) return nullptr;
    return &colours[static_cast<std::size_t>(index)];
  }
  // Fills the whole array, slots 0 and 5 included, though ColourOfLabel never hands those two out.
  void RestoreFactoryColours() override {
    calls.push_back("factory");
    for (std::int32_t& c : colours) c = 0x808080;
  }
  // Copies the array by value, so later changes to the colours leave the kept set alone.
  void KeepColoursAtOpening() override {
    calls.push_back("keep");
    kept = colours;
  }
  void RestoreColoursAtOpening() override {
    calls.push_back("restore");
    colours = kept;
  }
  void ApplyWindowColours() override { calls.push_back("apply"); }
  void PlaceColoursPanel(QWidget&) override { calls.push_back("place"); }
  void ColoursAccepted() override { calls.push_back("accepted"); }
  void ColoursCancelled() override { calls.push_back("cancelled"); }
  pui::CommonDialog& ColourDialog() override { return dialog; }
  bool ProgramReady() const override { return ready == 1; }
  // Not logged in the calls: the tests see the busy state through the flag itself.
  void SetProgramBusy(bool busy) override { ready = busy ? 0 : 1; }

  // Indexed by label number; the five colours in use all differ from each other and from the
  // factory grey, so a label showing the wrong one is noticed.
  std::array<std::int32_t, 7> colours{0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0, 0x00FFFF};
  std::array<std::int32_t, 7> kept{};
  std::vector<std::string> calls;
  std::int16_t ready = 1;  // the program's busy flag: 1 ready, 0 busy
  pui::CommonDialog dialog;
};

// Members are destroyed in reverse order, so the panel goes before the window, host and prompter
// it refers to.
class ColoursPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(800, 600);
    // Open looks up the first four frames by object name in the panel's window, so they must exist
    // even in a test that does not check them.
    for (const char* name : {"frm_analysis", "frm_data_serv", "frm_Fatigue_Dbase",
                             "frm_Load_Dbase", "frm_settings"}) {
      auto* frame = new QWidget(window_.get());
      frame->setObjectName(name);
      frame->setGeometry(10, 10, 400, 300);
    }
    panelFrame_ = window_->findChild<QWidget*>("frm_settings");
    auto* group = new QWidget(panelFrame_);
    group->setObjectName("frm_set_graphics");
    group->setGeometry(0, 0, 400, 250);
    // The captions are indexed by label number, hence the empty one at 0; the final true makes
    // Cancel take the focus on opening.
    panel_ = std::make_unique<ColoursPanel>(
        *panelFrame_, *group,
        ColoursPanelLook{{"", "A", "B", "C", "D", "Restore Factory Colors", "F"}, "hint",
                         "Pick a window ...", true},
        prompter_, host_);
    // The constructor does not hide the frame, and a child not hidden explicitly would appear with
    // its window.
    panelFrame_->hide();
    window_->show();
    QApplication::processEvents();
  }

  // Finds a control by object name at any depth below the window; a missing one is named in the
  // failure.
  template <class T = QWidget>
  T* Control(const char* name) {
    auto* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  rt::ScriptedPrompter prompter_;
  RecordingHost host_;
  // Must be declared after the host, whose flag it is bound to.
  std::int16_t& ready_ = host_.ready;
  std::unique_ptr<QWidget> window_;
  QWidget* panelFrame_ = nullptr;
  std::unique_ptr<ColoursPanel> panel_;
};

// The panel takes the place of the other panels, keeps the colours and holds the program busy
// until OK, which paints the windows and lets the program redraw them.
TEST_F(ColoursPanelTest, OpenThenOkPaintsAndLetsTheProgramRedraw) {
  for (const char* name : {"frm_analysis", "frm_data_serv"}) Control(name)->show();
  panel_->Open();
  EXPECT_EQ(ready_, 0);
  EXPECT_TRUE(panelFrame_->isVisible());
  // Visible until now, having been shown with the window, so this proves that Open hid all four.
  for (const char* name : {"frm_analysis", "frm_data_serv", "frm_Fatigue_Dbase",
                           "frm_Load_Dbase"}) {
    EXPECT_FALSE(Control(name)->isVisible()) << name;
  }
  auto* cancel = Control<pui::CommandButton>("cmd_settings_cancel");
  EXPECT_TRUE(cancel->isDefault());
  EXPECT_EQ(Control<pui::Label>("hint")->Caption(), "Pick a window ...");
  EXPECT_EQ(Control<pui::Label>("Graphics(2)")->Caption(), "B");

  ::common::testing::ClickAt(Control("cmd_settings_done"), 8);
  QApplication::processEvents();
  EXPECT_EQ(ready_, 1);
  EXPECT_FALSE(panelFrame_->isVisible());
  // Open logs the first two and Ok the last two; "apply" before "accepted" means the windows have
  // their colours when the program redraws.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"place", "keep", "apply", "accepted"}));
}

// "Restore Factory Colors" shows the factory set on the labels; Cancel puts back the colours
// the panel opened with and shows them.
TEST_F(ColoursPanelTest, FactoryColoursThenCancelRestoresTheColoursAtOpening) {
  panel_->Open();
  ::common::testing::ClickAt(Control("Graphics(5)"), 8);
  QApplication::processEvents();
  EXPECT_EQ(host_.colours[1], 0x808080);
  // The host's array and the label are checked separately, because changing the colours does not
  // repaint a label until ShowColourLabels runs.
  EXPECT_EQ(pui::BackColor(Control<pui::Label>("Graphics(1)")), 0x808080);
  ::common::testing::ClickAt(Control("cmd_settings_cancel"), 8);
  QApplication::processEvents();
  EXPECT_EQ(ready_, 1);
  EXPECT_EQ(host_.colours[1], 0x0000FF);
  EXPECT_EQ(pui::BackColor(Control<pui::Label>("Graphics(1)")), 0x0000FF);
  // No "apply" here: neither the factory click nor Cancel paints the windows through the host.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"place", "keep", "factory", "restore",
                                                   "cancelled"}));
}

// While the program is busy the command only beeps.
TEST_F(ColoursPanelTest, BusyProgramBeepsAndShowsNothing) {
  ready_ = 0;
  panel_->Open();
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_FALSE(panelFrame_->isVisible());
  // An empty log shows that Open returned before placing the panel or keeping the colours.
  EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
}  // namespace common::settings::ui
