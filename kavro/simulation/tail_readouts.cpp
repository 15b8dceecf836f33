#include "kavro/simulation/tail_readouts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kavro/simulation/distributions.h"
#include "platform/runtime/rounding.h"

namespace kavro::simulation {

namespace {

// Walks of the log-normal readouts end within a few thousand steps; the bound only keeps a
// density that is not a number from holding the program.
constexpr int kMaxWalkSteps = 10000000;

double FittedPdf(const McsState& mcs, double x) {
  return DistributionPdf(mcs.fitType, mcs.fitA, mcs.fitB, static_cast<float>(x));
}

void ComputeTailReadout(McsState& mcs) {
  if (mcs.targetQuantile == 0.0f) mcs.readoutMode = 0;
  const std::int32_t n = mcs.sampleCounter;
  const std::vector<float>& e = mcs.results;
  const std::int32_t available = e.empty() ? 0 : static_cast<std::int32_t>(e.size() - 1);
  const double r = mcs.reliability;
  const double p0 = mcs.zeroFraction;
  const double f = mcs.failureFraction;

  if (mcs.fitType != fit::kLogNormal && mcs.fitType != fit::kWeibull) {
    // From the sorted results alone.
    if (n < 1 || available < 1) return;
    const std::int32_t count = std::min(n, available);
    if (mcs.readoutMode == 0) {
      auto k = static_cast<std::int32_t>(platform::runtime::RoundHalfEven((1.0 - r) * n));
      k = std::clamp(k, 1, count);
      mcs.targetQuantile = e[static_cast<std::size_t>(k)];
      return;
    }
    const float q = mcs.targetQuantile;
    if (q > mcs.largestFinite) {
      mcs.reliability = 0.0;
    } else if (q < mcs.smallestPositive) {
      mcs.reliability = 1.0 - p0;
    } else {
      const std::int32_t mref = mcs.failureCount;
      for (std::int32_t k = 1; k <= std::min(mref, count); ++k) {
        if (e[static_cast<std::size_t>(k)] >= q) {
          mcs.reliability = k - 1 > mref ? 1.0 - static_cast<double>(mref) / n
                                         : 1.0 - static_cast<double>(k - 1) / n;
          break;
        }
      }
    }
    return;
  }

  const double tref = mcs.histogramMax;
  const double integral = FittedDensityIntegral(mcs);
  if (!(integral > 0.0) || !(tref > 0.0)) return;

  if (mcs.readoutMode == 0) {
    const double pf = 1.0 - r;
    if (pf / f <= p0) {
      mcs.targetQuantile = 0.0f;
      return;
    }
    double x = 0;
    if (mcs.fitType == fit::kLogNormal) {
      double h = pf > 0.0001 ? 0.0001 : 0.00001;
      x = h;
      double area = 0;
      double previous = 0;
      for (int step = 0; step < kMaxWalkSteps; ++step) {
        const double density = FittedPdf(mcs, x);
        area += (density + previous) * h / 2.0;
        previous = density;
        const double error = pf - (area / integral) * f - p0;
        if (std::fabs(error) / pf <= 0.0001) break;
        if (error * h <= 0.0) h = -h / 10.0;
        if (x >= 1.0 || x + h <= 0.0) break;
        x += h;
      }
    } else {
      double share = 1.0 - integral * (pf - p0) / f;
      if (share < 0.0) share = std::exp(-6.0);
      if (share > 1.0) share = 1.0;
      x = mcs.fitA * std::pow(-std::log(share), 1.0 / mcs.fitB);
    }
    mcs.targetQuantile = static_cast<float>(x * tref);
    return;
  }

  const double q = mcs.targetQuantile;
  if (mcs.fitType == fit::kLogNormal) {
    const double c = q / tref;
    double h = c <= 0.1 ? 0.00001 : 0.0001;
    double x = h;
    double area = 0;
    double previous = 0;
    for (int step = 0; step < kMaxWalkSteps; ++step) {
      const double density = FittedPdf(mcs, x);
      area += (density + previous) * h / 2.0;
      previous = density;
      if (std::fabs(1.0 - x * tref / q) <= 0.0001) break;
      if ((x - c) * h >= 0.0) h = -h / 10.0;
      if (x >= 1.0 || x + h <= 0.0) break;
      x += h;
    }
    mcs.reliability = 1.0 - (area / integral) * f - p0;
  } else {
    const double cdf = 1.0 - std::exp(-std::pow((q / tref) / mcs.fitA, mcs.fitB));
    mcs.reliability = 1.0 - cdf * f / integral - p0;
  }
}

struct QuantilePoint {
  float p;
  float z;
};

// Standard normal quantiles; entry 0 is the point (0, 0) below the first probability.
constexpr std::array<QuantilePoint, 52> kNormalQuantiles{{
    {0.0f, 0.0f},           {0.0001f, -3.7190902f}, {0.0002f, -3.5401385f},
    {0.0003f, -3.431659f},  {0.0004f, -3.3528328f}, {0.0005f, -3.29056f},
    {0.0006f, -3.2389097f}, {0.0007f, -3.1946776f}, {0.0008f, -3.1559308f},
    {0.0009f, -3.1214111f}, {0.001f, -3.0902526f},  {0.002f, -2.8781722f},
    {0.003f, -2.7477875f},  {0.004f, -2.6520734f},  {0.005f, -2.5758314f},
    {0.006f, -2.5121453f},  {0.007f, -2.4572637f},  {0.008f, -2.4089153f},
    {0.009f, -2.3656175f},  {0.01f, -2.3263471f},   {0.02f, -2.0537474f},
    {0.03f, -1.8807926f},   {0.04f, -1.7506856f},   {0.05f, -1.6448535f},
    {0.06f, -1.5547737f},   {0.07f, -1.4757913f},   {0.08f, -1.4050719f},
    {0.09f, -1.3407555f},   {0.1f, -1.281552f},     {0.2f, -0.84162104f},
    {0.3f, -0.52440047f},   {0.4f, -0.25334725f},   {0.5f, 0.0f},
    {0.6f, 0.25334725f},    {0.65f, 0.3853206f},    {0.7f, 0.52440047f},
    {0.8f, 0.84162104f},    {0.86f, 1.0803195f},    {0.91f, 1.3407555f},
    {0.93f, 1.4757913f},    {0.95f, 1.6448535f},    {0.97f, 1.8807926f},
    {0.99f, 2.3263471f},    {0.993f, 2.4572637f},   {0.996f, 2.6520734f},
    {0.999f, 3.0902526f},   {0.9993f, 3.1946776f},  {0.9996f, 3.3528328f},
    {0.9999f, 3.7190902f},  {0.99993f, 3.8082528f}, {0.99996f, 3.9445026f},
    {0.99999f, 4.2650433f},
}};

}  // namespace

double FittedDensityIntegral(const McsState& mcs) {
  double integral = 0;
  double previous = 0;
  for (float x = 0.0001f; x <= 1.0f; x += 0.0001f) {
    const double density = DistributionPdf(mcs.fitType, mcs.fitA, mcs.fitB, x);
    integral += (density + previous) * 0.0001 / 2.0;
    previous = density;
  }
  return integral;
}

void FitTailQuantileLife(McsState& mcs) { ComputeTailReadout(mcs); }

void FitTailQuantileCrack(McsState& mcs) { ComputeTailReadout(mcs); }

double NormalQuantile(float p) {
  if (!(p > 0.0f)) return 0.0;
  for (std::size_t i = 1; i < kNormalQuantiles.size(); ++i) {
    if (p < kNormalQuantiles[i].p) {
      const double p0 = kNormalQuantiles[i - 1].p;
      const double z0 = kNormalQuantiles[i - 1].z;
      const double p1 = kNormalQuantiles[i].p;
      const double z1 = kNormalQuantiles[i].z;
      return z0 + (static_cast<double>(p) - p0) * (z1 - z0) / (p1 - p0);
    }
  }
  return kNormalQuantiles.back().z;
}

}  // namespace kavro::simulation
