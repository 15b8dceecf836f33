// What both programs' tables of named job fields share (kavro/inputs/job_fields.h,
// tiven/inputs/job_fields.h): a field as a study sees it, the outcome of setting one, the
// rows a table is made of (whether the job has the field, its value, its setting by the rule
// of its input box), and the refusals worded as the job-file readers word them. The values a
// row's setting takes are the program's own: a double in kavro, a single (as its boxes hold
// them) in tiven.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/field_rule.h"
#include "platform/runtime/numbers.h"

namespace common::fields {

struct JobField {
  std::string name;     // as a setting names it: "ai", "Kt", "Sf'"
  std::string unit;     // "[mm]", "[MPa]", "[-]"
  std::string meaning;  // "initial crack depth"
  bool whole = false;   // a whole number (the sample count, the seed)
  // Why the job's run does not use the field (a threshold its simulation neglects); empty
  // when the run uses it. A setting of such a field is refused (UnusedField).
  std::string unused = {};
};

enum class JobFieldSetting {
  kSet,      // the job holds the value now
  kUnknown,  // the job has no field of that name (the message lists those it has)
  kRefused,  // the field's box refuses the value (the message names it with the box's rule),
             // or the job's run does not use the field (the message says why)
};
struct JobFieldOutcome {
  JobFieldSetting setting = JobFieldSetting::kSet;
  std::string message;
};

// Why the run of a job in a state does not use a field, or nothing; empty: always used. A class
// of its own so that a row may leave it out (GCC 12 fails on a default member initializer of
// the std::function itself, an internal compiler error in nothrow_spec_p, and warns of the
// missing initializer without one).
template <typename State>
struct UnusedReason {
  std::function<std::optional<std::string>(const State&)> why;
  UnusedReason() noexcept {}  // NOLINT: user-provided, so that a row may leave it out
  template <typename F>
  UnusedReason(F f) : why(std::move(f)) {}  // NOLINT: a row's lambda converts as before
  explicit operator bool() const { return static_cast<bool>(why); }
  std::optional<std::string> operator()(const State& state) const { return why(state); }
};

// A row of a table: the field, whether the job in a state has it, its value, and its setting
// (the box's refusal, or nothing once stored).
template <typename State, typename Value>
struct FieldRow {
  JobField field;
  std::function<bool(const State&)> present;
  std::function<double(const State&)> get;
  std::function<std::optional<std::string>(State&, Value)> set;
  UnusedReason<State> unused{};
};

// The field of `row` as the job in `state` has it: with why its run does not use it.
template <typename State, typename Value>
JobField FieldOf(const FieldRow<State, Value>& row, const State& state) {
  JobField f = row.field;
  if (row.unused) f.unused = row.unused(state).value_or("");
  return f;
}

// The row of `name` among `rows` that the job in `state` has, or null.
template <typename State, typename Value>
const FieldRow<State, Value>* PresentRow(const std::vector<FieldRow<State, Value>>& rows,
                                         const State& state, const std::string& name) {
  for (const FieldRow<State, Value>& row : rows) {
    if (row.field.name == name && row.present(state)) return &row;
  }
  return nullptr;
}

// "ai 0: " followed by the box's text: a refusal as the job-file reader words it.
std::string Refusal(const std::string& name, double value, const std::string& boxText);

// The box's refusal of `value` under the broken condition `broken` ("Sorry, Data Incorrect!
// (ai > 0)"), the value printed as the box holds it (a single prints as a single); nothing
// when no condition is broken.
template <typename Value>
std::optional<std::string> Incorrect(const std::string& name, Value value,
                                     const std::optional<std::string>& broken) {
  if (!broken) return std::nullopt;
  return name + " " + platform::runtime::NumberText(value) + ": " +
         platform::runtime::IncorrectData(*broken);
}

// Nothing for a whole number from `low` to `high` (an infinite `high`: no upper end), else
// the refusal naming it.
std::optional<std::string> WholeOutside(const std::string& name, double value, double low,
                                        double high);

// The outcome of setting a field the job has no field `name` of: "the job has no field x (its
// fields: ai, af, ...)".
JobFieldOutcome UnknownField(const std::string& name, const std::vector<JobField>& fields);

// The refusal of setting the field `name` to `value` where the job's run does not use it,
// `why` saying why: "dKth 5: not used in the job's run: ...". A sweep over such a field would
// give the same result at every value and say nothing, so the setting is refused rather than
// taken.
JobFieldOutcome UnusedField(const std::string& name, double value, const std::string& why);

// Sets the field of `row` in `state` to `value` (`named`: the value as the setting gave it, for
// the messages): a value the row's box refuses is refused with the box's condition; a field the
// job's run does not use is then refused saying why, the job as it was; else the value is
// stored.
template <typename State, typename Value>
JobFieldOutcome SetRow(const FieldRow<State, Value>& row, State& state, Value value,
                       double named) {
  if (row.unused) {
    if (const std::optional<std::string> why = row.unused(state)) {
      State trial = state;
      if (auto refused = row.set(trial, value)) return {JobFieldSetting::kRefused, *refused};
      return UnusedField(row.field.name, named, *why);
    }
  }
  if (auto refused = row.set(state, value)) return {JobFieldSetting::kRefused, *refused};
  return {};
}

}  // namespace common::fields
