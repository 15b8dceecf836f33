// The equivalent constant-amplitude range of a loading: the one range that produces the same
// crack growth per block under the growth law's exponent m,
//   delta S_eq = (sum of N_i * delta S_i^m / cycles per block)^(1/m),
// the root-mean-m equivalent range of Paris-type growth summed cycle by cycle without load
// interaction (Paris and Erdogan 1963 law; the root-mean-square range of Barsom, ASTM STP 595,
// 1976, taken to the law's own exponent). History cycles come from rainflow counting, ASTM
// E1049-85.
#pragma once

#include "kavro/records/engine_records.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"

namespace kavro::engine {

struct EquivalentStress {
  float range = 0;  // delta S_eq; for a spectrum or history multiplied by the SIF sign
  float smin = 0;   // the minimum and maximum stress that go with it
  float smax = 0;
};

// Condenses the loading of the loading kind in force: level by level for a spectrum (kind 2;
// each level's range goes into the cycle-range table), cycle by cycle after rainflow counting
// for a history (kind 1 and any kind but 2 and 3), directly for a constant amplitude (kind 3,
// which also sets the cycles per block to the typed block cycles). With the mean stress
// "Neglect" only the part of a cycle in the loading direction counts. The rainflow cycles of a
// simulation's shared expansion (RunState::expansion, counted) are taken as counted. sifSign (+1 or -1) is the
// sign of the stress intensity factor of the loading. Sets the equivalent threshold.
//
// Where the rule has no value it gives a finite one: with no cycles per block the range is 0;
// with m = 0 the range is the geometric mean of the effective ranges (the limit of the rule);
// when the equivalent extremes coincide the equivalent threshold is the effective threshold.
EquivalentStress ComputeEquivalentStress(const ProblemDefinition& problem,
                                         const loading::SelectedLoading& loading,
                                         common::loadingdb::StressHistory& history, RunState& run,
                                         WorkingGrowthConstants& constants, float sifSign);

}  // namespace kavro::engine
