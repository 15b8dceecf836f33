// Every save dialog of tiven with a name typed without an extension: the file is written (or
// kept for the copy) with the extension of the dialog's filter, so that the program's own Open
// dialogs, which list only that extension, show it again. A typed extension is kept.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/app/program_requests.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/simulation/ui/random_data_command.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;

class SavedFileNamesTest : public ComposedTivenTest {
 protected:
  void SetUp() override { MakeWorkFolder("tiven_saved_names_", true); }
};

TEST_F(SavedFileNamesTest, ANameTypedWithoutExtensionGetsTheFiltersOne) {
  const auto mainItem = [this](const char* name) {
    return [this, name] { return window().menus().Item(name); };
  };
  const auto showItem = [this](const char* name) {
    return [this, name] {
      Show().show();
      QApplication::processEvents();
      return Show().menus().Item(name);
    };
  };
  const struct Row {
    const char* what;
    std::function<pui::MenuItem*()> item;  // the command's menu item; null: `run` runs it
    std::function<void()> run;
    const char* typed;
    const char* saved;
    std::function<std::string()> chosen;  // the file the command keeps, when it writes none
  } rows[] = {
      {"job", [this] { return window().menus().Find("mnu_start", 1); }, {}, "startup_job",
       "startup_job.ins", {}},
      {"typed extension kept", [this] { return window().menus().Find("mnu_start", 1); }, {},
       "startup_job.txt", "startup_job.txt", {}},
      {"main screen bitmap", mainItem("mnu_pbmp"), {}, "screen", "screen.bmp", {}},
      {"main summary", mainItem("mnu_pfile"), {}, "summary", "summary.txt", {}},
      {"secondary window bitmap", showItem("mnu_pbmp"), {}, "page", "page.bmp", {}},
      {"secondary summary", showItem("mnu_prt_file"), {}, "report", "report.txt", {}},
      {"simulation results", showItem("mnu_an_list"), {}, "lives", "lives.pin",
       [this] { return state().simulation.savePath; }},
      {"random data", {},
       [this] {
         simulation::ui::OpenSaveRandomData(window().Show(), *window().Panels().inputPictures,
                                            state(), prompter(), 1);
       },
       "random",
       "random.rin", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartProgram(DesignScreenOptions(), false);
    const fs::path typed = folder_ / row.typed;
    const fs::path saved = folder_ / row.saved;
    {
      pui::ModalCloser closer;
      closer.Expect(pui::AcceptFile(typed.string()));
      if (row.item) {
        Menu(row.item(), row.what);
      } else {
        row.run();
      }
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
    }
    if (row.chosen) {
      EXPECT_EQ(row.chosen(), saved.string());
    } else {
      EXPECT_TRUE(fs::exists(saved)) << saved;
    }
    if (typed != saved) {
      EXPECT_FALSE(fs::exists(typed)) << typed;
    }
  }
}

}  // namespace
}  // namespace tiven::app
