// The SIF-versus-crack table of the K-a target: the K-a table file "kvera.res" (see
// kavro/engine/ka_table.h) read back and shown as the list of the secondary window, printed
// after the analysis summary, or written after the summary into its text file.
//
// The file is read whole before anything is shown: its five header items, then exactly
// resultRowCount + 1 rows of five numbers (a, Ka, Fa, Kb, Fb) when the writer tabulates both
// front points (engine::KaTableTwoPoint), else three (a, K, F). A file that is missing, ends
// early or holds an item that is not a number gives a message and no table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kavro/records/component_geometry.h"
#include "kavro/records/display_settings.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {

inline constexpr const char* kKaResultsTitle = "  a-K Results";

struct KaTableRow {
  double a = 0;  // crack size, mm
  float ka = 0;  // MPa*sqrt(m)
  double fa = 0;
  float kb = 0;
  double fb = 0;
};

struct KaTable {
  bool accepted = false;
  std::string message;
  bool fivenumberRows = false;
  std::vector<KaTableRow> rows;
};

// Reads "kvera.res" at `path`: `rowCount` + 1 rows, five numbers each when the geometry's
// cracks are tabulated at both front points.
KaTable ReadKaTable(const std::filesystem::path& path, std::int32_t rowCount,
                    const geometry::ComponentGeometry& geometry);

// What the table shows besides the rows.
struct SifTableSettings {
  const shell::DisplaySettings& display;
  const geometry::ComponentGeometry& geometry;  // twoPointCrack, category, crackSizeName
  std::int16_t residualStress = 1;  // 1 Neglect: F columns shown; 2 Account: left out
  double finalCrack = 0;            // af, mm: width reference of the crack-size column
  std::string crackSizeWord;        // title word ("Depth", "Length", or as another routine left it)
};

// The title word of the list: "Depth" for a crack with a deepest point, at a weld, in a cylinder
// or embedded, else "Length".
std::string SifTableCrackWord(const geometry::ComponentGeometry& geometry);

// The printer form (after the summary; the caller ends the document) and the text-file form.
void PrintSifVersusCrack(platform::runtime::PrintLine& out, const KaTable& table,
                         const SifTableSettings& settings);
void WriteSifVersusCrack(platform::runtime::PrintLine& out, const KaTable& table,
                         const SifTableSettings& settings);

struct SifList {
  std::string frameCaption;  // "SIF versus Crack " + word
  std::string caption;       // Label1
  std::vector<std::string> rows;
};
SifList SifVersusCrackList(const KaTable& table, const SifTableSettings& settings);

}  // namespace kavro::reports
