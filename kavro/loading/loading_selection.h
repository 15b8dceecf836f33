// Selecting a record of the loading database as the loading of the crack-growth analysis: the
// "&Select" button of the Loading Database panel, also run by the job file to restore a saved
// loading.
#pragma once

#include <cstdint>

#include "kavro/records/selected_loading.h"
#include "kavro/records/display_settings.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

inline constexpr char kCurrentDataBatchTitle[] = "Current Data Batch";
inline constexpr char kCurrentDataBatchStopTitle[] = "  Current Data Batch";
inline constexpr char kDataIncomplete[] =
    "Sorry, Data Incomplete!\nSelect Other Data or Change the Problem Definition...";
inline constexpr char kStrainQuestion[] =
    "Strain will be transformed into pseudostress.\nContinue?";
inline constexpr char kWrongHistory[] = " Sorry, Wrong History Data!";
inline constexpr char kNoMaterialRemark[] = "DMSE(-)  ";
// The micro sign (character 181 of the Windows code page) and "str".
inline constexpr char kMicroStrain[] = "\u00B5str";
inline constexpr char kMicroStrainBracketed[] = "[\u00B5str]";

enum class LoadingSelectionStatus {
  kSelected,           // the record is the loading of the analysis
  kIncomplete,         // refused: the record lacks what the loading kind needs
  kStrainDeclined,     // refused: the strain question was not answered Yes
  kHistoryUnreadable,  // refused: the history reader refused the file and said so
  kWrongHistory,       // refused: the history does not belong to the record
};

// Selects the record the Loading Database panel shows (state.loadingPanel.shownRecord) as the
// loading of the analysis.
//
// The record must suit the committed loading kind: levels for a spectrum or a constant
// amplitude, a history for a history loading; else "Sorry, Data Incomplete!" (stop icon,
// title "  Current Data Batch"). A "Strain " record asks "Strain will be transformed into
// pseudostress." / "Continue?" (Yes and No, No the default, title "Current Data Batch").
// A history record reads its history file from the loading-database folder; a history that
// changed the record's point count gives " Sorry, Wrong History Data!" (stop icon, title
// "  Current Data Batch"). The history may start anywhere between its extremes (a measured
// signal imported through "Import History..." mostly does): it is counted as a repeating
// history, as the batch's --history counts the same file. Refusals beep first (Prompter::Beep) and change
// neither the selected loading nor the stress history (the history is read into a copy); the
// record's entries that the history reader updates (name, duration) stay updated.
//
// A selection fills state.loading from the record: record, source 1, title, reference stress,
// range and its bounds (the record's largest range, or history max - min), mean (0; the
// history's minimum or middle by the range mode), Smax and Smin, cycles per block, level
// count, the levels with cycles (empty levels dropped), history points, scaling factors 1,
// remarks, quantity and the units (SetLoadingUnits). The history becomes the saved copy with
// fresh work tables; a record without a history leaves zeroed tables of 1002 values. It sets
// state.ui.loadingReady and clears state.ui.loadingNotRestored. A level whose cycles do not fit a 32-bit count throws
// platform::runtime::RuntimeError 6 "Overflow" before the selected loading changes.
//
// What the window does with the result (not done here): after kIncomplete, kStrainDeclined and
// kWrongHistory the focus goes to the panel's "&Next"; after kSelected the wizard buttons and
// the loading title box are updated, the panel and its previews are hidden, and the loading
// window is drawn and Data Services closed as the panel's Select describes.
LoadingSelectionStatus ApplyLoadingDbBatch(State& state, platform::runtime::Prompter& prompter);

// The unit captions and the two factors of the selected loading:
//   standard specimen (category 4)   display factor = load factor, stress factor 1, load captions
//   "Stress "                        display factor = stress factor, stress factor 1, stress
//                                    captions
//   "Strain ", with history          display factor 1, stress factor E / 1e6, "[µstr]", "µstr"
//   "Strain ", without history       display factor 1e6 / E, stress factor 1, the same captions
// `elasticModulus` is E of the analysis material, MPa.
void SetLoadingUnits(SelectedLoading& loading, const shell::DisplaySettings& display,
                     std::int16_t category, float elasticModulus, bool recordHasHistory);

}  // namespace kavro::loading
