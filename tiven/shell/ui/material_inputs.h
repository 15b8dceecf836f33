// The material inputs of tiven's main window, edited in place with the main window's field
// idiom (value_field.h): the cyclic-curve window (picture `Pic_Cyc`: E, K', n', Sy' and v), the
// strain-life window (picture `Pic_SN`: Sf', b, ef', c and 2No), the switch of the modified
// strain-life curve on the data box, and the question that guards the constants of a material
// taken from the material database.
//
// The drawings of the two windows belong to the diagram code; the fields reach them through
// the request interfaces the windows are built with.
#pragma once

#include <QObject>
#include <array>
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
namespace databases {
struct StrainLifeMaterialSet;
}
}

namespace tiven::shell {

class FormMain;

class MaterialInputs : public QObject, public requests::MaterialInputRequests {
  Q_OBJECT

 public:
  // A changed constant clears the life shown (`results`) and draws the material windows again
  // (`pictures`); a scatter label opens the random-variable panel (`distributions`) for the
  // material or the set of the Material Database panel (`materialDatabase`); the right button
  // opens the display pop-up (`popup`).
  MaterialInputs(FormMain& form, State& state, platform::runtime::Prompter& prompter,
                 requests::Answer<requests::ResultsDisplay> results,
                 requests::Answer<requests::InputWindows> pictures,
                 requests::Answer<requests::DistributionPanel> distributions,
                 requests::Answer<requests::MaterialDatabaseView> materialDatabase,
                 requests::Answer<requests::DisplayPopup> popup);

  // Index of the fields of each window.
  enum Cyclic { kE, kK, kN, kSy, kNu, kCyclicCount };
  enum StrainLife { kSf, kB, kEf, kC, kNo, kStrainLifeCount };

  // Writes the stored values into the boxes and captions of both windows; the v row shows in
  // plane strain only. The drawer of the cyclic curve calls it after drawing, and so does the
  // redraw when no drawer is connected.
  void ShowMaterialBoxes();
  // The question before a database constant is edited: Yes makes the material a keyboard
  // material (batch 0, " + Kbd" after its name), No sends the focus to the strain-life picture.
  void AskAbandonMaterialBatch();
  // A set taken from the material database (MaterialInputRequests::ShowDatabaseMaterial).
  void ShowDatabaseMaterial(const std::string& name,
                            const std::array<std::string, 3>& scatterTags) override;
  // A click on the modified-curve switch `End_limit_mod`.
  void ToggleModifiedCurve();
  // A click on scatter label `dN_distr(index)`: 0 Sf', 1 ef', 2 K' of the main window, 3 Sf',
  // 4 ef', 5 K' of the Material Database panel. On the main window the random-variable panel
  // of the constant, read-only while a database set defines the scatter; on the database panel
  // the scatter of the browsed or edited set, written back into the set after an editable panel.
  void ScatterLabelClick(int index) override;
  // The random-variable panel has closed (OK or Cancel): after a database label of an editable
  // set, the scratch slot goes back into the set, its tag is renewed and the database is marked
  // changed. Nothing after any other opening.
  void DistributionPanelClosed() override;
  // The cyclic coefficient box K' shows `text`, locked or open (when the window has it).
  void SetCyclicCoefficientBox(const std::string& text, bool locked) override;
  // A press on the cyclic-curve picture: after a run with a finite life the right button
  // offers the cyclic curve and the damage charts.
  void CyclicPictureMouseDown(int button);

  using PopupItem = DisplayPopupItem;

  ValueField* cyclic(int index) const { return cyclic_[index]; }
  ValueField* strainLife(int index) const { return strainLife_[index]; }


 private:
  void BuildCyclic();
  void BuildStrainLife();
  void BuildFocusOrder();
  ValueField* Field(QWidget* picture, const char* labelName, const char* boxName, int row,
                    ValueFieldRules rules);
  bool FromDatabase() const;
  bool GuardMaterial();
  void RedrawCyclic();
  void ShowDependentK();
  void DeriveConstantLoading(float oldModulus);
  void SetSwitchTip();
  void DatabaseScatterLabelClick(int index);

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::DistributionPanel> distributions_;
  requests::Answer<requests::MaterialDatabaseView> materialDatabase_;
  requests::Answer<requests::DisplayPopup> popup_;
  FieldContext context_;
  QWidget* cyclicPicture_ = nullptr;
  QWidget* strainLifePicture_ = nullptr;
  platform::ui::Label* modifiedSwitch_ = nullptr;
  ValueField* cyclic_[kCyclicCount] = {};
  ValueField* strainLife_[kStrainLifeCount] = {};
  // The database set whose scatter the open random-variable panel edits, for the copy-back.
  struct DatabaseEdit {
    bool pending = false;
    int index = 0;
    int batch = 0;
    int column = 0;
  } databaseEdit_;
};

}  // namespace tiven::shell
