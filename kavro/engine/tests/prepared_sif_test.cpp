// The SIF solution of a crack set up once for a run gives what CalcK gives at every call, bit for
// bit: every category, plate case, edge constraint, corner kind, cylinder side and crack kind,
// the K-table, the welded joints and the compact specimen, at several crack sizes and aspect
// ratios, with the residual stress neglected and accounted, for a short and a 150-row table, for
// a table of one stress over the crack face (all of it, or up to 5 mm) and for a table the check
// refuses. The side effects on the state (the embedded crack's width, the
// welded joint's aspect ratio and Mk exponent) are the same too.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "extlib/sif/sif.h"
#include "kavro/engine/calc_k.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/sif_library.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

struct Crack {
  const char* label;
  std::int16_t category;
  std::int16_t crackCase;
  std::int16_t constraint;
  std::int16_t corner;
  std::int16_t side;
  std::int16_t cylinderCrack;
  std::int16_t kTable;
  std::int16_t joint;  // welded joint kind and specimen kind
};

const Crack kCracks[] = {
    // label, category, case, constraint, corner, side, cylinder crack, K-table flag, joint
    {"plate semi-elliptical", 1, 1, 0, 1, 1, 1, 0, 0},
    {"edge, free edges", 1, 2, 0, 1, 1, 1, 0, 0},
    {"edge, front constrained", 1, 2, 1, 1, 1, 1, 0, 0},
    {"edge, back constrained", 1, 2, 2, 1, 1, 1, 0, 0},
    {"edge, unknown constraint", 1, 2, 3, 1, 1, 1, 0, 0},
    {"K-table edge, free edges", 1, 2, 0, 1, 1, 1, 1, 0},
    {"K-table edge, back constrained", 1, 2, 2, 1, 1, 1, 1, 0},
    {"K-table edge, unknown constraint", 1, 2, 3, 1, 1, 1, 1, 0},
    {"central", 1, 3, 0, 1, 1, 1, 0, 0},
    {"double edge", 1, 4, 0, 1, 1, 1, 0, 0},
    {"corner out-of-plane", 1, 5, 0, 1, 1, 1, 0, 0},
    {"corner in-plane", 1, 5, 0, 2, 1, 1, 0, 0},
    {"plate case 6", 1, 6, 0, 1, 1, 1, 0, 0},
    {"internal axial semi-elliptical", 3, 1, 0, 1, 1, 1, 0, 0},
    {"internal double axial", 3, 1, 0, 1, 1, 2, 0, 0},
    {"internal circumferential semi-elliptical", 3, 1, 0, 1, 1, 3, 0, 0},
    {"internal circumferential", 3, 1, 0, 1, 1, 4, 0, 0},
    {"external axial semi-elliptical", 3, 1, 0, 1, 2, 1, 0, 0},
    {"external axial", 3, 1, 0, 1, 2, 2, 0, 0},
    {"external circumferential semi-elliptical", 3, 1, 0, 1, 2, 3, 0, 0},
    {"external circumferential: nothing", 3, 1, 0, 1, 2, 4, 0, 0},
    {"embedded", 5, 6, 0, 1, 1, 1, 0, 0},
    {"butt weld", 2, 1, 0, 1, 1, 1, 0, 2},
    {"cruciform joint", 2, 1, 0, 1, 1, 1, 0, 6},
    {"compact specimen", 4, 1, 0, 1, 1, 1, 0, 1},
    {"category 0", 0, 1, 0, 1, 1, 1, 0, 0},
};

// kUniform: one stress over the whole face of every crack (two rows, relative 0..1), which a
// centre crack takes straight (extlib::sif::PreparedCentreCrack); kUniformTo5: the same stress
// in mm up to 5, which the larger cracks pass.
enum class Rows { kShort, kLong, kRefused, kUniform, kUniformTo5 };

State MakeState(const Crack& c, std::int16_t residualOption, Rows rows, double aspectRatio) {
  State s;
  s.geometry.category = c.category;
  s.geometry.crackCase = c.crackCase;
  s.geometry.constraint = c.constraint;
  s.geometry.corner = c.corner;
  s.geometry.side = c.side;
  s.geometry.cylinderCrack = c.cylinderCrack;
  s.geometry.joint = c.joint;
  s.geometry.specimen = c.joint;
  s.geometry.thickness = {0, 11, 12, 13, 14, 15, 0};
  s.geometry.width = {0, 21, 22, 23, 24, 25, 0};
  s.geometry.committedThickness = 10;
  s.geometry.committedWidth = 40;
  s.geometry.tRiIndex = 2;
  s.geometry.mkP = 0.1473f;
  s.geometry.mkQ = 0.4348f;
  s.mcs.weldKtInUse = 2.0f;
  s.result.aspectRatio = aspectRatio;
  s.problem.residualStress = residualOption;
  s.tables.kTableFlag = c.kTable;
  if (rows == Rows::kLong) {
    // 150 rows, relative, falling from the surface with a local peak.
    s.tables.crackLoadingX.fill(0.0);
    s.tables.crackLoadingS.fill(0.0);
    for (int i = 1; i <= 150; ++i) {
      const double rel = (i - 1) / 149.0;
      s.tables.crackLoadingX[i] = rel;
      s.tables.crackLoadingS[i] = 1.0 - 0.5 * rel + 0.2 * std::exp(-30.0 * rel);
    }
    s.tables.crackLoadingCount = 150;
    s.tables.crackLoadingCoordinateMode = crackload::mode::kRelative;
  } else if (rows == Rows::kUniform || rows == Rows::kUniformTo5) {
    const bool relative = rows == Rows::kUniform;
    s.tables.crackLoadingX = {0, 0, relative ? 1.0 : 5.0, 0};
    s.tables.crackLoadingS = {0, 1.7, 1.7, 0};
    s.tables.crackLoadingCount = 2;
    s.tables.crackLoadingCoordinateMode =
        relative ? crackload::mode::kRelative : crackload::mode::kAbsolute;
  } else {
    // Three rows, absolute (as a K-table: F against a in mm).
    s.tables.crackLoadingX = {0, 1, 2, 3};
    s.tables.crackLoadingS = {0, 1.0, 1.4, 2.0};
    s.tables.crackLoadingCount = 3;
    s.tables.crackLoadingCoordinateMode = crackload::mode::kAbsolute;
  }
  // Four rows, relative; x falling between two rows makes the check refuse it.
  s.tables.residualX = {0, 0, 0.3, 0.6, 1.0};
  s.tables.residualS = {0, 5, 4, 3, 2};
  if (rows == Rows::kRefused) s.tables.residualX = {0, 0, 0.6, 0.3, 1.0};
  s.tables.residualCount = 4;
  s.tables.residualCoordinateMode = crackload::mode::kRelative;
  return s;
}

struct Outputs {
  double kaRes = -999, kaApp = -999, kbRes = -999, kbApp = -999, fa = -999, fb = -999;
};

TEST(PreparedSif, GivesCalcKsOutputsAndSideEffectsBitForBitForEveryCrack) {
  for (const Crack& c : kCracks) {
    for (const std::int16_t option : {option::kNeglect, option::kAccount}) {
      for (const Rows rows :
           {Rows::kShort, Rows::kLong, Rows::kRefused, Rows::kUniform, Rows::kUniformTo5}) {
        for (const double aspect : {0.0, 0.37, 1.0, 1.6}) {
          State checkedState = MakeState(c, option, rows, aspect);
          State preparedState = checkedState;
          const PreparedSif prepared(preparedState, DefaultSifLibrary());
          for (const double a : {0.05, 0.4, 1.25, 2.5, 6.0, 9.5}) {
            const std::string where = std::string(c.label) + " residual option " +
                                      std::to_string(option) + " rows " +
                                      std::to_string(static_cast<int>(rows)) + " a/c " +
                                      std::to_string(aspect) + " a " + std::to_string(a);
            Outputs want;
            CalcK(checkedState, DefaultSifLibrary(), a, want.kaRes, want.kaApp, want.kbRes,
                  want.kbApp, want.fa, want.fb);
            Outputs got;
            prepared.Evaluate(preparedState, DefaultSifLibrary(), a, got.kaRes, got.kaApp,
                              got.kbRes, got.kbApp, got.fa, got.fb);
            EXPECT_EQ(got.kaRes, want.kaRes) << where;
            EXPECT_EQ(got.kaApp, want.kaApp) << where;
            EXPECT_EQ(got.kbRes, want.kbRes) << where;
            EXPECT_EQ(got.kbApp, want.kbApp) << where;
            EXPECT_EQ(got.fa, want.fa) << where;
            EXPECT_EQ(got.fb, want.fb) << where;
            EXPECT_EQ(preparedState.geometry.committedWidth, checkedState.geometry.committedWidth)
                << where;
            EXPECT_EQ(preparedState.result.aspectRatio, checkedState.result.aspectRatio) << where;
            EXPECT_EQ(preparedState.geometry.mkP, checkedState.geometry.mkP) << where;
          }
        }
      }
    }
  }
}

// The linked library offers the plain trusted entry of every solution, so that no crack type of
// a run goes through the interface or checks its table at every cycle.
TEST(PreparedSif, TheLinkedLibraryHasATrustedEntryForEverySolution) {
  using extlib::sif::Solution;
  for (const Solution s :
       {Solution::kSemEllPlate, Solution::kEdgeCrack, Solution::kCenThrgh, Solution::kDblEdgeCrack,
        Solution::kCornCrackOutPlane, Solution::kCornCrackInPlane, Solution::kEmbeded,
        Solution::kDblIntAxial, Solution::kExtAxial, Solution::kIntCircumf, Solution::kIntAxSem,
        Solution::kExtAxSem, Solution::kIntCircSem, Solution::kExtCircSem}) {
    EXPECT_NE(DefaultSifLibrary().TrustedEntryOf(s), nullptr) << static_cast<int>(s);
  }
}

// Which of the state's tables a call was given, from row 1.
std::string TableOf(const State& s, const double* x) {
  if (x == s.tables.crackLoadingX.data() + 1) return "applied";
  if (x == s.tables.residualX.data() + 1) return "residual";
  return "other";
}

// A library without plain entries (a test's fake) is asked by the set-up solution exactly as
// CalcK with the checked tables asks it: the same entries, arguments and order.
TEST(PreparedSif, ALibraryWithoutPlainEntriesSeesTheCallsOfCalcK) {
  for (const Crack& c : kCracks) {
    State checkedState = MakeState(c, option::kAccount, Rows::kShort, 0.37);
    State preparedState = checkedState;
    testing::RecordingSifLibrary viaCalcK;
    testing::RecordingSifLibrary viaPrepared;
    const PreparedSif prepared(preparedState, viaPrepared);
    Outputs o;
    CalcK(checkedState, viaCalcK, 1.25, o.kaRes, o.kaApp, o.kbRes, o.kbApp, o.fa, o.fb,
          CheckSifTables(checkedState, viaCalcK));
    prepared.Evaluate(preparedState, viaPrepared, 1.25, o.kaRes, o.kaApp, o.kbRes, o.kbApp, o.fa,
                      o.fb);
    ASSERT_EQ(viaPrepared.calls.size(), viaCalcK.calls.size()) << c.label;
    for (std::size_t i = 0; i < viaCalcK.calls.size(); ++i) {
      EXPECT_EQ(viaPrepared.calls[i].entry, viaCalcK.calls[i].entry) << c.label;
      EXPECT_EQ(viaPrepared.calls[i].d3, viaCalcK.calls[i].d3) << c.label;
      EXPECT_EQ(viaPrepared.calls[i].d4, viaCalcK.calls[i].d4) << c.label;
      EXPECT_EQ(viaPrepared.calls[i].tRiIndex, viaCalcK.calls[i].tRiIndex) << c.label;
      EXPECT_EQ(TableOf(preparedState, viaPrepared.calls[i].x),
                TableOf(checkedState, viaCalcK.calls[i].x))
          << c.label;
    }
  }
}

}  // namespace
}  // namespace kavro::engine
