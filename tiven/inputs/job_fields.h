// The named fields of a notch job that a study sets without a window (--set NAME=VALUE of
// tiven-batch, and any other front end over the same table): each with its unit, its value in
// the job, and its setting, taken by the rule the field's input box applies (notch_domain.h,
// loading_domain.h, material_domain.h) and refused with that box's condition. Plain C++: no
// window, no batch command. Values are in MPa, and a loading (range, mean, minimum) in the unit
// its boxes show: MPa for a stress, microstrain for a strain (held as strain x E, the boxes'
// factor 10^6/E taken off as they take it off).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/fields/job_field.h"
#include "tiven/state.h"

namespace tiven::databases {

using common::fields::JobField;  // "Kt", "Sf'"
using common::fields::JobFieldOutcome;
using common::fields::JobFieldSetting;

// The fields the job in `state` has, in a fixed order: the notch (Kt where the analysis takes
// one, the residual stress Sr), the loading (the range dS and the mean, or the minimum for a
// range given from its minimum, for a loading that is not a history; the scaling factor k of a
// history), the strain-life constants (Sf', b while no modified curve lowers it, ef', c, K',
// n', E) and, for a Monte Carlo job, the sample count and the seed.
std::vector<JobField> JobFields(const State& state);

// The value of the field `name` in the job, or nothing for a name the job has no field of.
std::optional<double> JobFieldValue(const State& state, const std::string& name);

// Sets the field `name` of the job to `value` as its box stores it (a nominal value with the
// value in use; the range with the top of a sweep and the extremes of the loading; under a
// strain loading E with the loading's pseudo-stresses, which keep its strain), or leaves
// the job as it was and says why not. The scaling factor is taken on the history of the
// record in `state.loadingDatabase`. The sample count is a whole number of 100 to 100000000,
// the seed a whole number from 0 (it turns Random Start off).
JobFieldOutcome SetJobField(State& state, const std::string& name, double value);

// A new modulus (state.material.modulus, `oldModulus` before it) under a strain loading: the
// loading keeps its strain, so its pseudo-stresses follow E, and the display factor is the new
// 10^6/E (1 for a history record, held in microstrain). Nothing for a stress loading. The E box
// and the E field both take a new modulus so.
void KeepStrainOfLoading(State& state, float oldModulus);

}  // namespace tiven::databases
