#include "vcl/Classes.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace vcl {

// ---------------------------------------------------------------------------------------
// TBits

VCL_CLASS_INFO(TBits) {}

void TBits::SetSize(int size) {
  if (size < 0) throw EBitsError(Format("Bits index out of range (%d)", size));
  FBits.resize(size_t(size), false);
}

bool TBits::Bits(int index) const {
  if (index < 0 || index >= Size()) throw EBitsError(Format("Bits index out of range (%d)", index));
  return FBits[size_t(index)];
}

void TBits::SetBits(int index, bool value) {
  if (index < 0) throw EBitsError(Format("Bits index out of range (%d)", index));
  if (index >= Size()) SetSize(index + 1);
  FBits[size_t(index)] = value;
}

int TBits::OpenBit() const {
  auto it = std::find(FBits.begin(), FBits.end(), false);
  return int(it - FBits.begin());
}

// ---------------------------------------------------------------------------------------
// Streams

VCL_CLASS_INFO(TStream) {}
VCL_CLASS_INFO(TMemoryStream) {}
VCL_CLASS_INFO(TFileStream) {}

int64_t TStream::Size() {
  int64_t position = Position();
  int64_t size = Seek(0, TSeekOrigin::soEnd);
  SetPosition(position);
  return size;
}

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
  if (Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::vector<uint8_t> TStream::ReadAll() {
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  for (;;) {
    size_t n = Read(chunk, sizeof chunk);
    data.insert(data.end(), chunk, chunk + n);
    if (n < sizeof chunk) break;
  }
  return data;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  size_t available = FPosition < FData.size() ? FData.size() - FPosition : 0;
  size_t n = std::min(count, available);
  if (n) std::memcpy(buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (FPosition + count > FData.size()) FData.resize(FPosition + count);
  if (count) std::memcpy(FData.data() + FPosition, buffer, count);
  FPosition += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? int64_t(FPosition)
                                                    : int64_t(FData.size());
  FPosition = size_t(std::max<int64_t>(0, base + offset));
  return int64_t(FPosition);
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  FData = ReadFileBytes(fileName);
  FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const { WriteFileBytes(fileName, FData); }

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) {
  FFile = std::fopen(fileName.c_str(), mode == TFileMode::fmCreate ? "wb" : "rb");
  if (!FFile) {
    if (mode == TFileMode::fmCreate) throw EFCreateError("Cannot create file \"" + fileName + "\"");
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  }
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

size_t TFileStream::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, FFile); }
size_t TFileStream::Write(const void* buffer, size_t count) { return std::fwrite(buffer, 1, count, FFile); }

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
  std::fseek(FFile, long(offset), whence);
  return std::ftell(FFile);
}

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
  TFileStream stream(fileName, TFileMode::fmOpenRead);
  return stream.ReadAll();
}

void WriteFileBytes(const std::string& fileName, const std::vector<uint8_t>& data) {
  TFileStream stream(fileName, TFileMode::fmCreate);
  stream.WriteBuffer(data.data(), data.size());
}

// ---------------------------------------------------------------------------------------
// TPersistent

VCL_CLASS_INFO(TPersistent) {}

// The watches of this thread, innermost first.
static thread_local TDestructionWatch* tInnermostWatch = nullptr;

TDestructionWatch::TDestructionWatch() : FOuter(tInnermostWatch) { tInnermostWatch = this; }

TDestructionWatch::~TDestructionWatch() {
  for (TDestructionWatch** link = &tInnermostWatch; *link; link = &(*link)->FOuter)
    if (*link == this) {
      *link = FOuter;
      return;
    }
}

TPersistent::~TPersistent() {
  for (TDestructionWatch* watch = tInnermostWatch; watch; watch = watch->FOuter) watch->Destroyed(this);
}

void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + (dest ? dest->ClassName() : "nil"));
}

std::string TPersistent::GetNamePath() const {
  TPersistent* owner = GetOwner();
  std::string path = owner ? owner->GetNamePath() : std::string();
  if (owner) {
    // Name this object after the owner's property that holds it.
    for (auto& p : owner->ClassType().Properties)
      if (p->Kind() == TTypeKind::tkClass && p->GetObj && p->GetObj(owner) == this)
        return path.empty() ? p->Name : path + "." + p->Name;
  }
  return path.empty() ? ClassName() : path;
}

// ---------------------------------------------------------------------------------------
// TComponent

VCL_CLASS_INFO(TComponent) {
  b.Property("Name", &TComponent::Name, &TComponent::SetName).Type(StringType("TComponentName")).Stored(false);
  b.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
  b.QuietNotification();
}

// Owned components by name, compared without regard to ASCII case: the first of them in
// FComponents for each name. One flat table probed linearly, with each name's hash beside
// its component, so that a name costs no allocation of its own and a lookup reads the
// component only when the hash matches.
class TComponent::TNameTable {
 public:
  TComponent* Find(const std::string& name) const {
    if (FEntries.empty()) return nullptr;
    const uint64_t hash = HashOf(name);
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Entry& e = FEntries[i];
      if (!e.Component) return nullptr;
      if (e.Hash == hash && SameText(e.Component->FName, name)) return e.Component;
    }
  }
  // The component's name is not in the table yet.
  void Add(TComponent* component) {
    if (2 * (FCount + 1) > FEntries.size()) Grow();
    Place({HashOf(component->FName), component});
    ++FCount;
  }
  // `by` has the name `held` is entered under.
  void Replace(const TComponent* held, TComponent* by) { FEntries[SlotOf(held)].Component = by; }
  void Remove(const TComponent* component) {
    size_t hole = SlotOf(component);
    // Later entries of the run move up into the hole unless their own slot lies after it.
    for (size_t j = (hole + 1) & Mask(); FEntries[j].Component; j = (j + 1) & Mask()) {
      const size_t home = FEntries[j].Hash & Mask();
      if (((j - home) & Mask()) >= ((j - hole) & Mask())) {
        FEntries[hole] = FEntries[j];
        hole = j;
      }
    }
    FEntries[hole] = {};
    --FCount;
  }

 private:
  struct Entry {
    uint64_t Hash = 0;
    TComponent* Component = nullptr;
  };
  static uint64_t HashOf(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ uint64_t(c >= 'a' && c <= 'z' ? c - 32 : c)) * 1099511628211ull;
    return hash;
  }
  size_t Mask() const { return FEntries.size() - 1; }
  size_t SlotOf(const TComponent* component) const {
    size_t i = HashOf(component->FName) & Mask();
    while (FEntries[i].Component != component) i = (i + 1) & Mask();
    return i;
  }
  void Place(const Entry& entry) {
    size_t i = entry.Hash & Mask();
    while (FEntries[i].Component) i = (i + 1) & Mask();
    FEntries[i] = entry;
  }
  void Grow() {
    std::vector<Entry> old = std::move(FEntries);
    FEntries.assign(std::max<size_t>(16, 2 * old.size()), Entry{});
    for (const Entry& e : old)
      if (e.Component) Place(e);
  }
  std::vector<Entry> FEntries;  // a power of two long, at most half full
  size_t FCount = 0;
};

struct TComponent::TOwnerIndex {
  TNameTable Names;
  bool NamesRepeat = false;  // an overridden ValidateRename let two owned components share a name
  // The owned components that a notice may reach, by sequence; it may hold some that no
  // longer could react, never miss one that could.
  std::map<uint64_t, TComponent*> Hearing;
};

TComponent* AsComponentOwner(TObject* object) { return object ? dynamic_cast<TComponent*>(object) : nullptr; }

// Whether a component's Notification may react to notices about components it did not
// subscribe to. An object of a class without class information of its own may run anything.
static bool HearsEveryNotice(const TComponent* c) {
  const TMetaClass& meta = c->ClassType();
  return meta.LoudNotification || !meta.Type || typeid(*c) != *meta.Type;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
  if (IsDestroying()) return;
  Destroying();
  NotifySubscribersOfRemoval();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent::~TComponent() {
  if (!IsDestroying()) {
    // Deleted without Free: give the notices now, as far as this part of the object can.
    Destroying();
    NotifySubscribersOfRemoval();
    if (FOwner) FOwner->RemoveComponent(this);
  }
  DestroyComponents();
  NotifySubscribersOfRemoval();
}

void TComponent::Destroying() { SetComponentStateItem(TComponentStateItem::csDestroying, true); }

void TComponent::SetComponentStateItem(TComponentStateItem item, bool on) {
  if (on) FComponentState.Include(item);
  else FComponentState.Exclude(item);
}

void TComponent::SetLoading(bool loading) {
  SetComponentStateItem(TComponentStateItem::csLoading, loading);
  SetComponentStateItem(TComponentStateItem::csReading, loading);
}

void TComponent::Loaded() { SetLoading(false); }

void TComponent::SetStreamedAs(TFormObject::Kind kind, int childPos) {
  FStreamedKind = kind;
  FStreamedChildPos = childPos;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw EListError(Format("List index out of bounds (%d)", index));
  return FComponents[size_t(index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty() || !FIndex) return nullptr;
  return FIndex->Names.Find(name);
}

size_t TComponent::IndexOfOwned(uint64_t sequence) const {
  auto it = std::lower_bound(FComponents.begin(), FComponents.end(), sequence,
                             [](const TComponent* c, uint64_t s) { return c->FSequence < s; });
  return size_t(it - FComponents.begin());
}

void TComponent::IndexName(TComponent* component) {
  if (component->FName.empty()) return;
  TComponent* held = FIndex->Names.Find(component->FName);
  if (!held) {
    FIndex->Names.Add(component);
    return;
  }
  FIndex->NamesRepeat = true;
  if (component->FSequence < held->FSequence) FIndex->Names.Replace(held, component);
}

void TComponent::UnindexName(TComponent* component) {
  if (component->FName.empty() || FIndex->Names.Find(component->FName) != component) return;
  FIndex->Names.Remove(component);
  if (!FIndex->NamesRepeat) return;
  for (TComponent* c : FComponents)
    if (c != component && SameText(c->FName, component->FName)) {
      FIndex->Names.Add(c);
      return;
    }
}

void TComponent::InsertComponent(TComponent* component) {
  ValidateRename(component, "", component->FName);
  Insert(component);
  if (IsDesigning()) component->SetDesigning(true);
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  if (!FIndex) FIndex = std::make_unique<TOwnerIndex>();
  component->FSequence = FNextSequence++;
  FComponents.push_back(component);
  component->FOwner = this;
  IndexName(component);
  if (!component->FName.empty()) ComponentNamesChanged();
  // A component being inserted is still being constructed: what its class will override is
  // not known yet, so it starts among those who may hear.
  FIndex->Hearing.emplace(component->FSequence, component);
  MayHearFromOwner();
}

void TComponent::Remove(TComponent* component) {
  // The last one is the common case (freeing an owner, undoing the latest insert) and needs
  // no search among the others.
  size_t i = !FComponents.empty() && FComponents.back() == component ? FComponents.size() - 1
                                                                      : IndexOfOwned(component->FSequence);
  if (i < FComponents.size() && FComponents[i] == component) {
    UnindexName(component);
    FIndex->Hearing.erase(component->FSequence);
    FComponents.erase(FComponents.begin() + ptrdiff_t(i));
  }
  component->FOwner = nullptr;
  if (!component->FName.empty()) ComponentNamesChanged();
}

void TComponent::MayHearFromOwner() {
  if (FOwner) FOwner->FIndex->Hearing.emplace(FSequence, this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    Remove(instance);
    instance->Free();
  }
}

namespace {
uint64_t namesGeneration = 0;
}  // namespace

uint64_t ComponentNamesGeneration() { return namesGeneration; }
void ComponentNamesChanged() { ++namesGeneration; }

void TComponent::SetName(const std::string& name) {
  if (FName == name) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  if (FOwner) FOwner->ValidateRename(this, FName, name);
  else ValidateRename(nullptr, FName, name);
  if (FOwner) FOwner->UnindexName(this);
  FName = name;
  if (FOwner) FOwner->IndexName(this);
  ComponentNamesChanged();
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName,
                                const std::string& newName) const {
  if (component && !newName.empty() && !SameText(currentName, newName)) {
    TComponent* existing = FindComponent(newName);
    if (existing && existing != component)
      throw EComponentError("A component named " + newName + " already exists");
  }
}

void TComponent::SetDesigning(bool value, bool setChildren) {
  SetComponentStateItem(TComponentStateItem::csDesigning, value);
  if (setChildren)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Components of one owner hear of each other through the owner already: both stay among
  // those it tells.
  if (FOwner && component->FOwner == FOwner) {
    FFollowsSiblings = component->FFollowsSiblings = true;
    MayHearFromOwner();
    component->MayHearFromOwner();
    return;
  }
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
    FFreeNotifies.push_back(component);
  if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
      component->FFreeNotifies.end())
    component->FFreeNotifies.push_back(this);
  SetComponentStateItem(TComponentStateItem::csFreeNotification, true);
  MayHearFromOwner();
  component->MayHearFromOwner();
}

void TComponent::RemoveNotification(TComponent* component) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
  if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::NotifySubscribersOfRemoval() {
  while (!FFreeNotifies.empty()) {
    TComponent* subscriber = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    subscriber->RemoveNotification(this);
    subscriber->Notification(this, TOperation::opRemove);
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
  NotifyOwned(component, operation);
}

// Whether this component, told a notice, could do anything with it: a quiet Notification
// only drops a subscription, forwards to what the component owns and reacts to components
// it subscribed to, those of its own owner among them.
bool TComponent::MayReact() const {
  return HearsEveryNotice(this) || !FFreeNotifies.empty() || FFollowsSiblings || !FComponents.empty();
}

// Tells the owned components, last first, as a loop over every index would: after each one
// the next is the closest below it at that moment, so a handler may free or insert components
// meanwhile. Those that could not react are passed over, and forgotten unless the notice is
// about them (then they are still being constructed).
void TComponent::NotifyOwned(TComponent* component, TOperation operation) {
  for (size_t i = FComponents.size(); i > 0;) {
    i = std::min(i, FComponents.size());
    if (i == 0) break;
    auto& hearing = FIndex->Hearing;
    auto it = hearing.upper_bound(FComponents[i - 1]->FSequence);
    if (it == hearing.begin()) break;
    --it;
    TComponent* target = it->second;
    i = FComponents[i - 1] == target ? i - 1 : IndexOfOwned(it->first);
    if (target->MayReact()) target->Notification(component, operation);
    else if (target != component) hearing.erase(it);
  }
}

void SendNotification(TComponent* target, TComponent* component, TOperation operation) {
  struct Access : TComponent {
    static void Send(TComponent* t, TComponent* c, TOperation op) { (t->*(&Access::Notification))(c, op); }
  };
  Access::Send(target, component, operation);
}

void TComponent::DefineProperties(TFiler& filer) {
  auto half = [this](bool high) { return int16_t(uint16_t(high ? uint32_t(FDesignInfo) >> 16 : uint32_t(FDesignInfo))); };
  auto setHalf = [this](bool high, int64_t v) {
    uint32_t info = uint32_t(FDesignInfo);
    info = high ? ((info & 0xFFFFu) | (uint32_t(uint16_t(v)) << 16)) : ((info & 0xFFFF0000u) | uint16_t(v));
    FDesignInfo = int32_t(info);
  };
  for (bool high : {false, true}) {
    filer.DefineProperty(
        high ? "Top" : "Left",
        [setHalf, high](const TFormValue& v) {
          if (v.kind != TFormValue::Kind::Integer) throw EReadError("Invalid property value");
          // Either reading of the 16 bits: a signed position or the unsigned word others write.
          if (v.Int < INT16_MIN || v.Int > UINT16_MAX)
            throw ERangeError(Format("Invalid property value: %lld is out of the range of a design position "
                                     "(-32768..65535)", (long long)v.Int));
          setHalf(high, v.Int);
        },
        [half, high] {
          TFormValue v;
          v.kind = TFormValue::Kind::Integer;
          v.Int = half(high);
          return v;
        },
        half(high) != 0);
  }
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  if (root != this) return;
  for (TComponent* c : FComponents)
    if (!c->HasParent()) proc(c);
}

// ---------------------------------------------------------------------------------------
// Collections

VCL_CLASS_INFO(TCollectionItem) {}
VCL_CLASS_INFO(TCollection) {}

TCollection* AsCollection(TObject* object) { return object ? dynamic_cast<TCollection*>(object) : nullptr; }

TCollectionItem::TCollectionItem(TCollection*) {}

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* value) {
  if (FCollection == value) return;
  // Refused before the item leaves its collection, so a failed move loses nothing.
  if (value && !InheritsFrom(*value->FItemClass))
    throw EListError("Cannot add a " + ClassName() + " to a collection of " + value->FItemClass->Name);
  if (FCollection) FCollection->RemoveItem(this);
  if (value) value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : int(it - items.begin());
}

void TCollectionItem::SetIndex(int value) {
  int current = Index();
  if (current < 0 || current == value) return;
  auto& items = FCollection->FItems;
  if (value < 0 || value >= int(items.size())) throw EListError(Format("List index out of bounds (%d)", value));
  items.erase(items.begin() + current);
  items.insert(items.begin() + value, this);
  Changed(true);
}

std::string TCollectionItem::GetDisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

TCollection::TCollection(const TMetaClass& itemClass) : FItemClass(&itemClass) {}

TCollection::~TCollection() {
  // Items leave without announcing: nobody must hear of a collection being torn down.
  FUpdateCount = 1;
  while (!FItems.empty()) FItems.back()->Free();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
  return FItems[size_t(index)];
}

TCollectionItem* TCollection::Add() {
  if (!FItemClass->Factory) throw EInvalidOperation("Cannot create an item of class " + FItemClass->Name);
  auto* item = static_cast<TCollectionItem*>(FItemClass->Factory(this));
  if (item->Collection() != this) item->SetCollection(this);
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) { Items(index)->Free(); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  try {
    while (!FItems.empty()) FItems.back()->Free();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TCollection*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : other->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TCollection::GetNamePath() const { return TPersistent::GetNamePath(); }

void TCollection::InsertItem(TCollectionItem* item) {
  FItems.push_back(item);
  item->FCollection = this;
  item->FID = FNextID++;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  // Items mostly go last first (a collection cleared or freed), so the search starts there.
  auto it = std::find(FItems.rbegin(), FItems.rend(), item);
  if (it != FItems.rend()) FItems.erase(std::next(it).base());
  item->FCollection = nullptr;
  Changed();
}

// ---------------------------------------------------------------------------------------
// Class registry

void RegisterPlatformClasses();

static std::map<std::string, const TMetaClass*>& Registry() {
  static std::map<std::string, const TMetaClass*> registry;
  return registry;
}

static void EnsurePlatformClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformClasses();
}

void RegisterClass(const TMetaClass& cls) {
  EnsurePlatformClasses();
  Registry()[UpperCase(cls.Name)] = &cls;
}

void RegisterClasses(std::initializer_list<const TMetaClass*> classes) {
  for (const TMetaClass* c : classes) RegisterClass(*c);
}

void UnRegisterClass(const TMetaClass& cls) {
  auto it = Registry().find(UpperCase(cls.Name));
  if (it != Registry().end() && it->second == &cls) Registry().erase(it);
}

const TMetaClass* GetClass(const std::string& name) {
  EnsurePlatformClasses();
  auto it = Registry().find(UpperCase(name));
  return it == Registry().end() ? nullptr : it->second;
}

const TMetaClass& FindClass(const std::string& name) {
  const TMetaClass* cls = GetClass(name);
  if (!cls) throw EClassNotFound("Class " + name + " not found");
  return *cls;
}

}  // namespace vcl
