#include "tiven/shell/ui/panel_frames.h"

#include <QWidget>

#include "platform/ui/control_lookup.h"

namespace tiven::shell {

namespace ui = platform::ui;

namespace {

ui::Label& MakeLabel(QWidget& window, const char* frame, const char* name, const char* caption) {
  return *new ui::Label(&ui::RequireControl(window, frame), name, caption);
}

ui::CommandButton& MakeButton(QWidget& window, const char* frame, const char* name,
                              const char* caption) {
  return *new ui::CommandButton(&ui::RequireControl(window, frame), name, caption);
}

// The analysis frame's prompt and buttons; "&Cancel" puts the frame away.
QWidget& BuildAnalysisFrame(QWidget& window) {
  MakeLabel(window, "frm_analysis", "Select_anal_option",
            "Select the desired option for fatigue life calculation ...");
  MakeButton(window, "frm_analysis", "Cmd_analysis_Next", "&Next / Run");
  MakeButton(window, "frm_analysis", "cmd_analysis_done", "&OK");
  QWidget* analysis = &ui::RequireControl(window, "frm_analysis");
  MakeButton(window, "frm_analysis", "cmd_analysis_cancel", "&Cancel").Click = [analysis] {
    analysis->hide();
  };
  MakeLabel(window, "frm_data_serv", "Select_data_option", "Select the desired operation ...");
  return ui::RequireControl(window, "frm_data_serv");
}

}  // namespace

// The members are made in the order the window built them: the analysis frame's, then Data
// Services' prompt and buttons, then the sample size.
PanelFrames::PanelFrames(QWidget& window)
    : window_(window),
      dataServicesFrame_(BuildAnalysisFrame(window)),
      materialDatabaseFrame_(ui::RequireControl(window, "frm_Fatigue_Dbase")),
      mcsOptionsFrame_(ui::RequireControl(window, "Frm_MCS_opt")),
      dataNext_(MakeButton(window, "frm_data_serv", "cmd_data_next", "&Next / Run")),
      dataOk_(MakeButton(window, "frm_data_serv", "cmd_data_do", "&OK")),
      dataCancel_(MakeButton(window, "frm_data_serv", "cmd_data_cancel", "&Cancel")),
      // The sample size of the simulation shows its start value; its caption is shown with it.
      sampleSizeBox_(*new ui::TextBox(&mcsOptionsFrame_, "No_simult")),
      sampleSizeCaption_(*new ui::Label(&mcsOptionsFrame_, "No_simul", "Sample Size  =  ")) {}

void PanelFrames::HidePanels() {
  for (const char* name : {"Result", "frm_settings", "frm_analysis", "frm_data_serv"}) {
    ui::RequireControl(window_, name).hide();
  }
}

void PanelFrames::HidePanelsForDataServices() {
  for (const char* name : {"frm_settings", "frm_analysis", "frm_Load_Dbase"}) {
    ui::RequireControl(window_, name).hide();
  }
}

void PanelFrames::SetDataWizardRun(bool run) {
  dataWizardRuns_ = run;
  dataNext_.SetCaption(run ? "&Run" : "&Next");
}

requests::DataServicesFrameViews PanelFrames::DataServicesViews() const {
  return {dataServicesFrame_,
          ui::RequireControl(dataServicesFrame_, "frm_data_do"),
          ui::RequireControl(dataServicesFrame_, "frm_data_path"),
          dataOk_,
          dataCancel_,
          dataNext_};
}

}  // namespace tiven::shell
