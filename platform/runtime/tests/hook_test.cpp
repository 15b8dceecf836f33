/*
 * Checks that calling an unset hook reports its name to the installed handler and returns a
 * default value, and that the registry lists hooks only while they are unset and alive. The
 * fixture empties the shared list of reports and installs the recorder before each test, then
 * removes the handler afterwards.
 */
#include "platform/runtime/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

std::vector<std::string> g_reported;
void Record(const char* name) { g_reported.emplace_back(name); }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class HookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reported.clear();
    SetUnsetHookHandler(&Record);
  }
  void TearDown() override { SetUnsetHookHandler(nullptr); }
};

TEST_F(HookTest, UnsetCallIsReportedByNameAndReturnsDefault) {
  Hook<int(int)> twice("twice");
  EXPECT_EQ(twice(4), 0);
  ASSERT_EQ(g_reported.size(), 1u);
  EXPECT_EQ(g_reported[0], "twice");

  twice = [](int x) { return 2 * x; };
  EXPECT_EQ(twice(4), 8);
  EXPECT_EQ(g_reported.size(), 1u);
}

TEST_F(HookTest, RegistryListsUnsetHooksWhileTheyLive) {
  {
    Hook<void()> redraw("redrawTestPicture");
    Hook<void()> clear("clearTestResults");
    clear = [] {};
    const auto unset = HookRegistry::UnsetNames();
    EXPECT_TRUE(Contains(unset, "redrawTestPicture"));
    EXPECT_FALSE(Contains(unset, "clearTestResults"));

    Hook<void()> copy(redraw);  // a copy is a hook of its own
    redraw = [] {};
    EXPECT_TRUE(Contains(HookRegistry::UnsetNames(), "redrawTestPicture"));
    // With redraw set, the name still listed is that of copy; assigning it a hook that is set
    // takes the last entry away.
    copy = redraw;
    EXPECT_FALSE(Contains(HookRegistry::UnsetNames(), "redrawTestPicture"));
  }
  EXPECT_FALSE(Contains(HookRegistry::UnsetNames(), "redrawTestPicture"));
}

}  // namespace
}  // namespace platform::runtime
