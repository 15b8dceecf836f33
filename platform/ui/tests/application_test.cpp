/*
 * Checks what becomes of an exception thrown inside a Qt event handler: its text reaches the
 * failure reporter, or a message box when no reporter is set, and the window goes on taking
 * clicks. The reporter is set on the Application class, not on one object, so the fixture swaps in
 * one that records into its own list before each test and replaces it afterwards. The tests
 * provoke failures with simulated clicks, then read that list or the boxes the modal closer saw.
 */
#include "platform/ui/application.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/modal_closer.h"

namespace platform::ui {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetFailureReporter([this](const std::string& t) { reports.push_back(t); });
  }
  void TearDown() override {
    // The recording reporter holds this fixture's address, so it must not outlast the test; from
    // here a failing handler fails whichever test is running.
    Application::SetFailureReporter(
        [](const std::string& text) { ADD_FAILURE() << "event handler failed: " << text; });
  }
  std::vector<std::string> reports;
};

TEST_F(ApplicationTest, ThrowingClickIsReportedAndTheWindowStaysUsable) {
  ASSERT_NE(dynamic_cast<Application*>(QCoreApplication::instance()), nullptr);
  QPushButton button("Go");
  int clicks = 0;
  bool fail = true;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    if (fail) throw platform::runtime::RuntimeError(platform::runtime::RuntimeError::kOverflow);
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  // An assertion that stops the test, because reports[0] below needs an element.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Overflow"), std::string::npos) << reports[0];
  EXPECT_EQ(reports[0], Application::FailureText("Overflow"));

  fail = false;
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ApplicationTest, ReportIsAMessageBoxInTheProgram) {
  // Drops the reporter set in SetUp, leaving the message box as the outlet.
  Application::SetFailureReporter(nullptr);
  QPushButton button("Go");
  QObject::connect(&button, &QPushButton::clicked,
                   [] { throw std::runtime_error("disk went away"); });
  button.show();
  ModalCloser closer;
  // Queued before the click, since the modal box holds up mouseClick until it is answered.
  closer.Expect(PressDefault());
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(closer.seen().size(), 1u);
  EXPECT_EQ(closer.seen()[0].kind, "QMessageBox");
  EXPECT_NE(closer.seen()[0].text.find("disk went away"), std::string::npos);
}

// A control looked up by a name that is not there: the optional lookup gives null, the required
// one throws an error naming the control and its window, and a click that needs it is reported.
TEST_F(ApplicationTest, MissingControlIsNamedAndReported) {
  QWidget window;
  window.setObjectName("frm_main");
  auto* present = new QPushButton("Go", &window);
  present->setObjectName("cmd_go");
  EXPECT_EQ(FindControl(window, "cmd_gone"), nullptr);
  EXPECT_EQ(&RequireControl<QPushButton>(window, "cmd_go"), present);
  try {
    RequireControl(window, "cmd_gone");
    ADD_FAILURE() << "no error";
  } catch (const platform::runtime::RuntimeError& e) {
    EXPECT_EQ(e.message(), "Control not found: cmd_gone (in frm_main)");
  }
  // The lookup runs at the click, not at the connect, so it throws inside the handler and hide()
  // is not reached.
  QObject::connect(present, &QPushButton::clicked,
                   [&] { RequireControl(window, "cmd_gone").hide(); });
  window.show();
  QTest::mouseClick(present, Qt::LeftButton);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], Application::FailureText("Control not found: cmd_gone (in frm_main)"));
}

}  // namespace
}  // namespace platform::ui
