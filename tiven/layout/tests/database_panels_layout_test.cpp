// The design of the Material Database panel and of the test-data editor panel: every control
// inside its frame, the grid rows in order without overlap, and the row captions of the panel
// to the left of the cells they name.
#include <gtest/gtest.h>

#include <string>

#include "tiven/layout/material_database_layout.h"
#include "tiven/layout/test_data_editor_layout.h"

namespace tiven::layout {
namespace {

using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;

std::string Indexed(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

double Right(const ControlGeometry& g) { return g.left + g.width; }
double Bottom(const ControlGeometry& g) { return g.top + g.height; }

void ExpectInside(const LayoutModel& m, double width, double height) {
  for (const auto& [name, g] : m.controls()) {
    EXPECT_GE(g.left, 0) << name;
    EXPECT_GE(g.top, 0) << name;
    EXPECT_LE(Right(g), width) << name;
    EXPECT_LE(Bottom(g), height) << name;
  }
}

TEST(DatabasePanelsLayout, MaterialPanelGridOfNineRowsBySixColumns) {
  LayoutModel m;
  AddMaterialDatabaseDesign(m);
  ExpectInside(m, 9710, 5850);  // the frame frm_Fatigue_Dbase
  const char* rows[9] = {"Text2", "Text3", "Text4", "Text5", "Text6",
                         "Text7", "Text8", "Text9", "Text10"};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 6; ++c) {
      const ControlGeometry& cell = m[Indexed(rows[r], c)];
      if (r > 0) { EXPECT_GE(cell.top, Bottom(m[Indexed(rows[r - 1], c)])) << rows[r] << c; }
      if (c > 0) { EXPECT_GE(cell.left, Right(m[Indexed(rows[r], c - 1)])) << rows[r] << c; }
    }
  }
  // Captions, unit captions and tags stand left of the first column.
  for (const char* name : {"Label22", "Label23", "Label24", "Label29", "Label25", "Label26",
                           "Label30", "Label27", "Label28(0)", "Label28(1)", "Label28(2)",
                           "Label28(3)", "Label28(4)"}) {
    EXPECT_LE(Right(m[name]), m["Text2(0)"].left) << name;
  }
  // The unit captions of Sf' (1) and K' (3) are on those rows.
  EXPECT_NEAR(m["Label28(1)"].top, m["Label26"].top, 1);
  EXPECT_NEAR(m["Label28(3)"].top, m["Label29"].top, 1);
  // The buttons below the grid.
  for (const char* name : {"cmd_fatigue_Db_OK", "cmd_Fatigue_Db_Del", "cmd_fatigue_Db_Test",
                           "cmd_fatigue_Db_Next", "cmd_Fatigue_Db_Prev", "cmd_Fatigue_Db_Cancel"}) {
    EXPECT_GE(m[name].top, Bottom(m["Text10(0)"])) << name;
  }
}

TEST(DatabasePanelsLayout, TestDataEditorGridUnderItsHeaderBesideItsScrollBar) {
  LayoutModel m;
  AddTestDataEditorDesign(m);
  const ControlGeometry& header = m["pic_CLO"];
  const ControlGeometry& scroll = m["scroll_CLO"];
  for (int r = 0; r < kTestDataGridRows; ++r) {
    const ControlGeometry& x = m[Indexed("txt_CLOx", r)];
    const ControlGeometry& s = m[Indexed("txt_CLOs", r)];
    const ControlGeometry& n = m[Indexed("txt_CLOn", r)];
    EXPECT_GE(x.top, Bottom(header)) << r;
    EXPECT_LE(Bottom(n), Bottom(scroll)) << r;  // the ten rows run beside the scroll bar
    EXPECT_LE(Right(m[Indexed("lbl_CLOn", r)]), x.left) << r;
    EXPECT_LE(Right(x), s.left) << r;
    EXPECT_LE(Right(s), n.left) << r;
    if (r > 0) { EXPECT_GE(x.top, Bottom(m[Indexed("txt_CLOx", r - 1)])) << r; }
  }
  // The column header spans the grid up to the scroll bar's right edge.
  EXPECT_NEAR(Right(header), Right(scroll), 1);
  EXPECT_GE(m["cmd_CLO_open"].top, Bottom(scroll));
}

}  // namespace
}  // namespace tiven::layout
