/*
 * Writes a fatigue test-data set to text and reads it back, by full path or by a name checked
 * before it is joined to the data folder. Reading fills a scratch copy of the record, deriving the
 * strains point by point, and hands it over after the last point. Errors travel as runtime errors
 * to the outer read or write function, which turns them into a prompter message and a false
 * result. The item order of the writer and the reader must stay in step.
 */
#include "tiven/testdata/test_data_file.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/testdata/text_columns.h"

namespace tiven::testdata {

namespace rt = platform::runtime;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Changes ASCII letters alone, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[noreturn]] void OutOfRange() { throw rt::RuntimeError(rt::RuntimeError::kOverflow); }

// An include flag: 0 or 1.
std::int16_t IncludeFlag(rt::TextFileReader& in) {
  const std::int16_t flag = in.InputInt16();
  if (flag != 0 && flag != 1) OutOfRange();
  return flag;
}

}  // namespace

void KeepTextsAndNameOfFailedRead(FatigueTestData& data, const FatigueTestData& scratch) {
  data.texts = scratch.texts;
  data.baseName = scratch.baseName;
  data.count = 0;
}

std::string TestDataBaseName(std::string_view path) {
  // Lengths are counted in characters and then turned into a byte offset for the slicing. For
  // "C:\data\Steel_7.lft" there are 19 characters, end is 15 and begin stops at 8, which leaves
  // "Steel_7".
  const std::size_t characters = CharacterCount(path);
  if (characters <= 4) return {};
  const std::size_t end = CharacterOffset(path, characters - 4);
  std::size_t begin = end;
  while (begin > 0 && !IsSeparator(path[begin - 1])) --begin;
  return std::string(path.substr(begin, end - begin));
}

bool HasFlagLines(std::string_view path) {
  if (path.size() < 3) return false;
  const std::string_view last = path.substr(path.size() - 3);
  return Lower(last[0]) == 'l' && Lower(last[1]) == 'f' && Lower(last[2]) == 't';
}

bool IsPlainTestDataName(std::string_view name) {
  // Only a separator, "." or ".." can lead out of the data folder; dots inside a name cannot.
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Without the cast, a byte above 0x7F would be negative where char is signed and would be
    // refused as a control character.
    if (IsSeparator(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::string InvalidTestDataNameMessage(std::string_view name) {
  return "Sorry, \"" + std::string(name) + "\" can't be used as a Data Name." + "\r" +
         "Please change the Data Name";
}

std::filesystem::path TestDataFilePath(const std::string& folder, const std::string& name) {
  // The extension is appended, not replaced, so a name with dots keeps them: "a..b" becomes
  // "a..b.lft".
  return std::filesystem::path(folder) / (name + kTestDataExtension);
}

std::string NegativePlasticStrainQuestion(int point) {
  return "Sorry, Data #" + rt::Str(point) + " is incorrect." + "\r" +
         "Calculated Plastic Strain is negative." + "\r" +
         "Click OK to neglect the Plastic Strain.";
}

std::string CorrectPointMessage(int point) {
  return "Please correct Data #" + rt::Str(point) + " in the table." + "\r" +
         "Strain is to small or Stress is to big";
}

void DerivePointStrains(FatigueTestData& data, int i, bool ask, rt::Prompter& prompter,
                        const std::string& caption) {
  // Floating-point division by zero need not throw, so this test and the one for finite results
  // raise the error that makes the file read fail.
  if (data.youngsModulus == 0) throw rt::RuntimeError(rt::RuntimeError::kOverflow);
  data.elasticStrain[i] = data.stress[i] / data.youngsModulus;
  data.plasticStrain[i] = data.strain[i] - data.elasticStrain[i];
  if (!std::isfinite(data.elasticStrain[i]) || !std::isfinite(data.plasticStrain[i])) {
    throw rt::RuntimeError(rt::RuntimeError::kOverflow);
  }
  // Stress 400 with E 200000 gives an elastic strain of 0.002; a total strain of 0.0015 then
  // leaves about -0.0005 and goes on to the question. Exactly 0 does so too.
  if (data.plasticStrain[i] > 0) return;
  if (!ask) {
    data.plasticStrain[i] = kNeglectedPlasticStrain;
    return;
  }
  const rt::Answer answer = prompter.Ask(
      {NegativePlasticStrainQuestion(i), caption, rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
  if (answer == rt::Answer::Ok) {
    data.plasticStrain[i] = kNeglectedPlasticStrain;
    // useElastic stays as it was, so the point can still count in the elastic fit of FitTestData.
    data.usePlastic[i] = 0;
    data.useCyclic[i] = 0;
  } else {
    // The plastic strain stays at or below 0 here; FitTestData tests for that itself and keeps the
    // point out of the plastic and cyclic fits.
    prompter.Message(CorrectPointMessage(i), caption, rt::Icon::Critical);
  }
}

bool WriteTestDataFile(FatigueTestData& data, const std::filesystem::path& path,
                       rt::Prompter& prompter, const std::string& caption) {
  const int n = PointCount(data);
  try {
    rt::TextFileWriter out(path);
    out.WriteItems({data.texts[1]});
    out.WriteItems({kTestDataMarker});
    out.WriteItems({static_cast<float>(n), data.youngsModulus, data.yieldStrength});
    // Produces the empty line that ReadTestDataFile reads and drops after the yield strength.
    out.EndLine();
    for (int t = 2; t <= kTestTexts; ++t) out.WriteItems({data.texts[t]});
    for (int i = 1; i <= n; ++i) {
      // The derived strains are not stored; the reader computes them again from these values.
      out.WriteItems({data.strain[i], data.stress[i], data.life[i]});
      out.WriteItems({data.useElastic[i], data.usePlastic[i], data.useCyclic[i]});
    }
    // Closing inside the try means an error thrown here is reported as well and `changed` is not
    // cleared.
    out.Close();
  } catch (const rt::RuntimeError& error) {
    prompter.Message(error.message(), caption, rt::Icon::Exclamation);
    return false;
  }
  data.changed = 0;
  return true;
}

bool ReadTestDataFile(FatigueTestData& data, const std::filesystem::path& path,
                      rt::Prompter& prompter, const std::string& caption) {
  const std::string pathText = path.string();
  // Starting from a copy lets the fields that the file does not hold survive the final assignment.
  auto scratch = std::make_unique<FatigueTestData>(data);
  for (std::string& text : scratch->texts) text.clear();
  scratch->baseName = TestDataBaseName(pathText);
  try {
    rt::TextFileReader in(path);
    for (;;) {
      std::string item = in.InputText();
      if (item == kTestDataMarker) break;
      scratch->texts[1] += item;
    }
    // Halves round to the even number, so 2.5 gives 2 and 0.5 gives 0, which is refused below. The
    // value stays a double until it is known to fit, because converting a huge count to int would
    // be undefined.
    const double count = rt::RoundHalfEven(in.InputNumber());
    scratch->youngsModulus = in.InputSingle();
    scratch->yieldStrength = in.InputSingle();
    // E and Sy are moduli and strengths: never negative (E of 0 fails with the first point).
    if (scratch->youngsModulus < 0 || scratch->yieldStrength < 0) OutOfRange();
    (void)in.InputText();  // the empty line
    for (int t = 2; t <= kTestTexts; ++t) scratch->texts[t] = in.InputText();
    // Written as a negation so that NaN fails too. It comes after the notes, so a bad count still
    // leaves the texts already read.
    if (!(count >= 1)) throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
    int n = kMaxTestPoints;
    if (count > kMaxTestPoints) {
      prompter.Beep();
    } else {
      n = static_cast<int>(count);
    }
    scratch->count = static_cast<float>(n);
    const bool flagLines = HasFlagLines(pathText);
    for (int i = 1; i <= n; ++i) {
      scratch->useElastic[i] = 1;
      scratch->usePlastic[i] = 1;
      scratch->useCyclic[i] = 1;
      scratch->strain[i] = in.InputSingle();
      scratch->stress[i] = in.InputSingle();
      scratch->life[i] = in.InputInt32();
      if (scratch->life[i] < 0) OutOfRange();  // reversals
      if (flagLines) {
        scratch->useElastic[i] = IncludeFlag(in);
        scratch->usePlastic[i] = IncludeFlag(in);
        scratch->useCyclic[i] = IncludeFlag(in);
      }
      // Must follow the flags, since the plastic flag decides whether the user is asked. Plain
      // text files have it at 1, so there each such point brings up the question.
      DerivePointStrains(*scratch, i, scratch->usePlastic[i] == 1, prompter, caption);
    }
  } catch (const rt::RuntimeError&) {
    prompter.Message(kDataCorrupted, kFatigueTestDataTitle, rt::Icon::Critical);
    KeepTextsAndNameOfFailedRead(data, *scratch);
    return false;
  }
  data = *scratch;
  return true;
}

bool ReadNamedTestData(FatigueTestData& data, const std::string& folder, const std::string& name,
                       rt::Prompter& prompter, const std::string& caption) {
  if (!IsPlainTestDataName(name)) {
    prompter.Message(InvalidTestDataNameMessage(name), kFatigueTestDataTitle, rt::Icon::Critical);
    // As for a file that cannot be read: the texts of the set loaded before go, and the set
    // takes the name asked for (which a store refuses as well).
    for (std::string& text : data.texts) text.clear();
    data.baseName = name;
    data.count = 0;
    return false;
  }
  // The extension added here satisfies HasFlagLines, so a set read by name is expected to have
  // flag lines.
  return ReadTestDataFile(data, TestDataFilePath(folder, name), prompter, caption);
}

}  // namespace tiven::testdata
