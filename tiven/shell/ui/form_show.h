// The secondary window of tiven ("TIVEN  -  Fatigue Life Analysis Program"): one frame per
// view (the stress-strain analysis and the single-case life, the master curve, the fatigue
// test-data editor, the Monte Carlo results page, the random-variable panel) around which this
// window owns loading and closing, the way back to the main window, printer setup, Print
// Screen and Print Summary to the printer or to a file, saving and opening Monte Carlo results
// and Help. Its common dialog PrintDlg serves every file, printer and colour dialog of the
// program. The views are filled by the pages that open them; which views each page shows is
// one table here (ShowPage), and a page reaches the window's controls through typed calls.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "tiven/layout/scaling.h"
#include "tiven/requests/page_window.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/requests/window_requests.h"

class QPrinter;

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class FormShow : public QMainWindow, public requests::SecondaryWindowViews {
  Q_OBJECT

 public:
  // `reports` draws the main screen's page of a Monte Carlo print and the summary report;
  // `mcsResults` shows the page of the evaluated results of an opened file.
  FormShow(State& state, platform::runtime::Prompter& prompter, FormMain* mainWindow,
           requests::Answer<requests::ResultReports> reports,
           requests::Answer<requests::McsResultsPage> mcsResults);
  ~FormShow() override;

  // The window itself, as the pages place, show and hide it (SecondaryWindowViews).
  QMainWindow& Window() override { return *this; }

  // The Load event, run when the window is first used after it was created or unloaded: the
  // pictures take the diagram colour and the window the main window's Top and Left.
  void EnsureLoaded() override;
  bool IsLoaded() const { return loaded_; }
  // The Unload event (the close box, "to &Main menu"): the test-data editor's Cancel first when
  // it is open, then back to the main window with its Run menus enabled when the input is
  // complete, and the program ready; a run that waits in the window ends. Never cancelled.
  void Unload();

  // The layout of this window's controls since its last load: the design, scaled for the
  // window size (the main window's label scaling also sets Life_inf here).
  layout::ShowWindowLayout& Layout() override { return layout_; }
  // Gives the label Life_inf the place and font its layout now holds (after the main window's
  // label scaling has set them).
  void ApplyLifeNoticeLayout();

  platform::ui::Menus& menus() override { return *menus_; }

  // The pages the window shows, one at a time (PageWindow): ShowPage applies the one table of
  // the views each page uses.
  using Page = requests::ShowWindowPage;
  void ShowPage(Page page) override;
  void AddPageControl(Page page, QWidget* control) override;

  // The pictures of the views: the diagram pic_diag (test data, Monte Carlo results), the
  // master curve pic_master and the input-data panel pic_master1.
  platform::ui::PictureBox& DiagramPicture() override { return *diagramPicture_; }
  platform::ui::PictureBox& MasterPicture() override { return *masterPicture_; }
  platform::ui::PictureBox& InputDataPicture() override { return *inputDataPicture_; }
  // The host of the random-variable panel: its frame frm_rand, the client area where the panel
  // puts its buttons, and the "&Cancel" there that closes it.
  platform::ui::Frame& DistributionFrame() override { return *distributionFrame_; }
  QWidget& Client() override { return *client_; }
  platform::ui::CommandButton& DistributionCancel() override { return *distributionCancel_; }
  // The view frames: the diagram's frm_diag, the master curve's (and the analysis plot's)
  // frm_master, the input-data panel's frm_master1 and the test-data editor's frm_diag2; and
  // whether the editor's frame is on show.
  platform::ui::Frame& DiagramFrame() override { return *diagramFrame_; }
  platform::ui::Frame& MasterFrame() { return *masterFrame_; }
  platform::ui::Frame& InputDataFrame() override { return *inputDataFrame_; }
  platform::ui::Frame& EditorFrame() override { return *editorFrame_; }
  bool EditorShown() const override { return editorFrame_->isVisible(); }
  platform::ui::CommandButton& EditorCancel() override { return *editorCancel_; }
  // The controls of a run's analysis view, on its plot frame frm_master: "&Continue"
  // (Cmd_Cont), "&Next" (cmd_CO) of the step-through control output, the label "Please wait
  // ..." (wait); on the plot pic_master the life label Lifelab(0), the control output's four
  // captions lab_CO(0..3) and its two row pictures pic_CO_0 and pic_CO_1. Their clicks are the
  // run's (RunCommands).
  platform::ui::CommandButton& ContinueButton() { return *continue_; }
  platform::ui::CommandButton& NextButton() { return *next_; }
  platform::ui::Label& WaitLabel() { return *wait_; }
  platform::ui::Label& LifeLabel() { return *lifeLabel_; }
  platform::ui::Label& ControlOutputCaption(int index) {
    return *coCaptions_.at(static_cast<std::size_t>(index));
  }
  platform::ui::PictureBox& ControlOutputRow(int column) {
    return *coRows_.at(static_cast<std::size_t>(column));
  }
  // The print commands of this window's menus as the views shown in it set them.
  using Command = requests::ShowWindowCommand;
  void EnableCommand(Command command, bool enabled) override;
  void ShowCommand(Command command, bool visible) override;
  // The results-file commands "&Open File..." and "&Save to File..." with the bar above them.
  void ShowResultsFileCommands(bool visible) override;
  // The caption of the menu of both: "&Print", or "&Results" on the Monte Carlo results page.
  void SetPrintMenuCaption(const std::string& caption) override;
  platform::ui::CommonDialog& PrintDlg() override { return *printDlg_; }
  // The printer the print commands draw on (the system's default, or a PDF file where there
  // is none). Replaceable for tests.
  QPrinter& Printer();
  void SetPrinter(std::unique_ptr<QPrinter> printer);

  // The views of the subsystems that own them.
  // The drawing of the view of `mode` (2 master curve, 4 test data, 5 Monte Carlo results,
  // 6 random variable) on a target, registered by the view's owner; the stress-strain analysis
  // (mode 0) is drawn here. DrawViewOf draws the view of `mode`: a mode nobody registered is a
  // wiring fault, reported as a failed command.
  void SetViewDrawing(std::int16_t mode,
                      std::function<void(platform::draw::DrawTarget& target)> draw) override;
  void DrawViewOf(std::int16_t mode, platform::draw::DrawTarget& target);

  // The diagram picture pic_diag and its display pop-up pop_disp (items pop_aNK(0..2), sepbar2,
  // pop_FD(0..1)) serve two views: the test-data editor (mode 4) and the Monte Carlo results
  // page (mode 5). This window owns the picture and the pop-up; each view registers its
  // handlers under its mode, sets the items' captions and visibility before it pops the menu up,
  // and the picture's mouse events and the items' choices go to the view of the mode shown.
  using DiagramView = requests::DiagramView;
  void SetDiagramView(std::int16_t mode, DiagramView view) override;
  // The display pop-up shown at the mouse with the display items pop_aNK(0..2) as the view
  // prepared them (an empty caption keeps the item's caption) and its zoom items (sepbar2,
  // pop_FD(0..1)) hidden: the results page's pop-up.
  void ShowDisplayPopupWithoutZooms(const requests::DisplayPopupItems& display) override;
  // The display items pop_aNK(0..2) as the test-data view ticks them and reads the ticks back
  // between openings.
  bool DisplayItemTicked(int index) override;
  void TickDisplayItem(int index, bool ticked) override;
  // The test-data view's pop-up shown at the mouse: "Display Fatigue Curves" and "Display
  // Cyclic Curve" with the zooms pop_FD(0..1) below sepbar2 and the third display item hidden;
  // the chart `choice` ticked (0, 1 a display, whose partner's tick goes; 2, 3 a zoom) and the
  // zooms captioned after the family whose display is ticked.
  void ShowDisplayPopupWithZooms(int choice) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildFrames();
  void BuildAnalysisControls();
  void CancelClick();
  void PrintSetup();
  void PrintScreenToPrinter();
  void PrintScreenToFile();
  void PrintSummaryToPrinter();
  void PrintSummaryToFile();
  void SaveResults();
  void OpenResults();
  bool AskForMainScreen();
  void DrawView(platform::draw::DrawTarget& target);
  // A name typed without an extension takes `extension` (none when empty).
  std::string AskFileName(const std::string& filter, bool save, const std::string& extension = {});

  State& state_;
  platform::runtime::Prompter& prompter_;
  FormMain* main_;
  requests::Answer<requests::ResultReports> reports_;
  requests::Answer<requests::McsResultsPage> mcsResults_;
  platform::ui::Frame* diagramFrame_ = nullptr;
  platform::ui::Frame* masterFrame_ = nullptr;
  platform::ui::Frame* inputDataFrame_ = nullptr;
  platform::ui::Frame* distributionFrame_ = nullptr;
  platform::ui::Frame* editorFrame_ = nullptr;
  platform::ui::PictureBox* diagramPicture_ = nullptr;
  platform::ui::PictureBox* masterPicture_ = nullptr;
  platform::ui::PictureBox* inputDataPicture_ = nullptr;
  platform::ui::Label* lifeNotice_ = nullptr;  // Life_inf
  platform::ui::CommandButton* distributionCancel_ = nullptr;  // cmd_cancel
  platform::ui::CommandButton* editorCancel_ = nullptr;        // cmd_CLO_canc
  platform::ui::CommandButton* continue_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
  platform::ui::Label* wait_ = nullptr;
  platform::ui::Label* lifeLabel_ = nullptr;
  std::array<platform::ui::Label*, 4> coCaptions_{};
  std::array<platform::ui::PictureBox*, 2> coRows_{};
  std::multimap<Page, QPointer<QWidget>> pageControls_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  std::unique_ptr<platform::ui::CommonDialog> printDlg_;
  std::unique_ptr<QPrinter> printer_;
  bool loaded_ = false;
  layout::ShowWindowLayout layout_;
  std::map<std::int16_t, DiagramView> diagramViews_;
  std::map<std::int16_t, std::function<void(platform::draw::DrawTarget&)>> viewDrawings_;
  // The view registered for the mode shown, null for none.
  const DiagramView* ShownDiagramView() const;
};

}  // namespace tiven::shell
