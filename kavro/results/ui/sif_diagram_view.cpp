#include "kavro/state.h"
#include "kavro/results/ui/sif_diagram_view.h"

#include <QLayout>
#include <QRect>

#include "kavro/reports/sif_table.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"
#include "platform/ui/control_lookup.h"

namespace kavro::results {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// The secondary window's own background (teal), as the window is built.
constexpr platform::draw::Color kShowWindowBackColour = 0x00808000;

template <typename T = QWidget>
T* Child(shell::FormShow& show, const std::string& name) {
  return show.findChild<T*>(QString::fromStdString(name));
}

void SetVisible(QWidget* w, bool visible) {
  if (w != nullptr) w->setVisible(visible);
}

}  // namespace

void PrepareGeometryPictureDiagram(shell::FormShow& show, QWidget* formMain, const State& state) {
  show.EnsureLoaded();
  const shell::DisplaySettings& display = state.display;
  auto* frame = Child<ui::Frame>(show, "frm_geom");
  auto* picture = Child<ui::PictureBox>(show, "pic_geom");
  if (picture == nullptr) picture = new ui::PictureBox("pic_geom", frame);
  for (const char* name : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand", "frm_list"}) {
    SetVisible(Child(show, name), false);
  }
  SetVisible(frame, true);
  picture->setVisible(true);
  // The window's own teal behind the frame, whatever page coloured it last (the Monte Carlo
  // page paints it brown).
  ui::SetBackColor(show.centralWidget(), kShowWindowBackColour);
  ui::SetBackColor(picture, static_cast<platform::draw::Color>(display.diagramColour));
  if (formMain != nullptr) {
    const double mainHeight = ui::PixelsToTwips(formMain->height());
    const double mainWidth = ui::PixelsToTwips(formMain->width());
    show.setGeometry(ui::TwipsToPixels(0.1 * mainWidth), ui::TwipsToPixels(0.1 * mainHeight),
                     ui::TwipsToPixels(0.8 * mainWidth), ui::TwipsToPixels(0.8 * mainHeight));
    // The client area follows the new size at once, also while the window is hidden (a
    // hidden window's layout is not activated by itself).
    if (show.layout() != nullptr) show.layout()->setGeometry(QRect(QPoint(0, 0), show.size()));
  }
  if (QWidget* ok = Child(show, "cmd_ok")) ui::SetLeft(ok, 0.34 * ui::PixelsToTwips(show.width()));
  for (const char* name : {"cmd_ok", "cmd_cancel", "cmd_draw", "Label1", "List1", "Comb_geom"}) {
    SetVisible(Child(show, name), false);
  }
  for (int i = 0; i <= 6; ++i) {
    SetVisible(Child(show, ui::ControlName("lab_geom", i)), false);
    SetVisible(Child(show, ui::ControlName("txt_geom", i)), false);
  }
  SetVisible(Child(show, "geom_distr"), false);
  if (ui::MenuItem* printForm = show.menus().Find("mnu_prt_form")) ui::EnableControl(*printForm);
  // The frame over the client area, the picture inside it.
  QWidget* client = show.centralWidget();
  const double clientWidth = ui::PixelsToTwips(client->width());
  const double clientHeight = ui::PixelsToTwips(client->height());
  ui::Move(frame, 0, 10, clientWidth, clientHeight);
  const double fw = ui::PixelsToTwips(frame->width());
  const double fh = ui::PixelsToTwips(frame->height());
  ui::Move(picture, 0.013 * fw, 0.04 * fh / display.fontFactor, 0.975 * fw,
           fh * (0.87 + 0.06 * display.verticalFactor));
  picture->SyncToWidgetSize();
}

bool ShowSifVersusCrackDiagram(shell::FormShow& show, QWidget* formMain, State& state,
                               const std::string& crackSizeWord) {
  PrepareGeometryPictureDiagram(show, formMain, state);
  auto* frame = &ui::RequireControl<ui::Frame>(show, "frm_geom");
  frame->SetCaption("SIF versus Crack " + crackSizeWord);
  auto* picture = &ui::RequireControl<ui::PictureBox>(show, "pic_geom");
  const bool drawn = DrawSifVersusCrackDiagram(
      *picture,
      SifLayoutFor(platform::draw::TargetKind::ScreenPicture, 0, 0, state.display.fontFactor),
      state, crackSizeWord);
  ui::SetMousePointer(&show, ui::MousePointer::Default);
  return drawn;
}

void DrawResultDiagram(shell::FormShow& show, QWidget* formMain, State& state,
                       rt::Prompter& prompter) {
  if (state.showMode.mode != shell::show_mode::kSifResults) {
    AnResultsPage::Of(show, formMain, state, prompter).ShowCrackGrowthResults();
    return;
  }
  ui::SetMousePointer(&show, ui::MousePointer::Hourglass);
  ui::Menus& m = show.menus();
  if (ui::MenuItem* screen = m.Find("mnu_prt")) {
    screen->SetVisible(true);
    ui::EnableControl(*screen);
  }
  show.hide();
  for (const char* name : {"mnu_an_list", "sepbar1"}) {
    if (ui::MenuItem* item = m.Find(name)) item->SetVisible(true);
  }
  if (ui::MenuItem* print = m.Find("mnu_prt1")) print->SetCaption("&Results");
  for (const char* name : {"mnu_an_show", "mnu_prt_res"}) {
    if (ui::MenuItem* item = m.Find(name)) item->SetVisible(false);
  }
  if (state.showMode.AnFileShown()) {
    AnResultsPage::Of(show, formMain, state, prompter).DisplayAk();
  } else {
    ShowSifVersusCrackDiagram(show, formMain, state, reports::SifTableCrackWord(state.geometry));
  }
  show.show();
  show.raise();
}

}  // namespace kavro::results
