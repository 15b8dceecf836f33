#include "kavro/shell/ui/form_about.h"

#include <QCloseEvent>
#include <QIcon>
#include <QStyle>

#include "kavro/layout/main_window_layout.h"
#include "common/version/version.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/control_lookup.h"

namespace kavro::shell {

namespace ui = platform::ui;

FormAbout::FormAbout(State& state, const layout::ScaleFactors& factors, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      factors_(factors) {
  setObjectName("form_about");
  setWindowTitle("About Kavro");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(28, 28));

  struct Info {
    int index;
    const char* text;
    bool bold;
  };
  const Info infos[] = {
      {0, " Program for Fatigue Life Predictions  Based on Fracture Mechanics Approach", true},
      {5, common::version::kVersionLine, true},
      {1, "Developed by", true},
      {2, "the kavro and tiven developers", true},
      {4, "with the crack-growth engine, the stress-intensity and residual-stress libraries",
       false},
      {3, "This program is provided as is, without warranty of any kind. See the limited "
          "warranty shown at start-up.",
       false},
  };
  for (const Info& info : infos) {
    auto* label = new ui::Label(this, ui::ControlName("info_about", info.index), info.text);
    ui::SetFont(label, "Microsoft Sans Serif", 7.8, info.bold);
    label->SetAlignment(2);
    label->SetWordWrap(true);
    label->SetBackStyle(0);
  }
  auto* description = &ui::RequireControl<ui::Label>(*this, "info_about(0)");
  ui::SetFont(description, "Microsoft Sans Serif", 9, true);
  ui::SetForeColor(description, 0x00404040);

  auto* ok = new ui::CommandButton(this, "cmd_about", "&OK");
  ui::SetFont(ok, "Microsoft Sans Serif", 7.8);
  ok->Click = [this] { close(); };

  // Load: the labels and the button scaled once; the icon keeps its size.
  platform::runtime::LayoutModel model = layout::AboutBoxDesign();
  layout::ScaleAboutBox(model, factors_);
  ui::ApplyLayout(this, model);
  ui::ApplyGeometry(this, layout::AboutBoxPlace(factors_, 12000, 9000));
}

void FormAbout::ShowAbout(double mainWidth, double mainHeight) {
  ui::ApplyGeometry(this, layout::AboutBoxPlace(factors_, mainWidth, mainHeight));
  show();
  raise();
}

void FormAbout::closeEvent(QCloseEvent* event) {
  // The about box never takes the ready flag, so closing it gives nothing back: a run or a
  // panel that holds the flag keeps it (a click on the box during a run must not let a second
  // run start).
  event->accept();
}

}  // namespace kavro::shell
