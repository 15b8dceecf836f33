#include "common/version/manual.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>


namespace common::version {
namespace {

namespace fs = std::filesystem;

// A prefix of the test's own: bin/ and, when asked, the manual where the install puts it.
class ManualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() /
              ("manual_test_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
  }
  void TearDown() override { fs::remove_all(prefix_); }
  void InstallManual() {
    fs::create_directories(prefix_ / "share/doc/kavro-tiven/docs");
    std::ofstream(prefix_ / "share/doc/kavro-tiven/README.md") << "# kavro and tiven\n";
  }
  fs::path prefix_;
};

// An installed program finds the manual installed beside it, <prefix>/share/doc/kavro-tiven,
// and its Help names the installed README.md by its full name.
TEST_F(ManualTest, AnInstalledProgramNamesTheInstalledManual) {
  InstallManual();
  const fs::path manual = (prefix_ / "share/doc/kavro-tiven").lexically_normal();
  EXPECT_EQ(InstalledManualFolder(prefix_ / "bin"), manual);
  const std::string text = ManualHelpText(prefix_ / "bin");
  EXPECT_NE(text.find("Installed here: " + (manual / "README.md").string() + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("man kavro-batch"), std::string::npos);
}

// A program without the manual beside it (run from its build folder) names where an install
// puts it, for the package and for cmake --install, and the source tree's files.
TEST_F(ManualTest, AProgramWithoutTheManualNamesWhereItIsInstalled) {
  EXPECT_TRUE(InstalledManualFolder(prefix_ / "bin").empty());
  EXPECT_TRUE(InstalledManualFolder({}).empty());
  const std::string text = ManualHelpText(prefix_ / "bin");
  for (const char* said : {"/usr/share/doc/kavro-tiven", "/usr/local/share/doc/kavro-tiven",
                           "README.md and docs/", "docs/batch.md", "docs/python.md"}) {
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
  }
  EXPECT_EQ(text.find("Installed here"), std::string::npos);
}

}  // namespace
}  // namespace common::version
