#include "tiven/state.h"
#include "tiven/shell/ui/loading_database_panel.h"

#include <QApplication>
#include <cmath>
#include <utility>

#include "common/loadingdb/loading_previews.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "tiven/databases/loading_record_view_notch.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/spectrum_preview.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

namespace {
const char* const kBatchTitle = "  Current Data Batch";
const char* const kMicrostrain = "\u00B5str";
const char* const kPreviewFrames[] = {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"};
}  // namespace

LoadingDatabasePanel::LoadingDatabasePanel(FormMain& form, State& state, rt::Prompter& prompter,
                                           requests::ResultsDisplay& results,
                                           requests::InputWindows& pictures,
                                           requests::DataServices& dataServices)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      dataServices_(dataServices) {
  Build();
}

QWidget* LoadingDatabasePanel::Find(const char* name) const {
  return form_.findChild<QWidget*>(name);
}

void LoadingDatabasePanel::Build() {
  controls_ = common::loadingdb::ui::BuildLoadingDatabaseControls(
      &form_, {"Maximum Stress :", "Minimum Stress :"});
  next_->Click = [this] { NextClick(); };
  previous_->Click = [this] { PreviousClick(); };
  show_->Click = [this] { ShowClick(); };
  exit_->Click = [this] { ExitClick(); };
  select_->Click = [this] { SelectLoadingRecord(); };
  recordBox_->LostFocus = [this] { RecordBoxLostFocus(); };
}

std::string LoadingDatabasePanel::BrowsedRecordQuantity() const {
  const int r = browsedRecord;
  return r >= 1 && r <= common::loadingdb::kMaxRecords ? state_.loadingDatabase.quantity[r]
                                                     : std::string();
}

void LoadingDatabasePanel::OpenOnSelectedRecord() {
  const std::int16_t selected = state_.loading.record;
  browsedRecord = selected > 0 ? selected : std::int16_t{1};
  ShowLoadingDbBatch(browsedRecord);
  QWidget* panel = form_.findChild<QWidget*>("frm_Load_Dbase");
  panel->show();
  panel->raise();
  if (QWidget* cancel = panel->findChild<QWidget*>("Cmd_Load_Db_Cancel")) cancel->setFocus();
}

void LoadingDatabasePanel::ShowLoadingDbBatch(int record) {
  const databases::NotchLoadingRecordView v = databases::ViewLoadingRecordNotch(
      state_.loadingDatabase, record, state_.display.stressFactor, state_.display.stressUnit,
      state_.material.modulus);
  auto set = [this](const std::string& name, const std::string& text) {
    if (auto* label = panel_->findChild<ui::Label*>(QString::fromStdString(name))) {
      label->SetCaption(text);
    }
  };
  recordBox_->SetText(v.recordNumber);
  set("Label5(1)", v.recordCount);
  set("Label6", v.title);
  set("Label7", v.historyHeading);
  set("Label11", v.spectrumHeading);
  set("Label14(0)", v.distributionHeading);
  set("Label8(1)", v.historyMaxCaption);
  set("Label8(2)", v.historyMinCaption);
  set("Label12(0)", v.rangeMaxCaption);
  set("Label12(1)", v.rangeMinCaption);
  for (int i = 0; i < 4; ++i) {
    set(ui::ControlName("Label9", i), v.historyValues[static_cast<std::size_t>(i)]);
    set(ui::ControlName("Label10", i), v.unit);
  }
  for (int i = 0; i < 5; ++i) {
    set(ui::ControlName("Label13", i), v.spectrumValues[static_cast<std::size_t>(i)]);
  }
  set("Label14(1)", v.distributionType);
  set("Label16(0)", v.distributionR);
  set("Label16(1)", v.distributionQ);
  set("Label19", v.remarks);
  show_->SetCaption("&Show");
  previewsShown = 0;
}

void LoadingDatabasePanel::HidePreviews() {
  for (const char* name : kPreviewFrames) {
    if (QWidget* frame = Find(name)) frame->hide();
  }
}

void LoadingDatabasePanel::NextClick() {
  const int count = state_.loadingDatabase.recordCount;
  if (count < 1) return;
  browsedRecord = common::loadingdb::ui::NextLoadingRecord(browsedRecord, count);
  ShowLoadingDbBatch(browsedRecord);
  HidePreviews();
  exit_->setFocus();
}

void LoadingDatabasePanel::PreviousClick() {
  const int count = state_.loadingDatabase.recordCount;
  if (count < 1) return;
  browsedRecord = common::loadingdb::ui::PreviousLoadingRecord(browsedRecord, count);
  ShowLoadingDbBatch(browsedRecord);
  HidePreviews();
  exit_->setFocus();
}

void LoadingDatabasePanel::RecordBoxLostFocus() {
  const std::int16_t typed = common::loadingdb::ui::TypedLoadingRecord(
      recordBox_->Text(), state_.loadingDatabase.recordCount);
  if (typed != 0) {
    browsedRecord = typed;
    ShowLoadingDbBatch(browsedRecord);
    // The focus goes to the Exit button, unless the box lost it to another button of the
    // panel being pressed: typing a number and pressing "&Select" selects that record.
    QWidget* taker = QApplication::focusWidget();
    const bool toButton =
        taker == next_ || taker == previous_ || taker == select_ || taker == show_;
    if (!toButton) exit_->setFocus();
    return;
  }
  prompter_.Beep();
  if (browsedRecord >= 1) ShowLoadingDbBatch(browsedRecord);
}

void LoadingDatabasePanel::ShowClick() {
  for (ui::PictureBox* pic : {historyPicture_, spectrumPicture_, distributionPicture_}) pic->Cls();
  if (previewsShown == 1) {
    HidePreviews();
    for (ui::PictureBox* pic : {historyPicture_, spectrumPicture_, distributionPicture_}) {
      pic->hide();
    }
    show_->SetCaption("S&how");
    previewsShown = 0;
    exit_->setFocus();
    return;
  }
  const int r = browsedRecord;
  const common::loadingdb::LoadingDatabase& db = state_.loadingDatabase;
  if (r < 1 || r > db.recordCount) return;
  if (db.historyPoints[r] > 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DoEvents();
    const bool read = databases::ReadStressHistoryNotch(r, state_.loadingDatabase, state_.loading,
                                                         state_.sequence, state_.folders, prompter_);
    QApplication::restoreOverrideCursor();
    if (!read) return;  // the reader has shown its message
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ui::DoEvents();
  QWidget* hist = Find("frm_HistSH");
  QWidget* spectr = Find("frm_SpectrSH");
  QWidget* distr = Find("frm_DistrSH");
  common::loadingdb::ui::PlaceLoadingPreviews(&form_, controls_, form_.ScaleWidth(),
                                           form_.ScaleHeight());
  const bool drawHistory = db.historyPoints[r] >= 1;
  const bool drawSpectrum = db.levelCount[r] > 0;
  const bool drawDistribution = db.distributionQ[r] > 0;
  historyPicture_->setVisible(drawHistory);
  spectrumPicture_->setVisible(drawSpectrum);
  distributionPicture_->setVisible(drawDistribution);
  if (drawHistory) {
    diagrams::DrawHistoryPreview(*historyPicture_, state_, static_cast<std::int16_t>(r),
                                 ui::Width(hist), ui::Height(hist));
  }
  if (drawSpectrum) {
    databases::DrawSpectrumPreviewNotch(*spectrumPicture_, db, static_cast<std::int16_t>(r));
  }
  if (drawDistribution) common::loadingdb::DrawDistributionPreview(*distributionPicture_, db, r);
  show_->SetCaption("&Hide");
  for (QWidget* frame : {distr, spectr, hist}) {
    frame->show();
    frame->raise();
  }
  QApplication::restoreOverrideCursor();
  previewsShown = 1;
}

void LoadingDatabasePanel::ExitClick() {
  panel_->hide();
  HidePreviews();
  Find("frm_data_serv")->show();
}

void LoadingDatabasePanel::Refuse(const std::string& text) {
  prompter_.Ask(rt::Question{text, kBatchTitle, rt::Buttons::Ok, rt::Icon::Critical, 1});
  if (auto* next = form_.findChild<QWidget*>("Cmd_Load_Db_Next")) {
    next->setFocus(Qt::OtherFocusReason);
  }
}

bool LoadingDatabasePanel::SelectLoadingRecord() {
  const common::loadingdb::LoadingDatabase& db = state_.loadingDatabase;
  const int r = browsedRecord;
  if (r < 1 || r > common::loadingdb::kMaxRecords) return false;
  const std::int32_t points = db.historyPoints[r];
  const float levels = db.levelCount[r];
  const std::int16_t kind = state_.problem.loadingKind;

  // The record must hold what the committed loading kind analyses.
  const bool fits = (levels > 0 && kind > ek::loading_kind::kHistory) ||
                    (points > 0 && kind == ek::loading_kind::kHistory);
  if (!fits) {
    Refuse(
        "Sorry, the data is incomplete!\rSelect other Data Batch or change the Problem "
        "Definition...");
    return false;
  }

  databases::NotchSelectedLoading& l = state_.loading;
  ek::NotchLoadSequence& q = state_.sequence;
  if (points != 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DoEvents();
    const bool read = databases::ReadStressHistoryNotch(r, state_.loadingDatabase, l, q,
                                                         state_.folders, prompter_);
    QApplication::restoreOverrideCursor();
    if (!read) return false;  // the reader has shown its message
    // The file must be the history the record describes: its point count, and its first
    // point at one of the record's extremes (a first point of 0 needs no ratio).
    const float x1 = q.seq[1];
    const bool matches =
        db.historyPoints[r] == points &&
        (x1 == 0 || std::fabs(db.historyMax[r] / x1 - 1) < 0.001f ||
         std::fabs(db.historyMin[r] / x1 - 1) < 0.001f);
    if (!matches) {
      Refuse(" Sorry, Wrong History Data!");
      return false;
    }
    q.savedHistory.assign(static_cast<std::size_t>(points) + 3, 0.0f);
    for (std::int32_t i = 1; i <= points; ++i) q.savedHistory[i] = q.seq[i];
  }

  l.record = static_cast<std::int16_t>(r);
  const std::int16_t levelCount = rt::CInt(levels);
  for (int i = 1; i <= levelCount && i <= databases::kMaxLoadingLevels; ++i) {
    l.levelValues[i] = db.levelValue[r][i];
    l.levelCycles[i] = db.levelCycles[r][i];
  }
  l.source = 1;
  form_.analysisOptions().UpdateWizardButtonsPending();
  l.title = db.title[r];
  if (auto* box = form_.findChild<ui::TextBox*>("Loadt")) {
    box->SetText(l.title);
    box->SetSelStart(0);  // a title longer than the box shows its start
  }

  l.range = db.maxRange[r];
  if (levels == 0) {
    // A history alone: one level of its whole range.
    l.range = db.historyMax[r] - db.historyMin[r];
    l.levelValues[1] = l.range;
    l.levelCycles[1] = 1;
  }
  // The level values are the record's own ranges: relative to its largest, so that the load
  // sequence scales them by the current range over this one (the top level at the range).
  l.referenceRange = l.range;
  const float d = l.rangeCode == databases::range_code::kAboutMean ? 2.0f : 1.0f;
  l.base = 0;
  if (points != 0) {
    l.base = d == 1 ? db.historyMin[r] : (db.historyMax[r] + db.historyMin[r]) / 2;
  }
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
  l.rangeMin = l.range;
  l.rangeMax = l.range;
  state_.result.cyclesPerBlock = db.volume[r];
  l.levelCount = levelCount;
  l.scale = 1;
  l.scaleMin = 1;
  l.scaleMax = 1;

  const DisplaySettings& display = state_.display;
  l.kindText = db.quantity[r].substr(0, 6) + " ";
  if (l.kindText == ek::kStressInput) {
    l.inputDisplayFactor = display.stressFactor;
    l.inputLabel = display.stressLabel;
    l.inputUnit = display.stressUnit;
    l.inputConversionFactor = 1;
  } else {
    l.inputLabel = std::string("[") + kMicrostrain + "]";
    l.inputUnit = kMicrostrain;
    if (points != 0) {
      l.inputDisplayFactor = 1;
      l.inputConversionFactor = 1e-6f;
    } else {
      l.inputDisplayFactor = 1e6f / state_.material.modulus;
      l.inputConversionFactor = 1 / state_.material.modulus;
    }
  }

  // The mean-stress remark: the strength of the material the loading was measured on.
  if (db.ultimateStrength[r] <= 1.0001f) {
    l.meanStressRemark = "DMSE(-)  ";
    l.meanStressRemarkShort = "DMSE(-)  ";
  } else {
    const std::string su = rt::Format(display.stressFactor * db.ultimateStrength[r], "####");
    const std::string sy = rt::Format(display.stressFactor * db.yieldStrength[r], "####");
    const std::string kt = rt::Format(db.kt[r], "##.0# ");
    l.meanStressRemark = "DMSE(+): Su=" + su + ", Sy=" + sy + ", Kf=" + kt;
    l.meanStressRemarkShort = "DMSE(+): " + su + "/" + sy + "/" + kt;
    l.rangeCode = databases::range_code::kAboutMean;
  }

  form_.findChild<QWidget*>("frm_Load_Dbase")->hide();
  HidePreviews();
  results_.ClearResultsDisplay();
  ui::Menus& menus = form_.menus();
  const bool windowsShown = form_.findChild<QWidget*>("frm_SN")->isVisible();
  if (!windowsShown) menus.Item("mnu_calculations")->SetEnabled(true);
  menus.Item("mnu_Run")->SetEnabled(true);
  if (auto* next = form_.findChild<QWidget*>("cmd_data_next")) next->setEnabled(true);
  state_.ui.inputComplete = true;
  if (!windowsShown) return true;  // the input wizard goes on

  form_.UpdateCalculate();
  menus.Item("mnu_CO")->SetEnabled(true);
  pictures_.ShowLoadingWindow();
  pictures_.ShowDataBox();
  form_.findChild<QWidget*>("Pic_Dam")->hide();
  state_.ui.damageDisplay = -1;
  if (auto* frame = form_.findChild<ui::Frame*>("frm_Dam")) frame->SetCaption("Results:  Damage");
  dataServices_.CloseDataServices();
  return true;
}

}  // namespace tiven::shell
