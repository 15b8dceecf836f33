// The frames tiven's main window builds for the panels of the windows composed around it, with
// the prompts and buttons in them that the panel placement moves: the analysis frame's
// wizard buttons, Data Services' frame frm_data_serv with its buttons, the Material Database
// panel's frame frm_Fatigue_Dbase, and the sample size of the "MCS Options" frame.
#pragma once

#include "platform/ui/controls.h"
#include "tiven/requests/main_window_views.h"

class QWidget;

namespace tiven::shell {

class PanelFrames : public requests::MainWindowFrames {
 public:
  // Builds the prompts and buttons into the frames of `window`, already built.
  explicit PanelFrames(QWidget& window);

  // The result line and the settings, analysis and Data Services frames put away, for a panel
  // of the secondary window in front of the window.
  void HidePanels() override;
  // The settings, analysis and Loading Database frames put away, for Data Services in front.
  void HidePanelsForDataServices() override;
  // The frames of the database windows: Data Services' frm_data_serv and the Material Database
  // panel's frm_Fatigue_Dbase.
  QWidget& DataServicesFrame() const { return dataServicesFrame_; }
  QWidget& MaterialDatabaseFrame() const { return materialDatabaseFrame_; }
  // Data Services' frame with the frames and buttons built in it.
  requests::DataServicesFrameViews DataServicesViews() const;
  // The wizard button "&Next / Run" (cmd_data_next) of Data Services captioned "&Run" (true) or
  // "&Next", and whether it reads "&Run": kept together, so that no one reads the caption.
  void SetDataWizardRun(bool run) override;
  bool DataWizardRuns() const override { return dataWizardRuns_; }
  // The host of the "MCS Options" panel: its frame Frm_MCS_opt, and the sample-size box
  // No_simult with its caption No_simul made in it (the Analysis Options panel shows them for
  // a probabilistic run).
  QWidget& McsOptionsFrame() const { return mcsOptionsFrame_; }
  platform::ui::TextBox& SampleSizeBox() const { return sampleSizeBox_; }
  platform::ui::Label& SampleSizeCaption() const { return sampleSizeCaption_; }

 private:
  QWidget& window_;
  QWidget& dataServicesFrame_;               // frm_data_serv
  QWidget& materialDatabaseFrame_;           // frm_Fatigue_Dbase
  QWidget& mcsOptionsFrame_;                 // Frm_MCS_opt
  platform::ui::CommandButton& dataNext_;    // cmd_data_next
  platform::ui::CommandButton& dataOk_;      // cmd_data_do
  platform::ui::CommandButton& dataCancel_;  // cmd_data_cancel
  platform::ui::TextBox& sampleSizeBox_;     // No_simult
  platform::ui::Label& sampleSizeCaption_;   // No_simul
  bool dataWizardRuns_ = false;  // cmd_data_next reads "&Run" (built as "&Next / Run": no)
};

}  // namespace tiven::shell
