/*
 * Translates the run's menu switching into calls on the main window's menus, and answers from its
 * widgets whether the input windows are up. Nothing is cached: each call looks up its menu item or
 * frame again.
 */
#include "kavro/shell/ui/run_menu_items.h"

#include <QWidget>

#include "platform/ui/control_lookup.h"
#include "platform/ui/menus.h"

namespace kavro::shell {

namespace {

class Items final : public run::RunMenuItems {
 public:
  Items(platform::ui::Menus& menus, const QWidget& window) : menus_(menus), window_(window) {}

  void SetItemEnabled(run::RunMenuItem item, bool enabled) override {
    switch (item) {
      case run::RunMenuItem::kRunMenu: menus_.Item("mnu_main", 3)->SetEnabled(enabled); break;
      case run::RunMenuItem::kCheckInputData:
        menus_.Item("mnu_calculations")->SetEnabled(enabled);
        break;
      case run::RunMenuItem::kCalculate: menus_.Item("mnu_calculate")->SetEnabled(enabled); break;
    }
  }

  bool InputWindowsShown() const override {
    const auto* growthRate = platform::ui::FindControl(window_, "frm_dN");
    // Visibility is judged relative to the main window, so the frame still counts as shown while
    // that window itself is hidden; a frame not found counts as not shown.
    return growthRate != nullptr && growthRate->isVisibleTo(&window_);
  }

 private:
  platform::ui::Menus& menus_;
  const QWidget& window_;
};

}  // namespace

// The caller owns the result, which keeps references to both arguments, so they must outlive it.
std::unique_ptr<run::RunMenuItems> MainWindowRunMenuItems(platform::ui::Menus& menus,
                                                          const QWidget& window) {
  return std::make_unique<Items>(menus, window);
}

}  // namespace kavro::shell
