// Run-time type information: class references, type descriptions and the tables of
// published properties and methods that drive streaming, the designer and generic tools.
// A class declares VCL_CLASS(...) in its body and VCL_CLASS_INFO(...) { ... } in its
// source file, where it lists its published properties in their streaming order.
#pragma once

#include <deque>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "vcl/FormFile.h"
#include "vcl/System.h"
#include "vcl/Types.h"

namespace vcl {

class TComponent;
class TCollection;
class TCollectionItem;
struct TPropInfo;

// One argument of a traced event call: its text (components by name, enumerations and sets
// by name, strings quoted as in form files) and, for object arguments, the object itself.
struct TEventArgument {
  std::string Text;
  const TObject* Object = nullptr;
};
using TEventTracer = std::function<void(const std::vector<TEventArgument>& arguments)>;

enum class TTypeKind : uint8_t {
  tkInteger,      // any integer up to 64 bits, optionally with identifier names
  tkEnumeration,
  tkSet,
  tkBool,
  tkFloat,
  tkString,
  tkClass,        // an object: sub-object, collection or component reference by its class
  tkMethod,       // an event
};

struct TTypeInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  // tkEnumeration: member names, ordinal = index.
  std::vector<std::string> EnumNames;
  // tkSet: the element enumeration.
  const TTypeInfo* ElementType = nullptr;
  // tkInteger: optional identifier names (clBtnFace, crDefault, DEFAULT_CHARSET), and all of
  // them in the order a value list shows them.
  std::function<bool(const std::string&, int64_t&)> IdentToInt;
  std::function<bool(int64_t, std::string&)> IntToIdent;
  std::vector<std::string> IdentNames;
  // tkInteger: the bounds of a subrange type (TDialAngle 1..360). Editors keep to them; form
  // readers check only the bounds of the property's C++ type, as the framework's do.
  int64_t MinValue = INT64_MIN;
  int64_t MaxValue = INT64_MAX;
  // tkClass: the class reference (a function, so that class references build lazily).
  const TMetaClass& (*ClassRef)() = nullptr;
  // tkMethod: the parameter names and the closure signature.
  std::vector<std::string> ParamNames;
  const std::type_info* Signature = nullptr;
  // tkMethod: a handler of this signature that hands each call's arguments to the tracer and
  // then calls `handler` when it is assigned. It keeps the identity (Data, Code) of an assigned
  // handler, so comparisons and the form writer still see the original. Raises EConvertError
  // when `handler` has another signature.
  TMethod (*TraceMethod)(const TMethod& handler, TEventTracer tracer) = nullptr;

  const TMetaClass* ClassType() const { return ClassRef ? &ClassRef() : nullptr; }
};

// Enumeration and set names as form files write them.
std::string GetEnumName(const TTypeInfo& type, int64_t value);
int64_t GetEnumValue(const TTypeInfo& type, const std::string& name);  // -1 when unknown
std::string SetToString(const TTypeInfo& setType, uint64_t bits, bool brackets = true);
uint64_t StringToSet(const TTypeInfo& setType, const std::string& text);  // raises EConvertError

// Shared descriptions of the plain types and of named string types (TCaption, TFileName).
const TTypeInfo& IntegerType(const char* name = "Integer");
const TTypeInfo& BooleanType();
const TTypeInfo& FloatType(const char* name = "Double");
const TTypeInfo& StringType(const char* name = "string");
// An integer type with identifier names, as TColor or TCursor.
const TTypeInfo& IdentIntegerType(const char* name, std::function<bool(const std::string&, int64_t&)> identToInt,
                                  std::function<bool(int64_t, std::string&)> intToIdent,
                                  std::vector<std::string> identNames = {});
// A named integer subrange type; the first description of a name sets its bounds.
const TTypeInfo& SubrangeType(const char* name, int64_t minValue, int64_t maxValue);
TTypeInfo MakeEnumTypeInfo(const char* name, const char* commaSeparatedMembers);

// Declares a scoped enumeration with its name table: VCL_ENUM(TAlign, uint8_t, alNone, alTop, ...).
#define VCL_ENUM(Name, Underlying, ...)                                        \
  enum class Name : Underlying { __VA_ARGS__ };                                \
  inline const ::vcl::TTypeInfo& VclTypeInfo(Name*) {                          \
    static const ::vcl::TTypeInfo info = ::vcl::MakeEnumTypeInfo(#Name, #__VA_ARGS__); \
    return info;                                                               \
  }

// Declares a set type over an enumeration declared with VCL_ENUM: VCL_SET(TShiftState, TShiftStateItem).
#define VCL_SET(SetTypeName, Element)                                                 \
  using SetTypeName = ::vcl::Set<Element>;                                            \
  inline const ::vcl::TTypeInfo& VclSetTypeInfo(Element*) {                   \
    static const ::vcl::TTypeInfo info = [] {                                  \
      ::vcl::TTypeInfo t;                                                      \
      t.Name = #SetTypeName;                                                          \
      t.Kind = ::vcl::TTypeKind::tkSet;                                        \
      t.ElementType = &VclTypeInfo(static_cast<Element*>(nullptr));            \
      return t;                                                                \
    }();                                                                       \
    return info;                                                               \
  }

// Names an event type and its parameters: VCL_EVENT_TYPE(TNotifyEvent, "Sender").
#define VCL_EVENT_TYPE(Name, ParamNames)                                       \
  inline const ::vcl::TTypeInfo& VclEventTypeInfo(Name*) {                     \
    static const ::vcl::TTypeInfo info = ::vcl::MakeEventTypeInfo<Name>(#Name, ParamNames); \
    return info;                                                               \
  }
TTypeInfo MakeEventTypeInfo(const char* name, const char* paramNames, const std::type_info* signature);
// The description of a TEvent<Args...> type, with its tracer (defined below).
template <class Event>
TTypeInfo MakeEventTypeInfo(const char* name, const char* paramNames);

VCL_EVENT_TYPE(TNotifyEvent, "Sender")

// A handler a class publishes under a name (form files bind events to them).
struct TMethodInfo {
  std::string Name;
  const std::type_info* Signature = nullptr;
  TMethodCode Code;
  std::function<TMethod(TObject*)> Make;  // the closure for an instance
};

// One published (or declared) property with type-erased accessors.
struct TPropInfo {
  std::string Name;
  const TTypeInfo* Type = nullptr;
  bool HasDefault = false;  // ordinal kinds: false means nodefault, always stored
  int64_t Default = 0;
  // tkInteger: the values the property's C++ type holds; form readers refuse others.
  int64_t MinValue = INT64_MIN;
  int64_t MaxValue = INT64_MAX;
  bool StoresEmpty = false;  // string kinds: nodefault, so an empty value is written too
  std::function<bool(const TObject*)> StoredFn;  // empty: stored

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<double(const TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;  // component references; sub-objects assign
  std::function<TMethod(const TObject*)> GetMethod;
  std::function<void(TObject*, const TMethod&)> SetMethod;  // raises EConvertError on a wrong signature

  TTypeKind Kind() const { return Type->Kind; }
  bool IsStored(const TObject* instance) const { return !StoredFn || StoredFn(instance); }
  bool IsReadOnly() const;
};

// Picks the constructor of a form class that makes the form without reading its layout, for a
// tool or a designer that reads the layout from a file instead.
struct TCreateNew {
  explicit TCreateNew() = default;
};

struct TMetaClass {
  std::string Name;
  const TMetaClass* Parent = nullptr;
  // Creates an instance: components get their owner, collection items their collection,
  // other persistent classes nothing. Empty for abstract classes.
  std::function<TObject*(TObject* ownerOrCollection)> Factory;
  // Creates a component through its (owner, TCreateNew) constructor, without its layout;
  // empty when the class has no such constructor.
  std::function<TObject*(TObject* owner)> CreateNew;
  std::vector<std::shared_ptr<const TPropInfo>> Properties;  // published, in streaming order
  std::vector<std::shared_ptr<const TPropInfo>> Declared;    // every property known, published or not
  std::vector<TMethodInfo> Methods;                          // this class's own published methods
  // The C++ class described. An object of a class without class information of its own
  // reports its nearest ancestor's, and so has another dynamic type than this.
  const std::type_info* Type = nullptr;
  // Components: this class or an ancestor declares a Notification that may react to notices
  // about components it did not subscribe to with FreeNotification. Owners tell the others
  // only what they subscribed to.
  bool LoudNotification = false;

  bool InheritsFrom(const TMetaClass& other) const;
  const TPropInfo* FindProperty(const std::string& name) const;  // published, ignoring ASCII case
  const TMethodInfo* FindMethod(const std::string& name) const;  // this class or an ancestor
  // The published method behind a handler bound to `instance`, or nullptr.
  const TMethodInfo* FindMethodOf(const TMethod& handler, const TObject* instance) const;
};

// Looks up a published property of an object; nullptr when there is none.
const TPropInfo* GetPropInfo(const TObject* instance, const std::string& name);

// Hooks for the class builder, defined where components and collections are.
TComponent* AsComponentOwner(TObject* object);
TCollection* AsCollection(TObject* object);

// ---------------------------------------------------------------------------------------
// Mapping C++ types to type descriptions.

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<TEvent<A...>> : std::true_type {};

template <class E>
const TTypeInfo& EnumTypeInfo() {
  return VclTypeInfo(static_cast<E*>(nullptr));
}

template <class T>
struct SetElement {};
template <class E>
struct SetElement<Set<E>> {
  using Type = E;
};

template <class T>
const TTypeInfo& TypeInfoFor() {
  if constexpr (std::is_same_v<T, bool>) {
    return BooleanType();
  } else if constexpr (std::is_enum_v<T>) {
    return EnumTypeInfo<T>();
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (sizeof(T) == 1) return IntegerType(std::is_signed_v<T> ? "Shortint" : "Byte");
    else if constexpr (sizeof(T) == 2) return IntegerType(std::is_signed_v<T> ? "Smallint" : "Word");
    else if constexpr (sizeof(T) == 4) return IntegerType(std::is_signed_v<T> ? "Integer" : "Cardinal");
    else return IntegerType("Int64");
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatType(sizeof(T) == 4 ? "Single" : "Double");
  } else if constexpr (std::is_same_v<T, std::string>) {
    return StringType();
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_pointer_t<T>>) {
    using C = std::remove_cv_t<std::remove_pointer_t<T>>;
    static const TTypeInfo info = [] {
      TTypeInfo t;
      t.Kind = TTypeKind::tkClass;
      t.ClassRef = &C::StaticClass;
      t.Name = "";  // filled from the class reference on first use
      return t;
    }();
    return info;
  } else if constexpr (IsEvent<T>::value) {
    return VclEventTypeInfo(static_cast<T*>(nullptr));
  } else {
    using E = typename SetElement<T>::Type;
    return VclSetTypeInfo(static_cast<E*>(nullptr));
  }
}

template <class T>
int64_t ToOrdinal(const T& v) {
  if constexpr (std::is_enum_v<T>) return static_cast<int64_t>(v);
  else if constexpr (std::is_integral_v<T>) return static_cast<int64_t>(v);
  else return static_cast<int64_t>(v.Bits());  // Set<E>
}
template <class T>
T FromOrdinal(int64_t v) {
  if constexpr (std::is_same_v<T, bool>) return v != 0;
  else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<T>(v);
  else return T::FromBits(static_cast<uint64_t>(v));
}

std::string TypeNameOf(const TTypeInfo& type);

// ---------------------------------------------------------------------------------------
// Tracing event calls.

// A component by its name (its class name when it has none), another object by its class
// name, a null object as nil.
std::string EventArgumentText(const TObject* object);
// A number in the shortest form that reads back.
std::string EventArgumentText(double value);
// A character as form files write one: 'a', '''', #13, and a byte above 127 as its code.
std::string EventArgumentText(char character);

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<Set<E>> : std::true_type {};

// The trace text of an argument value; reference arguments (bool&, TCloseAction&) give their value.
template <class T>
TEventArgument EventArgumentOf(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return {value ? "True" : "False"};
  } else if constexpr (std::is_same_v<T, char>) {
    return {EventArgumentText(value)};
  } else if constexpr (std::is_enum_v<T>) {
    return {GetEnumName(EnumTypeInfo<T>(), int64_t(value))};
  } else if constexpr (std::is_integral_v<T>) {
    return {std::to_string(value)};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {EventArgumentText(double(value))};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {FormStringLiteral(value)};
  } else if constexpr (std::is_same_v<T, TPoint>) {
    return {"(" + std::to_string(value.X) + ", " + std::to_string(value.Y) + ")"};
  } else if constexpr (std::is_same_v<T, TRect>) {
    return {"(" + std::to_string(value.Left) + ", " + std::to_string(value.Top) + ", " + std::to_string(value.Right) +
            ", " + std::to_string(value.Bottom) + ")"};
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return {EventArgumentText(value), value};
  } else {
    static_assert(IsSet<T>::value, "an event argument of this type has no trace text");
    return {SetToString(TypeInfoFor<T>(), value.Bits())};
  }
}

// The TraceMethod of TEvent<A...> (see TTypeInfo).
template <class Event>
struct TEventTracing;
template <class... A>
struct TEventTracing<TEvent<A...>> {
  static TMethod Trace(const TMethod& handler, TEventTracer tracer) {
    using Event = TEvent<A...>;
    Event inner = Event::FromMethod(handler);
    Event traced([inner, tracer = std::move(tracer)](A... args) {
      tracer(std::vector<TEventArgument>{EventArgumentOf<std::remove_cvref_t<A>>(args)...});
      inner(std::forward<A>(args)...);
    });
    TMethod method = traced.Method();
    if (handler) {
      method.Data = handler.Data;
      method.Code = handler.Code;
    }
    return method;
  }
};

template <class Event>
TTypeInfo MakeEventTypeInfo(const char* name, const char* paramNames) {
  TTypeInfo info = MakeEventTypeInfo(name, paramNames, &typeid(typename Event::Function));
  info.TraceMethod = &TEventTracing<Event>::Trace;
  return info;
}

// ---------------------------------------------------------------------------------------
// The class builder used by VCL_CLASS_INFO.

// The class that declares the Notification a component class C runs (C itself or an
// ancestor), named through a class derived from C so that a protected one may be named.
template <class C>
struct TNotificationProbe : C {
  static constexpr auto Member() { return &TNotificationProbe::Notification; }
};
template <class P>
struct TMemberClass;
template <class R, class K, class... A>
struct TMemberClass<R (K::*)(A...)> {
  using Type = K;
};
template <class C>
constexpr bool DeclaresNotification() {
  if constexpr (std::is_final_v<C>)
    return true;  // no class can derive from it to look: taken to declare one
  else
    return std::is_same_v<typename TMemberClass<decltype(TNotificationProbe<C>::Member())>::Type, C>;
}

template <class C>
class TClassBuilder {
 public:
  explicit TClassBuilder(TMetaClass& meta) : FMeta(meta) {}

  static TMetaClass Build(const char* name, const TMetaClass* parent, void (*define)(TClassBuilder&)) {
    TMetaClass meta;
    meta.Name = name;
    meta.Parent = parent;
    if (parent) {
      meta.Properties = parent->Properties;
      meta.Declared = parent->Declared;
    }
    if constexpr (!std::is_abstract_v<C>) {
      if constexpr (std::is_constructible_v<C, TComponent*>)
        meta.Factory = [](TObject* owner) -> TObject* { return new C(AsComponentOwner(owner)); };
      else if constexpr (std::is_constructible_v<C, TCollection*>)
        meta.Factory = [](TObject* collection) -> TObject* { return new C(AsCollection(collection)); };
      else if constexpr (std::is_default_constructible_v<C>)
        meta.Factory = [](TObject*) -> TObject* { return new C(); };
      if constexpr (std::is_constructible_v<C, TComponent*, TCreateNew>)
        meta.CreateNew = [](TObject* owner) -> TObject* { return new C(AsComponentOwner(owner), TCreateNew{}); };
    }
    meta.Type = &typeid(C);
    TClassBuilder builder(meta);
    if (define) define(builder);
    if constexpr (std::is_base_of_v<TComponent, C>)
      meta.LoudNotification = (parent && parent->LoudNotification) ||
                              (DeclaresNotification<C>() && !builder.FQuietNotification);
    return meta;
  }

  // This class's Notification, besides calling its ancestor's, reacts only to the removal of
  // components it subscribed to with FreeNotification.
  TClassBuilder& QuietNotification() {
    FQuietNotification = true;
    return *this;
  }

  // A published property with a getter and a setter (member functions, fields or lambdas
  // taking the object first).
  template <class G, class S>
  TClassBuilder& Property(const char* name, G getter, S setter) {
    using T = std::decay_t<std::invoke_result_t<G, const C*>>;
    auto info = std::make_shared<TPropInfo>();
    info->Name = name;
    info->Type = &TypeInfoFor<T>();
    auto get = [getter](const TObject* o) -> T { return std::invoke(getter, static_cast<const C*>(o)); };
    auto set = [setter](TObject* o, T v) {
      C* self = static_cast<C*>(o);
      if constexpr (std::is_member_object_pointer_v<S>) self->*setter = std::move(v);
      else std::invoke(setter, self, std::move(v));
    };
    Accessors<T>(*info, get, set);
    return Add(std::move(info));
  }
  // A published property stored in a field.
  template <class T, class D>
    requires std::is_base_of_v<D, C>
  TClassBuilder& Property(const char* name, T D::*field) {
    return Property(name, [field](const C* self) -> T { return self->*field; },
                    [field](C* self, T value) { self->*field = std::move(value); });
  }
  // A published property that can only be read: sub-objects whose values are set inside them.
  template <class G>
  TClassBuilder& ReadOnly(const char* name, G getter) {
    using T = std::decay_t<std::invoke_result_t<G, const C*>>;
    auto info = std::make_shared<TPropInfo>();
    info->Name = name;
    info->Type = &TypeInfoFor<T>();
    info->GetObj = [getter](const TObject* o) -> TObject* {
      return const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(std::invoke(getter, static_cast<const C*>(o)));
    };
    return Add(std::move(info));
  }
  // A published method that form files can bind events to.
  template <class D, class... A>
  TClassBuilder& Method(const char* name, void (D::*member)(A...)) {
    TMethodInfo m;
    m.Name = name;
    m.Signature = &typeid(typename TEvent<A...>::Function);
    m.Code = TMethodCode::Of(member);
    m.Make = [member](TObject* o) { return TEvent<A...>(static_cast<C*>(o), member).Method(); };
    FMeta.Methods.push_back(std::move(m));
    return *this;
  }

  // Modifiers of the property declared or published last.
  template <class V>
  TClassBuilder& Default(V value) {
    Last().HasDefault = true;
    Last().Default = ToOrdinal(value);
    return *this;
  }
  // Always stored; a string then writes its empty value too.
  TClassBuilder& NoDefault() {
    Last().HasDefault = false;
    Last().StoresEmpty = true;
    return *this;
  }
  template <class P>
  TClassBuilder& Stored(P predicate) {
    if constexpr (std::is_same_v<P, bool>) {
      Last().StoredFn = [predicate](const TObject*) { return predicate; };
    } else {
      Last().StoredFn = [predicate](const TObject* o) { return std::invoke(predicate, static_cast<const C*>(o)); };
    }
    return *this;
  }
  // Gives the property a named type: an integer type with identifiers, a named string type.
  TClassBuilder& Type(const TTypeInfo& type) {
    Last().Type = &type;
    return *this;
  }
  // Keeps the property declared but not published: descendants may publish it.
  TClassBuilder& Unpublished() {
    auto& list = FMeta.Properties;
    for (size_t i = list.size(); i-- > 0;)
      if (list[i] == FLast) {
        list.erase(list.begin() + long(i));
        break;
      }
    return *this;
  }
  // Publishes a property an ancestor declared, at this point of the order.
  TClassBuilder& Publish(const char* name) {
    for (auto& d : FMeta.Declared)
      if (SameText(d->Name, name)) return Add(std::make_shared<TPropInfo>(*d));
    throw EConvertError(std::string("No inherited property ") + name + " to publish in " + FMeta.Name);
  }

 private:
  template <class T, class Get, class Set>
  static void Accessors(TPropInfo& info, Get get, Set set) {
    if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T>) {
      info.GetOrd = [get](const TObject* o) { return ToOrdinal(get(o)); };
      info.SetOrd = [set](TObject* o, int64_t v) { set(o, FromOrdinal<T>(v)); };
      if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        info.MinValue = int64_t(std::numeric_limits<T>::min());
        info.MaxValue = int64_t(std::min<uint64_t>(uint64_t(std::numeric_limits<T>::max()), INT64_MAX));
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      info.GetFloat = [get](const TObject* o) { return double(get(o)); };
      info.SetFloat = [set](TObject* o, double v) { set(o, T(v)); };
    } else if constexpr (std::is_same_v<T, std::string>) {
      info.GetStr = get;
      info.SetStr = [set](TObject* o, const std::string& v) { set(o, v); };
    } else if constexpr (std::is_pointer_v<T>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
      info.GetObj = [get](const TObject* o) -> TObject* { return const_cast<Target*>(get(o)); };
      info.SetObj = [set](TObject* o, TObject* v) {
        Target* typed = v ? dynamic_cast<Target*>(v) : nullptr;
        if (v && !typed) throw EConvertError("Invalid property value: " + v->ClassName());
        set(o, typed);
      };
    } else if constexpr (IsEvent<T>::value) {
      info.GetMethod = [get](const TObject* o) { return get(o).Method(); };
      info.SetMethod = [set](TObject* o, const TMethod& m) { set(o, T::FromMethod(m)); };
    } else {  // Set<E>
      info.GetOrd = [get](const TObject* o) { return ToOrdinal(get(o)); };
      info.SetOrd = [set](TObject* o, int64_t v) { set(o, FromOrdinal<T>(v)); };
    }
  }

  TClassBuilder& Add(std::shared_ptr<TPropInfo> info) {
    FLast = info;
    Replace(FMeta.Declared, info, true);
    Replace(FMeta.Properties, info, true);
    return *this;
  }
  static void Replace(std::vector<std::shared_ptr<const TPropInfo>>& list, const std::shared_ptr<TPropInfo>& info,
                      bool append) {
    for (auto& p : list)
      if (SameText(p->Name, info->Name)) {
        p = info;
        return;
      }
    if (append) list.push_back(info);
  }
  // Modifiers change the entry in place; both lists share it.
  TPropInfo& Last() {
    if (!FLast) throw EConvertError("No property to modify in " + FMeta.Name);
    return *FLast;
  }

  TMetaClass& FMeta;
  std::shared_ptr<TPropInfo> FLast;
  bool FQuietNotification = false;
};

#define VCL_CLASS_INFO(Class)                                                               \
  static void VclDefine_##Class(::vcl::TClassBuilder<Class>& b);                            \
  const ::vcl::TMetaClass& Class::StaticClass() {                                           \
    static const ::vcl::TMetaClass meta =                                                   \
        ::vcl::TClassBuilder<Class>::Build(#Class, &Class::inherited::StaticClass(), &VclDefine_##Class); \
    return meta;                                                                            \
  }                                                                                         \
  static void VclDefine_##Class([[maybe_unused]] ::vcl::TClassBuilder<Class>& b)

}  // namespace vcl
