// The trace of vog-form play: a log that stamps each line with the virtual time since the
// script started, and tracers bound to every published event of a form and what it owns.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "ScriptDesktop.h"
#include "vcl/Classes.h"

namespace vogform {

// Also writes "sound <name>" and "open <url>" for what the desktop plays and opens.
class TraceLog {
 public:
  TraceLog(std::ostream& out, ScriptDesktop& desktop);
  ~TraceLog();
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Runs `script` with the clock at time 0 when it starts; lines are written only meanwhile.
  void Record(const std::function<void()>& script);
  // Writes "<ms> text".
  void Write(const std::string& text);

 private:
  std::ostream& FOut;
  ScriptDesktop& FDesktop;
  uint64_t FStart = 0;
  bool FRecording = false;
};

// Wraps the published events of `root` and of every named component it owns, directly or
// through owned components, so that each call writes "<Component>.<Event> args..." before the
// handler bound to it (if any) runs. The sender is left out when it is the component itself.
// With `all`, the components without a name (the internal timers of components) are traced
// too, named by their owner and class: "Ticker1.<TTimer>.OnTimer".
class EventTracer {
 public:
  // Binds the tracers of what is there now.
  EventTracer(vcl::TComponent* root, TraceLog& log, bool all) : FRoot(root), FLog(log), FAll(all) { Bind(); }

  // Binds what is not traced yet: components made since the last call, and events whose
  // component has bound another handler (a component's own timer made or rebound on a press).
  void Bind();

 private:
  void BindTree(vcl::TComponent* component);
  void BindEvent(vcl::TComponent* component, const vcl::TPropInfo& event);

  vcl::TComponent* FRoot;
  TraceLog& FLog;
  bool FAll;
  // The tracing handler each event got, by the identity of its function: a handler the
  // component bound itself compares equal to it but is another function.
  std::map<std::pair<const vcl::TComponent*, const vcl::TPropInfo*>, std::shared_ptr<const void>> FBound;
};

}  // namespace vogform
