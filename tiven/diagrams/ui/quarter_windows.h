// The quarter windows of the main window on its widgets: the caption labels, value boxes and
// tag labels inside the pictures of the strain-life, cyclic-curve and data-box windows, and
// WindowControls over the widgets, so that the plain drawing routines place and read them.
#pragma once

#include <QWidget>
#include <string>

#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams::ui {

// Adds the labels and value boxes to the pictures Pic_SN, Pic_Cyc and pic_DBox of `root` (the
// main window). A control that already exists under its name is kept, so the owners of the
// input fields may create their boxes first.
void BuildQuarterControls(QWidget& root);

// WindowControls over the children of the main window `root`.
class MainWindowControls : public WindowControls {
 public:
  explicit MainWindowControls(QWidget& root) : root_(root) {}

  double ClientWidth() const override;
  double ClientHeight() const override;
  void SetBounds(const std::string& name, double left, double top, double width,
                 double height) override;
  std::string Caption(const std::string& name) const override;
  void SetCaption(const std::string& name, const std::string& caption) override;
  std::string Text(const std::string& name) const override;
  void SetText(const std::string& name, const std::string& text) override;
  double Width(const std::string& name) const override;
  void SetWidth(const std::string& name, double twips) override;
  void Move(const std::string& name, double left, double top) override;
  double Left(const std::string& name) const override;
  double Top(const std::string& name) const override;
  void SetBackColor(const std::string& name, std::int32_t colour) override;
  bool Visible(const std::string& name) const override;
  void SetVisible(const std::string& name, bool visible) override;
  void SetLocked(const std::string& name, bool locked) override;
  void SetEnabled(const std::string& name, bool enabled) override;
  // Through the menus of the window `root` (requests::MainWindowMenus, which pass the item to the
  // owner of the Run menu); a root without them is a logic error.
  void DisableCheckInput() override;
  void SetPointer(const std::string& name, int pointer) override;
  void SetToolTip(const std::string& name, const std::string& tip) override;
  void MatchFont(const std::string& name, const std::string& like) override;
  // A label takes the size of its caption in its own font.
  void FitToCaption(const std::string& name) override;
  void DoEvents() override;

 private:
  // The control `name` under the window; a missing one throws a RuntimeError naming it.
  QWidget& Need(const std::string& name) const;
  QWidget& root_;
};

// Draws the strain-life, cyclic-curve and data-box windows on their screen pictures and shows
// their frames (the Check/Change Input Data display of the material and the data box).
void ShowInputWindows(QWidget& root, State& state);

// Draws the loading window of the loading kind (history; distribution while it is up for a
// distribution record; spectrum otherwise) and shows it in the top-right quarter.
void ShowLoadingWindow(QWidget& root, State& state);

// Redraws the quarter windows whose frames are shown (after a unit switch or a change of the
// tip-text choice); nothing while the start screen is up.
void RedrawShownWindows(QWidget& root, State& state);

}  // namespace tiven::diagrams::ui
