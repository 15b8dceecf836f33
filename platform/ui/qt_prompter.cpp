#include "platform/ui/qt_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/ui/application.h"

namespace platform::ui {

using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;

namespace {

std::vector<std::pair<QMessageBox::StandardButton, Answer>> ButtonsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return {{QMessageBox::Ok, Answer::Ok}};
    case Buttons::OkCancel:
      return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
      return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::YesNoCancel:
      return {{QMessageBox::Yes, Answer::Yes},
              {QMessageBox::No, Answer::No},
              {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel:
      return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
      return {{QMessageBox::Abort, Answer::Abort},
              {QMessageBox::Retry, Answer::Retry},
              {QMessageBox::Ignore, Answer::Ignore}};
  }
  return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon IconOf(Icon icon) {
  switch (icon) {
    case Icon::None:
      return QMessageBox::NoIcon;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QFont QtPrompter::TitleFont() {
  // The window system draws the title; the font of Qt's own title bars stands for it, bold as
  // most title bars are (the wider of the two).
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return font;
}

int QtPrompter::TitleBarWidth(const QString& title) {
  const QFontMetrics metrics(TitleFont());
  // Beside the title: the window's icon at the left, three buttons at the right, each about
  // as wide as the bar is high, and the bar's margins.
  const int bar = metrics.height() + 12;
  return metrics.horizontalAdvance(title) + 4 * bar + 16;
}

QString QtPrompter::MessageText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

Answer QtPrompter::Ask(const Question& question) {
  // Over the window the user is looking at: the given parent while it is on screen, else the
  // window in view (right after a file dialog no window is active, and the main window may be
  // hidden behind its results window).
  QWidget* parent = parent_ != nullptr && parent_->isVisible() ? parent_ : WindowInView();
  QMessageBox box(parent != nullptr ? parent : parent_);
  box.setWindowTitle(question.title.empty()
                         ? QApplication::applicationDisplayName()
                         : QString::fromUtf8(question.title.data(),
                                             static_cast<qsizetype>(question.title.size())));
  box.setTextFormat(Qt::PlainText);
  box.setText(MessageText(question.text));
  box.setIcon(IconOf(question.icon));

  const auto buttons = ButtonsOf(question.buttons);
  std::vector<std::pair<QPushButton*, Answer>> added;
  QPushButton* cancel = nullptr;
  for (const auto& [standard, answer] : buttons) {
    QPushButton* b = box.addButton(standard);
    added.emplace_back(b, answer);
    if (answer == Answer::Cancel) cancel = b;
  }
  int defaultIndex = question.defaultButton;
  if (defaultIndex < 1 || defaultIndex > static_cast<int>(added.size())) defaultIndex = 1;
  box.setDefaultButton(added[static_cast<std::size_t>(defaultIndex - 1)].first);
  box.setEscapeButton(cancel != nullptr ? cancel : added.front().first);
  // A short message would make a box narrower than its title, which the title bar then cuts
  // ("Savin... he Job"): a row of the title's width keeps the box wide enough.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }

  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (const auto& [b, answer] : added) {
    if (b == clicked) return answer;
  }
  return cancel != nullptr ? Answer::Cancel : added.front().second;
}

void QtPrompter::Sound() { QApplication::beep(); }

}  // namespace platform::ui
