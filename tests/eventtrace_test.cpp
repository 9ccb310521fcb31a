// Tracing event calls through the RTTI: any event type wraps a handler so that a tracer hears
// each call's arguments as text first, and the handler bound before still runs and still is
// the handler as far as comparisons and the form writer can tell.
#include <gtest/gtest.h>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

using namespace vcl;

namespace {

using TProbeEvent = TEvent<TObject*, std::string, double, char, uint8_t, int64_t&>;
VCL_EVENT_TYPE(TProbeEvent, "Sender, Text, Ratio, Key, Count, Total")

class TTracedOwner : public TComponent {
  VCL_CLASS(TTracedOwner, TComponent)
 public:
  using TComponent::TComponent;
  void Clicked(TObject*) { ++Clicks; }
  TNotifyEvent OnClick;
  int Clicks = 0;
};
VCL_CLASS_INFO(TTracedOwner) {
  b.Property("OnClick", &TTracedOwner::OnClick);
  b.Method("Clicked", &TTracedOwner::Clicked);
}

std::vector<std::string> Texts(const std::vector<TEventArgument>& arguments) {
  std::vector<std::string> texts;
  for (auto& a : arguments) texts.push_back(a.Text);
  return texts;
}

// Wraps `handler` with the tracer of its event type and records what the tracer heard.
template <class Event>
Event Traced(const Event& handler, std::vector<std::vector<std::string>>& heard, std::vector<std::string>* order = nullptr) {
  const TTypeInfo& type = VclEventTypeInfo(static_cast<Event*>(nullptr));
  return Event::FromMethod(type.TraceMethod(handler.Method(), [&heard, order](const std::vector<TEventArgument>& a) {
    heard.push_back(Texts(a));
    if (order) order->push_back("trace");
  }));
}

TEST(EventTraceTest, TheTracerHearsTheArgumentsThenTheBoundHandlerRuns) {
  TTracedOwner owner(nullptr);
  owner.SetName("Box");
  std::vector<std::string> order;
  std::vector<std::vector<std::string>> heard;
  TMouseEvent handler = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    EXPECT_EQ(sender, &owner);
    EXPECT_EQ(button, TMouseButton::mbRight);
    EXPECT_EQ(shift, (TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssDouble}));
    EXPECT_EQ(x + y, -1);
    order.push_back("handler");
  };
  TMouseEvent traced = Traced(handler, heard, &order);
  // Set elements in declaration order, whatever order they were given in.
  traced(&owner, TMouseButton::mbRight, TShiftState{TShiftStateItem::ssDouble, TShiftStateItem::ssShift}, 3, -4);
  EXPECT_EQ(order, (std::vector<std::string>{"trace", "handler"}));
  EXPECT_EQ(heard, (std::vector<std::vector<std::string>>{{"Box", "mbRight", "[ssShift, ssDouble]", "3", "-4"}}));
}

TEST(EventTraceTest, ArgumentsReadAsFormFilesWriteValues) {
  TTracedOwner unnamed(nullptr);
  TBits bits;
  std::vector<std::vector<std::string>> heard;
  TProbeEvent handler = [](TObject*, std::string, double, char, uint8_t, int64_t& total) { total = 7; };
  TProbeEvent traced = Traced(handler, heard);
  int64_t total = -2;
  traced(&unnamed, "It's\t", 0.1, '\'', 200, total);
  traced(nullptr, "", -2.5e-7, '\r', 0, total);
  traced(&bits, "\xC3\xA9", 3, char(0xE9), 1, total);
  EXPECT_EQ(total, 7);  // a reference argument still reaches the handler
  std::vector<std::vector<std::string>> expected = {
      {"TTracedOwner", "'It''s'#9", "0.1", "''''", "200", "-2"},
      {"nil", "''", "-2.5e-07", "#13", "0", "7"},
      {"TBits", "#233", "3", "#233", "1", "7"},
  };
  EXPECT_EQ(heard, expected);
}

TEST(EventTraceTest, ReferenceArgumentsShowTheValueTheHandlerIsGiven) {
  std::vector<std::vector<std::string>> heard;
  TCloseEvent close = Traced(TCloseEvent([](TObject*, TCloseAction& action) { action = TCloseAction::caFree; }), heard);
  TCloseAction action = TCloseAction::caHide;
  close(nullptr, action);
  EXPECT_EQ(action, TCloseAction::caFree);
  bool canClose = true;
  Traced(TCloseQueryEvent(), heard)(nullptr, canClose);
  EXPECT_EQ(heard, (std::vector<std::vector<std::string>>{{"nil", "caHide"}, {"nil", "True"}}));
}

TEST(EventTraceTest, ATracedHandlerKeepsItsIdentityAndTheWriterStillNamesIt) {
  TTracedOwner owner(nullptr);
  owner.SetName("Owner1");
  owner.OnClick = Bind(&owner, &TTracedOwner::Clicked);
  const TPropInfo* event = GetPropInfo(&owner, "OnClick");
  int traces = 0;
  TMethod original = event->GetMethod(&owner);
  event->SetMethod(&owner, event->Type->TraceMethod(original, [&](const std::vector<TEventArgument>&) { ++traces; }));
  EXPECT_TRUE(owner.OnClick == Bind(&owner, &TTracedOwner::Clicked));
  owner.OnClick(&owner);
  EXPECT_EQ(traces, 1);
  EXPECT_EQ(owner.Clicks, 1);
  EXPECT_NE(ComponentToText(&owner).find("OnClick = Clicked"), std::string::npos);
}

TEST(EventTraceTest, AnUnassignedHandlerOnlyTracesAndAnotherSignatureIsRefused) {
  std::vector<std::vector<std::string>> heard;
  TNotifyEvent traced = Traced(TNotifyEvent(), heard);
  EXPECT_TRUE(bool(traced));
  traced(nullptr);
  EXPECT_EQ(heard.size(), 1u);
  TMouseEvent mouse = [](TObject*, TMouseButton, TShiftState, int, int) {};
  auto ignore = [](const std::vector<TEventArgument>&) {};
  EXPECT_THROW(TypeInfoFor<TNotifyEvent>().TraceMethod(mouse.Method(), ignore), EConvertError);
}

}  // namespace
