// The axes of the a-N diagram: tick steps and counts of the cycle axis, the rounding of the top
// of the crack-depth axis to a whole number of steps with its numbers, and the aspect-ratio
// axis, for a table of ranges worked out by hand from the rules of the axis step.
#include "kavro/results/an_diagram_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;

// Plot origin in drawing units. The tests expect ticks at fixed offsets from it, so it has to
// agree with the origin that the screen layout built in DrawAxes gives the axes.
constexpr double kX0 = -30;
constexpr double kY0 = -180;

// Holds its own copies of the drawn lines and texts, so a test can inspect them after the local
// recording target is gone.
struct Drawn {
  std::vector<draw::LineOp> lines;
  std::vector<draw::TextOp> texts;
  AnAxes axes;
};

Drawn DrawAxes(const AnAxesInput& in, const shell::DisplaySettings& display) {
  draw::RecordingTarget t;
  // The vertical range runs from 225 down to -225, so y grows upwards and a tick's height is its y
  // minus kY0.
  t.Scale(-130, 225, 1010, -225);
  const AnDiagramLayout layout = ScreenAnLayout(9000, 6000, 3000, 1, 1);
  Drawn d;
  d.axes = ScaleAnDiagramAxes(t, layout, in, display);
  d.lines = t.lines();
  d.texts = t.texts();
  return d;
}

// Lines from (x1, y1) with the given horizontal and vertical length.
std::vector<draw::LineOp> Ticks(const std::vector<draw::LineOp>& lines, double x1, double y1,
                                double dx, double dy, bool fixedX) {
  std::vector<draw::LineOp> out;
  for (const draw::LineOp& l : lines) {
    // Only one start coordinate is compared: x for ticks on a vertical axis (fixedX), y for ticks
    // on the cycle axis. The other argument is ignored, which is why callers pass 0 for it.
    const bool start = fixedX ? std::abs(l.x1 - x1) < 1e-6 : std::abs(l.y1 - y1) < 1e-6;
    // Lengths are compared with their sign, so -7 finds ticks pointing left and 7 those pointing
    // right, and the length separates major from minor ticks.
    if (start && std::abs(l.x2 - l.x1 - dx) < 1e-6 && std::abs(l.y2 - l.y1 - dy) < 1e-6) {
      out.push_back(l);
    }
  }
  return out;
}

// With this factor the 10 mm crack reads 0.3937 in, which the depth axis rounds up to 0.4.
shell::DisplaySettings UsUnits() {
  shell::DisplaySettings d;
  d.lengthFactor = 1 / 25.4f;
  d.lengthCaption = "in";
  d.unitSystem = shell::unit_system::kUs;
  return d;
}

TEST(AnDiagramAxes, CycleAxisTakesAPowerOfTenStep) {
  struct Case {
    std::int64_t cycles;
    int majors;
    double spacing;  // plot units between major ticks
    int minors;
  };
  const Case cases[] = {
      {50000, 5, 192, 50},               // B 500, 50, 5; step 10000
      {56000, 6, 10000 * 960.0 / 56000, 56},  // B 5.6 -> 6: the last tick beyond the axis end
      {50, 5, 192, 50},                  // B 0.5 -> 5, step 10 cycles
  };
  for (const Case& c : cases) {
    AnAxesInput in;
    in.cycles = c.cycles;
    in.initialCrack = 2;
    in.finalCrack = 10;
    const Drawn d = DrawAxes(in, {});
    // The scale fits the exact cycle range into 960 units and is not rounded to the step. For
    // 50000 cycles a step of 10000 is therefore 10000 * 960 / 50000 = 192 units.
    EXPECT_NEAR(d.axes.sx, 960.0 / c.cycles, 1e-12);
    const auto majors = Ticks(d.lines, 0, kY0, 0, -5, false);
    const auto minors = Ticks(d.lines, 0, kY0, 0, -3, false);
    // Must stop the test on a mismatch, because the loop below indexes majors up to the expected
    // count.
    ASSERT_EQ(static_cast<int>(majors.size()), c.majors) << c.cycles;
    EXPECT_EQ(static_cast<int>(minors.size()), c.minors) << c.cycles;
    for (int i = 0; i < c.majors; ++i) {
      // The first major tick stands one step right of the origin; none is expected at zero.
      EXPECT_NEAR(majors[i].x1, kX0 + (i + 1) * c.spacing, 1e-6) << c.cycles;
    }
  }
  AnAxesInput in;
  in.cycles = 56000;
  in.initialCrack = 2;
  in.finalCrack = 10;
  // Six steps of 171.43 units give 1028.57, which is 68.57 beyond the 960 units of the range. The
  // 56 minor ticks stand for 5.6 steps of ten, so only the major ticks are rounded up.
  EXPECT_NEAR(Ticks(DrawAxes(in, {}).lines, 0, kY0, 0, -5, false).back().x1 - kX0, 1028.57, 0.01);
}

TEST(AnDiagramAxes, CrackDepthAxisEndsAtAWholeNumberOfSteps) {
  struct Case {
    const char* what;
    double ai, af;
    bool us;
    std::vector<std::string> numbers;
    double top;  // height of the top tick above y0
    int minors;
  };
  const Case cases[] = {
      {"10 mm from 2 mm", 2, 10, false, {"0.0", "10.0"}, 290, 10},
      {"2.5 mm from 2 mm", 2, 2.5, false, {"0.0", "1.0", "2.0", "3.0"}, 250, 30},
      {"0.5 mm from 0.4 mm", 0.4, 0.5, false, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}, 250,
       50},
      {"10 mm from 2 mm in inches", 2, 10, true, {"0.0", "0.1", "0.2", "0.3", "0.4"}, 290, 40},
  };
  for (const Case& c : cases) {
    AnAxesInput in;
    in.cycles = 50000;
    in.initialCrack = c.ai;
    in.finalCrack = c.af;
    const Drawn d = DrawAxes(in, c.us ? UsUnits() : shell::DisplaySettings{});
    std::vector<draw::TextOp> numbers;
    for (const draw::TextOp& t : d.texts) {
      // Axis numbers are recognised by their column, x between -100 and -80, and font size 8,
      // which leaves out the other texts of the diagram.
      if (t.x < kX0 - 50 && t.x > kX0 - 70 && t.font.size == 8) numbers.push_back(t);
    }
    ASSERT_EQ(numbers.size(), c.numbers.size()) << c.what;
    // The first number is at zero, so n numbers span n - 1 steps: five numbers up to 290 lie 72.5
    // units apart.
    const double step = c.top / (c.numbers.size() - 1);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      EXPECT_EQ(numbers[i].text, c.numbers[i]) << c.what;
      EXPECT_NEAR(numbers[i].y, kY0 + i * step + 5, 1e-6) << c.what;
      EXPECT_DOUBLE_EQ(numbers[i].font.size, 8);
    }
    // The numbers end in the same column: "0.0" one place further right than "10.0".
    EXPECT_DOUBLE_EQ(numbers[0].x, kX0 - 60 + 2);
    // Unlike the cycle axis, this axis has a major tick at zero too, so there are as many ticks as
    // numbers.
    const auto majors = Ticks(d.lines, kX0, 0, -7, 0, true);
    ASSERT_EQ(majors.size(), c.numbers.size()) << c.what;
    EXPECT_NEAR(majors.back().y1, kY0 + c.top, 1e-6) << c.what;
    EXPECT_EQ(static_cast<int>(Ticks(d.lines, kX0, 0, -4, 0, true).size()), c.minors) << c.what;
    // The top tick carries the value that the top number shows.
    const double topValue = std::stod(c.numbers.back());
    // The scale is per displayed unit, not per mm: in inches sy is 290 / 0.4 = 725.
    EXPECT_NEAR(d.axes.sy * topValue, c.top, 1e-6) << c.what;
  }
}

// The right-hand side has three outcomes: an aspect-ratio axis, a repeat of the depth ticks, or no
// ticks at all. The last case shows that a printed aspect line alone does not bring the axis.
TEST(AnDiagramAxes, RightHandSideByTheAspectLine) {
  struct Case {
    const char* what;
    bool aspectLine;
    double initialAspect;
    double largestAspect;
    std::int16_t category;
    bool aspectAxis;
    int rightMajors;  // ticks from x0 + 960 to x0 + 967
    int rightMinors;  // to x0 + 964
    std::vector<std::string> aspectTexts;
  };
  const Case cases[] = {
      {"a/c up to 1.2", true, 0.5, 1.2, 1, true, 21, 40, {"a/c", "2.0", "1.0", "0.0"}},
      {"a/c up to 0.8", true, 0.5, 0.8, 1, true, 11, 20, {"a/c", "1.0", "0.0"}},
      // Depth ticks repeated: 2 majors and 10 minors of the 2 -> 10 mm axis.
      {"through crack", false, 0, 0, 1, false, 2, 10, {}},
      {"semi-elliptical crack at a weld", true, 1.0, 1.0, 2, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    AnAxesInput in;
    in.cycles = 50000;
    in.initialCrack = 2;
    in.finalCrack = 10;
    in.aspectLinePrinted = c.aspectLine;
    in.initialAspect = c.initialAspect;
    in.largestAspect = c.largestAspect;
    in.shownCategory = c.category;
    const Drawn d = DrawAxes(in, {});
    EXPECT_EQ(d.axes.aspectAxis, c.aspectAxis) << c.what;
    // An aspect axis up to 2 has 20 intervals and one up to 1 has 10, plus the tick at zero, hence
    // 21 and 11.
    EXPECT_EQ(static_cast<int>(Ticks(d.lines, kX0 + 960, 0, 7, 0, true).size()), c.rightMajors)
        << c.what;
    EXPECT_EQ(static_cast<int>(Ticks(d.lines, kX0 + 960, 0, 4, 0, true).size()), c.rightMinors)
        << c.what;
    std::vector<std::string> texts;
    for (const draw::TextOp& t : d.texts) {
      if (t.x == kX0 + 975) texts.push_back(t.text);
    }
    // The order counts as well: the caption comes first, then the numbers from the top down.
    EXPECT_EQ(texts, c.aspectTexts) << c.what;
    if (c.aspectAxis) {
      const double top = c.largestAspect > 1 ? 2 : 1;
      // The axis is 250 units high and ends at 1 or 2, so a largest ratio of 1.2 gives 125 units
      // per unit of a/c and 0.8 gives 250.
      EXPECT_DOUBLE_EQ(d.axes.sac, 250 / top) << c.what;
    }
  }
}

TEST(AnDiagramAxes, LegendOfTheCrackDepth) {
  AnAxesInput in;
  in.cycles = 50000;
  in.initialCrack = 2;
  in.finalCrack = 10;
  for (const bool us : {false, true}) {
    const Drawn d = DrawAxes(in, us ? UsUnits() : shell::DisplaySettings{});
    // The legend sample is a horizontal line from x -80 to -40, told from the ticks by its length
    // of 40.
    const auto legend = Ticks(d.lines, kX0 - 50, 0, 40, 0, true);
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_EQ(legend[0].color, draw::Rgb(255, 0, 0));
    EXPECT_EQ(legend[0].pen.drawWidth, 2);
    EXPECT_DOUBLE_EQ(legend[0].y1, kY0 + 360);
    bool found = false;
    for (const draw::TextOp& t : d.texts) {
      if (t.text == (us ? "[in]" : "[mm]")) {
        found = true;
        // The caption's x depends on the unit: -95 for mm and -75 for inches.
        EXPECT_DOUBLE_EQ(t.x, kX0 - 85 + 20 * (us ? 2 : 1));
        EXPECT_DOUBLE_EQ(t.y, kY0 + 340);
      }
    }
    // Without this check a missing caption would pass, since the position checks run only when the
    // text is met.
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace kavro::results
