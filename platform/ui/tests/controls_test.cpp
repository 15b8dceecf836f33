// The controls' event rules: validation on LostFocus, focus across window activation, option
// buttons and check boxes set from code, control arrays, KeyDown codes, default buttons,
// lists, scroll bars, tab strip, menus; geometry in twips, fonts, colours and pointers.
//
// Focus needs a shown and active window: each test that moves the focus shows its window and
// waits until the offscreen platform reports it active. Focus moves are made with setFocus()
// or Tab key clicks; LostFocus runs from the event loop, so tests wait for its effects.
#include "platform/ui/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/prompter.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/qt_prompter.h"

namespace platform::ui {
namespace {

using platform::runtime::Answer;
using platform::runtime::Buttons;
using platform::runtime::Icon;
using platform::runtime::Question;
using platform::runtime::ScriptedPrompter;

// Lets the queued LostFocus runs and anything they cause happen.
void Settle() {
  for (int i = 0; i < 10; ++i) DoEvents();
}

bool ShowActive(QWidget* window) {
  window->resize(400, 300);
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

bool WaitForFocus(QWidget* w) {
  return QTest::qWaitFor([w] { return w->hasFocus(); });
}

// Notes each box's GotFocus and LostFocus in `log` as "<name> got" and "<name> lost".
void LogFocusEvents(std::vector<std::string>& log,
                    std::initializer_list<std::pair<TextBox*, const char*>> boxes) {
  for (auto [box, name] : boxes) {
    const std::string n = name;
    box->GotFocus = [&log, n] { log.push_back(n + " got"); };
    box->LostFocus = [&log, n] { log.push_back(n + " lost"); };
  }
}

// A field that accepts 0 to 10 and refuses anything else with the usual message.
TextBox::Validator RangeCheck(int* validations) {
  return [validations](const std::string& text) -> std::optional<Refusal> {
    ++*validations;
    const int value = std::stoi(text.empty() ? std::string("0") : text);
    if (value >= 0 && value <= 10) return std::nullopt;
    Refusal r;
    r.message = Question{"Sorry, Data Incorrect!\r\n0 <= value <= 10", "Crack Depth", Buttons::Ok,
                         Icon::Critical, 1};
    return r;
  };
}

// ---- Validation on LostFocus -----------------------------------------------------------------

TEST(TextBoxValidation, RefusedValueShowsOneMessageRestoresTextAndKeepsFocus) {
  QWidget window;
  TextBox depth(&window, "txt_geom(0)");
  TextBox other(&window, "txt_geom(1)");
  Move(&depth, 150, 150, 1500, 300);
  Move(&other, 150, 600, 1500, 300);
  depth.SetText("5");
  QtPrompter prompter;
  int validations = 0;
  int lostFocusRuns = 0;
  int gotFocusRuns = 0;
  depth.SetValidator(&prompter, RangeCheck(&validations));
  depth.LostFocus = [&] { ++lostFocusRuns; };
  depth.GotFocus = [&] { ++gotFocusRuns; };
  ASSERT_TRUE(ShowActive(&window));

  depth.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&depth));
  EXPECT_EQ(gotFocusRuns, 1);
  depth.selectAll();
  QTest::keyClicks(&depth, "25");
  EXPECT_EQ(depth.Text(), "25");

  ModalCloser closer;
  closer.Expect(AnswerWith("OK"));
  QTest::keyClick(&depth, Qt::Key_Tab);  // the focus goes to the next box
  ASSERT_TRUE(QTest::qWaitFor([&] { return closer.seen().size() == 1 && depth.hasFocus(); }));
  Settle();

  ASSERT_EQ(closer.seen().size(), 1u);  // the box taking the focus validated nothing again
  EXPECT_EQ(closer.seen()[0].kind, "QMessageBox");
  EXPECT_EQ(closer.seen()[0].text, "Sorry, Data Incorrect!\n0 <= value <= 10");
  EXPECT_EQ(closer.seen()[0].title, "Crack Depth");
  EXPECT_EQ(closer.seen()[0].icon, Icon::Critical);
  EXPECT_EQ(closer.unexpected(), 0);
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(lostFocusRuns, 0);  // a refused value never reaches the LostFocus rules
  EXPECT_EQ(depth.Text(), "5");
  EXPECT_TRUE(depth.hasFocus());
  EXPECT_EQ(gotFocusRuns, 2);  // the focus came back

  // A good value passes: the LostFocus rules run once and the focus stays where it went.
  depth.selectAll();
  QTest::keyClicks(&depth, "7");
  QTest::keyClick(&depth, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return lostFocusRuns == 1; }));
  Settle();
  EXPECT_EQ(closer.seen().size(), 1u);
  EXPECT_EQ(validations, 2);
  EXPECT_EQ(lostFocusRuns, 1);
  EXPECT_TRUE(other.hasFocus());
  EXPECT_EQ(depth.Text(), "7");
}

TEST(TextBoxValidation, TwoRefusingFieldsDoNotBounceTheFocus) {
  QWidget window;
  TextBox a(&window, "txt_a");
  TextBox b(&window, "txt_b");
  Move(&a, 150, 150, 1500, 300);
  Move(&b, 150, 600, 1500, 300);
  a.SetText("1");
  b.SetText("2");
  ASSERT_TRUE(ShowActive(&window));

  // Both refuse every value: a field checked against another field can do that.
  ScriptedPrompter prompter;
  auto refuseAll = [](const std::string&) -> std::optional<Refusal> {
    Refusal r;
    r.message = Question{"Sorry, Data Incorrect!", "", Buttons::Ok, Icon::Critical, 1};
    r.beep = true;
    return r;
  };
  a.SetValidator(&prompter, refuseAll);
  b.SetValidator(&prompter, refuseAll);

  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  a.SetText("99");
  b.setFocus(Qt::MouseFocusReason);
  Settle();

  // a refused and took the focus back before b was entered: b, never entered, is not left
  // either, so only a's refusal beeps.
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.beeps(), 1u);
  EXPECT_TRUE(a.hasFocus());
  EXPECT_EQ(a.Text(), "1");
  EXPECT_EQ(b.Text(), "2");
}

TEST(TextBoxValidation, RefusalInsideLostFocusHandlerRestoresGivenText) {
  QWidget window;
  TextBox a(&window, "txt_Name");
  TextBox b(&window, "txt_points");
  Move(&b, 0, 600, 1500, 300);
  ASSERT_TRUE(ShowActive(&window));
  ScriptedPrompter prompter;
  a.LostFocus = [&] {
    if (a.Text() == "bad") {
      Refusal r;
      r.beep = true;  // a beep without a message
      r.restoreText = "Data_1";
      a.Refuse(&prompter, r);
    }
  };
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  a.SetText("bad");
  b.setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_EQ(prompter.asked().size(), 0u);
  EXPECT_EQ(prompter.beeps(), 1u);
  EXPECT_EQ(a.Text(), "Data_1");
  EXPECT_TRUE(a.hasFocus());
}

TEST(TextBoxValidation, FieldRulesRunBeforeTheClickOfTheButtonThatTookTheFocus) {
  QWidget window;
  TextBox depth(&window, "txt_geom(0)");
  CommandButton done(&window, "cmd_geom_done", "&Done");
  Move(&done, 150, 600, 1200, 375);
  depth.SetText("5");
  ScriptedPrompter prompter;
  int validations = 0;
  int stored = 5;
  depth.SetValidator(&prompter, RangeCheck(&validations));
  depth.LostFocus = [&] { stored = std::stoi(depth.Text()); };
  std::vector<int> clickSaw;
  done.Click = [&] { clickSaw.push_back(stored); };
  ASSERT_TRUE(ShowActive(&window));
  depth.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&depth));

  // A good value: stored by LostFocus before the button's Click runs, even though the press
  // and the release come straight after each other.
  depth.SetText("8");
  QTest::mouseClick(&done, Qt::LeftButton);
  EXPECT_EQ(clickSaw, (std::vector<int>{8}));

  // A refused value, typed: the message, the focus back in the field, and no click.
  depth.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&depth));
  depth.selectAll();
  QTest::keyClicks(&depth, "12");
  QTest::mouseClick(&done, Qt::LeftButton);
  Settle();
  EXPECT_EQ(clickSaw, (std::vector<int>{8}));
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(depth.Text(), "8");
  EXPECT_TRUE(depth.hasFocus());
  EXPECT_FALSE(done.isDown());
}

TEST(FocusEvents, WindowActivationFiresNothingButMovesBetweenControlsDo) {
  QWidget window;
  TextBox a(&window, "txt_a");
  TextBox b(&window, "txt_b");
  Move(&b, 0, 600, 1500, 300);
  std::vector<std::string> log;
  a.GotFocus = [&] { log.push_back("a got"); };
  a.LostFocus = [&] { log.push_back("a lost"); };
  b.GotFocus = [&] { log.push_back("b got"); };
  b.LostFocus = [&] { log.push_back("b lost"); };
  ASSERT_TRUE(ShowActive(&window));
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"a got"}));

  QWidget second;  // another window takes the activation, then gives it back
  second.setGeometry(500, 0, 100, 100);
  ASSERT_TRUE(ShowActive(&second));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(WaitForFocus(&a));
  Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"a got"}));

  b.setFocus(Qt::TabFocusReason);
  Settle();
  // The exit of a, then the entry of b, both from the event loop.
  EXPECT_EQ(log, (std::vector<std::string>{"a got", "a lost", "b got"}));
  EXPECT_TRUE(a.HoldsFocus() == false && b.HoldsFocus());
}

// Whatever moves the focus from one box to the next (Tab, an arrow key whose KeyDown moves it
// from code, a click), the exit of the box left runs before the entry of the next box, and a
// box's exit still waiting runs before a menu command: an exit that re-enables a menu, or
// redraws the window, cannot undo what the next box's entry set, and a command works with the
// values the boxes show.
TEST(FocusEvents, TheExitOfABoxRunsBeforeTheNextEntryAndBeforeAMenuCommand) {
  QMainWindow window;
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  TextBox a(client, "txt_a");
  TextBox b(client, "txt_b");
  TextBox c(client, "txt_c");
  Move(&a, 0, 0, 1500, 300);
  Move(&b, 0, 600, 1500, 300);
  Move(&c, 0, 1200, 1500, 300);
  std::vector<std::string> log;
  LogFocusEvents(log, {{&a, "a"}, {&b, "b"}, {&c, "c"}});
  a.KeyDown = [&](int key, int) {
    if (key == kKeyDown) c.setFocus(Qt::OtherFocusReason);
  };
  Menus menus(window.menuBar());
  MenuItem* run = menus.Add("mnu_calculate", "&Calculate");
  run->Click = [&] { log.push_back("calculate"); };
  ASSERT_TRUE(ShowActive(&window));
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  Settle();

  struct Step {
    const char* how;
    std::function<void()> move;
    std::vector<std::string> runs;
  };
  const Step steps[] = {
      {"Tab", [&] { QTest::keyClick(&a, Qt::Key_Tab); }, {"a lost", "b got"}},
      {"a click", [&] { QTest::mouseClick(&a, Qt::LeftButton); }, {"b lost", "a got"}},
      {"Down", [&] { QTest::keyClick(&a, Qt::Key_Down); }, {"a lost", "c got"}},
      // The command chosen before the event loop ran the exit.
      {"a move and a menu command",
       [&] {
         b.setFocus(Qt::OtherFocusReason);
         run->action()->trigger();
       },
       {"c lost", "b got", "calculate"}},
  };
  for (const Step& m : steps) {
    SCOPED_TRACE(m.how);
    log.clear();
    m.move();
    Settle();
    EXPECT_EQ(log, m.runs);
  }
}

TEST(FocusEvents, MovesMadeWhileTheWindowWasInactiveRunTheMissedLostFocusOnce) {
  QWidget window;
  TextBox a(&window, "txt_a");
  TextBox b(&window, "txt_b");
  TextBox c(&window, "txt_c");
  Move(&b, 0, 600, 1500, 300);
  Move(&c, 0, 1200, 1500, 300);
  std::vector<std::string> log;
  LogFocusEvents(log, {{&a, "a"}, {&b, "b"}, {&c, "c"}});
  ASSERT_TRUE(ShowActive(&window));
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  Settle();

  QWidget second;
  second.setGeometry(500, 0, 100, 100);
  // Twice: the focus is moved from code while another window is active, then the window
  // comes back. The control that held the focus sees its loss only then.
  for (TextBox* next : {&b, &c}) {
    ASSERT_TRUE(ShowActive(&second));
    next->setFocus(Qt::OtherFocusReason);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(WaitForFocus(next));
    Settle();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a got", "a lost", "b got", "b lost", "c got"}));
  EXPECT_TRUE(!a.HoldsFocus() && !b.HoldsFocus() && c.HoldsFocus());
}

TEST(FocusEvents, BookkeepingBelongsToTheApplicationAndIsMadeAfreshWhenGone) {
  QWidget window;
  TextBox a(&window, "txt_a");
  TextBox b(&window, "txt_b");
  Move(&b, 0, 600, 1500, 300);
  int lostRuns = 0;
  a.LostFocus = [&] { ++lostRuns; };
  ASSERT_TRUE(ShowActive(&window));
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  // Owned by the application object, so it is deleted (with its QPointers) before Qt goes.
  QObject* state =
      qApp->findChild<QObject*>(kFocusStateObjectName, Qt::FindDirectChildrenOnly);
  ASSERT_NE(state, nullptr);
  b.setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_EQ(lostRuns, 1);

  // With the bookkeeping gone (as at the application's end) the rules start afresh.
  delete state;
  a.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(WaitForFocus(&a));
  b.setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_EQ(lostRuns, 2);
  EXPECT_NE(qApp->findChild<QObject*>(kFocusStateObjectName, Qt::FindDirectChildrenOnly),
            nullptr);
}

// ---- KeyDown, Change, Locked, selection ------------------------------------------------------

TEST(TextBox, KeyDownGetsClassicKeyCodesAndShiftState) {
  TextBox box(nullptr, "txt_CLOx(0)");
  std::vector<std::pair<int, int>> keys;
  box.KeyDown = [&](int code, int shift) { keys.emplace_back(code, shift); };
  QTest::keyClick(&box, Qt::Key_Up);
  QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_F1, Qt::AltModifier);
  // The modifier keys themselves come through too (16 Shift, 17 Ctrl, 18 Alt), as they did.
  const std::vector<std::pair<int, int>> expected{{38, 0}, {16, 1}, {40, 1}, {13, 0},
                                                  {17, 2}, {65, 2}, {18, 4}, {112, 4}};
  EXPECT_EQ(keys, expected);
}

TEST(TextBox, TextChangeLockedAndSelection) {
  TextBox box(nullptr, "txt_points");
  int changes = 0;
  box.Change = [&] { ++changes; };
  box.SetText("12.5");
  box.SetText("12.5");  // no change, no event
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box.Text(), "12.5");

  box.SetLocked(true);
  QTest::keyClicks(&box, "9");
  EXPECT_EQ(box.Text(), "12.5");
  box.SetLocked(false);

  box.SetSelStart(1);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelLength(), 2);
  EXPECT_EQ(box.selectedText().toStdString(), "2.");
  box.SetSelStart(3);  // moving the start drops the selection
  EXPECT_EQ(box.SelLength(), 0);
  EXPECT_EQ(box.SelStart(), 3);

  box.SetText("Pi: π");
  EXPECT_EQ(box.Text(), "Pi: π");  // UTF-8 both ways
}

// A title box narrower than its text: without the focus it shows the text's start ending in
// "...", drawn where the box draws a text of its own (the same pixels as a box holding that
// shortened text); with the focus it shows the whole text. A text that fits, and a box
// without the ellipsis, show the text as it is.
TEST(TextBox, ALongTitleShowsItsStartEndingInDotsUntilEntered) {
  QWidget window;
  auto* title = new TextBox(&window, "Subjt");
  auto* same = new TextBox(&window, "same");
  auto* plain = new TextBox(&window, "plain");
  for (TextBox* box : {title, same, plain}) box->setGeometry(0, 0, 90, 20);
  same->move(0, 30);
  plain->move(0, 60);
  ASSERT_TRUE(ShowActive(&window));
  const std::string subject = "Notch specimen S355, bending, Kt 2.5";
  title->SetText(subject);
  title->SetEllipsis(true);
  plain->SetText(subject);
  plain->setFocus();
  ASSERT_TRUE(WaitForFocus(plain));

  const QString shown = title->ShownText();
  ASSERT_TRUE(shown.endsWith("...")) << shown.toStdString();
  const QString start = shown.chopped(3);
  EXPECT_FALSE(start.isEmpty());
  EXPECT_TRUE(QString::fromStdString(subject).startsWith(start));
  // The longest start that fits: one character more would not.
  const QFontMetricsF metrics(title->font());
  EXPECT_LE(metrics.horizontalAdvance(shown), title->TextRoom());
  EXPECT_GT(metrics.horizontalAdvance(QString::fromStdString(subject).left(start.size() + 1) +
                                      "..."),
            title->TextRoom());
  EXPECT_EQ(title->Text(), subject);  // the value stays whole
  same->SetText(shown.toStdString());
  EXPECT_EQ(same->ShownText(), shown);  // it fits its box
  EXPECT_EQ(title->grab().toImage(), same->grab().toImage());

  EXPECT_EQ(plain->ShownText().toStdString(), subject);
  title->setFocus();
  ASSERT_TRUE(WaitForFocus(title));
  EXPECT_EQ(title->ShownText().toStdString(), subject);
  title->SetText("Notch");
  plain->setFocus();
  ASSERT_TRUE(WaitForFocus(plain));
  EXPECT_EQ(title->ShownText(), "Notch");
}

// ---- Option buttons and check boxes ----------------------------------------------------------

TEST(OptionButton, TickedFromCodeRunsClickOnceAndExcludesItsSiblings) {
  QWidget window;
  OptionButton absolute(&window, "chk_Coor(0)", "Absolute");
  OptionButton relative(&window, "chk_Coor(1)", "Relative");
  Move(&relative, 0, 600, 1500, 300);
  int clicksAbsolute = 0;
  int clicksRelative = 0;
  absolute.Click = [&] { ++clicksAbsolute; };
  relative.Click = [&] { ++clicksRelative; };

  absolute.SetValue(true);
  EXPECT_EQ(clicksAbsolute, 1);
  absolute.SetValue(true);  // already ticked: nothing runs
  EXPECT_EQ(clicksAbsolute, 1);

  relative.SetValue(true);
  EXPECT_EQ(clicksRelative, 1);
  EXPECT_FALSE(absolute.Value());
  EXPECT_EQ(clicksAbsolute, 1);  // being unticked is no click

  relative.SetValue(false);  // code may leave no option ticked
  EXPECT_FALSE(relative.Value());
  EXPECT_FALSE(absolute.Value());
  EXPECT_EQ(clicksRelative, 1);

  ASSERT_TRUE(ShowActive(&window));
  QTest::mouseClick(&absolute, Qt::LeftButton);
  EXPECT_TRUE(absolute.Value());
  EXPECT_EQ(clicksAbsolute, 2);
  QTest::mouseClick(&relative, Qt::LeftButton);
  EXPECT_TRUE(relative.Value());
  EXPECT_FALSE(absolute.Value());
  EXPECT_EQ(clicksRelative, 2);
}

TEST(OptionButton, ContainersFormSeparateSets) {
  QWidget window;
  Frame left(&window, "frm_a", "A");
  Frame right(&window, "frm_b", "B");
  OptionButton a1(&left), a2(&left), b1(&right);
  a1.SetValue(true);
  b1.SetValue(true);
  EXPECT_TRUE(a1.Value());
  EXPECT_TRUE(b1.Value());
  a2.SetValue(true);
  EXPECT_FALSE(a1.Value());
  EXPECT_TRUE(b1.Value());
}

TEST(CheckBox, ValueFromCodeRunsClickOnChangeAndUserClicksNeverGray) {
  QWidget window;
  CheckBox box(&window, "chk_rand", "Random Start");
  std::vector<int> clicks;  // the value seen by each Click
  box.Click = [&] { clicks.push_back(box.Value()); };

  box.SetValue(1);
  box.SetValue(1);
  box.SetValue(2);
  box.SetValue(0);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 0}));

  ASSERT_TRUE(ShowActive(&window));
  box.SetValue(2);
  clicks.clear();
  QTest::mouseClick(&box, Qt::LeftButton);  // grayed -> ticked
  QTest::mouseClick(&box, Qt::LeftButton);  // ticked -> clear
  QTest::mouseClick(&box, Qt::LeftButton);  // clear -> ticked
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 1}));
}

// ---- Control arrays --------------------------------------------------------------------------

TEST(ControlArray, NamesElementsAndRoutesEventsWithTheIndex) {
  QWidget window;
  ControlArray<TextBox> cells("txt_CLOs");
  for (int index : {1, 2, 5}) cells.Add(index, new TextBox(&window));
  std::vector<std::pair<int, std::string>> changed;
  cells.Connect(&TextBox::Change,
                [&](int index) { changed.emplace_back(index, cells[index]->Text()); });
  std::vector<std::pair<int, int>> keys;
  cells.Connect(&TextBox::KeyDown,
                [&](int index, int code, int) { keys.emplace_back(index, code); });

  cells.Add(7, new TextBox(&window));  // added later: connected too
  cells[5]->SetText("0.25");
  cells[7]->SetText("x");
  QTest::keyClick(cells[2], Qt::Key_Down);

  EXPECT_EQ(changed, (std::vector<std::pair<int, std::string>>{{5, "0.25"}, {7, "x"}}));
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{2, kKeyDown}}));
  EXPECT_EQ(cells[5]->objectName().toStdString(), "txt_CLOs(5)");
  EXPECT_EQ(window.findChild<TextBox*>("txt_CLOs(7)"), cells[7]);
  EXPECT_EQ(cells.LBound(), 1);
  EXPECT_EQ(cells.UBound(), 7);
  EXPECT_EQ(cells.Count(), 4);
  EXPECT_EQ(cells.Indexes(), (std::vector<int>{1, 2, 5, 7}));
  EXPECT_FALSE(cells.Contains(3));
  EXPECT_EQ(cells.Find(3), nullptr);
  EXPECT_THROW(cells[3], std::out_of_range);
}

TEST(ControlArray, OptionButtonClicksCarryTheIndex) {
  QWidget window;
  ControlArray<OptionButton> law("chk_law");
  for (int i = 0; i < 5; ++i) law.Add(i, new OptionButton(&window));
  std::vector<int> clicked;
  law.Connect(&OptionButton::Click, [&](int index) { clicked.push_back(index); });
  law[3]->SetValue(true);
  law[0]->SetValue(true);
  law[0]->SetValue(true);
  EXPECT_EQ(clicked, (std::vector<int>{3, 0}));
}

// ---- Geometry, fonts, colours, pointers ------------------------------------------------------

TEST(Twips, FifteenTwipsToThePixelRoundedToTheNearest) {
  struct Row {
    double twips;
    int pixels;
  };
  const Row rows[] = {
      {0, 0},     {15, 1},  {7, 0},  {8, 1},       {7.5, 1},    {22.5, 2},
      {-7.5, -1}, {-8, -1}, {-7, 0}, {12000, 800}, {9000, 600}, {1439.9, 96},
  };
  for (const Row& r : rows) EXPECT_EQ(TwipsToPixels(r.twips), r.pixels) << r.twips;
  EXPECT_EQ(PixelsToTwips(800), 12000);
  EXPECT_EQ(PixelsToTwips(-3), -45);
  EXPECT_EQ(kTwipsPerPixel, 15);
}

TEST(Geometry, SettersTakeTwipsAndGettersGiveWholePixelsInTwips) {
  QWidget window;
  Label label(&window, "lab_geom(0)");
  Move(&label, 1500, 300, 2400, 285);
  EXPECT_EQ(label.geometry(), QRect(100, 20, 160, 19));
  EXPECT_EQ(Left(&label), 1500);
  EXPECT_EQ(Top(&label), 300);
  EXPECT_EQ(Width(&label), 2400);
  EXPECT_EQ(Height(&label), 285);
  SetLeft(&label, 100);  // 6.67 px -> 7
  SetTop(&label, 52.5);  // 3.5 px -> 4
  SetWidth(&label, -30);
  SetHeight(&label, 1000);  // 66.67 px -> 67
  EXPECT_EQ(label.geometry(), QRect(7, 4, 0, 67));
  EXPECT_EQ(Left(&label), 105);
  EXPECT_EQ(Height(&label), 1005);
}

TEST(Fonts, ControlsKeepTheGivenNameAndSizeAndUseTheMappedFamily) {
  TextBox box;
  EXPECT_EQ(FontName(&box), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(FontSize(&box), 8.25);
  SetFont(&box, "Arial", 8.25, true);
  EXPECT_EQ(FontName(&box), "Arial");
  EXPECT_DOUBLE_EQ(FontSize(&box), 8.25);
  EXPECT_TRUE(FontBold(&box));
  EXPECT_EQ(box.font().pixelSize(), 11);  // 8.25 pt at 96 dpi
  EXPECT_EQ(box.font().family().toStdString(), "Liberation Sans");
  SetFontSize(&box, 12);
  EXPECT_EQ(box.font().pixelSize(), 16);
  EXPECT_TRUE(FontBold(&box));  // the other font settings stay
  SetFontName(&box, "Courier");
  EXPECT_EQ(box.font().family().toStdString(), "Liberation Mono");
  EXPECT_EQ(box.font().pixelSize(), 16);
}

// The name and size given belong to the control they were given to: a control made later where
// a gone one stood starts from the defaults, and many controls made and gone leave a living
// control's font as it was given.
TEST(Fonts, GivenNameAndSizeGoWithTheirControl) {
  alignas(TextBox) unsigned char place[sizeof(TextBox)];
  auto* first = new (place) TextBox;
  SetFont(first, "Arial", 12, true);
  ASSERT_EQ(FontName(first), "Arial");
  first->~TextBox();
  auto* second = new (place) TextBox;  // at the same address
  EXPECT_EQ(FontName(second), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(FontSize(second), 8.25);
  second->~TextBox();

  Label kept;
  SetFont(&kept, "Courier New", 9);
  for (int i = 0; i < 3000; ++i) {
    Label gone;
    SetFont(&gone, "Times New Roman", 7.5 + i);
  }
  EXPECT_EQ(FontName(&kept), "Courier New");
  EXPECT_DOUBLE_EQ(FontSize(&kept), 9);
  EXPECT_EQ(kept.font().family().toStdString(), "Liberation Mono");
  EXPECT_EQ(kept.font().pixelSize(), 12);  // 9 pt at 96 dpi
}

TEST(Colors, ForeAndBackColorsAreBgrValues) {
  TextBox box;
  SetForeColor(&box, 0x00FF00FF);  // magenta
  SetBackColor(&box, 0x00FFFFFF);
  EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 255));
  EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 255, 255));
  SetForeColor(&box, 4095);  // red 255, green 15, blue 0
  EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 15, 0));
  EXPECT_EQ(ForeColor(&box), 4095u);
  EXPECT_EQ(BackColor(&box), 0x00FFFFFFu);

  Label label;
  SetBackColor(&label, 0x00C00000);  // blue
  EXPECT_EQ(label.palette().color(QPalette::Window), QColor(0, 0, 0xC0));
  EXPECT_EQ(label.BackStyle(), 1);
  label.SetBackStyle(0);
  EXPECT_FALSE(label.autoFillBackground());
}

TEST(MousePointers, ControlAndScreenPointers) {
  QWidget window;
  QWidget w(&window);
  SetMousePointer(&w, MousePointer::UpArrow);
  EXPECT_EQ(w.cursor().shape(), Qt::UpArrowCursor);
  EXPECT_EQ(GetMousePointer(&w), MousePointer::UpArrow);
  SetMousePointer(&w, MousePointer::Cross);
  EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
  SetMousePointer(&w, MousePointer::Default);
  EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor));

  SetScreenMousePointer(MousePointer::Hourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenMousePointer(MousePointer::Hourglass);  // twice: still one override to undo
  SetScreenMousePointer(MousePointer::Cross);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  SetScreenMousePointer(MousePointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ScreenMousePointer(), MousePointer::Default);
}

TEST(ToolTips, SetAndRead) {
  CommandButton b(nullptr, "cmd_geom_done", "&Done");
  SetToolTipText(&b, "Accept the geometry");
  EXPECT_EQ(ToolTipText(&b), "Accept the geometry");
  EXPECT_EQ(b.Caption(), "&Done");
}

// ---- Labels ----------------------------------------------------------------------------------

TEST(Label, AutoSizeFollowsTheCaptionAndTextIsPlain) {
  Label label(nullptr, "lab_unit", "mm");
  label.resize(5, 5);
  label.SetAutoSize(true);
  const QSize small = label.size();
  EXPECT_EQ(small, label.sizeHint());
  label.SetCaption("Crack depth a < t (mm)");
  EXPECT_GT(label.width(), small.width());
  EXPECT_EQ(label.size(), label.sizeHint());
  EXPECT_EQ(label.textFormat(), Qt::PlainText);  // "<" is text, not markup
  const int wide = label.width();
  SetFontSize(&label, 16);
  EXPECT_GT(label.width(), wide);  // a bigger font resizes too
}

TEST(Label, ClickAndMouseDownInTwips) {
  QWidget window;
  Label label(&window, "Graphics(1)", "Fatigue");
  Move(&label, 0, 0, 1500, 300);
  ASSERT_TRUE(ShowActive(&window));
  int clicks = 0;
  std::vector<int> downs;
  label.Click = [&] { ++clicks; };
  label.MouseDown = [&](int button, int shift, double x, double y) {
    downs = {button, shift, static_cast<int>(x), static_cast<int>(y)};
  };
  QTest::mouseClick(&label, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
  EXPECT_EQ(downs, (std::vector<int>{2, 1, 150, 60}));
  EXPECT_EQ(clicks, 0);  // only the left button clicks
  QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(clicks, 1);
}

// ---- Command buttons -------------------------------------------------------------------------

TEST(CommandButton, EnterPressesTheDefaultAndEscapeTheCancelButton) {
  QWidget window;
  TextBox box(&window, "txt_a");
  CommandButton ok(&window, "cmd_ok", "OK");
  CommandButton close(&window, "Cmd_Load_Db_Cancel", "&Close");
  CommandButton other(&window, "cmd_other", "Other");
  Move(&ok, 0, 600, 1200, 375);
  Move(&close, 1500, 600, 1200, 375);
  Move(&other, 3000, 600, 1200, 375);
  std::vector<std::string> log;
  ok.Click = [&] { log.push_back("ok"); };
  close.Click = [&] { log.push_back("close"); };
  other.Click = [&] { log.push_back("other"); };
  ok.SetDefault(true);
  close.SetCancel(true);
  ASSERT_TRUE(ShowActive(&window));
  box.setFocus();
  ASSERT_TRUE(WaitForFocus(&box));

  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Escape);
  close.SetDefault(true);  // the role moves: ok is no longer the default
  EXPECT_FALSE(ok.IsDefault());
  QTest::keyClick(&box, Qt::Key_Enter);
  other.setFocus();
  ASSERT_TRUE(WaitForFocus(&other));
  QTest::keyClick(&other, Qt::Key_Return);  // a focused button takes Enter itself
  ok.setEnabled(false);
  ok.Press();  // a disabled button does not click
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "close", "close", "other"}));
}

// A default button that is hidden (with its frame) or disabled presses nothing and so takes
// Enter from no control: the key reaches the box with the focus, whose KeyDown moves on.
TEST(CommandButton, AHiddenOrDisabledDefaultButtonLeavesEnterToTheFocusedBox) {
  QWidget window;
  TextBox box(&window, "Res_probT(0)");
  auto* frame = new QWidget(&window);
  frame->setGeometry(0, 40, 200, 60);
  CommandButton cancel(frame, "cmd_cancel", "Cancel");
  std::vector<std::string> log;
  cancel.Click = [&] { log.push_back("cancel"); };
  box.KeyDown = [&](int key, int) {
    if (key == kKeyReturn) log.push_back("box");
  };
  cancel.SetDefault(true);
  ASSERT_TRUE(ShowActive(&window));
  box.setFocus();
  ASSERT_TRUE(WaitForFocus(&box));
  struct Case {
    const char* what;
    bool frameShown;
    bool enabled;
    const char* taker;
  };
  for (const Case& c : {Case{"shown", true, true, "cancel"}, Case{"hidden frame", false, true, "box"},
                        Case{"disabled", true, false, "box"}}) {
    SCOPED_TRACE(c.what);
    frame->setVisible(c.frameShown);
    cancel.setEnabled(c.enabled);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      log.clear();
      QTest::keyClick(&box, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
      EXPECT_EQ(log, (std::vector<std::string>{c.taker}));
    }
  }
}

// Making the default button the default again keeps its Enter shortcuts (a run does it each
// time); a button moved to another window takes Enter there when it is made the default again.
TEST(CommandButton, SettingTheDefaultAgainKeepsItsShortcutsAndAMovedButtonTakesEnterAnew) {
  int destroyed = 0;  // shortcuts of the button deleted (outlives the windows that hold them)
  QWidget window;
  QWidget other;
  TextBox box(&window, "txt_a");
  TextBox otherBox(&other, "txt_b");
  CommandButton cont(&window, "Cmd_Cont", "&Continue");
  Move(&cont, 0, 600, 1200, 375);
  int clicks = 0;
  cont.Click = [&] { ++clicks; };
  cont.SetDefault(true);
  const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
  ASSERT_EQ(shortcuts.size(), 2);  // Return and keypad Enter
  for (QShortcut* s : shortcuts) {
    QObject::connect(s, &QObject::destroyed, [&destroyed] { ++destroyed; });
  }
  cont.SetDefault(true);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(window.findChildren<QShortcut*>(), shortcuts);
  ASSERT_TRUE(ShowActive(&window));
  box.setFocus();
  ASSERT_TRUE(WaitForFocus(&box));
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);

  // Moved into another window: made the default there, Enter in that window presses it.
  cont.setParent(&other);
  cont.show();
  cont.SetDefault(true);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // retired shortcuts go
  EXPECT_EQ(destroyed, 2);
  ASSERT_TRUE(ShowActive(&other));
  otherBox.setFocus();
  ASSERT_TRUE(WaitForFocus(&otherBox));
  QTest::keyClick(&otherBox, Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
}

// A button moved out of a window that is then deleted loses its shortcuts with that window:
// made the default and the cancel button again in its new window, it meets none of the deleted
// shortcuts and takes Enter and Escape there.
TEST(CommandButton, AButtonOutlivingTheWindowOfItsShortcutsTakesEnterInItsNewWindow) {
  QWidget other;
  TextBox otherBox(&other, "txt_b");
  CommandButton* cont = nullptr;
  int clicks = 0;
  {
    QWidget window;
    cont = new CommandButton(&window, "Cmd_Cont", "&Continue");
    cont->Click = [&] { ++clicks; };
    cont->SetDefault(true);
    cont->SetCancel(true);
    cont->setParent(&other);  // its shortcuts stay on `window`, deleted at the brace
  }
  Move(cont, 0, 600, 1200, 375);
  cont->show();
  cont->SetDefault(true);
  cont->SetCancel(true);
  EXPECT_EQ(other.findChildren<QShortcut*>().size(), 3);  // Return, keypad Enter, Escape
  ASSERT_TRUE(ShowActive(&other));
  otherBox.setFocus();
  ASSERT_TRUE(WaitForFocus(&otherBox));
  QTest::keyClick(&otherBox, Qt::Key_Return);
  QTest::keyClick(&otherBox, Qt::Key_Escape);
  EXPECT_EQ(clicks, 2);
  cont->SetDefault(false);
  QTest::keyClick(&otherBox, Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
}

// Enter on a default button whose Click makes another button the default (the geometry
// panel's Cancel hands the default to the Loading Database panel's Close): the shortcut that
// delivered the key is retired while it delivers it, and the next Enter presses the new default
// button once.
TEST(CommandButton, AClickByEnterThatMovesTheDefaultLeavesTheNextEnterToTheNewDefault) {
  QWidget window;
  TextBox box(&window, "txt_a");
  CommandButton cancel(&window, "cmd_geom_cancel", "&Cancel");
  CommandButton close(&window, "Cmd_Load_Db_Cancel", "&Close");
  Move(&cancel, 0, 600, 1200, 375);
  Move(&close, 1500, 600, 1200, 375);
  std::vector<std::string> log;
  cancel.Click = [&] {
    log.push_back("cancel");
    close.SetDefault(true);
  };
  close.Click = [&] { log.push_back("close"); };
  cancel.SetDefault(true);
  ASSERT_TRUE(ShowActive(&window));
  box.setFocus();
  ASSERT_TRUE(WaitForFocus(&box));
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(log, (std::vector<std::string>{"cancel", "close", "close"}));
  EXPECT_FALSE(cancel.IsDefault());
  EXPECT_EQ(window.findChildren<QShortcut*>().size(), 2);  // close's Return and keypad Enter
}

// ---- Lists, scroll bars, tab strip -----------------------------------------------------------

TEST(ComboBox, AddingSelectsNothingAndListIndexFromCodeClicks) {
  ComboBox combo(nullptr, "Comb_geom");
  int clicks = 0;
  combo.Click = [&] { ++clicks; };
  combo.AddItem("t/Ri = 0.1");
  combo.AddItem("t/Ri = 0.25");
  combo.AddItem("t/Ri = 0.05", 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.ListCount(), 3);
  EXPECT_EQ(combo.List(0), "t/Ri = 0.05");
  EXPECT_EQ(combo.List(3), "");
  EXPECT_EQ(clicks, 0);
  combo.SetListIndex(0);
  combo.SetListIndex(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(combo.Text(), "t/Ri = 0.05");
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(clicks, 1);
}

TEST(ListBox, ListIndexFromCodeClicksAndEditsDoNot) {
  ListBox list(nullptr, "List1");
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  list.AddItem("a");
  list.AddItem("c");
  list.AddItem("b", 1);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.List(1), "b");
  list.SetListIndex(2);
  list.SetListIndex(2);
  EXPECT_EQ(clicks, 1);
  list.RemoveItem(0);
  list.Clear();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ListCount(), 0);
}

TEST(ScrollBar, ValueFromCodeRunsChangeAndReversedRangesWork) {
  ScrollBar bar(Qt::Vertical, nullptr, "scroll_CLO");
  int changes = 0;
  bar.Change = [&] { ++changes; };
  bar.SetMin(0);
  bar.SetMax(40);
  bar.SetSmallChange(1);
  bar.SetLargeChange(10);
  bar.SetValue(5);
  bar.SetValue(5);
  EXPECT_EQ(changes, 1);
  bar.SetValue(99);  // kept within the range
  EXPECT_EQ(bar.Value(), 40);
  bar.triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar.Value(), 30);
  EXPECT_EQ(changes, 3);

  // Dragging the thumb: Scroll while it moves, one Change when it is let go.
  int scrolls = 0;
  bar.Scroll = [&] { ++scrolls; };
  bar.setSliderDown(true);
  bar.setSliderPosition(20);
  bar.setSliderPosition(22);
  EXPECT_EQ(scrolls, 2);
  EXPECT_EQ(changes, 3);
  bar.setSliderDown(false);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(bar.Value(), 22);

  bar.SetMin(100);  // Min above Max: the bar runs the other way
  bar.SetMax(0);
  bar.SetValue(70);
  EXPECT_EQ(bar.Value(), 70);
  EXPECT_EQ(bar.Min(), 100);
  EXPECT_TRUE(bar.invertedAppearance());
}

TEST(TabStrip, TabsCountFromOneAndSelectingClicks) {
  TabStrip strip(nullptr, "TabStrip1");
  int clicks = 0;
  strip.Click = [&] { ++clicks; };
  EXPECT_EQ(strip.AddTab("General"), 1);
  EXPECT_EQ(strip.AddTab("Co-ordinate"), 2);
  EXPECT_EQ(strip.AddTab("Stress"), 3);
  EXPECT_EQ(strip.SelectedIndex(), 1);
  EXPECT_EQ(clicks, 0);
  strip.SetSelectedIndex(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(strip.SelectedIndex(), 3);
  strip.SetTabCaption(3, "SIF");
  EXPECT_EQ(strip.TabCaption(3), "SIF");
  EXPECT_EQ(strip.TabCaption(4), "");
}

// ---- Menus -----------------------------------------------------------------------------------

TEST(Menus, ItemsByNameWithRunTimeCaptionsChecksAndClicks) {
  QMainWindow window;
  Menus menus(window.menuBar());
  MenuItem* result = menus.Add("mnu_prt", "Resul&t");
  MenuItem* summary = menus.Add("mnu_psum", "Print Su&mmary", result);
  int printed = -1;
  for (int i = 0; i < 2; ++i) {
    menus.Add("mnu_pdoc", i, i == 0 ? "to &Printer" : "fo &File...", summary)->Click = [&, i] {
      printed = i;
    };
  }
  menus.Add("mnu_sep", "-", result);
  int resultOpened = 0;
  result->Click = [&] { ++resultOpened; };

  EXPECT_TRUE(menus.Find("mnu_sep")->IsSeparator());
  EXPECT_EQ(menus.Find("mnu_pdoc", 1)->objectName().toStdString(), "mnu_pdoc(1)");
  EXPECT_EQ(menus.Find("mnu_pdoc", 2), nullptr);
  EXPECT_THROW(menus.Item("mnu_none"), std::out_of_range);
  EXPECT_EQ(menus.Item("mnu_pdoc", 1), menus.Find("mnu_pdoc", 1));
  EXPECT_THROW(menus.Item("mnu_pdoc", 2), std::out_of_range);

  menus.Item("mnu_pdoc(1)")->action()->trigger();
  EXPECT_EQ(printed, 1);
  menus.Item("mnu_pdoc(1)")->SetCaption("to &File...");
  EXPECT_EQ(menus.Item("mnu_pdoc(1)")->Caption(), "to &File...");
  menus.Item("mnu_pdoc(0)")->SetEnabled(false);
  EXPECT_FALSE(menus.Item("mnu_pdoc(0)")->action()->isEnabled());
  menus.Item("mnu_pdoc(0)")->SetChecked(true);
  EXPECT_TRUE(menus.Item("mnu_pdoc(0)")->Checked());

  // The sub-menu's Click runs as it opens.
  ASSERT_TRUE(ShowActive(&window));
  QMetaObject::invokeMethod(result->SubMenu(), "aboutToShow");
  EXPECT_EQ(resultOpened, 1);
}

TEST(Menus, PopupMenuShowsAtTheMouseAndRunsTheChosenItem) {
  QMainWindow window;
  Menus menus(window.menuBar());
  MenuItem* pop = menus.Add("pop_rand", "Fit");
  pop->SetVisible(false);  // a pop-up menu is hidden in the menu bar
  std::vector<int> chosen;
  ControlArray<MenuItem> items("pop_dispR");
  const char* captions[] = {"&No Fit", "&Log-Normal", "&Weibull"};
  for (int i = 0; i < 3; ++i) items.Add(i, menus.Add("pop_dispR", i, captions[i], pop));
  items.Connect(&MenuItem::Click, [&](int index) { chosen.push_back(index); });
  items[1]->SetVisible(false);
  ASSERT_TRUE(ShowActive(&window));

  ModalCloser closer;
  closer.Expect(ChooseMenuItem("Weibull"));
  Menus::PopupMenu(pop);
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  ASSERT_EQ(closer.seen().size(), 1u);
  EXPECT_EQ(closer.seen()[0].kind, "QMenu");
  EXPECT_EQ(closer.seen()[0].text, "&No Fit|&Weibull");
  EXPECT_EQ(closer.unexpected(), 0);
}

}  // namespace
}  // namespace platform::ui
