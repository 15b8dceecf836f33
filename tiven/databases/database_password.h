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

#include "tiven/records/database_lock.h"

namespace tiven::databases {

inline constexpr const char* kPasswordSettingFileName = "TivenPassword.cfg";
// The iterations a record may ask for. Below 1000 a record is too weak to be taken. Above: each
// check derives the key anew, so the bound keeps one check near a second, while it admits the
// 600,000 that OWASP's Password Storage Cheat Sheet (2023) recommends for PBKDF2-HMAC-SHA-256.
inline constexpr std::uint32_t kMinPasswordIterations = 1000;
inline constexpr std::uint32_t kMaxPasswordIterations = 1'000'000;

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

}  // namespace tiven::databases
