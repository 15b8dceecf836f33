// Diagrams of the loading windows drawn for many problems and every kind of target, each kept
// as the fingerprint of its log (the primitives in user and device units with pens, fonts and
// colours, then the window's boxes and what the drawing left in the records), as recorded when
// each diagram was one routine (see platform/draw/tests/op_log_target.h). Reworking a diagram
// must leave every drawing as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kavro/diagrams/crack_loading_diagram.h"
#include "kavro/diagrams/loading_diagrams.h"
#include "kavro/diagrams/material_diagrams.h"
#include "platform/draw/tests/op_log_target.h"

namespace kavro::diagrams {
namespace {

namespace draw = platform::draw;
using draw::testing::OpLogTarget;
namespace cat = geometry::category;

// Floating-point values in the logs built here pass through LogNumber, so a change in its format
// changes the text behind the fingerprints.
std::string Real(double v) { return draw::testing::LogNumber(v); }

// The window's boxes in name order, every field.
std::string BoxesLog(const LoadingWindowState& w) {
  // Each box becomes one line of text, so a box that a drawing adds, drops or alters changes the
  // log. Visible and enabled are written as 0 or 1.
  std::string out;
  for (const auto& [name, b] : w.boxes) {
    // The optional back colour, tip and pointer are written as a dash when unset, which keeps an
    // unset colour or pointer apart from one set to 0.
    out += name + " [" + b.text + "] " + Real(b.left) + Real(b.top) + Real(b.width) +
           std::to_string(b.visible) + std::to_string(b.enabled) + " " +
           (b.back ? std::to_string(*b.back) : std::string("-")) + " " + b.tip.value_or("-") +
           " " + (b.pointer ? std::to_string(*b.pointer) : std::string("-")) + " " +
           Real(b.fontSize) + "\n";
  }
  return out;
}

// The kinds of target: the screen picture, the hidden picture and pages of three proportions.
struct Surface {
  const char* name;
  draw::TargetKind kind;
  // A sheetRatio of 0 means that TargetFor leaves the target's own sheet proportion alone; a
  // positive one is height over width.
  double w, h, sheetRatio;
};
// The page ratios agree with the page sizes: 12240 / 15840 is about 0.77, 9940 / 14000 is 0.71 and
// 9600 / 16000 is 0.6. Change a size and its ratio together.
const Surface kSurfaces[] = {
    {"screen", draw::TargetKind::ScreenPicture, 7000, 3000, 0},
    {"bitmap", draw::TargetKind::Bitmap, 9000, 4000, 0},
    {"page-77", draw::TargetKind::PrinterPage, 15840, 12240, 12240.0 / 15840},
    {"page-71", draw::TargetKind::PrinterPage, 14000, 9940, 0.71},
    {"page-60", draw::TargetKind::PrinterPage, 16000, 9600, 0.6},
};

// Each call builds a new target, so the log of one drawing holds nothing from the drawing before
// it.
OpLogTarget TargetFor(const Surface& s) {
  OpLogTarget t(s.kind, s.w, s.h);
  if (s.sheetRatio > 0) t.SetSheetHeightToWidth(s.sheetRatio);
  return t;
}

const std::vector<draw::testing::RecordedDrawing> kRecordedCrackLoading = {
#include "kavro/diagrams/tests/data/crack_loading_recorded.inc"
};

// Draws 9 problems on 5 surfaces, 45 drawings in all. Each pass starts from a new State, target
// and window, so the order of the problems has no effect on the logs.
TEST(RecordedDrawings, EveryCrackLoadingDrawsAsRecorded) {
  struct Problem {
    const char* name;
    std::int16_t category, crackCase, corner, twoPoint;
    std::int16_t displayChoice, kTable, stressMode, coordinateMode, target, analysisKind;
    // Both lists must have the same length, since the loop below runs over x and reads v at the
    // same index.
    std::vector<double> x, v;  // empty: the start-up table
  };
  // A displayChoice of 3 sends the points to the residual table; the other choices send them to
  // the crack loading table. The names become part of the drawing's key, so they must stay
  // different from each other.
  const Problem problems[] = {
      {"start-up", cat::kPlate, 1, 1, 0, 1, 0, 1, 1, 1, 1, {}, {}},
      {"plate-edge-absolute", cat::kPlate, 3, 1, 1, 2, 0, 0, 0, 4, 2,
       {0, 2, 5, 8, 12}, {120, 80, -20, -60, -90}},
      {"corner-c", cat::kPlate, 5, 2, 0, 2, 0, 0, 1, 4, 2, {0, 0.3, 0.7, 1}, {1, 0.5, 0.2, 0.1}},
      {"corner-t", cat::kPlate, 5, 1, 1, 1, 0, 1, 1, 3, 2, {0, 1}, {-1, -3}},
      {"welded-ktable", cat::kWeldedJoint, 1, 1, 0, 2, 1, 0, 1, 4, 1,
       {0, 0.2, 0.4, 1.2}, {2, 1.5, 1.2, 1}},
      {"welded-ftable", cat::kWeldedJoint, 1, 1, 0, 2, 1, 1, 1, 2, 2, {0, 0.5, 1}, {1.1, 0.9, 0.8}},
      {"cylinder-residual", cat::kCylinder, 1, 1, 0, 3, 0, 0, 1, 4, 2,
       {0, 0.25, 0.5, 1}, {-200, -50, 30, 40}},
      {"cylinder-residual-relative", cat::kCylinder, 1, 1, 0, 3, 1, 1, 1, 4, 1,
       {0, 0.5, 1}, {-1, 0.2, 0.3}},
      {"embedded-zeros", cat::kEmbedded, 1, 1, 0, 1, 0, 1, 1, 1, 1, {0, 1}, {0, 0}},
  };
  draw::testing::DrawingBook book;
  for (const Problem& p : problems) {
    for (const Surface& u : kSurfaces) {
      State s;
      s.geometry.category = p.category;
      s.geometry.crackCase = p.crackCase;
      s.geometry.corner = p.corner;
      s.geometry.twoPointCrack = p.twoPoint;
      s.tables.displayChoice = p.displayChoice;
      s.tables.kTableFlag = p.kTable;
      s.problem.target = p.target;
      s.problem.analysisKind = p.analysisKind;
      // Factors other than 1 let a lost or doubled conversion show in the log; with a factor of 1
      // both would look the same.
      s.display.stressFactor = 0.145f;
      s.display.stressCaption = "ksi";
      s.display.horizontalFactor = 1.2f;
      auto& t = s.tables;
      if (!p.x.empty()) {
        const bool residual = p.displayChoice == 3;
        // The tables are filled from index 1, so the count is also the last index used. For
        // corner-c the four points land in entries 1 to 4, and entry 0 keeps its default.
        for (std::size_t i = 0; i < p.x.size(); ++i) {
          (residual ? t.residualX : t.crackLoadingX)[i + 1] = p.x[i];
          (residual ? t.residualS : t.crackLoadingS)[i + 1] = p.v[i];
        }
        (residual ? t.residualCount : t.crackLoadingCount) = static_cast<std::int16_t>(p.x.size());
        (residual ? t.residualStressMode : t.crackLoadingStressMode) = p.stressMode;
        (residual ? t.residualCoordinateMode : t.crackLoadingCoordinateMode) = p.coordinateMode;
      }
      // Both reference stresses are set whatever the problem, and they differ, so a drawing that
      // takes the wrong one of the two can be told apart.
      t.crackLoadingSref = 150;
      t.residualSref = 250;
      OpLogTarget target = TargetFor(u);
      LoadingWindowState w;
      // The two boxes get their texts before the draw because BoxesLog writes the text of each
      // box, whether the drawing keeps it or replaces it.
      w.Box("SHscal(3)").text = "Scaling Factor ";
      w.Box("load_distr(3)").text = "{N10}";
      DrawCrackLoading(target, s, w);
      std::string log = target.Log() + "----\n" + BoxesLog(w) + "----\n";
      // The editor table is read after the draw, from entry 1 up to the count found there, so the
      // log also covers what the drawing leaves in the State it was given.
      for (int i = 1; i <= t.editorCount; ++i) log += Real(t.editorX[i]) + Real(t.editorS[i]);
      log += std::to_string(t.editorCount) + " " + std::to_string(t.editorStressMode) + " " +
             std::to_string(t.editorCoordinateMode) + "\n";
      // The key is the problem and the surface with a blank between them, for instance "corner-c
      // page-71".
      book.Add(std::string(p.name) + " " + u.name, log);
    }
  }
  book.ExpectAsRecorded(kRecordedCrackLoading);
}

const std::vector<draw::testing::RecordedDrawing> kRecordedSpectra = {
#include "kavro/diagrams/tests/data/loading_spectrum_recorded.inc"
};

// Draws 8 problems on 5 surfaces, 40 drawings. The loading database is filled the same way for
// constant loadings too, so the problems differ just in the columns of the table below.
TEST(RecordedDrawings, EveryLoadingSpectrumDrawsAsRecorded) {
  struct Problem {
    const char* name;
    std::int16_t kind, target, category, rangeMode, analysisKind, growthMode, caseCode, varied;
    float range, mean;
    bool ordered;
  };
  const Problem problems[] = {
      {"spectrum", engine::loading_kind::kSpectrum, 1, cat::kPlate, 2, 1, 1, 1, 0, 120, 20, true},
      {"spectrum-unordered-range", engine::loading_kind::kSpectrum, 1, cat::kPlate, 1, 2, 3, 2, 1,
       150, -30, false},
      {"spectrum-kt-study", engine::loading_kind::kSpectrum, 2, cat::kCylinder, 2, 1, 2, 2, 2, 90,
       10, true},
      {"spectrum-weld-k", engine::loading_kind::kSpectrum, 4, cat::kWeldedJoint, 1, 2, 1, 1, 0,
       -60, 5, true},
      {"spectrum-standard", engine::loading_kind::kSpectrum, 4, cat::kStandard, 2, 1, 1, 1, 0, 75,
       0, false},
      {"constant", engine::loading_kind::kConstant, 1, cat::kPlate, 2, 1, 1, 1, 0, 100, 0, true},
      {"constant-range-prob", engine::loading_kind::kConstant, 1, cat::kEmbedded, 1, 2, 2, 2, 1,
       180, 40, true},
      {"constant-k", engine::loading_kind::kConstant, 4, cat::kPlate, 2, 1, 3, 1, 0, 50, -10,
       true},
  };
  draw::testing::DrawingBook book;
  for (const Problem& p : problems) {
    for (const Surface& u : kSurfaces) {
      State s;
      s.problem.loadingKind = p.kind;
      s.problem.target = p.target;
      s.problem.analysisKind = p.analysisKind;
      s.problem.growthMode = p.growthMode;
      s.problem.caseCode = p.caseCode;
      s.problem.variedParameter = p.varied;
      s.geometry.category = p.category;
      s.loading.rangeMode = p.rangeMode;
      s.loading.range = p.range;
      s.loading.mean = p.mean;
      s.loading.blockCycles = 750;
      s.loading.remark = "Goodman MSE";
      s.display.fontFactor = 1.1;
      s.display.horizontalFactor = 1.2f;
      s.display.verticalFactor = 0.9f;
      auto& db = s.loadingDatabase;
      // The third level, 210, is above the second, 200, which breaks the falling order. An ordered
      // problem gets 190 there instead and so reads 260, 200, 190, 120, 60.
      const float levels[] = {260, 200, 210, 120, 60};
      const float cycles[] = {3, 40, 120, 900, 4000};
      db.levelCount[1] = 5;
      // The totals fit the levels: 260 is the largest range, and the volume 5063 is the sum of the
      // cycles, 3 + 40 + 120 + 900 + 4000. Changing a level or a cycle count means changing these
      // as well.
      db.maxRange[1] = 260;
      db.volume[1] = 5063;
      db.historyPoints[1] = 41;
      for (int i = 0; i < 5; ++i) {
        db.levelValue[1][i + 1] = p.ordered && i == 2 ? 190 : levels[i];
        db.levelCycles[1][i + 1] = cycles[i];
      }
      OpLogTarget target = TargetFor(u);
      LoadingWindowState w;
      w.Box("SHscal(1)").text = "Scaling Factor ";
      w.Box("load_distr(1)").text = "{L15}";
      w.Box("SSmax(0)").text = "SSmax caption";
      w.Box("SSrng(0)").text = "(rng)";
      w.Box("SSmean(0)").text = "SSmean caption";
      // The flag starts as false, so a 1 at the end of the log can come from nothing but the
      // drawing.
      w.spectrumInOrder = false;
      DrawLoadingSpectrum(target, s, 1, w);
      book.Add(std::string(p.name) + " " + u.name,
               target.Log() + "----\n" + BoxesLog(w) + std::to_string(w.spectrumInOrder) + "\n");
    }
  }
  book.ExpectAsRecorded(kRecordedSpectra);
}

// Position, text and both flags go into the line, so moving a control, renaming it, hiding it or
// disabling it changes the fingerprint.
std::string PlaceLog(const ControlPlace& c) {
  return Real(c.left) + Real(c.top) + "[" + c.text + "] " + std::to_string(c.visible) +
         std::to_string(c.enabled) + "\n";
}

const std::vector<draw::testing::RecordedDrawing> kRecordedGrowthRates = {
#include "kavro/diagrams/tests/data/growth_rate_recorded.inc"
};

// Draws 6 problems on 5 surfaces, each with and without a screen record, 60 drawings in all.
TEST(RecordedDrawings, EveryGrowthRateCurveDrawsAsRecorded) {
  struct Problem {
    const char* name;
    std::int16_t law, shown, count, analysisKind, target, kq;
    bool eVisible;
  };
  const Problem problems[] = {
      {"paris", engine::growth_law::kParis, 1, 1, 1, 1, 0, true},
      {"forman-prob", engine::growth_law::kForman, 1, 1, 2, 1, 1, false},
      {"walker-prob-2", engine::growth_law::kWalker, 1, 1, 2, 2, 0, true},
      {"two-parameter-2of3", engine::growth_law::kTwoParameter, 2, 3, 2, 3, 1, true},
      {"custom-4of4", engine::growth_law::kCustom, 4, 4, 1, 1, 0, false},
      {"custom-1of2-prob", engine::growth_law::kCustom, 1, 2, 2, 1, 0, true},
  };
  draw::testing::DrawingBook book;
  for (const Problem& p : problems) {
    for (const Surface& u : kSurfaces) {
      for (const bool withScreen : {false, true}) {
        State s;
        auto& m = s.material;
        m.law = p.law;
        m.shownSegment = p.shown;
        m.segmentCount = p.count;
        m.lawName = "Law";
        m.stressRatio = 0.1f;
        m.toughness = 2500;
        m.gamma = 0.6f;
        m.elasticModulus = 206000;
        // Four segments are filled whatever the problem's count, so a drawing that reads past
        // segmentCount meets plausible numbers. Segment 2, for instance, gets C = 2e-12, n = 3.5,
        // K = 120 and gamma = 0.7.
        for (int i = 1; i <= 4; ++i) {
          m.segmentC[i] = 1e-12f * static_cast<float>(i);
          m.segmentN[i] = 3.0f + 0.25f * static_cast<float>(i);
          m.segmentK[i] = 60.0f * static_cast<float>(i);
          m.segmentGamma[i] = 0.5f + 0.1f * static_cast<float>(i);
        }
        s.problem.analysisKind = p.analysisKind;
        s.problem.target = p.target;
        s.problem.kqOption = p.kq;
        s.display.fontFactor = 1.1;
        // The default labels are derived from the State, so this comes after the material and
        // problem are set. The tags and the visibility of E are then replaced for the test.
        GrowthRateLabels labels = DefaultGrowthRateLabels(s);
        labels.tags = {"{N10}", "{L5}", "{W20}", "{-}"};
        labels.eVisible = p.eVisible;
        OpLogTarget target = TargetFor(u);
        GrowthRateScreen screen;
        // Without a screen the drawing gets a null pointer, and the untouched screen record is
        // logged with its initial values, which keeps both logs in the same layout.
        DrawCrackGrowthRateCurve(target, s, labels, withScreen ? &screen : nullptr);
        std::string log = target.Log() + "----\n";
        for (const auto& c : screen.labels) log += PlaceLog(c);
        // The order of the boxes is part of the log, so rearranging this list changes the
        // fingerprints although the drawing is the same.
        for (const ControlPlace* c : {&screen.cBox, &screen.nBox, &screen.rBox, &screen.kBox,
                                      &screen.kcBox, &screen.gammaBox, &screen.eBox}) {
          log += PlaceLog(*c);
        }
        for (const auto& c : screen.stepper) log += PlaceLog(c);
        for (const auto& c : screen.tags) log += PlaceLog(c);
        // The test sets gamma but not the exponent, coefficient, threshold or cFactor, so this
        // part of the log shows what the calls above wrote back into the State.
        log += screen.eLabelShort + Real(screen.eBoxWidth) + std::to_string(screen.crosshair) +
               screen.toolTip + "\n" + Real(m.exponent) + Real(m.coefficient) + Real(m.gamma) +
               Real(m.threshold) + Real(s.display.cFactor) + "\n";
        book.Add(std::string(p.name) + " " + u.name + (withScreen ? " screen" : ""), log);
      }
    }
  }
  book.ExpectAsRecorded(kRecordedGrowthRates);
}

}  // namespace
}  // namespace kavro::diagrams
