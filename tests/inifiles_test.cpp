// Settings files: values and sections, the file's own lines kept, damaged and unreadable
// files, key paths mapped to folders, and writers killed in the middle of a write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "vcl/IniFiles.h"
#include "vcl/Registry.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& fileName) {
  std::vector<uint8_t> bytes = ReadFileBytes(fileName);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& fileName, const std::string& text) {
  WriteFileBytes(fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> Contents(const TStrings& strings) {
  std::vector<std::string> out;
  for (int i = 0; i < strings.Count(); ++i) out.push_back(strings.Strings(i));
  return out;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh settings folder as $XDG_CONFIG_HOME, and the warnings given while the test runs.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "inifiles.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern.data()));
    Folder = pattern;
    FileName = Folder + "/settings.ini";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    FOldConfig = old ? std::make_unique<std::string>(old) : nullptr;
    setenv("XDG_CONFIG_HOME", Folder.c_str(), 1);
    FOldHandler = SetWarningHandler([this](const std::string& message) { Warnings.push_back(message); });
  }
  void TearDown() override {
    SetWarningHandler(std::move(FOldHandler));
    if (FOldConfig) setenv("XDG_CONFIG_HOME", FOldConfig->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(Folder);
  }

  std::string Folder, FileName;
  std::vector<std::string> Warnings;

 private:
  std::unique_ptr<std::string> FOldConfig;
  TWarningHandler FOldHandler;
};

TEST_F(IniFileTest, ValuesAndSectionsReachTheFileAndReadBack) {
  {
    TIniFile ini(FileName);
    EXPECT_EQ(ini.ReadString("Main", "Name", "none"), "none");
    EXPECT_FALSE(fs::exists(FileName));  // reading creates nothing
    ini.WriteString("Main", "Name", "caf\xC3\xA9 au lait");
    ini.WriteInteger("Main", "Width", -320);
    ini.WriteBool("Main", "Visible", true);
    ini.WriteString("Main", "Padded", "  two blanks  ");
    ini.WriteString("Other", "Quoted", "\"as is\"");
    ini.WriteString("Other", "Empty", "");
    ini.WriteInteger("main", "WIDTH", 640);  // names compare without regard to case
  }
  EXPECT_EQ(ReadText(FileName),
            "[Main]\nName=caf\xC3\xA9 au lait\nWidth=640\nVisible=1\nPadded=\"  two blanks  \"\n\n"
            "[Other]\nQuoted=\"\"as is\"\"\nEmpty=\n");

  TIniFile ini(FileName);
  EXPECT_EQ(ini.ReadString("MAIN", "name", ""), "caf\xC3\xA9 au lait");
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 0), 640);
  EXPECT_TRUE(ini.ReadBool("Main", "Visible", false));
  EXPECT_EQ(ini.ReadString("Main", "Padded", ""), "  two blanks  ");
  EXPECT_EQ(ini.ReadString("Other", "Quoted", ""), "\"as is\"");
  EXPECT_TRUE(ini.ValueExists("Other", "Empty"));
  EXPECT_EQ(ini.ReadString("Other", "Empty", "default"), "");
  EXPECT_FALSE(ini.ValueExists("Other", "Name"));
  EXPECT_TRUE(ini.SectionExists("other"));
  EXPECT_FALSE(ini.SectionExists("Third"));

  TStringList names;
  ini.ReadSections(&names);
  EXPECT_EQ(Contents(names), (std::vector<std::string>{"Main", "Other"}));
  ini.ReadSection("Main", &names);
  EXPECT_EQ(Contents(names), (std::vector<std::string>{"Name", "Width", "Visible", "Padded"}));
  ini.ReadSectionValues("Other", &names);
  EXPECT_EQ(Contents(names), (std::vector<std::string>{"Quoted=\"as is\"", "Empty="}));

  ini.DeleteKey("Main", "width");
  ini.EraseSection("OTHER");
  ini.EraseSection("Missing");  // nothing to erase: nothing happens
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 7), 7);
  EXPECT_FALSE(TIniFile(FileName).SectionExists("Other"));
  EXPECT_TRUE(Warnings.empty());
}

TEST_F(IniFileTest, AnotherWriterIsSeenAndTheFilesOwnLinesStay) {
  WriteText(FileName, "; written by hand\r\n[A]\r\n  x = 1  \r\n# note\r\n\r\n[B]\r\ny=2\r\n");
  TIniFile first(FileName), second(FileName);
  EXPECT_EQ(first.ReadInteger("A", "x", 0), 1);
  second.WriteInteger("A", "z", 3);
  second.WriteInteger("C", "w", 4);
  EXPECT_EQ(first.ReadInteger("A", "z", 0), 3);
  EXPECT_EQ(ReadText(FileName), "; written by hand\n[A]\nx=1\n# note\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n");
}

TEST_F(IniFileTest, IntegersAndBooleansReadTheFrameworksWay) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"12", 12},          {"-5", -5},          {"0x1F", 31},         {"$ff", 255},
      {"$FFFFFFFF", -1},   {"2147483647", 2147483647},               {"2147483648", 99},
      {"-2147483649", 99}, {"$100000000", 99},  {"12abc", 99},        {"abc", 99},
      {"", 99},            {"0x", 99},          {"$-1", 99},          {"1.5", 99},
  };
  TIniFile ini(FileName);
  for (auto& [text, expected] : cases) {
    ini.WriteString("N", "v", text);
    EXPECT_EQ(ini.ReadInteger("N", "v", 99), expected) << text;
  }
  const std::vector<std::pair<std::string, bool>> booleans = {{"0", false}, {"1", true}, {"-3", true}, {"yes", true}};
  for (auto& [text, expected] : booleans) {
    ini.WriteString("N", "b", text);
    EXPECT_EQ(ini.ReadBool("N", "b", true), expected) << text;
  }
}

TEST_F(IniFileTest, WhatALineCannotHoldIsRefusedAndChangesNothing) {
  TIniFile ini(FileName);
  ini.WriteString("S", "kept", "1");
  const std::string before = ReadText(FileName);
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"S", "", "v"},       {"S", "a=b", "v"}, {"S", " lead", "v"}, {"S", "[x", "v"}, {"S", ";c", "v"},
      {"S", "a\nb", "v"},   {"S", "ok", "two\nlines"},             {"S", "ok", std::string("nul\0", 4)},
      {"a]\n[b", "ok", "v"}, {" S", "ok", "v"},
  };
  for (auto& [section, ident, value] : cases) {
    EXPECT_THROW(ini.WriteString(section, ident, value), EIniFileException) << section << "/" << ident;
  }
  EXPECT_EQ(ReadText(FileName), before);
}

TEST_F(IniFileTest, ADamagedFileGivesDefaultsAndIsKeptAsideBeforeAWrite) {
  const std::vector<std::string> damaged = {
      "[S]\nWidth=10\nthis line is no setting\n",
      "[S]\nWidth=10\n[unfinished\n",
      "Width=10\n[S]\n",
      std::string("[S]\nWidth=1\0\n", 13),
      "[S]\nWidth=\xFF\xFE\n",
  };
  for (const std::string& text : damaged) {
    fs::remove_all(Folder);
    fs::create_directory(Folder);
    Warnings.clear();
    WriteText(FileName, text);
    TIniFile ini(FileName);
    EXPECT_EQ(ini.ReadInteger("S", "Width", 5), 5);
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_EQ(ini.ReadString("S", "Width", "d"), "d");
    ASSERT_EQ(Warnings.size(), 1u) << "one warning per damaged version";
    EXPECT_NE(Warnings[0].find(FileName), std::string::npos) << Warnings[0];

    ini.WriteInteger("S", "Height", 7);
    EXPECT_EQ(ReadText(FileName + ".damaged"), text);  // every byte it held
    EXPECT_EQ(ReadText(FileName), "[S]\nHeight=7\n");
  }
  // A second damaged version never replaces the first one kept aside.
  WriteText(FileName, "garbage\n");
  TIniFile(FileName).WriteInteger("S", "Height", 8);
  EXPECT_EQ(ReadText(FileName + ".damaged.2"), "garbage\n");
  EXPECT_EQ(ReadText(FileName + ".damaged"), damaged.back());
}

TEST_F(IniFileTest, AnUnreadableFileGivesDefaultsAndIsNeverWritten) {
  fs::create_directory(FileName);  // a folder where the file should be: opens, but does not read
  fs::create_directory(FileName + "/inside");
  TIniFile ini(FileName);
  EXPECT_EQ(ini.ReadInteger("S", "Width", 5), 5);
  EXPECT_EQ(Warnings.size(), 1u);
  try {
    ini.WriteInteger("S", "Width", 6);
    ADD_FAILURE() << "an unreadable file was written";
  } catch (const EIniFileException& e) {
    EXPECT_NE(e.Message().find(FileName), std::string::npos) << e.Message();
  }
  EXPECT_TRUE(fs::is_directory(FileName + "/inside"));

  // A file whose folder cannot be made raises too, and leaves nothing behind.
  WriteText(Folder + "/plain", "x");
  TIniFile below(Folder + "/plain/settings.ini");
  EXPECT_THROW(below.WriteInteger("S", "Width", 6), EIniFileException);
  EXPECT_EQ(ReadText(Folder + "/plain"), "x");
}

TEST_F(IniFileTest, KeysMapToFilesBelowTheConfigFolderAndNeverLeaveIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Software\\Vendor\\Tool", "/Software/Vendor/Tool.ini"},
      {"\\Software\\\\Vendor\\", "/Software/Vendor.ini"},
      {"Property Editors\\Collection Editor", "/Property Editors/Collection Editor.ini"},
      {"Software/Solvane/Designer\\Property Editors", "/Software/Solvane/Designer/Property Editors.ini"},
      {"/etc//passwd", "/etc/passwd.ini"},
      {"a%2F..b\\...", "/a%2F..b/....ini"},
  };
  for (auto& [key, path] : cases) EXPECT_EQ(TRegIniFile::KeyFileName(key), Folder + path) << key;
  for (const std::string& key :
       std::vector<std::string>{"", "\\\\", "/", "..", "a\\..\\b", "a/../../b", ".\\a", std::string("a\0b", 3)})
    EXPECT_THROW(TRegIniFile::KeyFileName(key), ERegistryException) << key;

  setenv("XDG_CONFIG_HOME", "relative/folder", 1);  // not absolute: ignored
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(TRegIniFile::KeyFileName("A\\B"), home + "/.config/A/B.ini");
  }
  setenv("XDG_CONFIG_HOME", (Folder + "/").c_str(), 1);
  EXPECT_EQ(TRegIniFile::KeyFileName("A"), Folder + "/A.ini");

  // The designer's editor settings: folders are made as the key needs them.
  {
    TRegIniFile settings("Software\\Solvane\\Designer\\Property Editors\\Collection Editor");
    settings.WriteInteger("TvogButtonCollection", "Width", 500);
    settings.WriteInteger("TvogButtonCollection", "Height", 300);
  }
  TRegIniFile again("Software\\Solvane\\Designer\\Property Editors\\Collection Editor");
  EXPECT_EQ(again.ReadInteger("TvogButtonCollection", "Width", 0), 500);
  EXPECT_EQ(ReadText(Folder + "/Software/Solvane/Designer/Property Editors/Collection Editor.ini"),
            "[TvogButtonCollection]\nWidth=500\nHeight=300\n");
  EXPECT_EQ(again.ClassName(), "TRegIniFile");
}

TEST_F(IniFileTest, WritersInTwoProcessesKeepEachOthersValues) {
  std::vector<pid_t> children;
  for (const char* section : {"First", "Second"}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TIniFile ini(FileName);
      for (int i = 0; i < 25; ++i) ini.WriteInteger(section, "Value" + IntToStr(i), i);
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  TIniFile ini(FileName);
  TStringList names;
  for (const char* section : {"First", "Second"}) {
    ini.ReadSection(section, &names);
    EXPECT_EQ(names.Count(), 25) << section;
  }
}

// A writer stopped by the file size limit, in the middle of writing its new file: the old
// values stay, and the next write clears away what the stopped one left.
TEST_F(IniFileTest, AWriterKilledInTheMiddleOfAWriteLeavesTheOldValues) {
  TIniFile ini(FileName);
  ini.WriteString("S", "Text", "old");
  ini.WriteInteger("S", "Count", 1);
  const std::string before = ReadText(FileName);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      TIniFile(FileName).WriteString("S", "Text", std::string(10000, 'n'));
    } catch (...) {
    }
    _exit(0);  // reached only when the write was not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

  std::vector<std::string> entries = FolderEntries(Folder);
  ASSERT_EQ(entries.size(), 2u);  // the file and the stopped writer's part of a new one
  EXPECT_EQ(fs::file_size(Folder + "/" + entries[0]), 64u) << entries[0];
  EXPECT_EQ(ReadText(FileName), before);
  TIniFile reader(FileName);
  EXPECT_EQ(reader.ReadString("S", "Text", ""), "old");
  EXPECT_EQ(reader.ReadInteger("S", "Count", 0), 1);

  reader.WriteInteger("S", "Count", 2);
  EXPECT_EQ(FolderEntries(Folder), (std::vector<std::string>{"settings.ini"}));
  EXPECT_TRUE(Warnings.empty());
}

// Writers killed at whatever point they have reached: the file always holds the whole value
// of the last write that finished or of the one under way, never a mix or a part.
TEST_F(IniFileTest, WritersKilledAtAnyPointLeaveWholeOldOrWholeNewValues) {
  auto valueOf = [](int generation) {
    std::string value;
    while (value.size() < 3000) value += IntToStr(generation) + ";";
    return value;
  };
  {
    TIniFile ini(FileName);
    ini.WriteString("S", "Value", valueOf(0));
    ini.WriteInteger("S", "Generation", 0);
  }
  int lastDone = 0;
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      TIniFile ini(FileName);
      for (int generation = lastDone + 1;; ++generation) {
        ini.WriteString("S", "Value", valueOf(generation));
        ini.WriteInteger("S", "Generation", generation);
        if (write(fds[1], &generation, sizeof generation) != sizeof generation) _exit(1);
      }
    }
    close(fds[1]);
    // Let the child finish a number of writes that differs from round to round, then kill
    // it wherever it is.
    int done = lastDone;
    for (int seen = 0; seen <= round % 4; ++seen) ASSERT_EQ(read(fds[0], &done, sizeof done), ssize_t(sizeof done));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &done, sizeof done) == ssize_t(sizeof done)) {
    }
    close(fds[0]);

    TIniFile reader(FileName);
    std::string value = reader.ReadString("S", "Value", "");
    int generation = std::atoi(value.c_str());
    EXPECT_EQ(value, valueOf(generation)) << "round " << round;
    EXPECT_TRUE(generation == done || generation == done + 1) << generation << " after " << done;
    int written = reader.ReadInteger("S", "Generation", -1);
    EXPECT_TRUE(written == generation || written == generation - 1) << written << " with " << generation;
    lastDone = generation;
  }
  EXPECT_TRUE(Warnings.empty());
}

}  // namespace
