/*
 * Runs the window where a geometry is picked by its sketch and its dimensions are typed over the
 * drawing. ShowGeometryWindow turns the panel's ticks into the shown codes of the state's
 * geometry, then DrawSketch draws them and LayOutFields lays the boxes on the scaled picture.
 * Leaving a box goes through FieldExit, which has the text checked and may send it back. Ok turns
 * the shown codes into the committed ones and then refreshes the main window, so the old codes
 * hold until then. The same window and buttons also serve the random-variable page, and the frame
 * visible at the click decides which page OK or Cancel acts on.
 */
#include "kavro/geometry/ui/geometry_picker.h"

#include <algorithm>
#include <cstddef>

#include "kavro/geometry/crack_sketch.h"
#include "kavro/geometry/geometry_commit.h"
#include "kavro/geometry/random_variable_accept.h"
#include "kavro/geometry/weld_kt.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/layout/show_window_places.h"
#include "kavro/shell/units.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"

namespace kavro::geometry::ui {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

// A dimension field's width in units of the sketch: 5 a character, at least 30.
double FieldWidth(std::size_t characters) {
  // Up to six characters give the minimum of 30; the eight of "infinite" give 40.
  return std::max<double>(30, 5.0 * static_cast<double>(characters));
}

constexpr draw::Color kTeal = draw::Rgb(0, 128, 128);
constexpr draw::Color kMagenta = draw::Rgb(255, 0, 255);
// Box 0 holds the width or inner radius, box 1 the thickness, boxes 2 to 5 the dimensions of a
// welded joint and box 6 its Kt. LayOutFields, FieldKeyDown and the dimension check rely on these
// positions.
constexpr int kFields = 7;

}  // namespace

// The window becomes the QObject parent and deletes a picker still attached to it, so the picker
// must be on the heap or be destroyed before the window.
GeometryPicker::GeometryPicker(requests::PageWindow& window, const PickerViews& views,
                               QWidget* mainWindow,
                               requests::MainWindowMenus& mainMenus, State& state,
                               rt::Prompter& prompter, GeometryPanel& panel,
                               requests::InputWindows& redraws,
                               requests::Answer<requests::RandomVariablePage> randomVariable,
                               requests::RandomVariableInputs& inputs,
                               requests::MaterialDatabasePage& materialDatabase,
                               requests::Answer<requests::DataServicesPage> dataServices,
                               requests::Answer<requests::LoadingDatabasePage> loadingDatabase)
    : QObject(&views.window),
      window_(window),
      views_(views),
      show_(&views.window),
      main_(mainWindow),
      mainMenus_(mainMenus),
      state_(state),
      prompter_(prompter),
      panel_(panel),
      redraws_(redraws),
      randomVariable_(randomVariable),
      inputs_(inputs),
      materialDatabase_(materialDatabase),
      dataServices_(dataServices),
      loadingDatabase_(loadingDatabase) {
  Build();
}

ui::TextBox* GeometryPicker::Box(int index) const { return boxes_.at(index); }
ui::Label* GeometryPicker::LabelOf(int index) const { return labels_.at(index); }
bool GeometryPicker::Beep() {
  prompter_.Beep();
  return false;
}

void GeometryPicker::Build() {
  picture_ = &views_.picture;
  picture_->setFocusPolicy(Qt::StrongFocus);  // a field of the embedded crack hands it the focus
  // The fields lie in the sketch, so that they follow its scale; they, their labels, the t/Ri
  // list and the distribution tag are the picker's own in the picture it shares with the a-K
  // and SIF diagrams.
  for (int i = 0; i < kFields; ++i) {
    ui::TextBox* box = new ui::TextBox(picture_, ui::ControlName("txt_geom", i));
    // A first place only: LayOutFields moves and resizes each box it shows, box 0 included, from
    // the current scale of the picture.
    if (i > 0) ui::ApplyGeometry(box, layout::GeometryFieldPlace(i));
    boxes_[i] = box;
    labels_[i] = new ui::Label(picture_, ui::ControlName("lab_geom", i), "");
    box->GotFocus = [this, i] { FieldGotFocus(i); };
    box->KeyDown = [this, i](int key, int) { FieldKeyDown(i, key); };
    // The text handed to the validator is ignored because FieldExit reads all seven boxes, the one
    // being left among them.
    box->SetValidator(&prompter_, [this, i](const std::string&) { return FieldExit(i); });
    window_.AddPageControl(requests::ShowWindowPage::kGeometryPicker, box);
    window_.AddPageControl(requests::ShowWindowPage::kGeometryPicker, labels_[i]);
  }
  // The tag has to be a child of the picture because LayOutFields places it by the coordinates of
  // the Kt box. Qt hides a widget when its parent changes, and LayOutFields decides when it shows
  // again.
  views_.distributionTag.setParent(picture_);
  list_ = new ui::ComboBox(picture_, "Comb_geom");
  list_->Click = [this] { ListClick(); };
  window_.AddPageControl(requests::ShowWindowPage::kGeometryPicker, list_);
  ok_ = &views_.ok;
  cancel_ = &views_.cancel;
  // The frame is tested at the click, not when the handler is set, since both pages use this one
  // button.
  ok_->Click = [this] {
    if (views_.randomVariableFrame.isVisible()) {
      AcceptRandomVariable();
    } else {
      Ok();
    }
  };
  cancel_->Click = [this] { Cancel(); };
  ok_->hide();
  cancel_->hide();
}

// ---- ShowGeometryWindow ----------------------------------------------------------------------

void GeometryPicker::ShowGeometryWindow() {
  // Also runs while the window is already up, when the random-variable page hands back to the
  // picker, so each step must bear repeating.
  ui::SetBackColor(&views_.client, kTeal);
  changed_ = 0;
  window_.ShowPage(requests::ShowWindowPage::kGeometryPicker);

  // Size and place from the main window.
  const double mainLeft = ui::PixelsToTwips(main_->x());
  const double mainTop = ui::PixelsToTwips(main_->y());
  const double mainWidth = ui::PixelsToTwips(main_->width());
  const double mainHeight = ui::PixelsToTwips(main_->height());
  const rt::ControlGeometry place =
      layout::GeometryPickerWindowPlace(mainLeft, mainTop, mainWidth, mainHeight);
  // The layout functions work in twips while Qt works in pixels, hence the conversion in both
  // directions.
  show_->move(ui::TwipsToPixels(place.left), ui::TwipsToPixels(place.top));
  show_->resize(ui::TwipsToPixels(place.width), ui::TwipsToPixels(place.height));
  ui::ApplyGeometry(ok_, layout::GeometryPickerOkPlace(place.width, place.height));
  ui::ApplyGeometry(cancel_, layout::GeometryPickerCancelPlace(place.width, place.height));
  ok_->show();
  cancel_->show();
  // FieldGotFocus may have left Cancel disabled, and a disabled widget cannot take the focus it is
  // given at the end.
  ui::EnableControl(*cancel_);
  cancel_->SetDefault(true);
  using Command = requests::ShowWindowCommand;
  window_.ApplyCommands({
      {Command::kPrintSummary, false, {}, {}},
      {Command::kOpenFile, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kFileSeparator, false, {}, {}},
      {Command::kPrintScreenToPrinter, true, true, {}},
      {Command::kPrintMenu, {}, {}, "&Print"},
  });
  show_->setWindowState(Qt::WindowNoState);

  // Only the shown codes are meant to change here. Ok still needs the committed category to see
  // whether the kind of component changes, so the two sets must stay apart until the commit.
  ReadChoiceIntoShownCodes(panel_.Choice(), state_.geometry);
  // The name of crack 2 of the cylinder depends on the side: side 1 gives "DOUBLE AXIAL", any
  // other side "AXIAL". It is set before the sketch is drawn.
  state_.geometry.cylinderCrackNames[2] = state_.geometry.shownSide == 1 ? "DOUBLE AXIAL" : "AXIAL";
  // Both modes are set before the two drawing calls below. Sketch mode 1 belongs to the main
  // window's quarter, 2 to this window.
  state_.showMode.mode = 3;
  state_.geometry.sketchMode = 2;
  redraws_.DrawLoadingSpectrum();
  DrawSketch();
  if (!show_->isVisible()) {
    // Qt applies a change of modality when a window is next shown, not while it is visible. That
    // is why it is set before show() here, and why the closing paths hide the window before they
    // make it non-modal.
    show_->setWindowModality(Qt::ApplicationModal);
    show_->show();
  }
  // The picker opens with Cancel, its default button, holding the focus: no field is being
  // edited until the user enters one.
  cancel_->setFocus();
}

// Works from the outside in, as each size depends on the one before: window, frame, picture, then
// the fields. The fields come last because their pixel places are converted through the scale of
// the picture.
void GeometryPicker::DrawSketch() {
  ui::Frame* frame = &views_.frame;
  const double windowWidth = ui::PixelsToTwips(show_->width());
  const double windowHeight = ui::PixelsToTwips(show_->height());
  ui::ApplyGeometry(frame, layout::GeometrySketchFramePlace(windowWidth, windowHeight));
  frame->SetCaption("Crack Geometry");
  const double frameWidth = ui::PixelsToTwips(frame->width());
  const double frameHeight = ui::PixelsToTwips(frame->height());
  const double vf = state_.display.verticalFactor;
  ui::ApplyGeometry(picture_, layout::GeometrySketchPicturePlace(frameWidth, frameHeight,
                                                                state_.display.fontFactor, vf));
  picture_->SetBackColor(static_cast<draw::Color>(state_.display.geometryColour));
  // Comes before both the sketch and the fields, so that the two show the same Kt.
  RefreshWeldToeFactors(state_.geometry);
  DrawCrackGeometry(*picture_, state_.geometry, SketchSettingsOf(panel_, state_));
  // Joints 3 to 5 are the ones with a Kt; LayOutFields uses the same range for the Kt box and its
  // tag. The caption is printed after the sketch so that it lies on top.
  if (state_.geometry.shownCategory == category::kWeldedJoint && state_.geometry.shownJoint >= 3 &&
      state_.geometry.shownJoint <= 5) {
    DrawScfCaption(state_.geometry.weldKtMark[state_.geometry.shownJoint] == kCalculatedKtMark
                       ? "SCF:  Calculated"
                       : "SCF:  Arbitrary");
  }
  LayOutFields();
}

// Captions and values of the fields the shown category and joint use.
void GeometryPicker::LayOutFields() {
  // A caption doubles as the switch of its field: one left empty hides the box and its label.
  // Joint 3, for instance, fills captions 0 to 3 and 6, so boxes 4 and 5 disappear.
  const ComponentGeometry& g = state_.geometry;
  const std::int16_t cat = g.shownCategory;
  const double lf = state_.display.lengthFactor;
  const std::string mask = state_.display.lengthFormat;
  // Stored lengths are turned into display units by the length factor; with a factor of 10 a
  // stored 0.5 is formatted as 5.
  auto length = [&](double v) { return rt::Format(v * lf, mask); };
  std::array<std::string, kFields> captions;
  std::array<std::string, kFields> values;
  if (cat == category::kEmbedded) {
    captions[0] = " W^t = ";
    // This is a word and not a number, so code that reads box 0 must not expect a value for an
    // embedded crack.
    values[0] = "infinite";
    captions[1] = " t* = ";
  } else if (cat == category::kCylinder) {
    captions[0] = " Ri = ";
    values[0] = length(g.width[cat]);
    captions[1] = " t  = ";
  } else {
    captions[0] = " W = ";
    values[0] = length(g.width[cat]);
    captions[1] = " t = ";
  }
  values[1] = length(g.thickness[cat]);
  if (cat == category::kWeldedJoint) {
    switch (g.shownJoint) {
      case 2:
        captions[2] = " Q = ";
        values[2] = rt::Format(g.weldAngle, "##0.0");
        break;
      case 3:
        captions[2] = " tc = ";
        values[2] = length(g.coverThickness);
        captions[3] = " s = ";
        values[3] = length(g.coverWeldLeg);
        break;
      case 4:
      // Joint 6 shares the weld leg with joint 4 but lies outside the Kt range below, so it gets
      // no Kt box.
      case 6:
        captions[2] = " s = ";
        values[2] = length(g.weldLeg);
        break;
      case 5:
        captions[2] = " tg = ";
        values[2] = length(g.gussetThickness);
        captions[3] = " l = ";
        values[3] = length(g.gussetLength);
        captions[4] = " h = ";
        values[4] = length(g.gussetHeight);
        captions[5] = " r = ";
        values[5] = length(g.gussetRadius);
        break;
      default:
        break;
    }
    if (g.shownJoint >= 3 && g.shownJoint <= 5) {
      captions[6] = "Kt =";
      // The mask gives one or two decimals: 2.347 becomes 2.35.
      values[6] = rt::Format(g.weldKt[g.shownJoint], "#0.0#");
      // The Kt the picker shows is the Kt it keeps: rounded to at most two decimals.
      state_.geometry.weldKt[g.shownJoint] = static_cast<float>(rt::Val(values[6]));
    }
  }
  for (int i = 0; i < kFields; ++i) {
    ui::TextBox* box = Box(i);
    ui::Label* label = LabelOf(i);
    const bool shown = !captions[i].empty();
    box->setVisible(shown);
    label->setVisible(shown);
    // A hidden box keeps its former text, which may belong to another geometry, yet FieldExit
    // still passes it on with the rest.
    if (!shown) continue;
    // The rows in the dimension block of the sketch, in its user units.
    const double y = layout::SketchFieldY(i);
    label->SetCaption(captions[i]);
    label->move(static_cast<int>(picture_->ToDeviceX(layout::kSketchCaptionX)),
                static_cast<int>(picture_->ToDeviceY(y)));
    label->resize(static_cast<int>(picture_->WidthToPixels(layout::kSketchCaptionWidth)),
                  static_cast<int>(picture_->HeightToPixels(layout::kSketchRowHeight)));
    box->SetText(values[i]);
    box->move(static_cast<int>(picture_->ToDeviceX(layout::kSketchBoxX)),
              static_cast<int>(picture_->ToDeviceY(y)));
    box->resize(static_cast<int>(picture_->WidthToPixels(FieldWidth(values[i].size()))),
                static_cast<int>(picture_->HeightToPixels(layout::kSketchRowHeight)));
    // The background of the sketch makes a resting box look like part of the drawing;
    // FieldGotFocus gives it other colours while it is edited.
    ui::SetBackColor(box, static_cast<draw::Color>(state_.display.geometryColour));
    ui::SetForeColor(box, draw::kBlack);
  }
  // The distribution tag of the weld Kt stands right of the Kt box in a probabilistic analysis.
  {
    ui::Label* tag = &views_.distributionTag;
    const bool probabilistic =
        state_.problem.analysisKind == engine::analysis_kind::kProbabilistic;
    const bool hasKt = cat == category::kWeldedJoint && g.shownJoint >= 3 && g.shownJoint <= 5;
    tag->setVisible(probabilistic && hasKt);
    if (probabilistic && hasKt) {
      // The loop above must have placed the Kt box already, since the tag takes its position from
      // it.
      ui::TextBox* kt = Box(6);
      // Left = the box's Left + its Width + 2 font-scale units of the sketch; Top = the box's.
      tag->move(kt->x() + kt->width() +
                    static_cast<int>(picture_->WidthToPixels(2 * state_.display.fontFactor)),
                kt->y());
      tag->raise();
    }
  }
  // The t/Ri list of the cylinder cracks.
  list_->Clear();
  list_->hide();
  if (cat == category::kCylinder) {
    const std::int16_t kind = g.shownCylinderCrack;
    // Cracks 1 and 3 offer four ratios each, but different ones: position 1 is 0.25 for crack 1
    // and 0.2 for crack 3. Other cracks have the single ratio 1.0, so the stored position is not
    // used for them.
    if (kind == 1 || kind == 3) {
      const char* const axial[] = {"t/Ri = 0.1", "t/Ri = 0.25", "t/Ri = 0.5", "t/Ri = 1.0"};
      const char* const circ[] = {"t/Ri = 0.1", "t/Ri = 0.2", "t/Ri = 0.4", "t/Ri = 0.6"};
      for (const char* item : kind == 1 ? axial : circ) list_->AddItem(item);
      list_->SetListIndex(g.tRiIndex);
    } else {
      list_->AddItem("t/Ri = 1.0");
      list_->SetListIndex(0);
    }
    // The ratio of the selected entry, and the inner radius that follows from it.
    ComponentGeometry& shown = state_.geometry;
    const std::string entry = list_->Text();
    // The ratio is the last four characters of the entry, " 0.1" or "0.25". A new entry must keep
    // its number within those four, and one must be selected, because substr throws on an empty
    // text.
    shown.tRiRatio = static_cast<float>(rt::Val(entry.substr(entry.size() - 4)));
    // The inner radius is not free but follows from thickness and ratio: a thickness of 10 at t/Ri
    // = 0.25 gives 40. It replaces the value box 0 received above.
    shown.width[cat] = shown.thickness[cat] / shown.tRiRatio;
    Box(0)->SetText(length(shown.width[cat]));
    list_->move(static_cast<int>(picture_->ToDeviceX(layout::kSketchListX)),
                static_cast<int>(picture_->ToDeviceY(layout::kSketchListY)));
    list_->show();
  }
}

// ---- Dimension fields ------------------------------------------------------------------------

void GeometryPicker::FieldGotFocus(int index) {
  // White with magenta text marks the box being edited until FieldAtRest restores the resting
  // colours.
  ui::TextBox* box = Box(index);
  ui::SetBackColor(box, draw::kWhite);
  ui::SetForeColor(box, kMagenta);
  // While a box is edited OK is the default button and Cancel is locked; FieldExit unlocks it when
  // the dimension check allows.
  ui::DisableControl(*cancel_);
  ok_->SetDefault(true);
}

void GeometryPicker::FieldKeyDown(int index, int key) {
  int target = -1;
  // Key 38 goes one box back and key 40 one box on, without wrapping. Key 38 does not leave box 6,
  // nor does it leave box 0.
  if (key == 38 && index >= 1 && index <= 5) target = index - 1;
  if (key == 40 && index + 1 < kFields) target = index + 1;
  if (target < 0) return;
  ui::TextBox* next = Box(target);
  // A hidden neighbour ends the move and is not skipped: joint 3 shows boxes 0 to 3 and 6, so key
  // 40 in box 3 stays there.
  if (next->isHidden()) return;
  next->setFocus();
}

// A returned Refusal sends the user back with a beep and a message; nullopt lets the field go.
// LeaveDimensionField judges the text, and this method carries its result to the controls.
std::optional<ui::Refusal> GeometryPicker::FieldExit(int index) {
  std::array<std::string, kFields> texts;
  // Taken before r.shown rewrites any box, so that a refusal can restore exactly what was typed.
  for (int i = 0; i < kFields; ++i) texts[i] = Box(i)->Text();
  DimensionUnits units{state_.display.lengthFactor, state_.display.lengthFormat};
  const DimensionFieldResult r =
      LeaveDimensionField(state_.geometry, index, texts, units, changed_);
  if (r.enableCancel) ui::EnableControl(*cancel_);
  // The entry may have changed other boxes too, so the texts to show come as pairs of index and
  // text and are applied whatever the outcome.
  for (const auto& [i, text] : r.shown) Box(i)->SetText(text);
  if (!r.scfCaption.empty()) DrawScfCaption(r.scfCaption);
  switch (r.outcome) {
    case DimensionExit::Refused: {
      ui::Refusal refusal;
      refusal.beep = true;
      refusal.message = rt::Question{kDimensionRefusal, kDimensionRefusalTitle, rt::Buttons::Ok,
                                     rt::Icon::Critical, 1};
      refusal.restoreText = texts[index];  // the field keeps the refused text
      return refusal;
    }
    case DimensionExit::ToPicture:
      picture_->setFocus();
      return std::nullopt;
    default:
      FieldAtRest(index);
      return std::nullopt;
  }
}

void GeometryPicker::FieldAtRest(int index) {
  ui::TextBox* box = Box(index);
  ui::SetBackColor(box, static_cast<draw::Color>(state_.display.geometryColour));
  ui::SetForeColor(box, draw::kBlack);
  // The width the field had when the picker opened, for the text it now holds.
  box->resize(static_cast<int>(picture_->WidthToPixels(FieldWidth(box->Text().size()))),
              box->height());
  box->SetSelStart(1);
}

void GeometryPicker::DrawScfCaption(const std::string& caption) {
  const auto colour = static_cast<draw::Color>(state_.display.geometryColour);
  // Paints over the old caption with the background colour first. FieldExit can change the caption
  // without redrawing the sketch, and the new words would otherwise be printed across the old
  // ones. The coordinates are units of the sketch, not pixels.
  picture_->Line(240, 126, 300, 120, colour, draw::LineKind::FilledBox);
  picture_->MoveTo(240, 126);
  picture_->SetFontName("Microsoft Sans Serif");
  picture_->SetForeColor(draw::kBlack);
  picture_->Print(caption);
}

// ---- OK, Cancel and the list -------------------------------------------------------------------

void GeometryPicker::ListClick() {
  ComponentGeometry& g = state_.geometry;
  const std::optional<float> ratio = TRiRatioOfPosition(g.shownCylinderCrack, list_->ListIndex());
  // Without a ratio for this position, both the stored ratio and box 0 stay as they are.
  if (!ratio) return;
  g.tRiRatio = *ratio;
  // Thickness over ratio gives the radius: 10 at 0.2 shows 50 with a length factor of 1. Just the
  // ratio is stored here; Ok hands the list position to the commit.
  Box(0)->SetText(rt::Format(g.thickness[g.shownCategory] / g.tRiRatio *
                                 state_.display.lengthFactor,
                             state_.display.lengthFormat));
}

void GeometryPicker::Ok() {
  ComponentGeometry& g = state_.geometry;
  // -1 tells the commit that no t/Ri entry applies. A real position is kept so that the list opens
  // on it next time.
  const int position = g.shownCategory == category::kCylinder ? list_->ListIndex() : -1;
  if (position >= 0) g.tRiIndex = static_cast<std::int16_t>(position);
  const bool jointOrSpecimen =
      g.shownCategory == category::kWeldedJoint || g.shownCategory == category::kStandard;
  const bool wasJointOrSpecimen =
      g.category == category::kWeldedJoint || g.category == category::kStandard;
  // Joints and specimens neglect the residual stress, so a pending one would be lost. The question
  // comes on entering this group, from a plate to a welded joint for example, not on changing
  // between a joint and a specimen.
  if (jointOrSpecimen && state_.problem.pending.residualStress == engine::option::kAccount &&
      !wasJointOrSpecimen) {
    Beep();
    const rt::Answer answer =
        prompter_.Ask({"Problem Definition will be changed...", "  Crack Geometry",
                       rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    // Nothing has been stored yet: the list position is kept for cylinders alone, and this
    // question concerns joints and specimens. A refusal therefore leaves the picker as it was.
    if (answer != rt::Answer::Ok) return;
  }
  panel_.Close();
  // Runs while g.category is still the old category and g.shownCategory the new one; after the
  // commit below that difference is gone.
  panel_.CommitCategoryOptions();
  // From here on g.category is the new category, and the labels, loading units and menus below are
  // derived from it.
  const std::string suffix = CommitShownGeometry(g, position, state_.mcs, state_.crack);
  state_.tables.relativeCoordinate = RelativeCoordinateLabel(g);
  state_.tables.relativeCoordinateShort = suffix;
  redraws_.DrawCrackGeometry();
  redraws_.SetRelativeCoordinate(suffix);
  ApplyLoadingUnits(state_, redraws_);
  redraws_.RedrawLoadingWindows();
  const bool crackLoading = g.category == category::kPlate || g.category == category::kCylinder ||
                            g.category == category::kEmbedded;
  mainMenus_.EnableCrackLoadingMenu(crackLoading);
  if (crackLoading) redraws_.DrawCrackLoading();
  show_->hide();
  show_->setWindowModality(Qt::NonModal);
  mainMenus_.EnableDefineProblem();

  // The data box shows the crack sizes the limits may have moved.
  const auto& d = state_.display;
  // In mode 0 the final value is a crack size in display units; otherwise it is the given life,
  // unscaled and in scientific form.
  const std::string finalText =
      state_.problem.finalLifeMode == 0
          ? rt::Format(state_.crack.finalCrack * d.lengthFactor, d.lengthFormat)
          : rt::Format(state_.problem.givenLife, "0.0##E+##");
  redraws_.ShowCrackSizes(
      rt::Format(state_.mcs.nominalInitialCrack * d.lengthFactor, d.lengthFormat), finalText);
  // Results at hand belong to the geometry before the commit, so their printing is switched off
  // while the Run menu is released for a new run.
  mainMenus_.DisableResultPrints();
  mainMenus_.ReleaseRunMenu();
  if (g.category == category::kWeldedJoint || g.category == category::kStandard) {
    mainMenus_.UntickLoadingDisplayItems();
  }

  // Pointers and tip of the loading pictures: they answer a right click only where a crack
  // loading or a residual stress can be shown.
  redraws_.SetLoadingPictureClicks(LoadingPictureClicksAfterCommit(state_, crackLoading), true);

  // The loading quarter shows the crack loading of the new geometry, or the spectrum of one
  // that has none.
  const bool dnVisible = redraws_.GrowthRateWindowShown();
  if (state_.problem.target > 3 || state_.ui.loadingReady) {
    if (dnVisible) mainMenus_.ReleaseRunMenu();
    // The loading quarter changes if the growth-rate window is up with a target above 3, or if the
    // crack loading window is already up. With target 2, loading ready and just the growth-rate
    // window up, it is left alone.
    if ((dnVisible && state_.problem.target > 3) || redraws_.CrackLoadingWindowShown()) {
      if (crackLoading) {
        redraws_.DrawCrackLoading();
      } else {
        redraws_.DrawLoadingSpectrum();
      }
      redraws_.ShowCrackLoadingWindow(crackLoading);
    }
  }
  if (dnVisible) redraws_.ShowDataBox();
  mainMenus_.DisableResultPrints();
}

void GeometryPicker::AcceptRandomVariable() {
  const requests::DistributionChoice chosen = randomVariable_->ShownDistribution();
  geometry::AcceptRandomVariable(state_.mcs, chosen.ticked, chosen.xMinText, chosen.xMaxText);
  // The stored type counts from one below the selector, so type 0 selects entry 1. It is read
  // after the acceptance, which may have changed it.
  randomVariable_->SelectDistributionType(state_.mcs.slots[state_.mcs.randIndex].type + 1);
  // The caption as the accepted type left it.
  const std::string tag = DistributionTagOf(randomVariable_->ShownDistribution().caption);

  // Two properties of the window name the tag that the random-variable page was opened for. Their
  // strings must match the groups below exactly; another name sets no tag.
  const std::string group = show_->property("randData").toString().toStdString();
  const int index = show_->property("randIndex").toInt();
  using requests::TagGroup;
  if (group == "Material Data") {
    // Material indexes up to 4 go to the analysis marks. Index 5 goes to the material inputs, and
    // 6 or above does so just while the database edit is chosen.
    if (index <= 4) {
      redraws_.SetAnalysisMark(index, tag);
    } else if (index < 6 || dataServices_->DatabaseEditChosen()) {
      inputs_.SetDistributionTag(TagGroup::kMaterial, index, tag);
    }
  } else if (group == "Loading Data") {
    // One distribution serves the whole loading, so all four tags change together and the index is
    // not used.
    for (int i = 0; i < 4; ++i) inputs_.SetDistributionTag(TagGroup::kLoading, i, tag);
  } else if (group == "Crack Geometry") {
    inputs_.SetDistributionTag(TagGroup::kCrack, index, tag);
  } else if (group == "Component Geometry") {
    inputs_.SetDistributionTag(TagGroup::kComponent, 0, tag);
  }
  if (group == "Component Geometry") {
    ShowGeometryWindow();
    // Must follow ShowGeometryWindow, which enables Cancel. With the distribution already
    // accepted, the picker is left by OK until a field exit enables Cancel again.
    ui::DisableControl(*cancel_);
  } else {
    show_->hide();
    show_->setWindowModality(Qt::NonModal);
    main_->show();
  }
  mainMenus_.ReleaseRunMenu();
  if (materialDatabase_.Shown()) materialDatabase_.OfferExit();
  // The material window's C follows: shown from the correlation and locked when it depends on
  // n, typed again otherwise.
  // The display factor of C for the material's own exponent: the shared factor of the display
  // settings is the one of whichever exponent another window showed last.
  const GrowthConstantField c = AcceptedGrowthConstant(
      state_.mcs, state_.material.coefficient, state_.material.exponent,
      shell::GrowthConstantFactor(state_.display, state_.material.exponent));
  inputs_.ShowGrowthConstant(c.text, c.locked);
  // Has to come after the tags above: for material index 0 it replaces the tag just written to the
  // same mark.
  if (c.resetConstantTag) redraws_.SetAnalysisMark(0, "{\u2013}");
  randomVariable_->RandomVariableClosed(true);
}

void GeometryPicker::Cancel() {
  // The random-variable panel goes back to the picker only when the picker opened it; from the
  // main window's tags it closes the window like the picker's own Cancel.
  const bool randomVariable = views_.randomVariableFrame.isVisible();
  // The visibility of the frame was read before the window is hidden, because Qt reports a child
  // of a hidden window as not visible and the closing call at the end would then be missed.
  if (randomVariable && show_->property("randData").toString() == "Component Geometry") {
    ShowGeometryWindow();
    randomVariable_->RandomVariableClosed(false);
    return;
  }
  show_->hide();
  show_->setWindowModality(Qt::NonModal);
  // Back to an open geometry panel the Run menu stays disabled, as long as the panel is open.
  const bool panelOpen = panel_.IsOpen();
  if (!panelOpen) mainMenus_.ReleaseRunMenu();
  loadingDatabase_->DefaultToClose();
  if (panelOpen) {
    panel_.FocusCancel();
  }
  // False reports a cancelled page, where AcceptRandomVariable passes true.
  if (randomVariable) randomVariable_->RandomVariableClosed(false);
}

}  // namespace kavro::geometry::ui
