#include "vogButtonBox.h"

#include <algorithm>
#include <climits>

namespace vog {

using namespace vcl;

// ---------------------------------------------------------------------------------------
// TvogButtonDefaults

VCL_CLASS_INFO(TvogButtonDefaults) {
  using D = TvogButtonDefaults;
  b.Property("Cursor", &D::Cursor, &D::SetCursor).Type(CursorType()).Default(crDefault);
  b.Property("DisabledTextStyle", &D::DisabledTextStyle, &D::SetDisabledTextStyle)
      .Default(TDisabledtextStyle::dtsDisabled);
  b.Property("FlatState", &D::FlatState, &D::SetFlatState).Default(TFlatState::fsSuperFlat);
  b.Property("Font", &D::Font, &D::SetFont).Stored(&D::IsFontStored);
  b.Property("Height", &D::Height, &D::SetHeight).Default(25);
  b.Property("Layout", &D::Layout, &D::SetLayout).Default(TButtonLayout::blGlyphLeft);
  b.Property("Margin", &D::Margin, &D::SetMargin).Default(-1);
  b.Property("Rollover", &D::Rollover, &D::SetRollover).Default(false);
  b.Property("RolloverIndex", &D::RolloverIndex, &D::SetRolloverIndex).Type(IntegerType("TNumGlyphs")).Default(5);
  b.Property("SimulatePress", &D::SimulatePress, &D::SetSimulatePress).Default(true);
  b.Property("Spacing", &D::Spacing, &D::SetSpacing).Default(4);
  b.Property("Transparent", &D::Transparent, &D::SetTransparent).Default(true);
  b.Property("Width", &D::Width, &D::SetWidth).Default(75);
  b.Property("RolloverSound", &D::RolloverSound, &D::SetRolloverSound).Default(TButtonSound::bsNone);
  b.Property("RolloverSoundFile", &D::RolloverSoundFile, &D::SetRolloverSoundFile).Type(StringType("TFileName"));
  b.Property("ClickSound", &D::ClickSound, &D::SetClickSound).Default(TButtonSound::bsNone);
  b.Property("ClickSoundFile", &D::ClickSoundFile, &D::SetClickSoundFile).Type(StringType("TFileName"));
}

namespace {

// What a button gets from settings that never made a font or glyph of their own: a freshly made
// object no one writes to, made once and kept while the package is loaded (it goes when the
// package unloads), so that such settings need no object of their own for it.
template <class T>
T* UntouchedDefault() {
  static T untouched;
  return &untouched;
}

}  // namespace

TvogButtonDefaults::TvogButtonDefaults() = default;

TFont* TvogButtonDefaults::Font() const {
  if (!FFont) {
    FFont = std::make_unique<TFont>();
    FFont->OnChange = TNotifyEvent(const_cast<TvogButtonDefaults*>(this), &TvogButtonDefaults::FontChanged);
  }
  return FFont.get();
}

TFont* TvogButtonDefaults::FontToGive() const { return FFont ? FFont.get() : UntouchedDefault<TFont>(); }

TvogButtonDefaults::~TvogButtonDefaults() = default;

void TvogButtonDefaults::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TvogButtonDefaults*>(source);
  if (!other) return;
  SetCursor(other->FCursor);
  SetDisabledTextStyle(other->FDisabledTextStyle);
  SetFlatState(other->FFlatState);
  // Two default fonts are equal, and assigning equal fonts changes nothing.
  if (FFont || other->FFont) SetFont(other->Font());
  SetHeight(other->FHeight);
  SetLayout(other->FLayout);
  SetMargin(other->FMargin);
  SetRollover(other->FRollover);
  SetRolloverIndex(other->FRolloverIndex);
  SetRolloverSound(other->FRolloverSound);
  SetRolloverSoundFile(other->FRolloverSoundFile);
  SetClickSound(other->FClickSound);
  SetClickSoundFile(other->FClickSoundFile);
  SetSimulatePress(other->FSimulatePress);
  SetSpacing(other->FSpacing);
  SetTransparent(other->FTransparent);
  SetWidth(other->FWidth);
}

void TvogButtonDefaults::SetFont(TFont* value) {
  if (value) Font()->Assign(value);
}

void TvogButtonDefaults::SetHeight(int32_t value) {
  if (value >= 0) Store(FHeight, value);
}

void TvogButtonDefaults::SetMargin(int32_t value) {
  if (value >= -1) Store(FMargin, value);
}

void TvogButtonDefaults::SetWidth(int32_t value) {
  if (value >= 0) Store(FWidth, value);
}

void TvogButtonDefaults::FontChanged(TObject*) {
  FFontChanged = true;
  Changed();
}

// ---------------------------------------------------------------------------------------
// TvogButtonSettings

VCL_CLASS_INFO(TvogButtonSettings) {
  using S = TvogButtonSettings;
  // Items start with their button's name: an empty description is written too, or it would read back as that.
  b.Property("Description", &S::Description, &S::SetDescription).NoDefault();
  b.Property("Caption", &S::Caption, &S::SetCaption);
  b.Property("Down", &S::Down, &S::SetDown).Default(false);
  b.Property("Enabled", &S::Enabled, &S::SetEnabled).Default(true);
  b.Property("Glyph", &S::Glyph, &S::SetGlyph);
  b.Property("Hint", &S::Hint, &S::SetHint);
  b.Property("NumGlyphs", &S::NumGlyphs, &S::SetNumGlyphs).Type(IntegerType("TNumGlyphs")).Default(1);
  b.Property("PopupMenu", &S::PopupMenu, &S::SetPopupMenu);
  b.Property("ShowHint", &S::ShowHint, &S::SetShowHint).Default(false);
  b.Property("Tag", &S::Tag, &S::SetTag).Default(0);
  b.Property("Visible", &S::Visible, &S::SetVisible).Default(true);
}

TvogButtonSettings::TvogButtonSettings() { SetDescription("Button"); }

TvogButtonSettings::~TvogButtonSettings() = default;

void TvogButtonSettings::Assign(const TPersistent* source) {
  TvogButtonDefaults::Assign(source);
  auto* other = dynamic_cast<const TvogButtonSettings*>(source);
  if (!other) return;
  SetCaption(other->FCaption);
  SetDown(other->FDown);
  SetEnabled(other->FEnabled);
  if (FGlyph || other->FGlyph) Glyph()->Assign(other->Glyph());
  SetHint(other->FHint);
  SetNumGlyphs(other->FNumGlyphs);
  SetPopupMenu(other->FPopupMenu);
  SetShowHint(other->FShowHint);
  SetTag(other->FTag);
  SetVisible(other->FVisible);
}

TBitmap* TvogButtonSettings::Glyph() const {
  if (!FGlyph) FGlyph = std::make_unique<TBitmap>();
  return FGlyph.get();
}

void TvogButtonSettings::SetGlyph(TBitmap* value) {
  Glyph()->Assign(value);
  Changed();
  if (!value || value->Height() <= 0 || value->Width() % value->Height() != 0) return;
  int cells = value->Width() / value->Height();
  SetNumGlyphs(TNumGlyphs(cells <= 5 ? cells : 1));
}

void TvogButtonSettings::SetPopupMenu(TPopupMenu* value) {
  FPopupMenu = value;
  if (value && Item) Item->Box()->FreeNotification(value);
}

void TvogButtonSettings::Changed() {
  if (!Button) return;
  TvogButtonDefaults::Changed();
  TvogButton* b = Button;
  b->SetCursor(Cursor());
  b->SetDisabledTextStyle(DisabledTextStyle());
  b->SetFlatState(FlatState());
  b->SetFont(FontToGive());
  b->SetHeight(Height());
  b->SetLayout(Layout());
  b->SetMargin(Margin());
  b->SetRollover(Rollover());
  b->SetRolloverIndex(RolloverIndex());
  b->SetSimulatePress(SimulatePress());
  b->SetSpacing(Spacing());
  b->SetTransparent(Transparent());
  b->SetWidth(Width());
  b->SetCaption(FCaption);
  // In the designer the collection editor marks its selection with Down.
  if (!b->IsDesigning()) b->SetDown(FDown);
  b->SetEnabled(FEnabled);
  b->SetGlyph(FGlyph ? FGlyph.get() : UntouchedDefault<TBitmap>());
  b->SetHint(FHint);
  b->SetNumGlyphs(FNumGlyphs);
  b->SetPopupMenu(FPopupMenu);
  b->SetShowHint(FShowHint);
  b->SetTag(FTag);
  b->SetVisible(FVisible);
  b->SetRolloverSound(RolloverSound());
  b->SetRolloverSoundFile(RolloverSoundFile());
  b->SetClickSound(ClickSound());
  b->SetClickSoundFile(ClickSoundFile());
  b->Invalidate();
  if (Item && Item->Collection()) Item->Collection()->Update(Item);
}

// ---------------------------------------------------------------------------------------
// Names of box buttons

bool NameIsFree(const TWinControl* control, const std::string& name) {
  for (int i = 0; i < control->ControlCount(); ++i) {
    const TControl* child = control->Controls(i);
    auto* windowed = dynamic_cast<const TWinControl*>(child);
    if (windowed && !NameIsFree(windowed, name)) return false;
    if (child->Name() == name) return false;
  }
  for (int i = 0; i < control->ComponentCount(); ++i)
    if (control->Components(i)->Name() == name) return false;
  return true;
}

namespace {

// N when the name is exactly the base followed by the decimal number N in 1 .. 2147483647
// (no sign, no leading zero), else 0.
int32_t NumberOf(const std::string& name, const std::string& base) {
  if (name.size() <= base.size() || name.size() > base.size() + 10 || name.compare(0, base.size(), base) != 0)
    return 0;
  if (name[base.size()] == '0') return 0;
  int64_t n = 0;
  for (size_t i = base.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n <= INT32_MAX ? int32_t(n) : 0;
}

// The numbers taken where NameIsFree looks: every control below `control`, and what the
// windowed ones among them (and `control` itself) own.
void CollectTaken(const TWinControl* control, const std::string& base, std::unordered_set<int32_t>& taken) {
  for (int i = 0; i < control->ControlCount(); ++i) {
    const TControl* child = control->Controls(i);
    if (auto* windowed = dynamic_cast<const TWinControl*>(child)) CollectTaken(windowed, base, taken);
    if (int32_t n = NumberOf(child->Name(), base)) taken.insert(n);
  }
  for (int i = 0; i < control->ComponentCount(); ++i)
    if (int32_t n = NumberOf(control->Components(i)->Name(), base)) taken.insert(n);
}

}  // namespace

std::string TUniqueNames::Next(const std::string& base, const TWinControl* root) {
  if (!FKnown || root != FRoot || base != FBase || ComponentNamesGeneration() != FGeneration) {
    FTaken.clear();
    CollectTaken(root, base, FTaken);
    FKnown = true;
    FRoot = root;
    FBase = base;
    FGeneration = ComponentNamesGeneration();
    FLowestFree = 1;
  }
  while (FLowestFree > 0 && FTaken.count(FLowestFree)) FLowestFree = FLowestFree == INT32_MAX ? 0 : FLowestFree + 1;
  return FLowestFree > 0 ? base + std::to_string(FLowestFree) : std::string();
}

// The one change since Next was that name being given: the set grows by it.
void TUniqueNames::Taken(uint64_t generationBefore) {
  if (FKnown && FGeneration == generationBefore && ComponentNamesGeneration() == generationBefore + 1 &&
      FLowestFree > 0) {
    FTaken.insert(FLowestFree);
    FGeneration = generationBefore + 1;
  } else {
    FKnown = false;
  }
}

std::string UniqueButtonName(const std::string& base, const TWinControl* root) {
  return TUniqueNames().Next(base, root);
}

namespace {

// Where a box's button names must be unique: its form, or, off any form, the topmost
// control above it (the box itself when it has no parent).
const TWinControl* NameSearchRoot(const TvogButtonBox* box) {
  const TWinControl* root = box;
  while (root->Parent()) root = root->Parent();
  return root;
}

TvogButtonBox* BoxOf(TCollection* collection) {
  auto* buttons = dynamic_cast<TvogButtonCollection*>(collection);
  if (!buttons || !buttons->Box()) throw EInvalidOperation("A TvogButtonItem belongs in a collection of a button box");
  return buttons->Box();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TvogButtonItem

VCL_CLASS_INFO(TvogButtonItem) {
  b.Property("ButtonSettings", &TvogButtonItem::ButtonSettings, &TvogButtonItem::SetButtonSettings).NoDefault();
  b.Property("Buttons", &TvogButtonItem::Buttons, &TvogButtonItem::SetButtonCollection).NoDefault();
}

TvogButtonItem::TvogButtonItem(TCollection* collection) : TCollectionItem(collection), FBox(BoxOf(collection)) {
  struct LayoutLock {
    TvogButtonBox* Box;
    explicit LayoutLock(TvogButtonBox* box) : Box(box) { ++Box->FLayoutLocks; }
    ~LayoutLock() {
      if (--Box->FLayoutLocks == 0 && !Box->IsDestroying()) Box->LayOutIfHeld();
    }
  } lock(FBox);
  FButton = new TvogButton(FBox);
  FBox->FLaidIndex[FButton] = -1;
  try {
    FButton->SetParent(FBox);
    FBox->NameButton(FButton);
    FButton->OnClick = TNotifyEvent(this, &TvogButtonItem::DoClick);
    FButton->OnGroupButtonUpDown = TGroupButtonUpDown(FBox, &TvogButtonBox::GroupButtonUpDown);
    FButton->SetTransferMouseClicks(true);
    // Joining lays the box out while this item has no sub-collection yet. Joining at the end
    // moves no item before it, but a new sub-item may move its parent's later siblings.
    TCollectionItem::SetCollection(collection);
    RelayOutFromHere();
    FButtons = std::make_unique<TvogButtonCollection>(FBox, this);
    FButtonSettings = std::make_unique<TvogButtonSettings>();
    FButtonSettings->Button = FButton;
    FButtonSettings->Item = this;
    // At run time the layout gives the groups.
    if (FButton->IsDesigning()) {
      FButton->SetAllowAllUp(true);
      FButton->SetGroupIndex(1);
    }
    FButtonSettings->Assign(FBox->ButtonTemplate());
    FButtonSettings->Changed();
    FButtonSettings->SetDescription(FButton->Name());
  } catch (...) {
    const TControl* button = FButton;
    FreeAndNil(FButton);
    FBox->FLaidIndex.erase(button);
    throw;
  }
}

TvogButtonItem::~TvogButtonItem() {
  // A box being destroyed frees its buttons itself, after its collection.
  if (!FBox->IsDestroying()) {
    RelayOutFromHere();
    const TControl* button = FButton;
    FreeAndNil(FButton);
    FBox->FLaidIndex.erase(button);
  }
  FButtonSettings.reset();
  FButtons.reset();
}

void TvogButtonItem::RelayOutFromHere() const {
  const int index = FBox->LaidIndexOf(FButton);
  auto* siblings = dynamic_cast<TvogButtonCollection*>(Collection());
  // A sub-item no layout placed yet moves what follows its parent.
  if (index < 0 && siblings && siblings->ParentItem()) siblings->ParentItem()->RelayOutFromHere();
  else FBox->RelayFrom(index);
}

void TvogButtonItem::SetCollection(TCollection* value) {
  if (value == Collection()) return;
  FBox->RelayFrom(0);
  TCollectionItem::SetCollection(value);
}

void TvogButtonItem::SetIndex(int value) {
  auto* siblings = dynamic_cast<TvogButtonCollection*>(Collection());
  if (siblings && !siblings->ParentItem()) FBox->RelayFrom(value);
  RelayOutFromHere();
  TCollectionItem::SetIndex(value);
}

void TvogButtonItem::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TvogButtonItem*>(source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  if (other == this) return;
  // The sub-items first: a refused copy leaves everything as it was.
  FButtons->Assign(other->FButtons.get());
  FButtonSettings->Assign(other->FButtonSettings.get());
  FButtonSettings->SetDescription(other->FButtonSettings->Description());
}

void TvogButtonItem::SetButtonSettings(TvogButtonSettings* value) { FButtonSettings->Assign(value); }

void TvogButtonItem::SetButtonCollection(TvogButtonCollection* value) { FButtons->Assign(value); }

void TvogButtonItem::DoClick(TObject* sender) {
  if (!FButton->Down()) FBox->CollapseButtons(FButton);
  if (!FButton->IsDesigning()) FBox->DoButtonClick(sender);
}

void TvogButtonItem::MoveLaterSiblings(int32_t dy) {
  auto* siblings = static_cast<TvogButtonCollection*>(Collection());
  RelayOutFromHere();
  FBox->FShifting = true;
  try {
    for (int i = Index() + 1; i < siblings->Count(); ++i) {
      TvogButton* b = siblings->GetItem(i)->Button();
      b->SetTop(b->Top() + dy);
    }
  } catch (...) {
    FBox->FShifting = false;
    throw;
  }
  FBox->FShifting = false;
}

// The heights are counted here rather than read back, so a button that refuses a height
// (size constraints) cannot stall the animation.
void TvogButtonItem::ExpandButtons() {
  int32_t y = FButton->Top() + FButton->Height() + FBox->Spacing();
  for (int k = 0; k < FButtons->Count(); ++k) {
    TvogButton* sub = FButtons->GetItem(k)->Button();
    const int32_t fullHeight = sub->Height();
    int32_t height = 0;
    sub->SetBounds(FButton->Left() + FBox->Indent(), y, sub->Width(), 0);
    sub->SetVisible(true);
    FBox->DoBeforeSubButtonShow(sub);
    int32_t step = FBox->ScrollStep();
    while (height != fullHeight) {
      if (height + step > fullHeight) step = fullHeight - height;
      height += step;
      sub->SetHeight(height);
      if (height == fullHeight) step += FBox->Spacing();
      MoveLaterSiblings(step);
      FBox->Repaint();
    }
    FBox->DoAfterSubButtonShow(sub);
    y = sub->Top() + sub->Height() + FBox->Spacing();
  }
}

void TvogButtonItem::CollapseButtons() {
  for (int k = FButtons->Count() - 1; k >= 0; --k) {
    TvogButton* sub = FButtons->GetItem(k)->Button();
    const int32_t fullHeight = sub->Height();
    int32_t height = fullHeight;
    int32_t step = FBox->ScrollStep();
    while (height != 0) {
      if (height - step < 0) step = height;
      height -= step;
      sub->SetHeight(height);
      if (height == 0) step += FBox->Spacing();
      MoveLaterSiblings(-step);
      FBox->Repaint();
    }
    sub->SetVisible(false);
    sub->SetHeight(fullHeight);
  }
}

// Form files can nest items deeper than the two levels the box shows: every level is cleared.
void TvogButtonItem::PopupMenuDeleted(TPopupMenu* menu) {
  if (FButtonSettings->PopupMenu() == menu) FButtonSettings->SetPopupMenu(nullptr);
  for (int i = 0; i < FButtons->Count(); ++i) FButtons->GetItem(i)->PopupMenuDeleted(menu);
}

// ---------------------------------------------------------------------------------------
// TvogButtonCollection

VCL_CLASS_INFO(TvogButtonCollection) {}

TvogButtonCollection::TvogButtonCollection(TvogButtonBox* box, TvogButtonItem* parentItem)
    : TCollection(TvogButtonItem::StaticClass()), FBox(box), FParentItem(parentItem) {}

TPersistent* TvogButtonCollection::GetOwner() const { return FBox; }

bool TvogButtonCollection::HoldsInTree(const TvogButtonCollection* other) const {
  for (int i = 0; i < Count(); ++i) {
    const TvogButtonCollection* sub = GetItem(i)->Buttons();
    if (sub && (sub == other || sub->HoldsInTree(other))) return true;
  }
  return false;
}

void TvogButtonCollection::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TvogButtonCollection*>(source);
  if (other == this) return;
  // Clearing first would free the source, or the copy would grow while it is read.
  if (other && (HoldsInTree(other) || other->HoldsInTree(this)))
    throw EInvalidOperation("A button collection cannot be copied into a part of itself");
  TCollection::Assign(source);
}

void TvogButtonCollection::Update(TCollectionItem* item) {
  // What moves a button tells the layout itself, and items their moves as they happen, so a
  // structural change held back by an update bracket is already known.
  if (item) {
    TCollection::Update(item);
    // The handler sees the box laid out as every change so far left it.
    if (OnItemUpdate) FBox->LayOutIfHeld();
    OnItemUpdate(static_cast<TvogButtonItem*>(item));
  }
  FBox->UpdateButtons();
}

// ---------------------------------------------------------------------------------------
// TvogButtonBox

VCL_CLASS_INFO(TvogButtonBox) {
  using B = TvogButtonBox;
  b.QuietNotification();  // it reacts only to its items' popup menus going, which it subscribes to
  b.Property("Buttons", &B::Buttons, &B::SetButtons).NoDefault();
  b.Property("ButtonTemplate", &B::ButtonTemplate, &B::SetButtonTemplate).NoDefault();
  b.Property("Spacing", &B::Spacing, &B::SetSpacing).Default(5);
  b.Property("Indent", &B::Indent, &B::SetIndent).Default(5);
  b.Property("InitialIndent", &B::InitialIndent, &B::SetInitialIndent).Default(5);
  b.Property("OnButtonClick", &B::OnButtonClick);
  b.Property("ScrollStep", &B::ScrollStep, &B::SetScrollStep).Default(5);
  b.Property("OnButtonExpand", &B::OnButtonExpand);
  b.Property("OnButtonCollapse", &B::OnButtonCollapse);
  b.Property("BeforeSubButtonShow", &B::BeforeSubButtonShow);
  b.Property("AfterSubButtonShow", &B::AfterSubButtonShow);
  b.Publish("Align");
  b.Publish("Color").Default(clWindow);
}

TvogButtonBox::TvogButtonBox(TComponent* owner) : TScrollingWinControl(owner) {
  SetBounds(Left(), Top(), 145, 200);
  // Other controls may be dropped into the box in the designer.
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csNoStdEvents};
  // The box has a colour of its own and does not follow its parent's.
  SetColor(clWindow);
  FButtons = std::make_unique<TvogButtonCollection>(this);
  FButtonTemplate = std::make_unique<TvogButtonDefaults>();
}

TvogButtonBox::~TvogButtonBox() {
  // Taken from the box's components before they are freed, the buttons do not each tell all
  // the others that they go.
  DestroyComponents();
  FButtons.reset();
  FButtonTemplate.reset();
}

void TvogButtonBox::Loaded() {
  TScrollingWinControl::Loaded();
  for (int i = 0; i < FButtons->Count(); ++i) {
    TvogButtonItem* item = FButtons->GetItem(i);
    item->ButtonSettings()->Changed();
    item->Button()->BringToFront();
    for (int k = 0; k < item->Buttons()->Count(); ++k) {
      TvogButtonItem* sub = item->Buttons()->GetItem(k);
      sub->ButtonSettings()->Changed();
      sub->Button()->BringToFront();
    }
  }
  RelayFrom(0);
  FButtons->Update(nullptr);
}

void TvogButtonBox::Dispatch(TMessage& m) {
  if (m.Msg == WM_NCHITTEST) {
    WMNCHitTest(m);
    return;
  }
  TScrollingWinControl::Dispatch(m);
  if (m.Msg == CM_CONTROLCHANGE) CMControlChange(m);
}

void TvogButtonBox::CMControlChange(TMessage& m) {
  auto* control = reinterpret_cast<const TControl*>(m.WParam);
  const bool inserted = m.LParam != 0;
  if (!FLaidIndex.count(control)) FForeignControls += inserted ? 1 : -1;
  else if (!inserted) RelayFrom(LaidIndexOf(control));
}

void TvogButtonBox::ControlBoundsChanged(TControl* control) {
  TScrollingWinControl::ControlBoundsChanged(control);
  if (FShifting) return;
  if (!FArranging) RelayFrom(LaidIndexOf(control));
  else if (control != FPlacing) FDisturbed = true;
}

int TvogButtonBox::LaidIndexOf(const TControl* button) const {
  auto found = FLaidIndex.find(button);
  return found == FLaidIndex.end() ? -1 : found->second;
}

void TvogButtonBox::NameButton(TvogButton* button) {
  std::string name = FNames.Next("vogButton", NameSearchRoot(this));
  const uint64_t before = ComponentNamesGeneration();
  button->SetName(name);
  FNames.Taken(before);
}

void TvogButtonBox::SetLayoutValue(int32_t& field, int32_t value) {
  if (field == value) return;
  field = value;
  RelayFrom(0);
  FButtons->Update(nullptr);
}

void TvogButtonBox::SetScrollStep(int32_t value) {
  if (value > 0) FScrollStep = value;
}

void TvogButtonBox::LayOutIfHeld() {
  if (!FLayoutHeld) return;
  FLayoutHeld = false;
  const int locks = FLayoutLocks;
  FLayoutLocks = 0;
  UpdateButtons();
  FLayoutLocks = locks;
}

int TvogButtonBox::FirstToPlace(int32_t hpos, int32_t vpos, bool designing) const {
  // The scroll positions and the design state place every button; a Down state decides
  // whether a branch is placed, and a group state may have been changed on any button.
  if (hpos != FLaidHPos || vpos != FLaidVPos || designing != FLaidDesigning ||
      ButtonDownChanges() != FLaidDownChanges || ButtonGroupChanges() != FLaidGroupChanges)
    return 0;
  return std::min(FLaidOut, FButtons->Count());
}

void TvogButtonBox::UpdateButtons() {
  if (IsLoading()) return;
  if (FLayoutLocks > 0) {
    FLayoutHeld = true;
    return;
  }
  const int32_t vpos = VertScrollBar()->Position();
  const int32_t hpos = HorzScrollBar()->Position();
  const bool designing = IsDesigning();
  // A layout run by a handler that another one set off disturbs that one, which counts
  // nothing as placed meanwhile, so this one places everything.
  if (FArranging) FDisturbed = true;
  const int first = FirstToPlace(hpos, vpos, designing);
  const bool settled = !designing && FGroupsSettled && ButtonGroupChanges() == FLaidGroupChanges;
  const uint64_t downChanges = ButtonDownChanges();
  // Until a handler runs (only a button released by a group can set one off) or a control
  // of another kind joins the box.
  auto quietly = [&] { return settled && FForeignControls == 0 && ButtonDownChanges() == downChanges; };
  struct Arranging {
    TvogButtonBox* Box;
    bool Outer;
    const TControl* OuterPlacing;
    explicit Arranging(TvogButtonBox* box) : Box(box), Outer(box->FArranging), OuterPlacing(box->FPlacing) {
      Box->FArranging = true;
    }
    ~Arranging() {
      Box->FArranging = Outer;
      Box->FPlacing = OuterPlacing;
    }
  } arranging(this);
  // Handlers the buttons run while they are placed may throw: then nothing counts as placed.
  FLaidOut = 0;
  int32_t x = FInitialIndent;
  int32_t y = first > 0 ? FItemTops[size_t(first)] : FSpacing;
  FItemTops.resize(size_t(first));
  int placed = INT_MAX;  // an item still being built is placed again when done
  int i = first;
  for (; i < FButtons->Count(); ++i) {
    FItemTops.push_back(y);
    TvogButtonItem* item = FButtons->GetItem(i);
    TvogButton* top = item->Button();
    FLaidIndex[top] = i;
    FPlacing = top;
    top->SetBounds(x - hpos, y - vpos, top->Width(), top->Height());
    y += top->Height() + FSpacing;
    x += FIndent;
    if (!designing) JoinGroup(top, 1, quietly());
    // An item that is still being built has no sub-collection yet.
    TvogButtonCollection* subs = item->Buttons();
    if (!subs) placed = std::min(placed, i);
    for (int k = 0; subs && k < subs->Count(); ++k) {
      TvogButton* sub = subs->GetItem(k)->Button();
      FLaidIndex[sub] = i;
      FPlacing = sub;
      if (!designing) JoinGroup(sub, (i + 1) * 100, quietly());
      if (designing || top->Down()) {
        sub->SetBounds(x - hpos, y - vpos, sub->Width(), sub->Height());
        y += FSpacing + sub->Height();
      } else {
        sub->SetVisible(false);
      }
    }
    x -= FIndent;
  }
  FItemTops.push_back(y);
  const bool disturbed = FDisturbed || ButtonDownChanges() != downChanges;
  // A layout inside another leaves it disturbed.
  FDisturbed = arranging.Outer;
  FLaidOut = disturbed ? 0 : std::min(placed, i);
  FLaidHPos = hpos;
  FLaidVPos = vpos;
  FLaidDesigning = designing;
  FLaidDownChanges = ButtonDownChanges();
  FLaidGroupChanges = ButtonGroupChanges();
  FGroupsSettled = !designing && !disturbed;
}

// A button still outside every group joins one whose members all allow all up already
// without telling them; otherwise they hear of its group and of its all-up.
void TvogButtonBox::JoinGroup(TvogButton* button, int32_t group, bool quietly) {
  if (quietly && button->GroupIndex() == 0) {
    button->JoinAllowAllUpGroup(group);
    return;
  }
  button->SetGroupIndex(group);
  button->SetAllowAllUp(true);
}

void TvogButtonBox::Raise(const TNotifyEvent& event, TObject* sender) const {
  if (!IsDesigning()) event(sender);
}

TvogButtonItem* TvogButtonBox::TopLevelItemOf(const TvogButton* button) const {
  for (int i = 0; i < FButtons->Count(); ++i)
    if (FButtons->GetItem(i)->Button() == button) return FButtons->GetItem(i);
  return nullptr;
}

void TvogButtonBox::ExpandButtons(TvogButton* button) {
  Raise(OnButtonExpand, button);
  if (TvogButtonItem* item = TopLevelItemOf(button)) item->ExpandButtons();
}

void TvogButtonBox::CollapseButtons(TvogButton* button) {
  Raise(OnButtonCollapse, button);
  if (TvogButtonItem* item = TopLevelItemOf(button)) item->CollapseButtons();
}

void TvogButtonBox::GroupButtonUpDown(TvogButton* button, TButtonState state) {
  if (IsDesigning() || button->GroupIndex() != 1) return;
  if (state == TButtonState::bsUp) CollapseButtons(button);
  else if (state == TButtonState::bsDown) ExpandButtons(button);
}

void TvogButtonBox::DoButtonClick(TObject* sender) {
  auto* button = dynamic_cast<TvogButton*>(sender);
  if (button && button->Down()) GroupButtonUpDown(button, TButtonState::bsDown);
  Raise(OnButtonClick, sender);
}

void TvogButtonBox::DoBeforeSubButtonShow(TObject* sender) { Raise(BeforeSubButtonShow, sender); }

void TvogButtonBox::DoAfterSubButtonShow(TObject* sender) { Raise(AfterSubButtonShow, sender); }

void TvogButtonBox::GetButtonItem(const TvogButton* button, TvogButtonItem*& item, TvogButtonItem*& parentItem) const {
  item = nullptr;
  parentItem = nullptr;
  for (int i = 0; i < FButtons->Count(); ++i) {
    TvogButtonItem* top = FButtons->GetItem(i);
    if (top->Button() == button) {
      item = top;
      return;
    }
    for (int k = 0; k < top->Buttons()->Count(); ++k) {
      if (top->Buttons()->GetItem(k)->Button() != button) continue;
      item = top->Buttons()->GetItem(k);
      parentItem = top;
      return;
    }
  }
}

void TvogButtonBox::PopupMenuDeleted(TPopupMenu* menu) {
  for (int i = 0; i < FButtons->Count(); ++i) FButtons->GetItem(i)->PopupMenuDeleted(menu);
}

void TvogButtonBox::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (auto* menu = dynamic_cast<TPopupMenu*>(component)) PopupMenuDeleted(menu);
}

}  // namespace vog
