// Every line tiven-batch --json prints parses as JSON, whatever bytes its input holds: a binary
// file or a Latin-1 file given as --history (quoted in the refusal) and a job whose file name is
// not UTF-8 (named in the result line).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/batch/batch_command.h"
#include "common/testing/json_line.h"
#include "common/testing/work_folder.h"
#include "common/testing/batch_process.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
using common::batch::testing::LastJsonLine;

TEST(JsonLineTest, EveryLineParsesWhateverBytesTheInputHolds) {
  const fs::path folder = common::testing::FreshWorkFolder("tiven_json_line");
  const fs::path examples = TIVEN_EXAMPLES_DIR;
  for (const char* f : {"notch_history.ins", "tiven.dat", "zebdt.dat", "zebhs.2"}) {
    fs::copy_file(examples / f, folder / f, fs::copy_options::overwrite_existing);
  }
  {
    std::mt19937 rng(7);
    std::ofstream binary(folder / "binary.dat", std::ios::binary);
    for (int i = 0; i < 400; ++i) binary.put(static_cast<char>(rng() & 0xFF));
    std::ofstream latin1(folder / "latin1.txt", std::ios::binary);
    latin1 << "100\n-20\n\xE9t\xE9\n";
  }
  const std::string latinJob = "j\xF6" "b.prs";  // "job" with a Latin-1 o umlaut
  fs::copy_file(folder / "notch_history.ins", folder / latinJob);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {"binary history", {"notch_history.ins", "--history", "binary.dat"}, false},
      {"Latin-1 history", {"notch_history.ins", "--history", "latin1.txt"}, false},
      {"Latin-1 job name", {latinJob}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--out", "out", "--json", "--quiet"});
    const auto run = common::batch::testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder);
    std::string why;
    const auto line = LastJsonLine(run.out, &why);
    ASSERT_TRUE(line.has_value()) << c.name << ": " << why;
    EXPECT_EQ(line->value("ok").toBool(), c.ok) << c.name << ": " << run.out;
    EXPECT_EQ(run.status, c.ok ? common::batch::kExitDone : common::batch::kExitRefused)
        << c.name << ": " << run.err;
    if (!c.ok) {
      EXPECT_NE(line->value("message").toString().indexOf(QChar(0xFFFD)), -1) << c.name;
      EXPECT_NE(run.err.find("bytes that are not UTF-8"), std::string::npos) << c.name;
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::batch
