// The root of the class hierarchy (TObject with its class reference, message dispatch
// and Free), sets over enumerations, and comparable event closures.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "vcl/Messages.h"
#include "vcl/SysUtils.h"

namespace vcl {

struct TMetaClass;

// Declares the class reference of a class: `VCL_CLASS(TButton, TControl)` inside the class
// body. The matching `VCL_CLASS_INFO` in the source file builds the reference and its
// published properties (TypInfo.h).
#define VCL_CLASS(Class, Base)                                                   \
 public:                                                                         \
  using inherited = Base;                                                        \
  static const ::vcl::TMetaClass& StaticClass();                                 \
  const ::vcl::TMetaClass& ClassType() const override { return Class::StaticClass(); }

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TMetaClass& StaticClass();
  virtual const TMetaClass& ClassType() const { return StaticClass(); }
  std::string ClassName() const;
  bool InheritsFrom(const TMetaClass& cls) const;
  template <class T>
  bool Is() const { return InheritsFrom(T::StaticClass()); }

  // Sends a message to its handler: classes that handle messages override Dispatch with a
  // switch over Msg and pass the rest to the inherited Dispatch, which ends in DefaultHandler.
  virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
  virtual void DefaultHandler(TMessage&) {}

  // Runs while the object is still whole, right before it is deleted by Free.
  virtual void BeforeDestruction() {}
  // Ends the object: BeforeDestruction, then delete. Use vcl::Free(p) for pointers that may be null.
  void Free() {
    BeforeDestruction();
    delete this;
  }
};

inline void Free(TObject* object) {
  if (object) object->Free();
}
template <class T>
void FreeAndNil(T*& object) {
  T* doomed = object;
  object = nullptr;
  Free(doomed);
}

// A set over an enumeration with at most 64 members, as the language's `set of` types.
template <class E>
class Set {
  static_assert(std::is_enum_v<E>, "Set<E> needs an enumeration");

 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  static constexpr Set FromBits(uint64_t bits) {
    Set s;
    s.FBits = bits;
    return s;
  }
  constexpr uint64_t Bits() const { return FBits; }
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr Set& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr Set& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr Set& operator<<(E e) { return Include(e); }
  constexpr Set& operator>>(E e) { return Exclude(e); }
  friend constexpr Set operator+(Set a, Set b) { return FromBits(a.FBits | b.FBits); }
  friend constexpr Set operator-(Set a, Set b) { return FromBits(a.FBits & ~b.FBits); }
  friend constexpr Set operator*(Set a, Set b) { return FromBits(a.FBits & b.FBits); }
  friend constexpr bool operator==(Set a, Set b) { return a.FBits == b.FBits; }
  friend constexpr bool operator<=(Set a, Set b) { return (a.FBits & ~b.FBits) == 0; }
  constexpr Set& operator+=(Set b) { return *this = *this + b; }
  constexpr Set& operator-=(Set b) { return *this = *this - b; }

 private:
  static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
  uint64_t FBits = 0;
};

// Identity of a handler: the object and the code it runs. Two closures are equal when both
// match, as method pointers of the language compare.
struct TMethodCode {
  std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
  friend bool operator==(const TMethodCode&, const TMethodCode&) = default;
  template <class M>
  static TMethodCode Of(M member) {
    static_assert(sizeof(M) <= sizeof(Bytes), "member pointer too large");
    TMethodCode code;
    std::memcpy(code.Bytes.data(), &member, sizeof(M));
    return code;
  }
  static TMethodCode Unique();  // a fresh identity for a lambda handler
};

// A handler of any event type, type-erased: what RTTI reads from and writes into event
// properties. Fn holds a std::function of the event's signature.
struct TMethod {
  const void* Data = nullptr;
  TMethodCode Code;
  std::shared_ptr<const void> Fn;
  const std::type_info* Signature = nullptr;

  explicit operator bool() const { return Fn != nullptr; }
  friend bool operator==(const TMethod& a, const TMethod& b) {
    return bool(a) == bool(b) && (!a || (a.Data == b.Data && a.Code == b.Code));
  }
};

// An event: a comparable closure bound to an object and a member function, or to a lambda.
template <class... Args>
class TEvent {
 public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class C, class D>
    requires std::is_base_of_v<C, D>
  TEvent(D* object, void (C::*member)(Args...)) {
    C* target = object;
    FMethod.Data = target;
    FMethod.Code = TMethodCode::Of(member);
    // The object and the member pointer lie beside the function in one block, and the function
    // holds only the block's address, small enough to need no allocation of its own: binding a
    // handler allocates once.
    struct Bound {
      C* Target;
      void (C::*Member)(Args...);
      Function Call;
    };
    auto bound = std::make_shared<Bound>(Bound{target, member, {}});
    bound->Call = [b = bound.get()](Args... args) { (b->Target->*b->Member)(std::forward<Args>(args)...); };
    FMethod.Fn = std::shared_ptr<const Function>(bound, &bound->Call);
    FMethod.Signature = &typeid(Function);
  }
  template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, TEvent> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
  TEvent(F function) {
    FMethod.Code = TMethodCode::Unique();
    Assign(Function(std::move(function)));
  }

  void operator()(Args... args) const {
    if (FMethod.Fn) (*static_cast<const Function*>(FMethod.Fn.get()))(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return bool(FMethod); }
  friend bool operator==(const TEvent& a, const TEvent& b) { return a.FMethod == b.FMethod; }

  const TMethod& Method() const { return FMethod; }
  static bool Accepts(const TMethod& m) { return !m || m.Signature == &typeid(Function); }
  // Raises EConvertError when the handler has another signature.
  static TEvent FromMethod(const TMethod& m) {
    if (!Accepts(m)) throw EConvertError("Incompatible event handler");
    TEvent e;
    e.FMethod = m;
    return e;
  }

 private:
  void Assign(Function f) {
    FMethod.Fn = std::make_shared<const Function>(std::move(f));
    FMethod.Signature = &typeid(Function);
  }
  TMethod FMethod;
};

template <class C, class D, class... Args>
TEvent<Args...> Bind(D* object, void (C::*member)(Args...)) {
  return TEvent<Args...>(object, member);
}

using TNotifyEvent = TEvent<TObject*>;

}  // namespace vcl
