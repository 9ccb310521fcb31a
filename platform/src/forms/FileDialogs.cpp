// The common file dialogs: their published properties, filters and masks, the folder
// listing, and what happens to the names the user gives.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "controls/Publishing.h"
#include "text/Utf8.h"
#include "vcl/Dialogs.h"

namespace vcl {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// Filters and masks

static std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

static std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar; (bar = s.find(separator, start)) != std::string::npos; start = bar + 1)
    parts.push_back(s.substr(start, bar - start));
  parts.push_back(s.substr(start));
  return parts;
}

static std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> result;
  for (const std::string& mask : Split(masks, ';'))
    if (std::string m = Trim(mask); !m.empty()) result.push_back(m);
  return result;
}

std::vector<TFileFilter> ParseFilter(const std::string& filter) {
  std::vector<TFileFilter> result;
  if (filter.empty()) return result;
  const std::vector<std::string> parts = Split(filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) result.push_back({parts[i], SplitMasks(parts[i + 1])});
  return result;
}

// Matches code point by code point, case folded, so that ? stands for one character of a
// UTF-8 name; iterative, with one back-tracking point for the last star.
static bool Match(const std::u32string& name, const std::u32string& mask) {
  size_t n = 0, m = 0, star = std::u32string::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == U'*') {
      star = m++;
      resume = n;
    } else if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (star != std::u32string::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == U'*') ++m;
  return m == mask.size();
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (mask == "*.*" || mask == "*") return true;
  return Match(text::FoldedCodePoints(name), text::FoldedCodePoints(mask));
}

bool MatchesMasks(const std::string& name, const std::vector<std::string>& masks) {
  if (masks.empty()) return true;
  return std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return MatchesMask(name, m); });
}

// ---------------------------------------------------------------------------------------
// Folder listing

// -1, 0 or 1 as a's name sorts before, with or after b's.
static int CompareNames(const TFolderEntry& a, const TFolderEntry& b) {
  const std::u32string fa = text::FoldedCodePoints(a.Name), fb = text::FoldedCodePoints(b.Name);
  if (fa != fb) return fa < fb ? -1 : 1;
  return a.Name < b.Name ? -1 : a.Name > b.Name ? 1 : 0;
}

void SortFolderEntries(std::vector<TFolderEntry>& entries, TFolderColumn column, bool ascending) {
  const auto less = [column, ascending](const TFolderEntry& a, const TFolderEntry& b) {
    if (a.Folder != b.Folder) return a.Folder;
    int order = 0;
    if (column == TFolderColumn::fcSize && a.Size != b.Size) order = a.Size < b.Size ? -1 : 1;
    else if (column == TFolderColumn::fcModified && a.Modified != b.Modified) order = a.Modified < b.Modified ? -1 : 1;
    else order = CompareNames(a, b);
    return ascending ? order < 0 : order > 0;
  };
  std::stable_sort(entries.begin(), entries.end(), less);
}

std::vector<TFolderEntry> ListFolder(const std::string& folder, const std::vector<std::string>& masks,
                                     bool showHidden) {
  std::vector<TFolderEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    TFolderEntry entry;
    entry.Name = it->path().filename().string();
    if (!showHidden && entry.Name.starts_with('.')) continue;
    std::error_code ignored;
    entry.Link = it->is_symlink(ignored);
    entry.Folder = it->is_directory(ignored);
    if (!entry.Folder && !MatchesMasks(entry.Name, masks)) continue;
    struct stat info {};
    if (stat(it->path().c_str(), &info) == 0) {
      entry.Size = entry.Folder ? 0 : uintmax_t(info.st_size);
      entry.Modified = int64_t(info.st_mtime);
    }
    entry.ReadOnly = access(it->path().c_str(), W_OK) != 0;
    entries.push_back(std::move(entry));
  }
  SortFolderEntries(entries, TFolderColumn::fcName, true);
  return entries;
}

// ---------------------------------------------------------------------------------------
// The answering hook

static TFileDialogHook& Hook() {
  static TFileDialogHook hook;
  return hook;
}

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) {
  TFileDialogHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

TFileDialogHook FileDialogAnswers(std::vector<TFileDialogAnswer> answers) {
  auto queue = std::make_shared<std::vector<TFileDialogAnswer>>(std::move(answers));
  auto next = std::make_shared<size_t>(0);
  return [queue, next](TOpenDialog&) {
    if (*next >= queue->size()) return TFileDialogAnswer{{}, true};
    return (*queue)[(*next)++];
  };
}

// ---------------------------------------------------------------------------------------
// TCommonDialog, TOpenDialog

VCL_CLASS_INFO(TCommonDialog) {
  b.Property("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
  b.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext)
      .Type(IntegerType("THelpContext"))
      .Default(0);
  b.Property("OnClose", &TCommonDialog::OnClose);
  b.Property("OnShow", &TCommonDialog::OnShow);
}

VCL_CLASS_INFO(TOpenDialog) {
  b.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  b.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName).Type(StringType("TFileName"));
  b.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  b.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  b.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  b.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
      .Default(TOpenOptions{TOpenOption::ofHideReadOnly, TOpenOption::ofEnableSizing});
  b.Property("OptionsEx", &TOpenDialog::OptionsEx, &TOpenDialog::SetOptionsEx).Default(TOpenOptionsEx{});
  b.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  b.Property("OnCanClose", &TOpenDialog::OnCanClose);
  b.Property("OnFolderChange", &TOpenDialog::OnFolderChange);
  b.Property("OnSelectionChange", &TOpenDialog::OnSelectionChange);
  b.Property("OnTypeChange", &TOpenDialog::OnTypeChange);
}

VCL_CLASS_INFO(TSaveDialog) {}

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

std::vector<std::string> TOpenDialog::CurrentMasks() const {
  if (!FTypedMasks.empty()) return FTypedMasks;
  const std::vector<TFileFilter> filters = ParseFilter(FFilter);
  if (filters.empty()) return {};
  const bool inRange = FFilterIndex >= 1 && size_t(FFilterIndex) <= filters.size();
  return filters[inRange ? size_t(FFilterIndex - 1) : 0].Masks;
}

std::vector<TFolderEntry> TOpenDialog::Listing() const {
  return ListFolder(FFolder, CurrentMasks(), FOptions.Contains(TOpenOption::ofForceShowHidden));
}

// An absolute path without "." and ".." steps; a folder is named without its final slash.
static std::string Normal(const fs::path& path) {
  std::error_code error;
  fs::path normal = fs::absolute(path, error).lexically_normal();
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal.string();
}

std::string TOpenDialog::StartFolder() const {
  std::error_code error;
  const fs::path name(FFileName);
  if (name.has_parent_path() && fs::is_directory(name.parent_path(), error)) return Normal(name.parent_path());
  if (!FInitialDir.empty() && fs::is_directory(FInitialDir, error)) return Normal(FInitialDir);
  return Normal(fs::current_path(error));
}

bool TOpenDialog::Execute() {
  FFolder = StartFolder();
  FTypedMasks.clear();
  const int32_t filterCount = int32_t(ParseFilter(FFilter).size());
  if (FFilterIndex < 1 || FFilterIndex > filterCount) FFilterIndex = filterCount ? 1 : FFilterIndex;
  OnShow(this);
  bool confirmed = false;
  // A copy, so that a hook may replace itself while it answers.
  const TFileDialogHook hook = Hook();
  if (!hook) {
    auto* form = new TFileDialogForm(Application, *this);
    try {
      confirmed = form->ShowModal() == mrOk;
    } catch (...) {
      form->Free();
      throw;
    }
    form->Free();
  } else {
    for (;;) {
      TFileDialogAnswer answer = hook(*this);
      if (answer.Cancel) break;
      if (AcceptNames(answer.Names)) {
        confirmed = true;
        break;
      }
    }
  }
  OnClose(this);
  return confirmed;
}

void TOpenDialog::SelectFilter(int32_t index) {
  FTypedMasks.clear();
  FFilterIndex = index;
  OnTypeChange(this);
}

std::string TOpenDialog::Resolve(const std::string& typed) const {
  fs::path path(typed);
  if (typed == "~" || typed.starts_with("~/"))
    if (const char* home = getenv("HOME")) path = fs::path(home) / typed.substr(std::min<size_t>(2, typed.size()));
  return Normal(path.is_relative() ? fs::path(FFolder) / path : path);
}

// DefaultExt without the "*." that some callers give it ("*.wav").
std::string TOpenDialog::DefaultExtension() const {
  const size_t start = FDefaultExt.find_first_not_of("*.");
  return start == std::string::npos ? std::string() : FDefaultExt.substr(start);
}

// A name without an extension gets the filter's own extension when its first mask names one
// ("*.bmp"), else DefaultExt; a name ending in a dot keeps no extension.
std::string TOpenDialog::WithDefaultExt(const std::string& path) const {
  if (path.ends_with('.')) return path.substr(0, path.size() - 1);
  std::string ext = DefaultExtension();
  if (ext.empty() || fs::path(path).has_extension()) return path;
  const std::vector<std::string> masks = CurrentMasks();
  if (!masks.empty() && masks[0].starts_with("*.") && masks[0].find_first_of("*?", 2) == std::string::npos)
    ext = masks[0].substr(2);
  return path + "." + ext;
}

bool TOpenDialog::Ask(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, TModalResult wanted) {
  TMessageForm* form = CreateMessageDialog(message, type, buttons);
  form->SetCaption(Caption());
  return ShowMessageForm(form) == wanted;
}

bool TOpenDialog::Passes(const std::string& path) {
  std::error_code error;
  const std::string shown = fs::path(path).filename().string();
  const fs::path folder = fs::path(path).parent_path();
  if (FOptions.Contains(TOpenOption::ofPathMustExist) && !fs::is_directory(folder, error)) {
    Ask(folder.string() + "\nPath does not exist.\nCheck the path and try again.", TMsgDlgType::mtWarning,
        {TMsgDlgBtn::mbOK}, mrOk);
    return false;
  }
  // A link is there as itself even when what it points to is not.
  const bool exists = FOptions.Contains(TOpenOption::ofNoDereferenceLinks) ? fs::exists(fs::symlink_status(path, error))
                                                                          : fs::exists(path, error);
  if (FOptions.Contains(TOpenOption::ofFileMustExist) && !exists) {
    Ask(shown + "\nFile not found.\nCheck the file name and try again.", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK},
        mrOk);
    return false;
  }
  if (FOptions.Contains(TOpenOption::ofCreatePrompt) && !exists)
    return Ask(shown + "\nThis file does not exist.\nDo you want to create it?", TMsgDlgType::mtConfirmation,
               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, mrYes);
  if (FOptions.Contains(TOpenOption::ofNoReadOnlyReturn) && exists && access(path.c_str(), W_OK) != 0) {
    Ask(shown + "\nThis file is set to read-only.\nTry again with a different file name.", TMsgDlgType::mtWarning,
        {TMsgDlgBtn::mbOK}, mrOk);
    return false;
  }
  if (IsSaveDialog() && FOptions.Contains(TOpenOption::ofOverwritePrompt) && exists)
    return Ask(shown + " already exists.\nDo you want to replace it?", TMsgDlgType::mtWarning,
               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, mrYes);
  return true;
}

bool TOpenDialog::AcceptNames(const std::vector<std::string>& typed) {
  std::vector<std::string> names;
  for (const std::string& t : typed)
    if (std::string n = Trim(t); !n.empty()) names.push_back(n);
  if (names.empty()) return false;
  if (names.size() > 1 && !FOptions.Contains(TOpenOption::ofAllowMultiSelect)) names.resize(1);
  std::error_code error;
  if (names.size() == 1) {
    if (names[0].find_first_of("*?") != std::string::npos) {
      FTypedMasks = SplitMasks(names[0]);
      return false;
    }
    const std::string path = Resolve(names[0]);
    if (fs::is_directory(path, error)) {
      FFolder = path;
      OnFolderChange(this);
      return false;
    }
  }
  std::vector<std::string> chosen;
  for (const std::string& name : names) {
    std::string path = WithDefaultExt(Resolve(name));
    if (!FOptions.Contains(TOpenOption::ofNoDereferenceLinks) && fs::is_symlink(path, error)) {
      const fs::path target = fs::weakly_canonical(path, error);
      if (!error) path = target.string();
    }
    if (!Passes(path)) return false;
    chosen.push_back(path);
  }
  bool canClose = true;
  OnCanClose(this, canClose);
  if (!canClose) return false;
  FFiles->BeginUpdate();
  FFiles->Clear();
  for (const std::string& path : chosen) FFiles->Add(path);
  FFiles->EndUpdate();
  FFileName = chosen.front();
  const std::string ext = DefaultExtension();
  const std::string chosenExt = fs::path(FFileName).extension().string();
  if (!ext.empty() && !SameText(chosenExt.empty() ? "" : chosenExt.substr(1), ext))
    FOptions.Include(TOpenOption::ofExtensionDifferent);
  else
    FOptions.Exclude(TOpenOption::ofExtensionDifferent);
  return true;
}

// ---------------------------------------------------------------------------------------
// Picture dialogs

std::string GraphicFilterAll() {
  return "All (*.bmp;*.png;*.ico)|*.bmp;*.png;*.ico|Bitmaps (*.bmp)|*.bmp|"
         "Portable Network Graphics (*.png)|*.png|Icons (*.ico)|*.ico";
}

VCL_CLASS_INFO(TOpenPictureDialog) {
  b.Publish("Filter").Stored([](const TOpenPictureDialog* d) { return d->Filter() != GraphicFilterAll(); });
}

VCL_CLASS_INFO(TSavePictureDialog) {}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) { SetFilter(GraphicFilterAll()); }

}  // namespace vcl
