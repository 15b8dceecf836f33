// Labels and frames.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <string>

#include "platform/ui/control_base.h"

namespace platform::ui {

// A label: plain text (no markup, "&" shown as is), top-aligned. With AutoSize on it takes the
// size of its caption whenever the caption or the font changes (with WordWrap on, only its
// height). Mouse events: Click (left button pressed and released on it), DblClick, and
// MouseDown(button, shift, x, y) with button 1 left, 2 right, 4 middle and x, y in twips from
// the label's top-left corner.
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr, const std::string& name = {},
                 const std::string& caption = {});

  Event<> Click;
  Event<> DblClick;
  Event<int, int, double, double> MouseDown;

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap(); }
  void SetWordWrap(bool wrap);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  // 0 transparent (the container shows through), 1 opaque (BackColor painted).
  int BackStyle() const { return autoFillBackground() ? 1 : 0; }
  void SetBackStyle(int style) { setAutoFillBackground(style != 0); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitToCaption();
  bool autoSize_ = false;
  int alignment_ = 0;
  bool pressed_ = false;
};

// A frame: a box with a caption that holds other controls (their Left/Top count from the
// frame's top-left corner).
class Frame : public QGroupBox {
  Q_OBJECT

 public:
  explicit Frame(QWidget* parent = nullptr, const std::string& name = {},
                 const std::string& caption = {});

  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

// The mouse button number of the classic MouseDown/MouseUp events (1 left, 2 right, 4 middle).
int MouseButtonOf(Qt::MouseButton button);

}  // namespace platform::ui
