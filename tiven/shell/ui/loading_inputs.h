// The loading inputs of tiven's main window, edited in place with the main window's field idiom
// (value_field.h): the scaling factor k of a history with its master-curve limits (picture
// `Pic_Hist`), and the range or amplitude with its master-curve limits and the mean or minimum
// of a spectrum or constant-amplitude loading (picture `Pic_Spectr`) with the switch between
// the minimum and the mean description.
//
// The drawings of the two windows belong to the diagram code; the fields reach them through
// the hooks, which the main window connects.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/hook.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/shell/ui/display_popup.h"
#include "tiven/shell/ui/value_field.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class LoadingInputs : public QObject {
  Q_OBJECT

 public:
  LoadingInputs(FormMain& form, State& state, platform::runtime::Prompter& prompter);

  // Clicking `SHSmax`: the unscaled caption again and box 0 of the scaling factor taken into
  // editing.
  void RefreshHistoryScalingCaption();
  // The focus into range box `index` of the spectrum window.
  void FocusSpectrumRangeInput(int index);
  // The focus into range box `index` of the distribution window (1 the range, 0 the lower
  // limit, which only a master curve uses).
  void FocusDistributionRangeInput(int index);
  // The Click of `SSmean`: the cycle described by its minimum (mode 1) or its mean (mode 2).
  void SwitchMinimumMean();
  // The Click of `DTmean`: the same switch, then the distribution window is redrawn.
  void SwitchDistributionMinimumMean();
  // Write the stored values into the boxes of the history window, of the spectrum window, or
  // of both, and show the rows the problem needs (the drawers place them).
  void ShowHistoryBoxes();
  void ShowSpectrumBoxes();
  void ShowDistributionBoxes();
  void ShowLoadingBoxes();

  // The right-button presses that open the display pop-up: on range label `SSmax(index)` of a
  // constant amplitude (stress or strain input), on the spectrum picture of a descending block
  // spectrum with complete input, and on the distribution picture (spectrum or distribution).
  void SpectrumRangeMouseDown(int index, int button);
  void SpectrumPictureMouseDown(int button);
  void DistributionPictureMouseDown(int button);

  ValueField* scaling(int index) const { return scaling_[index]; }
  ValueField* range(int index) const { return range_[index]; }
  ValueField* mean() const { return mean_; }
  ValueField* distributionRange(int index) const { return distributionRange_[index]; }
  ValueField* distributionMean() const { return distributionMean_; }

  struct Hooks {
    // ClearResultsDisplay
    platform::runtime::Hook<void()> clearResults{"LoadingInputs.clearResults"};
    // DrawLoadingHistoryStrain on Pic_Hist
    platform::runtime::Hook<void()> drawHistory{"LoadingInputs.drawHistory"};
    // DrawLoadingSpectrumStrain on Pic_Spectr
    platform::runtime::Hook<void()> drawSpectrum{"LoadingInputs.drawSpectrum"};
    // DrawLoadingDistributionStrain on Pic_Distr
    platform::runtime::Hook<void()> drawDistribution{"LoadingInputs.drawDistribution"};
    // The Smax/Smin caption the history drawer kept from its last drawing with k = 1.
    platform::runtime::Hook<std::string()> unscaledHistoryCaption{
        "LoadingInputs.unscaledHistoryCaption"};
    // Shows the display pop-up `pop_disp` with its items pop_disp1(0..2); an empty caption
    // leaves the item's caption as it is.
    platform::runtime::Hook<void(const DisplayPopupItems& items)> showDisplayPopup{
        "LoadingInputs.showDisplayPopup"};
  } hooks;

 private:
  void BuildHistory();
  void BuildSpectrum();
  void BuildDistribution();
  void SwitchMode();
  void ScalingLabelClick(int index);
  void ShowScaled(int index);
  void DeriveExtremes();
  bool Probabilistic() const;
  bool MasterOverLoad() const;
  bool SingleOrKt() const;
  float Divisor() const;

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  FieldContext context_;
  QWidget* history_ = nullptr;
  QWidget* spectrum_ = nullptr;
  platform::ui::Label* extremes_ = nullptr;  // SHSmax
  ValueField* scaling_[2] = {};
  ValueField* range_[2] = {};
  ValueField* mean_ = nullptr;
  QWidget* distribution_ = nullptr;
  ValueField* distributionRange_[2] = {};
  ValueField* distributionMean_ = nullptr;
};

}  // namespace tiven::shell
