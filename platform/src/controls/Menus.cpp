#include "vcl/Menus.h"

#include <algorithm>

#include "controls/MenuTracking.h"
#include "controls/Publishing.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl {

TShortCut ShortCut(uint16_t key, TShiftState shift) {
  if (key & 0xFF00) return scNone;
  TShortCut result = key;
  if (shift.Contains(TShiftStateItem::ssShift)) result |= scShift;
  if (shift.Contains(TShiftStateItem::ssCtrl)) result |= scCtrl;
  if (shift.Contains(TShiftStateItem::ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = {};
  if (shortCut & scShift) shift.Include(TShiftStateItem::ssShift);
  if (shortCut & scCtrl) shift.Include(TShiftStateItem::ssCtrl);
  if (shortCut & scAlt) shift.Include(TShiftStateItem::ssAlt);
}

std::string ShortCutToText(TShortCut shortCut) {
  static const struct {
    uint16_t Key;
    const char* Name;
  } names[] = {{VK_BACK, "BkSp"},  {VK_TAB, "Tab"},   {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},
               {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
               {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
               {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};
  const uint16_t key = shortCut & 0xFF;
  std::string name;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) name = std::string(1, char(key));
  else if (key >= VK_F1 && key < VK_F1 + 24) name = "F" + std::to_string(key - VK_F1 + 1);
  for (const auto& n : names)
    if (n.Key == key) name = n.Name;
  if (name.empty()) return "";
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

VCL_CLASS_INFO(TMenuItem) {
  b.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  b.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  b.Property("AutoHotkeys", &TMenuItem::AutoHotkeys, &TMenuItem::SetAutoHotkeys).Default(TMenuItemAutoFlag::maParent);
  b.Property("AutoLineReduction", &TMenuItem::AutoLineReduction, &TMenuItem::SetAutoLineReduction)
      .Default(TMenuItemAutoFlag::maParent);
  b.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap);
  b.Property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(TMenuBreak::mbNone);
  b.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Type(CaptionType());
  b.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  b.Property("SubMenuImages", &TMenuItem::SubMenuImages, &TMenuItem::SetSubMenuImages);
  b.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  b.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  b.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  b.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Type(IntegerType("THelpContext")).Default(0);
  b.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  b.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Type(IntegerType("TImageIndex")).Default(-1);
  b.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  // Written as a number, as form files keep shortcuts.
  b.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Type(IntegerType("TShortCut")).Default(0);
  b.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  b.Property("OnClick", &TMenuItem::OnClick);
  b.Property("OnDrawItem", &TMenuItem::OnDrawItem);
  b.Property("OnAdvancedDrawItem", &TMenuItem::OnAdvancedDrawItem);
  b.Property("OnMeasureItem", &TMenuItem::OnMeasureItem);
  b.QuietNotification();  // it reacts only to its action and sub-menu images going, which it subscribes to
}

// Commands are counted round; 0 names no item.
static uint16_t NextCommand() {
  static uint16_t last = 0;
  if (++last == 0) ++last;
  return last;
}

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner), FBitmap(std::make_unique<TBitmap>()), FCommand(NextCommand()) {}

TMenuItem::~TMenuItem() {
  SetAction(nullptr);
  while (!FItems.empty()) {
    TMenuItem* child = FItems.back();
    FItems.pop_back();
    child->FParent = nullptr;
    if (!child->Owner()) child->Free();
  }
  if (FParent) FParent->Remove(this);
}

TMenu* TMenuItem::Menu() const {
  const TMenuItem* item = this;
  while (item->FParent) item = item->FParent;
  return item->FMenu;
}

void TMenuItem::MenuChanged(bool rebuild) {
  if (TMenu* menu = Menu()) menu->MenuChanged(FMenu ? nullptr : this, rebuild);
}

void TMenuItem::SetCaption(const std::string& value) {
  if (FCaption == value) return;
  FCaption = value;
  MenuChanged(false);
}

void TMenuItem::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  MenuChanged(false);
}

void TMenuItem::SetChecked(bool value) {
  if (FChecked == value) return;
  FChecked = value;
  if (value && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool value) {
  if (FRadioItem == value) return;
  FRadioItem = value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(uint8_t value) {
  if (FGroupIndex == value) return;
  if (FParent) FParent->VerifyGroupIndex(FParent->IndexOf(this), value);
  FGroupIndex = value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetShortCut(TShortCut value) {
  if (FShortCut == value) return;
  FShortCut = value;
  MenuChanged(false);
}

void TMenuItem::SetDefault(bool value) {
  if (FDefault == value) return;
  // One default item among siblings.
  if (value && FParent)
    for (TMenuItem* sibling : FParent->FItems)
      if (sibling != this) sibling->FDefault = false;
  FDefault = value;
  MenuChanged(false);
}

void TMenuItem::SetBreak(TMenuBreak value) {
  if (FBreak == value) return;
  FBreak = value;
  MenuChanged(true);
}

void TMenuItem::SetImageIndex(int32_t value) {
  if (FImageIndex == value) return;
  FImageIndex = value;
  MenuChanged(false);
}

void TMenuItem::SetBitmap(TBitmap* value) {
  FBitmap->Assign(value);
  MenuChanged(false);
}

void TMenuItem::SetSubMenuImages(TCustomImageList* value) {
  if (FSubMenuImages == value) return;
  if (FSubMenuImages) FSubMenuImages->RemoveFreeNotification(this);
  FSubMenuImages = value;
  if (value) value->FreeNotification(this);
  MenuChanged(false);
}

void TMenuItem::SetAction(TBasicAction* value) {
  if (FAction == value) return;
  if (FAction) FAction->RemoveFreeNotification(this);
  FAction = value;
  if (!value) return;
  value->FreeNotification(this);
  SetCaption(value->Caption());
  SetEnabled(value->Enabled());
  SetHint(value->Hint());
}

void TMenuItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FSubMenuImages) FSubMenuImages = nullptr;
  if (component == FAction) FAction = nullptr;
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) sibling->SetChecked(false);
}

void TMenuItem::VerifyGroupIndex(int position, uint8_t value) {
  for (int i = 0; i < position; ++i)
    if (FItems[size_t(i)]->FGroupIndex > value)
      throw EMenuError("GroupIndex cannot be less than a previous menu item's GroupIndex");
  for (size_t i = size_t(std::max(position, 0)); i < FItems.size(); ++i)
    FItems[i]->FGroupIndex = std::max(FItems[i]->FGroupIndex, value);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
  return FItems[size_t(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item->FParent == this) return;
  if (item == this || item->FMenu) throw EMenuError("Menu inserted twice");
  for (const TMenuItem* p = this; p; p = p->FParent)
    if (p == item) throw EMenuError("Menu inserted twice");
  if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", index));
  if (!item->IsLoading()) VerifyGroupIndex(index, item->FGroupIndex);
  if (item->FParent) item->FParent->Remove(item);
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  MenuChanged(true);
}

void TMenuItem::Loaded() {
  TComponent::Loaded();
  if (FParent) FParent->VerifyGroupIndex(FParent->IndexOf(this), FGroupIndex);
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  item->FParent = nullptr;
  MenuChanged(true);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  if (!FEnabled) return nullptr;
  if (FShortCut == shortCut && !FMenu) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  return nullptr;
}

TMenuItem* TMenuItem::FindCommand(uint16_t command) {
  if (FCommand == command && !FMenu) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* found = item->FindCommand(command)) return found;
  return nullptr;
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  if (FAutoCheck) SetChecked(!FChecked);
  // A handler of its own wins over the action's, unless it is the action's handler itself.
  if (OnClick && (!FAction || !(OnClick == FAction->OnExecute))) OnClick(this);
  else if (FAction && !IsDesigning()) FAction->Execute();
  else OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* value) {
  if (auto* menu = dynamic_cast<TMenu*>(value)) menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(value)) item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TMenuItem* item : FItems)
    if (item->Owner() == root) proc(item);
}

// ---------------------------------------------------------------------------------------

// OwnerDraw, ParentBiDiMode and OnChange are the menus' to publish.
VCL_CLASS_INFO(TMenu) {
  b.Property("AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys).Default(TMenuAutoFlag::maAutomatic);
  b.Property("AutoLineReduction", &TMenu::AutoLineReduction, &TMenu::SetAutoLineReduction)
      .Default(TMenuAutoFlag::maAutomatic);
  b.Property("BiDiMode", &TMenu::BiDiMode, &TMenu::SetBiDiMode).Stored(&TMenu::IsBiDiModeStored);
  b.Property("Images", &TMenu::Images, &TMenu::SetImages);
  b.ReadOnly("Items", &TMenu::Items);
  b.Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false).Unpublished();
  b.Property("ParentBiDiMode", &TMenu::ParentBiDiMode, &TMenu::SetParentBiDiMode).Default(true).Unpublished();
  b.Property("OnChange", &TMenu::OnChange).Unpublished();
  b.QuietNotification();  // it reacts only to its images going, which it subscribes to
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  if (FWindow) DeallocateHWnd(FWindow);
  FItems->Free();
}

TBiDiMode TMenu::BiDiMode() const {
  if (auto* control = dynamic_cast<const TControl*>(Owner()); control && FParentBiDiMode) return control->BiDiMode();
  return FBiDiMode;
}

void TMenu::SetBiDiMode(TBiDiMode value) {
  FParentBiDiMode = false;
  if (FBiDiMode == value) return;
  FBiDiMode = value;
  MenuChanged(nullptr, true);
}

void TMenu::SetParentBiDiMode(bool value) {
  if (FParentBiDiMode == value) return;
  if (!value) FBiDiMode = BiDiMode();
  FParentBiDiMode = value;
  MenuChanged(nullptr, true);
}

void TMenu::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = value;
  if (value) value->FreeNotification(this);
  MenuChanged(nullptr, false);
}

void TMenu::SetOwnerDraw(bool value) {
  if (FOwnerDraw == value) return;
  FOwnerDraw = value;
  MenuChanged(nullptr, true);
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FImages) FImages = nullptr;
}

// Quiet while the menu loads or goes, or its owner goes (taking the items first).
void TMenu::MenuChanged(TMenuItem* source, bool rebuild) {
  if (IsLoading()) return;
  for (const TComponent* c = this; c; c = c->Owner())
    if (c->IsDestroying()) return;
  DoChange(source, rebuild);
}

bool TMenu::IsShortCut(uint16_t key, TShiftState shift) {
  TShortCut shortCut = ShortCut(key, shift);
  if (shortCut == scNone) return false;
  TMenuItem* item = FItems->FindShortCut(shortCut);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchCommand(uint16_t command) {
  TMenuItem* item = FItems->FindCommand(command);
  if (!item) return false;
  item->Click();
  return true;
}

void TMenu::PostClick(TMenuItem* item) {
  if (!FWindow)
    FWindow = AllocateHWnd([this](TMessage& m) {
      if (m.Msg == WM_COMMAND) DispatchCommand(uint16_t(m.WParam));
    });
  Application->PostMessage(FWindow, TMessage{WM_COMMAND, item->Command(), 0, 0});
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  FItems->GetChildren(proc, root);
}

VCL_CLASS_INFO(TMainMenu) {
  b.Property("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge).Default(false);
  PublishAll(b, {"OwnerDraw", "ParentBiDiMode", "OnChange"});
}

void TMainMenu::DoChange(TMenuItem* source, bool rebuild) {
  TMenu::DoChange(source, rebuild);
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Menu() == this) Screen->Forms(i)->MenuBarChanged();
}

VCL_CLASS_INFO(TPopupMenu) {
  b.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(TPopupAlignment::paLeft);
  b.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  b.Property("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext)
      .Type(IntegerType("THelpContext"))
      .Default(0);
  b.Property("MenuAnimation", &TPopupMenu::MenuAnimation, &TPopupMenu::SetMenuAnimation).Default(TMenuAnimation{});
  PublishAll(b, {"OwnerDraw", "ParentBiDiMode"});
  b.Property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(TTrackButton::tbRightButton);
  b.Publish("OnChange");
  b.Property("OnPopup", &TPopupMenu::OnPopup);
}

void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = {x, y};
  DoPopup();
  if (!Application || IsDesigning()) return;
  if (TMenuItem* chosen = menus::TrackPopupMenu(*this, FPopupPoint)) PostClick(chosen);
}

}  // namespace vcl
