// The loading inputs of tiven's main window, edited in place with the main window's field idiom
// (value_field.h): the scaling factor k of a history with its master-curve limits (picture
// `Pic_Hist`), and the range or amplitude with its master-curve limits and the mean or minimum
// of a spectrum or constant-amplitude loading (picture `Pic_Spectr`) with the switch between
// the minimum and the mean description.
//
// The drawings of the two windows belong to the diagram code; the fields reach them through
// the request interfaces the windows are built with.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/ui/display_popup.h"
#include "tiven/shell/ui/value_field.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class LoadingInputs : public QObject, public requests::LoadingInputRequests {
  Q_OBJECT

 public:
  // A changed amplitude or scaling clears the life shown (`results`) and draws the loading
  // pictures again (`pictures`); the right button opens the display pop-up (`popup`).
  LoadingInputs(FormMain& form, State& state, platform::runtime::Prompter& prompter,
                requests::Answer<requests::ResultsDisplay> results,
                requests::Answer<requests::InputWindows> pictures,
                requests::Answer<requests::DisplayPopup> popup);

  // Clicking `SHSmax`: the unscaled caption again and box 0 of the scaling factor taken into
  // editing.
  void RefreshHistoryScalingCaption() override;
  // The Smax/Smin caption (SHSmax) of the history as drawn unscaled.
  void ShowUnscaledHistoryCaption() override;
  // The focus into range box `index` of the spectrum window.
  void FocusSpectrumRangeInput(int index) override;
  // The focus into range box `index` of the distribution window (1 the range, 0 the lower
  // limit, which only a master curve uses).
  void FocusDistributionRangeInput(int index) override;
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
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::DisplayPopup> popup_;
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
