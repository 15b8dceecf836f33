// A measured signal that starts between its extremes, imported through "Import History..." of
// the Loading Database panel, becomes the block the notch analysis repeats begun at its largest
// magnitude (the record's history file, its title and a message say so), is selected as any
// history record ("&Select") and runs to the life the batch command gives the same job under
// `--history` of the same file.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/app/tests/history_record_files.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "common/testing/batch_process.h"
#include "common/warranty/warranty_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after "key": in the batch's JSON line; NAN when it has none.
double JsonValue(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

class ImportedHistoryStartTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_imported_start_", true);
    CopyExamples();
  }
  void ThroughFileDialog(pui::MenuItem* menu, const std::string& name, const fs::path& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path.string()));
    Menu(menu, name);
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
};

TEST_F(ImportedHistoryStartTest, ASignalStartingBetweenItsExtremesRunsAsTheBatchRunsIt) {
  // Starts at 50, between its valley -20 and its peak 130. Begun at 130, its largest magnitude,
  // the part before it moved to its end and closed with 130: 130 -20 110 10 120 -10 60 50 130
  // (60 and 50 turn: -10 up to 60, down to 50, up to 130).
  std::ofstream(folder_ / "mid.csv", std::ios::binary)
      << "stress\n50\n130\n-20\n110\n10\n120\n-10\n60\n";
  shell::FormMainOptions options;
  options.showWarranty = true;
  StartProgram(options, false);
  common::warranty::WarrantyDialog* warranty = window().Warranty();
  ASSERT_NE(warranty, nullptr);
  Click(warranty->findChild<pui::CommandButton*>("Dialog_OKButton"), "Dialog_OKButton");
  // To the Loading Database panel of a history problem (record 2 browsed).
  for (const app::testing::Gesture& g : app::testing::kSelectHistoryRecord2) {
    if (std::string(g.name) == "Cmd_Load_Db_OK") break;
    if (g.menu) {
      Menu(g.name);
    } else {
      Click(g.name);
    }
  }
  ASSERT_TRUE(Visible("frm_Load_Dbase"));
  const std::string database = FileBytes(folder_ / "zebdt.dat");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "mid.csv").string()));
    closer.Expect(pui::AnswerWith("OK"));  // the import options as proposed: a stress
    Click("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  const std::string remark = "begun at 130, its largest magnitude, as a repeated block";
  ASSERT_EQ(prompter().asked().size(), 1u);
  EXPECT_EQ(prompter().asked()[0], (rt::Question{"The history is record 4, " + remark + ".",
                                                 "Import History", rt::Buttons::Ok,
                                                 rt::Icon::Information, 1}));
  ASSERT_EQ(state().loadingDatabase.recordCount, 4);
  EXPECT_EQ(FileBytes(folder_ / "zebhs.4"),
            "\"mid\",9,0\r\n130\r\n-20\r\n110\r\n10\r\n120\r\n-10\r\n60\r\n50\r\n130\r\n");
  EXPECT_NE(FileBytes(folder_ / "zebdt.dat").find("\"mid.csv, " + remark + "\""),
            std::string::npos)
      << "the record's title says how the signal was begun";
  EXPECT_GT(FileBytes(folder_ / "zebdt.dat").size(), database.size());

  Click("Cmd_Load_Db_OK");  // Select
  ASSERT_EQ(prompter().asked().size(), 1u) << prompter().asked().back().text;
  ASSERT_EQ(state().loading.record, 4) << "the imported record was not selected";
  EXPECT_EQ(state().loading.historyPointsLoaded, 9);
  EXPECT_EQ(state().loading.title, "mid.csv, " + remark);

  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  Menu("mnu_calculate");
  ASSERT_TRUE(Show().isVisible());
  QWidget* cont = ShowControl("Cmd_Cont");
  ASSERT_NE(cont, nullptr);
  QTest::mouseClick(cont, Qt::LeftButton);
  Settle();
  ASSERT_EQ(state().ui.ready, 1);
  EXPECT_EQ(prompter().asked().size(), 1u) << prompter().asked().back().text;
  const double windowCycles = state().result.lifePerUnit[1];
  ASSERT_GT(windowCycles, 0);

  // The job saved, and run by the batch under --history of the same file.
  ThroughFileDialog(window().menus().Find("mnu_start", 1), "mnu_start(1)", folder_ / "mid.ins");
  ASSERT_TRUE(fs::exists(folder_ / "mid.ins"));
  const ::common::batch::testing::BatchProcess run = ::common::batch::testing::RunBatchProcess(
      TIVEN_BATCH_EXE,
      {"mid.ins", "--history", "mid.csv", "--out", (folder_ / "batch").string(), "--json"},
      folder_);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const double batchCycles = JsonValue(run.out, "lifeCycles");
  ASSERT_TRUE(std::isfinite(batchCycles)) << run.out;
  EXPECT_NEAR(windowCycles, batchCycles, 1e-6 * batchCycles) << run.out;
}

}  // namespace
}  // namespace tiven
