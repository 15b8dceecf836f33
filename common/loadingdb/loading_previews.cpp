#include "common/loadingdb/loading_previews.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"

namespace common::loadingdb {

namespace draw = platform::draw;
namespace rt = platform::runtime;

namespace {

float ValueAt(const std::vector<float>& values, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= values.size()) throw rt::RuntimeError(9);
  return values[static_cast<std::size_t>(i)];
}

// The sketch's own coordinates: x from 0 at the left edge to W at the right, y from 0 at the
// bottom edge to H at the top, in twips of the picture; solid lines one pixel wide.
struct Frame {
  float w = 0;
  float h = 0;
};

Frame ClearAndScale(draw::DrawTarget& target) {
  target.Cls();
  Frame f{static_cast<float>(target.SurfaceWidthTwips()),
          static_cast<float>(target.SurfaceHeightTwips())};
  target.Scale(0, f.h, f.w, 0);
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  return f;
}

// The vertical axis from (x0, ya) up to its arrowhead at y1 + 100 and the horizontal axis at
// height yb from x0 out to its arrowhead at x1 + 100, in grey.
void DrawAxes(draw::DrawTarget& target, float x0, float x1, float ya, float y1, float yb) {
  const draw::Color grey = kPreviewAxisColour;
  target.Line(x0, ya, x0, y1 + 100, grey);
  target.LineTo(x0 + 30, y1, grey);
  target.LineTo(x0 - 30, y1, grey);
  target.LineTo(x0, y1 + 100, grey);
  target.Line(x0, yb, x1 + 100, yb, grey);
  target.LineTo(x1 + 10, yb + 30, grey);
  target.LineTo(x1 + 10, yb - 30, grey);
  target.LineTo(x1 + 100, yb, grey);
}

bool InRange(int record) { return record >= 1 && record <= kMaxRecords; }

}  // namespace

void PlotPointSeries(draw::DrawTarget& target, float x0, float y0, float dx, float ys,
                     draw::Color colour, std::int32_t first, std::int32_t last, float k,
                     const std::vector<float>& values) {
  const double pixels = target.WidthToPixels(dx);
  // Points that share one pixel column.
  const std::int16_t m = rt::CInt(1.0 / pixels);
  if (m <= 1) {
    target.PSet(x0, ValueAt(values, first) * k * ys + y0);
    for (std::int32_t i = first + 1; i <= last; ++i) {
      const double x = static_cast<double>(x0) + static_cast<double>(dx) * (i - first);
      target.LineTo(x, ValueAt(values, i) * k * ys + y0, colour);
    }
    return;
  }
  for (std::int32_t i = first / m; i <= last / m - 1; ++i) {
    const std::int32_t c = m * i;
    float hi = ValueAt(values, c) * k * ys;
    float lo = hi;
    for (std::int32_t j = 1; j <= m; ++j) {
      const float v = ValueAt(values, c + j) * k * ys;
      if (v > hi) {
        hi = v;
      } else if (v < lo) {
        lo = v;
      }
    }
    const double x = static_cast<double>(x0) + static_cast<double>(dx) * (c - first);
    target.Line(x, lo + y0, x, hi + y0, colour);
  }
}

void DrawHistoryPreview(draw::DrawTarget& target, const LoadingDatabase& database,
                        const StressHistory& history, int record) {
  if (!InRange(record)) throw rt::RuntimeError(9);
  const std::int32_t n = database.historyPoints[record];
  if (n == 0) return;
  const Frame f = ClearAndScale(target);
  const float x0 = 0.1f * f.w, x1 = 0.95f * f.w, y1 = 0.9f * f.h;
  const float hmax = database.historyMax[record];
  const float m = std::min(database.historyMin[record], 0.0f);
  const float span = hmax - m;
  // A history of zero span has no scale: its axes alone, on the line the largest value (0)
  // would take.
  const float sy = span > 0 ? f.h / span / 1.6f : 0.0f;
  const float sx = n > 1 ? (x1 - x0) / static_cast<float>(n - 1) / 1.05f : 0.0f;
  const float z = 0.9f * y1 - sy * hmax;
  DrawAxes(target, x0, x1, 0.15f * f.h - 20, y1, z);
  if (span > 0 && n > 1) {
    PlotPointSeries(target, x0, z, sx, sy, kPreviewCurveColour, 1, n, 1.0f, history.values);
  }
}

void DrawSpectrumPreview(draw::DrawTarget& target, const LoadingDatabase& database, int record) {
  if (!InRange(record)) throw rt::RuntimeError(9);
  const Frame f = ClearAndScale(target);
  const float x0 = 0.1f * f.w, x1 = 0.9f * f.w, y0 = 0.15f * f.h, y1 = 0.9f * f.h;
  DrawAxes(target, x0, x1, y0, y1, y0);
  const float maxRange = database.maxRange[record];
  const std::int32_t volume = database.volume[record];
  // Without a largest range or a volume the bars have no scale: the axes alone.
  if (!(maxRange > 0) || volume <= 0) return;
  const float sy = (y1 - y0) / maxRange / 1.25f;
  const float sx = (x1 - x0) / static_cast<float>(volume) / 1.05f;
  target.PSet(x0, y0 + sy * maxRange, kPreviewCurveColour);
  const int levels = std::max(1, static_cast<int>(database.levelCount[record]));
  double t = 0;
  for (int i = 1; i <= levels && i <= kMaxDatabaseLevels; ++i) {
    const float y = y0 + sy * database.levelValue[record][i];
    target.LineTo(x0 + sx * t, y, kPreviewCurveColour);
    t += rt::RoundHalfEven(database.levelCycles[record][i]);
    target.LineTo(x0 + sx * t, y, kPreviewCurveColour);
    target.LineTo(x0 + sx * t, y0, kPreviewCurveColour);
  }
}

float PreviewDensity(int distributionType, float r, float q, float x) {
  if (distributionType == 0) {
    return std::pow(x, r - 1.0f) * std::pow(1.0f - x, q - 1.0f);
  }
  if (distributionType == -1) {
    const float rq = std::pow(r, q);
    return q * std::pow(x, q - 1.0f) / rq * std::exp(-std::pow(x, q) / rq);
  }
  const float pi = 3.141592654f;
  const float d = std::log(x) - r;
  return std::exp(-d * d / (2.0f * q * q)) / (x * q * std::sqrt(2.0f * pi));
}

void DrawDistributionPreview(draw::DrawTarget& target, const LoadingDatabase& database,
                             int record) {
  if (!InRange(record)) throw rt::RuntimeError(9);
  target.Cls();
  const float q = database.distributionQ[record];
  if (q == 0) return;
  const Frame f = ClearAndScale(target);
  const float x0 = 0.1f * f.w, x1 = 0.9f * f.w, y0 = 0.15f * f.h, y1 = 0.9f * f.h;
  DrawAxes(target, x0, x1, y0, y1, y0);
  const float r = database.distributionR[record];
  const int type = static_cast<int>(database.distributionKind[record]);
  // x runs in single-precision steps of 0.005 from 0.005 while it is not above 0.995.
  float fmax = 0;
  for (float x = 0.005f; x <= 0.995f; x += 0.005f) {
    const float density = PreviewDensity(type, r, q, x);
    if (density > fmax) fmax = density;
  }
  // Densities all 0 (or not finite) have no scale: the axes alone.
  if (!(fmax > 0) || !std::isfinite(fmax)) return;
  const float sy = f.h / fmax / 1.65f;
  const float sx = (x1 - x0) / 1.05f;
  target.PSet(x0, y0);
  for (float x = 0.005f; x <= 0.995f; x += 0.005f) {
    target.LineTo(x0 + sx * x, y0 + sy * PreviewDensity(type, r, q, x), kPreviewCurveColour);
  }
}

}  // namespace common::loadingdb
