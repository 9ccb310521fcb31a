// TStrings and TStringList: the string lists of every list, memo and combo box.
#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "vcl/Classes.h"

namespace vcl {

VCL_CLASS_INFO(TStrings) {}
VCL_CLASS_INFO(TStringList) {}

namespace {

const char* const kSortedListError = "Operation not allowed on sorted list";
const char* const kDuplicateString = "String list does not allow duplicates";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

int CompareIgnoringCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
    auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of a word list: letters alike first, and of two that differ only in case the
// one with the first lower-case letter where they differ.
int CompareWithCase(const std::string& a, const std::string& b) {
  if (int r = CompareIgnoringCase(a, b)) return r;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return IsLowerAscii(a[i]) ? -1 : 1;
  return 0;
}

// Runs `change` inside an update bracket that closes even when it raises.
template <class F>
void Updating(TStrings& strings, F change) {
  strings.BeginUpdate();
  try {
    change();
  } catch (...) {
    strings.EndUpdate();
    throw;
  }
  strings.EndUpdate();
}

std::string Quoted(const std::string& s, char quote) {
  std::string out(1, quote);
  for (char c : s) {
    if (c == quote) out += quote;
    out += c;
  }
  out += quote;
  return out;
}

std::string JoinDelimited(const TStrings& strings, char delimiter, char quote, bool strict) {
  if (strings.Count() == 1 && strings.Strings(0).empty()) return std::string(2, quote);
  std::string out;
  for (int i = 0; i < strings.Count(); ++i) {
    std::string s = strings.Strings(i);
    bool quoteIt = std::any_of(s.begin(), s.end(), [&](char c) {
      return c == quote || c == delimiter || (strict ? c == '\0' : IsBlank(c));
    });
    if (i > 0) out += delimiter;
    out += quoteIt ? Quoted(s, quote) : s;
  }
  return out;
}

// Splits at the delimiter and, unless strict, at blanks outside quotes; a quoted part ends
// at its single closing quote (a doubled one stands for itself) or at the end of the text.
std::vector<std::string> SplitDelimited(const std::string& text, char delimiter, char quote, bool strict) {
  std::vector<std::string> parts;
  size_t p = 0, n = text.size();
  auto skipBlanks = [&] {
    if (!strict)
      while (p < n && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string part;
    if (text[p] == quote) {
      for (++p; p < n; ++p) {
        if (text[p] != quote) {
          part += text[p];
        } else if (p + 1 < n && text[p + 1] == quote) {
          part += quote;
          ++p;
        } else {
          ++p;
          break;
        }
      }
    } else {
      size_t start = p;
      while (p < n && text[p] != delimiter && (strict || !IsBlank(text[p]))) ++p;
      part = text.substr(start, p - start);
    }
    parts.push_back(std::move(part));
    skipBlanks();
    if (p < n && text[p] == delimiter) {
      if (p + 1 == n) parts.emplace_back();
      ++p;
      skipBlanks();
    }
  }
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TStrings

int TStrings::Add(const std::string& s) {
  int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
  int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStrings::Put(int index, const std::string& s) {
  TObject* object = GetObject(index);
  Updating(*this, [&] {
    Delete(index);
    InsertObject(index, s, object);
  });
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  // Both places are checked before anything moves, so a bad one loses no string.
  if (newIndex < 0 || newIndex >= Count()) IndexError(newIndex);
  std::string s = Get(curIndex);
  TObject* object = GetObject(curIndex);
  Updating(*this, [&] {
    Delete(curIndex);
    InsertObject(newIndex, s, object);
  });
}

void TStrings::Exchange(int index1, int index2) {
  Updating(*this, [&] {
    std::string s = Get(index1);
    TObject* object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, object);
  });
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

int TStrings::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    std::string s = Get(i);
    size_t p = s.find(FNameValueSeparator);
    if (p != std::string::npos && CompareStrings(s.substr(0, p), name) == 0) return i;
  }
  return -1;
}

// Takes the entries first, so that a list can add itself.
void TStrings::AddStrings(const TStrings& strings) {
  std::vector<std::pair<std::string, TObject*>> entries;
  for (int i = 0; i < strings.Count(); ++i) entries.emplace_back(strings.Get(i), strings.GetObject(i));
  Updating(*this, [&] {
    for (auto& [s, object] : entries) AddObject(s, object);
  });
}

bool TStrings::Equals(const TStrings& strings) const {
  if (Count() != strings.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != strings.Get(i)) return false;
  return true;
}

std::string TStrings::Text() const {
  std::string out;
  for (int i = 0; i < Count(); ++i) out += Get(i) + FLineBreak;
  return out;
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, n = text.size();
  while (start < n) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = n;
    lines.push_back(text.substr(start, end - start));
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  SetLines(lines);
}

void TStrings::SetLines(const std::vector<std::string>& lines) {
  Updating(*this, [&] {
    Clear();
    for (const std::string& line : lines) Add(line);
  });
}

std::string TStrings::DelimitedText() const { return JoinDelimited(*this, FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(const std::string& text) {
  SetLines(SplitDelimited(text, FDelimiter, FQuoteChar, FStrictDelimiter));
}

std::string TStrings::CommaText() const { return JoinDelimited(*this, ',', '"', false); }

void TStrings::SetCommaText(const std::string& text) { SetLines(SplitDelimited(text, ',', '"', false)); }

std::string TStrings::Names(int index) const {
  std::string s = Get(index);
  size_t p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& name) const {
  int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(name + FNameValueSeparator + value);
  } else {
    Put(index, name + FNameValueSeparator + value);
  }
}

std::string TStrings::ValueFromIndex(int index) const {
  if (index < 0) return {};
  std::string s = Get(index);
  size_t p = s.find(FNameValueSeparator);
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(int index, const std::string& value) {
  if (!value.empty()) {
    if (index < 0) index = Add("");
    Put(index, Names(index) + FNameValueSeparator + value);
  } else if (index >= 0) {
    Delete(index);
  }
}

void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* source) {
  auto* strings = dynamic_cast<const TStrings*>(source);
  if (!strings) {
    TPersistent::Assign(source);
    return;
  }
  if (strings == this) return;
  Updating(*this, [&] {
    Clear();
    FLineBreak = strings->FLineBreak;
    FDelimiter = strings->FDelimiter;
    FQuoteChar = strings->FQuoteChar;
    FNameValueSeparator = strings->FNameValueSeparator;
    FStrictDelimiter = strings->FStrictDelimiter;
    AddStrings(*strings);
  });
}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const { return CompareIgnoringCase(a, b); }

void TStrings::IndexError(int index) { throw EStringListError(Format("List index out of bounds (%d)", index)); }

// Form files hold the lines as the list Strings = ('a' 'b'); an empty list is not written.
void TStrings::DefineProperties(TFiler& filer) {
  filer.DefineProperty(
      "Strings", [this](const TFormValue& value) { ReadStrings(value); }, [this] { return WriteStrings(); },
      Count() > 0);
}

void TStrings::ReadStrings(const TFormValue& value) {
  bool strings = value.kind == TFormValue::Kind::List &&
                 std::all_of(value.Items().begin(), value.Items().end(),
                             [](const TFormValue& item) { return item.kind == TFormValue::Kind::String; });
  if (!strings) throw EReadError("Invalid property value: a list of strings expected");
  std::vector<std::string> lines;
  for (const TFormValue& item : value.Items()) lines.push_back(item.Text());
  SetLines(lines);
}

TFormValue TStrings::WriteStrings() const {
  TFormValue list;
  list.kind = TFormValue::Kind::List;
  for (int i = 0; i < Count(); ++i) {
    TFormValue item;
    item.kind = TFormValue::Kind::String;
    item.Text() = Get(i);
    list.Items().push_back(std::move(item));
  }
  return list;
}

// ---------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  RemoveItems();
}

// Takes the entries out before freeing their objects, so that an object that looks at the
// list as it goes finds it empty rather than half freed.
void TStringList::RemoveItems() {
  std::vector<Item> items = std::move(FItems);
  FItems.clear();
  if (FOwnsObjects)
    for (Item& item : items) vcl::Free(item.Object);
}

int TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
  return index;
}

std::string TStringList::Get(int index) const { return FItems[CheckIndex(index)].String; }

void TStringList::Put(int index, const std::string& s) {
  if (FSorted) throw EStringListError(kSortedListError);
  CheckIndex(index);
  Changing();
  FItems[index].String = s;
  Changed();
}

TObject* TStringList::GetObject(int index) const { return FItems[CheckIndex(index)].Object; }

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  FItems[index].Object = object;
  Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const std::string& s, TObject* object) {
  int index = Count();
  if (FSorted && Find(s, index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return index;
    if (FDuplicates == TDuplicates::dupError) throw EStringListError(kDuplicateString);
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
  if (FSorted) throw EStringListError(kSortedListError);
  if (index < 0 || index > Count()) IndexError(index);
  InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
  Changing();
  FItems.insert(FItems.begin() + index, Item{s, object});
  Changed();
}

// Moves the entry itself, so that an owned object survives the move.
void TStringList::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  if (FSorted) throw EStringListError(kSortedListError);
  Changing();
  auto from = FItems.begin() + curIndex, to = FItems.begin() + newIndex;
  if (curIndex < newIndex) std::rotate(from, from + 1, to + 1);
  else std::rotate(to, from, from + 1);
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* object = FItems[index].Object;
  FItems.erase(FItems.begin() + index);
  if (FOwnsObjects) vcl::Free(object);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  RemoveItems();
  Changed();
}

// A sorted list refuses too: exchanging would break the order Find relies on.
void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  if (FSorted) throw EStringListError(kSortedListError);
  Changing();
  std::swap(FItems[index1], FItems[index2]);
  Changed();
}

int TStringList::IndexOf(const std::string& s) const {
  if (!FSorted) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

bool TStringList::Find(const std::string& s, int& index) const {
  bool found = false;
  int low = 0, high = Count() - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    int c = CompareStrings(FItems[middle].String, s);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) found = true;
    }
  }
  index = low;
  return found;
}

void TStringList::Sort() {
  CustomSort(CompareItems);
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (FSorted || Count() < 2) return;
  Changing();
  SortItems(compare);
  Changed();
}

// Sorts a permutation while the list stays as it is, so that `compare` sees the indices it
// is given, then takes the new order at once.
void TStringList::SortItems(const TStringListSortCompare& compare) {
  std::vector<int> order(FItems.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[i]));
  FItems = std::move(sorted);
}

int TStringList::CompareItems(TStringList* list, int index1, int index2) {
  return list->CompareStrings(list->FItems[index1].String, list->FItems[index2].String);
}

void TStringList::SetSorted(bool value) {
  if (value == FSorted) return;
  if (value) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == FCaseSensitive) return;
  FCaseSensitive = value;
  if (FSorted && Count() > 1) {
    Changing();
    SortItems(CompareItems);
    Changed();
  }
}

// Builds the new content aside first, so that a duplicate the list refuses leaves it as it
// was; a list from another string list takes its sorting rules too.
void TStringList::Assign(const TPersistent* source) {
  auto* strings = dynamic_cast<const TStrings*>(source);
  if (!strings || strings == this) {
    TStrings::Assign(source);
    return;
  }
  auto* list = dynamic_cast<const TStringList*>(source);
  TStringList built;
  built.FSorted = list ? list->FSorted : FSorted;
  built.FDuplicates = list ? list->FDuplicates : FDuplicates;
  built.FCaseSensitive = list ? list->FCaseSensitive : FCaseSensitive;
  if (list) built.FItems = list->FItems;
  else built.AddStrings(*strings);

  Changing();
  std::vector<Item> old = std::move(FItems);
  FItems = std::move(built.FItems);
  FSorted = built.FSorted;
  FDuplicates = built.FDuplicates;
  FCaseSensitive = built.FCaseSensitive;
  SetLineBreak(strings->LineBreak());
  SetDelimiter(strings->Delimiter());
  SetQuoteChar(strings->QuoteChar());
  SetNameValueSeparator(strings->NameValueSeparator());
  SetStrictDelimiter(strings->StrictDelimiter());
  if (FOwnsObjects) {
    std::unordered_set<TObject*> kept;
    for (Item& item : FItems) kept.insert(item.Object);
    for (Item& item : old)
      if (!kept.count(item.Object)) vcl::Free(item.Object);
  }
  Changed();
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) Changing();
  else Changed();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
  return FCaseSensitive ? CompareWithCase(a, b) : CompareIgnoringCase(a, b);
}

void TStringList::Changing() {
  if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0) OnChange(this);
}

}  // namespace vcl
