#include "Script.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "text/Utf8.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/SysUtils.h"

namespace vogform {

using namespace vcl;
using Kind = ScriptCommand::Kind;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Script text in a message: quoted, unless it is a quoted string already.
std::string Quoted(const std::string& text) { return text[0] == '\'' ? text : "'" + text + "'"; }

std::string Trim(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// Cuts the comment: a # that starts a word outside quotes.
std::string WithoutComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'') quoted = !quoted;
    else if (line[i] == '#' && !quoted && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

class LineParser : public ScriptLine {
 public:
  LineParser(std::string text, int line, const ScriptExtension& extension)
      : ScriptLine(std::move(text), line), FExtension(extension) {}

  ScriptCommand Parse() {
    FCommand.Line = Line();
    std::string name = Word("A command");
    if (FExtension && FExtension(name, *this, FCommand)) {
    } else if (name == "move") Point(Kind::Move);
    else if (name == "click") Point(Kind::Click);
    else if (name == "dblclick") Point(Kind::DblClick);
    else if (name == "rightclick") Point(Kind::RightClick);
    else if (name == "wheel") Wheel();
    else if (name == "down") Press(Kind::Down, true);
    else if (name == "up") Press(Kind::Up, false);
    else if (name == "key") Key();
    else if (name == "type") Type();
    else if (name == "menu") Menu();
    else if (name == "answer") Answer();
    else if (name == "answer-file") AnswerFile();
    else if (name == "wait") Wait();
    else if (name == "set") Set(Kind::Set, Word("Component.Property"));
    else if (name == "expect") Expect();
    else if (name == "render") Render();
    else Fail("Unknown command '" + name + "'");
    if (!AtEnd()) Fail("Unexpected '" + Rest() + "'");
    return FCommand;
  }

 private:
  // X Y on the form, or a control (a dotted path of names) with X Y on it or the path of a
  // tree node's texts when they follow.
  void Point(Kind kind) {
    FCommand.kind = kind;
    if (!AtEnd() && !NumberNext()) {
      FCommand.Control = Word("A control");
      if (!IsName(FCommand.Control)) Fail("X Y or a control expected but '" + FCommand.Control + "' found");
      if (StringNext()) {
        FCommand.Node = Path(QuotedString("A node's path"), "A node's text");
        FCommand.HasPoint = false;
        return;
      }
      FCommand.HasPoint = NumberNext();
      if (!FCommand.HasPoint) return;
    }
    FCommand.X = Number("X", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    FCommand.Y = Number("Y", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }

  // wheel [POINT] N: the last number is the notches, any before it the point.
  void Wheel() {
    FCommand.kind = Kind::Wheel;
    if (!AtEnd() && !NumberNext()) {
      FCommand.Control = Word("A control");
      if (!IsName(FCommand.Control)) Fail("X Y, a control or notches expected but '" + FCommand.Control + "' found");
    }
    std::vector<int> numbers;
    while (numbers.size() < 3 && NumberNext())
      numbers.push_back(Number("A number", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (numbers.size() != 1 && numbers.size() != 3) Fail("[X Y] N expected");
    FCommand.HasPoint = numbers.size() == 3;
    if (FCommand.HasPoint) {
      FCommand.X = numbers[0];
      FCommand.Y = numbers[1];
    }
    FCommand.Notches = numbers.back();
    if (FCommand.Notches == 0 || std::abs(FCommand.Notches) > kMaxNotches)
      Fail(Format("Notches from -%d to %d other than 0 expected but %d found", kMaxNotches, kMaxNotches,
                  FCommand.Notches));
  }
  // A turn's delta, 120 a notch, fits the wheel message's 16 bits.
  static constexpr int kMaxNotches = 100;

  void Press(Kind kind, bool modifiers) {
    std::string button = Word("left, right or middle");
    if (button == "left") FCommand.Button = backend::MouseButton::Left;
    else if (button == "right") FCommand.Button = backend::MouseButton::Right;
    else if (button == "middle") FCommand.Button = backend::MouseButton::Middle;
    else Fail("left, right or middle expected but '" + button + "' found");
    Point(kind);
    while (modifiers && !AtEnd()) {
      std::string key = Word("shift, ctrl or alt");
      if (key == "shift") FCommand.Modifiers |= backend::ModShift;
      else if (key == "ctrl") FCommand.Modifiers |= backend::ModCtrl;
      else if (key == "alt") FCommand.Modifiers |= backend::ModAlt;
      else Fail("shift, ctrl or alt expected but '" + key + "' found");
    }
  }

  static bool IsName(const std::string& path) {
    bool start = true;
    for (char c : path) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
      if (c == '.' && !start) start = true;
      else if (letter || (!start && c >= '0' && c <= '9')) start = false;
      else return false;
    }
    return !start;
  }

  // key CHAR [alt]: the character is the rest of the line, unless it ends in a separate "alt".
  // One word of more than one character names a key instead, with its modifiers.
  void Key() {
    FCommand.kind = Kind::Key;
    std::string spelled = TakeRest("A character");
    size_t next = 0;
    if (spelled[0] != '\'' && spelled.find_first_of(" \t") == std::string::npos &&
        (text::DecodeUtf8(spelled, next), next != spelled.size()))
      return KeyName(spelled);
    size_t size = spelled.size();
    if (size > 4 && spelled.compare(size - 3, 3, "alt") == 0 && IsBlank(spelled[size - 4])) {
      FCommand.Modifiers = backend::ModAlt;
      spelled = Trim(spelled.substr(0, size - 3));
    }
    std::string character = spelled;
    if (spelled[0] == '\'') {
      TFormValue value = ParseFormValue(spelled, Line());
      if (value.kind != TFormValue::Kind::String) Fail("A character expected but " + Quoted(spelled) + " found");
      character = value.Text();
    }
    size_t end = 0;
    if (!character.empty()) FCommand.Character = uint32_t(text::DecodeUtf8(character, end));
    if (character.empty() || end != character.size()) Fail("One character expected but " + Quoted(spelled) + " found");
  }

  // [Shift+][Ctrl+][Alt+]KEY, KEY a name that menus show for a shortcut's key, or Apps.
  void KeyName(const std::string& spelled) {
    FCommand.kind = Kind::Press;
    size_t start = 0;
    for (size_t plus; (plus = spelled.find('+', start)) != std::string::npos && plus + 1 < spelled.size(); start = plus + 1) {
      std::string modifier = spelled.substr(start, plus - start);
      if (SameText(modifier, "Shift")) FCommand.Modifiers |= backend::ModShift;
      else if (SameText(modifier, "Ctrl")) FCommand.Modifiers |= backend::ModCtrl;
      else if (SameText(modifier, "Alt")) FCommand.Modifiers |= backend::ModAlt;
      else Fail("Shift, Ctrl or Alt expected but '" + modifier + "' found in '" + spelled + "'");
    }
    const std::string name = spelled.substr(start);
    if (SameText(name, "Apps")) FCommand.Key = VK_APPS;
    for (uint16_t key = 1; key < 0x100 && !FCommand.Key; ++key)
      if (SameText(name, ShortCutToText(key))) FCommand.Key = key;
    if (!FCommand.Key) Fail("A key or one character expected but '" + name + "' found");
    FCommand.Character = TypedCharacter(FCommand.Key, FCommand.Modifiers);
  }

  // The parts of a path split at '/', none of them empty.
  std::vector<std::string> Path(const std::string& path, const char* part) const {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      size_t slash = path.find('/', start);
      parts.push_back(path.substr(start, slash - start));
      if (parts.back().empty()) Fail(std::string(part) + " expected in '" + path + "'");
      if (slash == std::string::npos) return parts;
      start = slash + 1;
    }
  }

  void Type() {
    FCommand.kind = Kind::Type;
    FCommand.Value = String("A string");
  }

  // menu MENU 'Caption/Caption': the path's captions as written or as shown, without their &.
  void Menu() {
    FCommand.kind = Kind::Menu;
    FCommand.Target = Word("A menu");
    FCommand.Texts = Path(String("A path of captions"), "A caption");
  }

  void Answer() {
    FCommand.kind = Kind::Answer;
    FCommand.Target = Word("A button");
  }

  // answer-file 'name', answer-file ('name' 'name') or answer-file cancel.
  void AnswerFile() {
    FCommand.kind = Kind::AnswerFile;
    std::string spelled = TakeRest("A file name or cancel");
    if (spelled == "cancel") return;
    TFormValue value = ParseFormValue(spelled, Line());
    if (value.kind == TFormValue::Kind::String) FCommand.Texts.push_back(value.Text());
    for (const TFormValue& item : value.Items()) {
      if (item.kind != TFormValue::Kind::String) Fail("A list of file names expected but " + Quoted(spelled) + " found");
      FCommand.Texts.push_back(item.Text());
    }
    if (FCommand.Texts.empty()) Fail("A file name or cancel expected but " + Quoted(spelled) + " found");
  }

  void Wait() {
    FCommand.kind = Kind::Wait;
    FCommand.Ms = uint32_t(Number("A time in ms", 0, std::numeric_limits<int32_t>::max()));
  }

  // expect hint STRING: the hint window shows the text; expect no-hint: none shows; else
  // expect Component.Property VALUE.
  void Expect() {
    std::string target = Word("Component.Property");
    if (target != "hint" && target != "no-hint") return Set(Kind::Expect, std::move(target));
    FCommand.kind = Kind::ExpectHint;
    if (target == "hint") FCommand.Texts.push_back(String("The hint's text"));
  }

  void Set(Kind kind, std::string target) {
    FCommand.kind = kind;
    FCommand.Target = std::move(target);
    size_t dot = FCommand.Target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == FCommand.Target.size() ||
        FCommand.Target.find("..") != std::string::npos)
      Fail("Component.Property expected but '" + FCommand.Target + "' found");
    FCommand.Value = TakeRest("A value");
    ParseFormValue(FCommand.Value, Line());  // a malformed value stops the script before it runs
  }

  void Render() {
    FCommand.kind = Kind::Render;
    FCommand.Target = TakeRest("A file name");
  }

  const ScriptExtension& FExtension;
  ScriptCommand FCommand;
};

// Tabs, line ends and the carriage return of Windows line ends are the only control bytes in a
// script; anything else means that it is no script at all (a picture, a program, a binary form
// file), which is said before any line of it is read as a command.
void CheckText(const std::string& text) {
  int line = 1;
  for (unsigned char c : text) {
    if (c == '\n') ++line;
    else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F)
      throw EParserError(Format("Line %d: This is not a text file: it holds the byte 0x%02X", line, c));
  }
}

}  // namespace

void ScriptLine::Fail(const std::string& message) const {
  throw EParserError(Format("Line %d: %s", FLine, message.c_str()));
}

// Copies nothing, so that a line of many words parses in time proportional to its length.
bool ScriptLine::AtEnd() {
  while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
  return FPos == FText.size();
}

std::string ScriptLine::Rest() const { return Trim(FText.substr(FPos)); }

std::string ScriptLine::Word(const char* what) {
  while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
  size_t start = FPos;
  while (FPos < FText.size() && !IsBlank(FText[FPos])) ++FPos;
  if (FPos == start) Fail(std::string(what) + " expected");
  return FText.substr(start, FPos - start);
}

std::string ScriptLine::TakeRest(const char* what) {
  std::string rest = Rest();
  if (rest.empty()) Fail(std::string(what) + " expected");
  FPos = FText.size();
  return rest;
}

int ScriptLine::Number(const char* what, int low, int high) {
  std::string word = Word(what);
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
    Fail(std::string(what) + " expected but '" + word + "' found");
  return value;
}

bool ScriptLine::NumberNext() {
  if (AtEnd()) return false;
  char c = FText[FPos];
  return (c >= '0' && c <= '9') || c == '-' || c == '+';
}

bool ScriptLine::StringNext() { return !AtEnd() && FText[FPos] == '\''; }

std::string ScriptLine::StringValue(const std::string& spelled, const char* what) const {
  TFormValue value = ParseFormValue(spelled, FLine);
  if (value.kind != TFormValue::Kind::String) Fail(std::string(what) + " expected but " + Quoted(spelled) + " found");
  return value.Text();
}

std::string ScriptLine::String(const char* what) { return StringValue(TakeRest(what), what); }

std::string ScriptLine::QuotedString(const char* what) {
  AtEnd();
  const size_t start = FPos;
  for (bool quoted = false; FPos < FText.size() && (quoted || !IsBlank(FText[FPos])); ++FPos)
    if (FText[FPos] == '\'') quoted = !quoted;
  if (FPos == start) Fail(std::string(what) + " expected");
  return StringValue(FText.substr(start, FPos - start), what);
}

uint32_t TypedCharacter(uint16_t key, uint32_t modifiers) {
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) return key;
  if (modifiers & backend::ModCtrl) return 0;
  if (key >= 'A' && key <= 'Z') return (modifiers & backend::ModShift) ? key : key - 'A' + 'a';
  if (key == VK_SPACE || (key >= '0' && key <= '9' && !(modifiers & backend::ModShift))) return key;
  return 0;
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const ScriptExtension& extension) {
  CheckText(text);
  std::vector<ScriptCommand> commands;
  int line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(start, end - start);
    if (!content.empty() && content.back() == '\r') content.pop_back();
    start = end + 1;
    ++line;
    content = Trim(WithoutComment(content));
    if (!content.empty()) commands.push_back(LineParser(content, line, extension).Parse());
  }
  return commands;
}

}  // namespace vogform
