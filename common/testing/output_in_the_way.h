// A batch run with every output in place (the output folder's files, the --csv tables and the
// --plots pictures of an earlier run), one of them put in the way: a folder of its name, or a
// file of its name without write permission. Header only, for the tests of both commands.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"

namespace common::batch::testing {

// The files and folders under the outputs' folders "out", "tables" and "pictures" of `folder`
// (their paths relative to it) with their texts.
inline std::map<std::string, std::string> OutputContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* sub : {"out", "tables", "pictures"}) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder / sub, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file()) {
        files[std::filesystem::relative(it->path(), folder).string()] = FileText(it->path());
      } else if (it->is_directory()) {
        files[std::filesystem::relative(it->path(), folder).string() + "/"] = "";
      }
    }
  }
  return files;
}

// Each of `outputs` (paths relative to `folder`, under its folders "out", "tables" and
// "pictures") in the way of a run of `exe` with `args` in turn, as a folder and as a read-only
// file: the run is refused before it starts with exit `unwritable` (3) and a message naming the
// file, and the earlier run's files (one of each output's name) stay as they were, nothing added.
inline void ExpectEachOutputInTheWayRefusesTheRun(const std::filesystem::path& exe,
                                                  const std::filesystem::path& folder,
                                                  const std::vector<std::string>& args,
                                                  const std::vector<std::string>& outputs,
                                                  int unwritable) {
  namespace fs = std::filesystem;
  // A copy of the command that any user can run, and every file of the folder readable.
  const fs::path command = folder / exe.filename();
  fs::copy_file(exe, command, fs::copy_options::overwrite_existing);
  fs::permissions(command, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path() != command) {
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
    }
  }
  for (const std::string& blocked : outputs) {
    for (const bool asFolder : {true, false}) {
      SCOPED_TRACE(blocked + (asFolder ? " as a folder" : " as a read-only file"));
      for (const char* sub : {"out", "tables", "pictures"}) {
        fs::remove_all(folder / sub);
        fs::create_directory(folder / sub);
        fs::permissions(folder / sub, fs::perms::all);
      }
      for (const std::string& name : outputs) {
        const fs::path path = folder / name;
        if (asFolder && name == blocked) {
          fs::create_directory(path);
          std::ofstream(path / "kept") << "a file in the folder in the way";
          continue;
        }
        std::ofstream(path, std::ios::binary) << "of an earlier run: " << name << "\r\n";
        fs::permissions(path, name == blocked ? fs::perms::owner_read | fs::perms::group_read |
                                                    fs::perms::others_read
                                              : fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::group_write |
                                                    fs::perms::others_read | fs::perms::others_write);
      }
      const std::map<std::string, std::string> before = OutputContents(folder);
      const uid_t user = asFolder ? 0 : UserStoppedByPermissions();
      const BatchProcess run = RunBatchProcess(command, args, folder, user);
      EXPECT_EQ(run.status, unwritable) << run.err;
      EXPECT_NE(run.err.find((folder / blocked).string()), std::string::npos) << run.err;
      const std::map<std::string, std::string> after = OutputContents(folder);
      std::string changed;
      for (const auto& [name, text] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != text) changed += " " + name;
      }
      for (const auto& [name, text] : before) {
        if (after.count(name) == 0) changed += " " + name + " (gone)";
      }
      EXPECT_EQ(changed, "") << "the earlier run's files whole, nothing added";
    }
  }
  for (const char* sub : {"out", "tables", "pictures"}) {
    std::error_code ec;
    fs::permissions(folder / sub, fs::perms::owner_all, ec);
  }
}

}  // namespace common::batch::testing
