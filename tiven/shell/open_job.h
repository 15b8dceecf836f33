// File > "&Open..." of a tiven job without its windows: what the windows and the batch command
// both do with a job file. The job is read whole or refused (ReadJobFile), a material and a
// loading taken from the databases are taken from them again, and the records follow the job's
// unit system and loading quantity. What only a window does (showing the batch in the
// Material Database panel, browsing the loading record, refreshing the boxes and menus) it
// does through OpenJobHooks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/run/calculate_allowed.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

inline constexpr char kCantRestoreMaterial[] = "Can't restore the Fatigue Data";
inline constexpr char kCantRestoreLoading[] = "Can't restore the Loading Data";
// The title of the Loading Database panel's refusals.
inline constexpr char kCurrentDataBatchTitle[] = "  Current Data Batch";

// The display factor, caption and unit of the loading input after its quantity and the
// display units: a stress in the stress unit; a strain in microstrain, converted by 1E-6 for a
// history of the database (stored in microstrain), else by 1/E.
void SetLoadingInputUnits(State& state);

// The job-file wording of the option tag line.
void SetJobFileOptionTags(State& state);

// The loading record `record` of the database in memory taken as the analysis loading, as the
// Loading Database panel's "&OK" takes it: its levels (and its history, read from its file),
// its title, range and quantity, the mean-stress remark of the material it was measured on.
// A record that does not hold what the loading kind analyses, or whose history file is not its
// history, is refused with the text returned (the panel shows it); a history file that cannot
// be read has told the user itself (`refusal` empty). `taken` tells whether the record is now
// the loading.
struct LoadingRecordTake {
  bool taken = false;
  std::string refusal;
};
LoadingRecordTake TakeLoadingRecord(State& state, int record,
                                    platform::runtime::Prompter& prompter);

// What File > Open needs of the windows around the records.
class OpenJobHooks {
 public:
  virtual ~OpenJobHooks() = default;
  // A database material: the Material Database panel marks the job's set (batch 1 to 20, set
  // 0 to 5), before the database is read again.
  virtual void MarkMaterialSet(std::int16_t /*batch*/, std::int16_t /*set*/) {}
  // A database material (the database just read again holds its set): the Material Database
  // panel shows the set's batch and "&Select" takes the set.
  virtual void SelectMaterialSet(State& state, platform::runtime::Prompter& prompter) = 0;
  // The loading record the job names (0: none) is the one the Loading Database panel browses.
  virtual void BrowseLoadingRecord(std::int16_t /*record*/) {}
  // A database loading (the database just read again holds its record `record`): the panel
  // shows it and its "&OK" takes it. False when it was refused.
  virtual bool SelectLoadingRecord(State& state, std::int16_t record,
                                   platform::runtime::Prompter& prompter) = 0;
};

enum class OpenJobStatus {
  kOpened,   // the job was taken over
  kRefused,  // the file could not be read; nothing changed
  // The job was taken over, but the loading-database record it names could not be taken
  // again: the loading waits for a record (state.ui.loadingNotRestored) and the job cannot run
  // as it stands. The windows show it; the batch command refuses it.
  kLoadingNotRestored,
};

// Whether the loading is complete for the loading kind (run::LoadingComplete, which the Run
// menu's rule also reads).
using run::LoadingComplete;

// Opens the job `path` into `state`. A file ReadJobFile refuses is told (its text, title
// databases::kOpeningJobTitle) and leaves `state` as it was. After a read: a database material
// is taken again from the material database of its folder (when the database in memory holds
// edits not saved, asked first; Cancel keeps the job's values as a keyboard material), a
// database loading from the loading database of its folder with the range, mean and scaling
// the job was saved with. A database folder stored empty is the job's own folder. A database
// that no longer holds the set is told ("Can't restore the Fatigue Data") and the job's
// material values kept as typed ones. A loading record that cannot be taken again (no
// database, not the record, or a database loading of record 0, which names none: "Can't
// restore the Loading Data"; a record the selection
// refuses: its own message) is not replaced by another loading: the loading keeps the job's
// kind without a record (record 0), its title becomes "??? Missing: record N of
// <folder>/zebdt.dat", ui.loadingNotRestored is set and the status is kLoadingNotRestored.
// Then the display takes the job's unit system, the loading input its factors and captions,
// and the option tags their job-file wording; the input is complete when the loading is
// (LoadingComplete).
OpenJobStatus OpenJobFile(const std::filesystem::path& path, State& state,
                          platform::runtime::Prompter& prompter, OpenJobHooks& hooks);

// A master curve over the load level, as the input check shows it: the sweep starts at the
// larger magnitude (the history's scaling factor k, or the range of a spectrum or constant
// amplitude).
void SettleMasterCurveLoadRange(State& state);

}  // namespace tiven::shell
