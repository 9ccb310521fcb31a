#include "vcl/System.h"

#include "vcl/TypInfo.h"

namespace vcl {

const TMetaClass& TObject::StaticClass() {
  static const TMetaClass meta = TClassBuilder<TObject>::Build("TObject", nullptr, nullptr);
  return meta;
}

std::string TObject::ClassName() const { return ClassType().Name; }

bool TObject::InheritsFrom(const TMetaClass& cls) const { return ClassType().InheritsFrom(cls); }

TMethodCode TMethodCode::Unique() {
  static std::atomic<uint64_t> next{1};
  uint64_t id = next++;
  TMethodCode code;
  // The second half marks lambda identities so they never equal a member function's bytes.
  std::memcpy(code.Bytes.data(), &id, sizeof id);
  code.Bytes[code.Bytes.size() - 1] = 0xA5;
  return code;
}

}  // namespace vcl
