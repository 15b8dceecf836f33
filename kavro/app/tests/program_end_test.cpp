// Nothing but File > Exit or the main window's close box ends kavro. The program runs as main()
// composes it, with real message boxes, inside the application's event loop (where Qt ends a
// program whose last window it counts has closed). On the two pages of the secondary window,
// the a-N results page and the Monte Carlo results page, every message the page's commands
// give with a file fault made real (a folder that does not exist, a file where a folder should
// be, a file that is no results file, a results file deleted after it was opened) is answered
// and the program goes on, the box standing over the page; Exit and the close box still end it.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/app/tests/wired_main_test.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "kavro/app/print_commands.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/testmain/exec_steps.h"

namespace kavro::app {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using ui::testing::EndsTheProgram;
using ui::testing::ExecOutcome;
using ui::testing::RunStepsUnderExec;

class ProgramEndTest : public WiredMainTest {
 protected:
  void SetUp() override {
    WiredMainTest::SetUp();
    fs::copy_file(fs::path(KAVRO_SIMULATION_DATA_DIR) / "mcs_v6.res", folder_ / "run.res");
  }

  // The program as main() makes it: its prompter shows real message boxes. Pages without a
  // printer go to a PDF file in a folder that does not exist. With `warranty` the warranty
  // dialog comes up at the start.
  void StartWithMessageBoxes(bool warranty = false) {
    programPrompter_ = &messageBoxes_;
    StartOnScreen(12500, 9375, warranty);
    windows_->print->pdfPath = (Missing() / "page.pdf").string();
  }
  fs::path Missing() const { return folder_ / "no such folder"; }
  fs::path UnderAFile() const { return folder_ / "kavro.dat"; }

  // A run of the start-up problem with its loading raised (so that the crack grows) that writes
  // an a-N results file, opened by Result > Open File: the a-N results page.
  void OpenTheAnPageOfARun() {
    const fs::path file = folder_ / "run.pro";
    state_->loading.smax = 250;
    state_->loading.smin = 0;
    state_->run.resultsFileFlag = 1;
    state_->run.resultsFilePath = file.string();
    state_->run.writeFrequency = 200000;
    state_->ui.ready = 1;
    state_->ui.loadingReady = true;
    main_->menus().Item("mnu_calculate")->SetEnabled(true);
    Trigger(main_->menus().Item("mnu_calculate"));
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(file.string()));
    Trigger(main_->menus().Item("mnu_aN_op"));
    ASSERT_EQ(closer.pending(), 0u);
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
    ASSERT_TRUE(main_->Show().isVisible());
  }
  // A probabilistic problem and a saved simulation result opened by Result > Open File: the
  // Monte Carlo results page.
  void OpenTheMonteCarloPage() {
    Trigger(main_->menus().Item("mnu_target"));
    auto* probabilistic = main_->findChild<ui::OptionButton*>("chk_probabil(1)");
    ASSERT_NE(probabilistic, nullptr);
    ::common::testing::ClickAt(probabilistic);
    QTest::mouseClick(main_->findChild<ui::CommandButton*>("cmd_analysis_done"), Qt::LeftButton);
    Settle();
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "run.res").string()));
    Trigger(main_->menus().Find("mnu_MCSres_LO", 1));
    ASSERT_EQ(closer.unexpected(), 0);
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
    ASSERT_TRUE(main_->Show().isVisible());
  }

  ui::QtPrompter messageBoxes_;
};

// A user's answer to whatever a command shows: `path` typed into a file dialog, No to a
// question, OK to a message. The message boxes are recorded with the window they stand over.
struct Answers {
  std::string path;
  std::vector<std::string> titles;
  std::vector<QWidget*> parents;
  std::vector<bool> parentsShown;  // on screen while the box stood over them
};

ui::ModalAction Answer(Answers& answers) {
  return [&answers](QWidget* dialog) {
    if (qobject_cast<QFileDialog*>(dialog) != nullptr) return ui::AcceptFile(answers.path)(dialog);
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box == nullptr) return false;
    answers.titles.push_back(box->windowTitle().toStdString());
    answers.parents.push_back(box->parentWidget());
    answers.parentsShown.push_back(box->parentWidget() != nullptr &&
                                   box->parentWidget()->isVisible());
    if (box->button(QMessageBox::No) != nullptr) return ui::AnswerWith("No")(dialog);
    return ui::AnswerWith("OK")(dialog);
  };
}

struct PageCase {
  const char* what;
  const char* menu;
  std::function<fs::path()> path;  // typed into the file dialog, when one comes
  std::function<void()> fault = [] {};
  bool pageStays = true;  // a refused results file leaves no page to show
};

// Each command of the page run from the event loop: a message comes, over the page, and the
// program goes on.
std::vector<std::function<void()>> PageSteps(const std::vector<PageCase>& cases,
                                             shell::FormShow& page) {
  std::vector<std::function<void()>> steps;
  for (const PageCase& c : cases) {
    steps.push_back([c, &page] {
      SCOPED_TRACE(c.what);
      c.fault();
      Answers answers{c.path().string(), {}, {}, {}};
      ui::ModalCloser closer;
      for (int i = 0; i < 4; ++i) closer.Expect(Answer(answers));
      ui::MenuItem* item = page.menus().Item(c.menu);
      ASSERT_TRUE(item->action()->isEnabled()) << c.menu;
      ::common::testing::Choose(item);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      EXPECT_EQ(closer.unexpected(), 0);
      EXPECT_FALSE(answers.titles.empty()) << "no message";
      // Each box stood over a window on screen (the page, or the main window beside it when
      // the window system made that one active after the file dialog).
      EXPECT_EQ(answers.parentsShown, std::vector<bool>(answers.parents.size(), true));
      for (QWidget* parent : answers.parents) {
        ASSERT_NE(parent, nullptr);
        EXPECT_TRUE(parent == &page || parent == page.parentWidget() ||
                    parent->objectName() == "form_main")
            << parent->objectName().toStdString();
      }
      EXPECT_EQ(page.isVisible(), c.pageStays);
    });
  }
  return steps;
}

TEST_F(ProgramEndTest, EveryMessageOfTheResultsPagesLeavesTheProgramRunning) {
  StartWithMessageBoxes();
  ASSERT_NO_FATAL_FAILURE(OpenTheAnPageOfARun());
  shell::FormShow& page = main_->Show();
  const auto none = [] { return fs::path(); };
  const fs::path junk = folder_ / "junk.pro";
  std::ofstream(junk) << "junk\n";
  const std::vector<PageCase> anCases = {
      {"Print Screen to Printer, its file in a missing folder", "mnu_prt_form", none},
      {"Print Screen to File into a missing folder", "mnu_pbmp",
       [&] { return Missing() / "page.bmp"; }},
      {"Print Screen to File under a file", "mnu_pbmp", [&] { return UnderAFile() / "page.bmp"; }},
      {"Print Summary to Printer, its file in a missing folder", "mnu_prt_doc", none},
      {"Print Summary to File into a missing folder", "mnu_prt_file",
       [&] { return Missing() / "summary.txt"; }},
      {"Print Summary to File under a file", "mnu_prt_file",
       [&] { return UnderAFile() / "summary.txt"; }},
      {"Open File of a file that holds no results", "mnu_an_show", [=] { return junk; }},
      {"Numeric of a results file deleted after it was opened", "mnu_an_list", none,
       [&] { fs::remove(folder_ / "run.pro"); }},
  };
  ExecOutcome outcome = RunStepsUnderExec(PageSteps(anCases, page));
  EXPECT_TRUE(outcome.stayed) << "kavro ended after " << outcome.stepsRun << " steps";

  Trigger(page.menus().Item("mnu_back"));
  ASSERT_NO_FATAL_FAILURE(OpenTheMonteCarloPage());
  const std::vector<PageCase> mcsCases = {
      {"Print Screen to Printer, its file in a missing folder", "mnu_prt_form", none},
      {"Print Screen to File into a missing folder", "mnu_pbmp",
       [&] { return Missing() / "page.bmp"; }},
      {"Print Summary to Printer, its file in a missing folder", "mnu_prt_doc", none},
      {"Print Summary to File under a file", "mnu_prt_file",
       [&] { return UnderAFile() / "summary.txt"; }},
      {"Open File of a file that holds no results", "mnu_an_show", [=] { return junk; },
       [] {}, false},
  };
  outcome = RunStepsUnderExec(PageSteps(mcsCases, page));
  EXPECT_TRUE(outcome.stayed) << "kavro ended after " << outcome.stepsRun << " steps";
  EXPECT_TRUE(main_->isVisible());
}

// File > Exit and the main window's close box end the program, also after a results page was
// left for the main window; so does "Don't accept" in the warranty dialog.
TEST_F(ProgramEndTest, ExitAndTheCloseBoxEndTheProgram) {
  for (const auto& way : ui::testing::WaysToEnd<shell::FormMain>()) {
    SCOPED_TRACE(way.what);
    StartWithMessageBoxes(way.warranty);
    if (way.afterResults) {
      ASSERT_NO_FATAL_FAILURE(OpenTheAnPageOfARun());
      Trigger(main_->Show().menus().Item("mnu_back"));
      ASSERT_TRUE(main_->isVisible());
    }
    // A run changes nothing the user would save (the values set for it here are not part of
    // the job), so no question comes; were one asked, "No" would leave the problem unsaved.
    ui::testing::BoxAnswerer discard("Exit", QMessageBox::No);
    EXPECT_TRUE(EndsTheProgram([&] { way.end(*main_); }));
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(discard.Answered(), 0);
  }
}

}  // namespace
}  // namespace kavro::app
