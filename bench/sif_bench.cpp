// Speed of one stress-intensity evaluation, as the crack-growth engine makes at every cycle:
// a semi-elliptical surface crack with a two-row (linear) and a 150-row stress table.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "extlib/sif/sif.h"

namespace {

using Entry = int (*)(double, double, double, double, double&, double&, double&, double&,
                      const double*, const double*, std::int16_t, std::int16_t);

void RunSemEllPlate(benchmark::State& state, const std::vector<double>& x,
                    const std::vector<double>& s, std::int16_t coordMode,
                    Entry entry = extlib::sif::SemEllPlate) {
  double k1 = 0.0, f1 = 0.0, k2 = 0.0, f2 = 0.0;
  double a = 2.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    entry(a, 0.4, 10.0, 100.0, k1, f1, k2, f2, x.data(), s.data(),
                             static_cast<std::int16_t>(x.size()), coordMode);
    benchmark::DoNotOptimize(k1);
    benchmark::DoNotOptimize(k2);
  }
}

void BM_SemEllPlateTwoRows(benchmark::State& state) {
  const std::vector<double> x{0.0, 1.0};
  const std::vector<double> s{1.0, 0.2};
  RunSemEllPlate(state, x, s, 1);
}
BENCHMARK(BM_SemEllPlateTwoRows);

// The 150-row table of a growth run: x from 0 to 10 mm (the plate thickness), S falling.
void Table150(std::vector<double>& x, std::vector<double>& s) {
  for (int i = 0; i < 150; ++i) {
    const double rel = i / 149.0;
    x.push_back(10.0 * rel);
    s.push_back(200.0 * std::exp(-8.0 * rel) - 40.0 * rel);
  }
}

void BM_SemEllPlate150Rows(benchmark::State& state) {
  std::vector<double> x, s;
  Table150(x, s);
  RunSemEllPlate(state, x, s, 0);
}
BENCHMARK(BM_SemEllPlate150Rows);

// The same call on a table checked once before, as the growth engine makes it at every cycle.
void BM_SemEllPlateTrusted150Rows(benchmark::State& state) {
  std::vector<double> x, s;
  Table150(x, s);
  if (!extlib::sif::IsUsableStressTable(x.data(), s.data(), 150, 0)) {
    state.SkipWithError("table refused");
    return;
  }
  RunSemEllPlate(state, x, s, 0, extlib::sif::SemEllPlateTrusted);
}
BENCHMARK(BM_SemEllPlateTrusted150Rows);

}  // namespace
