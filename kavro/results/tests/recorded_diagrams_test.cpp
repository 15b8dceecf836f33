// Every a-N diagram and every set of SIF diagram axes drawn as it was when each was one
// routine: a-N files of several components and cracks (written by the engine's own writer) on
// the screen, on pages of three proportions and on the bitmap, and the axes for many extremes;
// each kept as the fingerprint of its log with what the drawing handed back (see
// platform/draw/tests/op_log_target.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/sif_diagram_axes.h"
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

// A crack growing from 2 mm over `rows` rows of 25000 cycles, its aspect ratio rising; with
// `withSif` the rows carry the stress intensity factors of both points (an embedded crack its
// true depth and aspect ratio too).
std::string GrowthFile(const Component& c, bool withSif = false) {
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
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  for (int i = 1; i <= c.rows; ++i) {
    s.run.cycleCounter = 25000 * i;
    s.result.crackDepth = 2 + 1.5 * i;
    s.result.crackLength = (2 + 1.5 * i) / (0.5 + 0.05 * i);
    if (withSif) {
      s.run.integrator.pointA.ktot = 300 + 40 * i - 3 * i * i;
      s.run.integrator.pointB.ktot = 180 + 35 * i;
      s.run.integrator.trueDepth = 2 + 1.5 * i;
      s.run.integrator.finalAspectRatio = 0.5 + 0.05 * i;
    }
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
      // The run that wrote the file: its cycles and crack are those of the file's last row,
      // and the drawing leaves them as they are.
      const reports::AnResultsFile read = reports::ReadAnResultsFile(file, {});
      ASSERT_FALSE(read.rows.empty()) << c.name;
      // (A file the diagram refuses, the embedded crack's whose rows end at its start row
      // without their SIF columns, had no run here: the records stay at their start.)
      const bool drawable = read.rows.back().storedCycles > 0;
      const std::int64_t runCycles =
          drawable ? std::llround(read.rows.back().storedCycles * read.header.writeFrequency) : 0;
      const double runCrack = drawable ? read.rows.back().crackSize : 0.0;
      state.run.cycleCounter = runCycles;
      state.result.crackDepth = runCrack;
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
      EXPECT_EQ(state.run.cycleCounter, runCycles) << c.name;
      EXPECT_EQ(state.result.crackDepth, runCrack) << c.name;
    }
  }
  book.ExpectAsRecorded(kRecordedAnCurves);
}

const std::vector<draw::testing::RecordedDrawing> kRecordedSifAxes = {
#include "kavro/results/tests/data/sif_axes_recorded.inc"
};

// The axes of the SIF diagram for extremes of either sign and either larger magnitude, small
// and large geometry factors, with and without residual stress, in two unit systems.
TEST(SifAxesRecorded, EveryAxisSetDrawsAsRecorded) {
  const struct {
    float maxK, minK, maxF, minF;
  } extremes[] = {{35, 4, 1.2f, 0.7f},   {60, -20, 2.5f, -0.4f}, {-5, -48, -0.3f, -1.6f},
                  {12, -90, 0.05f, 0.01f}, {0.4f, 0.1f, 0.08f, -0.02f}, {1500, 20, 14, 3},
                  {8, -8, 0, 0}};
  const struct {
    double a0, af;
  } cracks[] = {{1, 10}, {0.5, 3}, {2, 200}};
  draw::testing::DrawingBook book;
  int i = 0;
  for (const auto& e : extremes) {
    for (const auto& c : cracks) {
      for (const std::int16_t residual : {1, 2}) {
        for (const bool imperial : {false, true}) {
          SifAxesInput in;
          in.left = -40;
          in.bottom = -170;
          in.width = 900;
          in.frameColour = draw::Rgb(128, 128, 128);
          in.maxK = e.maxK, in.minK = e.minK, in.maxF = e.maxF, in.minF = e.minF;
          in.residualStress = residual;
          in.sifFactor = imperial ? 0.9101f : 1;
          in.lengthFactor = imperial ? 0.03937f : 1;
          in.initialCrack = c.a0;
          in.finalCrack = c.af;
          OpLogTarget t(draw::TargetKind::ScreenPicture, 9000, 6000);
          t.Scale(-150, 200, 1000, -200);
          const SifAxes axes = ScaleSifDiagramAxes(t, in);
          char values[200];
          std::snprintf(values, sizeof values, "%.9g %.9g %.9g %.9g\n", axes.zeroY, axes.kScale,
                        axes.fScale, axes.xScale);
          book.Add(std::to_string(i++), t.Log() + values);
        }
      }
    }
  }
  book.ExpectAsRecorded(kRecordedSifAxes);
}

const std::vector<draw::testing::RecordedDrawing> kRecordedMaxSif = {
#include "kavro/results/tests/data/max_sif_recorded.inc"
};

TEST(MaxSifRecorded, EveryDiagramDrawsAsRecorded) {
  const Component components[] = {
      {"plate-semi", 1, 1, 1, 2, 1, 6},   {"plate-edge", 1, 2, 1, 2, 0, 3},
      {"plate-corner", 1, 5, 1, 2, 1, 5}, {"weld-cover", 2, 1, 1, 3, 1, 4},
      {"weld-cruciform", 2, 2, 1, 6, 0, 4}, {"cylinder", 3, 1, 1, 2, 1, 5},
      {"specimen", 4, 1, 1, 2, 0, 4},     {"embedded", 5, 6, 1, 2, 1, 4},
      {"no-growth", 1, 1, 1, 2, 1, 0},
  };
  const struct {
    const char* name;
    draw::TargetKind kind;
    double w, h, f;
  } surfaces[] = {{"screen", draw::TargetKind::ScreenPicture, 9000, 6000, 1},
                  {"page-77", draw::TargetKind::PrinterPage, 15840, 12240, 1},
                  {"page-60", draw::TargetKind::PrinterPage, 16000, 9600, 1},
                  {"bitmap", draw::TargetKind::Bitmap, 12000, 8000, 1.1}};
  ScratchFolder folder;
  draw::testing::DrawingBook book;
  for (const Component& c : components) {
    const auto file = folder / (std::string(c.name) + ".pro");
    std::ofstream(file, std::ios::binary) << GrowthFile(c, true);
    for (const auto& u : surfaces) {
      State state;
      state.display.lengthFactor = 0.03937;
      state.display.lengthCaption = "in";
      state.display.sifFactor = 0.9101;
      const SifDiagramLayout layout = SifLayoutFor(u.kind, u.w, u.h, u.f);
      OpLogTarget t(u.kind, u.w, u.h);
      const MaxSifOutcome out = DrawMaxSifDiagram(t, layout, state, file);
      book.Add(std::string(c.name) + " " + u.name,
               t.Log() + "----\n" + std::to_string(out.drawn) +
                   std::to_string(out.rightClickDisplay) + " [" + out.crackWord + "] [" +
                   out.frameCaption + "] [" + out.message + "] " +
                   std::to_string(state.geometry.sketchMode) + " " +
                   std::to_string(state.showMode.mode) + "\n");
    }
  }
  book.ExpectAsRecorded(kRecordedMaxSif);
}

}  // namespace
}  // namespace kavro::results
