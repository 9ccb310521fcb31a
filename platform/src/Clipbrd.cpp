// The clipboard, through the desktop.
#include "vcl/Clipbrd.h"

#include "backend.h"

namespace vcl {

std::string TClipboard::AsText() const { return backend::CurrentDesktop().ClipboardText(); }

void TClipboard::SetAsText(const std::string& value) const { backend::CurrentDesktop().SetClipboardText(value); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace vcl
