// The analysis window, the Run menu and the boxes around them driven through the program as
// main() composes it: a run whose window is closed by its close box, the Run menu after a
// broken-off Monte Carlo run and after a refused sample count, the control-output rows at
// three screen sizes, long titles in their boxes, the mean-or-minimum boxes, Print Summary
// after Show Last, and the place of the results page when its plot changes.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/testing/gui/gestures.h"
#include "platform/draw/target_print_line.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/engine/control_output.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;
namespace shots = platform::ui::testing;

// A print line on a picture that keeps the right-most point its texts reach.
class ExtentLine : public platform::draw::TargetPrintLine {
 public:
  using TargetPrintLine::TargetPrintLine;
  double right = 0;

 protected:
  void Put(std::string_view text) override {
    TargetPrintLine::Put(text);
    right = std::max(right, Target().CurrentX());
  }
};

class AnalysisWindowTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_analysis_window_", true);
    CopyExamples();
  }

  void StartProgram(int widthPixels = 1024, int heightPixels = 768) {
    StartOnScreen(widthPixels, heightPixels);
  }

  // Kt normal with a coefficient of variation of 0.05 (the random-variable panel that the tag
  // beside Kt opens): a probabilistic problem's one random variable.
  void MakeKtRandom() {
    Click("SCF_distr");
    ClickShow("chk_distr(2)");
    TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.05");
    ClickShow("cmd_ok");
    ASSERT_TRUE(window().isVisible());
  }

  // Define Problem: a single case of the given loading kind ("chk_constant", "chk_spectrum",
  // ...), deterministic or probabilistic; the Calculate menu made ready.
  void DefineProblem(const std::string& loading, bool probabilistic) {
    Menu("mnu_target");
    ASSERT_TRUE(Visible("frm_analysis"));
    Click("chk_single");
    Click(probabilistic ? "chk_SCF" : "chk_load");
    Click(loading);
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  }

  bool RunEnabled() { return window().menus().Item("mnu_Run")->Enabled(); }

  // Into a box by a click, its text deleted, `text` typed, Tab out.
  void Retype(const std::string& name, const std::string& text) {
    auto* box = Control<pui::TextBox>(name);
    Click(box, name);
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Delete);
    Settle();
  }
};

// Run > Calculate, then the analysis window closed as the window manager closes it: the main
// window comes back and the next Calculate runs (its analysis window comes up and Continue
// shows the life), both when the run waited for "&Continue" and when the window was closed
// while the step-through control output waited for "&Next".
TEST_F(AnalysisWindowTest, ClosedAnalysisWindowLeavesCalculateWorking) {
  StartProgram();
  DefineProblem("chk_constant", false);
  shell::FormShow& show = Show();

  Menu("mnu_calculate");
  ASSERT_TRUE(show.isVisible());
  ASSERT_TRUE(ShowControl("Cmd_Cont")->isVisible());
  show.close();
  Settle();
  ASSERT_TRUE(window().isVisible());
  EXPECT_FALSE(show.isVisible());
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  Menu("mnu_calculate");
  EXPECT_TRUE(show.isVisible()) << "Calculate did nothing after the window was closed";
  ClickShow("Cmd_Cont");
  EXPECT_TRUE(Visible("Result"));
  EXPECT_FALSE(window().Panels().runCommands->RunActive());

  // The step-through output on the screen, its window closed while a page waits for "&Next".
  Menu("mnu_CO");
  ASSERT_TRUE(Visible("frm_CO"));
  Click("chk_CO_Screen");
  bool closedOnAPage = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* next = show.findChild<QWidget*>("cmd_CO");
    if (!closedOnAPage && next != nullptr && next->isVisible()) {
      closedOnAPage = true;
      show.close();
    }
  });
  closer.start(0);
  Click("cmd_CO_OK");
  closer.stop();
  ASSERT_TRUE(closedOnAPage);
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(show.isVisible()) << "the run brought its closed window back";
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  EXPECT_EQ(state().ui.controlOutputDestination, engine::control_output::kNone);
  Menu("mnu_calculate");
  EXPECT_TRUE(show.isVisible()) << "Calculate did nothing after the window was closed";
  ClickShow("Cmd_Cont");
  EXPECT_TRUE(Visible("Result"));
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  for (const auto& q : prompter().asked()) ADD_FAILURE() << "message: " << q.text;
}

// The Run menu comes back whenever no box is being edited and no run is under way: after a
// Monte Carlo run broken off with "&Break" (its countdown wrote into the sample-size box), and
// after "MCS Options" is left by "&Cancel" once a sample count was refused; "&Run" is then
// enabled and Calculate opens "MCS Options" again.
TEST_F(AnalysisWindowTest, RunMenuComesBackAfterBreakAndAfterARefusedSampleCount) {
  StartProgram();
  DefineProblem("chk_constant", true);
  MakeKtRandom();

  // A run of the sample size shown, broken off between its phases.
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  const std::int32_t samples = state().simulation.samplesRequested;
  ASSERT_GT(samples, 2);
  Click("cmd_MCS_opt(0)");
  ASSERT_EQ(state().simulation.sampleCounter, 1);
  auto* breakButton = Control<pui::CommandButton>("cmd_MCS_opt(1)");
  ASSERT_EQ(breakButton->Caption(), "&Break");
  QTimer::singleShot(0, breakButton, [breakButton] { breakButton->Press(); });
  ClickShow("Cmd_Cont");
  ASSERT_LT(state().simulation.sampleCounter, samples);
  ASSERT_TRUE(window().isVisible());
  EXPECT_FALSE(window().Panels().runCommands->RunActive());
  EXPECT_FALSE(Control<pui::TextBox>("No_simult")->hasFocus());
  EXPECT_TRUE(RunEnabled()) << "Run stays disabled after Break";
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));

  // A refused sample count, then Cancel.
  const std::size_t before = prompter().asked().size();
  Type("No_simult", "50");
  ASSERT_EQ(prompter().asked().size(), before + 1);
  EXPECT_EQ(prompter().asked().back().text, "Sorry, Data is Incorrect! (No<100)");
  Click("cmd_MCS_opt(1)");
  EXPECT_FALSE(Visible("Frm_MCS_opt"));
  EXPECT_EQ(state().simulation.samplesRequested, samples);
  EXPECT_TRUE(RunEnabled()) << "Run stays disabled after a refused sample count";
  Menu("mnu_calculate");
  EXPECT_TRUE(Visible("Frm_MCS_opt"));
}

// The step-through control output on the screen, at the screen sizes the program meets: the
// point row and the cycle row each in their own half of the plot, side by side, and the
// widest rows their masks give (five-digit indexes and stresses with their sign, strains and
// damages with two-digit exponents: "-99999.99", "9.9999E-37") printed with the picture's own
// font and position end inside the picture, under the tab stops of both analyses; the
// captions above each row fit their labels.
TEST_F(AnalysisWindowTest, ControlOutputRowsShowEveryColumnWhole) {
  for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080), QSize(800, 600)}) {
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    SCOPED_TRACE(size);
    StartProgram(screen.width(), screen.height());
    DefineProblem("chk_constant", false);
    Menu("mnu_CO");
    ASSERT_TRUE(Visible("frm_CO"));
    Click("chk_CO_Screen");
    bool measured = false;
    int pages = 0;
    QTimer page;
    QObject::connect(&page, &QTimer::timeout, [&] {
      auto* next = Show().findChild<pui::CommandButton*>("cmd_CO");
      auto* cont = Show().findChild<pui::CommandButton*>("Cmd_Cont");
      if (measured || next == nullptr || cont == nullptr) return;
      // A few pages on (or the last page, which has no "&Next"), both rows hold a row of the
      // run.
      const bool lastPage = !next->isVisible() && cont->isVisible() && pages > 0;
      if (!lastPage && !next->isVisible()) return;
      if (!lastPage && ++pages < 6) {
        next->Press();
        return;
      }
      measured = true;
      auto* plot = ShowControl<pui::PictureBox>("pic_master");
      shots::SaveShot(shots::kTivenShots,
                      QString::fromStdString("control_output_" + size + ".png"), Show().grab());
      QRect columns[2];
      for (int c = 0; c < 2; ++c) {
        auto* picture = ShowControl<pui::PictureBox>("pic_CO_" + std::to_string(c));
        columns[c] = picture->geometry();
        EXPECT_TRUE(plot->rect().contains(columns[c])) << "pic_CO_" << c << " leaves the plot";
        EXPECT_GT(columns[c].width(), 0.45 * plot->width()) << "pic_CO_" << c;
        for (const auto style :
             {engine::RowStyle::kStressDriven, engine::RowStyle::kStrainDriven}) {
          picture->Cls();
          picture->MoveTo(100, 20);
          ExtentLine line(*picture);
          if (c == 0) {
            engine::PrintScreenPointRow(line, style, {99999, -99999.99, -99999.99, -9.9999e-10});
          } else {
            engine::PrintScreenCycleRow(line, style,
                                        {99999, -99999.99, -99999.99, 9.9999e-10, 9.9999e-37f});
          }
          EXPECT_LE(line.right, picture->ScaleLeft() + picture->ScaleWidth())
              << "pic_CO_" << c << " cuts its row at font size " << picture->GetFont().size;
        }
        picture->Cls();
        for (int i = 2 * c; i < 2 * c + 2; ++i) {
          auto* label = ShowControl<pui::Label>("lab_CO(" + std::to_string(i) + ")");
          const int text = label->fontMetrics().horizontalAdvance(
              QString::fromStdString(label->Caption()));
          EXPECT_LE(text, label->width()) << "lab_CO(" << i << ") cuts " << label->Caption();
        }
      }
      EXPECT_FALSE(columns[0].intersects(columns[1]));
      cont->Press();  // the run goes on without output
    });
    page.start(0);
    Click("cmd_CO_OK");
    page.stop();
    ASSERT_TRUE(measured);
    ClickShow("Cmd_Cont");
    EXPECT_TRUE(Visible("Result"));
  }
}

// A title shows its start whenever it is set (the caret at 0, and a title longer than its
// box ends in "..." rather than losing its first letters): the loading title of database
// record 1 ("... Spectrum, 8 steps"), the material name of a database set (also when
// Check/Change Input Data shows the windows again), and that name with " + Kbd" once its data
// are typed at the keyboard.
TEST_F(AnalysisWindowTest, TitleBoxesShowTheStartOfALongTitle) {
  StartProgram();
  DefineProblem("chk_spectrum", false);
  auto expectStart = [this](const char* name, const std::string& title, const char* step) {
    SCOPED_TRACE(step);
    auto* box = Control<pui::TextBox>(name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), title) << name;
    EXPECT_EQ(box->cursorPosition(), 0) << name << " shows the end of " << title;
    const std::string shown = box->ShownText().toStdString();
    const bool whole = shown == title;
    EXPECT_TRUE(whole || (shown.size() > 3 && shown.ends_with("...") &&
                          title.starts_with(shown.substr(0, shown.size() - 3))))
        << name << " shows \"" << shown << "\" of " << title;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->ShownText()), box->TextRoom()) << name;
  };
  ChooseLoadingRecord1();
  expectStart("Loadt", state().loading.title, "loading record chosen");
  // The material database: the second set.
  Menu("mnu_fatigue");
  Click("chk_Read_Dbase");
  Click("cmd_data_do");
  Menu("mnu_fatigue");
  Click("chk_Input_Dbase");
  Click("cmd_data_do");
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Click("Text5(1)");
  Click("cmd_fatigue_Db_OK");
  ASSERT_EQ(state().material.source, 1);
  const std::string name = state().material.name;
  expectStart("Materialt", name, "material set chosen");
  // The input windows shown again by Check/Change Input Data.
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  expectStart("Materialt", name, "input windows shown for a check");
  // Its modulus typed at the keyboard: the set is abandoned, the name marked " + Kbd".
  prompter().AddAnswer(rt::Answer::Yes);
  Click("CycEt");
  expectStart("Materialt", name + " + Kbd", "material typed at the keyboard");
}

// A subject longer than the analysis window's input panel ends in "..." inside the panel: the
// ink of its line (the foot of the panel picture) stops short of the picture's right edge by
// about the headings' indent, at both screen sizes.
TEST_F(AnalysisWindowTest, ALongSubjectEndsInsideTheInputPanel) {
  const std::string subject =
      "Rear axle stub shaft with shoulder fillet under rotating bending, series B";
  const struct {
    int width, height;
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width));
    StartProgram(screen.width, screen.height);
    DefineProblem("chk_constant", false);
    TypeInDataBox("Subj", "Subjt", subject);
    ASSERT_EQ(state().problem.subject, subject);
    Menu("mnu_calculate");
    auto* panel = ShowControl<pui::PictureBox>("pic_master1");
    ASSERT_NE(panel, nullptr);
    const QImage image = panel->Image();
    const QRgb back = image.pixel(image.width() - 1, image.height() - 1);
    int right = -1;
    for (int row = static_cast<int>(0.85 * image.height()); row < image.height(); ++row) {
      for (int col = 0; col < image.width(); ++col) {
        if (image.pixel(col, row) != back) right = std::max(right, col);
      }
    }
    // The subject is drawn, and ends an indent (200 twips at the font factor) from the edge.
    const int indent = static_cast<int>(200 * state().display.fontFactor / 15);
    EXPECT_GT(right, image.width() / 2);
    EXPECT_LE(right, image.width() - 1 - indent + 1) << "picture " << image.width() << " wide";
    ClickShow("Cmd_Cont");
  }
}

// The mean-or-minimum boxes of the spectrum and of the distribution window refuse nothing:
// an empty text or one without a number stores 0, a text that starts with a number stores that
// number (the record's stresses are in MPa, shown as stored), and no message comes up.
TEST_F(AnalysisWindowTest, MeanBoxesReadATextWithoutANumberAsZero) {
  StartProgram();
  DefineProblem("chk_spectrum", false);
  ChooseLoadingRecord1();
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  ASSERT_EQ(state().loading.inputDisplayFactor, 1.0f);
  struct Case {
    const char* typed;
    float stored;
  };
  const Case cases[] = {{"40", 40}, {"", 0}, {"55", 55}, {"abc", 0}, {"12abc", 12}, {"-", 0}};
  auto run = [&](const char* box) {
    for (const Case& c : cases) {
      const std::size_t asked = prompter().asked().size();
      Retype(box, c.typed);
      EXPECT_EQ(prompter().asked().size(), asked)
          << box << " \"" << c.typed << "\": " << prompter().asked().back().text;
      EXPECT_FLOAT_EQ(state().loading.base, c.stored) << box << " \"" << c.typed << "\"";
    }
  };
  ASSERT_TRUE(Visible("frm_Spectr"));
  run("SSmeant");
  // The distribution of the record, chosen from the spectrum's pop-up.
  {
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Display Loading Distribution"));
    auto* picture = Control("Pic_Spectr");
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(picture->width() / 2, 8));
    Settle();
    ASSERT_EQ(closer.pending(), 0u);
  }
  ASSERT_TRUE(Visible("frm_Distr"));
  run("DTmeant");
}

// Results > Monte Carlo > Show Last offers Print Summary only while the inputs are those of
// the run it shows: right after the run, and after Back without a change, it is enabled; once
// Kt is changed the summary would print the new Kt beside the old run's lives, so Show Last
// leaves it disabled.
TEST_F(AnalysisWindowTest, ShowLastOffersTheSummaryOnlyForTheRunsOwnInputs) {
  StartProgram();
  DefineProblem("chk_constant", true);
  TypeInDataBox("SSmax(0)", "SSmaxt(0)", "200");
  MakeKtRandom();
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Type("No_simult", "100");
  Click("cmd_MCS_opt(0)");
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().simulation.status, 0);
  ASSERT_EQ(state().ui.secondaryMode, 5);
  // The page comes up with the focus in its first readout, which holds Print back while it is
  // edited; Enter leaves it.
  auto leaveReadout = [this] {
    auto* readout = ShowControl<pui::TextBox>("Res_probT(0)");
    if (!readout->hasFocus()) return;
    QTest::keyClick(readout, Qt::Key_Return);
    Settle();
  };
  pui::MenuItem* summary = Show().menus().Item("mnu_prt_res");
  leaveReadout();
  EXPECT_TRUE(summary->Enabled());
  ShowMenu("mnu_back");
  ASSERT_TRUE(window().isVisible());
  Menu("mnu_MCSres_L");
  ASSERT_TRUE(Show().isVisible());
  leaveReadout();
  EXPECT_TRUE(summary->Enabled()) << "the inputs are still those of the run";
  ShowMenu("mnu_back");
  TypeInDataBox("SCF(0)", "SCFt(0)", "2.8");
  ASSERT_FLOAT_EQ(state().notch.ktMax, 2.8f);
  Menu("mnu_MCSres_L");
  ASSERT_TRUE(Show().isVisible());
  EXPECT_FALSE(summary->Enabled()) << "Print Summary offered beside another problem's inputs";
  leaveReadout();
  EXPECT_FALSE(summary->Enabled()) << "Print Summary offered beside another problem's inputs";
}

// The Monte Carlo results page stays where it is when another plot of it is chosen: the page
// of an opened results file, the window moved by the user, then the log-normal probability
// plot from the page's pop-up.
TEST_F(AnalysisWindowTest, ResultsPageStaysPutWhenThePlotChanges) {
  StartProgram();
  DefineProblem("chk_constant", true);
  const std::filesystem::path file = folder_ / "run.pin";
  std::filesystem::copy_file(std::filesystem::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res",
                             file);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file.string()));
    Menu("mnu_MCSres_O");
    ASSERT_EQ(closer.pending(), 0u);
  }
  shell::FormShow& show = Show();
  ASSERT_TRUE(show.isVisible());
  ASSERT_EQ(state().ui.secondaryMode, 5);
  show.move(show.pos() + QPoint(40, 30));
  Settle();
  const QRect before = show.geometry();
  {
    auto* diagram = ShowControl<pui::PictureBox>("pic_diag");
    pui::ModalCloser closer;
    closer.Expect(pui::ChooseMenuItem("Probab.Plot: Log-norm"));
    QTest::mouseClick(diagram, Qt::RightButton, {}, QPoint(diagram->width() / 2, 40));
    Settle();
    ASSERT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(state().simulation.plotChoice, 1);
  EXPECT_EQ(show.geometry(), before);
}

// Screen > "Copy Screen to Printer" of the secondary window prints the page it shows, as the
// main window's item prints the main window: the window's client area, on a landscape page of
// the printer of Print Setup. The picture on the page is the results page, pixel for pixel its
// size.
TEST_F(AnalysisWindowTest, CopyScreenOfTheSecondaryWindowPrintsItsPage) {
  StartProgram();
  DefineProblem("chk_constant", true);
  const std::filesystem::path file = folder_ / "run.pin";
  std::filesystem::copy_file(std::filesystem::path(TIVEN_RESULTS_DATA_DIR) / "results_v3_run.res",
                             file);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(file.string()));
    Menu("mnu_MCSres_O");
    ASSERT_EQ(closer.pending(), 0u);
  }
  ASSERT_TRUE(Show().isVisible());
  // The secondary window made larger than the main one, as a user may draw it out, so that
  // the picture tells them apart.
  Show().resize(window().size() + QSize(60, 40));
  Settle();
  const QSize page = Show().centralWidget()->size();
  ASSERT_NE(page, window().centralWidget()->size());
  // The size of the one picture a PDF holds, from its image object's /Width and /Height.
  const auto pictureIn = [](const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const auto number = [&text](const std::string& key) {
      const std::size_t at = text.find(key);
      return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
    };
    return QSize(number("/Width "), number("/Height "));
  };
  const std::filesystem::path pdf = folder_ / "copy.pdf";
  Show().SetPrinter(pui::PrinterTarget::MakePdfPrinter(pdf.string(), 150));
  ShowMenu("mnu_CopyScreen");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "nothing printed";
  EXPECT_EQ(pictureIn(pdf), page);
  EXPECT_TRUE(Show().isVisible());
}

}  // namespace
}  // namespace tiven
