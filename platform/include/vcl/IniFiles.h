// Settings kept in INI-style files: [Section] headers, each followed by Name=Value lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vcl/Classes.h"

namespace vcl {

VCL_DECLARE_EXCEPTION(EIniFileException, Exception)

// A settings file. It is read when first used and again whenever it changed on the disk.
// Each write goes to the disk at once, whole or not at all (a new file in the same folder,
// flushed, then renamed over the old one), and reads the file again first, under a lock that
// writers in other processes wait for, so that none loses another's change. A file that
// cannot be read or is damaged gives the defaults and one warning (vcl::Warning); a write to
// a damaged file first keeps it aside as "<name>.damaged", a write to a file that cannot be
// read raises EIniFileException, so a file is never replaced by less than it held. Section
// and value names compare without regard to ASCII case; comments and blank lines stay where
// they are.
class TIniFile : public TObject {
  VCL_CLASS(TIniFile, TObject)
 public:
  explicit TIniFile(std::string fileName);
  ~TIniFile() override;
  const std::string& FileName() const { return FFileName; }

  std::string ReadString(const std::string& section, const std::string& ident, const std::string& defaultValue);
  // Raises EIniFileException for names or values a line cannot hold (line breaks, NUL, a
  // name with '=' or blanks around it) and when the file cannot be written.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  // Decimal, or hexadecimal after "0x" or "$"; anything else, or a number out of range,
  // gives the default.
  int32_t ReadInteger(const std::string& section, const std::string& ident, int32_t defaultValue);
  void WriteInteger(const std::string& section, const std::string& ident, int32_t value);
  // An integer, true when not zero; written as 1 or 0.
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
  void WriteBool(const std::string& section, const std::string& ident, bool value);

  // Fill `strings` (cleared first) with the value names of a section, its Name=Value
  // lines, or the names of all sections, in file order.
  void ReadSection(const std::string& section, TStrings* strings);
  void ReadSectionValues(const std::string& section, TStrings* strings);
  void ReadSections(TStrings* strings);
  bool SectionExists(const std::string& section);
  bool ValueExists(const std::string& section, const std::string& ident);
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& ident);

 private:
  class TContents;
  template <class F>
  void Change(F change);
  void Refresh();
  void Save();
  void KeepDamagedAside();

  std::string FFileName;
  std::unique_ptr<TContents> FContents;
};

}  // namespace vcl
