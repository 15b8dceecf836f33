// kavro's results as CSV tables (common/csv), each read from the results file the run wrote,
// so that a table holds the very numbers of that file:
//  - the a-N curve of the whole growth, from the a-N results file (*.pro): a, N, c (cracks
//    whose rows carry a length) and the maximum SIF at both crack-front points;
//  - the K-a table of the target "K-a Diagram", from "kvera.res": a, K and the geometry factor
//    at A (and at B for a crack with two front points);
//  - the Monte Carlo values of the results page, from "zp4pl.res" as the evaluation sorted it:
//    rank, value (lives in blocks, crack sizes in mm), median rank and the page's fit.
// Crack sizes are in mm and SIFs in MPa*sqrt(m), as the files hold them whatever the display
// units.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/csv/csv_table.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/sif_table.h"
#include "kavro/state.h"

namespace kavro::exports {

inline constexpr const char* kCsvFilter = "CSV table (*.csv)|*.csv";

common::csv::Table AnCurveTable(const reports::AnResultsFile& file);
common::csv::Table KaCurveTable(const reports::KaTable& table);
// The values mcs.results holds (entries 1 to mcs.sampleCounter, sorted by the evaluation) and
// the fit of mcs (fitType, fitA, fitB over histogramMax).
common::csv::Table McsValuesTable(const State& state);

// The tables of the results on hand, with the names they are written under in a folder:
// "<stem>_a-N.csv" (growth target, from `anFile` when it was written), "<stem>_K-a.csv" (the
// K-a target, from the work folder's "kvera.res"), "<stem>_monte-carlo.csv" (a probabilistic
// run whose results the evaluation holds). A file that cannot be read gives no table.
struct NamedTable {
  std::string name;
  common::csv::Table table;
};
std::vector<NamedTable> ResultTables(const State& state, const std::filesystem::path& anFile,
                                     const std::string& stem);
// The names of the tables a run of this job can leave, known before the run from its target and
// analysis kind (the run's results decide which of them it writes): a batch run checks them for
// a name in the way before it starts.
std::vector<std::string> ResultTableNames(const State& state, const std::string& stem);

}  // namespace kavro::exports
