// The requests kavro's windows make of one another, each interface named by what it serves.
// A window takes the interfaces it needs as constructor arguments (references), so a window
// built without a collaborator does not compile; the main window answers them for the panels
// it builds inside itself. Nothing here knows a window: this header sits below all of them.
#pragma once

namespace kavro::requests {

// The pictures and the data box of the main window, redrawn when a panel, pop-up or picker
// changed what they show.
class InputWindows {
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
  virtual void ShowDataBox() = 0;
};

// The steps of defining and running a problem that one panel opens on behalf of another.
class ProblemSteps {
 public:
  virtual ~ProblemSteps() = default;
  virtual void DefineProblem() = 0;             // Problem > "Define &Problem..."
  virtual void UpdateWizardButtons() = 0;       // the Next/OK of the Analysis Options
  virtual void OpenLoadingDataServices() = 0;   // Data Services on the loading database
  virtual void OpenCrackLoadingServices() = 0;  // Data Services on the crack-loading files
  virtual void CheckChangeInputData() = 0;      // Run > "Check/Change &Input Data..."
  virtual void StartCalculation() = 0;          // Run > "&Calculate"
};

// The geometry page of the secondary window, as the geometry panel of the main window uses it.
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

}  // namespace kavro::requests
