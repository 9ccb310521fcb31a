// The first step of a property setter: store the new value and tell whether it changed.
#pragma once

#include <utility>

namespace vcl {

template <class T>
bool StoreValue(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace vcl
