// Every point-table plot drawn as it was when the plot was one routine: tables of either sign,
// small and large values, relative and absolute columns, SIF tables and an all-zero table, on
// the screen, the bitmap and the page; each kept as the fingerprint of its log with the mapping
// and what the plot left in the table (see platform/draw/tests/op_log_target.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kavro/crackload/point_table_plot.h"
#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::crackload {
namespace {

namespace draw = platform::draw;

// The recorded entries are pulled in as raw text between the braces, so the .inc file may hold
// only comma-separated initializers for RecordedDrawing and no declarations of its own.
const std::vector<draw::testing::RecordedDrawing> kRecordedPlots = {
#include "kavro/crackload/tests/data/point_table_plot_recorded.inc"
};

// Eight tables on five surfaces, each in two unit settings, give 80 recordings.
TEST(PointTablePlotRecorded, EveryPlotDrawsAsRecorded) {
  const struct {
    const char* name;
    std::vector<double> x, s;
    std::int16_t stressMode, coordinateMode, kTable;
  } tables[] = {
      {"linear", {0, 1}, {1, 0.4}, mode::kRelative, mode::kRelative, 0},
      {"mixed", {0, 0.2, 0.45, 0.8, 1}, {1.2, 0.6, -0.3, -0.9, -0.5}, mode::kRelative,
       mode::kRelative, 0},
      {"large", {0, 2, 5, 9.5}, {240, 180, 60, -35}, mode::kRelative, mode::kAbsolute, 0},
      {"absolute", {0, 3, 12, 40}, {310, 150, 20, 5}, mode::kAbsolute, mode::kAbsolute, 0},
      {"sif", {0, 0.3, 0.7}, {1.12, 1.4, 2.2}, mode::kRelative, mode::kRelative, 1},
      {"sif-large", {0, 0.5, 1}, {25, 40, 60}, mode::kRelative, mode::kRelative, 1},
      {"small", {0, 0.001, 0.004}, {0.02, 0.05, 0.01}, mode::kRelative, mode::kAbsolute, 0},
      {"zeros", {0, 1}, {0, 0}, mode::kRelative, mode::kRelative, 0},
  };
  // The three pages differ in height over width: 12240 / 15840 is about 0.77, 9940 / 14000 is 0.71
  // and 9600 / 16000 is 0.60.
  const struct {
    const char* name;
    draw::TargetKind kind;
    double w, h;
  } surfaces[] = {{"screen", draw::TargetKind::ScreenPicture, 6000, 4000},
                  {"bitmap", draw::TargetKind::Bitmap, 9000, 6000},
                  {"page", draw::TargetKind::PrinterPage, 15840, 12240},
                  {"page-71", draw::TargetKind::PrinterPage, 14000, 9940},
                  {"page-60", draw::TargetKind::PrinterPage, 16000, 9600}};
  draw::testing::DrawingBook book;
  for (const auto& tb : tables) {
    for (const auto& u : surfaces) {
      for (const bool us : {false, true}) {
        // A fresh table for each run is needed because the plot writes modes, scales, headings and
        // flags back into it. A reused table would carry one surface's results into the next.
        PointTable table;
        table.editorCount = static_cast<std::int16_t>(tb.x.size());
        for (std::size_t i = 0; i < tb.x.size(); ++i) {
          // Rows count from 1 in the table, so the zero-based vectors are shifted by one and slot
          // 0 keeps its default.
          table.editorX[i + 1] = tb.x[i];
          table.editorS[i + 1] = tb.s[i];
        }
        table.editorStressMode = tb.stressMode;
        table.editorCoordinateMode = tb.coordinateMode;
        table.kTableFlag = tb.kTable;
        table.xHeading = "x / W ";
        PlotInputs inputs;
        // One flag switches the units and also the table kind, so the metric runs take the
        // non-linear choice and the others the residual one.
        inputs.lengthFactor = us ? 1.0f / 25.4f : 1.0f;
        inputs.fontFactor = us ? 1.2f : 1.0f;
        inputs.loadingUnitBracketed = us ? "[ksi]" : "[MPa]";
        inputs.loadingUnitFactor = us ? 0.145f : 1.0f;
        inputs.nonLinearChosen = !us;
        inputs.residualChosen = us;
        draw::testing::OpLogTarget t(u.kind, u.w, u.h);
        platform::runtime::ScriptedPrompter prompter;
        PlotMapping m;
        int headings = 0;
        const bool notAllZero =
            DrawPointTablePlot(t, table, inputs, prompter, m, [&headings] { ++headings; });
        // The log holds the drawing operations only. The return value, callback count, questions
        // asked, mapping and table changes are added as text so that a change in any of them also
        // alters the record. Nine significant digits tell any two different floats apart.
        char values[400];
        std::snprintf(values, sizeof values,
                      "%d %d %zu %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d %d %d\n",
                      notAllZero, headings, prompter.asked().size(), m.x0, m.y0, m.xf, m.yf,
                      m.xTitleX, m.xTitleY, m.sTitleX, m.sTitleY, table.sScale, table.xScale,
                      table.editorStressMode, table.loadUnsaved, table.residUnsaved,
                      table.kTableFlag);
        // The name joins table, surface and unit setting, for example "linear screen us", which
        // keeps the 80 names distinct.
        book.Add(std::string(tb.name) + " " + u.name + (us ? " us" : ""),
                 t.Log() + values + table.sHeading + "\n");
      }
    }
  }
  book.ExpectAsRecorded(kRecordedPlots);
}

}  // namespace
}  // namespace kavro::crackload
