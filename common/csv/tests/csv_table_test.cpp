// CSV tables: shortest round-trip numbers, the header line, the file replaced only when whole.
#include "common/csv/csv_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace {

namespace fs = std::filesystem;
using common::csv::CsvText;
using common::csv::NumberText;
using common::csv::Table;

TEST(CsvNumberText, ShortestTextOfFloatsAndDoubles) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {NumberText(3.9f), "3.9"},          // not 3.9000001: the float as the float it is
      {NumberText(3.9), "3.9"},
      {NumberText(0.1f + 0.2f), "0.3"},   // 0.1f + 0.2f is the float nearest 0.3
      {NumberText(0.1 + 0.2), "0.30000000000000004"},  // the double is not 0.3
      {NumberText(22478000.0), "22478000"},
      {NumberText(1e-7f), "1e-07"},
      {NumberText(-2.5), "-2.5"},
      {NumberText(0.0), "0"},
      {NumberText(std::numeric_limits<double>::infinity()), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(CsvNumberText, EveryTextReadsBackAsTheValue) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> exponent(-30, 30);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 20000; ++i) {
    const double d = mantissa(random) * std::pow(10.0, exponent(random));
    const float f = static_cast<float>(d);
    EXPECT_EQ(std::strtod(NumberText(d).c_str(), nullptr), d) << NumberText(d);
    EXPECT_EQ(std::strtof(NumberText(f).c_str(), nullptr), f) << NumberText(f);
    // Never longer than the nine significant digits that any float reads back from.
    char nine[32];
    std::snprintf(nine, sizeof nine, "%.9g", static_cast<double>(f));
    EXPECT_LE(NumberText(f).size(), std::string(nine).size()) << NumberText(f);
  }
}

TEST(CsvText, HeaderLineThenRowsWithCrLf) {
  Table t;
  t.header = {"a [mm]", "N [cycles]", "rank, of \"n\" [-]"};
  t.rows = {{1.5, 1000.0, 1.0f}, {2.25f, 2e6, 2.0f}};
  EXPECT_EQ(CsvText(t),
            "a [mm],N [cycles],\"rank, of \"\"n\"\" [-]\"\r\n"
            "1.5,1000,1\r\n"
            "2.25,2e+06,2\r\n");
}

// The file holds the bytes of CsvText line for line, whatever its lines hold: a header with a
// line end, a lone CR and a lone LF inside its quotes, an empty name, a name beyond ASCII
// (Windows-1252 in the file, as every result file), a row without values, values that are not
// finite, and more rows than the writer buffers at once.
TEST(WriteCsvFile, WritesTheLinesOfCsvTextWhateverTheyHold) {
  const fs::path dir =
      fs::temp_directory_path() / ("csv_table_lines_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Table t;
  t.header = {"a\r\nb [mm]", "lone\rCR", "lone\nLF", "", "\xC2\xB5m \"x\"", "c,d"};
  const double inf = std::numeric_limits<double>::infinity();
  t.rows = {{1.5, -inf, std::nan(""), 1e-300, 3.9f, 0.0f}, {}};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  for (int i = 0; i < 8000; ++i) {
    t.rows.push_back({value(random), static_cast<float>(value(random))});
  }
  const std::string header =
      "\"a\r\nb [mm]\",\"lone\rCR\",\"lone\nLF\",,\"\xC2\xB5m \"\"x\"\"\",\"c,d\"\r\n";
  const std::string text = CsvText(t);
  ASSERT_EQ(text.substr(0, header.size()), header);
  const std::string rows = text.substr(header.size());
  const std::string firstRows = "1.5,-inf,nan,1e-300,3.9,0\r\n\r\n";
  ASSERT_EQ(rows.substr(0, firstRows.size()), firstRows);
  ASSERT_GT(rows.size(), 2u * 64 * 1024);
  common::csv::WriteCsvFile(dir / "lines.csv", t);
  std::ifstream in(dir / "lines.csv", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  // The micro sign as the one byte of Windows-1252.
  const std::string fileHeader =
      "\"a\r\nb [mm]\",\"lone\rCR\",\"lone\nLF\",,\"\xB5m \"\"x\"\"\",\"c,d\"\r\n";
  EXPECT_TRUE(file == fileHeader + rows) << "the file is not the text line for line ("
                                         << file.size() << " bytes for "
                                         << fileHeader.size() + rows.size() << ")";
  // An empty table: the empty header line alone.
  common::csv::WriteCsvFile(dir / "empty.csv", Table{});
  std::ifstream empty(dir / "empty.csv", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(empty)), {}), "\r\n");
  fs::remove_all(dir);
}

TEST(WriteCsvFile, ReplacesTheFileOnlyWhenWhole) {
  const fs::path dir =
      fs::temp_directory_path() / ("csv_table_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "table.csv";
  Table t;
  t.header = {"x [-]"};
  t.rows = {{0.5}};
  common::csv::WriteCsvFile(file, t);
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "x [-]\r\n0.5\r\n");
  // A folder in the way: the write fails and leaves nothing behind.
  EXPECT_THROW(common::csv::WriteCsvFile(dir / "missing" / "t.csv", t),
               platform::runtime::RuntimeError);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1u) << "a temporary file was left behind";
  fs::remove_all(dir);
}

}  // namespace
