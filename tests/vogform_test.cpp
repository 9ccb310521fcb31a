// vog-form render and play, run as the built tool on the form files and scripts in
// tests/data/forms: traces of input and timers, set and render inside a script, script errors;
// the script parser and the form loading in process, for the work a long line costs and for
// what failed loads leave behind in a long-lived host; and the command lines of all the
// programs, and how the tools find their package, run from other folders.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "FormLoading.h"
#include "Script.h"
#include "Version.h"
#include "raster/PngCodec.h"
#include "support/PixelAssert.h"
#include "support/ToolRun.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

// A meter of the heap: the bytes allocated on this thread while `tAllocated` points somewhere
// (what a parse copies) and the bytes live in the process (what a long-lived host keeps). Every
// allocation and release stays malloc and free, as the sanitizers expect.
namespace {
thread_local size_t* tAllocated = nullptr;
std::atomic<int64_t> gLiveBytes{0};
void* Allocate(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  gLiveBytes += int64_t(malloc_usable_size(p));
  if (tAllocated) *tAllocated += size;
  return p;
}
void Release(void* p) {
  if (!p) return;
  gLiveBytes -= int64_t(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// probe.dfm: a 240x160 red form at (100, 50) with a classic frame (client origin (4, 22)),
// Button1 at (10, 10, 80x24), the hidden lime panel Hidden at (120, 60, 50x40) and the
// disabled 100 ms timer Ticker; it previews keys.
constexpr int kClientLeft = 4, kClientTop = 22;

class VogFormTest : public ::testing::Test {
 protected:
  void SetUp() override { Dir = FreshTestFolder("vogform"); }

  static std::string Data(const std::string& name) { return std::string(VOG_TEST_DATA) + "/forms/" + name; }

  // Runs the tool in the test's own folder, where relative file names land.
  ToolRun Run(const std::vector<std::string>& arguments) const {
    return RunProgram(ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form"), arguments);
  }
  // Runs `program`, a shell word that may be preceded by variable assignments, in the test's folder.
  ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) const {
    return ::RunProgram(Dir, program, arguments);
  }

  ToolRun Play(const std::string& script) const { return Run({"play", Data("probe.dfm"), script}); }

  std::string WriteScript(const std::string& text) const {
    fs::path path = Dir / "script.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  raster::Surface Picture(const std::string& name) const { return raster::LoadPngFile((Dir / name).string()); }

  fs::path Dir;
};

raster::Pixel Colour(TColor c) { return raster::RgbToPixel(uint32_t(ColorToRGB(c))); }

TEST_F(VogFormTest, ClicksTraceTheMouseEventsInOrderWithTheirArguments) {
  ToolRun run = Play(Data("clicks.script"));
  ASSERT_EQ(run.Status, 0) << run.Errors;
  // Painting and focus follow the controls' own drawing; the input events are the point here.
  std::vector<std::string> input;
  for (const std::string& line : run.Lines)
    if (line.find(".OnMouse") != std::string::npos || line.find("Click") != std::string::npos ||
        line.find(".OnKey") != std::string::npos)
      input.push_back(line);
  std::vector<std::string> expected = {
      "0 Button1.OnMouseMove [] 5 5",
      "0 Button1.OnMouseDown mbLeft [ssLeft] 5 5",
      "0 Button1.OnClick",
      "0 Button1.OnMouseUp mbLeft [] 5 5",
      "100 Probe.OnMouseMove [ssShift, ssCtrl] 150 20",
      "100 Probe.OnMouseDown mbRight [ssShift, ssCtrl, ssRight] 150 20",
      "100 Probe.OnMouseUp mbRight [] 150 20",
      // 600 ms after the right press: the first click is single, the second a double click.
      "700 Probe.OnMouseDown mbLeft [ssLeft] 150 20",
      "700 Probe.OnClick",
      "700 Probe.OnMouseUp mbLeft [] 150 20",
      "700 Probe.OnDblClick",
      "700 Probe.OnMouseDown mbLeft [ssLeft, ssDouble] 150 20",
      "700 Probe.OnMouseUp mbLeft [] 150 20",
      // The form previews the key; then the button, focused since its click, gets it.
      "700 Probe.OnKeyPress 'q'",
      "700 Button1.OnKeyPress 'q'",
  };
  EXPECT_EQ(input, expected);
}

TEST_F(VogFormTest, TimersFireAtTheirTimesAndASetIntervalStartsAfresh) {
  ToolRun run = Play(Data("timer.script"));
  ASSERT_EQ(run.Status, 0) << run.Errors;
  EXPECT_EQ(run.Lines, (std::vector<std::string>{"100 Ticker.OnTimer", "200 Ticker.OnTimer", "300 Ticker.OnTimer",
                                                 "350 Ticker.OnTimer"}));
}

// The form with every standard control, played by its script: each expect of the script holds,
// and the clicks reach the combo box, the popup menu's item and the default and cancel buttons.
TEST_F(VogFormTest, TheStandardControlsFormPlaysAsAUserWould) {
  ToolRun run = Run({"play", Data("standard_controls.dfm"), std::string(VOG_TEST_DATA) + "/scripts/standard_controls.script"});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  const std::vector<std::string> expected = {"ComboBox1.OnSelect", "Memo1.OnEnter", "Copy1.OnClick",
                                             "Button1.OnClick", "Button2.OnClick"};
  std::vector<std::string> chosen;
  for (const std::string& line : run.Lines)
    if (const std::string event = line.substr(line.find(' ') + 1);
        std::find(expected.begin(), expected.end(), event) != expected.end())
      chosen.push_back(event);
  EXPECT_EQ(chosen, expected);
}

TEST_F(VogFormTest, SetChangesPropertiesBetweenTwoRenders) {
  ToolRun run = Play(Data("set_render.script"));
  ASSERT_EQ(run.Status, 0) << run.Errors;
  raster::Surface before = Picture("before.png"), after = Picture("after.png");
  const int x = kClientLeft + 140, y = kClientTop + 80;  // inside the hidden panel
  EXPECT_TRUE(test::PixelIs(before, kClientLeft + 200, kClientTop + 20, Colour(clRed)));
  EXPECT_TRUE(test::PixelIs(before, x, y, Colour(clRed)));
  EXPECT_TRUE(test::PixelIs(after, kClientLeft + 200, kClientTop + 20, Colour(clBlue)));
  EXPECT_TRUE(test::PixelIs(after, x, y, Colour(clLime)));
}

TEST_F(VogFormTest, RenderWritesTheFormWithItsFrameAndDesignModeShowsHiddenControls) {
  struct Case {
    bool Design;
    TColor Panel;
  };
  for (Case c : {Case{false, clRed}, Case{true, clLime}}) {
    SCOPED_TRACE(c.Design ? "--design" : "run time");
    std::vector<std::string> arguments = {"render", Data("probe.dfm"), "out.png"};
    if (c.Design) arguments.push_back("--design");
    ToolRun run = Run(arguments);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_TRUE(run.Lines.empty());
    raster::Surface shot = Picture("out.png");
    ASSERT_EQ(shot.Width, 240);
    ASSERT_EQ(shot.Height, 160);
    EXPECT_TRUE(test::PixelIs(shot, 120, 5, Colour(clActiveCaption)));
    EXPECT_TRUE(test::PixelIs(shot, kClientLeft + 200, kClientTop + 100, Colour(clRed)));
    EXPECT_TRUE(test::PixelIs(shot, kClientLeft + 140, kClientTop + 80, Colour(c.Panel)));
  }
}

TEST_F(VogFormTest, ABadScriptLineStopsTheScriptBeforeItRuns) {
  struct Case {
    const char* Script;
    const char* Error;
  };
  const Case cases[] = {
      {"move 1 2\nclik 3 4\n", "Line 2: Unknown command 'clik'"},
      {"# comment\n\n  down lft 1 2\n", "Line 3: left, right or middle expected but 'lft' found"},
      {"down left 1 2 shift meta", "Line 1: shift, ctrl or alt expected but 'meta' found"},
      {"up left 1 2 shift", "Line 1: Unexpected 'shift'"},
      {"click 1", "Line 1: Y expected"},
      {"click 1 2x", "Line 1: Y expected but '2x' found"},
      {"wait -5", "Line 1: A time in ms expected but '-5' found"},
      {"key ab", "Line 1: A key or one character expected but 'ab' found"},
      {"key Ctrl+Shift+Tabs", "Line 1: A key or one character expected but 'Tabs' found"},
      {"key Meta+Tab", "Line 1: Shift, Ctrl or Alt expected but 'Meta' found in 'Meta+Tab'"},
      {"click Button1!", "Line 1: X Y or a control expected but 'Button1!' found"},
      {"type abc", "Line 1: A string expected but 'abc' found"},
      {"menu PopupMenu1 'File//Open'", "Line 1: A caption expected in 'File//Open'"},
      {"answer-file (1 2)", "Line 1: A list of file names expected but '(1 2)' found"},
      {"answer-file", "Line 1: A file name or cancel expected"},
      {"key #", "Line 1: A character expected"},  // "key" and a comment
      {"key 'ab' alt", "Line 1: One character expected but 'ab' found"},
      {"set Color clRed", "Line 1: Component.Property expected but 'Color' found"},
      {"expect Button1..Caption 1", "Line 1: Component.Property expected but 'Button1..Caption' found"},
      {"wait 1\r\nset Probe.Caption 'open", "Line 2: Unterminated string"},
      {"set Probe.Color clRed clBlue", "Line 1: End of value expected but 'clBlue' found"},
      {"render", "Line 1: A file name expected"},
      {"click Tree1 'Fruit//Apple'", "Line 1: A node's text expected in 'Fruit//Apple'"},
      {"click Tree1 'Fruit' 3 4", "Line 1: Unexpected '3 4'"},
      {"down left Tree1 'a b' ctrl meta", "Line 1: shift, ctrl or alt expected but 'meta' found"},
      {"click Tree1 'Fruit", "Line 1: Unterminated string"},
      {"expect hint Open", "Line 1: The hint's text expected but 'Open' found"},
      {"expect no-hint 'Open'", "Line 1: Unexpected ''Open''"},
      {"wheel", "Line 1: [X Y] N expected"},
      {"wheel Button1 1 2", "Line 1: [X Y] N expected"},
      {"wheel 0", "Line 1: Notches from -100 to 100 other than 0 expected but 0 found"},
      {"wheel 5 5 101", "Line 1: Notches from -100 to 100 other than 0 expected but 101 found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Script);
    std::string script = WriteScript(c.Script);
    ToolRun run = Play(script);
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_NE(run.Errors.find("vog-form: " + script + ": " + c.Error + "\n"), std::string::npos) << run.Errors;
  }
}

TEST(ScriptParsing, ALongLineCostsWorkInProportionToItsLength) {
  using Kind = vogform::ScriptCommand::Kind;
  std::string modifiers = "down left 1 2", blanks = "move", caption(60000, 'x');
  for (int i = 0; i < 20000; ++i) modifiers += i % 2 ? " shift" : " ctrl";
  blanks += std::string(60000, ' ') + "1" + std::string(60000, '\t') + "2";
  struct Case {
    std::string Line;
    Kind Expected;
  };
  const Case cases[] = {
      {modifiers, Kind::Down},
      {blanks, Kind::Move},
      {"set Main.Caption '" + caption + "'", Kind::Set},
      {"render " + caption + ".png  # " + caption, Kind::Render},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line.substr(0, 20));
    size_t allocated = 0;
    tAllocated = &allocated;
    std::vector<vogform::ScriptCommand> script = vogform::ParseScript(c.Line);
    tAllocated = nullptr;
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].kind, c.Expected);
    // A few copies of the line at most; a copy of the rest per word would be thousands.
    EXPECT_LT(allocated, 16 * c.Line.size());
  }
}

// The component tree of a form file as `vog-form check` prints it.
void PrintTree(const TFormObject& object, int depth, std::vector<std::string>& lines) {
  lines.push_back(std::string(size_t(depth) * 2, ' ') + object.Name + ": " + object.ClassName);
  for (const TFormObject& child : object.Children) PrintTree(child, depth + 1, lines);
}

// The pack's forms read their layouts in their constructors; the tool makes them without, so
// each layout loads once, and its text converts back to itself.
TEST_F(VogFormTest, EveryFormLayoutOfThePackChecksAndConverts) {
  std::vector<fs::path> layouts;
  for (const auto& entry : fs::directory_iterator(fs::path(VOG_SOURCE_DIR) / "resources"))
    if (entry.path().extension() == ".dfm") layouts.push_back(entry.path());
  ASSERT_FALSE(layouts.empty());
  for (const fs::path& layout : layouts) {
    SCOPED_TRACE(layout.filename().string());
    std::vector<std::string> tree;
    PrintTree(ParseForm(ReadFileBytes(layout.string())), 0, tree);
    ToolRun check = Run({"check", layout.string()});
    EXPECT_EQ(check.Status, 0) << check.Errors;
    EXPECT_EQ(check.Errors, "");  // every event binds to a method of the form's class
    EXPECT_EQ(check.Lines, tree);
    ToolRun convert = Run({"convert", layout.string()});
    ASSERT_EQ(convert.Status, 0) << convert.Errors;
    const fs::path converted = Dir / layout.filename();
    fs::copy_file(Dir / "stdout.txt", converted);
    ToolRun again = Run({"convert", converted.string()});
    EXPECT_EQ(again.Status, 0) << again.Errors;
    EXPECT_EQ(again.Lines, convert.Lines);
  }
}

// failing_load.dfm: a form with an event the tool cannot bind and a child whose Left is a string.
TEST_F(VogFormTest, FailedLoadsLeaveNothingBehindInALongLivedHost) {
  vogform::FormSession session;
  for (bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "design mode" : "run time");
    auto failedLoads = [&](int count) {
      for (int i = 0; i < count; ++i)
        EXPECT_THROW(session.Load(Data("failing_load.dfm"), designing), EReadError);
    };
    failedLoads(5);  // what is made once, on first use, stays
    const int forms = Screen->FormCount();
    const int64_t live = gLiveBytes;
    failedLoads(50);
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_LT(gLiveBytes - live, 1024);
  }
}

TEST_F(VogFormTest, AFailingCommandNamesItsLineAndEndsTheRun) {
  std::string script = WriteScript(
      "set Ticker.Enabled True\n"
      "wait 150\n"
      "set Nobody.Color clRed\n"
      "wait 100\n");
  ToolRun run = Play(script);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Lines, std::vector<std::string>{"100 Ticker.OnTimer"});
  EXPECT_NE(run.Errors.find(script + ": Line 3: Error setting Nobody.Color: Component Nobody not found"),
            std::string::npos)
      << run.Errors;
}

TEST_F(VogFormTest, ExpectComparesPropertiesAsFormFilesWriteThem) {
  ToolRun run = Run({"play", Data("menus.dfm"),
                     WriteScript("expect Button1.Caption 'Button1'\n"
                                 "expect Menus.Color clBtnFace\n"
                                 "expect Menus.Color -2147483633\n"  // the same colour by number
                                 "expect Button1.PopupMenu popupmenu1\n"
                                 "expect Hidden.Visible False\n"
                                 "expect Menus.Font.Style []\n"
                                 "set Menus.Font.Style [fsItalic, fsBold]\n"
                                 "expect Menus.Font.Style [fsBold, fsItalic]\n"
                                 "expect Menus.BorderStyle bsSizeable\n"
                                 "rightclick Button1\n"
                                 "expect Off1.Enabled False\n"
                                 "key Esc\n")});
  EXPECT_EQ(run.Status, 0) << run.Errors;
}

TEST_F(VogFormTest, NamesThatReachNothingWhileTheScriptRunsStopItWithTheirLine) {
  struct Case {
    const char* Script;
    const char* Error;
  };
  const Case cases[] = {
      {"wait 1\nclick Nobody", "Line 2: Control Nobody not found"},
      {"click Button1.Nobody", "Line 1: Control Button1.Nobody not found"},
      {"rightclick Hidden 1 1", "Line 1: Control Hidden is not shown"},
      {"click PopupMenu1", "Line 1: PopupMenu1 is a TPopupMenu, not a control"},
      {"menu PopupMenu1 'Recent'", "Line 1: The popup menu PopupMenu1 is not open"},
      {"menu Button1 'Recent'", "Line 1: Popup or main menu Button1 not found"},
      {"rightclick Button1\nmenu PopupMenu1 'Recent/Last'",
       "Line 2: The menu PopupMenu1 shows no item 'Last' under 'Recent'"},
      {"rightclick Button1\nmenu PopupMenu1 '-'", "Line 2: The menu PopupMenu1 shows no item '-'"},
      {"rightclick Button1\nmenu PopupMenu1 'Off/Under'", "Line 2: The item 'Off' opens no sub-menu"},
      {"answer OK", "Line 1: No dialog is open"},
      {"answer-file 'x'", "Line 1: No file dialog is open"},
      {"expect Button1.Caption 'Button'", "Line 1: Button1.Caption is 'Button1', not 'Button'"},
      {"expect Menus.Color clRed", "Line 1: Menus.Color is clBtnFace, not clRed"},
      {"expect Button1.Font.Size 'x'", "Line 1: Button1.Font.Size is 8, not 'x'"},
      {"expect Button1.Colour clRed", "Line 1: Button1.Colour: TButton has no property Colour"},
      {"expect Nobody.Color clRed", "Line 1: Component of Nobody.Color not found"},
      {"expect Button1.Caption.Size 1", "Line 1: Button1.Caption.Size: Caption holds no properties"},
      {"expect Button1.OnClick nil", "Line 1: Button1.OnClick has no value a script can compare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Script);
    std::string script = WriteScript(c.Script);
    ToolRun run = Run({"play", Data("menus.dfm"), script});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Errors.find("vog-form: " + script + ": " + c.Error + "\n"), std::string::npos) << run.Errors;
  }
}

TEST_F(VogFormTest, KeysTypeQuotedCharactersAndAltReachesAccelerators) {
  ToolRun run = Play(WriteScript("key ' '\nkey '#'  # a comment\nkey ''''\nset Button1.Caption '&Go'\nkey g alt\n"));
  ASSERT_EQ(run.Status, 0) << run.Errors;
  std::vector<std::string> events;
  for (const std::string& line : run.Lines)
    if (line.find(".OnPaint") == std::string::npos) events.push_back(line);
  // The form previews the keys of its focused control, the first in tab order.
  EXPECT_EQ(events, (std::vector<std::string>{"0 Probe.OnKeyPress ' '", "0 Button1.OnKeyPress ' '",
                                              "0 Probe.OnKeyPress '#'", "0 Button1.OnKeyPress '#'",
                                              "0 Probe.OnKeyPress ''''", "0 Button1.OnKeyPress ''''",
                                              "0 Button1.OnClick"}));
}

// The wheel turns for the focused button, which passes it to its form: one OnMouseWheel a
// turn, then a down or up event a notch, the pointer where the command put it.
TEST_F(VogFormTest, WheelTurnsAtAPointOrWhereThePointerIs) {
  ToolRun run = Play(WriteScript("wheel Button1 -2\nwheel 1\nwheel 5 5 1\n"));
  ASSERT_EQ(run.Status, 0) << run.Errors;
  std::vector<std::string> events;
  for (const std::string& line : run.Lines)
    if (line.find("Wheel") != std::string::npos) events.push_back(line);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "0 Probe.OnMouseWheel [] -240 (154, 94) False",
                        "0 Probe.OnMouseWheelDown [] (154, 94) False",
                        "0 Probe.OnMouseWheelDown [] (154, 94) False",
                        "0 Probe.OnMouseWheel [] 120 (154, 94) False",
                        "0 Probe.OnMouseWheelUp [] (154, 94) False",
                        "0 Probe.OnMouseWheel [] 120 (109, 77) False",
                        "0 Probe.OnMouseWheelUp [] (109, 77) False",
                    }));
}

// A tab sheet named alone is clicked on its tab, which must show.
TEST_F(VogFormTest, ATabSheetIsClickedOnItsTab) {
  fs::path file = Dir / "pages.dfm";
  std::ofstream(file) << "object Form1: TForm\n  Width = 300\n  Height = 200\n"
                         "  object PageControl1: TPageControl\n    Left = 8\n    Top = 8\n    Width = 200\n"
                         "    Height = 120\n    ActivePage = TabSheet1\n    TabOrder = 0\n"
                         "    object TabSheet1: TTabSheet\n      Caption = 'One'\n    end\n"
                         "    object TabSheet2: TTabSheet\n      Caption = 'Two'\n    end\n"
                         "    object TabSheet3: TTabSheet\n      Caption = 'Three'\n      TabVisible = False\n    end\n"
                         "  end\nend\n";
  ToolRun run = Run({"play", file.string(), WriteScript("click TabSheet2\nexpect PageControl1.ActivePage TabSheet2\n")});
  EXPECT_EQ(run.Status, 0) << run.Errors;
  const std::string script = WriteScript("click TabSheet3\n");
  run = Run({"play", file.string(), script});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find(script + ": Line 1: The tab of TabSheet3 is not shown"), std::string::npos) << run.Errors;
}

TEST_F(VogFormTest, ARootThatIsNoFormIsAnError) {
  fs::path file = Dir / "module.dfm";
  std::ofstream(file) << "object Module1: TDataModule\nend\n";
  ToolRun run = Run({"render", file.string(), "out.png"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find("Module1 is a TDataModule, not a form"), std::string::npos) << run.Errors;
  EXPECT_FALSE(fs::exists(Dir / "out.png"));
  EXPECT_EQ(Run({"play", file.string()}).Status, 2);  // usage
}

// A bare "object end" parses, but there is no class to make: the tool says so rather than
// loading a form it could not write back (found by fuzzing).
TEST_F(VogFormTest, ARootWithoutAClassNameIsAnError) {
  fs::path file = Dir / "bare.dfm";
  std::ofstream(file) << "object end\n";
  ToolRun run = Run({"convert", file.string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Errors.find("Line 1: The root object has no class name"), std::string::npos) << run.Errors;
}

// out_of_range.dfm: Tag, Opacity and InitialPause beyond the widths of their types. The tool
// warns about each and leaves it out, as it does with unknown properties.
TEST_F(VogFormTest, ValuesOutsideTheTypesOfTheirPropertiesAreWarnedAboutAndSkipped) {
  ToolRun run = Run({"convert", Data("out_of_range.dfm")});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  for (const char* warning :
       {"warning: line 2: property Form1.Tag: Invalid property value: 4294967297 is out of the range of Integer",
        "warning: line 4: property Form1.Layer1.Opacity: Invalid property value: 256 is out of the range of Byte",
        "warning: line 7: property Form1.Text1.InitialPause: Invalid property value: -1 is out of the range of "
        "Cardinal"})
    EXPECT_NE(run.Errors.find(warning), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("; skipped (give a value within the range)\n"), std::string::npos) << run.Errors;
  for (const std::string& line : run.Lines)
    for (const char* skipped : {"Tag", "Opacity", "InitialPause"}) EXPECT_EQ(line.find(skipped), std::string::npos) << line;
}

// What a file holds that the tool cannot keep is warned about with what to do about it. The
// events of a form class the tool does not have are the application's, and need no warning.
TEST_F(VogFormTest, TheWarningsThatRemainSayWhatToDo) {
  const fs::path file = Dir / "warned.dfm";
  std::ofstream(file) << "object Form1: TForm\n  Colour = 3\n  OnClick = FormClick\nend\n";
  ToolRun run = Run({"check", file.string()});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Errors,
            "warning: line 2: property Form1.Colour does not exist; skipped, and left out when the form is written "
            "back (correct its name or remove it from the file)\n"
            "warning: line 3: TForm publishes no method FormClick, so Form1.OnClick stays unbound (name the form's "
            "own class in place of TForm, or remove the event from the file)\n");
  std::ofstream(file) << "object Form1: TForm1\n  OnClick = FormClick\nend\n";
  ToolRun own = Run({"convert", file.string()});
  EXPECT_EQ(own.Errors, "");
  EXPECT_NE(std::find(own.Lines.begin(), own.Lines.end(), "  OnClick = FormClick"), own.Lines.end());
}

// object_kinds.dfm: an inherited root, an inherited and an inline child, [n] positions.
// Converting it, from text or from binary, keeps every keyword and position.
TEST_F(VogFormTest, ConvertKeepsTheKindAndPositionOfEveryObject) {
  const std::vector<std::string> headers{"inherited Form1: TForm", "  inherited Panel1: TPanel [0]",
                                         "    object Button1: TButton [2]", "  inline Frame1: TPanel"};
  const fs::path binary = Dir / "object_kinds.bin";
  WriteFileBytes(binary.string(), WriteFormBinary(ParseForm(ReadFileBytes(Data("object_kinds.dfm")))));
  for (const std::string& file : {Data("object_kinds.dfm"), binary.string()}) {
    SCOPED_TRACE(file);
    ToolRun run = Run({"convert", file});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    std::vector<std::string> found;
    for (const std::string& line : run.Lines)
      if (line.find(": T") != std::string::npos) found.push_back(line);
    EXPECT_EQ(found, headers);
  }
}

}  // namespace

// The pictures of one form file share a budget of decoded pixels, which --picture-budget sets.
// picture_rle8_huge.dfm: a 60-byte RLE8 bitmap claiming 16384 x 16384; three_megapixels: three
// PNG pictures of 1024 x 1024.
TEST_F(VogFormTest, PicturesKeepToTheBudgetOfTheirFormFile) {
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
    const char* Error;
  };
  const std::string threeMegapixels = Data("pictures_three_megapixels.dfm");
  const Case cases[] = {
      {{"check", Data("picture_rle8_huge.dfm")}, 1,
       "Line 6: Error reading Form1.Image1.Picture.Data: A 16384x16384 picture passes the picture budget of "
       "67108864 pixels"},
      {{"check", threeMegapixels}, 0, ""},
      {{"check", "--picture-budget", "2500000", threeMegapixels}, 1,
       "Form1.Image3.Picture.Data: A 1024x1024 picture passes the picture budget of 2500000 pixels"},
      {{"convert", threeMegapixels, "--picture-budget", "3145728"}, 0, ""},
      {{"check", threeMegapixels, "--picture-budget", "many"}, 2, "--picture-budget PIXELS"},
      {{"check", threeMegapixels, "--picture-budget"}, 2, "--picture-budget PIXELS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.back());
    ToolRun run = Run(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Errors;
    EXPECT_NE(run.Errors.find(c.Error), std::string::npos) << run.Errors;
  }
}

// ansi_caption.dfm is binary with the caption 'Caf' + byte 0xE9: --code-page says what that byte is.
TEST_F(VogFormTest, CodePageDecodesTheAnsiStringsOfTheFile) {
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    const char* Caption;  // the line convert writes, or the usage text
  } cases[] = {
      {{"convert", Data("ansi_caption.dfm")}, 0, "  Caption = 'Caf'#233"},
      {{"convert", "--code-page", "1251", Data("ansi_caption.dfm")}, 0, "  Caption = 'Caf'#1081"},
      {{"convert", "--code-page", "65001", Data("ansi_caption.dfm")}, 2, "--code-page N"},
      {{"convert", Data("ansi_caption.dfm"), "--code-page"}, 2, "--code-page N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments[1]);
    ToolRun run = Run(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Errors;
    if (c.Status == 0) {
      EXPECT_NE(std::find(run.Lines.begin(), run.Lines.end(), c.Caption), run.Lines.end());
    } else {
      EXPECT_NE(run.Errors.find(c.Caption), std::string::npos) << run.Errors;
    }
  }
}

// convert writes every picture of pictures_as_read.dfm with the bytes the file gave it.
TEST_F(VogFormTest, ConvertWritesPicturesBackAsTheyWereRead) {
  auto pictures = [](const TFormObject& form) {
    std::vector<std::vector<uint8_t>> data;
    for (const TFormObject& child : form.Children)
      for (const TFormProperty& p : child.Properties)
        if (p.Name == "Picture.Data") data.push_back(p.Value.Bytes());
    return data;
  };
  ToolRun convert = Run({"convert", Data("pictures_as_read.dfm")});
  ASSERT_EQ(convert.Status, 0) << convert.Errors;
  std::vector<uint8_t> text = ReadFileBytes((Dir / "stdout.txt").string());
  std::vector<std::vector<uint8_t>> read = pictures(ParseForm(ReadFileBytes(Data("pictures_as_read.dfm"))));
  EXPECT_EQ(read.size(), 4u);
  EXPECT_EQ(pictures(ParseForm(text)), read);
}

namespace {

// The programs' shell words with the folder of the build.
std::string Built(const std::string& program) { return ShellQuoted(std::string(VOG_BIN_DIR) + "/" + program); }

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(VogFormTest, EveryProgramAnswersHelpAndRejectsWrongArguments) {
  struct Case {
    std::string Program;
    std::vector<std::string> Arguments;
    int Status;
    std::string Message;  // on standard error before the usage, when the status is 2
  };
  const std::string form = Data("probe.dfm");
  const Case cases[] = {
      {"vog-form", {"--help"}, 0, ""},
      {"vog-form", {"check", form, "-h"}, 0, ""},
      {"vog-designer", {"--help"}, 0, ""},
      {"gallery", {"-h"}, 0, ""},
      {"vog-form", {}, 2, "vog-form: no command"},
      {"vog-form", {"chek", form}, 2, "vog-form: unknown command chek"},
      {"vog-form", {"check", form, "extra"}, 2, "vog-form: check takes one file, not 2"},
      {"vog-form", {"play", form}, 2, "vog-form: play takes two files, not 1"},
      {"vog-form", {"check", form, "--desing"}, 2, "vog-form: unknown option --desing"},
      {"vog-form", {"check", form, "--design"}, 2, "vog-form: --design is for render and play"},
      {"vog-form", {"render", form, "out.png", "--trace-all"}, 2, "vog-form: --trace-all is for play"},
      {"vog-form", {"check", form, "--picture-budget"}, 2, "vog-form: --picture-budget needs a value"},
      {"vog-form", {"check", form, "--code-page", "437"}, 2, "vog-form: wrong value '437' for --code-page"},
      {"vog-form", {"check", "--code-page\x1b[2J", form}, 2, "vog-form: unknown option --code-page\\x1b[2J"},
      {"vog-designer", {"chek", form}, 2, "vog-designer: unknown command chek"},
      {"vog-designer", {"palette", "extra"}, 2, "vog-designer: palette takes no arguments"},
      {"gallery", {"extra"}, 2, "gallery: unexpected argument extra"},
      {"gallery", {"--render"}, 2, "gallery: --render needs a value"},
  };
  for (const Case& c : cases) {
    std::string line = c.Program;
    for (const std::string& a : c.Arguments) line += " " + a;
    SCOPED_TRACE(line);
    ToolRun run = RunProgram(Built(c.Program), c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Errors;
    const std::string usage = "usage: " + c.Program + " ";
    if (c.Status == 0) {
      ASSERT_FALSE(run.Lines.empty());
      EXPECT_EQ(run.Lines[0].rfind(usage, 0), 0u) << run.Lines[0];
      EXPECT_EQ(run.Errors, "");
    } else {
      EXPECT_TRUE(run.Lines.empty());
      EXPECT_EQ(run.Errors.rfind(c.Message + "\n" + usage, 0), 0u) << run.Errors;
    }
  }
}

// --version answers "NAME VERSION" on standard output, wherever it stands among the arguments.
TEST_F(VogFormTest, EveryProgramAnswersItsVersion) {
  const std::vector<std::string> cases[] = {
      {"vog-form", "--version"},
      {"vog-form", "check", "--version"},
      {"vog-designer", "--version"},
      {"gallery", "--version"},
  };
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(c[0] + " " + c.back());
    ToolRun run = RunProgram(Built(c[0]), std::vector<std::string>(c.begin() + 1, c.end()));
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Lines, std::vector<std::string>{c[0] + " " + VOG_VERSION});
    EXPECT_EQ(run.Errors, "");
  }
}

// Each message names the file and says what is wrong with it, with bytes that do not print
// escaped (a terminal escape in a file name clears no screen).
TEST_F(VogFormTest, FilesThatCannotBeUsedAreNamedWithWhatIsWrong) {
  fs::create_directories(Dir / "folder.dfm");
  std::ofstream(Dir / "picture.script", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  std::ofstream(Dir / "empty.script");
  struct Case {
    std::vector<std::string> Arguments;
    std::string Error;
  };
  const std::string form = Data("probe.dfm");
  const Case cases[] = {
      {{"check", "folder.dfm"}, "vog-form: folder.dfm: Cannot read the file: Is a directory\n"},
      {{"check", "gone\x1b[2J.dfm"}, "vog-form: gone\\x1b[2J.dfm: Cannot read the file: No such file or directory\n"},
      {{"play", form, "folder.dfm"}, "vog-form: folder.dfm: Cannot read the file: Is a directory\n"},
      {{"play", form, "picture.script"},
       "vog-form: picture.script: Line 2: This is not a text file: it holds the byte 0x1A\n"},
      {{"render", form, "folder.dfm"}, "vog-form: folder.dfm: Cannot create file \"folder.dfm\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments.back());
    ToolRun run = Run(c.Arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors, c.Error);
  }
  EXPECT_EQ(Run({"play", form, "empty.script"}).Status, 0);  // no command is no fault
}

// A marquee scrolls by a timer of its own, made with it; Example.dfm's button Repeat repeats by
// one made on its first press. The trace leaves them out unless asked, and then names them by
// their owners. Example.dfm, the README's form, has a root class of the application's own with
// its events, and loads without a warning.
TEST_F(VogFormTest, TheTraceHoldsTheNamedComponentsAndTraceAllAddsTheirOwnParts) {
  const std::string example = std::string(VOG_SOURCE_DIR) + "/examples/Example.dfm";
  ToolRun check = Run({"check", example});
  EXPECT_EQ(check.Status, 0);
  EXPECT_EQ(check.Errors, "");
  const std::string script = WriteScript("down left 80 58\nwait 520\nup left 80 58\n");
  auto events = [](const ToolRun& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines)
      if (!Holds(line, "OnPaint") && !Holds(line, "Ticker.") && !Holds(line, "sound")) lines.push_back(line);
    return lines;
  };
  ToolRun named = Run({"play", example, script});
  ASSERT_EQ(named.Status, 0) << named.Errors;
  EXPECT_EQ(named.Errors, "");
  EXPECT_EQ(events(named), (std::vector<std::string>{"0 Repeat.OnMouseMove [] 28 14",
                                                     "0 Repeat.OnMouseDown mbLeft [ssLeft] 28 14", "401 Repeat.OnClick",
                                                     "501 Repeat.OnClick", "520 Repeat.OnMouseUp mbLeft [] 28 14",
                                                     "520 Repeat.OnClick"}));
  ToolRun all = Run({"play", example, script, "--trace-all"});
  const fs::path marquee = Dir / "marquee.dfm";
  std::ofstream(marquee) << "object Form1: TForm\n  object Text1: TvogScrollText\n    Width = 60\n    Height = 20\n"
                            "    Caption = 'A caption longer than the marquee'\n  end\nend\n";
  const std::string wait = WriteScript("wait 600\n");
  EXPECT_EQ(events(Run({"play", marquee.string(), wait})), std::vector<std::string>{});
  EXPECT_EQ(events(Run({"play", marquee.string(), wait, "--trace-all"})),
            std::vector<std::string>{"500 Text1.<TTimer>.OnTimer"});
  ASSERT_EQ(all.Status, 0) << all.Errors;
  EXPECT_EQ(events(all), (std::vector<std::string>{
                             "0 Repeat.OnMouseMove [] 28 14", "0 Repeat.OnMouseDown mbLeft [ssLeft] 28 14",
                             "401 Repeat.<TTimer>.OnTimer", "401 Repeat.OnClick", "501 Repeat.<TTimer>.OnTimer",
                             "501 Repeat.OnClick", "520 Repeat.OnMouseUp mbLeft [] 28 14", "520 Repeat.OnClick"}));
}

// The tools find the package beside their real executable, whatever path or link starts them and
// whatever the current folder; in the installed layout; or where VOG_PACKAGE_PATH says. A tool
// that finds none says where it looked.
TEST_F(VogFormTest, TheToolsFindThePackageFromAnyFolderAndSayWhereTheyLooked) {
  const std::string example = std::string(VOG_SOURCE_DIR) + "/examples/Example.dfm";
  fs::create_directories(Dir / "links");
  for (const char* program : {"vog-form", "vog-designer", "gallery"})
    fs::create_symlink(fs::path(VOG_BIN_DIR) / program, Dir / "links" / (std::string("my-") + program));
  const std::string onPath = "PATH=" + ShellQuoted((Dir / "links").string()) + ":\"$PATH\" ";
  ToolRun check = RunProgram(onPath + "my-vog-form", {"check", example});
  EXPECT_EQ(check.Status, 0) << check.Errors;
  EXPECT_TRUE(std::find(check.Lines.begin(), check.Lines.end(), "    Bold: TvogButton") != check.Lines.end());
  ToolRun palette = RunProgram(ShellQuoted((Dir / "links" / "my-vog-designer").string()), {"palette"});
  EXPECT_EQ(palette.Status, 0) << palette.Errors;
  EXPECT_TRUE(std::any_of(palette.Lines.begin(), palette.Lines.end(),
                          [](const std::string& line) { return line.starts_with("Solvane: "); }));
  ToolRun gallery = RunProgram(onPath + "my-gallery", {"--render", "pictures"});
  EXPECT_EQ(gallery.Status, 0) << gallery.Errors;
  ASSERT_FALSE(gallery.Lines.empty());
  for (const std::string& picture : gallery.Lines) EXPECT_TRUE(fs::exists(Dir / picture)) << picture;

  // A copy of the tool alone has no package beside it.
  fs::create_directories(Dir / "alone" / "bin");
  fs::copy_file(fs::path(VOG_BIN_DIR) / "vog-form", Dir / "alone" / "bin" / "vog-form");
  const std::string alone = ShellQuoted((Dir / "alone" / "bin" / "vog-form").string());
  ToolRun lost = RunProgram(alone, {"check", example});
  EXPECT_EQ(lost.Status, 1);
  EXPECT_EQ(lost.Errors, "vog-form: Cannot load the package " + std::string(VOG_RUNTIME_PACKAGE) + " (" +
                             (Dir / "alone" / "lib" / VOG_RUNTIME_PACKAGE).string() +
                             " is not there); set VOG_PACKAGE_PATH to the folder that holds it\n");
  EXPECT_TRUE(lost.Lines.empty());
  ToolRun pointed = RunProgram("VOG_PACKAGE_PATH=/nowhere:" + ShellQuoted(VOG_LIB_DIR) + " " + alone, {"check", example});
  EXPECT_EQ(pointed.Status, 0) << pointed.Errors;
  EXPECT_EQ(pointed.Lines, check.Lines);

  // Installed, the tools take the package from the prefix's library folder.
  const fs::path prefix = Dir / "prefix";
  ToolRun install = RunProgram("cmake", {"--install", fs::path(VOG_BIN_DIR).parent_path().string(), "--prefix",
                                         prefix.string()});
  ASSERT_EQ(install.Status, 0) << install.Errors;
  fs::create_symlink(prefix / "bin" / "vog-form", Dir / "links" / "installed-vog-form");
  ToolRun installed = RunProgram(onPath + "installed-vog-form", {"check", example});
  EXPECT_EQ(installed.Status, 0) << installed.Errors;
  EXPECT_EQ(installed.Lines, check.Lines);
}
