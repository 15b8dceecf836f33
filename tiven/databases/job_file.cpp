#include "tiven/databases/job_file.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "common/stats/distributions.h"
#include "common/stats/readout_checks.h"
#include "platform/runtime/field_rule.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/sample_size.h"
#include "platform/runtime/text_file.h"
#include "tiven/databases/loading_domain.h"
#include "tiven/databases/material_domain.h"
#include "tiven/databases/notch_domain.h"
#include "tiven/databases/random_variable_domain.h"

namespace tiven::databases {
namespace {

// The reliability as the job keeps it. The results page works out R = 0 for a target life
// beyond every sample's life (and the readout clamps R below 1); the reader takes only what
// the Pf box takes (1E-6 <= Pf < 1), so a value outside is written as the box corrects an
// entry on that side, and the job opens again.
double SavedReliability(double reliability) {
  const auto outside = common::stats::TargetReliabilityOutside(reliability);
  if (!outside) return reliability;
  return *outside == "(Pf < 1E-6)" ? 1 - 0.000001 : 0.001;
}

using platform::runtime::PrintLine;
using platform::runtime::RuntimeError;
using platform::runtime::TextFileReader;
using platform::runtime::TextFileWriter;

constexpr int kSlotLines = simulation::kFileSlotCount;  // slots 1 to 8

// A text as a quoted item, so that a comma, a blank at either end or a double quote (written
// twice) reads back.
void Text(PrintLine& w, const std::string& text) {
  w.Print(platform::runtime::QuotedText(text));
}
void Cr(PrintLine& w) { w.Print("\r"); }

[[noreturn]] void Corrupted(const std::string& reason) {
  throw RuntimeError(RuntimeError::kSubscriptOutOfRange,
                     std::string(kJobFileCorrupted) + "\n" + reason);
}

// The same, naming the line of the item read last.
[[noreturn]] void Corrupted(const TextFileReader& r, const std::string& reason) {
  Corrupted("Line " + std::to_string(r.ItemLine()) + ": " + reason);
}

// The same, naming the line `line`, the item and its value.
[[noreturn]] void Corrupted(int line, const std::string& name, const std::string& value,
                            const std::string& reason) {
  Corrupted("Line " + std::to_string(line) + ": " + name + " " + value + " " + reason);
}

// Reads one item; a failure of the reader (type mismatch, overflow, end of file) becomes the
// corrupted-file message naming the line, the item and the text that could not be taken
// ("Line 12: E 1e400: Overflow"; the end of the file has no text to name).
template <typename F>
auto Item(const TextFileReader& r, const std::string& name, F read) {
  try {
    return read();
  } catch (const RuntimeError& error) {
    const std::string text =
        error.number() == RuntimeError::kInputPastEndOfFile ? std::string() : r.ItemText();
    Corrupted(r, name + (text.empty() ? "" : " " + text) + ": " + error.what());
  }
}

std::int16_t Int(TextFileReader& r, const std::string& name, int low, int high) {
  const std::int16_t value = Item(r, name, [&] { return r.InputInt16(); });
  if (value < low || value > high)
    Corrupted(r, name + " " + std::to_string(value) + " is not between " +
                     std::to_string(low) + " and " + std::to_string(high));
  return value;
}

float Single(TextFileReader& r, const std::string& name) {
  const float value = Item(r, name, [&] { return r.InputSingle(); });
  if (!std::isfinite(value)) Corrupted(r, name + " " + r.ItemText() + " is not a number");
  return value;
}

double Double(TextFileReader& r, const std::string& name) {
  const double value = Item(r, name, [&] { return r.InputNumber(); });
  if (!std::isfinite(value)) Corrupted(r, name + " " + r.ItemText() + " is not a number");
  return value;
}

// A value that must lie above 0 (a factor, a reference range): refused naming the line, the
// item and the value.
void AboveZero(int line, const std::string& name, float value) {
  if (!(value > 0))
    Corrupted(line, name, platform::runtime::NumberText(value), "is not above 0");
}

std::string Txt(TextFileReader& r, const char* name) {
  return Item(r, name, [&] { return r.InputText(); });
}

void WriteJob(PrintLine& w, const State& state) {
  const engine::NotchProblemDefinition& p = state.problem;
  const StrainLifeMaterialData& m = state.material;
  const NotchSelectedLoading& l = state.loading;
  const simulation::NotchRandomVariables& rv = state.randomVariables;
  const simulation::NotchSimulationState& sim = state.simulation;

  Text(w, "Analysis options");
  w.EndLine();
  Text(w, p.subject);
  w.EndLine();
  for (std::int16_t code : {p.caseKind, p.variedParameter, p.loadingKind, p.analysisLevel,
                            p.localRule, p.meanStressModel, p.planeCode, p.sectionLoading,
                            state.ui.controlOutputDestination})
    w.PrintNumber(code);
  w.EndLine();
  w.PrintNumber(state.display.lengthFactor);
  w.PrintNumber(state.result.lifeUnit);
  w.PrintNumber(state.ui.damageDisplay);
  w.EndLine();
  Text(w, l.inputLabel);
  Cr(w);
  Text(w, l.inputUnit);
  Cr(w);
  Text(w, l.kindText);
  Cr(w);
  w.PrintNumber(l.inputConversionFactor);
  w.PrintNumber(l.inputDisplayFactor);
  w.EndLine();
  Text(w, state.folders.databaseFolder[kLoadingDatabaseFolder]);
  w.EndLine();
  Text(w, state.folders.databaseFolder[kMaterialDatabaseFolder]);
  w.EndLine();

  Text(w, "Material data");
  w.EndLine();
  Text(w, m.name);
  w.EndLine();
  w.PrintNumber(m.source);
  w.PrintNumber(m.selectedBatch);
  w.PrintNumber(m.selectedSet);
  w.EndLine();
  w.PrintNumber(rv.nominalStrengthCoefficient);
  w.PrintNumber(m.enteredStrengthExponent.value_or(m.strengthExponent));
  w.PrintNumber(rv.nominalDuctilityCoefficient);
  w.PrintNumber(m.ductilityExponent);
  w.PrintNumber(rv.nominalKPrime);
  w.PrintNumber(m.cyclicExponent);
  w.EndLine();
  w.PrintNumber(m.modulus);
  w.PrintNumber(m.cyclicYield);
  w.PrintNumber(m.reversalsAtFatigueLimit);
  w.PrintNumber(m.poissonRatio);
  w.PrintNumber(m.strengthExponent);
  w.EndLine();

  Text(w, "Loading data");
  w.EndLine();
  Text(w, l.title);
  w.EndLine();
  w.PrintNumber(l.source);
  w.PrintNumber(l.record);
  w.EndLine();
  for (float v : {l.referenceRange, l.range, l.base, l.rangeMin, l.rangeMax}) w.PrintNumber(v);
  w.PrintNumber(l.rangeAmplitudeCode);
  w.PrintNumber(l.rangeCode);
  w.EndLine();
  for (float v : {rv.nominalKt, state.notch.ktMin, state.notch.ktMax, rv.nominalResidualStress,
                  state.notch.neutralAxisDistance, state.notch.notchRadius})
    w.PrintNumber(v);
  w.EndLine();
  for (float v : {l.scale, l.scaleMin, l.scaleMax}) w.PrintNumber(v);
  w.EndLine();
  Text(w, l.meanStressRemark);
  w.EndLine();

  Text(w, "Random data");
  w.EndLine();
  Text(w, sim.algorithmTag);
  w.EndLine();
  Text(w, sim.fatigueLimitTag);
  w.EndLine();
  for (int s = 1; s <= kSlotLines; ++s) {
    w.PrintNumber(rv.type[s]);
    for (float v : {rv.cov[s], rv.xMin[s], rv.xMax[s], rv.a[s], rv.b[s]}) w.PrintNumber(v);
    w.EndLine();
  }
  w.PrintNumber(p.runKind);
  w.PrintNumber(sim.samplesRequested);
  w.PrintNumber(sim.plotChoice);
  w.PrintNumber(sim.fitType);
  w.PrintNumber(SavedReliability(sim.targetReliability));
  w.PrintNumber(sim.fitCutOff);
  w.PrintNumber(rv.nominalScale);
  w.PrintNumber(rv.correlated);
  w.EndLine();
  for (std::int16_t flag : {sim.randomStart, sim.neglectFatigueLimit,
                            sim.neglectFatigueLimitCopy, sim.nFlag, sim.fastSimulation})
    w.PrintNumber(flag);
  w.EndLine();
}

}  // namespace

void WriteJobFile(const std::filesystem::path& path, const State& state) {
  TextFileWriter w(path);
  WriteJob(w, state);
  w.Close();
}

std::string JobText(const State& state) {
  platform::runtime::StringPrintLine w;
  WriteJob(w, state);
  return w.Text();
}

namespace {

// What the input boxes refuse is refused in a job file too, by the same rules, with the line,
// the value and the box's refusal named.
template <typename T>
void InDomain(int line, const std::string& name, T value,
              const std::optional<std::string>& broken) {
  if (broken) {
    Corrupted(platform::runtime::FileValueRefusal(line, name, platform::runtime::NumberText(value),
                                                  platform::runtime::IncorrectData(*broken)));
  }
}

// The same for a box whose refusal is a text of its own (the random-variable panel's).
void InPanelDomain(int line, const std::string& name, float value,
                   const std::optional<std::string>& refusal) {
  if (refusal) {
    Corrupted(platform::runtime::FileValueRefusal(line, name, platform::runtime::NumberText(value),
                                                  *refusal));
  }
}

// What each slot of lines 23 to 30 stands for, in the names of the messages.
std::string SlotName(int s) {
  static const char* const kNames[] = {"", "Sf'", "ef'", "K'", "k", "Kt", "Sr"};
  return s >= 1 && s <= 6 ? kNames[s] : "slot " + std::to_string(s);
}

// The random variables of lines 23 to 30 (`lines`: the line of each slot), checked as the
// random-variable panel checks them. A random slot of the analysis (1 to 6, type 1 to 5) was
// set there: its C.O.V. and truncation limits as their boxes take them, its A and B those the
// panel works out from its type and C.O.V. The limits of a correlated Sf' and ef' are the
// edited one's and, for its partner, its own default range scaled as the edited one's
// (CoupleCorrelatedPartner), not what a box took: neither pair is held to the boxes' range.
// Every other slot holds what the material database gives a set without scatter (Sf', ef' and
// K' take a database set's), or the scatter of a set in the scratch slots 7 and 8: a C.O.V.
// not below 0, as the material database and the results file take it.
void CheckRandomVariables(const simulation::NotchRandomVariables& rv,
                          const std::array<int, kSlotLines + 1>& lines) {
  for (int s = 1; s <= kSlotLines; ++s) {
    const std::string of = " of " + SlotName(s);
    if (s > simulation::slot::kResidualStress || rv.type[s] < simulation::distribution::kNormal) {
      if (!(rv.cov[s] >= 0))
        Corrupted(lines[s], "C.O.V." + of, platform::runtime::NumberText(rv.cov[s]),
                  "is below 0");
      continue;
    }
    InPanelDomain(lines[s], "C.O.V." + of, rv.cov[s], CovOutside(rv.cov[s]));
    const bool coupled = rv.correlated == 1 && s <= simulation::slot::kDuctilityCoefficient;
    if (!coupled) {
      InPanelDomain(lines[s], "Xmin" + of, rv.xMin[s],
                    TruncationLimitOutside(true, rv.xMin[s], rv.xMin[s], rv.xMax[s]));
      InPanelDomain(lines[s], "Xmax" + of, rv.xMax[s],
                    TruncationLimitOutside(false, rv.xMax[s], rv.xMin[s], rv.xMax[s]));
    }
    // The file keeps 7 significant digits, and the Weibull shape is the end of a search:
    // a parameter within 1E-4 of the panel's is the panel's.
    const common::stats::DistributionParameters p =
        common::stats::ComputeUnitMeanParameters(rv.type[s], rv.cov[s]).parameters;
    const auto check = [&](const char* name, float value, float expected) {
      if (!(std::fabs(value - expected) <= 1e-4f * std::fabs(expected))) {
        Corrupted(lines[s], name + of, platform::runtime::NumberText(value),
                  "is not " + platform::runtime::NumberText(expected) + ", the " + name +
                      " of its distribution and C.O.V.");
      }
    };
    check("A", rv.a[s], p.a);
    check("B", rv.b[s], p.b);
  }
}

// The analysis options: subject, case and options, units and database folders.
void ReadAnalysisOptions(TextFileReader& r, State& job) {
  engine::NotchProblemDefinition& p = job.problem;
  NotchSelectedLoading& l = job.loading;
  Txt(r, "label of the analysis options");
  p.subject = Txt(r, "subject");
  p.caseKind = Int(r, "case", 1, 2);
  p.variedParameter = Int(r, "varied parameter", 0, 3);
  p.loadingKind = Int(r, "loading kind", 1, 3);
  p.analysisLevel = Int(r, "analysis level", 1, 4);
  p.localRule = Int(r, "local rule", 1, 2);
  p.meanStressModel = Int(r, "mean-stress model", 1, 4);
  p.planeCode = Int(r, "plane code", 1, 2);
  p.sectionLoading = Int(r, "section loading", 1, 2);
  job.ui.controlOutputDestination = Int(r, "output destination", 0, 3);
  job.display.lengthFactor = Single(r, "length factor");
  AboveZero(r.ItemLine(), "length factor", job.display.lengthFactor);
  job.result.lifeUnit = Int(r, "life unit", 1, 3);
  job.ui.damageDisplay = Int(r, "damage display", -1, 1);
  l.inputLabel = Txt(r, "unit caption");
  l.inputUnit = Txt(r, "unit");
  l.kindText = Txt(r, "quantity");
  // An unquoted text loses its trailing blank; the quantity always has one.
  if (l.kindText.empty() || l.kindText.back() != ' ') l.kindText += ' ';
  if (l.kindText != engine::kStressInput && l.kindText != engine::kStrainInput)
    Corrupted(r, "quantity \"" + l.kindText + "\" is neither stress nor strain");
  l.inputConversionFactor = Single(r, "analysis factor");
  const int factorLine = r.ItemLine();
  l.inputDisplayFactor = Single(r, "display factor");
  // The factors are those the program sets: for a stress loading the analysis takes the
  // stresses as they are (1); a strain loading is converted from microstrain (1E-6) or from a
  // stress by 1/E, and shown in a unit of its own; never 0 or below.
  if (l.kindText == engine::kStressInput && l.inputConversionFactor != 1)
    Corrupted(factorLine, "analysis factor", platform::runtime::NumberText(l.inputConversionFactor),
              "is not 1, the factor of a stress loading");
  AboveZero(factorLine, "analysis factor", l.inputConversionFactor);
  AboveZero(r.ItemLine(), "display factor", l.inputDisplayFactor);
  job.folders.databaseFolder[kLoadingDatabaseFolder] = Txt(r, "loading-database folder");
  job.folders.databaseFolder[kMaterialDatabaseFolder] = Txt(r, "material-database folder");
}

// The material data, checked as its input boxes check them.
void ReadMaterial(TextFileReader& r, State& job) {
  StrainLifeMaterialData& m = job.material;
  simulation::NotchRandomVariables& rv = job.randomVariables;
  Txt(r, "label of the material data");
  m.name = Txt(r, "material name");
  m.source = Int(r, "material source", 1, 2);
  m.selectedBatch = Int(r, "material batch", 0, kMaxMaterialBatches);
  m.selectedSet = Int(r, "material set", 0, kMaxMaterialSets - 1);
  rv.nominalStrengthCoefficient = Single(r, "Sf'");
  const float b = Single(r, "b");
  rv.nominalDuctilityCoefficient = Single(r, "ef'");
  m.ductilityExponent = Single(r, "c");
  rv.nominalKPrime = Single(r, "K'");
  m.cyclicExponent = Single(r, "n'");
  const int fatigueLine = r.ItemLine();  // Sf' b ef' c K' n'
  m.modulus = Single(r, "E");
  m.cyclicYield = Single(r, "Sy");
  m.reversalsAtFatigueLimit = Double(r, "2No");
  m.poissonRatio = Single(r, "Poisson's ratio");
  m.strengthExponent = Single(r, "b in use");
  const int cyclicLine = r.ItemLine();  // E Sy 2No v b-in-use
  if (b != m.strengthExponent)
    m.enteredStrengthExponent = b;
  else
    m.enteredStrengthExponent.reset();
  InDomain(cyclicLine, "E", m.modulus, ModulusOutside(m.modulus));
  InDomain(fatigueLine, "K'", rv.nominalKPrime, CyclicCoefficientOutside(rv.nominalKPrime));
  InDomain(fatigueLine, "n'", m.cyclicExponent, CyclicExponentOutside(m.cyclicExponent));
  InDomain(cyclicLine, "2No", m.reversalsAtFatigueLimit,
           FatigueLimitReversalsOutside(m.reversalsAtFatigueLimit));
  InDomain(cyclicLine, "Poisson's ratio", m.poissonRatio, PoissonRatioOutside(m.poissonRatio));
  InDomain(fatigueLine, "Sf'", rv.nominalStrengthCoefficient,
           StrengthCoefficientOutside(rv.nominalStrengthCoefficient));
  InDomain(fatigueLine, "ef'", rv.nominalDuctilityCoefficient,
           DuctilityCoefficientOutside(rv.nominalDuctilityCoefficient));
  // c before b: a c of 0 or above is named as c, not as the b that it leaves no room for.
  InDomain(fatigueLine, "c", m.ductilityExponent, DuctilityExponentOutside(m.ductilityExponent, b));
  InDomain(fatigueLine, "b", b, StrengthExponentOutside(b, m.ductilityExponent));
  // The b in use is b, or b lowered by the modified curve: below 0 either way.
  InDomain(cyclicLine, "b in use", m.strengthExponent,
           m.strengthExponent < 0 ? std::nullopt : std::optional<std::string>("(b > 0)"));
  m.strengthCoefficient = rv.nominalStrengthCoefficient;
  m.ductilityCoefficient = rv.nominalDuctilityCoefficient;
  m.cyclicCoefficient = rv.nominalKPrime;
}

// The loading data and the notch, checked as their input boxes check them.
void ReadLoading(TextFileReader& r, State& job) {
  engine::NotchProblemDefinition& p = job.problem;
  const StrainLifeMaterialData& m = job.material;
  NotchSelectedLoading& l = job.loading;
  simulation::NotchRandomVariables& rv = job.randomVariables;
  Txt(r, "label of the loading data");
  l.title = Txt(r, "loading name");
  l.source = Int(r, "loading source", 1, 2);
  l.record = Int(r, "loading record", 0, common::loadingdb::kMaxRecords);
  l.referenceRange = Single(r, "reference range");
  l.range = Single(r, "range");
  l.base = Single(r, "mean or minimum");
  l.rangeMin = Single(r, "first range limit");
  l.rangeMax = Single(r, "second range limit");
  l.rangeAmplitudeCode = Int(r, "range/amplitude option", 1, 2);
  l.rangeCode = Int(r, "min/mean option", 1, 2);
  const int rangeLine = r.ItemLine();  // the reference range, the ranges and the mean
  rv.nominalKt = Single(r, "Kt");
  const int notchLine = r.ItemLine();  // Kt, its limits, Sr, Lo, Ro
  job.notch.ktMin = Single(r, "smallest Kt");
  job.notch.ktMax = Single(r, "largest Kt");
  rv.nominalResidualStress = Single(r, "Sr");
  job.notch.neutralAxisDistance = Single(r, "Lo");
  job.notch.notchRadius = Single(r, "Ro");
  l.scale = Single(r, "scaling factor");
  l.scaleMin = Single(r, "first scaling-factor limit");
  l.scaleMax = Single(r, "second scaling-factor limit");
  const int scaleLine = r.ItemLine();  // k and its limits
  l.meanStressRemark = Txt(r, "mean-stress remark");
  // A level that takes no Kt (the local stress or strain given) leaves 1 in its place, which
  // stays when the level is set back: 1 is read as well as what the box takes.
  const auto ktInDomain = [notchLine](const char* name, float kt) {
    if (kt != 1) InDomain(notchLine, name, kt, StressConcentrationOutside(kt));
  };
  ktInDomain("Kt", rv.nominalKt);
  ktInDomain("largest Kt", job.notch.ktMax);
  InDomain(notchLine, "smallest Kt", job.notch.ktMin, StressConcentrationOutside(job.notch.ktMin));
  const bool masterCurveOverSr = p.caseKind == engine::case_kind::kMasterCurve &&
                                 p.variedParameter == engine::varied_parameter::kResidualStress;
  InDomain(notchLine, "Sr", rv.nominalResidualStress,
           ResidualStressOutside(rv.nominalResidualStress, m.cyclicYield, masterCurveOverSr));
  const float lo = job.notch.neutralAxisDistance;
  const float ro = job.notch.notchRadius;
  InDomain(notchLine, lo > 0 ? "Ro" : "Lo", lo > 0 ? ro : lo, NotchGeometryOutside(lo, ro));
  // The level values of a record are relative to its reference range, a record's range (a
  // typed constant amplitude takes it as its one level): above 0.
  AboveZero(rangeLine, "reference range", l.referenceRange);
  // The range and the limits of a master curve's sweep, as the range boxes of the loading
  // kind take them: those of the spectrum window for a constant amplitude, those of the
  // loading-distribution window (which take a negative range too) for a spectrum. A history
  // has no range box: its ranges are the record's.
  const std::int16_t kind = l.source == 2 ? engine::loading_kind::kConstant : p.loadingKind;
  if (kind != engine::loading_kind::kHistory) {
    const auto rangeOutside = kind == engine::loading_kind::kConstant ? SpectrumRangeOutside
                                                                      : DistributionRangeOutside;
    InDomain(rangeLine, "range", l.range, rangeOutside(l.range));
    InDomain(rangeLine, "first range limit", l.rangeMin, rangeOutside(l.rangeMin));
    InDomain(rangeLine, "second range limit", l.rangeMax, rangeOutside(l.rangeMax));
  }
  // The scaling factors as the history's boxes take them; how far the scaled history reaches
  // depends on the record, which the loading database holds.
  InDomain(scaleLine, "scaling factor", l.scale, ScalingFactorOutside(l.scale, 0, 0));
  InDomain(scaleLine, "first scaling-factor limit", l.scaleMin,
           ScalingFactorOutside(l.scaleMin, 0, 0));
  InDomain(scaleLine, "second scaling-factor limit", l.scaleMax,
           ScalingFactorOutside(l.scaleMax, 0, 0));
  job.notch.kt = rv.nominalKt;
  job.notch.residualStress = rv.nominalResidualStress;
  if (l.source == 2) {
    p.loadingKind = engine::loading_kind::kConstant;  // the file holds no history or spectrum
    l.record = 0;
  }
}

// The random variables and the Monte Carlo options.
void ReadRandomData(TextFileReader& r, State& job) {
  engine::NotchProblemDefinition& p = job.problem;
  simulation::NotchRandomVariables& rv = job.randomVariables;
  simulation::NotchSimulationState& sim = job.simulation;
  Txt(r, "label of the random data");
  sim.algorithmTag = Txt(r, "algorithm tag");
  sim.fatigueLimitTag = Txt(r, "fatigue-limit tag");
  std::array<int, kSlotLines + 1> slotLines{};
  for (int s = 1; s <= kSlotLines; ++s) {
    const std::string of = " of " + SlotName(s);
    // K' alone may depend on Sf' and ef' (-1).
    rv.type[s] = Int(r, "distribution type" + of, s == simulation::slot::kCyclicCoefficient ? -1 : 0,
                     simulation::distribution::kUniform);
    slotLines[s] = r.ItemLine();
    rv.cov[s] = Single(r, "C.O.V." + of);
    rv.xMin[s] = Single(r, "Xmin" + of);
    rv.xMax[s] = Single(r, "Xmax" + of);
    rv.a[s] = Single(r, "A" + of);
    rv.b[s] = Single(r, "B" + of);
  }
  p.runKind = Int(r, "run kind", 1, 2);
  sim.samplesRequested = Item(r, "number of simulations", [&] { return r.InputInt32(); });
  {
    namespace rt = platform::runtime;
    if (sim.samplesRequested < rt::kMinimumSampleSize ||
        sim.samplesRequested > rt::kLargestSampleSize)
      Corrupted(r, "number of simulations " + std::to_string(sim.samplesRequested) +
                       " is not between " + std::to_string(rt::kMinimumSampleSize) + " and " +
                       std::to_string(rt::kLargestSampleSize));
  }
  sim.plotChoice = Int(r, "diagram", 0, 1);
  sim.fitType = Int(r, "fit", simulation::fit::kNone, simulation::fit::kWeibull);
  sim.targetReliability = Double(r, "target reliability");
  // The reliability and the cut-off as the readouts of the results page take them.
  InDomain(r.ItemLine(), "target reliability", sim.targetReliability,
           common::stats::TargetReliabilityOutside(sim.targetReliability));
  sim.fitCutOff = Single(r, "cut-off life");
  InDomain(r.ItemLine(), "cut-off life", sim.fitCutOff,
           common::stats::CutOffLifeOutside(sim.fitCutOff));
  rv.nominalScale = Single(r, "nominal load multiplier");
  AboveZero(r.ItemLine(), "nominal load multiplier", rv.nominalScale);
  rv.correlated = Int(r, "correlation flag", 0, 1);
  CheckRandomVariables(rv, slotLines);
  sim.randomStart = Int(r, "Random Start", 0, 1);
  sim.neglectFatigueLimit = Int(r, "Neglect the Fatigue Limit", 0, 1);
  sim.neglectFatigueLimitCopy = Int(r, "Neglect the Fatigue Limit", 0, 1);
  sim.nFlag = Int(r, "N", 0, 1);
  sim.fastSimulation = Int(r, "Fast Simulation Algorithm", 0, 1);
  rv.loadMultiplier = rv.nominalScale;
}

// The pending options take the committed codes, and the option tags follow them.
void CommitReadOptions(State& job) {
  engine::NotchProblemDefinition& p = job.problem;
  const NotchSelectedLoading& l = job.loading;
  p.pending.caseKind = p.caseKind;
  p.pending.loadingKind = p.loadingKind;
  p.pending.analysisLevel = p.analysisLevel;
  p.pending.localRule = p.localRule;
  p.pending.meanStressModel = p.meanStressModel;
  p.pending.planeCode = p.planeCode;
  p.pending.sectionLoading = p.sectionLoading;
  p.pending.choice = p.caseKind == engine::case_kind::kMasterCurve ? p.variedParameter : p.runKind;
  p.inputKind = l.kindText;
  engine::SetOptionTags(p);
}

}  // namespace

std::optional<std::string> HistoryScalingRefusal(const NotchSelectedLoading& l, float historyMax,
                                                 float historyMin) {
  const std::pair<const char*, float> factors[] = {{"scaling factor", l.scale},
                                                   {"first scaling-factor limit", l.scaleMin},
                                                   {"second scaling-factor limit", l.scaleMax}};
  for (const auto& [name, k] : factors) {
    if (const auto broken = ScalingFactorOutside(k, historyMax, historyMin)) {
      return std::string(kJobFileCorrupted) + "\n" +
             platform::runtime::FileValueRefusal(kScalingFactorLine, name,
                                                 platform::runtime::NumberText(k),
                                                 platform::runtime::IncorrectData(*broken));
    }
  }
  return std::nullopt;
}

void ReadJobFile(const std::filesystem::path& path, State& state) {
  TextFileReader r(path);  // throws with the file's own text
  State job = state;
  ReadAnalysisOptions(r, job);
  ReadMaterial(r, job);
  ReadLoading(r, job);
  ReadRandomData(r, job);
  CommitReadOptions(job);
  state = std::move(job);
}

}  // namespace tiven::databases
