// The simulation results file "zp2pl.res" of a probabilistic notch run and its saved copies
// (*.pin): a header of 17 lines (the problem, the random-variable settings, N), one life in
// blocks per sample, and the reference life To.
//
// Item rules: a number is written with a blank before it (or its minus sign) and one after
// it, single-precision values to 7 significant digits; a text is written in double quotes so
// that commas in titles and names read back, and a carriage return follows a text that has more
// items after it on its line. The readers take quoted and unquoted texts alike, so files of
// earlier programs (texts without quotes) read as before.
//
// Versions: -3 is written; -2 (no range option in line 3, no line 7: the simulation tags are
// the last 8 characters of line 6) and -1 (also no line 8: both flags read as -1) are read.
// A version below -10 is a multichannel file, which the notch program does not read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/text_file.h"
#include "tiven/records/notch_random_variables.h"

namespace tiven {
struct State;
}

namespace tiven::simulation {

inline constexpr std::int16_t kResultsFileVersion = -3;
inline constexpr std::int16_t kMultichannelVersionBelow = -10;

// A life at or above this is a run-out when the file is read back.
inline constexpr float kRunOutLife = 9e29f;

struct NotchResultsHeader {
  // Line 1.
  std::int32_t version = kResultsFileVersion;
  std::string subject;
  // Line 2.
  std::string loadingTitle;
  std::int16_t loadingKind = 3;  // 1 history, 2 spectrum, 3 constant amplitude
  std::string materialName;
  // Line 3. History: S1 and S2 the largest and smallest stress of the scaled history, divided
  // by the load factor. Spectrum and constant amplitude: S1 the range (option 1) or amplitude
  // (option 2), S2 the minimum (option 1) or mean (option 2) stress.
  float s1 = 0;
  float s2 = 0;
  std::int16_t rangeOption = 1;     // 1 range and minimum, 2 amplitude and mean
  std::int32_t count = 1;           // history points, spectrum levels, or 1
  std::string loadingRemark = "1";  // "1": no remark
  float loadingUnitFactor = 1;      // 1 or more: a stress loading; below 1: a strain loading
  std::int16_t stressState = 1;     // 1 plane stress, 2 plane strain
  std::int16_t correlated = 0;      // Sf' and ef' correlated
  // Line 4.
  std::int16_t loadingMode = 1;  // 1 tension, 2 bending
  float loOverRo = 0;            // Lo / Ro
  float kt = 0;                  // nominal Kt
  float sr = 0;                  // nominal Sr, MPa
  float sy = 0;                  // cyclic yield strength, MPa
  float nu = 0;                  // Poisson's ratio
  // Line 5 (K', Sf' and ef' nominal).
  float e = 0;
  float kPrime = 0;
  float nPrime = 0;
  float sf = 0;
  float b = 0;
  float ef = 0;
  float c = 0;
  // Line 6: the four option tags joined; line 7: the algorithm and fatigue-limit tags joined.
  std::string optionTags;
  std::string simulationTags;
  // Line 8: "Neglect the Fatigue Limit" and "Fast Simulation Algorithm"; -1 when the file has
  // no line 8 (version -1).
  std::int16_t fatigueLimitFlag = -1;
  std::int16_t algorithmFlag = -1;
  // Lines 9 to 16: type and C.O.V. of slots 1 to 8 (index 0 unused).
  std::array<std::int16_t, kFileSlotCount + 1> slotType{};
  std::array<float, kFileSlotCount + 1> slotCov{};
  // Line 17: N, cycles per block, block duration (minutes).
  std::int32_t sampleCount = 0;
  std::int32_t cyclesPerBlock = 1;
  float blockDuration = 0;

  bool multichannel() const { return version < kMultichannelVersionBelow; }
};

// How line 1 and lines 6 and 7 are laid out: a run writes line 1 as `version,"subject"` and the
// tags on two lines; a copy writes line 1 as ` version "subject"` and both tags on one line
// with a carriage return between them.
enum class ResultsLayout { kRun, kCopy };

// Writes lines 1 to 17. Throws RuntimeError when the file fails.
void WriteNotchResultsHeader(platform::runtime::TextFileWriter& file,
                             const NotchResultsHeader& header, ResultsLayout layout);

// Writes one life line (or the To line).
void WriteNotchLife(platform::runtime::TextFileWriter& file, float life);

// Reads lines 1 to 17 by the version rules above. A multichannel file is read up to its
// subject only (multichannel() then tells). Throws RuntimeError when the file cannot be read
// (for example 62 "Input past end of file" for a short header).
NotchResultsHeader ReadNotchResultsHeader(platform::runtime::TextFileReader& file);

// The results file of a run: the start folder followed by "zp2pl.res".
std::string RunResultsPath(const std::string& startFolder);

struct SaveResult {
  bool ok = true;
  std::string message;  // the error's text when the copy failed
};

// Copies the current results file (resultsPath of NotchSimulationState) to savePath: the header
// as read, in the copy layout of version -3 (files of versions -2 and -1 are thereby brought to
// the current layout), then lives 1 to N from the sorted lives array and the reference life To.
// Sets the results-file loading kind, block duration and slot types and C.O.V.s, and the
// sample counter to the N written (the lives held when the array holds fewer). The copy is
// written to a temporary file and takes the name only when complete, so a failure leaves the
// file at savePath as it was; with savePath equal to resultsPath this rewrites the results
// file in place. No message is shown.
SaveResult SaveMcsResultsAsNotch(State& state);

// Makes the results file at `path` of a stopped run (its header announcing the N requested,
// the lives finished in the order they ran, then To) whole as a file of its own: N the lives
// it holds, the lives sorted ascending, To, in the layout that the evaluation of a complete run
// leaves (a complete run of as many samples with the same seed leaves the same bytes). Returns
// the number of lives. The file is replaced only by a complete new one. Throws RuntimeError
// when the file cannot be read or written; a multichannel file is left as it is (returns 0).
std::int32_t CompleteStoppedResultsFileNotch(const std::string& path);

// The Open File command's part in the records: the results path becomes `path`, target
// reliability 0.999, target mode 0, fit kind 1, Tf and Tr 1E+30, summary-shown flag 0, lives-sorted
// flag 1, sample counter 0. The caller then evaluates (EvaluateMcsResultsNotch), and on success
// shows the page and sets the results-from-file flag.
void PrepareOpenedResultsNotch(State& state, const std::string& path);

}  // namespace tiven::simulation
