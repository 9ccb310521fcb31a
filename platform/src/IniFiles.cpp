// TIniFile and TRegIniFile: settings files that a write replaces whole or not at all.
#include "vcl/IniFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "vcl/Registry.h"

namespace vcl {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && IsBlank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (c & 0xFE) == 0xC0 || i + size_t(extra) >= s.size()) return false;
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += size_t(extra) + 1;
  }
  return true;
}

std::string ErrorText(int error) { return std::strerror(error); }

// A value is quoted when reading it back would otherwise lose something: blanks at its ends,
// or quotes around it, which reading takes off.
std::string ValueText(const std::string& value) {
  bool quote = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                                  (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
  return quote ? '"' + value + '"' : value;
}

std::string ValueOf(std::string_view text) {
  std::string value = Trim(text);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

bool HasLineBreakOrNul(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

void CheckSection(const std::string& section) {
  if (HasLineBreakOrNul(section) || Trim(section) != section)
    throw EIniFileException("Invalid section name: " + FormStringLiteral(section));
}

void CheckIdent(const std::string& ident) {
  if (ident.empty() || HasLineBreakOrNul(ident) || Trim(ident) != ident || ident.find('=') != std::string::npos ||
      ident[0] == '[' || ident[0] == ';' || ident[0] == '#')
    throw EIniFileException("Invalid value name: " + FormStringLiteral(ident));
}

// What identifies one version of a file: a write renames a new file over it, so its inode,
// size or times differ from the version read before.
std::string Stamp(const struct stat& st) {
  return Format("%llu:%llu:%lld:%lld.%ld:%lld.%ld", (unsigned long long)st.st_dev, (unsigned long long)st.st_ino,
                (long long)st.st_size, (long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec,
                st.st_ctim.tv_nsec);
}

std::string FolderOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string BaseOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

void MakeFolders(const std::string& folder) {
  struct stat st;
  if (folder.empty() || stat(folder.c_str(), &st) == 0) return;
  MakeFolders(FolderOf(folder));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw EIniFileException("Unable to create the folder " + folder + ": " + ErrorText(errno));
}

// Temporary files are named ".<file>.<pid>.<n>.tmp"; one whose writer is gone (killed in the
// middle of a write) is removed by the next write to the same file.
std::string TemporaryName(const std::string& folder, const std::string& base) {
  static std::atomic<unsigned> counter{0};
  return folder + "/." + base + "." + IntToStr(getpid()) + "." + IntToStr(++counter) + ".tmp";
}

void RemoveAbandonedTemporaries(const std::string& folder, const std::string& base) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = "." + base + ".";
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) unlink((folder + "/" + name).c_str());
  }
  closedir(dir);
}

// Holds the folder of a settings file, made when missing, locked against other writers
// while one reads the file again and replaces it, so that no write loses another's change.
// A writer that dies lets go of the lock with its descriptor.
class TFolderLock {
 public:
  explicit TFolderLock(const std::string& folder) {
    MakeFolders(folder);
    FFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFd < 0) throw EIniFileException("Unable to open the folder " + folder + ": " + ErrorText(errno));
    while (flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~TFolderLock() { close(FFd); }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  int FFd = -1;
};

// Writes `text` to a new file beside `fileName` (in a folder that exists) and renames it over
// the file once it is on the disk, so that a reader sees either the old file or the new one,
// never a part.
void ReplaceFile(const std::string& fileName, const std::string& text) {
  const std::string folder = FolderOf(fileName), base = BaseOf(fileName);
  const std::string temporary = TemporaryName(folder, base);
  auto fail = [&](const std::string& step, int error, int fd) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    throw EIniFileException("Unable to write to " + fileName + " (" + step + "): " + ErrorText(error));
  };
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) fail("creating " + temporary, errno, -1);
  struct stat old;
  if (stat(fileName.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("writing", errno, fd);
    done += size_t(n);
  }
  if (fsync(fd) != 0) fail("flushing", errno, fd);
  if (close(fd) != 0) fail("closing", errno, -1);
  if (rename(temporary.c_str(), fileName.c_str()) != 0) fail("renaming", errno, -1);
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  RemoveAbandonedTemporaries(folder, base);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The lines of a file as read, and what became of reading it.

class TIniFile::TContents {
 public:
  struct Line {
    std::string Text;  // as read, for lines that are not values
    std::string Name, Value;
    bool IsValue = false;
  };
  struct Section {
    std::string Name;
    bool HasHeader = true;  // false for the lines before the first header
    std::vector<Line> Lines;
  };
  enum class TCondition { Missing, Good, Damaged, Unreadable };

  std::vector<Section> Sections{Section{"", false, {}}};
  TCondition Condition = TCondition::Missing;
  std::string Problem;  // why the file is damaged or unreadable
  std::string Stamp;    // the version read; empty before the first read
  std::string Warned;   // the version a warning was given for

  // Fills the sections from the text of a file; false, with the problem, when the text is
  // not one: a NUL, text that is not UTF-8, or a line that is neither a header, a value in a
  // section, a comment nor blank.
  bool Parse(const std::string& text) {
    Sections.assign(1, Section{"", false, {}});
    if (text.find('\0') != std::string::npos) return Damaged("it holds a NUL byte");
    if (!IsUtf8(text)) return Damaged("it is not UTF-8 text");
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    for (int number = 1; !rest.empty(); ++number) {
      size_t end = rest.find('\n');
      std::string_view raw = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      std::string trimmed = Trim(raw);
      if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') {
        Sections.back().Lines.push_back(Line{std::string(raw), "", "", false});
      } else if (trimmed[0] == '[') {
        if (trimmed.back() != ']') return Damaged(Format("line %d is an unfinished section header", number));
        Sections.push_back(Section{Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2)), true, {}});
      } else {
        size_t equals = raw.find('=');
        if (equals == std::string_view::npos)
          return Damaged(Format("line %d is neither a section, a value nor a comment", number));
        if (!Sections.back().HasHeader) return Damaged(Format("line %d is a value outside any section", number));
        Sections.back().Lines.push_back(Line{"", Trim(raw.substr(0, equals)), ValueOf(raw.substr(equals + 1)), true});
      }
    }
    return true;
  }

  std::string Text() const {
    std::string out;
    for (const Section& section : Sections) {
      if (section.HasHeader) out += "[" + section.Name + "]\n";
      for (const Line& line : section.Lines)
        out += line.IsValue ? line.Name + "=" + ValueText(line.Value) + "\n" : line.Text + "\n";
    }
    return out;
  }

  Section* Find(const std::string& name) {
    for (Section& section : Sections)
      if (section.HasHeader && SameText(section.Name, name)) return &section;
    return nullptr;
  }

  Line* Find(const std::string& section, const std::string& ident) {
    Section* s = Find(section);
    if (!s) return nullptr;
    for (Line& line : s->Lines)
      if (line.IsValue && SameText(line.Name, ident)) return &line;
    return nullptr;
  }

  void Set(const std::string& section, const std::string& ident, const std::string& value) {
    if (Line* line = Find(section, ident)) {
      line->Value = value;
      return;
    }
    Section* s = Find(section);
    if (!s) {
      // A blank line sets a new section off from the one before.
      Section& last = Sections.back();
      bool anything = Sections.size() > 1 || !last.Lines.empty();
      if (anything && !(!last.Lines.empty() && IsBlankLine(last.Lines.back()))) last.Lines.push_back(Line{});
      Sections.push_back(Section{section, true, {}});
      s = &Sections.back();
    }
    // After the section's last line that is not blank, so that blank lines keep closing it.
    auto at = s->Lines.end();
    while (at != s->Lines.begin() && IsBlankLine(*(at - 1))) --at;
    s->Lines.insert(at, Line{"", ident, value, true});
  }

 private:
  static bool IsBlankLine(const Line& line) { return !line.IsValue && Trim(line.Text).empty(); }
  bool Damaged(std::string problem) {
    Sections.assign(1, Section{"", false, {}});
    Problem = std::move(problem);
    return false;
  }
};

// ---------------------------------------------------------------------------------------
// TIniFile

VCL_CLASS_INFO(TIniFile) {}
VCL_CLASS_INFO(TRegIniFile) {}

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)), FContents(std::make_unique<TContents>()) {}

TIniFile::~TIniFile() = default;

void TIniFile::Refresh() {
  using TCondition = TContents::TCondition;
  TContents& c = *FContents;
  struct stat st;
  if (stat(FFileName.c_str(), &st) != 0) {
    int error = errno;
    if (c.Stamp == "missing") return;
    c.Sections.assign(1, TContents::Section{"", false, {}});
    c.Stamp = "missing";
    if (error == ENOENT || error == ENOTDIR) {
      c.Condition = TCondition::Missing;
    } else {
      c.Condition = TCondition::Unreadable;
      c.Problem = ErrorText(error);
    }
  } else {
    if (Stamp(st) == c.Stamp) return;
    c.Stamp = Stamp(st);
    std::string text;
    int error = 0;
    int fd = open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = errno;
    } else {
      char buffer[65536];
      for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        text.append(buffer, size_t(n));
      }
      close(fd);
    }
    if (error) {
      c.Sections.assign(1, TContents::Section{"", false, {}});
      c.Condition = TCondition::Unreadable;
      c.Problem = ErrorText(error);
    } else {
      c.Condition = c.Parse(text) ? TCondition::Good : TCondition::Damaged;
    }
  }
  bool bad = c.Condition == TCondition::Damaged || c.Condition == TCondition::Unreadable;
  if (bad && c.Warned != c.Stamp) {
    c.Warned = c.Stamp;
    Warning("Settings file " + FFileName + (c.Condition == TCondition::Damaged ? " is damaged (" : " cannot be read (") +
            c.Problem + "); using the defaults");
  }
}

// Changes a copy of the contents and keeps it only once it is on the disk.
template <class F>
void TIniFile::Change(F change) {
  TFolderLock lock(FolderOf(FFileName));
  Refresh();
  TContents& c = *FContents;
  if (c.Condition == TContents::TCondition::Unreadable)
    throw EIniFileException("Unable to write to " + FFileName + ": it cannot be read (" + c.Problem +
                            "), and writing it would lose what it holds");
  TContents before = c;
  change(c);
  try {
    if (c.Condition == TContents::TCondition::Damaged) KeepDamagedAside();
    Save();
  } catch (...) {
    *FContents = std::move(before);
    throw;
  }
}

void TIniFile::KeepDamagedAside() {
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = FFileName + ".damaged";
    if (n > 1) aside.append(".").append(IntToStr(n));
    // Never over an older damaged file: each stays as it was found.
    bool moved = renameat2(AT_FDCWD, FFileName.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
    if (!moved && errno == EINVAL)  // a file system without that rename: a link refuses to replace too
      moved = link(FFileName.c_str(), aside.c_str()) == 0 && unlink(FFileName.c_str()) == 0;
    if (moved) {
      Warning("Settings file " + FFileName + " was damaged; kept it as " + aside);
      FContents->Condition = TContents::TCondition::Missing;
      return;
    }
    if (errno != EEXIST)
      throw EIniFileException("Unable to keep the damaged " + FFileName + " as " + aside + ": " + ErrorText(errno));
  }
  throw EIniFileException("Unable to keep the damaged " + FFileName + " aside: too many damaged files");
}

void TIniFile::Save() {
  ReplaceFile(FFileName, FContents->Text());
  struct stat st;
  FContents->Stamp = stat(FFileName.c_str(), &st) == 0 ? Stamp(st) : std::string();
  FContents->Condition = TContents::TCondition::Good;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) {
  Refresh();
  const TContents::Line* line = FContents->Find(section, ident);
  return line ? line->Value : defaultValue;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  CheckSection(section);
  CheckIdent(ident);
  if (HasLineBreakOrNul(value)) throw EIniFileException("Invalid value for " + ident + ": line breaks or NUL");
  Change([&](TContents& c) { c.Set(section, ident, value); });
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident, int32_t defaultValue) {
  std::string text = ReadString(section, ident, "");
  int base = 10;
  size_t start = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) base = 16, start = 2;
  else if (text.size() > 1 && text[0] == '$') base = 16, start = 1;
  if (start == text.size() || IsBlank(text[start]) || (base == 16 && (text[start] == '-' || text[start] == '+')))
    return defaultValue;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str() + start, &end, base);
  if (errno != 0 || end == text.c_str() + start || *end != '\0') return defaultValue;
  // Hexadecimal is the 32 bits themselves ($FFFFFFFF is -1), decimal must fit.
  if (base == 16 && value >= 0 && value <= 0xFFFFFFFFLL) return int32_t(uint32_t(value));
  if (base == 10 && value >= INT32_MIN && value <= INT32_MAX) return int32_t(value);
  return defaultValue;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int32_t value) {
  WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSection(const std::string& section, TStrings* strings) {
  Refresh();
  std::vector<std::string> names;
  if (const TContents::Section* s = FContents->Find(section))
    for (const TContents::Line& line : s->Lines)
      if (line.IsValue) names.push_back(line.Name);
  strings->SetLines(names);
}

void TIniFile::ReadSectionValues(const std::string& section, TStrings* strings) {
  Refresh();
  std::vector<std::string> lines;
  if (const TContents::Section* s = FContents->Find(section))
    for (const TContents::Line& line : s->Lines)
      if (line.IsValue) lines.push_back(line.Name + "=" + line.Value);
  strings->SetLines(lines);
}

void TIniFile::ReadSections(TStrings* strings) {
  Refresh();
  std::vector<std::string> names;
  for (const TContents::Section& s : FContents->Sections)
    if (s.HasHeader) names.push_back(s.Name);
  strings->SetLines(names);
}

bool TIniFile::SectionExists(const std::string& section) {
  Refresh();
  return FContents->Find(section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) {
  Refresh();
  return FContents->Find(section, ident) != nullptr;
}

void TIniFile::EraseSection(const std::string& section) {
  if (!SectionExists(section)) return;
  Change([&](TContents& c) {
    auto& list = c.Sections;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const TContents::Section& s) { return s.HasHeader && SameText(s.Name, section); }),
               list.end());
  });
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  if (!ValueExists(section, ident)) return;
  Change([&](TContents& c) {
    TContents::Section* s = c.Find(section);
    if (!s) return;
    auto& lines = s->Lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const TContents::Line& l) { return l.IsValue && SameText(l.Name, ident); }),
                lines.end());
  });
}

// ---------------------------------------------------------------------------------------
// TRegIniFile

TRegIniFile::TRegIniFile(const std::string& key) : TIniFile(KeyFileName(key)) {}

std::string TRegIniFile::KeyFileName(const std::string& key) {
  if (key.find('\0') != std::string::npos) throw ERegistryException("Invalid registry key (NUL): " + FormStringLiteral(key));
  std::string path;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = std::min(key.find_first_of("\\/", start), key.size());
    std::string part = key.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    if (part == "." || part == "..")
      throw ERegistryException("Invalid registry key (\"" + part + "\" would leave its folder): " + key);
    path += '/' + part;
  }
  if (path.empty()) throw ERegistryException("Invalid registry key (no name): " + FormStringLiteral(key));

  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string root;
  if (config && config[0] == '/') {
    root = config;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') throw ERegistryException("No folder for settings: neither XDG_CONFIG_HOME nor HOME is set");
    root = std::string(home) + "/.config";
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root + path + ".ini";
}

}  // namespace vcl
