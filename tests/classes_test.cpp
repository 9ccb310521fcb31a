// The component model: ownership, names, notifications, destruction order, collections,
// lists and bit sets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vcl/Classes.h"

using namespace vcl;

namespace {

std::vector<std::string> gLog;

// Records the notices it hears and what it sees while its own destruction runs.
class TProbe : public TComponent {
  VCL_CLASS(TProbe, TComponent)
 public:
  explicit TProbe(TComponent* owner) : TComponent(owner) {}
  ~TProbe() override {
    gLog.push_back("destroy " + Name() + (IsDestroying() ? " destroying" : " whole"));
  }
  TComponent* Watched = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove) {
      gLog.push_back(Name() + " hears removal of " + component->Name());
      if (component == Watched) Watched = nullptr;
    }
  }
  void Destroying() override {
    TComponent::Destroying();
    gLog.push_back("destroying " + Name() + (Owner() ? " owned" : " unowned"));
  }
};
VCL_CLASS_INFO(TProbe) {}

class TItem : public TCollectionItem {
  VCL_CLASS(TItem, TCollectionItem)
 public:
  explicit TItem(TCollection* c) : TCollectionItem(c) {}
  int Value = 0;
  void Assign(const TPersistent* source) override {
    if (auto* other = dynamic_cast<const TItem*>(source)) {
      Value = other->Value;
      return;
    }
    TCollectionItem::Assign(source);
  }
};
VCL_CLASS_INFO(TItem) {}

class TPlainItem : public TCollectionItem {
  VCL_CLASS(TPlainItem, TCollectionItem)
 public:
  explicit TPlainItem(TCollection* c) : TCollectionItem(c) {}
};
VCL_CLASS_INFO(TPlainItem) {}

class TCountingCollection : public TCollection {
  VCL_CLASS(TCountingCollection, TCollection)
 public:
  explicit TCountingCollection(const TMetaClass& itemClass = TItem::StaticClass()) : TCollection(itemClass) {}
  ~TCountingCollection() override { Destroyed = true; }
  void Update(TCollectionItem* item) override {
    ASSERT_FALSE(Destroyed);
    Updates.push_back(item);
  }
  std::vector<TCollectionItem*> Updates;
  bool Destroyed = false;
};
VCL_CLASS_INFO(TCountingCollection) {}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
};

TEST_F(ComponentTest, FreeingAnOwnerFreesEachOwnedComponentOnceWhileTheyAreWhole) {
  auto* form = new TProbe(nullptr);
  form->SetName("Form");
  auto* a = new TProbe(form);
  a->SetName("A");
  auto* b = new TProbe(form);
  b->SetName("B");
  ASSERT_EQ(form->ComponentCount(), 2);
  form->Free();
  // The form announces its end while whole; its own destructor runs, then the inherited
  // destruction frees each owned component exactly once, last first.
  std::vector<std::string> expected = {"destroying Form unowned", "destroy Form destroying", "destroying B unowned",
                                       "destroy B destroying", "destroying A unowned", "destroy A destroying"};
  EXPECT_EQ(gLog, expected);
}

// Looks names up at the owner it had while the owner frees it, or refuses to go once.
class TLookup : public TComponent {
  VCL_CLASS(TLookup, TComponent)
 public:
  TLookup(TComponent* owner, const std::string& name) : TComponent(owner), Home(owner) { SetName(name); }
  TComponent* Home;
  bool RefuseOnce = false;
  void BeforeDestruction() override {
    if (RefuseOnce) {
      RefuseOnce = false;
      throw EComponentError("refused");
    }
    TComponent::BeforeDestruction();
    for (const char* name : {"a", "B", "C"})
      gLog.push_back(Name() + " finds " + name + ": " + (Home->FindComponent(name) ? "yes" : "no"));
  }
};
VCL_CLASS_INFO(TLookup) {}

// While an owner frees its components, names still find the ones not freed yet and no
// longer the ones gone; a refusal midway leaves the rest found by name as before.
TEST_F(ComponentTest, NamesFindWhatIsStillOwnedWhileTheOwnerFreesItsComponents) {
  auto* owner = new TComponent(nullptr);
  auto* a = new TLookup(owner, "A");
  new TLookup(owner, "B");
  auto* c = new TLookup(owner, "C");
  c->RefuseOnce = true;
  EXPECT_THROW(owner->DestroyComponents(), EComponentError);
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent("A"), a);
  owner->InsertComponent(c);
  EXPECT_EQ(owner->FindComponent("c"), c);
  owner->Free();
  std::vector<std::string> expected = {"C finds a: yes", "C finds B: yes", "C finds C: no",
                                       "B finds a: yes", "B finds B: no",  "B finds C: no",
                                       "A finds a: no",  "A finds B: no",  "A finds C: no"};
  EXPECT_EQ(gLog, expected);
}

// Names found by the owner's table agree with a model kept beside it through many inserts,
// renames (case changes among them) and removals in no particular order.
TEST_F(ComponentTest, FindComponentAgreesWithAModelThroughRenamesAndRemovals) {
  auto* owner = new TComponent(nullptr);
  std::map<std::string, TComponent*> model;  // by upper-case name
  uint32_t seed = 11;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  auto nameOf = [](uint32_t n) { return (n % 2 ? "item" : "Item") + std::to_string(n); };
  for (int step = 0; step < 3000; ++step) {
    const uint32_t n = next(400);
    const std::string key = UpperCase(nameOf(n));
    TComponent* named = owner->FindComponent(nameOf(n));
    switch (next(3)) {
      case 0:
        if (named) break;
        named = new TComponent(owner);
        named->SetName(nameOf(n));
        model[key] = named;
        break;
      case 1:
        if (!named) break;
        if (next(2)) {
          named->SetName(key);
        } else {
          named->SetName("");
          model.erase(key);
        }
        break;
      default:
        if (!named) break;
        named->Free();
        model.erase(key);
        break;
    }
    for (uint32_t k = n % 8; k < 400; k += 8) {
      auto it = model.find(UpperCase(nameOf(k)));
      ASSERT_EQ(owner->FindComponent(nameOf(k)), it == model.end() ? nullptr : it->second)
          << "step " << step << " name " << nameOf(k);
    }
  }
  owner->Free();
}

TEST_F(ComponentTest, RemovalNoticesReachOwnerSiblingsAndSubscribers) {
  auto* form = new TProbe(nullptr);
  form->SetName("Form");
  auto* other = new TProbe(nullptr);
  other->SetName("Other");
  auto* menu = new TProbe(form);
  menu->SetName("Menu");
  auto* watcher = new TProbe(form);
  watcher->SetName("Watcher");
  other->Watched = menu;
  other->FreeNotification(menu);  // another owner: needs the subscription
  menu->Free();
  EXPECT_EQ(other->Watched, nullptr);
  auto heard = [](const std::string& line) { return std::count(gLog.begin(), gLog.end(), line); };
  EXPECT_EQ(heard("Other hears removal of Menu"), 1);
  EXPECT_EQ(heard("Form hears removal of Menu"), 1);
  EXPECT_EQ(heard("Watcher hears removal of Menu"), 1);  // forwarded by the owner
  // A subscription ends when either side goes: freeing Other later must not touch Menu.
  other->Free();
  form->Free();
}

// Labels each component by the order of its creation: the first notice about a component is
// its insertion, heard before the constructor returns.
std::map<const TComponent*, std::string> gLabels;
std::string gNextLabel;
std::string LabelOf(const TComponent* c) {
  auto [it, added] = gLabels.try_emplace(c, gNextLabel);
  return it->second;
}

// Logs every notice it hears; when it hears of `Trigger`, frees `Victim` once.
class TEar : public TComponent {
  VCL_CLASS(TEar, TComponent)
 public:
  explicit TEar(TComponent* owner) : TComponent(owner) {}
  TComponent* Trigger = nullptr;
  TComponent* Victim = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    gLog.push_back(LabelOf(this) + (operation == TOperation::opInsert ? " +" : " -") + LabelOf(component));
    if (component == Trigger && Victim) {
      TComponent* victim = Victim;
      Victim = nullptr;
      victim->Free();
    }
  }
};
VCL_CLASS_INFO(TEar) {}

template <class T>
T* Make(const std::string& label, TComponent* owner) {
  gNextLabel = label;
  auto* c = new T(owner);
  LabelOf(c);
  return c;
}

TEST_F(ComponentTest, EachComponentHearsTheNoticesOfAMixedFormInTheirOrder) {
  gLabels.clear();
  auto* form = Make<TEar>("form", nullptr);
  auto* outside = Make<TEar>("outside", nullptr);
  auto* a = Make<TEar>("a", form);
  auto* plain = Make<TComponent>("plain", form);
  auto* sub = Make<TComponent>("sub", form);  // an owner that does not listen, owning one that does
  auto* deep = Make<TEar>("deep", sub);
  auto* linked = Make<TComponent>("linked", form);  // a plain component subscribed across owners
  linked->FreeNotification(outside);
  deep->FreeNotification(a);  // hears of a through the subscription and through its owners
  auto* victim = Make<TComponent>("victim", form);
  auto* killer = Make<TEar>("killer", form);
  auto* b = Make<TEar>("b", form);
  Make<TComponent>("quiet", deep);
  gLog.push_back("--- killer frees victim when c arrives");
  gNextLabel = "c";
  killer->Trigger = nullptr;
  killer->Victim = victim;
  // The trigger is the component inserted next; it is known only once it is created.
  struct TTrap : TComponent {
    TTrap(TComponent* owner, TEar* k) : TComponent((k->Trigger = this, owner)) {}
  };
  auto* c = new TTrap(form, killer);
  LabelOf(c);
  gLog.push_back("--- a goes");
  a->Free();
  gLog.push_back("--- outside goes");
  outside->Free();
  gLog.push_back("--- plain and b go");
  plain->Free();
  b->Free();
  // Renames keep the owner's lookup, which ignores ASCII case, in step.
  killer->SetName("Killer");
  c->SetName("Cee");
  deep->SetName("Killer");  // another owner
  EXPECT_EQ(form->FindComponent("kILLER"), killer);
  EXPECT_EQ(sub->FindComponent("killer"), deep);
  killer->SetName("Other");
  EXPECT_EQ(form->FindComponent("killer"), nullptr);
  EXPECT_EQ(form->FindComponent("OTHER"), killer);
  EXPECT_THROW(c->SetName("other"), EComponentError);
  EXPECT_EQ(form->FindComponent("cee"), c);
  gLog.push_back("--- form goes");
  form->Free();
  // Each owner tells its own components last first, a subscriber across
  // owners hears again through its owners, and a component freed while the notice goes round
  // makes the one that freed it hear the notice twice.
  std::vector<std::string> expected = {
      "form +a", "a +plain", "form +plain", "a +sub", "form +sub", "deep +linked", "a +linked",
      "form +linked", "deep +victim", "a +victim", "form +victim", "deep +killer", "a +killer",
      "form +killer", "killer +b", "deep +b", "a +b", "form +b", "deep +quiet",
      "--- killer frees victim when c arrives",
      "b +c", "killer +c", "b -victim", "killer -victim", "deep -victim", "a -victim", "form -victim",
      "killer +c", "deep +c", "a +c", "form +c",
      "--- a goes",
      "deep -a", "b -a", "killer -a", "deep -a", "a -a", "form -a",
      "--- outside goes",
      "--- plain and b go",
      "b -plain", "killer -plain", "deep -plain", "form -plain", "b -b", "killer -b", "deep -b",
      "form -b",
      "--- form goes"};
  EXPECT_EQ(gLog, expected);
  gLabels.clear();
}

// Notices heard, by the name of the component that heard them.
std::map<std::string, std::vector<std::string>> gHeard;

// Its class information calls its Notification quiet: it reacts only to what it subscribed to.
class TQuiet : public TComponent {
  VCL_CLASS(TQuiet, TComponent)
 public:
  explicit TQuiet(TComponent* owner, const std::string& name = "") : TComponent(owner) { SetName(name); }
  TComponent* Watched = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    gHeard[Name()].push_back((operation == TOperation::opInsert ? "+" : "-") + component->Name());
    if (operation == TOperation::opRemove && component == Watched) Watched = nullptr;
  }
};
VCL_CLASS_INFO(TQuiet) { b.QuietNotification(); }

// Keeps the quiet Notification it inherits.
class TQuietToo : public TQuiet {
  VCL_CLASS(TQuietToo, TQuiet)
 public:
  using TQuiet::TQuiet;
};
VCL_CLASS_INFO(TQuietToo) {}

// Declares a Notification of its own, not called quiet.
class TLoud : public TQuiet {
  VCL_CLASS(TLoud, TQuiet)
 public:
  using TQuiet::TQuiet;

 protected:
  void Notification(TComponent* component, TOperation operation) override { TQuiet::Notification(component, operation); }
};
VCL_CLASS_INFO(TLoud) {}

// Overrides Notification without class information of its own.
class TUnlisted : public TQuiet {
 public:
  using TQuiet::TQuiet;

 protected:
  void Notification(TComponent* component, TOperation operation) override { TQuiet::Notification(component, operation); }
};

TEST_F(ComponentTest, OwnersPassOverQuietNotificationsThatHaveNothingToHear) {
  gHeard.clear();
  auto* form = new TComponent(nullptr);
  auto* outside = new TComponent(nullptr);
  outside->SetName("Outside");
  new TQuiet(form, "Quiet");
  new TQuietToo(form, "QuietToo");
  new TLoud(form, "Loud");
  new TUnlisted(form, "Unlisted");
  auto* menu = new TComponent(form);
  menu->SetName("Menu");
  auto* follower = new TQuietToo(form, "Follower");  // subscribed to a component of its own owner
  follower->Watched = menu;
  menu->FreeNotification(follower);
  auto* across = new TQuiet(form, "Across");  // subscribed across owners
  across->Watched = outside;
  outside->FreeNotification(across);
  auto* owner = new TQuiet(form, "Owner");  // owns one that hears everything
  new TLoud(owner, "Inner");
  gHeard.clear();

  auto* extra = new TComponent(form);
  extra->SetName("Extra");
  extra->Free();
  EXPECT_EQ(gHeard["Loud"], (std::vector<std::string>{"+", "-Extra"}));
  EXPECT_EQ(gHeard["Unlisted"], gHeard["Loud"]);
  EXPECT_EQ(gHeard["Inner"], gHeard["Loud"]);  // through its quiet owner
  EXPECT_TRUE(gHeard["Quiet"].empty());
  EXPECT_TRUE(gHeard["QuietToo"].empty());

  // A component moved to another owner is removed for its old siblings, as when it goes.
  auto* other = new TComponent(nullptr);
  form->RemoveComponent(menu);
  other->InsertComponent(menu);
  EXPECT_EQ(follower->Watched, nullptr);
  EXPECT_EQ(gHeard["Loud"].back(), "-Menu");
  outside->Free();
  EXPECT_EQ(across->Watched, nullptr);
  EXPECT_EQ(std::count(gHeard["Across"].begin(), gHeard["Across"].end(), "-Outside"), 1);
  EXPECT_TRUE(gHeard["Quiet"].empty());
  other->Free();
  form->Free();
}

TEST_F(ComponentTest, RemoveFreeNotificationStopsTheNotice) {
  auto* a = new TProbe(nullptr);
  a->SetName("A");
  auto* b = new TProbe(nullptr);
  b->SetName("B");
  a->FreeNotification(b);
  a->RemoveFreeNotification(b);
  b->Free();
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "A hears removal of B"), 0);
  a->Free();
}

TEST_F(ComponentTest, NamesAreIdentifiersUniquePerOwnerIgnoringCase) {
  TProbe owner(nullptr);
  auto* a = new TProbe(&owner);
  a->SetName("Button1");
  auto* b = new TProbe(&owner);
  EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
  EXPECT_EQ(b->Name(), "");
  for (const char* bad : {"1abc", "a b", "a-b", "ä"}) EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
  b->SetName("_ok2");
  EXPECT_EQ(owner.FindComponent("button1"), a);
  EXPECT_EQ(owner.FindComponent("_OK2"), b);
  EXPECT_EQ(owner.FindComponent("missing"), nullptr);
  a->SetName("button1");  // renaming to itself in another case is allowed
  try {
    b->SetName("Button1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component named Button1 already exists");
  }
}

TEST_F(ComponentTest, DesigningPassesToInsertedComponents) {
  TProbe owner(nullptr);
  owner.SetDesigning(true);
  auto* child = new TProbe(&owner);
  auto* grandChild = new TProbe(child);
  EXPECT_TRUE(child->IsDesigning());
  EXPECT_TRUE(grandChild->IsDesigning());
}

TEST(PersistentTest, AssigningAnUnsupportedSourceNamesBothClasses) {
  TProbe a(nullptr), b(nullptr);
  try {
    a.Assign(&b);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TProbe to a TProbe");
  }
  TCountingCollection items;
  EXPECT_THROW(items.Assign(&a), EConvertError);
}

// Watches nest as the calls that make them do: each one hears of its own object, freed
// directly or with its owner, whichever watch was made last.
TEST(ObjectWatchTest, EachWatchHearsOfItsOwnObjectOnly) {
  auto* owner = new TProbe(nullptr);
  auto* owned = new TProbe(owner);
  auto* other = new TProbe(nullptr);
  const TObjectWatch outer(owned);
  {
    const TObjectWatch otherWatch(other);
    const TObjectWatch inner(owned);
    owner->Free();
    EXPECT_TRUE(inner.Gone());
    EXPECT_FALSE(otherWatch.Gone());
  }
  EXPECT_TRUE(outer.Gone());
  const TObjectWatch late(other);
  delete other;  // deleted without Free
  EXPECT_TRUE(late.Gone());
}

TEST(CollectionTest, StructuralChangesUpdateUnlessHeldBack) {
  TCountingCollection c;
  auto* first = static_cast<TItem*>(c.Add());
  auto* second = static_cast<TItem*>(c.Add());
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Updates, (std::vector<TCollectionItem*>{nullptr, nullptr}));
  c.Updates.clear();

  c.BeginUpdate();
  c.Add();
  second->SetIndex(0);
  EXPECT_TRUE(c.Updates.empty());
  c.EndUpdate();
  EXPECT_EQ(c.Updates, (std::vector<TCollectionItem*>{nullptr}));
  EXPECT_EQ(c.Items(0), second);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_THROW(first->SetIndex(7), EListError);
}

TEST(CollectionTest, MovingAnItemBetweenCollections) {
  TCountingCollection a, b;
  auto* item = a.Add();
  a.Add();
  a.Updates.clear();
  item->SetCollection(&b);
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(item->Collection(), &b);
  EXPECT_EQ(a.Updates.size(), 1u);
  EXPECT_EQ(b.Updates.size(), 1u);
  TCountingCollection other(TPlainItem::StaticClass());
  EXPECT_THROW(item->SetCollection(&other), EListError);  // wrong item class
  EXPECT_EQ(item->Collection(), &b);                      // and the item stays where it was
}

TEST(CollectionTest, ClearAndDestroyNeverUpdateWhileItemsGo) {
  auto* c = new TCountingCollection;
  for (int i = 0; i < 3; ++i) c->Add();
  c->Updates.clear();
  c->Clear();
  EXPECT_EQ(c->Updates, (std::vector<TCollectionItem*>{nullptr}));  // once, after all went
  for (int i = 0; i < 3; ++i) c->Add();
  c->Updates.clear();
  c->Free();  // Update would assert on the destroyed flag
}

TEST(CollectionTest, AssignCopiesItemByItem) {
  TCountingCollection source, target;
  for (int v : {4, 5, 6}) static_cast<TItem*>(source.Add())->Value = v;
  target.Add();
  target.Assign(&source);
  ASSERT_EQ(target.Count(), 3);
  EXPECT_EQ(static_cast<TItem*>(target.Items(2))->Value, 6);
  // Items of a class that cannot copy itself: the platform's assignment error.
  TCountingCollection plain(TPlainItem::StaticClass()), plainTarget(TPlainItem::StaticClass());
  plain.Add();
  EXPECT_THROW(plainTarget.Assign(&plain), EConvertError);
}

TEST(CollectionTest, DeletingAnItemFreesIt) {
  TCountingCollection c;
  c.Add();
  c.Add();
  c.Delete(0);
  EXPECT_EQ(c.Count(), 1);
  EXPECT_THROW(c.Delete(5), EListError);
  EXPECT_EQ(c.Items(0)->GetDisplayName(), "TItem");
}

TEST(ListTest, IndexErrorsNameTheIndex) {
  TList<int*> list;
  int x = 1, y = 2;
  list.Add(&x);
  list.Insert(0, &y);
  EXPECT_EQ(list[0], &y);
  EXPECT_EQ(list.IndexOf(&x), 1);
  for (int bad : {-1, 2}) {
    try {
      list.Items(bad);
      FAIL();
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
}

TEST(BitsTest, GrowsOnDemandAndFindsTheFirstClearBit) {
  TBits bits;
  EXPECT_EQ(bits.OpenBit(), 0);
  bits.SetBits(3, true);
  EXPECT_EQ(bits.Size(), 4);
  EXPECT_EQ(bits.OpenBit(), 0);
  for (int i = 0; i < 4; ++i) bits.SetBits(i, true);
  EXPECT_EQ(bits.OpenBit(), 4);  // all set: the size
  bits.SetBits(1, false);
  EXPECT_EQ(bits.OpenBit(), 1);
  EXPECT_THROW(bits.SetBits(-1, true), EBitsError);
  EXPECT_THROW(bits.Bits(10), EBitsError);
}

TEST(EventTest, ClosuresCompareByObjectAndCode) {
  TProbe a(nullptr), b(nullptr);
  struct Handler : TProbe {
    using TProbe::TProbe;
    void OnA(TObject*) { ++Count; }
    void OnB(TObject*) { ++Count; }
    int Count = 0;
  };
  Handler h1(nullptr), h2(nullptr);
  TNotifyEvent e1 = Bind(&h1, &Handler::OnA);
  EXPECT_TRUE(e1 == TNotifyEvent(&h1, &Handler::OnA));
  EXPECT_FALSE(e1 == TNotifyEvent(&h1, &Handler::OnB));
  EXPECT_FALSE(e1 == TNotifyEvent(&h2, &Handler::OnA));
  TNotifyEvent lambda = [&](TObject*) { ++h2.Count; };
  TNotifyEvent copy = lambda;
  EXPECT_TRUE(copy == lambda);
  EXPECT_FALSE(lambda == TNotifyEvent([](TObject*) {}));
  e1(&a);
  copy(&b);
  EXPECT_EQ(h1.Count, 1);
  EXPECT_EQ(h2.Count, 1);
  TNotifyEvent none;
  EXPECT_FALSE(none);
  none(&a);  // an unassigned event does nothing
}

TEST(SetTest, SetOperations) {
  TComponentState s{TComponentStateItem::csLoading};
  s << TComponentStateItem::csDesigning;
  EXPECT_TRUE(s.Contains(TComponentStateItem::csDesigning));
  EXPECT_TRUE((TComponentState{TComponentStateItem::csLoading}) <= s);
  s >> TComponentStateItem::csLoading;
  EXPECT_EQ(s, TComponentState{TComponentStateItem::csDesigning});
  EXPECT_EQ(SetToString(VclSetTypeInfo(static_cast<TComponentStateItem*>(nullptr)), s.Bits()), "[csDesigning]");
}

}  // namespace
