/*
 * Builds the two programs' warranty texts and the dialog that shows either of them. A WarrantyLook
 * carries the title, text and fonts into the constructor, which sets up the controls at fixed
 * start places; Place can then move them to those of a window's layout. The dialog reports a
 * button press through the WarrantyAnswer it was given, then disposes of itself.
 */
#include "common/warranty/warranty_dialog.h"

#include <QPlainTextEdit>

#include "common/layout/start_screen_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_binder.h"

namespace common::warranty {

namespace ui = platform::ui;

namespace {

// The terms both programs share, after the opening that names the program and its subject.
std::string Terms(const std::string& opening) {
  // The opening must end with a space, since nothing is put between it and the terms. The sum runs
  // from the left, so each + has a std::string on its left; two bare literals could not be added.
  return opening +
         "The program is provided as is, without warranty of any kind, either expressed or " +
         "implied, including but not limited to the implied warranties of merchantability and " +
         "fitness for a particular purpose. " +
         "The entire risk as to the quality and performance of the program and of its results " +
         "is with the user. " +
         "The results must be checked by independent means before they are used in the design, " +
         "assessment or inspection planning of any structure. " +
         "In no event shall the authors be liable for any damages arising out of the use of, or " +
         "inability to use, the program. " +
         "By pressing Accept you agree to these terms.";
}

}  // namespace

const std::string& WarrantyText() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The explicit std::string lets the literals after it be joined with +.
  static const std::string text = Terms(
      std::string("KAVRO is provided to assist qualified engineers in estimating the fatigue ") +
      "crack growth life of metal components. " +
      "The results depend entirely on the material data, loading, geometry and crack sizes " +
      "entered by the user and on the validity of linear-elastic fracture mechanics for the " +
      "case at hand. ");
  return text;
}

const std::string& TivenWarrantyText() {
  static const std::string text = Terms(
      std::string("TIVEN is provided to assist qualified engineers in estimating the fatigue ") +
      "crack initiation life of notched metal components. " +
      "The results depend entirely on the material data, loading and notch data entered by " +
      "the user and on the validity of the local strain approach for the case at hand. ");
  return text;
}

WarrantyLook TivenWarrantyLook() {
  // Starts with kavro's values from the member initialisers, so a field added to WarrantyLook
  // keeps kavro's value here until it is set below.
  WarrantyLook look;
  look.title = "TIVEN Limited Warranty";
  look.text = TivenWarrantyText();
  look.textFont = "Microsoft Sans Serif";
  look.textSize = 7.8;
  look.buttonFont = "Microsoft Sans Serif";
  look.buttonSize = 8.4;
  look.movable = true;
  return look;
}

// `answer` is kept by reference in the button handlers, so it must outlive the dialog; `look` is
// only read during construction.
WarrantyDialog::WarrantyDialog(QWidget* parent, WarrantyAnswer& answer, const WarrantyLook& look)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::CustomizeWindowHint) {
  // A movable dialog keeps the system menu and the close box of its title bar.
  if (look.movable) setWindowFlag(Qt::WindowSystemMenuHint, true);
  if (look.movable) setWindowFlag(Qt::WindowCloseButtonHint, true);
  setObjectName("Dialog");
  setWindowTitle(QString::fromStdString(look.title));
  setModal(false);
  // A multi-line, locked text box.
  auto* box = new QPlainTextEdit(this);
  box->setObjectName("Dialog_Text");
  box->setReadOnly(true);
  box->setPlainText(QString::fromStdString(look.text));
  // The text area of a QPlainTextEdit is painted by its viewport, so the colour is set there and
  // not on the box.
  ui::SetBackColor(box->viewport(), 0x80000018);  // the system's tool-tip background
  ui::SetFont(box, look.textFont, look.textSize);
  auto* accept = new ui::CommandButton(this, "Dialog_OKButton", "Accept");
  auto* decline = new ui::CommandButton(this, "Dialog_CancelButton", "Don't accept");
  ui::SetFont(accept, look.buttonFont, look.buttonSize);
  ui::SetFont(decline, look.buttonFont, look.buttonSize);
  ui::ApplyGeometry(this, common::layout::kWarrantyDialog);
  ui::ApplyGeometry(box, common::layout::kWarrantyText);
  ui::ApplyGeometry(accept, common::layout::kWarrantyAccept);
  ui::ApplyGeometry(decline, common::layout::kWarrantyDecline);
  // The handler runs inside a click of the dialog's own child button, so the dialog is deleted
  // later, from the event loop, and not while that button is still in use.
  accept->Click = [this, &answer] {
    hide();
    answer.WarrantyAccepted();
    deleteLater();
  };
  decline->Click = [this, &answer] {
    hide();
    answer.WarrantyDeclined();
    deleteLater();
  };
}

void WarrantyDialog::Place(const platform::runtime::LayoutModel& layout, double leftOffset,
                           double topOffset) {
  // A copy, so the offset leaves the layout unchanged: a left of 1200 with an offset of 300 places
  // the dialog at 1500. The text and buttons get no offset, because their places are relative to
  // the dialog and move with it.
  platform::runtime::ControlGeometry g = layout["Dialog"];
  g.left += leftOffset;
  g.top += topOffset;
  platform::ui::ApplyGeometry(this, g);
  for (const char* name : {"Dialog_Text", "Dialog_OKButton", "Dialog_CancelButton"}) {
    platform::ui::ApplyGeometry(findChild<QWidget*>(name), layout[name]);
  }
}

}  // namespace common::warranty
