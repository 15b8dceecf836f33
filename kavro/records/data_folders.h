// The folders of the data services: the data folder that every database read and write uses,
// and the folder each loaded database or crack-loading table was taken from.
//
// Every default member initializer is the value the program starts with; start-up sets the
// four folders to the current folder.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::loading {

namespace data_mode {
inline constexpr std::int16_t kLoadingDatabase = 1;
inline constexpr std::int16_t kMaterialDatabase = 2;
inline constexpr std::int16_t kCrackLoading = 3;
inline constexpr std::int16_t kCrackLoadingKTable = 4;
}  // namespace data_mode

struct DataFolders {
  std::string dataFolder;      // the folder the folder list shows
  std::string loadingFolder;   // where the loading database in memory was read (and its histories)
  std::string materialFolder;  // where the material database was read, saved or begun
  std::string crackLoadingFolder;  // the folder of the stored crack-loading or residual table
  std::int16_t mode = data_mode::kLoadingDatabase;
  // The folder the job-file dialogs start in: the folder of the last job opened or saved;
  // empty for the current folder of the process.
  std::string jobFolder;
};

}  // namespace kavro::loading
