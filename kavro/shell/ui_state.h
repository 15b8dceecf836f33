// Flags of the main window that the data services and the file routines read and set. Plain
// record, no window code.
//
// The residual-ready flag (a residual-stress table was stored or restored) is
// crackload::PointTable::residSelected.
#pragma once

#include <cstdint>

namespace kavro::shell {

struct UiState {
  std::int16_t ready = 1;  // 1: no run and no modal panel active
  std::int16_t beep = 1;   // 1: a beep precedes refusals and error messages
  // The selected loading fits the committed problem: set by the loading selection, cleared
  // when reading a loading database drops the selection.
  bool loadingReady = false;
};

}  // namespace kavro::shell
