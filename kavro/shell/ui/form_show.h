// The secondary window of kavro ("KAVRO  -  Fatigue Life Analysis Program"): one frame per view
// (result lists and diagrams, geometry picker, point-table editor, Monte Carlo results,
// random-variable panel), the hidden picture Printer2 and the common dialog PrintDlg through
// which every file, colour, printer and help dialog of the program runs. The views are filled
// by the subsystems that open them; this window owns loading and closing, "&Back" and Help.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "kavro/shell/ui/show_window_scaling.h"
#include "kavro/requests/page_window.h"
#include "kavro/requests/secondary_window_views.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

class FormShow : public QMainWindow,
                 public requests::SecondaryWindowViews,
                 public requests::SecondaryWindow {
  Q_OBJECT

 public:
  // `mainWindow` is shown again when this window is closed or left with "&Back"; `host` hides
  // its about box and shows the help; `pages` answer the window's own controls ("&Draw",
  // "Open &File...", the right button on pic_diag and its view pop-up pop_aNK) by the page on
  // show; the random-variable panel draws itself and opens from the window's
  // tag (`randomVariable`) and the point-table editor says whether the window may be left
  // (`editor`).
  FormShow(State& state, QWidget* mainWindow, requests::SecondaryWindowHost& host,
           requests::SecondaryWindowPages& pages,
           requests::Answer<requests::RandomVariablePage> randomVariable,
           requests::Answer<requests::CrackLoadingFiles> editor);

  // The window's Load: hides the about box (through the host), marks the weld Kt of the
  // joints 3 to 5 as computed, writes the tag of the geometry picker. Runs when the window is
  // first used after it was created or unloaded (EnsureLoaded).
  QMainWindow& Window() override { return *this; }
  void EnsureLoaded() override;
  bool IsLoaded() const override { return loaded_; }
  int FittedEventType() const override { return ShowWindowFittedEvent(); }
  // What Load writes into the records and controls (the weld Kt marks, the picker's tag, the
  // disabled "to &Printer"). Start-up writes them again after it reset the records, also when
  // the window was loaded before (the wired windows use it early).
  void SetLoadValues();
  // Unload: what the close box does; the main window comes back. Returns false when the unload
  // was cancelled because the main window could not be shown.
  bool Unload();

  // requests::SecondaryWindow, as the main window's panels use this window: the main window
  // shown in its place; the common dialog's Save under `filter` (the chosen file, empty when
  // cancelled) and its first folder (the window loaded first when it is not); the window
  // (loaded again when it was unloaded) hidden and the main window shown.
  void ShowMainWindow() override;
  std::string SaveDialog(const std::string& filter) override;
  void SetFileDialogFolder(const std::string& folder) override;
  void HideSecondaryWindow() override;

  // The pages the window shows, one at a time, and the commands they set (PageWindow).
  using Page = requests::ShowWindowPage;
  using Command = requests::ShowWindowCommand;
  using CommandState = requests::ShowCommandState;
  using PageCommands = requests::PageCommands;
  void ShowPage(Page page) override;
  void AddPageControl(Page page, QWidget* control) override;
  void ApplyCommands(const PageCommands& commands) override;
  void ShowCommand(Command command, bool visible);
  void EnableCommand(Command command, bool enabled) override;
  bool CommandVisible(Command command) const override;
  bool CommandEnabled(Command command) const;
  // The view pop-up pop_disp of the results diagram and its items pop_aNK(0..2).
  platform::ui::MenuItem& DisplayItem(int index) const override;
  void PopUpDisplay() const override;

  // The views the window holds for its pages: frm_diag, frm_diag1, frm_geom, frm_diag2,
  // frm_rand and frm_list; pic_diag, pic_diag1 and pic_geom; List1 and its Label1.
  platform::ui::Frame& DiagramFrame() const override { return *diagramFrame_; }
  platform::ui::Frame& InputDataFrame() const override { return *inputDataFrame_; }
  platform::ui::Frame& GeometryFrame() const override { return *geometryFrame_; }
  platform::ui::Frame& EditorFrame() const override { return *editorFrame_; }
  platform::ui::Frame& RandomVariableFrame() const override { return *randomFrame_; }
  platform::ui::Frame& ListFrame() const override { return *listFrame_; }
  platform::ui::PictureBox& DiagramPicture() const override { return *diagramPicture_; }
  platform::ui::PictureBox& InputDataPicture() const override { return *inputDataPicture_; }
  platform::ui::PictureBox& GeometryPicture() const override { return *geometryPicture_; }
  platform::ui::ListBox& List() const override { return *list_; }
  platform::ui::Label& ListLabel() const override { return *listLabel_; }
  // "&OK" and "&Cancel" (cmd_ok, cmd_cancel) of the geometry picker and the random-variable
  // panel over it.
  platform::ui::CommandButton& OkButton() const override { return *okButton_; }
  platform::ui::CommandButton& CancelButton() const override { return *cancelButton_; }
  QWidget& Client() const override { return *client_; }

  platform::ui::Menus& menus() override { return *menus_; }
  platform::ui::CommonDialog& PrintDlg() override { return *printDlg_; }
  platform::ui::PictureBox* Printer2() const override { return printer2_; }
  // "&Draw", shared by the window's views: a view shows, places and enables it while it is
  // up; the window dispatches its click by the view shown.
  platform::ui::CommandButton& DrawButton() const override { return *drawButton_; }
  // The distribution tag geom_distr of the weld Kt in the geometry frame; a click opens the
  // random-variable panel on it (through the pages).
  platform::ui::Label& DistributionTag() const { return *distributionTag_; }

  // The page on show lays itself out over the client area by `layout`, which reads the client
  // area's size and must not move or size the window. A page that sizes the window lays itself
  // out once at once; the window runs `layout` again whenever the client area takes another
  // size while the window is in `mode` (SecondaryWindowMode), because a window system applies
  // the new size of a shown window later, when the page has already read the old one.
  void SetPageLayout(std::int16_t mode, std::function<void()> layout) override;
  // The same for a page whose layout also tells the user what it found (a file it cannot read):
  // `layout` is given true when it runs at once and false when it runs again for a new size, so
  // that it reports once.
  void SetReportingPageLayout(std::int16_t mode,
                              std::function<void(bool report)> layout) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildMenus();
  void BuildFrames();
  void Back();
  platform::ui::MenuItem& CommandItem(Command command) const;

  State& state_;
  QWidget* mainWindow_;
  requests::SecondaryWindowHost& host_;
  requests::SecondaryWindowPages& pages_;
  requests::Answer<requests::RandomVariablePage> randomVariable_;
  requests::Answer<requests::CrackLoadingFiles> editor_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  std::unique_ptr<platform::ui::CommonDialog> printDlg_;
  platform::ui::PictureBox* printer2_ = nullptr;
  platform::ui::CommandButton* drawButton_ = nullptr;
  platform::ui::Label* distributionTag_ = nullptr;
  platform::ui::Frame* diagramFrame_ = nullptr;
  platform::ui::Frame* inputDataFrame_ = nullptr;
  platform::ui::Frame* geometryFrame_ = nullptr;
  platform::ui::Frame* editorFrame_ = nullptr;
  platform::ui::Frame* randomFrame_ = nullptr;
  platform::ui::Frame* listFrame_ = nullptr;
  platform::ui::PictureBox* diagramPicture_ = nullptr;
  platform::ui::PictureBox* inputDataPicture_ = nullptr;
  platform::ui::PictureBox* geometryPicture_ = nullptr;
  platform::ui::ListBox* list_ = nullptr;
  platform::ui::Label* listLabel_ = nullptr;
  platform::ui::CommandButton* okButton_ = nullptr;
  platform::ui::CommandButton* cancelButton_ = nullptr;
  std::multimap<Page, QPointer<QWidget>> pageControls_;
  bool loaded_ = false;
  std::int16_t pageMode_ = 0;
  std::function<void()> pageLayout_;
  bool layingOut_ = false;
  ShowWindowFit fit_;  // the controls' design values and the factors they stand at
};

}  // namespace kavro::shell
