#include "tiven/databases/spectrum_preview.h"

#include "kavro/loading/loading_previews.h"

namespace tiven::databases {

void DrawSpectrumPreviewNotch(platform::draw::DrawTarget& target,
                              const kavro::loading::LoadingDatabase& database,
                              std::int16_t record) {
  kavro::loading::DrawSpectrumPreview(target, database, record);
}

}  // namespace tiven::databases
