// The files a run writes (of a batch command, of a window), landed together or not at all. Each
// is written under its own name in a staging folder beside it (".<probe>-<pid>" in the folder of
// the file: the same file system, so that giving it its name is a rename), and all are given their
// names only once every one is whole. A run that fails removes the staging folders and leaves
// every old file as it was; a rename that fails half-way is said naming the files that are new.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace common::staging {

class StagedOutputs {
 public:
  // `probe`: the start of the staging folders' names (".kavro-batch", ".kavro").
  explicit StagedOutputs(std::string probe);
  // The staging folders removed, with whatever is still in them.
  ~StagedOutputs();
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;

  // The staging folder of `folder` (made when missing), as an absolute path; empty when it
  // cannot be made.
  std::filesystem::path FolderFor(const std::filesystem::path& folder);
  // Where the file that will be named `file` is written (its staging folder made), noted for
  // Commit. The same file named twice is noted once.
  std::filesystem::path Stage(const std::filesystem::path& file);
  // The old file of this name removed by Commit, when no new one was written (the run left
  // none: the old one does not belong beside the new files).
  void Drop(const std::filesystem::path& file);
  // `message` with every staged name in it said as the name of its file.
  std::string Named(std::string message) const;

  // Every noted file that was written (the staged file exists) given its name, in the order
  // noted, those `only` names when given (a dropped one without a new file removed); then the
  // staging folders removed. nullopt when all
  // were placed, else why not: the file whose rename failed, and the files already new.
  std::optional<std::string> Commit(
      const std::optional<std::vector<std::filesystem::path>>& only = std::nullopt);
  // The staging folders removed: no new file placed, every old one as it was.
  void Discard();
  // The files Commit gave their names (or removed).
  const std::vector<std::filesystem::path>& placed() const { return placed_; }

 private:
  struct Noted {
    std::filesystem::path staged;
    std::filesystem::path file;
    bool drop = false;
  };
  std::string folderName_;
  std::vector<std::filesystem::path> folders_;
  std::vector<Noted> noted_;
  std::vector<std::filesystem::path> placed_;
};

}  // namespace common::staging
