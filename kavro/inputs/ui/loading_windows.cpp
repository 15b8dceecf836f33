/*
 * Creates and runs the labels and edit boxes on the four loading pictures and keeps them in step
 * with the program's state. Build makes the controls hidden, and BuildFields then finds them by
 * name and gives each box callbacks that test a value, store it in the state and refresh the
 * window. A draw method lets the diagram code paint the picture and fill diagram_ with texts,
 * places and visibility, which Apply copies to the controls. Label clicks change modes in the
 * state and go through the same draw methods.
 */
#include "kavro/inputs/ui/loading_windows.h"

#include "kavro/inputs/domain_rules.h"

#include "kavro/diagrams/crack_loading_diagram.h"
#include "kavro/layout/input_window_places.h"

#include <QEvent>
#include <QFontMetrics>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"

namespace kavro::inputs {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

constexpr draw::Color kDarkBlue = draw::Rgb(0, 0, 192);

// The picture each control sits on.
struct ControlPlace {
  const char* name;
  const char* picture;
  bool textBox;
};
// Build makes one control for each row, a text box where the flag is true and a label otherwise,
// as a child of the named picture. A picture name that Picture does not know makes construction
// throw.
constexpr ControlPlace kControls[] = {
    {"SHSmax", "Pic_Hist", false},        {"SHscal(0)", "Pic_Hist", false},
    {"SHscalt(0)", "Pic_Hist", true},     {"load_distr(0)", "Pic_Hist", false},
    {"SSmax(0)", "Pic_Spectr", false},    {"SSmaxt(0)", "Pic_Spectr", true},
    {"SSrng(0)", "Pic_Spectr", false},    {"SSmean(0)", "Pic_Spectr", false},
    {"SSmeant(0)", "Pic_Spectr", true},   {"SSmse(0)", "Pic_Spectr", false},
    {"SSNt", "Pic_Spectr", true},         {"SHscal(1)", "Pic_Spectr", false},
    {"load_distr(1)", "Pic_Spectr", false}, {"SSmax(1)", "Pic_Distr", false},
    {"SSmaxt(1)", "Pic_Distr", true},     {"SSrng(1)", "Pic_Distr", false},
    {"SSmean(1)", "Pic_Distr", false},    {"SSmeant(1)", "Pic_Distr", true},
    {"SSmse(1)", "Pic_Distr", false},     {"SHscal(2)", "Pic_Distr", false},
    {"load_distr(2)", "Pic_Distr", false}, {"CLO(0)", "Pic_CLO", false},
    {"CLOt(0)", "Pic_CLO", true},         {"CLO(1)", "Pic_CLO", false},
    {"CLOt(1)", "Pic_CLO", true},         {"CLO(2)", "Pic_CLO", false},
    {"CLOt(2)", "Pic_CLO", true},         {"SHscal(3)", "Pic_CLO", false},
    {"load_distr(3)", "Pic_CLO", false},
};

std::string IndexName(const char* name, int index) { return ui::ControlName(name, index); }


}  // namespace

// Places the frame within its parent and then the picture within the frame, all in twips. A frame
// without a parent keeps its place, but its picture is still laid out.
void PlaceInputFrame(QWidget* frame, QWidget* picture, bool rightHalf, float verticalFactor) {
  if (frame == nullptr || picture == nullptr) return;
  if (QWidget* parent = frame->parentWidget()) {
    const double sw = ui::PixelsToTwips(parent->width());
    const double sh = ui::PixelsToTwips(parent->height());
    ui::ApplyGeometry(frame, layout::InputWindowPlace(sw, sh, rightHalf));
  }
  // Read only now, because the call above may have resized the frame and the picture's place
  // depends on the new size.
  const double fw = ui::PixelsToTwips(frame->width());
  const double fh = ui::PixelsToTwips(frame->height());
  ui::ApplyGeometry(picture, layout::InputWindowPicturePlace(fw, fh, verticalFactor));
}

LoadingWindows::LoadingWindows(FieldWindow window, const LoadingWindowViews& views,
                               requests::InputWindows& redraws)
    : QObject(window.window), window_(window), views_(views), redraws_(redraws) {
  Build();
  BuildFields();
}

QWidget* LoadingWindows::Find(const std::string& name) const {
  return ui::FindControl(*window_.window, name);
}

// An unknown name throws here, while Field answers null for a name it does not hold, so callers of
// Field have to test the result.
ui::PictureBox* LoadingWindows::Picture(const std::string& name) const {
  if (name == "Pic_Hist") return views_.historyPicture;
  if (name == "Pic_Spectr") return views_.spectrumPicture;
  if (name == "Pic_Distr") return views_.distributionPicture;
  if (name == "Pic_CLO") return views_.crackLoadingPicture;
  throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                         "Not a picture of the loading windows: " + name);
}

ValueField* LoadingWindows::Field(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

void LoadingWindows::Build() {
  // The pictures the controls lie in, each looked up once (the controls made here do not take
  // their names).
  std::map<std::string, QWidget*> pictures;
  for (const ControlPlace& c : kControls) {
    auto [at, isNew] = pictures.try_emplace(c.picture, nullptr);
    if (isNew) at->second = Picture(c.picture);
    QWidget* picture = at->second;
    QWidget* control = nullptr;
    if (c.textBox) {
      auto* box = new ui::TextBox(picture, c.name);
      ui::SetFont(box, "Microsoft Sans Serif", 9);
      ui::SetHeight(box, layout::kInputValueBoxHeight);
      control = box;
    } else {
      auto* label = new ui::Label(picture, c.name, "");
      ui::SetFont(label, "Microsoft Sans Serif", 9);  // before the autosize that measures it
      label->SetAutoSize(true);
      control = label;
    }
    // Nothing shows until a drawing has decided which controls it needs; Apply then sets the
    // visibility from diagram_.
    control->hide();
  }
  // The labels size themselves to their captions: the drawers measure them with their font.
  diagram_.labelWidth = [this](const std::string& name, const std::string& text) -> double {
    // The label's font is read at each call, so a font size set later by Apply counts in the next
    // measurement. Qt measures in pixels and the diagrams work in twips, hence the conversion.
    const QWidget& w = Need(name);
    return ui::PixelsToTwips(QFontMetrics(w.font()).horizontalAdvance(QString::fromStdString(text)));
  };
  const State& s = window_.state;
  (void)s;

  Need<ui::Label>("SHSmax").Click = [this] { ExtremesClick(); };
  Need<ui::Label>("SHscal(0)").Click = [this] { ScaleLabelClick(); };
  // Index 0 is the spectrum window and index 1 the distribution window; the handlers keep the
  // index by value because they run long after the loop.
  for (int i = 0; i < 2; ++i) {
    Need<ui::Label>(IndexName("SSrng", i)).Click = [this, i] { RangeToggleClick(i); };
    Need<ui::Label>(IndexName("SSmean", i)).Click = [this, i] { MeanToggleClick(i); };
  }
  connect(views_.crackLoadingPicture, &ui::PictureBox::mouseUp, this,
          [this](int button, int, double, double) {
            if (button == 1) CrackLoadingPictureClick();
          });
}

// The colour under the top-level and mean boxes: the background of their own window (the
// spectrum picture for index 0, the distribution picture for index 1).
shell::ColourValue LoadingWindows::PictureColour(int index) const {
  return static_cast<shell::ColourValue>(
      ui::BackColor(index == 0 ? views_.spectrumPicture : views_.distributionPicture));
}

// Factor from a stored value to the displayed one. This method, QuantityUnit and QuantityWord make
// the same test on the category, so that number, unit and word agree: a load for the standard
// category, the loading's own quantity otherwise. A change to one test has to be made in all
// three.
double LoadingWindows::QuantityFactor() const {
  const State& s = window_.state;
  return s.geometry.category == geometry::category::kStandard ? s.display.loadFactor
                                                              : s.loading.displayFactor;
}
std::string LoadingWindows::QuantityUnit() const {
  const State& s = window_.state;
  return s.geometry.category == geometry::category::kStandard ? s.display.loadCaption
                                                              : s.loading.unitCaption;
}
std::string LoadingWindows::QuantityWord() const {
  const State& s = window_.state;
  return s.geometry.category == geometry::category::kStandard ? "Load " : s.loading.quantity;
}

// Derives the extremes from range and mean. In mode 2 mean is the midpoint: range 300 and mean 30
// give 150 + 30 = 180 and 30 - 150 = -120. In mode 1 mean holds the minimum: the same numbers give
// 330 and 30. rangeMode has to be 1 or 2, since it is the divisor.
void LoadingWindows::SetExtremes() {
  loading::SelectedLoading& ld = window_.state.loading;
  const float q = static_cast<float>(ld.rangeMode);
  float smax = ld.range / q + ld.mean;
  float smin = ld.mean + (ld.range / q) * (1.0f - q);
  // A negative range turns the two round: range -300 and mean 30 in mode 2 give -120 and 180,
  // which are swapped so that smax is the larger.
  if (smax < smin) std::swap(smax, smin);
  ld.smax = smax;
  ld.smin = smin;
}

void LoadingWindows::BuildFields() {
  BuildScaleField();
  for (int i = 0; i < 2; ++i) BuildSpectrumFields(i);
  BuildBlockVolumeField();
  BuildCrackLoadingFields();
  // The history caption at k = 1 while k is edited.
  ui::RequireControl(*window_.window, "SHscalt(0)").installEventFilter(this);
  // Comes last because it looks up the fields the calls above have stored in fields_.
  LinkFieldNeighbours();
}

// Scaling factor k of the history.
void LoadingWindows::BuildScaleField() {
  State& s = window_.state;
  ui::TextBox* b = &ui::RequireControl<ui::TextBox>(*window_.window, "SHscalt(0)");
  ValueFieldOptions o;
  const FieldMessage m1{IncorrectData("(|RSF| to big)"), " Scaling Factor (RSF)"};
  o.rule.single = true;
  o.rule.test = [&s, m1](double k) -> std::optional<FieldMessage> {
    const int r = loading::RecordIndex(s.loading);
    // The record is looked up at each test, so the limits are those of the history selected at
    // that moment, not at construction. The store callback does the same.
    if (inputs::ScalingFactorOutside(k, s.loadingDatabase.historyMax[r],
                                     s.loadingDatabase.historyMin[r])) {
      return m1;
    }
    return std::nullopt;
  };
  o.rule.unreadable = m1;
  o.stored = [&s] { return s.loading.scaleFactorHigh; };
  o.store = [&s](double v) {
    const float k = static_cast<float>(v);
    const int r = loading::RecordIndex(s.loading);
    // One entered k replaces the low, high and current factors together, so a span between low and
    // high collapses to a single value.
    s.loading.scaleFactor = s.loading.scaleFactorLow = s.loading.scaleFactorHigh = k;
    float smax = k * s.loadingDatabase.historyMax[r];
    float smin = k * s.loadingDatabase.historyMin[r];
    // A negative k turns the history over: with a maximum of 200, a minimum of -50 and k = -2 the
    // products are -400 and 100, and the swap makes smax 100 and smin -400.
    if (k < 0) std::swap(smax, smin);
    s.loading.smax = smax;
    s.loading.smin = smin;
  };
  o.echoMask = "##0.0##";
  o.picture = views_.historyPicture;
  o.visibleOnly = true;
  o.windowColour = [&s] { return s.display.loadingColour; };
  o.printLock = true;
  o.update = [this, &s, b] {
    const float k = s.loading.scaleFactor;
    // For k of zero or more only the caption of the extremes is rewritten. A negative k exchanges
    // the roles of maximum and minimum, and the whole history is drawn again.
    if (k >= 0) {
      ShowHistoryExtremes();
    } else {
      DrawHistory();
    }
    const bool probabilistic = s.problem.analysisKind == engine::analysis_kind::kProbabilistic;
    // In a probabilistic analysis the box reads 1.0 while the state keeps k; eventFilter puts the
    // stored k back into the box when it takes the focus.
    b->SetText(rt::Format(probabilistic ? 1.0 : k, "##0.0##"));
    ui::SetForeColor(b, kDarkBlue);
    // Otherwise box and label go away once the value is taken, and ExtremesClick can bring them
    // back for the next edit.
    if (!probabilistic) {
      b->hide();
      Need("SHscal(0)").hide();
    }
  };
  fields_["SHscalt(0)"] = new ValueField(window_, b, std::move(o));
}

// The top-level and mean boxes of the spectrum (index 0) and distribution (index 1) windows.
void LoadingWindows::BuildSpectrumFields(int i) {
  State& s = window_.state;
  // Range or amplitude of the top level.
  {
    ui::TextBox* b = &ui::RequireControl<ui::TextBox>(*window_.window, IndexName("SSmaxt", i));
    ValueFieldOptions o;
    o.rule.single = true;
    o.rule.displayFactor = [this] { return QuantityFactor(); };
    // The box holds range / rangeMode, so the value is multiplied back before the limits are
    // tested: an amplitude of 150 in mode 2 is tested as a range of 300. The title names whichever
    // of the two is being entered.
    o.rule.test = [this, &s](double v) -> std::optional<FieldMessage> {
      const std::optional<std::string> broken =
          inputs::LoadingRangeOutside(v * s.loading.rangeMode);
      if (!broken) return std::nullopt;
      const std::string title =
          QuantityWord() + (s.loading.rangeMode == 1 ? "Range" : "Amplitude");
      return FieldMessage{IncorrectData(*broken), title};
    };
    o.rule.unreadable = {IncorrectData(" (SS = 0)"), QuantityWord() + "Amplitude"};
    // Any positive range a single-precision value holds.
    o.rule.range = [this, &s] {
      return " (0 < SS <= " +
             rt::Format(static_cast<double>(std::numeric_limits<float>::max()) *
                            QuantityFactor() / s.loading.rangeMode,
                        "0.0##E+##") +
             ")";
    };
    o.stored = [&s] { return s.loading.rangeHigh / s.loading.rangeMode; };
    // Takes the value in the box's terms and keeps the full range: 150 in mode 2 stores 300 in
    // range and rangeHigh. rangeLow is not touched. SetExtremes has to follow the new range, since
    // it computes smax and smin from it.
    o.store = [this, &s](double v) {
      const float range = static_cast<float>(v) * static_cast<float>(s.loading.rangeMode);
      s.loading.range = s.loading.rangeHigh = range;
      SetExtremes();
      // The reference stress of the crack loading follows the edit as the value shown in the box:
      // 300 / 2 = 150 in mode 2, and the full range in mode 1.
      s.tables.crackLoadingSref = range / static_cast<float>(s.loading.rangeMode);
    };
    o.echoMask = "####0.0#";
    o.label = &ui::RequireControl<ui::Label>(*window_.window, IndexName("SSmax", i));
    o.windowColour = [this, i] { return PictureColour(i); };
    o.fullMenuLock = false;
    o.printLock = true;
    o.invalidateAllowable = true;
    o.update = [this, i] {
      Need<ui::Label>(IndexName("SSmax", i))
          .SetCaption(rt::Format(QuantityFactor() * window_.state.loading.range /
                                     window_.state.loading.rangeMode,
                                 "####0.0#  ") +
                      QuantityUnit());
      DrawSpectrum();
      // The distribution window shows the same range: it follows its own edit at once.
      if (i == 1) DrawDistribution();
    };
    fields_[IndexName("SSmaxt", i)] = new ValueField(window_, b, std::move(o));
  }
  // Mean or minimum.
  {
    ui::TextBox* b = &ui::RequireControl<ui::TextBox>(*window_.window, IndexName("SSmeant", i));
    ValueFieldOptions o;
    o.rule.single = true;
    o.rule.displayFactor = [this] { return QuantityFactor(); };
    o.rule.unreadable = {IncorrectData(), QuantityWord()};
    o.stored = [&s] { return s.loading.mean; };
    // The same member holds the mean in mode 2 and the minimum in mode 1, so the entry is stored
    // alike in both and SetExtremes reads it according to the mode.
    o.store = [this, &s](double v) {
      s.loading.mean = static_cast<float>(v);
      SetExtremes();
    };
    o.echoMask = "###0.0#";
    o.windowColour = [this, i] { return PictureColour(i); };
    o.invalidateAllowable = true;
    o.finalCrackRefresh = false;
    o.update = [this, i, &s, b] {
      const double f = QuantityFactor();
      const std::string caption = std::string(s.loading.rangeMode == 1 ? "Min. " : "Mean ") +
                                  QuantityWord() + " =  " +
                                  rt::Format(s.loading.mean * f, "###0.0#  ") + QuantityUnit();
      Need<ui::Label>(IndexName("SSmean", i)).SetCaption(caption);
      // The printed window reads the label and the box from the windows' state.
      diagram_.Box(IndexName("SSmean", i)).text = caption;
      // Apply writes the texts of diagram_ over the controls, so the label, the box and their
      // copies in diagram_ have to agree after an edit.
      diagram_.Box(IndexName("SSmeant", i)).text = b->Text();
      // A leading minus sign counts as half a character. The text -12.5 has five characters and
      // counts as 4.5, which gives 405 twips at a horizontal factor of 1.
      const double chars = static_cast<double>(b->Text().size()) - (s.loading.mean < 0 ? 0.5 : 0);
      FitBoxWidth(b, chars * 90 * s.display.horizontalFactor);
    };
    fields_[IndexName("SSmeant", i)] = new ValueField(window_, b, std::move(o));
  }
}

// Block volume of a history or constant loading integrated block by block.
void LoadingWindows::BuildBlockVolumeField() {
  State& s = window_.state;
  ui::TextBox* b = &ui::RequireControl<ui::TextBox>(*window_.window, "SSNt");
  ValueFieldOptions o;
  // The message names the bounds as the box applies them: both are accepted.
  const FieldMessage m{IncorrectData("(" + std::to_string(loading::kFewestBlockCycles) +
                                     " <= n <= " + std::to_string(loading::kMostBlockCycles) +
                                     ")"),
                       "Block Volume"};
  o.rule.test = [m](double n) -> std::optional<FieldMessage> {
    if (n >= loading::kFewestBlockCycles && n <= loading::kMostBlockCycles) return std::nullopt;
    return m;
  };
  o.rule.unreadable = m;
  o.stored = [&s] { return static_cast<double>(s.loading.blockCycles); };
  // Nearest whole number, a half to the even neighbour.
  o.store = [&s](double n) { s.loading.blockCycles = static_cast<std::int32_t>(std::nearbyint(n)); };
  o.echoMask = "######0";
  o.restoreOnlyAccepted = true;  // a count outside the box's range is not shown again
  o.picture = views_.spectrumPicture;
  o.visibleOnly = true;
  // No ready test; a box handed on to the spectrum picture takes no lock and no highlight.
  o.readyTest = false;
  // The box takes part only when growthMode is 2 and the loading is not a spectrum; in every other
  // case it is passed over.
  o.passOn = [&s] {
    return s.problem.growthMode != 2 || s.problem.loadingKind == engine::loading_kind::kSpectrum;
  };
  o.passOnEndsEntry = true;
  // A spectrum has its own block: the box's exit does nothing then.
  o.exitIgnored = [&s] { return s.problem.loadingKind == engine::loading_kind::kSpectrum; };
  o.widthFollowsText = true;
  o.twipsPerCharacter = 100;
  o.windowColour = [&s] { return s.display.loadingColour; };
  o.invalidateAllowable = true;
  fields_["SSNt"] = new ValueField(window_, b, std::move(o));
}

// The crack-loading values: S1/Sref, S2/Sref and Sref.
void LoadingWindows::BuildCrackLoadingFields() {
  State& s = window_.state;
  for (int i = 0; i < 3; ++i) {
    ui::TextBox* b = &ui::RequireControl<ui::TextBox>(*window_.window, IndexName("CLOt", i));
    ValueFieldOptions o;
    const FieldMessage m{"Sorry, Data Incorrect!", "Crack Loading"};
    if (i < 2) {
      o.rule.test = [m](double v) -> std::optional<FieldMessage> {
        if (!inputs::RelativeCrackLoadingOutside(v)) return std::nullopt;
        return m;
      };
      // Index of the edited table entry, found at each call because editorCount can change. The
      // first box takes entry 1 and the second the last entry: a count of 5 gives entry 5. A count
      // of 0 gives entry 1, so entry 0 is never used by these boxes.
      const auto point = [&s, i]() -> std::size_t {
        return i == 0 ? 1 : static_cast<std::size_t>(std::max<int>(1, s.tables.editorCount));
      };
      o.stored = [&s, point] { return s.tables.crackLoadingS[point()]; };
      o.store = [this, &s, point](double v) {
        s.tables.crackLoadingS.at(point()) = v;
        // Lets the next left click on the picture redraw it with the new values; see
        // CrackLoadingPictureClick. Editing Sref does not set this mark.
        crackLoadingChanged_ = true;
      };
    } else {
      o.rule.displayFactor = [&s] { return s.display.stressFactor; };
      o.rule.single = true;
      o.rule.test = [m](double v) -> std::optional<FieldMessage> {
        if (!inputs::ReferenceStressOutside(v)) return std::nullopt;
        return m;
      };
      // The residual stress has a reference stress of its own, used from displayChoice 3 upwards.
      // Reading and storing make the same test, so an edit goes back to the value it was shown
      // from.
      o.stored = [&s] {
        return s.tables.displayChoice >= 3 ? s.tables.residualSref : s.tables.crackLoadingSref;
      };
      o.store = [&s](double v) {
        (s.tables.displayChoice >= 3 ? s.tables.residualSref : s.tables.crackLoadingSref) =
            static_cast<float>(v);
      };
    }
    o.rule.unreadable = m;
    o.echoMask = "###0.0##";
    o.label = &ui::RequireControl<ui::Label>(*window_.window, IndexName("CLO", i));
    o.windowColour = [&s] { return s.display.geometryColour; };
    o.invalidateAllowable = true;
    o.finalCrackRefresh = false;
    // Runs after an edit of any of the three boxes, yet fits and captions only the Sref box. Six
    // characters take 27 diagram units, so on a picture 3500 twips wide the box becomes 270 twips
    // wide.
    o.update = [this, &s] {
      auto* sref = &Need<ui::TextBox>("CLOt(2)");
      // 4.5 diagram units per character; the picture spans 350 units across.
      FitBoxWidth(sref, 4.5 * static_cast<double>(sref->Text().size()) *
                            ui::Width(views_.crackLoadingPicture) / 350.0);
      Need<ui::Label>("CLO(2)").SetCaption("Sref =  " + sref->Text() + " " +
                                           s.display.stressCaption);
      redraws_.ShowDataBox();
      redraws_.UpdateCalculate();
    };
    fields_[IndexName("CLOt", i)] = new ValueField(window_, b, std::move(o));
  }
}

// The Up and Down keys of the boxes.
void LoadingWindows::LinkFieldNeighbours() {
  State& s = window_.state;
  // Up and Down of the spectrum and distribution boxes: in the range box they toggle mean and
  // minimum (the Click of SSmean(i)), in the mean box they enter the range box.
  for (int i = 0; i < 2; ++i) {
    ValueField* range = Field(IndexName("SSmaxt", i));
    ValueField* mean = Field(IndexName("SSmeant", i));
    if (range == nullptr || mean == nullptr) continue;
    // MeanToggleClick moves the focus itself, so there is no box to return for entry.
    auto toggle = [this, i]() -> QWidget* {
      MeanToggleClick(i);
      return nullptr;
    };
    range->SetNeighbours(toggle, toggle);
    auto enterRange = [range]() -> QWidget* { return range->box(); };
    mean->SetNeighbours(enterRange, enterRange);
  }
  // The scaling-factor box: Down acts as a Click of its label except for the crack-growth
  // target; Up does nothing.
  if (ValueField* k = Field("SHscalt(0)")) {
    k->SetNeighbours(nullptr, [this, &s]() -> QWidget* {
      if (s.problem.target != engine::target::kCrackGrowth) ScaleLabelClick();
      return nullptr;
    });
  }
  // Up and Down: ring 0, 1, 2 over the crack-loading boxes (a hidden or disabled box is not
  // entered).
  std::vector<ValueField*> ring;
  for (int i = 0; i < 3; ++i)
    if (ValueField* f = Field(IndexName("CLOt", i))) ring.push_back(f);
  // The boxes are linked as a complete ring of three or not at all.
  if (ring.size() == 3) LinkRing(ring);
}

// Acts only when the scaling-factor box gains the focus while ui.ready is 1. The event is then
// handed to the base class, which lets it through, so the box still takes the focus in the normal
// way.
bool LoadingWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->objectName() == "SHscalt(0)" &&
      window_.state.ui.ready == 1) {
    Need<ui::Label>("SHSmax").SetCaption(diagram_.extremesText);
    if (window_.state.problem.analysisKind == engine::analysis_kind::kProbabilistic)
      if (auto* b = qobject_cast<ui::TextBox*>(watched))
        b->SetText(rt::Format(window_.state.loading.scaleFactor, "##0.0##"));
  }
  return QObject::eventFilter(watched, event);
}

// Copies what the last drawing left in diagram_ to the controls of one picture, so it has to run
// after the diagram code. It writes over captions, texts, places and visibility set directly on
// those controls.
void LoadingWindows::Apply(const std::string& pictureName) {
  QWidget* picture = Picture(pictureName);
  const double height = ui::Height(picture);
  for (auto& [name, b] : diagram_.boxes) {
    // diagram_ holds the entries of all four pictures together. Only children of this picture are
    // found, and entries belonging to the others are skipped.
    QWidget* control = picture->findChild<QWidget*>(QString::fromStdString(name));
    if (name == pictureName) control = picture;
    if (control == nullptr) continue;
    if (b.tip) ui::SetToolTipText(control, *b.tip);
    if (b.pointer) ui::SetMousePointer(control, static_cast<ui::MousePointer>(*b.pointer));
    // The entry with the picture's own name supplies only a tip and a mouse pointer; the picture's
    // place is the business of PlaceInputFrame.
    if (control == picture) continue;
    // A size of zero leaves the font as it is, and a text box's width of zero below likewise keeps
    // the present width.
    if (b.fontSize > 0) ui::SetFontSize(control, b.fontSize);
    if (auto* l = qobject_cast<ui::Label*>(control)) {
      l->SetCaption(b.text);
    } else if (auto* t = qobject_cast<ui::TextBox*>(control)) {
      t->SetText(b.text);
      if (b.width > 0) FitBoxWidth(t, b.width);
      if (b.back) ui::SetBackColor(t, *b.back);
    }
    // Diagram heights run upwards from the bottom edge and control positions downwards from the
    // top: in a picture 3000 high, a top of 500 lands at 2500.
    ui::Move(control, b.left, height - b.top);
    control->setEnabled(b.enabled);
    control->setVisible(b.visible);
  }
  // These two controls do not lie on a loading picture, so they are found through the window. When
  // the drawing has set no value, their visibility is left alone.
  if (diagram_.elasticModulusVisible) {
    for (const char* name : {"dN(5)", "dnEt"})
      Need(name).setVisible(*diagram_.elasticModulusVisible);
  }
}

// Reads smax and smin as stored, so the caller has to have updated them first; only the label
// changes and nothing is painted.
void LoadingWindows::ShowHistoryExtremes() {
  const loading::SelectedLoading& l = window_.state.loading;
  const double f = l.displayFactor;
  const std::string& u = l.unitCaption;
  ui::RequireControl<ui::Label>(*window_.window, "SHSmax")
      .SetCaption("Smax = " + rt::Format(l.smax * f, "###0.0# ") + u +
                  ",  Smin = " + rt::Format(l.smin * f, "###0.0# ") + u);
}

ui::Label& LoadingWindows::DistributionTag(int index) const {
  return ui::RequireControl<ui::Label>(*window_.window, IndexName("load_distr", index));
}

void LoadingWindows::TakeDistributionTags() {
  // The tags belong to their labels (start-up, a job and the random-variable panel write them);
  // the drawings place them and print their text.
  for (int i = 0; i < 4; ++i) {
    const std::string name = IndexName("load_distr", i);
    // Without this copy Apply would put an outdated text from diagram_ back on the label.
    diagram_.Box(name).text = Need<ui::Label>(name).Caption();
  }
}

// The order matters here and in the three draw methods below. The frame and picture are placed
// first, then the drawing surface takes the new size, then the diagram is painted and fills
// diagram_, and only then can Apply set the controls.
void LoadingWindows::DrawHistory() {
  TakeDistributionTags();
  ui::PictureBox* p = views_.historyPicture;
  PlaceInputFrame(p->parentWidget(), p, true, window_.state.display.verticalFactor);
  p->SyncToWidgetSize();
  diagram_.shownScaleFactor = window_.state.loading.scaleFactorHigh;
  diagrams::DrawLoadingHistory(*p, window_.state, window_.state.loading.record, diagram_);
  Apply("Pic_Hist");
  p->update();
}

void LoadingWindows::DrawSpectrum() {
  TakeDistributionTags();
  ui::PictureBox* p = views_.spectrumPicture;
  PlaceInputFrame(p->parentWidget(), p, true, window_.state.display.verticalFactor);
  p->SyncToWidgetSize();
  diagrams::DrawLoadingSpectrum(*p, window_.state, window_.state.loading.record, diagram_);
  Apply("Pic_Spectr");
  p->update();
}

void LoadingWindows::DrawDistribution() {
  TakeDistributionTags();
  ui::PictureBox* p = views_.distributionPicture;
  PlaceInputFrame(p->parentWidget(), p, true, window_.state.display.verticalFactor);
  p->SyncToWidgetSize();
  diagrams::DrawLoadingDistribution(*p, window_.state, window_.state.loading.record, diagram_);
  Apply("Pic_Distr");
  p->update();
}

void LoadingWindows::DrawCrackLoading() {
  TakeDistributionTags();
  ui::PictureBox* p = views_.crackLoadingPicture;
  PlaceInputFrame(p->parentWidget(), p, true, window_.state.display.verticalFactor);
  p->SyncToWidgetSize();
  diagrams::DrawCrackLoading(*p, window_.state, diagram_);
  // The frame is not a child of the picture, so Apply cannot reach its caption. It is taken over
  // here, after the drawing has had its turn to set it.
  views_.crackLoading->SetCaption(diagram_.Text("frm_CLO"));
  Apply("Pic_CLO");
  p->update();
}

void LoadingWindows::RedrawSpectrumWindow(int index) {
  if (index == 0)
    DrawSpectrum();
  else
    DrawDistribution();
}

void LoadingWindows::ShowLoadingWindow() {
  State& s = window_.state;
  loading::SelectedLoading& ld = s.loading;
  const bool rangeStudy = s.problem.caseCode == 2 && s.problem.variedParameter == 1;
  if (s.problem.loadingKind == engine::loading_kind::kHistory) {
    DrawHistory();
    views_.history->show();
    for (QWidget* w : {views_.spectrum, views_.distribution}) w->hide();
    if (rangeStudy && std::abs(ld.scaleFactorLow) > std::abs(ld.scaleFactorHigh))
      ld.scaleFactorHigh = ld.scaleFactorLow;
  } else {
    // Constant loadings and spectra share this window; only a history has its own.
    DrawSpectrum();
    views_.spectrum->show();
    for (QWidget* w : {views_.history, views_.distribution}) w->hide();
    if (rangeStudy && std::abs(ld.rangeLow) > std::abs(ld.rangeHigh)) ld.rangeLow = ld.rangeHigh;
  }
}

void LoadingWindows::ShowHistoryOrSpectrum(bool history) {
  views_.history->setVisible(history);
  views_.spectrum->setVisible(!history);
}

void LoadingWindows::HideDistributionWindow() { views_.distribution->hide(); }

void LoadingWindows::DrawSelectedLoading() {
  if (window_.state.problem.loadingKind == engine::loading_kind::kHistory) DrawHistory();
  else DrawSpectrum();
}

void LoadingWindows::RedrawAfterGeometryCommit() {
  const int kind = window_.state.problem.loadingKind;
  if (kind == engine::loading_kind::kHistory) return;  // SHSmax only
  DrawSpectrum();
  // A constant loading needs only the spectrum window drawn again, while a spectrum also has a
  // distribution.
  if (kind == engine::loading_kind::kSpectrum) DrawDistribution();
}

void LoadingWindows::ShowRunLoadingWindow() {
  const int target = window_.state.problem.target;
  const int category = window_.state.geometry.category;
  // For these two targets a plate or cylinder is shown by its crack loading; every other
  // combination shows the loading window of its kind.
  if ((target == engine::target::kCriticalCrack || target == engine::target::kKaDiagram) &&
      (category == geometry::category::kPlate || category == geometry::category::kCylinder)) {
    DrawCrackLoading();
    views_.crackLoading->show();
    return;
  }
  ShowLoadingWindow();
}

bool LoadingWindows::CrackLoadingShown() const { return views_.crackLoading->isVisible(); }

bool LoadingWindows::Shown(Window window) const {
  switch (window) {
    case Window::kSpectrum: return views_.spectrum->isVisible();
    case Window::kDistribution: return views_.distribution->isVisible();
    case Window::kHistory: return views_.history->isVisible();
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case Window::kCrackLoading: break;
  }
  return CrackLoadingShown();
}

void LoadingWindows::ShowCrackLoading(bool crackLoading) {
  views_.crackLoading->setVisible(crackLoading);
  views_.spectrum->setVisible(!crackLoading);
}

void LoadingWindows::SetPictureClicks(requests::LoadingPictureClicks clicks, bool tip) {
  using requests::LoadingPictureClicks;
  QWidget& crackLoading = *views_.crackLoadingPicture;
  // This choice sets the pointer of the crack-loading picture alone, and the other three keep what
  // an earlier call gave them. The other choices set all four pictures alike.
  if (clicks == LoadingPictureClicks::kCrackLoading) {
    ui::SetMousePointer(&crackLoading, ui::MousePointer::Cross);
  } else {
    const ui::MousePointer pointer = clicks == LoadingPictureClicks::kAll
                                         ? ui::MousePointer::Cross
                                         : ui::MousePointer::Default;
    for (QWidget* picture : {views_.crackLoadingPicture, views_.distributionPicture,
                             views_.historyPicture, views_.spectrumPicture}) {
      ui::SetMousePointer(picture, pointer);
    }
  }
  if (!tip) return;
  // The tip is offered only while clicks are answered, and a tipTexts of 1 suppresses it.
  const bool answers =
      clicks != LoadingPictureClicks::kNone && window_.state.display.tipTexts != 1;
  ui::SetToolTipText(&crackLoading, answers ? "Right click to change the display" : "");
}

void LoadingWindows::RangeToggleClick(int index) {
  loading::SelectedLoading& ld = window_.state.loading;
  // Changes how the range is shown, not the range itself: a range of 300 reads 300 in mode 1 and
  // 150 in mode 2. The step from 1 to 2 needs a positive range; with zero or less the mode stays
  // at 1.
  if (ld.rangeMode == 2)
    ld.rangeMode = 1;
  else if (ld.rangeMode == 1 && ld.range > 0)
    ld.rangeMode = 2;
  RedrawSpectrumWindow(index);
  redraws_.HideResultLine();
  if (window_.mainMenus != nullptr) {
    for (auto item : {requests::MainMenuItem::kPrintScreen, requests::MainMenuItem::kPrintSummary})
      window_.mainMenus->EnableMainMenuItem(item, false);
  }
}

// Switches between midpoint and minimum without moving the extremes. With range 300, smax 180 and
// smin -120, mode 2 holds a mean of 30; the switch to mode 1 stores -120, and SetExtremes would
// again give 180 and -120. This works only while smax and smin are up to date, which is why the
// range and mean edits call SetExtremes.
void LoadingWindows::MeanToggleClick(int index) {
  loading::SelectedLoading& ld = window_.state.loading;
  if (ld.rangeMode == 1) {
    ld.rangeMode = 2;
    ld.mean = (ld.smax + ld.smin) / 2;
  } else {
    ld.rangeMode = 1;
    ld.mean = ld.smin;
  }
  // The mode and mean have already changed by now; a hidden label only means that there is no box
  // to show and nothing to redraw.
  if (!Need(IndexName("SSmean", index)).isVisible()) return;
  ValueField* field = Field(IndexName("SSmeant", index));
  if (field != nullptr) field->box()->show();
  RedrawSpectrumWindow(index);
  // The focus is given after the redraw, because Apply sets the visibility and enabled state of
  // the box.
  if (field != nullptr) field->box()->setFocus();
}

void LoadingWindows::ExtremesClick() {
  State& s = window_.state;
  // Taking the focus to the picture first makes the later setFocus on the box a real change of
  // focus, so the FocusIn handling in eventFilter runs even if the box had the focus before.
  views_.historyPicture->setFocus();
  Need<ui::Label>("SHSmax").SetCaption(diagram_.extremesText);
  if (s.loading.scaleFactor < 0) {
    // Drawn once at k = 1, k restored afterwards.
    const float k = s.loading.scaleFactor;
    // Saved along with k and put back after the drawing, so the temporary k = 1 leaves none of the
    // three changed in the state.
    const float smax = s.loading.smax, smin = s.loading.smin;
    s.loading.scaleFactor = 1.0f;
    DrawHistory();
    s.loading.scaleFactor = k;
    s.loading.smax = smax;
    s.loading.smin = smin;
    // Set a second time, because the drawing at k = 1 may have renewed the text that was shown
    // above.
    Need<ui::Label>("SHSmax").SetCaption(diagram_.extremesText);
  }
  auto* box = &Need<ui::TextBox>("SHscalt(0)");
  // Only a deterministic crack-growth analysis brings the label and box up here. In other cases
  // the box is entered below only if it is already visible.
  if (s.problem.target == engine::target::kCrackGrowth &&
      s.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    auto& label = Need<ui::Label>("SHscal(0)");
    label.SetCaption("Scaling Factor = ");
    label.show();
    box->show();
    ui::SetBackColor(box, static_cast<draw::Color>(s.display.loadingColour));
    box->SetText(rt::Format(s.loading.scaleFactor, "##0.0##"));
  }
  if (box->isVisible()) box->setFocus();
  redraws_.HoldCalculate();
}

void LoadingWindows::ScaleLabelClick() {
  if (window_.state.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    ExtremesClick();
  } else {
    // Entering the box is enough, since eventFilter then puts the caption of the extremes on show.
    Need("SHscalt(0)").setFocus();
  }
}

// Does nothing until a value of the first two crack-loading boxes has been stored. The saved
// display choice is brought back before the redraw, so the edited crack loading is drawn, and
// clearing the mark keeps further clicks from drawing it again.
void LoadingWindows::CrackLoadingPictureClick() {
  if (!crackLoadingChanged_) return;
  window_.state.tables.displayChoice = window_.state.tables.savedDisplayChoice;
  redraws_.DrawCrackLoading();
  crackLoadingChanged_ = false;
}

}  // namespace kavro::inputs
