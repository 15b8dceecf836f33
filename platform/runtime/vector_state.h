// Clears the upper halves of the processor's 256-bit vector registers.
//
// Qt's drawing code runs AVX instructions and may hand back with the upper halves of the ymm
// registers in use. Until they are cleared, every legacy SSE instruction the engines run (all
// their floating-point arithmetic) pays a state-transition penalty on many x86-64 processors: a
// cycle step measured about four times slower after a paint than after a `vzeroupper`. The
// engines therefore call this at the top of every cycle or reversal step, where drawing may have
// run since the last step. The instruction changes no value the engines compute.
//
// On a processor without AVX (checked once, by the CPU's own report) and on other architectures
// this does nothing.
#pragma once

namespace platform::runtime {

void ClearUpperVectorState();

// Whether ClearUpperVectorState executes the clearing instruction on this machine.
bool ClearsUpperVectorState();

}  // namespace platform::runtime
