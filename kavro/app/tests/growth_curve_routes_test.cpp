// A da/dN curve of several segments runs on the same segments, or is refused with the same
// message, whether the windows' Calculate runs the job or the batch command does: both make the
// one check of the run preparation (run::CheckGrowthCurve). The job is the custom-law example
// (examples/custom_law_centre.prs: a centre crack in a plate of W 1000 mm grown from 0.5 to 20
// mm under 200 MPa range from zero by three segments meeting at 10 and 30 MPa sqrt(m)), as it
// stands, with segment 3 given segment 2's slope, and with segment 3 meeting segment 2 at 8,
// below segment 2's start. The batch once took the file's segments as they were: 1.157E+6
// cycles where the window gave 2.621E+5 with two segments, and 2.378E+5 cycles, exit 0, where
// the window refused.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/batch/tests/piecewise_paris.h"
#include "kavro/state.h"

namespace kavro::app {
namespace {

using batch::testing::FileText;
using batch::testing::RunBatchCommand;

struct CurveCase {
  const char* name;
  const char* segment3;  // line 19 of the example, segment 3's C n K
  int segments;          // the segments the run keeps (0: refused)
  const char* told;      // the message of the check (empty: none)
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

const char kOutOfOrder[] =
    "Check/change parameters C & n for all segments.\rNext transition Ktr should be greater than "
    "the previous Ktr (or Kth).";

const CurveCase kCases[] = {
    {"asWritten", " 2.3E-13  4  30 ", 3, ""},
    {"segment3TakesSegment2sSlope", " 2.3E-13  3  30 ", 2,
     "The da/dN-curve consists of 2 segments."},
    {"transitionsOutOfOrder", " 8.625E-13  4  30 ", 0, kOutOfOrder},
};

// "Title: text" as the batch's console says a message, the line breaks as blanks.
std::string Said(const std::string& text) {
  std::string plain = text;
  for (char& c : plain) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "da/dN Data: " + plain;
}

double JsonMember(const std::string& json, const std::string& member) {
  std::smatch m;
  const std::regex number("\"" + member + "\":(-?[0-9][0-9.eE+-]*)");
  EXPECT_TRUE(std::regex_search(json, m, number)) << member << " missing in " << json;
  return m.empty() ? -1 : std::stod(m[1]);
}

class GrowthCurveRoutesTest : public WiredMainTest,
                              public ::testing::WithParamInterface<CurveCase> {};

TEST_P(GrowthCurveRoutesTest, TheWindowAndTheBatchRunTheSameSegments) {
  const CurveCase& c = GetParam();
  std::string text = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "custom_law_centre.prs");
  const std::size_t at = text.find(" 2.3E-13  4  30 ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 16, c.segment3);
  const fs::path job = folder_ / "curve.prs";
  std::ofstream(job, std::ios::binary) << text;

  // The windows: File > Open, Run > Calculate.
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
  ExpectNoQuestion();
  acknowledged_ = prompter_.asked().size();
  ASSERT_EQ(state_->material.segmentCount, 3);
  const std::string before = Control<ui::Label>("Result")->Caption();
  if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
  Menu("mnu_calculate");
  std::vector<std::string> told;
  for (std::size_t i = acknowledged_; i < prompter_.asked().size(); ++i) {
    EXPECT_EQ(prompter_.asked()[i].title, "da/dN Data");
    told.push_back(prompter_.asked()[i].text);
  }
  acknowledged_ = prompter_.asked().size();
  EXPECT_EQ(told, std::string(c.told).empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.told});

  // The batch command on the same file.
  const batch::testing::BatchProcess run =
      RunBatchCommand({"curve.prs", "--out", "out", "--json"}, folder_);
  for (const std::string& message : told) {
    EXPECT_NE(run.err.find(Said(message)), std::string::npos) << run.err;
  }

  if (c.segments == 0) {
    // Refused: the window ran nothing, the batch ends as a refused job with that message.
    EXPECT_EQ(Control<ui::Label>("Result")->Caption(), before);
    EXPECT_EQ(run.status, common::batch::kExitRefused) << run.err;
    // (The batch names the job before the window's message.)
    EXPECT_EQ(run.out, "{\"ok\":false,\"exitStatus\":2,\"message\":\"" +
                           (folder_ / "curve.prs").string() + ": " + Said(c.told) + "\"}\n");
    return;
  }
  ASSERT_EQ(state_->run.outcome, 1) << Control<ui::Label>("Result")->Caption();
  EXPECT_EQ(state_->material.segmentCount, c.segments);
  ASSERT_EQ(run.status, common::batch::kExitDone) << run.err;
  const float window = state_->result.lives[1];
  EXPECT_EQ(static_cast<float>(JsonMember(run.out, "lifeCycles")), window) << run.out;
  // Both the life of the segments kept, worked out in closed form.
  std::vector<batch::testing::ParisSegment> law = batch::testing::ExampleCustomLaw();
  law.resize(static_cast<std::size_t>(c.segments));
  const double expected = batch::testing::CentreCrackPiecewiseParisLife(law, 200, 0.5, 20);
  EXPECT_NEAR(window, expected, 0.001 * expected);
}

INSTANTIATE_TEST_SUITE_P(Curves, GrowthCurveRoutesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavro::app
