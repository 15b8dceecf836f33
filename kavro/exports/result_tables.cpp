/*
 * Builds the in-memory CSV tables of a run's results and decides which of them a job gets.
 * ResultTables goes by the target and analysis kind, has the a-N or K-a file read and hands an
 * accepted one to its converter. The Monte Carlo table is made from the state alone, so the
 * evaluation must have filled and sorted mcs.results and set the fit before the call.
 * ResultTableNames makes the same choice without looking at any file or result, and both take
 * their name endings from the same constants.
 */
#include "kavro/exports/result_tables.h"

#include <cmath>
#include <span>

#include "common/csv/lives_table.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/ka_table.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/tail_readouts.h"

namespace kavro::exports {

namespace {

// The leading space lets this be appended straight to a symbol: "K_A" becomes "K_A [MPa*sqrt(m)]".
constexpr const char* kSifUnit = " [MPa*sqrt(m)]";

}  // namespace

common::csv::Table AnCurveTable(const reports::AnResultsFile& file) {
  common::csv::Table t;
  const bool length = file.rowsCarryLength;
  t.header = {"a [mm]", "N [cycles]"};
  if (length) t.header.push_back("c [mm]");
  t.header.push_back(std::string("K_A") + kSifUnit);
  t.header.push_back(std::string("K_B") + kSifUnit);
  const std::int32_t wf = file.header.writeFrequency;
  for (const reports::AnResultsRow& row : file.rows) {
    // A crack size of 0 ends the rows (as in the a-N diagram).
    if (row.crackSize <= 0) break;
    // The cycles as the diagram takes them: the stored count times the write frequency.
    std::vector<common::csv::Value> r = {row.crackSize,
                                         std::nearbyint(row.storedCycles * wf)};
    // Cells go in by position, so c must sit between N and K_A here just as in the header above.
    if (length) r.emplace_back(row.crackLength);
    r.emplace_back(row.kmaxA);
    r.emplace_back(row.kmaxB);
    t.rows.push_back(std::move(r));
  }
  return t;
}

// The same flag widens the header and each row from three to five columns, which keeps them in
// step. Unlike the a-N curve, no row ends the table early.
common::csv::Table KaCurveTable(const reports::KaTable& table) {
  common::csv::Table t;
  t.header = {"a [mm]", std::string("K_A") + kSifUnit, "F_A [-]"};
  if (table.fivenumberRows) {
    t.header.push_back(std::string("K_B") + kSifUnit);
    t.header.push_back("F_B [-]");
  }
  for (const reports::KaTableRow& row : table.rows) {
    std::vector<common::csv::Value> r = {row.a, row.ka, row.fa};
    if (table.fivenumberRows) {
      r.emplace_back(row.kb);
      r.emplace_back(row.fb);
    }
    t.rows.push_back(std::move(r));
  }
  return t;
}

common::csv::Table McsValuesTable(const State& state) {
  const simulation::McsState& mcs = state.mcs;
  // This choice only changes the title of the value column; the values themselves are passed on as
  // stored.
  const bool lives = state.problem.target == engine::target::kCrackGrowth &&
                     !simulation::IsFinalLifeCrackResult(state.problem);
  common::csv::LivesFit fit;
  if (mcs.fitType == simulation::fit::kLogNormal) fit.kind = common::csv::LivesFit::Kind::kLogNormal;
  if (mcs.fitType == simulation::fit::kWeibull) fit.kind = common::csv::LivesFit::Kind::kWeibull;
  fit.a = mcs.fitA;
  fit.b = mcs.fitB;
  fit.reference = mcs.histogramMax;
  if (fit.kind != common::csv::LivesFit::Kind::kNone) {
    // The model the readouts read the fit by: its area over 0 to Tmax, the binned fraction and
    // the fraction of results of 0 or less.
    const common::stats::FittedTail tail = simulation::FittedTailModel(mcs);
    fit.area = tail.integral;
    fit.share = mcs.failureFraction;
    fit.zero = mcs.zeroFraction;
  }
  // Entry 0 of results is not a value, so at most size - 1 can be taken: a counter of 120 with 101
  // entries gives 100. Both tests come before the arithmetic because a negative counter or an
  // empty vector would turn into a huge unsigned count.
  const std::size_t n = mcs.sampleCounter > 0 && mcs.results.size() > 1
                            ? std::min<std::size_t>(static_cast<std::size_t>(mcs.sampleCounter),
                                                    mcs.results.size() - 1)
                            : 0;
  // The span views the floats inside state without copying them. The empty case is separate
  // because subspan(1, 0) is out of range on an empty vector.
  const std::span<const float> values =
      n > 0 ? std::span<const float>(mcs.results).subspan(1, n) : std::span<const float>();
  return common::csv::MonteCarloLivesTable(values, lives ? "life [blocks]" : "crack [mm]", fit);
}

namespace {

// The ends of the tables' names, after the job's stem.
constexpr const char* kAnTable = "_a-N.csv";
constexpr const char* kKaTable = "_K-a.csv";
constexpr const char* kMonteCarloTable = "_monte-carlo.csv";

}  // namespace

std::vector<NamedTable> ResultTables(const State& state, const std::filesystem::path& anFile,
                                     const std::string& stem) {
  std::vector<NamedTable> tables;
  const std::int16_t target = state.problem.target;
  std::error_code ec;
  // With the error code, a path that cannot be queried counts as no file instead of throwing.
  if (target == engine::target::kCrackGrowth && !anFile.empty() &&
      std::filesystem::is_regular_file(anFile, ec)) {
    reports::AnReadOptions options;
    options.rowLimit = engine::kAnResultsRowLimit + 1;
    const reports::AnResultsFile file = reports::ReadAnResultsFile(anFile, options);
    if (file.accepted) tables.push_back({stem + kAnTable, AnCurveTable(file)});
  }
  if (target == engine::target::kKaDiagram) {
    // The path, row count and geometry all come from state, so it must still be the state of the
    // run that wrote the file.
    const reports::KaTable table = reports::ReadKaTable(engine::KaTablePath(state.run),
                                                        state.run.resultRowCount, state.geometry);
    if (table.accepted) tables.push_back({stem + kKaTable, KaCurveTable(table)});
  }
  // These conditions match the ones for n in McsValuesTable, so the table always has at least one
  // value.
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic &&
      state.mcs.sampleCounter > 0 && state.mcs.results.size() > 1) {
    tables.push_back({stem + kMonteCarloTable, McsValuesTable(state)});
  }
  return tables;
}

// Each condition here is the first part of the matching one in ResultTables, so the names cover
// whatever that returns. A probabilistic growth job "run" gives "run_a-N.csv" and
// "run_monte-carlo.csv". A new table has to be added to both functions.
std::vector<std::string> ResultTableNames(const State& state, const std::string& stem) {
  std::vector<std::string> names;
  if (state.problem.target == engine::target::kCrackGrowth) names.push_back(stem + kAnTable);
  if (state.problem.target == engine::target::kKaDiagram) names.push_back(stem + kKaTable);
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    names.push_back(stem + kMonteCarloTable);
  }
  return names;
}

}  // namespace kavro::exports
