// Counters, options, statistics and display choices of a tiven simulation: what the driver, the
// evaluation of the results file, the histogram and fits, the target readouts and the results
// page share.
//
// Every default member initializer is the value the program starts with.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/text_file.h"

namespace tiven::simulation {

namespace fit {
inline constexpr std::int16_t kNone = 1;
inline constexpr std::int16_t kLogNormal = 2;
inline constexpr std::int16_t kWeibull = 3;
}  // namespace fit

// Target modes of the readouts.
namespace target_mode {
inline constexpr std::int16_t kLifeAtReliability = 0;  // R given, Tr computed
inline constexpr std::int16_t kReliabilityAtLife = 1;  // Tr given, R computed
}  // namespace target_mode

// Evaluation status.
namespace evaluation_status {
inline constexpr std::int16_t kOk = 0;
inline constexpr std::int16_t kMultichannel = -1;
inline constexpr std::int16_t kNoDistribution = -3;
}  // namespace evaluation_status

inline constexpr int kBinArraySize = 52;  // indices 0 to 51; at most 30 bins are used

inline constexpr const char* kResultsFileName = "zp2pl.res";

struct NotchSimulationState {
  // Samples finished in the current run (0 before sample 0 and in a deterministic run); a
  // reader of a results file sets it to the file's N.
  std::int32_t sampleCounter = 0;
  std::int32_t samplesRequested = 10000;  // N requested, the "No_simult" box (at least 100)
  std::int16_t fastSimulation = 1;        // "Fast Simulation Algorithm", 1 on
  // "Neglect the Fatigue Limit", 1 on: the strain-life solution then never gives a run-out
  // from the fatigue limit. Ticked at start-up.
  std::int16_t neglectFatigueLimit = 1;
  // For the MouseDown of the results label: the pop-up's menu mode (0 life units, 1 fit
  // choice), fit type (1 none, 2 log-normal, 3 Weibull), life unit (1 cycles, 2 blocks,
  // 3 hours), and the loading kind and block duration of the result file.
  std::int16_t menuMode = 0;
  std::int16_t fitType = fit::kNone;
  std::int16_t lifeUnit = 3;
  std::int16_t loadingKind = 3;
  float blockDuration = 0;

  // During a run the number of samples N of the run; the evaluation clears it and keeps the
  // number of failures nf in it, which the results page reads.
  std::int32_t runSize = 0;
  std::int32_t oneCycleCount = 0;  // nc: lives written as 0
  // nc + nf
  std::int32_t failuresAndOneCycle = 0;

  // Statistics of the evaluation.
  double mean = 0;  // of the 1-cycle lives and the failures
  double standardDeviation = 0;
  float cutOffLife = 0;          // Tc: the largest life not above 1.001 Tf
  float fitCutOff = 1e30f;       // Tf: cut-off life of the fits
  float smallestPositive = 0;    // smallest life above 0
  float largestFinite = 0;       // largest life below 9E+29
  std::int32_t cutOffCount = 0;  // m: lives up to Tc, 1-cycle lives included
  float fitA = 0;                // log-normal: mean of ln(T/Tc); Weibull: scale in units of Tc
  float fitB = 0;                // log-normal: sd of ln(T/Tc); Weibull: shape
  // Histogram: bin centre (bin 1 at Tc, descending), count, cumulative fraction.
  std::array<float, kBinArraySize> binValue{};
  std::array<float, kBinArraySize> binCount{};
  std::array<float, kBinArraySize> binCumulative{};
  // Fraction of infinite lives; the histogram later reuses it for the fraction of the sample
  // inside the histogram.
  float runOutFraction = 0;
  float oneCycleFraction = 0;
  float failureFraction = 0;  // nf / N

  // The life unit of the results page: display units per block and the unit text, set by the
  // page from the life unit index and the header of its results file.
  double lifeUnitFactor = 1;
  std::string lifeUnitText = " [blk] ";

  // Display choices of the results page.
  std::int16_t plotChoice = 0;  // 0 life distribution, 1 probability plot
  std::int16_t plotSubChoice = 0;

  // Readouts.
  double targetReliability = 0.999;  // R
  // Tr: the input life of the reliability readout, or the output life of the life readout;
  // 1 or 1E+30 in the special cases of the evaluation.
  float targetLife = 1e30f;
  std::int16_t targetMode = target_mode::kLifeAtReliability;
  std::int16_t summaryShown = 0;
  std::int16_t status = evaluation_status::kOk;
  std::int16_t readoutBusy = 0;  // re-entry guard of the readouts

  // Cycles per block of the current results file (its header), which turn the file's lives
  // in blocks into cycles whatever problem is in memory.
  std::int32_t fileCyclesPerBlock = 1;
  // The inputs the summary printed for the last evaluated run (its head), kept when the run's
  // results page opened: Show Last offers Print Summary only while the inputs are still these.
  std::string runInputsText;
  std::string resultsPath;  // the current results file
  std::string savePath;     // the target of a copy
  // The current folder at program start with a trailing separator; a run's results file lies
  // there.
  std::string startFolder;
  std::int16_t resultsFromFile = 0;  // 1 after the Open File command, 0 after a run
  // 0 from the start of a run until the first evaluation has sorted and rewritten the file;
  // 1 once the lives of the current results file are sorted (an opened file is taken sorted).
  std::int16_t livesSorted = 0;

  // Options of "MCS Options".
  std::int16_t randomStart = 1;
  // The offset the random streams start at when Random Start is off (0 unless the batch
  // command's --seed gives one); not saved with the job.
  float fixedSeedOffset = 0;
  std::int16_t neglectFatigueLimitCopy = 1;  // the second copy kept for the job file
  std::int16_t nFlag = 1;                    // check box "N ", kept for the job file only
  std::string algorithmTag = "/FSA";
  std::string fatigueLimitTag = "/NoFL";

  // Random slots counted at sample 0 of a run.
  std::int16_t randomVariableCount = 0;

  // The lives of the current results file, index 1 to N (index 0 unused): 0 for a life
  // written as 0 or negative, else the life in blocks. Sorted ascending by the evaluation.
  std::vector<float> lives;

  // The results file of the run in progress, open for output between the two phases of the
  // run (the file appears under its name when the run closes it). Null when no run is open.
  std::shared_ptr<platform::runtime::TextFileWriter> resultsWriter;
};

}  // namespace tiven::simulation
