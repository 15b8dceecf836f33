#include "kavro/shell/ui/show_window_scaling.h"

#include <QWidget>

#include "kavro/layout/show_window_layout.h"
#include "kavro/records/display_settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/picture_box.h"

namespace kavro::shell {

namespace ui = platform::ui;

bool FitShowWindowToScreen(QWidget* show, const DisplaySettings& d, ShowWindowFit& fit,
                           bool load) {
  const layout::ScaleFactors f{d.horizontalFactor, d.verticalFactor, d.fontFactor};
  if (!layout::ScalesControls(f)) return false;
  if (!load && f.x == fit.x && f.y == fit.y && f.font == fit.font) return false;
  auto& design = fit.design;
  auto find = [show](const std::string& name) {
    return show->findChild<QWidget*>(QString::fromStdString(name));
  };

  // The colours first: the diagrams colour for the two diagram pictures, the material window
  // colour for the list and its title.
  auto paint = [](QWidget* w, ColourValue colour) {
    if (w == nullptr) return;
    ui::SetBackColor(w, colour);
    if (auto* picture = qobject_cast<ui::PictureBox*>(w)) picture->SetBackColor(colour);
  };
  paint(find("pic_diag"), d.diagramColour);
  paint(find("pic_diag1"), d.diagramColour);
  paint(find("List1"), d.materialColour);
  paint(find("Label1"), d.materialColour);

  // The design values: a control the window holds keeps the place its builder gave it, as
  // first met; the layout's own values stand in for the others.
  layout::ShowWindowLayout model = layout::ShowWindowDesign();
  for (const auto& [name, g] : model.controls.controls()) {
    QWidget* w = find(name);
    if (w == nullptr) continue;
    auto it = design.find(name);
    if (it == design.end()) {
      // Whole pixels hold less than twips: where the widget stands at the layout's value,
      // that value is taken.
      auto twips = [](int pixels, double value) {
        return ui::TwipsToPixels(value) == pixels ? value : ui::PixelsToTwips(pixels);
      };
      platform::runtime::ControlGeometry met{
          twips(w->x(), g.left), twips(w->y(), g.top), twips(w->width(), g.width),
          twips(w->height(), g.height), g.fontSize > 0 ? ui::FontSize(w) : 0.0};
      it = design.emplace(name, met).first;
    }
    model.controls.Set(name, it->second);
  }
  layout::ScaleShowWindow(model, f);
  ui::ApplyLayout(show, model.controls);
  fit.x = f.x;
  fit.y = f.y;
  fit.font = f.font;
  return true;
}

QEvent::Type ShowWindowFittedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace kavro::shell
