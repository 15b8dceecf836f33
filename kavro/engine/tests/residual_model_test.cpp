// The crack-tip residual-stress model calls: renewing and releasing the two model objects, and
// the one evaluation call with its conversion of the two lengths to metres.

#include "kavro/engine/residual_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

using testing::ModelCall;
using testing::RecordingResidualModelLibrary;

// The handles are plain values: the state stays copyable.
static_assert(std::is_same_v<decltype(ResidualModelHandles::pointA), std::int32_t>);
static_assert(std::is_copy_constructible_v<State> && std::is_copy_assignable_v<State>);

void ExpectCalls(const std::vector<ModelCall>& calls,
                 const std::vector<std::pair<const char*, std::int32_t>>& expected) {
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].routine, expected[i].first) << i;
    EXPECT_EQ(calls[i].handle, expected[i].second) << i;
  }
}

// Each pass destroys the old pair (also the never-created handles 0) before it creates the new
// one, first A, then B.
TEST(ResidualModels, RenewDestroysTheOldPairThenCreatesAThenB) {
  RecordingResidualModelLibrary library;
  State state;
  ResidualModelHandles& handles = state.run.residualModels;
  EXPECT_EQ(handles.pointA, 0);
  EXPECT_EQ(handles.pointB, 0);

  RenewResidualModels(handles, library);
  EXPECT_EQ(handles.pointA, 101);
  EXPECT_EQ(handles.pointB, 102);
  RenewResidualModels(handles, library);
  EXPECT_EQ(handles.pointA, 103);
  EXPECT_EQ(handles.pointB, 104);
  ReleaseResidualModels(handles, library);
  EXPECT_EQ(handles.pointA, 0);
  EXPECT_EQ(handles.pointB, 0);

  ExpectCalls(library.calls, {{"Destroy", 0},
                              {"Destroy", 0},
                              {"Create", 101},
                              {"Create", 102},
                              {"Destroy", 101},
                              {"Destroy", 102},
                              {"Create", 103},
                              {"Create", 104},
                              {"Destroy", 103},
                              {"Destroy", 104}});
}

// The first value (crack size, mm) and the last (KQ length, mm) go to the library in metres;
// the other nine pass unchanged and in order; the answer is stored.
TEST(ResidualModels, EvaluationConvertsTheTwoLengthsToMetres) {
  RecordingResidualModelLibrary library;
  library.answer = -3.25;
  double result = 0;
  ResidualSifFromModel(library, 7, 2.5, 20.0, 4.0, 19.0, 3.0, 210000.0, 0.3, 1100.0, 0.15, 350.0,
                       0.003, result);
  EXPECT_EQ(result, -3.25);
  ASSERT_EQ(library.calls.size(), 1u);
  EXPECT_EQ(library.calls[0].routine, "ResidualSIF");
  EXPECT_EQ(library.calls[0].handle, 7);
  const std::vector<double> expected{0.0025, 20.0,   4.0,  19.0,  3.0, 210000.0,
                                     0.3,    1100.0, 0.15, 350.0, 3e-6};
  ASSERT_EQ(library.calls[0].values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(library.calls[0].values[i], expected[i]) << i;
  }
}

// A failure inside the library that yields no finite SIF counts as no residual contribution.
TEST(ResidualModels, NonFiniteAnswerCountsAsZero) {
  RecordingResidualModelLibrary library;
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    library.answer = bad;
    double result = 5;
    ResidualSifFromModel(library, 1, 1, 10, 1, 10, 1, 210000, 0.3, 1000, 0.2, 300, 0.003, result);
    EXPECT_EQ(result, 0.0);
  }
}

// The linked library: two distinct live objects, a finite answer, handles 0 after release.
TEST(ResidualModels, LinkedLibraryGivesLiveHandlesAndFiniteAnswers) {
  ResidualModelHandles handles;
  RenewResidualModels(handles);
  EXPECT_GT(handles.pointA, 0);
  EXPECT_GT(handles.pointB, 0);
  EXPECT_NE(handles.pointA, handles.pointB);
  double result = 1;
  ResidualSifFromModel(handles.pointA, 2.0, 20.0, 2.0, 20.0, 2.0, 210000.0, 0.3, 1000.0, 0.2, 300.0,
                       0.003, result);
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_LE(result, 0.0);
  ReleaseResidualModels(handles);
  EXPECT_EQ(handles.pointA, 0);
  EXPECT_EQ(handles.pointB, 0);
}

}  // namespace
}  // namespace kavro::engine
