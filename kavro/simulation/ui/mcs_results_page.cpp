/*
 * Runs the results page in the secondary window: it lays out the diagram and the input-data panel,
 * draws them from the result file and lets the user edit three readouts over the diagram. Menus
 * and readouts work alike: a handler changes McsState or the life unit, evaluates again where
 * needed, and calls ShowMcsResults to redraw. The drawing returns readouts_, whose texts, unit
 * factor and result kind the handlers use to judge the next entry. While mcs.readoutLock is 1, the
 * focus and typing handlers of the readouts do nothing, so message boxes and redrawing cannot
 * start an edit of their own.
 */
#include "kavro/simulation/ui/mcs_results_page.h"

#include <QMainWindow>
#include <QFrame>
#include <QLayout>
#include <QPointer>

#include "kavro/layout/show_window_places.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "common/stats/readout_checks.h"
#include "kavro/simulation/plots/mcs_input_panel.h"
#include "kavro/simulation/result_histogram.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"

namespace kavro::simulation::ui {

namespace pui = platform::ui;
namespace rt = platform::runtime;
using common::stats::CheckLeftTailReadout;
using common::stats::CheckPfReadout;
using common::stats::LeftTailBounds;
using common::stats::LeftTailBoundsOf;
using common::stats::LeftTailReadout;
using common::stats::PfReadout;

namespace {

constexpr platform::draw::Color kBlue = 0xC00000;
constexpr platform::draw::Color kMagenta = 0xFF00FF;
constexpr platform::draw::Color kBlack = 0;
// The back colour of the secondary window while the page is shown: the number 808080 taken as
// a colour value.
constexpr platform::draw::Color kPageBackground = 808080;

// Both masks keep at most three decimals of the mantissa, so a value that passes through a field's
// text comes back with about four significant digits.
constexpr char kLifeMask[] = "0.0##E+##";
constexpr char kPfMask[] = "0.00#E+##";
// Indexed like fields_: 0 is Pf, 1 the target Tr, 2 the left tail. These are the titles of the
// refusal messages.
const char* const kFieldTitles[] = {"Reliability", "Fatigue Life", "Fatigue Life"};
// Each item must end in a name of exactly eight characters, padded with blanks, because PopupClick
// cuts the last eight off for the label: "Fit:  Weibull " gives "Weibull ".
const char* const kFitItems[] = {"Fit:  No Fit  ", "Fit:  Log-norm", "Fit:  Weibull "};
// The position plus one is the value stored in dataBox.lifeUnit.
const char* const kUnitItems[] = {"Life in Cycles", "Life in Blocks", "Life in Hours"};

std::string LifeText(double v) { return rt::Format(v, kLifeMask); }
// The colour of a readout that is not being edited: Pf and Tr blue, the left tail black.
platform::draw::Color ReadoutColour(int index) { return index < 2 ? kBlue : kBlack; }
std::string PfText(double v) { return rt::Format(v, kPfMask); }

}  // namespace

// Builds the controls hidden, hands them to the window as controls of this page, notes the design
// font sizes and only then fits them to the screen. The fitting multiplies the noted sizes, so
// they must be taken before it.
McsResultsPage::McsResultsPage(requests::SecondaryWindowViews& show, QWidget& mainWindow,
                               requests::MainWindowMenus& mainMenus, State& state,
                               rt::Prompter& prompter)
    : QObject(&show.Window()),
      mainWindow_(mainWindow),
      mainMenus_(mainMenus),
      show_(show),
      state_(state),
      prompter_(prompter) {
  setObjectName("mcs_results_page");
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  for (int i = 0; i < 2; ++i) {
    labels_[i] = new pui::Label(diagram, pui::ControlName("Res_prob", i));
    labels_[i]->SetAutoSize(true);
    labels_[i]->hide();
    labels_[i]->MouseDown = [this, i](int button, int, double, double) {
      LabelMouseDown(i, button);
    };
  }
  pui::SetForeColor(labels_[0], kBlue);
  labels_[1]->SetCaption("Fit:  No Fit");
  pui::SetMousePointer(labels_[1], pui::MousePointer::Cross);
  for (int i = 0; i < 3; ++i) {
    fields_[i] = new pui::TextBox(diagram, pui::ControlName("Res_probT", i));
    pui::SetWidth(fields_[i], layout::kMcsReadoutFieldWidth);
    pui::SetHeight(fields_[i], layout::kMcsReadoutFieldHeight);
    fields_[i]->setFrame(false);
    pui::SetBackColor(fields_[i], 0xFFFFFF);
    pui::SetForeColor(fields_[i], ReadoutColour(i));
    fields_[i]->hide();
    fields_[i]->GotFocus = [this, i] { ReadoutGotFocus(i); };
    fields_[i]->LostFocus = [this, i] { ReadoutLostFocus(i); };
    // Qt sends textEdited for typing only, not for text set from code, so filling the fields while
    // drawing does not pass for an edit.
    QObject::connect(fields_[i], &QLineEdit::textEdited, fields_[i],
                     [this, i] { ReadoutEdited(i); });
    // Enter leaves the field for the picture, which ends the edit.
    fields_[i]->KeyDown = [diagram](int key, int) {
      if (key == 13) diagram->setFocus();
    };
  }
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(panel);
    line->setObjectName(QString::fromStdString(pui::ControlName("DMline", i)));
    line->setFrameShape(QFrame::HLine);
    line->hide();
    lines_[i] = line;
  }
  // The readouts, the lines on the input-data panel: this page's own, hidden on the others.
  for (QWidget* w : labels_) show_.AddPageControl(requests::ShowWindowPage::kMcsResults, w);
  for (QWidget* w : fields_) show_.AddPageControl(requests::ShowWindowPage::kMcsResults, w);
  for (QWidget* w : lines_) show_.AddPageControl(requests::ShowWindowPage::kMcsResults, w);
  // The readouts follow the screen from their design fonts, after every fitting of the window
  // (its load); the window was loaded before the page was built, so the first fitting is now.
  for (int i = 0; i < 2; ++i) labelPoints_[i] = labels_[i]->font().pointSizeF();
  for (int i = 0; i < 3; ++i) fieldPoints_[i] = fields_[i]->font().pointSizeF();
  show_.Window().installEventFilter(this);
  if (show_.IsLoaded()) FitToScreen();
  pui::Menus& m = show_.menus();
  // One hidden menu with three items serves both labels. LabelMouseDown changes the captions and
  // notes in mcs.popupMode which meaning they have, 1 for the fit and 0 for the life unit.
  popup_ = m.Add("pop_rand", "pop_rand");
  popup_->SetVisible(false);
  for (int i = 0; i < 3; ++i) {
    popupItems_[i] = m.Add("pop_dispR", i, kFitItems[i], popup_);
    popupItems_[i]->Click = [this, i] { PopupClick(i); };
  }
}

bool McsResultsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &show_.Window() && event->type() == show_.FittedEventType()) FitToScreen();
  return QObject::eventFilter(watched, event);
}

void McsResultsPage::FitToScreen() {
  const shell::DisplaySettings& d = state_.display;
  if (d.horizontalFactor != 1 && d.verticalFactor != 1) ScaleMcsResultFonts();
}

// The order matters: the place of the input-data frame depends on the width of the diagram frame,
// and the place of its picture on the top of the diagram, which must be set by then. The pictures
// take over their widget sizes last, once their geometry is final.
void McsResultsPage::PlaceFrames() {
  pui::SetBackColor(show_.Window().centralWidget(), kPageBackground);
  QWidget* client = show_.Window().centralWidget();
  const double innerW = pui::PixelsToTwips(client->width());
  const double innerH = pui::PixelsToTwips(client->height());
  pui::Frame* frame = &show_.DiagramFrame();
  pui::Frame* frame1 = &show_.InputDataFrame();
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  const rt::ControlGeometry framePlace = layout::DiagramFramePlace(innerW, innerH);
  pui::ApplyGeometry(frame, framePlace);
  pui::ApplyGeometry(diagram,
                     layout::McsDiagramPlace(innerW, innerH, state_.display.verticalFactor));
  frame->SetCaption(plots::McsFrameCaption(state_));
  frame->show();
  const rt::ControlGeometry panelFramePlace =
      layout::InputDataFramePlace(framePlace.width, innerW, innerH);
  pui::ApplyGeometry(frame1, panelFramePlace);
  pui::ApplyGeometry(panel,
                     layout::McsInputDataPlace(panelFramePlace.width, pui::Top(diagram), innerH));
  frame1->show();
  // The input-data picture too: the a-K view of an a-N file hides it in the same frame.
  panel->show();
  diagram->SyncToWidgetSize();
  panel->SyncToWidgetSize();
}

// Scales from the noted design sizes, not from the current fonts, so that repeated fittings do not
// add up: 8 points at a factor of 1.25 give 10 after the first call and after the tenth.
void McsResultsPage::ScaleMcsResultFonts() {
  const shell::DisplaySettings& d = state_.display;
  for (int i = 0; i < 3; ++i) {
    if (i < 2) {
      QFont font = labels_[i]->font();
      font.setPointSizeF(labelPoints_[i] * d.fontFactor);
      labels_[i]->setFont(font);
    }
    QFont font = fields_[i]->font();
    font.setPointSizeF(fieldPoints_[i] * d.fontFactor);
    fields_[i]->setFont(font);
    pui::SetWidth(fields_[i], layout::kMcsReadoutFieldWidth * d.horizontalFactor);
    // The height shrinks with the screen when the font does, but does not grow above the design
    // height with a larger font.
    pui::SetHeight(fields_[i], d.fontFactor < 1
                                   ? layout::kMcsReadoutFieldHeight * d.verticalFactor
                                   : layout::kMcsReadoutFieldHeight);
  }
}

void McsResultsPage::SetFitCaption(const std::string& caption) { labels_[1]->SetCaption(caption); }

// Brings the page up and also redraws it: the menu handlers and CommonEnd call it after each
// change of state. The drawing itself is LayOutAndDraw, given to the window as a callback.
void McsResultsPage::ShowMcsResults() {
  // The window's views and menus for the page.
  show_.Window().setWindowState(Qt::WindowNoState);
  show_.ShowPage(requests::ShowWindowPage::kMcsResults);
  using Command = requests::ShowWindowCommand;
  show_.ApplyCommands({
      {Command::kPrintScreen, true, true, {}},
      {Command::kPrintSummary, true, {}, {}},
      {Command::kBack, true, {}, {}},
      {Command::kFileSeparator, true, {}, {}},
      {Command::kOpenFile, true, {}, "&Open File..."},
      {Command::kNumeric, true, {}, "&Save to File..."},
      {Command::kPrintMenu, {}, {}, "&Results"},
  });
  show_.EnableCommand(Command::kPrintScreenToPrinter, true);
  state_.showMode.mode = shell::show_mode::kMcsResults;
  // The secondary window shown in place of the main window, with the busy pointer.
  show_.Window().show();
  // Hidden only after the other window is shown, so one of the two is up at any moment.
  mainWindow_.hide();
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Hourglass);
  // The page, over the main window's place; laid out for the client area the window has now
  // and again whenever the window takes another size (the window system applies the size of a
  // shown window later). Only the first drawing reports an unreadable file.
  show_.Window().setGeometry(mainWindow_.geometry());
  // Makes Qt apply the new window size to the central widget now, because PlaceFrames reads the
  // client area from it.
  if (show_.Window().layout() != nullptr) show_.Window().layout()->activate();
  show_.SetReportingPageLayout(shell::show_mode::kMcsResults,
                               [this](bool report) { LayOutAndDraw(report); });
}

// Places the frames, reads the header of the result file, then draws the panel and the diagram.
// The diagram is hidden while it is drawn, so both ways out must show it again and take back the
// busy pointer set by ShowMcsResults.
void McsResultsPage::LayOutAndDraw(bool report) {
  PlaceFrames();
  pui::PictureBox* diagram = &show_.DiagramPicture();
  pui::PictureBox* panel = &show_.InputDataPicture();
  diagram->hide();
  diagram->Cls();
  panel->Cls();
  diagram->SetFillStyle(platform::draw::FillStyle::Solid);
  diagram->SetFillColor(0xFFFFFF);
  diagram->SetFontName("Arial");
  panel->SetFontName("Arial");
  McsResultHeader header;
  const std::string message = plots::ReadPageHeader(state_, header);
  if (!message.empty()) {
    // The evaluation read the same file a moment ago; should it have gone since, the window
    // stays as it was.
    if (report)
      prompter_.Message(std::string(kResultFileUnreadable) + "\r" + message, kMcsTitle,
                      rt::Icon::Critical);
    diagram->show();
    pui::SetMousePointer(&show_.Window(), pui::MousePointer::Default);
    return;
  }
  // The separator lines of the input-data panel, then the panel.
  panel->Scale(0, pui::PixelsToTwips(panel->height()), pui::PixelsToTwips(panel->width()), 0);
  const double ph = pui::PixelsToTwips(panel->height());
  const bool kq = header.kqFlag == 1;
  // Fractions of the panel height counted from the bottom, while the lines are placed from the
  // top. With kq set and a height of 10000 twips the first line lies at 10000 - 8100 = 1900;
  // without kq it lies at 2400.
  const double heights[] = {kq ? 0.81 : 0.76, kq ? 0.35 : 0.42, kq ? 0.23 : 0.29, 0.07};
  for (int i = 0; i < 4; ++i) {
    pui::Move(lines_[i], 0, ph - heights[i] * ph, pui::PixelsToTwips(panel->width()), 30);
    lines_[i]->show();
  }
  // Lets pending events run, so the frames and lines just placed can be painted before the drawing
  // starts.
  pui::DoEvents();
  plots::McsPanelPlace place;
  place.height = ph;
  place.fontFactor = state_.display.fontFactor;
  place.shift = state_.display.fontFactor < 1 ? -100 : 0;
  place.width = pui::PixelsToTwips(panel->width());
  plots::DrawMcsInputPanel(*panel, header, state_, place);
  // Sets the user coordinates that ApplyReadouts relies on for its positions, with y growing
  // upwards. The point (710, 180) lies 850 / 1180 = 72% across the picture and 45 / 490 = 9% down
  // from its top.
  diagram->Scale(-140, 225, 1040, -265);
  diagram->SetDrawWidth(1);
  diagram->SetFontSize(9 * state_.display.fontFactor);
  // Keeps the readouts of this drawing for the handlers. If nothing was drawn, the labels and
  // fields stay as they were.
  readouts_ = plots::DrawMcsDiagram(*diagram, state_, prompter_, true, header);
  diagram->show();
  if (readouts_.drawn) ApplyReadouts();
  // The pointer back, and the tip of the diagram.
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Default);
  pui::SetToolTipText(diagram, shell::TipText(state_.display, "Right click to change the display"));
}

// Puts the labels and fields over the diagram at places given in its user coordinates, so the
// scale of the diagram must be set before. Each one is raised, since it has to lie above the
// picture.
void McsResultsPage::ApplyReadouts() {
  pui::PictureBox* diagram = &show_.DiagramPicture();
  auto place = [diagram](QWidget* w, double left, double top) {
    w->move(diagram->UserToWidget(left, top));
    w->show();
    w->raise();
  };
  const double y = 180;
  // The cursor and the tip offer the unit menu only for life results of a file whose loading kind
  // is not 3.
  const bool unitMenu = readouts_.lifeResults && readouts_.fileLoadingKind != 3;
  labels_[0]->SetCaption(readouts_.quantityCaption);
  pui::SetMousePointer(labels_[0], unitMenu ? pui::MousePointer::Cross : pui::MousePointer::Default);
  pui::SetToolTipText(labels_[0], shell::TipText(state_.display, unitMenu ? "Right click to change units" : ""));
  pui::SetToolTipText(labels_[1], shell::TipText(state_.display, "Right click to fit a PDF"));
  labels_[1]->SetCaption(readouts_.fitCaption);
  place(labels_[0], 710, y);
  place(labels_[1], 710, y - 90);
  // The left tail field stands where "LeftTail = " ends, the other two after their labels.
  const double tailLeft = 710 + diagram->TextWidth("LeftTail = ");
  // These texts are also what ReadoutLostFocus compares the fields with to recognise one that was
  // not changed.
  fields_[0]->SetText(readouts_.pfText);
  fields_[1]->SetText(readouts_.targetText);
  fields_[2]->SetText(readouts_.leftTailText);
  place(fields_[0], 780, y - 105);
  place(fields_[1], 780, y - 120);
  place(fields_[2], tailLeft, y - 75);
  // A readout is magenta only while it has the focus (an edit in progress).
  for (int i = 0; i < 3; ++i) {
    pui::SetForeColor(fields_[i], fields_[i]->hasFocus() ? kMagenta : ReadoutColour(i));
  }
  mainMenus_.EnableShowLastSimulation();
  // Copies of the settings as they stand at this drawing; later changes of the problem do not
  // reach them.
  state_.mcs.pageTarget = state_.problem.target;
  state_.mcs.pageFinalLifeMode = state_.problem.finalLifeMode;
}

// Prepares the display menu on a right click. Without a fit the user chooses between two
// probability papers; with a fit there is a single probability plot and the third item is hidden.
// It is made visible first because an earlier call may have hidden it.
void McsResultsPage::DiagramMouseDown(int button) {
  if (button != 2) return;
  McsState& mcs = state_.mcs;
  pui::MenuItem* items[3] = {&show_.DisplayItem(0), &show_.DisplayItem(1), &show_.DisplayItem(2)};
  items[2]->SetVisible(true);
  items[0]->SetCaption(plots::IsLifeResult(state_.problem) ? "Life Distribution"
                                                           : "Crack Distribution");
  const bool noFit = mcs.fitType == fit::kNone;
  items[1]->SetCaption(noFit ? "Probab.Plot: Log-norm" : "Probability Plot");
  items[2]->SetCaption("Probab.Plot: Weibull");
  if (!noFit) items[2]->SetVisible(false);
  if (mcs.probabilityPlotView == 0) {
    items[0]->SetChecked(true);
    items[1]->SetChecked(false);
    items[2]->SetChecked(false);
  } else {
    items[0]->SetChecked(false);
    items[1]->SetChecked(mcs.probabilityPaper != 1);
    items[2]->SetChecked(mcs.probabilityPaper == 1);
  }
  show_.PopUpDisplay();
}

// Item 0 gives view 0 and paper -1, item 1 gives view 1 and paper 0 (log-normal), item 2 gives
// view 1 and paper 1 (Weibull). DiagramMouseDown reads the paper only when the view is not 0.
void McsResultsPage::DisplayClick(int index) {
  state_.mcs.probabilityPlotView = index == 0 ? 0 : 1;
  state_.mcs.probabilityPaper = static_cast<std::int16_t>(index - 1);
  ShowMcsResults();
}

// Label 1 offers the fits, label 0 the life units. Any button sets the captions and popupMode, but
// only the right one opens the menu, so both always fit the label last pressed when PopupClick
// runs.
void McsResultsPage::LabelMouseDown(int index, int button) {
  McsState& mcs = state_.mcs;
  auto item = [this](int i) { return popupItems_[i]; };
  if (index == 1) {
    mcs.popupMode = 1;
    for (int i = 0; i < 3; ++i) item(i)->SetCaption(kFitItems[i]);
    if (button != 2) return;
    for (int i = 0; i < 3; ++i) {
      item(i)->SetVisible(true);
      item(i)->SetChecked(mcs.fitType == i + 1);
    }
    pui::Menus::PopupMenu(popup_);
    return;
  }
  mcs.popupMode = 0;
  for (int i = 0; i < 3; ++i) item(i)->SetCaption(kUnitItems[i]);
  if (button != 2 || readouts_.fileLoadingKind == 3) return;
  for (int i = 0; i < 3; ++i) item(i)->SetChecked(state_.dataBox.lifeUnit == i + 1);
  item(0)->SetVisible(true);
  item(1)->SetVisible(true);
  // Hours are offered only if the results carry a positive block duration.
  item(2)->SetVisible(mcs.resultBlockDuration > 0);
  pui::Menus::PopupMenu(popup_);
}

void McsResultsPage::OutOfRange() {
  prompter_.Message("Data out-of-range!\rInput corrected. ", kMcsTitle, rt::Icon::Information);
}

// Acts on a choice from the shared menu, reading the index as a fit or as a life unit by
// mcs.popupMode. Both cases end in a redraw, except where the new evaluation fails.
void McsResultsPage::PopupClick(int index) {
  McsState& mcs = state_.mcs;
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Hourglass);
  auto item = [this](int i) { return popupItems_[i]; };
  if (mcs.popupMode == 1) {
    for (int i = 0; i < 3; ++i) {
      item(i)->SetVisible(true);
      item(i)->SetChecked(i == index);
    }
    // Must be worked out before the next line overwrites fitType. Choosing "No Fit" when none was
    // set needs no second evaluation.
    const bool fitDropped = index == 0 && mcs.fitType != fit::kNone;
    if (index == 0) mcs.fitType = fit::kNone;
    if (fitDropped) {
      // The fit's left tail cut the histogram and its axis short, while the readouts without a
      // fit reach the largest finite result: the page is drawn over all the results again,
      // as before the fit (the second evaluation reads nothing and shows no summary).
      mcs.cutOff = mcs.largestFinite;
      EvaluateMcsResults(state_, prompter_);
      if (state_.run.outcome < 0) {
        pui::SetMousePointer(&show_.Window(), pui::MousePointer::Default);
        return;
      }
    }
    const std::string caption = kFitItems[index];
    labels_[1]->SetCaption("Fit:  " + caption.substr(caption.size() - 8));
    if (index == 0) {
      const double n = mcs.sampleCounter;
      // Without a fit the readout comes from the sorted results, so a target below the smallest
      // positive one is moved just above it: 120.91 gives 1.001 x 120.91 = 121.03.
      if (mcs.readoutMode == 1 && mcs.targetQuantile < mcs.smallestPositive) {
        mcs.targetQuantile = 1.001f * mcs.smallestPositive;
        OutOfRange();
      } else if (mcs.readoutMode == 0 && n > 1 && mcs.reliability > 1 - 1 / (n - 1)) {
        // With a counter of 40 the highest reliability kept is 1 - 1 / 39 = 0.9744, so 0.99 is
        // brought down to that. The test for n > 1 keeps the divisor above zero.
        mcs.reliability = 1 - 1 / (n - 1);
        OutOfRange();
      }
    } else {
      // The first item was handled above, so this passes 2 for log-normal or 3 for Weibull.
      ChooseResultFit(state_, prompter_, static_cast<std::int16_t>(index + 1));
    }
    ShowMcsResults();
  } else if (readouts_.fileLoadingKind < 3) {
    const bool hours = mcs.resultBlockDuration > 0;
    item(1)->SetVisible(true);
    item(2)->SetVisible(hours);
    for (int i = 0; i < (hours ? 3 : 2); ++i) item(i)->SetChecked(i == index);
    // Only the unit changes here; the stored results are not converted, and the redraw brings the
    // readouts in the new unit.
    state_.dataBox.lifeUnit = static_cast<std::int16_t>(index + 1);
    ShowMcsResults();
  }
  pui::SetMousePointer(&show_.Window(), pui::MousePointer::Default);
}

// The focus alone (the page puts it into the first readout when it comes up) leaves the print
// items as they are: the page still shows its result. Typing takes them away until the field is
// left (ReadoutEdited).
void McsResultsPage::ReadoutGotFocus(int index) {
  // Focus moves made before the program is ready or during the handling of another readout do not
  // count as an edit. entered_ tells ReadoutEdited that the focus was accepted.
  if (state_.ui.ready != 1 || state_.mcs.readoutLock == 1) return;
  entered_[index] = true;
  pui::SetForeColor(fields_[index], kMagenta);
}

void McsResultsPage::ReadoutEdited(int index) {
  if (!entered_[index] || state_.mcs.readoutLock == 1) return;
  show_.EnableCommand(requests::ShowWindowCommand::kPrintScreen, false);
  show_.EnableCommand(requests::ShowWindowCommand::kPrintSummary, false);
}

// Shows the refusal, puts the corrected value into the field and ends the lock, so the next edit
// is handled again. Only the text changes here; what McsState holds is up to the caller. Under
// kPfMask a corrected value of 0.123456 comes back as 0.1235.
void McsResultsPage::Refuse(int index, const std::string& detail, double corrected,
                            const char* mask) {
  rt::Question q;
  q.text = "Sorry, Data Incorrect!" + detail;
  q.title = kFieldTitles[index];
  q.icon = rt::Icon::Critical;
  pui::Refusal refusal;
  refusal.message = q;
  refusal.beep = true;
  // The corrected value rounded through the mask of the case, in plain number form.
  refusal.restoreText = rt::NumberText(static_cast<float>(rt::Val(rt::Format(corrected, mask))));
  show_.Window().raise();
  fields_[index]->Refuse(&prompter_, refusal);
  state_.mcs.readoutLock = 0;
}

// Ends an accepted edit. The lock is released last, because the redraw can move the focus and must
// not set off another edit. The print items that typing took away come back here.
void McsResultsPage::CommonEnd(int index) {
  ShowMcsResults();
  fields_[index]->SetSelStart(0);
  show_.EnableCommand(requests::ShowWindowCommand::kPrintScreen, true);
  show_.EnableCommand(requests::ShowWindowCommand::kPrintSummary, true);
  state_.mcs.readoutLock = 0;
}

// Judges the text of the field that was left: an unchanged text ends the edit at once, one that is
// no number is refused, and a number goes to the rules of its field. An accepted value is stored
// and the page redrawn; a refused one gets a message and a replacement text.
void McsResultsPage::ReadoutLostFocus(int index) {
  McsState& mcs = state_.mcs;
  if (mcs.readoutLock == 1) return;
  entered_[index] = false;
  // A field left as the page showed it changes nothing (the focus a refusal sends back leaves
  // the field the user had moved to).
  const std::string shown[] = {readouts_.pfText, readouts_.targetText, readouts_.leftTailText};
  if (readouts_.drawn && fields_[index]->Text() == shown[index]) {
    // Only the field being edited is magenta; the print items come back with the edit's end.
    pui::SetForeColor(fields_[index], ReadoutColour(index));
    show_.EnableCommand(requests::ShowWindowCommand::kPrintScreen, true);
    show_.EnableCommand(requests::ShowWindowCommand::kPrintSummary, true);
    return;
  }
  // Until Refuse or CommonEnd clears it, focus changes caused by messages and the redraw are
  // ignored.
  mcs.readoutLock = 1;
  // A text that names no number, or one beyond the single range, is refused and changes
  // nothing: the readout shows its value again.
  const std::optional<double> typed = rt::TypedValue(
      fields_[index]->Text(), rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  if (!typed) {
    pui::Refusal refusal;
    refusal.message = rt::Question{"Sorry, Data Incorrect!", kFieldTitles[index],
                                   rt::Buttons::Ok, rt::Icon::Critical, 1};
    refusal.beep = true;
    refusal.restoreText = shown[index];
    show_.Window().raise();
    fields_[index]->Refuse(&prompter_, refusal);
    mcs.readoutLock = 0;
    return;
  }
  const float h = static_cast<float>(*typed);
  const bool noFit = mcs.fitType == fit::kNone;
  const double N = mcs.sampleCounter;
  const double n = mcs.failureCount;
  // The number of results that Pf can reach: the failures without a fit, the results inside the
  // histogram with one. Divided by N it gives the largest Pf accepted.
  const double a = noFit ? n : mcs.histogramMaxIndex;
  // Shown value = stored value x f. Entries are divided by it before they are stored, and limits
  // multiplied by it before they are shown.
  const double f = readouts_.factor;
  // The upper end for the target. With a fit it is the end of the histogram, which the left tail
  // can cut short.
  const double mref = noFit ? mcs.largestFinite : mcs.histogramMax;
  const bool life = readouts_.lifeResults;
  const std::string unit = state_.display.lengthCaption;
  const std::string crackName =
      state_.problem.target == engine::target::kTolerableCrack ? "ai" : "af";
  // Limits are rounded to single like the typed value, so an entry equal to a limit is not judged
  // by the extra digits of the double.
  auto single = [](double v) { return static_cast<float>(v); };
  pui::TextBox* field = fields_[index];
  if (index == 0) {
    // If the level is kept, the stored reliability is shown again as 1 - R, and exactly 1 would
    // then read as a Pf of 0.
    if (mcs.reliability == 1) mcs.reliability = 1 - 1e-6;
    const PfReadout verdict = CheckPfReadout(h, noFit, N, a);
    if (verdict == PfReadout::kAccepted || verdict == PfReadout::kLevelKept) {
      if (verdict == PfReadout::kAccepted) mcs.reliability = 1 - static_cast<double>(h);
      field->SetText(PfText(1 - mcs.reliability));
      pui::SetForeColor(field, kBlue);
      // Mode 0 means that the reliability is given and the target is read from it; editing the
      // target sets mode 1, the opposite direction.
      mcs.readoutMode = 0;
      CommonEnd(index);
    } else if (verdict == PfReadout::kInsufficientSampling) {
      show_.Window().raise();
      // The smallest Pf that N samples can show is 1 / N: with 40 samples the field gets 0.025 and
      // the reliability becomes 0.975.
      mcs.reliability = 1 - 1 / N;
      rt::Question q;
      q.text = "Sorry, Insufficient sampling!\rInput corrected.";
      q.title = "Reliability";
      q.icon = rt::Icon::Exclamation;
      pui::Refusal refusal;
      refusal.message = q;
      refusal.restoreText = PfText(1 / N);
      field->Refuse(&prompter_, refusal);
      mcs.readoutLock = 0;
    } else if (verdict == PfReadout::kAboveAvailable) {
      const std::string detail = " (Pf > " + PfText(a / N) + ")\r" +
                                 (a < n ? "Change input or increase Le.Tail ..."
                                        : "Change input ...");
      // Lands just inside the limit: with a = 36 and N = 40 the largest Pf is 0.9, the reliability
      // becomes 0.101 and the field gets 0.899.
      mcs.reliability = 1 - a / N + 0.001;
      Refuse(index, detail, 1 - mcs.reliability, kPfMask);
    } else if (verdict == PfReadout::kBelowMinimum) {
      mcs.reliability = 1 - 1e-6;
      Refuse(index, " (Pf < 1E-6)", 1 - mcs.reliability, kPfMask);
    } else {
      mcs.reliability = 0.001;
      Refuse(index, " ", 1 - mcs.reliability, kPfMask);
    }
    return;
  }
  if (index == 1) {
    // A stored target of 0 would turn the readout back to a given reliability, so zero is refused
    // before anything is stored.
    if (h <= 0) {
      Refuse(index, "", 0, kLifeMask);
      return;
    }
    mcs.targetQuantile = static_cast<float>(h / f);
    // The lower limit holds only without a fit. A fitted distribution also gives a reliability
    // below the smallest positive result.
    if (noFit && h < single(mcs.smallestPositive * f)) {
      const double bound = mcs.smallestPositive * f;
      const std::string detail = life ? " (Tr < " + LifeText(bound) + ")"
                                      : " (" + crackName + " < " +
                                            rt::Format(bound, "0.0##E+## ") + unit + ")";
      // The 0.1% margin is larger than the rounding of the mask, so the offered value passes when
      // entered again: 120.91 gives 121.03, shown as 121, still above the limit.
      Refuse(index, detail, 1.001 * bound, kLifeMask);
    } else if (h <= single(0.999 * mref * f)) {
      field->SetText(LifeText(mcs.targetQuantile * f));
      pui::SetForeColor(field, kBlue);
      mcs.readoutMode = 1;
      CommonEnd(index);
    } else {
      const double bound = 0.999 * mref * f;
      const std::string detail = life ? " (Tr > " + LifeText(bound) + ")"
                                      : " (" + crackName + " > " +
                                            rt::Format(bound, "0.0##E+## ") + unit + ")";
      // Offers 0.998 where up to 0.999 is accepted, again to leave room for the rounding. For an
      // end of 650 and a factor of 1 the limit is 649.35 and the offer 648.7.
      Refuse(index, detail, 0.998 * mref * f, kLifeMask);
    }
    return;
  }
  const LeftTailBounds bounds = LeftTailBoundsOf(mcs.smallestPositive, mcs.largestFinite, f);
  const float lo = bounds.low;
  const LeftTailReadout tail = CheckLeftTailReadout(h, bounds);
  if (tail == LeftTailReadout::kAccepted) {
    // The left tail sets where the results are cut off, stored without the unit factor like the
    // results themselves.
    mcs.cutOff = static_cast<float>(h / f);
    field->SetText(LifeText(mcs.cutOff * f));
    pui::SetForeColor(field, kBlack);
    // The histogram is built from the evaluated results, so the evaluation with the new cut-off
    // has to come first.
    EvaluateMcsResults(state_, prompter_);
    if (state_.run.outcome < 0) return;
    BuildResultHistogram(state_, prompter_);
    CommonEnd(index);
  } else if (tail == LeftTailReadout::kBelowMinimum) {
    Refuse(index, " (Le.Teil < Min * 130% = " + LifeText(lo) + ")",
           1.3 * mcs.smallestPositive * f, kLifeMask);
  } else {
    // The limit itself is offered here, just under the largest finite result.
    const double v = 0.999 * mcs.largestFinite * f;
    Refuse(index, " (Le.Teil > " + LifeText(v) + ")", v, kLifeMask);
  }
}

}  // namespace kavro::simulation::ui
