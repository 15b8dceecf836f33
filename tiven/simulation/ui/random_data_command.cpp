/*
 * Saves the state's random variables to a file the user picks, or reads them back and rewrites the
 * tags that show them. Both directions share one dialog and end early when no name is chosen; a
 * failed read or write goes to the prompter as a message. Tags are derived from the slots, so they
 * are renewed only after a successful read.
 */
#include "tiven/simulation/ui/random_data_command.h"

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/simulation/random_data_file.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
namespace rt = platform::runtime;

namespace {

void SetTag(requests::DistributionTags& tags, const std::string& group, int index,
            const std::string& tag) {
  if (pui::Label* label = tags.DistributionTag(group, index)) label->SetCaption(tag);
}

}  // namespace

void RefreshDistributionTags(requests::DistributionTags& tags, const State& state) {
  const NotchRandomVariables& rv = state.randomVariables;
  auto tag = [&rv](std::int16_t s) { return DistributionTagNotch(rv.type[s], rv.cov[s]); };
  // One flag covers the pair, so both coefficient tags below get the same mark or neither does.
  const std::string mark = rv.correlated == 1 ? "*" : "";
  SetTag(tags, "Material Data", 0, tag(slot::kStrengthCoefficient) + mark);
  SetTag(tags, "Material Data", 1, tag(slot::kDuctilityCoefficient) + mark);
  SetTag(tags, "Material Data", 2, tag(slot::kCyclicCoefficient));
  SetTag(tags, "Component Geometry", 0, tag(slot::kStressConcentration));
  SetTag(tags, "Residual Stress", 0, tag(slot::kResidualStress));
  // The three loading labels share the single slot of k and so show the same tag.
  for (int i = 0; i < 3; ++i) SetTag(tags, "Loading Data", i, tag(slot::kLoadMultiplier));
}

void OpenSaveRandomData(requests::SecondaryWindowViews& secondary, requests::DistributionTags& tags,
                        State& state, rt::Prompter& prompter, std::int16_t index) {
  if (state.ui.ready != 1) return;
  secondary.EnsureLoaded();
  pui::CommonDialog& dialog = secondary.PrintDlg();
  dialog.Filter = "TIVEN Random Data (*.rin)|*.rin";
  dialog.Flags = 6;
  // An empty name after the dialog is taken as no choice; a name left from an earlier use would
  // pass that test and be written or read.
  dialog.FileName.clear();
  if (index != 0) {
    dialog.ShowSave();
    if (dialog.FileName.empty()) return;
    const RandomDataFileResult r = WriteRandomDataFile(dialog.FileName, state.randomVariables);
    if (!r.ok) {
      // A file that was not written is said so: the user would otherwise rely on it.
      rt::Question q;
      q.text = r.message;
      q.title = "TIVEN Random Data";
      q.icon = rt::Icon::Exclamation;
      prompter.Ask(q);
    }
    return;
  }
  dialog.ShowOpen();
  if (dialog.FileName.empty()) return;
  // A short or faulty file, or one holding a value the panel refuses, is refused whole, with
  // its reason; the slots stay as they were.
  const RandomDataFileResult r = ReadRandomDataFile(dialog.FileName, state.randomVariables);
  if (!r.ok) {
    rt::Question q;
    q.text = r.message;
    q.title = "TIVEN Random Data";
    q.icon = rt::Icon::Exclamation;
    prompter.Ask(q);
    return;
  }
  // Reached only when the read succeeded; without it the labels would still show the former
  // distributions.
  RefreshDistributionTags(tags, state);
}

}  // namespace tiven::simulation::ui
