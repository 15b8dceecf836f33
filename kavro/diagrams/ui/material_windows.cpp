/*
 * Runs two windows for material data, the da/dN growth curve and the cyclic curve, each a picture
 * with labels and text boxes standing on it. A box is bound to a ValueField, whose options say how
 * a typed number is tested, converted, stored in the shared State and followed by an update.
 * Redraw then draws the sketch from the State and moves and refills the controls from the places
 * the drawing returns. Controls must exist before the fields that point to them, and fields before
 * they are linked for Up and Down. DrawOn sends the same sketch to another target without placing
 * the controls again.
 */
#include "kavro/diagrams/ui/material_windows.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/growth_law_table.h"
#include "kavro/inputs/domain_rules.h"
#include "kavro/inputs/growth_segments.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/inputs/strain_loading.h"
#include "kavro/layout/material_windows_layout.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"

namespace kavro::diagrams::ui {

namespace pui = platform::ui;
namespace rt = platform::runtime;
using inputs::FieldMessage;
using inputs::ValueField;
using inputs::ValueFieldOptions;

namespace {

// The answer comes from the law's entry in the table, so this window keeps no list of its own of
// the laws that have segments.
bool MultiSegment(int law) { return engine::GrowthLaw(law).segmented; }

// "Sorry, Data Incorrect! " with its trailing blank and the condition (or nothing) after it.
std::string Incorrect(const std::string& condition) {
  return "Sorry, Data Incorrect! " + condition;
}

pui::Label* MakeLabel(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* l = new pui::Label(parent, name, caption);
  // The font first: an autosized label measures its caption again at each font change.
  pui::SetFont(l, "MS Sans Serif", 8.25);
  l->SetAutoSize(true);
  l->SetBackStyle(0);
  return l;
}

// The segment the da/dN window shows, 1 to 4.
auto ShownSegment(const material::FcgMaterialData& m) {
  // Returns a function and not a number, so fields built once follow the stepper later. The clamp
  // keeps the array index within 1 to 4: a shownSegment of 0 reads segment 1. The function holds a
  // reference to m, which must outlive it.
  return [&m] { return std::clamp<int>(m.shownSegment, 1, 4); };
}

}  // namespace

void PlaceMaterialFrame(QWidget* frame, QWidget* picture, float verticalFactor) {
  inputs::PlaceInputFrame(frame, picture, false, verticalFactor);
}

// ---- da/dN window ----------------------------------------------------------------------------

GrowthRateWindow::GrowthRateWindow(inputs::FieldWindow window, pui::PictureBox* picture,
                                   requests::InputWindows& redraws,
                                   platform::runtime::Chooser& chooser)
    : QObject(picture), window_(window), picture_(picture), redraws_(redraws) {
  // The order matters: the fields take pointers to the boxes and labels made by BuildControls, and
  // the popup receives this window as its view, so it comes last, when the labels it writes to
  // exist.
  BuildControls();
  BuildFields();
  pui::ApplyLayout(picture_, layout::MaterialWindowsDesign());
  lawPopup_ = new inputs::GrowthLawPopup(window_, this, *this, redraws, chooser);
}

// These captions last until the next Redraw, which writes the law label and both stepper labels
// again from the State.
void GrowthRateWindow::ShowLawCaptions(const inputs::AnalysisLawView& view) {
  inputs::SetShownText(labels_[6], view.lawLabel);
  inputs::SetShownText(stepper_[0], view.segmentCounter);
  inputs::SetShownText(stepper_[1], view.segmentTotal);
}

// Visibility set here is likewise replaced in Redraw by what the drawing returns for the steppers.
void GrowthRateWindow::ShowLawOptions(const inputs::AnalysisLawView& view) {
  for (pui::Label* s : stepper_) s->setVisible(view.steppersShown);
  redraws_.EnableMeanStressNeglect(view.neglectEnabled);
}

void GrowthRateWindow::ShowSegmentTotal(const std::string& caption) {
  stepper_[1]->SetCaption(caption);
}

// Changes the shown text and does not assign stressRatio; a later Redraw fills the box again from
// the drawing.
void GrowthRateWindow::ResetStressRatioBox() { inputs::SetShownText(r_, "0.0"); }

void GrowthRateWindow::OpenLawPopup() { lawPopup_->Open(); }

void GrowthRateWindow::BuildControls() {
  // The index is a fixed meaning used throughout the window: 0 C, 1 n, 2 R, 3 Kth, 4 Kc, 5 E, 6
  // the law name, 7 gamma. The drawing returns its labels in the same order, so a new label cannot
  // be put in the middle.
  const char* captions[] = {"C =    ", "n =     ", "R =    ", "Kth=  ",
                            "Kc=   ",  "E =   ",   "( Paris )", "Ga=   "};
  for (int i = 0; i < 8; ++i) labels_[i] = MakeLabel(picture_, pui::ControlName("dN", i),
                                                     captions[i]);
  stepper_[0] = MakeLabel(picture_, "dN_CGlaw(0)", "1");
  stepper_[1] = MakeLabel(picture_, "dN_CGlaw(1)", "of 4");
  // The tags start empty and hidden; Redraw shows them when the drawing says so.
  for (int i = 0; i < 4; ++i) {
    tags_[i] = MakeLabel(picture_, pui::ControlName("dN_distr", i), "");
    tags_[i]->hide();
  }
  auto box = [this](const char* name) {
    auto* b = new pui::TextBox(picture_, name);
    pui::SetFont(b, "MS Sans Serif", 8.25);
    return b;
  };
  // These object names are the keys that field() compares, letter case included, so "dNCt" and
  // "dnGamt" must keep their spelling.
  c_ = box("dNCt");
  n_ = box("dNnt");
  r_ = box("dNrt");
  k_ = box("dNktht");
  kc_ = box("dNKct");
  gamma_ = box("dnGamt");
  e_ = box("dnEt");
  for (pui::Label* s : stepper_) {
    s->MouseDown = [this, s](int button, int, double, double) {
      StepperDown(s == stepper_[0] ? 0 : 1, button);
    };
  }
  labels_[6]->MouseDown = [this](int, int, double, double) {
    // The law can be chosen here for targets 1 and 2; for the others the click does nothing.
    State& state = window_.state;
    if (state.problem.target != 1 && state.problem.target != 2) return;
    // The growth step reads the law at every cycle while its constants were set at Calculate:
    // while a run is active (running or paused) the law is not changed, the label only beeps.
    if (state.ui.ready != 1) {
      window_.prompter.Beep();
      return;
    }
    if (state.ui.materialEntry != shell::material_entry::kTyped) {
      // The entry mode is read again after the question because the call may change it. If it is
      // still the database, the batch was kept and the popup stays closed.
      inputs::AskAbandonMaterialBatch(state, window_.prompter);
      if (state.ui.materialEntry == shell::material_entry::kDatabase) return;
    }
    OpenLawPopup();
  };
}

// The fields are linked last, as linking needs all seven of them.
void GrowthRateWindow::BuildFields() {
  GrowthRateFields f;
  f.c = BuildConstantField();
  f.n = BuildExponentField();
  f.r = BuildStressRatioField();
  f.k = BuildThresholdField();
  f.kc = BuildToughnessField();
  f.gamma = BuildGammaField();
  f.e = BuildModulusField();
  LinkFieldNeighbours(f);
}

// What every box of the window has: the refusal of an unreadable entry, the material lock,
// the picture and its colour, and a redraw of the sketch after the edit.
void GrowthRateWindow::CommonOptions(ValueFieldOptions& o, const std::string& title) {
  // The builders call this first and then overwrite what differs: the modulus field turns the
  // material lock off, and n, R and E put their own update in place of the plain Redraw.
  State& st = window_.state;
  o.rule.unreadable = {inputs::IncorrectData(), title};
  o.material = true;
  o.picture = picture_;
  o.windowColour = [&st] { return st.display.materialColour; };
  o.update = [this] { Redraw(); };
}

ValueField* GrowthRateWindow::AddField(pui::TextBox* box, ValueFieldOptions o) {
  auto* f = new ValueField(window_, box, std::move(o));
  // The list serves field() and the loop in Redraw that finds the field of a box.
  fields_.push_back(f);
  return f;
}

// C of the shown segment; its factor follows that segment's n.
ValueField* GrowthRateWindow::BuildConstantField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  const auto shown = ShownSegment(m);
  ValueFieldOptions c;
  CommonOptions(c, "Crack Growth Constant");
  // In a power law C times K to the n, the unit of C depends on n. The factor is therefore worked
  // out at each call from the exponent of the segment on show and not kept.
  c.rule.displayFactor = [&st, shown] {
    return static_cast<double>(GrowthConstantFactor(st, st.material.segmentN[shown()]));
  };
  c.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (!inputs::GrowthConstantOutside(v)) return std::nullopt;
    return FieldMessage{inputs::IncorrectData(), "Crack Growth Constant"};
  };
  c.stored = [&m, shown] { return m.segmentC[shown()]; };
  // The value goes both to the single coefficient and to the segment on show. From segment 2 on, a
  // new C also moves the point where this line meets the one before it, so the transitions are
  // computed again; segment 1 has no line before it.
  c.store = [&m, shown](double v) {
    m.coefficient = v;
    m.segmentC[shown()] = v;
    if (MultiSegment(m.law) && shown() >= 2) {
      inputs::RecomputeTransitions(m, shown(), engine::GrowthLaw(m.law).transitionsComputed);
    }
  };
  c.echoMask = "0.0##E+#0";
  c.label = labels_[0];
  return AddField(c_, std::move(c));
}

// n of the shown segment.
ValueField* GrowthRateWindow::BuildExponentField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  const auto shown = ShownSegment(m);
  ValueFieldOptions n;
  CommonOptions(n, "Crack Growth Exponent");
  n.rule.single = true;
  n.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (!inputs::GrowthExponentOutside(v)) return std::nullopt;
    return FieldMessage{inputs::IncorrectData(), "Crack Growth Exponent"};
  };
  n.stored = [&m, shown] { return static_cast<double>(m.segmentN[shown()]); };
  n.store = [&m, shown](double v) {
    m.exponent = static_cast<float>(v);
    m.segmentN[shown()] = static_cast<float>(v);
  };
  n.echoMask = "#0.0##";
  n.label = labels_[1];
  // Two lines C1 K^n1 and C2 K^n2 meet at K = (C1/C2)^(1/(n2-n1)), which has no value when the
  // slopes are equal. The check therefore comes first and returns before the transitions or the
  // sketch are touched.
  n.update = [this, &m, shown] {
    const int s = shown();
    // Equal slopes on a later segment: the curve has no transition there.
    if (s >= 2 && m.segmentN[s] == m.segmentN[s - 1]) {
      pui::Refusal again;
      again.message = rt::Question{"Sorry, Data Incorrect!\rYou have to change the slope.",
                                   "Crack Growth Exponent", rt::Buttons::Ok, rt::Icon::Critical,
                                   1};
      again.restoreText = rt::Format(m.segmentN[s], "#0.0##");
      n_->Refuse(&window_.prompter, again);
      return;
    }
    if (MultiSegment(m.law) && s >= 2) {
      inputs::RecomputeTransitions(m, s, engine::GrowthLaw(m.law).transitionsComputed);
    }
    Redraw();
    // A probabilistic run whose C follows from n (the C box is locked then) shows that C.
    State& state = window_.state;
    if (state.problem.analysisKind == 2 && c_->Locked()) {
      // This runs after Redraw, which fills the C box itself and would overwrite the text. With
      // correlationA = -9, correlationB = -1 and n = 3 the box shows ten to the power -12. The
      // text changes here, while segmentC is left alone.
      c_->SetText(rt::Format(std::pow(10.0, static_cast<double>(state.mcs.correlationA) +
                                                static_cast<double>(state.mcs.correlationB) *
                                                    m.segmentN[s]),
                             "0.0##E+##"));
    }
  };
  return AddField(n_, std::move(n));
}

ValueField* GrowthRateWindow::BuildStressRatioField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  ValueFieldOptions r;
  CommonOptions(r, "Stress Ratio");
  r.rule.single = true;
  r.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (inputs::StressRatioInDomain(v)) return std::nullopt;
    return FieldMessage{inputs::IncorrectData(), "Stress Ratio"};
  };
  r.stored = [&m] { return static_cast<double>(m.stressRatio); };
  r.store = [&m](double v) { m.stressRatio = static_cast<float>(v); };
  r.echoMask = "#0.0##";
  r.label = labels_[2];
  r.passOn = [&m] {
    return engine::GrowthLaw(m.law).carriesRatio;
  };
  r.finalCrackRefresh = false;
  // A tolerable crack that accounts for the mean stress depends on R: its sizes go as well.
  r.update = [this, &st] {
    Redraw();
    if (st.problem.target == engine::target::kTolerableCrack &&
        st.problem.meanStress == engine::option::kAccount) {
      redraws_.HideTolerableCrackSizes();
    }
  };
  return AddField(r_, std::move(r));
}

// Kth on segment 1, the transition into the shown segment on later ones.
ValueField* GrowthRateWindow::BuildThresholdField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  const auto shown = ShownSegment(m);
  ValueFieldOptions k;
  CommonOptions(k, "Threshold Value");
  k.rule.single = true;
  k.rule.displayFactor = [&st] { return static_cast<double>(st.display.sifFactor); };
  k.rule.unreadable = {Incorrect(""), "Threshold Value"};
  // The value must not be negative or below the transition before it, and must stay below Kc. On
  // segment 3 with segmentK[2] = 120 and a toughness of 2500, 120 is accepted, 100 is refused
  // without a stated condition, and 2500 is refused with "(Kth >= Kc)".
  k.rule.test = [&m, shown](double v) -> std::optional<FieldMessage> {
    const int s = shown();
    const double previous = s == 1 ? 0.0 : m.segmentK[s - 1];
    if (v >= 0 && v >= previous && v < m.toughness) return std::nullopt;
    return FieldMessage{Incorrect(v >= m.toughness ? "(Kth >= Kc)" : ""), "Threshold Value"};
  };
  k.stored = [&m, shown] { return static_cast<double>(m.segmentK[shown()]); };
  // On segment 1 the value is also the material's threshold, which the toughness test reads. On
  // later segments it is a transition, and the threshold must stay as it is.
  k.store = [&m, shown](double v) {
    m.segmentK[shown()] = static_cast<float>(v);
    if (shown() == 1) m.threshold = static_cast<float>(v);
  };
  k.echoMask = "#0.0##";
  k.label = labels_[3];
  k.passOn = [this] { return !k_->isEnabled(); };
  k.refusalFocus = c_;
  k.invalidateAllowable = true;
  return AddField(k_, std::move(k));
}

ValueField* GrowthRateWindow::BuildToughnessField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  ValueFieldOptions kc;
  CommonOptions(kc, "Fracture Toughness");
  kc.rule.single = true;
  kc.rule.displayFactor = [&st] { return static_cast<double>(st.display.sifFactor); };
  kc.rule.unreadable = {Incorrect(""), "Fracture Toughness"};
  // Equality is refused here as in the threshold test, so the two boxes keep Kth strictly below Kc
  // whichever is edited. With a threshold of 60, a Kc of 60 is refused with "(Kc <= Kth)" and 61
  // is accepted.
  kc.rule.test = [&m](double v) -> std::optional<FieldMessage> {
    if (v >= 0 && v > m.threshold) return std::nullopt;
    return FieldMessage{Incorrect(v <= m.threshold ? "(Kc <= Kth)" : ""), "Fracture Toughness"};
  };
  kc.stored = [&m] { return static_cast<double>(m.toughness); };
  kc.store = [&m](double v) { m.toughness = static_cast<float>(v); };
  kc.echoMask = "###0.0#";
  kc.label = labels_[4];
  kc.invalidateAllowable = true;
  return AddField(kc_, std::move(kc));
}

ValueField* GrowthRateWindow::BuildGammaField() {
  material::FcgMaterialData& m = window_.state.material;
  ValueFieldOptions g;
  CommonOptions(g, "Gamma Parameter");
  g.rule.single = true;
  g.rule.unreadable = {Incorrect(""), "Gamma Parameter"};
  g.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (!inputs::GammaOutside(v)) return std::nullopt;
    return FieldMessage{Incorrect(""), "Gamma Parameter"};
  };
  // Gamma is read from and written to segment 1 whatever segment is on show, unlike C, n and K.
  // The store keeps the single gamma equal to it.
  g.stored = [&m] { return static_cast<double>(m.segmentGamma[1]); };
  g.store = [&m](double v) {
    m.gamma = static_cast<float>(v);
    m.segmentGamma[1] = static_cast<float>(v);
  };
  g.echoMask = "0.0##";
  g.label = labels_[7];
  g.invalidateAllowable = true;
  return AddField(gamma_, std::move(g));
}

ValueField* GrowthRateWindow::BuildModulusField() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  ValueFieldOptions e;
  CommonOptions(e, " Young's Modulus (E)");
  // These lines must follow CommonOptions, which switches the material lock on.
  e.material = false;
  e.fullMenuLock = false;
  e.rule.single = true;
  e.rule.displayFactor = [&st] { return static_cast<double>(st.display.stressFactor); };
  e.rule.unreadable = {inputs::IncorrectData(), " Young's Modulus (E)"};
  e.rule.test = [](double v) -> std::optional<FieldMessage> {
    if (auto broken = inputs::ModulusOutside(v)) {
      return FieldMessage{inputs::IncorrectData(*broken), " Young's Modulus (E)"};
    }
    return std::nullopt;
  };
  e.stored = [&m] { return static_cast<double>(m.elasticModulus); };
  // The old modulus is saved before it is overwritten, because the update below hands both the old
  // and the new value to the strain loading.
  e.store = [this, &m](double v) {
    modulusBefore_ = m.elasticModulus;
    m.elasticModulus = static_cast<float>(v);
  };
  e.echoMask = "#######0";
  e.label = labels_[5];
  e.captionWord = "E = ";
  e.captionMask = "######0  ";
  e.captionUnit = [&st] { return st.display.stressCaption; };
  e.widthFollowsText = true;
  e.visibleOnly = true;
  e.printLock = true;
  // E takes no part in the sketch; a strain loading follows it.
  e.update = [this, &st] {
    inputs::UpdateStrainLoading(st, modulusBefore_, st.material.elasticModulus);
  };
  return AddField(e_, std::move(e));
}

// Up/Down by the committed law: C n R Kth Kc (Paris), C n Kth Kc gamma (Walker), C n Kth Kc.
void GrowthRateWindow::LinkFieldNeighbours(const GrowthRateFields& f) {
  // Navigation reads the problem's growthLaw, whereas the stores and steppers of this window read
  // the material's law. Keep the two in step when a law is changed.
  State& st = window_.state;
  // R where the law's R is typed; gamma where it is the Walker form's.
  auto typedR = [&st] { return engine::GrowthLaw(st.problem.growthLaw).ratioTyped; };
  auto gamma = [&st] {
    return engine::GrowthLaw(st.problem.growthLaw).form == engine::LawForm::kWalker;
  };
  // The targets are functions, so each key press follows the law of that moment without linking
  // the fields again. Up from C closes the ring at its last box, which is gamma for the Walker
  // form and Kc otherwise.
  f.c->SetNeighbours([=, this] { return gamma() ? gamma_ : kc_; }, [=, this] { return n_; });
  f.n->SetNeighbours([=, this] { return c_; },
                     [=, this]() -> QWidget* { return typedR() ? r_ : k_; });
  f.r->SetNeighbours([=, this] { return n_; }, [=, this] { return k_; });
  f.k->SetNeighbours([=, this] { return typedR() ? r_ : n_; }, [=, this] { return kc_; });
  f.kc->SetNeighbours([=, this] { return k_; }, [=, this] { return gamma() ? gamma_ : c_; });
  f.gamma->SetNeighbours([=, this] { return kc_; }, [=, this] { return c_; });
  // E stands outside the ring: its neighbours lead into it, but no other field leads to E.
  f.e->SetNeighbours([=, this] { return gamma() ? gamma_ : kc_; }, [=, this] { return c_; });
}

// Finds a field by the object name of its box; an unknown name gives null, which the caller has to
// check.
ValueField* GrowthRateWindow::field(const std::string& name) const {
  for (ValueField* f : fields_) {
    if (f->box()->objectName().toStdString() == name) return f;
  }
  return nullptr;
}

// The drawing takes these texts from the widgets, so a caption must be set before this is called.
// Redraw does so for the steppers.
GrowthRateLabels GrowthRateWindow::CurrentLabels() const {
  GrowthRateLabels l;
  l.shownSegment = stepper_[0]->Caption();
  l.segmentCount = stepper_[1]->Caption();
  for (int i = 0; i < 4; ++i) l.tags[i] = tags_[i]->Caption();
  // isHidden tells whether the label itself was hidden. isVisible would also be false while a
  // parent window is not shown, and E would then drop out of the drawing.
  l.eVisible = !labels_[5]->isHidden();
  return l;
}

// The place is in the picture's user units and is converted to widget pixels here; Redraw calls
// this after the drawing has filled the places.
void GrowthRateWindow::Place(QWidget* w, const ControlPlace& p) {
  const QPoint at = picture_->UserToWidget(p.left, p.top);
  w->move(at);
  w->setVisible(p.visible);
  w->setEnabled(p.enabled);
}

// at() throws for an index outside the array, and a negative index becomes a huge one and throws
// too. Redraw moves the tags but does not write their captions, so the caption set here stays.
void GrowthRateWindow::SetDistributionTag(int index, const std::string& caption) {
  tags_.at(static_cast<std::size_t>(index))->SetCaption(caption);
}

// The lock does more than stop typing: the update of n looks at it to decide whether C is to be
// shown as computed from n.
void GrowthRateWindow::ShowGrowthConstant(const std::string& text, bool locked) {
  c_->SetText(text);
  c_->SetLocked(locked);
}

// The steps build on each other. The picture is sized first, then the steppers get the segment
// numbers, since CurrentLabels reads their captions for the drawing. Once the drawing has filled
// sc, the controls are placed from it, and the steppers, E box and tags are adjusted last because
// they depend on the widths and positions of controls already placed.
void GrowthRateWindow::Redraw() {
  State& st = window_.state;
  PlaceMaterialFrame(picture_->parentWidget(), picture_, st.display.verticalFactor);
  picture_->SyncToWidgetSize();
  // The stepper labels show the state's segment numbers.
  stepper_[0]->SetCaption(std::to_string(st.material.shownSegment));
  stepper_[1]->SetCaption(DefaultGrowthRateLabels(st).segmentCount);
  GrowthRateScreen sc;
  DrawCrackGrowthRateCurve(*picture_, st, CurrentLabels(), &sc);
  // The caption is set before the move, and the law label must have its new width before the
  // steppers are lined up behind it.
  for (int i = 0; i < 8; ++i) {
    labels_[i]->SetCaption(sc.labels[i].text);
    Place(labels_[i], sc.labels[i]);
  }
  // The stepper sits right of the law label.
  for (int i = 0; i < 2; ++i) {
    // With the law label at x = 100 and 50 wide, the first stepper starts at 150. If that one is 8
    // wide, the second starts at 150 + 8 + 4 = 162. The loop must run in this order, as the second
    // position uses the first.
    QWidget* before = i == 0 ? static_cast<QWidget*>(labels_[6]) : stepper_[0];
    stepper_[i]->move(before->x() + before->width() + (i == 0 ? 0 : 4), labels_[6]->y());
    stepper_[i]->setVisible(sc.stepper[i].visible);
  }
  struct {
    pui::TextBox* box;
    const ControlPlace& place;
  } boxes[] = {{c_, sc.cBox}, {n_, sc.nBox},   {r_, sc.rBox},    {k_, sc.kBox},
               {kc_, sc.kcBox}, {gamma_, sc.gammaBox}, {e_, sc.eBox}};
  for (auto& b : boxes) {
    b.box->SetText(b.place.text);
    b.box->SetSelStart(0);
    Place(b.box, b.place);  // the size is the box's own (design values of the layout)
    for (ValueField* fld : fields_) {
      if (fld->box() == b.box) fld->MakePlain();
    }
  }
  // The E box covers the number of the E label, whose unit shows right of it.
  labels_[5]->SetCaption(sc.eLabelShort);
  // The position is measured while the label holds its short caption, and the full caption goes
  // back afterwards. Measured with the full one, the box would stand right of the unit. A label at
  // 200 with a short width of 20 puts the box at 220.
  const int eLeft = labels_[5]->x() + labels_[5]->width();
  labels_[5]->SetCaption(sc.labels[5].text);
  e_->move(eLeft, labels_[5]->y());
  inputs::FitBoxWidth(e_, sc.eBoxWidth);
  // The tags of C, n, Kc and Kth stand at the right margin, or right of their boxes where the
  // boxes, widened with the screen, reach past it: a tag under its box cannot be read or
  // clicked.
  const pui::TextBox* tagged[] = {c_, n_, kc_, k_};
  for (int i = 0; i < 4; ++i) {
    Place(tags_[i], sc.tags[i]);
    // A box at 300 that is 80 wide ends at 380: a tag placed at 360 is moved to 380, while one at
    // 400 stays where the drawing put it.
    const int boxRight = tagged[i]->x() + tagged[i]->width();
    if (tags_[i]->x() < boxRight) tags_[i]->move(boxRight, tags_[i]->y());
    tags_[i]->raise();
  }
  pui::SetMousePointer(picture_, sc.crosshair ? pui::MousePointer::Cross
                                              : pui::MousePointer::Default);
  pui::SetToolTipText(picture_, sc.toolTip);
}

// The places in sc belong to the other target and are not applied to the window. The one widget
// that changes is the Kth label, which takes the caption the drawing returned.
void GrowthRateWindow::DrawOn(platform::draw::DrawTarget& target) {
  GrowthRateScreen sc;
  DrawCrackGrowthRateCurve(target, window_.state, CurrentLabels(), &sc);
  labels_[3]->SetCaption(sc.labels[3].text);
}

void GrowthRateWindow::StepperDown(int index, int button) {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  const std::string caption = stepper_[index]->Caption();
  // The last character of the caption is taken as the number: "2" gives 2 and "of 4" gives 4. This
  // holds as long as a curve has at most nine segments; the steppers allow four. An empty caption
  // counts as 0.
  const int t = caption.empty() ? 0 : caption.back() - '0';
  const bool twoParameter = engine::GrowthLaw(m.law).transitionsComputed;
  const bool database = st.ui.materialEntry == shell::material_entry::kDatabase;
  if (index == 0) {
    if (button == 1 && m.segmentCount > 1) inputs::RecomputeTransitions(m, t + 1, twoParameter);
    if (button == 1) {
      if (t < m.segmentCount) {
        // A new segment starts as a copy of the one before it.
        if (!database && m.segmentC[t + 1] == 0) {
          m.segmentC[t + 1] = m.segmentC[t];
          m.segmentN[t + 1] = m.segmentN[t];
          m.segmentGamma[t + 1] = m.segmentGamma[t];
          m.segmentK[t + 1] = m.segmentK[t];
        }
        m.shownSegment = static_cast<std::int16_t>(t + 1);
      }
    } else if ((database || button == 2) && t >= 2) {
      // Stepping back ends at segment 1, because t must be at least 2. For a database curve a
      // button other than the left one will do.
      m.shownSegment = static_cast<std::int16_t>(t - 1);
    }
  } else if (st.ui.materialEntry == shell::material_entry::kTyped) {
    // Left adds a segment, up to four and for laws with segments; right removes one, down to a
    // single segment. The removed segment's constants stay in the arrays and return when the count
    // goes up again. If 3 of 3 is on show, a right click leaves 2 of 2.
    if (button == 1 && t < 4 && MultiSegment(m.law)) {
      m.segmentCount = static_cast<std::int16_t>(t + 1);
    } else if (button == 2 && t >= 2) {
      m.segmentCount = static_cast<std::int16_t>(t - 1);
      if (m.shownSegment == t) m.shownSegment = static_cast<std::int16_t>(t - 1);
    }
  }
  // Focus is moved to the picture before Redraw writes new texts into the boxes.
  picture_->setFocus(Qt::MouseFocusReason);
  Redraw();
}

// Returns true when the run must not start, which is the reverse of a usual success flag. Laws
// without segments pass at once, without a check or a redraw. After a refusal the focus goes to
// the C box.
bool GrowthRateWindow::CheckSegmentsForRun() {
  material::FcgMaterialData& m = window_.state.material;
  if (!MultiSegment(window_.state.problem.growthLaw)) return false;
  // The check every run makes (run::CheckGrowthCurve: the batch command and Python too).
  const bool refused =
      inputs::CheckGrowthCurve(window_.state.problem.growthLaw, m, window_.prompter);
  if (refused) {
    c_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (m.shownSegment > m.segmentCount) {
    // The segment on show was removed: the last one is shown instead, and the user told.
    m.shownSegment = m.segmentCount;
    window_.prompter.Message("Reuced number of segments of da/dN curve.", "da/dN data",
                             rt::Icon::Information);
  }
  Redraw();
  return false;
}

// Returns the number of breaks reported, 0 for a continuous curve. The call also fills in the
// first segment concerned, which is brought on show so that the user sees where to correct; with
// no reports the shown segment is unchanged.
int GrowthRateWindow::CheckContinuity() {
  material::FcgMaterialData& m = window_.state.material;
  int first = 0;
  const int reports = inputs::CheckGrowthContinuity(
      m.segmentCount, m.segmentC, m.segmentN, m.segmentK,
      engine::GrowthLaw(window_.state.problem.growthLaw).transitionsComputed, window_.prompter,
      &first);
  if (reports > 0) {
    m.shownSegment = static_cast<std::int16_t>(first);
    Redraw();
  }
  return reports;
}

// ---- cyclic-curve window ---------------------------------------------------------------------

CyclicCurveWindow::CyclicCurveWindow(inputs::FieldWindow window, pui::PictureBox* picture)
    : QObject(picture), window_(window), picture_(picture) {
  // The index ties label, box, rule and field together: 0 K', 1 n', 2 E, 3 Sy, 4 v, 5 r. The
  // special cases in BuildFields and the Up and Down tables rely on these numbers.
  const char* words[] = {"K' = ", "n' =  ", "E = ", "Sy  = ", "v =  ", "r =  "};
  for (int i = 0; i < 6; ++i) {
    labels_[i] = MakeLabel(picture_, pui::ControlName("Cyc_lab", i), words[i]);
    boxes_[i] = new pui::TextBox(picture_, pui::ControlName("Cyc_par", i));
    pui::SetFont(boxes_[i], "MS Sans Serif", 8.25);
    labels_[i]->Click = [this, i] { LabelClick(i); };
  }
  // The name continues the numbering of the four da/dN tags, 0 to 3, and both windows are laid out
  // from the same design.
  tag_ = MakeLabel(picture_, "dN_distr(4)", "");
  tag_->hide();
  BuildFields();
  pui::ApplyLayout(picture_, layout::MaterialWindowsDesign());
}

// The yield warning of the Sy' box: a positive Sy' (0 or less means none given) below the
// largest stress of the loading, |Smax|, in MPa. Strain loadings and the forces of a standard
// specimen are not compared.
static bool YieldWarningApplies(const State& state, double cyclicYield) {
  const loading::SelectedLoading& ld = state.loading;
  // The quantity is compared as a whole with its trailing blank, so "Stress" without the blank
  // would count as another kind of loading and switch the warning off.
  if (state.geometry.category == geometry::category::kStandard || ld.quantity != "Stress ") {
    return false;
  }
  // The sign of the largest stress is dropped, so compression counts too: an smax of -300 against
  // a yield of 250 warns, while against 300 it does not, as the comparison is strict.
  return cyclicYield > 0 && std::abs(static_cast<double>(ld.smax)) > cyclicYield;
}

void CyclicCurveWindow::LabelClick(int index) {
  // Values from the database are not edited, so a click on a label does not lead into its box.
  if (window_.state.ui.materialEntry == shell::material_entry::kDatabase) return;
  boxes_[index]->setFocus(Qt::MouseFocusReason);
}

void CyclicCurveWindow::BuildFields() {
  State& st = window_.state;
  material::FcgMaterialData& m = st.material;
  auto stress = [&st] { return static_cast<double>(st.display.stressFactor); };
  auto unit = [&st] { return st.display.stressCaption; };
  // One row of the table per box. An empty factor or unit marks a number without a unit, such as
  // n' and v, and an empty test marks Sy, which gets its own test in the loop below.
  struct BoxRule {
    std::string title;
    std::function<std::optional<FieldMessage>(double)> test;
    std::function<double()> factor;
    std::function<double()> stored;
    std::function<void(double)> store;
    std::string mask, word, captionMask;
    std::function<std::string()> unit;
    int perChar;
  };
  auto refuse = [](std::string text, std::string title) {
    return std::optional<FieldMessage>(FieldMessage{std::move(text), std::move(title)});
  };
  const std::string kTitle = " Cyclic Strength Coefficient (K')";
  const std::string nTitle = " Cyclic Strain Hardening Exponent (n')";
  const std::string vTitle = " Poisson's Ratio (v)";
  // The rows must stay in the order of the box indices. The tests copy their titles because they
  // live on in the fields after this method ends. K' is read from its working value, but a new
  // entry is stored in both records.
  BoxRule rules[6] = {
      {kTitle,
       [=](double v) -> std::optional<FieldMessage> {
         if (auto broken = inputs::CyclicCoefficientOutside(v)) {
           return refuse(Incorrect(*broken), kTitle);
         }
         return std::nullopt;
       },
       stress, [&m] { return m.cyclicCoefficientWork; },
       [&m](double v) { m.cyclicCoefficient = m.cyclicCoefficientWork = v; }, "###0.0",
       "K' = ", "###0.0  ", unit, 100},
      {nTitle,
       [=](double v) -> std::optional<FieldMessage> {
         if (auto broken = inputs::CyclicExponentOutside(v)) {
           return refuse(Incorrect(*broken), nTitle);
         }
         return std::nullopt;
       },
       nullptr, [&m] { return m.cyclicExponent; }, [&m](double v) { m.cyclicExponent = v; },
       "#0.0###", "n' =  ", "#0.0###", nullptr, 100},
      {" Young's Modulus (E)",
       [=](double v) -> std::optional<FieldMessage> {
         if (auto broken = inputs::ModulusOutside(v)) {
           return refuse(inputs::IncorrectData(*broken), " Young's Modulus (E)");
         }
         return std::nullopt;
       },
       stress, [&m] { return static_cast<double>(m.elasticModulus); },
       [this, &m](double v) {
         // E is the same record that the da/dN window edits. Each window remembers the value it
         // replaced, for the strain loading update that follows.
         modulusBefore_ = m.elasticModulus;
         m.elasticModulus = static_cast<float>(v);
       },
       "#######0", "E = ",
       "#######0  ", unit, 110},
      {" Yield strength ", nullptr, stress, [&m] { return static_cast<double>(m.cyclicYield); },
       [&m](double v) { m.cyclicYield = static_cast<float>(v); }, "###0.0", "Sy  = ",
       "###0.0  ", unit, 100},
      {vTitle,
       [=](double v) -> std::optional<FieldMessage> {
         if (auto broken = inputs::PoissonRatioOutside(v)) {
           return refuse(Incorrect(*broken), vTitle);
         }
         return std::nullopt;
       },
       nullptr, [&m] { return m.poissonRatio; }, [&m](double v) { m.poissonRatio = v; },
       "0.0#", "v =  ", "0.0#", nullptr, 100},
      {"",
       [=](double v) {
         return inputs::KqLengthOutside(v) ? refuse("", "") : std::optional<FieldMessage>();
       },
       [&st] { return static_cast<double>(st.display.lengthFactor); },
       [&m] { return m.kqLength; }, [&m](double v) { m.kqLength = v; }, "0.0####", "r =  ",
       "0.0####", [&st] { return st.display.lengthCaption; }, 100},
  };
  for (int i = 0; i < 6; ++i) {
    BoxRule& s = rules[i];
    ValueFieldOptions o;
    o.rule.displayFactor = s.factor;
    o.rule.single = true;  // the typed value is read into single precision
    o.rule.test = s.test;
    // The message for unreadable text is whatever the test says about 0. A test that accepts 0
    // leaves that message empty.
    o.rule.unreadable = s.test && i != 3 ? s.test(0).value_or(FieldMessage{}) : FieldMessage{};
    o.stored = s.stored;
    o.store = s.store;
    o.echoMask = s.mask;
    o.label = labels_[i];
    o.captionWord = s.word;
    o.captionMask = s.captionMask;
    o.captionUnit = s.unit;
    o.widthFollowsText = true;
    o.twipsPerCharacter = s.perChar;
    o.material = true;
    o.picture = picture_;
    o.windowColour = [&st] { return st.display.materialColour; };
    o.visibleOnly = true;
    o.printLock = true;
    // Asked anew at each use, so switching between typed and database material takes effect
    // without building the fields again.
    o.enterAllowed = [&st] {
      return st.ui.materialEntry != shell::material_entry::kDatabase;
    };
    o.refusalBeep = false;
    o.readyTest = false;  // this window has no ready test
    if (i == 5) {
      // r: refused without a message; the box keeps the typed text.
      o.restore = false;
      o.refusalMessage = false;
      o.echoMask.clear();
    }
    if (i == 2) {
      // Unlike in the da/dN window, an edit of E redraws the sketch here, after the strain loading
      // has been brought up to date with the old and new modulus.
      o.update = [this, &st] {
        inputs::UpdateStrainLoading(st, modulusBefore_, st.material.elasticModulus);
        Redraw();
      };
    } else {
      o.update = [this] { Redraw(); };
    }
    if (i == 3) {
      // Sy' is always accepted, but a positive Sy' below the largest stress of a stress loading
      // is worth a second look: Yes keeps it, No shows the stored value again (no message).
      o.rule.test = [this, &st](double v) -> std::optional<FieldMessage> {
        // No question is asked while the picture is not visible: the value is then accepted as it
        // is.
        if (!YieldWarningApplies(st, v) || !picture_->isVisible()) return std::nullopt;
        const rt::Answer a = window_.prompter.Ask(
            rt::Question{"Attention, |Smax| > Sy ! \rDo you want to continue?  ",
                         " Yield strength ", rt::Buttons::YesNo, rt::Icon::Exclamation, 1});
        if (a == rt::Answer::Yes) return std::nullopt;
        // An empty message still counts as a refusal, since nullopt alone means accepted. With
        // refusalMessage off, no second dialog follows the question.
        return FieldMessage{};
      };
      o.refusalMessage = false;
    }
    fields_[i] = new ValueField(window_, boxes_[i], std::move(o));
  }
  // Down: K' n' r Sy' E v; Up the same ring backwards.
  const int down[] = {1, 5, 4, 2, 0, 3};
  // This table is the inverse of the one above: down[1] is 5 and up[5] is 1. A change to one needs
  // the matching change to the other, or Up no longer undoes Down.
  const int up[] = {4, 0, 3, 5, 2, 1};
  for (int i = 0; i < 6; ++i) {
    // The box number is copied into each function because both tables are gone when this method
    // returns.
    fields_[i]->SetNeighbours([this, j = up[i]] { return boxes_[j]; },
                              [this, j = down[i]] { return boxes_[j]; });
  }
}

void CyclicCurveWindow::SetDistributionTag(const std::string& caption) {
  tag_->SetCaption(caption);
}

void CyclicCurveWindow::Redraw() {
  State& st = window_.state;
  PlaceMaterialFrame(picture_->parentWidget(), picture_, st.display.verticalFactor);
  picture_->SyncToWidgetSize();
  CyclicScreen sc;
  DrawCyclicCurve(*picture_, st, &sc);
  const double f = st.display.fontFactor;
  for (int i : {0, 3, 1, 2, 4, 5}) {
    // The label gets its short text first, so that the box lands right after the word. The full
    // caption is set at the end of the pass, when the box already stands over the number in it.
    // Setting it earlier would push the box to the right.
    labels_[i]->SetCaption(sc.labels[i].text);
    labels_[i]->move(picture_->UserToWidget(sc.labels[i].left, sc.labels[i].top));
    boxes_[i]->move(labels_[i]->x() + labels_[i]->width(), labels_[i]->y());
    boxes_[i]->SetText(sc.boxes[i].text);
    boxes_[i]->SetSelStart(0);
    fields_[i]->MakePlain();
    inputs::FitBoxWidth(boxes_[i], sc.boxWidths[i]);
    labels_[i]->SetCaption(sc.fullCaptions[i]);
  }
  labels_[4]->show();
  boxes_[4]->show();
  // This uses the width of the K' label with its full caption, so it has to come after the loop.
  // The gap grows with the font: a fontFactor of 1.1 makes it 110 twips. Redraw leaves the tag
  // hidden.
  tag_->move(labels_[0]->x() + labels_[0]->width() + pui::TwipsToPixels(100 * f),
             labels_[0]->y());
  tag_->hide();
  pui::SetMousePointer(picture_, pui::MousePointer::Cross);
  pui::SetToolTipText(picture_, sc.toolTip);
}

// No screen record is passed, so drawing on another target gives back no places and the controls
// of the window stay as they are.
void CyclicCurveWindow::DrawOn(platform::draw::DrawTarget& target) {
  DrawCyclicCurve(target, window_.state);
}

}  // namespace kavro::diagrams::ui
