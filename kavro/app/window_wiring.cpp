// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "kavro/state.h"
#include "kavro/app/window_wiring.h"

#include <QApplication>
#include <chrono>

#include "kavro/app/print_commands.h"
#include "kavro/crackload/point_table_file.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/reports/an_reports.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "kavro/shell/ui/run_commands.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;

WiredWindows::WiredWindows() = default;
WiredWindows::~WiredWindows() = default;
WiredWindows::WiredWindows(WiredWindows&&) noexcept = default;
WiredWindows& WiredWindows::operator=(WiredWindows&&) noexcept = default;

namespace {

constexpr std::int32_t kListRowLimit = 500;

bool Ticked(shell::FormMain& main, const char* name) {
  auto* option = main.findChild<ui::OptionButton*>(name);
  return option != nullptr && option->Value();
}

crackload::PointTableType ChosenType(shell::FormMain& main) {
  if (Ticked(main, "chk_nonlin")) return crackload::PointTableType::kNonLinear;
  if (Ticked(main, "chk_resid")) return crackload::PointTableType::kResidual;
  return crackload::PointTableType::kLinear;
}

}  // namespace

void ListAnReport(shell::FormMain& main, State& state, rt::Prompter& prompter, bool maxSif) {
  const reports::AnReadOptions options =
      maxSif ? reports::MaxSifReadOptions(reports::ReportDestination::kPrinter, kListRowLimit)
             : reports::LifeReadOptions(reports::ReportDestination::kPrinter, kListRowLimit);
  const reports::AnResultsFile file =
      reports::ReadAnResultsFile(state.resultFiles.anFilePath, options);
  if (!file.message.empty()) {
    if (state.ui.beep == 1) prompter.Beep();
    prompter.Message(file.message, reports::kAnResultsTitle, rt::Icon::Critical);
    return;
  }
  const reports::ReportList list = maxSif ? reports::MaxSifVersusCrackList(file, state.display)
                                          : reports::LifeVersusCrackList(file, state.display);
  shell::FormShow& show = main.Show();
  state.showMode.mode = maxSif ? shell::show_mode::kSifResults : shell::show_mode::kAnResults;
  // The list view in place of the diagrams.
  for (const char* name : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand", "frm_geom"}) {
    if (QWidget* w = show.findChild<QWidget*>(name)) w->hide();
  }
  if (auto* frame = show.findChild<ui::Frame*>("frm_list")) {
    if (!list.frameCaption.empty()) frame->SetCaption(list.frameCaption);
    frame->show();
  }
  if (auto* label = show.findChild<ui::Label*>("Label1")) {
    label->SetCaption(list.caption);
    label->show();
  }
  if (auto* box = show.findChild<ui::ListBox*>("List1")) {
    box->Clear();
    for (const std::string& row : list.rows) box->AddItem(row);
    box->show();
  }
  main.hide();
  show.show();
  show.raise();
  if (ui::MenuItem* screen = show.menus().Item("mnu_prt")) ui::DisableControl(*screen);
}

WiredWindows WireWindows(shell::FormMain& main, State& state, rt::Prompter& prompter) {
  WiredWindows wired;
  shell::FormMain* m = &main;
  State* s = &state;
  rt::Prompter* p = &prompter;

  // The a-N results page: at the end of a run that wrote the file and from the Open commands.
  main.Run().showAnResults = [m, s, p](const std::string& file) {
    s->resultFiles.anFilePath = file;
    s->resultFiles.anDataWarned = 0;
    results::ShowAnResultsPage(m->Show(), m, *s, *p, file);
  };
  shell::ResultFileHooks& files = main.ResultFiles().hooks;
  files.showCrackGrowthResults = [m, s, p] {
    results::ShowAnResultsPage(m->Show(), m, *s, *p, s->resultFiles.anFilePath);
  };
  files.listLifeVersusCrack = [m, s, p] { ListAnReport(*m, *s, *p, false); };
  // "&Numeric" of the K-a table of the last run: the pass again, through the run's own hooks.
  files.runAnalysisPass = [m, s] { engine::RunAnalysisPass(*s, m->Run()); };
  files.listMaxSifVersusCrack = [m, s, p] { ListAnReport(*m, *s, *p, true); };

  // The point-table editor of the secondary window, opened by Data Services.
  wired.pointTableEditor =
      std::make_unique<crackload::PointTableEditor>(state, main.Show(), &main, prompter);
  crackload::PointTableEditor* editor = wired.pointTableEditor.get();
  editor->chosenType = [m] { return ChosenType(*m); };
  editor->chosenAction = [m] {
    if (Ticked(*m, "chk_edit")) return crackload::FileAction::kEdit;
    if (Ticked(*m, "chk_save")) return crackload::FileAction::kSave;
    return crackload::FileAction::kOpen;
  };
  editor->selectAction = [m](crackload::FileAction action) {
    const char* name = action == crackload::FileAction::kEdit   ? "chk_edit"
                       : action == crackload::FileAction::kSave ? "chk_save"
                                                                    : "chk_input";
    if (auto* option = m->findChild<ui::OptionButton*>(name)) option->SetValue(true);
  };
  editor->afterSelect = [m] {
    m->LoadingWindows().DrawCrackLoading();
    m->DataBox().ShowDataBox();
  };

  loading::ui::DataServicesHooks& data = main.DataServices().hooks;
  data.showMaterialPanel = [m](bool edit) {
    m->MaterialDatabase().Open(edit ? material::ui::MaterialDatabasePanel::Mode::kEdit
                                    : material::ui::MaterialDatabasePanel::Mode::kBrowse);
  };
  data.manageCrackLoadingFile = [editor] { editor->ManageCrackLoadingFile(); };
  data.saveDialog = [m](const std::string& filter) {
    ui::CommonDialog& dlg = m->Show().PrintDlg();
    dlg.Filter = filter;
    dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
    dlg.FileName.clear();
    dlg.ShowSave();
    return dlg.FileName;
  };
  data.setFileDialogFolder = [m](const std::string& folder) {
    m->Show().PrintDlg().InitDir = folder;
  };
  data.writePointTable = [m, s, p](const std::string& path) {
    const crackload::PointTableType type = ChosenType(*m);
    const char* title = type == crackload::PointTableType::kResidual ? "Residual Stress"
                                                                      : "Crack Loading";
    return crackload::WritePointTable(path, type, s->tables, *p, title, s->ui.beep == 1);
  };
  // The main-window requests the shell has not answered itself.
  if (!data.drawCrackLoading) data.drawCrackLoading = [m] { m->LoadingWindows().DrawCrackLoading(); };
  if (!data.showDataBox) data.showDataBox = [m] { m->DataBox().ShowDataBox(); };
  if (!data.checkChangeInputData) data.checkChangeInputData = [m] { m->Run().CheckChangeInputData(); };
  if (!data.startCalculation) data.startCalculation = [m] { m->Run().StartCalculation(); };
  if (!data.showLoadingWindow) data.showLoadingWindow = [m] { m->LoadingWindows().ShowLoadingWindow(); };
  if (!data.drawMaterialWindow) {
    data.drawMaterialWindow = [m] {
      QWidget* dn = m->findChild<QWidget*>("frm_dN");
      if (dn != nullptr && dn->isVisible()) m->GrowthRate().Redraw();
      else m->CyclicCurve().Redraw();
    };
  }

  // Printing.
  wired.print = std::make_unique<PrintCommands>(main, state, prompter, editor);
  PrintCommands* print = wired.print.get();
  ui::Menus& menus = main.menus();
  if (ui::MenuItem* i = menus.Find("mnu_pbmp", 0)) i->Click = [print] { print->MainToPrinter(); };
  if (ui::MenuItem* i = menus.Find("mnu_pbmp", 1)) i->Click = [print] { print->MainToFile(); };
  if (ui::MenuItem* i = menus.Find("mnu_pdoc", 0)) i->Click = [print] { print->PrintSummaryToPrinter(); };
  if (ui::MenuItem* i = menus.Find("mnu_pdoc", 1)) i->Click = [print] { print->PrintSummaryToFile(); };
  ui::Menus& second = main.Show().menus();
  if (ui::MenuItem* i = second.Item("mnu_prt_form")) i->Click = [print] { print->ShowToPrinter(); };
  if (ui::MenuItem* i = second.Item("mnu_pbmp")) i->Click = [print] { print->ShowToFile(); };
  if (ui::MenuItem* i = second.Item("mnu_prt_doc")) i->Click = [print] { print->ShowSummaryToPrinter(); };
  if (ui::MenuItem* i = second.Item("mnu_prt_file")) i->Click = [print] { print->ShowSummaryToFile(); };
  if (ui::MenuItem* i = second.Item("mnu_prtopt")) i->Click = [print] { print->ShowPrintSetup(); };
  if (ui::MenuItem* i = second.Item("mnu_CopyScreen")) i->Click = [print] { print->CopyScreen(); };
  if (ui::MenuItem* i = menus.Item("mnu_prnopt")) i->Click = [print] { print->PrintSetup(); };
  if (ui::MenuItem* i = menus.Item("mnu_CopyScreen")) i->Click = [print] { print->CopyScreen(); };
  print->listAnReport = [m, s, p](bool maxSif) { ListAnReport(*m, *s, *p, maxSif); };
  return wired;
}

}  // namespace kavro::app
