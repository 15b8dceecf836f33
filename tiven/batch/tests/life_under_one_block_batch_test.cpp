// tiven-batch, run as a user runs it, on the Monte Carlo example of the flight history with a
// generated history of more damage than 1 in a block (a life under one block) whose Miner sum
// passes through exactly 1.0f in the reference sample. That sample's life is 1/D, not the
// whole life of a fatigue strength reached (1 block, written as a 1-cycle life, which made the
// life at the failure probability 0 and the summary end in "Division by zero").
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "tiven/engine/tests/notch_reference.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;
using testing::FileText;

double JsonValue(const std::string& json, const std::string& key) {
  std::smatch m;
  const std::regex re("\"" + key + "\":([-0-9.eE+]+)");
  if (!std::regex_search(json, m, re)) return -1.0;
  return std::stod(m[1].str());
}

void WriteHistory(const fs::path& path, const std::vector<std::pair<double, std::int32_t>>& parts) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& [amplitude, cycles] : parts) {
    for (std::int32_t i = 0; i < cycles; ++i) out << amplitude << '\n' << -amplitude << '\n';
  }
  out << parts.front().first << '\n';
}

// Morrow's life of a loop of +-s nominal at the notch of the examples (Kt 3, Neuber, plane
// stress, S355-UML: E 206000 MPa, K' 841.5 MPa, n' 0.15; Sf' 765 MPa, b -0.087, ef' 0.59,
// c -0.58). Neuber with the nominal point on the cyclic curve too (Neuber 1961): on the first
// loading s1 eps(s1) = Kt^2 s e(s), on the doubled curve for the range the same: the loop is
// +-s1 about a mean of 0, strain amplitude eps(s1).
double ExampleCycles(double s) {
  databases::StrainLifeMaterialData m;
  m.modulus = 206000.0f;
  m.cyclicCoefficient = 841.5f;
  m.cyclicExponent = 0.15f;
  m.strengthCoefficient = 765.0f;
  m.strengthExponent = -0.087f;
  m.ductilityCoefficient = 0.59f;
  m.ductilityExponent = -0.58f;
  namespace ref = engine::testing::reference;
  const ref::RambergOsgood curve{m.modulus, m.cyclicCoefficient, m.cyclicExponent};
  const double s1 = curve.NeuberStress(3.0 * 3.0 * s * curve.Strain(s));
  return ref::MorrowCycles(curve.Strain(s1), 0.0, m);
}

class LifeUnderOneBlockBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"tiven.dat", "zebdt.dat", "zebhs.2", "notch_history.ins",
                             "notch_history_mcs.ins"}) {
      fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, folder_ / name);
    }
  }
  testing::BatchProcess Run(const std::string& job, const std::string& history,
                            const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args{(folder_ / job).string(), "--history", history, "--out",
                                  (folder_ / out).string(), "--json"};
    args.insert(args.end(), more.begin(), more.end());
    return testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder_);
  }
  // The damage of one cycle of +-s in the deterministic example, as its run gives it: only to
  // build a history whose float Miner sum lands on exactly 1.
  float OneCycleDamage(double s) {
    WriteHistory(folder_ / "one.txt", {{s, 1}});
    const testing::BatchProcess run = Run("notch_history.ins", "one.txt", "one");
    EXPECT_EQ(run.status, common::batch::kExitDone) << run.err;
    return static_cast<float>(JsonValue(run.out, "damagePerBlock"));
  }

  testing::BatchFolder scratch_{"tiven_batch_under_one_block_"};
  const fs::path& folder_ = scratch_.path();
};

// The history: K1 cycles of +-200 MPa, M of +-57 MPa, K1 of +-200 MPa. A cycle of +-57 MPa does
// the damage of one float step below 1 (2^-24), so once the big cycles have brought the sum
// within M steps of 1 the small ones walk it onto exactly 1.0f; K1 leaves it 1 to 2 big cycles
// short (summed in float as the analysis sums). Expected (Palmgren-Miner with the plain
// reference lives): To = 1 / (2 K1 / N(200) + M / N(57)) blocks, about 0.5; the loops at the
// joins counted one more or less change it by less than 0.1 %.
TEST_F(LifeUnderOneBlockBatchTest, MonteCarloRunOfAHistoryWhoseSumPassesThroughOne) {
  const double big = 200.0, small = 57.0;
  const double unit = std::ldexp(1.0, -24);
  const float dBig = OneCycleDamage(big);
  const float dSmall = OneCycleDamage(small);
  ASSERT_GT(dSmall, 0.5 * unit);
  ASSERT_LT(dSmall, 1.5 * unit);
  ASSERT_GT(dBig, 1e-4f);
  std::int32_t k1 = 0;
  float sum = 0;
  while (sum + 2 * dBig < 1.0f) {
    sum += dBig;
    ++k1;
  }
  const auto m = static_cast<std::int32_t>(std::ceil(4.0 * dBig / unit));
  WriteHistory(folder_ / "history.txt", {{big, k1}, {small, m}, {big, k1}});

  const testing::BatchProcess run =
      Run("notch_history_mcs.ins", "history.txt", "out", {"--samples", "100"});
  ASSERT_EQ(run.status, common::batch::kExitDone) << run.out << run.err;
  EXPECT_NE(run.out.find("{\"ok\":true,"), std::string::npos) << run.out;

  const double expected = 1.0 / (2.0 * k1 / ExampleCycles(big) + m / ExampleCycles(small));
  ASSERT_LT(expected, 0.6);
  const double reference = JsonValue(run.out, "reference");
  EXPECT_NEAR(reference, expected, 0.02 * expected) << run.out;
  EXPECT_EQ(JsonValue(run.out, "failures"), 100.0);
  // The life at the failure probability: a sample's life, under one block and above 0.
  const double value = JsonValue(run.out, "value");
  EXPECT_GT(value, 0.0) << run.out;
  EXPECT_LT(value, 1.0) << run.out;

  // The results file: 100 lives, none a 1-cycle life (0), then To.
  std::istringstream results(FileText(folder_ / "out" / "zp2pl.res"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(results, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 101u);
  for (std::size_t i = lines.size() - 101; i < lines.size() - 1; ++i) {
    EXPECT_GT(std::stod(lines[i]), 0.0) << "line " << i + 1 << ": " << lines[i];
  }

  // The summary: a finite scatter factor To / T and the life T in blocks.
  const std::string summary = FileText(folder_ / "out" / "notch_history_mcs.txt");
  std::smatch sf, blocks;
  ASSERT_TRUE(std::regex_search(summary, sf, std::regex("Scatter Factor: +SF = +([0-9.]+)")))
      << summary;
  EXPECT_NEAR(std::stod(sf[1].str()), reference / value, 0.001 * reference / value);
  ASSERT_TRUE(std::regex_search(summary, blocks, std::regex("No. of Blocks: +BL = +([-0-9.E+]+)")));
  EXPECT_NEAR(std::stod(blocks[1].str()), value, 0.0001 * value);
}

// Sf' set to 370 MPa, about the local peak of +-200 MPa nominal at Kt 3 (Neuber: 360 MPa): the
// samples of a larger Kt (normal, C.O.V. 5 %) reach the fatigue strength at the notch, 1-cycle
// lives, more of them than the failure probability's share (1 of 100). The life there is no
// life: the run ends with exit 4 and says why, and places no files (no summary, no results).
TEST_F(LifeUnderOneBlockBatchTest, LifeAtTheFailureProbabilityAmongTheOneCycleLivesIsNoResult) {
  WriteHistory(folder_ / "two.txt", {{200.0, 2}});
  const testing::BatchProcess run =
      Run("notch_history_mcs.ins", "two.txt", "out", {"--samples", "100", "--set", "Sf'=370"});
  EXPECT_EQ(run.status, common::batch::kExitFailed) << run.out << run.err;
  EXPECT_NE(run.out.find("{\"ok\":false,\"exitStatus\":4,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("is a 1-cycle life"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("samples reached the fatigue strength (Sf' or ef') at the notch"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("Division by zero"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(folder_ / "out" / "notch_history_mcs.txt"));
  EXPECT_FALSE(fs::exists(folder_ / "out" / "zp2pl.res"));
}

}  // namespace
}  // namespace tiven::batch
