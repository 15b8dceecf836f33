#include "kavro/loading/job_file.h"

#include <array>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "kavro/engine/growth_law_table.h"
#include "kavro/geometry/crack_size_limits.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/component_geometry.h"
#include "kavro/inputs/domain_rules.h"
#include "common/loadingdb/first_characters.h"
#include "common/loadingdb/loading_database_file.h"
#include "kavro/loading/read_loading_database.h"
#include "kavro/material/fcg_material_database_file.h"
#include "platform/runtime/field_rule.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/sample_size.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::loading {

using common::loadingdb::FirstCharacters;

namespace fs = std::filesystem;
namespace rt = platform::runtime;

namespace {

constexpr char kAnalysisOptions[] = "Analysis options";
constexpr char kMaterialData[] = "Material data";
constexpr char kLoadingData[] = "Loading data";
constexpr char kCrackLoading[] = "Crack loading";
constexpr char kRandomData[] = "Random data";
constexpr char kGeometry[] = "Geometry";

constexpr int kSlotLines = 9;     // random-variable slots 1 to 9
constexpr int kOldSlotLines = 8;  // layout 0 and older: slots 1 to 8
constexpr int kMaxSegments = 4;
constexpr int kGammaSegments = 2;  // segments that carry a gamma line
constexpr int kLastBatch = 20;
constexpr int kLastSetColumn = 5;
constexpr int kLastLaw = engine::kGrowthLawCount - 1;
constexpr std::int16_t kPointTableKind = 2;  // crack-loading kind 2: a point table

// What the program can hold of the counts a job file brings. A constant amplitude is written
// out as 2 N + 1 reversals and two cycle tables of N entries (16 bytes a cycle): ten million
// cycles a block keep that near 160 MB and every reversal index well inside 32 bits. The
// block volume of a database spectrum is taken over as it is, so the bound is far above the
// 10 to 1000 cycles the block-volume box takes.
constexpr std::int32_t kMaxBlockCycles = 10'000'000;
// The geometry picker takes W (Ri) and t from 0.025 mm on.
constexpr double kMinDimension = 0.025;
constexpr char kMinDimensionText[] = "0.025 mm";

// A value outside the range an item may hold: the error names it.
[[noreturn]] void OutOfRange(const char* what, long long value, int low, int high) {
  throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                         std::string("The ") + what + " " + std::to_string(value) + " is outside " +
                             std::to_string(low) + " to " + std::to_string(high) + ".");
}

template <typename T>
T Check(T value, int low, int high, const char* what) {
  if (value < low || value > high) OutOfRange(what, value, low, high);
  return value;
}

// A dimension below its smallest value (or not a number at all): the error names it.
void CheckAtLeast(double value, double low, const char* lowText, const char* what) {
  if (!(value >= low) || !std::isfinite(value)) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           std::string("The ") + what + " " + rt::NumberText(value) +
                               " is below " + lowText + ".");
  }
}

// A factor that must not be 0 (or, with `positive`, must be above 0).
void CheckFactor(double value, bool positive, const char* what) {
  const bool fits = std::isfinite(value) && (positive ? value > 0 : value != 0);
  if (!fits) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           std::string("The ") + what + " " + rt::NumberText(value) +
                               (positive ? " is not above 0." : " is 0."));
  }
}

// The values whose input boxes refuse some of them: the job takes what the box takes, by the
// same rule (kavro/inputs/domain_rules.h), so that no job runs with a value the user could not
// have typed. The error names the value and its domain, or the box's own refusal.
template <typename Io>
void CheckStressRatio(Io& io, float r) {
  if (inputs::StressRatioInDomain(r)) return;
  io.Fail("The stress ratio R " + rt::NumberText(r) + " is outside -1 <= R < 1.");
}

// A value refused with the condition its box shows: "<what> <value>: Sorry, Data Incorrect!
// <condition>" (the reader puts the line before it).
template <typename Io, typename T>
void CheckValue(Io& io, const char* what, T value, const std::optional<std::string>& broken) {
  if (broken) io.Refuse(what, rt::NumberText(value), rt::IncorrectData(*broken));
}

// A final crack above the largest crack takes the largest in the older layouts, as every commit
// of a geometry does (kavro/geometry/crack_size_limits.h): files of those layouts hold such
// final cracks. A job of the layout written now never holds one (the box and Calculate keep af
// within the largest), so there it is refused as the box refuses it.
template <typename Io>
void CheckCrackSizes(Io& io, int layout, int line, double ai, double& af,
                     const geometry::ComponentGeometry& g) {
  const double smallest = g.minCrackSize;
  const double largest = g.maxCrackSize;
  const inputs::CrackDomain initial = inputs::InitialCrackDomain(ai, smallest, largest);
  if (initial != inputs::CrackDomain::kInside) {
    io.Fail("The initial crack size " + rt::NumberText(ai) + " mm is outside " +
                rt::NumberText(smallest) + " mm <= ai < " + rt::NumberText(largest) + " mm.",
            line);
  }
  if constexpr (Io::kReading) {
    if (layout > kJobLayout &&
        inputs::FinalCrackDomain(af, ai, largest) == inputs::CrackDomain::kAbove) {
      af = largest;
    }
  }
  const inputs::CrackDomain final = inputs::FinalCrackDomain(af, ai, largest);
  if (final == inputs::CrackDomain::kAbove && std::isfinite(af)) {
    // The af box's refusal, in the file's millimetres.
    io.Refuse("the final crack size", rt::NumberText(af),
              rt::IncorrectData("(" + g.crackSizeName + " > " + rt::Format(largest, "###0.0###") +
                                "mm)"),
              line);
  }
  if (final != inputs::CrackDomain::kInside) {
    io.Fail("The final crack size " + rt::NumberText(af) + " mm is outside ai = " +
                rt::NumberText(ai) + " mm <= af <= " + rt::NumberText(largest) + " mm.",
            line);
  }
}

// The initial aspect ratio a/c and its limits (line 39): the limits as the geometry sets them,
// a/c within them as its box takes it.
template <typename Io>
void CheckAspectRatio(Io& io, int line, double ratio, const geometry::ComponentGeometry& g) {
  if (!inputs::AspectRatioLimitsInDomain(g.minAspectRatio, g.maxAspectRatio)) {
    io.Fail("The a/c limits " + rt::NumberText(g.minAspectRatio) + " and " +
                rt::NumberText(g.maxAspectRatio) + " are outside 0 <= smallest <= largest <= " +
                rt::NumberText(inputs::kLargestAspectRatioLimit) + ".",
            line);
  }
  const inputs::CrackDomain domain =
      inputs::AspectRatioDomain(ratio, g.minAspectRatio, g.maxAspectRatio);
  if (domain == inputs::CrackDomain::kInside) return;
  const std::string& n = g.crackShapeName;
  const std::string condition =
      domain == inputs::CrackDomain::kBelow
          ? "(" + n + " < " + rt::Format(g.minAspectRatio, "0.0#") + ")"
          : "(" + n + " > " + rt::Format(g.maxAspectRatio, "0.0#") + ")";
  io.Refuse("the aspect ratio", rt::NumberText(ratio), rt::IncorrectData(condition), line);
}

// The load-unit factor u of the SIF (line 5) as every commit of a geometry sets it: 1000 for a
// standard specimen (a load in kN on a specimen in mm), 1 for every other component. Any other
// value multiplies each stress intensity by a factor no geometry has (0 or -1 gave an infinite
// life, 1000 on a plate a critical crack of 0.001 mm). The category is read after it, so it is
// checked here, naming its own line.
template <typename Io>
void CheckSifUnitFactor(Io& io, int line, const geometry::ComponentGeometry& g) {
  const bool standard = g.category == geometry::category::kStandard;
  const std::int16_t expected = standard ? 1000 : 1;
  if (g.sifFactor == expected) return;
  io.Fail("The load-unit factor of the SIF " + std::to_string(g.sifFactor) + " is not " +
              std::to_string(expected) +
              (standard ? ", that of a standard specimen."
                        : " (1000 is that of a standard specimen alone)."),
          line);
}

// The largest crack (line 39 of the layout) as the geometry's own limits set it
// (geometry::SetCrackSizeLimits, from the category, crack case, W, t and weld size the file
// holds): above 0 and not beyond that bound (a largest crack of 1E+30 let a critical-crack
// search run to -1E+14 mm). A largest crack below the bound is taken: the dimensions may have
// been edited since the geometry was committed. Read after W, t and the weld dimensions, on
// reading only (the state written is the committed one, whose W and t may differ from the
// shown ones the file holds).
template <typename Io>
void CheckLargestCrack(Io& io, int line, const geometry::ComponentGeometry& g) {
  geometry::ComponentGeometry limits = g;
  limits.committedWidth = g.width[g.category];
  limits.committedThickness = g.thickness[g.category];
  simulation::McsState mcs;
  engine::CrackSizeInputs crack;
  geometry::SetCrackSizeLimits(limits, mcs, crack);
  const double bound = limits.maxCrackSize;
  // The bound as the file prints it (15 significant digits) may read back a rounding above.
  const double largest = g.maxCrackSize;
  if (largest > 0 && largest <= bound * (1.0 + 1e-12)) return;
  io.Fail("The largest crack size " + rt::NumberText(largest) + " mm is outside 0 mm < amax <= " +
              rt::NumberText(bound) + " mm.",
          line);
}

template <typename Array>
int LastIndex(const Array& array) {
  return static_cast<int>(array.size()) - 1;
}

// Writes items of one line: numbers with their sign place and a trailing blank, texts in
// quotes; a carriage return between two items of which one is a text.
class JobWriter {
 public:
  static constexpr bool kReading = false;

  explicit JobWriter(rt::PrintLine& out) : out_(out) {}

  void Text(std::string& text) { Put(true, rt::QuotedText(text)); }
  void Label(const char* label) {
    std::string text = label;
    Text(text);
  }
  template <rt::NumberValue T>
  void Value(T& value) {
    Put(false, rt::PrintNumber(value));
  }
  template <typename T>
  void Checked(T& value, int low, int high, const char* what) {
    Check(value, low, high, what);
    Value(value);
  }
  template <typename T>
  void AtLeast(T& value, double low, const char* lowText, const char* what) {
    CheckAtLeast(value, low, lowText, what);
    Value(value);
  }
  template <typename T>
  void Factor(T& value, bool positive, const char* what) {
    CheckFactor(value, positive, what);
    Value(value);
  }
  void EndLine() {
    out_.EndLine();
    itemsOnLine_ = 0;
  }
  // A state the reader would refuse is not written: the reason, as the reader gives it without
  // a line.
  int Line() const { return 0; }
  [[noreturn]] void Fail(const std::string& reason, int = 0) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange, reason);
  }
  [[noreturn]] void Refuse(const std::string& what, const std::string& value,
                           const std::string& boxText, int = 0) {
    Fail(what + " " + value + ": " + boxText);
  }

 private:
  void Put(bool text, const std::string& written) {
    if (itemsOnLine_ > 0 && (text || lastWasText_)) out_.Print("\r");
    out_.Print(written);
    lastWasText_ = text;
    ++itemsOnLine_;
  }

  rt::PrintLine& out_;
  int itemsOnLine_ = 0;
  bool lastWasText_ = false;
};

// Reads the items in the same order; line ends are not needed between them. Every refusal
// names the line of the item that was read last (rt::TextFileReader::ItemLine).
class JobReader {
 public:
  static constexpr bool kReading = true;

  explicit JobReader(rt::TextFileReader& in) : in_(in) {}

  void Text(std::string& text) {
    Read([&] { text = in_.InputText(); });
  }
  void Label(const char*) {
    Read([&] { in_.InputText(); });
  }
  void Value(std::int16_t& value) {
    Read([&] { value = in_.InputInt16(); });
  }
  void Value(std::int32_t& value) {
    Read([&] { value = in_.InputInt32(); });
  }
  void Value(float& value) {
    Read([&] { value = in_.InputSingle(); });
  }
  // A double item beyond the double range is an overflow of the reader; one that reads as no
  // finite number is refused too.
  void Value(double& value) {
    Read([&] {
      value = in_.InputNumber();
      if (!std::isfinite(value)) throw rt::RuntimeError(rt::RuntimeError::kOverflow);
    });
  }
  template <typename T>
  void Checked(T& value, int low, int high, const char* what) {
    T read{};
    Value(read);
    AtLine([&] { value = Check(read, low, high, what); });
  }
  template <typename T>
  void AtLeast(T& value, double low, const char* lowText, const char* what) {
    T read{};
    Value(read);
    AtLine([&] { CheckAtLeast(read, low, lowText, what); });
    value = read;
  }
  template <typename T>
  void Factor(T& value, bool positive, const char* what) {
    T read{};
    Value(read);
    AtLine([&] { CheckFactor(read, positive, what); });
    value = read;
  }
  void EndLine() {}
  // The line of the item read last.
  int Line() const { return in_.ItemLine(); }
  // A refusal on `line` (0: the line of the item read last).
  [[noreturn]] void Fail(const std::string& reason, int line = 0) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange, OnLine(reason, line));
  }
  [[noreturn]] void Refuse(const std::string& what, const std::string& value,
                           const std::string& boxText, int line = 0) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           rt::FileValueRefusal(line > 0 ? line : Line(), what, value, boxText));
  }

 private:
  std::string OnLine(const std::string& reason, int line = 0) const {
    return "Line " + std::to_string(line > 0 ? line : Line()) + ": " + reason;
  }
  // A range refusal, with the line.
  template <typename F>
  void AtLine(F&& step) {
    try {
      step();
    } catch (const rt::RuntimeError& error) {
      throw rt::RuntimeError(error.number(), OnLine(error.message()));
    }
  }
  // Reads one item; the reader's error (type mismatch, overflow, end of file) names the line,
  // the item's place on it and the item as written: "Line 12: item 2 "abc": Type mismatch".
  template <typename F>
  void Read(F&& step) {
    try {
      step();
      CountItem();
    } catch (const rt::RuntimeError& error) {
      CountItem();
      const std::string& item = in_.ItemText();
      if (item.empty()) throw rt::RuntimeError(error.number(), OnLine(error.message()));
      const std::string quoted = item.front() == '"' ? item : "\"" + item + "\"";
      throw rt::RuntimeError(error.number(), OnLine("item " + std::to_string(item_) + " " +
                                                    quoted + ": " + error.message()));
    }
  }
  // The place of the item just read on its line (from 1).
  void CountItem() {
    const int line = in_.ItemLine();
    item_ = line == itemLine_ ? item_ + 1 : 1;
    itemLine_ = line;
  }

  rt::TextFileReader& in_;
  int itemLine_ = 0;
  int item_ = 0;
};

// Lines 3 to 8: the subject and the analysis options, units, folders and option tags.
// Returns the line of the load-unit factor of the SIF, which is checked with the geometry.
template <typename Io>
int TransferAnalysisOptions(Io& io, State& s, int layout) {
  auto& problem = s.problem;
  auto& loading = s.loading;
  auto& tables = s.tables;
  auto& geometry = s.geometry;
  io.Text(s.dataBox.subject);
  io.EndLine();
  io.Checked(problem.target, engine::target::kCrackGrowth, engine::target::kKaDiagram, "target");
  io.Value(problem.caseCode);
  io.Value(problem.variedParameter);
  io.Checked(problem.loadingOption, engine::loading_option::kReversals,
             engine::loading_option::kEquivalent, "loading option");
  io.Checked(problem.loadingKind, engine::loading_kind::kHistory, engine::loading_kind::kConstant,
             "loading kind");
  io.Checked(problem.growthMode, engine::growth_mode::kCycleByCycle,
             engine::growth_mode::kDaIncrement, "growth mode");
  io.Checked(problem.residualStress, engine::option::kNeglect, engine::option::kAccount,
             "residual-stress option");
  io.Value(problem.spareOption);
  io.Checked(problem.meanStress, engine::option::kNeglect, engine::option::kAccount,
             "mean-stress option");
  if (layout <= -1) io.Checked(problem.kqOption, 0, 1, "KQ option");
  io.EndLine();
  io.Value(s.display.lengthFactor);
  io.Checked(s.dataBox.lifeUnit, engine::life_unit::kCycles, engine::life_unit::kHours,
             "life unit");
  io.Value(geometry.sifFactor);
  const int sifLine = io.Line();
  io.EndLine();
  io.Text(loading.unitCaptionBracketed);
  io.Text(loading.unitCaption);
  io.Text(loading.quantity);
  io.Value(loading.loadingToStressFactor);
  io.Value(loading.displayFactor);
  io.EndLine();
  io.Text(s.folders.loadingFolder);
  io.Text(s.folders.materialFolder);
  io.Text(tables.residFolder);
  io.Text(tables.loadFolder);
  io.EndLine();
  io.Text(problem.meanStressTag);
  io.Text(problem.loadingOptionTag);
  io.Text(problem.growthModeTag);
  io.EndLine();
  return sifLine;
}

// A da/dN segment as the boxes of the da/dN window take it. A segment whose C is 0 is empty
// (the segment-count label adds one without filling it): its C, n and K wait for the stepper.
// Later segments' K are the transitions that follow from C and n; they are only not negative.
template <typename Io>
void CheckSegment(Io& io, const material::FcgMaterialData& m, int seg) {
  const double c = m.segmentC[seg];
  if (c == 0) return;
  const std::string index = "(" + std::to_string(seg) + ")";
  CheckValue(io, ("C" + index).c_str(), c, inputs::GrowthConstantOutside(c));
  CheckValue(io, ("n" + index).c_str(), m.segmentN[seg],
             inputs::GrowthExponentOutside(m.segmentN[seg]));
  const float k = m.segmentK[seg];
  if (seg == 1) {
    CheckValue(io, "Kth(1)", k, inputs::ThresholdOutside(k, m.toughness));
  } else if (!(k >= 0)) {
    io.Refuse("Ktr" + index, rt::NumberText(k), rt::IncorrectData("(Ktr < 0)"));
  }
}

// The material: its title, source, the da/dN constants and segments (the cyclic constants
// from layout -1 on).
template <typename Io>
void TransferMaterial(Io& io, State& s, int layout) {
  auto& material = s.material;
  io.Label(kMaterialData);
  io.EndLine();
  io.Text(material.title);
  io.EndLine();
  io.Checked(material.source, 0, 2, "material source");  // 0: none chosen yet
  io.Checked(material.selectedBatch, 0, kLastBatch, "material batch");
  io.Checked(material.selectedSet, 0, kLastSetColumn, "material set column");
  io.EndLine();
  io.Value(material.stressRatio);
  io.Value(material.coefficient);
  io.Value(material.exponent);
  io.Value(material.threshold);
  io.Value(material.toughness);
  io.Checked(material.law, 0, kLastLaw, "growth law code");
  io.Value(material.gamma);
  io.Text(material.lawName);
  CheckStressRatio(io, material.stressRatio);
  // C, n and Kth against Kc of the shown segment, as the boxes of the da/dN window take them
  // (a C of 1E+30 gave a Monte Carlo life of 1 cycle). A Kc the toughness box refuses (not
  // above Kth) breaks the threshold's rule already.
  CheckValue(io, "C", material.coefficient, inputs::GrowthConstantOutside(material.coefficient));
  CheckValue(io, "n", material.exponent, inputs::GrowthExponentOutside(material.exponent));
  CheckValue(io, "Kth", material.threshold,
             inputs::ThresholdOutside(material.threshold, material.toughness));
  io.EndLine();
  if (layout <= -1) {
    io.Value(material.cyclicCoefficient);
    io.Value(material.cyclicExponent);
    io.Value(material.elasticModulus);
    io.Value(material.cyclicYield);
    io.Value(material.poissonRatio);
    io.Value(material.kqLength);
    // The line as the boxes of the cyclic-curve window take it.
    CheckValue(io, "K'", material.cyclicCoefficient,
               inputs::CyclicCoefficientOutside(material.cyclicCoefficient));
    CheckValue(io, "n'", material.cyclicExponent,
               inputs::CyclicExponentOutside(material.cyclicExponent));
    CheckValue(io, "E", material.elasticModulus, inputs::ModulusOutside(material.elasticModulus));
    CheckValue(io, "Sy'", material.cyclicYield, inputs::CyclicYieldOutside(material.cyclicYield));
    CheckValue(io, "nu", material.poissonRatio, inputs::PoissonRatioOutside(material.poissonRatio));
    CheckValue(io, "r", material.kqLength, inputs::KqLengthOutside(material.kqLength));
    io.EndLine();
  }
  io.Checked(material.segmentCount, 1, kMaxSegments, "da/dN segment count");
  io.Checked(material.shownSegment, 1, kMaxSegments, "shown da/dN segment");
  io.EndLine();
  for (int seg = 1; seg <= material.segmentCount; ++seg) {
    io.Value(material.segmentC[seg]);
    io.Value(material.segmentN[seg]);
    io.Value(material.segmentK[seg]);
    CheckSegment(io, material, seg);
    io.EndLine();
    if (seg <= kGammaSegments) {
      io.Value(material.segmentGamma[seg]);
      // The gamma box edits segment 1's, and only a law with a shape constant (Walker's gamma,
      // the two-parameter law's p) uses it.
      if (seg == 1 && engine::HasShapeConstant(engine::GrowthLaw(material.law))) {
        CheckValue(io, "gamma", material.segmentGamma[1],
                   inputs::GammaOutside(material.segmentGamma[1]));
      }
      io.EndLine();
    }
  }
}

// The loading: title, source and record, the reference values, the scaling factor and the
// cycles per block.
template <typename Io>
void TransferLoading(Io& io, State& s) {
  auto& problem = s.problem;
  auto& loading = s.loading;
  io.Label(kLoadingData);
  io.EndLine();
  io.Text(loading.title);
  io.EndLine();
  io.Checked(loading.source, 1, 2, "loading source");
  io.Checked(loading.record, 0, kLastRecord, "loading record");
  io.EndLine();
  io.Value(loading.referenceStress);
  io.Value(loading.range);
  io.Value(loading.mean);
  io.Value(loading.rangeLow);
  io.Value(loading.rangeHigh);
  io.Checked(loading.rangeMode, range_mode::kMinimum, range_mode::kMean, "range/amplitude option");
  // The range as the SS box takes it (range and its upper bound are what the box stores).
  CheckValue(io, "the range", loading.range, inputs::LoadingRangeOutside(loading.range));
  CheckValue(io, "the range's upper bound", loading.rangeHigh,
             inputs::LoadingRangeOutside(loading.rangeHigh));
  io.EndLine();
  io.Factor(loading.scaleFactor, false, "scaling factor of the loading");
  io.Value(loading.scaleFactorLow);
  io.Value(loading.scaleFactorHigh);
  // A constant amplitude (and a typed loading, which Open makes one) is run with these cycles
  // per block: none would give an endless block. A record's own volume (0 for a history)
  // stands in for a loading from the database.
  const bool blockCyclesUsed =
      loading.source == 2 || problem.loadingKind == engine::loading_kind::kConstant;
  io.Checked(loading.blockCycles, blockCyclesUsed ? 1 : 0, kMaxBlockCycles, "cycles per block");
  io.EndLine();
  io.Text(loading.remark);
  io.EndLine();
}

// The crack loading and the residual stresses: headings, the two-point table, the options and
// the point tables in use.
template <typename Io>
void TransferCrackLoading(Io& io, State& s) {
  auto& problem = s.problem;
  auto& tables = s.tables;
  io.Label(kCrackLoading);
  io.EndLine();
  io.Text(tables.xHeading);
  io.Text(tables.sHeading);
  io.Text(tables.relativeCoordinate);
  io.Text(tables.relativeCoordinateShort);
  io.EndLine();
  io.Value(tables.crackLoadingX[1]);
  io.Value(tables.crackLoadingX[2]);
  io.Value(tables.crackLoadingS[1]);
  io.Value(tables.crackLoadingS[2]);
  const int linearLine = io.Line();
  io.EndLine();
  io.Checked(tables.selectedPoint, 1, crackload::kMaxPoints, "current row of the point table");
  io.Checked(tables.editTab, 1, 3, "page of the point-table editor");
  io.Checked(tables.displayChoice, 1, 3, "crack-loading choice");
  io.Checked(tables.crackLoadingType, 1, 2, "crack-loading kind");
  io.Value(tables.crackLoadingSref);
  io.Value(tables.residualSref);
  // The linear crack loading as its S1/Sref and S2/Sref boxes take it (a point table puts its
  // own first points there, refused or taken as its editor does); the references as the Sref
  // box takes them, the crack loading's also as the range box sets it.
  if (tables.crackLoadingType != kPointTableKind) {
    if (auto broken = inputs::LinearCrackLoadingPositionsOutside(tables.crackLoadingX[1],
                                                                 tables.crackLoadingX[2])) {
      io.Refuse("x2", rt::NumberText(tables.crackLoadingX[2]),
                "the two points of the linear crack loading " + *broken, linearLine);
    }
    for (std::size_t i : {1u, 2u}) {
      if (auto broken = inputs::RelativeCrackLoadingOutside(tables.crackLoadingS[i])) {
        io.Refuse("S" + std::to_string(i) + "/Sref", rt::NumberText(tables.crackLoadingS[i]),
                  rt::IncorrectData(*broken), linearLine);
      }
    }
  }
  CheckValue(io, "the reference stress Sref", tables.crackLoadingSref,
             inputs::CrackLoadingReferenceOutside(tables.crackLoadingSref));
  CheckValue(io, "the residual stresses' Sref", tables.residualSref,
             inputs::ReferenceStressOutside(tables.residualSref));
  io.EndLine();
  io.Text(tables.crackLoadingName);
  io.Checked(tables.crackLoadingCount, 0, crackload::kMaxPoints, "crack-loading point count");
  // The linear crack loading is its two points (S1/Sref and S2/Sref above); every choice of it
  // sets the count to 2. Another count made the run read points it does not have (0 gave an
  // infinite life). A point table holds the points its file held.
  if (tables.crackLoadingType != kPointTableKind && tables.crackLoadingCount != 2) {
    io.Fail("The crack-loading point count " + std::to_string(tables.crackLoadingCount) +
            " is not 2, the points of the linear crack loading.");
  }
  io.Checked(tables.crackLoadingStressMode, 0, 1, "crack-loading stress mode");
  io.Checked(tables.crackLoadingCoordinateMode, 0, 1, "crack-loading coordinate mode");
  io.EndLine();
  io.Text(tables.residualName);
  io.Checked(tables.residualCount, 0, crackload::kMaxPoints, "residual-stress point count");
  io.Checked(tables.residualStressMode, 0, 1, "residual-stress stress mode");
  io.Checked(tables.residualCoordinateMode, 0, 1, "residual-stress coordinate mode");
  io.EndLine();
  if (tables.crackLoadingType == kPointTableKind) {
    for (int i = 1; i <= tables.crackLoadingCount; ++i) {
      io.Value(tables.crackLoadingX[i]);
      io.Value(tables.crackLoadingS[i]);
      io.EndLine();
    }
  }
  if (problem.residualStress == engine::option::kAccount) {
    for (int i = 1; i <= tables.residualCount; ++i) {
      io.Value(tables.residualX[i]);
      io.Value(tables.residualS[i]);
      io.EndLine();
    }
  }
}

// The nominal scaling factor k (the nominal value of the random variable k) multiplies the
// loading over the loading's own scaling factor; no box edits it. It is taken as the RSF box
// takes a factor on a history of unit extremes: not 0 and below 10000 in magnitude (a factor
// of 1E+30 gave a life of 0 cycles). The loading's own extremes do not enter: its range and
// mean are taken as their boxes take them.
template <typename Io>
void CheckNominalScaleFactor(Io& io, const State& s) {
  const float k = s.mcs.nominalScaleFactor;
  if (auto broken = inputs::ScalingFactorOutside(k, 1.0, 1.0)) {
    io.Refuse("the nominal scaling factor", rt::NumberText(k), rt::IncorrectData(*broken));
  }
}

// A slot as the random-variable panel takes it: a random slot (type 1 or more) its C.O.V. and
// truncation limits. The panel takes Xmax of a/c up to the largest a/c of the geometry; a
// geometry committed later may lower that below a saved Xmax (the panel brings it down when it
// shows the slot), so a file's Xmax of a/c is taken up to the largest a/c any geometry has. A
// slot that is not random keeps what its boxes show but never use.
template <typename Io>
void CheckRandomVariable(Io& io, const simulation::RandomVariableSlot& v, int slot) {
  if (v.type < 1) return;
  const std::string name = simulation::slot::kNames[slot];
  if (auto broken = inputs::CovOutside(v.cov)) {
    io.Refuse("the C.O.V. of " + name, rt::NumberText(v.cov), *broken);
  }
  if (auto broken = inputs::LowerLimitOutside(v.xMin, v.xMax)) {
    io.Refuse("Xmin of " + name, rt::NumberText(v.xMin), *broken);
  }
  const float largest = slot == simulation::slot::kAspectRatio
                            ? static_cast<float>(inputs::kLargestAspectRatioLimit)
                            : inputs::kLargestLimit;
  if (auto broken = inputs::UpperLimitOutside(v.xMax, v.xMin, largest, rt::NumberText(largest))) {
    io.Refuse("Xmax of " + name, rt::NumberText(v.xMax), *broken);
  }
}

// The correlation constants of a C that follows n, as their boxes take them.
template <typename Io>
void CheckCorrelation(Io& io, const simulation::McsState& mcs) {
  if (mcs.slots[simulation::slot::kC].type != simulation::distribution::kDependent) return;
  if (!inputs::CorrelationInterceptInDomain(mcs.correlationA)) {
    io.Refuse("the correlation constant A", rt::NumberText(mcs.correlationA), rt::IncorrectData());
  }
  if (!inputs::CorrelationSlopeInDomain(mcs.correlationB)) {
    io.Refuse("the correlation constant B", rt::NumberText(mcs.correlationB), rt::IncorrectData());
  }
}

// The random variables and the Monte Carlo options.
template <typename Io>
void TransferRandomVariables(Io& io, State& s, int layout) {
  auto& problem = s.problem;
  auto& mcs = s.mcs;
  io.Label(kRandomData);
  io.EndLine();
  io.Text(mcs.algorithmTag);
  io.EndLine();
  io.Text(mcs.thresholdTag);
  io.EndLine();
  const int slotLines = layout <= -1 ? kSlotLines : kOldSlotLines;
  for (int slot = 1; slot <= slotLines; ++slot) {
    auto& v = mcs.slots[slot];
    // The distributions the random-variable panel offers; slot 1 (C) may also follow n.
    io.Checked(v.type, slot == simulation::slot::kC ? simulation::distribution::kDependent : 0,
               simulation::distribution::kUniform, "distribution type of a random variable");
    io.Value(v.cov);
    io.Value(v.xMin);
    io.Value(v.xMax);
    io.Value(v.a);
    io.Value(v.b);
    CheckRandomVariable(io, v, slot);
    io.EndLine();
  }
  io.Checked(problem.analysisKind, engine::analysis_kind::kDeterministic,
             engine::analysis_kind::kProbabilistic, "analysis kind");
  io.Checked(mcs.requestedSampleCount, rt::kMinimumSampleSize, rt::kLargestSampleSize,
             "number of simulations");
  io.Value(mcs.probabilityPlotView);
  io.Value(mcs.fitType);
  io.Value(mcs.reliability);
  io.Value(mcs.cutOff);
  io.Factor(mcs.nominalScaleFactor, true, "nominal scaling factor");
  CheckNominalScaleFactor(io, s);
  io.EndLine();
  // The check boxes of the simulation options hold 0 or 1.
  io.Checked(mcs.randomStart, 0, 1, "\"Random Start\" box");
  io.Checked(mcs.neglectThreshold, 0, 1, "\"Neglect the Threshold\" box");
  io.Checked(mcs.savedNeglectThreshold, 0, 1, "copy of the \"Neglect the Threshold\" box");
  io.Checked(mcs.neglectToughness, 0, 1, "\"Neglect the Toughness\" box");
  io.Checked(mcs.fastSimulation, 0, 1, "\"Fast Simulation Algorithm\" box");
  io.Value(mcs.correlationA);
  io.Value(mcs.correlationB);
  CheckCorrelation(io, s.mcs);
  io.EndLine();
}

// The geometry: the codes index the name and dimension tables, so they are checked against them.
template <typename Io>
void TransferGeometry(Io& io, State& s, int layout, int sifLine) {
  auto& tables = s.tables;
  auto& mcs = s.mcs;
  auto& geometry = s.geometry;
  io.Label(kGeometry);
  io.EndLine();
  const int lastJoint = LastIndex(geometry.jointNames);
  const int lastCategory = LastIndex(geometry.categoryNames);
  const int lastSide = LastIndex(geometry.sideNames);
  const int lastCylinderCrack = LastIndex(geometry.cylinderCrackNames);
  const int lastCrackCase = LastIndex(geometry.crackCaseNames);
  const int lastCorner = LastIndex(geometry.cornerNames);
  const int lastSpecimen = LastIndex(geometry.specimenNames);
  const int lastConstraint = LastIndex(geometry.constraintNames);
  io.Checked(geometry.joint, 0, lastJoint, "joint type");
  io.Checked(geometry.shownJoint, 0, lastJoint, "shown joint type");
  // The committed category is one the geometry picker commits (1 to 5): the results files
  // and the geometry tables know no other.
  io.Checked(geometry.category, geometry::category::kPlate, lastCategory, "component category");
  io.Checked(geometry.shownCategory, 0, lastCategory, "shown component category");
  io.Checked(geometry.side, 0, lastSide, "cylinder side");
  io.Checked(geometry.shownSide, 0, lastSide, "shown cylinder side");
  io.Checked(geometry.cylinderCrack, 0, lastCylinderCrack, "cylinder crack kind");
  io.Checked(geometry.shownCylinderCrack, 0, lastCylinderCrack, "shown cylinder crack kind");
  io.EndLine();
  // The crack case as the geometry picker commits it, 1 to 6 (a cylinder or a standard
  // specimen keeps the case the picker showed last, the embedded crack's 6 among them). A case
  // 0 has no SIF solution: it gave an infinite life.
  io.Checked(geometry.crackCase, 1, lastCrackCase, "crack case");
  io.Value(geometry.twoPointCrack);
  io.Checked(geometry.corner, 0, lastCorner, "corner code");
  io.Checked(geometry.shownCorner, 0, lastCorner, "shown corner code");
  io.Checked(geometry.specimen, 0, lastSpecimen, "specimen code");
  io.Checked(geometry.shownSpecimen, 0, lastSpecimen, "shown specimen code");
  io.EndLine();
  io.Value(mcs.nominalInitialCrack);
  io.Value(mcs.nominalFinalCrack);
  io.Value(mcs.nominalInitialAspectRatio);
  io.Value(geometry.minCrackSize);
  io.Value(geometry.maxCrackSize);
  io.Value(geometry.minAspectRatio);
  io.Value(geometry.maxAspectRatio);
  io.Value(s.result.jobSpareValue);
  const int crackLine = io.Line();
  io.EndLine();
  io.Checked(geometry.tRiIndex, 0, 3, "t/Ri table index");
  io.Text(geometry.crackSizeName);
  io.Text(geometry.crackShapeName);
  io.Text(geometry.crackDirectionName);
  // The sizes as their boxes take them, named as the boxes name them (the names just read).
  CheckCrackSizes(io, layout, crackLine, mcs.nominalInitialCrack, mcs.nominalFinalCrack, geometry);
  CheckAspectRatio(io, crackLine, mcs.nominalInitialAspectRatio, geometry);
  io.EndLine();
  io.Value(geometry.tRiRatio);
  io.AtLeast(geometry.width[geometry.category], kMinDimension, kMinDimensionText,
             "component width W");
  io.AtLeast(geometry.thickness[geometry.category], kMinDimension, kMinDimensionText,
             "component thickness t");
  io.Value(geometry.weldKt[geometry.joint]);
  // The marker as the geometry holds it (" (C)" or " (A)"); the quotes keep its blank. An
  // unquoted marker of an older file loses the blank to the reader: it is put back, so that
  // " (C)" still makes the Kt follow the weld dimensions.
  std::string& marker = geometry.weldKtMark[geometry.joint];
  io.Text(marker);
  if constexpr (Io::kReading) {
    if (!marker.empty() && marker.front() == '(') marker.insert(0, 1, ' ');
  }
  io.EndLine();
  io.Value(geometry.weldAngle);
  io.Value(geometry.coverThickness);
  io.Value(geometry.coverWeldLeg);
  io.Value(geometry.weldLeg);
  io.Value(geometry.gussetThickness);
  io.Value(geometry.gussetHeight);
  io.Value(geometry.gussetLength);
  io.Value(geometry.gussetRadius);
  io.EndLine();
  io.Text(geometry.categoryNames[geometry.category]);
  io.Text(geometry.jointNames[geometry.joint]);
  io.Text(geometry.cornerNames[geometry.corner]);
  io.Text(geometry.crackCaseNames[geometry.crackCase]);
  io.EndLine();
  io.Text(geometry.sideNames[geometry.side]);
  io.Text(geometry.cylinderCrackNames[geometry.cylinderCrack]);
  io.Text(geometry.specimenNames[geometry.specimen]);
  io.EndLine();
  CheckSifUnitFactor(io, sifLine, geometry);
  if constexpr (Io::kReading) CheckLargestCrack(io, crackLine, geometry);
  if (layout <= -2) io.Value(tables.kTableFlag);
  if (layout <= -3) {
    io.Checked(geometry.constraint, 0, lastConstraint, "edge-constraint code");
    io.Checked(geometry.shownConstraint, 0, lastConstraint, "shown edge-constraint code");
    io.Text(geometry.constraintNames[geometry.constraint]);
  }
  if (layout <= -2) io.EndLine();
}

// Lines 3 to 45 in both directions, section by section. `layout` is -3, -2, -1 or 0 (0 and
// every newer-looking marker of the oldest files).
template <typename Io>
void TransferJob(Io& io, State& s, int layout) {
  const int sifLine = TransferAnalysisOptions(io, s, layout);
  TransferMaterial(io, s, layout);
  TransferLoading(io, s);
  TransferCrackLoading(io, s);
  TransferRandomVariables(io, s, layout);
  TransferGeometry(io, s, layout, sifLine);
}

// Loading option, loading kind and growth mode as the Analysis Options panel leaves them: the
// panel offers only some combinations, and its rules move any other one to the choice that the
// button of the deciding option makes.
//  - "Critical Crack" and "K-a Diagram" select "Constant" (the loading option and growth mode
//    they leave as they were).
//  - "Spectrum" selects "Cyc. by Cyc." and "Rev. - Rev." and disables "RNF Cycles" and "da
//    Increment": a spectrum counted by rainflow, or grown by increments without "Equiv.
//    Stress", becomes reversal by reversal, cycle by cycle.
//  - "History" moves "da Increment" to "Blk Repet." unless the loading option is "Equiv.
//    Stress".
//  - "Tolerable Crack" selects "Cyc. by Cyc." and disables "Blk Repet."; only "Equiv. Stress"
//    (which disables "Cyc. by Cyc." and "Blk Repet.") and the block-repetition enabling of the
//    other options bring the growth mode back, so "Equiv. Stress" with "Blk Repet." becomes
//    "Cyc. by Cyc.".
// Every other combination of the three codes is one the panel can make.
void KeepPanelCombination(engine::ProblemDefinition& p) {
  namespace e = engine;
  if (p.target == e::target::kCriticalCrack || p.target == e::target::kKaDiagram) {
    p.loadingKind = e::loading_kind::kConstant;
    return;
  }
  const bool equivalent = p.loadingOption == e::loading_option::kEquivalent;
  if (p.loadingKind == e::loading_kind::kSpectrum &&
      (p.loadingOption == e::loading_option::kRainflow ||
       (!equivalent && p.growthMode == e::growth_mode::kDaIncrement))) {
    p.loadingOption = e::loading_option::kReversals;
    p.growthMode = e::growth_mode::kCycleByCycle;
  }
  if (p.loadingKind == e::loading_kind::kHistory && !equivalent &&
      p.growthMode == e::growth_mode::kDaIncrement) {
    p.growthMode = e::growth_mode::kBlockRepetition;
  }
  if (p.target == e::target::kTolerableCrack && equivalent &&
      p.growthMode == e::growth_mode::kBlockRepetition) {
    p.growthMode = e::growth_mode::kCycleByCycle;
  }
}

// The layout a file's first item announces; `header` says whether that item was already the
// section label of line 2.
int LayoutOf(const std::string& first, bool& firstWasLabel) {
  firstWasLabel = first == kAnalysisOptions;
  if (firstWasLabel) return 0;
  const double marker = rt::RoundHalfEven(rt::Val(first));
  if (marker <= -3) return -3;
  if (!(marker < 0)) return 0;  // also a marker that is not a number
  return marker <= -2 ? -2 : -1;
}

// The unit system of a job: SI or US captions and factors of the display.
void SetUnitSystem(shell::DisplaySettings& d, bool us, float exponent) {
  if (!us) {
    d.stressCaptionBracketed = "[MPa]";
    d.stressCaption = "MPa";
    d.stressFactor = d.stressFactorCopy = 1.0f;
    d.lengthFactor = 1.0f;
    d.lengthCaption = "mm";
    d.sifLengthCaption = "m";
    d.sifFactor = 1.0f;
    d.cFactor = 1.0f;
    d.loadFactor = 1.0f;
    d.loadCaption = "kN";
    d.loadCaptionBracketed = "[kN]";
    d.lengthFormat = "####0.0####";  // as Settings > Units sets it: a job keeps every digit
    d.unitSystem = shell::unit_system::kSi;
    return;
  }
  d.stressCaptionBracketed = "[ksi]";
  d.stressCaption = "ksi";
  d.stressFactor = d.stressFactorCopy = 1.0f / 6.895f;
  d.lengthFactor = 1.0f / 25.4f;
  d.lengthCaption = "in";
  d.sifLengthCaption = "in";
  d.sifFactor = 0.9101f;
  d.cFactor = std::pow(0.9101f, -exponent) * 1000.0f * d.lengthFactor;
  d.loadFactor = 1.0f / 9.81f;
  d.loadCaption = "T";
  d.loadCaptionBracketed = "[T]";
  d.lengthFormat = "###0.0#####";
  d.unitSystem = shell::unit_system::kUs;
}

// The six values of a slot that the job file holds.
struct SlotValues {
  std::int16_t type;
  float cov, xMin, xMax, a, b;
};

std::array<SlotValues, kSlotLines + 1> SlotsOf(const simulation::McsState& mcs) {
  std::array<SlotValues, kSlotLines + 1> values{};
  for (int s = 1; s <= kSlotLines; ++s) {
    const auto& v = mcs.slots[s];
    values[s] = {v.type, v.cov, v.xMin, v.xMax, v.a, v.b};
  }
  return values;
}

void RestoreSlots(simulation::McsState& mcs, const std::array<SlotValues, kSlotLines + 1>& values) {
  for (int s = 1; s <= kSlotLines; ++s) {
    auto& v = mcs.slots[s];
    v.type = values[s].type;
    v.cov = values[s].cov;
    v.xMin = values[s].xMin;
    v.xMax = values[s].xMax;
    v.a = values[s].a;
    v.b = values[s].b;
  }
}

bool IsUsJob(float lengthFactor) { return lengthFactor != 1.0f; }

std::string FolderOf(const fs::path& file) {
  std::error_code error;
  fs::path absolute = fs::absolute(file, error);
  if (error) absolute = file;
  return absolute.parent_path().string();
}

}  // namespace

namespace {

void WriteJob(rt::PrintLine& out, const State& state) {
  State copy = state;
  JobWriter writer(out);
  std::int16_t marker = kJobLayout;
  writer.Value(marker);
  writer.EndLine();
  writer.Label(kAnalysisOptions);
  writer.EndLine();
  TransferJob(writer, copy, kJobLayout);
}

}  // namespace

void WriteJobFile(const fs::path& path, const State& state) {
  rt::TextFileWriter out(path);
  WriteJob(out, state);
  out.Close();
}

std::string JobText(const State& state) {
  rt::StringPrintLine out;
  WriteJob(out, state);
  return out.Text();
}

void ReadJobFile(const fs::path& path, State& job) {
  rt::TextFileReader in(path);
  try {
    JobReader reader(in);
    bool firstWasLabel = false;
    const int layout = LayoutOf(in.InputText(), firstWasLabel);
    if (!firstWasLabel) in.InputText();
    TransferJob(reader, job, layout);
  } catch (const rt::RuntimeError& error) {
    throw rt::RuntimeError(error.number(), std::string(kJobFileCorrupted) + "\n" + error.message());
  }
  // An unquoted text (the older files) loses the quantity's trailing blank: it is put back. A
  // quoted one keeps it, and gets no second blank.
  std::string& quantity = job.loading.quantity;
  if (quantity.empty() || quantity.back() != ' ') quantity = FirstCharacters(quantity, 6) + " ";
  KeepPanelCombination(job.problem);
  // One law code serves the material and the problem.
  job.problem.growthLaw = job.material.law;
}

namespace {

// The material of a job, read again from the database in the job's folder and its set
// re-selected; a set that is no longer there leaves the job's constants as typed.
void RestoreJobMaterial(State& s, rt::Prompter& prompter, JobOpenHooks& hooks,
                        JobOpenOutcome& outcome) {
  auto& db = s.materialDatabase;
  db.batchCount = 0;
  db.markedBatch = s.material.selectedBatch;
  db.markedSet = s.material.selectedSet;
  s.folders.dataFolder = s.folders.materialFolder;
  material::ReadFcgMaterialDatabase(db, s.folders.dataFolder, s.folders.materialFolder,
                                    prompter);
  const int batch = s.material.selectedBatch;
  const bool found = db.batchCount > 0 && batch >= 1 && batch <= db.batchCount &&
                     s.material.selectedSet < rt::RoundHalfEven(db.batches[batch].setCount);
  if (!found) {
    prompter.Message(kCantRestoreFatigueData, kOpeningJobTitle, rt::Icon::Exclamation);
    s.material.source = 2;
    return;
  }
  outcome.materialRestored = true;
  hooks.ReselectMaterial(s, prompter);
}

// The loading of a job, read again from the database in the job's folder and its record
// re-selected under the range, mean and scaling the job was saved with. A database that holds
// no record, or not the job's, is told; the loading then has no record (see
// KeepLoadingUnrestored).
void RestoreJobLoading(State& s, rt::Prompter& prompter, JobOpenOutcome& outcome) {
  auto& db = s.loadingDatabase;
  db.recordCount = 0;
  s.folders.dataFolder = s.folders.loadingFolder;
  const LoadingDatabaseOutcome read = ReadLoadingDatabase(
      db, s.loading, s.folders.dataFolder, s.folders.loadingFolder, prompter);
  if (read.selectionDropped) s.ui.loadingReady = false;
  const int record = s.loadingPanel.shownRecord;
  if (db.recordCount == 0 || record > db.recordCount) {
    prompter.Message(kCantRestoreLoadingData, kOpeningJobTitle, rt::Icon::Exclamation);
    return;
  }
  if (record < 1) return;  // the job had no record selected
  // The selection of a strain record divides by E (the units of a load leave it aside).
  const bool strainRecord = FirstCharacters(db.quantity[record], 6) == "Strain";
  if (strainRecord && s.geometry.category != geometry::category::kStandard &&
      s.material.elasticModulus < 2.0f) {
    s.material.elasticModulus = 210000.0f;
  }
  // The selection brings back the record's levels and history; the range, mean and scaling
  // the job was saved with (typed after the selection) stand over the record's defaults, as
  // the file's random variables do over a re-selected material set.
  const SelectedLoading saved = s.loading;
  outcome.loadingSelection = ApplyLoadingDbBatch(s, prompter);
  outcome.loadingRestored = outcome.loadingSelection == LoadingSelectionStatus::kSelected;
  if (outcome.loadingRestored) {
    auto& l = s.loading;
    l.range = saved.range;
    l.mean = saved.mean;
    l.rangeLow = saved.rangeLow;
    l.rangeHigh = saved.rangeHigh;
    l.scaleFactor = saved.scaleFactor;
    l.scaleFactorLow = saved.scaleFactorLow;
    l.scaleFactorHigh = saved.scaleFactorHigh;
    l.smax = saved.smax;
    l.smin = saved.smin;
    // A history's extremes are its record's, scaled by k, as the scaling-factor box stores
    // them: the range and mean of the file do not scale a history, and the extremes they give
    // would be another loading's (the summary's Smax and Smin, the R of an equivalent stress).
    if (s.problem.loadingKind == engine::loading_kind::kHistory) {
      const int r = RecordIndex(l);
      const float k = l.scaleFactorHigh;
      l.smax = k * db.historyMax[r];
      l.smin = k * db.historyMin[r];
      if (k < 0) std::swap(l.smax, l.smin);
    }
  }
}

// A job's database record that could not be taken again is not replaced by another loading
// (a constant amplitude of the file's range would give another life): the loading keeps the
// job's kind without a record, its title says what is missing, and it is not ready, so that
// Calculate stays closed until a record is selected.
void KeepLoadingUnrestored(State& s, int record) {
  s.loading.record = 0;
  s.ui.loadingReady = false;
  s.ui.loadingNotRestored = true;
  s.loading.title = common::loadingdb::MissingRecordTitle(record, s.folders.loadingFolder);
}

}  // namespace

JobOpenOutcome OpenJobFile(const fs::path& path, State& state, rt::Prompter& prompter,
                           JobOpenHooks& hooks) {
  JobOpenOutcome outcome;
  const auto report = [&](const std::string& text) {
    prompter.Beep();
    prompter.Message(text, kOpeningJobTitle, rt::Icon::Exclamation);
  };

  State job = state;
  try {
    ReadJobFile(path, job);
  } catch (const rt::RuntimeError& error) {
    report(error.message());
    outcome.status = JobOpenStatus::kRefused;
    return outcome;
  }

  // Reading the job's material database again discards unsaved edits of the one in memory.
  const material::FcgMaterialDatabase& current = state.materialDatabase;
  if (job.material.source == 1 && current.changed == 1 && current.batchCount > 0) {
    prompter.Beep();
    const rt::Answer answer =
        prompter.Ask(rt::Question{kMaterialChangesLost, kEditMaterialDatabaseTitle,
                                  rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (answer != rt::Answer::Ok) {
      outcome.status = JobOpenStatus::kCancelled;
      return outcome;
    }
  }

  state = std::move(job);
  outcome.status = JobOpenStatus::kOpened;

  // From here every step runs; a run-time error is reported and the next step follows.
  const auto step = [&](auto&& body) {
    try {
      body();
    } catch (const rt::RuntimeError& error) {
      ++outcome.reportedErrors;
      report(error.message());
    }
  };

  auto& s = state;
  const std::string jobFolder = FolderOf(path);
  const bool usJob = IsUsJob(s.display.lengthFactor);

  step([&] {
    s.constants.c = s.material.coefficient;
    s.constants.n = s.material.exponent;
    s.constants.kc = s.material.toughness;
    s.constants.kth = s.material.threshold;
  });
  // The job's units are in force before the records are selected again, so that the remarks
  // of a re-selected loading are written in them.
  step([&] { SetUnitSystem(s.display, usJob, s.material.exponent); });

  // The material, read again from the database in the job's folder.
  s.folders.dataFolder = jobFolder;
  s.folders.materialFolder = s.folders.dataFolder;
  if (s.material.source == 1) {
    const auto fileSlots = SlotsOf(s.mcs);
    step([&] { RestoreJobMaterial(s, prompter, hooks, outcome); });
    // The random variables of the file stand over those of a re-selected set.
    RestoreSlots(s.mcs, fileSlots);
  }

  // The loading of the file: its extremes, and a typed loading is a constant amplitude.
  step([&] {
    auto& l = s.loading;
    const auto o = static_cast<float>(l.rangeMode);
    l.smax = l.rangeHigh / o + l.mean;
    l.smin = l.rangeHigh / o * (1.0f - o) + l.mean;
    if (l.smax < l.smin) std::swap(l.smax, l.smin);
    s.loadingPanel.shownRecord = l.record;
    if (l.source == 2) s.problem.loadingKind = engine::loading_kind::kConstant;
  });

  // The loading, read again from the database in the job's folder.
  s.folders.dataFolder = jobFolder;
  s.folders.loadingFolder = s.folders.dataFolder;
  s.ui.loadingNotRestored = false;
  if (s.loading.source == 1) {
    const int record = s.loading.record;
    step([&] { RestoreJobLoading(s, prompter, outcome); });
    if (record >= 1 && !outcome.loadingRestored) KeepLoadingUnrestored(s, record);
  }

  // Crack loading and residual stress: a table not in the file is looked for in the job's folder.
  step([&] {
    if (s.tables.crackLoadingType != kPointTableKind) s.tables.loadFolder = jobFolder;
    if (s.problem.residualStress == engine::option::kAccount) {
      s.tables.displayChoice = 3;
      s.tables.residSelected = true;
    } else {
      s.tables.residFolder = jobFolder;
    }
  });

  step([&] { s.mcs.scaleFactorInUse = s.mcs.nominalScaleFactor; });

  step([&] {
    auto& g = s.geometry;
    if (g.crackCase == 6) g.crackCase = 1;
    s.crack.initialCrack = s.mcs.nominalInitialCrack;
    s.crack.initialAspectRatio = s.mcs.nominalInitialAspectRatio;
    s.crack.finalCrack = s.mcs.nominalFinalCrack;
    g.committedWidth = g.width[g.category];
    g.committedThickness = g.thickness[g.category];
    if (g.side == 2) g.cylinderCrackNames[2] = "AXIAL";
    g.shownCrackCase = g.crackCase;
    g.sketchMode = 1;
  });

  // The units, now with the exponent of the material in use.
  step([&] {
    SetUnitSystem(s.display, usJob, s.material.exponent);
    s.tables.xScale = s.display.lengthFactor;
    s.tables.sScale = 1.0f;
  });

  step([&] {
    auto& l = s.loading;
    const bool stress = l.quantity == "Stress ";
    const bool load = s.geometry.category == geometry::category::kStandard;
    if (!stress && !load && s.material.elasticModulus < 2.0f) {
      s.material.elasticModulus = 210000.0f;  // the strain conversion divides by it
    }
    const bool recordHasHistory = s.loadingDatabase.historyPoints[RecordIndex(l)] > 0;
    SetLoadingUnits(l, s.display, s.geometry.category, s.material.elasticModulus, recordHasHistory);
  });
  if (s.ui.loadingNotRestored) outcome.status = JobOpenStatus::kLoadingNotRestored;
  return outcome;
}

bool SaveJobFile(const fs::path& path, const State& state, rt::Prompter& prompter) {
  try {
    WriteJobFile(path, state);
    return true;
  } catch (const rt::RuntimeError& error) {
    prompter.Beep();
    prompter.Message(error.message(), {}, rt::Icon::Exclamation);
    return false;
  }
}

JobFileMenuResult JobFileMenu(std::int16_t index, State& state, rt::Prompter& prompter,
                              JobFileDialog& dialog, JobOpenHooks& hooks) {
  JobFileMenuResult result;
  if (index != 0 && index != 1) {
    result.action = JobFileMenuAction::kExit;
    return result;
  }
  fs::path initial = state.folders.jobFolder;
  if (initial.empty()) {
    std::error_code error;
    initial = fs::current_path(error);
  }
  result.path = index == 0 ? dialog.ShowOpen(kJobFileFilter, initial)
                           : dialog.ShowSave(kJobFileFilter, initial);
  if (result.path.empty()) {
    result.action = JobFileMenuAction::kCancelled;
    return result;
  }
  state.folders.jobFolder = FolderOf(result.path);
  if (index == 1) {
    result.action = SaveJobFile(result.path, state, prompter) ? JobFileMenuAction::kSaved
                                                              : JobFileMenuAction::kSaveFailed;
    return result;
  }
  result.open = OpenJobFile(result.path, state, prompter, hooks);
  switch (result.open.status) {
    case JobOpenStatus::kOpened:
    case JobOpenStatus::kLoadingNotRestored:
      result.action = JobFileMenuAction::kOpened;
      break;
    case JobOpenStatus::kRefused:
      result.action = JobFileMenuAction::kOpenRefused;
      break;
    case JobOpenStatus::kCancelled:
      result.action = JobFileMenuAction::kCancelled;
      break;
  }
  return result;
}

}  // namespace kavro::loading
