#include "platform/runtime/vector_state.h"

namespace platform::runtime {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

// Compiled for AVX on its own, so that the rest of the program keeps the baseline instruction
// set; only called when the processor and the operating system support AVX.
__attribute__((target("avx"))) void ZeroUpper() { __builtin_ia32_vzeroupper(); }

bool DetectAvx() {
  // Needed before __builtin_cpu_supports when this runs during static initialisation.
  __builtin_cpu_init();
  // True only when the operating system also saves the ymm state (XCR0), so the instruction
  // cannot fault.
  return __builtin_cpu_supports("avx") != 0;
}

const bool kHasAvx = DetectAvx();

}  // namespace

void ClearUpperVectorState() {
  if (kHasAvx) ZeroUpper();
}

bool ClearsUpperVectorState() { return kHasAvx; }

#else

void ClearUpperVectorState() {}

bool ClearsUpperVectorState() { return false; }

#endif

}  // namespace platform::runtime
