// Scratch folders, fixture paths and file bytes for the tests of the simulation result file,
// the evaluation and the statistics.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/runtime/numbers.h"

namespace kavro::simulation::testing {

inline std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kavro_mcs_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The first `lines` lines of `text` (each with its CR LF).
inline std::string FirstLines(const std::string& text, int lines) {
  std::size_t pos = 0;
  for (int i = 0; i < lines && pos != std::string::npos; ++i) {
    pos = text.find("\r\n", pos);
    if (pos != std::string::npos) pos += 2;
  }
  return pos == std::string::npos ? text : text.substr(0, pos);
}

// A run's file: the first 21 header lines of the version -6 fixture, N (the values given, or
// `announced`), line 23, the values and the reference value.
inline std::string RunFile(const std::vector<float>& values, float reference,
                           int announced = -1) {
  std::string text = FirstLines(ReadBytes(DataFile("mcs_v6.res")), 21);
  text += platform::runtime::NumberText(announced < 0 ? static_cast<int>(values.size())
                                                      : announced) +
          "\r\n";
  text += "1500,7.5\r\n";
  for (float v : values) text += platform::runtime::PrintNumber(v) + "\r\n";
  text += platform::runtime::PrintNumber(reference) + "\r\n";
  return text;
}

inline constexpr float kRunOut = 1e30f;

// Forty lives: two immediate failures, 35 failures from 120.91 to 650, three run-outs. The
// hundredths keep every value clear of the bin limits of the histograms the tests build.
inline const std::vector<float> kFortyLives{
    180.71f, 0,       kRunOut, 120.91f, 135.9f,  150.1f,  160.13f, 172.8f,  190.65f, 199.33f,
    205.6f,  214.6f,  222.57f, 230.19f, 238.44f, 245.4f,  251.7f,  260.95f, 268.9f,  275.54f,
    283.45f, 290.29f, 300.08f, 311.07f, 320.47f, 333.34f, 345.39f, 360.85f, 372.52f, 390.55f,
    410.26f, 430.07f, 455.34f, 480.17f, 520.51f, 570.95f, 650,     0,       kRunOut, kRunOut};

}  // namespace kavro::simulation::testing
