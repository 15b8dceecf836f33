/*
 * Keeps a password as a one-line text record of a PBKDF2 key and checks typed passwords against
 * it. Formatting and parsing are the two directions of one layout: scheme, iteration count, salt
 * and key, joined by $. Reading the setting file goes through the parser and always ends with a
 * record to use, the file's own or the built-in one. DatabaseLock holds that record and the
 * unlocked flag between attempts; an attempt made before any setting is read falls back on the
 * built-in record.
 */
#include "tiven/databases/database_password.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/runtime/text_file.h"
#include "tiven/databases/password_hash.h"

namespace tiven::databases {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// In bytes, the length of one SHA-256 output.
constexpr std::size_t kKeyLength = 32;
// Every Accept of the password box derives the key afresh: at 0.6 to 1.25 microseconds an
// iteration, 1,000,000 keep that check within about a second (the built-in record has 20,000,
// twenty times the 1,000 below which a record is refused as too weak). A record asking for
// more is refused, so that no setting file can freeze the window (10 million took 12.5 s).
constexpr std::uint32_t kMinIterations = kMinPasswordIterations;
constexpr std::uint32_t kMaxIterations = kMaxPasswordIterations;
constexpr std::size_t kMinSalt = 8;

// The hash of the password of earlier releases, derived once with a random 16-byte salt.
constexpr std::string_view kDefaultRecord =
    "pbkdf2-sha256$20000$82e374f5fc6376c1c708b3379174be5f$"
    "29df3d468cfeea23663c16c30524c429eccec7ff3b59f6d45f12103dbb6f9520";

// A view, not a copy: the vector must outlive it and stay unchanged meanwhile.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

PasswordRecord DefaultPasswordRecord() {
  PasswordRecord record;
  // The constant has to keep within the parser's own limits: with a minimum above its 20000
  // iterations, the record would stay as constructed.
  ParsePasswordRecord(kDefaultRecord, record);
  return record;
}

PasswordRecord MakePasswordRecord(std::string_view password, std::vector<std::uint8_t> salt,
                                  std::uint32_t iterations) {
  PasswordRecord record;
  record.iterations = iterations;
  record.salt = std::move(salt);
  // Derived from record.salt, since the parameter has been moved from by now. Iterations and salt
  // are not checked here; values outside the parser's limits give a record that is refused when
  // read back.
  record.key = Pbkdf2HmacSha256(password, AsText(record.salt), iterations, kKeyLength);
  return record;
}

std::string FormatPasswordRecord(const PasswordRecord& record) {
  return std::string(kScheme) + "$" + std::to_string(record.iterations) + "$" +
         ToHex(record.salt.data(), record.salt.size()) + "$" +
         ToHex(record.key.data(), record.key.size());
}

// Fills a local record and moves it out only after the last check, so a refusal leaves the
// caller's record as it was. The reason is written on refusal only.
bool ParsePasswordRecord(std::string_view text, PasswordRecord& record, std::string* why) {
  const auto refuse = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find('$', start);
    // Empty parts are kept: a$$b gives three, and a trailing $ adds a fifth to a whole record,
    // which is then refused.
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  const std::string range = std::to_string(kMinIterations) + " to " +
                            std::to_string(kMaxIterations) + " iterations";
  if (parts.size() != 4 || parts[0] != kScheme) {
    return refuse("it does not hold one record pbkdf2-sha256$<iterations>$<salt hex>$<key hex>");
  }
  std::uint32_t iterations = 0;
  const auto [end, ec] =
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // Asked first because from_chars leaves the count at 0 on overflow; 5000000000 is therefore
  // quoted from the text.
  if (ec == std::errc::result_out_of_range) {
    return refuse("it asks for " + std::string(parts[1]) + " iterations; a record may ask for " +
                  range);
  }
  // The end check refuses 20000x, whose leading digits alone would convert.
  if (ec != std::errc() || end != parts[1].data() + parts[1].size()) {
    return refuse("its iterations \"" + std::string(parts[1]) + "\" are not a whole number");
  }
  if (iterations < kMinIterations || iterations > kMaxIterations) {
    return refuse("it asks for " + std::to_string(iterations) +
                  " iterations; a record may ask for " + range);
  }
  PasswordRecord parsed;
  parsed.iterations = iterations;
  if (!FromHex(parts[2], parsed.salt) || parsed.salt.size() < kMinSalt) {
    return refuse("its salt is not hex of at least " + std::to_string(kMinSalt) + " bytes");
  }
  if (!FromHex(parts[3], parsed.key) || parsed.key.size() != kKeyLength) {
    return refuse("its key is not hex of " + std::to_string(kKeyLength) + " bytes");
  }
  record = std::move(parsed);
  return true;
}

bool VerifyPassword(const PasswordRecord& record, std::string_view typed) {
  // A record without a full key matches no password, and no key is derived for it.
  if (record.key.size() != kKeyLength || record.iterations == 0) return false;
  const std::vector<std::uint8_t> key =
      Pbkdf2HmacSha256(typed, AsText(record.salt), record.iterations, kKeyLength);
  return ConstantTimeEqual(key, record.key);
}

PasswordSettingResult ReadPasswordSetting(const std::filesystem::path& path,
                                          PasswordRecord& record, std::string* why) {
  std::error_code ec;
  // With the error code nothing is thrown; a folder of that name counts as missing too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    record = DefaultPasswordRecord();
    return PasswordSettingResult::kMissing;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // Only the first line counts. An empty file gives an empty line, which the parser refuses.
  std::getline(in, line);
  // The safe writer quotes the text and ends the line with CR LF.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  // The length check keeps a lone quote from serving as both ends.
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
    line = line.substr(1, line.size() - 2);
  PasswordRecord parsed;
  if (!in.is_open() || in.bad()) {
    if (why != nullptr) *why = "it cannot be read";
  } else if (ParsePasswordRecord(line, parsed, why)) {
    record = std::move(parsed);
    return PasswordSettingResult::kRead;
  }
  record = DefaultPasswordRecord();
  return PasswordSettingResult::kRefused;
}

std::string RefusedPasswordSettingText(const std::filesystem::path& path, const std::string& why) {
  return "The password file " + path.string() + " is not used: " + why +
         ".\nThe built-in password stays in force.";
}

void WritePasswordSetting(const std::filesystem::path& path, const PasswordRecord& record) {
  platform::runtime::TextFileWriter writer(path);
  writer.WriteItems({FormatPasswordRecord(record)});
  writer.Close();
}

bool DatabaseLock::TryUnlock(std::string_view typed) {
  if (record_.key.empty()) record_ = DefaultPasswordRecord();
  const bool right = VerifyPassword(record_, typed);
  // Only ever set here: a wrong password after a right one returns false but does not lock again.
  if (right) unlocked_ = true;
  return right;
}

PasswordSettingResult DatabaseLock::ReadSetting(const std::filesystem::path& startFolder,
                                                std::string* why) {
  PasswordRecord record;
  const PasswordSettingResult result =
      ReadPasswordSetting(startFolder / kPasswordSettingFileName, record, why);
  // Replaced whatever the result, so a refused file puts the built-in record in place of an
  // earlier one.
  record_ = std::move(record);
  return result;
}

}  // namespace tiven::databases
