// The Qt Prompter: the box shows the question's title, icon, text and buttons; the pressed
// button's answer comes back; Enter and Escape/close answer as the Prompter promises.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/modal_closer.h"
#include "platform/ui/qt_prompter.h"

namespace platform::ui {
namespace {

using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;

TEST(QtPrompter, PressedButtonGivesItsAnswer) {
  struct Row {
    Buttons buttons;
    const char* press;
    Answer expected;
  };
  const Row rows[] = {
      {Buttons::Ok, "OK", Answer::Ok},
      {Buttons::OkCancel, "OK", Answer::Ok},
      {Buttons::OkCancel, "Cancel", Answer::Cancel},
      {Buttons::YesNo, "Yes", Answer::Yes},
      {Buttons::YesNo, "No", Answer::No},
      {Buttons::YesNoCancel, "No", Answer::No},
      {Buttons::YesNoCancel, "Cancel", Answer::Cancel},
      {Buttons::RetryCancel, "Retry", Answer::Retry},
      {Buttons::AbortRetryIgnore, "Abort", Answer::Abort},
      {Buttons::AbortRetryIgnore, "Ignore", Answer::Ignore},
  };
  QtPrompter prompter;
  for (const Row& r : rows) {
    ModalCloser closer;
    closer.Expect(AnswerWith(r.press));
    const Answer answer = prompter.Ask(Question{"Go on?", "Test", r.buttons, Icon::Question, 1});
    EXPECT_EQ(answer, r.expected) << r.press;
    EXPECT_EQ(closer.unexpected(), 0) << r.press;
  }
}

TEST(QtPrompter, BoxShowsTitleIconTextAndButtons) {
  QtPrompter prompter;
  ModalCloser closer;
  closer.Expect(AnswerWith(Answer::Cancel));
  const Answer answer =
      prompter.Ask(Question{"Overwrite the existing Material Database?  ", "Material Database",
                            Buttons::OkCancel, Icon::Exclamation, 2});
  EXPECT_EQ(answer, Answer::Cancel);
  ASSERT_EQ(closer.seen().size(), 1u);
  const SeenDialog& box = closer.seen()[0];
  EXPECT_EQ(box.kind, "QMessageBox");
  EXPECT_EQ(box.title, "Material Database");
  EXPECT_EQ(box.text, "Overwrite the existing Material Database?  ");  // blanks kept
  EXPECT_EQ(box.icon, Icon::Exclamation);
  std::vector<std::string> buttons = box.buttons;
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "OK"}));
  EXPECT_EQ(box.defaultButton, "Cancel");
}

TEST(QtPrompter, LineBreaksAndTheDefaultTitle) {
  const QString savedName = QApplication::applicationDisplayName();
  QApplication::setApplicationDisplayName("KAVRO");
  QtPrompter prompter;
  ModalCloser closer;
  closer.Expect(AnswerWith("OK"));
  prompter.Message("Sorry, Data Incorrect!\r\n0 < a\rand a < t\nend", "", Icon::Critical);
  ASSERT_EQ(closer.seen().size(), 1u);
  EXPECT_EQ(closer.seen()[0].text, "Sorry, Data Incorrect!\n0 < a\nand a < t\nend");
  EXPECT_EQ(closer.seen()[0].title, "KAVRO");
  EXPECT_EQ(closer.seen()[0].icon, Icon::Critical);
  QApplication::setApplicationDisplayName(savedName);
}

TEST(QtPrompter, EnterPressesTheDefaultButtonAndEscapeCancelsOrTakesTheFirst) {
  struct Row {
    Buttons buttons;
    int defaultButton;
    bool enter;  // else Escape
    Answer expected;
  };
  const Row rows[] = {
      {Buttons::YesNo, 2, true, Answer::No},
      {Buttons::YesNoCancel, 3, true, Answer::Cancel},
      {Buttons::AbortRetryIgnore, 2, true, Answer::Retry},
      {Buttons::OkCancel, 9, true, Answer::Ok},  // out of range: the first button
      {Buttons::YesNoCancel, 1, false, Answer::Cancel},
      {Buttons::OkCancel, 1, false, Answer::Cancel},
      {Buttons::Ok, 1, false, Answer::Ok},
      {Buttons::YesNo, 2, false, Answer::Yes},  // no Cancel: the first button
  };
  QtPrompter prompter;
  for (const Row& r : rows) {
    ModalCloser closer;
    closer.Expect(r.enter ? PressDefault() : Cancel());
    EXPECT_EQ(prompter.Ask(Question{"?", "t", r.buttons, Icon::None, r.defaultButton}), r.expected)
        << static_cast<int>(r.buttons) << " " << r.defaultButton << " " << r.enter;
    EXPECT_EQ(closer.unexpected(), 0);
  }
}

// A short message under a longer title: the box is at least as wide as its title in the title
// font, with room beside it for the title bar's icon and three buttons (each at least as wide
// as a line of that font is high), so that the title bar shows the title whole.
TEST(QtPrompter, ABoxIsWideEnoughForItsWholeTitle) {
  QtPrompter prompter;
  for (const char* title : {"Saving the Job", "MCS Simulation Results", "Printing Results"}) {
    int width = 0;
    ModalCloser closer;
    closer.Expect([&width](QWidget* box) {
      width = box->width();
      return AnswerWith("OK")(box);
    });
    prompter.Message("Done.", title, Icon::Information);
    const QFontMetrics metrics(QtPrompter::TitleFont());
    EXPECT_GE(width, metrics.horizontalAdvance(QString(title)) + 4 * metrics.height()) << title;
  }
}

TEST(ModalCloser, ClosesDialogsNobodyExpectedAndSaysSo) {
  QtPrompter prompter;
  {
    ModalCloser closer;  // no action queued
    EXPECT_EQ(prompter.Ask(Question{"Save?", "t", Buttons::YesNoCancel, Icon::Question, 1}),
              Answer::Cancel);
    EXPECT_EQ(closer.unexpected(), 1);
  }
  {
    ModalCloser wrong;
    wrong.Expect(AnswerWith("Maybe"));  // no such button: closed anyway
    EXPECT_EQ(prompter.Ask(Question{"Save?", "t", Buttons::OkCancel, Icon::Question, 1}),
              Answer::Cancel);
    EXPECT_EQ(wrong.unexpected(), 1);
    EXPECT_EQ(wrong.pending(), 0u);
  }
}

}  // namespace
}  // namespace platform::ui
