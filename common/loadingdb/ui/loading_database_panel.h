// The Loading Database panel `frm_Load_Dbase` of both main windows and its three preview
// frames (`frm_HistSH`, `frm_SpectrSH`, `frm_DistrSH`): one record of the loading database at a
// time, browsed with "&Next" and "&Previous" (wrapping round) or a typed record number, the
// previews shown and hidden again by one button, and the panel left by its close button. The
// panel is the same in both programs; the texts of a record, the reading and drawing of its
// history and spectrum, the selection and what follows the close are each program's, given at
// construction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/loadingdb/history_import.h"
#include "common/loadingdb/loading_database.h"
#include "common/loadingdb/ui/loading_database_controls.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"

namespace common::loadingdb::ui {

// The texts the panel shows of one record. A caption left empty (nothing) keeps the one the
// panel was built with.
struct LoadingRecordTexts {
  std::string recordNumber;         // txt_Load_Db
  std::string recordCount;          // Label5(1)
  std::string title;                // Label6
  std::string historyHeading;       // Label7
  std::string spectrumHeading;      // Label11
  std::string distributionHeading;  // Label14(0)
  std::array<std::optional<std::string>, 4> historyCaptions;   // Label8(0..3)
  std::array<std::string, 4> historyValues;                    // Label9(0..3)
  std::array<std::optional<std::string>, 5> spectrumCaptions;  // Label12(0..4)
  std::array<std::string, 5> spectrumValues;                   // Label13(0..4)
  std::string unit;                                            // Label10(0..3)
  std::string distributionType;                                // Label14(1)
  std::string distributionR;                                   // Label16(0)
  std::string distributionQ;                                   // Label16(1)
  std::string remarks;                                         // Label19
};

// The texts a program's view of a record has under the same names (every field but the
// captions, which differ between the programs).
template <class View>
LoadingRecordTexts TextsOfView(const View& v) {
  LoadingRecordTexts t;
  t.recordNumber = v.recordNumber;
  t.recordCount = v.recordCount;
  t.title = v.title;
  t.historyHeading = v.historyHeading;
  t.spectrumHeading = v.spectrumHeading;
  t.distributionHeading = v.distributionHeading;
  t.historyValues = v.historyValues;
  t.spectrumValues = v.spectrumValues;
  t.unit = v.unit;
  t.distributionType = v.distributionType;
  t.distributionR = v.distributionR;
  t.distributionQ = v.distributionQ;
  t.remarks = v.remarks;
  return t;
}

// What the program answers for the panel.
class LoadingDatabaseHost {
 public:
  virtual ~LoadingDatabaseHost() = default;
  virtual LoadingRecordTexts RecordTexts(int record) = 0;
  // The stress history of `record` read for its preview; false when the reader refused it
  // (it has shown its message).
  virtual bool ReadPreviewHistory(int record) = 0;
  // The history and spectrum previews of `record` drawn on their pictures.
  virtual void DrawHistoryPreview(platform::ui::PictureBox& picture, int record) = 0;
  virtual void DrawSpectrumPreview(platform::ui::PictureBox& picture, int record) = 0;
  // "&Select": the shown record made the loading of the analysis.
  virtual void SelectShownRecord() = 0;
  // After the close button has hidden the panel and its previews.
  virtual void LoadingDatabaseClosed() = 0;
  // "&Import History...": the folder of the database the panel shows, and, once a history was
  // appended there as record `record`, that record taken into the program's database (false
  // when it could not be read again: the program has shown why).
  virtual std::string LoadingDatabaseFolder() = 0;
  virtual bool TakeImportedRecord(int record) = 0;
  // Why the program cannot analyse the imported history `history` (nothing is appended then);
  // empty when it can.
  virtual std::string ImportedHistoryRefusal(const ImportedHistory& history) = 0;
  // A change the program makes to an imported history before it is appended, said as a remark
  // (empty: none; see ImportHistoryRecord).
  virtual std::string AdjustImportedHistory(ImportedHistory&) { return {}; }
};

// Where the two programs' panels differ in what the user sees.
struct LoadingDatabaseLook {
  std::array<const char*, 2> historyExtremeCaptions;  // Label8(1) and Label8(2) as built
  bool closeDefaultWhenShown = false;   // a shown record makes the close button the default
  bool focusCloseAfterPreviews = false; // the close button takes the focus once previews show
  bool focusCloseAfterHiding = false;   // ... and once they are hidden again
  bool historyPreviewOnTop = false;     // the history frame in front (else the distribution's)
};

// Held by value by the program's panel (not a QObject: its controls belong to the window).
class LoadingDatabasePanel {
 public:
  // Fills the empty frames under `root` (the main window's client area, whose size the
  // previews cascade over). `shownRecord` and `previewsShown` are the program's: the record
  // in the panel and 1 while the previews are shown.
  LoadingDatabasePanel(QWidget* root, const LoadingDatabase& database, std::int16_t& shownRecord,
                       std::int16_t& previewsShown, const LoadingDatabaseLook& look,
                       platform::runtime::Prompter& prompter, platform::runtime::Chooser& chooser,
                       LoadingDatabaseHost& host);

  // Fills the panel with record `record` (1 to the record count): the button offers the
  // previews again and the previews flag is cleared; the shown record is the caller's to set.
  void ShowRecord(int record);
  // The previews' frames hidden.
  void HidePreviews();
  // A preview toggle that offers "&Hide" reads "S&how" again (the About box of tiven closed
  // over the panel); the previews and the previews flag stay as they are.
  void RelabelHideAsShow();

  // "&Next", "&Previous", the record box left, the preview toggle and the close button.
  void NextClick();
  void PreviousClick();
  void RecordBoxLostFocus();
  void ShowClick();
  void CloseClick();
  // "&Import History..." (ImportHistoryRecord, history_import_dialog.h): the new record taken
  // by the program and shown, its previews hidden. The selected loading stays as it was; the
  // user selects the new record with "&Select" as any other.
  void ImportHistoryClick();

  const LoadingDatabaseControls& controls() const { return controls_; }

 private:
  QWidget* root_;
  const LoadingDatabase& database_;
  std::int16_t& shownRecord_;
  std::int16_t& previewsShown_;
  LoadingDatabaseLook look_;
  platform::runtime::Prompter& prompter_;
  platform::runtime::Chooser& chooser_;
  LoadingDatabaseHost& host_;
  LoadingDatabaseControls controls_;
  // The preview toggle Cmd_Load_Db_Show offers "&Hide" (built as "S&how": no). Set with its
  // caption by SetShowCaption, the only writer of the caption.
  bool showOffersHide_ = false;
  void SetShowCaption(const char* caption, bool offersHide);
};

}  // namespace common::loadingdb::ui
