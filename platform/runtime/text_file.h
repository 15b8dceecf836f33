// Sequential text files: the writer (free printing and the item writer) and the reader (the
// item reader and the whole-line reader). Text is UTF-8 in memory and Windows-1252 on disk,
// without a byte-order mark; lines end with CR LF. Failures throw RuntimeError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/numbers.h"
#include "platform/runtime/print_line.h"

namespace platform::runtime {

// One item of an item-writer statement: a text, written in double quotes, or a number,
// written in its plain form (NumberText) without blanks.
// A text as a quoted item, so that commas, blanks and line breaks in it read back. A double
// quote inside the text is written twice (as in CSV) and the reader takes the pair as one quote,
// so every text reads back whole; a file with no quote inside a text is written as before.
std::string QuotedText(std::string_view text);

class WriteItem {
 public:
  WriteItem(const char* text) : WriteItem(std::string_view(text)) {}  // NOLINT: implicit
  WriteItem(const std::string& text) : WriteItem(std::string_view(text)) {}  // NOLINT
  WriteItem(std::string_view text) : written_(QuotedText(text)) {}  // NOLINT
  template <NumberValue T>
  WriteItem(T value) : written_(NumberText(value)) {}  // NOLINT

  // The item as it stands in the file ("\"abc\"", "1.5", "-.25").
  const std::string& written() const { return written_; }

 private:
  std::string written_;
};

// A text file opened for writing: a PrintLine for free printing plus the item writer.
//
// Output mode replaces the file safely: everything goes to a temporary file in the same
// folder, and Close() renames it onto the path, so the previous file stays whole until the
// new one is complete. A writer destroyed without Close(), or one that failed, removes its
// temporary file and leaves the previous file as it was. The temporary file is named
// "<name>.~<process id>-<count>.tmp"; a write killed half-way leaves it behind, and the next
// writer of the same path (either mode) removes such files of exactly that pattern for that
// path when their process has ended, or when they belong to this process but to no writer
// open now. Files of running processes, of other targets and of any other name stay.
//
// Append mode opens the file itself (creating it when missing) and adds lines at its end. It
// needs no temporary file: the old content is never rewritten, so a failure cannot damage
// it; the writer cuts the file back to its old length when a write fails or when it is
// destroyed without Close(), so an unfinished append leaves the file as it was.
//
// Errors throw RuntimeError: 76 "Path not found" (missing folder), 75 "Path/File access error"
// (no permission, read-only medium, the path is a folder), 61 "Disk full", 57 "Device I/O
// error" (any other failure), 52 "Bad file name or number" (writing after Close or failure).
class TextFileWriter : public PrintLine {
 public:
  enum class Mode { Output, Append };

  // Opens `path` (creates the temporary file for Output). Throws when that fails.
  explicit TextFileWriter(std::filesystem::path path, Mode mode = Mode::Output);
  ~TextFileWriter() override;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // The item writer: the items at the current column, separated by commas, then the line
  // end. WriteItems({"abc", 1.5}) writes "abc",1.5 and CR LF.
  void WriteItems(const std::vector<WriteItem>& items);

  // Writes what is buffered and commits: for Output renames the temporary file onto the
  // path (replacing the previous file). On failure removes the temporary file (Output) or
  // cuts the file back (Append) and throws. Calling it again, or after a failure, does
  // nothing.
  void Close();

  const std::filesystem::path& path() const { return path_; }

  // The bytes this writer has written so far, on the disk or buffered: where the next one goes.
  long long Offset() const { return flushed_ + static_cast<long long>(buffer_.size()); }

  // Replaces the bytes at `offset` (an Offset() of this writer) by `bytes` of the same number
  // (Windows-1252), on the disk or in the buffer: a header item written before its value was
  // known. A range beyond what was written (or, for Append, already on the disk) throws; a
  // write that fails drops the unfinished file, as a failed Flush does, and throws.
  void Overwrite(long long offset, std::string_view bytes);

 protected:
  void Put(std::string_view text) override;
  void NewLine() override;
  int CurrentColumn() const override { return column_; }

 private:
  enum class State { Open, Closed, Failed };

  void Flush();                 // writes the buffer; on failure Abandon()s and throws
  void Abandon() noexcept;      // drops the unfinished file: temp removed / file cut back
  void CheckOpen() const;

  std::filesystem::path path_;
  std::filesystem::path tempPath_;  // Output only
  Mode mode_;
  State state_ = State::Open;
  int fd_ = -1;
  long long appendStart_ = 0;       // Append: the file's length when opened
  std::string buffer_;              // Windows-1252 bytes not yet written
  long long flushed_ = 0;           // bytes this writer has written to the disk
  int column_ = 1;
};

// A text file read item by item or line by line. The file is opened when the reader is made
// and read in pieces of some tens of kilobytes as the items ask for them; the text before the
// item read last is let go, so a reader holds little more than a piece of a large file
// (Monte Carlo results of millions of lives) whatever its length. A reader is moved, not
// copied.
//
// Item rules (the item reader): blanks and tabs before an item are skipped. A number item
// ends at a blank, a comma or a line end and takes the value of its leading number (Val);
// an item with characters but no digit there ("abc") throws 13 "Type mismatch". A text item
// that begins with a double quote runs to the closing quote (across line ends; to the end of
// the file when there is none) and whatever follows up to the next comma or line end is
// skipped; any other text runs to the next comma or line end and loses its trailing blanks.
// After an item, blanks and then one comma or one line end are taken, so "1 2,3" reads as
// three numbers. An empty item (",,") reads as 0 or "". Before a number, line ends are
// skipped too (blank lines are passed over); before a text they are not: an empty line reads
// as an empty text. A line ends with CR LF, LF or a lone CR; the last line needs no line end.
// Reading when nothing but blanks (and, for numbers, line ends) is left throws 62 "Input
// past end of file".
class TextFileReader {
 public:
  // Reads the file; a missing file throws 53 "File not found", a folder or a file that
  // cannot be read 75 "Path/File access error", any other failure 57.
  explicit TextFileReader(const std::filesystem::path& path);
  ~TextFileReader();
  TextFileReader(TextFileReader&& other) noexcept;
  TextFileReader& operator=(TextFileReader&& other) noexcept;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // A reader over text already in memory (UTF-8), with the same rules as a file.
  static TextFileReader FromText(std::string utf8);

  // The length of the file in bytes when it was opened (of the text for FromText): an upper
  // bound of what it can hold, e.g. of the numbers in it (each takes at least two bytes).
  std::uint64_t Bytes() const { return bytes_; }

  // The next item as a number (double); InputSingle takes it to single precision (6
  // "Overflow" outside its range); InputInt16 and InputInt32 round it to the nearest whole
  // number, halves to even (6 "Overflow" outside the type's range).
  double InputNumber();
  float InputSingle();
  std::int16_t InputInt16();
  std::int32_t InputInt32();

  // The next item as text.
  std::string InputText();

  // The rest of the current line without its line end (CR LF, LF or a lone CR).
  std::string LineInput();

  // True when nothing is left to read.
  bool Eof() const { return !Has(pos_); }

  // The line (from 1) on which the last item read began, for a message that names it. Lines
  // are counted by their LF (CR LF or LF): a lone CR, which the writers put between two items
  // of one line, starts no new line here. 0 before the first item.
  int ItemLine() const;

  // The last item read as the file holds it (a quoted text with its quotes, a number item as
  // written), also when it could not be read: a message names the value that was refused.
  const std::string& ItemText() const { return itemText_; }

 private:
  TextFileReader() = default;

  // Whether text_ holds index i, reading on from the file as far as that needs.
  bool Has(std::size_t i) const { return i < text_.size() || ReadOn(i); }
  bool ReadOn(std::size_t i) const;
  // Before an item: lets go of the text before the item read last (and before pos_) once it
  // is long, counting its line ends for ItemLine.
  void LetGoOfReadText();

  void SkipBlanks();
  bool AtLineEnd() const;
  void TakeLineEnd();
  void EndItem();
  std::string QuotedText();

  // The text read so far from where it was let go (UTF-8) and the open file it comes from
  // (-1 once it is all read, or for FromText); both grow as Has reads on, also in a const
  // reader (Eof, ItemLine).
  mutable std::string text_;
  mutable int fd_ = -1;
  std::uint64_t bytes_ = 0;
  std::size_t pos_ = 0;
  std::size_t itemStart_ = std::string::npos;  // where the last item read began
  std::int64_t linesLetGo_ = 0;                 // line ends in the text let go
  std::string itemText_;                        // the last item as the file holds it
};

}  // namespace platform::runtime
