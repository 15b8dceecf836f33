#include "common/loadingdb/ui/loading_database_controls.h"

#include <QWidget>
#include <optional>
#include <string>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/twips.h"

namespace common::loadingdb::ui {

namespace ui = platform::ui;

namespace {

ui::Label* LabelAt(QWidget* parent, const char* name, int index, const std::string& caption = {}) {
  return new ui::Label(parent, ui::ControlName(name, index), caption);
}

// The frames the main window made for the panel: a missing one throws a RuntimeError naming it.
QWidget* Find(QWidget* root, const char* name) { return &ui::RequireControl(*root, name); }

void SizePicture(ui::PictureBox* picture, QWidget* frame) {
  // The picture takes 0.96 of its frame's width and 0.9 of its height, below the caption.
  const double w = 0.96 * ui::Width(frame), h = 0.9 * ui::Height(frame);
  ui::Move(picture, (ui::Width(frame) - w) / 2, ui::Height(frame) - h - 45, w, h);
  picture->SyncToWidgetSize();
}

}  // namespace

LoadingDatabaseControls BuildLoadingDatabaseControls(
    QWidget* root, const std::array<const char*, 2>& historyExtremeCaptions) {
  LoadingDatabaseControls c;
  c.panel = Find(root, "frm_Load_Dbase");
  QWidget* p = c.panel;
  LabelAt(p, "Label5", 0, "Batch No.");
  c.recordBox = new ui::TextBox(p, "txt_Load_Db");
  LabelAt(p, "Label5", 2, "of");
  LabelAt(p, "Label5", 1);
  new ui::Label(p, "Label6");
  new ui::Label(p, "Label7", "Stress History");
  const char* historyCaptions[] = {"Number of Data Points:", historyExtremeCaptions[0],
                                   historyExtremeCaptions[1], "Record Time:"};
  for (int i = 0; i < 4; ++i) {
    LabelAt(p, "Label8", i, historyCaptions[i]);
    LabelAt(p, "Label9", i)->SetAlignment(1);
  }
  new ui::Label(p, "Label11", "Stress Spectrum");
  const char* spectrumCaptions[] = {"Maximum Stress Range:", "Minimum Stress Range:",
                                    "Number of Levels:", "Spectrum Volume:", "Record Time:"};
  for (int i = 0; i < 5; ++i) {
    LabelAt(p, "Label12", i, spectrumCaptions[i]);
    LabelAt(p, "Label13", i)->SetAlignment(1);
  }
  for (int i = 0; i < 4; ++i) LabelAt(p, "Label10", i);
  LabelAt(p, "Label17", 0, "min");
  LabelAt(p, "Label17", 1, "min");
  LabelAt(p, "Label17", 2, "cyc");
  LabelAt(p, "Label14", 0, "Stress Distribution");
  LabelAt(p, "Label14", 1);
  LabelAt(p, "Label15", 0, " Parameters: ");
  LabelAt(p, "Label15", 1, "R =");
  LabelAt(p, "Label15", 2, "Q =");
  LabelAt(p, "Label16", 0);
  LabelAt(p, "Label16", 1);
  new ui::Label(p, "Label18", "Remarks:");
  new ui::Label(p, "Label19");
  c.previous = new ui::CommandButton(p, "Cmd_Load_Db_Prev", "&Previous");
  c.next = new ui::CommandButton(p, "Cmd_Load_Db_Next", "&Next");
  c.show = new ui::CommandButton(p, "Cmd_Load_Db_Show", "S&how");
  c.select = new ui::CommandButton(p, "Cmd_Load_Db_OK", "&Select");
  c.close = new ui::CommandButton(p, "Cmd_Load_Db_Cancel", "&Close");
  for (const char* bold : {"Label6", "Label7", "Label11", "Label14(0)"}) {
    ui::SetFontBold(Find(root, bold), true);
  }
  c.historyPicture = new ui::PictureBox("Pic_HistSH", Find(root, "frm_HistSH"));
  c.spectrumPicture = new ui::PictureBox("Pic_SpectrSH", Find(root, "frm_SpectrSH"));
  c.distributionPicture = new ui::PictureBox("Pic_DistrSH", Find(root, "frm_DistrSH"));
  return c;
}

void PlaceLoadingPreviews(QWidget* root, const LoadingDatabaseControls& controls,
                          double innerWidth, double innerHeight) {
  const double fh = innerHeight / 3.1, fw = innerWidth / 3;
  QWidget* hist = Find(root, "frm_HistSH");
  QWidget* spectr = Find(root, "frm_SpectrSH");
  QWidget* distr = Find(root, "frm_DistrSH");
  ui::Move(hist, 100, 400, fw, fh);
  ui::Move(spectr, 700, fh + 200, fw, fh);
  ui::Move(distr, 1300, ui::Top(spectr) + fh - 200, fw, fh);
  SizePicture(controls.historyPicture, hist);
  SizePicture(controls.spectrumPicture, spectr);
  SizePicture(controls.distributionPicture, distr);
}

std::int16_t NextLoadingRecord(int record, int count) {
  return record >= count ? 1 : static_cast<std::int16_t>(record + 1);
}

std::int16_t PreviousLoadingRecord(int record, int count) {
  return record <= 1 ? static_cast<std::int16_t>(count) : static_cast<std::int16_t>(record - 1);
}

std::int16_t TypedLoadingRecord(const std::string& text, int count) {
  const std::optional<double> typed = platform::runtime::TypedValue(text);
  if (!typed) return 0;
  const double record = platform::runtime::RoundHalfEven(*typed);
  return record >= 1 && record <= count ? static_cast<std::int16_t>(record) : std::int16_t{0};
}

}  // namespace common::loadingdb::ui
