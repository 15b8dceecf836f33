#include "common/loadingdb/history_import.h"

#include "common/loadingdb/first_characters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace common::loadingdb {

namespace {

// How the fields of a file's lines are parted: by commas, semicolons, blanks or tabs with a
// decimal point; or, when the first line of numbers parts its fields by semicolons or tabs, by
// those and blanks, a comma being a decimal separator ("0;12,5" as European spreadsheets and
// loggers write it) and a point still taken.
enum class Parting { kUnknown, kCommas, kDecimalComma };

bool Separator(char c, Parting parting) {
  return c == ';' || c == ' ' || c == '\t' || c == '\r' ||
         (c == ',' && parting != Parting::kDecimalComma);
}

Parting PartingOf(std::string_view line) {
  return line.find_first_of(";\t") != std::string_view::npos ? Parting::kDecimalComma
                                                             : Parting::kCommas;
}

bool Digits(std::string_view text, std::size_t at, std::size_t n) {
  if (at + n > text.size()) return false;
  for (std::size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// A calendar date of ISO 8601, "2024-05-01": the characters it takes, or 0.
std::size_t DateLength(std::string_view text) {
  return Digits(text, 0, 4) && text.size() >= 10 && text[4] == '-' && Digits(text, 5, 2) &&
                 text[7] == '-' && Digits(text, 8, 2)
             ? 10
             : 0;
}

// A time of day, "12:00", "12:00:00" or "12:00:00.125" (a decimal comma too), the hour of one or
// two digits, then a zone ("Z", "+02:00", "-0500") if any: whether it is the whole text.
bool ClockTime(std::string_view text) {
  const auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  std::size_t i = Digits(text, 0, 2) ? 2 : Digits(text, 0, 1) ? 1 : 0;
  if (i == 0 || i >= text.size() || text[i] != ':' || !Digits(text, i + 1, 2)) return false;
  if ((i == 2 && two(0) > 24) || two(i + 1) > 59) return false;
  i += 3;
  if (i < text.size() && text[i] == ':') {
    if (!Digits(text, i + 1, 2) || two(i + 1) > 60) return false;  // 60: a leap second
    i += 3;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
      std::size_t j = i + 1;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      if (j == i + 1) return false;
      i = j;
    }
  }
  if (i == text.size()) return true;
  if (text[i] == 'Z') return i + 1 == text.size();
  if (text[i] != '+' && text[i] != '-') return false;
  const std::string_view zone = text.substr(i + 1);
  return (zone.size() == 2 && Digits(zone, 0, 2)) || (zone.size() == 4 && Digits(zone, 0, 4)) ||
         (zone.size() == 5 && Digits(zone, 0, 2) && zone[2] == ':' && Digits(zone, 3, 2));
}

// A timestamp as loggers write it in their time column: a time of day, a date, or both joined by
// "T" or a blank ("2024-05-01T12:00:00.125", "2024-05-01 12:00:00.125", "12:00:00.125").
bool Timestamp(std::string_view field) {
  const std::size_t date = DateLength(field);
  if (date == 0) return ClockTime(field);
  if (date == field.size()) return true;
  return (field[date] == 'T' || field[date] == ' ') && ClockTime(field.substr(date + 1));
}

// One field as a number: the whole field, a leading '+' allowed (std::from_chars takes none),
// a decimal comma taken as a point when `parting` has one. Why not, or empty; `written` tells a
// number that is written as one but cannot be taken (out of range, not finite: "1e400", "nan",
// "inf") from text that is no number (a column's name).
std::string FieldValue(std::string_view field, Parting parting, double& value, bool& written) {
  written = false;
  std::string_view digits = field;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::string pointed;
  if (parting == Parting::kDecimalComma && digits.find(',') != std::string_view::npos) {
    pointed.assign(digits);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    digits = pointed;
  }
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    written = true;
    return "\"" + std::string(field) + "\" is out of range";
  }
  if (ec != std::errc() || ptr != end || digits.empty()) {
    if (Timestamp(field)) {
      written = true;  // data, not a column's name
      return "\"" + std::string(field) + "\" is a time, not a value";
    }
    return "\"" + std::string(field) + "\" is not a number";
  }
  if (!std::isfinite(value)) {
    written = true;
    return "\"" + std::string(field) + "\" is not a finite number";
  }
  return {};
}

// The fields of `line` into `fields`: a date and a time of day parted by a blank are one field.
void SplitFields(std::string_view line, Parting parting, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Separator(line[i], parting)) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && !Separator(line[j], parting)) ++j;
    if (j - i == 10 && j < line.size() && line[j] == ' ' && DateLength(line.substr(i)) == 10) {
      std::size_t k = j + 1;
      while (k < line.size() && !Separator(line[k], parting)) ++k;
      if (ClockTime(line.substr(j + 1, k - j - 1))) j = k;
    }
    fields.push_back(line.substr(i, j - i));
    i = j;
  }
}

// The value of one line, its fields in `fields`: the field of `column` (from 1), or with no
// column chosen (0) the last of one or two; the first of two or more fields, the time, may be a
// timestamp. `numbers` tells whether the line is written as numbers (see FieldValue) though one
// cannot be taken, so that it is no header. Why the line gives no value, or empty; with no
// column chosen every field is checked, else only the chosen one.
std::string LineValue(const std::vector<std::string_view>& fields, Parting parting, int column,
                      double& value, bool& numbers) {
  numbers = false;
  const auto count = static_cast<int>(fields.size());
  std::string why;
  bool written = false;
  if (column > 0) {
    if (column > count) {
      // A line of numbers (or a timestamp) too short for the column is data, not a header.
      numbers = true;
      for (int i = 0; i < count && numbers; ++i) {
        double ignored = 0.0;
        numbers = FieldValue(fields[static_cast<std::size_t>(i)], parting, ignored, written)
                      .empty() ||
                  written;
      }
      return "no column " + std::to_string(column) + " (the line has " + std::to_string(count) +
             ")";
    }
    why = FieldValue(fields[static_cast<std::size_t>(column - 1)], parting, value, written);
    numbers = written;
    return why;
  }
  double time = 0.0;
  for (int i = count - 1; i >= 0; --i) {  // the last field's value is the one kept
    const std::string_view field = fields[static_cast<std::size_t>(i)];
    if (i == 0 && count > 1 && Timestamp(field)) continue;
    if (std::string error = FieldValue(field, parting, i == count - 1 ? value : time, written);
        !error.empty()) {
      why = std::move(error);  // the first field at fault is named
      numbers = numbers || written;
    }
  }
  return why;
}

std::string LineFault(std::int64_t line, const std::string& text) {
  return "Line " + std::to_string(line) + ": " + text;
}

}  // namespace

namespace {

// Where the points of a reduction go: into `points` while they are no more than `keep`, and
// counted with their extremes whatever their number. Past `keep` the points held are let go, so
// that a signal of more points than a run can take costs the memory of its count alone.
struct PointSink {
  explicit PointSink(std::size_t most) : keep(most) {}
  void Put(float x) {
    max = count == 0 ? x : std::max(max, x);
    min = count == 0 ? x : std::min(min, x);
    ++count;
    if (!dropped && points.size() < keep) {
      points.push_back(x);
    } else if (!dropped) {
      points = {};
      dropped = true;
    }
  }
  std::size_t keep;
  std::vector<float> points;
  std::int64_t count = 0;
  bool dropped = false;  // more points than `keep`: none are held
  float max = 0.0f;
  float min = 0.0f;
};

// The hysteresis filter (GateReversals) over points handed over one at a time; a gate of 0 or
// less hands each point on as it is.
class ReversalGate {
 public:
  ReversalGate(double gate, PointSink& sink) : gate_(gate), sink_(sink) {}
  void Add(float x) {
    if (!(gate_ > 0.0)) {
      sink_.Put(x);
      return;
    }
    if (!started_) {
      started_ = true;
      first_ = high_ = low_ = candidate_ = x;
      sink_.Put(x);
      return;
    }
    if (direction_ == 0) {
      high_ = std::max(high_, x);
      low_ = std::min(low_, x);
      if (static_cast<double>(high_) - static_cast<double>(low_) >= gate_) {
        // x is one of the two extremes; the other is where the signal came back from.
        direction_ = x == high_ ? 1 : -1;
        const float reversal = direction_ > 0 ? low_ : high_;
        if (reversal != first_) sink_.Put(reversal);
        candidate_ = x;
      }
      return;
    }
    if ((direction_ > 0 && x >= candidate_) || (direction_ < 0 && x <= candidate_)) {
      candidate_ = x;  // the excursion goes on
    } else if (std::fabs(static_cast<double>(candidate_) - static_cast<double>(x)) >= gate_) {
      sink_.Put(candidate_);  // it came back far enough: the extreme was a reversal
      candidate_ = x;
      direction_ = -direction_;
    }
  }
  // The end is the last extreme reached.
  void Finish() {
    if (gate_ > 0.0 && direction_ != 0) sink_.Put(candidate_);
  }

 private:
  double gate_;
  PointSink& sink_;
  bool started_ = false;
  int direction_ = 0;        // +1 rising towards a peak, -1 falling towards a valley
  float first_ = 0.0f;       // the first point, always kept
  float candidate_ = 0.0f;   // the extreme of the present excursion
  float high_ = 0.0f;        // before the first reversal: the extremes since the start
  float low_ = 0.0f;
};

// The peaks and valleys of a signal taken value by value, each handed to the gate once it is
// known (TurningPoints over a signal that is never held whole: a file is read in pieces).
class TurningPointBuilder {
 public:
  explicit TurningPointBuilder(ReversalGate& next) : next_(next) {}
  void Add(float x) {
    if (!held_) {
      last_ = x;
      held_ = true;
      return;
    }
    if (x == last_) return;  // equal consecutive values merged
    const int step = x > last_ ? 1 : -1;
    if (direction_ == 0 || step != direction_) {
      next_.Add(last_);  // a turn (or the first move): the run's start stays a turning point
      direction_ = step;
    }
    last_ = x;  // the run goes on (or begins): its end moves
  }
  // The last point, always kept.
  void Finish() {
    if (held_) next_.Add(last_);
    next_.Finish();
  }

 private:
  // `last_` is where the present run began or, while it runs on, its newest value;
  // `direction_` is the way the signal last went (+1 up, -1 down, 0 not yet moved).
  ReversalGate& next_;
  float last_ = 0.0f;
  bool held_ = false;
  int direction_ = 0;
};

}  // namespace

std::vector<float> TurningPoints(const std::vector<float>& signal) {
  PointSink sink(signal.size());
  ReversalGate pass(0.0, sink);
  TurningPointBuilder builder(pass);
  for (const float x : signal) builder.Add(x);
  builder.Finish();
  return std::move(sink.points);
}

// The hysteresis filter (a "racetrack" of width `gate` run along the signal): H. O. Fuchs,
// D. V. Nelson, M. A. Burke, T. L. Toomay, "Shortcuts in cumulative damage analysis", SAE
// Technical Paper 730565 (1973). A reversal is taken only once the signal has come back from
// the extreme by at least the gate; the extreme is then a turning point. Smaller excursions
// are dropped, and the larger cycles keep their full ranges.
//
// The first point is kept as the start of the signal. Until the first reversal is known the
// signal may go either way, so both extremes since the start are followed: once they lie a
// gate apart, the signal has come back by the gate from the extreme it did not just reach,
// and that extreme is the first reversal (unless it is the first point itself). A reversal at
// the start is thus kept wherever it stands, not only once the signal has left a band of one
// gate around its first point.
std::vector<float> GateReversals(const std::vector<float>& points, double gate) {
  if (!(gate > 0.0) || points.size() < 2) return points;
  PointSink sink(points.size());
  ReversalGate filter(gate, sink);
  for (const float x : points) filter.Add(x);
  filter.Finish();
  return std::move(sink.points);
}

namespace {

// A signal file read line by line: each line checked and its value reduced at once into the
// turning points, gated as they come, so that neither the file's text nor its values are held
// whole (a file of 10^7 values costs the memory of its turning points only, and one of more
// turning points than the caller keeps the memory of their count).
class SignalReader {
 public:
  explicit SignalReader(const HistoryImportOptions& options)
      : options_(options),
        sink_(options.keepAtMost > 0 && options.keepAtMost < kMostImportedPoints
                  ? options.keepAtMost
                  : kMostImportedPoints),
        gate_(options.gate, sink_),
        builder_(gate_) {}

  // One line, without its line break. False when the line is refused (error()).
  bool Line(std::string_view line) {
    ++lineNumber_;
    if (lineNumber_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
      line.remove_prefix(3);  // a UTF-8 byte order mark, as spreadsheets write it
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return true;  // blank
    if (line[first] == '#') return true;               // a comment, wherever it stands
    const bool unknown = parting_ == Parting::kUnknown;
    if (unknown) parting_ = PartingOf(line);
    SplitFields(line, parting_, fields_);
    const auto count = static_cast<int>(fields_.size());
    if (count == 0) {  // separators only
      if (unknown) parting_ = Parting::kUnknown;
      return true;
    }
    double value = 0.0;
    bool numbers = false;
    const std::string why = LineValue(fields_, parting_, options_.column, value, numbers);
    const bool header = headerAllowed_;
    headerAllowed_ = false;
    if (!why.empty()) {
      // The first line that is not blank may name the columns; a number that cannot be taken
      // ("nan", "1e400") is no name, and is refused on the first line as on any other.
      if (header && !numbers) {
        parting_ = Parting::kUnknown;  // the first line of numbers tells how fields are parted
        return true;
      }
      return Refuse(why);
    }
    if (count > 2 && options_.column == 0) {
      return Refuse(std::to_string(count) +
                    " columns: choose the column of the values (--history-column N, or the Column box)");
    }
    if (columns_ == 0) columns_ = count;
    if (count != columns_) {
      return Refuse(std::to_string(count) + " column" + (count == 1 ? "" : "s") +
                    " where the lines before have " + std::to_string(columns_));
    }
    const double scaled = value * options_.scale;
    if (!(std::fabs(scaled) <= std::numeric_limits<float>::max())) {
      return Refuse("the value scaled, " + std::to_string(scaled) + ", is beyond single precision");
    }
    builder_.Add(static_cast<float>(scaled));
    ++samples_;
    return true;
  }

  // The lines of `text` (the last one needs no line break). False at the first refused line.
  bool Lines(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      if (!Line(text.substr(pos, end - pos))) return false;
      pos = end + 1;
    }
    return true;
  }

  const std::string& error() const { return error_; }

  // The history of the lines read: the turning points gated, checked against the fewest and
  // the most a history holds.
  HistoryImportOutcome Finish() {
    HistoryImportOutcome outcome;
    outcome.history.samples = samples_;
    builder_.Finish();
    const std::int64_t count = sink_.count;
    if (count < static_cast<std::int64_t>(kFewestImportedPoints)) {
      outcome.error = "The signal has " + std::to_string(count) + " turning point" +
                      (count == 1 ? "" : "s") + " (of " + std::to_string(samples_) +
                      " values" + (options_.gate > 0 ? ", reversals below the gate dropped" : "") +
                      "); a history needs at least " + std::to_string(kFewestImportedPoints) + ".";
      return outcome;
    }
    if (count > static_cast<std::int64_t>(kMostImportedPoints)) {
      outcome.error = "The signal has " + std::to_string(count) +
                      " turning points; a history holds at most " +
                      std::to_string(kMostImportedPoints) + ".";
      return outcome;
    }
    outcome.history.pointCount = count;
    outcome.history.dropped = sink_.dropped;
    outcome.history.points = std::move(sink_.points);
    outcome.history.max = sink_.max;
    outcome.history.min = sink_.min;
    return outcome;
  }

 private:
  bool Refuse(const std::string& why) {
    error_ = LineFault(lineNumber_, why);
    return false;
  }

  const HistoryImportOptions& options_;
  PointSink sink_;
  ReversalGate gate_;
  TurningPointBuilder builder_;
  std::int64_t samples_ = 0;
  std::int64_t lineNumber_ = 0;
  int columns_ = 0;  // the fields of the first line of numbers
  bool headerAllowed_ = true;
  Parting parting_ = Parting::kUnknown;  // from the first line of numbers
  std::vector<std::string_view> fields_;
  std::string error_;
};

HistoryImportOutcome Refused(std::string error) {
  HistoryImportOutcome outcome;
  outcome.error = std::move(error);
  return outcome;
}

}  // namespace

HistoryImportOutcome ImportHistoryText(std::string_view text, const HistoryImportOptions& options) {
  SignalReader reader(options);
  if (!reader.Lines(text)) return Refused(reader.error());
  return reader.Finish();
}

HistoryImportOutcome ImportHistoryFile(const std::filesystem::path& file,
                                       const HistoryImportOptions& options) {
  const auto refuse = [&](const char* why) {
    return Refused("Can't read the history " + file.string() + ": " + why);
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return refuse("no such file");
  if (std::filesystem::is_directory(file, ec)) return refuse("a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("not a readable file");
  // Read in pieces: the lines of each piece are taken, the unfinished last one waits for the
  // next piece.
  SignalReader reader(options);
  constexpr std::size_t kPiece = 1 << 20;
  std::string buffer;
  std::string piece(kPiece, '\0');
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    buffer.append(piece, 0, got);
    const std::size_t lastBreak = buffer.rfind('\n');
    if (lastBreak == std::string::npos) continue;
    if (!reader.Lines(std::string_view(buffer).substr(0, lastBreak + 1))) {
      return Refused(reader.error());
    }
    buffer.erase(0, lastBreak + 1);
  }
  if (in.bad()) return refuse("a read failed");
  if (!reader.Lines(buffer)) return Refused(reader.error());
  return reader.Finish();
}

void DescribeImportedHistory(LoadingDatabase& database, int record, const ImportedHistory& imported,
                             const std::string& name) {
  const auto r = static_cast<std::size_t>(record);
  database.historyPoints.at(r) = static_cast<std::int32_t>(imported.points.size());
  database.historyMax[r] = imported.max;
  database.historyMin[r] = imported.min;
  database.historyName[r] = FirstCharacters(name, kHistoryNameCharacters);
  database.recordTime[r] = 0.0f;
}

}  // namespace common::loadingdb
