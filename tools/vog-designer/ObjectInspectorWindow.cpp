#include "ObjectInspectorWindow.h"

#include <algorithm>

#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

const char kSettingsSection[] = "Object Inspector";
const char kSortSetting[] = "SortByName";

std::string ListText(IFormDesigner& designer, TPersistent* object) {
  return designer.GetObjectName(object) + ": " + object->ClassName();
}

}  // namespace

ObjectInspectorWindow::ObjectInspectorWindow(FormDesigner& designer)
    : TForm(nullptr), FDesigner(designer), FModel(designer) {
  SetName("ObjectInspector");
  SetCaption("Object Inspector");
  SetBounds(0, 0, 260, 420);
  FView.SortByName = TRegIniFile(ToolServices()->GetBaseRegistryKey()).ReadBool(kSettingsSection, kSortSetting, true);

  FComponents = new TComboBox(this);
  FComponents->SetName("Components");
  FComponents->SetStyle(TComboBoxStyle::csDropDownList);
  FComponents->SetParent(this);
  FComponents->SetAlign(TAlign::alTop);
  FComponents->SetDropDownCount(16);
  FComponents->OnSelect = [this](TObject*) { ComponentChosen(); };

  FTabs = new TTabControl(this);
  FTabs->SetName("Pages");
  FTabs->SetParent(this);
  FTabs->SetAlign(TAlign::alClient);
  FTabs->Tabs()->Add("Properties");
  FTabs->Tabs()->Add("Events");
  FTabs->SetTabIndex(0);
  FTabs->OnChange = [this](TObject*) { Refresh(); };

  FGrid = new PropertyGrid(this);
  FGrid->SetName("Grid");
  FGrid->SetParent(FTabs);
  FGrid->SetAlign(TAlign::alClient);
  FGrid->SetDivider(FGrid->ClientWidth() / 2);
  FGrid->OnCommit = [this](const PropertyGrid::Row& row, const std::string& text) { return Commit(row, text); };
  FGrid->OnToggle = [this](const PropertyGrid::Row& row) { Toggle(row); };
  FGrid->OnDoubleClick = [this](const PropertyGrid::Row& row) { DoubleClickValue(row); };
  FGrid->OnEllipsis = [this](const PropertyGrid::Row& row) { RunDialog(row); };
  FGrid->OnGetValues = [this](const PropertyGrid::Row& row) { return Values(row); };

  FMenu = new TPopupMenu(this);
  FMenu->SetName("InspectorMenu");
  FRevertItem = new TMenuItem(this);
  FRevertItem->SetCaption("&Revert to inherited");
  FRevertItem->OnClick = [this](TObject*) {
    if (FGrid->Selected() >= 0) Revert(FGrid->Rows()[size_t(FGrid->Selected())]);
  };
  FMenu->Items()->Add(FRevertItem);
  auto* line = new TMenuItem(this);
  line->SetCaption("-");
  FMenu->Items()->Add(line);
  FSortItem = new TMenuItem(this);
  FSortItem->SetCaption("Arrange by &Name");
  FSortItem->OnClick = [this](TObject*) { SetSortByName(!SortByName()); };
  FMenu->Items()->Add(FSortItem);
  FMenu->OnPopup = [this](TObject*) { MenuPopup(); };
  FGrid->SetPopupMenu(FMenu);

  FDesigner.AddObserver(this);
  Refresh();
}

ObjectInspectorWindow::~ObjectInspectorWindow() { FDesigner.RemoveObserver(this); }

void ObjectInspectorWindow::Deactivate() {
  FGrid->CommitTyping();
  TForm::Deactivate();
}

void ObjectInspectorWindow::Refresh() {
  if (FRefreshing) return;
  FRefreshing = true;
  const TDesignerSelections selection = FDesigner.GetSelections();
  FillComponentList(selection);
  FView.Kinds = FTabs->TabIndex() == 1 ? tkMethods : tkProperties;
  FGrid->SetRows(FModel.Rows(selection, FView));
  FRefreshing = false;
}

void ObjectInspectorWindow::FillComponentList(const TDesignerSelections& selection) {
  TComponent* root = FDesigner.GetRoot();
  FListed = {root};
  for (int i = 0; i < root->ComponentCount(); ++i) FListed.push_back(root->Components(i));
  std::sort(FListed.begin() + 1, FListed.end(), [this](TPersistent* a, TPersistent* b) {
    return UpperCase(FDesigner.GetObjectName(a)) < UpperCase(FDesigner.GetObjectName(b));
  });
  // An object inside a component (a collection item) is listed while it is selected.
  TPersistent* single = selection.size() == 1 ? selection[0] : nullptr;
  if (single && std::find(FListed.begin(), FListed.end(), single) == FListed.end()) FListed.push_back(single);
  std::vector<std::string> lines;
  for (TPersistent* object : FListed) lines.push_back(ListText(FDesigner, object));
  FComponents->Items()->SetLines(lines);
  auto found = std::find(FListed.begin(), FListed.end(), single);
  FComponents->SetItemIndex(single ? int(found - FListed.begin()) : -1);
}

void ObjectInspectorWindow::ComponentChosen() {
  const int index = FComponents->ItemIndex();
  if (index >= 0 && index < int(FListed.size())) FDesigner.SelectComponent(FListed[size_t(index)]);
}

void ObjectInspectorWindow::ShowPage(int index) {
  FTabs->SetTabIndex(index);
  Refresh();
}

void ObjectInspectorWindow::SetSortByName(bool value) {
  FView.SortByName = value;
  TRegIniFile(ToolServices()->GetBaseRegistryKey()).WriteBool(kSettingsSection, kSortSetting, value);
  Refresh();
}

bool ObjectInspectorWindow::WithEditor(const PropertyGrid::Row& row, const std::function<void(TPropertyEditor&)>& act) {
  bool done = true;
  try {
    if (std::unique_ptr<TPropertyEditor> editor = FModel.Editor(FDesigner.GetSelections(), row.Path)) act(*editor);
  } catch (...) {
    Application->HandleException(this);
    done = false;
  }
  Refresh();
  return done;
}

bool ObjectInspectorWindow::Commit(const PropertyGrid::Row& row, const std::string& text) {
  return WithEditor(row, [&text](TPropertyEditor& editor) { editor.SetValue(text); });
}

void ObjectInspectorWindow::Toggle(const PropertyGrid::Row& row) {
  FView.Toggle(row.Path);
  Refresh();
}

void ObjectInspectorWindow::DoubleClickValue(const PropertyGrid::Row& row) {
  if (row.Attributes.Contains(TPropertyAttribute::paDialog)) return RunDialog(row);
  if (!row.Attributes.Contains(TPropertyAttribute::paValueList) || row.Attributes.Contains(TPropertyAttribute::paReadOnly))
    return;
  const std::vector<std::string> values = Values(row);
  if (values.empty()) return;
  auto current = std::find_if(values.begin(), values.end(), [&row](const std::string& v) { return SameText(v, row.Value); });
  const std::string next = current == values.end() || current + 1 == values.end() ? values.front() : *(current + 1);
  Commit(row, next);
}

void ObjectInspectorWindow::RunDialog(const PropertyGrid::Row& row) {
  WithEditor(row, [](TPropertyEditor& editor) { editor.Edit(); });
}

void ObjectInspectorWindow::Revert(const PropertyGrid::Row& row) {
  WithEditor(row, [](TPropertyEditor& editor) { editor.Revert(); });
}

std::vector<std::string> ObjectInspectorWindow::Values(const PropertyGrid::Row& row) {
  std::vector<std::string> values;
  try {
    if (std::unique_ptr<TPropertyEditor> editor = FModel.Editor(FDesigner.GetSelections(), row.Path))
      editor->GetValues([&values](const std::string& value) { values.push_back(value); });
  } catch (...) {
    Application->HandleException(this);
  }
  if (row.Attributes.Contains(TPropertyAttribute::paSortList))
    std::sort(values.begin(), values.end(),
              [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
  return values;
}

void ObjectInspectorWindow::MenuPopup() {
  const int selected = FGrid->Selected();
  FRevertItem->SetEnabled(selected >= 0 &&
                          FGrid->Rows()[size_t(selected)].Attributes.Contains(TPropertyAttribute::paRevertable));
  FSortItem->SetChecked(SortByName());
}

}  // namespace vogdesigner
