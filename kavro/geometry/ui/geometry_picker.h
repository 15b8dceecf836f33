// The geometry picker: the secondary window form_show in its geometry mode. It shows the
// component and crack ticked in the main window's geometry panel as a large sketch with the
// dimension fields txt_geom(0..6), the t/Ri list Comb_geom of the cylinder cracks, and OK and
// Cancel; OK commits the picked geometry.
//
// The picker is a page of the secondary window: the window hands it the views it shows in (the
// frame, the sketch picture, OK and Cancel, the distribution tag), and the picker builds its
// own fields, labels and list in the picture. It is shown application-modal and the caller goes on at once; the main window stays blocked until
// OK or Cancel hides the picker.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "kavro/geometry/dimension_fields.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/page_window.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::geometry::ui {

class GeometryPanel;

// The secondary window's views the picker shows in.
struct PickerViews {
  QWidget& window;                          // form_show
  QWidget& client;                          // its client area
  platform::ui::Frame& frame;               // frm_geom
  platform::ui::PictureBox& picture;        // pic_geom
  platform::ui::CommandButton& ok;          // cmd_ok
  platform::ui::CommandButton& cancel;      // cmd_cancel
  platform::ui::Label& distributionTag;     // geom_distr
  QWidget& randomVariableFrame;             // frm_rand, the panel OK and Cancel also serve
};

class GeometryPicker : public QObject, public requests::GeometryPage {
  Q_OBJECT

 public:
  GeometryPicker(requests::PageWindow& window, const PickerViews& views, QWidget* mainWindow,
                 requests::MainWindowMenus& mainMenus, State& state,
                 platform::runtime::Prompter& prompter, GeometryPanel& panel,
                 requests::InputWindows& redraws, requests::Answer<requests::RandomVariablePage> randomVariable,
                 requests::RandomVariableInputs& inputs,
                 requests::MaterialDatabasePage& materialDatabase,
                 requests::Answer<requests::DataServicesPage> dataServices,
                 requests::Answer<requests::LoadingDatabasePage> loadingDatabase);

  void ShowGeometryWindow() override;
  void Ok();
  void Cancel();
  void ListClick();  // Comb_geom
  // OK while the random-variable panel frm_rand is shown: stores the distribution, writes its
  // tag to the label of the group in the window property randData (index randIndex) and
  // returns to the picker (Cancel disabled) or to the main window.
  void AcceptRandomVariable();
  std::int16_t dimensionChanged() const { return changed_; }
  // The list position of the t/Ri list Comb_geom.
  int TRiListIndex() override { return list_->ListIndex(); }
  // The window's OK and Cancel (cmd_ok, cmd_cancel), which the random-variable panel shows as
  // its own.
  platform::ui::CommandButton& OkButton() const { return *ok_; }
  platform::ui::CommandButton& CancelButton() const { return *cancel_; }

 private:
  void Build();
  void DrawSketch();
  void LayOutFields();
  void FieldGotFocus(int index);
  void FieldKeyDown(int index, int key);
  std::optional<platform::ui::Refusal> FieldExit(int index);
  void FieldAtRest(int index);
  void DrawScfCaption(const std::string& caption);
  platform::ui::TextBox* Box(int index) const;
  platform::ui::Label* LabelOf(int index) const;
  bool Beep();

  requests::PageWindow& window_;
  PickerViews views_;
  QWidget* show_;
  QWidget* main_;
  requests::MainWindowMenus& mainMenus_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  GeometryPanel& panel_;
  requests::InputWindows& redraws_;
  requests::Answer<requests::RandomVariablePage> randomVariable_;
  requests::RandomVariableInputs& inputs_;
  requests::MaterialDatabasePage& materialDatabase_;
  requests::Answer<requests::DataServicesPage> dataServices_;
  requests::Answer<requests::LoadingDatabasePage> loadingDatabase_;
  platform::ui::PictureBox* picture_ = nullptr;
  platform::ui::ComboBox* list_ = nullptr;
  std::array<platform::ui::TextBox*, 7> boxes_{};  // txt_geom(0..6)
  std::array<platform::ui::Label*, 7> labels_{};   // lab_geom(0..6)
  platform::ui::CommandButton* ok_ = nullptr;
  platform::ui::CommandButton* cancel_ = nullptr;
  std::int16_t changed_ = 0;
};

}  // namespace kavro::geometry::ui
