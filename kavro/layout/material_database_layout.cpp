#include "kavro/layout/material_database_layout.h"

#include "common/layout/control_names.h"

namespace kavro::layout {

namespace {
using common::layout::Indexed;
// The panel's controls take the frame caption's font size, 8.25 points.
constexpr auto G = platform::runtime::FrameGeometry;
}  // namespace

double UnitsLabelLeft(double captionRight, bool cyclicView, double fontFactor) {
  return captionRight - (cyclicView ? 500 : 650) * fontFactor;
}

double DistributionTagLeft(double unitsLeft, double tagWidth, double fontFactor) {
  return unitsLeft - 80 * fontFactor - tagWidth;
}

void AddMaterialDatabaseDesign(platform::runtime::LayoutModel& m) {
  // Batch line: "Batch No." n "of" count, then the name.
  m.Set(Indexed("Label20", 0), G(120, 300, 800, 250));
  m.Set(Indexed("Label20", 3), G(950, 300, 400, 250));
  m.Set(Indexed("Label20", 2), G(1400, 300, 250, 250));
  m.Set(Indexed("Label20", 1), G(1700, 300, 400, 250));
  m.Set("txt_Fatigue_Db", G(920, 255, 480, 300));
  m.Set("Label21", G(2300, 300, 6900, 250));
  m.Set("Txt1_Fatigue_DB", G(2900, 255, 4200, 300));

  // The grid: eight rows Text2 .. Text9 of six cells, captions on the left, a line above each
  // row and one under the last.
  const char* rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
  for (int r = 0; r < 8; ++r) {
    const double top = kDbGridTop + r * kDbRowPitch;
    m.Set(Indexed("Label22", r), G(kDbCaptionLeft, top + 30, kDbCaptionWidth, 250));
    for (int c = 0; c < 6; ++c) {
      m.Set(Indexed(rows[r], c),
            G(kDbColumnLeft + c * kDbColumnPitch, top, kDbCellWidth, kDbCellHeight));
    }
  }
  for (int i = 0; i <= 8; ++i) {
    m.Set(Indexed("Line3", i), G(120, kDbGridTop - 15 + i * kDbRowPitch, 9260, 15));
  }
  // Unit labels and distribution tags: the display places them; these are their sizes.
  for (int i = 0; i <= 2; ++i) m.Set(Indexed("Label28", i), G(2200, kDbGridTop, 700, 250));
  for (int i = 5; i <= 9; ++i) m.Set(Indexed("dN_distr", i), G(1500, kDbGridTop, 520, 250));
  for (int c = 0; c < 6; ++c) {
    m.Set(Indexed("refer_pic", c), G(kDbColumnLeft + c * kDbColumnPitch, kDbGridTop, 165, 165));
  }
  m.Set(Indexed("DB_CGlaw", 0), G(3250, kDbGridTop + 8 * kDbRowPitch, 200, 250));
  m.Set(Indexed("DB_CGlaw", 1), G(3450, kDbGridTop + 8 * kDbRowPitch, 450, 250));

  // Description box above its bottom line, buttons below.
  m.Set("Line6", G(120, 4600, 9260, 15));
  m.Set("refer_txt", G(1000, 3700, 7500, 900));
  const double buttonsTop = 4850;
  m.Set("cmd_Fatigue_Db_More", G(120, buttonsTop, 1100, 375));
  m.Set("cmd_Fatigue_Db_Prev", G(2900, buttonsTop, 1200, 375));
  m.Set("cmd_fatigue_Db_Next", G(4250, buttonsTop, 1200, 375));
  m.Set("cmd_Fatigue_Db_Del", G(5600, buttonsTop, 1200, 375));
  m.Set("cmd_fatigue_Db_OK", G(5600, buttonsTop, 1200, 375));
  m.Set("cmd_Fatigue_Db_Cancel", G(6950, buttonsTop, 1200, 375));
}

}  // namespace kavro::layout
