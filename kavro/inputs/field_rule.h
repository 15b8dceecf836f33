// The editing rule of every value box of the main window, without the window: how a typed text
// is read, converted to stored units, tested, and either refused (the stored value stays) or
// stored. The rule is the one both programs share (platform/runtime/field_rule.h); this header
// names it in kavro's terms and adds kavro's own steps of an acceptance. The Qt binding of a
// text box to this rule is kavro/inputs/ui/value_field.h; this part is plain C++ so each
// field's own test and conversion can be checked without a display.
//
// The example of a field's rule is in platform/runtime/field_rule.h. A store that fails (a
// derived quantity overflows or divides by zero and throws) refuses the exit with the field's
// message, and whatever the store had written before the failure stays written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/field_rule.h"
#include "platform/runtime/prompter.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// The rule itself is the one of every value box (platform/runtime/field_rule.h).
using platform::runtime::CaptionText;
using platform::runtime::EchoText;
using platform::runtime::ExitOutcome;
using platform::runtime::FieldExit;
using platform::runtime::FieldMessage;
using platform::runtime::FieldRule;
using platform::runtime::FieldWidthTwips;
using platform::runtime::IncorrectData;
using platform::runtime::ReadFieldText;
using platform::runtime::RefusalQuestion;
using platform::runtime::RunFieldExit;

// ---- Kavro's own steps of the acceptance -----------------------------------------------------

// Final-crack refresh: the given life through "0.0##E+##" when the final-life mode is set,
// else the final crack x length factor through the number mask of lengths.
std::string FinalCrackText(const State& state);
// Run release: the Run menu may be enabled after an accepted value when the committed target is
// the critical crack or the K-a diagram, or when the selected loading is ready.
bool RunMenuReleased(const State& state);

// AskAbandonMaterialBatch without its focus step: beep (when beeps are on), ask whether to drop the
// database set; Yes sets no shown batch, typed entry mode and the material name "???" and
// returns true; No changes nothing and returns false. The window writes the data box's
// material box and moves the focus (value_field.h).
bool AskAbandonMaterialBatch(State& state, platform::runtime::Prompter& prompter);

}  // namespace kavro::inputs
