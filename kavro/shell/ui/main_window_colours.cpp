/*
 * Paints the main window and the secondary window in the colours of the display settings, and
 * answers the Colors panel through its host interface. The panel gets pointers straight into
 * `state_.display`, so there is one set of colours: what a label changes is what the next
 * ApplyWindowColours reads. KeepColoursAtOpening must run before RestoreColoursAtOpening, which
 * writes that snapshot back for Cancel. Changing the set and painting it are separate steps. Once
 * colours are accepted, the input windows are drawn again if they are up.
 */
#include "kavro/shell/ui/main_window_colours.h"

#include <QWidget>
#include <string>
#include <string_view>
#include <utility>

#include "kavro/run/menu_states.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/main_window_panels.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/state.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/main_window_parts.h"

namespace kavro::shell {

namespace ui = platform::ui;

namespace {

// The colour of each colour label of the Colors panel (label 5 restores the factory set).
ColourValue& ColourField(DisplaySettings& d, int index) {
  // Label 6 arrives at the default branch, and so would 5 or a number out of range. ColourOfLabel
  // therefore filters the index before it calls this.
  switch (index) {
    case 1:
      return d.materialColour;
    case 2:
      return d.geometryColour;
    case 3:
      return d.loadingColour;
    case 4:
      return d.dataBoxColour;
    default:
      return d.diagramColour;
  }
}

}  // namespace

// The window, state, panels and scale factors are kept as references and must outlive this object.
// `scaleWidth` is kept as a function, so the width is asked for when the panel is placed.
MainWindowColours::MainWindowColours(QWidget& window, QWidget& panel, QWidget& group,
                                     State& state, platform::runtime::Prompter& prompter,
                                     const MainWindowPanels& panels,
                                     std::function<double()> scaleWidth,
                                     const layout::ScaleFactors& factors)
    : window_(window),
      state_(state),
      panels_(panels),
      scaleWidth_(std::move(scaleWidth)),
      factors_(factors) {
  // The host base is private, so the conversion has to be made here, inside a member; make_unique
  // could not do it. `panel_` is the last member declared and so is destroyed first, while what
  // its host calls use still exists.
  panel_ = std::make_unique<common::settings::ui::ColoursPanel>(
      panel, group,
      common::settings::ui::ColoursPanelLook{{"", "Material", "Geometry", "Loading", "Miscelanea",
                                              "Restore Factory Colors", "Diagrams"},
                                             "select_option(0)",
                                             "Select the desired color ...",
                                             false},
      prompter, static_cast<common::settings::ui::ColoursPanelHost&>(*this));
}

MainWindowColours::~MainWindowColours() = default;

void MainWindowColours::Open() { panel_->Open(); }

void MainWindowColours::ShowSettingsColours() {
  panel_->ShowColourLabels();
  ApplyWindowColours();
}

// Null means that the label has no colour of its own: 5, or a number outside 1 to 6. Otherwise the
// pointer leads into the live settings, so a write through it needs no copying back.
std::int32_t* MainWindowColours::ColourOfLabel(int index) {
  if (index < 1 || index > 6 || index == 5) return nullptr;
  return &ColourField(state_.display, index);
}

void MainWindowColours::RestoreFactoryColours() {
  // The factory set is chosen by the colour count in the settings. Nothing is painted here.
  SetColours(state_.display, FactoryColours(state_.display.colourCount));
}

void MainWindowColours::KeepColoursAtOpening() { coloursAtOpening_ = ColoursOf(state_.display); }

void MainWindowColours::RestoreColoursAtOpening() {
  // The change is made on a copy, so the snapshot keeps the highlight colour it was taken with.
  WindowColours colours = coloursAtOpening_;
  colours.highlight = state_.display.highlightColour;  // not restored
  SetColours(state_.display, colours);
}

void MainWindowColours::ApplyWindowColours() {
  const DisplaySettings& d = state_.display;
  const auto paint = ui::PaintWindowColour;
  // The controls of the main window, looked up in one walk (painting makes and removes none).
  const ui::ControlIndex controls(window_);
  auto find = [&controls](const char* name) {
    return controls.Find<QWidget>(std::string_view(name));
  };
  for (const char* name : {"Pic_Hist", "Pic_Spectr", "SSNt"}) paint(find(name), d.loadingColour);
  for (const char* name : {"Pic_dN", "dNCt", "dNnt", "dNrt", "dNKct", "dNktht", "dnGamt"}) {
    paint(find(name), d.materialColour);
  }
  for (const char* name : {"Pic_CLO", "Pic_Geom", "CLOt(0)", "CLOt(1)", "CLOt(2)"}) {
    paint(find(name), d.geometryColour);
  }
  for (const char* name : {"pic_DBox", "Subjt", "Materialt", "Loadt", "Crack_aT(0)",
                           "Crack_aT(1)", "Crack_acT", "CrackStT", "Crack_distr(0)",
                           "Crack_distr(1)"}) {
    paint(find(name), d.dataBoxColour);
  }
  // The pointer is read directly because Secondary() would throw while the window is not built,
  // and would load it just to paint it.
  if (FormShow* show = panels_.secondary) {
    paint(&show->DistributionTag(), d.geometryColour);
    for (int i = 1; i <= 6; ++i) {
      paint(show->findChild<QWidget*>(QString::fromStdString(ui::ControlName("txt_geom", i))),
            d.geometryColour);
    }
    paint(show->findChild<QWidget*>("pic_diag"), d.diagramColour);
    paint(show->findChild<QWidget*>("pic_diag1"), d.diagramColour);
    paint(show->findChild<QWidget*>("List1"), d.materialColour);
    paint(show->findChild<QWidget*>("Label1"), d.geometryColour);
  }
}

void MainWindowColours::PlaceColoursPanel(QWidget& panel) {
  const layout::ScaleFactors& f = factors_;
  // Centres the panel: 2708 is half of the width 5415, rounded up. With a factor of 1 and an inner
  // width of 12000, the left edge is 6000 - 2708 = 3292 and the right edge 8707.
  ui::Move(&panel, scaleWidth_() / 2 - 2708 * f.x, 1360 * f.y, 5415 * f.x, 4545 * f.y);
}

void MainWindowColours::ColoursAccepted() {
  // A picture given a new back colour is cleared: the input windows are drawn again with the
  // current data, unless the secondary window holds its diagram page (its frame stays set
  // while that window is hidden) or the input windows are not up.
  FormShow* show = panels_.secondary;
  // A frame that is not found is no error: without "frm_diag" no diagram page counts as set, and
  // without "frm_dN" the input windows count as not up.
  QWidget* diagramFrame = show != nullptr ? show->findChild<QWidget*>("frm_diag") : nullptr;
  const bool diagramPageSet = diagramFrame != nullptr && diagramFrame->isVisibleTo(show);
  QWidget* material = window_.findChild<QWidget*>("frm_dN");
  if (!diagramPageSet && material != nullptr && material->isVisible()) {
    panels_.run->CheckChangeInputData();
    ui::RequireControl(static_cast<const QObject&>(window_), "pic_DBox")
        .setFocus(Qt::OtherFocusReason);
  }
}

// The dialog belongs to the secondary window, so this loads that window when needed and throws
// std::logic_error when it is not built.
ui::CommonDialog& MainWindowColours::ColourDialog() { return panels_.Secondary().PrintDlg(); }

bool MainWindowColours::ProgramReady() const { return state_.ui.ready == 1; }
void MainWindowColours::SetProgramBusy(bool busy) { panels_.runMenu->SetBusy(busy); }

}  // namespace kavro::shell
