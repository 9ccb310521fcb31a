// How many decoded pixels the pictures read from one file may hold together. A compressed
// picture of a few bytes can claim gigabytes, so decoding charges each picture's size to the
// budget in effect before it allocates the pixels, and refuses the picture that passes it.
#pragma once

#include <cstdint>

namespace vcl {

class TPictureBudget {
 public:
  // Suits forms: 64 M pixels, 256 MiB at 32 bits.
  static constexpr int64_t DefaultPixels = int64_t(64) << 20;

  // Pictures decoded on this thread draw from this budget for as long as it exists; the
  // form reader makes one for each form file it reads.
  explicit TPictureBudget(int64_t pixels = DefaultPixels);
  ~TPictureBudget();
  TPictureBudget(const TPictureBudget&) = delete;
  TPictureBudget& operator=(const TPictureBudget&) = delete;

  int64_t Limit() const { return FLimit; }
  int64_t Used() const { return FUsed; }

  // Takes a picture of width x height from the budget in effect on this thread, or from a
  // default budget of its own when there is none (a picture file read alone). Raises
  // EInvalidGraphic, naming the size and the limit, when the picture does not fit.
  static void Charge(int64_t width, int64_t height);

 private:
  void Take(int64_t width, int64_t height);
  int64_t FLimit;
  int64_t FUsed = 0;
  TPictureBudget* FOuter;
};

}  // namespace vcl
