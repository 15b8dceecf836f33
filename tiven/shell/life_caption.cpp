#include "tiven/shell/life_caption.h"

#include "platform/runtime/format.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/state.h"

namespace tiven::shell {

std::string FatigueLifeCaption(const State& state) {
  namespace rt = platform::runtime;
  const auto& r = state.result;
  if (r.infiniteFlag == 1) return "Fatigue Life  =    Infinite...";
  const bool probabilistic = state.problem.runKind != engine::run_kind::kDeterministic;
  const float life = probabilistic ? r.referenceLife : r.life;
  // A run stopped by the fatigue strength leaves a damage of exactly 1 per block: one cycle.
  const double cycles = r.damagePerBlock == 1.0f
                            ? 1.0
                            : static_cast<double>(life) * static_cast<double>(r.cyclesPerBlock);
  const float recordTime =
      engine::SelectedRecord(state.loading, state.loadingDatabase).blockDuration;
  const double hours = static_cast<double>(life) * recordTime / 60.0;
  const std::string mask = "0.000E+##";
  const std::string shortForm = rt::Format(cycles, mask) + " [cyc] ";
  // The forms stand three blanks apart, with or without the hours between them.
  std::string longForm = rt::Format(life, mask) + " [blk]   ";
  if (recordTime > 0) longForm += rt::Format(hours, mask) + " [h]   ";
  longForm += shortForm;
  const bool constant = state.problem.loadingKind >= engine::loading_kind::kConstant;
  if (probabilistic) {
    return "Reference Life   To =    " + (constant ? shortForm : longForm);
  }
  const bool useShort = r.damagePerBlock == 1.0f || constant;
  return "Fatigue life:   " + (useShort ? shortForm : longForm);
}

}  // namespace tiven::shell
