// vog-designer: the packages it hosts and what unloading them leaves behind (in process), and
// its scripts run as the built tool on the forms in tests/data/designer: the about verb, the
// wave file editor on the pack's and another vendor's file names, single and multiple
// selections, and a form edited through the property editors and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PackageList.h"
#include "raster/BmpCodec.h"
#include "raster/PngCodec.h"
#include "support/FormObjects.h"
#include "support/PixelAssert.h"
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
    // Editor settings stay in the test's folder.
    const std::string program = "XDG_CONFIG_HOME=" + ShellQuoted((Dir / "config").string()) + " " +
                                ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer");
    ToolRun run = RunProgram(Dir, program, arguments);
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

// Each tree the script printed (its "node" lines in a row), one line per node.
std::vector<std::vector<std::string>> Trees(const ToolRun& run) {
  std::vector<std::vector<std::string>> trees;
  bool inTree = false;
  for (const std::string& line : run.Lines) {
    const bool node = line.starts_with("node ");
    if (node && !inTree) trees.emplace_back();
    if (node) trees.back().push_back(line.substr(5));
    inTree = node;
  }
  return trees;
}
using Tree = std::vector<std::string>;

// The items of a saved button box, depth first, each "Description" indented two spaces per
// level below the top.
std::vector<std::string> StoredItems(const fs::path& file, const std::string& box) {
  std::vector<std::string> items;
  std::function<void(const TFormValue&, int)> walk = [&](const TFormValue& collection, int level) {
    for (const TFormValue::CollectionItem& item : collection.CollectionItems()) {
      std::string description = "(none)";
      for (const TFormProperty& p : item.Properties)
        if (p.Name == "ButtonSettings.Description") description = p.Value.Text();
      items.push_back(std::string(size_t(2 * level), ' ') + description);
      for (const TFormProperty& p : item.Properties)
        if (p.Name == "Buttons") walk(p.Value, level + 1);
    }
  };
  TFormObject form = ParseFormText(ReadText(file));
  for (const TFormObject& child : form.Children)
    for (const TFormProperty& p : child.Properties)
      if (child.Name == box && p.Name == "Buttons") walk(p.Value, 0);
  return items;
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
  // The platform's own pages first, as the host registers them, then the packages' in load order.
  EXPECT_EQ(palette.Lines,
            (std::vector<std::string>{
                "Standard: TMainMenu TPopupMenu TLabel TEdit TMemo TButton TCheckBox TRadioButton TListBox TComboBox "
                "TScrollBar TGroupBox TPanel",
                "Additional: TImage TBevel TSplitter",
                "Win32: TTabControl TPageControl TImageList TUpDown TTreeView TStatusBar TToolBar",
                "System: TTimer TPaintBox",
                "Dialogs: TOpenDialog TSaveDialog TOpenPictureDialog TSavePictureDialog TFontDialog TColorDialog",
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
           {"inspect Nothing 1\n", "Line 1: The Object Inspector shows no row Nothing"},
           {"select vogButton1\ninspect Font x\n", "Line 2: The row Font is read-only"},
           {"inspector sideways\n", "Line 1: properties or events expected but 'sideways' found"},
       }) {
    fs::path script = Dir / "script.txt";
    std::ofstream(script, std::ios::binary) << c.Script;
    ToolRun run = Designer({"run", Data("pack.dfm"), script.string()});
    EXPECT_EQ(run.Status, 1) << c.Script;
    EXPECT_NE(run.Errors.find(c.Error), std::string::npos) << c.Script << run.Errors;
  }
}

// The button box editor on a box of three top-level items with sub-items: File (Open, Save),
// Edit (Copy), Help (About), whose buttons are vogButton1 to vogButton7 in that order; a second
// box holds one item, vogButton8.
TEST_F(DesignerTest, TheBoxEditorOpensOnceAndItsToolBarAndSelectionFollowTheTree) {
  ToolRun run = Run("box.dfm", "boxeditor-open.script");
  // A double click and the ellipses of the box's and an item's Buttons: one window.
  EXPECT_EQ(Count(run, "window TfrmButtonBoxEdit 'Editing vogButtonBox1.Buttons' 194x195 active"), 1u);
  EXPECT_FALSE(HasStart(run, "modal"));
  std::vector<Tree> trees = Trees(run);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0], (Tree{"'Button Box'", "  'File' selected", "    'Open'", "    'Save'", "  'Edit'", "    'Copy'",
                            "  'Help'", "    'About'"}));
  // The inspector shows the selected sub-item; the root selects the box, and its commands
  // do nothing.
  EXPECT_EQ(Between(run, "selected vogButtonBox1[0]", "selected"),
            (std::vector<std::string>{"prop ButtonSettings '(TvogButtonSettings)' [paSubProperties, paMultiSelect, "
                                      "paReadOnly] 74",
                                      "prop Buttons '(TvogButtonCollection)' [paDialog, paReadOnly] 68"}));
  EXPECT_TRUE(Has(run, "selected vogButtonBox1"));
  EXPECT_EQ(trees[1][0], "'Button Box' selected");
  EXPECT_EQ(trees[1].size(), trees[0].size());
  EXPECT_FALSE(Has(run, "modified"));
  for (const char* picture : {"open.png", "sub.png", "root.png", "root-f2.png"})
    EXPECT_EQ(raster::LoadPngFile((Dir / picture).string()).Width, 194) << picture;
}

TEST_F(DesignerTest, TheBoxEditorAddsAndRenamesButtonsAndFollowsTopLevelDescriptions) {
  ToolRun run = Run("box.dfm", "boxeditor-commands.script");
  std::vector<Tree> trees = Trees(run);
  ASSERT_EQ(trees.size(), 4u);
  // New Button: a last top-level node named after its new button, selected and shown.
  EXPECT_EQ(trees[0].back(), "  'vogButton9' selected");
  EXPECT_TRUE(Has(run, "selected vogButtonBox1.Buttons[3]"));
  EXPECT_TRUE(Has(run, "prop Description 'vogButton9' [paMultiSelect, paRevertable] 136"));
  // New Sub Button on a sub-button: a last sibling.
  EXPECT_EQ(trees[1], (Tree{"'Button Box'", "  'File'", "    'Open'", "    'Save'", "    'vogButton10' selected",
                            "  'Edit'", "    'Copy'", "  'Help'", "    'About'", "  'vogButton9'"}));
  // Renamed to Edits; Help renamed to nothing keeps its description, then the inspector's
  // Support renames it; Duplicate (a sub-item's) and File's empty description as they come.
  EXPECT_EQ(trees[2], (Tree{"'Button Box'", "  ''", "    'Open'", "    'Save'", "    'vogButton10'", "  'Edits'",
                            "    'Copy'", "  'Support' selected", "    'About'", "  'vogButton9'"}));
  // An empty name with an empty description gives "Button".
  EXPECT_EQ(trees[3][1], "  'Button' selected");
  EXPECT_EQ(StoredItems(Dir / "commands.dfm", "vogButtonBox1"),
            (std::vector<std::string>{"Button", "  Open", "  Save", "  vogButton10", "Edits", "  Duplicate", "Support",
                                      "  About", "vogButton9"}));
}

TEST_F(DesignerTest, TheBoxEditorMovesItemsBetweenLevelsKeepingTheirButtons) {
  ToolRun run = Run("box.dfm", "boxeditor-moves.script");
  std::vector<Tree> trees = Trees(run);
  ASSERT_EQ(trees.size(), 8u);
  const std::vector<Tree> expected{
      // Move Up of the first sub-button of the second node: the last of the first.
      {"'Button Box'", "  'File'", "    'Open'", "    'Save'", "    'Copy' selected", "  'Edit'", "  'Help'",
       "    'About'"},
      // Move Down of the last sub-button of the last node: nothing.
      {"'Button Box'", "  'File'", "    'Open'", "    'Save'", "    'Copy'", "  'Edit'", "  'Help'",
       "    'About' selected"},
      // Help moved up; Demote of the last of three: the last child of the second.
      {"'Button Box'", "  'File'", "    'Open'", "    'Save'", "    'Copy'", "  'Help'", "    'About'",
       "    'Edit' selected"},
      // Promoted, then moved up twice to be the first of three.
      {"'Button Box'", "  'Edit' selected", "  'File'", "    'Open'", "    'Save'", "    'Copy'", "  'Help'",
       "    'About'"},
      // Demote of the first of three: the last child of the second as well.
      {"'Button Box'", "  'File'", "    'Open'", "    'Save'", "    'Copy'", "    'Edit' selected", "  'Help'",
       "    'About'"},
      // Move Down among siblings, and of the last sub-button of a node that is not the last:
      // the first of the next.
      {"'Button Box'", "  'File'", "    'Save'", "    'Open'", "    'Copy'", "  'Help'", "    'Edit' selected",
       "    'About'"},
      // Delete Button takes the sub-buttons with it; the neighbour is selected.
      {"'Button Box'", "  'File' selected", "    'Save'", "    'Open'", "    'Copy'"},
      {"'Button Box'", "  'Alone' selected"}};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(trees[i], expected[i]) << "tree " << i;
  EXPECT_EQ(StoredItems(Dir / "moved.dfm", "vogButtonBox1"),
            (std::vector<std::string>{"File", "  Save", "  Open", "  Copy", "Help", "  Edit", "  About"}));
  EXPECT_EQ(StoredItems(Dir / "deleted.dfm", "vogButtonBox1"),
            (std::vector<std::string>{"File", "  Save", "  Open", "  Copy"}));
  // The moved items keep their settings; the other box has a window of its own.
  const std::string saved = ReadText(Dir / "moved.dfm");
  EXPECT_NE(saved.find("ButtonSettings.Description = 'Edit'\n            ButtonSettings.Caption = 'Edit'"),
            std::string::npos);
  EXPECT_TRUE(Has(run, "window TfrmButtonBoxEdit 'Editing vogButtonBox1.Buttons' 194x195"));
  EXPECT_TRUE(Has(run, "window TfrmButtonBoxEdit 'Editing vogButtonBox2.Buttons' 194x195 active"));
}

TEST_F(DesignerTest, TheBoxEditorKeepsItsSizeAndGoesWithItsBox) {
  ToolRun run = Run("box.dfm", "boxeditor-close.script");
  const fs::path settings = Dir / "config/Software/Solvane/Designer/Property Editors/Collection Editor.ini";
  // Closed at 260 x 300, opened again at that size; deleted with the box at 300 x 320, which
  // is not stored.
  EXPECT_TRUE(Has(run, "window TfrmButtonBoxEdit 'Editing vogButtonBox1.Buttons' 194x195 active"));
  EXPECT_TRUE(Has(run, "window TfrmButtonBoxEdit 'Editing vogButtonBox1.Buttons' 260x300 active"));
  EXPECT_EQ(Count(run, "selected vogButtonBox1"), 1u) << "closing selects the box";
  EXPECT_EQ(ReadText(settings), "[TvogButtonCollection]\nWidth=260\nHeight=300\n");
  std::vector<Tree> trees = Trees(run);
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0][1], "  'Files' selected") << "the description set while the window was closed";
  // The deleted box takes its window along; the designer selects the form.
  EXPECT_EQ(run.Lines.back(), "modified");
  EXPECT_EQ(run.Lines[run.Lines.size() - 2], "selected BoxForm");
  EXPECT_EQ(ReadText(Dir / "nobox.dfm").find("vogButtonBox1"), std::string::npos);
}

TEST_F(DesignerTest, ABoxEditorThatCannotBeBuiltIsReportedAndDiscarded) {
  ToolRun run = Designer({"--base-key", "..", "run", Data("box.dfm"), Data("boxeditor-error.script")});
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(Count(run, "modal TMessageForm 'Error'"), 2u);
  EXPECT_FALSE(HasStart(run, "window TfrmButtonBoxEdit"));
  EXPECT_EQ(run.Lines.back(), "selected vogButtonBox2") << "the designer goes on";
}

// ---------------------------------------------------------------------------------------
// The dial editor, on dial.dfm: an image of style gsDial with the angles 0 and 360.

class DialEditorTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    WriteBmp("small.bmp", 64, 64, [](int, int) { return kGreen; });
    // Blue above yellow, half and half: where the border lands shows how the picture was fitted.
    WriteBmp("large.bmp", 400, 300, [](int, int y) { return y < 150 ? kBlue : kYellow; });
    WriteBmp("tall.bmp", 100, 300, [](int, int) { return kBlue; });
    std::ofstream(Dir / "broken.bmp", std::ios::binary) << "BM this is no picture";
  }
  template <class Colour>
  void WriteBmp(const std::string& name, int width, int height, Colour colour) const {
    raster::Surface s;
    raster::Allocate(s, width, height, 24);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) raster::SetPixel(s, x, y, colour(x, y));
    std::vector<uint8_t> bytes = raster::EncodeBmp(s);
    std::ofstream(Dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A pixel of the paint box in a picture of the editor's window: the paint box lies in the
  // client area (inside the sizing frame and the caption) at 12 + 12 + 8 and 8 + 41 + 8.
  ::testing::AssertionResult PaintBoxPixelIs(const std::string& picture, int x, int y, raster::Pixel expected) const {
    const raster::Surface s = raster::LoadPngFile((Dir / picture).string());
    return test::PixelIs(s, 4 + 32 + x, 4 + 18 + 57 + y, expected);
  }
  std::string Saved(const std::string& name) const { return ReadText(Dir / name); }

  // 0xAARRGGBB.
  static constexpr raster::Pixel kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00C000,
                                 kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;
};

TEST_F(DialEditorTest, ThePictureShowsCentredOrShrunkByItsProportionsAndCancelKeepsTheDial) {
  ToolRun run = Run("dial.dfm", "dial-picture.script");
  EXPECT_TRUE(Has(run, "prop Dial '(TvogDial)' [paDialog, paReadOnly] 68")) << "a dialog, not expanded";
  EXPECT_EQ(Count(run, "file dialog 'Load Bitmap' file name '' filter 'Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*' "
                       "default ext '' options [ofHideReadOnly, ofEnableSizing] $80004"),
            1u);
  // The save dialog takes its filter and extension from the bitmap class.
  EXPECT_TRUE(Has(run, "file dialog 'Save picture' file name '' filter 'Bitmaps (*.bmp)|*.bmp' default ext 'bmp' "
                       "options [ofOverwritePrompt, ofEnableSizing] $80002"));
  const raster::Surface saved = raster::DecodeBmp(reinterpret_cast<const uint8_t*>(Saved("saved.bmp").data()),
                                                  Saved("saved.bmp").size());
  EXPECT_EQ(saved.Width, 400);
  EXPECT_EQ(saved.Height, 300);

  // No picture: "(None)" in the middle of the 228 x 150 box, and no lines.
  bool text = false;
  for (int x = 100; x < 128; ++x)
    for (int y = 70; y < 80; ++y) text = text || PaintBoxPixelIs("none.png", x, y, kBlack);
  EXPECT_TRUE(text);
  for (int y : {90, 120, 149}) EXPECT_TRUE(PaintBoxPixelIs("none.png", 114, y, kWhite));
  EXPECT_TRUE(PaintBoxPixelIs("none.png", 0, 0, kWhite));

  // 64 x 64 at its own size at (82, 43); the red end line (360) is drawn over the black start
  // line (0), both straight down from the centre.
  struct Probe {
    int X, Y;
    raster::Pixel Colour;
  };
  for (const Probe& p : std::vector<Probe>{{82, 43, kGreen}, {145, 106, kGreen}, {81, 43, kWhite}, {82, 42, kWhite},
                                          {146, 106, kWhite}, {145, 107, kWhite}, {114, 130, kRed}, {113, 130, kWhite}})
    EXPECT_TRUE(PaintBoxPixelIs("small.png", p.X, p.Y, p.Colour)) << p.X << ", " << p.Y;
  // 400 x 300 stretched to 228 x 171 from the top-left: the colours meet at row 85 and yellow
  // runs past the bottom.
  for (const Probe& p : std::vector<Probe>{{0, 0, kBlue}, {227, 84, kBlue}, {10, 87, kYellow}, {227, 149, kYellow}})
    EXPECT_TRUE(PaintBoxPixelIs("large.png", p.X, p.Y, p.Colour)) << p.X << ", " << p.Y;
  // 100 x 300, higher than wide: fitted to the box's height, 50 x 150 from the top-left.
  for (const Probe& p : std::vector<Probe>{{0, 0, kBlue}, {49, 149, kBlue}, {50, 0, kWhite}, {50, 149, kWhite}})
    EXPECT_TRUE(PaintBoxPixelIs("tall.png", p.X, p.Y, p.Colour)) << p.X << ", " << p.Y;

  EXPECT_TRUE(Has(run, "closed TfrmLoadDialBitmap, modal result 2"));
  EXPECT_FALSE(Has(run, "modified"));
  EXPECT_EQ(Saved("cancelled.dfm").find("Original"), std::string::npos) << "the dial keeps its empty picture";
}

TEST_F(DialEditorTest, ClicksAndUpDownsSetTheAnglesThatOkWritesBack) {
  // The script itself checks the angles OK wrote: 0 stepped down is 359 and 360 stepped up is 1;
  // then a left click below the centre gives 0, a right click right of it 270, a middle click
  // nothing.
  ToolRun run = Run("dial.dfm", "dial-angles.script");
  EXPECT_EQ(Count(run, "modified"), 2u);
  EXPECT_TRUE(PaintBoxPixelIs("clicked.png", 114, 130, kBlack)) << "the start line points down";
  EXPECT_TRUE(PaintBoxPixelIs("clicked.png", 200, 75, kRed)) << "the end line points right";
  EXPECT_TRUE(PaintBoxPixelIs("clicked.png", 200, 76, kWhite));
  EXPECT_TRUE(PaintBoxPixelIs("clicked.png", 114, 20, kWhite)) << "nothing up from the centre";
}

TEST_F(DialEditorTest, OkStoresThePictureTheAnglesAndTheStylesInTheForm) {
  ToolRun run = Run("dial.dfm", "dial-ok.script");  // it checks StartPosition 30 and Range 330
  EXPECT_EQ(Count(run, "modified"), 1u);
  const std::string form = Saved("ok.dfm");
  for (const char* line : {"Solvane.StartPosition = 30", "Solvane.Range = 330", "Solvane.Dial.Original.Data = {",
                           "Solvane.Dial.RotateStyle = drsVertical", "Solvane.Dial.StartAngle = 30",
                           "Solvane.Dial.DragSpeed = ddsSlow"})
    EXPECT_NE(form.find(line), std::string::npos) << line;
  EXPECT_EQ(form.find("Solvane.Dial.EndAngle"), std::string::npos) << "330 is the angle's default";
}

TEST_F(DialEditorTest, AFileThatDoesNotLoadShowsTheErrorAndCancelOrTheCloseBoxWriteNothing) {
  ToolRun run = Run("dial.dfm", "dial-errors.script");
  EXPECT_FALSE(HasStart(run, "file dialog 'Save picture'")) << "no picture, nothing to save";
  EXPECT_TRUE(HasStart(run, "exception 'Invalid bitmap"));
  EXPECT_EQ(Between(run, "modal TMessageForm 'Error'", "closed"), std::vector<std::string>{});
  // The editor stayed open under the message, with the picture loaded before.
  EXPECT_TRUE(PaintBoxPixelIs("after-error.png", 82, 43, kGreen));
  EXPECT_EQ(Count(run, "closed TfrmLoadDialBitmap, modal result 2"), 2u);  // Esc, then the close box
  EXPECT_FALSE(Has(run, "modified"));
  const std::string vogForm = ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form");
  EXPECT_EQ(RunProgram(Dir, vogForm, {"convert", (Dir / "untouched.dfm").string()}).Lines,
            RunProgram(Dir, vogForm, {"convert", Data("dial.dfm")}).Lines);
}

TEST_F(DialEditorTest, ResizedLargerThePictureBoxesGrowAndTheButtonsKeepToTheRight) {
  Run("dial.dfm", "dial-resize.script");
  const raster::Surface s = raster::LoadPngFile((Dir / "resized.png").string());
  ASSERT_EQ(s.Width, 401);
  // The paint box is 328 x 250 now: the picture centred in it at (132, 93).
  EXPECT_TRUE(PaintBoxPixelIs("resized.png", 132, 93, kGreen));
  EXPECT_TRUE(PaintBoxPixelIs("resized.png", 131, 93, kWhite));
  EXPECT_TRUE(PaintBoxPixelIs("resized.png", 327, 249, kWhite));
  // Cancel's right edge stays 15 pixels in from the client area's: its dark bottom-right shadow.
  EXPECT_TRUE(test::PixelIs(s, 401 - 4 - 15 - 1, 546 - 4 - 19 - 31 + 4 + 24, kBlack));
}

const TFormObject* Child(const TFormObject& parent, const std::string& name) {
  for (const TFormObject& child : parent.Children)
    if (child.Name == name) return &child;
  return nullptr;
}

TEST_F(DesignerTest, PaletteDropsAreNamedUniquelyPlacedInTheirContainerAndSaved) {
  ToolRun run = Run("pack.dfm", "drop.script");
  ToolRun check = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form"), {"check", (Dir / "dropped.dfm").string()});
  ASSERT_EQ(check.Status, 0) << check.Errors;
  EXPECT_EQ(check.Lines, (std::vector<std::string>{"Form1: TForm1", "  vogButton1: TvogButton",
                                                   "  vogButtonBox1: TvogButtonBox", "  Label1: TLabel", "  Label2: TLabel",
                                                   "  GroupBox1: TGroupBox", "    Button1: TButton",
                                                   "    vogButton2: TvogButton", "  Timer1: TTimer"}));
  EXPECT_EQ(run.Lines[run.Lines.size() - 2], "selected Timer1") << "each drop selects what it made";
  TFormObject form = ParseFormText(ReadText(Dir / "dropped.dfm"));
  const TFormObject* box = Child(form, "GroupBox1");
  ASSERT_NE(box, nullptr);
  struct Case {
    const TFormObject* Parent;
    const char* Name;
    const char* Bounds;
  } cases[] = {
      {&form, "vogButton1", "16 16 25 25"},     // the class's own size
      {&form, "vogButtonBox1", "16 56 160 120"},  // the size dragged
      {&form, "Label2", "200 40 32 13"},
      {box, "Button1", "20 48 75 25"},  // the form's point in the box's client area
      {box, "vogButton2", "8 20 25 25"},  // on the container named
  };
  for (const Case& c : cases) {
    const TFormObject* object = Child(*c.Parent, c.Name);
    ASSERT_NE(object, nullptr) << c.Name;
    EXPECT_EQ(test::FormObjectBounds(*object), c.Bounds) << c.Name;
  }
}

TEST_F(DesignerTest, PaletteButtonsChooseTheClassTheMouseDropsAndShiftKeepsIt) {
  ToolRun run = Run("pack.dfm", "mouse.script");
  TFormObject form = ParseFormText(ReadText(Dir / "mouse.dfm"));
  struct Case {
    const char* Name;
    const char* Bounds;
  } cases[] = {
      {"Label1", "40 40 32 13"},
      {"vogButton3", "100 100 80 40"},  // dragged
      {"vogButton4", "60 180 25 25"},   // Shift kept the class
  };
  for (const Case& c : cases) {
    const TFormObject* object = Child(form, c.Name);
    ASSERT_NE(object, nullptr) << c.Name;
    EXPECT_EQ(test::FormObjectBounds(*object), c.Bounds) << c.Name;
  }
  EXPECT_EQ(Count(run, "modified"), 3u) << "the arrow's click drops nothing";
  EXPECT_TRUE(fs::exists(Dir / "palette.png"));
}

// Every form of the tests opened, saved untouched, opened again and saved: the two saves are
// the same text. A form that does not load shows the reader's message, with its line or the
// class that no package brought, and the designer goes on with the next.
TEST_F(DesignerTest, FormsOpenedAndSavedUntouchedKeepTheirText) {
  const std::map<std::string, std::string> failing{
      {"canonical", "Line 50: Class TFrame1 not found"},
      {"every_kind", "Line 42: Class TFrame1 not found"},
      {"failing_load", "Line 4: Error reading Broken.Button1.Left: Invalid property value"},
      {"picture_png_truncated", "Line 6: Error reading Form1.Image1.Picture.Data: Invalid PNG picture"},
      {"picture_rle8_huge", "Line 6: Error reading Form1.Image1.Picture.Data: A 16384x16384 picture passes"}};
  std::vector<fs::path> forms;
  for (const auto& entry : fs::directory_iterator(std::string(VOG_TEST_DATA) + "/forms"))
    if (entry.path().extension() == ".dfm") forms.push_back(entry.path());
  std::sort(forms.begin(), forms.end());
  std::string script;
  for (const fs::path& form : forms) {
    const std::string name = form.stem().string();
    script += "open " + form.string() + "\n";
    script += failing.count(name) ? "answer OK\n"
                                  : "saveas " + name + ".1.dfm\nopen " + name + ".1.dfm\nsaveas " + name + ".2.dfm\n";
  }
  // A failure last: the form before stays, and takes a drop.
  script += "open " + std::string(VOG_TEST_DATA) + "/forms/failing_load.dfm\nanswer OK\ndrop TvogButton 8 8\nsaveas after.dfm\n";
  std::ofstream(Dir / "roundtrip.script") << script;
  ToolRun run = Designer({"run", Data("pack.dfm"), (Dir / "roundtrip.script").string()});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  for (const fs::path& form : forms) {
    const std::string name = form.stem().string();
    auto fails = failing.find(name);
    const std::string error = "error " + form.string() + ": ";
    EXPECT_EQ(HasStart(run, error), fails != failing.end()) << name;
    if (fails != failing.end()) {
      EXPECT_TRUE(HasStart(run, error + fails->second)) << name;
      continue;
    }
    ASSERT_TRUE(fs::exists(Dir / (name + ".2.dfm"))) << name;
    EXPECT_EQ(ReadText(Dir / (name + ".1.dfm")), ReadText(Dir / (name + ".2.dfm"))) << name;
  }
  const std::string last = forms.back().stem().string();
  ToolRun check = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form"), {"check", (Dir / "after.dfm").string()});
  ASSERT_EQ(check.Status, 0) << check.Errors;
  EXPECT_TRUE(std::any_of(check.Lines.begin(), check.Lines.end(),
                          [](const std::string& line) { return line.ends_with(" vogButton1: TvogButton"); }));
  EXPECT_EQ(ParseFormText(ReadText(Dir / "after.dfm")).Name, ParseFormText(ReadText(Dir / (last + ".2.dfm"))).Name);
}

TEST_F(DesignerTest, FilesAskBeforeChangesAreLostAndAreNotSavedOverWhenReadInPart) {
  fs::copy_file(std::string(VOG_TEST_DATA) + "/forms/out_of_range.dfm", Dir / "part.dfm");
  const std::string partText = ReadText(Dir / "part.dfm");
  ToolRun run = Run("pack.dfm", "files.script");
  std::vector<std::string> titles;
  for (const std::string& line : run.Lines)
    if (line.starts_with("title ")) titles.push_back(line.substr(6));
  EXPECT_EQ(titles, (std::vector<std::string>{"'vog-designer - Form1 - Untitled *'", "'vog-designer - Form1 - first.dfm'",
                                              "'vog-designer - Form1 - whole.dfm'"}));
  EXPECT_EQ(Count(run, "modal TMessageForm 'Confirm'"), 2u) << "asked on new and on open, not once saved";
  EXPECT_TRUE(HasStart(run, "error part.dfm was not read completely (3 properties skipped)"));
  EXPECT_EQ(ReadText(Dir / "part.dfm"), partText);
  EXPECT_EQ(ParseFormText(ReadText(Dir / "first.dfm")).Children.size(), 1u) << "Cancel kept the label";
  EXPECT_TRUE(Has(run, "running Form1"));
  EXPECT_TRUE(Has(run, "window TForm '' 320x240 active")) << "the copy runs in a window of its own";
  EXPECT_EQ(Count(run, "window TForm '' 320x240 active"), 1u) << "closed again";
  // The recent files, newest first, with full paths.
  const std::string dir = fs::absolute(Dir).lexically_normal().string();
  EXPECT_EQ(ReadText(Dir / "config/Software/Solvane/Designer.ini"),
            "[Recent Files]\nFile1=" + dir + "/first.dfm\nFile2=" + dir + "/whole.dfm\nFile3=" + dir + "/part.dfm\n");
}

// The Object Inspector window on pack.dfm: the rows of a selection sorted by name, a typed
// value that is refused (its message shown, the old value kept) and one that is taken, Font
// and Font.Style opened and fsBold cycled, two buttons showing only shared editors, and a
// collection item that the component box lists while it is selected.
TEST_F(DesignerTest, TheInspectorWindowFollowsTheSelectionAndEditsInItsGrid) {
  ToolRun run = Run("pack.dfm", "object-inspector.script");
  EXPECT_TRUE(Has(run, "exception '''ninety'' is not a valid integer value'"));
  EXPECT_EQ(Count(run, "modal TMessageForm 'Error'"), 1u);
  const std::vector<std::string> one = Between(run, "inspecting 'vogButton1: TvogButton'", "selected");
  for (const char* line : {"row Width '75'", "row Caption 'Record'", "row -Font '(TFont)'", "row   -Style '[fsBold]'",
                           "row     fsBold 'True' selected", "row     fsItalic 'False'", "row Name 'vogButton1'"})
    EXPECT_TRUE(Contains(one, line)) << line;
  ASSERT_GE(one.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(one.begin(), one.begin() + 3),
            (std::vector<std::string>{"row Action ''", "row AllowAllUp 'False'", "row +Anchors '[akLeft,akTop]'"}))
      << "sorted by name";
  const std::vector<std::string> two = Between(run, "inspecting ''", "selected");
  EXPECT_TRUE(Contains(two, "row Caption ''")) << "the buttons' captions differ";
  EXPECT_TRUE(Contains(two, "row Width '75'"));
  EXPECT_FALSE(std::any_of(two.begin(), two.end(), [](const std::string& l) { return l.starts_with("row Name "); }))
      << "Name edits one component at a time";
  EXPECT_TRUE(Has(run, "inspecting 'vogButtonBox1.Buttons[0]: TvogButtonItem'"));
  EXPECT_TRUE(Has(run, "row +ButtonSettings '(TvogButtonSettings)'"));
  // The snapshot: the selected row's name highlighted, the next row's on the button face.
  const raster::Surface shot = raster::LoadPngFile((Dir / "inspector.png").string());
  EXPECT_TRUE(vcl::test::PixelIs(shot, 100, 74, 0xFF000080));
  EXPECT_TRUE(vcl::test::PixelIs(shot, 100, 90, 0xFFC0C0C0));
}

// The blocks of rows the script printed, one per "inspecting" line.
std::vector<std::vector<std::string>> RowBlocks(const ToolRun& run) {
  std::vector<std::vector<std::string>> blocks;
  for (const std::string& line : run.Lines)
    if (line.starts_with("inspecting ")) blocks.emplace_back();
    else if (!blocks.empty() && line.starts_with("row ")) blocks.back().push_back(line);
  return blocks;
}

TEST_F(DesignerTest, ThePropertyGridAnswersTheMouseAndTheKeysAndKeepsItsOrder) {
  ToolRun run = Run("pack.dfm", "object-inspector-mouse.script");
  std::vector<std::vector<std::string>> blocks = RowBlocks(run);
  ASSERT_EQ(blocks.size(), 6u);
  EXPECT_TRUE(Contains(blocks[0], "row Caption 'Stop' selected")) << "the caption follows the typing";
  EXPECT_EQ(Between(run, "selected vogButton1", "inspecting"),
            std::vector<std::string>(4, "modified"));  // one change per character typed
  EXPECT_TRUE(Contains(blocks[1], "row Caption 'Play' selected")) << "Esc takes the typing back";
  EXPECT_TRUE(Contains(blocks[2], "row Hint 'Go'")) << "typing taken back by Esc, then committed by leaving the row";
  EXPECT_TRUE(Contains(blocks[2], "row Action '' selected"));
  EXPECT_TRUE(Contains(blocks[3], "row Caption ''")) << "reverted";
  EXPECT_EQ(std::vector<std::string>(blocks[3].begin() + 2, blocks[3].begin() + 8),
            (std::vector<std::string>{"row -Anchors '[akLeft,akTop]' selected", "row   akBottom 'False'",
                                      "row   akLeft 'True'", "row   akRight 'False'", "row   akTop 'True'",
                                      "row AutoRepeat 'False'"}));
  const std::vector<std::string> declared{"row Name 'vogButton1'", "row Tag '0'", "row Left '8'", "row Top '48'"};
  EXPECT_EQ(std::vector<std::string>(blocks[4].begin(), blocks[4].begin() + 4), declared);
  EXPECT_TRUE(Contains(blocks[4], "row Action '' selected"));
  // 4 keystrokes, Esc, the hint and the revert.
  EXPECT_EQ(Count(run, "modified"), 7u);
  EXPECT_TRUE(Has(run, "selected vogButton2")) << "chosen in the component box";
  EXPECT_TRUE(Contains(blocks[5], "row OnClick '' selected"));
  EXPECT_FALSE(Contains(blocks[5], "row Caption 'Play'")) << "the events page shows events only";
  // The next session keeps the declaration order.
  run = Run("pack.dfm", "object-inspector.script");
  blocks = RowBlocks(run);
  ASSERT_FALSE(blocks.empty());
  ASSERT_GE(blocks[0].size(), 2u);
  EXPECT_EQ(blocks[0][0], declared[0]);
  EXPECT_EQ(blocks[0][1], declared[1]);
}

TEST_F(DesignerTest, AValueListDropsDownTheEllipsisOpensTheEditorsDialogAndLeavingTheEditCommits) {
  ToolRun run = Run("pack.dfm", "object-inspector-lists.script");
  std::vector<std::vector<std::string>> blocks = RowBlocks(run);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_TRUE(Contains(blocks[0], "row FlatState 'fsSuperFlat' selected")) << "the item below fsNone in the list";
  EXPECT_EQ(Count(run, "modified"), 2u);  // FlatState and Hint
  EXPECT_TRUE(Has(run, "modal TForm 'Font'"));
  EXPECT_TRUE(Has(run, "closed TForm, modal result 2"));
  EXPECT_TRUE(Contains(blocks[1], "row +Font '(TFont)' selected"));
  EXPECT_TRUE(Contains(blocks[2], "row Hint 'Tip' selected")) << "committed as the focus left the edit";
}

}  // namespace
