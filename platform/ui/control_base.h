// What every control of the windows shares: event slots, names, geometry in twips, fonts,
// colours, tool tips, mouse pointers, key codes and the GotFocus/LostFocus rules.
//
// Geometry, font and colour work on any QWidget (free functions), so the picture boxes and
// the windows use the same calls as the controls of control_*.h.
#pragma once

#include <QFocusEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "platform/draw/draw_target.h"

class QKeyEvent;

namespace platform::ui {

// One event of a control (Click, Change, KeyDown(keyCode, shift), ...): assign any callable;
// calling an empty slot does nothing, so window code may run a handler whether or not one is
// set ("calls the Click of the target label").
template <class... Args>
class Event {
 public:
  Event() = default;
  template <class F>
  Event& operator=(F handler) {
    handler_ = std::function<void(Args...)>(std::move(handler));
    return *this;
  }
  void operator()(Args... args) const {
    if (handler_) handler_(args...);
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

 private:
  std::function<void(Args...)> handler_;
};

// ---- Names ---------------------------------------------------------------------------------

// The objectName of element `index` of the control array `name`: "txt_geom(3)".
std::string ControlName(const std::string& name, int index);
// Sets the objectName (UTF-8).
void SetName(QObject* control, const std::string& name);

// ---- Geometry in twips (container coordinates; see twips.h for the rounding) --------------

void SetLeft(QWidget* w, double twips);
void SetTop(QWidget* w, double twips);
void SetWidth(QWidget* w, double twips);  // negative sizes become 0
void SetHeight(QWidget* w, double twips);
void Move(QWidget* w, double left, double top);
void Move(QWidget* w, double left, double top, double width, double height);
int Left(const QWidget* w);
int Top(const QWidget* w);
int Width(const QWidget* w);
int Height(const QWidget* w);

// ---- Font: every control gets an explicit font -------------------------------------------

// Name as the programs give it ("Arial", "MS Sans Serif"; mapped to an installed family by
// fonts.h), size in points (pixel size rounded as the classic font mapper did), bold.
void SetFont(QWidget* w, const std::string& name, double points, bool bold = false);
void SetFontName(QWidget* w, const std::string& name);
void SetFontSize(QWidget* w, double points);
void SetFontBold(QWidget* w, bool bold);
std::string FontName(const QWidget* w);  // the name given, "MS Sans Serif" when never set
double FontSize(const QWidget* w);       // the points given, 8.25 when never set
bool FontBold(const QWidget* w);

// ---- Colours 0x00BBGGRR (system colours 0x800000nn allowed) -------------------------------

// Text colour (ForeColor) and background (BackColor). A background set here is painted
// (autoFillBackground on); labels with BackStyle transparent turn that off again.
void SetForeColor(QWidget* w, platform::draw::Color color);
void SetBackColor(QWidget* w, platform::draw::Color color);
platform::draw::Color ForeColor(const QWidget* w);
platform::draw::Color BackColor(const QWidget* w);

// ---- Tool tips and mouse pointers ---------------------------------------------------------

void SetToolTipText(QWidget* w, const std::string& text);  // empty: no tip
std::string ToolTipText(const QWidget* w);

// The pointer shapes the programs use (the numbers are the classic MousePointer values).
enum class MousePointer {
  Default = 0,
  Arrow = 1,
  Cross = 2,
  IBeam = 3,
  UpArrow = 10,
  Hourglass = 11
};
// The pointer over one control or window.
void SetMousePointer(QWidget* w, MousePointer pointer);
MousePointer GetMousePointer(const QWidget* w);
// The pointer of the whole program (Screen.MousePointer): anything but Default overrides the
// pointer of every window until Default is set again.
void SetScreenMousePointer(MousePointer pointer);
MousePointer ScreenMousePointer();

// ---- Keys ----------------------------------------------------------------------------------

// Key codes of KeyDown (the classic virtual-key numbers) and the shift state bits.
enum KeyCode : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyMenu = 18,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKeyF1 = 112
};
enum ShiftState : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };
// The key code of a Qt key (letters 65..90, digits 48..57, F1..F12 112..123); 0 when none.
int KeyCodeOf(int qtKey);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// ---- Focus ---------------------------------------------------------------------------------

// The bookkeeping of the focus rules below (each window's active control, the LostFocus runs
// waiting) is an object of this name, a child of the application object, deleted with it.
inline constexpr char kFocusStateObjectName[] = "platform_ui_focus_state";

// GotFocus and LostFocus with the original's rules, for controls deriving from Focusable<>:
// - Only moves of the focus between controls count. A window losing or regaining the
//   activation (a message box, another window, a menu or drop-down opening) fires nothing.
// - LostFocus runs just after the focus has moved: from the event loop, or earlier when the new
//   control gets a mouse release or a key, and at the latest before the new control's GotFocus
//   or a menu command. So the exit of one box (storing its value, enabling the Run menu,
//   redrawing its window) is over before the next box's entry (which disables the Run menu and
//   gives the box its editing look), a command works with the values the boxes show, and a
//   field's LostFocus rules always run before the Click of the button that took the focus from
//   it. A LostFocus handler may show a message box and send the focus back. When it does (a
//   refusal), the control the focus was going to is not entered (no GotFocus, and so no
//   LostFocus), and the rest of the click or key that was taking the focus to it is dropped: a
//   button is not clicked, as the message box took that click on the original platform.
// - Each window has one active control; when focus arrives elsewhere in the window without the
//   old control having seen its focus go (a focus change made while the window was not
//   active), the old control's LostFocus is run then.
// - A LostFocus caused by a refused value sending the focus back to its box runs "quietly":
//   its own refusal restores the text but shows no message and does not take the focus back,
//   so two refusing fields never bounce the focus between them.
class FocusEvents {
 public:
  virtual ~FocusEvents() = default;
  Event<> GotFocus;
  Event<> LostFocus;

  // True while this control holds the focus in the sense above.
  bool HoldsFocus() const { return holdsFocus_; }

  // Sends the focus to `control` on behalf of a refused value: LostFocus runs that this move
  // causes are quiet. Activates the control's window first when needed.
  static void ReturnFocusTo(QWidget* control);
  // Runs now the LostFocus handlers still waiting; false when one of them refused its value
  // (menu commands and the next control's entry call it first).
  static bool SettlePendingLostFocus();
  // Counts a refusal that took the focus back (TextBox::Refuse calls it).
  static void NoteRefusal();

 protected:
  void HandleFocusIn(QWidget* self, QFocusEvent* event);
  void HandleFocusOut(QWidget* self, QFocusEvent* event);
  // True while the LostFocus run in progress is a quiet one (see above).
  bool QuietLostFocus() const { return quiet_; }
  // Hooks for subclasses: GotFocus bookkeeping and the LostFocus run (default: LostFocus()).
  virtual void BeforeGotFocus() {}
  virtual void RunLostFocus() { LostFocus(); }

 private:
  void DropFocus(QWidget* self);
  void RunLostFocusNow(bool quiet);
  bool holdsFocus_ = false;
  bool entering_ = false;  // the exit before this control's entry is running
  bool quiet_ = false;
};

// Whether an input event may reach a control: first runs the LostFocus handlers still waiting;
// false when one of them refused its value, or when the event belongs to the click or key
// whose focus move to the control a refused value undid (the event is then dropped).
bool MayDeliverInput(QObject* control, QEvent* event);

// Whether Enter (Return, or Enter of the keypad), pressed with the focus on `control`, stays
// with the control: its window's default button takes Enter only while it can be pressed (see
// CommandButton). `event` is the key's ShortcutOverride.
bool EnterStaysWith(QWidget* control, QEvent* event);

template <class QtBase>
class Focusable : public QtBase, public FocusEvents {
 public:
  using QtBase::QtBase;

 protected:
  bool event(QEvent* event) override {
    // Claimed here, Enter reaches the control instead of a default button that is hidden or
    // disabled.
    if (event->type() == QEvent::ShortcutOverride && EnterStaysWith(this, event)) {
      event->accept();
      return true;
    }
    if (!MayDeliverInput(this, event)) return true;
    return QtBase::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QtBase::focusInEvent(event);
    HandleFocusIn(this, event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QtBase::focusOutEvent(event);
    HandleFocusOut(this, event);
  }
};

}  // namespace platform::ui
