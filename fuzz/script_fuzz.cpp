// vog-form play scripts: a script either reads whole or fails naming a line, and the commands it
// reads carry the lines they came from, in order.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "Script.h"
#include "vcl/SysUtils.h"

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<vogform::ScriptCommand> commands;
  try {
    commands = vogform::ParseScript(text);
  } catch (const EParserError& e) {
    vogfuzz::Require(std::string(e.what()).rfind("Line ", 0) == 0,
                     std::string("a script error names no line: ") + e.what());
    return 0;
  }
  const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
  int last = 0;
  for (const vogform::ScriptCommand& c : commands) {
    vogfuzz::Require(c.Line > last && c.Line <= lines, "command lines are out of order or past the end");
    last = c.Line;
    using Kind = vogform::ScriptCommand::Kind;
    if (c.kind == Kind::Set)
      vogfuzz::Require(c.Target.find('.') != std::string::npos && !c.Value.empty(), "a set command without a target or value");
    if (c.kind == Kind::Render) vogfuzz::Require(!c.Target.empty(), "a render command without a file");
  }
  return 0;
}
