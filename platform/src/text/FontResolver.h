// Finds the font file for a family and style through fontconfig. A family that is not
// installed (nor one of its metric-compatible aliases) falls back to the configured sans:
// Liberation Sans, then DejaVu Sans, then whatever scalable font fontconfig offers.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>


namespace vcl::text {

struct FaceLocation {
  std::string File;
  int Index = 0;
  std::string Family;  // the family of the file found
};

class FontResolver {
 public:
  static constexpr const char* kFallbackFamilies[] = {"Liberation Sans", "DejaVu Sans"};

  // The file best matching the family and style; whether it really has the style is the
  // file's to say. Raises EOutOfResources when fontconfig knows no scalable font at all.
  FaceLocation Resolve(const std::string& family, bool bold, bool italic);
  // The families of the installed scalable fonts, sorted without regard to case, each once.
  static std::vector<std::string> Families();

 private:
  std::unordered_map<std::string, FaceLocation> FResolved;
};

}  // namespace vcl::text
