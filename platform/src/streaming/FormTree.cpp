// The storage of the form tree: a value's payload holds the one kind of content its kind has,
// allocated only when there is some, and the count of the bytes a tree holds.
#include <cstring>
#include <variant>

#include "vcl/FormFile.h"

namespace vcl {

struct TFormValue::Payload {
  std::variant<std::string, std::vector<std::string>, std::vector<TFormValue>,
               std::vector<TFormValue::CollectionItem>, std::vector<uint8_t>>
      Content;
};

TFormValue::TFormValue(const TFormValue& other)
    : kind(other.kind), FloatSuffix(other.FloatSuffix), Ansi(other.Ansi), Line(other.Line),
      FPayload(other.FPayload ? std::make_unique<Payload>(*other.FPayload) : nullptr) {
  std::memcpy(&Int, &other.Int, sizeof Int);  // whichever of Int and Float it holds
}

TFormValue& TFormValue::operator=(const TFormValue& other) {
  if (this != &other) *this = TFormValue(other);
  return *this;
}

TFormValue::TFormValue() noexcept = default;
TFormValue::TFormValue(TFormValue&& other) noexcept = default;
TFormValue& TFormValue::operator=(TFormValue&& other) noexcept = default;
TFormValue::~TFormValue() = default;

template <class T>
T& TFormValue::Hold() {
  if (!FPayload) FPayload = std::make_unique<Payload>();
  if (!std::holds_alternative<T>(FPayload->Content)) FPayload->Content.emplace<T>();
  return std::get<T>(FPayload->Content);
}

template <class T>
const T& TFormValue::Held() const {
  static const T kEmpty;
  const T* held = FPayload ? std::get_if<T>(&FPayload->Content) : nullptr;
  return held ? *held : kEmpty;
}

const std::string& TFormValue::Text() const { return Held<std::string>(); }
std::string& TFormValue::Text() { return Hold<std::string>(); }
const std::vector<std::string>& TFormValue::Names() const { return Held<std::vector<std::string>>(); }
std::vector<std::string>& TFormValue::Names() { return Hold<std::vector<std::string>>(); }
const std::vector<TFormValue>& TFormValue::Items() const { return Held<std::vector<TFormValue>>(); }
std::vector<TFormValue>& TFormValue::Items() { return Hold<std::vector<TFormValue>>(); }
const std::vector<TFormValue::CollectionItem>& TFormValue::CollectionItems() const {
  return Held<std::vector<CollectionItem>>();
}
std::vector<TFormValue::CollectionItem>& TFormValue::CollectionItems() { return Hold<std::vector<CollectionItem>>(); }
const std::vector<uint8_t>& TFormValue::Bytes() const { return Held<std::vector<uint8_t>>(); }
std::vector<uint8_t>& TFormValue::Bytes() { return Hold<std::vector<uint8_t>>(); }

void TFormValue::ShrinkToFit() {
  if (!FPayload) return;
  bool empty = std::visit(
      [](auto& content) {
        content.shrink_to_fit();
        return content.empty();
      },
      FPayload->Content);
  if (empty) FPayload.reset();
}

namespace {

// Heap bytes of a string: none while it fits in the string itself.
size_t StringBytes(const std::string& s) {
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

size_t PropertiesBytes(const std::vector<TFormProperty>& properties) {
  size_t bytes = properties.capacity() * sizeof(TFormProperty);
  for (const TFormProperty& p : properties) bytes += StringBytes(p.Name) + p.Value.HeapBytes();
  return bytes;
}

}  // namespace

size_t TFormValue::HeapBytes() const {
  if (!FPayload) return 0;
  struct Counter {
    size_t operator()(const std::string& s) const { return StringBytes(s); }
    size_t operator()(const std::vector<std::string>& names) const {
      size_t bytes = names.capacity() * sizeof(std::string);
      for (const std::string& name : names) bytes += StringBytes(name);
      return bytes;
    }
    size_t operator()(const std::vector<TFormValue>& items) const {
      size_t bytes = items.capacity() * sizeof(TFormValue);
      for (const TFormValue& item : items) bytes += item.HeapBytes();
      return bytes;
    }
    size_t operator()(const std::vector<CollectionItem>& items) const {
      size_t bytes = items.capacity() * sizeof(CollectionItem);
      for (const CollectionItem& item : items) bytes += PropertiesBytes(item.Properties);
      return bytes;
    }
    size_t operator()(const std::vector<uint8_t>& bytes) const { return bytes.capacity(); }
  };
  return sizeof(Payload) + std::visit(Counter{}, FPayload->Content);
}

size_t FormTreeBytes(const TFormObject& root) {
  size_t bytes = sizeof root + StringBytes(root.Name) + StringBytes(root.ClassName) +
                 PropertiesBytes(root.Properties) + root.Children.capacity() * sizeof(TFormObject);
  for (const TFormObject& child : root.Children) bytes += FormTreeBytes(child) - sizeof child;
  return bytes;
}

}  // namespace vcl
