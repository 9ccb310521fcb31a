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

// A component's own name, or its owner's followed by its class when it has none.
static std::string TraceName(const TComponent* component) {
  if (!component->Name().empty()) return component->Name();
  std::string name = component->Owner() ? TraceName(component->Owner()) + "." : std::string();
  name += '<';
  name += component->ClassName();
  name += '>';
  return name;
}

void EventTracer::BindEvent(TComponent* component, const TPropInfo& event) {
  std::shared_ptr<const void>& bound = FBound[{component, &event}];
  TMethod handler = event.GetMethod(component);
  if (bound && handler.Fn == bound) return;
  const TTypeInfo& type = *event.Type;
  std::string name = TraceName(component) + "." + event.Name;
  bool firstIsSender = !type.ParamNames.empty() && type.ParamNames[0] == "Sender";
  TraceLog& log = FLog;
  auto trace = [component, name, firstIsSender, &log](const std::vector<TEventArgument>& arguments) {
    std::string line = name;
    for (size_t i = 0; i < arguments.size(); ++i)
      if (i > 0 || !firstIsSender || arguments[i].Object != component) line += ' ' + arguments[i].Text;
    log.Write(line);
  };
  TMethod traced = type.TraceMethod(handler, trace);
  bound = traced.Fn;
  event.SetMethod(component, traced);
}

void EventTracer::BindTree(TComponent* component) {
  if (FAll || !component->Name().empty())
    for (auto& property : component->ClassType().Properties)
      if (property->Kind() == TTypeKind::tkMethod && property->Type->TraceMethod && property->GetMethod &&
          property->SetMethod)
        BindEvent(component, *property);
  for (int i = 0; i < component->ComponentCount(); ++i) BindTree(component->Components(i));
}

void EventTracer::Bind() { BindTree(FRoot); }

}  // namespace vogform
