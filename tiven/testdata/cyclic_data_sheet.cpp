/*
 * Reads a cyclic data sheet in one forward pass: title and header lines, notes, point rows,
 * modulus items, then three mark lines. Everything goes into a scratch copy of the record, which
 * replaces the caller's record only after the last point has its flags and strains. Layout
 * violations and read errors are thrown as the same runtime error type, so a single catch reports
 * them and keeps just the texts and name.
 */
#include "tiven/testdata/cyclic_data_sheet.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/testdata/text_columns.h"

namespace tiven::testdata {

namespace rt = platform::runtime;

namespace {

constexpr std::size_t kNoteLength = 30;
constexpr char kElasticStrainItem[] = "Elastic Strain";
constexpr char kElasticModulusItem[] = "Elastic Modulus";

// Raising the runtime error type lets the import's one catch handle a broken layout like a failed
// read.
[[noreturn]] void Malformed() { throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A value for a single-precision field; out of its range is a failure.
float Single(double value) {
  const float single = static_cast<float>(value);
  // A value such as 1e39, above the float limit of about 3.4e38, turns infinite in the cast and
  // fails here instead of being stored.
  if (!std::isfinite(single)) throw rt::RuntimeError(rt::RuntimeError::kOverflow);
  return single;
}

// The number in characters first to first + count - 1.
double Column(std::string_view item, std::size_t first, std::size_t count) {
  return rt::Val(Characters(item, first, count));
}

// The include flag of a mark: "1" omits the point (0), "0", a blank or anything else keeps it.
std::int16_t FlagOfMark(std::string_view mark) { return mark == "1" ? 0 : 1; }

}  // namespace

bool IsCyclicDataSheetName(std::string_view name) {
  // Without this test, size() - 3 would wrap around for a shorter name and substr would throw.
  if (name.size() < 3) return false;
  const std::string_view last = name.substr(name.size() - 3);
  return last == "SN1" || last == "sn1";
}

bool ImportCyclicDataSheet(FatigueTestData& data, const std::filesystem::path& path,
                           rt::Prompter& prompter, const std::string& caption) {
  // Starting from a copy of the current record, not an empty one, is what preserves E and Sy when
  // the sheet omits them.
  auto scratch = std::make_unique<FatigueTestData>(data);
  for (std::string& text : scratch->texts) text.clear();
  scratch->baseName = TestDataBaseName(path.string());
  try {
    rt::TextFileReader in(path);
    std::string title;
    while (title.empty()) title = in.InputText();
    for (;;) {
      // Header lines are read whole, so a comma does not split them, and only an exact match with
      // the marker ends the header.
      const std::string line = in.LineInput();
      if (line == kCyclicDataMarker) break;
      if (!line.empty()) title += "\r" + line;
      const double sy = Column(line, 21, 10);
      if (sy > 0) scratch->yieldStrength = Single(sy);
    }
    scratch->texts[1] = title;
    scratch->texts[2] = kCyclicDataMarker;
    for (int t = 3; t <= kTestTexts; ++t) {
      scratch->texts[t] = Characters(in.LineInput(), 1, kNoteLength);
    }

    int count = 0;
    for (int i = 1;; ++i) {
      // The slot after the last row takes the line that ends the table.
      if (i > kMaxTestPoints) Malformed();
      const std::string item = in.InputText();
      scratch->strain[i] = Single(Column(item, 1, 10));
      scratch->stress[i] = Single(Column(item, 11, 10));
      scratch->life[i] = rt::CLng(Column(item, 21, 10));
      scratch->useElastic[i] = 1;
      scratch->usePlastic[i] = 1;
      scratch->useCyclic[i] = 1;
      // The row is stored before this test, so the ending line needs a slot too: after 50 rows it
      // takes slot 51. Its life escapes the sign check below.
      if (!(rt::Val(item) > 0)) break;
      if (scratch->life[i] < 0) Malformed();  // reversals
      ++count;
    }
    // A set without points could not be stored: the test-data file takes a count of 0 for a
    // damaged file.
    if (count == 0) Malformed();
    scratch->count = static_cast<float>(count);

    std::array<std::string, 3> marks;  // elastic, plastic, cyclic
    for (;;) {
      std::string item = in.InputText();
      if (StartsWith(item, kElasticStrainItem)) {
        marks[0] = std::move(item);
        break;
      }
      if (StartsWith(item, kElasticModulusItem)) {
        scratch->youngsModulus = Single(Column(item, 46, 8));
        if (scratch->youngsModulus < 0) Malformed();
      }
    }
    marks[1] = in.InputText();
    marks[2] = in.InputText();

    // This must precede the point loop, whose position subtracts the count from the length.
    for (const std::string& line : marks) {
      if (CharacterCount(line) < static_cast<std::size_t>(count)) Malformed();
    }
    for (int i = 1; i <= count; ++i) {
      std::array<std::int16_t, 3> flags{};
      for (int f = 0; f < 3; ++f) {
        // Marks are right-aligned: with 60 characters and 10 points, point 1 reads character 51
        // and point 10 character 60.
        const std::size_t position = CharacterCount(marks[f]) - count + i;
        flags[f] = FlagOfMark(Characters(marks[f], position, 1));
      }
      scratch->useElastic[i] = flags[0];
      scratch->usePlastic[i] = flags[1];
      scratch->useCyclic[i] = flags[2];
      DerivePointStrains(*scratch, i, true, prompter, caption);
    }
  } catch (const rt::RuntimeError&) {
    prompter.Message(kDataCorrupted, kFatigueTestDataTitle, rt::Icon::Critical);
    KeepTextsAndNameOfFailedRead(data, *scratch);
    return false;
  }
  data = *scratch;
  return true;
}

}  // namespace tiven::testdata
