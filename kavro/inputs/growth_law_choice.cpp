#include "kavro/inputs/growth_law_choice.h"

#include "kavro/engine/growth_law_table.h"
#include "kavro/state.h"

namespace kavro::inputs {

AnalysisLawView ChooseAnalysisGrowthLaw(State& state, int law) {
  AnalysisLawView view;
  if (!engine::IsGrowthLawCode(law)) return view;
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  material::FcgMaterialData& m = state.material;
  engine::ProblemDefinition& p = state.problem;
  const std::string caption = entry.name;
  view.lawLabel = "( " + caption + " )";
  m.shownSegment = 1;
  view.segmentCounter = '1';  // a character: "1" trips GCC 12's -Wrestrict (GCC bug 105329)
  p.growthLaw = static_cast<std::int16_t>(law);
  m.law = p.growthLaw;  // the material's law is always the committed one; the drawing reads it
  m.lawName = caption;
  if (entry.segmentsOnChoice > 0)
    m.segmentCount = entry.segmentsOnChoice;
  else if (m.segmentCount == 1)
    m.segmentCount = 2;
  // The count with the blank of its sign: two blanks after "of".
  view.segmentTotal = "of  " + std::to_string(m.segmentCount);
  view.steppersShown = entry.segmented;
  if (entry.carriesRatio) {
    p.meanStress = engine::option::kAccount;
    p.meanStressTag = "MSE(+)";
    view.neglectEnabled = false;
  }
  if (!entry.ratioTyped && m.stressRatio != 0) {
    m.stressRatio = 0;
    view.ratioReset = true;
  }
  return view;
}

}  // namespace kavro::inputs
