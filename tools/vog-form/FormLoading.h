// Loading a user's form file in a tool: the pack's package, an application form class nobody
// registered, and warnings for what the file holds that the tool must skip.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/Packages.h"

namespace vogform {

class FormSession {
 public:
  // Loads the runtime package where tools find packages; raises EOSError naming the paths
  // tried when it cannot. A host that loads the packages itself passes false.
  explicit FormSession(bool loadRuntimePackage = true);
  ~FormSession();

  // Reads the file; warnings go to standard error. Raises on errors.
  vcl::TComponent* Load(const std::string& fileName, bool designing);
  // The same for a form file's bytes already read (text or binary).
  vcl::TComponent* LoadBytes(const std::vector<uint8_t>& bytes, bool designing);
  // Frees what the loaded root owns and reads the form tree into it again, with the loading
  // rules of Load: a designer's undo and paste. Raises on errors, leaving the root empty.
  void Reread(const vcl::TFormObject& form, vcl::TComponent* root);
  // The form tree of the loaded root, with the class name the file gave it.
  vcl::TFormObject Describe(const vcl::TComponent* root) const;
  const vcl::TFormObject& Source() const { return FSource; }
  // The properties of the last file read that were skipped, which writing it back loses.
  int Skipped() const { return FSkipped; }
  // The form was written whole to a file of its own since.
  void ClearSkipped() { FSkipped = 0; }
  // The decoded pixels that the pictures of one form file may hold together.
  int64_t PictureBudget = vcl::TPictureBudget::DefaultPixels;
  // The code page of the file's ANSI strings (binary forms, and quoted text that is not UTF-8).
  int AnsiCodePage = vcl::TFormBinaryOptions().AnsiCodePage;

 private:
  vcl::TReadOptions ReadOptions();
  void KeepMethodName(vcl::TComponent* instance, const std::string& property, const std::string& method);
  std::vector<std::unique_ptr<vcl::TPackage>> FPackages;
  std::map<decltype(vcl::TMethodCode::Bytes), std::string> FMethodNames;
  vcl::TFormObject FSource;
  int FSkipped = 0;
};

// Frees the loaded root when the command ends, while its packages are still loaded.
struct RootGuard {
  vcl::TComponent* Root;
  ~RootGuard() { vcl::Free(Root); }
};

// The root as the form it must be to be shown; raises EInvalidOperation when it is none.
vcl::TCustomForm* AsForm(vcl::TComponent* root);

}  // namespace vogform
