// The editing password of the strain-life material database.
//
// The password is never kept in the clear: what the program holds is a salted PBKDF2-HMAC-
// SHA-256 record, "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". The built-in record is
// the hash of the password users have always had, worked out once when this code was written,
// so the word itself appears nowhere in the program. A record in the setting file
// "TivenPassword.cfg" in the start folder takes its place, so the password can be changed
// without rebuilding the program. A typed password is checked by deriving its key with the
// record's salt and iterations and comparing the keys in constant time.
//
// DatabaseLock is the one flag of a run: locked at start-up, unlocked by the first right
// password and never locked again in that run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tiven::databases {

inline constexpr const char* kPasswordSettingFileName = "TivenPassword.cfg";
// The iterations a record may ask for. Below 1000 a record is too weak to be taken. Above: each
// check derives the key anew, so the bound keeps one check near a second, while it admits the
// 600,000 that OWASP's Password Storage Cheat Sheet (2023) recommends for PBKDF2-HMAC-SHA-256.
inline constexpr std::uint32_t kMinPasswordIterations = 1000;
inline constexpr std::uint32_t kMaxPasswordIterations = 1'000'000;

struct PasswordRecord {
  std::uint32_t iterations = 0;
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> key;  // 32 bytes
};

// The built-in record (the password existing users know).
PasswordRecord DefaultPasswordRecord();

// A record for `password` with the given salt (at least 8 bytes) and iterations
// (kMinPasswordIterations to kMaxPasswordIterations).
PasswordRecord MakePasswordRecord(std::string_view password, std::vector<std::uint8_t> salt,
                                  std::uint32_t iterations);

std::string FormatPasswordRecord(const PasswordRecord& record);
// False (and `record` untouched) for text that is not a whole, sound record; `why`, when given,
// then receives the reason as a user reads it ("it asks for 2000000 iterations, ...").
bool ParsePasswordRecord(std::string_view text, PasswordRecord& record,
                         std::string* why = nullptr);

// True when `typed` is the password of `record`: the whole text, case by case.
bool VerifyPassword(const PasswordRecord& record, std::string_view typed);

enum class PasswordSettingResult {
  kRead,     // the file's record is taken
  kMissing,  // no file: the built-in record
  kRefused,  // the file is not one sound record: the built-in record, and the file is kept
};

// Reads the setting file into `record`; for kMissing and kRefused `record` becomes the
// built-in record, and for kRefused `why` (when given) receives the reason. Never throws.
PasswordSettingResult ReadPasswordSetting(const std::filesystem::path& path,
                                          PasswordRecord& record, std::string* why = nullptr);

// The message that tells the user a setting file was refused: the file, the reason and the
// password that stays in force.
std::string RefusedPasswordSettingText(const std::filesystem::path& path, const std::string& why);
inline constexpr char kPasswordSettingTitle[] = " Material Database Password";

// Writes `record` to the setting file through the safe writer (the old file stays whole until
// the new one is complete). Throws platform::runtime::RuntimeError when it cannot be written.
void WritePasswordSetting(const std::filesystem::path& path, const PasswordRecord& record);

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
