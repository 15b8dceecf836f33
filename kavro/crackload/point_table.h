// The stored point tables of the crack plane: the crack-loading table (or the K-table of
// geometry factors against crack depth) and the residual-stress table, with the choice of the
// crack-loading type and the K-table flag.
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

  std::int16_t crackLoadingType = 1;  // 2 non-linear, otherwise linear
  // 1 when the edge crack is given by a K-table of geometry factors F against crack depth
  // instead of a crack-loading table.
  std::int16_t kTableFlag = 0;
};

}  // namespace kavro::crackload
