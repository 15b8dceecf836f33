// main() of the screenshot programs: runs only the picture-taking tests compiled in with
// FS_SCREENSHOTS and has them write their PNG files into the folder named on the command line.
//   kavro_screenshots FOLDER    (tiven_screenshots FOLDER)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ui/application.h"
#include "platform/ui/testmain/test_shots.h"

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FOLDER [gtest options]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(folder);
  namespace shots = platform::ui::testing;
  setenv(shots::kKavroShots, folder.c_str(), 1);
  setenv(shots::kTivenShots, folder.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // pictures of the windows need no display
  argv[1] = argv[0];
  --argc;
  ++argv;
  GTEST_FLAG_SET(filter, "*.Screenshots:*.ResultScreenshots:*.GrabForLooking");
  testing::InitGoogleTest(&argc, argv);
  platform::ui::Application app(argc, argv);
  platform::ui::Application::SetFailureReporter(
      [](const std::string& text) { ADD_FAILURE() << "event handler failed: " << text; });
  return RUN_ALL_TESTS();
}
