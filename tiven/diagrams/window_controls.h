// The controls of the main window that the quarter-window routines place, fill and read: the
// frames and pictures of the quarters, the caption labels and value boxes inside the pictures.
// Controls are named as the window names them ("frm_Cyc", "CycKt", "dN_distr(2)").
//
// Frames and pictures are placed in twips in their parent's client area (y down). A label or a
// value box is moved in the user coordinates of the picture that holds it, as its drawing
// routine left that picture's scale: (left, top) is the control's top-left corner.
//
// ControlStore keeps the same properties without any window: the page and bitmap drawings and
// the tests read the captions a screen layout left there.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tiven::diagrams {

class WindowControls {
 public:
  virtual ~WindowControls() = default;

  // Inner size of the main window in twips (its ScaleWidth and ScaleHeight).
  virtual double ClientWidth() const = 0;
  virtual double ClientHeight() const = 0;
  // Frame or picture geometry in twips within its parent.
  virtual void SetBounds(const std::string& name, double left, double top, double width,
                         double height) = 0;

  virtual std::string Caption(const std::string& name) const = 0;
  // Labels size themselves to their caption.
  virtual void SetCaption(const std::string& name, const std::string& caption) = 0;
  virtual std::string Text(const std::string& name) const = 0;
  virtual void SetText(const std::string& name, const std::string& text) = 0;
  // Width of a control in twips (a label's after its last caption).
  virtual double Width(const std::string& name) const = 0;
  virtual void SetWidth(const std::string& name, double twips) = 0;
  // Left and top in the user coordinates of the holding picture.
  virtual void Move(const std::string& name, double left, double top) = 0;
  virtual double Left(const std::string& name) const = 0;
  virtual double Top(const std::string& name) const = 0;
  virtual void SetBackColor(const std::string& name, std::int32_t colour) = 0;
  virtual bool Visible(const std::string& name) const = 0;
  virtual void SetVisible(const std::string& name, bool visible) = 0;
  virtual void SetLocked(const std::string& name, bool locked) = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
  // Run > "Check/Change &Input Data... " (mnu_calculations) off. The window's controls ask the
  // owner of the Run menu (run::MenuStates), its only writer; ControlStore keeps it under the
  // item's name.
  virtual void DisableCheckInput() = 0;
  // Pointer shapes as the classic MousePointer numbers (0 default, 2 crosshair, 10 up arrow,
  // 11 hourglass); the name "form_main" is the main window itself.
  virtual void SetPointer(const std::string& name, int pointer) = 0;
  virtual void SetToolTip(const std::string& name, const std::string& tip) = 0;
  // Gives the control `name` the font of the control `like` (a window's fonts are scaled at
  // start-up; the store has none).
  virtual void MatchFont(const std::string& /*name*/, const std::string& /*like*/) {}
  // Makes the label `name` as wide as its caption again after its width was set (a window's
  // auto-sized label does so at every caption).
  virtual void FitToCaption(const std::string& /*name*/) {}
  // Lets pending window events run (the long drawings do so once before they draw).
  virtual void DoEvents() {}
};

namespace pointer {
inline constexpr int kDefault = 0;
inline constexpr int kCrosshair = 2;
inline constexpr int kUpArrow = 10;
inline constexpr int kHourglass = 11;
}  // namespace pointer

// The properties of the controls without a window. A label is as wide as its caption at
// `charWidth` twips per character.
class ControlStore : public WindowControls {
 public:
  struct Control {
    std::string caption, text;
    double left = 0, top = 0, width = 0, height = 0;
    std::int32_t backColour = 0;
    bool visible = true, locked = false, enabled = true, hasWidth = false;
    int pointer = 0;
    std::string toolTip;
  };

  explicit ControlStore(double clientWidth = 12000, double clientHeight = 8400,
                        double charWidth = 100)
      : clientWidth_(clientWidth), clientHeight_(clientHeight), charWidth_(charWidth) {}

  double ClientWidth() const override { return clientWidth_; }
  double ClientHeight() const override { return clientHeight_; }
  void SetBounds(const std::string& name, double left, double top, double width,
                 double height) override;
  std::string Caption(const std::string& name) const override { return Get(name).caption; }
  void SetCaption(const std::string& name, const std::string& caption) override;
  std::string Text(const std::string& name) const override { return Get(name).text; }
  void SetText(const std::string& name, const std::string& text) override {
    controls_[name].text = text;
  }
  double Width(const std::string& name) const override { return Get(name).width; }
  void SetWidth(const std::string& name, double twips) override;
  void FitToCaption(const std::string& name) override;
  void Move(const std::string& name, double left, double top) override;
  double Left(const std::string& name) const override { return Get(name).left; }
  double Top(const std::string& name) const override { return Get(name).top; }
  void SetBackColor(const std::string& name, std::int32_t colour) override {
    controls_[name].backColour = colour;
  }
  bool Visible(const std::string& name) const override { return Get(name).visible; }
  void SetVisible(const std::string& name, bool visible) override {
    controls_[name].visible = visible;
  }
  void SetLocked(const std::string& name, bool locked) override { controls_[name].locked = locked; }
  void SetEnabled(const std::string& name, bool enabled) override {
    controls_[name].enabled = enabled;
  }
  void DisableCheckInput() override { controls_["mnu_calculations"].enabled = false; }
  void SetPointer(const std::string& name, int pointer) override {
    controls_[name].pointer = pointer;
  }
  void SetToolTip(const std::string& name, const std::string& tip) override {
    controls_[name].toolTip = tip;
  }

  const Control& Get(const std::string& name) const;
  Control& operator[](const std::string& name) { return controls_[name]; }

 private:
  double clientWidth_, clientHeight_, charWidth_;
  std::map<std::string, Control> controls_;
};

}  // namespace tiven::diagrams
