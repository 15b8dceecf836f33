// The random-variable panel of tiven (frame `frm_rand` of the secondary window): the
// distribution of one random input of a Monte Carlo run (type, C.O.V., truncation limits Xmin
// and Xmax of its multiplier) with a preview of the density, opened by a click on a
// distribution tag of the main window: `dN_distr(0..5)` (material), `load_distr(0..2)`
// (loading scaling factor), `SCF_distr` (Kt) and `Sr_distr` (Sr). OK writes the distribution
// into its slot of NotchRandomVariables and the new tag into the label; Sf' and ef' can be
// "Correlated", K' "Dependent" (K' = Sf'/ef'^n').
//
// The panel is application-modal: while it is shown the main window takes no input. The opener
// returns at once, and the closing step (the boxes locked by the stored type) runs when OK or
// Cancel closes it; the material inputs of the main window then finish an opening from a
// database label (the scatter goes back into its set).
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/requests/window_requests.h"

class QMainWindow;

namespace tiven {
struct State;
}

namespace tiven::simulation::ui {

class RandomVariablePanel : public QObject, public requests::DistributionPanel {
  Q_OBJECT

 public:
  // Builds the panel's controls into `frm_rand` and "&OK" and "&Draw" beside the secondary
  // window's "&Cancel" (`secondary`), binds the tags of the main window (`tags`) to the opener,
  // and the secondary window's drawing of mode 6 (Print Screen) to the density plot. The
  // Material Database panel (`materialDatabase`) decides which slots a material tag opens, and
  // reads "E&xit" after an accepted distribution. While the panel is open the main window
  // (`mainWindow`) has its panels put away and "&Run" disabled (`frames`, `menus`); an accepted
  // distribution gives the main window its menus and pointers (`views`) back, the unscaled
  // history's caption (`loadingInputs`) and the cyclic coefficient box (`materialInputs`), which
  // also hears of every closing.
  RandomVariablePanel(QWidget& mainWindow, requests::SecondaryWindowViews& secondary, State& state,
                      platform::runtime::Prompter& prompter,
                      requests::Answer<requests::MaterialDatabaseView> materialDatabase,
                      requests::MainWindowMenus& menus, requests::MainWindowFrames& frames,
                      requests::InputPictureViews& views, requests::DistributionTags& tags,
                      requests::MaterialInputRequests& materialInputs,
                      requests::LoadingInputRequests& loadingInputs);

  // Opens the panel for the slot that `group` ("Material Data", "Loading Data", "Component
  // Geometry", any other text "Residual Stress") and `index` select.
  void ShowDistributionPanel(const std::string& group, int index) override;
  // The type selection, option i (type i - 1): the Click of chk_distr(i).
  void SelectDistributionTypeNotch(int option);
  // Replaces the tag at the end of Distr_Var's caption by that of option i.
  void SetDistributionTagCaptionNotch(int option);
  void DrawClick();
  void OkClick();
  // "&OK" enabled, or disabled for a distribution that is only shown.
  void EnableDistributionOk(bool enabled) override { ok_->setEnabled(enabled); }
  bool IsOpen() const { return open_; }

  platform::ui::Label* Caption() const { return variable_; }
  platform::ui::OptionButton* Option(int i) const { return options_[i]; }
  platform::ui::TextBox* Box(int i) const { return boxes_[i]; }
  platform::ui::Label* Parameter(int i) const { return parameters_[i]; }
  platform::ui::Label* Note() const { return notes_[2]; }
  platform::ui::CheckBox* Correlated() const { return correlated_; }
  platform::ui::CommandButton* Ok() const { return ok_; }
  platform::ui::CommandButton* Draw() const { return draw_; }
  platform::ui::PictureBox* Picture() const { return picture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BindTags();
  void PlaceControls();
  void ShowParameterCaptions(std::int16_t type, bool afterEntry);
  void DrawPdf(platform::draw::DrawTarget& target);
  void BoxGotFocus(int index);
  void CovLostFocus();
  void LimitLostFocus(int index);
  void EndOfEntry(int index);
  void Close();
  // The caption of the tag of slot `index` of `group`, and the tag written.
  std::string TagCaption(const std::string& group, int index) const;
  void WriteTag(const std::string& group, int index, const std::string& tag);
  void Beep();

  QWidget& main_;
  requests::SecondaryWindowViews& show_;
  QMainWindow& showWindow_;  // the secondary window itself
  requests::Answer<requests::MaterialDatabaseView> materialDatabase_;
  requests::MainWindowMenus& menus_;
  requests::MainWindowFrames& frames_;
  requests::InputPictureViews& views_;
  requests::DistributionTags& tags_;
  requests::MaterialInputRequests& materialInputs_;
  requests::LoadingInputRequests& loadingInputs_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  QWidget* frame_ = nullptr;
  platform::ui::Label* variable_ = nullptr;                  // Distr_Var
  std::array<platform::ui::Label*, 3> notes_{};              // Distr_Type(0..2)
  std::array<platform::ui::Label*, 5> parameters_{};         // Distr_par(0..4)
  std::array<platform::ui::TextBox*, 3> boxes_{};            // txt_distr(0..2)
  std::array<platform::ui::OptionButton*, 7> options_{};     // chk_distr(0..6)
  platform::ui::CheckBox* correlated_ = nullptr;             // chk_corr
  platform::ui::PictureBox* picture_ = nullptr;              // pic_rand
  platform::ui::CommandButton* ok_ = nullptr;                // cmd_ok
  platform::ui::CommandButton* draw_ = nullptr;              // cmd_draw
  platform::ui::CommandButton* cancel_ = nullptr;            // cmd_cancel
  bool open_ = false;
  bool accepting_ = false;  // OK hides the window and closes the panel itself
};

}  // namespace tiven::simulation::ui
