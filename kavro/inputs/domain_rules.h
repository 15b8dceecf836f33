// The domains of the values that both an input box and the job-file reader take: one rule per
// value, so that a job file cannot bring in what the box refuses (a stress ratio of 1, which
// makes the life infinite, or an initial crack beyond the final one, which ends the run at 0
// cycles). Plain C++, no window: the boxes (kavro/shell/ui, kavro/diagrams/ui) word their
// refusal as the box does; the job file names the value in its refusal.
#pragma once

namespace kavro::inputs {

// Stress ratio R of the material data: -1 <= R < 1. Not a number lies outside.
inline bool StressRatioInDomain(double r) { return r >= -1 && r < 1; }

// Where a crack size lies against its domain.
enum class CrackDomain { kInside, kBelow, kAbove };

// Initial crack ai (mm) against the crack-size limits of the committed geometry: smallest <=
// ai < largest, compared in single precision as the box holds it. Not a number lies above.
inline CrackDomain InitialCrackDomain(double ai, double smallest, double largest) {
  const float a = static_cast<float>(ai);
  if (a < static_cast<float>(smallest)) return CrackDomain::kBelow;
  if (!(a < static_cast<float>(largest))) return CrackDomain::kAbove;
  return CrackDomain::kInside;
}

// Final crack af (mm): ai <= af <= largest + 0.0001 mm, in single precision. Not a number
// lies below.
inline CrackDomain FinalCrackDomain(double af, double ai, double largest) {
  const float f = static_cast<float>(af);
  if (!(f >= static_cast<float>(ai))) return CrackDomain::kBelow;
  if (f > static_cast<float>(largest + 0.0001)) return CrackDomain::kAbove;
  return CrackDomain::kInside;
}

}  // namespace kavro::inputs
