/*
 * Carries out the program's requests by passing them to the panel, window or menu that does the
 * work. Panels are fetched through Main() at the time of the call and no pointer to them is kept
 * here, so a request made before the main window is set ends in a std::logic_error. The
 * point-table editor, the MCS option boxes and the clicks on distribution tags go to `program_`
 * instead. Reading, writing and binding a tag share one lookup, DistributionTagLabel.
 * BindDistributionTags needs the panels that own those tags to exist already.
 */
#include "kavro/state.h"
#include "kavro/shell/ui/panel_requests.h"

#include <stdexcept>

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_about.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"

namespace kavro::shell {

namespace ui = platform::ui;
using requests::TagGroup;

// Gives the main window or throws, so the requests below can use the result without testing it.
FormMain& PanelRequests::Main() const {
  if (main_ == nullptr) throw std::logic_error("The panel requests have no main window");
  return *main_;
}

// ---- The pictures and the data box ------------------------------------------------------------

void PanelRequests::DrawCrackGeometry() {
  // Calls the free drawing function with the window and the state, so the sketch can be drawn
  // without going through the geometry panel.
  geometry::ui::DrawMainWindowSketch(&Main(), Main().state());
}
void PanelRequests::DrawCrackGrowthRateCurve() { Main().GrowthRate().Redraw(); }
void PanelRequests::DrawCyclicCurve() { Main().CyclicCurve().Redraw(); }
void PanelRequests::DrawCrackLoading() { Main().LoadingWindows().DrawCrackLoading(); }
void PanelRequests::DrawLoadingSpectrum() { Main().LoadingWindows().DrawSpectrum(); }
void PanelRequests::RedrawLoadingWindows() { Main().LoadingWindows().RedrawAfterGeometryCommit(); }
void PanelRequests::ShowLoadingWindow() { Main().LoadingWindows().ShowLoadingWindow(); }
void PanelRequests::ShowHistoryExtremes() { Main().LoadingWindows().ShowHistoryExtremes(); }
void PanelRequests::DrawLoadingWindow() { Main().LoadingWindows().DrawSelectedLoading(); }
void PanelRequests::ShowSelectedLoadingWindow() {
  inputs::LoadingWindows& windows = Main().LoadingWindows();
  // The flag tells only two cases apart: a loading kind other than kHistory brings up the spectrum
  // window. The distribution window is put away in both cases.
  windows.ShowHistoryOrSpectrum(Main().state().problem.loadingKind ==
                                engine::loading_kind::kHistory);
  windows.HideDistributionWindow();
}
void PanelRequests::ShowRunLoadingWindow() { Main().LoadingWindows().ShowRunLoadingWindow(); }
void PanelRequests::RedrawChangedCrackLoading() {
  // Takes the same path as a click on the crack-loading picture, so a change to that handler
  // changes this request too.
  Main().LoadingWindows().CrackLoadingPictureClick();
}
bool PanelRequests::CrackLoadingWindowShown() { return Main().LoadingWindows().CrackLoadingShown(); }
void PanelRequests::ShowCrackLoadingWindow(bool crackLoading) {
  Main().LoadingWindows().ShowCrackLoading(crackLoading);
}
void PanelRequests::SetLoadingPictureClicks(requests::LoadingPictureClicks clicks, bool tip) {
  Main().LoadingWindows().SetPictureClicks(clicks, tip);
}

void PanelRequests::ShowDataBox() { Main().DataBox().ShowDataBox(); }
void PanelRequests::ShowCrackSizes(const std::string& initial, const std::string& final) {
  Main().DataBox().ShowCrackSizes(initial, final);
}
void PanelRequests::HideResultLine() { Main().DataBox().HideResultLine(); }
void PanelRequests::HideTolerableCrackSizes() { Main().DataBox().HideTolerableCrackSizes(); }
void PanelRequests::HideRunResults(bool tolerableSizes) {
  Main().DataBox().HideRunResults(tolerableSizes);
}
void PanelRequests::ShowFinalCrack() { Main().DataBox().ShowFinalCrack(); }

// ---- The material windows -----------------------------------------------------------------------

bool PanelRequests::GrowthRateWindowShown() { return Main().GrowthRate().Shown(); }
bool PanelRequests::CyclicCurveWindowShown() { return Main().CyclicCurve().Shown(); }

void PanelRequests::SetMaterialWindowShown(requests::MaterialWindow window, bool shown) {
  // A value other than kGrowthRate is taken as the cyclic curve, so a new MaterialWindow value
  // would need its own branch here.
  if (window == requests::MaterialWindow::kGrowthRate) Main().GrowthRate().SetShown(shown);
  else Main().CyclicCurve().SetShown(shown);
}

void PanelRequests::DrawMaterialWindow() {
  // The growth-rate window comes first if both are shown. When neither is shown, the cyclic curve
  // is still the one redrawn.
  if (Main().GrowthRate().Shown()) Main().GrowthRate().Redraw();
  else Main().CyclicCurve().Redraw();
}

// After Select: the material window and the data box drawn again.
void PanelRequests::MaterialSelected() {
  DrawMaterialWindow();
  Main().DataBox().ShowDataBox();
}

void PanelRequests::SetAnalysisMark(int mark, const std::string& caption) {
  // Marks 0 to 3 go to the growth-rate window with their number unchanged, and 4 goes to the
  // cyclic curve: mark 2 is Kc of the da/dN window, mark 4 is K'. There is no branch for the
  // database panel as in DistributionTagLabel, so the mark must stay within 0 to 4.
  if (mark == 4) Main().CyclicCurve().SetDistributionTag(caption);
  else Main().GrowthRate().SetDistributionTag(mark, caption);
}

void PanelRequests::ShowGrowthConstant(const std::string& text, bool locked) {
  Main().GrowthRate().ShowGrowthConstant(text, locked);
}

bool PanelRequests::CheckGrowthSegments() { return Main().GrowthRate().CheckSegmentsForRun(); }

// The answers to the question of a material box whether the database's material set is left.
void PanelRequests::ShowMaterialTitle() { Main().DataBox().ShowMaterialTitle(); }
void PanelRequests::FocusMaterialPicture() {
  // Chooses the window by the same test as DrawMaterialWindow, so the focus goes to the picture
  // that a redraw would update. Keep the two tests alike.
  if (Main().GrowthRate().Shown()) Main().GrowthRate().FocusPicture();
  else Main().CyclicCurve().FocusPicture();
}

// ---- The panels of the main window ------------------------------------------------------------

void PanelRequests::EnableMeanStressNeglect(bool enabled) {
  Main().AnalysisOptions().EnableMeanStressNeglect(enabled);
}
void PanelRequests::UpdateWizardButtons() { Main().AnalysisOptions().UpdateWizardButtons(); }

void PanelRequests::LoadingSelected() {
  Main().AnalysisOptions().UpdateWizardButtons();
  Main().DataBox().ShowLoadingTitle();
}

// Next of the Analysis Options with the loading (or a residual stress to account for) still
// missing: Data Services opens on the loading database, or on the crack-loading files.
void PanelRequests::OpenLoadingDataServices() { Main().DataServices().OpenLoadingDataServices(); }
void PanelRequests::OpenCrackLoadingServices() { Main().DataServices().OpenCrackLoadingServices(); }
void PanelRequests::SetDataWizardStep(bool run, const std::string& tip) {
  Main().DataServices().SetWizardStep(run, tip);
}
// This request can only enable the button; it offers no way to disable it.
void PanelRequests::EnableDataWizardButton() { Main().DataServices().EnableWizardButton(true); }
void PanelRequests::ShowDataServices() { Main().DataServices().ShowPanel(); }
// "&Select" closes Data Services as its Cancel does: the Run menu comes back.
void PanelRequests::CloseDataServices() { Main().DataServices().CloseDataServices(); }
void PanelRequests::OfferDatabaseSave() { Main().DataServices().OfferDatabaseSave(); }
void PanelRequests::DisableDatabaseOptions() { Main().DataServices().DisableDatabaseOptions(); }
void PanelRequests::DefaultToDataServicesCancel() { Main().DataServices().DefaultToCancel(); }
void PanelRequests::LoadingRecordTaken() { Main().DataServices().LoadingRecordTaken(); }
bool PanelRequests::DatabaseEditChosen() { return Main().DataServices().DatabaseEditChosen(); }
bool PanelRequests::DataServicesShown() { return Main().DataServices().PanelShown(); }
// Ends in the same ShowPanel call as ShowDataServices. A change to how the panel comes up belongs
// in the panel, so that both requests keep behaving alike.
void PanelRequests::ShowDataServicesPanel() { Main().DataServices().ShowPanel(); }

void PanelRequests::OpenMaterialDatabase(bool edit) {
  Main().MaterialDatabase().Open(edit ? material::ui::MaterialDatabasePanel::Mode::kEdit
                                      : material::ui::MaterialDatabasePanel::Mode::kBrowse);
}
bool PanelRequests::MaterialDatabaseShown() {
  // Qt's isVisible() is also false while a parent is hidden, so this answers false for an open
  // database panel when the main window itself is not on screen.
  return Main().MaterialDatabase().frame()->isVisible();
}
void PanelRequests::PlaceMaterialDatabaseTags() {
  Main().MaterialDatabase().PlaceDistributionTags();
}
void PanelRequests::OfferMaterialDatabaseExit() {
  // Does nothing when the database panel is not on screen, so it can be called without asking
  // first.
  if (MaterialDatabaseShown()) Main().MaterialDatabase().OfferExit();
}

void PanelRequests::DefaultToLoadingDatabaseClose() {
  Main().LoadingDatabasePanel().closeButton().SetDefault(true);
}

void PanelRequests::ShowLoadingRecord(int record) {
  FormMain& main = Main();
  // The number is stored as 16 bits, so a record must not exceed 32767. It is stored before the
  // two calls below, so that code reading the shown record while the panel fills and opens finds
  // the new one.
  main.state().loadingPanel.shownRecord = static_cast<std::int16_t>(record);
  main.LoadingDatabasePanel().ShowLoadingDbBatch(record);
  main.LoadingDatabasePanel().ShowPanel(loading::ui::LoadingDatabasePanelUi::Focus::kNext);
}

void PanelRequests::CheckChangeInputData() { Main().Run().CheckChangeInputData(); }
void PanelRequests::StartCalculation() { Main().Run().StartCalculation(); }

// Needs the picker itself, unlike TRiListIndex below, which accepts that there is none yet.
void PanelRequests::ShowGeometryWindow() { Main().Picker().ShowGeometryWindow(); }

// The position in the picker's t/Ri list, read by the panel's OK; -1 before the secondary
// window holds the list (the picker makes it).
int PanelRequests::TRiListIndex() {
  // BuiltPicker may give null, and -1 is then the answer, so asking for the position does not
  // require the picker to exist.
  const geometry::ui::GeometryPicker* picker = Main().BuiltPicker();
  return picker == nullptr ? -1 : picker->TRiListIndex();
}

// The point-table editor is built around the main window, by the program.
void PanelRequests::SetRelativeCoordinate(const std::string& suffix) {
  program_.SetRelativeCoordinate(suffix);
}

// A panel that opens puts these away; the Loading Database panel's preview frames stay as they
// are.
void PanelRequests::HidePanels(std::initializer_list<requests::MainPanel> panels) {
  using requests::MainPanel;
  FormMain& main = Main();
  for (MainPanel panel : panels) {
    // There is no default branch, so a compiler can warn when a new MainPanel value is not
    // handled. At run time such a value would hide nothing.
    switch (panel) {
      // No panel object is asked here: the frame is found by its name, so renaming "frm_settings"
      // means changing this line too.
      case MainPanel::kColours: ui::RequireControl(main, "frm_settings").hide(); break;
      case MainPanel::kAnalysisOptions: main.AnalysisOptions().Hide(); break;
      // The geometry panel is closed, not just hidden, as it is when a job is opened.
      case MainPanel::kGeometry: main.Geometry().Close(); break;
      case MainPanel::kDataServices: main.DataServices().HidePanel(); break;
      case MainPanel::kMaterialDatabase: main.MaterialDatabase().frame()->hide(); break;
      // Hides this frame alone. Opening a job calls the panel's own HidePanel instead, so the two
      // are not interchangeable.
      case MainPanel::kLoadingDatabase: ui::RequireControl(main, "frm_Load_Dbase").hide(); break;
    }
  }
}

// The MCS Options panel is built around the main window, by the program.
requests::McsOptionBoxes PanelRequests::ShownMcsOptionBoxes() {
  return program_.McsOptionBoxesShown();
}
void PanelRequests::ShowMcsOptionBoxes(const requests::McsOptionBoxes& boxes) {
  program_.SetMcsOptionBoxes(boxes);
}

// The main window's panels and result lines hidden while the random-variable panel is up.
void PanelRequests::HideInputPanels() {
  // True puts away the tolerable crack sizes along with the other results, where showing an opened
  // job passes false. The HidePanels called next is the main window's own, not the list version
  // above.
  Main().DataBox().HideRunResults(true);
  Main().HidePanels();
}

// ---- The main window's menus, caption and the secondary window ---------------------------------

void PanelRequests::UpdateCalculate() { Main().UpdateCalculate(); }
void PanelRequests::HoldCalculate() { Main().HoldCalculate(); }
// Clicks the menu item, so the request and the user's choice from the menu run the same code.
void PanelRequests::DefineProblem() { Main().menus().Item("mnu_target")->Click(); }

void PanelRequests::EnableCrackLoadingMenu(bool enabled) {
  Main().menus().Item("mnu_crack_load")->SetEnabled(enabled);
}
void PanelRequests::EnableDefineProblem() { ui::EnableControl(*Main().menus().Item("mnu_target")); }
void PanelRequests::DisableResultPrints() {
  // Both items are disabled together. Enabling them again is not done by a request here.
  for (const char* name : {"mnu_form", "mnu_prnsum"}) {
    Main().menus().Item(name)->SetEnabled(false);
  }
}
void PanelRequests::EnableRunMenu() { Main().menus().Item("mnu_main", 3)->SetEnabled(true); }
void PanelRequests::UntickLoadingDisplayItems() {
  // Only items 2 and 3 lose their tick; the other items of this menu keep theirs.
  for (int i : {2, 3}) Main().menus().Item("pop_disp1", i)->SetChecked(false);
}

void PanelRequests::EnableShowLastSimulation() { Main().EnableShowLastSimulation(); }
void PanelRequests::RunProbabilisticSimulation() { Main().Run().RunProbabilisticSimulation(); }
void PanelRequests::SetRunMenuEnabled(bool enabled) {
  // This is the item EnableRunMenu also enables, but here both directions go through the
  // EnableControl and DisableControl helpers. The item must exist, as the pointer from Find is
  // used at once.
  ui::MenuItem& run = *Main().menus().Find("mnu_main", 3);
  if (enabled) ui::EnableControl(run);
  else ui::DisableControl(run);
}

void PanelRequests::SetWindowCaption(const std::string& caption) {
  // fromStdString reads the bytes as UTF-8, so the caption must be passed in that encoding.
  Main().setWindowTitle(QString::fromStdString(caption));
}

void PanelRequests::HideAbout() {
  // The About box may not exist yet, and then there is nothing to hide.
  if (FormAbout* about = Main().About()) about->hide();
}
void PanelRequests::ShowHelp() { Main().ShowHelp(); }
void PanelRequests::ShowMainWindow() { Main().ShowOverSecondaryWindow(); }

std::string PanelRequests::SaveDialog(const std::string& filter) {
  // The dialog is an object of the secondary window that lives on after the call. The filter and
  // flags set here stay in it, and InitDir is left as SetFileDialogFolder last set it.
  ui::CommonDialog& dlg = Main().Show().PrintDlg();
  dlg.Filter = filter;
  dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
  // Cleared before the dialog is shown, so that a name left from an earlier use is not returned as
  // one chosen now.
  dlg.FileName.clear();
  dlg.ShowSave();
  return dlg.FileName;
}

void PanelRequests::SetFileDialogFolder(const std::string& folder) {
  // Takes effect the next time the dialog is shown, so it has to be called before SaveDialog.
  Main().Show().PrintDlg().InitDir = folder;
}

void PanelRequests::HideSecondaryWindow() {
  FormMain& main = Main();
  main.Show().hide();
  // Makes sure the main window is on screen once the secondary one is gone. If it was visible all
  // along, show() changes nothing.
  main.show();
}

// ---- The distribution tags -------------------------------------------------------------------

ui::Label& PanelRequests::DistributionTagLabel(TagGroup group, int index) {
  FormMain& main = Main();
  // The owner depends on the group and, for a material, on the index: 3 is in the growth-rate
  // window, 4 in the cyclic curve, and 7 is passed as 7 to the database panel. For kComponent the
  // index is not used, since that group has a single tag.
  switch (group) {
    case TagGroup::kMaterial:
      if (index >= 5) return main.MaterialDatabase().DistributionTag(index);
      if (index == 4) return main.CyclicCurve().DistributionTag();
      return main.GrowthRate().DistributionTag(index);
    case TagGroup::kLoading:
      return main.LoadingWindows().DistributionTag(index);
    case TagGroup::kCrack:
      return main.DataBox().DistributionTag(index);
    case TagGroup::kComponent:
      break;
  }
  // The secondary window as it is: its tag is written without loading it again.
  return main.SecondaryWindowAsItIs().DistributionTag();
}

void PanelRequests::BindDistributionTags() {
  // The counts cover 2 + 4 + 10 = 16 labels. The material count of 10 spans three owners: 0 to 3,
  // 4, and 5 to 9. The labels are looked up while binding, so all these panels must be built.
  // kComponent is left out, so binding does not touch the secondary window.
  const struct {
    TagGroup group;
    int count;
  } tags[] = {{TagGroup::kCrack, 2}, {TagGroup::kLoading, 4}, {TagGroup::kMaterial, 10}};
  for (const auto& t : tags) {
    for (int i = 0; i < t.count; ++i) {
      // The group and the index are captured by value because `t` and `i` are gone when the click
      // comes. A click on material tag 7 thus passes kMaterial and 7. `this` is captured as a
      // pointer, so this object must live as long as the labels can be clicked.
      DistributionTagLabel(t.group, i).Click = [this, group = t.group, i] {
        program_.OpenFromDistributionTag(group, i);
      };
    }
  }
}

std::string PanelRequests::DistributionTag(TagGroup group, int index) {
  // The label itself is the only store of the caption; no copy is kept here that could differ from
  // what is shown.
  return DistributionTagLabel(group, index).Caption();
}

void PanelRequests::SetDistributionTag(TagGroup group, int index, const std::string& caption) {
  // For kComponent each index writes the same label, so a later call replaces the caption of an
  // earlier one.
  DistributionTagLabel(group, index).SetCaption(caption);
}

}  // namespace kavro::shell
