#include "common/layout/loading_panels_layout.h"

#include <string>

namespace common::layout {

namespace {

constexpr double kFont = 8.25;

platform::runtime::ControlGeometry G(double left, double top, double width, double height) {
  return {left, top, width, height, kFont};
}

std::string At(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace

void AddLoadingPanelsDesign(platform::runtime::LayoutModel& m) {
  // Loading Database panel (7500 x 6250): record line, title, the history group on the left,
  // the spectrum group on the right, the distribution and the remarks below, five buttons.
  m.Set(At("Label5", 0), G(360, 420, 900, 255));
  m.Set("txt_Load_Db", G(1290, 375, 615, 315));
  m.Set(At("Label5", 2), G(2010, 420, 300, 255));
  m.Set(At("Label5", 1), G(2340, 420, 615, 255));
  m.Set("Label6", G(360, 840, 6780, 255));
  m.Set("Label7", G(360, 1320, 3240, 255));
  m.Set("Label11", G(3960, 1320, 3240, 255));
  for (int i = 0; i < 4; ++i) {
    const double top = 1680 + 300 * i;
    m.Set(At("Label8", i), G(360, top, 1935, 255));
    m.Set(At("Label9", i), G(2310, top, 900, 255));
  }
  for (int i = 0; i < 5; ++i) {
    const double top = 1680 + 300 * i;
    m.Set(At("Label12", i), G(3960, top, 2055, 255));
    m.Set(At("Label13", i), G(6030, top, 735, 255));
  }
  // Units: history maximum and minimum, spectrum maximum and minimum range.
  m.Set(At("Label10", 0), G(3240, 1980, 600, 255));
  m.Set(At("Label10", 1), G(3240, 2280, 600, 255));
  m.Set(At("Label10", 2), G(6795, 1680, 600, 255));
  m.Set(At("Label10", 3), G(6795, 1980, 600, 255));
  m.Set(At("Label17", 0), G(3240, 2580, 600, 255));  // history record time
  m.Set(At("Label17", 2), G(6795, 2580, 600, 255));  // spectrum volume
  m.Set(At("Label17", 1), G(6795, 2880, 600, 255));  // spectrum record time
  m.Set(At("Label14", 0), G(360, 3420, 2295, 255));
  m.Set(At("Label14", 1), G(2700, 3420, 1500, 255));
  m.Set(At("Label15", 0), G(360, 3780, 1095, 255));
  m.Set(At("Label15", 1), G(1500, 3780, 375, 255));
  m.Set(At("Label16", 0), G(1890, 3780, 1095, 255));
  m.Set(At("Label15", 2), G(3240, 3780, 375, 255));
  m.Set(At("Label16", 1), G(3630, 3780, 1095, 255));
  m.Set("Label18", G(360, 4320, 855, 255));
  m.Set("Label19", G(1260, 4320, 5880, 255));
  const char* buttons[] = {"Cmd_Load_Db_Prev", "Cmd_Load_Db_Next", "Cmd_Load_Db_Show",
                           "Cmd_Load_Db_OK", "Cmd_Load_Db_Cancel"};
  for (int i = 0; i < 5; ++i) m.Set(buttons[i], G(532 + 1335 * i, 5400, 1095, 375));
  // "Import History...", on the record line at the right.
  m.Set("importHistoryButton", G(4867, 345, 1965, 375));

  // Data Services (7500 x 4695): the path group beside the action groups; the openers move
  // their Left for the guise.
  m.Set("frm_data_path", G(4145, 360, 2895, 2655));
  m.Set("frm_data_do", G(740, 360, 2505, 2655));
  m.Set("frm_cr_type", G(490, 360, 1815, 1455));
  m.Set("frm_cr_do", G(2560, 360, 1695, 1455));
  m.Set("Drive1", G(120, 300, 2655, 315));
  m.Set("Dir1", G(120, 720, 2655, 1815));
  const char* actions[] = {"chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase",
                           "chk_Save_Dbase"};
  for (int i = 0; i < 4; ++i) m.Set(actions[i], G(240, 360 + 420 * i, 2175, 315));
  m.Set("chk_new_Dbase", G(480, 2100, 1095, 315));
  const char* crActions[] = {"chk_input", "chk_edit", "chk_save"};
  const char* crTypes[] = {"chk_linear", "chk_nonlin", "chk_resid"};
  for (int i = 0; i < 3; ++i) {
    m.Set(crActions[i], G(240, 360 + 330 * i, 1335, 285));
    m.Set(crTypes[i], G(240, 360 + 330 * i, 1455, 285));
  }
}

namespace {
// A preview frame's size on a client area of that size.
double PreviewWidth(double innerWidth) { return innerWidth / 3; }
double PreviewHeight(double innerHeight) { return innerHeight / 3.1; }
}  // namespace

platform::runtime::ControlGeometry HistoryPreviewPlace(double innerWidth, double innerHeight) {
  return {100, 400, PreviewWidth(innerWidth), PreviewHeight(innerHeight)};
}

platform::runtime::ControlGeometry SpectrumPreviewPlace(double innerWidth, double innerHeight) {
  const double fh = PreviewHeight(innerHeight);
  return {700, fh + 200, PreviewWidth(innerWidth), fh};
}

platform::runtime::ControlGeometry DistributionPreviewPlace(double innerWidth, double innerHeight,
                                                            double spectrumTop) {
  const double fh = PreviewHeight(innerHeight);
  return {1300, spectrumTop + fh - 200, PreviewWidth(innerWidth), fh};
}

platform::runtime::ControlGeometry PreviewPicturePlace(double frameWidth, double frameHeight) {
  const double w = 0.96 * frameWidth, h = 0.9 * frameHeight;
  return {(frameWidth - w) / 2, frameHeight - h - 45, w, h};
}

}  // namespace common::layout
