// Running the built command-line tools from a test: a shell command in a folder of the test's
// own, with its exit status, standard output as lines and standard error as text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
  int Status = -1;
  std::vector<std::string> Lines;  // standard output
  std::string Errors;
};

// An empty folder of the running test's own, VOG_TEST_OUTPUT/group/Suite.Test, made afresh.
std::filesystem::path FreshTestFolder(const std::string& group);
// The text quoted for the shell as one word.
std::string ShellQuoted(const std::string& s);
std::string ReadText(const std::filesystem::path& path);
// Runs `program`, a shell word that may be preceded by variable assignments, in `folder`, where
// its output files are kept.
ToolRun RunProgram(const std::filesystem::path& folder, const std::string& program,
                   const std::vector<std::string>& arguments);
