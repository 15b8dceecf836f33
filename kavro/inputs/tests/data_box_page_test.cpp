// The data box on a page: the box geometry for the printer page and the hidden picture, the
// framed caption, and the lines of each target.
#include "kavro/inputs/data_box_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::inputs {
namespace {

namespace draw = platform::draw;

TEST(DataBoxPageGeometry, PrinterBandsAndHiddenPicture) {
  State state;
  state.display.fontFactor = 1.25f;
  struct Case {
    const char* name;
    draw::TargetKind kind;
    double wp, hp;
    std::int16_t loadingKind;
    DataBoxPageBox expected;
  };
  const Case cases[] = {
      // r = 0.75: Wp / 2.45 wide, 0.7 of that high, at 0.52 Wp.
      {"ratio 0.75", draw::TargetKind::PrinterPage, 16000, 12000, 3,
       {16000 / 2.45, 0.7 * 16000 / 2.45, 8320, 1200, 1}},
      // r = 0.72 and 0.70 exactly: the middle band.
      {"ratio 0.72", draw::TargetKind::PrinterPage, 10000, 7200, 3,
       {4000, 7200 / 2.6, 5100, 720, 1}},
      {"ratio 0.70", draw::TargetKind::PrinterPage, 10000, 7000, 3,
       {4000, 7000 / 2.6, 5100, 700, 1}},
      // r = 0.6: Hp / 2.6 high, 1 / 0.7 of that wide, at 0.442 Wp.
      {"ratio 0.6", draw::TargetKind::PrinterPage, 10000, 6000, 3,
       {6000 / 2.6 / 0.7, 6000 / 2.6, 4420, 600, 1}},
      // Hidden picture: fixed shares and the font scale factor; loading kind 4 moves it left.
      {"picture", draw::TargetKind::Bitmap, 12000, 9000, 3,
       {12000 / 2.04, 9000 / 2.09, 0.5051 * 12000, 45, 1.25}},
      {"picture, kind 4", draw::TargetKind::Bitmap, 12000, 9000, 4,
       {12000 / 2.04, 9000 / 2.09, 0.2551 * 12000, 45, 1.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.problem.loadingKind = c.loadingKind;
    const DataBoxPageBox b = DataBoxPageGeometry(state, c.kind, c.wp, c.hp, c.hp / c.wp);
    EXPECT_NEAR(b.width, c.expected.width, 1e-6);
    EXPECT_NEAR(b.height, c.expected.height, 1e-6);
    EXPECT_NEAR(b.left, c.expected.left, 1e-6);
    EXPECT_NEAR(b.bottom, c.expected.bottom, 1e-6);
    EXPECT_NEAR(b.font, c.expected.font, 1e-6);
  }
}

// The texts printed, with their positions in box coordinates.
struct Printed {
  double x, y;
  std::string text;
  bool bold;
};

std::vector<Printed> Texts(const draw::RecordingTarget& t) {
  std::vector<Printed> out;
  for (const draw::TextOp& op : t.texts()) out.push_back({op.x, op.y, op.text, op.font.bold});
  return out;
}

const Printed* Find(const std::vector<Printed>& texts, const std::string& text) {
  for (const Printed& p : texts) {
    if (p.text == text) return &p;
  }
  return nullptr;
}

DataBoxTexts GrowthTexts() {
  DataBoxTexts t;
  t.crackLoading = "Crack Loading:       Linear (1.0,1.0)";
  t.crackA0 = "Initial Crack:     ai  [mm] =  ";
  t.crackAT0 = "3.0";
  t.crackA1 = "Final Crack:      af  [mm] =  ";
  t.crackAT1 = "8.002";
  t.crackAc0 = "a/c =  ";
  t.crackAcT = "1.0";
  t.crackAc1 = "a/c =  0.786";
  t.acr0 = "Critical Crack Size:   a [mm] ";
  t.acr1 = "= 3.25 (BF)";
  t.step = "Step:                da  [mm] =  ";
  t.stepT = "0.375";
  t.result = "Fatigue life:   4.186E+6 [cyc] ";
  return t;
}

class PrintDataBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    state_.dataBox.subject = "Example: surface crack in a 10 mm plate";
    state_.loading.title = "Constant amplitude, 100 MPa range";
    state_.material.title = "Ferrite-pearlite steel";
    state_.material.lawName = "Paris";
    state_.problem.loadingOptionTag = "R-R";
    state_.problem.growthModeTag = "/da";
    state_.problem.meanStressTag = "MSE(+)";
  }
  // A printer page of ratio 0.75: box 16000 / 2.45 wide, 0.7 of that high.
  std::vector<Printed> Print() {
    PrintDataBox(page_, state_, GrowthTexts());
    return Texts(page_);
  }
  State state_;
  draw::RecordingTarget page_{draw::TargetKind::PrinterPage, 16000, 12000};
  const double w_ = 16000 / 2.45;
  const double h_ = 0.7 * w_;
};

TEST_F(PrintDataBoxTest, FrameWithCaptionOnItsTopEdge) {
  const std::vector<Printed> texts = Print();
  // Box from the page's 0.52 Wp and 0.1 Hp from the bottom: user (0, 0) is that corner.
  EXPECT_DOUBLE_EQ(page_.ScaleLeft(), -8320);
  EXPECT_DOUBLE_EQ(page_.ScaleTop(), 12000 - 1200);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Miscellanea");
  EXPECT_NEAR(texts[0].x, 0.1 * w_ - 300, 1e-9);
  EXPECT_NEAR(texts[0].y, h_ + 100, 1e-9);
  EXPECT_EQ(texts[1].text, "Miscellanea");
  const std::vector<draw::LineOp> lines = page_.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, draw::LineKind::Box);
  EXPECT_NEAR(lines[0].x2, w_, 1e-9);
  EXPECT_NEAR(lines[0].y2, h_, 1e-9);
  // The white cut behind the caption, from 350 left of the caption's start on the top edge.
  EXPECT_EQ(lines[1].color, 0xFFFFFFu);
  EXPECT_NEAR(lines[1].x1, 0.1 * w_ - 350, 1e-9);
  EXPECT_NEAR(lines[1].y1, h_, 1e-9);
}

TEST_F(PrintDataBoxTest, CrackGrowthRows) {
  state_.problem.target = engine::target::kCrackGrowth;
  state_.geometry.twoPointCrack = 1;
  const std::vector<Printed> texts = Print();
  const double x = w_ / 15;
  struct Row {
    std::string text;
    double x, y;
    bool bold;
  };
  const Row rows[] = {
      {"Subject:           ", x, 0.9 * h_, false},
      {"Loading:           ", x, 0.8 * h_, false},
      {"Material:         ", x, 0.7 * h_, false},
      {"Crack Loading:       Linear (1.0,1.0)", x, 0.6 * h_, false},
      {"Analysis Option:      Paris/R-R/da/MSE(+)", x, 0.5 * h_, false},
      {"Initial Crack:     ai  [mm] =  3.0  ", x, 0.4 * h_, false},
      {"Final Crack:      af  [mm] =  8.002", x, 0.3 * h_, false},
      {"a/c =  1.0  ", x + 3800, 0.4 * h_, false},
      {"a/c =  0.786", x + 3800, 0.3 * h_, false},
      {"Fatigue life:   4.186E+6 [cyc] ", x, 0.15 * h_, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const Printed* p = Find(texts, r.text);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x, r.x, 1e-9);
    EXPECT_NEAR(p->y, r.y, 1e-9);
    EXPECT_EQ(p->bold, r.bold);
  }
  // The titles follow their heads in the tab columns 25 and 26 (column width: the digit "0").
  const double column = page_.TextWidth("0");
  // (The subject as far as it fits in the box at this metric's width, ending in "...".)
  const Printed* subject = nullptr;
  for (const Printed& p : texts) {
    if (p.text.rfind("Example: surface", 0) == 0) subject = &p;
  }
  ASSERT_NE(subject, nullptr);
  EXPECT_NEAR(subject->x, 24 * column, 1e-9);
  const Printed* material = Find(texts, "Ferrite-pearlite steel");
  ASSERT_NE(material, nullptr);
  EXPECT_NEAR(material->x, 25 * column, 1e-9);
  // Deterministic: no distribution tags, no allowable crack, no step.
  EXPECT_EQ(Find(texts, "Critical Crack Size:   a [mm] "), nullptr);
  EXPECT_EQ(Find(texts, "Step:                da  [mm] =  0.375"), nullptr);
}

// A subject longer than the box is wide (the custom-law example's) is cut to end in "..." half
// a margin inside the box's right edge, on the printed page and on the bitmap of Save Picture;
// a title that fits is printed whole.
TEST_F(PrintDataBoxTest, ALongSubjectEndsInsideTheBox) {
  state_.problem.target = engine::target::kCrackGrowth;
  state_.dataBox.subject =
      "Example: three-segment custom da/dN law, centre crack in a wide plate under a long title";
  for (const draw::TargetKind kind : {draw::TargetKind::PrinterPage, draw::TargetKind::Bitmap}) {
    SCOPED_TRACE(static_cast<int>(kind));
    draw::RecordingTarget page(kind, 16000, 12000);
    PrintDataBox(page, state_, GrowthTexts());
    const draw::TextOp* subject = nullptr;
    double right = 0;
    for (const draw::LineOp& l : page.lines()) {
      if (l.kind == draw::LineKind::Box) right = l.x2;
    }
    ASSERT_GT(right, 0);
    const std::vector<draw::TextOp> texts = page.texts();  // a copy: `subject` points into it
    for (const draw::TextOp& op : texts) {
      if (op.text.rfind("Example: three", 0) == 0) subject = &op;
    }
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->text.substr(subject->text.size() - 3), "...") << subject->text;
    EXPECT_LE(subject->x + draw::RecordingTarget::TextWidthTwips(subject->text, subject->font),
              right - right / 15 / 2 + 1e-6)
        << subject->text;
    bool materialWhole = false;
    for (const draw::TextOp& op : texts) {
      materialWhole = materialWhole || op.text == "Ferrite-pearlite steel";
    }
    EXPECT_TRUE(materialWhole);
  }
}

TEST_F(PrintDataBoxTest, RowsOfTheOtherTargets) {
  const double x = w_ / 15;
  struct Case {
    const char* name;
    std::int16_t target;
    std::int16_t category;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"welded crack growth: no final a/c", 1, geometry::category::kWeldedJoint,
       {"a/c =  1.0  "}, {"a/c =  0.786"}},
      {"tolerable crack", 2, 1,
       {"Analysis Option:      MSE(+)", "Initial Crack:     ai  [mm] =  ",
        "Critical Crack Size:   a [mm] ", "= 3.25 (BF)"},
       {"Fatigue life:   4.186E+6 [cyc] "}},
      {"critical crack: no analysis option", 3, 1,
       {"Critical Crack Size:   a [mm] "}, {"Analysis Option:      MSE(+)"}},
      {"K-a diagram", 4, 1,
       {"Initial Crack:     ai  [mm] =  3.0", "a/c =  1.0", "Final Crack:      af  [mm] =  8.002",
        "Step:                da  [mm] =  0.375"},
       {"Fatigue life:   4.186E+6 [cyc] "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.clear();
    state_.problem.target = c.target;
    state_.geometry.category = c.category;
    state_.geometry.twoPointCrack = 1;
    const std::vector<Printed> texts = Print();
    for (const std::string& t : c.present) EXPECT_NE(Find(texts, t), nullptr) << t;
    for (const std::string& t : c.absent) EXPECT_EQ(Find(texts, t), nullptr) << t;
  }
  // K-a diagram: the step at 0.2 h, the a/c pair at w/15 + 3500.
  const std::vector<Printed> texts = Texts(page_);
  EXPECT_NEAR(Find(texts, "Step:                da  [mm] =  0.375")->y, 0.2 * h_, 1e-9);
  EXPECT_NEAR(Find(texts, "a/c =  1.0")->x, x + 3500, 1e-9);
}

}  // namespace
}  // namespace kavro::inputs
