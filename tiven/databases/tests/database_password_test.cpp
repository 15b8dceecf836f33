/*
 * Checks the password check of the databases from its hash primitives up to the setting file. The
 * lowest layer, SHA-256, HMAC and PBKDF2, is held to published values, because the records above
 * it are only as good as the derived key. Next come the records: the built-in one, their one-line
 * text form, and the limits on iterations, salt and key. Last, a fixture writes real files in a
 * temporary folder and follows a record from the file into a DatabaseLock. The built-in password
 * is found by a search whose result two tests share, so they need no set order.
 */
#include "tiven/databases/database_password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tiven/databases/password_hash.h"

namespace tiven::databases {
namespace {

std::string Hex(const Sha256Digest& d) { return ToHex(d.data(), d.size()); }
std::string Hex(const std::vector<std::uint8_t>& d) { return ToHex(d.data(), d.size()); }

// FIPS 180-4 examples and the NIST short-message values.
TEST(PasswordHash, Sha256PublishedValues) {
  // The third message is 56 bytes: with the 0x80 byte and the 8-byte length it needs 65, one more
  // than a 64-byte block, so the padding spills into a second block. The million letters fill
  // 15625 blocks exactly and leave a last block of padding alone.
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // A failure prints the size, since printing the message could put a million letters in the log.
  for (const auto& c : cases) EXPECT_EQ(Hex(Sha256(c.message)), c.digest) << c.message.size();
}

// RFC 4231 test cases 1, 2 and 6 (a key longer than the block is hashed first).
TEST(PasswordHash, HmacSha256Rfc4231) {
  const struct {
    std::string key, message;
    const char* mac;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(HmacSha256(c.key, c.message)), c.mac) << c.message;
}

// The published PBKDF2-HMAC-SHA-256 vectors (RFC 7914 section 11 and the RFC 6070 inputs).
TEST(PasswordHash, Pbkdf2HmacSha256PublishedVectors) {
  // One, two and 4096 iterations test the chain of XORed HMACs. The lengths test the output blocks
  // of 32 bytes: 64 takes two whole blocks, while 40 takes one and the first 8 bytes of the
  // second.
  const struct {
    std::string password, salt;
    std::uint32_t iterations;
    std::size_t length;
    const char* key;
  } cases[] = {
      {"password", "salt", 1, 32,
       "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 2, 32,
       "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", "salt", 4096, 32,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.key)
        << c.password << " " << c.iterations;
}

// A shorter value that agrees as far as it goes must still be unequal, or a truncated key would
// match. Two empty values count as equal.
TEST(PasswordHash, ConstantTimeEqualComparesWholeStrings) {
  EXPECT_TRUE(ConstantTimeEqual({1, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(ConstantTimeEqual({1, 2, 3}, {1, 2, 4}));
  EXPECT_FALSE(ConstantTimeEqual({1, 2, 3}, {1, 2}));
  EXPECT_TRUE(ConstantTimeEqual({}, {}));
}

// The built-in record is the password users have always had: exactly one word of two lower-case
// letters matches it. The word is found here by search so that it is written nowhere.
std::string SearchDefaultPassword() {
  const PasswordRecord record = DefaultPasswordRecord();
  std::string found;
  // The search goes on after a match, so that a second matching word would show in the count. That
  // costs all 26 * 26 = 676 key derivations.
  int matches = 0;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) {
      // The braces make a word of the two letters; parentheses would mean a count and a character,
      // 97 copies of b for a = 'a'.
      const std::string word{a, b};
      if (VerifyPassword(record, word)) {
        found = word;
        ++matches;
      }
    }
  // ASSERT_EQ needs a function returning void, so this check only records the failure. With no
  // match the caller gets an empty string and has to check the size itself.
  EXPECT_EQ(matches, 1);
  return found;
}

const std::string& FindDefaultPassword() {
  // The static is set once per process, so a wrong number of matches is reported only in the test
  // that calls this first.
  static const std::string word = SearchDefaultPassword();  // the search takes seconds
  return word;
}

TEST(DatabasePassword, BuiltInRecordHoldsTheLongStandingPasswordExactly) {
  const PasswordRecord record = DefaultPasswordRecord();
  EXPECT_EQ(record.key.size(), 32u);
  EXPECT_GE(record.salt.size(), 16u);
  EXPECT_GE(record.iterations, 10000u);
  const std::string word = FindDefaultPassword();
  // This must stop the test, because the wrong words below index the first two letters.
  ASSERT_EQ(word.size(), 2u);
  std::string upper = word;
  // The shift holds only for a to z, which is what the search tries: 'c' - 'a' + 'A' is 'C'.
  for (char& ch : upper) ch = static_cast<char>(ch - 'a' + 'A');
  // Exact comparison: another case, a blank before or after, or an extra letter is refused.
  for (const std::string& wrong :
       {upper, std::string(1, upper[0]) + word[1], " " + word, word + " ", word + "x",
        std::string(1, word[0]), std::string()})
    EXPECT_FALSE(VerifyPassword(record, wrong)) << "'" << wrong << "'";
}

TEST(DatabasePassword, RecordTextRoundTripsAndDamagedTextIsRefused) {
  // The bytes 0 to 15 appear in the expected text as 00 01 02 up to 0f, so a swapped or dropped
  // byte is easy to see.
  std::vector<std::uint8_t> salt(16);
  for (int i = 0; i < 16; ++i) salt[i] = static_cast<std::uint8_t>(i);
  const PasswordRecord made = MakePasswordRecord("Secret-9", salt, 1000);
  const std::string text = FormatPasswordRecord(made);
  // This pins the stored layout: scheme, iterations in decimal, salt and key in lower-case hex,
  // parted by $.
  EXPECT_EQ(text,
            "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
            "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29");
  PasswordRecord parsed;
  ASSERT_TRUE(ParsePasswordRecord(text, parsed));
  EXPECT_TRUE(VerifyPassword(parsed, "Secret-9"));
  EXPECT_FALSE(VerifyPassword(parsed, "secret-9"));

  const PasswordRecord before = DefaultPasswordRecord();
  // From the third text on, each spoils one thing in the good record: the scheme, iterations too
  // low, too high (4000000000 still fits 32 unsigned bits) or with a letter behind them, a salt of
  // 2 bytes, a key of 3, a digit g that is not hex, and a $ too many at the end.
  for (const char* bad : {
           "",
           "Secret-9",
           "pbkdf2-sha1$1000$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$999$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$4000000000$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$1000x$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$1000$0001$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$75dd0a",
           "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0g$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29",
           "pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
           "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29$",
       }) {
    // The record starts with a known key, so the comparison shows that a refused text did not
    // overwrite it.
    PasswordRecord record = before;
    EXPECT_FALSE(ParsePasswordRecord(bad, record)) << bad;
    EXPECT_EQ(record.key, before.key) << bad;
  }
}

// Each Accept of the password box derives the key with the record's iterations: a record that
// asks for more than one check can afford (10 million took 12.5 s a check) is refused as a
// damaged one; the bound itself, OWASP's recommended 600,000 and the built-in 20,000 are taken.
TEST(DatabasePassword, RecordsAskingForMoreWorkThanOneCheckAffordsAreRefused) {
  // This key was derived with 1000 iterations, yet it serves every count here: parsing has no
  // password and so cannot compare keys.
  const std::string tail =
      "$000102030405060708090a0b0c0d0e0f$"
      "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29";
  const struct {
    const char* iterations;
    bool taken;
  } cases[] = {
      {"999", false},      {"1000", true},      {"20000", true},       {"200001", true},
      {"600000", true},    {"1000000", true},   {"1000001", false},    {"10000000", false},
  };
  // The table's edges, 1000000 taken and 1000001 refused, are written out as numbers; a change of
  // the constant has to be carried into them.
  EXPECT_EQ(kMaxPasswordIterations, 1000000u);
  for (const auto& c : cases) {
    PasswordRecord record;
    EXPECT_EQ(ParsePasswordRecord(std::string("pbkdf2-sha256$") + c.iterations + tail, record),
              c.taken)
        << c.iterations;
  }
  EXPECT_LE(DefaultPasswordRecord().iterations, kMaxPasswordIterations);
}

// Gives each test a folder of its own, named after the test, so that no setting file of one is
// seen by another.
class PasswordSettingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tiven_password_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left; a folder that does not exist is
    // no error.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PasswordSettingFile, AnotherPasswordsRecordTakesThePlaceOfTheBuiltInOne) {
  const std::filesystem::path path = dir_ / kPasswordSettingFileName;
  PasswordRecord record;
  // A missing file is a result of its own, not a refusal, and the record still comes back filled
  // with the built-in one.
  EXPECT_EQ(ReadPasswordSetting(path, record), PasswordSettingResult::kMissing);
  EXPECT_EQ(record.key, DefaultPasswordRecord().key);

  const std::string newPassword = "Kerf-Lathe-42";
  WritePasswordSetting(path, MakePasswordRecord(newPassword, std::vector<std::uint8_t>(16, 7), 2000));
  ASSERT_EQ(ReadPasswordSetting(path, record), PasswordSettingResult::kRead);
  DatabaseLock lock(record);
  const std::string oldPassword = FindDefaultPassword();
  EXPECT_FALSE(lock.TryUnlock(oldPassword));
  EXPECT_FALSE(lock.unlocked());
  EXPECT_TRUE(lock.TryUnlock(newPassword));
  EXPECT_TRUE(lock.unlocked());
  // Once unlocked the run stays unlocked; a wrong word later does not lock again.
  EXPECT_FALSE(lock.TryUnlock("wrong"));
  // TryUnlock tells whether this word matched, unlocked() whether an earlier one did, so the two
  // differ here.
  EXPECT_TRUE(lock.unlocked());

  // The file holds the hash, never the password.
  std::ifstream in(path, std::ios::binary);
  // The empty braces stand for the default-constructed iterator, which marks the end of the
  // stream.
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content.find(newPassword), std::string::npos);
  // Finding the record's start also shows that the password was not missed merely because the file
  // was empty.
  EXPECT_NE(content.find("pbkdf2-sha256$2000$"), std::string::npos);
}

// A setting file that is not taken gives the reason a user can act on, and the message names
// the file.
TEST_F(PasswordSettingFile, ARefusedSettingSaysWhy) {
  const std::filesystem::path path = dir_ / kPasswordSettingFileName;
  const std::string salt = "000102030405060708090a0b0c0d0e0f";
  const std::string key = "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29";
  // The first record is in quotes and ends with CR LF, yet is refused for its iterations, so that
  // wrapping is accepted. 99999999999 is beyond 32 bits but must be quoted as written, not wrapped
  // round. 2e5 is refused although it could be read as 200000. Dropping two hex digits leaves a
  // key of 31 bytes.
  const struct {
    std::string content;
    const char* why;
  } cases[] = {
      {"\"pbkdf2-sha256$2000000$" + salt + "$" + key + "\"\r\n",
       "it asks for 2000000 iterations; a record may ask for 1000 to 1000000 iterations"},
      {"pbkdf2-sha256$999$" + salt + "$" + key,
       "it asks for 999 iterations; a record may ask for 1000 to 1000000 iterations"},
      {"pbkdf2-sha256$99999999999$" + salt + "$" + key,
       "it asks for 99999999999 iterations; a record may ask for 1000 to 1000000 iterations"},
      {"pbkdf2-sha256$2e5$" + salt + "$" + key, "its iterations \"2e5\" are not a whole number"},
      {"pbkdf2-sha256$20000$0001$" + key, "its salt is not hex of at least 8 bytes"},
      {"pbkdf2-sha256$20000$" + salt + "$" + key.substr(2), "its key is not hex of 32 bytes"},
      {"vq", "it does not hold one record pbkdf2-sha256$<iterations>$<salt hex>$<key hex>"},
      {"", "it does not hold one record pbkdf2-sha256$<iterations>$<salt hex>$<key hex>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    {
      // The inner block closes the stream, so the text is on disk before the file is read.
      std::ofstream out(path, std::ios::binary);
      out << c.content;
    }
    PasswordRecord record;
    std::string why;
    EXPECT_EQ(ReadPasswordSetting(path, record, &why), PasswordSettingResult::kRefused);
    EXPECT_EQ(why, c.why);
    // Unlike ParsePasswordRecord, which leaves the record alone on refusal, ReadPasswordSetting
    // puts the built-in one into it.
    EXPECT_EQ(record.key, DefaultPasswordRecord().key);
  }
  // The reasons carry no full stop; the message adds it.
  EXPECT_EQ(RefusedPasswordSettingText(path, "it cannot be read"),
            "The password file " + path.string() +
                " is not used: it cannot be read.\nThe built-in password stays in force.");
}

TEST_F(PasswordSettingFile, DamagedSettingFallsBackToTheBuiltInRecordAndIsKept) {
  const std::filesystem::path path = dir_ / kPasswordSettingFileName;
  {
    std::ofstream out(path, std::ios::binary);
    out << "\"pbkdf2-sha256$20$00$00\"\r\n";
  }
  // Starting from another valid record shows that the refusal replaces it with the built-in one;
  // an untouched record would fail the key comparison.
  PasswordRecord record = MakePasswordRecord("x", std::vector<std::uint8_t>(8, 1), 1000);
  EXPECT_EQ(ReadPasswordSetting(path, record), PasswordSettingResult::kRefused);
  EXPECT_EQ(record.key, DefaultPasswordRecord().key);
  // The refused file must still be there afterwards, so a user can look at it and mend it.
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tiven::databases
