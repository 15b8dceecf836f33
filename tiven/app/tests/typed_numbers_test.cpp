// Numbers typed into tiven's fields as a user types them, through the program as main()
// composes it: letters where 0 lies in the field's domain, a number beyond the single range
// ("1e308" for E) and one beyond every range ("1e999") are refused with the field's beep or
// message, nothing is stored, and no handler fails.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/warranty/warranty_dialog.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class TypedNumbersTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_typed_numbers_", true);
    CopyExamples();
    shell::FormMainOptions options;
    options.showWarranty = true;
    StartProgram(options, false);
  }

  // Into the box by the focus, its text deleted, `text` typed, Tab out.
  void TypeOver(const std::string& name, const std::string& text) {
    auto* box = Control<pui::TextBox>(name);
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(box->isVisible()) << name;
    window_->activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << name;
    Settle();
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Delete);
    Settle();
  }
  const rt::Question* AskedSince(std::size_t before, const std::string& title) {
    for (std::size_t i = before; i < prompter().asked().size(); ++i) {
      if (prompter().asked()[i].title == title) return &prompter().asked()[i];
    }
    return nullptr;
  }

  // Warranty accepted, a deterministic single case under a spectrum defined, the example
  // material and loading selected from their databases, the input windows shown.
  void DefineAndSelect() {
    common::warranty::WarrantyDialog* warranty = window_->Warranty();
    ASSERT_NE(warranty, nullptr);
    QTest::mouseClick(warranty->findChild<pui::CommandButton*>("Dialog_OKButton"),
                      Qt::LeftButton);
    Settle();
    for (const char* option : {"chk_single", "chk_load", "chk_spectrum", "chk_Nom_Str",
                               "chk_Neuber", "chk_Morrow"}) {
      Click(option);
    }
    Click("cmd_analysis_done");
    Menu("mnu_fatigue");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    Menu("mnu_fatigue");
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    Click("Text5(1)");
    Click("cmd_fatigue_Db_OK");
    ASSERT_EQ(state().material.name, "42CrMo4-UML");
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  }

};

TEST_F(TypedNumbersTest, FieldsRefuseTextWithoutANumberAndNumbersBeyondTheRange) {
  DefineAndSelect();

  // The record box of the loading database: a beep, the browsed record kept.
  const std::int16_t browsed = window_->Panels().loadingDatabase->browsedRecord;
  for (const char* text : {"1e999", "-1e999", "abc"}) {
    SCOPED_TRACE(text);
    const std::size_t beeps = prompter().beeps();
    TypeOver("txt_Load_Db", text);
    EXPECT_EQ(prompter().beeps(), beeps + 1);
    EXPECT_EQ(window_->Panels().loadingDatabase->browsedRecord, browsed);
  }
  Click("Cmd_Load_Db_OK");
  ASSERT_EQ(state().loading.record, browsed);
  Menu("mnu_calculations");
  ASSERT_TRUE(Control("frm_DBox")->isVisible());

  // The data box and the cyclic-curve window.
  const std::string kt = "Stress Concentration Factor (Kt)";
  const std::string sr = "Residual Stress (Sr)";
  const std::string e = " Young's Modulus (E)";
  const struct Row {
    const char* box;
    const char* text;
    const std::string& title;
    const char* message;
    std::function<float()> stored;
  } rows[] = {
      // Each named by the rule it broke: no number, or a number too large to hold.
      {"SCFt(0)", "1e999", kt, "Sorry, Data Incorrect! (number too large)",
       [&] { return state().notch.ktMax; }},
      {"SCFt(0)", "abc", kt, "Sorry, Data Incorrect! (not a number)",
       [&] { return state().notch.ktMax; }},
      // 0 lies in the domain of Sr: letters and "nan" must not be read as 0.
      {"REsStrt(0)", "abc", sr, "Sorry, Data Incorrect! (not a number)",
       [&] { return state().notch.residualStress; }},
      {"REsStrt(0)", "nan", sr, "Sorry, Data Incorrect! (not a number)",
       [&] { return state().notch.residualStress; }},
      {"REsStrt(0)", "-1e999", sr, "Sorry, Data Incorrect! (number too large)",
       [&] { return state().notch.residualStress; }},
      // Beyond a single: no "Inf" for E.
      {"CycEt", "1e308", e, "Sorry, Data Incorrect! (number too large)",
       [&] { return state().material.modulus; }},
      {"CycEt", "1e999", e, "Sorry, Data Incorrect! (number too large)",
       [&] { return state().material.modulus; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + " <- " + row.text);
    const float before = row.stored();
    const std::size_t asked = prompter().asked().size();
    TypeOver(row.box, row.text);
    const rt::Question* refusal = AskedSince(asked, row.title);
    ASSERT_NE(refusal, nullptr) << "no refusal";
    EXPECT_EQ(refusal->text, row.message);
    EXPECT_EQ(row.stored(), before);
    EXPECT_NE(Control<pui::TextBox>(row.box)->Text(), row.text);
  }
}

}  // namespace
}  // namespace tiven
