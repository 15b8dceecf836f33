// Forward declarations of the crack-growth program's state object and its records, for headers
// that pass them on by reference: such a header need not be compiled again when a record
// changes. Code that reads or writes a record includes kavro/state.h (or the record's header in
// kavro/records/).
#pragma once

namespace kavro {
struct State;
}  // namespace kavro

namespace kavro::engine {
struct CrackRecords;
struct ProblemDefinition;
struct RunState;
struct CrackGrowthResult;
struct CrackSizeInputs;
struct WorkingGrowthConstants;
}  // namespace kavro::engine

namespace kavro::simulation {
struct McsState;
}  // namespace kavro::simulation

namespace kavro::geometry {
struct ComponentGeometry;
}  // namespace kavro::geometry

namespace kavro::crackload {
struct PointTable;
}  // namespace kavro::crackload

namespace kavro::material {
struct FcgMaterialData;
struct FcgMaterialDatabase;
}  // namespace kavro::material

namespace kavro::loading {
struct SelectedLoading;
struct LoadingDatabasePanel;
struct DataFolders;
}  // namespace kavro::loading

namespace kavro::shell {
struct DisplaySettings;
struct UiState;
struct DataBoxContent;
struct SecondaryWindowMode;
struct ResultFilePaths;
}  // namespace kavro::shell
