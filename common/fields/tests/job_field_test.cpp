/*
 * Checks the field helpers on small hand-made jobs: the whole-number rule, the wording of
 * refusals, the lookup of rows and the setting of a row. The rows are built from lambdas over
 * local structs, so each test controls through one flag whether the job has a field or uses it.
 * The messages are compared as text, which makes their wording part of what is tested.
 */
#include "common/fields/job_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace common::fields {
namespace {

TEST(WholeOutsideTest, TakesWholeNumbersInsideTheRangeAndNamesTheRangeOtherwise) {
  // As `high` this means no upper end: 1e12 is taken, and the refusal of -1 reads "from 0 on"
  // instead of naming a limit.
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value, low, high;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {100, 100, 1000, nullptr},
      {1000, 100, 1000, nullptr},
      {99, 100, 1000, "samples 99: not a whole number from 100 to 1000"},
      {1001, 100, 1000, "samples 1001: not a whole number from 100 to 1000"},
      {150.5, 100, 1000, "samples 150.5: not a whole number from 100 to 1000"},
      {std::nan(""), 100, 1000, "samples NaN: not a whole number from 100 to 1000"},
      {1e12, 0, inf, nullptr},
      {-1, 0, inf, "samples -1: not a whole number from 0 on"},
  };
  for (const Case& c : cases) {
    const auto refused = WholeOutside("samples", c.value, c.low, c.high);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refused) << c.value << " was refused: " << refused.value_or("");
    } else {
      // Must stop the test here, since the refusal is dereferenced below.
      ASSERT_TRUE(refused) << c.value << " was taken";
      // NaN prints as the runtime prints it; the rest of the text is fixed.
      if (!std::isnan(c.value)) {
        EXPECT_EQ(*refused, c.refusal);
      }
    }
  }
}

TEST(IncorrectTest, NamesTheValueAsTheBoxHoldsItOrNothingWhenNoConditionIsBroken) {
  EXPECT_FALSE(Incorrect("Kt", 2.0f, std::nullopt));
  const auto single = Incorrect("Kt", 0.5f, std::string("(Kt >= 1)"));
  ASSERT_TRUE(single);
  // The start and the condition are checked separately, leaving open the words that IncorrectData
  // puts between them. The number text has no zero before the point.
  EXPECT_EQ(single->rfind("Kt .5: ", 0), 0u) << *single;
  EXPECT_NE(single->find("(Kt >= 1)"), std::string::npos) << *single;
}

// `probabilistic` decides whether the job has the "samples" row; "ai" is there in both states.
struct Job {
  bool probabilistic = false;
  double ai = 1.0;
};

TEST(PresentRowTest, FindsOnlyRowsTheJobHasAndUnknownFieldListsThem) {
  using Row = FieldRow<Job, double>;
  const std::vector<Row> rows = {
      {{"ai", "[mm]", "initial crack depth"},
       [](const Job&) { return true; },
       [](const Job& j) { return j.ai; },
       [](Job& j, double v) -> std::optional<std::string> {
         j.ai = v;
         return std::nullopt;
       }},
      {{"samples", "[-]", "sample count", true},
       [](const Job& j) { return j.probabilistic; },
       [](const Job&) { return 100.0; },
       [](Job&, double) -> std::optional<std::string> { return std::nullopt; }},
  };
  Job job;
  // ASSERT or EXPECT makes no difference to the lookup: it returns a pointer into `rows`, so the
  // vector must outlive it and stay unchanged while it is used.
  ASSERT_NE(PresentRow(rows, job, "ai"), nullptr);
  EXPECT_EQ(PresentRow(rows, job, "samples"), nullptr) << "a deterministic job has no sample count";
  EXPECT_EQ(PresentRow(rows, job, "af"), nullptr);
  job.probabilistic = true;
  // The same lookup now succeeds because presence is asked of the job at each call. Comparing
  // addresses shows that the row itself is returned, not a copy.
  EXPECT_EQ(PresentRow(rows, job, "samples"), &rows[1]);

  // UnknownField lists the fields it is handed, in their order, without asking which are present;
  // that choice is the caller's.
  const JobFieldOutcome unknown = UnknownField("af", {rows[0].field, rows[1].field});
  EXPECT_EQ(unknown.setting, JobFieldSetting::kUnknown);
  EXPECT_EQ(unknown.message, "the job has no field af (its fields: ai, samples)");
}

// A row whose field the job's run may not use: a valid value of an unused field is refused
// saying why, the job as it was; a value the box refuses is refused with the box's condition
// first; a used field is set.
struct ThresholdJob {
  // Starts at 4, so that the later 5 can only come from a setting that was stored.
  double threshold = 4;
  bool neglected = false;
};
TEST(SetRowTest, AFieldTheRunDoesNotUseIsRefusedSayingWhy) {
  const FieldRow<ThresholdJob, double> row{
      {"dKth", "[MPa*sqrt(m)]", "threshold"},
      [](const ThresholdJob&) { return true; },
      [](const ThresholdJob& j) { return j.threshold; },
      [](ThresholdJob& j, double v) -> std::optional<std::string> {
        // The condition is tested before the assignment, so a refused value leaves the job
        // untouched even when SetRow works on the job itself.
        if (auto refused = Incorrect("dKth", v, v < 0 ? std::optional<std::string>("(Kth < 0)")
                                                      : std::nullopt)) {
          return refused;
        }
        j.threshold = v;
        return std::nullopt;
      },
      [](const ThresholdJob& j) -> std::optional<std::string> {
        // A returned text marks the field as unused and ends up in the refusal; nullopt lets the
        // setting go ahead.
        if (j.neglected) return std::string("neglected");
        return std::nullopt;
      }};
  ThresholdJob job;
  EXPECT_EQ(FieldOf(row, job).unused, "");
  EXPECT_EQ(SetRow(row, job, 5.0, 5.0).setting, JobFieldSetting::kSet);
  EXPECT_EQ(job.threshold, 5);
  job.neglected = true;
  EXPECT_EQ(FieldOf(row, job).unused, "neglected");
  // 6 passes the box's rule on SetRow's trial copy, then is refused because the run neglects the
  // field. The job keeps its 5.
  const JobFieldOutcome unused = SetRow(row, job, 6.0, 6.0);
  EXPECT_EQ(unused.setting, JobFieldSetting::kRefused);
  EXPECT_EQ(unused.message, "dKth 6: not used in the job's run: neglected");
  EXPECT_EQ(job.threshold, 5) << "an unused field was set";
  // The field is still neglected, yet the message is the box's: the trial setting on the copy
  // fails before the unused reason is reported.
  const JobFieldOutcome bad = SetRow(row, job, -1.0, -1.0);
  EXPECT_EQ(bad.message, "dKth -1: Sorry, Data Incorrect! (Kth < 0)");
  EXPECT_EQ(job.threshold, 5);
}

}  // namespace
}  // namespace common::fields
