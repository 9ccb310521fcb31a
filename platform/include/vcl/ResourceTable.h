// The layout of the resource table a module carries: what vog_add_resources (cmake/Resources.cmake)
// generates and the resource functions read. Each module exports one table, with C linkage,
// under the symbol name kResourceTableSymbol.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct TVogResourceEntry {
  const char* Type;  // "#2" bitmaps, "#10" raw data, or a name such as "WAVE"
  const char* Name;
  const unsigned char* Data;
  size_t Size;
};

struct TVogResourceTable {
  uint32_t Version;  // kResourceTableVersion
  uint32_t Count;
  const TVogResourceEntry* Entries;
};

}  // extern "C"

namespace vcl {

inline constexpr const char* kResourceTableSymbol = "VogResourceTable";
inline constexpr uint32_t kResourceTableVersion = 1;

}  // namespace vcl
