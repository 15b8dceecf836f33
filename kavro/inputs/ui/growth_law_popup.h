// The Click of an item of the law pop-up (`pop_res1`(0..4)) when it was opened from the law
// label of the da/dN window: the law of the analysis. The controls of the da/dN window are
// found by name under `window`; those missing are skipped.
#pragma once

#include <QWidget>
#include <functional>

namespace kavro {
struct State;
}

namespace kavro::inputs {

struct GrowthLawPopupHooks {
  std::function<void()> drawCrackGrowthRateCurve;  // on Pic_dN
  std::function<void()> showDataBox;
};

void AnalysisLawItemClick(QWidget* window, State& state, int law,
                          const GrowthLawPopupHooks& hooks);

}  // namespace kavro::inputs
