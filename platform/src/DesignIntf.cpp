#include "vcl/DesignIntf.h"

#include <algorithm>

#include "vcl/Classes.h"

namespace vcl {

static std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> pages;
  return pages;
}

void RegisterComponents(const std::string& page, const std::vector<const TMetaClass*>& classes) {
  auto& pages = Pages();
  auto it = std::find_if(pages.begin(), pages.end(), [&](const TPalettePage& p) { return p.Name == page; });
  if (it == pages.end()) it = pages.insert(pages.end(), TPalettePage{page, {}});
  for (const TMetaClass* cls : classes) {
    RegisterClass(*cls);
    if (std::find(it->Classes.begin(), it->Classes.end(), cls) == it->Classes.end()) it->Classes.push_back(cls);
  }
}

void RegisterComponents(const std::string& page, std::initializer_list<const TMetaClass*> classes) {
  RegisterComponents(page, std::vector<const TMetaClass*>(classes));
}

const std::vector<TPalettePage>& ComponentPalette() { return Pages(); }

TIToolServices* ToolServices() {
  static TIToolServices services;
  return &services;
}

void UnregisterComponents(const std::vector<const TMetaClass*>& classes) {
  for (auto& page : Pages())
    for (const TMetaClass* cls : classes)
      page.Classes.erase(std::remove(page.Classes.begin(), page.Classes.end(), cls), page.Classes.end());
}

}  // namespace vcl
