// Page controls, tab sheets and tab controls on the headless desktop: a form file with pages
// that reads and writes back unchanged, the events of a change and its refusal, the keys that
// turn pages, the focus leaving a page that hides, and the look of the tab strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/PngCodec.h"
#include "support/FormFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/FormFile.h"

using namespace vcl;

namespace {

const char* const kPagesForm = R"(object PagesForm: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 280
  Caption = 'Pages'
  Color = clBtnFace
  object PageControl1: TPageControl
    Left = 8
    Top = 8
    Width = 289
    Height = 193
    ActivePage = TabSheet2
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = '&General'
      object Edit1: TEdit
        Left = 8
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 0
        Text = 'one'
      end
    end
    object TabSheet2: TTabSheet
      Caption = '&Options'
      ImageIndex = 1
      object CheckBox1: TCheckBox
        Left = 8
        Top = 8
        Width = 97
        Height = 17
        Caption = 'Check'
        TabOrder = 0
      end
    end
    object TabSheet3: TTabSheet
      Caption = 'Hidden'
      ImageIndex = 2
      TabVisible = False
    end
  end
  object TabControl1: TTabControl
    Left = 8
    Top = 204
    Width = 289
    Height = 28
    MultiLine = True
    Style = tsFlatButtons
    TabHeight = 20
    TabOrder = 1
    Tabs.Strings = (
      'Red'
      'Green')
    TabIndex = 1
    TabWidth = 60
  end
end
)";

class TabControlsTest : public vcl::test::FormTest {
 protected:
  // A page control on the form with a sheet for each caption, each holding an edit; the
  // first page active.
  TPageControl* MakePages(std::initializer_list<const char*> captions) {
    auto* pages = Add<TPageControl>(Form, Bounds(8, 8, 280, 150));
    for (const char* caption : captions) {
      auto* sheet = new TTabSheet(Form);
      sheet->SetPageControl(pages);
      sheet->SetCaption(caption);
      auto* edit = Add<TEdit>(sheet, Bounds(8, 8, 100, 21));
      edit->SetName("Edit" + std::to_string(Form->ComponentCount()));
      edit->SetTabStop(true);
    }
    pages->SetActivePageIndex(0);
    return pages;
  }
  static TEdit* EditOn(TTabSheet* sheet) { return static_cast<TEdit*>(sheet->Controls(0)); }
  // Clicks a tab at its centre.
  void ClickTab(TCustomTabControl* tabs, int index) {
    const TRect r = tabs->TabRect(index);
    Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void SavePicture(const std::string& name) {
    if (const char* dir = std::getenv("VOG_TEST_PNG_DIR")) raster::SavePngFile(Snapshot(Form), std::string(dir) + "/" + name);
  }
};

// ---------------------------------------------------------------------------------------
// Form files

TEST_F(TabControlsTest, AFormFileWithPagesReadsItsActivePageAndWritesBackUnchanged) {
  auto* form = static_cast<TForm*>(ReadComponent(ParseFormText(kPagesForm)));
  auto* pages = static_cast<TPageControl*>(form->FindComponent("PageControl1"));
  ASSERT_EQ(pages->PageCount(), 3);
  auto* second = static_cast<TTabSheet*>(form->FindComponent("TabSheet2"));
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(pages->TabCount(), 2);  // the third tab is hidden
  EXPECT_EQ(pages->TabIndex(), 1);
  EXPECT_EQ(second->PageIndex(), 1);
  EXPECT_EQ(pages->Pages(2)->TabIndex(), -1);
  EXPECT_EQ(form->FindComponent("Edit1")->GetParentComponent(), pages->Pages(0));
  // Only the active page shows, placed inside the frame under the tabs.
  EXPECT_FALSE(pages->Pages(0)->Visible());
  EXPECT_TRUE(second->Visible());
  EXPECT_EQ(second->BoundsRect(), Rect(4, 24, 285, 189));
  auto* tabs = static_cast<TTabControl*>(form->FindComponent("TabControl1"));
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(tabs->TabRect(0), Rect(0, 0, 60, 20));  // buttons of the fixed size, from the edge
  EXPECT_EQ(tabs->TabRect(1), Rect(63, 0, 123, 20));
  // A tab index read before the tabs holds once they are read; one past them selects none.
  for (auto [index, expected] : {std::pair{"1", 1}, std::pair{"2", -1}}) {
    auto* read = static_cast<TTabControl*>(ReadComponent(ParseFormText(
        std::string("object T: TTabControl\n  TabIndex = ") + index + "\n  Tabs.Strings = (\n    'A'\n    'B')\nend\n")));
    EXPECT_EQ(read->TabIndex(), expected) << index;
    read->Free();
  }
  const std::string written = ComponentToText(form);
  const std::string expected = kPagesForm;
  EXPECT_EQ(written.substr(written.find("\n  object ")), expected.substr(expected.find("\n  object ")));
  form->Free();

  // A page that is not one of the control's is refused as its active page.
  std::string wrong = kPagesForm;
  wrong.replace(wrong.find("ActivePage = TabSheet2"), 22, "ActivePage = Edit1");
  EXPECT_THROW(ReadComponent(ParseFormText(wrong)), EReadError);
}

TEST(TabControlsPublishedTest, PropertiesFollowTheFrameworksOrder) {
  auto names = [](const TMetaClass& cls) {
    std::vector<std::string> list;
    for (auto& p : cls.Properties) list.push_back(p->Name);
    return list;
  };
  const std::vector<std::string> pageControl = {
      "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "ActivePage", "Align", "Anchors",
      "BiDiMode", "Constraints", "DockSite", "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "HotTrack",
      "Images", "MultiLine", "OwnerDraw", "ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu",
      "RaggedRight", "ScrollOpposite", "ShowHint", "Style", "TabHeight", "TabIndex", "TabOrder", "TabPosition",
      "TabStop", "TabWidth", "Visible", "OnChange", "OnChanging", "OnContextPopup", "OnDockDrop", "OnDockOver",
      "OnDragDrop", "OnDragOver", "OnDrawTab", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGetImageIndex",
      "OnGetSiteInfo", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag",
      "OnUnDock"};
  EXPECT_EQ(names(TPageControl::StaticClass()), pageControl);
  const std::vector<std::string> sheet = {
      "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "BorderWidth", "Caption", "DragMode",
      "Enabled", "Font", "Highlighted", "ImageIndex", "Constraints", "PageIndex", "ParentFont", "ParentShowHint",
      "PopupMenu", "ShowHint", "TabVisible", "Visible", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag",
      "OnEnter", "OnExit", "OnHide", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnShow",
      "OnStartDrag"};
  EXPECT_EQ(names(TTabSheet::StaticClass()), sheet);
  const std::vector<std::string> tabs = names(TTabControl::StaticClass());
  auto at = [&](const char* name) { return std::find(tabs.begin(), tabs.end(), name) - tabs.begin(); };
  EXPECT_EQ(at("MultiSelect"), at("MultiLine") + 1);
  EXPECT_EQ(at("TabIndex"), at("Tabs") + 1);
  EXPECT_EQ(at("TabWidth"), at("TabIndex") + 1);
}

// ---------------------------------------------------------------------------------------
// Changing pages

TEST_F(TabControlsTest, AClickAsksOnChangingThenSwitchesThenTellsOnChange) {
  TPageControl* pages = MakePages({"One", "Two", "Three"});
  std::vector<std::string> log;
  bool allow = true;
  pages->OnChanging = [&](TObject*, bool& allowChange) {
    log.push_back("changing from " + pages->ActivePage()->Caption());
    allowChange = allow;
  };
  pages->OnChange = [&](TObject*) { log.push_back("change to " + pages->ActivePage()->Caption()); };
  for (int i = 0; i < 3; ++i) {
    TTabSheet* sheet = pages->Pages(i);
    sheet->OnShow = [&log, sheet](TObject*) { log.push_back("show " + sheet->Caption()); };
    sheet->OnHide = [&log, sheet](TObject*) { log.push_back("hide " + sheet->Caption()); };
  }
  ClickTab(pages, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"changing from One", "show Three", "hide One", "change to Three"}));
  EXPECT_TRUE(pages->Focused());
  log.clear();
  allow = false;
  ClickTab(pages, 0);
  EXPECT_EQ(log, std::vector<std::string>{"changing from Three"});
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  // Clicking the selected tab, or setting the page in code, runs no events.
  log.clear();
  allow = true;
  ClickTab(pages, 2);
  pages->SetActivePageIndex(1);
  EXPECT_EQ(log, (std::vector<std::string>{"show Two", "hide Three"}));
  EXPECT_EQ(pages->IndexOfTabAt(1, 10), -1);
  EXPECT_EQ(pages->IndexOfTabAt(20, 60), -1);
}

TEST_F(TabControlsTest, KeysTurnThePagesFromAnywhereOnTheControl) {
  TPageControl* pages = MakePages({"&One", "&Two", "T&hree"});
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  EditOn(pages->Pages(0))->SetFocus();
  struct Step {
    uint32_t Modifiers;
    char Accelerator;  // typed with Alt instead of Tab when set
    int Page;
  };
  // Ctrl+Tab forward round the end, Ctrl+Shift+Tab back, Alt with a tab's accelerator.
  const Step steps[] = {{backend::ModCtrl, 0, 1}, {backend::ModCtrl, 0, 2},
                        {backend::ModCtrl, 0, 0}, {backend::ModCtrl | backend::ModShift, 0, 2},
                        {backend::ModAlt, 't', 1}, {backend::ModAlt, 'h', 2}};
  for (const Step& s : steps) {
    if (s.Accelerator) {
      Desktop->TypeChar(uint8_t(s.Accelerator), s.Modifiers);
      Application->ProcessMessages();
    } else {
      Press(VK_TAB, s.Modifiers);
    }
    EXPECT_EQ(pages->ActivePageIndex(), s.Page) << "after step " << (&s - steps);
  }
  EXPECT_EQ(changes, 6);
  // Arrows step the tabs while the control has the focus, stopping at the ends.
  pages->SetFocus();
  Press(VK_LEFT);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  // A hidden tab is passed over.
  pages->Pages(0)->SetTabVisible(false);
  Press(VK_TAB, backend::ModCtrl);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
}

TEST_F(TabControlsTest, TheFocusOnAPageThatHidesMovesToTheNewPageOrTheControl) {
  TPageControl* pages = MakePages({"One", "Two"});
  auto* empty = new TTabSheet(Form);
  empty->SetPageControl(pages);
  TEdit* first = EditOn(pages->Pages(0));
  first->SetFocus();
  Press(VK_TAB, backend::ModCtrl);
  EXPECT_TRUE(EditOn(pages->Pages(1))->Focused());
  // A page with nothing to focus leaves the focus on the control.
  pages->SelectNextPage(true);
  EXPECT_EQ(pages->ActivePage(), empty);
  EXPECT_TRUE(pages->Focused());
  // Controls of hidden pages take neither clicks nor the focus by Tab.
  pages->SetActivePageIndex(0);
  Press(VK_TAB);
  EXPECT_FALSE(EditOn(pages->Pages(1))->Focused());
  // The active page whose tab goes gives way to the one taking its place; so does one freed.
  pages->SetActivePageIndex(1);
  pages->Pages(1)->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), empty);
  empty->Free();
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
  EXPECT_EQ(pages->PageCount(), 2);
}

TEST_F(TabControlsTest, SheetsMoveBetweenPlacesAndControls) {
  TPageControl* pages = MakePages({"One", "Two", "Three"});
  TTabSheet* third = pages->Pages(2);
  third->SetPageIndex(0);
  EXPECT_EQ(pages->Pages(0), third);
  EXPECT_EQ(third->TabIndex(), 0);
  EXPECT_EQ(pages->TabIndex(), 1);  // the active page's tab moved along
  TPageControl* other = MakePages({"Alpha"});
  TTabSheet* active = pages->ActivePage();
  active->SetPageControl(other);
  EXPECT_EQ(active->Parent(), other);
  EXPECT_EQ(other->PageCount(), 2);
  EXPECT_FALSE(active->Visible());
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_NE(pages->ActivePage(), nullptr);
  EXPECT_TRUE(pages->ActivePage()->Visible());
}

// ---------------------------------------------------------------------------------------
// The look

TEST_F(TabControlsTest, TheSelectedTabStandsRaisedAndJoinsTheFrame) {
  TPageControl* pages = MakePages({"One", "&Two", "Three"});
  pages->SetActivePageIndex(1);
  Application->ProcessMessages();
  SavePicture("pages-top.png");
  const TRect selected = pages->TabRect(1), left = pages->TabRect(0);
  const TRect display = pages->DisplayRect();
  const int frameTop = display.Top - 4;
  EXPECT_EQ(selected.Top, left.Top - 2);  // raised by two pixels
  EXPECT_EQ(selected.Left, left.Right - 2);
  auto px = Pixels(pages);
  const TColor face = ColorToRGB(clBtnFace), white = ColorToRGB(clBtnHighlight);
  EXPECT_EQ(px.At(selected.Left, selected.Top + 5), white);    // its left edge
  EXPECT_EQ(px.At(selected.Left + 4, selected.Top), white);    // its top edge
  EXPECT_EQ(px.At(selected.Right - 1, selected.Top + 5), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(px.At(left.Left + 4, left.Top), white);            // the neighbour stands lower
  EXPECT_EQ(px.At(left.Left + 4, selected.Top), face);
  EXPECT_EQ(px.At(left.Left + 4, frameTop), white);            // the frame under other tabs
  EXPECT_EQ(px.At(selected.Left + 4, frameTop), face);         // open under the selected one
  EXPECT_EQ(px.At(pages->Width() - 1, frameTop + 10), ColorToRGB(cl3DDkShadow));
  // The caption is drawn within its tab, its accelerator underlined below the letters.
  EXPECT_FALSE(px.InkBounds(Rect(selected.Left + 3, selected.Top + 3, selected.Right - 3, selected.Bottom - 2), clBtnFace)
                   .IsEmpty());

  // Tabs at the bottom mirror the strip: the frame above them, the selected tab lowered.
  pages->SetTabPosition(TTabPosition::tpBottom);
  Application->ProcessMessages();
  SavePicture("pages-bottom.png");
  const TRect below = pages->TabRect(1), beside = pages->TabRect(0);
  EXPECT_EQ(below.Bottom, beside.Bottom + 2);
  EXPECT_GT(below.Top, pages->ActivePage()->BoundsRect().Bottom);
  px = Pixels(pages);
  EXPECT_EQ(px.At(below.Left + 4, below.Bottom - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(px.At(below.Left + 4, below.Top), face);  // joined to the frame

  // Side tabs stand in a column, their captions turned to read along it.
  for (TTabPosition side : {TTabPosition::tpLeft, TTabPosition::tpRight}) {
    pages->SetTabPosition(side);
    EXPECT_TRUE(pages->MultiLine());
    Application->ProcessMessages();
    SavePicture(side == TTabPosition::tpLeft ? "pages-left.png" : "pages-right.png");
    const TRect tab = pages->TabRect(0);
    EXPECT_GT(tab.Height(), tab.Width());
    const TRect ink = Pixels(pages).InkBounds(Rect(tab.Left + 3, tab.Top + 3, tab.Right - 3, tab.Bottom - 3), clBtnFace);
    EXPECT_GT(ink.Height(), ink.Width());
    EXPECT_EQ(side == TTabPosition::tpLeft, tab.Right <= pages->ActivePage()->Left());
  }
  pages->SetMultiLine(false);
  EXPECT_EQ(pages->TabPosition(), TTabPosition::tpTop);
}

TEST_F(TabControlsTest, TabsThatDoNotFitScrollOrWrapIntoRows) {
  TPageControl* pages = MakePages({"January", "February", "March", "April", "May", "June", "July"});
  Application->ProcessMessages();
  SavePicture("pages-scrolling.png");
  EXPECT_EQ(pages->RowCount(), 1);
  EXPECT_TRUE(pages->TabRect(6).IsEmpty());  // past the scroller
  TUpDown* scroller = nullptr;
  for (int i = 0; i < pages->ControlCount(); ++i)
    if (auto* u = dynamic_cast<TUpDown*>(pages->Controls(i))) scroller = u;
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(scroller->Visible());
  EXPECT_EQ(scroller->BoundsRect().Right, pages->Width());
  // Its right arrow scrolls the tabs by one; the form file keeps no scroller.
  Click(scroller, scroller->Width() - 4, scroller->Height() / 2);
  EXPECT_TRUE(pages->TabRect(0).IsEmpty());
  EXPECT_EQ(pages->IndexOfTabAt(pages->TabRect(1).Left + 4, pages->TabRect(1).Top + 4), 1);
  EXPECT_EQ(ComponentToText(Form).find("TUpDown"), std::string::npos);
  // Selecting a tab out of view scrolls it in.
  pages->SetActivePageIndex(6);
  EXPECT_FALSE(pages->TabRect(6).IsEmpty());
  EXPECT_LE(pages->TabRect(6).Right, scroller->Left());

  // In rows, the selected tab's row comes next to the page; full rows fill the strip.
  pages->SetMultiLine(true);
  Application->ProcessMessages();
  EXPECT_FALSE(scroller->Visible());
  ASSERT_GT(pages->RowCount(), 1);
  SavePicture("pages-rows.png");
  const TRect front = pages->TabRect(6);
  EXPECT_EQ(front.Bottom, pages->DisplayRect().Top - 4 + 2);
  pages->SetActivePageIndex(0);
  EXPECT_EQ(pages->TabRect(0).Bottom, pages->DisplayRect().Top - 4 + 2);
  EXPECT_EQ(pages->TabRect(6).Bottom, pages->TabRect(1).Top);
  EXPECT_EQ(pages->TabRect(5).Right, pages->Width() - 2);  // the first row stretched
}

TEST_F(TabControlsTest, ATabControlShowsItsStringsAsTabsWithImagesAndButtons) {
  auto* tabs = Add<TTabControl>(Form, Bounds(8, 8, 280, 120));
  for (const char* t : {"Red", "Green", "Blue"}) tabs->Tabs()->Add(t);
  EXPECT_EQ(tabs->TabIndex(), -1);
  int changes = 0;
  tabs->OnChange = [&](TObject*) { ++changes; };
  ClickTab(tabs, 1);
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  tabs->Tabs()->Delete(2);
  tabs->Tabs()->Delete(1);
  EXPECT_EQ(tabs->TabIndex(), -1);
  tabs->Tabs()->Add("Blue");
  tabs->SetTabIndex(0);

  // Images come before the captions, and widen the tabs.
  const int plain = tabs->TabRect(1).Width();
  auto* images = new TImageList(Form);
  TBitmap strip;
  strip.SetSize(32, 16);
  strip.Canvas()->Brush()->SetColor(clRed);
  strip.Canvas()->FillRect(Rect(0, 0, 32, 16));
  images->AddMasked(&strip, clWhite);
  tabs->SetImages(images);
  EXPECT_EQ(tabs->TabRect(1).Width(), plain + 16 + 3);
  auto px = Pixels(tabs);
  const TRect second = tabs->TabRect(1);
  EXPECT_EQ(px.InkBounds(second, clBtnFace).IsEmpty(), false);
  int redLeft = -1;
  for (int x = second.Left; x < second.Right && redLeft < 0; ++x)
    if (px.At(x, (second.Top + second.Bottom) / 2) == ColorToRGB(clRed)) redLeft = x;
  EXPECT_EQ(redLeft, second.Left + 6);
  SavePicture("tabs-images.png");
  images->Free();
  EXPECT_EQ(tabs->Images(), nullptr);

  // Buttons: the selected one pushed in, no frame round the display area.
  tabs->SetStyle(TTabStyle::tsButtons);
  Application->ProcessMessages();
  SavePicture("tabs-buttons.png");
  px = Pixels(tabs);
  const TRect pushed = tabs->TabRect(0), raised = tabs->TabRect(1);
  EXPECT_EQ(px.At(pushed.Left, pushed.Top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(px.At(raised.Right - 1, raised.Bottom - 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(tabs->DisplayRect().Left, 0);

  // Owner-drawn tabs leave their inside to OnDrawTab; hot tracking colours the tab under the
  // mouse.
  std::vector<std::string> drawn;
  tabs->OnDrawTab = [&](TCustomTabControl* control, int index, const TRect& rect, bool active) {
    drawn.push_back(std::to_string(index) + (active ? " active" : ""));
    control->Canvas()->Brush()->SetColor(clLime);
    control->Canvas()->FillRect(rect);
  };
  tabs->SetOwnerDraw(true);
  Application->ProcessMessages();
  EXPECT_EQ(drawn, (std::vector<std::string>{"1", "0 active"}));
  const TRect owned = tabs->TabRect(1);
  EXPECT_EQ(Pixels(tabs).At((owned.Left + owned.Right) / 2, (owned.Top + owned.Bottom) / 2), ColorToRGB(clLime));
  tabs->SetOwnerDraw(false);
  tabs->SetHotTrack(true);
  Move(tabs, owned.Left + 4, owned.Top + 4);
  Application->ProcessMessages();
  px = Pixels(tabs);
  bool blue = false;  // the caption's smoothed edges mix the hot colour, navy, with the face
  for (int y = owned.Top; y < owned.Bottom && !blue; ++y)
    for (int x = owned.Left; x < owned.Right && !blue; ++x) {
      const TColor c = px.At(x, y);
      blue = ((c >> 16) & 0xFF) > (c & 0xFF) + 0x40;
    }
  EXPECT_TRUE(blue);
}

}  // namespace
