#include "tiven/simulation/ui/mcs_results_window.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"
#include "common/stats/readout_checks.h"
#include <QMainWindow>

#include "tiven/layout/scaling.h"
#include "tiven/shell/summary_report.h"
#include "tiven/layout/mcs_page_layout.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using ShowCommand = requests::ShowWindowCommand;
using Page = requests::ShowWindowPage;
namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

constexpr draw::Color kDarkBlue = draw::Rgb(0, 0, 192);
constexpr draw::Color kMagentaText = draw::Rgb(255, 0, 255);
// The background of the secondary window while the page is shown: the number 808080 taken as
// a colour value.
constexpr draw::Color kPageBackground = 808080;

std::string LifeText(double value) { return rt::Format(value, "0.0##E+##"); }
std::string PfText(double value) { return rt::Format(value, "0.00#E+##"); }

const char* const kBoxTitles[] = {"Reliability", "Fatigue Life", "Fatigue Life"};

}  // namespace

McsResultsWindow::McsResultsWindow(QWidget& mainWindow, requests::SecondaryWindowViews& secondary,
                                   requests::MainWindowMenus& menus, State& state,
                                   rt::Prompter& prompter)
    : QObject(&mainWindow),
      main_(mainWindow),
      show_(secondary),
      menus_(menus),
      state_(state),
      prompter_(prompter) {
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  for (int i = 0; i < 2; ++i) {
    labels_[i] = new pui::Label(diagram, pui::ControlName("Res_prob", i));
    labels_[i]->SetAutoSize(true);
    labels_[i]->hide();
    // On the diagram the test-data editor shares: the page's own.
    show_.AddPageControl(Page::kMcsResults, labels_[i]);
  }
  ResetFitCaption();
  for (int i = 0; i < 3; ++i) {
    boxes_[i] = new pui::TextBox(diagram, pui::ControlName("Res_probT", i));
    pui::SetWidth(boxes_[i], 1000);
    pui::SetHeight(boxes_[i], 285);
    boxes_[i]->hide();
    show_.AddPageControl(Page::kMcsResults, boxes_[i]);
    boxes_[i]->GotFocus = [this, i] { ReadoutGotFocus(i); };
    // Only a typed change makes the page's readouts differ from what would be printed.
    connect(boxes_[i], &QLineEdit::textEdited, this, [this, i] { ReadoutEdited(i); });
    boxes_[i]->LostFocus = [this, i] { ReadoutLostFocus(i); };
    // Enter leaves the box for the picture, which makes the box take its value.
    boxes_[i]->KeyDown = [diagram](int key, int) {
      if (key == 13) diagram->setFocus();
    };
  }
  for (int i = 0; i < 5; ++i) {
    auto* lineControl = new QWidget(panel);
    lineControl->setObjectName(QString::fromStdString(pui::ControlName("DMline", i)));
    lineControl->setAutoFillBackground(true);
    QPalette palette = lineControl->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    lineControl->setPalette(palette);
    lineControl->hide();
    dividers_[i] = lineControl;
  }
  // The pop-up menus of the page, hidden in the menu bar.
  pui::Menus& m = show_.menus();
  pui::MenuItem* rand = m.Add("pop_rand", "pop_rand");
  rand->SetVisible(false);
  for (int i = 0; i < 3; ++i) {
    m.Add("pop_dispR", i, FitItemCaption(i + 1), rand)->Click = [this, i] {
      if (state_.simulation.menuMode == 1) {
        FitClick(i);
      } else {
        UnitClick(i);
      }
    };
  }
  labels_[0]->MouseDown = [this, rand](int button, int, double, double) {
    if (button != 2 || state_.simulation.loadingKind >= 3) return;
    state_.simulation.menuMode = 0;
    const char* captions[] = {"Life in Cycles", "Life in Blocks", "Life in Hours"};
    for (int i = 0; i < 3; ++i) {
      pui::MenuItem* item = show_.menus().Item(pui::ControlName("pop_dispR", i));
      item->SetCaption(captions[i]);
      item->SetChecked(i + 1 == state_.result.lifeUnit);
    }
    show_.menus().Item("pop_dispR(2)")->SetVisible(state_.simulation.blockDuration > 0);
    pui::Menus::PopupMenu(rand);
  };
  labels_[1]->MouseDown = [this, rand](int button, int, double, double) {
    if (button != 2) return;
    state_.simulation.menuMode = 1;
    for (int i = 0; i < 3; ++i) {
      pui::MenuItem* item = show_.menus().Item(pui::ControlName("pop_dispR", i));
      item->SetCaption(FitItemCaption(i + 1));
      item->SetVisible(true);
      item->SetChecked(i + 1 == state_.simulation.fitType);
    }
    pui::Menus::PopupMenu(rand);
  };
  // The diagram picture and its display pop-up pop_disp belong to the secondary window, which
  // hands their events to this page while it is shown (mode 5).
  requests::DiagramView view;
  view.mouseDown = [this](const pui::PictureMouseEvent& e) {
    if (e.button != 2) return;
    const bool noFit = state_.simulation.fitType == fit::kNone;
    const int current = state_.simulation.plotChoice == 0 ? 0
                        : (noFit && state_.simulation.plotSubChoice == 1) ? 2 : 1;
    // The test-data editor's zooms are not offered here.
    show_.ShowDisplayPopupWithoutZooms(
        {{{"Life Distribution", true, current == 0},
          {noFit ? "Probab.Plot: Log-norm" : "Probability Plot", true, current == 1},
          {"Probab.Plot: Weibull", noFit, current == 2}}});
  };
  view.displayClick = [this](int i) { DisplayClick(i); };
  show_.SetDiagramView(5, std::move(view));

  // Print Screen of the page: the printer page or the hidden picture.
  show_.SetViewDrawing(5, [this](draw::DrawTarget& target) {
    const PageSurface surface = target.Kind() == draw::TargetKind::PrinterPage
                                    ? PageSurface::kPrinter
                                    : PageSurface::kHiddenPicture;
    McsPageReadouts paper = readouts_;
    DrawMcsResultsNotch(target, target, state_, surface, frameCaption_, paper, prompter_);
  });
}

void McsResultsWindow::PlaceFrames(bool pageOnScreen) {
  // The window takes the main window's size and place when the page comes up; a page redrawn
  // on the screen (another plot, another unit) stays where it is, also when the user moved it.
  QMainWindow& window = show_.Window();
  if (!pageOnScreen) window.setGeometry(main_.geometry());
  pui::SetBackColor(&window, kPageBackground);
  QWidget* client = window.centralWidget() ? window.centralWidget() : &window;
  const double innerW = pui::PixelsToTwips(client->width());
  const double innerH = pui::PixelsToTwips(client->height());
  pui::Frame* diagramFrame = &show_.DiagramFrame();
  QWidget* panelFrame = &show_.InputDataFrame();
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  const layout::McsPagePlaces places =
      layout::McsResultsPagePlaces(innerW, innerH, state_.display.verticalFactor);
  pui::ApplyGeometry(diagramFrame, places.diagramFrame);
  pui::ApplyGeometry(diagram, places.diagram);
  pui::ApplyGeometry(panelFrame, places.panelFrame);
  pui::ApplyGeometry(panel, places.panel);
  diagramFrame->setTitle(QString::fromStdString(DiagramFrameCaption(state_)));
  diagram->SyncToWidgetSize();
  panel->SyncToWidgetSize();
  // The dividers of the panel.
  const double ph = places.panel.height;
  const double pw = places.panel.width;
  const double ys[] = {0.71, 0.34, 0.08};
  // Each divider is a line of its line width (pixels, scaled with the window on its load),
  // drawn centred on its height in the button-face colour.
  const auto& widths = show_.Layout().lineWidths;
  for (int i = 0; i < 3; ++i) {
    const auto found = widths.find(pui::ControlName("DMline", i));
    const int thickness = std::max(1, found != widths.end() ? found->second : 1);
    QWidget* line = dividers_[i];
    const int y = pui::TwipsToPixels(ph - ys[i] * ph);
    line->setGeometry(0, y - thickness / 2, pui::TwipsToPixels(pw), thickness);
    line->show();
  }
  dividers_[3]->hide();
  dividers_[4]->hide();
}

void McsResultsWindow::ApplyReadouts() {
  pui::PictureBox* diagram = &show_.DiagramPicture();
  auto place = [diagram](QWidget* w, double left, double top) {
    w->move(diagram->UserToWidget(left, top));
    w->show();
    w->raise();
  };
  labels_[0]->SetCaption(readouts_.unitCaption);
  pui::SetToolTipText(labels_[0], readouts_.unitTip);
  pui::SetMousePointer(labels_[0], readouts_.unitCrossPointer ? pui::MousePointer::Cross
                                                              : pui::MousePointer::Default);
  labels_[1]->SetCaption(readouts_.fitCaption);
  pui::SetToolTipText(labels_[1], readouts_.fitTip);
  place(labels_[0], readouts_.unitLeft, readouts_.unitTop);
  place(labels_[1], readouts_.fitLeft, readouts_.fitTop);
  for (int i = 0; i < 3; ++i) {
    boxes_[i]->SetText(readouts_.boxText[i]);
    // 1000 twips hold the readout in the design font only; a wider mapped font cut its first
    // digit.
    pui::SetWidth(boxes_[i], 1000);
    boxes_[i]->WidenToText();
    place(boxes_[i], readouts_.boxLeft[i], readouts_.boxTop[i]);
  }
  if (readouts_.showLastEnabled) {
    menus_.EnableCommand(requests::MainWindowCommand::kShowLastMcsResults, true);
  }
}

void McsResultsWindow::ShowMcsResults() {
  QMainWindow& window = show_.Window();
  const bool pageOnScreen = window.isVisible() && state_.ui.secondaryMode == 5;
  // The page's frames (the other pages' hidden) and its menus.
  window.showNormal();
  show_.ShowPage(Page::kMcsResults);
  show_.ShowCommand(ShowCommand::kPrintScreen, true);
  show_.ShowCommand(ShowCommand::kBack, true);
  show_.ShowResultsFileCommands(true);
  show_.SetPrintMenuCaption("&Results");
  show_.EnableCommand(ShowCommand::kPrintScreenToPrinter, true);
  state_.ui.secondaryMode = 5;
  window.show();
  main_.hide();
  pui::SetMousePointer(&window, pui::MousePointer::Hourglass);
  PlaceFrames(pageOnScreen);
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  diagram->hide();
  DrawMcsResultsNotch(*diagram, *panel, state_, PageSurface::kScreen, frameCaption_, readouts_,
                      prompter_);
  show_.DiagramFrame().setTitle(QString::fromStdString(frameCaption_));
  diagram->show();
  if (readouts_.drawn) ApplyReadouts();
  pui::SetMousePointer(&window, pui::MousePointer::Default);
  pui::SetToolTipText(diagram, state_.display.tipTextChoice == 1
                                   ? ""
                                   : "Right click to change the display");
}

void McsResultsWindow::DisplayClick(int index) {
  if (show_.EditorShown()) return;  // the test-data editor's chart choice: its own
  NotchSimulationState& s = state_.simulation;
  s.plotChoice = static_cast<std::int16_t>(index == 2 ? 1 : index);
  s.plotSubChoice = static_cast<std::int16_t>(index - 1);
  frameCaption_ = s.plotChoice == 1 ? "Probability Plot " : "Life Distribution";
  ShowMcsResults();
}

void McsResultsWindow::FitClick(int index) {
  NotchSimulationState& s = state_.simulation;
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Hourglass);
  pui::DoEvents();
  pui::Menus& m = show_.menus();
  for (int i = 0; i < 3; ++i) {
    pui::MenuItem* item = m.Item(pui::ControlName("pop_dispR", i));
    item->SetVisible(true);
    item->SetChecked(i == index);
  }
  const std::string& caption = FitItemCaption(index + 1);
  labels_[1]->SetCaption("Fit:  " + caption.substr(caption.size() - 8));
  if (index == 0) {
    s.fitType = fit::kNone;
    rt::Question q;
    q.text = "Data out-of-range!\rInput corrected. ";
    q.title = "MCS Simulation";
    q.icon = rt::Icon::Information;
    if (s.targetMode == target_mode::kReliabilityAtLife && s.targetLife < s.smallestPositive) {
      prompter_.Ask(q);
      s.targetLife = 1.001f * s.smallestPositive;
    } else if (s.targetMode == target_mode::kLifeAtReliability && s.sampleCounter > 1 &&
               s.targetReliability > 1 - 1.0 / (s.sampleCounter - 1)) {
      prompter_.Ask(q);
      s.targetReliability = 1 - 1.0 / (s.sampleCounter - 1);
    }
  } else {
    ChooseResultFitNotch(state_, prompter_, static_cast<std::int16_t>(index + 1));
  }
  ShowMcsResults();
  pui::SetMousePointer(labels_[1], pui::MousePointer::Cross);
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Default);
}

void McsResultsWindow::UnitClick(int index) {
  if (state_.simulation.loadingKind >= 3) return;  // constant amplitude: lives in cycles only
  state_.result.lifeUnit = static_cast<std::int16_t>(index + 1);
  // The master-curve window raises the same menu for a deterministic problem; its redraw is
  // that window's.
  if (state_.problem.runKind != engine::run_kind::kDeterministic) ShowMcsResults();
}

void McsResultsWindow::ResetFitCaption() { labels_[1]->SetCaption("Fit:  No Fit"); }

// The focus alone (the page puts it into the first readout when it comes up) leaves the print
// items as they are: the page still shows its result. Typing takes them away until the box is
// left (ReadoutEdited).
void McsResultsWindow::ReadoutGotFocus(int index) {
  if (state_.ui.ready != 1 || state_.simulation.readoutBusy == 1) return;
  colourBeforeEntry_[index] = pui::ForeColor(boxes_[index]);
  entered_[index] = true;
  pui::SetForeColor(boxes_[index], kMagentaText);
}

void McsResultsWindow::ReadoutEdited(int index) {
  if (!entered_[index] || state_.simulation.readoutBusy == 1) return;
  show_.EnableCommand(ShowCommand::kPrintScreen, false);
  show_.EnableCommand(ShowCommand::kPrintSummary, false);
}

void McsResultsWindow::EnablePrinting() {
  show_.EnableCommand(ShowCommand::kPrintScreen, true);
  // The summary only beside the inputs of the run shown (Show Last after an edit shows an
  // older run).
  if (shell::McsSummaryPrintable(state_)) show_.EnableCommand(ShowCommand::kPrintSummary, true);
}

void McsResultsWindow::Refuse(int index, const std::string& detail, const std::string& suggested) {
  rt::Question q;
  q.text = "Sorry, Data Incorrect!" + detail;
  q.title = kBoxTitles[index];
  q.icon = rt::Icon::Critical;
  pui::Refusal refusal;
  refusal.message = q;
  refusal.restoreText = rt::NumberText(static_cast<float>(rt::Val(suggested)));
  // The busy flag stays set while the message is up and the focus goes back, so that the box
  // the user moved to does not take its own value meanwhile.
  boxes_[index]->Refuse(&prompter_, refusal);
  state_.simulation.readoutBusy = 0;
}

void McsResultsWindow::Redraw(int index) {
  ShowMcsResults();
  boxes_[index]->SetSelStart(0);
  EnablePrinting();
  state_.simulation.readoutBusy = 0;
}

void McsResultsWindow::ReadoutLostFocus(int index) {
  NotchSimulationState& s = state_.simulation;
  if (s.readoutBusy == 1) return;
  // A box left with the value the page showed in it changes nothing. (The focus that a refusal
  // sends back leaves the box the user had moved to; redrawing then would overwrite the
  // refused box's suggestion.)
  // The entry of the box took Print Screen and Print Summary away and marked its text; leaving
  // it unchanged gives them back and the text its colour, as a redraw would.
  const bool entered = entered_[index];
  entered_[index] = false;
  if (readouts_.drawn && boxes_[index]->Text() == readouts_.boxText[index]) {
    if (entered) {
      pui::SetForeColor(boxes_[index], colourBeforeEntry_[index]);
      // The focus may already stand in the next readout, whose entry keeps them away.
      if (!entered_[0] && !entered_[1] && !entered_[2]) EnablePrinting();
    }
    return;
  }
  s.readoutBusy = 1;
  const bool noFit = s.fitType == fit::kNone;
  const double n = s.sampleCounter;
  const double a = noFit ? s.failuresAndOneCycle : s.cutOffCount;
  const double big = noFit ? s.largestFinite : s.cutOffLife;
  const double u = s.lifeUnitFactor;
  // A text that names no number, or one beyond the single range, is refused and changes
  // nothing: the box shows the page's value again.
  const std::optional<double> typed = rt::TypedValue(
      boxes_[index]->Text(), rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  if (!typed) {
    pui::Refusal refusal;
    refusal.message = rt::Question{"Sorry, Data Incorrect!", kBoxTitles[index], rt::Buttons::Ok,
                                   rt::Icon::Critical, 1};
    refusal.restoreText = readouts_.boxText[index];
    boxes_[index]->Refuse(&prompter_, refusal);
    s.readoutBusy = 0;
    return;
  }
  const float e = static_cast<float>(*typed);
  auto single = [](double v) { return static_cast<float>(v); };
  pui::TextBox* box = boxes_[index];
  if (index == 0) {
    if (s.targetReliability == 1) s.targetReliability = 1 - 0.000001;
    const common::stats::PfReadout verdict = common::stats::CheckPfReadout(e, noFit, n, a);
    using common::stats::PfReadout;
    if (verdict == PfReadout::kAccepted || verdict == PfReadout::kLevelKept) {
      if (verdict == PfReadout::kAccepted) s.targetReliability = 1 - static_cast<double>(e);
      box->SetText(PfText(1 - s.targetReliability));
      pui::SetForeColor(box, kDarkBlue);
      s.targetMode = target_mode::kLifeAtReliability;
      Redraw(index);
    } else if (verdict == PfReadout::kInsufficientSampling) {
      s.targetReliability = 1 - 1 / n;
      rt::Question q;
      q.text = "Sorry, Insufficient sampling!\rInput corrected.";
      q.title = "Reliability";
      q.icon = rt::Icon::Exclamation;
      pui::Refusal refusal;
      refusal.message = q;
      refusal.restoreText = PfText(1 - s.targetReliability);
      box->Refuse(&prompter_, refusal);
      s.readoutBusy = 0;
    } else if (verdict == PfReadout::kBelowMinimum) {
      s.targetReliability = 1 - 0.000001;
      Refuse(index, " (Pf < 1E-6)", PfText(1 - s.targetReliability));
    } else if (verdict == PfReadout::kCertain) {
      s.targetReliability = 0.001;
      Refuse(index, " ", PfText(1 - s.targetReliability));
    } else {
      const std::string detail =
          " (Pf > " + PfText(a / n) + ")\r" +
          (a < s.failuresAndOneCycle ? "Change input or increase Le.Tail ..." : "Change input ...");
      s.targetReliability = 1 - a / n + 0.001;
      Refuse(index, detail, PfText(1 - s.targetReliability));
    }
    return;
  }
  if (index == 1) {
    if (e <= 0) {
      Refuse(index, "", "0");
      return;
    }
    s.targetLife = static_cast<float>(e / u);
    if (e < single(s.smallestPositive * u)) {
      Refuse(index, " (Tr < " + LifeText(s.smallestPositive * u) + ")",
             LifeText(1.001 * s.smallestPositive * u));
    } else if (e > single(0.999 * big * u)) {
      Refuse(index, " (Tr > " + LifeText(0.999 * big * u) + ")", LifeText(0.998 * big * u));
    } else {
      box->SetText(LifeText(s.targetLife * u));
      pui::SetForeColor(box, kDarkBlue);
      s.targetMode = target_mode::kReliabilityAtLife;
      Redraw(index);
    }
    return;
  }
  const common::stats::LeftTailBounds bounds =
      common::stats::LeftTailBoundsOf(s.smallestPositive, s.largestFinite, u);
  const float lo = bounds.low;
  const common::stats::LeftTailReadout tail = common::stats::CheckLeftTailReadout(e, bounds);
  if (tail == common::stats::LeftTailReadout::kAccepted) {
    s.fitCutOff = static_cast<float>(e / u);
    box->SetText(LifeText(s.fitCutOff * u));
    pui::SetForeColor(box, 0);
    EvaluateMcsResultsNotch(state_, prompter_);
    BuildResultHistogramNotch(state_, prompter_);
    Redraw(index);
  } else if (tail == common::stats::LeftTailReadout::kBelowMinimum) {
    Refuse(index, " (Le.Teil < Min * 130% = " + LifeText(lo) + ")",
           LifeText(1.3 * s.smallestPositive * u));
  } else {
    Refuse(index, " (Le.Teil > " + LifeText(0.999 * s.largestFinite * u) + ")",
           LifeText(0.999 * s.largestFinite * u));
  }
}

}  // namespace tiven::simulation::ui
