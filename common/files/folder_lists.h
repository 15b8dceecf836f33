// The drive list and the folder list of the Data Services panel.
//
// The folder list shows the folders from the root of its drive down to its current folder,
// then the folders inside it; a double click on an entry opens that folder. Every
// change of its path, by the user or from code, runs Change. The drive list holds the roots of
// the file system (one, "/", on a system without drive letters); choosing a drive runs Change.
#pragma once

#include <string>

#include "platform/ui/controls.h"

namespace common::files {

class FolderList : public platform::ui::ListBox {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent = nullptr, const std::string& name = "Dir1");

  platform::ui::Event<> Change;

  const std::string& Path() const { return path_; }
  // Shows `folder` (made absolute, without a trailing separator except for a root). A folder
  // that does not exist is refused: false, and nothing changes. Change runs when the path
  // differs from the one shown.
  bool SetPath(const std::string& folder);
  // Shows the folders again (a folder may have been made or removed meanwhile).
  void Refresh();

 private:
  void Fill();
  void Open(int row);
  std::string path_;
  std::vector<std::string> rowPaths_;
};

class DriveList : public platform::ui::ComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr, const std::string& name = "Drive1");

  platform::ui::Event<> Change;

  // The chosen drive's root ("/", "C:/").
  std::string Drive() const;
  // Chooses the drive of `path` (the root it lies under); Change runs when that is another
  // drive. False for a path on no listed drive.
  bool SetDriveOf(const std::string& path);

  // The root of the drive that `path` lies on, empty when none.
  static std::string DriveOf(const std::string& path);

 private:
  bool settingFromCode_ = false;
};

}  // namespace common::files
