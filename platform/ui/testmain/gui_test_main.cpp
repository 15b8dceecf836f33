// main() for the GUI test programs. Test discovery lists the tests without a display, so no
// QApplication is made while only listing; every real run gets one (offscreen in CI).
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  bool listingOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listingOnly = true;
  }
  testing::InitGoogleTest(&argc, argv);
  if (listingOnly) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
