#include "common/stats/area_walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/stats/distribution_types.h"
#include "common/stats/distributions.h"

namespace common::stats {

namespace {

// Each reversal shrinks the step tenfold, so a walk ends within some ten thousand steps per
// decade of precision; the bound only keeps a density that is not a number from holding the
// program.
constexpr int kMaxWalkSteps = 10000000;

double Density(const FittedTail& tail, double x) {
  return DistributionPdf(tail.type, tail.a, tail.b, static_cast<float>(x));
}

}  // namespace

double ValueAtFailureProbability(const FittedTail& tail, double pf, double reference) {
  double h = pf > 0.0001 ? 0.0001 : 0.00001;
  double x = h;
  double area = 0;
  double previous = 0;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const double density = Density(tail, x);
    area += (density + previous) * h / 2.0;
    previous = density;
    const double p = (area / tail.integral) * tail.binned + tail.zero;
    if (std::fabs(pf - p) / pf <= 0.0001) break;
    if (h * (pf - p) <= 0.0) h = -h / 10.0;
    if (x >= 1.0 || x + h <= 0.0) break;
    x += h;
  }
  return x * reference;
}

namespace {

// The walk of ReliabilityAtValue at the top of a step: x, the area so far, the density at the
// last x, and the step.
struct WalkState {
  double x, area, previous, h;
};

double FirstStep(double c) { return c <= 0.1 ? 0.00001 : 0.0001; }

// The walk of ReliabilityAtValue from `w` on, to its end; the area it has added up.
double ContinueWalk(const FittedTail& tail, double value, double reference, WalkState w) {
  const double c = value / reference;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const double density = Density(tail, w.x);
    w.area += (density + w.previous) * w.h / 2.0;
    w.previous = density;
    if (std::fabs(1.0 - w.x * reference / value) <= 0.0001) break;
    if ((w.x - c) * w.h >= 0.0) w.h = -w.h / 10.0;
    if (w.x >= 1.0 || w.x + w.h <= 0.0) break;
    w.x += w.h;
  }
  return w.area;
}

// The steps of a stretch kept: x reaches 1 in some 10^4 steps of 0.0001, and the finer steps
// serve only up to x = 0.1.
constexpr std::size_t kMaxStretch = 200000;

}  // namespace

double ReliabilityAtValue(const FittedTail& tail, double value, double reference) {
  const double h = FirstStep(value / reference);
  const double area = ContinueWalk(tail, value, reference, {h, 0.0, 0.0, h});
  return 1.0 - (area / tail.integral) * tail.binned - tail.zero;
}

double FittedFailureProbability(const FittedTail& tail, double value, double reference) {
  return FittedFailureProbabilities(tail, reference).At(value);
}

FittedFailureProbabilities::FittedFailureProbabilities(const FittedTail& tail, double reference)
    : tail_(tail), reference_(reference) {
  coarse_.step = FirstStep(1.0);
  fine_.step = FirstStep(0.0);
}

double FittedFailureProbabilities::At(double value) {
  if (!(tail_.integral > 0) || !(reference_ > 0)) return std::nan("");
  if (!(value > 0)) return tail_.zero;
  const double t = std::min(value, reference_);
  if (tail_.type == distribution::kWeibull) {
    const double f = WeibullCdf(t / reference_, static_cast<double>(tail_.a),
                                static_cast<double>(tail_.b));
    return tail_.zero + f * tail_.binned / tail_.integral;
  }
  return tail_.zero + (WalkedArea(t) / tail_.integral) * tail_.binned;
}

// The walk of ReliabilityAtValue, taken up again at the last kept step before x = 0.999 c: up
// to there x only rises below c and below 1 and is more than a relative 0.0001 short of c, so
// that none of the walk's turns or ends comes before it, and the kept steps are the very
// numbers the walk adds up.
double FittedFailureProbabilities::WalkedArea(double value) {
  const double c = value / reference_;
  Stretch& s = c <= 0.1 ? fine_ : coarse_;
  const double bound = 0.999 * c;
  if (s.x.empty()) {
    s.x.push_back(s.step);
    s.area.push_back(0.0);
    s.previous.push_back(0.0);
  }
  while (s.x.back() < bound && s.x.back() < 1.0 && s.x.size() < kMaxStretch) {
    const double x = s.x.back();
    const double density = Density(tail_, x);
    s.area.push_back(s.area.back() + (density + s.previous.back()) * s.step / 2.0);
    s.previous.push_back(density);
    s.x.push_back(x + s.step);
  }
  const auto first = std::lower_bound(s.x.begin(), s.x.end(), bound);
  const auto k = static_cast<std::size_t>(
      std::min<std::ptrdiff_t>(first - s.x.begin(), static_cast<std::ptrdiff_t>(s.x.size()) - 1));
  return ContinueWalk(tail_, value, reference_, {s.x[k], s.area[k], s.previous[k], s.step});
}

}  // namespace common::stats
