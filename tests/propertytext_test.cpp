// Form-file text outside a form file: single values read on their own, strings quoted as the
// writer quotes them, and properties set at run time from value text through the reader.
#include <gtest/gtest.h>

#include "vcl/Classes.h"

using namespace vcl;

namespace {

VCL_ENUM(TTint, uint8_t, tnPlain, tnWarm, tnCold)
VCL_ENUM(TCorner, uint8_t, coTopLeft, coTopRight, coBottomLeft)
VCL_SET(TCorners, TCorner)

class TNib : public TPersistent {
  VCL_CLASS(TNib, TPersistent)
 public:
  int32_t Width = 1;
};
VCL_CLASS_INFO(TNib) { b.Property("Width", &TNib::Width).Default(1); }

class TGadget : public TComponent {
  VCL_CLASS(TGadget, TComponent)
 public:
  using TComponent::TComponent;
  TNib* GetNib() const { return const_cast<TNib*>(&Nib); }
  std::string Caption;
  TTint Tint = TTint::tnPlain;
  TCorners Corners;
  TGadget* Buddy = nullptr;
  TNotifyEvent OnPing;
  TNib Nib;
};
VCL_CLASS_INFO(TGadget) {
  b.Property("Caption", &TGadget::Caption);
  b.Property("Tint", &TGadget::Tint).Default(TTint::tnPlain);
  b.Property("Corners", &TGadget::Corners).Default(TCorners{});
  b.Property("Buddy", &TGadget::Buddy);
  b.Property("OnPing", &TGadget::OnPing);
  b.ReadOnly("Nib", &TGadget::GetNib);
}

class TGadgetForm : public TGadget {
  VCL_CLASS(TGadgetForm, TGadget)
 public:
  using TGadget::TGadget;
  void Ping(TObject*) { ++Pings; }
  int Pings = 0;
};
VCL_CLASS_INFO(TGadgetForm) { b.Method("Ping", &TGadgetForm::Ping); }

TEST(FormValueTextTest, StringsAreQuotedOnOneLineAsTheWriterQuotesThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "''"},
      {"It's", "'It''s'"},
      {"a\tb", "'a'#9'b'"},
      {"\r\n", "#13#10"},
      {"caf\xC3\xA9", "'caf'#233"},
      {"\xF0\x9F\x98\x80", "#55357#56832"},   // outside the BMP: a UTF-16 pair
      {std::string(70, 'x'), "'" + std::string(70, 'x') + "'"},  // no wrapping
  };
  for (auto& [text, literal] : cases) {
    EXPECT_EQ(FormStringLiteral(text), literal);
    TFormValue back = ParseFormValue(literal);
    EXPECT_EQ(back.kind, TFormValue::Kind::String);
    EXPECT_EQ(back.Text(), text);
  }
}

TEST(FormValueTextTest, ALoneValueReadsAsInAFormAndErrorsCountFromTheGivenLine) {
  TFormValue set = ParseFormValue("[coTopLeft, coBottomLeft]");
  EXPECT_EQ(set.kind, TFormValue::Kind::Set);
  EXPECT_EQ(set.Names(), (std::vector<std::string>{"coTopLeft", "coBottomLeft"}));
  EXPECT_EQ(ParseFormValue("$FF").Int, 255);
  EXPECT_EQ(ParseFormValue("Owner.Buddy").Text(), "Owner.Buddy");
  EXPECT_EQ(ParseFormValue("nil").kind, TFormValue::Kind::Nil);
  const std::pair<const char*, const char*> errors[] = {
      {"", "Line 7: Value expected but end of file found"},
      {"tnWarm tnCold", "Line 7: End of value expected but 'tnCold' found"},
      {"'open", "Line 7: Unterminated string"},
      {"(1\n 2", "Line 8: Value expected but end of file found"},
      {"end", "Line 7: Value expected but 'end' found"},
  };
  for (auto& [text, message] : errors) {
    try {
      ParseFormValue(text, 7);
      ADD_FAILURE() << text;
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

class SetPropertyFromTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TGadgetForm(nullptr);
    Form->SetName("Form1");
    Box = new TGadget(Form);
    Box->SetName("Box");
    Inner = new TGadget(Box);  // owned through an owned component
    Inner->SetName("Inner");
  }
  void TearDown() override { Form->Free(); }
  TGadgetForm* Form = nullptr;
  TGadget* Box = nullptr;
  TGadget* Inner = nullptr;
};

TEST_F(SetPropertyFromTextTest, PathsReachTheRootOwnedComponentsAndSubObjects) {
  SetPropertyFromText(Form, "Form1.Caption", "'Hi'#33");
  SetPropertyFromText(Form, "box.Tint", "tnCold");  // names compare without regard to case
  SetPropertyFromText(Form, "Box.Inner.Corners", "[coTopRight, coTopLeft]");
  SetPropertyFromText(Form, "Box.Nib.Width", "4");
  EXPECT_EQ(Form->Caption, "Hi!");
  EXPECT_EQ(Box->Tint, TTint::tnCold);
  EXPECT_EQ(Inner->Corners, (TCorners{TCorner::coTopLeft, TCorner::coTopRight}));
  EXPECT_EQ(Box->Nib.Width, 4);
}

TEST_F(SetPropertyFromTextTest, ReferencesAndEventsResolveAgainstTheRoot) {
  SetPropertyFromText(Form, "Box.Buddy", "Box");
  EXPECT_EQ(Box->Buddy, Box);
  SetPropertyFromText(Form, "Box.Buddy", "Box.Inner");
  EXPECT_EQ(Box->Buddy, Inner);
  SetPropertyFromText(Form, "Box.Buddy", "nil");
  EXPECT_EQ(Box->Buddy, nullptr);
  SetPropertyFromText(Form, "Box.OnPing", "Ping");
  Box->OnPing(Box);
  EXPECT_EQ(Form->Pings, 1);
}

TEST_F(SetPropertyFromTextTest, BadInputRaisesNamingTheLineAndChangesNothing) {
  Box->Caption = "kept";
  Box->Tint = TTint::tnWarm;
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"Nobody.Caption", "'x'"}, "Line 3: Error setting Nobody.Caption: Component Nobody not found"},
      {{"Box", "'x'"}, "Line 3: Error setting Box: Property name expected"},
      {{"Box.Colour", "'x'"}, "Line 3: Error setting Box.Colour: Property does not exist"},
      {{"Box.Caption", "12"}, "Line 3: Error setting Box.Caption: Invalid property value: an integer"},
      {{"Box.Tint", "tnHot"}, "Line 3: Error setting Box.Tint: Invalid property value: tnHot is not a TTint"},
      {{"Box.Buddy", "Inner"}, "Line 3: Error setting Box.Buddy: Unresolved reference to Inner"},
      {{"Box.OnPing", "Pong"}, "Line 3: Error setting Box.OnPing: Method Pong not found in TGadgetForm"},
      {{"Box.Caption", "'open"}, "Line 3: Unterminated string"},
  };
  for (auto& [input, message] : cases) {
    SCOPED_TRACE(input.first);
    try {
      SetPropertyFromText(Form, input.first, input.second, 3);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
  EXPECT_EQ(Box->Caption, "kept");
  EXPECT_EQ(Box->Tint, TTint::tnWarm);
  EXPECT_EQ(Box->Buddy, nullptr);
  EXPECT_FALSE(Box->OnPing);
}

}  // namespace
