// "Define Problem" > OK without a change keeps the job's growth law as it was opened: the law,
// its da/dN segments, the life and the segment lines a save writes, for the example's
// three-segment Paris law and for two-parameter and custom laws with two or three segments.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"

namespace kavro::app {
namespace {

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The material part of a job file: from the law line to the line before "Loading data".
std::vector<std::string> MaterialLines(const fs::path& file) {
  const std::vector<std::string> all = Lines(file);
  std::vector<std::string> part;
  bool in = false;
  for (const std::string& line : all) {
    if (line == "\"Material data\"") in = true;
    if (line == "\"Loading data\"") break;
    if (in) part.push_back(line);
  }
  return part;
}

class KeptSegmentsTest : public WiredMainTest {
 protected:
  fs::path Example() const { return fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs"; }
  void Open(const fs::path& job) { ThroughFileDialog(main_->menus().Find("mnu_start", 0), job); }
  void Save(const fs::path& job) { ThroughFileDialog(main_->menus().Find("mnu_start", 1), job); }
  float Calculate() {
    if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
    Menu("mnu_calculate");
    EXPECT_EQ(state_->run.outcome, 1) << Control<ui::Label>("Result")->Caption();
    return state_->result.life;
  }
  // The example with the law code and name of its law line (R C n Kth Kc law gamma | name) replaced and `segments` da/dN segments (the
  // example holds three; two drops the third).
  fs::path ExampleWith(const std::string& lawCode, const std::string& lawName, int segments) {
    std::vector<std::string> lines = Lines(Example());
    std::ostringstream out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = lines[i];
      // The law line holds a carriage return alone before its name.
      if (line == " 0  6.9E-12  3  4  80  0  .5 \r\"Paris\"") {
        line = " 0  6.9E-12  3  4  80  " + lawCode + "  .5 \r\"" + lawName + "\"";
      } else if (line == " 3  1 ") {
        line = " " + std::to_string(segments) + "  1 ";
      } else if (line == " 2.96E-12  3.3  24 " && segments < 3) {
        continue;
      }
      out << line << "\r\n";
    }
    const fs::path job = folder_ / (lawName + std::to_string(segments) + ".prs");
    std::ofstream(job, std::ios::binary) << out.str();
    return job;
  }
};

TEST_F(KeptSegmentsTest, DefineProblemOkKeepsTheSegmentsAndTheLife) {
  struct Case {
    const char* lawCode;
    const char* lawName;
    int segments;
  };
  const Case cases[] = {
      {"0", "Paris", 3},   // the example as it stands
      {"3", "2-Param", 3}, {"3", "2-Param", 2}, {"4", "Custom", 3}, {"4", "Custom", 2},
  };
  std::vector<float> lives;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lawName) + " " + std::to_string(c.segments));
    if (index > 0) StartOnScreen(12500, 9375);
    const fs::path job = index == 0 ? Example() : ExampleWith(c.lawCode, c.lawName, c.segments);
    Open(job);
    ExpectNoQuestion();
    ASSERT_EQ(state_->material.segmentCount, c.segments);
    const std::int16_t law = state_->problem.growthLaw;
    // No threshold and an amplitude of 150 MPa, so that the crack grows through every segment.
    if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
    Type("dNktht", "0");
    Type("SSmaxt(0)", "150");
    const float opened = Calculate();
    ASSERT_LT(opened, 1e30f);
    const fs::path before = folder_ / ("before" + std::to_string(index) + ".prs");
    Save(before);

    Menu("mnu_target");
    Press("cmd_analysis_done");
    EXPECT_EQ(state_->problem.growthLaw, law);
    EXPECT_EQ(state_->material.lawName, c.lawName);
    EXPECT_EQ(state_->material.segmentCount, c.segments);
    EXPECT_EQ(Control<ui::Label>("dN_CGlaw(1)")->Caption(), "of  " + std::to_string(c.segments));
    EXPECT_EQ(Calculate(), opened);
    const fs::path after = folder_ / ("after" + std::to_string(index) + ".prs");
    Save(after);
    const std::vector<std::string> saved = MaterialLines(after);
    EXPECT_EQ(saved, MaterialLines(before));
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved[5], " " + std::to_string(c.segments) + "  1 ");  // the job's line 14
    ExpectNoQuestion();
    acknowledged_ = prompter_.asked().size();
    lives.push_back(opened);
    ++index;
  }
  // The third segment takes part in the two-parameter and custom lives, so a lost segment
  // would show in the life.
  EXPECT_NE(lives[1], lives[2]);
  EXPECT_NE(lives[3], lives[4]);
}

// Define Problem passed through as a wizard: "&Next" of the options with the material and
// loading windows up runs the analysis. The saved job is the same file, line for line, but for the simulation flags that a
// deterministic commit clears, and the life the same.
TEST_F(KeptSegmentsTest, DefineProblemNextRunsTheSameJob) {
  struct Case {
    const char* lawCode;
    const char* lawName;
    int segments;
  };
  const Case cases[] = {{"0", "Paris", 3}, {"3", "2-Param", 3}, {"4", "Custom", 2}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lawName) + " " + std::to_string(c.segments));
    if (index > 0) StartOnScreen(12500, 9375);
    Open(ExampleWith(c.lawCode, c.lawName, c.segments));
    ExpectNoQuestion();
    if (main_->menus().Item("mnu_calculations")->action()->isEnabled()) Menu("mnu_calculations");
    Type("dNktht", "0");
    Type("SSmaxt(0)", "150");
    const float opened = Calculate();
    const fs::path before = folder_ / ("next_before" + std::to_string(index) + ".prs");
    Save(before);

    Menu("mnu_target");
    ASSERT_TRUE(Control("frm_dN")->isVisible());  // the material window is up: Next runs
    state_->run.outcome = -9;                     // so that a run that did not start shows
    Press("cmd_analysis_next");
    EXPECT_EQ(state_->run.outcome, 1);
    EXPECT_EQ(state_->result.life, opened);
    const fs::path after = folder_ / ("next_after" + std::to_string(index) + ".prs");
    Save(after);
    const std::vector<std::string> a = Lines(after), b = Lines(before);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i + 1 < b.size() && b[i + 1] == "\"Geometry\"") {
        // The simulation options before "Geometry": a deterministic commit clears "Neglect the
        // Threshold", "Neglect the Toughness" and "Fast Simulation Algorithm" (the example
        // ticks all three), which the deterministic run does not read.
        EXPECT_EQ(b[i], " 1  1  1  1  1 -6.63 -1.19 ");
        EXPECT_EQ(a[i], " 1  0  1  0  0 -6.63 -1.19 ");
        continue;
      }
      EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    }
    ExpectNoQuestion();
    acknowledged_ = prompter_.asked().size();
    ++index;
  }
}

// A law changed in Define Problem is the law a save writes: the job opened again holds the
// two-parameter law and its two segments, not the example's Paris law under the new name.
TEST_F(KeptSegmentsTest, ALawChangedInDefineProblemIsSaved) {
  Open(Example());
  Menu("mnu_target");
  ClickOn("chk_law(3)");
  Press("cmd_analysis_done");
  ASSERT_EQ(state_->problem.growthLaw, engine::growth_law::kTwoParameter);
  EXPECT_EQ(state_->material.segmentCount, 2);
  const fs::path job = folder_ / "two_parameter.prs";
  Save(job);
  StartOnScreen(12500, 9375);
  Open(job);
  EXPECT_EQ(state_->problem.growthLaw, engine::growth_law::kTwoParameter);
  EXPECT_EQ(state_->material.law, engine::growth_law::kTwoParameter);
  EXPECT_EQ(state_->material.lawName, "2-Param");
  EXPECT_EQ(state_->material.segmentCount, 2);
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
