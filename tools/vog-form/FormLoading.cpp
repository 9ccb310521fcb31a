#include "FormLoading.h"

#include <iostream>

#include "InputFile.h"
#include "Printable.h"
#include "ToolPackages.h"
#include "vcl/SysUtils.h"

namespace vogform {

using namespace vcl;

FormSession::FormSession(bool loadRuntimePackage) {
  if (loadRuntimePackage) FPackages.push_back(vogtool::LoadPackage(vogtool::kRuntimePackage));
}

FormSession::~FormSession() = default;

// The nearest platform base of an application's own form class. A tool never has the
// application's classes, so this is no fault of the file: the root is written back under the
// class name the file gave it.
static TComponent* CreateUnknownRoot(const std::string& className) {
  for (const char* base : {"TForm", "TDataModule", "TComponent"}) {
    const TMetaClass* cls = GetClass(base);
    if (cls && cls->Factory) return static_cast<TComponent*>(cls->Factory(nullptr));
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

static void Warn(int line, const std::string& text) {
  std::cerr << "warning: line " << line << ": " << vogtool::Printable(text) << "\n";
}

TReadOptions FormSession::ReadOptions() {
  TReadOptions options;
  options.PictureBudget = PictureBudget;
  options.OnPropertyNotFound = [this](TPersistent*, const std::string& path, int line) {
    ++FSkipped;
    Warn(line, "property " + path + " does not exist; skipped, and left out when the form is written back "
               "(correct its name or remove it from the file)");
    return true;
  };
  options.OnValueOutOfRange = [this](TPersistent*, const std::string& path, int line, const std::string& message) {
    ++FSkipped;
    Warn(line, "property " + path + ": " + message + "; skipped (give a value within the range)");
    return true;
  };
  // The methods of an application's own form class are in the application, not here: its events
  // keep their method names and are written back as they came. A registered class that lacks a
  // method the file names is a mismatch between the file and the class.
  const bool applicationRoot = !GetClass(FSource.ClassName);
  options.OnMethodNotFound = [this, applicationRoot](TComponent* instance, const std::string& property,
                                                     const std::string& method, int line) {
    if (!applicationRoot)
      Warn(line, FSource.ClassName + " publishes no method " + method + ", so " +
                     (instance ? instance->Name() + "." : std::string()) + property +
                     " stays unbound (name the form's own class in place of " + FSource.ClassName +
                     ", or remove the event from the file)");
    KeepMethodName(instance, property, method);
    return true;
  };
  return options;
}

namespace {

bool States(const TFormObject& form, const std::string& property) {
  for (const TFormProperty& p : form.Properties)
    if (p.Name == property) return true;
  return false;
}

// Gives the property at a dotted path (Font.Color) the value a form file leaves out: its
// default, an empty text, no handler, no reference. Sub-objects and lists are left alone.
void ResetToDefault(TObject* instance, const std::string& path, const TFormValue& value) {
  size_t dot;
  std::string name = path;
  while (instance && (dot = name.find('.')) != std::string::npos) {
    const TPropInfo* holder = GetPropInfo(instance, name.substr(0, dot));
    instance = holder && holder->Kind() == TTypeKind::tkClass && holder->GetObj ? holder->GetObj(instance) : nullptr;
    name.erase(0, dot + 1);
  }
  const TPropInfo* p = instance ? GetPropInfo(instance, name) : nullptr;
  if (!p || p->IsReadOnly()) return;
  switch (p->Kind()) {
    case TTypeKind::tkString:
      if (p->SetStr) p->SetStr(instance, "");
      break;
    case TTypeKind::tkMethod:
      if (p->SetMethod) p->SetMethod(instance, TMethod{});
      break;
    case TTypeKind::tkClass:
      if (value.kind == TFormValue::Kind::Ident && p->SetObj) p->SetObj(instance, nullptr);
      break;
    case TTypeKind::tkFloat:
      break;
    default:
      if (p->HasDefault && p->SetOrd) p->SetOrd(instance, p->Default);
  }
}

}  // namespace

void FormSession::Reread(const TFormObject& form, TComponent* root) {
  // Reading sets only what the text states, so what the root states now and the text leaves
  // out goes back to its default first: the root then holds what the text describes.
  for (const TFormProperty& p : Describe(root).Properties)
    if (!States(form, p.Name)) ResetToDefault(root, p.Name, p.Value);
  root->DestroyComponents();
  ReadComponent(form, root, nullptr, ReadOptions());
}

TComponent* FormSession::Load(const std::string& fileName, bool designing) {
  return LoadBytes(vogtool::ReadInputFile(fileName), designing);
}

TComponent* FormSession::LoadBytes(const std::vector<uint8_t>& bytes, bool designing) {
  TFormBinaryOptions codePage;
  codePage.AnsiCodePage = AnsiCodePage;
  FSource = ParseForm(bytes, codePage);
  FMethodNames.clear();  // the names of the last root only: a long-lived host does not grow
  FSkipped = 0;
  TComponent* root = CreateRoot(FSource);
  try {
    if (designing) root->SetDesigning(true);
    return ReadComponent(FSource, root, nullptr, ReadOptions());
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

TCustomForm* AsForm(TComponent* root) {
  auto* form = dynamic_cast<TCustomForm*>(root);
  if (!form) throw EInvalidOperation("The root " + root->Name() + " is a " + root->ClassName() + ", not a form");
  return form;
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
