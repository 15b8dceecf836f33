// A result table as a CSV file: one header line naming each column with its unit in brackets
// ("a [mm]", "N [cycles]"), then one line per row, the values separated by commas, the decimal
// point a point whatever the locale. Each number is the shortest text that reads back as the
// very value (std::to_chars): a single-precision value as the float it is (3.9, not
// 3.9000001), a double with as many digits as it needs. A value that is not finite is
// written as "nan", "inf" or "-inf" (what strtod reads back). A header text holding a comma
// or a double quote is quoted, the quote doubled (RFC 4180).
//
// The file is written as the other result files are (platform/runtime TextFileWriter): to a
// temporary file beside it that replaces the old file only when whole, lines ending CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace common::csv {

// One value of a table: a double, or a float that is written as the float it is.
using Value = std::variant<double, float>;

struct Table {
  std::vector<std::string> header;       // the column names with their units
  std::vector<std::vector<Value>> rows;  // each as long as the header
};

// The shortest text that reads back as `value` (strtod / strtof).
std::string NumberText(double value);
std::string NumberText(float value);

// The file's text: the header line and the rows, each line ended by CR LF.
std::string CsvText(const Table& table);

// Writes the table to `path`, replacing an older file only when the new one is whole. Throws
// platform::runtime::RuntimeError when the file cannot be written (the old one then stays).
void WriteCsvFile(const std::filesystem::path& path, const Table& table);

}  // namespace common::csv
