// The gallery: the pack's components on a real window, or, on the headless desktop (no display,
// a display that cannot be used, VOG_BACKEND=headless, or --render DIR), its forms rendered to PNG
// files whose absolute paths it prints.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "GalleryForm.h"
#include "Printable.h"
#include "StandardControlsForm.h"
#include "backend/headless/HeadlessDesktop.h"
#include "forms/WindowManager.h"
#include "raster/PngCodec.h"
#include "vogAbout.h"

using namespace vcl;

namespace {

const char kUsage[] =
    "usage: gallery [--render DIR] [--echo-events]\n"
    "  --render DIR    render the forms on the headless desktop to DIR/<form>.png and print\n"
    "                  their absolute paths (on the headless desktop, without --render, they\n"
    "                  go to gallery-output in the current folder)\n"
    "  --echo-events   print each event the status line shows on standard output as well\n";

// Lets the form paint on the headless desktop and writes what the desktop shows.
std::string Render(TCustomForm* form, const std::filesystem::path& dir) {
  Application->ProcessMessages();
  auto& desktop = static_cast<backend::HeadlessDesktop&>(backend::CurrentDesktop());
  forms::TWindowRecord* window = forms::TWindowManager::Instance().Find(form->Handle());
  std::filesystem::path file = dir / (form->Name() + ".png");
  raster::SavePngFile(desktop.Snapshot(window->Native), file.string());
  return file.string();
}

// The standard controls with a name typed into the first edit and the pointer resting on it (the
// status bar shows its long hint), its events printed when asked.
std::string RenderStandardControls(const std::filesystem::path& dir, bool echo) {
  auto* form = new gallery::TStandardControlsForm(nullptr, [echo](const std::string& event) {
    if (echo) std::cout << event << std::endl;
  });
  form->Show();
  Application->ProcessMessages();
  auto& desktop = static_cast<backend::HeadlessDesktop&>(backend::CurrentDesktop());
  for (char c : std::string("Ada")) desktop.TypeChar(uint32_t(c));
  TPoint p = form->NameEdit()->ClientToScreen({20, 10});
  desktop.MoveMouse({p.X, p.Y});
  Application->ProcessMessages();
  std::string file = Render(form, dir);
  form->Free();
  return file;
}

// Renders on a fresh headless desktop, so the pictures are the same wherever they are made. Raises
// an exception that names the folder when the pictures cannot be written.
int RenderAll(const std::filesystem::path& folder, bool echo) {
  const std::filesystem::path dir = std::filesystem::absolute(folder);
  backend::ReplaceDesktop(std::make_unique<backend::HeadlessDesktop>());
  Screen->DisplaysChanged();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) throw Exception("cannot make the folder " + dir.string() + ": " + error.message());
  auto* form = Application->CreateForm<gallery::TGalleryForm>();
  form->Show();
  // The menu with its first branch open, as after a click on it.
  vog::TvogButton* files = form->Menu()->Buttons()->GetItem(0)->Button();
  TPoint p = files->ClientToScreen({10, 10});
  static_cast<backend::HeadlessDesktop&>(backend::CurrentDesktop()).Click({p.X, p.Y});
  Application->ProcessMessages();
  std::cout << Render(form, dir) << "\n";
  form->Hide();
  auto* about = new vog::TfrmvogAbout(nullptr);
  about->Show();
  std::cout << Render(about, dir) << "\n";
  about->Free();
  std::cout << RenderStandardControls(dir, echo) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string renderDir;
    bool echo = false;
    vogtool::CommandLine line("gallery", kUsage);
    line.Option("--render", [&](const std::string& dir) { return !(renderDir = dir).empty(); });
    line.Flag("--echo-events", echo);
    if (std::optional<int> status = line.Parse(argc, argv)) return *status;
    if (!line.Words().empty()) return line.Wrong("unexpected argument " + line.Words()[0]);
    if (!renderDir.empty()) return RenderAll(renderDir, echo);
    // Without a display, with one that cannot be used (the platform has said why) or with
    // VOG_BACKEND=headless, the forms can only be shown as pictures.
    if (dynamic_cast<backend::HeadlessDesktop*>(&backend::CurrentDesktop())) {
      try {
        return RenderAll("gallery-output", echo);
      } catch (const std::exception& e) {
        std::cerr << "gallery: no display to show the forms on, and the pictures cannot be written: "
                  << vogtool::Printable(e.what()) << "\n";
        return 1;
      }
    }
    auto* form = Application->CreateForm<gallery::TGalleryForm>();
    form->SetEchoEvents(echo);
    Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "gallery: " << vogtool::Printable(e.what()) << "\n";
    return 1;
  }
}
