#include "tiven/layout/material_database_layout.h"

#include "common/layout/control_names.h"

namespace tiven::layout {

namespace {

using common::layout::Indexed;
// The panel's controls take the frame caption's font size, 8.25 points.
constexpr auto G = platform::runtime::FrameGeometry;

// The grid: nine rows from kGridTop, six columns from kColumnLeft. A cell holds a set name of
// eleven characters ("42CrMo4-UML") whole; the unit captions stand between the row captions
// and the first column.
constexpr double kGridTop = 720;
constexpr double kRowPitch = 390;
constexpr double kCellHeight = 315;
constexpr double kColumnLeft = 3000;
constexpr double kColumnPitch = 1090;
constexpr double kCellWidth = 1040;
constexpr double kUnitLeft = 2380;
constexpr double kCaptionLeft = 120;

}  // namespace

void AddMaterialDatabaseDesign(platform::runtime::LayoutModel& m) {
  // "Batch No." n "of" count, then the batch name.
  m.Set(Indexed("Label20", 0), G(240, 300, 800, 250));
  m.Set(Indexed("Label20", 3), G(1060, 300, 400, 250));
  m.Set(Indexed("Label20", 2), G(1480, 300, 250, 250));
  m.Set(Indexed("Label20", 1), G(1760, 300, 400, 250));
  m.Set("txt_Fatigue_Db", G(1020, 255, 480, 315));
  m.Set("Lab1_fatigue_DB", G(kColumnLeft, 300, 6000, 250));
  m.Set("Txt1_Fatigue_DB", G(kColumnLeft + 480, 255, 4200, 315));

  // Row captions (each as wide as its text, so that the ef' tag stands right after its
  // caption) and the four stress unit captions before the cells.
  const struct {
    const char* name;
    double width;
  } captions[9] = {{"Label22", 900},  {"Label23", 1800}, {"Label24", 1500},
                   {"Label29", 2000}, {"Label25", 2600}, {"Label26", 1950},
                   {"Label30", 2450}, {"Label27", 2150}, {"Label28(4)", 2300}};
  const char* rows[9] = {"Text2", "Text3", "Text4", "Text5", "Text6",
                         "Text7", "Text8", "Text9", "Text10"};
  for (int r = 0; r < 9; ++r) {
    const double top = kGridTop + r * kRowPitch;
    m.Set(captions[r].name, G(kCaptionLeft, top + 30, captions[r].width, 250));
    for (int c = 0; c < 6; ++c) {
      m.Set(Indexed(rows[r], c),
            G(kColumnLeft + c * kColumnPitch, top, kCellWidth, kCellHeight));
    }
  }
  // [MPa] on the rows of E (1), Sf' (5), Sy (2) and K' (3).
  const int unitRows[4] = {1, 5, 2, 3};
  for (int i = 0; i < 4; ++i) {
    m.Set(Indexed("Label28", i), G(kUnitLeft, kGridTop + unitRows[i] * kRowPitch + 30, 540, 250));
  }
  // Distribution tags of Sf', ef' and K'; their places follow the unit captions when a set is
  // highlighted.
  for (int i = 3; i <= 5; ++i) m.Set(Indexed("dN_distr", i), G(2280, kGridTop, 520, 250));
  // Markers of the highlighted column and the description they show.
  for (int c = 0; c < 6; ++c) {
    m.Set(Indexed("refer_pic", c), G(kColumnLeft + c * kColumnPitch, kGridTop, 180, 180));
  }
  m.Set("refer_txt",
        G(kColumnLeft, kGridTop + 9 * kRowPitch + 60, 5 * kColumnPitch + kCellWidth, 600));

  // Buttons across the foot of the panel; Select (browse) and Delete (edit) share a place.
  const double top = 5160;
  m.Set("cmd_Fatigue_Db_Prev", G(600, top, 1095, 375));
  m.Set("cmd_fatigue_Db_Next", G(1995, top, 1095, 375));
  m.Set("cmd_fatigue_Db_OK", G(3390, top, 1095, 375));
  m.Set("cmd_Fatigue_Db_Del", G(3390, top, 1095, 375));
  m.Set("cmd_fatigue_Db_Test", G(4785, top, 1095, 375));
  m.Set("cmd_Fatigue_Db_Cancel", G(8160, top, 1095, 375));
}

void AddDataServicesDesign(platform::runtime::LayoutModel& m) {
  const char* options[4] = {"chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase",
                            "chk_Save_Dbase"};
  for (int i = 0; i < 4; ++i) m.Set(options[i], G(240, 360 + i * 480, 2055, 255));
  m.Set("chk_new_Dbase", G(2280, 1320, 735, 255));
  m.Set("Drive1", G(120, 360, 2295, 315));
  m.Set("Dir1", G(120, 780, 2295, 1635));
}

}  // namespace tiven::layout
