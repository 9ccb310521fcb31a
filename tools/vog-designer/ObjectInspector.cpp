#include "ObjectInspector.h"

#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

std::vector<ObjectInspector::Row> ObjectInspector::Rows(const TDesignerSelections& selection) {
  std::vector<Row> rows;
  GetPropertyEditors(selection, &FDesigner, [&rows](std::unique_ptr<TPropertyEditor> editor) {
    rows.push_back({editor->GetName(), editor->AllEqual() ? editor->GetValue() : std::string(), editor->GetAttributes()});
  });
  return rows;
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
