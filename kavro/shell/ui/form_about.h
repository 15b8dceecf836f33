// The about box "About Kavro": the program's description, version, credits and a legal
// notice, with "&OK". Modeless; hidden by a click on either main window, shown again by the
// Help menu, closed by "&OK" or its close box.
#pragma once

#include <QDialog>

#include "kavro/layout/screen_scale.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

class FormAbout : public QDialog {
  Q_OBJECT

 public:
  // Load: builds the labels at their design places, scaled once by the factors.
  FormAbout(State& state, const layout::ScaleFactors& factors, QWidget* parent);

  // Help > "&About KAVRO...": shows the box, sized by the factors and centred on the main
  // window (outer size in twips).
  void ShowAbout(double mainWidth, double mainHeight);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  State& state_;
  layout::ScaleFactors factors_;
};

}  // namespace kavro::shell
