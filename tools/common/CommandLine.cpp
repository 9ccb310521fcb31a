#include "CommandLine.h"

#include <iostream>

#include "Printable.h"
#include "Version.h"

namespace vogtool {

CommandLine::CommandLine(std::string program, std::string usage)
    : FProgram(std::move(program)), FUsage(std::move(usage)) {}

void CommandLine::Flag(const std::string& name, bool& value) { FFlags[name] = &value; }

void CommandLine::Option(const std::string& name, std::function<bool(const std::string&)> accept) {
  FOptions[name] = std::move(accept);
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << FUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << FProgram << " " << VOG_VERSION << "\n";
      return 0;
    }
    if (auto flag = FFlags.find(arg); flag != FFlags.end()) {
      *flag->second = true;
    } else if (auto option = FOptions.find(arg); option != FOptions.end()) {
      if (++i == argc) return Wrong(arg + " needs a value");
      if (!option->second(argv[i])) return Wrong("wrong value '" + std::string(argv[i]) + "' for " + arg);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Wrong("unknown option " + arg);
    } else {
      FWords.push_back(arg);
    }
  }
  return std::nullopt;
}

int CommandLine::Wrong(const std::string& message) const {
  std::cerr << FProgram << ": " << Printable(message) << "\n" << FUsage;
  return 2;
}

}  // namespace vogtool
