/*
 * Writes a window's drawing or the results on hand to a path the caller already has, reporting
 * failure through the prompter instead of a return value. For tables, TellWhenNoResultTable comes
 * before the path is asked for and SaveResultTable after. Both build the tables afresh from the
 * state, so nothing is kept between them.
 */
#include "tiven/shell/ui/saved_results.h"

#include <QApplication>

#include "common/csv/csv_table.h"
#include "platform/paint/picture_file.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/control_base.h"
#include "tiven/exports/result_tables.h"

namespace tiven::shell {

namespace rt = platform::runtime;
namespace ui = platform::ui;

const char* const kSavePictureFilter = ui::kPictureFilter;
const char* const kSaveTableFilter = exports::kCsvFilter;

void SavePictureFile(QWidget& window, const std::string& path,
                     const std::function<void(platform::draw::DrawTarget&)>& draw,
                     rt::Prompter& prompter) {
  ui::SetMousePointer(&window, ui::MousePointer::Hourglass);
  // Lets the hourglass appear before the drawing holds up the event loop.
  QApplication::processEvents();
  std::string error;
  const bool saved = ui::SavePicture(path, window.width(), window.height(), draw, &error);
  ui::SetMousePointer(&window, ui::MousePointer::Default);
  if (!saved) prompter.Message(error, "Save Picture", rt::Icon::Exclamation);
}

bool TellWhenNoResultTable(const State& state, rt::Prompter& prompter) {
  if (!exports::ResultTables(state, "").empty()) return false;
  prompter.Message("There are no results to save as a table.", "Save Table",
                   rt::Icon::Information);
  return true;
}

void SaveResultTable(const State& state, const std::string& path, rt::Prompter& prompter) {
  const std::vector<exports::NamedTable> tables = exports::ResultTables(state, "");
  // Tested here too, since front() below needs at least one table.
  if (tables.empty()) {
    prompter.Message("There are no results to save as a table.", "Save Table",
                     rt::Icon::Information);
    return;
  }
  try {
    // Only the first table goes into the file, however many there are.
    common::csv::WriteCsvFile(path, tables.front().table);
  } catch (const rt::RuntimeError& error) {
    prompter.Message("Cannot write \"" + path + "\": " + error.message(), "Save Table",
                     rt::Icon::Exclamation);
  }
}

}  // namespace tiven::shell
