// The strain-life material database of tiven: up to 20 batches (one material each) of up to six
// data sets (one parameter fit each), with the cyclic and strain-life constants, a description,
// the scatter of K', Sf' and ef' for the simulation and the name of the set's fatigue test data.
// Stresses are held in MPa. Batches and sets keep the 1-based numbers of the program (index 0
// unused). A default-constructed database holds the values the program starts with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiven::databases {

inline constexpr int kMaxMaterialBatches = 20;
inline constexpr int kMaxMaterialSets = 6;
// The test-data name of a set without test data.
inline constexpr char kNoFatigueData[] = "No fatigue data";

// The scatter of one constant for the simulation; the values mean what they mean in a
// random-variable slot of the simulation.
struct MaterialRandomGroup {
  float distributionType = 0;  // a whole-number distribution code, 0 = not random
  float cov = 0;               // coefficient of variation
  float paramA = 0;
  float paramB = 0;
  float xMin = 0;
  float xMax = 0;
  bool operator==(const MaterialRandomGroup&) const = default;
};

struct StrainLifeMaterialSet {
  std::string setName;
  float youngsModulus = 0;  // E, MPa
  float yieldStrength = 0;  // Sy, MPa
  float cyclicK = 0;        // K', cyclic strength coefficient, MPa
  float cyclicN = 0;        // n', cyclic strain-hardening exponent
  float fatigueSf = 0;      // Sf', fatigue strength coefficient, MPa
  float fatigueB = 0;       // b, fatigue strength exponent
  float fatigueEf = 0;      // ef', fatigue ductility coefficient
  float fatigueC = 0;       // c, fatigue ductility exponent
  std::string description;  // lines joined by a carriage return
  // Base name of the set's test-data file <data folder>/<testDataName>.lft; equal to setName
  // for a set with test data.
  std::string testDataName = kNoFatigueData;
  MaterialRandomGroup randomK;
  MaterialRandomGroup randomSf;
  MaterialRandomGroup randomEf;
};

struct StrainLifeMaterialBatch {
  std::string batchName;
  float setCount = 0;                                            // a whole number 0 to 6
  std::array<StrainLifeMaterialSet, kMaxMaterialSets + 1> sets;  // 1..6
};

struct StrainLifeMaterialDatabase {
  std::int16_t batchCount = 0;                                           // batches in use, 0 to 20
  std::array<StrainLifeMaterialBatch, kMaxMaterialBatches + 1> batches;  // 1..20
  std::int16_t changed = 0;             // 1 once edited in memory, 0 after a read or save
  std::int16_t overwriteConfirmed = 0;  // 1: the file may be written without asking
};

// A data set as deleting a batch leaves it: no name, description or constants, no test data,
// and each random group not random with a C.O.V. of 0.1 and the limits 1 and 1.
inline StrainLifeMaterialSet ClearedMaterialSet() {
  StrainLifeMaterialSet set;
  for (MaterialRandomGroup* group : {&set.randomK, &set.randomSf, &set.randomEf}) {
    *group = MaterialRandomGroup{0, 0.1f, 0, 0, 1, 1};
  }
  return set;
}

}  // namespace tiven::databases
