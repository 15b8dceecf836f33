/*
 * Fills one pop-up menu of four items for whichever picture or caption was right-clicked, then
 * runs the item chosen. The openers, Prepare and PrepareFinalTarget, set captions, visibility and
 * ticks and leave their kind in context_: 0 for the material windows, 1 for the loading windows, 4
 * for the final target. ItemClick gets only an item index, so it reads context_ to know what that
 * index means, and an opener has to run before it. Every window change is made through the loading
 * windows or the redraw requests.
 */
#include "kavro/inputs/ui/display_popup.h"

#include "kavro/state.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/control_base.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"

namespace kavro::inputs {

namespace ui = platform::ui;

namespace {

// Starting captions by item index. Items 0 and 1 are reused for the material windows and the final
// target, so each opener that shows one of them sets its caption again; item 3 keeps this caption
// throughout.
constexpr const char* kDesignCaptions[4] = {"Display Loading &Distribution",
                                            "Display Loading &Spectrum", "Display &Crack Loading",
                                            "Display &Residual Stress"};

}  // namespace

// Without a menu bar menu_ stays null. The pictures are connected all the same, and both openers
// then refuse because they test menu_ first.
DisplayPopup::DisplayPopup(FieldWindow window, LoadingWindows& loadingWindows,
                           ui::PictureBox& growthRatePicture, ui::PictureBox& cyclicCurvePicture,
                           requests::InputWindows& redraws)
    : QObject(window.window), window_(window), loading_(loadingWindows), redraws_(redraws) {
  if (window_.menus != nullptr) {
    menu_ = window_.menus->Add("pop_disp", "Display");
    menu_->SetVisible(false);
    for (int i = 0; i < 4; ++i) {
      ui::MenuItem* item = window_.menus->Add("pop_disp1", i, kDesignCaptions[i], menu_);
      item->action()->setCheckable(true);
      item->Click = [this, i] { ItemClick(i); };
    }
  }
  const LoadingWindowViews& views = loading_.views();
  const std::pair<const char*, ui::PictureBox*> pictures[] = {
      {"Pic_dN", &growthRatePicture},
      {"Pic_Cyc", &cyclicCurvePicture},
      {"Pic_Hist", views.historyPicture},
      {"Pic_Spectr", views.spectrumPicture},
      {"Pic_Distr", views.distributionPicture},
      {"Pic_CLO", views.crackLoadingPicture}};
  for (const auto& [name, picture] : pictures) {
    // The handler outlives the loop, so it keeps its own string copy of the picture's name.
    // Passing this as the context object ends the connection when the pop-up is destroyed.
    const std::string n = name;
    connect(picture, &ui::PictureBox::mouseDown, this,
            [this, n](int button, int, double, double) { Open(n, button); });
  }
}

// The refusals come before context_ is set, so a refused right click leaves the context of the
// last opener in force.
bool DisplayPopup::PrepareFinalTarget(int button) {
  if (button != 2 || menu_ == nullptr) return false;
  // The end of growth is read at every step of a run: while one is active (running or paused)
  // the choice only beeps, as the data box's boxes do, so that a run never ends at a target
  // switched under it.
  if (window_.state.ui.ready != 1) {
    window_.prompter.Beep();
    return false;
  }
  context_ = 4;
  const bool lifeMode = window_.state.problem.finalLifeMode != 0;
  const char* captions[2] = {"Final crack", "Final life"};
  for (int i = 0; i < 4; ++i) {
    ui::MenuItem* item = Item(i);
    if (i < 2) item->SetCaption(captions[i]);
    item->SetVisible(i < 2);
    // The item index is the mode value itself: 0 ticks "Final crack", 1 ticks "Final life", and
    // ItemClick stores the same index back in finalLifeMode. Items 2 and 3 lose ticks left by
    // another opener.
    item->SetChecked(i == (lifeMode ? 1 : 0));
  }
  return true;
}

void DisplayPopup::OpenFinalTarget(int button) {
  if (PrepareFinalTarget(button)) ui::Menus::PopupMenu(menu_);
}

ui::MenuItem* DisplayPopup::Item(int index) const {
  return window_.menus != nullptr ? window_.menus->Find("pop_disp1", index) : nullptr;
}

// Each branch makes its refusals before it touches context_ or an item, so a false result changes
// nothing. An unknown picture name is refused as well.
bool DisplayPopup::Prepare(const std::string& picture, int button) {
  if (button != 2 || menu_ == nullptr) return false;
  const State& s = window_.state;
  const int category = s.geometry.category;
  const int kind = s.problem.loadingKind;
  const int target = s.problem.target;
  // For these two categories Pic_Hist has no menu at all, and the spectrum and distribution
  // pictures hide item 2, the crack loading.
  const bool weldOrSpecimen = category == geometry::category::kWeldedJoint ||
                              category == geometry::category::kStandard;
  const bool neglect = s.problem.residualStress == engine::option::kNeglect;
  // The distribution is offered only for a ready spectrum whose levels never increase.
  const bool a = s.ui.loadingReady && kind == engine::loading_kind::kSpectrum &&
                 loading_.diagramState().spectrumInOrder;
  ui::MenuItem* items[4] = {Item(0), Item(1), Item(2), Item(3)};
  // Without a caption argument the item keeps the text it already has.
  auto set = [&](int i, bool shown, const char* caption = nullptr) {
    if (caption != nullptr) items[i]->SetCaption(caption);
    items[i]->SetVisible(shown);
  };
  int ticked = 0;
  if (picture == "Pic_dN" || picture == "Pic_Cyc") {
    const bool dn = picture == "Pic_dN";
    if (dn && s.problem.kqOption == 0) return false;
    context_ = 0;
    set(0, true, dn ? "Display da/dN_data" : "Display &da/dN_data");
    set(1, true, dn ? "Display Cyc_data" : "Display &Cyc_data");
    set(2, false);
    set(3, false);
    ticked = dn ? 0 : 1;
  } else if (picture == "Pic_Hist") {
    if (weldOrSpecimen) return false;
    context_ = 1;
    set(0, false);
    set(1, true, "Display Loading");
    set(3, !neglect);
    ticked = 1;
  } else if (picture == "Pic_Spectr") {
    // Target 4 hides items 0 and 1 and neglected residual stress hides item 3, so together they
    // would leave at most the crack loading; no menu is shown then.
    if ((weldOrSpecimen && kind == engine::loading_kind::kConstant) || (target == 4 && neglect))
      return false;
    context_ = 1;
    set(0, a && target != 4, "Display Loading &Distribution");
    set(1, target != 4, a ? "Display Loading &Spectrum" : "Display Loading");
    set(2, !weldOrSpecimen, s.tables.kTableFlag != 0 ? "Display SIF Distribution"
                                                     : "Display Crack Loading");
    set(3, !neglect);
    ticked = 1;
  } else if (picture == "Pic_Distr") {
    if ((weldOrSpecimen && kind == engine::loading_kind::kConstant) ||
        ((target == 3 || target == 4) && neglect))
      return false;
    context_ = 1;
    const bool lifeTarget = target != 3 && target != 4;
    set(0, lifeTarget, "Display Loading &Distribution");
    set(1, lifeTarget, "Display Loading &Spectrum");
    set(2, !weldOrSpecimen);
    set(3, !neglect);
    ticked = 0;
  } else if (picture == "Pic_CLO") {
    if (target == 4 && neglect) return false;
    context_ = 1;
    set(0, a && target != 4, "Display Loading &Distribution");
    set(1, target != 4, a ? "Display Loading &Spectrum" : "Display &Loading");
    set(3, !neglect);
    // ItemClick sets displayChoice to 3 for item 3, so that value means the residual stress is on
    // show in this picture.
    ticked = s.tables.displayChoice == 3 ? 3 : 2;
  } else {
    return false;
  }
  for (int i = 0; i < 4; ++i) items[i]->SetChecked(i == ticked);
  return true;
}

void DisplayPopup::Open(const std::string& picture, int button) {
  if (Prepare(picture, button)) ui::Menus::PopupMenu(menu_);
}

void DisplayPopup::ItemClick(int i) {
  State& s = window_.state;
  const int kind = s.problem.loadingKind;
  // Items 2 and 3 need no context test, since contexts 0 and 4 hide them. Items 0 and 1 come here
  // too while a varying loading is not ready: item 1 on a spectrum with loadingReady false draws
  // the crack loading instead.
  const bool crackLoading =
      i == 2 || i == 3 ||
      (context_ == 1 && i <= 1 && kind != engine::loading_kind::kConstant && !s.ui.loadingReady);
  if (crackLoading) {
    // Set before the draw, which works from the state. Any item but 3 brings back the saved
    // choice, so a look at the residual stress does not lose it.
    s.tables.displayChoice = i == 3 ? 3 : s.tables.savedDisplayChoice;
    loading_.DrawCrackLoading();
    const LoadingWindowViews& views = loading_.views();
    views.crackLoading->setVisible(true);
    for (QWidget* w : {views.history, views.spectrum, views.distribution}) w->setVisible(false);
    return;
  }
  if (context_ == 0) {
    using requests::MaterialWindow;
    // The test is on the window now shown, not on the item index, so the two material windows
    // change places. The new one is drawn before it is shown.
    if (redraws_.CyclicCurveWindowShown()) {
      redraws_.DrawCrackGrowthRateCurve();
      redraws_.SetMaterialWindowShown(MaterialWindow::kGrowthRate, true);
      redraws_.SetMaterialWindowShown(MaterialWindow::kCyclicCurve, false);
    } else {
      redraws_.DrawCyclicCurve();
      redraws_.SetMaterialWindowShown(MaterialWindow::kCyclicCurve, true);
      redraws_.SetMaterialWindowShown(MaterialWindow::kGrowthRate, false);
    }
  } else if (context_ == 1) {
    const LoadingWindowViews& views = loading_.views();
    if (kind == engine::loading_kind::kHistory) {
      views.history->setVisible(true);
    } else if (i == 1) {
      loading_.DrawSpectrum();
      views.spectrum->setVisible(true);
      views.distribution->setVisible(false);
    } else {
      loading_.DrawDistribution();
      views.distribution->setVisible(true);
      views.spectrum->setVisible(false);
    }
    // The crack-loading window is hidden last, whichever window has taken over.
    views.crackLoading->setVisible(false);
  } else if (context_ == 4) {
    s.problem.finalLifeMode = static_cast<std::int16_t>(i);
    redraws_.ShowDataBox();
  }
}

}  // namespace kavro::inputs
