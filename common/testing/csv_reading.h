// A CSV file read back for the tests of the result tables: its header names (quoted names
// unquoted) and its rows of numbers as strtod reads them, each field checked to be one number
// and nothing else.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace common::testing {

struct CsvRead {
  std::vector<std::string> header;
  std::vector<std::vector<double>> rows;
  std::string error;  // the first field that is not a number, or lines not ended by CR LF
};

inline std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

inline CsvRead ReadCsv(const std::filesystem::path& path) {
  CsvRead read;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      read.error = "a line not ended by CR LF";
      break;
    }
    const std::vector<std::string> fields = CsvFields(text.substr(start, end - start));
    start = end + 2;
    if (first) {
      read.header = fields;
      first = false;
      continue;
    }
    std::vector<double> row;
    for (const std::string& f : fields) {
      char* stop = nullptr;
      const double v = std::strtod(f.c_str(), &stop);
      if (f.empty() || *stop != '\0') {
        if (read.error.empty()) read.error = "not a number: \"" + f + "\"";
      }
      row.push_back(v);
    }
    read.rows.push_back(std::move(row));
  }
  return read;
}

}  // namespace common::testing
