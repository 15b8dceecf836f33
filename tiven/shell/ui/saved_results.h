// "Save Picture..." and "Save Table (CSV)..." of both tiven windows: a drawing of the window
// saved as PNG, SVG or PDF by the extension of the name (platform/paint/picture_file.h), and
// the results on hand as a CSV table (tiven/exports).
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"
#include "tiven/state.h"

namespace tiven::shell {

// The filters of the two save dialogs.
extern const char* const kSavePictureFilter;
extern const char* const kSaveTableFilter;

// `draw` on a picture of the window's size saved under `path`; a failure is told.
void SavePictureFile(QWidget& window, const std::string& path,
                     const std::function<void(platform::draw::DrawTarget&)>& draw,
                     platform::runtime::Prompter& prompter);

// When the run left no table to save: says so (before a file name is asked for) and true.
bool TellWhenNoResultTable(const State& state, platform::runtime::Prompter& prompter);

// The table of the results on hand (the Monte Carlo lives, the master curve, or the damage of
// a single case) written to `path`; that there is none, or why it could not be written, is told.
void SaveResultTable(const State& state, const std::string& path,
                     platform::runtime::Prompter& prompter);

}  // namespace tiven::shell
