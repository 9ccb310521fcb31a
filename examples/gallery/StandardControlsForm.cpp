#include "StandardControlsForm.h"

#include "Glyphs.h"
#include "vogAbout.h"

namespace gallery {

using namespace vcl;

namespace {

TShortCut Ctrl(char key) { return ShortCut(uint16_t(key), {TShiftStateItem::ssCtrl}); }

}  // namespace

TStandardControlsForm::TStandardControlsForm(TComponent* owner, TReporter reporter)
    : TForm(owner), FReporter(std::move(reporter)) {
  SetName("StandardControls");
  SetCaption("Standard controls");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetClientWidth(620);
  SetClientHeight(480);
  SetPosition(TPosition::poScreenCenter);
  SetShowHint(true);

  FStatusBar = new TStatusBar(this);
  FStatusBar->SetName("StatusBar");
  FStatusBar->SetParent(this);
  FStatusBar->Panels()->Add()->SetWidth(220);
  FStatusBar->Panels()->Add()->SetWidth(50);
  FStatusBar->Panels()->Items(0)->SetText("Events show here");
  Application->OnHint = TNotifyEvent(this, &TStandardControlsForm::ShowLongHint);

  BuildMenus();
  BuildToolBar();
  BuildEdits();
  BuildChoices();
  BuildLists();
  BuildPages();
  BuildButtons();
}

TStandardControlsForm::~TStandardControlsForm() { Application->OnHint = nullptr; }

void TStandardControlsForm::Report(const std::string& event) {
  FStatusBar->Panels()->Items(0)->SetText(event);
  if (FReporter) FReporter(event);
}

// The status bar's second panel tells the long part of the hint under the pointer.
void TStandardControlsForm::ShowLongHint(TObject*) { FStatusBar->Panels()->Items(1)->SetText(Application->Hint()); }

TLabel* TStandardControlsForm::AddLabel(const std::string& caption, int left, int top, TWinControl* focusControl) {
  auto* label = new TLabel(this);
  label->SetParent(this);
  label->SetBounds(left, top, 0, 0);
  label->SetCaption(caption);
  label->SetFocusControl(focusControl);
  return label;
}

TEdit* TStandardControlsForm::AddEdit(const std::string& name, int left, int top, int width) {
  auto* edit = new TEdit(this);
  edit->SetName(name);
  edit->SetParent(this);
  edit->SetBounds(left, top, width, 21);
  edit->SetText("");
  return edit;
}

TMenuItem* TStandardControlsForm::AddItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                                          TShortCut shortCut) {
  auto* item = new TMenuItem(this);
  if (!name.empty()) item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  if (caption != "-") item->OnClick = [this, item](TObject*) { Report(item->Name() + ".OnClick"); };
  parent->Add(item);
  return item;
}

void TStandardControlsForm::BuildMenus() {
  auto* menu = new TMainMenu(this);
  menu->SetName("MainMenu");
  TMenuItem* file = AddItem(menu->Items(), "FileMenu", "&File");
  AddItem(file, "FileNew", "&New", Ctrl('N'))->SetHint("New|Starts an empty list");
  AddItem(file, "FileOpen", "&Open...", Ctrl('O'))->SetHint("Open|Opens a list from a file");
  TMenuItem* recent = AddItem(file, "FileRecent", "&Recent");
  AddItem(recent, "Recent1", "&1 fruit.txt");
  AddItem(recent, "Recent2", "&2 trees.txt");
  AddItem(file, "", "-");
  AddItem(file, "FileClose", "&Close")->OnClick = [this](TObject*) { Close(); };
  TMenuItem* edit = AddItem(menu->Items(), "EditMenu", "&Edit");
  // The clipboard commands act on the focused edit, as its own keys would.
  struct Command {
    const char* Name;
    const char* Caption;
    char Key;
    void (TCustomEdit::*Run)();
  };
  for (const Command& c : {Command{"EditCut", "Cu&t", 'X', &TCustomEdit::CutToClipboard},
                           Command{"EditCopy", "&Copy", 'C', &TCustomEdit::CopyToClipboard},
                           Command{"EditPaste", "&Paste", 'V', &TCustomEdit::PasteFromClipboard}}) {
    TMenuItem* item = AddItem(edit, c.Name, c.Caption, Ctrl(c.Key));
    item->OnClick = [this, item, run = c.Run](TObject*) {
      if (auto* focused = dynamic_cast<TCustomEdit*>(ActiveControl())) (focused->*run)();
      Report(item->Name() + ".OnClick");
    };
  }
  AddItem(edit, "", "-");
  TMenuItem* wrap = AddItem(edit, "EditWordWrap", "&Word wrap");
  wrap->SetAutoCheck(true);
  wrap->SetChecked(true);
  wrap->OnClick = [this, wrap](TObject*) {
    Report(std::string("EditWordWrap.OnClick ") + (wrap->Checked() ? "checked" : "unchecked"));
  };
  TMenuItem* help = AddItem(menu->Items(), "HelpMenu", "&Help");
  AddItem(help, "HelpAbout", "&About...", ShortCut(VK_F1, {}))->OnClick = [this](TObject*) {
    auto* box = new vog::TfrmvogAbout(nullptr);
    box->ShowModal();
    box->Free();
    Report("About closed");
  };
  SetMenu(menu);
}

// New, Open and Save, a separator, and a disabled button drawn from the synthesised image.
void TStandardControlsForm::BuildToolBar() {
  auto* images = new TImageList(this);
  for (GlyphShape shape : {GlyphShape::Plus, GlyphShape::Arrow, GlyphShape::Disc, GlyphShape::Star})
    images->AddMasked(MakeGlyphStrip(shape, 1).get(), clOlive);
  auto* bar = new TToolBar(this);
  bar->SetName("ToolBar");
  bar->SetParent(this);
  bar->SetFlat(true);
  bar->SetImages(images);
  struct Button {
    const char* Name;
    const char* Hint;
    int Image;
    bool Enabled;
  };
  const Button buttons[] = {{"NewButton", "New|Starts an empty list", 0, true},
                            {"OpenButton", "Open|Opens a list from a file", 1, true},
                            {"SaveButton", "Save|Saves the list to a file", 2, true},
                            {"Separator", "", -1, true},
                            {"StarButton", "Favourite|Not available here", 3, false}};
  int left = 0;
  for (const Button& b : buttons) {
    auto* button = new TToolButton(this);
    button->SetName(b.Name);
    button->SetLeft(left);
    button->SetParent(bar);
    if (b.Image < 0) {
      button->SetStyle(TToolButtonStyle::tbsSeparator);
      button->SetWidth(8);
    } else {
      button->SetImageIndex(b.Image);
      button->SetHint(b.Hint);
      button->SetEnabled(b.Enabled);
      button->OnClick = [this, button](TObject*) { Report(button->Name() + ".OnClick"); };
    }
    left += button->Width();
  }
}

// Labels whose accelerators focus the edits beside them; a password; a number with an up-down.
void TStandardControlsForm::BuildEdits() {
  FName = AddEdit("NameEdit", 88, 40, 140);
  FName->SetHint("Name|Your name, as it should be printed");
  FName->OnChange = [this](TObject*) { Report("NameEdit.OnChange " + FName->Text()); };
  AddLabel("&Name:", 12, 44, FName);
  TEdit* password = AddEdit("PasswordEdit", 88, 68, 140);
  password->SetPasswordChar('*');
  password->SetHint("Password|Shown as stars");
  password->OnChange = [this, password](TObject*) {
    Report("PasswordEdit.OnChange " + std::to_string(password->Text().size()) + " characters");
  };
  AddLabel("&Password:", 12, 72, password);
  TEdit* copies = AddEdit("CopiesEdit", 88, 96, 44);
  AddLabel("C&opies:", 12, 100, copies);
  auto* upDown = new TUpDown(this);
  upDown->SetName("CopiesUpDown");
  upDown->SetParent(this);
  upDown->SetMin(1);
  upDown->SetMax(99);
  upDown->SetPosition(1);
  upDown->SetAssociate(copies);
  upDown->SetHint("Copies|How many copies to print");
  upDown->OnClick = [this, upDown](TObject*, TUDBtnType button) {
    Report(std::string("CopiesUpDown.OnClick ") + (button == TUDBtnType::btNext ? "btNext " : "btPrev ") +
           std::to_string(upDown->Position()));
  };
}

// A check box, and radio buttons that exclude each other within their group box.
void TStandardControlsForm::BuildChoices() {
  auto* check = new TCheckBox(this);
  check->SetName("DoubleSided");
  check->SetParent(this);
  check->SetBounds(12, 126, 150, 17);
  check->SetCaption("&Double-sided");
  check->SetChecked(true);
  check->SetHint("Double-sided|Prints on both sides of the paper");
  check->OnClick = [this, check](TObject*) {
    Report(std::string("DoubleSided.OnClick ") + (check->Checked() ? "checked" : "unchecked"));
  };
  auto* group = new TGroupBox(this);
  group->SetName("Alignment");
  group->SetParent(this);
  group->SetBounds(12, 150, 216, 46);
  group->SetCaption("Alignment");
  group->SetHint("Alignment|Where the text goes on the line");
  const char* captions[] = {"&Left", "&Centre", "&Right"};
  const char* names[] = {"AlignLeft", "AlignCentre", "AlignRight"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new TRadioButton(this);
    radio->SetName(names[i]);
    radio->SetParent(group);
    radio->SetBounds(10 + i * 68, 20, 64, 17);
    radio->SetCaption(captions[i]);
    radio->SetChecked(i == 0);
    radio->OnClick = [this, radio](TObject*) { Report(radio->Name() + ".OnClick"); };
  }
  auto* fruit = new TComboBox(this);
  fruit->SetName("FruitCombo");
  fruit->SetParent(this);
  fruit->SetBounds(88, 208, 140, 21);
  for (const char* f : {"Apple", "Banana", "Cherry", "Damson", "Elderberry", "Fig", "Grape"}) fruit->Items()->Add(f);
  fruit->SetText("Apple");
  fruit->SetHint("Fruit|Type a fruit or choose one");
  fruit->OnChange = [this, fruit](TObject*) { Report("FruitCombo.OnChange " + fruit->Text()); };
  AddLabel("Fr&uit:", 12, 212, fruit);
  auto* size = new TComboBox(this);
  size->SetName("SizeCombo");
  size->SetParent(this);
  size->SetBounds(88, 236, 140, 21);
  size->SetStyle(TComboBoxStyle::csDropDownList);
  for (const char* s : {"A3", "A4", "A5", "Letter"}) size->Items()->Add(s);
  size->SetItemIndex(1);
  size->SetHint("Paper size|Choose one of the sizes");
  size->OnSelect = [this, size](TObject*) { Report("SizeCombo.OnSelect " + size->Text()); };
  AddLabel("&Size:", 12, 240, size);
  // A zoom from 10 to 200 per cent, its value shown beside it.
  auto* zoom = new TScrollBar(this);
  zoom->SetName("ZoomBar");
  zoom->SetParent(this);
  zoom->SetBounds(500, 290, 108, 17);
  zoom->SetParams(100, 10, 200);
  zoom->SetLargeChange(10);
  zoom->SetHint("Zoom|How large the print is");
  AddLabel("&Zoom:", 500, 272, zoom);
  TLabel* percent = AddLabel("100%", 500, 312, nullptr);
  zoom->OnChange = [this, zoom, percent](TObject*) {
    percent->SetCaption(std::to_string(zoom->Position()) + "%");
    Report("ZoomBar.OnChange " + std::to_string(zoom->Position()));
  };
}

// A list with a popup menu of its own, and a tree of a few levels.
void TStandardControlsForm::BuildLists() {
  auto* list = new TListBox(this);
  list->SetName("ItemsList");
  list->SetParent(this);
  list->SetBounds(244, 56, 110, 201);
  for (const char* item : {"Bread", "Butter", "Cheese", "Eggs", "Milk", "Tea"}) list->Items()->Add(item);
  list->SetItemIndex(0);
  list->SetHint("Shopping|Right-click for more");
  list->OnClick = [this, list](TObject*) {
    const int index = list->ItemIndex();
    Report("ItemsList.OnClick " + (index >= 0 ? list->Items()->Strings(index) : std::string("none")));
  };
  AddLabel("&Items:", 244, 40, list);
  auto* menu = new TPopupMenu(this);
  menu->SetName("ListMenu");
  AddItem(menu->Items(), "ListAdd", "&Add")->OnClick = [this, list](TObject*) {
    list->Items()->Add("Item " + std::to_string(list->Items()->Count() + 1));
    Report("ListAdd.OnClick");
  };
  AddItem(menu->Items(), "ListDelete", "&Delete", ShortCut(VK_DELETE, {}))->OnClick = [this, list](TObject*) {
    if (list->ItemIndex() >= 0) list->Items()->Delete(list->ItemIndex());
    Report("ListDelete.OnClick");
  };
  AddItem(menu->Items(), "", "-");
  TMenuItem* sorted = AddItem(menu->Items(), "ListSorted", "&Sorted");
  sorted->SetAutoCheck(true);
  sorted->OnClick = [this, list, sorted](TObject*) {
    list->SetSorted(sorted->Checked());
    Report(std::string("ListSorted.OnClick ") + (sorted->Checked() ? "checked" : "unchecked"));
  };
  list->SetPopupMenu(menu);

  // The tree and a memo of notes share a panel, split by a bar that resizes the tree.
  auto* pane = new TPanel(this);
  pane->SetName("TreePane");
  pane->SetParent(this);
  pane->SetBounds(366, 56, 242, 201);
  pane->SetBevelOuter(TPanelBevel::bvNone);
  pane->SetCaption("");
  auto* tree = new TTreeView(this);
  tree->SetName("Tree");
  tree->SetAlign(TAlign::alLeft);
  tree->SetParent(pane);
  tree->SetWidth(122);
  tree->SetHint("Trees|F2 renames a node");
  TTreeNodes* nodes = tree->Items();
  TTreeNode* broadleaf = nodes->AddChild(nullptr, "Broadleaf");
  for (const char* t : {"Oak", "Ash", "Beech"}) nodes->AddChild(broadleaf, t);
  TTreeNode* conifer = nodes->AddChild(nullptr, "Conifer");
  TTreeNode* pine = nodes->AddChild(conifer, "Pine");
  nodes->AddChild(pine, "Scots pine");
  nodes->AddChild(conifer, "Yew");
  broadleaf->SetExpanded(true);
  tree->OnChange = [this](TObject*, TTreeNode* node) { Report("Tree.OnChange " + (node ? node->Text() : "")); };
  tree->OnEdited = [this](TObject*, TTreeNode*, std::string& text) { Report("Tree.OnEdited " + text); };
  AddLabel("&Tree:", 366, 40, tree);
  auto* splitter = new TSplitter(this);
  splitter->SetName("TreeSplitter");
  splitter->SetParent(pane);
  splitter->SetLeft(tree->Width());
  splitter->OnMoved = [this, tree](TObject*) { Report("TreeSplitter.OnMoved " + std::to_string(tree->Width())); };
  auto* notes = new TMemo(this);
  notes->SetName("NotesMemo");
  notes->SetAlign(TAlign::alClient);
  notes->SetParent(pane);
  notes->SetScrollBars(TScrollStyle::ssVertical);
  notes->Lines()->SetText("Oak and ash lose their leaves in autumn.\r\nPine and yew stay green.\r\n"
                          "Drag the bar on the left to give the tree more room.");
  notes->SetHint("Notes|About the trees");
}

// Print settings on three pages: Ctrl+Tab, the arrows on the tabs, Alt+B, Alt+M and Alt+K
// turn them.
void TStandardControlsForm::BuildPages() {
  auto* pages = new TPageControl(this);
  pages->SetName("SettingsPages");
  pages->SetParent(this);
  pages->SetBounds(12, 268, 476, 132);
  pages->SetHint("Settings|Ctrl+Tab turns the pages");
  auto addPage = [&](const char* name, const char* caption) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(name);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
  };
  TTabSheet* binding = addPage("BindingSheet", "&Binding");
  const char* checks[] = {"Staple each copy", "Punch holes for a ring binder", "Collate the copies"};
  for (int i = 0; i < 3; ++i) {
    auto* check = new TCheckBox(this);
    check->SetName(std::string("BindingCheck") + std::to_string(i + 1));
    check->SetParent(binding);
    check->SetBounds(12, 12 + i * 24, 220, 17);
    check->SetCaption(checks[i]);
    check->SetChecked(i == 2);
  }
  TTabSheet* margins = addPage("MarginsSheet", "&Margins");
  const char* sides[] = {"Top", "Bottom", "Left", "Right"};
  for (int i = 0; i < 4; ++i) {
    const int left = 12 + (i / 2) * 170, top = 12 + (i % 2) * 32;
    TEdit* edit = AddEdit(std::string(sides[i]) + "Margin", left + 70, top, 44);
    edit->SetParent(margins);
    AddLabel(std::string(sides[i]) + " (mm):", left, top + 4, edit)->SetParent(margins);
    auto* upDown = new TUpDown(this);
    upDown->SetName(std::string(sides[i]) + "MarginUpDown");
    upDown->SetParent(margins);
    upDown->SetMax(50);
    upDown->SetPosition(20);
    upDown->SetAssociate(edit);
  }
  TTabSheet* keywords = addPage("KeywordsSheet", "&Keywords");
  auto* memo = new TMemo(this);
  memo->SetName("KeywordsMemo");
  memo->SetParent(keywords);
  memo->SetBounds(8, 8, 452, 78);
  memo->Lines()->SetText("invoice\nquarterly report\n");
  pages->SetActivePage(binding);
  pages->OnChange = [this, pages](TObject*) { Report("SettingsPages.OnChange " + pages->ActivePage()->Name()); };
}

// Enter chooses OK and Esc Cancel, wherever the focus is; either closes the form.
void TStandardControlsForm::BuildButtons() {
  struct Choice {
    const char* Name;
    const char* Caption;
    TModalResult Result;
    int Left;
  };
  for (const Choice& c : {Choice{"OK", "OK", mrOk, 452}, Choice{"Cancel", "Cancel", mrCancel, 533}}) {
    auto* button = new TButton(this);
    button->SetName(c.Name);
    button->SetParent(this);
    button->SetBounds(c.Left, 412, 75, 25);
    button->SetCaption(c.Caption);
    button->SetModalResult(c.Result);
    button->SetDefault(c.Result == mrOk);
    button->SetCancel(c.Result == mrCancel);
  }
  SetActiveControl(FName);
}

}  // namespace gallery
