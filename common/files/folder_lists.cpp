/*
 * Fills the folder and drive lists from the file system and reports changes of choice. In the
 * folder list, a double click is turned into a path through rowPaths_, which runs parallel to the
 * visible rows, and goes through SetPath like a change from code. SetPath checks the folder,
 * stores it, rebuilds the rows and only then runs Change, so handlers see the new state.
 */
#include "common/files/folder_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace common::files {

namespace {

// Gives a folder one absolute spelling, so that paths can be compared as strings; a relative one
// starts at the working directory.
std::string Clean(const std::string& folder) {
  return QDir::cleanPath(QFileInfo(QString::fromStdString(folder)).absoluteFilePath())
      .toStdString();
}

}  // namespace

FolderList::FolderList(QWidget* parent, const std::string& name) : ListBox(parent, name) {
  // A double click opens a folder (Enter belongs to the default button of the window).
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Open(row(item)); });
}

bool FolderList::SetPath(const std::string& folder) {
  const std::string clean = Clean(folder.empty() ? "." : folder);
  if (!QFileInfo(QString::fromStdString(clean)).isDir()) return false;
  // Compared before path_ is overwritten. The rows are rebuilt even for the same path, but without
  // Change.
  const bool changed = clean != path_;
  path_ = clean;
  Fill();
  if (changed) Change();
  return true;
}

void FolderList::Refresh() { Fill(); }

void FolderList::Fill() {
  Clear();
  rowPaths_.clear();
  // The way down from the root, one entry a folder, indented by its depth.
  QDir dir(QString::fromStdString(path_));
  std::vector<std::string> chain;
  // Climbs from the current folder, inserting at the front so the root comes first. A failed cdUp
  // also ends the loop, which would otherwise repeat the same folder.
  for (QDir d = dir;; ) {
    chain.insert(chain.begin(), d.absolutePath().toStdString());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const std::string& p : chain) {
    const QString name = QFileInfo(QString::fromStdString(p)).fileName();
    // For /home/work the rows are "/", "home" indented by 2 and "work" by 4; its subfolders follow
    // at 6. A root has no file name, so its path is shown.
    AddItem(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
            (name.isEmpty() ? p : name.toStdString()));
    rowPaths_.push_back(p);
    ++depth;
  }
  // Taken before the subfolders are added, while the last row is still the current folder.
  const int current = static_cast<int>(rowPaths_.size()) - 1;
  for (const QFileInfo& sub :
       dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    AddItem(std::string(static_cast<std::size_t>(depth) * 2, ' ') + sub.fileName().toStdString());
    rowPaths_.push_back(sub.absoluteFilePath().toStdString());
  }
  SetListIndex(current);
}

void FolderList::Open(int row) {
  if (row < 0 || row >= static_cast<int>(rowPaths_.size())) return;
  // The argument refers into rowPaths_, which Fill clears; SetPath has made its own copy by then.
  SetPath(rowPaths_[static_cast<std::size_t>(row)]);
}

DriveList::DriveList(QWidget* parent, const std::string& name) : ComboBox(parent, name) {
  for (const QFileInfo& drive : QDir::drives()) AddItem(drive.absoluteFilePath().toStdString());
  SetListIndex(0);
  // Qt emits activated for the user's choice only, so SetDriveOf runs Change itself.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { Change(); });
}

std::string DriveList::Drive() const { return Text(); }

std::string DriveList::DriveOf(const std::string& path) {
  const std::string clean = Clean(path);
  for (const QFileInfo& drive : QDir::drives()) {
    const std::string root = drive.absoluteFilePath().toStdString();
    // The second test catches a root written without its slash: "C:" for "C:/".
    if (clean.compare(0, root.size(), root) == 0 || clean + "/" == root) return root;
  }
  return {};
}

bool DriveList::SetDriveOf(const std::string& path) {
  const std::string root = DriveOf(path);
  for (int i = 0; i < ListCount(); ++i) {
    if (List(i) != root) continue;
    const bool changed = i != ListIndex();
    SetListIndex(i);
    if (changed) Change();
    return true;
  }
  return false;
}

}  // namespace common::files
