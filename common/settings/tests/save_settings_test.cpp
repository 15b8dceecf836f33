/*
 * Runs SaveSettings with a writer that returns and with one that throws, and reads the outcome
 * from the result and from the beeps and questions a scripted prompter has recorded.
 */
#include "common/settings/save_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace common::settings {
namespace {

namespace rt = platform::runtime;

TEST(SaveSettings, AWrittenFileAsksNothing) {
  rt::ScriptedPrompter prompter;
  int writes = 0;
  EXPECT_TRUE(SaveSettings(prompter, [&writes] { ++writes; }));
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(prompter.beeps(), 0u);
}

TEST(SaveSettings, AFileThatCannotBeWrittenIsReportedWithItsReason) {
  rt::ScriptedPrompter prompter;
  EXPECT_FALSE(SaveSettings(prompter, [] { throw std::runtime_error("/ro/Tiven.cfg: read-only"); }));
  EXPECT_EQ(prompter.beeps(), 1u);
  ASSERT_EQ(prompter.asked().size(), 1u);
  // The thrown text follows the fixed prefix unchanged, and one beep with one question shows the
  // failure is reported once.
  EXPECT_EQ(prompter.asked()[0],
            (rt::Question{"The settings could not be saved: /ro/Tiven.cfg: read-only",
                          "Save Settings", rt::Buttons::Ok, rt::Icon::Exclamation, 1}));
}

}  // namespace
}  // namespace common::settings
