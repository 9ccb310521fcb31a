// What the Object Inspector shows for a selection: one row per property editor that the
// registrations give it, in published order, and the editor behind a row, sub-properties
// reached by a dotted path (Font.Name). It knows no types: the editors decide everything.
#pragma once

#include <memory>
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
  };
  std::vector<Row> Rows(const vcl::TDesignerSelections& selection);
  // The editor of the row at the path, names compared without regard to case; nullptr when the
  // selection shows no such row.
  std::unique_ptr<vcl::TPropertyEditor> Editor(const vcl::TDesignerSelections& selection, const std::string& path);

 private:
  vcl::IFormDesigner& FDesigner;
};

}  // namespace vogdesigner
