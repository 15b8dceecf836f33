// The notch inputs of tiven's data box (picture `pic_DBox`): the subject box and the boxes of
// the distance from the neutral axis Lo, the notch tip radius Ro, the stress concentration
// factor Kt and the residual stress Sr (the last two with a minimum and a maximum in a master
// curve over that parameter), edited in place with the main window's field idiom
// (value_field.h), and the distribution tags beside Kt and Sr.
//
// The data box drawer places the rows; ShowNotchBoxes here shows the rows the problem needs
// and writes the stored values into them. Work of other windows comes through the hooks.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/shell/ui/value_field.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class NotchInputs : public QObject {
  Q_OBJECT

 public:
  NotchInputs(FormMain& form, State& state, platform::runtime::Prompter& prompter);

  // Shows the rows of the committed problem (Lo and Ro for bending, Kt at the nominal level,
  // the Kt minimum in a Kt master curve, the Sr maximum in an Sr master curve, the tags for a
  // probabilistic run) and writes the stored values into the boxes.
  void ShowNotchBoxes();
  // The clicks of the Kt and Sr labels: the focus into box `index`.
  void FocusKtInput(int index);
  void FocusResidualStressInput(int index);

  ValueField* distance(int index) const { return distance_[index]; }
  ValueField* kt(int index) const { return kt_[index]; }
  ValueField* residualStress(int index) const { return residualStress_[index]; }

  struct Hooks {
    std::function<void()> clearResults;  // ClearResultsDisplay
    std::function<void()> showDataBox;   // ShowDataBoxNotch; empty: ShowNotchBoxes
    // ShowDistributionPanelNotch(variable, 0)
    std::function<void(const std::string& variable)> showDistributionPanel;
    // Whether the loading and the material titles are typed at the keyboard (source 2); the
    // title boxes belong to the loading and material owners. Empty: from the database.
    std::function<bool()> loadingFromKeyboard;
    std::function<bool()> materialFromKeyboard;
    std::function<void()> focusLoadingTitle;   // the click of `Load`
    std::function<void()> focusMaterialTitle;  // the click of `Material`
  } hooks;

 private:
  void Build();
  void BuildFocusOrder();
  void SubjectLostFocus();
  void RedrawDataBox();
  bool KtMaster() const;
  bool SrMaster() const;
  bool Bending() const;
  bool LoadingKbd() const;
  bool MaterialKbd() const;
  void SwitchOffResidualStressSlot();
  void Beep();

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  FieldContext context_;
  QWidget* picture_ = nullptr;
  platform::ui::Label* subjectLabel_ = nullptr;
  platform::ui::TextBox* subject_ = nullptr;
  ValueField* distance_[2] = {};
  ValueField* kt_[2] = {};
  ValueField* residualStress_[2] = {};
  platform::ui::Label* ktTag_ = nullptr;
  platform::ui::Label* srTag_ = nullptr;
};

}  // namespace tiven::shell
