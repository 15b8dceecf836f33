// The fatigue test-data editor of the secondary window: the panel `frm_diag2` beside the chart
// frame `frm_diag` (set name, count, E, Sy, a grid of ten rows with its scroll bar and the four
// buttons whose captions carry the browse and edit states), the test-data view drawn on the
// chart picture `pic_diag`, and the pointer handlers of that picture (hover readout, a left
// click that toggles a point's include flag, the right-click display menu).
//
// The editor works on the one FatigueTestData record of the state and on the data set
// `markedSet` + 1 of batch `batch` of the strain-life material database; the Material Database
// panel of the main window sets both before it calls OpenTestDataWindow and is reached back
// through MaterialPanelRequests.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/testdata/test_data_chart.h"

class QMainWindow;

namespace tiven {
struct State;
}

namespace tiven::testdata {

inline constexpr char kDataIncorrect[] = "Sorry, Data Incorrect!";
inline constexpr char kRightClickHint[] = "Right click to change the display";
inline constexpr char kLeftClickHint[] = "Left click on Data Point to toggle Omitting";

// What the editor asks of the Material Database panel it was opened from.
class MaterialPanelRequests {
 public:
  virtual void ShowBatch(int batch) = 0;     // ShowStrainLifeMaterialBatch
  virtual void ActivateSet(int column) = 0;  // ActivateStrainLifeMaterialSet
  virtual void FocusSetName(int column) = 0; // the focus into Text2(column)
  // After the test data was stored: "E&xit" on the panel's cancel, its Test Data disabled.
  virtual void TestDataStored() = 0;

 protected:
  ~MaterialPanelRequests() = default;
};

class TestDataEditor : public QObject {
  Q_OBJECT

 public:
  // Builds the panel's controls into `frm_diag2` of the secondary window `window`, beside the
  // window's `cmd_CLO_canc` there, and takes over the pointer events of `pic_diag` and the
  // test-data view of the window's drawing hook. `mainWindow` is the main window (null in tests
  // without one).
  TestDataEditor(requests::SecondaryWindowViews& window, QWidget* mainWindow, State& state,
                 platform::runtime::Prompter& prompter, MaterialPanelRequests& materialPanel);

  // The Material Database panel's batch (1..20) and marked set column (0..5).
  int batch = 1;
  int markedSet = 0;


  void OpenTestDataWindow();
  void EnableTestDataOk();
  void RefreshTestDataGrid();
  // DrawTestDataDiagram on the chart picture.
  void DrawView();
  // DrawTestDataDiagram on any target (the picture, a page or the hidden picture).
  void DrawView(platform::draw::DrawTarget& target);

  // Pointer events of pic_diag in chart coordinates.
  void MouseMove(double x, double y);
  void MouseDown(int button, double x, double y);
  void ChooseDisplay(int index);  // Click of pop_aNK(index) in the test-data view
  void ChooseZoom(int index);     // Click of pop_FD(index)

  const TestDataChartState& chartState() const { return chart_; }

 private:
  void Build();
  void BuildPopupMenu();
  void SetCaptions(bool edit);
  void ResetScroll();
  void SetScrollMaximum();
  void LeaveView();
  void BackToPanel();
  void ShowWindow();
  bool AskSaveFirst(const std::string& question);
  std::string AskFile(const std::string& filter, bool save, int flags);

  void DelClick();
  void OpenClick();
  void OkClick();
  void CancClick();
  void New();
  void Delete();
  void Open();
  void Insert();
  void Fit();
  void Ok();

  void DisableRowsFrom(int first);
  // The steps of DrawView.
  void ShowTestDataWindow();
  void LayOutScreenView(platform::draw::DrawTarget& target, TestDataChartLayout& layout);
  void DrawGridHeader(bool screen, double fontBase);
  void ShowShownRows();
  void CellClick();
  void CellGotFocus(int column, int row);
  void CellLostFocus(int column, int row);
  void CellKeyDown(int column, int row, int key);
  void PointsGotFocus(int index);
  void PointsKeyDown(int index, int key);
  void PointsLostFocus(int index);
  void CountLostFocus();

  platform::ui::TextBox* Cell(int column, int row) const;
  // One of the four buttons by its name: cmd_CLO_Del, cmd_CLO_open, cmd_CLO_OK, cmd_CLO_canc.
  platform::ui::CommandButton* Button(const char* name) const;
  // What each of the four buttons does when pressed, kept beside its caption: the Set...
  // functions below set the caption and the action together, and the clicks read the action.
  enum class DelAction { kNew, kDelete };        // "&New", "&Delete"
  enum class OpenAction { kOpen, kInsert };      // "O&pen", "&Insert"
  // "&OK", "&Fit", and "O&K" once a valid cyclic curve is drawn (it acts as "&OK").
  enum class OkAction { kOk, kFit, kOkCurveDrawn };
  enum class CancelAction { kCancel, kClose };   // "&Cancel", "&Close"
  void SetDelAction(DelAction action);
  void SetOpenAction(OpenAction action);
  void SetOkAction(OkAction action);
  void SetCancelAction(CancelAction action);
  bool EditorVisible() const;
  void Message(const std::string& text, const std::string& title, platform::runtime::Icon icon);

  requests::SecondaryWindowViews& window_;
  QMainWindow& showWindow_;  // the secondary window itself
  QWidget* main_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  MaterialPanelRequests& materialPanel_;
  TestDataChartState chart_;
  QWidget* frame_ = nullptr;   // frm_diag2
  platform::ui::CommandButton* buttons_[4] = {};  // cmd_CLO_Del, _open, _OK and _canc
  DelAction delAction_ = DelAction::kNew;
  OpenAction openAction_ = OpenAction::kOpen;
  OkAction okAction_ = OkAction::kOk;
  CancelAction cancelAction_ = CancelAction::kCancel;
  QWidget* chartFrame_ = nullptr;  // frm_diag
  platform::ui::PictureBox* picture_ = nullptr;  // pic_diag
  platform::ui::PictureBox* header_ = nullptr;   // pic_CLO
  platform::ui::ScrollBar* scroll_ = nullptr;
  platform::ui::TextBox* name_ = nullptr;
  platform::ui::ControlArray<platform::ui::TextBox> points_{"txt_points"};
  platform::ui::ControlArray<platform::ui::Label> labels_{"txt_label"};
  platform::ui::ControlArray<platform::ui::Label> rowLabels_{"lbl_CLOn"};
  platform::ui::ControlArray<platform::ui::TextBox> cells_[3] = {
      platform::ui::ControlArray<platform::ui::TextBox>("txt_CLOx"),
      platform::ui::ControlArray<platform::ui::TextBox>("txt_CLOs"),
      platform::ui::ControlArray<platform::ui::TextBox>("txt_CLOn")};
};

}  // namespace tiven::testdata
