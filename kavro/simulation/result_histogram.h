// The histogram of the evaluated results up to Tmax, the parameters of the chosen fit (none,
// log-normal or Weibull) and the search of the upper cut-off Tr that makes the fitted
// distribution match the lower part of the results best.
//
// Everything works on McsState: the sorted results (entries 1 to the number of values,
// non-positive as 0), M, Tmax, Tr, the smallest positive and largest finite result and the fit
// state, as left by EvaluateMcsResults. Values are singles; sums are formed in double and stored
// as singles.
#pragma once

#include <cstdint>

#include "kavro/records_fwd.h"
#include "platform/runtime/prompter.h"

namespace kavro::simulation {

inline constexpr char kDeterministicLife[] = "Deterministic Fatigue Life!";

struct ResultHistogram {
  float largestBinCount = 0;
  std::int16_t binCount = 0;
  std::int32_t valueCount = 0;  // the values the histogram holds
  float binWidth = 0;
  float mean = 0;  // of the positive entries up to Tmax
};

// Builds the histogram and the fit sums:
//  1. n, mean, sd of the positive entries 1 to M (sd divides by n), and the mean and sd of
//     ln(entry / Tmax);
//  2. reference width h = 1.05 sd n^-0.2; bins = Int(Tmax / h) below 50, else 50, held to 15 to
//     30 (no scatter, h = 0: 15 bins, tested before Tmax / h is formed);
//  3. bin width w = (Tmax - smallest positive) / bins, or Tmax / bins when that is larger than the
//     smallest positive result; bin l (numbered from the top) has the upper edge
//     Tmax - w (l - 1) and counts the entries above edge - w / 2, the last bin every remaining
//     positive entry;
//  4. F := values in the histogram / number of values; cumulative fraction of bin 1 is 1, of
//     bin l + 1 that of bin l less count(l) / total (not below 0.000001);
//  5. fit state 1: no scatter in the bin midpoints gives "Deterministic Fatigue Life!" with the
//     life T in cycles (outcome -3); 2: A, B = mean and sd of ln(T/Tmax); 3: Weibull
//     F(x) = 1 - exp(-(x / A)^B) of x = T / Tmax by median-rank regression over the entries 1
//     to M (common/stats/weibull_fit.h: y = ln(-ln(1 - F)) on ln x, F = (i - 0.3)/(M + 0.4),
//     zeros counted in the ranks but not regressed), B the slope and A = exp(-intercept / B);
//     no scatter in ln x gives the deterministic life as in 1.
// Writes the bin arrays, F and the fit parameters of McsState.
ResultHistogram BuildResultHistogram(State& state, platform::runtime::Prompter& prompter);

// The misfit of the fitted density (fit state, A, B of McsState) against the histogram
// (log-normal: the bin edges and counts 1 to `count`) or the entries (Weibull: entries 1 to
// `count`, with i / M as the observed value), summed over the points below `cutoff`:
// (observed - E)^2 / E with E = M pdf / (sum of pdf over all points). A point with E = 0 adds
// nothing; a density that is 0 at every point gives 0. The count is 32-bit, so that M of a run
// above 32767 values cannot overflow it.
float ComputeFitMisfit(const State& state, std::int32_t count, float cutoff);

// The search of Tr for fit state 2 or 3, started from the Tr that the caller set: Tr is lowered
// in steps of a tenth of its distance to the smallest positive result (the step shrinking
// tenfold once Tr is within 2.5 times that result) while the misfit improves; it ends at the
// first Tr that does not improve (left in place, with its evaluation, histogram and fit), or
// with Tr = Tmax once 1.3 times the smallest positive result exceeds Tmax. A stop of the
// evaluation ends the search with its message; a fit whose A or B is not a finite number ends
// it at the Tr just tried.
void FitResultDistribution(State& state, platform::runtime::Prompter& prompter);

// The fit `fitType` (2 log-normal, 3 Weibull) chosen on the results page (its fit pop-up), the
// results evaluated: when it is not the fit already chosen, Tr starts again at the largest
// finite result (log-normal) or at the mean (Weibull); then FitResultDistribution searches Tr
// and fits. The batch command takes a simulation's page with the fit its job was saved with in
// the same way.
void ChooseResultFit(State& state, platform::runtime::Prompter& prompter, std::int16_t fitType);

}  // namespace kavro::simulation
