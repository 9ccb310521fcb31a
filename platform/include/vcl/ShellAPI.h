// The shell: the taskbar's state and position through application-bar messages, and opening
// documents, of which this platform opens URLs in the desktop's browser or mail program.
#pragma once

#include <cstdint>

#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vcl {

struct APPBARDATA {
  uint32_t cbSize = 0;  // accepted as the caller sets it
  HWND hWnd = 0;
  uint32_t uCallbackMessage = 0;
  uint32_t uEdge = 0;
  TRect rc;
  intptr_t lParam = 0;
};

constexpr uint32_t ABM_GETSTATE = 4;
constexpr uint32_t ABM_GETTASKBARPOS = 5;
constexpr uint32_t ABS_AUTOHIDE = 1;
constexpr uint32_t ABS_ALWAYSONTOP = 2;
constexpr uint32_t ABE_LEFT = 0;
constexpr uint32_t ABE_TOP = 1;
constexpr uint32_t ABE_RIGHT = 2;
constexpr uint32_t ABE_BOTTOM = 3;

// ABM_GETSTATE: the taskbar's ABS_ flags (data may be null). ABM_GETTASKBARPOS: fills uEdge and
// rc, the taskbar window's rectangle (as GetWindowRect gives it), and returns 1. Both give 0 without a taskbar; other messages, and ABM_GETTASKBARPOS without
// a record, give 0 and change nothing.
uintptr_t SHAppBarMessage(uint32_t message, APPBARDATA* data);

// ShellExecute results: above 32 is success.
constexpr intptr_t ERROR_FILE_NOT_FOUND = 2;
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_NOASSOC = 31;

// Opens file with verb "open" (any case; a null or empty verb means "open"). Only URLs open:
// http://, https:// and file:// with something after the slashes, and mailto: with an address,
// handed to the desktop as one value, never through a command interpreter. Parameters, directory
// and show command do not apply to URLs and are ignored. Nothing runs otherwise: a null or empty
// file, or one naming nothing on disk, gives ERROR_FILE_NOT_FOUND; another verb, another kind of
// URL, an existing file or a URL with control characters gives SE_ERR_NOASSOC.
intptr_t ShellExecute(HWND window, const char* verb, const char* file, const char* parameters,
                      const char* directory, int showCmd);

}  // namespace vcl
