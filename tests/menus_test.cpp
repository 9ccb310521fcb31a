// Menus and their items: published lists, shortcuts through the form's key routing, checking
// rules, automatic popups, and a form file with menus, an icon and a border width that reads
// back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FormFixture.h"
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
  } cases[] = {
      {'S', {TShiftStateItem::ssCtrl}, 16467},
      {VK_RETURN, {TShiftStateItem::ssShift, TShiftStateItem::ssAlt}, 0xA00D},
      {0x74, {}, 0x74},
      {0x0141, {TShiftStateItem::ssCtrl}, scNone},  // not a virtual key
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCut(c.key, c.shift), c.expected) << c.key;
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

}  // namespace
