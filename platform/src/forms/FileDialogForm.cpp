// The window of the file dialogs: a form of the standard controls over the dialog's folder,
// listing and filters, handing what the user chose to the dialog to check.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "text/Utf8.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace fs = std::filesystem;

// "3 bytes" below a kilobyte, else whole kilobytes rounded up, as file lists show them.
static std::string SizeText(uintmax_t size) {
  if (size < 1024) return std::to_string(size) + (size == 1 ? " byte" : " bytes");
  return std::to_string((size + 1023) / 1024) + " KB";
}

static std::string DateText(int64_t seconds) {
  const time_t t = time_t(seconds);
  tm local{};
  localtime_r(&t, &local);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Where the columns of a row `width` pixels wide stand: the name from the left, the size
// right-aligned before the date, the date at the right. The header's sections meet at the
// column edges.
struct TFileColumns {
  static constexpr int Margin = 3;
  int SizeLeft, SizeRight, DateLeft;

  TFileColumns(TCanvas& canvas, int width) {
    DateLeft = width - (canvas.TextWidth("0000-00-00 00:00") + 3 * Margin);
    SizeRight = DateLeft - Margin;
    SizeLeft = SizeRight - (canvas.TextWidth("000000 bytes") + 2 * Margin);
  }
};

// The list of a folder's entries: a row per entry with its name (a folder's in brackets), its
// size and its date in columns at the right. The items are the plain names, so typed letters
// find them.
class TFileListBox : public TCustomListBox {
  VCL_CLASS(TFileListBox, TCustomListBox)
 public:
  TFileListBox(TComponent* owner, const std::vector<TFolderEntry>& entries)
      : TCustomListBox(owner), FEntries(entries) {}

 protected:
  void PaintWindow(TCanvas& canvas) override {
    const TRect client = ClientRect();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(client);
    canvas.SetFont(Font());
    const int margin = TFileColumns::Margin;
    const TFileColumns columns(canvas, client.Right);
    const int count = std::min<int>(Items()->Count(), int(FEntries.size()));
    for (int i = TopIndex(); i < count; ++i) {
      const TRect row = ItemRect(i);
      if (row.Top >= client.Bottom) break;
      const TFolderEntry& entry = FEntries[size_t(i)];
      const bool chosen = Selected(i);
      canvas.Brush()->SetColor(chosen ? clHighlight : Color());
      canvas.FillRect(row);
      canvas.Font()->SetColor(!Enabled() ? clGrayText : chosen ? clHighlightText : Font()->Color());
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      const std::string name = entry.Folder ? "[" + entry.Name + "]" : entry.Name;
      canvas.TextRect({row.Left, row.Top, columns.SizeLeft, row.Bottom}, row.Left + margin, row.Top, name);
      if (!entry.Folder) {
        const std::string size = SizeText(entry.Size);
        canvas.TextOut(columns.SizeRight - canvas.TextWidth(size), row.Top, size);
      }
      canvas.TextOut(columns.DateLeft + margin, row.Top, DateText(entry.Modified));
      canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      if (i == ItemIndex() && Focused()) canvas.DrawFocusRect(row);
    }
  }

 private:
  const std::vector<TFolderEntry>& FEntries;
};

// The header row above the file list, as a details view has it: a raised section per column
// (Name, Size, Modified) at the list's column edges. A click on a section sorts by its column,
// a second click on the same one turns the order round; a small triangle marks the order.
class TFileListHeader : public TGraphicControl {
  VCL_CLASS(TFileListHeader, TGraphicControl)
 public:
  TFileListHeader(TComponent* owner, const TControl& list) : TGraphicControl(owner), FList(list) {
    SetControlStyle(ControlStyle() << TControlStyleItem::csCaptureMouse);
  }

  TFolderColumn Column() const { return FColumn; }
  bool Ascending() const { return FAscending; }
  // Runs after a click changed the order.
  TNotifyEvent OnSort;

  // The section's rectangle in client coordinates.
  TRect SectionRect(TFolderColumn column) {
    Canvas()->SetFont(Font());
    const TFileColumns columns(*Canvas(), FList.ClientWidth());
    switch (column) {
      case TFolderColumn::fcName: return Rect(0, 0, columns.SizeLeft, Height());
      case TFolderColumn::fcSize: return Rect(columns.SizeLeft, 0, columns.DateLeft, Height());
      case TFolderColumn::fcModified: break;
    }
    return Rect(columns.DateLeft, 0, std::max(Width(), columns.DateLeft), Height());
  }

 protected:
  void Paint() override {
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(ClientRect());
    canvas.SetFont(Font());
    for (TFolderColumn column : kColumns) {
      TRect r = SectionRect(column);
      if (FPressed == int(column)) {
        canvas.Brush()->SetColor(clBtnShadow);
        canvas.FrameRect(r);
      } else {
        DrawEdge(canvas.Handle(), &r, EDGE_RAISED, BF_RECT);
      }
      const int shift = FPressed == int(column) ? 1 : 0;
      const std::string caption = Caption(column);
      const int textWidth = canvas.TextWidth(caption);
      const int margin = TFileColumns::Margin + 2;
      const int textLeft = column == TFolderColumn::fcSize ? r.Right - margin - textWidth : r.Left + margin;
      const int textTop = (r.Height() - canvas.TextHeight(caption)) / 2;
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      canvas.Font()->SetColor(clBtnText);
      canvas.TextRect({r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, textLeft + shift, textTop + shift, caption);
      canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      if (column == FColumn) PaintOrderMark(canvas, r, textLeft, textWidth, shift);
    }
  }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    if (button == TMouseButton::mbLeft) SetPressed(ColumnAt(x, y));
    TGraphicControl::MouseDown(button, shift, x, y);
  }

  void MouseMove(TShiftState shift, int x, int y) override {
    if (FHeld >= 0) SetPressed(ColumnAt(x, y) == FHeld ? FHeld : -1, false);
    TGraphicControl::MouseMove(shift, x, y);
  }

  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    const int chosen = button == TMouseButton::mbLeft && FHeld >= 0 && ColumnAt(x, y) == FHeld ? FHeld : -1;
    FHeld = -1;
    SetPressed(-1, false);
    if (chosen >= 0) {
      FAscending = TFolderColumn(chosen) == FColumn ? !FAscending : true;
      FColumn = TFolderColumn(chosen);
      Invalidate();
      OnSort(this);
    }
    TGraphicControl::MouseUp(button, shift, x, y);
  }

 private:
  static constexpr TFolderColumn kColumns[] = {TFolderColumn::fcName, TFolderColumn::fcSize,
                                               TFolderColumn::fcModified};

  static std::string Caption(TFolderColumn column) {
    switch (column) {
      case TFolderColumn::fcName: return "Name";
      case TFolderColumn::fcSize: return "Size";
      case TFolderColumn::fcModified: break;
    }
    return "Modified";
  }

  int ColumnAt(int x, int y) {
    for (TFolderColumn column : kColumns)
      if (SectionRect(column).Contains({x, y})) return int(column);
    return -1;
  }

  // The section shows pressed; a new press also holds it until the release.
  void SetPressed(int column, bool press = true) {
    if (press) FHeld = column;
    if (FPressed == column) return;
    FPressed = column;
    Invalidate();
  }

  // A triangle of shadow beside the caption: its point up for an ascending order.
  void PaintOrderMark(TCanvas& canvas, const TRect& section, int textLeft, int textWidth, int shift) {
    constexpr int kHalf = 4, kHeight = 4, kGap = 6;
    const int left = FColumn == TFolderColumn::fcSize ? textLeft - kGap - 2 * kHalf : textLeft + textWidth + kGap;
    if (left < section.Left + 2 || left + 2 * kHalf > section.Right - 2) return;
    const int top = (section.Height() - kHeight) / 2 + shift;
    canvas.Pen()->SetColor(clBtnShadow);
    for (int row = 0; row < kHeight; ++row) {
      const int half = FAscending ? row : kHeight - 1 - row;
      canvas.MoveTo(left + shift + kHalf - half, top + row);
      canvas.LineTo(left + shift + kHalf + half + 1, top + row);
    }
  }

  const TControl& FList;
  TFolderColumn FColumn = TFolderColumn::fcName;
  bool FAscending = true;
  int FPressed = -1;  // the section drawn pressed
  int FHeld = -1;     // the section the left button went down on
};

// The name field: after each character typed into it, whatever its code point, the form
// completes the name.
class TFileNameEdit : public TEdit {
  VCL_CLASS(TFileNameEdit, TEdit)
 public:
  using TEdit::TEdit;
  TNotifyEvent OnTyped;

  void Dispatch(TMessage& message) override {
    TEdit::Dispatch(message);
    if (message.Msg == WM_CHAR && message.WParam >= 0x20 && message.WParam != 0x7F) OnTyped(this);
  }
};

VCL_CLASS_INFO(TFileListBox) {}
VCL_CLASS_INFO(TFileListHeader) {}
VCL_CLASS_INFO(TFileNameEdit) {}
VCL_CLASS_INFO(TFileDialogForm) {}

// `"a b.txt" "c.txt"` gives both names; text without quotes is one name.
static std::vector<std::string> TypedNames(const std::string& text) {
  if (text.find('"') == std::string::npos) return {text};
  std::vector<std::string> names;
  for (size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open)) {
    const size_t close = text.find('"', open + 1);
    names.push_back(text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    if (close == std::string::npos) break;
    open = close + 1;
  }
  return names;
}

TFileDialogForm::TFileDialogForm(TComponent* owner, TOpenDialog& dialog) : TForm(owner), FDialog(dialog) {
  const TOpenOptions options = dialog.Options();
  SetBorderStyle(options.Contains(TOpenOption::ofEnableSizing) ? TFormBorderStyle::bsSizeable
                                                               : TFormBorderStyle::bsDialog);
  SetBorderIcons({TBorderIcon::biSystemMenu});
  SetPosition(TPosition::poScreenCenter);
  SetCaption(dialog.Caption());
  SetClientWidth(dynamic_cast<TOpenPictureDialog*>(&dialog) ? 600 : 470);
  SetClientHeight(options.Contains(TOpenOption::ofHideReadOnly) ? 320 : 344);
  if (Screen) SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
  CreateControls();
  const std::string name = fs::path(dialog.FileName()).filename().string();
  FFileNameEdit->SetText(name);
  Relist();
  SetActiveControl(FFileNameEdit);
}

TCustomListBox* TFileDialogForm::FileList() const { return FFileList; }

TGraphicControl* TFileDialogForm::FileListHeader() const { return FFileListHeader; }

void TFileDialogForm::CreateControls() {
  using A = TAnchorKind;
  const int w = ClientWidth(), h = ClientHeight(), m = 8;
  const int labelWidth = 80, buttonWidth = 75, rowHeight = 23;
  auto label = [&](const char* caption, int y, TWinControl* focus) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetCaption(caption);
    l->SetBounds(m, y + 4, labelWidth, 15);
    l->SetFocusControl(focus);
    l->SetAnchors({A::akLeft, A::akBottom});
    return l;
  };

  FFolderEdit = new TEdit(this);
  FFolderEdit->SetName("FolderEdit");
  FFolderEdit->SetParent(this);
  FFolderEdit->SetBounds(m + labelWidth, m, w - 2 * m - labelWidth - buttonWidth / 2 - 4, rowHeight);
  FFolderEdit->SetAnchors({A::akLeft, A::akTop, A::akRight});
  label("Look &in:", m, FFolderEdit)->SetAnchors({A::akLeft, A::akTop});
  FUpButton = new TButton(this);
  FUpButton->SetName("UpButton");
  FUpButton->SetParent(this);
  FUpButton->SetCaption("Up");
  FUpButton->SetBounds(w - m - buttonWidth / 2, m, buttonWidth / 2, rowHeight);
  FUpButton->SetAnchors({A::akTop, A::akRight});
  FUpButton->OnClick = [this](TObject*) { GoToFolder(fs::path(FDialog.Folder()).parent_path().string()); };

  const bool readOnlyBox = !FDialog.Options().Contains(TOpenOption::ofHideReadOnly);
  const int checkRoom = readOnlyBox ? 24 : 0;
  const int listTop = m + rowHeight + 6, typeTop = h - m - rowHeight - checkRoom, nameTop = typeTop - rowHeight - 6;
  const int previewWidth = dynamic_cast<TOpenPictureDialog*>(&FDialog) ? 130 : 0;
  // The header and the list share one sunken edge, as a details view has it.
  auto* frame = new TPanel(this);
  frame->SetName("FileListFrame");
  frame->SetParent(this);
  frame->SetCaption("");
  frame->SetBevelOuter(TPanelBevel::bvNone);
  frame->SetBorderStyle(TBorderStyle::bsSingle);
  frame->SetBounds(m, listTop, w - 2 * m - (previewWidth ? previewWidth + m : 0), nameTop - 6 - listTop);
  frame->SetAnchors({A::akLeft, A::akTop, A::akRight, A::akBottom});
  FFileList = new TFileListBox(this, FEntries);
  FFileList->SetName("FileList");
  FFileList->SetBorderStyle(TBorderStyle::bsNone);
  FFileList->SetAlign(TAlign::alClient);
  FFileList->SetParent(frame);
  FFileListHeader = new TFileListHeader(this, *FFileList);
  FFileListHeader->SetName("FileListHeader");
  FFileListHeader->SetHeight(FFileList->ItemHeight() + 4);
  FFileListHeader->SetAlign(TAlign::alTop);
  FFileListHeader->SetParent(frame);
  FFileListHeader->OnSort = [this](TObject* sender) { SortChange(sender); };
  FFileList->SetMultiSelect(FDialog.Options().Contains(TOpenOption::ofAllowMultiSelect));
  FFileList->OnClick = [this](TObject* sender) { ListClick(sender); };
  FFileList->OnDblClick = [this](TObject* sender) { ListDblClick(sender); };
  FFileList->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_BACK) {
      key = 0;
      FUpButton->Click();
    }
  };
  if (previewWidth) {
    FPreview = new TImage(this);
    FPreview->SetName("Preview");
    FPreview->SetParent(this);
    FPreview->SetBounds(w - m - previewWidth, listTop, previewWidth, previewWidth);
    FPreview->SetAnchors({A::akTop, A::akRight});
    FPreview->SetCenter(true);
    FPreview->SetProportional(true);
  }

  const int fieldWidth = w - 2 * m - labelWidth - buttonWidth - m;
  auto* nameEdit = new TFileNameEdit(this);
  FFileNameEdit = nameEdit;
  FFileNameEdit->SetName("FileNameEdit");
  FFileNameEdit->SetParent(this);
  FFileNameEdit->SetBounds(m + labelWidth, nameTop, fieldWidth, rowHeight);
  FFileNameEdit->SetAnchors({A::akLeft, A::akRight, A::akBottom});
  nameEdit->OnTyped = [this](TObject* sender) { CompleteName(sender); };
  label("File &name:", nameTop, FFileNameEdit);

  FFileTypeCombo = new TComboBox(this);
  FFileTypeCombo->SetName("FileTypeCombo");
  FFileTypeCombo->SetParent(this);
  FFileTypeCombo->SetStyle(TComboBoxStyle::csDropDownList);
  FFileTypeCombo->SetBounds(m + labelWidth, typeTop, fieldWidth, rowHeight);
  FFileTypeCombo->SetAnchors({A::akLeft, A::akRight, A::akBottom});
  for (const TFileFilter& filter : ParseFilter(FDialog.Filter())) FFileTypeCombo->Items()->Add(filter.Description);
  FFileTypeCombo->SetItemIndex(FDialog.FilterIndex() - 1);
  FFileTypeCombo->OnSelect = [this](TObject* sender) { TypeChange(sender); };
  label("Files of &type:", typeTop, FFileTypeCombo);
  if (readOnlyBox) {
    FReadOnlyCheck = new TCheckBox(this);
    FReadOnlyCheck->SetName("ReadOnlyCheck");
    FReadOnlyCheck->SetParent(this);
    FReadOnlyCheck->SetCaption("Open as &read-only");
    FReadOnlyCheck->SetBounds(m + labelWidth, h - m - 17, fieldWidth, 17);
    FReadOnlyCheck->SetAnchors({A::akLeft, A::akBottom});
    FReadOnlyCheck->SetChecked(FDialog.Options().Contains(TOpenOption::ofReadOnly));
  }

  FOkButton = new TButton(this);
  FOkButton->SetName("OkButton");
  FOkButton->SetParent(this);
  FOkButton->SetCaption(FDialog.IsSaveDialog() ? "&Save" : "&Open");
  FOkButton->SetBounds(w - m - buttonWidth, nameTop, buttonWidth, rowHeight);
  FOkButton->SetAnchors({A::akRight, A::akBottom});
  FOkButton->SetDefault(true);
  FOkButton->OnClick = [this](TObject* sender) { OkClick(sender); };
  FCancelButton = new TButton(this);
  FCancelButton->SetName("CancelButton");
  FCancelButton->SetParent(this);
  FCancelButton->SetCaption("Cancel");
  FCancelButton->SetBounds(w - m - buttonWidth, typeTop, buttonWidth, rowHeight);
  FCancelButton->SetAnchors({A::akRight, A::akBottom});
  FCancelButton->SetCancel(true);
  FCancelButton->SetModalResult(mrCancel);
}

void TFileDialogForm::Relist() {
  FEntries = FDialog.Listing();
  FFolderEdit->SetText(FDialog.Folder());
  ShowEntries();
  FFileList->SetItemIndex(-1);
  ShowPreview(nullptr);
}

const TFolderEntry* TFileDialogForm::FocusedEntry() const {
  const int index = FFileList->ItemIndex();
  return index >= 0 && size_t(index) < FEntries.size() ? &FEntries[size_t(index)] : nullptr;
}

// Return clicks this button wherever the focus is: in the folder field it goes to the folder
// typed, on a folder of the list into it, elsewhere it takes the names typed.
void TFileDialogForm::OkClick(TObject*) {
  if (ActiveControl() == FFolderEdit) return GoToFolder(FFolderEdit->Text());
  const TFolderEntry* entry = FocusedEntry();
  if (ActiveControl() == FFileList && entry && entry->Folder) return GoToFolder(entry->Name);
  Accept(TypedNames(FFileNameEdit->Text()));
}

// A chosen file (or, in a multiple choice, the files chosen in quotes) fills the name field.
void TFileDialogForm::ListClick(TObject*) {
  std::vector<std::string> files;
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (!FEntries[i].Folder && FFileList->Selected(int(i))) files.push_back(FEntries[i].Name);
  const TFolderEntry* entry = FocusedEntry();
  ShowPreview(entry);
  if (files.size() == 1) {
    FFileNameEdit->SetText(files[0]);
  } else if (files.size() > 1) {
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "\"" : " \"") + file + "\"";
    FFileNameEdit->SetText(text);
  }
  FDialog.OnSelectionChange(&FDialog);
}

void TFileDialogForm::ListDblClick(TObject* sender) {
  const TFolderEntry* entry = FocusedEntry();
  if (!entry) return;
  if (entry->Folder) return GoToFolder(entry->Name);
  ListClick(sender);
  Accept(TypedNames(FFileNameEdit->Text()));
}

void TFileDialogForm::TypeChange(TObject*) {
  FDialog.SelectFilter(FFileTypeCombo->ItemIndex() + 1);
  Relist();
}

// The byte length of the start of `name` that `typed` spells, code point by code point and
// without regard to case; npos when it spells no start of it.
static size_t SpelledStart(const std::string& name, const std::u32string& typed) {
  size_t pos = 0;
  for (char32_t c : typed)
    if (pos == name.size() || text::FoldCase(text::DecodeUtf8(name, pos)) != c) return std::string::npos;
  return pos;
}

// A character typed at the end of the name completes it to the first entry it starts
// (without regard to case), the added part selected so that the next character replaces it.
void TFileDialogForm::CompleteName(TObject*) {
  TEdit& edit = *FFileNameEdit;
  const std::string text = edit.Text();
  const int length = text::CodePointCount(text);
  if (edit.SelStart() != length || edit.SelLength() != 0 || text.find_first_of("\"*?/") != std::string::npos) return;
  const std::u32string typed = text::FoldedCodePoints(text);
  for (const TFolderEntry& entry : FEntries) {
    const size_t spelled = SpelledStart(entry.Name, typed);
    if (spelled == std::string::npos || spelled == entry.Name.size()) continue;
    edit.SetText(entry.Name);
    edit.SetSelStart(length);
    edit.SetSelLength(text::CodePointCount(entry.Name) - length);
    return;
  }
}

// The list keeps the entry under its focus through a new order.
void TFileDialogForm::SortChange(TObject*) {
  const TFolderEntry* focused = FocusedEntry();
  const std::string name = focused ? focused->Name : std::string();
  ShowEntries();
  FFileList->SetItemIndex(name.empty() ? -1 : FFileList->Items()->IndexOf(name));
}

void TFileDialogForm::ShowEntries() {
  SortFolderEntries(FEntries, FFileListHeader->Column(), FFileListHeader->Ascending());
  TStrings* items = FFileList->Items();
  items->BeginUpdate();
  items->Clear();
  for (const TFolderEntry& entry : FEntries) items->Add(entry.Name);
  items->EndUpdate();
}

// A folder (relative to the one shown) is gone into through the dialog; anything else puts
// the folder shown back into the field.
void TFileDialogForm::GoToFolder(const std::string& folder) {
  std::error_code error;
  const fs::path path = fs::path(FDialog.Folder()) / folder;
  if (!folder.empty() && fs::is_directory(path, error)) {
    FDialog.AcceptNames({path.string()});
    FFileNameEdit->SetText("");
  }
  Relist();
}

void TFileDialogForm::Accept(const std::vector<std::string>& names) {
  const std::string folder = FDialog.Folder();
  if (FDialog.AcceptNames(names)) {
    if (FReadOnlyCheck) {
      TOpenOptions options = FDialog.Options();
      if (FReadOnlyCheck->Checked()) options.Include(TOpenOption::ofReadOnly);
      else options.Exclude(TOpenOption::ofReadOnly);
      FDialog.SetOptions(options);
    }
    SetModalResult(mrOk);
    return;
  }
  // A folder typed was gone into, a pattern now filters the list, or a name was refused.
  if (FDialog.Folder() != folder) FFileNameEdit->SetText("");
  Relist();
  FFileNameEdit->SetFocus();
  FFileNameEdit->SelectAll();
}

void TFileDialogForm::ShowPreview(const TFolderEntry* entry) {
  if (!FPreview) return;
  try {
    if (entry && !entry->Folder)
      FPreview->Picture()->LoadFromFile((fs::path(FDialog.Folder()) / entry->Name).string());
    else
      FPreview->Picture()->SetGraphic(nullptr);
  } catch (const std::exception&) {
    // Not a picture the platform reads: nothing to show.
    FPreview->Picture()->SetGraphic(nullptr);
  }
}

}  // namespace vcl
