#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::filesystem::path FreshTestFolder(const std::string& group) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::path(VOG_TEST_OUTPUT) / group /
                                 (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ShellQuoted(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

ToolRun RunProgram(const std::filesystem::path& folder, const std::string& program,
                   const std::vector<std::string>& arguments) {
  std::string command = std::string("cd ").append(ShellQuoted(folder.string())).append(" && ").append(program);
  for (const std::string& a : arguments) command.append(" ").append(ShellQuoted(a));
  command += " >stdout.txt 2>stderr.txt";
  ToolRun run;
  int status = std::system(command.c_str());
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream out(ReadText(folder / "stdout.txt"));
  for (std::string line; std::getline(out, line);) run.Lines.push_back(line);
  run.Errors = ReadText(folder / "stderr.txt");
  return run;
}
