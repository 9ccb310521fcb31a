// The menu bar's layout and its look in the classic scheme.
#include "controls/MenuBar.h"

#include "graphics/DeviceContext.h"

namespace vcl::menus {

namespace {

constexpr int kItemMargin = 6;  // either side of a caption

}  // namespace

std::vector<TBarItem> LayoutMenuBar(const TMenu& menu, const TRect& bar) {
  TBitmap measure;
  TCanvas& canvas = *measure.Canvas();
  TFont font;
  canvas.SetFont(&font);
  std::vector<TBarItem> items;
  int x = bar.Left;
  const TMenuItem* root = menu.Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (!item->Visible()) continue;
    TRect text;
    DrawText(canvas.Handle(), item->Caption(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    const int width = text.Width() + 2 * kItemMargin;
    items.push_back({item, Rect(x, bar.Top, x + width, bar.Bottom)});
    x += width;
  }
  return items;
}

void PaintMenuBar(TDeviceContext& dc, const TMenu& menu, const TRect& bar, int selected, bool pressed) {
  auto pixel = [](TColor color) { return raster::RgbToPixel(uint32_t(ColorToRGB(color))); };
  raster::FillRect(*dc.Target, dc.ToDevice(bar), pixel(clMenu), dc.EffectiveClip());
  TFont font;
  dc.Font = font.Resolved();
  dc.BkMode = TRANSPARENT;
  const std::vector<TBarItem> items = LayoutMenuBar(menu, bar);
  for (size_t i = 0; i < items.size(); ++i) {
    TRect r = items[i].Bounds;
    const bool current = int(i) == selected;
    if (current) DrawEdge(&dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    // The caption moves a pixel down and right as the item is pressed in.
    if (current && pressed) OffsetRect(r, 1, 1);
    auto draw = [&](TColor color, int shift) {
      dc.TextColor = pixel(color);
      TRect t = r;
      OffsetRect(t, shift, shift);
      DrawText(&dc, items[i].Item->Caption(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    };
    if (items[i].Item->Enabled()) {
      draw(clMenuText, 0);
    } else {
      draw(clBtnHighlight, 1);
      draw(clBtnShadow, 0);
    }
  }
}

}  // namespace vcl::menus
