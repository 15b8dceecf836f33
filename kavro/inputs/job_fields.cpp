/*
 * Reads and sets a crack-growth job's numeric inputs by name, through one table of rows. A row
 * joins a caption with a presence test, a getter, a setter and, for some, the reason why the value
 * goes unused under the current target or options. A lookup finds the row that the given state has
 * for a name, and its getter or setter then works on that state directly. The setters test a value
 * before they store anything, so a refusal leaves the job unchanged.
 */
#include "kavro/inputs/job_fields.h"

#include <cmath>
#include <functional>
#include <utility>

#include "kavro/engine/growth_law_table.h"
#include "kavro/inputs/domain_rules.h"
#include "platform/runtime/field_rule.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/sample_size.h"

namespace kavro::inputs {
namespace {

namespace rt = platform::runtime;

constexpr char kStressIntensity[] = "[MPa*sqrt(m)]";

using FieldRow = common::fields::FieldRow<State, double>;
using common::fields::Incorrect;
using common::fields::Refusal;
using common::fields::WholeOutside;

bool Always(const State&) { return true; }
bool Probabilistic(const State& s) {
  return s.problem.analysisKind == engine::analysis_kind::kProbabilistic;
}
bool RangedLoading(const State& s) {
  return s.problem.loadingKind != engine::loading_kind::kHistory;
}
// With RangedLoading this picks between the "mean" and "Smin" rows: exactly one of the two is
// present for a loading that is not a history, and both read and write loading.mean.
bool MeanGiven(const State& s) { return s.loading.rangeMode != loading::range_mode::kMinimum; }
// The caption of the job's target that grows no crack: "Tolerable Crack", "Critical Crack",
// "K-a Diagram"; empty for crack growth.
std::string TargetWithoutGrowth(const State& s) {
  switch (s.problem.target) {
    case engine::target::kTolerableCrack: return "Tolerable Crack";
    case engine::target::kCriticalCrack: return "Critical Crack";
    case engine::target::kKaDiagram: return "K-a Diagram";
    default: return "";
  }
}

// The growth law's C and m under a target that grows no crack: the tolerable crack is where
// the range reaches the threshold, the critical crack where Kmax reaches Kc, the K-a diagram a
// table of SIFs (their random variables count only for crack growth, run_simulation.cpp).
std::optional<std::string> GrowthUnused(const State& s) {
  const std::string target = TargetWithoutGrowth(s);
  if (target.empty()) return std::nullopt;
  return "the \"" + target + "\" target grows no crack";
}
// Walker's gamma (the two-parameter law's p) sets the tolerable crack's effective range; the
// other targets that grow no crack take no law.
std::optional<std::string> GammaUnused(const State& s) {
  // This test comes first because GrowthUnused counts the tolerable crack among the targets that
  // grow no crack and would report gamma as unused.
  if (s.problem.target == engine::target::kTolerableCrack) return std::nullopt;
  return GrowthUnused(s);
}

// The threshold in a Monte Carlo crack growth whose MCS Options neglect it: no sample's growth
// tests it (engine::NeglectThreshold), the reference sample's neither. The critical crack and
// the K-a diagram take no threshold; the tolerable crack target takes it whatever the box says
// (its crack is the threshold crack).
std::optional<std::string> ThresholdUnused(const State& s) {
  const std::int16_t target = s.problem.target;
  if (target == engine::target::kCriticalCrack || target == engine::target::kKaDiagram) {
    return "the \"" + TargetWithoutGrowth(s) + "\" target takes no threshold";
  }
  // All three conditions are needed: a deterministic job with the box still set gets no reason
  // here, so its threshold does not count as unused.
  if (Probabilistic(s) && s.mcs.neglectThreshold != 0 && target == engine::target::kCrackGrowth) {
    return std::string("the simulation neglects the threshold (\"Neglect the Threshold\" of "
                       "the MCS Options)");
  }
  return std::nullopt;
}
bool WithGamma(const State& s) {
  return engine::HasShapeConstant(engine::GrowthLaw(s.problem.growthLaw));
}


// The extremes of the loading after its range or mean, as the loading boxes set them.
void SetExtremes(loading::SelectedLoading& l) {
  // q divides the range, so it must not be 0. With range 100 and mean 50, q = 2 gives smax = 100
  // and smin = 0, the range centred on the mean; q = 1 gives smax = 150 and smin = 50, so the mean
  // is then the minimum.
  const auto q = static_cast<float>(l.rangeMode);
  float smax = l.range / q + l.mean;
  float smin = l.mean + (l.range / q) * (1.0f - q);
  // A negative range puts the upper figure below the lower one; the swap keeps smin <= smax.
  if (smax < smin) std::swap(smax, smin);
  l.smax = smax;
  l.smin = smin;
}

// The rows of the crack and of the loading.
std::vector<FieldRow> CrackAndLoadingRows() {
  return {
      {{"ai", "[mm]", "initial crack depth"},
       Always,
       [](const State& s) { return s.mcs.nominalInitialCrack; },
       [](State& s, double v) -> std::optional<std::string> {
         const auto& g = s.geometry;
         if (InitialCrackDomain(v, g.minCrackSize, g.maxCrackSize) != CrackDomain::kInside) {
           // Started with append: "(" + std::string trips GCC 12's -Wrestrict at -O3 (GCC bug
           // 105651).
           return Refusal("ai", v,
                          rt::IncorrectData(std::string("(").append(
                                                rt::NumberText(g.minCrackSize)) +
                                            " mm <= ai < " + rt::NumberText(g.maxCrackSize) +
                                            " mm)"));
         }
         // The stored af is judged against the new ai. With ai = 3 and af = 8, a move to 9 and 12
         // must set af first, as ai = 9 is refused while af is still 8.
         if (FinalCrackDomain(s.mcs.nominalFinalCrack, v, g.maxCrackSize) != CrackDomain::kInside) {
           return Refusal("ai", v, rt::IncorrectData("(ai > af = " +
                                                     rt::NumberText(s.mcs.nominalFinalCrack) +
                                                     " mm)"));
         }
         s.mcs.nominalInitialCrack = v;
         return std::nullopt;
       }},
      {{"af", "[mm]", "final crack depth"},
       Always,
       [](const State& s) { return s.mcs.nominalFinalCrack; },
       [](State& s, double v) -> std::optional<std::string> {
         const auto& g = s.geometry;
         // One call sorts the value against both bounds, the job's current ai and the geometry's
         // largest crack, and the refusals below name the bound that was crossed.
         const CrackDomain d = FinalCrackDomain(v, s.mcs.nominalInitialCrack, g.maxCrackSize);
         if (d == CrackDomain::kAbove) {
           return Refusal("af", v,
                          rt::IncorrectData("(" + g.crackSizeName + " > " +
                                            rt::Format(g.maxCrackSize, "###0.0###") + "mm)"));
         }
         if (d == CrackDomain::kBelow) {
           return Refusal("af", v, rt::IncorrectData("(af < ai = " +
                                                     rt::NumberText(s.mcs.nominalInitialCrack) +
                                                     " mm)"));
         }
         s.mcs.nominalFinalCrack = v;
         return std::nullopt;
       }},
      {{"a/c", "[-]", "initial aspect ratio"},
       Always,
       [](const State& s) { return s.mcs.nominalInitialAspectRatio; },
       [](State& s, double v) -> std::optional<std::string> {
         const auto& g = s.geometry;
         const CrackDomain d = AspectRatioDomain(v, g.minAspectRatio, g.maxAspectRatio);
         if (d == CrackDomain::kBelow) {
           return Refusal("a/c", v,
                          rt::IncorrectData("(" + g.crackShapeName + " < " +
                                            rt::Format(g.minAspectRatio, "0.0#") + ")"));
         }
         if (d == CrackDomain::kAbove) {
           return Refusal("a/c", v,
                          rt::IncorrectData("(" + g.crackShapeName + " > " +
                                            rt::Format(g.maxAspectRatio, "0.0#") + ")"));
         }
         s.mcs.nominalInitialAspectRatio = v;
         return std::nullopt;
       }},
      {{"dS", "[MPa]", "loading range (of the top level)"},
       RangedLoading,
       [](const State& s) { return static_cast<double>(s.loading.range); },
       [](State& s, double v) -> std::optional<std::string> {
         // The value is narrowed to single first, so the test below judges the number that will be
         // stored and not the double that was passed in.
         const auto held = HeldAsSingle(v);
         if (!held) return Incorrect("dS", v, std::string(" (SS not a number)"));
         if (auto refused = Incorrect("dS", v, LoadingRangeOutside(*held))) return refused;
         // As the range box stores it: the range, its upper bound, and the crack loading's
         // reference stress.
         loading::SelectedLoading& l = s.loading;
         l.range = l.rangeHigh = *held;
         // The divisor is the one SetExtremes uses: a range of 100 gives a reference stress of 50
         // in mode 2 and 100 in mode 1.
         s.tables.crackLoadingSref = *held / static_cast<float>(l.rangeMode);
         // Has to follow the store above, because SetExtremes reads the new l.range; without it
         // smax and smin would still describe the old range.
         SetExtremes(l);
         return std::nullopt;
       }},
      {{"mean", "[MPa]", "mean stress"},
       [](const State& s) { return RangedLoading(s) && MeanGiven(s); },
       [](const State& s) { return static_cast<double>(s.loading.mean); },
       [](State& s, double v) -> std::optional<std::string> {
         const auto held = HeldAsSingle(v);
         if (!held) return Incorrect("mean", v, std::string(""));
         // The range stays as it is, so a new mean shifts both extremes equally: with range 100 in
         // mode 2, going from mean 50 to 70 moves them from 0 and 100 to 20 and 120.
         s.loading.mean = *held;
         SetExtremes(s.loading);
         return std::nullopt;
       }},
      {{"Smin", "[MPa]", "minimum stress"},
       [](const State& s) { return RangedLoading(s) && !MeanGiven(s); },
       [](const State& s) { return static_cast<double>(s.loading.mean); },
       [](State& s, double v) -> std::optional<std::string> {
         const auto held = HeldAsSingle(v);
         if (!held) return Incorrect("Smin", v, std::string(""));
         // The minimum is kept in the mean member, which SetExtremes takes as smin when q is 1:
         // with range 100, a value of 20 gives smin = 20 and smax = 120.
         s.loading.mean = *held;
         SetExtremes(s.loading);
         return std::nullopt;
       }},
  };
}

// The rows of the growth law and of the simulation.
std::vector<FieldRow> LawAndSimulationRows() {
  return {
      {{"k", "[-]", "nominal scaling factor of the loading"},
       Always,
       [](const State& s) { return static_cast<double>(s.mcs.nominalScaleFactor); },
       [](State& s, double v) -> std::optional<std::string> {
         if (auto refused = Incorrect("k", v, ScalingFactorOutside(v, 1.0, 1.0))) return refused;
         s.mcs.nominalScaleFactor = static_cast<float>(v);
         return std::nullopt;
       }},
      {{"C", "[m/cycle]", "growth constant C (da/dN at dK = 1 MPa*sqrt(m))"},
       Always,
       [](const State& s) { return s.material.coefficient; },
       [](State& s, double v) -> std::optional<std::string> {
         if (auto refused = Incorrect("C", v, GrowthConstantOutside(v))) return refused;
         s.material.coefficient = v;
         return std::nullopt;
       },
       GrowthUnused},
      {{"m", "[-]", "growth exponent"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.exponent); },
       [](State& s, double v) -> std::optional<std::string> {
         if (auto refused = Incorrect("m", v, GrowthExponentOutside(v))) return refused;
         s.material.exponent = static_cast<float>(v);
         return std::nullopt;
       },
       GrowthUnused},
      {{"dKth", kStressIntensity, "threshold"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.threshold); },
       [](State& s, double v) -> std::optional<std::string> {
         // The threshold is tested against the job's toughness, and the Kc row makes the same test
         // from the other side. A study that changes both has to choose an order in which the pair
         // passes after each step.
         if (auto refused = Incorrect("dKth", v, ThresholdOutside(v, s.material.toughness))) {
           return refused;
         }
         s.material.threshold = static_cast<float>(v);
         return std::nullopt;
       },
       ThresholdUnused},
      {{"Kc", kStressIntensity, "fracture toughness"},
       Always,
       [](const State& s) { return static_cast<double>(s.material.toughness); },
       [](State& s, double v) -> std::optional<std::string> {
         const auto held = HeldAsSingle(v);
         if (!held) return Incorrect("Kc", v, std::string("(Kc not a number)"));
         if (auto refused = Incorrect("Kc", v, ThresholdOutside(s.material.threshold, *held))) {
           return refused;
         }
         s.material.toughness = *held;
         return std::nullopt;
       }},
      {{"gamma", "[-]", "Walker's gamma or the two-parameter law's p"},
       WithGamma,
       [](const State& s) { return static_cast<double>(s.material.gamma); },
       [](State& s, double v) -> std::optional<std::string> {
         if (auto refused = Incorrect("gamma", v, GammaOutside(v))) return refused;
         s.material.gamma = static_cast<float>(v);
         return std::nullopt;
       },
       GammaUnused},
      {{"samples", "[-]", "Monte Carlo sample count", true},
       Probabilistic,
       [](const State& s) { return static_cast<double>(s.mcs.requestedSampleCount); },
       [](State& s, double v) -> std::optional<std::string> {
         // Checked before the cast: the accepted counts fit in 32 bits, whereas casting a double
         // outside the range of int32_t is undefined.
         if (auto refused = WholeOutside("samples", v, rt::kMinimumSampleSize, rt::kLargestSampleSize)) {
           return refused;
         }
         s.mcs.requestedSampleCount = static_cast<std::int32_t>(v);
         return std::nullopt;
       }},
      {{"seed", "[-]", "start of the random streams (Random Start off)", true},
       Probabilistic,
       [](const State& s) {
         // NaN stands for a job without a fixed seed: Random Start is on or no offset is stored.
         // The offset is tested before it is dereferenced.
         return s.mcs.randomStart == 0 && s.mcs.fixedSeedOffset
                    ? static_cast<double>(*s.mcs.fixedSeedOffset)
                    : std::nan("");
       },
       [](State& s, double v) -> std::optional<std::string> {
         // Seeds are kept as a single: whole numbers up to 2^24 keep their value.
         if (auto refused = WholeOutside("seed", v, 0, 16'777'216)) return refused;
         // The getter reports a stored offset only while randomStart is 0, so the flag is cleared
         // together with the new seed.
         s.mcs.randomStart = 0;
         // 16777217 is the first whole number a single cannot hold; it would become 16777216, a
         // different seed from the one asked for.
         s.mcs.fixedSeedOffset = static_cast<float>(v);
         return std::nullopt;
       }},
  };
}

const std::vector<FieldRow>& Rows() {
  // Built once, on first use, and not changed afterwards, so the row pointers handed out by Row
  // stay valid. The append order is the order in which JobFields lists the fields.
  static const std::vector<FieldRow> rows = [] {
    std::vector<FieldRow> all = CrackAndLoadingRows();
    for (FieldRow& row : LawAndSimulationRows()) all.push_back(std::move(row));
    return all;
  }();
  return rows;
}

// The state takes part in the lookup because a row counts only when the job has it: "Smin" gives
// nullptr while the range is given with a mean.
const FieldRow* Row(const State& state, const std::string& name) {
  return common::fields::PresentRow(Rows(), state, name);
}

}  // namespace

// No setter in the table changes loadingKind, analysisKind, rangeMode or growthLaw, which the
// presence tests read, so the list keeps the same names through a series of SetJobField calls.
std::vector<JobField> JobFields(const State& state) {
  std::vector<JobField> fields;
  for (const FieldRow& row : Rows()) {
    if (row.present(state)) fields.push_back(common::fields::FieldOf(row, state));
  }
  return fields;
}

// Nothing means that the job has no such field; a present field can still yield NaN, as the seed
// does with Random Start on.
std::optional<double> JobFieldValue(const State& state, const std::string& name) {
  const FieldRow* row = Row(state, name);
  if (row == nullptr) return std::nullopt;
  return row->get(state);
}

JobFieldOutcome SetJobField(State& state, const std::string& name, double value) {
  const FieldRow* row = Row(state, name);
  if (row == nullptr) return common::fields::UnknownField(name, JobFields(state));
  return common::fields::SetRow(*row, state, value, value);
}

}  // namespace kavro::inputs
