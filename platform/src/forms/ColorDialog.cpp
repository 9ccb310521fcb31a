// The colour dialog: the classic grid of basic colours in a small modal window.
#include <algorithm>

#include "forms/DialogForms.h"
#include "vcl/Dialogs.h"

namespace vcl {

namespace {

constexpr int kCellWidth = 20, kCellHeight = 17, kGap = 6, kBorder = 4;

constexpr TColor Rgb(uint32_t rgb) { return TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF)); }

}  // namespace

const std::vector<TColor>& BasicColors() {
  static const std::vector<TColor> colors = {
      Rgb(0xFF8080), Rgb(0xFFFF80), Rgb(0x80FF80), Rgb(0x00FF80), Rgb(0x80FFFF), Rgb(0x0080FF), Rgb(0xFF80C0), Rgb(0xFF80FF),
      Rgb(0xFF0000), Rgb(0xFFFF00), Rgb(0x80FF00), Rgb(0x00FF40), Rgb(0x00FFFF), Rgb(0x0080C0), Rgb(0x8080C0), Rgb(0xFF00FF),
      Rgb(0x804040), Rgb(0xFF8040), Rgb(0x00FF00), Rgb(0x008080), Rgb(0x004080), Rgb(0x8080FF), Rgb(0x800040), Rgb(0xFF0080),
      Rgb(0x800000), Rgb(0xFF8000), Rgb(0x008000), Rgb(0x008040), Rgb(0x0000FF), Rgb(0x0000A0), Rgb(0x800080), Rgb(0x8000FF),
      Rgb(0x400000), Rgb(0x804000), Rgb(0x004000), Rgb(0x004040), Rgb(0x000080), Rgb(0x000040), Rgb(0x400040), Rgb(0x400080),
      Rgb(0x000000), Rgb(0x808000), Rgb(0x808040), Rgb(0x808080), Rgb(0x408080), Rgb(0xC0C0C0), Rgb(0x400040), Rgb(0xFFFFFF),
  };
  return colors;
}

VCL_CLASS_INFO(TColorGrid) {}
VCL_CLASS_INFO(TColorDialog) {
  b.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor).Type(ColorType()).Default(clBlack);
}

TColorGrid::TColorGrid(TComponent* owner) : TCustomControl(owner) {
  const TSize size = GridSize();
  SetBounds(Left(), Top(), size.cx, size.cy);
  SetTabStop(true);
}

TSize TColorGrid::GridSize() {
  const int rows = int(BasicColors().size()) / kBasicColorColumns;
  return {2 * kBorder + kBasicColorColumns * kCellWidth + (kBasicColorColumns - 1) * kGap,
          2 * kBorder + rows * kCellHeight + (rows - 1) * kGap};
}

TRect TColorGrid::CellRect(int index) const {
  const int column = index % kBasicColorColumns, row = index / kBasicColorColumns;
  const int left = kBorder + column * (kCellWidth + kGap), top = kBorder + row * (kCellHeight + kGap);
  return {left, top, left + kCellWidth, top + kCellHeight};
}

int TColorGrid::CellAt(int x, int y) const {
  for (int i = 0; i < int(BasicColors().size()); ++i) {
    const TRect r = CellRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return i;
  }
  return -1;
}

void TColorGrid::SetSelected(int index) {
  if (index < -1 || index >= int(BasicColors().size())) index = -1;
  if (index == FSelected) return;
  FSelected = index;
  Invalidate();
}

// Each cell sunken in the face; the chosen one framed in black, outside its edge.
void TColorGrid::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(ClientRect());
  for (int i = 0; i < int(BasicColors().size()); ++i) {
    TRect r = CellRect(i);
    if (i == FSelected) {
      canvas.Brush()->SetColor(clBlack);
      canvas.FrameRect({r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3});
      canvas.FrameRect({r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2});
    }
    DrawEdge(canvas.Handle(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    canvas.Brush()->SetColor(BasicColors()[size_t(i)]);
    canvas.FillRect(r);
  }
}

void TColorGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    if (CanFocus()) SetFocus();
    const int cell = CellAt(x, y);
    if (cell >= 0) SetSelected(cell);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

bool TColorDialog::Execute() {
  OnShow(this);
  auto* form = new TForm(Application);
  const TSize grid = TColorGrid::GridSize();
  MakeDialogForm(*form, "Color", grid.cx + 16, grid.cy + 49);
  auto* cells = new TColorGrid(form);
  cells->SetName("ColorGrid");
  cells->SetParent(form);
  cells->SetBounds(8, 8, grid.cx, grid.cy);
  const std::vector<TColor>& colors = BasicColors();
  const auto shown = std::find(colors.begin(), colors.end(), ColorToRGB(FColor));
  cells->SetSelected(shown == colors.end() ? -1 : int(shown - colors.begin()));
  cells->OnDblClick = [form, cells](TObject*) {
    if (cells->Selected() >= 0) form->SetModalResult(mrOk);
  };
  form->SetActiveControl(cells);
  const bool confirmed = RunDialogForm(form, [this, cells] {
    if (cells->Selected() >= 0) FColor = BasicColors()[size_t(cells->Selected())];
  }) == mrOk;
  OnClose(this);
  return confirmed;
}

}  // namespace vcl
