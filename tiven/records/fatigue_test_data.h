// The fatigue test data of one strain-life material data set: up to 51 test points (total strain
// amplitude, stress amplitude, life in reversals 2N) with the include flags of the three fits,
// the set's title and four notes, E and Sy, the constants fitted from the points with their
// scatter, and the state of the test-data editor that works on it.
//
// Stresses are held in MPa; strains are dimensionless. Point tables keep the 1-based indices of
// the program (index 0 unused).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tiven::testdata {

inline constexpr int kMaxTestPoints = 51;
inline constexpr int kTestTexts = 5;  // text 1 the title, texts 2 to 5 the notes
inline constexpr char kNewTestDataName[] = "Data_1";
// The plastic strain given to a point whose plastic strain is neglected.
inline constexpr float kNeglectedPlasticStrain = 0.00005f;

// Chart shown by the test-data view.
namespace chart_choice {
inline constexpr std::int16_t kFatigueCurves = 0;
inline constexpr std::int16_t kCyclicCurve = 1;
}  // namespace chart_choice

// Outcome codes of the last validation, per point examined.
namespace validation_state {
inline constexpr std::int16_t kPassed = 0;
inline constexpr std::int16_t kStrainRefused = 1;
inline constexpr std::int16_t kStressRefused = 2;
inline constexpr std::int16_t kLifeRefused = 3;
}  // namespace validation_state

struct FatigueTestData {
  template <typename T>
  using PerPoint = std::array<T, kMaxTestPoints + 1>;

  std::array<std::string, kTestTexts + 1> texts;  // 1..5
  std::string baseName = kNewTestDataName;        // file name without folder and extension
  float count = 0;                                // points in use, a whole number 0 to 51
  float youngsModulus = 0;                        // E, MPa
  float yieldStrength = 0;                        // Sy, MPa

  PerPoint<float> strain{};         // total strain amplitude
  PerPoint<float> stress{};         // stress amplitude, MPa
  PerPoint<std::int32_t> life{};    // life in reversals, 2N
  PerPoint<float> elasticStrain{};  // stress / E
  PerPoint<float> plasticStrain{};  // strain - elastic strain; kNeglectedPlasticStrain if neglected
  // Include flags of the elastic (Sf', b), plastic (ef', c) and cyclic (K', n') fits: 1 in, 0 out.
  PerPoint<std::int16_t> useElastic = AllOnes();
  PerPoint<std::int16_t> usePlastic = AllOnes();
  PerPoint<std::int16_t> useCyclic = AllOnes();

  // Fitted constants (0 for a coefficient whose fit had fewer than two points).
  float fittedSf = 0;  // Sf', MPa
  float fittedB = 0;
  float fittedEf = 0;  // ef'
  float fittedC = 0;
  float fittedK = 0;  // K', MPa
  float fittedN = 0;
  // Standard deviation of the log residuals and coefficient of variation of each fit, and of
  // the total-strain coefficient.
  float sdElastic = 0;
  float covElastic = 0;
  float sdPlastic = 0;
  float covPlastic = 0;
  float sdCyclic = 0;
  float covCyclic = 0;
  float sdTotal = 0;
  float covTotal = 0;

  // Editor state.
  bool isStored = false;  // the record holds the stored test data of the marked material set
  std::int16_t firstShownRow = 1;
  std::int16_t currentPoint = 1;
  std::int16_t changed = 0;
  std::int16_t chartChoice = chart_choice::kFatigueCurves;
  std::int16_t validationState = validation_state::kPassed;

  static PerPoint<std::int16_t> AllOnes() {
    PerPoint<std::int16_t> ones;
    ones.fill(1);
    return ones;
  }
};

// The number of points the loops run over: `count` to the nearest whole number (halves to
// even), kept within 0 to 51.
inline int PointCount(const FatigueTestData& data) {
  const float rounded = std::nearbyint(data.count);
  if (!(rounded > 0)) return 0;
  return rounded > kMaxTestPoints ? kMaxTestPoints : static_cast<int>(rounded);
}

}  // namespace tiven::testdata
