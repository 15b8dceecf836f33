#include "kavro/loading/job_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kavro/geometry/weld_kt.h"
#include "kavro/loading/read_loading_database.h"
#include "kavro/loading/tests/batch_switching_panel.h"
#include "kavro/material/fcg_material_database_file.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::loading {
namespace {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
using rt::Answer;
using rt::Buttons;
using rt::Icon;
using rt::Question;
using rt::ScriptedPrompter;

fs::path DataFile(const std::string& name) { return fs::path(FS_TEST_DATA_DIR) / name; }

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The lines of a file without their CR LF (a lone CR inside a line stays).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

Question OpenMessage(const std::string& text) {
  return {text, " Opening an Existing Job", Buttons::Ok, Icon::Exclamation, 1};
}

// The items of the problem, the data box, the loading and the database folders, for FilledJob.
void FillProblemAndLoading(State& s) {
  auto& p = s.problem;
  p.target = 2;
  p.caseCode = 3;
  p.variedParameter = 2;
  p.loadingOption = 3;
  p.loadingKind = 2;
  p.growthMode = 3;  // "Tolerable Crack" with "Equiv. Stress": cycle by cycle or increments
  p.residualStress = 2;
  p.spareOption = 5;
  p.meanStress = 1;
  p.kqOption = 1;
  p.meanStressTag = "MSE(-)";
  p.loadingOptionTag = "EQ.S";
  p.growthModeTag = "/da";
  p.analysisKind = 2;
  s.dataBox.subject = "Lug \"B\", rev. 2";  // a comma and double quotes survive in quotes
  s.dataBox.lifeUnit = 3;
  s.display.lengthFactor = 0.03937008f;

  auto& l = s.loading;
  l.unitCaptionBracketed = "[\u00B5str]";
  l.unitCaption = "\u00B5str";
  l.quantity = "Strain ";
  l.loadingToStressFactor = 0.205f;
  l.displayFactor = 1.5f;
  l.title = "  Flight spectrum, TWIST";  // leading blanks survive in quotes
  l.source = 1;
  l.record = 7;
  l.referenceStress = 250;
  l.range = 240;
  l.mean = 15;
  l.rangeLow = 200;
  l.rangeHigh = 280;
  l.rangeMode = 1;
  l.scaleFactor = 1.25f;
  l.scaleFactorLow = 0.75f;
  l.scaleFactorHigh = 1.5f;
  l.blockCycles = 40000;
  l.remark = "DMSE(+): Su=600, Sy=450, Kf=2.5 ";

  s.folders.loadingFolder = "/data/load";
  s.folders.materialFolder = "/data/mat";
}

// The items of the material, for FilledJob.
void FillMaterial(State& s) {
  auto& m = s.material;
  m.title = "Al 2024-T3, plate";
  m.source = 1;
  m.selectedBatch = 4;
  m.selectedSet = 2;
  m.stressRatio = 0.1f;
  m.coefficient = 1.23456789012345e-11;
  m.exponent = 3.25f;
  m.threshold = 2.75f;
  m.toughness = 62.5f;
  m.law = 3;
  m.gamma = 0.625f;
  m.lawName = "2-Param";
  m.cyclicCoefficient = 850.5;
  m.cyclicExponent = 0.125;
  m.elasticModulus = 72000;
  m.cyclicYield = 310;
  m.poissonRatio = 0.33;
  m.kqLength = 0.004;
  m.segmentCount = 4;
  m.shownSegment = 3;
  m.segmentC = {0, 1.5e-11, 3.25e-11, 4.5e-11, 6.75e-11};
  m.segmentN = {0, 2.25f, 2.5f, 2.75f, 3.0f};
  m.segmentK = {0, 3.0f, 6.0f, 9.0f, 12.0f};
  m.segmentGamma = {0, 0.125f, 0.25f, 0.375f, 0.5f};
}

// The items of the crack loading and residual stress tables, for FilledJob.
void FillTables(State& s) {
  auto& t = s.tables;
  t.residFolder = "/data/res";
  t.loadFolder = "/data/clo";
  t.xHeading = "x / W";
  t.sHeading = "S/Sref";
  t.relativeCoordinate = "x / W    ";
  t.relativeCoordinateShort = "(x/W)";
  t.selectedPoint = 7;
  t.editTab = 3;
  t.displayChoice = 2;
  t.crackLoadingType = 2;
  t.crackLoadingSref = 120;
  t.residualSref = 80;
  t.crackLoadingName = "Weld toe, FE";
  t.crackLoadingCount = 5;
  t.crackLoadingStressMode = 0;
  t.crackLoadingCoordinateMode = 1;
  for (int i = 1; i <= 5; ++i) {
    t.crackLoadingX[i] = 0.25 * (i - 1);
    t.crackLoadingS[i] = 150.0 - 12.5 * i;
  }
  t.residualName = "Shot peened";
  t.residualCount = 4;
  t.residualStressMode = 1;
  t.residualCoordinateMode = 0;
  for (int i = 1; i <= 4; ++i) {
    t.residualX[i] = 0.5 * i;
    t.residualS[i] = -300.0 + 75.0 * i;
  }
  t.kTableFlag = 1;
}

// The items of the random variables and the simulation options, for FilledJob.
void FillMonteCarlo(State& s) {
  auto& mcs = s.mcs;
  mcs.algorithmTag = "/SSA";
  mcs.thresholdTag = "/Kth";
  for (int slot = 1; slot <= 9; ++slot) {
    auto& v = mcs.slots[slot];
    v.type = static_cast<std::int16_t>(slot % 6);
    v.cov = 0.0625f * static_cast<float>(slot);
    v.xMin = 0.5f + 0.03125f * static_cast<float>(slot);
    v.xMax = 1.5f + 0.03125f * static_cast<float>(slot);
    v.a = 10.0f * static_cast<float>(slot);
    v.b = -2.5f * static_cast<float>(slot);
  }
  mcs.requestedSampleCount = 25000;
  mcs.probabilityPlotView = 1;
  mcs.fitType = 3;
  mcs.reliability = 0.9999;
  mcs.cutOff = 1e6f;
  mcs.nominalScaleFactor = 1.1f;
  mcs.randomStart = 0;
  mcs.neglectThreshold = 0;
  mcs.savedNeglectThreshold = 1;
  mcs.neglectToughness = 0;
  mcs.fastSimulation = 0;
  mcs.correlationA = -7.25f;
  mcs.correlationB = -1.5f;
  mcs.nominalInitialCrack = 1.25;
  mcs.nominalFinalCrack = 20.5;
  mcs.nominalInitialAspectRatio = 0.6;
}

// The items of the geometry (and the spare value the geometry record carries), for FilledJob.
void FillGeometry(State& s) {
  auto& g = s.geometry;
  g.sifFactor = 1;  // the load-unit factor of every component but a standard specimen
  g.joint = 5;
  g.shownJoint = 4;
  g.category = 2;
  g.shownCategory = 3;
  g.side = 2;
  g.shownSide = 1;
  g.cylinderCrack = 3;
  g.shownCylinderCrack = 4;
  g.crackCase = 4;
  g.twoPointCrack = 0;
  g.corner = 2;
  g.shownCorner = 1;
  g.specimen = 2;
  g.shownSpecimen = 1;
  g.minCrackSize = 0.01;
  g.maxCrackSize = 24;
  g.minAspectRatio = 0.05;
  g.maxAspectRatio = 1.5;
  s.result.jobSpareValue = 2.5f;
  g.tRiIndex = 2;
  g.crackSizeName = "c";
  g.crackShapeName = "c/a";
  g.crackDirectionName = "LENGTH";
  g.tRiRatio = 0.25f;
  g.width[2] = 250.5;
  g.thickness[2] = 31.25;  // a largest crack of 0.8 t = 25 mm takes 24
  g.weldKt[5] = 2.125f;
  g.weldKtMark[5] = " (A)";
  g.weldAngle = 45;
  g.coverThickness = 11;
  g.coverWeldLeg = 7;
  g.weldLeg = 5;
  g.gussetThickness = 12;
  g.gussetHeight = 55;
  g.gussetLength = 120;
  g.gussetRadius = 2;
  g.categoryNames[2] = "MY WELDED JOINT";
  g.jointNames[5] = "MY GUSSET";
  g.cornerNames[2] = "MY IN-PLANE";
  g.crackCaseNames[4] = "MY DOUBLE EDGE";
  g.sideNames[2] = "MY EXTERNAL";
  g.cylinderCrackNames[3] = "MY CIRCUMFERENTIAL";
  g.specimenNames[2] = "MY ROUND CT";
  g.constraint = 2;
  g.shownConstraint = 1;
  g.constraintNames[2] = "- MY BACK EDGE";
}

// A state in which every item the job file holds differs from its start value, and the items
// of one kind differ from each other, so that a lost, swapped or shifted item shows.
State FilledJob() {
  State s;
  FillProblemAndLoading(s);
  FillMaterial(s);
  FillTables(s);
  FillMonteCarlo(s);
  FillGeometry(s);
  return s;
}

#define SAME(field) EXPECT_EQ(got.field, want.field) << #field

// The job file's items of the problem, the data box, the loading and the database folders,
// compared one by one.
void ExpectProblemAndLoadingItems(const State& got, const State& want) {
  SAME(problem.target);
  SAME(problem.caseCode);
  SAME(problem.variedParameter);
  SAME(problem.loadingOption);
  SAME(problem.loadingKind);
  SAME(problem.growthMode);
  SAME(problem.residualStress);
  SAME(problem.spareOption);
  SAME(problem.meanStress);
  SAME(problem.kqOption);
  SAME(problem.meanStressTag);
  SAME(problem.loadingOptionTag);
  SAME(problem.growthModeTag);
  SAME(problem.analysisKind);
  SAME(dataBox.subject);
  SAME(dataBox.lifeUnit);
  SAME(display.lengthFactor);

  SAME(loading.unitCaptionBracketed);
  SAME(loading.unitCaption);
  SAME(loading.quantity);
  SAME(loading.loadingToStressFactor);
  SAME(loading.displayFactor);
  SAME(loading.title);
  SAME(loading.source);
  SAME(loading.record);
  SAME(loading.referenceStress);
  SAME(loading.range);
  SAME(loading.mean);
  SAME(loading.rangeLow);
  SAME(loading.rangeHigh);
  SAME(loading.rangeMode);
  SAME(loading.scaleFactor);
  SAME(loading.scaleFactorLow);
  SAME(loading.scaleFactorHigh);
  SAME(loading.blockCycles);
  SAME(loading.remark);
  SAME(folders.loadingFolder);
  SAME(folders.materialFolder);
}

// The job file's items of the material, compared one by one.
void ExpectMaterialItems(const State& got, const State& want) {
  SAME(material.title);
  SAME(material.source);
  SAME(material.selectedBatch);
  SAME(material.selectedSet);
  SAME(material.stressRatio);
  SAME(material.coefficient);
  SAME(material.exponent);
  SAME(material.threshold);
  SAME(material.toughness);
  SAME(material.law);
  SAME(material.gamma);
  SAME(material.lawName);
  SAME(material.cyclicCoefficient);
  SAME(material.cyclicExponent);
  SAME(material.elasticModulus);
  SAME(material.cyclicYield);
  SAME(material.poissonRatio);
  SAME(material.kqLength);
  SAME(material.segmentCount);
  SAME(material.shownSegment);
  for (int seg = 1; seg <= want.material.segmentCount; ++seg) {
    SCOPED_TRACE(seg);
    SAME(material.segmentC[seg]);
    SAME(material.segmentN[seg]);
    SAME(material.segmentK[seg]);
    if (seg <= 2) {
      SAME(material.segmentGamma[seg]);
    }
  }
}

// The job file's items of the crack loading and residual stress tables, compared one by one.
void ExpectTableItems(const State& got, const State& want) {
  SAME(tables.residFolder);
  SAME(tables.loadFolder);
  SAME(tables.xHeading);
  SAME(tables.sHeading);
  SAME(tables.relativeCoordinate);
  SAME(tables.relativeCoordinateShort);
  const int lastLoadPoint = want.tables.crackLoadingType == 2 ? want.tables.crackLoadingCount : 2;
  for (int i = 1; i <= lastLoadPoint; ++i) {
    SCOPED_TRACE(i);
    SAME(tables.crackLoadingX[i]);
    SAME(tables.crackLoadingS[i]);
  }
  SAME(tables.selectedPoint);
  SAME(tables.editTab);
  SAME(tables.displayChoice);
  SAME(tables.crackLoadingType);
  SAME(tables.crackLoadingSref);
  SAME(tables.residualSref);
  SAME(tables.crackLoadingName);
  SAME(tables.crackLoadingCount);
  SAME(tables.crackLoadingStressMode);
  SAME(tables.crackLoadingCoordinateMode);
  SAME(tables.residualName);
  SAME(tables.residualCount);
  SAME(tables.residualStressMode);
  SAME(tables.residualCoordinateMode);
  if (want.problem.residualStress == 2) {
    for (int i = 1; i <= want.tables.residualCount; ++i) {
      SCOPED_TRACE(i);
      SAME(tables.residualX[i]);
      SAME(tables.residualS[i]);
    }
  }
  SAME(tables.kTableFlag);
}

// The job file's items of the random variables and the simulation options, compared one by
// one.
void ExpectMonteCarloItems(const State& got, const State& want) {
  SAME(mcs.algorithmTag);
  SAME(mcs.thresholdTag);
  for (int slot = 1; slot <= 9; ++slot) {
    SCOPED_TRACE(slot);
    SAME(mcs.slots[slot].type);
    SAME(mcs.slots[slot].cov);
    SAME(mcs.slots[slot].xMin);
    SAME(mcs.slots[slot].xMax);
    SAME(mcs.slots[slot].a);
    SAME(mcs.slots[slot].b);
  }
  SAME(mcs.requestedSampleCount);
  SAME(mcs.probabilityPlotView);
  SAME(mcs.fitType);
  SAME(mcs.reliability);
  SAME(mcs.cutOff);
  SAME(mcs.nominalScaleFactor);
  SAME(mcs.randomStart);
  SAME(mcs.neglectThreshold);
  SAME(mcs.savedNeglectThreshold);
  SAME(mcs.neglectToughness);
  SAME(mcs.fastSimulation);
  SAME(mcs.correlationA);
  SAME(mcs.correlationB);
  SAME(mcs.nominalInitialCrack);
  SAME(mcs.nominalFinalCrack);
  SAME(mcs.nominalInitialAspectRatio);
}

// The job file's items of the geometry (and the spare value the geometry record carries),
// compared one by one.
void ExpectGeometryItems(const State& got, const State& want) {
  SAME(geometry.sifFactor);
  SAME(geometry.joint);
  SAME(geometry.shownJoint);
  SAME(geometry.category);
  SAME(geometry.shownCategory);
  SAME(geometry.side);
  SAME(geometry.shownSide);
  SAME(geometry.cylinderCrack);
  SAME(geometry.shownCylinderCrack);
  SAME(geometry.crackCase);
  SAME(geometry.twoPointCrack);
  SAME(geometry.corner);
  SAME(geometry.shownCorner);
  SAME(geometry.specimen);
  SAME(geometry.shownSpecimen);
  SAME(geometry.minCrackSize);
  SAME(geometry.maxCrackSize);
  SAME(geometry.minAspectRatio);
  SAME(geometry.maxAspectRatio);
  SAME(result.jobSpareValue);
  SAME(geometry.tRiIndex);
  SAME(geometry.crackSizeName);
  SAME(geometry.crackShapeName);
  SAME(geometry.crackDirectionName);
  SAME(geometry.tRiRatio);
  SAME(geometry.width[want.geometry.category]);
  SAME(geometry.thickness[want.geometry.category]);
  SAME(geometry.weldKt[want.geometry.joint]);
  SAME(geometry.weldKtMark[want.geometry.joint]);
  SAME(geometry.weldAngle);
  SAME(geometry.coverThickness);
  SAME(geometry.coverWeldLeg);
  SAME(geometry.weldLeg);
  SAME(geometry.gussetThickness);
  SAME(geometry.gussetHeight);
  SAME(geometry.gussetLength);
  SAME(geometry.gussetRadius);
  SAME(geometry.categoryNames[want.geometry.category]);
  SAME(geometry.jointNames[want.geometry.joint]);
  SAME(geometry.cornerNames[want.geometry.corner]);
  SAME(geometry.crackCaseNames[want.geometry.crackCase]);
  SAME(geometry.sideNames[want.geometry.side]);
  SAME(geometry.cylinderCrackNames[want.geometry.cylinderCrack]);
  SAME(geometry.specimenNames[want.geometry.specimen]);
  SAME(geometry.constraint);
  SAME(geometry.shownConstraint);
  SAME(geometry.constraintNames[want.geometry.constraint]);
}

// Every item of the job file, compared one by one.
void ExpectJobItems(const State& got, const State& want) {
  ExpectProblemAndLoadingItems(got, want);
  ExpectMaterialItems(got, want);
  ExpectTableItems(got, want);
  ExpectMonteCarloItems(got, want);
  ExpectGeometryItems(got, want);
}

#undef SAME

// A material database of one batch with two Paris sets, saved into `folder`.
void SaveMaterialDatabase(const fs::path& folder) {
  material::FcgMaterialDatabase db;
  db.batchCount = 1;
  db.batches[1].batchName = "Steels";
  db.batches[1].setCount = 2;
  for (int set = 1; set <= 2; ++set) {
    auto& s = db.batches[1].sets[set];
    s.setName = set == 1 ? "S355" : "S690";
    s.law = 0;
    s.kc = 90.0f + static_cast<float>(set);
    s.segmentCount = 1;
    s.segments[1] = {4.0f, 3.0f, 5e-12 * set, 0.0f};
    s.setDescription = "Reference";
  }
  std::string materialFolder;
  ScriptedPrompter prompter;
  ASSERT_TRUE(
      material::SaveFcgMaterialDatabase(db, folder.string(), materialFolder, prompter));
}

class ScriptedDialog : public JobFileDialog {
 public:
  fs::path ShowOpen(const std::string& filter, const fs::path& initialFolder) override {
    calls.push_back({"open", filter, initialFolder});
    return Next();
  }
  fs::path ShowSave(const std::string& filter, const fs::path& initialFolder) override {
    calls.push_back({"save", filter, initialFolder});
    return Next();
  }
  struct Call {
    std::string kind, filter;
    fs::path initialFolder;
  };
  std::vector<Call> calls;
  std::vector<fs::path> answers;

 private:
  fs::path Next() {
    if (answers.empty()) return {};
    fs::path answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

// The lines of the start state's job file that the cases of the boxes' refusals change.
struct StartLines {
  std::vector<std::string> good;        // the start state's file, by line
  std::vector<std::string> goodWalker;  // the same with the Walker law, which has a gamma
  std::size_t kq = 0;                   // K' n' E Sy' nu r
  std::size_t segment1 = 0;             // C n K of the first da/dN segment
  std::size_t gamma1 = 0;               // its gamma
  std::size_t segment2 = 0;             // C n K of the second
  std::size_t loadingLine = 0;          // reference, range, mean, lower and upper bound, mode
  std::size_t crackLine = 0;            // ai af a/c and the limits
  std::size_t materialLine = 0;         // R C n Kth Kc of the shown segment
  std::size_t mcsLine = 0;              // the simulation options
  std::size_t codeLine = 0;             // the geometry codes
  std::size_t linearLine = 0;           // x1 x2 S1/Sref S2/Sref of the linear crack loading
  std::size_t srefLine = 0;             // the crack loading's and residual stresses' Sref
};

// One value put into one item of one line of the start state's file, and what opening it says.
struct BoxCase {
  std::size_t line;
  int item;            // the item of the line that is replaced, from 0
  const char* value;   // as the file holds it
  std::string reason;  // after "Line N: "; empty: the job opens
  bool ofWalker = false;
};

class JobFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = fs::temp_directory_path() / ("kavro_job_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void UseDatabases() {
    fs::copy_file(DataFile("job_zebdt.dat"), folder_ / "zebdt.dat");
    fs::copy_file(DataFile("job_zebhs.2"), folder_ / "zebhs.2");
    fs::copy_file(DataFile("job_zebhs.3"), folder_ / "zebhs.3");
    SaveMaterialDatabase(folder_);
  }
  std::string Folder() const { return folder_.string(); }
  fs::path Job(const std::string& name = "job.prs") const { return folder_ / name; }

  // The job items of a state as the writer puts them, to see that a refused open changed none.
  std::string Written(const State& state) {
    const fs::path path = folder_ / "snapshot.tmp";
    WriteJobFile(path, state);
    std::string text = Bytes(path);
    fs::remove(path);
    return text;
  }

  // The start state's lines as the writer puts them, checked to hold what the cases assume.
  void FindStartLines(StartLines& found);
  // Each case's file opened over a filled state: it opens, or it is refused with its line and
  // its reason and the state is left as it was.
  void ExpectEachBoxCase(const StartLines& at, std::span<const BoxCase> cases);

  fs::path folder_;
  // The material panel, which only shows the job's batch (a test of its Select brings its own).
  BatchSwitchingPanel panel_;
};

// --- The writer's layout.

TEST_F(JobFileTest, TheWriterPutsItemsAsTheLayoutSays) {
  const State start;
  WriteJobFile(Job(), start);
  const std::string text = Bytes(Job());
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = Lines(text);
  // Start values: three segments, linear crack loading, residual stress neglected.
  const std::vector<std::string> expected{
      "-3 ",
      "\"Analysis options\"",
      "\"???\"",
      " 1  1  1  1  3  3  1  0  2  0 ",
      " 1  2  1 ",
      "\"[MPa]\"\r\"MPa\"\r\"Stress \"\r 1  1 ",
      "\"\"\r\"\"\r\"\"\r\"\"",
      "\"\"\r\"\"\r\"\"",
      "\"Material data\"",
      "\"???\"",
      " 0  0  0 ",
      " 0  6.9E-12  3  4  80  0  .5 \r\"Paris\"",
      " 1000  .2  210000  300  .3  .003 ",
      " 3  1 ",
      " 6.9E-12  3  4 ",
      " .5 ",
      " 4.07E-12  3.2  14 ",
      " .4 ",
      " 2.96E-12  3.3  24 ",
      "\"Loading data\"",
      "\"???\"",
      " 2  0 ",
      " 100  100  0  100  100  2 ",
      " 1  1  1  500 ",
      "\"DMSE(-)  \"",
      "\"Crack loading\"",
      "\"x / t\"\r\"S / Sref\"\r\"x / t    \"\r\" (x/t)\"",
      " 0  1  1  1 ",
      " 1  1  1  1  50  100 ",
      "\"Linear\"\r 2  1  1 ",
      "\"???\"\r 0  1  1 ",
      "\"Random data\"",  // no point lines: linear crack loading, residual stress neglected
      "\"/FSA\"",
      "\"/NoKth\"",
      " 0  .1  1  1  0  0 ",
  };
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i + 1;
  // Nine slot lines, then the simulation lines, the geometry and the edge constraint last.
  ASSERT_EQ(lines.size(), 34u + 9 + 2 + 10);
  EXPECT_EQ(lines[43], " 1  10000  0  1  .999  1E+30  1 ");
  EXPECT_EQ(lines[45], "\"Geometry\"");
  EXPECT_EQ(lines[46], " 2  1  1  1  1  1  1  1 ");
  EXPECT_EQ(lines[48], " .5  8  1  .002  8  0  2  1 ");
  EXPECT_EQ(lines[49], " 0 \r\"a\"\r\"a/c\"\r\"DEPTH\"");
  EXPECT_EQ(lines[50], " .1  100  10  1 \r\"C\"");  // the marker as held: the start text "C"
  EXPECT_EQ(lines[52], "\"PLATE\"\r\"BUTT WELD\"\r\"OUT-OF-PLANE\"\r\"SEMI-ELLIPTICAL\"");
  EXPECT_EQ(lines[54], " 0  0  0 \r\"\"");
}

// The text kept in memory is the file's text (plain ASCII here, where the file's code page and
// UTF-8 agree), and one changed item changes it.
TEST_F(JobFileTest, TheJobTextIsWhatTheFileHolds) {
  State state;
  WriteJobFile(Job(), state);
  EXPECT_EQ(JobText(state), Bytes(Job()));
  const std::string start = JobText(state);
  state.loading.rangeHigh = 600.0f;
  WriteJobFile(Job(), state);
  EXPECT_EQ(JobText(state), Bytes(Job()));
  EXPECT_NE(JobText(state), start);
}

TEST_F(JobFileTest, PointLinesFollowTheCrackLoadingKindAndTheResidualOption) {
  const struct {
    std::int16_t kind, residual;
    int pointLines;
  } cases[] = {{1, 1, 0}, {2, 1, 5}, {1, 2, 4}, {2, 2, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.residual);
    State s = FilledJob();
    s.tables.crackLoadingType = c.kind;
    // A linear loading keeps its two values within the S/Sref boxes (the table's first points
    // are absolute stresses of 137.5 and 125 MPa), and its two points.
    if (c.kind == 1) {
      s.tables.crackLoadingS[1] = s.tables.crackLoadingS[2] = 1.0;
      s.tables.crackLoadingCount = 2;
    }
    s.problem.residualStress = c.residual;
    WriteJobFile(Job(), s);
    const std::vector<std::string> lines = Lines(Bytes(Job()));
    // Four segments: line 15 takes six lines, so the residual set (line 27) is the 32nd.
    ASSERT_GT(lines.size(), 33u + c.pointLines);
    EXPECT_EQ(lines[31], "\"Shot peened\"\r 4  1  0 ");
    EXPECT_EQ(lines[32 + c.pointLines], "\"Random data\"");
    if (c.kind == 2) {
      EXPECT_EQ(lines[32], " 0  137.5 ");
    }
    EXPECT_EQ(lines[30].substr(lines[30].find('\r')), c.kind == 2 ? "\r 5  0  1 " : "\r 2  0  1 ");
    if (c.residual == 2) {
      EXPECT_EQ(lines[32 + c.pointLines - 1], " 2  0 ");
    }
  }
}

// --- Round trips.

TEST_F(JobFileTest, ReadingBackRestoresEveryItem) {
  const State filled = FilledJob();
  WriteJobFile(Job(), filled);
  State got;
  ReadJobFile(Job(), got);
  ExpectJobItems(got, filled);
  // The growth law of the problem is the law of the material.
  EXPECT_EQ(got.problem.growthLaw, 3);
}

class OpenRoundTrip : public JobFileTest, public ::testing::WithParamInterface<int> {};

// A job whose material and loading came from the databases, saved and opened from the folder
// that holds them: the databases are read again from there and every value comes back.
TEST_P(OpenRoundTrip, SaveThenOpenRestoresEveryValue) {
  const std::int16_t kind = static_cast<std::int16_t>(GetParam());
  const int record = kind == engine::loading_kind::kHistory ? 3 : 1;
  UseDatabases();

  State saved = FilledJob();
  saved.problem.loadingKind = kind;
  saved.display.lengthFactor = 1.0f;
  saved.material.source = 1;
  saved.material.selectedBatch = 1;
  saved.material.selectedSet = 1;
  saved.material.elasticModulus = 206000;
  saved.geometry.category = geometry::category::kWeldedJoint;
  saved.tables.displayChoice = 3;  // what a stored residual-stress table shows
  {
    ScriptedPrompter prompter;
    saved.folders.dataFolder = Folder();
    ReadLoadingDatabase(saved.loadingDatabase, saved.loading, Folder(), saved.folders.loadingFolder,
                        prompter);
    saved.folders.materialFolder = Folder();
    saved.loadingPanel.shownRecord = static_cast<std::int16_t>(record);
    ASSERT_EQ(ApplyLoadingDbBatch(saved, prompter), LoadingSelectionStatus::kSelected);
    ASSERT_TRUE(prompter.asked().empty());
  }
  // A mean typed into the loading window after the selection: Open selects the record again
  // for its levels and history, and must not put the record's mean back.
  saved.loading.mean = 60.0f;
  const auto o = static_cast<float>(saved.loading.rangeMode);
  saved.loading.smax = saved.loading.rangeHigh / o + saved.loading.mean;
  saved.loading.smin = saved.loading.rangeHigh / o * (1.0f - o) + saved.loading.mean;
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveJobFile(Job(), saved, prompter));

  State opened;
  const JobOpenOutcome outcome = OpenJobFile(Job(), opened, prompter, panel_);
  EXPECT_TRUE(prompter.asked().empty());
  ASSERT_EQ(outcome.status, JobOpenStatus::kOpened);
  EXPECT_TRUE(outcome.materialRestored);
  EXPECT_TRUE(outcome.loadingRestored);
  EXPECT_EQ(outcome.reportedErrors, 0);
  ExpectJobItems(opened, saved);
  EXPECT_EQ(opened.loading.record, record);
  EXPECT_EQ(opened.loading.mean, 60.0f);
  if (kind == engine::loading_kind::kHistory) {
    // A history's extremes are its points' (-100, 200, -50, 150 in record 3) scaled by k, not
    // those the range and mean of the file would give another loading.
    const float k = saved.loading.scaleFactorHigh;
    EXPECT_EQ(opened.loading.smax, 200.0f * k);
    EXPECT_EQ(opened.loading.smin, -100.0f * k);
  } else {
    EXPECT_EQ(opened.loading.smax, saved.loading.smax);
    EXPECT_EQ(opened.loading.smin, saved.loading.smin);
  }
  EXPECT_EQ(opened.loading.levelsInUse, saved.loading.levelsInUse);
  EXPECT_EQ(opened.loading.levelCycles, saved.loading.levelCycles);
  EXPECT_EQ(opened.loading.historyPointCount, saved.loading.historyPointCount);
  EXPECT_EQ(opened.loading.shortRemark, saved.loading.shortRemark);
  EXPECT_TRUE(opened.ui.loadingReady);
  EXPECT_EQ(opened.loadingDatabase.recordCount, 3);
  EXPECT_EQ(opened.materialDatabase.batchCount, 1);
  EXPECT_EQ(opened.history.pointCount, kind == engine::loading_kind::kHistory ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(LoadingKinds, OpenRoundTrip,
                         ::testing::Values(engine::loading_kind::kHistory,
                                           engine::loading_kind::kSpectrum,
                                           engine::loading_kind::kConstant));

// --- Older layouts.

TEST_F(JobFileTest, OlderLayoutsAreReadWithoutShiftingItems) {
  const struct {
    const char* file;    // hand-written from the layout description, texts unquoted
    const char* prefix;  // put in front of the file
    bool kq, cyclic, slot9, kTable, constraint;
  } cases[] = {
      {"job_layout_2.prs", "", true, true, true, true, false},
      {"job_layout_1.prs", "", true, true, true, false, false},
      {"job_layout_0.prs", "", false, false, false, false, false},
      {"job_layout_0.prs", " 0 \r\n", false, false, false, false, false},
      {"job_layout_0.prs", " 5 \r\n", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " after '" + c.prefix + "'");
    PutBytes(Job(), c.prefix + Bytes(DataFile(c.file)));
    State s;
    s.problem.kqOption = 9;
    s.material.cyclicCoefficient = 4321;
    s.material.elasticModulus = 111;
    s.mcs.slots[9].cov = 0.77f;
    s.tables.kTableFlag = 5;
    s.geometry.constraint = 2;
    ReadJobFile(Job(), s);

    EXPECT_EQ(s.dataBox.subject, "Bracket weld study 2");
    EXPECT_EQ(s.problem.meanStress, 2);
    EXPECT_EQ(s.problem.kqOption, c.kq ? 1 : 9);
    EXPECT_EQ(s.display.lengthFactor, 0.03937008f);
    EXPECT_EQ(s.dataBox.lifeUnit, 3);
    EXPECT_EQ(s.loading.quantity, "Stress ") << "the reader's dropped blank is put back";
    EXPECT_EQ(s.loading.displayFactor, 0.1450326f);
    EXPECT_EQ(s.folders.materialFolder, "C:\\KAVRO\\MAT");
    EXPECT_EQ(s.problem.growthModeTag, "/C-C/KQ");
    EXPECT_EQ(s.material.title, "St 52-3");
    EXPECT_EQ(s.material.selectedBatch, 3);
    EXPECT_EQ(s.material.law, 2);
    EXPECT_EQ(s.material.lawName, "Walker");
    EXPECT_EQ(s.material.cyclicCoefficient, c.cyclic ? 1100.0 : 4321.0);
    EXPECT_EQ(s.material.elasticModulus, c.cyclic ? 206000.0f : 111.0f);
    EXPECT_EQ(s.material.segmentCount, 2);
    EXPECT_EQ(s.material.segmentC[2], 2.5e-11);
    EXPECT_EQ(s.material.segmentGamma[2], 0.4f);
    EXPECT_EQ(s.loading.title, "Constant amplitude 120");
    EXPECT_EQ(s.loading.record, 6);
    EXPECT_EQ(s.loading.mean, -10.0f);
    EXPECT_EQ(s.loading.rangeHigh, 130.0f);
    EXPECT_EQ(s.loading.blockCycles, 750);
    EXPECT_EQ(s.loading.remark, "DMSE(-)");
    EXPECT_EQ(s.tables.relativeCoordinateShort, "(x/t)");
    EXPECT_EQ(s.tables.crackLoadingCount, 3);
    EXPECT_EQ(s.tables.crackLoadingX[3], 1.0);
    EXPECT_EQ(s.tables.crackLoadingS[3], -0.5);
    EXPECT_EQ(s.tables.residualName, "Peened");
    EXPECT_EQ(s.mcs.thresholdTag, "/Kth");
    EXPECT_EQ(s.mcs.slots[8].type, 2);
    EXPECT_EQ(s.mcs.slots[8].b, 8.5f);
    EXPECT_EQ(s.mcs.slots[9].cov, c.slot9 ? 0.9f : 0.77f);
    EXPECT_EQ(s.mcs.requestedSampleCount, 5000);
    EXPECT_EQ(s.mcs.cutOff, 1e7f);
    EXPECT_EQ(s.mcs.correlationB, -1.25f);
    EXPECT_EQ(s.geometry.joint, 3);
    EXPECT_EQ(s.geometry.shownCategory, 3);
    EXPECT_EQ(s.geometry.crackCase, 2);
    EXPECT_EQ(s.geometry.maxAspectRatio, 1.0);
    EXPECT_EQ(s.geometry.tRiIndex, 1);
    EXPECT_EQ(s.geometry.crackDirectionName, "DEPTH");
    EXPECT_EQ(s.geometry.width[2], 200.0);
    EXPECT_EQ(s.geometry.weldKt[3], 2.35f);
    EXPECT_EQ(s.geometry.weldKtMark[3], " (A)") << "the blank the unquoted text lost is put back";
    EXPECT_EQ(s.geometry.gussetRadius, 2.0f);
    EXPECT_EQ(s.geometry.crackCaseNames[2], "EDGE");
    EXPECT_EQ(s.geometry.cylinderCrackNames[3], "DOUBLE AXIAL");
    EXPECT_EQ(s.geometry.specimenNames[2], "ROUND COMPACT TENSION");
    EXPECT_EQ(s.tables.kTableFlag, c.kTable ? 1 : 5);
    EXPECT_EQ(s.geometry.constraint, 2) << "no layout before -3 holds it";
  }
}

TEST_F(JobFileTest, AnOldKeyboardJobOpensInUsUnitsAsAConstantAmplitude) {
  fs::copy_file(DataFile("job_layout_1.prs"), Job());
  State s;
  ScriptedPrompter prompter;
  const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, panel_);
  EXPECT_EQ(outcome.status, JobOpenStatus::kOpened);
  EXPECT_TRUE(prompter.asked().empty()) << "no database is read for keyboard data";
  EXPECT_FALSE(outcome.materialRestored);
  EXPECT_FALSE(outcome.loadingRestored);
  EXPECT_EQ(s.problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(s.display.unitSystem, shell::unit_system::kUs);
  EXPECT_EQ(s.loading.unitCaption, "ksi");
  EXPECT_EQ(s.loading.displayFactor, 1.0f / 6.895f);
}

// --- Faults of the earlier program, mended.

TEST_F(JobFileTest, TheSelectedRecordIsSavedNotTheOneThePanelShows) {
  State s;
  s.loading.source = 1;
  s.loading.record = 3;
  s.loadingPanel.shownRecord = 5;  // browsed after the selection
  WriteJobFile(Job(), s);
  State got;
  ReadJobFile(Job(), got);
  EXPECT_EQ(got.loading.record, 3);
}

TEST_F(JobFileTest, GeometryNamesAndSizesAreThoseOfTheCommittedCodes) {
  State s = FilledJob();
  s.geometry.categoryNames[3] = "PICKED, NOT COMMITTED";
  s.geometry.width[3] = 999;
  s.geometry.jointNames[4] = "PICKED JOINT";
  WriteJobFile(Job(), s);
  State got;
  ReadJobFile(Job(), got);
  EXPECT_EQ(got.geometry.categoryNames[2], "MY WELDED JOINT");
  EXPECT_EQ(got.geometry.categoryNames[3], State().geometry.categoryNames[3]);
  EXPECT_EQ(got.geometry.width[2], 250.5);
  EXPECT_EQ(got.geometry.width[3], State().geometry.width[3]);
  EXPECT_EQ(got.geometry.jointNames[5], "MY GUSSET");
  EXPECT_EQ(got.geometry.jointNames[4], State().geometry.jointNames[4]);
}

// The weld-toe marker goes to the file and comes back as the geometry holds it, so that a
// calculated Kt still follows the weld dimensions after Open: a cover plate with t = 10,
// tc = 10 and s = 6 gets Kt = 5.798 - 3.539 ln(6/10) / 2.3 + 1.981 ln(10/10) / 2.3 = 6.584 in
// place of the stale 2.5 saved with it. A typed Kt (" (A)") and the start text "C" keep 2.5.
TEST_F(JobFileTest, TheWeldKtMarkerComesBackAsTheGeometryHoldsIt) {
  const struct {
    const char* mark;
    float kt;
  } cases[] = {
      {geometry::kCalculatedKtMark, 6.584f}, {geometry::kArbitraryKtMark, 2.5f}, {"C", 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    State s;
    auto& g = s.geometry;
    g.category = g.shownCategory = geometry::category::kWeldedJoint;
    g.joint = g.shownJoint = 3;  // cover plate
    g.thickness[2] = 10;
    g.coverThickness = 10;
    g.coverWeldLeg = 6;
    g.weldKt[3] = 2.5f;
    g.weldKtMark[3] = c.mark;
    WriteJobFile(Job(), s);
    EXPECT_EQ(Lines(Bytes(Job()))[50], std::string(" .1  100  10  2.5 \r\"") + c.mark + "\"");

    State got;
    ReadJobFile(Job(), got);
    EXPECT_EQ(got.geometry.weldKtMark[3], c.mark);
    geometry::UpdateWeldToeFactors(got.geometry);
    EXPECT_NEAR(got.geometry.weldKt[3], c.kt, 5e-4);
  }
}

// The quantity keeps its one trailing blank however often the job is saved and opened; an
// older file that wrote it unquoted (and so lost the blank) gets it back once.
TEST_F(JobFileTest, TheQuantityKeepsItsBlankThroughSaveAndOpen) {
  for (const char* quantity : {"Stress ", "Strain ", "Load "}) {
    SCOPED_TRACE(quantity);
    State s;
    s.loading.quantity = quantity;
    for (int trip = 1; trip <= 3; ++trip) {
      WriteJobFile(Job(), s);
      State got;
      ReadJobFile(Job(), got);
      EXPECT_EQ(got.loading.quantity, quantity) << "round trip " << trip;
      s = got;
    }
  }
  std::vector<std::string> lines = Lines(Written(State()));
  lines[5] = "\"[MPa]\"\rMPa\rStress\r 1  1 ";
  PutBytes(Job(), Joined(lines));
  State got;
  ReadJobFile(Job(), got);
  EXPECT_EQ(got.loading.quantity, "Stress ");
}

// The analysis-option codes as the Analysis Options panel can commit them (worked out by
// following its button rules from the start-up selection through every sequence of clicks,
// OK and reopening). For targets 1 and 2: per loading kind (history, spectrum, constant) and
// loading option (Rev. - Rev., RNF Cycles, Equiv. Stress) the growth modes it can leave.
// Targets 3 and 4 always use the constant amplitude, with any loading option and growth mode.
bool PanelCanMake(int target, int option, int kind, int mode) {
  static const char* const kModes[2][3][3] = {
      {{"12", "12", "123"}, {"12", "", "123"}, {"123", "123", "123"}},  // crack growth
      {{"12", "12", "13"}, {"12", "", "13"}, {"123", "123", "13"}},     // tolerable crack
  };
  if (target >= 3) return kind == 3;
  const std::string modes = kModes[target - 1][kind - 1][option - 1];
  return modes.find(static_cast<char>('0' + mode)) != std::string::npos;
}

// A combination of loading option, loading kind and growth mode that the panel cannot make is
// brought where the panel's own rules bring it; one that it can make is read as it stands.
TEST_F(JobFileTest, ALoadingCombinationThePanelCannotMakeIsSetAsThePanelWould) {
  const struct {
    std::int16_t target, option, kind, mode;  // in the file
    std::int16_t wantOption, wantKind, wantMode;
    const char* rule;
  } corrected[] = {
      {1, 1, 2, 3, 1, 2, 1, "Spectrum selects Cyc. by Cyc. and disables da Increment"},
      {2, 1, 2, 3, 1, 2, 1, "Spectrum selects Cyc. by Cyc. and disables da Increment"},
      {1, 2, 2, 2, 1, 2, 1, "Spectrum selects Rev. - Rev. and disables RNF Cycles"},
      {2, 2, 2, 3, 1, 2, 1, "Spectrum selects Rev. - Rev. and disables RNF Cycles"},
      {1, 1, 1, 3, 1, 1, 2, "History moves da Increment to Blk Repet."},
      {2, 2, 1, 3, 2, 1, 2, "History moves da Increment to Blk Repet."},
      {2, 3, 2, 2, 3, 2, 1, "Tolerable Crack selects Cyc. by Cyc. and disables Blk Repet."},
      {2, 3, 3, 2, 3, 3, 1, "Tolerable Crack selects Cyc. by Cyc. and disables Blk Repet."},
      {3, 2, 1, 2, 2, 3, 2, "Critical Crack selects Constant"},
      {4, 1, 2, 3, 1, 3, 3, "K-a Diagram selects Constant"},
  };
  const auto read = [&](std::int16_t target, std::int16_t option, std::int16_t kind,
                        std::int16_t mode) {
    State s;
    s.problem.target = target;
    s.problem.loadingOption = option;
    s.problem.loadingKind = kind;
    s.problem.growthMode = mode;
    WriteJobFile(Job(), s);
    State got;
    ReadJobFile(Job(), got);
    return got.problem;
  };
  for (const auto& c : corrected) {
    SCOPED_TRACE(c.rule);
    ASSERT_FALSE(PanelCanMake(c.target, c.option, c.kind, c.mode));
    ASSERT_TRUE(PanelCanMake(c.target, c.wantOption, c.wantKind, c.wantMode));
    const engine::ProblemDefinition got = read(c.target, c.option, c.kind, c.mode);
    EXPECT_EQ(got.target, c.target);
    EXPECT_EQ(got.loadingOption, c.wantOption);
    EXPECT_EQ(got.loadingKind, c.wantKind);
    EXPECT_EQ(got.growthMode, c.wantMode);
  }
  // Every combination comes out as one the panel can make, and one it can make is kept.
  for (std::int16_t target = 1; target <= 4; ++target) {
    for (std::int16_t option = 1; option <= 3; ++option) {
      for (std::int16_t kind = 1; kind <= 3; ++kind) {
        for (std::int16_t mode = 1; mode <= 3; ++mode) {
          SCOPED_TRACE(::testing::Message() << target << option << kind << mode);
          const engine::ProblemDefinition got = read(target, option, kind, mode);
          EXPECT_TRUE(
              PanelCanMake(got.target, got.loadingOption, got.loadingKind, got.growthMode));
          if (PanelCanMake(target, option, kind, mode)) {
            EXPECT_EQ(got.loadingOption, option);
            EXPECT_EQ(got.loadingKind, kind);
            EXPECT_EQ(got.growthMode, mode);
          }
        }
      }
    }
  }
}

// A job of a strain or a stress record with Young's modulus 1 (below 2, which Open once took
// for "no modulus" and replaced by 210000 for a strain record alone) is refused as the E box
// refuses 1, whatever its record: no run starts from it, and the problem in memory stays.
TEST_F(JobFileTest, ATinyModulusIsRefusedAsItsBoxRefusesIt) {
  UseDatabases();
  const struct {
    std::int16_t record, kind;
  } cases[] = {
      {1, engine::loading_kind::kSpectrum},  // stress spectrum
      {3, engine::loading_kind::kHistory},   // stress history
      {2, engine::loading_kind::kHistory},   // strain history
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    State job;
    job.loading.source = 1;
    job.loading.record = c.record;
    job.problem.loadingKind = c.kind;
    std::vector<std::string> lines = Lines(Written(job));
    const auto material = std::find(lines.begin(), lines.end(), "\"Material data\"");
    ASSERT_NE(material, lines.end());
    std::string& kq = *(material + 4);
    ASSERT_EQ(kq, " 1000  .2  210000  300  .3  .003 ");
    kq = " 1000  .2  1  300  .3  .003 ";
    PutBytes(Job(), Joined(lines));
    State s = FilledJob();
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    EXPECT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kRefused);
    const int line = static_cast<int>(material - lines.begin()) + 5;
    EXPECT_EQ(prompter.asked(), std::vector<Question>{OpenMessage(
                                    "The Job File is corrupted!\nLine " + std::to_string(line) +
                                    ": E 1: Sorry, Data Incorrect! (E <10000)")});
    EXPECT_EQ(Written(s), before);
  }
}

TEST_F(JobFileTest, ABadFileIsRefusedAndChangesNothing) {
  // Line numbers of the file the start state writes (three segments, no point lines).
  const struct {
    int line;
    const char* replacement;  // nullptr: the file ends before this line
    const char* reason;
  } cases[] = {
      {14, " 5  1 ", "The da/dN segment count 5 is outside 1 to 4."},
      {14, " 0  1 ", "The da/dN segment count 0 is outside 1 to 4."},
      {14, " 3  9 ", "The shown da/dN segment 9 is outside 1 to 4."},
      {11, " 1  21  0 ", "The material batch 21 is outside 0 to 20."},
      {11, " 1  1  6 ", "The material set column 6 is outside 0 to 5."},
      {22, " 1  21 ", "The loading record 21 is outside 0 to 20."},
      {30, "\"Linear\"\r 151  1  1 ", "The crack-loading point count 151 is outside 0 to 150."},
      {31, "\"???\"\r -1  1  1 ", "The residual-stress point count -1 is outside 0 to 150."},
      {47, " 2  1  9  1  1  1  1  1 ", "The component category 9 is outside 1 to 5."},
      {23, " 100  100  0  100  100  0 ", "The range/amplitude option 0 is outside 1 to 2."},
      {5, " abc  2  1 ", "item 1 \"abc\": Type mismatch"},
      // Codes of the analysis options outside their buttons.
      {4, " 5  1  1  1  3  3  1  0  2  0 ", "The target 5 is outside 1 to 4."},
      {4, " 1  1  1  0  3  3  1  0  2  0 ", "The loading option 0 is outside 1 to 3."},
      {4, " 1  1  1  1  4  3  1  0  2  0 ", "The loading kind 4 is outside 1 to 3."},
      {4, " 1  1  1  1  3  7  1  0  2  0 ", "The growth mode 7 is outside 1 to 3."},
      {4, " 1  1  1  1  3  3  3  0  2  0 ", "The residual-stress option 3 is outside 1 to 2."},
      {4, " 1  1  1  1  3  3  1  0  0  0 ", "The mean-stress option 0 is outside 1 to 2."},
      {4, " 1  1  1  1  3  3  1  0  2  2 ", "The KQ option 2 is outside 0 to 1."},
      {11, " 3  0  0 ", "The material source 3 is outside 0 to 2."},
      {22, " 0  0 ", "The loading source 0 is outside 1 to 2."},
      // Counts and sizes: what the input fields take and the program can hold.
      {24, " 1  1  1  0 ", "The cycles per block 0 is outside 1 to 10000000."},
      {24, " 1  1  1  -500 ", "The cycles per block -500 is outside 1 to 10000000."},
      {24, " 1  1  1  2000000000 ", "The cycles per block 2000000000 is outside 1 to 10000000."},
      {24, " 0  1  1  500 ", "The scaling factor of the loading 0 is 0."},
      {44, " 1  10000  0  1  .999  1E+30  0 ", "The nominal scaling factor 0 is not above 0."},
      {44, " 1  10000  0  1  .999  1E+30  -1 ", "The nominal scaling factor -1 is not above 0."},
      {44, " 1  50  0  1  .999  1E+30  1 ",
       "The number of simulations 50 is outside 100 to 100000000."},
      {44, " 3  10000  0  1  .999  1E+30  1 ", "The analysis kind 3 is outside 1 to 2."},
      {35, " 9  .1  1  1  0  0 ",
       "The distribution type of a random variable 9 is outside -1 to 5."},
      {36, " -1  .1  1  1  0  0 ",
       "The distribution type of a random variable -1 is outside 0 to 5."},
      {51, " .1  0  10  1 \r\"C\"", "The component width W 0 is below 0.025 mm."},
      {51, " .1  -100  10  1 \r\"C\"", "The component width W -100 is below 0.025 mm."},
      {51, " .1  100  .02  1 \r\"C\"", "The component thickness t .02 is below 0.025 mm."},
      {20, nullptr, "Input past end of file"},
  };
  const std::string good = Written(State());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> lines = Lines(good);
    if (c.replacement) {
      lines[c.line - 1] = c.replacement;
    } else {
      lines.resize(c.line - 1);
    }
    PutBytes(Job(), Joined(lines));

    State s = FilledJob();
    s.loadingDatabase.recordCount = 2;
    s.history.pointCount = 12;
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, panel_);
    EXPECT_EQ(outcome.status, JobOpenStatus::kRefused);
    // The line named is the one of the item read last: the replaced one, or the last line of
    // a file that ends early.
    const int line = c.replacement ? c.line : c.line - 1;
    EXPECT_EQ(prompter.asked(),
              std::vector<Question>{OpenMessage("The Job File is corrupted!\nLine " +
                                                std::to_string(line) + ": " + c.reason)});
    EXPECT_EQ(prompter.beeps(), 1u);
    EXPECT_EQ(Written(s), before);
    EXPECT_EQ(s.loadingDatabase.recordCount, 2);
    EXPECT_EQ(s.history.pointCount, 12);
  }

  State s;
  ScriptedPrompter prompter;
  EXPECT_EQ(OpenJobFile(folder_ / "missing.prs", s, prompter, panel_).status, JobOpenStatus::kRefused);
  EXPECT_EQ(prompter.asked(), std::vector<Question>{OpenMessage("File not found")});
}

// Items no commit of the program writes, each of which a run computed with to a wrong result
// (exit 0): the load-unit factor of the SIF other than the geometry's (0 or -1: an infinite life;
// 1000 on a plate: a critical crack of 0.001 mm), a crack case 0 (no SIF solution: infinite), a
// linear crack loading of other than its two points (0: infinite), a largest crack beyond the
// geometry's own bound (1E+30: a critical crack of -1E+14 mm). Each refuses the job naming its
// line and value, the line of the load-unit factor too, which is checked with the category read
// later. Lines of the start state's file (a semi-elliptical crack in a plate of t 10 mm: the
// largest crack 0.8 t = 8 mm) and of the example of a centre crack in a plate of W 1000 mm
// (0.8 W = 800 mm).
TEST_F(JobFileTest, ItemsNoCommitWritesAreRefusedWithTheirLineAndValue) {
  const std::string startFile = Written(State());
  const std::string centreFile = Bytes(fs::path(KAVRO_EXAMPLES_DIR) / "critical_crack_centre.prs");
  State standard;
  standard.geometry.category = standard.geometry.shownCategory = geometry::category::kStandard;
  standard.geometry.sifFactor = 1000;
  standard.geometry.width[geometry::category::kStandard] = 50;  // amin 10 mm, amax 40 mm
  standard.geometry.minCrackSize = 10;
  standard.geometry.maxCrackSize = 40;
  standard.mcs.nominalInitialCrack = 12;
  standard.mcs.nominalFinalCrack = 30;
  const std::string standardFile = Written(standard);
  const struct {
    const std::string* file;
    int line;
    const char* replacement;  // nullptr: the line as it is (the file opens)
    const char* reason;
  } cases[] = {
      {&startFile, 5, " 1  2  0 ",
       "The load-unit factor of the SIF 0 is not 1 (1000 is that of a standard specimen alone)."},
      {&startFile, 5, " 1  2 -1 ",
       "The load-unit factor of the SIF -1 is not 1 (1000 is that of a standard specimen alone)."},
      {&startFile, 5, " 1  2  1000 ",
       "The load-unit factor of the SIF 1000 is not 1 (1000 is that of a standard specimen "
       "alone)."},
      {&standardFile, 5, " 1  2  1 ",
       "The load-unit factor of the SIF 1 is not 1000, that of a standard specimen."},
      {&standardFile, 5, nullptr, ""},
      {&startFile, 48, " 0  1  1  1  1  1 ", "The crack case 0 is outside 1 to 6."},
      {&startFile, 48, " -1  1  1  1  1  1 ", "The crack case -1 is outside 1 to 6."},
      {&startFile, 48, " 7  1  1  1  1  1 ", "The crack case 7 is outside 1 to 6."},
      {&startFile, 30, "\"Linear\"\r 0  1  1 ",
       "The crack-loading point count 0 is not 2, the points of the linear crack loading."},
      {&startFile, 30, "\"Linear\"\r 1  1  1 ",
       "The crack-loading point count 1 is not 2, the points of the linear crack loading."},
      {&startFile, 30, "\"Linear\"\r 5  1  1 ",
       "The crack-loading point count 5 is not 2, the points of the linear crack loading."},
      {&startFile, 49, " .5  8  1  .002  8.001  0  2  1 ",
       "The largest crack size 8.001 mm is outside 0 mm < amax <= 8 mm."},
      {&centreFile, 49, " .5  8  1  .001  1000000  0  2  1 ",
       "The largest crack size 1000000 mm is outside 0 mm < amax <= 800 mm."},
      {&centreFile, 49, " .5  8  1  .001  1E+30  0  2  1 ",
       "The largest crack size 1E+30 mm is outside 0 mm < amax <= 800 mm."},
      {&centreFile, 49, " .5  8  1  .001  800.5  0  2  1 ",
       "The largest crack size 800.5 mm is outside 0 mm < amax <= 800 mm."},
      {&centreFile, 49, nullptr, ""},
      {&standardFile, 49, " 12  30  1  10  40.5  1  1  0 ",
       "The largest crack size 40.5 mm is outside 0 mm < amax <= 40 mm."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line << ": " << c.reason);
    std::vector<std::string> lines = Lines(*c.file);
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line));
    if (c.replacement != nullptr) lines[c.line - 1] = c.replacement;
    PutBytes(Job(), Joined(lines));
    State s;
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, panel_);
    if (c.replacement == nullptr) {
      EXPECT_NE(outcome.status, JobOpenStatus::kRefused) << ::testing::PrintToString(prompter.asked());
      continue;
    }
    EXPECT_EQ(outcome.status, JobOpenStatus::kRefused);
    EXPECT_EQ(prompter.asked(),
              std::vector<Question>{OpenMessage("The Job File is corrupted!\nLine " +
                                                std::to_string(c.line) + ": " + c.reason)});
    EXPECT_EQ(Written(s), before);
  }
}

// The stress ratio and the crack sizes take in a job file what their input boxes take: a
// value outside refuses the job with its value named, so that no run starts from it (R = 1
// gave an infinite life, ai beyond af or the largest crack a life of 0 cycles).
TEST_F(JobFileTest, ValuesTheInputBoxesRefuseAreRefusedWithTheValueNamed) {
  const std::vector<std::string> good = Lines(Written(State()));
  const auto lineAfter = [&good](const std::string& label, std::size_t offset) {
    const auto at = std::find(good.begin(), good.end(), "\"" + label + "\"");
    EXPECT_NE(at, good.end()) << label;
    return static_cast<std::size_t>(at - good.begin()) + offset;
  };
  // The start state: R 0 leads the law line; ai .5 and af 8 lead the crack line, whose
  // limits are .002 and 8 mm.
  const std::size_t lawLine = lineAfter("Material data", 3);
  const std::size_t crackLine = lineAfter("Geometry", 3);
  ASSERT_EQ(good[lawLine].rfind(" 0 ", 0), 0u) << good[lawLine];
  ASSERT_EQ(good[crackLine].rfind(" .5  8 ", 0), 0u) << good[crackLine];
  const struct {
    std::size_t line;
    std::size_t replaced;  // characters of the line's start that give way
    const char* by;
    const char* reason;
  } cases[] = {
      {lawLine, 3, " 1 ", "The stress ratio R 1 is outside -1 <= R < 1."},
      {lawLine, 3, "-5 ", "The stress ratio R -5 is outside -1 <= R < 1."},
      {lawLine, 3, "-1.5 ", "The stress ratio R -1.5 is outside -1 <= R < 1."},
      {crackLine, 7, "-1  8 ", "The initial crack size -1 mm is outside .002 mm <= ai < 8 mm."},
      {crackLine, 7, " 9  8 ", "The initial crack size 9 mm is outside .002 mm <= ai < 8 mm."},
      {crackLine, 7, " 8  8 ", "The initial crack size 8 mm is outside .002 mm <= ai < 8 mm."},
      {crackLine, 7, " 6  5 ",
       "The final crack size 5 mm is outside ai = 6 mm <= af <= 8 mm."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> lines = good;
    lines[c.line] = c.by + lines[c.line].substr(c.replaced);
    PutBytes(Job(), Joined(lines));
    State s = FilledJob();
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    EXPECT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kRefused);
    EXPECT_EQ(prompter.asked(),
              std::vector<Question>{OpenMessage("The Job File is corrupted!\nLine " +
                                                std::to_string(c.line + 1) + ": " + c.reason)});
    EXPECT_EQ(Written(s), before);
  }
  // A final crack above the largest takes the largest in the older layouts, as a commit of the
  // geometry does (files of those layouts hold such cracks); the layout written now never holds
  // one, so there it is refused as the af box refuses it (see the table below).
  {
    std::vector<std::string> lines = good;
    lines[0] = "-2 ";  // the rest of the last line, which layout -2 does not hold, is not read
    lines[crackLine] = " .5  9 " + lines[crackLine].substr(7);
    PutBytes(Job(), Joined(lines));
    State s;
    ScriptedPrompter prompter;
    EXPECT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
    EXPECT_EQ(s.mcs.nominalFinalCrack, 8.0);
    EXPECT_EQ(s.crack.finalCrack, 8.0);
  }
  // The edges of the domains are taken: R -1, ai at the smallest crack, af at the largest.
  for (const auto& edge : {std::pair{lawLine, std::string("-1 ")},
                           std::pair{crackLine, std::string(" .002  8 ")}}) {
    std::vector<std::string> lines = good;
    lines[edge.first] =
        edge.second + lines[edge.first].substr(edge.first == lawLine ? 3 : 7);
    PutBytes(Job(), Joined(lines));
    State s;
    ScriptedPrompter prompter;
    EXPECT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened) << edge.second;
  }

  // Nor is such a state saved: the message names the value and the previous job stays.
  PutBytes(Job(), "previous job");
  State bad;
  bad.material.stressRatio = 1;
  ScriptedPrompter refused;
  EXPECT_FALSE(SaveJobFile(Job(), bad, refused));
  ASSERT_EQ(refused.asked().size(), 1u);
  EXPECT_EQ(refused.asked()[0].text, "The stress ratio R 1 is outside -1 <= R < 1.");
  EXPECT_EQ(Bytes(Job()), "previous job");
}

// Every value a box of the main window refuses is refused in a job file too, by the box's own
// rule (kavro/inputs/domain_rules.h), with the line, the value and the box's refusal named;
// the problem in memory stays as it was. A value just inside opens, and so does one the box
// takes (a mean of 1E+30, an E of 1E+30: their boxes give no upper bound). Not a number, an
// infinity and a number beyond the range are refused wherever they stand. The tests that follow
// hold the cases by topic; they share the start file read here and the run below.
void JobFileTest::FindStartLines(StartLines& found) {
  State walker;  // the gamma box serves the Walker and two-parameter laws
  walker.material.law = engine::growth_law::kWalker;
  walker.material.lawName = "Walker";
  walker.problem.growthLaw = engine::growth_law::kWalker;
  const std::vector<std::string> good = Lines(Written(State()));
  const std::vector<std::string> goodWalker = Lines(Written(walker));
  const auto lineAfter = [&good](const std::string& label, std::size_t offset) {
    const auto at = std::find(good.begin(), good.end(), "\"" + label + "\"");
    EXPECT_NE(at, good.end()) << label;
    return static_cast<std::size_t>(at - good.begin()) + offset;
  };
  // The lines of the start state: K' n' E Sy' nu r; the first two segments (C n K) with their
  // gamma lines; reference, range, mean, lower and upper bound, mode; ai af a/c and the limits.
  const std::size_t kq = lineAfter("Material data", 4);
  const std::size_t segment1 = lineAfter("Material data", 6);
  const std::size_t gamma1 = segment1 + 1;
  const std::size_t segment2 = segment1 + 2;
  const std::size_t loadingLine = lineAfter("Loading data", 3);
  const std::size_t crackLine = lineAfter("Geometry", 3);
  const std::size_t materialLine = lineAfter("Material data", 3);
  const std::size_t mcsLine = lineAfter("Random data", 12);
  const std::size_t codeLine = lineAfter("Geometry", 1);
  const std::size_t linearLine = lineAfter("Crack loading", 2);
  const std::size_t srefLine = lineAfter("Crack loading", 3);
  ASSERT_EQ(good[materialLine].rfind(" 0  6.9E-12  3  4  80  0  .5 ", 0), 0u) << good[materialLine];
  ASSERT_EQ(good[mcsLine], " 1  10000  0  1  .999  1E+30  1 ");
  ASSERT_EQ(good[codeLine], " 2  1  1  1  1  1  1  1 ");
  ASSERT_EQ(good[kq], " 1000  .2  210000  300  .3  .003 ");
  ASSERT_EQ(good[segment1], " 6.9E-12  3  4 ");
  ASSERT_EQ(goodWalker[gamma1], " .5 ");
  ASSERT_EQ(good[segment2], " 4.07E-12  3.2  14 ");
  ASSERT_EQ(good[loadingLine], " 100  100  0  100  100  2 ");
  ASSERT_EQ(good[crackLine].rfind(" .5  8  1  .002  8  0  2 ", 0), 0u) << good[crackLine];
  ASSERT_EQ(good[linearLine], " 0  1  1  1 ");
  ASSERT_EQ(good[srefLine], " 1  1  1  1  50  100 ");
  found = StartLines{.good = good,
                     .goodWalker = goodWalker,
                     .kq = kq,
                     .segment1 = segment1,
                     .gamma1 = gamma1,
                     .segment2 = segment2,
                     .loadingLine = loadingLine,
                     .crackLine = crackLine,
                     .materialLine = materialLine,
                     .mcsLine = mcsLine,
                     .codeLine = codeLine,
                     .linearLine = linearLine,
                     .srefLine = srefLine};
}

void JobFileTest::ExpectEachBoxCase(const StartLines& at, std::span<const BoxCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line + 1) + ": item " + std::to_string(c.item) + " " + c.value);
    std::vector<std::string> lines = c.ofWalker ? at.goodWalker : at.good;
    std::istringstream items(lines[c.line]);
    std::vector<std::string> line{std::istream_iterator<std::string>(items), {}};
    ASSERT_LT(static_cast<std::size_t>(c.item), line.size());
    line[static_cast<std::size_t>(c.item)] = c.value;
    lines[c.line].clear();
    for (const std::string& item : line) lines[c.line] += " " + item + " ";
    PutBytes(Job(), Joined(lines));
    State s = FilledJob();
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    const JobOpenStatus status = OpenJobFile(Job(), s, prompter, panel_).status;
    if (c.reason.empty()) {
      EXPECT_EQ(status, JobOpenStatus::kOpened);
      continue;
    }
    EXPECT_EQ(status, JobOpenStatus::kRefused);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0], OpenMessage("The Job File is corrupted!\nLine " +
                                               std::to_string(c.line + 1) + ": " + c.reason))
        << prompter.asked()[0].text;
    EXPECT_EQ(Written(s), before) << "the problem in memory is unchanged";
  }
}

// The material line, the cyclic-curve window's boxes, the da/dN segments and gamma.
TEST_F(JobFileTest, EveryMaterialValueABoxRefusesIsRefusedWithTheBoxsTextAndItsLine) {
  StartLines at;
  ASSERT_NO_FATAL_FAILURE(FindStartLines(at));
  const std::string bad = "Sorry, Data Incorrect! ";
  const BoxCase cases[] = {
      // R C n Kth Kc of the material line: the C, n and Kth boxes of the shown segment.
      {at.materialLine, 1, "1E+30", "C 1E+30: " + bad + "(C >= 1E-5)"},
      {at.materialLine, 1, "0", "C 0: " + bad + "(C <= 1E-100)"},
      {at.materialLine, 1, "-1", "C -1: " + bad + "(C <= 1E-100)"},
      {at.materialLine, 1, "9.99E-6", ""},
      {at.materialLine, 2, "1", "n 1: " + bad + "(n <= 1)"},
      {at.materialLine, 2, "-1", "n -1: " + bad + "(n <= 1)"},
      {at.materialLine, 2, "1.01", ""},
      {at.materialLine, 3, "-1", "Kth -1: " + bad + "(Kth < 0)"},
      {at.materialLine, 3, "80", "Kth 80: " + bad + "(Kth >= Kc)"},
      {at.materialLine, 4, "4", "Kth 4: " + bad + "(Kth >= Kc)"},  // Kc not above Kth
      {at.materialLine, 4, "4.01", ""},
      // K' n' E Sy' nu r: the boxes of the cyclic-curve window.
      {at.kq, 0, "0", "K' 0: " + bad + "(K' < 1)"},
      {at.kq, 0, "-1", "K' -1: " + bad + "(K' < 1)"},
      {at.kq, 0, "-1E+30", "K' -1E+30: " + bad + "(K' < 1)"},
      {at.kq, 0, "1.5", ""},
      {at.kq, 1, "0", "n' 0: " + bad + "(n' < 0)"},
      {at.kq, 1, "-1", "n' -1: " + bad + "(n' < 0)"},
      {at.kq, 1, "1.01", "n' 1.01: " + bad + "(n' > 1)"},
      {at.kq, 1, "1E+30", "n' 1E+30: " + bad + "(n' > 1)"},
      {at.kq, 1, "1", ""},
      {at.kq, 2, "9999", "E 9999: " + bad + "(E <10000)"},
      {at.kq, 2, "0", "E 0: " + bad + "(E <10000)"},
      {at.kq, 2, "-1E+30", "E -1E+30: " + bad + "(E <10000)"},
      {at.kq, 2, "10000", ""},
      {at.kq, 2, "1E+30", ""},
      {at.kq, 3, "-1", ""},  // the Sy' box takes every value
      {at.kq, 4, "0", "nu 0: " + bad + "(v < 0)"},
      {at.kq, 4, ".51", "nu .51: " + bad + "(v > 0.5)"},
      {at.kq, 4, "1E+30", "nu 1E+30: " + bad + "(v > 0.5)"},
      {at.kq, 4, ".5", ""},
      {at.kq, 5, "0", "r 0: " + bad + "(0 < r <= 0.01mm)"},
      {at.kq, 5, "-1", "r -1: " + bad + "(0 < r <= 0.01mm)"},
      {at.kq, 5, ".011", "r .011: " + bad + "(0 < r <= 0.01mm)"},
      {at.kq, 5, "1E+30", "r 1E+30: " + bad + "(0 < r <= 0.01mm)"},
      {at.kq, 5, ".01", ""},
      // The da/dN segments: the C, n and Kth boxes; later K are transitions, not below 0.
      {at.segment1, 0, "1E-5", "C(1) 1E-05: " + bad + "(C >= 1E-5)"},
      {at.segment1, 0, "1E-100", "C(1) 1E-100: " + bad + "(C <= 1E-100)"},
      {at.segment1, 0, "-1", "C(1) -1: " + bad + "(C <= 1E-100)"},
      {at.segment1, 0, "1E+30", "C(1) 1E+30: " + bad + "(C >= 1E-5)"},
      {at.segment1, 0, "9.99E-6", ""},
      {at.segment1, 1, "1", "n(1) 1: " + bad + "(n <= 1)"},
      {at.segment1, 1, "-1E+30", "n(1) -1E+30: " + bad + "(n <= 1)"},
      {at.segment1, 1, "1.01", ""},
      {at.segment1, 2, "-1", "Kth(1) -1: " + bad + "(Kth < 0)"},
      {at.segment1, 2, "80", "Kth(1) 80: " + bad + "(Kth >= Kc)"},
      {at.segment1, 2, "1E+30", "Kth(1) 1E+30: " + bad + "(Kth >= Kc)"},
      {at.segment1, 2, "0", ""},
      {at.segment2, 0, "1E-4", "C(2) .0001: " + bad + "(C >= 1E-5)"},
      {at.segment2, 1, "0", "n(2) 0: " + bad + "(n <= 1)"},
      {at.segment2, 2, "-1", "Ktr(2) -1: " + bad + "(Ktr < 0)"},
      {at.gamma1, 0, "0", "gamma 0: " + bad + "(Ga <= 0)", true},
      {at.gamma1, 0, "1", "gamma 1: " + bad + "(Ga >= 1)", true},
      {at.gamma1, 0, "-1E+30", "gamma -1E+30: " + bad + "(Ga <= 0)", true},
      {at.gamma1, 0, ".99", "", true},
      {at.gamma1, 0, "0", ""},  // the Paris law has no gamma
  };
  ExpectEachBoxCase(at, cases);
}

// The nominal scaling factor, the loading line and the crack loading's and residual stresses'
// lines.
TEST_F(JobFileTest, EveryLoadingValueABoxRefusesIsRefusedWithTheBoxsTextAndItsLine) {
  StartLines at;
  ASSERT_NO_FATAL_FAILURE(FindStartLines(at));
  const std::string bad = "Sorry, Data Incorrect! ";
  const BoxCase cases[] = {
      // The nominal scaling factor: not 0 and below 10000 in magnitude.
      {at.mcsLine, 6, "1E+30", "the nominal scaling factor 1E+30: " + bad + "(|RSF| to big)"},
      {at.mcsLine, 6, "10000", "the nominal scaling factor 10000: " + bad + "(|RSF| to big)"},
      {at.mcsLine, 6, "9999", ""},
      // The loading line: the range as the SS box takes it; the rest as typed or selected.
      {at.loadingLine, 1, "0", "the range 0: " + bad + " (SS = 0)"},
      {at.loadingLine, 1, "-1", "the range -1: " + bad + " (SS < 0)"},
      {at.loadingLine, 1, "-1E+30", "the range -1E+30: " + bad + " (SS < 0)"},
      {at.loadingLine, 1, "1E+30", ""},
      {at.loadingLine, 4, "0", "the range's upper bound 0: " + bad + " (SS = 0)"},
      {at.loadingLine, 4, "-1", "the range's upper bound -1: " + bad + " (SS < 0)"},
      {at.loadingLine, 2, "-1E+30", ""},
      {at.loadingLine, 2, "1E+30", ""},
      {at.loadingLine, 0, "0", ""},
      // x1 x2 S1/Sref S2/Sref of the linear crack loading: the S boxes take -50 to 50.
      {at.linearLine, 2, "50.01", "S1/Sref 50.01: " + bad + "(|S/Sref| > 50)"},
      {at.linearLine, 2, "-50.01", "S1/Sref -50.01: " + bad + "(|S/Sref| > 50)"},
      {at.linearLine, 2, "1E+30", "S1/Sref 1E+30: " + bad + "(|S/Sref| > 50)"},
      {at.linearLine, 2, "-50", ""},
      {at.linearLine, 3, "50.01", "S2/Sref 50.01: " + bad + "(|S/Sref| > 50)"},
      {at.linearLine, 3, "-1E+30", "S2/Sref -1E+30: " + bad + "(|S/Sref| > 50)"},
      {at.linearLine, 3, "50", ""},
      {at.linearLine, 1, "1E+30", ""},  // no box edits the positions
      // but a straight line must go through them: two finite positions, x1 before x2.
      {at.linearLine, 1, "0", "x2 0: the two points of the linear crack loading (x1 = x2: no gradient)"},
      {at.linearLine, 0, "1", "x2 1: the two points of the linear crack loading (x1 = x2: no gradient)"},
      {at.linearLine, 1, "-.5", "x2 -.5: the two points of the linear crack loading (x2 < x1)"},
      {at.linearLine, 0, "-1E+30", ""},
      {at.linearLine, 0, ".999", ""},
      // Sref of the crack loading: the Sref box takes 1 <= |Sref|, -10000 <= Sref < 10000;
      // the range box sets it to any positive range.
      {at.srefLine, 4, "-10001", "the reference stress Sref -10001: " + bad + "(|Sref| >= 10000)"},
      {at.srefLine, 4, "-.99", "the reference stress Sref -.99: " + bad + "(|Sref| < 1)"},
      {at.srefLine, 4, "0", "the reference stress Sref 0: " + bad + "(|Sref| < 1)"},
      {at.srefLine, 4, "-10000", ""},
      {at.srefLine, 4, "-1", ""},
      {at.srefLine, 4, ".5", ""},
      {at.srefLine, 4, "1E+30", ""},
      // Sref of the residual stresses: the Sref box alone.
      {at.srefLine, 5, "10000", "the residual stresses' Sref 10000: " + bad + "(|Sref| >= 10000)"},
      {at.srefLine, 5, "1E+30", "the residual stresses' Sref 1E+30: " + bad + "(|Sref| >= 10000)"},
      {at.srefLine, 5, "-10001", "the residual stresses' Sref -10001: " + bad + "(|Sref| >= 10000)"},
      {at.srefLine, 5, ".99", "the residual stresses' Sref .99: " + bad + "(|Sref| < 1)"},
      {at.srefLine, 5, "0", "the residual stresses' Sref 0: " + bad + "(|Sref| < 1)"},
      {at.srefLine, 5, "9999", ""},
      {at.srefLine, 5, "-10000", ""},
      {at.srefLine, 5, "1", ""},
  };
  ExpectEachBoxCase(at, cases);
}

// The committed category, the crack line, and not-a-number items wherever they stand.
TEST_F(JobFileTest, EveryCrackValueABoxRefusesAndEveryNonNumberIsRefusedWithItsLine) {
  StartLines at;
  ASSERT_NO_FATAL_FAILURE(FindStartLines(at));
  const std::string bad = "Sorry, Data Incorrect! ";
  const BoxCase cases[] = {
      // The committed category is one the geometry picker commits.
      {at.codeLine, 2, "0", "The component category 0 is outside 1 to 5."},
      {at.codeLine, 3, "0", ""},  // the shown category
      // The crack line: af as its box (the layout written now), a/c and its limits.
      {at.crackLine, 1, "1E+30", "the final crack size 1E+30: " + bad + "(a > 8.0mm)"},
      {at.crackLine, 1, "8.001", "the final crack size 8.001: " + bad + "(a > 8.0mm)"},
      {at.crackLine, 1, "8.0001", ""},
      {at.crackLine, 2, "-1", "the aspect ratio -1: " + bad + "(a/c < 0.0)"},
      {at.crackLine, 2, "2.01", "the aspect ratio 2.01: " + bad + "(a/c > 2.0)"},
      {at.crackLine, 2, "1E+30", "the aspect ratio 1E+30: " + bad + "(a/c > 2.0)"},
      {at.crackLine, 2, "0", ""},
      {at.crackLine, 2, "2", ""},
      {at.crackLine, 5, "-1", "The a/c limits -1 and 2 are outside 0 <= smallest <= largest <= 2."},
      {at.crackLine, 6, "1E+30",
       "The a/c limits 0 and 1E+30 are outside 0 <= smallest <= largest <= 2."},
      {at.crackLine, 6, "1", ""},  // a/c 1 at the largest
      // Not a number, an infinity, a number beyond the range.
      {at.kq, 0, "nan", "item 1 \"nan\": Type mismatch"},
      {at.kq, 2, "inf", "item 3 \"inf\": Type mismatch"},
      {at.kq, 5, "1e400", "item 6 \"1e400\": Overflow"},
      {at.segment1, 0, "1e400", "item 1 \"1e400\": Overflow"},
      {at.segment1, 0, "nan", "item 1 \"nan\": Type mismatch"},
      {at.loadingLine, 2, "1e400", "item 3 \"1e400\": Overflow"},
      {at.loadingLine, 2, "-inf", "item 3 \"-inf\": Type mismatch"},
      {at.crackLine, 2, "nan", "item 3 \"nan\": Type mismatch"},
      {at.crackLine, 1, "1e400", "item 2 \"1e400\": Overflow"},
  };
  ExpectEachBoxCase(at, cases);
}

// The random variables as the random-variable panel takes them, with the panel's own refusal:
// a random slot's C.O.V. from 0.01 to 1, Xmin from 0.01 to 3.5 and not above Xmax, Xmax above
// Xmin and up to 3.5 (a/c: up to 2, the largest a/c of any geometry); a C that follows n its
// correlation constants A below -3 and B not above 0. A slot that is not random is not looked
// at (the start state keeps C.O.V. .1 and limits 1 and 1 in every slot).
TEST_F(JobFileTest, RandomVariablesAreTakenAsThePanelTakesThem) {
  const std::vector<std::string> good = Lines(Written(State()));
  const auto at = std::find(good.begin(), good.end(), "\"Random data\"");
  ASSERT_NE(at, good.end());
  const auto first = static_cast<std::size_t>(at - good.begin()) + 3;  // slot 1
  const std::size_t slotC = first, slotAi = first + 6, slotAc = first + 7, options = first + 10;
  ASSERT_EQ(good[slotAi], " 0  .1  1  1  0  0 ");
  ASSERT_EQ(good[options], " 1  1  1  1  1 -6.63 -1.19 ");
  const std::string bad = "Sorry, Data Incorrect!";
  const struct {
    std::vector<std::pair<std::size_t, const char*>> replaced;
    std::string reason;  // after "Line N: " of the last line replaced; empty: the job opens
  } cases[] = {
      {{{slotAi, " 1  .1  .6  1.4  1  .1 "}}, ""},
      {{{slotAi, " 0  -1  -5  1E+30  1  .1 "}}, ""},  // not random
      {{{slotAi, " 1  -1  .6  1.4  1  .1 "}}, "the C.O.V. of ai -1: C.O.V. out of range (0.01-1.0)."},
      {{{slotAi, " 1  1E+30  .6  1.4  1  .1 "}},
       "the C.O.V. of ai 1E+30: C.O.V. out of range (0.01-1.0)."},
      {{{slotAi, " 1  0  .6  1.4  1  .1 "}}, "the C.O.V. of ai 0: C.O.V. out of range (0.01-1.0)."},
      {{{slotAi, " 1  1  .01  3.5  1  .1 "}}, ""},
      {{{slotAi, " 1  .1  0  1.4  1  .1 "}}, "Xmin of ai 0: Xmin out of range (0.01 - 3.5)."},
      {{{slotAi, " 1  .1  1.5  1.4  1  .1 "}}, "Xmin of ai 1.5: Xmin greater than Xmax."},
      {{{slotAi, " 1  .1  .6  .6  1  .1 "}}, "Xmax of ai .6: Xmax smaller than Xmin."},
      {{{slotAi, " 1  .1  .6  1E+30  1  .1 "}}, "Xmax of ai 1E+30: Xmax out of range (0.01 - 3.5)."},
      {{{slotAc, " 2  .1  .6  2  1  .1 "}}, ""},
      {{{slotAc, " 2  .1  .6  2.01  1  .1 "}}, "Xmax of a/c 2.01: Xmax out of range (0.01 - 2)."},
      {{{slotC, " -1  .1  1  1  0  0 "}}, ""},
      {{{slotC, " -1  .1  1  1  0  0 "}, {options, " 1  1  1  1  1 -3 -1.19 "}},
       "the correlation constant A -3: " + bad},
      {{{slotC, " -1  .1  1  1  0  0 "}, {options, " 1  1  1  1  1 -6.63  .01 "}},
       "the correlation constant B .01: " + bad},
      {{{options, " 1  1  1  1  1  0  1 "}}, ""},  // C does not follow n
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason.empty() ? std::string(c.replaced.back().second) : c.reason);
    std::vector<std::string> lines = good;
    for (const auto& [line, text] : c.replaced) lines[line] = text;
    PutBytes(Job(), Joined(lines));
    State s = FilledJob();
    const std::string before = Written(s);
    ScriptedPrompter prompter;
    const JobOpenStatus status = OpenJobFile(Job(), s, prompter, panel_).status;
    if (c.reason.empty()) {
      EXPECT_EQ(status, JobOpenStatus::kOpened);
      continue;
    }
    EXPECT_EQ(status, JobOpenStatus::kRefused);
    ASSERT_EQ(prompter.asked().size(), 1u);
    EXPECT_EQ(prompter.asked()[0],
              OpenMessage("The Job File is corrupted!\nLine " +
                          std::to_string(c.replaced.back().first + 1) + ": " + c.reason))
        << prompter.asked()[0].text;
    EXPECT_EQ(Written(s), before) << "the problem in memory is unchanged";
  }
}

TEST_F(JobFileTest, AFailedSaveIsReportedAndLeavesNoPartWrittenFile) {
  ScriptedPrompter prompter;
  EXPECT_FALSE(SaveJobFile(folder_ / "no such folder" / "job.prs", State(), prompter));
  const Question pathNotFound{"Path not found", "", Buttons::Ok, Icon::Exclamation, 1};
  EXPECT_EQ(prompter.asked(), std::vector<Question>{pathNotFound});
  EXPECT_EQ(prompter.beeps(), 1u);
  EXPECT_FALSE(fs::exists(folder_ / "no such folder"));

  // A state the reader would refuse is not written; the previous job stays whole.
  PutBytes(Job(), "previous job");
  State bad;
  bad.material.segmentCount = 5;
  ScriptedPrompter refused;
  EXPECT_FALSE(SaveJobFile(Job(), bad, refused));
  ASSERT_EQ(refused.asked().size(), 1u);
  EXPECT_EQ(refused.asked()[0].text, "The da/dN segment count 5 is outside 1 to 4.");
  EXPECT_EQ(Bytes(Job()), "previous job");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "no temporary file left behind";
}

TEST_F(JobFileTest, OpeningAsksBeforeDiscardingUnsavedMaterialDatabaseEdits) {
  UseDatabases();
  State job = FilledJob();
  job.material.source = 1;
  job.material.selectedBatch = 1;
  job.material.selectedSet = 0;
  job.loading.source = 2;
  WriteJobFile(Job(), job);
  const Question question{"Changes in the Material Database will be lost.",
                          "Edit Material Database", Buttons::OkCancel, Icon::Exclamation, 2};

  State s;
  s.materialDatabase.batchCount = 2;
  s.materialDatabase.changed = 1;
  s.materialDatabase.batches[2].batchName = "edited";
  const std::string before = Written(s);
  ScriptedPrompter cancel({Answer::Cancel});
  EXPECT_EQ(OpenJobFile(Job(), s, cancel, panel_).status, JobOpenStatus::kCancelled);
  EXPECT_EQ(cancel.asked(), std::vector<Question>{question});
  EXPECT_EQ(cancel.beeps(), 1u);
  EXPECT_EQ(Written(s), before);
  EXPECT_EQ(s.materialDatabase.batchCount, 2);
  EXPECT_EQ(s.materialDatabase.batches[2].batchName, "edited");

  ScriptedPrompter ok({Answer::Ok});
  EXPECT_EQ(OpenJobFile(Job(), s, ok, panel_).status, JobOpenStatus::kOpened);
  ASSERT_FALSE(ok.asked().empty());
  EXPECT_EQ(ok.asked()[0], question);
  EXPECT_EQ(s.materialDatabase.batchCount, 1) << "the job's database was read";

  // No question without unsaved edits, with an empty database, or for a keyboard material.
  const struct {
    std::int16_t changed, batches, source;
  } quiet[] = {{0, 2, 1}, {1, 0, 1}, {1, 2, 2}};
  for (const auto& q : quiet) {
    job.material.source = q.source;
    WriteJobFile(Job(), job);
    State t;
    t.materialDatabase.changed = q.changed;
    t.materialDatabase.batchCount = q.batches;
    ScriptedPrompter prompter;
    EXPECT_EQ(OpenJobFile(Job(), t, prompter, panel_).status, JobOpenStatus::kOpened);
    EXPECT_TRUE(prompter.asked().empty()) << q.changed << q.batches << q.source;
  }
}

TEST_F(JobFileTest, SmaxAndSminFollowTheRangeOption) {
  const struct {
    std::int16_t rangeMode;
    float mean, smax, smin;
  } cases[] = {
      {range_mode::kMean, 10, 60, -40},      // the mean plus and minus half the range
      {range_mode::kMinimum, -20, 80, -20},  // the minimum and the minimum plus the range
  };
  for (const auto& c : cases) {
    State job;
    job.loading.rangeMode = c.rangeMode;
    job.loading.mean = c.mean;
    job.loading.range = 90;
    job.loading.rangeHigh = 100;
    WriteJobFile(Job(), job);
    State s;
    ScriptedPrompter prompter;
    ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
    EXPECT_EQ(s.loading.smax, c.smax) << c.rangeMode;
    EXPECT_EQ(s.loading.smin, c.smin) << c.rangeMode;
  }
}

TEST_F(JobFileTest, AKeyboardJobLeavesTheLoadingDatabaseInMemoryAlone) {
  State job;
  job.loading.source = 2;
  job.loading.record = 2;
  job.problem.loadingKind = engine::loading_kind::kSpectrum;
  WriteJobFile(Job(), job);
  State s;
  s.loadingDatabase.recordCount = 3;
  s.loadingDatabase.levelCount[2] = 4;
  ScriptedPrompter prompter;
  ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
  EXPECT_EQ(s.problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(s.loadingDatabase.levelCount[2], 4.0f);
  EXPECT_EQ(s.loadingDatabase.recordCount, 3);
  EXPECT_EQ(s.loadingPanel.shownRecord, 2);
}

// --- What Open restores and derives.

// Without the databases the material of the file stays as a keyboard material; the loading
// record is not replaced by another loading: the loading keeps the job's kind without a
// record, its title says what is missing, and it is not ready.
TEST_F(JobFileTest, MissingDatabasesKeepTheFilesMaterialAndLeaveTheLoadingWaitingForItsRecord) {
  State job = FilledJob();
  job.material.source = 1;
  job.loading.source = 1;
  job.loading.record = 2;
  WriteJobFile(Job(), job);
  State s;
  s.loading.record = 4;
  s.ui.loadingReady = true;
  s.materialDatabase.batchCount = 3;
  ScriptedPrompter prompter;
  const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, panel_);
  EXPECT_EQ(outcome.status, JobOpenStatus::kLoadingNotRestored);
  const std::vector<Question> messages{
      {"File not found", "Material Database", Buttons::Ok, Icon::Exclamation, 1},
      OpenMessage("Can't restore the Fatigue Data"),
      {"File not found", "Loading Database", Buttons::Ok, Icon::Exclamation, 1},
      OpenMessage("Can't restore the Loading Data"),
  };
  EXPECT_EQ(prompter.asked(), messages);
  EXPECT_EQ(s.material.source, 2);
  EXPECT_EQ(s.materialDatabase.batchCount, 0);
  EXPECT_EQ(s.material.coefficient, job.material.coefficient) << "the file's material stays";
  EXPECT_EQ(s.loading.source, 1);
  EXPECT_EQ(s.problem.loadingKind, job.problem.loadingKind) << "no constant amplitude instead";
  EXPECT_EQ(s.loading.record, 0);
  EXPECT_FALSE(s.ui.loadingReady);
  EXPECT_TRUE(s.ui.loadingNotRestored);
  EXPECT_EQ(s.loadingDatabase.recordCount, 0);
  EXPECT_EQ(s.loading.title, "??? Missing: record 2 of " + (folder_ / "zebdt.dat").string());
  EXPECT_EQ(s.folders.materialFolder, Folder()) << "the folders of the file are replaced";
  EXPECT_EQ(s.folders.loadingFolder, Folder());
}

TEST_F(JobFileTest, ABatchOrRecordBeyondTheDatabaseCannotBeRestored) {
  UseDatabases();
  State job;
  job.material.source = 1;
  job.material.selectedBatch = 2;  // the database holds one batch
  job.loading.source = 1;
  job.loading.record = 5;  // and three records
  WriteJobFile(Job(), job);
  State s;
  ScriptedPrompter prompter;
  ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kLoadingNotRestored);
  EXPECT_EQ(prompter.asked(),
            (std::vector<Question>{OpenMessage("Can't restore the Fatigue Data"),
                                   OpenMessage("Can't restore the Loading Data")}));
  EXPECT_EQ(s.material.source, 2);
  EXPECT_EQ(s.loading.source, 1);
  EXPECT_EQ(s.problem.loadingKind, job.problem.loadingKind) << "no constant amplitude instead";
  EXPECT_EQ(s.loading.record, 0);
  EXPECT_TRUE(s.ui.loadingNotRestored);
  EXPECT_EQ(s.loading.title, "??? Missing: record 5 of " + (folder_ / "zebdt.dat").string());

  job.material.selectedBatch = 1;
  job.material.selectedSet = 2;  // the batch holds two sets, columns 0 and 1
  job.loading.source = 2;
  WriteJobFile(Job(), job);
  ScriptedPrompter set;
  ASSERT_EQ(OpenJobFile(Job(), s, set, panel_).status, JobOpenStatus::kOpened);
  EXPECT_EQ(set.asked(), std::vector<Question>{OpenMessage("Can't restore the Fatigue Data")});
}

TEST_F(JobFileTest, TheMaterialPanelIsAskedToSelectTheJobsSetAndTheFilesRandomDataStand) {
  UseDatabases();
  State job = FilledJob();
  job.material.source = 1;
  job.material.selectedBatch = 1;
  job.material.selectedSet = 1;
  job.loading.source = 2;
  WriteJobFile(Job(), job);

  struct SelectingPanel final : JobOpenHooks {
    void ReselectMaterial(State& s, rt::Prompter&) override {
      ++calls;
      EXPECT_EQ(s.materialDatabase.batchCount, 1) << "called after the database was read";
      EXPECT_EQ(s.materialDatabase.markedBatch, 1);
      EXPECT_EQ(s.materialDatabase.markedSet, 1);
      s.mcs.slots[1].type = 0;  // the set's random groups
      s.mcs.slots[5].cov = 0.5f;
      s.material.toughness = 91;
    }
    int calls = 0;
  } hooks;
  State s;
  ScriptedPrompter prompter;
  const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, hooks);
  EXPECT_EQ(hooks.calls, 1);
  EXPECT_TRUE(outcome.materialRestored);
  EXPECT_EQ(s.material.toughness, 91.0f);
  EXPECT_EQ(s.mcs.slots[1].type, job.mcs.slots[1].type);
  EXPECT_EQ(s.mcs.slots[5].cov, job.mcs.slots[5].cov);

  // A panel whose Select only switches the shown batch leaves the file's material standing.
  State t;
  t.materialDatabase.shownBatch = 0;
  ScriptedPrompter quiet;
  EXPECT_TRUE(OpenJobFile(Job(), t, quiet, panel_).materialRestored);
  EXPECT_EQ(t.materialDatabase.shownBatch, 1);
  EXPECT_EQ(t.material.toughness, job.material.toughness);
}

TEST_F(JobFileTest, RunTimeErrorsAfterReadingAreReportedAndOpenGoesOn) {
  UseDatabases();
  State job = FilledJob();
  job.material.source = 1;
  job.material.selectedBatch = 1;
  job.material.selectedSet = 0;
  job.loading.source = 2;
  job.geometry.crackCase = 6;
  job.display.lengthFactor = 1.0f / 25.4f;
  WriteJobFile(Job(), job);
  struct FailingPanel final : JobOpenHooks {
    void ReselectMaterial(State&, rt::Prompter&) override {
      throw rt::RuntimeError(rt::RuntimeError::kDeviceIoError);
    }
  } hooks;
  State s;
  ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  const JobOpenOutcome outcome = OpenJobFile(Job(), s, prompter, hooks);
  EXPECT_EQ(outcome.status, JobOpenStatus::kOpened);
  EXPECT_EQ(outcome.reportedErrors, 1);
  EXPECT_EQ(prompter.asked(), std::vector<Question>{OpenMessage("Device I/O error")});
  EXPECT_EQ(prompter.beeps(), 0u);
  // The steps after the failing one ran.
  EXPECT_EQ(s.mcs.slots[2].a, job.mcs.slots[2].a);
  EXPECT_EQ(s.geometry.crackCase, 1);
  EXPECT_EQ(s.display.unitSystem, shell::unit_system::kUs);
}

TEST_F(JobFileTest, OpenDerivesTheWorkingValuesFromTheFile) {
  State job = FilledJob();
  job.material.source = 2;
  job.loading.source = 2;
  job.geometry.crackCase = 6;  // embedded crack
  job.geometry.shownCrackCase = 3;
  WriteJobFile(Job(), job);
  State s;
  ScriptedPrompter prompter;
  ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
  EXPECT_TRUE(prompter.asked().empty());
  // Working growth constants and the law of the problem.
  EXPECT_EQ(s.constants.c, 1.23456789012345e-11);
  EXPECT_EQ(s.constants.n, 3.25f);
  EXPECT_EQ(s.constants.kc, 62.5f);
  EXPECT_EQ(s.constants.kth, 2.75f);
  EXPECT_EQ(s.problem.growthLaw, 3);
  // Geometry.
  EXPECT_EQ(s.geometry.crackCase, 1);
  EXPECT_EQ(s.geometry.shownCrackCase, 1);
  EXPECT_EQ(s.geometry.sketchMode, 1);
  EXPECT_EQ(s.crack.initialCrack, 1.25);
  EXPECT_EQ(s.crack.finalCrack, 20.5);
  EXPECT_EQ(s.crack.initialAspectRatio, 0.6);
  EXPECT_EQ(s.geometry.committedWidth, 250.5);
  EXPECT_EQ(s.geometry.committedThickness, 31.25);
  EXPECT_EQ(s.geometry.cylinderCrackNames[2], "AXIAL") << "external cylinder side";
  // Simulation and tables.
  EXPECT_EQ(s.mcs.scaleFactorInUse, 1.1f);
  EXPECT_EQ(s.tables.displayChoice, 3) << "residual stress accounted for";
  EXPECT_TRUE(s.tables.residSelected);
  EXPECT_EQ(s.tables.residFolder, "/data/res");
  EXPECT_EQ(s.tables.loadFolder, "/data/clo") << "a point table keeps its folder";
  EXPECT_EQ(s.folders.dataFolder, Folder());

  job.problem.residualStress = 1;
  job.tables.crackLoadingType = 1;
  job.tables.crackLoadingS[1] = job.tables.crackLoadingS[2] = 1.0;  // as the linear choice sets
  job.tables.crackLoadingCount = 2;                                  // them, with its two points
  WriteJobFile(Job(), job);
  State t;
  ASSERT_EQ(OpenJobFile(Job(), t, prompter, panel_).status, JobOpenStatus::kOpened);
  EXPECT_EQ(t.tables.residFolder, Folder());
  EXPECT_EQ(t.tables.loadFolder, Folder());
  EXPECT_FALSE(t.tables.residSelected);
  EXPECT_EQ(t.tables.displayChoice, 2);
}

TEST_F(JobFileTest, TheLengthFactorOfTheFileChoosesTheUnitSystem) {
  State job = FilledJob();
  job.material.source = 2;
  job.loading.source = 2;
  job.loading.quantity = "Stress ";
  job.material.exponent = 3.0f;
  job.display.lengthFactor = 1.0f / 25.4f;
  WriteJobFile(Job(), job);
  State s;
  ScriptedPrompter prompter;
  ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
  const shell::DisplaySettings& d = s.display;
  EXPECT_EQ(d.unitSystem, shell::unit_system::kUs);
  EXPECT_EQ(d.stressCaption, "ksi");
  EXPECT_EQ(d.stressCaptionBracketed, "[ksi]");
  EXPECT_EQ(d.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(d.stressFactorCopy, 1.0f / 6.895f);
  EXPECT_EQ(d.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(d.lengthCaption, "in");
  EXPECT_EQ(d.sifLengthCaption, "in");
  EXPECT_EQ(d.sifFactor, 0.9101f);
  // 0.9101^-3 = 1.326578, times 1000 / 25.4.
  EXPECT_NEAR(d.cFactor, 52.2275, 1e-3);
  EXPECT_EQ(d.loadFactor, 1.0f / 9.81f);
  EXPECT_EQ(d.loadCaption, "T");
  EXPECT_EQ(d.loadCaptionBracketed, "[T]");
  // The masks of Settings > Units: an opened job shows its lengths with every digit.
  EXPECT_EQ(d.lengthFormat, "###0.0#####");
  EXPECT_EQ(s.tables.xScale, 1.0f / 25.4f);
  EXPECT_EQ(s.tables.sScale, 1.0f);
  EXPECT_EQ(s.loading.unitCaption, "ksi");
  EXPECT_EQ(s.loading.unitCaptionBracketed, "[ksi]");
  EXPECT_EQ(s.loading.displayFactor, 1.0f / 6.895f);
  EXPECT_EQ(s.loading.loadingToStressFactor, 1.0f);

  // Any length factor but exactly 1 is US; exactly 1 turns a US program back to SI.
  for (const float factor : {0.5f, 1.0001f, 25.4f}) {
    job.display.lengthFactor = factor;
    WriteJobFile(Job(), job);
    State t;
    ASSERT_EQ(OpenJobFile(Job(), t, prompter, panel_).status, JobOpenStatus::kOpened);
    EXPECT_EQ(t.display.unitSystem, shell::unit_system::kUs) << factor;
    EXPECT_EQ(t.display.lengthFactor, 1.0f / 25.4f) << factor;
  }
  job.display.lengthFactor = 1.0f;
  WriteJobFile(Job(), job);
  ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
  EXPECT_EQ(d.unitSystem, shell::unit_system::kSi);
  EXPECT_EQ(d.stressCaption, "MPa");
  EXPECT_EQ(d.stressFactor, 1.0f);
  EXPECT_EQ(d.lengthFactor, 1.0f);
  EXPECT_EQ(d.lengthCaption, "mm");
  EXPECT_EQ(d.sifLengthCaption, "m");
  EXPECT_EQ(d.sifFactor, 1.0f);
  EXPECT_EQ(d.cFactor, 1.0f);
  EXPECT_EQ(d.loadCaption, "kN");
  EXPECT_EQ(d.lengthFormat, "####0.0####");
  EXPECT_EQ(s.tables.xScale, 1.0f);
}

TEST_F(JobFileTest, TheUnitsOfTheLoadingFollowQuantityRecordAndCategory) {
  const struct {
    const char* quantity;
    std::int16_t category;
    std::int32_t recordPoints;
    float displayFactor, stressFactor;
    const char* caption;
  } cases[] = {
      {"Strain ", 2, 0, 5.0f, 1.0f, "\u00B5str"},  // 1e6 / E, E = 200000
      {"Strain ", 2, 4, 1.0f, 0.2f, "\u00B5str"},  // E / 1e6
      {"Stress ", 2, 4, 1.0f, 1.0f, "MPa"},
      {"Strain ", 4, 4, 1.0f, 1.0f, "kN"},  // standard specimen: a load
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.quantity << c.category << "/" << c.recordPoints);
    State job;
    job.loading.source = 2;
    job.loading.record = 3;
    job.loading.quantity = c.quantity;
    job.loading.displayFactor = 77;  // replaced on opening
    job.geometry.category = c.category;
    job.geometry.sifFactor = c.category == geometry::category::kStandard ? 1000 : 1;
    job.material.elasticModulus = 200000;
    WriteJobFile(Job(), job);
    State s;
    s.loadingDatabase.historyPoints[3] = c.recordPoints;
    ScriptedPrompter prompter;
    ASSERT_EQ(OpenJobFile(Job(), s, prompter, panel_).status, JobOpenStatus::kOpened);
    EXPECT_EQ(s.loading.displayFactor, c.displayFactor);
    EXPECT_EQ(s.loading.loadingToStressFactor, c.stressFactor);
    EXPECT_EQ(s.loading.unitCaption, c.caption);
  }
}

// --- The File menu.

TEST_F(JobFileTest, TheFileMenuSavesOpensAndExits) {
  ScriptedDialog dialog;
  ScriptedPrompter prompter;
  State s = FilledJob();
  s.material.source = 2;
  s.loading.source = 2;
  s.problem.loadingKind = engine::loading_kind::kConstant;
  s.folders.jobFolder = Folder();

  // Cancelled dialogs change nothing.
  EXPECT_EQ(JobFileMenu(1, s, prompter, dialog, panel_).action, JobFileMenuAction::kCancelled);
  EXPECT_EQ(JobFileMenu(0, s, prompter, dialog, panel_).action, JobFileMenuAction::kCancelled);
  EXPECT_TRUE(fs::is_empty(folder_));

  // A name typed without extension is used as typed.
  const fs::path sub = folder_ / "jobs";
  fs::create_directories(sub);
  dialog.answers = {sub / "wing"};
  EXPECT_EQ(JobFileMenu(1, s, prompter, dialog, panel_).action, JobFileMenuAction::kSaved);
  EXPECT_TRUE(fs::exists(sub / "wing"));
  EXPECT_EQ(s.folders.jobFolder, sub.string());

  dialog.answers = {sub / "wing"};
  State opened;
  opened.folders.jobFolder = sub.string();
  const JobFileMenuResult result = JobFileMenu(0, opened, prompter, dialog, panel_);
  EXPECT_EQ(result.action, JobFileMenuAction::kOpened);
  EXPECT_EQ(result.path, sub / "wing");
  EXPECT_EQ(opened.dataBox.subject, s.dataBox.subject);

  ASSERT_EQ(dialog.calls.size(), 4u);
  for (const auto& call : dialog.calls) EXPECT_EQ(call.filter, "Kavro Job (*.prs)|*.prs");
  EXPECT_EQ(dialog.calls[0].kind, "save");
  EXPECT_EQ(dialog.calls[0].initialFolder, folder_);
  EXPECT_EQ(dialog.calls[1].kind, "open");
  EXPECT_EQ(dialog.calls[3].initialFolder, sub);
  EXPECT_TRUE(prompter.asked().empty());

  // Any other index is Exit; no dialog is shown.
  for (const std::int16_t index : {2, 3, -1}) {
    EXPECT_EQ(JobFileMenu(index, s, prompter, dialog, panel_).action, JobFileMenuAction::kExit);
  }
  EXPECT_EQ(dialog.calls.size(), 4u);

  // An unreadable choice is refused, a failed save reported.
  PutBytes(sub / "broken.prs", "-3\r\n");
  dialog.answers = {sub / "broken.prs", folder_ / "gone" / "x.prs"};
  EXPECT_EQ(JobFileMenu(0, opened, prompter, dialog, panel_).action, JobFileMenuAction::kOpenRefused);
  EXPECT_EQ(JobFileMenu(1, opened, prompter, dialog, panel_).action, JobFileMenuAction::kSaveFailed);
}

}  // namespace
}  // namespace kavro::loading
