// Every save dialog of kavro with a name typed without an extension: the file is written (or
// armed) with the extension of the dialog's filter, so that the program's own Open dialogs,
// which list only that extension, show it again. A typed extension is kept.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/records/engine_records.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "kavro/state.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"

namespace kavro::app {
namespace {

class SavedFileNamesTest : public WiredMainTest {};

TEST_F(SavedFileNamesTest, ANameTypedWithoutExtensionGetsTheFiltersOne) {
  // Each row starts the program afresh (new records): the steps reach them through state_.
  // The secondary window in the random-variable page, shown modeless: the dialog answerer acts
  // on the active modal window.
  auto showRandomVariablePage = [&] {
    main_->Show().setWindowModality(Qt::NonModal);
    main_->Show().show();
    QApplication::processEvents();
    state_->showMode.mode = shell::show_mode::kRandomVariable;
  };
  const struct Row {
    const char* what;
    std::function<void()> prepare;       // the state the command needs
    std::function<ui::MenuItem*()> item;  // the command's menu item; null: `run` runs it
    std::function<std::string()> run;     // the command run directly, giving the chosen file
    const char* typed;
    const char* saved;
    std::function<std::string()> chosen;  // the file the command keeps, when it writes none
  } rows[] = {
      {"job", [] {}, [&] { return main_->menus().Find("mnu_start", 1); }, {}, "job", "job.prs",
       {}},
      {"main screen bitmap", [&] { state_->ui.ready = 1; },
       [&] { return main_->menus().Find("mnu_pbmp", 1); }, {}, "screen", "screen.bmp", {}},
      {"summary", [&] { state_->ui.ready = 1; }, [&] { return main_->menus().Find("mnu_pdoc", 1); }, {},
       "summary", "summary.txt", {}},
      {"typed extension kept", [&] { state_->ui.ready = 1; },
       [&] { return main_->menus().Find("mnu_pdoc", 1); }, {}, "summary.lst", "summary.lst", {}},
      {"a-N results file",
       [&] { main_->menus().Find("mnu_aN_write", 0)->SetEnabled(true); },
       [&] { return main_->menus().Find("mnu_aN_write", 0); }, {}, "plate", "plate.pro",
       [&] { return state_->run.resultsFilePath; }},
      {"simulation results",
       [&] {
         state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
         state_->problem.target = engine::target::kCrackGrowth;
       },
       {}, [&] {
         main_->Panels().ResultFiles().Numeric();
         return state_->mcs.copyPath;
       },
       "lives", "lives.ppr", {}},
      {"point table from Data Services", [] {}, {},
       [&] { return requests_->secondaryWindow->SaveDialog(
             "KAVRO Crack Loading (*.clo)|*.clo"); },
       "table", "table.clo", {}},
      {"secondary window summary",
       [&] {
         showRandomVariablePage();
         state_->showMode.mode = shell::show_mode::kSifResults;  // the K-a table of a run
         state_->showMode.anFileShown = false;
       },
       [&] { return main_->Show().menus().Item("mnu_prt_file"); }, {}, "ka", "ka.txt", {}},
      {"secondary window bitmap", showRandomVariablePage,
       [&] { return main_->Show().menus().Item("mnu_pbmp"); }, {}, "density", "density.bmp", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartOnScreen(12500, 9375);
    row.prepare();
    const fs::path typed = folder_ / row.typed;
    const fs::path saved = folder_ / row.saved;
    std::string chosen;
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(typed.string()));
      if (row.item) {
        Trigger(row.item());
      } else {
        chosen = row.run();
      }
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
    }
    if (row.chosen) chosen = row.chosen();
    if (chosen.empty()) {
      EXPECT_TRUE(fs::exists(saved)) << saved;
    } else {
      EXPECT_EQ(chosen, saved.string());
    }
    if (typed != saved) {
      EXPECT_FALSE(fs::exists(typed)) << typed;
    }
  }
}

}  // namespace
}  // namespace kavro::app
