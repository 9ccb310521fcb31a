// Component streaming: form trees onto published properties and back.
#include <gtest/gtest.h>

#include "vcl/Classes.h"

using namespace vcl;

namespace {

VCL_ENUM(TShape, uint8_t, shCircle, shSquare, shTriangle)
VCL_ENUM(TFlag, uint8_t, flA, flB, flC)
VCL_SET(TFlags, TFlag)

const TTypeInfo& ShadeType() {
  return IdentIntegerType(
      "TShade",
      [](const std::string& s, int64_t& v) {
        if (SameText(s, "shDark")) return v = 0x101010, true;
        return false;
      },
      [](int64_t v, std::string& s) {
        if (v == 0x101010) return s = "shDark", true;
        return false;
      });
}

// A sub-object with its own properties and a binary block of its own.
class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)
 public:
  int32_t Width = 1;
  std::string Style;
  std::vector<uint8_t> Data;
  void DefineProperties(TFiler& filer) override {
    filer.DefineBinaryProperty(
        "Data", [this](const std::vector<uint8_t>& d) { Data = d; }, [this] { return Data; }, !Data.empty());
  }
};
VCL_CLASS_INFO(TPen) {
  b.Property("Width", &TPen::Width).Default(1);
  b.Property("Style", &TPen::Style);
}

class TPoint3 : public TCollectionItem {
  VCL_CLASS(TPoint3, TCollectionItem)
 public:
  explicit TPoint3(TCollection* c) : TCollectionItem(c) {}
  int32_t X = 0;
  TPen* GetPen() const { return const_cast<TPen*>(&Pen); }
  TPen Pen;
  TComponent* Buddy = nullptr;
};
VCL_CLASS_INFO(TPoint3) {
  b.Property("X", &TPoint3::X).Default(0);
  b.ReadOnly("Pen", &TPoint3::GetPen);
  b.Property("Buddy", &TPoint3::Buddy);
}

class TWidget : public TComponent {
  VCL_CLASS(TWidget, TComponent)
 public:
  explicit TWidget(TComponent* owner) : TComponent(owner), Points(TPoint3::StaticClass()) {}
  ~TWidget() override { ++Destroyed; }
  void Loaded() override {
    TComponent::Loaded();
    LoadedOrder.push_back(Name());
  }
  void SetParentComponent(TComponent* parent) override { Parent = parent; }
  TComponent* GetParentComponent() const override { return Parent; }
  bool HasParent() const override { return Parent != nullptr; }
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
    // Children are the widgets whose parent is this one.
    for (int i = 0; i < root->ComponentCount(); ++i) {
      auto* w = dynamic_cast<TWidget*>(root->Components(i));
      if (w && w->Parent == this) proc(w);
      if (this == root && w && !w->Parent) proc(w);
    }
  }
  TPen* GetPen() const { return const_cast<TPen*>(&Pen); }
  void SetPen(TPen* p) { Pen.Width = p->Width; }
  TCollection* GetPoints() const { return const_cast<TCollection*>(&Points); }

  int32_t Count = 5;
  uint8_t Level = 0;
  uint32_t Pause = 0;
  int32_t Shade = 0;
  TShape Shape = TShape::shCircle;
  TFlags Flags;
  bool Active = true;
  double Ratio = 0;
  std::string Caption;
  TWidget* Buddy = nullptr;
  TNotifyEvent OnPing;
  TPen Pen;
  TCollection Points;
  TComponent* Parent = nullptr;
  static inline int Destroyed = 0;
  static inline std::vector<std::string> LoadedOrder;
};
VCL_CLASS_INFO(TWidget) {
  b.Property("Count", &TWidget::Count).Default(5);
  b.Property("Level", &TWidget::Level).Default(0);
  b.Property("Pause", &TWidget::Pause).Default(0);
  b.Property("Shade", &TWidget::Shade).Type(ShadeType()).Default(0);
  b.Property("Shape", &TWidget::Shape).Default(TShape::shCircle);
  b.Property("Flags", &TWidget::Flags).Default(TFlags{});
  b.Property("Active", &TWidget::Active).Default(true);
  b.Property("Ratio", &TWidget::Ratio);
  b.Property("Caption", &TWidget::Caption).Type(StringType("TCaption"));
  b.Property("Buddy", &TWidget::Buddy);
  b.Property("Pen", &TWidget::GetPen, &TWidget::SetPen);
  b.ReadOnly("Points", &TWidget::GetPoints);
  b.Property("OnPing", &TWidget::OnPing);
}

class TTestForm : public TWidget {
  VCL_CLASS(TTestForm, TWidget)
 public:
  using TWidget::TWidget;
  void Ping(TObject*) { ++Pings; }
  int Pings = 0;
};
VCL_CLASS_INFO(TTestForm) { b.Method("Ping", &TTestForm::Ping); }

class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TWidget::StaticClass(), &TTestForm::StaticClass()});
    TWidget::Destroyed = 0;
    TWidget::LoadedOrder.clear();
  }
  void TearDown() override {
    UnRegisterClass(TWidget::StaticClass());
    UnRegisterClass(TTestForm::StaticClass());
  }
};

const char* kEveryKind = R"(object Form1: TTestForm
  Count = 7
  Caption = 'It''s '#228' a'#13#10 +
    'test'
  object W1: TWidget
    Shade = shDark
    Shape = shTriangle
    Flags = [flA,  flC]
    Active = False
    Ratio = 1.5
    Buddy = W2
    OnPing = Ping
    Pen.Width = 3
    Pen.Data = {0102FF}
    Points = <
      item
        X = 4
        Pen.Style = 'dash'
      end
      item
      end>
    object W3: TWidget
      Buddy = Owner
    end
  end
  object W2: TWidget
    Shade = 12
  end
end
)";

TEST_F(StreamingTest, EveryValueKindLoads) {
  auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(kEveryKind)));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Count, 7);
  EXPECT_EQ(form->Caption, "It's \xC3\xA4 a\r\ntest");
  auto* w1 = static_cast<TWidget*>(form->FindComponent("W1"));
  auto* w2 = static_cast<TWidget*>(form->FindComponent("W2"));
  auto* w3 = static_cast<TWidget*>(form->FindComponent("W3"));
  ASSERT_TRUE(w1 && w2 && w3);
  EXPECT_EQ(w1->Shade, 0x101010);
  EXPECT_EQ(w2->Shade, 12);
  EXPECT_EQ(w1->Shape, TShape::shTriangle);
  EXPECT_EQ(w1->Flags, (TFlags{TFlag::flA, TFlag::flC}));
  EXPECT_FALSE(w1->Active);
  EXPECT_DOUBLE_EQ(w1->Ratio, 1.5);
  EXPECT_EQ(w1->Buddy, w2);  // a reference forward in the file
  EXPECT_EQ(w3->Buddy, form);
  EXPECT_EQ(w3->Parent, w1);
  EXPECT_EQ(w1->Pen.Width, 3);
  EXPECT_EQ(w1->Pen.Data, (std::vector<uint8_t>{1, 2, 0xFF}));
  ASSERT_EQ(w1->Points.Count(), 2);
  auto* p0 = static_cast<TPoint3*>(w1->Points.Items(0));
  EXPECT_EQ(p0->X, 4);
  EXPECT_EQ(p0->Pen.Style, "dash");
  w1->OnPing(w1);
  EXPECT_EQ(form->Pings, 1);
  EXPECT_EQ(TWidget::LoadedOrder, (std::vector<std::string>{"Form1", "W1", "W3", "W2"}));
  EXPECT_FALSE(w1->IsLoading());
  form->Free();
}

TEST_F(StreamingTest, WritingWhatWasReadGivesTheSameText) {
  auto* form = ReadComponent(ParseFormText(kEveryKind));
  std::string text = ComponentToText(form);
  auto* again = ReadComponent(ParseFormText(text));
  EXPECT_EQ(ComponentToText(again), text);
  // Defaults are left out; values equal to them are not written.
  EXPECT_EQ(text.find("Active = True"), std::string::npos);
  EXPECT_NE(text.find("Active = False"), std::string::npos);
  EXPECT_NE(text.find("Shade = shDark"), std::string::npos);
  EXPECT_NE(text.find("Buddy = Owner"), std::string::npos);
  EXPECT_NE(text.find("OnPing = Ping"), std::string::npos);
  form->Free();
  again->Free();
}

struct BadCase {
  const char* Property;
  const char* Expected;  // part of the message
};

TEST_F(StreamingTest, BadValuesNameTheLineAndPropertyAndFreeWhatWasCreated) {
  const BadCase cases[] = {
      {"Shape = shHexagon", "Line 5: Error reading Form1.W1.Shape: Invalid property value: shHexagon"},
      {"Count = 'seven'", "Line 5: Error reading Form1.W1.Count: Invalid property value: a string"},
      {"Flags = [flA, flZ]", "Line 5: Error reading Form1.W1.Flags"},
      {"Active = 1", "Line 5: Error reading Form1.W1.Active"},
      {"Buddy = Nobody", "Line 5: Error reading Form1.W1.Buddy: Unresolved reference to Nobody"},
      {"OnPing = Missing", "Line 5: Error reading Form1.W1.OnPing: Method Missing not found"},
      {"Colour = 3", "Line 5: Error reading Form1.W1.Colour: Property does not exist"},
      {"Pen.Nib = 3", "Line 5: Error reading Form1.W1.Pen.Nib: Property does not exist"},
      {"Points = <\n item\n X = 'a'\n end>", "Line 7: Error reading Form1.W1.Points[0].X"},
  };
  for (const auto& c : cases) {
    std::string text = std::string("object Form1: TTestForm\n  object W0: TWidget\n  end\n  object W1: TWidget\n") +
                       "    " + c.Property + "\n  end\nend\n";
    // The property sits on line 5; collection items below it.
    TWidget::Destroyed = 0;
    try {
      ReadComponent(ParseFormText(text))->Free();
      ADD_FAILURE() << c.Property;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.Message()).find(c.Expected), std::string::npos) << e.Message();
    }
    EXPECT_EQ(TWidget::Destroyed, 3) << c.Property;  // form, W0 and W1 were all freed
  }
}

TEST_F(StreamingTest, AFailedLoadIntoAnExistingRootKeepsWhatWasSet) {
  TTestForm form(nullptr);
  const char* text = "object Form1: TTestForm\n  Count = 9\n  object W1: TWidget\n    Shape = bad\n  end\nend\n";
  EXPECT_THROW(ReadComponent(ParseFormText(text), &form), EReadError);
  EXPECT_EQ(form.Count, 9);
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_FALSE(form.IsLoading());
}

TEST_F(StreamingTest, UnknownPropertiesCanBeSkippedByAHandler) {
  const char* text = "object Form1: TTestForm\n  Future = 1\n  Count = 2\nend\n";
  std::vector<std::string> skipped;
  TReadOptions options;
  options.OnPropertyNotFound = [&](TPersistent*, const std::string& path, int line) {
    skipped.push_back(path + "@" + std::to_string(line));
    return true;
  };
  auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(text), nullptr, nullptr, options));
  EXPECT_EQ(form->Count, 2);
  EXPECT_EQ(skipped, (std::vector<std::string>{"Form1.Future@2"}));
  form->Free();
}

// An integer is never cut to the width of its property: a value outside the type is an
// error naming the line, or skipped when the caller's handler says so.
TEST_F(StreamingTest, IntegersOutsideThePropertysTypeAreErrorsOrSkipped) {
  const struct {
    const char* property;
    const char* message;  // after "Line 2: Error reading Form1."
  } cases[] = {
      {"Tag = 4294967297", "Tag: Invalid property value: 4294967297 is out of the range of Integer (-2147483648..2147483647)"},
      {"Level = 256", "Level: Invalid property value: 256 is out of the range of Byte (0..255)"},
      {"Pause = -1", "Pause: Invalid property value: -1 is out of the range of Cardinal (0..4294967295)"},
      {"Left = 65536", "Left: Invalid property value: 65536 is out of the range of a design position (-32768..65535)"},
      {"Top = -32769", "Top: Invalid property value: -32769 is out of the range of a design position (-32768..65535)"},
  };
  for (const auto& c : cases) {
    std::string text = std::string("object Form1: TTestForm\n  ") + c.property + "\n  Count = 2\nend\n";
    try {
      ReadComponent(ParseFormText(text))->Free();
      ADD_FAILURE() << c.property;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), std::string("Line 2: Error reading Form1.") + c.message);
    }
    std::vector<std::string> skipped;
    TReadOptions options;
    options.OnValueOutOfRange = [&](TPersistent*, const std::string& path, int line, const std::string& message) {
      skipped.push_back(Format("%s@%d: %s", path.c_str(), line, message.c_str()));
      return true;
    };
    auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(text), nullptr, nullptr, options));
    EXPECT_EQ(skipped, (std::vector<std::string>{"Form1." + std::string(c.message).replace(std::string(c.message).find(':'), 1, "@2:")}));
    EXPECT_EQ(form->Tag(), 0);
    EXPECT_EQ(form->Level, 0);
    EXPECT_EQ(form->Pause, 0u);
    EXPECT_EQ(form->DesignInfo(), 0);
    EXPECT_EQ(form->Count, 2);
    form->Free();
  }
  // The ends of each range fit.
  auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(
      "object Form1: TTestForm\n  Tag = -2147483648\n  Level = 255\n  Pause = 4294967295\n"
      "  Left = 65535\n  Top = -32768\nend\n")));
  EXPECT_EQ(form->Tag(), INT32_MIN);
  EXPECT_EQ(form->Level, 255);
  EXPECT_EQ(form->Pause, UINT32_MAX);
  EXPECT_EQ(form->DesignInfo(), int32_t(0x8000FFFFu));
  form->Free();
}

// Each object keeps the keyword and the [n] position the file gave it.
TEST_F(StreamingTest, ObjectKindsAndPositionsAreWrittenAsTheyWereRead) {
  const char* text = R"(inherited Form1: TTestForm
  Points = <>
  inherited W1: TWidget [0]
    Points = <>
    object W3: TWidget [2]
      Points = <>
    end
  end
  inline W2: TWidget
    Points = <>
  end
end
)";
  TComponent* form = ReadComponent(ParseFormText(text));
  EXPECT_EQ(ComponentToText(form), text);
  EXPECT_EQ(WriteFormText(ParseFormBinary(WriteFormBinary(WriteComponent(form)))), text);
  form->Free();
}

// Reading a collection again frees the items read before; what they referred to is forgotten.
TEST_F(StreamingTest, ReferencesOfObjectsFreedWhileReadingAreDropped) {
  const char* text = R"(object Form1: TTestForm
  Points = <
    item
      Buddy = W1
    end>
  Points = <
    item
    end>
  object W1: TWidget
  end
end
)";
  auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(text)));
  ASSERT_EQ(form->Points.Count(), 1);
  EXPECT_EQ(static_cast<TPoint3*>(form->Points.Items(0))->Buddy, nullptr);
  form->Free();
}

// Once an object has gone during a read, the reader tracks by address what it still holds:
// references read later resolve, and a failure frees every component it created once.
TEST_F(StreamingTest, AfterAnObjectGoesWhileReadingLaterReferencesResolveAndAFailureFreesEachOnce) {
  const std::string head = R"(object Form1: TTestForm
  Points = <
    item
      Buddy = W0
    end>
  Points = <
    item
      Buddy = W1
    end>
  object W0: TWidget
  end
  object W1: TWidget
  end
)";
  auto* form = static_cast<TTestForm*>(ReadComponent(ParseFormText(head + "end\n")));
  ASSERT_EQ(form->Points.Count(), 1);
  EXPECT_EQ(static_cast<TPoint3*>(form->Points.Items(0))->Buddy, form->FindComponent("W1"));
  form->Free();

  TWidget::Destroyed = 0;
  EXPECT_THROW(ReadComponent(ParseFormText(head + "  object W2: TWidget\n    Shape = bad\n  end\nend\n")),
               EReadError);
  EXPECT_EQ(TWidget::Destroyed, 4);  // the form, W0, W1 and W2

  TTestForm existing(nullptr);
  TWidget::Destroyed = 0;
  EXPECT_THROW(ReadComponent(ParseFormText(head + "  object W2: TWidget\n    Shape = bad\n  end\nend\n"), &existing),
               EReadError);
  EXPECT_EQ(TWidget::Destroyed, 3);
  EXPECT_EQ(existing.ComponentCount(), 0);
  EXPECT_FALSE(existing.IsLoading());
}

TEST_F(StreamingTest, UnknownClassesAreErrors) {
  EXPECT_THROW(ReadComponent(ParseFormText("object X: TNoSuchForm\nend\n")), EClassNotFound);
  EXPECT_THROW(ReadComponent(ParseFormText("object F: TTestForm\n  object X: TNoSuch\n  end\nend\n")), EClassNotFound);
  EXPECT_EQ(TWidget::Destroyed, 1);
}

}  // namespace
