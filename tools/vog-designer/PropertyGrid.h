// The two columns of the Object Inspector: names on the left, values on the right, a divider
// between them that the mouse drags, the selected row's name highlighted and its value in an
// edit of its own (with a drop-down of the value list, and an ellipsis button for a dialog).
// '+' and '-' before a name open and close its sub-properties. The grid knows rows only: what
// a commit, a double click or the ellipsis does is for its owner. A scroll bar shows while
// the rows do not fit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ObjectInspector.h"
#include "vcl/StdCtrls.h"

namespace vogdesigner {

class PropertyGrid : public vcl::TCustomControl {
 public:
  using Row = ObjectInspector::Row;
  explicit PropertyGrid(vcl::TComponent* owner);

  // New rows (or new values of the same rows): the row of the same path stays selected, else
  // the first; the edit shows the selected row's value again.
  void SetRows(std::vector<Row> rows);
  const std::vector<Row>& Rows() const { return FRows; }
  // -1 when there are no rows.
  int Selected() const { return FSelected; }
  // Commits the edit of the row left, then selects the row and puts its value in the edit.
  void SelectRow(int index);
  // The row of the path (without regard to case), -1 when none shows.
  int FindRow(const std::string& path) const;
  // What the user typed is given to OnCommit, as Enter does; Esc puts the value back (and
  // gives it to a row that followed the typing).
  void Commit();
  void Cancel();
  // Commits what was typed, if anything: the focus leaves the edit, or the window its place on top.
  void CommitTyping();
  // The edit of the selected row, and the box of its value list.
  vcl::TCustomEdit* ValueEdit() const;
  int RowHeight() const { return FRowHeight; }
  int Divider() const { return FDivider; }
  void SetDivider(int x);

  // The row's text typed and committed (or, for paAutoUpdate, typed); false when it was
  // refused (the value stays).
  std::function<bool(const Row& row, const std::string& text)> OnCommit;
  std::function<void(const Row& row)> OnToggle;     // '+' or '-' clicked, or a name double-clicked
  std::function<void(const Row& row)> OnDoubleClick;  // on the value
  std::function<void(const Row& row)> OnEllipsis;
  // The value list of the row (paValueList), in the order to show.
  std::function<std::vector<std::string>(const Row& row)> OnGetValues;

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DblClick() override;
  void KeyDown(uint16_t& key, vcl::TShiftState shift) override;
  bool ScrollByWheel(int lines) override;
  void Resize() override;

 private:
  // The width the rows take: the client area without the scroll bar when it shows.
  int RowsWidth() const;
  // The scroll bar shows while there are more rows than fit, its thumb at the top row.
  void UpdateScrollBar();
  int RowAt(int y) const;
  int RowTop(int index) const { return (index - FTopRow) * FRowHeight; }
  int VisibleRows() const;
  // The '+'/'-' box of a row with sub-properties, in client coordinates.
  vcl::TRect ExpanderRect(int index) const;
  bool HasSubProperties(int index) const;
  void ScrollIntoView(int index);
  // Puts the edit, the value list and the ellipsis over the selected row's value, or hides them;
  // what is being typed into the row stays.
  void PlaceEditors();
  void ShowValue();
  bool IsReadOnly(const Row& row) const;
  // The keys the value edit and the list box share: Enter, Esc, and the arrows between rows.
  void EditorKeyDown(uint16_t& key, vcl::TShiftState shift);
  // Typing into a row whose editor follows each keystroke (paAutoUpdate) gives it the text.
  void EditorChanged();
  void PaintRow(vcl::TCanvas& canvas, int index);

  std::vector<Row> FRows;
  int FSelected = -1;
  int FTopRow = 0;
  int FRowHeight = 16;
  int FDivider = 90;
  bool FDraggingDivider = false;
  vcl::TPoint FLastDown{};
  vcl::TEdit* FEdit;
  vcl::TComboBox* FList;
  vcl::TButton* FEllipsis;
  vcl::TScrollBar* FScrollBar;
  bool FShowing = false;  // the value is being put in the editors, not typed
  std::string FShownPath;  // the row whose value the editors hold
  std::string FShownValue;  // and that value, from before the typing
};

}  // namespace vogdesigner
