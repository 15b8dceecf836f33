// The editing lock of the strain-life material database, a record of the state object: the
// salted record of the password in force and whether the database is unlocked. The lock is
// locked at start-up, unlocked by the first right password and never locked again in that run.
// Checking a password and reading the setting file are in tiven/databases/database_password.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tiven::databases {

struct PasswordRecord {
  std::uint32_t iterations = 0;
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> key;  // 32 bytes
};

enum class PasswordSettingResult {
  kRead,     // the file's record is taken
  kMissing,  // no file: the built-in record
  kRefused,  // the file is not one sound record: the built-in record, and the file is kept
};

class DatabaseLock {
 public:
  // Holds the built-in record (taken when first needed, so a state object that never checks
  // a password needs nothing of this library).
  DatabaseLock() = default;
  explicit DatabaseLock(PasswordRecord record) : record_(std::move(record)) {}

  bool unlocked() const { return unlocked_; }
  // Checks the typed text; a right one unlocks for the rest of the run. A wrong one leaves the
  // lock as it was (so an unlocked database stays unlocked).
  bool TryUnlock(std::string_view typed);
  void SetRecord(PasswordRecord record) { record_ = std::move(record); }

  // Takes the record of the setting file TivenPassword.cfg in `startFolder` (the built-in
  // one when there is none or it is not sound; `why` then receives the reason it was not). The
  // lock stays as it was (locked at start-up).
  PasswordSettingResult ReadSetting(const std::filesystem::path& startFolder,
                                    std::string* why = nullptr);

 private:
  PasswordRecord record_;  // an empty record stands for the built-in one
  bool unlocked_ = false;
};

}  // namespace tiven::databases
