// Where the manual of the suite lies, for the programs' Help windows: README.md and docs/ are
// installed in <prefix>/share/doc/kavro-tiven beside the programs in <prefix>/bin
// (packaging/CMakeLists.txt), so a program finds them from its own folder.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "common/version/project_version.h"

namespace common::version {

// The installed manual's folder for a program that lies in `programFolder`: the folder
// FS_MANUAL_FROM_BIN (../share/doc/kavro-tiven) from it, when it holds README.md; empty when it
// does not (a program run from its build folder).
inline std::filesystem::path InstalledManualFolder(const std::filesystem::path& programFolder) {
  std::error_code ec;
  const std::filesystem::path folder = (programFolder / FS_MANUAL_FROM_BIN).lexically_normal();
  if (programFolder.empty() || !std::filesystem::is_regular_file(folder / "README.md", ec)) {
    return {};
  }
  return folder;
}

// The paragraph of the Help windows that points to the manual: the installed one's README.md
// by its full name when a program in `programFolder` finds it, else where an installation puts
// it and where it is in the source tree.
inline std::string ManualHelpText(const std::filesystem::path& programFolder) {
  std::string text =
      "The manual\n"
      "  README.md and docs/: a first analysis in each window, the batch commands kavro-batch\n"
      "  and tiven-batch (docs/batch.md), the Python modules (docs/python.md), the result and\n"
      "  file formats (docs/formats.md), measured signals (docs/signals.md), Monte Carlo runs\n"
      "  over MPI (docs/mpi.md).\n";
  const std::filesystem::path folder = InstalledManualFolder(programFolder);
  if (!folder.empty()) {
    text += "  Installed here: " + (folder / "README.md").string() + "\n";
  } else {
    text +=
        "  Installed in share/doc/kavro-tiven under the installation's prefix\n"
        "  (/usr/share/doc/kavro-tiven from the Debian package, /usr/local/share/doc/kavro-tiven\n"
        "  after cmake --install); in the source tree, README.md and docs/.\n";
  }
  text += "  man kavro-batch, man tiven-batch: the batch commands' options and exit statuses.\n";
  return text;
}

}  // namespace common::version
