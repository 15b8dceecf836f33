// Reading of the a-N results file (*.pro) that a crack-growth run writes (see
// kavro/engine/an_results_file.h for the layout as written now, version -10). The life and
// maximum-SIF reports and the result diagrams read it through ReadAnResultsFile.
//
// Items are read one after another by the sequential-file rules, line ends mattering only where
// a text item ends. Older versions lack some header items; the reader gives them their
// defaults:
//   v >= -2: write frequency 1000          v >= -3: no corner code, rows without Kmax A and B
//   v >= -4: t and W 0                     v >= -5: compact-specimen code 1, loading title "???"
//   v >= -6: law 0 (Paris), no extra constant
//   v >= -7: the law-constant lists are single numbers, not "/"-separated texts
//   v >= -8: K-table flag 0                v >= -9: no constraint code
// A version above -1.1 is refused.
//
// The whole file is read before anything is handed to a report: a file that ends before its
// terminating row (crack size 0), or holds an item that cannot be read, is refused with a
// message like a file of a version it does not know, so no report ever shows part of a table
// as if it were whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/report/report_format.h"

namespace kavro {
struct State;
}

namespace kavro::reports {

inline constexpr const char* kAnResultsTitle = "  a-N Results";
inline constexpr const char* kAnResultsRefusal = "Sorry, can't read the data... ";
// The highest version a reader accepts (compared in single precision).
inline constexpr float kNewestAcceptedVersion = -1.1f;

// The header items in file order. Stored units: mm, MPa (kN for standard specimens), MPa*sqrt(m).
struct AnResultsHeader {
  std::string subjectText;
  float fileVersion = 0;
  std::int32_t writeFrequency = 1000;
  std::optional<std::int16_t> cornerCode;  // absent in versions -3 and above
  double thicknessT = 0;
  double widthW = 0;  // inner radius Ri of a cylinder
  std::int16_t ctKind = 1;
  std::string loadingTitle = "???";
  std::int16_t cylinderCrackCode = 0;
  std::int16_t twoPointCrack = 0;  // after the two-point rule of the reading (see below)
  float weldKt = 0;
  std::string weldKtMarker;
  std::int16_t categoryCode = 0;
  std::int16_t sideCode = 0;
  std::int16_t jointCode = 0;
  std::int16_t caseCode = 0;
  std::int16_t loadingOption = 0;
  std::string thresholdList;
  float stressRatio = 0;
  std::int16_t loadingKind = 0;
  std::int16_t growthMode = 0;
  std::string materialName;
  std::string coefficientList;
  std::string exponentList;
  float fractureToughness = 0;
  std::int16_t lawCode = 0;
  std::string extraConstantList;
  float maxStress = 0;
  float minStress = 0;
  std::int16_t meanStressOption = 0;
  std::int32_t pointOrLevelCount = 0;
  float crackLoadS1 = 0;
  float crackLoadS2 = 0;
  std::int16_t crackLoadingKind = 0;
  std::string crackLoadingText;
  std::int16_t residualOption = 0;
  float residualSref = 0;
  std::string residualText;
  std::string optionTags;
  std::int16_t kTableFlag = 0;
  std::optional<std::int16_t> constraintCode;  // absent in versions -9 and above

  // The law constants, segments 1 to 4.
  common::report::LawValues thresholds{};
  common::report::LawValues coefficients{};
  common::report::LawValues exponents{};
  common::report::LawValues extraConstants{};
  std::int16_t segmentCount = 1;
};

struct AnResultsRow {
  double crackSize = 0;     // a, mm
  double storedCycles = 0;  // cycles / writeFrequency
  // c, mm, when the rows carry a length (1E+08 for a step without aspect ratio), else 0.
  double crackLength = 0;
  double aspectRatio = 0;  // crackSize / crackLength of the row, 0 without a length
  float kmaxA = 0;         // 0 in versions -3 and above
  float kmaxB = 0;
};

// How a view reads the file.
struct AnReadOptions {
  // The one-reading views (the text-file reports) take a row of negative crack size as a row;
  // the others end their rows at it.
  bool oneReading = false;
  // The maximum-SIF report takes only the first value of each law-constant list.
  bool firstSegmentOnly = false;
  // The a-K diagram sets the two-point flag for a semi-elliptical crack at a weld instead of
  // a plate crack of case 1 or 5.
  bool weldTwoPointRule = false;
  std::int32_t rowLimit = 500;
};

struct AnResultsFile {
  bool accepted = false;
  std::string message;  // why the file was refused (shown under kAnResultsTitle)
  AnResultsHeader header;
  bool rowsCarryLength = false;  // two-point flag 1 and not a welded joint
  std::vector<AnResultsRow> rows;
};

// Reads the a-N results file at `path`. A refused file (version above -1.1, missing, cut short
// or damaged) gives accepted false, the message to show and no rows.
AnResultsFile ReadAnResultsFile(const std::filesystem::path& path, const AnReadOptions& options);
// The same reading of the file's text (UTF-8).
AnResultsFile ReadAnResultsText(std::string text, const AnReadOptions& options);

// The shared values a reading leaves for the other displays: RunState's anFileVersion takes
// the version read (also from a file refused for its version); of an accepted file, the shown
// geometry codes of ComponentGeometry take the file's codes (the corner and the constraint
// only when the file holds them, else they keep their values, or the constraint becomes 0 when
// `constraintZeroWhenAbsent`, as the a-N diagram does), and the shown two-point flag the flag
// after the two-point rule unless `twoPointFlagInView` (the life list keeps it for itself), so
// that a sketch draws the file's geometry; DisplaySettings' loading factor, symbol and unit
// follow the file's category; CrackGrowthResult's crack length and aspect ratio take those of
// the last row read with a length. The problem's own (committed) codes are not touched.
void ApplyAnResultsToShared(const AnResultsFile& file, State& state,
                            bool constraintZeroWhenAbsent = false,
                            bool twoPointFlagInView = false);

// The two-point table of the life and maximum-SIF reports: the rows carry a/c.
inline bool TwoPointTable(const AnResultsHeader& h) {
  return h.twoPointCrack == 1 && h.categoryCode != 2;
}

// The crack word of the report titles: "Depth" for a crack with a deepest point, at a weld or
// in a cylinder, else "Length".
std::string CrackSizeWord(const AnResultsHeader& h);

}  // namespace kavro::reports
