#include "DesignerWindow.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "vcl/DesignIntf.h"
#include "vcl/Dialogs.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

constexpr size_t kRecentFiles = 5;
constexpr uint16_t kF9 = 0x78;
const char kRecentSection[] = "Recent Files";
const char kPlaceSection[] = "Main Window";
const char kFormFilter[] = "Form files (*.dfm)|*.dfm|All files (*.*)|*.*";

TShortCut Ctrl(char key) { return ShortCut(uint16_t(key), {TShiftStateItem::ssCtrl}); }

// The recent files and the window's place are a convenience: settings that cannot be read or
// written (a bad key, a folder not writable) are reported on standard error and the designer goes on.
void WithSettings(const std::function<void(TRegIniFile&)>& use) {
  try {
    TRegIniFile settings(ToolServices()->GetBaseRegistryKey());
    use(settings);
  } catch (const std::exception& e) {
    std::cerr << "vog-designer: the settings are not kept: " << e.what() << "\n";
  }
}

}  // namespace

// Made in code, with nothing of its own to publish.
VCL_CLASS_INFO(TDesignerWindow) {}

TDesignerWindow::TDesignerWindow(TComponent* owner, FormDesigner::Report report)
    : TForm(owner, TCreateNew{}), FReport(std::move(report)), FDocument(FReport) {
  SetName("DesignerWindow");
  SetBounds(0, 0, 760, 124);
  SetShowHint(true);
  BuildMenu();
  FPalette = std::make_unique<PaletteBar>(this, this);
  FDrop = std::make_unique<ComponentDrop>(FDocument.Designer(), *FPalette);
  FSurface = std::make_unique<DesignSurface>(FDocument);
  FDocument.OnRootChanged = [this] {
    FDocument.Form()->Show();
    if (OnFormChanged) OnFormChanged();
  };
  FDocument.OnStateChanged = [this] { UpdateTitle(); };
  FDocument.Designer().OnModifiedChange = [this] { UpdateTitle(); };
  OnCloseQuery = [this](TObject*, bool& canClose) { canClose = ConfirmDiscard(); };
  OnClose = [this](TObject*, TCloseAction&) {
    StorePlace();
    Application->Terminate();
  };
  RestorePlace();
  FDocument.New();
}

TDesignerWindow::~TDesignerWindow() {
  vcl::Free(FRunning);
  FSurface.reset();
  FDrop.reset();
}

TMenuItem* TDesignerWindow::AddItem(TMenuItem* parent, const std::string& caption, TShortCut shortCut,
                                    std::function<void()> action) {
  auto* item = new TMenuItem(this);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  if (action) item->OnClick = [action = std::move(action)](TObject*) { action(); };
  parent->Add(item);
  return item;
}

void TDesignerWindow::BuildMenu() {
  FMenu = new TMainMenu(this);
  TMenuItem* file = AddItem(FMenu->Items(), "&File", 0, nullptr);
  AddItem(file, "&New Form", 0, [this] { NewForm(); });
  AddItem(file, "&Open...", Ctrl('O'), [this] {
    TOpenDialog dialog(this);
    dialog.SetFilter(kFormFilter);
    dialog.SetDefaultExt("dfm");
    if (dialog.Execute()) OpenForm(dialog.FileName());
  });
  AddItem(file, "&Save", Ctrl('S'), [this] { SaveForm(); });
  AddItem(file, "Save &As...", 0, [this] { SaveFormAs(""); });
  FRecentSeparator = AddItem(file, "-", 0, nullptr);
  AddItem(file, "-", 0, nullptr);
  AddItem(file, "E&xit", 0, [this] { Close(); });
  TMenuItem* edit = AddItem(FMenu->Items(), "&Edit", 0, nullptr);
  // The design surface's commands, with the keys it takes on the form.
  AddItem(edit, "&Undo", Ctrl('Z'), [this] { FSurface->Undo(); });
  AddItem(edit, "&Redo", ShortCut(uint16_t('Z'), {TShiftStateItem::ssShift, TShiftStateItem::ssCtrl}),
          [this] { FSurface->Redo(); });
  AddItem(edit, "Cu&t", Ctrl('X'), [this] { FSurface->CutSelection(); });
  AddItem(edit, "&Copy", Ctrl('C'), [this] { FSurface->CopySelection(); });
  AddItem(edit, "&Paste", Ctrl('V'), [this] { FSurface->Paste(); });
  AddItem(edit, "&Delete", ShortCut(VK_DELETE, {}), [this] { FSurface->DeleteSelection(); });
  TMenuItem* run = AddItem(FMenu->Items(), "&Run", 0, nullptr);
  AddItem(run, "&Run", ShortCut(kF9, {}), [this] { RunForm(); });
  SetMenu(FMenu);
  UpdateRecentMenu();
}

void TDesignerWindow::UpdateTitle() { SetCaption("vog-designer - " + FDocument.Title()); }

void TDesignerWindow::ShowError(const std::string& message) {
  FReport("error " + message);
  MessageDlg(message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
}

bool TDesignerWindow::ConfirmDiscard() {
  if (!FDocument.IsModified()) return true;
  const std::string name = FDocument.FileName().empty() ? FDocument.Form()->Name() : FDocument.FileName();
  switch (MessageDlg("Save changes to " + name + "?", TMsgDlgType::mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes: return SaveForm();
    case mrNo: return true;
    default: return false;
  }
}

void TDesignerWindow::NewForm() {
  if (ConfirmDiscard()) FDocument.New();
}

void TDesignerWindow::OpenForm(const std::string& fileName) {
  if (!ConfirmDiscard()) return;
  try {
    FDocument.Open(fileName);
    Remember(fileName);
  } catch (const std::exception& e) {
    ShowError(fileName + ": " + e.what());
  }
}

bool TDesignerWindow::SaveForm() { return SaveFormAs(FDocument.FileName()); }

bool TDesignerWindow::SaveFormAs(const std::string& fileName) {
  std::string target = fileName;
  if (target.empty()) {
    TSaveDialog dialog(this);
    dialog.SetFilter(kFormFilter);
    dialog.SetDefaultExt("dfm");
    dialog.SetFileName(FDocument.FileName());
    TOpenOptions options = dialog.Options();
    options.Include(TOpenOption::ofOverwritePrompt);
    dialog.SetOptions(options);
    if (!dialog.Execute()) return false;
    target = dialog.FileName();
  }
  try {
    FDocument.SaveAs(target);
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  Remember(target);
  return true;
}

void TDesignerWindow::RunForm() {
  vcl::Free(FRunning);
  FRunning = nullptr;
  const std::string text = FDocument.Text();
  auto session = std::make_unique<vogform::FormSession>(false);
  try {
    TCustomForm* form = vogform::AsForm(session->LoadBytes(std::vector<uint8_t>(text.begin(), text.end()), false));
    FRunSession = std::move(session);
    FRunning = form;
  } catch (const std::exception& e) {
    ShowError(e.what());
    return;
  }
  FRunning->OnClose = [this](TObject*, TCloseAction& action) {
    action = TCloseAction::caFree;
    FRunning = nullptr;
    if (FDocument.Form()) FDocument.Form()->Show();
  };
  FReport("running " + FRunning->Name());
  FRunning->Show();
}

std::vector<std::string> TDesignerWindow::RecentFiles() const {
  std::vector<std::string> files;
  WithSettings([&files](TRegIniFile& settings) {
    for (size_t i = 1; i <= kRecentFiles; ++i) {
      std::string file = settings.ReadString(kRecentSection, "File" + std::to_string(i), "");
      if (!file.empty()) files.push_back(file);
    }
  });
  return files;
}

void TDesignerWindow::Remember(const std::string& name) {
  const std::string fileName = std::filesystem::absolute(name).lexically_normal().string();
  std::vector<std::string> files = RecentFiles();
  std::erase(files, fileName);
  files.insert(files.begin(), fileName);
  if (files.size() > kRecentFiles) files.resize(kRecentFiles);
  WithSettings([&files](TRegIniFile& settings) {
    settings.EraseSection(kRecentSection);
    for (size_t i = 0; i < files.size(); ++i)
      settings.WriteString(kRecentSection, "File" + std::to_string(i + 1), files[i]);
  });
  UpdateRecentMenu();
}

// The recent files sit between two separators of the File menu, numbered &1 to &5.
void TDesignerWindow::UpdateRecentMenu() {
  TMenuItem* file = FRecentSeparator->Parent();
  for (TMenuItem* item : FRecentItems) vcl::Free(item);
  FRecentItems.clear();
  std::vector<std::string> files = RecentFiles();
  int at = file->IndexOf(FRecentSeparator) + 1;
  for (size_t i = 0; i < files.size(); ++i) {
    auto* item = new TMenuItem(this);
    item->SetCaption(std::string("&").append(std::to_string(i + 1)).append(" ").append(files[i]));
    item->OnClick = [this, name = files[i]](TObject*) { OpenForm(name); };
    file->Insert(at++, item);
    FRecentItems.push_back(item);
  }
  FRecentSeparator->SetVisible(!files.empty());
}

void TDesignerWindow::RestorePlace() {
  WithSettings([this](TRegIniFile& settings) {
    SetBounds(settings.ReadInteger(kPlaceSection, "Left", Left()), settings.ReadInteger(kPlaceSection, "Top", Top()),
              settings.ReadInteger(kPlaceSection, "Width", Width()),
              settings.ReadInteger(kPlaceSection, "Height", Height()));
  });
}

void TDesignerWindow::StorePlace() {
  WithSettings([this](TRegIniFile& settings) {
    settings.WriteInteger(kPlaceSection, "Left", Left());
    settings.WriteInteger(kPlaceSection, "Top", Top());
    settings.WriteInteger(kPlaceSection, "Width", Width());
    settings.WriteInteger(kPlaceSection, "Height", Height());
  });
}

}  // namespace vogdesigner
