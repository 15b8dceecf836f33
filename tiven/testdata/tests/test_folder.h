// A fresh folder per test, removed afterwards, and the fixtures of tests/data.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tiven::testdata::testing {

namespace fs = std::filesystem;

// Resolves a fixture name against the tests/data folder, whose path the build passes in as
// FS_TEST_DATA_DIR.
inline fs::path Fixture(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

inline std::string FileBytes(const fs::path& path) {
  // Binary mode keeps carriage returns and line feeds as stored; a file that cannot be opened
  // reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      // Parameterized tests carry slashes in their names, which would otherwise split the name
      // into nested folders.
      if (c == '/') c = '_';
    }
    // The process id keeps test processes running side by side out of each other's folders.
    folder_ =
        fs::temp_directory_path() / ("tiven_testdata_" + std::to_string(::getpid()) + "_" + name);
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

}  // namespace tiven::testdata::testing
