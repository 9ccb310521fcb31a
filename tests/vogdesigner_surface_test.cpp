// The design surface of vog-designer: snapping and handle geometry, the undo history's limit,
// and scripted sessions on tests/data/designer/surface.dfm (a button on the form, a panel
// holding a label and a button) by the mouse and by the keys, and non-visual components as
// icons (surface-icons.dfm), each saved and checked with vog-form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesignSurface.h"
#include "Undo.h"
#include "support/FormObjects.h"
#include "support/ToolRun.h"
#include "vcl/FormFile.h"

using namespace vcl;
using namespace vogdesigner;
namespace fs = std::filesystem;

namespace {

TEST(SurfaceGeometry, ValuesSnapToTheNearestGridLine) {
  struct Case {
    int Value, Grid, Snapped;
  };
  for (const Case& c : std::vector<Case>{
           {0, 8, 0}, {3, 8, 0}, {4, 8, 8}, {12, 8, 16}, {-3, 8, 0}, {-5, 8, -8}, {13, 1, 13}, {13, 0, 13}, {7, 5, 5}})
    EXPECT_EQ(SnapToGrid(c.Value, c.Grid), c.Snapped) << c.Value << " on " << c.Grid;
}

TEST(SurfaceGeometry, HandlesMoveTheirEdgesOntoTheGridAndNeverTurnTheControlInsideOut) {
  const TRect button = Rect(16, 16, 91, 41);
  struct Case {
    GrabHandle Handle;
    int Dx, Dy, Grid;
    TRect Expected;
  };
  for (const Case& c : std::vector<Case>{
           {GrabHandle::BottomRight, 10, 6, 8, Rect(16, 16, 104, 48)},
           {GrabHandle::BottomRight, 10, 6, 1, Rect(16, 16, 101, 47)},
           {GrabHandle::TopLeft, -5, 3, 8, Rect(8, 16, 91, 41)},
           {GrabHandle::Top, 7, -9, 8, Rect(16, 8, 91, 41)},  // only the top edge moves
           {GrabHandle::Right, 0, 30, 1, button},
           {GrabHandle::Left, 200, 0, 1, Rect(90, 16, 91, 41)},   // a pixel wide at least
           {GrabHandle::Bottom, 0, -100, 8, Rect(16, 16, 91, 17)},
       })
    EXPECT_EQ(ResizeByHandle(button, c.Handle, c.Dx, c.Dy, c.Grid), c.Expected) << int(c.Handle);
  // The handles sit on the corners and the middles of the edges.
  EXPECT_EQ(GrabHandleRect(button, GrabHandle::TopLeft), Rect(14, 14, 19, 19));
  EXPECT_EQ(GrabHandleRect(button, GrabHandle::Bottom), Rect(51, 38, 56, 43));
  EXPECT_EQ(GrabHandleRect(button, GrabHandle::Right), Rect(88, 26, 93, 31));
}

TEST(SurfaceUndo, KeepsTheLatestStepsUpToItsLimitAndANewChangeEndsRedo) {
  UndoHistory history(3);
  for (int i = 0; i < 5; ++i) history.Changed({"form " + std::to_string(i), {"Button" + std::to_string(i)}});
  std::vector<std::string> undone;
  DesignState current{"form 5", {}};
  while (history.CanUndo()) {
    current = history.Undo(current);
    undone.push_back(current.FormText);
  }
  EXPECT_EQ(undone, (std::vector<std::string>{"form 4", "form 3", "form 2"}));
  EXPECT_EQ(current.Selection, std::vector<std::string>{"Button2"});
  current = history.Redo(current);
  EXPECT_EQ(current.FormText, "form 3");
  ASSERT_TRUE(history.CanRedo());
  history.Changed(current);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.CanUndo());
}

class SurfaceSession : public ::testing::Test {
 protected:
  void SetUp() override { Dir = FreshTestFolder("vogdesigner-surface"); }

  // The report of the script on surface.dfm, without the time stamps.
  ToolRun Run(const std::string& script, const std::string& form = "surface.dfm") const {
    const std::string program = "XDG_CONFIG_HOME=" + ShellQuoted((Dir / "config").string()) + " " +
                                ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-designer");
    const std::string data = std::string(VOG_TEST_DATA) + "/designer/";
    ToolRun run = RunProgram(Dir, program, {"run", data + form, data + script});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    for (std::string& line : run.Lines) line = line.substr(line.find(' ') + 1);
    return run;
  }
  // vog-form check's tree of a saved file.
  std::vector<std::string> Check(const std::string& file) const {
    ToolRun run = RunProgram(Dir, ShellQuoted(std::string(VOG_BIN_DIR) + "/vog-form"), {"check", (Dir / file).string()});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    return run.Lines;
  }
  // "Left Top Width Height" of a component of a saved file.
  std::string Place(const std::string& file, const std::string& name) const {
    const TFormObject form = ParseFormText(ReadText(Dir / file));
    const TFormObject* object = vcl::test::FindFormObject(form, name);
    return object ? vcl::test::FormObjectBounds(*object) : "(missing)";
  }

  fs::path Dir;
};

bool Has(const ToolRun& run, const std::string& line) {
  return std::find(run.Lines.begin(), run.Lines.end(), line) != run.Lines.end();
}

TEST_F(SurfaceSession, TheMouseMovesResizesBandsAndPastesAndUndoGoesBackStepByStep) {
  ToolRun run = Run("surface.script");
  // Dragged by 13, 21 onto the grid, resized by the bottom-right handle onto it; the free drag
  // with Alt and the resize undone, the resize redone.
  EXPECT_EQ(Place("saved.dfm", "vogButton1"), "32 40 88 32");
  EXPECT_TRUE(Has(run, "selected vogButton1, Panel1")) << "the band on the form touches both";
  EXPECT_TRUE(Has(run, "selected Label1, Button2")) << "the band inside the panel stays in it";
  EXPECT_EQ(run.Lines.back(), "modified");
  EXPECT_TRUE(Has(run, "selected Button1")) << "the pasted button is named anew and selected";
  EXPECT_EQ(Check("saved.dfm"), (std::vector<std::string>{"Form1: TForm", "  vogButton1: TvogButton",
                                                           "  Panel1: TPanel", "    Label1: TLabel",
                                                           "    Button2: TButton", "    Button1: TButton"}));
  EXPECT_EQ(Place("saved.dfm", "Button1"), Place("saved.dfm", "Button2"));
}

TEST_F(SurfaceSession, TheKeysMoveResizeWalkDeleteUndoCutAndPaste) {
  ToolRun run = Run("surface-keys.script");
  EXPECT_EQ(Place("keys.dfm", "vogButton1"), "17 17 76 25") << "a pixel each, off the grid";
  const std::vector<std::string> whole{"Form1: TForm", "  vogButton1: TvogButton", "  Panel1: TPanel",
                                       "    Label1: TLabel", "    Button2: TButton"};
  EXPECT_EQ(Check("keys.dfm"), whole) << "the deleted panel came back with what it held";
  for (const char* line : {"selected Panel1", "selected Form1"}) EXPECT_TRUE(Has(run, line)) << line;
  EXPECT_EQ(Check("cut.dfm"), (std::vector<std::string>{"Form1: TForm", "  Panel1: TPanel", "    Button2: TButton"}));
  EXPECT_EQ(Place("cut.dfm", "vogButton1"), "(missing)");
  EXPECT_EQ(Check("pasted.dfm"), (std::vector<std::string>{"Form1: TForm", "  Panel1: TPanel", "    Button2: TButton",
                                                            "  vogButton1: TvogButton", "  Label1: TLabel"}))
      << "pasted on the form under their own names, which are free again";
  EXPECT_EQ(Place("pasted.dfm", "vogButton1"), "17 17 76 25") << "a click does not snap a control";
}

TEST_F(SurfaceSession, UndoGivesTheFormBackThePropertiesItsFileLeavesOut) {
  Run("surface-root.script");
  const std::string changed = ReadText(Dir / "changed.dfm");
  for (const char* line : {"  Color = clRed\n", "  Hint = 'Tip'\n"})
    EXPECT_NE(changed.find(line), std::string::npos) << line;
  EXPECT_EQ(ReadText(Dir / "undone.dfm"), ReadText(Dir / "before.dfm"));
  const std::string redone = ReadText(Dir / "redone.dfm");
  EXPECT_NE(redone.find("  Color = clRed\n"), std::string::npos) << "redo brings the first change back";
  EXPECT_EQ(redone.find("Hint ="), std::string::npos) << "and only that";
}

TEST_F(SurfaceSession, NonVisualComponentsAreIconsThatDragAndBandsTake) {
  ToolRun run = Run("surface-icons.script", "surface-icons.dfm");
  EXPECT_EQ(Place("icons.dfm", "Timer1"), "184 56") << "from 160, 16 by 20, 37 onto the grid";
  EXPECT_TRUE(Has(run, "selected Timer1, vogMonitorRes1"));
  EXPECT_EQ(Place("icons.dfm", "vogMonitorRes1"), "200 16");
}

}  // namespace
