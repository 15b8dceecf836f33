// The job file *.ins of tiven: the whole set-up of one analysis (analysis options, units,
// material and where it came from, loading and where it came from, notch data, random
// variables), 32 lines in the Windows code page with CR LF line ends:
//
//    1  "Analysis options"
//    2  subject
//    3  case varied loadingKind level localRule meanStress plane section  destination
//    4  lengthFactor lifeUnit damageDisplay
//    5  unitLabel CR unit CR quantity CR analysisFactor displayFactor
//    6  loading-database folder
//    7  material-database folder
//    8  "Material data"
//    9  material name
//   10  source batch set                      (set = column 0 to 5)
//   11  Sf' b ef' c K' n'                     (Sf', ef', K' the nominal values)
//   12  E Sy 2No nu bInUse
//   13  "Loading data"
//   14  loading name
//   15  source record
//   16  referenceRange range base rangeMin rangeMax rangeAmplitude minMean
//   17  Kt KtMin KtMax Sr Lo Ro
//   18  k kMin kMax
//   19  mean-stress remark
//   20  "Random data"
//   21  algorithm tag
//   22  fatigue-limit tag
//   23-30  type cov xMin xMax A B, for slots 1 to 8
//   31  runKind samples diagram fit reliability cutOffLife nominalK correlated
//   32  randomStart neglectFatigueLimit itsCopy nFlag fastAlgorithm
//
// Numbers have a sign place before them and one blank after (floats to 7 significant digits,
// doubles to 15). Texts are written in double quotes, so a comma or a leading blank survives;
// a double quote inside a text is written twice and read back as one. The reader takes quoted and unquoted texts alike, so files written without
// quotes are read too. The labels are read and ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tiven/state.h"

namespace tiven::databases {

inline constexpr char kJobFileFilter[] = "Tiven Job (*.ins)|*.ins";
inline constexpr char kOpeningJobTitle[] = " Opening an Existing Job";
// First line of the message that refuses a file whose items cannot be taken.
inline constexpr char kJobFileCorrupted[] = "The Job File is corrupted!";

// Writes the job of `state`. The previous file is replaced only by a complete new one. Throws
// platform::runtime::RuntimeError when the file cannot be written.
void WriteJobFile(const std::filesystem::path& path, const State& state);

// The text WriteJobFile writes for `state`, in memory (UTF-8, CR LF line ends): two states
// give the same text exactly when their saved jobs would be the same.
std::string JobText(const State& state);

// Reads a job file into a copy of `state` and, only when every item was read, every code,
// count and index lies in its range and every value an input box takes lies in that box's
// domain (material_domain.h, notch_domain.h; the target reliability and the cut-off life as the
// readouts of the results page take them, common/stats/readout_checks.h), puts the copy in its
// place. A file that cannot be read throws RuntimeError with its own text; an item that cannot
// be read (letters, "nan", "inf", a number beyond the range) or a value out of range throws
// RuntimeError with kJobFileCorrupted, a line break, "Line N: " and the reason; a value a box
// refuses is named with the box's refusal ("Line 12: E 0: Sorry, Data Incorrect! (E <10000)").
// `state` is then exactly as it was.
//
// What is taken: the records of the file, as read, with the quantity given its trailing blank
// back, the pending options set to the committed ones, the working Sf', ef' and K' of the
// material set to the nominal values, the working Sr to the nominal Sr, the load multiplier in
// use to the nominal one, and a keyboard loading turned into a constant amplitude (the file
// holds no history or spectrum). Reading the databases again and selecting the material set
// and loading record from them is the window's part of Open.
void ReadJobFile(const std::filesystem::path& path, State& state);

// The line of the scaling factor k and its limits in a job file.
inline constexpr int kScalingFactorLine = 18;

// The scaling factors of a job (k and its two limits) against the history they scale, whose
// largest and smallest point only the loading database holds: the RSF box's rule
// (ScalingFactorOutside, loading_domain.h), which the reader could apply only without a
// history. The refusal File > Open shows, worded as the reader's ("The Job File is
// corrupted!", a line break, "Line 18: scaling factor 80: Sorry, Data Incorrect! (|RSF| to
// big)"), or nothing when every factor is taken.
std::optional<std::string> HistoryScalingRefusal(const NotchSelectedLoading& loading,
                                                 float historyMax, float historyMin);

}  // namespace tiven::databases
