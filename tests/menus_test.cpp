// Menus and their items: published lists, shortcuts through the form's key routing, checking
// rules, automatic popups, and a form file with menus, an icon and a border width that reads
// back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/MenuBar.h"
#include "forms/WindowManager.h"
#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "support/PixelAssert.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

using MenusTest = vcl::test::FormTest;

std::vector<std::string> PublishedNames(const TMetaClass& cls) {
  std::vector<std::string> names;
  for (auto& p : cls.Properties) names.push_back(p->Name);
  return names;
}

TEST(MenusPublished, MenusAndItemsPublishWhatTheFrameworksDoInItsOrder) {
  const std::vector<std::string> menu = {"Name", "Tag", "AutoHotkeys", "AutoLineReduction", "BiDiMode", "Images", "Items"};
  auto with = [&](std::vector<std::string> own) {
    std::vector<std::string> all = menu;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  EXPECT_EQ(PublishedNames(TMenu::StaticClass()), menu);
  EXPECT_EQ(PublishedNames(TMainMenu::StaticClass()), with({"AutoMerge", "OwnerDraw", "ParentBiDiMode", "OnChange"}));
  EXPECT_EQ(PublishedNames(TPopupMenu::StaticClass()),
            with({"Alignment", "AutoPopup", "HelpContext", "MenuAnimation", "OwnerDraw", "ParentBiDiMode",
                  "TrackButton", "OnChange", "OnPopup"}));
  EXPECT_EQ(PublishedNames(TMenuItem::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Action", "AutoCheck", "AutoHotkeys", "AutoLineReduction",
                                      "Bitmap", "Break", "Caption", "Checked", "SubMenuImages", "Default", "Enabled",
                                      "GroupIndex", "HelpContext", "Hint", "ImageIndex", "RadioItem", "ShortCut",
                                      "Visible", "OnClick", "OnDrawItem", "OnAdvancedDrawItem", "OnMeasureItem"}));
}

TEST(MenusShortCut, AShortCutIsTheKeyWithShiftCtrlAndAltInItsHighBits) {
  struct Case {
    uint16_t key;
    TShiftState shift;
    TShortCut expected;
    const char* text;  // as a menu shows it
  } cases[] = {
      {'S', {TShiftStateItem::ssCtrl}, 16467, "Ctrl+S"},
      {VK_RETURN, {TShiftStateItem::ssShift, TShiftStateItem::ssAlt}, 0xA00D, "Shift+Alt+Enter"},
      {0x74, {}, 0x74, "F5"},
      {VK_DELETE, {TShiftStateItem::ssShift}, 0x202E, "Shift+Del"},
      {VK_F12, {TShiftStateItem::ssCtrl, TShiftStateItem::ssShift}, 0x607B, "Shift+Ctrl+F12"},
      {0x0141, {TShiftStateItem::ssCtrl}, scNone, ""},  // not a virtual key
      {0xBA, {TShiftStateItem::ssCtrl}, 0x40BA, ""},    // a key without a name of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCut(c.key, c.shift), c.expected) << c.key;
    EXPECT_EQ(ShortCutToText(c.expected), c.text) << c.key;
    if (c.expected == scNone) continue;
    uint16_t key = 0;
    TShiftState shift;
    ShortCutToKey(c.expected, key, shift);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(shift, c.shift);
  }
}

TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, TShortCut shortCut = 0) {
  auto* item = new TMenuItem(parent->Owner() ? parent->Owner() : nullptr);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  parent->Add(item);
  return item;
}

// The form's OnShortCut hears a key first; then the popup menus of the focused control and of
// the controls around it, then the form's menu, click the enabled item with the shortcut. A
// disabled item, or one under a disabled item, lets the key go on to the focused control.
TEST_F(MenusTest, ShortCutsClickTheItemsOfTheFormsMenusAndTheFocusedControlsPopups) {
  std::vector<std::string> log;
  auto* panel = Add<TPanel>(Form, Bounds(0, 0, 200, 100));
  auto* button = Add<TButton>(panel, Bounds(10, 10, 75, 25));
  auto* other = Add<TButton>(Form, Bounds(10, 120, 75, 25));
  auto* main = new TMainMenu(Form);
  auto* panelPopup = new TPopupMenu(Form);
  auto* otherPopup = new TPopupMenu(Form);
  Form->SetMenu(main);
  panel->SetPopupMenu(panelPopup);
  other->SetPopupMenu(otherPopup);
  TMenuItem* file = AddItem(main->Items(), "&File");
  TMenuItem* save = AddItem(file, "&Save", ShortCut('S', {TShiftStateItem::ssCtrl}));
  TMenuItem* refresh = AddItem(panelPopup->Items(), "Refresh", 0x74);
  TMenuItem* elsewhere = AddItem(otherPopup->Items(), "Elsewhere", 0x75);
  TMenuItem* off = AddItem(main->Items(), "Off", 0x76);
  off->SetEnabled(false);
  for (TMenuItem* item : {save, refresh, elsewhere, off})
    item->OnClick = [&log, item](TObject*) { log.push_back(item->Caption()); };
  button->OnKeyDown = [&log](TObject*, uint16_t& key, TShiftState) { log.push_back("key " + std::to_string(key)); };
  Form->Show();
  Form->SetActiveControl(button);
  auto press = [&](uint32_t key, uint32_t mods = 0) {
    Desktop->KeyDown(key, mods);
    Desktop->KeyUp(key, mods);
    Application->ProcessMessages();
  };
  press('S', backend::ModCtrl);
  press('S');
  press(0x74);
  press(0x75);
  press(0x76);
  EXPECT_EQ(log, (std::vector<std::string>{"&Save", "key 83", "Refresh", "key 117", "key 118"}));

  log.clear();
  file->SetEnabled(false);
  press('S', backend::ModCtrl);
  Form->OnShortCut = [&log](uint16_t& key, TShiftState, bool& handled) {
    log.push_back("form " + std::to_string(key));
    handled = true;
  };
  press(0x74);
  EXPECT_EQ(log, (std::vector<std::string>{"key 83", "form 116"}));
}

// AutoCheck toggles Checked on a click; checking a radio item unchecks the radio items of its
// group among its siblings, and only those; group indexes never fall below an earlier sibling's.
TEST(MenusChecking, AutoCheckAndRadioGroupsFollowTheFrameworksRules) {
  TPopupMenu menu(nullptr);
  TMenuItem* a = AddItem(menu.Items(), "a");
  TMenuItem* b = AddItem(menu.Items(), "b");
  TMenuItem* c = AddItem(menu.Items(), "c");
  TMenuItem* d = AddItem(menu.Items(), "d");
  int clicks = 0;
  a->SetAutoCheck(true);
  a->OnClick = [&](TObject*) { ++clicks; };
  a->Click();
  EXPECT_TRUE(a->Checked());
  a->Click();
  EXPECT_FALSE(a->Checked());
  a->SetEnabled(false);
  a->Click();
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(clicks, 2);

  for (TMenuItem* item : {a, b, c}) item->SetRadioItem(true);
  c->SetGroupIndex(1);  // b and d follow: none may be lower than c before them
  EXPECT_EQ(d->GroupIndex(), 1);
  EXPECT_EQ(b->GroupIndex(), 0);
  d->SetRadioItem(true);
  a->SetChecked(true);
  c->SetChecked(true);
  b->SetChecked(true);  // a goes, c of the other group stays
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked() && c->Checked());
  d->SetChecked(true);
  EXPECT_FALSE(c->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_THROW(d->SetGroupIndex(0), EMenuError);
  EXPECT_EQ(d->GroupIndex(), 1);
  EXPECT_THROW(a->Add(a), EMenuError);
}

// A right click pops the control's menu up only while AutoPopup is on; OnContextPopup still hears it.
TEST_F(MenusTest, AutoPopupDecidesWhetherARightClickPopsTheMenuUp) {
  auto* panel = Add<TPanel>(Form, Bounds(0, 0, 100, 100));
  auto* popup = new TPopupMenu(Form);
  panel->SetPopupMenu(popup);
  int popups = 0, requests = 0;
  popup->OnPopup = [&](TObject*) { ++popups; };
  panel->OnContextPopup = [&](TObject*, TPoint, bool&) { ++requests; };
  Form->Show();
  for (bool autoPopup : {true, false}) {
    popup->SetAutoPopup(autoPopup);
    Down(panel, 20, 30, backend::MouseButton::Right);
    Up(panel, 20, 30, backend::MouseButton::Right);
  }
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(popup->PopupComponent(), panel);
}

// The band BorderWidth leaves inside the frame takes the form's colour; the client area and
// aligned controls stay inside it. A negative width is 0.
TEST_F(MenusTest, BorderWidthInsetsTheFormsClientArea) {
  Form->SetColor(clRed);
  auto* panel = Add<TPanel>(Form, Bounds(0, 0, 10, 10));
  panel->SetAlign(TAlign::alClient);
  panel->SetBevelOuter(TPanelBevel::bvNone);
  panel->SetColor(clBlue);
  const int width = Form->ClientWidth(), height = Form->ClientHeight();
  Form->SetBorderWidth(6);
  EXPECT_EQ(Form->ClientWidth(), width - 12);
  EXPECT_EQ(Form->ClientHeight(), height - 12);
  EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, width - 12, height - 12));
  Form->Show();
  Application->ProcessMessages();
  EXPECT_EQ(ColorAt(panel, 0, 0), ColorToRGB(clBlue));
  EXPECT_EQ(ColorAt(panel, -1, -1), ColorToRGB(clRed));
  EXPECT_EQ(ColorAt(panel, -6, 5), ColorToRGB(clRed));
  EXPECT_EQ(ColorAt(panel, -7, 5), ColorToRGB(clBtnFace));  // the frame
  Form->SetBorderWidth(-3);
  EXPECT_EQ(Form->BorderWidth(), 0);
  EXPECT_EQ(Form->ClientWidth(), width);
}

// ---------------------------------------------------------------------------------------
// Icons

// An icon file with one 24-bit image per size: red pixels, the top-left one clear in the mask.
std::vector<uint8_t> IconFile(const std::vector<int>& sizes) {
  std::vector<uint8_t> out;
  auto put16 = [&](uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto put32 = [&](uint32_t v) { put16(v); put16(v >> 16); };
  put16(0);
  put16(1);
  put16(uint32_t(sizes.size()));
  std::vector<std::vector<uint8_t>> images;
  for (int s : sizes) {
    std::vector<uint8_t> image;
    auto i32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) image.push_back(uint8_t(v >> (8 * k))); };
    i32(40); i32(uint32_t(s)); i32(uint32_t(2 * s));
    image.insert(image.end(), {1, 0, 24, 0});
    for (int k = 0; k < 6; ++k) i32(0);
    const int colourStride = (s * 3 + 3) / 4 * 4, maskStride = (s + 31) / 32 * 4;
    for (int y = 0; y < s; ++y) {
      std::vector<uint8_t> row(size_t(colourStride), 0);
      for (int x = 0; x < s; ++x) row[size_t(3 * x + 2)] = 0xFF;
      image.insert(image.end(), row.begin(), row.end());
    }
    for (int y = 0; y < s; ++y) {  // bottom-up: the last row is the top one
      std::vector<uint8_t> row(size_t(maskStride), 0);
      if (y == s - 1) row[0] = 0x80;
      image.insert(image.end(), row.begin(), row.end());
    }
    images.push_back(std::move(image));
  }
  uint32_t offset = uint32_t(6 + 16 * sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    out.insert(out.end(), {uint8_t(sizes[i]), uint8_t(sizes[i]), 0, 0});
    put16(1);
    put16(24);
    put32(uint32_t(images[i].size()));
    put32(offset);
    offset += uint32_t(images[i].size());
  }
  for (auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

TEST(Icons, AnIconShowsTheImageNearestTheLargeIconSizeWithItsMaskClear) {
  TIcon icon;
  TMemoryStream stream(IconFile({2, 4}));
  icon.LoadFromStream(stream);
  EXPECT_EQ(icon.Width(), 4);
  EXPECT_EQ(icon.Height(), 4);
  TBitmap target;
  target.SetSize(4, 4);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect(Rect(0, 0, 4, 4));
  target.Canvas()->Draw(0, 0, &icon);
  EXPECT_EQ(target.Canvas()->Pixel(0, 0), clWhite);
  EXPECT_EQ(target.Canvas()->Pixel(1, 0), clRed);
  EXPECT_EQ(target.Canvas()->Pixel(3, 3), clRed);
  EXPECT_THROW(icon.SetWidth(8), EInvalidGraphicOperation);

  // What is not an icon raises and leaves the icon as it was.
  std::vector<uint8_t> truncated = IconFile({2});
  truncated.resize(30);
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{0, 0, 1, 0, 1, 0}, truncated}) {
    TMemoryStream broken(bad);
    EXPECT_THROW(icon.LoadFromStream(broken), EInvalidGraphic);
    EXPECT_EQ(icon.Width(), 4);
  }

  // An icon it encodes itself reads back the same.
  TIcon copy;
  copy.Assign(&icon);
  TMemoryStream saved;
  copy.SaveToStream(saved);
  TIcon again;
  saved.SetPosition(0);
  again.LoadFromStream(saved);
  EXPECT_EQ(again.Width(), 4);
  EXPECT_EQ(again.Pixels().Row32(0)[0] >> 24, 0u);
  EXPECT_EQ(again.Pixels().Row32(0)[1], icon.Pixels().Row32(0)[1]);
}

// ---------------------------------------------------------------------------------------

class TMenuForm : public TForm {
  VCL_CLASS(TMenuForm, TForm)
 public:
  using TForm::TForm;
  void MenuChange(TObject*, TMenuItem*, bool) {}
  void DrawItem(TObject*, TCanvas*, TRect, bool) {}
  void AdvancedDrawItem(TObject*, TCanvas*, TRect, TOwnerDrawState) {}
  void MeasureItem(TObject*, TCanvas*, int32_t&, int32_t&) {}
  void SaveClick(TObject*) {}
};
VCL_CLASS_INFO(TMenuForm) {
  b.Method("MenuChange", &TMenuForm::MenuChange);
  b.Method("DrawItem", &TMenuForm::DrawItem);
  b.Method("AdvancedDrawItem", &TMenuForm::AdvancedDrawItem);
  b.Method("MeasureItem", &TMenuForm::MeasureItem);
  b.Method("SaveClick", &TMenuForm::SaveClick);
}

// Binary data as the writer lays it out: 32 bytes a line.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 32 == 0) text += "\n    ";
    text += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
  }
  return text;
}

TEST_F(MenusTest, AFormFileWithMenusAnIconAndABorderWidthReadsBackUnchanged) {
  RegisterClass(TMenuForm::StaticClass());
  const std::string icon = Hex(IconFile({2}));
  const std::string text = R"(object MenuForm: TMenuForm
  BorderWidth = 4
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Data = {)" + icon + R"(}
  Menu = MainMenu1
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu1: TMainMenu
    AutoHotkeys = maManual
    AutoLineReduction = maManual
    BiDiMode = bdRightToLeft
    AutoMerge = True
    OwnerDraw = True
    ParentBiDiMode = False
    OnChange = MenuChange
    object File1: TMenuItem
      AutoHotkeys = maAutomatic
      Break = mbBarBreak
      Caption = '&File'
      Hint = 'The file'
      object Save1: TMenuItem
        AutoCheck = True
        Caption = '&Save'
        Default = True
        GroupIndex = 2
        HelpContext = 12
        ImageIndex = 3
        RadioItem = True
        ShortCut = 16467
        OnClick = SaveClick
        OnDrawItem = DrawItem
        OnAdvancedDrawItem = AdvancedDrawItem
        OnMeasureItem = MeasureItem
      end
      object Hidden1: TMenuItem
        Caption = 'Hidden'
        Checked = True
        GroupIndex = 2
        Visible = False
      end
    end
  end
  object PopupMenu1: TPopupMenu
    BiDiMode = bdLeftToRight
    Alignment = paCenter
    AutoPopup = False
    HelpContext = 7
    MenuAnimation = [maLeftToRight, maTopToBottom]
    ParentBiDiMode = False
    TrackButton = tbLeftButton
    OnChange = MenuChange
  end
end
)";
  auto* form = static_cast<TMenuForm*>(ReadComponent(ParseFormText(text)));
  auto properties = [](const std::string& t) { return t.substr(t.find("\n  BorderWidth")); };
  EXPECT_EQ(properties(ComponentToText(form)), properties(text));
  EXPECT_EQ(form->Icon()->Width(), 2);
  auto* save = static_cast<TMenuItem*>(form->FindComponent("Save1"));
  EXPECT_EQ(save->ShortCut(), ShortCut('S', {TShiftStateItem::ssCtrl}));
  EXPECT_EQ(form->Menu()->Items()->Items(0)->Items(0), save);
  form->Free();
  UnRegisterClass(TMenuForm::StaticClass());
}

// A panel with a popup menu: "&Open" (Ctrl+O), a separator, "&Disabled", "&Save" (the default
// item, checked), a hidden item and "&More" with "&First" and "&Second". Rows from the menu
// window's top: Open 3-20, the separator 20-28, Disabled 28-45, Save 45-62, More 62-79.
class PopupTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    Panel = Add<TPanel>(Form, Bounds(10, 10, 200, 150));
    Menu = new TPopupMenu(Form);
    Panel->SetPopupMenu(Menu);
    TMenuItem* items = Menu->Items();
    Leaf(AddItem(items, "&Open", ShortCut('O', {TShiftStateItem::ssCtrl})));
    AddItem(items, "-");
    Leaf(AddItem(items, "&Disabled"))->SetEnabled(false);
    TMenuItem* save = Leaf(AddItem(items, "&Save"));
    save->SetDefault(true);
    save->SetChecked(true);
    Leaf(AddItem(items, "&Hidden"))->SetVisible(false);
    More = AddItem(items, "&More");
    Leaf(AddItem(More, "&First"));
    Leaf(AddItem(More, "&Second"));
    Menu->OnPopup = [this](TObject*) { Log.push_back("popup"); };
    Panel->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("up"); };
  }
  void TearDown() override {
    Application->OnModalBegin = nullptr;
    MenusTest::TearDown();
  }
  TMenuItem* Leaf(TMenuItem* item) {
    item->OnClick = [this, item](TObject*) {
      Log.push_back("click " + item->Caption() + (MenuWindows().empty() ? "" : " while the menu shows"));
    };
    return item;
  }
  void RightClick(int x, int y) {
    Desktop->MouseDown(At(Panel, x, y), backend::MouseButton::Right);
    Desktop->MouseUp(At(Panel, x, y), backend::MouseButton::Right);
  }
  // The shown menu windows' screen rectangles, the first level first.
  static std::vector<TRect> MenuWindows() {
    std::vector<TRect> shown;
    for (forms::TWindowRecord* w : forms::TWindowManager::Instance().TopLevel())
      if (dynamic_cast<TPopupWindow*>(w->Control) && w->Control->Visible()) shown.push_back(w->Control->BoundsRect());
    return shown;
  }
  TPanel* Panel = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuItem* More = nullptr;
  std::vector<std::string> Log;
};

// Keys choose: the arrows, Home and End pass over the separator and the hidden item, Right
// and Return open a sub-menu, Left and Esc close a level, an accelerator picks its item; a
// disabled item is never chosen. The click comes after the menu has closed and the right button's release,
// which opened it, has been handled.
TEST_F(PopupTest, KeysChooseAnItemWhoseClickComesAfterTheMenuHasClosed) {
  struct Input {
    bool Char;
    uint32_t Code;
  };
  auto key = [](uint32_t k) { return Input{false, k}; };
  auto ch = [](char c) { return Input{true, uint32_t(c)}; };
  struct Case {
    const char* Name;
    std::vector<Input> Inputs;
    const char* Chosen;  // nullptr: none
  } cases[] = {
      {"Down, Return", {key(VK_DOWN), key(VK_RETURN)}, "&Open"},
      {"past the separator", {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, "&Save"},
      {"a disabled item stays", {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN), key(VK_ESCAPE)}, nullptr},
      {"Up wraps to the sub-menu, Return opens it", {key(VK_UP), key(VK_RETURN), key(VK_RETURN)}, "&First"},
      {"Right opens it too", {key(VK_UP), key(VK_RIGHT), key(VK_DOWN), key(VK_RETURN)}, "&Second"},
      {"Left closes the sub-menu, Esc the menu", {key(VK_UP), key(VK_RIGHT), key(VK_LEFT), key(VK_ESCAPE)}, nullptr},
      {"an accelerator", {ch('s')}, "&Save"},
      {"an accelerator in a sub-menu", {ch('m'), ch('s')}, "&Second"},
      {"a disabled item's accelerator", {ch('d'), key(VK_ESCAPE)}, nullptr},
      {"End, then Home", {key(VK_END), key(VK_HOME), key(VK_RETURN)}, "&Open"},
      {"Esc", {key(VK_ESCAPE)}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    RightClick(20, 30);
    for (const Input& in : c.Inputs) {
      if (in.Char) Desktop->TypeChar(in.Code);
      else Desktop->KeyDown(in.Code), Desktop->KeyUp(in.Code);
    }
    Application->ProcessMessages();
    std::vector<std::string> expected{"popup", "up"};
    if (c.Chosen) expected.push_back(std::string("click ") + c.Chosen);
    EXPECT_EQ(Log, expected);
    EXPECT_TRUE(MenuWindows().empty());
    EXPECT_FALSE(Application->Terminated());
  }
}

// The menu opens at the point of the click; the mouse selects and chooses, over an item with a
// sub-menu it opens that beside it; a press outside closes the menu and reaches nothing.
TEST_F(PopupTest, TheMouseChoosesAndAPressOutsideClosesTheMenuWithoutPassingItOn) {
  int formPresses = 0;
  Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formPresses; };
  Form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formPresses; };
  const TPoint at = Panel->ClientToScreen({20, 30});
  std::vector<TRect> opened;
  Application->OnModalBegin = [&](TObject* sender) {
    EXPECT_EQ(sender, Menu);
    opened = MenuWindows();
    ASSERT_EQ(opened.size(), 1u);
    const TRect menu = opened[0];
    EXPECT_EQ(menu.TopLeft(), at);
    EXPECT_EQ(menu.Height(), 82);
    // Over More, whose sub-menu opens beside it; down into it and onto Second.
    Desktop->MoveMouse({menu.Left + 30, menu.Top + 70});
    Desktop->MoveMouse({menu.Right + 20, menu.Top + 70});
    Desktop->Click({menu.Right + 20, menu.Top + 59 + 28});
  };
  RightClick(20, 30);
  Application->ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "up", "click &Second"}));

  Log.clear();
  Application->OnModalBegin = [&](TObject*) {
    EXPECT_EQ(MenuWindows().size(), 1u);
    Desktop->Click(At(Form, 260, 120));  // on the form, away from the menu
  };
  RightClick(20, 30);
  Application->ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "up"}));
  EXPECT_TRUE(MenuWindows().empty());
  EXPECT_EQ(formPresses, 0);
  Application->OnModalBegin = nullptr;
  Click(Form, 260, 120);
  EXPECT_EQ(formPresses, 2);
  Form->OnMouseDown = nullptr;
  Form->OnMouseUp = nullptr;
}

// The menu and its sub-menu as the desktop shows them: the raised edge, the selected row on
// the highlight, the disabled item embossed, the shortcut and the sub-menu arrow.
TEST_F(PopupTest, TheMenuLooksAsAClassicMenuDoes) {
  raster::Surface shot;
  TRect menu;
  Application->OnModalBegin = [&](TObject*) {
    Desktop->KeyDown(VK_UP);
    Desktop->KeyDown(VK_RIGHT);
    Application->ProcessMessages();
    menu = MenuWindows().at(0);
    shot = Desktop->SnapshotScreen();
    Desktop->KeyDown(VK_ESCAPE);
    Desktop->KeyDown(VK_ESCAPE);
  };
  RightClick(20, 30);
  Application->ProcessMessages();
  vcl::test::SaveTestPicture(shot);
  const backend::Rect screen = Desktop->ScreenBounds();
  auto at = [&](int x, int y) {
    return TColor(raster::PixelToRgb(raster::GetPixel(shot, menu.Left + x - screen.Left, menu.Top + y - screen.Top)));
  };
  EXPECT_EQ(at(1, 1), ColorToRGB(clBtnHighlight));  // the raised edge
  EXPECT_EQ(at(menu.Width() - 1, 5), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(at(5, 70), ColorToRGB(clHighlight));  // More, selected as its sub-menu opens
  EXPECT_EQ(at(5, 10), ColorToRGB(clMenu));
  // Disabled: grey text over a lighter copy of it; enabled text is black and has none.
  auto ink = [&](int top) {
    int lighter = 0, darkest = 255;
    for (int y = top; y < top + 17; ++y)
      for (int x = 21; x < 80; ++x) {
        const int c = at(x, y) & 0xFF;  // grey: one channel tells
        lighter += c > (ColorToRGB(clMenu) & 0xFF);
        darkest = std::min(darkest, c);
      }
    return std::pair{lighter, darkest};
  };
  const auto [disabledLight, disabledDark] = ink(28);
  const auto [openLight, openDark] = ink(3);
  EXPECT_GT(disabledLight, 5);
  EXPECT_NEAR(disabledDark, ColorToRGB(clBtnShadow) & 0xFF, 8);
  EXPECT_EQ(openLight, 0);
  EXPECT_LT(openDark, 0x10);
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "up"}));
}

// Items show their pictures from the menu's Images (a sub-menu's from SubMenuImages above it)
// in the first column, greyed when disabled; the row grows to hold them.
TEST_F(PopupTest, ItemsShowTheirPicturesFromTheMenusImages) {
  auto* images = new TImageList(Form);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(Rect(0, 0, 16, 16));
  images->Add(&red, nullptr);
  auto* menu = new TPopupMenu(Form);
  menu->SetImages(images);
  for (bool enabled : {true, false}) {
    TMenuItem* item = AddItem(menu->Items(), enabled ? "&Red" : "&Grey");
    item->SetImageIndex(0);
    item->SetEnabled(enabled);
  }
  raster::Surface shot;
  TRect shown;
  Application->OnModalBegin = [&](TObject*) {
    Application->ProcessMessages();
    shown = MenuWindows().at(0);
    shot = Desktop->SnapshotScreen();
    Desktop->KeyDown(VK_ESCAPE);
  };
  const TPoint at = Form->ClientToScreen({20, 20});
  menu->Popup(at.X, at.Y);
  const backend::Rect screen = Desktop->ScreenBounds();
  auto pixel = [&](int x, int y) {
    return TColor(raster::PixelToRgb(raster::GetPixel(shot, shown.Left + x - screen.Left, shown.Top + y - screen.Top)));
  };
  EXPECT_EQ(shown.Height(), 3 + 19 + 19 + 3);
  EXPECT_EQ(pixel(3 + 10, 3 + 9), clRed);
  EXPECT_EQ(pixel(3 + 10, 22 + 9), ColorToRGB(clBtnShadow));  // embossed
  EXPECT_EQ(Log, std::vector<std::string>{});
}

// Shift+F10 and the menu key ask the focused control for its context menu; one without a menu
// of its own passes the request to its parent, whose menu opens at its top-left corner.
TEST_F(PopupTest, TheContextMenuKeysPopTheMenuOfTheFocusedControlOrItsParent) {
  auto* button = Add<TButton>(Panel, Bounds(50, 40, 75, 25));
  std::vector<TPoint> requests;
  button->OnContextPopup = [&](TObject*, TPoint pos, bool&) { requests.push_back(pos); };
  button->SetFocus();
  for (auto [key, mods] : {std::pair{uint32_t(VK_F10), uint32_t(backend::ModShift)}, std::pair{uint32_t(VK_APPS), 0u}}) {
    Desktop->KeyDown(key, mods);
    Desktop->KeyDown(VK_ESCAPE);
    Application->ProcessMessages();
  }
  EXPECT_EQ(requests, (std::vector<TPoint>{{-1, -1}, {-1, -1}}));
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "popup"}));
  EXPECT_EQ(Menu->PopupComponent(), Panel);
  EXPECT_EQ(Menu->PopupPoint(), Panel->ClientToScreen({0, 0}));
  Desktop->KeyDown(VK_F10);  // without Shift, F10 is any other key
  Application->ProcessMessages();
  EXPECT_EQ(requests.size(), 2u);
}

// ---------------------------------------------------------------------------------------

// A form with a main menu: "&File" with "&Open" and "E&xit" (a separator between), "&Edit"
// with "&Copy", and "&Help", an item without a menu of its own.
class MenuBarTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    Main = new TMainMenu(Form);
    TMenuItem* file = AddItem(Main->Items(), "&File");
    Leaf(AddItem(file, "&Open"));
    AddItem(file, "-");
    Leaf(AddItem(file, "E&xit"));
    Leaf(AddItem(AddItem(Main->Items(), "&Edit"), "&Copy"));
    Leaf(AddItem(Main->Items(), "&Help"));
    Form->SetMenu(Main);
    Application->ProcessMessages();
  }
  // The bar items' rectangles on the screen.
  std::vector<TRect> BarItems() const {
    std::vector<TRect> items;
    for (const menus::TBarItem& item : menus::LayoutMenuBar(*Main, Form->MenuBarRect())) {
      TRect r = item.Bounds;
      OffsetRect(r, Form->Left(), Form->Top());
      items.push_back(r);
    }
    return items;
  }
  static backend::Point Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  TMainMenu* Main = nullptr;
};

// The bar sits below the caption, as tall as a menu bar, and takes its height from the client
// area while the menu has visible items; the form's controls move down with the client area.
TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientAreaWhileTheMenuHasVisibleItems) {
  const TRect bar = Form->MenuBarRect();
  Form->SetMenu(nullptr);
  const int clientHeight = Form->ClientHeight(), height = Form->Height();
  const TPoint panelAt = Panel->ClientToScreen({0, 0});
  EXPECT_TRUE(Form->MenuBarRect().IsEmpty());
  Form->SetMenu(Main);
  EXPECT_EQ(bar.Height(), menus::kMenuBarHeight);
  EXPECT_EQ(Form->MenuBarRect(), bar);
  EXPECT_EQ(Form->ClientHeight(), clientHeight - menus::kMenuBarHeight);
  EXPECT_EQ(Form->Height(), height);
  EXPECT_EQ(Form->ClientOrigin().Y, Form->Top() + bar.Bottom);
  EXPECT_EQ(Panel->ClientToScreen({0, 0}).Y, panelAt.Y + menus::kMenuBarHeight);
  for (int i = 0; i < Main->Items()->Count(); ++i) Main->Items()->Items(i)->SetVisible(false);
  EXPECT_EQ(Form->ClientHeight(), clientHeight);
  Main->Items()->Items(1)->SetVisible(true);
  EXPECT_EQ(Form->ClientHeight(), clientHeight - menus::kMenuBarHeight);
  Main->Free();
  EXPECT_EQ(Form->ClientHeight(), clientHeight);
}

// Read from a form file, the form keeps the client size the file gives and grows by the bar
// (the height written is the client's, the frame's and the bar's).
TEST_F(MenusTest, AFormFileWithAMainMenuKeepsItsClientSize) {
  const std::string text = R"(object MenuBarForm: TForm
  Left = 0
  Top = 0
  Width = 258
  Height = 195
  AutoScroll = False
  ClientHeight = 150
  ClientWidth = 250
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
  end
end
)";
  auto* form = static_cast<TForm*>(ReadComponent(ParseFormText(text)));
  EXPECT_EQ(form->ClientHeight(), 150);
  EXPECT_EQ(form->ClientWidth(), 250);
  EXPECT_EQ(form->MenuBarRect().Height(), menus::kMenuBarHeight);
  EXPECT_EQ(ComponentToText(form), text);
  form->Free();
}

// A press on a bar item drops its menu below it; the pointer moving along the bar switches
// menus; a press on the open item leaves the bar; an item chosen in the menu, or a bar item
// without a menu, is clicked after the bar has been left.
TEST_F(MenuBarTest, TheMouseDropsTheMenusOfTheBarAndSwitchesBetweenThem) {
  const std::vector<TRect> bar = BarItems();
  ASSERT_EQ(bar.size(), 3u);
  std::vector<std::vector<TRect>> shown;
  Application->OnModalBegin = [&](TObject* sender) {
    EXPECT_EQ(sender, Main);
    shown.push_back(MenuWindows());
    Desktop->MoveMouse(Middle(bar[1]));
    Application->ProcessMessages();
    shown.push_back(MenuWindows());
    Desktop->MoveMouse(Middle(bar[0]));
    Application->ProcessMessages();
    shown.push_back(MenuWindows());
    // Down into File's menu and onto Exit, past Open (17) and the separator (8).
    const TRect menu = shown.back().at(0);
    Desktop->MoveMouse({menu.Left + 20, menu.Top + 3 + 17 + 8 + 8});
    Desktop->Click({menu.Left + 20, menu.Top + 3 + 17 + 8 + 8});
  };
  Desktop->Click(Middle(bar[1]));
  Application->ProcessMessages();
  ASSERT_EQ(shown.size(), 3u);
  for (auto [i, item] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 0}}) {
    ASSERT_EQ(shown[size_t(i)].size(), 1u) << i;
    EXPECT_EQ(shown[size_t(i)][0].TopLeft(), (TPoint{bar[size_t(item)].Left, bar[size_t(item)].Bottom})) << i;
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"click E&xit"}));

  Log.clear();
  int opened = 0;
  Application->OnModalBegin = [&](TObject*) {
    ++opened;
    Desktop->Click(Middle(bar[0]));  // the open item again
  };
  Desktop->Click(Middle(bar[0]));
  Application->ProcessMessages();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(MenuWindows().empty());
  Application->OnModalBegin = nullptr;
  Desktop->Click(Middle(bar[2]));
  Application->ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"click &Help"}));
}

// Alt alone and F10 enter the bar on its first item; Alt with a letter opens the item with
// that accelerator; Left and Right move along the bar, with a menu open too; Down and Return
// drop a menu; Esc closes the menu, then leaves the bar; Alt leaves it at once.
TEST_F(MenuBarTest, TheKeyboardEntersTheBarAndMovesAlongIt) {
  struct Input {
    enum { Down, Up, Char } Kind;
    uint32_t Code;
    uint32_t Mods;
  };
  auto key = [](uint32_t k) { return std::vector<Input>{{Input::Down, k, 0}, {Input::Up, k, 0}}; };
  const std::vector<Input> alt = {{Input::Down, VK_MENU, backend::ModAlt}, {Input::Up, VK_MENU, 0}};
  auto altChar = [](char c) {
    const uint32_t upper = uint32_t(std::toupper(c));
    return std::vector<Input>{{Input::Down, VK_MENU, backend::ModAlt},
                              {Input::Down, upper, backend::ModAlt},
                              {Input::Char, uint32_t(c), backend::ModAlt},
                              {Input::Up, upper, backend::ModAlt},
                              {Input::Up, VK_MENU, 0}};
  };
  auto seq = [](std::initializer_list<std::vector<Input>> parts) {
    std::vector<Input> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* Name;
    std::vector<Input> Inputs;
    const char* Chosen;  // nullptr: none
  } cases[] = {
      {"Alt, Down, Return", seq({alt, key(VK_DOWN), key(VK_RETURN)}), "&Open"},
      {"F10, Right, Return, Return", seq({key(VK_F10), key(VK_RIGHT), key(VK_RETURN), key(VK_RETURN)}), "&Copy"},
      {"Alt, Left wraps to Help", seq({alt, key(VK_LEFT), key(VK_RETURN)}), "&Help"},
      {"Alt+E", seq({altChar('e'), key(VK_RETURN)}), "&Copy"},
      {"Alt+H chooses Help", altChar('h'), "&Help"},
      {"Alt+F, Left moves to Help's place, Left to Edit's menu",
       seq({altChar('f'), key(VK_LEFT), key(VK_LEFT), key(VK_RETURN)}), "&Copy"},
      {"Alt+F, Up wraps to Exit", seq({altChar('f'), key(VK_UP), key(VK_RETURN)}), "E&xit"},
      {"Alt, the accelerator of a bar item", seq({alt, {{Input::Char, 'e', 0}}, key(VK_RETURN)}), "&Copy"},
      {"Esc closes the menu, then leaves the bar", seq({altChar('f'), key(VK_ESCAPE), key(VK_ESCAPE)}), nullptr},
      {"Esc closes the menu, Right moves along the bar", seq({altChar('f'), key(VK_ESCAPE), key(VK_RIGHT), key(VK_DOWN), key(VK_RETURN)}), "&Copy"},
      {"Alt leaves", seq({altChar('f'), alt}), nullptr},
      {"Alt twice", seq({alt, alt}), nullptr},
      {"Alt+Q, no such accelerator", altChar('q'), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    for (const Input& in : c.Inputs) {
      if (in.Kind == Input::Char) Desktop->TypeChar(in.Code, in.Mods);
      else if (in.Kind == Input::Down) Desktop->KeyDown(in.Code, in.Mods);
      else Desktop->KeyUp(in.Code, in.Mods);
    }
    Application->ProcessMessages();
    std::vector<std::string> expected;
    if (c.Chosen) expected.push_back(std::string("click ") + c.Chosen);
    EXPECT_EQ(Log, expected);
    EXPECT_TRUE(MenuWindows().empty());
  }
}

// The key that chooses from the bar types nothing afterwards, though the key that entered the
// bar was taken before it.
TEST_F(MenuBarTest, TheKeyThatChoosesTypesNoCharacter) {
  std::vector<char> typed;
  Form->OnKeyPress = [&](TObject*, char& key) { typed.push_back(key); };
  Form->SetKeyPreview(true);
  for (uint32_t k : {uint32_t(VK_F10), uint32_t(VK_DOWN)}) {
    Desktop->KeyDown(k);
    Desktop->KeyUp(k);
  }
  Desktop->KeyDown(VK_RETURN);
  Desktop->TypeChar('\r', 0);
  Desktop->KeyUp(VK_RETURN);
  Application->ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"click &Open"}));
  EXPECT_TRUE(typed.empty());
}

// The bar in the menu colour with the captions' accelerators underlined; the item whose menu
// is open is sunken, and the one the keyboard selected raised.
TEST_F(MenuBarTest, TheBarLooksAsAClassicMenuBarDoes) {
  const std::vector<TRect> bar = BarItems();
  raster::Surface open, selected;
  Application->OnModalBegin = [&](TObject*) {
    Application->ProcessMessages();
    open = Desktop->SnapshotScreen();
    Desktop->KeyDown(VK_ESCAPE);
    Application->ProcessMessages();
    selected = Desktop->SnapshotScreen();
    Desktop->KeyDown(VK_ESCAPE);
  };
  Desktop->Click(Middle(bar[0]));
  Application->ProcessMessages();
  vcl::test::SaveTestPicture(open);
  const backend::Rect screen = Desktop->ScreenBounds();
  auto at = [&](const raster::Surface& shot, int x, int y) {
    return TColor(raster::PixelToRgb(raster::GetPixel(shot, x - screen.Left, y - screen.Top)));
  };
  const TRect file = bar[0], edit = bar[1];
  EXPECT_EQ(at(open, file.Left, file.Top), ColorToRGB(clBtnShadow));  // sunken
  EXPECT_EQ(at(open, file.Right - 1, file.Bottom - 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(at(selected, file.Left, file.Top), ColorToRGB(clBtnHighlight));  // raised
  EXPECT_EQ(at(selected, file.Right - 1, file.Bottom - 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(at(open, edit.Left, edit.Top), ColorToRGB(clMenu));
  // The E of Edit is underlined: a row of ink under it, and none under the rest of the caption.
  auto ink = [&](int y, int from, int to) {
    int dark = 0;
    for (int x = from; x < to; ++x) dark += (at(open, x, y) & 0xFF) < 0x40;
    return dark;
  };
  bool underlined = false;
  for (int y = edit.Top; y < edit.Bottom; ++y)
    underlined |= ink(y, edit.Left + 6, edit.Left + 11) >= 4 && ink(y, edit.Left + 13, edit.Right - 4) == 0;
  EXPECT_TRUE(underlined);
  EXPECT_EQ(Log, std::vector<std::string>{});
}

}  // namespace
