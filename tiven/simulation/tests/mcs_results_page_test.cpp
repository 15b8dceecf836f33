// The Monte Carlo results page drawn for every surface, display and fit: each drawing is kept
// as the fingerprint of its primitives (positions in user and device units, pens, fonts,
// colours, texts) together with what the drawing hands back (readouts, life unit, target), as
// they were recorded when the page was one routine. Reworking the routine must leave them all.
// (The drawings of results_v3_run.res, a run's file in run order, were recorded again once an
// opened file's lives were sorted before they are evaluated: ARunOrderFileDrawsAsItsSortedCopy
// holds them to the drawings of the file's sorted copy.)
#include "tiven/simulation/mcs_results_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/prompter.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/tests/test_support.h"
#include "tiven/state.h"

namespace tiven::simulation {
namespace {

namespace draw = platform::draw;
namespace rt = platform::runtime;
using draw::testing::OpLogTarget;

struct Surface {
  const char* name;
  PageSurface surface;
  draw::TargetKind kind;
  double width, height;  // twips
  float verticalFactor;
};

// Landscape letter (r = 0.773), a page of r = 0.71 and a wide one (r = 0.5625), the hidden
// picture saved as a bitmap, and the screen at two vertical factors.
const Surface kSurfaces[] = {
    {"printer-letter", PageSurface::kPrinter, draw::TargetKind::PrinterPage, 15840, 12240, 1},
    {"printer-071", PageSurface::kPrinter, draw::TargetKind::PrinterPage, 14000, 9940, 1},
    {"printer-wide", PageSurface::kPrinter, draw::TargetKind::PrinterPage, 16000, 9000, 1},
    {"hidden", PageSurface::kHiddenPicture, draw::TargetKind::Bitmap, 9000, 6000, 1},
    {"screen", PageSurface::kScreen, draw::TargetKind::ScreenPicture, 9000, 6000, 1},
    {"screen-short", PageSurface::kScreen, draw::TargetKind::ScreenPicture, 7000, 4500, 0.8f},
};

struct Display {
  std::int16_t plotChoice, plotSubChoice, fitType;
};

const Display kDisplays[] = {
    {0, 0, fit::kNone},    {0, 0, fit::kLogNormal}, {0, 0, fit::kWeibull},
    {1, 0, fit::kNone},    {1, 1, fit::kNone},      {1, 0, fit::kLogNormal},
    {1, 0, fit::kWeibull},
};

std::string Readouts(const McsPageReadouts& r, const State& state, const std::string& caption,
                     const rt::ScriptedPrompter& prompter) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%d %d %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g %d %zu",
                r.drawn, r.showLastEnabled, r.unitLeft, r.fitLeft, r.boxLeft[0], r.boxLeft[1],
                r.boxLeft[2], r.boxWidth, r.unitCrossPointer, state.simulation.targetReliability,
                static_cast<double>(state.simulation.targetLife), state.result.lifeUnit,
                prompter.asked().size());
  return std::string(buffer) + "|" + r.unitCaption + "|" + r.unitTip + "|" + r.fitCaption + "|" +
         r.fitTip + "|" + r.boxText[0] + "|" + r.boxText[1] + "|" + r.boxText[2] + "|" + caption +
         "|" + state.simulation.lifeUnitText;
}

// The page and panel drawn for one results file opened by name, surface and display, and what
// the drawing hands back.
std::string DrawCaseAt(const std::string& path, const Surface& s, const Display& d) {
  State state;
  state.display.verticalFactor = s.verticalFactor;
  rt::ScriptedPrompter prompter;
  state.simulation.resultsPath = path;
  PrepareOpenedResultsNotch(state, path);
  state.simulation.fitType = d.fitType;
  state.simulation.plotChoice = d.plotChoice;
  state.simulation.plotSubChoice = d.plotSubChoice;
  EvaluateMcsResultsNotch(state, prompter);
  OpLogTarget page(s.kind, s.width, s.height);
  OpLogTarget panel(draw::TargetKind::ScreenPicture, 3000, s.height);
  std::string caption = "Life Distribution";
  McsPageReadouts readouts;
  DrawMcsResultsNotch(page, panel, state, s.surface, caption, readouts, prompter);
  return page.Log() + "----\n" + panel.Log() + "----\n" +
         Readouts(readouts, state, caption, prompter) + "\n";
}

std::string DrawCase(const std::string& file, const Surface& s, const Display& d) {
  return DrawCaseAt(testing::FixturePath(file).string(), s, d);
}

// Recorded from the page as one routine (see the head of the file).
const std::vector<draw::testing::RecordedDrawing> kRecorded = {
#include "tiven/simulation/tests/data/mcs_results_page_recorded.inc"
};

TEST(DrawMcsResultsNotch, EveryPageDrawsAsRecorded) {
  draw::testing::DrawingBook book;
  for (const char* file : {"results_v3_run.res", "results_v2.res", "results_v1.res"}) {
    for (const Surface& s : kSurfaces) {
      for (std::size_t di = 0; di < std::size(kDisplays); ++di) {
        book.Add(std::string(file) + " " + s.name + " " + std::to_string(di),
                 DrawCase(file, s, kDisplays[di]));
      }
    }
  }
  book.ExpectAsRecorded(kRecorded);
}

// A run's file opened by name (its lives in run order, as results_v3_run.res holds them) draws
// the page of the same lives sorted: every drawing equals that of the file once the run's own
// evaluation has rewritten it as its sorted copy.
TEST(DrawMcsResultsNotch, ARunOrderFileDrawsAsItsSortedCopy) {
  testing::ScratchFolder folder;
  const std::string sorted = folder.Copy("results_v3_run.res");
  {
    State run;
    run.simulation.resultsPath = sorted;
    run.simulation.livesSorted = 0;
    run.simulation.summaryShown = 0;
    run.simulation.sampleCounter = 0;
    run.simulation.targetReliability = 0.999;
    rt::ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(run, prompter);
    ASSERT_EQ(run.simulation.livesSorted, 1);
  }
  ASSERT_NE(testing::ReadBytes(sorted),
            testing::ReadBytes(testing::FixturePath("results_v3_run.res").string()))
      << "the run's evaluation rewrote the file sorted";
  for (const Surface& s : kSurfaces) {
    for (std::size_t di = 0; di < std::size(kDisplays); ++di) {
      EXPECT_EQ(DrawCase("results_v3_run.res", s, kDisplays[di]), DrawCaseAt(sorted, s, kDisplays[di]))
          << s.name << " " << di;
    }
  }
}


// A subject longer than the input panel ends in "..." inside it, as far from its right edge as
// it starts from the left (200 f); on the printer page (landscape letter: panel 0.18 x 15840
// twips) as on the screen's panel picture (3000 twips). The recording target's text is 120
// twips a character at 8.25 pt, 130.9 at the subject's bold 9 pt: 2451.2 twips hold 18 on
// the page, 2600 hold 19 on the screen.
TEST(DrawMcsResultsNotch, ALongSubjectEndsInsideThePanel) {
  testing::ScratchFolder folder;
  const std::string path = folder.Copy("results_v3_run.res");
  std::string bytes = testing::ReadBytes(path);
  const std::string shortSubject = "\"Notch, test subject\"";
  ASSERT_NE(bytes.find(shortSubject), std::string::npos);
  bytes.replace(bytes.find(shortSubject), shortSubject.size(),
                "\"" + std::string(80, 'W') + "\"");
  testing::WriteBytes(path, bytes);
  const struct {
    const Surface& surface;
    double panelWidth;
    std::size_t length;  // the cut subject with its dots
  } cases[] = {{kSurfaces[0], 0.18 * 15840, 18}, {kSurfaces[4], 3000, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface.name);
    State state;
    state.display.fontFactor = 1;
    rt::ScriptedPrompter prompter;
    state.simulation.resultsPath = path;
    PrepareOpenedResultsNotch(state, path);
    EvaluateMcsResultsNotch(state, prompter);
    OpLogTarget page(c.surface.kind, c.surface.width, c.surface.height);
    OpLogTarget panel(draw::TargetKind::ScreenPicture, 3000, c.surface.height);
    std::string caption = "Life Distribution";
    McsPageReadouts readouts;
    DrawMcsResultsNotch(page, panel, state, c.surface.surface, caption, readouts, prompter);
    const bool screen = c.surface.surface == PageSurface::kScreen;
    const auto texts = (screen ? panel : page).texts();
    const auto it = std::find_if(texts.begin(), texts.end(), [](const draw::TextOp& op) {
      return op.text.rfind("WWW", 0) == 0;
    });
    ASSERT_NE(it, texts.end());
    EXPECT_EQ(it->text, std::string(c.length - 3, 'W') + "...");
    EXPECT_LE(draw::RecordingTarget::TextWidthTwips(it->text, it->font), c.panelWidth - 400);
  }
}

// The page of a stopped run's file, whose header holds the job's own form of the algorithm's
// tag ("/FSA/NoFL"), reads "MCS:  FSA/NoFL" as the page of a whole run does, on every surface;
// a file of an earlier program ("SSA/NoFL" from its option tags) reads as it stands.
TEST(DrawMcsResultsNotch, TheSimulationTagsReadWithoutALeadingSlash) {
  const struct {
    const char* file;
    const char* line;
  } files[] = {{"results_v3_run.res", "MCS:  FSA/NoFL"}, {"results_stopped.res", "MCS:  FSA/NoFL"},
               {"results_v1.res", "MCS:  SSA/NoFL"}};
  for (const auto& c : files) {
    for (const Surface& s : {kSurfaces[0], kSurfaces[3], kSurfaces[4]}) {
      SCOPED_TRACE(std::string(c.file) + " " + s.name);
      State state;
      rt::ScriptedPrompter prompter;
      const std::string path = testing::FixturePath(c.file).string();
      state.simulation.resultsPath = path;
      PrepareOpenedResultsNotch(state, path);
      EvaluateMcsResultsNotch(state, prompter);
      OpLogTarget page(s.kind, s.width, s.height);
      OpLogTarget panel(draw::TargetKind::ScreenPicture, 3000, s.height);
      std::string caption;
      McsPageReadouts readouts;
      DrawMcsResultsNotch(page, panel, state, s.surface, caption, readouts, prompter);
      const auto texts = (s.surface == PageSurface::kScreen ? panel : page).texts();
      const auto it = std::find_if(texts.begin(), texts.end(), [](const draw::TextOp& op) {
        return op.text.rfind("MCS:", 0) == 0;
      });
      ASSERT_NE(it, texts.end());
      EXPECT_EQ(it->text, c.line);
    }
  }
}

}  // namespace
}  // namespace tiven::simulation
