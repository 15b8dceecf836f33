// File > Open and the end of the program as a user meets them, through tiven as main()
// composes it, inside QApplication::exec:
// - Open asks the Exit question before another job replaces a changed problem (Yes saves
//   first, No drops it, Cancel keeps it);
// - opening a job and calculating it (one analysis or a simulation, whose evaluation sets the
//   fit's cut-off life of the job) changes nothing a user would call a change: Exit asks
//   nothing; a job saved unchanged is written back byte for byte;
// - closing the program while a simulation runs stops it as "&Break" does, before the program
//   ends, on one worker thread and on four: "No" leaves the last results file as it was, Yes
//   and an unchanged problem keep the samples written, as "&Break" keeps them.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/testmain/exec_steps.h"
#include "tiven/databases/job_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;
using pui::testing::EndsTheProgram;
using pui::testing::RunStepsUnderExec;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The threads of the simulations run while it lives (TIVEN_THREADS), as before afterwards.
class ScopedThreads {
 public:
  explicit ScopedThreads(int threads) {
    if (const char* value = std::getenv("TIVEN_THREADS")) saved_ = value;
    setenv("TIVEN_THREADS", std::to_string(threads).c_str(), 1);
  }
  ~ScopedThreads() {
    if (saved_) {
      setenv("TIVEN_THREADS", saved_->c_str(), 1);
    } else {
      unsetenv("TIVEN_THREADS");
    }
  }
  ScopedThreads(const ScopedThreads&) = delete;
  ScopedThreads& operator=(const ScopedThreads&) = delete;

 private:
  std::optional<std::string> saved_;
};

class OpenAndCloseTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_open_close_", true);
    CopyExamples();
  }
  // The program started, the warranty accepted and the start problem confirmed.
  void StartConfirmed() {
    StartWithWarrantyAccepted();
    seen_ = 0;
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_Spectr")->isVisible());
  }
  void ChangeTheAmplitude() {
    Click("SSmax(0)");
    TypeIntoBox(Control<pui::TextBox>("SSmaxt(0)"), "300");
    ASSERT_EQ(state().loading.rangeMax, 600.0f);
  }
  void FileDialogMenu(int index, const fs::path& path) {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(path.string()));
    Menu(window().menus().Find("mnu_start", index), "mnu_start");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  void Open(const fs::path& job) { FileDialogMenu(0, job); }
  void Save(const fs::path& job) { FileDialogMenu(1, job); }
  bool EndsByTheCloseBox() {
    return EndsTheProgram([this] { window().close(); });
  }
  // The questions about a changed problem asked since the last call, all titled `title`; any
  // other question fails the test (the messages of a simulation's evaluation are left alone).
  int LeaveQuestions(const std::string& title) {
    int n = 0;
    for (std::size_t i = seen_; i < prompter().asked().size(); ++i) {
      const rt::Question& q = prompter().asked()[i];
      if (q.buttons == rt::Buttons::Ok) continue;
      EXPECT_EQ(q.title, title) << q.text;
      EXPECT_EQ(q.text, rt::kLeaveText);
      EXPECT_EQ(q.buttons, rt::Buttons::YesNoCancel);
      ++n;
    }
    seen_ = prompter().asked().size();
    return n;
  }
  // Probabilistic, the load multiplier random (normal, C.O.V. 0.1), Calculate: "MCS Options"
  // with `samples` typed.
  void PrepareSimulation(int samples) {
    Menu("mnu_target");
    Click("chk_SCF");  // "Probabilistic"
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    Click("load_distr(1)");
    ClickShow("chk_distr(2)");
    TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.1");
    ClickShow("cmd_ok");
    OpenMcsOptions(samples);
  }
  void OpenMcsOptions(int samples) {
    Menu("mnu_calculate");
    ASSERT_TRUE(Visible("Frm_MCS_opt"));
    Click("No_simult");
    TypeIntoBox(Control<pui::TextBox>("No_simult"), std::to_string(samples));
  }
  // O&K of "MCS Options": the reference sample on the analysis window.
  void RunFirstPhase() {
    Click("cmd_MCS_opt(0)");
    ASSERT_TRUE(Show().isVisible());
    ASSERT_EQ(state().simulation.sampleCounter, 1);
  }
  std::size_t seen_ = 0;
};

// The start problem saved, then opened again and 300 MPa typed: File > Open asks first.
// Cancel keeps the typed problem and shows no file dialog; No opens the job chosen; Yes saves
// the changed problem into the file chosen first, then opens.
TEST_F(OpenAndCloseTest, OpenAsksBeforeItReplacesAChangedProblem) {
  StartConfirmed();
  const fs::path job = folder_ / "start.ins";
  Save(job);
  for (const rt::Answer answer : {rt::Answer::Cancel, rt::Answer::No, rt::Answer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    StartWithWarrantyAccepted();
    seen_ = 0;
    Click("cmd_analysis_cancel");
    Open(job);
    EXPECT_EQ(LeaveQuestions(databases::kOpeningJobTitle), 0);
    ChangeTheAmplitude();
    prompter().AddAnswer(answer);
    const fs::path saved = folder_ / "typed.ins";
    fs::remove(saved);
    {
      pui::ModalCloser closer;
      if (answer == rt::Answer::Yes) closer.Expect(pui::AcceptFile(saved.string()));
      if (answer != rt::Answer::Cancel) closer.Expect(pui::AcceptFile(job.string()));
      Menu(window().menus().Find("mnu_start", 0), "mnu_start(0)");
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
    }
    EXPECT_EQ(LeaveQuestions(databases::kOpeningJobTitle), 1);
    EXPECT_EQ(state().loading.rangeMax, answer == rt::Answer::Cancel ? 600.0f : 100.0f);
    if (answer == rt::Answer::Yes) {
      ASSERT_TRUE(fs::exists(saved));
      State typed;
      databases::ReadJobFile(saved, typed);
      EXPECT_EQ(typed.loading.rangeMax, 600.0f);
    } else {
      EXPECT_FALSE(fs::exists(saved));
    }
  }
}

// Open, Calculate (the analysis and its "&Continue"), Exit: no question.
TEST_F(OpenAndCloseTest, AnOpenedJobCalculatedEndsWithoutAQuestion) {
  StartConfirmed();
  const fs::path job = folder_ / "start.ins";
  Save(job);
  StartWithWarrantyAccepted();
  seen_ = 0;
  Click("cmd_analysis_cancel");
  Open(job);
  Menu("mnu_calculate");
  ASSERT_TRUE(Show().isVisible());
  ClickShow("Cmd_Cont");
  ASSERT_FALSE(window().Panels().runCommands->RunActive());
  EXPECT_TRUE(EndsByTheCloseBox());
  EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);
}

// The program closed by its close box while a deterministic run waits for the user: for
// "&Continue" after the analysis, and on a page of the step-through control output waiting for
// "&Next". The program ends there (exec returns at once); nothing keeps the run waiting for a
// button no window shows any more.
TEST_F(OpenAndCloseTest, ClosedWhileARunWaitsForTheUserTheProgramEnds) {
  for (const bool onAPage : {false, true}) {
    SCOPED_TRACE(onAPage ? "waiting for Next on a page" : "waiting for Continue");
    StartConfirmed();
    Save(folder_ / (onAPage ? "waiting_next.ins" : "waiting_continue.ins"));  // no question
    if (onAPage) {
      Menu("mnu_CO");
      ASSERT_TRUE(Visible("frm_CO"));
      Click("chk_CO_Screen");
    }
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      const char* waitsFor = onAPage ? "cmd_CO" : "Cmd_Cont";
      auto* button = Show().findChild<QWidget*>(waitsFor);
      if (closed || button == nullptr || !button->isVisible()) return;
      closed = true;
      window().windowHandle()->close();
    });
    poll.start(0);
    bool after = false;
    const auto outcome = RunStepsUnderExec(
        {[&] {
           if (onAPage) {
             Click("cmd_CO_OK");
           } else {
             Menu("mnu_calculate");
           }
         },
         [&after] { after = true; }});
    poll.stop();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(outcome.stayed);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(after) << "the program went on after the close";
    EXPECT_FALSE(window().Panels().runCommands->RunActive());
    EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);
  }
}

// A job of a simulation saved, then opened by the program started again and simulated with the
// sample count it holds: the evaluation's cut-off life written into the problem is no change,
// and Exit asks nothing. Another sample count typed is a change the run does not hide.
TEST_F(OpenAndCloseTest, AnOpenedJobSimulatedEndsWithoutAQuestion) {
  StartConfirmed();
  PrepareSimulation(100);
  Click("cmd_MCS_opt(1)");  // Cancel
  const fs::path job = folder_ / "simulation.ins";
  Save(job);
  for (const int samples : {100, 120}) {
    SCOPED_TRACE(samples);
    StartWithWarrantyAccepted();
    seen_ = 0;
    Click("cmd_analysis_cancel");
    Open(job);
    OpenMcsOptions(samples);
    RunFirstPhase();
    ClickShow("Cmd_Cont");
    ASSERT_EQ(state().simulation.sampleCounter, samples);
    ASSERT_EQ(state().ui.secondaryMode, 5);
    if (samples == 100) {
      EXPECT_TRUE(EndsByTheCloseBox());
      EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);
    } else {
      prompter().AddAnswer(rt::Answer::Cancel);
      EXPECT_FALSE(EndsByTheCloseBox());
      EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 1);
    }
  }
}

// A job saved, opened by the program started again and saved at once: the same bytes; and a
// job saved after a simulation, opened and saved again.
TEST_F(OpenAndCloseTest, AJobOpenedAndSavedIsWrittenBackByteForByte) {
  StartConfirmed();
  PrepareSimulation(100);
  RunFirstPhase();
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().simulation.sampleCounter, 100);
  const fs::path first = folder_ / "first.ins";
  Save(first);
  StartWithWarrantyAccepted();
  Click("cmd_analysis_cancel");
  Open(first);
  const fs::path second = folder_ / "second.ins";
  Save(second);
  const std::string written = Bytes(first);
  ASSERT_FALSE(written.empty());
  EXPECT_TRUE(Bytes(second) == written) << Bytes(second);
}

// How the program is closed during a simulation and what the question is answered.
struct CloseCase {
  const char* what;
  bool saveFirst;                    // the problem saved before the run: no question
  std::optional<rt::Answer> answer;  // to the question, when it comes
  bool exitMenu;                     // File > Exit, else the close box
  bool keeps;                        // the run's samples replace the last results file
};

class CloseDuringSimulationTest : public OpenAndCloseTest,
                                  public testing::WithParamInterface<int> {};

// The program closed once some samples of phase 2 of a long simulation are written: the run
// stops as "&Break" stops it and the program ends (exec returns) with the samples asked for
// not all run.
TEST_P(CloseDuringSimulationTest, TheRunStopsAndItsResultsAreKeptOrDroppedAsAnswered) {
  const int threads = GetParam();
  const CloseCase cases[] = {
      {"No, close box", false, rt::Answer::No, false, false},
      {"No, File > Exit", false, rt::Answer::No, true, false},
      {"Yes, close box", false, rt::Answer::Yes, false, true},
      {"unchanged, File > Exit", true, std::nullopt, true, true},
  };
  constexpr int kLong = 1000000;
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedThreads scoped(threads);
    StartConfirmed();
    // A short run first: the last results file, which a long run is to replace.
    PrepareSimulation(100);
    RunFirstPhase();
    ClickShow("Cmd_Cont");
    ASSERT_EQ(state().simulation.sampleCounter, 100);
    const fs::path results = state().simulation.resultsPath;
    const std::string last = Bytes(results);
    ASSERT_FALSE(last.empty());
    ShowMenu("mnu_back");
    OpenMcsOptions(kLong);
    if (c.saveFirst) Save(folder_ / "saved.ins");
    RunFirstPhase();
    EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);

    if (c.answer) prompter().AddAnswer(*c.answer);
    const fs::path job = folder_ / "closing.ins";
    pui::ModalCloser closer;
    if (c.answer == rt::Answer::Yes) closer.Expect(pui::AcceptFile(job.string()));
    // The close, at the first look at the window events once 50 samples are written.
    QTimer poll;
    bool closed = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (closed || state().simulation.sampleCounter < 50) return;
      closed = true;
      if (c.exitMenu) {
        window().menus().Find("mnu_start", 2)->action()->trigger();
      } else {
        window().windowHandle()->close();
      }
    });
    poll.start(0);
    bool after = false;
    auto* cont = ShowControl<pui::CommandButton>("Cmd_Cont");
    const auto outcome = RunStepsUnderExec(
        {[cont] { QTest::mouseClick(cont, Qt::LeftButton); }, [&after] { after = true; }});
    poll.stop();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(outcome.stayed);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(after) << "the program went on after the run";
    EXPECT_GE(state().simulation.sampleCounter, 50);
    EXPECT_LT(state().simulation.sampleCounter, kLong) << "the run did not stop";
    EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), c.answer ? 1 : 0);
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
    if (c.answer == rt::Answer::Yes) {
      EXPECT_TRUE(fs::exists(job));
    }
    const std::string now = Bytes(results);
    if (c.keeps) {
      EXPECT_NE(now, last) << "the samples written were dropped";
    } else {
      EXPECT_TRUE(now == last) << "the last results file was replaced";
    }
    // Only the last results file: no temporary file of the run is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(results.parent_path())) {
      files += entry.path().filename().string().rfind(results.filename().string(), 0) == 0;
    }
    EXPECT_EQ(files, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, CloseDuringSimulationTest, testing::Values(1, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Threads";
                         });

}  // namespace
}  // namespace tiven::app
