// The button box's model and layout: the template and the settings push, items with their
// buttons and unique names, copies of whole collections, popup menus that go, the
// lifetime of the buttons, the column layout and its groups, and form files.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vcl/Forms.h"
#include "vogButtonBox.h"

using namespace vcl;
using namespace vog;

namespace {

class ButtonBoxTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    RegisterClass(TvogButtonBox::StaticClass());
    Form = NewForm();
    Box = NewBox(Form);
  }
  void TearDown() override {
    vcl::Free(Form);
    DesktopTest::TearDown();
  }
  static TForm* NewForm() {
    auto* form = new TForm(nullptr);
    form->SetName("Form");
    return form;
  }
  static TvogButtonBox* NewBox(TForm* form) {
    auto* box = new TvogButtonBox(form);
    box->SetName("Box");
    box->SetParent(form);
    return box;
  }
  // An item captioned `caption`, with sub-items captioned caption1, caption2, ...
  static TvogButtonItem* AddItem(TvogButtonCollection* buttons, const std::string& caption, int subs = 0) {
    TvogButtonItem* item = buttons->Add();
    item->ButtonSettings()->SetCaption(caption);
    for (int k = 1; k <= subs; ++k) AddItem(item->Buttons(), caption + std::to_string(k));
    return item;
  }
  TvogButtonItem* Top(int i) const { return Box->Buttons()->GetItem(i); }
  TvogButtonItem* Sub(int i, int k) const { return Top(i)->Buttons()->GetItem(k); }
  static TPoint Pos(const TvogButtonItem* item) { return {item->Button()->Left(), item->Button()->Top()}; }
  // The names of the box's buttons in tree order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < Box->Buttons()->Count(); ++i) {
      names.push_back(Top(i)->Button()->Name());
      for (int k = 0; k < Top(i)->Buttons()->Count(); ++k) names.push_back(Sub(i, k)->Button()->Name());
    }
    return names;
  }
  // Counts the settings pushes of the box's items in Pushes.
  void CountPushes() {
    Pushes = 0;
    Box->Buttons()->OnItemUpdate = [this](TvogButtonItem*) { ++Pushes; };
  }

  TForm* Form = nullptr;
  TvogButtonBox* Box = nullptr;
  int Pushes = 0;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---------------------------------------------------------------------------------------
// Template and settings

TEST_F(ButtonBoxTest, ANewItemStartsFromTheStreamingDefaultsAndStreamsOnlyItsDescription) {
  TvogButtonItem* item = Box->Buttons()->Add();
  TvogButton* b = item->Button();
  EXPECT_EQ(b->Owner(), Box);
  EXPECT_EQ(b->Parent(), Box);
  EXPECT_EQ(item->ButtonSettings()->Description(), b->Name());
  EXPECT_EQ(b->FlatState(), TFlatState::fsSuperFlat);  // the box's look, not the button's own default
  EXPECT_EQ(b->Width(), 75);
  EXPECT_EQ(b->Height(), 25);
  EXPECT_TRUE(b->TransferMouseClicks());
  std::string text = ComponentToText(Form);
  text = text.substr(text.find("object Box"));
  EXPECT_TRUE(Contains(text, "ButtonSettings.Description = 'vogButton1'")) << text;
  for (const char* absent : {"ButtonTemplate", "ButtonSettings.Height", "ButtonSettings.Font", "Spacing", "Color"})
    EXPECT_FALSE(Contains(text, absent)) << absent << "\n" << text;
}

TEST_F(ButtonBoxTest, TheTemplateSeedsOnlyItemsMadeAfterIt) {
  TvogButtonItem* before = AddItem(Box->Buttons(), "A");
  Box->ButtonTemplate()->SetHeight(40);
  Box->ButtonTemplate()->SetFlatState(TFlatState::fsFlat);
  Box->ButtonTemplate()->Font()->SetColor(clRed);
  EXPECT_EQ(before->Button()->Height(), 25);
  EXPECT_EQ(before->Button()->FlatState(), TFlatState::fsSuperFlat);
  EXPECT_FALSE(before->ButtonSettings()->IsFontStored());
  TvogButtonItem* after = AddItem(Box->Buttons(), "B");
  EXPECT_EQ(after->ButtonSettings()->Height(), 40);
  EXPECT_EQ(after->Button()->Height(), 40);
  EXPECT_EQ(after->Button()->FlatState(), TFlatState::fsFlat);
  EXPECT_EQ(after->Button()->Font()->Color(), clRed);
  EXPECT_TRUE(after->ButtonSettings()->IsFontStored());
}

TEST_F(ButtonBoxTest, SettersIgnoreOutOfRangeValuesWithoutPushing) {
  TvogButtonSettings* s = AddItem(Box->Buttons(), "A")->ButtonSettings();
  CountPushes();
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<int()> get;
    int expected;
    int pushes;
  } cases[] = {
      {"Height -5", [&] { s->SetHeight(-5); }, [&] { return s->Height(); }, 25, 0},
      {"Width -1", [&] { s->SetWidth(-1); }, [&] { return s->Width(); }, 75, 0},
      {"Margin -2", [&] { s->SetMargin(-2); }, [&] { return s->Margin(); }, -1, 0},
      {"Margin 3", [&] { s->SetMargin(3); }, [&] { return s->Margin(); }, 3, 1},
      {"Margin back to -1", [&] { s->SetMargin(-1); }, [&] { return s->Margin(); }, -1, 1},
      {"Margin -2 again", [&] { s->SetMargin(-2); }, [&] { return s->Margin(); }, -1, 0},
      {"Spacing -7 (no bound)", [&] { s->SetSpacing(-7); }, [&] { return s->Spacing(); }, -7, 1},
      {"Height unchanged", [&] { s->SetHeight(25); }, [&] { return s->Height(); }, 25, 0},
  };
  for (auto& c : cases) {
    Pushes = 0;
    c.set();
    EXPECT_EQ(c.get(), c.expected) << c.what;
    EXPECT_EQ(Pushes, c.pushes) << c.what;
  }
  EXPECT_EQ(s->Button->Margin(), -1);
  EXPECT_EQ(s->Button->Spacing(), -7);
}

TEST_F(ButtonBoxTest, DescriptionPushesAndPopupMenuWaitsForTheNextPush) {
  TvogButtonItem* item = AddItem(Box->Buttons(), "A");
  std::vector<TvogButtonItem*> updated;
  Box->Buttons()->OnItemUpdate = [&](TvogButtonItem* i) { updated.push_back(i); };
  item->ButtonSettings()->SetDescription("First");
  EXPECT_EQ(updated, std::vector<TvogButtonItem*>{item});
  EXPECT_NE(item->Button()->Name(), "First");

  auto* menu = new TPopupMenu(Form);
  item->ButtonSettings()->SetPopupMenu(menu);
  EXPECT_EQ(updated.size(), 1u);
  EXPECT_EQ(item->Button()->PopupMenu(), nullptr);
  item->ButtonSettings()->SetHint("hint");
  EXPECT_EQ(item->Button()->PopupMenu(), menu);
  EXPECT_EQ(item->Button()->Hint(), "hint");
}

TEST_F(ButtonBoxTest, AGlyphOfSquareCellsSetsNumGlyphs) {
  TvogButtonSettings* s = AddItem(Box->Buttons(), "A")->ButtonSettings();
  struct Case {
    int width, height, expected;
  } cases[] = {{64, 16, 4}, {96, 16, 1}, {32, 16, 2}, {50, 16, 2}, {0, 0, 2}};
  for (auto c : cases) {
    TBitmap glyph;
    glyph.SetSize(c.width, c.height);
    s->SetGlyph(&glyph);
    EXPECT_EQ(s->NumGlyphs(), c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(s->Button->NumGlyphs(), c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(s->Button->Glyph()->Width(), c.width);
  }
}

TEST_F(ButtonBoxTest, TheTemplateFontIsStreamedOnceItChangedEvenWhenSetBack) {
  auto fontLines = [&] { return Contains(ComponentToText(Form), "ButtonTemplate.Font."); };
  EXPECT_FALSE(fontLines());
  TFont defaults;
  Box->ButtonTemplate()->SetFont(&defaults);  // equal: no change reported
  EXPECT_FALSE(Box->ButtonTemplate()->IsFontStored());
  Box->ButtonTemplate()->Font()->SetHeight(-20);
  Box->ButtonTemplate()->SetFont(&defaults);
  EXPECT_TRUE(Box->ButtonTemplate()->IsFontStored());
  EXPECT_TRUE(fontLines());
}

TEST_F(ButtonBoxTest, InDesignModeDownIsStoredButTheEditorKeepsTheButtonsState) {
  Box->SetDesigning(true);
  TvogButtonItem* item = AddItem(Box->Buttons(), "A");
  TvogButton* b = item->Button();
  EXPECT_EQ(b->GroupIndex(), 1);
  EXPECT_TRUE(b->AllowAllUp());
  item->ButtonSettings()->SetDown(true);
  EXPECT_TRUE(item->ButtonSettings()->Down());
  EXPECT_FALSE(b->Down());
  b->SetDown(true);  // the editor's selection
  item->ButtonSettings()->SetDown(false);
  item->ButtonSettings()->SetCaption("B");
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->Caption(), "B");
}

// ---------------------------------------------------------------------------------------
// Names

TEST_F(ButtonBoxTest, ButtonsTakeTheLowestFreeNumberOnTheForm) {
  for (int i = 0; i < 3; ++i) Box->Buttons()->Add();
  EXPECT_EQ(Names(), (std::vector<std::string>{"vogButton1", "vogButton2", "vogButton3"}));
  Box->Buttons()->Delete(1);
  TvogButtonItem* added = AddItem(Top(0)->Buttons(), "S");
  EXPECT_EQ(added->Button()->Name(), "vogButton2");
  EXPECT_EQ(added->ButtonSettings()->Description(), "vogButton2");
}

TEST_F(ButtonBoxTest, FormComponentsTakeNamesComparedExactly) {
  struct Case {
    const char* formComponent;
    const char* firstButton;
  } cases[] = {{"vogButton1", "vogButton2"}, {"VOGBUTTON1", "vogButton1"}};
  for (auto c : cases) {
    TForm* form = NewForm();
    (new TComponent(form))->SetName(c.formComponent);
    TvogButtonBox* box = NewBox(form);
    EXPECT_EQ(box->Buttons()->Add()->Button()->Name(), c.firstButton) << c.formComponent;
    form->Free();
  }
}

TEST_F(ButtonBoxTest, ABoxOffAnyFormNamesItsButtonsAmongItsOwn) {
  auto* box = new TvogButtonBox(nullptr);
  for (int i = 0; i < 2; ++i) AddItem(box->Buttons(), "A", 1);
  std::vector<std::string> names;
  for (int i = 0; i < box->ComponentCount(); ++i) names.push_back(box->Components(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"vogButton1", "vogButton2", "vogButton3", "vogButton4"}));
  box->Free();
}

TEST(ButtonNameTest, TheSearchCoversNestedControlsAndWhatTheyOwn) {
  TWinControl root(nullptr);
  auto* panel = new TWinControl(nullptr);
  panel->SetParent(&root);
  (new TComponent(panel))->SetName("vogButton1");
  auto* inner = new TWinControl(nullptr);
  inner->SetParent(panel);
  inner->SetName("vogButton2");
  EXPECT_FALSE(NameIsFree(&root, "vogButton1"));
  EXPECT_FALSE(NameIsFree(&root, "vogButton2"));
  EXPECT_TRUE(NameIsFree(&root, "VOGBUTTON1"));
  EXPECT_EQ(UniqueButtonName("vogButton", &root), "vogButton3");
}

// ---------------------------------------------------------------------------------------
// Lifetime

TEST_F(ButtonBoxTest, DeletingAnItemFreesItsButtonAndSubButtonsAndTheBoxFreesTheRestOnce) {
  const int before = ButtonCount;
  AddItem(Box->Buttons(), "A", 2);
  AddItem(Box->Buttons(), "B", 1);
  EXPECT_EQ(ButtonCount, before + 5);
  Box->Buttons()->Delete(0);
  EXPECT_EQ(ButtonCount, before + 2);
  EXPECT_EQ(Box->ControlCount(), 2);
  EXPECT_EQ(Box->ComponentCount(), 2);
  EXPECT_EQ(Pos(Top(0)), (TPoint{5, 5}));  // laid out again
  AddItem(Box->Buttons(), "C", 3);
  Box->Free();
  Box = nullptr;
  EXPECT_EQ(ButtonCount, before);
}

TEST_F(ButtonBoxTest, AnItemOutsideAButtonCollectionIsRefused) {
  TCollection plain(TvogButtonItem::StaticClass());
  const int before = ButtonCount;
  EXPECT_THROW(plain.Add(), EInvalidOperation);
  EXPECT_EQ(plain.Count(), 0);
  EXPECT_EQ(ButtonCount, before);
}

// ---------------------------------------------------------------------------------------
// Copies of whole collections

TEST_F(ButtonBoxTest, CopyingACollectionGivesItemsEqualInWhatIsStreamed) {
  auto* menu = new TPopupMenu(Form);
  menu->SetName("Menu");
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 2);
  a->ButtonSettings()->SetDescription("First");
  a->ButtonSettings()->SetPopupMenu(menu);
  Sub(0, 1)->ButtonSettings()->SetHeight(30);
  AddItem(Box->Buttons(), "B");

  TForm* other = NewForm();
  auto* otherMenu = new TPopupMenu(other);
  otherMenu->SetName("Menu");
  TvogButtonBox* copy = NewBox(other);
  AddItem(copy->Buttons(), "old", 1);
  copy->SetButtons(Box->Buttons());
  ASSERT_EQ(copy->Buttons()->Count(), 2);
  EXPECT_EQ(copy->Buttons()->GetItem(0)->Buttons()->GetItem(1)->Button()->Height(), 30);
  EXPECT_EQ(copy->Buttons()->GetItem(0)->ButtonSettings()->PopupMenu(), menu);
  // The same reference as its own form would write it.
  copy->Buttons()->GetItem(0)->ButtonSettings()->SetPopupMenu(otherMenu);
  EXPECT_EQ(ComponentToText(other), ComponentToText(Form));
  other->Free();
}

TEST_F(ButtonBoxTest, ACollectionIsNotCopiedIntoAPartOfItself) {
  AddItem(Box->Buttons(), "A", 2);
  const std::string before = ComponentToText(Form);
  Box->SetButtons(Box->Buttons());
  EXPECT_EQ(ComponentToText(Form), before);
  EXPECT_THROW(Box->SetButtons(Top(0)->Buttons()), EInvalidOperation);
  EXPECT_THROW(Sub(0, 0)->Assign(Top(0)), EInvalidOperation);
  EXPECT_THROW(Top(0)->Assign(Sub(0, 1)), EInvalidOperation);
  EXPECT_EQ(ComponentToText(Form), before);
  EXPECT_THROW(Top(0)->Assign(Box->ButtonTemplate()), EConvertError);
}

// ---------------------------------------------------------------------------------------
// Popup menus

TEST_F(ButtonBoxTest, AMenuThatGoesIsClearedFromEveryItemWhereverItLived) {
  TForm* elsewhere = NewForm();
  auto* local = new TPopupMenu(Form);
  auto* foreign = new TPopupMenu(elsewhere);
  AddItem(Box->Buttons(), "A", 2);
  AddItem(Box->Buttons(), "B", 1);
  std::vector<TvogButtonItem*> items{Top(0), Sub(0, 0), Sub(0, 1), Top(1), Sub(1, 0)};
  for (TPopupMenu* menu : {local, foreign}) {
    for (TvogButtonItem* item : items) {
      item->ButtonSettings()->SetPopupMenu(menu);
      item->ButtonSettings()->Changed();
      EXPECT_EQ(item->Button()->PopupMenu(), menu);
    }
    menu->Free();
    for (TvogButtonItem* item : items) {
      EXPECT_EQ(item->ButtonSettings()->PopupMenu(), nullptr);
      EXPECT_EQ(item->Button()->PopupMenu(), nullptr);
    }
  }
  elsewhere->Free();
}

// Form files may nest items below the second level; a menu that goes is cleared there too.
TEST_F(ButtonBoxTest, AMenuThatGoesIsClearedFromItemsBelowTheSecondLevel) {
  TComponent* read = ReadComponentFile(std::string(VOG_TEST_DATA) + "/forms/popup_menu_third_level.dfm");
  auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box1"));
  ASSERT_NE(box, nullptr);
  TvogButtonSettings* deepest = box->Buttons()->GetItem(0)->Buttons()->GetItem(0)->Buttons()->GetItem(0)->ButtonSettings();
  ASSERT_EQ(deepest->PopupMenu(), read->FindComponent("Menu1"));
  read->FindComponent("Menu1")->Free();
  EXPECT_EQ(deepest->PopupMenu(), nullptr);
  read->Free();
}

// A collection set twice frees the items of the first; their references are not resolved.
TEST_F(ButtonBoxTest, AFileThatSetsTheCollectionTwiceKeepsOnlyTheSecond) {
  TComponent* read = ReadComponentFile(std::string(VOG_TEST_DATA) + "/forms/collection_read_twice.dfm");
  auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box1"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Buttons()->Count(), 1);
  EXPECT_EQ(box->Buttons()->GetItem(0)->ButtonSettings()->PopupMenu(), nullptr);
  read->Free();
}

// ---------------------------------------------------------------------------------------
// Layout

TEST_F(ButtonBoxTest, TopLevelButtonsStandInAColumnAndKeepTheirSlotWhenHidden) {
  for (const char* c : {"A", "B", "C"}) AddItem(Box->Buttons(), c, 2);
  EXPECT_EQ(Pos(Top(0)), (TPoint{5, 5}));
  EXPECT_EQ(Pos(Top(1)), (TPoint{5, 35}));
  EXPECT_EQ(Pos(Top(2)), (TPoint{5, 65}));
  EXPECT_FALSE(Sub(0, 0)->Button()->Visible());
  Top(1)->ButtonSettings()->SetVisible(false);
  EXPECT_FALSE(Top(1)->Button()->Visible());
  EXPECT_EQ(Pos(Top(2)), (TPoint{5, 65}));
}

TEST_F(ButtonBoxTest, ADownButtonGetsRoomForItsSubButtonsWithoutShowingThem) {
  for (const char* c : {"A", "B", "C"}) AddItem(Box->Buttons(), c, 2);
  Top(0)->ButtonSettings()->SetDown(true);
  ASSERT_TRUE(Top(0)->Button()->Down());
  const TPoint expected[] = {{5, 5}, {10, 35}, {10, 65}, {5, 95}, {5, 125}};
  const TvogButtonItem* items[] = {Top(0), Sub(0, 0), Sub(0, 1), Top(1), Top(2)};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Pos(items[n]), expected[n]) << n;
  EXPECT_FALSE(Sub(0, 0)->Button()->Visible());

  Box->SetIndent(20);
  EXPECT_EQ(Pos(Sub(0, 1)), (TPoint{25, 65}));
  EXPECT_EQ(Pos(Top(1)), (TPoint{5, 95}));
  Box->SetScrollStep(7);
  Box->SetScrollStep(0);
  EXPECT_EQ(Box->ScrollStep(), 7);
  EXPECT_EQ(Pos(Sub(0, 1)), (TPoint{25, 65}));
  Box->SetIndent(5);

  Box->SetHeight(100);
  Box->VertScrollBar()->SetPosition(20);
  ASSERT_EQ(Box->VertScrollBar()->Position(), 20);
  Box->Buttons()->Update(nullptr);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Pos(items[n]), (TPoint{expected[n].X, expected[n].Y - 20})) << n;
}

// The editor reorders a branch and drags a sub-item out to the top level: the buttons stand
// as a layout of the whole box puts them.
TEST_F(ButtonBoxTest, ItemsMovedWithinAndBetweenCollectionsAreLaidOutAgain) {
  for (const char* c : {"A", "B", "C"}) AddItem(Box->Buttons(), c, 2);
  Top(0)->ButtonSettings()->SetDown(true);
  TvogButtonItem* a1 = Sub(0, 0);
  TvogButtonItem* a2 = Sub(0, 1);
  a2->SetIndex(0);
  EXPECT_EQ(Pos(a2), (TPoint{10, 35}));
  EXPECT_EQ(Pos(a1), (TPoint{10, 65}));
  a2->SetCollection(Box->Buttons());
  const TPoint expected[] = {{5, 5}, {10, 35}, {5, 65}, {5, 95}, {5, 125}};
  const TvogButtonItem* items[] = {Top(0), a1, Top(1), Top(2), a2};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Pos(items[n]), expected[n]) << n;
  EXPECT_EQ(a2->Button()->GroupIndex(), 1);
}

TEST_F(ButtonBoxTest, InDesignModeEveryBranchIsPlacedAndNoGroupsAreGiven) {
  Box->SetDesigning(true);
  AddItem(Box->Buttons(), "A", 2);
  AddItem(Box->Buttons(), "B", 1);
  AddItem(Box->Buttons(), "C");
  const TPoint expected[] = {{5, 5}, {10, 35}, {10, 65}, {5, 95}, {10, 125}, {5, 155}};
  const TvogButtonItem* items[] = {Top(0), Sub(0, 0), Sub(0, 1), Top(1), Sub(1, 0), Top(2)};
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(Pos(items[n]), expected[n]) << n;
    EXPECT_EQ(items[n]->Button()->GroupIndex(), 1) << n;
  }
}

TEST_F(ButtonBoxTest, TopLevelButtonsShareGroupOneAndEachBranchAGroupOfItsOwn) {
  for (const char* c : {"A", "B", "C"}) AddItem(Box->Buttons(), c, 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Top(i)->Button()->GroupIndex(), 1);
    EXPECT_TRUE(Top(i)->Button()->AllowAllUp());
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(Sub(i, k)->Button()->GroupIndex(), (i + 1) * 100);
      EXPECT_TRUE(Sub(i, k)->Button()->AllowAllUp());
    }
  }
}

// A control of the application's own in the box hears every button announce the group it
// joins and its all-up, as a button's group broadcasts tell every control of its parent.
TEST_F(ButtonBoxTest, AControlOfItsOwnInTheBoxHearsEveryButtonJoinItsGroup) {
  struct Listener : TGraphicControl {
    using TGraphicControl::TGraphicControl;
    void Dispatch(TMessage& m) override {
      if (m.Msg == CM_BUTTONPRESSED) Groups.push_back(int(m.WParam));
      TGraphicControl::Dispatch(m);
    }
    std::vector<int> Groups;
  };
  AddItem(Box->Buttons(), "A", 1);
  auto* listener = new Listener(Form);
  listener->SetParent(Box);
  for (const char* c : {"B", "C"}) AddItem(Box->Buttons(), c, 1);
  EXPECT_EQ(listener->Groups, (std::vector<int>{1, 1, 200, 200, 1, 1, 300, 300}));
}

TEST_F(ButtonBoxTest, GetButtonItemFindsBothLevels) {
  AddItem(Box->Buttons(), "A", 1);
  AddItem(Box->Buttons(), "B", 2);
  TvogButton foreign(nullptr);
  struct Case {
    const TvogButton* button;
    TvogButtonItem* item;
    TvogButtonItem* parent;
  } cases[] = {{Top(1)->Button(), Top(1), nullptr},
               {Sub(1, 1)->Button(), Sub(1, 1), Top(1)},
               {Sub(0, 0)->Button(), Sub(0, 0), Top(0)},
               {&foreign, nullptr, nullptr}};
  for (auto c : cases) {
    TvogButtonItem* item = Top(0);
    TvogButtonItem* parent = Top(0);
    Box->GetButtonItem(c.button, item, parent);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(parent, c.parent);
  }
}

TEST_F(ButtonBoxTest, ScrollBarsAnswerTheHitTestInDesignMode) {
  Box->SetBounds(0, 0, 145, 60);
  for (const char* c : {"A", "B", "C"}) AddItem(Box->Buttons(), c);
  Box->SetDesigning(true);
  ASSERT_TRUE(Box->VertScrollBar()->IsScrollBarVisible());
  TPoint bar = Box->ClientToScreen({Box->ClientWidth() + 4, 30});
  TPoint client = Box->ClientToScreen({10, 10});
  EXPECT_EQ(Box->Perform(WM_NCHITTEST, 0, MakeLParam(bar.X, bar.Y)), HTVSCROLL);
  EXPECT_EQ(Box->Perform(WM_NCHITTEST, 0, MakeLParam(client.X, client.Y)), HTCLIENT);
}

// ---------------------------------------------------------------------------------------
// Form files

TEST_F(ButtonBoxTest, AFormWithABoxReadsBackToTheSameText) {
  Box->ButtonTemplate()->SetHeight(30);
  TvogButtonItem* a = AddItem(Box->Buttons(), "A", 2);
  TBitmap glyph;
  glyph.SetSize(32, 16);
  a->ButtonSettings()->SetGlyph(&glyph);
  Sub(0, 1)->ButtonSettings()->SetHint("second");
  AddItem(Box->Buttons(), "B");
  Box->SetScrollStep(7);
  Box->SetColor(clRed);
  const std::string text = ComponentToText(Form);
  EXPECT_FALSE(Contains(text, "object vogButton")) << text;
  EXPECT_TRUE(Contains(text, "ButtonSettings.NumGlyphs = 2")) << text;

  TComponent* read = ReadComponent(ParseFormText(text));
  EXPECT_EQ(ComponentToText(read), text);
  auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Buttons()->GetItem(0)->Button()->Caption(), "A");
  EXPECT_EQ(box->Buttons()->GetItem(0)->Button()->NumGlyphs(), 2);
  EXPECT_EQ(box->Buttons()->GetItem(1)->Button()->Top(), 40);
  read->Free();
}

// A new box is clWindow on a grey form, and a form file gives back whatever colour it had.
TEST_F(ButtonBoxTest, ANewBoxIsWindowColouredAndEveryColourSurvivesARoundTrip) {
  Form->SetColor(clBtnFace);
  auto* fresh = new TvogButtonBox(Form);
  fresh->SetParent(Form);
  EXPECT_EQ(fresh->Color(), clWindow);
  fresh->Free();
  for (TColor color : {clWindow, clBtnFace, clRed, TColor(0x00123456)}) {
    SCOPED_TRACE(color);
    Box->SetColor(color);
    TComponent* read = ReadComponent(ParseFormText(ComponentToText(Form)));
    auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Color(), color);
    read->Free();
  }
}

// An item's Description starts as its button's name, so an empty one is written too and reads back empty.
TEST_F(ButtonBoxTest, EveryDescriptionSurvivesARoundTrip) {
  TvogButtonItem* item = AddItem(Box->Buttons(), "A");
  for (const char* description : {"", " ", "vogButton1", "File menu"}) {
    SCOPED_TRACE(description);
    item->ButtonSettings()->SetDescription(description);
    TComponent* read = ReadComponent(ParseFormText(ComponentToText(Form)));
    auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Buttons()->GetItem(0)->ButtonSettings()->Description(), description);
    read->Free();
  }
}

TEST_F(ButtonBoxTest, AHandWrittenFormWithABoxLoads) {
  const char* text = R"(object Form: TForm
  object Box: TvogButtonBox
    Left = 8
    Top = 8
    Buttons = <
      item
        ButtonSettings.Caption = 'A'
        ButtonSettings.Description = 'A'
        Buttons = <
          item
            ButtonSettings.Caption = 'A1'
            ButtonSettings.Description = 'A1'
          end>
      end
      item
        ButtonSettings.Caption = 'B'
        ButtonSettings.Description = 'B'
      end>
    ButtonTemplate.Height = 40
    Spacing = 10
  end
end
)";
  TComponent* read = ReadComponent(ParseFormText(text));
  auto* box = static_cast<TvogButtonBox*>(read->FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  TvogButtonItem* a = box->Buttons()->GetItem(0);
  TvogButtonItem* a1 = a->Buttons()->GetItem(0);
  TvogButtonItem* b = box->Buttons()->GetItem(1);
  EXPECT_EQ(a->ButtonSettings()->Description(), "A");
  EXPECT_EQ(a1->Button()->Caption(), "A1");
  // Items are read before the template: they keep the template class's own values.
  EXPECT_EQ(a->Button()->Height(), 25);
  EXPECT_EQ(box->ButtonTemplate()->Height(), 40);
  EXPECT_EQ((TPoint{b->Button()->Left(), b->Button()->Top()}), (TPoint{5, 45}));
  EXPECT_FALSE(a1->Button()->Visible());
  EXPECT_EQ(a1->Button()->GroupIndex(), 100);
  EXPECT_EQ((std::vector<std::string>{a->Button()->Name(), a1->Button()->Name(), b->Button()->Name()}),
            (std::vector<std::string>{"vogButton1", "vogButton2", "vogButton3"}));
  read->Free();
}

}  // namespace
