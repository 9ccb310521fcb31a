#include "DesignerScript.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "vcl/FormFile.h"

namespace vogdesigner {

using Kind = vogform::ScriptCommand::Kind;

namespace {

// The rest of the line as it stands, or as a form-file string when it is quoted.
std::string Text(vogform::ScriptLine& line, const char* what) {
  std::string text = line.TakeRest(what);
  if (text[0] != '\'' && text[0] != '#') return text;
  vcl::TFormValue value = vcl::ParseFormValue(text, line.Line());
  if (value.kind != vcl::TFormValue::Kind::String) line.Fail(std::string(what) + " expected but " + text + " found");
  return value.Text();
}

// COMP.PROP: a component's name and a property path after it.
std::string PropertyPath(vogform::ScriptLine& line) {
  std::string path = line.Word("Component.Property");
  size_t dot = path.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size() || path.find("..") != std::string::npos)
    line.Fail("Component.Property expected but '" + path + "' found");
  return path;
}

// drop CLASS [PARENT] X Y [W H]: the parent is a word that is not a number.
bool ParseDrop(vogform::ScriptLine& line, vogform::ScriptCommand& command) {
  command.kind = Kind::Tool;
  command.Name = "drop";
  command.Target = line.Word("A class");
  std::string word = line.Word("X");
  int x = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), x);
  if (error != std::errc() || end != word.data() + word.size()) {
    command.Value = word;
    x = line.Number("X", -(1 << 15), 1 << 15);
  }
  command.X = x;
  command.Y = line.Number("Y", -(1 << 15), 1 << 15);
  if (!line.AtEnd()) {
    command.Width = line.Number("A width", 1, 1 << 15);
    command.Height = line.Number("A height", 1, 1 << 15);
  }
  return true;
}

}  // namespace

bool ParseDesignerCommand(const std::string& name, vogform::ScriptLine& line, vogform::ScriptCommand& command) {
  if (name == "dialog") {
    command.kind = Kind::AnswerFile;
    std::string answer = line.Word("open or cancel");
    if (answer == "open") command.Texts.push_back(Text(line, "A file name"));
    else if (answer != "cancel") line.Fail("open or cancel expected but '" + answer + "' found");
    return true;
  }
  const bool surface = name == "undo" || name == "redo" || name == "copy" || name == "cut" || name == "paste";
  const bool mouse = name == "drag" || name == "handle" || name == "band";
  const bool component = name == "verbs" || name == "verb" || name == "dblclick" || name == "delete" || name == "tree";
  const bool property = name == "edit" || name == "set";
  const bool file = name == "render" || name == "save";
  if (name == "drop") return ParseDrop(line, command);
  const bool row = name == "inspect" || name == "expand" || name == "revert" || name == "cycle";
  const bool fileOfForm = name == "open" || name == "saveas";
  if (!component && !property && !file && !row && !fileOfForm && !surface && !mouse && name != "select" &&
      name != "props" && name != "resize" && name != "windows" && name != "inspector" && name != "rows" &&
      name != "new" && name != "runform" && name != "palette-page" && name != "title")
    return false;
  command.kind = Kind::Tool;
  command.Name = name;
  // Commands that may open a dialog or a message (an editor's, an error, the question whether
  // to save changes): the next commands answer it.
  command.Nests = name == "verb" || name == "dblclick" || name == "edit" || row || name == "open" || name == "new" ||
                  name == "saveas";
  if (component) command.Target = line.Word("A component");
  if (property) command.Target = PropertyPath(line);
  if (file || fileOfForm) command.Target = line.TakeRest("A file name");
  if (name == "palette-page") command.Target = line.TakeRest("A palette page");
  if (name == "runform" && !line.AtEnd()) {
    command.Target = line.Word("close");
    if (command.Target != "close") line.Fail("close expected but '" + command.Target + "' found");
  }
  if (name == "select") command.Target = line.TakeRest("A component");
  if (name == "props" && !line.AtEnd()) command.Target = line.Word("A component");
  if (name == "verb") command.Index = line.Number("A verb's index", 0, 1 << 30);
  if (name == "set") command.Value = Text(line, "A value");
  if (row) command.Target = line.Word("A row");
  if (name == "inspect") command.Value = Text(line, "A value");
  if (name == "inspector" && !line.AtEnd()) {
    command.Target = line.Word("properties or events");
    if (command.Target != "properties" && command.Target != "events")
      line.Fail("properties or events expected but '" + command.Target + "' found");
  }
  if (name == "drag" || name == "handle") command.Target = line.Word("A component");
  if (name == "handle") {
    static const char* const handles[] = {"tl", "t", "tr", "r", "br", "b", "bl", "l"};
    const std::string handle = line.Word("A handle");
    auto at = std::find(std::begin(handles), std::end(handles), handle);
    if (at == std::end(handles)) line.Fail("tl, t, tr, r, br, b, bl or l expected but '" + handle + "' found");
    command.Index = int(at - std::begin(handles));
  }
  if (mouse) {
    command.X = line.Number("A distance across", -(1 << 15), 1 << 15);
    command.Y = line.Number("A distance down", -(1 << 15), 1 << 15);
    if (name == "band") {
      command.X2 = line.Number("A distance across", -(1 << 15), 1 << 15);
      command.Y2 = line.Number("A distance down", -(1 << 15), 1 << 15);
    }
    if (name == "drag" && !line.AtEnd()) {
      const std::string alt = line.Word("alt");
      if (alt != "alt") line.Fail("alt expected but '" + alt + "' found");
      command.Modifiers = vcl::backend::ModAlt;
    }
  }
  if (name == "resize") {
    command.X = line.Number("A width", 0, 1 << 15);
    command.Y = line.Number("A height", 0, 1 << 15);
  }
  return true;
}

}  // namespace vogdesigner
