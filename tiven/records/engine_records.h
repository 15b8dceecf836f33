// The program-wide records of the notch engine: the analysis options (NotchProblemDefinition),
// the notch and its residual stress (NotchData), run control and the failure of the last run
// (NotchRunState, RunFailure), lives and damage (NotchLifeResult), the work arrays of one
// analysis (NotchLoadSequence) and the tabulated cyclic curve with the plot scales
// (NotchCurveTable).
//
// Every default member initializer is the value the program starts with; a field the program
// does not give a start value starts at zero or empty. Stresses are in MPa, lengths in mm.
// Fixed arrays keep the 1-based indices of the program; index 0 is unused where noted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tiven::engine {

// Codes of the "Analysis Options" panel.
namespace case_kind {
inline constexpr std::int16_t kSingleCase = 1;   // "Single Case"
inline constexpr std::int16_t kMasterCurve = 2;  // "Master Curve"
}  // namespace case_kind
namespace varied_parameter {
inline constexpr std::int16_t kNone = 0;                 // a single case
inline constexpr std::int16_t kLoadLevel = 1;            // "Load Level"
inline constexpr std::int16_t kStressConcentration = 2;  // "S-C. Factor"
inline constexpr std::int16_t kResidualStress = 3;       // "Residual Strs"
}  // namespace varied_parameter
namespace loading_kind {
inline constexpr std::int16_t kHistory = 1;   // "History"
inline constexpr std::int16_t kSpectrum = 2;  // "Spectrum"
inline constexpr std::int16_t kConstant = 3;  // "Constant"
}  // namespace loading_kind
namespace analysis_level {
inline constexpr std::int16_t kNominal = 1;                    // "Nominal Strs/Strn"
inline constexpr std::int16_t kLocalElastic = 2;               // "Local El. Strs/Strn"
inline constexpr std::int16_t kLocalElasticPlastic = 3;        // "Local E-P. Strs/Strn"
inline constexpr std::int16_t kLocalElasticPlasticStrain = 4;  // "Local E-P Strain"
}  // namespace analysis_level
namespace local_rule {
inline constexpr std::int16_t kNeuber = 1;  // "Neuber"
inline constexpr std::int16_t kEsed = 2;    // "ESED"
}  // namespace local_rule
namespace mean_stress_model {
inline constexpr std::int16_t kMorrow = 1;             // "Morrow"
inline constexpr std::int16_t kMansonHalford = 2;      // "Manson-Halford"
inline constexpr std::int16_t kSmithWatsonTopper = 3;  // "Sm.-Wat.-Topper"
inline constexpr std::int16_t kNone = 4;               // "No MS Effect"
}  // namespace mean_stress_model
namespace plane_code {
inline constexpr std::int16_t kPlaneStress = 1;  // "Plane Stress"
inline constexpr std::int16_t kPlaneStrain = 2;  // "Plane Strain"
}  // namespace plane_code
namespace section_loading {
inline constexpr std::int16_t kTension = 1;  // "Tension"
inline constexpr std::int16_t kBending = 2;  // "Bending"
}  // namespace section_loading
namespace run_kind {
inline constexpr std::int16_t kDeterministic = 1;  // "Deterministic"
inline constexpr std::int16_t kProbabilistic = 2;  // "Probabilistic"
}  // namespace run_kind
namespace run_mode {
inline constexpr std::int16_t kScalingPass = 0;
inline constexpr std::int16_t kMasterCurveSweep = 1;
inline constexpr std::int16_t kNormal = 2;
inline constexpr std::int16_t kQuickPass = 3;  // quick pass of the Fast Simulation Algorithm
}  // namespace run_mode
namespace life_unit {
inline constexpr std::int16_t kCycles = 1;
inline constexpr std::int16_t kBlocks = 2;
inline constexpr std::int16_t kHours = 3;
}  // namespace life_unit

// The input kinds, the kind of the selected loading.
inline constexpr const char* kStressInput = "Stress ";
inline constexpr const char* kStrainInput = "Strain ";

// Sentinel of an infinite life or a run-out cycle; a cycle life above kNoDamageLife adds no
// damage.
inline constexpr float kInfiniteLife = 1e30f;
inline constexpr double kNoDamageLife = 9.99e29;

// The options the panel edits before they are committed. One shared field means the varied
// parameter of a master curve and the run kind of a single case.
struct NotchPendingOptions {
  std::int16_t caseKind = case_kind::kSingleCase;
  std::int16_t loadingKind = loading_kind::kConstant;
  std::int16_t analysisLevel = analysis_level::kNominal;
  std::int16_t localRule = local_rule::kNeuber;
  std::int16_t meanStressModel = mean_stress_model::kMorrow;
  std::int16_t planeCode = plane_code::kPlaneStress;
  std::int16_t sectionLoading = section_loading::kTension;
  std::int16_t choice = 1;  // varied parameter (master curve) or run kind (single case)
  bool operator==(const NotchPendingOptions&) const = default;
};

// The committed analysis options; the panel's OK commits the pending copy.
struct NotchProblemDefinition {
  std::int16_t caseKind = case_kind::kSingleCase;
  std::int16_t variedParameter = varied_parameter::kLoadLevel;  // 0 in a committed single case
  std::int16_t loadingKind = loading_kind::kConstant;
  std::int16_t analysisLevel = analysis_level::kNominal;
  std::int16_t localRule = local_rule::kNeuber;
  std::int16_t meanStressModel = mean_stress_model::kMorrow;
  std::int16_t planeCode = plane_code::kPlaneStress;
  std::int16_t sectionLoading = section_loading::kTension;
  std::int16_t runKind = run_kind::kDeterministic;
  std::string inputKind = kStressInput;  // "Stress " or "Strain ", the kind of the loading

  // Rebuilt from the codes at every commit; empty at start.
  std::string meanStressTag;      // "Morrow", "M-H", "SWT", "NoMSE "
  std::string localRuleTag;       // "Neuber/", "ESED/"; empty at levels 3 and 4
  std::string localRuleTagPrint;  // the copy the printed summary uses
  std::string planeTag;           // "PSS/", "PSN/"; empty at levels 3 and 4
  std::string levelTag;           // "Nom-SS/", "Loc-EL/", "Loc-EP/"

  NotchPendingOptions pending;

  // The subject of the job, edited in the data box; printed at the foot of the input summary
  // of the analysis window.
  std::string subject = "???";
};

// The option tags of the data box, the reports and the job file.
inline std::string MeanStressTag(std::int16_t model) {
  switch (model) {
    case mean_stress_model::kMorrow:
      return "Morrow";
    case mean_stress_model::kMansonHalford:
      return "M-H";
    case mean_stress_model::kSmithWatsonTopper:
      return "SWT";
    case mean_stress_model::kNone:
      return "NoMSE ";
    default:
      return {};
  }
}
inline bool IsElasticPlasticLevel(std::int16_t level) {
  return level == analysis_level::kLocalElasticPlastic ||
         level == analysis_level::kLocalElasticPlasticStrain;
}
inline std::string LocalRuleTag(std::int16_t rule, std::int16_t level) {
  if (IsElasticPlasticLevel(level)) return {};
  return rule == local_rule::kEsed ? "ESED/" : "Neuber/";
}
inline std::string PlaneTag(std::int16_t plane, std::int16_t level) {
  if (IsElasticPlasticLevel(level)) return {};
  return plane == plane_code::kPlaneStrain ? "PSN/" : "PSS/";
}
inline std::string LevelTag(std::int16_t level) {
  switch (level) {
    case analysis_level::kNominal:
      return "Nom-SS/";
    case analysis_level::kLocalElastic:
      return "Loc-EL/";
    case analysis_level::kLocalElasticPlastic:
    case analysis_level::kLocalElasticPlasticStrain:
      return "Loc-EP/";
    default:
      return {};
  }
}
inline void SetOptionTags(NotchProblemDefinition& problem) {
  problem.meanStressTag = MeanStressTag(problem.meanStressModel);
  problem.localRuleTag = LocalRuleTag(problem.localRule, problem.analysisLevel);
  problem.localRuleTagPrint = problem.localRuleTag;
  problem.planeTag = PlaneTag(problem.planeCode, problem.analysisLevel);
  problem.levelTag = LevelTag(problem.analysisLevel);
}

// The panel's OK: the shared pending field becomes the varied parameter of a master curve
// (whose run is deterministic) or the run kind of a single case (which varies nothing).
inline void CommitPendingOptions(NotchProblemDefinition& problem) {
  const NotchPendingOptions& p = problem.pending;
  problem.caseKind = p.caseKind;
  if (p.caseKind == case_kind::kMasterCurve) {
    problem.variedParameter = p.choice;
    problem.runKind = run_kind::kDeterministic;
  } else {
    problem.variedParameter = varied_parameter::kNone;
    problem.runKind = p.choice;
  }
  problem.loadingKind = p.loadingKind;
  problem.analysisLevel = p.analysisLevel;
  problem.localRule = p.localRule;
  problem.meanStressModel = p.meanStressModel;
  problem.planeCode = p.planeCode;
  problem.sectionLoading = p.sectionLoading;
  SetOptionTags(problem);
}

// The notch, its residual stress and their master-curve ranges.
struct NotchData {
  float kt = 3.0f;     // stress concentration factor of the current analysis
  float ktMin = 3.0f;  // master-curve range; Calculate starts every run at ktMin
  float ktMax = 3.0f;
  float notchRadius = 0.1f;           // Ro, mm
  float neutralAxisDistance = 10.0f;  // Lo, from the neutral axis to the notch tip (bending), mm
  float residualStress = 0;           // Sr of the current analysis
  float residualStressMin = 0;        // master-curve range of Sr
  float residualStressMax = 0;
  float residualStressStep = 0;  // (max - min)/20, set by the sweep
  float esedFactor = 0;          // plasticity correction of the ESED target, per excursion
};

// Why the last run ended without its result, or cut short: none while it has one. Cleared when
// a run starts (Calculate's preparation, the start of a Monte Carlo run), set where the engine,
// the run driver or the simulation gives up with a message. The windows show the message as
// always and read nothing here; the batch command ends with the exit status of the kind.
// An infinite life, a run-out or a life of one cycle is a result, not a failure.
struct RunFailure {
  enum class Kind : std::int8_t {
    kNone,
    kRefused,     // the input cannot be run: an analysis that cannot compute with it, no random
                  // variable, a draw that no limits allow
    kUnwritable,  // an output file could not be written (`file`, when known)
    kFailed,      // an error the run did not expect: a results file that cannot be read back
  };
  Kind kind = Kind::kNone;
  std::string message;  // what the user was told
  std::string file;     // the file a write failed on; empty when the one who gave up knows none

  bool failed() const { return kind != Kind::kNone; }
  // The first failure of a run is its cause: a later one (the abandoned run's own steps) is
  // not kept.
  void Set(Kind why, std::string told, std::string path = {}) {
    if (failed()) return;
    kind = why;
    message = std::move(told);
    file = std::move(path);
  }
};

// Run control of the notch analysis.
struct NotchRunState {
  std::int16_t runMode = run_mode::kScalingPass;
  bool stepFlag = false;    // the step-through control output may print its next page
  bool redrawFlag = false;  // the silent redraw of the analysis plot is running
  // 1.0; 0.9 during the quick pass; the simulation driver divides Smax and Smin by it when it
  // reports them.
  float quickPassFactor = 1.0f;
  std::int16_t stopFlag = 0;  // -1 when the user breaks a Monte Carlo run
  RunFailure failure;
};

inline constexpr int kMasterCurveSlots = 33;  // life(0..32), p(0..32); 1..21 used

// Lives and damage.
struct NotchLifeResult {
  float life = 0;                 // blocks; kInfiniteLife when there is no damage
  std::int16_t infiniteFlag = 0;  // 1 when the damage sum is 0
  std::int16_t lifeUnit = life_unit::kHours;
  // Set by Calculate: history (points - 1)/2 rounded, spectrum its block volume rounded,
  // constant amplitude 1.
  std::int32_t cyclesPerBlock = 1;
  float largestCycleDamage = 0;  // dmax of the last analysis on sample 0
  float damagePerBlock = 0;      // D of the last analysis on sample 0
  float referenceLife = 0;       // To, the life of sample 0 of a Monte Carlo run
  float fullReferenceLife = 0;   // full and quick pass of sample 0 (Fast Simulation Algorithm)
  float quickReferenceLife = 0;
  std::int16_t masterCurveSteps = 20;
  std::array<float, kMasterCurveSlots> masterLives{};   // life(0..32)
  std::array<float, kMasterCurveSlots> masterParams{};  // p(0..32)
  // The life shown per unit, index 1 cycles, 2 blocks, 3 hours (0 unused): filled by the
  // end-of-run display, read by the summary report.
  std::array<double, 4> lifePerUnit{};
  // Left by the master-curve diagram for the summary's table: displayed life = stored life x
  // lifeUnitFactor; displayed parameter = stored value / parameterDivisor x parameterFactor.
  float lifeUnitFactor = 1.0f;
  std::int16_t parameterDivisor = 1;
  float parameterFactor = 1.0f;
};

// The unit texts of the life units 1 cycles, 2 blocks, 3 hours.
inline const char* LifeUnitText(std::int16_t unit) {
  switch (unit) {
    case life_unit::kCycles:
      return " [cyc] ";
    case life_unit::kBlocks:
      return " [blk] ";
    case life_unit::kHours:
      return " [h]   ";
    default:
      return "";
  }
}

// The work arrays of one analysis. The arrays are resized per run; the sizes below are those
// the program starts with.
struct NotchLoadSequence {
  // The peak/valley sequence in input units; seq[0] is the start slot.
  std::vector<float> seq = std::vector<float>(5);
  // The history as read, restored into seq after every pass (five slots at start).
  std::vector<float> savedHistory = std::vector<float>(5);
  // Local stress (MPa) and strain per point; index 0 is the state before the first excursion.
  std::vector<double> sig = std::vector<double>(5);
  std::vector<double> eps = std::vector<double>(5);
  std::vector<float> dmg = std::vector<float>(3);                // damage per rainflow cycle, 0..2
  std::vector<std::int32_t> cyc = std::vector<std::int32_t>(3);  // cycles per built level
  // The range of each built level of a spectrum in sequence values, |peak - valley|, indexed as
  // cyc: a closed loop takes the cycles of the level whose range it has. Empty when the
  // sequence was not built from the levels of a spectrum.
  std::vector<double> levelRange;
  float pointCount = 0;                                          // N, the points in use
  float savedPointCount = 0;                                     // N after BuildLoadSequence
  float sequenceCycles = 0;                                      // (N - 1)/2, set on sample 0
  // Cycles with an entry in dmg (1..countedCycles), left by the last analysis on sample 0.
  std::int32_t countedCycles = 0;
  float smax = 50.0f;            // largest point (a history: k x the record's extreme)
  float smin = -50.0f;           // smallest point
  std::int16_t levelsInUse = 0;  // L, spectrum levels in use; 1 for constant amplitude
  float firstLevelValue = 0;     // level 1 of the selected loading, saved by Calculate
  float firstLevelCycles = 0;
  double dX = 0;         // the current excursion
  double direction = 0;  // s = sign(dX): -1, 0 or +1
  double target = 0;     // T, the target of the local solution
  // The stress (MPa) at which the walk of a nominal strain excursion along the cyclic curve
  // ends (doubled on a reversal branch): the nominal stress of the excursion. Set by
  // SolveLocalResponseFromStrain.
  double excursionStress = 0;
};

inline constexpr int kTableSegments = 50;  // segments of a full table
inline constexpr int kTableSize = 52;      // table arrays, indexes 0..51; 0 unused

// The tabulated cyclic curve with its segment memory, and the plot scales of the analysis.
struct NotchCurveTable {
  float workingModulus = 0;      // E*: E in plane stress, E/(1 - nu^2) in plane strain
  float workingCoefficient = 0;  // K*: K' in plane stress, K'(2/sqrt 3)^(n'+1) in plane strain
  std::array<float, kTableSize> st{};   // St(1..51), stress of table point i; St(1) = 0
  std::array<float, kTableSize> et{};   // et(1..51), total strain of table point i
  std::array<double, kTableSize> dS{};  // dS(1..50), stress increment of segment i
  std::array<double, kTableSize> de{};  // de(1..50), strain increment of segment i
  std::array<double, kTableSize> c{};   // c(1..50) = de/dS, compliance of segment i
  std::array<double, kTableSize> m{};   // m(1..50), signed passed fraction on the branch
  std::int16_t n = 0;                   // segments built: 50, or 21 when n' < 0.01
  float tableScale = 1.0f;              // multiplier of the stress step; 1.0 at the start of a run
  double deltaSt = 0;           // stress step between table points from point 2 on, whole MPa
  float branchYieldStress = 0;  // Sy on a first-loading branch, 2 Sy on a reversal branch
  float sx = 0;                 // plot units per unit strain
  float sy = 0;                 // plot units per MPa
  float x = 0;                  // plot origin on entry to an analysis, last plotted point on return
  float y = 0;
};

}  // namespace tiven::engine
