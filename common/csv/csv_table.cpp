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

std::string CsvText(const Table& table) {
  std::string text;
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    if (i > 0) text += ',';
    text += HeaderText(table.header[i]);
  }
  text += "\r\n";
  for (const std::vector<Value>& row : table.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ',';
      text += std::visit([](auto v) { return NumberText(v); }, row[i]);
    }
    text += "\r\n";
  }
  return text;
}

void WriteCsvFile(const std::filesystem::path& path, const Table& table) {
  platform::runtime::TextFileWriter file(path);
  const std::string text = CsvText(table);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    file.Print(std::string_view(text).substr(start, end - start));
    file.EndLine();
    start = end + 2;
  }
  file.Close();
}

}  // namespace common::csv
