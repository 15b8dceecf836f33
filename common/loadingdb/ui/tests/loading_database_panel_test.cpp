#include "common/loadingdb/ui/loading_database_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/loadingdb/ui/history_import_dialog.h"
#include "common/testing/work_folder.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"

namespace common::loadingdb::ui {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;
namespace fs = std::filesystem;

// A program's answers, recorded: record r titled "record r", its history read unless refused.
class RecordingHost : public LoadingDatabaseHost {
 public:
  LoadingRecordTexts RecordTexts(int record) override {
    LoadingRecordTexts t;
    t.recordNumber = std::to_string(record);
    t.title = "record " + std::to_string(record);
    t.historyCaptions[1] = "Max :";
    return t;
  }
  bool ReadPreviewHistory(int record) override {
    calls.push_back("read " + std::to_string(record));
    return !refuseHistory;
  }
  void DrawHistoryPreview(pui::PictureBox&, int record) override {
    calls.push_back("history " + std::to_string(record));
  }
  void DrawSpectrumPreview(pui::PictureBox&, int record) override {
    calls.push_back("spectrum " + std::to_string(record));
  }
  void SelectShownRecord() override { calls.push_back("select"); }
  void LoadingDatabaseClosed() override { calls.push_back("closed"); }
  std::string LoadingDatabaseFolder() override { return folder; }
  bool TakeImportedRecord(int record) override {
    calls.push_back("take " + std::to_string(record));
    return true;
  }
  std::string ImportedHistoryRefusal(const ImportedHistory& history) override {
    calls.push_back("offered " + std::to_string(history.points.size()));
    return importRefusal;
  }

  std::string folder;
  std::string importRefusal;  // the program's refusal of an imported history
  bool refuseHistory = false;
  std::vector<std::string> calls;
};

// Two records: 1 a history of 40 points with a spectrum, 2 a spectrum alone.
LoadingDatabase TwoRecords() {
  LoadingDatabase db;
  db.recordCount = 2;
  db.historyPoints[1] = 40;
  db.levelCount[1] = 3;
  db.levelCount[2] = 8;
  return db;
}

class LoadingDatabasePanelTest : public ::testing::Test {
 protected:
  void Build(const LoadingDatabaseLook& look) {
    panel_.reset();
    root_ = std::make_unique<QWidget>();
    root_->resize(600, 450);
    for (const char* name : {"frm_Load_Dbase", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
      auto* frame = new QWidget(root_.get());
      frame->setObjectName(name);
      frame->hide();
    }
    panel_ = std::make_unique<LoadingDatabasePanel>(root_.get(), db_, shown_, previews_, look,
                                                    prompter_, chooser_, host_);
    root_->show();
    panel_->controls().panel->show();
    QApplication::setActiveWindow(root_.get());
    QApplication::processEvents();
  }
  QWidget* Frame(const char* name) { return root_->findChild<QWidget*>(name); }
  // The preview frame in front of the others.
  std::string FrontFrame() {
    const QObjectList& children = root_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      const QString name = (*it)->objectName();
      if (name.endsWith("SH")) return name.toStdString();
    }
    return "";
  }

  LoadingDatabase db_ = TwoRecords();
  std::int16_t shown_ = 1;
  std::int16_t previews_ = 0;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  RecordingHost host_;
  std::unique_ptr<QWidget> root_;
  std::unique_ptr<LoadingDatabasePanel> panel_;
};

// A record's texts fill the panel; a caption the program leaves out keeps the built one.
TEST_F(LoadingDatabasePanelTest, RecordTextsFillThePanelAndKeepTheCaptionsLeftOut) {
  Build({.historyExtremeCaptions = {"Maximum Stress:", "Minimum Stress:"}});
  panel_->ShowRecord(2);
  auto caption = [this](const char* name) {
    return root_->findChild<pui::Label*>(name)->Caption();
  };
  EXPECT_EQ(caption("Label6"), "record 2");
  EXPECT_EQ(caption("Label8(1)"), "Max :");
  EXPECT_EQ(caption("Label8(2)"), "Minimum Stress:");
  EXPECT_EQ(panel_->controls().recordBox->Text(), "2");
}

// The two programs' looks: the history frame in front with the focus left alone (and taken by
// the close button once they are hidden), or the distribution frame in front with the focus on
// the close button. The history is read and drawn before the frames show; the second press
// hides them.
TEST_F(LoadingDatabasePanelTest, PreviewsShowInTheProgramsOrderAndHideOnTheSecondPress) {
  const struct {
    LoadingDatabaseLook look;
    const char* front;
    bool focusAfterShowing, focusAfterHiding;
  } cases[] = {
      {{.historyExtremeCaptions = {"", ""}, .closeDefaultWhenShown = true,
        .focusCloseAfterPreviews = true},
       "frm_DistrSH", true, false},
      {{.historyExtremeCaptions = {"", ""}, .focusCloseAfterHiding = true,
        .historyPreviewOnTop = true},
       "frm_HistSH", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.front);
    host_.calls.clear();
    Build(c.look);
    QWidget* close = panel_->controls().close;
    panel_->controls().next->setFocus();
    panel_->ShowClick();
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"read 1", "history 1", "spectrum 1"}));
    EXPECT_EQ(previews_, 1);
    for (const char* name : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
      EXPECT_TRUE(Frame(name)->isVisible()) << name;
    }
    EXPECT_FALSE(panel_->controls().distributionPicture->isVisible());  // no distribution
    EXPECT_EQ(FrontFrame(), c.front);
    EXPECT_EQ(close->hasFocus(), c.focusAfterShowing);
    EXPECT_EQ(panel_->controls().show->text().toStdString(), "&Hide");

    panel_->controls().next->setFocus();
    panel_->ShowClick();
    EXPECT_EQ(previews_, 0);
    EXPECT_FALSE(Frame("frm_HistSH")->isVisible());
    EXPECT_EQ(panel_->controls().show->text().toStdString(), "S&how");
    EXPECT_EQ(close->hasFocus(), c.focusAfterHiding);
  }
}

// A history the reader refuses shows nothing; Next wraps round and hides the previews; the
// close button hides the panel and hands over to the program.
TEST_F(LoadingDatabasePanelTest, RefusedHistoryNextAndClose) {
  Build({.historyExtremeCaptions = {"", ""}});
  host_.refuseHistory = true;
  panel_->ShowClick();
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"read 1"}));
  EXPECT_EQ(previews_, 0);
  EXPECT_FALSE(Frame("frm_HistSH")->isVisible());

  panel_->NextClick();
  EXPECT_EQ(shown_, 2);
  panel_->NextClick();
  EXPECT_EQ(shown_, 1);
  panel_->CloseClick();
  EXPECT_FALSE(panel_->controls().panel->isVisible());
  EXPECT_EQ(host_.calls.back(), "closed");
}

// Fills the import options dialog and presses OK; false when it is not that dialog.
pui::ModalAction FillImportOptions(std::string scale, std::string gate, std::string column = "") {
  return [scale, gate, column](QWidget* dialog) {
    auto* scaleBox = dialog->findChild<QLineEdit*>("importScaleBox");
    auto* gateBox = dialog->findChild<QLineEdit*>("importGateBox");
    auto* columnBox = dialog->findChild<QLineEdit*>("importColumnBox");
    if (scaleBox == nullptr || gateBox == nullptr || columnBox == nullptr) return false;
    EXPECT_EQ(columnBox->text(), "") << "the column is not chosen at first";
    scaleBox->setText(QString::fromStdString(scale));
    gateBox->setText(QString::fromStdString(gate));
    columnBox->setText(QString::fromStdString(column));
    return pui::AnswerWith("OK")(dialog);
  };
}

// A box that does not hold a number that suits it is refused with a message naming it; the
// quantity options are there only when asked for.
TEST(HistoryImportOptions, BadNumbersAreRefusedAndGoodOnesTaken) {
  const struct {
    const char* scale;
    const char* gate;
    const char* message;  // nullptr: taken
    const char* column = "";
    int chosen = 0;  // the column taken
  } cases[] = {
      {"2.5", "10", nullptr},
      {"1E3", "0", nullptr},
      {"1", "0", nullptr, "3", 3},
      {"1", "0", nullptr, " 1 ", 1},
      {"1", "0", "The column \"0\" is not a whole number of 1 or more.", "0"},
      {"1", "0", "The column \"2.5\" is not a whole number of 1 or more.", "2.5"},
      {"1", "0", "The column \"C\" is not a whole number of 1 or more.", "C"},
      {"abc", "0", "The scale factor \"abc\" is not a number other than 0."},
      {"0", "0", "The scale factor \"0\" is not a number other than 0."},
      {"1", "-1", "The range gate \"-1\" is not a number of 0 or more."},
      {"1", "5x", "The range gate \"5x\" is not a number of 0 or more."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " " + c.gate + " " + c.column);
    rt::ScriptedPrompter prompter;
    pui::ModalCloser closer;
    closer.Expect(FillImportOptions(c.scale, c.gate, c.column));
    const std::optional<HistoryImportChoice> choice =
        AskHistoryImportOptions(nullptr, false, prompter);
    EXPECT_EQ(closer.unexpected(), 0);
    if (c.message == nullptr) {
      ASSERT_TRUE(choice.has_value());
      EXPECT_EQ(choice->options.scale, std::stod(c.scale));
      EXPECT_EQ(choice->options.gate, std::stod(c.gate));
      EXPECT_EQ(choice->options.column, c.chosen);
      EXPECT_EQ(choice->quantity, "Stress");
      EXPECT_TRUE(prompter.asked().empty());
    } else {
      EXPECT_FALSE(choice.has_value());
      EXPECT_EQ(prompter.asked(), (std::vector<rt::Question>{{c.message, "Import History",
                                                             rt::Buttons::Ok,
                                                             rt::Icon::Exclamation, 1}}));
    }
  }
  // Strain chosen where the database holds quantities; Cancel takes nothing.
  rt::ScriptedPrompter prompter;
  pui::ModalCloser closer;
  closer.Expect([](QWidget* dialog) {
    auto* strain = dialog->findChild<QRadioButton*>("importStrainOption");
    if (strain == nullptr) return false;
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("importStressOption")->isChecked());
    strain->setChecked(true);
    return pui::AnswerWith("OK")(dialog);
  });
  closer.Expect(pui::AnswerWith("Cancel"));
  const std::optional<HistoryImportChoice> strain = AskHistoryImportOptions(nullptr, true, prompter);
  ASSERT_TRUE(strain.has_value());
  EXPECT_EQ(strain->quantity, "Strain");
  EXPECT_FALSE(AskHistoryImportOptions(nullptr, true, prompter).has_value());
  EXPECT_EQ(closer.unexpected(), 0);
  EXPECT_TRUE(prompter.asked().empty());
}

// The panel's button: the file offered in the database's folder, the record appended, taken by
// the program and shown; a cancelled open panel does nothing.
TEST_F(LoadingDatabasePanelTest, ImportHistoryShowsTheAppendedRecord) {
  const fs::path folder = ::common::testing::FreshWorkFolder("loadingdb_panel_import_");
  fs::copy_file(fs::path(FS_SOURCE_DIR) / "examples/zebdt.dat", folder / "zebdt.dat");
  std::ofstream(folder / "signal.csv", std::ios::binary) << "1\n5\n2\n6\n";
  host_.folder = folder.string();
  Build({.historyExtremeCaptions = {"", ""}});
  panel_->ImportHistoryClick();  // the open panel cancelled
  EXPECT_TRUE(host_.calls.empty());
  ASSERT_EQ(chooser_.fileQuestions().size(), 1u);
  EXPECT_EQ(chooser_.fileQuestions()[0].initDir, folder.string());
  EXPECT_EQ(chooser_.fileQuestions()[0].filter, kSignalFileFilter);

  chooser_.AddFile((folder / "signal.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(FillImportOptions("1", "0"));
    QTest::mouseClick(root_->findChild<pui::CommandButton*>("importHistoryButton"),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"offered 4", "take 4"}));
  EXPECT_EQ(shown_, 4);
  EXPECT_EQ(root_->findChild<pui::Label*>("Label6")->Caption(), "record 4");
  EXPECT_TRUE(fs::exists(folder / "zebhs.4"));

  // A history the program cannot analyse: its reason said, nothing appended.
  host_.calls.clear();
  host_.importRefusal = "not this one";
  auto text = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string database = text(folder / "zebdt.dat");
  chooser_.AddFile((folder / "signal.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(FillImportOptions("1", "0"));
    panel_->ImportHistoryClick();
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"offered 4"}));
  EXPECT_EQ(prompter_.asked(), (std::vector<rt::Question>{{"not this one", "Import History",
                                                           rt::Buttons::Ok,
                                                           rt::Icon::Exclamation, 1}}));
  EXPECT_FALSE(fs::exists(folder / "zebhs.5"));
  EXPECT_EQ(text(folder / "zebdt.dat"), database);

  // A logger's file of three columns: refused, naming its first line of values and asking for
  // the column, until the column is chosen; then the values of that column are the record.
  std::ofstream(folder / "logger.csv", std::ios::binary)
      << "# logger\ntime;strain;stress\n0,0;0,1;1,0\n0,1;0,2;5,0\n0,2;0,3;2,0\n0,3;0,4;6,5\n";
  host_.importRefusal.clear();
  const std::size_t asked = prompter_.asked().size();
  chooser_.AddFile((folder / "logger.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(FillImportOptions("1", "0"));
    panel_->ImportHistoryClick();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().text.rfind("Line 3: 3 columns: choose the column", 0), 0u)
      << prompter_.asked().back().text;
  EXPECT_FALSE(fs::exists(folder / "zebhs.5"));
  host_.calls.clear();
  chooser_.AddFile((folder / "logger.csv").string());
  {
    pui::ModalCloser closer;
    closer.Expect(FillImportOptions("1", "0", "3"));
    panel_->ImportHistoryClick();
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(prompter_.asked().size(), asked + 1) << prompter_.asked().back().text;
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"offered 4", "take 5"}));
  EXPECT_EQ(shown_, 5);
  EXPECT_TRUE(fs::exists(folder / "zebhs.5"));
  fs::remove_all(folder);
}

// The About box of tiven closed over the panel: a toggle that offers "&Hide" reads "S&how" again,
// also after the panel was closed with the previews up, and the previews and their flag stay as
// they are; a toggle that offers to show keeps its caption.
TEST_F(LoadingDatabasePanelTest, RelabelTurnsOnlyAHideOfferBackToShow) {
  Build({.historyExtremeCaptions = {"", ""}});
  auto caption = [this] { return panel_->controls().show->text().toStdString(); };
  panel_->ShowRecord(1);
  panel_->RelabelHideAsShow();
  EXPECT_EQ(caption(), "&Show") << "a show offer was relabelled";

  panel_->ShowClick();
  ASSERT_EQ(caption(), "&Hide");
  panel_->RelabelHideAsShow();
  EXPECT_EQ(caption(), "S&how") << "the hide offer was not turned back";
  EXPECT_EQ(previews_, 1) << "the relabel changed the previews flag";
  EXPECT_TRUE(Frame("frm_HistSH")->isVisible()) << "the relabel hid the previews";

  panel_->ShowRecord(1);
  panel_->ShowClick();
  panel_->CloseClick();
  ASSERT_EQ(caption(), "&Hide");
  panel_->RelabelHideAsShow();
  EXPECT_EQ(caption(), "S&how") << "the hide offer left by Close was not turned back";
}

}  // namespace
}  // namespace common::loadingdb::ui
