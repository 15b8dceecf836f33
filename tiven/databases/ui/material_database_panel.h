// The Material Database panel of tiven (`frm_Fatigue_Dbase`, "Material Database"): one batch of
// the strain-life material database at a time, six set columns of nine boxes. The panel is in
// the browse state while Data Services has "Browse the Database" chosen and in the edit state
// while it has "Edit the Database" chosen; it reads that choice at every event.
//
// Browse: look through the batches, mark a set and take it into the analysis ("&Select").
// Edit: change values, names and batches, delete sets or batches, open a set's test data
// ("&Test Data"). Every path of the edit state that changes the database or opens stored test
// data passes the password gate first, until the password has been given once in this run.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/window_requests.h"

namespace tiven {
struct State;
}

namespace tiven::databases::ui {

class PasswordFrame;

// What the Material Database panel asks of the database windows around it: Data Services
// closed once a set is selected, and the test data of the current set opened for editing; the
// action chosen in Data Services ("Browse the Database", "Edit the Database"), and its options
// set after the last batch was deleted (Save, Browse and New greyed) and after the edits ended
// (Browse and New back, New unticked, while the database holds a batch; Save as it holds one).
class MaterialDatabaseRequests {
 public:
  virtual void CloseDataServices() = 0;
  virtual void OpenTestData() = 0;
  virtual bool BrowseChosen() = 0;
  virtual bool EditChosen() = 0;
  virtual void DatabaseEmptied() = 0;
  virtual void EditsEnded(bool holdsBatch) = 0;

 protected:
  ~MaterialDatabaseRequests() = default;
};

// The panel's own state, kept beside the database record.
struct MaterialPanelState {
  std::int16_t shownBatch = 0;     // 1..20; 0 when none has been shown
  std::int16_t currentColumn = -1; // edit state: the column being edited, -1 none
  std::int16_t markedSet = 0;      // browse state: the marked column
  std::int16_t markedBatch = 0;    // browse state: the batch of the marked column
  std::int16_t completeSetCount = 0;
  // -1 after a refused value, 7 "stay", 0 after a passed check.
  std::int16_t checkAnswer = 0;
  std::string referenceText;       // the text of the last clicked cell at its click
};

class MaterialDatabasePanel : public QObject, public requests::MaterialDatabaseView {
  Q_OBJECT

 public:
  // Builds the panel into `frame` (frm_Fatigue_Dbase, which the main window hands over; the
  // panel belongs to that window). The password is asked over Data Services' frame
  // `dataServicesFrame`, which Exit in the browse state shows again. A selected set clears the
  // life shown (`results`), shows its name and tags in the material inputs (`materialInputs`)
  // and draws the material windows (`pictures`); `windows` closes Data Services, opens the test
  // data and answers for Data Services' options.
  MaterialDatabasePanel(QWidget& frame, QWidget& dataServicesFrame, State& state,
                        platform::runtime::Prompter& prompter, PasswordFrame& password,
                        requests::Answer<requests::ResultsDisplay> results,
                        requests::Answer<requests::InputWindows> pictures,
                        requests::MaterialInputRequests& materialInputs,
                        MaterialDatabaseRequests& windows);

  MaterialPanelState panel;

  // requests::MaterialDatabaseView: the panel as the material inputs and the random-variable
  // panel read it.
  bool PanelShown() const override;
  bool Browsing() const override;
  bool Editing() const override;
  // The set the material was taken from (none when there is none), its batch and column.
  const StrainLifeMaterialSet* SelectedMaterialSet() override;
  int ShownBatch() override { return panel.shownBatch; }
  int MarkedColumn() override { return panel.markedSet; }
  int CurrentColumn() override { return panel.currentColumn; }
  // The text of value box `box` in the current column.
  std::string ValueText(const std::string& box) override;

  void ShowStrainLifeMaterialBatch(std::int16_t n);
  void ActivateStrainLifeMaterialSet(int column);
  int CheckStrainLifeMaterialSet(int n);

  // Buttons.
  void ExitClick();
  void NextClick();
  void PreviousClick();
  void BatchLabelClick();
  void ApplyStrainLifeMaterialSet();  // "&Select"
  void DeleteClick();
  void DeleteStrainLifeMaterialSet(int k);
  void OpenSetTestData();             // "&Test Data"

  // Grid.
  void CellClick(int row, int column);
  void CellKeyDown(int row, int column, int key);
  void PropertyCellLostFocus(int row, int column);
  void NameCellLostFocus(int column);
  void BatchNumberClick();
  void BatchNumberLostFocus();
  void BatchNameLostFocus();

  platform::ui::TextBox* Cell(int row, int column) const;
  // The distribution tags dN_distr(3..5) beside their columns.
  void PlaceTags() override;
  // The caption of distribution tag dN_distr(index), index 3 to 5, read and written.
  std::string ScatterTag(int index) const override { return tags_[index]->Caption(); }
  void SetScatterTag(int index, const std::string& tag) override { tags_[index]->SetCaption(tag); }
  // The unit captions on the E, Sf', Sy and K' rows.
  void ShowStressUnit(const std::string& unit) override {
    for (int i = 0; i <= 3; ++i) label28_[i]->SetCaption(unit);
  }
  // "&Cancel" made to read "E&xit".
  void OfferExit() override;
  // The stress unit captions Label28(0..3) of the grid.
  void SetStressUnitCaption(const std::string& caption);
  QWidget* frame() const { return frame_; }

 private:
  void Build();
  void Highlight(int column, platform::draw::Color colour);
  void FocusTo(QWidget* w);
  void Beep();
  void Gate(std::function<void()> action);
  void StorePropertyCell(int row, int column);
  void StoreNameCell(int column);

  QWidget& dataServicesFrame_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  PasswordFrame& password_;
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::MaterialInputRequests& materialInputs_;
  MaterialDatabaseRequests& windows_;
  QWidget* frame_ = nullptr;
  std::array<platform::ui::ControlArray<platform::ui::TextBox>, 9> rows_{
      platform::ui::ControlArray<platform::ui::TextBox>{"Text2"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text3"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text4"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text5"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text6"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text7"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text8"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text9"},
      platform::ui::ControlArray<platform::ui::TextBox>{"Text10"}};
  platform::ui::ControlArray<platform::ui::Label> label20_{"Label20"};
  platform::ui::ControlArray<platform::ui::Label> label28_{"Label28"};
  platform::ui::ControlArray<platform::ui::Label> referPic_{"refer_pic"};
  platform::ui::ControlArray<platform::ui::Label> tags_{"dN_distr"};
  platform::ui::Label* nameLabel_ = nullptr;      // Lab1_fatigue_DB
  platform::ui::Label* efCaption_ = nullptr;      // Label27
  platform::ui::TextBox* batchName_ = nullptr;    // Txt1_Fatigue_DB
  platform::ui::TextBox* batchNumber_ = nullptr;  // txt_Fatigue_Db
  platform::ui::TextBox* referTxt_ = nullptr;
  platform::ui::CommandButton* select_ = nullptr;
  platform::ui::CommandButton* delete_ = nullptr;
  platform::ui::CommandButton* test_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
  platform::ui::CommandButton* previous_ = nullptr;
  platform::ui::CommandButton* exit_ = nullptr;
};

}  // namespace tiven::databases::ui
