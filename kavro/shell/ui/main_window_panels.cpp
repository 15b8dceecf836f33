/*
 * Turns the pointers that the main window fills in into references, and finds the label that holds
 * a given distribution tag. The getters for the secondary window, the result-file menus and the
 * picker throw std::logic_error on null. DistributionTag uses the other panels' pointers directly,
 * so the panel asked for must be built first.
 */
#include "kavro/shell/ui/main_window_panels.h"

#include <stdexcept>

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_show.h"

namespace kavro::shell {

FormShow& MainWindowPanels::SecondaryAsItIs() const {
  if (secondary == nullptr) throw std::logic_error("The secondary window is not built");
  return *secondary;
}

FormShow& MainWindowPanels::Secondary() const {
  FormShow& show = SecondaryAsItIs();
  show.EnsureLoaded();
  return show;
}

ResultFileMenus& MainWindowPanels::ResultFiles() const {
  if (resultFiles == nullptr) throw std::logic_error("The result-file menus are not built");
  return *resultFiles;
}

geometry::ui::GeometryPicker& MainWindowPanels::Picker() const {
  if (picker == nullptr) throw std::logic_error("The geometry picker is not built");
  return *picker;
}

platform::ui::Label& MainWindowPanels::DistributionTag(requests::TagGroup group,
                                                       int index) const {
  using requests::TagGroup;
  // Material indexes 0 to 3 belong to the growth-rate window, 4 to the cyclic curve and 5 upwards
  // to the database panel, which gets the index unchanged: 5 stays 5.
  switch (group) {
    case TagGroup::kMaterial:
      if (index >= 5) return materialDatabase->DistributionTag(index);
      if (index == 4) return cyclicCurve->DistributionTag();
      return growthRate->DistributionTag(index);
    case TagGroup::kLoading:
      return loadingWindows->DistributionTag(index);
    case TagGroup::kCrack:
      return dataBox->DistributionTag(index);
    case TagGroup::kComponent:
      break;
  }
  // The secondary window as it is: its tag is written without loading it again.
  return SecondaryAsItIs().DistributionTag();
}

}  // namespace kavro::shell
