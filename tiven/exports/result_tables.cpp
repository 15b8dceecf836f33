/*
 * Turns the analysis state into named tables for CSV export, at most one per run. ResultTables
 * looks at the run kind first and the case kind second, then has the matching builder fill the
 * Monte Carlo lives, the master curve or the damage per cycle. The builders only read the state,
 * and they take its arrays from slot 1 on. ResultTables and ResultTableNames share one naming
 * helper, so a name announced beforehand matches the table delivered later.
 */
#include "tiven/exports/result_tables.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/csv/lives_table.h"
#include "tiven/simulation/target_reliability.h"

namespace tiven::exports {

namespace {

// Strips spaces only, not tabs; a blank string has no first character to find and comes back
// empty.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The cycle classes with a damage entry: a history's counted rainflow cycles, else the classes
// of the load sequence (sequenceCycles).
std::int32_t DamageClasses(const State& s) {
  const auto& seq = s.sequence;
  const std::int32_t n = s.problem.loadingKind == engine::loading_kind::kHistory
                             ? seq.countedCycles
                             : static_cast<std::int32_t>(std::lround(seq.sequenceCycles));
  // The upper bound is the last slot of dmg, so the loop in DamageTable, which runs from 1 to n
  // inclusive, stays inside the array.
  return std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(seq.dmg.size()) - 1);
}

}  // namespace

// The factor converts the stored value to the unit named beside it. A history's load level is a
// plain multiplier, hence factor 1 and no unit.
MasterParameter MasterParameterOf(const State& s) {
  switch (s.problem.variedParameter) {
    case engine::varied_parameter::kLoadLevel:
      if (s.problem.loadingKind == engine::loading_kind::kHistory) return {"k", 1.0f, ""};
      return {"range", s.loading.inputDisplayFactor, Trim(s.loading.inputLabel)};
    case engine::varied_parameter::kStressConcentration:
      return {"Kt", 1.0f, ""};
    case engine::varied_parameter::kResidualStress:
      return {"Sr", s.display.stressFactor, Trim(s.display.stressLabel)};
    default:
      return {"", 1.0f, ""};
  }
}

common::csv::Table DamageTable(const State& state) {
  common::csv::Table t;
  const bool history = state.problem.loadingKind == engine::loading_kind::kHistory;
  t.header = {history ? "rainflow cycle [-]" : "class [-]", "damage [-]",
              "cumulative damage [-]"};
  const std::int32_t n = DamageClasses(state);
  // Summed in double, so small damages late in a long history are not lost to float rounding.
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float d = state.sequence.dmg[static_cast<std::size_t>(i)];
    sum += d;
    t.rows.push_back({static_cast<double>(i), d, sum});
  }
  return t;
}

common::csv::Table MasterCurveTable(const State& state) {
  const MasterParameter p = MasterParameterOf(state);
  common::csv::Table t;
  // The program's unit labels carry their brackets ("[MPa]"); the header brackets a bare unit.
  std::string unit = p.unit;
  // "[MPa]" becomes "MPa", while "[]" or an empty label ends up as "-" in the header.
  if (unit.size() >= 2 && unit.front() == '[' && unit.back() == ']') {
    unit = Trim(unit.substr(1, unit.size() - 2));
  }
  t.header = {std::string(p.name) + " [" + (unit.empty() ? "-" : unit) + "]", "life [blocks]"};
  // A sweep of 4 steps has 5 points, its start included, stored in slots 1 to 5; the clamp keeps
  // the last index within the slots.
  const int points = std::clamp<int>(state.result.masterCurveSteps + 1, 0,
                                     engine::kMasterCurveSlots - 1);
  for (int i = 1; i <= points; ++i) {
    const float parameter = state.result.masterParams[static_cast<std::size_t>(i)] * p.factor;
    t.rows.push_back({parameter, state.result.masterLives[static_cast<std::size_t>(i)]});
  }
  return t;
}

common::csv::Table LivesTable(const State& state) {
  const simulation::NotchSimulationState& sim = state.simulation;
  common::csv::LivesFit fit;
  if (sim.fitType == simulation::fit::kLogNormal) fit.kind = common::csv::LivesFit::Kind::kLogNormal;
  if (sim.fitType == simulation::fit::kWeibull) fit.kind = common::csv::LivesFit::Kind::kWeibull;
  fit.a = sim.fitA;
  fit.b = sim.fitB;
  fit.reference = sim.cutOffLife;
  if (fit.kind != common::csv::LivesFit::Kind::kNone) {
    // The model the readouts read the fit by: its area over 0 to Tc, the share of the sample
    // in the histogram and the fraction of 1-cycle lives.
    fit.area = simulation::FittedTailNotch(state).integral;
    fit.share = sim.runOutFraction;
    fit.zero = sim.oneCycleFraction;
  }
  // Slot 0 holds no life, so an array of one element or none gives an empty span.
  const std::size_t n = sim.lives.size() > 1 ? sim.lives.size() - 1 : 0;
  const std::span<const float> lives =
      n > 0 ? std::span<const float>(sim.lives).subspan(1, n) : std::span<const float>();
  return common::csv::MonteCarloLivesTable(lives, "life [blocks]", fit);
}

namespace {

// The one table a run of this kind can leave.
std::string TableName(const State& state, const std::string& stem) {
  // Tested before the case kind, as in ResultTables, so a probabilistic run with a master curve
  // case still gets the Monte Carlo name.
  if (state.problem.runKind == engine::run_kind::kProbabilistic) return stem + "_monte-carlo.csv";
  if (state.problem.caseKind == engine::case_kind::kMasterCurve) return stem + "_master-curve.csv";
  return stem + "_damage.csv";
}

}  // namespace

std::vector<NamedTable> ResultTables(const State& state, const std::string& stem) {
  std::vector<NamedTable> tables;
  if (state.problem.runKind == engine::run_kind::kProbabilistic) {
    // Lives not yet marked as sorted yield no table at all.
    if (state.simulation.lives.size() > 1 && state.simulation.livesSorted == 1) {
      tables.push_back({TableName(state, stem), LivesTable(state)});
    }
    return tables;
  }
  if (state.problem.caseKind == engine::case_kind::kMasterCurve) {
    tables.push_back({TableName(state, stem), MasterCurveTable(state)});
  } else if (DamageClasses(state) > 0 && state.result.largestCycleDamage > 0) {
    tables.push_back({TableName(state, stem), DamageTable(state)});
  }
  return tables;
}

// Gives the name even when ResultTables would return nothing, for instance when no cycle did
// damage.
std::vector<std::string> ResultTableNames(const State& state, const std::string& stem) {
  return {TableName(state, stem)};
}

}  // namespace tiven::exports
