#include "common/stats/pdf_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/draw/recording_target.h"

// Positions are worked out by hand from the plot's layout: on a 6000 x 4000 twip panel picture
// the plot area is the whole picture, so the Y axis stands at x0 = 600, the X axis at
// ya = 600, the top of the Y axis at yt = 3600 and the end of the X axis at xe = 5400; X = 0
// lies at x0 and X = Xmax at 0.9 xe = 4860, and the peak of the density at 0.95 yt = 3420.
// Densities are the closed forms of the distributions, written out here on their own.

namespace common::stats {
namespace {

using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::TargetKind;

constexpr double kX0 = 600, kYa = 600, kYt = 3600, kXe = 5400;
constexpr double kPeakY = 0.95 * kYt;  // 3420

double NormalPdf(double x, double mean, double sd) {
  const double z = (x - mean) / sd;
  return std::exp(-0.5 * z * z) / (sd * std::sqrt(2 * std::numbers::pi));
}
double LogNormalPdf(double x, double mu, double sigma) {
  return NormalPdf(std::log(x), mu, sigma) / x;
}
double WeibullPdf(double x, double scale, double shape) {
  return shape / scale * std::pow(x / scale, shape - 1) * std::exp(-std::pow(x / scale, shape));
}
double ShiftedExponentialPdf(double x, double shift, double rate) {
  return x < shift ? 0.0 : rate * std::exp(-rate * (x - shift));
}

PdfPlotPanel Panel(float xMin, float xMax) {
  PdfPlotPanel p;
  p.xMin = xMin;
  p.xMax = xMax;
  p.groupCaption = "Material";
  p.variableCaption = "C (slot 1)";
  p.parameterCaptions = {"C.O.V. = ", "B = 0.1", "A = 1", "Xmin = ", "Xmax = "};
  p.fieldTexts = {"0.1", "0.6", "1.4"};
  return p;
}

std::vector<LineOp> InColour(const std::vector<LineOp>& lines, platform::draw::Color c) {
  std::vector<LineOp> out;
  for (const LineOp& l : lines)
    if (l.color == c) out.push_back(l);
  return out;
}

// The three ticks: purple at Xmin and Xmax (70 twips high), black at X = 1 (100 twips).
void ExpectTicks(const std::vector<LineOp>& lines, double sx, float xMin, float xMax) {
  auto hasTick = [&](double x, double height, platform::draw::Color c) {
    return std::any_of(lines.begin(), lines.end(), [&](const LineOp& l) {
      return l.color == c && std::abs(l.x1 - x) < 1e-6 && std::abs(l.x2 - x) < 1e-6 &&
             std::abs(l.y1 - kYa) < 1e-9 && std::abs(l.y2 - (kYa + height)) < 1e-9;
    });
  };
  EXPECT_TRUE(hasTick(kX0 + sx * xMin, 70, kPdfPurple));
  EXPECT_TRUE(hasTick(kX0 + sx * xMax, 70, kPdfPurple));
  EXPECT_TRUE(hasTick(kX0 + sx, 100, platform::draw::kBlack));
}

TEST(DrawDistributionPdf, PanelPictureAxesArrowsAndLabels) {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  DrawDistributionPdf(t, PdfPlotSurface::PanelPicture, -1, 1.0f, 0.0f, Panel(1.0f, 1.0f), 1.0);
  ASSERT_EQ(t.clears().size(), 1u);  // the panel picture is cleared first
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 4000);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -4000);
  const std::vector<LineOp> lines = t.lines();
  // Y axis with its closed arrowhead, then the X axis with its own.
  ASSERT_GE(lines.size(), 8u);
  const double expected[8][4] = {
      {kX0, kYa, kX0, kYt + 100},          {kX0, kYt + 100, kX0 + 30, kYt},
      {kX0 + 30, kYt, kX0 - 30, kYt},      {kX0 - 30, kYt, kX0, kYt + 100},
      {kX0, kYa, kXe + 100, kYa},          {kXe + 100, kYa, kXe + 10, kYa + 30},
      {kXe + 10, kYa + 30, kXe + 10, kYa - 30}, {kXe + 10, kYa - 30, kXe + 100, kYa}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(lines[i].x1, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(lines[i].y1, expected[i][1]) << i;
    EXPECT_DOUBLE_EQ(lines[i].x2, expected[i][2]) << i;
    EXPECT_DOUBLE_EQ(lines[i].y2, expected[i][3]) << i;
    EXPECT_EQ(lines[i].pen.drawWidth, 1);
  }
  // Dependent: only axes, the three ticks (all at X = 1 = Xmax here) and the labels.
  EXPECT_EQ(lines.size(), 11u);
  EXPECT_TRUE(t.points().empty());
  ExpectTicks(lines, 0.9 * kXe - kX0, 1.0f, 1.0f);
  struct Label {
    const char* text;
    double x, y;
  } labels[] = {{"P", kX0 - 200, kYt - 200}, {"D", kX0 - 200, kYt - 400},
                {"F", kX0 - 200, kYt - 600}, {"X", kXe, kYa - 85},
                {"0", kX0, kYa - 70},        {"1", kX0 + (0.9 * kXe - kX0), kYa - 70}};
  const auto texts = t.texts();
  ASSERT_EQ(texts.size(), 6u);  // no header on the panel
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(texts[i].text, labels[i].text);
    EXPECT_DOUBLE_EQ(texts[i].x, labels[i].x) << labels[i].text;
    EXPECT_DOUBLE_EQ(texts[i].y, labels[i].y) << labels[i].text;
    EXPECT_EQ(texts[i].font.name, "Arial");
    EXPECT_DOUBLE_EQ(texts[i].font.size, 7);
  }
}

// The smooth densities: a black point at the origin, then a purple polyline through the density
// values whose peak stands at 95 % of the Y axis.
TEST(DrawDistributionPdf, SmoothDensitiesFollowTheirClosedForms) {
  struct Case {
    const char* name;
    std::int16_t type;
    float a, b, xMin, xMax;
    double (*pdf)(double, double, double);
  };
  const float sigma = static_cast<float>(std::sqrt(std::log(1.01)));  // C.O.V. 0.1
  const Case cases[] = {
      {"normal", 1, 1.0f, 0.1f, 0.6f, 1.4f, NormalPdf},
      {"log-normal", 2, -0.005f, sigma, 0.65f, 1.5f, LogNormalPdf},
      // Weibull of shape 12.15 and scale 1/G(1 + 1/12.15) (mean 1, C.O.V. about 0.1).
      {"Weibull", 3, 1.0f / 0.958589f, 12.15f, 0.55f, 1.3f, WeibullPdf},
      // Shifted exponential of C.O.V. 0.5: shift 0.5, rate 2.
      {"shifted exponential", 4, 0.5f, 2.0f, 0.5f, 3.5f, ShiftedExponentialPdf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
    DrawDistributionPdf(t, PdfPlotSurface::PanelPicture, c.type, c.a, c.b,
                        Panel(c.xMin, c.xMax), 1.0);
    const double sx = (0.9 * kXe - kX0) / c.xMax;
    ExpectTicks(t.lines(), sx, c.xMin, c.xMax);
    ASSERT_EQ(t.points().size(), 1u);
    EXPECT_DOUBLE_EQ(t.points()[0].x, kX0);
    EXPECT_DOUBLE_EQ(t.points()[0].y, kYa);
    EXPECT_EQ(t.points()[0].color, platform::draw::kBlack);
    // The curve: purple segments of width 1 (the ticks are the first two purple lines).
    std::vector<LineOp> curve = InColour(t.lines(), kPdfPurple);
    ASSERT_GT(curve.size(), 2u);
    curve.erase(curve.begin(), curve.begin() + 2);
    // Steps of Xmax / 200 up to 1.1 Xmax: 220 segments, give or take the last one.
    EXPECT_NEAR(static_cast<double>(curve.size()), 220, 1);
    EXPECT_DOUBLE_EQ(curve.front().x1, kX0);
    EXPECT_DOUBLE_EQ(curve.front().y1, kYa);
    // The peak density over the sampled X (to 1.02 Xmax), found on the closed form.
    double peak = 0;
    for (int k = 1; k * 0.005 * c.xMax <= 1.02 * c.xMax; ++k)
      peak = std::max(peak, c.pdf(k * 0.005 * c.xMax, c.a, c.b));
    const double sy = (kPeakY - kYa) / peak;
    double highest = 0;
    for (const LineOp& l : curve) {
      EXPECT_EQ(l.pen.drawWidth, 1);
      const double x = (l.x2 - kX0) / sx;
      EXPECT_NEAR(l.y2, kYa + sy * c.pdf(x, c.a, c.b), 2e-3 * (kPeakY - kYa)) << x;
      highest = std::max(highest, l.y2);
    }
    EXPECT_NEAR(highest, kPeakY, 2e-3 * (kPeakY - kYa));
    EXPECT_NEAR((curve.back().x2 - kX0) / sx, 1.1 * c.xMax, 0.006 * c.xMax);
  }
}

TEST(DrawDistributionPdf, UniformIsABoxWithoutBottomAtNinetyFivePercent) {
  // C.O.V. 0.1: support 1 -+ 0.1 sqrt(3).
  const float half = static_cast<float>(0.1 * std::sqrt(3.0));
  const float xMin = 1.0f - half, xMax = 1.0f + half;
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  DrawDistributionPdf(t, PdfPlotSurface::PanelPicture, 5, 1.0f, 0.1f, Panel(xMin, xMax), 1.0);
  const double sx = (0.9 * kXe - kX0) / xMax;
  ExpectTicks(t.lines(), sx, xMin, xMax);
  std::vector<LineOp> box = InColour(t.lines(), kPdfPurple);
  ASSERT_EQ(box.size(), 5u);  // two ticks and three sides
  box.erase(box.begin(), box.begin() + 2);
  const double left = kX0 + sx * xMin, right = kX0 + sx * xMax;
  const double sides[3][4] = {{left, kYa, left, kPeakY},
                              {left, kPeakY, right, kPeakY},
                              {right, kPeakY, right, kYa}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(box[i].x1, sides[i][0], 1e-6) << i;
    EXPECT_NEAR(box[i].y1, sides[i][1], 1e-6) << i;
    EXPECT_NEAR(box[i].x2, sides[i][2], 1e-6) << i;
    EXPECT_NEAR(box[i].y2, sides[i][3], 1e-6) << i;
  }
  EXPECT_TRUE(t.points().empty());
}

TEST(DrawDistributionPdf, NoneIsOneSpikeAtOneOverTheCoincidingTicks) {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  DrawDistributionPdf(t, PdfPlotSurface::PanelPicture, 0, 1.0f, 0.0f, Panel(1.0f, 1.0f), 1.0);
  const double xOne = 0.9 * kXe;  // X = 1 = Xmax
  const std::vector<LineOp> purple = InColour(t.lines(), kPdfPurple);
  ASSERT_EQ(purple.size(), 3u);
  for (int i = 0; i < 2; ++i) EXPECT_DOUBLE_EQ(purple[i].x1, xOne);
  EXPECT_DOUBLE_EQ(purple[2].x1, xOne);
  EXPECT_DOUBLE_EQ(purple[2].x2, xOne);
  EXPECT_DOUBLE_EQ(purple[2].y1, kYa);
  EXPECT_DOUBLE_EQ(purple[2].y2, kPeakY);
  ExpectTicks(t.lines(), xOne - kX0, 1.0f, 1.0f);
}

TEST(DrawDistributionPdf, NoPositiveDensityOrNoXRangeLeavesTheCurveOut) {
  struct Case {
    std::int16_t type;
    float xMax;
  } cases[] = {{0, 1.5f}, {1, 0.0f}};
  for (const Case& c : cases) {
    RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
    DrawDistributionPdf(t, PdfPlotSurface::PanelPicture, c.type, 1.0f, 0.1f,
                        Panel(0.5f, c.xMax), 1.0);
    EXPECT_EQ(InColour(t.lines(), kPdfPurple).size(), 2u) << c.type;  // the ticks only
    EXPECT_TRUE(t.points().empty());
    EXPECT_EQ(t.texts().size(), 6u);
  }
}

// On the printer the plot sits in a framed box whose left offset depends on the page's shape.
TEST(DrawDistributionPdf, PrinterPageOffsetsFrameAndHeader) {
  struct Case {
    double width, height, f;
  } cases[] = {{16000, 11000, 0.08}, {7100, 10000, 0.1}, {6000, 10000, 0.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    RecordingTarget t(TargetKind::PrinterPage, c.width, c.height);
    PdfPlotPanel panel = Panel(0.6f, 1.4f);
    DrawDistributionPdf(t, PdfPlotSurface::Printer, 1, 1.0f, 0.1f, panel, 1.25);
    const double h = 0.78 * c.height, w = h / 0.7, left = c.f * c.width;
    EXPECT_TRUE(t.clears().empty());
    EXPECT_DOUBLE_EQ(t.ScaleLeft(), -left);
    EXPECT_DOUBLE_EQ(t.ScaleTop(), c.height - 0.1 * c.height);
    const double x0 = 0.1 * w;
    const auto lines = t.lines();
    // The frame, then the white line opening its top border behind the caption (12 pt: 8
    // characters of 120 x 12 / 8.25 twips after x0 - 300).
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, platform::draw::LineKind::Box);
    EXPECT_DOUBLE_EQ(lines[0].x1, 0);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0);
    EXPECT_DOUBLE_EQ(lines[0].x2, w);
    EXPECT_DOUBLE_EQ(lines[0].y2, h);
    EXPECT_EQ(lines[1].color, platform::draw::kWhite);
    EXPECT_DOUBLE_EQ(lines[1].x1, x0 - 350);
    EXPECT_NEAR(lines[1].x2, x0 - 300 + 8 * 120 * 12 / 8.25 + 50, 1e-9);
    EXPECT_DOUBLE_EQ(lines[1].y1, h);
    const auto texts = t.texts();
    struct Header {
      const char* text;
      double x, y, size;
      bool bold, italic;
    } header[] = {{"Material", x0 - 300, h + 100, 12, true, true},
                  {"Material", x0 - 300, h + 100, 12, true, true},
                  {"C (slot 1)", x0, 0.92 * h, 10, true, false},
                  {"C.O.V. = 0.1", x0, 0.85 * h, 10, false, false},
                  {"B = 0.1", x0, 0.80 * h, 10, false, false},
                  {"A = 1", x0, 0.75 * h, 10, false, false},
                  {"Xmin = 0.6", x0, 0.70 * h, 10, false, false},
                  {"Xmax = 1.4", x0, 0.65 * h, 10, false, false}};
    ASSERT_EQ(texts.size(), 8u + 6u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(texts[i].text, header[i].text);
      EXPECT_NEAR(texts[i].x, header[i].x, 1e-9) << i;
      EXPECT_NEAR(texts[i].y, header[i].y, 1e-9) << i;
      EXPECT_DOUBLE_EQ(texts[i].font.size, header[i].size) << i;
      EXPECT_EQ(texts[i].font.bold, header[i].bold) << i;
      EXPECT_EQ(texts[i].font.italic, header[i].italic) << i;
    }
    // Axis labels: 7 pt times the screen's factor, positions with Q = 1; the Y axis tops at
    // 0.55 H.
    EXPECT_DOUBLE_EQ(texts[8].font.size, 7 * 1.25);
    EXPECT_NEAR(texts[8].y, 0.55 * h - 200, 1e-9);
    EXPECT_NEAR(texts[8].x, x0 - 200, 1e-9);
    // The curve is 5 pixels wide.
    const auto purple = InColour(lines, kPdfPurple);
    ASSERT_GT(purple.size(), 3u);
    EXPECT_EQ(purple.back().pen.drawWidth, 5);
    EXPECT_NEAR(purple.front().x1, x0 + (0.9 * 0.9 * w - x0) / 1.4f * 0.6f, 1e-6);
  }
}

TEST(DrawDistributionPdf, ExportPictureKeepsAMarginOfATenth) {
  RecordingTarget t(TargetKind::Bitmap, 9000, 6000);
  DrawDistributionPdf(t, PdfPlotSurface::ExportPicture, 1, 1.0f, 0.1f, Panel(0.6f, 1.4f), 1.5);
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), -900);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 5400);
  const double h = 4800, w = 7200, x0 = 0.1 * w;
  const auto texts = t.texts();
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_DOUBLE_EQ(texts[0].font.size, 12 * 1.5);
  EXPECT_DOUBLE_EQ(texts[0].x, x0 - 300 * 1.5);
  EXPECT_DOUBLE_EQ(texts[0].y, h + 100);
  EXPECT_DOUBLE_EQ(texts[8].y, 0.55 * h - 200 * 1.5);
  EXPECT_EQ(InColour(t.lines(), kPdfPurple).back().pen.drawWidth, 2);
}

}  // namespace
}  // namespace common::stats
