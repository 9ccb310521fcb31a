// The script format of vog-form play: one command a line. A point is X Y in form client
// coordinates, or a control by name with an optional X Y in its own client coordinates (its
// centre when none is given), or a tree view by name with the path of a node's texts
// ('Fruit/Apple'): the middle of that node's label.
//   move POINT | down BUTTON POINT [shift] [ctrl] [alt] | up BUTTON POINT | click POINT
//   dblclick POINT | rightclick POINT | wheel [POINT] N | key CHAR [alt] | key [Shift+][Ctrl+][Alt+]KEY
//   type STRING | menu MENU PATH | answer BUTTON | answer-file STRING... | answer-file cancel
//   wait MS | set Component.Property VALUE | expect Component.Property VALUE
//   expect hint STRING | expect no-hint | render OUT.png
// BUTTON is left, right or middle; CHAR one character or a form-file string of one ('#', ' ');
// KEY a key by the name menus show for it (Tab, Enter, Esc, F4, A); VALUE, STRING and PATH are
// in form-file syntax. A tool running scripts may add commands of its own (ScriptExtension).
// A # at the start of a word outside quotes begins a comment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"

namespace vogform {

struct ScriptCommand {
  enum class Kind {
    Move, Down, Up, Click, DblClick, RightClick, Wheel, Key, Press, Type, Menu, Answer, AnswerFile, Wait, Set,
    Expect, ExpectHint, Render,
    Tool  // a command of the tool that runs the script, by Name
  };
  Kind kind = Kind::Move;
  int Line = 0;
  std::string Control;      // a point on a named control; empty: X Y on the form
  bool HasPoint = true;     // a named control without X Y: its centre; wheel without either: the cursor
  std::vector<std::string> Node;  // a point on a tree view's node: its texts from the top level down
  int X = 0, Y = 0;
  vcl::backend::MouseButton Button = vcl::backend::MouseButton::Left;
  uint32_t Modifiers = 0;   // backend::Modifier flags
  uint32_t Character = 0;   // key: the code point; press: what the key types (0: nothing)
  uint16_t Key = 0;         // press: the virtual key
  uint32_t Ms = 0;          // wait
  int Notches = 0;          // wheel: negative towards the user
  std::string Target;       // set, expect: Component.Property; render: the file; menu, answer: the name
  std::string Value;        // set, expect: the value text; type: the text
  std::vector<std::string> Texts;  // menu: the captions of the path; answer-file: the names (none: cancel);
                                   // expect hint: the hint's text (none: no hint shows)
  std::string Name;         // tool: the command's name
  int Index = 0;            // tool: a number the command takes
  int Width = 0, Height = 0;  // tool: a size the command takes (0: none given)
  int X2 = 0, Y2 = 0;       // tool: a second point
  // Tool: the command may open a modal loop (a dialog) that takes the next commands while it runs.
  bool Nests = false;

  // Whether the command only puts input or a clock step into the desktop's queue.
  bool IsInput() const {
    return kind != Kind::Set && kind != Kind::Expect && kind != Kind::ExpectHint && kind != Kind::Render &&
           kind != Kind::AnswerFile && kind != Kind::Tool;
  }
};

// The words of one script line as a command reads them, each lookup raising EParserError
// "Line N: ..." when the line does not hold what it expects.
class ScriptLine {
 public:
  ScriptLine(std::string text, int line) : FText(std::move(text)), FLine(line) {}

  int Line() const { return FLine; }
  // Skips blanks and tells whether the line ends there.
  bool AtEnd();
  // The next word, up to a blank; `what` names it in the error.
  std::string Word(const char* what);
  // The rest of the line without its outer blanks, which must not be empty.
  std::string TakeRest(const char* what);
  // The next word as a whole number within low..high.
  int Number(const char* what, int low, int high);
  // The rest of the line as a form-file string.
  std::string String(const char* what);
  // A form-file string up to the first blank outside its quotes.
  std::string QuotedString(const char* what);
  [[noreturn]] void Fail(const std::string& message) const;

 protected:
  std::string Rest() const;
  // Whether the next word starts a number rather than a control's name.
  bool NumberNext();
  // Whether the next word starts a quoted string.
  bool StringNext();

 private:
  std::string StringValue(const std::string& spelled, const char* what) const;

  std::string FText;
  int FLine;
  size_t FPos = 0;
};

// Reads the commands a tool adds to the script, or replaces: given a line's first word, it
// fills the command from the rest of the line and returns true, or returns false without
// reading, and the word is taken as a command of vog-form play.
using ScriptExtension = std::function<bool(const std::string& name, ScriptLine& line, ScriptCommand& command)>;

// The character a key press types as the desktops translate it: the control characters of
// Backspace, Tab, Return and Escape; a space, a letter or a digit unless Ctrl is held. 0: none.
uint32_t TypedCharacter(uint16_t key, uint32_t modifiers);

// Reads a whole script; raises EParserError "Line N: ..." for the first bad line.
std::vector<ScriptCommand> ParseScript(const std::string& text, const ScriptExtension& extension = nullptr);

}  // namespace vogform
