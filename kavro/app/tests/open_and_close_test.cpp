// File > Open and the end of the program as a user meets them, through the composed program
// inside QApplication::exec:
// - Open asks the Exit question before another job replaces a changed problem (Yes saves
//   first, No drops it, Cancel keeps it);
// - opening a job and calculating it (one analysis or a simulation) changes nothing a user
//   would call a change: Exit asks nothing; a job saved unchanged is written back byte for
//   byte;
// - closing the program while a simulation runs stops it as Break does, before the program
//   ends, on one worker thread and on four: "No" leaves the last results file as it was, Yes
//   and an unchanged problem keep the samples written, as Break keeps them.
#include "kavro/app/tests/centre_crack_session.h"

#include <QTimer>
#include <QWindow>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "kavro/loading/job_file.h"
#include "kavro/shell/ui/run_commands.h"
#include "platform/runtime/leave_question.h"
#include "platform/ui/testmain/exec_steps.h"

namespace kavro::app {
namespace {

using platform::ui::testing::EndsTheProgram;
using platform::ui::testing::RunStepsUnderExec;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OpenAndCloseTest : public CentreCrackSession {
 protected:
  fs::path Example() const { return fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs"; }
  void Open(const fs::path& job) { ThroughFileDialog(main_->menus().Find("mnu_start", 0), job); }
  void Save(const fs::path& job) { ThroughFileDialog(main_->menus().Find("mnu_start", 1), job); }
  // The example job opened, its problem confirmed and its input windows shown.
  void OpenExampleWithInputWindows() {
    Open(Example());
    Menu("mnu_target");
    Press("cmd_analysis_done");
    if (main_->menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_dN")->isVisible());
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    ExpectNoQuestion();
  }
  // The questions about a changed problem asked since the last call, all titled `title`; any
  // other question fails the test (the messages of a simulation's evaluation are left alone).
  int LeaveQuestions(const std::string& title) {
    int n = 0;
    for (std::size_t i = acknowledged_; i < prompter_.asked().size(); ++i) {
      const rt::Question& q = prompter_.asked()[i];
      if (q.buttons == rt::Buttons::Ok) continue;
      EXPECT_EQ(q.title, title) << q.text;
      EXPECT_EQ(q.text, rt::kLeaveText);
      EXPECT_EQ(q.buttons, rt::Buttons::YesNoCancel);
      ++n;
    }
    acknowledged_ = prompter_.asked().size();
    return n;
  }
  bool EndsByTheCloseBox() {
    return EndsTheProgram([this] { main_->close(); });
  }
};

// The example opened and 300 MPa typed into the amplitude box: File > Open asks first.
// Cancel keeps the typed problem and shows no file dialog; No opens the job chosen; Yes saves
// the changed problem into the file chosen first, then opens.
TEST_F(OpenAndCloseTest, OpenAsksBeforeItReplacesAChangedProblem) {
  for (const rt::Answer answer : {rt::Answer::Cancel, rt::Answer::No, rt::Answer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    StartOnScreen(12500, 9375);
    acknowledged_ = prompter_.asked().size();
    ASSERT_NO_FATAL_FAILURE(OpenExampleWithInputWindows());
    Type("SSmaxt(0)", "300");
    ASSERT_EQ(S().loading.rangeHigh, 600.0f);
    ExpectNoQuestion();
    prompter_.AddAnswer(answer);
    const fs::path saved = folder_ / "typed.prs";
    fs::remove(saved);
    {
      ui::ModalCloser closer;
      if (answer == rt::Answer::Yes) closer.Expect(ui::AcceptFile(saved.string()));
      if (answer != rt::Answer::Cancel) closer.Expect(ui::AcceptFile(Example().string()));
      Trigger(main_->menus().Find("mnu_start", 0));
      EXPECT_EQ(closer.pending(), 0u);
      EXPECT_EQ(closer.unexpected(), 0);
    }
    EXPECT_EQ(LeaveQuestions(loading::kOpeningJobTitle), 1);
    // Cancel: the typed range stays; else the example's 100 MPa range is open.
    EXPECT_EQ(S().loading.rangeHigh, answer == rt::Answer::Cancel ? 600.0f : 100.0f);
    if (answer == rt::Answer::Yes) {
      ASSERT_TRUE(fs::exists(saved));
      State job;
      loading::ReadJobFile(saved, job);
      EXPECT_EQ(job.loading.rangeHigh, 600.0f);
    } else {
      EXPECT_FALSE(fs::exists(saved));
    }
    // An opened job is the saved problem: Open again asks nothing.
    if (answer != rt::Answer::Cancel) {
      Open(Example());
      EXPECT_EQ(LeaveQuestions(loading::kOpeningJobTitle), 0);
    }
  }
  // The question comes back on Exit too, as long as the typed problem stays unsaved.
  Type("SSmaxt(0)", "300");
  prompter_.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(EndsByTheCloseBox());
  EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 1);
}

// Open, Calculate, Exit: the run rewrote a part of the job by itself (the life unit of its
// result), which is no change.
TEST_F(OpenAndCloseTest, AnOpenedJobCalculatedEndsWithoutAQuestion) {
  Open(Example());
  const std::string opened = loading::JobText(S());
  Menu("mnu_calculate");
  // The run wrote its life unit (cycles for a constant amplitude) into the problem.
  ASSERT_NE(loading::JobText(S()), opened);
  ASSERT_EQ(S().ui.ready, 1);
  ASSERT_FALSE(Main().Panels().run->RunActive());
  EXPECT_TRUE(EndsByTheCloseBox());
  ExpectNoQuestion();
}

// A job of a simulation saved, then opened by the program started again and simulated with the
// options it holds (the same sample count typed again): Exit asks nothing. The sample count
// typed differently is a change the run does not hide.
TEST_F(OpenAndCloseTest, AnOpenedJobSimulatedEndsWithoutAQuestion) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(100, false);
  Press("cmd_MCS_opt(1)");  // Cancel
  const fs::path job = folder_ / "simulation.prs";
  Save(job);
  for (const int samples : {100, 120}) {
    SCOPED_TRACE(samples);
    StartOnScreen(12500, 9375);
    Open(job);
    ExpectNoQuestion();
    FillMcsOptions(samples, false);
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(S().mcs.sampleCounter, samples);
    ASSERT_EQ(S().showMode.mode, shell::show_mode::kMcsResults);
    if (samples == 100) {
      EXPECT_TRUE(EndsByTheCloseBox());
      EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);
    } else {
      prompter_.AddAnswer(rt::Answer::Cancel);
      EXPECT_FALSE(EndsByTheCloseBox());
      EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 1);
    }
  }
}

// A job opened and saved at once is written back as it was, but for the four folders of line 7,
// which opening sets to the job's own folder (the loading, material and table files are
// looked for there): the example, written in none, comes back naming the examples' folder.
// A job that lies in the folder it names is written back byte for byte.
TEST_F(OpenAndCloseTest, AJobOpenedAndSavedIsWrittenBackByteForByte) {
  // The text without its line 7, and line 7 alone.
  const auto split = [](const std::string& text) {
    std::size_t begin = 0;
    for (int i = 1; i < 7; ++i) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin) + 1;
    return std::pair{text.substr(0, begin) + text.substr(end), text.substr(begin, end - begin)};
  };
  const fs::path first = folder_ / "first.prs";
  const fs::path second = folder_ / "second.prs";
  const fs::path third = folder_ / "third.prs";
  Open(Example());
  Save(first);
  StartOnScreen(12500, 9375);
  Open(first);
  Save(second);
  StartOnScreen(12500, 9375);
  Open(second);
  Save(third);
  ExpectNoQuestion();

  const auto [example, exampleFolders] = split(Bytes(Example()));
  const auto [once, onceFolders] = split(Bytes(first));
  const auto [twice, twiceFolders] = split(Bytes(second));
  ASSERT_FALSE(once.empty());
  EXPECT_EQ(once, example);
  EXPECT_EQ(twice, example);
  const std::string examples = fs::absolute(KAVRO_EXAMPLES_DIR).lexically_normal().string();
  EXPECT_EQ(exampleFolders.find('/'), std::string::npos) << exampleFolders;
  EXPECT_NE(onceFolders.find('"' + examples + '"'), std::string::npos) << onceFolders;
  EXPECT_NE(twiceFolders.find('"' + folder_.string() + '"'), std::string::npos) << twiceFolders;
  EXPECT_TRUE(Bytes(third) == Bytes(second)) << Bytes(third);
}

// How the program is closed during a simulation and what the question is answered.
struct CloseCase {
  const char* what;
  bool saveFirst;                   // the problem saved before the run: no question
  std::optional<rt::Answer> answer;  // to the question, when it comes
  bool exitMenu;                    // File > Exit, else the close box
  bool keeps;                       // the run's samples replace the last results file
};

class CloseDuringSimulationTest : public OpenAndCloseTest,
                                  public testing::WithParamInterface<int> {};

// The program closed once some samples of a long simulation are written: the run stops as
// Break stops it and the program ends (exec returns) with the samples asked for not all run.
TEST_P(CloseDuringSimulationTest, TheRunStopsAndItsResultsAreKeptOrDroppedAsAnswered) {
  const int threads = GetParam();
  const CloseCase cases[] = {
      {"No, close box", false, rt::Answer::No, false, false},
      {"No, File > Exit", false, rt::Answer::No, true, false},
      {"Yes, close box", false, rt::Answer::Yes, false, true},
      {"unchanged, File > Exit", true, std::nullopt, true, true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedSimulationThreads scoped(threads);
    StartOnScreen(12500, 9375);
    acknowledged_ = prompter_.asked().size();
    DefineCentreCrack();
    MakeInitialCrackRandom();
    // A short run first: the last results file, which a long run is to replace.
    FillMcsOptions(100, false);
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(S().mcs.sampleCounter, 100);
    EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);
    const fs::path results = S().mcs.resultFilePath;
    const std::string last = Bytes(results);
    ASSERT_FALSE(last.empty());
    Trigger(Main().Show().menus().Item("mnu_back"));
    FillMcsOptions(20000, false);
    if (c.saveFirst) {
      Main().activateWindow();
      Save(folder_ / "saved.prs");
    }
    EXPECT_EQ(LeaveQuestions(rt::kLeaveTitle), 0);

    if (c.answer) prompter_.AddAnswer(*c.answer);
    const fs::path job = folder_ / "closing.prs";
    ui::ModalCloser closer;
    if (c.answer == rt::Answer::Yes) closer.Expect(ui::AcceptFile(job.string()));
    // The close, at the first look at the window events once 5 samples are written.
    QTimer poll;
    bool closed = false;
    int closedAt = 0;  // the samples written when the program was closed
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The counter still holds the short run's 100 until the long run has begun.
      if (closed || !Main().Panels().run->RunActive() || S().mcs.sampleCounter < 5) return;
      closed = true;
      closedAt = S().mcs.sampleCounter;
      if (c.exitMenu) {
        Main().menus().Find("mnu_start", 2)->action()->trigger();
      } else {
        Main().windowHandle()->close();
      }
    });
    poll.start(0);
    bool after = false;
    const auto outcome = RunStepsUnderExec(
        {[this] { QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton); },
         [&after] { after = true; }});
    poll.stop();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(outcome.stayed);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(after) << "the program went on after the run";
    EXPECT_GE(closedAt, 5);
    EXPECT_LT(S().mcs.sampleCounter, 20000) << "the run did not stop";
    EXPECT_FALSE(Main().Panels().run->RunActive());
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
}  // namespace kavro::app
