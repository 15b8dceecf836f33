// Pictures and pages that the GUI tests write for a person to look at. They are written only
// when an environment variable names a folder (KAVRO_SHOT_DIR for kavro's tests,
// TIVEN_SHOT_DIR for tiven's); the folder is made when missing. With the variable unset or
// empty nothing is written, so a plain test run leaves no files behind.
#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdlib>
#include <string>

namespace platform::ui::testing {

inline constexpr const char* kKavroShots = "KAVRO_SHOT_DIR";
inline constexpr const char* kTivenShots = "TIVEN_SHOT_DIR";

// The path of `file` in the folder that `variable` names, the folder made; empty when the
// variable is unset or empty or the folder cannot be made.
inline QString ShotPath(const char* variable, const QString& file) {
  const char* dir = std::getenv(variable);
  if (dir == nullptr || *dir == '\0') return {};
  const QString folder = QString::fromLocal8Bit(dir);
  if (!QDir().mkpath(folder)) return {};
  return QDir(folder).filePath(file);
}

inline std::string ShotPathString(const char* variable, const std::string& file) {
  return ShotPath(variable, QString::fromStdString(file)).toStdString();
}

inline void SaveShot(const char* variable, const QString& file, const QImage& image) {
  const QString path = ShotPath(variable, file);
  if (!path.isEmpty()) image.save(path);
}

inline void SaveShot(const char* variable, const QString& file, const QPixmap& pixmap) {
  const QString path = ShotPath(variable, file);
  if (!path.isEmpty()) pixmap.save(path);
}

// The same for kavro's tests and for tiven's.
inline void KavroShot(const QString& file, const QImage& image) {
  SaveShot(kKavroShots, file, image);
}
inline void KavroShot(const QString& file, const QPixmap& pixmap) {
  SaveShot(kKavroShots, file, pixmap);
}
inline std::string KavroShotPath(const std::string& file) {
  return ShotPathString(kKavroShots, file);
}
inline void TivenShot(const QString& file, const QImage& image) {
  SaveShot(kTivenShots, file, image);
}
inline void TivenShot(const QString& file, const QPixmap& pixmap) {
  SaveShot(kTivenShots, file, pixmap);
}
inline std::string TivenShotPath(const std::string& file) {
  return ShotPathString(kTivenShots, file);
}

}  // namespace platform::ui::testing
