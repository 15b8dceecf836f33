#include "tiven/databases/job_file.h"

#include <gtest/gtest.h>

#include "common/stats/distributions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"

namespace tiven::databases {
namespace {

// A file of the sample job with one line changed, and what reading it says.
struct RefusalCase {
  const char* content;
  std::string file;
  const char* reason;  // nullptr: read
};

class JobFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("tiven_job_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  // The file of the sample job as the writer writes it.
  std::string SampleText();

  // The lines of the sample job's file the cases change hold what the cases assume.
  void ExpectTheSampleLinesHold(const std::string& text);
  // Each case's file read over the sample job: it is read, or it is refused with its line and
  // the box's condition and nothing of the problem in memory is taken from it.
  void ExpectEachReadOrRefused(std::span<const RefusalCase> cases);

  std::filesystem::path dir_;
};

// `text` with its line number `line` (from 1, CR LF ends) replaced by `with`.
std::string ReplaceLine(const std::string& text, int line, const std::string& with) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
  const std::size_t end = text.find("\r\n", start);
  return text.substr(0, start) + with + text.substr(end);
}

// A job with a value other than the start-up one in every item the file holds.
State SampleJob() {
  State s;
  s.problem.subject = "Bracket, weld toe";  // a comma survives in a quoted text
  s.problem.caseKind = 2;
  s.problem.variedParameter = 3;
  s.problem.loadingKind = 2;
  s.problem.analysisLevel = 4;
  s.problem.localRule = 2;
  s.problem.meanStressModel = 3;
  s.problem.planeCode = 2;
  s.problem.sectionLoading = 2;
  s.ui.controlOutputDestination = 3;
  s.display.lengthFactor = 1.0f / 2.54f;
  s.result.lifeUnit = 2;
  s.ui.damageDisplay = 1;
  s.loading.inputLabel = "[ksi]";
  s.loading.inputUnit = "ksi";
  s.loading.kindText = "Strain ";
  s.loading.inputConversionFactor = 1e-6f;
  s.loading.inputDisplayFactor = 0.5f;
  s.folders.databaseFolder[kLoadingDatabaseFolder] = "/data/loads";
  s.folders.databaseFolder[kMaterialDatabaseFolder] = "/data/materials";
  s.material.name = "SAE 1045 Q&T";
  s.material.source = 1;
  s.material.selectedBatch = 20;
  s.material.selectedSet = 5;
  s.randomVariables.nominalStrengthCoefficient = 1227;
  s.material.enteredStrengthExponent = -0.095f;
  s.material.strengthExponent = -0.12f;  // modified at the endurance limit
  s.randomVariables.nominalDuctilityCoefficient = 1.0f;
  s.material.ductilityExponent = -0.66f;
  s.randomVariables.nominalKPrime = 1258;
  s.material.cyclicExponent = 0.208f;
  s.material.modulus = 202000;
  s.material.cyclicYield = 412;
  s.material.reversalsAtFatigueLimit = 2e9;
  s.material.poissonRatio = 0.29f;
  s.loading.title = "Wheel hub";
  s.loading.source = 1;
  s.loading.record = 20;
  s.loading.referenceRange = 250;
  s.loading.range = 300;
  s.loading.base = -25.5f;
  s.loading.rangeMin = 100;
  s.loading.rangeMax = 500;
  s.loading.rangeAmplitudeCode = 1;
  s.loading.rangeCode = 1;
  s.randomVariables.nominalKt = 2.5f;
  s.notch.ktMin = 1.5f;
  s.notch.ktMax = 4.5f;
  s.randomVariables.nominalResidualStress = -80;
  s.notch.neutralAxisDistance = 12.5f;
  s.notch.notchRadius = 0.75f;
  s.loading.scale = 1.25f;
  s.loading.scaleMin = 0.5f;
  s.loading.scaleMax = 2;
  s.loading.meanStressRemark = "DMSE(+):Su=700, Sy=500, Kt=2.5";
  s.simulation.algorithmTag = "SSA";
  s.simulation.fatigueLimitTag = "/FL";
  for (int slot = 1; slot <= 8; ++slot) {
    simulation::NotchRandomVariables& rv = s.randomVariables;
    rv.type[slot] = static_cast<std::int16_t>(slot % 6);
    rv.cov[slot] = 0.01f * slot;
    // Limits and parameters as the random-variable panel keeps them: limits from 0.01 to 3.5,
    // A and B those of the type and C.O.V.
    rv.xMin[slot] = 0.1f * slot;
    rv.xMax[slot] = 1.5f + 0.25f * slot;
    const common::stats::DistributionParameters p =
        common::stats::ComputeUnitMeanParameters(rv.type[slot], rv.cov[slot]).parameters;
    rv.a[slot] = p.a;
    rv.b[slot] = p.b;
  }
  s.randomVariables.type[3] = -1;  // K' from Sf' and ef'
  s.problem.runKind = 2;
  s.simulation.samplesRequested = 123456;
  s.simulation.plotChoice = 1;
  s.simulation.fitType = 3;
  s.simulation.targetReliability = 0.9995;
  s.simulation.fitCutOff = 5e6f;
  s.randomVariables.nominalScale = 1.5f;
  s.randomVariables.correlated = 1;
  s.simulation.randomStart = 0;
  s.simulation.neglectFatigueLimit = 0;
  s.simulation.neglectFatigueLimitCopy = 0;
  s.simulation.nFlag = 0;
  s.simulation.fastSimulation = 0;
  return s;
}

std::string JobFileTest::SampleText() {
  const auto good = dir_ / "good.ins";
  WriteJobFile(good, SampleJob());
  return ReadAll(good);
}

TEST_F(JobFileTest, RoundTripKeepsEveryItemOfTheFile) {
  const State saved = SampleJob();
  const auto path = dir_ / "job.ins";
  WriteJobFile(path, saved);
  State read;  // start-up values
  ReadJobFile(path, read);

  const auto& p = read.problem;
  EXPECT_EQ(p.subject, saved.problem.subject);
  EXPECT_EQ((std::vector<int>{p.caseKind, p.variedParameter, p.loadingKind, p.analysisLevel,
                              p.localRule, p.meanStressModel, p.planeCode, p.sectionLoading,
                              read.ui.controlOutputDestination}),
            (std::vector<int>{2, 3, 2, 4, 2, 3, 2, 2, 3}));
  // The pending options take the committed codes.
  EXPECT_EQ(p.pending.caseKind, 2);
  EXPECT_EQ(p.pending.choice, 3);
  EXPECT_EQ(p.pending.analysisLevel, 4);
  EXPECT_EQ(p.inputKind, "Strain ");
  EXPECT_EQ(p.meanStressTag, "SWT");
  EXPECT_FLOAT_EQ(read.display.lengthFactor, 1.0f / 2.54f);
  EXPECT_EQ(read.result.lifeUnit, 2);
  EXPECT_EQ(read.ui.damageDisplay, 1);
  const auto& l = read.loading;
  EXPECT_EQ(l.inputLabel, "[ksi]");
  EXPECT_EQ(l.inputUnit, "ksi");
  EXPECT_EQ(l.kindText, "Strain ");
  EXPECT_FLOAT_EQ(l.inputConversionFactor, 1e-6f);
  EXPECT_FLOAT_EQ(l.inputDisplayFactor, 0.5f);
  EXPECT_EQ(read.folders.databaseFolder, saved.folders.databaseFolder);
  const auto& m = read.material;
  EXPECT_EQ(m.name, "SAE 1045 Q&T");
  EXPECT_EQ((std::vector<int>{m.source, m.selectedBatch, m.selectedSet}),
            (std::vector<int>{1, 20, 5}));
  EXPECT_FLOAT_EQ(read.randomVariables.nominalStrengthCoefficient, 1227);
  EXPECT_FLOAT_EQ(m.strengthCoefficient, 1227);  // the working value is the nominal one
  ASSERT_TRUE(m.enteredStrengthExponent.has_value());
  EXPECT_FLOAT_EQ(*m.enteredStrengthExponent, -0.095f);
  EXPECT_FLOAT_EQ(m.strengthExponent, -0.12f);
  EXPECT_FLOAT_EQ(m.ductilityCoefficient, 1.0f);
  EXPECT_FLOAT_EQ(m.ductilityExponent, -0.66f);
  EXPECT_FLOAT_EQ(m.cyclicCoefficient, 1258);
  EXPECT_FLOAT_EQ(m.cyclicExponent, 0.208f);
  EXPECT_FLOAT_EQ(m.modulus, 202000);
  EXPECT_FLOAT_EQ(m.cyclicYield, 412);
  EXPECT_DOUBLE_EQ(m.reversalsAtFatigueLimit, 2e9);
  EXPECT_FLOAT_EQ(m.poissonRatio, 0.29f);
  EXPECT_EQ(l.title, "Wheel hub");
  EXPECT_EQ(l.source, 1);
  EXPECT_EQ(l.record, 20);
  EXPECT_EQ((std::vector<float>{l.referenceRange, l.range, l.base, l.rangeMin, l.rangeMax}),
            (std::vector<float>{250, 300, -25.5f, 100, 500}));
  EXPECT_EQ(l.rangeAmplitudeCode, 1);
  EXPECT_EQ(l.rangeCode, 1);
  EXPECT_FLOAT_EQ(read.randomVariables.nominalKt, 2.5f);
  EXPECT_FLOAT_EQ(read.notch.kt, 2.5f);
  EXPECT_FLOAT_EQ(read.notch.ktMin, 1.5f);
  EXPECT_FLOAT_EQ(read.notch.ktMax, 4.5f);
  EXPECT_FLOAT_EQ(read.randomVariables.nominalResidualStress, -80);
  EXPECT_FLOAT_EQ(read.notch.residualStress, -80);
  EXPECT_FLOAT_EQ(read.notch.neutralAxisDistance, 12.5f);
  EXPECT_FLOAT_EQ(read.notch.notchRadius, 0.75f);
  EXPECT_EQ((std::vector<float>{l.scale, l.scaleMin, l.scaleMax}),
            (std::vector<float>{1.25f, 0.5f, 2}));
  EXPECT_EQ(l.meanStressRemark, "DMSE(+):Su=700, Sy=500, Kt=2.5");
  EXPECT_EQ(read.simulation.algorithmTag, "SSA");
  EXPECT_EQ(read.simulation.fatigueLimitTag, "/FL");
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(read.randomVariables.type[slot], saved.randomVariables.type[slot]);
    EXPECT_FLOAT_EQ(read.randomVariables.cov[slot], 0.01f * slot);
    EXPECT_FLOAT_EQ(read.randomVariables.xMin[slot], 0.1f * slot);
    EXPECT_FLOAT_EQ(read.randomVariables.xMax[slot], 1.5f + 0.25f * slot);
    EXPECT_FLOAT_EQ(read.randomVariables.a[slot], saved.randomVariables.a[slot]);
    EXPECT_FLOAT_EQ(read.randomVariables.b[slot], saved.randomVariables.b[slot]);
  }
  EXPECT_EQ(p.runKind, 2);
  EXPECT_EQ(read.simulation.samplesRequested, 123456);
  EXPECT_EQ(read.simulation.plotChoice, 1);
  EXPECT_EQ(read.simulation.fitType, 3);
  EXPECT_DOUBLE_EQ(read.simulation.targetReliability, 0.9995);
  EXPECT_FLOAT_EQ(read.simulation.fitCutOff, 5e6f);
  EXPECT_FLOAT_EQ(read.randomVariables.nominalScale, 1.5f);
  EXPECT_FLOAT_EQ(read.randomVariables.loadMultiplier, 1.5f);
  EXPECT_EQ(read.randomVariables.correlated, 1);
  const auto& sim = read.simulation;
  EXPECT_EQ((std::vector<int>{sim.randomStart, sim.neglectFatigueLimit,
                              sim.neglectFatigueLimitCopy, sim.nFlag, sim.fastSimulation}),
            (std::vector<int>{0, 0, 0, 0, 0}));

  // A second save of what was read gives the same file.
  WriteJobFile(dir_ / "again.ins", read);
  EXPECT_EQ(ReadAll(dir_ / "again.ins"), ReadAll(path));
}

// Every text of the job reads back whole, whatever it holds: a comma, a double quote (written
// twice inside the quoted item), both, blanks at either end. The items behind each text still read as written.
TEST_F(JobFileTest, TextsWithQuotesAndCommasReadBackWhole) {
  const struct {
    const char* written;
    const char* readBack;
  } cases[] = {
      {"Pipe 5\" bend", "Pipe 5\" bend"},
      {"Weld \"A\", 2", "Weld \"A\", 2"},
      {"\"quoted\"", "\"quoted\""},
      {"a, b, c", "a, b, c"},
      {"  blanks  ", "  blanks  "},
      {"\"", "\""},
      {"\"\"", "\"\""},
      {"ends in a quote\"", "ends in a quote\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    State job = SampleJob();
    for (std::string* text :
         {&job.problem.subject, &job.material.name, &job.loading.title,
          &job.folders.databaseFolder[kLoadingDatabaseFolder],
          &job.folders.databaseFolder[kMaterialDatabaseFolder], &job.loading.meanStressRemark,
          &job.simulation.algorithmTag, &job.simulation.fatigueLimitTag}) {
      *text = c.written;
    }
    const auto path = dir_ / "texts.ins";
    WriteJobFile(path, job);
    State read;
    ASSERT_NO_THROW(ReadJobFile(path, read));
    EXPECT_EQ(read.problem.subject, c.readBack);
    EXPECT_EQ(read.material.name, c.readBack);
    EXPECT_EQ(read.loading.title, c.readBack);
    EXPECT_EQ(read.folders.databaseFolder[kLoadingDatabaseFolder], c.readBack);
    EXPECT_EQ(read.folders.databaseFolder[kMaterialDatabaseFolder], c.readBack);
    EXPECT_EQ(read.loading.meanStressRemark, c.readBack);
    EXPECT_EQ(read.simulation.algorithmTag, c.readBack);
    EXPECT_EQ(read.simulation.fatigueLimitTag, c.readBack);
    // The items behind the texts: nothing shifted.
    EXPECT_EQ(read.problem.caseKind, 2);
    EXPECT_EQ(read.material.selectedBatch, 20);
    EXPECT_EQ(read.loading.record, 20);
    EXPECT_EQ(read.simulation.samplesRequested, 123456);
    EXPECT_EQ(read.simulation.fastSimulation, 0);
  }
}

TEST_F(JobFileTest, NumbersFollowThePrintRuleAndLinesEndWithCrLf) {
  State s;  // start-up values, US length factor
  s.display.lengthFactor = 1.0f / 2.54f;
  const auto path = dir_ / "start.ins";
  WriteJobFile(path, s);
  const std::string text = ReadAll(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size());  // the file ends with CR LF
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "\"Analysis options\"");
  EXPECT_EQ(lines[3], " .3937008  3 -1 ");  // 1/2.54 to 7 digits, no 0 before the point
  EXPECT_EQ(lines[4], "\"\"\r\"\"\r\"Stress \"\r 1  1 ");
  EXPECT_EQ(lines[7], "\"Material data\"");
  EXPECT_EQ(lines[12], "\"Loading data\"");
  EXPECT_EQ(lines[19], "\"Random data\"");
  EXPECT_EQ(lines[20], "\"/FSA\"");
  EXPECT_EQ(lines[30], " 1  10000  0  1  .999  1E+30  1  0 ");
  EXPECT_EQ(lines[31], " 1  1  1  1  1 ");
}

// The text kept in memory is the file's text (plain ASCII here, where the file's code page and
// UTF-8 agree), and one changed item changes it.
TEST_F(JobFileTest, TheJobTextIsWhatTheFileHolds) {
  State s;
  const auto path = dir_ / "job.ins";
  WriteJobFile(path, s);
  EXPECT_EQ(JobText(s), ReadAll(path));
  const std::string start = JobText(s);
  s.loading.rangeMax = 600.0f;
  WriteJobFile(path, s);
  EXPECT_EQ(JobText(s), ReadAll(path));
  EXPECT_NE(JobText(s), start);
}

// A file laid out as the text shows it (texts without quotes, lone CRs between the texts of
// line 5) is read; the quantity gets its blank back, and a typed loading comes back as a
// constant amplitude.
TEST_F(JobFileTest, ReadsUnquotedFilesOfTheDocumentedLayout) {
  const std::string text =
      "Analysis options\r\nPlate\r\n 1  0  1  3  1  1  1  1  0 \r\n 1  3 -1 \r\n"
      "[MPa]\rMPa\rStress\r 1  1 \r\nC:\\LOADS\r\nC:\\MATS\r\n"
      "Material data\r\nAlloy\r\n 2  0  0 \r\n 900 -.1  .5 -.6  1000  .2 \r\n"
      " 70000  300  2000000000  .33 -.1 \r\n"
      "Loading data\r\nTyped\r\n 2  0 \r\n 100  100  0  100  100  2  2 \r\n"
      " 3  3  3  0  10  .1 \r\n 1  1  1 \r\nDMSE(-)\r\n"
      "Random data\r\n/FSA\r\n/NoFL\r\n" +
      [] {
        std::string slots;
        for (int i = 0; i < 8; ++i) slots += " 0  .1  1  1  0  0 \r\n";
        return slots;
      }() +
      " 1  10000  0  1  .999  1E+30  1  0 \r\n 1  1  1  1  1 \r\n";
  const auto path = dir_ / "plain.ins";
  WriteAll(path, text);
  State read;
  read.problem.loadingKind = 1;
  ReadJobFile(path, read);
  EXPECT_EQ(read.problem.subject, "Plate");
  EXPECT_EQ(read.loading.kindText, "Stress ");
  EXPECT_EQ(read.loading.inputLabel, "[MPa]");
  EXPECT_EQ(read.folders.databaseFolder[kMaterialDatabaseFolder], "C:\\MATS");
  EXPECT_EQ(read.problem.loadingKind, 3);  // the job said history, but the loading was typed
  EXPECT_EQ(read.problem.pending.loadingKind, 3);
  EXPECT_DOUBLE_EQ(read.material.reversalsAtFatigueLimit, 2e9);
  EXPECT_FALSE(read.material.enteredStrengthExponent.has_value());
  EXPECT_FLOAT_EQ(read.material.strengthExponent, -0.1f);
}

// A damaged file is refused with a clear message and the state stays exactly as it was.
TEST_F(JobFileTest, DamagedFilesAreRefusedAndTheStateKept) {
  const std::string text = SampleText();
  auto replaceLine = [&text](int line, const std::string& with) {
    return ReplaceLine(text, line, with);
  };
  const struct {
    const char* name;
    std::string content;
    const char* reason;
  } cases[] = {
      {"cut after the material", text.substr(0, text.find("\"Loading data\"")),
       "label of the loading data"},
      {"empty", "", "label of the analysis options"},
      {"case 7", replaceLine(3, " 7  3  2  4  2  3  2  2  3 "), "case 7"},
      {"analysis level 0", replaceLine(3, " 2  3  2  0  2  3  2  2  3 "), "analysis level"},
      {"batch 21", replaceLine(10, " 1  21  5 "), "material batch"},
      {"set 6", replaceLine(10, " 1  20  6 "), "material set"},
      {"record 21", replaceLine(15, " 1  21 "), "loading record"},
      {"letters for E", replaceLine(12, " abc  412  2000000000  .29 -.12 "), "E"},
      {"quantity", replaceLine(5, "\"[ksi]\"\r\"ksi\"\r\"Load \"\r 1  1 "), "quantity"},
      {"distribution 6", replaceLine(23, " 6  .01  1.5  11 -1.5  2.25 "), "distribution type"},
      {"K' only may depend", replaceLine(23, "-1  .01  1.5  11 -1.5  2.25 "), "distribution type"},
      {"50 simulations", replaceLine(31, " 2  50  1  3  .9995  5000000  1.5  1 "),
       "number of simulations"},
      {"load multiplier 0", replaceLine(31, " 2  123456  1  3  .9995  5000000  0  1 "),
       "nominal load multiplier"},
      {"correlation 2", replaceLine(31, " 2  123456  1  3  .9995  5000000  1.5  2 "),
       "correlation"},
      {"check box 3", replaceLine(32, " 0  0  0  0  3 "), "Fast Simulation"},
      {"overflow", replaceLine(15, " 1  99999 "), "loading record"},
      // What the input boxes refuse, by the same rules, with the line, the value and the box's
      // refusal named.
      {"E 0", replaceLine(12, " 0  412  2000000000  .29 -.12 "),
       "Line 12: E 0: Sorry, Data Incorrect! (E <10000)"},
      {"E -5", replaceLine(12, "-5  412  2000000000  .29 -.12 "),
       "Line 12: E -5: Sorry, Data Incorrect! (E <10000)"},
      {"K' 0", replaceLine(11, " 1227 -.095  1 -.66  0  .208 "),
       "Line 11: K' 0: Sorry, Data Incorrect! (K' < 1)"},
      {"n' 0", replaceLine(11, " 1227 -.095  1 -.66  1258  0 "),
       "Line 11: n' 0: Sorry, Data Incorrect! (n' < 0)"},
      {"n' -0.2", replaceLine(11, " 1227 -.095  1 -.66  1258 -.2 "),
       "Line 11: n' -.2: Sorry, Data Incorrect! (n' < 0)"},
      {"2No -1", replaceLine(12, " 202000  412 -1  .29 -.12 "),
       "Line 12: 2No -1: Sorry, Data Incorrect! (2No < 1E+5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir_ / "bad.ins";
    WriteAll(path, c.content);
    State state = SampleJob();
    state.problem.subject = "kept";
    state.material.name = "kept material";
    try {
      ReadJobFile(path, state);
      ADD_FAILURE() << "accepted";
    } catch (const platform::runtime::RuntimeError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(kJobFileCorrupted, 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(state.problem.subject, "kept");
    EXPECT_EQ(state.material.name, "kept material");
    EXPECT_EQ(state.loading.record, 20);
  }

  State state = SampleJob();
  EXPECT_THROW(ReadJobFile(dir_ / "missing.ins", state), platform::runtime::RuntimeError);
  EXPECT_EQ(state.loading.title, "Wheel hub");
}

// Every value an input box refuses is refused on reading too, with the line, the value and the
// box's own refusal, and the problem in memory stays whole; a value just inside opens. The
// sample job (line 11: Sf' b ef' c K' n'; line 12: E Sy 2No v bInUse; line 17: Kt KtMin KtMax
// Sr Lo Ro; line 31: run kind, samples, diagram, fit, R, cut-off, multiplier, correlation) is
// a master curve over Sr with the cyclic yield stress Sy = 412 MPa, so its Sr may reach
// 412 MPa, a single case's 824 MPa. The tests that follow hold the cases by topic.
void JobFileTest::ExpectTheSampleLinesHold(const std::string& text) {
  auto line = [&](int number, const std::string& with) { return ReplaceLine(text, number, with); };
  ASSERT_EQ(line(11, " 1227 -.095  1 -.66  1258  .208 "), text);
  ASSERT_EQ(line(12, " 202000  412  2000000000  .29 -.12 "), text);
  ASSERT_EQ(line(17, " 2.5  1.5  4.5 -80  12.5  .75 "), text);
  ASSERT_EQ(line(31, " 2  123456  1  3  .9995  5000000  1.5  1 "), text);
  ASSERT_EQ(line(5, "\"[ksi]\"\r\"ksi\"\r\"Strain \"\r 1E-06  .5 "), text);
  ASSERT_EQ(line(16, " 250  300 -25.5  100  500  1  1 "), text);
  ASSERT_EQ(line(18, " 1.25  .5  2 "), text);
  ASSERT_EQ(line(26, " 4  .04  .4  2.5  .96  25 "), text);
  ASSERT_EQ(line(27, " 5  .05  .5  2.75  1  .05 "), text);
}

void JobFileTest::ExpectEachReadOrRefused(std::span<const RefusalCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto path = dir_ / "bad.ins";
    WriteAll(path, c.file);
    State state = SampleJob();
    state.problem.subject = "kept";
    state.material.name = "kept material";
    state.material.modulus = 123456;
    state.randomVariables.nominalKt = 7;
    const auto before = dir_ / "before.ins";
    WriteJobFile(before, state);
    if (c.reason == nullptr) {
      ASSERT_NO_THROW(ReadJobFile(path, state));
      EXPECT_EQ(state.problem.subject, "Bracket, weld toe");
      continue;
    }
    try {
      ReadJobFile(path, state);
      ADD_FAILURE() << "accepted";
    } catch (const platform::runtime::RuntimeError& error) {
      EXPECT_EQ(error.what(), std::string(kJobFileCorrupted) + "\n" + c.reason);
    }
    // Nothing of the problem in memory was taken from the refused file.
    const auto after = dir_ / "after.ins";
    WriteJobFile(after, state);
    EXPECT_EQ(ReadAll(after), ReadAll(before));
  }
}

// Lines 11 and 12: the boxes of the material window.
TEST_F(JobFileTest, ValuesTheMaterialBoxesRefuseAreRefusedWithTheBoxCondition) {
  const std::string text = SampleText();
  ASSERT_NO_FATAL_FAILURE(ExpectTheSampleLinesHold(text));
  auto line = [&](int number, const std::string& with) { return ReplaceLine(text, number, with); };
  const RefusalCase cases[] = {
      // 2No is a count of reversals: 7 is far below 1E+5, the exponent 5 of the box.
      {"2No 7", line(12, " 202000  412  7  .29 -.12 "),
       "Line 12: 2No 7: Sorry, Data Incorrect! (2No < 1E+5)"},
      {"2No 99999", line(12, " 202000  412  99999  .29 -.12 "),
       "Line 12: 2No 99999: Sorry, Data Incorrect! (2No < 1E+5)"},
      {"2No 1E+38", line(12, " 202000  412  1E+38  .29 -.12 "),
       "Line 12: 2No 1E+38: Sorry, Data Incorrect! (2No >= 1E+38)"},
      {"2No 1E+5", line(12, " 202000  412  100000  .29 -.12 "), nullptr},
      {"v 0.9", line(12, " 202000  412  2000000000  .9 -.12 "),
       "Line 12: Poisson's ratio .9: Sorry, Data Incorrect! (v > 0.5)"},
      {"v 0", line(12, " 202000  412  2000000000  0 -.12 "),
       "Line 12: Poisson's ratio 0: Sorry, Data Incorrect! (v < 0)"},
      {"v 0.5", line(12, " 202000  412  2000000000  .5 -.12 "), nullptr},
      {"b in use 0.1", line(12, " 202000  412  2000000000  .29  .1 "),
       "Line 12: b in use .1: Sorry, Data Incorrect! (b > 0)"},
      {"Sf' -100", line(11, "-100 -.095  1 -.66  1258  .208 "),
       "Line 11: Sf' -100: Sorry, Data Incorrect! (Sf' < 1)"},
      {"Sf' 1", line(11, " 1 -.095  1 -.66  1258  .208 "),
       "Line 11: Sf' 1: Sorry, Data Incorrect! (Sf' < 1)"},
      {"b 0.1", line(11, " 1227  .1  1 -.66  1258  .208 "),
       "Line 11: b .1: Sorry, Data Incorrect! (b > 0)"},
      // c = -0.66 and b = -0.33 break the pair; c is named, as its box names it.
      {"b -0.33", line(11, " 1227 -.33  1 -.66  1258  .208 "),
       "Line 11: c -.66: Sorry, Data Incorrect! (c > 2*b)"},
      {"b -0.32", line(11, " 1227 -.32  1 -.66  1258  .208 "), nullptr},
      {"ef' -0.5", line(11, " 1227 -.095 -.5 -.66  1258  .208 "),
       "Line 11: ef' -.5: Sorry, Data Incorrect! (ef' < 0)"},
      // b = -0.095: c must lie below -0.19.
      {"c 0.5", line(11, " 1227 -.095  1  .5  1258  .208 "),
       "Line 11: c .5: Sorry, Data Incorrect! (c > 2*b)"},
      {"c -0.19", line(11, " 1227 -.095  1 -.19  1258  .208 "),
       "Line 11: c -.19: Sorry, Data Incorrect! (c > 2*b)"},
      {"c -0.2", line(11, " 1227 -.095  1 -.2  1258  .208 "), nullptr},
      // Not a number, an infinity or a number beyond the range: refused wherever they stand,
      // the line and the item named.
      {"E nan", line(12, " nan  412  2000000000  .29 -.12 "), "Line 12: E nan: Type mismatch"},
      {"E inf", line(12, " inf  412  2000000000  .29 -.12 "), "Line 12: E inf: Type mismatch"},
      {"E 1e400", line(12, " 1e400  412  2000000000  .29 -.12 "), "Line 12: E 1e400: Overflow"},
      {"2No 1e400", line(12, " 202000  412  1e400  .29 -.12 "), "Line 12: 2No 1e400: Overflow"},
      {"c -1e400", line(11, " 1227 -.095  1 -1e400  1258  .208 "),
       "Line 11: c -1e400: Overflow"},
  };
  ExpectEachReadOrRefused(cases);
}

// Line 17 (Kt and its limits, Sr, Lo and Ro) and lines 5, 16 and 18, the loading.
TEST_F(JobFileTest, ValuesTheNotchAndLoadingBoxesRefuseAreRefusedWithTheBoxCondition) {
  const std::string text = SampleText();
  ASSERT_NO_FATAL_FAILURE(ExpectTheSampleLinesHold(text));
  auto line = [&](int number, const std::string& with) { return ReplaceLine(text, number, with); };
  const std::string singleCase = line(3, " 1  0  2  4  2  3  2  2  3 ");
  const std::string stress = line(5, "\"[MPa]\"\r\"MPa\"\r\"Stress \"\r 1E-06  1 ");
  const std::string constant = line(3, " 2  3  3  4  2  3  2  2  3 ");
  const std::string history = line(3, " 2  3  1  4  2  3  2  2  3 ");
  const std::string keyboard = line(15, " 2  0 ");
  const RefusalCase cases[] = {
      {"Kt 25", line(17, " 25  1.5  4.5 -80  12.5  .75 "),
       "Line 17: Kt 25: Sorry, Data Incorrect! (Kt > 20)"},
      {"Kt 1.01", line(17, " 1.01  1.5  4.5 -80  12.5  .75 "),
       "Line 17: Kt 1.01: Sorry, Data Incorrect! (Kt <= 1)"},
      {"Kt 20", line(17, " 20  1.5  20 -80  12.5  .75 "), nullptr},
      // A level without Kt leaves 1 in both places.
      {"Kt 1", line(17, " 1  1.5  1 -80  12.5  .75 "), nullptr},
      {"largest Kt 21", line(17, " 2.5  1.5  21 -80  12.5  .75 "),
       "Line 17: largest Kt 21: Sorry, Data Incorrect! (Kt > 20)"},
      {"smallest Kt 1", line(17, " 2.5  1  4.5 -80  12.5  .75 "),
       "Line 17: smallest Kt 1: Sorry, Data Incorrect! (Kt <= 1)"},
      {"Sr 5000", line(17, " 2.5  1.5  4.5  5000  12.5  .75 "),
       "Line 17: Sr 5000: Sorry, Data Incorrect! (|Sr| > Sy)"},
      {"Sr -413 of the master curve", line(17, " 2.5  1.5  4.5 -413  12.5  .75 "),
       "Line 17: Sr -413: Sorry, Data Incorrect! (|Sr| > Sy)"},
      {"Sr -412 of the master curve", line(17, " 2.5  1.5  4.5 -412  12.5  .75 "), nullptr},
      {"Sr 824 of a single case", ReplaceLine(singleCase, 17, " 2.5  1.5  4.5  824  12.5  .75 "),
       nullptr},
      {"Sr 825 of a single case", ReplaceLine(singleCase, 17, " 2.5  1.5  4.5  825  12.5  .75 "),
       "Line 17: Sr 825: Sorry, Data Incorrect! (|Sr| > Sy)"},
      {"Ro -1", line(17, " 2.5  1.5  4.5 -80  12.5 -1 "),
       "Line 17: Ro -1: Sorry, Data Incorrect! (Ro or Lo <0)"},
      {"Lo 0", line(17, " 2.5  1.5  4.5 -80  0  .75 "),
       "Line 17: Lo 0: Sorry, Data Incorrect! (Ro or Lo <0)"},
      {"Ro above Lo", line(17, " 2.5  1.5  4.5 -80  12.5  13 "),
       "Line 17: Ro 13: Sorry, Data Incorrect! (Ro >Lo)"},
      {"Ro equal to Lo", line(17, " 2.5  1.5  4.5 -80  12.5  12.5 "), nullptr},
      // The factors of the loading: those the program sets, above 0, and 1 for a stress.
      {"analysis factor 0", line(5, "\"[ksi]\"\r\"ksi\"\r\"Strain \"\r 0  .5 "),
       "Line 5: analysis factor 0 is not above 0"},
      {"display factor -1", line(5, "\"[ksi]\"\r\"ksi\"\r\"Strain \"\r 1E-06 -1 "),
       "Line 5: display factor -1 is not above 0"},
      {"a stress converted by 1E-6", stress,
       "Line 5: analysis factor 1E-06 is not 1, the factor of a stress loading"},
      {"a stress taken as it is", ReplaceLine(stress, 5, "\"[MPa]\"\r\"MPa\"\r\"Stress \"\r 1  1 "),
       nullptr},
      // The reference range is above 0; the ranges as the range boxes of the loading kind take
      // them: a spectrum's (the distribution window's) anything but 0, a constant amplitude's
      // (the spectrum window's, also a typed loading's) above 0, a history's are the record's.
      {"reference range 0", line(16, " 0  300 -25.5  100  500  1  1 "),
       "Line 16: reference range 0 is not above 0"},
      {"spectrum range 0", line(16, " 250  0 -25.5  100  500  1  1 "),
       "Line 16: range 0: Sorry, Data Incorrect! (SSmax = 0)"},
      {"spectrum second limit 0", line(16, " 250  300 -25.5  100  0  1  1 "),
       "Line 16: second range limit 0: Sorry, Data Incorrect! (SSmax = 0)"},
      {"spectrum range -300", line(16, " 250 -300 -25.5 -100 -500  1  1 "), nullptr},
      {"constant range -300", ReplaceLine(constant, 16, " 250 -300 -25.5  100  500  1  1 "),
       "Line 16: range -300: Sorry, Data Incorrect!  (SS <= 0)"},
      {"constant first limit 0", ReplaceLine(constant, 16, " 250  300 -25.5  0  500  1  1 "),
       "Line 16: first range limit 0: Sorry, Data Incorrect!  (SS <= 0)"},
      {"typed spectrum range -300", ReplaceLine(keyboard, 16, " 250 -300 -25.5  100  500  1  1 "),
       "Line 16: range -300: Sorry, Data Incorrect!  (SS <= 0)"},
      {"history range 0", ReplaceLine(history, 16, " 250  0 -25.5  0  0  1  1 "), nullptr},
      {"constant range 1E+30", ReplaceLine(constant, 16, " 250  1E+30 -25.5  100  1E+30  1  1 "),
       nullptr},
      // The scaling factors of a history: never 0.
      {"scaling factor 0", line(18, " 0  .5  2 "),
       "Line 18: scaling factor 0: Sorry, Data Incorrect! (|RSF| to big)"},
      {"second scaling-factor limit 0", line(18, " 1.25  .5  0 "),
       "Line 18: second scaling-factor limit 0: Sorry, Data Incorrect! (|RSF| to big)"},
      {"scaling factor -2", line(18, "-2  .5  2 "), nullptr},
  };
  ExpectEachReadOrRefused(cases);
}

// Line 31, the simulation's target reliability and cut-off life, and lines 23 to 29, the
// random variables.
TEST_F(JobFileTest, ValuesTheRandomDataBoxesRefuseAreRefusedWithTheBoxCondition) {
  const std::string text = SampleText();
  ASSERT_NO_FATAL_FAILURE(ExpectTheSampleLinesHold(text));
  auto line = [&](int number, const std::string& with) { return ReplaceLine(text, number, with); };
  const RefusalCase cases[] = {
      // The target reliability R = 1 - Pf as the Pf readout takes it: 1E-6 <= Pf < 1.
      {"R 0", line(31, " 2  123456  1  3  0  5000000  1.5  1 "),
       "Line 31: target reliability 0: Sorry, Data Incorrect! (Pf >= 1)"},
      {"R -1", line(31, " 2  123456  1  3 -1  5000000  1.5  1 "),
       "Line 31: target reliability -1: Sorry, Data Incorrect! (Pf >= 1)"},
      {"R -1E+30", line(31, " 2  123456  1  3 -1E+30  5000000  1.5  1 "),
       "Line 31: target reliability -1E+30: Sorry, Data Incorrect! (Pf >= 1)"},
      {"R 1E+30", line(31, " 2  123456  1  3  1E+30  5000000  1.5  1 "),
       "Line 31: target reliability 1E+30: Sorry, Data Incorrect! (Pf < 1E-6)"},
      {"R 1", line(31, " 2  123456  1  3  1  5000000  1.5  1 "),
       "Line 31: target reliability 1: Sorry, Data Incorrect! (Pf < 1E-6)"},
      {"R .999999", line(31, " 2  123456  1  3  .999999  5000000  1.5  1 "), nullptr},
      {"R .001", line(31, " 2  123456  1  3  .001  5000000  1.5  1 "), nullptr},
      // The cut-off life of the fit: above 0 (1E+30: none).
      {"cut-off 0", line(31, " 2  123456  1  3  .9995  0  1.5  1 "),
       "Line 31: cut-off life 0: Sorry, Data Incorrect! (Le.Teil <= 0)"},
      {"cut-off -1", line(31, " 2  123456  1  3  .9995 -1  1.5  1 "),
       "Line 31: cut-off life -1: Sorry, Data Incorrect! (Le.Teil <= 0)"},
      {"cut-off 1", line(31, " 2  123456  1  3  .9995  1  1.5  1 "), nullptr},
      {"cut-off 1E+30", line(31, " 2  123456  1  3  .9995  1E+30  1.5  1 "), nullptr},
      // The random variables as the random-variable panel takes them (slot 4 k, type 4 with
      // C.O.V. .04, limits .4 to 2.5; slot 5 Kt, uniform with C.O.V. .05).
      {"C.O.V. -1 of Sf'", line(23, " 1 -1  .1  1.75  1  .01 "),
       "Line 23: C.O.V. of Sf' -1: C.O.V. out of range (0.01-1.0)."},
      // A slot that is not random may hold a database set's C.O.V. of 0, never one below.
      {"C.O.V. 0 of Sr, not random", line(28, " 0  0  .6  3  1  0 "), nullptr},
      {"C.O.V. -1 of Sr, not random", line(28, " 0 -1  .6  3  1  0 "),
       "Line 28: C.O.V. of Sr -1 is below 0"},
      {"C.O.V. 1.5 of k", line(26, " 4  1.5  .4  2.5  .96  25 "),
       "Line 26: C.O.V. of k 1.5: C.O.V. out of range (0.01-1.0)."},
      // An empty item (two commas in a row) reads as 0.
      {"an empty C.O.V. of Kt", line(27, " 5 ,,.5  2.75  1  .05 "),
       "Line 27: C.O.V. of Kt 0: C.O.V. out of range (0.01-1.0)."},
      {"letters for a C.O.V.", line(26, " 4  abc  .4  2.5  .96  25 "),
       "Line 26: C.O.V. of k abc: Type mismatch"},
      {"C.O.V. 1 of k", line(26, " 4  1  .4  2.5  0  1 "), nullptr},
      {"Xmin 0 of k", line(26, " 4  .04  0  2.5  .96  25 "),
       "Line 26: Xmin of k 0: Xmin out of range (0.01 - 3.5)."},
      {"Xmax 3.6 of k", line(26, " 4  .04  .4  3.6  .96  25 "),
       "Line 26: Xmax of k 3.6: Xmax out of range (0.01 - 3.5)."},
      {"Xmin above Xmax of k", line(26, " 4  .04  2.6  2.5  .96  25 "),
       "Line 26: Xmin of k 2.6: Xmin greater than Xmax."},
      {"Xmax equal to Xmin of k", line(26, " 4  .04  2.5  2.5  .96  25 "),
       "Line 26: Xmax of k 2.5: Xmax smaller than Xmin."},
      {"limits .01 and 3.5 of k", line(26, " 4  .04  .01  3.5  .96  25 "), nullptr},
      {"A 0 of k", line(26, " 4  .04  .4  2.5  0  25 "),
       "Line 26: A of k 0 is not .96, the A of its distribution and C.O.V."},
      {"B 0 of Kt", line(27, " 5  .05  .5  2.75  1  0 "),
       "Line 27: B of Kt 0 is not .05, the B of its distribution and C.O.V."},
      // Correlated Sf' and ef': the partner's limits are scaled, not typed; a slot that is not
      // random keeps whatever limits and parameters it held; slots 7 and 8 the scatter of a
      // database set, a C.O.V. not below 0.
      {"correlated Sf' limits 0 to 5", line(23, " 1  .01  0  5  1  .01 "), nullptr},
      {"limits of Sr, not random", line(28, " 0  .06  0  9  5  5 "), nullptr},
      {"C.O.V. -1 of slot 7", line(29, " 1 -1  .7  3.25  1  .07 "),
       "Line 29: C.O.V. of slot 7 -1 is below 0"},
      {"C.O.V. 0 of slot 7", line(29, " 1  0  .7  3.25  1  .07 "), nullptr},
      // Not a number or a number beyond the range, the line and the item named.
      {"R nan", line(31, " 2  123456  1  3  nan  5000000  1.5  1 "),
       "Line 31: target reliability nan: Type mismatch"},
      {"R 1e400", line(31, " 2  123456  1  3  1e400  5000000  1.5  1 "),
       "Line 31: target reliability 1e400: Overflow"},
      {"cut-off inf", line(31, " 2  123456  1  3  .9995  inf  1.5  1 "),
       "Line 31: cut-off life inf: Type mismatch"},
  };
  ExpectEachReadOrRefused(cases);
}

// A reliability the results page worked out outside the Pf box's range (R = 0 at a target life
// beyond every sample; R above 1 - 1E-6) is saved as the box corrects it, so the job opens.
TEST_F(JobFileTest, AWorkedOutReliabilityOutsideTheBoxIsSavedSoTheJobOpens) {
  const struct {
    double held;
    double saved;
  } cases[] = {{0, 0.001}, {-0.25, 0.001}, {1, 0.999999}, {0.99999999, 0.999999}, {0.5, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    State job = SampleJob();
    job.simulation.targetReliability = c.held;
    const auto path = dir_ / "worked_out.ins";
    WriteJobFile(path, job);
    State read = SampleJob();
    ASSERT_NO_THROW(ReadJobFile(path, read));
    EXPECT_NEAR(read.simulation.targetReliability, c.saved, 1e-9);
  }
}

}  // namespace
}  // namespace tiven::databases
