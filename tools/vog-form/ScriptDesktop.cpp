#include "ScriptDesktop.h"

namespace vogform {

using vcl::backend::WaitResult;

WaitResult ScriptDesktop::NextEvent(vcl::backend::Event& event, bool wait, uint64_t deadlineMs) {
  WaitResult result = HeadlessDesktop::NextEvent(event, wait, deadlineMs);
  if (result != WaitResult::Empty && result != WaitResult::Dry) return result;
  if (result == WaitResult::Empty && !FSettled) {
    FSettled = true;
    return result;
  }
  if (!OnQueueDry || !OnQueueDry()) return result;
  FSettled = false;
  // What ran may have started timers the caller's deadline does not know of: a wake makes the
  // loop look at its timers and ask again.
  event = {};
  event.Kind = vcl::backend::Event::Type::Wake;
  event.Screen = CursorPos();
  event.TimeMs = NowMs();
  return WaitResult::Event;
}

void ScriptDesktop::PlayWave(const std::string& name, const std::vector<uint8_t>& wave) {
  size_t played = Sounds().size();
  HeadlessDesktop::PlayWave(name, wave);
  if (Sounds().size() > played && OnSound) OnSound(Sounds().back());
}

void ScriptDesktop::OpenUrl(const std::string& url) {
  HeadlessDesktop::OpenUrl(url);
  if (OnUrl) OnUrl(url);
}

}  // namespace vogform
