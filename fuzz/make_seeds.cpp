// Fills the seed corpora of the fuzz targets from the project's own files:
//   fuzz_seeds SOURCE_DIR OUT_DIR     -> OUT_DIR/<target>/<file>
// Text forms, BMP files, waves and scripts are copied; binary forms are the text forms written in
// the binary format, PNG seeds the BMP files encoded as PNG, and the play seeds each form followed
// by each script.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "raster/BmpCodec.h"
#include "raster/PngCodec.h"
#include "vcl/Classes.h"
#include "vcl/FormFile.h"

namespace fs = std::filesystem;
using namespace vcl;

namespace {

std::vector<fs::path> Files(const fs::path& source, std::initializer_list<const char*> dirs, const std::string& ext) {
  std::vector<fs::path> found;
  for (const char* dir : dirs)
    for (const auto& entry : fs::directory_iterator(source / dir))
      if (entry.is_regular_file() && entry.path().extension() == ext) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

std::string Text(const fs::path& file) {
  std::vector<uint8_t> bytes = ReadFileBytes(file.string());
  return std::string(bytes.begin(), bytes.end());
}

void Put(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary) << bytes;
}
void Put(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  Put(dir, name, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds SOURCE_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path source = argv[1], out = argv[2];
  try {
    const auto forms = Files(source, {"tests/data/forms", "resources", "examples"}, ".dfm");
    const auto scripts = Files(source, {"tests/data/forms"}, ".script");
    for (const fs::path& form : forms) {
      const std::string name = form.filename().string(), text = Text(form);
      Put(out / "form_text", name, text);
      Put(out / "form_load", name, text);
      try {
        const std::vector<uint8_t> binary = WriteFormBinary(ParseFormText(text));
        Put(out / "form_binary", name, binary);
        Put(out / "form_load", name + ".bin", binary);
      } catch (const Exception&) {
        // a form the binary format cannot hold (a failing fixture) seeds only as text
      }
      Put(out / "play", name, text + "%%\n");
      Put(out / "play", name + ".design", text + "%%design\n");
      for (const fs::path& script : scripts)
        Put(out / "play", name + "." + script.stem().string(), text + "%%\n" + Text(script));
    }
    for (const fs::path& script : scripts) Put(out / "script", script.filename().string(), Text(script));
    for (const fs::path& bmp : Files(source, {"tests/data/bmp", "tests/resources", "resources"}, ".bmp")) {
      const std::string text = Text(bmp);
      Put(out / "bmp", bmp.filename().string(), text);
      try {
        raster::Surface picture = raster::DecodeBmp(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        Put(out / "png", bmp.stem().string() + ".png", raster::EncodePng(picture, raster::PngChannels::Rgba));
      } catch (const Exception&) {
        // a file the decoder refuses seeds the BMP target only
      }
    }
    for (const fs::path& wave : Files(source, {"tests/resources", "resources"}, ".wav"))
      Put(out / "wave", wave.filename().string(), Text(wave));
  } catch (const std::exception& e) {
    std::cerr << "fuzz_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
