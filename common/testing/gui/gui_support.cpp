#include "common/testing/gui/gui_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/ui/events.h"

namespace common::testing {

namespace fs = std::filesystem;

void Settle(int passes) {
  for (int i = 0; i < passes; ++i) platform::ui::DoEvents();
}

fs::path FreshWorkFolder(const std::string& prefix) {
  const fs::path folder =
      fs::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void CopyExamples(const fs::path& examples, const fs::path& folder,
                  std::initializer_list<const char*> names) {
  for (const char* name : names) fs::copy_file(examples / name, folder / name);
}

void CopyAllExamples(const fs::path& examples, const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(examples)) {
    const fs::path target = folder / entry.path().filename();
    if (entry.is_regular_file() && !fs::exists(target)) fs::copy_file(entry.path(), target);
  }
}

}  // namespace common::testing
