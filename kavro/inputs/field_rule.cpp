/*
 * Holds the steps that follow an edit in a value box: the final-crack text, the release of the Run
 * menu and the question that detaches the material from its database batch.
 */
#include "kavro/inputs/field_rule.h"

#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::inputs {

namespace rt = platform::runtime;

std::string FinalCrackText(const State& state) {
  if (state.problem.finalLifeMode != 0) return rt::Format(state.problem.givenLife, "0.0##E+##");
  // The stored crack stays in its own unit; the factor applies to the displayed text only.
  return rt::Format(state.crack.finalCrack * state.display.lengthFactor,
                    state.display.lengthFormat);
}

bool RunMenuReleased(const State& state) {
  return state.problem.target == engine::target::kCriticalCrack ||
         state.problem.target == engine::target::kKaDiagram || state.ui.loadingReady;
}

bool AskAbandonMaterialBatch(State& state, rt::Prompter& prompter) {
  prompter.Beep();
  const rt::Answer answer = prompter.Ask(
      rt::Question{"Would you like to abandon the data batch\rand input arbitrary parameters "
                   "through the keyboard?",
                   " Fatigue Data", rt::Buttons::YesNo, rt::Icon::Question, 1});
  // Any answer but Yes leaves before the first write, so the three fields change together or not
  // at all.
  if (answer != rt::Answer::Yes) return false;
  state.materialDatabase.shownBatch = 0;
  state.ui.materialEntry = shell::material_entry::kTyped;
  state.material.title = "???";
  return true;
}

}  // namespace kavro::inputs
