#include "common/loadingdb/ui/loading_database_panel.h"

#include <QApplication>
#include <QWidget>

#include "common/loadingdb/loading_previews.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"

namespace common::loadingdb::ui {

namespace pui = platform::ui;

namespace {
constexpr const char* kPreviewFrames[] = {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"};
}  // namespace

LoadingDatabasePanel::LoadingDatabasePanel(QWidget* root, const LoadingDatabase& database,
                                           std::int16_t& shownRecord, std::int16_t& previewsShown,
                                           const LoadingDatabaseLook& look,
                                           platform::runtime::Prompter& prompter,
                                           LoadingDatabaseHost& host)
    : root_(root),
      database_(database),
      shownRecord_(shownRecord),
      previewsShown_(previewsShown),
      look_(look),
      prompter_(prompter),
      host_(host),
      controls_(BuildLoadingDatabaseControls(root, look.historyExtremeCaptions)) {
  controls_.next->Click = [this] { NextClick(); };
  controls_.previous->Click = [this] { PreviousClick(); };
  controls_.show->Click = [this] { ShowClick(); };
  controls_.close->Click = [this] { CloseClick(); };
  controls_.select->Click = [this] { host_.SelectShownRecord(); };
  controls_.recordBox->LostFocus = [this] { RecordBoxLostFocus(); };
}

void LoadingDatabasePanel::ShowRecord(int record) {
  const LoadingRecordTexts t = host_.RecordTexts(record);
  auto set = [this](const std::string& name, const std::string& text) {
    if (auto* label = controls_.panel->findChild<pui::Label*>(QString::fromStdString(name))) {
      label->SetCaption(text);
    }
  };
  controls_.recordBox->SetText(t.recordNumber);
  set("Label5(1)", t.recordCount);
  set("Label6", t.title);
  set("Label7", t.historyHeading);
  set("Label11", t.spectrumHeading);
  set("Label14(0)", t.distributionHeading);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (t.historyCaptions[k]) set(pui::ControlName("Label8", i), *t.historyCaptions[k]);
    set(pui::ControlName("Label9", i), t.historyValues[k]);
    set(pui::ControlName("Label10", i), t.unit);
  }
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (t.spectrumCaptions[k]) set(pui::ControlName("Label12", i), *t.spectrumCaptions[k]);
    set(pui::ControlName("Label13", i), t.spectrumValues[k]);
  }
  set("Label14(1)", t.distributionType);
  set("Label16(0)", t.distributionR);
  set("Label16(1)", t.distributionQ);
  set("Label19", t.remarks);
  // The previews are left as they are; the button offers to show them.
  controls_.show->SetCaption("&Show");
  if (look_.closeDefaultWhenShown) controls_.close->SetDefault(true);
  previewsShown_ = 0;
}

void LoadingDatabasePanel::HidePreviews() {
  for (const char* name : kPreviewFrames) {
    if (QWidget* frame = root_->findChild<QWidget*>(name)) frame->hide();
  }
}

void LoadingDatabasePanel::NextClick() {
  const int count = database_.recordCount;
  if (count < 1) return;
  shownRecord_ = NextLoadingRecord(shownRecord_, count);
  ShowRecord(shownRecord_);
  HidePreviews();
  controls_.close->setFocus();
}

void LoadingDatabasePanel::PreviousClick() {
  const int count = database_.recordCount;
  if (count < 1) return;
  shownRecord_ = PreviousLoadingRecord(shownRecord_, count);
  ShowRecord(shownRecord_);
  HidePreviews();
  controls_.close->setFocus();
}

void LoadingDatabasePanel::RecordBoxLostFocus() {
  const std::int16_t typed = TypedLoadingRecord(controls_.recordBox->Text(), database_.recordCount);
  if (typed != 0) {
    shownRecord_ = typed;
    ShowRecord(shownRecord_);
    // The focus goes to the close button, unless the box lost it to another button of the
    // panel being pressed: typing a number and pressing "&Select" selects that record.
    QWidget* taker = QApplication::focusWidget();
    const bool toButton = taker == controls_.next || taker == controls_.previous ||
                          taker == controls_.select || taker == controls_.show;
    if (!toButton) controls_.close->setFocus();
    return;
  }
  prompter_.Beep();
  if (shownRecord_ >= 1) ShowRecord(shownRecord_);
}

void LoadingDatabasePanel::ShowClick() {
  const auto pictures = controls_.pictures();
  for (pui::PictureBox* pic : pictures) pic->Cls();
  // A second press hides them.
  if (previewsShown_ == 1) {
    HidePreviews();
    for (pui::PictureBox* pic : pictures) pic->hide();
    controls_.show->SetCaption("S&how");
    previewsShown_ = 0;
    if (look_.focusCloseAfterHiding) controls_.close->setFocus();
    return;
  }
  const int r = shownRecord_;
  if (r < 1 || r > database_.recordCount) return;
  // The history is read first; a refused file stops here with the reader's message.
  if (database_.historyPoints[r] > 0) {
    pui::SetScreenMousePointer(pui::MousePointer::Hourglass);
    pui::DoEvents();
    const bool read = host_.ReadPreviewHistory(r);
    pui::SetScreenMousePointer(pui::MousePointer::Default);
    if (!read) return;
  }
  // The three frames cascade over the client area; each picture is shown only when drawn.
  pui::SetScreenMousePointer(pui::MousePointer::Hourglass);
  pui::DoEvents();
  QWidget* hist = &pui::RequireControl(*root_, "frm_HistSH");
  QWidget* spectr = &pui::RequireControl(*root_, "frm_SpectrSH");
  QWidget* distr = &pui::RequireControl(*root_, "frm_DistrSH");
  PlaceLoadingPreviews(root_, controls_, pui::PixelsToTwips(root_->width()),
                       pui::PixelsToTwips(root_->height()));
  const bool drawHistory = database_.historyPoints[r] >= 1;
  const bool drawSpectrum = database_.levelCount[r] > 0;
  const bool drawDistribution = database_.distributionQ[r] > 0;
  controls_.historyPicture->setVisible(drawHistory);
  controls_.spectrumPicture->setVisible(drawSpectrum);
  controls_.distributionPicture->setVisible(drawDistribution);
  if (drawHistory) host_.DrawHistoryPreview(*controls_.historyPicture, r);
  if (drawSpectrum) host_.DrawSpectrumPreview(*controls_.spectrumPicture, r);
  if (drawDistribution) DrawDistributionPreview(*controls_.distributionPicture, database_, r);
  // The button offers to hide them again; the frames on top, in the program's order.
  controls_.show->SetCaption("&Hide");
  const std::array<QWidget*, 3> raised = look_.historyPreviewOnTop
                                             ? std::array<QWidget*, 3>{distr, spectr, hist}
                                             : std::array<QWidget*, 3>{hist, spectr, distr};
  for (QWidget* frame : raised) {
    frame->show();
    frame->raise();
  }
  pui::SetScreenMousePointer(pui::MousePointer::Default);
  if (look_.focusCloseAfterPreviews) controls_.close->setFocus();
  previewsShown_ = 1;
}

void LoadingDatabasePanel::CloseClick() {
  controls_.panel->hide();
  HidePreviews();
  previewsShown_ = 0;
  host_.LoadingDatabaseClosed();
}

}  // namespace common::loadingdb::ui
