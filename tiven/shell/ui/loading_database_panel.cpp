// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"
#include "tiven/shell/ui/loading_database_panel.h"

#include <QApplication>
#include <cmath>
#include <utility>

#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/events.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/shell/ui/form_main.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

namespace {
const char* const kBatchTitle = "  Current Data Batch";
const char* const kMicrostrain = "\u00B5str";
}  // namespace

LoadingDatabasePanel::LoadingDatabasePanel(FormMain& form, State& state, rt::Prompter& prompter)
    : QObject(&form), form_(form), state_(state), prompter_(prompter) {
  auto* panel = form_.findChild<QWidget*>("frm_Load_Dbase");
  auto* select = panel->findChild<ui::CommandButton*>("Cmd_Load_Db_OK");
  if (select == nullptr) select = new ui::CommandButton(panel, "Cmd_Load_Db_OK", "&Select");
  select->Click = [this] { SelectLoadingRecord(); };
}

void LoadingDatabasePanel::Refuse(const std::string& text) {
  prompter_.Ask(rt::Question{text, kBatchTitle, rt::Buttons::Ok, rt::Icon::Critical, 1});
  if (auto* next = form_.findChild<QWidget*>("Cmd_Load_Db_Next")) {
    next->setFocus(Qt::OtherFocusReason);
  }
}

bool LoadingDatabasePanel::SelectLoadingRecord() {
  const kavro::loading::LoadingDatabase& db = state_.loadingDatabase;
  const int r = browsedRecord;
  if (r < 1 || r > kavro::loading::kMaxRecords) return false;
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
  if (hooks.updateWizardButtons) hooks.updateWizardButtons();
  l.title = db.title[r];
  if (auto* box = form_.findChild<ui::TextBox*>("Loadt")) box->SetText(l.title);

  l.range = db.maxRange[r];
  if (levels == 0) {
    // A history alone: one level of its whole range.
    l.range = db.historyMax[r] - db.historyMin[r];
    l.levelValues[1] = l.range;
    l.levelCycles[1] = 1;
  }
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
  if (hooks.clearResults) hooks.clearResults();
  ui::Menus& menus = form_.menus();
  const bool windowsShown = form_.findChild<QWidget*>("frm_SN")->isVisible();
  if (!windowsShown) menus.Item("mnu_calculations")->SetEnabled(true);
  menus.Item("mnu_Run")->SetEnabled(true);
  if (auto* next = form_.findChild<QWidget*>("cmd_data_next")) next->setEnabled(true);
  state_.ui.inputComplete = true;
  if (!windowsShown) return true;  // the input wizard goes on

  menus.Item("mnu_calculate")->SetEnabled(true);
  menus.Item("mnu_CO")->SetEnabled(true);
  if (hooks.showLoadingWindow) hooks.showLoadingWindow();
  if (hooks.showDataBox) hooks.showDataBox();
  form_.findChild<QWidget*>("Pic_Dam")->hide();
  state_.ui.damageDisplay = -1;
  if (auto* frame = form_.findChild<ui::Frame*>("frm_Dam")) frame->SetCaption("Results:  Damage");
  if (hooks.closeDataServices) hooks.closeDataServices();
  return true;
}

}  // namespace tiven::shell
