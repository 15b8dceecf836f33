#include "tiven/engine/notch_run.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/vector_state.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/local_response.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/strain_life.h"

namespace tiven::engine {
namespace {

using platform::draw::DrawStyle;
using platform::runtime::Icon;

constexpr const char* kAnalysisTitle = " Stress-Strain Analysis";
constexpr const char* kFatigueStrengthMessage =
    "Calculation terminated. Fatigue strength exceeded. ";
// A closing excursion within this of the whole excursion ends exactly on the current point.
constexpr double kExactClosure = 1e-8;
// Passes of a reversal branch worked out at a time when a branch goes beyond those known: a
// short history pays for no more of the table than it walks.
constexpr std::int32_t kPassesAhead = 8;

double Sign(double value) { return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0); }

// count entries from `to` on := direction, four at a time in wide moves (the store loop of a
// fill is not vectorised at this optimisation level, and a call of the library copy costs
// more than the few dozen entries of a table).
void FillWithDirection(double* to, std::int32_t count, double direction) {
  const double four[4] = {direction, direction, direction, direction};
  std::int32_t k = 0;
  for (; k + 4 <= count; k += 4) std::memcpy(to + k, four, sizeof four);
  for (; k < count; ++k) to[k] = direction;
}

template <typename T>
void EnsureSize(std::vector<T>& values, std::int32_t last) {
  if (static_cast<std::int32_t>(values.size()) < last + 1) {
    values.resize(static_cast<std::size_t>(last) + 1);
  }
}

// "name = value must be ...": the text of a refused input.
std::string Refusal(const std::string& name, double value, const char* must) {
  return "The analysis cannot be made: " + name + " = " +
         platform::runtime::NumberText(value) + " " + must + ".";
}

// The buffer of the entry sequence that the analyses on this thread pass on to one another.
// An analysis started within another (none is) would find it taken and allocate its own.
std::vector<float>& EntrySequenceBuffer() {
  thread_local std::vector<float> buffer;
  return buffer;
}
std::vector<float>& EntryHeadBuffer() {
  thread_local std::vector<float> buffer;
  return buffer;
}

}  // namespace

std::string InvalidNotchInputMessage(NotchRecordsView state) {
  constexpr const char* kFinite = "is not a number the analysis can compute with";
  const auto& m = state.material;
  const struct {
    const char* name;
    double value;
  } finite[] = {
      {"Young's modulus E", m.modulus},
      {"the cyclic yield stress Sy", m.cyclicYield},
      {"the cyclic strength coefficient K'", m.cyclicCoefficient},
      {"the cyclic hardening exponent n'", m.cyclicExponent},
      {"Poisson's ratio", m.poissonRatio},
      {"the fatigue strength coefficient Sf'", m.strengthCoefficient},
      {"the fatigue strength exponent b", m.strengthExponent},
      {"the fatigue ductility coefficient ef'", m.ductilityCoefficient},
      {"the fatigue ductility exponent c", m.ductilityExponent},
      {"the reversals at the fatigue limit 2No", m.reversalsAtFatigueLimit},
      {"the residual stress", state.notch.residualStress},
      {"the load scaling factor", state.loading.scale},
      {"the load multiplier", state.randomVariables.loadMultiplier},
  };
  for (const auto& input : finite) {
    if (!std::isfinite(input.value)) return Refusal(input.name, input.value, kFinite);
  }
  // Only the nominal level goes from the nominal to the local state through Kt.
  const float kt = state.notch.kt;
  if (state.problem.analysisLevel == analysis_level::kNominal &&
      !(kt > 0 && std::isfinite(kt))) {
    return Refusal("the stress concentration factor Kt", kt, "must be a positive number");
  }
  return {};
}

NotchRun::NotchRun(NotchRecords state, platform::draw::DrawTarget& surface,
                   platform::runtime::PrintLine* controlOutput, NotchHooks& hooks,
                   bool strainDriven)
    : state_(state),
      hooks_(hooks),
      strainDriven_(strainDriven),
      damage_(state, strainDriven),
      output_(state, controlOutput, hooks, strainDriven),
      drawing_(surface) {
  entrySeq_.swap(EntrySequenceBuffer());
  entryHead_.swap(EntryHeadBuffer());
}

NotchRun::~NotchRun() {
  EntrySequenceBuffer().swap(entrySeq_);
  EntryHeadBuffer().swap(entryHead_);
}

NotchAnalysisStatus NotchRun::Run() {
  const std::string invalid = InvalidNotchInputMessage(state_);
  if (!invalid.empty()) {
    hooks_.prompter().Message(invalid, kAnalysisTitle, Icon::Exclamation);
    state_.run.failure.Set(RunFailure::Kind::kRefused, invalid);
    hooks_.CloseControlOutputFile();
    return NotchAnalysisStatus::kInvalidInput;
  }
  SetUp();
  for (;;) {
    Flow flow = Start();
    if (flow == Flow::kNextPoint) flow = PointLoop();
    // The table's segment memory as it stands at the end, every fraction written.
    AllFractionsWritten();
    NotchAnalysisStatus status = NotchAnalysisStatus::kCompleted;
    switch (flow) {
      case Flow::kRestart:
        if (!EnlargeTable()) {
          status = Failed();
          break;
        }
        [[fallthrough]];
      case Flow::kRestartSameTable:
        // Everything starts again from the sequence as it stood on entry.
        RestoreEntrySequence();
        ResetWorkingState();
        continue;
      case Flow::kTableFailed:
        status = Failed();
        break;
      case Flow::kReturn:
        break;
      default:
        End();
        break;
    }
    RestoreHeadBeyondSavedCopy();
    return status;
  }
}

// ---------------------------------------------------------------------------------------------
// Frame

void NotchRun::SetUp() {
  auto& sq = state_.sequence;
  runMode_ = state_.run.runMode;
  referenceSample_ = state_.simulation.sampleCounter == 0;
  drawLines_ = runMode_ == run_mode::kNormal && referenceSample_;
  // The strain-driven analysis marks the origin and the branch starts on every sample.
  const bool drawPoints = strainDriven_ ? runMode_ == run_mode::kNormal : drawLines_;
  // The Fast Simulation Algorithm only concerns a Monte Carlo run: a deterministic run keeps
  // the damage of its block (summary report, damage chart) whatever the switch says.
  storeResults_ = referenceSample_ && !(state_.problem.loadingKind == loading_kind::kConstant &&
                                        state_.simulation.fastSimulation != 0 &&
                                        state_.problem.runKind == run_kind::kProbabilistic);

  ws_.n0 = static_cast<std::int32_t>(platform::runtime::RoundHalfEven(sq.pointCount));
  if (ws_.n0 < 0) ws_.n0 = 0;
  // Room for the start point and the closing point of the reorder and the point a rejoin
  // appends; one damage entry per two positions.
  const std::int32_t last = ws_.n0 + 4;
  EnsureSize(sq.seq, last);
  EnsureSize(sq.dmg, last / 2 + 2);
  // The local states are held for the live part only (see HoldLocalState).
  EnsureSize(sq.sig, 0);
  EnsureSize(sq.eps, 0);
  // What the run reads of the sequence: its points and the room after them (SetUp's `last`;
  // a repeated block is copied anew from the points). Entries beyond it are written before
  // they are read, also after a restart. The start slot and the room are copied; a point is
  // kept only before the run first writes it (KeepEntryPoints).
  const std::int32_t n0 = ws_.n0;
  entryPoints_ = n0;
  headKept_ = 0;
  entryHead_.clear();
  entrySeq_.assign(1, sq.seq[0]);
  entrySeq_.insert(entrySeq_.end(), sq.seq.begin() + n0 + 1, sq.seq.begin() + last + 1);
  entryPointCount_ = sq.pointCount;
  entryX_ = state_.table.x;
  entryY_ = state_.table.y;

  const double k = state_.loading.scale;
  const double kMcs = state_.randomVariables.loadMultiplier;
  const double shown = state_.loading.inputDisplayFactor;
  if (strainDriven_) {
    // Sequence values in microstrain (the display unit of a strain loading) to strain. A stress
    // loading analysed as local strain (the "Local E-P Strain" level committed with a stress
    // record) has the stress unit's display factor, which would read MPa (or ksi) as
    // microstrain and make the life depend on the unit system: its stresses are taken to
    // microstrain by Hooke's law, 10^6/E, as a strain loading stored as stress is. The rows
    // still show the loading in its own unit.
    const double microstrain = state_.problem.inputKind == kStressInput
                                   ? static_cast<double>(1e6f / state_.material.modulus)
                                   : shown;
    excursionFactor_ = k * kMcs * microstrain / 1e6;
    output_.SetScales(k * shown, k * kMcs * shown);
  } else {
    excursionFactor_ = static_cast<double>(EffectiveInputConversionFactor(
                           state_.problem, state_.material, state_.loading)) *
                       k * kMcs;
    output_.SetScales(k * shown, k * shown);
  }

  TableChanged();
  strainInput_ = state_.problem.inputKind == kStrainInput;
  damage_.SetUp(storeResults_);
  if (strainDriven_) {
    walkRule_ = WalkRule::kStrain;
  } else if (state_.problem.analysisLevel == analysis_level::kLocalElasticPlastic) {
    walkRule_ = WalkRule::kLocalStress;
  } else if (state_.problem.localRule == local_rule::kEsed) {
    walkRule_ = WalkRule::kEsed;
  } else {
    walkRule_ = WalkRule::kNeuber;
  }

  drawing_.SetUp(drawLines_, drawPoints, runMode_ != run_mode::kMasterCurveSweep);
}

NotchRun::Flow NotchRun::Start() {
  auto& t = state_.table;
  auto& sq = state_.sequence;
  std::fill(t.m.begin(), t.m.end(), 0.0);
  SegmentsHoldTheirFractions();
  // The plot origin is the one of the entry, also after a restart.
  t.x = static_cast<float>(entryX_);
  t.y = static_cast<float>(entryY_);
  ws_.x0 = t.x;
  ws_.y0 = t.y;
  ws_.s = 0;
  ws_.e = 0;
  ws_.w = 0;
  ws_.rejoined = false;
  ws_.i = 0;
  drawing_.MarkOrigin(ws_.x0, ws_.y0);

  // Residual-stress start: the notch root is loaded along the first-loading curve to Sr.
  const float sr = state_.notch.residualStress;
  if (sr != 0) {
    if (!WalkToResidualStress(true)) return Flow::kRestart;
  } else {
    ws_.i = 1;
  }

  // Sequence start.
  sq.sig[0] = 0;
  sq.eps[0] = 0;
  WalkOnlyTheReversals();
  if (static_cast<double>(state_.loading.scale) * sr * sq.seq[1] < 0 &&
      static_cast<double>(sq.smax) * sq.smin < 0) {
    // The reorder moves every point.
    KeepEntryPoints(entryPoints_);
    ReorderHistoryFromPeak(state_.notch, state_.loading, sq);
  }
  RepeatBlockUnlessItReturnsToItsExtreme();
  ws_.j = 0;
  gap_ = 0;
  firstLoadingFromStart_ = false;
  drawnFirstLoadingStress_ = 0;
  damage_.Clear();
  levelTaken_.assign(sq.levelRange.size(), 0);
  sq.seq[0] = 0;
  state_.result.infiniteFlag = 0;
  return Flow::kNextPoint;
}

// The points of the history the run walks (held in seq(1..n)); 0 for a spectrum, a constant
// amplitude and the three extremes of the scaling pass.
std::int32_t NotchRun::HistoryPointsWalked() const {
  const auto& sq = state_.sequence;
  if (state_.problem.loadingKind != loading_kind::kHistory ||
      runMode_ == run_mode::kScalingPass) {
    return 0;
  }
  const std::int32_t n =
      static_cast<std::int32_t>(platform::runtime::RoundHalfEven(sq.pointCount));
  return n > 0 && static_cast<std::int32_t>(sq.seq.size()) > n ? n : 0;
}

// The local path turns only where the load turns. A history point that lies on the way from
// the point before it to the point after it (100, 80, -20), or repeats the point before it, is
// no reversal: the excursion through it is one excursion, which goes on along the branch it is
// on. Walked as a reversal it would start a new (Masing) branch there and split the cycle it
// belongs to: 100, 80, -20 after a valley at -20 and a peak at 130 would count (100, 80) and
// leave (-20, 130) open. So the walked sequence holds the reversals only, as rainflow counting
// takes them (ASTM E1049-85: the history is first reduced to its peaks and valleys). The first
// point stays: it is where the walk of the history begins. Whether the last point is passed on
// the way back to the first is for the repetition of the block to decide (see
// RepeatBlockUnlessItReturnsToItsExtreme). The history itself (the loading record, its picture
// and its file) keeps every point; only the sequence of this run is reduced.
void NotchRun::WalkOnlyTheReversals() {
  auto& sq = state_.sequence;
  const std::int32_t n = HistoryPointsWalked();
  if (n < 2) return;
  auto& q = sq.seq;
  std::int32_t kept = 1;  // q[1..kept] are the reversals so far, q[kept] the last of them
  for (std::int32_t i = 2; i <= n; ++i) {
    const float p = q[i];
    if (p == q[kept]) continue;
    // Differences of two single values are exact in double.
    if (kept >= 2 && (static_cast<double>(q[kept]) - q[kept - 1]) *
                             (static_cast<double>(p) - q[kept]) > 0) {
      WriteSequence(kept, p);  // the excursion goes on through q[kept]
    } else {
      WriteSequence(++kept, p);
    }
  }
  if (kept == n) return;
  // The slots after the last point as a history of `kept` points has them.
  KeepEntryPoints(n);
  std::fill(q.begin() + kept + 1, q.begin() + n + 1, 0.0f);
  sq.pointCount = static_cast<float>(kept);
  ws_.n0 = kept;
}

// A stress or strain history stands for a block that is repeated, and is counted as a
// repeating history is (ASTM E1049-85, rainflow counting of a repeating history): begun at its
// largest peak or valley, its end joined to its start, every cycle it closes counted once per
// block. Only a history that starts at one of its extremes and ends on that same value is that
// count as it stands, and without a residual stress only one that starts at the extreme of
// largest magnitude: it is walked once from the start, as before. Any other is walked twice in
// a row, the local stress-strain path starting from its first point as always: the loops that
// close in the first block are the start-up of the path and count nothing, those that close in
// the second block are the cycles of every repeated block, and the loops still open at the end
// stay open, as they do in the repeated loading. One pass is not enough for the others even
// when it counts the largest cycle: at its last point it closes every loop still open, where
// the repetition pairs them otherwise. One pass over -450, 450, -450, 400, -350, 250, -350
// closed (-350, 250) and (400, -350) there; the return to -450 closes (-350, 250) and
// (-450, 400) (-350 lies on the way to -450), a life 17 % shorter.
void NotchRun::RepeatBlockUnlessItReturnsToItsExtreme() {
  repeatedFrom_ = 0;
  auto& sq = state_.sequence;
  const std::int32_t n = HistoryPointsWalked();
  if (n < 2) return;
  const auto [low, high] = std::minmax_element(sq.seq.begin() + 1, sq.seq.begin() + 1 + n);
  // Without a residual stress the path keeps the memory of the first-loading curve (see
  // RejoinFirstLoadingCurveBeyondTheMirror): a first pass is the repeated one only from the
  // point of largest magnitude, the end of the first-loading curve the block reaches. From
  // its lowest valley -20 a block peaking at 130 reaches 130 on the first-loading curve the
  // first time and on the branch from -20 in every repetition.
  const bool startsAtExtreme =
      state_.notch.residualStress == 0
          ? std::fabs(sq.seq[1]) >= std::max(std::fabs(*low), std::fabs(*high))
          : sq.seq[1] == *low || sq.seq[1] == *high;
  // Two reversals are one cycle, closed at the end of a single pass when the walk starts at
  // the larger; from the smaller the first-loading curve passes it by.
  if (n == 2 ? startsAtExtreme : startsAtExtreme && sq.seq[n] == sq.seq[1]) return;
  // Where the block meets its repetition, a point that is no reversal there is passed on the
  // way: the last point when the excursion to the first point goes on in its direction (or
  // stays), the first point of the repetition when the excursion from it goes on in the
  // direction of the one before.
  auto& q = sq.seq;
  std::int32_t m = n;
  if ((static_cast<double>(q[n]) - q[n - 1]) * (static_cast<double>(q[1]) - q[n]) >= 0) --m;
  const std::int32_t first =
      (static_cast<double>(q[1]) - q[m]) * (static_cast<double>(q[2]) - q[1]) >= 0 ? 2 : 1;
  const std::int32_t total = m + (m - first + 1);
  EnsureSize(q, total + 4);
  KeepEntryPoints(total);
  std::copy(q.begin() + first, q.begin() + m + 1, q.begin() + m + 1);
  sq.pointCount = static_cast<float>(total);
  ws_.n0 = total;
  repeatedFrom_ = m;
}

// Walks the first-loading curve from the unloaded state (nothing passed, i = 0) to the
// residual stress Sr and leaves the residual state as the start of the first branch. False
// when Sr lies beyond the table.
bool NotchRun::WalkToResidualStress(bool draw) {
  auto& t = state_.table;
  const float sr = state_.notch.residualStress;
  const double s = Sign(sr);
  for (;;) {
    ++ws_.i;
    if (ws_.i > t.n) return false;
    const std::int32_t i = ws_.i;
    t.m[i] += s;
    ws_.s += s * t.dS[i];
    ws_.e += s * t.de[i];
    if (std::fabs(sr) > std::fabs(ws_.s)) {
      if (draw) drawing_.ResidualLineTo(ws_.x0 + t.sx * ws_.e, ws_.y0 + t.sy * ws_.s);
      continue;
    }
    // Sr lies in segment i: the signed part of it that was passed.
    t.m[i] = (sr - ws_.s + s * t.dS[i]) / t.dS[i];
    ws_.e += (t.m[i] - s) * t.de[i];
    ws_.s = sr;
    ws_.eRes = ws_.e;
    if (!strainDriven_ && state_.problem.analysisLevel == analysis_level::kLocalElasticPlastic) {
      ws_.w = sr;
    }
    ws_.s0 = sr;
    ws_.e0 = ws_.e;
    if (draw) drawing_.ResidualLineTo(ws_.x0 + t.sx * ws_.e, ws_.y0 + t.sy * ws_.s);
    return true;
  }
}

NotchRun::Flow NotchRun::PointLoop() {
  auto& sq = state_.sequence;
  const auto& material = state_.material;
  Flow flow = Flow::kNextPoint;
  for (;;) {
    switch (flow) {
      case Flow::kNextPoint: {
        // The window may have drawn or run events since the last point (vector_state.h).
        platform::runtime::ClearUpperVectorState();
        ++ws_.j;
        TakeInNextPoint();
        HoldLocalState(At(ws_.j));
        if (PointCount() > static_cast<float>(ws_.n0 + 1) && ws_.j > 2 && !ws_.rejoinedForClosure &&
            !ws_.historyClosureDone) {
          sq.pointCount -= 1;
        }
        ws_.dottedRest = false;
        const bool closureTest = ws_.j - ws_.removed > 2 && runMode_ != run_mode::kScalingPass;
        // Beyond the last point there is no excursion of a point to make; the loops still open
        // close there one after the other (the loop a rejoin left open, or the loops under an
        // exact closure at the last point), until the sequence is exhausted.
        // A repeated block ends at its last point: its open loops belong to the repetition.
        if (BeyondLastPoint() && (!closureTest || repeatedFrom_ > 0)) return Flow::kEnd;
        flow = closureTest ? Flow::kClosureTest : Flow::kNormalExcursion;
        continue;
      }
      case Flow::kClosureTest:
        flow = ClosureTest();
        continue;
      case Flow::kNormalExcursion:
        ws_.closing = false;
        RejoinFirstLoadingCurveBeyondTheMirror();
        sq.dX = Excursion(ws_.j - 1, ws_.j);
        flow = Flow::kWalk;
        continue;
      case Flow::kWalk: {
        const Flow walked = Walk();
        if (walked != Flow::kWalk) return walked;
        const std::int32_t j = ws_.j;
        // Exact closure: the closing excursion ends on the current point. Beyond the last point
        // there is no point to end on (and no sequence value to compare with).
        ws_.exactClosure = ws_.closing && !BeyondLastPoint() &&
                           std::fabs(sq.dX - Excursion(j - 1, j)) < kExactClosure;
        if (runMode_ != run_mode::kScalingPass && !BeyondLastPoint() &&
            !(ws_.closing && !ws_.exactClosure)) {
          hooks_.PointReached(j, sq.sig[At(j)], sq.eps[At(j)]);
        }
        // Fatigue-strength check.
        if (runMode_ > run_mode::kScalingPass &&
            (std::fabs(sq.sig[At(j)]) >= material.strengthCoefficient ||
             std::fabs(sq.eps[At(j)]) >= material.ductilityCoefficient)) {
          damage_.SetWholeLifeAboveFatigueLimit();
        } else {
          // A closure short of the point: no row for it, the cycle is evaluated at once.
          if (ws_.closing && !ws_.exactClosure) {
            flow = Flow::kEvaluateCycle;
            continue;
          }
          if (j >= PointCount() && runMode_ == run_mode::kScalingPass) return Flow::kReturn;
        }
        if (runMode_ == run_mode::kScalingPass) {
          flow = Flow::kNextPoint;
          continue;
        }
        // A closure beyond the last point has no point and so no row.
        if (BeyondLastPoint()) {
          flow = Flow::kEvaluateCycle;
          continue;
        }
        if (!WritePointRows()) return Flow::kEnd;
        if (ws_.closing) {
          flow = Flow::kEvaluateCycle;
          continue;
        }
        if (damage_.WholeLife()) {
          ShowFatigueStrengthMessage(true);
          return Flow::kEnd;
        }
        flow = Flow::kNextPoint;
        continue;
      }
      case Flow::kEvaluateCycle:
        flow = EvaluateCycle();
        continue;
      default:
        return flow;
    }
  }
}

void NotchRun::End() {
  auto& result = state_.result;
  const float d = damage_.Sum();
  if (d > 0) {
    result.life = 1.0f / d;
  } else {
    result.infiniteFlag = 1;
    result.life = kInfiniteLife;
  }
  if (storeResults_) {
    result.largestCycleDamage = damage_.Largest();
    result.damagePerBlock = d;
    state_.sequence.countedCycles = ws_.cycleNumber - ws_.skipped;
  }
  if (!strainDriven_) hooks_.ClearWaitLabelBackground();
  hooks_.CloseControlOutputFile();
}

bool NotchRun::EnlargeTable() {
  TableChanged();
  EnlargeTableScale(state_.table);
  tableStatus_ = BuildCyclicCurveTable(state_.problem, state_.material, state_.notch, state_.table);
  return tableStatus_ == CurveTableStatus::kBuilt;
}

NotchAnalysisStatus NotchRun::Failed() {
  const std::string message = CurveTableMessage(tableStatus_, state_.material);
  hooks_.prompter().Message(message, kAnalysisTitle, Icon::Exclamation);
  state_.run.failure.Set(RunFailure::Kind::kRefused, message);
  hooks_.CloseControlOutputFile();
  return NotchAnalysisStatus::kTableFailed;
}

void NotchRun::RestoreEntrySequence() {
  auto& sq = state_.sequence;
  const std::int32_t n0 = entryPoints_;
  sq.seq[0] = entrySeq_[0];
  std::copy(entryHead_.begin(), entryHead_.end(), sq.seq.begin() + 1);
  std::copy(entrySeq_.begin() + 1, entrySeq_.end(), sq.seq.begin() + n0 + 1);
  sq.pointCount = entryPointCount_;
}

void NotchRun::KeepEntryPoints(std::int32_t p) {
  const std::int32_t through = std::min(p, entryPoints_);
  if (through <= headKept_) return;
  const auto& seq = state_.sequence.seq;
  entryHead_.insert(entryHead_.end(), seq.begin() + headKept_ + 1, seq.begin() + through + 1);
  headKept_ = through;
}

void NotchRun::WriteSequence(std::int32_t i, float v) {
  auto& seq = state_.sequence.seq;
  if (std::bit_cast<std::uint32_t>(seq[i]) == std::bit_cast<std::uint32_t>(v)) return;
  KeepEntryPoints(i);
  seq[i] = v;
}

void NotchRun::RestoreHeadBeyondSavedCopy() {
  // Only the points of the history, which the caller restores (1 .. c(r)); what a pass leaves
  // elsewhere stays as it was left.
  if (state_.problem.loadingKind != loading_kind::kHistory ||
      runMode_ == run_mode::kScalingPass) {
    return;
  }
  auto& seq = state_.sequence.seq;
  const std::int32_t saved = static_cast<std::int32_t>(state_.sequence.savedHistory.size()) - 1;
  const std::int32_t last = std::min(headKept_, SelectedRecord(state_).historyPoints);
  for (std::int32_t i = std::max(saved + 1, 1); i <= last; ++i) seq[i] = entryHead_[i - 1];
}

void NotchRun::ResetWorkingState() {
  const std::int32_t n0 = ws_.n0;
  ws_ = NotchWorkingState{};
  ws_.n0 = n0;
  lastDW_ = 0;
  gap_ = 0;
  TableChanged();
}

void NotchRun::ShowFatigueStrengthMessage(bool onlyInDeterministicRun) {
  if (onlyInDeterministicRun) {
    if (state_.problem.runKind != run_kind::kDeterministic) return;
    hooks_.ShowAnalysisWindow();
  }
  hooks_.prompter().Message(kFatigueStrengthMessage, kAnalysisTitle, Icon::Critical);
}

double NotchRun::Excursion(std::int32_t from, std::int32_t to) const {
  const auto& seq = state_.sequence.seq;
  return (static_cast<double>(seq[At(to)]) - static_cast<double>(seq[At(from)])) *
         excursionFactor_;
}

// The first point starts a reversal branch at the residual state: a residual stress opposite
// to it (or a first excursion of zero).
bool NotchRun::FirstPointReverses() const {
  const double sr = state_.notch.residualStress;
  return static_cast<double>(state_.loading.scale) * sr * state_.sequence.seq[1] <= 0 && sr != 0;
}

// Masing's rule with material memory (Clormann & Seeger, the HCM method): the point above the
// start in the live part lies on the first-loading curve (loops closed under it leave it there),
// and a branch from it meets that curve again at its mirror image, the point of the opposite
// sign as far from the start. A branch that passes the mirror goes on along the first-loading
// curve, as one that goes on in the direction of the first loading does from the start (the
// point then lies on the way from the start: 10 in 0, 10, 130). Either way the point is no
// reversal of the path: it leaves the live part and the current point is reached along the
// first-loading curve from the start, so that no local stress lies outside that curve's
// envelope. Without this -20, 130 reached 432.6 MPa at 130 MPa (SAE 1045, Kt 4) on the doubled
// branch from -20, where the first-loading curve gives 351.5, and the loop of the repeated
// block hung 81 MPa too high. A branch that only reaches the mirror reverses on the curve: the
// point stays (a constant amplitude from its peak keeps its loop). After a residual stress the
// walk rejoins the curve in the first two excursions instead (RejoinTest).
void NotchRun::RejoinFirstLoadingCurveBeyondTheMirror() {
  if (state_.notch.residualStress != 0 || firstLoadingFromStart_ ||
      ws_.j - ws_.removed != 2 || BeyondLastPoint()) {
    return;
  }
  auto& sq = state_.sequence;
  const std::int32_t j = ws_.j;
  // Differences of two single values are exact in double.
  const double first = static_cast<double>(sq.seq[At(j - 1)]) - sq.seq[At(j - 2)];
  const double branch = static_cast<double>(sq.seq[At(j)]) - sq.seq[At(j - 1)];
  if (!(first * branch > 0 || std::fabs(branch) > 2 * std::fabs(first))) return;
  if (drawLines_ && first * branch < 0) {
    // The path as the material follows it: the branch doubled from the point to its mirror
    // image, then the first-loading curve beyond it (the walk from the start is drawn from
    // where it leaves the curve's part below the mirror image).
    const auto& t = state_.table;
    const double stress = sq.sig[At(j - 1)];
    const double strain = sq.eps[At(j - 1)];
    const double down = branch < 0 ? -2.0 : 2.0;
    state_.table.branchYieldStress = static_cast<float>(2.0 * state_.material.cyclicYield);
    double passedStress = 0, passedStrain = 0;
    for (std::int32_t i = 1; i <= t.n; ++i) {
      passedStress += t.dS[i];
      passedStrain += t.de[i];
      if (passedStress >= std::fabs(stress)) break;
      DrawPathTo(ws_.x0 + t.sx * (strain + down * passedStrain),
                 ws_.y0 + t.sy * (stress + down * passedStress));
    }
    DrawPathTo(ws_.x0 - t.sx * strain, ws_.y0 - t.sy * stress);
    drawnFirstLoadingStress_ = std::fabs(stress);
  }
  // The point leaves the live part as a loop does after the first one (see RemoveLoop), by one
  // position: the current point moves down onto it.
  const std::int32_t from = At(j);
  ++gap_;
  ++ws_.removed;
  const std::int32_t to = At(j);
  WriteSequence(to, sq.seq[from]);
  sq.sig[to] = sq.sig[from];
  sq.eps[to] = sq.eps[from];
  firstLoadingFromStart_ = true;
}

bool NotchRun::ReversalBranch() const {
  if (firstLoadingFromStart_) return false;
  const double sr = state_.notch.residualStress;
  return ws_.j > 1 ||
         (static_cast<double>(state_.loading.scale) * sr * state_.sequence.seq[1] <= 0 && sr != 0);
}

// ---------------------------------------------------------------------------------------------
// Local walk along the curve table (Masing: a reversal branch passes every segment twice).

// W after a segment with increments dS, de was passed in the direction `direction`, the branch
// at stress s and strain e from its start s0, e0.
inline double NotchRun::UpdatedW(WalkRule rule, double w, double s, double e, double s0, double e0,
                                 double direction, double dS, double de, double& dW) {
  switch (rule) {
    case WalkRule::kStrain:
      return w + direction * de;
    case WalkRule::kLocalStress:
      return w + direction * dS;
    case WalkRule::kEsed:
      // Trapezoid: the strain increment times the mean stress over the segment.
      dW = (2 * std::fabs(s - s0) - dS) * de / 2;
      return w + dW;
    case WalkRule::kNeuber:
      return (s - s0) * (e - e0);
  }
  return w;
}

// The start of the current point's branch: a reversal branch starts at zero from the state
// of the point before, a first-loading walk from the start (see RemoveLoop) from the unloaded
// or the residual state. kRestart when the residual state lies beyond the table.
// Inlined in the walk, which it begins at every point.
[[gnu::always_inline]] inline NotchRun::Flow NotchRun::StartBranch(bool reversal) {
  auto& sq = state_.sequence;
  auto& t = state_.table;
  const auto& material = state_.material;
  const std::int32_t j = ws_.j;
  std::int32_t& i = ws_.i;
  t.branchYieldStress = material.cyclicYield;
  if (reversal) {
    t.branchYieldStress = static_cast<float>(2.0 * material.cyclicYield);
    ws_.s = 0;
    ws_.e = 0;
    ws_.s0 = 0;
    ws_.e0 = 0;
    ws_.w = 0;
    sq.sig[0] = state_.notch.residualStress;
    sq.eps[0] = ws_.eRes;
  }
  if (firstLoadingFromStart_) {
    // The walk of the first point from the start: nothing passed yet.
    std::fill(t.m.begin(), t.m.end(), 0.0);
    SegmentsHoldTheirFractions();
    i = 1;
    ws_.s = 0;
    ws_.e = 0;
    ws_.s0 = 0;
    ws_.e0 = 0;
    ws_.w = 0;
    if (state_.notch.residualStress != 0) {
      // The start is the residual state on the first-loading curve (worked out again on the
      // table as it is now), and the walk continues that curve as the first point's did: the
      // branch is measured from zero, as at the start (the live start position held the
      // residual state that reversal branches start from).
      i = 0;
      if (!WalkToResidualStress(false)) {
        firstLoadingFromStart_ = false;
        return Flow::kRestart;
      }
      sq.sig[At(j - 1)] = 0;
      sq.eps[At(j - 1)] = 0;
    }
  }
  return Flow::kWalk;
}

NotchRun::Flow NotchRun::Walk() {
  auto& sq = state_.sequence;
  auto& t = state_.table;
  const std::int32_t j = ws_.j;
  std::int32_t& i = ws_.i;
  const double dX = sq.dX;
  const double s = Sign(dX);
  sq.direction = s;

  const bool reversal = ReversalBranch();
  const Flow started = StartBranch(reversal);
  if (started != Flow::kWalk) return started;
  const Flow targeted = SetTarget(reversal);
  firstLoadingFromStart_ = false;
  if (targeted != Flow::kWalk) return targeted;
  const double target = sq.target;

  // Plot position of the branch start.
  ws_.branchX = ws_.x0 + t.sx * sq.eps[At(j - 1)];
  ws_.branchY = ws_.y0 + t.sy * sq.sig[At(j - 1)];
  // The rejoin of the first-loading curve is possible only in the first two excursions after a
  // residual stress, and once per start.
  const float sr = state_.notch.residualStress;
  bool rejoinPossible =
      sr != 0 && !ws_.rejoined && j <= 2 &&
      !(j == 1 && static_cast<double>(state_.loading.scale) * sr * sq.seq[1] >= 0);
  // A reversal branch that cannot rejoin is looked up in the passes worked out before.
  const bool lookUp = reversal && s != 0 && !rejoinPossible;
  bool nextSegment = false;
  if (reversal) {
    i = 0;
    drawing_.MarkBranchStart(ws_.branchX, ws_.branchY);
    // A new branch has passed no segment yet (the look-up sets the fractions itself).
    if (!lookUp) SegmentsFromHoldUnpassed(0, -s);
    nextSegment = true;
  }

  // A zero excursion walks nothing: the state stays at the branch start.
  if (lookUp) {
    const Flow walked = WalkReversalBranch(std::fabs(target));
    if (walked != Flow::kWalk) return walked;
    SolveInSegment(target);
  } else if (s != 0) {
    const Flow walked = WalkAlongSegments(target, rejoinPossible, nextSegment);
    if (walked != Flow::kWalk) return walked;
    SolveInSegment(target);
  }

  const double px = ws_.branchX + t.sx * ws_.e;
  const double py = ws_.branchY + t.sy * ws_.s;
  drawnFirstLoadingStress_ = 0;
  DrawPathTo(px, py);
  t.x = static_cast<float>(px);
  t.y = static_cast<float>(py);
  sq.sig[At(j)] = sq.sig[At(j - 1)] + ws_.s;
  sq.eps[At(j)] = sq.eps[At(j - 1)] + ws_.e;
  return Flow::kWalk;
}

// The walk of a branch segment by segment from segment i (the next one first when
// `nextSegment`), the rejoin of the first-loading curve tested after each segment while it is
// possible, to the segment that holds the target. kRestart for a walk that leaves the table
// or fails the rejoin.
NotchRun::Flow NotchRun::WalkAlongSegments(double target, bool rejoinPossible, bool nextSegment) {
  switch (walkRule_) {
    case WalkRule::kStrain:
      return WalkSegments<WalkRule::kStrain>(target, rejoinPossible, nextSegment);
    case WalkRule::kLocalStress:
      return WalkSegments<WalkRule::kLocalStress>(target, rejoinPossible, nextSegment);
    case WalkRule::kEsed:
      return WalkSegments<WalkRule::kEsed>(target, rejoinPossible, nextSegment);
    case WalkRule::kNeuber:
      return WalkSegments<WalkRule::kNeuber>(target, rejoinPossible, nextSegment);
  }
  return Flow::kWalk;
}

// The segment walk, compiled once per rule so that the rule is not looked at per segment.
template <NotchRun::WalkRule kRule>
NotchRun::Flow NotchRun::WalkSegments(double target, bool rejoinPossible, bool nextSegment) {
  auto& sq = state_.sequence;
  auto& t = state_.table;
  std::int32_t& i = ws_.i;
  const double s = sq.direction;
  const double reach = std::fabs(target);
  // The walk's working values stay local (in registers) along the segments; the steps that
  // work on the members get them stored before and read back after.
  double* m = t.m.data();
  const double* dS = t.dS.data();
  const double* de = t.de.data();
  std::int32_t last = t.n;
  // Constant along the walk.
  const double s0 = ws_.s0;
  const double e0 = ws_.e0;
  const double direction = sq.direction;
  std::int32_t seg = i;
  double stress = ws_.s;
  double strain = ws_.e;
  double w = ws_.w;
  const auto store = [&] {
    i = seg;
    ws_.s = stress;
    ws_.e = strain;
    ws_.w = w;
  };
  const auto reload = [&] {
    m = t.m.data();
    dS = t.dS.data();
    de = t.de.data();
    last = t.n;
    seg = i;
    stress = ws_.s;
    strain = ws_.e;
    w = ws_.w;
  };
  const bool drawLines = drawLines_;
  for (;;) {
    if (nextSegment) {
      ++seg;
      if (seg > last) {
        store();
        return Flow::kRestart;
      }
    }
    nextSegment = true;
    // Pass segment seg.
    if (seg > fractionsHeld_) FractionReached(seg);
    double passed = m[seg] + s;
    m[seg] = passed;
    stress += s * dS[seg];
    strain += s * de[seg];
    w = UpdatedW(kRule, w, stress, strain, s0, e0, direction, dS[seg], de[seg], lastDW_);
    if (rejoinPossible) {
      store();
      if (!RejoinTest(target)) return Flow::kRestart;
      reload();
      rejoinPossible = !ws_.rejoined;
      passed = m[seg];
    }

    if (reach > std::fabs(w) || std::fabs(passed) > 1) {
      if (std::fabs(passed) < 1) {
        // The second pass of the same segment.
        if (drawLines) DrawPathTo(ws_.branchX + t.sx * strain, ws_.branchY + t.sy * stress);
        nextSegment = false;
        continue;
      }
      const double over = (std::fabs(passed) - 1) * s;
      m[seg] = s;
      if (over != 0) {
        store();
        TakeBack(over);
        reload();
      }
      if (reach >= std::fabs(w)) {
        if (drawLines) DrawPathTo(ws_.branchX + t.sx * strain, ws_.branchY + t.sy * stress);
        continue;
      }
    }
    store();
    return Flow::kWalk;
  }
}

void NotchRun::WorkOutPasses(BranchPasses& passes, std::int32_t through) {
  const auto& t = state_.table;
  const double s = passes.direction;
  const WalkRule rule = walkRule_;
  std::int32_t p = passes.count;
  if (p == 0) {
    passes.stress[0] = 0;
    passes.strain[0] = 0;
    passes.w[0] = 0;
    passes.absW[0] = 0;
    passes.dW[0] = 0;
  }
  double stress = passes.stress[p];
  double strain = passes.strain[p];
  double w = passes.w[p];
  for (++p; p <= through; ++p) {
    // As the walk passes segment seg from a branch start at zero (s0 = e0 = 0).
    const std::int32_t seg = (p + 1) / 2;
    stress += s * t.dS[seg];
    strain += s * t.de[seg];
    double dW = 0;
    w = UpdatedW(rule, w, stress, strain, 0.0, 0.0, s, t.dS[seg], t.de[seg], dW);
    passes.stress[p] = stress;
    passes.strain[p] = strain;
    passes.w[p] = w;
    passes.absW[p] = std::fabs(w);
    passes.dW[p] = dW;
  }
  passes.count = through;
  passes.absW[through + 1] = std::numeric_limits<double>::infinity();
}

// The walk of a reversal branch that cannot rejoin the first-loading curve, looked up: the
// same passes, state, passed fractions and drawing as the segment walk.
[[gnu::always_inline]] inline NotchRun::Flow NotchRun::WalkReversalBranch(double reach) {
  auto& t = state_.table;
  const double s = state_.sequence.direction;
  BranchPasses& passes = branchPasses_[s > 0 ? 1 : 0];
  const std::int32_t last = t.n;
  const std::int32_t lastPass = 2 * last;
  // The pass that reaches the target; lastPass + 1 when the walk leaves the table. The entry
  // after the last pass worked out is infinite and stops the scan.
  std::int32_t p = 1;
  for (;;) {
    const double* absW = passes.absW.data();
    for (;; p += 4) {
      if (!(reach > absW[p])) break;
      if (!(reach > absW[p + 1])) {
        p += 1;
        break;
      }
      if (!(reach > absW[p + 2])) {
        p += 2;
        break;
      }
      if (!(reach > absW[p + 3])) {
        p += 3;
        break;
      }
    }
    if (p <= passes.count || p > lastPass) break;
    WorkOutPasses(passes, std::min(lastPass, p + kPassesAhead - 1));
  }
  const bool leaves = p > lastPass;
  // Every pass before it went on, drawn where it ended.
  if (drawLines_ && p > 1) {
    for (std::int32_t q = 1; q < p; ++q) {
      pathX_[q - 1] = ws_.branchX + t.sx * passes.strain[q];
      pathY_[q - 1] = ws_.branchY + t.sy * passes.stress[q];
    }
    DrawPathThrough(static_cast<std::size_t>(p - 1));
  }
  // Segments passed twice hold s, a segment left after its first pass 0, the rest -s.
  double* m = t.m.data();
  const std::int32_t twice = leaves ? last : p / 2;
  FillWithDirection(m + 1, twice, s);
  std::int32_t k = twice + 1;
  if (!leaves && p % 2 == 1) m[k++] = 0.0;
  SegmentsFromHoldUnpassed(k - 1, -s);

  const std::int32_t reached = leaves ? lastPass : p;
  ws_.i = leaves ? last + 1 : (p + 1) / 2;
  ws_.s = passes.stress[reached];
  ws_.e = passes.strain[reached];
  ws_.w = passes.w[reached];
  if (walkRule_ == WalkRule::kEsed && reached > 0) lastDW_ = passes.dW[reached];
  return leaves ? Flow::kRestart : Flow::kWalk;
}

// A new branch leaves the segments above `held` unpassed (`unpassed`, -1 or 1 against its
// direction) without writing them: a walk sets each one as it reaches it
// (FractionReached), so that a branch costs the segments it passes, not the table.
void NotchRun::SegmentsFromHoldUnpassed(std::int32_t held, double unpassed) {
  fractionsHeld_ = held;
  fractionsEnd_ = state_.table.n;
  unpassedFraction_ = unpassed;
}

void NotchRun::FractionReached(std::int32_t segment) {
  auto& m = state_.table.m;
  const std::int32_t to = std::min(segment, fractionsEnd_);
  for (std::int32_t k = fractionsHeld_ + 1; k <= to; ++k) m[k] = unpassedFraction_;
  if (segment > fractionsHeld_) fractionsHeld_ = segment;
}

void NotchRun::SegmentsHoldTheirFractions() {
  fractionsHeld_ = kTableSize;
  fractionsEnd_ = 0;
}

void NotchRun::AllFractionsWritten() { FractionReached(fractionsEnd_); }

void NotchRun::TableChanged() {
  for (auto& passes : branchPasses_) {
    passes.count = 0;
    passes.absW[1] = std::numeric_limits<double>::infinity();
  }
  branchPasses_[0].direction = -1.0;
  branchPasses_[1].direction = 1.0;
  localSums_.Clear();
}

NotchRun::Flow NotchRun::SetTarget(bool reversal) {
  auto& sq = state_.sequence;
  const auto& problem = state_.problem;
  const auto& material = state_.material;
  const double dX = sq.dX;
  if (strainDriven_) {
    // The strain reached on the branch.
    sq.target = dX + ws_.e0;
    return Flow::kWalk;
  }
  const bool neuber = problem.localRule != local_rule::kEsed;
  if (problem.analysisLevel == analysis_level::kLocalElastic) {
    const double e = material.modulus;
    if (strainInput_) {
      sq.target = neuber ? e * dX * dX : e * dX * dX / 2;
    } else {
      sq.target = neuber ? dX * dX / e : dX * dX / (2 * e);
    }
  } else {
    const float scaleBefore = state_.table.tableScale;
    // A first-loading walk from the start is solved as the one of the first point.
    const std::int32_t branchPoint = firstLoadingFromStart_ ? 1 : ws_.j;
    const std::int64_t clearsBefore = localSums_.Clears();
    if (strainInput_) {
      tableStatus_ =
          SolveLocalResponseFromStrain(branchPoint, static_cast<float>(ws_.e0), problem, material,
                                       state_.notch, sq, state_.table, localSums_);
    } else {
      tableStatus_ =
          SolveLocalResponseFromStress(branchPoint, static_cast<float>(ws_.s0), problem, material,
                                       state_.notch, sq, state_.table, localSums_);
    }
    // The solution rebuilt the table: the passes worked out on the old one are void.
    if (localSums_.Clears() != clearsBefore) TableChanged();
    if (tableStatus_ != CurveTableStatus::kBuilt) return Flow::kTableFailed;
    // A first-loading branch that continues the residual-stress start holds the segment
    // memory of the old table: start again on the new one.
    if (state_.table.tableScale != scaleBefore && !reversal && state_.notch.residualStress != 0) {
      return Flow::kRestartSameTable;
    }
  }
  // Plasticity correction of the ESED target; a strain input is corrected by the stress of
  // its excursion (the nominal walk above left it for the nominal level).
  float factor = 1.0f;
  if (problem.localRule == local_rule::kEsed &&
      (problem.analysisLevel == analysis_level::kNominal ||
       problem.analysisLevel == analysis_level::kLocalElastic)) {
    EsedPlasticityCorrection(factor, problem, material, state_.notch, sq, state_.table);
    sq.target *= factor;
  }
  state_.notch.esedFactor = factor;
  return Flow::kWalk;
}

// Takes back the part `over` of segment i passed beyond its end.
void NotchRun::TakeBack(double over) {
  FractionReached(ws_.i);
  const auto& t = state_.table;
  const std::int32_t i = ws_.i;
  if (strainDriven_) {
    ws_.s -= over * t.dS[i];
    ws_.e -= over * t.de[i];
    ws_.w = ws_.e;
    return;
  }
  const bool level3 = state_.problem.analysisLevel == analysis_level::kLocalElasticPlastic;
  if (level3) {
    ws_.w -= over * t.dS[i];
  } else {
    ws_.w -=
        (2 * std::fabs(ws_.s - ws_.s0) - std::fabs(over) * t.dS[i]) * t.de[i] * std::fabs(over) / 2;
  }
  ws_.s -= over * t.dS[i];
  ws_.e -= over * t.de[i];
  if (!level3 && state_.problem.localRule != local_rule::kEsed) {
    ws_.w = (ws_.s - ws_.s0) * (ws_.e - ws_.e0);
  }
}

// The target lies inside segment i: the part of the segment beyond it is taken back.
// Inlined in the walk: its stress and strain are read there at once, without a trip through
// memory that a wide load could not take from the two narrow stores.
[[gnu::always_inline]] inline void NotchRun::SolveInSegment(double target) {
  FractionReached(ws_.i);
  auto& t = state_.table;
  const std::int32_t i = ws_.i;
  const double s = state_.sequence.direction;
  const double over = ws_.w - target;
  if (strainDriven_) {
    t.m[i] -= over / t.de[i];
    ws_.e -= over;
    ws_.s -= over / t.c[i];
    return;
  }
  double back;
  if (state_.problem.analysisLevel == analysis_level::kLocalElasticPlastic) {
    back = over;
  } else if (state_.problem.localRule == local_rule::kEsed) {
    // Energy under the segment: (S - S0) dS' - dS'^2/2 c = over, for the stress taken back.
    const double a = ws_.s - ws_.s0;
    const double root = a * a - 2 * over / t.c[i];
    back = a - s * std::fabs(std::sqrt(std::max(root, 0.0)));
  } else {
    // Neuber: (a - dS')(b - c dS') = T with a, b the stress and strain of the branch.
    const double q = (ws_.s - ws_.s0) * t.c[i] + ws_.e - ws_.e0;
    const double root = q * q - 4 * t.c[i] * over;
    back = (q - s * std::sqrt(std::max(root, 0.0))) / 2 / t.c[i];
  }
  t.m[i] -= back / t.dS[i];
  ws_.s -= back;
  ws_.e -= back * t.c[i];
}

// During the first two excursions after a residual stress the path rejoins the first-loading
// curve where the reversal branch meets it: at the mirror image of the branch start. False
// when the rejoined point lies beyond the table.
bool NotchRun::RejoinTest(double target) {
  auto& sq = state_.sequence;
  auto& t = state_.table;
  const std::int32_t j = ws_.j;
  const float sr = state_.notch.residualStress;
  const double k = state_.loading.scale;
  const double seq1 = sq.seq[1];
  if (sr == 0 || ws_.rejoined || j > 2 || (j == 1 && k * sr * seq1 >= 0)) return true;

  const double base = static_cast<double>(sr) * seq1 > 0 ? 0.0 : sq.sig[0];
  const double stress = ws_.s;
  const std::int16_t kind = state_.problem.loadingKind;
  const bool ahead = (j == 1 && std::fabs(stress) < std::fabs(2 * sq.sig[0])) ||
                     (sr < 0 && std::fabs(seq1) > std::fabs(sq.smax)) ||
                     (sr > 0 && std::fabs(seq1) > std::fabs(sq.smin)) ||
                     (j == 2 && std::fabs(stress) <= std::fabs(2 * (sq.sig[1] - base)));
  if (ahead) {
    if (kind == loading_kind::kSpectrum && std::fabs(2 * sq.sig[At(j - 1)]) < std::fabs(stress)) {
      ws_.skipClosureTest = true;
    }
    return true;
  }

  // The path rejoins the first-loading curve.
  if (((j == 2 && std::fabs(stress) > std::fabs(2 * (sq.sig[1] - base))) ||
       (j == 1 && std::fabs(stress) > std::fabs(2 * sq.sig[0]) &&
        static_cast<double>(sq.smax) * sq.smin > 0)) &&
      (kind == loading_kind::kSpectrum || kind == loading_kind::kConstant)) {
    ws_.skipClosureTest = true;
    if (kind == loading_kind::kSpectrum && ((sr < 0 && std::fabs(sq.smin) < std::fabs(sq.smax)) ||
                                            (sr > 0 && std::fabs(sq.smin) > std::fabs(sq.smax)))) {
      sq.pointCount += 1;
      const auto last = static_cast<std::int32_t>(sq.pointCount);
      EnsureSize(sq.seq, last + 1);
      WriteSequence(last, sq.seq[2]);
    }
  }
  std::fill(t.m.begin(), t.m.end(), 0.0);
  SegmentsHoldTheirFractions();
  ws_.rejoined = true;
  ws_.rejoinedForClosure = true;
  // The absolute state becomes the mirror image of the branch start.
  ws_.s = -2 * sq.sig[At(j - 1)];
  ws_.e = -2 * sq.eps[At(j - 1)];
  const double s = sq.direction;
  if (strainDriven_) {
    UpdateSegmentMemoryStrain(ws_.e, ws_.i, t);
  } else {
    t.m[ws_.i] = -s;
    UpdateSegmentMemory(ws_.s, ws_.i, t);
  }
  if (ws_.i > t.n) return false;
  const std::int32_t i = ws_.i;
  if (strainDriven_) {
    ws_.w = ws_.e;
  } else if (state_.problem.analysisLevel == analysis_level::kLocalElasticPlastic) {
    ws_.w = ws_.s;
  } else if (state_.problem.localRule == local_rule::kEsed) {
    ws_.w -= lastDW_;
    lastDW_ = (2 * std::fabs(ws_.s) - t.dS[i] * t.m[i]) * t.de[i] * t.m[i] / 2;
    ws_.w += lastDW_;
  } else {
    ws_.w = ws_.s * ws_.e;
  }
  if (std::fabs(target) > std::fabs(ws_.w) || std::fabs(t.m[i]) > 1) {
    DrawPathTo(ws_.branchX + t.sx * ws_.e, ws_.branchY + t.sy * ws_.s);
    if (runMode_ == run_mode::kNormal) ws_.dottedRest = true;
  }
  return true;
}

// Dotted on the first-loading branch and after a rejoin.
bool NotchRun::PathDotted() const {
  const float yield = state_.material.cyclicYield;
  return 1.5f * yield > state_.table.branchYieldStress || ws_.dottedRest;
}

void NotchRun::DrawPathTo(double x, double y) {
  if (!drawLines_) return;
  // The walk from the start inside the part of the first-loading curve the path reached by
  // its mirror image (see RejoinFirstLoadingCurveBeyondTheMirror) is not the path.
  if (std::fabs(y - ws_.branchY) < std::fabs(state_.table.sy) * drawnFirstLoadingStress_) return;
  drawing_.LineTo(x, y, PathDotted());
}

void NotchRun::DrawPathThrough(std::size_t count) {
  // One style for the whole path: nothing it depends on changes along a looked-up branch.
  if (drawLines_) {
    drawing_.PathThrough(std::span<const double>(pathX_.data(), count),
                         std::span<const double>(pathY_.data(), count), PathDotted());
  }
}

// ---------------------------------------------------------------------------------------------
// Rainflow loop closure on the live part of the sequence, the report of each counted cycle, loop
// removal.

NotchRun::Flow NotchRun::ClosureTest() {
  auto& sq = state_.sequence;
  const auto& seq = sq.seq;
  const std::int32_t j = ws_.j;
  const bool beyond = BeyondLastPoint();
  if (ws_.skipClosureTest) {
    ws_.skipClosureTest = false;
    // Beyond the last point there is no normal excursion to make instead.
    if (!beyond) return Flow::kNormalExcursion;
  }
  // The loop stays open only when the current range is strictly smaller; at and beyond the
  // last point every remaining loop closes, except in a repeated block, whose last point is
  // followed by the repetition.
  if ((PointCount() > static_cast<float>(j) || repeatedFrom_ > 0) &&
      std::fabs(static_cast<double>(seq[At(j)]) - seq[At(j - 1)]) <
          std::fabs(static_cast<double>(seq[At(j - 1)]) - seq[At(j - 2)])) {
    return Flow::kNormalExcursion;
  }
  ++ws_.cycleNumber;
  // The closing excursion: from point j-1 back to the level of point j-2.
  sq.dX = Excursion(j - 1, j - 2);
  if (sq.dX == 0) {
    // A loop of zero range (two equal neighbouring points): it does no damage and has no
    // row; it leaves the live part like any closed loop, and the current point's excursion
    // follows.
    ws_.closing = false;
    ws_.exactClosure = false;
    ++ws_.skipped;
    return RemoveLoop();
  }
  ws_.closing = true;
  return Flow::kWalk;
}

// The closed cycle to the damage sum, then with its damage to the control output.
[[gnu::always_inline]] inline void NotchRun::RecordCycle(const ClosedCycle& cycle) {
  const float damage = damage_.Add(cycle);
  if (!cycle.HasRow() || !output_.Active()) return;
  output_.CycleRow(cycle, damage, LastCycle());
  AfterOutput();
}

NotchRun::Flow NotchRun::EvaluateCycle() {
  auto& sq = state_.sequence;
  const std::int32_t j = ws_.j;
  if (j <= repeatedFrom_) {
    // A loop of the first of two blocks: the start-up of the path, without damage or row.
    ++ws_.skipped;
    return RemoveLoop();
  }
  const std::int16_t kind = state_.problem.loadingKind;
  const std::int32_t upper = At(j - 1);
  const std::int32_t lower = At(j - 2);
  ClosedCycle cycle;
  cycle.number = ws_.cycleNumber - ws_.skipped;
  cycle.fromStress = sq.sig[lower];
  cycle.fromStrain = sq.eps[lower];
  cycle.toStress = sq.sig[upper];
  cycle.toStrain = sq.eps[upper];
  cycle.perLevel = kind == loading_kind::kSpectrum || kind == loading_kind::kConstant;
  const std::int32_t level = kind == loading_kind::kSpectrum ? LevelOfLoop(upper, lower) : 0;
  cycle.level = std::max(level, 0);
  cycle.levelCycles = LevelCycles(level == 0 ? ws_.cycleNumber : level);
  // The last cycle of a repeated block is one that its last point closes.
  cycle.lastOfSequence = repeatedFrom_ > 0 ? static_cast<float>(j) >= PointCount()
                                           : IsLastCycleOfSequence(PointCount(), ws_.removed);
  cycle.repeatsFirstLoop = kind == loading_kind::kHistory &&
                           PointCount() > static_cast<float>(ws_.n0) && ws_.rejoinedForClosure &&
                           !ws_.historyClosureDone && sq.seq[lower] == sq.seq[1];
  RecordCycle(cycle);
  if (cycle.repeatsFirstLoop) ws_.historyClosureDone = true;
  if (!cycle.HasRow()) ++ws_.skipped;
  return RemoveLoop();
}

// The local stress and strain are read only at the positions of the live part (0 .. At(j)):
// the start and the points of the loops still open, as many as the rainflow stack is deep,
// which for a long history is a small part of its points (a history whose loops grow without
// end takes all of them). The arrays grow with the live part instead of being sized for every
// point of the history and its repetition (32 bytes a point).
void NotchRun::HoldLocalState(std::int32_t at) {
  auto& sq = state_.sequence;
  EnsureSize(sq.sig, at);
  EnsureSize(sq.eps, at);
}

void NotchRun::TakeInNextPoint() {
  if (gap_ == 0) return;
  auto& seq = state_.sequence.seq;
  const std::int32_t j = ws_.j;
  if (j < static_cast<std::int32_t>(seq.size())) WriteSequence(At(j), seq[j]);
}

std::int32_t NotchRun::LevelCycles(std::int32_t slot) const {
  const auto& cyc = state_.sequence.cyc;
  return slot >= 0 && slot < static_cast<std::int32_t>(cyc.size()) ? cyc[slot] : 0;
}

// The loops of a spectrum's sequence do not close in the order in which its levels are built:
// a level closes its loop when a level at least as large follows it (built 90, 60, 100 about a
// zero mean, the loop of 60 closes first, then that of 90). A loop takes the cycles of the
// level whose range it has, each level once; of two levels of one range the one built first
// goes first. A sequence not built from levels (no ranges) takes the slot of its cycle number.
std::int32_t NotchRun::LevelOfLoop(std::int32_t upper, std::int32_t lower) {
  const auto& ranges = state_.sequence.levelRange;
  if (ranges.size() < 2) return 0;
  levelTaken_.resize(ranges.size(), 0);
  const auto& seq = state_.sequence.seq;
  const double range = std::fabs(static_cast<double>(seq[upper]) - seq[lower]);
  std::int32_t nearest = -1;  // every level has closed its loop
  double off = 0;
  for (std::size_t k = 1; k < ranges.size(); ++k) {
    if (levelTaken_[k] != 0) continue;
    const double d = std::fabs(ranges[k] - range);
    if (nearest < 0 || d < off) {
      nearest = static_cast<std::int32_t>(k);
      off = d;
    }
  }
  if (nearest > 0) levelTaken_[static_cast<std::size_t>(nearest)] = 1;
  return nearest;
}

NotchRun::Flow NotchRun::RemoveLoop() {
  auto& sq = state_.sequence;
  const std::int32_t j = ws_.j;
  ws_.removed += 2;
  // The two reversal points of the loop leave the live part; the point before them becomes
  // position j-1, so the next excursion continues the branch the loop interrupted.
  if (ws_.removed == 2) {
    // The first loop: the live part moves up by two, so that positions 0 and 1 keep the start
    // and the first point for the rest of the analysis.
    for (std::int32_t ii = 1; ii <= j - ws_.removed; ++ii) {
      WriteSequence(j - ii, sq.seq[j - ii - 2]);
      sq.sig[j - ii] = sq.sig[j - ii - 2];
      sq.eps[j - ii] = sq.eps[j - ii - 2];
    }
  } else {
    // Every later loop in constant time: the live part stays, the current point moves down
    // onto the lower of the two, and the positions above it are read two places lower.
    const std::int32_t from = At(j);
    gap_ += 2;
    const std::int32_t to = At(j);
    WriteSequence(to, sq.seq[from]);
    sq.sig[to] = sq.sig[from];
    sq.eps[to] = sq.eps[from];
  }
  if (PointCount() - static_cast<float>(ws_.removed) < 3) return Flow::kEnd;
  // The point is done when only the start is left below it, or when the closure reached it
  // exactly. After an exact closure at the last point the loops still open close beyond it,
  // each paired with the point that closed the last one.
  //
  // When only the start is left below a point that the closing excursion fell short of, the
  // point still has to be reached: the loops removed ended where the first point lay on the
  // first-loading curve, and by the material memory the path goes on along that curve from the
  // start to the point. Leaving the point there would keep the local state of the closure
  // (100, -100, 200 would never reach 200, and a later reversal would start from the wrong
  // place: 100, -100, 100, -100, 898, -898 would give -1696 MPa at the local elastic-plastic
  // level). The first-loading curve from the start is the walk of the first point, made again
  // for the current one: from the unloaded state, or from the residual state when the first
  // point continued the first-loading curve beyond a residual stress in its direction.
  if (j - ws_.removed == 1 && !ws_.exactClosure && !BeyondLastPoint() &&
      !FirstPointReverses()) {
    firstLoadingFromStart_ = true;
    return Flow::kNormalExcursion;
  }
  if (j - ws_.removed == 1 || ws_.exactClosure) return Flow::kNextPoint;
  return j - ws_.removed < 3 ? Flow::kNormalExcursion : Flow::kClosureTest;
}

// ---------------------------------------------------------------------------------------------
// The report of each point reached, to the control output.

// The row of the current point (after the row of point 0 at the first point). False when the
// strain-driven check after a printed row has ended the analysis.
bool NotchRun::WritePointRows() {
  if (!output_.Active()) return true;
  auto& sq = state_.sequence;
  if (ws_.j == 1) {
    // Point 0: the start state.
    sq.seq[0] = 0;
    sq.sig[0] = state_.notch.residualStress;
    sq.eps[0] = ws_.eRes;
    if (!WritePointRow(0)) return false;
  }
  return WritePointRow(ws_.j);
}

bool NotchRun::WritePointRow(std::int32_t point) {
  const auto& sq = state_.sequence;
  const std::int32_t at = At(point);
  const bool printed = output_.PointRow({point, sq.seq[at], sq.sig[at], sq.eps[at]});
  AfterOutput();
  if (printed && strainDriven_) {
    // The local state held against the nominal strength after every printed row.
    const auto& nominal = state_.randomVariables;
    if (std::fabs(sq.sig[at]) >= nominal.nominalStrengthCoefficient ||
        std::fabs(sq.eps[at]) >= nominal.nominalDuctilityCoefficient) {
      ShowFatigueStrengthMessage(false);
      damage_.SetWholeLife();
      return false;
    }
  }
  return true;
}

// Whatever ran while the screen output waited for a step may have rebuilt the table (or
// changed the input kind).
void NotchRun::AfterOutput() {
  if (!output_.TakeWaited()) return;
  TableChanged();
  strainInput_ = state_.problem.inputKind == kStrainInput;
}

bool NotchRun::LastCycle() const {
  switch (state_.problem.loadingKind) {
    case loading_kind::kHistory: {
      // Which loop of a repeated block closes last is not known beforehand: the end of the run
      // ends the control output.
      if (repeatedFrom_ > 0) return false;
      const float cycles = (PointCount() - 1) / 2;
      if (strainDriven_) return cycles == static_cast<float>(ws_.cycleNumber);
      return platform::runtime::Int(cycles) == ws_.cycleNumber;
    }
    case loading_kind::kSpectrum: {
      // (n - 1)/2 of the sequence as built: one cycle for every level with cycles. A level of
      // the record without cycles has no cycle in the sequence, so the record's level count
      // would never be reached and "&Next" never hidden.
      int cycles = 0;
      const auto& levels = state_.loading.levelCycles;
      for (int l = 1; l <= state_.sequence.levelsInUse; ++l) {
        if (static_cast<std::size_t>(l) < levels.size() && levels[l] > 0) ++cycles;
      }
      return cycles <= ws_.cycleNumber;
    }
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------

NotchAnalysisStatus AnalyseStressHistory(NotchRecords state, platform::draw::DrawTarget& surface,
                                         platform::runtime::PrintLine* controlOutput,
                                         NotchHooks& hooks) {
  return NotchRun(state, surface, controlOutput, hooks, false).Run();
}

NotchAnalysisStatus AnalyseLocalStrainHistory(NotchRecords state,
                                              platform::draw::DrawTarget& surface,
                                              platform::runtime::PrintLine* controlOutput,
                                              NotchHooks& hooks) {
  return NotchRun(state, surface, controlOutput, hooks, true).Run();
}

}  // namespace tiven::engine
