/*
 * Composes the running display's texts as plain strings and keeps no state between calls. The
 * caption is joined from fixed spacing, while both line builders fill a fresh print line and tab
 * to the same columns, 13 and 25, so that a refreshed line matches the first one. Lengths are
 * multiplied by the unit factor only for the text.
 */
#include "kavro/engine/growth_display.h"

#include "platform/runtime/format.h"
#include "platform/runtime/print_line.h"

namespace kavro::engine {

namespace rt = platform::runtime;

namespace {

// The ended or open line of a print line as one text.
std::string LineText(const rt::StringPrintLine& line) { return line.Text(""); }

}  // namespace

std::string RunningDisplayCaption(bool twoPoint, const RunningDisplayUnits& units,
                                  const std::string& sizeName, const std::string& shapeName) {
  // A factor of exactly 1 still takes the wide spacing.
  const bool narrow = units.fontFactor < 1.0f;
  if (twoPoint) {
    return (narrow ? "  BLK         cycle          " : "  BLK              cycle                ") +
           sizeName + " [" + units.lengthUnit +
           (narrow ? "]             " : "]                    ") + shapeName;
  }
  // A crack followed at one point shows no ratio, so shapeName goes unused.
  return (narrow ? "  BLK        cycle          " : "  BLK              cycle              ") +
         sizeName + " [" + units.lengthUnit + (narrow ? "]   " : "]     ");
}

std::string RunningDisplayFirstLine(std::int32_t blockCounter, double initialCrack, bool twoPoint,
                                    double aspectRatio, const RunningDisplayUnits& units) {
  rt::StringPrintLine line;
  line.Print(" ");
  line.PrintNumber(blockCounter);
  line.Tab(13);
  line.Print("0");
  line.Tab(25);
  line.Print(rt::Format(initialCrack * units.lengthFactor, "0.0#######"));
  if (twoPoint) {
    // No tab here: the ratio's column shifts with the decimals of the crack size.
    line.Print("   ");
    line.PrintNumber(aspectRatio);
  }
  return LineText(line);
}

std::string RunningDisplayLine(std::int32_t blockCounter, std::int64_t cycleColumn, double depth,
                               bool twoPoint, double aspectRatio,
                               const RunningDisplayUnits& units) {
  rt::StringPrintLine line;
  line.Print(" ");
  line.PrintNumber(blockCounter);
  line.Tab(13);
  line.PrintNumber(cycleColumn);
  line.Tab(25);
  line.Print(rt::Format(depth * units.lengthFactor, "0.0#######"));
  if (twoPoint) {
    // The fixed column holds the ratio still while the depth shows one to eight decimals.
    line.Tab(43);
    line.Print(rt::Format(aspectRatio, "0.000"));
  }
  return LineText(line);
}

}  // namespace kavro::engine
