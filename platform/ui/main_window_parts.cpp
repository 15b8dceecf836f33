/*
 * Builds and places the shared parts of a main window: banner, frames, pictures and the colour
 * panel. Parts find each other by object name, so the builders come in order: frames before the
 * pictures inside them, banner labels before they are centred. Sizes are kept in twips and turned
 * into pixels only at the window itself. For a colour label, the press hands its own colour to the
 * caller, who passes it back at the release.
 */
#include "platform/ui/main_window_parts.h"

#include <QLayout>
#include <QMainWindow>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"

namespace platform::ui {

namespace {
// Looks through the descendants, not at root itself, and gives null for an unknown name.
// CentreBanner uses the result at once, so BuildBanner must have run with the same lines.
QWidget* Find(QWidget* root, const std::string& name) {
  return root->findChild<QWidget*>(QString::fromStdString(name));
}
constexpr std::int32_t kPressedBack = 0x00FF0000;
constexpr std::int32_t kWhite = 0x00FFFFFF;
}  // namespace

void BuildBanner(QWidget* client, std::span<const BannerLine> banner) {
  for (const BannerLine& b : banner) {
    auto* label = new Label(client, b.name, b.caption);
    SetFont(label, "Arial", 12, b.bold);
    label->SetAlignment(2);
    SetForeColor(label, 0x00800000);
  }
}

// The labels are hidden while they move and shown together afterwards. With a scale width of 9600
// and a label 2400 wide, the left edge is (9600 - 2400) / 2 = 3600.
void CentreBanner(QWidget* client, std::span<const BannerLine> banner, double scaleWidth) {
  for (const BannerLine& b : banner) Find(client, b.name)->hide();
  for (const BannerLine& b : banner) {
    QWidget* label = Find(client, b.name);
    SetLeft(label, (scaleWidth - Width(label)) / 2);
  }
  for (const BannerLine& b : banner) Find(client, b.name)->show();
}

void BuildFrames(QWidget* client, const std::vector<runtime::FrameInfo>& frames) {
  for (const runtime::FrameInfo& info : frames) {
    // A container must stand before its contents in the list, as it is looked up among the frames
    // already built.
    QWidget* parent = info.container.empty() ? client : Find(client, info.container);
    auto* frame = new Frame(parent, info.name, info.caption);
    // Only outer frames are hidden here; nested ones appear and vanish with the frame around them.
    if (info.container.empty()) {
      frame->hide();
      frame->setAutoFillBackground(true);
    }
  }
}

void BuildPictures(QWidget* client, std::initializer_list<PictureInFrame> pictures) {
  for (const PictureInFrame& p : pictures) new PictureBox(p.picture, Find(client, p.frame));
}

void PlaceMainWindow(QMainWindow& window, float screenWidthTwips, float screenHeightTwips) {
  // A screen size of 0 or less means the real screen; a positive one replaces it.
  const float sw =
      screenWidthTwips > 0 ? screenWidthTwips : static_cast<float>(ScreenWidthTwips());
  const float sh =
      screenHeightTwips > 0 ? screenHeightTwips : static_cast<float>(ScreenHeightTwips());
  const runtime::WindowSize size = runtime::MainWindowSize(sw, sh);
  const runtime::WindowPlace place = runtime::MainWindowPlace(sw);
  window.setWindowState(Qt::WindowNoState);
  window.resize(TwipsToPixels(size.width), TwipsToPixels(size.height));
  if (window.layout() != nullptr) window.layout()->activate();  // the client area now
  window.move(TwipsToPixels(place.left), TwipsToPixels(place.top));
}

runtime::ScaleFactors ScaleFactorsOf(const QWidget& window) {
  const float w = static_cast<float>(PixelsToTwips(window.width()));
  const float h = static_cast<float>(PixelsToTwips(window.height()));
  return runtime::ComputeScaleFactors(w, h);
}

void FollowWindowSize(QWidget* client, const runtime::LayoutModel& layout,
                      std::initializer_list<const char*> names, const runtime::ScaleFactors& f,
                      std::initializer_list<const char*> scaleFont) {
  runtime::LayoutModel followers;
  for (const char* name : names) {
    // Scales a copy, so the layout keeps its values and repeated calls do not add up: a left of
    // 1000 with f.x of 1.5 gives 1500 each time.
    runtime::ControlGeometry g = layout[name];
    g.left *= f.x;
    g.width *= f.x;
    g.top *= f.y;
    g.height *= f.y;
    for (const char* fontName : scaleFont) {
      // Compares the text, since equal names may be different pointers.
      if (std::string(fontName) == name) g.fontSize *= f.font;
    }
    followers.Set(name, g);
  }
  ApplyLayout(client, followers);
}

void PaintWindowColour(QWidget* widget, std::int32_t colour) {
  if (widget == nullptr) return;
  SetBackColor(widget, colour);
  // A picture keeps its image: its own back colour clears it in the new colour.
  if (auto* picture = qobject_cast<PictureBox*>(widget)) picture->SetBackColor(colour);
}

void BuildColourLabels(QWidget* panel, QWidget* group, const std::array<const char*, 7>& captions,
                       const ColoursPanelHandlers& handlers) {
  // Labels count from 1 to 6, so entry 0 of the seven captions is not read.
  for (int i = 1; i <= 6; ++i) {
    auto* l = new Label(group, ControlName("Graphics", i), captions[static_cast<std::size_t>(i)]);
    l->SetAlignment(2);
    l->SetWordWrap(true);
    l->SetBackStyle(1);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    // The handler is copied into the label, so it does not depend on the caller's handlers object
    // living on.
    l->MouseDown = [down = handlers.labelDown, i](int, int, double, double) { down(i); };
    l->Click = [click = handlers.labelClick, i] { click(i); };
    if (i == 5) {
      SetBackColor(l, 0x00808080);
      SetForeColor(l, kWhite);
    }
  }
  auto* ok = new CommandButton(panel, "cmd_settings_done", "&OK");
  ok->Click = handlers.ok;
  auto* cancel = new CommandButton(panel, "cmd_settings_cancel", "&Cancel");
  cancel->Click = handlers.cancel;
}

draw::Color PressColourLabel(Label* label) {
  const draw::Color own = BackColor(label);
  SetBackColor(label, kPressedBack);
  SetForeColor(label, kWhite);
  return own;
}

void ReleaseColourLabel(Label* label, int index, draw::Color pressedColour) {
  // The old colour returns only if the label still shows the pressed one; a colour picked in
  // between stays. Label 5 keeps the white text it was built with.
  if (BackColor(label) == kPressedBack) SetBackColor(label, pressedColour);
  SetForeColor(label, index == 5 ? kWhite : 0x00000000);
}

bool PickLabelColour(CommonDialog& dialog, std::int32_t& colour, Label* label) {
  dialog.Flags = 1;
  dialog.Color = static_cast<draw::Color>(colour);
  dialog.ShowColor();  // a cancelled dialog leaves the colour it started from
  // Widened to 64 bits so that both range checks hold whatever the sign of the colour type. After
  // a cancel the starting colour goes through the same checks, so one from 1 to 0xFFFFFF still
  // gives true.
  const auto chosen = static_cast<std::int64_t>(dialog.Color);
  // Black (0) keeps the old colour.
  if (chosen <= 0 || chosen > 0xFFFFFF) return false;
  colour = static_cast<std::int32_t>(chosen);
  SetBackColor(label, dialog.Color);
  return true;
}

}  // namespace platform::ui
