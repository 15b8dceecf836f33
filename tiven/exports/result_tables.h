// tiven's results as CSV tables (common/csv), from the records the windows draw them from:
//  - the damage per cycle class of the damage window: of a history each counted rainflow
//    cycle of one block, of a spectrum or a constant amplitude each class the analysis counted,
//    with the damage summed up to it (the sum of a block is the damage per block D, 1/D the
//    life in blocks);
//  - the master curve: the varied parameter of each step, in the unit the summary's table
//    shows it in, and its life in blocks;
//  - the Monte Carlo lives of the results file (blocks) as the evaluation sorted them, with
//    their ranks and the page's fit.
#pragma once

#include <string>
#include <vector>

#include "common/csv/csv_table.h"
#include "tiven/state.h"

namespace tiven::exports {

inline constexpr const char* kCsvFilter = "CSV table (*.csv)|*.csv";

// The parameter a master curve varies: its name, and the factor and unit it is shown in, as the
// summary's table shows it (a range in the loading's unit, Sr in the stress unit, k and Kt
// without a unit).
struct MasterParameter {
  const char* name;
  float factor;
  std::string unit;
};
MasterParameter MasterParameterOf(const State& s);

common::csv::Table DamageTable(const State& state);
common::csv::Table MasterCurveTable(const State& state);
common::csv::Table LivesTable(const State& state);

// The tables of the results on hand, with the names they are written under in a folder:
// "<stem>_master-curve.csv" (a master curve), "<stem>_damage.csv" (a single case whose damage
// window has bars), "<stem>_monte-carlo.csv" (a probabilistic run whose lives the evaluation
// holds).
struct NamedTable {
  std::string name;
  common::csv::Table table;
};
std::vector<NamedTable> ResultTables(const State& state, const std::string& stem);
// The names of the tables a run of this job can leave, known before the run from its kind (the
// run's results decide which of them it writes): a batch run checks them for a name in the way
// before it starts.
std::vector<std::string> ResultTableNames(const State& state, const std::string& stem);

}  // namespace tiven::exports
