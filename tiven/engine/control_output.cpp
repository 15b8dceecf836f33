/*
 * Formats point and cycle rows through fixed masks and tab stops and sends them to the caller's
 * PrintLine, keeping no state between calls. The paper header and the paper rows are tied only by
 * matching column numbers, so a moved tab stop needs its title moved too.
 */
#include "tiven/engine/control_output.h"

#include "platform/runtime/format.h"

namespace tiven::engine {
namespace {

using platform::runtime::Format;
using platform::runtime::PrintLine;

constexpr const char* kInputMask = "###0.0#";
constexpr const char* kStressMask = "####0.0#";
constexpr const char* kScientificMask = "0.0###E+##";
constexpr double kMicro = 1e6;

const char* const kRule =
    "---------------------------------------------------------------------------";

// An empty item, a comma, the text: the text starts in the second print zone.
void ZoneLine(PrintLine& line, const std::string& text) {
  line.Print("");
  line.NextZone();
  line.Print(text);
  line.EndLine();
}

}  // namespace

void PrintControlOutputHeader(PrintLine& line, RowStyle style, const std::string& inputKind) {
  const bool strain = style == RowStyle::kStrainDriven;
  ZoneLine(line, kRule);
  ZoneLine(line, "     Input   Local     Local                Results of");
  // inputKind must be seven characters wide, as in "Stress ", or the titles after it shift against
  // the fixed tab stops.
  ZoneLine(line, strain
                     ? std::string("     Strain  Stress    Strain             Rainflow Counting ")
                     : "     " + inputKind + " Stress    Strain             Rainflow Counting ");
  ZoneLine(line, strain
                     ? "Pt     S      Sig       Eps       Cyc   Sig1    Sig2    DEps     Damage"
                     : "Pt     S      Sig       Eps       Cyc   Sig1    Sig2    DEps      Damage");
  ZoneLine(line, kRule);
}

void PrintPointRow(PrintLine& line, const PointRow& row) {
  line.Tab(14);
  line.PrintNumber(row.point);
  line.Tab(20);
  line.Print(Format(row.input, kInputMask));
  line.Tab(28);
  line.Print(Format(row.stress, kStressMask));
  line.Tab(38);
  // Microstrain fits the plain decimal mask: a strain of 0.0025 is printed as 2500.0.
  line.Print(Format(row.strain * kMicro, kStressMask));
  line.EndLine();
}

void PrintCycleRow(PrintLine& line, const CycleRow& row) {
  // The title "Cyc" stands 34 characters into header text that starts at column 15, so at column
  // 49, just right of this stop.
  line.Tab(48);
  line.PrintNumber(row.cycle);
  line.Tab(54);
  line.Print(Format(row.stress1, kStressMask));
  line.Tab(62);
  line.Print(Format(row.stress2, kStressMask));
  line.Tab(70);
  line.Print(Format(row.strainRange * kMicro, kStressMask));
  line.Tab(80);
  line.Print(Format(row.damage, kScientificMask));
  line.EndLine();
}

// The strain is widest only in the scientific mask of the screen row; scaled to microstrain on
// paper it would round to zero.
PointRow WidestPointRow() { return {99999, -88888.88, -88888.88, -8.8888e-88}; }

// Damage is a float, which cannot hold 8.8888e-88 and would become 0, so its exponent stops at
// -37.
CycleRow WidestCycleRow() { return {99999, -88888.88, -88888.88, 8.8888e-88, 8.8888e-37f}; }

void PrintScreenPointRow(PrintLine& line, RowStyle style, const PointRow& row) {
  line.PrintNumber(row.point);
  line.Tab(12);
  line.Print(Format(row.input, kInputMask));
  line.Tab(28);
  line.Print(Format(row.stress, kStressMask));
  line.Tab(style == RowStyle::kStrainDriven ? 45 : 44);
  // Unlike on paper, the strain stays unscaled here.
  line.Print(Format(row.strain, kScientificMask));
  line.EndLine();
}

void PrintScreenCycleRow(PrintLine& line, RowStyle style, const CycleRow& row) {
  line.PrintNumber(row.cycle);
  line.Tab(9);
  line.Print(Format(row.stress1, kStressMask));
  line.Tab(20);
  line.Print(Format(row.stress2, kStressMask));
  line.Tab(style == RowStyle::kStrainDriven ? 32 : 30);
  line.Print(Format(row.strainRange, kScientificMask));
  line.Tab(45);
  line.Print(Format(row.damage, kScientificMask));
  line.EndLine();
}

}  // namespace tiven::engine
