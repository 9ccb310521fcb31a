// Resources embedded in modules at build time (vog_add_resources, cmake/Resources.cmake): found
// by module, type and name, read in place, and bitmaps loaded from them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "vcl/Graphics.h"
#include "vcl/Modules.h"
#include "vcl/ResourceTable.h"
#include "vcl/SysUtils.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EResNotFound, Exception)

// The standard types by number; other types are names such as "WAVE".
inline constexpr const char* RT_BITMAP = "#2";
inline constexpr const char* RT_RCDATA = "#10";

using HRSRC = const TVogResourceEntry*;
using HGLOBAL = const void*;

// A null module is the main program. Names and types compare without regard to ASCII case.
// Null when the module carries no such resource; a module's resources are its own, never those
// of the libraries it uses.
HRSRC FindResource(HMODULE module, const std::string& name, const std::string& type);
// The resource's bytes stay where they are for as long as the module is loaded.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
uint32_t SizeofResource(HMODULE module, HRSRC resource);
// All of the above in one call.
std::optional<std::span<const uint8_t>> ResourceBytes(HMODULE module, const std::string& name,
                                                      const std::string& type);

// Loads the RT_BITMAP resource, stored as a .bmp file or as a packed DIB. Raises EResNotFound
// when there is none and EInvalidGraphic for bad data, leaving the bitmap as it was.
void LoadBitmapResource(TBitmap& bitmap, HINSTANCE instance, const std::string& name);

}  // namespace vcl
