// The a-N results file that the result diagrams and reports read, and the folder its open
// dialog starts in. Plain record: the result-file menus set it, the readers take the path.
#pragma once

#include <string>

namespace kavro::shell {

struct ResultFilePaths {
  std::string anFilePath;  // full name of the a-N results file to read; empty at start
  std::string anFolder;    // folder of the a-N file opened last; empty at start
  // 0 before a new a-N file is shown, so that its too-many-points warning can appear once.
  int anDataWarned = 0;
};

}  // namespace kavro::shell
