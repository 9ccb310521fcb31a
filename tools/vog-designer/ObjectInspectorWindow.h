// The Object Inspector window: a box at the top that lists the designed form's components
// ("Name: TClass") and selects one, tabs for the properties and the events, and the grid of
// the selection's rows. It follows the designer's selection and refreshes on each
// modification; what a row offers (a value list, sub-properties, a dialog, a revert) comes
// from its property editor. Rows are sorted by name unless the settings say otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FormDesigner.h"
#include "PropertyGrid.h"
#include "ObjectInspector.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vogdesigner {

class ObjectInspectorWindow : public vcl::TForm, private FormDesigner::Observer {
 public:
  explicit ObjectInspectorWindow(FormDesigner& designer);
  ~ObjectInspectorWindow() override;

  // Reads the selection and its rows again.
  void Refresh();
  PropertyGrid& Grid() const { return *FGrid; }
  vcl::TComboBox& ComponentList() const { return *FComponents; }
  // 0: properties, 1: events.
  void ShowPage(int index);
  // The sort order, kept in the settings (the tool services' key, "Object Inspector").
  bool SortByName() const { return FView.SortByName; }
  void SetSortByName(bool value);

  // What the grid's gestures do to a row; also what scripts call.
  void Toggle(const PropertyGrid::Row& row);
  // The next value of the list (paValueList), or the editor's dialog (paDialog).
  void DoubleClickValue(const PropertyGrid::Row& row);
  void RunDialog(const PropertyGrid::Row& row);
  void Revert(const PropertyGrid::Row& row);

 private:
  // Going to another window (the form under design) commits what was typed.
  void Deactivate() override;
  void SelectionChanged() override { Refresh(); }
  void DesignModified() override { Refresh(); }
  void FillComponentList(const vcl::TDesignerSelections& selection);
  void ComponentChosen();
  bool Commit(const PropertyGrid::Row& row, const std::string& text);
  std::vector<std::string> Values(const PropertyGrid::Row& row);
  // Runs an action on the row's editor; an exception out of it is shown as the application
  // shows one. False when it raised.
  bool WithEditor(const PropertyGrid::Row& row, const std::function<void(vcl::TPropertyEditor&)>& act);
  void MenuPopup();

  FormDesigner& FDesigner;
  ObjectInspector FModel;
  ObjectInspector::View FView;
  vcl::TComboBox* FComponents;
  vcl::TTabControl* FTabs;
  PropertyGrid* FGrid;
  vcl::TPopupMenu* FMenu;
  vcl::TMenuItem* FRevertItem;
  vcl::TMenuItem* FSortItem;
  std::vector<vcl::TPersistent*> FListed;  // the objects of the component list's items
  bool FRefreshing = false;
};

}  // namespace vogdesigner
