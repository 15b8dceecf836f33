/*
 * Enters the banner labels and the warranty dialog into a layout model, then fits the dialog to
 * the screen factors. Scaling sizes the dialog first, because the text's size and the buttons'
 * places are shares of the result. Some stored values are multiplied in place, so each scaling
 * needs a freshly entered design.
 */
#include "common/layout/start_screen_layout.h"

namespace common::layout {

namespace {
constexpr auto G = platform::runtime::FrameGeometry;
using platform::runtime::ControlGeometry;
using platform::runtime::MulLeft;
using platform::runtime::MulTop;
using platform::runtime::MulWidth;
using platform::runtime::ScaleFactors;
using platform::runtime::Single;
}  // namespace

void AddBannerDesign(platform::runtime::LayoutModel& m, double sw) {
  m.Set("Label1", G(Single((sw - 6000) / 2), 1800, 6000, 1335, 48));
  m.Set("Label2", G(Single((sw - 6000) / 2), 3240, 6000, 375, 12));
  m.Set("Label3", G(Single((sw - 8000) / 2), 4200, 8000, 375, 12));
  m.Set("Label4", G(Single((sw - 8000) / 2), 4680, 8000, 375, 12));
}

void AddWarrantyDialogDesign(platform::runtime::LayoutModel& m, double textFont) {
  // Works on a copy, as the shared places are constants.
  auto withFont = [](ControlGeometry g, double font) {
    g.fontSize = font;
    return g;
  };
  m.Set("Dialog", withFont(kWarrantyDialog, 8.25));
  m.Set("Dialog_Text", withFont(kWarrantyText, textFont));
  m.Set("Dialog_OKButton", withFont(kWarrantyAccept, 8.4));
  m.Set("Dialog_CancelButton", withFont(kWarrantyDecline, 8.4));
}

void ScaleWarrantyDialog(platform::runtime::LayoutModel& m, const ScaleFactors& f) {
  const double x = f.x, y = f.y, font = f.font;
  ControlGeometry& dialog = m["Dialog"];
  // Replaces the design size of 4848 x 3864 outright, so even factors of 1 change the dialog.
  dialog.width = Single(5020 * x);
  dialog.height = Single(4300 * y);
  dialog.top = Single(2860 * y);
  dialog.fontSize = Single(dialog.fontSize * font);
  ControlGeometry& text = m["Dialog_Text"];
  text.width = Single(0.89 * dialog.width);
  text.height = Single(0.64 * dialog.height);
  MulLeft(text, x);
  MulTop(text, y);
  text.fontSize = Single(7.5 * font);
  ControlGeometry& cancel = m["Dialog_CancelButton"];
  ControlGeometry& ok = m["Dialog_OKButton"];
  MulWidth(cancel, x);
  MulWidth(ok, x);
  // Needs the new widths of both dialog and buttons: at 5020 and 1335, OK starts at 908 and Cancel
  // at 2777, leaving 534 between them.
  ok.left = Single(dialog.width / 2 - 1.2 * ok.width);
  cancel.left = Single(dialog.width / 2 + 0.2 * cancel.width);
  ok.top = Single(0.78 * dialog.height);
  cancel.top = ok.top;
  cancel.fontSize = Single(7.5 * font);
  ok.fontSize = Single(7.5 * font);
}

}  // namespace common::layout
