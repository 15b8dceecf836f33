/*
 * Turns a probability into a standard normal quantile by scanning a fixed table for the first
 * tabulated probability above p and interpolating linearly between it and the entry before. The
 * scan relies on the table's probabilities rising strictly, which also keeps the interpolation's
 * divisor above zero.
 */
#include "common/stats/normal_quantile.h"

#include <array>
#include <cstddef>

namespace common::stats {

namespace {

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

double NormalQuantile(float p) {
  // Written as a negation so that a NaN also leaves here with 0.
  if (!(p > 0.0f)) return 0.0;
  for (std::size_t i = 1; i < kNormalQuantiles.size(); ++i) {
    // The strict comparison sends a p equal to a tabulated probability into the interval that
    // starts there, where p - p0 is 0 and the stored quantile comes back unchanged. A p of 0.25
    // stops at 0.3 and gives the midpoint of -0.8416 and -0.5244, about -0.6830.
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

}  // namespace common::stats
