// The input-data panel beside the a-N diagram: the job of the a-N results file (loading,
// material and growth law, analysis options, crack loading, subject), all from the file's
// header, so the panel shows the file's job and not the one loaded in the main window.
#pragma once

#include "kavro/reports/an_results_reader.h"
#include "kavro/results/an_diagram_layout.h"
#include "kavro/records/display_settings.h"
#include "platform/draw/draw_target.h"

namespace kavro::results {

// The law name by its code: 0 Paris, 1 Forman, 2 Walker, 3 2-Param, any other Custom.
const char* GrowthLawName(int lawCode);

// Draws the panel on `panelTarget` in twips with y upward from the bottom margin (on the screen
// the panel picture is given the scale (0, its height)-(its width, 0) here).
void DrawAnInputPanel(platform::draw::DrawTarget& panelTarget,
                      const reports::AnResultsHeader& header, const AnDiagramLayout& layout,
                      const shell::DisplaySettings& display);

}  // namespace kavro::results
