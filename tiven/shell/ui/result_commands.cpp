#include "tiven/shell/ui/result_commands.h"

#include <QApplication>
#include <QPrinter>
#include <QWidget>
#include <cmath>
#include <memory>

#include "platform/draw/target_print_line.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/twips.h"
#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/master_curve.h"
#include "tiven/diagrams/print_screen.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/layout/panel_places.h"
#include "tiven/shell/summary_report.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/saved_results.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/shell/ui/show_controls.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace co = engine::control_output;

namespace {

// Save dialogs: ask before overwriting, no read-only check box.
constexpr int kFileDialogFlags = 6;
// Printer dialog: no selection choice, no page numbers, no print-to-file box.
constexpr int kPrinterDialogFlags = 4 + 8 + 1048576;

const char* const kOptionNames[4] = {"chk_CO_None", "chk_CO_Screen", "chk_CO_Printer",
                                     "chk_CO_File"};
const char* const kOptionCaptions[4] = {"None", "on Screen", "to Printer", "to File ..."};

}  // namespace

ResultCommands::ResultCommands(FormMain& form, State& state, rt::Prompter& prompter,
                               requests::Answer<requests::McsResultsPage> mcsResults)
    : QObject(&form), form_(form), state_(state), prompter_(prompter), mcsResults_(mcsResults) {
  // The Control Output frame: the four destinations on the left, OK and Cancel on the right.
  QWidget* frame = &ui::RequireControl(form_, "frm_CO");
  for (int i = 0; i < 4; ++i) {
    auto* option = new ui::OptionButton(frame, kOptionNames[i], kOptionCaptions[i]);
    ui::ApplyGeometry(option, layout::ControlOutputOptionPlace(i));
  }
  auto* ok = new ui::CommandButton(frame, "cmd_CO_OK", "&OK");
  ui::ApplyGeometry(ok, layout::kControlOutputOk);
  ok->Click = [this] { ControlOutputOk(); };
  auto* cancel = new ui::CommandButton(frame, "cmd_CO_Cancel", "&Cancel");
  ui::ApplyGeometry(cancel, layout::kControlOutputCancel);
  cancel->Click = [this] { ControlOutputCancel(); };
  ui::Menus& m = form_.menus();
  m.Item("mnu_CO")->Click = [this] { OpenControlOutput(); };
  m.Item("mnu_prnopt")->Click = [this] { PrintSetup(); };
  m.Item("mnu_pform")->Click = [this] { PrintScreenToPrinter(); };
  m.Item("mnu_pbmp")->Click = [this] { PrintScreenToFile(); };
  m.Item("mnu_pdoc")->Click = [this] { PrintSummaryToPrinter(); };
  m.Item("mnu_pfile")->Click = [this] { PrintSummaryToFile(); };
  m.Item("actionSavePicture")->Click = [this] { SavePicture(); };
  m.Item("actionSaveCsv")->Click = [this] { SaveTable(); };
  m.Item("mnu_copyscreen")->Click = [this] { CopyScreenToPrinter(form_); };
  m.Item("mnu_MCSres_L")->Click = [this] { ShowLastResults(); };
  m.Item("mnu_MCSres_O")->Click = [this] { OpenResultsFile(); };
}

std::string ResultCommands::FitCaption() const { return mcsResults_->FitCaption(); }

void ResultCommands::ConnectShow(FormShow& show) {
  // Print Screen of the master-curve view: diagram and legend on the one page or bitmap.
  show.SetViewDrawing(2, [this, &show](platform::draw::DrawTarget& target) {
    ShowWindowControls controls(show);
    diagrams::DrawMasterCurve(target, target, state_, controls);
  });
  show.menus().Item("mnu_CopyScreen")->Click = [this, &show] { CopyScreenToPrinter(show); };
}

void ResultCommands::DrawMainScreen(platform::draw::DrawTarget& target) {
  diagrams::ui::MainWindowControls controls(form_);
  diagrams::DrawQuarterWindows(target, state_, controls);
}

void ResultCommands::PrintSummary(platform::draw::DrawTarget& printer) {
  PrintResultSummary(printer, state_, prompter_, FitCaption());
}

void ResultCommands::WriteSummaryFile(const std::string& path) {
  WriteResultSummaryFile(path, state_, prompter_, FitCaption());
}

bool ResultCommands::Refused() {
  if (state_.ui.ready == 1) return false;
  prompter_.Beep();
  return true;
}

std::string ResultCommands::AskSaveFile(const std::string& filter, const std::string& extension) {
  ui::CommonDialog& dialog = form_.Show().PrintDlg();
  dialog.Filter = filter;
  dialog.DefaultExt = extension;
  dialog.Flags = kFileDialogFlags;
  dialog.FileName.clear();
  dialog.ShowSave();
  dialog.DefaultExt.clear();  // the dialog serves other commands too
  return dialog.FileName;
}

// ---- Control output ------------------------------------------------------------------------

void ResultCommands::OpenControlOutput() {
  if (Refused()) return;
  QWidget* frame = form_.findChild<QWidget*>("frm_CO");
  if (frame == nullptr) return;
  frame->show();
  frame->raise();
  const std::int16_t destination = state_.ui.controlOutputDestination;
  const int ticked = destination >= 0 && destination <= 2 ? destination : 3;
  form_.findChild<ui::OptionButton*>(kOptionNames[ticked])->SetValue(true);
}

void ResultCommands::ControlOutputOk() {
  auto ticked = [this](int i) {
    auto* option = form_.findChild<ui::OptionButton*>(kOptionNames[i]);
    return option != nullptr && option->Value();
  };
  State& s = state_;
  RunCommands& run = *form_.Panels().runCommands;
  // The destination is the run's: the run sets it back to None when it ends. Chosen for a run
  // of the problem saved, opened or started with, it is no change of that problem (a change
  // would also keep the run's own rewrites from counting as the program's).
  const auto choose = [&] {
    if (ticked(0)) {
      s.ui.controlOutputDestination = co::kNone;
      run.HideScreenControlOutput();
    } else if (ticked(1)) {
      s.ui.controlOutputDestination = co::kScreen;
    } else if (ticked(3)) {
      const std::string path = AskSaveFile("TIVEN Control Output (*.txt)|*.txt", "txt");
      if (path.empty()) {
        s.ui.controlOutputDestination = co::kNone;
      } else {
        s.ui.controlOutputDestination = co::kFile;
        if (run.ControlOutputFileOpen()) {
          // Channel 1 still holds the head of a run that did not start.
          prompter_.Message(rt::RuntimeError::StandardMessage(rt::RuntimeError::kFileAlreadyOpen),
                            kSummaryFileErrorTitle, rt::Icon::Exclamation);
          s.ui.controlOutputDestination = co::kNone;
        } else {
          auto file = WriteResultSummaryFile(path, s, prompter_, FitCaption());
          if (s.ui.controlOutputDestination != co::kNone && file) {
            try {
              PrintControlOutputIntro(*file, s.display.stressLabel);
              run.SetControlOutputFile(std::move(file));
            } catch (const rt::RuntimeError& error) {
              prompter_.Message(error.message(), kSummaryFileErrorTitle, rt::Icon::Exclamation);
              s.ui.controlOutputDestination = co::kNone;
            }
          }
        }
      }
    } else {
      s.ui.controlOutputDestination = co::kPrinter;
      auto printer = std::make_unique<ui::PrinterTarget>(form_.Show().Printer());
      printer->SetOrientation(ui::PageOrientation::Portrait);
      PrintResultSummary(*printer, s, prompter_, FitCaption());
      if (s.ui.controlOutputDestination != co::kNone) {
        platform::draw::TargetPrintLine line(*printer);
        PrintControlOutputIntro(line, s.display.stressLabel);
        run.SetControlOutputPrinter(std::move(printer));
      }
    }
  };
  rt::SavedProblem* saved = guard_ != nullptr ? guard_->SavedJob() : nullptr;
  if (saved == nullptr) {
    choose();
  } else {
    saved->ProgramRewrite(choose);
  }
  // The focus goes to the data box, as on Cancel, before the frame goes: left to itself it
  // would pass to the next box of the main window, and a material box taken from the database
  // would ask whether to abandon the data batch.
  ui::RequireControl(form_, "pic_DBox").setFocus(Qt::OtherFocusReason);
  ui::RequireControl<QWidget>(form_, "frm_CO").hide();
  run.StartCalculation();
  QApplication::processEvents();
}

void ResultCommands::ControlOutputCancel() {
  ui::RequireControl<QWidget>(form_, "frm_CO").hide();
  form_.RunMenu().RefreshRun();
  ui::RequireControl(form_, "pic_DBox").setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

// ---- Results and Screen menus --------------------------------------------------------------

void ResultCommands::PrintSetup() {
  ui::CommonDialog& dialog = form_.Show().PrintDlg();
  dialog.Flags = kPrinterDialogFlags;
  dialog.ShowPrinter(form_.Show().Printer());
}

void ResultCommands::PrintScreenToPrinter() {
  if (Refused()) return;
  const int copies = form_.Show().PrintDlg().TakeCopies();
  ui::PrinterTarget printer(form_.Show().Printer());
  for (int copy = 0; copy < copies; ++copy) {
    printer.SetOrientation(ui::PageOrientation::Landscape);
    diagrams::ui::MainWindowControls controls(form_);
    diagrams::DrawQuarterWindows(printer, state_, controls);
    // The program had no handling for a printer that fails; the failure is reported.
    if (!(copy + 1 == copies ? printer.EndDoc() : printer.NextDocument())) {
      prompter_.Message("The page could not be printed: " + printer.LastError(), "Print Screen",
                        rt::Icon::Exclamation);
      return;
    }
  }
  ui::TellWrittenFile(printer, prompter_, "Print Screen");
}

void ResultCommands::PrintScreenToFile() {
  if (state_.ui.ready != 1) return;  // silent, unlike the other commands
  const std::string path = AskSaveFile("Bitmap (*.bmp)|*.bmp");
  if (path.empty()) return;
  ui::SetMousePointer(&form_, ui::MousePointer::Hourglass);
  QApplication::processEvents();
  ui::BitmapTarget& picture = form_.Printer2();
  picture.SetSizeTwips(ui::PixelsToTwips(form_.width()), ui::PixelsToTwips(form_.height()));
  picture.Cls();
  diagrams::ui::MainWindowControls controls(form_);
  diagrams::DrawQuarterWindows(picture, state_, controls);
  std::string error;
  const bool ok = picture.Save(path, &error);
  ui::SetMousePointer(&form_, ui::MousePointer::Default);
  if (!ok) prompter_.Message(error, "Print Screen", rt::Icon::Exclamation);
}

void ResultCommands::SavePicture() {
  if (state_.ui.ready != 1) return;  // silent, as Print Screen > "to File..."
  const std::string path = AskSaveFile(kSavePictureFilter);
  if (path.empty()) return;
  diagrams::ui::MainWindowControls controls(form_);
  SavePictureFile(form_, path,
                  [&](platform::draw::DrawTarget& t) {
                    diagrams::DrawQuarterWindows(t, state_, controls);
                  },
                  prompter_);
}

void ResultCommands::SaveTable() {
  if (state_.ui.ready != 1) return;
  if (TellWhenNoResultTable(state_, prompter_)) return;
  const std::string path = AskSaveFile(kSaveTableFilter, "csv");
  if (path.empty()) return;
  SaveResultTable(state_, path, prompter_);
}

void ResultCommands::PrintSummaryToPrinter() {
  if (Refused()) return;
  const int copies = form_.Show().PrintDlg().TakeCopies();
  ui::PrinterTarget printer(form_.Show().Printer());
  for (int copy = 0; copy < copies; ++copy) {
    printer.SetOrientation(ui::PageOrientation::Portrait);
    if (!PrintResultSummary(printer, state_, prompter_, FitCaption())) {
      printer.EndDoc();
      return;
    }
    if (!(copy + 1 == copies ? printer.EndDoc() : printer.NextDocument())) {
      prompter_.Message(printer.LastError(), kSummaryPaperErrorTitle, rt::Icon::Exclamation);
      return;
    }
  }
  ui::TellWrittenFile(printer, prompter_, kSummaryPaperErrorTitle);
}

void ResultCommands::PrintSummaryToFile() {
  if (Refused()) return;
  const std::string path = AskSaveFile("TIVEN Results (*.txt)|*.txt", "txt");
  if (path.empty()) return;
  WriteResultSummaryFile(path, state_, prompter_, FitCaption());
}

// The window's inner area as pixels on a landscape page: 0.8 of the printable height, a tenth
// of the printable width and height from the top-left corner.
void ResultCommands::CopyScreenToPrinter(QMainWindow& window) {
  form_.Show().PrintDlg().TakeCopies();  // a count of 0 is stored as 1; one copy is printed
  ui::PrinterTarget printer(form_.Show().Printer());
  printer.SetOrientation(ui::PageOrientation::Landscape);
  printer.SetScaleMode(platform::draw::ScaleMode::Pixel);
  QWidget* client = window.centralWidget();
  const QImage image = client->grab().toImage();
  const double pageWidth = printer.SurfaceWidthTwips() / printer.TwipsPerPixelX();
  const double pageHeight = printer.SurfaceHeightTwips() / printer.TwipsPerPixelY();
  const double f = image.height() > 0 ? 0.8 * pageHeight / image.height() : 0.0;
  printer.PSet(0, 0, platform::draw::kBlack);
  bool ok = printer.StretchImage(image, static_cast<int>(std::lround(0.1 * pageWidth)),
                                 static_cast<int>(std::lround(0.1 * pageHeight)),
                                 static_cast<int>(std::lround(f * image.width())),
                                 static_cast<int>(std::lround(f * image.height())));
  ok = printer.EndDoc() && ok;
  if (!ok) {
    prompter_.Message("The screen could not be printed: " + printer.LastError(),
                      "Copy Screen to Printer", rt::Icon::Exclamation);
    return;
  }
  ui::TellWrittenFile(printer, prompter_, "Copy Screen to Printer");
}

void ResultCommands::ShowLastResults() {
  if (Refused()) return;
  FormShow& show = form_.Show();
  simulation::NotchSimulationState& sim = state_.simulation;
  if (sim.lives.size() < 2 || sim.sampleCounter < 1) {
    // No lives evaluated since the program started: the page would be empty. The last run's
    // results file (the current one, else the one of the start folder) is read as Open File
    // reads a file.
    // Reading it rewrites the readout settings (reliability, cut-off, life unit) by itself,
    // as Open File does: no change of the problem.
    const std::string path =
        sim.resultsPath.empty() ? simulation::RunResultsPath(sim.startFolder) : sim.resultsPath;
    const auto read = [this, &sim, &path] {
      simulation::PrepareOpenedResultsNotch(state_, path);
      mcsResults_->ResetFitCaption();
      sim.resultsFromFile = 1;
      simulation::EvaluateMcsResultsNotch(state_, prompter_);
    };
    rt::SavedProblem* saved = guard_ != nullptr ? guard_->SavedJob() : nullptr;
    if (saved == nullptr) {
      read();
    } else {
      saved->ProgramRewrite(read);
    }
    if (sim.status < 0) {
      form_.EnableCommand(FormMain::Command::kShowLastMcsResults, false);
      return;
    }
  }
  mcsResults_->ShowMcsResults();
  // The summary prints today's inputs beside the results: only while they are those of the
  // run shown. An edit since then leaves it off (the edit does not reach this window's menu).
  ui::MenuItem* summary = show.menus().Item("mnu_prt_res");
  if (McsSummaryPrintable(state_)) {
    summary->SetVisible(true);  // the random-variable panel hides it
    ui::EnableControl(*summary);
  } else {
    ui::DisableControl(*summary);
  }
}

void ResultCommands::OpenResultsFile() {
  if (Refused()) return;
  FormShow& show = form_.Show();
  show.hide();
  form_.show();
  ui::CommonDialog& dialog = show.PrintDlg();
  dialog.Filter = "MCS-Results (*.pin)|*.pin";
  dialog.Flags = kFileDialogFlags;
  dialog.FileName.clear();
  dialog.ShowOpen();
  const std::string path = dialog.FileName;
  if (path.empty()) return;
  rt::SavedProblem* saved = guard_ != nullptr ? guard_->SavedJob() : nullptr;
  if (saved == nullptr) return ShowResultsFile(path);
  saved->ProgramRewrite([this, &path] { ShowResultsFile(path); });
}

void ResultCommands::ShowResultsFile(const std::string& path) {
  FormShow& show = form_.Show();
  simulation::PrepareOpenedResultsNotch(state_, path);
  mcsResults_->ResetFitCaption();
  state_.simulation.resultsFromFile = 1;  // the evaluation reads the file without a summary
  simulation::EvaluateMcsResultsNotch(state_, prompter_);
  if (state_.simulation.status < 0) {
    // The results file is now the one that could not be evaluated: "Show Last" would draw its
    // header beside the lives of the page before.
    form_.EnableCommand(FormMain::Command::kShowLastMcsResults, false);
    return;
  }
  mcsResults_->ShowMcsResults();
  form_.EnableCommand(FormMain::Command::kPrintSummary, false);
  show.EnableCommand(FormShow::Command::kPrintSummary, false);
  state_.simulation.resultsFromFile = 1;
}

// ---- The display pop-up ----------------------------------------------------------------------

void ResultCommands::ConnectDisplayPopup() {
  // The main window holds the pop-up and routes its items to DisplayPopupClick; the material
  // and loading inputs open it through the program's requests, which come back here.
  ui::RequireControl<ui::PictureBox>(form_, "Pic_Dam").SetMouseDownHandler(
      [this](const ui::PictureMouseEvent& e) { DamagePictureMouseDown(e.button); });
}

void ResultCommands::ShowDisplayPopup(const PopupItem (&items)[3]) {
  DisplayPopupItems shown;
  for (int i = 0; i < 3; ++i) shown[static_cast<std::size_t>(i)] = items[i];
  ShowDisplayPopup(shown);
}

void ResultCommands::SetDisplayPopupItems(const DisplayPopupItems& items) {
  for (int i = 0; i < 3; ++i) {
    ui::MenuItem* item = form_.menus().Find("pop_disp1", i);
    const DisplayPopupItem& it = items[static_cast<std::size_t>(i)];
    if (!it.caption.empty()) item->SetCaption(it.caption);
    item->SetVisible(it.visible);
    item->SetChecked(it.ticked);
  }
}

void ResultCommands::ShowDisplayPopup(const DisplayPopupItems& items) {
  SetDisplayPopupItems(items);
  ui::Menus::PopupMenu(form_.menus().Item("pop_disp"));
}

void ResultCommands::DamagePictureMouseDown(int button) {
  if (button != 2) return;
  State& s = state_;
  s.ui.popupContext = 0;
  s.ui.loadingDisplayMarker = false;
  PopupItem items[3] = {{"Display &Cyclic Curve", true, false},
                        {"Display &Damage", true, false},
                        {"Display Cumula&tive Damage", true, false}};
  if (s.problem.loadingKind == engine::loading_kind::kConstant) {
    items[2].visible = false;
    s.ui.damageDisplay = -1;
  }
  (s.ui.damageDisplay >= 1 ? items[2] : items[1]).ticked = true;
  ShowDisplayPopup(items);
}

void ResultCommands::DisplayPopupClick(int index) {
  State& s = state_;
  auto picture = [this](const char* name) { return form_.findChild<ui::PictureBox*>(name); };
  auto show = [this](const char* name, bool visible) {
    ui::RequireControl<QWidget>(form_, name).setVisible(visible);
  };
  diagrams::ui::MainWindowControls controls(form_);
  const std::int16_t record = s.loading.record;
  const bool constant = s.problem.loadingKind == engine::loading_kind::kConstant;
  if (s.ui.popupContext == 0 || s.ui.popupContext == 1) {
    if (s.ui.loadingDisplayMarker) {
      // A loading window: the distribution or the spectrum of the record.
      if (index == 1) {
        if (auto* p = picture("Pic_Distr")) {
          diagrams::DrawLoadingDistributionStrain(*p, s, controls, record);
        }
        show("frm_Distr", true);
        show("Pic_Distr", true);
        show("frm_Spectr", false);
      } else if (index == 2) {
        if (constant) return;
        if (auto* p = picture("Pic_Spectr")) {
          diagrams::DrawLoadingSpectrumStrain(*p, s, controls, record);
        }
        show("frm_Spectr", true);
        show("Pic_Spectr", true);
        show("frm_Distr", false);
      }
      if (auto* p = picture("Pic_Dam")) diagrams::DrawDamageChart(*p, s, controls);
      return;
    }
    // The cyclic-curve or damage window.
    if (s.problem.caseKind == engine::case_kind::kMasterCurve) return;
    const std::int16_t old = s.ui.damageDisplay;
    ui::RequireControl<QWidget>(form_, "pic_DBox").setFocus(Qt::OtherFocusReason);
    if (index == 1 || index == 2) {
      ui::RequireControl<ui::Frame>(form_, "frm_Dam")
          .SetCaption(index == 1 ? "Results:  Damage" : "Results:  Cumulative Damage");
      s.ui.damageDisplay = index == 1 ? 0 : 1;
      if (s.ui.damageDisplay != old) {
        if (auto* p = picture("Pic_Dam")) {
          ui::SetMousePointer(p, ui::MousePointer::Hourglass);
          diagrams::DrawDamageChart(*p, s, controls);
          ui::SetMousePointer(p, ui::MousePointer::Default);
        }
      }
      show("Pic_Dam", true);
      show("frm_Dam", true);
      show("frm_Cyc", false);
    } else {
      show("frm_Dam", false);
      show("frm_Cyc", true);
      s.ui.damageDisplay = -1;
    }
    return;
  }
  if (s.ui.popupContext != 3) return;
  // The input of a constant-amplitude loading in stress or in strain.
  auto& l = s.loading;
  if (constant && l.source == 1) {
    const rt::Answer answer = prompter_.Ask(
        {"The current Data Batch cannot be converted.\rDo you want to abandon the data?  ",
         " Stress / Strain Change ", rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (answer != rt::Answer::Ok) return;
    l.source = 2;
    l.title = "???";
    l.record = 0;
    if (l.kindText == engine::kStrainInput) {
      // Hooke's law: microstrain to MPa.
      const float e = s.material.modulus;
      l.rangeMax = l.rangeMax * e / 1000000;
      l.range = l.rangeMax;
      l.rangeMin = l.rangeMin * e / 1000000;
      l.base = l.base * e / 1000000;
    }
  }
  auto hookeNote = [&] {
    if (s.problem.analysisLevel == engine::analysis_level::kLocalElastic) return;
    const float m = l.rangeCode == databases::range_code::kFromMinimum ? 1.0f : 2.0f;
    const float sy = s.material.cyclicYield;
    if (std::fabs(l.range / m + l.base) > sy || std::fabs(l.range / m - l.base) > sy) {
      prompter_.Message(
          "Note:\rStress-strain transformation follows the Hooke law, i.e. valid only for "
          "S<Sy!\rInput the actual elastic-plastic strain history to avoid erroneous life "
          "assessment.",
          "Stress-strain input", rt::Icon::Exclamation);
    }
  };
  if (index == 2) {
    l.kindText = engine::kStrainInput;
    l.inputLabel = "[\u00B5str]";
    l.inputUnit = "\u00B5str";
    hookeNote();
    const bool historyPoints =
        record >= 1 && record <= common::loadingdb::kMaxRecords &&
        s.loadingDatabase.historyPoints[record] > 0;
    if (historyPoints) {
      l.inputDisplayFactor = 1;
      l.inputConversionFactor = 1.0f / 1000000;
    } else {
      l.inputDisplayFactor = 1000000 / s.material.modulus;
      l.inputConversionFactor = 1 / s.material.modulus;
    }
  } else if (index == 1) {
    hookeNote();
    l.kindText = engine::kStressInput;
    l.inputDisplayFactor = s.display.stressFactor;
    l.inputLabel = s.display.stressLabel;
    l.inputUnit = s.display.stressUnit;
    l.inputConversionFactor = 1;
  } else {
    return;
  }
  s.problem.inputKind = l.kindText;
  if (auto* box = picture("pic_DBox")) diagrams::ShowDataBoxNotch(*box, s, controls);
  form_.Panels().notchInputs->ShowNotchBoxes();
  diagrams::ui::ShowLoadingWindow(form_, s);
  form_.Panels().runCommands->ClearResultsDisplay();
  form_.EnableCommand(FormMain::Command::kPrintSummary, false);
  form_.EnableCommand(FormMain::Command::kPrintScreen, false);
}

}  // namespace tiven::shell
