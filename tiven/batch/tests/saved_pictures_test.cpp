// The pictures --plots saves (and the windows' Save Picture, whose drawing they share) are
// readable: every example job is run, its diagram drawn as --plots draws it on a target of the
// picture's size that keeps where each text lands, and no text stands over another, every frame
// carries its title, and the analysis picture holds the texts the window's Save Picture shows
// (the material's and the loading's values, Kt, Sr and the fatigue life).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/layout/show_window_design.h"
#include "common/testing/work_folder.h"
#include "platform/draw/tests/text_boxes.h"
#include "platform/runtime/prompter.h"
#include "tiven/batch/batch_run.h"
#include "tiven/simulation/mcs_results_page.h"
#include "tiven/state.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace cb = ::common::batch;
namespace draw = platform::draw;

struct Example {
  const char* job;
  const char* diagram;
  std::vector<std::string> titles;     // frame captions
  std::vector<std::string> parts;  // texts that some text holds
};

const Example kExamples[] = {
    {"notch_history.ins", "analysis",
     {"Material:  Fatigue Data", "Miscellanea"},
     {"Sf' = ", "ef' = ", "Kt = ", "Sr = ", "Fatigue life:"}},
    {"notch_spectrum.ins", "analysis",
     {"Material:  Fatigue Data", "Miscellanea"},
     {"Sf' = ", "Kt = ", "Sr = ", "Fatigue life:"}},
    {"notch_s355.ins", "analysis", {"Material:  Fatigue Data", "Miscellanea"}, {"Sf' = ", "Fatigue life:"}},
    {"notch_strain.ins", "analysis", {"Material:  Fatigue Data", "Miscellanea"}, {"Sf' = "}},
    {"notch_master_curve.ins", "master-curve", {}, {}},
    {"notch_history_mcs.ins", "monte-carlo", {"Input Data"}, {"Mean  = ", "COV   = ", "Tr ="}},
    {"notch_s355_mcs.ins", "monte-carlo", {"Input Data"}, {"Mean  = ", "COV   = ", "Tr ="}},
};

TEST(SavedPictures, EveryExampleJobsPictureShowsItsTextsApartAndItsFramesTitled) {
  const fs::path folder = common::testing::FreshWorkFolder("tiven_saved_pictures_");
  common::testing::CopyAllExamples(TIVEN_EXAMPLES_DIR, folder);
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.job);
    const fs::path out = folder / (std::string(example.job) + "_out");
    fs::create_directories(out);
    cb::BatchOptions options;
    options.job = folder / example.job;
    options.out = out;
    options.samples = 300;
    options.seed = 1;
    options.threads = 1;
    options.quiet = true;
    std::ostringstream said, told;
    cb::BatchConsole console{said, told, nullptr, false};
    State ran;
    bool finished = false;
    RunExtras extras;
    extras.finished = [&](const State& s) {
      ran = s;
      finished = true;
    };
    ASSERT_EQ(RunBatchWith(options, console, extras), cb::kExitDone) << told.str();
    ASSERT_TRUE(finished);

    platform::runtime::ScriptedPrompter prompter;
    const RunDiagram diagram = DiagramOfRun(ran, prompter);
    EXPECT_EQ(diagram.name, example.diagram);
    ASSERT_TRUE(diagram.draw);
    // The picture of the secondary window's design size, 15 twips a pixel, as --plots saves it.
    draw::testing::TextBoxTarget picture(draw::TargetKind::Bitmap,
                                         common::layout::kShowWindowWidth,
                                         common::layout::kShowWindowHeight, 15);
    State page = ran;
    diagram.draw(picture, page);
    for (const std::string& overlap : picture.Overlaps()) ADD_FAILURE() << overlap;
    std::vector<std::string> titles = example.titles;
    if (std::string(example.diagram) == "monte-carlo") {
      titles.push_back(simulation::DiagramFrameCaption(page));
    }
    for (const std::string& title : titles) {
      EXPECT_TRUE(picture.HasText(title)) << "no frame titled \"" << title << "\"";
    }
    for (const std::string& start : example.parts) {
      EXPECT_TRUE(picture.HasTextHolding(start)) << "no text holding \"" << start << "\"";
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::batch
