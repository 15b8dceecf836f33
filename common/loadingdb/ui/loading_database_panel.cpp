/*
 * Turns the panel's button and focus events into changes of the shown record, the preview flag and
 * the controls' texts. Stepping, typing and importing all set shownRecord_ and then call
 * ShowRecord, which fetches the texts from the host and writes them out. The record number and the
 * preview flag are references to the program's own variables, so a change on either side is seen
 * by the other at once. ShowRecord clears the flag but leaves the frames alone; hiding them is a
 * separate call.
 */
#include "common/loadingdb/ui/loading_database_panel.h"

#include <QApplication>
#include <QWidget>

#include "common/loadingdb/loading_previews.h"
#include "common/loadingdb/ui/history_import_dialog.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"

namespace common::loadingdb::ui {

namespace pui = platform::ui;

// The controls are built in the initialiser list, so they exist when the body attaches the
// handlers. All arguments taken by reference, except the look, which is copied, are kept as
// references and must outlive the panel.
LoadingDatabasePanel::LoadingDatabasePanel(QWidget* root, const LoadingDatabase& database,
                                           std::int16_t& shownRecord, std::int16_t& previewsShown,
                                           const LoadingDatabaseLook& look,
                                           platform::runtime::Prompter& prompter,
                                           platform::runtime::Chooser& chooser,
                                           LoadingDatabaseHost& host)
    : root_(root),
      database_(database),
      shownRecord_(shownRecord),
      previewsShown_(previewsShown),
      look_(look),
      prompter_(prompter),
      chooser_(chooser),
      host_(host),
      controls_(BuildLoadingDatabaseControls(root, look.historyExtremeCaptions)) {
  // The handlers hold `this`, so the panel must stay at its address for as long as the controls
  // can fire; a copied or moved panel would leave them calling the old object.
  controls_.next->Click = [this] { NextClick(); };
  controls_.previous->Click = [this] { PreviousClick(); };
  controls_.show->Click = [this] { ShowClick(); };
  controls_.close->Click = [this] { CloseClick(); };
  controls_.select->Click = [this] { host_.SelectShownRecord(); };
  controls_.recordBox->LostFocus = [this] { RecordBoxLostFocus(); };
  controls_.importHistory->Click = [this] { ImportHistoryClick(); };
}

// Does not check the record or write shownRecord_. All texts are fetched before the first control
// changes, so the panel is never filled from two different answers.
void LoadingDatabasePanel::ShowRecord(int record) {
  const LoadingRecordTexts t = host_.RecordTexts(record);
  const LoadingDatabaseControls& c = controls_;
  c.recordBox->SetText(t.recordNumber);
  c.recordCount->SetCaption(t.recordCount);
  c.title->SetCaption(t.title);
  c.historyHeading->SetCaption(t.historyHeading);
  c.spectrumHeading->SetCaption(t.spectrumHeading);
  c.distributionHeading->SetCaption(t.distributionHeading);
  // The four units share the index of the four values. A caption that is not given leaves the
  // label as it stands, which may be the text of an earlier record.
  for (std::size_t k = 0; k < c.historyValues.size(); ++k) {
    if (t.historyCaptions[k]) c.historyCaptions[k]->SetCaption(*t.historyCaptions[k]);
    c.historyValues[k]->SetCaption(t.historyValues[k]);
    c.units[k]->SetCaption(t.unit);
  }
  for (std::size_t k = 0; k < c.spectrumValues.size(); ++k) {
    if (t.spectrumCaptions[k]) c.spectrumCaptions[k]->SetCaption(*t.spectrumCaptions[k]);
    c.spectrumValues[k]->SetCaption(t.spectrumValues[k]);
  }
  c.distributionType->SetCaption(t.distributionType);
  c.distributionParameters[0]->SetCaption(t.distributionR);
  c.distributionParameters[1]->SetCaption(t.distributionQ);
  c.remarks->SetCaption(t.remarks);
  // The previews are left as they are; the button offers to show them.
  SetShowCaption("&Show", false);
  if (look_.closeDefaultWhenShown) c.close->SetDefault(true);
  // With the flag at 0 the next press of the button draws instead of hiding, even when frames of
  // the previous record are still visible, as they can be after a typed number.
  previewsShown_ = 0;
}

void LoadingDatabasePanel::HidePreviews() {
  for (QWidget* frame : controls_.previewFrames()) frame->hide();
}

// Looks at what the button offers, not at previewsShown_. The flag may still be 1 afterwards, and
// the next press then hides the previews.
void LoadingDatabasePanel::RelabelHideAsShow() {
  if (showOffersHide_) SetShowCaption("S&how", false);
}

// The second argument is not worked out from the caption, so a caller must pass a pair that
// agrees.
void LoadingDatabasePanel::SetShowCaption(const char* caption, bool offersHide) {
  controls_.show->SetCaption(caption);
  showOffersHide_ = offersHide;
}

void LoadingDatabasePanel::NextClick() {
  const int count = database_.recordCount;
  // Without this an empty database would lead to record 1, which does not exist.
  if (count < 1) return;
  shownRecord_ = NextLoadingRecord(shownRecord_, count);
  ShowRecord(shownRecord_);
  HidePreviews();
  controls_.close->setFocus();
}

void LoadingDatabasePanel::PreviousClick() {
  const int count = database_.recordCount;
  // Here an empty database would lead to record 0.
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
    // When a pressed button takes the focus from the box, this runs before its click. With 5
    // records, typing 3 and pressing "&Next" shows 3 here and then steps to 4. Moving the focus
    // away at this point would disturb that press.
    const bool toButton = taker == controls_.next || taker == controls_.previous ||
                          taker == controls_.select || taker == controls_.show;
    if (!toButton) controls_.close->setFocus();
    return;
  }
  // Showing the current record again puts its number back in the box: with record 2 of 5 shown, a
  // typed 9 beeps and the box returns to record 2. When no record is shown there is nothing to
  // restore.
  prompter_.Beep();
  if (shownRecord_ >= 1) ShowRecord(shownRecord_);
}

// Works as a toggle on previewsShown_, not on the caption. The pictures are cleared either way, so
// no old drawing is left for the next record.
void LoadingDatabasePanel::ShowClick() {
  const auto pictures = controls_.pictures();
  for (pui::PictureBox* pic : pictures) pic->Cls();
  // A second press hides them.
  if (previewsShown_ == 1) {
    HidePreviews();
    for (pui::PictureBox* pic : pictures) pic->hide();
    SetShowCaption("S&how", false);
    previewsShown_ = 0;
    if (look_.focusCloseAfterHiding) controls_.close->setFocus();
    return;
  }
  // Copied once because DoEvents below can run other handlers that change shownRecord_; reading
  // and drawing then stay with one record. The range is checked before it indexes the database's
  // arrays.
  const int r = shownRecord_;
  if (r < 1 || r > database_.recordCount) return;
  // The history is read first; a refused file stops here with the reader's message.
  if (database_.historyPoints[r] > 0) {
    pui::SetScreenMousePointer(pui::MousePointer::Hourglass);
    pui::DoEvents();
    const bool read = host_.ReadPreviewHistory(r);
    // Restored before the result is tested, so a refused file does not leave the hourglass on. The
    // flag is still 0 then, and the next press tries again.
    pui::SetScreenMousePointer(pui::MousePointer::Default);
    if (!read) return;
  }
  // The three frames cascade over the client area; each picture is shown only when drawn.
  pui::SetScreenMousePointer(pui::MousePointer::Hourglass);
  pui::DoEvents();
  QWidget* hist = controls_.historyFrame;
  QWidget* spectr = controls_.spectrumFrame;
  QWidget* distr = controls_.distributionFrame;
  // The pictures must have their size before anything is drawn on them. The window is measured in
  // pixels and the layout works in twips, hence the conversion.
  PlaceLoadingPreviews(controls_, pui::PixelsToTwips(root_->width()),
                       pui::PixelsToTwips(root_->height()));
  // Each part is judged by itself. A record with points but no levels and a Q of 0 gets only its
  // history drawn; the other two frames still appear, with their pictures hidden.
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
  SetShowCaption("&Hide", true);
  // Each raise() puts its frame above those before it, so the last in the list ends in front: the
  // history when the look asks for it, otherwise the distribution.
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

void LoadingDatabasePanel::ImportHistoryClick() {
  const int record =
      ImportHistoryRecord(root_, host_.LoadingDatabaseFolder(), chooser_, prompter_,
                          [this](const ImportedHistory& h) { return host_.ImportedHistoryRefusal(h); },
                          [this](ImportedHistory& h) { return host_.AdjustImportedHistory(h); });
  // The order matters: 0 means nothing was appended, so the host is asked to take only a real
  // record. If it can't, the panel goes on showing the record it had.
  if (record == 0 || !host_.TakeImportedRecord(record)) return;
  shownRecord_ = static_cast<std::int16_t>(record);
  ShowRecord(record);
  HidePreviews();
  controls_.close->setFocus();
}

// The flag is cleared before the host is told, so the host finds the previews already marked as
// hidden. shownRecord_ keeps its value.
void LoadingDatabasePanel::CloseClick() {
  controls_.panel->hide();
  HidePreviews();
  previewsShown_ = 0;
  host_.LoadingDatabaseClosed();
}

}  // namespace common::loadingdb::ui
