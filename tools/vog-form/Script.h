// The script format of vog-form play: one command a line, in form client coordinates.
//   move X Y | down BUTTON X Y [shift] [ctrl] [alt] | up BUTTON X Y | click X Y | dblclick X Y
//   key CHAR [alt] | wait MS | set Component.Property VALUE | render OUT.png
// BUTTON is left, right or middle; CHAR one character or a form-file string of one ('#', ' ');
// VALUE is in form-file syntax. A # at the start of a word outside quotes begins a comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend.h"

namespace vogform {

struct ScriptCommand {
  enum class Kind { Move, Down, Up, Click, DblClick, Key, Wait, Set, Render };
  Kind kind = Kind::Move;
  int Line = 0;
  int X = 0, Y = 0;
  vcl::backend::MouseButton Button = vcl::backend::MouseButton::Left;
  uint32_t Modifiers = 0;   // backend::Modifier flags
  uint32_t Character = 0;   // key: the code point
  uint32_t Ms = 0;          // wait
  std::string Target;       // set: Component.Property; render: the file
  std::string Value;        // set: the value text

  // Whether the command only puts input or a clock step into the desktop's queue.
  bool IsInput() const { return kind != Kind::Set && kind != Kind::Render; }
};

// Reads a whole script; raises EParserError "Line N: ..." for the first bad line.
std::vector<ScriptCommand> ParseScript(const std::string& text);

}  // namespace vogform
