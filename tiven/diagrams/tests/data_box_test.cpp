// The data box: its screen layout over the records (captions, boxes, rows by the options) and
// the page that prints the captions the layout left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/draw/recording_target.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

using platform::draw::RecordingTarget;
using platform::draw::TargetKind;

State StartupState() {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  engine::SetOptionTags(s.problem);
  return s;
}

// Client 12000 x 8400: the frame is 6000 x 4200, every label at W/12 = 500, rows in H/10 = 420.
constexpr double kRow = 420;

TEST(DataBoxScreen, StartupLayoutTensionSingleCase) {
  State s = StartupState();
  s.notch.ktMax = 2;
  ControlStore c;
  RecordingTarget pic;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_EQ(c.Caption("Subj"), "SUBJECT:           ");
  EXPECT_NEAR(c.Top("Subj"), 4200 / 16.0, 1e-9);
  EXPECT_NEAR(c.Left("Subjt"), 500 + 1580, 1e-9);
  EXPECT_NEAR(c.Left("Loadt"), 500 + 1570, 1e-9);
  EXPECT_EQ(c.Text("Materialt"), "???");
  EXPECT_EQ(c.Caption("End_limit_mod"), "Modified Strain-Life Curve:       No");
  EXPECT_EQ(c.Caption("AnalOpt"), "Analysis Options:      Nom-SS/PSS/Neuber/Morrow");
  // Tension: Lo and Ro hidden at 3.4 and 3.9; Kt at 5.3, Sr at 6.1, result at 8.
  EXPECT_FALSE(c.Visible("DTFf(0)"));
  EXPECT_NEAR(c.Top("DTFf(0)"), 3.4 * kRow, 1e-9);
  EXPECT_NEAR(c.Top("SCF(0)"), 5.3 * kRow, 1e-9);
  EXPECT_NEAR(c.Top("ResStr(0)"), 6.1 * kRow, 1e-9);
  EXPECT_NEAR(c.Top("Result"), 8 * kRow, 1e-9);
  EXPECT_EQ(c.Caption("SCF(0)"), "Stress Concentr. Factor:            Kt = 2.0");
  EXPECT_EQ(c.Text("SCFt(0)"), "2.0");
  EXPECT_NEAR(c.Width("SCFt(0)"), 330, 1e-9);
  EXPECT_TRUE(c.Visible("SCF(0)"));
  EXPECT_FALSE(c.Visible("SCF(1)"));
  EXPECT_FALSE(c.Visible("ResStr(1)"));
  EXPECT_EQ(c.Caption("ResStr(0)"), "Residual Stress:                          Sr = 0.0  MPa");
  // Sr 0: the box is half a character narrower ("0.0": 2.5 characters).
  EXPECT_NEAR(c.Width("REsStrt(0)"), 250, 1e-9);
  EXPECT_FALSE(c.Visible("SCF_distr"));
  EXPECT_FALSE(c.Get("mnu_calculations").enabled);
}

// The title boxes as the data box is drawn: as wide as a title (3000 twips on the design
// window, times the width factor), but ending inside the picture (5760 twips of the 6000-twip
// frame) as far from its right edge as the rows start from its left (500).
TEST(DataBoxScreen, TitleBoxesAsWideAsATitleInsideThePicture) {
  const struct {
    float horizontalFactor;
    double subject, titles;  // twips: Subjt at 2080, Loadt and Materialt at 2070
  } cases[] = {{1, 3000, 3000}, {0.8f, 2400, 2400}, {1.5f, 5760 - 2080 - 500, 5760 - 2070 - 500}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.horizontalFactor);
    State s = StartupState();
    s.display.horizontalFactor = k.horizontalFactor;
    ControlStore c;
    RecordingTarget pic;
    ShowDataBoxNotch(pic, s, c);
    EXPECT_NEAR(c.Width("Subjt"), k.subject, 1e-3);
    EXPECT_NEAR(c.Width("Loadt"), k.titles, 1e-3);
    EXPECT_NEAR(c.Width("Materialt"), k.titles, 1e-3);
  }
}

TEST(DataBoxScreen, LevelsMasterCurvesAndPads) {
  // Local level: no Kt row, Kt and nominal Kt 1.
  State s = StartupState();
  s.problem.analysisLevel = engine::analysis_level::kLocalElastic;
  ControlStore c;
  RecordingTarget pic;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_FALSE(c.Visible("SCF(0)"));
  EXPECT_EQ(s.notch.ktMax, 1);
  EXPECT_EQ(s.randomVariables.nominalKt, 1);

  // Master curve over Kt with entered Kt 2 below Kt minimum 3; bending; small screen.
  s = StartupState();
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kStressConcentration;
  s.problem.sectionLoading = engine::section_loading::kBending;
  s.notch.ktMax = 2;
  s.notch.ktMin = 3;
  s.display.horizontalFactor = 0.9f;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_EQ(s.notch.ktMax, 3);
  EXPECT_EQ(c.Caption("SCF(0)"), "Max. Stress Concentr. Factor:   Kt = 3.0");
  EXPECT_TRUE(c.Visible("SCF(1)"));
  EXPECT_NEAR(c.Top("SCF(1)"), 5.9 * kRow, 1e-9);
  EXPECT_NEAR(c.Top("SCF(0)"), 6.4 * kRow, 1e-9);
  EXPECT_NEAR(c.Top("ResStr(0)"), 7.2 * kRow, 1e-9);
  EXPECT_TRUE(c.Visible("DTFf(0)"));
  EXPECT_EQ(c.Caption("DTFf(0)"), "Dist. Neutral Axis - Notch Tip: Lo = 10.0  mm");
  // 19 blanks after the 17 characters of the name, then the pad of four.
  EXPECT_EQ(c.Caption("DTFf(1)"), "Notch Tip Radius:" + std::string(19 + 4, ' ') + "Ro = 0.1  mm");

  // Master curve over the residual stress: entered Sr raised to Sr; US units.
  s = StartupState();
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kResidualStress;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  s.notch.residualStress = 68.95f;
  s.notch.residualStressMin = 0;
  s.notch.residualStressMax = 137.9f;
  s.display.stressFactor = 1 / 6.895f;
  s.display.stressUnit = "ksi";
  ShowDataBoxNotch(pic, s, c);
  EXPECT_EQ(s.notch.residualStressMin, 68.95f);
  EXPECT_EQ(c.Caption("ResStr(0)"), "Min.  Residual Stress:                 Sr = 10.0  ksi");
  EXPECT_EQ(c.Caption("ResStr(1)"), "Max. Residual Stress:                 Sr = 20.0  ksi");
  EXPECT_TRUE(c.Visible("REsStrt(1)"));
  EXPECT_TRUE(c.Visible("Sr_distr"));
  // Tags 200 f right of the end of the Sr caption, at the Sr and Kt rows.
  EXPECT_NEAR(c.Left("Sr_distr"), 500 + 53 * 100 + 200, 1e-9);
  EXPECT_EQ(c.Top("SCF_distr"), c.Top("SCF(0)"));
}

// The title boxes are locked while their record came from a database.
TEST(DataBoxScreen, TitleBoxesLockedForDatabaseRecords) {
  State s = StartupState();
  ControlStore c;
  RecordingTarget pic;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_FALSE(c.Get("Materialt").locked);
  EXPECT_FALSE(c.Get("Loadt").locked);
  s.material.source = 1;
  s.loading.record = 3;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_TRUE(c.Get("Materialt").locked);
  EXPECT_TRUE(c.Get("Loadt").locked);
  s.material.source = 2;
  ShowDataBoxNotch(pic, s, c);
  EXPECT_FALSE(c.Get("Materialt").locked);
}

// The page: the box in the bottom-right quarter, each line at its fraction of h.
TEST(DataBoxPage, LinesByLevelAndLoading) {
  struct Case {
    std::int16_t level, section, run;
    float nominalKt, sr;
    std::vector<std::pair<std::string, double>> lines;  // text start and y / h
  };
  const std::string title = "SUBJECT:           ???";
  const Case cases[] = {
      {1, engine::section_loading::kTension, 1, 3, 0,
       {{"Kt", 0.45}, {"Sr", 0.26 + 0.055}}},
      {2, engine::section_loading::kBending, 1, 3, 0,
       {{"Lo", 0.48}, {"Ro", 0.42}, {"Sr", 0.26}}},
      {3, engine::section_loading::kBending, 1, 3, 0, {{"Sr", 0.26 + 0.055}}},
      {1, engine::section_loading::kBending, 2, 2.5f, 100,
       {{"Lo", 0.48}, {"Ro", 0.42}, {"Kt+", 0.34}, {"Sr+", 0.26}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level * 10 + k.section);
    State s = StartupState();
    s.problem.analysisLevel = k.level;
    s.problem.sectionLoading = k.section;
    s.problem.runKind = k.run;
    s.randomVariables.nominalKt = k.nominalKt;
    s.notch.residualStress = k.sr;
    ControlStore c;
    for (const char* n : {"frm_DBox", "Subj", "Load", "Material", "End_limit_mod", "AnalOpt",
                          "DTFf(0)", "DTFf(1)", "SCF(0)", "ResStr(0)", "Result", "SCF_distr",
                          "Sr_distr"}) {
      c[n].caption = n;
    }
    c["Subj"].caption = "SUBJECT:           ";
    RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
    PrintDataBoxNotch(page, s, c);
    const DiagramGeometry g = PageGeometry(15840, 12240, Column::Right, Row::Bottom);
    const auto texts = page.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "frm_DBox");
    EXPECT_EQ(texts[2].text, title);
    EXPECT_NEAR(texts[2].x, g.w / 12, 1e-9);
    EXPECT_NEAR(texts[2].y, 0.93 * g.h, 1e-9);
    EXPECT_EQ(texts[6].text, "AnalOpt");
    EXPECT_NEAR(texts[6].y, 0.56 * g.h, 1e-9);
    std::vector<std::pair<std::string, double>> got;
    for (std::size_t i = 7; i + 1 < texts.size(); ++i) {
      const std::string& t = texts[i].text;
      if (t == "  ") continue;
      if (t == "SCF_distr") { got.back().first += "+"; continue; }
      if (t == "Sr_distr") { got.back().first += "+"; continue; }
      const std::string key = t == "DTFf(0)" ? "Lo" : t == "DTFf(1)" ? "Ro"
                              : t == "SCF(0)" ? "Kt" : "Sr";
      got.push_back({key, texts[i].y / g.h});
    }
    ASSERT_EQ(got.size(), k.lines.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, k.lines[i].first);
      EXPECT_NEAR(got[i].second, k.lines[i].second, 1e-9);
    }
    EXPECT_EQ(texts.back().text, "Result");
    EXPECT_TRUE(texts.back().font.bold);
    EXPECT_NEAR(texts.back().y, 0.15 * g.h, 1e-9);
  }
}

// The page: a title longer than the box ends in "..." before the box's right edge, with the
// margin the lines keep on the left (w / 12); a title that fits is printed whole. The
// recording target's characters are of one width: the printed line is counted by hand.
TEST(DataBoxPage, LongTitlesStayInsideTheBox) {
  State s = StartupState();
  s.problem.subject = std::string(300, 'S');
  s.loading.title = "Load";
  s.material.name = std::string(120, 'M');
  ControlStore c;
  for (const char* n : {"frm_DBox", "End_limit_mod", "AnalOpt", "SCF(0)", "ResStr(0)",
                        "Result"}) {
    c[n].caption = n;
  }
  c["Subj"].caption = "SUBJECT:           ";
  c["Load"].caption = "Loading:              ";
  c["Material"].caption = "Material:              ";
  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  PrintDataBoxNotch(page, s, c);
  const DiagramGeometry g = PageGeometry(15840, 12240, Column::Right, Row::Bottom);
  const auto texts = page.texts();
  ASSERT_GE(texts.size(), 5u);
  // The page's font: one width for every character, in user units.
  const double character = page.TextWidth("S");
  const double room = g.w - 2 * (g.w / 12);
  const struct {
    std::size_t index;
    std::string caption, title;
    bool whole;
  } lines[] = {{2, "SUBJECT:           ", s.problem.subject, false},
               {3, "Loading:              ", "Load", true},
               {4, "Material:              ", s.material.name, false}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.caption);
    const std::string& printed = texts[l.index].text;
    ASSERT_EQ(printed.rfind(l.caption, 0), 0u);
    if (l.whole) {
      EXPECT_EQ(printed, l.caption + l.title);
      continue;
    }
    // As many characters as the room holds: the caption, a start of the title, "...".
    const auto count = static_cast<std::size_t>(std::floor(room / character + 1e-9));
    ASSERT_LT(l.caption.size() + 3, count);
    EXPECT_EQ(printed, l.caption + l.title.substr(0, count - l.caption.size() - 3) + "...");
    EXPECT_LE(texts[l.index].x + page.TextWidth(printed), g.w - g.w / 12 + 1e-9);
  }
}

}  // namespace
}  // namespace tiven::diagrams
