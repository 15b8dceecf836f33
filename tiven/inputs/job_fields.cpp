#include "tiven/inputs/job_fields.h"

#include <cmath>
#include <functional>
#include <utility>

#include "platform/runtime/field_rule.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/sample_size.h"
#include "tiven/databases/loading_domain.h"
#include "tiven/databases/material_domain.h"
#include "tiven/databases/notch_domain.h"

namespace tiven::databases {
namespace {

namespace rt = platform::runtime;


// The boxes hold singles: a row's setting takes the value as a single.
using FieldRow = common::fields::FieldRow<State, float>;
using common::fields::Incorrect;
using common::fields::Refusal;
using common::fields::WholeOutside;

bool Always(const State&) { return true; }
bool Probabilistic(const State& s) {
  return s.problem.runKind == engine::run_kind::kProbabilistic;
}
bool RangedLoading(const State& s) {
  return s.problem.loadingKind != engine::loading_kind::kHistory;
}
bool MeanGiven(const State& s) { return s.loading.rangeCode == range_code::kAboutMean; }
bool History(const State& s) { return s.problem.loadingKind == engine::loading_kind::kHistory; }
// The nominal level takes Kt; a local level is given the local stress or strain.
bool SrMaster(const State& s) {
  return s.problem.caseKind == engine::case_kind::kMasterCurve &&
         s.problem.variedParameter == engine::varied_parameter::kResidualStress;
}
bool TakesKt(const State& s) {
  return s.problem.analysisLevel == engine::analysis_level::kNominal;
}


// The extremes of the loading after its range or its base value, as the loading boxes set them.
void DeriveExtremes(State& s) {
  const NotchSelectedLoading& l = s.loading;
  const float d = l.rangeCode == range_code::kAboutMean ? 2.0f : 1.0f;
  engine::NotchLoadSequence& q = s.sequence;
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
}

bool StrainInput(const State& s) { return s.loading.kindText == engine::kStrainInput; }

// A strain loading is held as pseudo-stresses (strain x E, MPa) but for a record with a history,
// which holds microstrain; its boxes show microstrain, the held value times the display factor
// (10^6/E, or 1 for a history record). The fields take the loading in the boxes' unit: a stress
// in MPa as held, a strain in microstrain.
double ShownPerHeld(const State& s) {
  return StrainInput(s) ? static_cast<double>(s.loading.inputDisplayFactor) : 1.0;
}
// A value in the fields' unit held as the box holds it: divided by the display factor in
// double precision, then a single (ReadFieldText of the box).
float Held(const State& s, float v) { return static_cast<float>(v / ShownPerHeld(s)); }
double Shown(const State& s, float held) { return static_cast<double>(held) * ShownPerHeld(s); }

std::string LoadingUnit(const State& s) {
  return StrainInput(s) ? "[microstrain]" : "[MPa]";
}

// A new modulus as the E box takes it: the strain loading kept, its extremes derived again.
void KeepStrainLoading(State& s, float oldModulus) {
  if (!StrainInput(s)) return;
  KeepStrainOfLoading(s, oldModulus);
  DeriveExtremes(s);
}

// The fields of the notch and the loading.
std::vector<FieldRow> NotchAndLoadingRows() {
  return {
      {{"Kt", "[-]", "stress concentration factor"},
       TakesKt,
       [](const State& s) { return static_cast<double>(s.notch.ktMax); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("Kt", v, StressConcentrationOutside(v))) return refused;
         // As the Kt box stores it: the Kt of the analysis (the top of a Kt master curve), and
         // the nominal Kt but for a Kt master curve.
         s.notch.kt = v;
         s.notch.ktMax = v;
         const bool ktMaster =
             s.problem.caseKind == engine::case_kind::kMasterCurve &&
             s.problem.variedParameter == engine::varied_parameter::kStressConcentration;
         if (!ktMaster) s.randomVariables.nominalKt = v;
         return std::nullopt;
       }},
      {{"Sr", "[MPa]", "residual stress"},
       Always,
       [](const State& s) { return static_cast<double>(s.randomVariables.nominalResidualStress); },
       [](State& s, float v) -> std::optional<std::string> {
         const bool overSr = s.problem.caseKind == engine::case_kind::kMasterCurve &&
                             s.problem.variedParameter == engine::varied_parameter::kResidualStress;
         if (auto refused =
                 Incorrect("Sr", v, ResidualStressOutside(v, s.material.cyclicYield, overSr))) {
           return refused;
         }
         s.randomVariables.nominalResidualStress = v;
         s.notch.residualStress = v;
         s.notch.residualStressMin = v;  // as the Sr box stores it
         return std::nullopt;
       }},
      // The second Sr box of a master curve over Sr, its largest residual stress. The job file
      // holds the first box alone (as the nominal Sr), so a master curve over Sr is run from a
      // file with this field set (without it the limits coincide and the run is refused).
      {{"Srmax", "[MPa]", "largest residual stress of a master curve over Sr"},
       SrMaster,
       [](const State& s) { return static_cast<double>(s.notch.residualStressMax); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused =
                 Incorrect("Srmax", v, ResidualStressOutside(v, s.material.cyclicYield, true))) {
           return refused;
         }
         s.notch.residualStressMax = v;
         return std::nullopt;
       }},
      {{"dS", "", "loading range (of the top level)"},
       RangedLoading,
       [](const State& s) { return Shown(s, s.loading.range); },
       [](State& s, float v) -> std::optional<std::string> {
         // The range boxes of the spectrum window for a constant amplitude, those of the
         // loading-distribution window for a spectrum.
         const bool constant = s.loading.source == 2 ||
                               s.problem.loadingKind == engine::loading_kind::kConstant;
         const float held = Held(s, v);
         const auto outside =
             constant ? SpectrumRangeOutside(held) : DistributionRangeOutside(held);
         if (auto refused = Incorrect("dS", v, outside)) return refused;
         s.loading.range = held;
         s.loading.rangeMax = held;
         DeriveExtremes(s);
         return std::nullopt;
       }},
      {{"mean", "", "mean of the loading"},
       [](const State& s) { return RangedLoading(s) && MeanGiven(s); },
       [](const State& s) { return Shown(s, s.loading.base); },
       [](State& s, float v) -> std::optional<std::string> {
         s.loading.base = Held(s, v);
         DeriveExtremes(s);
         return std::nullopt;
       }},
      {{"Smin", "", "minimum of the loading"},
       [](const State& s) { return RangedLoading(s) && !MeanGiven(s); },
       [](const State& s) { return Shown(s, s.loading.base); },
       [](State& s, float v) -> std::optional<std::string> {
         s.loading.base = Held(s, v);
         DeriveExtremes(s);
         return std::nullopt;
       }},
      {{"k", "[-]", "scaling factor of the history (RSF)"},
       History,
       [](const State& s) { return static_cast<double>(s.loading.scale); },
       [](State& s, float v) -> std::optional<std::string> {
         const int r = s.loading.record;
         const bool known = r > 0 && r <= common::loadingdb::kMaxRecords;
         const float hmax = known ? s.loadingDatabase.historyMax[r] : 0.0f;
         const float hmin = known ? s.loadingDatabase.historyMin[r] : 0.0f;
         if (auto refused = Incorrect("k", v, ScalingFactorOutside(v, hmax, hmin))) return refused;
         s.loading.scale = v;
         s.loading.scaleMax = v;
         return std::nullopt;
       }},
  };
}

// The fields of the material.
std::vector<FieldRow> MaterialRows() {
  return {
      {{"Sf'", "[MPa]", "fatigue strength coefficient"},
       Always,
       [](const State& s) {
         return static_cast<double>(s.randomVariables.nominalStrengthCoefficient);
       },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("Sf'", v, StrengthCoefficientOutside(v))) return refused;
         s.randomVariables.nominalStrengthCoefficient = v;
         s.material.strengthCoefficient = v;
         return std::nullopt;
       }},
      {{"b", "[-]", "fatigue strength exponent"},
       [](const State& s) { return !s.material.enteredStrengthExponent.has_value(); },
       [](const State& s) { return static_cast<double>(s.material.strengthExponent); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused =
                 Incorrect("b", v, StrengthExponentOutside(v, s.material.ductilityExponent))) {
           return refused;
         }
         s.material.strengthExponent = v;
         return std::nullopt;
       }},
      {{"ef'", "[-]", "fatigue ductility coefficient"},
       Always,
       [](const State& s) {
         return static_cast<double>(s.randomVariables.nominalDuctilityCoefficient);
       },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("ef'", v, DuctilityCoefficientOutside(v))) return refused;
         s.randomVariables.nominalDuctilityCoefficient = v;
         s.material.ductilityCoefficient = v;
         return std::nullopt;
       }},
      {{"c", "[-]", "fatigue ductility exponent"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.ductilityExponent); },
       [](State& s, float v) -> std::optional<std::string> {
         const float b = s.material.enteredStrengthExponent.value_or(s.material.strengthExponent);
         if (auto refused = Incorrect("c", v, DuctilityExponentOutside(v, b))) return refused;
         s.material.ductilityExponent = v;
         return std::nullopt;
       }},
      {{"K'", "[MPa]", "cyclic strength coefficient"},
       Always,
       [](const State& s) { return static_cast<double>(s.randomVariables.nominalKPrime); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("K'", v, CyclicCoefficientOutside(v))) return refused;
         s.randomVariables.nominalKPrime = v;
         s.material.cyclicCoefficient = v;
         return std::nullopt;
       }},
      {{"n'", "[-]", "cyclic strain-hardening exponent"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.cyclicExponent); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("n'", v, CyclicExponentOutside(v))) return refused;
         s.material.cyclicExponent = v;
         return std::nullopt;
       }},
      {{"E", "[MPa]", "Young's modulus"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.modulus); },
       [](State& s, float v) -> std::optional<std::string> {
         if (auto refused = Incorrect("E", v, ModulusOutside(v))) return refused;
         const float old = s.material.modulus;
         s.material.modulus = v;
         KeepStrainLoading(s, old);
         return std::nullopt;
       }},
  };
}

const std::vector<FieldRow>& Rows() {
  static const std::vector<FieldRow> rows = [] {
    std::vector<FieldRow> all = NotchAndLoadingRows();
    std::vector<FieldRow> material = MaterialRows();
    all.insert(all.end(), material.begin(), material.end());
    return all;
  }();
  return rows;
}

const FieldRow* Row(const State& state, const std::string& name) {
  return common::fields::PresentRow(Rows(), state, name);
}

bool IsWholeField(const std::string& name) { return name == "samples" || name == "seed"; }

}  // namespace

std::vector<JobField> JobFields(const State& state) {
  std::vector<JobField> fields;
  for (const FieldRow& row : Rows()) {
    if (!row.present(state)) continue;
    JobField f = common::fields::FieldOf(row, state);
    if (f.unit.empty()) f.unit = LoadingUnit(state);
    fields.push_back(f);
  }
  if (Probabilistic(state)) {
    fields.push_back({"samples", "[-]", "Monte Carlo sample count", true});
    fields.push_back({"seed", "[-]", "start of the random streams (Random Start off)", true});
  }
  return fields;
}

std::optional<double> JobFieldValue(const State& state, const std::string& name) {
  if (IsWholeField(name) && Probabilistic(state)) {
    const simulation::NotchSimulationState& sim = state.simulation;
    if (name == "samples") return static_cast<double>(sim.samplesRequested);
    return sim.randomStart == 0 ? static_cast<double>(sim.fixedSeedOffset) : std::nan("");
  }
  const FieldRow* row = Row(state, name);
  if (row == nullptr) return std::nullopt;
  return row->get(state);
}

JobFieldOutcome SetJobField(State& state, const std::string& name, double value) {
  if (IsWholeField(name) && Probabilistic(state)) {
    simulation::NotchSimulationState& sim = state.simulation;
    if (name == "samples") {
      if (auto refused = WholeOutside(name, value, rt::kMinimumSampleSize, rt::kLargestSampleSize)) {
        return {JobFieldSetting::kRefused, *refused};
      }
      sim.samplesRequested = static_cast<std::int32_t>(value);
      return {};
    }
    // Seeds are kept as a single: whole numbers up to 2^24 keep their value.
    if (auto refused = WholeOutside(name, value, 0, 16'777'216)) {
      return {JobFieldSetting::kRefused, *refused};
    }
    sim.randomStart = 0;
    sim.fixedSeedOffset = static_cast<float>(value);
    return {};
  }
  const FieldRow* row = Row(state, name);
  if (row == nullptr) return common::fields::UnknownField(name, JobFields(state));
  // The boxes hold singles: a value no single holds is not a number to them.
  const float held = static_cast<float>(value);
  if (!std::isfinite(held)) {
    return {JobFieldSetting::kRefused,
            Refusal(name, value, rt::IncorrectData(rt::kNumberTooLarge))};
  }
  return common::fields::SetRow(*row, state, held, value);
}

void KeepStrainOfLoading(State& s, float oldModulus) {
  NotchSelectedLoading& l = s.loading;
  if (l.kindText != engine::kStrainInput) return;
  const float e = s.material.modulus;
  const int r = l.record;
  if (r > 0 && r <= common::loadingdb::kMaxRecords && s.loadingDatabase.historyPoints[r] > 0) {
    l.inputDisplayFactor = 1;
    l.inputConversionFactor = 1e-6f;
  } else {
    l.inputDisplayFactor = 1e6f / e;
    l.inputConversionFactor = 1 / e;
  }
  const float ratio = e / oldModulus;
  l.rangeMin *= ratio;
  l.rangeMax *= ratio;
  l.base *= ratio;
  l.range = l.rangeMax;
}

}  // namespace tiven::databases
