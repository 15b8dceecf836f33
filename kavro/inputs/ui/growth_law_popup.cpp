#include "kavro/state.h"  // the records before Qt: their names must not meet Qt's macros
#include "kavro/inputs/ui/growth_law_popup.h"

#include "kavro/inputs/growth_law_choice.h"
#include "kavro/inputs/ui/value_field.h"

namespace kavro::inputs {

void AnalysisLawItemClick(QWidget* window, State& state, int law,
                          const GrowthLawPopupHooks& hooks) {
  if (law < 0 || law > 4) return;
  auto find = [window](const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
  };
  const AnalysisLawView view = ChooseAnalysisGrowthLaw(state, law);
  SetShownText(find("dN(6)"), view.lawLabel);
  SetShownText(find("dN_CGlaw(0)"), view.segmentCounter);
  SetShownText(find("dN_CGlaw(1)"), view.segmentTotal);
  if (hooks.drawCrackGrowthRateCurve) hooks.drawCrackGrowthRateCurve();
  for (const char* name : {"dN_CGlaw(0)", "dN_CGlaw(1)"})
    if (QWidget* w = find(name)) w->setVisible(view.steppersShown);
  if (QWidget* neglect = find("chk_neglect")) neglect->setEnabled(view.neglectEnabled);
  if (hooks.showDataBox) hooks.showDataBox();
  if (view.ratioReset) SetShownText(find("dNrt"), "0.0");
}

}  // namespace kavro::inputs
