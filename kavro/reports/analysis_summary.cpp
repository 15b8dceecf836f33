/*
 * Writes the summary of one analysis as lines of text: heading, material, loading, crack loading,
 * residual stress, specimen, and then either the results or, for a K-a diagram, the table of K
 * against crack size. One set of section methods serves both the printer and the text file; a flag
 * picks the few places where masks, columns or tested codes differ. The sections run in a fixed
 * order over a constant State, and stored values are turned into display units only as they are
 * printed. A K-a table is read and checked before the first line goes out, so a refused table
 * gives a message and no summary.
 */
#include "kavro/reports/analysis_summary.h"

#include <cmath>

#include "kavro/engine/growth_law_table.h"
#include "kavro/engine/ka_table.h"
#include "kavro/shell/units.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::reports {

namespace rt = platform::runtime;

namespace {

// Returns a reference, so the text for a code outside the table has to outlive the call; the
// static empty string does that. A negative or too large code therefore prints as nothing instead
// of indexing outside the array.
template <std::size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int code) {
  static const std::string empty;
  if (code < 0 || static_cast<std::size_t>(code) >= N) return empty;
  return names[static_cast<std::size_t>(code)];
}

// The loading kind of the job: the analysis pass writes a spectrum or a constant amplitude out
// as reversals for the run and keeps the kind it had (as the a-N results file names it).
std::int16_t JobLoadingKind(const engine::ProblemDefinition& p) {
  // Example: a spectrum job that now holds reversals has loadingKind history and savedLoadingKind
  // spectrum. It is reported as a spectrum, with cycles and levels instead of points. With any
  // other saved kind the current kind stands.
  if (p.loadingKind == engine::loading_kind::kHistory &&
      (p.savedLoadingKind == engine::loading_kind::kSpectrum ||
       p.savedLoadingKind == engine::loading_kind::kConstant)) {
    return p.savedLoadingKind;
  }
  return p.loadingKind;
}

// The display of the loading quantity.
struct Quantity {
  std::string word;
  std::string symbol;
  // Multiplier from the stored loading value to the shown one; it must be used together with the
  // unit texts of the same Quantity.
  float factor;
  std::string unitBracketed;
  std::string unit;
};

// The order of the tests matters: a standard specimen is loaded by a force whatever the quantity
// text says. After that, any text other than "Strain ", trailing blank included, counts as stress.
Quantity LoadingQuantity(const State& s) {
  const shell::DisplaySettings& d = s.display;
  const std::string micro = "\u00B5";
  if (s.geometry.category == geometry::category::kStandard) {
    return {"LOAD", "F", d.loadFactor, d.loadCaptionBracketed, d.loadCaption};
  }
  if (s.loading.quantity != "Strain ") {
    return {"STRESS", "S", d.stressFactorCopy, d.stressCaptionBracketed, d.stressCaption};
  }
  const bool history = s.loading.recordPoints[static_cast<std::size_t>(
                           loading::RecordIndex(s.loading))] != 0;
  // A record that has points is shown with factor 1. Without points the value is taken as a stress
  // and divided by E to give microstrain: with E = 200000 the factor is 5, so a stored 100 prints
  // as 500.
  const float factor = history ? 1.0f : 1000000.0f / s.material.elasticModulus;
  return {"STRAIN", "S", factor, "[" + micro + "str]", micro + "str"};
}

// Keeps references and no copies, so the output, state and context must outlive it.
// WriteSummaryLines builds one as a temporary and calls All on it in the same expression.
class Writer {
 public:
  Writer(rt::PrintLine& out, const State& s, const SummaryContext& context, bool file)
      : out_(out), s_(s), d_(s.display), g_(s.geometry), context_(context), file_(file) {}

  void All(const KaTable* table);

 private:
  // "col 15": an empty item and a move to the next print zone (column 15 on a fresh line).
  void Zone(const std::string& text) {
    out_.Print("");
    out_.NextZone();
    out_.Print(text);
  }
  void Tab(int column, const std::string& text) {
    out_.Tab(column);
    out_.Print(text);
  }
  void End() { out_.EndLine(); }
  bool Probabilistic() const {
    return s_.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  }
  // The distribution tag of a slot in a probabilistic run, with the text before it; nothing in
  // a deterministic run.
  std::string Tag(int slot, const std::string& before = "") const {
    // The slots used in this summary are 1 for C, 2 for n, 3 for Kc, 4 for Kth, 5 for K', 6 for
    // Kt, 7 for the initial crack, 8 for the crack shape ratio and 9 for the load scaling factor.
    // The text in `before` is dropped along with the tag, so a deterministic line gets no stray
    // blank.
    if (!Probabilistic()) return "";
    const simulation::RandomVariableSlot& v = s_.mcs.slots[static_cast<std::size_t>(slot)];
    return before + simulation::DistributionTag(v.type, v.cov);
  }
  void Head();
  void Material();
  void Loading();
  void CrackLoading();
  void Residual();
  void Specimen();
  void Result();

  rt::PrintLine& out_;
  const State& s_;
  // d_ and g_ are shorthand for parts of s_, not separate data. They are initialised from the
  // constructor argument.
  const shell::DisplaySettings& d_;
  const geometry::ComponentGeometry& g_;
  const SummaryContext& context_;
  // True for the text file, false for the printer.
  bool file_;
};

void Writer::Head() {
  Zone(context_.headerText);
  Tab(45, context_.date);
  End();
  // The date line has already been ended, so this second End makes an empty line. The other
  // sections space themselves in the same way.
  End();
  Zone(std::string(40, '-'));
  End();
  Tab(21, "PROGRAM  >>> K A V R O <<< ");
  End();
  Zone(std::string(40, '-'));
  End();
  End();
  Zone("SUBJECT:   " + s_.dataBox.subject);
  End();
  End();
}

// A K-a diagram needs no growth data, so for that target the section is either left out or stops
// after the title and, where it applies, the modulus. Other targets go on to toughness, growth law
// and, with the kq option set, the cyclic properties.
void Writer::Material() {
  const engine::ProblemDefinition& p = s_.problem;
  const material::FcgMaterialData& m = s_.material;
  const std::int16_t target = p.target;
  const bool strain = s_.loading.quantity == "Strain ";
  // For a K-a diagram the material is kept only for a welded joint whose loading quantity is not
  // "Stress ", the case where E can be needed to convert the load to strain.
  if (target == engine::target::kKaDiagram &&
      !(s_.loading.quantity != "Stress " && g_.category == geometry::category::kWeldedJoint)) {
    return;
  }
  Zone("MATERIAL DATA:  " + m.title);
  End();
  Zone(std::string(14, '-'));
  End();
  if (p.kqOption == 1 || (strain && g_.category < geometry::category::kStandard)) {  // M3
    Zone("Modulus of Elasticity " + d_.stressCaptionBracketed + "   E = " +
         rt::Format(m.elasticModulus * d_.stressFactorCopy, "#######"));
    End();
  }
  if (target == engine::target::kKaDiagram) return;
  Zone("Fracture Toughness [" + d_.stressCaption + "," + d_.sifLengthCaption + "]");  // M4
  // Start columns follow the length of the symbol so that the equals signs line up in column 47:
  // Kc starts at 44, C, n and R at 45, Kth at 43. A new line in this block should keep to that.
  Tab(44, "Kc = " + rt::Format(m.toughness * d_.sifFactor, "##0.0# ") + Tag(3));
  End();
  Zone("CRACK GROWTH RATE (" + m.lawName + ")-da/dN [" + d_.sifLengthCaption + "/cyc]:");  // M5
  End();
  const engine::GrowthLawEntry& law = engine::GrowthLaw(p.growthLaw);
  const bool segments = law.segmented;
  // The clamp keeps the segment indexes below within 2 to 4 whatever count is stored. A law
  // without segments prints one value even if a count is left over from another law.
  const int count = segments ? std::clamp<int>(m.segmentCount, 1, 4) : 1;
  std::string cList;  // M6
  const simulation::RandomVariableSlot& cSlot = s_.mcs.slots[1];
  // A negative type marks C as tied to n, so it is worked out as 10^(A + B*n) instead of being
  // read from the material. With A = -10, B = -1 and n = 3 this gives 1E-13.
  if (Probabilistic() && cSlot.type < 0) {
    cList = rt::Format(std::pow(10.0, static_cast<double>(s_.mcs.correlationA +
                                                          s_.mcs.correlationB * m.exponent)),
                       "0.0##E+##");
  } else {
    // The unit of C contains the SIF unit raised to the power n, so the conversion depends on the
    // exponent. Each segment therefore needs the factor for its own n, not that of the first
    // segment.
    cList = rt::Format(m.coefficient * shell::GrowthConstantFactor(d_, m.exponent), "0.0##E+##");
    for (int i = 2; i <= count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Appended piece by piece: "/" + std::string trips GCC 12's -Wrestrict at -O3 (GCC bug
      // 105651).
      cList += '/';
      cList += rt::Format(m.segmentC[k] * shell::GrowthConstantFactor(d_, m.segmentN[k]),
                          "0.0##E+##");
    }
  }
  Zone("Constant");
  Tab(45, "C = " + cList + Tag(1, " "));
  End();
  // Builds the exponent and threshold lists in one loop, in the same "first/second/..." form as C.
  // The first value comes from the single fields and the later ones from the segment arrays. The
  // exponent has no unit and takes no factor.
  std::string nList = rt::Format(m.exponent, "0.0#");  // M7
  std::string kList = rt::Format(m.threshold * d_.sifFactor, "##0.0");  // M8
  for (int i = 2; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    nList += '/';  // piece by piece, as cList above (GCC bug 105651)
    nList += rt::Format(m.segmentN[k], "0.0#");
    kList += '/';
    kList += rt::Format(m.segmentK[k] * d_.sifFactor, "##0.0");
  }
  Zone("Exponent");
  Tab(45, "n = " + nList + Tag(2, " "));
  End();
  Zone("Threshold SIF (range)");
  Tab(43, "Kth = " + kList + Tag(4, " "));
  End();
  Zone("Stress Ratio");  // M9
  Tab(45, "R = " + rt::Format(m.stressRatio, "#0.0#"));
  End();
  if (engine::HasShapeConstant(law)) {  // M10
    // A segmented law's constant is its first segment's.
    Zone("Material's Constant");
    Tab(45, engine::PaddedSymbol(law.shapeSymbol) + "= " +
                rt::Format(segments ? m.segmentGamma[1] : m.gamma, "0.0##"));
    End();
  }
  // Everything below belongs to the kq option, so a run without it ends the section here.
  if (p.kqOption == 0) return;
  End();  // M11
  Zone("CYCLIC PROPERTIES:");
  End();
  const std::string sy = rt::Format(m.cyclicYield * d_.stressFactorCopy, "####.0#");
  const std::string kc = rt::Format(m.cyclicCoefficient * d_.stressFactorCopy, "####.0 ");
  const std::string nc = rt::Format(m.cyclicExponent, "0.###");
  const std::string r = rt::Format(m.kqLength * d_.lengthFactor, file_ ? "0.0##### " : "0.0#####");
  const std::string nu = rt::Format(m.poissonRatio, "0.0##");
  // The text file spaces symbol and value inside one string, while the printer puts them at column
  // 45, where the equals signs fall in column 48. A change to one of these properties has to be
  // made in both branches.
  if (file_) {
    Zone("Cyclic Yield Strength " + d_.stressCaptionBracketed + "  Sy = " + sy);
    End();
    Zone("Cyclic Strength Coeff. " + d_.stressCaptionBracketed + "  K'= " + kc + Tag(5));
    End();
    Zone("Cyclic Strain Hardening Exp., n'=  " + nc);
    End();
    Zone("Material's Constant [" + d_.lengthCaption + "]        r =  " + r);
    End();
    Zone("Poisson's Ratio               v =   " + nu);
    End();
  } else {
    Zone("Cyclic Yield Strength " + d_.stressCaptionBracketed);
    Tab(45, "Sy = " + sy);
    End();
    Zone("Cyclic Strength Coeff. " + d_.stressCaptionBracketed);
    Tab(45, "K' = " + kc + Tag(5));
    End();
    Zone("Cyclic Strain Hardening Exp.");
    Tab(45, "n' = " + nc);
    End();
    Zone("Material's Constant [" + d_.lengthCaption + "]");
    Tab(45, " r = " + r);
    End();
    Zone("Poisson's Ratio");
    Tab(45, " v = " + nu);
    End();
  }
}

// Prints what was applied to the part. The heading line is completed by the loading title or, for
// a K-a diagram, by the reference load or stress; the K-a case then stops before the record counts
// and extremes.
void Writer::Loading() {
  const engine::ProblemDefinition& p = s_.problem;
  const crackload::PointTable& t = s_.tables;
  const Quantity q = LoadingQuantity(s_);
  const std::int16_t kind = JobLoadingKind(p);
  const std::int16_t category = g_.category;
  const bool ka = p.target == engine::target::kKaDiagram;
  const auto record = static_cast<std::size_t>(loading::RecordIndex(s_.loading));
  End();                       // L0
  Zone("LOADING DATA:  ");  // L1
  // Becomes true only for a K-a diagram of a category other than 4 and 5 whose crack loading is
  // not relative. There is then no reference value to add, and the heading line is left unended.
  bool open = false;
  if (!ka) {
    out_.Print(s_.loading.title + " - " +
               (kind == 1 ? "(HISTORY)" : kind == 2 ? "(SPECTRUM)" : "(CONSTANT)"));
  } else if (category == 4 || category == 5) {
    out_.Print("F = " + rt::Format(t.crackLoadingSref * d_.loadFactor, "###0.0## ") +
               d_.loadCaption);
  } else if (t.crackLoadingStressMode == crackload::mode::kRelative) {
    // A weld takes its reference value in the loading quantity, so a strain-loaded weld shows Sref
    // in microstrain. Other categories show it as a stress.
    const bool weld = category == geometry::category::kWeldedJoint;
    out_.Print("Sref = " +
               rt::Format(t.crackLoadingSref * (weld ? q.factor : d_.stressFactorCopy), "###0.0## ") +
               (weld ? q.unit : d_.stressCaption));
  } else {
    open = true;  // the hyphens continue the line
  }
  if (!open) End();
  Zone(std::string(13, '-'));  // L3
  End();
  // Placed before the K-a return so that a probabilistic K-a summary shows the scaling factor as
  // well. The nominal factor is the fixed text 1.0; only its distribution tag varies.
  if (Probabilistic()) {  // L4
    Zone("Scaling factor");
    Tab(43, "  k = 1.0 " + Tag(9));
    End();
  }
  if (ka) return;
  // Uses the job's kind from JobLoadingKind, not the kind the run was given. A constant amplitude
  // matches neither branch and prints only its maximum and minimum.
  if (kind == 1) {  // L5, L6
    Zone("No. of POINTS");
    Tab(43, "NOP =  " + rt::Format(s_.loading.recordPoints[record], "#####"));
    End();
  } else if (kind == 2) {
    Zone("No. of CYCLES");
    Tab(43, "  N = " + rt::Format(s_.loading.recordVolume[record], "######"));
    End();
    Zone("No. of LEVELS");
    Tab(43, " NS = " + rt::Format(s_.loading.recordLevels[record], "######"));
    End();
  }
  Zone("Max " + q.word + " " + q.unitBracketed);  // L7
  Tab(41, " " + q.symbol + "max = " + rt::Format(s_.loading.smax * q.factor, "###0.0##"));
  End();
  Zone("Min " + q.word + " " + q.unitBracketed);  // L8
  Tab(41, " " + q.symbol + "min = " + rt::Format(s_.loading.smin * q.factor, "###0.0##"));
  End();
  End();  // L9
}

// Names the stress distribution or K-table that acts on the crack, and for some cases its end
// values. A welded joint has no such lines.
void Writer::CrackLoading() {
  const crackload::PointTable& t = s_.tables;
  const std::int16_t category = g_.category;
  if (category == geometry::category::kWeldedJoint) return;
  Zone((t.kTableFlag == 1 ? "K-Table, F(a/W): " : "CRACK LOADING: ") + t.crackLoadingName);
  End();
  // Only categories 1 and 3 go on to the end stresses, and only when the crack loading type is not
  // 2.
  if ((category != 1 && category != 3) || t.crackLoadingType == 2) return;
  // Points are counted from 1, so the last one has the index of the count. The clamp keeps the
  // index inside the table: a count of 0 gives index 1, and S2 then repeats S1.
  const auto last = static_cast<std::size_t>(
      std::clamp<int>(t.crackLoadingCount, 1, crackload::kTableSize - 1));
  const float s1 = t.crackLoadingS[1];
  const float s2 = t.crackLoadingS[last];
  // Relative values are ratios to Sref and take no unit factor. Absolute ones are converted and
  // followed by Sref itself.
  if (t.crackLoadingStressMode == crackload::mode::kRelative) {
    Tab(30, "S1/Sref = " + rt::Format(s1, "##0.0##"));
    End();
    Tab(30, "S2/Sref = " + rt::Format(s2, "##0.0##"));
    End();
  } else {
    const float f = d_.stressFactorCopy;
    Tab(30, "S1 = " + rt::Format(s1 * f, "###0.0# ") + d_.stressCaption);
    End();
    Tab(30, "S2 = " + rt::Format(s2 * f, "###0.0# ") + d_.stressCaption);
    End();
    Tab(30, "Sref = " + rt::Format(t.crackLoadingSref * f, "###0.0# ") + d_.stressCaption);
    End();
  }
}

// Prints nothing, not even the empty line, unless the run accounts for residual stress. The
// reference stress is added only when the distribution is given relative to it.
void Writer::Residual() {
  const crackload::PointTable& t = s_.tables;
  if (s_.problem.residualStress != engine::option::kAccount) return;
  End();
  Zone("RESID. STRESS: " + t.residualName);
  End();
  if (t.residualStressMode == crackload::mode::kRelative) {
    Tab(30, "Sref = " + rt::Format(t.residualSref * d_.stressFactorCopy, "###0.0# ") +
                d_.stressCaption);
    End();
  }
}

void Writer::Specimen() {
  const std::int16_t category = g_.category;
  // Thickness and width are kept per category, so the committed category picks the pair. The clamp
  // keeps an odd code inside the arrays.
  const auto index = static_cast<std::size_t>(std::clamp<int>(category, 0, 6));
  const double t = g_.thickness[index] * d_.lengthFactor;
  const double w = g_.width[index] * d_.lengthFactor;
  const bool si = d_.unitSystem == shell::unit_system::kSi;
  // The printer tests the committed codes, the text file the shown ones.
  const std::int16_t testedCategory = file_ ? g_.shownCategory : category;
  const std::int16_t testedJoint = file_ ? g_.shownJoint : g_.joint;
  End();  // G1
  Zone("SPECIMEN & CRACK DATA:");
  End();
  Zone(std::string(22, '-'));
  End();
  std::string geometry = "GEOMETRY:      " + NameAt(g_.categoryNames, category);  // G4
  if (category == 4) geometry += " - " + NameAt(g_.specimenNames, g_.specimen);
  Zone(geometry);
  End();
  if (category == 2) {  // G5
    // Joint 6 is a lack-of-penetration crack and gets its own ending; the other joints are
    // described as cracked at the weld toe.
    Zone("CRACK CASE:    " + NameAt(g_.jointNames, g_.joint) +
         (g_.joint == 6 ? "JOINT - LACK OF PENETRATION" : " - WELD TOE"));
    End();
  }
  // For category 3 the width slot holds the inner radius, so it is printed as Ri and the W and Kt
  // lines are passed over.
  if (category == 3) {  // G6, G7
    const char* mask = si ? "####0.0#" : "###0.0#";
    const std::string gap = si ? " " : "";
    Zone("DIMENSIONS:    t [" + d_.lengthCaption + "] =" + gap + rt::Format(t, mask));
    End();
    Zone("               Ri[" + d_.lengthCaption + "] =" + gap + rt::Format(w, mask));
    End();
  } else {
    // Thickness matters for a two-point crack and for the categories above 1. A category 1 crack
    // with the flag at 0 skips it and gets the width below instead, so such a part shows either t
    // or W.
    if (g_.twoPointCrack == 1 || category > 1) {  // G8
      if (testedCategory == 5) {
        Zone("DIMENSIONS:    W & t = inf");
        End();
        Zone("THICKNESS:     t* [" + d_.lengthCaption + "] = " +
             rt::Format(t, file_ ? "####0.0#" : "####0.0#  "));
        End();
        Zone("(t*) scales crack loading");
        End();
      } else {
        Zone("THICKNESS:     t [" + d_.lengthCaption + "] = " + rt::Format(t, "####0.0#"));
        End();
      }
    }
    if (g_.twoPointCrack == 0 && testedCategory == 1) {  // G9
      Zone("WIDTH:         W [" + d_.lengthCaption + "] = " +
           rt::Format(w, si ? "#####0.0#" : "####0.0#"));
      End();
    }
    // For a shown category above 3 the section ends here, without the Kt, crack shape and ratio
    // lines.
    if (g_.shownCategory > 3) return;
    // testedJoint decides whether the line appears, but the mark and the value come from the
    // committed joint. Its index is clamped to the arrays on its own.
    if (testedJoint >= 3 && testedJoint <= 5) {  // G10
      const auto joint = static_cast<std::size_t>(std::clamp<int>(g_.joint, 0, 6));
      Zone("SCF: " + g_.weldKtMark[joint] + "Kt =  " + rt::Format(g_.weldKt[joint], "#0.0# ") +
           Tag(6));
      End();
    }
  }
  Zone("CRACK SHAPE:   " +  // G11
       (category >= 3 ? NameAt(g_.sideNames, g_.side) +
                            NameAt(g_.cylinderCrackNames, g_.cylinderCrack)
                      : NameAt(g_.crackCaseNames, g_.crackCase)));
  End();
  if (file_ && category == 1 && g_.crackCase == 2 && g_.corner == 1) {  // G12
    Tab(1, NameAt(g_.constraintNames, g_.shownConstraint));
    End();
  }
  // Only cracks described by two axes have a ratio to show: category 3 and up with the two-point
  // flag, or crack cases 1 and 5 below category 3. This is the nominal starting ratio; Result
  // prints the final one.
  if ((category >= 3 && g_.twoPointCrack == 1) ||  // G13
      (category < 3 && (g_.crackCase == 1 || g_.crackCase == 5))) {
    Zone("               (" + g_.crackShapeName + " = " +
         rt::Format(s_.mcs.nominalInitialAspectRatio, "0.0#") + ") " + Tag(8));
    End();
  }
}

// Gives the crack sizes first and the outcome after them. A deterministic critical or tolerable
// crack is complete after one line and returns early, so the second half serves the fatigue life
// of either kind of run and the crack sizes found by simulation.
void Writer::Result() {
  const engine::ProblemDefinition& p = s_.problem;
  const engine::CrackGrowthResult& r = s_.result;
  const std::int16_t target = p.target;
  const bool probabilistic = Probabilistic();
  const std::string& mask = d_.lengthFormat;
  const std::string& sym = g_.crackSizeName;
  const std::string& unit = d_.lengthCaption;
  End();  // E0
  if (target == engine::target::kCrackGrowth) {
    Zone("INITIAL CRACK " + g_.crackDirectionName + "  " + sym + "i [" + unit + "] = " +
         rt::Format(s_.mcs.nominalInitialCrack * d_.lengthFactor, mask) + " " + Tag(7));
    End();
    if (!probabilistic) {
      // For this corner crack the reported size lies along the other axis, found as depth times
      // ratio: depth 4 with ratio 0.5 gives 2 before the length factor. Other cracks report the
      // depth itself.
      const bool inPlaneCorner = g_.category == 1 && g_.crackCase == 5 && g_.corner == 2;
      const double final = inPlaneCorner ? r.crackDepth * r.aspectRatio : r.crackDepth;
      Zone("FINAL CRACK " + g_.crackDirectionName + "    " + sym + "f [" + unit + "] = " +
           rt::Format(final * d_.lengthFactor, mask) + s_.run.endMark);
      End();
      if (g_.category == 1 &&
          (g_.crackCase == 1 || g_.crackCase == 5 || g_.twoPointCrack == 1)) {
        Zone("               (" + g_.crackShapeName + " = " + rt::Format(r.aspectRatio, "0.0##") +
             ")");
        End();
      }
    }
  } else if (!probabilistic) {
    const bool critical = target == engine::target::kCriticalCrack;
    Zone((critical ? "CRITICAL CRACK:   " : "TOLERABLE CRACK:   ") + sym + " [" + unit + "] " +
         s_.run.criticalRelation + " " +
         rt::Format(r.criticalCrackSize * d_.lengthFactor, mask) + s_.run.criticalMark);
    End();
    // The hyphens match the length of the title alone: 15 for "CRITICAL CRACK:" and 16 for
    // "TOLERABLE CRACK:". The same pairing is used for the titles further down, so a changed title
    // needs its count changed too.
    Zone(std::string(critical ? 15 : 16, '-'));
    End();
    return;
  }
  End();  // F0
  static const char* const kTitles[] = {"", "FATIGUE LIFE:", "ALLOWABLE CRACK:", "CRITICAL CRACK:"};
  // Index 0 of the titles is a filler so that the target code can be used directly. The clamp
  // bounds the index; All has already turned K-a diagrams away from this method.
  const int t = std::clamp<int>(target, 1, 3);
  Zone(kTitles[t]);
  End();
  Zone(std::string(t == 1 ? 13 : t == 2 ? 16 : 15, '-'));
  End();
  Zone("ANALYSIS OPTION:  " + s_.material.lawName + "/" + p.loadingOptionTag + p.growthModeTag +
       "/" + p.meanStressTag);
  End();
  End();  // F4
  // Counted from 1 like the run's own array. For a fatigue life, 1 is cycles, 2 blocks and 3
  // hours; for the crack targets, 1 holds a crack size.
  std::array<double, 4> lives{0, r.lives[1], r.lives[2], r.lives[3]};
  if (probabilistic) {
    const std::int32_t n = s_.mcs.sampleCounter;  // the values evaluated
    const std::int32_t failures = s_.mcs.failureCount;
    Zone("Sampling:    n =" + rt::PrintNumber(n));
    End();
    Zone("Failures:    F =" + rt::PrintNumber(failures));
    End();
    // Samples that did not fail count as suspensions: 1000 evaluated with 12 failures leaves 988.
    Zone("Suspensions: S =" + rt::PrintNumber(n - failures));
    End();
    Zone(context_.fitCaption);
    End();
    const double pf = 1.0 - s_.mcs.reliability;
    Zone(target == engine::target::kCriticalCrack
             ? "Fracture Probability:  Pf = " + rt::Format(pf, "0,00#E+##")
             : "Failure Probability:  Pf = " + rt::Format(pf, "0.00#E+##"));
    End();
    // The lives at the chosen reliability (shown only; the run's result stays as it is).
    const float quantile = s_.mcs.targetQuantile;
    const auto record = static_cast<std::size_t>(loading::RecordIndex(s_.loading));
    // For a fatigue life the quantile counts blocks. A quantile of 500 with 20 cycles per block
    // and a record time of 120 gives 10000 cycles, 500 blocks and 500 * 120 / 60 = 1000 hours.
    lives = {0, static_cast<float>(quantile * static_cast<float>(s_.run.cyclesPerBlock)), quantile,
             static_cast<float>(quantile * s_.loading.recordTime[record] / 60.0f)};
  }
  const std::int16_t kind = JobLoadingKind(p);
  const auto record = static_cast<std::size_t>(loading::RecordIndex(s_.loading));
  // A result without an end. The run that did not fail leaves the infinite-life sentinel; the
  // cycle line says so and nothing follows it. A simulated allowable or critical crack at or
  // beyond the largest crack size of the geometry is a bound, not a size: "> " and, on the
  // printer, the mark of the allowable limit; the text file gives the limit itself.
  const double largestCrack = g_.maxCrackSize;
  // What lives[1] means depends on the target, hence the two limits. The largest crack is narrowed
  // to single precision first: 12.7 held as a float is slightly below 12.7 as a double, so without
  // the cast a size exactly at the limit would pass as a finite result.
  const bool infinite = target == engine::target::kCrackGrowth
                            ? lives[1] >= engine::kInfiniteLife
                            : lives[1] >= static_cast<float>(largestCrack);
  if (infinite && target == engine::target::kCrackGrowth) {
    Zone("No. of CYCLES:   N =  INFINITE...");
    End();
    return;
  }
  if (infinite) {
    const bool critical = target == engine::target::kCriticalCrack;
    const std::string bound =
        file_ ? rt::Format(largestCrack * d_.lengthFactor, "####0.0### ")
              : rt::Format(lives[1] * d_.lengthFactor, critical ? "0.0###0E+##" : "####0.0### ") +
                    " (AL)";
    Zone((critical ? "CRITICAL CRACK:       " + sym + "f > " : "INITIAL CRACK:        " + sym +
                                                                   "i > ") +
         bound + unit);
    End();
    return;
  }
  if (target == engine::target::kCrackGrowth) {
    Zone("No. of CYCLES:   N = " + rt::Format(lives[1], "0.0###0E+##"));
    End();
    // Blocks and hours make sense only for a repeated record, so a constant amplitude stops at
    // cycles. Hours also need a record with a time, otherwise the line would show 0.
    if (kind < 3) {
      Zone("No. of BLOCKS:  BL = " + rt::Format(lives[2], "0.0###0E+##"));
      End();
      if (s_.loading.recordTime[record] > 0) {
        Zone("No. of HOURS:    T = " + rt::Format(lives[3], "0.0###0E+##"));
        End();
      }
    }
  } else if (target == engine::target::kTolerableCrack) {
    // The crack targets reach this point only in a probabilistic run, so the size printed is the
    // one at the chosen reliability.
    Zone("INITIAL CRACK:        " + sym + "i = " +
         rt::Format(lives[1] * d_.lengthFactor, "####0.0### ") + unit);
    End();
  } else {
    Zone("CRITICAL CRACK:       " + sym + "f = " +
         rt::Format(lives[1] * d_.lengthFactor, file_ ? "####0.0### " : "0.0###0E+##") + unit);
    End();
  }
}

// Sets the order of the sections. For a K-a diagram the table takes the place of Result, and a
// null table simply leaves it out.
void Writer::All(const KaTable* table) {
  Head();
  Material();
  Loading();
  CrackLoading();
  Residual();
  Specimen();
  if (s_.problem.target == engine::target::kKaDiagram) {
    if (table == nullptr) return;
    const SifTableSettings settings{d_, g_, s_.problem.residualStress, s_.crack.finalCrack,
                                    g_.crackDirectionName};
    if (file_) {
      WriteSifVersusCrack(out_, *table, settings);
    } else {
      PrintSifVersusCrack(out_, *table, settings);
    }
    return;
  }
  Result();
}

}  // namespace

// Does no reading or error handling itself. For a K-a diagram the caller passes a table that has
// already been accepted; for other targets the table is ignored and may be null.
void WriteSummaryLines(rt::PrintLine& out, const State& state, const SummaryContext& context,
                       ReportDestination destination, const KaTable* table) {
  Writer(out, state, context, destination == ReportDestination::kTextFile).All(table);
}

// PrintAnalysisSummary sets no scale, font or position, so this has to be called on the printer
// before it.
void PrepareSummaryPrinter(platform::draw::DrawTarget& printer, const State& state) {
  // Millimetres with the origin at the top left corner: the twip scale, then a user scale of
  // 1440 / 25.4 twips per unit.
  constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
  printer.SetScaleMode(platform::draw::ScaleMode::Twip);
  // Dividing the surface size by the twips in a millimetre gives the page in millimetres: a width
  // of 11906 twips becomes about 210.
  printer.Scale(0, 0, printer.SurfaceWidthTwips() / kTwipsPerMillimetre,
                printer.SurfaceHeightTwips() / kTwipsPerMillimetre);
  printer.SetFontItalic(false);
  printer.SetFontBold(false);
  printer.SetFontUnderline(false);
  printer.SetFontSize(10);
  printer.SetFontName("Courier");
  // The print position is now in millimetres, so a fatigue life summary starts 30 mm from the top
  // and the others 20 mm.
  printer.SetCurrentY(state.problem.target == engine::target::kCrackGrowth ? 30 : 20);
}

namespace {

// Targets other than the K-a diagram need no table: the result is true and `table` stays as it
// was. `message` is changed only when a table is refused.
bool ReadTableFor(const State& state, KaTable& table, std::string& message) {
  if (state.problem.target != engine::target::kKaDiagram) return true;
  table = ReadKaTable(engine::KaTablePath(state.run), state.run.resultRowCount, state.geometry);
  if (!table.accepted) message = table.message;
  return table.accepted;
}

}  // namespace

bool PrintAnalysisSummary(rt::PrintLine& out, const State& state, const SummaryContext& context,
                          std::string& message) {
  KaTable table;
  // Reading comes before printing, so a refused table leaves the page without a half-written
  // summary.
  if (!ReadTableFor(state, table, message)) return false;
  WriteSummaryLines(out, state, context, ReportDestination::kPrinter, &table);
  return true;
}

bool WriteAnalysisSummary(const std::filesystem::path& path, const State& state,
                          const SummaryContext& context, std::string& message) {
  KaTable table;
  // Checked before the writer is created, so a refused table returns without opening the output
  // path.
  if (!ReadTableFor(state, table, message)) return false;
  try {
    rt::TextFileWriter out(path, rt::TextFileWriter::Mode::Output);
    WriteSummaryLines(out, state, context, ReportDestination::kTextFile, &table);
    // Closed explicitly inside the try, so that a runtime error raised on closing reaches
    // `message` and the false result like one raised while writing.
    out.Close();
  } catch (const rt::RuntimeError& error) {
    message = error.message();
    return false;
  }
  return true;
}

}  // namespace kavro::reports
