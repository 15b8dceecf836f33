// The crack-growth laws as one table: for each law code its name as every window, report and
// file shows it, the form of its rate equation, whether it carries the stress ratio R itself,
// whether its constants come by segments of the SIF range, the constants its rate reads and the
// boxes and job-file fields that hold them, and its published source. Windows, reports, files
// and the engine ask the table; no code elsewhere compares law codes. The stored code (job file,
// material database, Monte Carlo result file) is the entry's index and never changes.
//
// Adding a law: a row here (with a new form when no existing one fits), its increment and its
// inverse forms in growth_laws.cpp (the block stress of block_repetition.cpp too for a new
// form), and the rows of its tests (growth_law_table_test.cpp, growth_laws_test.cpp); see
// docs/architecture.md.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kavro/records/engine_records.h"

namespace kavro::engine {

// The form of a rate equation; the increments and their inverses switch over it (every form
// named, no default, so that a new form is a compiler warning wherever it is not yet handled).
enum class LawForm : std::uint8_t {
  kParis,         // C dK^n (Paris and Erdogan 1963), one segment or by segments
  kForman,        // C dK^n / ((1 - R) Kc - dK) (Forman, Kearney and Engle 1967)
  kWalker,        // C (dK / (1 - R)^(1 - gamma))^n (Walker 1970)
  kTwoParameter,  // C (dK^(1 - p) Kmax^p)^Gamma (Noroozi, Glinka and Lambert 2005)
};

// The constants a rate reads besides the SIF values (bit flags of GrowthLawEntry::rate).
namespace law_constant {
inline constexpr unsigned kC = 1;          // "C" box, job field "C" [m/cycle]
inline constexpr unsigned kExponent = 2;   // "n" box, job field "m" [-]
inline constexpr unsigned kShape = 4;      // the gamma box ("Ga" or "p"), job field "gamma" [-]
inline constexpr unsigned kToughness = 8;  // "Kc" box, job field "Kc" [MPa*sqrt(m)]
}  // namespace law_constant

// One constant of a rate: its symbol in the boxes, its unit and its job-file field.
struct LawConstantUse {
  unsigned flag;
  const char* field;  // the job-file / batch field
  const char* unit;   // of the job-file field
};
inline constexpr std::array<LawConstantUse, 4> kLawConstantFields{{
    {law_constant::kC, "C", "[m/cycle]"},
    {law_constant::kExponent, "m", "[-]"},
    {law_constant::kShape, "gamma", "[-]"},
    {law_constant::kToughness, "Kc", "[MPa*sqrt(m)]"},
}};

struct GrowthLawEntry {
  std::int16_t code;           // stored in job files and the material database
  const char* name;            // law cell, pop-ups, reports, run windows: "Paris" ... "2-Param"
  const char* optionsCaption;  // the Analysis Options choice: "Two-param"
  LawForm form;
  // The law takes R itself: no mean-stress correction of its range, its R box off, the mean
  // stress always "Account" (its "Neglect" off).
  bool carriesRatio;
  // Its C and n (and gamma/p) come by segments of the range, 1 to 4, with steppers.
  bool segmented;
  // The segment count a choice of the law sets: 1, 2, or 0 for the user's own count (1 becomes
  // 2).
  std::int16_t segmentsOnChoice;
  // The R box belongs to the law's input: a choice of the law keeps its R (every other law
  // works with R = 0) and the arrow keys stop at it.
  bool ratioTyped;
  // Segment transitions are the meeting points of the segments' lines in the power form
  // (C2/C1)^(1/(n1 - n2)), shown, not typed (the Kth of segment 2 on is locked); otherwise a
  // segmented law's transitions are typed and each later C follows them (log form).
  bool transitionsComputed;
  // The law a KQ (cyclic-plastic) run takes; the only one the Analysis Options allow then.
  bool kqLaw;
  // The exponent of the equivalent stress range: 0 for the law's own n.
  double equivalentExponent;
  unsigned rate;               // law_constant flags: what its increment reads
  const char* exponentSymbol;  // the n box: "n", or "Ga" (its Gamma) for the two-parameter law
  const char* shapeSymbol;     // the gamma box: "Ga", "p", or "" when the law has none
  const char* source;          // the published law
};

inline constexpr std::array<GrowthLawEntry, 5> kGrowthLaws{{
    {growth_law::kParis, "Paris", "Paris", LawForm::kParis, false, false, 1, true, false, false,
     0.0, law_constant::kC | law_constant::kExponent, "n", "",
     "Paris and Erdogan 1963, \"A critical analysis of crack propagation laws\", "
     "J. Basic Eng. 85"},
    {growth_law::kForman, "Forman", "Forman", LawForm::kForman, true, false, 1, false, false,
     false, 0.0, law_constant::kC | law_constant::kExponent | law_constant::kToughness, "n", "",
     "Forman, Kearney and Engle 1967, \"Numerical analysis of crack propagation in "
     "cyclic-loaded structures\", J. Basic Eng. 89"},
    {growth_law::kWalker, "Walker", "Walker", LawForm::kWalker, true, false, 1, false, false,
     false, 0.0, law_constant::kC | law_constant::kExponent | law_constant::kShape, "n", "Ga",
     "Walker 1970, \"The effect of stress ratio during crack propagation and fatigue for "
     "2024-T3 and 7075-T6 aluminum\", ASTM STP 462"},
    {growth_law::kTwoParameter, "2-Param", "Two-param", LawForm::kTwoParameter, true, true, 2,
     false, true, true, 3.0, law_constant::kC | law_constant::kExponent | law_constant::kShape,
     "Ga", "p",
     "Noroozi, Glinka and Lambert 2005, \"A two parameter driving force for fatigue crack "
     "growth analysis\", Int. J. Fatigue 27"},
    {growth_law::kCustom, "Custom", "Custom", LawForm::kParis, false, true, 0, false, false,
     false, 0.0, law_constant::kC | law_constant::kExponent, "n", "",
     "the Paris form of Paris and Erdogan 1963 with the user's segments"},
}};

inline constexpr int kGrowthLawCount = static_cast<int>(kGrowthLaws.size());

// A code the files may hold: 0 to the last law.
constexpr bool IsGrowthLawCode(int code) { return code >= 0 && code < kGrowthLawCount; }

// The entry of a code; a code outside the table is taken as the custom law, as the program has
// always named it ("Custom").
constexpr const GrowthLawEntry& GrowthLaw(int code) {
  return IsGrowthLawCode(code) ? kGrowthLaws[static_cast<std::size_t>(code)]
                               : kGrowthLaws[static_cast<std::size_t>(growth_law::kCustom)];
}

// The law a KQ run takes.
constexpr std::int16_t KqGrowthLaw() {
  for (const GrowthLawEntry& e : kGrowthLaws) {
    if (e.kqLaw) return e.code;
  }
  return growth_law::kParis;
}

constexpr bool HasShapeConstant(const GrowthLawEntry& e) { return e.shapeSymbol[0] != '\0'; }

// The exponent and constant symbols padded to two characters, as the reports and drawings
// align them: "n ", "Ga", "p ".
inline std::string PaddedSymbol(const char* symbol) {
  std::string text(symbol);
  if (text.size() < 2) text.resize(2, ' ');
  return text;
}

// The table's order is its codes.
static_assert([] {
  for (int i = 0; i < kGrowthLawCount; ++i) {
    if (kGrowthLaws[static_cast<std::size_t>(i)].code != i) return false;
  }
  return true;
}());

}  // namespace kavro::engine
