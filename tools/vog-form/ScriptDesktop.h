// The headless desktop as vog-form runs it: it reports every sound played and URL opened as it
// happens, and asks for more script when its queue runs dry, so that a script feeds every message
// loop that asks for input, a modal dialog's or a loop pumping ProcessMessages as well as the main
// one. A loop that waits is fed at once; a loop that only polls hears "empty" once after the input
// of each command, so that it can look at its own state between two commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessDesktop.h"

namespace vogform {

class ScriptDesktop : public vcl::backend::HeadlessDesktop {
 public:
  std::function<void(const vcl::backend::PlayedSound&)> OnSound;
  std::function<void(const std::string& url)> OnUrl;
  // Asked when no input is queued and no timer is due; returns whether it ran anything, after
  // which the queue is looked at again.
  std::function<bool()> OnQueueDry;

  vcl::backend::WaitResult NextEvent(vcl::backend::Event& event, bool wait, uint64_t deadlineMs) override;
  void PlayWave(const std::string& name, const std::vector<uint8_t>& wave) override;
  void OpenUrl(const std::string& url) override;

 private:
  bool FSettled = true;  // "empty" was answered since the script was last asked
};

}  // namespace vogform
