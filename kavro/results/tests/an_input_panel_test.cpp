// The input-data panel of the a-N diagram: headings and values by the loading kind, the
// category, the growth law and the residual stress of the file's header, the C factor of US
// units, and the separator lines across the whole panel picture on the screen.
#include "kavro/results/an_input_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;

std::vector<std::string> Texts(const reports::AnResultsHeader& h,
                               const shell::DisplaySettings& display = {}) {
  draw::RecordingTarget t(draw::TargetKind::ScreenPicture, 2800, 6000);
  const AnDiagramLayout layout = ScreenAnLayout(9000, 6000, 3000, 1, 1);
  DrawAnInputPanel(t, h, layout, display);
  std::vector<std::string> out;
  for (const draw::TextOp& op : t.texts()) out.push_back(op.text);
  return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts) {
    if (t == text) return true;
  }
  return false;
}

reports::AnResultsHeader Paris() {
  reports::AnResultsHeader h;
  h.subjectText = "Plate test";
  h.loadingKind = 3;
  h.maxStress = 200;
  h.minStress = 20;
  h.pointOrLevelCount = 1;
  h.materialName = "Steel";
  h.lawCode = 0;
  h.stressRatio = 0.1f;
  h.fractureToughness = 80;
  h.categoryCode = 1;
  h.crackLoadS1 = 1;
  h.crackLoadS2 = 0.5f;
  h.crackLoadingKind = 1;
  h.residualOption = 1;
  h.residualSref = 150;
  h.segmentCount = 1;
  h.coefficients[1] = 1e-11f;
  h.exponents[1] = 3;
  h.thresholds[1] = 4;
  return h;
}

TEST(AnInputPanel, HeadingsAndValuesOfTheJob) {
  const auto texts = Texts(Paris());
  for (const char* text :
       {"Loading: Spectrum", "Material: da/dN-data", "Analysis Options", "Crack Loading",
        "Plate test", "Smax = 200.0 MPa", "Smin  = 20.0 MPa", "Levels:  1", "Steel",
        "( Paris - m/cyc,MPa )", "C =  ", "1.0E-11", "n  =  3.0", "R   =  0.1", "Kth = 4.0",
        "Kc =  80.0 ", "LINEAR (1.0, 0.5)"}) {
    EXPECT_TRUE(Has(texts, text)) << text;
  }
  // No residual stress: no "& ReStr: " and no "Sref = " whatever Sref holds.
  for (const std::string& t : texts) EXPECT_EQ(t.find("ReStr"), std::string::npos);
  for (const std::string& t : texts) EXPECT_EQ(t.find("Sref"), std::string::npos);
}

TEST(AnInputPanel, ByLawCategoryAndResidualStress) {
  reports::AnResultsHeader twoParam = Paris();
  twoParam.lawCode = 3;
  twoParam.segmentCount = 2;
  twoParam.exponents = {0, 2.5f, 3.5f, 0, 0};
  twoParam.extraConstants = {0, 0.5f, 0.25f, 0, 0};
  const auto t2 = Texts(twoParam);
  EXPECT_TRUE(Has(t2, "( 2-Param - m/cyc,MPa )"));
  EXPECT_TRUE(Has(t2, "Ga =  2.5/3.5"));
  EXPECT_TRUE(Has(t2, "p =  0.5/0.25"));

  reports::AnResultsHeader specimen = Paris();
  specimen.categoryCode = 4;
  specimen.maxStress = 10;
  const auto t4 = Texts(specimen);
  EXPECT_TRUE(Has(t4, "Specimen Loading"));
  EXPECT_TRUE(Has(t4, "TENSION"));
  EXPECT_TRUE(Has(t4, "Fmax = 10.0 kN"));

  reports::AnResultsHeader history = Paris();
  history.loadingKind = 1;
  history.residualOption = 2;
  history.residualText = "weld";
  const auto t1 = Texts(history);
  EXPECT_TRUE(Has(t1, "Loading: History"));
  EXPECT_TRUE(Has(t1, "Points:  1"));
  EXPECT_TRUE(Has(t1, "& ReStr: weld"));
  EXPECT_TRUE(Has(t1, "Sref = 150.0 MPa"));

  for (const auto& [code, name] : std::vector<std::pair<int, std::string>>{
           {0, "Paris"}, {1, "Forman"}, {2, "Walker"}, {3, "2-Param"}, {7, "Custom"}}) {
    EXPECT_EQ(GrowthLawName(code), name);
  }
}

TEST(AnInputPanel, CoefficientInUsUnits) {
  shell::DisplaySettings us;
  us.lengthFactor = 1 / 25.4f;
  us.sifFactor = 0.9101f;
  us.stressCaption = "ksi";
  us.sifLengthCaption = "in";
  const auto texts = Texts(Paris(), us);
  EXPECT_TRUE(Has(texts, "( Paris - in/cyc,ksi )"));
  // 1E-11 m/cycle per (MPa sqrt m)^3 shown per inch with ksi sqrt(in): da/dN in inches is
  // 1000 / 25.4 = 39.3701 times that in metres, and (MPa sqrt m)^-3 is (ksi sqrt in / 0.9101)^-3,
  // so C = 1E-11 x 39.3701 / 0.9101^3 = 1E-11 x 39.3701 / 0.753833 = 5.2226E-10, through
  // "0.0##E+0#" 5.223E-10 (the C box of the main window shows the same).
  EXPECT_TRUE(Has(texts, "5.223E-10"));
}

// A two-segment two-parameter job written to an a-N results file by the engine's writer and
// read back: after the law code 3 the writer puts the p of segment 1 once per segment, each in
// the program's number form (a blank before a value that is not negative) with nothing between
// them, " 2 2" for p = 2; the p of segment 2 never reaches the file. Each value reads back on
// its own, not run together as 22 ("2 2") or 1.51 ("1.5 1.5").
TEST(AnInputPanel, TwoParameterPReadsBackFromTheFile) {
  struct Case {
    float p1, p2;
    std::string written;
    float read;
    std::string shown;
  };
  const Case cases[] = {
      {2.0f, 1.5f, " 2 2", 2.0f, "p =  2.0/2.0"},
      {1.5f, 2.0f, " 1.5 1.5", 1.5f, "p =  1.5/1.5"},
      {-0.5f, 0.5f, "-.5-.5", -0.5f, "p =  -0.5/-0.5"},
  };
  for (const Case& c : cases) {
    State state;
    state.problem.growthLaw = 3;
    state.material.law = 3;
    state.material.segmentCount = 2;
    state.material.segmentGamma = {0, c.p1, c.p2, 0, 0};
    const std::string text = engine::AnResultsHeader(state, state.dataBox.subject) +
                             engine::AnResultsPreRow(state) + engine::AnResultsTerminatingRow();
    EXPECT_NE(text.find(" 3 " + c.written + "\r\n"), std::string::npos) << c.written;
    reports::testing::ScratchFolder folder;
    const auto path = folder / "twoparam.pro";
    reports::testing::WriteBytes(path, text);
    const reports::AnResultsFile file = reports::ReadAnResultsFile(path, {});
    ASSERT_TRUE(file.accepted) << file.message;
    const reports::AnResultsHeader& h = file.header;
    EXPECT_EQ(h.segmentCount, 2);
    EXPECT_EQ(h.extraConstants[1], c.read) << c.written;
    EXPECT_EQ(h.extraConstants[2], c.read) << c.written;
    EXPECT_EQ(h.extraConstants[3], 0.0f) << c.written;
    EXPECT_TRUE(Has(Texts(h), c.shown)) << c.written;
  }
}

TEST(AnInputPanel, SeparatorsSpanThePanelPicture) {
  draw::RecordingTarget t(draw::TargetKind::ScreenPicture, 2800, 6000);
  const AnDiagramLayout layout = ScreenAnLayout(9000, 6000, 3000, 1, 1);
  DrawAnInputPanel(t, Paris(), layout, {});
  const auto lines = t.lines();
  ASSERT_EQ(lines.size(), 4u);
  const double hd = layout.diagramHeight;
  const double heights[] = {0.807 * hd, 0.43 * hd, 0.29 * hd, 0.09 * hd};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(lines[i].x1, 0);
    EXPECT_DOUBLE_EQ(lines[i].x2, 2800);
    EXPECT_DOUBLE_EQ(lines[i].y1, heights[i]);
  }
}

}  // namespace
}  // namespace kavro::results
