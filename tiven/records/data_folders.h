// The folders of tiven's data services: the folder chosen in Data Services, from which the
// databases are read and into which the material database and the test-data files are
// written, and the folders of the databases now in memory.
#pragma once

#include <array>
#include <string>

namespace tiven::databases {

// Indexes of DataFolders::databaseFolder.
inline constexpr int kLoadingDatabaseFolder = 0;
inline constexpr int kMaterialDatabaseFolder = 1;

struct DataFolders {
  std::string dataFolder;
  // [0] the folder of the loading database in memory, [1] that of the material database.
  std::array<std::string, 2> databaseFolder;
};

}  // namespace tiven::databases
