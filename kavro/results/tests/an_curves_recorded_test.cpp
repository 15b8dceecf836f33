// Every a-N diagram drawn as it was when the diagram was one routine: files of several
// components and cracks (written by the engine's own writer) on the screen, on pages of three
// proportions and on the bitmap, kept as the fingerprint of the log of the diagram and the
// panel with the outcome and what the reading left in the records (see
// platform/draw/tests/op_log_target.h).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/state.h"
#include "platform/draw/tests/op_log_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;
using draw::testing::OpLogTarget;
using reports::testing::ScratchFolder;

struct Component {
  const char* name;
  std::int16_t category, crackCase, corner, joint, twoPoint;
  int rows;
};

// A crack growing from 2 mm over `rows` rows of 25000 cycles, its aspect ratio rising.
std::string GrowthFile(const Component& c) {
  State s;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.geometry.category = c.category;
  s.geometry.crackCase = c.crackCase;
  s.geometry.corner = c.corner;
  s.geometry.joint = c.joint;
  s.geometry.twoPointCrack = c.twoPoint;
  s.geometry.weldKt[c.joint] = 2.4f;
  s.geometry.weldKtMark[c.joint] = " (C)";
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  std::string text = engine::AnResultsHeader(s) + engine::AnResultsPreRow(s);
  for (int i = 1; i <= c.rows; ++i) {
    s.run.cycleCounter = 25000 * i;
    s.result.crackDepth = 2 + 1.5 * i;
    s.result.crackLength = (2 + 1.5 * i) / (0.5 + 0.05 * i);
    text += engine::AnResultsRow(s);
  }
  return text + engine::AnResultsTerminatingRow();
}

const std::vector<draw::testing::RecordedDrawing> kRecordedAnCurves = {
#include "kavro/results/tests/data/an_curves_recorded.inc"
};

TEST(AnCurvesRecorded, EveryDiagramDrawsAsRecorded) {
  const Component components[] = {
      {"plate-semi", 1, 1, 1, 2, 1, 6},   {"plate-edge", 1, 2, 1, 2, 0, 3},
      {"plate-corner", 1, 5, 1, 2, 1, 5}, {"weld-cover", 2, 1, 1, 3, 1, 4},
      {"weld-cruciform", 2, 2, 1, 6, 0, 4}, {"cylinder", 3, 1, 1, 2, 1, 5},
      {"embedded", 5, 1, 1, 2, 1, 4},
  };
  struct Surface {
    const char* name;
    int kind;  // 0 screen, 1 page, 2 bitmap
    double w, h;
  };
  const Surface surfaces[] = {{"screen", 0, 9000, 6000},     {"page-77", 1, 15840, 12240},
                              {"page-71", 1, 14000, 9940},   {"page-60", 1, 16000, 9600},
                              {"bitmap", 2, 12000, 8000}};
  ScratchFolder folder;
  draw::testing::DrawingBook book;
  for (const Component& c : components) {
    const auto file = folder / (std::string(c.name) + ".pro");
    std::ofstream(file, std::ios::binary) << GrowthFile(c);
    for (const Surface& u : surfaces) {
      State state;
      state.display.lengthFactor = 0.03937;
      state.display.lengthCaption = "in";
      AnDiagramLayout layout;
      draw::TargetKind kind = draw::TargetKind::ScreenPicture;
      if (u.kind == 0) {
        layout = ScreenAnLayout(9230, 6500, 3040, 1, 1);
      } else if (u.kind == 1) {
        layout = PrinterAnLayout(u.w, u.h);
        kind = draw::TargetKind::PrinterPage;
      } else {
        layout = BitmapAnLayout(u.w, u.h, 1.1f);
        kind = draw::TargetKind::Bitmap;
      }
      OpLogTarget diagram(kind, u.w, u.h);
      OpLogTarget panel(draw::TargetKind::ScreenPicture, 2800, 6000);
      const AnCurvesOutcome out =
          PlotCrackGrowthCurves(diagram, u.kind == 0 ? static_cast<draw::DrawTarget&>(panel)
                                                     : static_cast<draw::DrawTarget&>(diagram),
                                layout, state, file);
      book.Add(std::string(c.name) + " " + u.name,
               diagram.Log() + "----\n" + panel.Log() + "----\n" + std::to_string(out.drawn) +
                   std::to_string(out.tooManyRows) + std::to_string(out.rightClickDisplay) + " " +
                   std::to_string(out.fileVersion) + " " + out.message + " " +
                   std::to_string(state.run.cycleCounter) + " " +
                   std::to_string(state.result.crackDepth) + "\n");
    }
  }
  book.ExpectAsRecorded(kRecordedAnCurves);
}

}  // namespace
}  // namespace kavro::results
