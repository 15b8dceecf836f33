// A fresh work folder of the test's own, holding copies of example files: the folder the
// program's settings, databases and files are read from and written to during a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace common::testing {

// A fresh, empty folder in the temporary folder named `prefix`, the process id, "_" and the
// name of the running test (one folder, not nested), so that tests and test programs running side by side never share
// one; whatever an earlier run left there is removed.
inline std::filesystem::path FreshWorkFolder(const std::string& prefix) {
  // A parameterised test's name holds a "/" ("Name/Case"): taken as it is, the folder would
  // be a subfolder, and the empty parent would stay behind once the test removes its folder.
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + test);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Copies the files `names` of the folder `examples` into `folder`.
inline void CopyExamples(const std::filesystem::path& examples,
                         const std::filesystem::path& folder,
                         std::initializer_list<const char*> names) {
  for (const char* name : names) std::filesystem::copy_file(examples / name, folder / name);
}

// Copies every file of the folder `examples` into `folder`, leaving files already there as
// they are.
inline void CopyAllExamples(const std::filesystem::path& examples,
                            const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    const std::filesystem::path target = folder / entry.path().filename();
    if (entry.is_regular_file() && !std::filesystem::exists(target)) {
      std::filesystem::copy_file(entry.path(), target);
    }
  }
}

}  // namespace common::testing
