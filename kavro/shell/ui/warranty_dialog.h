// The warranty dialog "KAVRO Limited Warranty": the terms in a read-only box, "Accept", which
// leads into the definition of a problem, and "Don't accept", which ends the program.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

namespace kavro::shell {

// The warranty text: thirteen fragments joined without separators.
const std::string& WarrantyText();

class WarrantyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit WarrantyDialog(QWidget* parent);

  std::function<void()> onAccept;   // opens the Analysis Options panel
  std::function<void()> onDecline;  // unloads the main window (ends the program)
};

}  // namespace kavro::shell
