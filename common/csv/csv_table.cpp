#include "common/csv/csv_table.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/runtime/text_file.h"

namespace common::csv {

namespace {

template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char text[64];
  // Without a format: the shortest text that reads back as the value, in fixed or exponent
  // notation, whichever is shorter.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  if (r.ec != std::errc()) return "nan";
  return std::string(text, r.ptr);
}

std::string HeaderText(const std::string& name) {
  if (name.find_first_of(",\"\r\n") == std::string::npos) return name;
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }

namespace {

// The header line and the line of a row, without their line ends.
std::string HeaderLine(const Table& table) {
  std::string line;
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    if (i > 0) line += ',';
    line += HeaderText(table.header[i]);
  }
  return line;
}

std::string RowLine(const std::vector<Value>& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    line += std::visit([](auto v) { return NumberText(v); }, row[i]);
  }
  return line;
}

}  // namespace

std::string CsvText(const Table& table) {
  std::string text = HeaderLine(table) + "\r\n";
  for (const std::vector<Value>& row : table.rows) {
    text += RowLine(row);
    text += "\r\n";
  }
  return text;
}

void WriteCsvFile(const std::filesystem::path& path, const Table& table) {
  platform::runtime::TextFileWriter file(path);
  // Line by line as CsvText makes them (a line end inside a quoted header goes through as it
  // stands): one pass over the rows, nothing searched in the text.
  file.Print(HeaderLine(table));
  file.EndLine();
  for (const std::vector<Value>& row : table.rows) {
    file.Print(RowLine(row));
    file.EndLine();
  }
  file.Close();
}

}  // namespace common::csv
