// The standard dialogs: filter conversion, file dialogs accepted and cancelled, the common
// dialog object's settings, colour and printer dialogs, the help window and DoEvents.
#include "platform/ui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/events.h"
#include "platform/ui/modal_closer.h"

namespace platform::ui {
namespace {

using Filters = std::vector<std::string>;

TEST(QtNameFilters, OriginalFilterTextsBecomeQtFilters) {
  struct Row {
    std::string filter;
    Filters expected;
  };
  const Row rows[] = {
      {"A (*.x)|*.x|B (*.y;*.z)|*.y;*.z", {"A (*.x)", "B (*.y *.z)"}},
      {"KAVRO Crack Loading (*.clo)|*.clo", {"KAVRO Crack Loading (*.clo)"}},
      {"Bitmap (*.bmp)|*.bmp", {"Bitmap (*.bmp)"}},
      // The patterns, not the description's own brackets, decide what is listed.
      {"Text (*.txt)|*.txt;*.log", {"Text (*.txt *.log)"}},
      {"All Files|*.*", {"All Files (*.*)"}},
      {"Data (*.SN1)|*.SN1|All (*.*)|*.*", {"Data (*.SN1)", "All (*.*)"}},
      {"Results (*.txt)| *.txt ; *.res |", {"Results (*.txt *.res)"}},  // blanks, trailing "|"
      {"Lonely", {"Lonely (*)"}},
      {"", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(QtNameFilters(r.filter), r.expected) << r.filter;
}

TEST(FilterExtension, TheFirstPlainPatternOfTheChosenFilter) {
  const struct {
    const char* filter;
    int index;
    const char* extension;
  } rows[] = {
      {"Bitmap (*.bmp)|*.bmp", 1, "bmp"},
      {"a-N Results(*.pro)|*.pro", 1, "pro"},
      {"A (*.x)|*.x|B (*.y;*.z)|*.y;*.z", 2, "y"},
      {"Text (*.txt)| *.txt ; *.res |", 1, "txt"},
      {"All (*.*)|*.*", 1, ""},
      {"Any|*", 1, ""},
      {"Old (*.b?k)|*.b?k", 1, ""},
      {"Bitmap (*.bmp)|*.bmp", 2, ""},  // no second filter
      {"Lonely", 1, ""},
      {"", 1, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(FilterExtension(r.filter, r.index), r.extension) << r.filter << " " << r.index;
  }
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Path(const char* name) const {
    return QDir::toNativeSeparators(dir_.filePath(name)).toStdString();
  }
  QTemporaryDir dir_;
};

// A window opened modally before the closer (a picker the user works in) is not a dialog that
// shows up: however long the closer lives, it stays open and counts as nothing; a dialog opened
// from it is still answered.
TEST_F(FileDialogs, AModalWindowOpenBeforeTheCloserIsLeftOpen) {
  QWidget picker;
  picker.setWindowModality(Qt::ApplicationModal);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  ASSERT_EQ(QApplication::activeModalWidget(), &picker);
  ModalCloser closer;
  closer.Expect(Cancel());
  QTest::qWait(50);  // many polls of the closer
  EXPECT_TRUE(picker.isVisible());
  EXPECT_TRUE(closer.seen().empty());
  FileDialogRequest request;
  request.filter = "KAVRO Crack Loading (*.clo)|*.clo";
  request.initDir = dir_.path().toStdString();
  EXPECT_EQ(ShowOpenDialog(&picker, request), "");
  ASSERT_EQ(closer.seen().size(), 1u);
  EXPECT_EQ(closer.seen()[0].kind, "QFileDialog");
  EXPECT_EQ(closer.unexpected(), 0);
  EXPECT_TRUE(picker.isVisible());
}

TEST_F(FileDialogs, CancelledDialogGivesAnEmptyName) {
  ModalCloser closer;
  closer.Expect(Cancel()).Expect(Cancel());
  FileDialogRequest request;
  request.filter = "KAVRO Crack Loading (*.clo)|*.clo";
  request.initDir = dir_.path().toStdString();
  request.fileName = "old.clo";
  EXPECT_EQ(ShowOpenDialog(nullptr, request), "");
  request.flags = kOverwritePrompt | kHideReadOnly;
  EXPECT_EQ(ShowSaveDialog(nullptr, request), "");
  ASSERT_EQ(closer.seen().size(), 2u);
  EXPECT_EQ(closer.unexpected(), 0);
  EXPECT_EQ(closer.seen()[0].kind, "QFileDialog");
  EXPECT_FALSE(closer.seen()[0].saveDialog);
  EXPECT_EQ(closer.seen()[0].title, "Open");
  EXPECT_TRUE(closer.seen()[1].saveDialog);
  EXPECT_EQ(closer.seen()[1].title, "Save As");
}

TEST_F(FileDialogs, AcceptedDialogsReturnTheFullPathAndShowTheRequest) {
  QFile existing(dir_.filePath("a.clo"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();

  ModalCloser closer;
  closer.Expect(AcceptFile(Path("a.clo")));
  closer.Expect(AcceptFile(Path("report")));  // no extension typed: the default one is added
  FileDialogRequest open;
  open.filter = "A (*.x)|*.x|KAVRO Crack Loading (*.clo)|*.clo";
  open.filterIndex = 2;
  open.initDir = dir_.path().toStdString();
  open.flags = kFileMustExist;
  EXPECT_EQ(ShowOpenDialog(nullptr, open), Path("a.clo"));

  FileDialogRequest save;
  save.filter = "KAVRO Results (*.txt)|*.txt";
  save.initDir = dir_.path().toStdString();
  save.defaultExt = ".txt";
  save.flags = 6;
  EXPECT_EQ(ShowSaveDialog(nullptr, save), Path("report.txt"));

  ASSERT_EQ(closer.seen().size(), 2u);
  const SeenDialog& o = closer.seen()[0];
  EXPECT_EQ(o.nameFilters, (Filters{"A (*.x)", "KAVRO Crack Loading (*.clo)"}));
  EXPECT_EQ(o.selectedFilter, "KAVRO Crack Loading (*.clo)");
  EXPECT_EQ(QDir(QString::fromStdString(o.directory)), QDir(dir_.path()));
  const SeenDialog& s = closer.seen()[1];
  EXPECT_TRUE(s.confirmOverwrite);
  EXPECT_EQ(s.defaultSuffix, "txt");
  EXPECT_EQ(closer.unexpected(), 0);
}

// A name typed without an extension is saved with that of the filter shown (or of the one the
// user picks), so the Open dialog with the same filter lists it; a typed extension is kept, and
// a request's own extension comes before the filter's.
TEST_F(FileDialogs, SaveDialogAddsTheFiltersExtensionToANameWithoutOne) {
  const struct {
    const char* filter;
    int filterIndex;
    const char* defaultExt;
    bool pickSecondFilter;  // the user switches to the second filter before typing
    const char* typed;
    const char* saved;
  } rows[] = {
      {"Bitmap (*.bmp)|*.bmp", 1, "", false, "shot", "shot.bmp"},
      {"Bitmap (*.bmp)|*.bmp", 1, "", false, "shot.png", "shot.png"},
      {"Tiven Job (*.ins)|*.ins", 1, "", false, "startup_job", "startup_job.ins"},
      {"Tiven Job (*.ins)|*.ins", 1, "", false, "job.v2", "job.v2"},
      {"A (*.x)|*.x|B (*.y)|*.y", 2, "", false, "data", "data.y"},
      {"A (*.x)|*.x|B (*.y)|*.y", 1, "", true, "data", "data.y"},
      {"Text (*.txt)|*.txt|All (*.*)|*.*", 1, "", true, "notes", "notes"},
      {"All (*.*)|*.*", 1, "", false, "notes", "notes"},
      {"Bitmap (*.bmp)|*.bmp", 1, "txt", false, "report", "report.txt"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.filter) + " <- " + r.typed);
    FileDialogRequest save;
    save.filter = r.filter;
    save.filterIndex = r.filterIndex;
    save.defaultExt = r.defaultExt;
    save.initDir = dir_.path().toStdString();
    ModalCloser closer;
    closer.Expect([&r, typed = AcceptFile(Path(r.typed))](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (dialog == nullptr) return false;
      if (r.pickSecondFilter) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (types == nullptr) return false;
        // As the user picks it: the arrow key on the list of file types.
        QTest::keyClick(types, Qt::Key_Down);
        if (types->currentIndex() != 1) return false;
      }
      return typed(w);
    });
    EXPECT_EQ(ShowSaveDialog(nullptr, save), Path(r.saved));
    EXPECT_EQ(closer.pending(), 0u);
  }
}

TEST_F(FileDialogs, OverwriteQuestionGuardsAnExistingFile) {
  QFile existing(dir_.filePath("old.txt"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  FileDialogRequest save;
  save.filter = "KAVRO Results (*.txt)|*.txt";
  save.initDir = dir_.path().toStdString();
  save.flags = kOverwritePrompt | kHideReadOnly;

  // Answering No leaves the dialog open; it shows up again and is cancelled.
  ModalCloser closer;
  closer.Expect(AcceptFile(Path("old.txt"))).Expect(AnswerWith("No")).Expect(Cancel());
  EXPECT_EQ(ShowSaveDialog(nullptr, save), "");
  ASSERT_EQ(closer.seen().size(), 3u);
  EXPECT_EQ(closer.seen()[1].kind, "QMessageBox");
  EXPECT_EQ(closer.seen()[2].kind, "QFileDialog");
  EXPECT_EQ(closer.unexpected(), 0);

  ModalCloser again;
  again.Expect(AcceptFile(Path("old.txt"))).Expect(AnswerWith("Yes"));
  EXPECT_EQ(ShowSaveDialog(nullptr, save), Path("old.txt"));
  EXPECT_EQ(again.seen().size(), 2u);
}

TEST_F(FileDialogs, CommonDialogKeepsItsSettingsAndClearsTheNameOnCancel) {
  CommonDialog dlg;
  dlg.Filter = "KAVRO Results (*.txt)|*.txt";
  dlg.Flags = 6;
  dlg.InitDir = dir_.path().toStdString();
  dlg.FileName = "";
  ModalCloser closer;
  closer.Expect(AcceptFile(Path("out.txt"))).Expect(Cancel());
  dlg.ShowSave();
  EXPECT_EQ(dlg.FileName, Path("out.txt"));
  dlg.Filter = "Bitmap (*.bmp)|*.bmp";
  dlg.ShowSave();
  EXPECT_EQ(dlg.FileName, "");
  ASSERT_EQ(closer.seen().size(), 2u);
  // The second dialog opened in the folder the command set before.
  EXPECT_EQ(QDir(QString::fromStdString(closer.seen()[1].directory)), QDir(dir_.path()));
  EXPECT_EQ(closer.seen()[1].nameFilters, (Filters{"Bitmap (*.bmp)"}));
}

TEST(ColorDialog, ChosenColourComesBackAsBgrAndCancelKeepsIt) {
  CommonDialog dlg;
  dlg.Color = 0x00C00000;
  ModalCloser closer;
  closer.Expect(AcceptColor(0x000080FF)).Expect(Cancel());
  EXPECT_TRUE(dlg.ShowColor());
  EXPECT_EQ(dlg.Color, 0x000080FFu);
  EXPECT_FALSE(dlg.ShowColor());
  EXPECT_EQ(dlg.Color, 0x000080FFu);
  ASSERT_EQ(closer.seen().size(), 2u);
  EXPECT_EQ(closer.seen()[0].kind, "QColorDialog");
}

TEST(PrintDialog, CopyCountGoesInAndOutAndZeroIsTakenAsOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer;
  printer.setOutputFileName(dir.filePath("page.pdf"));  // no printer here: a PDF file
  CommonDialog dlg;
  EXPECT_EQ(dlg.Copies, 0);

  ModalCloser closer;
  closer.Expect(Cancel()).Expect(Accept());
  EXPECT_FALSE(dlg.ShowPrinter(printer));
  EXPECT_EQ(dlg.Copies, 0);  // cancelled: unchanged
  EXPECT_TRUE(dlg.ShowPrinter(printer));
  EXPECT_EQ(dlg.Copies, 1);  // 0 was offered as 1
  EXPECT_EQ(printer.copyCount(), 1);
  ASSERT_EQ(closer.seen().size(), 2u);
  EXPECT_EQ(closer.seen()[0].kind, "QPrintDialog");

  int copies = 3;
  ModalCloser three;
  three.Expect(Accept());
  ASSERT_TRUE(ShowPrintDialog(nullptr, printer, copies));
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(printer.copyCount(), 1);  // each copy is printed as a document of its own

  ModalCloser setup;
  setup.Expect(Cancel());
  EXPECT_FALSE(ShowPageSetupDialog(nullptr, printer));
  EXPECT_EQ(setup.unexpected(), 0);

  CommonDialog fresh;
  EXPECT_EQ(fresh.TakeCopies(), 1);
  EXPECT_EQ(fresh.Copies, 1);  // stored back
}

TEST(HelpWindow, ShowsTheTextUnderItsTitleAndIsReused) {
  QDialog* help = ShowHelpWindow(nullptr, "KAVRO Help", "Contents\r\n\r\n1. Geometry\rEnd");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle().toStdString(), "KAVRO Help");
  EXPECT_FALSE(help->isModal());
  auto* browser = help->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->toPlainText().toStdString(), "Contents\n\n1. Geometry\nEnd");
  QDialog* again = ShowHelpWindow(nullptr, "KAVRO Help", "Other");
  EXPECT_EQ(again, help);
  EXPECT_EQ(browser->toPlainText().toStdString(), "Other");
  help->close();  // deletes itself
  DoEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DoEvents, RunsQueuedWork) {
  int runs = 0;
  QObject context;
  QMetaObject::invokeMethod(
      &context, [&] { ++runs; }, Qt::QueuedConnection);
  EXPECT_EQ(runs, 0);
  DoEvents();
  EXPECT_EQ(runs, 1);
  auto callback = DoEventsCallback();
  QMetaObject::invokeMethod(
      &context, [&] { ++runs; }, Qt::QueuedConnection);
  callback();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace platform::ui
