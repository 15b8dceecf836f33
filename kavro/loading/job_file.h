// The job file *.prs: the whole set-up of one crack-growth analysis (analysis options, units,
// material and its source, loading and its source, crack-loading and residual-stress tables,
// random variables, geometry), written by File > "&Save..." and restored by File > "&Open...".
//
// Layout -3, the one written: a sequential text file (Windows code page, CR LF line ends).
// Numbers have one blank before them when not negative and one after (32-bit floats to 7
// significant digits, 64-bit to 15); texts are written in double quotes; a carriage return
// alone separates two items of one line where one of them is a text. Line by line:
//
//    1  -3                                           layout marker
//    2  "Analysis options"
//    3  subject
//    4  target case varied loadingOption loadingKind growthMode residual spare meanStress KQ
//    5  lengthFactor lifeUnit sifFactor
//    6  unitBracketed | unit | quantity | stressFactor displayFactor       (the selected loading)
//    7  loadingFolder | materialFolder | residualTableFolder | crackLoadingTableFolder
//    8  meanStressTag | loadingOptionTag | growthModeTag
//    9  "Material data"
//   10  material title
//   11  source batch set                                  (set = column 0 to 5)
//   12  R C n Kth Kc law gamma | lawName
//   13  K' n' E Sy' nu r
//   14  segmentCount shownSegment
//   15  C(s) n(s) Kth(s) per segment; after segments 1 and 2 a line gamma(s)
//   16  "Loading data"
//   17  title
//   18  source record                                     (the selected record)
//   19  referenceStress range mean rangeLow rangeHigh rangeMode
//   20  scaleFactor scaleLow scaleHigh blockCycles
//   21  remark
//   22  "Crack loading"
//   23  coordinateAxis | stressAxis | relativeCoordinate | itsShortForm
//   24  x(1) x(2) S(1) S(2)                               (the linear crack loading)
//   25  editorRow editorPage displayChoice crackLoadingKind Sref residualSref
//   26  name | count stressMode coordinateMode            (crack-loading set)
//   27  name | count stressMode coordinateMode            (residual set)
//   28  x S per point of the crack-loading set            (only for crack-loading kind 2)
//   29  x S per point of the residual set                 (only for residual option 2)
//   30  "Random data"
//   31  algorithmTag
//   32  thresholdTag
//   33  type cov xMin xMax A B, one line per slot 1 to 9
//   34  analysisKind samples diagram fit reliability targetLife nominalScaleFactor
//   35  randomStart neglectKth neglectKthCopy neglectKc fastAlgorithm correlationA correlationB
//   36  "Geometry"
//   37  joint shown, category shown, side shown, cylinderCrack shown   (committed, then shown)
//   38  crackCase twoPointCrack corner shownCorner specimen shownSpecimen
//   39  ai af a/c minCrack maxCrack minA/c maxA/c geometryFactor
//   40  tRiIndex | crackSizeName | crackShapeName | directionWord
//   41  tRiRatio W t weldKt | marker                      (of the committed category and joint;
//                                                          the marker as held: " (C)", " (A)")
//   42  eight weld dimensions
//   43  names of the committed category | joint | corner | crack case
//   44  names of the committed side | cylinder crack | specimen
//   45  kTableFlag constraint shownConstraint | name of the committed constraint
//
// The reader takes the file item by item and accepts quoted and unquoted texts and the older
// layouts: -2 (line 45 only the K-table flag), -1 (no line 45), and 0 or a first line
// "Analysis options" (also no KQ item, no line 13 and eight slot lines; slot 9 kept).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "kavro/loading/loading_selection.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

inline constexpr std::int16_t kJobLayout = -3;
inline constexpr char kJobFileFilter[] = "Kavro Job (*.prs)|*.prs";
inline constexpr char kOpeningJobTitle[] = " Opening an Existing Job";
inline constexpr char kCantRestoreFatigueData[] = "Can't restore the Fatigue Data";
inline constexpr char kCantRestoreLoadingData[] = "Can't restore the Loading Data";
// First line of the message that refuses a file whose items cannot be taken.
inline constexpr char kJobFileCorrupted[] = "The Job File is corrupted!";
inline constexpr char kMaterialChangesLost[] = "Changes in the Material Database will be lost.";
inline constexpr char kEditMaterialDatabaseTitle[] = "Edit Material Database";

// Writes `state` as a job file of layout -3. The previous file is replaced only by a complete
// new one. Throws platform::runtime::RuntimeError: the file's own errors, or 9 "Subscript out
// of range" (with the item named) for a count or code the reader would refuse.
void WriteJobFile(const std::filesystem::path& path, const State& state);

// The text WriteJobFile writes for `state`, in memory (UTF-8, CR LF line ends): two states
// give the same text exactly when their saved jobs would be the same. Throws as WriteJobFile
// does for a count or code the reader would refuse.
std::string JobText(const State& state);

// Reads every item of a job file into `job`, nothing else: the values Open recomputes are left
// as read, except that
//  - a quantity read without its trailing blank (an unquoted text of an older file) becomes
//    its first six characters and a blank; one that has it stays as it is;
//  - the growth law of the problem becomes the material's law;
//  - loading option, loading kind and growth mode are brought to a combination that the
//    Analysis Options panel can make, as its rules would (a spectrum is not counted by
//    rainflow nor grown by increments without "Equiv. Stress", a history grown by increments
//    without "Equiv. Stress" grows by block repetition, the targets "Critical Crack" and
//    "K-a Diagram" use a constant amplitude, "Tolerable Crack" with "Equiv. Stress" grows
//    cycle by cycle rather than by block repetition).
// Counts, codes and sizes are checked before they are used, against the domain of their input
// fields and what the program can hold: segments 1 to 4, points 0 to 150, batch 0 to 20, set 0
// to 5, record 0 to 20, the geometry codes within their name tables, target 1 to 4, loading
// option, loading kind and growth mode 1 to 3, residual-stress, mean-stress and analysis
// options 1 to 2, KQ 0 or 1, material source 0 to 2, loading source 1 or 2, cycles per block
// 0 to 10 000 000 (at least 1 for a constant amplitude or a typed loading), simulations 100 to
// 100 000 000, distribution types 0 to 5 (-1 too for C), W and t of the committed category at
// least 0.025 mm, a loading scaling factor other than 0 and a nominal scaling factor above 0.
// The values an input box takes are checked by the box's own rule (kavro/inputs/domain_rules.h):
// the stress ratio, ai and af (af above the largest crack is refused in layout -3 and takes the
// largest in the older ones), a/c and its limits, the constants of the KQ line (K', n', E, Sy',
// nu, r), the segments' C, n and K and gamma of a Walker or two-parameter law, and the range of
// the loading.
// Throws RuntimeError: a file that cannot be opened with its own text; an item that cannot be
// read (letters, "nan", "inf", a number beyond the range), or a value out of its range, with
// kJobFileCorrupted, a line break, "Line N: " (the line of the item read last) and the reason; a
// value a box refuses with the box's refusal ("Line 13: E 0: Sorry, Data Incorrect! (E
// <10000)"). `job` is then partly filled.
void ReadJobFile(const std::filesystem::path& path, State& job);

// What Open needs of the material panel (the window's part): show the job's batch and run the
// panel's "&Select" on the marked set. It is called after the material database was read
// again, with markedBatch and markedSet set to the job's batch and set. The Select takes the
// set only when the panel already shows that batch; otherwise it only switches the panel to
// it, and the material of the file stays.
class JobOpenHooks {
 public:
  virtual void ReselectMaterial(State& state, platform::runtime::Prompter& prompter) = 0;

 protected:
  ~JobOpenHooks() = default;
};

enum class JobOpenStatus {
  kOpened,     // the job was taken over
  kRefused,    // the file could not be read; nothing changed
  kCancelled,  // the user kept unsaved material-database edits; nothing changed
  // The job was taken over, but the loading-database record it names could not be taken
  // again: the loading waits for a record (state.ui.loadingNotRestored) and the job cannot
  // run as it stands. The windows show it; the batch command refuses it.
  kLoadingNotRestored,
};

struct JobOpenOutcome {
  JobOpenStatus status = JobOpenStatus::kRefused;
  bool materialRestored = false;  // the material database was read again and the batch found
  bool loadingRestored = false;   // the loading database was read again and the record selected
  std::optional<LoadingSelectionStatus> loadingSelection;  // when the selection was run
  int reportedErrors = 0;  // run-time errors reported and passed over after the file was read
};

// File > "&Open..." on the chosen file. The job file's folder stands for the current folder.
//
// The file is read into a copy of the state; a file that cannot be read is refused with its
// message (a beep when beeps are on, exclamation icon, title " Opening an Existing Job")
// and changes nothing. When the job's material came from the database and the database in
// memory holds unsaved edits, "Changes in the Material Database will be lost." is asked first
// (OK and Cancel, Cancel the default, title "Edit Material Database"); Cancel changes nothing.
//
// Then the job is taken over and restored as if entered again: the working growth constants;
// the material database read again from the job's folder and the set selected again (see
// JobOpenHooks), else "Can't restore the Fatigue Data" and a keyboard material; Smax and Smin
// from the mean, the range upper bound and the range mode; a keyboard loading becomes a
// constant amplitude; the loading database read again from the job's folder and the record
// selected again (ApplyLoadingDbBatch), else "Can't restore the Loading Data" when the
// database holds no record or not the job's (the selection's own messages when it refuses the
// record); the table folders; the residual-ready flag; the scaling factor
// in use; the crack sizes, W and t of the committed geometry (an embedded crack case 6 becomes
// 1); the unit system (SI when the stored length factor is exactly 1, else US) with the
// point-table editor's factors; the units of the loading. Run-time errors in these steps are
// reported (the error's text, exclamation icon, the title above) and Open goes on.
//
// A record the job names that could not be taken again is not replaced by another loading:
// the loading keeps the job's kind without a record (record 0, source 1), its title becomes
// "??? Missing: record N of <job folder>/zebdt.dat", the loading is not ready
// (ui.loadingReady false, ui.loadingNotRestored true) and the status is kLoadingNotRestored.
//
// The window's part (not done here): the material window's segment caption, the loading,
// crack-loading and geometry pictures, the option buttons of the geometry panel, the
// distribution tags, the sample-size box, the unit menu's check mark (on "&US" for
// display.unitSystem 2, on "S&I" for 1), the input check and the menus.
JobOpenOutcome OpenJobFile(const std::filesystem::path& path, State& state,
                           platform::runtime::Prompter& prompter, JobOpenHooks& hooks);

// File > "&Save..." to the chosen file. A failure is reported (a beep when beeps are on,
// the error's text, exclamation icon, the program's title) and leaves no part-written file.
// Returns true when the file was written. Nothing else changes.
bool SaveJobFile(const std::filesystem::path& path, const State& state,
                 platform::runtime::Prompter& prompter);

// The file dialogs of the File menu (the window supplies them; tests a scripted one). Each
// returns the chosen path, or an empty path when the user cancelled. The Save dialog asks
// before an existing file is replaced; the window's own adds ".prs" to a name typed without an
// extension (a scripted one returns what it is given).
class JobFileDialog {
 public:
  virtual ~JobFileDialog() = default;
  virtual std::filesystem::path ShowOpen(const std::string& filter,
                                         const std::filesystem::path& initialFolder) = 0;
  virtual std::filesystem::path ShowSave(const std::string& filter,
                                         const std::filesystem::path& initialFolder) = 0;
};

enum class JobFileMenuAction {
  kCancelled,    // a dialog was cancelled, or Open was cancelled at its question
  kOpened,       // a job was opened
  kOpenRefused,  // the chosen file could not be read
  kSaved,        // the job was saved
  kSaveFailed,   // the job could not be saved (reported)
  kExit,         // "&Exit": the window closes the program with its shut-down
};

struct JobFileMenuResult {
  JobFileMenuAction action = JobFileMenuAction::kCancelled;
  std::filesystem::path path;  // the chosen file
  JobOpenOutcome open;         // for Open
};

// The File menu: index 0 "&Open...", 1 "&Save...", any other "&Exit". It does not test the
// ready flag. The dialogs start in the folder of the last job chosen (folders.jobFolder) or,
// before one was chosen, in the current folder of the process; a choice makes its folder the
// job folder.
JobFileMenuResult JobFileMenu(std::int16_t index, State& state,
                              platform::runtime::Prompter& prompter, JobFileDialog& dialog,
                              JobOpenHooks& hooks);

}  // namespace kavro::loading
