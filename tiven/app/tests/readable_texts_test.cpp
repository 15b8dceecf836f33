// Texts a user can read, checked on the geometry of the windows of the composed program: the
// option buttons of the Analysis Options panel stand whole inside their group frames, on the
// design screen and on the smaller screens the program scales to; the material database's set
// names stand whole in their cells, and the current set's marker stands clear of them.
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/app/tests/built_in_password.h"

#include <filesystem>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

#include <string>

#include "common/testing/gui/value_box_geometry.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"

namespace tiven::app {
namespace {

class ReadableTextsTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_readable_texts_", true);
    CopyExamples();
  }
};

TEST_F(ReadableTextsTest, AnalysisOptionButtonsStandInsideTheirFrames) {
  const struct {
    int width, height;  // pixels
  } screens[] = {{833, 625}, {1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    QWidget* panel = Control("frm_analysis");
    if (!panel->isVisible()) Menu("mnu_target");
    ASSERT_TRUE(panel->isVisible());
    // A master curve shows the Parameter group with its three buttons.
    Click("chk_master");
    int checked = 0;
    for (QGroupBox* frame : panel->findChildren<QGroupBox*>()) {
      if (!frame->isVisible()) continue;
      for (QWidget* button : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!button->objectName().startsWith("chk", Qt::CaseInsensitive)) continue;
        if (!button->isVisible()) continue;
        // Inside the frame's edge of one pixel on every side.
        const QRect inner = frame->rect().adjusted(1, 1, -1, -1);
        EXPECT_TRUE(inner.contains(button->geometry()))
            << button->objectName().toStdString() << " in " << frame->objectName().toStdString()
            << ": button bottom " << button->geometry().bottom() << ", frame height "
            << frame->height();
        ++checked;
      }
    }
    EXPECT_GE(checked, 20);
  }
}


// The material database opened to edit, the set "42CrMo4-UML" (column 2) made current: every
// name of the batch fits the text area of its cell (the cell less its frame and the line
// edit's margins), and the marker of the current set stands outside the name cells.
TEST_F(ReadableTextsTest, MaterialNamesStandWholeInTheirCells) {
  const struct {
    int width, height;  // pixels
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    if (!Visible("frm_analysis")) Menu("mnu_target");
    for (const char* option : {"chk_single", "chk_load", "chk_constant"}) Click(option);
    Click("cmd_analysis_done");
    ASSERT_NO_FATAL_FAILURE(OpenMaterialDatabaseToEdit(app::testing::BuiltInPassword()));
    ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
    Click("Text2(1)");
    int names = 0;
    for (int c = 0; c < 6; ++c) {
      auto* cell = Control<QLineEdit>("Text2(" + std::to_string(c) + ")");
      ASSERT_NE(cell, nullptr);
      const QString text = cell->text();
      if (text.isEmpty()) continue;
      ++names;
      QStyleOptionFrame option;
      option.initFrom(cell);
      option.rect = cell->rect();
      option.lineWidth = cell->hasFrame() ? cell->style()->pixelMetric(
                                                QStyle::PM_DefaultFrameWidth, &option, cell)
                                          : 0;
      const QRect contents =
          cell->style()->subElementRect(QStyle::SE_LineEditContents, &option, cell);
      const int room = contents.width() - cell->textMargins().left() -
                       cell->textMargins().right() - 2 * 2;  // the line edit's own margin
      EXPECT_LE(QFontMetrics(cell->font()).horizontalAdvance(text), room)
          << text.toStdString() << " in a cell " << cell->width() << " wide";
    }
    EXPECT_EQ(names, 5);
    EXPECT_EQ(Control<QLineEdit>("Text2(1)")->text(), "42CrMo4-UML");
    int markers = 0;
    for (int m = 0; m < 6; ++m) {
      QWidget* marker = Control("refer_pic(" + std::to_string(m) + ")");
      ASSERT_NE(marker, nullptr);
      if (!marker->isVisible()) continue;
      ++markers;
      EXPECT_EQ(m, 1) << "the marker of a set not made current";
      for (int c = 0; c < 6; ++c) {
        QWidget* cell = Control("Text2(" + std::to_string(c) + ")");
        EXPECT_FALSE(marker->geometry().intersects(cell->geometry())) << c;
      }
    }
    EXPECT_EQ(markers, 1);
  }
}

// The material database opened to edit, at both screen sizes, a name wider than its cell typed
// into the set "42CrMo4-UML" (column 2): once the cell is left the name shows its start ending in
// "..." inside the cell, the set keeps it whole, and the focus shows it whole again. The
// references marker of that set is a picture in a square as tall as a line of the cells' text,
// not a "?" squeezed into a small box.
TEST_F(ReadableTextsTest, ALongSetNameEndsInDotsAndTheMarkerIsAPicture) {
  const std::string name = "42CrMo4-UML quenched and tempered, round robin of 1990";
  const struct {
    int width, height;  // pixels
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    if (!Visible("frm_analysis")) Menu("mnu_target");
    for (const char* option : {"chk_single", "chk_load", "chk_constant"}) Click(option);
    Click("cmd_analysis_done");
    ASSERT_NO_FATAL_FAILURE(OpenMaterialDatabaseToEdit(app::testing::BuiltInPassword()));
    ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
    Click("Text2(1)");
    auto* cell = Control<platform::ui::TextBox>("Text2(1)");
    ASSERT_NE(cell, nullptr);
    TypeIntoBox(cell, name);
    ASSERT_FALSE(cell->hasFocus());
    const auto& db = state().materialDatabase;
    EXPECT_EQ(db.batches[1].sets[2].setName, name) << "the set keeps the whole name";
    EXPECT_EQ(cell->Text(), name);
    const QString shown = cell->ShownText();
    EXPECT_TRUE(shown.endsWith("...")) << "shown: " << shown.toStdString();
    EXPECT_TRUE(name.rfind(shown.chopped(3).toStdString(), 0) == 0)
        << "not the name's start: " << shown.toStdString();
    EXPECT_LE(QFontMetricsF(cell->font()).horizontalAdvance(shown), cell->TextRoom())
        << shown.toStdString() << " in a cell " << cell->width() << " wide";
    cell->setFocus();
    Settle();
    ASSERT_TRUE(cell->hasFocus());
    EXPECT_EQ(cell->ShownText().toStdString(), name) << "the focus shows the name whole";

    auto* marker = Control<platform::ui::Label>("refer_pic(1)");
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->isVisible()) << "the current set's references marker";
    EXPECT_EQ(marker->Caption(), "")
        << "a character in a box of " << marker->width() << " x " << marker->height() << " pixels";
    EXPECT_FALSE(marker->pixmap().isNull()) << "the marker shows no picture";
    EXPECT_EQ(marker->width(), marker->height()) << "the picture's square";
    EXPECT_GE(marker->height(), QFontMetrics(cell->font()).height())
        << "a picture lower than a line of the cells' text";
  }
}

// The example job opened and its input windows shown, at both screen sizes, and drawn again by
// Settings > Tip Text > Show after a residual stress is typed: no value box of the cyclic-curve, strain-life, loading and
// data-box windows covers its label's text (the redrawing placed the n' and Kt boxes over their
// "="), and every box is wide enough for its value.
TEST_F(ReadableTextsTest, NoValueBoxCoversItsLabel) {
  const struct {
    int width, height;  // pixels
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    if (Visible("frm_analysis")) Click("cmd_analysis_done");
    {
      platform::ui::ModalCloser closer;
      closer.Expect(platform::ui::AcceptFile(
          (std::filesystem::current_path() / "notch_s355.ins").string()));
      Menu(window().menus().Find("mnu_start", 0), "mnu_start");
      EXPECT_EQ(closer.pending(), 0u);
    }
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible("frm_Cyc"));
    for (const char* when : {"opened", "redrawn"}) {
      SCOPED_TRACE(when);
      int checked = 0;
      for (const std::string& fault : ::common::testing::ValueBoxFaults(window(), checked)) {
        ADD_FAILURE() << fault;
      }
      EXPECT_GE(checked, 12);
      if (std::string(when) == "opened") {
        TypeIntoBox(Control<platform::ui::TextBox>("REsStrt(0)"), "200");
        Menu(window().menus().Find("mnu_tool", 0), "mnu_tool");  // Tip Text > Show
      }
    }
    EXPECT_FLOAT_EQ(state().notch.residualStress, 200.0f);
  }
}

// The example job opened and its input windows shown, at both screen sizes: a subject longer
// than its box, typed into the data box after a click on its caption, shows its start ending in
// "..." once the box is left, inside the data box; the whole subject is kept.
TEST_F(ReadableTextsTest, ALongSubjectShowsItsStartEndingInDots) {
  const std::string subject =
      "Notch of the lower flange at the crane runway girder's support, under the constant "
      "amplitude of the test";
  const struct {
    int width, height;  // pixels
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    if (Visible("frm_analysis")) Click("cmd_analysis_done");
    {
      platform::ui::ModalCloser closer;
      closer.Expect(platform::ui::AcceptFile(
          (std::filesystem::current_path() / "notch_s355.ins").string()));
      Menu(window().menus().Find("mnu_start", 0), "mnu_start");
      EXPECT_EQ(closer.pending(), 0u);
    }
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible("frm_DBox"));
    auto* box = Control<platform::ui::TextBox>("Subjt");
    Click("Subj");
    TypeIntoBox(box, subject);
    ASSERT_FALSE(box->hasFocus());
    EXPECT_EQ(state().problem.subject, subject);
    EXPECT_EQ(box->Text(), subject);
    const QString shown = box->ShownText();
    EXPECT_TRUE(shown.startsWith("Notch") && shown.endsWith("...")) << shown.toStdString();
    int checked = 0;
    for (const std::string& fault : ::common::testing::TextBoxFitFaults(
             window(), checked, {"Subjt", "Loadt", "Materialt"})) {
      ADD_FAILURE() << fault;
    }
    // The titles that hold a text and are not being edited (Tab took the focus on).
    EXPECT_GE(checked, 2);
  }
}

// The Monte Carlo job of the examples run and its results page shown, at both screen sizes:
// the MCS Options' sample-size caption is not cut at its foot, the diagram and the "Input
// Data" panel stand inside the window, and no line of the panel runs into its right edge (the
// loading title was cut there on a 1024 x 768 screen).
TEST_F(ReadableTextsTest, TheMonteCarloPageHoldsItsInputPanel) {
  const struct {
    int width, height;  // pixels
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(screen.width, screen.height));
    if (Visible("frm_analysis")) Click("cmd_analysis_done");
    {
      platform::ui::ModalCloser closer;
      closer.Expect(platform::ui::AcceptFile(
          (std::filesystem::current_path() / "notch_s355_mcs.ins").string()));
      Menu(window().menus().Find("mnu_start", 0), "mnu_start");
      EXPECT_EQ(closer.pending(), 0u);
    }
    Menu("mnu_calculate");
    ASSERT_TRUE(Visible("Frm_MCS_opt"));
    // The sample-size caption is a line of its font high: no descender of "Sample" is cut.
    QWidget* caption = Control("No_simul");
    EXPECT_GE(caption->height(), caption->sizeHint().height());
    Click("cmd_MCS_opt(0)");
    ClickShow("Cmd_Cont");
    ASSERT_EQ(state().ui.secondaryMode, 5);
    ASSERT_TRUE(Show().isVisible());
    int checked = 0;
    for (const std::string& fault : ::common::testing::PanelOutsideFaults(Show(), checked)) {
      ADD_FAILURE() << fault;
    }
    EXPECT_GE(checked, 4);  // the two frames and their pictures
    auto* panel = ShowControl<platform::ui::PictureBox>("pic_master1");
    ASSERT_TRUE(panel->isVisible());
    for (const std::string& fault : ::common::testing::InkAtRightEdge(*panel, 3)) {
      ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
}  // namespace tiven::app
