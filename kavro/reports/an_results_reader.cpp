#include "kavro/reports/an_results_reader.h"

#include <string>
#include <string_view>
#include <utility>

#include "kavro/state.h"

#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::reports {

namespace rt = platform::runtime;

using common::report::LawValues;
using common::report::ParseSlashList;

namespace {

// A law-constant list: a "/"-separated text to the line end in versions below -7, one number
// before. The text form of a one-number list is the number as the program writes it.
std::string ReadLawList(rt::TextFileReader& in, float version) {
  if (version < -7) return in.InputText();
  return rt::Str(in.InputSingle());
}

// The segments a list names: its parts, without the empty part that the "/" after the last
// value of a multi-segment list leaves ("1E-10/2E-10/" names two segments).
std::int16_t ListSegments(std::string_view text, std::int16_t parts) {
  std::size_t end = text.find_last_not_of(' ');
  const bool trailingSlash = end != std::string_view::npos && text[end] == '/';
  if (trailingSlash && parts > 1) --parts;
  return parts;
}

// The extra-constant list (gamma or p) is written as one value per segment, each in the
// program's number form and with no "/" between them: " 2 2" for two segments of p = 2,
// "-.5-.5" for a negative value. Read whole by the number rules, which skip blanks, it would
// give 22. So a value ends at a blank, at a "/" (a list written with separators reads the
// same) and before a sign that does not follow an exponent letter.
void ParseRunTogetherList(std::string_view text, LawValues& values) {
  std::size_t stored = 0;
  std::string piece;
  auto store = [&] {
    if (piece.empty()) return;
    if (stored + 1 < values.size()) {
      LawValues one{};
      std::int16_t count = 0;
      ParseSlashList(piece, count, one);
      values[++stored] = one[1];
    }
    piece.clear();
  };
  for (const char c : text) {
    if (c == ' ' || c == '/') {
      store();
      continue;
    }
    if ((c == '-' || c == '+') && !piece.empty() &&
        std::string_view("EeDd").find(piece.back()) == std::string_view::npos) {
      store();
    }
    piece += c;
  }
  store();
}

void ParseLawConstants(AnResultsHeader& h, bool firstSegmentOnly) {
  std::int16_t count = 0;
  ParseSlashList(h.thresholdList, count, h.thresholds);
  ParseSlashList(h.exponentList, count, h.exponents);
  ParseRunTogetherList(h.extraConstantList, h.extraConstants);
  ParseSlashList(h.coefficientList, count, h.coefficients);
  // The number of da/dN segments of the job is what the C list carries.
  std::int16_t segments = ListSegments(h.coefficientList, count);
  if (segments < 1) segments = 1;
  if (segments > 4) segments = 4;
  if (firstSegmentOnly) segments = 1;
  h.segmentCount = segments;
}

void ReadHeader(rt::TextFileReader& in, AnResultsHeader& h) {
  const float v = h.fileVersion;
  if (v < -2) h.writeFrequency = in.InputInt32();
  if (v < -3) h.cornerCode = in.InputInt16();
  if (v < -4) {
    h.thicknessT = in.InputNumber();
    h.widthW = in.InputNumber();
  }
  if (v < -5) {
    h.ctKind = in.InputInt16();
    h.loadingTitle = in.InputText();
  }
  h.cylinderCrackCode = in.InputInt16();
  h.twoPointCrack = in.InputInt16();
  h.weldKt = in.InputSingle();
  h.weldKtMarker = in.InputText();
  h.categoryCode = in.InputInt16();
  h.sideCode = in.InputInt16();
  h.jointCode = in.InputInt16();
  h.caseCode = in.InputInt16();
  h.loadingOption = in.InputInt16();
  h.thresholdList = ReadLawList(in, v);
  h.stressRatio = in.InputSingle();
  h.loadingKind = in.InputInt16();
  in.InputInt16();  // the constant 1
  h.growthMode = in.InputInt16();
  h.materialName = in.InputText();
  h.coefficientList = ReadLawList(in, v);
  h.exponentList = ReadLawList(in, v);
  h.fractureToughness = in.InputSingle();
  if (v < -6) {
    h.lawCode = in.InputInt16();
    h.extraConstantList = ReadLawList(in, v);
  }
  h.maxStress = in.InputSingle();
  h.minStress = in.InputSingle();
  h.meanStressOption = in.InputInt16();
  h.pointOrLevelCount = in.InputInt32();
  h.crackLoadS1 = in.InputSingle();
  h.crackLoadS2 = in.InputSingle();
  h.crackLoadingKind = in.InputInt16();
  h.crackLoadingText = in.InputText();
  h.residualOption = in.InputInt16();
  h.residualSref = in.InputSingle();
  h.residualText = in.InputText();
  h.optionTags = in.InputText();
  if (v < -8) h.kTableFlag = in.InputInt16();
  if (v < -9) h.constraintCode = in.InputInt16();
}

AnResultsFile Refused(std::string message) {
  AnResultsFile file;
  file.message = std::move(message);
  return file;
}

AnResultsFile Read(rt::TextFileReader& in, const AnReadOptions& options) {
  AnResultsFile file;
  AnResultsHeader& h = file.header;
  h.subjectText = in.InputText();
  h.fileVersion = in.InputSingle();
  if (h.fileVersion > kNewestAcceptedVersion) {
    AnResultsFile refused = Refused(kAnResultsRefusal);
    refused.header.fileVersion = h.fileVersion;
    return refused;
  }

  ReadHeader(in, h);
  ParseLawConstants(h, options.firstSegmentOnly);
  if (options.weldTwoPointRule) {
    if (h.categoryCode == 2 && h.caseCode == 1) h.twoPointCrack = 1;
  } else if (h.categoryCode == 1 && (h.caseCode == 1 || h.caseCode == 5)) {
    h.twoPointCrack = 1;
  }
  file.rowsCarryLength = h.twoPointCrack == 1 && h.categoryCode != 2;

  for (;;) {
    AnResultsRow row;
    row.crackSize = in.InputNumber();
    row.storedCycles = in.InputNumber();
    if (row.crackSize == 0) break;
    if (file.rowsCarryLength) {
      row.crackLength = in.InputNumber();
      row.aspectRatio = row.crackLength != 0 ? row.crackSize / row.crackLength : 0;
    }
    if (h.fileVersion < -3) {
      row.kmaxA = in.InputSingle();
      row.kmaxB = in.InputSingle();
    }
    if (row.crackSize < 0 && !options.oneReading) break;
    file.rows.push_back(row);
    if (static_cast<std::int32_t>(file.rows.size()) >= options.rowLimit) break;
  }
  file.accepted = true;
  return file;
}

AnResultsFile ReadGuarded(rt::TextFileReader& in, const AnReadOptions& options) {
  try {
    return Read(in, options);
  } catch (const rt::RuntimeError& error) {
    return Refused(error.message() + "\r\n" + kAnResultsRefusal);
  }
}

}  // namespace

AnResultsFile ReadAnResultsFile(const std::filesystem::path& path, const AnReadOptions& options) {
  try {
    rt::TextFileReader in(path);
    return ReadGuarded(in, options);
  } catch (const rt::RuntimeError& error) {
    return Refused(error.message() + "\r\n" + kAnResultsRefusal);
  }
}

AnResultsFile ReadAnResultsText(std::string text, const AnReadOptions& options) {
  rt::TextFileReader in = rt::TextFileReader::FromText(std::move(text));
  return ReadGuarded(in, options);
}

void ApplyAnResultsToShared(const AnResultsFile& file, State& state,
                            bool constraintZeroWhenAbsent, bool twoPointFlagInView) {
  const AnResultsHeader& h = file.header;
  // A file refused for its version has its version read; one that could not be read has none.
  if (file.accepted || h.fileVersion != 0) state.run.anFileVersion = h.fileVersion;
  if (!file.accepted) return;
  geometry::ComponentGeometry& g = state.geometry;
  if (!twoPointFlagInView) g.shownTwoPointCrack = h.twoPointCrack;
  shell::DisplaySettings& d = state.display;
  const bool force = h.categoryCode == geometry::category::kStandard;
  d.loadingFactor = force ? d.loadFactor : d.stressFactor;
  d.loadingSymbol = force ? std::string("F") : std::string("S");
  d.loadingUnit = force ? d.loadCaption : d.stressCaption;
  if (h.cornerCode) g.shownCorner = *h.cornerCode;
  g.shownSpecimen = h.ctKind;
  g.shownCylinderCrack = h.cylinderCrackCode;
  g.shownCategory = h.categoryCode;
  g.shownSide = h.sideCode;
  g.shownJoint = h.jointCode;
  g.shownCrackCase = h.caseCode;
  if (h.constraintCode) {
    g.shownConstraint = *h.constraintCode;
  } else if (constraintZeroWhenAbsent) {
    g.shownConstraint = 0;
  }
  if (file.rowsCarryLength && !file.rows.empty()) {
    state.result.crackLength = file.rows.back().crackLength;
    state.result.aspectRatio = file.rows.back().aspectRatio;
  }
}

std::string CrackSizeWord(const AnResultsHeader& h) {
  return h.twoPointCrack == 1 || h.categoryCode == 2 || h.categoryCode == 3 ? "Depth" : "Length";
}

}  // namespace kavro::reports
