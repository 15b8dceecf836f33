// The random-variable panel reached as a user reaches it: the weld Kt tag of the geometry
// picker, the crack tags of the data box, the material window's tags (a C made dependent on n)
// and the tags of the Material Database panel, whose OK writes the distribution into the
// current data set. Values are worked out by hand from the unit-mean parameters: normal A = 1,
// B = v; log-normal B = sqrt(ln(1 + v^2)), A = -B^2/2 (mean 1); shifted exponential A = 1 - v,
// B = 1/v.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "kavro/state.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/twips.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class RandomVariableOpenersTest : public testing::Test {
 protected:
  void SetUp() override { Start(12500, 9375); }
  void Start(float screenWidth, float screenHeight) {
    folder_ = ::common::testing::FreshWorkFolder("kavro_rv_");
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                    {"zebdt.dat", "zebhs.2", "kavro.dat"});
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = screenWidth;
    options.screenHeightTwips = screenHeight;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    app::Program program = app::ComposeProgram(*state_, prompter_, chooser_, options);
    app::FinishStart(program);
    main_ = std::move(program.main);
    windows_ = std::move(program.windows);
    requests_ = std::move(program.requests);
    Settle();
  }
  void TearDown() override {
    main_.reset();
    requests_.reset();
    windows_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Main(const std::string& name) {
    T* c = main_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  template <class T = QWidget>
  T* Show(const std::string& name) {
    T* c = main_->Show().findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  static void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    Settle();
  }
  // A click on the indicator of an option button.
  static void ClickOption(QWidget* box) {
    ::common::testing::ClickAt(box);
    Settle();
  }
  void Type(pui::TextBox* box, const std::string& text) {
    // A window hidden and shown again takes the focus only once it is active again.
    if (!box->window()->isActiveWindow()) QApplication::setActiveWindow(box->window());
    box->setFocus();
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  void Menu(const char* name) {
    pui::MenuItem* item = main_->menus().Item(name);
    ASSERT_NE(item, nullptr);
    item->SetEnabled(true);
    ::common::testing::Choose(item);
    Settle();
  }
  std::string Caption(pui::Label* l) { return l->Caption(); }
  std::string Cancel() { return Show<pui::CommandButton>("cmd_cancel")->Caption(); }
  bool OkEnabled() { return Show("cmd_ok")->isEnabled(); }
  // The limits OK reads are the numbers the fields show.
  float ShownLimit(int i) {
    return static_cast<float>(rt::Val(Show<pui::TextBox>(pui::ControlName("txt_distr", i))->Text()));
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  std::unique_ptr<shell::FormMain> main_;
  std::unique_ptr<app::ProgramWindows> windows_;
  std::unique_ptr<app::ProgramRequests> requests_;
};

// The weld Kt tag of the picker opens the panel in the visible secondary window; OK stores the
// slot, tags the picker and brings it back with Cancel disabled, nothing committed yet.
TEST_F(RandomVariableOpenersTest, PickerKtTagOpensThePanelAndOkTagsThePicker) {
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  Menu("mnu_geometry");
  Main<pui::OptionButton>("chk_der1(1)")->SetValue(true);  // welded joints
  Main<pui::OptionButton>("chk_der(2)")->SetValue(true);   // the stiffener
  Click(Main("cmd_geom_show"));
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(show.isVisible());
  const int categoryBefore = state_->geometry.category;
  auto* tag = Show<pui::Label>("geom_distr");
  ASSERT_TRUE(tag->isVisible());
  EXPECT_EQ(Caption(tag), "{\u2013}");
  Click(tag);
  ASSERT_TRUE(Show("frm_rand")->isVisible());
  EXPECT_FALSE(Show("frm_geom")->isVisible());
  EXPECT_EQ(Show<pui::Frame>("frm_rand")->Caption(), "Component Geometry");
  EXPECT_EQ(state_->mcs.randIndex, slot::kWeldKt);
  auto* variable = Show<pui::Label>("Distr_Var");
  EXPECT_EQ(Caption(variable), "Variability of the Stress Concentr. Factor,  Kt: {\u2013}");

  // Log-normal with a C.O.V. of 0.2: B = sqrt(ln 1.04) = 0.19804, A = -ln(1.04)/2 = -0.019610.
  ClickOption(Show("chk_distr(3)"));
  Type(Show<pui::TextBox>("txt_distr(0)"), "0.2");
  EXPECT_EQ(Caption(variable), "Variability of the Stress Concentr. Factor,  Kt: {L20}");
  const float xMin = ShownLimit(1), xMax = ShownLimit(2);
  EXPECT_LT(xMin, 1.0f);
  EXPECT_GT(xMax, 1.0f);
  shots::KavroShot("panel_from_picker.png", show.grab());
  Click(Show("cmd_ok"));
  const RandomVariableSlot& s = state_->mcs.slots[slot::kWeldKt];
  EXPECT_EQ(s.type, distribution::kLogNormal);
  EXPECT_FLOAT_EQ(s.cov, 0.2f);
  EXPECT_NEAR(s.a, -0.0196104, 1e-6);
  EXPECT_NEAR(s.b, 0.198042, 1e-5);
  EXPECT_FLOAT_EQ(s.xMin, xMin);
  EXPECT_FLOAT_EQ(s.xMax, xMax);
  EXPECT_EQ(Caption(tag), "{L20}");
  EXPECT_TRUE(show.isVisible());
  EXPECT_TRUE(Show("frm_geom")->isVisible());
  EXPECT_FALSE(Show("frm_rand")->isVisible());
  EXPECT_FALSE(Show("cmd_cancel")->isEnabled());
  EXPECT_EQ(state_->geometry.category, categoryBefore);
  shots::KavroShot("picker_after_ok.png", show.grab());
}

// The crack tags of the data box: Cancel closes the secondary window and leaves the slot; OK
// stores the slot and tags the data box.
TEST_F(RandomVariableOpenersTest, DataBoxCrackTagCancelClosesTheWindowAndOkTagsTheDataBox) {
  state_->ui.ready = 1;
  shell::FormShow& show = main_->Show();
  auto* tag = Main<pui::Label>("Crack_distr(0)");
  const std::string tagBefore = Caption(tag);
  const RandomVariableSlot before = state_->mcs.slots[slot::kInitialCrack];
  Click(tag);
  ASSERT_TRUE(show.isVisible());
  ClickOption(Show("chk_distr(4)"));  // Weibull, then Cancel
  Click(Show("cmd_cancel"));
  EXPECT_FALSE(show.isVisible());
  EXPECT_FALSE(Show("frm_geom")->isVisible());  // not the picker
  EXPECT_EQ(state_->mcs.slots[slot::kInitialCrack].type, before.type);
  EXPECT_EQ(Caption(tag), tagBefore);

  // Shifted exponential with a C.O.V. of 0.2: A = 0.8, B = 5.
  Click(tag);
  ASSERT_TRUE(show.isVisible());
  ClickOption(Show("chk_distr(5)"));
  Type(Show<pui::TextBox>("txt_distr(0)"), "0.2");
  EXPECT_EQ(Show<pui::Label>("Distr_par(1)")->Caption(), "Shape:    B =  5.0");
  EXPECT_EQ(Show<pui::Label>("Distr_par(2)")->Caption(), "Shift:       A =  0.8");
  const float xMin = ShownLimit(1), xMax = ShownLimit(2);
  Click(Show("cmd_ok"));
  const RandomVariableSlot& s = state_->mcs.slots[slot::kInitialCrack];
  EXPECT_EQ(s.type, distribution::kShiftedExponential);
  EXPECT_FLOAT_EQ(s.cov, 0.2f);
  EXPECT_FLOAT_EQ(s.a, 0.8f);
  EXPECT_FLOAT_EQ(s.b, 5.0f);
  EXPECT_FLOAT_EQ(s.xMin, xMin);
  EXPECT_FLOAT_EQ(s.xMax, xMax);
  EXPECT_EQ(Caption(tag), "{E20}");
  EXPECT_FALSE(show.isVisible());
}

// C made dependent on n through the material window's tags: its field shows
// 10^(A + B n) = 10^(-6.63 - 1.19 x 3) = 10^-10.2 = 6.31E-11 and is locked; another type for C
// shows the nominal 6.9E-12 again and unlocks it; n set to None frees a dependent C.
TEST_F(RandomVariableOpenersTest, DependentConstantShowsTheCorrelationInTheMaterialWindow) {
  state_->ui.ready = 1;
  auto* c = Main<pui::TextBox>("dNCt");
  auto* cTag = Main<pui::Label>("dN_distr(0)");
  auto* nTag = Main<pui::Label>("dN_distr(1)");
  auto accept = [this](pui::Label* tag, const char* option) {
    Click(tag);
    ASSERT_TRUE(Show("frm_rand")->isVisible());
    ASSERT_TRUE(Show(option)->isVisible()) << option;
    EXPECT_EQ(Cancel(), "&Cancel");
    EXPECT_TRUE(OkEnabled());
    ClickOption(Show(option));
    Click(Show("cmd_ok"));
  };
  accept(nTag, "chk_distr(2)");  // n normal
  EXPECT_EQ(state_->mcs.slots[slot::kN].type, distribution::kNormal);
  EXPECT_EQ(Caption(nTag), "{N10}");

  accept(cTag, "chk_distr(0)");  // "Dependend"
  EXPECT_EQ(state_->mcs.slots[slot::kC].type, distribution::kDependent);
  EXPECT_EQ(Caption(cTag), "{C}");
  EXPECT_EQ(c->Text(), "6.31E-11");
  EXPECT_TRUE(c->Locked());

  accept(cTag, "chk_distr(3)");  // log-normal
  EXPECT_EQ(state_->mcs.slots[slot::kC].type, distribution::kLogNormal);
  EXPECT_EQ(c->Text(), "6.9E-12");
  EXPECT_FALSE(c->Locked());

  accept(cTag, "chk_distr(0)");
  EXPECT_TRUE(c->Locked());
  accept(nTag, "chk_distr(1)");  // n None: C is no longer random either
  EXPECT_EQ(state_->mcs.slots[slot::kN].type, distribution::kNone);
  EXPECT_EQ(state_->mcs.slots[slot::kC].type, distribution::kNone);
  EXPECT_EQ(Caption(cTag), "{\u2013}");
  EXPECT_EQ(c->Text(), "6.9E-12");
  EXPECT_FALSE(c->Locked());
}

// With n random and C dependent, the panel of C shows the relation "log (C) = A + B n" with
// the boxes of A and B inside its frame, clear of the density plot and of the other controls,
// at the test's screen and at 1920 x 1080 pixels. Typed A = -6 and B = -1.5 give at OK, with
// the analysis n = 3: log C = -6 - 1.5 x 3 = -10.5, C = 10^-10.5 = 3.16228E-11, shown with
// three decimals as "3.162E-11".
TEST_F(RandomVariableOpenersTest, CorrelationOfADependentConstantIsSeenAndEdited) {
  for (const auto& [width, height] : {std::pair{12500.0f, 9375.0f}, {28800.0f, 16200.0f}}) {
    SCOPED_TRACE(width);
    if (width != 12500.0f) {
      TearDown();
      Start(width, height);
    }
    state_->ui.ready = 1;
    state_->mcs.slots[slot::kN].type = distribution::kNormal;
    state_->mcs.slots[slot::kC].type = distribution::kDependent;
    Click(Main("dN_distr(0)"));
    QWidget* frame = Show("frm_rand");
    ASSERT_TRUE(frame->isVisible());
    auto inFrame = [frame](const QWidget* w) {
      return QRect(w->mapTo(frame, QPoint(0, 0)), w->size());
    };
    const QRect plot = inFrame(Show("pic_rand"));
    const char* names[] = {"lab_corr(0)", "lab_corr(1)", "lab_corr(2)", "txt_corr(0)",
                           "txt_corr(1)"};
    for (const char* name : names) {
      QWidget* w = Show(name);
      ASSERT_TRUE(w->isVisible()) << name;
      const QRect r = inFrame(w);
      EXPECT_TRUE(frame->rect().contains(r)) << name;
      EXPECT_FALSE(r.intersects(plot)) << name;
      for (QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!other->isVisible() || other == w) continue;
        const std::string otherName = other->objectName().toStdString();
        if (otherName.starts_with("lab_corr") || otherName.starts_with("txt_corr")) continue;
        EXPECT_FALSE(r.intersects(inFrame(other))) << name << " under " << otherName;
      }
    }
    EXPECT_EQ(Caption(Show<pui::Label>("lab_corr(0)")), "log (C) = A + B n");
    Type(Show<pui::TextBox>("txt_corr(0)"), "-6");
    Type(Show<pui::TextBox>("txt_corr(1)"), "-1.5");
    EXPECT_FLOAT_EQ(state_->mcs.correlationA, -6.0f);
    EXPECT_FLOAT_EQ(state_->mcs.correlationB, -1.5f);
    Click(Show("cmd_ok"));
    EXPECT_EQ(Main<pui::TextBox>("dNCt")->Text(), "3.162E-11");
  }
}

}  // namespace
}  // namespace kavro::simulation::ui

namespace kavro::simulation::ui {
namespace {


class DatabaseOpenersTest : public RandomVariableOpenersTest {
 protected:
  void Open(const char* option) {
    Menu("mnu_fatigue");
    if (state_->materialDatabase.batchCount == 0) Click(Main("cmd_data_do"));  // read the file
    if (!Main("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
    ClickOption(Main(option));
    Click(Main("cmd_data_do"));
    ASSERT_TRUE(Main("frm_Fatigue_Dbase")->isVisible());
  }
  material::FcgMaterialSet& Set(int batch, int column) {
    return state_->materialDatabase.batches[batch].sets[column + 1];
  }
};

// Edit mode: the tags of the current data set open the panel on the scratch slots 11 to 15; OK
// writes the distribution into the set's group and tags it, Cancel leaves the set as it was.
TEST_F(DatabaseOpenersTest, EditModeWritesTheChosenDistributionIntoTheCurrentSet) {
  state_->ui.ready = 1;
  Open("chk_Edit_Dbase");
  material::FcgMaterialDatabase& db = state_->materialDatabase;
  // No set current yet: the tag does nothing.
  ASSERT_LT(db.currentColumn, 0);
  Click(Main("dN_distr(6)"));
  EXPECT_FALSE(main_->Show().isVisible());

  Click(Main("Text2(0)"));  // the name cell of the first set
  ASSERT_EQ(db.currentColumn, 0);
  const int batch = db.shownBatch;
  const material::FcgMaterialSet before = Set(batch, 0);
  ASSERT_GT(before.segments[1].n, 0);
  auto* nTag = Main<pui::Label>("dN_distr(6)");
  Click(nTag);
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(state_->mcs.randIndex, 12);
  EXPECT_EQ(Cancel(), "&Cancel");
  EXPECT_TRUE(OkEnabled());
  EXPECT_FALSE(Show("chk_distr(0)")->isVisible());  // no dependent C in the database
  EXPECT_FALSE(Main("frm_data_serv")->isVisible());

  // Normal with a C.O.V. of 0.05: A = 1, B = 0.05.
  ClickOption(Show("chk_distr(2)"));
  Type(Show<pui::TextBox>("txt_distr(0)"), "0.05");
  const float xMin = ShownLimit(1), xMax = ShownLimit(2);
  shots::KavroShot("panel_from_database.png", show.grab());
  Click(Show("cmd_ok"));
  const material::RandomGroup& n = Set(batch, 0).randomN;
  EXPECT_FLOAT_EQ(n.type, 1.0f);
  EXPECT_FLOAT_EQ(n.cov, 0.05f);
  EXPECT_FLOAT_EQ(n.a, 1.0f);
  EXPECT_FLOAT_EQ(n.b, 0.05f);
  EXPECT_FLOAT_EQ(n.xMin, xMin);
  EXPECT_FLOAT_EQ(n.xMax, xMax);
  EXPECT_EQ(Caption(nTag), "{N5}");
  EXPECT_EQ(db.changed, 1);
  EXPECT_TRUE(Main("frm_data_serv")->isVisible());
  EXPECT_EQ(Main<pui::CommandButton>("cmd_Fatigue_Db_Cancel")->Caption(), "E&xit");
  EXPECT_FALSE(show.isVisible());
  // The analysis slot of n is not the database's.
  EXPECT_EQ(state_->mcs.slots[slot::kN].type, distribution::kNone);
  shots::KavroShot("database_after_ok.png", main_->grab());

  // Kc: Weibull chosen, then Cancel: the group stays as it was.
  Click(Main("dN_distr(7)"));
  ASSERT_TRUE(show.isVisible());
  ClickOption(Show("chk_distr(4)"));
  Click(Show("cmd_cancel"));
  EXPECT_FALSE(show.isVisible());
  EXPECT_FLOAT_EQ(Set(batch, 0).randomKc.type, before.randomKc.type);
  EXPECT_FLOAT_EQ(Set(batch, 0).randomKc.cov, before.randomKc.cov);
  EXPECT_TRUE(Main("frm_data_serv")->isVisible());
}

// Browsing only shows a set's distribution ("E&xit", OK disabled); the material window's tags
// do the same for a material selected from a set that carries a random group, and offer
// "&Cancel" and OK for a typed material.
TEST_F(DatabaseOpenersTest, DistributionsOfADatabaseMaterialAreChangedOnlyInTheDatabase) {
  state_->ui.ready = 1;
  Open("chk_Input_Dbase");
  material::FcgMaterialDatabase& db = state_->materialDatabase;
  const int batch = db.markedBatch, column = db.markedSet;
  ASSERT_GE(batch, 1);
  // The marked set carries a log-normal C (C.O.V. 0.3).
  Set(batch, column).randomC = {2, 0.3f, -0.045f, 0.29356f, 0.3f, 3.0f};
  Click(Main(pui::ControlName("Text2", column)));  // marked again: its tags read the set
  ASSERT_EQ(Caption(Main<pui::Label>("dN_distr(5)")), "{L30}");
  const material::FcgMaterialSet before = Set(batch, column);
  Click(Main("dN_distr(5)"));
  ASSERT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(state_->mcs.randIndex, 11);
  EXPECT_EQ(Cancel(), "E&xit");
  EXPECT_FALSE(OkEnabled());
  EXPECT_TRUE(Show<pui::OptionButton>("chk_distr(3)")->Value());
  EXPECT_EQ(Show<pui::Label>("Distr_Var")->Caption(), "Variability of the Paris Constant,  C: {L30}");
  Click(Show("cmd_cancel"));
  EXPECT_FALSE(main_->Show().isVisible());
  EXPECT_FLOAT_EQ(Set(batch, column).randomC.type, before.randomC.type);
  EXPECT_EQ(db.changed, 0);
  Main("frm_Fatigue_Dbase")->hide();

  struct Case {
    int source;  // 1 the database, 2 typed
    const char* cancel;
    bool ok;
  };
  for (const Case& c : {Case{1, "E&xit", false}, Case{2, "&Cancel", true}}) {
    SCOPED_TRACE(c.source);
    state_->material.source = static_cast<std::int16_t>(c.source);
    state_->material.selectedBatch = static_cast<std::int16_t>(c.source == 1 ? batch : 0);
    state_->material.selectedSet = static_cast<std::int16_t>(column);
    Click(Main("dN_distr(2)"));
    ASSERT_TRUE(main_->Show().isVisible());
    EXPECT_EQ(state_->mcs.randIndex, slot::kKc);
    EXPECT_EQ(Cancel(), c.cancel);
    EXPECT_EQ(OkEnabled(), c.ok);
    Click(Show("cmd_cancel"));
    EXPECT_FALSE(main_->Show().isVisible());
  }
  // Another variable afterwards is offered OK again, also after the window's close box left a
  // panel that only showed.
  state_->material.source = 1;
  state_->material.selectedBatch = static_cast<std::int16_t>(batch);
  Click(Main("dN_distr(2)"));
  EXPECT_FALSE(OkEnabled());
  main_->Show().close();
  Settle();
  EXPECT_FALSE(main_->Show().isVisible());
  Click(Main("Crack_distr(0)"));
  ASSERT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(Cancel(), "&Cancel");
  EXPECT_TRUE(OkEnabled());
}

}  // namespace
}  // namespace kavro::simulation::ui

namespace kavro::simulation::ui {
namespace {

// The readouts of the results page follow the screen when the secondary window loads: with both
// screen factors away from 1 a field of 1100 x 285 twips becomes 1100 x wide, its height stays
// (the font factor is not below 1) and every font is its design size times the font factor; on
// the design screen (factors 1) nothing changes. A second Load after an unload starts from the
// design sizes again instead of scaling twice.
TEST_F(RandomVariableOpenersTest, ResultReadoutsFollowTheScreenAtEveryLoadOfTheSecondaryWindow) {
  const pui::TextBox designField(nullptr, "design_field");
  const pui::Label designLabel(nullptr, "design_label", "");
  const double fieldPoints = designField.font().pointSizeF();
  const double labelPoints = designLabel.font().pointSizeF();
  struct Case {
    float screenWidth, screenHeight;
    bool scaled;
  };
  for (const Case& c : {Case{12500, 9375, false}, Case{15625, 11719, true}}) {
    SCOPED_TRACE(c.screenWidth);
    TearDown();
    Start(c.screenWidth, c.screenHeight);
    const shell::DisplaySettings& d = state_->display;
    if (c.scaled) {
      ASSERT_GT(d.horizontalFactor, 1.1f);
      ASSERT_GT(d.verticalFactor, 1.1f);
      ASSERT_GT(d.fontFactor, 1.0f);
    } else {
      ASSERT_EQ(d.horizontalFactor, 1.0f);
    }
    const double width = c.scaled ? 1100.0 * d.horizontalFactor : 1100.0;
    const double font = c.scaled ? d.fontFactor : 1.0;
    auto* page = windows_->mcsResults;
    ASSERT_NE(page, nullptr);
    for (int load = 0; load < 2; ++load) {
      SCOPED_TRACE(load);
      for (int i = 0; i < 3; ++i) {
        // One pixel is 15 twips.
        EXPECT_NEAR(pui::Width(page->Field(i)), width, 15);
        EXPECT_NEAR(pui::Height(page->Field(i)), 285, 15);
        EXPECT_NEAR(page->Field(i)->font().pointSizeF(), fieldPoints * font, 1e-3);
      }
      for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(page->Label(i)->font().pointSizeF(), labelPoints * font, 1e-3);
      }
      ASSERT_TRUE(main_->Show().Unload());
      main_->Show();  // loaded again
    }
  }
}

}  // namespace
}  // namespace kavro::simulation::ui

namespace kavro::simulation::ui {
namespace {

// The crack shape a/c: a normal C.O.V. of 0.5 gives the range 1 -+ 4 x 0.5 = -1 to 3, cut to
// 0.01 below and, for the shape, to the largest aspect ratio 2 above; a larger Xmax is refused
// naming that ratio. Choosing None shows "0", "1", "1" in locked fields, and the check that
// follows writes both limits as "1.0" with A = 1, B = 0 and the none tag.
TEST_F(RandomVariableOpenersTest, CrackShapeLimitsStopAtTheLargestAspectRatioAndNoneLocksTheFields) {
  state_->ui.ready = 1;
  ASSERT_DOUBLE_EQ(state_->geometry.maxAspectRatio, 2.0);
  Main<pui::Label>("Crack_distr(1)")->Click();  // shown only for some targets
  Settle();
  ASSERT_TRUE(Show("frm_rand")->isVisible());
  EXPECT_EQ(state_->mcs.randIndex, slot::kAspectRatio);
  auto* cov = Show<pui::TextBox>("txt_distr(0)");
  auto* xmin = Show<pui::TextBox>("txt_distr(1)");
  auto* xmax = Show<pui::TextBox>("txt_distr(2)");
  ClickOption(Show("chk_distr(2)"));  // normal
  Type(cov, "0.5");
  EXPECT_EQ(xmin->Text(), "0.01");
  EXPECT_EQ(xmax->Text(), "2.0");
  const std::size_t asked = prompter_.asked().size();
  Type(xmax, "2.5");
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Xmax out of range (0.01 - 2).");
  EXPECT_EQ(prompter_.asked().back().title, "Truncate Distribution");
  EXPECT_EQ(xmax->Text(), "2.0");

  ClickOption(Show("chk_distr(1)"));  // none
  EXPECT_EQ(cov->Text(), "0");
  EXPECT_EQ(xmin->Text(), "1.0");
  EXPECT_EQ(xmax->Text(), "1.0");
  for (pui::TextBox* f : {cov, xmin, xmax}) EXPECT_TRUE(f->Locked());
  EXPECT_FLOAT_EQ(state_->mcs.panelA, 1.0f);
  EXPECT_FLOAT_EQ(state_->mcs.panelB, 0.0f);
  EXPECT_EQ(Show<pui::Label>("Distr_Var")->Caption(), "Variability of the Crack Shape,  a/c: {\u2013}");
  Click(Show("cmd_ok"));
  EXPECT_EQ(state_->mcs.slots[slot::kAspectRatio].type, distribution::kNone);
  EXPECT_FLOAT_EQ(state_->mcs.slots[slot::kAspectRatio].xMax, 1.0f);
}

// Each opening of the panel shows the values of the slot it opens on, on a screen where the
// window's controls are scaled (factors about 1.3): the captions of B and A are the slot's own
// (a normal 0.2: B = 0.2, A = 1; a shifted exponential 0.25: B = 1/0.25 = 4, A = 0.75), a slot
// of type None shows C.O.V. 0 with B = 0 and A = 1 whatever slot was shown before, and OK and
// Cancel have the size the window's load gives them (1095 x 375 twips times the factors), also
// when the panel is opened from the geometry picker, which sizes the same two buttons its way.
TEST_F(RandomVariableOpenersTest, EachOpeningShowsItsSlotsValuesAndTheButtonsAtTheScreensSize) {
  TearDown();
  Start(15625, 11719);
  const shell::DisplaySettings& d = state_->display;
  ASSERT_GT(d.horizontalFactor, 1.1f);
  ASSERT_GT(d.verticalFactor, 1.1f);
  state_->ui.ready = 1;
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  auto* cov = Show<pui::TextBox>("txt_distr(0)");
  auto* b = Show<pui::Label>("Distr_par(1)");
  auto* a = Show<pui::Label>("Distr_par(2)");
  const auto expectButtons = [&](const char* opening) {
    for (const char* name : {"cmd_ok", "cmd_cancel"}) {
      QWidget* button = Show(name);
      EXPECT_TRUE(button->isVisible()) << opening << " " << name;
      // One pixel is 15 twips.
      EXPECT_NEAR(pui::Width(button), 1095.0 * d.horizontalFactor, 15) << opening << " " << name;
      EXPECT_NEAR(pui::Height(button), 375.0 * d.verticalFactor, 15) << opening << " " << name;
    }
  };
  struct Opening {
    const char* tag;
    const char* cov;
    const char* b;
    const char* a;
  };
  const auto expectShown = [&](const Opening& o) {
    EXPECT_EQ(cov->Text(), o.cov) << o.tag;
    EXPECT_EQ(b->Caption(), o.b) << o.tag;
    EXPECT_EQ(a->Caption(), o.a) << o.tag;
  };
  const Opening crackNormal{"Crack_distr(0)", "0.20", "STDV:     B =  0.2", "Mean:     A =  1.0"};
  const Opening cExponential{"dN_distr(0)", "0.25", "Shape:    B =  4.0", "Shift:       A =  0.75"};
  const Opening nNone{"dN_distr(1)", "0", "STDV:     B =  0.0", "Mean:     A =  1.0"};

  // The initial crack made normal 0.2, C shifted exponential 0.25.
  Click(Main(crackNormal.tag));
  ASSERT_TRUE(Show("frm_rand")->isVisible());
  expectButtons("first opening");
  ClickOption(Show("chk_distr(2)"));
  Type(cov, "0.2");
  expectShown(crackNormal);
  Click(Show("cmd_ok"));
  Click(Main(cExponential.tag));
  ASSERT_TRUE(Show("frm_rand")->isVisible());
  ClickOption(Show("chk_distr(5)"));
  Type(cov, "0.25");
  expectShown(cExponential);
  Click(Show("cmd_ok"));
  ASSERT_EQ(state_->mcs.slots[slot::kN].type, distribution::kNone);

  // Each slot opened after another shows its own values.
  for (const Opening& o : {nNone, crackNormal, nNone, cExponential, crackNormal}) {
    Click(Main(o.tag));
    ASSERT_TRUE(Show("frm_rand")->isVisible()) << o.tag;
    expectShown(o);
    expectButtons(o.tag);
    Click(Show("cmd_cancel"));
  }

  // The geometry picker with a welded joint, then the panel from its weld Kt tag (None).
  Menu("mnu_geometry");
  Main<pui::OptionButton>("chk_der1(1)")->SetValue(true);  // welded joints
  Main<pui::OptionButton>("chk_der(2)")->SetValue(true);   // the stiffener
  Click(Main("cmd_geom_show"));
  ASSERT_TRUE(Show("frm_geom")->isVisible());
  Click(Show("geom_distr"));
  ASSERT_TRUE(Show("frm_rand")->isVisible());
  EXPECT_EQ(state_->mcs.randIndex, slot::kWeldKt);
  expectShown({"geom_distr", "0", "STDV:     B =  0.0", "Mean:     A =  1.0"});
  expectButtons("from the picker");
}

// In US units the correlation's B is typed per ksi: -1 is stored as -1 / (1 / 6.895) = -6.895.
TEST_F(RandomVariableOpenersTest, CorrelationSlopeTypedInUsUnitsIsStoredPerMegapascal) {
  state_->ui.ready = 1;
  state_->display.stressFactor = 1.0f / 6.895f;
  state_->mcs.slots[slot::kN].type = distribution::kNormal;
  state_->mcs.slots[slot::kC].type = distribution::kDependent;
  Click(Main("dN_distr(0)"));
  auto* b = Show<pui::TextBox>("txt_corr(1)");
  ASSERT_TRUE(b->isVisible());
  Type(b, "-1");
  EXPECT_NEAR(state_->mcs.correlationB, -6.895f, 1e-4);
  EXPECT_EQ(b->Text(), "-6.895");
}

}  // namespace
}  // namespace kavro::simulation::ui
