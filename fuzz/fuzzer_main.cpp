// The libFuzzer entry of one target; FS_FUZZ_TARGET names it (see targets.cpp).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Target* const target = fuzz::FindTarget(FS_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", FS_FUZZ_TARGET);
    std::abort();
  }
  try {
    target->run(data, size);
  } catch (const fuzz::RoundTripFailure& failure) {
    std::fprintf(stderr, "round trip broken: %s\n", failure.what());
    std::abort();
  }
  // Any other exception leaving a reader ends the process: libFuzzer keeps the input.
  return 0;
}
