// Application-bar messages answered from the desktop's taskbar, and ShellExecute for URLs.
#include "vcl/ShellAPI.h"

#include <cctype>
#include <filesystem>
#include <string_view>

#include "backend.h"
#include "vcl/SysUtils.h"
#include "win/Taskbar.h"

namespace vcl {

namespace {

constexpr intptr_t kOpened = 42;  // any value above 32 reports success

uint32_t EdgeCode(backend::Edge edge) {
  switch (edge) {
    case backend::Edge::Left: return ABE_LEFT;
    case backend::Edge::Top: return ABE_TOP;
    case backend::Edge::Right: return ABE_RIGHT;
    case backend::Edge::Bottom: break;
  }
  return ABE_BOTTOM;
}

bool IsOpenVerb(const char* verb) { return !verb || !*verb || SameText(verb, "open"); }

// The scheme of a URL ("http" of "http://host"), or empty when the text does not start with one.
// A single letter before the colon is a drive, not a scheme.
std::string_view SchemeOf(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return text.substr(0, colon);
}

bool HasControlCharacters(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// A URL the desktop may open: a known scheme with a non-empty rest, nothing that could split it.
bool IsOpenableUrl(std::string_view url, std::string_view scheme) {
  if (HasControlCharacters(url)) return false;
  const std::string_view rest = url.substr(scheme.size() + 1);
  const std::string name(scheme);
  if (SameText(name, "mailto")) return !rest.empty();
  if (SameText(name, "http") || SameText(name, "https") || SameText(name, "file"))
    return rest.size() > 2 && rest.substr(0, 2) == "//";
  return false;
}

bool ExistsOnDisk(const char* path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

uintptr_t SHAppBarMessage(uint32_t message, APPBARDATA* data) {
  const backend::Taskbar bar = backend::CurrentDesktop().GetTaskbar();
  if (!bar.Present) return 0;
  switch (message) {
    case ABM_GETSTATE: return (bar.AutoHide ? ABS_AUTOHIDE : 0) | (bar.AlwaysOnTop ? ABS_ALWAYSONTOP : 0);
    case ABM_GETTASKBARPOS:
      if (!data) return 0;
      data->uEdge = EdgeCode(bar.Side);
      data->rc = win::TaskbarWindowRect();
      return 1;
    default: return 0;
  }
}

intptr_t ShellExecute(HWND, const char* verb, const char* file, const char*, const char*, int) {
  if (!file || !*file) return ERROR_FILE_NOT_FOUND;
  if (!IsOpenVerb(verb)) return SE_ERR_NOASSOC;
  const std::string_view target(file);
  const std::string_view scheme = SchemeOf(target);
  if (scheme.empty()) return ExistsOnDisk(file) ? SE_ERR_NOASSOC : ERROR_FILE_NOT_FOUND;
  if (!IsOpenableUrl(target, scheme)) return SE_ERR_NOASSOC;
  backend::CurrentDesktop().OpenUrl(std::string(target));
  return kOpened;
}

}  // namespace vcl
