// The spectrum and distribution windows drawn for many loadings and every kind of target, each
// kept as the fingerprint of its log (the primitives with pens, fonts and colours, then every
// control the window sets and the flags handed back), as recorded when each window was drawn
// by one routine (see platform/draw/tests/op_log_target.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/window_controls.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

namespace draw = platform::draw;
using draw::testing::OpLogTarget;

// Control fields use the number format of the primitives' log, so both halves of a fingerprint are
// written alike.
std::string Real(double v) { return draw::testing::LogNumber(v); }

// Every field of the controls the two windows set.
std::string ControlsLog(const ControlStore& c) {
  std::string out;
  // The order of the names is part of the fingerprint: adding, dropping or moving one changes
  // every record of both tests. Each drawing logs the controls of both windows, so a window that
  // sets a control of the other one shows up too.
  for (const char* name :
       {"SSmax(0)", "SSmax(1)", "SSmaxt(0)", "SSmaxt(1)", "SSrng(0)", "SSrng(1)", "SSmean",
        "SSmeant", "SSmse", "SHscal(2)", "load_distr(1)", "Pic_Spectr", "frm_Spectr", "Pic_Distr",
        "frm_Distr", "DTSmax(0)", "DTSmax(1)", "DTSmaxt(0)", "DTSmaxt(1)", "DTmean", "DTmeant",
        "DTmse", "DTrng(0)", "DTrng(1)", "SHscal(3)", "load_distr(2)"}) {
    const auto& k = c.Get(name);
    // The brackets make empty captions and trailing blanks visible, as in "Scaling ", which would
    // be lost to the eye in a plain list.
    out += std::string(name) + " [" + k.caption + "] [" + k.text + "] " + Real(k.left) +
           Real(k.top) + Real(k.width) + Real(k.height) + std::to_string(k.backColour) + " " +
           std::to_string(k.visible) + std::to_string(k.locked) + std::to_string(k.enabled) +
           std::to_string(k.hasWidth) + " " + std::to_string(k.pointer) + " " + k.toolTip + "\n";
  }
  return out;
}

// The name becomes the second half of a recorded drawing's key and must match the recorded data.
struct Surface {
  const char* name;
  draw::TargetKind kind;
  double w, h;
};
// The two pages have height to width ratios of 0.773 and 1.294. Both lie above 0.72, so they share
// one size rule with different numbers.
const Surface kSurfaces[] = {
    {"screen", draw::TargetKind::ScreenPicture, 6000, 4000},
    {"bitmap", draw::TargetKind::Bitmap, 9000, 6000},
    {"page", draw::TargetKind::PrinterPage, 15840, 12240},
    {"page-portrait", draw::TargetKind::PrinterPage, 12240, 15840},
};

// The loadings: the start-up constant amplitude, a hand-made block spectrum and the example
// database's spectrum (record 1), as single cases and master curves.
struct Loading {
  const char* name;
  // True reads the example database. False builds a record by hand for a spectrum and leaves a
  // constant amplitude without one.
  bool example;
  // The table fills these by position, and all six have the same type, so a swapped pair compiles
  // without complaint. In "constant" the run 2, kSingleCase, 0, 1, 0 means range code 2, a single
  // case, nothing varied, run kind 1 and tip choice 0.
  std::int16_t kind, rangeCode, caseKind, varied, runKind, tipTextChoice;
  float rangeMax, rangeMin, base;
  // Lifts the third level of the hand-made record from 60 to 120, above the 80 before it, so that
  // the levels no longer descend. The other loadings ignore it.
  bool rising;
};
// Each loading kind appears once as a single case and once as a master curve, with range code 1 in
// one and 2 in the other. The base values include zero, positive and negative ones.
const Loading kLoadings[] = {
    {"constant", false, engine::loading_kind::kConstant, 2, engine::case_kind::kSingleCase, 0, 1,
     0, 100, 0, 0, false},
    {"constant-master-load", false, engine::loading_kind::kConstant, 1,
     engine::case_kind::kMasterCurve, engine::varied_parameter::kLoadLevel, 2, 1, 150, 40, 20,
     false},
    {"block", false, engine::loading_kind::kSpectrum, 1, engine::case_kind::kSingleCase, 0, 1, 0,
     120, 0, -10, true},
    {"block-master-kt", false, engine::loading_kind::kSpectrum, 2, engine::case_kind::kMasterCurve,
     engine::varied_parameter::kStressConcentration, 2, 1, 90, 0, 15, false},
    {"example", true, engine::loading_kind::kSpectrum, 2, engine::case_kind::kSingleCase, 0, 2, 0,
     200, 0, 0, false},
    {"example-master-load", true, engine::loading_kind::kSpectrum, 1,
     engine::case_kind::kMasterCurve, engine::varied_parameter::kLoadLevel, 1, 1, 210, 60, -5,
     false},
};

// Builds a state in three steps: start-up defaults, then a record that is read or made by hand,
// then the table's values. The table comes last so that nothing the defaults or the reader put
// into the loading survives in those fields.
State LoadingState(const Loading& l) {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  if (l.example) {
    s.folders.dataFolder = TIVEN_EXAMPLES_DIR;
    platform::runtime::ScriptedPrompter prompter;
    EXPECT_TRUE(databases::ReadLoadingDatabaseNotch(s.loadingDatabase, s.loading, s.folders,
                                                    prompter)
                    .databaseRead);
    s.loading.record = 1;
  } else if (l.kind == engine::loading_kind::kSpectrum) {
    s.loading.record = 1;
    auto& db = s.loadingDatabase;
    db.recordCount = 1;
    db.levelCount[1] = 4;
    // Stays 120 in both variants. Without the rising level the largest value is 110, so the
    // record's maximum and its highest level differ.
    db.maxRange[1] = 120;
    db.volume[1] = 160;
    // A record with history points gets the remark on mean stress, so the hand-made spectrum
    // covers that text as well.
    db.historyPoints[1] = 5;
    const float values[] = {110, 80, l.rising ? 120.0f : 60.0f, 30};
    // The counts add up to the volume: 10 + 0 + 90 + 60 = 160. The level with 0 cycles covers the
    // case in which the spectrum window draws no box.
    const float cycles[] = {10, 0, 90, 60};
    for (int i = 1; i <= 4; ++i) {
      db.levelValue[1][i] = values[i - 1];
      db.levelCycles[1][i] = cycles[i - 1];
    }
  }
  s.problem.loadingKind = l.kind;
  s.problem.caseKind = l.caseKind;
  s.problem.variedParameter = l.varied;
  s.problem.runKind = l.runKind;
  s.display.tipTextChoice = l.tipTextChoice;
  // This factor and the input factor below differ from 1, so a drawing that stops applying one of
  // them no longer matches its record.
  s.display.verticalFactor = 0.9;
  s.loading.rangeCode = l.rangeCode;
  s.loading.rangeMax = l.rangeMax;
  s.loading.rangeMin = l.rangeMin;
  s.loading.base = l.base;
  s.loading.inputDisplayFactor = 1.5f;
  s.loading.inputUnit = "ksi";
  s.loading.meanStressRemark = "Rainflow MSE: Goodman";
  return s;
}

// The data file is pasted between the braces, so it has to hold nothing but comma-separated
// initialisers for this vector.
const std::vector<draw::testing::RecordedDrawing> kRecordedSpectra = {
#include "tiven/diagrams/tests/data/loading_spectrum_recorded.inc"
};

// Draws every loading on every surface, 6 x 4 = 24 drawings, and compares them together at the
// end.
TEST(LoadingWindowsRecorded, EverySpectrumDrawsAsRecorded) {
  draw::testing::DrawingBook book;
  for (const Loading& l : kLoadings) {
    for (const Surface& u : kSurfaces) {
      // State and controls are made anew for each drawing, because a window writes to both. Shared
      // ones would make a fingerprint depend on the drawings before it.
      State s = LoadingState(l);
      ControlStore c(12000, 8400);
      // The paper drawings print captions held by the controls, and no screen drawing comes first
      // here to fill them, so they are set by hand.
      c["frm_Spectr"].caption = "Loading:  Spectrum";
      c["SSrng(0)"].caption = "(rng)";
      c["SHscal(2)"].caption = "Scaling ";
      c["load_distr(1)"].caption = "{N5}";
      OpLogTarget t(u.kind, u.w, u.h);
      const bool descending = DrawLoadingSpectrumStrain(t, s, c, 0);
      // The key is loading name, blank, surface name, such as "block page". After the controls
      // come three values without separators: the returned flag, the order flag kept in the state
      // and the range code. The range code is logged because a drawing may change it.
      book.Add(std::string(l.name) + " " + u.name,
               t.Log() + "----\n" + ControlsLog(c) + std::to_string(descending) +
                   std::to_string(s.ui.spectrumInOrder) + std::to_string(s.loading.rangeCode) +
                   "\n");
    }
  }
  book.ExpectAsRecorded(kRecordedSpectra);
}

const std::vector<draw::testing::RecordedDrawing> kRecordedDistributions = {
#include "tiven/diagrams/tests/data/loading_distribution_recorded.inc"
};

TEST(LoadingWindowsRecorded, EveryDistributionDrawsAsRecorded) {
  draw::testing::DrawingBook book;
  for (const Loading& l : kLoadings) {
    for (const Surface& u : kSurfaces) {
      State s = LoadingState(l);
      ControlStore c(12000, 8400);
      // Marker texts: the log shows whether the window keeps them, replaces them or prints them.
      c["DTrng(0)"].caption = "(rng)";
      c["SHscal(3)"].caption = "Scaling ";
      c["load_distr(2)"].caption = "{W10}";
      OpLogTarget t(u.kind, u.w, u.h);
      // The record comes from the state: 1 for the block and example loadings, and whatever
      // start-up leaves there for the constant ones.
      DrawLoadingDistributionStrain(t, s, c, s.loading.record);
      // Only the range code follows the controls here. The order of the levels is logged by the
      // spectrum test alone.
      book.Add(std::string(l.name) + " " + u.name,
               t.Log() + "----\n" + ControlsLog(c) + std::to_string(s.loading.rangeCode) + "\n");
    }
  }
  book.ExpectAsRecorded(kRecordedDistributions);
}

}  // namespace
}  // namespace tiven::diagrams
