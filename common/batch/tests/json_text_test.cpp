// The texts of --json: well-formed UTF-8 passes unchanged, every ill-formed byte becomes U+FFFD
// (one for each maximal ill-formed subpart, as the Unicode standard recommends), control
// characters are escaped, and a failure's message says when it replaced bytes.
#include "common/batch/batch_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace common::batch {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
  bool replaced;
};

TEST(WellFormedUtf8Test, KeepsWellFormedTextAndReplacesEachIllFormedSubpart) {
  const Utf8Case cases[] = {
      {"ascii", "Fatigue life: 1.2E+3", "Fatigue life: 1.2E+3", false},
      {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", false},
      {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", false},
      {"Latin-1 e acute between letters", "t\xE9t", "t" + kFffd + "t", true},
      {"Latin-1 at the end", "caf\xE9", "caf" + kFffd, true},
      {"stray continuation byte", "a\x80" "b", "a" + kFffd + "b", true},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd, true},
      {"overlong three-byte", "\xE0\x80\xAF", kFffd + kFffd + kFffd, true},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd, true},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd, true},
      {"truncated three-byte before ascii", "\xE2\x82" "x", kFffd + "x", true},
      {"truncated four-byte at the end", "\xF0\x9F\x98", kFffd, true},
      {"bytes F5 to FF", "\xF5\xFF", kFffd + kFffd, true},
  };
  for (const Utf8Case& c : cases) {
    bool replaced = !c.replaced;
    EXPECT_EQ(WellFormedUtf8(c.in, &replaced), c.out) << c.name;
    EXPECT_EQ(replaced, c.replaced) << c.name;
  }
}

TEST(JsonTextTest, QuotesEscapesAndReplaces) {
  EXPECT_EQ(JsonText("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(JsonText(std::string("x\x01\ny", 4)), "\"x\\u0001\\u000ay\"");
  EXPECT_EQ(JsonText("\xE9t\xE9"), "\"" + kFffd + "t" + kFffd + "\"");
  EXPECT_EQ(JsonText(std::string("\0", 1)), "\"\\u0000\"");
}

TEST(FailedTest, AMessageWithBytesThatAreNotUtf8IsSentWellFormedAndSaysSo) {
  std::ostringstream out, err;
  BatchConsole console{out, err};
  EXPECT_EQ(Failed(console, true, kExitRefused, "Line 3: \"\xE9t\xE9\" is not a number"),
            kExitRefused);
  const std::string said =
      "Line 3: \"" + kFffd + "t" + kFffd +
      "\" is not a number (bytes that are not UTF-8 are shown as " + kFffd + ")";
  EXPECT_EQ(err.str(), said + "\n");
  EXPECT_EQ(out.str(), "{\"ok\":false,\"exitStatus\":2,\"message\":" + JsonText(said) + "}\n");

  std::ostringstream out2, err2;
  BatchConsole plain{out2, err2};
  Failed(plain, false, kExitRefused, "Line 3: \"x\" is not a number");
  EXPECT_EQ(err2.str(), "Line 3: \"x\" is not a number\n") << "a well-formed message unchanged";
}

// A run that ends well writes nothing on standard error: the Monte Carlo summary box (an
// information) is kept, not written; a warning with the same title and any other information
// are written, one line each.
TEST(ConsolePrompter, TheRunSummaryIsKeptButNotWritten) {
  namespace rt = platform::runtime;
  std::ostringstream err;
  ConsolePrompter prompter(err, false, "TIVEN");
  prompter.Message("No of Simulations: 200", "MCS Simulation Results", rt::Icon::Information);
  EXPECT_EQ(err.str(), "");
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked().back().title, "MCS Simulation Results");
  prompter.Message("No lives", "MCS Simulation Results", rt::Icon::Exclamation);
  prompter.Message("Input corrected.", "MCS Simulation", rt::Icon::Information);
  EXPECT_EQ(err.str(),
            "MCS Simulation Results: No lives\nMCS Simulation: Input corrected.\n");
}

}  // namespace
}  // namespace common::batch
