// Menus: the main and popup menus that forms and controls reference, and their items.
// Choosing an item runs its click; an item's shortcut reaches it through the form's key
// routing. A popup menu shows its items in windows of its own, a level per window; a main
// menu shows its items in its form's menu bar, their sub-menus in such windows.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"
#include "vcl/SysUtils.h"
#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vcl {

class TBasicAction;
class TMenu;
enum class TBiDiMode : uint8_t;
enum class TShiftStateItem : uint8_t;

VCL_DECLARE_EXCEPTION(EMenuError, Exception)

// A key with Shift, Ctrl and Alt, as menus store it: the virtual key in the low byte.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(uint16_t key, Set<TShiftStateItem> shift);
void ShortCutToKey(TShortCut shortCut, uint16_t& key, Set<TShiftStateItem>& shift);
// The text a menu shows for a shortcut: "Ctrl+S", "Shift+Del", "F5"; empty for none.
std::string ShortCutToText(TShortCut shortCut);

VCL_ENUM(TMenuItemAutoFlag, uint8_t, maAutomatic, maManual, maParent)
VCL_ENUM(TMenuAutoFlag, uint8_t, maAutomatic, maManual)
VCL_ENUM(TMenuBreak, uint8_t, mbNone, mbBreak, mbBarBreak)
VCL_ENUM(TPopupAlignment, uint8_t, paLeft, paRight, paCenter)
VCL_ENUM(TTrackButton, uint8_t, tbRightButton, tbLeftButton)
VCL_ENUM(TMenuAnimations, uint8_t, maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop, maNone)
VCL_SET(TMenuAnimation, TMenuAnimations)
VCL_ENUM(TOwnerDrawStateItem, uint8_t, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
         odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
VCL_SET(TOwnerDrawState, TOwnerDrawStateItem)

using TMenuDrawItemEvent = TEvent<TObject*, TCanvas*, TRect, bool>;
VCL_EVENT_TYPE(TMenuDrawItemEvent, "Sender, ACanvas, ARect, Selected")
using TAdvancedMenuDrawItemEvent = TEvent<TObject*, TCanvas*, TRect, TOwnerDrawState>;
VCL_EVENT_TYPE(TAdvancedMenuDrawItemEvent, "Sender, ACanvas, ARect, State")
using TMenuMeasureItemEvent = TEvent<TObject*, TCanvas*, int32_t&, int32_t&>;
VCL_EVENT_TYPE(TMenuMeasureItemEvent, "Sender, ACanvas, Width, Height")
// Sender (the menu), Source (the item that changed, nil for the menu itself), Rebuild
// (items came or went).
using TMenuChangeEvent = TEvent<TObject*, class TMenuItem*, bool>;
VCL_EVENT_TYPE(TMenuChangeEvent, "Sender, Source, Rebuild")

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the radio items of its group among its siblings.
  void SetChecked(bool value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // Clicking toggles Checked.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool value) { FAutoCheck = value; }
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool value);
  // Radio items exclude each other within a group; a group index is never below the one of
  // a sibling before it (raises EMenuError) and raises the ones after it that are lower.
  uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(uint8_t value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak value);
  TMenuItemAutoFlag AutoHotkeys() const { return FAutoHotkeys; }
  void SetAutoHotkeys(TMenuItemAutoFlag value) { FAutoHotkeys = value; }
  TMenuItemAutoFlag AutoLineReduction() const { return FAutoLineReduction; }
  void SetAutoLineReduction(TMenuItemAutoFlag value) { FAutoLineReduction = value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  int32_t ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int32_t value);
  // The picture beside the caption; assigning copies it.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TBitmap* value);
  // The images of the items below this one, instead of the menu's.
  TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TCustomImageList* value);
  // The action gives the item its caption, enabled state, hint and handler when assigned.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* value);

  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return FParent; }
  // The menu the item belongs to, through its parents; nullptr for an item on its own.
  TMenu* GetParentMenu() const { return Menu(); }
  // The number that names the item when it is chosen, unique among the items that live.
  uint16_t Command() const { return FCommand; }
  // The item at or below this one with the command, or nullptr.
  TMenuItem* FindCommand(uint16_t command);
  // The item at or below this one with the shortcut, depth first, skipping disabled items
  // and what lies below them; nullptr when there is none.
  TMenuItem* FindShortCut(TShortCut shortCut);
  // As choosing the item: when enabled, toggles an AutoCheck item and runs OnClick, or the
  // action when the item has no handler of its own.
  virtual void Click();
  TNotifyEvent OnClick;
  // Bound from form files; the menu windows draw their items themselves and raise none of them.
  TMenuDrawItemEvent OnDrawItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
  TMenuMeasureItemEvent OnMeasureItem;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* value) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // An item read from a form file joins its parent before its group index is read: its place
  // among the siblings is checked once it is read.
  void Loaded() override;

 private:
  friend class TMenu;
  void TurnSiblingsOff();
  void VerifyGroupIndex(int position, uint8_t value);
  // Tells the menu the item belongs to that it changed.
  void MenuChanged(bool rebuild);
  TMenu* Menu() const;
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
  bool FAutoCheck = false;
  bool FRadioItem = false;
  bool FDefault = false;
  uint8_t FGroupIndex = 0;
  TShortCut FShortCut = 0;
  TMenuBreak FBreak = TMenuBreak::mbNone;
  TMenuItemAutoFlag FAutoHotkeys = TMenuItemAutoFlag::maParent;
  TMenuItemAutoFlag FAutoLineReduction = TMenuItemAutoFlag::maParent;
  std::string FHint;
  int32_t FHelpContext = 0;
  int32_t FImageIndex = -1;
  std::unique_ptr<TBitmap> FBitmap;
  TCustomImageList* FSubMenuImages = nullptr;
  TBasicAction* FAction = nullptr;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;
  uint16_t FCommand;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  TMenuAutoFlag AutoHotkeys() const { return FAutoHotkeys; }
  void SetAutoHotkeys(TMenuAutoFlag value) { FAutoHotkeys = value; }
  TMenuAutoFlag AutoLineReduction() const { return FAutoLineReduction; }
  void SetAutoLineReduction(TMenuAutoFlag value) { FAutoLineReduction = value; }
  // With ParentBiDiMode, the menu reads the BiDiMode of the control that owns it.
  TBiDiMode BiDiMode() const;
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value);
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);
  // Clicks the enabled item with the shortcut of the key and shift; true when there was one.
  bool IsShortCut(uint16_t key, Set<TShiftStateItem> shift);
  // Clicks the item with the command (a chosen item); false when it has gone.
  bool DispatchCommand(uint16_t command);
  // Clicks a chosen item from the message loop, once the menu has closed and its caller has
  // gone on; an item that has gone by then is not clicked.
  void PostClick(TMenuItem* item);
  TMenuChangeEvent OnChange;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // An item or the menu changed (Source nil), and with Rebuild items came or went.
  virtual void DoChange(TMenuItem* source, bool rebuild) { OnChange(this, source, rebuild); }

 private:
  friend class TMenuItem;
  void MenuChanged(TMenuItem* source, bool rebuild);
  HWND FWindow = 0;  // hears the commands of the chosen items
  TMenuItem* FItems;
  TMenuAutoFlag FAutoHotkeys = TMenuAutoFlag::maAutomatic;
  TMenuAutoFlag FAutoLineReduction = TMenuAutoFlag::maAutomatic;
  TBiDiMode FBiDiMode{};
  bool FParentBiDiMode = true;
  bool FOwnerDraw = false;
  TCustomImageList* FImages = nullptr;
};

// A form's menu bar: the forms whose Menu it is show its visible items in a bar across the
// top of their client area, and route the shortcuts of all its items to it.
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)
 public:
  using TMenu::TMenu;
  // Kept for form files: there are no MDI children whose menus would merge into the bar.
  bool AutoMerge() const { return FAutoMerge; }
  void SetAutoMerge(bool value) { FAutoMerge = value; }

 protected:
  // The bars of the forms that show the menu follow its items.
  void DoChange(TMenuItem* source, bool rebuild) override;

 private:
  bool FAutoMerge = false;
};

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)
 public:
  using TMenu::TMenu;
  // Opens the menu at a screen point, after OnPopup, and returns once it has closed: the
  // visible items in a window there (kept on the monitor), sub-menus beside their items,
  // chosen by mouse or keyboard (arrows, Return, Esc, accelerators). A press outside closes
  // it and goes no further. The chosen item's click runs after the menu has closed, from
  // the message loop.
  virtual void Popup(int x, int y);
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* value) { FPopupComponent = value; }
  TPoint PopupPoint() const { return FPopupPoint; }
  // A right click (a context menu request) on a control pops the menu up only when true.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool value) { FAutoPopup = value; }
  // Where the menu opens from the point (left, right edge or centre there); how it animates
  // and the button that chooses its items are kept for form files: menus open at once, and
  // either button chooses.
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment value) { FAlignment = value; }
  TMenuAnimation MenuAnimation() const { return FMenuAnimation; }
  void SetMenuAnimation(TMenuAnimation value) { FMenuAnimation = value; }
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton value) { FTrackButton = value; }
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  TNotifyEvent OnPopup;

 protected:
  virtual void DoPopup() { OnPopup(this); }

 private:
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = TPopupAlignment::paLeft;
  TMenuAnimation FMenuAnimation;
  TTrackButton FTrackButton = TTrackButton::tbRightButton;
  int32_t FHelpContext = 0;
};

}  // namespace vcl
