// The notch inputs of tiven's data box (picture `pic_DBox`): the subject, loading and material
// title boxes and the boxes of
// the distance from the neutral axis Lo, the notch tip radius Ro, the stress concentration
// factor Kt and the residual stress Sr (the last two with a minimum and a maximum in a master
// curve over that parameter), edited in place with the main window's field idiom
// (value_field.h), and the distribution tags beside Kt and Sr.
//
// The data box drawer places the rows; ShowNotchBoxes here shows the rows the problem needs
// and writes the stored values into them. Work of other windows comes through the request
// interfaces it is built with.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/ui/value_field.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class NotchInputs : public QObject, public requests::NotchInputFocus {
  Q_OBJECT

 public:
  // A changed notch value clears the life shown (`results`) and draws the data box again
  // (`pictures`); the Kt and Sr tags open the random-variable panel (`distributions`).
  NotchInputs(FormMain& form, State& state, platform::runtime::Prompter& prompter,
              requests::Answer<requests::ResultsDisplay> results,
              requests::Answer<requests::InputWindows> pictures,
              requests::Answer<requests::DistributionPanel> distributions);

  // Shows the rows of the committed problem (Lo and Ro for bending, Kt at the nominal level,
  // the Kt minimum in a Kt master curve, the Sr maximum in an Sr master curve, the tags for a
  // probabilistic run) and writes the stored values into the boxes.
  void ShowNotchBoxes();
  // The clicks of the Kt and Sr labels: the focus into box `index`.
  void FocusKtInput(int index) override;
  void FocusResidualStressInput(int index);

  ValueField* distance(int index) const { return distance_[index]; }
  ValueField* kt(int index) const { return kt_[index]; }
  ValueField* residualStress(int index) const { return residualStress_[index]; }


 private:
  void Build();
  void BuildFocusOrder();
  // A title box: `Subjt` (always typed), `Loadt` (which 1) and `Materialt` (which 2).
  struct Title {
    platform::ui::Label* label = nullptr;
    platform::ui::TextBox* box = nullptr;
    std::string caption;
    std::function<bool()> fromKeyboard;
    std::function<std::string&()> field;
  };
  void BuildTitle(Title& title);
  void TitleLostFocus(Title& title);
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
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::DistributionPanel> distributions_;
  FieldContext context_;
  QWidget* picture_ = nullptr;
  Title titles_[3];  // subject, loading, material
  ValueField* distance_[2] = {};
  ValueField* kt_[2] = {};
  ValueField* residualStress_[2] = {};
  platform::ui::Label* ktTag_ = nullptr;
  platform::ui::Label* srTag_ = nullptr;
};

}  // namespace tiven::shell
