// Evaluation of the simulated lives: reading the results file into the lives array, the
// counts of failures, 1-cycle lives and run-outs, the summary, the special outcomes, the sort
// and sorted rewrite of the file, and the cut-off life Tc below which the lives are fitted;
// then the histogram of the lives up to Tc with the parameters of the chosen fit, and the
// misfit of a fit for the cut-off search.
//
// Lives are normalised by Tc for the histogram and the fits: x = T / Tc. The densities are
// those of common/stats/distributions.h with the fit kind as the distribution type.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/prompter.h"

namespace tiven {
struct State;
}

namespace tiven::simulation {

// Reads (when the lives-sorted flag is not 1 or the sample counter is below 1), counts,
// summarises, sorts and rewrites the current results file, and fixes Tc and m. The result is
// in the status of NotchSimulationState: 0 success, -1 a multichannel file, -3 too few lives
// or a special outcome (the user has been told why). Messages go through `prompter`.
//
// A file that ends before its N lives (a run stopped with "&Break") is taken as the lives it
// holds followed by To. A target reliability that the sample cannot resolve (1 - R below 1/N)
// is raised to 1 - 1/N when the file is read, so that the life at R is always a life of the
// sample.
void EvaluateMcsResultsNotch(State& state, platform::runtime::Prompter& prompter);

// Sorts lives[1] to lives[n] ascending in place (Shell sort with halving gaps).
void ShellSortLivesNotch(std::vector<float>& lives, std::int32_t n);

struct NotchHistogram {
  float largestBinCount = 0;
  std::int16_t bins = 0;
  std::int32_t total = 0;  // lives inside the histogram
  float binWidth = 0;
  float meanLife = 0;  // mean of the positive lives up to Tc
};

// Builds the histogram of the lives 1 to m (bin 1 centred on Tc, descending; 15 to 30 bins),
// the cumulative fractions and the parameters A and B of the fit kind: 1 a beta shape by the
// moments of the binned lives; 2 log-normal, the mean and standard deviation of ln(T/Tc);
// 3 Weibull F(x) = 1 - exp(-(x / A)^B) of x = T / Tc, by median-rank regression of
// ln(-ln(1 - F)) on ln x over the lives 1 to m (common/stats/weibull_fit.h; 1-cycle lives count
// in the ranks but are not regressed). Sets the run-out fraction field to the fraction of the sample in the histogram.
// With no fit and no scatter, or a Weibull fit whose positive lives all equal Tc (no scatter
// in ln x), it shows "Deterministic Fatigue Life!" and sets status -3.
NotchHistogram BuildResultHistogramNotch(State& state, platform::runtime::Prompter& prompter);

// The chi-square-like misfit of the fitted density against the first `n` bins (log-normal:
// n = bins) or lives (otherwise: n = m), counting only points below `cut`. A point whose
// expected value is 0 adds nothing. The count is 32-bit, so that m of a run above 32767 samples
// cannot overflow it.
float ComputeFitMisfitNotch(const State& state, std::int32_t n, float cut);

// The search of the fit cut-off Tf for fit kind 2 or 3 (the search of the crack-growth
// program's FitResultDistribution, run with the three routines above): from the Tf the caller
// set (the largest finite life for log-normal, the mean life for Weibull), Tf is lowered by a
// tenth of its distance to the smallest positive life (the step shrinking tenfold once Tf is
// within 2.5 times that life) while the misfit improves. It ends at the first Tf that does not
// improve (left in place with its evaluation, histogram and fit), at the first Tf whose fit
// parameters are not finite numbers (left in place the same way), with Tf = Tc once 1.3 times
// the smallest positive life exceeds Tc, or with the message of an evaluation that stops.
void FitResultDistributionNotch(State& state, platform::runtime::Prompter& prompter);

// The fit `fitType` (2 log-normal, 3 Weibull) chosen on the results page (its fit pop-up), the
// lives evaluated: when it is not the fit already chosen, Tf starts again at the largest finite
// life (log-normal) or at the mean life (Weibull); then, for a single case,
// FitResultDistributionNotch searches Tf and fits. The batch command takes a simulation's page
// with the fit its job was saved with in the same way.
void ChooseResultFitNotch(State& state, platform::runtime::Prompter& prompter,
                          std::int16_t fitType);

}  // namespace tiven::simulation
