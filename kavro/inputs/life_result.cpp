/*
 * Turns the results of a run into caption text and draws a progress bar from stress intensity
 * factors. LifeResultCaption chooses between a life text and a final-crack text. For a
 * probabilistic run it first rewrites the lives in the state, which LifeText then reads, so
 * LifeText called alone shows the lives stored last.
 */
#include "kavro/inputs/life_result.h"

#include <algorithm>

#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::inputs {

namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

float BlockMinutes(const State& state) {
  const int record = loading::RecordIndex(state.loading);
  // The zero for a record outside the table makes LifeText leave out the hours.
  if (record < 0 || record >= static_cast<int>(state.loading.recordTime.size())) return 0;
  return state.loading.recordTime[static_cast<std::size_t>(record)];
}

// Leaves the unit's bracket open so that the caller can end it with "]" or "]  (AL)".
std::string CrackCaption(const State& state, const std::string& head, double crack,
                         const std::string& tail) {
  const shell::DisplaySettings& d = state.display;
  return head + state.geometry.crackSizeName + tail +
         rt::Format(crack * d.lengthFactor, "###0.0### ") + "[" + d.lengthCaption;
}

}  // namespace

std::string LifeText(const State& state) {
  const engine::CrackGrowthResult& r = state.result;
  const std::string cycles = rt::Format(r.lives[1], "0.000E+##") + " [cyc] ";
  if (state.problem.loadingKind == engine::loading_kind::kConstant) return cycles;
  std::string text = rt::Format(r.lives[2], "0.000E+##") + " [blk] ";
  if (BlockMinutes(state) > 0) text += "  " + rt::Format(r.lives[3], "0.000E+##") + " [h]   ";
  return text + cycles;
}

std::optional<std::string> LifeResultCaption(State& state) {
  engine::CrackGrowthResult& r = state.result;
  const bool probabilistic =
      state.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  const bool finalLife = state.problem.finalLifeMode != 0;
  if (probabilistic) {
    r.life = state.mcs.referenceLife;
    // A reference life of 1000 blocks, at 50 cycles and 30 minutes a block, gives 50000 cycles and
    // 500 hours.
    r.lives[1] = r.life * static_cast<float>(state.run.cyclesPerBlock);
    r.lives[2] = r.life;
    r.lives[3] = r.life * BlockMinutes(state) / 60.0f;
  }
  if (!probabilistic && !finalLife) return "Fatigue life:   " + LifeText(state);
  if (probabilistic && !finalLife) return "Reference Life:   To =    " + LifeText(state);
  if (probabilistic) {
    return CrackCaption(state, "Final crack:      ", state.mcs.referenceCrack, "f  = ") + "]";
  }
  const double largest = state.geometry.maxCrackSize;
  // With a largest size of 10, a depth of 10.2 gives no caption, 10 adds "(AL)" and 9.5 gets the
  // plain bracket.
  if (r.crackDepth > largest) return std::nullopt;
  const std::string head = CrackCaption(state, "Final crack:    ", r.crackDepth, "f =  ");
  return head + (r.crackDepth == largest ? "]  (AL)" : "]");
}

void DrawGrowthProgressBar(draw::DrawTarget& picture, float kmaxA, float kmaxB, float kc) {
  const float k = std::max(kmaxA, kmaxB);
  picture.SetFillStyle(draw::FillStyle::Solid);
  picture.Cls();
  // Written as a negation so that NaN stops here too; the picture is already cleared, so no old
  // bar remains.
  if (!(kc > 0)) return;
  const double length = static_cast<double>(k) / kc * picture.ScaleWidth();
  if (!(length > 0)) return;
  picture.Line(picture.ScaleLeft(), picture.ScaleTop(), picture.ScaleLeft() + length,
               picture.ScaleTop() + picture.ScaleHeight(), draw::Color{0},
               draw::LineKind::FilledBox);
}

}  // namespace kavro::inputs
