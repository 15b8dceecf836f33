#include "platform/runtime/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/runtime/codepage.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"

namespace platform::runtime {

namespace {

// The buffer is written out when it grows past this size, and at Close().
constexpr std::size_t kFlushSize = 64 * 1024;

// The run-time error for a failed system call, in the numbers the programs test for.
RuntimeError ErrorFromErrno(int error, bool reading) {
  switch (error) {
    case ENOENT:
      return RuntimeError(reading ? RuntimeError::kFileNotFound : RuntimeError::kPathNotFound);
    case ENOTDIR:
      return RuntimeError(RuntimeError::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return RuntimeError(RuntimeError::kPathFileAccessError);
    case ENAMETOOLONG:
      return RuntimeError(RuntimeError::kBadFileNameOrNumber);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return RuntimeError(RuntimeError::kDiskFull);
    default:
      return RuntimeError(RuntimeError::kDeviceIoError);
  }
}

// Writes all of `data`; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Temporary files are named "<target name>.~<process id>-<count>.tmp" beside the target.
constexpr std::string_view kTempMark = ".~";
constexpr std::string_view kTempEnd = ".tmp";

// A name for the temporary file beside `path` that no other writer of this process uses.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = path;
  temp += std::string(kTempMark) + std::to_string(::getpid()) + "-" +
          std::to_string(++counter) + std::string(kTempEnd);
  return temp;
}

// The temporary files of this process's writers that are open now, by file name (the count
// in the name makes it unique within the process, whatever the folder). A temporary file is
// created and entered under the lock, so a cleanup never takes a file being created for a
// writer as stale.
struct LiveTemporaries {
  std::mutex mutex;
  std::set<std::string> names;
};

LiveTemporaries& Live() {
  static LiveTemporaries live;
  return live;
}

void RemoveLive(const std::filesystem::path& temp) noexcept {
  auto& live = Live();
  const std::lock_guard lock(live.mutex);
  live.names.erase(temp.filename().string());
}

// The value of a run of decimal digits (at least one, nothing else), or nothing.
std::optional<long long> Digits(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The process id of `name` when it is exactly a temporary file name of the target named
// `target`: target, ".~", digits, "-", digits, ".tmp".
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view target) {
  if (name.size() <= target.size() + kTempMark.size() + kTempEnd.size() ||
      name.substr(0, target.size()) != target ||
      name.substr(target.size(), kTempMark.size()) != kTempMark ||
      name.substr(name.size() - kTempEnd.size()) != kTempEnd) {
    return std::nullopt;
  }
  const std::string_view middle = name.substr(
      target.size() + kTempMark.size(),
      name.size() - target.size() - kTempMark.size() - kTempEnd.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<long long> pid = Digits(middle.substr(0, dash));
  if (!pid || !Digits(middle.substr(dash + 1)) || *pid < 1 ||
      *pid > std::numeric_limits<pid_t>::max()) {
    return std::nullopt;
  }
  return static_cast<pid_t>(*pid);
}

// Whether the process `pid` still runs (one that exists but may not be signalled does).
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the temporary files that writes of `path` killed half-way left beside it: regular
// files of exactly the naming pattern of this target whose process has ended, or that belong
// to this process but to no writer open now. Best effort: a folder that cannot be listed, or
// a file that cannot be removed, is left as it is.
void RemoveStaleTemporaries(const std::filesystem::path& path) noexcept {
  try {
    const std::string target = path.filename().string();
    if (target.empty()) return;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const pid_t own = ::getpid();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      const std::optional<pid_t> owner = TemporaryOwner(name, target);
      if (!owner) continue;
      std::error_code statusError;
      if (it->is_symlink(statusError) || !it->is_regular_file(statusError)) continue;
      bool stale = false;
      if (*owner == own) {
        auto& live = Live();
        const std::lock_guard lock(live.mutex);
        stale = !live.names.contains(name);
      } else {
        stale = !ProcessRuns(*owner);
      }
      if (stale) ::unlink(it->path().c_str());
    }
  } catch (...) {
    // Cleaning up is no part of the write.
  }
}

}  // namespace

// --- TextFileWriter

TextFileWriter::TextFileWriter(std::filesystem::path path, Mode mode)
    : path_(std::move(path)), mode_(mode) {
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    throw RuntimeError(RuntimeError::kPathFileAccessError);
  }
  // The temporary file is renamed over the old one, which needs no write permission on it;
  // a file that may not be written is refused here, as opening it would have been.
  if (exists && ::access(path_.c_str(), W_OK) != 0) throw ErrorFromErrno(errno, false);

  if (mode_ == Mode::Append) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) throw ErrorFromErrno(errno, false);
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0) {
      const int error = errno;
      ::close(fd_);
      throw ErrorFromErrno(error, false);
    }
    appendStart_ = opened.st_size;
    RemoveStaleTemporaries(path_);
    return;
  }

  RemoveStaleTemporaries(path_);
  {
    auto& live = Live();
    const std::lock_guard lock(live.mutex);
    for (int attempt = 0; attempt < 100; ++attempt) {
      tempPath_ = TempPathFor(path_);
      fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw ErrorFromErrno(errno, false);
    try {
      live.names.insert(tempPath_.filename().string());
    } catch (...) {
      ::close(fd_);
      fd_ = -1;
      ::unlink(tempPath_.c_str());
      throw;
    }
  }
  // The new file keeps the permissions of the one it replaces (best effort).
  if (exists) (void)::fchmod(fd_, existing.st_mode & 07777);
}

TextFileWriter::~TextFileWriter() {
  if (state_ == State::Open) Abandon();
}

void TextFileWriter::CheckOpen() const {
  if (state_ != State::Open) throw RuntimeError(RuntimeError::kBadFileNameOrNumber);
}

void TextFileWriter::Put(std::string_view text) {
  CheckOpen();
  buffer_ += Utf8ToCp1252(text);
  bool reset = false;
  const int columns = ColumnsAfterLastBreak(text, reset);
  column_ = (reset ? 1 : column_) + columns;
  if (buffer_.size() >= kFlushSize) Flush();
}

void TextFileWriter::NewLine() {
  CheckOpen();
  buffer_ += "\r\n";
  column_ = 1;
  if (buffer_.size() >= kFlushSize) Flush();
}

void TextFileWriter::WriteItems(const std::vector<WriteItem>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    line += items[i].written();
  }
  Put(line);
  NewLine();
}

void TextFileWriter::Flush() {
  const int error = WriteAll(fd_, buffer_);
  flushed_ += static_cast<long long>(buffer_.size());
  buffer_.clear();
  if (error != 0) {
    Abandon();
    throw ErrorFromErrno(error, false);
  }
}

void TextFileWriter::Overwrite(long long offset, std::string_view bytes) {
  CheckOpen();
  const auto size = static_cast<long long>(bytes.size());
  if (offset < 0 || offset + size > Offset()) {
    throw RuntimeError(RuntimeError::kBadFileNameOrNumber);
  }
  // The part already on the disk, at its place in the temporary file. (An appended file is
  // opened O_APPEND, where a positioned write would append: only its buffer is replaced.)
  const long long onDisk = std::min(size, std::max(0LL, flushed_ - offset));
  if (onDisk > 0 && mode_ == Mode::Append) throw RuntimeError(RuntimeError::kBadFileNameOrNumber);
  const long long base = 0;
  for (long long done = 0; done < onDisk;) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, static_cast<std::size_t>(onDisk - done),
                               static_cast<off_t>(base + offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      Abandon();
      throw ErrorFromErrno(error, false);
    }
    done += n;
  }
  if (onDisk < size) {
    buffer_.replace(static_cast<std::size_t>(offset + onDisk - flushed_),
                    static_cast<std::size_t>(size - onDisk), bytes.substr(static_cast<std::size_t>(onDisk)));
  }
}

void TextFileWriter::Abandon() noexcept {
  state_ = State::Failed;
  buffer_.clear();
  if (fd_ >= 0) {
    if (mode_ == Mode::Append) (void)::ftruncate(fd_, appendStart_);
    ::close(fd_);
    fd_ = -1;
  }
  if (mode_ == Mode::Output) {
    ::unlink(tempPath_.c_str());
    RemoveLive(tempPath_);
  }
}

void TextFileWriter::Close() {
  if (state_ != State::Open) return;
  Flush();
  // The data must be on the disk before the name points at it, or a crash right after the
  // rename could leave an empty file where the old one was.
  if (::fsync(fd_) != 0 && errno != EINVAL) {
    const int error = errno;
    Abandon();
    throw ErrorFromErrno(error, false);
  }
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0) {
    // The descriptor is gone, so Abandon cannot cut an appended file back through it: cut it
    // back by name, or a half-written append would stay at the end of the file.
    if (mode_ == Mode::Append) (void)::truncate(path_.c_str(), appendStart_);
    Abandon();
    throw ErrorFromErrno(closeError, false);
  }
  if (mode_ == Mode::Output && ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    Abandon();
    throw ErrorFromErrno(error, false);
  }
  if (mode_ == Mode::Output) RemoveLive(tempPath_);
  state_ = State::Closed;
}

// --- TextFileReader

namespace {

// The piece a reader reads at once, and the read text it keeps before letting it go.
constexpr std::size_t kReadPiece = 64 * 1024;
constexpr std::size_t kKeptReadText = 256 * 1024;

}  // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ErrorFromErrno(errno, true);
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    ::close(fd);
    throw ErrorFromErrno(error, true);
  }
  fd_ = fd;
  bytes_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  // The first piece now: a file that cannot be read fails here, as when it is opened.
  Has(0);
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : text_(std::move(other.text_)),
      fd_(std::exchange(other.fd_, -1)),
      bytes_(other.bytes_),
      pos_(other.pos_),
      itemStart_(other.itemStart_),
      linesLetGo_(other.linesLetGo_),
      itemText_(std::move(other.itemText_)) {}

TextFileReader& TextFileReader::operator=(TextFileReader&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    text_ = std::move(other.text_);
    fd_ = std::exchange(other.fd_, -1);
    bytes_ = other.bytes_;
    pos_ = other.pos_;
    itemStart_ = other.itemStart_;
    linesLetGo_ = other.linesLetGo_;
    itemText_ = std::move(other.itemText_);
  }
  return *this;
}

TextFileReader TextFileReader::FromText(std::string utf8) {
  TextFileReader reader;
  reader.bytes_ = utf8.size();
  reader.text_ = std::move(utf8);
  return reader;
}

bool TextFileReader::ReadOn(std::size_t i) const {
  char piece[kReadPiece];
  while (fd_ >= 0 && i >= text_.size()) {
    const ssize_t n = ::read(fd_, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : 0;
      ::close(fd_);
      fd_ = -1;
      if (error != 0) throw ErrorFromErrno(error, true);
      break;
    }
    // Windows-1252 maps byte by byte, so a piece converts alone.
    text_ += Cp1252ToUtf8(std::string_view(piece, static_cast<std::size_t>(n)));
  }
  return i < text_.size();
}

void TextFileReader::LetGoOfReadText() {
  const std::size_t keep = itemStart_ == std::string::npos ? pos_ : std::min(pos_, itemStart_);
  if (keep < kKeptReadText) return;
  linesLetGo_ += std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(keep), '\n');
  text_.erase(0, keep);
  pos_ -= keep;
  if (itemStart_ != std::string::npos) itemStart_ -= keep;
}

void TextFileReader::SkipBlanks() {
  while (Has(pos_) && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

bool TextFileReader::AtLineEnd() const {
  return Has(pos_) && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void TextFileReader::TakeLineEnd() {
  if (Has(pos_) && text_[pos_] == '\r') {
    ++pos_;
    if (Has(pos_) && text_[pos_] == '\n') ++pos_;
  } else if (Has(pos_) && text_[pos_] == '\n') {
    ++pos_;
  }
}

void TextFileReader::EndItem() {
  SkipBlanks();
  if (Has(pos_) && text_[pos_] == ',') {
    ++pos_;
  } else if (AtLineEnd()) {
    TakeLineEnd();
  }
}

std::string TextFileReader::QuotedText() {
  ++pos_;  // the opening quote
  // Two quotes in a row stand for one quote of the text (see QuotedText below); files that
  // never doubled a quote read as before.
  std::string text;
  for (;;) {
    std::size_t close = pos_;
    for (;;) {
      close = text_.find('"', close);
      if (close != std::string::npos) break;
      close = text_.size();
      if (!Has(close)) break;  // the file ends without the closing quote
    }
    text.append(text_, pos_, close - pos_);
    pos_ = close < text_.size() ? close + 1 : close;
    if (!Has(pos_) || text_[pos_] != '"') break;
    text += '"';
    ++pos_;
  }
  // Whatever stands between the closing quote and the end of the item is skipped.
  while (Has(pos_) && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
  EndItem();
  return text;
}

double TextFileReader::InputNumber() {
  LetGoOfReadText();
  for (;;) {
    SkipBlanks();
    if (!AtLineEnd()) break;
    TakeLineEnd();
  }
  itemText_.clear();
  if (Eof()) throw RuntimeError(RuntimeError::kInputPastEndOfFile);
  itemStart_ = pos_;

  std::string item;
  if (text_[pos_] == '"') {
    item = QuotedText();
    itemText_ = "\"" + item + "\"";
  } else {
    const std::size_t start = pos_;
    while (Has(pos_) && text_[pos_] != ' ' && text_[pos_] != '\t' && text_[pos_] != ',' &&
           !AtLineEnd()) {
      ++pos_;
    }
    item = text_.substr(start, pos_ - start);
    itemText_ = item;
    EndItem();
  }
  if (item.empty()) return 0.0;
  // A number must show a digit before the first character that ends its leading number.
  bool digit = false;
  for (const char c : item) {
    if (c >= '0' && c <= '9') {
      digit = true;
      break;
    }
    if (c != '+' && c != '-' && c != '.' && c != ' ' && c != '\t') break;
  }
  if (!digit) throw RuntimeError(RuntimeError::kTypeMismatch);
  return Val(item);
}

float TextFileReader::InputSingle() {
  const double value = InputNumber();
  // Values from here on round to infinity in single precision.
  if (std::abs(value) >= 0x1.ffffffp+127) throw RuntimeError(RuntimeError::kOverflow);
  return ToSingle(value);
}

int TextFileReader::ItemLine() const {
  if (itemStart_ == std::string::npos) return 0;
  const auto end = text_.begin() + static_cast<std::ptrdiff_t>(itemStart_);
  return 1 + static_cast<int>(linesLetGo_ + std::count(text_.begin(), end, '\n'));
}

std::int16_t TextFileReader::InputInt16() { return CInt(InputNumber()); }
std::int32_t TextFileReader::InputInt32() { return CLng(InputNumber()); }

std::string TextFileReader::InputText() {
  LetGoOfReadText();
  SkipBlanks();
  itemText_.clear();
  if (Eof()) throw RuntimeError(RuntimeError::kInputPastEndOfFile);
  itemStart_ = pos_;
  if (text_[pos_] == '"') {
    std::string quoted = QuotedText();
    itemText_ = "\"" + quoted + "\"";
    return quoted;
  }
  const std::size_t start = pos_;
  while (Has(pos_) && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
  std::size_t end = pos_;
  while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
  std::string text = text_.substr(start, end - start);
  itemText_ = text;
  EndItem();
  return text;
}

std::string TextFileReader::LineInput() {
  LetGoOfReadText();
  if (Eof()) throw RuntimeError(RuntimeError::kInputPastEndOfFile);
  itemStart_ = pos_;
  const std::size_t start = pos_;
  while (Has(pos_) && !AtLineEnd()) ++pos_;
  std::string line = text_.substr(start, pos_ - start);
  TakeLineEnd();
  return line;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';  // doubled, so that the reader gives it back
  }
  quoted += '"';
  return quoted;
}

}  // namespace platform::runtime
