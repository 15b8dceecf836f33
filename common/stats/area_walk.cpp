#include "common/stats/area_walk.h"

#include <cmath>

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

double ReliabilityAtValue(const FittedTail& tail, double value, double reference) {
  const double c = value / reference;
  double h = c <= 0.1 ? 0.00001 : 0.0001;
  double x = h;
  double area = 0;
  double previous = 0;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const double density = Density(tail, x);
    area += (density + previous) * h / 2.0;
    previous = density;
    if (std::fabs(1.0 - x * reference / value) <= 0.0001) break;
    if ((x - c) * h >= 0.0) h = -h / 10.0;
    if (x >= 1.0 || x + h <= 0.0) break;
    x += h;
  }
  return 1.0 - (area / tail.integral) * tail.binned - tail.zero;
}

}  // namespace common::stats
