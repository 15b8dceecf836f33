// The a-K diagram of a crack-growth run: the maximum stress intensity factor at the deepest
// point A (and the surface point B of a two-point crack) against the crack size, from the rows
// of the a-N results file, with a legend, an input-data panel and the crack-size ticks. Uses
// the target layouts of the SIF-versus-crack diagram (the same table of sizes per target).
#pragma once

#include <filesystem>
#include <string>

#include "kavro/results/sif_crack_diagram.h"
#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::results {

inline constexpr const char* kAkDiagramTitle = " a-K Diagram";
inline constexpr const char* kAkNoGrowth =
    "Sorry, can't draw a-K diagram (af = ao).\rSee the numeric results...";

struct MaxSifAxes {
  double zeroY = 0;
  double kScale = 0;
};

// The SIF axis: ticks on both vertical edges, labels at the right; Kmax >= 0 >= Kmin.
MaxSifAxes ScaleMaxSifAxis(platform::draw::DrawTarget& target, const SifDiagramLayout& layout,
                           double kMax, double kMin, double sifFactor);
// The crack-size ticks hanging from the bottom edge, from a0 to amax (mm).
double ScaleMaxSifCrackAxis(platform::draw::DrawTarget& target, const SifDiagramLayout& layout,
                            double a0, double amax, double lengthFactor);

struct MaxSifOutcome {
  bool drawn = false;
  std::string message;  // the message to show under kAkDiagramTitle (no growth)
  bool rightClickDisplay = false;
  std::string crackWord;     // " Depth" or " Length"
  std::string frameCaption;  // "Max SIF versus Crack " + word
};

// Reads `file` and draws the diagram. SecondaryWindowMode becomes 1 once the file is read.
MaxSifOutcome DrawMaxSifDiagram(platform::draw::DrawTarget& target, const SifDiagramLayout& layout,
                                State& state, const std::filesystem::path& file);

}  // namespace kavro::results
