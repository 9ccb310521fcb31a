// The trace of vog-form play: a log that stamps each line with the virtual time since the
// script started, and tracers bound to every published event of a form and what it owns.
#pragma once

#include <cstdint>
#include <functional>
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

// Wraps every published event of `root` and of every component it owns, directly or through
// owned components, so that each call writes "<Component>.<Event> args..." before the handler
// bound to it (if any) runs. The sender is left out when it is the component itself.
void BindTracers(vcl::TComponent* root, TraceLog& log);

}  // namespace vogform
