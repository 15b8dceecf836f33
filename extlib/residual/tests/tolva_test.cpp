/*
 * Checks the handle entry points by exact comparison with a model driven directly. The first test
 * takes two handles through an overload, a release and a new creation, to show that history
 * belongs to one handle alone; the second passes zero, unknown and released handles.
 */
#include "extlib/residual/tolva.h"

#include <gtest/gtest.h>

#include "extlib/residual/model.h"

namespace extlib::residual {
namespace {

// Steel of the checks; lengths in m, SIF in MPa sqrt(m).
double Call(std::int32_t handle, double a, double kMax, double kMin, double kMaxPrev = 0.0,
            double kMinPrev = 0.0) {
  return ResidualSIF_VB(handle, a, kMax, kMin, kMaxPrev, kMinPrev, 200000.0, 0.3, 1100.0, 0.15,
                        500.0, 5e-6);
}

// Evaluates on a new model each time, so the value carries no history; the material numbers must
// match those in Call, or the exact comparisons fail.
double Direct(double a, double kMax, double kMin) {
  ResidualStressModel model;
  return model.Evaluate(TipCycle{a, kMax, kMin, 0.0, 0.0},
                        TipMaterial{200000.0, 0.3, 1100.0, 0.15, 500.0, 5e-6});
}

TEST(TolvaTest, TwoHandlesLiveApartAndOutliveEachOther) {
  const std::int32_t a = CreateTolva_VB();
  const std::int32_t b = CreateTolva_VB();
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  const double plain = Direct(1e-3, 20.0, 2.0);
  EXPECT_LT(plain, 0.0);
  EXPECT_EQ(Call(a, 1e-3, 20.0, 2.0), plain);
  // An overload on A leaves B without history.
  Call(a, 1e-3, 40.0, 4.0, 20.0, 2.0);
  EXPECT_EQ(Call(b, 1e-3, 20.0, 2.0), plain);
  EXPECT_LT(Call(a, 1e-3, 20.0, 2.0, 40.0, 4.0), plain);

  DestroyTolva_VB(a);
  EXPECT_EQ(Call(a, 1e-3, 20.0, 2.0), 0.0) << "released handle";
  EXPECT_EQ(Call(b, 1e-3, 20.0, 2.0, 20.0, 2.0), plain) << "the other one still works";
  const std::int32_t c = CreateTolva_VB();
  EXPECT_NE(c, 0);
  // c is compared only with b, which is still alive; whether the released number of a may come
  // back is left open.
  EXPECT_NE(c, b);
  EXPECT_EQ(Call(c, 1e-3, 20.0, 2.0), plain) << "a new object starts empty";
  DestroyTolva_VB(b);
  DestroyTolva_VB(c);
}

TEST(TolvaTest, ZeroAndUnknownHandlesAreHarmless) {
  DestroyTolva_VB(0);
  DestroyTolva_VB(-12345);
  const std::int32_t h = CreateTolva_VB();
  DestroyTolva_VB(h);
  DestroyTolva_VB(h);  // twice
  EXPECT_EQ(Call(0, 1e-3, 20.0, 2.0), 0.0);
  EXPECT_EQ(Call(-12345, 1e-3, 20.0, 2.0), 0.0);
  EXPECT_EQ(Call(h, 1e-3, 20.0, 2.0), 0.0);
}

}  // namespace
}  // namespace extlib::residual
