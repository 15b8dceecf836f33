// Numbers typed into tiven's fields as a user types them, through the program as main()
// composes it: letters where 0 lies in the field's domain, a number beyond the single range
// ("1e308" for E) and one beyond every range ("1e999") are refused with the field's beep or
// message, nothing is stored, and no handler fails.
// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"
#include "tiven/app/program_windows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kavro/shell/warranty/warranty_dialog.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/loading_database_panel.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

void Settle() {
  for (int i = 0; i < 10; ++i) pui::DoEvents();
}

class TypedNumbersTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tiven_typed_numbers_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(TIVEN_EXAMPLES_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    startFolder_ = fs::current_path();
    fs::current_path(folder_);
    shell::FormMainOptions options;
    options.showWarranty = true;
    window_ = std::make_unique<shell::FormMain>(state_, prompter_, options);
    app::StartProgramWindows(*window_, state_, prompter_);
    Settle();
  }
  void TearDown() override {
    window_.reset();
    fs::current_path(startFolder_);
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  void Click(const std::string& name) {
    QWidget* w = Control(name);
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    Settle();
  }
  void Menu(const std::string& name) {
    pui::MenuItem* item = window_->menus().Item(name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->Enabled()) << name;
    item->action()->trigger();
    Settle();
  }
  // Into the box, its text replaced by `text`, Tab out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<pui::TextBox>(name);
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(box->isVisible()) << name;
    window_->activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << name;
    Settle();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromStdString(text));
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  }
  const rt::Question* AskedSince(std::size_t before, const std::string& title) const {
    for (std::size_t i = before; i < prompter_.asked().size(); ++i) {
      if (prompter_.asked()[i].title == title) return &prompter_.asked()[i];
    }
    return nullptr;
  }

  // Warranty accepted, a deterministic single case under a spectrum defined, the example
  // material and loading selected from their databases, the input windows shown.
  void DefineAndSelect() {
    kavro::shell::WarrantyDialog* warranty = window_->Warranty();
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
    ASSERT_EQ(state_.material.name, "42CrMo4-UML");
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  }

  fs::path folder_;
  fs::path startFolder_;
  State state_;
  rt::ScriptedPrompter prompter_;
  std::unique_ptr<shell::FormMain> window_;
};

TEST_F(TypedNumbersTest, FieldsRefuseTextWithoutANumberAndNumbersBeyondTheRange) {
  DefineAndSelect();

  // The record box of the loading database: a beep, the browsed record kept.
  const std::int16_t browsed = window_->loadingDatabase().browsedRecord;
  for (const char* text : {"1e999", "-1e999", "abc"}) {
    SCOPED_TRACE(text);
    const std::size_t beeps = prompter_.beeps();
    Type("txt_Load_Db", text);
    EXPECT_EQ(prompter_.beeps(), beeps + 1);
    EXPECT_EQ(window_->loadingDatabase().browsedRecord, browsed);
  }
  Click("Cmd_Load_Db_OK");
  ASSERT_EQ(state_.loading.record, browsed);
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
      {"SCFt(0)", "1e999", kt, "Sorry, Data Incorrect!", [&] { return state_.notch.ktMax; }},
      {"SCFt(0)", "abc", kt, "Sorry, Data Incorrect! (Kt <= 1)",
       [&] { return state_.notch.ktMax; }},
      // 0 lies in the domain of Sr: letters and "nan" must not be read as 0.
      {"REsStrt(0)", "abc", sr, "Sorry, Data Incorrect!",
       [&] { return state_.notch.residualStress; }},
      {"REsStrt(0)", "nan", sr, "Sorry, Data Incorrect!",
       [&] { return state_.notch.residualStress; }},
      {"REsStrt(0)", "-1e999", sr, "Sorry, Data Incorrect!",
       [&] { return state_.notch.residualStress; }},
      // Beyond a single: no "Inf" for E.
      {"CycEt", "1e308", e, "Sorry, Data Incorrect!", [&] { return state_.material.modulus; }},
      {"CycEt", "1e999", e, "Sorry, Data Incorrect!", [&] { return state_.material.modulus; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.box) + " <- " + row.text);
    const float before = row.stored();
    const std::size_t asked = prompter_.asked().size();
    Type(row.box, row.text);
    const rt::Question* refusal = AskedSince(asked, row.title);
    ASSERT_NE(refusal, nullptr) << "no refusal";
    EXPECT_EQ(refusal->text, row.message);
    EXPECT_EQ(row.stored(), before);
    EXPECT_NE(Control<pui::TextBox>(row.box)->Text(), row.text);
  }
}

}  // namespace
}  // namespace tiven
