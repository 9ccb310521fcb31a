#include "PropertyGrid.h"

#include <algorithm>

#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/MultiMon.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

constexpr int kIndent = 10;        // per sub-property level, and the expander's column
constexpr int kEllipsisWidth = 16;

}  // namespace

PropertyGrid::PropertyGrid(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleItem::csDoubleClicks, TControlStyleItem::csCaptureMouse,
                                                 TControlStyleItem::csClickEvents});
  SetTabStop(true);
  SetColor(clBtnFace);
  TBitmap measure;
  measure.Canvas()->SetFont(Font());
  FRowHeight = measure.Canvas()->TextHeight("Wg") + 3;
  FEdit = new TEdit(this);
  FEdit->SetName("ValueEdit");
  FEdit->SetBorderStyle(TBorderStyle::bsNone);
  FEdit->SetParent(this);
  FEdit->SetVisible(false);
  FList = new TComboBox(this);
  FList->SetName("ValueList");
  FList->SetParent(this);
  FList->SetVisible(false);
  FList->SetDropDownCount(12);
  FEllipsis = new TButton(this);
  FEllipsis->SetName("Ellipsis");
  FEllipsis->SetCaption("...");
  FEllipsis->SetParent(this);
  FEllipsis->SetVisible(false);
  FEllipsis->SetTabStop(false);
  FScrollBar = new TScrollBar(this);
  FScrollBar->SetKind(TScrollBarKind::sbVertical);
  FScrollBar->SetParent(this);
  FScrollBar->SetAlign(TAlign::alRight);
  FScrollBar->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
  FScrollBar->SetTabStop(false);
  FScrollBar->SetVisible(false);
  FScrollBar->OnChange = [this](TObject*) {
    if (FScrollBar->Position() == FTopRow) return;
    FTopRow = FScrollBar->Position();
    PlaceEditors();
    Invalidate();
  };

  auto keys = [this](TObject*, uint16_t& key, TShiftState shift) { EditorKeyDown(key, shift); };
  FEdit->OnKeyDown = keys;
  FList->EditPart()->OnKeyDown = keys;
  FEdit->OnChange = [this](TObject*) { EditorChanged(); };
  FEdit->OnExit = [this](TObject*) { CommitTyping(); };
  FList->EditPart()->OnExit = [this](TObject*) { CommitTyping(); };
  auto doubleClick = [this](TObject*) {
    if (FSelected >= 0 && OnDoubleClick) OnDoubleClick(FRows[size_t(FSelected)]);
  };
  FEdit->OnDblClick = doubleClick;
  FList->EditPart()->OnDblClick = doubleClick;
  // A value chosen from the list is committed at once.
  FList->OnSelect = [this](TObject*) {
    if (!FShowing) Commit();
  };
  FEllipsis->OnClick = [this](TObject*) {
    if (FSelected >= 0 && OnEllipsis) OnEllipsis(FRows[size_t(FSelected)]);
  };
}

TCustomEdit* PropertyGrid::ValueEdit() const { return FList->Visible() ? FList->EditPart() : FEdit; }

void PropertyGrid::SetRows(std::vector<Row> rows) {
  const std::string path = FSelected >= 0 ? FRows[size_t(FSelected)].Path : std::string();
  FRows = std::move(rows);
  FSelected = -1;
  for (size_t i = 0; i < FRows.size() && FSelected < 0; ++i)
    if (SameText(FRows[i].Path, path)) FSelected = int(i);
  if (FSelected < 0 && !FRows.empty()) FSelected = 0;
  FTopRow = std::clamp(FTopRow, 0, std::max(0, int(FRows.size()) - VisibleRows()));
  if (FSelected >= 0) ScrollIntoView(FSelected);
  UpdateScrollBar();
  PlaceEditors();
  Invalidate();
}

int PropertyGrid::RowsWidth() const { return ClientWidth() - (FScrollBar->Visible() ? FScrollBar->Width() : 0); }

void PropertyGrid::UpdateScrollBar() {
  const bool needed = int(FRows.size()) > VisibleRows();
  if (needed) {
    FScrollBar->SetPageSize(0);
    FScrollBar->SetMax(int(FRows.size()) - 1);
    FScrollBar->SetPageSize(VisibleRows());
    FScrollBar->SetLargeChange(int16_t(std::max(1, VisibleRows() - 1)));
    FScrollBar->SetPosition(FTopRow);
  }
  if (needed != FScrollBar->Visible()) {
    FScrollBar->SetVisible(needed);
    SetDivider(FDivider);
  }
}

int PropertyGrid::FindRow(const std::string& path) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (SameText(FRows[i].Path, path)) return int(i);
  return -1;
}

void PropertyGrid::SelectRow(int index) {
  if (index < 0 || index >= int(FRows.size())) return;
  if (index != FSelected && ValueEdit()->Modified()) {
    const std::string path = FRows[size_t(index)].Path;
    Commit();  // may change the rows
    index = FindRow(path);
    if (index < 0) return;
  }
  FSelected = index;
  ScrollIntoView(index);
  UpdateScrollBar();
  PlaceEditors();
  Invalidate();
}

bool PropertyGrid::IsReadOnly(const Row& row) const {
  return row.Attributes.Contains(TPropertyAttribute::paReadOnly);
}

void PropertyGrid::Commit() {
  if (FSelected < 0) return;
  const Row row = FRows[size_t(FSelected)];
  TCustomEdit* edit = ValueEdit();
  if (IsReadOnly(row) || !OnCommit) return;
  const std::string text = edit->Caption();
  edit->SetModified(false);
  if (!OnCommit(row, text)) {
    // Refused: the value as it stands, selected for typing again.
    const int index = FindRow(row.Path);
    if (index >= 0) FSelected = index;
    ShowValue();
  }
}

void PropertyGrid::CommitTyping() {
  if (ValueEdit()->Modified()) Commit();
}

void PropertyGrid::Cancel() {
  if (FSelected < 0) return;
  const Row row = FRows[size_t(FSelected)];
  if (row.Attributes.Contains(TPropertyAttribute::paAutoUpdate) && ValueEdit()->Modified() && OnCommit) {
    ValueEdit()->SetModified(false);
    OnCommit(row, FShownValue);
  }
  ShowValue();
}

void PropertyGrid::SetDivider(int x) {
  FDivider = std::clamp(x, kIndent * 2, std::max(kIndent * 2, RowsWidth() - kIndent * 2));
  PlaceEditors();
  Invalidate();
}

int PropertyGrid::VisibleRows() const { return std::max(1, ClientHeight() / FRowHeight); }

int PropertyGrid::RowAt(int y) const {
  const int index = FTopRow + y / FRowHeight;
  return y >= 0 && index < int(FRows.size()) ? index : -1;
}

bool PropertyGrid::HasSubProperties(int index) const {
  return FRows[size_t(index)].Attributes.Contains(TPropertyAttribute::paSubProperties);
}

TRect PropertyGrid::ExpanderRect(int index) const {
  const int left = FRows[size_t(index)].Depth * kIndent + 1;
  const int top = RowTop(index) + (FRowHeight - 9) / 2;
  return {left, top, left + 9, top + 9};
}

void PropertyGrid::ScrollIntoView(int index) {
  if (index < FTopRow) FTopRow = index;
  else if (index >= FTopRow + VisibleRows()) FTopRow = index - VisibleRows() + 1;
}

void PropertyGrid::PlaceEditors() {
  const bool show = FSelected >= 0 && RowTop(FSelected) >= 0 && RowTop(FSelected) < ClientHeight();
  const Row* row = FSelected >= 0 ? &FRows[size_t(FSelected)] : nullptr;
  const bool list = show && row->Attributes.Contains(TPropertyAttribute::paValueList) && !IsReadOnly(*row);
  const bool dialog = show && row->Attributes.Contains(TPropertyAttribute::paDialog);
  const int top = show ? RowTop(FSelected) : 0;
  const int right = RowsWidth() - (dialog ? kEllipsisWidth : 0);
  FEllipsis->SetVisible(dialog);
  if (dialog) FEllipsis->SetBounds(right, top, kEllipsisWidth, FRowHeight - 1);
  FList->SetVisible(list);
  FEdit->SetVisible(show && !list);
  if (list) FList->SetBounds(FDivider + 1, top - 2, right - FDivider - 1, FRowHeight + 3);
  else if (show) FEdit->SetBounds(FDivider + 3, top + 1, right - FDivider - 3, FRowHeight - 2);
  if (show && !(SameText(FShownPath, row->Path) && ValueEdit()->Modified())) ShowValue();
}

void PropertyGrid::ShowValue() {
  if (FSelected < 0) return;
  const Row& row = FRows[size_t(FSelected)];
  FShowing = true;
  FShownPath = row.Path;
  FShownValue = row.Value;
  if (FList->Visible()) {
    std::vector<std::string> values = OnGetValues ? OnGetValues(row) : std::vector<std::string>();
    FList->Items()->SetLines(values);
    auto current = std::find(values.begin(), values.end(), row.Value);
    FList->SetItemIndex(current == values.end() ? -1 : int(current - values.begin()));
  }
  TCustomEdit* edit = ValueEdit();
  edit->SetText(row.Value);
  edit->SetReadOnly(IsReadOnly(row));
  edit->SetModified(false);
  // A value to type over is selected; one that cannot be typed shows from its start.
  if (IsReadOnly(row)) edit->SetSelStart(0);
  else edit->SelectAll();
  FShowing = false;
}

void PropertyGrid::EditorChanged() {
  if (FShowing || FSelected < 0 || !FEdit->Modified() || !OnCommit) return;
  const Row row = FRows[size_t(FSelected)];
  if (row.Attributes.Contains(TPropertyAttribute::paAutoUpdate) && !IsReadOnly(row)) OnCommit(row, FEdit->Caption());
}

void PropertyGrid::EditorKeyDown(uint16_t& key, TShiftState shift) {
  if (FList->DroppedDown()) return;  // the open list takes its keys
  if (key == VK_RETURN) {
    Commit();
    key = 0;
  } else if (key == VK_ESCAPE) {
    Cancel();
    key = 0;
  } else if ((key == VK_UP || key == VK_DOWN) && !shift.Contains(TShiftStateItem::ssAlt)) {
    SelectRow(FSelected + (key == VK_UP ? -1 : 1));
    key = 0;
  }
}

void PropertyGrid::Resize() {
  FTopRow = std::clamp(FTopRow, 0, std::max(0, int(FRows.size()) - VisibleRows()));
  UpdateScrollBar();
  SetDivider(FDivider);
  TCustomControl::Resize();
}

void PropertyGrid::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(ClientRect());
  for (int i = FTopRow; i < int(FRows.size()) && RowTop(i) < ClientHeight(); ++i) PaintRow(canvas, i);
  // The divider: a raised line the whole height.
  canvas.Pen()->SetColor(clBtnShadow);
  canvas.MoveTo(FDivider - 1, 0);
  canvas.LineTo(FDivider - 1, ClientHeight());
  canvas.Pen()->SetColor(clBtnHighlight);
  canvas.MoveTo(FDivider, 0);
  canvas.LineTo(FDivider, ClientHeight());
}

void PropertyGrid::PaintRow(TCanvas& canvas, int index) {
  const Row& row = FRows[size_t(index)];
  const int top = RowTop(index);
  const TRect name{0, top, FDivider - 1, top + FRowHeight - 1};
  const bool selected = index == FSelected;
  canvas.Brush()->SetColor(selected ? clHighlight : clBtnFace);
  canvas.FillRect(name);
  canvas.Pen()->SetColor(clBtnShadow);
  canvas.MoveTo(0, top + FRowHeight - 1);
  canvas.LineTo(RowsWidth(), top + FRowHeight - 1);
  if (HasSubProperties(index)) {
    const TRect box = ExpanderRect(index);
    canvas.Brush()->SetColor(clWindow);
    canvas.FillRect(box);
    canvas.Pen()->SetColor(selected ? clHighlightText : clWindowText);
    canvas.Brush()->SetColor(selected ? clHighlightText : clWindowText);
    canvas.FrameRect(box);
    const int midY = box.Top + 4, midX = box.Left + 4;
    canvas.Pen()->SetColor(clWindowText);
    canvas.MoveTo(box.Left + 2, midY);
    canvas.LineTo(box.Right - 2, midY);
    if (!row.Expanded) {
      canvas.MoveTo(midX, box.Top + 2);
      canvas.LineTo(midX, box.Bottom - 2);
    }
  }
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  canvas.Font()->SetColor(selected ? clHighlightText : clWindowText);
  const int textTop = top + (FRowHeight - 1 - canvas.TextHeight(row.Name)) / 2;
  canvas.TextRect(name, (row.Depth + 1) * kIndent + 3, textTop, row.Name);
  if (!selected || !(FEdit->Visible() || FList->Visible())) {
    canvas.Font()->SetColor(clNavy);
    const TRect value{FDivider + 1, top, RowsWidth(), top + FRowHeight - 1};
    canvas.TextRect(value, FDivider + 3, textTop, row.Value);
  }
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void PropertyGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (CanFocus() && !Focused()) SetFocus();
  FLastDown = {x, y};
  if (button == TMouseButton::mbLeft && std::abs(x - FDivider) <= 2) {
    FDraggingDivider = true;
    return;
  }
  const int index = RowAt(y);
  if (index < 0) return;
  if (button == TMouseButton::mbLeft && HasSubProperties(index) && x < (FRows[size_t(index)].Depth + 1) * kIndent + 2 &&
      OnToggle) {
    SelectRow(index);
    if (index == FSelected) OnToggle(FRows[size_t(FSelected)]);
    return;
  }
  SelectRow(index);
  if (button == TMouseButton::mbLeft && x > FDivider && ValueEdit()->Visible() && ValueEdit()->CanFocus())
    ValueEdit()->SetFocus();
}

void PropertyGrid::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (FDraggingDivider) SetDivider(x);
  SetCursor(FDraggingDivider || std::abs(x - FDivider) <= 2 ? crHSplit : crDefault);
}

void PropertyGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  FDraggingDivider = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void PropertyGrid::DblClick() {
  TCustomControl::DblClick();
  const int index = RowAt(FLastDown.Y);
  if (index < 0 || index != FSelected) return;
  if (FLastDown.X < FDivider) {
    if (HasSubProperties(index) && OnToggle) OnToggle(FRows[size_t(index)]);
  } else if (OnDoubleClick) {
    OnDoubleClick(FRows[size_t(index)]);
  }
}

void PropertyGrid::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key == VK_UP || key == VK_DOWN) {
    SelectRow(FSelected + (key == VK_UP ? -1 : 1));
    key = 0;
  } else if (key == VK_RETURN && FSelected >= 0 && HasSubProperties(FSelected) && OnToggle) {
    OnToggle(FRows[size_t(FSelected)]);
    key = 0;
  }
}

bool PropertyGrid::ScrollByWheel(int lines) {
  FTopRow = std::clamp(FTopRow + lines, 0, std::max(0, int(FRows.size()) - VisibleRows()));
  UpdateScrollBar();
  PlaceEditors();
  Invalidate();
  return true;
}

}  // namespace vogdesigner
