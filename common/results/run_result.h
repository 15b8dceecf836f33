// The result of one run of a saved job, as both programs' runs leave it and every front end
// reads it (the batch commands' --json line, the Python modules): the same names with the
// same meaning and unit in both programs, each value beside its unit. A value the run does not
// know is left empty (null in JSON). The keys of its JSON are listed in docs/json.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common::results {

// A number and its unit ("[cyc]", "[blk]", "[h]", "[mm]", "[-]"); no value where the run does
// not know it.
struct Measure {
  std::optional<double> value;
  std::string unit;
};

// A figure of the run's end (the final crack, a notch's damage per block), by name.
struct Figure {
  std::string name;
  Measure measure;
};

// The a-N file of a crack-growth run: cycles between two of its rows, and whether its row
// limit cut it short of the end of growth.
struct AnFile {
  std::int32_t writeFrequency = 0;
  bool rowsCutShort = false;
};

// A master curve: the parameter swept (its name and unit) and the life in blocks at each of
// its points.
struct MasterCurvePoint {
  double parameter = 0;
  double lifeBlocks = 0;
};
struct MasterCurve {
  std::string parameter;
  std::string parameterUnit;
  std::vector<MasterCurvePoint> points;
};

// A readout pair of the results page: the probability of failure Pf (its relation "=", "<" or
// ">" and its text as the box shows it) and the value at it (a life, or a crack size), its
// unit and text; `quantity` "life" or "crack".
struct Readout {
  double pf = 0;
  std::string pfRelation = "=";
  std::string pfText;
  Measure value;
  std::string valueText;
  std::string quantity = "life";
};

// The fit of the sample values (log-normal or Weibull) over T / divisor: log-normal `a` and `b`
// the mean and standard deviation of ln(T / divisor), Weibull the scale (a fraction of the
// divisor) and the shape. The divisor is the program's (kavro: Tmax, the largest result not
// above the cut-off; tiven: Tc, the cut-off life), in the unit of the samples.
struct FitParameters {
  double a = 0;
  double b = 0;
  Measure divisor;
};

// A Monte Carlo run: the counts, the fit, the statistics and the readouts of the evaluated
// run (each in the page's unit), and the sample values in the results file's order in the
// samples' unit ("[blk]" for lives, "[mm]" for crack sizes).
struct MonteCarloResult {
  std::int32_t n = 0;
  std::int32_t failures = 0;
  std::int32_t runOuts = 0;
  bool evaluated = false;  // the results page was drawn: mean, deviation and readouts known
  std::string fit = "No Fit";
  std::optional<FitParameters> fitParameters;
  Measure reference;  // the reference sample's value (To), in the statistics' unit
  Measure mean;
  Measure standardDeviation;
  std::vector<Readout> readouts;
  std::vector<double> samples;
  std::string sampleUnit;
};

inline constexpr char kDeterministic[] = "deterministic";
inline constexpr char kMonteCarlo[] = "monte-carlo";

struct RunResult {
  std::string program;   // "kavro" or "tiven"
  std::string job;       // the job file, as an absolute path
  std::string analysis = kDeterministic;  // or kMonteCarlo
  // What the run works out: kavro "crack-growth", "tolerable-crack", "critical-crack",
  // "ka-diagram"; tiven "single", "master-curve".
  std::string caseName;
  std::string caption;  // the result line as the window's data box shows it
  // The run's life (of a Monte Carlo run its reference sample's) in the job's unit, and in
  // cycles, blocks and hours; hours only for a loading whose block has a duration.
  bool infinite = false;
  Measure life;
  std::optional<double> lifeCycles;
  std::optional<double> lifeBlocks;
  std::optional<double> lifeHours;
  std::optional<double> cyclesPerBlock;
  std::vector<Figure> figures;
  std::optional<AnFile> anFile;
  std::optional<MasterCurve> masterCurve;
  // The processor time of the run, all threads of the process, up to its result, in seconds.
  std::optional<double> processorSeconds;
  std::optional<MonteCarloResult> monteCarlo;
};

// A value kept in single precision as its shortest decimal text reads back into a double
// (13467.33f gives 13467.33, not 13467.330078125): the JSON and Python show the digits the
// program holds, no more. Empty for a value that stands for infinity (1E+30 and above) or is not
// finite.
std::optional<double> Single(float v);
// The same for a value worked out in double from a single-precision one.
std::optional<double> Double(double v);

}  // namespace common::results
