/*
 * Reads the material database from a text file in one of several layouts and writes it in the
 * newest. The first number in the file selects the layout, and the values follow by position
 * alone, so reader and writer must keep the same order. Reading fills a scratch copy, and only
 * batches read to their end reach the caller's record. Failures travel as RuntimeError to the two
 * public functions, which report them and update the changed flag and the folder only when they
 * return true.
 */
#include "kavro/material/fcg_material_database_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "kavro/engine/growth_law_table.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::material {

namespace rt = platform::runtime;

namespace {

constexpr std::int16_t kWrittenLayout = -5;
constexpr float kDefaultCov = 0.1f;  // the C.O.V. the older layouts give every random group

std::filesystem::path DatabasePath(const std::string& folder) {
  return std::filesystem::path(folder) / kMaterialDatabaseFileName;
}

// Throws the error type that the text reader throws, so a bad count or law code ends in the same
// handler as a failed read. Its number differs from that of an early end of file, so nothing is
// kept.
[[noreturn]] void OutOfRange() { throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange); }

// A count read from the file, rounded, and refused outside 0 to `limit`.
int CheckedCount(double value, int limit) {
  const std::optional<std::int32_t> count = rt::WholeWithin(value, 0, limit);
  if (!count) OutOfRange();
  return *count;
}

// A law code read from the file: a whole number, a code of the growth-law table.
float CheckedLaw(float law) {
  const auto last = static_cast<float>(engine::kGrowthLawCount - 1);
  // The negated range test also refuses a NaN. With codes 0 to 4, both 5 and 1.5 are refused; a
  // whole value is required because the law is used as a table index.
  if (!(law >= 0 && law <= last) || law != std::floor(law)) OutOfRange();
  return law;
}

// Sets only the type and the C.O.V.; the parameters a and b and the bounds keep what the scratch
// copy took from memory.
void SetOlderRandomGroups(FcgMaterialSet& set) {
  for (RandomGroup* group :
       {&set.randomKc, &set.randomKth, &set.randomC, &set.randomN, &set.randomCyclicK}) {
    group->type = 0;
    group->cov = kDefaultCov;
  }
}

void ReadRandomGroup(rt::TextFileReader& in, RandomGroup& group) {
  group.type = in.InputSingle();
  group.cov = in.InputSingle();
  group.a = in.InputSingle();
  group.b = in.InputSingle();
  group.xMin = in.InputSingle();
  group.xMax = in.InputSingle();
}

// A set of the layouts 0 (law replaced by Paris) and -1 (law kept, SetGamma follows).
void ReadOlderSet(rt::TextFileReader& in, FcgMaterialSet& set, bool layoutZero) {
  // These layouts hold one segment per set, so the set's K, n, C and gamma values all go to
  // segment 1.
  DaDnSegment& first = set.segments[1];
  set.setName = in.InputText();
  set.r = in.InputSingle();
  first.kth = in.InputSingle();
  set.kc = in.InputSingle();
  (void)in.InputSingle();  // obsolete
  // Consumed in layout 0 too, although it is dropped there; otherwise n and C would be read one
  // value too early.
  const float law = in.InputSingle();
  first.n = in.InputSingle();
  first.c = in.InputNumber();
  if (layoutZero) {
    set.law = 0;
  } else {
    set.law = CheckedLaw(law);
    set.setGamma = in.InputSingle();
    first.gamma = set.setGamma;
  }
  set.segmentCount = 1;
  set.setDescription = kEmptyDescription;
  SetOlderRandomGroups(set);
}

// A set of the layouts -2 to -5; `marker` is the file's first value.
void ReadSet(rt::TextFileReader& in, FcgMaterialSet& set, float marker) {
  set.setName = in.InputText();
  // Only this layout stores one gamma for the whole set; the loop below copies it into each
  // segment.
  if (marker == -2) set.setGamma = in.InputSingle();
  set.r = in.InputSingle();
  set.kc = in.InputSingle();
  set.law = CheckedLaw(in.InputSingle());
  // The count is checked before it bounds the loop, so a damaged file cannot index past the
  // segment table.
  set.segmentCount = static_cast<std::int16_t>(CheckedCount(in.InputInt16(), kMaxSegments));
  for (int k = 1; k <= set.segmentCount; ++k) {
    DaDnSegment& segment = set.segments[k];
    segment.kth = in.InputSingle();
    segment.n = in.InputSingle();
    segment.c = in.InputNumber();
    segment.gamma = marker >= -2 ? set.setGamma : in.InputSingle();
  }
  // The tests build on each other: a marker of -4 adds the description, and -5 has both this and
  // the cyclic block below. For -2 and -3 the description in memory stays.
  if (marker < -3) set.setDescription = in.InputText();
  // Must precede the next block, where layout -5 overwrites these defaults with the stored groups.
  SetOlderRandomGroups(set);
  if (marker < -4) {
    set.cyclicK = in.InputSingle();
    set.cyclicN = in.InputSingle();
    set.cyclicE = in.InputSingle();
    set.cyclicSy = in.InputSingle();
    set.cyclicNu = in.InputSingle();
    set.cyclicR = in.InputSingle();
    // The order Kc, Kth, C, n, K' is the one in which WriteDatabase puts out the groups. The file
    // carries no names, so changing it in one place only would exchange their values.
    for (RandomGroup* group :
         {&set.randomKc, &set.randomKth, &set.randomC, &set.randomN, &set.randomCyclicK}) {
      ReadRandomGroup(in, *group);
    }
  }
}


void WriteText(rt::TextFileWriter& out, const std::string& text) {
  out.Print(rt::QuotedText(text));
  out.EndLine();
}

void WriteRandomGroup(rt::TextFileWriter& out, const RandomGroup& group) {
  for (const float value : {group.type, group.cov, group.a, group.b, group.xMin, group.xMax}) {
    out.PrintNumber(value);
  }
  out.EndLine();
}

// The counts as the writer uses them: within the tables, whole, and written as used.
int WrittenCount(double count, int limit) {
  // Ties go to the even number, so 2.5 becomes 2 and 3.5 becomes 4; with a limit of 6, a count of
  // 8 becomes 6. NaN is turned into 0 first, because clamping would let it through and it cannot
  // be converted to an integer.
  const double rounded = rt::RoundHalfEven(count);
  return static_cast<int>(std::clamp(std::isnan(rounded) ? 0.0 : rounded, 0.0, double(limit)));
}

void WriteDatabase(rt::TextFileWriter& out, FcgMaterialDatabase& database) {
  // The clamped counts serve both as loop bounds and as the numbers written, so the file announces
  // exactly as many entries as follow.
  const int batchCount = WrittenCount(database.batchCount, kMaxBatches);
  out.PrintNumber(kWrittenLayout);
  out.PrintNumber(static_cast<std::int16_t>(batchCount));
  out.EndLine();
  for (int b = 1; b <= batchCount; ++b) {
    FcgMaterialBatch& batch = database.batches[b];
    const int setCount = WrittenCount(batch.setCount, kMaxSets);
    WriteText(out, batch.batchName);
    out.PrintNumber(static_cast<float>(setCount));
    out.EndLine();
    for (int s = 1; s <= setCount; ++s) {
      FcgMaterialSet& set = batch.sets[s];
      const int segmentCount = WrittenCount(set.segmentCount, kMaxSegments);
      WriteText(out, set.setName);
      out.PrintNumber(set.r);
      out.PrintNumber(set.kc);
      out.EndLine();
      out.PrintNumber(set.law);
      out.PrintNumber(static_cast<std::int16_t>(segmentCount));
      out.EndLine();
      for (int k = 1; k <= segmentCount; ++k) {
        const DaDnSegment& segment = set.segments[k];
        out.PrintNumber(segment.kth);
        out.PrintNumber(segment.n);
        out.PrintNumber(segment.c);
        out.PrintNumber(segment.gamma);
        out.EndLine();
      }
      // Changes the record itself, which is why the database is not passed as const.
      if (set.setDescription.empty()) set.setDescription = kEmptyDescription;
      WriteText(out, set.setDescription);
      for (const float value :
           {set.cyclicK, set.cyclicN, set.cyclicE, set.cyclicSy, set.cyclicNu, set.cyclicR}) {
        out.PrintNumber(value);
      }
      out.EndLine();
      for (const RandomGroup* group :
           {&set.randomKc, &set.randomKth, &set.randomC, &set.randomN, &set.randomCyclicK}) {
        WriteRandomGroup(out, *group);
      }
    }
  }
}

void Report(rt::Prompter& prompter, const std::string& text) {
  prompter.Beep();
  prompter.Message(text, kMaterialDatabaseTitle, rt::Icon::Exclamation);
}

}  // namespace

bool ReadFcgMaterialDatabase(FcgMaterialDatabase& database, const std::string& dataFolder,
                             std::string& materialFolder, rt::Prompter& prompter) {
  // The copy keeps, for every value a layout neither holds nor sets, what memory held.
  auto scratch = std::make_unique<FcgMaterialDatabase>(database);
  int complete = 0;
  bool truncated = false;
  bool countRead = false;
  try {
    rt::TextFileReader in(DatabasePath(dataFolder));
    const float marker = in.InputSingle();
    // A first value of 0 or more is itself the batch count: 3 means layout 0 with three batches. A
    // negative one is only a marker, and the count follows it.
    const int batchCount = marker >= 0 ? CheckedCount(marker, kMaxBatches)
                                       : CheckedCount(in.InputInt16(), kMaxBatches);
    countRead = true;
    for (int b = 1; b <= batchCount; ++b) {
      FcgMaterialBatch& batch = scratch->batches[b];
      // The two older layouts put the batch name after the sets and a skipped number; the later
      // ones put it before the set count.
      if (marker >= -1) {
        const int setCount = CheckedCount(in.InputSingle(), kMaxSets);
        batch.setCount = static_cast<float>(setCount);
        for (int s = 1; s <= setCount; ++s) ReadOlderSet(in, batch.sets[s], marker >= 0);
        (void)in.InputSingle();  // skipped
        batch.batchName = in.InputText();
      } else {
        batch.batchName = in.InputText();
        const int setCount = CheckedCount(in.InputSingle(), kMaxSets);
        batch.setCount = static_cast<float>(setCount);
        for (int s = 1; s <= setCount; ++s) ReadSet(in, batch.sets[s], marker);
      }
      // Raised only once the whole batch has been read. A file that breaks off inside batch 3
      // leaves this at 2.
      complete = b;
    }
  } catch (const rt::RuntimeError& error) {
    // Any error other than an early end returns here with the caller's record untouched, because
    // only the scratch copy has been written so far.
    if (error.number() != rt::RuntimeError::kInputPastEndOfFile) {
      Report(prompter, error.message());
      return false;
    }
    // The file ends before all it announced: the batches read completely stay. A file that
    // ends before its batch count (empty, or the layout marker alone) announced nothing and
    // sets nothing: the database stays as it was.
    Report(prompter, kMaterialDatabaseCorrupted);
    if (!countRead) return false;
    truncated = true;
  }
  // Batches are numbered from 1, hence the offset. With two complete batches, positions 1 and 2
  // are replaced; higher positions keep their old contents but lie outside the new count.
  std::copy(scratch->batches.begin() + 1, scratch->batches.begin() + 1 + complete,
            database.batches.begin() + 1);
  database.batchCount = static_cast<std::int16_t>(complete);
  // The first batch was incomplete: the count has become 0, but the changed flag and the folder
  // stay.
  if (truncated && complete == 0) return false;
  database.changed = 0;
  materialFolder = dataFolder;
  return true;
}

bool SaveFcgMaterialDatabase(FcgMaterialDatabase& database, const std::string& dataFolder,
                             std::string& materialFolder, rt::Prompter& prompter) {
  // An earlier confirmation applied to the file in the former folder, so another folder makes the
  // question necessary again.
  if (dataFolder != materialFolder) database.overwriteConfirmed = 0;
  const std::filesystem::path path = DatabasePath(dataFolder);
  if (database.overwriteConfirmed == 0) {
    bool exists = false;
    try {
      // Opening the file for reading serves as the existence test. The probe goes out of scope
      // with this block, before the writer opens the same path.
      rt::TextFileReader probe(path);
      exists = true;
    } catch (const rt::RuntimeError&) {
      // Not found: nothing to ask. Any other failure shows again when the file is written.
    }
    if (exists) {
      prompter.Beep();
      const rt::Answer answer = prompter.Ask({kOverwriteMaterialDatabase, kMaterialDatabaseTitle,
                                              rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
      if (answer != rt::Answer::Ok) return false;
    }
  }
  try {
    rt::TextFileWriter out(path);
    WriteDatabase(out, database);
    // Closed inside the try block, so an error raised while the file is being finished is reported
    // and the changed flag is not cleared.
    out.Close();
  } catch (const rt::RuntimeError& error) {
    Report(prompter, error.message());
    return false;
  }
  database.changed = 0;
  materialFolder = dataFolder;
  return true;
}

}  // namespace kavro::material
