#include "tiven/diagrams/print_screen.h"

#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/state.h"

namespace tiven::diagrams {

void DrawQuarterWindows(platform::draw::DrawTarget& target, State& state,
                        WindowControls& controls) {
  DrawStrainLifeCurve(target, state, controls);
  if (controls.Visible("frm_Cyc")) {
    DrawCyclicCurveNotch(target, state, controls);
  } else {
    DrawDamageChart(target, state, controls);
  }
  const std::int16_t record = state.loading.record;
  if (state.problem.loadingKind == engine::loading_kind::kHistory) {
    DrawLoadingHistoryStrain(target, state, controls, record);
  } else if (controls.Visible("frm_Spectr")) {
    DrawLoadingSpectrumStrain(target, state, controls, record);
  } else {
    DrawLoadingDistributionStrain(target, state, controls, record);
  }
  PrintDataBoxNotch(target, state, controls);
}

}  // namespace tiven::diagrams
