// The editing discipline every value box of both programs shares, without a program: the entry
// steps in their order, Up/Down and the label click, the refusal (message, beep, the text shown
// again, the focus back) and the acceptance (echo, caption, caret, width, plain look, then the
// program's own steps). Driven as a user would: type, tab out, press keys, click the label.
#include "platform/ui/value_box.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"

namespace platform::ui {
namespace {

namespace rt = platform::runtime;

void Settle() {
  for (int i = 0; i < 10; ++i) DoEvents();
}

// A window with a length box (stored in mm, shown in the display unit, 0 < L <= 100) and its
// label, and a second box to tab to.
class ValueBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* client = new QWidget(&window_);
    window_.setCentralWidget(client);
    label_ = new Label(client, "lab_len", "Length");
    box_ = new TextBox(client, "txt_len");
    other_ = new TextBox(client, "txt_other");
    Move(label_, 0, 0, 1500, 300);
    Move(box_, 1600, 0, 1500, 300);
    Move(other_, 1600, 600, 1500, 300);
    window_.resize(400, 200);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    Enter(other_);  // the window gave the first box the focus before it had a field
  }

  ValueBoxOptions LengthOptions() {
    ValueBoxOptions o;
    o.rule.displayFactor = [this] { return factor_; };
    o.rule.test = [](double v) -> std::optional<rt::FieldMessage> {
      if (v <= 0) return rt::FieldMessage{rt::IncorrectData("(L <= 0)"), "Length"};
      if (v > 100) return rt::FieldMessage{rt::IncorrectData("(L > 100)"), "Length"};
      return std::nullopt;
    };
    o.rule.unreadable = {rt::IncorrectData(), "Length"};
    o.stored = [this] { return stored_; };
    o.store = [this](double v) { stored_ = v; };
    o.storedText = [this]() -> std::optional<std::string> {
      return rt::Format(stored_ * factor_, "0.0##");
    };
    o.caption = [this] { return "L = " + rt::Format(stored_ * factor_, "0.0##"); };
    o.windowColour = [] { return platform::draw::Color{0x00C0FFFF}; };
    o.accepted = [this] { steps_.push_back("accepted " + box_->Text()); };
    return o;
  }

  ValueBox* Make(ValueBoxOptions o) {
    auto* field = new ValueBox(prompter_, label_, box_, std::move(o));
    field->ShowStoredText();
    return field;
  }

  void Enter(QWidget* w) {
    w->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
    Settle();
  }
  void TypeAndLeave(const char* text) {
    box_->selectAll();
    QTest::keyClick(box_, Qt::Key_Backspace);
    QTest::keyClicks(box_, text);
    QTest::keyClick(box_, Qt::Key_Tab);
    Settle();
  }

  rt::ScriptedPrompter prompter_;
  QMainWindow window_;
  Label* label_ = nullptr;
  TextBox* box_ = nullptr;
  TextBox* other_ = nullptr;
  double stored_ = 10;
  double factor_ = 1;
  std::vector<std::string> steps_;
};

TEST_F(ValueBoxTest, EntryRunsItsStepsInOrderAndALockedBoxStopsAfterTheFirst) {
  ValueBoxOptions o = LengthOptions();
  o.enterFirst = [this] {
    steps_.push_back("first");
    return true;
  };
  o.beforeEdit = [this] {
    steps_.push_back("before edit");
    return true;
  };
  o.onEdit = [this] { steps_.push_back("on edit"); };
  ValueBox* field = Make(std::move(o));
  Enter(box_);
  EXPECT_EQ(steps_, (std::vector<std::string>{"first", "before edit", "on edit"}));
  EXPECT_EQ(BackColor(box_), 0x00FFFFFFu);  // edited: white on magenta
  EXPECT_EQ(ForeColor(box_), 0x00FF00FFu);
  EXPECT_TRUE(field->Edited());
  EXPECT_TRUE(IsEditedValueBox(box_));

  Enter(other_);
  steps_.clear();
  box_->SetLocked(true);
  Enter(box_);
  EXPECT_EQ(steps_, (std::vector<std::string>{"first"}));
}

TEST_F(ValueBoxTest, AGuardSayingNoEndsTheEntryWithoutTheEditingLook) {
  ValueBoxOptions o = LengthOptions();
  o.beforeEdit = [] { return false; };
  o.onEdit = [this] { steps_.push_back("on edit"); };
  ValueBox* field = Make(std::move(o));
  Enter(box_);
  EXPECT_TRUE(steps_.empty());
  EXPECT_NE(ForeColor(box_), 0x00FF00FFu);
  EXPECT_FALSE(field->Edited());
}

TEST_F(ValueBoxTest, RefusalShowsTheMessageTheStoredValueAndTakesTheFocusBack) {
  ValueBoxOptions o = LengthOptions();
  o.refusalBeep = [] { return true; };
  Make(std::move(o));
  struct Case {
    const char* typed;
    const char* text;
  } cases[] = {{"-3", "Sorry, Data Incorrect! (L <= 0)"},
               {"250", "Sorry, Data Incorrect! (L > 100)"},
               {"", "Sorry, Data Incorrect! (L <= 0)"},  // an empty box reads 0
               {"abc", "Sorry, Data Incorrect! (not a number)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::size_t asked = prompter_.asked().size();
    Enter(box_);
    TypeAndLeave(c.typed);
    ASSERT_EQ(prompter_.asked().size(), asked + 1);
    EXPECT_EQ(prompter_.asked().back(),
              (rt::Question{c.text, "Length", rt::Buttons::Ok, rt::Icon::Critical, 1}));
    EXPECT_EQ(stored_, 10.0);
    EXPECT_EQ(box_->Text(), "10.0");
    EXPECT_TRUE(box_->hasFocus());
  }
  EXPECT_EQ(prompter_.beeps(), 4u);
  EXPECT_TRUE(steps_.empty());
}

TEST_F(ValueBoxTest, RefusalTitleKeepingBoxAndAStoredValueTheBoxRefuses) {
  ValueBoxOptions o = LengthOptions();
  o.refusalTitle = [] { return std::string("Notch Geometry"); };
  o.restore = false;
  ValueBox* keeping = Make(std::move(o));
  Enter(box_);
  TypeAndLeave("-1");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Notch Geometry");
  EXPECT_EQ(box_->Text(), "-1");  // kept for correction
  EXPECT_EQ(prompter_.beeps(), 0u);
  delete keeping;

  // A stored value of 500 breaks the box's own test: it is not shown again.
  ValueBoxOptions r = LengthOptions();
  r.restoreOnlyAccepted = true;
  Make(std::move(r));
  Enter(other_);  // the box shows the stored 10.0 again: accepted as it stands
  stored_ = 500;
  Enter(box_);
  TypeAndLeave("-2");
  EXPECT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(box_->Text(), "-2");
  EXPECT_EQ(stored_, 500.0);
}

TEST_F(ValueBoxTest, DroppedRefusalLeavesNoTraceAndARefusalCanSendTheFocusOn) {
  bool drop = true;
  ValueBoxOptions o = LengthOptions();
  o.dropRefusal = [&] { return drop; };
  o.refusalFocus = other_;
  Make(std::move(o));
  Enter(box_);
  TypeAndLeave("-1");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(box_->Text(), "-1");
  EXPECT_EQ(stored_, 10.0);

  drop = false;
  Enter(box_);
  box_->selectAll();
  QTest::keyClicks(box_, "-1");
  Enter(other_);
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_TRUE(other_->hasFocus());
  EXPECT_EQ(box_->Text(), "10.0");
  EXPECT_EQ(BackColor(box_), 0x00C0FFFFu);  // plain again: its focus went on
}

TEST_F(ValueBoxTest, AcceptanceEchoesCaptionsSizesAndEndsWithTheProgramsSteps) {
  factor_ = 1.0 / 25.4;  // shown in inches
  ValueBoxOptions o = LengthOptions();
  o.widthTwips = [](const std::string& typed) { return 200.0 * static_cast<double>(typed.size()); };
  Make(std::move(o));
  EXPECT_EQ(box_->Text(), "0.394");  // 10 mm = 0.3937 in
  Enter(box_);
  TypeAndLeave(" 2x");  // blanks skipped, the rest ignored: 2 in
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_DOUBLE_EQ(stored_, 50.8);  // 2 x 25.4 mm
  EXPECT_EQ(box_->Text(), "2.0");
  EXPECT_EQ(label_->Caption(), "L = 2.0");
  EXPECT_EQ(box_->SelStart(), 0);
  EXPECT_EQ(Width(box_), PixelsToTwips(TwipsToPixels(600)));  // " 2x": 3 characters x 200
  EXPECT_EQ(BackColor(box_), 0x00C0FFFFu);
  EXPECT_EQ(ForeColor(box_), 0x00000000u);
  // The program's steps run last, on the rewritten box.
  EXPECT_EQ(steps_, (std::vector<std::string>{"accepted 2.0"}));
  EXPECT_TRUE(other_->hasFocus());
}

// The masks of the value boxes write every digit of the value (a literal of the mask never
// takes a digit's place), and an accepted box sized by its characters, as the windows size
// them (90 twips a character, or 100 less half a character), is never narrower than the text
// in its frame: a framed "0.0" at 90 twips a character showed as "0.C", "100.0" as "100.(".
TEST_F(ValueBoxTest, EveryMaskedValueIsShownWholeInItsBox) {
  struct Case {
    const char* mask;
    const char* typed;
    const char* shown;  // worked out by hand from the mask's rules
  };
  const Case cases[] = {
      {"####0.0#", "100", "100.0"},      {"####0.0#", "0", "0.0"},
      {"####0.0#", "-12.345", "-12.35"}, {"###0.0##", "100", "100.0"},
      {"###0.0##", "0.5", "0.5"},        {"#0.0##", "8.07868", "8.079"},
      {"0.0##", "20", "20.0"},           {"####0.0####", "8.07868", "8.07868"},
      {"######0", "1000", "1000"},       {"0.0##E+#0", "150000", "1.5E+5"},
      {"####0.0# ", "60", "60.0 "},      {"\S0.0", "7", "S7.0"},
  };
  const std::function<double(const std::string&)> widths[] = {
      [](const std::string& typed) { return 90.0 * static_cast<double>(typed.size()); },
      [](const std::string& typed) { return (static_cast<double>(typed.size()) - 0.5) * 100; },
  };
  for (const auto& width : widths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
      EXPECT_EQ(rt::Format(rt::Val(c.typed), c.mask), c.shown);
      ValueBoxOptions o = LengthOptions();
      o.rule.test = {};
      o.storedText = [this, mask = std::string(c.mask)]() -> std::optional<std::string> {
        return rt::Format(stored_, mask);
      };
      o.widthTwips = width;
      Make(std::move(o));  // takes the box over from the one before
      Enter(box_);
      TypeAndLeave(c.typed);
      EXPECT_EQ(box_->Text(), c.shown);
      EXPECT_GE(box_->width(), box_->WholeTextWidth());
    }
  }
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(ValueBoxTest, ExitFirstEndsTheExitBeforeAnythingIsRead) {
  ValueBoxOptions o = LengthOptions();
  o.exitFirst = [] { return true; };
  Make(std::move(o));
  Enter(box_);
  TypeAndLeave("-1");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(stored_, 10.0);
  EXPECT_TRUE(steps_.empty());
}

TEST_F(ValueBoxTest, LabelClickAndArrowKeys) {
  bool allowed = false;
  ValueBoxOptions o = LengthOptions();
  o.enterAllowed = [&] { return allowed; };
  o.clickNeedsShownBox = true;
  ValueBox* field = Make(std::move(o));
  field->down = [this] { other_->setFocus(); };
  Enter(other_);
  QTest::mouseClick(label_, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(other_->hasFocus());  // not allowed
  allowed = true;
  box_->setEnabled(false);
  QTest::mouseClick(label_, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(other_->hasFocus());  // a disabled box is not entered
  box_->setEnabled(true);
  QTest::mouseClick(label_, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(box_->hasFocus());
  QTest::keyClick(box_, Qt::Key_Up);  // no Up target: stays
  Settle();
  EXPECT_TRUE(box_->hasFocus());
  QTest::keyClick(box_, Qt::Key_Down);
  Settle();
  EXPECT_TRUE(other_->hasFocus());
}

}  // namespace
}  // namespace platform::ui
