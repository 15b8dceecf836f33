/*
 * Hands the target, database and record unchanged to the shared loading library, which does all
 * the drawing of the spectrum preview.
 */
#include "tiven/databases/spectrum_preview.h"

#include "common/loadingdb/loading_previews.h"

namespace tiven::databases {

void DrawSpectrumPreviewNotch(platform::draw::DrawTarget& target,
                              const common::loadingdb::LoadingDatabase& database,
                              std::int16_t record) {
  common::loadingdb::DrawSpectrumPreview(target, database, record);
}

}  // namespace tiven::databases
