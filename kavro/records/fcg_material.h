// The crack-growth material of the analysis: growth law, da/dN segments, toughness, threshold
// and the cyclic constants that the crack-tip residual-stress model takes. Stored values are SI
// (C in m/cycle per (MPa*sqrt(m))^n, stresses in MPa, lengths in mm).
//
// Every default member initializer is the value the program starts with: a three-segment Paris
// law with Kc 80 MPa*sqrt(m).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro::material {

struct FcgMaterialData {
  // 0 Paris, 1 Forman, 2 Walker, 3 two-parameter, 4 custom; always equal to the committed law of
  // the problem definition.
  std::int16_t law = 0;
  std::string lawName = "Paris";  // "Paris", "Forman", "Walker", "2-Param" or "Custom"
  float stressRatio = 0;          // R of the material data
  float gamma = 0.5f;             // extra constant of the law: Walker's gamma, two-parameter p

  // da/dN curve: segments 1 to segmentCount (index 0 unused). segmentK is the lower boundary in
  // delta K: the threshold Kth for segment 1, the transition Ktr for the others.
  std::int16_t segmentCount = 3;
  std::array<double, 5> segmentC{0, 6.9e-12, 4.07e-12, 2.96e-12, 0};
  std::array<float, 5> segmentN{0, 3.0f, 3.2f, 3.3f, 0};
  std::array<float, 5> segmentK{0, 4.0f, 14.0f, 24.0f, 0};
  std::array<float, 5> segmentGamma{0, 0.5f, 0.4f, 0, 0};

  // Nominal growth constants (the working copies are the engine's WorkingGrowthConstants).
  double coefficient = 6.9e-12;  // C
  float exponent = 3.0f;         // n
  float toughness = 80.0f;       // Kc, MPa*sqrt(m)
  float threshold = 4.0f;        // Kth, MPa*sqrt(m)

  // Cyclic constants, passed to the crack-tip residual-stress model.
  float elasticModulus = 210000.0f;     // E, MPa
  double poissonRatio = 0.3;            // nu
  double cyclicCoefficientWork = 1000;  // K' the engine uses, MPa
  double cyclicCoefficient = 1000;      // K' as entered or selected, MPa
  double cyclicExponent = 0.2;          // n'
  float cyclicYield = 300.0f;           // Sy', MPa
  double kqLength = 0.003;              // r of the KQ crack-tip model, mm

  std::string title = "???";
  std::int16_t source = 0;  // 1 when the material was selected from the database

  // The batch (1 to 20; 0 none) and set column (0 to 5) the material was last selected from.
  std::int16_t selectedBatch = 0;
  std::int16_t selectedSet = 0;
  std::int16_t shownSegment = 1;  // the da/dN segment the material window shows, 1 to 4
};

}  // namespace kavro::material
