// The preparation Calculate makes before the engine: cycles per block by loading kind, the
// first level a constant amplitude overwrites (kept to be put back), the final crack within the
// geometry, and the outcome cleared.
#include "kavro/run/prepare_run.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "kavro/state.h"

namespace kavro::run {
namespace {

struct LoadingCase {
  const char* name;
  std::int16_t kind;
  std::int32_t points;      // history points of record 2
  std::int32_t volume;      // spectrum cycles of record 2
  float levels;             // spectrum levels of record 2
  std::int32_t wantCycles;  // cycles per block
  std::int16_t wantLevels;  // levels in use
  std::int32_t wantFirstCycles;
  float wantFirstValue;
  float range = 150.0f;  // of the constant amplitude
};

// A constant amplitude of 500 cycles of range 150 MPa per block; record 2 is selected and
// level 1 holds 40 cycles at 90 MPa before the run.
constexpr LoadingCase kLoadingCases[] = {
    // (9 - 1) / 2 = 4; (6 - 1) / 2 = 2.5 -> 2 and (8 - 1) / 2 = 3.5 -> 4, halves to even.
    {"history9", engine::loading_kind::kHistory, 9, 0, 0, 4, 7, 40, 90.0f},
    {"history6", engine::loading_kind::kHistory, 6, 0, 0, 2, 7, 40, 90.0f},
    {"history8", engine::loading_kind::kHistory, 8, 0, 0, 4, 7, 40, 90.0f},
    // The record's volume; its levels (a whole number held as a float) in use.
    {"spectrum", engine::loading_kind::kSpectrum, 0, 1000000, 8.0f, 1000000, 8, 40, 90.0f},
    // The block cycles as the only level, at the range.
    {"constant", engine::loading_kind::kConstant, 0, 0, 0, 500, 1, 500, 150.0f},
    // More levels than a spectrum holds: as many as it holds.
    {"spectrumBeyondTheLevels", engine::loading_kind::kSpectrum, 0, 1000,
     static_cast<float>(loading::kMaxLevels) + 5.0f, 1000, loading::kMaxLevels, 40, 90.0f},
    // A constant amplitude of range 0: level 1 at 1 (any value but 0 gives the same cycles).
    {"constantOfRangeZero", engine::loading_kind::kConstant, 0, 0, 0, 500, 1, 500, 1.0f, 0.0f},
};

class PrepareRunLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(PrepareRunLoading, CyclesPerBlockAndFirstLevel) {
  const LoadingCase& c = GetParam();
  State s;
  s.problem.loadingKind = c.kind;
  s.loading.record = 2;
  s.loading.recordPoints[2] = c.points;
  s.loading.recordVolume[2] = c.volume;
  s.loading.recordLevels[2] = c.levels;
  s.loading.blockCycles = 500;
  s.loading.range = c.range;
  s.loading.levelsInUse = 7;
  s.loading.levelCycles[1] = 40;
  s.loading.levelValue[1] = 90.0f;
  s.run.outcome = 3;

  const SavedFirstLevel saved = PrepareRun(s);

  EXPECT_EQ(s.run.cyclesPerBlock, c.wantCycles);
  EXPECT_EQ(s.loading.levelsInUse, c.wantLevels);
  EXPECT_EQ(s.loading.levelCycles[1], c.wantFirstCycles);
  EXPECT_EQ(s.loading.levelValue[1], c.wantFirstValue);
  EXPECT_EQ(s.run.outcome, 0);
  // Level 1 as it was before the run comes back after it.
  EXPECT_EQ(saved.cycles, 40.0f);
  EXPECT_EQ(saved.value, 90.0f);
  RestoreFirstLevel(s, saved);
  EXPECT_EQ(s.loading.levelCycles[1], 40);
  EXPECT_EQ(s.loading.levelValue[1], 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrepareRunLoading, ::testing::ValuesIn(kLoadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FinalCrackCase {
  const char* name;
  double finalCrack;
  double maxCrack;
  double wantFinal;
  double wantNominalFinal;
};

// The nominal final crack of a simulation is 7 mm before the run.
constexpr FinalCrackCase kFinalCrackCases[] = {
    {"within", 6.0, 8.0, 6.0, 7.0},
    {"atLargest", 8.0, 8.0, 8.0, 7.0},
    {"beyondLargest", 9.5, 8.0, 8.0, 8.0},
};

class PrepareRunFinalCrack : public ::testing::TestWithParam<FinalCrackCase> {};

TEST_P(PrepareRunFinalCrack, NoLargerThanTheLargestCrack) {
  const FinalCrackCase& c = GetParam();
  State s;
  s.crack.finalCrack = c.finalCrack;
  s.mcs.nominalFinalCrack = 7.0;
  s.geometry.maxCrackSize = c.maxCrack;
  PrepareRun(s);
  EXPECT_EQ(s.crack.finalCrack, c.wantFinal);
  EXPECT_EQ(s.mcs.nominalFinalCrack, c.wantNominalFinal);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrepareRunFinalCrack, ::testing::ValuesIn(kFinalCrackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kavro::run
