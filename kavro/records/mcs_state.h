// The record of the Monte Carlo simulation: the random-variable slots with their generator
// state, the nominal crack sizes every sample starts from, the counters, the options of a
// probabilistic run, the reference results of sample 0 and the state of the evaluation, fits and
// readouts of the results page.
//
// Every default member initializer is the value the program starts with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/stats/distribution_types.h"

namespace kavro::simulation {

// Slots of the random variables (1 to 9 in use; 11 to 15 scratch slots for C, n, KIc, delta
// Kth and K' of a material-database data set; the arrays have room for 0 to 15).
inline constexpr int kSlotCount = 16;
namespace slot {
inline constexpr int kC = 1;             // crack-growth constant C
inline constexpr int kN = 2;             // exponent n
inline constexpr int kKc = 3;            // fracture toughness
inline constexpr int kKth = 4;           // threshold delta Kth
inline constexpr int kCyclicK = 5;       // cyclic strength coefficient K'
inline constexpr int kWeldKt = 6;        // weld stress concentration factor Kt
inline constexpr int kInitialCrack = 7;  // initial crack size ai
inline constexpr int kAspectRatio = 8;   // initial aspect ratio a/c
inline constexpr int kScaleFactor = 9;   // scaling factor k of the loading
// The symbols of slots 1 to 9, as messages name the variables (index 0 unused).
inline constexpr const char* kNames[] = {"", "C", "n", "Kc", "Kth", "K'", "Kt", "ai", "a/c", "k"};
}  // namespace slot

// The constant each slot's seed starts from at every run (plus the run's seed offset); index 0
// unused.
inline constexpr std::array<double, 10> kSeedConstants{
    0.0,
    12665343.453546,  // C
    3413432,          // n
    421343,           // Kc
    3211233.55,       // delta Kth
    16147783.22223,   // K'
    1033522.45346,    // weld Kt
    1476783.23,       // ai
    6147783.22223,    // a/c
    17423431.453546,  // k
};

// Distribution of a slot: the type codes of common/stats.
namespace distribution = common::stats::distribution;

// One random variable. The values are those of slots 1 to 15 at start.
struct RandomVariableSlot {
  std::int16_t type = distribution::kNone;
  float cov = 0.1f;   // coefficient of variation
  float xMin = 1.0f;  // truncation limits of the drawn multiplier; a draw outside is repeated
  float xMax = 1.0f;
  float a = 0;  // parameters of the distribution for a multiplier of mean 1
  float b = 0;
  float storedUniform = 0;  // the pending antithetic partner; 0 when none is waiting
  double seed = 0;          // state of the slot's generator, a whole number below 2^31
  // Type and coefficient of variation as read back from a simulation result file.
  std::int16_t fileType = 0;
  float fileCov = 0;
};

// Slot 0 is never given start values; slots 1 to 15 are.
inline constexpr std::array<RandomVariableSlot, kSlotCount> StartSlots() {
  std::array<RandomVariableSlot, kSlotCount> slots{};
  slots[0] = RandomVariableSlot{0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0};
  return slots;
}

namespace fit {
inline constexpr std::int16_t kNone = 1;
inline constexpr std::int16_t kLogNormal = 2;
inline constexpr std::int16_t kWeibull = 3;
}  // namespace fit

inline constexpr int kBinArraySize = 52;  // indices 0 to 51; at most 30 bins are used

struct McsState {
  std::array<RandomVariableSlot, kSlotCount> slots = StartSlots();
  // The slot being drawn, or the slot being edited in the random-variable panel.
  std::int16_t randIndex = 0;

  // The random-variable panel's working copy of the slot being edited.
  std::int16_t panelType = 0;
  float panelCov = 0;
  float panelA = 0;
  float panelB = 0;
  float panelXMin = 0;
  float panelXMax = 0;

  // A dependent C: log10 C = correlationA + correlationB * n.
  float correlationA = -6.63f;
  float correlationB = -1.19f;

  // Counters.
  std::int32_t sampleCounter = 0;   // 0 in a deterministic run and in the reference sample
  std::int32_t runSampleCount = 0;  // N of the run; the evaluation reuses it for the failures
  std::int32_t nonPositiveCount = 0;
  std::int32_t requestedSampleCount = 10000;  // the "Sample Size" box

  // Nominal values every sample starts from. The nominal growth constants (C, n, Kc, delta
  // Kth) are those of the material record (FcgMaterialData).
  float nominalScaleFactor = 1.0f;   // k
  float scaleFactorInUse = 1.0f;     // the sample's k; its nominal value in a deterministic run
  double nominalInitialCrack = 0.5;  // ai, mm
  double nominalInitialAspectRatio = 1.0;  // a/c0
  double nominalFinalCrack = 8.0;          // af, mm
  float nominalWeldKt = 0;                 // Kt of the committed joint, set by the run driver
  float weldKtInUse = 0;                   // the sample's Kt, read by the SIF of welded joints

  // Evaluation of the results.
  float mean = 0;  // of the results below the cut-off
  float standardDeviation = 0;
  float histogramMax = 0;  // Tmax: the largest result not above the cut-off
  float cutOff = 1e30f;    // upper cut-off (the left tail value) of histogram and fits
  float smallestPositive = 0;
  float largestFinite = 0;             // largest result below 1e30
  std::int32_t histogramMaxIndex = 0;  // M: results not above Tmax, non-positive ones included
  std::int32_t failureCount = 0;       // including the non-positive results
  float fitA = 0;  // log-normal: mean of ln(T/Tmax); Weibull: scale as a fraction of Tmax
  float fitB = 0;  // log-normal: standard deviation of ln(T/Tmax); Weibull: shape
  std::array<float, kBinArraySize> binEdges{};  // upper edge of each bin, bin 1 at the top
  std::array<float, kBinArraySize> binCounts{};
  std::array<float, kBinArraySize> binCumulative{};  // share of the histogram at or below
  float failureFraction = 0;  // F; the share the histogram holds once it is built
  float zeroFraction = 0;     // P0: the fraction of non-positive results
  // The results of the file evaluated last, entries 1 to sampleCounter (index 0 unused),
  // ascending once evaluated, non-positive results as 0. Kept here rather than in the engine's
  // history work array, so that evaluating a simulation never overwrites the loading.
  std::vector<float> results;

  // What the evaluation read back from the header of the result file besides the slot types
  // (RandomVariableSlot::fileType, fileCov) and the shown geometry codes.
  std::int16_t resultTwoPointCrack = 0;  // the two-point flag of the stored geometry
  float resultBlockDuration = 0;         // minutes per block; lives in hours only when above 0
  std::int16_t resultLoadingKind = 0;    // the loading kind of the run (1 history); 0 none read

  // Readouts and results page.
  double reliability = 0.999;    // R (q); Pf = 1 - R
  float targetQuantile = 0;      // Tr: the life or crack belonging to R, or typed
  std::int16_t readoutMode = 0;  // 0 R given, quantile computed; 1 quantile given
  std::int16_t fitType = fit::kNone;
  std::string resultFilePath;
  std::string copyPath;
  std::int16_t summaryShown = 0;
  std::int16_t sortedFlag = 0;
  std::int16_t readoutLock = 0;          // the readout fields ignore focus while it is set
  std::int16_t probabilityPlotView = 0;  // 0 distribution view, 1 probability plot
  std::int16_t probabilityPaper = 0;     // 0 log-normal, 1 Weibull, -1 after the distribution view
  std::int16_t popupMode = 0;            // 0 life units, 1 fits
  // The target and final-life mode the results page was last drawn under: the page reads the
  // values of the results file as lives, crack sizes or critical cracks by the problem's own
  // choice, so "Show Last" shows them again only under the same one.
  std::int16_t pageTarget = 0;  // 0: no page drawn yet
  std::int16_t pageFinalLifeMode = 0;

  // The program's own uniform sequence that "Random Start" takes one number from per run
  // (Park and Miller's minimal standard generator, multiplier 48271); nothing reseeds it.
  std::uint32_t randomStartStream = 1;

  // Options of "MCS Options" with their tags.
  std::int16_t randomStart = 1;
  // The seed offset of every run when set (the batch command's --seed; no window sets it), in
  // place of the one "Random Start" draws or 0 without it. Not saved with the job.
  std::optional<float> fixedSeedOffset;
  std::int16_t neglectThreshold = 1;
  std::int16_t savedNeglectThreshold = 1;  // the user's choice, restored after sample 0
  std::int16_t neglectToughness = 1;
  std::int16_t fastSimulation = 1;
  std::string thresholdTag = "/NoKth";  // or "/Kth"
  std::string toughnessTag;             // "/NoKc" or "/Kc"; empty until the box is first set
  std::string algorithmTag = "/FSA";    // or "/SSA"

  // Reference results of sample 0.
  float referenceValue = 0;  // last value of the result file
  float referenceLife = 0;   // To, blocks
  float referenceCrack = 0;
  // N0 of the fast simulation algorithm, cycles. A double, as the closed form gives it: a long
  // reference life passes 2^31 cycles, and every later sample is scaled by it.
  double fsaReferenceCycles = 0;
  float fsaReferenceCrack = 0;  // aFSA0
};

}  // namespace kavro::simulation
