// The job field table of tiven: which fields a job has, their values, and each setting taken
// or refused by the rule of the field's box, with the box's condition and the value named; a
// refused setting leaves the job as it was.
#include "tiven/inputs/job_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tiven::databases {
namespace {

// The start state with the S355 constants of the examples: Sf' 765 MPa, b -0.087, ef' 0.59,
// c -0.58, K' 841.5 MPa, n' 0.15, E 206000 MPa, Sy 331.3 MPa; Kt 3, a range of 100 MPa about a
// mean of 0.
State S355() {
  State s;
  s.randomVariables.nominalStrengthCoefficient = s.material.strengthCoefficient = 765;
  s.material.strengthExponent = -0.087f;
  s.randomVariables.nominalDuctilityCoefficient = s.material.ductilityCoefficient = 0.59f;
  s.material.ductilityExponent = -0.58f;
  s.randomVariables.nominalKPrime = s.material.cyclicCoefficient = 841.5f;
  s.material.cyclicExponent = 0.15f;
  s.material.modulus = 206000;
  s.material.cyclicYield = 331.3f;
  return s;
}

std::vector<std::string> Names(const State& s) {
  std::vector<std::string> names;
  for (const JobField& f : JobFields(s)) names.push_back(f.name);
  return names;
}

TEST(TivenJobFieldsTest, TheFieldsFollowTheJob) {
  State s = S355();  // a nominal single case of a constant amplitude about a mean
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Kt", "Sr", "dS", "mean", "Sf'", "b", "ef'", "c",
                                                "K'", "n'", "E"}));
  s.problem.runKind = engine::run_kind::kProbabilistic;
  s.problem.analysisLevel = engine::analysis_level::kLocalElastic;  // no Kt
  s.loading.rangeCode = range_code::kFromMinimum;
  s.material.enteredStrengthExponent = -0.1f;  // b lowered by the modified curve
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Sr", "dS", "Smin", "Sf'", "ef'", "c", "K'", "n'",
                                                "E", "samples", "seed"}));
  s.problem.loadingKind = engine::loading_kind::kHistory;
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Sr", "k", "Sf'", "ef'", "c", "K'", "n'", "E",
                                                "samples", "seed"}));
  for (const JobField& f : JobFields(s)) EXPECT_FALSE(f.unit.empty()) << f.name;
}

TEST(TivenJobFieldsTest, EachSettingIsTakenOrRefusedAsItsBoxTakesIt) {
  const std::string bad = "Sorry, Data Incorrect! ";
  const struct {
    const char* name;
    double value;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"Kt", 2.5, ""},
      {"Kt", 20, ""},
      {"Kt", 1.01, "Kt 1.01: " + bad + "(Kt <= 1)"},
      {"Kt", 20.5, "Kt 20.5: " + bad + "(Kt > 20)"},
      {"Sr", -662.6, ""},  // twice Sy
      {"Sr", 663, "Sr 663: " + bad + "(|Sr| > Sy)"},
      {"dS", 300, ""},
      {"dS", 0, "dS 0: " + bad + " (SS <= 0)"},
      {"dS", 1e39, "dS 1E+39: " + bad + "(number too large)"},
      {"mean", 50, ""},
      {"Sf'", 900, ""},
      {"Sf'", 1, "Sf' 1: " + bad + "(Sf' < 1)"},
      {"b", -0.1, ""},
      {"b", 0, "b 0: " + bad + "(b > 0)"},
      {"b", -0.3, "b -.3: " + bad + "(b < 0.5*c)"},  // 0.5 c = -0.29
      {"ef'", 0.3, ""},
      {"ef'", 0, "ef' 0: " + bad + "(ef' < 0)"},
      {"c", -0.7, ""},
      {"c", -0.17, "c -.17: " + bad + "(c > 2*b)"},  // 2 b = -0.174
      {"K'", 900, ""},
      {"K'", 1, "K' 1: " + bad + "(K' < 1)"},
      {"n'", 1, ""},
      {"n'", 1.1, "n' 1.1: " + bad + "(n' > 1)"},
      {"E", 10000, ""},
      {"E", 9999, "E 9999: " + bad + "(E <10000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
    State s = S355();
    const double before = *JobFieldValue(s, c.name);
    const JobFieldOutcome outcome = SetJobField(s, c.name, c.value);
    if (c.refusal.empty()) {
      EXPECT_EQ(outcome.setting, JobFieldSetting::kSet) << outcome.message;
      EXPECT_NEAR(*JobFieldValue(s, c.name), c.value, std::fabs(c.value) * 1e-6);
      continue;
    }
    EXPECT_EQ(outcome.setting, JobFieldSetting::kRefused);
    EXPECT_EQ(outcome.message, c.refusal);
    EXPECT_EQ(*JobFieldValue(s, c.name), before) << "a refusal set it";
  }
}

// A nominal value is the value in use as well (the run starts from both), and the range and
// the mean set the extremes of the loading: 300 MPa about a mean of 50 is 200 and -100 MPa.
TEST(TivenJobFieldsTest, ASettingReachesTheValuesTheRunTakes) {
  State s = S355();
  ASSERT_EQ(SetJobField(s, "Kt", 2.5).setting, JobFieldSetting::kSet);
  ASSERT_EQ(SetJobField(s, "Sr", 100).setting, JobFieldSetting::kSet);
  ASSERT_EQ(SetJobField(s, "Sf'", 900).setting, JobFieldSetting::kSet);
  ASSERT_EQ(SetJobField(s, "dS", 300).setting, JobFieldSetting::kSet);
  ASSERT_EQ(SetJobField(s, "mean", 50).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.notch.kt, 2.5f);
  EXPECT_EQ(s.notch.ktMax, 2.5f) << "Calculate (run::PrepareRun) starts the run from Kt max";
  EXPECT_EQ(s.randomVariables.nominalKt, 2.5f);
  EXPECT_EQ(s.notch.residualStress, 100.0f);
  EXPECT_EQ(s.notch.residualStressMin, 100.0f) << "as the Sr box stores it";
  EXPECT_EQ(s.material.strengthCoefficient, 900.0f);
  EXPECT_EQ(s.loading.rangeMax, 300.0f);
  EXPECT_EQ(s.sequence.smax, 200.0f);
  EXPECT_EQ(s.sequence.smin, -100.0f);
}

// A master curve over Sr has a second Sr box, its largest residual stress, which the job file
// does not hold: the field Srmax sets it, within the cyclic yield stress as the box takes it
// (331.3 MPa; the single case's Sr goes to twice that), and only such a master curve has it.
// Without it a master curve over Sr from a file could not run (its two limits coincide).
TEST(TivenJobFieldsTest, AMasterCurveOverSrHasItsLargestResidualStress) {
  State s = S355();
  EXPECT_EQ(SetJobField(s, "Srmax", 300).setting, JobFieldSetting::kUnknown);
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kResidualStress;
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Kt", "Sr", "Srmax", "dS", "mean", "Sf'", "b",
                                                "ef'", "c", "K'", "n'", "E"}));
  EXPECT_EQ(SetJobField(s, "Srmax", 300).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.notch.residualStressMax, 300.0f);
  EXPECT_EQ(*JobFieldValue(s, "Srmax"), 300.0);
  EXPECT_EQ(SetJobField(s, "Srmax", 400).message,
            "Srmax 400: Sorry, Data Incorrect! (|Sr| > Sy)");
  EXPECT_EQ(s.notch.residualStressMax, 300.0f) << "a refusal set it";
  EXPECT_EQ(SetJobField(s, "Sr", -100).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.notch.residualStressMin, -100.0f) << "Sr is the first box, the smallest";
}

// The scaling factor of a history against the record's extremes (130 and -20 MPa): 76 is
// taken, 77 takes the history past 10000.
TEST(TivenJobFieldsTest, TheScalingFactorIsTakenOnTheHistoryItScales) {
  State s = S355();
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.loading.record = 2;
  s.loadingDatabase.historyMax[2] = 130;
  s.loadingDatabase.historyMin[2] = -20;
  EXPECT_EQ(SetJobField(s, "k", 76).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.loading.scale, 76.0f);
  EXPECT_EQ(SetJobField(s, "k", 77).message, "k 77: Sorry, Data Incorrect! (|RSF| to big)");
  EXPECT_EQ(s.loading.scale, 76.0f);
}

TEST(TivenJobFieldsTest, SampleCountAndSeedAreWholeNumbersOfAMonteCarloJob) {
  State s = S355();
  EXPECT_EQ(SetJobField(s, "samples", 500).setting, JobFieldSetting::kUnknown);
  s.problem.runKind = engine::run_kind::kProbabilistic;
  EXPECT_EQ(SetJobField(s, "samples", 500).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.simulation.samplesRequested, 500);
  EXPECT_EQ(SetJobField(s, "samples", 99).message,
            "samples 99: not a whole number from 100 to 100000000");
  EXPECT_EQ(SetJobField(s, "seed", 2.5).setting, JobFieldSetting::kRefused);
  EXPECT_EQ(SetJobField(s, "seed", 9).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.simulation.randomStart, 0);
  EXPECT_EQ(*JobFieldValue(s, "seed"), 9.0);
}

TEST(TivenJobFieldsTest, AnUnknownNameIsNamedWithTheFieldsTheJobHas) {
  State s = S355();
  const JobFieldOutcome outcome = SetJobField(s, "C", 1e-11);
  EXPECT_EQ(outcome.setting, JobFieldSetting::kUnknown);
  EXPECT_EQ(outcome.message,
            "the job has no field C (its fields: Kt, Sr, dS, mean, Sf', b, ef', c, K', n', E)");
}

// A strain loading as the example strain job holds it: "Strain " input, a range of 824 MPa
// (strain x E: 4000 microstrain at E 206000 MPa) about a zero mean, the boxes' factor 10^6/E.
State StrainJob() {
  State s = S355();
  s.problem.analysisLevel = engine::analysis_level::kLocalElasticPlasticStrain;
  s.loading.kindText = engine::kStrainInput;
  s.loading.inputDisplayFactor = 1e6f / 206000;
  s.loading.range = s.loading.rangeMax = s.loading.rangeMin = 824;
  return s;
}

// The loading fields of a strain job are in microstrain, as its boxes show them: the range
// reads 824 x 10^6 / 206000 = 4000, and a range set in microstrain is held as the box holds
// the same range typed (its amplitude over the factor halved: the same single), the extremes
// following; the mean alike.
TEST(TivenJobFieldsTest, AStrainLoadingIsReadAndSetInMicrostrain) {
  State s = StrainJob();
  for (const JobField& f : JobFields(s)) {
    if (f.name == "dS" || f.name == "mean") {
      EXPECT_EQ(f.unit, "[microstrain]") << f.name;
    }
  }
  EXPECT_NEAR(*JobFieldValue(s, "dS"), 4000, 4000 * 1e-6);
  ASSERT_EQ(SetJobField(s, "dS", 3000).setting, JobFieldSetting::kSet);
  const float boxFactor = s.loading.inputDisplayFactor / 2;  // the amplitude box about a mean
  const float typed = static_cast<float>(1500.0 / static_cast<double>(boxFactor));
  EXPECT_EQ(s.loading.range, typed);
  EXPECT_EQ(s.loading.rangeMax, typed);
  EXPECT_NEAR(s.loading.range, 3000 * 206000 / 1e6, 1e-3);  // 618 MPa
  ASSERT_EQ(SetJobField(s, "mean", 500).setting, JobFieldSetting::kSet);
  EXPECT_NEAR(s.loading.base, 500 * 0.206, 1e-4);
  EXPECT_NEAR(s.sequence.smax, (1500 + 500) * 0.206, 1e-3);
  EXPECT_NEAR(s.sequence.smin, (-1500 + 500) * 0.206, 1e-3);
  // The box's rule on the range it holds: 0 microstrain is refused as 0 MPa is.
  EXPECT_EQ(SetJobField(s, "dS", 0).message, "dS 0: Sorry, Data Incorrect!  (SS <= 0)");
  // A stress loading keeps MPa.
  State stress = S355();
  ASSERT_EQ(SetJobField(stress, "dS", 300).setting, JobFieldSetting::kSet);
  EXPECT_EQ(stress.loading.range, 300.0f);
}

// A new E under a strain loading keeps the strain, as the E box keeps it: 4000 microstrain at
// E 200000 MPa is 800 MPa held, and the range still reads 4000.
TEST(TivenJobFieldsTest, ANewModulusKeepsTheStrainOfAStrainLoading) {
  State s = StrainJob();
  ASSERT_EQ(SetJobField(s, "E", 200000).setting, JobFieldSetting::kSet);
  EXPECT_NEAR(s.loading.range, 800, 1e-3);
  EXPECT_NEAR(s.loading.rangeMax, 800, 1e-3);
  EXPECT_NEAR(s.loading.inputDisplayFactor, 5, 1e-6);
  EXPECT_NEAR(*JobFieldValue(s, "dS"), 4000, 4000 * 1e-6);
  EXPECT_NEAR(s.sequence.smax, 400, 1e-3);
  // A stress loading is not touched.
  State stress = S355();
  stress.loading.range = stress.loading.rangeMax = 300;
  ASSERT_EQ(SetJobField(stress, "E", 200000).setting, JobFieldSetting::kSet);
  EXPECT_EQ(stress.loading.range, 300.0f);
}

}  // namespace
}  // namespace tiven::databases
