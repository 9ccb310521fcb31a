// String lists: editing, text forms, sorting, change events, owned objects and streaming.
#include <gtest/gtest.h>

#include "vcl/Classes.h"

using namespace vcl;

namespace {

std::vector<std::string> Contents(const TStrings& strings) {
  std::vector<std::string> out;
  for (int i = 0; i < strings.Count(); ++i) out.push_back(strings.Strings(i));
  return out;
}

void Fill(TStrings& strings, const std::vector<std::string>& lines) {
  strings.Clear();
  for (auto& line : lines) strings.Add(line);
}

// An object that counts how many of its kind are alive.
class TCounted : public TObject {
 public:
  explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
  ~TCounted() override { --FAlive; }

 private:
  int& FAlive;
};

TEST(StringListTest, EditsKeepStringsAndObjectsTogether) {
  TStringList list;
  TObject a, b;
  list.Add("one");
  list.AddObject("two", &a);
  list.Insert(0, "zero");
  list.InsertObject(3, "three", &b);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"zero", "one", "two", "three"}));
  list.Move(2, 0);
  list.Exchange(1, 3);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"two", "three", "one", "zero"}));
  EXPECT_EQ(list.Objects(0), &a);
  EXPECT_EQ(list.Objects(1), &b);
  EXPECT_EQ(list.IndexOfObject(&b), 1);
  EXPECT_EQ(list.IndexOf("ONE"), 2);  // not case-sensitive unless asked
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ONE"), -1);
  list.Delete(0);
  list.SetStrings(0, "drei");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"drei", "one", "zero"}));
  EXPECT_EQ(list.Objects(0), &b);
}

TEST(StringListTest, BadIndexesRaiseAndChangeNothing) {
  TStringList list;
  Fill(list, {"a", "b"});
  const std::vector<std::pair<std::function<void()>, int>> cases = {
      {[&] { list.Strings(2); }, 2},        {[&] { list.Strings(-1); }, -1},
      {[&] { list.SetStrings(5, "x"); }, 5}, {[&] { list.Objects(2); }, 2},
      {[&] { list.Insert(3, "x"); }, 3},     {[&] { list.Delete(2); }, 2},
      {[&] { list.Move(0, 2); }, 2},         {[&] { list.Move(7, 0); }, 7},
      {[&] { list.Exchange(0, -3); }, -3},   {[&] { list.ValueFromIndex(4); }, 4},
  };
  for (auto& [call, index] : cases) {
    try {
      call();
      ADD_FAILURE() << "no error for index " << index;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), Format("List index out of bounds (%d)", index));
    }
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "b"}));
  }
}

TEST(StringListTest, TextJoinsWithLineBreaksAndSplitsAnyLineEnd) {
  TStringList list;
  Fill(list, {"a", "", "b"});
  EXPECT_EQ(list.Text(), "a\n\nb\n");
  list.SetLineBreak("\r\n");
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");

  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
  };
  for (auto& [text, lines] : cases) {
    list.SetText(text);
    EXPECT_EQ(Contents(list), lines) << text;
  }
}

TEST(StringListTest, CommaTextQuotesWhatWouldSplitAndReadsItBack) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b"}, "a,b"},
      {{"a b", "c,d", "say \"hi\"", "tab\there"}, "\"a b\",\"c,d\",\"say \"\"hi\"\"\",\"tab\there\""},
      {{"a", "", "b", ""}, "a,,b,"},
      {{"ä ö"}, "\"ä ö\""},
  };
  TStringList list;
  for (auto& [lines, text] : cases) {
    Fill(list, lines);
    EXPECT_EQ(list.CommaText(), text);
    list.Clear();
    list.SetCommaText(text);
    EXPECT_EQ(Contents(list), lines) << text;
  }
}

TEST(StringListTest, CommaTextSplitsAtBlanksOutsideQuotes) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"  a b ,c  ", {"a", "b", "c"}},
      {"\"a b\"  ,  \"c\"d", {"a b", "c", "d"}},
      {"\"open, never closed", {"open, never closed"}},
      {",", {"", ""}},
  };
  TStringList list;
  for (auto& [text, lines] : cases) {
    list.SetCommaText(text);
    EXPECT_EQ(Contents(list), lines) << text;
  }
}

TEST(StringListTest, DelimitedTextUsesItsOwnCharacters) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetQuoteChar('\'');
  list.SetDelimitedText("a b;'c;d';'it''s'");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "b", "c;d", "it's"}));
  EXPECT_EQ(list.DelimitedText(), "a;b;'c;d';'it''s'");
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(" a b ;c");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{" a b ", "c"}));
  EXPECT_EQ(list.DelimitedText(), " a b ;c");
  EXPECT_EQ(list.CommaText(), "\" a b \",c");  // comma text keeps its own rules
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  Fill(list, {"Width=10", "plain", "Empty=", "a=b=c"});
  EXPECT_EQ(list.Names(0), "Width");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Values("WIDTH"), "10");
  EXPECT_EQ(list.Values("a"), "b=c");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.ValueFromIndex(-1), "");
  EXPECT_EQ(list.IndexOfName("empty"), 2);

  list.SetValues("Width", "20");
  list.SetValues("Height", "5");
  list.SetValues("a", "");
  list.SetValueFromIndex(2, "full");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"Width=20", "plain", "Empty=full", "Height=5"}));
  list.SetNameValueSeparator(':');
  list.Add("key:value");
  EXPECT_EQ(list.Values("key"), "value");
}

TEST(StringListTest, SortedListsFindAndHandleDuplicates) {
  TStringList list;
  Fill(list, {"pear", "Apple", "fig", "apple"});
  list.SetSorted(true);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));
  int index = -1;
  EXPECT_FALSE(list.Find("banana", index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(list.Find("APPLE", index));
  EXPECT_EQ(index, 0);

  EXPECT_EQ(list.Add("FIG"), 2);  // dupIgnore: the one there stays
  EXPECT_EQ(list.Count(), 4);
  list.SetDuplicates(TDuplicates::dupAccept);
  EXPECT_EQ(list.Add("Fig"), 2);
  EXPECT_EQ(list.Add("kiwi"), 4);
  list.SetDuplicates(TDuplicates::dupError);
  try {
    list.Add("PEAR");
    ADD_FAILURE() << "duplicate accepted";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"Apple", "apple", "Fig", "fig", "kiwi", "pear"}));

  // A sorted list places strings itself.
  for (auto call : std::vector<std::function<void()>>{[&] { list.Insert(0, "x"); }, [&] { list.SetStrings(0, "x"); },
                                                     [&] { list.Move(0, 1); }, [&] { list.Exchange(0, 1); }})
    EXPECT_THROW(call(), EStringListError);
  EXPECT_EQ(list.Count(), 6);

  list.SetCaseSensitive(true);  // re-sorts: letters first, then lower case before upper
  list.Add("Kiwi");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"apple", "Apple", "fig", "Fig", "kiwi", "Kiwi", "pear"}));
  EXPECT_EQ(list.IndexOf("Fig"), 3);
  EXPECT_EQ(list.IndexOf("FIG"), -1);
}

TEST(StringListTest, CustomSortKeepsEqualStringsInOrder) {
  TStringList list;
  Fill(list, {"ccc", "a", "bb", "d", "ee"});
  list.CustomSort([](TStringList* l, int a, int b) {
    return int(l->Strings(a).size()) - int(l->Strings(b).size());
  });
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "d", "bb", "ee", "ccc"}));
}

TEST(StringListTest, ChangeEventsBracketEachChangeOrUpdate) {
  TStringList list;
  std::string log;
  list.OnChanging = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    log += "<";
  };
  list.OnChange = [&](TObject*) { log += ">"; };
  list.Add("b");
  list.Add("a");
  list.Delete(0);
  EXPECT_EQ(log, "<><><>");

  log.clear();
  list.BeginUpdate();
  list.BeginUpdate();
  list.SetCommaText("x,y,z");
  list.Sort();
  list.EndUpdate();
  EXPECT_EQ(log, "<");
  list.EndUpdate();
  EXPECT_EQ(log, "<>");

  log.clear();
  list.Clear();
  list.Clear();  // nothing to clear: no events
  EXPECT_EQ(log, "<>");
}

TEST(StringListTest, OwnedObjectsAreFreedWhenTheirStringGoes) {
  int alive = 0;
  {
    TStringList list(true);
    for (const char* s : {"a", "b", "c", "d"}) list.AddObject(s, new TCounted(alive));
    list.Move(0, 3);  // moving keeps the object
    list.Delete(0);
    EXPECT_EQ(alive, 3);
    TStringList other;
    other.AddObject("kept", list.Objects(0));
    other.AddObject("new", new TCounted(alive));
    list.Assign(&other);  // frees what it held except what it holds again
    EXPECT_EQ(alive, 2);
    list.Clear();
    EXPECT_EQ(alive, 0);
    list.AddObject("last", new TCounted(alive));
  }
  EXPECT_EQ(alive, 0);

  // An object that looks at its list while the list frees it finds the list empty.
  class TWatcher : public TObject {
   public:
    TWatcher(const TStringList& list, std::vector<int>& seen) : FList(list), FSeen(seen) {}
    ~TWatcher() override { FSeen.push_back(FList.Count()); }

   private:
    const TStringList& FList;
    std::vector<int>& FSeen;
  };
  std::vector<int> seen;
  {
    TStringList list(true);
    list.AddObject("a", new TWatcher(list, seen));
    list.AddObject("b", new TWatcher(list, seen));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

TEST(StringListTest, AssignCopiesAndLosesNothingOnARefusal) {
  TStringList source;
  Fill(source, {"b", "a", "b"});
  source.SetDelimiter(';');
  TStringList copy;
  copy.Assign(&source);
  EXPECT_TRUE(copy.Equals(source));
  EXPECT_EQ(copy.Delimiter(), ';');
  copy.AddStrings(source);
  copy.AddStrings(copy);  // a list adds what it held when it started
  EXPECT_EQ(copy.Count(), 12);

  // A plain TStrings source is added under the target's rules; a duplicate it refuses
  // leaves the target as it was.
  class TPlain : public TStrings {
   public:
    std::vector<std::string> Lines;
    void Insert(int index, const std::string& s) override { Lines.insert(Lines.begin() + index, s); }
    void Delete(int index) override { Lines.erase(Lines.begin() + index); }
    void Clear() override { Lines.clear(); }
   protected:
    std::string Get(int index) const override { return Lines.at(size_t(index)); }
    int GetCount() const override { return int(Lines.size()); }
  } plain;
  plain.Lines = {"z", "y", "z"};
  TStringList sorted;
  Fill(sorted, {"kept"});
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(sorted.Assign(&plain), EStringListError);
  EXPECT_EQ(Contents(sorted), (std::vector<std::string>{"kept"}));
  sorted.SetDuplicates(TDuplicates::dupIgnore);
  sorted.Assign(&plain);
  EXPECT_EQ(Contents(sorted), (std::vector<std::string>{"y", "z"}));

  // And the generic operations of TStrings work on any descendant.
  plain.Move(0, 2);
  plain.Exchange(0, 1);
  plain.SetStrings(0, "w");
  EXPECT_EQ(plain.Lines, (std::vector<std::string>{"w", "y", "z"}));
  EXPECT_THROW(plain.Move(0, 3), EStringListError);
  EXPECT_EQ(plain.Lines, (std::vector<std::string>{"w", "y", "z"}));
  plain.Assign(&source);
  EXPECT_TRUE(plain.Equals(source));
  EXPECT_THROW(plain.Assign(nullptr), EConvertError);
}

// A component with a published string list it owns; setting the property copies.
class TLister : public TComponent {
  VCL_CLASS(TLister, TComponent)
 public:
  explicit TLister(TComponent* owner) : TComponent(owner) {}
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }

 private:
  std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};
VCL_CLASS_INFO(TLister) {
  b.Property("Items", &TLister::Items, &TLister::SetItems);
  b.Property("Lines", &TLister::Lines, &TLister::SetLines);
}

// A line over 64 characters is written as the environment wraps it: an empty line at the
// item's indent, then chunks two deeper.
const std::string kLongLine = std::string(64, 'x') + "tail";
const std::string kListerForm =
    "object Lister1: TLister\n"
    "  Items.Strings = (\n"
    "    'first'\n"
    "    'it''s'\n"
    "    ''\n"
    "    'caf'#233)\n"
    "  Lines.Strings = (\n"
    "    \n"
    "      '" + std::string(64, 'x') + "' +\n"
    "      'tail')\n"
    "end\n";

class StringStreamingTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClass(TLister::StaticClass()); }
  void TearDown() override { UnRegisterClass(TLister::StaticClass()); }
};

TEST_F(StringStreamingTest, StringsReadAndWriteBackUnchangedInBothForms) {
  auto* lister = static_cast<TLister*>(ReadComponent(ParseFormText(kListerForm)));
  EXPECT_EQ(Contents(*lister->Items()), (std::vector<std::string>{"first", "it's", "", "caf\xC3\xA9"}));
  EXPECT_EQ(Contents(*lister->Lines()), (std::vector<std::string>{kLongLine}));
  EXPECT_EQ(ComponentToText(lister), kListerForm);

  std::vector<uint8_t> binary = WriteFormBinary(WriteComponent(lister));
  auto* again = static_cast<TLister*>(ReadComponent(ParseForm(binary)));
  EXPECT_TRUE(again->Items()->Equals(*lister->Items()));
  EXPECT_EQ(WriteFormBinary(WriteComponent(again)), binary);
  again->Lines()->Clear();  // an empty list is not written
  EXPECT_EQ(ComponentToText(again).find("Lines"), std::string::npos);
  again->Free();

  // The property setter copies into the component's own list.
  TStringList other;
  other.SetCommaText("x,y");
  GetPropInfo(lister, "Lines")->SetObj(lister, &other);
  EXPECT_NE(lister->Lines(), &other);
  EXPECT_TRUE(lister->Lines()->Equals(other));
  lister->Free();
}

TEST_F(StringStreamingTest, AValueThatIsNotAListOfStringsIsRefused) {
  const std::vector<std::string> values = {"(\n    'a'\n    12)", "'a'", "<>"};
  for (auto& value : values) {
    TLister lister(nullptr);
    lister.Items()->Add("before");
    std::string text = "object Lister1: TLister\n  Items.Strings = " + value + "\nend\n";
    try {
      ReadComponent(ParseFormText(text), &lister);
      ADD_FAILURE() << value;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("Items.Strings"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("list of strings"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contents(*lister.Items()), (std::vector<std::string>{"before"}));
  }
}

}  // namespace
