/*
 * Carries one signal file from the file chooser to a new history record, in steps that can each
 * end the import. ImportHistoryRecord picks the file, has AskHistoryImportOptions turn the typed
 * text into checked options, reads the file with them, lets the program's callbacks change and
 * then judge the result, and appends it last. An empty optional or a 0 means the import ended, and
 * any message about it has already been shown, so callers only stop.
 */
#include "common/loadingdb/ui/history_import_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "common/loadingdb/loading_database_append.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/dialogs.h"

namespace common::loadingdb::ui {

namespace rt = platform::runtime;

namespace {

// The number typed in a box, when the whole text is one.
std::optional<double> TypedNumber(const QLineEdit* box) {
  // Spaces round the text are dropped first, so " 2 " counts as 2. Text that fails the whole-text
  // test never reaches TypedValue. The empty optional keeps "no number" apart from a typed 0,
  // which the gate accepts.
  const std::string text = box->text().trimmed().toStdString();
  if (!rt::IsNumericText(text)) return std::nullopt;
  return rt::TypedValue(text);
}

}  // namespace

std::optional<HistoryImportChoice> AskHistoryImportOptions(QWidget* parent, bool withQuantity,
                                                           rt::Prompter& prompter) {
  // The dialog is a local that owns the boxes made below. They outlive exec(), which is why their
  // text can still be read after OK, but no pointer to them may leave this function.
  QDialog dialog(parent);
  dialog.setObjectName("historyImportDialog");
  dialog.setWindowTitle(kImportHistoryTitle);
  auto* form = new QFormLayout(&dialog);
  auto* scale = new QLineEdit("1", &dialog);
  scale->setObjectName("importScaleBox");
  scale->setToolTip("The values of the file times this factor: its unit to the database's");
  auto* gate = new QLineEdit("0", &dialog);
  gate->setObjectName("importGateBox");
  gate->setToolTip("Reversals of a range below this are dropped (0: none)");
  auto* column = new QLineEdit(&dialog);
  column->setObjectName("importColumnBox");
  column->setPlaceholderText("last of one or two");
  column->setToolTip(
      "The column of the values, from 1; needed for a file of three or more columns (empty: "
      "the last of one or two)");
  form->addRow("Unit scale factor:", scale);
  form->addRow("Range gate:", gate);
  form->addRow("Column:", column);
  // Stays null when the quantity is not asked; the choice at the end tests for that before using
  // it.
  QRadioButton* strain = nullptr;
  if (withQuantity) {
    auto* row = new QHBoxLayout;
    auto* stress = new QRadioButton("Stress", &dialog);
    stress->setObjectName("importStressOption");
    // Radio buttons with one parent exclude each other, so with Stress checked from the start
    // exactly one is on, and looking at Strain alone settles the choice.
    stress->setChecked(true);
    strain = new QRadioButton("Strain", &dialog);
    strain->setObjectName("importStrainOption");
    row->addWidget(stress);
    row->addWidget(strain);
    form->addRow("Quantity:", row);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Cancel, or closing the dialog otherwise, ends here without a message, before the boxes are
  // checked.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  HistoryImportChoice choice;
  const std::optional<double> factor = TypedNumber(scale);
  // The empty case is tested first because the later tests dereference the optional. A factor of 0
  // would turn every value into 0; a negative one passes. Infinity and NaN both differ from 0, so
  // only the finite test stops them.
  if (!factor || *factor == 0 || !std::isfinite(*factor)) {
    prompter.Message(
        "The scale factor \"" + scale->text().toStdString() + "\" is not a number other than 0.",
        kImportHistoryTitle, rt::Icon::Exclamation);
    return std::nullopt;
  }
  const std::optional<double> range = TypedNumber(gate);
  // NaN is not below 0, so the finite test is needed here too. 0 passes and -0.5 is refused.
  if (!range || *range < 0 || !std::isfinite(*range)) {
    prompter.Message(
        "The range gate \"" + gate->text().toStdString() + "\" is not a number of 0 or more.",
        kImportHistoryTitle, rt::Icon::Exclamation);
    return std::nullopt;
  }
  const QString columnText = column->text().trimmed();
  // 0 stands for an empty box. A typed 0 is refused below, so it can't be mistaken for "no column
  // given".
  int chosen = 0;
  if (!columnText.isEmpty()) {
    bool whole = false;
    // toInt clears the flag for text such as "2.5" or "abc" and for a number too large for an int,
    // so these are refused along with 0 and negative numbers.
    chosen = columnText.toInt(&whole);
    if (!whole || chosen < 1) {
      prompter.Message("The column \"" + column->text().toStdString() +
                           "\" is not a whole number of 1 or more.",
                       kImportHistoryTitle, rt::Icon::Exclamation);
      return std::nullopt;
    }
  }
  choice.options.scale = *factor;
  choice.options.gate = *range;
  choice.options.column = chosen;
  choice.quantity = strain != nullptr && strain->isChecked() ? "Strain" : "Stress";
  return choice;
}

int ImportHistoryRecord(QWidget* parent, const std::filesystem::path& folder, rt::Chooser& chooser,
                        rt::Prompter& prompter, const ImportedHistoryRefusal& refusal,
                        const ImportedHistoryAdjustment& adjustment) {
  rt::FileQuestion question;
  question.filter = kSignalFileFilter;
  question.initDir = folder.string();
  question.title = kImportHistoryTitle;
  question.flags = platform::ui::kFileMustExist | platform::ui::kHideReadOnly;
  const std::string file = chooser.ChooseFile(question);
  if (file.empty()) return 0;
  // The folder's database decides whether the dialog offers Stress and Strain; if it does not, the
  // quantity is "Stress".
  const std::optional<HistoryImportChoice> choice =
      AskHistoryImportOptions(parent, DatabaseHoldsQuantities(folder), prompter);
  if (!choice) return 0;
  HistoryImportOutcome read = ImportHistoryFile(file, choice->options);
  if (!read.ok()) {
    prompter.Message(read.error, kImportHistoryTitle, rt::Icon::Exclamation);
    return 0;
  }
  // The adjustment runs before the refusal, so the refusal judges the history as it will be
  // stored. An adjustment may be left out and is tested for; the refusal is called untested, and
  // an empty std::function would throw there.
  const std::string remark = adjustment ? adjustment(read.history) : std::string();
  if (const std::string refused = refusal(read.history); !refused.empty()) {
    prompter.Message(refused, kImportHistoryTitle, rt::Icon::Exclamation);
    return 0;
  }
  // The title starts from the file's name without its folder. The comma is added only with a
  // remark, so a title without one does not end in ", ".
  const HistoryRecordAppendOutcome appended =
      AppendHistoryRecord(folder, read.history, std::filesystem::path(file).filename().string(),
                          choice->quantity, remark.empty() ? std::string() : ", " + remark);
  if (!appended.ok()) {
    prompter.Message(appended.error, kImportHistoryTitle, rt::Icon::Exclamation);
    return 0;
  }
  // Shown only after a successful append, because the text quotes the new record's number.
  if (!remark.empty()) {
    prompter.Message("The history is record " + std::to_string(appended.record) + ", " + remark +
                         ".",
                     kImportHistoryTitle, rt::Icon::Information);
  }
  return appended.record;
}

}  // namespace common::loadingdb::ui
