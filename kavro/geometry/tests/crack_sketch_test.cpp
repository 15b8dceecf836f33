/*
 * DrawCrackGeometry is run against a recording target, and the lines, circles and texts it leaves
 * there are searched for expected ones in user-scale coordinates. Shown builds the geometry, the
 * test adjusts the shown codes or the settings, and the Has... helpers look through the record.
 * Mode 1 is the main window, 2 the picker and 3 the inset; the first two set their own scale,
 * while the inset keeps the caller's. The searches ask whether an operation exists, not when it
 * was drawn or how often, so extra drawing goes unnoticed unless a test counts it or expects its
 * absence.
 */
#include "kavro/geometry/crack_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"

namespace kavro::geometry {
namespace {

namespace draw = platform::draw;

// For a box the two points are opposite corners, for a segment its start and end.
struct Seg {
  double x1, y1, x2, y2;
  draw::Color colour;
  draw::LineKind kind;
};

// The end points are compared in drawing order, so a line drawn from right to left must be listed
// that way, as with the crack from x 188 to 178. The tolerance of 1e-6 absorbs rounding in
// computed coordinates, and colour and kind must match exactly.
bool HasLine(const draw::RecordingTarget& t, const Seg& s) {
  const std::vector<draw::LineOp> lines = t.lines();
  return std::any_of(lines.begin(), lines.end(), [&](const draw::LineOp& l) {
    auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    return near(l.x1, s.x1) && near(l.y1, s.y1) && near(l.x2, s.x2) && near(l.y2, s.y2) &&
           l.color == s.colour && l.kind == s.kind;
  });
}

// The whole string has to match, including leading and doubled blanks, so " W = 100.0" is not
// found as "W = 100.0".
bool HasText(const draw::RecordingTarget& t, double x, double y, const std::string& text) {
  const std::vector<draw::TextOp> texts = t.texts();
  return std::any_of(texts.begin(), texts.end(), [&](const draw::TextOp& op) {
    return std::abs(op.x - x) < 1e-6 && std::abs(op.y - y) < 1e-6 && op.text == text;
  });
}

// Position is ignored here, which suits tables that check which labels appear and leave their
// layout to other tests.
bool HasAnyText(const draw::RecordingTarget& t, const std::string& text) {
  const std::vector<draw::TextOp> texts = t.texts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const draw::TextOp& op) { return op.text == text; });
}

// Everything not set here keeps its start value, which is where the expected W of 100 and t of 10
// come from. The start value of shownJoint is 1, so tests of welded joints must set the joint
// themselves.
ComponentGeometry Shown(std::int16_t category, std::int16_t crackCase, int mode = 1) {
  ComponentGeometry g;
  g.shownCategory = category;
  g.shownCrackCase = crackCase;
  g.sketchMode = static_cast<std::int16_t>(mode);
  return g;
}

constexpr auto kBox = draw::LineKind::Box;
constexpr auto kSeg = draw::LineKind::Segment;

// This is the detailed check of one sketch; the tables further down test a few characteristic
// lines per shape.
TEST(DrawCrackGeometry, StartPlateInTheMainWindowHasItsScaleDimensionsOutlineAndCrack) {
  draw::RecordingTarget t;
  ComponentGeometry g = Shown(1, 1);
  DrawCrackGeometry(t, g, SketchSettings{});
  // Mode 1 on a screen picture: (5, 190) top left to (340, 96) bottom right.
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 5);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 190);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 335);
  // The height is bottom minus top, 96 - 190 = -94. The negative sign means that y grows up the
  // picture, which turns round the sense of the "Up" and "Down" arrow routines.
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -94);
  EXPECT_TRUE(HasText(t, 230, 180, "Dimensions [mm]"));
  EXPECT_TRUE(HasText(t, 240, 165, " W = 100.0"));
  EXPECT_TRUE(HasText(t, 240, 158, " t  =  10.0"));
  // Outlines of the front and the side view, the W and t boxes, the crack in both views.
  EXPECT_TRUE(HasLine(t, {30, 117, 140, 175, kOutlineColour, kBox}));
  EXPECT_TRUE(HasLine(t, {177, 117, 195, 175, kOutlineColour, kBox}));
  EXPECT_TRUE(HasLine(t, {30, 105, 140, 117, kOutlineColour, kBox}));
  EXPECT_TRUE(HasLine(t, {177, 105, 195, 117, kOutlineColour, kBox}));
  EXPECT_TRUE(HasLine(t, {76, 145, 97, 145, kCrackColour, kSeg}));
  EXPECT_TRUE(HasLine(t, {188, 145, 178, 145, kCrackColour, kSeg}));
  // The margin m in the formulas beside the next lines is 1 in this mode, so 144 - m gives 143 and
  // m + 179 gives 180.
  EXPECT_TRUE(HasLine(t, {76, 137, 97, 145, kOutlineColour, kBox}));  // 2c
  EXPECT_TRUE(HasText(t, 81.5, 143, "2c"));                             // 144 - m
  EXPECT_TRUE(HasText(t, 180, 143, "a"));                               // (m + 179, 144 - m)
  EXPECT_TRUE(HasText(t, 78, 111, "2W"));
  // The crack depth arrowheads: DrawArrowLeft at (188, 137) starts at its tip.
  EXPECT_TRUE(HasLine(t, {188, 137, 188 + 3 * 1.2f, 137 - 0.5 * 1.2f, kOutlineColour, kSeg}));
  // Loads: a stemmed arrow from (85, 175.5) up the picture to (85, 180.5), in the load colour.
  EXPECT_TRUE(HasLine(t, {85, 175.5, 85, 180.5, kLoadColour, kSeg}));
  // The load below the plate runs five units towards smaller y, away from the plate edge at 117.
  // Together with the one above, it shows the plate being pulled apart.
  EXPECT_TRUE(HasLine(t, {186, 116.5, 186, 111.5, kLoadColour, kSeg}));
  EXPECT_EQ(GeometryFrameCaption(g), "Crack:  Semi-Elliptical");
}

// The rows cover one shape from each family of drawing. The frame caption is tested alongside,
// because it is built from the same shown codes.
TEST(DrawCrackGeometry, EachPlateFamilyDrawsItsCrackAndDimensions) {
  struct Case {
    const char* what;
    std::int16_t category, crackCase, corner, constraint;
    std::vector<Seg> lines;
    std::vector<std::string> texts;
    const char* caption;
  };
  // In the first row the black line at x 143 stands three units outside the plate's right edge at
  // 140 and marks the constrained back edge. In the embedded row " t* =  100.0" matches the start
  // thickness of category 5, whereas the committed thickness is still 10, so the sketch shows the
  // dimensions of the shown category.
  const Case cases[] = {
      {"edge, back constrained",
       1,
       2,
       1,
       2,
       {{31, 145, 53, 145, kCrackColour, kSeg},
        {195, 145, 178, 145, kCrackColour, kSeg},
        {30, 135, 53, 145, kOutlineColour, kBox},
        {143, 117, 143, 175, draw::kBlack, kSeg}},
       {"a", "W"},
       "Crack:  Edge - Back Edge Constrd."},
      {"central through",
       1,
       3,
       1,
       0,
       {{76, 145, 97, 145, kCrackColour, kSeg}, {195, 145, 178, 145, kCrackColour, kSeg}},
       {"2a", "2W"},
       "Crack:  Central Through"},
      {"double edge",
       1,
       4,
       1,
       0,
       {{31, 145, 53, 145, kCrackColour, kSeg},
        {120, 145, 140, 145, kCrackColour, kSeg},
        {119, 135, 140, 145, kOutlineColour, kBox}},
       {"a", "2W"},
       "Crack:  Double Edge"},
      {"corner in-plane",
       1,
       5,
       2,
       0,
       {{85, 117, 85, 127, kCrackColour, kSeg},
        {45, 117, 45, 175, kOutlineColour, kSeg},
        {85, 117, 100, 127, kOutlineColour, kBox},
        {140, 145, 150, 145, kLoadColour, kSeg}},
       {"W", "c", "a", "t"},
       "Crack:  Corner In-Plane"},
      {"embedded",
       5,
       6,
       1,
       0,
       {{30, 117, 100, 175, kOutlineColour, kBox},
        {50, 145, 80, 145, kCrackColour, kSeg},
        {145, 145, 175, 145, kCrackColour, kSeg},
        {65, 175.5, 65, 180.5, kLoadColour, kSeg}},
       {"2c", "2a", "2W", "2t", " W^t =  infinite", " t* =  100.0", "Note:",
        "(t*) scales stress distrib."},
       "Crack: Embeded"},
      {"welded joint base",
       2,
       1,
       1,
       0,
       {{30, 117, 140, 175, kOutlineColour, kBox}, {30, 105, 140, 117, kOutlineColour, kBox}},
       {"W", "t"},
       "Crack:  Butt Weld"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw::RecordingTarget t;
    ComponentGeometry g = Shown(c.category, c.crackCase);
    g.shownCorner = c.corner;
    g.shownConstraint = c.constraint;
    // Code 2 is the butt weld. It matters for the last row, whose caption takes its joint name
    // from it; the plate rows are not affected.
    g.shownJoint = 2;
    DrawCrackGeometry(t, g, SketchSettings{});
    for (const Seg& s : c.lines) {
      EXPECT_TRUE(HasLine(t, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    }
    for (const std::string& text : c.texts) EXPECT_TRUE(HasAnyText(t, text)) << text;
    EXPECT_EQ(GeometryFrameCaption(g), c.caption);
  }
}

// The three sketches reuse one geometry record, so the order of the steps counts: the round
// specimen chosen for the second is still in force for the third.
TEST(DrawCrackGeometry, SpecimensDrawOutlineNotchCrackHolesAndLoads) {
  draw::RecordingTarget compact;
  ComponentGeometry g = Shown(4, 1);
  g.shownSpecimen = 1;
  DrawCrackGeometry(compact, g, SketchSettings{});
  EXPECT_TRUE(HasLine(compact, {29, 119, 136, 173, kOutlineColour, kBox}));  // 120 - m, 172 + m
  EXPECT_TRUE(HasLine(compact, {63, 145, 75, 145, kCrackColour, kSeg}));
  EXPECT_TRUE(HasLine(compact, {178, 145, 194, 145, kCrackColour, kSeg}));
  EXPECT_TRUE(HasLine(compact, {45, 134, 45, 100, kLoadColour, kSeg}));
  EXPECT_TRUE(HasLine(compact, {45, 105, 136, 105, kOutlineColour, kSeg}));  // W
  EXPECT_TRUE(HasLine(compact, {58, 147, 63, 145, kOutlineColour, kSeg}));   // notch tip
  EXPECT_TRUE(HasText(compact, 87, 111, "W"));
  EXPECT_TRUE(HasText(compact, 35, 108, "F"));
  int holes = 0;
  for (const draw::CircleOp& c : compact.circles()) {
    // The two holes share x 45 and lie at y 134 and 157. Each is drawn twice, which makes four
    // matching circles, and a count catches a missing fill or outline that a plain search would
    // not.
    if (c.radius == 8 && c.x == 45 && (c.y == 134 || c.y == 157)) ++holes;
  }
  EXPECT_EQ(holes, 4);  // filled, then again as outlines
  EXPECT_EQ(GeometryFrameCaption(g), "Crack: Standard (CT)");

  // The round specimen on the picker's picture: radius 56 x 0.99, a flat at x 29.
  draw::RecordingTarget round;
  g.shownSpecimen = 2;
  g.sketchMode = 2;
  DrawCrackGeometry(round, g, SketchSettings{});
  // The assertion ends the test if nothing was drawn, since the next line reads element 0.
  ASSERT_FALSE(round.circles().empty());
  // The picker shrinks the radius slightly, to 56 x 0.99 = 55.44. The inset below uses the full
  // 56.
  EXPECT_DOUBLE_EQ(round.circles()[0].radius, 56 * 0.99);
  EXPECT_TRUE(HasText(round, 90, 190, ">> STANDARD SPECIMEN  - ROUND COMPACT TENSION <<"));
  EXPECT_TRUE(HasLine(round, {29, 134, 29, 143, kOutlineColour, kSeg}));

  // Inset: no letters, the loads stay.
  draw::RecordingTarget inset;
  g.sketchMode = 3;
  DrawCrackGeometry(inset, g, SketchSettings{});
  EXPECT_FALSE(HasAnyText(inset, "F"));
  EXPECT_TRUE(HasLine(inset, {45, 157, 45, 185, kLoadColour, kSeg}));
  // The outline has to be the first circle recorded, so drawing a hole before it would break this
  // line.
  EXPECT_DOUBLE_EQ(inset.circles()[0].radius, 56);
}

// The axis of the cylinder is at x 140. With radii of 60 and 30 the wall on the right runs from
// 170 to 200 and on the left from 80 to 110.
TEST(DrawCrackGeometry, CylindersDrawWallCrackAndDimensions) {
  struct Case {
    const char* what;
    std::int16_t side, crack;
    std::vector<Seg> lines;
  };
  // An internal crack begins at or near the inner surface, at 170 on the right or 110 on the left,
  // and an external one at the outer surface, at 80. Both the internal axial crack and the
  // external one end 15 units further on, halfway through the wall of 30.
  const Case cases[] = {
      {"internal axial S-E", 1, 1,
       {{170, 145, 185, 145, kCrackColour, kSeg}, {185, 145, 185, 135, kOutlineColour, kSeg}}},
      {"internal double axial", 1, 2,
       {{171, 145, 185, 145, kCrackColour, kSeg}, {110, 145, 95, 145, kCrackColour, kSeg},
        {95, 145, 95, 135, kOutlineColour, kSeg}}},
      {"internal circ. S-E", 1, 3, {{180, 145, 180, 135, kOutlineColour, kSeg}}},
      {"external axial", 2, 2,
       {{80, 145, 95, 145, kCrackColour, kSeg}, {95, 145, 95, 135, kOutlineColour, kSeg}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw::RecordingTarget t;
    ComponentGeometry g = Shown(3, 1);
    g.shownSide = c.side;
    g.shownCylinderCrack = c.crack;
    DrawCrackGeometry(t, g, SketchSettings{});
    // Mode 1 on the main window's picture: the cylinder scale starts at x 20.
    EXPECT_DOUBLE_EQ(t.ScaleLeft(), 20);
    // At least two circles are needed because the next lines read the outer one first and then the
    // inner one. That order is part of the check.
    ASSERT_GE(t.circles().size(), 2u);
    EXPECT_DOUBLE_EQ(t.circles()[0].radius, 60);
    EXPECT_DOUBLE_EQ(t.circles()[1].radius, 30);
    // The line from 80 to 200 spans the full outer diameter, so the dimensions of the bore and the
    // wall share it.
    EXPECT_TRUE(HasLine(t, {80, 105, 200, 105, kOutlineColour, kSeg}));  // 2Ri and t line
    EXPECT_TRUE(HasText(t, 136, 111, "2Ri"));
    EXPECT_TRUE(HasText(t, 240, 165, " Ri = 100.0"));
    for (const Seg& s : c.lines) {
      EXPECT_TRUE(HasLine(t, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    }
  }
  // The circumferential through crack: a flattened ellipse of alternating colours round the
  // wall, 97 points from theta 0 to 2 pi in steps of pi / 48.
  draw::RecordingTarget t;
  ComponentGeometry g = Shown(3, 1);
  g.shownCylinderCrack = 4;
  DrawCrackGeometry(t, g, SketchSettings{});
  int red = 0;
  for (const draw::LineOp& l : t.lines()) {
    if (l.color == kCrackColour) ++red;
  }
  // From 0 to 2 pi in steps of pi / 48 there are 96 intervals, and with alternating colours half
  // of them, 48, have the crack colour. The test asks for at least that many, so further lines in
  // the crack colour elsewhere do no harm.
  EXPECT_GE(red, 48);
  draw::RecordingTarget picker;
  g.sketchMode = 2;
  g.shownCylinderCrack = 3;
  DrawCrackGeometry(picker, g, SketchSettings{});
  EXPECT_TRUE(HasAnyText(picker, "1.Required axial stress distrib."));
  // The title joins the category, side and crack names, and the blank after INTERNAL comes from
  // the side name itself.
  EXPECT_TRUE(HasAnyText(picker, ">> CYLINDER  -  INTERNAL CIRCUMF. SEMI-ELL. CRACK <<"));
}

// The height of the crack differs from joint to joint because it follows the weld toe: y is 144
// for the butt weld, 138.5 for the stiffener and 130 for the gusset. Moving a weld in the drawing
// means moving its crack too.
TEST(DrawCrackGeometry, WeldedJointsDrawTheirWeldsAndTheCrackAtTheToe) {
  struct Case {
    const char* what;
    std::int16_t joint, crackCase;
    std::vector<Seg> lines;
    std::vector<std::string> texts;
  };
  // The printed values are the start values of the record, such as a weld leg of 6.0 and an angle
  // of 30.0 degrees. In the cruciform row the crack appears as two parallel lines at 143.5 and
  // 149.5, one on each side of the attached plate that spans y 144 to 149.
  const Case cases[] = {
      {"butt weld semi-elliptical", 2, 1,
       {{77, 144, 96, 144, kCrackColour, kSeg}, {76, 136, 97, 144, kOutlineColour, kBox},
        {195, 144.2, 207, 154, kOutlineColour, kSeg}},
       {"2c", "a", "30.0 deg"}},
      {"cover plate edge", 3, 2,
       {{31, 145, 139, 145, kCrackColour, kSeg}, {189, 145, 194, 145, kCrackColour, kSeg},
        {195, 150, 207, 175, kOutlineColour, kBox}, {40, 150, 130, 175, kOutlineColour, kBox}},
       {" tc =  10.0", " s  =  6.0", "tc", " Kt = 1.0C"}},
      {"stiffener", 4, 1,
       {{77, 138.5, 96, 138.5, kCrackColour, kSeg}, {30, 144, 140, 149, kOutlineColour, kBox},
        {195, 139, 210, 139, kOutlineColour, kSeg}},
       {" s  =  6.0", "s"}},
      {"gusset", 5, 1,
       {{77, 130, 96, 130, kCrackColour, kSeg}, {77, 136, 96, 159, kOutlineColour, kBox},
        {100, 136, 113, 136, kOutlineColour, kSeg}},
       {" tg =  10.0", " l  =   100.0", " h  =  50.0", " r  =   1.0", "tg", "h", "r", "l"}},
      {"cruciform", 6, 2,
       {{194, 143.5, 178, 143.5, kCrackColour, kSeg}, {194, 149.5, 178, 149.5, kCrackColour, kSeg},
        {157, 144, 215, 149, kOutlineColour, kBox}},
       {"2a", " s  =  6.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw::RecordingTarget t;
    ComponentGeometry g = Shown(2, c.crackCase);
    g.shownJoint = c.joint;
    DrawCrackGeometry(t, g, SketchSettings{});
    for (const Seg& s : c.lines) {
      EXPECT_TRUE(HasLine(t, s)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    }
    for (const std::string& text : c.texts) EXPECT_TRUE(HasAnyText(t, text)) << text;
  }
  // Mode 3: the butt weld shows its bead and cap, no angle mark and no crack.
  draw::RecordingTarget inset;
  ComponentGeometry g = Shown(2, 1, 3);
  g.shownJoint = 2;
  DrawCrackGeometry(inset, g, SketchSettings{});
  // A plate still shows its crack in the inset, so leaving it out is particular to this joint and
  // not a rule of mode 3.
  for (const draw::LineOp& l : inset.lines()) EXPECT_NE(l.color, kCrackColour);
  // This is the angle line that the first row above requires in mode 1, so the two checks must be
  // changed together.
  EXPECT_FALSE(HasLine(inset, {195, 144.2, 207, 154, kOutlineColour, kSeg}));
}

// The printed Kt line of a probabilistic analysis ends with "   " and the tag of the weld Kt;
// a deterministic one ends after the mark. Stiffener with s = t: Kt = 3.963, shown "3.96".
TEST(DrawCrackGeometry, ProbabilisticKtLineCarriesTheDistributionTag) {
  const struct {
    bool probabilistic;
    const char* line;
  } cases[] = {{true, " Kt = 3.96 (C)   {N10}"}, {false, " Kt = 3.96 (C)"}};
  // Both rows set the same tag and vary just the flag, which shows that a tag on its own does not
  // reach the drawing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    draw::RecordingTarget t;
    ComponentGeometry g = Shown(2, 1);
    g.shownJoint = 4;
    g.weldLeg = 10;  // s = t = 10
    g.weldKt[4] = 3.963f;
    // The mark brings its own leading blank, and the sketch adds none: " Kt = 3.96" and " (C)" are
    // simply joined. A mark without the blank would touch the number.
    g.weldKtMark[4] = " (C)";
    SketchSettings s;
    s.probabilistic = c.probabilistic;
    s.weldKtTag = "{N10}";
    DrawCrackGeometry(t, g, s);
    // An exact match of the whole line also proves the negative case, since a trailing tag would
    // make the deterministic text differ.
    EXPECT_TRUE(HasText(t, 240, 121, c.line));
  }
}

// The crack front is drawn in the side view as short segments around the plate's lower left corner
// at (177, 117) with radius 10.
TEST(DrawCrackGeometry, CornerCrackFrontIsAQuarterCircleOfAlternatingColours) {
  draw::RecordingTarget t;
  DrawCrackGeometry(t, Shown(1, 5), SketchSettings{});
  std::vector<draw::LineOp> arc;
  for (const draw::LineOp& l : t.lines()) {
    const double r = std::hypot(l.x2 - 177, l.y2 - 117);
    // A segment belongs to the arc when its end lies at distance 10 from the corner. The bound on
    // x leaves out the point (187, 117), which is also at that distance but is where the arc
    // starts; the first step of 9 degrees already ends at about x 186.88.
    if (l.kind == kSeg && std::abs(r - 10) < 1e-6 && l.x2 < 187) arc.push_back(l);
  }
  // A quarter circle in steps of pi / 20 has ten segments. The count must be right before elements
  // 0, 1 and 9 are read below.
  ASSERT_EQ(arc.size(), 10u);
  EXPECT_NEAR(arc[9].x2, 177, 1e-6);  // i = 10: (177 + 10 cos(pi/2), 117 + 10 sin(pi/2))
  EXPECT_NEAR(arc[9].y2, 127, 1e-6);
  // The colours alternate from the crack colour onwards, which makes the front look dashed.
  // Starting with the fill colour would swap the two checks.
  EXPECT_EQ(arc[0].color, kCrackColour);
  EXPECT_EQ(arc[1].color, kFillColour);
}

// The picker has its own scale, starting at (2, 194) in place of (5, 190), and it replaces the
// printed values with a title and advice on the stress distribution.
TEST(DrawCrackGeometry, PickerShowsTitleAndNotesButNoValues) {
  draw::RecordingTarget t;
  ComponentGeometry g = Shown(1, 1, 2);
  DrawCrackGeometry(t, g, SketchSettings{});
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 2);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 194);
  EXPECT_TRUE(HasText(t, 100, 190, ">> PLATE  -  SEMI-ELLIPTICAL  CRACK  <<"));
  EXPECT_TRUE(HasText(t, 240, 150, "Note! "));
  EXPECT_TRUE(HasAnyText(t, "along plate thickness, t,"));
  EXPECT_FALSE(HasAnyText(t, " W = 100.0"));  // the value fields show them
  EXPECT_TRUE(HasText(t, 230, 180, "Dimensions [mm]"));
}

// Lengths are held in millimetres and converted only for display: 100 becomes 3.937008 and 10
// becomes 0.3937008, which the format rounds to 0.393701.
TEST(DrawCrackGeometry, UsUnitsAndInsetMode) {
  draw::RecordingTarget t;
  SketchSettings us;
  us.lengthCaption = "in";
  us.lengthFactor = 0.03937008;
  us.lengthFormat = "###0.0#####";
  DrawCrackGeometry(t, Shown(1, 1), us);
  // The millimetres times 0.03937008 through "###0.0#####", at most six decimals.
  EXPECT_TRUE(HasText(t, 230, 180, "Dimensions [in]"));
  EXPECT_TRUE(HasText(t, 240, 165, " W = 3.937008"));
  EXPECT_TRUE(HasText(t, 240, 158, " t  =  0.393701"));

  draw::RecordingTarget inset;
  // A scale must be set before an inset is drawn, and its top of 200 is what the check below looks
  // for.
  inset.Scale(0, 200, 400, 0);
  DrawCrackGeometry(inset, Shown(1, 1, 3), SketchSettings{});
  EXPECT_DOUBLE_EQ(inset.ScaleTop(), 200);  // the caller's scale stays
  EXPECT_FALSE(HasAnyText(inset, "Dimensions [mm]"));
  // The crack has the same coordinates as in the main window. An inset changes size through the
  // caller's scale alone, not by using other figures.
  EXPECT_TRUE(HasLine(inset, {76, 145, 97, 145, kCrackColour, kSeg}));
}

// A bitmap stands for the printed form here. The caption is passed in explicitly and drawn on the
// sketch, where the screen tests leave the argument out.
TEST(DrawCrackGeometry, PrintedSketchHasAFrameBoxAndTheCaption) {
  draw::RecordingTarget t(draw::TargetKind::Bitmap, 9000, 4500);
  DrawCrackGeometry(t, Shown(1, 1), SketchSettings{}, "Crack:  Semi-Elliptical");
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 12.5);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 308.5);
  // The frame runs from 195.5 down to 91 and so encloses the dimension texts. The caption at y 198
  // sits just above its top edge.
  EXPECT_TRUE(HasLine(t, {13, 195.5, 329.5, 91, draw::kBlack, kBox}));
  EXPECT_TRUE(HasText(t, 30, 198, "Crack:  Semi-Elliptical"));
  // The position is the same as on the screen: the different scale moves the sketch on the page
  // while its own coordinates stay unchanged.
  EXPECT_TRUE(HasText(t, 240, 165, " W = 100.0"));
}

}  // namespace
}  // namespace kavro::geometry
