// The warranty dialog "KAVRO Limited Warranty": the terms in a read-only box, "Accept", which
// leads into the definition of a problem, and "Don't accept", which ends the program. tiven
// shows the same dialog with the same terms, places and sizes under its own title and fonts;
// its text names tiven and what tiven estimates instead of kavro's crack growth.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/runtime/layout_model.h"

namespace common::warranty {

// The warranty text: thirteen fragments joined without separators.
const std::string& WarrantyText();
// tiven's warranty text: the same terms, opening with tiven's name and subject.
const std::string& TivenWarrantyText();

// What differs between the two programs' dialogs.
struct WarrantyLook {
  std::string title = "KAVRO Limited Warranty";
  std::string text = WarrantyText();
  std::string textFont = "Arial";
  double textSize = 8.4;
  std::string buttonFont = "Arial";
  double buttonSize = 8.4;
  bool movable = false;  // kavro's dialog stays where it is put; tiven's can be dragged
};

// tiven's look: "TIVEN Limited Warranty" with tiven's text, the text in Microsoft Sans Serif
// 7.8, the buttons in Microsoft Sans Serif 8.4, a dialog that can be moved.
WarrantyLook TivenWarrantyLook();

// What the window that shows the dialog does with the user's answer.
class WarrantyAnswer {
 public:
  virtual ~WarrantyAnswer() = default;
  virtual void WarrantyAccepted() = 0;  // opens the definition of a problem
  virtual void WarrantyDeclined() = 0;  // unloads the main window (ends the program)
};

class WarrantyDialog : public QDialog {
  Q_OBJECT

 public:
  WarrantyDialog(QWidget* parent, WarrantyAnswer& answer,
                 const WarrantyLook& look = WarrantyLook());

  // Takes the place and size the main window's layout gave "Dialog", moved by the offset in
  // twips (its values are screen coordinates when the offset is 0), and the places of its
  // text and buttons.
  void Place(const platform::runtime::LayoutModel& layout, double leftOffset = 0,
             double topOffset = 0);
};

}  // namespace common::warranty
