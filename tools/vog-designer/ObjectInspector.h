// What the Object Inspector shows for a selection: one row per property editor that the
// registrations give it, in published order or sorted by name, the sub-properties of the rows
// that are open below them, and the editor behind a row, sub-properties reached by a dotted
// path (Font.Name). It knows no types: the editors decide everything.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vcl/DesignEditors.h"

namespace vogdesigner {

class ObjectInspector {
 public:
  explicit ObjectInspector(vcl::IFormDesigner& designer) : FDesigner(designer) {}

  struct Row {
    std::string Name;
    std::string Value;  // empty while the selected objects hold different values
    vcl::TPropertyAttributes Attributes;
    std::string Path;  // the names from the top row down, dotted: Font.Style.fsBold
    int Depth = 0;     // 0 for a top row, one more for each sub-property level
    bool Expanded = false;
  };
  // Which rows show and how: the kinds (properties or events), the order, and the paths of
  // the rows whose sub-properties show below them (compared without regard to case).
  struct View {
    vcl::TTypeKinds Kinds = vcl::tkAny;
    bool SortByName = false;
    std::set<std::string> Expanded;  // paths in upper case
    bool IsExpanded(const std::string& path) const;
    // Opens a closed path, closes an open one.
    void Toggle(const std::string& path);
  };
  std::vector<Row> Rows(const vcl::TDesignerSelections& selection, const View& view);
  // Every row in published order, none open.
  std::vector<Row> Rows(const vcl::TDesignerSelections& selection);
  // The editor of the row at the path, names compared without regard to case; nullptr when the
  // selection shows no such row.
  std::unique_ptr<vcl::TPropertyEditor> Editor(const vcl::TDesignerSelections& selection, const std::string& path);

 private:
  using Editors = std::vector<std::unique_ptr<vcl::TPropertyEditor>>;
  void AddRows(Editors editors, const std::string& parentPath, int depth, const View& view, std::vector<Row>& rows);

  vcl::IFormDesigner& FDesigner;
};

}  // namespace vogdesigner
