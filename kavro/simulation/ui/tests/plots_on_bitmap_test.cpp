#include <gtest/gtest.h>

#include <QDir>

#include "common/stats/pdf_plot.h"
#include "kavro/simulation/plots/result_diagram.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

// The density plot and the results diagram pieces on a real bitmap: the colours read back at
// positions worked out from the layout.

namespace kavro::simulation {
namespace {

namespace draw = platform::draw;
using common::stats::DrawDistributionPdf;
using common::stats::PdfPlotPanel;
using common::stats::PdfPlotSurface;

TEST(PlotsOnBitmap, UniformDensityOnTheExportPicture) {
  // 600 x 400 pixels = 9000 x 6000 twips: plot area 7200 x 4800 with the origin 900 twips in
  // from the left and 600 up from the bottom; x0 = 720, ya = 720, yt = 0.55 H = 2640,
  // xe = 6480, X = Xmax at 0.9 xe = 5832.
  platform::ui::BitmapTarget bitmap(600, 400);
  PdfPlotPanel panel;
  panel.xMin = 0.8f;
  panel.xMax = 1.2f;
  panel.groupCaption = "Material";
  DrawDistributionPdf(bitmap, PdfPlotSurface::ExportPicture, 5, 1.0f, 0.1f, panel, 1.0);
  const double x0 = 720, ya = 720, top = 0.95 * 2640, sx = (5832 - x0) / 1.2;
  EXPECT_EQ(bitmap.Point(x0 + sx * 1.0, top), draw::Rgb(128, 0, 128));  // top of the box
  EXPECT_EQ(bitmap.Point(x0 + sx * 0.8, 1500), draw::Rgb(128, 0, 128));  // its left side
  EXPECT_EQ(bitmap.Point(x0, 1500), draw::kBlack);                        // the Y axis
  EXPECT_EQ(bitmap.Point(3000, ya), draw::kBlack);                        // the X axis
  EXPECT_EQ(bitmap.Point(x0 + sx * 0.5, 1500), draw::kWhite);             // outside the box
  if (const std::string kept = shots::KavroShotPath("pdf_export.bmp"); !kept.empty()) {
    bitmap.Save(kept);
  }
}

TEST(PlotsOnBitmap, HistogramBarsAreFilled) {
  platform::ui::BitmapTarget bitmap(800, 600);
  bitmap.Scale(-80, 220, 1000, -400);
  std::array<float, 3> edges{0, 10, 5};
  std::array<float, 3> counts{0, 2, 4};
  plots::BinnedResults bins;
  bins.binCount = 2;
  bins.binWidth = 5;
  bins.largestBinCount = 4;
  bins.upperEdges = edges.data();
  bins.counts = counts.data();
  bins.histogramMax = 10;
  bins.sampleCount = 6;
  bins.binnedCount = 6;
  plots::DrawHistogramBars(bitmap, bins, draw::Rgb(0, 255, 255));
  // Bin 2 spans x 80 .. 350 and reaches 110 above the axis; bin 1 spans 350 .. 620, 55 high.
  EXPECT_EQ(bitmap.Point(200, 20), draw::Rgb(0, 255, 255));
  EXPECT_EQ(bitmap.Point(500, 60), draw::kWhite);
  EXPECT_EQ(bitmap.Point(500, 0), draw::Rgb(0, 255, 255));
  if (const std::string kept = shots::KavroShotPath("bars.bmp"); !kept.empty()) {
    bitmap.Save(kept);
  }
}

TEST(PlotsOnBitmap, DistributionViewOnABitmap) {
  platform::ui::BitmapTarget bitmap(1000, 450);
  bitmap.Scale(-60, 200, 1000, -240);
  std::array<float, 6> edges{0, 10, 8, 6, 4, 2};
  std::array<float, 6> counts{0, 1, 4, 2, 8, 5};
  std::array<float, 21> results{};
  for (int i = 1; i <= 20; ++i) results[i] = 0.5f * i;
  plots::BinnedResults bins;
  bins.binCount = 5;
  bins.binWidth = 2;
  bins.largestBinCount = 8;
  bins.upperEdges = edges.data();
  bins.counts = counts.data();
  bins.histogramMax = 10;
  bins.sampleCount = 20;
  bins.binnedCount = 20;
  plots::FitCurveInputs fit;
  fit.fitType = 3;
  fit.a = 0.55f;
  fit.b = 2.2f;
  fit.sortedResults = results.data();
  fit.resultCount = 20;
  fit.leftTail = 10;
  fit.binWidth = 2;
  fit.largestBinCount = 8;
  fit.binnedFraction = 1;
  plots::DistributionView view;
  view.barFill = draw::Rgb(0, 255, 255);
  plots::DrawDistributionView(bitmap, view, bins, fit);
  plots::DrawReadoutMarker(bitmap, 0.9, 2, 10);
  // Bin 4 (results 2 to 4) is the fullest: filled at mid-height; the lower axis is black beyond
  // the bars.
  EXPECT_EQ(bitmap.Point(80 + 54 * 3, 20), draw::Rgb(0, 255, 255));
  EXPECT_EQ(bitmap.Point(650, -190), draw::kBlack);  // right of the steps
  if (const std::string kept = shots::KavroShotPath("distribution_view.bmp"); !kept.empty()) {
    bitmap.Save(kept);
  }
}

}  // namespace
}  // namespace kavro::simulation
