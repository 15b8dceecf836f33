/*
 * Checks how a typed dimension is read, range-tested, converted and stored when its field is left,
 * and what the caller is told to show next. The hand-written tests fix single rules with worked
 * numbers; the last test sweeps shapes, fields, texts, units and flag states and compares the logs
 * with recorded results. The geometry, the field texts and the changed flag outlive a single call,
 * so several tests leave fields in sequence and depend on that order.
 */
#include "kavro/geometry/dimension_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/tests/op_log_target.h"

namespace kavro::geometry {
namespace {

// Keeps the state that successive field exits share. Width and thickness are indexed by category
// and the weld-toe factor by joint, so a test must read the entry that matches the codes given
// here.
struct Picker {
  ComponentGeometry g;
  DimensionUnits units;
  std::int16_t changed = 0;
  std::array<std::string, 7> texts;
  Picker(std::int16_t category, std::int16_t joint = 2) {
    g.shownCategory = category;
    g.shownJoint = joint;
  }
  // The index must be 0 to 6, as it is used unchecked. The text stays in the array, so a later
  // exit also sees what was typed in the other fields.
  DimensionFieldResult Leave(int index, const std::string& text) {
    texts[index] = text;
    return LeaveDimensionField(g, index, texts, units, changed);
  }
};

// One row of the range table. The joint decides what fields 2 and 3 mean for category 2: field 2
// is the angle for joint 2 but the cover plate thickness for joint 3.
struct Typed {
  const char* what;
  std::int16_t category, joint;
  int field;
  const char* text;
  bool accepted;
};

TEST(LeaveDimensionField, RangesOfEveryField) {
  // Start dimensions: t 10, W 100; cover plate tc 10; gusset tg 10, h 50.
  const Typed cases[] = {
      {"W 0.025", 1, 2, 0, "0.025", true},
      {"W 0.0249", 1, 2, 0, "0.0249", false},
      {"t 0.025", 1, 2, 1, "0.025", true},
      {"text without a number", 1, 2, 1, "abc", false},
      {"angle 89.9", 2, 2, 2, "89.9", true},
      {"angle 90", 2, 2, 2, "90", false},
      {"tc 0.9", 2, 3, 2, "0.9", false},
      {"tc 1", 2, 3, 2, "1", true},
      {"tc 10", 2, 3, 2, "10", true},
      {"cover s 20 (2t)", 2, 3, 3, "20", true},
      {"cover s 20.1", 2, 3, 3, "20.1", false},
      {"cover s 0.99 (below 0.1 tc)", 2, 3, 3, "0.99", false},
      {"stiffener s 1", 2, 4, 2, "1", true},
      {"cruciform s 10.5", 2, 6, 2, "10.5", false},
      {"gusset tg 9.9 (below 0.1 W)", 2, 5, 2, "9.9", false},
      {"gusset l 9", 2, 5, 3, "9", false},
      {"gusset l 10", 2, 5, 3, "10", true},
      {"Kt 20", 2, 4, 6, "20", false},
      {"Kt 19.99", 2, 4, 6, "19.99", true},
      {"Kt 0.5", 2, 4, 6, "0.5", false},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh picker per row keeps an accepted value from shifting the limits of the next row,
    // since several limits derive from other dimensions, such as s at most 2t = 20.
    Picker p(c.category, c.joint);
    const ComponentGeometry before = p.g;
    const DimensionFieldResult r = p.Leave(c.field, c.text);
    EXPECT_EQ(r.outcome, c.accepted ? DimensionExit::Accepted : DimensionExit::Refused);
    // A refused text must leave the stored dimensions as they were, so whole tables are compared
    // and not just the entry of the field.
    if (!c.accepted) {
      EXPECT_EQ(p.g.width, before.width);
      EXPECT_EQ(p.g.thickness, before.thickness);
      EXPECT_EQ(p.g.weldAngle, before.weldAngle);
      EXPECT_EQ(p.g.coverThickness, before.coverThickness);
      EXPECT_EQ(p.g.weldKt, before.weldKt);
    }
  }
}

TEST(LeaveDimensionField, UsUnitsConvertLengthsButNotTheAngle) {
  Picker p(1);
  // The factor is inches per millimetre, so typed lengths are divided by it: 1 / (1 / 25.4) = 25.4
  // mm.
  p.units = {1 / 25.4, "###0.0#####"};
  DimensionFieldResult r = p.Leave(0, "1");
  EXPECT_EQ(r.outcome, DimensionExit::Accepted);
  // The expected value goes through single precision because the typed length is rounded that way
  // before it is stored in a double comparison.
  EXPECT_DOUBLE_EQ(p.g.width[1], static_cast<float>(25.4));
  EXPECT_EQ(r.shown[0], "1.0");
  // 0.025 mm = 0.000984252 in.
  EXPECT_EQ(p.Leave(1, "0.00098").outcome, DimensionExit::Refused);
  // An angle converted like a length would become 45 x 25.4 = 1143 and fall outside the accepted
  // range.
  Picker weld(2, 2);
  weld.units = p.units;
  EXPECT_EQ(weld.Leave(2, "45").outcome, DimensionExit::Accepted);
  EXPECT_FLOAT_EQ(weld.g.weldAngle, 45);
}

// Field 0 is Ri for a cylinder. Leaving either field recomputes the other from t/Ri and returns
// its new text: Ri 200 gives t = 200 x 0.1 = 20, then t 10 gives Ri = 10 / 0.1 = 100.
TEST(LeaveDimensionField, CylinderKeepsTheRatioOfTAndRi) {
  Picker p(3);
  p.g.tRiRatio = 0.1f;
  DimensionFieldResult r = p.Leave(0, "200");
  // The ratio 0.1f is not exactly 0.1, hence a tolerance instead of an exact comparison.
  EXPECT_NEAR(p.g.thickness[3], 20, 1e-5);
  EXPECT_EQ(r.shown[1], "20.0");
  r = p.Leave(1, "10");
  EXPECT_NEAR(p.g.width[3], 100, 1e-4);
  EXPECT_EQ(r.shown[0], "100.0");
}

TEST(LeaveDimensionField, ReadsTheLeadingNumber) {
  Picker p(1);
  EXPECT_EQ(p.Leave(1, "12abc").outcome, DimensionExit::Accepted);
  EXPECT_DOUBLE_EQ(p.g.thickness[1], 12);
  // A comma ends the number, so "2,5" is accepted as 2 and not as 2.5.
  EXPECT_EQ(p.Leave(1, "2,5").outcome, DimensionExit::Accepted);
  EXPECT_DOUBLE_EQ(p.g.thickness[1], 2);
}

TEST(LeaveDimensionField, WeldToeFactorFollowsTheDimensionsUntilTyped) {
  // Cover plate, s = tc = t: Kt = 5.798; t 10, tc 5, s 20:
  // 5.798 - 3.539 ln(2)/2.3 + 1.981 ln(0.5)/2.3 = 4.13.
  Picker cover(2, 3);
  // With s, tc and t all 10 the logarithms are zero, which leaves only the constant 5.798.
  cover.g.coverWeldLeg = 10;
  DimensionFieldResult r = cover.Leave(2, "10");
  EXPECT_FLOAT_EQ(cover.g.weldKt[3], 5.798f);
  EXPECT_EQ(r.shown[6], "5.8");
  EXPECT_EQ(r.scfCaption, "SCF:  Calculated");
  cover.Leave(2, "5");
  r = cover.Leave(3, "20");
  EXPECT_EQ(r.shown[6], "4.13");

  // Stiffener, s = 0.1 t: 3.963 + 1.621 ln(0.1)/2.3 = 2.34.
  Picker stiffener(2, 4);
  r = stiffener.Leave(2, "1");
  EXPECT_EQ(r.shown[6], "2.34");

  // Gusset with all dimensions equal: 0.6801 + 0.2848 = 0.9649, shown 0.96 and kept below 1.
  Picker gusset(2, 5);
  gusset.g.width[2] = 10;
  gusset.g.gussetThickness = 10;
  gusset.g.gussetLength = 10;
  // Leaving field 5 also reads the gusset height from the text of field 4, so that text has to be
  // filled first.
  gusset.texts[4] = "10";
  r = gusset.Leave(5, "10");
  EXPECT_EQ(r.outcome, DimensionExit::Accepted);
  EXPECT_EQ(r.shown[6], "0.96");

  // Typed Kt, then an unchanged t recomputes it.
  Picker typed(2, 4);
  r = typed.Leave(6, "19.99");
  EXPECT_FLOAT_EQ(typed.g.weldKt[4], 19.99f);
  EXPECT_EQ(typed.g.weldKtMark[4], " (A)");
  EXPECT_EQ(r.scfCaption, "SCF:  Arbitrary");
  r = typed.Leave(6, "19.994");  // within 0.005: nothing changes
  EXPECT_FLOAT_EQ(typed.g.weldKt[4], 19.99f);
  EXPECT_TRUE(r.scfCaption.empty());
  // The value of t is still 10, yet leaving the field replaces the typed factor and turns its mark
  // from (A) to (C).
  r = typed.Leave(1, "10");
  EXPECT_EQ(typed.g.weldKtMark[4], " (C)");
  EXPECT_EQ(r.scfCaption, "SCF:  Calculated");
}

// Leaving field 5 handles two texts in order: the height from field 4, which must not be below tg,
// then the radius, which must be above 0 and at most the height. With h 50, a radius of 50.5 is
// refused and 50 is accepted.
TEST(LeaveDimensionField, GussetHeightIsStoredBeforeTheRadiusIsRefused) {
  Picker p(2, 5);
  p.texts[4] = "9";
  EXPECT_EQ(p.Leave(5, "5").outcome, DimensionExit::Refused);  // h 9 below tg 10
  p.texts[4] = "50";
  EXPECT_EQ(p.Leave(5, "50.5").outcome, DimensionExit::Refused);
  EXPECT_FLOAT_EQ(p.g.gussetHeight, 50);
  EXPECT_EQ(p.Leave(5, "0").outcome, DimensionExit::Refused);
  EXPECT_EQ(p.Leave(5, "50").outcome, DimensionExit::Accepted);
  EXPECT_FLOAT_EQ(p.g.gussetRadius, 50);
}

TEST(LeaveDimensionField, UnchangedValueEnablesCancelUntilSomethingChanged) {
  Picker p(1);
  EXPECT_TRUE(p.Leave(1, "10").enableCancel);
  EXPECT_EQ(p.changed, 0);
  // 0.001 differs from the stored 100, so the flag is set before the range check refuses it. The
  // flag then stays set, and the unchanged t below no longer enables cancel.
  EXPECT_FALSE(p.Leave(0, "0.001").enableCancel);  // changed, though refused
  EXPECT_EQ(p.changed, 1);
  EXPECT_FALSE(p.Leave(1, "10").enableCancel);
}

// "infinite" is not treated as a bad number here: the exit reports a move to the sketch and the
// width stays. A field the shape does not have, such as field 4 of a plate, reports Hidden.
TEST(LeaveDimensionField, EmbeddedWidthFieldSendsTheFocusToTheSketch) {
  Picker p(5);
  const double w = p.g.width[5];
  EXPECT_EQ(p.Leave(0, "infinite").outcome, DimensionExit::ToPicture);
  EXPECT_DOUBLE_EQ(p.g.width[5], w);
  EXPECT_EQ(p.Leave(1, "50").outcome, DimensionExit::Accepted);
  EXPECT_DOUBLE_EQ(p.g.thickness[5], 50);
  Picker plate(1);
  EXPECT_EQ(plate.Leave(4, "3").outcome, DimensionExit::Hidden);
}

// Every field left as it was handled when the routine was one: each field of each category and
// joint, with texts inside, below, above and at the stored value, a text without a number and
// one beyond the single range, in two unit systems and with the changed flag clear and set;
// each kept as the fingerprint of the result and of every dimension it may store (see
// platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedFields = {
#include "kavro/geometry/tests/data/dimension_fields_recorded.inc"
};

// Hexadecimal floating-point output is exact, so a difference in the last bit changes the log.
// Brackets around the mark make an empty mark or a leading blank visible.
std::string GeometryLog(const ComponentGeometry& g) {
  char line[400];
  std::snprintf(line, sizeof line, "%a %a %a %a %a %a %a %a %a %a %a\n", g.weldAngle,
                g.coverThickness, g.coverWeldLeg, g.weldLeg, g.gussetThickness, g.gussetHeight,
                g.gussetLength, g.gussetRadius, g.tRiRatio, g.weldKt[3], g.weldKt[5]);
  std::string out = line;
  for (int c = 0; c < kCodeTableSize; ++c) {
    std::snprintf(line, sizeof line, "%a %a %a [%s]\n", g.width[c], g.thickness[c],
                  static_cast<double>(g.weldKt[c]), g.weldKtMark[c].c_str());
    out += line;
  }
  return out;
}

// Runs 8 shapes x 7 fields x 8 texts x 2 unit systems x 2 flag states = 1792 cases, each on new
// geometry so that the order of the loops cannot affect a result.
TEST(LeaveDimensionField, EveryFieldIsLeftAsRecorded) {
  const struct {
    std::int16_t category, joint;
  } shapes[] = {{category::kPlate, 2},       {category::kCylinder, 2}, {category::kEmbedded, 2},
                {category::kWeldedJoint, 2}, {category::kWeldedJoint, 3},
                {category::kWeldedJoint, 4}, {category::kWeldedJoint, 5},
                {category::kWeldedJoint, 6}};
  const char* const texts[] = {"12.5", "0.01", "1e3", "3", "abc", "1e40", "0.3", "45"};
  platform::draw::testing::DrawingBook book;
  for (const auto& shape : shapes) {
    for (int index = 0; index <= 6; ++index) {
      for (const char* text : texts) {
        // The same text can fall on different sides of a limit: 0.01 is below the 0.025 mm minimum
        // of W, but as inches it is 0.254 mm.
        for (const bool us : {false, true}) {
          for (const std::int16_t changedBefore : {0, 1}) {
            ComponentGeometry g;
            g.shownCategory = shape.category;
            g.shownJoint = shape.joint;
            DimensionUnits units;
            if (us) {
              units.lengthFactor = 1 / 25.4;
              units.lengthFormat = "##0.0###";
            }
            std::array<std::string, 7> typed;
            for (int i = 0; i < 7; ++i) typed[i] = i == index ? text : "20";
            // Field 5 gets 8 so that the radius fits under the height of 20 in field 4. The index
            // test is repeated to keep this line from overwriting the text under test.
            typed[5] = index == 5 ? text : "8";
            std::int16_t changed = changedBefore;
            const DimensionFieldResult r = LeaveDimensionField(g, index, typed, units, changed);
            // The outcome is logged as its number, so reordering the DimensionExit values would
            // change the logs.
            std::string log = std::to_string(static_cast<int>(r.outcome)) +
                              std::to_string(r.enableCancel) + std::to_string(changed) + " [" +
                              r.scfCaption + "]\n";
            for (const auto& [k, v] : r.shown) log += std::to_string(k) + " [" + v + "]\n";
            // The flag follows the text or unit mark without a blank: field 0 with 45 in the
            // default units and the flag set ends in " 0 451".
            book.Add(std::to_string(shape.category) + std::to_string(shape.joint) + " " +
                         std::to_string(index) + " " + text + (us ? " us" : "") +
                         std::to_string(changedBefore),
                     log + GeometryLog(g));
          }
        }
      }
    }
  }
  book.ExpectAsRecorded(kRecordedFields);
}

}  // namespace
}  // namespace kavro::geometry
