// The script runner of vog-form play inside nested message loops: a modal dialog that a click
// opens is driven by the lines after the click, a loop pumping ProcessMessages sees its state
// between two commands, and a script that ends inside a loop ends the run; controls reached by
// name, keys by name through nested panels to the default and cancel buttons, popup menus and
// the answers of message and file dialogs. A form file cannot open a dialog, so the runner's
// sources are compiled in and drive a form with handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EventTrace.h"
#include "FormStage.h"
#include "Script.h"
#include "ScriptDesktop.h"
#include "ScriptRunner.h"
#include "raster/PngCodec.h"
#include "support/PixelAssert.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

// A focusable control that traces its focus and keys as a control of a form file would.
class TScriptProbe : public TCustomControl {
  VCL_CLASS(TScriptProbe, TCustomControl)
 public:
  explicit TScriptProbe(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

}  // namespace

VCL_CLASS_INFO(TScriptProbe) {
  for (const char* name : {"PopupMenu", "TabOrder", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress"}) b.Publish(name);
  b.Publish("TabStop").Default(true);
}

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage = std::make_unique<vogform::FormStage>();
    Form = new TForm(nullptr);
    Form->SetName("Main");
    Form->SetBounds(0, 0, 300, 200);
    Form->SetColor(clWhite);
    Stage->Show(Form);
    Log = std::make_unique<vogform::TraceLog>(Trace, Stage->Desktop());  // outlives the form's tracers
  }
  void TearDown() override { Form->Free(); }

  // Runs the script with the form traced; returns the trace and the test's own notes.
  std::string Play(const std::string& script) {
    vogform::EventTracer tracer(Form, *Log, false);
    vogform::ScriptRunner runner(*Stage, Form, vogform::ParseScript(script));
    Log->Record([&] { runner.Run([&] { tracer.Bind(); }); });
    return Trace.str();
  }
  void Note(const std::string& text) { Trace << "note " << text << '\n'; }
  // Plays a script of tests/data/scripts.
  std::string PlayFile(const std::string& name) {
    std::ifstream file(std::string(VOG_TEST_DATA) + "/scripts/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return Play(std::string(std::istreambuf_iterator<char>(file), {}));
  }
  // The lines of the trace that mention the text.
  static std::string LinesWith(const std::string& trace, const std::string& text) {
    std::istringstream lines(trace);
    std::string result;
    for (std::string line; std::getline(lines, line);)
      if (line.find(text) != std::string::npos) result += line + '\n';
    return result;
  }

  template <class T>
  T* Add(TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new T(Form);
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
  }
  TMenuItem* Item(TMenuItem* parent, const char* name, const char* caption) {
    auto* item = new TMenuItem(Form);
    item->SetName(name);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }
  // The trace without its paints, the form's shortcut lookups and the keys' releases.
  static std::string Events(const std::string& trace) {
    std::istringstream lines(trace);
    std::string result;
    for (std::string line; std::getline(lines, line);)
      if (line.find(".OnPaint") == std::string::npos && line.find(".OnShortCut") == std::string::npos &&
          line.find(".OnKeyUp") == std::string::npos)
        result += line + '\n';
    return result;
  }

  std::unique_ptr<vogform::FormStage> Stage;
  std::ostringstream Trace;
  std::unique_ptr<vogform::TraceLog> Log;
  TForm* Form = nullptr;
};

TEST_F(ScriptRunnerTest, LinesAfterAClickDriveTheModalDialogItOpens) {
  // The dialog covers the main form's client points (60..160, 40..140), its OK button at
  // (70, 70) there.
  Form->OnClick = [&](TObject*) {
    auto* dialog = new TForm(nullptr);
    dialog->SetBounds(64, 62, 100, 100);
    dialog->SetColor(clBlue);
    dialog->OnClick = [dialog](TObject*) { dialog->SetModalResult(mrOk); };
    TModalResult result = dialog->ShowModal();
    Note("modal " + std::to_string(result));
    dialog->Free();
  };
  std::filesystem::create_directories(VOG_TEST_OUTPUT);
  const std::string picture = std::string(VOG_TEST_OUTPUT) + "/vogform_runner_modal.png";
  std::string trace = Play(
      "click 10 10\n"
      "wait 20\n"
      "render " + picture + "\n"
      "click 70 70\n"
      "wait 5\n"
      "move 1 1\n");
  EXPECT_EQ(trace,
            "0 Main.OnMouseMove [] 10 10\n"
            "0 Main.OnMouseDown mbLeft [ssLeft] 10 10\n"
            "0 Main.OnClick\n"
            "0 Main.OnDeactivate\n"
            "20 Main.OnActivate\n"
            "note modal 1\n"
            "20 Main.OnMouseUp mbLeft [] 10 10\n"
            "25 Main.OnMouseMove [] 1 1\n");
  // The render inside the dialog's loop shows the dialog over the main form.
  raster::Surface shot = raster::LoadPngFile(picture);
  EXPECT_TRUE(test::PixelIs(shot, 4 + 120, 22 + 100, raster::RgbToPixel(uint32_t(clBlue))));
  EXPECT_TRUE(test::PixelIs(shot, 4 + 20, 22 + 150, raster::RgbToPixel(uint32_t(clWhite))));
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(ScriptRunnerTest, ALoopPumpingMessagesSeesItsStateBetweenCommands) {
  bool held = false;
  Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    held = true;
    int passes = 0;
    while (held && !Application->Terminated()) {
      Application->ProcessMessages();
      ++passes;
    }
    Note("released after " + std::to_string(passes) + " passes");
  };
  Form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { held = false; };
  std::string trace = Play(
      "down left 5 5\n"
      "wait 30\n"
      "set Main.Caption 'Held'\n"
      "up left 5 5\n"
      "move 6 6\n");
  // One pass settles the press, one takes the wait, one the set, one the release.
  EXPECT_EQ(trace,
            "0 Main.OnMouseMove [] 5 5\n"
            "0 Main.OnMouseDown mbLeft [ssLeft] 5 5\n"
            "30 Main.OnPaint\n"
            "30 Main.OnClick\n"
            "30 Main.OnMouseUp mbLeft [] 5 5\n"
            "note released after 4 passes\n"
            "30 Main.OnMouseMove [] 6 6\n");
  EXPECT_EQ(Form->Caption(), "Held");
}

TEST_F(ScriptRunnerTest, NamedKeysMoveTheFocusThroughNestedPanelsAndReachDefaultAndCancelButtons) {
  auto* top = Add<TScriptProbe>(Form, "Top", 10, 10, 60, 20);
  auto* outer = Add<TPanel>(Form, "Outer", 10, 40, 200, 80);
  Add<TScriptProbe>(outer, "InOuter", 5, 5, 50, 20);
  auto* inner = Add<TPanel>(outer, "Inner", 60, 5, 120, 60);
  Add<TScriptProbe>(inner, "Deep", 5, 5, 50, 20);
  auto* ok = Add<TButton>(Form, "OK", 10, 130, 75, 25);
  ok->SetDefault(true);
  auto* cancel = Add<TButton>(Form, "Cancel", 100, 130, 75, 25);
  cancel->SetCancel(true);
  Form->SetActiveControl(top);
  // Tab goes down into the panels and on to the buttons; Shift+Tab comes back up into the
  // innermost panel; Enter on a control that is no button clicks the default button, Esc the
  // cancel button; a focused button takes Enter itself.
  EXPECT_EQ(Events(Play("key Tab\nkey Tab\nkey Tab\nkey Shift+Tab\nkey Enter\nkey Esc\nkey Shift+Tab\nkey Tab\n"
                        "key Tab\nkey Enter\n")),
            "0 Top.OnExit\n"
            "0 Outer.OnEnter\n"
            "0 InOuter.OnEnter\n"
            "0 InOuter.OnExit\n"
            "0 Inner.OnEnter\n"
            "0 Deep.OnEnter\n"
            "0 Deep.OnExit\n"
            "0 Inner.OnExit\n"
            "0 Outer.OnExit\n"
            "0 OK.OnEnter\n"
            "0 OK.OnExit\n"
            "0 Outer.OnEnter\n"
            "0 Inner.OnEnter\n"
            "0 Deep.OnEnter\n"
            "0 OK.OnClick\n"
            "0 Cancel.OnClick\n"
            "0 Deep.OnExit\n"
            "0 Inner.OnExit\n"
            "0 InOuter.OnEnter\n"
            "0 InOuter.OnExit\n"
            "0 Inner.OnEnter\n"
            "0 Deep.OnEnter\n"
            "0 Deep.OnExit\n"
            "0 Inner.OnExit\n"
            "0 Outer.OnExit\n"
            "0 OK.OnEnter\n"
            "0 OK.OnClick\n");
}

TEST_F(ScriptRunnerTest, ARightClickOpensThePopupMenuAndKeysOrAPathChooseInIt) {
  auto* probe = Add<TScriptProbe>(Form, "Probe", 20, 20, 100, 40);
  auto* menu = new TPopupMenu(Form);
  menu->SetName("PopupMenu1");
  probe->SetPopupMenu(menu);
  Item(menu->Items(), "Open1", "&Open");
  Item(menu->Items(), "N1", "-");
  Item(menu->Items(), "Hidden1", "Hidden")->SetVisible(false);
  TMenuItem* recent = Item(menu->Items(), "Recent1", "&Recent");
  Item(recent, "First1", "&First");
  Item(recent, "Second1", "Sec&ond");
  Item(menu->Items(), "Close1", "&Close");
  std::string trace = Events(Play(
      "rightclick Probe\n"
      "menu PopupMenu1 'Recent/Sec&ond'\n"  // as shown, then as written
      "rightclick Probe 5 5\n"
      "key Down\nkey Down\nkey Down\nkey Enter\n"  // Open, Recent, Close
      "rightclick Probe\n"
      "key Esc\n"
      "rightclick Probe\n"
      "menu PopupMenu1 'Open'\n"));
  EXPECT_EQ(trace,
            "0 PopupMenu1.OnPopup\n"
            "0 Second1.OnClick\n"
            "0 PopupMenu1.OnPopup\n"
            "0 Close1.OnClick\n"
            "0 PopupMenu1.OnPopup\n"  // closed by Esc
            "0 PopupMenu1.OnPopup\n"
            "0 Open1.OnClick\n");
}

TEST_F(ScriptRunnerTest, APathChoosesFromTheMainMenuThroughItsBar) {
  auto* menu = new TMainMenu(Form);
  menu->SetName("MainMenu1");
  TMenuItem* file = Item(menu->Items(), "File1", "&File");
  Item(file, "Open1", "&Open");
  Item(Item(file, "Recent1", "&Recent"), "First1", "&First");
  Item(Item(menu->Items(), "Edit1", "&Edit"), "Paste1", "&Paste");
  Item(menu->Items(), "Help1", "&Help");
  Form->SetMenu(menu);
  EXPECT_EQ(LinesWith(Play("menu MainMenu1 'Edit/Paste'\nmenu MainMenu1 'File/Recent/First'\nmenu MainMenu1 'Help'\n"),
                      ".OnClick"),
            "0 Paste1.OnClick\n"
            "0 First1.OnClick\n"
            "0 Help1.OnClick\n");
}

TEST_F(ScriptRunnerTest, TypedTextAndClipboardKeysReachTheEditsClickedByName) {
  auto* first = Add<TEdit>(Form, "Edit1", 10, 10, 120, 21);
  auto* second = Add<TEdit>(Form, "Edit2", 10, 40, 120, 21);
  first->SetText("");
  second->SetText("");
  Play("click Edit1\n"
       "type 'Grüße an alle'\n"
       "key Home\nkey Ctrl+Right\nkey Shift+End\nkey Ctrl+X\n"  // cuts from the second word on
       "click Edit2 2 5\n"  // at the left of its text
       "type 'x'\nkey Home\nkey Ctrl+V\n");
  EXPECT_EQ(first->Text(), "Grüße ");
  EXPECT_EQ(second->Text(), "an allex");
}

TEST_F(ScriptRunnerTest, ATabSheetNamedAloneIsClickedOnItsTab) {
  auto* pages = Add<TPageControl>(Form, "PageControl1", 10, 10, 200, 120);
  for (const char* name : {"TabSheet1", "TabSheet2"}) {
    auto* sheet = new TTabSheet(Form);
    sheet->SetName(name);
    sheet->SetCaption(name);
    sheet->SetPageControl(pages);
  }
  pages->SetActivePageIndex(0);
  const std::string trace = Events(Play("click TabSheet2\nclick TabSheet2 5 5\n"));
  EXPECT_NE(trace.find("0 PageControl1.OnChanging True\n0 TabSheet2.OnShow\n0 TabSheet1.OnHide\n0 PageControl1.OnChange\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("0 TabSheet2.OnMouseDown mbLeft [ssLeft] 5 5\n"), std::string::npos) << trace;
  EXPECT_EQ(pages->ActivePageIndex(), 1);
}

TEST_F(ScriptRunnerTest, MessageAndFileDialogsAreAnsweredByTheLinesAfterTheClickThatOpensThem) {
  const std::filesystem::path folder = std::filesystem::path(VOG_TEST_OUTPUT) / "vogform_runner_dialogs";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "here.txt") << "here";
  std::filesystem::remove(folder / "missing.txt");
  auto* dialog = new TOpenDialog(Form);
  dialog->SetName("OpenDialog1");
  dialog->SetInitialDir(folder.string());
  dialog->SetOptions(dialog->Options() << TOpenOption::ofFileMustExist);
  Add<TButton>(Form, "OpenButton", 10, 10, 75, 25)->OnClick = [&](TObject*) {
    Note(dialog->Execute() ? "opened " + std::filesystem::path(dialog->FileName()).filename().string() : "cancelled");
  };
  Add<TButton>(Form, "AskButton", 100, 10, 75, 25)->OnClick = [&](TObject*) {
    Note("asked " + std::to_string(MessageDlg("Save changes?", TMsgDlgType::mtConfirmation, mbYesNoCancel, 0)));
  };
  std::string trace = Events(Play(
      "click OpenButton\n"
      "answer-file 'missing.txt'\n"  // refused with a message, then asked again
      "answer OK\n"
      "answer-file 'here.txt'\n"
      "click AskButton\n"
      "answer No\n"
      "click OpenButton\n"
      "answer-file cancel\n"));
  EXPECT_EQ(trace,
            "0 OpenButton.OnMouseMove [] 37 12\n"
            "0 OpenButton.OnEnter\n"
            "0 OpenButton.OnMouseDown mbLeft [ssLeft] 37 12\n"
            "0 OpenButton.OnClick\n"
            "0 OpenDialog1.OnShow\n"
            "0 Main.OnDeactivate\n"  // the message that the file is not there
            "0 Main.OnActivate\n"
            "0 OpenDialog1.OnCanClose True\n"
            "0 OpenDialog1.OnClose\n"
            "note opened here.txt\n"
            "0 OpenButton.OnMouseUp mbLeft [] 37 12\n"
            "0 AskButton.OnMouseMove [] 37 12\n"
            "0 OpenButton.OnExit\n"
            "0 AskButton.OnEnter\n"
            "0 AskButton.OnMouseDown mbLeft [ssLeft] 37 12\n"
            "0 AskButton.OnClick\n"
            "0 Main.OnDeactivate\n"
            "0 Main.OnActivate\n"
            "note asked 7\n"
            "0 AskButton.OnMouseUp mbLeft [] 37 12\n"
            "0 OpenButton.OnMouseMove [] 37 12\n"
            "0 AskButton.OnExit\n"
            "0 OpenButton.OnEnter\n"
            "0 OpenButton.OnMouseDown mbLeft [ssLeft] 37 12\n"
            "0 OpenButton.OnClick\n"
            "0 OpenDialog1.OnShow\n"
            "0 OpenDialog1.OnClose\n"
            "note cancelled\n"
            "0 OpenButton.OnMouseUp mbLeft [] 37 12\n");
}

TEST_F(ScriptRunnerTest, ATreeNodeClickedByItsPathIsRenamedInPlaceUnlessOnEditingRefusesOrEscCancels) {
  auto* tree = Add<TTreeView>(Form, "Tree1", 10, 10, 200, 150);
  TTreeNode* fruit = tree->Items()->Add(nullptr, "Fruit");
  TTreeNode* apple = tree->Items()->AddChild(fruit, "Apple");
  TTreeNode* locked = tree->Items()->AddChild(fruit, "Locked");
  TTreeNode* vegetables = tree->Items()->Add(nullptr, "Vegetables");
  fruit->Expand(false);
  tree->OnEditing = [&](TObject*, TTreeNode* node, bool& allow) { allow = node != locked; };
  const std::string trace = PlayFile("tree_rename.script");
  // The trace shows AllowChange as the tree passes it, before the handler refuses.
  EXPECT_EQ(LinesWith(trace, "Tree1.OnEdit"),
            "0 Tree1.OnEditing TTreeNode True\n"
            "0 Tree1.OnEdited TTreeNode 'Pear'\n"
            "0 Tree1.OnEditing TTreeNode True\n"
            "0 Tree1.OnEditing TTreeNode True\n");  // Esc: no OnEdited
  EXPECT_EQ(apple->Text(), "Pear");
  EXPECT_EQ(locked->Text(), "Locked");
  EXPECT_EQ(vegetables->Text(), "Vegetables");
  EXPECT_EQ(tree->Selected(), vegetables);
  EXPECT_FALSE(tree->IsEditing());
}

TEST_F(ScriptRunnerTest, AHintShowsAfterThePointerRestsAndGoesAfterItsTime) {
  auto* button = Add<TButton>(Form, "OpenButton", 20, 20, 75, 25);
  button->SetHint("Open|Opens a file");
  button->SetShowHint(true);
  PlayFile("hint.script");  // each expect stops the run with an error naming its line
}

TEST_F(ScriptRunnerTest, FileDialogsRefuseAMissingFileAndAskBeforeReplacingOne) {
  const std::filesystem::path folder = std::filesystem::path(VOG_TEST_OUTPUT) / "vogform_runner_file_dialogs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "here.txt") << "here";
  auto* open = new TOpenDialog(Form);
  open->SetOptions(open->Options() << TOpenOption::ofFileMustExist);
  auto* save = new TSaveDialog(Form);
  save->SetOptions(save->Options() << TOpenOption::ofOverwritePrompt);
  for (TOpenDialog* dialog : {open, static_cast<TOpenDialog*>(save)}) dialog->SetInitialDir(folder.string());
  auto execute = [&](TOpenDialog* dialog) {
    Note(dialog->Execute() ? "chose " + std::filesystem::path(dialog->FileName()).filename().string() : "cancelled");
  };
  Add<TButton>(Form, "OpenButton", 10, 10, 75, 25)->OnClick = [&](TObject*) { execute(open); };
  Add<TButton>(Form, "SaveButton", 100, 10, 75, 25)->OnClick = [&](TObject*) { execute(save); };
  EXPECT_EQ(LinesWith(PlayFile("file_dialogs.script"), "note"),
            "note chose here.txt\n"
            "note chose here.txt\n"
            "note chose new.txt\n");
}

// A failed run terminates the application: these come last.
TEST_F(ScriptRunnerTest, ANodeOrHintThatIsNotThereStopsTheScript) {
  auto* tree = Add<TTreeView>(Form, "Tree1", 10, 10, 150, 100);
  tree->Items()->AddChild(tree->Items()->Add(nullptr, "Fruit"), "Apple");
  auto* button = Add<TButton>(Form, "OK", 200, 10, 75, 25);
  button->SetHint("Open");
  button->SetShowHint(true);
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"click Tree1 'Fruit/Pear'", "Line 1: The tree view Tree1 has no node 'Fruit/Pear'"},
      {"click Tree1 'Fruit/Apple'", "Line 1: The node 'Fruit/Apple' of Tree1 is not in view"},  // collapsed
      {"click OK 'Fruit'", "Line 1: OK is a TButton, not a tree view"},
      {"move OK\nwait 500\nexpect hint 'Save'", "Line 3: Expected the hint 'Save', but the hint 'Open' shows"},
      {"move OK 1 1\nwait 500\nexpect no-hint", "Line 3: Expected no hint, but the hint 'Open' shows"},
      {"move 1 1\nmove OK 2 2\nexpect hint 'Open'", "Line 3: Expected the hint 'Open', but no hint shows"},
  };
  for (const Case& c : cases) {
    try {
      Play(c.script);
      ADD_FAILURE() << c.script;
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// Last: the application stays terminated.
TEST_F(ScriptRunnerTest, AScriptEndingInsideAModalLoopEndsTheRun) {
  Form->OnClick = [&](TObject*) {
    auto* dialog = new TForm(nullptr);
    Note("modal " + std::to_string(dialog->ShowModal()));
    dialog->Free();
  };
  EXPECT_EQ(Play("click 10 10\n"),
            "0 Main.OnMouseMove [] 10 10\n"
            "0 Main.OnMouseDown mbLeft [ssLeft] 10 10\n"
            "0 Main.OnClick\n"
            "0 Main.OnDeactivate\n"
            "0 Main.OnActivate\n"
            "note modal 0\n"
            "0 Main.OnMouseUp mbLeft [] 10 10\n");
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
