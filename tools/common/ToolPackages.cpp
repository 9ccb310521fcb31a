#include "ToolPackages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "vcl/SysUtils.h"

namespace vogtool {

namespace fs = std::filesystem;

namespace {

// The folder of the running executable, whatever path or link started it.
fs::path ExecutableFolder() {
  std::error_code error;
  fs::path self = fs::canonical("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

}  // namespace

std::vector<std::string> PackageFolders() {
  std::vector<std::string> folders;
  auto add = [&](const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    if (!text.empty() && std::find(folders.begin(), folders.end(), text) == folders.end()) folders.push_back(text);
  };
  if (const char* path = std::getenv("VOG_PACKAGE_PATH")) {
    std::string list = path;
    for (size_t start = 0; start <= list.size();) {
      size_t end = std::min(list.find(':', start), list.size());
      if (end > start) add(fs::absolute(list.substr(start, end - start)));
      start = end + 1;
    }
  }
  fs::path bin = ExecutableFolder();
  if (!bin.empty()) {
    add(bin / VOG_BUILD_LIBDIR);    // the build tree: bin/ and lib/ side by side
    add(bin / VOG_INSTALL_LIBDIR);  // where `cmake --install` puts the libraries, from its bin folder
  }
  return folders;
}

std::unique_ptr<vcl::TPackage> LoadPackage(const std::string& fileName) {
  std::string tried;
  auto note = [&](const std::string& text) { tried += (tried.empty() ? "" : "; ") + text; };
  for (const std::string& folder : PackageFolders()) {
    fs::path candidate = fs::path(folder) / fileName;
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) {
      note(candidate.string() + " is not there");
      continue;
    }
    try {
      return std::make_unique<vcl::TPackage>(candidate.string());
    } catch (const vcl::EOSError& e) {
      note(e.what());  // names the file
    }
  }
  throw vcl::EOSError("Cannot load the package " + fileName + " (" + (tried.empty() ? "no folder to look in" : tried) +
                      "); set VOG_PACKAGE_PATH to the folder that holds it");
}

}  // namespace vogtool
