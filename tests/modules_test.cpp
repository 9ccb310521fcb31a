// Modules: handles of the program and of loaded libraries, the module of an address, run-time
// lookup of the platform's user functions with one switched off, and the choice of a language
// resource library by the user's locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Resources.h"
#include "vcl/SystemFunctions.h"
#include "vcl/Windows.h"

using namespace vcl;

namespace {

const std::string kLibrary = VOG_LIB_DIR "/libvogrestest.so";

int LocalFunction() { return 1; }

TEST(ModulesTest, ALoadedLibraryIsFoundByNameAndByAddress) {
  HMODULE library = LoadLibrary(kLibrary.c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(GetModuleHandle(kLibrary.c_str()), library);
  EXPECT_EQ(GetModuleFileName(library), kLibrary);

  auto anchor = reinterpret_cast<int (*)()>(GetProcAddress(library, "VogResourceTestAnchor"));
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor(), 42);
  EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(anchor)), library);
  EXPECT_EQ(GetProcAddress(library, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
  EXPECT_TRUE(FreeLibrary(library));
}

TEST(ModulesTest, TheProgramAndThePlatformAreModulesOfTheirCode) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(&LocalFunction)), program);
  const std::string file = GetModuleFileName(program);
  EXPECT_EQ(file.substr(file.rfind('/') + 1), "modules_test");

  HMODULE platform = ModuleOfAddress(reinterpret_cast<const void*>(&SameText));
  ASSERT_NE(platform, nullptr);
  EXPECT_NE(platform, program);
  EXPECT_EQ(platform, GetModuleHandle(VOG_PLATFORM_LIBRARY));
  EXPECT_EQ(GetProcAddress(platform, "malloc"), nullptr) << "a function of a library it uses is not its own";

  int onTheStack = 0;
  EXPECT_EQ(ModuleOfAddress(&onTheStack), nullptr);
  EXPECT_EQ(ModuleOfAddress(nullptr), nullptr);
  EXPECT_EQ(GetModuleFileName(nullptr), "");
}

TEST(ModulesTest, LibrariesThatAreNotThereGiveNoHandle) {
  EXPECT_EQ(LoadLibrary("libno-such-library.so"), nullptr);
  EXPECT_EQ(LoadLibrary(""), nullptr);
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandle((kLibrary + ".de").c_str()), nullptr) << "not loaded";
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(ModulesTest, User32OffersSetLayeredWindowAttributesUnlessSwitchedOff) {
  HMODULE user32 = LoadLibrary("user32.dll");
  ASSERT_NE(user32, nullptr);
  EXPECT_EQ(LoadLibrary("USER32.DLL"), user32);
  EXPECT_EQ(LoadLibrary("User32"), user32);
  EXPECT_EQ(GetModuleHandle("user32.dll"), user32);
  const auto expected = reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes);
  EXPECT_EQ(GetProcAddress(user32, "SetLayeredWindowAttributes"), expected);
  EXPECT_EQ(GetProcAddress(user32, "setlayeredwindowattributes"), nullptr) << "exported names are exact";
  EXPECT_EQ(GetProcAddress(user32, "GetWindowRect"), nullptr);
  EXPECT_TRUE(FreeLibrary(user32));

  EXPECT_TRUE(SetSystemFunctionAvailable("SetLayeredWindowAttributes", false));
  EXPECT_FALSE(SystemFunctionAvailable("SetLayeredWindowAttributes"));
  EXPECT_EQ(GetProcAddress(LoadLibrary("user32.dll"), "SetLayeredWindowAttributes"), nullptr);
  EXPECT_TRUE(SetSystemFunctionAvailable("SetLayeredWindowAttributes", true));
  EXPECT_EQ(GetProcAddress(LoadLibrary("user32.dll"), "SetLayeredWindowAttributes"), expected);

  EXPECT_FALSE(SetSystemFunctionAvailable("NoSuchFunction", true));
  EXPECT_FALSE(SystemFunctionAvailable("NoSuchFunction"));
}

TEST(ModulesTest, ThePackageListKeepsEachModuleOnceInOrder) {
  const std::vector<HINSTANCE> before = LibModules();
  HMODULE program = GetModuleHandle(nullptr), user32 = LoadLibrary("user32.dll");
  AddLibModule(program);
  AddLibModule(user32);
  AddLibModule(program);
  AddLibModule(nullptr);
  std::vector<HINSTANCE> expected = before;
  expected.insert(expected.end(), {program, user32});
  EXPECT_EQ(LibModules(), expected);
  RemoveLibModule(program);
  RemoveLibModule(program);
  RemoveLibModule(user32);
  EXPECT_EQ(LibModules(), before);
}

// Sets the locale variables for one case and puts the old values back.
class LocaleVariables {
 public:
  LocaleVariables(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (size_t i = 0; i < kNames.size(); ++i) {
      const char* old = std::getenv(kNames[i]);
      FSaved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      Set(kNames[i], values[i]);
    }
  }
  ~LocaleVariables() {
    for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], FSaved[i] ? FSaved[i]->c_str() : nullptr);
  }

 private:
  static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::optional<std::string>> FSaved;
};

TEST(ModulesTest, LanguageLibrariesFollowTheLocale) {
  HMODULE library = LoadLibrary(kLibrary.c_str());
  ASSERT_NE(library, nullptr);
  struct Case {
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* Greeting;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_CH.UTF-8", "Grüezi"},
      {nullptr, nullptr, "de_DE.UTF-8", "Hallo"},  // no de_DE library: the language's
      {nullptr, nullptr, "de", "Hallo"},
      {"", "", "de_CH", "Grüezi"},                 // empty variables do not count
      {"de_CH", nullptr, "fr_FR", "Grüezi"},
      {nullptr, "de_AT@euro", "de_CH", "Hallo"},
      {nullptr, nullptr, "fr_FR.UTF-8", "Hello"},  // none: the module itself
      {nullptr, nullptr, "C.UTF-8", "Hello"},
      {"POSIX", nullptr, "de_CH", "Hello"},
      {nullptr, nullptr, "de_CH/../de", "Hello"},  // not a locale name
      {nullptr, nullptr, nullptr, "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
                                    << (c.Lang ? c.Lang : "-"));
    LocaleVariables locale(c.All, c.Messages, c.Lang);
    HINSTANCE resources = FindResourceHInstance(library);
    ASSERT_NE(resources, nullptr);
    const auto greeting = ResourceBytes(resources, "GREETING", RT_RCDATA);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(std::string(greeting->begin(), greeting->end()), c.Greeting);
    EXPECT_EQ(FindResource(resources, "Click", "WAVE") != nullptr, resources == library)
        << "a language library holds only what it translates";
    if (resources != library) FreeLibrary(resources);
  }
  FreeLibrary(library);
}

TEST(ModulesTest, LanguageLibraryNamesTryTheTerritoryFirst) {
  LocaleVariables locale(nullptr, nullptr, "pt_BR.UTF-8");
  EXPECT_EQ(ResourceModuleNames("/opt/app/libvogPack4.so"),
            (std::vector<std::string>{"/opt/app/libvogPack4.so.pt_BR", "/opt/app/libvogPack4.so.pt"}));
  EXPECT_EQ(LoadResourceModule("/opt/app/libvogPack4.so"), nullptr);
  EXPECT_TRUE(ResourceModuleNames("").empty());
}

}  // namespace
