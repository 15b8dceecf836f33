// The crack-face table of a surface-crack run is checked once at the start of the run; every
// growth cycle then asks the library's trusted entry, which gives the checked entry's results.
// A table that fails the check is never passed to the trusted entry: the checked entry refuses
// it as before.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/residual_model.h"
#include "kavro/engine/sif_library.h"
#include "kavro/engine/tests/growth_setup.h"

namespace kavro::engine {
namespace {

// The linked library, counting the surface-crack calls and the table checks.
#define KAVRO_FORWARD_TWELVE(Name)                                                             \
  int Name(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2, \
           double& F2, const double* x, const double* S, std::int16_t n,                      \
           std::int16_t coordMode) const override {                                           \
    return DefaultSifLibrary().Name(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);    \
  }
#define KAVRO_FORWARD_THIRTEEN(Name)                                                              \
  int Name(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,    \
           double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode, \
           std::int16_t tRiIndex) const override {                                               \
    return DefaultSifLibrary().Name(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode,       \
                                    tRiIndex);                                                   \
  }

class CountingSifLibrary final : public SifLibrary {
 public:
  KAVRO_FORWARD_TWELVE(EdgeCrack)
  KAVRO_FORWARD_TWELVE(CenThrgh)
  KAVRO_FORWARD_TWELVE(DblEdgeCrack)
  KAVRO_FORWARD_TWELVE(CornCrackOutPlane)
  KAVRO_FORWARD_TWELVE(CornCrackInPlane)
  KAVRO_FORWARD_TWELVE(Embeded)
  KAVRO_FORWARD_TWELVE(DblIntAxial)
  KAVRO_FORWARD_TWELVE(ExtAxial)
  KAVRO_FORWARD_TWELVE(IntCircumf)
  KAVRO_FORWARD_THIRTEEN(IntAxSem)
  KAVRO_FORWARD_THIRTEEN(ExtAxSem)
  KAVRO_FORWARD_THIRTEEN(IntCircSem)
  KAVRO_FORWARD_THIRTEEN(ExtCircSem)

  int SemEllPlate(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                  double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                  std::int16_t coordMode) const override {
    ++checkedCalls;
    return DefaultSifLibrary().SemEllPlate(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
  }
  int SemEllPlateTrusted(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                         double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode) const override {
    ++trustedCalls;
    return DefaultSifLibrary().SemEllPlateTrusted(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n,
                                                  coordMode);
  }
  bool IsUsableStressTable(const double* x, const double* S, std::int16_t n,
                           std::int16_t coordMode) const override {
    if (x == appliedX) ++appliedChecks;
    return DefaultSifLibrary().IsUsableStressTable(x, S, n, coordMode);
  }

  const double* appliedX = nullptr;
  mutable int checkedCalls = 0;
  mutable int trustedCalls = 0;
  mutable int appliedChecks = 0;
};

#undef KAVRO_FORWARD_TWELVE
#undef KAVRO_FORWARD_THIRTEEN

// A semi-elliptical crack in a 20 mm plate grown from 0.5 to 5 mm under 0..300 MPa, Paris law,
// its stress table falling linearly to `backFace` at the back face.
State SurfaceCrackRun(double backFace) {
  State state = testing::SurfaceCrackProblem(0.5, 5.0, 1.0, 20.0, 200.0, backFace);
  testing::SetConstantAmplitude(state, 0.0f, 300.0f, 500);
  testing::SetParisLaw(state, 6.9e-12, 3.0f, 2.0f, 200.0f);
  testing::PrepareGrowthPass(state);
  return state;
}

TEST(CheckedCrackFaceTable, CheckedOnceAndTrustedAtEveryCycleWithTheSameLife) {
  NullEngineHooks hooks;
  State reference = SurfaceCrackRun(0.5);
  IntegrateCrackGrowth(reference, hooks);  // the linked library as the program uses it
  ASSERT_GT(reference.run.cycleCounter, 1000);

  State state = SurfaceCrackRun(0.5);
  CountingSifLibrary library;
  library.appliedX = state.tables.crackLoadingX.data() + 1;
  IntegrateCrackGrowth(state, hooks, library, DefaultResidualModelLibrary());
  EXPECT_EQ(library.appliedChecks, 1);
  // Every growth cycle asks the trusted entry; the checked entry only serves the threshold
  // search before the run.
  EXPECT_GE(library.trustedCalls, state.run.cycleCounter);
  EXPECT_LT(library.checkedCalls, library.trustedCalls / 10);
  EXPECT_EQ(state.run.cycleCounter, reference.run.cycleCounter);
  EXPECT_EQ(state.result.life, reference.result.life);
  EXPECT_EQ(state.result.crackDepth, reference.result.crackDepth);
  EXPECT_EQ(state.result.crackLength, reference.result.crackLength);
}

TEST(CheckedCrackFaceTable, ATableThatFailsTheCheckIsNeverTrusted) {
  NullEngineHooks hooks;
  for (double defect : {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
    State state = SurfaceCrackRun(0.5);
    state.tables.crackLoadingS[2] = defect;
    CountingSifLibrary library;
    library.appliedX = state.tables.crackLoadingX.data() + 1;
    IntegrateCrackGrowth(state, hooks, library, DefaultResidualModelLibrary());
    EXPECT_EQ(library.appliedChecks, 1) << defect;
    EXPECT_EQ(library.trustedCalls, 0) << defect;
    EXPECT_GT(library.checkedCalls, 0) << defect;
  }
}

}  // namespace
}  // namespace kavro::engine
