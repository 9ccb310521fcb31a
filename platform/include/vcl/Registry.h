// The per-user settings store, reached by key paths as "Software\Vendor\Tool".
#pragma once

#include <string>

#include "vcl/IniFiles.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(ERegistryException, Exception)

// The settings of one key, used as an INI file: its sections are the key's sub-keys, their
// values the sub-keys' values. A key is a file below $XDG_CONFIG_HOME (~/.config when that
// is not set to an absolute path): "Software\Vendor\Tool" is Software/Vendor/Tool.ini.
class TRegIniFile : public TIniFile {
  VCL_CLASS(TRegIniFile, TIniFile)
 public:
  explicit TRegIniFile(const std::string& key);

  // The file of a key. Its parts, separated by '\' or '/', are folder names as they are;
  // empty parts (leading, trailing or doubled separators) are dropped, so no key reaches
  // above the settings folder. Raises ERegistryException for a key with no parts, a part
  // "." or "..", or a NUL.
  static std::string KeyFileName(const std::string& key);
};

}  // namespace vcl
