#include "platform/runtime/vector_state.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(VectorState, ClearsOnlyWhereTheProcessorHasAvxAndLeavesValuesAlone) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  EXPECT_EQ(ClearsUpperVectorState(), __builtin_cpu_supports("avx") != 0);
#else
  EXPECT_FALSE(ClearsUpperVectorState());
#endif
  // The clearing touches no value the caller holds: a running sum across it is exact.
  volatile double step = 0.1;
  double sum = 0;
  for (int i = 0; i < 10; ++i) {
    sum += step;
    ClearUpperVectorState();
  }
  double expected = 0;
  for (int i = 0; i < 10; ++i) expected += step;
  EXPECT_EQ(sum, expected);
}

}  // namespace
}  // namespace platform::runtime
