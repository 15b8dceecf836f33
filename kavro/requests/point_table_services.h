// What the point-table editor of the secondary window asks of the Data Services panel that
// opened it: the table and the action chosen there, its folder lists and its wizard button.
// The panel answers; the editor is handed it when the program composes the windows.
#pragma once

#include <string>

#include "kavro/crackload/point_table_file.h"

namespace kavro::requests {

class PointTableServices {
 public:
  virtual ~PointTableServices() = default;
  // The table type and the operation ticked in the panel; the operation ticked anew.
  virtual crackload::PointTableType ChosenTableType() const = 0;
  virtual crackload::FileAction ChosenFileAction() const = 0;
  virtual void SelectFileAction(crackload::FileAction action) = 0;
  // The panel's folder lists show `folder` (left as they were when it is empty or cannot be
  // shown); returns the folder they show afterwards.
  virtual std::string ShowFolderInLists(const std::string& folder) = 0;
  // "Save" of the Operation options enabled (the shown table can be saved whatever was chosen
  // before).
  virtual void EnableTableSave() = 0;
  // The wizard button cmd_data_next offers the run ("&Run"), not the next step ("&Next"); its
  // step and tip text set, and whether it can be pressed.
  virtual bool WizardOffersRun() const = 0;
  virtual void SetWizardStep(bool run, const std::string& tip) = 0;
  virtual void EnableWizardButton(bool enabled) = 0;
  // Its "&Cancel" the default button, with the focus; the panel hidden.
  virtual void FocusCancel() = 0;
  virtual void HidePanel() = 0;
};

}  // namespace kavro::requests
