// The button box: a scrolling column of glyph buttons built from a streamed two-level
// collection, one branch open at a time with its sub-buttons sliding in and out; and the
// template, settings, items and collections that describe those buttons.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vogButton.h"

namespace vog {

class TvogButtonBox;
class TvogButtonCollection;
class TvogButtonItem;

/// The appearance and sound values a box button shares with a stand-alone button. The box's
/// template seeds every new item with them and is never consulted again.
class TvogButtonDefaults : public vcl::TPersistent {
  VCL_CLASS(TvogButtonDefaults, vcl::TPersistent)
 public:
  TvogButtonDefaults();
  ~TvogButtonDefaults() override;
  /// Copies the values of another template or settings object; any other source is ignored.
  void Assign(const vcl::TPersistent* source) override;
  /// Runs after every stored change; a template has nothing to tell.
  virtual void Changed() {}

  vcl::TCursor Cursor() const { return FCursor; }
  void SetCursor(vcl::TCursor value) { Store(FCursor, value); }
  TDisabledtextStyle DisabledTextStyle() const { return FDisabledTextStyle; }
  void SetDisabledTextStyle(TDisabledtextStyle value) { Store(FDisabledTextStyle, value); }
  TFlatState FlatState() const { return FFlatState; }
  void SetFlatState(TFlatState value) { Store(FFlatState, value); }
  vcl::TFont* Font() const;
  void SetFont(vcl::TFont* value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value) { Store(FLayout, value); }
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t value);
  bool Rollover() const { return FRollover; }
  void SetRollover(bool value) { Store(FRollover, value); }
  TNumGlyphs RolloverIndex() const { return FRolloverIndex; }
  void SetRolloverIndex(TNumGlyphs value) { Store(FRolloverIndex, value); }
  bool SimulatePress() const { return FSimulatePress; }
  void SetSimulatePress(bool value) { Store(FSimulatePress, value); }
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t value) { Store(FSpacing, value); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value) { Store(FTransparent, value); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t value);
  TButtonSound RolloverSound() const { return FRolloverSound; }
  void SetRolloverSound(TButtonSound value) { Store(FRolloverSound, value); }
  const std::string& RolloverSoundFile() const { return FRolloverSoundFile; }
  void SetRolloverSoundFile(const std::string& value) { Store(FRolloverSoundFile, value); }
  TButtonSound ClickSound() const { return FClickSound; }
  void SetClickSound(TButtonSound value) { Store(FClickSound, value); }
  const std::string& ClickSoundFile() const { return FClickSoundFile; }
  void SetClickSoundFile(const std::string& value) { Store(FClickSoundFile, value); }

  /// The owned font reported a change: from then on the font is streamed.
  void FontChanged(vcl::TObject* sender);
  bool IsFontStored() const { return FFontChanged; }

 protected:
  /// The font a button is given: this one's, or an untouched default one while none was made.
  vcl::TFont* FontToGive() const;
  /// Stores a different value and announces it.
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

 private:
  vcl::TCursor FCursor = vcl::crDefault;
  TDisabledtextStyle FDisabledTextStyle = TDisabledtextStyle::dtsDisabled;
  TFlatState FFlatState = TFlatState::fsSuperFlat;
  mutable std::unique_ptr<vcl::TFont> FFont;  // made when first asked for; until then the default font
  bool FFontChanged = false;
  int32_t FHeight = 25;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  int32_t FMargin = -1;
  bool FRollover = false;
  TNumGlyphs FRolloverIndex = 5;
  bool FSimulatePress = true;
  int32_t FSpacing = 4;
  bool FTransparent = true;
  int32_t FWidth = 75;
  TButtonSound FRolloverSound = TButtonSound::bsNone;
  std::string FRolloverSoundFile;
  TButtonSound FClickSound = TButtonSound::bsNone;
  std::string FClickSoundFile;
};

/// Everything one box button shows and does. Every change is pushed at once to the button
/// and reported to the item's collection.
class TvogButtonSettings : public TvogButtonDefaults {
  VCL_CLASS(TvogButtonSettings, TvogButtonDefaults)
 public:
  TvogButtonSettings();
  ~TvogButtonSettings() override;
  /// The inherited values, then the per-button ones of another settings object; not the
  /// description.
  void Assign(const vcl::TPersistent* source) override;
  /// The push: every value into the button, then the collection's Update for the item.
  void Changed() override;

  /// The label people see for the item (the editor's tree); never pushed to the button.
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& value) { Store(FDescription, value); }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { Store(FCaption, value); }
  bool Down() const { return FDown; }
  void SetDown(bool value) { Store(FDown, value); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { Store(FEnabled, value); }
  vcl::TBitmap* Glyph() const;
  /// Copies the strip and pushes; a strip of N square cells sets NumGlyphs to N (1 above 5).
  void SetGlyph(vcl::TBitmap* value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { Store(FHint, value); }
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs value) { Store(FNumGlyphs, value); }
  vcl::TPopupMenu* PopupMenu() const { return FPopupMenu; }
  /// Keeps the reference only; it reaches the button with the next push. The item's box asks
  /// to hear when the menu goes, wherever it lives.
  void SetPopupMenu(vcl::TPopupMenu* value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { Store(FShowHint, value); }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t value) { Store(FTag, value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { Store(FVisible, value); }

  /// The button the settings drive and the item that owns them; neither owned, set by the item.
  TvogButton* Button = nullptr;
  TvogButtonItem* Item = nullptr;

 private:
  std::string FDescription;
  std::string FCaption;
  bool FDown = false;
  bool FEnabled = true;
  mutable std::unique_ptr<vcl::TBitmap> FGlyph;  // made when first asked for: most items have none
  std::string FHint;
  TNumGlyphs FNumGlyphs = 1;
  vcl::TPopupMenu* FPopupMenu = nullptr;
  bool FShowHint = false;
  int32_t FTag = 0;
  bool FVisible = true;
};

/// One node of the box's tree: the button it made on the box, the settings that drive that
/// button, and the sub-items, whose buttons it slides open and shut.
class TvogButtonItem : public vcl::TCollectionItem {
  VCL_CLASS(TvogButtonItem, vcl::TCollectionItem)
 public:
  /// Makes and names the button, joins the collection, and seeds the settings from the
  /// box's template. Raises EInvalidOperation for a collection that is not a box's.
  explicit TvogButtonItem(vcl::TCollection* collection);
  /// Frees the button, unless the box is being destroyed and frees it itself.
  ~TvogButtonItem() override;
  /// Copies the settings, the description and the sub-items of another item.
  void Assign(const vcl::TPersistent* source) override;
  /// Moving an item tells the box's layout which of its buttons may have to move.
  void SetCollection(vcl::TCollection* value) override;
  void SetIndex(int value) override;

  TvogButtonBox* Box() const { return FBox; }
  TvogButton* Button() const { return FButton; }
  TvogButtonSettings* ButtonSettings() const { return FButtonSettings.get(); }
  void SetButtonSettings(TvogButtonSettings* value);
  TvogButtonCollection* Buttons() const { return FButtons.get(); }
  void SetButtonCollection(TvogButtonCollection* value);

  /// The button's OnClick, run after the button changed its Down state.
  void DoClick(vcl::TObject* sender);
  /// Grow the sub-buttons in one by one, first to last, or shrink them away, last to first,
  /// sliding the later siblings' buttons along; one repaint of the box per frame.
  void ExpandButtons();
  void CollapseButtons();
  /// Drops a menu that is going from the settings of this item and of every item below it.
  void PopupMenuDeleted(vcl::TPopupMenu* menu);
  /// The box's next layout places this item's top-level item and the later ones again.
  void RelayOutFromHere() const;

 private:
  void MoveLaterSiblings(int32_t dy);

  TvogButtonBox* FBox;
  TvogButton* FButton = nullptr;
  std::unique_ptr<TvogButtonCollection> FButtons;
  std::unique_ptr<TvogButtonSettings> FButtonSettings;
};

using TCollectionItemUpdate = vcl::TEvent<TvogButtonItem*>;

/// The typed collection of both levels of a box; every change re-lays the box out.
class TvogButtonCollection : public vcl::TCollection {
  VCL_CLASS(TvogButtonCollection, vcl::TCollection)
 public:
  /// `parentItem` is the item whose sub-items the collection holds, if any.
  explicit TvogButtonCollection(TvogButtonBox* box, TvogButtonItem* parentItem = nullptr);
  /// A fully built item; its description already holds its button's name.
  TvogButtonItem* Add() { return static_cast<TvogButtonItem*>(vcl::TCollection::Add()); }
  TvogButtonItem* GetItem(int index) const { return static_cast<TvogButtonItem*>(Items(index)); }
  void SetItem(int index, TvogButtonItem* value) { GetItem(index)->Assign(value); }
  TvogButtonBox* Box() const { return FBox; }
  TvogButtonItem* ParentItem() const { return FParentItem; }
  TPersistent* GetOwner() const override;
  /// Copies another collection item by item. Raises EInvalidOperation, changing nothing,
  /// when one collection lies inside the other's tree; copying itself does nothing.
  void Assign(const vcl::TPersistent* source) override;
  /// A change of one item raises OnItemUpdate; every change lays the box out.
  void Update(vcl::TCollectionItem* item) override;

  TCollectionItemUpdate OnItemUpdate;

 private:
  bool HoldsInTree(const TvogButtonCollection* other) const;
  TvogButtonBox* FBox;
  TvogButtonItem* FParentItem;
};

/// The first name of the base text followed by 1, 2, 3 ... that no control below `root` and
/// no component any of them owns has, compared exactly; empty when every number is taken.
std::string UniqueButtonName(const std::string& base, const vcl::TWinControl* root);
bool NameIsFree(const vcl::TWinControl* control, const std::string& name);

/// Gives the names UniqueButtonName gives, one after another, from the numbers taken in the
/// tree, counted once and kept while no name in any tree changes but the ones it gave.
class TUniqueNames {
 public:
  std::string Next(const std::string& base, const vcl::TWinControl* root);
  /// Next's last name was just given to a component; `generationBefore` is the names'
  /// generation before that.
  void Taken(uint64_t generationBefore);

 private:
  bool FKnown = false;
  const vcl::TWinControl* FRoot = nullptr;
  std::string FBase;
  uint64_t FGeneration = 0;
  std::unordered_set<int32_t> FTaken;
  int32_t FLowestFree = 1;  // every number below it is taken
};

/// A scrolling container showing a vertical menu of buttons built from its Buttons
/// collection: top-level buttons form one exclusive group that allows all up, and the
/// sub-buttons of the button that is down slide in below it.
class TvogButtonBox : public vcl::TScrollingWinControl {
  VCL_CLASS(TvogButtonBox, vcl::TScrollingWinControl)
 public:
  explicit TvogButtonBox(vcl::TComponent* owner);
  /// Frees what the box owns, its buttons among them, then the collection, then the template.
  ~TvogButtonBox() override;
  /// Pushes every item's settings in tree order, stacking the buttons in that order, then lays out.
  void Loaded() override;
  void Dispatch(vcl::TMessage& message) override;

  TvogButtonCollection* Buttons() const { return FButtons.get(); }
  void SetButtons(TvogButtonCollection* value) { FButtons->Assign(value); }
  /// Reaches only items created later.
  TvogButtonDefaults* ButtonTemplate() const { return FButtonTemplate.get(); }
  void SetButtonTemplate(TvogButtonDefaults* value) { FButtonTemplate->Assign(value); }
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t value) { SetLayoutValue(FSpacing, value); }
  int32_t Indent() const { return FIndent; }
  void SetIndent(int32_t value) { SetLayoutValue(FIndent, value); }
  int32_t InitialIndent() const { return FInitialIndent; }
  void SetInitialIndent(int32_t value) { SetLayoutValue(FInitialIndent, value); }
  /// Height change per animation frame; values of 0 or below are ignored.
  int32_t ScrollStep() const { return FScrollStep; }
  void SetScrollStep(int32_t value);

  /// Places every button: top-level ones in a column, the sub-buttons of a down one below it.
  void UpdateButtons();
  /// Raise the event, then animate the branch of the top-level item of `button`, if any.
  void ExpandButtons(TvogButton* button);
  void CollapseButtons(TvogButton* button);
  /// Every box button's OnGroupButtonUpDown: a top-level button going up closes its branch,
  /// going down opens it.
  void GroupButtonUpDown(TvogButton* button, TButtonState state);
  /// An item's button was clicked: open its branch when it is down, then OnButtonClick.
  void DoButtonClick(vcl::TObject* sender);
  virtual void DoBeforeSubButtonShow(vcl::TObject* sender);
  virtual void DoAfterSubButtonShow(vcl::TObject* sender);
  /// The item of a box button and, for a sub-button, its top-level item; nullptr when unknown.
  void GetButtonItem(const TvogButton* button, TvogButtonItem*& item, TvogButtonItem*& parentItem) const;
  /// Drops a menu that is going from the settings of every item, at every level.
  void PopupMenuDeleted(vcl::TPopupMenu* menu);

  // Events, never raised in design mode; Sender is the button concerned.
  vcl::TNotifyEvent OnButtonClick;
  vcl::TNotifyEvent OnButtonExpand;
  vcl::TNotifyEvent OnButtonCollapse;
  vcl::TNotifyEvent BeforeSubButtonShow;
  vcl::TNotifyEvent AfterSubButtonShow;

 protected:
  /// A popup menu that goes is cleared from every item's settings.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  /// A button moved, resized, shown or hidden by anything but the layout is placed again.
  void ControlBoundsChanged(vcl::TControl* control) override;

 private:
  friend class TvogButtonItem;
  friend class TvogButtonCollection;
  /// Gives a new button of the box the first free name vogButtonN on the box's form.
  void NameButton(TvogButton* button);
  void SetLayoutValue(int32_t& field, int32_t value);
  /// Lays out now when a layout was held back while the lock was on.
  void LayOutIfHeld();
  void Raise(const vcl::TNotifyEvent& event, vcl::TObject* sender) const;
  TvogButtonItem* TopLevelItemOf(const TvogButton* button) const;
  /// The default hit test, so the scroll bars also work in the designer.
  void WMNCHitTest(vcl::TMessage& message) { DefaultHandler(message); }
  /// Keeps count of the controls in the box that no item made; a button taken out of the box
  /// is placed again.
  void CMControlChange(vcl::TMessage& message);
  /// The next layout places the item at `index` and every later one again; a negative index
  /// is an item no layout placed yet, which stands after every placed one.
  void RelayFrom(int index) {
    if (index >= 0 && index < FLaidOut) FLaidOut = index;
  }
  /// The top-level index, at the layout that placed it last, of the item of a box button (or
  /// of its top-level item); -1 when no layout placed it.
  int LaidIndexOf(const vcl::TControl* button) const;
  /// The first item the layout has to place; every one before stands where it put it.
  int FirstToPlace(int32_t hpos, int32_t vpos, bool designing) const;
  /// Puts a button into its group with AllowAllUp on, telling its members only when that
  /// could change them.
  void JoinGroup(TvogButton* button, int32_t group, bool quietly);

  std::unique_ptr<TvogButtonCollection> FButtons;
  std::unique_ptr<TvogButtonDefaults> FButtonTemplate;
  int32_t FSpacing = 5;
  int32_t FIndent = 5;
  int32_t FInitialIndent = 5;
  int32_t FScrollStep = 5;
  TUniqueNames FNames;
  /// While an item is being built its settings change many times: the layout runs once after.
  int FLayoutLocks = 0;
  bool FLayoutHeld = false;

  /// What the last layout left, so that the next starts at the first item that may stand
  /// elsewhere than a layout of the whole box would put it: a change of one item, or an item
  /// joining at the end, costs that item and the later ones.
  std::unordered_map<const vcl::TControl*, int> FLaidIndex;  // every item's button; -1 until placed
  std::vector<int32_t> FItemTops;  // the unscrolled top of each placed item, then of the next
  int FLaidOut = 0;                // the leading items that stand where the layout put them
  int32_t FLaidHPos = 0;
  int32_t FLaidVPos = 0;
  bool FLaidDesigning = false;
  uint64_t FLaidDownChanges = 0;
  uint64_t FLaidGroupChanges = 0;
  /// At run time, after a layout no handler disturbed: every box button in a group allows all up.
  bool FGroupsSettled = false;
  int FForeignControls = 0;
  /// Set while the layout runs, with the button it is placing; a move of any other control
  /// then, or of a button's Down state, disturbs it.
  bool FArranging = false;
  const vcl::TControl* FPlacing = nullptr;
  bool FDisturbed = false;
  /// Set while an animation slides the later siblings, which it has told the layout of.
  bool FShifting = false;
};

}  // namespace vog
