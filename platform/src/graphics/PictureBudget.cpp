#include "vcl/PictureBudget.h"

#include "vcl/SysUtils.h"

namespace vcl {

static thread_local TPictureBudget* tCurrent = nullptr;

TPictureBudget::TPictureBudget(int64_t pixels) : FLimit(pixels < 0 ? 0 : pixels), FOuter(tCurrent) {
  tCurrent = this;
}

TPictureBudget::~TPictureBudget() { tCurrent = FOuter; }

void TPictureBudget::Charge(int64_t width, int64_t height) {
  if (tCurrent) {
    tCurrent->Take(width, height);
    return;
  }
  TPictureBudget own;
  own.Take(width, height);
}

void TPictureBudget::Take(int64_t width, int64_t height) {
  int64_t pixels = width * height;  // the codecs pass sides of at most 2^24
  if (pixels > FLimit - FUsed)
    throw EInvalidGraphic(Format(
        "A %lldx%lld picture passes the picture budget of %lld pixels for one file (%lld left); raise the "
        "budget to read it",
        static_cast<long long>(width), static_cast<long long>(height), static_cast<long long>(FLimit),
        static_cast<long long>(FLimit - FUsed)));
  FUsed += pixels;
}

}  // namespace vcl
