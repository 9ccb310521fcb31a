// The design-time interfaces: editor registration and choice, the editors of a selection,
// the standard property editors' text and errors, and the default component editor.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/DesktopFixture.h"
#include "vcl/Controls.h"
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

VCL_ENUM(TTint, uint8_t, tnPlain, tnWarm, tnCold)
VCL_ENUM(TCorner, uint8_t, coTopLeft, coTopRight, coBottomLeft)
VCL_SET(TCorners, TCorner)

class TNib : public TPersistent {
  VCL_CLASS(TNib, TPersistent)
 public:
  int32_t Width = 1;
  TTint Tint = TTint::tnPlain;
};
VCL_CLASS_INFO(TNib) {
  b.Property("Width", &TNib::Width).Default(1);
  b.Property("Tint", &TNib::Tint).Default(TTint::tnPlain);
}

class TGadget : public TComponent {
  VCL_CLASS(TGadget, TComponent)
 public:
  using TComponent::TComponent;
  TNib* GetNib() const { return const_cast<TNib*>(&Nib); }
  TStrings* GetItems() const { return const_cast<TStringList*>(&Items); }
  TPicture* GetPicture() const { return const_cast<TPicture*>(&Picture); }
  void SetPicture(TPicture* value) { Picture.Assign(value); }
  TCollection* GetThings() const { return const_cast<TCollection*>(&Things); }
  TFont* GetFont() const { return const_cast<TFont*>(&Font); }
  void SetFont(TFont* value) { Font.Assign(value); }
  int32_t Width = 0;
  uint16_t Angle = 1;
  TColor Color = clBtnFace;
  TCursor Cursor = crDefault;
  TTint Tint = TTint::tnPlain;
  TCorners Corners;
  double Ratio = 0;
  float Scale = 0;
  bool Active = false;
  std::string Caption;
  std::string FileName;
  std::string Mark;
  TGadget* Buddy = nullptr;
  TNotifyEvent OnPing;
  TNotifyEvent OnClick;
  TNib Nib;
  TStringList Items;
  TPicture Picture;
  TCollection Things{TCollectionItem::StaticClass()};
  TFont Font;
};
VCL_CLASS_INFO(TGadget) {
  b.Property("Width", &TGadget::Width);
  b.Property("Angle", &TGadget::Angle).Type(SubrangeType("TTestAngle", 1, 360));
  b.Property("Color", &TGadget::Color).Type(ColorType());
  b.Property("Cursor", &TGadget::Cursor).Type(CursorType());
  b.Property("Tint", &TGadget::Tint);
  b.Property("Corners", &TGadget::Corners);
  b.Property("Ratio", &TGadget::Ratio);
  b.Property("Scale", &TGadget::Scale);
  b.Property("Active", &TGadget::Active);
  b.Property("Caption", &TGadget::Caption).Type(CaptionType());
  b.Property("FileName", &TGadget::FileName).Type(StringType("TFileName"));
  b.Property("Mark", &TGadget::Mark).Type(StringType("Char"));
  b.Property("Buddy", &TGadget::Buddy);
  b.ReadOnly("Nib", &TGadget::GetNib);
  b.ReadOnly("Items", &TGadget::GetItems);
  b.Property("Picture", &TGadget::GetPicture, &TGadget::SetPicture);
  b.ReadOnly("Things", &TGadget::GetThings);
  b.Property("Font", &TGadget::GetFont, &TGadget::SetFont);
  b.Property("OnPing", &TGadget::OnPing);
  b.Property("OnClick", &TGadget::OnClick);
}

// A gadget with more events, so that the default editor has a choice.
class TChanger : public TGadget {
  VCL_CLASS(TChanger, TGadget)
 public:
  using TGadget::TGadget;
  TNotifyEvent OnChange;
  TNotifyEvent OnCreate;
  int32_t Extra = 0;
};
VCL_CLASS_INFO(TChanger) {
  b.Property("OnChange", &TChanger::OnChange);
  b.Property("Extra", &TChanger::Extra);
}

class TCreator : public TChanger {
  VCL_CLASS(TCreator, TChanger)
 public:
  using TChanger::TChanger;
};
VCL_CLASS_INFO(TCreator) { b.Property("OnCreate", &TCreator::OnCreate); }

class TPinger : public TComponent {
  VCL_CLASS(TPinger, TComponent)
 public:
  using TComponent::TComponent;
  TNotifyEvent OnPing;
  TNotifyEvent OnPong;
};
VCL_CLASS_INFO(TPinger) {
  b.Property("OnPing", &TPinger::OnPing);
  b.Property("OnPong", &TPinger::OnPong);
}

// The root of the form under design, with one compiled handler.
class TTestForm : public TComponent {
  VCL_CLASS(TTestForm, TComponent)
 public:
  using TComponent::TComponent;
  void Ping(TObject*) { ++Pings; }
  int Pings = 0;
};
VCL_CLASS_INFO(TTestForm) { b.Method("Ping", &TTestForm::Ping); }

// A designer that records what the editors ask of it.
class TTestDesigner : public IFormDesigner {
 public:
  TTestDesigner() = default;
  // Records the input it is offered and takes what TakeMessage says.
  bool IsDesignMsg(TControl* sender, TMessage& message) override {
    Offered.push_back({sender, message.Msg});
    return TakeMessage && TakeMessage(message.Msg);
  }
  void Modified() override { ++Modifications; }
  void Notification(TComponent*, TOperation) override {}
  TComponent* GetRoot() override { return Root; }
  void SelectComponent(TPersistent* instance) override { Selection = {instance ? instance : Root}; }
  TDesignerSelections GetSelections() override { return Selection; }
  void SetSelections(const TDesignerSelections& selections) override { Selection = selections; }
  TComponent* CreateComponent(const TMetaClass& cls, TComponent*, int, int, int, int) override {
    auto* c = static_cast<TComponent*>(cls.Factory(Root));
    c->SetName(UniqueName(cls.Name));
    return c;
  }
  void ShowMethod(const std::string& name) override { Shown.push_back(name); }
  void ShowCollectionEditor(TPersistent*, TCollection*, const std::string& name) override {
    Shown.push_back("collection " + name);
  }
  TComponent* Root = nullptr;
  std::vector<std::pair<TControl*, uint32_t>> Offered;
  std::function<bool(uint32_t)> TakeMessage;
  int Modifications = 0;
  TDesignerSelections Selection;
  std::vector<std::string> Shown;
};

HMODULE TestModule() { return ModuleOfAddress(reinterpret_cast<const void*>(&TestModule)); }

class DesignTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TTestForm(nullptr);
    Form->SetName("Form1");
    Gadget = new TGadget(Form);
    Gadget->SetName("Gadget1");
    Other = new TGadget(Form);
    Other->SetName("Gadget2");
    Designer.Root = Form;
  }
  void TearDown() override {
    UnregisterModuleEditors(TestModule());
    Application->OnModalBegin = nullptr;
    Form->Free();
    DesktopTest::TearDown();
  }
  // Runs the property's Edit with `act` done to the modal window it shows.
  void EditIn(const char* property, const std::function<void(TCustomForm&)>& act) {
    int shown = 0;
    Application->OnModalBegin = [&](TObject* sender) {
      if (auto* form = dynamic_cast<TCustomForm*>(sender)) {
        ++shown;
        act(*form);
      }
    };
    Editor(property)->Edit();
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(shown, 1);
  }
  template <class C>
  static C* Find(TCustomForm& form, const char* name) {
    auto* control = dynamic_cast<C*>(form.FindComponent(name));
    EXPECT_TRUE(control) << name;
    return control;
  }
  // The editors of the selection by property name.
  std::map<std::string, std::unique_ptr<TPropertyEditor>> Editors(const TDesignerSelections& selection,
                                                                  TTypeKinds filter = tkAny) {
    std::map<std::string, std::unique_ptr<TPropertyEditor>> editors;
    GetPropertyEditors(selection, &Designer, [&](std::unique_ptr<TPropertyEditor> e) {
      std::string name = e->GetName();
      editors[name] = std::move(e);
    }, filter);
    return editors;
  }
  std::unique_ptr<TPropertyEditor> Editor(const std::string& name) { return std::move(Editors({Gadget})[name]); }

  TTestForm* Form = nullptr;
  TGadget* Gadget = nullptr;
  TGadget* Other = nullptr;
  TTestDesigner Designer;
};

// Editor classes that only differ by identity, for the registration rules.
template <int N>
class TMarkedProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
};
// A file-name editor as design packages register it: one component at a time.
class TSingleFileProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override {
    return {TPropertyAttribute::paDialog, TPropertyAttribute::paRevertable};
  }
};

TEST(PropertyAttributesTest, KeepTheFrameworksBitOrder) {
  EXPECT_EQ((TPropertyAttributes{TPropertyAttribute::paDialog, TPropertyAttribute::paRevertable}).Bits(), 132u);
  EXPECT_EQ((TPropertyAttributes{TPropertyAttribute::paValueList, TPropertyAttribute::paReadOnly}).Bits(), 65u);
}

TEST_F(DesignTest, TheMostSpecificRegistrationWinsAndALaterOneAmongEquals) {
  const TTypeInfo& fileName = StringType("TFileName");
  const TTypeInfo& nib = TypeInfoFor<TNib*>();
  const TTypeInfo& persistent = TypeInfoFor<TPersistent*>();
  struct Registration {
    const TTypeInfo* Type;
    const TMetaClass* Class;
    const char* Name;
    TPropertyEditorClass Editor;
  };
  struct Case {
    const char* What;
    std::vector<Registration> Registrations;  // in order
    const char* Property;
    const TComponent* Instance;
    TPropertyEditorClass Expected;
  };
  const TMetaClass* gadget = &TGadget::StaticClass();
  const TMetaClass* changer = &TChanger::StaticClass();
  TChanger* changerInstance = new TChanger(Form);
  const Case cases[] = {
      {"later among equals",
       {{&fileName, nullptr, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, nullptr, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", Gadget, PropertyEditorClass<TMarkedProperty<2>>()},
      {"class filter beats a later one without",
       {{&fileName, gadget, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, nullptr, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
      {"name filter beats a later one without",
       {{&fileName, nullptr, "filename", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, nullptr, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
      {"class filter beats a name filter",
       {{&fileName, gadget, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, nullptr, "FileName", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
      {"the more derived class filter",
       {{&fileName, changer, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, gadget, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", changerInstance, PropertyEditorClass<TMarkedProperty<1>>()},
      {"a class filter matches descendants only",
       {{&fileName, nullptr, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&fileName, changer, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "FileName", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
      {"another name does not match",
       {{&fileName, nullptr, "Caption", PropertyEditorClass<TMarkedProperty<1>>()}},
       "FileName", Gadget, PropertyEditorClass<TStringProperty>()},
      {"a class type matches descendant classes",
       {{&persistent, nullptr, "", PropertyEditorClass<TMarkedProperty<1>>()}},
       "Nib", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
      {"the exact class type beats an ancestor's",
       {{&nib, nullptr, "", PropertyEditorClass<TMarkedProperty<1>>()},
        {&persistent, nullptr, "", PropertyEditorClass<TMarkedProperty<2>>()}},
       "Nib", Gadget, PropertyEditorClass<TMarkedProperty<1>>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    for (const Registration& r : c.Registrations) RegisterPropertyEditor(*r.Type, r.Class, r.Name, r.Editor);
    const TPropertyEditorClass* chosen = GetEditorClass(*GetPropInfo(c.Instance, c.Property), *c.Instance);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(*chosen == c.Expected) << chosen->Type->name();
    UnregisterModuleEditors(TestModule());
  }
}

TEST_F(DesignTest, UnloadingAModuleTakesOnlyItsRegistrations) {
  RegisterPropertyEditor(StringType("TFileName"), nullptr, "", PropertyEditorClass<TSingleFileProperty>());
  RegisterPropertyEditor(ColorType(), nullptr, "", PropertyEditorClass<TMarkedProperty<1>>());
  RegisterComponentEditor(TGadget::StaticClass(), ComponentEditorClass<TComponentEditor>());
  EXPECT_TRUE(*GetEditorClass(*GetPropInfo(Gadget, "FileName"), *Gadget) == PropertyEditorClass<TSingleFileProperty>());
  EXPECT_EQ(typeid(*GetComponentEditor(Gadget, &Designer)), typeid(TComponentEditor));
  UnregisterModuleEditors(TestModule());
  // The platform's own editors are still there.
  EXPECT_TRUE(*GetEditorClass(*GetPropInfo(Gadget, "FileName"), *Gadget) == PropertyEditorClass<TStringProperty>());
  EXPECT_TRUE(*GetEditorClass(*GetPropInfo(Gadget, "Color"), *Gadget) == PropertyEditorClass<TColorProperty>());
  EXPECT_EQ(typeid(*GetComponentEditor(Gadget, &Designer)), typeid(TDefaultEditor));
}

TEST_F(DesignTest, SeveralComponentsShareOnlyCommonPropertiesWithMultiSelectEditors) {
  RegisterPropertyEditor(StringType("TFileName"), nullptr, "", PropertyEditorClass<TSingleFileProperty>());
  RegisterPropertyEditor(IntegerType(), nullptr, "Width", HiddenProperty());
  auto* changer = new TChanger(Form);
  auto alone = Editors({changer});
  EXPECT_EQ(alone["FileName"]->GetAttributes().Bits(), 132u);
  EXPECT_TRUE(alone.count("Extra"));
  EXPECT_FALSE(alone.count("Width"));  // hidden
  auto both = Editors({Gadget, changer});
  EXPECT_FALSE(both.count("FileName"));  // no paMultiSelect
  EXPECT_FALSE(both.count("Extra"));     // the gadget has none
  ASSERT_TRUE(both.count("Tint"));
  both["Tint"]->SetValue("tnCold");
  EXPECT_EQ(Gadget->Tint, TTint::tnCold);
  EXPECT_EQ(changer->Tint, TTint::tnCold);
  EXPECT_EQ(Designer.Modifications, 1);
  Other->Tint = TTint::tnWarm;
  EXPECT_FALSE(Editors({Gadget, Other})["Tint"]->AllEqual());
  EXPECT_TRUE(Editors({Gadget, changer})["Tint"]->AllEqual());
  // Events and the rest apart, as the Object Inspector's two pages show them.
  auto events = Editors({Gadget}, tkMethods);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(events.count("OnPing"));
}

TEST_F(DesignTest, StandardEditorsShowAndTakeValueText) {
  struct Case {
    const char* Property;
    const char* Input;
    const char* Shown;
  };
  const Case cases[] = {
      {"Width", "-42", "-42"},
      {"Width", "$10", "16"},
      {"Angle", "360", "360"},
      {"Color", "clRed", "clRed"},
      {"Color", "$00123456", "$00123456"},
      {"Color", "$80000005", "clWindow"},
      {"Color", "255", "clRed"},
      {"Cursor", "crHandPoint", "crHandPoint"},
      {"Cursor", "-3", "crCross"},
      {"Tint", "tnwarm", "tnWarm"},
      {"Corners", "[coTopLeft, coBottomLeft]", "[coTopLeft,coBottomLeft]"},
      {"Corners", "[]", "[]"},
      {"Ratio", "0.1", "0.1"},
      {"Ratio", "-2.5e3", "-2500"},
      {"Scale", "0.1", "0.1"},
      {"Active", "True", "True"},
      {"Caption", "It's", "It's"},
      {"FileName", "/tmp/a b.wav", "/tmp/a b.wav"},
      {"Mark", "*", "*"},
      {"Mark", "#65", "A"},
      {"Mark", " ", "#32"},
      {"Mark", "", "#0"},
      {"Buddy", "Gadget2", "Gadget2"},
      {"Buddy", "", ""},
      {"Name", "Widget", "Widget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " " + c.Input);
    auto editor = Editor(c.Property);
    ASSERT_TRUE(editor);
    editor->SetValue(c.Input);
    EXPECT_EQ(Editor(c.Property)->GetValue(), c.Shown);
  }
  EXPECT_EQ(Editor("Nib")->GetValue(), "(TNib)");
  EXPECT_EQ(Editor("Nib")->GetAttributes().Bits(),
            (TPropertyAttributes{TPropertyAttribute::paMultiSelect, TPropertyAttribute::paSubProperties,
                                 TPropertyAttribute::paReadOnly})
                .Bits());
}

TEST_F(DesignTest, BadValueTextIsRefusedWithTheFrameworksMessagesAndChangesNothing) {
  struct Case {
    const char* Property;
    const char* Input;
    const char* Message;
  };
  const Case cases[] = {
      {"Width", "abc", "'abc' is not a valid integer value"},
      {"Width", "3000000000", "Value must be between -2147483648 and 2147483647"},
      {"Angle", "0", "Value must be between 1 and 360"},
      {"Angle", "361", "Value must be between 1 and 360"},
      {"Color", "clNoSuch", "'clNoSuch' is not a valid integer value"},
      {"Tint", "tnHot", "Invalid property value"},
      {"Active", "yes", "Invalid property value"},
      {"Corners", "[coMiddle]", "Invalid property value"},
      {"Ratio", "1,5", "'1,5' is not a valid floating point value"},
      {"Ratio", "inf", "'inf' is not a valid floating point value"},  // no form file could hold it
      {"Mark", "ab", "Invalid property value"},
      {"Mark", "#300", "Value must be between 0 and 255"},
      {"Buddy", "Nobody", "Invalid property value"},
      {"Buddy", "Form1", "Invalid property value"},  // not a gadget
      {"Name", "1st", "'1st' is not a valid component name"},
      {"Name", "gadget2", "A component named gadget2 already exists"},
      {"OnPing", "no way", "Invalid property value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " " + c.Input);
    auto editor = Editor(c.Property);
    ASSERT_TRUE(editor);
    const std::string before = editor->GetValue();
    try {
      editor->SetValue(c.Input);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(editor->GetValue(), before);
  }
  EXPECT_EQ(Designer.Modifications, 0);
}

TEST_F(DesignTest, SubrangeBoundsAreTheEditorsNotTheFormReaders) {
  SetPropertyFromText(Form, "Gadget1.Angle", "400");
  EXPECT_EQ(Gadget->Angle, 400);
  EXPECT_EQ(GetPropInfo(Gadget, "Angle")->Type->MinValue, 1);
  EXPECT_EQ(GetPropInfo(Gadget, "Angle")->Type->MaxValue, 360);
}

TEST_F(DesignTest, SetsAndObjectsHaveSubProperties) {
  Gadget->Corners = {TCorner::coTopRight};
  std::vector<std::unique_ptr<TPropertyEditor>> elements;
  Editor("Corners")->GetProperties([&](std::unique_ptr<TPropertyEditor> e) { elements.push_back(std::move(e)); });
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1]->GetName(), "coTopRight");
  EXPECT_EQ(elements[1]->GetValue(), "True");
  EXPECT_EQ(elements[0]->GetValue(), "False");
  elements[2]->SetValue("True");
  elements[1]->SetValue("False");
  EXPECT_EQ(Gadget->Corners, (TCorners{TCorner::coBottomLeft}));

  std::map<std::string, std::unique_ptr<TPropertyEditor>> nib;
  Editor("Nib")->GetProperties([&](std::unique_ptr<TPropertyEditor> e) {
    std::string name = e->GetName();
    nib[name] = std::move(e);
  });
  ASSERT_EQ(nib.size(), 2u);
  nib["Width"]->SetValue("7");
  nib["Tint"]->SetValue("tnCold");
  EXPECT_EQ(Gadget->Nib.Width, 7);
  EXPECT_EQ(Gadget->Nib.Tint, TTint::tnCold);
  nib["Width"]->Revert();  // to its default
  EXPECT_EQ(Gadget->Nib.Width, 1);
  EXPECT_EQ(Designer.Modifications, 5);
}

TEST_F(DesignTest, ValueListsOfColoursCursorsEnumerationsAndComponents) {
  auto values = [&](const char* property) {
    std::vector<std::string> list;
    Editor(property)->GetValues([&](const std::string& v) { list.push_back(v); });
    return list;
  };
  auto colors = values("Color");
  EXPECT_EQ(colors.front(), "clBlack");
  EXPECT_NE(std::find(colors.begin(), colors.end(), "clBtnFace"), colors.end());
  EXPECT_EQ(std::count(colors.begin(), colors.end(), "clLtGray"), 0);  // an alias of clSilver
  auto cursors = values("Cursor");
  EXPECT_EQ(cursors.size(), 22u);
  EXPECT_EQ(std::count(cursors.begin(), cursors.end(), "crSize"), 0);
  EXPECT_EQ(values("Tint"), (std::vector<std::string>{"tnPlain", "tnWarm", "tnCold"}));
  EXPECT_EQ(values("Active"), (std::vector<std::string>{"False", "True"}));
  new TPinger(Form);  // not a gadget, not listed
  EXPECT_EQ(values("Buddy"), (std::vector<std::string>{"Gadget1", "Gadget2"}));
  // Edit of a value list steps to the next value, round to the first.
  Gadget->Tint = TTint::tnCold;
  Editor("Tint")->Edit();
  EXPECT_EQ(Gadget->Tint, TTint::tnPlain);
}

TEST_F(DesignTest, EventsAreNamedCreatedAndRenamedThroughTheDesigner) {
  Editor("OnPing")->SetValue("Ping");  // the root's compiled handler
  Gadget->OnPing(Gadget);
  EXPECT_EQ(Form->Pings, 1);
  EXPECT_EQ(Editor("OnPing")->GetValue(), "Ping");
  EXPECT_TRUE(Designer.Shown.empty());

  Editor("OnClick")->SetValue("GadgetClicked");
  EXPECT_EQ(Designer.Shown, (std::vector<std::string>{"GadgetClicked"}));
  Gadget->OnClick(Gadget);  // does nothing, and is there
  EXPECT_TRUE(Gadget->OnClick);
  Editors({Other})["OnClick"]->SetValue("GadgetClicked");  // shares it
  EXPECT_TRUE(Other->OnClick == Gadget->OnClick);
  Editor("OnClick")->SetValue("Clicked");  // a new name renames it for both
  EXPECT_EQ(Editors({Other})["OnClick"]->GetValue(), "Clicked");
  std::vector<std::string> methods;
  Editor("OnClick")->GetValues([&](const std::string& v) { methods.push_back(v); });
  EXPECT_EQ(methods, (std::vector<std::string>{"Ping", "Clicked"}));
  const std::string text =
      WriteFormText(WriteComponent(Form, {[&](const TMethod& m) { return Designer.GetMethodName(m); }}));
  EXPECT_NE(text.find("OnPing = Ping\n    OnClick = Clicked"), std::string::npos) << text;
  Editor("OnClick")->SetValue("");
  EXPECT_FALSE(Gadget->OnClick);
}

TEST_F(DesignTest, TheDefaultEditorGivesTheMainEventAHandler) {
  struct Case {
    TComponent* Component;
    const char* Event;
    const char* Handler;
  };
  auto* changer = new TChanger(Form);
  changer->SetName("Changer1");
  auto* creator = new TCreator(Form);
  creator->SetName("Creator1");
  auto* pinger = new TPinger(Form);
  pinger->SetName("Pinger1");
  const Case cases[] = {
      {Gadget, "OnClick", "Gadget1Click"},
      {changer, "OnChange", "Changer1Change"},
      {creator, "OnCreate", "Creator1Create"},
      {pinger, "OnPing", "Pinger1Ping"},  // no main event: the first one
      {Form, "", ""},                     // no events at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Component->Name());
    Designer.Shown.clear();
    GetComponentEditor(c.Component, &Designer)->Edit();
    if (!*c.Event) {
      EXPECT_TRUE(Designer.Shown.empty());
      continue;
    }
    EXPECT_EQ(Designer.Shown, (std::vector<std::string>{c.Handler}));
    EXPECT_EQ(Designer.GetMethodName(GetPropInfo(c.Component, c.Event)->GetMethod(c.Component)), c.Handler);
  }
  // A second double-click shows the handler already there; a taken name gets a number.
  Designer.Shown.clear();
  GetComponentEditor(Gadget, &Designer)->Edit();
  Designer.CreateMethod("Gadget2Click", VclEventTypeInfo(static_cast<TNotifyEvent*>(nullptr)));
  GetComponentEditor(Other, &Designer)->Edit();
  EXPECT_EQ(Designer.Shown, (std::vector<std::string>{"Gadget1Click", "Gadget2Click1"}));
  // The root's handlers are named after its class; a component without a name gets none.
  TTestDesigner rootDesigner;
  rootDesigner.Root = creator;
  GetComponentEditor(creator, &rootDesigner)->Edit();
  EXPECT_EQ(rootDesigner.Shown, (std::vector<std::string>{"CreatorCreate"}));
  try {
    GetComponentEditor(new TPinger(Form), &Designer)->Edit();
    ADD_FAILURE() << "no error";
  } catch (const EPropertyError& e) {
    EXPECT_STREQ(e.what(), "Cannot create a method for an unnamed component");
  }
}

TEST_F(DesignTest, TheDesignerNamesComponentsUniquely) {
  EXPECT_EQ(Designer.UniqueName("TGadget"), "Gadget3");
  EXPECT_EQ(Designer.CreateComponent(TPinger::StaticClass(), Form, 0, 0, 0, 0)->Name(), "Pinger1");
  EXPECT_EQ(Designer.GetComponent("gadget2"), Other);
  EXPECT_EQ(Designer.GetComponent("Form1"), Form);
  EXPECT_EQ(Designer.GetComponent("Nobody"), nullptr);
}

TEST_F(DesignTest, StringListsAreEditedInAMemoAndTakenOnOk) {
  Gadget->Items.SetLines({"one", "two"});
  EXPECT_EQ(Editor("Items")->GetValue(), "(TStrings)");
  EXPECT_EQ(Editor("Items")->GetAttributes().Bits(),
            (TPropertyAttributes{TPropertyAttribute::paMultiSelect, TPropertyAttribute::paDialog,
                                 TPropertyAttribute::paReadOnly})
                .Bits());
  for (bool ok : {false, true}) {
    EditIn("Items", [&](TCustomForm& form) {
      EXPECT_EQ(form.Caption(), "String List Editor");
      TMemo* memo = Find<TMemo>(form, "Memo");
      EXPECT_EQ(memo->Lines()->Text(), "one\ntwo\n");
      memo->Lines()->SetLines({"alpha", "", "gamma"});
      Click(Find<TButton>(form, ok ? "OkButton" : "CancelButton"), 5, 5);
    });
    EXPECT_EQ(Gadget->Items.Count(), ok ? 3 : 2);
    EXPECT_EQ(Designer.Modifications, ok ? 1 : 0);
  }
  EXPECT_EQ(Gadget->Items.Strings(2), "gamma");
}

TEST_F(DesignTest, PicturesAreLoadedClearedAndTakenOnOk) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(VOG_TEST_OUTPUT) / "designintf";
  fs::create_directories(dir);
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  bitmap.SaveToFile((dir / "pic.bmp").string());
  EXPECT_EQ(Editor("Picture")->GetValue(), "(None)");
  EXPECT_EQ(Editor("Picture")->GetAttributes().Bits(), (TPropertyAttributes{TPropertyAttribute::paDialog}).Bits());
  TFileDialogHook previous = SetFileDialogHook(FileDialogAnswers({{{(dir / "pic.bmp").string()}}}));
  EditIn("Picture", [&](TCustomForm& form) {
    EXPECT_EQ(form.Caption(), "Picture Editor");
    Click(Find<TButton>(form, "LoadButton"), 5, 5);
    EXPECT_EQ(Find<TImage>(form, "Preview")->Picture()->Width(), 4);
    EXPECT_EQ(Gadget->Picture.Width(), 0);  // nothing reaches the property before OK
    Click(Find<TButton>(form, "OkButton"), 5, 5);
  });
  SetFileDialogHook(previous);
  EXPECT_EQ(Editor("Picture")->GetValue(), "(TBitmap)");
  EXPECT_EQ(Gadget->Picture.Height(), 3);
  EditIn("Picture", [&](TCustomForm& form) {
    Click(Find<TButton>(form, "ClearButton"), 5, 5);
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(Editor("Picture")->GetValue(), "(TBitmap)");
  EditIn("Picture", [&](TCustomForm& form) {
    Click(Find<TButton>(form, "ClearButton"), 5, 5);
    Click(Find<TButton>(form, "OkButton"), 5, 5);
  });
  EXPECT_EQ(Editor("Picture")->GetValue(), "(None)");
  EXPECT_EQ(Designer.Modifications, 2);
}

TEST_F(DesignTest, ColoursAreChosenInTheColourDialog) {
  Gadget->Color = clBlack;
  EXPECT_TRUE(Editor("Color")->GetAttributes().Contains(TPropertyAttribute::paDialog));
  EditIn("Color", [&](TCustomForm& form) {
    auto* grid = Find<TColorGrid>(form, "ColorGrid");
    EXPECT_EQ(BasicColors()[size_t(grid->Selected())], clBlack);  // the colour shown first
    const TRect red = grid->CellRect(8);
    Click(grid, red.Left + 2, red.Top + 2);
    EXPECT_EQ(ColorAt(grid, red.Left + 5, red.Top + 5), clRed);
    Press(VK_RETURN);
  });
  EXPECT_EQ(Editor("Color")->GetValue(), "clRed");
  EditIn("Color", [&](TCustomForm& form) {
    auto* grid = Find<TColorGrid>(form, "ColorGrid");
    const TRect white = grid->CellRect(47);
    Click(grid, white.Left + 2, white.Top + 2);
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(Gadget->Color, clRed);
  EXPECT_EQ(Designer.Modifications, 1);
}

TEST_F(DesignTest, FontsHaveSubPropertiesAndAreChosenInTheFontDialog) {
  Gadget->Font.SetColor(clRed);
  EXPECT_EQ(Editor("Font")->GetValue(), "(TFont)");
  EXPECT_TRUE(Editor("Font")->GetAttributes().Contains(TPropertyAttribute::paDialog));
  EXPECT_TRUE(Editor("Font")->GetAttributes().Contains(TPropertyAttribute::paSubProperties));
  // A family that is not installed stays first and chosen; a size that is no number is ignored.
  EditIn("Font", [&](TCustomForm& form) {
    auto* names = Find<TListBox>(form, "NameList");
    EXPECT_EQ(names->Items()->Strings(0), "MS Sans Serif");
    EXPECT_EQ(names->ItemIndex(), 0);
    EXPECT_GT(names->Items()->Count(), 1);
    EXPECT_EQ(Find<TEdit>(form, "SizeEdit")->Text(), "8");
    Click(Find<TCheckBox>(form, "BoldCheck"), 3, 3);
    EXPECT_TRUE(Find<TLabel>(form, "Sample")->Font()->Style().Contains(TFontStyle::fsBold));
    Find<TEdit>(form, "SizeEdit")->SetText("big");
    Click(Find<TButton>(form, "OkButton"), 5, 5);
  });
  EXPECT_EQ(Gadget->Font.Name(), "MS Sans Serif");
  EXPECT_EQ(Gadget->Font.Style(), (TFontStyles{TFontStyle::fsBold}));
  EXPECT_EQ(Gadget->Font.Size(), 8);
  EXPECT_EQ(Gadget->Font.Color(), clRed);  // not the dialog's to change
  std::string family;
  EditIn("Font", [&](TCustomForm& form) {
    auto* names = Find<TListBox>(form, "NameList");
    family = names->Items()->Strings(1);
    names->SetItemIndex(1);
    Find<TEdit>(form, "SizeEdit")->SetText("12");
    Press(VK_RETURN);
  });
  EXPECT_EQ(Gadget->Font.Name(), family);
  EXPECT_EQ(Gadget->Font.Size(), 12);
  EXPECT_EQ(Designer.Modifications, 2);
}

TEST_F(DesignTest, CollectionsOpenTheDesignersCollectionEditor) {
  auto editor = Editor("Things");
  EXPECT_EQ(editor->GetValue(), "(TCollection)");
  EXPECT_EQ(editor->GetAttributes().Bits(),
            (TPropertyAttributes{TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly}).Bits());
  editor->Edit();
  EXPECT_EQ(Designer.Shown, (std::vector<std::string>{"collection Things"}));
}

TEST_F(DesignTest, InputForAControlUnderDesignGoesToItsFormsDesignerFirst) {
  auto* form = new TForm(Application);
  form->SetBounds(50, 50, 300, 200);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 120, 21);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(10, 50, 80, 15);
  int presses = 0;
  label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  form->Show();
  form->SetActiveControl(edit);
  Click(label, 5, 5);  // not under design: the designer hears nothing
  EXPECT_EQ(presses, 1);
  form->SetDesigning(true);
  form->SetDesigner(&Designer);
  Designer.TakeMessage = [](uint32_t msg) { return msg == WM_LBUTTONDOWN || msg == WM_CHAR; };
  Wait(1000);  // no double-click
  Click(label, 5, 5);
  EXPECT_EQ(presses, 1);  // the designer took the press
  ASSERT_FALSE(Designer.Offered.empty());
  EXPECT_EQ(Designer.Offered.front(), (std::pair<TControl*, uint32_t>{label, WM_LBUTTONDOWN}));
  Type("x");
  EXPECT_EQ(edit->Text(), "");
  Designer.TakeMessage = nullptr;  // lets everything through
  Wait(1000);
  Click(label, 5, 5);
  EXPECT_EQ(presses, 2);
  form->SetDesigner(nullptr);
  form->Free();
}

TEST(ToolServicesTest, TheBaseKeyIsTheHostsSetting) {
  EXPECT_EQ(ToolServices()->GetBaseRegistryKey(), "Software/Solvane/Designer");
  ToolServices()->SetBaseRegistryKey("Software/Test");
  EXPECT_EQ(ToolServices()->GetBaseRegistryKey(), "Software/Test");
  ToolServices()->SetBaseRegistryKey("Software/Solvane/Designer");
}

}  // namespace
