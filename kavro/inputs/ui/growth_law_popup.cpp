/*
 * Offers the growth laws in a pop-up and commits the chosen one as the law of the analysis. Open
 * refreshes the items from the law table and the state, lets the chooser ask the user, and
 * triggers the chosen item's action. That leads through ItemClick to AnalysisLawItemClick, which
 * changes the state first and then updates the window and the drawings.
 */
#include "kavro/inputs/ui/growth_law_popup.h"

#include "kavro/engine/growth_law_table.h"
#include "kavro/inputs/growth_law_choice.h"

#include <QAction>
#include <optional>

#include "kavro/state.h"

namespace kavro::inputs {

namespace ui = platform::ui;

void AnalysisLawItemClick(AnalysisLawWindow& window, State& state, int law,
                          requests::InputWindows& redraws) {
  // An index that is not a law code is dropped before the state is touched.
  if (!engine::IsGrowthLawCode(law)) return;
  const AnalysisLawView view = ChooseAnalysisGrowthLaw(state, law);
  // The choice comes first because it changes the state that the redraws work from; the returned
  // view tells the window what to show.
  window.ShowLawCaptions(view);
  redraws.DrawCrackGrowthRateCurve();
  window.ShowLawOptions(view);
  redraws.ShowDataBox();
  if (view.ratioReset) window.ResetStressRatioBox();
}

GrowthLawPopup::GrowthLawPopup(FieldWindow window, QObject* parent,
                               AnalysisLawWindow& lawWindow, requests::InputWindows& redraws,
                               platform::runtime::Chooser& chooser)
    : QObject(parent),
      window_(window),
      lawWindow_(lawWindow),
      redraws_(redraws),
      chooser_(chooser) {
  // menu_ stays null here, and Open then does nothing.
  if (window_.menus == nullptr) return;
  menu_ = window_.menus->Find("pop_res");
  if (menu_ != nullptr) return;  // another opener built it
  menu_ = window_.menus->Add("pop_res", "Results");
  menu_->SetVisible(false);
  for (const engine::GrowthLawEntry& law : engine::kGrowthLaws) {
    const int i = law.code;
    ui::MenuItem* item = window_.menus->Add("pop_res1", i, law.name, menu_);
    item->action()->setCheckable(true);
    item->Click = [this, i] { ItemClick(i); };
  }
}

void GrowthLawPopup::Open() {
  if (menu_ == nullptr) return;
  const int law = window_.state.problem.growthLaw;
  platform::runtime::PopupQuestion question{"pop_res", {}};
  for (int i = 0; i < engine::kGrowthLawCount; ++i) {
    ui::MenuItem* item = window_.menus->Find("pop_res1", i);
    if (item == nullptr) continue;
    item->SetCaption(engine::GrowthLaw(i).name);
    item->SetChecked(i == law);
    item->SetVisible(true);  // every law is offered
  }
  purpose_ = 0;
  // The items offered as they now stand; the chosen one runs as its choice in the menu would.
  for (int i = 0; i < engine::kGrowthLawCount; ++i) {
    // Pushed in index order, so the position the chooser returns is also the item's index in the
    // menu.
    const ui::MenuItem* item = window_.menus->Item("pop_res1", i);
    question.items.push_back({item->Caption(), item->Checked(), item->Visible()});
  }
  // No choice gives an empty result, and the law stays as it was.
  if (const std::optional<int> chosen = chooser_.ChoosePopupItem(question)) {
    window_.menus->Item("pop_res1", *chosen)->action()->trigger();
  }
}

void GrowthLawPopup::ItemClick(int index) {
  if (purpose_ != 0) return;
  AnalysisLawItemClick(lawWindow_, window_.state, index, redraws_);
}

}  // namespace kavro::inputs
