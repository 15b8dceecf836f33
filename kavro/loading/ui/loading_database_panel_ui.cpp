// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "kavro/state.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"

#include <QApplication>
#include <string>

#include "kavro/loading/loading_previews.h"
#include "kavro/loading/loading_record_view.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"

namespace kavro::loading::ui {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

ui::Label* LabelAt(QWidget* parent, const char* name, int index, const std::string& caption = {}) {
  return new ui::Label(parent, ui::ControlName(name, index), caption);
}

template <class T>
T* Child(QWidget* root, const std::string& name) {
  return root->findChild<T*>(QString::fromStdString(name));
}

}  // namespace

LoadingDatabasePanelUi::LoadingDatabasePanelUi(State& state, rt::Prompter& prompter, QWidget* root,
                                               ui::Menus& menus)
    : QObject(root), state_(state), prompter_(prompter), root_(root), menus_(menus) {
  Build();
}

QWidget* LoadingDatabasePanelUi::Find(const char* name) const {
  return Child<QWidget>(root_, name);
}

bool LoadingDatabasePanelUi::MaterialWindowShown() const {
  QWidget* dn = Find("frm_dN");
  return dn != nullptr && dn->isVisible();
}

void LoadingDatabasePanelUi::Build() {
  panel_ = Find("frm_Load_Dbase");
  QWidget* p = panel_;
  LabelAt(p, "Label5", 0, "Batch No.");
  recordBox_ = new ui::TextBox(p, "txt_Load_Db");
  LabelAt(p, "Label5", 2, "of");
  LabelAt(p, "Label5", 1);
  new ui::Label(p, "Label6");
  new ui::Label(p, "Label7", "Stress History");
  const char* historyCaptions[] = {
      "Number of Data Points:", "Maximum Stress:", "Minimum Stress:", "Record Time:"};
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
  previous_ = new ui::CommandButton(p, "Cmd_Load_Db_Prev", "&Previous");
  next_ = new ui::CommandButton(p, "Cmd_Load_Db_Next", "&Next");
  show_ = new ui::CommandButton(p, "Cmd_Load_Db_Show", "S&how");
  select_ = new ui::CommandButton(p, "Cmd_Load_Db_OK", "&Select");
  close_ = new ui::CommandButton(p, "Cmd_Load_Db_Cancel", "&Close");
  for (const char* bold : {"Label6", "Label7", "Label11", "Label14(0)"}) {
    ui::SetFontBold(Find(bold), true);
  }

  next_->Click = [this] { NextClick(); };
  previous_->Click = [this] { PreviousClick(); };
  show_->Click = [this] { ShowClick(); };
  close_->Click = [this] { CloseClick(); };
  select_->Click = [this] { SelectClick(); };
  recordBox_->LostFocus = [this] { RecordBoxLostFocus(); };

  historyPicture_ = new ui::PictureBox("Pic_HistSH", Find("frm_HistSH"));
  spectrumPicture_ = new ui::PictureBox("Pic_SpectrSH", Find("frm_SpectrSH"));
  distributionPicture_ = new ui::PictureBox("Pic_DistrSH", Find("frm_DistrSH"));
}

void LoadingDatabasePanelUi::ShowLoadingDbBatch(int record) {
  const LoadingRecordView v = ViewLoadingRecord(state_, record);
  auto set = [this](const std::string& name, const std::string& text) {
    if (auto* label = Child<ui::Label>(panel_, name)) label->SetCaption(text);
  };
  recordBox_->SetText(v.recordNumber);
  set("Label5(1)", v.recordCount);
  set("Label6", v.title);
  set("Label7", v.historyHeading);
  set("Label11", v.spectrumHeading);
  set("Label14(0)", v.distributionHeading);
  for (int i = 0; i < 4; ++i) {
    set(ui::ControlName("Label8", i), v.historyCaptions[static_cast<std::size_t>(i)]);
    set(ui::ControlName("Label9", i), v.historyValues[static_cast<std::size_t>(i)]);
    set(ui::ControlName("Label10", i), v.unit);
  }
  for (int i = 0; i < 5; ++i) {
    set(ui::ControlName("Label12", i), v.spectrumCaptions[static_cast<std::size_t>(i)]);
    set(ui::ControlName("Label13", i), v.spectrumValues[static_cast<std::size_t>(i)]);
  }
  set("Label14(1)", v.distributionType);
  set("Label16(0)", v.distributionR);
  set("Label16(1)", v.distributionQ);
  set("Label19", v.remarks);
  // 4. The previews are left as they are; the button offers to show them.
  show_->SetCaption("&Show");
  close_->SetDefault(true);
  state_.loadingPanel.previewsShown = 0;
}

void LoadingDatabasePanelUi::HidePreviews() {
  for (const char* name : {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"}) {
    if (QWidget* frame = Find(name)) frame->hide();
  }
}

void LoadingDatabasePanelUi::NextClick() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const int count = state_.loadingDatabase.recordCount;
  if (count < 1) return;
  panel.shownRecord =
      panel.shownRecord >= count ? 1 : static_cast<std::int16_t>(panel.shownRecord + 1);
  ShowLoadingDbBatch(panel.shownRecord);
  HidePreviews();
  close_->setFocus();
}

void LoadingDatabasePanelUi::PreviousClick() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const int count = state_.loadingDatabase.recordCount;
  if (count < 1) return;
  panel.shownRecord = panel.shownRecord <= 1 ? static_cast<std::int16_t>(count)
                                             : static_cast<std::int16_t>(panel.shownRecord - 1);
  ShowLoadingDbBatch(panel.shownRecord);
  HidePreviews();
  close_->setFocus();
}

void LoadingDatabasePanelUi::RecordBoxLostFocus() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const double typed = rt::RoundHalfEven(rt::Val(recordBox_->Text()));
  if (typed >= 1 && typed <= state_.loadingDatabase.recordCount) {
    panel.shownRecord = static_cast<std::int16_t>(typed);
    ShowLoadingDbBatch(panel.shownRecord);
    // The focus goes to "&Close", unless the box lost it to a button of the panel that is
    // being pressed: typing a number and pressing "&Select" selects that record.
    QWidget* taker = QApplication::focusWidget();
    const bool toButton =
        taker != nullptr && taker != close_ &&
        (taker == next_ || taker == previous_ || taker == select_ || taker == show_);
    if (!toButton) close_->setFocus();
    return;
  }
  if (state_.ui.beep == 1) prompter_.Beep();
  if (panel.shownRecord >= 1) ShowLoadingDbBatch(panel.shownRecord);
}

void LoadingDatabasePanelUi::SizePicture(ui::PictureBox* picture, QWidget* frame) {
  // The picture takes 0.96 of its frame's width and 0.9 of its height, below the caption.
  const double w = 0.96 * ui::Width(frame), h = 0.9 * ui::Height(frame);
  ui::Move(picture, (ui::Width(frame) - w) / 2, ui::Height(frame) - h - 45, w, h);
  picture->SyncToWidgetSize();
}

void LoadingDatabasePanelUi::ShowClick() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const int r = panel.shownRecord;
  // 1.
  for (ui::PictureBox* pic : {historyPicture_, spectrumPicture_, distributionPicture_}) pic->Cls();
  // 2. A second press hides them.
  if (panel.previewsShown == 1) {
    HidePreviews();
    for (ui::PictureBox* pic : {historyPicture_, spectrumPicture_, distributionPicture_})
      pic->hide();
    show_->SetCaption("S&how");
    panel.previewsShown = 0;
    return;
  }
  if (r < 1 || r > state_.loadingDatabase.recordCount) return;
  const LoadingDatabase& db = state_.loadingDatabase;
  // 3. The history is read first; a refused file stops here with the reader's message. It is
  // read into a history of the preview's own: the history of the selected loading, which the
  // run uses, stays as it is while other records are browsed.
  previewHistory_ = StressHistory{};
  if (db.historyPoints[r] > 0) {
    ui::SetScreenMousePointer(ui::MousePointer::Hourglass);
    ui::DoEvents();
    ReadStressHistory(r, state_.loadingDatabase, state_.loading, previewHistory_,
                      state_.folders.loadingFolder, prompter_, state_.ui.beep == 1);
    ui::SetScreenMousePointer(ui::MousePointer::Default);
    if (previewHistory_.pointCount == 0) return;
  }
  // 4. Place the three frames over the main window's client area.
  ui::SetScreenMousePointer(ui::MousePointer::Hourglass);
  ui::DoEvents();
  const double innerWidth = ui::PixelsToTwips(root_->width());
  const double innerHeight = ui::PixelsToTwips(root_->height());
  const double fh = innerHeight / 3.1, fw = innerWidth / 3;
  QWidget* hist = Find("frm_HistSH");
  QWidget* spectr = Find("frm_SpectrSH");
  QWidget* distr = Find("frm_DistrSH");
  ui::Move(hist, 100, 400, fw, fh);
  ui::Move(spectr, 700, fh + 200, fw, fh);
  ui::Move(distr, 1300, ui::Top(spectr) + fh - 200, fw, fh);
  // 5. Each picture is visible only when it was drawn.
  SizePicture(historyPicture_, hist);
  SizePicture(spectrumPicture_, spectr);
  SizePicture(distributionPicture_, distr);
  const bool drawHistory = db.historyPoints[r] >= 1;
  const bool drawSpectrum = db.levelCount[r] > 0;
  const bool drawDistribution = db.distributionQ[r] > 0;
  if (drawHistory) DrawHistoryPreview(*historyPicture_, db, previewHistory_, r);
  if (drawSpectrum) DrawSpectrumPreview(*spectrumPicture_, db, r);
  if (drawDistribution) DrawDistributionPreview(*distributionPicture_, db, r);
  historyPicture_->setVisible(drawHistory);
  spectrumPicture_->setVisible(drawSpectrum);
  distributionPicture_->setVisible(drawDistribution);
  // 6.
  show_->SetCaption("&Hide");
  for (QWidget* frame : {hist, spectr, distr}) {
    frame->show();
    frame->raise();
  }
  ui::SetScreenMousePointer(ui::MousePointer::Default);
  close_->setFocus();
  panel.previewsShown = 1;
}

void LoadingDatabasePanelUi::CloseClick() {
  panel_->hide();
  HidePreviews();
  state_.loadingPanel.previewsShown = 0;
  if (QWidget* services = Find("frm_data_serv")) services->show();
  if ((state_.problem.target > 2 || state_.ui.loadingReady) && MaterialWindowShown()) {
    if (ui::MenuItem* calculate = menus_.Find("mnu_calculate")) ui::EnableControl(*calculate);
  }
  if (auto* cancel = Child<ui::CommandButton>(root_, "cmd_data_cancel")) cancel->SetDefault(true);
}

void LoadingDatabasePanelUi::SelectClick() {
  const LoadingSelectionStatus status = ApplyLoadingDbBatch(state_, prompter_);
  if (status == LoadingSelectionStatus::kHistoryUnreadable) return;
  if (status != LoadingSelectionStatus::kSelected) {
    next_->setFocus();
    return;
  }
  // The window's part of the selection.
  if (hooks.selected) hooks.selected();
  panel_->hide();
  HidePreviews();
  state_.loadingPanel.previewsShown = 0;
  for (const char* name : {"Result", "Crack_ac(1)", "frm_data_serv"}) {
    if (QWidget* w = Find(name)) w->hide();
  }
  const bool materialShown = MaterialWindowShown();
  if (!materialShown) {
    if (ui::MenuItem* item = menus_.Find("mnu_calculations")) ui::EnableControl(*item);
  }
  if (QWidget* next = Find("cmd_data_next")) ui::EnableControl(*next);
  if (auto* cancel = Child<ui::CommandButton>(root_, "cmd_data_cancel")) cancel->SetDefault(true);
  if (!materialShown) return;
  if (ui::MenuItem* item = menus_.Find("mnu_calculate")) ui::EnableControl(*item);
  if (hooks.drawLoadingWindow) hooks.drawLoadingWindow();
  if (state_.problem.target == 3 || state_.problem.target == 4) return;
  const bool history = state_.problem.loadingKind == engine::loading_kind::kHistory;
  if (QWidget* w = Find(history ? "frm_Hist" : "frm_Spectr")) w->show();
  if (QWidget* w = Find(history ? "frm_Spectr" : "frm_Hist")) w->hide();
  if (QWidget* w = Find("frm_Distr")) w->hide();
  if (hooks.closeDataServices) hooks.closeDataServices();
}

}  // namespace kavro::loading::ui
