#include "EventTrace.h"

namespace vogform {

using namespace vcl;

TraceLog::TraceLog(std::ostream& out, ScriptDesktop& desktop) : FOut(out), FDesktop(desktop) {
  FDesktop.OnSound = [this](const backend::PlayedSound& sound) { Write("sound " + sound.Name); };
  FDesktop.OnUrl = [this](const std::string& url) { Write("open " + url); };
}

TraceLog::~TraceLog() {
  FDesktop.OnSound = nullptr;
  FDesktop.OnUrl = nullptr;
}

void TraceLog::Record(const std::function<void()>& script) {
  FStart = FDesktop.NowMs();
  FRecording = true;
  try {
    script();
  } catch (...) {
    FRecording = false;
    throw;
  }
  FRecording = false;
}

void TraceLog::Write(const std::string& text) {
  if (FRecording) FOut << FDesktop.NowMs() - FStart << ' ' << text << '\n';
}

static void BindEvent(TComponent* component, const TPropInfo& event, TraceLog& log) {
  const TTypeInfo& type = *event.Type;
  std::string name = (component->Name().empty() ? component->ClassName() : component->Name()) + "." + event.Name;
  bool firstIsSender = !type.ParamNames.empty() && type.ParamNames[0] == "Sender";
  auto trace = [component, name, firstIsSender, &log](const std::vector<TEventArgument>& arguments) {
    std::string line = name;
    for (size_t i = 0; i < arguments.size(); ++i)
      if (i > 0 || !firstIsSender || arguments[i].Object != component) line += ' ' + arguments[i].Text;
    log.Write(line);
  };
  event.SetMethod(component, type.TraceMethod(event.GetMethod(component), trace));
}

void BindTracers(TComponent* root, TraceLog& log) {
  for (auto& property : root->ClassType().Properties)
    if (property->Kind() == TTypeKind::tkMethod && property->Type->TraceMethod && property->GetMethod &&
        property->SetMethod)
      BindEvent(root, *property, log);
  for (int i = 0; i < root->ComponentCount(); ++i) BindTracers(root->Components(i), log);
}

}  // namespace vogform
