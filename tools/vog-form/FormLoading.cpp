#include "FormLoading.h"

#include <filesystem>
#include <iostream>

#include "vcl/SysUtils.h"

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
static TComponent* CreateUnknownRoot(const std::string& className) {
  for (const char* base : {"TForm", "TDataModule", "TComponent"}) {
    const TMetaClass* cls = GetClass(base);
    if (cls && cls->Factory) {
      std::cerr << "warning: class " << className << " is not registered; loading it as a " << base << "\n";
      return static_cast<TComponent*>(cls->Factory(nullptr));
    }
  }
  throw EClassNotFound("Class " + className + " not found");
}

// The root of a form file, made without a layout of its own, as a designer makes it: the file
// is its layout. A form class that reads its layout when it is made offers CreateNew.
static TComponent* CreateRoot(const TFormObject& form) {
  if (form.ClassName.empty()) throw EReadError(Format("Line %d: The root object has no class name", form.Line));
  const TMetaClass* cls = GetClass(form.ClassName);
  if (!cls) return CreateUnknownRoot(form.ClassName);
  const auto& create = cls->CreateNew ? cls->CreateNew : cls->Factory;
  if (!cls->InheritsFrom(TComponent::StaticClass()) || !create)
    throw EReadError(
        Format("Line %d: Class %s is not a component that can be created", form.Line, form.ClassName.c_str()));
  return static_cast<TComponent*>(create(nullptr));
}

TComponent* FormSession::Load(const std::string& fileName, bool designing) {
  TFormBinaryOptions codePage;
  codePage.AnsiCodePage = AnsiCodePage;
  FSource = ParseForm(ReadFileBytes(fileName), codePage);
  FMethodNames.clear();  // the names of the last root only: a long-lived host does not grow
  TReadOptions options;
  options.PictureBudget = PictureBudget;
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
  TComponent* root = CreateRoot(FSource);
  try {
    if (designing) root->SetDesigning(true);
    return ReadComponent(FSource, root, nullptr, options);
  } catch (...) {
    root->Free();  // the reader frees what it made; the root is the tool's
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
