// The desktop's clipboard, holding text: the system's on a real desktop, the process's own on
// the headless one.
#pragma once

#include <string>

namespace vcl {

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& value) const;
  bool HasText() const { return !AsText().empty(); }
};

// The one clipboard of the process.
TClipboard* Clipboard();

}  // namespace vcl
