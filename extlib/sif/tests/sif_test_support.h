#pragma once
// Shared helpers of the stress-intensity tests: a call wrapper and stress tables.

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "extlib/sif/sif.h"

namespace extlib::sif::testing {

struct Outputs {
  double k1 = 99.0;
  double f1 = 99.0;
  double k2 = 99.0;
  double f2 = 99.0;
  int status = -1;
};

struct Table {
  std::vector<double> x;
  std::vector<double> s;
  std::int16_t mode = 0;
};

using TwelveArgs = int (*)(double, double, double, double, double&, double&, double&, double&,
                           const double*, const double*, std::int16_t, std::int16_t);
using ThirteenArgs = int (*)(double, double, double, double, double&, double&, double&, double&,
                             const double*, const double*, std::int16_t, std::int16_t,
                             std::int16_t);

inline Outputs Call(TwelveArgs f, double a, double aOverC, double d3, double d4, const Table& t) {
  Outputs o;
  o.status = f(a, aOverC, d3, d4, o.k1, o.f1, o.k2, o.f2, t.x.data(), t.s.data(),
               static_cast<std::int16_t>(t.x.size()), t.mode);
  return o;
}

inline Outputs Call(ThirteenArgs f, double a, double aOverC, double d3, double d4, const Table& t,
                    std::int16_t tRiIndex) {
  Outputs o;
  o.status = f(a, aOverC, d3, d4, o.k1, o.f1, o.k2, o.f2, t.x.data(), t.s.data(),
               static_cast<std::int16_t>(t.x.size()), t.mode, tRiIndex);
  return o;
}

// Uniform unit stress, two rows, relative coordinates 0..1.
inline Table Uniform(double value = 1.0) { return Table{{0.0, 1.0}, {value, value}, 1}; }

// 150 rows sampling stress(x) over 0 <= x <= length (absolute, mm).
inline Table Sampled(double length, const std::function<double(double)>& stress) {
  Table t;
  for (int i = 0; i < 150; ++i) {
    const double x = length * i / 149.0;
    t.x.push_back(x);
    t.s.push_back(stress(x));
  }
  return t;
}

// K = F sqrt(pi a / 1000), a in mm: the contract between the two outputs.
inline double KFromF(double f, double a) { return f * std::sqrt(std::numbers::pi * a / 1000.0); }

}  // namespace extlib::sif::testing
