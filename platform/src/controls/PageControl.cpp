// Page controls and their tab sheets.
#include <algorithm>

#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "controls/TabControlPublishing.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

// ---------------------------------------------------------------------------------------
// TTabSheet

VCL_CLASS_INFO(TTabSheet) {
  auto never = [](const TTabSheet*) { return false; };
  b.Property("BorderWidth", &TTabSheet::BorderWidth, &TTabSheet::SetBorderWidth).Default(0);
  PublishAll(b, {"Caption", "DragMode", "Enabled", "Font"});
  b.Publish("Height").Stored(never);
  b.Property("Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted).Default(false);
  b.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0);
  b.Publish("Left").Stored(never);
  b.Publish("Constraints");
  b.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(never);
  PublishAll(b, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  b.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  b.Publish("Top").Stored(never);
  b.Publish("Visible").Stored(never);
  b.Publish("Width").Stored(never);
  PublishAll(b, {"OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});
  b.Property("OnHide", &TTabSheet::OnHide);
  PublishAll(b, {"OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
  b.Property("OnShow", &TTabSheet::OnShow);
  b.Publish("OnStartDrag");
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csOpaque};
  SetVisible(false);
}

TTabSheet::~TTabSheet() = default;

void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

int32_t TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return int32_t(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int32_t value) {
  if (FPageControl) FPageControl->MovePage(this, value);
}

int TTabSheet::TabIndex() const {
  if (!FTabVisible || !FPageControl) return -1;
  int index = 0;
  for (const TTabSheet* page : FPageControl->FPages) {
    if (page == this) return index;
    if (page->FTabVisible) ++index;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool value) {
  if (StoreValue(FTabVisible, value) && FPageControl) FPageControl->PageTabChanged(this);
}

void TTabSheet::SetHighlighted(bool value) {
  if (StoreValue(FHighlighted, value) && FPageControl) FPageControl->Invalidate();
}

void TTabSheet::SetImageIndex(int32_t value) {
  if (StoreValue(FImageIndex, value) && FPageControl) FPageControl->PageTabChanged(this);
}

void TTabSheet::SetBorderWidth(int32_t value) {
  if (!StoreValue(FBorderWidth, std::max(0, value))) return;
  if (!IsLoading()) Realign();
  Invalidate();
}

TRect TTabSheet::NonClientInsets() const { return {FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth}; }

void TTabSheet::Dispatch(TMessage& message) {
  TWinControl::Dispatch(message);
  switch (message.Msg) {
    case CM_TEXTCHANGED:
      if (FPageControl) FPageControl->PageTabChanged(this);
      break;
    case CM_VISIBLECHANGED:
      if (Visible()) OnShow(this);
      else OnHide(this);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------
// TPageControl

VCL_CLASS_INFO(TPageControl) {
  b.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  PublishTabControl(b, [] {});
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
}

int TPageControl::TabCount() const {
  return int(std::count_if(FPages.begin(), FPages.end(), [](const TTabSheet* p) { return p->TabVisible(); }));
}

TTabSheet* TPageControl::TabPage(int tabIndex) const {
  for (TTabSheet* page : FPages)
    if (page->TabVisible() && tabIndex-- == 0) return page;
  return nullptr;
}

std::string TPageControl::TabCaption(int index) const { return TabPage(index)->Caption(); }
bool TPageControl::TabHighlighted(int index) const { return TabPage(index)->Highlighted(); }
int TPageControl::TabImageIndex(int tabIndex) const { return TabPage(tabIndex)->ImageIndex(); }

int32_t TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int32_t value) {
  SetActivePage(value >= 0 && value < PageCount() ? FPages[size_t(value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* value) {
  if (value && value->PageControl() != this) return;
  ChangeActivePage(value);
}

void TPageControl::SetTabIndex(int32_t value) { ChangeActivePage(TabPage(value)); }

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  const auto found = std::find(FPages.begin(), FPages.end(), current);
  const int start = found != FPages.end() ? int(found - FPages.begin()) : goForward ? count - 1 : 0;
  int i = start;
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    if (!checkTabVisible || FPages[size_t(i)]->TabVisible()) return FPages[size_t(i)];
  } while (i != start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  TTabSheet* page = FindNextPage(FActivePage, goForward, checkTabVisible);
  if (!page || page == FActivePage || !CanChange()) return;
  ChangeActivePage(page);
  Change();
}

// The new page shows before the old one hides; a focus on the old page goes to the new page's
// first control, or to this control when the new page has none.
void TPageControl::ChangeActivePage(TTabSheet* page) {
  if (FActivePage == page) return;
  TCustomForm* form = GetParentForm(this);
  TWinControl* focused = form ? form->ActiveControl() : nullptr;
  const bool focusLeaves = FActivePage && focused && FActivePage->ContainsControl(focused);
  TTabSheet* old = FActivePage;
  FActivePage = page;
  if (page) {
    page->SetBoundsRect(DisplayRect());
    page->BringToFront();
    page->SetVisible(true);
  }
  TCustomTabControl::SetTabIndex(page ? page->TabIndex() : -1);
  if (focusLeaves) {
    TWinControl* first = page ? page->FindNextControl(nullptr, true, true, false) : nullptr;
    if (first && first->CanFocus()) first->SetFocus();
    else if (CanFocus()) SetFocus();
  }
  if (old) old->SetVisible(false);
}

void TPageControl::PageTabChanged(TTabSheet* page) {
  // The active page whose tab goes gives way to the page of the tab now at its place.
  if (page == FActivePage && !page->TabVisible() && !IsLoading()) {
    const int place = std::min(TabIndex(), TabCount() - 1);
    ChangeActivePage(TabPage(place));
  }
  TCustomTabControl::SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
  TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto found = std::find(FPages.begin(), FPages.end(), page);
  if (found == FPages.end()) return;
  FPages.erase(found);
  index = std::clamp(index, 0, PageCount());
  FPages.insert(FPages.begin() + index, page);
  PageTabChanged(page);
}

void TPageControl::ControlChange(TControl* control, bool inserting) {
  // Compared as controls: a sheet being destroyed is no TTabSheet any more.
  auto found = std::find_if(FPages.begin(), FPages.end(),
                            [control](const TTabSheet* p) { return static_cast<const TControl*>(p) == control; });
  if (inserting) {
    auto* page = dynamic_cast<TTabSheet*>(control);
    if (!page || found != FPages.end()) return;
    FPages.push_back(page);
    page->FPageControl = this;
    page->SetVisible(false);
    page->SetBoundsRect(DisplayRect());
    PageTabChanged(page);
    return;
  }
  if (found == FPages.end()) return;
  TTabSheet* page = *found;
  const int place = int(found - FPages.begin());
  FPages.erase(found);
  if (!control->IsDestroying()) page->FPageControl = nullptr;
  if (page == FActivePage) {
    // The next page whose tab shows, round the end, takes its place.
    FActivePage = nullptr;
    TTabSheet* next = nullptr;
    for (int k = 0; k < PageCount() && !next; ++k)
      if (TTabSheet* candidate = FPages[size_t((place + k) % PageCount())]; candidate->TabVisible()) next = candidate;
    ChangeActivePage(next);
  }
  TCustomTabControl::SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
  TabsChanged();
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
  TCustomTabControl::AlignControls(control, rect);
  for (TTabSheet* page : FPages) page->SetBoundsRect(DisplayRect());
}

void TPageControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TTabSheet* page : FPages)
    if (page->Owner() == root) proc(page);
  TCustomTabControl::GetChildren(
      [&](TComponent* child) {
        if (std::find(FPages.begin(), FPages.end(), child) == FPages.end()) proc(child);
      },
      root);
}

void TPageControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_CONTROLCHANGE:
      TCustomTabControl::Dispatch(message);
      if (!IsDestroying()) ControlChange(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
      return;
    case CM_DIALOGKEY: {
      // Ctrl+Tab and Ctrl+Shift+Tab turn the pages from anywhere on the control.
      const TShiftState shift = Application ? Application->KeyShift() : TShiftState{};
      TCustomForm* form = GetParentForm(this);
      const bool inside = Focused() || (form && ContainsControl(form->ActiveControl()));
      if (message.WParam == VK_TAB && shift.Contains(TShiftStateItem::ssCtrl) && inside) {
        SelectNextPage(!shift.Contains(TShiftStateItem::ssShift));
        message.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      for (TTabSheet* page : FPages)
        if (page->TabVisible() && IsAccel(uint32_t(message.WParam), page->Caption()) && CanFocus()) {
          message.Result = 1;
          SelectTab(page->TabIndex());
          return;
        }
      break;
    default: break;
  }
  TCustomTabControl::Dispatch(message);
}

}  // namespace vcl
