#include "platform/runtime/text_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"

namespace platform::runtime {
namespace {

namespace fs = std::filesystem;
using Mode = TextFileWriter::Mode;

// Runs `action` and checks that it throws RuntimeError `number`.
template <typename F>
void ExpectError(int number, F action, const std::string& what) {
  try {
    action();
    ADD_FAILURE() << what << ": no error, expected " << number;
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), number) << what << ": " << e.message();
  }
}

// --- Reader: fixture files

enum class Op { Number, Single, Int16, Text, Line };

struct Step {
  Op op;
  double number = 0;
  std::string text;
};

Step Num(double v) { return {Op::Number, v, {}}; }
Step Sng(double v) { return {Op::Single, v, {}}; }
Step I16(double v) { return {Op::Int16, v, {}}; }
Step Txt(std::string t) { return {Op::Text, 0, std::move(t)}; }
Step Lin(std::string t) { return {Op::Line, 0, std::move(t)}; }

struct FileCase {
  const char* file;
  std::vector<Step> steps;  // after the last step the file must be at its end
};

fs::path DataFile(const char* name) { return fs::path(FS_TEST_DATA_DIR) / name; }

TEST(TextFileReader, ReadsTheFixtureFilesItemByItem) {
  const FileCase cases[] = {
      // Quoted texts hold commas; text after the closing quote is skipped; a doubled quote
      // inside a quoted text is one quote of the text (the writer doubles them).
      {"quoted_commas.txt", {Txt("Smith, John"), Txt("x,y"), Txt("z"), Txt("a \"b")}},
      // Empty items read as 0 or "", also an empty last item before the line end.
      {"empty_items.txt", {Num(1), Num(0), Num(3), Txt(""), Txt("b"), Txt("")}},
      // A lone CR ends a line, for items and whole lines alike.
      {"cr_only.txt", {Txt("alpha"), Num(1.5), Num(-2), Txt("beta")}},
      {"cr_only.txt", {Lin("alpha"), Lin(" 1.5"), Lin("-2"), Lin("beta")}},
      {"lf_only.txt", {Txt("first line"), Num(10), Num(20), Txt("last")}},
      {"lf_only.txt", {Lin("first line"), Lin(" 10  20 "), Lin("last")}},
      {"no_final_line_end.txt", {Num(1), Num(2), Txt("last text")}},
      // Blanks end numbers: "1 2,3" is three numbers.
      {"blanks_end_numbers.txt", {Num(1), Num(2), Num(3), Num(450), Num(-0.5)}},
      {"trailing_blanks.txt", {Txt("Stress"), Txt("padded text"), Txt("next")}},
      // A number passes over blank lines; a text reads an empty line as "".
      {"blank_lines.txt", {Num(7), Txt(""), Txt("after")}},
      // Items written one after another with blanks and bare CRs, as the job files have them.
      {"job_like.txt",
       {I16(-3), Txt("Analysis options"), Txt("My subject"), I16(1), I16(2), I16(3),
        Txt("[MPa]"), Txt("MPa"), Txt("Stress"), Sng(1), Sng(0.5)}},
      // Windows-1252 on disk, UTF-8 in memory.
      {"cp1252.txt", {Lin("\xC2\xB5m \xC2\xB2 \xC2\xB0" "C caf\xC3\xA9 \xE2\x82\xAC")}},
      {"past_end.txt", {Num(5)}},
      {"empty.txt", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TextFileReader reader(DataFile(c.file));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1));
      ASSERT_FALSE(reader.Eof());
      switch (s.op) {
        case Op::Number: EXPECT_EQ(reader.InputNumber(), s.number); break;
        case Op::Single: EXPECT_EQ(reader.InputSingle(), static_cast<float>(s.number)); break;
        case Op::Int16: EXPECT_EQ(reader.InputInt16(), s.number); break;
        case Op::Text: EXPECT_EQ(reader.InputText(), s.text); break;
        case Op::Line: EXPECT_EQ(reader.LineInput(), s.text); break;
      }
    }
    EXPECT_TRUE(reader.Eof());
    ExpectError(RuntimeError::kInputPastEndOfFile, [&] { reader.InputNumber(); }, "number");
    ExpectError(RuntimeError::kInputPastEndOfFile, [&] { reader.InputText(); }, "text");
    ExpectError(RuntimeError::kInputPastEndOfFile, [&] { reader.LineInput(); }, "line");
  }
}

TEST(TextFileReader, MissingFileOrFolder) {
  try {
    TextFileReader reader(DataFile("no_such_file.txt"));
    ADD_FAILURE() << "a missing file was opened";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), RuntimeError::kFileNotFound);
    EXPECT_EQ(e.message(), "File not found");
  }
  ExpectError(RuntimeError::kPathFileAccessError,
              [] { TextFileReader reader(FS_TEST_DATA_DIR); }, "a folder");
}

TEST(TextFileReader, ANumberItemWithoutADigitIsATypeMismatch) {
  auto reader = TextFileReader::FromText("12abc,abc,7");
  EXPECT_EQ(reader.InputNumber(), 12);  // the leading number; the rest of the item goes
  ExpectError(RuntimeError::kTypeMismatch, [&] { reader.InputNumber(); }, "abc");
  EXPECT_EQ(reader.InputNumber(), 7);   // the bad item was passed over
  EXPECT_TRUE(reader.Eof());
}

// The text of the last item, as the file holds it, for a message that names what could not be
// taken: a number too large, letters, an empty item between two commas, a quoted text.
TEST(TextFileReader, ItemTextIsTheLastItemAsTheFileHoldsIt) {
  auto reader = TextFileReader::FromText(" 12  1e400 ,abc,,\"a b\"  -7\r\n");
  EXPECT_EQ(reader.ItemText(), "") << "nothing read yet";
  EXPECT_EQ(reader.InputNumber(), 12);
  EXPECT_EQ(reader.ItemText(), "12");
  ExpectError(RuntimeError::kOverflow, [&] { reader.InputSingle(); }, "1e400");
  EXPECT_EQ(reader.ItemText(), "1e400");
  ExpectError(RuntimeError::kTypeMismatch, [&] { reader.InputNumber(); }, "abc");
  EXPECT_EQ(reader.ItemText(), "abc");
  EXPECT_EQ(reader.InputNumber(), 0);
  EXPECT_EQ(reader.ItemText(), "") << "the empty item";
  EXPECT_EQ(reader.InputText(), "a b");
  // What stands after the closing quote up to the separator goes with the item unread.
  EXPECT_EQ(reader.ItemText(), "\"a b\"") << "a quoted text with its quotes";
  EXPECT_TRUE(reader.Eof());
}

// The item a message names is the last one as the file holds it, also one that failed: a
// number item as written, a quoted text with its quotes, nothing at the end of the file.
TEST(TextFileReader, ItemTextIsTheLastItemAsWritten) {
  auto reader = TextFileReader::FromText(" 1E+30 abc \"q t\", plain text ,\r\n 3");
  EXPECT_THROW(reader.InputInt16(), RuntimeError);
  EXPECT_EQ(reader.ItemText(), "1E+30") << "an overflow names the item";
  EXPECT_THROW(reader.InputNumber(), RuntimeError);
  EXPECT_EQ(reader.ItemText(), "abc") << "a type mismatch names the item";
  EXPECT_EQ(reader.InputText(), "q t");
  EXPECT_EQ(reader.ItemText(), "\"q t\"");
  EXPECT_EQ(reader.InputText(), "plain text");
  EXPECT_EQ(reader.ItemText(), "plain text");
  EXPECT_EQ(reader.InputNumber(), 3);
  EXPECT_EQ(reader.ItemText(), "3");
  EXPECT_THROW(reader.InputNumber(), RuntimeError);
  EXPECT_EQ(reader.ItemText(), "") << "past the end there is no item";
}

// The line a message names is the one the item began on, counted by LF; a lone CR between two
// items of one line, blank lines passed over before a number and a quoted text that runs
// across a line end are counted as an editor shows the file.
TEST(TextFileReader, ItemLineIsTheLineTheLastItemBeganOn) {
  auto reader = TextFileReader::FromText("-3\r\n\"a\"\r 5 \r\n\r\n\r\n 7 \"two\r\nlines\"\n8\n9");
  EXPECT_EQ(reader.ItemLine(), 0);
  EXPECT_EQ(reader.InputInt16(), -3);
  EXPECT_EQ(reader.ItemLine(), 1);
  EXPECT_EQ(reader.InputText(), "a");
  EXPECT_EQ(reader.ItemLine(), 2);
  EXPECT_EQ(reader.InputNumber(), 5);
  EXPECT_EQ(reader.ItemLine(), 2) << "after a lone CR, still line 2";
  EXPECT_EQ(reader.InputNumber(), 7);
  EXPECT_EQ(reader.ItemLine(), 5) << "two blank lines passed over";
  EXPECT_EQ(reader.InputText(), "two\r\nlines");
  EXPECT_EQ(reader.ItemLine(), 5);
  EXPECT_EQ(reader.InputNumber(), 8);
  EXPECT_EQ(reader.ItemLine(), 7);
  EXPECT_EQ(reader.InputNumber(), 9);
  EXPECT_EQ(reader.ItemLine(), 8);
  // A failing item names its own line too.
  auto bad = TextFileReader::FromText("1\r\n2 abc");
  bad.InputNumber();
  bad.InputNumber();
  EXPECT_THROW(bad.InputNumber(), RuntimeError);
  EXPECT_EQ(bad.ItemLine(), 2);
}

TEST(TextFileReader, WholeNumbersRoundHalvesToEven) {
  auto reader = TextFileReader::FromText("2.5, 3.5 -2.5\r\n1E2,40000");
  EXPECT_EQ(reader.InputInt16(), 2);
  EXPECT_EQ(reader.InputInt16(), 4);
  EXPECT_EQ(reader.InputInt16(), -2);
  EXPECT_EQ(reader.InputInt32(), 100);
  ExpectError(RuntimeError::kOverflow, [&] { reader.InputInt16(); }, "40000 as int16");
}

TEST(TextFileReader, SinglesOutsideTheirRangeOverflow) {
  auto reader = TextFileReader::FromText("0.1 3.4028235E+38 1E39");
  EXPECT_EQ(reader.InputSingle(), 0.1f);
  EXPECT_EQ(reader.InputSingle(), 3.4028235e38f);
  ExpectError(RuntimeError::kOverflow, [&] { reader.InputSingle(); }, "1E39 as single");
}

TEST(TextFileReader, QuotedTextsRunAcrossLineEndsToTheClosingQuote) {
  auto reader = TextFileReader::FromText("\"a\r\nb\" ,c\r\n  \"open");
  EXPECT_EQ(reader.InputText(), "a\r\nb");
  EXPECT_EQ(reader.InputText(), "c");
  EXPECT_EQ(reader.InputText(), "open");  // no closing quote: to the end of the file
  EXPECT_TRUE(reader.Eof());
}

// A quote inside a text is written twice and read back as one; every text the writer can be
// given comes back whole, and the items behind it still read.
TEST(TextFileReader, DoubledQuotesReadBackAsOneQuote) {
  const char* texts[] = {"Pipe 5\" bend", "Weld \"A\", 2", "\"", "\"\"", "x\"", "", "a, b"};
  std::string file;
  for (const char* text : texts) file += QuotedText(text) + ",7\r\n";
  auto reader = TextFileReader::FromText(file);
  for (const char* text : texts) {
    EXPECT_EQ(reader.InputText(), text);
    EXPECT_EQ(reader.InputNumber(), 7) << text;
  }
  EXPECT_TRUE(reader.Eof());
  EXPECT_EQ(QuotedText("5\" bend"), "\"5\"\" bend\"");
  // Files written with no doubled quote read as before: an empty text, then the next item.
  auto old = TextFileReader::FromText("\"\",\"b\"\r\n");
  EXPECT_EQ(old.InputText(), "");
  EXPECT_EQ(old.InputText(), "b");
}

TEST(TextFileReader, TabsCountAsBlanks) {
  auto reader = TextFileReader::FromText("\t5\t6\r\n\ttext\t\r\n");
  EXPECT_EQ(reader.InputNumber(), 5);
  EXPECT_EQ(reader.InputNumber(), 6);
  EXPECT_EQ(reader.InputText(), "text");
  EXPECT_TRUE(reader.Eof());
}

// --- Writer

class TextFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("fs_runtime_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The names in the test folder, to see that no temporary file is left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

struct ItemsCase {
  std::vector<WriteItem> items;
  std::string bytes;
};

TEST_F(TextFileWriterTest, ItemWriterQuotesTextsAndSeparatesByCommas) {
  const ItemsCase cases[] = {
      {{"abc", 1.5}, "\"abc\",1.5\r\n"},
      {{-0.25, std::int16_t{3}, 1e-5f, ""}, "-.25,3,1E-05,\"\"\r\n"},
      {{0.1f, 0.1, 1e15, -1000000}, ".1,.1,1E+15,-1000000\r\n"},
      {{std::string("x y"), "Smith, John"}, "\"x y\",\"Smith, John\"\r\n"},
      {{}, "\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path path = dir_ / ("items" + std::to_string(++n) + ".txt");
    TextFileWriter writer(path);
    writer.WriteItems(c.items);
    writer.Close();
    EXPECT_EQ(ReadBytes(path), c.bytes);
  }
}

TEST_F(TextFileWriterTest, FreePrintingKeepsColumnsAndEndsLinesWithCrLf) {
  const fs::path path = dir_ / "report.txt";
  TextFileWriter writer(path);
  writer.Print("Crack");
  writer.Tab(15);
  writer.PrintNumber(2.5f);
  writer.NextZone();
  writer.Print("mm");
  writer.EndLine();
  writer.PrintNumber(1);
  writer.PrintNumber(-2);
  writer.EndLine();
  writer.Print("open");
  writer.Close();
  // "Crack" ends at column 5; the number starts at 15 and ends at 19; zone 3 starts at 29.
  EXPECT_EQ(ReadBytes(path), "Crack" + std::string(9, ' ') + " 2.5 " + std::string(9, ' ') +
                                 "mm\r\n 1 -2 \r\nopen");
}

TEST_F(TextFileWriterTest, WritesWindows1252AndCountsCharactersAsColumns) {
  const fs::path path = dir_ / "units.txt";
  TextFileWriter writer(path);
  writer.Print("\xC2\xB5m \xC2\xB2 \xC2\xB0" "C caf\xC3\xA9 \xE2\x82\xAC \xCE\xB1");  // ... € α
  EXPECT_EQ(writer.Column(), 17);
  writer.EndLine();
  writer.Close();
  EXPECT_EQ(ReadBytes(path), "\xB5m \xB2 \xB0" "C caf\xE9 \x80 ?\r\n");
}

TEST_F(TextFileWriterTest, WhatIsWrittenReadsBack) {
  const fs::path path = dir_ / "job.prs";
  {
    TextFileWriter writer(path);
    writer.PrintNumber(std::int16_t{-3});
    writer.EndLine();
    writer.Print("Analysis options");
    writer.EndLine();
    writer.PrintNumber(0.5);
    writer.PrintNumber(-0.25f);
    writer.PrintNumber(1e-5);
    writer.PrintNumber(1.5e20);
    writer.EndLine();
    writer.Print("Stress ");
    writer.Print("\r");
    writer.PrintNumber(1.0f);
    writer.EndLine();
    writer.WriteItems({"Smith, John", 42, "caf\xC3\xA9"});
    writer.Close();
  }
  TextFileReader reader(path);
  EXPECT_EQ(reader.InputInt16(), -3);
  EXPECT_EQ(reader.InputText(), "Analysis options");
  EXPECT_EQ(reader.InputNumber(), 0.5);
  EXPECT_EQ(reader.InputSingle(), -0.25f);
  EXPECT_EQ(reader.InputNumber(), 1e-5);
  EXPECT_EQ(reader.InputNumber(), 1.5e20);
  EXPECT_EQ(reader.InputText(), "Stress");
  EXPECT_EQ(reader.InputSingle(), 1.0f);
  EXPECT_EQ(reader.InputText(), "Smith, John");
  EXPECT_EQ(reader.InputNumber(), 42);
  EXPECT_EQ(reader.InputText(), "caf\xC3\xA9");
  EXPECT_TRUE(reader.Eof());
}

TEST_F(TextFileWriterTest, TheOldFileStaysUntilClose) {
  const fs::path path = dir_ / "kavro.dat";
  WriteBytes(path, "old\r\n");
  TextFileWriter writer(path);
  writer.Print("new");
  writer.EndLine();
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  writer.Close();
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"kavro.dat"});
}

TEST_F(TextFileWriterTest, AWriterDestroyedWithoutCloseLeavesTheOldFile) {
  const fs::path path = dir_ / "kavro.dat";
  WriteBytes(path, "old\r\n");
  {
    TextFileWriter writer(path);
    // Enough to be written out to the temporary file before the end.
    for (int i = 0; i < 20000; ++i) {
      writer.PrintNumber(i);
      writer.EndLine();
    }
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"kavro.dat"});
}

// A write killed half-way leaves its temporary file "<name>.~<pid>-<count>.tmp" beside the
// target. The next write of the same target removes such files of processes that have ended
// and of this process's own writers that are gone; it leaves every other file alone.
TEST_F(TextFileWriterTest, TheNextWriteRemovesStaleTemporariesOfItsTargetOnly) {
  // The id of a process that has ended.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string dead = std::to_string(child);
  const std::string own = std::to_string(::getpid());
  const std::string alive = std::to_string(::getppid());

  const fs::path path = dir_ / "data.txt";
  for (const Mode mode : {Mode::Output, Mode::Append}) {
    SCOPED_TRACE(mode == Mode::Output ? "output" : "append");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteBytes(path, "old\r\n");
    const std::vector<std::string> stale{
        "data.txt.~" + dead + "-1.tmp",
        "data.txt.~" + dead + "-42.tmp",
        "data.txt.~" + own + "-987654.tmp",  // this process, no writer of that name alive
    };
    const std::vector<std::string> kept{
        "data.txt.~" + alive + "-3.tmp",  // a process still running may be writing it
        "other.txt.~" + dead + "-1.tmp",  // another target
        "xdata.txt.~" + dead + "-1.tmp",
        "data.txt.~" + dead + "-1.tmp.bak",
        "data.txt.~" + dead + "-1.tmpx",
        "data.txt~" + dead + "-1.tmp",
        "data.txt.~" + dead + "-x.tmp",
        "data.txt.~" + dead + "-.tmp",
        "data.txt.~-" + dead + "-1.tmp",
        "data.txt.~" + dead + "1.tmp",
        "data.txt.~ " + dead + "-1.tmp",
    };
    for (const auto& name : stale) WriteBytes(dir_ / name, "partial");
    for (const auto& name : kept) WriteBytes(dir_ / name, "keep");
    fs::create_directory(dir_ / ("data.txt.~" + dead + "-7.tmp"));  // not a file

    // A writer of this process that is still open keeps its temporary file.
    TextFileWriter open(path);
    open.Print("first");
    open.EndLine();
    {
      TextFileWriter writer(path, mode);
      writer.Print("second");
      writer.EndLine();
      writer.Close();
    }
    std::vector<std::string> expected = kept;
    expected.push_back("data.txt");
    expected.push_back("data.txt.~" + dead + "-7.tmp");
    open.Close();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadBytes(path), "first\r\n");
    for (const auto& name : kept) EXPECT_EQ(ReadBytes(dir_ / name), "keep") << name;
  }
}

TEST_F(TextFileWriterTest, ALongFileIsWrittenWhole) {
  const fs::path path = dir_ / "long.txt";
  {
    TextFileWriter writer(path);
    for (int i = 0; i < 20000; ++i) writer.WriteItems({i, "row"});
    writer.Close();
  }
  TextFileReader reader(path);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(reader.InputNumber(), i);
    ASSERT_EQ(reader.InputText(), "row");
  }
  EXPECT_TRUE(reader.Eof());
}

// A file of some megabytes is read in pieces and the text read is let go: every item still
// reads whole, also a quoted text of more than a piece across line ends, a Windows-1252 byte
// lands where a piece ends, ItemLine counts the lines let go, and the reader can be moved
// half-way.
TEST_F(TextFileWriterTest, AFileLongerThanWhatTheReaderKeepsReadsWhole) {
  const fs::path path = dir_ / "long.txt";
  std::string bytes;
  std::string longText;
  for (int i = 0; i < 30000; ++i) longText += (i % 100 == 99) ? '\n' : 'x';
  const int rows = 200000;
  for (int i = 0; i < rows; ++i) {
    bytes += std::to_string(i) + ",\"r\xe9" + std::to_string(i % 7) + "\"\r\n";
    if (i == 150000) bytes += "\"" + longText + "\"\r\n";
  }
  WriteBytes(path, bytes);
  ASSERT_GT(bytes.size(), 2u * 1024 * 1024);
  TextFileReader first(path);
  EXPECT_EQ(first.Bytes(), bytes.size());
  int line = 0;
  for (int i = 0; i < 100000; ++i) {
    ++line;
    ASSERT_EQ(first.InputNumber(), i) << "row " << i;
    ASSERT_EQ(first.InputText(), "r\xc3\xa9" + std::to_string(i % 7)) << "row " << i;
  }
  EXPECT_EQ(first.ItemLine(), line);
  TextFileReader reader = std::move(first);
  for (int i = 100000; i < rows; ++i) {
    ++line;
    ASSERT_EQ(reader.InputNumber(), i) << "row " << i;
    ASSERT_EQ(reader.InputText(), "r\xc3\xa9" + std::to_string(i % 7)) << "row " << i;
    if (i == 150000) {
      ++line;
      ASSERT_EQ(reader.InputText(), longText);
      EXPECT_EQ(reader.ItemLine(), line);
      line += 300;  // the line ends inside the text
    }
  }
  EXPECT_EQ(reader.ItemLine(), line);
  EXPECT_TRUE(reader.Eof());
  EXPECT_THROW(reader.InputNumber(), RuntimeError);
}

TEST_F(TextFileWriterTest, AMissingFolderOrAFolderAtThePathIsRefused) {
  ExpectError(RuntimeError::kPathNotFound,
              [&] { TextFileWriter writer(dir_ / "no such folder" / "f.txt"); }, "folder");
  fs::create_directory(dir_ / "sub");
  ExpectError(RuntimeError::kPathFileAccessError, [&] { TextFileWriter writer(dir_ / "sub"); },
              "path is a folder");
  ExpectError(RuntimeError::kPathFileAccessError,
              [&] { TextFileWriter writer(dir_ / "sub", TextFileWriter::Mode::Append); },
              "append to a folder");
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});
}

TEST_F(TextFileWriterTest, AFailedRenameRemovesTheTemporaryFile) {
  const fs::path path = dir_ / "target.txt";
  TextFileWriter writer(path);
  writer.Print("data");
  writer.EndLine();
  // Something else takes the name before the writer is done: a folder cannot be replaced.
  fs::create_directory(path);
  ExpectError(RuntimeError::kPathFileAccessError, [&] { writer.Close(); }, "close");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(Entries(), std::vector<std::string>{"target.txt"});
  // The failed writer takes nothing more; closing it again does nothing.
  ExpectError(RuntimeError::kBadFileNameOrNumber, [&] { writer.Print("x"); }, "print");
  EXPECT_NO_THROW(writer.Close());
}

TEST_F(TextFileWriterTest, NothingIsWrittenAfterClose) {
  const fs::path path = dir_ / "closed.txt";
  TextFileWriter writer(path);
  writer.Print("a");
  writer.Close();
  ExpectError(RuntimeError::kBadFileNameOrNumber, [&] { writer.Print("b"); }, "print");
  ExpectError(RuntimeError::kBadFileNameOrNumber, [&] { writer.EndLine(); }, "end line");
  EXPECT_NO_THROW(writer.Close());
  EXPECT_EQ(ReadBytes(path), "a");
}

TEST_F(TextFileWriterTest, AppendAddsLinesAtTheEnd) {
  const fs::path path = dir_ / "log.txt";
  WriteBytes(path, "a\r\n");
  {
    TextFileWriter writer(path, TextFileWriter::Mode::Append);
    writer.Print("b");
    writer.NextZone();
    writer.Print("c");
    writer.EndLine();
    writer.Close();
  }
  EXPECT_EQ(ReadBytes(path), "a\r\nb" + std::string(13, ' ') + "c\r\n");

  const fs::path fresh = dir_ / "new.txt";
  TextFileWriter writer(fresh, TextFileWriter::Mode::Append);
  writer.WriteItems({1});
  writer.Close();
  EXPECT_EQ(ReadBytes(fresh), "1\r\n");
}

TEST_F(TextFileWriterTest, AnUnfinishedAppendLeavesTheFileAsItWas) {
  const fs::path path = dir_ / "log.txt";
  WriteBytes(path, "a\r\n");
  {
    TextFileWriter writer(path, TextFileWriter::Mode::Append);
    for (int i = 0; i < 20000; ++i) writer.WriteItems({i});  // partly written out already
  }
  EXPECT_EQ(ReadBytes(path), "a\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"log.txt"});
}

}  // namespace
}  // namespace platform::runtime

namespace platform::runtime {
namespace {

// Overwrite replaces written bytes in place, whether they are on the disk already (a write of
// more than the 64 KiB buffer flushed them) or still buffered, and the rest of the file stays:
// the header count of a results file patched once its samples are known.
TEST_F(TextFileWriterTest, OverwriteReplacesWrittenBytesOnTheDiskAndInTheBuffer) {
  const fs::path path = dir_ / "patched.res";
  const std::string filler(70 * 1024, 'x');
  {
    TextFileWriter w(path);
    const long long first = w.Offset();
    w.WriteItems({10000000});
    w.Print(filler);
    w.EndLine();
    const long long last = w.Offset();
    w.WriteItems({200});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 10 + static_cast<long long>(filler.size()) + 2);
    w.Overwrite(first, "     137");  // flushed
    w.Overwrite(last, " 42");        // buffered
    ExpectError(RuntimeError::kBadFileNameOrNumber, [&] { w.Overwrite(w.Offset() - 1, "ab"); },
                "past the end");
    w.Close();
  }
  EXPECT_EQ(ReadBytes(path), "     137\r\n" + filler + "\r\n 42\r\n");
}

}  // namespace
}  // namespace platform::runtime
