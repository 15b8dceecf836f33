// Committing the problem definition, without the window: the pending options of the Analysis
// Options panel become the committed ones, and what follows from them in the records (option
// tags, the growth-law name and segment count of the material, the quantity and unit of the
// loading, the options of the Monte Carlo simulation). Also the loading-ready flag and the
// captions and tips of the two input-wizard buttons. The panel (ui/analysis_options_panel.h)
// does the menus and controls around these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro {
struct State;
}
namespace kavro::engine {
struct ProblemDefinition;
}
namespace kavro::material {
struct FcgMaterialData;
}

namespace kavro::shell {

// Copies the pending options into the committed ones: the target, the loading option only when
// `loadingOptionFrameEnabled` (the "Loading Opt." frame; critical crack and K-a diagram disable
// it and keep the loading option committed before), the growth mode, loading kind,
// residual-stress and mean-stress options, analysis kind, growth law and KQ flag.
void CommitPendingOptions(engine::ProblemDefinition& problem, bool loadingOptionFrameEnabled);

// The three option tags from the committed codes: "MSE(+)" for mean stress 2, else "MSE(-)";
// "R-R" for loading option 1, "EQ.S" for 3, "RNF" for any other; "/C-C" (or "/C-C/KQ" with the
// KQ flag 1) for growth mode 1, "/da" for 3, "/BLK" for any other.
void BuildOptionTags(engine::ProblemDefinition& problem);

// Law name and segment count of the committed law, by the growth-law table (its name and
// segmentsOnChoice): Paris, Forman, Walker one segment; "2-Param" two; "Custom" (law 4 or any
// other) two when it had one, else unchanged.
void SetGrowthLawName(material::FcgMaterialData& material, std::int16_t law);
// The caption of the law label dN_CGlaw(1): "of" and two blanks before the segment count.
std::string SegmentCountCaption(std::int16_t segmentCount);

// The quantity of the loading (display factor, conversion factor, unit texts): the force unit
// for the standard specimens, the stress unit for a stress loading, microstrain otherwise
// (a history converts to stress by E / 1000000; a record without history points is shown
// through 1000000 / E).
void SetLoadingQuantity(State& state);

// The loading-ready flag from the committed options: constant loading, a loading kind above 1
// with spectrum levels in the selected record, a history with history points, or a critical
// crack or K-a diagram target. A job's record that could not be taken again
// (ui.loadingNotRestored) leaves only the last two.
void UpdateLoadingReadyFlag(State& state);

// Whether the loading suffices for the captions of the wizard (a loading kind 4 never does;
// nor does a job's record that could not be taken again, below the critical crack).
bool LoadingSuffices(const State& state, std::int16_t target, std::int16_t loadingKind);

// Caption and tip of one wizard button (the tip empty while tips are hidden).
struct WizardButton {
  std::string caption;
  std::string tip;
  bool offersRun = false;  // "&Run": the button starts the calculation
  bool operator==(const WizardButton&) const = default;
};
struct WizardButtons {
  WizardButton analysisNext;  // cmd_analysis_next
  bool dataNextChanged = false;
  bool dataNextEnabled = false;  // cmd_data_next is enabled (it is never disabled here)
  WizardButton dataNext;         // cmd_data_next, when dataNextChanged
};
// UpdateWizardButtonsPending (`pending` true: the pending options and the crack-loading step)
// or UpdateWizardButtons (the committed options). `materialWindowShown`: frm_dN is visible.
WizardButtons WizardButtonsFor(const State& state, bool pending, bool materialWindowShown);

// The simulation option boxes chk_StartNo(0..3) ("Random Start", "Neglect the Threshold (Kth)",
// "Fast Simulation Algorithm", "Neglect the Toughness (KIc)"): enabled states and values.
struct SimulationBoxes {
  std::array<bool, 4> enabled{true, true, true, true};
  std::array<std::int16_t, 4> value{1, 1, 1, 1};
};
// Re-derives the boxes and the simulation flags for the committed target; the values end as the
// flags "Random Start", "Neglect the Threshold", "Fast Simulation Algorithm", "Neglect the
// Toughness".
SimulationBoxes DeriveSimulationBoxes(State& state, SimulationBoxes boxes);

// What the commit does to the simulation record and the committed definition without the
// window: commits the pending options (above), then for a deterministic analysis clears the
// three neglect/fast flags and puts back the nominal scaling factor; for a probabilistic one
// resets the reliability level to 0.999, the fit to none and the readout to its start; the
// simulation boxes are re-derived when the analysis committed before was probabilistic. A
// job's record that could not be taken again no longer holds the loading back
// (ui.loadingNotRestored cleared). Then
// the material's law code (kept equal to the committed law), the law name, the tags and the
// loading quantity. The segment count follows the law
// (SetGrowthLawName) only when the committed law changes; an OK with the same law keeps it.
// Returns the analysis kind committed before.
std::int16_t CommitProblem(State& state, bool loadingOptionFrameEnabled, SimulationBoxes* boxes);

}  // namespace kavro::shell
