// The SIF-versus-crack diagram of the start-up example's K-a table as the built K-a writer
// writes it: the curves run through every row of the table (positions checked against the
// axis labels and the ends of the crack-size axis), the legends and panel, and the frame on
// paper.
#include "kavro/results/sif_crack_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kavro/engine/ka_table.h"
#include "kavro/reports/sif_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;
using reports::testing::ScratchFolder;

State KaRun(const ScratchFolder& folder) {
  State s;
  shell::ApplyStartupDefaults(s, {folder.path().string() + "/", folder.path().string() + "/", -1});
  s.crack.kaCrackStep = 0.5f;
  engine::RecordingEngineHooks hooks;
  EXPECT_TRUE(engine::WriteKaDiagram(s, hooks));
  return s;
}

bool HasText(const draw::RecordingTarget& t, const std::string& text) {
  for (const draw::TextOp& op : t.texts()) {
    if (op.text == text) return true;
  }
  return false;
}

TEST(SifCrackDiagram, CurvesRunThroughTheRowsOfTheTable) {
  ScratchFolder folder;
  State state = KaRun(folder);
  const reports::KaTable table = reports::ReadKaTable(
      folder / "kvera.res", state.run.resultRowCount, state.geometry);
  ASSERT_TRUE(table.accepted);
  ASSERT_GT(table.rows.size(), 4u);

  draw::RecordingTarget t;
  const SifDiagramLayout layout = SifLayoutFor(draw::TargetKind::ScreenPicture, 0, 0, 1);
  ASSERT_TRUE(DrawSifVersusCrackDiagram(t, layout, state, "Depth"));
  for (const char* text : {"Ka", "Kb", "Fa", "Fb", "[MPaVm]", "Crack Depth", "ai", "af",
                           "Crack Loading: ", "Linear (1.0,1.0)"}) {
    EXPECT_TRUE(HasText(t, text)) << text;
  }

  // The K scale from the right-hand labels: "0" stands at the zero line, the last at the top.
  std::vector<draw::TextOp> kLabels;
  for (const draw::TextOp& op : t.texts()) {
    if (op.x > 890 + 5 && op.font.size == 8) kLabels.push_back(op);
  }
  ASSERT_GE(kLabels.size(), 2u);
  const double yZero = kLabels.front().y - 7;
  const double unitsPerK = (kLabels.back().y - 7 - yZero) / std::stod(kLabels.back().text);
  EXPECT_DOUBLE_EQ(yZero, -95);

  std::vector<draw::LineOp> ka, kb;
  for (const draw::LineOp& l : t.lines()) {
    if (l.kind != draw::LineKind::Segment || l.x1 < -20 || l.x2 > 890) continue;
    // The crack of the component sketch (a red line at the sketch's y 145) is no curve.
    if (l.y1 == 145 && l.y2 == 145 && std::min(l.x1, l.x2) >= 20 && std::max(l.x1, l.x2) <= 200) {
      continue;
    }
    if (l.color == 255 && l.pen.drawWidth == 2) ka.push_back(l);
    if (l.color == 0xFF0000 && l.pen.drawWidth == 2) kb.push_back(l);
  }
  ASSERT_EQ(ka.size(), table.rows.size());
  ASSERT_EQ(kb.size(), table.rows.size());
  const double a0 = table.rows.front().a;
  const double af = state.crack.finalCrack;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const double x = -20 + (table.rows[i].a - a0) / (af - a0) * 910;
    EXPECT_NEAR(ka[i].x2, x, 1e-6) << i;
    EXPECT_NEAR(ka[i].y2, yZero + table.rows[i].ka * unitsPerK, 1e-4) << i;
    EXPECT_NEAR(kb[i].y2, yZero + table.rows[i].kb * unitsPerK, 1e-4) << i;
    EXPECT_EQ(kb[i].pen.drawStyle, draw::DrawStyle::Dot);
  }
  EXPECT_NEAR(ka.back().x2, 890, 1e-6);  // the table ends at af, the right edge
}

TEST(SifCrackDiagram, PaperGetsTheFrameAndCaption) {
  ScratchFolder folder;
  State state = KaRun(folder);
  draw::RecordingTarget t(draw::TargetKind::PrinterPage, 15840, 12240);
  const SifDiagramLayout layout = SifLayoutFor(draw::TargetKind::PrinterPage, 15840, 12240, 1);
  // Ratio 0.773: the frame is 0.85 of the page wide and 0.63 of that high.
  EXPECT_NEAR(layout.frameWidth, 0.85 * 15840, 1e-6);
  EXPECT_NEAR(layout.frameHeight, 0.63 * 0.85 * 15840, 1e-6);
  ASSERT_TRUE(DrawSifVersusCrackDiagram(t, layout, state, "Depth"));
  int captions = 0;
  for (const draw::TextOp& op : t.texts()) {
    if (op.text == "SIF versus Crack Depth") {
      ++captions;
      EXPECT_TRUE(op.font.bold && op.font.italic);
      EXPECT_DOUBLE_EQ(op.font.size, 12);
    }
  }
  EXPECT_EQ(captions, 2);
  // Thick K lines of 8 pixels on the printer.
  bool thick = false;
  for (const draw::LineOp& l : t.lines()) thick = thick || (l.color == 255 && l.pen.drawWidth == 8);
  EXPECT_TRUE(thick);
}

TEST(SifCrackDiagram, MissingTableLeavesTheAxesWithoutMessage) {
  ScratchFolder folder;
  State state = KaRun(folder);
  std::filesystem::remove(folder / "kvera.res");
  draw::RecordingTarget t;
  EXPECT_FALSE(DrawSifVersusCrackDiagram(
      t, SifLayoutFor(draw::TargetKind::ScreenPicture, 0, 0, 1), state, "Depth"));
  EXPECT_FALSE(t.lines().empty());
}

}  // namespace
}  // namespace kavro::results
