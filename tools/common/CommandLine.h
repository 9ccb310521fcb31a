// The command line of a tool: flags and options with a value anywhere among the other words,
// --help and -h, --version, and the usage that a mistake prints. Every tool of the pack reads its
// arguments through it, so that all of them answer alike.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vogtool {

class CommandLine {
 public:
  // `usage` is the whole usage text, lines ending in '\n'.
  CommandLine(std::string program, std::string usage);

  void Flag(const std::string& name, bool& value);
  // An option followed by its value; `accept` keeps the value and returns false when it is wrong.
  void Option(const std::string& name, std::function<bool(const std::string&)> accept);

  // Reads the arguments. Returns the status the program ends with when it is done: 0 after
  // --help or -h (the usage on standard output) or --version ("PROGRAM VERSION"), 2 after a mistake (what is wrong and the usage
  // on standard error). Returns nothing when the program goes on with Words().
  std::optional<int> Parse(int argc, char** argv);
  // The arguments that are neither options nor their values, in order.
  const std::vector<std::string>& Words() const { return FWords; }
  // A mistake the program finds in the words: the message and the usage on standard error; 2.
  int Wrong(const std::string& message) const;

 private:
  std::string FProgram;
  std::string FUsage;
  std::map<std::string, bool*> FFlags;
  std::map<std::string, std::function<bool(const std::string&)>> FOptions;
  std::vector<std::string> FWords;
};

}  // namespace vogtool
