// The designer's main window: the menu bar (File, Edit, Run) and the component palette over the
// form under design, which shows in a window of its own. It asks before changes are lost,
// keeps the recent files and its place through the settings store, and runs a copy of the form
// as the application would show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ComponentDrop.h"
#include "DesignDocument.h"
#include "DesignSurface.h"
#include "PaletteBar.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vogdesigner {

class TDesignerWindow : public vcl::TForm {
  VCL_CLASS(TDesignerWindow, vcl::TForm)
 public:
  // Starts with a new form; `report` hears the designer's selections and modifications, and
  // the errors shown.
  TDesignerWindow(vcl::TComponent* owner, FormDesigner::Report report);
  ~TDesignerWindow() override;

  DesignDocument& Document() { return FDocument; }
  PaletteBar& Palette() { return *FPalette; }
  ComponentDrop& Drop() { return *FDrop; }
  DesignSurface& Surface() { return *FSurface; }
  // Called after the designed form was replaced by another (New, Open).
  std::function<void()> OnFormChanged;

  // Each first asks to save changes (Yes/No/Cancel) and does nothing when cancelled. A file
  // that does not load is reported and the form before stays.
  void NewForm();
  void OpenForm(const std::string& fileName);
  // Saves to the form's file, or asks for one; false when cancelled or failed.
  bool SaveForm();
  bool SaveFormAs(const std::string& fileName);
  // Shows a copy of the form read from its text, not in design mode, in a window of its own.
  void RunForm();
  vcl::TCustomForm* RunningForm() const { return FRunning; }
  // "Save changes to FILE?" when modified: Yes saves, No goes on, Cancel stops (false).
  bool ConfirmDiscard();
  std::vector<std::string> RecentFiles() const;

 private:
  vcl::TMenuItem* AddItem(vcl::TMenuItem* parent, const std::string& caption, vcl::TShortCut shortCut,
                          std::function<void()> action);
  void BuildMenu();
  void UpdateRecentMenu();
  void Remember(const std::string& fileName);
  void ShowError(const std::string& message);
  void UpdateTitle();
  void RestorePlace();
  void StorePlace();

  FormDesigner::Report FReport;
  DesignDocument FDocument;
  std::unique_ptr<PaletteBar> FPalette;
  std::unique_ptr<ComponentDrop> FDrop;
  std::unique_ptr<DesignSurface> FSurface;
  vcl::TMainMenu* FMenu = nullptr;
  vcl::TMenuItem* FRecentSeparator = nullptr;
  std::vector<vcl::TMenuItem*> FRecentItems;
  std::unique_ptr<vogform::FormSession> FRunSession;
  vcl::TCustomForm* FRunning = nullptr;
};

}  // namespace vogdesigner
