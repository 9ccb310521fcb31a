#include "vcl/Menus.h"

#include <algorithm>

namespace vcl {

VCL_CLASS_INFO(TMenuItem) {
  b.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Type(StringType("TCaption"));
  b.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  b.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  b.Property("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  while (!FItems.empty()) {
    TMenuItem* child = FItems.back();
    FItems.pop_back();
    child->FParent = nullptr;
    if (!child->Owner()) child->Free();
  }
  if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
  return FItems[size_t(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  if (!item || item->FParent == this) return;
  if (item->FParent) item->FParent->Remove(item);
  FItems.push_back(item);
  item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  item->FParent = nullptr;
}

void TMenuItem::Click() {
  if (FEnabled) OnClick(this);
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

VCL_CLASS_INFO(TMenu) {}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() { FItems->Free(); }

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  FItems->GetChildren(proc, root);
}

VCL_CLASS_INFO(TMainMenu) {}

VCL_CLASS_INFO(TPopupMenu) { b.Property("OnPopup", &TPopupMenu::OnPopup); }

void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = {x, y};
  OnPopup(this);
}

}  // namespace vcl
