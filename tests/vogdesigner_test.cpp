// vog-designer: the packages it hosts and what unloading them leaves behind (in process), and
// its scripts run as the built tool on the forms in tests/data/designer: the about verb, the
// wave file editor on the pack's and another vendor's file names, single and multiple
// selections, and a form edited through the property editors and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PackageList.h"
#include "raster/PngCodec.h"
#include "support/ToolRun.h"
#include "vcl/FormFile.h"
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"
#include "vogButton.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

const std::string kWaveFilter = "'Wav Files *.WAV|*.wav|All files (*.*)|*.*'";

class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override { Dir = FreshTestFolder("vogdesigner"); }

  static std::string Data(const std::string& name) { return std::string(VOG_TEST_DATA) + "/designer/" + name; }
  static std::string Jingle() { return std::string(VOG_LIB_DIR) + "/libjingle.so"; }

  // The report without the time stamps.
  ToolRun Designer(const std::vector<std::string>& arguments) const {
    ToolRun run = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer"), arguments);
    for (std::string& line : run.Lines) line = line.substr(line.find(' ') + 1);
    return run;
  }
  ToolRun Run(const std::string& form, const std::string& script, std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments{"run", Data(form), Data(script)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    ToolRun run = Designer(arguments);
    EXPECT_EQ(run.Status, 0) << run.Errors;
    return run;
  }

  fs::path Dir;
};

size_t Count(const ToolRun& run, const std::string& line) {
  return size_t(std::count(run.Lines.begin(), run.Lines.end(), line));
}
bool Has(const ToolRun& run, const std::string& line) { return Count(run, line) > 0; }
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Whether a line begins so.
bool HasStart(const ToolRun& run, const std::string& start) {
  return std::any_of(run.Lines.begin(), run.Lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}
// The lines between the first that begins with `from` and the next that begins with `to`.
std::vector<std::string> Between(const ToolRun& run, const std::string& from, const std::string& to) {
  auto first = std::find_if(run.Lines.begin(), run.Lines.end(), [&](const std::string& l) { return l.starts_with(from); });
  if (first == run.Lines.end()) return {};
  auto last = std::find_if(first + 1, run.Lines.end(), [&](const std::string& l) { return l.starts_with(to); });
  return {first + 1, last};
}

// A string property of a component of the form file.
std::string StoredText(const fs::path& file, const std::string& component, const std::string& property) {
  TFormObject form = ParseFormText(ReadText(file));
  for (const TFormObject& child : form.Children)
    for (const TFormProperty& p : child.Properties)
      if (child.Name == component && p.Name == property) return p.Value.Text();
  return "(not stored)";
}

TEST_F(DesignerTest, PackagesAreListedInOrderWithTheirDescriptions) {
  ToolRun run = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer"), {"packages", "--package", Jingle()});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(run.Lines, (std::vector<std::string>{std::string(VOG_RUNTIME_PACKAGE) + ": Solvane Control Pack",
                                                 std::string(VOG_DESIGN_PACKAGE) + ": Solvane Control Pack Property Editors",
                                                 "libjingle.so: "}));
  ToolRun missing = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer"), {"packages", "--package", "nothere.so"});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Errors.find("Cannot load the package nothere.so"), std::string::npos) << missing.Errors;
  EXPECT_EQ(missing.Lines, std::vector<std::string>{}) << "nothing is listed before every package is there";
  ToolRun palette = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer"), {"palette", "--package", Jingle()});
  EXPECT_EQ(palette.Lines, (std::vector<std::string>{
                               "Solvane: TvogImage TvogButton TvogScrollText TvogLayeredWindow TvogMonitorRes TvogButtonBox",
                               "Samples: TJingle"}));
}

// The program links the runtime package, so its classes outlive the host's packages; the design
// package's code really goes, and an editor of it left registered would be called unmapped.
TEST(DesignerPackages, UnloadingLeavesNoRegistrationOfThePack) {
  vcl::TComponent* button = new vog::TvogButton(nullptr);
  const TPropInfo* sound = GetPropInfo(button, "ClickSoundFile");
  auto attributes = [&] {
    const TPropertyEditorClass* editorClass = GetEditorClass(*sound, *button);
    if (!editorClass || !editorClass->Create) return uint64_t(0);
    std::unique_ptr<TPropertyEditor> editor = editorClass->Create(nullptr, 1);
    editor->SetPropEntry(0, button, sound);
    return editor->GetAttributes().Bits();
  };
  auto solvane = [] {
    for (const TPalettePage& page : ComponentPalette())
      if (page.Name == "Solvane") return page.Classes.size();
    return size_t(0);
  };
  {
    vogdesigner::PackageList packages(vogdesigner::PackageList::DefaultFiles());
    std::unique_ptr<TComponentEditor> editor = GetComponentEditor(button, nullptr);
    ASSERT_EQ(editor->GetVerbCount(), 1);
    EXPECT_EQ(editor->GetVerb(0), "&About");
    EXPECT_EQ(editor->GetVerb(1), "");
    EXPECT_EQ(attributes(), 132u);  // [paDialog, paRevertable]
    EXPECT_EQ(solvane(), 6u);
  }
  EXPECT_EQ(GetComponentEditor(button, nullptr)->GetVerbCount(), 0);
  EXPECT_NE(attributes(), 132u);
  EXPECT_EQ(solvane(), 0u);
  button->Free();
}

// The dialog the wave file editor sets up, and what an exception out of it leaves: no dialog
// (the sanitizer's leak check sees one left over) and the value as it was.
TEST(DesignerPackages, TheWaveFileEditorFreesItsDialogWhenAnExceptionPasses) {
  vcl::TComponent* button = new vog::TvogButton(nullptr);
  static_cast<vog::TvogButton*>(button)->SetClickSoundFile("/sounds/old.wav");
  {
    vogdesigner::PackageList packages(vogdesigner::PackageList::DefaultFiles());
    const TPropInfo* sound = GetPropInfo(button, "ClickSoundFile");
    std::unique_ptr<TPropertyEditor> editor = GetEditorClass(*sound, *button)->Create(nullptr, 1);
    editor->SetPropEntry(0, button, sound);
    std::vector<std::string> seen;
    TFileDialogHook outer = SetFileDialogHook([&](TOpenDialog& dialog) -> TFileDialogAnswer {
      seen = {dialog.FileName(), dialog.Filter(), dialog.DefaultExt(),
              std::to_string(dialog.Options().Bits() & 0x20300), dialog.Owner() ? "owned" : "no owner"};
      throw EInvalidOperation("The dialog failed");
    });
    EXPECT_THROW(editor->Edit(), EInvalidOperation);
    SetFileDialogHook(outer);
    EXPECT_EQ(seen, (std::vector<std::string>{"/sounds/old.wav", "Wav Files *.WAV|*.wav|All files (*.*)|*.*", "*.wav",
                                              std::to_string(0x20300), "no owner"}));
    EXPECT_EQ(editor->GetValue(), "/sounds/old.wav");
  }
  button->Free();
}

TEST_F(DesignerTest, TheAboutVerbShowsTheBoxModallyAndTheScriptGoesOnWhenEscClosesIt) {
  // about.script: verbs and verb 0 on the five components, Esc each time; then a selection and
  // a double click, which gives the button's default event a handler as for any component.
  ToolRun run = Run("pack.dfm", "about.script");
  EXPECT_EQ(Count(run, "verb 0 '&About'"), 5u);
  EXPECT_EQ(Count(run, "modal TfrmvogAbout 'Solvane Control Pack'"), 5u);
  EXPECT_EQ(Count(run, "closed TfrmvogAbout, modal result 2"), 5u);  // mrCancel
  // Each box closes before the next verb runs, and the designer goes on afterwards.
  EXPECT_EQ(Between(run, "modal TfrmvogAbout", "closed"), std::vector<std::string>{});
  ASSERT_GE(run.Lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(run.Lines.end() - 4, run.Lines.end()),
            (std::vector<std::string>{"closed TfrmvogAbout, modal result 2", "selected vogImage1", "modified",
                                      "show method vogButton1Click"}));
  // The picture is the about box over the designer, frame and all.
  raster::Surface about = raster::LoadPngFile((Dir / "about.png").string());
  EXPECT_GT(about.Width, 245);
  EXPECT_GT(about.Height, 271);
  EXPECT_LT(about.Width, 245 + 20);
}

TEST_F(DesignerTest, TheWaveFileEditorCancelsRefusesAMissingFileAndWritesOneThatIsThere) {
  fs::copy_file(std::string(VOG_SOURCE_DIR) + "/resources/VOGCLICK.wav", Dir / "click.wav");
  fs::create_symlink("click.wav", Dir / "link.wav");
  ToolRun run = Run("pack.dfm", "filename.script");
  const std::string row = "prop ClickSoundFile '' [paDialog, paRevertable] 132";
  EXPECT_TRUE(Has(run, row));
  EXPECT_TRUE(Has(run, "prop RolloverSoundFile '' [paDialog, paRevertable] 132"));
  // The dialog as the editor sets it up, each time it asks; ofPathMustExist, ofFileMustExist and
  // ofNoDereferenceLinks join the default options.
  const std::string dialog = "file dialog 'Open' file name '' filter " + kWaveFilter +
                             " default ext '*.wav' options [ofHideReadOnly, ofPathMustExist, ofFileMustExist, "
                             "ofNoDereferenceLinks, ofEnableSizing] $A0304";
  EXPECT_EQ(Count(run, dialog), 4u);  // cancelled, missing file, asked again, existing file
  // The missing file gets a warning and the dialog asks again; nothing is modified before the
  // file that is there.
  EXPECT_EQ(Between(run, "modal TMessageForm", "closed TMessageForm"), std::vector<std::string>{});
  std::vector<std::string> afterWarning = Between(run, "closed TMessageForm", "modified");
  EXPECT_EQ(afterWarning.size(), 2u);  // asked again, then the last edit's dialog
  const std::string chosen = "prop ClickSoundFile '" + (Dir / "click.wav").string() + "' [paDialog, paRevertable] 132";
  EXPECT_TRUE(Has(run, chosen)) << "the chosen file is the property's value";
  EXPECT_EQ(Count(run, "modified"), 2u);  // the file, then the link
  EXPECT_EQ(StoredText(Dir / "linked.dfm", "vogButton1", "ClickSoundFile"), (Dir / "link.wav").string());
  // Two buttons: the shared caption is offered, the file names are not.
  std::vector<std::string> both = Between(run, "selected vogButton1, vogButton2", "never");
  EXPECT_TRUE(Contains(both, "prop Caption '' [paMultiSelect, paAutoUpdate, paRevertable] 152"));  // captions differ
  EXPECT_FALSE(std::any_of(both.begin(), both.end(), [](const std::string& l) { return l.find("SoundFile") != std::string::npos; }));
}

TEST_F(DesignerTest, AnotherVendorsFileNameOpensTheWaveDialogButNotForTwoComponents) {
  ToolRun run = Run("jingle.dfm", "jingle.script", {"--package", Jingle()});
  EXPECT_TRUE(Has(run, "prop SoundFile 'old.wav' [paDialog, paRevertable] 132"));
  EXPECT_TRUE(HasStart(run, "file dialog 'Open' file name 'old.wav' filter " + kWaveFilter + " default ext '*.wav'"));
  EXPECT_FALSE(Has(run, "modified"));
  std::vector<std::string> both = Between(run, "selected Jingle1, Jingle2", "never");
  EXPECT_TRUE(Contains(both, "prop Title '' [paMultiSelect, paRevertable] 136"));
  EXPECT_FALSE(std::any_of(both.begin(), both.end(), [](const std::string& l) { return l.starts_with("prop SoundFile"); }));
}

// The saved form reads back, and its text differs from the original's exactly by the edits.
TEST_F(DesignerTest, AFormEditedThroughTheEditorsSavesWithExactlyTheEdits) {
  ToolRun run = Run("pack.dfm", "edit.script");
  EXPECT_EQ(Count(run, "modified"), 3u);
  EXPECT_TRUE(Has(run, "error vogButton1.Width: 'ninety' is not a valid integer value"))
      << "the refused value is reported and the script goes on";
  EXPECT_EQ(run.Lines.back(), "selected vogButtonBox1.Buttons[0]");  // a collection item
  const std::string vogForm = ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form");
  ASSERT_EQ(RunProgram(Dir, vogForm, {"check", (Dir / "edited.dfm").string()}).Status, 0);
  std::vector<std::string> before = RunProgram(Dir, vogForm, {"convert", Data("pack.dfm")}).Lines;
  std::vector<std::string> after = RunProgram(Dir, vogForm, {"convert", (Dir / "edited.dfm").string()}).Lines;
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::pair<std::string, std::string>> changes;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) changes.emplace_back(before[i], after[i]);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{
                         {"    Width = 75", "    Width = 90"},
                         {"    Caption = 'Play'", "    Caption = 'Record'"},
                         {"    Caption = 'News'", "    Caption = 'Breaking news'"}}));
}

TEST_F(DesignerTest, CommandsThatReachNothingStopTheScriptWithTheirLine) {
  struct Case {
    std::string Script, Error;
  };
  for (const Case& c : std::vector<Case>{
           {"verb vogButton1 1\n", "Line 1: vogButton1 has no verb 1"},
           {"select Nobody\n", "Line 1: The form has no component Nobody"},
           {"\nedit vogButton1.Nothing\n", "Line 2: The Object Inspector shows no property vogButton1.Nothing"},
           {"set vogButton1.Font.Size 12\nset vogButton1.Font.Nothing 1\n",
            "Line 2: The Object Inspector shows no property vogButton1.Font.Nothing"},
           {"select vogButtonBox1.Buttons.3\n", "Line 1: vogButtonBox1.Buttons.3: the collection has no item 3"},
           {"dialog cancel\n", "Line 1: No file dialog is open"},
           {"dialog close\n", "Line 1: open or cancel expected but 'close' found"},
       }) {
    fs::path script = Dir / "script.txt";
    std::ofstream(script, std::ios::binary) << c.Script;
    ToolRun run = Designer({"run", Data("pack.dfm"), script.string()});
    EXPECT_EQ(run.Status, 1) << c.Script;
    EXPECT_NE(run.Errors.find(c.Error), std::string::npos) << c.Script << run.Errors;
  }
}

}  // namespace
