// The published properties and events of the tab control and the page control, in their order.
#pragma once

#include <functional>
#include <type_traits>

#include "controls/Publishing.h"
#include "vcl/ComCtrls.h"

namespace vcl {

// `tabsAndIndex` publishes the tab control's Tabs and TabIndex at their place.
template <class C>
void PublishTabControl(TClassBuilder<C>& b, const std::function<void()>& tabsAndIndex) {
  PublishAll(b, {"Align", "Anchors", "BiDiMode", "Constraints", "DockSite", "DragCursor", "DragKind", "DragMode",
                 "Enabled", "Font", "HotTrack", "Images", "MultiLine"});
  if constexpr (std::is_same_v<C, TTabControl>)
    b.Property("MultiSelect", &TTabControl::MultiSelect, &TTabControl::SetMultiSelect).Default(false);
  PublishAll(b, {"OwnerDraw", "ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "RaggedRight",
                 "ScrollOpposite", "ShowHint", "Style", "TabHeight"});
  if constexpr (std::is_same_v<C, TPageControl>) b.Publish("TabIndex").Stored([](const C*) { return false; });
  b.Publish("TabOrder");
  b.Publish("TabPosition");
  b.Publish("TabStop").Default(true);
  tabsAndIndex();
  PublishAll(b, {"TabWidth", "Visible", "OnChange", "OnChanging", "OnContextPopup", "OnDockDrop", "OnDockOver",
                 "OnDragDrop", "OnDragOver", "OnDrawTab", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
                 "OnGetImageIndex", "OnGetSiteInfo", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize",
                 "OnStartDock", "OnStartDrag", "OnUnDock"});
}

}  // namespace vcl
