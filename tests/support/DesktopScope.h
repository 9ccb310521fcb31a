// A fresh headless desktop as the process's desktop for the length of a test; the previous
// desktop comes back afterwards.
#pragma once

#include <memory>
#include <utility>

#include "../platform/backend/headless/HeadlessDesktop.h"

namespace vcl::test {

class DesktopScope {
 public:
  explicit DesktopScope(backend::HeadlessConfig config = {}) {
    auto desktop = std::make_unique<backend::HeadlessDesktop>(std::move(config));
    FDesktop = desktop.get();
    FPrevious = backend::ReplaceDesktop(std::move(desktop));
  }
  ~DesktopScope() { backend::ReplaceDesktop(std::move(FPrevious)); }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;

  backend::HeadlessDesktop& Desktop() { return *FDesktop; }

 private:
  backend::HeadlessDesktop* FDesktop;
  std::unique_ptr<backend::Desktop> FPrevious;
};

}  // namespace vcl::test
