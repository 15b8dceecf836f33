// The editing discipline of the main window's value boxes, driven as a user would: type, tab
// out, press Up/Down, click the label; the records, the menus, the colours and the focus are
// checked against the rules of the pattern.
#include "kavro/inputs/ui/value_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/inputs/ui/testing/main_menus_on.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/run/calculate_allowed.h"
#include "kavro/state.h"
#include "platform/ui/events.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"

namespace kavro::inputs {
namespace {

namespace ui = platform::ui;
namespace rt = platform::runtime;

using ::common::testing::Settle;

// A small main window with what the pattern touches: the Run menu and the print items, the
// material window with its picture, the cyclic-curve picture, the data-box labels, and three
// boxes (Kc and Kth of the material window, a plain box without the database question).
class ValueFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QMainWindow>();
    menus_ = std::make_unique<ui::Menus>(window_->menuBar());
    ui::MenuItem* result = menus_->Add("mnu_main", 4, "Resul&t");
    menus_->Add("mnu_form", "Print &Screen", result);
    menus_->Add("mnu_prnsum", "Print Su&mmary", result);
    ui::MenuItem* run = menus_->Add("mnu_main", 3, "&Run");
    menus_->Add("mnu_calculate", "&Calculate", run);
    mainMenus_ = std::make_unique<inputs::testing::MainMenusOn>(
        *menus_, state_, [this] { return run::RunMenuAllowed(state_, {true, false}); });
    auto* client = new QWidget(window_.get());
    window_->setCentralWidget(client);
    frame_ = new ui::Frame(client, "frm_dN", "");
    ui::Move(frame_, 0, 0, 5000, 3000);
    picDn_ = new ui::PictureBox("Pic_dN", frame_);
    ui::Move(picDn_, 2500, 100, 2000, 2000);
    picCyc_ = new ui::PictureBox("Pic_Cyc", client);
    ui::Move(picCyc_, 5200, 100, 1000, 1000);
    materialt_ = new ui::TextBox(client, "Materialt");
    ui::Move(materialt_, 100, 3200, 1500, 300);
    resultLabel_ = new ui::Label(client, "Result", "12345");
    ui::Move(resultLabel_, 1700, 3200, 1500, 300);
    finalCrack_ = new ui::TextBox(client, "Crack_aT(1)");
    ui::Move(finalCrack_, 3300, 3200, 1500, 300);
    kcBox_ = new ui::TextBox(frame_, "dNKct");
    kthBox_ = new ui::TextBox(frame_, "dNktht");
    plainBox_ = new ui::TextBox(frame_, "dNnt");
    kcLabel_ = new ui::Label(frame_, "dN(3)", "Kc");
    ui::Move(kcBox_, 100, 300, 1200, 300);
    ui::Move(kthBox_, 100, 800, 1200, 300);
    ui::Move(plainBox_, 100, 1300, 1200, 300);
    ui::Move(kcLabel_, 1400, 300, 600, 300);

    // The data box's result lines, hidden and written by the main window when a field asks it.
    results_.actions["hide run results"] = [this] { resultLabel_->hide(); };
    results_.actions["final crack"] = [this] {
      SetShownText(finalCrack_, FinalCrackText(state_));
    };
    // The answers to the material question, as the main window gives them (its own test checks
    // which picture it chooses).
    results_.actions["material title"] = [this] {
      SetShownText(materialt_, state_.material.title);
    };
    results_.actions["material picture focus"] = [this] {
      (frame_->isVisible() ? picDn_ : picCyc_)->setFocus(Qt::OtherFocusReason);
    };
    FieldWindow w{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()};
    kc_ = new ValueField(
        w, kcBox_,
        MaterialOptions(&state_.material.toughness, "Fracture Toughness",
                        [this](double kc) -> std::optional<FieldMessage> {
                          if (kc <= state_.material.threshold)
                            return FieldMessage{IncorrectData("(Kth >= Kc)"), "Fracture Toughness"};
                          return std::nullopt;
                        }));
    kth_ = new ValueField(
        w, kthBox_,
        MaterialOptions(&state_.material.threshold, "Threshold",
                        [this](double kth) -> std::optional<FieldMessage> {
                          if (kth <= 0 || kth >= state_.material.toughness)
                            return FieldMessage{IncorrectData("(Kth >= Kc)"), "Threshold"};
                          return std::nullopt;
                        }));
    ValueFieldOptions p = MaterialOptions(&state_.material.exponent, "Exponent n",
                                          [](double n) -> std::optional<FieldMessage> {
                                            if (n < 1 || n > 10)
                                              return FieldMessage{IncorrectData(), "Exponent n"};
                                            return std::nullopt;
                                          });
    p.material = false;
    p.restore = false;
    p.fullMenuLock = false;
    plain_ = new ValueField(w, plainBox_, std::move(p));
    LinkRing({kc_, kth_, plain_});
    for (ValueField* f : {kc_, kth_, plain_}) {
      f->ShowStored();
      f->MakePlain();
    }
    window_->resize(600, 400);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  ValueFieldOptions MaterialOptions(float* field, const std::string& title,
                                    std::function<std::optional<FieldMessage>(double)> test) {
    ValueFieldOptions o;
    o.rule.displayFactor = [this] { return static_cast<double>(state_.display.sifFactor); };
    o.rule.single = true;
    o.rule.test = std::move(test);
    o.rule.unreadable = {IncorrectData(), title};
    o.stored = [field] { return static_cast<double>(*field); };
    o.store = [field](double v) { *field = static_cast<float>(v); };
    o.echoMask = "##0.0#";
    o.material = true;
    o.picture = picDn_;
    o.windowColour = [this] { return state_.display.materialColour; };
    o.label = field == &state_.material.toughness ? kcLabel_ : nullptr;
    o.enterAllowed = [] { return true; };
    return o;
  }

  void Enter(ui::TextBox* box) {
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    Settle();
  }
  // Types a new text into the focused box and tabs out.
  void TypeAndLeave(ui::TextBox* box, const char* text) {
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Backspace);
    Settle();
  }

  bool RunEnabled() { return menus_->Find("mnu_main", 3)->Enabled(); }

  State state_;
  rt::ScriptedPrompter prompter_;
  requests::testing::RecordingRequests results_;  // the data box's owner
  std::unique_ptr<QMainWindow> window_;
  std::unique_ptr<ui::Menus> menus_;
  std::unique_ptr<inputs::testing::MainMenusOn> mainMenus_;  // the boxes' main-window menus
  ui::Frame* frame_ = nullptr;
  ui::PictureBox* picDn_ = nullptr;
  ui::PictureBox* picCyc_ = nullptr;
  ui::TextBox* materialt_ = nullptr;
  ui::Label* resultLabel_ = nullptr;
  ui::TextBox* finalCrack_ = nullptr;
  ui::TextBox* kcBox_ = nullptr;
  ui::TextBox* kthBox_ = nullptr;
  ui::TextBox* plainBox_ = nullptr;
  ui::Label* kcLabel_ = nullptr;
  ValueField* kc_ = nullptr;
  ValueField* kth_ = nullptr;
  ValueField* plain_ = nullptr;
};

TEST_F(ValueFieldTest, RefusedValueKeepsTheStoredValueAndTheFocus) {
  state_.material.threshold = 4.0f;
  state_.material.toughness = 80.0f;
  Enter(kcBox_);
  EXPECT_EQ(ui::BackColor(kcBox_), 0x00FFFFFFu);  // edited: white on magenta
  EXPECT_EQ(ui::ForeColor(kcBox_), 0x00FF00FFu);
  EXPECT_FALSE(RunEnabled());
  EXPECT_FALSE(menus_->Item("mnu_form")->Enabled());
  EXPECT_FALSE(menus_->Item("mnu_prnsum")->Enabled());

  TypeAndLeave(kcBox_, "3");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0],
            (rt::Question{"Sorry, Data Incorrect! (Kth >= Kc)", "Fracture Toughness",
                          rt::Buttons::Ok, rt::Icon::Critical, 1}));
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_EQ(state_.material.toughness, 80.0f);
  EXPECT_EQ(kcBox_->Text(), "80.0");  // restore through the mask
  EXPECT_TRUE(kcBox_->hasFocus());
  EXPECT_EQ(ui::BackColor(kcBox_), 0x00FFFFFFu);  // still being edited
  EXPECT_FALSE(RunEnabled());

  // An empty box reads 0 and is refused as 0.
  TypeAndLeave(kcBox_, "");
  EXPECT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(state_.material.toughness, 80.0f);
}

// A stored value that the box itself refuses is not put back by a refusal: the typed text
// stays for correction (else the box would show a value refused again on every exit).
TEST_F(ValueFieldTest, ARefusalDoesNotRestoreAStoredValueTheBoxRefuses) {
  ValueFieldOptions o =
      MaterialOptions(&state_.material.toughness, "Fracture Toughness",
                      [this](double kc) -> std::optional<FieldMessage> {
                        if (kc <= state_.material.threshold)
                          return FieldMessage{IncorrectData("(Kth >= Kc)"), "Fracture Toughness"};
                        return std::nullopt;
                      });
  o.material = false;
  o.restoreOnlyAccepted = true;
  delete kc_;
  kc_ = new ValueField(FieldWindow{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()},
                       kcBox_,
                       std::move(o));
  state_.material.threshold = 90.0f;  // Kc 80 stored below Kth: refused by the Kc box itself
  state_.material.toughness = 80.0f;
  Enter(kcBox_);
  TypeAndLeave(kcBox_, "85");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(state_.material.toughness, 80.0f);
  EXPECT_EQ(kcBox_->Text(), "85");
  EXPECT_TRUE(kcBox_->hasFocus());
  TypeAndLeave(kcBox_, "95");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(state_.material.toughness, 95.0f);
  EXPECT_EQ(kcBox_->Text(), "95.0");
}

TEST_F(ValueFieldTest, AcceptedValueIsStoredEchoedAndInvalidatesTheResult) {
  state_.display.sifFactor = 0.9101f;  // ksi*sqrt(in)
  state_.crack.finalCrack = 8.0;
  Enter(kcBox_);
  TypeAndLeave(kcBox_, " 5 0");  // blanks ignored: 50 ksi*sqrt(in)
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_NEAR(state_.material.toughness, 50.0 / 0.9101, 1e-4);  // 54.9390 MPa*sqrt(m)
  EXPECT_EQ(kcBox_->Text(), "50.0");
  EXPECT_EQ(kcBox_->SelStart(), 0);
  EXPECT_EQ(ui::BackColor(kcBox_),
            static_cast<platform::draw::Color>(state_.display.materialColour));
  EXPECT_EQ(ui::ForeColor(kcBox_), 0x00000000u);
  EXPECT_TRUE(resultLabel_->isHidden());
  EXPECT_EQ(finalCrack_->Text(), "8.0");
  EXPECT_FALSE(RunEnabled());  // target 1, no loading ready
  EXPECT_TRUE(kthBox_->hasFocus());
}

TEST_F(ValueFieldTest, RunMenuComesBackForACriticalCrackAfterARefusal) {
  state_.problem.target = engine::target::kCriticalCrack;
  Enter(kcBox_);
  TypeAndLeave(kcBox_, "1");
  EXPECT_FALSE(RunEnabled());  // stays disabled after a refusal
  // Tabbing on enters the next box, whose entry keeps the Run menu locked.
  TypeAndLeave(kcBox_, "60");
  EXPECT_FALSE(RunEnabled());
  // Leaving the boxes for the picture releases it.
  picDn_->setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_TRUE(RunEnabled());
  EXPECT_EQ(state_.material.toughness, 60.0f);
}

TEST_F(ValueFieldTest, NotReadyOnlyBeepsAtEntryButTheExitStillRefuses) {
  state_.ui.ready = 0;
  menus_->Find("mnu_main", 3)->SetEnabled(true);
  Enter(kcBox_);
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_NE(ui::BackColor(kcBox_), 0x00FFFFFFu);  // not highlighted
  EXPECT_TRUE(RunEnabled());                      // no menu change
  TypeAndLeave(kcBox_, "2");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(state_.material.toughness, 80.0f);
}

TEST_F(ValueFieldTest, DatabaseSetNoLeavesEverythingAndMovesToThePicture) {
  state_.ui.materialEntry = shell::material_entry::kDatabase;
  state_.material.title = "AlCu4Mg1";
  prompter_.AddAnswer(rt::Answer::No);
  kcBox_->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return picDn_->hasFocus(); }));
  Settle();
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, " Fatigue Data");
  EXPECT_EQ(state_.ui.materialEntry, shell::material_entry::kDatabase);
  EXPECT_EQ(state_.material.title, "AlCu4Mg1");
  EXPECT_EQ(state_.material.toughness, 80.0f);

  // With the material window hidden the focus goes to the cyclic-curve picture.
  frame_->hide();
  prompter_.AddAnswer(rt::Answer::No);
  kcBox_->setFocus(Qt::MouseFocusReason);  // a hidden box still runs its entry from code
  Settle();
  EXPECT_TRUE(picCyc_->hasFocus());
}

TEST_F(ValueFieldTest, DatabaseSetYesRenamesTheMaterialAndTheEditGoesOn) {
  state_.ui.materialEntry = shell::material_entry::kDatabase;
  prompter_.AddAnswer(rt::Answer::Yes);
  Enter(kcBox_);
  EXPECT_EQ(state_.ui.materialEntry, shell::material_entry::kTyped);
  EXPECT_EQ(state_.material.title, "???");
  EXPECT_EQ(materialt_->Text(), "???");
  EXPECT_EQ(ui::BackColor(kcBox_), 0x00FFFFFFu);
  EXPECT_TRUE(kcBox_->hasFocus());
}

TEST_F(ValueFieldTest, UpDownFollowTheRingAndSkipNothingDisabled) {
  Enter(kcBox_);
  QTest::keyClick(kcBox_, Qt::Key_Down);
  Settle();
  EXPECT_TRUE(kthBox_->hasFocus());
  QTest::keyClick(kthBox_, Qt::Key_Up);
  Settle();
  EXPECT_TRUE(kcBox_->hasFocus());
  QTest::keyClick(kcBox_, Qt::Key_Up);  // ring: the first box's Up goes to the last
  Settle();
  EXPECT_TRUE(plainBox_->hasFocus());
  kcBox_->setEnabled(false);
  QTest::keyClick(plainBox_, Qt::Key_Down);  // a disabled target: the move is not made
  Settle();
  EXPECT_TRUE(plainBox_->hasFocus());
}

TEST_F(ValueFieldTest, LabelClickEntersTheBox) {
  Enter(plainBox_);
  QTest::mouseClick(kcLabel_, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(kcBox_->hasFocus());
}

TEST_F(ValueFieldTest, KeepingBoxKeepsTheTypedTextAndLocksOnlyTheRunMenu) {
  menus_->Item("mnu_form")->SetEnabled(true);
  Enter(plainBox_);
  EXPECT_TRUE(menus_->Item("mnu_form")->Enabled());  // Run menu only
  EXPECT_FALSE(RunEnabled());
  TypeAndLeave(plainBox_, "12");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(plainBox_->Text(), "12");  // keep
  EXPECT_EQ(state_.material.exponent, 3.0f);
  EXPECT_TRUE(plainBox_->hasFocus());
}

TEST_F(ValueFieldTest, VisibleOnlyBoxDropsAFailingValueSilentlyWhileHidden) {
  FieldWindow w{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()};
  auto* box = new ui::TextBox(window_->centralWidget(), "SSNt");
  ui::Move(box, 5200, 1500, 1000, 300);
  box->show();
  double stored = 100;
  ValueFieldOptions o;
  o.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (v <= 0) return FieldMessage{IncorrectData(), "Stress"};
    return std::nullopt;
  };
  o.stored = [&] { return stored; };
  o.store = [&](double v) { stored = v; };
  o.echoMask = "0";
  o.visibleOnly = true;
  o.picture = picCyc_;
  new ValueField(w, box, std::move(o));
  picCyc_->hide();
  Enter(box);
  TypeAndLeave(box, "-5");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(stored, 100.0);
  EXPECT_EQ(box->Text(), "-5");
  picCyc_->show();
  Enter(box);
  TypeAndLeave(box, "-5");
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(box->Text(), "100");
}

TEST_F(ValueFieldTest, RefusalCanSendTheFocusToANamedBox) {
  FieldWindow w{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()};
  auto* box = new ui::TextBox(window_->centralWidget(), "Crack_aT(0)");
  ui::Move(box, 5200, 2000, 1000, 300);
  box->show();
  double stored = 1;
  ValueFieldOptions o;
  o.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (v > 10) return FieldMessage{IncorrectData(), "Initial Crack"};
    return std::nullopt;
  };
  o.stored = [&] { return stored; };
  o.store = [&](double v) { stored = v; };
  o.echoMask = "0.0";
  o.refusalFocus = kcBox_;
  o.windowColour = [this] { return state_.display.dataBoxColour; };
  new ValueField(w, box, std::move(o));
  Enter(box);
  box->selectAll();
  QTest::keyClicks(box, "20");
  plainBox_->setFocus(Qt::MouseFocusReason);
  Settle();
  EXPECT_TRUE(kcBox_->hasFocus());
  EXPECT_EQ(stored, 1.0);
  EXPECT_EQ(box->Text(), "1.0");
  EXPECT_EQ(ui::BackColor(box), static_cast<platform::draw::Color>(state_.display.dataBoxColour));
}

// A box whose width and label follow its value, with the print lock and the allowable-crack
// labels among its acceptance steps.
TEST_F(ValueFieldTest, CaptionWidthPrintLockAndAllowableCrack) {
  FieldWindow w{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()};
  auto* box = new ui::TextBox(frame_, "dnEt");
  auto* label = new ui::Label(frame_, "dN(5)", "E =");
  ui::Move(box, 100, 1800, 1500, 300);
  ui::Move(label, 1700, 1800, 2000, 300);
  box->show();
  label->show();
  std::vector<ui::Label*> allowable;
  for (int i = 0; i < 2; ++i) {
    allowable.push_back(
        new ui::Label(window_->centralWidget(), ui::ControlName("CrackACR", i), "3.2"));
    allowable.back()->show();
  }
  results_.actions["hide run results and tolerable sizes"] = [this, allowable] {
    resultLabel_->hide();
    for (ui::Label* l : allowable) l->hide();
  };
  state_.display.fontFactor = 1.25f;
  ValueFieldOptions o;
  o.rule.displayFactor = [this] { return static_cast<double>(state_.display.stressFactor); };
  o.rule.test = [](double e) -> std::optional<FieldMessage> {
    if (e < 10000) return FieldMessage{"Sorry, Data Incorrect! (E <10000)", "Young's Modulus"};
    return std::nullopt;
  };
  o.stored = [this] { return static_cast<double>(state_.material.elasticModulus); };
  o.store = [this](double e) { state_.material.elasticModulus = static_cast<float>(e); };
  o.echoMask = "######";
  o.label = label;
  o.captionWord = "E = ";
  o.captionMask = "######";
  o.captionUnit = [this] { return state_.display.stressCaption; };
  o.widthFollowsText = true;
  o.invalidateAllowable = true;
  o.printLock = true;
  o.fullMenuLock = false;
  new ValueField(w, box, std::move(o));
  menus_->Item("mnu_form")->SetEnabled(true);
  menus_->Item("mnu_prnsum")->SetEnabled(true);
  Enter(box);
  EXPECT_TRUE(menus_->Item("mnu_form")->Enabled());  // the entry locks only the Run menu
  TypeAndLeave(box, "70000");
  EXPECT_EQ(state_.material.elasticModulus, 70000.0f);
  EXPECT_EQ(label->Caption(), "E = 70000MPa");
  // 1.25 x 5 characters x 110 = 687.5 twips, placed on whole pixels.
  EXPECT_EQ(ui::Width(box), ui::PixelsToTwips(ui::TwipsToPixels(687.5)));
  EXPECT_FALSE(menus_->Item("mnu_form")->Enabled());
  EXPECT_FALSE(menus_->Item("mnu_prnsum")->Enabled());
  for (ui::Label* l : allowable) EXPECT_TRUE(l->isHidden());
}

// A box the current options make meaningless hands the focus on to its picture; its exit
// then runs (an unchanged value is accepted).
TEST_F(ValueFieldTest, PassOnSendsTheFocusToThePicture) {
  FieldWindow w{state_, prompter_, results_, window_.get(), menus_.get(), &results_,
                  mainMenus_.get()};
  auto* box = new ui::TextBox(frame_, "dNrt");
  ui::Move(box, 100, 2300, 1200, 300);
  box->show();
  double ratio = 0.1;
  int stores = 0;
  ValueFieldOptions o;
  o.stored = [&] { return ratio; };
  o.store = [&](double r) {
    ratio = r;
    ++stores;
  };
  o.echoMask = "0.0#";
  o.picture = picDn_;
  o.passOn = [] { return true; };  // e.g. the stress ratio under the Forman law
  new ValueField(w, box, std::move(o));
  box->SetText("0.1");
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return picDn_->hasFocus(); }));
  Settle();
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(ratio, 0.1);
  EXPECT_FALSE(RunEnabled());  // the entry's menu lock ran; target 1 with no loading ready
}

}  // namespace
}  // namespace kavro::inputs
