/*
 * Words the outcomes of setting a job field: out of range, unknown or unused. The refusals that
 * name a value share one form, "name value: reason".
 */
#include "common/fields/job_field.h"

#include <cmath>

namespace common::fields {

namespace rt = platform::runtime;

std::string Refusal(const std::string& name, double value, const std::string& boxText) {
  return name + " " + rt::NumberText(value) + ": " + boxText;
}

std::optional<std::string> WholeOutside(const std::string& name, double value, double low,
                                        double high) {
  // NaN fails these comparisons and so is refused. With 100 to 1000, 150.5 is in range but differs
  // from its floor, 150.
  if (value >= low && value <= high && value == std::floor(value)) return std::nullopt;
  return Refusal(name, value,
                 "not a whole number from " + rt::NumberText(low) +
                     (std::isfinite(high) ? " to " + rt::NumberText(high) : std::string(" on")));
}

JobFieldOutcome UnknownField(const std::string& name, const std::vector<JobField>& fields) {
  std::string names;
  // The separator precedes each name but the first.
  for (const JobField& f : fields) names += (names.empty() ? "" : ", ") + f.name;
  return {JobFieldSetting::kUnknown, "the job has no field " + name + " (its fields: " + names + ")"};
}

JobFieldOutcome UnusedField(const std::string& name, double value, const std::string& why) {
  return {JobFieldSetting::kRefused, Refusal(name, value, "not used in the job's run: " + why)};
}

}  // namespace common::fields
