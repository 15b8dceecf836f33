#include "tiven/databases/database_password.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/runtime/text_file.h"
#include "tiven/databases/password_hash.h"

namespace tiven::databases {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kKeyLength = 32;
constexpr std::uint32_t kMinIterations = 1000;
// Every Accept of the password box derives the key afresh: at about 1.25 microseconds an
// iteration, 200,000 keep that check at a quarter of a second (the built-in record has 20,000,
// ten times the 1,000 below which a record is refused as too weak). A record asking for more
// is refused like a damaged one, so that no setting file can freeze the window.
constexpr std::uint32_t kMaxIterations = kMaxPasswordIterations;
constexpr std::size_t kMinSalt = 8;

// The hash of the password of earlier releases, derived once with a random 16-byte salt.
constexpr std::string_view kDefaultRecord =
    "pbkdf2-sha256$20000$82e374f5fc6376c1c708b3379174be5f$"
    "29df3d468cfeea23663c16c30524c429eccec7ff3b59f6d45f12103dbb6f9520";

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

PasswordRecord DefaultPasswordRecord() {
  PasswordRecord record;
  ParsePasswordRecord(kDefaultRecord, record);
  return record;
}

PasswordRecord MakePasswordRecord(std::string_view password, std::vector<std::uint8_t> salt,
                                  std::uint32_t iterations) {
  PasswordRecord record;
  record.iterations = iterations;
  record.salt = std::move(salt);
  record.key = Pbkdf2HmacSha256(password, AsText(record.salt), iterations, kKeyLength);
  return record;
}

std::string FormatPasswordRecord(const PasswordRecord& record) {
  return std::string(kScheme) + "$" + std::to_string(record.iterations) + "$" +
         ToHex(record.salt.data(), record.salt.size()) + "$" +
         ToHex(record.key.data(), record.key.size());
}

bool ParsePasswordRecord(std::string_view text, PasswordRecord& record) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find('$', start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  std::uint32_t iterations = 0;
  const auto [end, ec] =
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  if (ec != std::errc() || end != parts[1].data() + parts[1].size()) return false;
  if (iterations < kMinIterations || iterations > kMaxIterations) return false;
  PasswordRecord parsed;
  parsed.iterations = iterations;
  if (!FromHex(parts[2], parsed.salt) || parsed.salt.size() < kMinSalt) return false;
  if (!FromHex(parts[3], parsed.key) || parsed.key.size() != kKeyLength) return false;
  record = std::move(parsed);
  return true;
}

bool VerifyPassword(const PasswordRecord& record, std::string_view typed) {
  if (record.key.size() != kKeyLength || record.iterations == 0) return false;
  const std::vector<std::uint8_t> key =
      Pbkdf2HmacSha256(typed, AsText(record.salt), record.iterations, kKeyLength);
  return ConstantTimeEqual(key, record.key);
}

PasswordSettingResult ReadPasswordSetting(const std::filesystem::path& path,
                                          PasswordRecord& record) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    record = DefaultPasswordRecord();
    return PasswordSettingResult::kMissing;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  // The safe writer quotes the text and ends the line with CR LF.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
    line = line.substr(1, line.size() - 2);
  PasswordRecord parsed;
  if (!in.bad() && ParsePasswordRecord(line, parsed)) {
    record = std::move(parsed);
    return PasswordSettingResult::kRead;
  }
  record = DefaultPasswordRecord();
  return PasswordSettingResult::kRefused;
}

void WritePasswordSetting(const std::filesystem::path& path, const PasswordRecord& record) {
  platform::runtime::TextFileWriter writer(path);
  writer.WriteItems({FormatPasswordRecord(record)});
  writer.Close();
}

bool DatabaseLock::TryUnlock(std::string_view typed) {
  if (record_.key.empty()) record_ = DefaultPasswordRecord();
  const bool right = VerifyPassword(record_, typed);
  if (right) unlocked_ = true;
  return right;
}

PasswordSettingResult DatabaseLock::ReadSetting(const std::filesystem::path& startFolder) {
  PasswordRecord record;
  const PasswordSettingResult result =
      ReadPasswordSetting(startFolder / kPasswordSettingFileName, record);
  record_ = std::move(record);
  return result;
}

}  // namespace tiven::databases
