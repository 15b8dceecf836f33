// main() for the GUI test programs. Test discovery lists the tests without a display, so no
// application is made while only listing; every real run gets the programs' own application
// object (offscreen in CI).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
  bool listingOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listingOnly = true;
  }
  testing::InitGoogleTest(&argc, argv);
  if (listingOnly) return RUN_ALL_TESTS();
  platform::ui::Application app(argc, argv);
  // An exception out of an event handler fails the running test; a test of the report itself
  // sets a reporter of its own (or none, for the message box) and puts this one back.
  platform::ui::Application::SetFailureReporter(
      [](const std::string& text) { ADD_FAILURE() << "event handler failed: " << text; });
  return RUN_ALL_TESTS();
}
