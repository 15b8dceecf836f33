// The Material Database panel (`frm_Fatigue_Dbase`, "Material Database") of the main window: one
// batch of the crack-growth material database at a time, up to six data sets side by side, in
// two modes chosen on the Data Services panel: browse (look through the database and select a
// set into the analysis) and edit (change the database).
//
// The panel fills a frame it is given and talks to the records through the program's state;
// what lies outside it (the Data Services panel, the da/dN window, the Calculate menu item) it
// reaches through the requests it is given at construction (DataServicesPage,
// MaterialSelection).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "kavro/engine/growth_law_table.h"
#include "kavro/records/fcg_material_database.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "kavro/requests/window_requests.h"

class QWidget;
class QFrame;
class QMenu;

namespace kavro {
struct State;
}

namespace kavro::material::ui {

struct NumericCellEdit;

class MaterialDatabasePanel : public requests::MaterialDatabasePage {
 public:
  using Mode = requests::MaterialDatabaseMode;

  // Builds the panel's controls inside `frame` (the frame `frm_Fatigue_Dbase`).
  // "&Select" and Close go back to Data Services through `dataServices` and tell the main
  // window of the selection through `selection`.
  MaterialDatabasePanel(QWidget* frame, State& state, platform::runtime::Prompter& prompter,
                        requests::Answer<requests::DataServicesPage> dataServices,
                        requests::MaterialSelection& selection);
  ~MaterialDatabasePanel() override;
  MaterialDatabasePanel(const MaterialDatabasePanel&) = delete;
  MaterialDatabasePanel& operator=(const MaterialDatabasePanel&) = delete;

  QWidget* frame() const { return frame_; }
  Mode mode() const { return mode_; }

  // What Data Services' OK does for Browse and Edit: no column current, the leave button
  // captioned "&Cancel" (browse) or " E&xit" (edit), browse starting with the set last selected
  // (or set 1 of batch 1) marked and shown; the batch shown, the panel shown.
  void Open(Mode mode) override;
  // requests::MaterialDatabasePage: the frame shown, and whether it is up.
  void ShowPanel() override;
  bool Shown() const override;

  // Fills the panel for batch `batch` (1 to 20).
  void ShowFcgMaterialBatch(std::int16_t& batch);
  // Refills the da/dN rows of set `set` (1 to 6) for its current segment.
  void ShowDaDnSegments(int set);
  // A click into column `column` (0 to 5; -1 does nothing).
  void ActivateFcgMaterialSet(int column);
  // Checks sets 1 to `lastSet` of the shown batch; returns the answer code (7: stay).
  int CheckFcgMaterialSets(int lastSet);

  // Button handlers.
  void MoreClick();
  void NextClick();
  void PreviousClick();
  void CloseClick();
  void SelectClick();
  void DeleteClick();

  // The distribution tags dN_distr(5) to (9) aligned again beside the unit labels (after one of
  // them was recaptioned).
  void PlaceDistributionTags() override { PlaceUnitsAndTags(); }
  // "&Close" reads "E&xit" (a distribution of the shown set was accepted).
  void OfferExit() override { close_->SetCaption("E&xit"); }
  // The leave button as Data Services' Browse ("&Cancel") or Edit (" E&xit") captions it.
  void CaptionClose(Mode mode) override {
    close_->SetCaption(mode == Mode::kEdit ? " E&xit" : "&Cancel");
  }
  // After Browse opened the panel: the leave button focused, "&Delete" enabled.
  void FocusBrowsed() override;
  // The distribution tag dN_distr(index) of a parameter of the shown set (index 5 to 9).
  platform::ui::Label& DistributionTag(int index) const { return *distr_[index]; }

  // The caption of law item `index` (a code of the growth-law table) of the shared pop-up menu
  // `pop_res1`.
  std::string LawCaption(int index) const {
    return engine::kGrowthLaws.at(static_cast<std::size_t>(index)).name;
  }

 private:
  using TextBox = platform::ui::TextBox;
  using Label = platform::ui::Label;
  void Build();
  TextBox* Cell(int row, int column) const;
  bool Browsing() const { return mode_ == Mode::kBrowse; }
  bool CyclicView() const;
  bool Beep();
  void ColourColumn(int column, platform::draw::Color colour);
  void MarkColumn(int column, platform::draw::Color colour);
  void PlaceUnitsAndTags();
  void PlaceCounter(int column);
  void ClearColumnCells(int column);
  void FocusTo(QWidget* widget);
  void ShowTextStarts();

  // Grid editing.
  void CellClick(int row, int column);
  void CellKeyDown(int row, int column, int keyCode);
  void NumericCellLostFocus(int row, int column);
  void FollowSegments(const NumericCellEdit& edit, int column, FcgMaterialSet& set);
  void NameCellLostFocus(int column);
  void LawCellMouseDown(int column, int button);
  void ChooseLaw(int column, int law);
  void CounterMouseDown(int index, int button);
  // The segment counter DB_CGlaw: (0) the segment shown ("2"), (1) the segment count ("of  3").
  // Each caption is set with its number by SetCounter; the clicks read the number.
  void SetCounter(int index, int value);

  // Batch line and description.
  void ReferenceClick(int column);
  void ReferenceLostFocus();
  void StoreDescription(FcgMaterialSet& set);
  void BatchNumberClick();
  void BatchNumberLostFocus();
  void BatchNameClick();
  void BatchNameLostFocus();

  QWidget* frame_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::DataServicesPage> dataServices_;
  requests::MaterialSelection& selection_;
  Mode mode_ = Mode::kBrowse;

  platform::ui::ControlArray<Label> label22_{"Label22"};
  platform::ui::ControlArray<Label> label28_{"Label28"};
  platform::ui::ControlArray<Label> distr_{"dN_distr"};
  platform::ui::ControlArray<Label> referPic_{"refer_pic"};
  platform::ui::ControlArray<Label> label20_{"Label20"};
  platform::ui::ControlArray<Label> counter_{"DB_CGlaw"};
  std::array<int, 2> counterValue_{1, 4};  // the numbers the two captions show ("1", "of 4")
  platform::ui::ControlArray<QFrame> line3_{"Line3"};
  std::array<platform::ui::ControlArray<TextBox>, 8> rowArrays_{
      platform::ui::ControlArray<TextBox>{"Text2"}, platform::ui::ControlArray<TextBox>{"Text3"},
      platform::ui::ControlArray<TextBox>{"Text4"}, platform::ui::ControlArray<TextBox>{"Text5"},
      platform::ui::ControlArray<TextBox>{"Text6"}, platform::ui::ControlArray<TextBox>{"Text7"},
      platform::ui::ControlArray<TextBox>{"Text8"}, platform::ui::ControlArray<TextBox>{"Text9"}};
  QFrame* line6_ = nullptr;
  TextBox* referTxt_ = nullptr;
  TextBox* batchNumberBox_ = nullptr;  // txt_Fatigue_Db
  TextBox* batchNameBox_ = nullptr;    // Txt1_Fatigue_DB
  Label* nameLabel_ = nullptr;         // Label21
  platform::ui::CommandButton* more_ = nullptr;
  bool cyclicView_ = false;  // the rows show the cyclic constants (more_ offers "d&a/dN")
  platform::ui::CommandButton* previous_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
  platform::ui::CommandButton* delete_ = nullptr;
  platform::ui::CommandButton* select_ = nullptr;
  platform::ui::CommandButton* close_ = nullptr;
  QMenu* lawMenu_ = nullptr;  // pop_res
};

}  // namespace kavro::material::ui
