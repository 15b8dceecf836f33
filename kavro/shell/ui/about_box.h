// The about box as the main window holds it: made on the first Help > "&About KAVRO...", shown
// again by the next, hidden by a click on either window, closed with the program.
#pragma once

#include <QPointer>

#include "kavro/layout/screen_scale.h"

class QWidget;

namespace kavro {
struct State;
}

namespace kavro::shell {

class FormAbout;

class AboutBox {
 public:
  // `window` is the main window: the box's parent, and the window it is centred on.
  AboutBox(State& state, const layout::ScaleFactors& factors, QWidget& window);
  ~AboutBox();
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  // Help > "&About KAVRO...": the box (made when it is not), centred on the window.
  void Open();
  void Hide();
  void Close();
  // Null until the box is first opened.
  FormAbout* Dialog() const;

 private:
  State& state_;
  const layout::ScaleFactors& factors_;
  QWidget& window_;
  QPointer<FormAbout> about_;
};

}  // namespace kavro::shell
