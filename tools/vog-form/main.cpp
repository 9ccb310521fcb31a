// vog-form: loads, checks, converts, renders and plays form files.
//   vog-form check FILE                      prints the component tree, one "Name: ClassName" line each
//   vog-form convert FILE                    writes the form back as text to standard output
//   vog-form render FILE OUT.png [--design]  writes the shown form as the headless desktop shows it
//   vog-form play FILE SCRIPT [--design] [--trace-all]
//                                            runs a script against the shown form and prints every
//                                            event of its named components, sound played and URL
//                                            opened; --trace-all adds the unnamed components
//   --picture-budget PIXELS (any command)    the decoded pixels all pictures of the form may hold
//   --code-page N (any command)              the ANSI code page the file's strings were written in
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EventTrace.h"
#include "FormLoading.h"
#include "FormStage.h"
#include "InputFile.h"
#include "Printable.h"
#include "ScriptRunner.h"

using namespace vcl;

namespace {

struct Arguments {
  std::string Command;
  std::vector<std::string> Files;
  bool Design = false;
  bool TraceAll = false;
  int64_t PictureBudget = TPictureBudget::DefaultPixels;
  int AnsiCodePage = TFormBinaryOptions().AnsiCodePage;
};

// A count of pixels: digits only, at least 1.
bool ParsePixels(const std::string& text, int64_t& pixels) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  pixels = std::stoll(text);
  return pixels > 0;
}

bool ParseCodePage(const std::string& text, int& codePage) {
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  codePage = std::stoi(text);
  return IsAnsiCodePage(codePage);
}

void PrintTree(const TFormObject& object, int depth) {
  std::cout << std::string(size_t(depth) * 2, ' ') << object.Name << ": " << object.ClassName << "\n";
  for (auto& child : object.Children) PrintTree(child, depth + 1);
}

const char kUsage[] =
    "usage: vog-form check FILE\n"
    "       vog-form convert FILE\n"
    "       vog-form render FILE OUT.png [--design]\n"
    "       vog-form play FILE SCRIPT [--design] [--trace-all]\n"
    "every command takes --picture-budget PIXELS (default 67108864)\n"
    "and --code-page N (1250 to 1258, default 1252)\n";

// `where` names the file that errors belong to.
void Render(vogform::FormStage& stage, vogform::FormSession& session, const Arguments& args, std::string& where) {
  vogform::RootGuard root{session.Load(args.Files[0], args.Design)};
  TCustomForm* form = vogform::AsForm(root.Root);
  stage.Show(form);
  where = args.Files[1];
  stage.WriteSnapshot(form, args.Files[1]);
}

void Play(vogform::FormStage& stage, vogform::FormSession& session, const Arguments& args, std::string& where) {
  where = args.Files[1];
  std::vector<uint8_t> text = vogtool::ReadInputFile(args.Files[1]);
  std::vector<vogform::ScriptCommand> script = vogform::ParseScript(std::string(text.begin(), text.end()));
  where = args.Files[0];
  vogform::TraceLog log(std::cout, stage.Desktop());
  vogform::RootGuard root{session.Load(args.Files[0], args.Design)};
  TCustomForm* form = vogform::AsForm(root.Root);
  stage.Show(form);
  vogform::EventTracer tracer(form, log, args.TraceAll);
  where = args.Files[1];
  vogform::ScriptRunner runner(stage, form, std::move(script));
  log.Record([&] { runner.Run([&] { tracer.Bind(); }); });
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  vogtool::CommandLine line("vog-form", kUsage);
  line.Flag("--design", args.Design);
  line.Flag("--trace-all", args.TraceAll);
  line.Option("--picture-budget", [&](const std::string& value) { return ParsePixels(value, args.PictureBudget); });
  line.Option("--code-page", [&](const std::string& value) { return ParseCodePage(value, args.AnsiCodePage); });
  if (std::optional<int> status = line.Parse(argc, argv)) return *status;
  if (line.Words().empty()) return line.Wrong("no command");
  args.Command = line.Words()[0];
  args.Files.assign(line.Words().begin() + 1, line.Words().end());
  bool viewing = args.Command == "check" || args.Command == "convert";
  bool showing = args.Command == "render" || args.Command == "play";
  if (!viewing && !showing) return line.Wrong("unknown command " + args.Command);
  const size_t files = viewing ? 1 : 2;
  if (args.Files.size() != files)
    return line.Wrong(args.Command + " takes " + (files == 1 ? "one file" : "two files") + ", not " +
                      std::to_string(args.Files.size()));
  if (viewing && args.Design) return line.Wrong("--design is for render and play");
  if (args.TraceAll && args.Command != "play") return line.Wrong("--trace-all is for play");
  std::string where;  // the file that errors belong to, once there is one
  try {
    std::optional<vogform::FormStage> stage;  // before the packages, so they meet the tool's desktop
    if (showing) stage.emplace();
    vogform::FormSession session;
    where = args.Files[0];
    session.PictureBudget = args.PictureBudget;
    session.AnsiCodePage = args.AnsiCodePage;
    if (args.Command == "render") {
      Render(*stage, session, args, where);
    } else if (args.Command == "play") {
      Play(*stage, session, args, where);
    } else {
      vogform::RootGuard root{session.Load(args.Files[0], false)};
      if (args.Command == "check") PrintTree(session.Describe(root.Root), 0);
      else std::cout << WriteFormText(session.Describe(root.Root));
    }
    return 0;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "vog-form: " << (where.empty() ? "" : vogtool::Printable(where) + ": ") << vogtool::Printable(e.what())
              << "\n";
    return 1;
  }
}
