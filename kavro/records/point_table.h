// The stored point tables of the crack plane: the crack-loading table (or the K-table of
// geometry factors against crack depth) and the residual-stress table, with the choice of the
// crack-loading type and the K-table flag; and the editor buffer through which the point-table
// editor and the *.clo / *.sif files (point_table_file.h) pass a table.
//
// Every default member initializer is the value the program starts with: a linear crack
// loading of two points (0, 1.0) and (1.0, 1.0) in relative coordinates, no residual stress.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro::crackload {

inline constexpr int kMaxPoints = 150;  // rows 1 to count
inline constexpr int kTableSize = 152;  // indices 0 to 151; element 0 the point below row 1

// Coordinate and stress modes of a table.
namespace mode {
inline constexpr std::int16_t kAbsolute = 0;  // x in mm; stress in MPa (a K-table: K/Sref)
inline constexpr std::int16_t kRelative = 1;  // x/t, x/W or a/W; S/Sref (a K-table: F)
}  // namespace mode

struct PointTable {
  // Crack loading (or K-table).
  std::array<double, kTableSize> crackLoadingX{0.0, 0.0, 1.0};
  std::array<double, kTableSize> crackLoadingS{0.0, 1.0, 1.0};
  std::int16_t crackLoadingCount = 2;
  std::int16_t crackLoadingCoordinateMode = mode::kRelative;
  std::int16_t crackLoadingStressMode = mode::kRelative;
  std::string crackLoadingName = "Linear";
  float crackLoadingSref = 50.0f;  // reference stress of the crack loading and the K-table, MPa

  // Residual stress; the count stays 0 until a residual table is stored.
  std::array<double, kTableSize> residualX{};
  std::array<double, kTableSize> residualS{};
  std::int16_t residualCount = 0;
  std::int16_t residualCoordinateMode = mode::kRelative;
  std::int16_t residualStressMode = mode::kRelative;
  std::string residualName = "???";
  float residualSref = 100.0f;  // MPa

  std::int16_t crackLoadingType = 1;  // 2 non-linear, otherwise linear (the applied loading)
  // 1 when the edge crack is given by a K-table of geometry factors F against crack depth
  // instead of a crack-loading table.
  std::int16_t kTableFlag = 0;

  // Where each stored set was selected from: the full path of its file and its folder.
  std::string loadFile;
  std::string loadFolder;
  std::string residFile;
  std::string residFolder;
  bool residSelected = false;  // true once a residual-stress table has been selected

  // Unsaved changes: 0 none, 1 changed since last written; loadUnsaved and residUnsaved -1
  // when all points of the table are zero. kTableUnsaved is 0 or 1.
  std::int16_t loadUnsaved = 0;
  std::int16_t residUnsaved = 0;
  std::int16_t kTableUnsaved = 0;
  // What the crack-loading window shows: 1 linear, 2 non-linear, 3 residual stress.
  std::int16_t displayChoice = 1;
  // The display choice to go back to when the residual stress is no longer accounted for.
  std::int16_t savedDisplayChoice = 1;

  // The editor buffer: the table being read, edited or written (rows 1 to editorCount; element
  // 0 of editorX holds 0, the point below row 1).
  std::array<double, kTableSize> editorX{0.0, 0.0, 1.0};
  std::array<double, kTableSize> editorS{0.0, 1.0, 1.0};
  std::int16_t editorCount = 2;
  std::string editorName = "???";
  std::int16_t editorCoordinateMode = mode::kRelative;
  std::int16_t editorStressMode = mode::kRelative;
  float xScale = 1.0f;  // shown x = editorX * xScale (the length factor for absolute x)
  float sScale = 1.0f;  // shown S = editorS * sScale (the loading display factor for absolute S)
  std::string xHeading = "x / t";
  std::string sHeading = "S / Sref";
  // The relative coordinate of the crack-loading window and its short form; a committed
  // geometry makes them "x / t    " / "(x/t)" or "x / W    " / "(x/W)".
  std::string relativeCoordinate = "x / t    ";
  std::string relativeCoordinateShort = " (x/t)";
  std::int16_t topRow = 1;         // point shown in the first grid row
  std::int16_t selectedPoint = 1;  // point of the grid row that last took the focus
  std::int16_t editTab = 1;        // 1 General, 2 Co-ordinate, 3 Stress
  std::string editFolder;          // empty: the current folder
  std::string lastOpenFolder;
  // True: the edit start copies the stored set of the chosen kind into the buffer.
  bool loadStoredSet = false;
};

}  // namespace kavro::crackload
