/*
 * Notes which folders are missing at construction and, at destruction, removes those that are
 * empty, so folders that received files stay.
 */
#include "common/batch/staged_outputs.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace common::batch {

namespace fs = std::filesystem;

MadeFolders::MadeFolders(const std::vector<fs::path>& folders) {
  std::error_code ec;
  for (const fs::path& folder : folders) {
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
      if (fs::exists(p, ec) || ec) break;
      missing.push_back(p);
      // A root is its own parent; without this the walk would never end.
      if (p == p.parent_path()) break;
    }
    made_.push_back(std::move(missing));
  }
}

MadeFolders::~MadeFolders() {
  // The later folders first: one of them may lie inside an earlier one.
  for (auto chain = made_.rbegin(); chain != made_.rend(); ++chain) {
    for (const fs::path& p : *chain) {
      std::error_code ec;
      // A folder still holding something ends its chain, since its parents hold it.
      if (!fs::is_empty(p, ec) || ec) break;
      fs::remove(p, ec);
    }
  }
}

}  // namespace common::batch
