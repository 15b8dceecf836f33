// The stress-strain analysis window of a deterministic run: the plot of the local stress-strain
// path (frame "Local Stress-Strain", picture pic_master) beside a summary of the inputs (frame
// "Input Data", picture pic_master1).
//
// Every routine takes its drawing surfaces as arguments, so one routine serves the screen, the
// printer page and the hidden picture saved as a bitmap. On the printer and the bitmap the
// plot and the panel share one surface: each is a rectangle of the page with its own scale,
// and the plot's scale is the one left in force.
//
// The plot has the logical scale 0..500 across and 0..200 upwards; the scaling pass maps the
// local strain range onto 50..450 and the local stress range onto 30..180, the origin always
// inside. The panel has the scale 0..width across and 0..height upwards, in twips of its
// rectangle.
#pragma once

#include "platform/draw/draw_target.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_records.h"

namespace tiven::engine {

// Where the plot and the panel lie on a printer page or a bitmap, in twips from the top-left
// corner of the surface, with the font factor of the page.
struct AnalysisPageLayout {
  double plotLeft = 0, plotTop = 0;  // the plot rectangle's top-left corner (the margins)
  double plotWidth = 0, plotHeight = 0;
  double panelLeft = 0;  // the panel rectangle: same top and height as the plot
  double panelWidth = 0;
  double fontFactor = 1;  // 1 on the printer, the display font factor on the bitmap
};

// The layout of a print target of `widthTwips` x `heightTwips`: on the printer by the page's
// width-to-height ratio (below 0.7, from 0.7 to 0.72, above 0.72), on the bitmap by fixed
// fractions.
AnalysisPageLayout LayOutAnalysisPage(platform::draw::TargetKind kind, double widthTwips,
                                      double heightTwips, float displayFontFactor);

// Lays out the plot and the panel and prints the input summary on the panel. `plot` and
// `panel` are pic_master and pic_master1 on the screen, or the same print target twice. On
// the screen the window is prepared through the hooks and both pictures are cleared; on a
// print target both rectangles are framed and captioned and the section rules drawn. Leaves
// the plot surface with the plot's scale.
void DrawAnalysisInputPanel(NotchRecords state, platform::draw::DrawTarget& plot,
                            platform::draw::DrawTarget& panel, NotchHooks& hooks);

// The scaling pass: the analysis (in the run mode its caller set, 0) over the three-point
// sequence of the loading's extremes gives the local extremes, from which the plot scales
// sx, sy and the origin x, y of NotchCurveTable are set; then N is set back (c(r) for a
// history, the saved point count otherwise) and the STRESS and STRAIN axes are drawn through
// the origin. A loading whose local strain (or stress) range is zero is scaled as if the
// range were 1. kTableFailed (the user has been told) leaves the scales and draws no axes.
NotchAnalysisStatus ScaleStressStrainPlot(NotchRecords state, platform::draw::DrawTarget& plot,
                                          NotchHooks& hooks);

// Draws the whole analysis window again, silently, on `target` (the printer page for Print
// Screen, or the hidden picture that is saved as a bitmap): the parameters go back to their
// starting values (table scale 1 with the table built anew, Kt_min, Rc_min, k_min), the input
// panel, the scaling pass and the analysis drawing the path. No control output and no life
// display are produced; the life of the redrawn analysis is left in NotchLifeResult.
NotchAnalysisStatus RedrawStressStrainAnalysis(NotchRecords state,
                                               platform::draw::DrawTarget& target,
                                               NotchHooks& hooks);

}  // namespace tiven::engine
