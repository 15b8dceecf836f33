#include "tiven/databases/strain_life_material_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/testdata/test_data_file.h"

namespace tiven::databases {

namespace rt = platform::runtime;

namespace {

constexpr float kOlderLayoutCov = 0.1f;
constexpr double kModulusUnit = 100000;  // E is written in units of 100000 MPa

std::filesystem::path DatabasePath(const std::string& folder) {
  return std::filesystem::path(folder) / kMaterialDatabaseFileName;
}

// A count read from the file, rounded, and refused outside 0 to `limit`.
int CheckedCount(double value, int limit) {
  const double rounded = rt::RoundHalfEven(value);
  if (!(rounded >= 0 && rounded <= limit)) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  }
  return static_cast<int>(rounded);
}

// The set count of a batch: refused below 0, held to 6 above it.
int SetCount(double value) {
  const double rounded = rt::RoundHalfEven(value);
  if (!(rounded >= 0)) throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  return rounded > kMaxMaterialSets ? kMaxMaterialSets : static_cast<int>(rounded);
}

// A value read for a set that its field does not allow.
void RequireValid(bool valid, const std::string& field, float value, const std::string& set) {
  if (valid) return;
  throw rt::RuntimeError(rt::RuntimeError::kOverflow,
                         "Invalid data in the Material Database: " + field + " = " +
                             rt::NumberText(value) + " (data set \"" + set + "\")");
}

// The fields of a set read from the file checked against what they allow: E, Sy, K', n', Sf'
// and ef' are not negative (0 stands for a constant not yet known), each random group has a
// whole-number distribution code of -1 to 5 and a C.O.V. that is not negative.
void CheckSet(const StrainLifeMaterialSet& set) {
  const std::string& name = set.setName;
  RequireValid(set.youngsModulus >= 0, "E", set.youngsModulus, name);
  RequireValid(set.yieldStrength >= 0, "Sy", set.yieldStrength, name);
  RequireValid(set.cyclicK >= 0, "K'", set.cyclicK, name);
  RequireValid(set.cyclicN >= 0, "n'", set.cyclicN, name);
  RequireValid(set.fatigueSf >= 0, "Sf'", set.fatigueSf, name);
  RequireValid(set.fatigueEf >= 0, "ef'", set.fatigueEf, name);
  for (const MaterialRandomGroup* group : {&set.randomK, &set.randomSf, &set.randomEf}) {
    const float type = group->distributionType;
    const bool code = type >= -1 && type <= 5 && type == std::nearbyint(type);
    RequireValid(code, "distribution type", type, name);
    RequireValid(group->cov >= 0, "C.O.V.", group->cov, name);
  }
}

// A value for a single-precision field; out of its range is a failure, as the reader's own.
float Single(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) throw rt::RuntimeError(rt::RuntimeError::kOverflow);
  return single;
}

std::array<MaterialRandomGroup*, 3> RandomGroups(StrainLifeMaterialSet& set) {
  return {&set.randomK, &set.randomSf, &set.randomEf};
}

// What the reader clears in every set before it reads the file.
void ClearNameAndConstants(StrainLifeMaterialSet& set) {
  set.setName.clear();
  set.youngsModulus = set.yieldStrength = set.cyclicK = set.cyclicN = 0;
  set.fatigueSf = set.fatigueB = set.fatigueEf = set.fatigueC = 0;
  set.testDataName = kNoFatigueData;
}

// One set; `layout` is the file's first value (0 for the layouts without a marker).
void ReadSet(rt::TextFileReader& in, StrainLifeMaterialSet& set, int layout) {
  if (layout <= -2) (void)in.LineInput();  // the empty line before the set
  set.setName = in.LineInput();
  const double modulus = in.InputNumber();
  set.yieldStrength = in.InputSingle();
  set.cyclicK = in.InputSingle();
  set.cyclicN = in.InputSingle();
  set.fatigueSf = in.InputSingle();
  set.fatigueB = in.InputSingle();
  set.fatigueEf = in.InputSingle();
  set.fatigueC = in.InputSingle();
  set.testDataName = kNoFatigueData;
  set.description = kOlderLayoutDescription;
  if (layout < 0) {
    std::string line;
    do {
      line = in.LineInput();
    } while (line.empty());
    set.description = line;
    // The description runs to the set's test-data name: its own name or "No fatigue data". An
    // empty line never ends it (a set without a name would otherwise end at the empty line).
    for (;;) {
      line = in.LineInput();
      if (!line.empty() && (line == set.setName || line == kNoFatigueData)) break;
      set.description += '\r';
      set.description += line;
    }
    set.testDataName = line;
    // In layout -2 an empty line stands between the description and the test-data name.
    if (layout <= -2 && !set.description.empty() && set.description.back() == '\r') {
      set.description.pop_back();
    }
  }
  for (MaterialRandomGroup* group : RandomGroups(set)) {
    group->distributionType = 0;
    group->cov = kOlderLayoutCov;
  }
  if (layout <= -2) {
    for (MaterialRandomGroup* group : RandomGroups(set)) {
      group->distributionType = in.InputSingle();
      group->cov = in.InputSingle();
      group->paramA = in.InputSingle();
      group->paramB = in.InputSingle();
      group->xMin = in.InputSingle();
      group->xMax = in.InputSingle();
    }
  }
  set.youngsModulus = Single(modulus * kModulusUnit);
  CheckSet(set);
}

// The counts as the writer uses them: within the tables and whole.
int WrittenCount(double count, int limit) {
  const double rounded = rt::RoundHalfEven(count);
  return static_cast<int>(std::clamp(std::isnan(rounded) ? 0.0 : rounded, 0.0, double(limit)));
}

// A name on a line of its own: line breaks become blanks.
std::string SingleLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The lines of a description: a CR, CR LF or LF ends a line.
std::vector<std::string> DescriptionLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// Batches with sets: a set count of 0 would end the reading of the file, so such a batch
// (a name without sets) is not written.
std::vector<int> WrittenBatches(const StrainLifeMaterialDatabase& database) {
  std::vector<int> batches;
  const int batchCount = WrittenCount(database.batchCount, kMaxMaterialBatches);
  for (int b = 1; b <= batchCount; ++b) {
    if (WrittenCount(database.batches[b].setCount, kMaxMaterialSets) > 0) batches.push_back(b);
  }
  return batches;
}

// The texts the writer puts in place of empty ones, stored in the database as written.
void FillEmptyTexts(StrainLifeMaterialDatabase& database) {
  for (const int b : WrittenBatches(database)) {
    StrainLifeMaterialBatch& batch = database.batches[b];
    const int setCount = WrittenCount(batch.setCount, kMaxMaterialSets);
    for (int s = 1; s <= setCount; ++s) {
      StrainLifeMaterialSet& set = batch.sets[s];
      if (set.description.empty()) set.description = kEmptyDescriptionWritten;
      if (set.testDataName.empty()) set.testDataName = kNoFatigueData;
    }
  }
}

void WriteDatabase(rt::TextFileWriter& out, const StrainLifeMaterialDatabase& database) {
  const std::vector<int> batches = WrittenBatches(database);
  out.PrintNumber(kWrittenMaterialLayout);
  out.PrintNumber(static_cast<std::int16_t>(batches.size()));
  out.EndLine();
  for (const int b : batches) {
    const StrainLifeMaterialBatch& batch = database.batches[b];
    const int setCount = WrittenCount(batch.setCount, kMaxMaterialSets);
    out.PrintNumber(static_cast<float>(setCount));
    out.EndLine();
    for (int s = 1; s <= setCount; ++s) {
      const StrainLifeMaterialSet& set = batch.sets[s];
      out.EndLine();
      out.Print(SingleLine(set.setName));
      out.EndLine();
      out.PrintNumber(static_cast<double>(set.youngsModulus) / kModulusUnit);
      for (const float value : {set.yieldStrength, set.cyclicK, set.cyclicN}) {
        out.PrintNumber(value);
      }
      out.EndLine();
      for (const float value : {set.fatigueSf, set.fatigueB, set.fatigueEf, set.fatigueC}) {
        out.PrintNumber(value);
      }
      out.EndLine();
      for (const std::string& line : DescriptionLines(set.description)) {
        out.Print(line);
        out.EndLine();
      }
      out.EndLine();
      out.Print(SingleLine(set.testDataName));
      out.EndLine();
      for (const MaterialRandomGroup* group : {&set.randomK, &set.randomSf, &set.randomEf}) {
        for (const float value : {group->distributionType, group->cov, group->paramA, group->paramB,
                                  group->xMin, group->xMax}) {
          out.PrintNumber(value);
        }
        out.EndLine();
      }
    }
    out.PrintNumber(static_cast<std::int16_t>(0));
    out.Print(rt::QuotedText(batch.batchName));
    out.EndLine();
  }
}

void Report(rt::Prompter& prompter, const std::string& text) {
  prompter.Message(text, kMaterialDatabaseTitle, rt::Icon::Exclamation);
}

void ClearBatch(StrainLifeMaterialBatch& batch) {
  batch.batchName.clear();
  batch.setCount = 0;
  for (int s = 1; s <= kMaxMaterialSets; ++s) batch.sets[s] = ClearedMaterialSet();
}

// Copies the test-data file of every set with test data from `from` into `to`.
void CopyTestDataFiles(const StrainLifeMaterialDatabase& database, const std::string& from,
                       const std::string& to, testdata::FatigueTestData& transfer,
                       rt::Prompter& prompter) {
  for (const int b : WrittenBatches(database)) {
    const StrainLifeMaterialBatch& batch = database.batches[b];
    const int setCount = WrittenCount(batch.setCount, kMaxMaterialSets);
    for (int s = 1; s <= setCount; ++s) {
      const std::string& name = batch.sets[s].testDataName;
      if (name == kNoFatigueData) continue;
      if (!testdata::IsPlainTestDataName(name)) {
        Report(prompter, testdata::InvalidTestDataNameMessage(name));
        continue;
      }
      if (testdata::ReadTestDataFile(transfer, testdata::TestDataFilePath(from, name), prompter)) {
        testdata::WriteTestDataFile(transfer, testdata::TestDataFilePath(to, name), prompter);
      }
    }
  }
}

}  // namespace

bool ReadStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database, DataFolders& folders,
                                    rt::Prompter& prompter) {
  auto scratch = std::make_unique<StrainLifeMaterialDatabase>(database);
  for (int b = 1; b <= kMaxMaterialBatches; ++b) {
    for (int s = 1; s <= kMaxMaterialSets; ++s) ClearNameAndConstants(scratch->batches[b].sets[s]);
  }
  int complete = 0;
  bool truncated = false;
  try {
    rt::TextFileReader in(DatabasePath(folders.dataFolder));
    const std::int16_t layout = in.InputInt16();
    const int batchCount =
        CheckedCount(layout < 0 ? in.InputNumber() : layout, kMaxMaterialBatches);
    for (int b = 1; b <= batchCount; ++b) {
      StrainLifeMaterialBatch& batch = scratch->batches[b];
      const int setCount = SetCount(in.InputNumber());
      batch.setCount = static_cast<float>(setCount);
      if (setCount == 0) break;  // ends the reading; the batches before it are the database
      for (int s = 1; s <= setCount; ++s) ReadSet(in, batch.sets[s], layout);
      (void)in.InputNumber();
      batch.batchName = in.InputText();
      complete = b;
    }
  } catch (const rt::RuntimeError& error) {
    if (error.number() != rt::RuntimeError::kInputPastEndOfFile) {
      Report(prompter, error.message());
      return false;
    }
    Report(prompter, kMaterialDatabaseCorrupted);
    truncated = true;
  }
  if (truncated) {
    // Only the batches read completely and the batch being read (cleared) change; the batches
    // the reading never reached stay as they were.
    for (int b = 1; b <= complete; ++b) database.batches[b] = scratch->batches[b];
    if (complete < kMaxMaterialBatches) ClearBatch(database.batches[complete + 1]);
  } else {
    database.batches = scratch->batches;
  }
  database.batchCount = static_cast<std::int16_t>(complete);
  if (truncated && complete == 0) return false;
  database.changed = 0;
  folders.databaseFolder[kMaterialDatabaseFolder] = folders.dataFolder;
  return true;
}

bool SaveStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database, DataFolders& folders,
                                    testdata::FatigueTestData& transfer, rt::Prompter& prompter) {
  const std::string& databaseFolder = folders.databaseFolder[kMaterialDatabaseFolder];
  if (databaseFolder != folders.dataFolder) database.overwriteConfirmed = 0;
  const std::filesystem::path path = DatabasePath(folders.dataFolder);
  std::error_code ignored;
  if (database.overwriteConfirmed == 0 && std::filesystem::exists(path, ignored)) {
    const rt::Answer answer = prompter.Ask({kOverwriteMaterialDatabase, kMaterialDatabaseTitle,
                                            rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (answer != rt::Answer::Ok) return false;
    database.overwriteConfirmed = 1;
  }
  auto written = std::make_unique<StrainLifeMaterialDatabase>(database);
  FillEmptyTexts(*written);
  try {
    rt::TextFileWriter out(path);
    WriteDatabase(out, *written);
    out.Close();
  } catch (const rt::RuntimeError& error) {
    Report(prompter, error.message());
    return false;
  }
  database.batches = written->batches;
  if (!databaseFolder.empty() && databaseFolder != folders.dataFolder) {
    CopyTestDataFiles(database, databaseFolder, folders.dataFolder, transfer, prompter);
  }
  database.changed = 0;
  database.overwriteConfirmed = 1;
  folders.databaseFolder[kMaterialDatabaseFolder] = folders.dataFolder;
  return true;
}

bool DeleteStrainLifeMaterialBatch(StrainLifeMaterialDatabase& database, int n) {
  if (n < 1 || n > database.batchCount || database.batchCount > kMaxMaterialBatches) return false;
  for (int i = n; i <= database.batchCount - 1; ++i) {
    StrainLifeMaterialBatch& batch = database.batches[i];
    const StrainLifeMaterialBatch& next = database.batches[i + 1];
    batch.batchName = next.batchName;
    batch.setCount = next.setCount;
    for (int s = 1; s <= kMaxMaterialSets; ++s) {
      batch.sets[s] = s > batch.setCount ? ClearedMaterialSet() : next.sets[s];
    }
  }
  ClearBatch(database.batches[database.batchCount]);
  --database.batchCount;
  return true;
}

void ClearStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database) {
  for (int b = 1; b <= kMaxMaterialBatches; ++b) ClearBatch(database.batches[b]);
  database.batchCount = 0;
}

}  // namespace tiven::databases
