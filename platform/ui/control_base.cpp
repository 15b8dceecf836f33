#include "platform/ui/control_base.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <deque>

#include "platform/ui/fonts.h"
#include "platform/ui/qt_draw_target.h"
#include "platform/ui/twips.h"

namespace platform::ui {

namespace {

constexpr const char* kPointerProperty = "platformUiMousePointer";
constexpr const char* kDefaultFontName = "MS Sans Serif";
constexpr double kDefaultFontSize = 8.25;
constexpr double kLogicalDpi = 96.0;

std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// ---- Names ---------------------------------------------------------------------------------

std::string ControlName(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}

void SetName(QObject* control, const std::string& name) { control->setObjectName(ToQ(name)); }

// ---- Geometry ------------------------------------------------------------------------------

void SetLeft(QWidget* w, double twips) { w->move(TwipsToPixels(twips), w->y()); }
void SetTop(QWidget* w, double twips) { w->move(w->x(), TwipsToPixels(twips)); }
void SetWidth(QWidget* w, double twips) {
  w->resize(std::max(0, TwipsToPixels(twips)), w->height());
}
void SetHeight(QWidget* w, double twips) {
  w->resize(w->width(), std::max(0, TwipsToPixels(twips)));
}
void Move(QWidget* w, double left, double top) { w->move(TwipsToPixels(left), TwipsToPixels(top)); }
void Move(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(0, TwipsToPixels(width)),
                 std::max(0, TwipsToPixels(height)));
}
int Left(const QWidget* w) { return PixelsToTwips(w->x()); }
int Top(const QWidget* w) { return PixelsToTwips(w->y()); }
int Width(const QWidget* w) { return PixelsToTwips(w->width()); }
int Height(const QWidget* w) { return PixelsToTwips(w->height()); }

// ---- Font ----------------------------------------------------------------------------------

namespace {

// The font name and points a widget was given, as the program named them (several names map to
// one family, several sizes to one pixel size). Kept beside the widgets rather than as dynamic
// properties: a property is looked up among the static ones of the class by name and announced
// to the widget by an event, which at start-up, for hundreds of controls, costs more than the
// font itself. An entry whose widget has gone is stale: `alive` is null then, and a new widget
// at the same address starts afresh.
struct GivenFont {
  QPointer<const QObject> alive;
  std::string name;
  double points = 0;
};

QHash<const QObject*, GivenFont>& GivenFonts() {
  static QHash<const QObject*, GivenFont> fonts;
  return fonts;
}

const GivenFont* GivenFontOf(const QWidget* w) {
  const auto& fonts = GivenFonts();
  const auto it = fonts.constFind(w);
  return it != fonts.cend() && !it->alive.isNull() ? &*it : nullptr;
}

void NoteGivenFont(const QWidget* w, const std::string& name, double points) {
  auto& fonts = GivenFonts();
  // Stale entries are dropped each time the table has doubled since the last sweep.
  static qsizetype sweepAt = 1024;
  if (fonts.size() >= sweepAt) {
    fonts.removeIf([](const auto& entry) { return entry.value().alive.isNull(); });
    sweepAt = std::max<qsizetype>(1024, 2 * fonts.size());
  }
  GivenFont& given = fonts[w];
  if (given.alive.isNull()) given.alive = w;
  given.name = name;
  given.points = points;
}

}  // namespace

void SetFont(QWidget* w, const std::string& name, double points, bool bold) {
  QFont font = w->font();
  font.setFamily(MappedFontFamily(name));
  font.setPixelSize(FontPixelSize(points, kLogicalDpi));
  font.setBold(bold);
  NoteGivenFont(w, name, points);
  w->setFont(font);
}
void SetFontName(QWidget* w, const std::string& name) {
  SetFont(w, name, FontSize(w), FontBold(w));
}
void SetFontSize(QWidget* w, double points) { SetFont(w, FontName(w), points, FontBold(w)); }
void SetFontBold(QWidget* w, bool bold) { SetFont(w, FontName(w), FontSize(w), bold); }
std::string FontName(const QWidget* w) {
  const GivenFont* given = GivenFontOf(w);
  return given != nullptr ? given->name : std::string(kDefaultFontName);
}
double FontSize(const QWidget* w) {
  const GivenFont* given = GivenFontOf(w);
  return given != nullptr ? given->points : kDefaultFontSize;
}
bool FontBold(const QWidget* w) { return w->font().bold(); }

// ---- Colours -------------------------------------------------------------------------------

void SetForeColor(QWidget* w, platform::draw::Color color) {
  const QColor c = ToQColor(color);
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
  }
  w->setPalette(p);
}

void SetBackColor(QWidget* w, platform::draw::Color color) {
  const QColor c = ToQColor(color);
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    p.setColor(QPalette::All, role, c);
  }
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

platform::draw::Color ForeColor(const QWidget* w) {
  return FromQRgb(w->palette().color(QPalette::Active, w->foregroundRole()).rgb());
}
platform::draw::Color BackColor(const QWidget* w) {
  return FromQRgb(w->palette().color(QPalette::Active, w->backgroundRole()).rgb());
}

// ---- Tool tips and pointers ------------------------------------------------------------------

void SetToolTipText(QWidget* w, const std::string& text) { w->setToolTip(ToQ(text)); }
std::string ToolTipText(const QWidget* w) { return ToStd(w->toolTip()); }

namespace {

Qt::CursorShape ShapeOf(MousePointer pointer) {
  switch (pointer) {
    case MousePointer::Default:
    case MousePointer::Arrow:
      return Qt::ArrowCursor;
    case MousePointer::Cross:
      return Qt::CrossCursor;
    case MousePointer::IBeam:
      return Qt::IBeamCursor;
    case MousePointer::UpArrow:
      return Qt::UpArrowCursor;
    case MousePointer::Hourglass:
      return Qt::WaitCursor;
  }
  return Qt::ArrowCursor;
}

MousePointer g_screenPointer = MousePointer::Default;

}  // namespace

void SetMousePointer(QWidget* w, MousePointer pointer) {
  w->setProperty(kPointerProperty, static_cast<int>(pointer));
  if (pointer == MousePointer::Default) {
    w->unsetCursor();
  } else {
    w->setCursor(ShapeOf(pointer));
  }
}

MousePointer GetMousePointer(const QWidget* w) {
  const QVariant v = w->property(kPointerProperty);
  return v.isValid() ? static_cast<MousePointer>(v.toInt()) : MousePointer::Default;
}

void SetScreenMousePointer(MousePointer pointer) {
  if (QGuiApplication::instance() == nullptr) return;
  if (pointer == MousePointer::Default) {
    if (g_screenPointer != MousePointer::Default) QGuiApplication::restoreOverrideCursor();
  } else if (g_screenPointer == MousePointer::Default) {
    QGuiApplication::setOverrideCursor(QCursor(ShapeOf(pointer)));
  } else {
    QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(pointer)));
  }
  g_screenPointer = pointer;
}

MousePointer ScreenMousePointer() { return g_screenPointer; }

// ---- Keys ----------------------------------------------------------------------------------

int KeyCodeOf(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kKeyF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace:
      return kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    case Qt::Key_Shift:
      return kKeyShift;
    case Qt::Key_Control:
      return kKeyControl;
    case Qt::Key_Alt:
      return kKeyMenu;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    case Qt::Key_End:
      return kKeyEnd;
    case Qt::Key_Home:
      return kKeyHome;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Insert:
      return kKeyInsert;
    case Qt::Key_Delete:
      return kKeyDelete;
    default:
      return 0;
  }
}

int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= kAltMask;
  return shift;
}

// ---- Focus ---------------------------------------------------------------------------------

namespace {

struct PendingLostFocus {
  QPointer<QWidget> widget;
  FocusEvents* events;
  bool quiet;
};

// The focus bookkeeping of the application. It holds QPointers, which must go while Qt is
// still alive: the object is a child of the application object and is deleted with it (a
// later application makes a fresh one).
class FocusState : public QObject {
 public:
  explicit FocusState(QObject* application) : QObject(application) {
    setObjectName(QString::fromLatin1(kFocusStateObjectName));
  }
  ~FocusState() override;

  // The control of each window that holds the focus in the original's sense.
  QHash<const QWidget*, QPointer<QWidget>> activeControls;
  // Set while a refused value's box is being given the focus back, until it has it.
  QPointer<QWidget> returnTarget;
  // LostFocus runs waiting for the event loop (or for the next input event, the next control's
  // GotFocus or a menu command).
  std::deque<PendingLostFocus> pending;
  // A control whose entry was refused by the exit before it (the focus went back): the rest of
  // the click or key that brought the focus to it is dropped.
  QPointer<QWidget> refusedEntry;
};

FocusState* g_focusState = nullptr;

FocusState::~FocusState() {
  if (g_focusState == this) g_focusState = nullptr;
}

// The bookkeeping, made on first use as a child of the application.
FocusState& Focus() {
  if (g_focusState == nullptr) g_focusState = new FocusState(QCoreApplication::instance());
  return *g_focusState;
}

bool g_settling = false;
int g_refusals = 0;

bool IsWindowActivationReason(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

}  // namespace

void FocusEvents::ReturnFocusTo(QWidget* control) {
  if (control == nullptr) return;
  FocusState& focus = Focus();
  focus.returnTarget = control;
  QWidget* window = control->window();
  if (!window->isActiveWindow()) window->activateWindow();
  control->setFocus(Qt::OtherFocusReason);
  if (control->hasFocus() && focus.returnTarget == control) focus.returnTarget = nullptr;
}

void FocusEvents::HandleFocusIn(QWidget* self, QFocusEvent* /*event*/) {
  // Held already: the window came back to the control that had the focus. Entering: the exit
  // before this entry is running (its message box took the activation and gave it back).
  if (holdsFocus_ || entering_) return;
  FocusState& focus = Focus();
  QWidget* const window = self->window();
  // A copy, not a reference into the table: DropFocus below removes the entry.
  const QPointer<QWidget> active = focus.activeControls.value(window);
  if (active && active != self) {
    if (auto* other = dynamic_cast<FocusEvents*>(active.data())) {
      if (other->holdsFocus_) other->DropFocus(active.data());
    }
  }
  if (!focus.pending.empty() && !g_settling) {
    // The exit of the control the focus came from runs before this entry.
    const QPointer<QWidget> guard(self);
    entering_ = true;
    const bool accepted = SettlePendingLostFocus();
    if (!guard) return;
    entering_ = false;
    if (!accepted && g_focusState != nullptr) {
      g_focusState->refusedEntry = self;
      // Only the gesture under way: a later click or key reaches the control again.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [] {
            if (g_focusState != nullptr) g_focusState->refusedEntry = nullptr;
          },
          Qt::QueuedConnection);
    }
    // A refusal sent the focus back (or the exit sent it on): this control is not entered.
    if (holdsFocus_ || window->focusWidget() != self) return;
  }
  focus.activeControls.insert(window, self);
  holdsFocus_ = true;
  if (focus.returnTarget == self) focus.returnTarget = nullptr;
  BeforeGotFocus();
  GotFocus();
}

void FocusEvents::HandleFocusOut(QWidget* self, QFocusEvent* event) {
  if (IsWindowActivationReason(event->reason())) return;
  if (!holdsFocus_) return;
  DropFocus(self);
}

void FocusEvents::DropFocus(QWidget* self) {
  holdsFocus_ = false;
  FocusState& focus = Focus();
  auto it = focus.activeControls.find(self->window());
  if (it != focus.activeControls.end() && it.value() == self) focus.activeControls.erase(it);
  const bool quiet = focus.returnTarget && focus.returnTarget != self;
  focus.pending.push_back(PendingLostFocus{self, this, quiet});
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { SettlePendingLostFocus(); }, Qt::QueuedConnection);
}

void FocusEvents::RunLostFocusNow(bool quiet) {
  const bool outerQuiet = quiet_;
  quiet_ = quiet;
  RunLostFocus();
  quiet_ = outerQuiet;
}

bool FocusEvents::SettlePendingLostFocus() {
  if (g_settling) return true;  // already running them, further up the stack
  g_settling = true;
  const int refusalsBefore = g_refusals;
  // Looked up on every turn: a handler may end the application (and the bookkeeping).
  while (g_focusState != nullptr && !g_focusState->pending.empty()) {
    const PendingLostFocus next = g_focusState->pending.front();
    g_focusState->pending.pop_front();
    if (next.widget) next.events->RunLostFocusNow(next.quiet);
  }
  g_settling = false;
  return g_refusals == refusalsBefore;
}

void FocusEvents::NoteRefusal() { ++g_refusals; }

bool MayDeliverInput(QObject* control, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      break;
    default:
      return true;
  }
  if (g_focusState == nullptr) return true;
  if (g_focusState->refusedEntry != nullptr && g_focusState->refusedEntry == control) {
    // The rest of the click or key whose focus move a refused value undid.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
      g_focusState->refusedEntry = nullptr;
    }
    return false;
  }
  if (g_focusState->pending.empty() || event->type() == QEvent::MouseButtonPress) return true;
  QPointer<QObject> guard(control);
  const bool accepted = FocusEvents::SettlePendingLostFocus();
  return accepted && guard;
}

}  // namespace platform::ui
