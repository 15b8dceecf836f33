// The rows of the notch analysis' control output: one point row per point of the load sequence
// (input value, local stress and strain) and one cycle row per closed rainflow cycle (its two
// local stresses, its strain range and its damage), on the screen or on paper and in a file.
//
// Paper and file use one column layout: point rows start at column 14, cycle rows at column
// 48, so the cycle rows stand to the right of the point rows. On the screen each row has its
// own picture and its own tab stops.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/print_line.h"

namespace tiven::engine {

// The values of one point row: the point index, the input value in its display unit, the
// local stress in the display unit and the local strain (a plain strain; paper and file show
// it in microstrain).
struct PointRow {
  std::int32_t point = 0;
  double input = 0;
  double stress = 0;
  double strain = 0;
};

// The values of one cycle row: the row number (cycle number less the cycles without a row),
// the local stresses of the cycle's two reversal points in the display unit, its strain range
// (a plain strain) and its damage.
struct CycleRow {
  std::int32_t cycle = 0;
  double stress1 = 0;
  double stress2 = 0;
  double strainRange = 0;
  float damage = 0;
};

// Which analysis writes the rows: the strain-driven one has its own header lines and screen
// tab stops.
enum class RowStyle { kStressDriven, kStrainDriven };

// The five header lines above the point-0 row on paper and in the file, each text in the
// second print zone (column 15). `inputKind` is "Stress " or "Strain " (the strain-driven
// header always reads "Strain ").
void PrintControlOutputHeader(platform::runtime::PrintLine& line, RowStyle style,
                              const std::string& inputKind);

// Paper and file rows.
void PrintPointRow(platform::runtime::PrintLine& line, const PointRow& row);
void PrintCycleRow(platform::runtime::PrintLine& line, const CycleRow& row);

// Screen rows (one row per picture).
void PrintScreenPointRow(platform::runtime::PrintLine& line, RowStyle style, const PointRow& row);
void PrintScreenCycleRow(platform::runtime::PrintLine& line, RowStyle style, const CycleRow& row);

// Rows whose items are as wide as the masks make them for the values an analysis meets:
// five-digit indexes, signed five-digit stresses, signed strains and damages with two-digit
// exponents and every decimal the mask allows. The screen makes its row pictures wide enough
// for them.
PointRow WidestPointRow();
CycleRow WidestCycleRow();

}  // namespace tiven::engine
