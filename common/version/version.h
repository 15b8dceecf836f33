// The version every program of the suite shows: the windows' About boxes and start banners
// and the batch commands' --version, all from the one project version of the build.
#pragma once

#include "common/version/project_version.h"

namespace common::version {

// The project version, "major.minor".
inline constexpr char kVersion[] = FS_PROJECT_VERSION;
// The version line of the About boxes and start banners.
inline constexpr char kVersionLine[] = "Version " FS_PROJECT_VERSION "   (2026)";

}  // namespace common::version
