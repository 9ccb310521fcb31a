// Message dialogs (a modal form with a picture of the message's kind, its text and a row of
// buttons whose modal results answer it) and the common file dialogs' model: filters, masks,
// the folder listing, and the rules by which a typed name is accepted, extended or refused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Forms.h"

namespace vcl {

class TBitmap;
class TButton;
class TImage;
class TLabel;

VCL_ENUM(TMsgDlgType, uint8_t, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
VCL_ENUM(TMsgDlgBtn, uint8_t, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
         mbHelp)
VCL_SET(TMsgDlgButtons, TMsgDlgBtn)

inline constexpr TMsgDlgButtons mbYesNoCancel{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo,
                                                    TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbRetry, TMsgDlgBtn::mbIgnore};

// The modal result each button gives (mrNone for Help), its caption and its component name.
TModalResult MsgDlgButtonResult(TMsgDlgBtn button);
const char* MsgDlgButtonCaption(TMsgDlgBtn button);
const char* MsgDlgButtonName(TMsgDlgBtn button);
// The caption of a message dialog of the kind: "Warning", "Error", "Information", "Confirm";
// mtCustom has the application's title (the program's name when it has none).
std::string MsgDlgCaption(TMsgDlgType type);
// The 32 x 32 picture of the kind on a background of `background`; empty for mtCustom.
std::unique_ptr<TBitmap> MsgDlgPicture(TMsgDlgType type, TColor background);

// The form a message dialog shows: the picture ("Image"), the text ("Message", wrapped at
// half the screen's width) and the buttons in the set's order, named after them ("OK",
// "Cancel", "Yes", ...). Enter clicks the default button (OK, else Yes, else Retry, which
// also has the focus); Esc the cancel button (Cancel, else No, else OK); Ctrl+C (or
// Ctrl+Insert) puts the caption, the text and the buttons on the clipboard as text.
class TMessageForm : public TForm {
  VCL_CLASS(TMessageForm, TForm)
 public:
  TMessageForm(TComponent* owner, const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);

  TMsgDlgType DlgType() const { return FDlgType; }
  TLabel* MessageLabel() const { return FMessage; }
  TImage* Image() const { return FImage; }
  TButton* Button(TMsgDlgBtn button) const;
  TButton* DefaultButton() const { return FDefault; }
  TButton* CancelButton() const { return FCancel; }
  // The help topic the dialog was asked with; the platform has no help system to show it.
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  // The dialog as text, between dashed lines: caption, message, button captions.
  std::string FormText() const;
  bool IsShortCut(uint16_t& key, TShiftState shift) override;

 private:
  void Layout(const std::string& message, TMsgDlgButtons buttons);
  TMsgDlgType FDlgType;
  TLabel* FMessage = nullptr;
  TImage* FImage = nullptr;
  TButton* FDefault = nullptr;
  TButton* FCancel = nullptr;
  std::vector<std::pair<TMsgDlgBtn, TButton*>> FButtons;
  int32_t FHelpContext = 0;
};

// A message form owned by the application, centred on the screen; the caller shows and frees it.
TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
// Shows the form modally, frees it whatever happens and returns its modal result.
TModalResult ShowMessageForm(TMessageForm* form);
// Shows a message dialog modally and returns the modal result of the button that closed it.
int32_t MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpCtx);
// The same with the form's top-left corner at (x, y) on the screen; a negative coordinate
// keeps the centred one.
int32_t MessageDlgPos(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int32_t helpCtx,
                      int32_t x, int32_t y);
// A custom message with an OK button.
void ShowMessage(const std::string& message);
void ShowMessagePos(const std::string& message, int32_t x, int32_t y);

// ---------------------------------------------------------------------------------------
// Common dialogs

// A dialog that runs modally from Execute; Ctl3D and HelpContext are kept for form files.
class TCommonDialog : public TComponent {
  VCL_CLASS(TCommonDialog, TComponent)
 public:
  explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value) { FCtl3D = value; }
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  // True when the user confirmed the dialog, false when it was cancelled.
  virtual bool Execute() = 0;
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 private:
  bool FCtl3D = true;
  int32_t FHelpContext = 0;
};

VCL_ENUM(TOpenOption, uint8_t, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
         ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
         ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
         ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden)
VCL_SET(TOpenOptions, TOpenOption)
VCL_ENUM(TOpenOptionEx, uint8_t, ofExNoPlacesBar)
VCL_SET(TOpenOptionsEx, TOpenOptionEx)

// One entry of a filter: "Bitmaps (*.bmp)" with its masks {"*.bmp"}.
struct TFileFilter {
  std::string Description;
  std::vector<std::string> Masks;
  bool operator==(const TFileFilter&) const = default;
};
// "description|mask;mask|description|mask": pairs in order, masks trimmed; a description
// without its mask part is left out, an empty mask part stands for every file.
std::vector<TFileFilter> ParseFilter(const std::string& filter);
// `*` and `?` wildcards, compared without regard to case; "*.*" matches names without a dot
// too, as on the original platform.
bool MatchesMask(const std::string& name, const std::string& mask);
bool MatchesMasks(const std::string& name, const std::vector<std::string>& masks);

// An entry of a folder listing: a folder (or a link to one) or a file.
struct TFolderEntry {
  std::string Name;
  bool Folder = false;
  bool Link = false;      // a symbolic link, listed as what it points to
  bool ReadOnly = false;  // the user may not write it
  uintmax_t Size = 0;     // bytes; 0 for folders
  int64_t Modified = 0;   // seconds since 1970, UTC
};
// The folders, then the files matching the masks (all when there are none), each sorted by
// name without regard to case. Names starting with a dot are left out unless `showHidden`.
// An unreadable folder lists nothing.
std::vector<TFolderEntry> ListFolder(const std::string& folder, const std::vector<std::string>& masks,
                                     bool showHidden);
// The columns a file list sorts by, as a details view's header offers them.
enum class TFolderColumn : uint8_t { fcName, fcSize, fcModified };
// Sorts a listing by the column, ascending or not, the folders kept before the files; equal
// sizes or dates go by name. Names compare by code point without regard to case.
void SortFolderEntries(std::vector<TFolderEntry>& entries, TFolderColumn column, bool ascending);

class TOpenDialog;
// What the user (a test, a script) answers a file dialog: the names typed into its name
// field, relative to the folder it shows, or a cancel.
struct TFileDialogAnswer {
  std::vector<std::string> Names;
  bool Cancel = false;
};
// Answers every file dialog's Execute instead of its window (TFileDialogForm). The dialog
// calls it again after each answer it does not close with (a refused name, a folder it went
// into), so a hook ends with a cancel. Returns the hook it replaces; nullptr removes it.
using TFileDialogHook = std::function<TFileDialogAnswer(TOpenDialog& dialog)>;
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);
// A hook that gives the answers in turn and cancels once they are used up.
TFileDialogHook FileDialogAnswers(std::vector<TFileDialogAnswer> answers);

// Lets the user choose files to open. Execute starts in the folder of FileName, else
// InitialDir, else the current folder; the chosen names come back as full paths in FileName
// (the first) and Files (all, with ofAllowMultiSelect), and FilterIndex the filter shown.
class TOpenDialog : public TCommonDialog {
  VCL_CLASS(TOpenDialog, TCommonDialog)
 public:
  explicit TOpenDialog(TComponent* owner);
  ~TOpenDialog() override;

  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& value) { FFilter = value; }
  // 1-based; a value outside the filter's entries shows the first.
  int32_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int32_t value) { FFilterIndex = value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& value) { FInitialDir = value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  TOpenOptionsEx OptionsEx() const { return FOptionsEx; }
  void SetOptionsEx(TOpenOptionsEx value) { FOptionsEx = value; }
  // The window's caption; empty gives "Open" (or "Save As").
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  TStrings* Files() const { return FFiles.get(); }

  bool Execute() override;

  // While Execute runs: the folder shown, the masks of the filter shown (a typed pattern
  // replaces them) and the folder's listing under them.
  const std::string& Folder() const { return FFolder; }
  std::vector<std::string> CurrentMasks() const;
  std::vector<TFolderEntry> Listing() const;
  std::string Caption() const { return FTitle.empty() ? DefaultTitle() : FTitle; }
  // Takes what the user typed in the name field: a folder is gone into, a pattern filters
  // the listing, names are checked by the options (with a message dialog where one refuses)
  // and, when all pass and OnCanClose agrees, become FileName and Files. True when the
  // dialog closes with them.
  bool AcceptNames(const std::vector<std::string>& typed);
  // Shows the filter at the 1-based index in place of a typed pattern.
  void SelectFilter(int32_t index);

  // True for the dialogs that choose a name to save under.
  virtual bool IsSaveDialog() const { return false; }

  TCloseQueryEvent OnCanClose;
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnTypeChange;

 protected:
  virtual std::string DefaultTitle() const { return "Open"; }

 private:
  std::string StartFolder() const;
  std::string Resolve(const std::string& typed) const;
  std::string DefaultExtension() const;
  std::string WithDefaultExt(const std::string& path) const;
  // Checks one chosen path by the options; false after telling the user why not.
  bool Passes(const std::string& path);
  bool Ask(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, TModalResult wanted);

  std::string FDefaultExt;
  std::string FFileName;
  std::string FFilter;
  int32_t FFilterIndex = 1;
  std::string FInitialDir;
  TOpenOptions FOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing};
  TOpenOptionsEx FOptionsEx;
  std::string FTitle;
  std::unique_ptr<TStrings> FFiles;
  std::string FFolder;
  std::vector<std::string> FTypedMasks;
};

// Lets the user choose a file name to save under; asks before replacing a file with
// ofOverwritePrompt.
class TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog, TOpenDialog)
 public:
  using TOpenDialog::TOpenDialog;

 protected:
  bool IsSaveDialog() const override { return true; }
  std::string DefaultTitle() const override { return "Save As"; }
};

class TCheckBox;
class TComboBox;
class TCustomListBox;
class TEdit;
class TFileListBox;
class TFileListHeader;

// The window of a file dialog: the folder shown ("FolderEdit", Enter goes to the folder typed)
// with a way up ("UpButton", Backspace in the list too), its folders then its files matching
// the filter ("FileList", with sizes and dates; a double-click or Enter goes into a folder or
// takes a file), the name field ("FileNameEdit", several names in quotes; typing completes a
// name of the list, the rest selected), the filter
// ("FileTypeCombo") and the Open or Save ("OkButton") and Cancel buttons. The names go
// through the dialog's AcceptNames, so its checks and messages decide; the form closes with
// mrOk once they pass. A picture dialog shows the chosen picture ("Preview").
class TFileDialogForm : public TForm {
  VCL_CLASS(TFileDialogForm, TForm)
 public:
  TFileDialogForm(TComponent* owner, TOpenDialog& dialog);

  TEdit* FolderEdit() const { return FFolderEdit; }
  TButton* UpButton() const { return FUpButton; }
  TCustomListBox* FileList() const;
  // The header row above the list; a click on a section sorts the list by its column.
  TGraphicControl* FileListHeader() const;
  TEdit* FileNameEdit() const { return FFileNameEdit; }
  TComboBox* FileTypeCombo() const { return FFileTypeCombo; }
  TButton* OkButton() const { return FOkButton; }
  TButton* CancelButton() const { return FCancelButton; }
  TImage* Preview() const { return FPreview; }
  // Without ofHideReadOnly: the box whose state becomes ofReadOnly when the names pass.
  TCheckBox* ReadOnlyCheck() const { return FReadOnlyCheck; }
  // Lists the dialog's folder again under its masks.
  void Relist();

 private:
  void CreateControls();
  void OkClick(TObject*);
  void ListClick(TObject*);
  void ListDblClick(TObject*);
  void TypeChange(TObject*);
  // Completes the name typed so far to the first entry it starts.
  void CompleteName(TObject*);
  void SortChange(TObject*);
  // Puts the entries into the list in the header's order.
  void ShowEntries();
  void GoToFolder(const std::string& folder);
  void Accept(const std::vector<std::string>& names);
  void ShowPreview(const TFolderEntry* entry);
  // The entry under the list's focus, nullptr for none.
  const TFolderEntry* FocusedEntry() const;

  TOpenDialog& FDialog;
  std::vector<TFolderEntry> FEntries;
  TEdit* FFolderEdit = nullptr;
  TButton* FUpButton = nullptr;
  TFileListBox* FFileList = nullptr;
  TFileListHeader* FFileListHeader = nullptr;
  TEdit* FFileNameEdit = nullptr;
  TComboBox* FFileTypeCombo = nullptr;
  TButton* FOkButton = nullptr;
  TButton* FCancelButton = nullptr;
  TImage* FPreview = nullptr;
  TCheckBox* FReadOnlyCheck = nullptr;
};

// The filter of the picture formats the platform reads: every one together, then each.
std::string GraphicFilterAll();

// Open and save dialogs whose filter defaults to the picture formats.
class TOpenPictureDialog : public TOpenDialog {
  VCL_CLASS(TOpenPictureDialog, TOpenDialog)
 public:
  explicit TOpenPictureDialog(TComponent* owner);
};

class TSavePictureDialog : public TOpenPictureDialog {
  VCL_CLASS(TSavePictureDialog, TOpenPictureDialog)
 public:
  using TOpenPictureDialog::TOpenPictureDialog;

 protected:
  bool IsSaveDialog() const override { return true; }
  std::string DefaultTitle() const override { return "Save As"; }
};

// ---------------------------------------------------------------------------------------
// Colour dialog

// The basic colours of the classic colour dialog, row by row, eight a row.
constexpr int kBasicColorColumns = 8;
const std::vector<TColor>& BasicColors();

// The basic colours as a grid of cells; a click chooses one (Selected, -1 for none) and a
// double-click also fires OnDblClick, with which the colour dialog confirms.
class TColorGrid : public TCustomControl {
  VCL_CLASS(TColorGrid, TCustomControl)
 public:
  explicit TColorGrid(TComponent* owner);
  int Selected() const { return FSelected; }
  void SetSelected(int index);
  TRect CellRect(int index) const;
  // The cell of a client point, or -1.
  int CellAt(int x, int y) const;
  // The size that holds every cell.
  static TSize GridSize();

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  int FSelected = -1;
};

// Lets the user choose one of the basic colours in a window of its own ("ColorGrid" above OK
// and Cancel). Color is shown selected when it is one of them, and is the choice after OK.
class TColorDialog : public TCommonDialog {
  VCL_CLASS(TColorDialog, TCommonDialog)
 public:
  using TCommonDialog::TCommonDialog;
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  bool Execute() override;

 private:
  TColor FColor = clBlack;
};

// ---------------------------------------------------------------------------------------
// Font dialog

// Lets the user choose a font in a window of its own: the family ("NameList"), bold, italic,
// underline and strike-out ("BoldCheck", "ItalicCheck", "UnderlineCheck", "StrikeOutCheck")
// and the size in points ("SizeEdit"), shown in "Sample". OK gives them to Font, which keeps
// its colour and charset. A family that is not installed stays first in the list, chosen,
// so that OK keeps it; a size that is no number from 1 to 1638 keeps the size there was.
class TFontDialog : public TCommonDialog {
  VCL_CLASS(TFontDialog, TCommonDialog)
 public:
  explicit TFontDialog(TComponent* owner);
  ~TFontDialog() override;
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value) { FFont->Assign(value); }
  bool Execute() override;

 private:
  std::unique_ptr<TFont> FFont;
};

}  // namespace vcl
