/*
 * Checks that the loading database controls are built into frames the window already has, are
 * reachable both through the returned struct and by object name, and are laid out and browsed as
 * expected. The builder tests start from a fresh root holding the empty frames, pass it to
 * BuildLoadingDatabaseControls, then look the children up by name to compare them with the
 * struct's pointers. The root must outlive that struct, because the pointers refer to widgets
 * below it. The record stepping test needs no widgets.
 */
#include "common/loadingdb/ui/loading_database_controls.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"

namespace common::loadingdb::ui {
namespace {

namespace pui = platform::ui;

// A bare window with the four empty frames the main window makes.
std::unique_ptr<QWidget> EmptyFrames() {
  auto root = std::make_unique<QWidget>();
  for (const char* name : {"frm_Load_Dbase", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    // Qt's parent owns the frame, so the raw pointer needs no delete: destroying the root destroys
    // it.
    auto* frame = new QWidget(root.get());
    frame->setObjectName(name);
  }
  return root;
}

std::string Caption(QWidget* root, const char* name) {
  auto* label = root->findChild<pui::Label*>(name);
  return label == nullptr ? "<none>" : label->Caption();
}

TEST(LoadingDatabaseControls, HistoryExtremeCaptionsAreTheCallersAndTheRestIsCommon) {
  struct Case {
    const char* maxCaption;
    const char* minCaption;
  };
  // The two pairs differ only in the space before the colon, so a builder that fixed or normalised
  // the captions would fail one pass.
  for (const Case& c : {Case{"Maximum Stress:", "Minimum Stress:"},
                        Case{"Maximum Stress :", "Minimum Stress :"}}) {
    // A new root for each pass keeps the lookups by name from finding controls built in the pass
    // before.
    auto root = EmptyFrames();
    const LoadingDatabaseControls controls =
        BuildLoadingDatabaseControls(root.get(), {c.maxCaption, c.minCaption});
    EXPECT_EQ(Caption(root.get(), "Label8(1)"), c.maxCaption);
    EXPECT_EQ(Caption(root.get(), "Label8(2)"), c.minCaption);
    EXPECT_EQ(Caption(root.get(), "Label8(0)"), "Number of Data Points:");
    EXPECT_EQ(Caption(root.get(), "Label12(4)"), "Record Time:");
    EXPECT_EQ(controls.panel, root->findChild<QWidget*>("frm_Load_Dbase"));
    EXPECT_EQ(controls.recordBox->parentWidget(), controls.panel);
    EXPECT_EQ(controls.show->objectName(), "Cmd_Load_Db_Show");
    EXPECT_EQ(controls.close->objectName(), "Cmd_Load_Db_Cancel");
    EXPECT_EQ(controls.historyPicture->parentWidget(), root->findChild<QWidget*>("frm_HistSH"));
    EXPECT_EQ(controls.distributionPicture->parentWidget(),
              root->findChild<QWidget*>("frm_DistrSH"));
    // The labels a record is written into, and the preview frames, are the named ones.
    const struct {
      // The base class pointer lets one table hold labels and frames alike.
      const QWidget* control;
      const char* name;
    } named[] = {{controls.recordCount, "Label5(1)"},
                 {controls.title, "Label6"},
                 {controls.historyHeading, "Label7"},
                 {controls.spectrumHeading, "Label11"},
                 {controls.distributionHeading, "Label14(0)"},
                 {controls.historyCaptions[3], "Label8(3)"},
                 {controls.historyValues[0], "Label9(0)"},
                 {controls.units[2], "Label10(2)"},
                 {controls.spectrumCaptions[4], "Label12(4)"},
                 {controls.spectrumValues[1], "Label13(1)"},
                 {controls.distributionType, "Label14(1)"},
                 {controls.distributionParameters[0], "Label16(0)"},
                 {controls.distributionParameters[1], "Label16(1)"},
                 {controls.remarks, "Label19"},
                 {controls.historyFrame, "frm_HistSH"},
                 {controls.spectrumFrame, "frm_SpectrSH"},
                 {controls.distributionFrame, "frm_DistrSH"}};
    for (const auto& n : named) {
      // Without this check a null member and a failed lookup would compare equal below and pass.
      ASSERT_NE(n.control, nullptr) << n.name;
      EXPECT_EQ(n.control, root->findChild<QWidget*>(n.name)) << n.name;
    }
  }
}

TEST(LoadingDatabaseControls, PreviewsCascadeAndEachPictureFillsItsFrame) {
  auto root = EmptyFrames();
  const LoadingDatabaseControls controls =
      BuildLoadingDatabaseControls(root.get(), {"Maximum Stress:", "Minimum Stress:"});
  // A client area of 4500 x 4650 twips: each frame 1500 x 1500 twips (100 x 100 pixels).
  PlaceLoadingPreviews(controls, 4500, 4650);
  // History at (100, 400), spectrum at (700, 1500 + 200), distribution at
  // (1300, 1700 + 1500 - 200), in twips, each to the nearest pixel of 15 twips.
  EXPECT_EQ(root->findChild<QWidget*>("frm_HistSH")->geometry(), QRect(7, 27, 100, 100));
  // 700 / 15 = 46.7 gives 47 and 1700 / 15 = 113.3 gives 113, so rounding up and rounding down are
  // both covered.
  EXPECT_EQ(root->findChild<QWidget*>("frm_SpectrSH")->geometry(), QRect(47, 113, 100, 100));
  EXPECT_EQ(root->findChild<QWidget*>("frm_DistrSH")->geometry(), QRect(87, 200, 100, 100));
  // The picture: 0.96 x 1500 = 1440 wide, 0.9 x 1500 = 1350 high, left (1500 - 1440) / 2 = 30,
  // top 1500 - 1350 - 45 = 105 twips.
  for (pui::PictureBox* picture : controls.pictures()) {
    // Geometry is relative to the parent frame, so the same rectangle holds for each picture
    // wherever its frame stands: 30, 105, 1440 and 1350 twips over 15 give 2, 7, 96 and 90 pixels.
    EXPECT_EQ(picture->geometry(), QRect(2, 7, 96, 90)) << picture->objectName().toStdString();
  }
}

// The panel finds its frames once, when it is built: a frame the window did not make is
// reported by name there, instead of being looked up (and missed) when the previews show.
TEST(LoadingDatabaseControls, AMissingFrameIsReportedByNameWhenThePanelIsBuilt) {
  for (const char* missing : {"frm_Load_Dbase", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    SCOPED_TRACE(missing);
    auto root = EmptyFrames();
    // The root's name is set because the expected message ends with it.
    root->setObjectName("form_main_client");
    // Deleting a child also takes it out of its parent's list, so the builder's lookup misses just
    // this frame while the other three remain.
    delete root->findChild<QWidget*>(missing);
    try {
      BuildLoadingDatabaseControls(root.get(), {"Maximum Stress:", "Minimum Stress:"});
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining names are
      // still tried.
      ADD_FAILURE() << "built without " << missing;
    } catch (const platform::runtime::RuntimeError& e) {
      EXPECT_EQ(e.message(), std::string("Control not found: ") + missing +
                                 " (in form_main_client)");
    }
  }
}

TEST(LoadingDatabaseControls, BrowsingWrapsRound) {
  struct Case {
    int record, count, next, previous;
  };
  // Records count from 1: after 5 of 5 comes 1, before 1 of 5 comes 5, and a single record is its
  // own neighbour both ways.
  const Case cases[] = {{1, 5, 2, 5}, {3, 5, 4, 2}, {5, 5, 1, 4}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(NextLoadingRecord(c.record, c.count), c.next) << c.record << " of " << c.count;
    EXPECT_EQ(PreviousLoadingRecord(c.record, c.count), c.previous)
        << c.record << " of " << c.count;
  }
}

}  // namespace
}  // namespace common::loadingdb::ui
