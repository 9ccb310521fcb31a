#include "ObjectInspector.h"

#include <algorithm>

#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

bool ObjectInspector::View::IsExpanded(const std::string& path) const { return Expanded.count(UpperCase(path)) > 0; }

void ObjectInspector::View::Toggle(const std::string& path) {
  const std::string key = UpperCase(path);
  if (!Expanded.erase(key)) Expanded.insert(key);
}

std::vector<ObjectInspector::Row> ObjectInspector::Rows(const TDesignerSelections& selection) {
  return Rows(selection, View());
}

std::vector<ObjectInspector::Row> ObjectInspector::Rows(const TDesignerSelections& selection, const View& view) {
  Editors editors;
  GetPropertyEditors(
      selection, &FDesigner, [&editors](std::unique_ptr<TPropertyEditor> editor) { editors.push_back(std::move(editor)); },
      view.Kinds);
  std::vector<Row> rows;
  AddRows(std::move(editors), "", 0, view, rows);
  return rows;
}

void ObjectInspector::AddRows(Editors editors, const std::string& parentPath, int depth, const View& view,
                              std::vector<Row>& rows) {
  if (view.SortByName)
    std::stable_sort(editors.begin(), editors.end(), [](const auto& a, const auto& b) {
      return UpperCase(a->GetName()) < UpperCase(b->GetName());
    });
  for (std::unique_ptr<TPropertyEditor>& editor : editors) {
    Row row;
    row.Name = editor->GetName();
    row.Value = editor->AllEqual() ? editor->GetValue() : std::string();
    row.Attributes = editor->GetAttributes();
    row.Path = parentPath.empty() ? row.Name : parentPath + "." + row.Name;
    row.Depth = depth;
    row.Expanded = row.Attributes.Contains(TPropertyAttribute::paSubProperties) && view.IsExpanded(row.Path);
    rows.push_back(row);
    if (!row.Expanded) continue;
    Editors children;
    editor->GetProperties([&children](std::unique_ptr<TPropertyEditor> child) { children.push_back(std::move(child)); });
    AddRows(std::move(children), row.Path, depth + 1, view, rows);
  }
}

std::unique_ptr<TPropertyEditor> ObjectInspector::Editor(const TDesignerSelections& selection, const std::string& path) {
  std::unique_ptr<TPropertyEditor> found;
  std::string name;
  auto take = [&](std::unique_ptr<TPropertyEditor> editor) {
    if (!found && SameText(editor->GetName(), name)) found = std::move(editor);
  };
  size_t start = 0;
  for (bool top = true;; top = false) {
    const size_t dot = path.find('.', start);
    name = path.substr(start, dot - start);
    std::unique_ptr<TPropertyEditor> parent = std::move(found);
    if (top) GetPropertyEditors(selection, &FDesigner, take);
    else if (parent) parent->GetProperties(take);
    if (!found || dot == std::string::npos) return found;
    start = dot + 1;
  }
}

}  // namespace vogdesigner
