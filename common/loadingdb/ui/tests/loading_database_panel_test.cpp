#include "common/loadingdb/ui/loading_database_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace common::loadingdb::ui {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;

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
                                                    prompter_, host_);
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
