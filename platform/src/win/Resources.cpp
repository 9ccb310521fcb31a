// Resource lookup in the table each module exports, and bitmaps read from resources.
#include "vcl/Resources.h"

#include "raster/BmpCodec.h"
#include "win/ModuleHandles.h"

namespace vcl {

namespace {

// The module's own table when it has a well-formed one.
const TVogResourceTable* TableOf(HMODULE module) {
  auto* table = static_cast<const TVogResourceTable*>(
      win::OwnSymbol(module ? module : win::MainProgram(), kResourceTableSymbol));
  if (!table || table->Version != kResourceTableVersion || (table->Count && !table->Entries)) return nullptr;
  return table;
}

bool Usable(const TVogResourceEntry& e) { return e.Type && e.Name && (e.Data || e.Size == 0); }

bool IsBmpFile(std::span<const uint8_t> data) { return data.size() >= 2 && data[0] == 'B' && data[1] == 'M'; }

}  // namespace

HRSRC FindResource(HMODULE module, const std::string& name, const std::string& type) {
  const TVogResourceTable* table = TableOf(module);
  if (!table) return nullptr;
  for (uint32_t i = 0; i < table->Count; ++i) {
    const TVogResourceEntry& e = table->Entries[i];
    if (Usable(e) && SameText(e.Type, type) && SameText(e.Name, name)) return &e;
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource ? resource->Data : nullptr; }

const void* LockResource(HGLOBAL data) { return data; }

uint32_t SizeofResource(HMODULE, HRSRC resource) { return resource ? uint32_t(resource->Size) : 0; }

std::optional<std::span<const uint8_t>> ResourceBytes(HMODULE module, const std::string& name,
                                                      const std::string& type) {
  HRSRC resource = FindResource(module, name, type);
  if (!resource) return std::nullopt;
  return std::span<const uint8_t>(resource->Data, resource->Size);
}

void LoadBitmapResource(TBitmap& bitmap, HINSTANCE instance, const std::string& name) {
  const std::optional<std::span<const uint8_t>> data = ResourceBytes(instance, name, RT_BITMAP);
  if (!data) throw EResNotFound(Format("Resource %s not found", name.c_str()));
  // A packed DIB becomes a file first, so that the bitmap reads every resource the same way.
  std::vector<uint8_t> file = IsBmpFile(*data) ? std::vector<uint8_t>(data->begin(), data->end())
                                               : raster::EncodeBmp(raster::DecodeDib(data->data(), data->size()));
  TMemoryStream stream(std::move(file));
  bitmap.LoadFromStream(stream);
}

}  // namespace vcl
