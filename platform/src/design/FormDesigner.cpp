// What every form designer does the same way: names and components of the root, and the
// table of the event handlers made for the form under design.
#include "vcl/DesignIntf.h"

namespace vcl {

namespace {

// Descriptions of one type may sit in each library that uses it.
bool SameSignature(const std::type_info* a, const std::type_info* b) { return a && b && *a == *b; }

}  // namespace

// A handler made at design time: a closure of the event's type that does nothing, bound to
// the root so that it compares as the root's method of that name.
struct IFormDesigner::TMethodTable {
  struct TEntry {
    std::string Name;
    const std::type_info* Signature;
    TMethod Method;
  };
  std::vector<TEntry> Entries;

  TEntry* Find(const std::string& name) {
    for (TEntry& e : Entries)
      if (SameText(e.Name, name)) return &e;
    return nullptr;
  }
};

IFormDesigner::IFormDesigner() : FMethods(std::make_unique<TMethodTable>()) {}

IFormDesigner::~IFormDesigner() = default;

std::string IFormDesigner::UniqueName(const std::string& baseName) {
  std::string base = baseName;
  if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
  for (int n = 1;; ++n) {
    std::string name = base + IntToStr(n);
    if (!GetComponent(name)) return name;
  }
}

TComponent* IFormDesigner::GetComponent(const std::string& name) {
  TComponent* root = GetRoot();
  if (!root || name.empty()) return nullptr;
  if (SameText(root->Name(), name)) return root;
  TComponent* found = root;
  size_t start = 0;
  while (found && start <= name.size()) {
    const size_t dot = name.find('.', start);
    found = found->FindComponent(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return found;
    start = dot + 1;
  }
  return nullptr;
}

std::string IFormDesigner::GetComponentName(TComponent* component) {
  if (!component) return {};
  TComponent* root = GetRoot();
  if (component == root || component->Owner() == root || !component->Owner()) return component->Name();
  return GetComponentName(component->Owner()) + "." + component->Name();
}

void IFormDesigner::GetComponentNames(const TMetaClass& classType, const TGetStrProc& proc) {
  TComponent* root = GetRoot();
  if (!root) return;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* c = root->Components(i);
    if (!c->Name().empty() && c->InheritsFrom(classType)) proc(c->Name());
  }
}

std::string IFormDesigner::GetObjectName(TPersistent* instance) {
  if (auto* component = dynamic_cast<TComponent*>(instance)) return GetComponentName(component);
  return instance ? instance->GetNamePath() : std::string();
}

std::string IFormDesigner::GetRootClassName() {
  TComponent* root = GetRoot();
  return root ? root->ClassName() : std::string();
}

void IFormDesigner::Revert(TPersistent* instance, const TPropInfo& p) {
  if (p.SetOrd) p.SetOrd(instance, p.HasDefault ? p.Default : 0);
  else if (p.SetFloat) p.SetFloat(instance, 0.0);
  else if (p.SetStr) p.SetStr(instance, std::string());
  else if (p.SetMethod) p.SetMethod(instance, TMethod{});
  else if (p.SetObj) p.SetObj(instance, nullptr);
  else return;
  Modified();
}

TMethod IFormDesigner::CreateMethod(const std::string& name, const TTypeInfo& eventType) {
  if (name.empty()) return {};
  TComponent* root = GetRoot();
  if (const TMethodInfo* compiled = root ? root->ClassType().FindMethod(name) : nullptr) {
    if (!SameSignature(compiled->Signature, eventType.Signature)) throw EPropertyError("Method " + name + " has another signature");
    return compiled->Make(root);
  }
  if (TMethodTable::TEntry* entry = FMethods->Find(name)) {
    if (!SameSignature(entry->Signature, eventType.Signature)) throw EPropertyError("Method " + name + " has another signature");
    return entry->Method;
  }
  if (!eventType.TraceMethod) throw EPropertyError("Cannot create a handler for an event of type " + eventType.Name);
  TMethod method = eventType.TraceMethod(TMethod{}, [](const std::vector<TEventArgument>&) {});
  method.Data = root;
  FMethods->Entries.push_back({name, eventType.Signature, method});
  return method;
}

bool IFormDesigner::MethodExists(const std::string& name) {
  TComponent* root = GetRoot();
  return FMethods->Find(name) || (root && root->ClassType().FindMethod(name));
}

std::string IFormDesigner::GetMethodName(const TMethod& method) {
  if (!method) return {};
  for (const TMethodTable::TEntry& e : FMethods->Entries)
    if (e.Method == method) return e.Name;
  TComponent* root = GetRoot();
  const TMethodInfo* compiled = root ? root->ClassType().FindMethodOf(method, root) : nullptr;
  return compiled ? compiled->Name : std::string();
}

void IFormDesigner::GetMethods(const TTypeInfo& eventType, const TGetStrProc& proc) {
  if (TComponent* root = GetRoot())
    for (const TMetaClass* c = &root->ClassType(); c; c = c->Parent)
      for (const TMethodInfo& m : c->Methods)
        if (SameSignature(m.Signature, eventType.Signature)) proc(m.Name);
  for (const TMethodTable::TEntry& e : FMethods->Entries)
    if (SameSignature(e.Signature, eventType.Signature)) proc(e.Name);
}

void IFormDesigner::RenameMethod(const std::string& currentName, const std::string& newName) {
  TMethodTable::TEntry* entry = FMethods->Find(currentName);
  if (!entry) throw EPropertyError("The method " + currentName + " is compiled and cannot be renamed");
  if (!SameText(currentName, newName) && MethodExists(newName))
    throw EPropertyError("A method named " + newName + " already exists");
  entry->Name = newName;
}

}  // namespace vcl
