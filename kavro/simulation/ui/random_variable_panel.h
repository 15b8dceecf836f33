// The random-variable panel (frame `frm_rand` of the secondary window): one slot of McsState at
// a time, opened from the distribution tags beside the inputs (Crack_distr of the data box,
// load_distr of the loading windows, dN_distr of the material windows, geom_distr of the
// geometry picker). The distribution types as option buttons chk_distr(0..6), the C.O.V. and
// the truncation limits as fields txt_distr(0..2), the correlation of a dependent C with n
// (txt_corr), and the density plot pic_rand. Its OK and Cancel are the geometry picker's
// cmd_ok and cmd_cancel, which store the slot (GeometryPicker::AcceptRandomVariable) and
// return.
//
// From the Material Database panel's tags dN_distr(5..9) the panel edits a group of the current
// data set through the scratch slots 11 to 15: in edit mode its OK writes the group back (a
// Cancel leaves the set as it was); while browsing, and from the material window's tags for a
// material selected from a set with random groups, it only shows ("E&xit", OK disabled).
#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string>

#include "common/stats/pdf_plot.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"
#include "kavro/requests/secondary_window_views.h"

namespace kavro {
struct State;
}
namespace kavro::simulation::ui {

inline constexpr char kMaterialData[] = "Material Data";
inline constexpr char kLoadingData[] = "Loading Data";
inline constexpr char kCrackGeometry[] = "Crack Geometry";
inline constexpr char kComponentGeometry[] = "Component Geometry";
// The caption of the panel for the quantities of a group (also the secondary window's randData).
const char* GroupCaption(requests::TagGroup group);

class RandomVariablePanel : public QObject, public requests::RandomVariablePage {
  Q_OBJECT

 public:
  // Builds the panel into the secondary window's frm_rand. The windows that own the tags open
  // it through the program (OpenFromTag); the picker reaches SelectDistributionType through the
  // panel's RandomVariablePage, which it answers. The tags of the main window are read and
  // written through `inputs`; the Material Database and Data Services panels answer for
  // themselves.
  RandomVariablePanel(requests::SecondaryWindowViews& show, QWidget& mainWindow,
                      requests::RandomVariableInputs& inputs,
                      requests::MaterialDatabasePage& materialDatabase,
                      requests::DataServicesPage& dataServices, State& state,
                      platform::runtime::Prompter& prompter);

  // Opens the panel for the slot of `group` and `index`.
  void ShowDistributionPanel(requests::TagGroup group, int index);
  // The ticked type, the limits and the caption, as the picker's OK stores them.
  requests::DistributionChoice ShownDistribution() override;
  // The Click of chk_distr(optionIndex) (type = optionIndex - 1); also the picker's OK.
  void SelectDistributionType(int optionIndex) override;
  // What the material opener does once the panel is closed (by OK when `accepted`).
  void RandomVariableClosed(bool accepted) override;
  // The Click of a tag: beeps unless the window is ready, else opens the panel.
  void OpenFromTag(requests::TagGroup group, int index) override;
  // "&Draw": the C.O.V. checked again, the limits reset and the density redrawn.
  void Draw() override;

  // Print Screen of the panel: the density with its header on the printer page or the export
  // picture.
  void DrawPage(platform::draw::DrawTarget& target);

  // The slot of a group and index (the Material Database panel's tags 5 to 9 edit 11 to 15).
  int SlotOf(requests::TagGroup group, int index) const;

 private:
  void Build();
  void Layout();
  // The frame, picture and buttons over the client area as it is now.
  void LayOutControls();
  std::optional<platform::ui::Refusal> CovExit(const std::string& text);
  std::optional<platform::ui::Refusal> LimitExit(int index, const std::string& text);
  std::optional<platform::ui::Refusal> CorrelationExit(int index, const std::string& text);
  void AcceptCov(float v);
  // The captions of B and A (with their names for the panel's type) from the panel's values.
  void ShowParameterCaptions();
  void LockFields();
  void ShowCorrelation(bool fields);
  void RenewTag(int optionIndex);
  // A new plot of the density: drawn, and "&Draw" disabled until a field is entered again.
  void Redraw();
  // The density drawn on the picture as it is sized now.
  void DrawDensity();
  // The material opener (the Click of dN_distr(index)): false when the panel is not opened.
  bool PrepareMaterialOpening(int index);
  common::stats::PdfPlotPanel PlotPanel() const;
  platform::ui::TextBox* Field(int i) const { return fields_[i]; }

  QWidget& mainWindow_;
  requests::SecondaryWindowViews& show_;
  requests::RandomVariableInputs& inputs_;
  requests::MaterialDatabasePage& materialDatabase_;
  requests::DataServicesPage& dataServices_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  QWidget* frame_ = nullptr;
  platform::ui::Label* variable_ = nullptr;
  std::array<platform::ui::OptionButton*, 7> types_{};
  std::array<platform::ui::Label*, 5> parameters_{};
  std::array<platform::ui::TextBox*, 3> fields_{};
  std::array<platform::ui::Label*, 3> corrLabels_{};
  std::array<platform::ui::TextBox*, 2> corrFields_{};
  platform::ui::PictureBox* picture_ = nullptr;
  platform::ui::CommandButton* draw_ = nullptr;
  bool selecting_ = false;
  // The density of this opening has been drawn: a layout that resizes the picture draws it
  // again at the new size (a hidden window takes its final size only when it is shown).
  bool densityDrawn_ = false;
  // The panel was opened from a tag of the Material Database panel: the data set (batch and
  // column) and tag whose group is written back after an OK in edit mode.
  struct DatabaseOpening {
    int batch = 0;
    int column = -1;
    int tag = 0;  // 5 to 9
    bool edit = false;
    bool dataServicesShown = false;
  };
  std::optional<DatabaseOpening> database_;
  bool materialOpening_ = false;  // opened from a dN_distr tag: the buttons are restored
};

}  // namespace kavro::simulation::ui
