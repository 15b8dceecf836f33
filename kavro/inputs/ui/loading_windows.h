// The four loading windows of the main window's top-right quarter ("Loading:  History",
// "Loading:  Spectrum", "Loading:  Distribution", "Loading:  Crack Loading"): the value boxes
// and labels on their pictures, the fields the user edits there (scaling factor, top-level
// range or amplitude, mean or minimum, block volume, crack-loading values) and the drawing of
// the windows through the plain drawers of kavro/diagrams.
//
// The frames and pictures are the main window's (frm_Hist/Pic_Hist, frm_Spectr/Pic_Spectr,
// frm_Distr/Pic_Distr, frm_CLO/Pic_CLO), handed over by it; this class adds the controls on the
// pictures with their documented names and applies what each drawing asks of them.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "kavro/diagrams/loading_diagrams.h"
#include "kavro/inputs/ui/value_field.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"

namespace kavro::inputs {

// The frames and pictures of the four loading windows, as the main window builds them.
struct LoadingWindowViews {
  platform::ui::Frame* history = nullptr;       // frm_Hist
  platform::ui::Frame* spectrum = nullptr;      // frm_Spectr
  platform::ui::Frame* distribution = nullptr;  // frm_Distr
  platform::ui::Frame* crackLoading = nullptr;  // frm_CLO
  platform::ui::PictureBox* historyPicture = nullptr;       // Pic_Hist
  platform::ui::PictureBox* spectrumPicture = nullptr;      // Pic_Spectr
  platform::ui::PictureBox* distributionPicture = nullptr;  // Pic_Distr
  platform::ui::PictureBox* crackLoadingPicture = nullptr;  // Pic_CLO
};

class LoadingWindows : public QObject {
  Q_OBJECT

 public:
  // Builds the controls on the pictures of `views` (none null). `redraws` makes the deferred
  // redraw of an edited crack loading and draws the data box.
  LoadingWindows(FieldWindow window, const LoadingWindowViews& views,
                 requests::InputWindows& redraws);
  const LoadingWindowViews& views() const { return views_; }

  // The drawers on the window's own pictures, with the selected record.
  void DrawHistory();
  void DrawSpectrum();
  void DrawDistribution();
  void DrawCrackLoading();
  // The history (loading kind 1) or spectrum window of the selected loading, shown.
  void ShowLoadingWindow();
  // The history window (`history`) or the spectrum window shown, the other hidden; neither is
  // drawn.
  void ShowHistoryOrSpectrum(bool history);
  void HideDistributionWindow();
  // The history (loading kind 1) or spectrum window of the selected loading, drawn.
  void DrawSelectedLoading();
  // After a geometry commit: nothing for a history (its Smax caption is written by the
  // commit), else the spectrum and, for a spectrum loading, the distribution.
  void RedrawAfterGeometryCommit();
  // The loading window of the problem at Check/Change Input Data: the crack loading for the
  // critical crack and the K-a diagram of a plate or a cylinder, else that of the selection.
  void ShowRunLoadingWindow();
  // The crack-loading window frm_CLO is up; and it (true) or the spectrum window frm_Spectr
  // (false) shown in the loading quarter, the other hidden.
  bool CrackLoadingShown() const;
  void ShowCrackLoading(bool crackLoading);
  // Whether a window of the loading quarter is up: frm_Spectr, frm_Distr, frm_Hist, frm_CLO.
  enum class Window { kSpectrum, kDistribution, kHistory, kCrackLoading };
  bool Shown(Window window) const;
  // The pointers of the four loading pictures and, with `tip`, the tip of Pic_CLO.
  void SetPictureClicks(requests::LoadingPictureClicks clicks, bool tip);

  diagrams::LoadingWindowState& diagramState() { return diagram_; }
  ValueField* Field(const std::string& name) const;

  // The clicks of the labels that toggle or enter (index 0 spectrum, 1 distribution).
  void RangeToggleClick(int index);  // SSrng(i)
  void MeanToggleClick(int index);   // SSmean(i)
  void ExtremesClick();              // SHSmax
  void ScaleLabelClick();            // SHscal(0)
  // The Click of Pic_CLO: the deferred redraw of an edited crack loading.
  void CrackLoadingPictureClick();
  bool crackLoadingChanged() const { return crackLoadingChanged_; }
  // The history window's caption SHSmax: Smax and Smin of the loading in its units.
  void ShowHistoryExtremes();
  // The distribution tag load_distr(index) of the scaling factor (0 history, 1 spectrum,
  // 2 distribution, 3 crack loading).
  platform::ui::Label& DistributionTag(int index) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BuildFields();
  void BuildScaleField();
  void BuildSpectrumFields(int index);
  void BuildBlockVolumeField();
  void BuildCrackLoadingFields();
  void LinkFieldNeighbours();
  void Apply(const std::string& pictureName);
  // The picture of a loading window by its design name (Pic_Hist, Pic_Spectr, Pic_Distr,
  // Pic_CLO), as the tables of the controls on it name it; another name throws, naming it.
  platform::ui::PictureBox* Picture(const std::string& name) const;
  QWidget* Find(const std::string& name) const;
  // A control of the loading windows, which are always built with the main window: a missing
  // one throws a RuntimeError naming it.
  template <class T = QWidget>
  T& Need(const std::string& name) const {
    return platform::ui::RequireControl<T>(*window_.window, name);
  }
  // Factor, unit and word of the top-level and mean boxes.
  double QuantityFactor() const;
  shell::ColourValue PictureColour(int index) const;
  std::string QuantityUnit() const;
  std::string QuantityWord() const;
  void SetExtremes();  // Smax and Smin from the range, the mean and the range mode
  void RedrawSpectrumWindow(int index);

  // Copies the captions of the tags load_distr(0) to (3) into the windows' state.
  void TakeDistributionTags();

  FieldWindow window_;
  LoadingWindowViews views_;
  requests::InputWindows& redraws_;
  diagrams::LoadingWindowState diagram_;
  std::map<std::string, ValueField*> fields_;
  bool crackLoadingChanged_ = false;
};

// Places a quarter window of the main window as the input-diagram frame rule says: the frame
// half as wide and half as high as its parent's inner area, 10 twips from the top, at the left
// (material windows) or at the middle (loading windows); the picture inside it 0.96 of the
// frame wide and 0.92 high, 0.02 of the width from the left and 0.07 of the height (divided by
// the vertical screen factor) from the top.
void PlaceInputFrame(QWidget* frame, QWidget* picture, bool rightHalf, float verticalFactor);

}  // namespace kavro::inputs
