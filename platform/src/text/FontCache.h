// Hands out fonts for font requests. Resolution through fontconfig, open font files,
// sized faces (and so their glyph caches) are shared between all requests that need them.
// Like the rest of the class library it is used from the GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "text/Font.h"
#include "text/FontResolver.h"

namespace vcl::text {

class FontCache {
 public:
  // Fonts are kept per request; past this many distinct requests the cache starts over
  // (handles already given out stay valid).
  static constexpr size_t kMaxFonts = 256;

  FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Raises EOutOfResources when no usable font file can be found or opened.
  FontHandle Get(const FontRequest& request);
  // The process-wide cache the class library draws with.
  static FontCache& Shared();

 private:
  using FileKey = std::pair<std::string, int>;
  using FaceKey = std::tuple<std::string, int, int, bool, bool>;

  std::shared_ptr<FaceFile> OpenFile(const FaceLocation& location);
  std::shared_ptr<SizedFace> SizeFace(const FaceLocation& location, std::shared_ptr<FaceFile> file, int em,
                                      Synthesis synthesis);

  std::shared_ptr<FreeTypeLibrary> FLibrary;
  FontResolver FResolver;
  std::unordered_map<FontRequest, FontHandle, FontRequestHash> FFonts;
  // Files and sized faces live as long as a font uses them.
  std::map<FileKey, std::weak_ptr<FaceFile>> FFiles;
  std::map<FaceKey, std::weak_ptr<SizedFace>> FFaces;
};

}  // namespace vcl::text
