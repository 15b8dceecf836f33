// The K-a table: "kvera.res" against golden files worked out from its layout, the crack sizes of
// its rows (the row at af is never lost, and the readers read every row), the extremes, the
// header of a welded joint, and a file that cannot be written.
//
// The SIF library here answers with simple functions of a whose values are exact in binary, so
// that the numbers of each row can be written down by hand.

#include "kavro/engine/ka_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "kavro/engine/hooks.h"
#include "kavro/engine/tests/data_box_hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/sif_library.h"
#include "kavro/state.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"

namespace kavro::engine {
namespace {

namespace rt = platform::runtime;

// Every solution answers K1, F1, K2, F2 from the functions of the applied table, or of the
// residual table when called with it (recognised by its S column).
class ExactSifLibrary final : public SifLibrary {
 public:
  using Function = std::function<double(double a)>;
  Function k1 = [](double) { return 0.0; };
  Function f1 = [](double) { return 0.0; };
  Function k2 = [](double) { return 0.0; };
  Function f2 = [](double) { return 0.0; };
  Function residualK1 = [](double) { return 0.0; };
  Function residualF1 = [](double) { return 0.0; };
  const double* residualS = nullptr;

#define KAVRO_EXACT_TWELVE(Name)                                                             \
  int Name(double a, double, double, double, double& K1, double& F1, double& K2, double& F2, \
           const double*, const double* S, std::int16_t, std::int16_t) const override {      \
    return Answer(a, S, K1, F1, K2, F2);                                                     \
  }
#define KAVRO_EXACT_THIRTEEN(Name)                                                           \
  int Name(double a, double, double, double, double& K1, double& F1, double& K2, double& F2, \
           const double*, const double* S, std::int16_t, std::int16_t, std::int16_t)         \
      const override {                                                                       \
    return Answer(a, S, K1, F1, K2, F2);                                                     \
  }
  KAVRO_EXACT_TWELVE(SemEllPlate)
  KAVRO_EXACT_TWELVE(EdgeCrack)
  KAVRO_EXACT_TWELVE(CenThrgh)
  KAVRO_EXACT_TWELVE(DblEdgeCrack)
  KAVRO_EXACT_TWELVE(CornCrackOutPlane)
  KAVRO_EXACT_TWELVE(CornCrackInPlane)
  KAVRO_EXACT_TWELVE(Embeded)
  KAVRO_EXACT_TWELVE(DblIntAxial)
  KAVRO_EXACT_TWELVE(ExtAxial)
  KAVRO_EXACT_TWELVE(IntCircumf)
  KAVRO_EXACT_THIRTEEN(IntAxSem)
  KAVRO_EXACT_THIRTEEN(ExtAxSem)
  KAVRO_EXACT_THIRTEEN(IntCircSem)
  KAVRO_EXACT_THIRTEEN(ExtCircSem)
#undef KAVRO_EXACT_TWELVE
#undef KAVRO_EXACT_THIRTEEN

 private:
  int Answer(double a, const double* S, double& K1, double& F1, double& K2, double& F2) const {
    if (residualS != nullptr && S == residualS) {
      K1 = residualK1(a);
      F1 = residualF1(a);
      K2 = 0;
      F2 = 0;
    } else {
      K1 = k1(a);
      F1 = f1(a);
      K2 = k2(a);
      F2 = f2(a);
    }
    return 0;
  }
};

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kavro_ka_table_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder as a work-folder prefix, ending with its separator.
  std::string prefix() const { return path_.string() + "/"; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

std::filesystem::path Golden(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

// A plate crack from a0 to af with a relative crack-loading table of Sref 50.
State PlateTable(std::int16_t crackCase, double a0, double af, float step) {
  State state;
  state.problem.target = target::kKaDiagram;
  state.geometry.category = geometry::category::kPlate;
  state.geometry.crackCase = crackCase;
  state.geometry.twoPointCrack = crackCase == 1 ? 1 : 0;
  state.geometry.sifFactor = 1;
  state.mcs.nominalInitialCrack = a0;
  state.crack.initialCrack = a0;
  state.crack.finalCrack = af;
  state.crack.kaCrackStep = step;
  state.crack.initialAspectRatio = 0.5;
  state.tables.crackLoadingStressMode = crackload::mode::kRelative;
  state.tables.crackLoadingSref = 50.0f;
  state.tables.crackLoadingName = "Linear";
  return state;
}

// Semi-elliptical crack, 1 to 2 mm in steps of 0.25: K1 = 4a, F1 = a/2 + 1/2, K2 = 2a,
// F2 = 1/2 - a/2 per unit stress; with Sref 50 the totals are KA = 200 a and KB = 100 a.
TEST(KaTable, SemiEllipticalCrackMatchesTheGoldenFile) {
  TempFolder folder;
  State state = PlateTable(1, 1.0, 2.0, 0.25f);
  state.dataBox.subject = "Golden K-a";
  state.run.workFolderPrefix = folder.prefix();
  ExactSifLibrary sif;
  sif.k1 = [](double a) { return 4 * a; };
  sif.f1 = [](double a) { return a / 2 + 0.5; };
  sif.k2 = [](double a) { return 2 * a; };
  sif.f2 = [](double a) { return 0.5 - a / 2; };
  testing::DataBoxHooks<RecordingEngineHooks> hooks(state);

  ASSERT_TRUE(WriteKaDiagram(state, hooks, sif));
  EXPECT_EQ(ReadBytes(folder.path() / "kvera.res"), ReadBytes(Golden("ka_semi_elliptical.res")));
  EXPECT_EQ(state.run.resultRowCount, 4);
  EXPECT_EQ(state.result.kaMaxK, 400.0f);
  EXPECT_EQ(state.result.kaMinK, 0.0f);
  EXPECT_EQ(state.result.kaMaxF, 1.5f);
  EXPECT_EQ(state.result.kaMinF, -0.5f);
  EXPECT_EQ(state.result.crackDepth, 2.0);  // the last crack written
  EXPECT_EQ(state.result.crackLength, 4.0);
  EXPECT_EQ(hooks.working, (std::vector<bool>{true, false}));
  EXPECT_TRUE(hooks.scripted().asked().empty());
}

// Edge crack with the back edge constrained, 1 to 4 mm in one step of 3. Absolute crack loading
// (no Sref), residual stress accounted from a relative table of Sref 100, KQ with r = 0.04 mm:
// fq = 1 + 0.5 sqrt(0.04 / a) = 1.1 and 1.05. K1 = 10 a, residual K1 = -a / 20, residual
// F1 = 3/2 - a/2 (the residual call's factors replace the applied ones):
//   a = 1: KA = 1.1 x 10 + 100 x 1.1 x (-0.05) = 5.5,  F = 1
//   a = 4: KA = 1.05 x 40 + 100 x 1.05 x (-0.2) = 21, F = -0.5
TEST(KaTable, EdgeCrackWithResidualStressAndKqMatchesTheGoldenFile) {
  TempFolder folder;
  State state = PlateTable(2, 1.0, 4.0, 3.0f);
  state.dataBox.subject = "Edge crack job";
  state.run.workFolderPrefix = folder.prefix();
  state.geometry.constraint = 2;
  state.geometry.corner = 1;
  state.problem.kqOption = 1;
  state.material.kqLength = 0.04;
  state.problem.residualStress = option::kAccount;
  state.tables.crackLoadingStressMode = crackload::mode::kAbsolute;
  state.tables.crackLoadingSref = 75.0f;
  state.tables.crackLoadingName = "Bending";
  state.tables.residualStressMode = crackload::mode::kRelative;
  state.tables.residualSref = 100.0f;
  state.tables.residualCount = 2;
  ExactSifLibrary sif;
  sif.residualS = state.tables.residualS.data() + 1;
  sif.k1 = [](double a) { return 10 * a; };
  sif.residualK1 = [](double a) { return -a / 20; };
  sif.residualF1 = [](double a) { return 1.5 - a / 2; };
  testing::DataBoxHooks<RecordingEngineHooks> hooks(state);

  ASSERT_TRUE(WriteKaDiagram(state, hooks, sif));
  EXPECT_EQ(ReadBytes(folder.path() / "kvera.res"), ReadBytes(Golden("ka_edge_crack.res")));
  EXPECT_EQ(state.run.resultRowCount, 1);
  EXPECT_EQ(state.result.kaMaxK, 21.0f);
  EXPECT_EQ(state.result.kaMinK, 0.0f);
  EXPECT_EQ(state.result.kaMaxF, 1.0f);
  EXPECT_EQ(state.result.kaMinF, -0.5f);
}

// The crack of every row, read back; the readers read resultRowCount + 1 rows, so the count
// must cover every row written. af - a0 = 10 with da = 4 has the step quotient 2.5: the rows
// a0, a0 + 4, a0 + 8 and af, three steps.
TEST(KaTable, EveryRowUpToTheFinalCrackIsCounted) {
  struct Case {
    double af;
    float step;
    std::vector<double> cracks;
  };
  const Case cases[] = {
      {11.0, 3.0f, {1, 4, 7, 10}},  // a0 + 12 lies beyond af + 1.5
      {11.0, 4.0f, {1, 5, 9, 11}},  // the last row held to af
      {2.0, 4.0f, {1}},             // one row
      {11.0, 5.0f, {1, 6, 11}},     // af reached exactly
      {6.0, 2.0f, {1, 3, 5, 6}},    // 7 is within af + 1: held to af
  };
  ExactSifLibrary sif;
  sif.k1 = [](double a) { return a; };
  sif.f1 = [](double) { return 1.0; };
  for (const Case& c : cases) {
    TempFolder folder;
    State state = PlateTable(2, 1.0, c.af, c.step);
    state.run.workFolderPrefix = folder.prefix();
    NullEngineHooks hooks;
    ASSERT_TRUE(WriteKaDiagram(state, hooks, sif));
    const std::vector<std::string> lines = Lines(ReadBytes(folder.path() / "kvera.res"));
    ASSERT_EQ(lines.size(), 5 + c.cracks.size()) << c.af << " " << c.step;
    std::vector<double> cracks;
    for (std::size_t i = 5; i < lines.size(); ++i) {
      const std::size_t first = lines[i].find_first_not_of(' ');
      cracks.push_back(rt::Val(lines[i].substr(first, lines[i].find(' ', first) - first)));
    }
    EXPECT_EQ(cracks, c.cracks) << c.af << " " << c.step;
    EXPECT_EQ(state.run.resultRowCount + 1, static_cast<std::int32_t>(c.cracks.size()));
    EXPECT_EQ(state.result.crackDepth, c.cracks.back());
  }
}

TEST(KaTable, PositiveTotalsAndFactorsLeaveTheMinimaAtZero) {
  TempFolder folder;
  State state = PlateTable(2, 1.0, 3.0, 1.0f);
  state.run.workFolderPrefix = folder.prefix();
  ExactSifLibrary sif;
  sif.k1 = [](double a) { return a + 1; };
  sif.f1 = [](double a) { return a; };
  NullEngineHooks hooks;
  ASSERT_TRUE(WriteKaDiagram(state, hooks, sif));
  EXPECT_EQ(state.result.kaMaxK, 200.0f);  // 50 x (3 + 1)
  EXPECT_EQ(state.result.kaMinK, 0.0f);
  EXPECT_EQ(state.result.kaMaxF, 3.0f);
  EXPECT_EQ(state.result.kaMinF, 0.0f);
}

// A welded joint: its joint name follows the category, and there is no crack-loading line.
TEST(KaTable, AWeldedJointNamesTheJointAndNoCrackLoading) {
  TempFolder folder;
  State state = PlateTable(1, 1.0, 2.0, 1.0f);
  state.geometry.category = geometry::category::kWeldedJoint;
  state.geometry.joint = 2;
  state.geometry.twoPointCrack = 0;
  state.run.workFolderPrefix = folder.prefix();
  state.dataBox.subject = "Weld";
  testing::DataBoxHooks<NullEngineHooks> hooks(state);
  ASSERT_TRUE(WriteKaDiagram(state, hooks, ExactSifLibrary{}));
  const std::vector<std::string> lines = Lines(ReadBytes(folder.path() / "kvera.res"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "\"Weld\"");
  EXPECT_EQ(lines[1], "WELDED  JOINT");
  EXPECT_EQ(lines[2], "BUTT WELD");
  EXPECT_EQ(lines[3], "SEMI-ELLIPTICAL CRACK ");
  EXPECT_EQ(lines[4], "STRESS [MPa] = 50 ");
  EXPECT_EQ(lines.size(), 7u);  // two rows
}

// The header is read as five text items: a comma in the subject or in the crack-loading table's
// name stays inside its item, and the rows that follow are read as numbers from their start.
TEST(KaTable, CommasInTheHeaderTextsShiftNoItem) {
  TempFolder folder;
  State state = PlateTable(2, 1.0, 2.0, 1.0f);
  state.run.workFolderPrefix = folder.prefix();
  state.dataBox.subject = "Lug \"B\", rev. 2";
  state.tables.crackLoadingName = "Weld toe, FE";
  ExactSifLibrary sif;
  sif.k1 = [](double a) { return a; };
  sif.f1 = [](double) { return 1.0; };
  testing::DataBoxHooks<NullEngineHooks> hooks(state);
  ASSERT_TRUE(WriteKaDiagram(state, hooks, sif));
  rt::TextFileReader in(folder.path() / "kvera.res");
  EXPECT_EQ(in.InputText(), "Lug \"B\", rev. 2");  // a quote is written twice, read as one
  EXPECT_EQ(in.InputText(), "PLATE");
  EXPECT_EQ(in.InputText(), "EDGE CRACK");
  EXPECT_EQ(in.InputText(), "CRACK LOADING: Weld toe, FE");
  EXPECT_EQ(in.InputText(), "STRESS [MPa] = 50");
  // First row: a = 1, KA = Sref x a = 50, Fa = 1.
  EXPECT_EQ(in.InputNumber(), 1.0);
  EXPECT_EQ(in.InputNumber(), 50.0);
  EXPECT_EQ(in.InputNumber(), 1.0);
}

TEST(KaTable, AFileThatCannotBeWrittenIsDeletedAndReported) {
  TempFolder folder;
  ExactSifLibrary sif;
  struct Case {
    const char* name;
    bool missingFolder;
  };
  for (const Case c : {Case{"missing folder", true}, Case{"kvera.res is a folder", false}}) {
    State state = PlateTable(2, 1.0, 2.0, 0.5f);
    state.run.workFolderPrefix = c.missingFolder ? folder.prefix() + "missing/" : folder.prefix();
    if (!c.missingFolder) std::filesystem::create_directory(folder.path() / "kvera.res");
    RecordingEngineHooks hooks;
    EXPECT_FALSE(WriteKaDiagram(state, hooks, sif)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(KaTablePath(state.run))) << c.name;
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << c.name;
    EXPECT_EQ(hooks.scripted().asked()[0].text, "Sorry, can't write the data to file... ");
    EXPECT_EQ(hooks.scripted().asked()[0].title, "  a-K Results");
    EXPECT_EQ(hooks.scripted().asked()[0].icon, rt::Icon::Information);
    EXPECT_EQ(hooks.scripted().beeps(), 1u) << c.name;
    EXPECT_EQ(hooks.working, (std::vector<bool>{true, false})) << c.name;
    EXPECT_EQ(state.run.failure.kind, RunFailureKind::kUnwritable) << c.name;
    EXPECT_EQ(state.run.failure.file, KaTablePath(state.run).string()) << c.name;
  }
  // Without beeps, no beep.
  State quiet = PlateTable(2, 1.0, 2.0, 0.5f);
  quiet.run.workFolderPrefix = folder.prefix() + "missing/";
  RecordingEngineHooks hooks;
  hooks.scripted().SetBeeps(false);
  EXPECT_FALSE(WriteKaDiagram(quiet, hooks, sif));
  EXPECT_EQ(hooks.scripted().beeps(), 0u);
}

TEST(KaTable, TwoPointCracksAndQuantityWords) {
  geometry::ComponentGeometry g;
  g.twoPointCrack = 0;
  g.category = geometry::category::kPlate;
  g.crackCase = 1;
  EXPECT_TRUE(KaTableTwoPoint(g));
  g.crackCase = 5;
  EXPECT_TRUE(KaTableTwoPoint(g));
  g.crackCase = 2;
  EXPECT_FALSE(KaTableTwoPoint(g));
  g.category = geometry::category::kCylinder;
  g.crackCase = 1;
  EXPECT_FALSE(KaTableTwoPoint(g));
  g.twoPointCrack = 1;
  EXPECT_TRUE(KaTableTwoPoint(g));

  State state;
  EXPECT_EQ(KaQuantityWord(state), "STRESS");
  state.loading.quantity = "Strain ";
  EXPECT_EQ(KaQuantityWord(state), "STRAIN");
  state.geometry.category = geometry::category::kStandard;
  EXPECT_EQ(KaQuantityWord(state), "LOAD");
}

}  // namespace
}  // namespace kavro::engine
