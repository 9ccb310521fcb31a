// Publishing a run of inherited properties at once, in the order given, for the class
// tables of the standard controls.
#pragma once

#include <initializer_list>

#include "vcl/TypInfo.h"

namespace vcl {

template <class C>
void PublishAll(TClassBuilder<C>& b, std::initializer_list<const char*> names) {
  for (const char* name : names) b.Publish(name);
}

// The mouse events of most controls, in their published order.
template <class C>
void PublishMouseEvents(TClassBuilder<C>& b) {
  PublishAll(b, {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

}  // namespace vcl
