// The edit-in-place idiom of the main window's value boxes, driven as a user drives it: label
// click, editing look, Up/Down, validation on leaving the box with the refusal message, the
// stored value in SI, the box rewritten, the menus switched and the results cleared.
#include <QApplication>
#include <QMenuBar>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "tiven/shell/ui/value_field.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace ui = platform::ui;
namespace rt = platform::runtime;

using ::common::testing::Settle;

TEST(FieldRules, LeadingNumberDividedByTheUnitFactor) {
  struct Case {
    const char* text;
    float factor;
    float expected;
  } cases[] = {
      {"3.5", 1.0f, 3.5f},                        // plain
      {" 1 2.5 mm", 1.0f, 12.5f},                 // blanks skipped, rest ignored
      {"-2e1x", 1.0f, -20.0f},                    // sign and exponent
      {"1", 1.0f / 25.4f, 25.4f},                 // 1 in = 25.4 mm
      {"1450", 1.0f / 6.895f, 1450.0f * 6.895f},  // ksi to MPa
  };
  for (const Case& c : cases) {
    const std::optional<float> v = ReadFieldValue(c.text, c.factor);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_NEAR(*v, c.expected, 1e-6 * (1 + std::abs(c.expected))) << c.text;
  }
  EXPECT_EQ(RefusalText("(Kt > 20)"), "Sorry, Data Incorrect! (Kt > 20)");
  EXPECT_EQ(RefusalText(""), "Sorry, Data Incorrect!");
}

TEST(FieldRules, NoValueIsReadFromTextWithoutANumberOrBeyondTheSingleRange) {
  struct Case {
    const char* text;
    float factor;
  } cases[] = {
      {"abc", 1.0f}, {"nan", 1.0f},   {"", 1.0f},         {"  ", 1.0f},
      {"inf", 1.0f}, {"1e999", 1.0f}, {"-1e999", 1.0f},   {"1e308", 1.0f},
      {"4e38", 1.0f}, {"3e38", 1.0f / 6.895f},  // 3E+38 ksi is beyond a single in MPa
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadFieldValue(c.text, c.factor).has_value()) << '"' << c.text << '"';
  }
}

// One window with a menu bar (Run, Print Screen, Print Summary) and two fields of the idiom:
// a length in mm shown in the display unit, and a plain ratio with a width rule.
class ValueFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::MenuItem* run = menus_->Add("mnu_Run", "&Run");
    menus_->Add("mnu_calculate", "&Calculate", run);
    ui::MenuItem* results = menus_->Add("mnu_results", "Resul&ts");
    menus_->Add("mnu_form", "Print &Screen", results);
    menus_->Add("mnu_result", "Print Su&mmary", results);
    auto* client = new QWidget(&window_);
    window_.setCentralWidget(client);
    lengthLabel_ = new ui::Label(client, "lab_len", "Length");
    lengthBox_ = new ui::TextBox(client, "txt_len");
    ratioLabel_ = new ui::Label(client, "lab_ratio", "Ratio");
    ratioBox_ = new ui::TextBox(client, "txt_ratio");
    picture_ = new QWidget(client);
    picture_->setObjectName("pic_away");
    picture_->setGeometry(0, 200, 100, 50);
    ui::Move(lengthLabel_, 0, 0, 1500, 300);
    ui::Move(lengthBox_, 1600, 0, 1500, 300);
    ui::Move(ratioLabel_, 0, 600, 1500, 300);
    ui::Move(ratioBox_, 1600, 600, 1500, 300);

    ValueFieldRules length;
    length.title = "Length (L)";
    length.unitFactor = [this] { return state_.display.lengthFactor; };
    length.check = [](float v) -> FieldCheck {
      if (v <= 0) return "(L <= 0)";
      return std::nullopt;
    };
    length.stored = [this] { return stored_; };
    length.store = [this](float v) { stored_ = v; };
    length.boxMask = "###0.0###";
    length.caption = [](float shown) { return "L = " + rt::Format(shown, "###0.0###  "); };
    length.widthPerCharacter = 100;
    length.windowColour = [this] { return state_.display.miscColour; };
    length.ownWork = [this] { ++redraws_; };
    length.silentRefusal = [this] { return silent_; };
    lengthField_ = new ValueField(context_, lengthLabel_, lengthBox_, length);

    ValueFieldRules ratio;
    ratio.title = "Ratio";
    ratio.check = [](float v) -> FieldCheck {
      return v > 1 ? FieldCheck("(r > 1)") : std::nullopt;
    };
    ratio.stored = [this] { return ratio_; };
    ratio.store = [this](float v) { ratio_ = v; };
    ratio.boxMask = "0.0#";
    ratio.labelClickAllowed = [this] { return ratioFromKeyboard_; };
    ratioField_ = new ValueField(context_, ratioLabel_, ratioBox_, ratio);

    lengthField_->down = [this] { ratioField_->ClickLabel(); };
    ratioField_->up = [this] { lengthField_->ClickLabel(); };
    lengthField_->ShowStored();
    ratioField_->ShowStored();

    window_.resize(500, 300);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // Out of the box for the window's picture, no value box (Tab would enter the next box, whose
  // entry takes the Run menu away again).
  void Leave(ui::TextBox* box) {
    ASSERT_TRUE(box->hasFocus());
    picture_->setFocus();
    Settle();
  }
  void Enter(ui::TextBox* box) {
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
  }

  State state_;
  rt::ScriptedPrompter prompter_;
  QMainWindow window_;
  std::unique_ptr<ui::Menus> menus_ = std::make_unique<ui::Menus>(window_.menuBar());
  int cleared_ = 0;
  FieldContext context_{state_, prompter_, *menus_, [this] { ++cleared_; }};
  ui::Label* lengthLabel_ = nullptr;
  ui::TextBox* lengthBox_ = nullptr;
  QWidget* picture_ = nullptr;
  ui::Label* ratioLabel_ = nullptr;
  ui::TextBox* ratioBox_ = nullptr;
  ValueField* lengthField_ = nullptr;
  ValueField* ratioField_ = nullptr;
  float stored_ = 10.0f;
  float ratio_ = 0.5f;
  int redraws_ = 0;
  bool silent_ = false;
  bool ratioFromKeyboard_ = true;
};

TEST_F(ValueFieldTest, LabelClickEntersTheBoxWithTheEditingLookAndRunOff) {
  ASSERT_EQ(lengthBox_->Text(), "10.0");
  Enter(ratioBox_);
  Settle();
  menus_->Item("mnu_Run")->SetEnabled(true);
  QTest::mouseClick(lengthLabel_, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return lengthBox_->hasFocus(); }));
  EXPECT_EQ(ui::BackColor(lengthBox_), 0x00FFFFFFu);
  EXPECT_EQ(ui::ForeColor(lengthBox_), 0x00FF00FFu);
  EXPECT_FALSE(menus_->Item("mnu_Run")->Enabled());
}

TEST_F(ValueFieldTest, GuardRunsBeforeTheEditingLookAndALockedBoxIsNotEdited) {
  int guards = 0;
  bool allow = false;
  ValueFieldRules rules = lengthField_->rules();
  rules.beforeEdit = [&] {
    ++guards;
    return allow;
  };
  auto* guarded = new ValueField(context_, lengthLabel_, lengthBox_, rules);
  Enter(ratioBox_);
  Settle();
  menus_->Item("mnu_Run")->SetEnabled(true);
  guarded->ClickLabel();
  ASSERT_TRUE(QTest::qWaitFor([this] { return lengthBox_->hasFocus(); }));
  EXPECT_EQ(guards, 1);
  EXPECT_TRUE(menus_->Item("mnu_Run")->Enabled());  // the guard said no: no editing
  EXPECT_NE(ui::ForeColor(lengthBox_), 0x00FF00FFu);
  Enter(ratioBox_);
  Settle();
  lengthBox_->SetLocked(true);
  allow = true;
  menus_->Item("mnu_Run")->SetEnabled(true);
  Enter(lengthBox_);
  EXPECT_EQ(guards, 1);  // a locked box asks nothing
  EXPECT_TRUE(menus_->Item("mnu_Run")->Enabled());
  const int redraws = redraws_;
  Leave(lengthBox_);
  EXPECT_EQ(redraws_, redraws + 1);  // leaving it still runs the rules of an accepted value
}

TEST_F(ValueFieldTest, AcceptedValueIsStoredInSiAndEndsWithTheCommonRules) {
  state_.ui.inputComplete = true;
  state_.display.lengthFactor = 1.0f / 25.4f;  // US: the box shows inches
  lengthField_->ShowStored();
  EXPECT_EQ(lengthBox_->Text(), "0.3937");  // 10 mm
  Enter(lengthBox_);
  lengthBox_->selectAll();
  QTest::keyClicks(lengthBox_, "2");
  Leave(lengthBox_);
  EXPECT_FLOAT_EQ(stored_, 50.8f);  // 2 in
  EXPECT_EQ(lengthBox_->Text(), "2.0");
  EXPECT_EQ(lengthLabel_->Caption(), "L = 2.0  ");
  // 3 characters x 100 twips x font factor 1, but never narrower than the framed text.
  EXPECT_EQ(lengthBox_->width(),
            std::max(ui::TwipsToPixels(300), lengthBox_->WholeTextWidth()));
  EXPECT_EQ(ui::BackColor(lengthBox_), static_cast<platform::draw::Color>(
                                           state_.display.miscColour));
  EXPECT_EQ(ui::ForeColor(lengthBox_), 0x00000000u);
  EXPECT_EQ(lengthBox_->SelStart(), 0);
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(cleared_, 1);
  EXPECT_FALSE(menus_->Item("mnu_form")->Enabled());
  EXPECT_FALSE(menus_->Item("mnu_result")->Enabled());
  EXPECT_TRUE(menus_->Item("mnu_Run")->Enabled());
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(ValueFieldTest, IncompleteInputLeavesRunOff) {
  state_.ui.inputComplete = false;
  Enter(lengthBox_);
  Leave(lengthBox_);  // leaving without an edit still stores the shown value
  EXPECT_EQ(cleared_, 1);
  EXPECT_FALSE(menus_->Item("mnu_Run")->Enabled());
}

TEST_F(ValueFieldTest, RefusedValueShowsTheMessageKeepsTheOldValueAndTheFocus) {
  struct Case {
    const char* typed;
    const char* condition;
  } cases[] = {{"-3", "(L <= 0)"}, {"abc", "(not a number)"}, {"0", "(L <= 0)"},
               {"-1e400", "(number too large)"}};
  for (const Case& c : cases) {
    const std::size_t before = prompter_.asked().size();
    Enter(lengthBox_);
    lengthBox_->selectAll();
    QTest::keyClicks(lengthBox_, c.typed);
    Leave(lengthBox_);
    ASSERT_EQ(prompter_.asked().size(), before + 1) << c.typed;
    const rt::Question& q = prompter_.asked().back();
    EXPECT_EQ(q.text, std::string("Sorry, Data Incorrect! ") + c.condition);
    EXPECT_EQ(q.title, "Length (L)");
    EXPECT_EQ(q.icon, rt::Icon::Critical);
    EXPECT_FLOAT_EQ(stored_, 10.0f);
    EXPECT_EQ(lengthBox_->Text(), "10.0");
    EXPECT_TRUE(lengthBox_->hasFocus());
  }
  EXPECT_EQ(redraws_, 0);
}

TEST_F(ValueFieldTest, SilentRefusalDropsTheValueAndKeepsTheTypedText) {
  silent_ = true;
  Enter(lengthBox_);
  lengthBox_->selectAll();
  QTest::keyClicks(lengthBox_, "-1");
  Leave(lengthBox_);
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_FLOAT_EQ(stored_, 10.0f);
  EXPECT_EQ(lengthBox_->Text(), "-1");
  EXPECT_FALSE(lengthBox_->hasFocus());
}

TEST_F(ValueFieldTest, DownAndUpFollowTheLabelRules) {
  Enter(lengthBox_);
  QTest::keyClick(lengthBox_, Qt::Key_Down);
  Settle();
  EXPECT_TRUE(ratioBox_->hasFocus());
  QTest::keyClick(ratioBox_, Qt::Key_Up);
  Settle();
  EXPECT_TRUE(lengthBox_->hasFocus());
  // A label that refuses its click leaves the focus where it is; so does a hidden box.
  ratioFromKeyboard_ = false;
  QTest::keyClick(lengthBox_, Qt::Key_Down);
  Settle();
  EXPECT_TRUE(lengthBox_->hasFocus());
  ratioFromKeyboard_ = true;
  ratioBox_->hide();
  QTest::keyClick(lengthBox_, Qt::Key_Down);
  Settle();
  EXPECT_TRUE(lengthBox_->hasFocus());
}

}  // namespace
}  // namespace tiven::shell
