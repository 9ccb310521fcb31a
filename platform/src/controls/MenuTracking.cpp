// Popup menu windows in the classic look, a level per window, and the loop that runs while a
// popup menu or a form's menu bar is in use: it takes every mouse and key event through the
// application's input hook.
#include "controls/MenuTracking.h"

#include <algorithm>

#include "backend.h"
#include "controls/MenuBar.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vcl::menus {

namespace {

constexpr int kBorder = 3;           // the raised edge and a pixel inside it
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckWidth = 18;      // the column of check marks before the captions
constexpr int kShortCutGap = 16;     // between the widest caption and the shortcuts
constexpr int kArrowWidth = 18;      // the column of sub-menu arrows after them

bool IsSeparator(const TMenuItem* item) { return item->Caption() == "-"; }

bool HasSubMenu(const TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible()) return true;
  return false;
}

// One level of an open menu: the visible items of a parent item, in a popup window sized to
// hold the widest caption and shortcut.
class TMenuWindow : public TPopupWindow {
 public:
  struct TRow {
    TMenuItem* Item;
    int Top;
    int Height;
  };

  // `images`: the pictures of the items, from the nearest SubMenuImages above them or the menu.
  TMenuWindow(TMenuItem* parent, TCustomImageList* images) : TPopupWindow(nullptr), FParentItem(parent), FImages(images) {
    Layout();
  }
  const std::vector<TRow>& Rows() const { return FRows; }
  int Selected() const { return FSelected; }
  TMenuItem* SelectedItem() const { return FSelected >= 0 ? FRows[size_t(FSelected)].Item : nullptr; }
  void Select(int row) {
    if (row == FSelected) return;
    FSelected = row;
    Invalidate();
  }
  // The row at a screen point; -1 on the border or outside.
  int RowAt(TPoint screen) const {
    TPoint p = ScreenToClient(screen);
    if (p.X < kBorder || p.X >= Width() - kBorder) return -1;
    for (size_t i = 0; i < FRows.size(); ++i)
      if (p.Y >= FRows[i].Top && p.Y < FRows[i].Top + FRows[i].Height) return int(i);
    return -1;
  }

 protected:
  void Paint() override {
    TCanvas& canvas = *Canvas();
    TRect all = ClientRect();
    canvas.Brush()->SetColor(clMenu);
    canvas.FillRect(all);
    DrawEdge(canvas.Handle(), &all, EDGE_RAISED, BF_RECT);
    for (size_t i = 0; i < FRows.size(); ++i) PaintRow(canvas, FRows[i], int(i) == FSelected);
  }

 private:
  void UseItemFont(TCanvas& canvas, const TMenuItem* item) const {
    TFont font;
    font.Assign(Font());
    if (item->Default()) font.SetStyle({TFontStyle::fsBold});
    canvas.SetFont(&font);
  }

  bool HasImage(const TMenuItem* item) const {
    return FImages && item->ImageIndex() >= 0 && item->ImageIndex() < FImages->Count();
  }

  void Layout() {
    TBitmap measure;
    TCanvas& canvas = *measure.Canvas();
    // The first column holds the check marks, or the pictures with a pixel or two around.
    if (FImages) FCheckWidth = std::max(kCheckWidth, FImages->Width() + 4);
    const int itemHeight = FImages ? std::max(kItemHeight, FImages->Height() + 3) : kItemHeight;
    int y = kBorder;
    for (int i = 0; i < FParentItem->Count(); ++i) {
      TMenuItem* item = FParentItem->Items(i);
      if (!item->Visible()) continue;
      const int height = IsSeparator(item) ? kSeparatorHeight : itemHeight;
      FRows.push_back({item, y, height});
      y += height;
      if (IsSeparator(item)) continue;
      UseItemFont(canvas, item);
      TRect r;
      DrawText(canvas.Handle(), item->Caption(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
      FCaptionWidth = std::max(FCaptionWidth, r.Width());
      const std::string shortCut = ShortCutToText(item->ShortCut());
      if (!shortCut.empty()) FShortCutWidth = std::max(FShortCutWidth, canvas.TextWidth(shortCut));
    }
    const int shortCuts = FShortCutWidth ? kShortCutGap + FShortCutWidth : 0;
    SetBounds(Left(), Top(), 2 * kBorder + FCheckWidth + FCaptionWidth + shortCuts + kArrowWidth, y + kBorder);
  }

  // A separator is an etched line; an item its picture (sunken when checked) or check mark
  // or bullet, caption, shortcut and sub-menu arrow, on the highlight when selected and
  // embossed when disabled.
  void PaintRow(TCanvas& canvas, const TRow& row, bool selected) const {
    const TRect r = Rect(kBorder, row.Top, Width() - kBorder, row.Top + row.Height);
    if (IsSeparator(row.Item)) {
      const int y = row.Top + row.Height / 2 - 1;
      for (auto [color, dy] : {std::pair{clBtnShadow, 0}, std::pair{clBtnHighlight, 1}}) {
        canvas.Pen()->SetColor(color);
        canvas.MoveTo(r.Left + 1, y + dy);
        canvas.LineTo(r.Right - 1, y + dy);
      }
      return;
    }
    TMenuItem* item = row.Item;
    const bool enabled = item->Enabled();
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas.FillRect(r);
    const std::string shortCut = ShortCutToText(item->ShortCut());
    const TRect text = Rect(r.Left + FCheckWidth, r.Top, r.Left + FCheckWidth + FCaptionWidth, r.Bottom);
    const bool image = HasImage(item);
    if (image) {
      const int x = r.Left + (FCheckWidth - FImages->Width()) / 2, y = r.Top + (r.Height() - FImages->Height()) / 2;
      FImages->Draw(&canvas, x, y, item->ImageIndex(), enabled);
      if (item->Checked()) {
        TRect frame = Rect(x - 1, y - 1, x + FImages->Width() + 1, y + FImages->Height() + 1);
        DrawEdge(canvas.Handle(), &frame, BDR_SUNKENOUTER, BF_RECT);
      }
    }
    auto draw = [&](TColor color, int shift) {
      canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      canvas.Brush()->SetColor(color);
      if (item->Checked() && !image)
        DrawMark(canvas, r.Left + FCheckWidth / 2 + shift, r.Top + r.Height() / 2 + shift, item->RadioItem());
      if (HasSubMenu(item)) DrawArrow(canvas, r.Right - kArrowWidth / 2 - 2 + shift, r.Top + r.Height() / 2 + shift);
      UseItemFont(canvas, item);
      canvas.Font()->SetColor(color);
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      TRect t = text;
      OffsetRect(t, shift, shift);
      DrawText(canvas.Handle(), item->Caption(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      if (shortCut.empty()) return;
      TRect s = Rect(text.Right + kShortCutGap, r.Top, text.Right + kShortCutGap + FShortCutWidth, r.Bottom);
      OffsetRect(s, shift, shift);
      DrawText(canvas.Handle(), shortCut, -1, &s, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    };
    if (!enabled && !selected) {
      draw(clBtnHighlight, 1);
      draw(clBtnShadow, 0);
    } else {
      draw(selected ? (enabled ? clHighlightText : clGrayText) : clMenuText, 0);
    }
  }

  // A check mark (a tick three pixels thick) or a radio item's bullet, centred on the point,
  // in the brush's colour.
  static void DrawMark(TCanvas& canvas, int cx, int cy, bool bullet) {
    if (bullet) {
      static const int widths[] = {2, 4, 6, 6, 4, 2};
      for (int i = 0; i < 6; ++i) canvas.FillRect(Rect(cx - widths[i] / 2, cy - 3 + i, cx + widths[i] / 2, cy - 2 + i));
      return;
    }
    for (int x = 0; x < 7; ++x) {
      const int top = x < 3 ? cy - 1 + x : cy + 1 - (x - 2);  // down for three columns, then up
      canvas.FillRect(Rect(cx - 3 + x, top, cx - 2 + x, top + 3));
    }
  }

  // The sub-menu arrow: a triangle pointing right, seven pixels tall.
  static void DrawArrow(TCanvas& canvas, int x, int cy) {
    for (int i = 0; i < 4; ++i) canvas.FillRect(Rect(x + i, cy - 3 + i, x + i + 1, cy + 4 - i));
  }

  TMenuItem* FParentItem;
  TCustomImageList* FImages;
  int FCheckWidth = kCheckWidth;
  std::vector<TRow> FRows;
  int FSelected = -1;
  int FCaptionWidth = 0;
  int FShortCutWidth = 0;
};

// The open levels of one menu and what the input does to them. Tracking a form's menu bar,
// the first level is the menu of the bar's selected item, dropped below it; with no level
// open the keys move along the bar.
class TMenuTracker {
 public:
  // `form`: the form whose menu bar is tracked, or nullptr for a popup menu.
  TMenuTracker(TMenu& menu, TCustomForm* form) : FMenu(menu), FForm(form) {
    if (form) {
      const TPoint origin{form->Left(), form->Top()};
      FBar = LayoutMenuBar(menu, form->MenuBarRect());
      for (TBarItem& item : FBar) OffsetRect(item.Bounds, origin.X, origin.Y);
    }
  }
  ~TMenuTracker() { CloseTo(0); }

  TMenuItem* RunPopup(TMenuItem* items, TPoint at, TPopupAlignment alignment) {
    Open(items, at, alignment);
    FLevels.front()->Update();
    return Run();
  }

  // From a press on the bar: the item there is pressed and its menu drops.
  TMenuItem* RunBarPress(TPoint screen) {
    const int item = BarItemAt(screen);
    if (item < 0) return nullptr;
    SelectBar(item, true);
    return Run();
  }

  // From the keyboard: the first item selected, or the item with the accelerator opened.
  TMenuItem* RunBarKeys(uint32_t character) {
    SelectBar(0, false);
    if (character && !BarAccelerator(character)) return nullptr;
    return Run();
  }

  // The bar item the running tracker of the form has selected (-1: none) and whether it is pressed.
  static void BarState(const TCustomForm& form, int& item, bool& pressed) {
    item = -1;
    pressed = false;
    if (!FBarTracker || FBarTracker->FForm != &form) return;
    item = FBarTracker->FBarItem;
    pressed = FBarTracker->FBarPressed;
  }

 private:
  TMenuItem* Run() {
    const TApplication::TInputHook outer = Application->InputHook();
    Application->SetInputHook([this](const backend::Event& e) { return Input(e); });
    TMenuTracker* outerBar = FBarTracker;
    if (FForm) FBarTracker = this;
    Application->OnModalBegin(&FMenu);
    while (!FDone && !Application->Terminated()) Application->HandleMessage();
    Application->SetInputHook(outer);
    CloseTo(0);
    FBarTracker = outerBar;
    if (FForm) FForm->MenuBarChanged();
    Application->OnModalEnd(&FMenu);
    return FChosen;
  }

  // A level's window at a screen point, moved back onto the monitor: to the other side of
  // the point (or of the parent level) when it would reach past the right or bottom edge;
  // above `flipTop` instead, when given, when it would reach past the bottom.
  void Open(TMenuItem* parent, TPoint at, TPopupAlignment alignment, int flipLeft = -1, int flipTop = -1) {
    auto* window = new TMenuWindow(parent, ImagesOf(parent));
    const int width = window->Width(), height = window->Height();
    TRect monitor = Screen ? Screen->MonitorFromPoint(at)->BoundsRect() : Rect(0, 0, 1 << 15, 1 << 15);
    int left = at.X, top = at.Y;
    if (alignment == TPopupAlignment::paRight) left -= width;
    if (alignment == TPopupAlignment::paCenter) left -= width / 2;
    if (left + width > monitor.Right) left = (flipLeft >= 0 ? flipLeft : at.X) - width;
    if (top + height > monitor.Bottom)
      top = flipLeft >= 0 ? monitor.Bottom - height : (flipTop >= 0 ? flipTop : at.Y) - height;
    left = std::max(monitor.Left, std::min(left, monitor.Right - width));
    top = std::max(monitor.Top, std::min(top, monitor.Bottom - height));
    window->SetBounds(left, top, width, height);
    window->Show();
    FLevels.push_back(window);
  }

  TCustomImageList* ImagesOf(const TMenuItem* parent) const {
    for (const TMenuItem* p = parent; p; p = p->Parent())
      if (p->SubMenuImages()) return p->SubMenuImages();
    return FMenu.Images();
  }

  // The sub-menu of a level's selected item, beside its row.
  void OpenSubMenu(size_t level, bool selectFirst) {
    CloseTo(level + 1);
    TMenuWindow* window = FLevels[level];
    const TMenuWindow::TRow& row = window->Rows()[size_t(window->Selected())];
    Open(row.Item, {window->Left() + window->Width() - kBorder, window->Top() + row.Top - kBorder},
         TPopupAlignment::paLeft, window->Left() + kBorder);
    if (selectFirst) FLevels.back()->Select(Step(*FLevels.back(), -1, 1));
  }

  void CloseTo(size_t levels) {
    while (FLevels.size() > levels) {
      FLevels.back()->Free();
      FLevels.pop_back();
    }
  }

  void Close(TMenuItem* chosen) {
    FChosen = chosen;
    FDone = true;
  }

  int BarItemAt(TPoint screen) const {
    for (size_t i = 0; i < FBar.size(); ++i)
      if (FBar[i].Bounds.Contains(screen)) return int(i);
    return -1;
  }

  // Selects a bar item; pressed, it drops its menu when it has one.
  void SelectBar(int index, bool pressed) {
    CloseTo(0);
    FBarItem = index;
    FBarPressed = pressed;
    TMenuItem* item = FBar[size_t(index)].Item;
    if (pressed && item->Enabled() && HasSubMenu(item)) {
      const TRect& r = FBar[size_t(index)].Bounds;
      Open(item, {r.Left, r.Bottom}, TPopupAlignment::paLeft, -1, r.Top);
    }
    FForm->MenuBarChanged();
  }

  // The next bar item round the ends, its menu dropped when one was open.
  void StepBar(int direction) {
    const int count = int(FBar.size());
    SelectBar((FBarItem + direction + count) % count, FBarPressed);
    if (!FLevels.empty()) FLevels.front()->Select(Step(*FLevels.front(), -1, 1));
  }

  // An enabled bar item drops its menu with the first item selected, or is chosen.
  void ActivateBar(int index) {
    TMenuItem* item = FBar[size_t(index)].Item;
    if (!item->Enabled()) return;
    if (!HasSubMenu(item)) return Close(item);
    SelectBar(index, true);
    FLevels.front()->Select(Step(*FLevels.front(), -1, 1));
  }

  // An enabled item opens its sub-menu or is chosen.
  void Activate(size_t level, int row) {
    TMenuItem* item = FLevels[level]->Rows()[size_t(row)].Item;
    if (!item->Enabled()) return;
    if (HasSubMenu(item)) OpenSubMenu(level, true);
    else Close(item);
  }

  // The next row in the direction that is no separator, round the ends; -1 when none.
  static int Step(const TMenuWindow& window, int from, int direction) {
    const int count = int(window.Rows().size());
    int row = from < 0 ? (direction > 0 ? -1 : 0) : from;
    for (int n = 0; n < count; ++n) {
      row = (row + direction + count) % count;
      if (!IsSeparator(window.Rows()[size_t(row)].Item)) return row;
    }
    return -1;
  }

  bool Input(const backend::Event& e) {
    using Type = backend::Event::Type;
    switch (e.Kind) {
      case Type::MouseMove:
      case Type::MouseDown:
      case Type::MouseUp: Mouse(e); return true;
      case Type::KeyDown: Key(uint16_t(e.Key)); return true;
      case Type::Char: Accelerator(e.Character); return true;
      default: return true;
    }
  }

  void Mouse(const backend::Event& e) {
    using Type = backend::Event::Type;
    const TPoint p{e.Screen.X, e.Screen.Y};
    int level = -1;
    for (size_t i = FLevels.size(); i-- > 0;)
      if (FLevels[i]->BoundsRect().Contains(p)) {
        level = int(i);
        break;
      }
    if (level < 0) {
      if (const int bar = BarItemAt(p); bar >= 0) return BarMouse(e, bar);
      // Outside: a press closes the menu, and the moving pointer leaves the deepest level
      // without a selection.
      if (e.Kind == Type::MouseDown) Close(nullptr);
      else if (e.Kind == Type::MouseMove && !FLevels.empty()) FLevels.back()->Select(-1);
      return;
    }
    TMenuWindow* window = FLevels[size_t(level)];
    const int row = window->RowAt(p);
    if (e.Kind == Type::MouseUp) {
      if (row >= 0 && !HasSubMenu(window->Rows()[size_t(row)].Item) && !IsSeparator(window->Rows()[size_t(row)].Item))
        Activate(size_t(level), row);
      return;
    }
    if (row < 0 || IsSeparator(window->Rows()[size_t(row)].Item)) {
      if (size_t(level) + 1 == FLevels.size()) window->Select(-1);
      return;
    }
    // Over the item whose sub-menu is open, the sub-menu stays.
    if (window->Selected() == row && size_t(level) + 1 < FLevels.size()) return;
    CloseTo(size_t(level) + 1);
    window->Select(row);
    TMenuItem* item = window->SelectedItem();
    if (item->Enabled() && HasSubMenu(item)) OpenSubMenu(size_t(level), false);
  }

  // On the bar a press drops the item's menu, or leaves the bar when that menu is open; the
  // pointer moving along the bar switches menus; an item without a menu is chosen by the
  // release of the press on it.
  void BarMouse(const backend::Event& e, int bar) {
    using Type = backend::Event::Type;
    TMenuItem* item = FBar[size_t(bar)].Item;
    if (e.Kind == Type::MouseDown) {
      if (bar == FBarItem && FBarPressed && !FLevels.empty()) Close(nullptr);
      else SelectBar(bar, true);
    } else if (e.Kind == Type::MouseMove) {
      if (bar != FBarItem) SelectBar(bar, FBarPressed);
    } else if (bar == FBarItem && FBarPressed && item->Enabled() && !HasSubMenu(item)) {
      Close(item);
    }
  }

  // With no menu open: Left and Right move along the bar, Down, Up and Return drop the
  // selected item's menu (or choose an item without one), Esc, Alt and F10 leave the bar.
  void BarKey(uint16_t key) {
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT: StepBar(key == VK_RIGHT ? 1 : -1); break;
      case VK_DOWN:
      case VK_UP:
      case VK_RETURN: ActivateBar(FBarItem); break;
      case VK_ESCAPE:
      case VK_MENU:
      case VK_F10: Close(nullptr); break;
      default: break;
    }
  }

  // The bar item whose caption has the accelerator; false when there is none.
  bool BarAccelerator(uint32_t character) {
    for (size_t i = 0; i < FBar.size(); ++i)
      if (IsAccel(character, FBar[i].Item->Caption())) {
        if (FBar[i].Item->Enabled()) ActivateBar(int(i));
        else SelectBar(int(i), false);
        return true;
      }
    return false;
  }

  void Key(uint16_t key) {
    if (FLevels.empty()) return BarKey(key);
    const size_t level = FLevels.size() - 1;
    TMenuWindow& window = *FLevels.back();
    TMenuItem* selected = window.SelectedItem();
    switch (key) {
      case VK_UP:
      case VK_DOWN: window.Select(Step(window, window.Selected(), key == VK_DOWN ? 1 : -1)); break;
      case VK_HOME:
      case VK_END: window.Select(Step(window, -1, key == VK_HOME ? 1 : -1)); break;
      case VK_RIGHT:
        if (selected && selected->Enabled() && HasSubMenu(selected)) OpenSubMenu(level, true);
        else if (FForm) StepBar(1);
        break;
      case VK_LEFT:
        if (level > 0) CloseTo(level);
        else if (FForm) StepBar(-1);
        break;
      case VK_ESCAPE:
        if (level > 0) {
          CloseTo(level);
        } else if (FForm) {
          // The bar's menu closes; its item stays selected.
          CloseTo(0);
          FBarPressed = false;
          FForm->MenuBarChanged();
        } else {
          Close(nullptr);
        }
        break;
      case VK_RETURN:
        if (selected) Activate(level, window.Selected());
        break;
      case VK_MENU:
      case VK_F10: Close(nullptr); break;
      default: break;
    }
  }

  // A character picks the item of the deepest level whose caption has it as accelerator:
  // the only one is activated, among several the next is selected.
  void Accelerator(uint32_t character) {
    if (FLevels.empty()) {
      BarAccelerator(character);
      return;
    }
    const size_t level = FLevels.size() - 1;
    TMenuWindow& window = *FLevels.back();
    std::vector<int> matches;
    for (size_t i = 0; i < window.Rows().size(); ++i)
      if (!IsSeparator(window.Rows()[i].Item) && IsAccel(character, window.Rows()[i].Item->Caption()))
        matches.push_back(int(i));
    if (matches.empty()) return;
    if (matches.size() == 1) {
      window.Select(matches.front());
      Activate(level, matches.front());
      return;
    }
    auto next = std::upper_bound(matches.begin(), matches.end(), window.Selected());
    window.Select(next != matches.end() ? *next : matches.front());
  }

  static inline TMenuTracker* FBarTracker = nullptr;  // the tracker of a menu bar that runs
  TMenu& FMenu;
  TCustomForm* FForm;
  std::vector<TBarItem> FBar;  // on the screen
  int FBarItem = -1;
  bool FBarPressed = false;
  std::vector<TMenuWindow*> FLevels;
  TMenuItem* FChosen = nullptr;
  bool FDone = false;
};

}  // namespace

TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint at) {
  if (!Application || !HasSubMenu(menu.Items())) return nullptr;
  return TMenuTracker(menu, nullptr).RunPopup(menu.Items(), at, menu.Alignment());
}

TMenuItem* TrackItemMenu(TMenuItem& item, TPoint at) {
  TMenu* menu = item.GetParentMenu();
  if (!Application || !menu || !HasSubMenu(&item)) return nullptr;
  return TMenuTracker(*menu, nullptr).RunPopup(&item, at, TPopupAlignment::paLeft);
}

TMenuItem* TrackMenuBarPress(TCustomForm& form, TPoint screen) {
  if (!Application || !form.Menu() || form.MenuBarRect().IsEmpty()) return nullptr;
  return TMenuTracker(*form.Menu(), &form).RunBarPress(screen);
}

TMenuItem* TrackMenuBarKeys(TCustomForm& form, uint32_t character) {
  if (!Application || !form.Menu() || form.MenuBarRect().IsEmpty()) return nullptr;
  return TMenuTracker(*form.Menu(), &form).RunBarKeys(character);
}

void MenuBarState(const TCustomForm& form, int& item, bool& pressed) { TMenuTracker::BarState(form, item, pressed); }

}  // namespace vcl::menus
