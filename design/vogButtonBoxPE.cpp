#include "vogButtonBoxPE.h"

#include <memory>

#include "vcl/Dialogs.h"
#include "vcl/Registry.h"
#include "vcl/Resources.h"

namespace vog {

using namespace vcl;

namespace {

// The open editor windows; made when the first opens, freed when the package unloads.
TList<TfrmButtonBoxEdit*>* CollectionEditorList = nullptr;

const char* const kRootText = "Button Box";
const char* const kSizeSection = "TvogButtonCollection";

TvogButtonItem* ItemOf(const TTreeNode* node) { return node ? static_cast<TvogButtonItem*>(node->Data()) : nullptr; }

// The tree's text of an item: its description, or "Button" when that is empty.
std::string NodeText(const TvogButtonItem* item) {
  const std::string& description = item->ButtonSettings()->Description();
  return description.empty() ? "Button" : description;
}

TvogButtonCollection* SubButtons(const TTreeNode* node) { return ItemOf(node)->Buttons(); }

}  // namespace

void FinalizeButtonBoxPE() {
  if (!CollectionEditorList) return;
  // A window left open would outlive the code it runs.
  while (CollectionEditorList->Count() > 0) CollectionEditorList->Last()->Free();
  delete CollectionEditorList;
  CollectionEditorList = nullptr;
}

// ---------------------------------------------------------------------------------------
// The editors

void TvogButtonBoxEditor::Edit() {
  ShowButtonBoxEditor(Designer(), GetComponent(0), dynamic_cast<TvogButtonCollection*>(GetObjValue()));
}

TPropertyAttributes TvogButtonBoxEditor::GetAttributes() {
  return {TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly};
}

std::string TvogButtonBoxEditor::GetValue() {
  TObject* collection = GetObjValue();
  return "(" + (collection ? collection->ClassName() : TvogButtonCollection::StaticClass().Name) + ")";
}

void TvogButtonBoxComponentEditor::Edit() {
  auto* box = static_cast<TvogButtonBox*>(Component());
  ShowButtonBoxEditor(Designer(), box, box->Buttons());
}

void ShowButtonBoxEditor(IFormDesigner* designer, TPersistent* component, TvogButtonCollection* collection) {
  if (auto* item = dynamic_cast<TvogButtonItem*>(component)) {
    component = item->Box();
    collection = item->Box()->Buttons();
  }
  if (!CollectionEditorList) CollectionEditorList = new TList<TfrmButtonBoxEdit*>;
  for (TfrmButtonBoxEdit* open : *CollectionEditorList) {
    if (open->Designer == designer && open->EditedComponent == component && open->EditedCollection == collection) {
      open->Show();
      open->BringToFront();
      return;
    }
  }
  TfrmButtonBoxEdit* editor = nullptr;
  try {
    editor = new TfrmButtonBoxEdit(Application);
    editor->Designer = designer;
    editor->EditedComponent = dynamic_cast<TComponent*>(component);
    editor->EditedCollection = collection;
    editor->InitializeTreeView();
    editor->Show();
  } catch (const std::exception& e) {
    MessageDlg(std::string("The following error occurred whilst trying to display the property editor") + char(13) +
                   e.what(),
               TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
    if (editor) editor->Free();
  }
}

// ---------------------------------------------------------------------------------------
// The window

VCL_CLASS_INFO(TfrmButtonBoxEdit) {
  using T = TfrmButtonBoxEdit;
  b.Method("FormCreate", &T::FormCreate);
  b.Method("FormActivate", &T::FormActivate);
  b.Method("FormClose", &T::FormClose);
  b.Method("FormDestroy", &T::FormDestroy);
  b.Method("tvButtonsChange", &T::tvButtonsChange);
  b.Method("tvButtonsEditing", &T::tvButtonsEditing);
  b.Method("tvButtonsEdited", &T::tvButtonsEdited);
  b.Method("btnNewClick", &T::btnNewClick);
  b.Method("btnNewSubClick", &T::btnNewSubClick);
  b.Method("btnDeleteClick", &T::btnDeleteClick);
  b.Method("btnMoveUpClick", &T::btnMoveUpClick);
  b.Method("btnMoveDownClick", &T::btnMoveDownClick);
  b.Method("btnPromoteClick", &T::btnPromoteClick);
  b.Method("btnDemoteClick", &T::btnDemoteClick);
}

TfrmButtonBoxEdit::TfrmButtonBoxEdit(TComponent* owner) : TForm(owner) { InitializeForm(); }

void TfrmButtonBoxEdit::Loaded() {
  // The controls the layout made, bound to the fields before OnCreate runs.
  tbMain = LayoutComponent<TToolBar>("tbMain");
  btnNew = LayoutComponent<TToolButton>("btnNew");
  btnNewSub = LayoutComponent<TToolButton>("btnNewSub");
  btnDelete = LayoutComponent<TToolButton>("btnDelete");
  ToolButton1 = LayoutComponent<TToolButton>("ToolButton1");
  btnMoveUp = LayoutComponent<TToolButton>("btnMoveUp");
  btnMoveDown = LayoutComponent<TToolButton>("btnMoveDown");
  btnPromote = LayoutComponent<TToolButton>("btnPromote");
  btnDemote = LayoutComponent<TToolButton>("btnDemote");
  tvButtons = LayoutComponent<TTreeView>("tvButtons");
  imgMain = LayoutComponent<TImageList>("imgMain");
  TForm::Loaded();
}

std::string TfrmButtonBoxEdit::GetRegKey() {
  return ToolServices()->GetBaseRegistryKey() + "\\" + "Property Editors" + "\\Collection Editor";
}

void TfrmButtonBoxEdit::FormCreate(TObject*) {
  // The tool bar's pictures: one strip of 16 x 16 cells on a fuchsia background.
  TBitmap strip;
  HINSTANCE resources = FindResourceHInstance(ModuleOfAddress(&ClassType()));
  LoadBitmapResource(strip, resources, "BUTTONBOXEDIT");
  imgMain->AddMasked(&strip, clFuchsia);
  CollectionEditorList->Add(this);
}

void TfrmButtonBoxEdit::InitializeTreeView() {
  {
    TRegIniFile settings(GetRegKey());
    SetWidth(settings.ReadInteger(kSizeSection, "Width", Width()));
    SetHeight(settings.ReadInteger(kSizeSection, "Height", Height()));
  }
  UpdateTreeView();
  EditedComponent->FreeNotification(this);
  SetCaption("Editing " + EditedComponent->Name() + ".Buttons");
  EditedCollection->OnItemUpdate = Bind(this, &TfrmButtonBoxEdit::OnCollectionUpdate);
}

void TfrmButtonBoxEdit::UpdateTreeView() {
  TTreeNodes* nodes = tvButtons->Items();
  nodes->BeginUpdate();
  nodes->Clear();
  TTreeNode* root = nodes->Add(nullptr, kRootText);
  for (int i = 0; i < EditedCollection->Count(); ++i) {
    TvogButtonItem* item = EditedCollection->GetItem(i);
    TTreeNode* node = nodes->AddChildObject(root, NodeText(item), item);
    for (int j = 0; j < item->Buttons()->Count(); ++j) {
      TvogButtonItem* sub = item->Buttons()->GetItem(j);
      nodes->AddChildObject(node, NodeText(sub), sub);
    }
  }
  root->Expand(true);
  nodes->EndUpdate();
  tvButtons->SetSelected(root->HasChildren() ? root->GetFirstChild() : root);
}

void TfrmButtonBoxEdit::FormActivate(TObject*) { SetSelection(); }

void TfrmButtonBoxEdit::tvButtonsChange(TObject*, TTreeNode* node) {
  const int level = node ? node->Level() : 0;
  const bool item = level > 0;
  btnNewSub->SetEnabled(item);
  btnDelete->SetEnabled(item);
  btnMoveUp->SetEnabled(item);
  btnMoveDown->SetEnabled(item);
  btnPromote->SetEnabled(level == 2);
  btnDemote->SetEnabled(level == 1 && !node->HasChildren() && EditedCollection->Count() >= 2);
  SetSelection();
}

void TfrmButtonBoxEdit::SetSelection() {
  if (!EditedComponent) return;
  TTreeNode* selected = tvButtons->Selected();
  if (TvogButtonItem* item = ItemOf(selected)) {
    Designer->SelectComponent(item);
    item->Button()->SetDown(true);
  } else if (selected) {
    Designer->SelectComponent(EditedComponent);
    ClearSelectedButtons();
  }
}

void TfrmButtonBoxEdit::ClearSelectedButtons() {
  TTreeNode* first = RootNode() ? RootNode()->GetFirstChild() : nullptr;
  if (!first) return;
  TvogButton* button = ItemOf(first)->Button();
  button->SetDown(true);
  button->SetDown(false);
}

void TfrmButtonBoxEdit::tvButtonsEditing(TObject*, TTreeNode* node, bool& allowEdit) {
  allowEdit = node && node->Level() > 0;
}

void TfrmButtonBoxEdit::tvButtonsEdited(TObject*, TTreeNode* node, std::string& s) {
  TvogButtonItem* item = ItemOf(node);
  if (!item) return;
  std::string text = s;
  if (text.empty()) text = item->ButtonSettings()->Description();
  if (text.empty()) text = "Button";
  try {
    item->ButtonSettings()->SetDescription(text);
    node->SetText(text);
    s = text;  // the tree gives the node the edited text when this returns
  } catch (const std::exception&) {
  }
  Designer->Modified();
}

void TfrmButtonBoxEdit::OnCollectionUpdate(TvogButtonItem* item) {
  if (Updating) return;
  TTreeNodes* nodes = tvButtons->Items();
  for (int i = 0; i < nodes->Count(); ++i) {
    TTreeNode* node = nodes->Item(i);
    if (node->Data() != item) continue;
    node->SetText(item->ButtonSettings()->Description());
    return;
  }
}

// ---------------------------------------------------------------------------------------
// The commands

void TfrmButtonBoxEdit::AddButton(TvogButtonCollection* collection, TTreeNode* parent) {
  Updating = true;
  collection->BeginUpdate();
  try {
    TvogButtonItem* item = collection->Add();
    TTreeNode* node = tvButtons->Items()->AddChildObject(parent, item->ButtonSettings()->Description(), item);
    tvButtons->SetSelected(node);
    Designer->SelectComponent(item);
    node->MakeVisible();
  } catch (...) {
    collection->EndUpdate();
    Updating = false;
    throw;
  }
  collection->EndUpdate();
  Updating = false;
}

void TfrmButtonBoxEdit::MoveItem(TTreeNode* node, TvogButtonCollection* collection) {
  ItemOf(node)->SetCollection(collection);
}

void TfrmButtonBoxEdit::btnNewClick(TObject*) {
  AddButton(EditedCollection, RootNode());
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnNewSubClick(TObject*) {
  TTreeNode* parent = tvButtons->Selected();
  if (!parent || parent->Level() == 0) return;
  if (parent->Level() == 2) parent = parent->Parent();
  AddButton(SubButtons(parent), parent);
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnDeleteClick(TObject*) {
  TTreeNode* node = tvButtons->Selected();
  if (!node || node->Level() == 0) return;
  ItemOf(node)->Free();
  node->Delete();
  SetSelection();
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnMoveUpClick(TObject*) {
  TTreeNode* node = tvButtons->Selected();
  if (!node || node->Level() == 0) return;
  if (TTreeNode* previous = node->GetPrevSibling()) {
    node->MoveTo(previous, TNodeAttachMode::naInsert);
    ItemOf(node)->SetIndex(node->Index());
  } else if (TTreeNode* q = node->Level() == 2 ? node->Parent()->GetPrevSibling() : nullptr) {
    node->MoveTo(q, TNodeAttachMode::naAddChild);
    MoveItem(node, SubButtons(q));
  }
  node->Expand(true);
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnMoveDownClick(TObject*) {
  TTreeNode* node = tvButtons->Selected();
  if (!node || node->Level() == 0) return;
  if (TTreeNode* next = node->GetNextSibling()) {
    if (TTreeNode* afterNext = next->GetNextSibling()) node->MoveTo(afterNext, TNodeAttachMode::naInsert);
    else node->MoveTo(next, TNodeAttachMode::naAdd);
    ItemOf(node)->SetIndex(node->Index());
  } else if (TTreeNode* q = node->Level() == 2 ? node->Parent()->GetNextSibling() : nullptr) {
    node->MoveTo(q, TNodeAttachMode::naAddChildFirst);
    MoveItem(node, SubButtons(q));
    ItemOf(node)->SetIndex(0);
  }
  node->Expand(true);
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnPromoteClick(TObject*) {
  TTreeNode* node = tvButtons->Selected();
  if (!node || node->Level() != 2) return;
  node->MoveTo(RootNode(), TNodeAttachMode::naAddChild);
  MoveItem(node, EditedCollection);
  tvButtonsChange(tvButtons, node);
  Designer->Modified();
}

void TfrmButtonBoxEdit::btnDemoteClick(TObject*) {
  TTreeNode* node = tvButtons->Selected();
  if (!node || node->Level() != 1 || node->HasChildren() || EditedCollection->Count() < 2) return;
  TTreeNode* target = node->GetNextSibling() ? node->GetNextSibling() : node->GetPrevSibling();
  node->MoveTo(target, TNodeAttachMode::naAddChild);
  MoveItem(node, SubButtons(target));
  tvButtonsChange(tvButtons, node);
  Designer->Modified();
}

// ---------------------------------------------------------------------------------------
// Closing

void TfrmButtonBoxEdit::FormClose(TObject*, TCloseAction& action) {
  if (EditedComponent) {
    Designer->SelectComponent(EditedComponent);
    TRegIniFile settings(GetRegKey());
    settings.EraseSection(kSizeSection);
    settings.WriteInteger(kSizeSection, "Width", Width());
    settings.WriteInteger(kSizeSection, "Height", Height());
    try {
      ClearSelectedButtons();
    } catch (const std::exception&) {
    }
  }
  action = TCloseAction::caFree;
}

void TfrmButtonBoxEdit::FormDestroy(TObject*) {
  try {
    if (CollectionEditorList) CollectionEditorList->Remove(this);
  } catch (const std::exception&) {
  }
  if (EditedComponent && EditedCollection->OnItemUpdate == Bind(this, &TfrmButtonBoxEdit::OnCollectionUpdate))
    EditedCollection->OnItemUpdate = TCollectionItemUpdate();
}

void TfrmButtonBoxEdit::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != TOperation::opRemove || component != EditedComponent) return;
  EditedComponent = nullptr;
  Close();
}

}  // namespace vog
