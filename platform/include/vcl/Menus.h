// Menus: popup menus that controls reference, with their items.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Types.h"

namespace vcl {

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }
  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return FParent; }
  // Runs OnClick, as choosing the item does.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* value) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 private:
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  class TMenu* FMenu = nullptr;
  friend class TMenu;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 private:
  TMenuItem* FItems;
};

// A form's menu bar. The platform draws no menu bar: the form keeps the reference and the
// items are what an application works with.
class TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)
 public:
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)
 public:
  using TMenu::TMenu;
  // Opens the menu at a screen point: OnPopup runs; the platform shows no menu of its own,
  // so PopupComponent and the items are what an application works with.
  virtual void Popup(int x, int y);
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* value) { FPopupComponent = value; }
  TPoint PopupPoint() const { return FPopupPoint; }
  TNotifyEvent OnPopup;

 private:
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
};

}  // namespace vcl
