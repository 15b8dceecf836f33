// Which solution CalcK asks for, with which dimensions and tables, and where the answers land:
// every category, plate case, edge constraint, corner kind and cylinder side and crack kind,
// each with the residual stress neglected (option 1) and accounted (option 2).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/engine/calc_k.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

using testing::RecordingSifLibrary;

// Distinct dimensions, so that every d3 and d4 names the field it came from.
constexpr double kT1 = 11;  // thickness[1], the plate
constexpr double kT5 = 15;  // thickness[5], t* of the embedded crack
constexpr double kT = 7;    // committed thickness
constexpr double kW = 9;    // committed width (Ri of a cylinder)
constexpr std::int16_t kTRiIndex = 2;
constexpr double kA = 1.25;
constexpr double kAspectRatio = 0.37;
constexpr double kUnset = -999;

State MakeState(std::int16_t residualOption) {
  State s;
  s.geometry.thickness = {0, kT1, 12, 13, 14, kT5, 0};
  s.geometry.width = {0, 21, 22, 23, 24, 25, 0};
  s.geometry.committedThickness = kT;
  s.geometry.committedWidth = kW;
  s.geometry.tRiIndex = kTRiIndex;
  s.result.aspectRatio = kAspectRatio;
  s.problem.residualStress = residualOption;
  // Applied table: three rows, absolute; as a K-table, F against a in mm:
  // a = 1.25 lies between x[1] = 1 and x[2] = 2, F = 1.0 + 0.25 (1.4 - 1.0) / 1 = 1.1.
  s.tables.crackLoadingX = {0, 1, 2, 3};
  s.tables.crackLoadingS = {0, 1.0, 1.4, 2.0};
  s.tables.crackLoadingCount = 3;
  s.tables.crackLoadingCoordinateMode = crackload::mode::kAbsolute;
  // Residual table: four rows, relative.
  s.tables.residualX = {0, 0, 0.3, 0.6, 1.0};
  s.tables.residualS = {0, 5, 4, 3, 2};
  s.tables.residualCount = 4;
  s.tables.residualCoordinateMode = crackload::mode::kRelative;
  return s;
}

enum class Dim { kNone, kT1, kT5, kT, kW };

double DimValue(Dim d) {
  switch (d) {
    case Dim::kT1:
      return kT1;
    case Dim::kT5:
      return kT5;
    case Dim::kT:
      return kT;
    case Dim::kW:
      return kW;
    default:
      return 0;
  }
}

struct DispatchRow {
  const char* label;
  std::int16_t category;
  std::int16_t crackCase;
  std::int16_t constraint;
  std::int16_t corner;
  std::int16_t side;
  std::int16_t cylinderCrack;
  std::int16_t kTable;
  const char* entry;  // nullptr: no library call at all
  Dim d3;
  Dim d4;
  bool tRi;            // the t/Ri index is passed as the thirteenth argument
  bool firstPointIsB;  // the in-plane corner crack
};

const DispatchRow kRows[] = {
    // label, category, case, constraint, corner, side, cylinder crack, K-table flag,
    // entry, d3, d4, t/Ri index passed, first point B
    {"plate semi-elliptical", 1, 1, 0, 1, 1, 1, 0, "SemEllPlate", Dim::kT1, Dim::kW, false, false},
    {"edge, free edges", 1, 2, 0, 1, 1, 1, 0, "EdgeCrack", Dim::kW, Dim::kW, false, false},
    {"edge, front constrained", 1, 2, 1, 1, 1, 1, 0, "CenThrgh", Dim::kW, Dim::kW, false, false},
    {"edge, back constrained", 1, 2, 2, 1, 1, 1, 0, "DblEdgeCrack", Dim::kW, Dim::kW, false, false},
    {"edge, unknown constraint", 1, 2, 3, 1, 1, 1, 0, nullptr, Dim::kNone, Dim::kNone, false,
     false},
    {"K-table edge, free edges", 1, 2, 0, 1, 1, 1, 1, "EdgeCrack", Dim::kW, Dim::kW, false, false},
    {"K-table edge, front constrained", 1, 2, 1, 1, 1, 1, 1, "CenThrgh", Dim::kW, Dim::kW, false,
     false},
    {"K-table edge, back constrained", 1, 2, 2, 1, 1, 1, 1, "DblEdgeCrack", Dim::kW, Dim::kW, false,
     false},
    {"central", 1, 3, 2, 1, 1, 1, 0, "CenThrgh", Dim::kW, Dim::kW, false, false},
    {"central ignores the K-table", 1, 3, 0, 1, 1, 1, 1, "CenThrgh", Dim::kW, Dim::kW, false,
     false},
    {"double edge", 1, 4, 1, 1, 1, 1, 0, "DblEdgeCrack", Dim::kW, Dim::kW, false, false},
    {"corner out-of-plane", 1, 5, 0, 1, 1, 1, 0, "CornCrackOutPlane", Dim::kT1, Dim::kW, false,
     false},
    {"corner in-plane", 1, 5, 0, 2, 1, 1, 0, "CornCrackInPlane", Dim::kT1, Dim::kW, false, true},
    {"corner kind 0 counts as in-plane", 1, 5, 0, 0, 1, 1, 0, "CornCrackInPlane", Dim::kT1, Dim::kW,
     false, true},
    {"plate case 6", 1, 6, 0, 1, 1, 1, 0, nullptr, Dim::kNone, Dim::kNone, false, false},
    {"plate case 0", 1, 0, 0, 1, 1, 1, 0, nullptr, Dim::kNone, Dim::kNone, false, false},
    {"internal axial semi-elliptical", 3, 1, 0, 1, 1, 1, 0, "IntAxSem", Dim::kT, Dim::kW, true,
     false},
    {"internal double axial", 3, 1, 0, 1, 1, 2, 0, "DblIntAxial", Dim::kT, Dim::kW, false, false},
    {"internal circumferential semi-elliptical", 3, 1, 0, 1, 1, 3, 0, "IntCircSem", Dim::kT,
     Dim::kW, true, false},
    {"internal circumferential", 3, 1, 0, 1, 1, 4, 0, "IntCircumf", Dim::kT, Dim::kW, false, false},
    {"external axial semi-elliptical", 3, 1, 0, 1, 2, 1, 0, "ExtAxSem", Dim::kT, Dim::kW, true,
     false},
    {"external axial", 3, 1, 0, 1, 2, 2, 0, "ExtAxial", Dim::kT, Dim::kW, false, false},
    {"external circumferential semi-elliptical", 3, 1, 0, 1, 2, 3, 0, "ExtCircSem", Dim::kT,
     Dim::kW, true, false},
    {"external circumferential: nothing", 3, 1, 0, 1, 2, 4, 0, nullptr, Dim::kNone, Dim::kNone,
     false, false},
    {"side 0 counts as external", 3, 1, 0, 1, 0, 2, 0, "ExtAxial", Dim::kT, Dim::kW, false, false},
    {"cylinder crack kind 5", 3, 1, 0, 1, 1, 5, 0, nullptr, Dim::kNone, Dim::kNone, false, false},
    {"embedded", 5, 6, 0, 1, 1, 1, 0, "Embeded", Dim::kT5, Dim::kT5, false, false},
    {"category 0", 0, 1, 0, 1, 1, 1, 0, nullptr, Dim::kNone, Dim::kNone, false, false},
    {"category 6", 6, 1, 0, 1, 1, 1, 0, nullptr, Dim::kNone, Dim::kNone, false, false},
};

// The K-table lookup at a = 1.25: F = 1.1 (single precision), K = sqrt(pi 1.25 / 1000) F
// = 0.0626657 x 1.1 = 0.0689323.
constexpr double kTableF = 1.1;
constexpr double kTableK = 0.0689323;

TEST(CalcKDispatch, CallsTheSolutionOfTheTableWithItsDimensionsAndTables) {
  for (const DispatchRow& row : kRows) {
    for (const std::int16_t option : {option::kNeglect, option::kAccount}) {
      SCOPED_TRACE(std::string(row.label) + ", residual option " + std::to_string(option));
      State state = MakeState(option);
      state.geometry.category = row.category;
      state.geometry.crackCase = row.crackCase;
      state.geometry.constraint = row.constraint;
      state.geometry.corner = row.corner;
      state.geometry.side = row.side;
      state.geometry.cylinderCrack = row.cylinderCrack;
      state.tables.kTableFlag = row.kTable;
      const bool kTableBranch = row.kTable != 0 && row.category == 1 && row.crackCase == 2;
      const bool residual = option == option::kAccount;

      RecordingSifLibrary library;
      double kaRes = kUnset, kaApp = kUnset, kbRes = kUnset, kbApp = kUnset, fa = kUnset,
             fb = kUnset;
      CalcK(state, library, kA, kaRes, kaApp, kbRes, kbApp, fa, fb);

      // Number of calls and what each one received.
      std::size_t expectedCalls = 0;
      if (row.entry != nullptr) expectedCalls = (kTableBranch ? 0 : 1) + (residual ? 1 : 0);
      ASSERT_EQ(library.calls.size(), expectedCalls);
      for (std::size_t k = 0; k < library.calls.size(); ++k) {
        const testing::SifCall& call = library.calls[k];
        const bool residualCall = kTableBranch || k == 1;
        EXPECT_EQ(call.entry, row.entry);
        EXPECT_EQ(call.a, kA);
        EXPECT_EQ(call.aOverC, kAspectRatio);
        EXPECT_EQ(call.d3, DimValue(row.d3));
        EXPECT_EQ(call.d4, DimValue(row.d4));
        EXPECT_EQ(call.tRiIndex, row.tRi ? kTRiIndex : -1);
        if (residualCall) {
          EXPECT_EQ(call.x, state.tables.residualX.data() + 1);
          EXPECT_EQ(call.S, state.tables.residualS.data() + 1);
          EXPECT_EQ(call.n, 4);
          EXPECT_EQ(call.coordMode, crackload::mode::kRelative);
        } else {
          EXPECT_EQ(call.x, state.tables.crackLoadingX.data() + 1);
          EXPECT_EQ(call.S, state.tables.crackLoadingS.data() + 1);
          EXPECT_EQ(call.n, 3);
          EXPECT_EQ(call.coordMode, crackload::mode::kAbsolute);
        }
      }

      // Where the answers land. Call k writes 10k+1 .. 10k+4 into K1, F1, K2, F2.
      if (row.entry == nullptr) {
        for (double v : {kaRes, kaApp, kbRes, kbApp, fa, fb}) EXPECT_EQ(v, 0.0);
      } else if (kTableBranch) {
        EXPECT_NEAR(kaApp, kTableK, 1e-6);
        EXPECT_EQ(kbApp, 0.0);
        EXPECT_EQ(kaRes, residual ? 11.0 : 0.0);
        EXPECT_EQ(kbRes, residual ? 13.0 : 0.0);
        // The residual call's factors replace the K-table's.
        if (residual) {
          EXPECT_EQ(fa, 12.0);
        } else {
          EXPECT_NEAR(fa, kTableF, 1e-6);
        }
        EXPECT_EQ(fb, residual ? 14.0 : 0.0);
      } else if (row.firstPointIsB) {
        EXPECT_EQ(kbApp, 11.0);
        EXPECT_EQ(kaApp, 13.0);
        EXPECT_EQ(fb, residual ? 22.0 : 12.0);
        EXPECT_EQ(fa, residual ? 24.0 : 14.0);
        EXPECT_EQ(kbRes, residual ? 21.0 : 0.0);
        EXPECT_EQ(kaRes, residual ? 23.0 : 0.0);
      } else {
        EXPECT_EQ(kaApp, 11.0);
        EXPECT_EQ(kbApp, 13.0);
        EXPECT_EQ(fa, residual ? 22.0 : 12.0);
        EXPECT_EQ(fb, residual ? 24.0 : 14.0);
        EXPECT_EQ(kaRes, residual ? 21.0 : 0.0);
        EXPECT_EQ(kbRes, residual ? 23.0 : 0.0);
      }

      // The embedded crack sets the committed width to t[5]; nothing else changes it.
      EXPECT_EQ(state.geometry.committedWidth, row.category == 5 ? kT5 : kW);
    }
  }
}

// A K-table edge crack whose crack lies outside the table keeps KaApplied and Fa at 0 (the
// lookup writes nothing) while the residual call still runs.
TEST(CalcKDispatch, KTableOutsideTheTableLeavesTheAppliedSifAtZero) {
  State state = MakeState(option::kNeglect);
  state.geometry.crackCase = 2;
  state.tables.kTableFlag = 1;
  RecordingSifLibrary library;
  double kaRes = kUnset, kaApp = kUnset, kbRes = kUnset, kbApp = kUnset, fa = kUnset, fb = kUnset;
  CalcK(state, library, 3.0, kaRes, kaApp, kbRes, kbApp, fa, fb);  // a = e x[n]
  EXPECT_TRUE(library.calls.empty());
  for (double v : {kaRes, kaApp, kbRes, kbApp, fa, fb}) EXPECT_EQ(v, 0.0);
}

// Welded joints and compact specimens are solved in the program: no library call, only
// KaApplied and Fa are written, whatever the residual option and the tables say.
TEST(CalcKDispatch, InProgramCategoriesWriteOnlyPointAAndCallNoLibrary) {
  struct Case {
    const char* label;
    std::int16_t category;
    std::int16_t joint;
  };
  const Case cases[] = {{"butt weld", 2, 2},    {"cover plate", 2, 3}, {"stiffener", 2, 4},
                        {"gusset", 2, 5},       {"cruciform", 2, 6},   {"compact", 4, 1},
                        {"round compact", 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    State state = MakeState(option::kAccount);
    state.geometry.category = c.category;
    state.geometry.joint = c.joint;
    state.geometry.specimen = c.joint;
    state.geometry.committedThickness = 10;
    state.geometry.committedWidth = 50;
    state.geometry.mkP = 0.1473f;
    state.geometry.mkQ = 0.4348f;
    state.mcs.weldKtInUse = 2.0f;
    RecordingSifLibrary library;
    double kaRes = kUnset, kaApp = kUnset, kbRes = kUnset, kbApp = kUnset, fa = kUnset, fb = kUnset;
    CalcK(state, library, 2.0, kaRes, kaApp, kbRes, kbApp, fa, fb);
    EXPECT_TRUE(library.calls.empty());
    EXPECT_GT(kaApp, 0.0);
    EXPECT_GT(fa, 0.0);
    for (double v : {kaRes, kbRes, kbApp, fb}) EXPECT_EQ(v, 0.0);
  }
}

}  // namespace
}  // namespace kavro::engine
