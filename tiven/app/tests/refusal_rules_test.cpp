// A refusal names the rule the typed text broke, in the program as main() composes it: letters,
// "nan" and "inf" are no number, "1e400" a number too large to hold; none of them is read as 0
// (which gave E's "(E <10000)" and the amplitude's "(SS <= 0)") or as a bound of the box. An
// empty box still reads 0 and gets the condition 0 breaks; a value out of range its condition.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/testing/gui/gestures.h"
#include "platform/ui/controls.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class RefusalRulesTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_refusal_rules_", true);
    CopyExamples();
    StartProgram(DesignScreenOptions(), true);
    Menu("mnu_target");
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible("frm_Cyc"));
  }
};

TEST_F(RefusalRulesTest, EachRefusalNamesTheRuleTheTextBroke) {
  State& s = state();
  const std::string bad = "Sorry, Data Incorrect! ";
  const struct Row {
    const char* label;
    const char* box;
    const char* text;
    std::string message;
    std::function<float()> stored;
  } rows[] = {
      {"CycE", "CycEt", "abc", bad + "(not a number)", [&] { return s.material.modulus; }},
      {"CycE", "CycEt", "inf", bad + "(not a number)", [&] { return s.material.modulus; }},
      {"CycE", "CycEt", "1e400", bad + "(number too large)", [&] { return s.material.modulus; }},
      {"CycE", "CycEt", "", bad + "(E <10000)", [&] { return s.material.modulus; }},
      {"CycE", "CycEt", "5000", bad + "(E <10000)", [&] { return s.material.modulus; }},
      {"SNb", "SNbt", "abc", bad + "(not a number)", [&] { return s.material.strengthExponent; }},
      {"SNb", "SNbt", "0.1", bad + "(b > 0)", [&] { return s.material.strengthExponent; }},
      {"SSmax(0)", "SSmaxt(0)", "abc", bad + "(not a number)",
       [&] { return s.loading.rangeMax; }},
      {"SSmax(0)", "SSmaxt(0)", "nan", bad + "(not a number)",
       [&] { return s.loading.rangeMax; }},
      {"SSmax(0)", "SSmaxt(0)", "inf", bad + "(not a number)",
       [&] { return s.loading.rangeMax; }},
      {"SSmax(0)", "SSmaxt(0)", "-1e400", bad + "(number too large)",
       [&] { return s.loading.rangeMax; }},
      {"SSmax(0)", "SSmaxt(0)", "0", bad + " (SS <= 0)", [&] { return s.loading.rangeMax; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + " <- '" + row.text + "'");
    auto* box = Control<pui::TextBox>(row.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const float before = row.stored();
    const std::size_t asked = prompter().asked().size();
    Click(row.label);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    ::common::testing::TypeOver(box, row.text, Qt::Key_Tab, Qt::Key_Delete);
    Settle();
    ASSERT_EQ(prompter().asked().size(), asked + 1) << "one refusal";
    EXPECT_EQ(prompter().asked().back().text, row.message);
    EXPECT_EQ(row.stored(), before) << "nothing stored";
  }
}

}  // namespace
}  // namespace tiven
