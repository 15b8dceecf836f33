// A recording double of the window requests for window tests: every request is written to
// `calls` under a short name; a request given an action in `actions` also runs it (a test that
// needs the real redraw of the window under test forwards to it).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kavro/requests/window_requests.h"

namespace kavro::requests::testing {

// Stands in for the whole set of request interfaces with one object, so a window under test can be
// given the same double for each collaborator it needs. Each request but Boxes and SetBoxes goes
// through Record, which logs a text and then runs the action stored under that text; answers are
// read from the public fields only afterwards, so an action can still change them. Where several
// interfaces declare the same signature, one override serves them all and the log does not tell
// which interface was used. Requests that show, hide or set something leave the answer fields
// alone, so a test has to keep those in step itself.
class RecordingRequests : public InputWindows,
                          public ProblemSteps,
                          public GeometryPage,
                          public SecondaryWindowHost,
                          public DataServicesPage,
                          public MaterialSelection,
                          public LoadingSelection,
                          public SecondaryWindow,
                          public RunInputWindows,
                          public RandomVariableInputs,
                          public MainWindowMenus,
                          public MaterialEntry,
                          public SimulationStart,
                          public SimulationOptions,
                          public CalculationCommands,
                          public DataServicesSteps,
                          public MaterialDatabasePage,
                          public LoadingDatabasePage,
                          public CrackLoadingFiles,
                          public ResultPages,
                          public CrackGrowthResultsPage,
                          public SimulationResultsPage,
                          public RandomVariablePage,
                          public SecondaryWindowPages {
 public:
  // Mutable: the questions a panel asks as const are recorded too.
  mutable std::vector<std::string> calls;
  // The key is the complete recorded text, arguments included: an action for ShowRecordForNext(3)
  // must be stored under "loading record 3". A key that matches no text exactly is never run, and
  // an entry holding an empty function is skipped.
  std::map<std::string, std::function<void()>> actions;
  // The default -1 is the answer of a geometry page that does not hold its list yet.
  int tRiListIndex = -1;            // what TRiListIndex answers
  // With the next field's default, the da/dN window is up and the cyclic-curve window is not.
  // Nothing ties the two fields together, so a test that swaps the windows sets both.
  bool growthRateWindowShown = true;  // what GrowthRateWindowShown answers
  bool cyclicCurveWindowShown = false;  // what CyclicCurveWindowShown answers
  bool crackLoadingWindowShown = false;  // what CrackLoadingWindowShown answers
  // Left empty, it reads as a cancelled dialog.
  std::string savedFile;            // what SaveDialog answers
  // The captions SetAnalysisMark wrote, by mark.
  std::map<int, std::string> analysisMarks;
  std::function<bool()> mayLeave;  // what MayLeaveWindow answers, when set
  // The captions of the distribution tags SetDistributionTag wrote (and DistributionTag reads),
  // by group and index.
  std::map<std::pair<TagGroup, int>, std::string> distributionTags;
  bool materialDatabaseShown = false;  // what Shown (the Material Database panel's) answers
  bool databaseEditChosen = false;     // what DatabaseEditChosen answers
  bool dataServicesShown = false;      // what PanelShown (Data Services') answers
  // By default option 1 ("None") is ticked and the limits and the caption are empty.
  DistributionChoice shownDistribution;  // what ShownDistribution answers
  // SetBoxes does not write here, so a second Boxes call still gives the values the test put in.
  // By default all four boxes are enabled and ticked.
  McsOptionBoxes mcsOptionBoxes;         // what Boxes answers
  // Before the first SetBoxes it holds the same defaults, all enabled with value 1, so finding
  // these values does not prove that a commit took place.
  McsOptionBoxes mcsOptionBoxesSet;      // what SetBoxes was given last

  // Compares whole texts, not beginnings: "loading window", "loading windows" and "loading window
  // shown" are three different requests and are counted apart.
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  void DrawCrackGeometry() override { Record("geometry"); }
  void DrawCrackGrowthRateCurve() override { Record("da/dN"); }
  void DrawCyclicCurve() override { Record("cyclic"); }
  void DrawCrackLoading() override { Record("crack loading"); }
  void DrawLoadingSpectrum() override { Record("spectrum"); }
  void RedrawLoadingWindows() override { Record("loading windows"); }
  void ShowLoadingWindow() override { Record("loading window"); }
  void ShowDataBox() override { Record("data box"); }
  void FocusDataBox() override { Record("data box focus"); }
  // Neither the choice of pictures nor the tip flag reaches the log; a test can only see that the
  // request was made.
  void SetLoadingPictureClicks(LoadingPictureClicks, bool) override { Record("picture clicks"); }
  void DrawMaterialWindow() override { Record("material window"); }
  // Only the number of panels is logged, not which ones: {kColours, kGeometry} gives "hide 2
  // panels", and so does any other pair. A panel listed twice counts twice.
  void HidePanels(std::initializer_list<MainPanel> panels) override {
    Record("hide " + std::to_string(panels.size()) + " panels");
  }
  void DefineProblem() override { Record("define problem"); }
  void PrepareForRun() override { Record("mcs options prepared"); }
  // The MCS Options boxes, unrecorded (a commit reads and sets them each time): they read as
  // `mcsOptionBoxes`; what was set is kept apart in `mcsOptionBoxesSet`.
  McsOptionBoxes Boxes() override { return mcsOptionBoxes; }
  void SetBoxes(const McsOptionBoxes& boxes) override { mcsOptionBoxesSet = boxes; }
  void ShowMaterialTitle() override { Record("material title"); }
  void FocusMaterialPicture() override { Record("material picture focus"); }
  void UpdateWizardButtons() override { Record("wizard buttons"); }
  // The option is logged by its position in AnalysisOption, so enabling kCriticalCrack gives
  // "analysis option 2 on". Reordering that enum changes the texts tests compare with.
  void EnableAnalysisOption(AnalysisOption option, bool enabled) override {
    Record("analysis option " + std::to_string(static_cast<int>(option)) +
           (enabled ? " on" : " off"));
  }
  void TickAnalysisOption(AnalysisOption option) override {
    Record("analysis option " + std::to_string(static_cast<int>(option)) + " ticked");
  }
  // The tip text is dropped, so two steps that differ only in their tip look the same in the log.
  void SetWizardStep(bool run, const std::string&) override {
    Record(run ? "data wizard run" : "data wizard next");
  }
  void EnableWizardButton(bool enabled) override {
    Record(enabled ? "data wizard enabled" : "data wizard disabled");
  }
  void OpenLoadingDataServices() override { Record("loading data services"); }
  void OpenCrackLoadingServices() override { Record("crack loading services"); }
  void CheckChangeInputData() override { Record("check input"); }
  void StartCalculation() override { Record("start calculation"); }
  void Open(MaterialDatabaseMode mode) override {
    Record(mode == MaterialDatabaseMode::kEdit ? "edit material database"
                                               : "browse material database");
  }
  void CaptionClose(MaterialDatabaseMode mode) override {
    Record(mode == MaterialDatabaseMode::kEdit ? "material database exit caption"
                                               : "material database cancel caption");
  }
  void ShowPanel() override { Record("material database frame"); }
  void FocusBrowsed() override { Record("material database browsed"); }
  void ShowGeometryWindow() override { Record("geometry window"); }
  // The field is read after Record returns, so an action under "t/Ri list" can set the very
  // position this call answers. The other recorded questions that answer from a field work in the
  // same order.
  int TRiListIndex() override {
    Record("t/Ri list");
    return tRiListIndex;
  }
  void HideAbout() override { Record("hide about"); }
  void ShowHelp() override { Record("help"); }
  void ShowDataServices() override { Record("data services"); }
  void CloseDataServices() override { Record("close data services"); }
  void OfferDatabaseSave() override { Record("offer save"); }
  void DisableDatabaseOptions() override { Record("database emptied"); }
  void DefaultToDataServicesCancel() override { Record("data services cancel default"); }
  void LoadingRecordTaken() override { Record("loading record taken"); }
  // One override answers InputWindows, MaterialSelection and LoadingSelection alike, so they
  // cannot be given different answers in one test.
  bool GrowthRateWindowShown() override {
    Record("da/dN window shown?");
    return growthRateWindowShown;
  }
  bool CyclicCurveWindowShown() override {
    Record("cyclic window shown?");
    return cyclicCurveWindowShown;
  }
  // Does not touch growthRateWindowShown or cyclicCurveWindowShown. A test that needs the later
  // questions to follow can set them in an action, for example under "hide da/dN window".
  void SetMaterialWindowShown(MaterialWindow window, bool shown) override {
    Record(std::string(shown ? "show " : "hide ") +
           (window == MaterialWindow::kGrowthRate ? "da/dN window" : "cyclic window"));
  }
  void UpdateCalculate() override { Record("update calculate"); }
  void HoldCalculate() override { Record("hold calculate"); }
  void MaterialSelected() override { Record("material selected"); }
  // The log entry carries neither mark nor caption; they go to the map, where a later caption for
  // the same mark replaces the earlier one. The map is written after Record, so an action under
  // "analysis mark" still sees the old caption.
  void SetAnalysisMark(int mark, const std::string& caption) override {
    Record("analysis mark");
    analysisMarks[mark] = caption;
  }
  void LoadingSelected() override { Record("loading selected"); }
  void DrawLoadingWindow() override { Record("loading window drawn"); }
  void ShowSelectedLoadingWindow() override { Record("loading window shown"); }
  void ShowMainWindow() override { Record("main window"); }
  // The filter is part of the text, so an action or a Count for this request has to spell out the
  // exact filter.
  std::string SaveDialog(const std::string& filter) override {
    Record("save dialog " + filter);
    return savedFile;
  }
  void SetFileDialogFolder(const std::string& folder) override {
    Record("file dialog folder " + folder);
  }
  void ManageCrackLoadingFile() override { Record("manage crack loading file"); }
  // Writes no file and reports failure whatever the path; no field changes that answer, so callers
  // are driven down their "could not write" branch.
  bool WritePointTable(const std::string& path) override {
    Record("write point table " + path);
    return false;
  }
  void HideSecondaryWindow() override { Record("hide secondary window"); }
  void SetWindowCaption(const std::string& caption) override { Record("caption " + caption); }
  void ShowRunLoadingWindow() override { Record("run loading window"); }
  void RedrawChangedCrackLoading() override { Record("changed crack loading"); }
  // False means the curve is not refused, so a calculation that asks this is not stopped here.
  bool CheckGrowthSegments() override {
    Record("growth segments");
    return false;
  }
  void ShowRecordForNext(int record) override {
    Record("loading record " + std::to_string(record));
  }
  void ShowAnFile() override { Record("a-N page"); }
  void ShowMcsResults() override { Record("Monte Carlo page"); }
  void SetFitCaption(const std::string& caption) override { Record("fit " + caption); }
  void RunAnalysisPass() override { Record("analysis pass"); }
  void ListSifVersusCrack() override { Record("K-a list"); }
  void ListMaxSifVersusCrack() override { Record("max K list"); }
  void ListLifeVersusCrack() override { Record("life list"); }
  DistributionChoice ShownDistribution() override {
    Record("shown distribution?");
    return shownDistribution;
  }
  void SelectDistributionType(int option) override {
    Record("distribution type " + std::to_string(option));
  }
  void RandomVariableClosed(bool accepted) override {
    Record(accepted ? "random variable accepted" : "random variable left");
  }
  // Asks `mayLeave` when a test set it (a page with a guard), else the page may be left.
  bool MayLeaveWindow() override {
    Record("may leave?");
    return mayLeave ? mayLeave() : true;
  }
  void Draw() override { Record("draw random variable"); }
  void DrawResultDiagram() override { Record("draw result diagram"); }
  void OpenResultFile() override { Record("open result file"); }
  // The group is logged by its position in TagGroup: OpenFromTag(TagGroup::kCrack, 1) gives
  // "distribution tag 2 1".
  void OpenFromTag(TagGroup group, int index) override {
    Record("distribution tag " + std::to_string(static_cast<int>(group)) + " " +
           std::to_string(index));
  }
  // A tag not set before comes back as an empty string, not as "{-}"; a test that relies on the
  // not-random caption stores it first. The lookup also inserts that empty entry, so the size of
  // the map does not tell how many tags were set.
  std::string DistributionTag(TagGroup group, int index) override {
    Record("tag caption?");
    return distributionTags[{group, index}];
  }
  // Group, index and caption are found only in the map, which is written after the action has run.
  void SetDistributionTag(TagGroup group, int index, const std::string& caption) override {
    Record("tag caption");
    distributionTags[{group, index}] = caption;
  }
  bool Shown() const override {
    Record("material database shown?");
    return materialDatabaseShown;
  }
  bool DatabaseEditChosen() const override {
    Record("database edit?");
    return databaseEditChosen;
  }
  void PlaceDistributionTags() override { Record("place database tags"); }
  bool PanelShown() const override {
    Record("data services shown?");
    return dataServicesShown;
  }
  void HideInputPanels() override { Record("hide input panels"); }
  void OfferExit() override { Record("material database exit"); }
  void ShowGrowthConstant(const std::string& text, bool) override {
    Record("growth constant " + text);
  }
  void DefaultToClose() override { Record("loading database close default"); }
  void ShowHistoryExtremes() override { Record("history extremes"); }
  bool CrackLoadingWindowShown() override {
    Record("crack loading window shown?");
    return crackLoadingWindowShown;
  }
  // Leaves crackLoadingWindowShown as it was, so CrackLoadingWindowShown does not follow this
  // request by itself.
  void ShowCrackLoadingWindow(bool crackLoading) override {
    Record(crackLoading ? "show crack loading window" : "show spectrum window");
  }
  // The texts are joined by one blank, so "1.5" with an empty final size is logged as "crack sizes
  // 1.5 " with the blank at its end.
  void ShowCrackSizes(const std::string& initial, const std::string& final) override {
    Record("crack sizes " + initial + " " + final);
  }
  void HideResultLine() override { Record("hide result line"); }
  void HideTolerableCrackSizes() override { Record("hide tolerable crack sizes"); }
  void HideRunResults(bool tolerableSizes) override {
    Record(tolerableSizes ? "hide run results and tolerable sizes" : "hide run results");
  }
  void ShowFinalCrack() override { Record("final crack"); }
  void EnableCrackLoadingMenu(bool enabled) override {
    Record(enabled ? "enable crack loading menu" : "disable crack loading menu");
  }
  void EnableDefineProblem() override { Record("enable define problem"); }
  void DisableResultPrints() override { Record("disable result prints"); }
  void HoldRunMenu() override { Record("hold run menu"); }
  void ReleaseRunMenu() override { Record("release run menu"); }
  void CaptionCrackLoadingMenu(const std::string& caption) override {
    Record("crack loading menu " + caption);
  }
  // Logged by position in MainMenuItem: enabling kCrackLoading gives "menu item 4 on", while
  // EnableCrackLoadingMenu(true) on the same item gives "enable crack loading menu". A test has to
  // expect the text of the route its window takes.
  void EnableMainMenuItem(MainMenuItem item, bool enabled) override {
    Record("menu item " + std::to_string(static_cast<int>(item)) + (enabled ? " on" : " off"));
  }
  void UntickLoadingDisplayItems() override { Record("untick loading display items"); }
  void EnableShowLastSimulation() override { Record("enable show last"); }
  void RunProbabilisticSimulation() override { Record("probabilistic run"); }
  void EnableMeanStressNeglect(bool enabled) override {
    Record(enabled ? "enable neglect" : "disable neglect");
  }
  // Serves both InputWindows and CrackLoadingFiles; a window that passes the suffix on from one to
  // the other is logged twice with the same text.
  void SetRelativeCoordinate(const std::string& suffix) override {
    Record("relative coordinate " + suffix);
  }
  void ResultDiagramMouseDown(int button) override {
    Record("result diagram mouse " + std::to_string(button));
  }
  void ChooseResultDisplay(int index) override {
    Record("result display " + std::to_string(index));
  }

 private:
  // The text is added before the action runs, so requests the action makes in turn follow it in
  // `calls`, in the order they were made. An action that leads back to its own request recurses
  // without end unless it stops itself, and it must not erase its own entry in `actions`, since
  // that function is still running. Const because the const questions record too; only `calls` is
  // changed here.
  void Record(const std::string& name) const {
    calls.push_back(name);
    if (auto it = actions.find(name); it != actions.end() && it->second) it->second();
  }
};

}  // namespace kavro::requests::testing
