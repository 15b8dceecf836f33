/*
 * Puts the quarter windows together, either on one shared target or on throwaway screen pictures
 * that serve only to fill the controls. The two routines form a sequence: paper output prints
 * label captions, so LayOutScreenTexts, or a real screen drawing, has to run on the same controls
 * before DrawQuarterWindows draws a page.
 */
#include "tiven/diagrams/print_screen.h"

#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "platform/draw/recording_target.h"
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
  // The loading kind is tested before the frame, so a history is drawn even if frm_Spectr is
  // visible; the distribution is the fallback.
  if (state.problem.loadingKind == engine::loading_kind::kHistory) {
    DrawLoadingHistoryStrain(target, state, controls, record);
  } else if (controls.Visible("frm_Spectr")) {
    DrawLoadingSpectrumStrain(target, state, controls, record);
  } else {
    DrawLoadingDistributionStrain(target, state, controls, record);
  }
  PrintDataBoxNotch(target, state, controls);
}

void LayOutScreenTexts(State& state, WindowControls& controls, const std::string& resultCaption) {
  // Each quarter drawn on a picture of its own size, as the window draws it: the screen drawing
  // places and fills the labels the page prints.
  const double w = controls.ClientWidth() / 2, h = controls.ClientHeight() / 2;
  using platform::draw::RecordingTarget;
  using platform::draw::TargetKind;
  // The recorded lines are dropped on return; what lasts is the content of the controls and the
  // changes to the state, such as the curve table's scales.
  RecordingTarget sn(TargetKind::ScreenPicture, w, h);
  DrawStrainLifeCurve(sn, state, controls);
  RecordingTarget cyclic(TargetKind::ScreenPicture, w, h);
  // Runs whether or not frm_Cyc is visible, unlike the choice in DrawQuarterWindows.
  DrawCyclicCurveNotch(cyclic, state, controls);
  const std::int16_t record = state.loading.record;
  RecordingTarget loading(TargetKind::ScreenPicture, w, h);
  if (state.problem.loadingKind == engine::loading_kind::kHistory) {
    DrawLoadingHistoryStrain(loading, state, controls, record);
  } else if (controls.Visible("frm_Spectr")) {
    DrawLoadingSpectrumStrain(loading, state, controls, record);
  } else {
    DrawLoadingDistributionStrain(loading, state, controls, record);
  }
  RecordingTarget box(TargetKind::ScreenPicture, w, h);
  ShowDataBoxNotch(box, state, controls);
  // Set last, so the caller's text stands whatever the drawings above left in this label.
  controls.SetCaption("Result", resultCaption);
}

}  // namespace tiven::diagrams
