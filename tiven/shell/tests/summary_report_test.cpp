// The summary report line by line: the default problem of start-up as a file and as a page,
// a master curve's table, a history's loading lines and a probabilistic run's Monte Carlo
// lines, each line worked out from the report's layout rules (file lines from column 15, page
// lines from column 20, values through their masks).
#include "tiven/shell/summary_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/text_file.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;

std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }
std::string F(const std::string& text) { return At(15, text); }
std::string P(const std::string& text) { return At(20, text); }

// Start-up's problem with the options committed (the tags built), after a run that found no
// damage: the infinite flag set.
State DefaultProblem() {
  State s;
  StartupEnvironment env;
  env.currentFolder = "/tmp";
  ApplyStartupDefaults(s, env);
  SetOptionTags(s.problem);
  s.result.infiniteFlag = 1;
  s.result.damagePerBlock = 0;
  return s;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Report(State& s, SummaryForm form, bool headOnly = false) {
  rt::StringPrintLine line;
  WriteSummaryReport(line, s, form, headOnly);
  return line.lines();
}

// The default problem: constant amplitude of amplitude 50 MPa (range 100 about a mean of 0),
// nominal analysis, plane stress, tension, the start-up material (Sy = 1000 x 0.002^0.2 =
// 288.54 MPa), Kt 3, Sr 0, no damage.
const std::vector<std::string> kDefaultHead = {
    "",
    "",
    "",
    "",
    F("-------------------------------------------"),
    At(23, "PROGRAM  >>> T I V E N <<< "),
    F("-------------------------------------------"),
    "",
    F("SUBJECT:   ???"),
    "",
    "",
    F("MATERIAL DATA:  ???"),
    F("--------------"),
    F("Modulus of Elasticity [MPa]      E = 207000"),
    F("Cyclic Yield Strength [MPa]     Sy = 288.54"),
    F("Cyclic Strength Coeff. [MPa]     K'= 1000.0 "),
    F("Cyclic Strain Hardening Exp.     n'=  0.2"),
    "",
    F("Fatigue Strength Coeff.[MPa]    Sf'= 1000.0  "),
    F("Fatigue Strength Exponent        b = -0.096"),
    F("Fatigue Ductility Coeff.        ef'=  0.234 "),
    F("Fatigue Ductility Exponent       c = -0.212"),
    F("Fatigue Limit at Revers.[cyc]  2No =  2E+9"),
    "",
    F("LOADING DATA: ??? - (Const.Ampl.)"),
    F("-------------"),
    // "Stress Amplitude [MPa]" fills columns 15 to 36; "SSmax" stands at column 42.
    F("Stress Amplitude [MPa]     SSmax =  50.0"),
    F("Stress Mean [MPa]          Smean =  0.0"),
    "",
    F("OPTIONS: Nom-SS/PSS/Neuber/Morrow"),
    F("--------"),
    F("Strain-Life curve not modified"),
    F("Residual Stress [MPa]           Sr = 0.0 "),
    F("Stress Concentr. Factor         Kt = 3.0 "),
};

TEST(SummaryReport, DefaultProblemAsFile) {
  State s = DefaultProblem();
  std::vector<std::string> expected = kDefaultHead;
  for (const char* l : {"", "FATIGUE LIFE:", "-------------", "Total Damage:    D = 0.0E+0", "",
                        "No. of Cycles:   N = INFINITE..."}) {
    expected.push_back(*l == 0 ? std::string() : F(l));
  }
  EXPECT_EQ(Report(s, SummaryForm::kFile), expected);
  // Head only: up to and including the Kt line.
  EXPECT_EQ(Report(s, SummaryForm::kFile, true), kDefaultHead);
}

// The page: two empty lines at the top, the banner at column 29, every other line from column
// 20, its own n' and 2No labels, Sf' with one trailing blank and an empty line after the
// strain-life line.
TEST(SummaryReport, DefaultProblemOnPaper) {
  State s = DefaultProblem();
  s.result.infiniteFlag = 0;
  s.result.damagePerBlock = 2.5e-7f;
  s.result.lifePerUnit = {0, 4e6, 4e6, 0};
  const std::vector<std::string> expected = {
      "",
      "",
      P("-------------------------------------------"),
      At(29, "PROGRAM  >>> T I V E N <<< "),
      P("-------------------------------------------"),
      "",
      P("SUBJECT:   ???"),
      "",
      "",
      P("MATERIAL DATA:  ???"),
      P("--------------"),
      P("Modulus of Elasticity [MPa]      E = 207000"),
      P("Cyclic Yield Strength [MPa]     Sy = 288.54"),
      P("Cyclic Strength Coeff. [MPa]     K'= 1000.0 "),
      P("Cyclic Strain Hardening Exp.     n'= 0.2"),
      "",
      P("Fatigue Strength Coeff.[MPa]    Sf'= 1000.0 "),
      P("Fatigue Strength Exponent        b = -0.096"),
      P("Fatigue Ductility Coeff.        ef'=  0.234 "),
      P("Fatigue Ductility Exponent       c = -0.212"),
      P("Fatigue Limit at Revers.[cyc]    2No =  2E+9"),
      "",
      P("LOADING DATA: ??? - (Const.Ampl.)"),
      P("-------------"),
      P("Stress Amplitude [MPa]     SSmax =  50.0"),
      P("Stress Mean [MPa]          Smean =  0.0"),
      "",
      P("OPTIONS: Nom-SS/PSS/Neuber/Morrow"),
      P("--------"),
      P("Strain-Life curve not modified"),
      "",
      P("Residual Stress [MPa]           Sr = 0.0 "),
      P("Stress Concentr. Factor         Kt = 3.0 "),
      "",
      P("FATIGUE LIFE:"),
      P("-------------"),
      P("Total Damage:    D = 2.5E-7"),
      "",
      // Constant amplitude: the cycles only.
      P("No. of Cycles:   N = 4.00000E+6"),
  };
  EXPECT_EQ(Report(s, SummaryForm::kPaper), expected);
}

// On the page: millimetres from the top-left corner, "Courier" 10 points, the first line 30 mm
// from the top and two empty lines before the first rule, which stands at column 20. The
// recording target's fixed pitch at 10 points: 120 x 10 / 8.25 twips a character and
// 195 x 10 / 8.25 twips a line, 1440 / 25.4 twips a millimetre.
TEST(SummaryReport, PageSetUpAndHeadOnly) {
  State s = DefaultProblem();
  platform::draw::RecordingTarget page(platform::draw::TargetKind::PrinterPage, 11000, 15000, 2.4);
  rt::ScriptedPrompter prompter;
  ASSERT_TRUE(PrintResultSummary(page, s, prompter));
  const auto texts = page.texts();
  ASSERT_FALSE(texts.empty());
  const double mm = 1440.0 / 25.4;
  const double character = 120.0 * 10 / 8.25 / mm;
  const double line = 195.0 * 10 / 8.25 / mm;
  EXPECT_EQ(texts[0].text, "-------------------------------------------");
  EXPECT_NEAR(texts[0].x, 19 * character, 1e-9);
  EXPECT_NEAR(texts[0].y, 30 + 2 * line, 1e-9);
  EXPECT_EQ(texts[0].font.name, "Courier");
  EXPECT_EQ(texts[0].font.size, 10);
  EXPECT_EQ(texts.back().text, "No. of Cycles:   N = INFINITE...");

  // Head only with the printer destination: the Kt line ends it.
  page.clear();
  s.ui.controlOutputDestination = 2;
  ASSERT_TRUE(PrintResultSummary(page, s, prompter));
  // The label and the value are two pieces of the line.
  const auto head = page.texts();
  ASSERT_GE(head.size(), 2u);
  EXPECT_EQ(head[head.size() - 2].text + head.back().text,
            "Stress Concentr. Factor         Kt = 3.0 ");
  // A record number outside the table: reported under "Printing ...", destination 0.
  s.loading.record = 21;
  EXPECT_FALSE(PrintResultSummary(page, s, prompter));
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "Printing ...");
  EXPECT_EQ(s.ui.controlOutputDestination, 0);
}

// A master curve over Kt of a history (scaling factor 2, record extremes 150 and -50): two
// empty lines at the top, no damage line, the table of 21 rows with the parameter at column 15
// and the life at column 46 in the displayed unit, " infinite" for a run-out.
TEST(SummaryReport, MasterCurveTable) {
  State s = DefaultProblem();
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kStressConcentration;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.loading.record = 1;
  s.loading.scale = 2;
  s.loadingDatabase.historyPoints[1] = 201;
  s.loadingDatabase.historyMax[1] = 150;
  s.loadingDatabase.historyMin[1] = -50;
  s.result.lifeUnit = engine::life_unit::kCycles;
  s.result.lifeUnitFactor = 100;  // 100 cycles per block
  s.result.parameterDivisor = 1;
  s.result.parameterFactor = 1;
  for (int i = 1; i <= 21; ++i) {
    s.result.masterParams[i] = 5.0f - 0.1f * static_cast<float>(i - 1);
    s.result.masterLives[i] = 1000.0f * static_cast<float>(i);
  }
  s.result.masterLives[21] = 1e30f;
  const std::vector<std::string> lines = Report(s, SummaryForm::kFile);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], F("-------------------------------------------"));
  auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text) return static_cast<int>(i);
    }
    return -1;
  };
  // The history lines: 2 x 150 and 2 x -50 in MPa.
  EXPECT_GE(find(F("No. of Points") + std::string(43 - 28, ' ') + " NOP =  201"), 0);
  EXPECT_GE(find(F("Stress MAX [MPa]") + std::string(12, ' ') + "Smax =  300.0"), 0);
  EXPECT_GE(find(F("Stress MIN [MPa]") + std::string(12, ' ') + "Smin =  -100.0"), 0);
  EXPECT_GE(find(F("Stress Concentr. Factor         Kt =  PAR")), 0);
  for (const auto& l : lines) EXPECT_EQ(l.find("Total Damage"), std::string::npos);
  const int header = find(F(" PAR") + std::string(49 - 19, ' ') + "N [cyc] ");
  ASSERT_GE(header, 0);
  EXPECT_EQ(lines[header - 1], F("-------------------------------------------"));
  EXPECT_EQ(lines[header + 1], F("-------------------------------------------"));
  // Row 1: Kt 5.000, 1000 blocks x 100 = 1.0E+5 cycles; row 2: 4.900, 2.0E+5; row 21 infinite.
  EXPECT_EQ(lines[header + 2], F("5.000") + std::string(46 - 20, ' ') + "1.0E+5");
  EXPECT_EQ(lines[header + 3], F("4.900") + std::string(46 - 20, ' ') + "2.0E+5");
  EXPECT_EQ(lines[header + 22], F("3.000") + std::string(46 - 20, ' ') + " infinite");
  EXPECT_EQ(lines[header + 23], F("-------------------------------------------"));
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(header + 24));
}

// A master curve over Sr of a constant amplitude, in cycles, drawn with the factor 1: Sr from
// -200 to 200 MPa in steps of 20, lives of 1000 to 21000.
State SrMasterCurve() {
  State s = DefaultProblem();
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kResidualStress;
  s.problem.loadingKind = engine::loading_kind::kConstant;
  s.result.lifeUnit = engine::life_unit::kCycles;
  s.result.lifeUnitFactor = 1;
  s.result.parameterDivisor = 1;
  s.result.parameterFactor = 1;
  for (int i = 1; i <= 21; ++i) {
    s.result.masterParams[i] = -200.0f + 20.0f * static_cast<float>(i - 1);
    s.result.masterLives[i] = 1000.0f * static_cast<float>(i);
  }
  return s;
}

// The line of a master-curve table's heading that starts with `heading`; -1 when none does.
int TableHeader(const std::vector<std::string>& lines, const std::string& heading) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(heading, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

// A master curve over Sr drawn in MPa (the diagram's factor 1), the unit system then switched
// to US: the table stands in the unit of its heading, Sr from -200 to 200 MPa as -29.0 to 29.0
// ksi (1 ksi = 6.894757 MPa).
TEST(SummaryReport, MasterCurveTableFollowsAUnitSwitch) {
  State s = SrMasterCurve();  // drawn in SI units
  // The switch to US units: the stress unit and the stress loading's unit.
  s.display.stressFactor = 1.0f / 6.894757f;
  s.display.stressLabel = "[ksi]";
  s.loading.inputDisplayFactor = 1.0f / 6.894757f;
  s.loading.inputUnit = "ksi";
  s.loading.inputLabel = "[ksi]";
  const std::vector<std::string> lines = Report(s, SummaryForm::kFile);
  const int header = TableHeader(lines, F(" PAR [ksi]"));
  ASSERT_GE(header, 0);
  ASSERT_GE(lines.size(), static_cast<std::size_t>(header + 23));
  EXPECT_EQ(lines[header + 2].rfind(F("-29.0 "), 0), 0u) << lines[header + 2];
  EXPECT_EQ(lines[header + 12].rfind(F("0.0 "), 0), 0u) << lines[header + 12];
  EXPECT_EQ(lines[header + 22].rfind(F("29.0 "), 0), 0u) << lines[header + 22];
}

// A master curve over Sr under a strain loading (microstrain, display factor 1e6 / E = 5):
// Sr is a stress, so the table gives it in the stress unit, -200 to 200 MPa (not "[µstr]" and
// -1000 to 1000).
TEST(SummaryReport, MasterCurveTableOfSrUnderAStrainLoading) {
  State s = SrMasterCurve();
  s.loading.kindText = "Strain ";
  s.loading.inputDisplayFactor = 5.0f;
  s.loading.inputUnit = "\u00B5str";
  s.loading.inputLabel = "[\u00B5str]";
  const std::vector<std::string> lines = Report(s, SummaryForm::kFile);
  const int header = TableHeader(lines, F(" PAR "));
  ASSERT_GE(header, 0);
  EXPECT_EQ(lines[header].rfind(F(" PAR [MPa]"), 0), 0u) << lines[header];
  ASSERT_GE(lines.size(), static_cast<std::size_t>(header + 23));
  EXPECT_EQ(lines[header + 2].rfind(F("-200.0 "), 0), 0u) << lines[header + 2];
  EXPECT_EQ(lines[header + 22].rfind(F("200.0 "), 0), 0u) << lines[header + 22];
}

// A probabilistic run of a spectrum record of 1000 cycles a block, half an hour each, with
// 200 samples.
State ProbabilisticSpectrum() {
  State s = DefaultProblem();
  s.problem.runKind = engine::run_kind::kProbabilistic;
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  s.loading.record = 2;
  s.loadingDatabase.recordTime[2] = 30;  // minutes a block
  s.result.cyclesPerBlock = 1000;
  s.simulation.sampleCounter = 200;
  return s;
}

// A probabilistic single case: the tags after K', Sf' (with "*" when correlated), ef', Sr and
// Kt, the scaling-factor line, no damage line, and the lives at the target reliability.
TEST(SummaryReport, ProbabilisticLines) {
  State s = ProbabilisticSpectrum();
  s.loading.levelCount = 4;
  s.result.infiniteFlag = 0;
  s.result.referenceLife = 2000;
  s.simulation.targetLife = 500;  // blocks at R = 0.999
  auto& rv = s.randomVariables;
  rv.correlated = 1;
  rv.type[1] = 1;  // normal, 10 %
  rv.cov[1] = 0.1f;
  rv.type[2] = 2;  // log-normal, 20 %
  rv.cov[2] = 0.2f;
  rv.type[3] = 0;
  const std::vector<std::string> lines = Report(s, SummaryForm::kFile);
  auto has = [&](const std::string& text) {
    for (const auto& l : lines) {
      if (l == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(F("Cyclic Strength Coeff. [MPa]     K'= 1000.0 {-}")));
  EXPECT_TRUE(has(F("Fatigue Strength Coeff.[MPa]    Sf'= 1000.0  {N10}*")));
  EXPECT_TRUE(has(F("Fatigue Ductility Coeff.        ef'=  0.234 {L20}*")));
  EXPECT_TRUE(has(F("Scaling factor") + std::string(43 - 29, ' ') + "   k =  1.0 {-}"));
  EXPECT_TRUE(has(F("No. of Cycles") + std::string(43 - 28, ' ') + "   N =  1000"));
  EXPECT_TRUE(has(F("No. of Levels") + std::string(43 - 28, ' ') + "  NL =  4"));
  EXPECT_TRUE(has(F("MCS: /NoFL/FSA")));
  EXPECT_TRUE(has(F("Sampling: S = 200 ")));
  EXPECT_TRUE(has(F("Failure Probability: Pf = 1.00E-3")));
  EXPECT_TRUE(has(F("Scatter Factor:      SF = 4.00")));
  // 500 blocks of 1000 cycles, half an hour each.
  EXPECT_TRUE(has(F("No. of Cycles:   N = 5.00000E+5")));
  EXPECT_TRUE(has(F("No. of Blocks:  BL = 5.00000E+2")));
  EXPECT_TRUE(has(F("No. of Hours:    T = 2.50000E+2")));
  for (const auto& l : lines) EXPECT_EQ(l.find("Total Damage"), std::string::npos);
  EXPECT_EQ(s.result.lifePerUnit[2], 500.0);
}

// A Monte Carlo run whose reference run found no damage (To the infinite 1E+30) while 0.1 %
// of its samples fail before T = 1.257E+11 blocks of 1000 cycles: the life lines give T
// (1.257E+14 cycles, 1.257E+11 blocks, 1.257E+11 x 30 / 60 = 6.285E+10 hours) and the scatter
// factor, To / T with To infinite, is infinite. With T infinite as well, N is infinite too.
TEST(SummaryReport, ProbabilisticRunWithAnInfiniteReferenceLife) {
  struct Case {
    float targetLife;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1.257e11f,
       {F("Scatter Factor:      SF = infinite"), F("No. of Cycles:   N = 1.25700E+14"),
        F("No. of Blocks:  BL = 1.25700E+11"), F("No. of Hours:    T = 6.28500E+10")}},
      {1e30f, {F("Scatter Factor:      SF = infinite"), F("No. of Cycles:   N = INFINITE...")}},
  };
  for (const Case& c : cases) {
    State s = ProbabilisticSpectrum();
    s.result.infiniteFlag = 1;
    s.result.referenceLife = engine::kInfiniteLife;
    s.simulation.targetLife = c.targetLife;
    const std::vector<std::string> lines = Report(s, SummaryForm::kFile);
    const auto mc = std::find(lines.begin(), lines.end(), F("Failure Probability: Pf = 1.00E-3"));
    ASSERT_NE(mc, lines.end()) << c.targetLife;
    std::vector<std::string> tail(mc + 1, lines.end());
    tail.erase(std::remove(tail.begin(), tail.end(), std::string()), tail.end());
    EXPECT_EQ(tail, c.lines) << c.targetLife;
  }
}

// A Monte Carlo run whose life at Pf = 1 - 0.995 lies among its 1-cycle lives (3 of 200
// samples reached the fatigue strength at the notch; T = 0): the file's box says so, not
// "Division by zero", and the life per unit stays as it was (no life T is claimed). A run with
// a life T has no such reason.
TEST(SummaryReport, NoLifeAtTheFailureProbabilityIsSaid) {
  const fs::path folder =
      fs::temp_directory_path() / ("tiven_summary_no_life_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  State s = ProbabilisticSpectrum();
  s.result.referenceLife = 2000;
  s.simulation.targetReliability = 0.995;
  s.simulation.oneCycleCount = 3;
  s.simulation.targetLife = 0;
  s.result.lifePerUnit = {0, 7, 8, 9};
  const std::string why =
      "The life at Pf = 5.00E-3 is a 1-cycle life: 3 of 200 samples reached the fatigue "
      "strength (Sf' or ef') at the notch. There is no life T and no scatter factor To / T at "
      "this failure probability.";
  EXPECT_EQ(NoLifeAtFailureProbability(s), why);
  rt::ScriptedPrompter prompter;
  EXPECT_EQ(WriteResultSummaryFile(folder / "summary.txt", s, prompter), nullptr);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "Printing to File ...");
  EXPECT_EQ(prompter.asked()[0].text, why);
  EXPECT_EQ(s.result.lifePerUnit[2], 8.0);

  s.simulation.targetLife = 0.25f;
  EXPECT_EQ(NoLifeAtFailureProbability(s), std::nullopt);
  s.simulation.targetLife = 0;
  s.problem.runKind = engine::run_kind::kDeterministic;
  EXPECT_EQ(NoLifeAtFailureProbability(s), std::nullopt);
  fs::remove_all(folder);
}

// Every summary as written when the report was one routine: the lines of each form, whole and
// head only, for single runs and master curves over each parameter, of each loading kind, in
// tension and bending, deterministic and probabilistic, kept as the fingerprint of the lines
// and the lives handed back (see platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedSummaries = {
#include "tiven/shell/tests/data/summary_report_recorded.inc"
};

TEST(SummaryReport, EverySummaryWritesAsRecorded) {
  platform::draw::testing::DrawingBook book;
  for (const bool probabilistic : {false, true}) {
    for (const std::int16_t varied :
         {engine::varied_parameter::kNone, engine::varied_parameter::kLoadLevel,
          engine::varied_parameter::kStressConcentration, engine::varied_parameter::kResidualStress}) {
      for (const std::int16_t kind : {engine::loading_kind::kHistory, engine::loading_kind::kSpectrum,
                                      engine::loading_kind::kConstant}) {
        for (const bool bending : {false, true}) {
          for (const SummaryForm form : {SummaryForm::kFile, SummaryForm::kPaper}) {
            for (const bool headOnly : {false, true}) {
              State s = probabilistic ? ProbabilisticSpectrum() : DefaultProblem();
              s.problem.loadingKind = kind;
              s.loading.record = 1;
              s.loading.scale = -1.5f;
              s.loading.rangeCode = bending ? databases::range_code::kFromMinimum
                                            : databases::range_code::kAboutMean;
              s.loading.levelCount = 6;
              s.loading.source = 1;
              s.loading.meanStressRemark = "Goodman";
              s.loadingDatabase.historyPoints[1] = 301;
              s.loadingDatabase.historyMax[1] = 180;
              s.loadingDatabase.historyMin[1] = -40;
              s.loadingDatabase.recordTime[1] = bending ? 0 : 45;
              s.result.cyclesPerBlock = 1500;
              s.result.infiniteFlag = bending ? 1 : 0;
              s.result.damagePerBlock = 2.5e-4f;
              s.result.referenceLife = 3000;
              s.result.lifePerUnit = {0, 6e6, 4000, 3000};
              s.simulation.targetLife = 800;
              s.problem.planeCode = bending ? engine::plane_code::kPlaneStrain
                                            : engine::plane_code::kPlaneStress;
              s.problem.sectionLoading = bending ? engine::section_loading::kBending
                                                 : engine::section_loading::kTension;
              s.material.enteredStrengthExponent = bending ? -0.11f : s.material.strengthExponent;
              if (varied != engine::varied_parameter::kNone) {
                s.problem.caseKind = engine::case_kind::kMasterCurve;
                s.problem.variedParameter = varied;
                s.result.lifeUnit = bending ? engine::life_unit::kHours : engine::life_unit::kCycles;
                s.result.lifeUnitFactor = 7;
                s.result.parameterDivisor = 2;
                s.result.parameterFactor = 1.5f;
                s.result.masterCurveSteps = 20;
                for (int i = 1; i <= 21; ++i) {
                  s.result.masterParams[i] = 250.0f - 12.5f * static_cast<float>(i);
                  s.result.masterLives[i] = i == 21 ? 1e30f : 350.0f * static_cast<float>(i * i);
                }
              }
              std::string log;
              for (const auto& l : Report(s, form, headOnly)) log += l + "\n";
              for (int u = 1; u <= 3; ++u) log += std::to_string(s.result.lifePerUnit[u]) + " ";
              book.Add(std::to_string(probabilistic) + std::to_string(varied) +
                           std::to_string(kind) + std::to_string(bending) +
                           std::to_string(form == SummaryForm::kPaper) + std::to_string(headOnly),
                       log);
            }
          }
        }
      }
    }
  }
  book.ExpectAsRecorded(kRecordedSummaries);
}

// The file: CR LF line ends; head only leaves it open for the control output; a missing folder
// is reported under "Printing to File ..." and the control-output destination falls to 0.
TEST(SummaryReport, FileAndItsFailure) {
  const fs::path folder =
      fs::temp_directory_path() / ("tiven_summary_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  State s = DefaultProblem();
  rt::ScriptedPrompter prompter;
  const fs::path path = folder / "summary.txt";
  EXPECT_EQ(WriteResultSummaryFile(path, s, prompter), nullptr);
  std::string expected;
  for (const auto& l : Report(s, SummaryForm::kFile)) expected += l + "\r\n";
  EXPECT_EQ(ReadBytes(path), expected);

  s.ui.controlOutputDestination = 3;
  auto open = WriteResultSummaryFile(folder / "co.txt", s, prompter);
  ASSERT_NE(open, nullptr);
  open->Print("row");
  open->EndLine();
  open->Close();
  std::string head;
  for (const auto& l : kDefaultHead) head += l + "\r\n";
  EXPECT_EQ(ReadBytes(folder / "co.txt"), head + "row\r\n");

  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(WriteResultSummaryFile(folder / "missing" / "x.txt", s, prompter), nullptr);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].title, "Printing to File ...");
  EXPECT_EQ(prompter.asked()[0].text, "Path not found");
  EXPECT_EQ(s.ui.controlOutputDestination, 0);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::shell
