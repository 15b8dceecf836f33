/*
 * Draws the schematic picture of a component with its crack, loads and dimension lines on a
 * DrawTarget, in fixed sketch coordinates whose y grows upwards. DrawCrackGeometry resets the
 * target's drawing state, picks scale and pens for the kind of target and the sketch mode, draws
 * frame, caption and dimension values, and hands over to the routine of the shown category; a
 * welded joint is drawn on top of the plate. Font, pen width, line style, fill style and current
 * position live in the target and carry over from one call to the next, so the order of calls
 * decides both what is covered and how the next line looks. Mode 2 is the picker with titles and
 * notes, and mode 3 is the inset, which keeps the scale its caller has set and gets no frame or
 * dimension values.
 */
#include "kavro/geometry/crack_sketch.h"

#include <array>
#include <cmath>
#include <utility>

#include "kavro/geometry/arrows.h"
#include "kavro/geometry/sketch_primitives.h"
#include "platform/runtime/format.h"

namespace kavro::geometry {

namespace draw = platform::draw;
using draw::kWhite;
using draw::DrawTarget;
using draw::LineKind;

namespace {

// End points of one line in sketch units, so that a set of lines can be listed and drawn in a
// loop.
struct Seg4 {
  double x1, y1, x2, y2;
};

// Filled in once by DrawCrackGeometry and passed on as const. On a printer page the widths double
// to 2 and 4 and the outline turns black.
struct Pens {
  int base = 1;   // outlines and dimension lines
  int thick = 2;  // crack lines and loads
  draw::Color outline = kOutlineColour;
  int mode = 1;
  draw::Color background = kWhite;  // holes and notches of the specimens
  double roundFactor = 1.0;         // keeps the round specimen's disc round on each target
  bool printer = false;
};

// A rectangle outline in the outline colour whose lower edge is the dimension line: arrowheads
// at its two lower corners, pointing outwards.
void HorizontalDimensionBox(DrawTarget& t, const Pens& p, double x1, double y1, double x2,
                            double y2) {
  // The arrowheads sit on y1, so callers must pass the lower edge first: 105 before 117 puts the
  // dimension line at y 105 and lets the box touch a plate whose lower edge is at 117.
  t.Line(x1, y1, x2, y2, p.outline, LineKind::Box);
  DrawArrowLeft(t, static_cast<float>(x1), static_cast<float>(y1), p.outline, 1.2f);
  DrawArrowRight(t, static_cast<float>(x2), static_cast<float>(y1), p.outline, 1.2f);
}

void PrintAt(DrawTarget& t, double x, double y, const std::string& text) {
  t.MoveTo(x, y);
  t.Print(text);
}

// A note of the picker in the load colour at x 240 from y 150: the lines after the first one
// size smaller.
void Note(DrawTarget& t, std::initializer_list<const char*> lines, double firstY = 150) {
  // The size is read from the target instead of being fixed, so a note follows the font factor
  // already applied: a current size of 9 gives a heading in 9 and further lines in 8. It is put
  // back at the end, while the colour always returns to black.
  const double size = t.GetFont().size;
  t.SetForeColor(kLoadColour);
  t.MoveTo(240, firstY);
  bool first = true;
  for (const char* line : lines) {
    // Print is relied on to move down a line; x has to be set again for each line to keep the left
    // edges aligned at 240.
    t.SetCurrentX(240);
    t.Print(line);
    if (first) t.SetFontSize(size - 1);
    first = false;
  }
  t.SetFontSize(size);
  t.SetForeColor(draw::kBlack);
}

// Sets the coordinate window of the target for modes 1 and 2 and reports through f, framed and
// frame what the caller needs next. The frame is only recorded here and drawn later by
// DrawCrackGeometry, after the pen width is set. On the screen picture framed stays false and
// frame is left as it was.
void SetUpScale(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s, Pens& pens,
                double& f, bool& framed, double frame[4]) {
  const draw::TargetKind kind = t.Kind();
  const bool printer = kind == draw::TargetKind::PrinterPage;
  const bool hidden = kind == draw::TargetKind::Bitmap;
  f = s.fontFactor;
  framed = false;
  if (printer) {
    // On paper this fixed factor replaces the font factor of the settings.
    f = 1.1;
    pens.base = 2;
    pens.thick = 4;
    pens.outline = draw::kBlack;
  }
  auto box = [&](double x1, double y1, double x2, double y2) {
    framed = true;
    frame[0] = x1;
    frame[1] = y1;
    frame[2] = x2;
    frame[3] = y2;
  };
  if (g.sketchMode == 1) {
    if (printer) {
      // The page ratio height / width, in single precision against single-precision
      // thresholds, as the data box and the input windows on the same page take it: the
      // three scales put the sketch's frame beside the data box of the same ratio band (a
      // landscape page's width / height would always fall in the widest band and run the
      // frame into a data box of the narrower bands).
      const float r = static_cast<float>(t.SheetHeightToWidth());
      // The lower threshold belongs to the middle band, and so does the upper one. An A4 sheet in
      // landscape has 210 / 297 = 0.707 and takes the middle scale; in portrait it has 1.414 and
      // takes the last one.
      if (r < 0.7f) {
        t.Scale(-86, 335.7, 885, 63.7);
      } else if (r <= 0.72f) {
        t.Scale(-70, 335.7, 740, 63.7);
      } else {
        t.Scale(-67, 345.7, 726, 62.7);
      }
      box(11, 195.5, 335, 91);
    } else if (hidden) {
      t.Scale(12.5, 308.5, 658, 90);
      box(13, 195.5, 329.5, 91);
    } else {
      // Only this branch clears the target, because a printer page or a bitmap may already carry
      // other output that must survive.
      t.Cls();
      // The cylinder's leftmost line is at x 80, so its window can start further right than that
      // of the plate, whose horizontal load arrow reaches x 20. The window is 320 units wide
      // instead of 335, which draws the cylinder slightly larger across.
      if (g.shownCategory == category::kCylinder) {
        t.Scale(20, 190, 340, 96);
      } else {
        t.Scale(5, 190, 340, 96);
      }
    }
  } else if (g.sketchMode == 2) {
    if (hidden) {
      t.Scale(12, 198.7, 307, 87.7);
      box(13, 195.5, 305, 91);
    } else if (printer) {
      t.Scale(-20, 215, 340, 78);
      box(2, 200, 320, 90);
    } else {
      t.Cls();
      t.Scale(2, 194, 320, 98);
    }
  }
}

// Declared ahead because DrawPlate calls it, while its definition needs the weld helpers that come
// further down.
void DrawWeldedJoint(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s,
                     const Pens& p);

// What the plate sketch shows: the sketch mode and the crack case (6 for the embedded crack),
// and the kind of plate.
struct PlateShape {
  int m = 1;
  int crackCase = 1;
  bool embedded = false, weld = false, plate = false, corner = false;
  // Plate with crack case 2 and corner code 1. Only this combination shows a constraint, as a
  // dashed edge and in the title.
  bool edgeWithWeightFunction = false;
};

// Reduces the shown codes to the flags that the plate routines branch on. The embedded category
// overrides the shown crack case with 6, so a code left over from another category has no effect.
// The corner flag requires the plate category, which keeps a welded joint with case 5 out of the
// corner branch.
PlateShape PlateShapeOf(const ComponentGeometry& g) {
  PlateShape shape;
  shape.m = g.sketchMode;
  const std::int16_t cat = g.shownCategory;
  shape.embedded = cat == category::kEmbedded;
  shape.weld = cat == category::kWeldedJoint;
  shape.crackCase = shape.embedded ? 6 : g.shownCrackCase;
  shape.plate = cat == category::kPlate;
  shape.edgeWithWeightFunction = shape.plate && shape.crackCase == 2 && g.shownCorner == 1;
  shape.corner = shape.plate && shape.crackCase == 5;
  return shape;
}

// The two views of the plate (dotted for the embedded crack) and the constrained edge of an
// edge crack.
void DrawPlateOutlines(DrawTarget& t, const ComponentGeometry& g, const Pens& p,
                       const PlateShape& shape) {
  const bool embedded = shape.embedded;
  t.SetDrawWidth(p.base);
  t.SetDrawStyle(embedded ? draw::DrawStyle::Dot : draw::DrawStyle::Solid);
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  // The embedded crack has two views of equal width, x 30 to 100 and 125 to 195. Other plates have
  // a wide front view from 30 to 140 and a narrow side view from 177 to 195, and the crack, load
  // and weld coordinates further down rely on these edges.
  if (embedded) {
    t.Line(30, 117, 100, 175, p.outline, LineKind::Box);
    t.Line(125, 117, 195, 175, p.outline, LineKind::Box);
  } else {
    t.Line(30, 117, 140, 175, p.outline, LineKind::Box);
    t.Line(177, 117, 195, 175, p.outline, LineKind::Box);
  }
  // Dimension boxes are drawn with the same Box kind as the plate, so the fill has to be off
  // before them or they would be painted over what lies beneath.
  t.SetFillStyle(draw::FillStyle::Transparent);
  if (shape.edgeWithWeightFunction && g.shownConstraint > 0) {
    t.SetDrawWidth(2 * p.base);
    t.SetDrawStyle(draw::DrawStyle::Dash);
    // The dashed line stands just outside the plate: constraint 1 at x 28, left of the edge at 30
    // where the crack starts, and higher values at x 143, right of the edge at 140.
    const double x = g.shownConstraint == 1 ? 28 : 143;
    t.Line(x, 117, x, 175, draw::kBlack);
  }
  // Without this the dots or dashes would carry over into the lines that follow.
  t.SetDrawStyle(draw::DrawStyle::Solid);
}

// The title line of the picker for a plate or embedded crack.
void DrawPlatePickerTitle(DrawTarget& t, const ComponentGeometry& g, const PlateShape& shape) {
  t.SetFontBold(true);
  std::string title;
  // Longer titles start further left: 100 normally, 80 when a constraint is named, 70 for the
  // embedded crack.
  double x = 100;
  if (shape.embedded) {
    x = 70;
    title = ">> " + g.categoryNames[5] + "  -  " + g.crackCaseNames[6] + "  CRACK <<";
  } else {
    if (shape.edgeWithWeightFunction && g.shownConstraint > 0) x = 80;
    title = ">> " + g.categoryNames[1] + "  -  " + g.crackCaseNames[shape.crackCase] + "  CRACK ";
    // The constraint table is read for code 0 too, so it needs an entry there; only codes above 0
    // move the title to the left.
    if (shape.edgeWithWeightFunction) title += g.constraintNames[g.shownConstraint];
    title += " <<";
  }
  PrintAt(t, x, 190, title);
  t.SetFontBold(false);
}

// The crack dimensions of a plate or embedded crack, and in the picker the note on the stress
// distribution it needs.
void DrawPlateCrackNotes(DrawTarget& t, const SketchSettings& s, const Pens& dim,
                         const PlateShape& shape) {
  // Reached in modes 1 and 2, for plates and the embedded crack. Edge and embedded cracks get
  // their dimensions here, whereas cases 1 and 3 get only the note, since DrawPlateCrack
  // dimensions them after the loads. Case 5 falls to the default because DrawCornerCrack writes
  // its own note.
  const int m = shape.m;
  const int crackCase = shape.crackCase;
  switch (crackCase) {
    case 1:
      if (m == 2) {
        Note(t, {"Note! ", "1.Required stress distribution", "along plate thickness, t,",
                 "starting at crack origin."});
      }
      break;
    case 3:
      if (m == 2) {
        Note(t, {"Note! ", "1.Required stress distribution", "along plate width, W,",
                 "starting at crack centre.", "2.Mission stress defined",
                 "at crack centre."});
      }
      break;
    case 2:
    case 4:
      HorizontalDimensionBox(t, dim, 30, 135, 53, 145);
      // The mode doubles as a small text offset here and in most labels below: this one lands at
      // (39, 141) in mode 1 and at (40, 140) in mode 2.
      PrintAt(t, m + 38, 142 - m, "a");
      // Case 4 repeats the dimension at the right edge, x 119 to 140, for the second crack.
      if (crackCase == 4) {
        HorizontalDimensionBox(t, dim, 119, 135, 140, 145);
        PrintAt(t, m + 127, 142 - m, "a");
        if (m == 2) {
          Note(t, {"Note! ", "1.Required stress distribution", "along plate width, W,",
                   "starting at crack origin.", "2.Mission stress defined",
                   "at crack origin."});
        }
      } else if (m == 2) {
        // For the single edge crack the setting decides which input the user is told to supply: a
        // stress distribution with the weight function, a SIF distribution without it.
        if (s.weightFunction) {
          Note(t, {"Note! ", "1.Required stress distribution", "along plate width, W,",
                   "starting at crack origin.", "2.Mission stress defined",
                   "at crack origin."});
        } else {
          Note(t, {"Note! ", "1.Required SIF distribution", "along plate width, W,",
                   "starting at crack origin."});
        }
      }
      break;
    case 6: {
      HorizontalDimensionBox(t, dim, 50, 137, 80, 145);
      HorizontalDimensionBox(t, dim, 145, 137, 175, 145);
      PrintAt(t, m + 60, 144 - m, "2c");
      PrintAt(t, m + 155, 144 - m, "2a");
      // Written out instead of calling Note because this text also appears in mode 1, there cut to
      // one line. The size is saved before it is lowered by one and has to be restored, as the
      // dimension labels that follow use the same font.
      const double size = t.GetFont().size;
      t.SetForeColor(kLoadColour);
      PrintAt(t, 240, 150, "Note:");
      t.SetFontSize(size - 1);
      t.MoveTo(240, 145);
      if (m == 2) {
        for (const char* line : {"(t*) scales stress distribution", "along plate thickness, t,",
                                 "starting at crack centre."}) {
          t.SetCurrentX(240);
          t.Print(line);
        }
      } else {
        t.Print("(t*) scales stress distrib.");
      }
      t.SetFontSize(size);
      t.SetForeColor(draw::kBlack);
      break;
    }
    default:
      break;
  }
}

// The plate's dimensions: W (2W) across the front view and t across the side view; for a
// corner crack W upright and the crack's c and a.
void DrawPlateDimensions(DrawTarget& t, const Pens& p, const Pens& dim, const PlateShape& shape) {
  const int m = shape.m;
  const int crackCase = shape.crackCase;
  // For a corner crack the outline of the front view is shared, but W is measured upright at x 45,
  // since the crack starts at the lower edge. The boxes for c and a span 10 units each, from 117
  // to 127 and from 177 to 187, matching the line and the quarter circle of radius 10 in
  // DrawCornerCrack.
  if (shape.corner) {
    // a. W runs vertically in the front view; b. c and a.
    t.Line(45, 117, 45, 175, p.outline);
    DrawArrowUp(t, 45, 117, p.outline, 1.2f);
    DrawArrowDown(t, 45, 175, p.outline, 1.2f);
    PrintAt(t, 47, 149 - m, "W");
    t.Line(85, 117, 100, 127, p.outline, LineKind::Box);
    DrawArrowUp(t, 100, 117, p.outline, 1.2f);
    DrawArrowDown(t, 100, 127, p.outline, 1.2f);
    PrintAt(t, 94, 127 - m, "c");
    t.Line(177, 112, 187, 117, p.outline, LineKind::Box);
    DrawArrowLeft(t, 177, 112, p.outline, 1.2f);
    DrawArrowRight(t, 187, 112, p.outline, 1.2f);
    PrintAt(t, 189, 117 - m, "a");
  } else if (shape.embedded) {
    HorizontalDimensionBox(t, dim, 30, 105, 100, 117);
    PrintAt(t, m + 60, 112 - m, "2W");
    HorizontalDimensionBox(t, dim, 125, 105, 195, 117);
    PrintAt(t, m + 155, 112 - m, "2t");
  } else {
    HorizontalDimensionBox(t, dim, 30, 105, 140, 117);
    // Surface, central and double edge cracks are labelled with the full width 2W, the single edge
    // crack with W. The plate flag is tested as well, so a welded joint shows W even when its
    // crack case is 1. The wider text starts three units further left to stay centred.
    const bool twoW = shape.plate && (crackCase == 1 || crackCase == 3 || crackCase == 4);
    PrintAt(t, twoW ? 78 : 81, 112 - m, twoW ? "2W" : "W");
  }
  // The embedded crack has already been given 2t above, and DrawCornerCrack draws t itself, so
  // both are left out here.
  if (!shape.embedded && !shape.corner) {
    HorizontalDimensionBox(t, dim, 177, 105, 195, 117);
    PrintAt(t, 185, 112 - m, "t");
  }
}

// The corner crack: a quarter circle of ten segments in alternating colours, the picker's
// title and note, t, and a horizontal tension pair.
void DrawCornerCrack(DrawTarget& t, const ComponentGeometry& g, const Pens& p, int m) {
  t.SetDrawWidth(m == 3 ? p.base : 1);
  // Seen from the front the corner crack is edge-on, a vertical line of 10 units from the lower
  // edge.
  t.Line(85, 117, 85, 127, kCrackColour);
  // Puts the current position at the start of the arc, 177 + 10 = 187 at angle 0. The first LineTo
  // would otherwise start from the end of the line in the front view.
  t.PSet(187, 117);
  t.SetDrawWidth(1);
  draw::Color a = kCrackColour;
  draw::Color b = kFillColour;
  constexpr double kPi = 3.141592654;
  // Steps of pi / 20, that is 9 degrees: i = 1 ends near (186.9, 118.6) and i = 10 at (177, 127),
  // the left face of the side view. The swap after each step makes odd segments crack-coloured and
  // even ones fill-coloured, which gives a dashed look without a line style.
  for (int i = 1; i <= 10; ++i) {
    t.LineTo(177 + 10 * std::cos(i * kPi / 20), 117 + 10 * std::sin(i * kPi / 20), a);
    std::swap(a, b);
  }
  if (m == 2) {
    t.SetFontName("Microsoft Sans Serif");
    t.SetFontBold(true);
    PrintAt(t, 100, 190, ">> PLATE  -  " + g.cornerNames[g.shownCorner] + "  CORNER  CRACK <<");
    t.SetFontBold(false);
    Note(t, {"Note!", "1.Required stress distribution",
             g.shownCorner == 2 ? "along plate width, W," : "along plate thickness, t,",
             "starting at crack origin.", "2.Mission stress defined", "at crack origin."});
  }
  if (m != 3) {
    HorizontalDimensionBox(t, p, 177, 105, 195, 117);
    PrintAt(t, 185, 112 - m, "t");
  }
  // A horizontal tension pair.
  t.SetDrawWidth(p.thick);
  // The pull is horizontal here because the crack line in the front view is vertical; the other
  // plate cracks are horizontal lines and are loaded at the upper and lower edges.
  t.Line(140, 145, 150, 145, kLoadColour);
  DrawArrowRight(t, 150, 145, kLoadColour, 1.2f);
  t.Line(30, 145, 20, 145, kLoadColour);
  DrawArrowLeft(t, 20, 145, kLoadColour, 1.2f);
}

// The crack of a plate or embedded crack: its dimensions after the loads (surface and central
// cracks) and its lines in both views.
void DrawPlateCrack(DrawTarget& t, const Pens& p, const PlateShape& shape) {
  const int m = shape.m;
  const int crackCase = shape.crackCase;
  // In the inset only the crack lines below are drawn.
  if (m != 3 && (crackCase == 1 || crackCase == 3)) {
    if (crackCase == 1) {
      t.Line(188, 145, 188, 137, p.outline);
      t.LineTo(177, 137, p.outline);
      DrawArrowLeft(t, 188, 137, p.outline, 1.2f);
      DrawArrowRight(t, 177, 137, p.outline, 1.2f);
      PrintAt(t, m + 179, 144 - m, "a");
    }
    // Both cases show a crack from x 76 to 97 in the front view; it is named 2c for the surface
    // crack, whose depth is a, and 2a for the central crack.
    HorizontalDimensionBox(t, p, 76, 137, 97, 145);
    PrintAt(t, 81.5, 144 - m, crackCase == 1 ? "2c" : "2a");
  }

  // The crack lines.
  t.SetDrawWidth(p.thick);
  switch (crackCase) {
    case 6:
      t.SetDrawWidth(1);
      t.SetDrawStyle(draw::DrawStyle::Dot);
      t.Line(50, 145, 80, 145, kCrackColour);
      t.Line(145, 145, 175, 145, kCrackColour);
      t.SetDrawStyle(draw::DrawStyle::Solid);
      break;
    case 1:
    case 3:
      t.Line(76, 145, 97, 145, kCrackColour);
      t.SetDrawWidth(1);
      t.SetDrawStyle(draw::DrawStyle::Dot);
      // The side view tells the two cases apart: the surface crack stops at x 188, the end of
      // dimension a, while the central crack runs on to the far face at 195.
      t.Line(crackCase == 1 ? 188 : 195, 145, 178, 145, kCrackColour);
      break;
    case 2:
    case 4:
      // Crack lines end about one unit inside the outline, so the thick pen does not run over the
      // plate's edge.
      t.Line(31, 145, 53, 145, kCrackColour);
      if (crackCase == 4) t.Line(120, 145, 140, 145, kCrackColour);
      t.Line(195, 145, 178, 145, kCrackColour);
      break;
    default:
      break;
  }
}

// Plate, embedded crack and plate base of a welded joint.
void DrawPlate(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s,
               const Pens& p) {
  // Controls the order for plates, embedded cracks and welded joints: outlines first, then notes
  // and dimensions, then loads, and the crack or the weld last so that it lies on top.
  const PlateShape shape = PlateShapeOf(g);
  const int m = shape.m;
  DrawPlateOutlines(t, g, p, shape);

  if (m != 3) {
    // Corner cracks and welded joints are left out because DrawCornerCrack and DrawWeldedJoint
    // print their own titles.
    if (m == 2 && !shape.corner && !shape.weld) DrawPlatePickerTitle(t, g, shape);
    t.SetFontName("Microsoft Sans Serif");
    t.SetDrawWidth(1);
    Pens dim = p;
    if (shape.plate || shape.embedded) DrawPlateCrackNotes(t, s, dim, shape);
    DrawPlateDimensions(t, p, dim, shape);
  }

  // Has to leave before the vertical loads below, as DrawCornerCrack adds its own horizontal pair.
  if (shape.corner) {
    DrawCornerCrack(t, g, p, m);
    return;
  }

  // Loads at the upper and lower edges of both views.
  t.SetDrawWidth(p.thick);
  // The loads sit at the middle of each view: (30 + 100) / 2 = 65 and (125 + 195) / 2 = 160 for
  // the embedded crack, (30 + 140) / 2 = 85 and (177 + 195) / 2 = 186 for the others. They are
  // placed half a unit outside the edges at 117 and 175.
  const double loadX[2] = {shape.embedded ? 65.0 : 85.0, shape.embedded ? 160.0 : 186.0};
  for (double x : loadX) {
    DrawArrowWithStemDown(t, kLoadColour, x, 175.5);
    DrawArrowWithStemUp(t, kLoadColour, x, 116.5);
  }
  t.SetDrawWidth(1);
  // The weld routine fills its members over the plate and draws its own crack, so the plate's
  // crack lines are skipped.
  if (shape.weld) {
    DrawWeldedJoint(t, g, s, p);
    return;
  }
  DrawPlateCrack(t, p, shape);
}


// The two standard specimens: compact tension and round compact tension.
void DrawSpecimen(DrawTarget& t, const ComponentGeometry& g, const Pens& p) {
  const int m = g.sketchMode;
  const bool round = g.shownSpecimen == 2;
  if (m == 2) {
    t.SetFontName("Microsoft Sans Serif");
    t.SetFontBold(true);
    PrintAt(t, 90, 190,
            ">> STANDARD SPECIMEN  - " + g.specimenNames[g.shownSpecimen] + " <<");
    t.SetFontBold(false);
  }
  t.SetFontName("Arial");
  t.SetDrawStyle(draw::DrawStyle::Solid);
  t.SetDrawWidth(p.base);
  t.SetFillStyle(draw::FillStyle::Transparent);

  // Outline.
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  if (round) {
    // The disc reaches x 80 + 56 = 136, the right edge of the square specimen, when the round
    // factor is 1. On the left it reaches 24, so the box below from 20 to 29 removes the whole
    // cap; the flat edge itself is drawn near the end.
    t.Circle(80, 146, 56 * p.roundFactor, p.outline);
    // The disc cut flat at x 29: a box of the background colour without a border.
    t.Line(20, 133, 29, 159, p.background, LineKind::FilledBox);
  } else {
    // The mode stretches the height a little at both ends: y 119 to 173 in mode 1, 118 to 174 in
    // mode 2.
    t.Line(29, 120 - m, 136, 172 + m, p.outline, LineKind::Box);
  }
  // Height correction of the side view and of the dimension box that touches it. For the square
  // specimen it equals the mode, so both views have the same height. The round one uses -3 outside
  // the picker, which shortens the side view to y 123 to 169.
  const double e = (!round || m == 2) ? m : -3;

  // Dimensions.
  if (m != 3) {
    t.SetDrawWidth(1);
    t.SetFillStyle(draw::FillStyle::Transparent);
    const double right = round ? 138 - m : 136;
    // W and a both start at x 45, the centre line of the loading holes, and not at the specimen's
    // left edge. The line at the right end goes up to y 145 for the disc, whose widest point is at
    // mid-height, but only to 120 for the square.
    t.Line(45, 105, right, 105, p.outline);
    t.LineTo(right, round ? 145 : 120, p.outline);
    DrawArrowRight(t, static_cast<float>(right), 105, p.outline, 1.2f);
    DrawArrowLeft(t, 45, 105, p.outline, 1.2f);
    PrintAt(t, 87, 112 - m, "W");
    HorizontalDimensionBox(t, p, 177, 105, 195, 120 - e);
    PrintAt(t, 185, 112 - m, "t");
    // The length a ends at x 75, where the crack line drawn below has its tip, so it includes the
    // notch.
    t.Line(45, 110, 75, 110, p.outline);
    t.Line(75, 110, 75, 145, p.outline);
    DrawArrowLeft(t, 45, 110, p.outline, 1.2f);
    DrawArrowRight(t, 75, 110, p.outline, 1.2f);
    PrintAt(t, 59, 117 - m, "a");
  }

  // The notch: a slot cleared in the background colour, ending in a point near x 63.
  t.SetDrawWidth(p.printer ? 4 : 1);
  // Two sets of lines close in from y 143 and 147 and grow longer on the way. In the last pass
  // step is 2.1, giving y 145.1 and 144.9 and an end at x 63.25, so they just cross and leave no
  // strip in the middle. This has to follow the filled outline and precede the notch's outline and
  // the crack.
  for (int i = 0; i <= 21; ++i) {
    const double step = i * 0.1;
    t.Line(28, 143 + step, 58 + 2.5 * step, 143 + step, p.background);
    t.Line(28, 147 - step, 58 + 2.5 * step, 147 - step, p.background);
  }
  // Holes.
  t.SetDrawWidth(p.base);
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(p.background);
  // Filled with the background colour, so the holes appear cut out of the specimen already
  // painted; the fill colour must be set back before the side view.
  t.Circle(45, 134, 8, p.outline);
  t.Circle(45, 157, 8, p.outline);
  // Side view.
  t.SetFillColor(kFillColour);
  t.Line(177, 120 - e, 195, 172 + e, p.outline, LineKind::Box);
  // The holes as outlines again.
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.Circle(45, 134, 8, p.outline);
  t.Circle(45, 157, 8, p.outline);
  // Notch outline.
  t.Line(29, 147, 58, 147, p.outline);
  t.LineTo(63, 145, p.outline);
  t.Line(29, 143, 58, 143, p.outline);
  t.LineTo(63, 145, p.outline);
  // Crack.
  t.SetDrawWidth(p.thick);
  // Continues from the notch tip at x 63; the side view shows the same crack through the
  // thickness.
  t.Line(63, 145, 75, 145, kCrackColour);
  t.Line(178, 145, 194, 145, kCrackColour);
  // Loads on the pins.
  t.Line(45, 134, 45, 100, kLoadColour);
  DrawArrowUp(t, 45, 100, kLoadColour, 1.5f);
  t.Line(45, 157, 45, 185, kLoadColour);
  DrawArrowDown(t, 45, 185, kLoadColour, 1.5f);
  if (m != 3) {
    PrintAt(t, 35, 108, "F");
    PrintAt(t, 35, 182, "F");
  }
  // Notch in the side view, and the round specimen's flats.
  t.SetDrawWidth(p.base);
  t.Line(177, 143, 195, 143, p.outline);
  t.Line(177, 147, 195, 147, p.outline);
  if (round) {
    t.Line(177, 132, 195, 132, p.outline);
    t.Line(177, 159, 195, 159, p.outline);
    // The flat left edge is drawn in two pieces, leaving the notch mouth between y 143 and 147
    // open.
    t.Line(29, 134, 29, 143, p.outline);
    t.Line(29, 147, 29, 158, p.outline);
  }
  // Hidden hole edges in the side view.
  t.SetDrawWidth(1);
  t.SetDrawStyle(draw::DrawStyle::Dot);
  for (double y : {130.0, 137.0, 154.0, 161.0}) t.Line(178, y, 195, y, p.outline);
  t.SetDrawStyle(draw::DrawStyle::Solid);
}


// The cylinder: the cross-section with its crack, the dimensions 2Ri, t and a, and in the
// picker a title and a note. Centre (140, 145), outer radius 60, inner radius 30.
void DrawCylinder(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s,
                  const Pens& p) {
  const int m = g.sketchMode;
  const bool internal = g.shownSide == 1;
  const std::int16_t crack = g.shownCylinderCrack;
  constexpr double kPi = 3.141592654;
  const bool plain = t.Kind() != draw::TargetKind::ScreenPicture;
  const double f = s.verticalFactor > s.horizontalFactor ? 0.9 : 1.0;
  // Used only for the height of the full ring crack of the internal cylinder. With both screen
  // factors at 1 it is 0.8 in the picker, which gives a vertical radius of 40 / 1.8 / 0.8 = 27.8;
  // on a printer page or bitmap it is 1.1 and the radius is 20.2.
  const double textScale = plain ? 1.1 : f * (m == 2 ? 0.8 : 0.95) * s.verticalFactor;
  t.SetFontName("Microsoft Sans Serif");
  if (m == 2) {
    const std::string names = g.sideNames[g.shownSide] + g.cylinderCrackNames[crack];
    t.SetFontBold(true);
    // Centres the title about x 160 from an estimated 3.8 units per character, not from measured
    // text: names of 20 characters start at 160 - 44 / 2 * 3.8 = 76.4.
    PrintAt(t, 160 - (names.size() + 24) / 2.0 * 3.8, 190,
            ">> CYLINDER  -  " + names + " CRACK <<");
    t.SetFontBold(false);
    Note(t, {"Note! ", crack == 3 ? "1.Required axial stress distrib."
                                  : "1.Required hoop stress distrib.",
             "along tube thickness, t,", "starting at crack origin.", "2.Mission stress defined",
             "at crack origin."},
         130);
  }
  // Cross-section: the wall as a filled ring, the bore in the background colour.
  t.SetDrawWidth(p.printer ? 2 : 1);
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  // The order makes the ring: the bore is painted over the full disc, so swapping the two circles
  // would hide it. The wall then spans x 80 to 110 on the left and 170 to 200 on the right, which
  // the crack coordinates below build on.
  t.Circle(140, 145, 60, p.outline);
  t.SetFillColor(p.background);
  t.Circle(140, 145, 30, p.outline);
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetDrawWidth(1);
  if (m != 3) {
    for (const Seg4& l : {Seg4{80, 145, 80, 104}, Seg4{200, 145, 200, 104},
                          Seg4{80, 105, 200, 105}, Seg4{110, 145, 110, 104},
                          Seg4{170, 145, 170, 104}}) {
      t.Line(l.x1, l.y1, l.x2, l.y2, p.outline);
    }
    DrawArrowLeft(t, 110, 105, p.outline, 1.2f);
    DrawArrowRight(t, 170, 105, p.outline, 1.2f);
    PrintAt(t, 136, 112 - m, "2Ri");
    DrawArrowLeft(t, 200, 105, p.outline, 1.2f);
    DrawArrowRight(t, 80, 105, p.outline, 1.2f);
    PrintAt(t, 188, 112 - m, "t");
    PrintAt(t, 92, 112 - m, "t");
  }
  // Draws a curve through point(theta) in alternating colours, beginning with a line in the crack
  // colour from (x0, y0) to the first point. The small tolerance on the upper limit keeps a final
  // angle that rounding has pushed just above it.
  auto alternating = [&](double x0, double y0, double from, double to, double step, auto point) {
    t.MoveTo(x0, y0);
    draw::Color a = kCrackColour;
    draw::Color b = kFillColour;
    // The angle runs in single precision, as the loop always has.
    for (float theta = static_cast<float>(from); theta <= static_cast<float>(to) + 1e-6f;
         theta += static_cast<float>(step)) {
      const auto [x, y] = point(theta);
      t.LineTo(x, y, a);
      std::swap(a, b);
    }
  };
  if (internal) {
    // Drawn crack depth, measured from the bore at x 170. It must agree with the crack shapes
    // below, because the dimension a ends at 170 + d: 185 for cracks 1 and 2, 180 for the others.
    double d = 10;
    float head = 1.0f;
    if (crack == 1) {
      t.SetDrawStyle(draw::DrawStyle::Dot);
      t.Line(170, 145, 185, 145, kCrackColour);
      t.SetDrawStyle(draw::DrawStyle::Solid);
      d = 15;
      head = 1.2f;
      if (m == 3) return;
    } else if (crack == 2) {
      d = 15;
      head = 1.2f;
      t.SetDrawWidth(2);
      t.Line(171, 145, 185, 145, kCrackColour);
      t.SetDrawWidth(1);
    }
    if (m != 3) {
      t.Line(170 + d, 145, 170 + d, 135, p.outline);
      t.LineTo(170, 135, p.outline);
      DrawArrowRight(t, static_cast<float>(170 + d), 135, p.outline, head);
      DrawArrowLeft(t, 170, 135, p.outline, head);
      PrintAt(t, m + 167 + d / 2, 142 - m, "a");
    }
    // Crack 2 is drawn on both sides of the bore, so the left wall gets a second crack and
    // dimension from x 110 out to 95.
    if (crack == 2) {
      if (m != 3) {
        t.Line(95, 145, 95, 135, p.outline);
        t.LineTo(110, 135, p.outline);
        DrawArrowRight(t, 110, 135, p.outline, 1.2f);
        DrawArrowLeft(t, 95, 135, p.outline, 1.2f);
        PrintAt(t, m + 98, 142 - m, "a");
      }
      t.SetDrawWidth(2);
      t.Line(110, 145, 95, 145, kCrackColour);
      t.SetDrawWidth(1);
    } else if (crack == 3) {
      // Half an ellipse bulging into the wall: at angle 0 it reaches x 180, the end of dimension
      // a, and its vertical radius is 10 / 1.8 = 5.6. The curve starts and ends at x 168, just
      // inside the bore, so it meets the bore's edge.
      alternating(168, 139, -kPi / 2, kPi / 2, kPi / 21, [](float th) {
        return std::pair<double, double>{170 + 10 * std::cos(th), 145 + 10 * std::sin(th) / 1.8};
      });
      t.LineTo(168, 151, kCrackColour);
    } else if (crack == 4) {
      // A closed ring of radius 40 about the cylinder's centre, 10 units outside the bore. The
      // start (180, 145) is the point at angle 0, so the first segment has no length.
      alternating(180, 145, 0, 2 * kPi, kPi / 48, [&](float th) {
        return std::pair<double, double>{140 + 40 * std::cos(th),
                                         145 + 40 * std::sin(th) / 1.8 / textScale};
      });
    }
    return;
  }
  // External cylinder: any crack but 1 and 2 is drawn as the circumferential semi-elliptical.
  if (crack == 2) {
    // External cracks start at the outer surface, x 80, and are 15 units deep in each of the three
    // shapes, so one dimension from 80 to 95 serves them all.
    t.SetDrawWidth(2);
    t.Line(80, 145, 95, 145, kCrackColour);
  } else if (crack == 1) {
    t.SetDrawStyle(draw::DrawStyle::Dot);
    t.Line(80, 145, 95, 145, kCrackColour);
    t.SetDrawStyle(draw::DrawStyle::Solid);
  } else {
    t.SetDrawStyle(draw::DrawStyle::Dot);
    // Reaches 80 + 15 = 95 at angle 0; the vertical radius is 15 * 0.75 / 1.8 = 6.25.
    alternating(80, 139, -kPi / 2, kPi / 2, kPi / 21, [](float th) {
      return std::pair<double, double>{80 + 15 * std::cos(th),
                                       145 + 15 * 0.75 * std::sin(th) / 1.8};
    });
    t.MoveTo(95, 145);
    t.SetDrawStyle(draw::DrawStyle::Solid);
  }
  if (m == 3) return;
  t.SetDrawWidth(1);
  t.MoveTo(95, 145);
  t.LineTo(95, 135, p.outline);
  t.LineTo(80, 135, p.outline);
  DrawArrowRight(t, 95, 135, p.outline, 1.2f);
  DrawArrowLeft(t, 80, 135, p.outline, 1.2f);
  PrintAt(t, m + 85, 142 - m, "a");
}


// 100 outline lines, e a single-precision sum of steps of 0.1, that hatch a weld triangle.
template <typename Segment>
void Hatch(DrawTarget& t, draw::Color colour, Segment segment) {
  // The lines are so close together that they read as a filled triangle. For the cover plate the
  // first one runs from (195, 145.05) to (204.9, 150) and the last, with e near 10, shrinks to the
  // corner (195, 150). Segment functions must therefore expect e from 0.1 to about 10.
  float e = 0;
  for (int i = 0; i < 100; ++i) {
    e += 0.1f;
    const auto [x1, y1, x2, y2] = segment(e);
    t.Line(x1, y1, x2, y2, colour);
  }
}

// What the sketch of one welded joint shares: the target, the joint, its values and pens, the
// sketch mode, whether its values are printed and whether it is dimensioned.
struct WeldSketch {
  DrawTarget& t;
  const ComponentGeometry& g;
  const SketchSettings& s;
  const Pens& p;
  int m;
  std::int16_t joint;
  bool printed, dimensions;

  // Multiplies by the settings' length factor before formatting, so lengths appear in the unit
  // shown in the dimension heading.
  std::string Length(double v) const {
    return platform::runtime::Format(v * s.lengthFactor, s.lengthFormat);
  }
  void Value(double y, const std::string& text) const { PrintAt(t, 240, y, text); }
  // Goes at y 121, below the lowest value line of the joints that use it, which is the gusset's r
  // at 130. The mark of the joint follows the number directly, and the tag is added only for a
  // probabilistic analysis.
  void KtLine() const {
    std::string text = " Kt = " + platform::runtime::Format(g.weldKt[joint], "#0.0#") +
                       g.weldKtMark[joint];
    if (s.probabilistic) text += "   " + s.weldKtTag;
    PrintAt(t, 240, 121, text);
  }
};

using Quad = std::array<double, 4>;

// The cover plate on the plate: its welds, tc and s; the weld toe at y 145.
double DrawCoverPlate(const WeldSketch& w) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  DrawArcRow(t, 42, 134, 147.5, 4, p.outline);
  // The weld is the triangle between the plate's right face at x 195 and the underside of the
  // cover plate at y 150, with its toe at y 145. That toe is returned for DrawWeldToeCrack.
  Hatch(t, p.outline, [](float e) { return Quad{195, 145 + e / 2.0, 205 - e, 150}; });
  if (w.printed) {
    w.Value(151, " tc =  " + w.Length(w.g.coverThickness));
    w.Value(144, " s  =  " + w.Length(w.g.coverWeldLeg));
    w.KtLine();
  }
  t.SetFontName("Arial");
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  t.Line(195, 150, 207, 175, p.outline, LineKind::Box);
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.Line(40, 150, 130, 175, p.outline, LineKind::Box);
  DrawArcColumn(t, 36, 155, 179, 10, p.outline);
  DrawArcColumn(t, 134, 155, 179, 10, p.outline);
  DrawArcColumn(t, 199, 156, 178, 10, p.outline);
  if (w.dimensions) {
    // s is the weld's upright leg, 5 units from y 145 to 150, and tc the width of the cover plate
    // in the side view, x 195 to 207.
    t.Line(195, 145, 215, 145, p.outline);
    t.LineTo(215, 150, p.outline);
    t.LineTo(207, 150, p.outline);
    DrawArrowDown(t, 215, 150, p.outline, 1.2f);
    DrawArrowUp(t, 215, 145, p.outline, 1.2f);
    PrintAt(t, 218, 150, "s");
    t.Line(190, 155, 215, 155, p.outline);
    DrawArrowRight(t, 195, 155, p.outline, 1.2f);
    DrawArrowLeft(t, 207, 155, p.outline, 1.2f);
    PrintAt(t, 218, 158, "tc");
  }
  return 145;
}

// The stiffener across the plate with its two welds and s; the weld toe at y 138.5.
double DrawStiffener(const WeldSketch& w) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  DrawArcRow(t, 36, 142, 141, 4.5, p.outline);
  DrawArcRow(t, 36, 142, 151.5, 4.5, p.outline);
  if (w.printed) {
    w.Value(151, " s  =  " + w.Length(w.g.weldLeg));
    w.KtLine();
  }
  t.SetFontName("Arial");
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  t.Line(30, 144, 140, 149, p.outline, LineKind::Box);
  t.Line(195, 144, 213, 149, p.outline, LineKind::Box);
  t.SetFillStyle(draw::FillStyle::Transparent);
  // Two mirrored welds, one below the stiffener (y 139 to 144) and one above it (149 to 154). The
  // crack belongs to the lower toe, and the value returned places it half a unit below that toe.
  Hatch(t, p.outline, [](float e) { return Quad{195, 139 + e / 2.0, 205 - e, 144}; });
  Hatch(t, p.outline, [](float e) { return Quad{195, 154 - e / 2.0, 205 - e, 149}; });
  if (w.dimensions) {
    t.SetDrawWidth(1);
    t.Line(195, 139, 210, 139, p.outline);
    t.LineTo(210, 144, p.outline);
    DrawArrowDown(t, 210, 144, p.outline, 1.2f);
    DrawArrowUp(t, 210, 139, p.outline, 1.2f);
    PrintAt(t, 213, 144, "s");
  }
  return 138.5;
}

// The gusset on the plate: its welds, tg, l, h and r; the weld toe at y 130.
double DrawGusset(const WeldSketch& w) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  const ComponentGeometry& g = w.g;
  DrawArcRow(t, 80, 100, 133, 4.5, p.outline);
  DrawArcRow(t, 80, 100, 162, 4.5, p.outline);
  DrawArcColumn(t, 73, 142, 164, 11, p.outline);
  DrawArcColumn(t, 101, 142, 164, 11, p.outline);
  if (w.printed) {
    w.Value(151, " tg =  " + w.Length(g.gussetThickness));
    w.Value(144, " l  =   " + w.Length(g.gussetLength));
    w.Value(137, " h  =  " + w.Length(g.gussetHeight));
    w.Value(130, " r  =   " + w.Length(g.gussetRadius));
    w.KtLine();
  }
  t.SetFontName("Arial");
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  t.Line(77, 136, 96, 159, p.outline, LineKind::Box);
  t.Line(195, 136, 215, 160, p.outline, LineKind::Box);
  t.SetFillStyle(draw::FillStyle::Transparent);
  // The welds lie below and above the gusset, which spans y 136 to 160 in the side view; the crack
  // goes to the lower toe at y 130.
  Hatch(t, p.outline, [](float e) { return Quad{195, 130 + e / 2.0, 205 - e, 136}; });
  Hatch(t, p.outline, [](float e) { return Quad{195, 166 - e / 2.0, 205 - e, 160}; });
  DrawArcColumn(t, 200, 142, 164, 11, p.outline);
  t.SetDrawWidth(1);
  if (w.dimensions) {
    t.Line(195, 130, 205, 128, p.outline);
    t.Line(195, 130, 197, 129, p.outline);
    t.LineTo(198, 130, p.outline);
    t.LineTo(195, 130, p.outline);
    PrintAt(t, 202, 133, "r");
    // The length l is shown upright and tg across in the front view, while h is measured in the
    // side view from the plate's face at x 195 out to 215.
    t.Line(100, 136, 113, 136, p.outline);
    t.LineTo(113, 159, p.outline);
    t.LineTo(100, 159, p.outline);
    DrawArrowUp(t, 113, 136, p.outline, 1.2f);
    DrawArrowDown(t, 113, 159, p.outline, 1.2f);
    PrintAt(t, 116, 150, "l");
    t.Line(77, 145, 96, 145, p.outline);
    DrawArrowLeft(t, 77, 145, p.outline, 1.2f);
    DrawArrowRight(t, 96, 145, p.outline, 1.2f);
    PrintAt(t, 83, 150, "tg");
    t.Line(195, 170, 215, 170, p.outline);
    t.LineTo(215, 160, p.outline);
    DrawArrowLeft(t, 195, 170, p.outline, 1.2f);
    DrawArrowRight(t, 215, 170, p.outline, 1.2f);
    PrintAt(t, 203, 175, "h");
  }
  return 130;
}

// The cruciform joint: the cross plates, their four welds, s and the cracks at both roots.
void DrawCruciform(const WeldSketch& w) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  DrawArcRow(t, 36, 142, 141.5, 4.5, p.outline);
  DrawArcRow(t, 36, 142, 151.5, 4.5, p.outline);
  if (w.printed) w.Value(151, " s  =  " + w.Length(w.g.weldLeg));
  t.SetFontName("Arial");
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  // Paints over the side view of DrawPlate: the single plate becomes two pieces, ending at y 144
  // and starting again at 149, with the cross plate from x 157 to 215 between them.
  t.Line(177, 117, 195, 144, p.outline, LineKind::Box);
  t.Line(177, 149, 195, 175, p.outline, LineKind::Box);
  t.Line(157, 144, 215, 149, p.outline, LineKind::Box);
  t.Line(30, 144, 140, 149, p.outline, LineKind::Box);
  Hatch(t, p.outline, [](float e) { return Quad{195, 139 + e / 2.0, 205 - e, 144}; });
  Hatch(t, p.outline, [](float e) { return Quad{195, 154 - e / 2.0, 205 - e, 149}; });
  Hatch(t, p.outline, [](float e) { return Quad{177, 139 + e / 2.0, 167 + e, 144}; });
  // The end points are listed in the opposite order to the other three, but the lines fill the
  // same kind of triangle, here at the upper left.
  Hatch(t, p.outline, [](float e) { return Quad{167 + e, 149, 177, 154 - e / 2.0}; });
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetDrawWidth(1);
  if (w.dimensions) {
    t.Line(204, 144, 204, 131, p.outline);
    t.LineTo(195, 131, p.outline);
    DrawArrowRight(t, 195, 131, p.outline, 1.2f);
    DrawArrowLeft(t, 204, 131, p.outline, 1.2f);
    PrintAt(t, 198, 136, "s");
    t.Line(178, 143.4, 194, 136, p.outline, LineKind::Box);
    DrawArrowLeft(t, 179, 136, p.outline, 1.2f);
    DrawArrowRight(t, 193, 136, p.outline, 1.2f);
    PrintAt(t, 181 + w.m, 141, "2a");
  }
  t.SetDrawWidth(p.printer ? 4 : 2);
  // Drawn after the filled plates so that they stay visible. The cracks run through the plate
  // thickness, x 178 to 194, which is the length labelled 2a. They are not at the weld toe, so
  // nothing is returned and DrawWeldedJoint stops after this call.
  t.Line(194, 143.5, 178, 143.5, kCrackColour);
  t.Line(194, 149.5, 178, 149.5, kCrackColour);
  t.SetDrawWidth(1);
}

// The butt weld: its bead, the angle Q and (but in the inset) the angle's dimension.
void DrawButtWeld(const WeldSketch& w) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  DrawArcRow(t, 35, 142, 147.5, 5, p.outline);
  t.SetFillStyle(draw::FillStyle::Solid);
  t.SetFillColor(kFillColour);
  t.Circle(191, 147.5, 6.5, kFillColour);
  t.SetFillStyle(draw::FillStyle::Transparent);
  if (w.printed) {
    // In the Symbol font the letter Q appears as the Greek capital theta. The number after it
    // needs a normal font, so the font is switched before the label is measured and the value
    // printed.
    t.SetFontName("Symbol");
    PrintAt(t, 240, 151, " Q =  ");
    t.SetFontName("Microsoft Sans Serif");
    t.MoveTo(240 + t.TextWidth(" Q =  "), 151);
    t.Print(platform::runtime::Format(w.g.weldAngle, "##0.0") + " deg");
  }
  t.SetDrawWidth(p.printer ? 3 : 1);
  t.Circle(192.3, 147.2, 5.5, p.outline, 5.15, 1.15);
  t.SetDrawWidth(1);
  if (w.m == 3) return;
  t.Line(195, 144.2, 207, 154, p.outline);
  t.LineTo(195, 156, p.outline);
  t.Line(195, 156, 199, 156, p.outline);
  t.LineTo(198, 155, p.outline);
  t.LineTo(195, 156, p.outline);
  t.Line(207, 154, 204, 155, p.outline);
  t.LineTo(203, 154, p.outline);
  t.LineTo(207, 154, p.outline);
  t.SetFontName("Symbol");
  PrintAt(t, 200, 160, "Q");
  t.SetFontName("Arial");
}

// The crack at the weld toe (on the line y0): a and, for a semi-elliptical crack, 2c.
void DrawWeldToeCrack(const WeldSketch& w, double y0) {
  DrawTarget& t = w.t;
  const Pens& p = w.p;
  const int m = w.m;
  t.SetDrawWidth(1);
  if (w.dimensions) {
    // The dimension line lies 8 units below the crack, so it moves with the joint: y 137 for the
    // cover plate, 122 for the gusset.
    DrawArrowLeft(t, 195, static_cast<float>(y0 - 8), p.outline, 1.2f);
    DrawArrowRight(t, 188, static_cast<float>(y0 - 8), p.outline, 1.2f);
    t.Line(188, y0, 188, y0 - 8, p.outline);
    t.LineTo(195, y0 - 8, p.outline);
    PrintAt(t, 188 + m, y0 - 1 - m, "a");
  }
  const bool semiElliptical = w.g.shownCrackCase == 1;
  if (semiElliptical) {
    if (w.dimensions) {
      DrawArrowLeft(t, 76, static_cast<float>(y0 - 8), p.outline, 1.2f);
      DrawArrowRight(t, 97, static_cast<float>(y0 - 8), p.outline, 1.2f);
      t.Line(76, y0 - 8, 97, y0, p.outline, LineKind::Box);
      PrintAt(t, 82, y0 - 1 - m, "2c");
    }
    t.SetDrawWidth(p.printer ? 2 : 1);
    // A semi-elliptical crack is shown in the side view as two short dashes between x 188 and 195,
    // and in the front view as a line from 77 to 96. Any other crack is a solid line in the side
    // view and spans the full plate width, 31 to 139.
    t.Line(188, y0, 190, y0, kCrackColour);
    t.Line(193, y0, 195, y0, kCrackColour);
  }
  t.SetDrawWidth(p.printer ? 4 : 2);
  if (semiElliptical) {
    t.Line(77, y0, 96, y0, kCrackColour);
  } else {
    t.Line(31, y0, 139, y0, kCrackColour);
    t.Line(189, y0, 194, y0, kCrackColour);
  }
}

// The weld of a welded joint on the plate that DrawPlate has drawn, its values, members,
// dimensions and the crack at the weld toe.
void DrawWeldedJoint(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s,
                     const Pens& p) {
  const int m = g.sketchMode;
  const std::int16_t joint = g.shownJoint;
  const bool framedTarget = t.Kind() != draw::TargetKind::ScreenPicture;
  const bool early = joint <= 4;  // butt weld, cover plate, stiffener
  // Up to joint 4 the values are printed in mode 1, and in the picker only off the screen. Higher
  // joints print them in mode 1 and, on a printer page or bitmap, in every mode.
  const bool printed = early ? (m == 1 || (m == 2 && framedTarget)) : (m == 1 || framedTarget);
  const WeldSketch w{t, g, s, p, m, joint, printed, m == 1 || m == 2};
  t.SetFontName("Microsoft Sans Serif");
  if (m == 2) {
    std::string title = ">> " + g.jointNames[joint];
    // The cruciform joint is left out because its drawing does not depend on the crack case.
    if (joint < 6) title += " - " + g.crackCaseNames[g.shownCrackCase] + " CRACK";
    t.SetFontBold(true);
    PrintAt(t, 100, 190, title + " <<");
    t.SetFontBold(false);
  }
  // Line of the weld toe. The joints drawn by a function that returns a value replace it, and the
  // butt weld keeps 144.
  double y0 = 144;
  switch (joint) {
    case 3:
      y0 = DrawCoverPlate(w);
      break;
    case 4:
      y0 = DrawStiffener(w);
      break;
    case 5:
      y0 = DrawGusset(w);
      break;
    case 6:
      DrawCruciform(w);
      return;
    default:  // butt weld
      DrawButtWeld(w);
      // In the inset the butt weld is shown without its toe crack; the cover plate, stiffener and
      // gusset still get theirs.
      if (m == 3) return;
      break;
  }
  DrawWeldToeCrack(w, y0);
}

}  // namespace

// Builds the caption from the shown codes, which index the title tables directly and so must be
// valid entries. DrawCrackGeometry does not call it but takes the caption as an argument. Codes
// without a case of their own get the embedded caption.
std::string GeometryFrameCaption(const ComponentGeometry& g) {
  switch (g.shownCategory) {
    case category::kPlate: {
      std::string caption = "Crack: " + std::string(" ") + g.crackCaseTitles[g.shownCrackCase];
      if (g.shownCrackCase == 5) caption += " " + g.cornerTitles[g.shownCorner];
      // The same condition for which the plate sketch shows a constraint; the title for code 0 is
      // added as well.
      if (g.shownCrackCase == 2 && g.shownCorner == 1) {
        caption += " " + g.constraintTitles[g.shownConstraint];
      }
      return caption;
    }
    case category::kWeldedJoint:
      return "Crack: " + std::string(" ") + g.jointTitles[g.shownJoint];
    case category::kCylinder:
      return "Crack: " + g.cylinderCrackTitles[g.shownCylinderCrack];
    case category::kStandard:
      return "Crack: Standard (CT)";
    default:
      return "Crack: Embeded";
  }
}

// Entry point for all targets and modes. The start state is set in full because a previous sketch
// may have left the target with another font, colour or line style.
void DrawCrackGeometry(DrawTarget& t, const ComponentGeometry& g, const SketchSettings& s,
                       const std::string& frameCaption) {
  // Start state.
  draw::Font font;
  font.name = "Arial";
  font.size = 9;
  t.SetFont(font);
  t.SetForeColor(draw::kBlack);
  t.SetFillStyle(draw::FillStyle::Transparent);
  t.SetDrawStyle(draw::DrawStyle::Solid);

  Pens pens;
  pens.mode = g.sketchMode;
  double f = s.fontFactor;
  bool framed = false;
  double frame[4] = {0, 0, 0, 0};
  const bool printer = t.Kind() == draw::TargetKind::PrinterPage;
  // Set here as well as in SetUpScale, since the inset skips that function and still needs the
  // printer pens.
  if (printer) {
    pens.base = 2;
    pens.thick = 4;
    pens.outline = draw::kBlack;
  }
  pens.printer = printer;
  // The inset counts as off-screen even on a screen picture, so its holes and notches are cleared
  // in white instead of the window colour.
  const bool onScreen = t.Kind() == draw::TargetKind::ScreenPicture && g.sketchMode != 3;
  pens.background = onScreen ? s.windowColour : kWhite;
  if (onScreen) pens.roundFactor = g.sketchMode == 1 ? 1.03 : 0.99;
  // For the inset neither the scale nor the contents of the target are touched, so the caller must
  // have set the coordinates.
  if (g.sketchMode != 3) SetUpScale(t, g, s, pens, f, framed, frame);
  t.SetDrawWidth(pens.base);
  if (framed) {
    t.Line(frame[0], frame[1], frame[2], frame[3], draw::kBlack, LineKind::Box);
    // The caption over the frame's top edge, a white line under it.
    t.SetFontBold(true);
    t.SetFontItalic(true);
    // Must come before the text is measured: the width of the gap in the frame depends on this
    // bold italic font. On paper mode 1 gives 10 * 1.1 = 11.
    t.SetFontSize((g.sketchMode == 1 ? 10 : 11) * f);
    const double x = g.sketchMode == 1 ? 30 : frame[0] + 6;
    const double y = g.sketchMode == 1 ? 198 : frame[1] + 2;
    // Printed once, then the white line wipes the frame's top edge from just before the text to 2
    // units past it, and the second print restores whatever the line has crossed.
    PrintAt(t, x, y, frameCaption);
    const double end = x + t.TextWidth(frameCaption);
    t.Line(g.sketchMode == 1 ? 28 : frame[0] + 4, frame[1], end + 2, frame[1], draw::kWhite);
    PrintAt(t, x, y, frameCaption);
    t.SetFontBold(false);
    t.SetFontItalic(false);
  }
  // Text size.
  if (g.sketchMode != 3) t.SetFontSize((g.sketchMode == 2 && framed ? 11 : 9) * f);

  // Common start.
  t.SetForeColor(draw::kBlack);
  // The cylinder is drawn ahead of the dimension block and is absent from the dispatch at the end.
  // It changes font settings, so the font name is set again afterwards.
  if (g.shownCategory == category::kCylinder) DrawCylinder(t, g, s, pens);
  t.SetFontName("Microsoft Sans Serif");

  // Dimension block.
  if (g.sketchMode == 1 || g.sketchMode == 2) {
    PrintAt(t, 230, 180, "Dimensions [" + s.lengthCaption + "]");
    // The picker on the screen shows only the heading; the numbers need mode 1 or a framed target.
    if (g.sketchMode == 1 || framed) {
      const std::int16_t c = g.shownCategory;
      auto value = [&](double v) { return platform::runtime::Format(v * s.lengthFactor,
                                                                   s.lengthFormat); };
      std::string first;
      if (c == category::kCylinder) {
        // Width and thickness are stored per category, and for the cylinder the width entry is
        // printed as the inner radius Ri. The embedded crack has no finite width, so only its
        // scaling length t* gets a number.
        first = " Ri = " + value(g.width[c]);
      } else if (c == category::kEmbedded) {
        first = " W^t =  infinite";
      } else {
        first = " W = " + value(g.width[c]);
      }
      PrintAt(t, 240, 165, first);
      PrintAt(t, 240, 158,
              (c == category::kEmbedded ? " t* =  " : " t  =  ") + value(g.thickness[c]));
    }
  }

  // Dispatch.
  if (g.shownCategory == category::kPlate || g.shownCategory == category::kWeldedJoint ||
      g.shownCategory == category::kEmbedded) {
    DrawPlate(t, g, s, pens);
  } else if (g.shownCategory == category::kStandard) {
    DrawSpecimen(t, g, pens);
  }
}

}  // namespace kavro::geometry
