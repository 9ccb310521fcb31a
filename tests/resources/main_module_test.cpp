// The main program's own resources: found through its handle, not mistaken for those of a
// library it links, and the program is the module of its own code.
#include <gtest/gtest.h>

#include <string>

#include "vcl/Resources.h"

extern "C" int VogResourceTestAnchor();

using namespace vcl;

namespace {

std::string Text(HMODULE module, const char* name) {
  const auto bytes = ResourceBytes(module, name, RT_RCDATA);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(MainModuleTest, TheProgramHasItsOwnResourcesApartFromItsLibraries) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(Text(nullptr, "greeting"), "Hallo");
  EXPECT_EQ(Text(program, "GREETING"), "Hallo");
  EXPECT_EQ(FindResource(program, "Click", "WAVE"), nullptr) << "the linked library's resource is not the program's";

  HMODULE library = ModuleOfAddress(reinterpret_cast<const void*>(&VogResourceTestAnchor));
  ASSERT_NE(library, nullptr);
  EXPECT_NE(library, program);
  EXPECT_EQ(Text(library, "GREETING"), "Hello");
  EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(&Text)), program);
}

}  // namespace
