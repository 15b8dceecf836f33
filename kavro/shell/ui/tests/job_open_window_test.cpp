// File > "&Open..." of the example job shows the job in the main window as if it had been
// entered: the loading window of its constant amplitude, the material window's segment count,
// the sketch of its plate with a semi-elliptical crack, the SI check mark and the input check.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/tests/started_form_main_test.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class JobOpenWindowTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow(
        "kavro_job_open_", false, {"plate_surface_crack.prs", "kavro.dat", "zebdt.dat", "zebhs.2"}));
    QApplication::processEvents();
  }

};

TEST_F(JobOpenWindowTest, TheOpenedJobIsShownInTheMainWindow) {
  // Another state of the windows first: the history window up, the US mark set.
  Control("frm_Hist")->show();
  Control("frm_Spectr")->hide();
  Control<ui::Label>("dN_CGlaw(1)")->SetCaption("of 4");
  window_->menus().Find("mnu_UN", 0)->SetChecked(false);
  window_->menus().Find("mnu_UN", 1)->SetChecked(true);
  Control<ui::OptionButton>("chk_der1(2)")->SetValue(true);  // a cylinder
  Control<ui::OptionButton>("chk_szc(1)")->SetValue(true);   // an edge crack
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "plate_surface_crack.prs").string()));
    window_->menus().Find("mnu_start", 0)->action()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(state_->problem.loadingKind, engine::loading_kind::kConstant);
  // A constant amplitude is shown in the spectrum window.
  EXPECT_TRUE(Control("frm_Spectr")->isVisible());
  EXPECT_FALSE(Control("frm_Hist")->isVisible());
  // Three da/dN segments: "of", then the count with its sign place.
  EXPECT_EQ(Control<ui::Label>("dN_CGlaw(1)")->Caption(), "of  3");
  // The plate with a semi-elliptical crack in the geometry window.
  EXPECT_EQ(Control<ui::Frame>("frm_Geom")->Caption(), "Crack:  Semi-Elliptical");
  EXPECT_EQ(state_->geometry.sketchMode, 1);
  // The panel's buttons on the job's plate with a semi-elliptical crack.
  EXPECT_EQ(state_->geometry.category, 1);
  EXPECT_EQ(state_->geometry.crackCase, 1);
  EXPECT_TRUE(Control<ui::OptionButton>("chk_der1(0)")->Value());
  EXPECT_TRUE(Control<ui::OptionButton>("chk_szc(0)")->Value());
  // The job is in SI units.
  EXPECT_TRUE(window_->menus().Find("mnu_UN", 0)->Checked());
  EXPECT_FALSE(window_->menus().Find("mnu_UN", 1)->Checked());
  // The sample size in plain digits.
  EXPECT_EQ(Control<ui::TextBox>("No_simult")->Text(), "10000");
}

// A job whose material came from the database takes its set from the database again when the
// Material Database panel shows the job's batch.
TEST_F(JobOpenWindowTest, AJobMaterialFromTheDatabaseIsTakenAgainFromTheShownBatch) {
  // The job: material source 1, batch 1, set 1 (column 0); its Kc differs from the set's.
  std::ifstream in(folder_ / "plate_surface_crack.prs", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("\"Ferrite-pearlite steel\"\r\n 0  0  0 ");
  ASSERT_NE(at, std::string::npos);
  text.replace(text.find(" 0  0  0 ", at), 9, " 1  1  0 ");
  text.replace(text.find("  80  0  .5", at), 11, "  77  0  .5");
  std::ofstream(folder_ / "from_database.prs", std::ios::binary) << text;

  // The database read and its batch 1 shown in the panel, then closed.
  window_->menus().Item("mnu_fatigue")->SetEnabled(true);
  window_->menus().Item("mnu_fatigue")->action()->trigger();
  QTest::mouseClick(Control<ui::CommandButton>("cmd_data_do"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_GT(state_->materialDatabase.batchCount, 0);
  window_->Panels().materialDatabase->Open(material::ui::MaterialDatabasePanel::Mode::kBrowse);
  ASSERT_EQ(state_->materialDatabase.shownBatch, 1);
  const float setKc = state_->materialDatabase.batches[1].sets[1].kc;
  ASSERT_NE(setKc, 77.0f);
  QTest::mouseClick(Control<ui::CommandButton>("cmd_Fatigue_Db_Cancel"), Qt::LeftButton);
  QApplication::processEvents();

  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "from_database.prs").string()));
    window_->menus().Find("mnu_start", 0)->action()->trigger();
    QApplication::processEvents();
  }
  EXPECT_EQ(state_->material.selectedBatch, 1);
  EXPECT_EQ(state_->material.selectedSet, 0);
  EXPECT_FLOAT_EQ(state_->material.toughness, setKc);
}

// A job saved in US units opened in an SI session switches the window as the Units menu
// does: the check mark, the unit captions and factors, the values shown in the new units
// (the job's amplitude of 50 MPa as 50 / 6.895 = 7.25 ksi, its initial crack of 0.5 mm as
// 0.5 / 25.4 = 0.0197 in), and, for a critical-crack job, the crack size found by the last
// run hidden with Print Summary and Print Screen disabled, since it was shown in millimetres.
TEST_F(JobOpenWindowTest, AJobSavedInUsUnitsSwitchesTheWindowToUs) {
  std::ifstream in(folder_ / "plate_surface_crack.prs", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("\r\n 1  2  1 \r\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 13, "\r\n 3.937008E-02  2  1 \r\n");
  const std::size_t options = text.find("\r\n 1  1  1  1  3  3  1  0  2  0 \r\n");
  ASSERT_NE(options, std::string::npos);
  text[options + 3] = '3';  // the critical crack
  std::ofstream(folder_ / "us_job.prs", std::ios::binary) << text;
  ASSERT_TRUE(window_->menus().Find("mnu_UN", 0)->Checked());
  // The result of a critical-crack run in millimetres on the screen.
  Control("CrackACR(0)")->show();
  Control("CrackACR(1)")->show();
  window_->menus().Item("mnu_prnsum")->SetEnabled(true);
  window_->menus().Item("mnu_form")->SetEnabled(true);

  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "us_job.prs").string()));
    window_->menus().Find("mnu_start", 0)->action()->trigger();
    QApplication::processEvents();
  }
  ASSERT_EQ(state_->problem.target, 3);
  const DisplaySettings& d = state_->display;
  EXPECT_EQ(d.unitSystem, unit_system::kUs);
  EXPECT_EQ(d.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(d.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(d.stressCaption, "ksi");
  EXPECT_EQ(d.lengthCaption, "in");
  EXPECT_FALSE(window_->menus().Find("mnu_UN", 0)->Checked());
  EXPECT_TRUE(window_->menus().Find("mnu_UN", 1)->Checked());
  EXPECT_EQ(state_->loading.unitCaption, "ksi");
  EXPECT_EQ(Control<ui::TextBox>("SSmaxt(0)")->Text(), "7.25");
  // 0.5 mm in inches through the US length mask of Settings > Units, "###0.0#####".
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(0)")->Text(), "0.019685");
  EXPECT_FALSE(Control("CrackACR(0)")->isVisible());
  EXPECT_FALSE(Control("CrackACR(1)")->isVisible());
  EXPECT_FALSE(window_->menus().Item("mnu_prnsum")->Enabled());
  EXPECT_FALSE(window_->menus().Item("mnu_form")->Enabled());
}

// The other way round: the example job, saved in SI units, opened in a US session gives the
// SI captions and values back (amplitude 50.0 MPa, initial crack 0.5 mm) and the mark on
// "S&I".
TEST_F(JobOpenWindowTest, AJobSavedInSiUnitsSwitchesAUsWindowToSi) {
  window_->menus().Find("mnu_UN", 1)->action()->trigger();
  QApplication::processEvents();
  ASSERT_EQ(state_->display.unitSystem, unit_system::kUs);
  prompter_.AddAnswer(rt::Answer::No);  // the unit switch changed the problem: not kept
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "plate_surface_crack.prs").string()));
    window_->menus().Find("mnu_start", 0)->action()->trigger();
    QApplication::processEvents();
  }
  const DisplaySettings& d = state_->display;
  EXPECT_EQ(d.unitSystem, unit_system::kSi);
  EXPECT_EQ(d.stressFactor, 1.0f);
  EXPECT_EQ(d.lengthCaption, "mm");
  EXPECT_EQ(state_->loading.unitCaption, "MPa");
  EXPECT_TRUE(window_->menus().Find("mnu_UN", 0)->Checked());
  EXPECT_FALSE(window_->menus().Find("mnu_UN", 1)->Checked());
  EXPECT_EQ(Control<ui::TextBox>("SSmaxt(0)")->Text(), "50.0");
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(0)")->Text(), "0.5");
  EXPECT_EQ(Control<ui::Label>("SSmax(0)")->Caption().find("ksi"), std::string::npos);
}

}  // namespace
}  // namespace kavro::shell
