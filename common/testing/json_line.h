// A line a batch command printed with --json, read by a JSON reader as a script reads it (Qt's
// parser, which refuses a text that is not well-formed UTF-8). Header only; a test that includes
// it links Qt6::Core.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <optional>
#include <string>

namespace common::batch::testing {

// The object of the last line of `out`, or nullopt with the reader's reason in `why`.
inline std::optional<QJsonObject> LastJsonLine(const std::string& out, std::string* why) {
  std::string line = out;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const std::size_t start = line.rfind('\n');
  if (start != std::string::npos) line.erase(0, start + 1);
  QJsonParseError error;
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    if (why != nullptr) *why = error.errorString().toStdString() + " in: " + line;
    return std::nullopt;
  }
  return doc.object();
}

}  // namespace common::batch::testing
