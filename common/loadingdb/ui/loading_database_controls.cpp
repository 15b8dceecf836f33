/*
 * Fills the window's existing frames with the panel's controls, sizes the previews, and does the
 * arithmetic of record numbers. BuildLoadingDatabaseControls creates the controls once and returns
 * plain pointers to them; it gives the pictures no size, so PlaceLoadingPreviews has to run before
 * they are drawn on. The record functions keep no state and trust the caller's count, with 0
 * standing for no record.
 */
#include "common/loadingdb/ui/loading_database_controls.h"

#include <QWidget>
#include <optional>
#include <string>

#include "common/layout/loading_panels_layout.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/layout_binder.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/twips.h"

namespace common::loadingdb::ui {

namespace ui = platform::ui;

namespace {

// The name and index together form the control's name. Labels whose text depends on the record are
// made without a caption and filled later.
ui::Label* LabelAt(QWidget* parent, const char* name, int index, const std::string& caption = {}) {
  return new ui::Label(parent, ui::ControlName(name, index), caption);
}

// The frames the main window made for the panel: a missing one throws a RuntimeError naming it.
QWidget* Find(QWidget* root, const char* name) { return &ui::RequireControl(*root, name); }

// Measures the frame as it is now, so the frame must have its own place first.
void SizePicture(ui::PictureBox* picture, QWidget* frame) {
  // The picture fills its frame below the caption.
  ui::ApplyGeometry(picture,
                    common::layout::PreviewPicturePlace(ui::Width(frame), ui::Height(frame)));
  // Kept after ApplyGeometry so that it works from the new size.
  picture->SyncToWidgetSize();
}

}  // namespace

// Meant to run once per window, since a second call would add another set of controls to the same
// frames. A missing panel frame throws before anything is made; a missing preview frame throws
// when the panel is already filled.
LoadingDatabaseControls BuildLoadingDatabaseControls(
    QWidget* root, const std::array<const char*, 2>& historyExtremeCaptions) {
  LoadingDatabaseControls c;
  c.panel = Find(root, "frm_Load_Dbase");
  QWidget* p = c.panel;
  // Labels whose pointer is not kept, like this one, hold fixed text that the panel never changes.
  LabelAt(p, "Label5", 0, "Batch No.");
  c.recordBox = new ui::TextBox(p, "txt_Load_Db");
  LabelAt(p, "Label5", 2, "of");
  c.recordCount = LabelAt(p, "Label5", 1);
  c.title = new ui::Label(p, "Label6");
  c.historyHeading = new ui::Label(p, "Label7", "Stress History");
  // The position gives the row: 0 is the number of points, 1 and 2 are the program's two extremes,
  // 3 is the record time. Caption and value share the index, so a reordering here must be matched
  // by whoever supplies the values.
  const char* historyCaptions[] = {"Number of Data Points:", historyExtremeCaptions[0],
                                   historyExtremeCaptions[1], "Record Time:"};
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.historyCaptions[k] = LabelAt(p, "Label8", i, historyCaptions[i]);
    c.historyValues[k] = LabelAt(p, "Label9", i);
    c.historyValues[k]->SetAlignment(1);
  }
  c.spectrumHeading = new ui::Label(p, "Label11", "Stress Spectrum");
  const char* spectrumCaptions[] = {"Maximum Stress Range:", "Minimum Stress Range:",
                                    "Number of Levels:", "Spectrum Volume:", "Record Time:"};
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.spectrumCaptions[k] = LabelAt(p, "Label12", i, spectrumCaptions[i]);
    c.spectrumValues[k] = LabelAt(p, "Label13", i);
    c.spectrumValues[k]->SetAlignment(1);
  }
  // Built empty; ShowRecord writes the same unit into all four.
  for (int i = 0; i < 4; ++i) c.units[static_cast<std::size_t>(i)] = LabelAt(p, "Label10", i);
  LabelAt(p, "Label17", 0, "min");
  LabelAt(p, "Label17", 1, "min");
  LabelAt(p, "Label17", 2, "cyc");
  c.distributionHeading = LabelAt(p, "Label14", 0, "Stress Distribution");
  c.distributionType = LabelAt(p, "Label14", 1);
  LabelAt(p, "Label15", 0, " Parameters: ");
  LabelAt(p, "Label15", 1, "R =");
  LabelAt(p, "Label15", 2, "Q =");
  // Element 0 goes with "R =" and element 1 with "Q =", the order in which ShowRecord fills them.
  c.distributionParameters = {LabelAt(p, "Label16", 0), LabelAt(p, "Label16", 1)};
  new ui::Label(p, "Label18", "Remarks:");
  c.remarks = new ui::Label(p, "Label19");
  c.previous = new ui::CommandButton(p, "Cmd_Load_Db_Prev", "&Previous");
  c.next = new ui::CommandButton(p, "Cmd_Load_Db_Next", "&Next");
  c.show = new ui::CommandButton(p, "Cmd_Load_Db_Show", "S&how");
  c.select = new ui::CommandButton(p, "Cmd_Load_Db_OK", "&Select");
  c.close = new ui::CommandButton(p, "Cmd_Load_Db_Cancel", "&Close");
  c.importHistory = new ui::CommandButton(p, "importHistoryButton", "&Import History...");
  for (ui::Label* bold : {c.title, c.historyHeading, c.spectrumHeading, c.distributionHeading}) {
    ui::SetFontBold(bold, true);
  }
  c.historyFrame = Find(root, "frm_HistSH");
  c.spectrumFrame = Find(root, "frm_SpectrSH");
  c.distributionFrame = Find(root, "frm_DistrSH");
  c.historyPicture = new ui::PictureBox("Pic_HistSH", c.historyFrame);
  c.spectrumPicture = new ui::PictureBox("Pic_SpectrSH", c.spectrumFrame);
  c.distributionPicture = new ui::PictureBox("Pic_DistrSH", c.distributionFrame);
  return c;
}

void PlaceLoadingPreviews(const LoadingDatabaseControls& controls, double innerWidth,
                          double innerHeight) {
  namespace layout = common::layout;
  ui::ApplyGeometry(controls.historyFrame, layout::HistoryPreviewPlace(innerWidth, innerHeight));
  ui::ApplyGeometry(controls.spectrumFrame, layout::SpectrumPreviewPlace(innerWidth, innerHeight));
  // The distribution frame's place depends on the top of the spectrum frame, read back from the
  // widget, so the spectrum frame must be moved first. The pictures follow once all frames have
  // their size.
  ui::ApplyGeometry(controls.distributionFrame,
                    layout::DistributionPreviewPlace(innerWidth, innerHeight,
                                                     ui::Top(controls.spectrumFrame)));
  SizePicture(controls.historyPicture, controls.historyFrame);
  SizePicture(controls.spectrumPicture, controls.spectrumFrame);
  SizePicture(controls.distributionPicture, controls.distributionFrame);
}

// With 5 records, 4 gives 5 and 5 gives 1; from 0, nothing shown yet, it gives 1. An empty
// database would also give 1, so callers check the count first.
std::int16_t NextLoadingRecord(int record, int count) {
  return record >= count ? 1 : static_cast<std::int16_t>(record + 1);
}

// With 5 records, 3 gives 2, while 1 and 0 both give 5. The count must fit 16 bits.
std::int16_t PreviousLoadingRecord(int record, int count) {
  return record <= 1 ? static_cast<std::int16_t>(count) : static_cast<std::int16_t>(record - 1);
}

// With 5 records, 2.5 gives 2 and 3.5 gives 4. 0.5 rounds to 0 and 5.5 to 6, so both are refused,
// while 5.4 is still record 5.
std::int16_t TypedLoadingRecord(const std::string& text, int count) {
  const std::optional<double> typed = platform::runtime::TypedValue(text);
  if (!typed) return 0;
  const double record = platform::runtime::RoundHalfEven(*typed);
  // The range is tested on the double, before the cast, so a huge number is refused rather than
  // overflowing 16 bits. NaN fails both comparisons and also gives 0.
  return record >= 1 && record <= count ? static_cast<std::int16_t>(record) : std::int16_t{0};
}

}  // namespace common::loadingdb::ui
