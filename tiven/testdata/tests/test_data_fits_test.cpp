#include "tiven/testdata/test_data_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/prompter.h"
#include "tiven/testdata/validation.h"

namespace tiven::testdata {
namespace {

using platform::runtime::Answer;
using platform::runtime::ScriptedPrompter;

struct TestPoint {
  float strain, stress;
  std::int32_t life;
  std::int16_t e, p, c;
};

FatigueTestData SetOf(const std::vector<TestPoint>& points, float modulus = 200000) {
  FatigueTestData data;
  data.youngsModulus = modulus;
  data.yieldStrength = 300;
  data.count = static_cast<float>(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    data.strain[i] = points[k].strain;
    data.stress[i] = points[k].stress;
    data.life[i] = points[k].life;
    data.useElastic[i] = points[k].e;
    data.usePlastic[i] = points[k].p;
    data.useCyclic[i] = points[k].c;
    data.elasticStrain[i] = points[k].stress / modulus;
    data.plasticStrain[i] = points[k].strain - data.elasticStrain[i];
  }
  return data;
}

void ExpectNear(double actual, double expected, double relative, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << what;
}

// A hand-made set of seven points with one point left out of each fit by its flag and one
// whose plastic strain is neglected in the validation. Expected values: ordinary least squares
// in ln-ln coordinates of the admitted points, worked out separately with centred sums in
// double precision from the same single-precision inputs:
//   elastic (points 2-7):  b -0.0810488441, s 0.0330799719, Sf' 841.623645, cov 0.0330890236
//   plastic (points 1-5):  c -0.443932273,  s 0.0500896872, ef' 0.169837559, cov 0.0501211221
//   total:                 cov 0.0489158244, s 0.0488866014
//   cyclic (1-4 and 6):    n' 0.19094338, K' 1254.4462, s 0.0528542688, cov 0.0528912034
TEST(TestDataFits, SevenPointSetAfterValidation) {
  FatigueTestData data = SetOf({
      {0.02f, 600, 200, 0, 1, 1},
      {0.01f, 500, 1000, 1, 1, 1},
      {0.005f, 400, 8000, 1, 1, 1},
      {0.003f, 330, 60000, 1, 1, 1},
      {0.002f, 290, 400000, 1, 1, 0},
      {0.0015f, 260, 2000000, 1, 0, 1},
      {0.0012f, 250, 5000000, 1, 1, 1},  // 250/E = .00125 above the strain
  });
  ScriptedPrompter prompter({Answer::Ok});
  ASSERT_FALSE(ValidateFatigueTestData(data, prompter).refused);
  ASSERT_EQ(prompter.asked().size(), 1u);  // the neglect question for point 7
  FitTestData(data);

  ExpectNear(data.fittedB, -0.0810488441, 1e-5, "b");
  ExpectNear(data.sdElastic, 0.0330799719, 1e-5, "sdElastic");
  ExpectNear(data.fittedSf, 841.623645, 1e-6, "Sf'");
  ExpectNear(data.covElastic, 0.0330890236, 1e-5, "covElastic");
  ExpectNear(data.fittedC, -0.443932273, 1e-5, "c");
  ExpectNear(data.sdPlastic, 0.0500896872, 1e-5, "sdPlastic");
  ExpectNear(data.fittedEf, 0.169837559, 1e-5, "ef'");
  ExpectNear(data.covPlastic, 0.0501211221, 1e-5, "covPlastic");
  ExpectNear(data.covTotal, 0.0489158244, 1e-5, "covTotal");
  ExpectNear(data.sdTotal, 0.0488866014, 1e-5, "sdTotal");
  ExpectNear(data.fittedN, 0.19094338, 1e-5, "n'");
  ExpectNear(data.fittedK, 1254.4462, 1e-6, "K'");
  ExpectNear(data.sdCyclic, 0.0528542688, 1e-5, "sdCyclic");
  ExpectNear(data.covCyclic, 0.0528912034, 1e-5, "covCyclic");
}

// Two points lie on their line: s = 0, no exp(s^2/2) factor. Elastic strains .004 at 2N = 1000
// and .002 at 100000 with E = 200000: b = ln(1/2)/ln(100) and Sf' = E .004 1000^-b =
// 800 x 2^1.5 = 1600 sqrt(2). Plastic strains .01 and .001 over the same lives: c = -1/2 and
// ef' = .01 x 1000^(1/2). Cyclic curve through (.01, 500) and (.001, 300): n' = ln(5/3)/ln(10)
// and K' = 500 (5/3)^2 = 12500/9.
TEST(TestDataFits, TwoPointsLieOnTheirLines) {
  FatigueTestData data;
  data.youngsModulus = 200000;
  data.count = 2;
  data.life[1] = 1000;
  data.life[2] = 100000;
  data.elasticStrain[1] = 0.004f;
  data.elasticStrain[2] = 0.002f;
  data.plasticStrain[1] = 0.01f;
  data.plasticStrain[2] = 0.001f;
  data.stress[1] = 500;
  data.stress[2] = 300;
  FitTestData(data);
  ExpectNear(data.fittedB, std::log(0.5) / std::log(100.0), 1e-6, "b");
  ExpectNear(data.fittedSf, 1600 * std::sqrt(2.0), 1e-6, "Sf'");
  EXPECT_NEAR(data.sdElastic, 0, 1e-6);
  EXPECT_NEAR(data.covElastic, 0, 1e-6);
  ExpectNear(data.fittedC, -0.5, 1e-6, "c");
  ExpectNear(data.fittedEf, 0.01 * std::sqrt(1000.0), 1e-6, "ef'");
  ExpectNear(data.fittedN, std::log(5.0 / 3.0) / std::log(10.0), 1e-6, "n'");
  ExpectNear(data.fittedK, 12500.0 / 9.0, 1e-6, "K'");
  EXPECT_NEAR(data.covTotal, 0, 1e-6);
}

TEST(TestDataFits, OnePlasticPointLeavesNoDuctilityFit) {
  FatigueTestData data = SetOf({
      {0.01f, 500, 1000, 1, 1, 1},
      {0.004f, 400, 10000, 1, 0, 1},
      {0.0025f, 330, 100000, 1, 0, 1},
  });
  data.fittedC = -0.7f;
  data.sdPlastic = 0.3f;
  FitTestData(data);
  EXPECT_EQ(data.fittedEf, 0);
  EXPECT_EQ(data.fittedC, -0.7f);   // kept from before
  EXPECT_EQ(data.sdPlastic, 0.3f);  // kept from before
  EXPECT_GT(data.covElastic, 0);
  EXPECT_FLOAT_EQ(data.covTotal, data.covElastic);
}

TEST(TestDataFits, CyclicFitSkipsPointsWithoutPlasticStrain) {
  // Point 3 has no plastic strain (.0015 - 300/200000 = 0) but its cyclic flag is 1: the fit
  // is the line through points 1 and 2, as in TwoPointsLieOnTheirLines.
  FatigueTestData data = SetOf({
      {0.0125f, 500, 1000, 1, 1, 1},
      {0.0025f, 300, 100000, 1, 1, 1},
      {0.0015f, 300, 900000, 1, 1, 1},
  });
  data.plasticStrain[1] = 0.01f;
  data.plasticStrain[2] = 0.001f;
  data.plasticStrain[3] = 0;
  FitTestData(data);
  ExpectNear(data.fittedN, std::log(5.0 / 3.0) / std::log(10.0), 1e-6, "n'");
  ExpectNear(data.fittedK, 12500.0 / 9.0, 1e-6, "K'");
  EXPECT_NEAR(data.sdCyclic, 0, 1e-6);
}

TEST(TestDataFits, UndefinedFitsLeaveZeroCoefficientsAndNoNaN) {
  const auto expectFinite = [](const FatigueTestData& d) {
    for (const float v : {d.fittedSf, d.fittedB, d.fittedEf, d.fittedC, d.fittedK, d.fittedN,
                          d.sdElastic, d.covElastic, d.sdPlastic, d.covPlastic, d.sdCyclic,
                          d.covCyclic, d.sdTotal, d.covTotal}) {
      EXPECT_TRUE(std::isfinite(v));
    }
  };
  {
    SCOPED_TRACE("all points at one life and one plastic strain");
    FatigueTestData data = SetOf({{0.01f, 500, 1000, 1, 1, 1}, {0.01f, 500, 1000, 1, 1, 1}});
    FitTestData(data);
    EXPECT_EQ(data.fittedSf, 0);
    EXPECT_EQ(data.fittedEf, 0);
    EXPECT_EQ(data.fittedK, 0);
    EXPECT_EQ(data.covTotal, 0);
    EXPECT_EQ(data.sdTotal, 0);
    expectFinite(data);
  }
  {
    SCOPED_TRACE("lives and stresses of 0 (no logarithm)");
    FatigueTestData data = SetOf({{0.01f, 0, 0, 1, 1, 1}, {0.005f, 0, 0, 1, 1, 1}});
    FitTestData(data);
    EXPECT_EQ(data.fittedSf, 0);
    EXPECT_EQ(data.fittedEf, 0);
    EXPECT_EQ(data.fittedK, 0);
    expectFinite(data);
  }
  {
    SCOPED_TRACE("E of 0");
    FatigueTestData data = SetOf({{0.01f, 500, 1000, 1, 1, 1}, {0.004f, 400, 10000, 1, 1, 1}});
    data.youngsModulus = 0;
    FitTestData(data);
    EXPECT_EQ(data.fittedSf, 0);
    EXPECT_GT(data.fittedEf, 0);
    expectFinite(data);
  }
}

}  // namespace
}  // namespace tiven::testdata
