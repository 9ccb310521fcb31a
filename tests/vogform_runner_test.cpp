// The script runner of vog-form play inside nested message loops: a modal dialog that a click
// opens is driven by the lines after the click, a loop pumping ProcessMessages sees its state
// between two commands, and a script that ends inside a loop ends the run. A form file cannot
// open a dialog, so the runner's sources are compiled in and drive a form with handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "EventTrace.h"
#include "FormStage.h"
#include "Script.h"
#include "ScriptDesktop.h"
#include "ScriptRunner.h"
#include "raster/PngCodec.h"
#include "support/PixelAssert.h"

using namespace vcl;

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
