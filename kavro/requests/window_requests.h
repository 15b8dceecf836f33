// The requests kavro's windows make of one another, each interface named by what it serves.
// A window takes the interfaces it needs as constructor arguments (references), so a window
// built without a collaborator does not compile; the main window answers them for the panels
// it builds inside itself. Nothing here knows a window: this header sits below all of them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/requests/answer.h"

namespace kavro::requests {

using common::requests::Answer;
using common::requests::Late;

// Which of the loading pictures answer a right click (with the cross pointer).
enum class LoadingPictureClicks {
  kAll,           // Pic_CLO, Pic_Distr, Pic_Hist and Pic_Spectr
  kCrackLoading,  // Pic_CLO only (a residual stress to show); the others keep their pointer
  kNone,          // all four with the default pointer
};

// The two material windows of the main window's top-left quarter.
enum class MaterialWindow {
  kGrowthRate,   // frm_dN, the da/dN curve
  kCyclicCurve,  // frm_Cyc, the cyclic stress-strain curve
};

// The quantities that carry a distribution tag (the label a click on which makes the quantity
// random), by the input they stand beside.
enum class TagGroup {
  kMaterial,   // dN_distr: 0 to 3 of the da/dN window, 4 of the cyclic-curve window, 5 to 9 of
               // the Material Database panel
  kLoading,    // load_distr(0..3) of the loading windows
  kCrack,      // Crack_distr(0..1) of the data box
  kComponent,  // geom_distr of the geometry picker (index 0)
};

// The data box's lines of the last run's results, which a changed input makes stale, as the
// value boxes and panels of every window reach them; the data box's owner answers.
class RunResultLines {
 public:
  virtual ~RunResultLines() = default;
  // The result line Result and the final a/c Crack_ac(1) hidden; with `tolerableSizes` also the
  // tolerable crack sizes CrackACR(0) and (1).
  virtual void HideRunResults(bool tolerableSizes) = 0;
  // The final crack box Crack_aT(1) shows the final crack size (or life) of the records again.
  virtual void ShowFinalCrack() = 0;
};

// What a material value box asks of the main window when it asks whether the material set taken
// from the database is to be left (the material windows' boxes); the main window answers.
class MaterialEntry {
 public:
  virtual ~MaterialEntry() = default;
  // Left: the data box's material title box Materialt shows the material's title again.
  virtual void ShowMaterialTitle() = 0;
  // Kept: the focus goes to the material window that is up, the da/dN picture Pic_dN, or the
  // cyclic-curve picture Pic_Cyc while the da/dN window frm_dN is hidden.
  virtual void FocusMaterialPicture() = 0;
};

// The pictures and the data box of the main window, redrawn when a panel, pop-up or picker
// changed what they show.
class InputWindows : public RunResultLines {
 public:
  virtual ~InputWindows() = default;
  virtual void DrawCrackGeometry() = 0;         // the sketch on Pic_Geom (sketch mode 1)
  virtual void DrawCrackGrowthRateCurve() = 0;  // Pic_dN
  virtual void DrawCyclicCurve() = 0;           // Pic_Cyc
  virtual void DrawCrackLoading() = 0;          // Pic_CLO
  virtual void DrawLoadingSpectrum() = 0;       // Pic_Spectr, the selected record
  // The loading quarter after a geometry commit: nothing for a history (its Smax caption is
  // written by the commit), else the spectrum and, for a spectrum loading, the distribution.
  virtual void RedrawLoadingWindows() = 0;
  virtual void ShowLoadingWindow() = 0;  // the history or spectrum window of the selection
  virtual void DrawMaterialWindow() = 0;  // the da/dN or cyclic-curve window, whichever is up
  virtual void ShowDataBox() = 0;
  virtual void FocusDataBox() = 0;  // the data box's picture pic_DBox takes the focus
  virtual bool GrowthRateWindowShown() = 0;  // the da/dN window frm_dN is up
  virtual bool CyclicCurveWindowShown() = 0;  // the cyclic-curve window frm_Cyc is up
  // A material window shown or hidden (not drawn: the Draw requests draw).
  virtual void SetMaterialWindowShown(MaterialWindow window, bool shown) = 0;
  // The distribution mark beside a constant of the material windows: 0 C, 1 n, 2 Kc, 3 Kth
  // (da/dN window) and 4 K' (cyclic-curve window).
  virtual void SetAnalysisMark(int mark, const std::string& caption) = 0;
  // The pointers of the loading pictures; with `tip`, also the tip of Pic_CLO ("Right click to
  // change the display" where it answers, none where it does not or tips are off).
  virtual void SetLoadingPictureClicks(LoadingPictureClicks clicks, bool tip) = 0;
  // The history window's caption SHSmax shows Smax and Smin of the loading in its units.
  virtual void ShowHistoryExtremes() = 0;
  // A committed geometry names the relative coordinate: the point-table editor's option
  // chk_Coor(1) reads "Relative  " and `suffix`.
  virtual void SetRelativeCoordinate(const std::string& suffix) = 0;
  // The crack-loading window frm_CLO is up; and it (true) or the spectrum window frm_Spectr
  // (false) shown in the loading quarter, the other hidden.
  virtual bool CrackLoadingWindowShown() = 0;
  virtual void ShowCrackLoadingWindow(bool crackLoading) = 0;
  // The data box's initial and final crack boxes Crack_aT(0) and (1) show these texts.
  virtual void ShowCrackSizes(const std::string& initial, const std::string& final) = 0;
  // A changed input makes the last run's results in the data box stale: its result line
  // Result, or its tolerable crack sizes CrackACR(0) and (1), hidden.
  virtual void HideResultLine() = 0;
  virtual void HideTolerableCrackSizes() = 0;
  // The Analysis Options' mean-stress option "Neglect" chk_neglect enabled or not, after the
  // da/dN window took a law.
  virtual void EnableMeanStressNeglect(bool enabled) = 0;
  // Run > "&Calculate" set again by its rule (run::CalculateAllowed) after a change of the
  // input; HoldCalculate greys it until the next change (Extremes asks for a scaling factor).
  virtual void UpdateCalculate() = 0;
  virtual void HoldCalculate() = 0;
};

// The main window's menu items that the panels of other modules enable and disable; the main
// window keeps the items and their names.
enum class MainMenuItem {
  kPrintScreen,       // "Print &Screen" (mnu_form)
  kPrintSummary,      // "Print Su&mmary" (mnu_prnsum)
  kCheckInputData,    // Run > "Check/Change &Input Data..." (mnu_calculations)
  kDefineProblem,     // Problem > "Define &Problem..." (mnu_target)
  kCrackLoading,      // the crack-loading item of Data Services' menu (mnu_crack_load)
};

// The main window's menu items as the panels of the main window and the pages of the secondary
// window set them: the geometry picker after a committed or cancelled choice, the Monte Carlo
// results page once it showed, Data Services and the Loading Database panel as they open and
// close.
class MainWindowMenus {
 public:
  virtual ~MainWindowMenus() = default;
  virtual void EnableMainMenuItem(MainMenuItem item, bool enabled) = 0;
  // The crack-loading item of Data Services' menu (mnu_crack_load) enabled or disabled.
  virtual void EnableCrackLoadingMenu(bool enabled) = 0;
  // Its caption ("Crack loading..." or "CLO/K-Table..."), after a geometry commit.
  virtual void CaptionCrackLoadingMenu(const std::string& caption) = 0;
  virtual void EnableDefineProblem() = 0;  // Problem > "Define &Problem..." (mnu_target)
  // "Print &Screen" and "Print Su&mmary" (mnu_form, mnu_prnsum) disabled.
  virtual void DisableResultPrints() = 0;
  // An input step opened or closed: the Run menu (mnu_main(3)) is then set by its rule
  // (run::RunMenuAllowed), which keeps it off while a step is open.
  virtual void HoldRunMenu() = 0;
  virtual void ReleaseRunMenu() = 0;
  // The display pop-up's items pop_disp1(2) and (3) unticked.
  virtual void UntickLoadingDisplayItems() = 0;
  // Result > "Show &Last" (mnu_MCSres_LO(0)) enabled: a simulation's results page was shown.
  virtual void EnableShowLastSimulation() = 0;
};

// What the "MCS Options" panel of the main window asks of it: "O&K" starts the Monte Carlo run;
// the run commands answer. (The Run menu it holds while the sample size is typed and releases
// after an accepted one is the main window's, MainWindowMenus.)
class SimulationStart {
 public:
  virtual ~SimulationStart() = default;
  virtual void RunProbabilisticSimulation() = 0;
};

// Run > "Check/Change &Input Data..." and Run > "&Calculate" as the Analysis Options and Data
// Services start them; the run commands answer.
class CalculationCommands {
 public:
  virtual ~CalculationCommands() = default;
  virtual void CheckChangeInputData() = 0;
  virtual void StartCalculation() = 0;
};

// The panels of the main window's client area, each in a frame of its own.
enum class MainPanel {
  kColours,           // frm_settings, the Colors panel
  kAnalysisOptions,   // frm_analysis
  kGeometry,          // frm_geometry
  kDataServices,      // frm_data_serv
  kMaterialDatabase,  // frm_Fatigue_Dbase
  kLoadingDatabase,   // frm_Load_Dbase (its preview frames stay as they are)
};

// The four boxes of "MCS Options" chk_StartNo(0..3) (Random Start, Neglect the Threshold, Fast
// Simulation Algorithm, Neglect the Toughness) as the commit of the Analysis Options reads and
// sets them: whether each is enabled, and its tick.
struct McsOptionBoxes {
  std::array<bool, 4> enabled{true, true, true, true};
  std::array<std::int16_t, 4> value{1, 1, 1, 1};
};

// "MCS Options" (Frm_MCS_opt, built by the program around the main window) as the commit of the
// Analysis Options and Calculate use it; the panel answers.
class SimulationOptions {
 public:
  virtual ~SimulationOptions() = default;
  // Its four boxes as they stand, and set.
  virtual McsOptionBoxes Boxes() = 0;
  virtual void SetBoxes(const McsOptionBoxes& boxes) = 0;
  // Ready for the run Calculate prepared: its second button is "&Cancel" again, not the
  // "&Brake" of the last run.
  virtual void PrepareForRun() = 0;
};

// The options of the Analysis Options panel that a click on a category of the geometry panel
// sets (the mean- and residual-stress options a welded joint or a standard specimen neglects).
enum class AnalysisOption {
  kMeanStressAccount,      // chk_account, the mean stress's "Account"
  kResidualStressAccount,  // chk_resid_acc, the residual stress's "Account"
  kCriticalCrack,          // chk_crit_crack
  kResidualStressNeglect,  // chk_resid_negl, the residual stress's "Neglect"
};

// The steps of defining and running a problem that one panel opens on behalf of another.
class ProblemSteps {
 public:
  virtual ~ProblemSteps() = default;
  // Those panels hidden: a panel that opens puts the others away.
  virtual void HidePanels(std::initializer_list<MainPanel> panels) = 0;
  virtual void DefineProblem() = 0;             // Problem > "Define &Problem..."
  virtual void UpdateWizardButtons() = 0;       // the Next/OK of the Analysis Options
  // An option of the Analysis Options enabled or disabled, or ticked.
  virtual void EnableAnalysisOption(AnalysisOption option, bool enabled) = 0;
  virtual void TickAnalysisOption(AnalysisOption option) = 0;
};

// The geometry page of the secondary window (the geometry picker, which answers), as the
// geometry panel of the main window uses it.
class GeometryPage {
 public:
  virtual ~GeometryPage() = default;
  virtual void ShowGeometryWindow() = 0;
  // The list position of the page's t/Ri list `Comb_geom`, -1 before the page holds the list.
  virtual int TRiListIndex() = 0;
};

// What the secondary window asks of the main window it belongs to.
class SecondaryWindowHost {
 public:
  virtual ~SecondaryWindowHost() = default;
  virtual void HideAbout() = 0;  // Load and a click on the window's background
  virtual void ShowHelp() = 0;   // Help > "&Contents...", the same help as the main window's
};

// The Data Services panel as the database panels use it; the panel answers.
class DataServicesPage {
 public:
  virtual ~DataServicesPage() = default;
  virtual void ShowDataServices() = 0;
  // Data Services hidden and the Run menu set, as its Cancel does (after a selection).
  virtual void CloseDataServices() = 0;
  // Close in edit mode with a database of at least one batch: "Browse the Data-Base" and
  // "Save the Data-Base" enabled and the latter ticked, so that Data Services offers to save.
  virtual void OfferDatabaseSave() = 0;
  // The database lost its last batch: "Save the Data-Base", "Browse the Data-Base" and "New"
  // disabled.
  virtual void DisableDatabaseOptions() = 0;
  // Back from the Loading Database panel: Data Services' "&Cancel" the default button.
  virtual void DefaultToDataServicesCancel() = 0;
  // A loading record selected: Data Services hidden, its wizard button enabled and its
  // "&Cancel" the default button.
  virtual void LoadingRecordTaken() = 0;
  // The wizard button cmd_data_next: the run ("&Run") or the next step ("&Next") with its tip;
  // whether it can be pressed (the Analysis Options only ever enable it).
  virtual void SetWizardStep(bool run, const std::string& tip) = 0;
  virtual void EnableWizardButton(bool enabled) = 0;
  // "Edit the Data-Base" (chk_Edit_Dbase) is ticked; the panel frm_data_serv is up.
  virtual bool DatabaseEditChosen() const = 0;
  virtual bool PanelShown() const = 0;
};

// Next of the Analysis Options with the loading (or a residual stress to account for) still
// missing: Data Services opens on the loading database, or on the crack-loading files; the
// panel answers.
class DataServicesSteps {
 public:
  virtual ~DataServicesSteps() = default;
  virtual void OpenLoadingDataServices() = 0;
  virtual void OpenCrackLoadingServices() = 0;
};

// The Loading Database panel frm_Load_Dbase as the geometry panel, the geometry picker and the
// run commands use it; the panel answers.
class LoadingDatabasePage {
 public:
  virtual ~LoadingDatabasePage() = default;
  // Its Close the default button.
  virtual void DefaultToClose() = 0;
  // The panel on record `record` (a loading that is incomplete), its Next button focused.
  virtual void ShowRecordForNext(int record) = 0;
};

// How the Material Database panel is opened: to browse the batch or to edit it.
enum class MaterialDatabaseMode { kBrowse, kEdit };

// The Material Database panel frm_Fatigue_Dbase as Data Services, the random-variable panel
// and the geometry picker use it; the panel answers.
class MaterialDatabasePage {
 public:
  virtual ~MaterialDatabasePage() = default;
  // The panel on the batch state.materialDatabase.shownBatch, to browse or to edit.
  virtual void Open(MaterialDatabaseMode mode) = 0;
  // Data Services' Browse and Edit: the leave button cmd_Fatigue_Db_Cancel reads "&Cancel"
  // (browse) or " E&xit" (edit) before the panel opens; the frame is shown; after Browse
  // opened it, the leave button takes the focus and "&Delete" (cmd_Fatigue_Db_Del) is enabled.
  virtual void CaptionClose(MaterialDatabaseMode mode) = 0;
  virtual void ShowPanel() = 0;
  virtual void FocusBrowsed() = 0;
  virtual bool Shown() const = 0;
  // The tags 5 to 9 placed again beside their labels, after one took another caption.
  virtual void PlaceDistributionTags() = 0;
  // After a distribution was accepted while the panel is up: its Close reads "E&xit".
  virtual void OfferExit() = 0;
};

// What a material selection of the Material Database panel changes in the main window.
class MaterialSelection {
 public:
  virtual ~MaterialSelection() = default;
  virtual bool GrowthRateWindowShown() = 0;  // the da/dN window frm_dN is up
  virtual void UpdateCalculate() = 0;  // Run > "&Calculate" set again by its rule
  // After Select with the da/dN window shown and the loading ready: the material window and
  // the data box drawn again.
  virtual void MaterialSelected() = 0;
  // The distribution mark of the selected set beside a constant of the analysis: 0 C, 1 n,
  // 2 Kc, 3 Kth (da/dN window) and 4 K' (cyclic-curve window).
  virtual void SetAnalysisMark(int mark, const std::string& caption) = 0;
};

// What a selection in the Loading Database panel changes in the main window.
class LoadingSelection {
 public:
  virtual ~LoadingSelection() = default;
  // The wizard buttons and the loading title box of the data box, after a selection.
  virtual void LoadingSelected() = 0;
  // The loading window (history for loading kind 1, else spectrum) of the selected record;
  // asked only while the material window is shown.
  virtual void DrawLoadingWindow() = 0;
  // That loading window shown in the loading quarter (history for loading kind 1, else
  // spectrum), the other one and the distribution window hidden.
  virtual void ShowSelectedLoadingWindow() = 0;
  virtual bool GrowthRateWindowShown() = 0;  // the da/dN window frm_dN is up
  virtual void UpdateCalculate() = 0;  // Run > "&Calculate" set again by its rule
};

// The main window's inputs as the random-variable panel and the geometry picker of the
// secondary window use them: the distribution tags, and what they read of the Material
// Database and Data Services panels. The main window answers through the panels that own them.
class RandomVariableInputs {
 public:
  virtual ~RandomVariableInputs() = default;
  // The caption of a distribution tag ("{-}" while the quantity is not random).
  virtual std::string DistributionTag(TagGroup group, int index) = 0;
  virtual void SetDistributionTag(TagGroup group, int index, const std::string& caption) = 0;
  // The main window's panels and result lines hidden while the random-variable panel is up,
  // its Run menu disabled.
  virtual void HideInputPanels() = 0;
  // The C box dNCt of the da/dN window shows `text`, locked when C depends on n.
  virtual void ShowGrowthConstant(const std::string& text, bool locked) = 0;
};

// The secondary window as the panels of the main window use it; the window answers.
class SecondaryWindow {
 public:
  virtual ~SecondaryWindow() = default;
  virtual void ShowMainWindow() = 0;  // the secondary window hidden, the main window shown
  // The window's common dialog asking for a file to save under `filter`: the chosen file, or
  // empty when cancelled.
  virtual std::string SaveDialog(const std::string& filter) = 0;
  // The folder the window's file dialog opens in first.
  virtual void SetFileDialogFolder(const std::string& folder) = 0;
  // The secondary window (loaded again if it was unloaded) hidden, the main window shown.
  virtual void HideSecondaryWindow() = 0;
};

// The input windows of the main window as the run commands use them.
class RunInputWindows {
 public:
  virtual ~RunInputWindows() = default;
  virtual void SetWindowCaption(const std::string& caption) = 0;  // the main window's
  // The loading window of the problem at Check/Change Input Data: the crack loading for the
  // critical crack and the K-a diagram of a plate or a cylinder, else that of the selection.
  virtual void ShowRunLoadingWindow() = 0;
  // The deferred redraw of an edited crack loading (Pic_CLO), run by Calculate before a run;
  // it does nothing when the crack loading was not changed.
  virtual void RedrawChangedCrackLoading() = 0;
  // The run check of a two-parameter or custom da/dN curve (Pic_dN): true when the curve is
  // refused, and Calculate then starts nothing.
  virtual bool CheckGrowthSegments() = 0;
};

// The a-N results page of the secondary window (built by the program around the main window),
// as the run and the result-file menus open it; the page answers.
class CrackGrowthResultsPage {
 public:
  virtual ~CrackGrowthResultsPage() = default;
  virtual void ShowAnFile() = 0;  // the page on the file in AnFilePath
};

// The Monte Carlo results page of the secondary window, as the run and the result-file menus
// open it; the page answers.
class SimulationResultsPage {
 public:
  virtual ~SimulationResultsPage() = default;
  virtual void ShowMcsResults() = 0;
  virtual void SetFitCaption(const std::string& caption) = 0;  // its fit label `Res_prob`(1)
};

// The result lists of the secondary window, built by the program around the main
// window, as the run and the result-file menus open them.
class ResultPages {
 public:
  virtual ~ResultPages() = default;
  // "&Numeric" of the K-a table of the last run: the analysis pass again, its table listed.
  virtual void RunAnalysisPass() = 0;
  virtual void ListSifVersusCrack() = 0;     // the K-a table at the end of a K-a run
  virtual void ListMaxSifVersusCrack() = 0;  // of AnFilePath
  virtual void ListLifeVersusCrack() = 0;    // of AnFilePath
};

// The crack-loading files of Data Services, kept by the point-table editor of the secondary
// window (built by the program around the main window), which answers.
class CrackLoadingFiles {
 public:
  virtual ~CrackLoadingFiles() = default;
  // The point-table action of the crack-loading guise (open, edit or save of the chosen type).
  virtual void ManageCrackLoadingFile() = 0;
  // Writes the point table of the chosen type to the file; false when it could not.
  virtual bool WritePointTable(const std::string& path) = 0;
  // The editor's coordinate option chk_Coor(1) reads "Relative  " and `suffix`.
  virtual void SetRelativeCoordinate(const std::string& suffix) = 0;
  // Asked before "&Back" or the close box leaves the secondary window: while the editor is on
  // show with unsaved edits, they are offered for saving; false: stay.
  virtual bool MayLeaveWindow() = 0;
};

// What the random-variable panel shows, as the OK of the window (the picker's) stores it.
struct DistributionChoice {
  int ticked = 1;         // the ticked type option chk_distr(ticked); 1 ("None") when none is
  std::string xMinText;   // the truncation limits as they stand, txt_distr(1) and (2)
  std::string xMaxText;
  std::string caption;    // Distr_Var, which ends with the tag of the type
};

// The random-variable panel of the secondary window, as the geometry picker uses it; the panel
// answers.
class RandomVariablePage {
 public:
  virtual ~RandomVariablePage() = default;
  virtual DistributionChoice ShownDistribution() = 0;
  // The panel's SelectDistributionType (its caption Distr_Var ends with the tag of the
  // accepted type afterwards).
  virtual void SelectDistributionType(int option) = 0;
  // The panel was left by OK (true) or by Cancel/Exit (false), after the picker or the main
  // window came back: what its opener does once the panel is closed.
  virtual void RandomVariableClosed(bool accepted) = 0;
  // "&Draw" of the secondary window while the panel is shown: its density.
  virtual void Draw() = 0;
  // A distribution tag clicked (geom_distr of the secondary window, or a tag of the main
  // window): the panel opens on its quantity.
  virtual void OpenFromTag(TagGroup group, int index) = 0;
};

// The pages of the secondary window, built by the program around the main window, as the
// secondary window's own controls reach them: the window owns the controls and dispatches by
// the page it shows.
class SecondaryWindowPages {
 public:
  virtual ~SecondaryWindowPages() = default;
  // "&Draw" while the random-variable panel is not shown: the diagram of the rows a report list shows, or the a-N results page.
  virtual void DrawResultDiagram() = 0;
  // "Open &File..." of the results pages: an a-N results file (deterministic analysis) or a
  // saved simulation result (probabilistic analysis).
  virtual void OpenResultFile() = 0;
  // A mouse button pressed on the results diagram pic_diag (not while the point-table editor
  // plots on it): the view pop-up of the a-N page (deterministic analysis) or of the Monte
  // Carlo page (probabilistic analysis).
  virtual void ResultDiagramMouseDown(int button) = 0;
  // Item `index` of that view pop-up (pop_aNK) chosen: the a-N (0) or a-K (1) display of the
  // a-N page, or the view of the Monte Carlo page (0 distribution, 1 log-normal, 2 Weibull
  // probability paper), by the kind of analysis as above.
  virtual void ChooseResultDisplay(int index) = 0;
};

// The requests the main window's panels, pictures and secondary window make that the main
// window does not answer itself (it answers MainWindowMenus and SecondaryWindowHost), each by
// the interface that serves it; the program hands them to the main window when it makes it
// (those answered by a window built after the main window's panels through its Late handle).
struct MainWindowRequests {
  InputWindows& pictures;
  ProblemSteps& steps;
  Answer<GeometryPage> geometryPage;
  Answer<DataServicesPage> dataServices;
  MaterialSelection& materialSelection;
  LoadingSelection& loadingSelection;
  Answer<SecondaryWindow> secondaryWindow;
  RunInputWindows& runInputs;
  RandomVariableInputs& randomVariableInputs;
  MaterialEntry& materialEntry;
  Answer<CrackLoadingFiles> crackLoadingFiles;
  ResultPages& resultPages;
  Answer<RandomVariablePage> randomVariable;
  SecondaryWindowPages& secondaryPages;
  Answer<SimulationOptions> mcsOptions;
  Answer<CalculationCommands> calculation;
  Answer<DataServicesSteps> dataServicesSteps;
  Answer<CrackGrowthResultsPage> anResults;
  Answer<SimulationResultsPage> mcsResults;
  Answer<LoadingDatabasePage> loadingDatabase;
};

}  // namespace kavro::requests
