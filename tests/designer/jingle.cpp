// A package of another vendor for the designer tests: one non-visual component, TJingle, whose
// SoundFile is a file name like the pack's sound files.
#include "vcl/DesignIntf.h"
#include "vcl/Packages.h"

namespace {

class TJingle : public vcl::TComponent {
  VCL_CLASS(TJingle, vcl::TComponent)
 public:
  using TComponent::TComponent;
  const std::string& SoundFile() const { return FSoundFile; }
  void SetSoundFile(const std::string& value) { FSoundFile = value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }

 private:
  std::string FSoundFile;
  std::string FTitle;
};

VCL_CLASS_INFO(TJingle) {
  b.Property("SoundFile", &TJingle::SoundFile, &TJingle::SetSoundFile).Type(vcl::StringType("TFileName"));
  b.Property("Title", &TJingle::Title, &TJingle::SetTitle);
}

const vcl::TMetaClass& (*const kClasses[])() = {&TJingle::StaticClass};

}  // namespace

extern "C" {

const vcl::TPackageInfoTable* GetPackageInfoTable() {
  static const vcl::TPackageInfoTable table{1, kClasses};
  return &table;
}

void Register() { vcl::RegisterComponents("Samples", {&TJingle::StaticClass()}); }
}
