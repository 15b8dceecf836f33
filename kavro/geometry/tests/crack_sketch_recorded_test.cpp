// Every crack sketch drawn as it was when the plate and the welded joints were each one routine:
// each shape of each category in the main window, the picker and the result inset, on the
// screen, the hidden picture and pages of three proportions, kept as the fingerprint of its
// log (see platform/draw/tests/op_log_target.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/geometry/crack_sketch.h"
#include "platform/draw/tests/op_log_target.h"

namespace kavro::geometry {
namespace {

namespace draw = platform::draw;

// The list is included as data inside the initialiser, so the included text has to consist of
// RecordedDrawing entries that fit between these braces.
const std::vector<draw::testing::RecordedDrawing> kRecordedSketches = {
#include "kavro/geometry/tests/data/crack_sketch_recorded.inc"
};

// 24 shapes in 3 modes on 5 surfaces make 360 drawings. A deliberate change to a shared drawing
// routine can therefore alter many fingerprints at once, while an unexpected mismatch names the
// shape, mode and surface concerned.
TEST(DrawCrackGeometry, EverySketchDrawsAsRecorded) {
  struct Shape {
    const char* name;
    std::int16_t category, crackCase, corner, constraint, joint, cylinderCrack, side, specimen;
    bool weightFunction, probabilistic;
  };
  // Fields that a category does not use keep a neutral code, so neighbouring rows differ just in
  // what they exercise. For example, "plate-2" and "plate-2-sif" differ in the weight-function
  // flag alone.
  const Shape shapes[] = {
      {"plate-1", 1, 1, 1, 0, 2, 1, 1, 1, true, false},
      {"plate-2", 1, 2, 1, 0, 2, 1, 1, 1, true, false},
      {"plate-2-sif", 1, 2, 1, 0, 2, 1, 1, 1, false, false},
      {"plate-2-front", 1, 2, 1, 1, 2, 1, 1, 1, true, false},
      {"plate-2-back", 1, 2, 1, 2, 2, 1, 1, 1, true, false},
      {"plate-3", 1, 3, 1, 0, 2, 1, 1, 1, true, false},
      {"plate-4", 1, 4, 1, 0, 2, 1, 1, 1, true, false},
      {"plate-5-out", 1, 5, 1, 0, 2, 1, 1, 1, true, false},
      {"plate-5-in", 1, 5, 2, 0, 2, 1, 1, 1, true, false},
      {"embedded", 5, 1, 1, 0, 2, 1, 1, 1, true, false},
      {"butt", 2, 1, 1, 0, 2, 1, 1, 1, true, false},
      {"cover", 2, 1, 1, 0, 3, 1, 1, 1, true, true},
      {"stiffener", 2, 1, 1, 0, 4, 1, 1, 1, true, false},
      {"gusset", 2, 1, 1, 0, 5, 1, 1, 1, true, true},
      {"cruciform", 2, 1, 1, 0, 6, 1, 1, 1, true, false},
      {"butt-edge", 2, 2, 1, 0, 2, 1, 1, 1, true, false},
      {"cover-edge", 2, 2, 1, 0, 3, 1, 1, 1, true, false},
      {"gusset-edge", 2, 2, 1, 0, 5, 1, 1, 1, true, false},
      {"cylinder-1-in", 3, 1, 1, 0, 2, 1, 1, 1, true, false},
      {"cylinder-2-out", 3, 1, 1, 0, 2, 2, 2, 1, true, false},
      {"cylinder-3-in", 3, 1, 1, 0, 2, 3, 1, 1, true, false},
      {"cylinder-4-out", 3, 1, 1, 0, 2, 4, 2, 1, true, false},
      {"ct", 4, 1, 1, 0, 2, 1, 1, 1, true, false},
      {"rct", 4, 1, 1, 0, 2, 1, 1, 2, true, false},
  };
  // A sheetRatio of 0 means that the target is given no sheet proportion.
  struct Surface {
    const char* name;
    draw::TargetKind kind;
    double w, h, sheetRatio;
  };
  // For the pages the ratio equals h / w, as in 9940 / 14000 = 0.71. Width, height and ratio must
  // be changed together to keep a page consistent.
  const Surface surfaces[] = {
      {"screen", draw::TargetKind::ScreenPicture, 6000, 4000, 0},
      {"bitmap", draw::TargetKind::Bitmap, 9000, 5000, 0},
      {"page-77", draw::TargetKind::PrinterPage, 15840, 12240, 12240.0 / 15840},
      {"page-71", draw::TargetKind::PrinterPage, 14000, 9940, 0.71},
      {"page-60", draw::TargetKind::PrinterPage, 16000, 9600, 0.6},
  };
  draw::testing::DrawingBook book;
  for (const Shape& shape : shapes) {
    for (int mode = 1; mode <= 3; ++mode) {
      for (const Surface& u : surfaces) {
        // A new record per drawing keeps one combination from leaking into the next. Just the
        // shown codes are set, because the sketch follows those and not the committed ones.
        ComponentGeometry g;
        g.shownCategory = shape.category;
        g.shownCrackCase = shape.crackCase;
        g.shownCorner = shape.corner;
        g.shownConstraint = shape.constraint;
        g.shownJoint = shape.joint;
        g.shownCylinderCrack = shape.cylinderCrack;
        g.shownSide = shape.side;
        g.shownSpecimen = shape.specimen;
        g.sketchMode = static_cast<std::int16_t>(mode);
        SketchSettings s;
        s.weightFunction = shape.weightFunction;
        s.probabilistic = shape.probabilistic;
        // The tag is given to every shape, but it belongs to the Kt line of a probabilistic
        // analysis, so the flag decides whether it can appear.
        s.weldKtTag = "{N10}";
        s.fontFactor = 1.15;
        draw::testing::OpLogTarget t(u.kind, u.w, u.h);
        // The proportion has to be known before drawing starts, since the log is taken from this
        // single pass.
        if (u.sheetRatio > 0) t.SetSheetHeightToWidth(u.sheetRatio);
        // Mode 3 draws in the scale its caller has set, so the test must supply one first. Here x
        // runs from 0 to 350 and y from 200 at the top down to 80.
        if (mode == 3) t.Scale(0, 200, 350, 80);
        DrawCrackGeometry(t, g, s, GeometryFrameCaption(g));
        // Shape, mode and surface together make the name unique, for example "plate-1 1 screen".
        // Renaming a shape or surface breaks the match with the recorded entries.
        book.Add(std::string(shape.name) + " " + std::to_string(mode) + " " + u.name, t.Log());
      }
    }
  }
  // The comparison comes once, after the loops, so the book already holds the complete set of
  // drawings.
  book.ExpectAsRecorded(kRecordedSketches);
}

}  // namespace
}  // namespace kavro::geometry
