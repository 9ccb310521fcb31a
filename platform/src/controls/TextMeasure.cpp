#include "controls/TextMeasure.h"

namespace vcl {

TCanvas& MeasureCanvas(TFont* font) {
  // Kept for the whole process, like the application's other shared objects.
  static TBitmap* const measure = new TBitmap;
  TCanvas& canvas = *measure->Canvas();
  canvas.SetFont(font);
  return canvas;
}

}  // namespace vcl
