/*
 * Maps each final file name to a path in a staging folder and moves the finished files over at the
 * end. Stage notes the pair of paths and the caller writes to the staged one; Commit then walks
 * the notes in order, renaming or removing, and ends in Discard. The destructor discards too, so a
 * run that never reaches Commit leaves the old files alone.
 */
#include "common/staging/staged_outputs.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace common::staging {

namespace fs = std::filesystem;

// With probe ".kavro" and process 4242 the name is ".kavro-4242.staged"; the process id keeps two
// running programs out of each other's folders.
StagedOutputs::StagedOutputs(std::string probe)
    : folderName_(std::move(probe) + "-" + std::to_string(::getpid()) + ".staged") {}

StagedOutputs::~StagedOutputs() { Discard(); }

// The path is made absolute and normal, so "out" and "./out" share one entry. Only the last level
// is created: the parent must exist, and a folder already there is no error.
fs::path StagedOutputs::FolderFor(const fs::path& folder) {
  std::error_code ec;
  const fs::path staging = (fs::absolute(folder, ec) / folderName_).lexically_normal();
  if (std::find(folders_.begin(), folders_.end(), staging) == folders_.end()) {
    fs::create_directory(staging, ec);
    if (ec) return {};
    folders_.push_back(staging);
  }
  return staging;
}

fs::path StagedOutputs::Stage(const fs::path& file) {
  std::error_code ec;
  const fs::path named = fs::absolute(file, ec).lexically_normal();
  for (const Noted& n : noted_) {
    if (n.file == named) return n.staged;
  }
  fs::path folder = FolderFor(named.parent_path());
  // A staging folder that cannot be made: the file is written beside its name under a name of
  // its own, and the write itself says why it fails.
  const fs::path staged =
      folder.empty() ? named.parent_path() / (folderName_ + "." + named.filename().string())
                     : folder / named.filename();
  noted_.push_back({staged, named});
  return staged;
}

// Stage notes the file if it is new. The mark counts only when no staged file exists at Commit; if
// one was written after all, it is placed as usual.
void StagedOutputs::Drop(const fs::path& file) {
  const fs::path staged = Stage(file);
  for (Noted& n : noted_) {
    if (n.staged == staged) n.drop = true;
  }
}

std::string StagedOutputs::Named(std::string message) const {
  for (const Noted& n : noted_) {
    const std::string staged = n.staged.string();
    const std::string file = n.file.string();
    // The search resumes behind the inserted name, so replaced text is never scanned again and the
    // loop ends.
    for (std::size_t at = message.find(staged); at != std::string::npos;
         at = message.find(staged, at + file.size())) {
      message.replace(at, staged.size(), file);
    }
  }
  return message;
}

std::optional<std::string> StagedOutputs::Commit(const std::optional<std::vector<fs::path>>& only) {
  std::vector<fs::path>& placed = placed_;
  std::optional<std::string> why;
  for (const Noted& n : noted_) {
    std::error_code ec;
    if (only) {
      const bool wanted = std::any_of(only->begin(), only->end(), [&](const fs::path& f) {
        // Made absolute and normal as in Stage, so a relative name in the list still matches its
        // note.
        return fs::absolute(f, ec).lexically_normal() == n.file;
      });
      if (!wanted) continue;
    }
    // Nothing was staged: the file is skipped, unless it was dropped and an old one exists to
    // remove.
    if (!fs::is_regular_file(n.staged, ec)) {
      if (!n.drop || !fs::is_regular_file(n.file, ec)) continue;
      fs::remove(n.file, ec);
    } else {
      fs::rename(n.staged, n.file, ec);
    }
    if (ec) {
      // The first failure ends the loop without undoing earlier renames, so the message lists
      // them: if the third of three files fails, the first two are named as new.
      why = "Can't write " + n.file.string() + ": " + ec.message();
      if (placed.empty()) {
        *why += " (no file was replaced)";
      } else {
        *why += " (the new files: ";
        for (std::size_t i = 0; i < placed.size(); ++i) {
          *why += (i > 0 ? ", " : "") + placed[i].string();
        }
        *why += "; the others are as they were)";
      }
      break;
    }
    placed.push_back(n.file);
  }
  // Runs after success and failure alike, so staged files that were not placed, those left out by
  // the list included, are deleted.
  Discard();
  return why;
}

void StagedOutputs::Discard() {
  for (const fs::path& folder : folders_) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  folders_.clear();
  // A file staged beside its name (its staging folder could not be made).
  for (const Noted& n : noted_) {
    // Equal parents mark a file staged without a folder; if Commit has already renamed it,
    // removing the missing path does nothing.
    if (n.staged.parent_path() == n.file.parent_path()) {
      std::error_code ec;
      fs::remove(n.staged, ec);
    }
  }
}

}  // namespace common::staging
