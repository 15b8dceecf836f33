// The files of a window's Monte Carlo run (the a-N results file armed by "to &File...", the
// results file zp4pl.res of the work folder) land together or not at all: a run on a full disk,
// with a folder in the way of a name or with a read-only old file says why and leaves every old
// file as it was, with nothing of its own left behind; a run that ends replaces the whole set; a
// stopped run's results file holds its lives sorted, with the count of the lives it holds.
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/simulation/mcs_result_file.h"
#include "platform/runtime/text_file.h"

namespace kavro::app {
namespace {

using ::common::batch::testing::FileText;

constexpr char kJob[] = "plate_surface_crack_mcs.prs";

class RunOutputsTest : public WiredMainTest {
 protected:
  void SetUp() override {
    WiredMainTest::SetUp();
    for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      const fs::path& file = entry.path();
      if (file.filename() == kJob || (file.extension() != ".prs" && entry.is_regular_file())) {
        fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing);
      }
    }
    OpenJob();
  }
  // File > "&Open..." of the job, its a-N results file armed by "to &File...".
  void OpenJob() {
    ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / kJob);
    ThroughFileDialog(main_->menus().Find("mnu_aN_write", 0), AnFile());
  }
  fs::path AnFile() const { return folder_ / "run.pro"; }
  fs::path ResultsFile() const { return folder_ / simulation::kResultFileName; }

  // Run > Calculate, "O&K" of "MCS Options" (with `samples` typed into its box when given);
  // the messages the run gave.
  std::vector<rt::Question> Calculate(int samples = 0) {
    const std::size_t before = prompter_.asked().size();
    Menu("mnu_calculate");
    EXPECT_TRUE(Control("Frm_MCS_opt")->isVisible());
    if (samples > 0) Type("No_simult", std::to_string(samples));
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(state_->ui.ready, 1);
    return {prompter_.asked().begin() + static_cast<std::ptrdiff_t>(before),
            prompter_.asked().end()};
  }
  // Old files of both names, each with a text of its own.
  std::map<fs::path, std::string> OldFiles() {
    std::map<fs::path, std::string> old = {{AnFile(), "an old a-N file\r\n"},
                                           {ResultsFile(), "an old results file\r\n"}};
    for (const auto& [file, text] : old) {
      fs::remove_all(file);
      std::ofstream(file, std::ios::binary) << text;
    }
    return old;
  }
  // What a run may leave of its own in the folder: a staging folder, a temporary file.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(".kavro", 0) == 0 || name.find(".tmp") != std::string::npos) {
        left.push_back(name);
      }
    }
    return left;
  }
  static bool Said(const std::vector<rt::Question>& asked, const std::string& text,
                   const std::string& title) {
    return std::any_of(asked.begin(), asked.end(), [&](const rt::Question& q) {
      return q.text.find(text) != std::string::npos && q.title == title;
    });
  }
  // The results file read back: its header's count and the lives after it (without the
  // reference value that ends the file).
  struct Lives {
    std::int32_t count = 0;
    std::vector<float> values;
  };
  static Lives ReadLives(const fs::path& file) {
    Lives lives;
    rt::TextFileReader reader(file);
    lives.count = simulation::ReadResultHeader(reader).sampleCount;
    while (!reader.Eof()) lives.values.push_back(reader.InputSingle());
    if (!lives.values.empty()) lives.values.pop_back();  // the reference value
    return lives;
  }
};

// A run that ends replaces both old files by its own: the a-N file of its reference sample and
// the results file written once, sorted, its count that of the lives it holds.
TEST_F(RunOutputsTest, ARunThatEndsReplacesTheWholeSet) {
  const std::map<fs::path, std::string> old = OldFiles();
  const std::vector<rt::Question> asked = Calculate();
  ASSERT_GE(state_->run.outcome, 0);
  for (const auto& [file, text] : old) {
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_NE(FileText(file), text) << file;
  }
  EXPECT_NE(FileText(AnFile()).find("\r\n"), std::string::npos);
  const Lives lives = ReadLives(ResultsFile());
  EXPECT_EQ(lives.count, static_cast<std::int32_t>(lives.values.size()));
  EXPECT_GT(lives.count, 10);
  EXPECT_TRUE(std::is_sorted(lives.values.begin(), lives.values.end()));
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
  EXPECT_EQ(state_->mcs.resultFilePath, ResultsFile().string());
  EXPECT_EQ(state_->run.resultsFilePath, AnFile().string());
  EXPECT_EQ(state_->run.workFolderPrefix, folder_.string() + "/");
}

// Each file may grow to a size between the results file's and the a-N file's: the a-N file of
// the reference sample meets a full disk. The run says "Disk full" and both old files stay
// (before, the a-N file had already replaced the old one when it failed, and kept its header).
TEST_F(RunOutputsTest, AFullDiskLeavesEveryOldFile) {
  Calculate();
  const auto anSize = static_cast<rlim_t>(fs::file_size(AnFile()));
  const auto resultsSize = static_cast<rlim_t>(fs::file_size(ResultsFile()));
  ASSERT_LT(resultsSize + 4096, anSize) << "the results file would be written whole";
  // The program started again on the same folder (the a-N file's name chosen anew, with no
  // file of that name to be asked about), then the old files.
  fs::remove(AnFile());
  StartOnScreen(12500, 9375);
  OpenJob();
  const std::map<fs::path, std::string> old = OldFiles();

  // RLIMIT_FSIZE: a write past the size fails with EFBIG, said as a full disk.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto xfsz = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = (anSize + resultsSize) / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::vector<rt::Question> asked = Calculate();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, xfsz);

  EXPECT_TRUE(Said(asked, "Disk full", " Crack Growth Analysis"));
  for (const auto& [file, text] : old) EXPECT_EQ(FileText(file), text) << file;
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
  EXPECT_FALSE(main_->menus().Find("mnu_MCSres_LO", 0)->action()->isEnabled())
      << "Show Last would show the old file beside this run's statistics";
}

// A folder in the way of the results file's name, or an old results file that may not be
// written: the run says "Path/File access error" before it starts; every old file stays.
TEST_F(RunOutputsTest, ANameInTheWayLeavesEveryOldFile) {
  for (const bool folderInTheWay : {true, false}) {
    SCOPED_TRACE(folderInTheWay ? "a folder in the way" : "a read-only results file");
    std::map<fs::path, std::string> old = OldFiles();
    std::function<void()> asUser;
    if (folderInTheWay) {
      fs::remove(ResultsFile());
      fs::create_directory(ResultsFile());
      std::ofstream(ResultsFile() / "kept.txt") << "kept";
      old.erase(ResultsFile());
      old[ResultsFile() / "kept.txt"] = "kept";
    } else {
      fs::permissions(ResultsFile(), fs::perms::owner_read | fs::perms::group_read |
                                         fs::perms::others_read);
      // Permissions stop a user other than root: the run as one (real and effective, as
      // the writers ask access(); root kept as the saved user to come back to).
      if (::geteuid() == 0) {
        fs::permissions(folder_, fs::perms::all);
        fs::permissions(AnFile(), fs::perms::all);
        const uid_t user = ::common::batch::testing::UserStoppedByPermissions();
        ASSERT_EQ(::setresuid(user, user, 0), 0);
      }
    }
    const std::vector<rt::Question> asked = Calculate();
    if (!folderInTheWay) ::setresuid(0, 0, 0);
    EXPECT_TRUE(Said(asked, "Path/File access error", "MCS Simulation"));
    for (const auto& [file, text] : old) EXPECT_EQ(FileText(file), text) << file;
    EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
    fs::remove_all(ResultsFile());
  }
}

// "&Brake" during the run: the results file of the finished samples is given its name with the
// a-N file, its lives sorted and its count that of the lives it holds, as a finished run's.
TEST_F(RunOutputsTest, AStoppedRunLeavesItsLivesSortedWithTheirCount) {
  OldFiles();
  auto* timer = new QTimer(main_.get());
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [this, timer] {
    QWidget* brake = Control("cmd_MCS_opt(1)");
    if (state_->ui.ready != 0 || !brake->isVisible() || state_->mcs.sampleCounter < 40) return;
    timer->stop();
    timer->deleteLater();
    QTest::mouseClick(brake, Qt::LeftButton);
  });
  timer->start();
  // Many more samples than the click waits for: the job's 200 can all be done on eight worker
  // threads between two event passes of the window, before the Brake is clicked.
  Calculate(20000);
  const std::int32_t requested = state_->mcs.requestedSampleCount;
  const Lives lives = ReadLives(ResultsFile());
  EXPECT_GE(lives.count, 30);
  EXPECT_LT(lives.count, requested) << "the run was not stopped";
  EXPECT_EQ(lives.count, static_cast<std::int32_t>(lives.values.size()));
  EXPECT_TRUE(std::is_sorted(lives.values.begin(), lives.values.end()));
  EXPECT_NE(FileText(AnFile()), "an old a-N file\r\n");
  EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
}

}  // namespace
}  // namespace kavro::app
