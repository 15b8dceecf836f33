#include "fuzz/targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "kavro/crackload/point_table_file.h"
#include "kavro/engine/ka_table.h"
#include "kavro/loading/job_file.h"
#include "common/loadingdb/loading_database_file.h"
#include "kavro/loading/stress_history_file.h"
#include "kavro/material/fcg_material_database_file.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/sif_table.h"
#include "kavro/shell/settings_file.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/databases/database_password.h"
#include "tiven/databases/job_file.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/shell/settings_file.h"
#include "tiven/simulation/random_data_file.h"
#include "tiven/state.h"
#include "tiven/testdata/cyclic_data_sheet.h"
#include "tiven/testdata/test_data_file.h"

namespace fuzz {

using common::loadingdb::LoadingDatabaseReadResult;
using common::loadingdb::ReadLoadingDatabaseFile;

namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;

// The input as the file `name` in a fresh folder "in"; returns its path.
fs::path InputFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const fs::path path = FreshFolder("in") / name;
  WriteFileBytes(path, data, size);
  return path;
}

// The path of `name` in a fresh folder for generation n of a round trip.
fs::path OutputFile(int n, const std::string& name) {
  return FreshFolder("out" + std::to_string(n)) / name;
}

// Reading a written file back must show no message (a message means it was refused or
// ended early).
void ExpectSilentReadBack(const std::string& what, const DefaultPrompter& prompter,
                          int questionsBefore) {
  if (prompter.questions != questionsBefore) {
    Fail(what + ": reading the written file back showed a message");
  }
}

// Built with FS_FUZZ_TOLERATE_PENDING, the targets step around the reader faults whose crash
// inputs fuzz/pending.txt lists, so that a fuzz run finds the others; the replay test is built
// without it.
#ifdef FS_FUZZ_TOLERATE_PENDING
constexpr bool kTolerateKnownFaults = true;
#else
constexpr bool kTolerateKnownFaults = false;
#endif

// ---- kavro ---------------------------------------------------------------------------------

// kavro.dat, the crack-growth material database.
void KavroMaterialDatabase(const std::uint8_t* data, std::size_t size) {
  namespace km = kavro::material;
  const fs::path in = InputFile(km::kMaterialDatabaseFileName, data, size).parent_path();
  DefaultPrompter prompter;
  auto db = std::make_unique<km::FcgMaterialDatabase>();
  std::string folder;
  if (!km::ReadFcgMaterialDatabase(*db, in.string(), folder, prompter)) return;
  ExpectFixedPoint("kavro.dat", [&](int n) {
    const fs::path out = OutputFile(n, km::kMaterialDatabaseFileName).parent_path();
    std::string writtenFolder = folder;
    if (!km::SaveFcgMaterialDatabase(*db, out.string(), writtenFolder, prompter)) {
      Fail("kavro.dat: the writer refused what the reader took");
    }
    std::string bytes = ReadFileBytes(out / km::kMaterialDatabaseFileName);
    auto back = std::make_unique<km::FcgMaterialDatabase>();
    std::string backFolder;
    const int before = prompter.questions;
    if (!km::ReadFcgMaterialDatabase(*back, out.string(), backFolder, prompter)) {
      Fail("kavro.dat: the written file does not read back");
    }
    ExpectSilentReadBack("kavro.dat", prompter, before);
    db = std::move(back);
    return bytes;
  });
}

// zebdt.dat, the loading database, through the shared reader and tiven's; written back by
// LoadingDatabaseText (the programs do not write it).
void LoadingDatabase(const std::uint8_t* data, std::size_t size) {
  namespace kl = kavro::loading;
  const fs::path path = InputFile(common::loadingdb::kLoadingDatabaseFileName, data, size);
  if (kTolerateKnownFaults) {
    // crashes/loading_db/huge_marker.dat: a first number beyond the int range is converted.
    try {
      rt::TextFileReader reader(path);
      if (!(std::fabs(reader.InputNumber()) < 2e9)) return;
    } catch (const rt::RuntimeError&) {
    }
  }
  {
    auto db = std::make_unique<common::loadingdb::LoadingDatabase>();
    tiven::databases::NotchSelectedLoading selected;
    tiven::databases::DataFolders folders;
    folders.dataFolder = path.parent_path().string();
    DefaultPrompter prompter;
    tiven::databases::ReadLoadingDatabaseNotch(*db, selected, folders, prompter);
  }
  auto db = std::make_unique<common::loadingdb::LoadingDatabase>();
  const LoadingDatabaseReadResult read = ReadLoadingDatabaseFile(path, *db);
  if (read.status == common::loadingdb::LoadingDatabaseReadStatus::kFailed) return;
  NoteRoundTrip();
  const std::string written = LoadingDatabaseText(*db);
  const fs::path out = OutputFile(1, common::loadingdb::kLoadingDatabaseFileName);
  WriteFileBytes(out, written);
  auto back = std::make_unique<common::loadingdb::LoadingDatabase>();
  const LoadingDatabaseReadResult reread = ReadLoadingDatabaseFile(out, *back);
  if (reread.status != common::loadingdb::LoadingDatabaseReadStatus::kComplete) {
    Fail("zebdt.dat: the written file does not read back whole: " + reread.errorMessage);
  }
  if (const std::string again = LoadingDatabaseText(*back); again != written) {
    Fail("zebdt.dat: reads back as other records, " + FirstDifference(written, again));
  }
}

// The point count a history file announces, for the record of the database (the reader
// checks that the two agree); 0 when the header cannot be read.
std::int32_t AnnouncedPoints(const fs::path& path) {
  try {
    rt::TextFileReader reader(path);
    (void)reader.InputText();
    const double n = reader.InputNumber();
    if (std::isfinite(n) && n >= 0 && n <= 100000) return static_cast<std::int32_t>(n);
  } catch (const rt::RuntimeError&) {
  }
  return 0;
}

// zebhs.N, a stress history of the loading database, through kavro's reader and tiven's;
// written back by StressHistoryText.
void StressHistory(const std::uint8_t* data, std::size_t size) {
  namespace kl = kavro::loading;
  const fs::path path = InputFile(common::loadingdb::StressHistoryFileName(1), data, size);
  const std::int32_t points = AnnouncedPoints(path);
  DefaultPrompter prompter;
  {
    auto db = std::make_unique<common::loadingdb::LoadingDatabase>();
    db->recordCount = 1;
    db->historyPoints[1] = points;
    tiven::databases::NotchSelectedLoading selected;
    tiven::engine::NotchLoadSequence sequence;
    tiven::databases::DataFolders folders;
    folders.databaseFolder[0] = path.parent_path().string();
    tiven::databases::ReadStressHistoryNotch(1, *db, selected, sequence, folders, prompter);
  }
  auto db = std::make_unique<common::loadingdb::LoadingDatabase>();
  db->recordCount = 1;
  db->historyPoints[1] = points;
  kl::SelectedLoading selected;
  auto history = std::make_unique<common::loadingdb::StressHistory>();
  if (!kl::ReadStressHistory(1, *db, selected, *history, path.parent_path().string(), prompter)) {
    return;
  }
  NoteRoundTrip();
  const std::string written = StressHistoryText(db->historyName[1], history->pointCount,
                                                db->recordTime[1], history->values);
  const fs::path out = OutputFile(1, common::loadingdb::StressHistoryFileName(1));
  WriteFileBytes(out, written);
  auto backDb = std::make_unique<common::loadingdb::LoadingDatabase>();
  backDb->recordCount = 1;
  backDb->historyPoints[1] = history->pointCount;
  auto back = std::make_unique<common::loadingdb::StressHistory>();
  const int before = prompter.questions;
  if (!kl::ReadStressHistory(1, *backDb, selected, *back, out.parent_path().string(), prompter)) {
    Fail("zebhs.1: the written file does not read back");
  }
  ExpectSilentReadBack("zebhs.1", prompter, before);
  if (const std::string again = StressHistoryText(backDb->historyName[1], back->pointCount,
                                                  backDb->recordTime[1], back->values);
      again != written) {
    Fail("zebhs.1: reads back as another history, " + FirstDifference(written, again));
  }
}

// The reader makes the quantity its first six characters and a blank; a shorter one so gains
// a blank on every save and open until it has seven characters.
constexpr int kQuantityRounds = 7;

// A job file of either program: what the reader takes is written and read back until the
// written file no longer changes. The reader throws RuntimeError when it refuses a file.
template <typename Job, typename Read, typename Write>
void JobRoundTrip(const std::string& what, const std::string& fileName, const std::uint8_t* data,
                  std::size_t size, Read read, Write write, int rounds) {
  const fs::path path = InputFile(fileName, data, size);
  auto job = std::make_unique<Job>();
  try {
    read(path, *job);
  } catch (const rt::RuntimeError&) {
    return;  // refused
  }
  ExpectFixedPoint(what, [&](int n) {
    const fs::path out = OutputFile(n, fileName);
    try {
      write(out, *job);
    } catch (const rt::RuntimeError& error) {
      Fail(what + ": the writer refused what the reader took: " + error.what());
    }
    std::string bytes = ReadFileBytes(out);
    auto back = std::make_unique<Job>();
    try {
      read(out, *back);
    } catch (const rt::RuntimeError& error) {
      Fail(what + ": the written file does not read back: " + error.what());
    }
    job = std::move(back);
    return bytes;
  }, rounds);
}

// *.prs, the job file.
void JobFile(const std::uint8_t* data, std::size_t size) {
  namespace kl = kavro::loading;
  JobRoundTrip<kavro::State>(
      "job file", "job.prs", data, size,
      [](const fs::path& path, kavro::State& job) { kl::ReadJobFile(path, job); },
      [](const fs::path& path, const kavro::State& job) { kl::WriteJobFile(path, job); },
      kQuantityRounds);
}

// Whether the x values of the editor buffer, as the writer's mask rounds them, break the rule
// 0 <= x1 <= ... <= xn, xn > 0.
bool RoundsToBrokenRule(const kavro::crackload::PointTable& table) {
  double previous = 0;
  for (int i = 1; i <= table.editorCount; ++i) {
    const double x = rt::Val(rt::Format(table.editorX[i], kavro::crackload::kXMask));
    if (!(x >= previous)) return true;
    previous = x;
  }
  return table.editorCount > 0 && !(previous > 0);
}

// *.clo and *.sif, the crack-loading, residual-stress and K-table point tables.
void PointTable(const std::uint8_t* data, std::size_t size) {
  namespace kc = kavro::crackload;
  const fs::path path = InputFile("table.clo", data, size);
  DefaultPrompter prompter;
  auto table = std::make_unique<kc::PointTable>();
  if (!kc::ReadPointTable(path, *table, prompter, "Data")) return;
  // The writer refuses, with its warning, a table whose x values its mask would round so
  // that the file breaks the rule (a last x below 0.00005 becomes 0.0): such a table is
  // read, but not written back.
  const auto write = [&](const fs::path& out) {
    if (kc::WritePointTable(out, kc::PointTableType::kLinear, *table, prompter, "Data")) {
      return true;
    }
    if (prompter.lastText != kc::kDataCorruptedMessage || !RoundsToBrokenRule(*table)) {
      Fail("point table: the writer refused what the reader took");
    }
    return false;
  };
  if (!write(OutputFile(0, "table.sif"))) return;
  ExpectFixedPoint("point table", [&](int n) {
    const fs::path out = OutputFile(n, "table.sif");
    if (!write(out)) Fail("point table: a table written once is refused the next time");
    std::string bytes = ReadFileBytes(out);
    auto back = std::make_unique<kc::PointTable>();
    const int before = prompter.questions;
    if (!kc::ReadPointTable(out, *back, prompter, "Data")) {
      Fail("point table: the written file does not read back");
    }
    ExpectSilentReadBack("point table", prompter, before);
    table = std::move(back);
    return bytes;
  });
}

// What the evaluation reads of a kavro result file: the header, then the announced values
// and the reference value, or fewer when the file ends early.
struct KavroResults {
  kavro::simulation::McsResultHeader header;
  std::vector<float> values;  // index 0 unused
  float reference = 0;
};

KavroResults ReadKavroResults(const fs::path& path) {
  KavroResults r;
  rt::TextFileReader reader(path);
  r.header = kavro::simulation::ReadResultHeader(reader);
  const std::int64_t wanted = static_cast<std::int64_t>(r.header.sampleCount) + 1;
  std::vector<float> numbers;
  while (static_cast<std::int64_t>(numbers.size()) < wanted && !reader.Eof()) {
    try {
      numbers.push_back(reader.InputSingle());
    } catch (const rt::RuntimeError& error) {
      if (error.number() != rt::RuntimeError::kInputPastEndOfFile) throw;
      break;
    }
  }
  if (!numbers.empty()) {
    r.reference = numbers.back();
    numbers.pop_back();
  }
  r.values.assign(1, 0.0f);
  r.values.insert(r.values.end(), numbers.begin(), numbers.end());
  return r;
}

// zp4pl.res and its sorted copies *.ppr / *.kpr: written back as a run writes it and as a
// copy, and opened as the evaluation opens it.
void KavroResultsFile(const std::uint8_t* data, std::size_t size) {
  namespace ks = kavro::simulation;
  const fs::path path = InputFile(ks::kResultFileName, data, size);
  KavroResults read;
  try {
    read = ReadKavroResults(path);
  } catch (const rt::RuntimeError&) {
    return;
  }
  // crashes/kavro_results/option_tags_with_cr.res: the tags are written bare on line 10.
  const bool bareTagsBreak =
      read.header.optionTags.find_first_of(" ,\t\r\n\"") != std::string::npos;
  for (const bool copy : {false, true}) {
    if (kTolerateKnownFaults && bareTagsBreak) break;
    const std::string what = copy ? "result copy" : "result file";
    KavroResults current = read;
    current.header.version = ks::kResultFileVersion;  // a run writes the newest layout
    ExpectFixedPoint(what, [&](int n) {
      const fs::path out = OutputFile(n, copy ? "copy.ppr" : ks::kResultFileName);
      const auto count = static_cast<std::int32_t>(current.values.size() - 1);
      try {
        if (copy) {
          ks::WriteSortedCopy(out, current.header, current.values, count, false, 0,
                              current.reference);
        } else {
          rt::TextFileWriter writer(out);
          ks::WriteRunHeader(writer, current.header);
          for (std::int32_t i = 1; i <= count; ++i) {
            ks::WriteResultValue(writer, current.values[i], true);
          }
          ks::WriteResultValue(writer, current.reference, true);
          writer.Close();
        }
      } catch (const rt::RuntimeError& error) {
        Fail(what + ": the writer refused what the reader took: " + error.what());
      }
      std::string bytes = ReadFileBytes(out);
      try {
        current = ReadKavroResults(out);
      } catch (const rt::RuntimeError& error) {
        Fail(what + ": the written file does not read back: " + error.what());
      }
      return bytes;
    });
  }
  // Opened as File > Open does: the evaluation reads it by itself.
  const fs::path opened = InputFile(ks::kResultFileName, data, size);
  auto state = std::make_unique<kavro::State>();
  state->mcs.resultFilePath = opened.string();
  state->mcs.copyPath = opened.string();
  DefaultPrompter prompter;
  ks::EvaluateMcsResults(*state, prompter);
}


// Vorozi.cfg and Tiven.cfg, the settings files: a line the reader takes is written back from
// the settings it gave, and must read back whole as the same settings.
template <typename Display, typename Read, typename Write>
void SettingsFile(const char* name, const std::uint8_t* data, std::size_t size, Read read,
                  Write write) {
  const fs::path path = InputFile(name, data, size);
  Display display;
  if (read(path, display) != rt::SettingsReadResult::kRead) return;
  ExpectFixedPoint(name, [&](int n) {
    const fs::path out = OutputFile(n, name);
    try {
      write(out, display);
    } catch (const rt::RuntimeError& error) {
      Fail(std::string(name) + ": the writer refused what the reader took: " + error.what());
    }
    std::string bytes = ReadFileBytes(out);
    Display back;
    if (read(out, back) != rt::SettingsReadResult::kRead) {
      Fail(std::string(name) + ": the written file does not read back");
    }
    display = back;
    return bytes;
  });
}

void KavroSettings(const std::uint8_t* data, std::size_t size) {
  SettingsFile<kavro::shell::DisplaySettings>(kavro::shell::kSettingsFileName, data, size,
                                              &kavro::shell::ReadSettingsFile,
                                              &kavro::shell::WriteSettingsFile);
}

// The a-N results file in the newest layout (-10) from what the reader gave: the items of a
// line in the comma form, the texts quoted, the rows and the terminating row 0, 0.
std::string AnResultsText(const kavro::reports::AnResultsFile& file) {
  const kavro::reports::AnResultsHeader& h = file.header;
  std::string out;
  const auto line = [&out](std::initializer_list<std::string> items) {
    bool first = true;
    for (const std::string& item : items) {
      if (!first) out += ',';
      out += item;
      first = false;
    }
    out += "\r\n";
  };
  const auto q = [](std::string_view text) { return QuotedCp1252(text); };
  const auto x = [](double value) { return ExactNumber(value); };
  line({q(h.subjectText)});
  line({x(-10), x(h.writeFrequency), x(h.cornerCode.value_or(0)), x(h.thicknessT), x(h.widthW),
        x(h.ctKind), q(h.loadingTitle)});
  line({x(h.cylinderCrackCode), x(h.twoPointCrack), x(h.weldKt), q(h.weldKtMarker)});
  line({x(h.categoryCode), x(h.sideCode), x(h.jointCode), x(h.caseCode), x(h.loadingOption),
        q(h.thresholdList), x(h.stressRatio), x(h.loadingKind), x(1), x(h.growthMode)});
  line({q(h.materialName), q(h.coefficientList), q(h.exponentList), x(h.fractureToughness),
        x(h.lawCode), q(h.extraConstantList)});
  line({x(h.maxStress), x(h.minStress), x(h.meanStressOption), x(h.pointOrLevelCount)});
  line({x(h.crackLoadS1), x(h.crackLoadS2), x(h.crackLoadingKind), q(h.crackLoadingText)});
  line({x(h.residualOption), x(h.residualSref), q(h.residualText)});
  line({q(h.optionTags)});
  line({x(h.kTableFlag), x(h.constraintCode.value_or(0))});
  for (const kavro::reports::AnResultsRow& row : file.rows) {
    if (file.rowsCarryLength) {
      line({x(row.crackSize), x(row.storedCycles), x(row.crackLength), x(row.kmaxA),
            x(row.kmaxB)});
    } else {
      line({x(row.crackSize), x(row.storedCycles), x(row.kmaxA), x(row.kmaxB)});
    }
  }
  line({"0", "0", "1", "1", "1"});
  return out;
}

// *.pro, the a-N results file, read as each view reads it (one reading or the diagrams',
// every law list or the first segment only, either two-point rule), written back in the
// newest layout and read again.
void AnResults(const std::uint8_t* data, std::size_t size) {
  namespace kr = kavro::reports;
  const fs::path path = InputFile("results.pro", data, size);
  for (int variant = 0; variant < 4; ++variant) {
    kr::AnReadOptions options;
    options.oneReading = (variant & 1) != 0;
    options.firstSegmentOnly = variant == 1;
    options.weldTwoPointRule = variant == 2;
    const kr::AnResultsFile read = kr::ReadAnResultsFile(path, options);
    if (!read.accepted) {
      if (read.message.empty()) Fail("a-N results: a refusal without a message");
      return;
    }
    kr::AnResultsFile current = read;
    ExpectFixedPoint("a-N results", [&](int n) {
      const fs::path out = OutputFile(n, "results.pro");
      const std::string written = AnResultsText(current);
      WriteFileBytes(out, written);
      kr::AnResultsFile back = kr::ReadAnResultsFile(out, options);
      if (!back.accepted) Fail("a-N results: the written file does not read back: " + back.message);
      if (back.rows.size() != current.rows.size()) {
        Fail("a-N results: reads back with another number of rows");
      }
      current = std::move(back);
      return written;
    });
  }
}

// kvera.res, the K-a table, read with three numbers a row and with five: the row count is the
// number of line ends less the six of the header and the first row.
void KaTable(const std::uint8_t* data, std::size_t size) {
  namespace kr = kavro::reports;
  const fs::path path = InputFile(kavro::engine::kKaTableFileName, data, size);
  const auto lineEnds = static_cast<std::int32_t>(
      std::count(data, data + size, static_cast<std::uint8_t>('\n')));
  const std::int32_t rowCount = std::max(0, lineEnds - 6);
  for (const std::int16_t crackCase : {1, 2}) {  // a plate's case 1 has two front points
    kavro::geometry::ComponentGeometry geometry;
    geometry.category = 1;
    geometry.crackCase = crackCase;
    geometry.twoPointCrack = 0;
    const kr::KaTable read = kr::ReadKaTable(path, rowCount, geometry);
    if (!read.accepted) {
      if (read.message.empty()) Fail("K-a table: a refusal without a message");
      continue;
    }
    if (static_cast<std::int32_t>(read.rows.size()) != rowCount + 1) {
      Fail("K-a table: another number of rows than asked for");
    }
    kr::KaTable current = read;
    ExpectFixedPoint("K-a table", [&](int n) {
      const fs::path out = OutputFile(n, kavro::engine::kKaTableFileName);
      std::string written =
          "\"subject\"\r\nPLATE\r\nCRACK\r\n\"CRACK LOADING: t\"\r\nSTRESS [MPa] = 1\r\n";
      for (const kr::KaTableRow& row : current.rows) {
        written += " " + ExactNumber(row.a) + "  " + ExactNumber(row.ka) + "  " +
                   ExactNumber(row.fa);
        if (current.fivenumberRows) {
          written += "  " + ExactNumber(row.kb) + "  " + ExactNumber(row.fb);
        }
        written += " \r\n";
      }
      WriteFileBytes(out, written);
      kr::KaTable back = kr::ReadKaTable(out, rowCount, geometry);
      if (!back.accepted) Fail("K-a table: the written file does not read back: " + back.message);
      current = std::move(back);
      return written;
    });
  }
}

// ---- tiven ---------------------------------------------------------------------------------

// *.ins, tiven's job file.
void TivenJobFile(const std::uint8_t* data, std::size_t size) {
  namespace td = tiven::databases;
  JobRoundTrip<tiven::State>(
      "tiven job file", "job.ins", data, size,
      [](const fs::path& path, tiven::State& job) { td::ReadJobFile(path, job); },
      [](const fs::path& path, const tiven::State& job) { td::WriteJobFile(path, job); }, 3);
}

void TivenSettings(const std::uint8_t* data, std::size_t size) {
  SettingsFile<tiven::shell::DisplaySettings>(tiven::shell::kSettingsFileName, data, size,
                                              &tiven::shell::ReadSettingsFile,
                                              &tiven::shell::WriteSettingsFile);
}

// TivenPassword.cfg, the password record: the setting file and the record text alone.
void PasswordRecord(const std::uint8_t* data, std::size_t size) {
  namespace td = tiven::databases;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  td::PasswordRecord parsed;
  if (td::ParsePasswordRecord(text, parsed)) {
    NoteRoundTrip();
    const std::string formatted = td::FormatPasswordRecord(parsed);
    td::PasswordRecord back;
    if (!td::ParsePasswordRecord(formatted, back)) Fail("password record: does not read back");
    if (back.iterations != parsed.iterations || back.salt != parsed.salt ||
        back.key != parsed.key) {
      Fail("password record: reads back as another record");
    }
  }
  const fs::path path = InputFile(td::kPasswordSettingFileName, data, size);
  td::PasswordRecord record;
  if (td::ReadPasswordSetting(path, record) != td::PasswordSettingResult::kRead) return;
  ExpectFixedPoint("password setting", [&](int n) {
    const fs::path out = OutputFile(n, td::kPasswordSettingFileName);
    try {
      td::WritePasswordSetting(out, record);
    } catch (const rt::RuntimeError& error) {
      Fail(std::string("password setting: the writer failed: ") + error.what());
    }
    std::string bytes = ReadFileBytes(out);
    td::PasswordRecord back;
    if (td::ReadPasswordSetting(out, back) != td::PasswordSettingResult::kRead) {
      Fail("password setting: the written file does not read back");
    }
    if (back.key != record.key || back.salt != record.salt ||
        back.iterations != record.iterations) {
      Fail("password setting: reads back as another record");
    }
    record = back;
    return bytes;
  });
}

// tiven.dat, the strain-life material database.
void TivenMaterialDatabase(const std::uint8_t* data, std::size_t size) {
  namespace td = tiven::databases;
  const fs::path in = InputFile(td::kMaterialDatabaseFileName, data, size).parent_path();
  DefaultPrompter prompter;
  auto db = std::make_unique<td::StrainLifeMaterialDatabase>();
  td::DataFolders folders;
  folders.dataFolder = in.string();
  if (!td::ReadStrainLifeMaterialDatabase(*db, folders, prompter)) return;
  ExpectFixedPoint("tiven.dat", [&](int n) {
    const fs::path out = OutputFile(n, td::kMaterialDatabaseFileName).parent_path();
    td::DataFolders outFolders;
    outFolders.dataFolder = out.string();
    outFolders.databaseFolder[1] = out.string();  // no test-data files to carry over
    auto transfer = std::make_unique<tiven::testdata::FatigueTestData>();
    if (!td::SaveStrainLifeMaterialDatabase(*db, outFolders, *transfer, prompter)) {
      Fail("tiven.dat: the writer refused what the reader took");
    }
    std::string bytes = ReadFileBytes(out / td::kMaterialDatabaseFileName);
    auto back = std::make_unique<td::StrainLifeMaterialDatabase>();
    td::DataFolders backFolders;
    backFolders.dataFolder = out.string();
    const int before = prompter.questions;
    if (!td::ReadStrainLifeMaterialDatabase(*back, backFolders, prompter)) {
      Fail("tiven.dat: the written file does not read back");
    }
    ExpectSilentReadBack("tiven.dat", prompter, before);
    db = std::move(back);
    return bytes;
  });
}

// Writes test data as *.lft and reads them back, until the file no longer changes.
void TestDataRoundTrip(const std::string& what,
                       std::unique_ptr<tiven::testdata::FatigueTestData> data,
                       DefaultPrompter& prompter) {
  namespace tt = tiven::testdata;
  ExpectFixedPoint(what, [&](int n) {
    const fs::path out = OutputFile(n, "data.lft");
    if (!tt::WriteTestDataFile(*data, out, prompter)) {
      Fail(what + ": the writer refused what the reader took");
    }
    std::string bytes = ReadFileBytes(out);
    auto back = std::make_unique<tt::FatigueTestData>();
    if (!tt::ReadTestDataFile(*back, out, prompter)) {
      Fail(what + ": the written file does not read back");
    }
    data = std::move(back);
    return bytes;
  });
}

// Test data: *.lft, and the same lines without flag lines as *.txt.
void TestData(const std::uint8_t* data, std::size_t size) {
  namespace tt = tiven::testdata;
  for (const char* name : {"data.lft", "data.txt"}) {
    const fs::path path = InputFile(name, data, size);
    DefaultPrompter prompter;
    auto read = std::make_unique<tt::FatigueTestData>();
    if (!tt::ReadTestDataFile(*read, path, prompter)) continue;
    TestDataRoundTrip(std::string("test data ") + name, std::move(read), prompter);
  }
}

// *.SN1, the cyclic data sheet (imported, then kept as test data).
void CyclicDataSheet(const std::uint8_t* data, std::size_t size) {
  namespace tt = tiven::testdata;
  const fs::path path = InputFile("sheet.SN1", data, size);
  DefaultPrompter prompter;
  auto read = std::make_unique<tt::FatigueTestData>();
  if (!tt::ImportCyclicDataSheet(*read, path, prompter)) return;
  TestDataRoundTrip("cyclic data sheet", std::move(read), prompter);
}

// *.rin, the random-data file.
void RandomDataFile(const std::uint8_t* data, std::size_t size) {
  namespace ts = tiven::simulation;
  const fs::path path = InputFile("random.rin", data, size);
  auto rv = std::make_unique<ts::NotchRandomVariables>();
  if (!ts::ReadRandomDataFile(path.string(), *rv).ok) return;
  ExpectFixedPoint("random-data file", [&](int n) {
    const fs::path out = OutputFile(n, "random.rin");
    const ts::RandomDataFileResult written = ts::WriteRandomDataFile(out.string(), *rv);
    if (!written.ok) Fail("random-data file: the writer failed: " + written.message);
    std::string bytes = ReadFileBytes(out);
    auto back = std::make_unique<ts::NotchRandomVariables>();
    const ts::RandomDataFileResult reread = ts::ReadRandomDataFile(out.string(), *back);
    if (!reread.ok) Fail("random-data file: the written file does not read back: " + reread.message);
    rv = std::move(back);
    return bytes;
  });
}

// What the evaluation reads of a tiven results file: the header, the lives, and To (the last
// number of a file that ends early).
struct TivenResults {
  tiven::simulation::NotchResultsHeader header;
  std::vector<float> lives;
  float reference = 0;
};

TivenResults ReadTivenResults(const fs::path& path) {
  TivenResults r;
  rt::TextFileReader reader(path);
  r.header = tiven::simulation::ReadNotchResultsHeader(reader);
  if (r.header.multichannel()) return r;
  try {
    while (static_cast<std::int64_t>(r.lives.size()) < r.header.sampleCount) {
      r.lives.push_back(reader.InputSingle());
    }
    r.reference = reader.InputSingle();
  } catch (const rt::RuntimeError& error) {
    if (error.number() != rt::RuntimeError::kInputPastEndOfFile) throw;
    if (static_cast<std::int64_t>(r.lives.size()) < r.header.sampleCount && !r.lives.empty()) {
      r.reference = r.lives.back();
      r.lives.pop_back();
    }
  }
  return r;
}

// zp2pl.res and its copies *.pin, in the layout of a run and of a copy; and opened as the
// evaluation opens it.
void TivenResultsFile(const std::uint8_t* data, std::size_t size) {
  namespace ts = tiven::simulation;
  const fs::path path = InputFile("zp2pl.res", data, size);
  TivenResults read;
  try {
    read = ReadTivenResults(path);
  } catch (const rt::RuntimeError&) {
    return;
  }
  if (!read.header.multichannel()) {
    for (const ts::ResultsLayout layout : {ts::ResultsLayout::kRun, ts::ResultsLayout::kCopy}) {
      const std::string what =
          layout == ts::ResultsLayout::kRun ? "zp2pl.res as a run" : "zp2pl.res as a copy";
      TivenResults current = read;
      current.header.version = ts::kResultsFileVersion;  // the newest layout is written
      ExpectFixedPoint(what, [&](int n) {
        const fs::path out = OutputFile(n, "zp2pl.res");
        try {
          rt::TextFileWriter writer(out);
          ts::WriteNotchResultsHeader(writer, current.header, layout);
          for (const float life : current.lives) ts::WriteNotchLife(writer, life);
          ts::WriteNotchLife(writer, current.reference);
          writer.Close();
        } catch (const rt::RuntimeError& error) {
          Fail(what + ": the writer refused what the reader took: " + error.what());
        }
        std::string bytes = ReadFileBytes(out);
        try {
          current = ReadTivenResults(out);
        } catch (const rt::RuntimeError& error) {
          Fail(what + ": the written file does not read back: " + error.what());
        }
        return bytes;
      });
    }
  }
  // crashes/tiven_results/huge_sample_count.res: room for N lives is reserved before reading.
  if (kTolerateKnownFaults && read.header.sampleCount > 1000000) return;
  const fs::path opened = InputFile("zp2pl.res", data, size);
  auto state = std::make_unique<tiven::State>();
  state->simulation.resultsPath = opened.string();
  DefaultPrompter prompter;
  ts::EvaluateMcsResultsNotch(*state, prompter);
}

// ---- run-time library ----------------------------------------------------------------------

constexpr std::size_t kMaxItems = 4096;

bool SameNumber(double a, double b) {
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

// The item reader: every item read as text, then as a number, each list written back with
// the item writer and read again; then a mixed walk of every kind of read chosen by the bytes.
void TextItems(const std::uint8_t* data, std::size_t size) {
  const fs::path path = InputFile("items.txt", data, size);

  std::vector<std::string> texts;
  try {
    rt::TextFileReader reader(path);
    while (!reader.Eof() && texts.size() < kMaxItems) texts.push_back(reader.InputText());
  } catch (const rt::RuntimeError&) {
  }
  NoteRoundTrip();
  {
    const fs::path out = OutputFile(1, "texts.txt");
    rt::TextFileWriter writer(out);
    for (const std::string& text : texts) writer.WriteItems({text});
    writer.Close();
    rt::TextFileReader reader(out);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string& expected = texts[i];  // a quote inside is written twice: whole
      std::string back;
      try {
        back = reader.InputText();
      } catch (const rt::RuntimeError& error) {
        Fail("text item " + std::to_string(i + 1) + " does not read back: " + error.what());
      }
      if (back != expected) Fail("text item " + std::to_string(i + 1) + " reads back changed");
    }
  }

  std::vector<double> numbers;
  try {
    rt::TextFileReader reader(path);
    while (!reader.Eof() && numbers.size() < kMaxItems) numbers.push_back(reader.InputNumber());
  } catch (const rt::RuntimeError&) {
  }
  {
    const fs::path out = OutputFile(1, "numbers.txt");
    rt::TextFileWriter writer(out);
    for (const double number : numbers) writer.WriteItems({number});
    writer.Close();
    rt::TextFileReader reader(out);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      double back = 0;
      try {
        back = reader.InputNumber();
      } catch (const rt::RuntimeError& error) {
        Fail("number item " + std::to_string(i + 1) + " does not read back: " + error.what());
      }
      if (!SameNumber(back, numbers[i])) {
        Fail("number item " + std::to_string(i + 1) + " reads back changed");
      }
    }
  }

  rt::TextFileReader reader(path);
  for (std::size_t step = 0; step < kMaxItems && !reader.Eof(); ++step) {
    try {
      switch (size == 0 ? 0 : data[step % size] % 6) {
        case 0: (void)reader.InputText(); break;
        case 1: (void)reader.InputNumber(); break;
        case 2: (void)reader.InputSingle(); break;
        case 3: (void)reader.InputInt16(); break;
        case 4: (void)reader.InputInt32(); break;
        default: (void)reader.LineInput(); break;
      }
    } catch (const rt::RuntimeError& error) {
      if (error.number() == rt::RuntimeError::kInputPastEndOfFile) break;
    }
  }
}

}  // namespace

const std::vector<Target>& AllTargets() {
  static const std::vector<Target> targets = {
      {"kavro_material_db", &KavroMaterialDatabase},
      {"loading_db", &LoadingDatabase},
      {"stress_history", &StressHistory},
      {"kavro_job", &JobFile},
      {"point_table", &PointTable},
      {"kavro_results", &KavroResultsFile},
      {"tiven_material_db", &TivenMaterialDatabase},
      {"tiven_test_data", &TestData},
      {"cyclic_data_sheet", &CyclicDataSheet},
      {"random_data", &RandomDataFile},
      {"tiven_results", &TivenResultsFile},
      {"text_items", &TextItems},
      {"tiven_job", &TivenJobFile},
      {"kavro_settings", &KavroSettings},
      {"tiven_settings", &TivenSettings},
      {"an_results", &AnResults},
      {"ka_table", &KaTable},
      {"password_record", &PasswordRecord},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& target : AllTargets()) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

}  // namespace fuzz
