// A form and a script played on the headless desktop, as vog-form play runs them. The input is
// the form file, a line "%%" (or "%%design" to load the form in design mode), then the script.
// The work per input is bounded: at most kMaxCommands commands and kMaxVirtualMs of virtual time,
// and pictures are rendered but not written anywhere. Each input gets a fresh desktop; the
// application stays terminated once an input ended a loop inside a command (the dial's spin loop
// then ends at once for the inputs after it), as nothing in the platform starts it again.
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "EventTrace.h"
#include "FormLoading.h"
#include "FormStage.h"
#include "FuzzSupport.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "vcl/Forms.h"

using namespace vcl;

namespace {

constexpr size_t kMaxCommands = 200;
constexpr uint32_t kMaxVirtualMs = 2000;

std::unique_ptr<vogform::FormSession> Session;
std::unique_ptr<vogfuzz::MemoryFile> Input;

struct Play {
  std::string Form;
  std::string Script;
  bool Designing = false;
};

Play Split(const std::string& input) {
  for (size_t at = input.find("\n%%"); at != std::string::npos; at = input.find("\n%%", at + 1)) {
    const size_t end = input.find('\n', at + 1);
    if (end == std::string::npos) break;
    const std::string marker = input.substr(at + 1, end - at - 1);
    if (marker == "%%" || marker == "%%design") return {input.substr(0, at + 1), input.substr(end + 1), marker != "%%"};
  }
  return {input, std::string(), false};
}

// Caps the script: the first commands only, waits cut to the time left, renders to nowhere.
void Bound(std::vector<vogform::ScriptCommand>& commands) {
  if (commands.size() > kMaxCommands) commands.resize(kMaxCommands);
  uint32_t left = kMaxVirtualMs;
  for (vogform::ScriptCommand& c : commands) {
    if (c.kind == vogform::ScriptCommand::Kind::Wait) {
      c.Ms = std::min(c.Ms, left);
      left -= c.Ms;
    }
    if (c.kind == vogform::ScriptCommand::Kind::Render) c.Target = "/dev/null";
  }
}

struct RootGuard {
  TComponent* Root;
  ~RootGuard() { Free(Root); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vogfuzz::StartTarget();
  vogform::FormStage first;  // before the packages, so they meet the tool's desktop, as in vog-form
  Session = std::make_unique<vogform::FormSession>();
  // Ended before the package's own statics, which were set up after this pointer.
  std::atexit([] { Session.reset(); });
  Input = std::make_unique<vogfuzz::MemoryFile>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Play play = Split(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<vogform::ScriptCommand> commands;
  try {
    commands = vogform::ParseScript(play.Script);
  } catch (const EParserError&) {
    return 0;
  }
  Bound(commands);

  vogform::FormStage stage;  // a fresh desktop: each input starts at time 0 with no windows
  std::ostringstream trace;
  vogform::TraceLog log(trace, stage.Desktop());  // outlives the tracers of the form
  TComponent* root = nullptr;
  try {
    root = Session->Load(Input->Hold(play.Form), play.Designing);
  } catch (const Exception&) {
    return 0;
  }
  RootGuard guard{root};
  auto* form = dynamic_cast<TCustomForm*>(root);
  if (!form) return 0;
  stage.Show(form);
  vogform::EventTracer tracer(form, log, false);
  vogform::ScriptRunner runner(stage, form, std::move(commands));
  try {
    log.Record([&] { runner.Run([&] { tracer.Bind(); }); });
  } catch (const Exception&) {
    // A command that fails stops the script with an error naming its line, as in vog-form.
  }
  return 0;
}
