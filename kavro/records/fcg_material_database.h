// The crack-growth material database in memory: up to 20 batches (one material each) of up to
// 6 data sets, each a fit of a growth law with up to 4 da/dN segments, a description, the
// cyclic stress-strain data and the random-variable description of five parameters; and the
// state of the Material Database panel that shows one batch at a time.
//
// All tables are indexed from 1 (index 0 unused). Stresses in MPa, Kc, Kth in MPa*sqrt(m), C
// for da/dN in m/cycle. Every default member initializer is the value the program starts with:
// an empty database.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro::material {

inline constexpr int kMaxBatches = 20;
inline constexpr int kMaxSets = 6;
inline constexpr int kMaxSegments = 4;

// The text that stands for an empty description.
inline constexpr char kEmptyDescription[] = "Description & Reference:";

// The random-variable description of one parameter of a set: the values of a random-variable
// slot (distribution type, 0 not random; C.O.V.; parameters; truncation limits of the drawn
// multiplier).
struct RandomGroup {
  float type = 0;
  float cov = 0;
  float a = 0;
  float b = 0;
  float xMin = 0;
  float xMax = 0;
};

// One da/dN segment.
struct DaDnSegment {
  float kth = 0;    // lower bound: the threshold for segment 1, the transition for later ones
  float n = 0;      // exponent
  double c = 0;     // coefficient
  float gamma = 0;  // Walker's gamma or the two-parameter law's p
};

struct FcgMaterialSet {
  std::string setName;  // empty: a free set position
  float law = 0;        // 0 Paris, 1 Forman, 2 Walker, 3 two-parameter, 4 custom
  float r = 0;          // stress ratio of the fit
  float kc = 0;         // fracture toughness
  std::int16_t segmentCount = 0;
  std::string setDescription;  // kEmptyDescription stands for none
  float setGamma = 0;          // the one law constant per set of the older file layouts
  // Cyclic stress-strain data (all 0 when the set has none).
  float cyclicK = 0;   // K', MPa
  float cyclicN = 0;   // n'
  float cyclicE = 0;   // E, MPa
  float cyclicSy = 0;  // Sy', MPa
  float cyclicNu = 0;  // Poisson's ratio
  float cyclicR = 0;   // r of the cyclic curve
  RandomGroup randomKc;
  RandomGroup randomKth;
  RandomGroup randomC;
  RandomGroup randomN;
  RandomGroup randomCyclicK;
  std::array<DaDnSegment, kMaxSegments + 1> segments{};
};

struct FcgMaterialBatch {
  std::string batchName;
  float setCount = 0;  // a whole number 0 to 6
  std::array<FcgMaterialSet, kMaxSets + 1> sets{};
};

struct FcgMaterialDatabase {
  std::int16_t batchCount = 0;  // 0 to 20
  std::array<FcgMaterialBatch, kMaxBatches + 1> batches{};

  // 1 while the database in memory differs from its file; a read or a save clears it.
  std::int16_t changed = 0;
  // 1: "kavro.dat" of the data folder may be replaced without asking.
  std::int16_t overwriteConfirmed = 0;

  // The Material Database panel.
  std::int16_t shownBatch = 0;      // 1 to 20; 0 before the panel was first opened
  std::int16_t currentColumn = -1;  // edit mode: the set column being edited, 0 to 5, or -1
  std::int16_t markedBatch = 0;     // browse mode: the batch and set column Select takes
  std::int16_t markedSet = 0;
  std::array<std::int16_t, kMaxSets + 1> shownSegment{};  // per set column 1 to 6: 1 to 4
  std::int16_t shownSetCount = 0;     // working copy of the shown batch's set count
  std::int16_t completeSetCount = 0;  // complete sets of the shown batch, left by the check
  std::int16_t checkAnswer = 0;       // 7: stay where the question was asked; -1 refused entry
  std::string referenceText;          // text of the grid cell last clicked
};

}  // namespace kavro::material
