// The law pop-up of the main window (`pop_res`, items `pop_res1`(0..4)) as the law label of the
// da/dN window opens it, and the Click of an item chosen from there: the law of the analysis.
// The database branch of the same pop-up belongs to the Material Database panel.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

#include "kavro/inputs/ui/value_field.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// The Click of item `law` when the pop-up was opened from the law label: the controls of the
// da/dN window are found by name under `window`; those missing are skipped.
// The law drawn on Pic_dN and the data box are redrawn through `redraws`.
void AnalysisLawItemClick(QWidget* window, State& state, int law,
                          requests::InputWindows& redraws);

class GrowthLawPopup : public QObject {
  Q_OBJECT

 public:
  // Adds the hidden menu `pop_res` with its five items to the window's menus.
  GrowthLawPopup(FieldWindow window, QObject* parent, requests::InputWindows& redraws);
  // Shows the menu and returns when it is closed; tests put their own chooser here.
  std::function<void(platform::ui::MenuItem*)> showMenu = platform::ui::Menus::PopupMenu;

  // The law label's opener, after its database question: captions the five items, shows
  // "2-Param", ticks the committed law and shows the menu.
  void Open();
  // Purpose 0 (the analysis law) is the only one this opener sets.
  void ItemClick(int index);

 private:
  FieldWindow window_;
  requests::InputWindows& redraws_;
  platform::ui::MenuItem* menu_ = nullptr;
  int purpose_ = 0;
};

}  // namespace kavro::inputs
