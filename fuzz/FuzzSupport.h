// What the fuzz targets share: failing loudly when a property that must hold does not, comparing
// form trees, handing an input to code that reads files, and the process set-up of a target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/FormFile.h"

namespace vogfuzz {

// Prints what went wrong and aborts, which libFuzzer records as a crash with the input.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

// Whether two form trees hold the same objects, properties and values; lines are not compared.
// On a difference `where` names the first one ("Form1.Button1.Caption: strings differ").
bool SameForm(const vcl::TFormObject& a, const vcl::TFormObject& b, std::string& where);
// Fails unless the trees are the same, showing both as text where they can be written.
void RequireSameForm(const vcl::TFormObject& expected, const vcl::TFormObject& actual, const std::string& what);

// A file in memory with a path that file-reading code opens as any other (/proc/self/fd/N).
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the contents and returns the path.
  const std::string& Hold(const uint8_t* data, size_t size);
  const std::string& Hold(const std::string& text);
  const std::string& Path() const { return FPath; }

 private:
  int FFd = -1;
  std::string FPath;
};

// Once per process: the headless desktop for everything, and standard error closed to the
// warnings of the tools' loaders (reports of failures still go out through stderr itself).
void StartTarget();

}  // namespace vogfuzz
