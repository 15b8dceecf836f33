// The sketch of the component and crack as an inset of each result diagram: the a-N curves and
// the a-K diagram of an a-N results file draw the file's component, the SIF-versus-crack
// diagram the shown component. A cylinder is recognised by its cross-section: a ring of outer
// radius 60 about the sketch point (140, 145), filled light grey, its bore of radius 30 filled
// white (the background of a result inset), both in the diagram's own coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kavro/engine/an_results_file.h"
#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;
using reports::testing::ScratchFolder;

// A file of an axial semi-elliptical crack in a cylinder, 2 -> 10 mm deep over 50000 cycles.
std::string CylinderFile() {
  State s;
  s.geometry.category = 3;
  s.geometry.cylinderCrack = 1;
  s.geometry.side = 1;
  s.geometry.twoPointCrack = 1;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  s.run.integrator.pointA.ktot = 10;
  s.run.integrator.pointB.ktot = 8;
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  s.run.cycleCounter = 50000;
  s.result.crackDepth = 10;
  s.result.crackLength = 12.5;
  s.run.integrator.pointA.ktot = 30;
  s.run.integrator.pointB.ktot = 20;
  text += engine::AnResultsRow(s);
  return text + engine::AnResultsTerminatingRow();
}

// The filled circle of `radius` about (140, 145) in `fill`, drawn with a solid fill.
bool HasSection(const draw::RecordingTarget& t, double radius, draw::Color fill) {
  for (const draw::CircleOp& c : t.circles()) {
    if (std::abs(c.x - 140) < 1e-9 && std::abs(c.y - 145) < 1e-9 &&
        std::abs(c.radius - radius) < 1e-9 && !c.start && c.pen.fillStyle == draw::FillStyle::Solid &&
        c.pen.fillColor == fill) {
      return true;
    }
  }
  return false;
}

TEST(ResultInset, EachDiagramSketchesTheCylinder) {
  ScratchFolder folder;
  const auto file = folder / "cylinder.pro";
  reports::testing::WriteBytes(file, CylinderFile());
  const draw::Color grey = draw::Rgb(192, 192, 192);

  {  // a-N curves: the inset in the plot coordinates, the file's category shown.
    State state;
    draw::RecordingTarget diagram{draw::TargetKind::ScreenPicture, 9000, 6000};
    draw::RecordingTarget panel{draw::TargetKind::ScreenPicture, 2800, 6000};
    const AnDiagramLayout layout = ScreenAnLayout(9230, 6500, 3040, 1, 1);
    ASSERT_TRUE(PlotCrackGrowthCurves(diagram, panel, layout, state, file).drawn);
    EXPECT_EQ(state.geometry.shownCategory, 3);
    EXPECT_EQ(state.geometry.sketchMode, 3);
    EXPECT_TRUE(HasSection(diagram, 60, grey)) << "a-N";
    EXPECT_TRUE(HasSection(diagram, 30, draw::kWhite)) << "a-N";
    EXPECT_FALSE(HasSection(panel, 60, grey)) << "the panel has no sketch";
  }
  {  // a-K diagram of the same file.
    State state;
    draw::RecordingTarget t;
    const MaxSifOutcome outcome = DrawMaxSifDiagram(
        t, SifLayoutFor(draw::TargetKind::ScreenPicture, 0, 0, 1), state, file);
    ASSERT_TRUE(outcome.drawn) << outcome.message;
    EXPECT_TRUE(HasSection(t, 60, grey)) << "a-K";
    EXPECT_TRUE(HasSection(t, 30, draw::kWhite)) << "a-K";
  }
  {  // SIF versus crack of the K-a table: the shown component.
    State s;
    shell::ApplyStartupDefaults(s,
                                {folder.path().string() + "/", folder.path().string() + "/", -1});
    s.crack.kaCrackStep = 0.5f;
    engine::RecordingEngineHooks hooks;
    ASSERT_TRUE(engine::WriteKaDiagram(s, hooks));
    s.geometry.shownCategory = 3;
    s.geometry.shownCylinderCrack = 1;
    draw::RecordingTarget t;
    ASSERT_TRUE(DrawSifVersusCrackDiagram(
        t, SifLayoutFor(draw::TargetKind::ScreenPicture, 0, 0, 1), s, "Depth"));
    EXPECT_TRUE(HasSection(t, 60, grey)) << "K-a";
    EXPECT_TRUE(HasSection(t, 30, draw::kWhite)) << "K-a";
  }
}

// What the a-N diagram's readings leave besides the shown geometry: the run's own cycles and
// crack, not those of the file's last row (stored 50 x frequency 1000 cycles, crack 10 mm),
// which the data box would show as the run's after a unit switch.
TEST(ResultInset, AnDiagramLeavesTheRunsCyclesAndCrack) {
  ScratchFolder folder;
  const auto file = folder / "cylinder.pro";
  reports::testing::WriteBytes(file, CylinderFile());
  State state;
  state.run.cycleCounter = 1234567;  // the last run's
  state.result.crackDepth = 8.07868;
  draw::RecordingTarget diagram{draw::TargetKind::ScreenPicture, 9000, 6000};
  draw::RecordingTarget panel{draw::TargetKind::ScreenPicture, 2800, 6000};
  ASSERT_TRUE(PlotCrackGrowthCurves(diagram, panel, ScreenAnLayout(9230, 6500, 3040, 1, 1), state,
                                    file)
                  .drawn);
  EXPECT_EQ(state.run.cycleCounter, 1234567);
  EXPECT_EQ(state.result.crackDepth, 8.07868);
  EXPECT_EQ(state.run.anFileVersion, -10.0f);
  EXPECT_EQ(state.geometry.shownTwoPointCrack, 1);
}

}  // namespace
}  // namespace kavro::results
