#include "kavro/state.h"
#include "kavro/inputs/ui/growth_law_popup.h"

#include "kavro/inputs/growth_law_choice.h"

namespace kavro::inputs {

namespace ui = platform::ui;

void AnalysisLawItemClick(QWidget* window, State& state, int law,
                          requests::InputWindows& redraws) {
  if (law < 0 || law > 4) return;
  auto find = [window](const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
  };
  const AnalysisLawView view = ChooseAnalysisGrowthLaw(state, law);
  SetShownText(find("dN(6)"), view.lawLabel);
  SetShownText(find("dN_CGlaw(0)"), view.segmentCounter);
  SetShownText(find("dN_CGlaw(1)"), view.segmentTotal);
  redraws.DrawCrackGrowthRateCurve();
  for (const char* name : {"dN_CGlaw(0)", "dN_CGlaw(1)"})
    if (QWidget* w = find(name)) w->setVisible(view.steppersShown);
  if (QWidget* neglect = find("chk_neglect")) neglect->setEnabled(view.neglectEnabled);
  redraws.ShowDataBox();
  if (view.ratioReset) SetShownText(find("dNrt"), "0.0");
}

GrowthLawPopup::GrowthLawPopup(FieldWindow window, QObject* parent,
                               requests::InputWindows& redraws)
    : QObject(parent), window_(window), redraws_(redraws) {
  if (window_.menus == nullptr) return;
  menu_ = window_.menus->Find("pop_res");
  if (menu_ != nullptr) return;  // another opener built it
  menu_ = window_.menus->Add("pop_res", "Results");
  menu_->SetVisible(false);
  for (int i = 0; i < 5; ++i) {
    ui::MenuItem* item = window_.menus->Add("pop_res1", i, kLawCaptions[i], menu_);
    item->action()->setCheckable(true);
    item->Click = [this, i] { ItemClick(i); };
  }
}

void GrowthLawPopup::Open() {
  if (menu_ == nullptr) return;
  const int law = window_.state.problem.growthLaw;
  for (int i = 0; i < 5; ++i) {
    ui::MenuItem* item = window_.menus->Find("pop_res1", i);
    if (item == nullptr) continue;
    item->SetCaption(kLawCaptions[i]);
    item->SetChecked(i == law);
    if (i == 3) item->SetVisible(true);
  }
  purpose_ = 0;
  showMenu(menu_);
}

void GrowthLawPopup::ItemClick(int index) {
  if (purpose_ != 0 || window_.window == nullptr) return;
  AnalysisLawItemClick(window_.window, window_.state, index, redraws_);
}

}  // namespace kavro::inputs
