// Forward declarations of the notch-initiation program's state object and its records, for
// headers that pass them on by reference: such a header need not be compiled again when a
// record changes. Code that reads or writes a record includes tiven/state.h (or the record's
// header in tiven/records/).
#pragma once

namespace tiven {
struct State;
}  // namespace tiven

namespace tiven::engine {
struct NotchProblemDefinition;
struct NotchData;
struct NotchRunState;
struct NotchLifeResult;
struct NotchLoadSequence;
struct NotchCurveTable;
}  // namespace tiven::engine

namespace tiven::simulation {
struct NotchRandomVariables;
struct NotchSimulationState;
}  // namespace tiven::simulation

namespace tiven::databases {
struct StrainLifeMaterialData;
struct NotchSelectedLoading;
struct StrainLifeMaterialDatabase;
struct DataFolders;
class DatabaseLock;
}  // namespace tiven::databases

namespace tiven::testdata {
struct FatigueTestData;
}  // namespace tiven::testdata

namespace tiven::shell {
struct DisplaySettings;
struct UiState;
}  // namespace tiven::shell
