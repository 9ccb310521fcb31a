#include "text/FontCache.h"

#include <algorithm>

namespace vcl::text {

namespace {

template <typename Map>
void DropExpired(Map& map) {
  std::erase_if(map, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace

FontCache::FontCache() : FLibrary(std::make_shared<FreeTypeLibrary>()) {}

FontCache& FontCache::Shared() {
  static FontCache cache;
  return cache;
}

std::shared_ptr<FaceFile> FontCache::OpenFile(const FaceLocation& location) {
  const FileKey key{location.File, location.Index};
  if (auto found = FFiles.find(key); found != FFiles.end())
    if (auto file = found->second.lock()) return file;
  auto file = std::make_shared<FaceFile>(FLibrary, location.File, location.Index);
  DropExpired(FFiles);
  FFiles[key] = file;
  return file;
}

std::shared_ptr<SizedFace> FontCache::SizeFace(const FaceLocation& location, std::shared_ptr<FaceFile> file, int em,
                                               Synthesis synthesis) {
  const FaceKey key{location.File, location.Index, em, synthesis.Bold, synthesis.Italic};
  if (auto found = FFaces.find(key); found != FFaces.end())
    if (auto face = found->second.lock()) return face;
  auto face = std::make_shared<SizedFace>(std::move(file), em, synthesis);
  DropExpired(FFaces);
  FFaces[key] = face;
  return face;
}

FontHandle FontCache::Get(const FontRequest& request) {
  if (auto found = FFonts.find(request); found != FFonts.end()) return found->second;
  const FaceLocation location = FResolver.Resolve(request.Family, request.Bold, request.Italic);
  std::shared_ptr<FaceFile> file = OpenFile(location);
  const FontMetrics metrics = ScaleMetrics(file->Design(), request.Height);
  // Only a style the file lacks is made up by FreeType.
  const Synthesis synthesis{request.Bold && !file->IsBold(), request.Italic && !file->IsItalic()};
  auto font = std::make_shared<const Font>(request, metrics, location.Family,
                                           SizeFace(location, file, metrics.EmHeight, synthesis));
  if (FFonts.size() >= kMaxFonts) FFonts.clear();
  FFonts.emplace(request, font);
  return font;
}

}  // namespace vcl::text
