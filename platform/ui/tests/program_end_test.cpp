// What ends a program: only its main window's accepted close, inside the event loop; a
// message box closed over a window Qt does not count (a tool window of the hidden main
// window) leaves it running; and the window a message box stands over.
#include "platform/ui/application.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/modal_closer.h"
#include "platform/ui/qt_prompter.h"
#include "platform/ui/testmain/exec_steps.h"

namespace platform::ui {
namespace {

using testing::EndsTheProgram;
using testing::ExecOutcome;
using testing::RunStepsUnderExec;

// A main window whose close the user may refuse, as the programs' exit question does.
class MainWindow : public QMainWindow {
 public:
  bool refuseClose = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuseClose) {
      event->ignore();
    } else {
      event->accept();
    }
  }
};

class ProgramEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_.setWindowTitle("main");
    main_.resize(300, 200);
    Application::SetMainWindow(&main_);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
    // The results window of the programs: a tool window owned by the main window.
    tool_ = new QMainWindow(&main_, Qt::Tool);
    tool_->setWindowTitle("results");
    tool_->resize(200, 100);
  }
  void TearDown() override { Application::SetMainWindow(nullptr); }

  // The main window hidden behind its shown tool window, which is made the active one.
  void ShowToolWindowOnly() {
    tool_->show();
    main_.hide();
    tool_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool_));
  }

  MainWindow main_;
  QMainWindow* tool_ = nullptr;
};

TEST_F(ProgramEndTest, AMessageBoxWithoutParentClosedOverAToolWindowEndsNothing) {
  ShowToolWindowOnly();
  ModalCloser closer;
  closer.Expect(AnswerWith("OK"));
  const ExecOutcome outcome = RunStepsUnderExec({[] {
    // A box without a parent, as one shown right after a file dialog had been.
    QMessageBox::information(nullptr, "Save to File", "Path/File access error");
  }});
  EXPECT_EQ(closer.pending(), 0u);
  EXPECT_TRUE(outcome.stayed) << "exec returned " << outcome.exitCode;
  EXPECT_TRUE(tool_->isVisible());
}

TEST_F(ProgramEndTest, TheMainWindowsAcceptedCloseEndsTheProgramARefusedOneDoesNot) {
  main_.refuseClose = true;
  EXPECT_FALSE(EndsTheProgram([&] { main_.close(); }));
  EXPECT_TRUE(main_.isVisible());
  // The close box, as the window system sends it.
  main_.refuseClose = false;
  EXPECT_TRUE(EndsTheProgram([&] { main_.windowHandle()->close(); }));
}

TEST_F(ProgramEndTest, ClosingTheLastWindowOnScreenBringsTheHiddenMainWindowBack) {
  ShowToolWindowOnly();
  const ExecOutcome outcome = RunStepsUnderExec({[&] { tool_->close(); }});
  EXPECT_TRUE(outcome.stayed);
  EXPECT_TRUE(main_.isVisible());
}

// The box stands over the window the user looks at: the shown tool window, not the hidden
// main window it was given, nor no window at all when none is active.
TEST_F(ProgramEndTest, AMessageBoxStandsOverTheWindowInView) {
  ShowToolWindowOnly();
  struct Case {
    const char* what;
    QWidget* given;
  };
  for (const Case& c : {Case{"no parent", nullptr}, Case{"the hidden main window", &main_}}) {
    SCOPED_TRACE(c.what);
    QWidget* parent = reinterpret_cast<QWidget*>(1);
    ModalCloser closer;
    closer.Expect([&parent](QWidget* box) {
      parent = box->parentWidget();
      return AnswerWith("OK")(box);
    });
    QtPrompter prompter(c.given);
    prompter.Message("Disk full", "Save to File", runtime::Icon::Exclamation);
    EXPECT_EQ(parent, tool_);
  }
  EXPECT_EQ(WindowInView(), tool_);
  tool_->hide();
  main_.show();
  EXPECT_EQ(WindowInView(), &main_);
}

}  // namespace
}  // namespace platform::ui
