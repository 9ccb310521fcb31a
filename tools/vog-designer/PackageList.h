// The packages the designer hosts, after the platform's own components: loaded in the order of their list, where tools find
// packages, each registered as soon as it is loaded; unloaded in reverse order, each with its
// registrations (palette entries and editors) removed before its library goes.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vcl/Packages.h"

namespace vogdesigner {

class PackageList {
 public:
  // The pack's runtime and design packages.
  static std::vector<std::string> DefaultFiles();

  // A file name with a '/' is loaded from there, others from the folders tools look in. Raises
  // EOSError naming the package when one cannot be loaded or has no Register, after unloading
  // those loaded before it.
  explicit PackageList(const std::vector<std::string>& files);
  ~PackageList();
  PackageList(const PackageList&) = delete;
  PackageList& operator=(const PackageList&) = delete;

  // One line per package in load order: its file name, a colon and its description.
  void Print(std::ostream& out) const;

 private:
  struct Hosted {
    std::unique_ptr<vcl::TPackage> Package;
    std::vector<const vcl::TMetaClass*> Components;  // what its Register put on the palette
  };
  void Load(const std::string& file);
  void UnloadLast();

  std::vector<Hosted> FHosted;
};

}  // namespace vogdesigner
