// The random variables of a tiven simulation: the per-slot distributions with their truncation
// limits and generator state, the nominal values the drawn multipliers scale, the working copy
// of the random-variable panel and the Sf'/ef' correlation flag.
//
// Slots 1 to 8 (the arrays hold 0 to 10): 1 Sf', 2 ef', 3 K', 4 load multiplier k, 5 Kt, 6 Sr;
// 7 and 8 are never drawn but travel through the results, random-data and job files like the
// others (7 to 9 are also scratch slots of the Material Database panel). A drawn value is a
// multiplier of the nominal value.
//
// Every default member initializer is the value the program starts with.
#pragma once

#include <array>
#include <cstdint>

namespace tiven::simulation {

inline constexpr int kSlotArraySize = 11;  // slots 0 to 10
inline constexpr int kFileSlotCount = 8;   // slots 1 to 8 are written to the files
inline constexpr int kSeedCount = 8;       // stream seeds 1 to 8

namespace slot {
inline constexpr std::int16_t kStrengthCoefficient = 1;   // Sf'
inline constexpr std::int16_t kDuctilityCoefficient = 2;  // ef'
inline constexpr std::int16_t kCyclicCoefficient = 3;     // K'
inline constexpr std::int16_t kLoadMultiplier = 4;        // k
inline constexpr std::int16_t kStressConcentration = 5;   // Kt
inline constexpr std::int16_t kResidualStress = 6;        // Sr
}  // namespace slot

// Distribution type codes of a slot.
namespace distribution {
inline constexpr std::int16_t kDependent = -1;  // K' only: K' = Sf' / ef'^n'
inline constexpr std::int16_t kNone = 0;        // the input stays at its nominal value
inline constexpr std::int16_t kNormal = 1;
inline constexpr std::int16_t kLogNormal = 2;
inline constexpr std::int16_t kWeibull = 3;
inline constexpr std::int16_t kExponential = 4;
inline constexpr std::int16_t kUniform = 5;
}  // namespace distribution

// The constant each stream seed starts from at every run (plus the run's seed offset): the six
// drawn slots and two spare seeds that are set but never drawn. Index 0 unused.
inline constexpr std::array<double, kSeedCount + 1> kSeedConstants{
    0.0,
    16653435,          // Sf'
    3413432,           // ef'
    421343,            // K'
    17423431.453546,   // k
    10335225.45346,    // Kt
    1476783.23,        // Sr
    1474572933.12365,  // spare seed 1
    421343,            // spare seed 2
};

namespace detail {
// Start-up gives slots 1 to 9 `value`; slots 0 and 10 start at zero.
template <typename T>
constexpr std::array<T, kSlotArraySize> StartSlots(T value) {
  std::array<T, kSlotArraySize> a{};
  for (int i = 1; i <= 9; ++i) a[i] = value;
  return a;
}
}  // namespace detail

struct NotchRandomVariables {
  // kMCS, multiplies every excursion of both notch analyses together with the load scaling
  // factor k: the nominal load multiplier for a deterministic run, the drawn variate times the
  // nominal for a simulation sample (the nominal alone for sample 0 or a non-random slot).
  float loadMultiplier = 1.0f;
  // Type of the K' slot; negative for the dependent K' = Sf' / ef'^n'. The simulation reads
  // type[slot::kCyclicCoefficient]; whoever sets the K' type keeps both equal.
  std::int16_t cyclicCoefficientType = 0;
  // Sf' and ef' as the user entered them; the working values of the material are copied from
  // them before a deterministic run.
  float nominalStrengthCoefficient = 0;   // Sf', MPa
  float nominalDuctilityCoefficient = 0;  // ef'
  float panelCov = 0;                     // C.O.V. shown in the random-variable panel

  // The slot shown in the random-variable panel; the simulation also sets it to each slot
  // while drawing, so after a sample it is 6.
  std::int16_t currentSlot = 0;

  // Per slot: distribution type, coefficient of variation of the multiplier, truncation
  // limits (a value outside is drawn again) and the parameters A and B of the unit-mean
  // multiplier, set from type and C.O.V. by the panel.
  std::array<std::int16_t, kSlotArraySize> type{};
  std::array<float, kSlotArraySize> cov = detail::StartSlots(0.1f);
  std::array<float, kSlotArraySize> xMin = detail::StartSlots(1.0f);
  std::array<float, kSlotArraySize> xMax = detail::StartSlots(1.0f);
  std::array<float, kSlotArraySize> a{};
  std::array<float, kSlotArraySize> b{};
  // The pending antithetic partner of each slot's stream; 0 when none is waiting.
  std::array<double, kSlotArraySize> storedUniform{};
  // Type and C.O.V. of each slot as read from the current results file.
  std::array<std::int16_t, kSlotArraySize> fileType{};
  std::array<float, kSlotArraySize> fileCov{};

  // The random-variable panel's working values while it is open.
  std::int16_t panelType = 0;
  float panelA = 0;
  float panelB = 0;
  float panelXMin = 0;  // plot range lower and upper, the panel's truncation limits
  float panelXMax = 0;

  // Stream seeds 1 to 8 (index 0 unused): the seeds of slots 1 to 6 and the two spare seeds.
  std::array<double, kSeedCount + 1> seeds{};

  // Nominal values the multipliers scale (Sf' and ef' above).
  float nominalKPrime = 1000.0f;       // K', MPa
  float nominalScale = 1.0f;           // load multiplier k
  float nominalKt = 3.0f;              // Kt
  float nominalResidualStress = 0.0f;  // Sr, MPa

  // 1 when Sf' and ef' are marked "Correlated" in the panel (both tags then carry "*").
  std::int16_t correlated = 0;
  // The uniform number the generator used last.
  double lastUniform = 0;
};

}  // namespace tiven::simulation
