// A simulation through the composed program on four worker threads (KAVRO_THREADS=4, also on
// a machine of fewer cores) against the same simulation on one: the same result file, byte for
// byte, the same page and the same data box; and the data box's Break on four threads leaves
// the file of a one-thread run broken after as many samples.

#include "kavro/app/tests/centre_crack_session.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kavro::app {
namespace {

class ParallelSimulationTest : public CentreCrackSession {
 protected:
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // What a run through O&K leaves for the user.
  struct Seen {
    std::string file;
    std::string remaining;  // `No_simult`
    std::string result;     // the data box's `Result`
    std::int32_t samples = 0;
    std::int16_t page = 0;
    float mean = 0;
    float standardDeviation = 0;
    bool showLast = false;
    std::vector<std::string> messages;  // what the run told the user (acknowledged here)
    bool operator==(const Seen&) const = default;
  };

  // O&K of "MCS Options" on `threads` threads; `setUp` runs before the click.
  Seen Run(int threads, const std::function<void()>& setUp = {}) {
    const ScopedSimulationThreads scoped(threads);
    if (setUp) setUp();
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    Seen seen;
    seen.file = Bytes(S().mcs.resultFilePath);
    seen.remaining = Control<ui::TextBox>("No_simult")->Text();
    seen.result = Control<ui::Label>("Result")->Caption();
    seen.samples = S().mcs.sampleCounter;
    seen.page = S().showMode.mode;
    seen.mean = S().mcs.mean;
    seen.standardDeviation = S().mcs.standardDeviation;
    seen.showLast = Main().menus().Find("mnu_MCSres_LO", 0)->Enabled();
    for (std::size_t i = acknowledged_; i < prompter_.asked().size(); ++i) {
      seen.messages.push_back(prompter_.asked()[i].text);
    }
    acknowledged_ = prompter_.asked().size();
    return seen;
  }

  // Back from the results page when it is shown, then Calculate with `samples` samples.
  void Again(int samples, bool fast) {
    shell::FormShow& page = Main().Show();
    if (page.isVisible()) Trigger(page.menus().Item("mnu_back"));
    FillMcsOptions(samples, fast);
  }
};

// 100 samples of the record-3 problem, every sample integrated cycle by cycle, and 1000 with the
// fast simulation algorithm: the run on four threads shows and writes what the run on one does.
TEST_F(ParallelSimulationTest, FourThreadsGiveTheFileAndPageOfOne) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast algorithm" : "every sample integrated");
    const int samples = fast ? 1000 : 100;  // at least 100 are accepted
    Again(samples, fast);
    const Seen one = Run(1);
    Again(samples, fast);
    const Seen four = Run(4);
    EXPECT_EQ(one.samples, samples);
    EXPECT_EQ(one.page, shell::show_mode::kMcsResults);
    EXPECT_TRUE(one.showLast);
    EXPECT_GT(one.standardDeviation, 0.0f);
    EXPECT_TRUE(one.file == four.file) << "the result files differ";
    EXPECT_EQ(one.result, four.result);
    EXPECT_EQ(one.remaining, four.remaining);
    EXPECT_TRUE(one == four);
    ExpectNoQuestion();
  }
}

// The data box's Break clicked once three samples are written, on four threads: the run ends
// with the samples written (fewer than the 20000 asked: four threads could end a run of a few
// hundred between two event passes on a loaded machine), not evaluated; its file is the one a
// one-thread run, one sample at a time, writes when the Break cuts the sample after as many.
TEST_F(ParallelSimulationTest, DataBoxBreakOnFourThreadsEqualsOneThreadBrokenAsLate) {
  DefineCentreCrack();
  MakeInitialCrackRandom();
  FillMcsOptions(20000, false);
  const Seen four = Run(4, [this] {
    ClickAtFirstPass("cmd_CRbreak", [this] { return S().mcs.sampleCounter >= 3; });
  });
  ASSERT_TRUE(clicked_);
  const std::int32_t written = four.samples;
  ASSERT_GE(written, 3);
  ASSERT_LT(written, 20000) << "the Break did not end the run";
  EXPECT_FALSE(four.showLast);

  clicked_ = false;
  Again(20000, false);
  // The one-thread run of reference takes its samples one at a time, so that the Break can come
  // exactly after `written` of them (in groups several can be written between two event passes).
  const ScopedSampleGroup oneAtATime(1);
  const Seen one = Run(1, [this, written] {
    ClickAtFirstPass("cmd_CRbreak", [this, written] { return S().mcs.sampleCounter == written; });
  });
  ASSERT_TRUE(clicked_);
  EXPECT_EQ(one.samples, written);
  EXPECT_TRUE(one.file == four.file) << "the result files differ";
  EXPECT_TRUE(one == four);
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
