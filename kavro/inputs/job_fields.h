// The named fields of a crack-growth job that a study sets without a window (--set NAME=VALUE
// of kavro-batch, and any other front end over the same table): each with its unit, its value
// in the job, and its setting, taken by the rule the field's input box applies (domain_rules.h)
// and refused with that box's condition. Plain C++: no window, no batch command. Values are in
// the units the job holds them in: mm, MPa, MPa*sqrt(m), da/dN in m/cycle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/fields/job_field.h"
#include "kavro/state.h"

namespace kavro::inputs {

using common::fields::JobField;  // "ai", "C"
using common::fields::JobFieldOutcome;
using common::fields::JobFieldSetting;

// The fields the job in `state` has, in a fixed order: the crack (ai, af, a/c), the loading
// (the range dS and the mean, or the minimum for a range given from its minimum, for a loading
// that is not a history; the nominal scaling factor k), the growth law (C, m, dKth, Kc, and
// gamma under the Walker and two-parameter laws) and, for a Monte Carlo job, the sample count
// and the seed.
std::vector<JobField> JobFields(const State& state);

// The value of the field `name` in the job, or nothing for a name the job has no field of.
std::optional<double> JobFieldValue(const State& state, const std::string& name);

// Sets the field `name` of the job to `value`, as its box stores it (the range as the range
// box stores it: the range's upper bound and the crack loading's reference stress with it),
// or leaves the job as it was and says why not. The sample count is a whole number of 100 to
// 100000000, the seed a whole number from 0 (it turns Random Start off).
JobFieldOutcome SetJobField(State& state, const std::string& name, double value);

}  // namespace kavro::inputs
