// The three program-wide records of the crack-growth program and the two small records that lie
// beside them: what is to be computed (ProblemDefinition), the run in progress (RunState), the
// crack and the life (CrackGrowthResult), the crack sizes a run starts from and ends at
// (CrackSizeInputs) and the growth-rate constants of the current pass (WorkingGrowthConstants).
//
// Every default member initializer is the value the program starts with. Lengths are in mm,
// stresses in MPa, stress intensity factors in MPa*sqrt(m). Fixed arrays keep the 1-based indices
// of the program; index 0 is unused where the comment says so.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/loadingdb/stress_history.h"

namespace kavro::engine {

// Codes of the analysis options (the values stored in ProblemDefinition).
namespace target {
inline constexpr std::int16_t kCrackGrowth = 1;     // "Crack Growth": life and a-N curve
inline constexpr std::int16_t kTolerableCrack = 2;  // "Tolerable Crack"
inline constexpr std::int16_t kCriticalCrack = 3;   // "Critical Crack"
inline constexpr std::int16_t kKaDiagram = 4;       // "K-a Diagram"
}  // namespace target
namespace loading_option {
inline constexpr std::int16_t kReversals = 1;   // "Rev. - Rev."
inline constexpr std::int16_t kRainflow = 2;    // "RNF Cycles"
inline constexpr std::int16_t kEquivalent = 3;  // "Equiv. Stress"
}  // namespace loading_option
namespace growth_mode {
inline constexpr std::int16_t kCycleByCycle = 1;     // "Cyc. by Cyc."
inline constexpr std::int16_t kBlockRepetition = 2;  // "Blk Repet."
inline constexpr std::int16_t kDaIncrement = 3;      // "da Increment"
}  // namespace growth_mode
namespace loading_kind {
inline constexpr std::int16_t kHistory = 1;
inline constexpr std::int16_t kSpectrum = 2;
inline constexpr std::int16_t kConstant = 3;
}  // namespace loading_kind
namespace option {  // residual stress and mean stress
inline constexpr std::int16_t kNeglect = 1;
inline constexpr std::int16_t kAccount = 2;
}  // namespace option
namespace analysis_kind {
inline constexpr std::int16_t kDeterministic = 1;
inline constexpr std::int16_t kProbabilistic = 2;
}  // namespace analysis_kind
namespace growth_law {
inline constexpr std::int16_t kParis = 0;
inline constexpr std::int16_t kForman = 1;
inline constexpr std::int16_t kWalker = 2;
inline constexpr std::int16_t kTwoParameter = 3;
inline constexpr std::int16_t kCustom = 4;
}  // namespace growth_law

// The options the Analysis Options panel edits before they are committed. Opening the panel
// copies the committed values in; its OK copies them back (the loading option only while its
// frame is enabled). The engine never reads these.
struct PendingOptions {
  std::int16_t target = 1;
  std::int16_t loadingOption = 1;
  std::int16_t growthMode = 1;  // the panel starts at cycle by cycle
  std::int16_t loadingKind = 3;
  std::int16_t residualStress = 1;
  std::int16_t meanStress = 2;
  std::int16_t analysisKind = 1;
  std::int16_t growthLaw = 0;
  std::int16_t kqOption = 0;  // the "KQ" check box
  bool operator==(const PendingOptions&) const = default;
};

// What is to be computed and how. The committed fields change only through the panel's OK, a
// job file, or (the loading kind and its saved copy) during a run.
struct ProblemDefinition {
  std::int16_t target = target::kCrackGrowth;
  std::int16_t loadingOption = loading_option::kReversals;
  std::int16_t growthMode = growth_mode::kDaIncrement;
  std::int16_t loadingKind = loading_kind::kConstant;
  // The loading kind as it was before the analysis pass reduced a history or spectrum; the
  // pass restores the loading kind from it. 0 until the first pass.
  std::int16_t savedLoadingKind = 0;
  std::int16_t residualStress = option::kNeglect;
  std::int16_t meanStress = option::kAccount;
  std::int16_t analysisKind = analysis_kind::kDeterministic;
  std::int16_t growthLaw = growth_law::kParis;  // equals the law of the selected material
  // 1 when "KQ" is ticked: crack-tip residual stresses with the two-parameter law. Other
  // program parts call it `useKQ`; an unset value counts as 0.
  std::int16_t kqOption = 0;
  std::int16_t finalLifeMode = 0;  // nonzero: the run stops at givenLife instead of at failure
  std::int32_t givenLife = 100000;
  // Two problem codes the job file keeps after the target; no panel changes them.
  std::int16_t caseCode = 1;
  std::int16_t variedParameter = 1;
  std::int16_t spareOption = 0;  // kept in the job file, read by nothing

  // Set when the options are committed (see OptionTags below); empty at start.
  std::string meanStressTag;     // "MSE(+)" / "MSE(-)"
  std::string loadingOptionTag;  // "R-R" / "RNF" / "EQ.S"
  std::string growthModeTag;     // "/C-C" / "/C-C/KQ" / "/BLK" / "/da"

  PendingOptions pending;
};

// The option tags that the results files, the job file, the reports and the data box show.
inline std::string MeanStressTag(std::int16_t meanStress) {
  return meanStress == option::kAccount ? "MSE(+)" : "MSE(-)";
}
inline std::string LoadingOptionTag(std::int16_t loadingOption) {
  switch (loadingOption) {
    case loading_option::kReversals:
      return "R-R";
    case loading_option::kRainflow:
      return "RNF";
    case loading_option::kEquivalent:
      return "EQ.S";
    default:
      return {};
  }
}
inline std::string GrowthModeTag(std::int16_t growthMode, std::int16_t kqOption) {
  switch (growthMode) {
    case growth_mode::kCycleByCycle:
      return kqOption == 1 ? "/C-C/KQ" : "/C-C";
    case growth_mode::kBlockRepetition:
      return "/BLK";
    case growth_mode::kDaIncrement:
      return "/da";
    default:
      return {};
  }
}
// Rebuilds the three tags from the committed codes.
inline void SetOptionTags(ProblemDefinition& problem) {
  problem.meanStressTag = MeanStressTag(problem.meanStress);
  problem.loadingOptionTag = LoadingOptionTag(problem.loadingOption);
  problem.growthModeTag = GrowthModeTag(problem.growthMode, problem.kqOption);
}

// Handles of the two crack-tip residual-stress model objects of a crack-growth pass with the
// "KQ" option: one for the deepest point A, one for the surface point B. 0 names no object.
// Plain handles keep the records copyable; a copy names the same objects, and only the routines
// of residual_model.h create and release them (each pass with the KQ option starts with a fresh
// pair; the program releases the last pair when it ends).
struct ResidualModelHandles {
  std::int32_t pointA = 0;
  std::int32_t pointB = 0;
};

// The values of the crack-growth point A (deepest point) or B (surface point) that the last
// step of a growth run worked out. They live here, not in the step, because a step at B may
// keep the values of the step before (a cycle that does not load B) and the crack-tip model of
// the "KQ" option needs the previous cycle, also across a pause.
struct GrowthPointValues {
  double kmax = 0;        // applied SIF of the cycle maximum
  double kmin = 0;        // applied SIF of the cycle minimum
  double kres = 0;        // SIF of the residual-stress table
  double kq = 0;          // SIF of the crack-tip residual-stress model (0 without "KQ")
  double ktot = 0;        // kmax + kres + kq, the total maximum SIF
  double kminTot = 0;     // kmin + kres, with "KQ" after the crack-face correction
  double deltaK = 0;      // the range the growth law takes
  double deltaKLoad = 0;  // the range of the whole loading, for the threshold test
  double ratio = 0;       // stress ratio R of the point
  // "KQ": kmax + kres and kminTot of the previous cycle, handed to the crack-tip model. 0 at the
  // start of a run; a pause keeps them.
  double previousKmax = 0;
  double previousKmin = 0;
};

// The a-N results file of the run in progress. The header goes to the disk when the run starts;
// the rows are collected here and appended to the file at a pause, at the row limit and at the
// end of the run, so that a paused run goes on writing to the same file when it is continued.
// Plain values only: no file stays open between two steps, and the record stays copyable.
struct ResultsFileProgress {
  bool open = false;  // the header is on the disk and the file has not been closed yet
  std::string path;   // the file the header went to
  std::int32_t writeFrequency = 1;  // cycles per row, as the header gives it
  bool preRowWritten = false;       // the totals of the first step follow the header
  std::int32_t rowCount = 0;        // data rows written in this run
  float lastRowCycles = 0;          // cycles of the last data row (single precision)
  std::string unwritten;            // rows formatted but not yet appended to the file
};

// What a crack-growth run keeps between its steps and across a pause: the integrator resumes
// from these values when it is called again with the pause flag set. A fresh run sets them all.
// Lengths in mm, stresses in MPa.
struct IntegratorState {
  std::int32_t stepCycles = 1;     // N: cycles of one step (1 cycle by cycle)
  std::int32_t blockCounter = 0;   // loading blocks completed (held at 2^31 - 1 beyond it)
  std::int32_t sequenceIndex = 0;  // position in the reversal sequence or the cycle tables
  std::int32_t startOffset = 0;    // 1 when the reversal sequence starts with a falling pair
  // 2 while the cycle counter counts reversals ("Rev. - Rev."), else 1;
  // cycles = cycle counter / counterDivisor.
  std::int32_t counterDivisor = 1;
  float cycleMin = 0;     // Smin,cyc and Smax,cyc of the cycle being applied; also the working
  float cycleMax = 0;     // extremes that the critical-crack search and the equivalent stress set
  float loadingSign = 1;  // +1 or -1: the sign of the applied SIF of the loading
  // Embedded crack: the growing semi-axes (the working a and c then hold the radius of the
  // equivalent circular crack). Other cracks: a and c themselves.
  double trueDepth = 0;
  double trueLength = 0;
  double finalAspectRatio = 0;        // trueDepth / trueLength (embedded cracks), else a/c
  std::int16_t growthCheckArmed = 0;  // 1 once the no-growth check of block steps is armed
  bool retry = false;                 // an overshooting step was repeated with fewer cycles
  bool paused = false;                // the run returned at Pause and waits for Continue

  float residualFactor = 1;    // fres: 1 for an absolute residual table, else its Sref
  float appliedDivisor = 1;    // fcl: 1 for a relative crack-loading table, else its Sref
  float effectiveMinimum = 0;  // Smin,eff: the loading's Smin, 0 when negative under "Neglect"
  float equivalentRange = 0;   // delta S_eq of "Equiv. Stress"
  // Smin,eq and Smax,eq that go with it (the larger first in the loading direction): the
  // extremes of every cycle of a run that stands on the equivalent constant amplitude.
  float equivalentMin = 0;
  float equivalentMax = 0;

  // "Equiv. Stress": the loading values that the run replaces and the end of the run puts back.
  bool equivalentSaved = false;
  std::int16_t savedLoadingKind = 0;
  float savedLevelValue = 0;
  std::int32_t savedLevelCycles = 0;
  std::int16_t savedLevelsInUse = 0;
  std::int32_t savedCyclesPerBlock = 0;

  // Block repetition and da increment.
  double previousBlockA = 0;  // a and c at the end of the previous pass or block
  double previousBlockC = 0;
  double startA = 0;  // a and c at the start of the current block
  double startC = 0;
  float blockStress = 0;  // equivalent block stress Seq,blk
  float daIncrement = 0;  // the fixed depth increment, mm

  double progressCycles = 0;  // cycles since the progress bar was last drawn

  // The fast simulation algorithm's reference sample switched "Neglect the Toughness" on (its
  // initial crack lay below the threshold crack); the run puts the user's choice back when it
  // ends, so that the later samples test the toughness again.
  bool toughnessSwitched = false;
  std::int16_t savedNeglectToughness = 0;

  // The point ahead of the reversal sequence (h[0]): the unloaded start 0 in the first pass,
  // then the point the pass before ended on. Read from here by the steps; a pass through the
  // state's own history also keeps it in the history's h[0].
  float aheadPoint = 0;

  GrowthPointValues pointA;
  GrowthPointValues pointB;

  ResultsFileProgress resultsFile;
};

// A spectrum or constant amplitude written out as reversals once for a whole simulation: the
// reference sample writes it, and every sample of the run reads it and never writes it (a pass
// keeps what it changes of a sequence, the point ahead of it, in IntegratorState::aheadPoint).
// It depends on the loading alone, not on a sample's drawn values.
struct ExpandedLoading {
  // What the expansion and its count read of the loading: a sample whose loading differs (a
  // test may change it between samples) writes its own.
  struct Inputs {
    bool constant = false;  // a constant amplitude (level 1 alone)
    std::int16_t loadingOption = 0;
    std::int16_t record = 0;
    std::int32_t recordPoints = 0;
    std::int32_t recordVolume = 0;
    float recordLevels = 0;
    std::int32_t blockCycles = 0;
    std::array<float, 9> levelValue{};
    std::array<std::int32_t, 9> levelCycles{};
    float range = 0;
    float mean = 0;
    std::int16_t rangeMode = 0;
    float scaleFactor = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs;
  // The sequence as the expansion writes it into a state's history: h[0] = 0, the reversals
  // h[1] .. h[reversalCount], the cycle tables at the size the expansion gives them.
  common::loadingdb::StressHistory sequence;
  float smax = 0;  // the extremes of the sequence, the loading's Smax and Smin of the pass
  float smin = 0;
  // The rainflow cycles of the sequence ("RNF Cycles" and "Equiv. Stress" count them): the
  // tables and the count as counting leaves them in a history (`counted`), and the cycles.
  bool counted = false;
  common::loadingdb::StressHistory count;
  std::int32_t countedCycles = 0;
};

// Why a run gave no result: the engine, the run driver or the simulation gave up with an error
// message. A designed end of growth (no growth, the cycle limit, a crack shape out of range, a
// run-out) and a Break are results, not failures. The first failure of a run is the one kept.
enum class RunFailureKind : std::int8_t {
  kNone,
  kRefused,     // a start or an input the engine refuses (a fault of the job's data)
  kUnwritable,  // an output file that could not be written
  kFailed,      // an error that stopped the run (a step's arithmetic, a SIF solution, a read)
};
struct RunFailure {
  RunFailureKind kind = RunFailureKind::kNone;
  std::string message;  // the error, as the message told it
  std::string file;     // kUnwritable: the file that could not be written
};

// Control of the run in progress and of the optional a-N results file.
struct RunState {
  bool breakFlag = false;  // the user asked the run to stop; every long loop polls it
  bool pauseFlag = false;  // the integrator leaves its loop and can be resumed
  // The pass ended before its own end: cut by the break flag inside it, its inputs refused,
  // or stopped by an error. Its crack and life are not a result: a simulation neither takes
  // it as the reference nor writes it as a sample. Cleared where each pass starts.
  bool passCut = false;
  // 1 failure or final condition reached, 0 no failure (infinite life), -1/-2 the crack shape
  // left the valid range; the simulation evaluation writes -3.
  std::int16_t outcome = 0;
  std::string endMark;                  // " (BF)", " (ST)" or empty, appended to the life
  std::string criticalRelation;         // "=", "<" or ">" before a tolerable or critical crack
  std::string criticalMark;             // " (BF)", " (AL)" or empty after it
  std::int16_t resultsFileFlag = 0;     // 1 while an a-N results file is to be written
  std::string resultsFilePath;          // the chosen *.pro file
  std::int32_t writeFrequency = 10000;  // cycles between two rows of the results file
  // Put in front of "kvera.res" and "zp4pl.res". Empty names the current folder, which is where
  // the work files go at start; a folder set later must end with its separator.
  std::string workFolderPrefix;
  // Cycles counted in the current pass (reversals while counterDivisor is 2). 64 bits, so that
  // a long run cannot overflow it; the end of a run leaves the cycles in it.
  std::int64_t cycleCounter = 0;
  std::int32_t cyclesPerBlock = 0;      // for a rainflow-counted history: the counted cycles
  std::int32_t resultRowLimit = 500;    // rows the result-file readers take at most
  float anFileVersion = 0;              // version of the a-N results file read last
  // Crack steps of the K-a table in "kvera.res": its readers read resultRowCount + 1 rows.
  std::int32_t resultRowCount = 0;
  ResidualModelHandles residualModels;  // the crack-tip model objects of the current pass
  IntegratorState integrator;           // the growth run in progress (kept across a pause)
  // The loading expanded for the simulation in progress (see ExpandedLoading); empty outside a
  // simulation and for a loading that is not expanded. Copies of the state share it.
  std::shared_ptr<const ExpandedLoading> expansion;
  // Why the run gave no result (see RunFailure); cleared where a run starts.
  RunFailure failure;
  // The a-N results file of the run stopped at its row limit before the run's end: its last
  // row is not the end of growth. Cleared where a run starts.
  bool anRowsCutShort = false;
  // Whether the quiet cycles of a cycle-by-cycle pass go through the lane of
  // engine/cycle_lane.h (on by default). Off, every cycle goes through CycleStep, with the same
  // bits; tests and benchmarks compare the two. Copies of the state (a simulation's samples)
  // carry it.
  bool quietCycleLane = true;
};

// Records why the run gave no result, unless it already has a failure (the first cause is the
// one that tells why).
inline void RecordRunFailure(RunState& run, RunFailureKind kind, std::string message,
                             std::string file = {}) {
  if (run.failure.kind != RunFailureKind::kNone) return;
  run.failure = RunFailure{kind, std::move(message), std::move(file)};
}

// Index of the life arrays.
namespace life_unit {
inline constexpr int kCycles = 1;
inline constexpr int kBlocks = 2;
inline constexpr int kHours = 3;
}  // namespace life_unit

// Sentinel of an infinite life (no failure), a run-out or a suspension.
inline constexpr float kInfiniteLife = 1e30f;

// The crack and the life that a run leaves.
struct CrackGrowthResult {
  double crackDepth = 0;         // a, the crack size that grows, mm
  double crackLength = 0;        // c, half surface length, mm; 1e8 for cracks without aspect ratio
  double aspectRatio = 0;        // a/c; the SIF routines read it, welded joints reset it
  double criticalCrackSize = 0;  // the tolerable or critical crack found by the search
  float life = 0;                // blocks; kInfiniteLife when the crack does not grow to failure
  // Index 0 unused: 1 cycles (life x cycles per block), 2 blocks, 3 hours (life x block
  // duration / 60).
  std::array<float, 4> lives{};
  std::array<std::string, 4> lifeUnitTexts{"", " [cyc] ", " [blk] ", " [h]   "};
  std::array<std::string, 4> lifeHeadings{"", "CYCLES", "BLOCKS", " HOURS"};
  float jobSpareValue = 1.0f;  // kept in the job file; every writer sets it to 1.0
  // Extremes of the K-a table over both crack-front points, for the axes of its diagram: the
  // largest and smallest total SIF (MPa*sqrt(m)) and geometry factor. The largest are 0 when
  // every value is negative, the smallest 0 when every value is positive.
  float kaMaxK = 0;
  float kaMinK = 0;
  float kaMaxF = 0;
  float kaMinF = 0;
};

// The crack sizes a run starts from and ends at (set by the geometry panel and the main-window
// fields; a simulation sample copies its drawn values in). The smallest and largest crack of
// the geometry are ComponentGeometry::minCrackSize / maxCrackSize, kept there once.
struct CrackSizeInputs {
  double initialCrack = 0.5;        // ai, mm
  double finalCrack = 8.0;          // af, mm
  double initialAspectRatio = 1.0;  // a/c0; targets 2 to 4 use it throughout
  float kaCrackStep = 0.5f;         // crack step of the K-a table (target "K-a Diagram"), mm
};

// The growth-rate constants of the current pass. The material record keeps the nominal ones; a
// simulation sample replaces these by drawn values.
struct WorkingGrowthConstants {
  double c = 6.9e-12;       // coefficient of the growth law (first segment)
  float n = 3.0f;           // exponent of the growth law
  float kc = 80.0f;         // fracture toughness
  float kth = 4.0f;         // threshold range of the material data
  float effectiveC = 0;     // C corrected for the stress ratio
  float effectiveKth = 0;   // Kth corrected for the stress ratio
  float equivalentKth = 0;  // effective Kth scaled to the equivalent range
};

}  // namespace kavro::engine
