// The point-table editor of the secondary window (frame frm_diag2 beside the distribution plot
// in frm_diag): opens a crack-loading, residual-stress or K-table file into the editor buffer,
// shows it as a grid of ten rows and a plot, edits it (cells, name, point count, column modes,
// insert and delete), saves it and stores it as the analysis' table.
//
// The editor has two states: browse (after a file was opened: the buttons read "O&pen",
// "&Edit", "&Select", "&Cancel"/"E&xit", the cells are locked) and edit (the buttons read
// "&Insert", "&Delete", "&New", "&Close"). The kind of table and the action are the Type and
// Action options of the Data Services panel, which the editor reads and ticks through its host
// (PointTableEditorHost).
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "kavro/crackload/point_table_file.h"
#include "kavro/crackload/point_table_plot.h"
#include "kavro/requests/point_table_services.h"
#include "kavro/requests/secondary_window_views.h"
#include "kavro/requests/window_requests.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/control_array.h"
#include "platform/ui/control_text.h"

namespace kavro {
struct State;
}  // namespace kavro

namespace platform::draw {
class DrawTarget;
}

namespace platform::ui {
class CommandButton;
class Frame;
class Label;
class OptionButton;
class PictureBox;
class ScrollBar;
class TabStrip;
class TextBox;
}  // namespace platform::ui

namespace kavro::crackload {

// What the editor asks of the main window it works for: the redraws after "&Select" and the
// main window's menu items. (What it asks of the Data Services panel, the panel answers:
// requests::PointTableServices.)
class PointTableEditorHost {
 public:
  virtual ~PointTableEditorHost() = default;
  // Runs after "&Select" stored the table and the main window is back: the main window
  // redraws its crack-loading window and data box there and updates the wizard buttons.
  virtual void AfterSelect() = 0;
  // Enables or disables a menu item of the main window (Run > "Check/Change &Input Data...").
  virtual void EnableMenu(requests::MainMenuItem item, bool enabled) = 0;
  // The input step closed: the Run menu set by its rule (run::RunMenuAllowed).
  virtual void ReleaseRunMenu() = 0;
  // Run > "&Calculate" of the main window set again by its rule (run::CalculateAllowed).
  virtual void UpdateCalculate() = 0;
  // The main window's da/dN window frm_dN is up (the main window may be hidden behind the
  // editor).
  virtual bool MaterialWindowShown() = 0;
  // A residual table was selected: the main window's crack-loading picture takes the cross
  // pointer.
  virtual void ResidualTableSelected() = 0;
};

class PointTableEditor : public QObject, public requests::CrackLoadingFiles {
  Q_OBJECT

 public:
  // Builds the editor's controls in the frames frm_diag2 and frm_diag of `show`. `mainWindow`
  // is hidden while the editor is shown and shown again when it is left.
  PointTableEditor(State& state, requests::SecondaryWindowViews& show, QWidget* mainWindow,
                   platform::runtime::Prompter& prompter, PointTableEditorHost& host,
                   requests::PointTableServices& services);

  PointTableType Type() const;
  FileAction Action() const;

  // Runs the chosen action: Open shows a file in the browse state, Save writes the stored
  // set of the chosen kind, Edit opens the edit state on the buffer (or on the stored set when
  // loadStoredSet is true).
  void ManageCrackLoadingFile() override;
  // Writes the stored point table of the type Data Services chose to `path` (titled "Residual
  // Stress" or "Crack Loading"); false when it could not.
  bool WritePointTable(const std::string& path) override;
  // The coordinate option chk_Coor(1) reads "Relative  " and `suffix` (a committed geometry).
  void SetRelativeCoordinate(const std::string& suffix) override;

  // Draws the editor page: on pic_diag the whole page (plot, captions, grid); on a printer
  // page or the bitmap picture the page with the frame, the listing and the plot.
  void DrawPointTableEditor(platform::draw::DrawTarget& target);
  void ShowPointTableTab(int tab);

  // True in the edit state: the Cancel button reads "&Close".
  bool InEditState() const;
  // "O&pen" and "&Edit" (cmd_CLO_Insert, cmd_CLO_del) greyed while a print of the edited table
  // runs.
  void DisableOpenAndEdit();
  const PlotMapping& Mapping() const { return mapping_; }
  // Asked by the secondary window before "&Back" or its close box leaves it: while the editor
  // is on show, unsaved edits are offered for saving as Exit offers them. False: stay.
  bool MayLeaveWindow() override;

 private:
  void BuildControls();
  void SetUpBrowseState();
  void SetUpEditState();
  PlotInputs Inputs() const;
  std::string FrameCaption() const;
  // The pen and font every drawing of the plot starts from.
  static void SetPlotPen(platform::draw::DrawTarget& target);
  // The frames, the plot picture and the buttons over the client area as it is now, and the
  // plot drawn in it; `prompter` hears of a table of zeros.
  void LayOutScreenPage(platform::runtime::Prompter& prompter);
  void SelectCoordinateOptionByRule(bool editRule);
  void UpdateRelativeStressOption();
  void DrawHeadingStrip();
  void RowRefresh();
  void SetScrollMaximum();
  void Leave();
  void SetFolderListsToEditFolder();
  void SetWizardButtonForResidual();
  void ReturnToDataServices();
  bool MaterialWindowVisible() const;
  void EnableMenu(requests::MainMenuItem item, bool enabled);

  // Buttons.
  void InsertClick();
  void DeleteClick();
  void OkClick();
  void CancelClick();
  void OpenAnother();
  void Insert();
  void Delete();
  void NewTable();
  void CloseEdit();
  void Select();
  void CancelOrExit();

  // Save question of the chosen kind: asked when its unsaved flag is 1. Returns the answer,
  // or No when nothing was asked. Yes writes the table being edited.
  platform::runtime::Answer AskToSave();
  bool SaveEditedTable();
  // Marks the table of the chosen kind as changed.
  void MarkChanged();
  void InsertDeleteGuard();
  bool BrowseState() const;

  // Grid, name, count and modes.
  void CellGotFocus(int i, bool xColumn);
  void CellKeyDown(int i, int key, bool xColumn);
  // The checks of a typed value and co-ordinate (a refusal says why and restores the stored
  // number), and the storing of an accepted one.
  std::optional<platform::ui::Refusal> CheckValue(int i);
  std::optional<platform::ui::Refusal> CheckCoordinate(int i);
  void AcceptValue(int i);
  void AcceptCoordinate(int i);
  bool ValidateCell(int i, bool xColumn);
  void DrawMarker(int row, platform::draw::Color colour);
  void NameLostFocus();
  void CountLostFocus();
  void CoordinateModeClick(int i, bool byUser);
  void StressModeClick(int i, bool byUser);
  void PrintCaptions(bool coordinate);

  State& state_;
  requests::SecondaryWindowViews& show_;
  QWidget* mainWindow_;
  platform::runtime::Prompter& prompter_;
  PointTableEditorHost& host_;
  requests::PointTableServices& services_;
  PlotMapping mapping_;
  std::string fileName_;  // the file last opened or saved
  bool drawingPage_ = false;  // ticking options from the page drawing is not a user's edit

  platform::ui::Frame* frmDiag_ = nullptr;
  platform::ui::Frame* frmDiag2_ = nullptr;
  platform::ui::PictureBox* picDiag_ = nullptr;
  platform::ui::PictureBox* picClo_ = nullptr;
  platform::ui::TabStrip* tabs_ = nullptr;
  platform::ui::TextBox* name_ = nullptr;
  platform::ui::TextBox* points_ = nullptr;
  platform::ui::ScrollBar* scroll_ = nullptr;
  platform::ui::CommandButton* insert_ = nullptr;
  platform::ui::CommandButton* del_ = nullptr;
  platform::ui::CommandButton* ok_ = nullptr;
  platform::ui::CommandButton* cancel_ = nullptr;
  // What the four buttons do, which their captions show: browsing a table ("O&pen", "&Edit",
  // "&Select", "&Cancel"), editing it ("&Insert", "&Delete", "&New", "&Close"), or browsing
  // after an edit was closed (as browsing, with "E&xit").
  enum class ButtonSet { kBrowse, kEdit, kBrowseAfterEdit };
  void SetButtons(ButtonSet set);
  ButtonSet buttons_ = ButtonSet::kBrowse;
  platform::ui::ControlArray<platform::ui::TextBox> labels_{"txt_label"};
  platform::ui::ControlArray<platform::ui::Label> rowLabels_{"lbl_CLOn"};
  platform::ui::ControlArray<platform::ui::TextBox> cellsX_{"txt_CLOx"};
  platform::ui::ControlArray<platform::ui::TextBox> cellsS_{"txt_CLOs"};
  platform::ui::ControlArray<platform::ui::OptionButton> coor_{"chk_Coor"};
  platform::ui::ControlArray<platform::ui::OptionButton> strs_{"chk_Strs"};
};

}  // namespace kavro::crackload
