// The pictures --plots saves (and the secondary window's Save Picture, whose drawing they share)
// are readable: every example job is run, its diagram drawn as --plots draws it on a target of
// the picture's size that keeps where each text lands, and no text stands over another, every
// frame carries its title and the diagram shows its run's crack and life texts. The crack
// sketch of each job, as the geometry picker's Save Picture and the main window's picture draw
// it, keeps its texts apart and carries its frame's caption too.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/layout/show_window_design.h"
#include "common/testing/work_folder.h"
#include "kavro/batch/batch_run.h"
#include "kavro/geometry/crack_sketch.h"
#include "kavro/simulation/plots/mcs_results_drawing.h"
#include "kavro/state.h"
#include "platform/draw/tests/text_boxes.h"
#include "platform/runtime/prompter.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
namespace draw = platform::draw;

struct Example {
  const char* job;
  const char* diagram;
  std::vector<std::string> titles;  // frame captions (a Monte Carlo page's own caption besides)
  std::vector<std::string> parts;   // texts that some text holds
};

const std::vector<std::string> kAnFrames = {"Crack Growth", "Input Data", "Analysis Options"};

const Example kExamples[] = {
    {"spectrum_gaussian_blk.prs", "a-N", kAnFrames, {"ai = ", "af = ", "t = ", "Nf = "}},
    {"history_rainflow.prs", "a-N", kAnFrames, {"ai = ", "af = ", "Nf = ", "Points:"}},
    {"history_equivalent.prs", "a-N", kAnFrames, {"ai = ", "af = ", "Nf = "}},
    {"butt_weld.prs", "a-N", kAnFrames, {"ai = ", "af = ", "Nf = "}},
    {"cylinder_axial.prs", "a-N", kAnFrames, {"ai = ", "Ri = ", "Nf = "}},
    {"bending_table.prs", "a-N", kAnFrames, {"ai = ", "af = ", "Nf = "}},
    {"custom_law_centre.prs", "a-N", kAnFrames, {"ai = ", "W = ", "Nf = "}},
    {"ka_table_centre.prs", "K-a", {"SIF versus Crack Length"}, {"ai = ", "af = ", "W = "}},
    {"plate_surface_crack_mcs.prs", "monte-carlo", {"Input Data", "Analysis Options"},
     {"ai = ", "t = ", "Mean  = ", "COV   = ", "Pf  =  ", "Tr  =   "}},
    // No diagram: a critical or tolerable crack, an infinite life (no a-N file).
    {"critical_crack_centre.prs", "", {}, {}},
    {"tolerable_crack_centre.prs", "", {}, {}},
    {"plate_surface_crack.prs", "", {}, {}},
};

// The run's picture on a target of the secondary window's design size, 15 twips a pixel, as
// --plots saves it.
TEST(SavedPictures, EveryExampleJobsPictureShowsItsTextsApartAndItsFramesTitled) {
  const fs::path folder = common::testing::FreshWorkFolder("kavro_saved_pictures_");
  common::testing::CopyAllExamples(KAVRO_EXAMPLES_DIR, folder);
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.job);
    const fs::path out = folder / (std::string(example.job) + "_out");
    fs::create_directories(out);
    BatchOptions options;
    options.job = folder / example.job;
    options.out = out;
    options.samples = 300;
    options.seed = 1;
    options.threads = 1;
    options.quiet = true;
    std::ostringstream said, told;
    BatchConsole console{said, told, nullptr, false};
    State ran;
    bool finished = false;
    RunExtras extras;
    extras.finished = [&](const State& s) {
      ran = s;
      finished = true;
    };
    ASSERT_EQ(RunBatch(options, console, nullptr, run::EngineAnalysisPass(), extras), kExitDone)
        << told.str();
    ASSERT_TRUE(finished);

    // The crack sketch in the geometry picker's layout (its Save Picture) and in the main
    // window's quarter (its Save Picture), on the bitmap, with the frame's caption.
    for (const std::int16_t mode : {2, 1}) {
      SCOPED_TRACE("sketch mode " + std::to_string(mode));
      State sketched = ran;
      sketched.geometry.sketchMode = mode;
      geometry::SketchSettings settings;
      settings.lengthCaption = sketched.display.lengthCaption;
      settings.lengthFactor = sketched.display.lengthFactor;
      settings.lengthFormat = sketched.display.lengthFormat;
      settings.probabilistic =
          sketched.problem.analysisKind == engine::analysis_kind::kProbabilistic;
      const std::string caption = geometry::GeometryFrameCaption(sketched.geometry);
      draw::testing::TextBoxTarget sketch(draw::TargetKind::Bitmap,
                                          common::layout::kShowWindowWidth,
                                          common::layout::kShowWindowHeight, 15);
      geometry::DrawCrackGeometry(sketch, sketched.geometry, settings, caption);
      for (const std::string& overlap : sketch.Overlaps()) ADD_FAILURE() << overlap;
      EXPECT_TRUE(sketch.HasText(caption)) << "no frame titled \"" << caption << "\"";
    }

    platform::runtime::ScriptedPrompter prompter;
    const fs::path anFile = out / (fs::path(example.job).stem().string() + ".pro");
    const RunDiagram diagram = DiagramOfRun(ran, prompter, anFile);
    if (std::string(example.diagram).empty()) {
      EXPECT_FALSE(diagram.draw);
      continue;
    }
    EXPECT_EQ(diagram.name, example.diagram);
    ASSERT_TRUE(diagram.draw);
    draw::testing::TextBoxTarget picture(draw::TargetKind::Bitmap,
                                         common::layout::kShowWindowWidth,
                                         common::layout::kShowWindowHeight, 15);
    State page = ran;
    diagram.draw(picture, page);
    for (const std::string& overlap : picture.Overlaps()) ADD_FAILURE() << overlap;
    std::vector<std::string> titles = example.titles;
    if (std::string(example.diagram) == "monte-carlo") {
      titles.push_back(simulation::plots::McsFrameCaption(page));
    }
    for (const std::string& title : titles) {
      EXPECT_TRUE(picture.HasText(title)) << "no frame titled \"" << title << "\"";
    }
    for (const std::string& part : example.parts) {
      EXPECT_TRUE(picture.HasTextHolding(part)) << "no text holding \"" << part << "\"";
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kavro::batch
