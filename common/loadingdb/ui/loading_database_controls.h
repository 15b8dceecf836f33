// The controls of the Loading Database panel `frm_Load_Dbase` and its three preview pictures,
// as both programs build them. The two programs differ only in the captions of the history
// extremes; what the buttons do is each program's own.
#pragma once

#include <array>
#include <string>
#include <cstdint>

#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"

class QWidget;

namespace common::loadingdb::ui {

struct LoadingDatabaseControls {
  QWidget* panel = nullptr;  // frm_Load_Dbase
  platform::ui::TextBox* recordBox = nullptr;
  platform::ui::CommandButton* previous = nullptr;
  platform::ui::CommandButton* next = nullptr;
  platform::ui::CommandButton* show = nullptr;
  platform::ui::CommandButton* select = nullptr;
  platform::ui::CommandButton* close = nullptr;
  // "&Import History..." (importHistoryButton): a measured signal added as a new record.
  platform::ui::CommandButton* importHistory = nullptr;
  // The labels that show one record's texts.
  platform::ui::Label* recordCount = nullptr;                  // Label5(1)
  platform::ui::Label* title = nullptr;                        // Label6
  platform::ui::Label* historyHeading = nullptr;               // Label7
  platform::ui::Label* spectrumHeading = nullptr;              // Label11
  platform::ui::Label* distributionHeading = nullptr;          // Label14(0)
  std::array<platform::ui::Label*, 4> historyCaptions{};       // Label8(0..3)
  std::array<platform::ui::Label*, 4> historyValues{};         // Label9(0..3)
  std::array<platform::ui::Label*, 4> units{};                 // Label10(0..3)
  std::array<platform::ui::Label*, 5> spectrumCaptions{};      // Label12(0..4)
  std::array<platform::ui::Label*, 5> spectrumValues{};        // Label13(0..4)
  platform::ui::Label* distributionType = nullptr;             // Label14(1)
  std::array<platform::ui::Label*, 2> distributionParameters{};  // Label16(0) R and (1) Q
  platform::ui::Label* remarks = nullptr;                      // Label19
  // The preview frames frm_HistSH, frm_SpectrSH and frm_DistrSH and their pictures.
  QWidget* historyFrame = nullptr;
  QWidget* spectrumFrame = nullptr;
  QWidget* distributionFrame = nullptr;
  platform::ui::PictureBox* historyPicture = nullptr;
  platform::ui::PictureBox* spectrumPicture = nullptr;
  platform::ui::PictureBox* distributionPicture = nullptr;

  std::array<QWidget*, 3> previewFrames() const {
    return {historyFrame, spectrumFrame, distributionFrame};
  }
  std::array<platform::ui::PictureBox*, 3> pictures() const {
    return {historyPicture, spectrumPicture, distributionPicture};
  }
};

// Fills the empty frames the main window made (found by name under `root`; a missing one throws
// a RuntimeError naming it) with the panel's labels, record box and buttons, and the preview
// frames with their pictures. `historyExtremeCaptions` are the captions of Label8(1) and
// Label8(2).
LoadingDatabaseControls BuildLoadingDatabaseControls(
    QWidget* root, const std::array<const char*, 2>& historyExtremeCaptions);

// Cascades the three preview frames over a client area of `innerWidth` x `innerHeight` twips,
// each a third of its width and 1/3.1 of its height, and fits each picture in its frame below
// the caption.
void PlaceLoadingPreviews(const LoadingDatabaseControls& controls, double innerWidth,
                          double innerHeight);

// The record after and before `record` among `count` records, wrapping round.
std::int16_t NextLoadingRecord(int record, int count);
std::int16_t PreviousLoadingRecord(int record, int count);

// The record typed into the record box: the typed number rounded to the nearest whole number
// (an exact half to the even one), when that is a record from 1 to `count`; 0 for any other
// number and for a text that names no number (letters, empty, beyond the range).
std::int16_t TypedLoadingRecord(const std::string& text, int count);

}  // namespace common::loadingdb::ui
