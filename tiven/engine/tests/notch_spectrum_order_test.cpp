// A block spectrum is the same loading whatever the order in which its record lists the levels:
// each level's cycles go with the loop of that level. Its life is checked against Miner's sum
// over the levels, each level's life solved here:
//   local cycle: Neuber's rule on the Ramberg-Osgood curve eps = s/E + (s/K')^(1/n'), with the
//     nominal strain e(S) of the same curve (Seeger and Heuler 1980); a branch of nominal range
//     dS follows the curve doubled (Masing), so its local amplitude s_a solves
//     s_a eps(s_a) = Kt^2 (dS/2) e(dS/2), and the first loading to the nominal peak S solves
//     s eps(s) = Kt^2 S e(S);
//   life: Morrow (1968) eps_a = (Sf' - s_m)/E (2N)^b + ef' (2N)^c, or Smith-Watson-Topper (1970)
//     s_max eps_a = Sf'^2/E (2N)^(2b) + Sf' ef' (2N)^(b+c), by bisection;
//   block: 1/sum(n_l/N_l) (Palmgren-Miner).
// Ranges from a zero minimum: every level's loop hangs from the valley of the largest loop (the
// path returns to the branch from the start each time a loop closes), so a level of range dS
// runs from s_v = s_1 - 2 s_a1 to s_v + 2 s_a, whatever the order. About a zero mean the loops
// are nested about their centre; a loop hangs from the loop enclosing it, a little below the
// centre (the loop sequence's own effect): the reference takes each loop about a zero local
// mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "tiven/engine/load_sequence.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/notch_reference.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/state.h"

namespace tiven::engine {
namespace {

namespace ref = testing::reference;

constexpr double kKt = 2.0;
constexpr double kTopRange = 420.0;  // nominal range of a level of value 100 (MPa)

struct Level {
  float value;   // R(l), in % of the reference range
  float cycles;  // n(l)
};

// A plain linear congruential generator (Numerical Recipes), the same stream on every platform.
struct Stream {
  std::uint32_t state;
  double Next() {
    state = 1664525u * state + 1013904223u;
    return state / 4294967296.0;
  }
};

// `count` levels of values 30..100 and 1..10^4 cycles (log-uniform), drawn from `seed`.
std::vector<Level> SeededSpectrum(int count, std::uint32_t seed) {
  Stream stream{seed};
  std::vector<Level> levels;
  for (int i = 0; i < count; ++i) {
    const float value = std::round(30.0f + 70.0f * static_cast<float>(stream.Next()));
    const float cycles = std::round(std::pow(10.0f, 4.0f * static_cast<float>(stream.Next())));
    levels.push_back({value, cycles});
  }
  return levels;
}

// The notch (Kt 2, nominal stress, Neuber) in SAE 1045 under the spectrum, deterministic, the
// fatigue limit neglected (every level damages, in the reference too).
State SpectrumState(const std::vector<Level>& levels, std::int16_t model, std::int16_t rangeCode) {
  State s = testing::ConstantAmplitudeState(static_cast<float>(kTopRange));
  s.problem.loadingKind = loading_kind::kSpectrum;
  s.problem.analysisLevel = analysis_level::kNominal;
  s.problem.localRule = local_rule::kNeuber;
  s.problem.meanStressModel = model;
  SetOptionTags(s.problem);
  s.notch.kt = s.notch.ktMax = static_cast<float>(kKt);
  s.simulation.neglectFatigueLimit = 1;
  s.loading.base = 0;
  s.loading.rangeCode = rangeCode;
  const auto n = static_cast<std::int16_t>(levels.size());
  s.loadingDatabase.levelCount[1] = n;
  s.loading.levelCount = n;
  for (std::size_t l = 0; l < levels.size(); ++l) {
    s.loading.levelValues[l + 1] = levels[l].value;
    s.loading.levelCycles[l + 1] = levels[l].cycles;
  }
  s.sequence.firstLevelValue = levels[0].value;
  s.sequence.firstLevelCycles = levels[0].cycles;
  return s;
}

// The life N_l of one cycle of each level, as in the head of the file.
std::vector<double> LevelLives(const State& s, const std::vector<Level>& levels) {
  const auto& m = s.material;
  const auto curve = ref::RambergOsgood::Of(m, false);
  // Neuber's rule with the nominal strain e(S) of the curve (Seeger and Heuler 1980): the local
  // stress s of a nominal stress S solves s eps(s) = Kt^2 S e(S); a branch of nominal range dS
  // reaches the local amplitude s_a of S = dS/2.
  const auto local = [&](double S) { return curve.NeuberStress(kKt * kKt * S * curve.Strain(S)); };
  const auto amplitude = [&](double dS) { return local(dS / 2); };
  double top = 0;
  for (const Level& l : levels) top = std::max(top, kTopRange * l.value / 100);
  const bool fromMinimum = s.loading.rangeCode == databases::range_code::kFromMinimum;
  // The valley of the largest loop (ranges from zero): the first loading to the top peak, then
  // down by the largest loop's range.
  const double valley = fromMinimum ? local(top) - 2 * amplitude(top) : 0;
  std::vector<double> lives;
  for (const Level& l : levels) {
    const double sa = amplitude(kTopRange * l.value / 100);
    const double mean = fromMinimum ? valley + sa : 0;
    const double epsA = curve.Strain(sa);
    lives.push_back(s.problem.meanStressModel == mean_stress_model::kSmithWatsonTopper
                        ? ref::SwtCycles(epsA, mean + sa, m)
                        : ref::MorrowCycles(epsA, mean, m));
  }
  return lives;
}

// Miner's sum over the levels (order-free): blocks = 1/sum(n_l/N_l).
double MinerBlocks(const State& s, const std::vector<Level>& levels) {
  const std::vector<double> lives = LevelLives(s, levels);
  double damage = 0;
  for (std::size_t l = 0; l < levels.size(); ++l) damage += levels[l].cycles / lives[l];
  return 1 / damage;
}

// The orders of `count` levels checked: all of them up to five levels, else the listed order,
// its reverse and 22 seeded shuffles.
std::vector<std::vector<int>> Orders(int count, std::uint32_t seed) {
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::vector<int>> orders;
  if (count <= 5) {
    do orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return orders;
  }
  orders.push_back(order);
  orders.emplace_back(order.rbegin(), order.rend());
  Stream stream{seed};
  for (int k = 0; k < 22; ++k) {
    for (int i = count - 1; i > 0; --i) {  // Fisher-Yates
      const int j = static_cast<int>(stream.Next() * (i + 1));
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    orders.push_back(order);
  }
  return orders;
}

std::string Listed(const std::vector<Level>& levels) {
  std::string text;
  for (const Level& l : levels) {
    text += std::to_string(static_cast<int>(l.value)) + "x" +
            std::to_string(static_cast<long>(l.cycles)) + " ";
  }
  return text;
}

struct OrderCase {
  const char* name;
  std::int16_t model;
  std::int16_t rangeCode;
  double minerTolerance;  // the loop sequence's own effect, one-sided (longer lives)
};

// Two to eight seeded levels in every order (or 24 orders from six levels on), with Morrow and
// with Smith-Watson-Topper, ranges about a zero mean and from a zero minimum: every order gives
// the life of Miner's sum over the levels. From a zero minimum the path of every loop is the
// reference's, about a zero mean a loop hangs a little below its centre (longer lives); the
// orders of one spectrum differ only by that. Before each loop took its level's cycles, the
// loops took the cycles of the levels in the order they closed: the levels 100, 60, 90 gave
// 60's cycles to the loop of 90 and 90's to the loop of 60.
TEST(SpectrumLevelOrder, EveryOrderGivesMinersSumOverTheLevels) {
  const OrderCase cases[] = {
      {"Morrow, about a zero mean", mean_stress_model::kMorrow, databases::range_code::kAboutMean,
       0.03},
      {"SWT, about a zero mean", mean_stress_model::kSmithWatsonTopper,
       databases::range_code::kAboutMean, 0.03},
      {"Morrow, from a zero minimum", mean_stress_model::kMorrow,
       databases::range_code::kFromMinimum, 0.0},
      {"SWT, from a zero minimum", mean_stress_model::kSmithWatsonTopper,
       databases::range_code::kFromMinimum, 0.0},
  };
  int runs = 0;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int count = 2; count <= 8; ++count) {
      const std::vector<Level> spectrum = SeededSpectrum(count, 7919u * count + 17);
      const double miner = MinerBlocks(SpectrumState(spectrum, c.model, c.rangeCode), spectrum);
      double shortest = INFINITY, longest = 0;
      for (const auto& order : Orders(count, 104729u + count)) {
        std::vector<Level> listed;
        for (int i : order) listed.push_back(spectrum[static_cast<std::size_t>(i)]);
        State s = SpectrumState(listed, c.model, c.rangeCode);
        const double life = testing::PassLife(s);
        ++runs;
        // 1.5 %: the strain-life search stops within 0.1 % of the strain range (about 1 % of N)
        // and the tabulated curve moves the strains a little.
        EXPECT_GT(life, miner * 0.985) << Listed(listed) << "Miner " << miner;
        EXPECT_LT(life, miner * (1.015 + c.minerTolerance)) << Listed(listed) << "Miner " << miner;
        shortest = std::min(shortest, life);
        longest = std::max(longest, life);
      }
      EXPECT_LT(longest / shortest, 1.0 + c.minerTolerance + 0.01)
          << count << " levels " << Listed(spectrum);
    }
  }
  EXPECT_GT(runs, 4 * 200);
}

// The damage of each level is kept in the slot of the level as built (the record's last level
// in slot 1), where the damage chart and the damage table look for it: n_l/N_l, in every order.
// Ranges from a zero minimum, where each loop's path is the reference's.
TEST(SpectrumLevelOrder, EachLevelsDamageIsKeptInItsSlot) {
  const std::vector<Level> spectrum = {{100, 3}, {90, 40}, {60, 900}};
  for (const auto& order : Orders(3, 1)) {
    std::vector<Level> listed;
    for (int i : order) listed.push_back(spectrum[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(Listed(listed));
    State s =
        SpectrumState(listed, mean_stress_model::kMorrow, databases::range_code::kFromMinimum);
    const std::vector<double> lives = LevelLives(s, listed);
    testing::PassLife(s);
    double sum = 0;
    for (std::size_t l = 0; l < listed.size(); ++l) {
      const std::size_t slot = listed.size() - l;
      const double damage = listed[l].cycles / lives[l];
      EXPECT_NEAR(s.sequence.dmg[slot], damage, 0.015 * damage) << "level " << l + 1;
      sum += s.sequence.dmg[slot];
    }
    EXPECT_NEAR(s.result.damagePerBlock, sum, 1e-6 * sum);
  }
}

// A Monte Carlo sample analyses the spectrum as a deterministic run does; with the Fast
// Simulation Algorithm the reference sample analyses it in full and then one cycle of its
// largest level (the quick pass), and a later sample's quick life is scaled by their ratio.
// The quick pass takes the largest level whatever the order: a record listed from its
// smallest level up would otherwise scale every sample by the life of its smallest level.
// The samples here keep the nominal values, so a later sample lives 0.95 of the full life.
TEST(SpectrumLevelOrder, MonteCarloSamplesAndTheFastAlgorithmTakeEachLevelsCycles) {
  const std::vector<Level> descending = {{100, 2}, {85, 30}, {70, 400}, {50, 9000}};
  const std::vector<Level> ascending(descending.rbegin(), descending.rend());
  for (const auto* listed : {&descending, &ascending}) {
    SCOPED_TRACE(Listed(*listed));
    State s =
        SpectrumState(*listed, mean_stress_model::kMorrow, databases::range_code::kFromMinimum);
    s.problem.runKind = run_kind::kProbabilistic;
    s.simulation.samplesRequested = 3;
    const double miner = MinerBlocks(s, *listed);
    const double top = LevelLives(s, {{100, 1}})[0];  // one cycle of the largest level

    s.simulation.fastSimulation = 0;
    for (std::int32_t sample : {0, 1}) {
      s.simulation.sampleCounter = sample;
      const double life = testing::PassLife(s);
      EXPECT_NEAR(life, miner, 0.015 * miner) << "sample " << sample << " without the fast pass";
    }

    s.simulation.fastSimulation = 1;
    s.simulation.sampleCounter = 0;
    testing::PassLife(s);
    EXPECT_NEAR(s.result.fullReferenceLife, miner, 0.015 * miner);
    EXPECT_NEAR(s.result.quickReferenceLife, top, 0.015 * top);
    s.simulation.sampleCounter = 1;
    const double life = testing::PassLife(s);
    EXPECT_NEAR(life, 0.95 * miner, 0.015 * miner) << "a later sample of the fast algorithm";
  }
}

}  // namespace
}  // namespace tiven::engine
