#include "kavro/state.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"

#include <QApplication>
#include <optional>
#include <string>

#include "common/loadingdb/loading_previews.h"
#include "kavro/loading/loading_record_view.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "platform/ui/control_lookup.h"

namespace kavro::loading::ui {

using common::loadingdb::DrawDistributionPreview;
using common::loadingdb::DrawHistoryPreview;
using common::loadingdb::DrawSpectrumPreview;
using common::loadingdb::LoadingDatabase;
using common::loadingdb::StressHistory;

namespace ui = platform::ui;
namespace rt = platform::runtime;
using common::loadingdb::ui::BuildLoadingDatabaseControls;
using common::loadingdb::ui::NextLoadingRecord;
using common::loadingdb::ui::PlaceLoadingPreviews;
using common::loadingdb::ui::PreviousLoadingRecord;
using common::loadingdb::ui::TypedLoadingRecord;

namespace {

template <class T>
T* Child(QWidget* root, const std::string& name) {
  return root->findChild<T*>(QString::fromStdString(name));
}

}  // namespace

LoadingDatabasePanelUi::LoadingDatabasePanelUi(State& state, rt::Prompter& prompter, QWidget* root,
                                               ui::Menus& menus,
                                               requests::LoadingSelection& selection,
                                               requests::RunResultLines& results,
                                               requests::DataServicesPage& dataServices)
    : QObject(root),
      state_(state),
      prompter_(prompter),
      root_(root),
      menus_(menus),
      selection_(selection),
      results_(results),
      dataServices_(dataServices) {
  Build();
}

QWidget* LoadingDatabasePanelUi::Find(const char* name) const {
  return Child<QWidget>(root_, name);
}

bool LoadingDatabasePanelUi::MaterialWindowShown() const {
  return selection_.GrowthRateWindowShown();
}

void LoadingDatabasePanelUi::Build() {
  controls_ = BuildLoadingDatabaseControls(root_, {"Maximum Stress:", "Minimum Stress:"});

  next_->Click = [this] { NextClick(); };
  previous_->Click = [this] { PreviousClick(); };
  show_->Click = [this] { ShowClick(); };
  close_->Click = [this] { CloseClick(); };
  select_->Click = [this] { SelectClick(); };
  recordBox_->LostFocus = [this] { RecordBoxLostFocus(); };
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
  panel.shownRecord = NextLoadingRecord(panel.shownRecord, count);
  ShowLoadingDbBatch(panel.shownRecord);
  HidePreviews();
  close_->setFocus();
}

void LoadingDatabasePanelUi::PreviousClick() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const int count = state_.loadingDatabase.recordCount;
  if (count < 1) return;
  panel.shownRecord = PreviousLoadingRecord(panel.shownRecord, count);
  ShowLoadingDbBatch(panel.shownRecord);
  HidePreviews();
  close_->setFocus();
}

void LoadingDatabasePanelUi::RecordBoxLostFocus() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const std::int16_t typed =
      TypedLoadingRecord(recordBox_->Text(), state_.loadingDatabase.recordCount);
  if (typed != 0) {
    panel.shownRecord = typed;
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
  prompter_.Beep();
  if (panel.shownRecord >= 1) ShowLoadingDbBatch(panel.shownRecord);
}

void LoadingDatabasePanelUi::ShowClick() {
  LoadingDatabasePanel& panel = state_.loadingPanel;
  const int r = panel.shownRecord;
  // The pictures cleared.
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
                      state_.folders.loadingFolder, prompter_);
    ui::SetScreenMousePointer(ui::MousePointer::Default);
    if (previewHistory_.pointCount == 0) return;
  }
  // 4. Place the three frames over the main window's client area.
  ui::SetScreenMousePointer(ui::MousePointer::Hourglass);
  ui::DoEvents();
  QWidget* hist = &ui::RequireControl(*root_, "frm_HistSH");
  QWidget* spectr = &ui::RequireControl(*root_, "frm_SpectrSH");
  QWidget* distr = &ui::RequireControl(*root_, "frm_DistrSH");
  PlaceLoadingPreviews(root_, controls_, ui::PixelsToTwips(root_->width()),
                       ui::PixelsToTwips(root_->height()));
  // 5. Each picture is visible only when it was drawn.
  const bool drawHistory = db.historyPoints[r] >= 1;
  const bool drawSpectrum = db.levelCount[r] > 0;
  const bool drawDistribution = db.distributionQ[r] > 0;
  if (drawHistory) DrawHistoryPreview(*historyPicture_, db, previewHistory_, r);
  if (drawSpectrum) DrawSpectrumPreview(*spectrumPicture_, db, r);
  if (drawDistribution) DrawDistributionPreview(*distributionPicture_, db, r);
  historyPicture_->setVisible(drawHistory);
  spectrumPicture_->setVisible(drawSpectrum);
  distributionPicture_->setVisible(drawDistribution);
  // The button offers to hide them again; the frames on top.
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
  selection_.UpdateCalculate();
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
  selection_.LoadingSelected();
  panel_->hide();
  HidePreviews();
  state_.loadingPanel.previewsShown = 0;
  results_.HideRunResults(false);
  if (QWidget* w = Find("frm_data_serv")) w->hide();
  const bool materialShown = MaterialWindowShown();
  if (!materialShown) {
    if (ui::MenuItem* item = menus_.Find("mnu_calculations")) ui::EnableControl(*item);
  }
  if (QWidget* next = Find("cmd_data_next")) ui::EnableControl(*next);
  if (auto* cancel = Child<ui::CommandButton>(root_, "cmd_data_cancel")) cancel->SetDefault(true);
  if (!materialShown) {
    // The input windows are hidden: Data Services closes as its Cancel does, so that the Run
    // menu, which its opening disabled, offers "Check/Change Input Data..." again.
    dataServices_.CloseDataServices();
    return;
  }
  selection_.UpdateCalculate();
  selection_.DrawLoadingWindow();
  if (state_.problem.target == 3 || state_.problem.target == 4) return;
  const bool history = state_.problem.loadingKind == engine::loading_kind::kHistory;
  if (QWidget* w = Find(history ? "frm_Hist" : "frm_Spectr")) w->show();
  if (QWidget* w = Find(history ? "frm_Spectr" : "frm_Hist")) w->hide();
  if (QWidget* w = Find("frm_Distr")) w->hide();
  dataServices_.CloseDataServices();
}

}  // namespace kavro::loading::ui
