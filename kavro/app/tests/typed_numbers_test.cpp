// Numbers typed into kavro's fields as a user types them, through the program as main() composes
// it: a number beyond every range ("1e999") or letters are refused with the field's beep or
// message, nothing is stored, and no handler fails.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/testing/gui/gestures.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/ui/events.h"

namespace kavro::app {
namespace {

class TypedNumbersTest : public WiredMainTest {
 protected:
  // The example job opened through File > Open, its problem confirmed in the Analysis Options
  // and the input windows shown.
  void OpenExampleJob() {
    {
      ui::ModalCloser closer;
      closer.Expect(
          ui::AcceptFile((fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs").string()));
      Trigger(main_->menus().Find("mnu_start", 0));
    }
    for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
    Menu("mnu_target");
    Press("cmd_analysis_done");
    // The input windows, unless the opened job left them on screen.
    if (main_->menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(main_->findChild<QWidget*>("frm_dN")->isVisible());
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  }
  // Into the box, its text replaced by `text`, Tab out.
  void Type(QWidget* window, ui::TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    window->activateWindow();
    box->setFocus();
    Settle();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Delete);
    Settle();
  }
  ui::TextBox* MainBox(const std::string& name) {
    return main_->findChild<ui::TextBox*>(QString::fromStdString(name));
  }
  ui::TextBox* ShowBox(const std::string& name) {
    return main_->Show().findChild<ui::TextBox*>(QString::fromStdString(name));
  }
  // The question asked since `before` with the given title, or null.
  const rt::Question* AskedSince(std::size_t before, const std::string& title) const {
    for (std::size_t i = before; i < prompter_.asked().size(); ++i) {
      if (prompter_.asked()[i].title == title) return &prompter_.asked()[i];
    }
    return nullptr;
  }
};

// The value boxes of the material window and the data box: letters where 0 lies in the domain
// (R, Kth), letters where it does not (C, ai), "nan", and numbers beyond the double range.
TEST_F(TypedNumbersTest, MainWindowBoxesRefuseTextWithoutANumberAndNumbersBeyondTheRange) {
  OpenExampleJob();
  State& s = *state_;
  const struct Row {
    const char* box;
    const char* text;
    const char* title;
    const char* message;  // the start of the message text
    std::function<double()> stored;
  } rows[] = {
      {"dNrt", "abc", "Stress Ratio", "Sorry, Data Incorrect!", [&] { return s.material.stressRatio; }},
      {"dNrt", "nan", "Stress Ratio", "Sorry, Data Incorrect!", [&] { return s.material.stressRatio; }},
      {"dNrt", "1e999", "Stress Ratio", "Sorry, Data Incorrect!",
       [&] { return s.material.stressRatio; }},
      {"dNktht", "abc", "Threshold Value", "Sorry, Data Incorrect!",
       [&] { return s.material.threshold; }},
      {"dNktht", "-1e999", "Threshold Value", "Sorry, Data Incorrect!",
       [&] { return s.material.threshold; }},
      {"dNCt", "1e999", "Crack Growth Constant", "Sorry, Data Incorrect!",
       [&] { return s.material.coefficient; }},
      {"dNKct", "1e999", "Fracture Toughness", "Sorry, Data Incorrect!",
       [&] { return s.material.toughness; }},
      {"Crack_aT(0)", "1e999", "Crack Size", "Sorry, Data Incorrect!",
       [&] { return s.crack.initialCrack; }},
      {"Crack_aT(0)", "abc", "Crack Size", "Sorry, Data Incorrect! (",
       [&] { return s.crack.initialCrack; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + " <- " + row.text);
    ui::TextBox* box = MainBox(row.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const double before = row.stored();
    const std::size_t asked = prompter_.asked().size();
    Type(main_.get(), box, row.text);
    const rt::Question* refusal = AskedSince(asked, row.title);
    ASSERT_NE(refusal, nullptr) << "no refusal";
    EXPECT_EQ(refusal->text.rfind(row.message, 0), 0u) << refusal->text;
    EXPECT_EQ(row.stored(), before);
    EXPECT_NE(box->Text(), row.text);  // the stored value shown again
  }
}

// Each refusal names the rule the typed text broke: letters, "nan" and "inf" are no number,
// "1e400" one too large to hold, never a bound of the box (1e400 in af named the largest crack
// and stored it). A value out of range still gets its own condition.
TEST_F(TypedNumbersTest, EachRefusalNamesTheRuleTheTextBroke) {
  OpenExampleJob();
  State& s = *state_;
  const std::string bad = "Sorry, Data Incorrect! ";
  const std::string largestAc = rt::Format(s.geometry.maxAspectRatio, "0.0#");
  const struct Row {
    const char* box;
    const char* text;
    const char* title;
    std::string message;
    std::function<double()> stored;
  } rows[] = {
      {"dNrt", "abc", "Stress Ratio", bad + "(not a number)",
       [&] { return s.material.stressRatio; }},
      {"dNrt", "inf", "Stress Ratio", bad + "(not a number)",
       [&] { return s.material.stressRatio; }},
      {"dNCt", "1e999", "Crack Growth Constant", bad + "(number too large)",
       [&] { return s.material.coefficient; }},
      {"dNnt", "nan", "Crack Growth Exponent", bad + "(not a number)",
       [&] { return s.material.exponent; }},
      {"Crack_aT(1)", "1e400", "Crack Size", bad + "(number too large)",
       [&] { return s.crack.finalCrack; }},
      {"Crack_aT(1)", "abc", "Crack Size", bad + "(not a number)",
       [&] { return s.crack.finalCrack; }},
      {"Crack_acT", "nan", "Crack Aspect Ratio", bad + "(not a number)",
       [&] { return s.crack.initialAspectRatio; }},
      {"Crack_acT", "5", "Crack Aspect Ratio", bad + "(a/c > " + largestAc + ")",
       [&] { return s.crack.initialAspectRatio; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + " <- " + row.text);
    ui::TextBox* box = MainBox(row.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const double before = row.stored();
    const std::size_t asked = prompter_.asked().size();
    Type(main_.get(), box, row.text);
    const rt::Question* refusal = AskedSince(asked, row.title);
    ASSERT_NE(refusal, nullptr) << "no refusal";
    EXPECT_EQ(refusal->text, row.message);
    EXPECT_EQ(row.stored(), before);
  }
}

// The aspect ratio is held to its own limits, not to the crack sizes: an a/c below the smallest
// crack size (a number of mm) but within the aspect-ratio range is taken.
TEST_F(TypedNumbersTest, AspectRatioIsHeldToItsOwnLimits) {
  OpenExampleJob();
  const double lowest = state_->geometry.minAspectRatio;
  ASSERT_GT(state_->geometry.minCrackSize, lowest + 0.0005);
  const double typed = lowest + 0.0005;
  const std::size_t asked = prompter_.asked().size();
  Type(main_.get(), MainBox("Crack_acT"), std::to_string(typed));
  EXPECT_EQ(AskedSince(asked, "Crack Aspect Ratio"), nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(state_->crack.initialAspectRatio), static_cast<float>(typed));
}

// The loading database's record box, the write frequency and the sample size of the Monte
// Carlo options: "1e999" and letters are refused as a record, frequency or count out of range.
TEST_F(TypedNumbersTest, RecordFrequencyAndSampleSizeRefuseNumbersBeyondTheRange) {
  OpenExampleJob();
  State& s = *state_;

  // The loading database of the start folder, browsed.
  Menu("mnu_loading");
  Press("cmd_data_do");
  if (!main_->findChild<QWidget*>("frm_Load_Dbase")->isVisible()) Press("cmd_data_do");
  ASSERT_TRUE(main_->findChild<QWidget*>("frm_Load_Dbase")->isVisible());
  const std::int16_t shown = s.loadingPanel.shownRecord;
  for (const char* text : {"1e999", "-1e999", "abc"}) {
    SCOPED_TRACE(text);
    const std::size_t beeps = prompter_.beeps();
    Type(main_.get(), MainBox("txt_Load_Db"), text);
    EXPECT_EQ(prompter_.beeps(), beeps + 1);
    EXPECT_EQ(s.loadingPanel.shownRecord, shown);
  }
  Press("Cmd_Load_Db_Cancel");

  // The write frequency of the a-N results file.
  Trigger(main_->menus().Find("mnu_aN_write", 1));
  ASSERT_TRUE(main_->findChild<QWidget*>("frm_wrt_freq")->isVisible());
  const std::int32_t frequency = s.run.writeFrequency;
  for (const char* text : {"1e999", "abc", "1e20"}) {
    SCOPED_TRACE(text);
    const std::size_t asked = prompter_.asked().size();
    Type(main_.get(), MainBox("txt_wrt"), text);
    const rt::Question* refusal = AskedSince(asked, "Write Frequency");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text, "Sorry, Data Incorrect!(n<50)");
  }
  Press("cmd_wrt(0)");
  EXPECT_EQ(s.run.writeFrequency, frequency);

  // A probabilistic problem: the initial crack made random (normal) in the random-variable
  // panel, where "1e999" and letters are no C.O.V. and no limit.
  Menu("mnu_target");
  Tick("chk_probabil(1)");
  Press("cmd_analysis_done");
  auto* tag = main_->findChild<ui::Label*>("Crack_distr(0)");
  ASSERT_TRUE(tag != nullptr && tag->isVisible());
  QTest::mouseClick(tag, Qt::LeftButton);
  Settle();
  shell::FormShow& show = main_->Show();
  auto* normal = show.findChild<ui::OptionButton*>("chk_distr(2)");
  ASSERT_NE(normal, nullptr);
  QTest::mouseClick(normal, Qt::LeftButton, {}, QPoint(6, normal->height() / 2));
  Settle();
  const simulation::McsState mcsBefore = s.mcs;
  const struct {
    const char* box;
    const char* text;
    const char* title;
    const char* message;
  } panelRows[] = {
      {"txt_distr(0)", "1e999", "Coefficienf of Variation", "C.O.V. out of range (0.01-1.0)."},
      {"txt_distr(0)", "abc", "Coefficienf of Variation", "C.O.V. out of range (0.01-1.0)."},
      {"txt_distr(1)", "-1e999", "Truncate Distribution", "Xmin out of range (0.01 - 3.5)."},
      {"txt_distr(1)", "abc", "Truncate Distribution", "Xmin out of range (0.01 - 3.5)."},
  };
  for (const auto& row : panelRows) {
    SCOPED_TRACE(std::string(row.box) + " <- " + row.text);
    const std::size_t asked = prompter_.asked().size();
    Type(&show, ShowBox(row.box), row.text);
    const rt::Question* refusal = AskedSince(asked, row.title);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text, row.message);
    EXPECT_EQ(s.mcs.panelCov, mcsBefore.panelCov);
    EXPECT_EQ(s.mcs.panelXMin, mcsBefore.panelXMin);
  }
  QTest::mouseClick(show.findChild<ui::CommandButton*>("cmd_ok"), Qt::LeftButton);
  Settle();
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));

  // The sample size, asked for by Calculate of a probabilistic problem.
  Menu("mnu_calculate");
  ASSERT_TRUE(main_->findChild<QWidget*>("Frm_MCS_opt")->isVisible());
  const std::int32_t samples = s.mcs.requestedSampleCount;
  for (const char* text : {"1e999", "-1e999", "nan"}) {
    SCOPED_TRACE(text);
    const std::size_t asked = prompter_.asked().size();
    Type(main_.get(), MainBox("No_simult"), text);
    EXPECT_NE(AskedSince(asked, "Number of Simulations"), nullptr);
    EXPECT_EQ(s.mcs.requestedSampleCount, samples);
  }
}

}  // namespace
}  // namespace kavro::app
