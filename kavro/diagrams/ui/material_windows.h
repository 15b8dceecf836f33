// The two material windows of the main window's top-left quarter: "Material:  Fatigue  Data"
// (frame frm_dN, picture Pic_dN) with the da/dN sketch, the constants C, n, R, Kth/Ktr, Kc,
// gamma/p and E, the law label and the segment stepper; and "Material:  Cyclic Curve"
// (frm_Cyc, Pic_Cyc) with the cyclic curve and K', n', E, Sy', v and r. The drawing is
// kavro/diagrams/material_diagrams.h; every value box follows the editing pattern of
// kavro/inputs/ui/value_field.h.
#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "kavro/diagrams/material_diagrams.h"
#include "kavro/inputs/ui/growth_law_popup.h"
#include "kavro/inputs/ui/value_field.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"

namespace kavro::diagrams::ui {

class GrowthRateWindow : public QObject, public inputs::AnalysisLawWindow {
  Q_OBJECT

 public:
  // Builds the controls on `picture` (Pic_dN, inside frm_dN); `window` is the main window
  // whose menus and data box the fields touch; a law chosen from the law pop-up (offered by
  // `chooser`) redraws this window and the data box through `redraws`.
  GrowthRateWindow(inputs::FieldWindow window, platform::ui::PictureBox* picture,
                   requests::InputWindows& redraws, platform::runtime::Chooser& chooser);

  // DrawCrackGrowthRateCurve on Pic_dN: places the frame and picture, draws, and sets the
  // boxes and labels.
  void Redraw();
  // The window's frame frm_dN is up; shown or hidden (not drawn).
  bool Shown() const { return picture_->parentWidget()->isVisible(); }
  void SetShown(bool shown) { picture_->parentWidget()->setVisible(shown); }
  // The focus on the window's picture.
  void FocusPicture() { picture_->setFocus(Qt::OtherFocusReason); }
  // The same drawing on a page or a bitmap, with the captions the window shows.
  void DrawOn(platform::draw::DrawTarget& target);

  // The stepper (MouseDown on dN_CGlaw(0) or dN_CGlaw(1)); button 1 left, 2 right.
  void StepperDown(int index, int button);

  // The run check of a multi-segment curve (Calculate): true when the curve is refused (the
  // focus then goes to the C box); otherwise the shown segment is brought within the count
  // (with a message when it had to move) and the window redrawn.
  bool CheckSegmentsForRun();
  // The continuity test of the stored transitions: one message per broken segment; the
  // window then shows the first of them. Returns the number of reports.
  int CheckContinuity();

  inputs::ValueField* field(const std::string& name) const;

  // The caption of the distribution tag dN_distr(index) beside C, n, Kc or Kth (index 0..3).
  void SetDistributionTag(int index, const std::string& caption);
  // The C box dNCt shows `text`, locked when C depends on n (after the random-variable panel).
  void ShowGrowthConstant(const std::string& text, bool locked);
  // That tag, for the main window that opens the random-variable panel from it.
  platform::ui::Label& DistributionTag(int index) const {
    return *tags_.at(static_cast<std::size_t>(index));
  }

  // inputs::AnalysisLawWindow: a law chosen from the law pop-up.
  void ShowLawCaptions(const inputs::AnalysisLawView& view) override;
  void ShowLawOptions(const inputs::AnalysisLawView& view) override;
  void ResetStressRatioBox() override;
  // The stepper's total dN_CGlaw(1) shows `caption` ("of" and the segment count).
  void ShowSegmentTotal(const std::string& caption);

 private:
  void BuildControls();
  // The law label dN(6) pressed, after the database question: the law pop-up `pop_res`.
  void OpenLawPopup();
  void BuildFields();
  // The boxes of the window, made one by one and then linked for Up and Down.
  struct GrowthRateFields {
    inputs::ValueField *c = nullptr, *n = nullptr, *r = nullptr, *k = nullptr, *kc = nullptr,
                       *gamma = nullptr, *e = nullptr;
  };
  void CommonOptions(inputs::ValueFieldOptions& o, const std::string& title);
  inputs::ValueField* AddField(platform::ui::TextBox* box, inputs::ValueFieldOptions o);
  inputs::ValueField* BuildConstantField();
  inputs::ValueField* BuildExponentField();
  inputs::ValueField* BuildStressRatioField();
  inputs::ValueField* BuildThresholdField();
  inputs::ValueField* BuildToughnessField();
  inputs::ValueField* BuildGammaField();
  inputs::ValueField* BuildModulusField();
  void LinkFieldNeighbours(const GrowthRateFields& f);
  GrowthRateLabels CurrentLabels() const;
  void Place(QWidget* w, const ControlPlace& p);

  inputs::FieldWindow window_;
  platform::ui::PictureBox* picture_;
  requests::InputWindows& redraws_;
  std::array<platform::ui::Label*, 8> labels_{};
  std::array<platform::ui::Label*, 4> tags_{};
  std::array<platform::ui::Label*, 2> stepper_{};
  platform::ui::TextBox *c_ = nullptr, *n_ = nullptr, *r_ = nullptr, *k_ = nullptr,
                        *kc_ = nullptr, *gamma_ = nullptr, *e_ = nullptr;
  std::vector<inputs::ValueField*> fields_;
  inputs::GrowthLawPopup* lawPopup_ = nullptr;
  float modulusBefore_ = 0;  // E before the edit being accepted
};

class CyclicCurveWindow : public QObject {
  Q_OBJECT

 public:
  CyclicCurveWindow(inputs::FieldWindow window, platform::ui::PictureBox* picture);

  // DrawCyclicCurve on Pic_Cyc with the six value lines and boxes.
  void Redraw();
  // The window's frame frm_Cyc is up; shown or hidden (not drawn).
  bool Shown() const { return picture_->parentWidget()->isVisible(); }
  void SetShown(bool shown) { picture_->parentWidget()->setVisible(shown); }
  // The focus on the window's picture.
  void FocusPicture() { picture_->setFocus(Qt::OtherFocusReason); }
  void DrawOn(platform::draw::DrawTarget& target);

  inputs::ValueField* field(int index) const { return fields_[index]; }

  // The caption of the distribution tag dN_distr(4) beside K'.
  void SetDistributionTag(const std::string& caption);
  platform::ui::Label& DistributionTag() const { return *tag_; }

 private:
  void BuildFields();
  void LabelClick(int index);

  inputs::FieldWindow window_;
  platform::ui::PictureBox* picture_;
  std::array<platform::ui::Label*, 6> labels_{};
  std::array<platform::ui::TextBox*, 6> boxes_{};
  std::array<inputs::ValueField*, 6> fields_{};
  platform::ui::Label* tag_ = nullptr;
  float modulusBefore_ = 0;  // E before the edit being accepted
};

// Places a quarter window as the input-diagram frame rule says: the frame in the top-left
// quarter of its parent, the picture inside it.
void PlaceMaterialFrame(QWidget* frame, QWidget* picture, float verticalFactor);

}  // namespace kavro::diagrams::ui
