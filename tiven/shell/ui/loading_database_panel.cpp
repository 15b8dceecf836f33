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
      dataServices_(dataServices),
      panel_(form.findChild<QWidget*>("form_main_client"), state.loadingDatabase, browsedRecord,
             previewsShown,
             {.historyExtremeCaptions = {"Maximum Stress :", "Minimum Stress :"},
              .focusCloseAfterHiding = true,
              .historyPreviewOnTop = true},
             prompter, *this) {}

QWidget* LoadingDatabasePanel::Find(const char* name) const {
  return form_.findChild<QWidget*>(name);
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

common::loadingdb::ui::LoadingRecordTexts LoadingDatabasePanel::RecordTexts(int record) {
  const databases::NotchLoadingRecordView v = databases::ViewLoadingRecordNotch(
      state_.loadingDatabase, record, state_.display.stressFactor, state_.display.stressUnit,
      state_.material.modulus);
  common::loadingdb::ui::LoadingRecordTexts t = common::loadingdb::ui::TextsOfView(v);
  // Only the extremes and the range limits change their wording; the other captions stay.
  t.historyCaptions[1] = v.historyMaxCaption;
  t.historyCaptions[2] = v.historyMinCaption;
  t.spectrumCaptions[0] = v.rangeMaxCaption;
  t.spectrumCaptions[1] = v.rangeMinCaption;
  return t;
}

bool LoadingDatabasePanel::ReadPreviewHistory(int record) {
  return databases::ReadStressHistoryNotch(record, state_.loadingDatabase, state_.loading,
                                           state_.sequence, state_.folders, prompter_);
}

void LoadingDatabasePanel::DrawHistoryPreview(ui::PictureBox& picture, int record) {
  QWidget* frame = Find("frm_HistSH");
  diagrams::DrawHistoryPreview(picture, state_, static_cast<std::int16_t>(record), ui::Width(frame),
                               ui::Height(frame));
}

void LoadingDatabasePanel::DrawSpectrumPreview(ui::PictureBox& picture, int record) {
  databases::DrawSpectrumPreviewNotch(picture, state_.loadingDatabase,
                                      static_cast<std::int16_t>(record));
}

void LoadingDatabasePanel::LoadingDatabaseClosed() { Find("frm_data_serv")->show(); }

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
  panel_.HidePreviews();
  results_.ClearResultsDisplay();
  ui::Menus& menus = form_.menus();
  const bool windowsShown = form_.findChild<QWidget*>("frm_SN")->isVisible();
  if (!windowsShown) menus.Item("mnu_calculations")->SetEnabled(true);
  menus.Item("mnu_Run")->SetEnabled(true);
  if (auto* next = form_.findChild<QWidget*>("cmd_data_next")) next->setEnabled(true);
  state_.ui.inputComplete = true;
  if (!windowsShown) return true;  // the input wizard goes on

  menus.Item("mnu_calculate")->SetEnabled(true);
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
