// Nothing but File > Exit or the main window's close box ends tiven. The program runs as main()
// composes it, with real message boxes, inside the application's event loop (where Qt ends a
// program whose last window it counts has closed). On the Monte Carlo results page, the
// window a user sees while the main window is hidden, every message the page's commands give
// with a file fault made real (a folder that does not exist, a file where a folder should be,
// a file that is no results file) is answered and the
// program goes on, the box standing over the results page; Exit and the close box still end it.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/qt_chooser.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/testmain/exec_steps.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
using pui::testing::EndsTheProgram;
using pui::testing::ExecOutcome;
using pui::testing::RunStepsUnderExec;

class ProgramEndTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_program_end_", true);
    CopyExamples();
  }

  // The program as main() makes it: its prompter shows real message boxes; with `warranty`
  // the warranty dialog comes up at the start.
  void StartWithMessageBoxes(bool warranty = false) {
    state_ = std::make_unique<State>();
    shell::FormMainOptions options = DesignScreenOptions();
    options.showWarranty = warranty;
    program_ = app::ComposeProgram(*state_, messageBoxes_, fileAndMenuChoices_, options);
    app::FinishStart(program_);
    Settle();
  }

  // A probabilistic single case with a normal load multiplier (C.O.V. 0.1), 100 samples: the
  // Monte Carlo results page of the run, with its summary, over the hidden main window. The
  // messages of the run are closed as they come.
  void RunASimulation() {
    Menu("mnu_target");
    Click("chk_SCF");  // "Probabilistic"
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    Click("load_distr(1)");
    ClickShow("chk_distr(2)");
    TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.1");
    ClickShow("cmd_ok");
    Menu("mnu_calculate");
    ASSERT_TRUE(Visible("Frm_MCS_opt"));
    Click("No_simult");
    TypeIntoBox(Control<pui::TextBox>("No_simult"), "100");
    // The messages of the run (the page itself is modal: it stays).
    pui::ModalCloser answers;
    Click("cmd_MCS_opt(0)");
    ASSERT_TRUE(Show().isVisible());
    ClickShow("Cmd_Cont");
    ASSERT_EQ(state().simulation.sampleCounter, 100);
    ASSERT_EQ(state().ui.secondaryMode, 5);
    ASSERT_TRUE(Show().isVisible());
    ASSERT_FALSE(window().isVisible());
    // The page comes up with the focus in the Pf readout, which holds the print menus until
    // it is left: Enter leaves it.
    auto* pf = ShowControl<pui::TextBox>("Res_probT(0)");
    ASSERT_NE(pf, nullptr);
    Show().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Show()));
    pf->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pf->hasFocus(); }));
    Settle();
    QTest::keyClick(pf, Qt::Key_Return);
    Settle();
    ASSERT_TRUE(Show().menus().Item("mnu_prt")->Enabled());
    ASSERT_TRUE(Show().menus().Item("mnu_prt_res")->Enabled());
  }

  pui::QtPrompter messageBoxes_;

  pui::QtChooser fileAndMenuChoices_;
};

// What one command of the results page asks and tells, answered in turn.
struct PageCase {
  const char* what;
  std::function<void(const fs::path& folder, shell::FormShow& page)> fault;
  const char* menu;
  std::function<std::vector<pui::ModalAction>(const fs::path& folder)> answers;
  std::vector<std::string> titles;  // of the message boxes, in turn
};

TEST_F(ProgramEndTest, EveryMessageOfTheResultsPageLeavesTheProgramRunning) {
  StartWithMessageBoxes();
  ASSERT_NO_FATAL_FAILURE(RunASimulation());
  shell::FormShow& page = Show();
  // The example database as a folder: a file where a folder should be.
  const auto missing = [](const fs::path& folder) { return folder / "no such folder"; };
  const auto aFile = [](const fs::path& folder) { return folder / "tiven.dat"; };
  const auto yes = pui::AnswerWith("Yes");
  const auto no = pui::AnswerWith("No");
  const auto ok = pui::AnswerWith("OK");
  const auto pdfInto = [](fs::path pdf) {
    return [pdf](const fs::path&, shell::FormShow& p) {
      p.SetPrinter(pui::PrinterTarget::MakePdfPrinter(pdf.string(), 150));
    };
  };
  const auto none = [](const fs::path&, shell::FormShow&) {};
  const std::vector<PageCase> cases = {
      {"Print Screen to Printer, no printer, main screen too", pdfInto(folder_ / "page.pdf"),
       "mnu_prt_form", [&](const fs::path&) { return std::vector{yes, ok}; },
       {"Printing Results", "Print Screen"}},
      {"Print Screen to Printer, its file in a missing folder",
       pdfInto(missing(folder_) / "page.pdf"), "mnu_prt_form",
       [&](const fs::path&) { return std::vector{no, ok}; }, {"Printing Results", "Print Screen"}},
      {"Print Screen to File into a missing folder", none, "mnu_pbmp",
       [&](const fs::path& f) {
         return std::vector{no, pui::AcceptFile((missing(f) / "page.bmp").string()), ok};
       },
       {"Printing Results", "Print Screen"}},
      {"Print Screen to File under a file, main screen too", none, "mnu_pbmp",
       [&](const fs::path& f) {
         return std::vector{yes, pui::AcceptFile((aFile(f) / "page.bmp").string()), ok};
       },
       {"Printing Results", "Print Screen"}},
      {"Print Summary to Printer, no printer", pdfInto(folder_ / "summary.pdf"), "mnu_prt_doc",
       [&](const fs::path&) { return std::vector{ok}; }, {"Print Summary"}},
      {"Print Summary to Printer, its file under a file", pdfInto(aFile(folder_) / "s.pdf"),
       "mnu_prt_doc", [&](const fs::path&) { return std::vector{ok}; }, {"Print Summary"}},
      {"Print Summary to File into a missing folder", none, "mnu_prt_file",
       [&](const fs::path& f) {
         return std::vector{pui::AcceptFile((missing(f) / "summary.txt").string()), ok};
       },
       {}},
      {"Print Summary to File under a file", none, "mnu_prt_file",
       [&](const fs::path& f) {
         return std::vector{pui::AcceptFile((aFile(f) / "summary.txt").string()), ok};
       },
       {}},
      {"Save to File into a missing folder", none, "mnu_an_list",
       [&](const fs::path& f) {
         return std::vector{pui::AcceptFile((missing(f) / "run.pin").string()), ok};
       },
       {"Save to File"}},
      {"Save to File under a file", none, "mnu_an_list",
       [&](const fs::path& f) {
         return std::vector{pui::AcceptFile((aFile(f) / "run.pin").string()), ok};
       },
       {"Save to File"}},
      {"Open File of a file that holds no results",
       [](const fs::path& f, shell::FormShow&) { std::ofstream(f / "junk.pin") << "junk\n"; },
       "mnu_an_show",
       [&](const fs::path& f) { return std::vector{pui::AcceptFile((f / "junk.pin").string()), ok}; },
       {}},
  };

  std::vector<std::function<void()>> steps;
  for (const PageCase& c : cases) {
    steps.push_back([&, c] {
      SCOPED_TRACE(c.what);
      c.fault(folder_, page);
      std::vector<QWidget*> parents;
      pui::ModalCloser closer;
      for (const pui::ModalAction& answer : c.answers(folder_)) {
        closer.Expect([answer, &parents](QWidget* dialog) {
          if (qobject_cast<QMessageBox*>(dialog) != nullptr) parents.push_back(dialog->parentWidget());
          return answer(dialog);
        });
      }
      Menu(page.menus(), c.menu);
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
      std::vector<std::string> titles;
      for (const pui::SeenDialog& seen : closer.seen()) {
        if (seen.kind == "QMessageBox") titles.push_back(seen.title);
      }
      ASSERT_FALSE(titles.empty()) << "no message";
      if (!c.titles.empty()) {
        EXPECT_EQ(titles, c.titles);
      }
      // Each box stood over the page the user was looking at.
      for (QWidget* parent : parents) EXPECT_EQ(parent, &page);
      EXPECT_TRUE(page.isVisible());
    });
  }
  const ExecOutcome outcome = RunStepsUnderExec(steps);
  EXPECT_TRUE(outcome.stayed) << "tiven ended after " << outcome.stepsRun << " of "
                              << steps.size() << " steps: " << cases[outcome.stepsRun - 1].what;
  EXPECT_TRUE(page.isVisible());
}

// File > Exit and the main window's close box end the program; so does Exit after the results
// page was left for the main window, and "Don't accept" in the warranty dialog.
TEST_F(ProgramEndTest, ExitAndTheCloseBoxEndTheProgram) {
  for (const auto& way : pui::testing::WaysToEnd<shell::FormMain>()) {
    SCOPED_TRACE(way.what);
    StartWithMessageBoxes(way.warranty);
    if (way.afterResults) {
      ASSERT_NO_FATAL_FAILURE(RunASimulation());
      ShowMenu("mnu_back");
      ASSERT_TRUE(window().isVisible());
    }
    // A problem changed for the run is a problem the user is asked to save before leaving:
    // the answer "No" leaves it unsaved.
    pui::testing::BoxAnswerer discard("Exit", QMessageBox::No);
    EXPECT_TRUE(EndsTheProgram([&] { way.end(window()); }));
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(discard.Answered(), way.afterResults ? 1 : 0);
  }
}

}  // namespace
}  // namespace tiven
