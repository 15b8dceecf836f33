/*
 * Prints the summary of a notch analysis as text in fixed columns: banner, material, loading and
 * options, then the life of the run or the table of a master curve. WriteSummaryReport gathers the
 * records into one context and calls the section writers in printed order, for file and page
 * alike. The head printed to memory also serves as a fingerprint of the inputs, compared with the
 * text kept for a simulation. Printing is not read-only: a probabilistic single run stores its
 * lives in the result. The file and paper entry points turn exceptions into a message and reset
 * the control output destination.
 */
#include "tiven/shell/summary_report.h"

#include <cmath>
#include <utility>

#include "platform/draw/target_print_line.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace {

namespace rt = platform::runtime;
using rt::Format;
using rt::PrintLine;

const std::string kRule43(43, '-');

// A life at or above 9.9E+29 stands for the infinite life of a run without damage (1E+30).
bool IsInfiniteLife(float life) { return life >= 9.9e29f; }

// The report's layout: the file starts its lines at column 15, the page at column 20 and
// places its right-hand values five columns further on.
class ReportWriter {
 public:
  ReportWriter(PrintLine& line, SummaryForm form) : line_(line), paper_(form == SummaryForm::kPaper) {}

  bool paper() const { return paper_; }
  int indent() const { return paper_ ? 20 : 15; }

  // One line of text from the indent.
  void Line(const std::string& text) {
    line_.Tab(indent());
    line_.Print(text);
    line_.EndLine();
  }
  void Empty(int count = 1) {
    for (int i = 0; i < count; ++i) line_.EndLine();
  }
  // The start of a line at the indent, left open.
  void Begin(const std::string& text) {
    // The line stays open so that At, Put and Number can add pieces to it; each Begin needs an End
    // before the next line starts.
    line_.Tab(indent());
    line_.Print(text);
  }
  // A piece at a column of the open line (file column, page column).
  void At(int fileColumn, int paperColumn, const std::string& text) {
    // Columns count from the start of the line, not from the indent: a caption begun at 15 and a
    // value placed at 43 lie on the same scale.
    line_.Tab(paper_ ? paperColumn : fileColumn);
    line_.Print(text);
  }
  void Put(const std::string& text) { line_.Print(text); }
  template <typename T>
  void Number(T value) {
    line_.PrintNumber(value);
  }
  void End() { line_.EndLine(); }

 private:
  PrintLine& line_;
  bool paper_;
};

// The slot indexes the type and cov arrays together, without a range check. Callers ask for a tag
// only in a probabilistic run.
std::string Tag(const State& state, std::int16_t slot) {
  const auto& rv = state.randomVariables;
  return simulation::DistributionTagNotch(rv.type[slot], rv.cov[slot]);
}

// An unknown kind gives an empty name rather than an error, so the loading heading then ends in
// "()".
const char* KindName(std::int16_t kind) {
  switch (kind) {
    case engine::loading_kind::kHistory:
      return "History";
    case engine::loading_kind::kSpectrum:
      return "Spectrum";
    case engine::loading_kind::kConstant:
      return "Const.Ampl.";
    default:
      return "";
  }
}

// Stops the report with an overflow error where a calculation has left infinity or not-a-number,
// so that no such value is formatted as a material constant.
void CheckFinite(double value) {
  if (!std::isfinite(value)) throw rt::RuntimeError(rt::RuntimeError::kOverflow);
}

// What every section of the summary reads: the writer, the records and the problem's kind.
struct SummaryContext {
  // The references point into the caller's writer, line and records, so a context must not outlive
  // the WriteSummaryReport call that builds it. A const context still lets a section change the
  // State behind it, which WriteRunLife relies on.
  ReportWriter& w;
  PrintLine& line;
  State& state;
  float sf;  // the stress unit's factor
  const std::string& stressCaption;
  bool master, probabilistic;
  std::int16_t varied, kind;
  // Checked against 0 to kMaxRecords before the context is built; the sections index the loading
  // database arrays with it without another check. 0 is accepted and reads slot 0 of those arrays.
  int r;  // the loading record
  // Belongs with unitCaption: SetLoadingInputUnits sets the two together, so a value multiplied by
  // this factor must be printed beside that caption and not beside stressCaption.
  float loadingFactor;
  const std::string& unitCaption;
};

// The banner and the subject.
void WriteBanner(const SummaryContext& c) {
  ReportWriter& w = c.w;
  PrintLine& line = c.line;
  const bool master = c.master;
  const auto& problem = c.state.problem;
  w.Empty(w.paper() ? (master ? 1 : 2) : (master ? 2 : 4));
  w.Line(kRule43);
  // Centres the 27 characters under the 43 dashes: 15 + (43 - 27) / 2 = 23 in the file. The page,
  // indented to 20, uses 29.
  line.Tab(w.paper() ? 29 : 23);
  line.Print("PROGRAM  >>> T I V E N <<< ");
  line.EndLine();
  w.Line(kRule43);
  w.Empty();
  w.Line("SUBJECT:   " + problem.subject);
  w.Empty(w.paper() ? (master ? 1 : 2) : 2);
}

// The material data, with the tags of its random variables in a probabilistic run.
void WriteMaterial(const SummaryContext& c) {
  ReportWriter& w = c.w;
  const State& state = c.state;
  const auto& problem = state.problem;
  const auto& material = state.material;
  const auto& rv = state.randomVariables;
  const float sf = c.sf;
  const std::string& stressCaption = c.stressCaption;
  const bool master = c.master, probabilistic = c.probabilistic;
  w.Line("MATERIAL DATA:  " + material.name);
  w.Line("--------------");
  // Stresses are multiplied by sf only as they are printed; the material record keeps its own
  // unit, so printing twice or after a unit switch does not scale it again.
  w.Line("Modulus of Elasticity " + stressCaption + "      E = " +
         Format(material.modulus * sf, "#######"));
  if (problem.planeCode == engine::plane_code::kPlaneStrain) {
    w.Line("Poisson's Ratio                  v =   " + Format(material.poissonRatio, "0.0#"));
  }
  w.Line("Cyclic Yield Strength " + stressCaption + "     Sy = " +
         Format(material.cyclicYield * sf, "####.0#"));
  double kPrime = static_cast<double>(rv.nominalKPrime) * sf;
  const std::int16_t kPrimeType = rv.type[simulation::slot::kCyclicCoefficient];
  // A dependent K' is not taken from its own nominal value but follows from the other constants as
  // Sf' / ef'^n'. With Sf' 1000, ef' 0.234 and n' 0.2 the power is about 0.748, which gives a K'
  // of about 1337 even where the stored nominal is 1000.
  if (probabilistic && kPrimeType == simulation::distribution::kDependent) {
    kPrime = rv.nominalStrengthCoefficient /
             std::pow(static_cast<double>(rv.nominalDuctilityCoefficient),
                      static_cast<double>(material.cyclicExponent)) *
             sf;
  }
  // A nominal ef' of 0 with positive Sf' and n' makes the divisor above 0 and the quotient
  // infinite. The exception ends the report here, with the banner and the first material lines
  // already sent to the line writer.
  CheckFinite(kPrime);
  w.Begin("Cyclic Strength Coeff. " + stressCaption + "     K'= " + Format(kPrime, "####.0 "));
  if (probabilistic) w.Put(Tag(state, simulation::slot::kCyclicCoefficient));
  w.End();
  w.Line((w.paper() ? "Cyclic Strain Hardening Exp.     n'= "
                    : "Cyclic Strain Hardening Exp.     n'=  ") +
         Format(material.cyclicExponent, "0.###"));
  if (!w.paper() || !master) w.Empty();
  // The star follows the tags of both Sf' and ef' when the two are flagged as correlated. In a
  // deterministic run it stays empty even if the flag is set, since no tags are printed.
  const std::string star = probabilistic && rv.correlated == 1 ? "*" : "";
  w.Begin("Fatigue Strength Coeff." + stressCaption + "    Sf'= " +
          Format(rv.nominalStrengthCoefficient * sf, w.paper() ? "####.0# " : "####.0#  "));
  if (probabilistic) w.Put(Tag(state, simulation::slot::kStrengthCoefficient) + star);
  w.End();
  // b as entered; the modified curve keeps it apart from the b in use.
  const float b = material.enteredStrengthExponent.value_or(material.strengthExponent);
  w.Line("Fatigue Strength Exponent        b = " + Format(b, "#0.0##"));
  w.Begin("Fatigue Ductility Coeff.        ef'=  " +
          Format(rv.nominalDuctilityCoefficient, "#0.0## "));
  if (probabilistic) w.Put(Tag(state, simulation::slot::kDuctilityCoefficient) + star);
  w.End();
  w.Line("Fatigue Ductility Exponent       c = " + Format(material.ductilityExponent, "#0.0##"));
  w.Line((w.paper() ? "Fatigue Limit at Revers.[cyc]    2No =  "
                    : "Fatigue Limit at Revers.[cyc]  2No =  ") +
         ReversalsText(material.reversalsAtFatigueLimit));
  w.Empty();
}

// The loading data of a history, a spectrum or a constant amplitude.
void WriteLoading(const SummaryContext& c) {
  ReportWriter& w = c.w;
  const State& state = c.state;
  const auto& loading = state.loading;
  const auto& db = state.loadingDatabase;
  const auto& result = state.result;
  const bool master = c.master, probabilistic = c.probabilistic;
  const std::int16_t varied = c.varied, kind = c.kind;
  const int r = c.r;
  const float loadingFactor = c.loadingFactor;
  const std::string& unitCaption = c.unitCaption;
  w.Line("LOADING DATA: " + loading.title + " - (" + KindName(kind) + ")");
  w.Line("-------------");
  if (probabilistic) {
    w.Begin("Scaling factor");
    // The nominal multiplier is fixed text, 1.0; only the tag behind it comes from the records.
    w.At(43, 49, (w.paper() ? "    k =  1.0 " : "   k =  1.0 ") +
                     Tag(state, simulation::slot::kLoadMultiplier));
    w.End();
  }
  const bool overLoadLevel = master && varied == engine::varied_parameter::kLoadLevel;
  if (kind == engine::loading_kind::kHistory) {
    w.Begin("No. of Points");
    w.At(43, 48, " NOP =  " + Format(db.historyPoints[r], "######"));
    w.End();
    // In a sweep over the load level the scaling factor is itself the parameter, so the extremes
    // are those of the unscaled history and the RSF line below reads PAR. Otherwise they are
    // scaled by the one factor of the run.
    const float k = overLoadLevel ? 1.0f : loading.scale;
    float smax = k * db.historyMax[r];
    float smin = k * db.historyMin[r];
    // A negative factor mirrors the history and turns its maximum into the minimum. Extremes of
    // 100 and -50 with k = -2 give -200 and 100; without the swap Smax would be printed below
    // Smin.
    if (k < 0) std::swap(smax, smin);
    w.Begin(loading.kindText + "MAX " + unitCaption);
    w.At(43, 48, "Smax =  " + Format(smax * loadingFactor, "####0.0"));
    w.End();
    w.Begin(loading.kindText + "MIN " + unitCaption);
    w.At(43, 48, "Smin =  " + Format(smin * loadingFactor, "####0.0"));
    w.End();
    if (overLoadLevel) {
      w.Begin("Rescale Factor");
      w.At(43, 48, " RSF =  PAR");
      w.End();
    }
  } else if (kind == engine::loading_kind::kSpectrum || kind == engine::loading_kind::kConstant) {
    if (kind == engine::loading_kind::kSpectrum) {
      w.Begin("No. of Cycles");
      w.At(43, 48, "   N =  " + Format(result.cyclesPerBlock, "######"));
      w.End();
      w.Begin("No. of Levels");
      w.At(43, 48, "  NL =  " + Format(loading.levelCount, "######"));
      w.End();
    }
    // The range/amplitude option follows the minimum-or-mean choice of the loading windows.
    const std::int16_t option =
        loading.rangeCode == databases::range_code::kFromMinimum ? 1 : 2;
    // The option chooses the wording here and is the divisor of the value below. A stored range of
    // 100 is printed as a Range of 100 with option 1 and as an Amplitude of 50 with option 2.
    w.Begin(loading.kindText + (option == 1 ? "Range" : "Amplitude") + " " + unitCaption);
    w.At(42, 47, "SSmax =  ");
    const bool rangeIsPar =
        master && (varied == engine::varied_parameter::kLoadLevel ||
                   varied == engine::varied_parameter::kResidualStress);
    // The single value of a single case stands in the upper range limit, as the range box
    // stores it; a master curve over Kt keeps the range there too.
    w.Put(rangeIsPar ? std::string("PAR")
                     : Format(static_cast<double>(loading.rangeMax) * loadingFactor / option,
                              "####0.0"));
    w.End();
    // The meaning of loading.base follows the same choice: it holds the mean when the range lies
    // about the mean, and the minimum when the range is counted from it.
    if (option == 2) {
      w.Line(loading.kindText + "Mean " + unitCaption + "          Smean =  " +
             Format(loading.base * loadingFactor, "####0.0"));
    } else {
      w.Line(loading.kindText + "Min " + unitCaption + "           Smin =  " +
             Format(loading.base * loadingFactor, "####0.0"));
    }
    // The remark is filled when a database record is taken as the loading, so it is printed only
    // for a loading from the database whose record also has a history.
    if (db.historyPoints[r] > 0 && loading.source == 1) {
      w.Line("Rainflow MSE:  " + loading.meanStressRemark);
    }
  }
}

// The options and the notch data.
void WriteOptions(const SummaryContext& c) {
  ReportWriter& w = c.w;
  const State& state = c.state;
  const auto& problem = state.problem;
  const auto& display = state.display;
  const auto& material = state.material;
  const auto& rv = state.randomVariables;
  const float sf = c.sf;
  const std::string& stressCaption = c.stressCaption;
  const bool master = c.master, probabilistic = c.probabilistic;
  const std::int16_t varied = c.varied;
  // b as entered; the modified curve keeps it apart from the b in use.
  const float b = material.enteredStrengthExponent.value_or(material.strengthExponent);
  w.Empty();
  // The tags are stored texts and are not derived here. After a change of the options they must be
  // set again, as SetJobFileOptionTags does for a job file, or this line names the former options.
  w.Line("OPTIONS: " + problem.levelTag + problem.planeTag +
         (w.paper() ? problem.localRuleTagPrint : problem.localRuleTag) + problem.meanStressTag);
  w.Line("--------");
  // Exact comparison of the floats is enough: without an entered exponent b is a copy of
  // strengthExponent and equal to it, so the two differ only when an entered value is kept beside
  // another one in use.
  w.Line(material.strengthExponent == b ? "Strain-Life curve not modified"
                                        : "Strain-Life curve modified");
  if (w.paper()) w.Empty();
  const std::int16_t level = problem.analysisLevel;
  // The two notch lengths are printed only for bending, and then only at the nominal and local
  // elastic levels. Like the stresses, they are converted by the display factor on printing only.
  if (problem.sectionLoading == engine::section_loading::kBending &&
      (level == engine::analysis_level::kNominal ||
       level == engine::analysis_level::kLocalElastic)) {
    const auto& lengthCaption = display.lengthUnit;
    w.Line("Dist. N.Tip-N.Ax.[" + lengthCaption + "]           Lo =" +
           Format(state.notch.neutralAxisDistance * display.lengthFactor, "###0.0###"));
    w.Line("Notch Tip Radius [" + lengthCaption + "]           Ro =" +
           Format(state.notch.notchRadius * display.lengthFactor, "###0.0###"));
  }
  w.Begin("Residual Stress " + stressCaption + "           Sr = ");
  if (master && varied == engine::varied_parameter::kResidualStress) {
    w.Put(w.paper() ? " PAR" : "PAR");
  } else {
    w.Put(Format(rv.nominalResidualStress * sf, "###0.0# "));
    if (probabilistic) w.Put(Tag(state, simulation::slot::kResidualStress));
  }
  w.End();
  if (level == engine::analysis_level::kNominal) {
    w.Begin("Stress Concentr. Factor         Kt = ");
    if (master && varied == engine::varied_parameter::kStressConcentration) {
      w.Put(" PAR");
    } else {
      w.Put(Format(rv.nominalKt, "#0.0## "));
      if (probabilistic) w.Put(Tag(state, simulation::slot::kStressConcentration));
    }
    w.End();
  }
}

// The table of a master curve: the parameter and the life of every point.
void WriteMasterCurveLives(const SummaryContext& c) {
  ReportWriter& w = c.w;
  const State& state = c.state;
  const auto& result = state.result;
  const std::int16_t varied = c.varied, kind = c.kind;
  const float loadingFactor = c.loadingFactor;
  const std::string& unitCaption = c.unitCaption;
  // A sweep of n steps has n + 1 points: 10 steps give the rows 1 to 11. The arrays are read from
  // index 1, so the number of points must stay below the number of slots, and a table without
  // points is refused as well.
  const int points = result.masterCurveSteps + 1;
  if (points < 1 || points >= engine::kMasterCurveSlots) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  }
  // Under a history the load level is a scaling factor without a unit, so it gets no caption and
  // three decimals; a stress parameter gets its caption and one decimal.
  const bool stressParameter =
      (varied == engine::varied_parameter::kLoadLevel && kind != engine::loading_kind::kHistory) ||
      varied == engine::varied_parameter::kResidualStress;
  // Sr is a stress also under a strain loading: the stress unit's caption and factor; a
  // load level takes the loading's.
  const bool sr = varied == engine::varied_parameter::kResidualStress;
  const std::string& parameterCaption = sr ? state.display.stressLabel : unitCaption;
  const double stressFactor = sr ? state.display.stressFactor : loadingFactor;
  w.Line(kRule43);
  w.Begin(std::string(" PAR ") + (stressParameter ? parameterCaption : std::string()));
  w.At(49, 54, std::string("N") + engine::LifeUnitText(result.lifeUnit));
  w.End();
  w.Line(kRule43);
  // Checked once before the loop, as every row divides by this value. The heading has been printed
  // by then, so a refused table leaves its heading in the output.
  if (result.parameterDivisor == 0) throw rt::RuntimeError(11, "Division by zero");
  // A stress parameter is shown in the unit of the heading, the loading's current one, with
  // the loading's current factor (the one the diagram took when it was drawn, unless the unit
  // system was switched since, which leaves the diagram's factor behind).
  const double factor = stressParameter ? stressFactor : result.parameterFactor;
  for (int i = 1; i <= points; ++i) {
    // The stored parameter is brought to the shown one by divisor and factor: 200 with a divisor
    // of 2 and a factor of 1 appears as 100.0.
    const double parameter =
        static_cast<double>(result.masterParams[i]) / result.parameterDivisor * factor;
    w.Begin("");
    w.At(15, 20, Format(parameter, stressParameter ? "###0.0" : "##0.000"));
    // The test for infinity uses the stored life, before the unit factor is applied. With a factor
    // of 0.001 the value 1E+30 would become 1E+27, fall below the limit of 9.9E+29 and be printed
    // as a finite life.
    const float life = result.masterLives[i];
    w.At(46, 52, !IsInfiniteLife(life) ? Format(static_cast<double>(life) * result.lifeUnitFactor,
                                         "0.0####E+##")
                                : std::string(" infinite"));
    w.End();
  }
  w.Line(kRule43);
}

// The life of a single run: the Monte Carlo lines of a probabilistic one, then the life in
// cycles, blocks and hours (kept in the result's lives per unit).
void WriteRunLife(const SummaryContext& c, const std::string& fitCaption) {
  ReportWriter& w = c.w;
  State& state = c.state;
  const auto& db = state.loadingDatabase;
  auto& result = state.result;
  const bool probabilistic = c.probabilistic;
  const std::int16_t kind = c.kind;
  const int r = c.r;
  const float recordTime = db.recordTime[r];
  if (probabilistic) {
    const auto& sim = state.simulation;
    w.Line("MCS: " + sim.fatigueLimitTag + sim.algorithmTag);
    w.Begin("Sampling: S =");
    w.Number(sim.sampleCounter);
    w.End();
    w.Line(fitCaption);
    w.Line("Failure Probability: Pf = " + Format(1.0 - sim.targetReliability, "0.00#E+##"));
    // A target life of 0 has to be caught before it becomes the divisor of the scatter factor. The
    // explanation travels as the text of the exception, and the file and paper entry points show
    // it as their message.
    if (const std::optional<std::string> why = NoLifeAtFailureProbability(state)) {
      throw rt::RuntimeError(11, *why);
    }
    // An infinite reference life To (the sentinel of a run without damage) has no finite
    // ratio to T: the factor is given in words.
    w.Line("Scatter Factor:      SF = " +
           (IsInfiniteLife(result.referenceLife)
                ? std::string("infinite")
                : Format(static_cast<double>(result.referenceLife) / sim.targetLife,
                         "###0.00#")));
    // T counts blocks, and the record time enters as minutes per block. With T = 1000, 50 cycles
    // per block and a record time of 3 the three lives are 50000 cycles, 1000 blocks and 50 hours.
    // They overwrite the lives held in the result; a deterministic run prints those as they stand.
    const double t = sim.targetLife;
    result.lifePerUnit[1] = t * result.cyclesPerBlock;
    result.lifePerUnit[2] = t;
    result.lifePerUnit[3] = t * recordTime / 60.0;
  }
  // The life printed is T of a probabilistic run, whatever the reference run found; the
  // life of the run otherwise.
  const bool finite = probabilistic ? !IsInfiniteLife(state.simulation.targetLife)
                                    : result.infiniteFlag != 1;
  w.Empty();
  w.Line("No. of Cycles:   N = " +
         (finite ? Format(result.lifePerUnit[1], "0.0###0E+##") : std::string("INFINITE...")));
  // Rests on the numeric order of the loading kinds: those below kConstant get the line of blocks.
  // Hours need a positive record time as well, and an infinite life gets neither line.
  if (kind < engine::loading_kind::kConstant && finite) {
    w.Line("No. of Blocks:  BL = " + Format(result.lifePerUnit[2], "0.0###0E+##"));
    if (recordTime > 0) {
      w.Line("No. of Hours:    T = " + Format(result.lifePerUnit[3], "0.0###0E+##"));
    }
  }
}

}  // namespace

// Gives the reason why a probabilistic single case has no life at the chosen failure probability,
// or nothing when the question does not arise. A target life of exactly 0 is the mark; the
// probability shown is one minus the target reliability, so 0.99 gives 0.01.
std::optional<std::string> NoLifeAtFailureProbability(const State& state) {
  const auto& sim = state.simulation;
  if (state.problem.runKind != engine::run_kind::kProbabilistic ||
      state.problem.caseKind != engine::case_kind::kSingleCase || sim.targetLife != 0) {
    return std::nullopt;
  }
  return "The life at Pf = " + Format(1.0 - sim.targetReliability, "0.00#E+##") +
         " is a 1-cycle life: " + rt::NumberText(std::int64_t{sim.oneCycleCount}) + " of " +
         rt::NumberText(std::int64_t{sim.sampleCounter}) +
         " samples reached the fatigue strength (Sf' or ef') at the notch. There is no "
         "life T and no scatter factor To / T at this failure probability.";
}

// Prints the sections straight to the line writer, so an exception leaves the part before it
// already written. The state is not const because the life section of a probabilistic run stores
// its lives there.
void WriteSummaryReport(PrintLine& line, State& state, SummaryForm form, bool headOnly,
                        const std::string& fitCaption) {
  ReportWriter w(line, form);
  const auto& problem = state.problem;
  const auto& display = state.display;
  const auto& loading = state.loading;
  const int r = loading.record;
  if (r < 0 || r > common::loadingdb::kMaxRecords) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  }
  // The values are matched to the members by position. The two floats, the two captions, the two
  // flags and the two 16-bit codes could each be exchanged without a compiler error, so a change
  // in the struct's order must be repeated here.
  const SummaryContext c{w,
                         line,
                         state,
                         display.stressFactor,
                         display.stressLabel,
                         problem.caseKind == engine::case_kind::kMasterCurve,
                         problem.runKind == engine::run_kind::kProbabilistic,
                         problem.variedParameter,
                         problem.loadingKind,
                         r,
                         loading.inputDisplayFactor,
                         loading.inputLabel};

  WriteBanner(c);
  WriteMaterial(c);
  WriteLoading(c);
  WriteOptions(c);
  // The head alone changes nothing in the state, which lets SummaryInputsText print it for a
  // comparison without disturbing the stored lives.
  if (headOnly) return;

  // The fatigue life.
  w.Empty();
  w.Line("FATIGUE LIFE:");
  if (!c.master) {
    w.Line("-------------");
    if (!c.probabilistic) {
      w.Line("Total Damage:    D = " + Format(state.result.damagePerBlock, "0.0###E+##"));
    }
  } else {
    WriteMasterCurveLives(c);
  }
  if (!c.master) WriteRunLife(c, fitCaption);
}

std::string SummaryInputsText(State& state) {
  rt::StringPrintLine line;
  try {
    WriteSummaryReport(line, state, SummaryForm::kFile, true);
  } catch (const rt::RuntimeError&) {
    // A head that cannot be printed yields an empty text. McsSummaryPrintable asks for a kept text
    // that is not empty, so such a failure can never count as a match.
    return {};
  }
  std::string text;
  for (const std::string& l : line.lines()) text += l + '\n';
  return text;
}

// The summary of a simulation may be printed only while the head printed now equals the one kept
// with the run. Captions are part of that text, so another unit caption counts as a difference
// too. Results read from a file are ruled out before any comparison.
bool McsSummaryPrintable(State& state) {
  const std::string& runInputs = state.simulation.runInputsText;
  return state.simulation.resultsFromFile != 1 && !runInputs.empty() &&
         SummaryInputsText(state) == runInputs;
}

void PrintControlOutputIntro(rt::PrintLine& line, const std::string& stressCaption) {
  // The array is the layout itself: an empty entry becomes a blank line, and a text starts at
  // column 15 like the lines of the summary file.
  const std::string texts[6] = {"",
                                "",
                                ">> CONTROL OUTPUT for LOCAL STRESS/STRAIN <<",
                                "",
                                "Units:  Stress " + stressCaption + ",  Strain: [\u00B5str]",
                                ""};
  for (const std::string& text : texts) {
    if (!text.empty()) {
      line.Tab(15);
      line.Print(text);
    }
    line.EndLine();
  }
}

// Destination 3 writes the head only and hands the open file to the caller, who then owns it and
// can go on writing. Null comes back both after a complete summary and after a failure; the
// failure is told by its message and by the destination set to 0.
std::unique_ptr<rt::TextFileWriter> WriteResultSummaryFile(const std::filesystem::path& path,
                                                           State& state, rt::Prompter& prompter,
                                                           const std::string& fitCaption) {
  const bool headOnly = state.ui.controlOutputDestination == 3;
  std::string failure;
  try {
    auto file = std::make_unique<rt::TextFileWriter>(path);
    WriteSummaryReport(*file, state, SummaryForm::kFile, headOnly, fitCaption);
    if (headOnly) return file;
    // Closed inside the try block, so that an error thrown on closing is reported like one thrown
    // while writing.
    file->Close();
    return nullptr;
  } catch (const rt::RuntimeError& error) {
    failure = error.message();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  prompter.Message(failure, kSummaryFileErrorTitle, rt::Icon::Exclamation);
  state.ui.controlOutputDestination = 0;
  return nullptr;
}

bool PrintResultSummary(platform::draw::DrawTarget& printer, State& state, rt::Prompter& prompter,
                        const std::string& fitCaption) {
  // An inch has 1440 twips and 25.4 mm, so a millimetre is about 56.7 twips and a page 11906 twips
  // wide measures 210 units.
  constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
  std::string failure;
  try {
    printer.Scale(0, 0, printer.SurfaceWidthTwips() / kTwipsPerMillimetre,
                  printer.SurfaceHeightTwips() / kTwipsPerMillimetre);
    platform::draw::Font font;
    // A fixed-pitch font is needed: the values line up through blanks inside the captions and
    // through columns counted in characters.
    font.name = "Courier";
    font.size = 10;
    printer.SetFont(font);
    printer.SetForeColor(platform::draw::kBlack);
    const bool master = state.problem.caseKind == engine::case_kind::kMasterCurve;
    // The start height is in millimetres of the scale set above, so the scale has to come first. A
    // master curve starts 10 mm higher than a single case.
    printer.MoveTo(0, master ? 20 : 30);
    platform::draw::TargetPrintLine line(printer);
    // Destination 2 is the paper's request for the head alone, as 3 is the file's.
    WriteSummaryReport(line, state, SummaryForm::kPaper, state.ui.controlOutputDestination == 2,
                       fitCaption);
    return true;
  } catch (const rt::RuntimeError& error) {
    failure = error.message();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  prompter.Message(failure, kSummaryPaperErrorTitle, rt::Icon::Exclamation);
  // Clearing the destination keeps a failed summary from still being marked as the target of the
  // control output; the same is done when the file fails.
  state.ui.controlOutputDestination = 0;
  return false;
}

}  // namespace tiven::shell
