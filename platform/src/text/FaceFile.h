// A font file opened with FreeType, shared by every size the engine renders it at.
// FreeTypeLibrary owns the FreeType instance; each face keeps its library alive.
#pragma once

#include <memory>
#include <string>

#include "text/FontScaling.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace vcl::text {

class FreeTypeLibrary {
 public:
  FreeTypeLibrary();  // raises EOutOfResources when FreeType cannot start
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_Library Handle() const { return FLibrary; }

 private:
  FT_Library FLibrary = nullptr;
};

class FaceFile {
 public:
  // Raises EOutOfResources when the file is not a font FreeType can scale.
  FaceFile(std::shared_ptr<FreeTypeLibrary> library, const std::string& path, int index);
  ~FaceFile();
  FaceFile(const FaceFile&) = delete;
  FaceFile& operator=(const FaceFile&) = delete;

  FT_Face Handle() const { return FFace; }
  const DesignMetrics& Design() const { return FDesign; }
  const std::string& Path() const { return FPath; }
  // Styles the file itself is designed in (bold: weight class 600 and up).
  bool IsBold() const;
  bool IsItalic() const;

 private:
  std::shared_ptr<FreeTypeLibrary> FLibrary;
  FT_Face FFace = nullptr;
  DesignMetrics FDesign;
  std::string FPath;
};

}  // namespace vcl::text
