/*
 * Turns the pending options into the committed problem and brings the material, loading and
 * simulation records into line with it. CommitProblem drives the sequence: simulation flags first,
 * then CommitPendingOptions, then the law name and the tags, which read what was just committed,
 * and last the loading quantity. LoadingSuffices and WizardButtonsFor only read these records, to
 * choose what the buttons say and offer. A commit does not refresh ui.loadingReady, so
 * UpdateLoadingReadyFlag has to be called after it.
 */
#include "kavro/shell/problem_commit.h"

#include "kavro/engine/growth_law_table.h"
#include "kavro/state.h"
#include "platform/runtime/numbers.h"

namespace kavro::shell {

namespace target = engine::target;

void CommitPendingOptions(engine::ProblemDefinition& p, bool loadingOptionFrameEnabled) {
  const engine::PendingOptions& q = p.pending;
  p.target = q.target;
  if (loadingOptionFrameEnabled) p.loadingOption = q.loadingOption;
  p.growthMode = q.growthMode;
  p.loadingKind = q.loadingKind;
  p.residualStress = q.residualStress;
  p.meanStress = q.meanStress;
  p.analysisKind = q.analysisKind;
  p.growthLaw = q.growthLaw;
  // Any nonzero value becomes exactly 1, because BuildOptionTags compares the flag with 1: a
  // pending -1 still yields "/C-C/KQ".
  p.kqOption = q.kqOption != 0 ? 1 : 0;
}

void BuildOptionTags(engine::ProblemDefinition& p) {
  p.meanStressTag = p.meanStress == engine::option::kAccount ? "MSE(+)" : "MSE(-)";
  switch (p.loadingOption) {
    case engine::loading_option::kReversals:
      p.loadingOptionTag = "R-R";
      break;
    case engine::loading_option::kEquivalent:
      p.loadingOptionTag = "EQ.S";
      break;
    default:
      p.loadingOptionTag = "RNF";
  }
  switch (p.growthMode) {
    case engine::growth_mode::kCycleByCycle:
      p.growthModeTag = p.kqOption == 1 ? "/C-C/KQ" : "/C-C";
      break;
    case engine::growth_mode::kDaIncrement:
      p.growthModeTag = "/da";
      break;
    default:
      p.growthModeTag = "/BLK";
  }
}

void SetGrowthLawName(material::FcgMaterialData& m, std::int16_t law) {
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  m.lawName = entry.name;
  if (entry.segmentsOnChoice > 0) {
    m.segmentCount = entry.segmentsOnChoice;
  } else if (m.segmentCount == 1) {
    m.segmentCount = 2;
  }
}

std::string SegmentCountCaption(std::int16_t segmentCount) {
  return "of  " + platform::runtime::NumberText(segmentCount);
}

// The geometry category is tested before the quantity, so a standard specimen takes the force unit
// even with a strain loading. The quantity text is compared with its trailing blank; "Stress"
// without it would be handled as strain. Each branch sets both factors, so none is left over from
// an earlier loading.
void SetLoadingQuantity(State& state) {
  const DisplaySettings& d = state.display;
  loading::SelectedLoading& sel = state.loading;
  const int record = loading::RecordIndex(sel);
  if (state.geometry.category == geometry::category::kStandard) {
    sel.displayFactor = d.loadFactor;
    sel.unitCaption = d.loadCaption;
    sel.unitCaptionBracketed = d.loadCaptionBracketed;
    sel.loadingToStressFactor = 1.0f;
  } else if (sel.quantity != "Stress ") {
    // A strain loading in microstrain; E is kept positive by the material fields.
    const float e = state.material.elasticModulus;
    // With E = 200000, a history gets the conversion factor 0.2, so 1000 microstrain becomes 200
    // MPa. Without points the display factor is 5, and a stored 200 is shown as 1000.
    if (sel.recordPoints[record] > 0) {
      sel.displayFactor = 1.0f;
      sel.loadingToStressFactor = e / 1000000.0f;
    } else {
      sel.displayFactor = 1000000.0f / e;
      sel.loadingToStressFactor = 1.0f;
    }
    sel.unitCaption = "\u00B5str";
    sel.unitCaptionBracketed = "[\u00B5str]";
  } else {
    sel.displayFactor = d.stressFactor;
    sel.unitCaption = d.stressCaption;
    sel.unitCaptionBracketed = d.stressCaptionBracketed;
    sel.loadingToStressFactor = 1.0f;
  }
}

// Levels count here for any kind above 1, whereas LoadingSuffices accepts them for the spectrum
// kind alone. A target above the tolerable crack sets the flag whatever the loading holds.
void UpdateLoadingReadyFlag(State& state) {
  const engine::ProblemDefinition& p = state.problem;
  const loading::SelectedLoading& sel = state.loading;
  const int r = loading::RecordIndex(sel);
  const bool loadingFits = !state.ui.loadingNotRestored &&
                          (p.loadingKind == engine::loading_kind::kConstant ||
                           (p.loadingKind > 1 && sel.recordLevels[r] > 0) ||
                           (p.loadingKind == engine::loading_kind::kHistory &&
                            sel.recordPoints[r] > 0));
  state.ui.loadingReady = loadingFits || p.target > target::kTolerableCrack;
}

// Target and kind are parameters because the wizard asks this for pending options as well as
// committed ones.
bool LoadingSuffices(const State& state, std::int16_t tgt, std::int16_t kind) {
  const loading::SelectedLoading& sel = state.loading;
  const int r = loading::RecordIndex(sel);
  return tgt > target::kTolerableCrack ||
         (!state.ui.loadingNotRestored &&
          ((kind == engine::loading_kind::kSpectrum && sel.recordLevels[r] > 0) ||
           kind == engine::loading_kind::kConstant ||
           (kind == engine::loading_kind::kHistory && sel.recordPoints[r] > 0)));
}

// The first unmet step decides the caption: relative crack loading (pending options only), then
// loading data, then residual stress. With all of them met, both buttons offer the check or the
// run.
WizardButtons WizardButtonsFor(const State& state, bool pending, bool materialWindowShown) {
  const engine::ProblemDefinition& p = state.problem;
  const std::int16_t tgt = pending ? p.pending.target : p.target;
  const std::int16_t kind = pending ? p.pending.loadingKind : p.loadingKind;
  const std::int16_t resid = pending ? p.pending.residualStress : p.residualStress;
  auto button = [&](const char* caption, const char* tip) {
    return WizardButton{caption, TipText(state.display, tip)};
  };
  WizardButton runOrCheck = materialWindowShown
                                ? button("&Run", "Perform calculations")
                                : button("&Next", "Check the Input Parameters");
  runOrCheck.offersRun = materialWindowShown;
  WizardButtons b;
  // Returns with dataNextChanged still false, so dataNext holds nothing to show.
  if (pending && state.tables.crackLoadingStressMode == crackload::mode::kAbsolute &&
      tgt < target::kCriticalCrack) {
    b.analysisNext = button("&Next", "Input a Crack Loading Data with Relative Stress");
    return b;
  }
  b.dataNextChanged = true;
  if (LoadingSuffices(state, tgt, kind)) {
    // The loading is there but the residual stress is not: both buttons point to that step, and
    // dataNextEnabled stays false.
    if (!state.tables.residSelected && resid == engine::option::kAccount) {
      b.analysisNext = b.dataNext = button("&Next", "Input the Residual Stress");
    } else {
      b.dataNextEnabled = true;
      b.analysisNext = b.dataNext = runOrCheck;
    }
    return b;
  }
  b.dataNext = runOrCheck;
  b.analysisNext = button("&Next", "Input the Loading Data");
  return b;
}

// Works from the committed target, so that must be set before the call. Boxes and flags share one
// order: 0 random start, 1 threshold, 2 fast simulation, 3 toughness. For a target outside the
// four tested, the enabled states and flags stay and the values are merely refreshed.
SimulationBoxes DeriveSimulationBoxes(State& state, SimulationBoxes boxes) {
  simulation::McsState& mcs = state.mcs;
  // A box's click sets its flag; unticking a box clears it.
  auto untick = [&](int box, std::int16_t& flag) {
    boxes.value[box] = 0;
    flag = 0;
  };
  const std::int16_t tgt = state.problem.target;
  if (tgt == target::kCriticalCrack || tgt == target::kKaDiagram) {
    mcs.neglectThreshold = 0;
    mcs.neglectToughness = 0;
    mcs.fastSimulation = 0;
    boxes.enabled[1] = boxes.enabled[2] = false;
    boxes.enabled[3] = true;
    if (mcs.slots[3].type > 0) untick(3, mcs.neglectToughness);
  } else if (tgt == target::kCrackGrowth || tgt == target::kTolerableCrack) {
    if (tgt == target::kCrackGrowth) {
      boxes.enabled[2] = boxes.enabled[3] = true;
    } else {
      boxes.enabled[2] = boxes.enabled[3] = false;
      untick(1, mcs.neglectThreshold);
    }
    boxes.enabled[1] = true;
    if (mcs.slots[4].type > 0) untick(1, mcs.neglectThreshold);
    untick(3, mcs.neglectToughness);
  }
  // The flags have the last word: every box value is reloaded from them, so a flag cleared above
  // without untick, such as fastSimulation, also shows as 0.
  boxes.value = {mcs.randomStart, mcs.neglectThreshold, mcs.fastSimulation, mcs.neglectToughness};
  return boxes;
}

// The previous kind, law and segment count are read first because the steps below overwrite them;
// the kind is also what the caller gets back.
std::int16_t CommitProblem(State& state, bool loadingOptionFrameEnabled, SimulationBoxes* boxes) {
  engine::ProblemDefinition& p = state.problem;
  simulation::McsState& mcs = state.mcs;
  const std::int16_t previousKind = p.analysisKind;
  const std::int16_t previousLaw = p.growthLaw;
  const std::int16_t previousSegments = state.material.segmentCount;
  // Committed ahead of the other options because DeriveSimulationBoxes reads it; otherwise the
  // boxes would follow the old target.
  p.target = p.pending.target;
  SimulationBoxes unused;
  // With a null `boxes` the result goes to a local set, but the simulation flags in the state are
  // still re-derived.
  SimulationBoxes& b = boxes != nullptr ? *boxes : unused;
  if (p.pending.analysisKind == engine::analysis_kind::kDeterministic) {
    mcs.neglectThreshold = 0;
    mcs.neglectToughness = 0;
    mcs.fastSimulation = 0;
    // Runs after the flags are cleared, so boxes 1 to 3 come back as 0.
    if (previousKind == engine::analysis_kind::kProbabilistic) b = DeriveSimulationBoxes(state, b);
    mcs.scaleFactorInUse = mcs.nominalScaleFactor;
  } else if (p.pending.analysisKind == engine::analysis_kind::kProbabilistic) {
    if (previousKind == engine::analysis_kind::kProbabilistic) b = DeriveSimulationBoxes(state, b);
    mcs.reliability = 0.999;
    mcs.fitType = simulation::fit::kNone;
    mcs.readoutMode = 0;
    mcs.targetQuantile = 1e30f;
  }
  CommitPendingOptions(p, loadingOptionFrameEnabled);
  // The problem committed again is the user's: the loading is judged by it from now on.
  state.ui.loadingNotRestored = false;
  // Needs the committed kind, so it comes after CommitPendingOptions.
  if (p.loadingKind == engine::loading_kind::kConstant) loading::SeedConstantBlockCycles(state.loading);
  state.material.law = p.growthLaw;  // the material's law is always the committed one
  // This may overwrite the segment count, which the next step puts back if the law is unchanged: a
  // Paris material with three segments drops to 1 here and returns to 3.
  SetGrowthLawName(state.material, p.growthLaw);
  // The count follows the law only when the law changes: an OK that keeps the law keeps the
  // segments the material (or the job it came from) holds, and with them the life.
  if (p.growthLaw == previousLaw) state.material.segmentCount = previousSegments;
  BuildOptionTags(p);
  SetLoadingQuantity(state);
  return previousKind;
}

}  // namespace kavro::shell
