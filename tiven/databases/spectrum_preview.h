// The spectrum preview of the Loading Database panel (Pic_SpectrSH in frm_SpectrSH): the
// levels of a loading record as adjoining bars over the cycles of one block, under two grey
// axes with arrowheads, no text. Both programs share the loading database records and draw the
// same figure, so this is the loading library's preview.
#pragma once

#include <cstdint>

#include "common/loadingdb/loading_database.h"
#include "platform/draw/draw_target.h"

namespace tiven::databases {

// Clears `target` (whose size in twips gives W and H) and draws the spectrum of `record`
// (1..20; another number throws platform::runtime::RuntimeError 9). A record whose largest
// range or volume is not above 0 has no scale for its bars and gets its axes only. The caller
// shows the picture only for records with levels.
void DrawSpectrumPreviewNotch(platform::draw::DrawTarget& target,
                              const common::loadingdb::LoadingDatabase& database,
                              std::int16_t record);

}  // namespace tiven::databases
