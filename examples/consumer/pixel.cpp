// Checks the colour of pixels of a PNG picture, using only the class library: built with the
// flags pkg-config gives, e.g.
//   c++ -std=c++20 pixel.cpp $(pkg-config --cflags --libs solvane-vcl) -o pixel
//   pixel PICTURE X Y COLOUR [X Y COLOUR ...]
// COLOUR is a colour name (clWhite, clBtnFace, ...) or a number; system colours are taken from
// the current scheme. Prints each pixel that differs and ends with 1 then, else 0.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

TColor ColourNamed(const std::string& name) {
  int64_t colour = 0;
  if (IdentToColor(name, colour)) return ColorToRGB(TColor(colour));
  return ColorToRGB(TColor(std::stol(name, nullptr, 0)));
}

// $00BBGGRR as RRGGBB.
std::string Hex(TColor colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                unsigned((colour >> 16) & 0xFF));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::cerr << "usage: pixel PICTURE X Y COLOUR [X Y COLOUR ...]\n";
    return 2;
  }
  try {
    TPngImage picture;
    picture.LoadFromFile(argv[1]);
    TBitmap bitmap;
    bitmap.Assign(&picture);
    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    int wrong = 0;
    for (int i = 2; i < argc; i += 3) {
      const int x = std::stoi(argv[i]), y = std::stoi(argv[i + 1]);
      if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        throw Exception("(" + std::string(argv[i]) + ", " + argv[i + 1] + ") is outside the picture");
      const uint8_t* bgra = bitmap.ScanLine(y) + 4 * x;
      const TColor found = TColor(bgra[2] | (bgra[1] << 8) | (bgra[0] << 16));
      const TColor expected = ColourNamed(argv[i + 2]);
      if (found != expected) {
        std::cout << argv[1] << " (" << x << ", " << y << ") is " << Hex(found) << ", not " << argv[i + 2] << " ("
                  << Hex(expected) << ")\n";
        ++wrong;
      }
    }
    return wrong ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "pixel: " << e.what() << "\n";
    return 2;
  }
}
