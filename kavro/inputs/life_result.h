// The result caption of the data box after a crack-growth run and the progress bar of the
// running display, without a window: the caption is built from the records, the bar is drawn
// on any DrawTarget (the screen picture `pic_CRshow`(1) in the program, a recording target in
// the tests).
#pragma once

#include <optional>
#include <string>

#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// The life text L: constant amplitude "<cycles> [cyc] "; other loadings "<blocks> [blk] ",
// then "  <hours> [h]   " when the record's block lasts longer than 0 minutes, then
// "<cycles> [cyc] ", each number through "0.000E+##". Reads CrackGrowthResult::lives.
std::string LifeText(const State& state);

// The caption of `Result` after a crack-growth run (deterministic run or reference sample of a
// simulation). A probabilistic run first takes the reference value To as the life in blocks
// and fills the three lives from it. Empty when the caption is to stay as it was (a
// deterministic final-life run whose crack went past the largest crack size).
std::optional<std::string> LifeResultCaption(State& state);

// The progress bar: the picture cleared, then a solid black box from (0, 0) to
// (k / kc x picture width, picture height) with k the larger of the two factors in single
// precision; nothing when that length is not above 0. The picture's own scale is used.
void DrawGrowthProgressBar(platform::draw::DrawTarget& picture, float kmaxA, float kmaxB,
                           float kc);

}  // namespace kavro::inputs
