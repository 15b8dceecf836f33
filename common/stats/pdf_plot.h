// The probability density plot of the random-variable panel: the density of the unit-mean
// distribution over the multiplier X of the nominal value, the truncation limits as marks on
// the X axis and X = 1 (the nominal value). One routine draws the panel's picture, the printer
// page and the hidden picture saved as a bitmap; on the two paper-like targets it also writes a
// header with the group, the variable and its parameters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/draw/draw_target.h"

namespace common::stats {

// Which of the three surfaces is drawn. The panel's picture is cleared first and filled
// whole; the printer page and the export picture get a framed plot with a header.
enum class PdfPlotSurface { PanelPicture, Printer, ExportPicture };

// What the plot reads from the random-variable panel.
struct PdfPlotPanel {
  float xMin = 1.0f;  // the panel's truncation limits
  float xMax = 1.0f;
  std::string groupCaption;     // caption of frm_rand
  std::string variableCaption;  // caption of Distr_Var
  std::array<std::string, 5> parameterCaptions;  // captions of Distr_par(0..4)
  std::array<std::string, 3> fieldTexts;         // texts of txt_distr(0..2): C.O.V., Xmin, Xmax
};

inline constexpr platform::draw::Color kPdfPurple = 0x800080;

// Draws the density of `type` (-1 to 5) with the unit-mean parameters A and B on `target`.
// `screenFontFactor` is the display's font factor (the printer's header uses 1, its axis
// labels the screen factor). The caller disables the panel's "&Draw" button afterwards.
//
// When no sampled X gives a positive density (the None spike away from a range ending at 1)
// the Y scale is undefined and the plot shows axes and marks without a curve; when Xmax is not
// positive the X scale is undefined and the marks are placed as for Xmax = 1, again without a
// curve.
void DrawDistributionPdf(platform::draw::DrawTarget& target, PdfPlotSurface surface,
                         std::int16_t type, float a, float b, const PdfPlotPanel& panel,
                         double screenFontFactor);

}  // namespace common::stats
