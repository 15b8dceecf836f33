// The data box of the main window (frame `frm_DBox`, picture `pic_DBox`): its labels and boxes
// with their documented names, ShowDataBox (sizes the frame, places and fills every row for the
// committed target and analysis kind), the editing of its fields (titles, initial and final
// crack, a/c, step) on the common value-field pattern, and the captions and texts that the
// page version of the box (kavro/inputs/data_box_page.h) prints.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "kavro/inputs/data_box_page.h"
#include "kavro/inputs/ui/value_field.h"
#include "kavro/requests/window_requests.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

// It answers for its result lines itself: its own boxes and the main window's reach them
// through it.
class DataBoxPanel : public QObject, public requests::RunResultLines {
  Q_OBJECT

 public:
  // Builds the controls into `pic_DBox` found under `client`; `scaleWidth` / `scaleHeight` give
  // the inner size of the main window in twips (frame placement of ShowDataBox).
  // `mainMenus` are the main window's menu items the boxes lock while edited.
  DataBoxPanel(QWidget* client, platform::ui::Menus& menus, requests::MainWindowMenus& mainMenus,
               State& state,
               platform::runtime::Prompter& prompter, std::function<double()> scaleWidth,
               std::function<double()> scaleHeight);

  void ShowDataBox();
  // The caption Crack_a(1) of the final crack (or life).
  platform::ui::Label& FinalCrackCaption() const;
  // The result line Result; the tolerable crack sizes CrackACR(0) and (1).
  void HideResultLine();
  void HideTolerableCrackSizes();
  // requests::RunResultLines
  void HideRunResults(bool tolerableSizes) override;
  void ShowFinalCrack() override;
  // The material title box Materialt shows the material's title.
  void ShowMaterialTitle();
  // The loading title box Loadt shows the title of the selected loading.
  void ShowLoadingTitle();
  // The initial and final crack boxes Crack_aT(0) and (1) show these texts.
  void ShowCrackSizes(const std::string& initial, const std::string& final);
  // The distribution tag Crack_distr(index) of the initial crack size (0) or shape (1).
  platform::ui::Label& DistributionTag(int index) const;
  // What the page version prints from the controls.
  inputs::DataBoxTexts PageTexts() const;

  template <class T = QWidget>
  T* Get(const std::string& name) const {
    return client_->findChild<T*>(QString::fromStdString(name));
  }
  // A control of the data box, always built with the main window: a missing one throws.
  template <class T = QWidget>
  T& Need(const std::string& name) const {
    return platform::ui::RequireControl<T>(*client_, name);
  }

 private:
  void BuildControls();
  void BuildFields();
  // What the crack boxes share: the length factor and unit shown, the picture they lie on.
  struct CrackFieldShared {
    std::function<double()> length;
    std::function<std::string()> unit;
    QWidget* picture = nullptr;
  };
  inputs::ValueField* BuildInitialCrackField(const CrackFieldShared& shared);
  inputs::ValueField* BuildFinalCrackField(const CrackFieldShared& shared);
  inputs::ValueField* BuildAspectRatioField(const CrackFieldShared& shared);
  void BuildCrackStepField(const CrackFieldShared& shared);
  void LinkTitleKeys();
  // Where the data-box rows go, found by the first steps and used by the later ones (twips):
  // the left margin, the frame height, the row unit of the target and the a/c and ai boxes.
  struct DataBoxLayout {
    double L = 0, H = 0, u = 0;
    double acLeft = 0, acBoxLeft = 0;
    double aiLeft = 0, aiWidth = 0;
  };
  DataBoxLayout PlaceDataBoxFrame();
  void ShowTitleRows(const DataBoxLayout& at);
  void ShowCrackLoadingLine(const DataBoxLayout& at);
  void ShowTargetRows(DataBoxLayout& at);
  void PlaceAspectRatio(DataBoxLayout& at);
  void ShowCrackRows(DataBoxLayout& at);
  void PlaceStepRowAndTags(const DataBoxLayout& at);
  void Show(const std::string& name, bool visible);
  void TitleField(const std::string& label, const std::string& box,
                  std::function<std::string&()> stored);
  void Place(QWidget* w, double left, double top);
  double LabelWidth(const std::string& name) const;

  QWidget* client_;
  platform::ui::Menus& menus_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  std::function<double()> scaleWidth_;
  std::function<double()> scaleHeight_;
  std::unique_ptr<inputs::FieldWindow> fieldWindow_;
};

}  // namespace kavro::shell
