// The gallery's main form: every component of the pack in its typical uses, with a status
// line that shows the events as they arrive.
#pragma once

#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vogButton.h"
#include "vogButtonBox.h"
#include "vogImage.h"
#include "vogMonitorRes.h"
#include "vogScrollText.h"

namespace gallery {

class TGalleryForm : public vcl::TForm {
 public:
  explicit TGalleryForm(vcl::TComponent* owner);

  // The line at the bottom: the last event.
  vcl::TPanel* Status() const { return FStatus; }
  vog::TvogButton* RepeatButton() const { return FRepeat; }
  vog::TvogButtonBox* Menu() const { return FMenu; }
  // Also writes each event of the status line to standard output, one per line.
  void SetEchoEvents(bool value) { FEchoEvents = value; }
  int RepeatCount() const { return FRepeatCount; }

 private:
  vcl::TLabel* AddCaption(const std::string& text, int left, int top);
  vog::TvogButton* AddButton(const std::string& name, int left, int top, int width, int height);
  void Report(const std::string& event);
  void BuildRaised(int top);
  void BuildFlat(int top);
  void BuildSuperFlat(int top);
  void BuildGroup(int top);
  void BuildRepeat(int top);
  void BuildMenu();
  void BuildMarquee();
  void BuildTrackAndDial(int top);
  void ShowWorkArea(vcl::TObject* sender);

  vcl::TPanel* FStatus = nullptr;
  vog::TvogButton* FRepeat = nullptr;
  vog::TvogButtonBox* FMenu = nullptr;
  vog::TvogMonitorRes* FMonitors = nullptr;
  vcl::TLabel* FWorkArea = nullptr;
  vcl::TLabel* FRepeatLabel = nullptr;
  int FRepeatCount = 0;
  bool FEchoEvents = false;
};

}  // namespace gallery
