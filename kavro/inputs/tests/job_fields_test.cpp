// The job field table: which fields a job has, their values, and each setting taken or
// refused by the rule of the field's box, with the box's condition and the value named; a
// refused setting leaves the job as it was.
#include "kavro/inputs/job_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/assignment.h"
#include "platform/runtime/numbers.h"

namespace kavro::inputs {
namespace {

std::vector<std::string> Names(const State& s) {
  std::vector<std::string> names;
  for (const JobField& f : JobFields(s)) names.push_back(f.name);
  return names;
}

TEST(JobFieldsTest, TheFieldsFollowTheJob) {
  State s;  // deterministic, Paris law, constant amplitude about a mean
  EXPECT_EQ(Names(s), (std::vector<std::string>{"ai", "af", "a/c", "dS", "mean", "k", "C", "m",
                                                "dKth", "Kc"}));
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  s.problem.growthLaw = engine::growth_law::kWalker;
  s.loading.rangeMode = loading::range_mode::kMinimum;
  EXPECT_EQ(Names(s), (std::vector<std::string>{"ai", "af", "a/c", "dS", "Smin", "k", "C", "m",
                                                "dKth", "Kc", "gamma", "samples", "seed"}));
  s.problem.loadingKind = engine::loading_kind::kHistory;  // its ranges are the record's
  EXPECT_EQ(Names(s), (std::vector<std::string>{"ai", "af", "a/c", "k", "C", "m", "dKth", "Kc",
                                                "gamma", "samples", "seed"}));
  for (const JobField& f : JobFields(s)) EXPECT_FALSE(f.unit.empty()) << f.name;
}

// Every setting against its box's rule: taken (the value read back as set) or refused with
// the box's condition, the job unchanged. The start state: ai 0.5 mm, af 8 mm, a/c 1 within 0
// to 2, crack sizes 0.002 to 8 mm, Kth 4 and Kc 80 MPa*sqrt(m).
TEST(JobFieldsTest, EachSettingIsTakenOrRefusedAsItsBoxTakesIt) {
  const std::string bad = "Sorry, Data Incorrect! ";
  const struct {
    const char* name;
    double value;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"ai", 1.0, ""},
      {"ai", 0.002, ""},
      {"ai", 0.001, "ai .001: " + bad + "(.002 mm <= ai < 8 mm)"},
      {"ai", 8.0, "ai 8: " + bad + "(.002 mm <= ai < 8 mm)"},
      {"af", 5.0, ""},
      {"af", 8.0001, ""},
      {"af", 8.01, "af 8.01: " + bad + "(a > 8.0mm)"},
      {"af", 0.4, "af .4: " + bad + "(af < ai = .5 mm)"},
      {"a/c", 2.0, ""},
      {"a/c", 2.01, "a/c 2.01: " + bad + "(a/c > 2.0)"},
      {"a/c", -0.1, "a/c -.1: " + bad + "(a/c < 0.0)"},
      {"dS", 150.0, ""},
      {"dS", 0.0, "dS 0: " + bad + " (SS = 0)"},
      {"dS", -5.0, "dS -5: " + bad + " (SS < 0)"},
      {"dS", 1e39, "dS 1E+39: " + bad + " (SS not a number)"},
      {"mean", -20.0, ""},
      {"k", 2.0, ""},
      {"k", 0.0, "k 0: " + bad + "(|RSF| to big)"},
      {"k", 10000.0, "k 10000: " + bad + "(|RSF| to big)"},
      {"C", 1e-11, ""},
      {"C", 1e-5, "C 1E-05: " + bad + "(C >= 1E-5)"},
      {"C", 0.0, "C 0: " + bad + "(C <= 1E-100)"},
      {"m", 3.5, ""},
      {"m", 1.0, "m 1: " + bad + "(n <= 1)"},
      {"dKth", 0.0, ""},
      {"dKth", 80.0, "dKth 80: " + bad + "(Kth >= Kc)"},
      {"dKth", -1.0, "dKth -1: " + bad + "(Kth < 0)"},
      {"Kc", 4.5, ""},
      {"Kc", 4.0, "Kc 4: " + bad + "(Kth >= Kc)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
    State s;
    const State before = s;
    const JobFieldOutcome outcome = SetJobField(s, c.name, c.value);
    if (c.refusal.empty()) {
      EXPECT_EQ(outcome.setting, JobFieldSetting::kSet) << outcome.message;
      EXPECT_NEAR(*JobFieldValue(s, c.name), c.value, std::fabs(c.value) * 1e-7);
      continue;
    }
    EXPECT_EQ(outcome.setting, JobFieldSetting::kRefused);
    EXPECT_EQ(outcome.message, c.refusal);
    EXPECT_EQ(*JobFieldValue(s, c.name), *JobFieldValue(before, c.name)) << "a refusal set it";
  }
}

// The range is stored as the range box stores it: the range and its upper bound, the crack
// loading's reference stress the range over q (q = 2 about a mean), and the extremes follow:
// dS 150 about a mean of 20 is Smax 95 and Smin -55.
TEST(JobFieldsTest, TheRangeAndMeanAreStoredAsTheirBoxesStoreThem) {
  State s;
  ASSERT_EQ(SetJobField(s, "dS", 150).setting, JobFieldSetting::kSet);
  ASSERT_EQ(SetJobField(s, "mean", 20).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.loading.range, 150.0f);
  EXPECT_EQ(s.loading.rangeHigh, 150.0f);
  EXPECT_EQ(s.tables.crackLoadingSref, 75.0f);
  EXPECT_EQ(s.loading.smax, 95.0f);
  EXPECT_EQ(s.loading.smin, -55.0f);
}

TEST(JobFieldsTest, SampleCountAndSeedAreWholeNumbersOfAMonteCarloJob) {
  State s;
  EXPECT_EQ(SetJobField(s, "samples", 500).setting, JobFieldSetting::kUnknown)
      << "a deterministic job has no sample count";
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  EXPECT_EQ(SetJobField(s, "samples", 500).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.mcs.requestedSampleCount, 500);
  EXPECT_EQ(SetJobField(s, "samples", 99).message,
            "samples 99: not a whole number from 100 to 100000000");
  EXPECT_EQ(SetJobField(s, "samples", 250.5).setting, JobFieldSetting::kRefused);
  EXPECT_EQ(s.mcs.requestedSampleCount, 500);
  EXPECT_EQ(SetJobField(s, "seed", 7).setting, JobFieldSetting::kSet);
  EXPECT_EQ(s.mcs.randomStart, 0);
  EXPECT_EQ(*JobFieldValue(s, "seed"), 7.0);
  EXPECT_EQ(SetJobField(s, "seed", -1).setting, JobFieldSetting::kRefused);
}

// The threshold of a Monte Carlo crack growth whose MCS Options neglect it is used by no
// sample: its setting is refused saying why (a value its box refuses still with the box's
// condition), and the field says so; a deterministic job, a simulation that tests the
// threshold, or the tolerable crack target (its result is the threshold crack) take it.
TEST(JobFieldsTest, AThresholdTheSimulationNeglectsIsRefusedSayingWhy) {
  const std::string why =
      "the simulation neglects the threshold (\"Neglect the Threshold\" of the MCS Options)";
  State neglecting;
  neglecting.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  neglecting.mcs.neglectThreshold = 1;
  const JobFieldOutcome refused = SetJobField(neglecting, "dKth", 5);
  EXPECT_EQ(refused.setting, JobFieldSetting::kRefused);
  EXPECT_EQ(refused.message, "dKth 5: not used in the job's run: " + why);
  EXPECT_EQ(neglecting.material.threshold, State().material.threshold) << "it was set";
  EXPECT_EQ(SetJobField(neglecting, "dKth", 80).message,
            "dKth 80: Sorry, Data Incorrect! (Kth >= Kc)");
  for (const JobField& f : JobFields(neglecting)) {
    EXPECT_EQ(f.unused, f.name == "dKth" ? why : "") << f.name;
  }

  State deterministic;
  deterministic.mcs.neglectThreshold = 1;  // the flag of the box, not in force
  State testing = neglecting;
  testing.mcs.neglectThreshold = 0;
  State tolerable = neglecting;
  tolerable.problem.target = engine::target::kTolerableCrack;
  for (State* s : {&deterministic, &testing, &tolerable}) {
    EXPECT_EQ(SetJobField(*s, "dKth", 5).setting, JobFieldSetting::kSet);
    EXPECT_EQ(s->material.threshold, 5.0f);
    for (const JobField& f : JobFields(*s)) {
      if (f.name == "dKth") {
        EXPECT_EQ(f.unused, "");
      }
    }
  }
}

// A target that grows no crack takes no growth rate: C and m are refused under the tolerable
// crack, the critical crack and the K-a diagram; the threshold under the critical crack and
// the K-a diagram (the tolerable crack is the threshold crack); Walker's gamma, which sets the
// tolerable crack's effective range, under the other two. Crack growth takes them all.
TEST(JobFieldsTest, AFieldTheTargetDoesNotTakeIsRefusedSayingWhy) {
  namespace t = engine::target;
  const struct {
    std::int16_t target;
    const char* caption;
    bool growth, threshold, gamma;  // used
  } cases[] = {
      {t::kCrackGrowth, "", true, true, true},
      {t::kTolerableCrack, "Tolerable Crack", false, true, true},
      {t::kCriticalCrack, "Critical Crack", false, false, false},
      {t::kKaDiagram, "K-a Diagram", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    State s;
    s.problem.target = c.target;
    s.problem.growthLaw = engine::growth_law::kWalker;
    const std::string target = std::string("the \"") + c.caption + "\" target ";
    const struct {
      const char* name;
      double value;
      bool used;
      std::string why;
    } fields[] = {
        {"C", 1e-11, c.growth, target + "grows no crack"},
        {"m", 3.5, c.growth, target + "grows no crack"},
        {"gamma", 0.6, c.gamma, target + "grows no crack"},
        {"dKth", 5, c.threshold, target + "takes no threshold"},
        {"Kc", 60, true, ""},
        {"ai", 1, true, ""},
    };
    for (const auto& f : fields) {
      SCOPED_TRACE(f.name);
      const double before = *JobFieldValue(s, f.name);
      const JobFieldOutcome o = SetJobField(s, f.name, f.value);
      if (f.used) {
        EXPECT_EQ(o.setting, JobFieldSetting::kSet) << o.message;
        EXPECT_NEAR(*JobFieldValue(s, f.name), f.value, f.value * 1e-6);
        continue;
      }
      EXPECT_EQ(o.setting, JobFieldSetting::kRefused);
      EXPECT_EQ(o.message, std::string(f.name) + " " + platform::runtime::NumberText(f.value) +
                               ": not used in the job's run: " + f.why);
      EXPECT_EQ(*JobFieldValue(s, f.name), before);
    }
  }
}

TEST(JobFieldsTest, AnUnknownNameIsNamedWithTheFieldsTheJobHas) {
  State s;
  const JobFieldOutcome outcome = SetJobField(s, "Kt", 2);
  EXPECT_EQ(outcome.setting, JobFieldSetting::kUnknown);
  EXPECT_EQ(outcome.message,
            "the job has no field Kt (its fields: ai, af, a/c, dS, mean, k, C, m, dKth, Kc)");
  EXPECT_FALSE(JobFieldValue(s, "Kt"));
}

TEST(JobFieldsTest, ASettingIsANameAndAWholeFiniteNumber) {
  const struct {
    const char* text;
    bool taken;
    const char* name;
    double value;
  } cases[] = {{"C=1e-11", true, "C", 1e-11},    {"a/c=0.8", true, "a/c", 0.8},
               {"dS=-5", true, "dS", -5},        {"C", false, "", 0},
               {"=3", false, "", 0},             {"m=", false, "", 0},
               {"m=3x", false, "", 0},           {"m=nan", false, "", 0},
               {"m=inf", false, "", 0},          {"m=1e400", false, "", 0},
               {"m= 3", false, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto a = platform::runtime::ParseAssignment(c.text, error);
    EXPECT_EQ(a.has_value(), c.taken) << error;
    if (a && c.taken) {
      EXPECT_EQ(a->name, c.name);
      EXPECT_EQ(a->value, c.value);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace kavro::inputs
