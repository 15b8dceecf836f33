// The law pop-up of the main window (`pop_res`, items `pop_res1`(0..4)) as the law label of the
// da/dN window opens it, and the Click of an item chosen from there: the law of the analysis.
// The database branch of the same pop-up belongs to the Material Database panel.
#pragma once

#include <QObject>
#include <QWidget>

#include "kavro/inputs/growth_law_choice.h"
#include "kavro/inputs/ui/value_field.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// What a law chosen from the pop-up changes in the da/dN window that opened it; the window
// answers for its own controls.
class AnalysisLawWindow {
 public:
  virtual ~AnalysisLawWindow() = default;
  // The law label dN(6) and the segment stepper dN_CGlaw(0) and (1) show the view's captions.
  virtual void ShowLawCaptions(const AnalysisLawView& view) = 0;
  // The stepper shown or hidden, and the Analysis Options' "Neglect" chk_neglect enabled or
  // not, as the view says.
  virtual void ShowLawOptions(const AnalysisLawView& view) = 0;
  // The R box dNrt shows "0.0".
  virtual void ResetStressRatioBox() = 0;
};

// The Click of item `law` when the pop-up was opened from the law label: `window` shows the
// choice; the law drawn on Pic_dN and the data box are redrawn through `redraws`.
void AnalysisLawItemClick(AnalysisLawWindow& window, State& state, int law,
                          requests::InputWindows& redraws);

class GrowthLawPopup : public QObject {
  Q_OBJECT

 public:
  // Adds the hidden menu `pop_res` with its five items to the window's menus; a chosen law is
  // shown by `lawWindow`, the da/dN window that opens the pop-up. `chooser` offers the items
  // as they are set and gives the user's choice.
  GrowthLawPopup(FieldWindow window, QObject* parent, AnalysisLawWindow& lawWindow,
                 requests::InputWindows& redraws, platform::runtime::Chooser& chooser);

  // The law label's opener, after its database question: captions the five items, shows
  // "2-Param", ticks the committed law and shows the menu.
  void Open();
  // Purpose 0 (the analysis law) is the only one this opener sets.
  void ItemClick(int index);

 private:
  FieldWindow window_;
  AnalysisLawWindow& lawWindow_;
  requests::InputWindows& redraws_;
  platform::runtime::Chooser& chooser_;
  platform::ui::MenuItem* menu_ = nullptr;
  int purpose_ = 0;
};

}  // namespace kavro::inputs
