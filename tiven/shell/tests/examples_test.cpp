// The tiven files of examples/ are read by the program's own readers: the strain-life material
// database and the test data of its first set.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/databases/database_password.h"
#include "tiven/databases/job_file.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/testdata/test_data_file.h"
#include "tiven/testdata/test_data_fits.h"

namespace tiven::shell {
namespace {

const std::string kExamples = TIVEN_EXAMPLES_DIR;

// The Uniform Material Law (Baumel and Seeger, Materials Data for Cyclic Loading, Supplement 1,
// Elsevier 1990) from the tensile strength Su and the modulus E.
struct Uml {
  double sf, b, ef, c, k, n;
};
Uml Steel(double su, double e) {
  const double psi = su / e <= 0.003 ? 1.0 : 1.375 - 125.0 * su / e;
  return {1.5 * su, -0.087, 0.59 * psi, -0.58, 1.65 * su, 0.15};
}
Uml LightAlloy(double su) { return {1.67 * su, -0.095, 0.35, -0.69, 1.61 * su, 0.11}; }

TEST(Examples, MaterialDatabaseHoldsTheUniformMaterialLaw) {
  databases::StrainLifeMaterialDatabase db;
  databases::DataFolders folders;
  folders.dataFolder = kExamples;
  platform::runtime::ScriptedPrompter prompter;
  ASSERT_TRUE(databases::ReadStrainLifeMaterialDatabase(db, folders, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  ASSERT_EQ(db.batchCount, 1);
  const auto& batch = db.batches[1];
  EXPECT_EQ(batch.batchName, "Uniform Material Law");
  ASSERT_EQ(batch.setCount, 5);
  const struct {
    const char* name;
    double e;
    Uml law;
    const char* testData;
  } rows[] = {
      // 510 / 206000 = 0.0025 <= 0.003: psi = 1.
      {"S355-UML", 206000, Steel(510, 206000), "S355-UML"},
      // 1000 / 206000 = 0.00485: psi = 1.375 - 0.607 = 0.768, ef' = 0.453.
      {"42CrMo4-UML", 206000, Steel(1000, 206000), "No fatigue data"},
      {"7075T6-UML", 71000, LightAlloy(570), "No fatigue data"},
      // 360 / 206000 = 0.0017: psi = 1.
      {"S235-UML", 206000, Steel(360, 206000), "No fatigue data"},
      {"6061T6-UML", 69000, LightAlloy(310), "No fatigue data"},
  };
  for (int k = 1; k <= 5; ++k) {
    const auto& set = batch.sets[k];
    const auto& row = rows[k - 1];
    EXPECT_EQ(set.setName, row.name);
    EXPECT_EQ(set.testDataName, row.testData);
    EXPECT_NEAR(set.youngsModulus, row.e, 1) << row.name;
    EXPECT_NEAR(set.fatigueSf, row.law.sf, 0.05) << row.name;
    EXPECT_NEAR(set.fatigueB, row.law.b, 1e-6) << row.name;
    EXPECT_NEAR(set.fatigueEf, row.law.ef, 1e-5) << row.name;
    EXPECT_NEAR(set.fatigueC, row.law.c, 1e-6) << row.name;
    EXPECT_NEAR(set.cyclicK, row.law.k, 0.05) << row.name;
    EXPECT_NEAR(set.cyclicN, row.law.n, 1e-6) << row.name;
    // The cyclic yield stress at 0.2 % plastic strain, K' x 0.002^n'.
    EXPECT_NEAR(set.yieldStrength, row.law.k * std::pow(0.002, row.law.n), 0.05) << row.name;
  }
}

// The example jobs: a notch of Kt 3 in the S355 set of the database under a constant amplitude
// of 300 MPa range, deterministic and as a Monte Carlo run of 200 samples with a normal Kt
// (C.O.V. 0.05) and a fixed start; each file is what the job writer writes for what it holds.
TEST(Examples, JobsHoldTheS355NotchAndAreAsTheWriterWritesThem) {
  const struct {
    const char* file;
    std::int16_t runKind;
    std::int32_t samples;
    std::int16_t ktType;
  } jobs[] = {{"notch_s355.ins", 1, 10000, 0}, {"notch_s355_mcs.ins", 2, 200, 1}};
  const Uml s355 = Steel(510, 206000);
  for (const auto& job : jobs) {
    State state;
    ApplyStartupDefaults(state, StartupEnvironment{});
    ASSERT_NO_THROW(databases::ReadJobFile(kExamples + "/" + job.file, state)) << job.file;
    EXPECT_EQ(state.material.name, "S355-UML") << job.file;
    EXPECT_NEAR(state.randomVariables.nominalStrengthCoefficient, s355.sf, 0.05) << job.file;
    EXPECT_NEAR(state.material.strengthExponent, s355.b, 1e-6) << job.file;
    EXPECT_NEAR(state.randomVariables.nominalDuctilityCoefficient, s355.ef, 1e-5) << job.file;
    EXPECT_NEAR(state.material.ductilityExponent, s355.c, 1e-6) << job.file;
    EXPECT_NEAR(state.randomVariables.nominalKPrime, s355.k, 0.05) << job.file;
    EXPECT_NEAR(state.material.cyclicExponent, s355.n, 1e-6) << job.file;
    EXPECT_EQ(state.loading.range, 300.0f) << job.file;
    EXPECT_EQ(state.randomVariables.nominalKt, 3.0f) << job.file;
    EXPECT_EQ(state.problem.runKind, job.runKind) << job.file;
    EXPECT_EQ(state.simulation.samplesRequested, job.samples) << job.file;
    EXPECT_EQ(state.randomVariables.type[5], job.ktType) << job.file;
    std::ifstream in(kExamples + "/" + job.file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(databases::JobText(state), text) << job.file;
  }
}

// The history example: the Monte Carlo example under record 2 of the example loading database,
// the 40-point "Synthetic flight history" (range 150 MPa), taken from the job's own folder (the
// stored folder ""); the file is what the job writer writes for what it holds.
TEST(Examples, TheHistoryJobTakesRecordTwoOfTheDatabaseBesideIt) {
  const std::string file = kExamples + "/notch_history_mcs.ins";
  State state;
  ApplyStartupDefaults(state, StartupEnvironment{});
  ASSERT_NO_THROW(databases::ReadJobFile(file, state));
  EXPECT_EQ(state.problem.loadingKind, engine::loading_kind::kHistory);
  EXPECT_EQ(state.loading.record, 2);
  EXPECT_EQ(state.loading.referenceRange, 150.0f);  // the record's Smax - Smin, 130 - (-20)
  EXPECT_EQ(state.material.name, "S355-UML");
  EXPECT_EQ(state.randomVariables.nominalKt, 3.0f);
  EXPECT_EQ(state.problem.runKind, 2);
  EXPECT_EQ(state.simulation.samplesRequested, 200);
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(databases::JobText(state), text);
}

// The test data are points of the S355 curve: the fits give back its constants.
TEST(Examples, TestDataLieOnTheirCurve) {
  testdata::FatigueTestData data;
  platform::runtime::ScriptedPrompter prompter;
  ASSERT_TRUE(testdata::ReadTestDataFile(data, kExamples + "/S355-UML.lft", prompter));
  EXPECT_TRUE(prompter.asked().empty());
  ASSERT_EQ(testdata::PointCount(data), 8);
  EXPECT_EQ(data.youngsModulus, 206000.0f);
  const Uml law = Steel(510, 206000);
  for (int i = 1; i <= 8; ++i) {
    const double n2 = data.life[i];
    const double sa = law.sf * std::pow(n2, law.b);
    EXPECT_NEAR(data.stress[i], sa, 0.05) << i;
    EXPECT_NEAR(data.strain[i], sa / 206000 + law.ef * std::pow(n2, law.c), 1e-6) << i;
  }
  testdata::FitTestData(data);
  EXPECT_NEAR(data.fittedB, law.b, 1e-3);
  EXPECT_NEAR(data.fittedSf, law.sf, 0.01 * law.sf);
  EXPECT_NEAR(data.fittedC, law.c, 5e-3);
  EXPECT_NEAR(data.fittedEf, law.ef, 0.03 * law.ef);
}

// The README tells the user the password that unlocks the editing of the material database:
// the word it names is the one the program's built-in record accepts, and a near miss is not.
TEST(Examples, ReadmeNamesThePasswordOfTheMaterialDatabase) {
  std::ifstream in(kExamples + "/README.md", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string lead = "The password is **`";
  const std::size_t at = readme.find(lead);
  ASSERT_NE(at, std::string::npos) << "the README does not name the password";
  const std::size_t from = at + lead.size();
  const std::size_t to = readme.find('`', from);
  ASSERT_NE(to, std::string::npos);
  const std::string word = readme.substr(from, to - from);
  const databases::PasswordRecord builtIn = databases::DefaultPasswordRecord();
  EXPECT_TRUE(databases::VerifyPassword(builtIn, word)) << "\"" << word << "\"";
  std::string upper = word;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(databases::VerifyPassword(builtIn, upper));
  EXPECT_NE(readme.find(databases::kPasswordSettingFileName), std::string::npos);
}

// The README gives the range of iterations a password record may ask for: the range the
// program takes, no other.
TEST(Examples, ReadmeGivesTheIterationsThePasswordSettingTakes) {
  std::ifstream in(kExamples + "/README.md", std::ios::binary);
  ASSERT_TRUE(in.good());
  std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (char& c : readme) {
    if (c == '\n') c = ' ';
  }
  const std::string range = std::to_string(databases::kMinPasswordIterations) + " to " +
                            std::to_string(databases::kMaxPasswordIterations) + " iterations";
  EXPECT_NE(readme.find(range), std::string::npos) << range;
  // A record at the upper bound is taken; one past it is not.
  const std::string tail =
      "$000102030405060708090a0b0c0d0e0f$"
      "75dd0a7c8d39c31c14f473265c2219e4fc40e984dec076f21dadf82944f34d29";
  databases::PasswordRecord record;
  EXPECT_TRUE(databases::ParsePasswordRecord(
      "pbkdf2-sha256$" + std::to_string(databases::kMaxPasswordIterations) + tail, record));
  EXPECT_FALSE(databases::ParsePasswordRecord(
      "pbkdf2-sha256$" + std::to_string(databases::kMaxPasswordIterations + 1) + tail, record));
}

}  // namespace
}  // namespace tiven::shell
