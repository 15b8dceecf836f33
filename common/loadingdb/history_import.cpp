#include "common/loadingdb/history_import.h"

#include "common/loadingdb/first_characters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace common::loadingdb {

namespace {

bool Separator(char c) { return c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r'; }

// One field as a number: the whole field, a leading '+' allowed (std::from_chars takes none).
// Why not, or empty; `written` tells a number that is written as one but cannot be taken (out of
// range, not finite: "1e400", "nan", "inf") from text that is no number (a column's name).
std::string FieldValue(std::string_view field, double& value, bool& written) {
  written = false;
  std::string_view digits = field;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    written = true;
    return "\"" + std::string(field) + "\" is out of range";
  }
  if (ec != std::errc() || ptr != end || digits.empty()) {
    return "\"" + std::string(field) + "\" is not a number";
  }
  if (!std::isfinite(value)) {
    written = true;
    return "\"" + std::string(field) + "\" is not a finite number";
  }
  return {};
}

// The fields of one line: `count` gets how many there are, `value` the value of the last,
// `numbers` whether a field that cannot be taken is written as a number (see FieldValue).
// Why a field is not a number, or empty.
std::string LineValue(std::string_view line, double& value, int& count, bool& numbers) {
  count = 0;
  numbers = false;
  std::size_t i = 0;
  std::string why;
  while (i < line.size()) {
    while (i < line.size() && Separator(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && !Separator(line[j])) ++j;
    ++count;
    bool written = false;
    if (std::string error = FieldValue(line.substr(i, j - i), value, written); !error.empty()) {
      if (why.empty()) why = std::move(error);
      numbers = numbers || written;
    }
    i = j;
  }
  return why;
}

std::string LineFault(std::int64_t line, const std::string& text) {
  return "Line " + std::to_string(line) + ": " + text;
}

}  // namespace

std::vector<float> TurningPoints(const std::vector<float>& signal) {
  std::vector<float> out;
  if (signal.empty()) return out;
  out.push_back(signal.front());
  // The direction the signal last went (+1 up, -1 down, 0 not yet moved); the last point of
  // `out` is where the present run began or, while it runs on, is replaced by its newest value.
  int direction = 0;
  for (std::size_t i = 1; i < signal.size(); ++i) {
    const float x = signal[i];
    const float last = out.back();
    if (x == last) continue;  // equal consecutive values merged
    const int step = x > last ? 1 : -1;
    if (direction == 0 || step != direction) {
      out.push_back(x);  // a turn (or the first move): the run's start stays a turning point
      direction = step;
    } else {
      out.back() = x;  // the run goes on: its end moves
    }
  }
  return out;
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
  std::vector<float> out;
  const float first = points.front();
  out.push_back(first);
  int direction = 0;        // +1 rising towards a peak, -1 falling towards a valley
  float candidate = first;  // the extreme of the present excursion
  float high = first;       // before the first reversal: the extremes since the start
  float low = first;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float x = points[i];
    if (direction == 0) {
      high = std::max(high, x);
      low = std::min(low, x);
      if (static_cast<double>(high) - static_cast<double>(low) >= gate) {
        // x is one of the two extremes; the other is where the signal came back from.
        direction = x == high ? 1 : -1;
        const float reversal = direction > 0 ? low : high;
        if (reversal != first) out.push_back(reversal);
        candidate = x;
      }
      continue;
    }
    if ((direction > 0 && x >= candidate) || (direction < 0 && x <= candidate)) {
      candidate = x;  // the excursion goes on
    } else if (std::fabs(static_cast<double>(candidate) - static_cast<double>(x)) >= gate) {
      out.push_back(candidate);  // it came back far enough: the extreme was a reversal
      candidate = x;
      direction = -direction;
    }
  }
  if (direction != 0) out.push_back(candidate);
  return out;
}

HistoryImportOutcome ImportHistoryText(std::string_view text, const HistoryImportOptions& options) {
  HistoryImportOutcome outcome;
  // A UTF-8 byte order mark, as spreadsheets write it, is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<float> signal;
  // Lines are about ten bytes or more: room for all values at once.
  signal.reserve(text.size() / 8 + 1);
  std::int64_t lineNumber = 0;
  int columns = 0;  // the fields of the first line of numbers
  bool headerAllowed = true;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (end == text.size() && line.empty()) break;  // after the last line break
    ++lineNumber;
    double value = 0.0;
    int count = 0;
    bool numbers = false;
    const std::string why = LineValue(line, value, count, numbers);
    if (count == 0) continue;  // blank
    const bool header = headerAllowed;
    headerAllowed = false;
    if (!why.empty()) {
      // The first line that is not blank may name the columns; a number that cannot be taken
      // ("nan", "1e400") is no name, and is refused on the first line as on any other.
      if (header && !numbers) continue;
      outcome.error = LineFault(lineNumber, why);
      return outcome;
    }
    if (count > 2) {
      outcome.error = LineFault(lineNumber, "more than two columns (a value, or time and value)");
      return outcome;
    }
    if (columns == 0) columns = count;
    if (count != columns) {
      outcome.error =
          LineFault(lineNumber, std::to_string(count) + " column" + (count == 1 ? "" : "s") +
                                    " where the lines before have " + std::to_string(columns));
      return outcome;
    }
    const double scaled = value * options.scale;
    if (!(std::fabs(scaled) <= std::numeric_limits<float>::max())) {
      outcome.error = LineFault(lineNumber, "the value scaled, " + std::to_string(scaled) +
                                                ", is beyond single precision");
      return outcome;
    }
    signal.push_back(static_cast<float>(scaled));
  }
  outcome.history.samples = static_cast<std::int64_t>(signal.size());
  std::vector<float> points = GateReversals(TurningPoints(signal), options.gate);
  if (points.size() < kFewestImportedPoints) {
    outcome.error = "The signal has " + std::to_string(points.size()) + " turning point" +
                    (points.size() == 1 ? "" : "s") + " (of " + std::to_string(signal.size()) +
                    " values" + (options.gate > 0 ? ", reversals below the gate dropped" : "") +
                    "); a history needs at least " + std::to_string(kFewestImportedPoints) + ".";
    return outcome;
  }
  if (points.size() > kMostImportedPoints) {
    outcome.error = "The signal has " + std::to_string(points.size()) +
                    " turning points; a history holds at most " +
                    std::to_string(kMostImportedPoints) + ".";
    return outcome;
  }
  float max = points.front();
  float min = points.front();
  for (const float p : points) {
    max = std::max(max, p);
    min = std::min(min, p);
  }
  outcome.history.points = std::move(points);
  outcome.history.max = max;
  outcome.history.min = min;
  return outcome;
}

HistoryImportOutcome ImportHistoryFile(const std::filesystem::path& file,
                                       const HistoryImportOptions& options) {
  const auto refuse = [&](const char* why) {
    HistoryImportOutcome outcome;
    outcome.error = "Can't read the history " + file.string() + ": " + why;
    return outcome;
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return refuse("no such file");
  if (std::filesystem::is_directory(file, ec)) return refuse("a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("not a readable file");
  std::string text;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec) text.reserve(static_cast<std::size_t>(size));
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return refuse("a read failed");
  return ImportHistoryText(text, options);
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
