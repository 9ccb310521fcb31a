// The component model: persistent objects, components with owners and notifications,
// collections, lists, bit sets, streams, the class registry and component streaming.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "vcl/FormFile.h"
#include "vcl/PictureBudget.h"
#include "vcl/SysUtils.h"
#include "vcl/System.h"
#include "vcl/TypInfo.h"

namespace vcl {

// ---------------------------------------------------------------------------------------
// Lists

// An ordered list whose index errors raise EListError naming the index.
template <class T>
class TList {
 public:
  int Count() const { return int(FItems.size()); }
  T Items(int index) const { return FItems[Check(index)]; }
  T operator[](int index) const { return Items(index); }
  void SetItem(int index, T item) { FItems[Check(index)] = item; }
  int Add(T item) {
    FItems.push_back(item);
    return Count() - 1;
  }
  void Insert(int index, T item) {
    if (index != Count()) Check(index);
    FItems.insert(FItems.begin() + index, item);
  }
  void Delete(int index) { FItems.erase(FItems.begin() + Check(index)); }
  int IndexOf(T item) const {
    for (int i = 0; i < Count(); ++i)
      if (FItems[i] == item) return i;
    return -1;
  }
  int Remove(T item) {
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  void Move(int from, int to) {
    T item = Items(from);
    Delete(from);
    Insert(to, item);
  }
  T First() const { return Items(0); }
  T Last() const { return Items(Count() - 1); }
  void Clear() { FItems.clear(); }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  int Check(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return index;
  }
  std::vector<T> FItems;
};

// A bit array that grows when a bit beyond its size is set.
class TBits : public TObject {
  VCL_CLASS(TBits, TObject)
 public:
  int Size() const { return int(FBits.size()); }
  void SetSize(int size);
  bool Bits(int index) const;
  void SetBits(int index, bool value);
  // The first clear bit, or Size when every bit is set.
  int OpenBit() const;

 private:
  std::vector<bool> FBits;
};

// ---------------------------------------------------------------------------------------
// Streams

enum class TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
  VCL_CLASS(TStream, TObject)
 public:
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  int64_t Size();
  // Raise EReadError / EWriteError when not all bytes move.
  void ReadBuffer(void* buffer, size_t count);
  void WriteBuffer(const void* buffer, size_t count);
  std::vector<uint8_t> ReadAll();  // from the position to the end
};

class TMemoryStream : public TStream {
  VCL_CLASS(TMemoryStream, TStream)
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> data) : FData(std::move(data)) {}
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  const std::vector<uint8_t>& Data() const { return FData; }
  void Clear();
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

 private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};

enum class TFileMode : uint8_t { fmOpenRead, fmCreate };

class TFileStream : public TStream {
  VCL_CLASS(TFileStream, TStream)
 public:
  // Raises EFOpenError / EFCreateError naming the file.
  TFileStream(const std::string& fileName, TFileMode mode);
  ~TFileStream() override;
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;

 private:
  std::FILE* FFile = nullptr;
};

std::vector<uint8_t> ReadFileBytes(const std::string& fileName);  // raises EFOpenError
void WriteFileBytes(const std::string& fileName, const std::vector<uint8_t>& data);  // raises EFCreateError

// ---------------------------------------------------------------------------------------
// Persistent objects

// What an object adds to its stream beyond its published properties (binary picture data,
// positions of non-visual components). The reader hands over the stored value, the writer
// asks for it when HasData is true.
class TFiler {
 public:
  virtual ~TFiler() = default;
  virtual void DefineProperty(const std::string& name, std::function<void(const TFormValue&)> reader,
                              std::function<TFormValue()> writer, bool hasData) = 0;
  virtual void DefineBinaryProperty(const std::string& name,
                                    std::function<void(const std::vector<uint8_t>&)> reader,
                                    std::function<std::vector<uint8_t>()> writer, bool hasData) = 0;
};

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
 public:
  // Tells the destruction watches of this thread that the object goes.
  ~TPersistent() override;
  // Copies Source into this object; raises EConvertError naming both classes when neither
  // side knows how.
  virtual void Assign(const TPersistent* source);
  virtual TPersistent* GetOwner() const { return nullptr; }
  // The dotted path used in messages ("Form1.Button1.Font").
  virtual std::string GetNamePath() const;
  virtual void DefineProperties(TFiler&) {}

 protected:
  // Called by Assign of an object that does not know the source's class.
  virtual void AssignTo(TPersistent* dest) const;
};

// Hears, for as long as it exists, of every persistent object destroyed on its thread. The
// form reader keeps one, so that no reference it has still to resolve outlives its object.
class TDestructionWatch {
 public:
  TDestructionWatch();
  virtual ~TDestructionWatch();
  TDestructionWatch(const TDestructionWatch&) = delete;
  TDestructionWatch& operator=(const TDestructionWatch&) = delete;
  // Runs inside the destructor of `object`: compare the pointer, touch nothing else.
  virtual void Destroyed(const TPersistent* object) = 0;

 private:
  friend class TPersistent;
  TDestructionWatch* FOuter;
};

// Tells whether one object was destroyed while the watch existed. Code that calls out to
// what may free its object (an event handler, a message loop) checks Gone before it touches
// the object again.
class TObjectWatch : private TDestructionWatch {
 public:
  explicit TObjectWatch(const TPersistent* object) : FObject(object) {}
  bool Gone() const { return !FObject; }

 private:
  void Destroyed(const TPersistent* object) override {
    if (object == FObject) FObject = nullptr;
  }
  const TPersistent* FObject;
};

// ---------------------------------------------------------------------------------------
// Components

VCL_ENUM(TComponentStateItem, uint8_t, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
         csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
VCL_SET(TComponentState, TComponentStateItem)

VCL_ENUM(TOperation, uint8_t, opInsert, opRemove)

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  void BeforeDestruction() override;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int index) const;
  int ComponentIndex() const;
  // The owned component with that name, compared without regard to ASCII case; nullptr if none.
  TComponent* FindComponent(const std::string& name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  const std::string& Name() const { return FName; }
  // Raises EComponentError for an invalid identifier or a name the owner already has.
  virtual void SetName(const std::string& name);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t tag) { FTag = tag; }

  TComponentState ComponentState() const { return FComponentState; }
  bool IsDesigning() const { return FComponentState.Contains(TComponentStateItem::csDesigning); }
  bool IsLoading() const { return FComponentState.Contains(TComponentStateItem::csLoading); }
  bool IsDestroying() const { return FComponentState.Contains(TComponentStateItem::csDestroying); }
  // Puts the component and everything it owns into or out of design mode.
  void SetDesigning(bool value, bool setChildren = true);

  // Asks for a notice (Notification opRemove) when `component` goes; the relation is mutual.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Streaming hooks: the component around this one in a form file (a parent control), the
  // components written inside this one, and the end of loading.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;
  virtual void Loaded();
  void SetLoading(bool loading);
  // How a form file wrote the component: object, inherited or inline, and its [n] child
  // position (-1 for none). The reader keeps both, the writer writes them back.
  TFormObject::Kind StreamedKind() const { return FStreamedKind; }
  int StreamedChildPos() const { return FStreamedChildPos; }
  void SetStreamedAs(TFormObject::Kind kind, int childPos);

  TPersistent* GetOwner() const override { return FOwner; }
  std::string GetNamePath() const override { return FName; }
  // Design-time position of a non-visual component, streamed as Left and Top.
  int32_t DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(int32_t value) { FDesignInfo = value; }
  void DefineProperties(TFiler& filer) override;

 protected:
  // Told when a component is inserted into or removed from this owner, and when a component
  // this one subscribed to goes. Forwards to every owned component that could react: one whose
  // class declares a Notification not marked quiet in its class information (or has no class
  // information of its own), that has subscriptions, that subscribed to or was subscribed to by
  // a component of its own owner, or that owns components; telling the others would change
  // nothing.
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void ValidateRename(TComponent* component, const std::string& currentName,
                              const std::string& newName) const;
  virtual void Destroying();
  void SetComponentStateItem(TComponentStateItem item, bool on);

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);
  void NotifySubscribersOfRemoval();
  void NotifyOwned(TComponent* component, TOperation operation);
  bool MayReact() const;
  void MayHearFromOwner();
  size_t IndexOfOwned(uint64_t sequence) const;
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  TComponent* FOwner = nullptr;
  std::string FName;
  int32_t FTag = 0;
  int32_t FDesignInfo = 0;
  std::vector<TComponent*> FComponents;  // in insertion order, so ascending in FSequence
  // What an owner looks its components up by (names, and who may hear a notice), made when
  // it first owns one: most components own none, and stay smaller without it.
  class TNameTable;
  struct TOwnerIndex;
  std::unique_ptr<TOwnerIndex> FIndex;
  uint64_t FNextSequence = 0;
  uint64_t FSequence = 0;  // position among the owner's components, in insertion order
  std::vector<TComponent*> FFreeNotifies;
  // Subscribed to, or by, a component of the same owner: that one's removal comes through the
  // owner's notices, so this one keeps hearing them.
  bool FFollowsSiblings = false;
  TFormObject::Kind FStreamedKind = TFormObject::Kind::Object;
  int FStreamedChildPos = -1;
  // Last, beside the first fields of a control, which moving a control reads with it.
  TComponentState FComponentState;
};

// Sends a notification to a component from outside its class (streaming, designers).
void SendNotification(TComponent* target, TComponent* component, TOperation operation);

// A number that changes whenever the names a search of a control tree can meet may have
// changed: a component renamed, a named component given to or taken from an owner, a control
// that is named or holds others put into or taken out of a parent. Unchanged, every such
// search finds what it found before.
uint64_t ComponentNamesGeneration();
void ComponentNamesChanged();

// ---------------------------------------------------------------------------------------
// Collections

class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)
 public:
  // Does not join the collection: TCollection::Add, or the derived constructor at the step
  // it chooses, calls SetCollection.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  // Moves the item into another collection (or out of any, with nullptr).
  virtual void SetCollection(TCollection* value);
  int Index() const;
  virtual void SetIndex(int value);
  int ID() const { return FID; }
  virtual std::string GetDisplayName() const;
  std::string DisplayName() const { return GetDisplayName(); }
  TPersistent* GetOwner() const override;
  std::string GetNamePath() const override;

 protected:
  // Tells the collection that this item (or, with allItems, the whole collection) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

class TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)
 public:
  explicit TCollection(const TMetaClass& itemClass);
  ~TCollection() override;

  const TMetaClass& ItemClass() const { return *FItemClass; }
  int Count() const { return int(FItems.size()); }
  TCollectionItem* Items(int index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  TCollectionItem* FindItemID(int id) const;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  void Assign(const TPersistent* source) override;
  std::string GetNamePath() const override;

  // The change of one item, or of the whole collection when item is nullptr.
  virtual void Update(TCollectionItem* item);

 protected:
  // Structural change: Update(nullptr) unless an update bracket is open.
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);
  const TMetaClass* FItemClass;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
  int FNextID = 0;
};

// ---------------------------------------------------------------------------------------
// Class registry

void RegisterClass(const TMetaClass& cls);
void RegisterClasses(std::initializer_list<const TMetaClass*> classes);
void UnRegisterClass(const TMetaClass& cls);
const TMetaClass* GetClass(const std::string& name);  // nullptr when unknown
const TMetaClass& FindClass(const std::string& name);  // raises EClassNotFound

// ---------------------------------------------------------------------------------------
// Component streaming

// What a reader does with a property the class does not publish: return true to skip it,
// false to raise the error. The tools warn and skip.
using TPropertyNotFoundHandler =
    std::function<bool(TPersistent* instance, const std::string& path, int line)>;
// What a reader does with an event name the root does not publish: return true to skip.
using TMethodNotFoundHandler = std::function<bool(TComponent* instance, const std::string& property,
                                                  const std::string& methodName, int line)>;

// What a reader does with a value outside its property's type (Tag = 4294967297): return
// true to skip the property, false to raise the error, which `message` describes.
using TValueOutOfRangeHandler = std::function<bool(TPersistent* instance, const std::string& path, int line,
                                                   const std::string& message)>;

struct TReadOptions {
  TPropertyNotFoundHandler OnPropertyNotFound;
  TMethodNotFoundHandler OnMethodNotFound;
  TValueOutOfRangeHandler OnValueOutOfRange;
  // How ReadComponentFile reads a binary form file (the code page of its ANSI strings).
  TFormBinaryOptions Binary;
  // The decoded pixels that all pictures of the form file may hold together.
  int64_t PictureBudget = TPictureBudget::DefaultPixels;
};

// Reads a form (text or binary) into `root` (created from the file's class when nullptr,
// owned by `owner`). Raises EReadError / EParserError with the line and property path;
// a failed read frees every component it created.
TComponent* ReadComponent(const TFormObject& form, TComponent* root = nullptr, TComponent* owner = nullptr,
                          const TReadOptions& options = {});
TComponent* ReadComponentFile(const std::string& fileName, TComponent* root = nullptr,
                              TComponent* owner = nullptr, const TReadOptions& options = {});
// Sets a property at run time from form-file value text, through the reader's own code:
// `path` is "Component.Property", where the component is `root` (by its name) or one it owns,
// directly or through owned components ("Box.vogButton1.Caption"), and the property may be
// dotted ("Button1.Font.Color"); references and event names resolve against `root`.
// Raises EParserError for malformed value text and EReadError otherwise, both naming `line`.
void SetPropertyFromText(TComponent* root, const std::string& path, const std::string& valueText, int line = 1);
// Describes a component and what it owns as a form tree; WriteFormText turns it into text.
struct TWriteOptions {
  // Names a handler that is not a published method of the root (a tool keeping the event
  // names of a file it could not bind); empty: the event is not written.
  std::function<std::string(const TMethod& handler)> MethodName;
};
TFormObject WriteComponent(const TComponent* root, const TWriteOptions& options = {});
std::string ComponentToText(const TComponent* root);

// ---------------------------------------------------------------------------------------
// String lists (StringLists.cpp)

VCL_DECLARE_EXCEPTION(EStringListError, EListError)

// A list of strings, each with an optional object, that descendants store as they like. It
// joins and splits its lines as Text, CommaText and DelimitedText, reads "name=value" lines
// as Names and Values, and streams itself as the property "Strings": Items.Strings = (...).
// Strings compare without regard to ASCII case here; a TStringList can be told otherwise.
class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)
 public:
  int Count() const { return GetCount(); }
  std::string Strings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }

  // Each returns the index the string went to (a sorted list chooses it).
  virtual int Add(const std::string& s);
  virtual int AddObject(const std::string& s, TObject* object);
  virtual void Insert(int index, const std::string& s) = 0;
  virtual void InsertObject(int index, const std::string& s, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Move(int curIndex, int newIndex);
  virtual void Exchange(int index1, int index2);
  virtual int IndexOf(const std::string& s) const;
  int IndexOfObject(const TObject* object) const;
  int IndexOfName(const std::string& name) const;
  void AddStrings(const TStrings& strings);
  // The same strings in the same order, compared exactly; objects are not compared.
  bool Equals(const TStrings& strings) const;

  // The lines, each followed by LineBreak; setting splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& text);
  // Replaces every string by `lines`, in one update bracket.
  void SetLines(const std::vector<std::string>& lines);
  const std::string& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const std::string& value) { FLineBreak = value; }
  // The strings joined by Delimiter, a string quoted with QuoteChar (inner quotes doubled)
  // when it holds a space, a control character, the quote or the delimiter. Setting splits
  // at the delimiter and, unless StrictDelimiter, at spaces outside quotes.
  std::string DelimitedText() const;
  void SetDelimitedText(const std::string& text);
  // DelimitedText with ',' and '"'.
  std::string CommaText() const;
  void SetCommaText(const std::string& text);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char value) { FDelimiter = value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char value) { FQuoteChar = value; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }

  // "name=value" lines: Names is empty for a line without a separator; setting an empty
  // value deletes the line, setting a new name adds one.
  std::string Names(int index) const;
  std::string Values(const std::string& name) const;
  void SetValues(const std::string& name, const std::string& value);
  std::string ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const std::string& value);
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char value) { FNameValueSeparator = value; }

  // Brackets many changes: SetUpdateState(true) at the first BeginUpdate, (false) at the
  // matching last EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Copies the strings, their objects and the delimiter, quote and separator characters.
  void Assign(const TPersistent* source) override;
  void DefineProperties(TFiler& filer) override;

 protected:
  virtual std::string Get(int index) const = 0;
  virtual void Put(int index, const std::string& s);
  virtual TObject* GetObject(int) const { return nullptr; }
  virtual void PutObject(int, TObject*) {}
  virtual int GetCount() const = 0;
  virtual void SetUpdateState(bool) {}
  // Negative, zero or positive as a sorts before, with or after b.
  virtual int CompareStrings(const std::string& a, const std::string& b) const;
  [[noreturn]] static void IndexError(int index);

 private:
  void ReadStrings(const TFormValue& value);
  TFormValue WriteStrings() const;

  std::string FLineBreak = "\n";
  char FDelimiter = ',';
  char FQuoteChar = '"';
  char FNameValueSeparator = '=';
  bool FStrictDelimiter = false;
  int FUpdateCount = 0;
};

VCL_ENUM(TDuplicates, uint8_t, dupIgnore, dupAccept, dupError)

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* list, int index1, int index2)>;

// The string list that keeps its strings itself: optionally sorted (then found by binary
// search), with a rule for duplicates, case-sensitive or not, telling OnChanging before and
// OnChange after each change outside an update bracket, and freeing its objects when it
// owns them.
class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)
 public:
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}
  ~TStringList() override;

  int Add(const std::string& s) override;
  int AddObject(const std::string& s, TObject* object) override;
  // Raise EStringListError on a sorted list, which decides the places itself.
  void Insert(int index, const std::string& s) override;
  void InsertObject(int index, const std::string& s, TObject* object) override;
  void Move(int curIndex, int newIndex) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  int IndexOf(const std::string& s) const override;
  // Binary search of a sorted list: true when s is there; index is where it is (the first
  // of equal strings) or where it would go.
  bool Find(const std::string& s, int& index) const;
  void Sort();
  // Sorts an unsorted list by `compare`, keeping equal strings in their order.
  void CustomSort(const TStringListSortCompare& compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  // Applies to sorted lists: dupError raises EStringListError, dupIgnore keeps the one there.
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  int GetCount() const override { return int(FItems.size()); }
  void SetUpdateState(bool updating) override;
  // Case-sensitive lists order "a" < "A" < "b": letters alike first, then lower case first.
  int CompareStrings(const std::string& a, const std::string& b) const override;
  virtual void Changing();
  virtual void Changed();

 private:
  struct Item {
    std::string String;
    TObject* Object = nullptr;
  };
  int CheckIndex(int index) const;
  void InsertItem(int index, const std::string& s, TObject* object);
  void RemoveItems();
  void SortItems(const TStringListSortCompare& compare);
  static int CompareItems(TStringList* list, int index1, int index2);

  std::vector<Item> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};

}  // namespace vcl
