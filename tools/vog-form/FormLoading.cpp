#include "FormLoading.h"

#include <filesystem>
#include <iostream>

namespace vogform {

using namespace vcl;

FormSession::FormSession(const std::string& toolPath) {
  namespace fs = std::filesystem;
  fs::path libDir = fs::path(toolPath).parent_path() / ".." / "lib";
  for (const char* name : {"libvogPack4.so"}) {
    fs::path candidate = libDir / name;
    if (fs::exists(candidate)) FPackages.push_back(std::make_unique<TPackage>(candidate.string()));
  }
}

FormSession::~FormSession() = default;

// The nearest platform base of an application's own form class.
static TComponent* CreateUnknownRoot(const std::string& className, TComponent* owner) {
  for (const char* base : {"TForm", "TDataModule", "TComponent"}) {
    const TMetaClass* cls = GetClass(base);
    if (cls && cls->Factory) {
      std::cerr << "warning: class " << className << " is not registered; loading it as a " << base << "\n";
      return static_cast<TComponent*>(cls->Factory(owner));
    }
  }
  return nullptr;
}

TComponent* FormSession::Load(const std::string& fileName, bool designing) {
  FSource = ParseForm(ReadFileBytes(fileName));
  FMethodNames.clear();  // the names of the last root only: a long-lived host does not grow
  TReadOptions options;
  options.CreateUnknownRoot = CreateUnknownRoot;
  options.OnPropertyNotFound = [](TPersistent*, const std::string& path, int line) {
    std::cerr << "warning: line " << line << ": property " << path << " does not exist; skipped\n";
    return true;
  };
  options.OnValueOutOfRange = [](TPersistent*, const std::string& path, int line, const std::string& message) {
    std::cerr << "warning: line " << line << ": property " << path << ": " << message << "; skipped\n";
    return true;
  };
  options.OnMethodNotFound = [this](TComponent* instance, const std::string& property, const std::string& method,
                                    int line) {
    std::cerr << "warning: line " << line << ": method " << method << " not found; "
              << (instance ? instance->Name() + "." : std::string()) << property << " left unbound\n";
    KeepMethodName(instance, property, method);
    return true;
  };
  TComponent* root = nullptr;
  if (designing) {
    const TMetaClass* cls = GetClass(FSource.ClassName);
    root = cls && cls->Factory ? static_cast<TComponent*>(cls->Factory(nullptr))
                               : CreateUnknownRoot(FSource.ClassName, nullptr);
    if (!root) throw EClassNotFound("Class " + FSource.ClassName + " not found");
    root->SetDesigning(true);
  }
  try {
    return ReadComponent(FSource, root, nullptr, options);
  } catch (...) {
    vcl::Free(root);  // a root the reader did not create is ours to free; nullptr when it did
    throw;
  }
}

// An event the tool cannot bind gets a handler that does nothing but carries its name, so
// that the form is written back with the event as the file had it.
void FormSession::KeepMethodName(TComponent* instance, const std::string& property, const std::string& method) {
  const TPropInfo* p = GetPropInfo(instance, property);
  if (!p || !p->SetMethod || !p->Type->TraceMethod) return;
  TMethod placeholder = p->Type->TraceMethod(TMethod{}, [](const std::vector<TEventArgument>&) {});
  p->SetMethod(instance, placeholder);
  FMethodNames[placeholder.Code.Bytes] = method;
}

TFormObject FormSession::Describe(const TComponent* root) const {
  TWriteOptions options;
  options.MethodName = [this](const TMethod& handler) {
    auto it = FMethodNames.find(handler.Code.Bytes);
    return it == FMethodNames.end() ? std::string() : it->second;
  };
  TFormObject tree = WriteComponent(root, options);
  tree.ClassName = FSource.ClassName;
  return tree;
}

}  // namespace vogform
