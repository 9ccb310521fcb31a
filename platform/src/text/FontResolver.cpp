#include "text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/SysUtils.h"

// GCC says it builds with AddressSanitizer by __SANITIZE_ADDRESS__, clang 14 only by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VOG_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOG_LEAK_CHECKED 1
#endif
#endif

#if defined(VOG_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace vcl::text {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Results are kept per request; the map starts over past this many distinct requests.
constexpr size_t kMaxResolved = 256;

// The families fontconfig treats as the request itself: the name and its aliases bound
// strongly to it (Arial -> Liberation Sans), not the weak defaults it appends to any request.
std::vector<std::string> AcceptedFamilies(FcPattern* substituted) {
  std::vector<std::string> families;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(substituted, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding != FcValueBindingWeak && value.type == FcTypeString)
      families.emplace_back(reinterpret_cast<const char*>(value.u.s));
  }
  return families;
}

bool HasFamily(FcPattern* font, const std::vector<std::string>& accepted) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    for (const std::string& family : accepted)
      if (SameText(family, reinterpret_cast<const char*>(name))) return true;
  }
  return false;
}

std::optional<FaceLocation> Describe(FcPattern* font) {
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return std::nullopt;
  FaceLocation location;
  location.File = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &location.Index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    location.Family = reinterpret_cast<const char*>(family);
  return location;
}

// The best font for the family; with `strict`, only one of that family or its aliases.
std::optional<FaceLocation> Match(const std::string& family, bool bold, bool italic, bool strict) {
  Pattern request(FcPatternCreate());
  if (!request) return std::nullopt;
  if (!family.empty()) FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
  if (!FcConfigSubstitute(nullptr, request.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(nullptr, request.get(), &result));
  if (!font || result != FcResultMatch) return std::nullopt;
  if (strict && !HasFamily(font.get(), AcceptedFamilies(request.get()))) return std::nullopt;
  return Describe(font.get());
}

// fontconfig loses a few bytes while it parses its configuration; that is not ours to
// report, so the leak checker looks away while it loads.
bool InitialiseFontconfig() {
#if defined(VOG_LEAK_CHECKED)
  __lsan_disable();
#endif
  const bool ok = FcInit();
#if defined(VOG_LEAK_CHECKED)
  __lsan_enable();
#endif
  return ok;
}

void EnsureFontconfig() {
  static const bool initialised = InitialiseFontconfig();
  if (!initialised) throw EOutOfResources("fontconfig could not be initialised");
}

}  // namespace

std::vector<std::string> FontResolver::Families() {
  EnsureFontconfig();
  std::vector<std::string> families;
  Pattern request(FcPatternCreate());
  FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, void (*)(FcObjectSet*)> fields(FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
  std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> fonts(FcFontList(nullptr, request.get(), fields.get()),
                                                         FcFontSetDestroy);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      families.emplace_back(reinterpret_cast<const char*>(family));
  }
  std::sort(families.begin(), families.end(),
            [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
  families.erase(std::unique(families.begin(), families.end(), SameText), families.end());
  return families;
}

FaceLocation FontResolver::Resolve(const std::string& family, bool bold, bool italic) {
  const std::string key = LowerCase(family) + (bold ? "|b" : "|") + (italic ? "i" : "");
  if (auto found = FResolved.find(key); found != FResolved.end()) return found->second;
  EnsureFontconfig();

  std::optional<FaceLocation> location;
  if (!family.empty()) location = Match(family, bold, italic, true);
  for (const char* fallback : kFallbackFamilies) {
    if (!location) location = Match(fallback, bold, italic, true);
  }
  if (!location) location = Match("sans-serif", bold, italic, false);
  if (!location) throw EOutOfResources("no scalable font is installed");

  if (FResolved.size() >= kMaxResolved) FResolved.clear();
  FResolved.emplace(key, *location);
  return *location;
}

}  // namespace vcl::text
