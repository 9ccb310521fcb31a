// The image as an input control: the track-bar thumb's limits, the dial's mouse angles,
// spin targets and steps, linear turning, and the rotation that renders the dial.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "backend/headless/HeadlessDesktop.h"
#include "support/DesktopFixture.h"
#include "vogButton.h"
#include "vogDialRotation.h"
#include "vogImage.h"

using namespace vcl;
using namespace vog;

namespace {

TEST(DialGeometry, MouseAngles) {
  struct Case {
    int dx, dy, angle;
  };
  const Case cases[] = {{0, 10, 0},     {-10, 0, 90},    {0, -10, 180},  {10, 0, 270},  {0, 0, 270},
                        {-10, -10, 135}, {10, -10, 225}, {-10, 10, 45},  {10, 10, 315}, {-60, -10, 100},
                        {1, 1000, 0}};
  for (const Case& c : cases) EXPECT_EQ(DialMouseAngle(c.dx, c.dy), c.angle) << c.dx << ", " << c.dy;
}

TEST(DialGeometry, SpinTargetsGoToTheNearerEndOfTheArc) {
  struct Case {
    int angle, target;
  };
  for (const Case& c : {Case{100, 70}, Case{340, 300}, Case{10, 0}, Case{0, 0}, Case{359, 300}, Case{1, 0}, Case{30, 0}, Case{330, 300}})
    EXPECT_EQ(DialTargetOffset(c.angle, 30, 330), c.target) << c.angle;
  EXPECT_EQ(DialSpinStep(TDialDragSpeed::ddsSlow), 2);
  EXPECT_EQ(DialSpinStep(TDialDragSpeed::ddsFast), 6);
}

// The rotation as its formula reads, one pixel at a time, every coordinate rounded by nearbyint.
void RotateByFormula(const TDialPixels& p, int32_t angle) {
  const int cx = p.Width / 2, cy = p.Height / 2, maxX = p.Width - 1, maxY = p.Height - 1;
  const long double theta = -(long double)angle * std::numbers::pi_v<long double> / 180.0f;
  const double s = double(std::sin(theta)), c = double(std::cos(theta));
  for (int y = maxY; y >= 0; --y) {
    const double v = 2.0 * (y - cy) + 1;
    const double vs = v * s, vc = v * c;
    for (int x = maxX; x >= 0; --x) {
      const double u = 2.0 * (x - cx) + 1;
      const int sx = (int(std::nearbyint(u * c - vs)) - 1) / 2 + cx;
      const int sy = (int(std::nearbyint(u * s + vc)) - 1) / 2 + cy;
      const bool inside = sx >= 0 && sx <= maxX && sy >= 0 && sy <= maxY;
      std::memcpy(p.Target + y * p.Stride + 3 * x, inside ? p.Source + sy * p.Stride + 3 * sx : p.Fill, 3);
    }
  }
}

// Every whole degree, right angles many turns away, negative angles and the ends of the range.
std::vector<int32_t> AllAngles() {
  std::vector<int32_t> angles;
  for (int a = 0; a < 360; ++a) angles.push_back(a);
  for (int32_t a : {360, 361, 450, 540, 630, 719, 720, 1000, 90 + 360 * 1000, 45 + 360 * 7, -1, -45, -90, -180, -270,
                    -359, -360, -1000, 1000000007, INT32_MAX, INT32_MIN})
    angles.push_back(a);
  return angles;
}

// A picture of random bytes (the padding too) and a target of another pattern, rows of Stride
// bytes, the buffers exactly as long as their rows; a negative stride starts at the last row.
struct TestPicture {
  std::vector<uint8_t> Source, Target, Expected;
  TDialPixels Pixels, Reference;
  TestPicture(int width, int height, int stride) : Source(size_t(std::abs(stride)) * height), Target(Source.size(), 0xA5) {
    std::mt19937 random(width * 1000 + height);
    for (uint8_t& b : Source) b = uint8_t(random());
    Expected = Target;
    const std::ptrdiff_t first = stride < 0 ? std::ptrdiff_t(-stride) * (height - 1) : 0;
    Pixels.Source = Source.data() + first;
    Pixels.Target = Target.data() + first;
    Pixels.Stride = stride;
    Pixels.Width = width;
    Pixels.Height = height;
    Pixels.Fill[0] = 0x11;
    Pixels.Fill[1] = 0x22;
    Pixels.Fill[2] = 0x33;
    Reference = Pixels;
    Reference.Target = Expected.data() + first;
  }
};

// Every tier (each one this processor has, the others giving the best below them) gives the
// formula's pixels and writes nothing else, on odd and even sizes, padded rows and rows without
// padding (where a read past the last pixel would overrun), bottom-up rows, a single pixel, pictures
// of one or two columns or rows, and ones larger than the tiles a quarter turn is copied in.
TEST(DialRotation, EveryAngleGivesTheFormulasPixels) {
  struct Size {
    int width, height, stride;
  };
  const Size sizes[] = {{101, 77, 304}, {64, 63, 192}, {64, 63, -192},   {33, 34, 100},   {9, 2, 27},
                        {1, 3, 3},      {2, 2, 6},     {5, 1, 15},       {1, 1, 3},       {1, 45, -3},
                        {47, 1, 141},   {19, 300, -60}, {260, 131, -784}, {301, 263, 903}};
  for (TDialKernel kernel : {TDialKernel::dkScalar, TDialKernel::dkVector, TDialKernel::dkPermutes}) {
    for (const Size& size : sizes) {
      TestPicture picture(size.width, size.height, size.stride);
      for (int32_t angle : AllAngles()) {
        RotateDialPixels(picture.Pixels, angle, kernel);
        RotateByFormula(picture.Reference, angle);
        ASSERT_EQ(picture.Target, picture.Expected)
            << "kernel " << int(kernel) << ", " << size.width << " x " << size.height << " stride " << size.stride
            << ", angle " << angle;
      }
    }
  }
}

class DialTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    NewForm();
  }
  void NewForm() {
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    Image = new TvogImage(Form);
    Image->SetParent(Form);
    Image->SetBounds(100, 100, 64, 64);
    Image->OnPositionChange = [this](TObject*) { Positions.push_back(S()->Position()); };
  }
  void TearDown() override {
    vcl::Free(Form);
    DesktopTest::TearDown();
  }
  TvogSolvane* S() { return Image->Solvane(); }
  // An Original whose every pixel differs: blue x, green y, red x ^ y.
  void MakeDial(int width, int height, TPixelFormat format = TPixelFormat::pf24bit) {
    S()->SetGraphicStyle(TGraphicStyle::gsDial);
    TBitmap* original = S()->Dial()->GetOriginal();
    original->SetPixelFormat(format);
    original->SetSize(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) original->Canvas()->SetPixel(x, y, TColor((x ^ y) | (y << 8) | (x << 16)));
    original->SetTransparentColor(clFuchsia);
    S()->RotateBitmap(S()->Position());  // as loading does: the picture gives the centre
  }
  static TColor PixelOf(TBitmap* bitmap, int x, int y) {
    const uint8_t* p = bitmap->ScanLine(y) + 3 * x;
    return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
  }
  TBitmap* Rendered() { return Image->Picture()->Bitmap(); }
  TForm* Form = nullptr;
  TvogImage* Image = nullptr;
  std::vector<int> Positions;
};

TEST_F(DialTest, RotationByZeroIsAnExactCopy) {
  MakeDial(64, 48);
  S()->RotateBitmap(0);
  TBitmap* original = S()->Dial()->GetOriginal();
  ASSERT_EQ(Rendered()->Width(), 64);
  ASSERT_EQ(Rendered()->Height(), 48);
  EXPECT_EQ(Rendered()->PixelFormat(), TPixelFormat::pf24bit);
  for (int y = 0; y < 48; ++y) ASSERT_EQ(std::memcmp(Rendered()->ScanLine(y), original->ScanLine(y), 64 * 3), 0) << y;
  EXPECT_EQ(Rendered()->TransparentColor(), original->TransparentColor());
}

TEST_F(DialTest, RotationByNinetyTurnsClockwiseAboutThePointBetweenTheMiddlePixels) {
  MakeDial(64, 64);
  S()->RotateBitmap(90);
  TBitmap* original = S()->Dial()->GetOriginal();
  // Left of the centre goes above it: the pixel at (31, 32) lands on (31, 31).
  EXPECT_EQ(PixelOf(Rendered(), 31, 31), PixelOf(original, 31, 32));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(PixelOf(Rendered(), x, y), PixelOf(original, y, 63 - x)) << x << ", " << y;
}

TEST_F(DialTest, CornersOutsideTheSourceTakeItsTransparentColour) {
  MakeDial(64, 64);
  S()->RotateBitmap(45);
  EXPECT_EQ(PixelOf(Rendered(), 0, 0), clFuchsia);
  EXPECT_EQ(PixelOf(Rendered(), 63, 63), clFuchsia);
  EXPECT_NE(PixelOf(Rendered(), 32, 32), clFuchsia);
}

// The rendered picture is the formula's rotation of the Original's 24-bit pixels for every
// angle, whatever the picture held before and whatever the Original's format.
TEST_F(DialTest, RenderingGivesTheFormulasPixelsForEveryAngle) {
  struct Case {
    int width, height;
    TPixelFormat format;
  };
  for (const Case& c : {Case{7, 5, TPixelFormat::pf24bit}, Case{64, 48, TPixelFormat::pf24bit},
                        Case{13, 9, TPixelFormat::pf32bit}, Case{11, 12, TPixelFormat::pf8bit}}) {
    MakeDial(c.width, c.height, c.format);
    TBitmap source;
    source.Assign(S()->Dial()->GetOriginal());
    source.SetPixelFormat(TPixelFormat::pf24bit);
    for (int32_t angle : AllAngles()) {
      S()->RotateBitmap(angle);
      ASSERT_EQ(Rendered()->PixelFormat(), TPixelFormat::pf24bit);
      ASSERT_EQ(Rendered()->Width(), c.width);
      ASSERT_EQ(Rendered()->Height(), c.height);
      std::vector<uint8_t> expected(size_t(source.ScanLine(1) - source.ScanLine(0)) * c.height);
      TDialPixels reference;
      reference.Source = source.ScanLine(0);
      reference.Target = expected.data();
      reference.Stride = source.ScanLine(1) - source.ScanLine(0);
      reference.Width = c.width;
      reference.Height = c.height;
      reference.Fill[0] = 0xFF;  // fuchsia
      reference.Fill[2] = 0xFF;
      RotateByFormula(reference, angle);
      for (int y = 0; y < c.height; ++y)
        ASSERT_EQ(std::memcmp(Rendered()->ScanLine(y), expected.data() + y * reference.Stride, size_t(3) * c.width), 0)
            << c.width << " x " << c.height << " format " << int(c.format) << ", angle " << angle << ", row " << y;
    }
  }
}

TEST_F(DialTest, OddOriginalsAreHandledWithoutFault) {
  MakeDial(64, 64, TPixelFormat::pf32bit);  // rotated from a 24-bit copy
  S()->RotateBitmap(0);
  EXPECT_EQ(Rendered()->Canvas()->Pixel(5, 7), S()->Dial()->GetOriginal()->Canvas()->Pixel(5, 7));
  MakeDial(10, 1);  // a single row: the picture is resized and left
  S()->RotateBitmap(30);
  EXPECT_EQ(Rendered()->Width(), 10);
  EXPECT_EQ(Rendered()->Height(), 1);
  S()->SetGraphicStyle(TGraphicStyle::gsImage);  // not a dial: only the format changes
  S()->RotateBitmap(30);
  EXPECT_EQ(Rendered()->PixelFormat(), TPixelFormat::pf32bit);
}

TEST_F(DialTest, DialPositionRendersTheTurn) {
  MakeDial(64, 64);
  S()->SetRange(360);
  S()->SetPosition(90);
  EXPECT_EQ(PixelOf(Rendered(), 31, 31), PixelOf(S()->Dial()->GetOriginal(), 31, 32));
}

TEST_F(DialTest, VerticalStyleTurnsFourDegreesPerPixel) {
  MakeDial(64, 64);
  S()->SetRange(360);
  S()->Dial()->RotateStyle = TDialRotateStyle::drsVertical;
  S()->SetPosition(20);
  Down(Image, 10, 40);  // left half
  Move(Image, 10, 30);  // up 10 pixels
  EXPECT_EQ(S()->Position(), 20 + 40);
  Move(Image, 10, 60);
  EXPECT_EQ(S()->Position(), 0) << "clamped at the start";
  Up(Image, 10, 60);
  Down(Image, 50, 40);  // right half: up turns back
  Move(Image, 50, 39);
  EXPECT_EQ(S()->Position(), 0);
  Move(Image, 50, 45);
  EXPECT_EQ(S()->Position(), 20);
  Up(Image, 50, 45);
  EXPECT_EQ(Image->Left(), 100) << "a dial never moves";
}

// The mouse goes to angle 100 of a dial with the arc 0..360; the spin loop steps towards it,
// pumping messages, and the release comes when the last step the speed allows is set.
TEST_F(DialTest, SpinStepsTowardsTheMouseAngle) {
  struct Case {
    TDialDragSpeed speed;
    int last;
  };
  for (const Case& c : {Case{TDialDragSpeed::ddsFast, 96}, Case{TDialDragSpeed::ddsSlow, 100}}) {
    MakeDial(64, 64);
    S()->SetRange(360);
    S()->Dial()->DragSpeed = c.speed;
    S()->SetPosition(0);
    Positions.clear();
    Wait(1000);  // the next press is no double click
    const backend::Point release = At(Image, 32 - 60, 32 - 10);
    Image->OnPositionChange = [&](TObject*) {
      Positions.push_back(S()->Position());
      if (S()->Position() == c.last || Positions.size() > 200) Desktop->MouseUp(release);
    };
    Desktop->MouseDown(At(Image, 32, 40));  // straight below the centre: angle 0
    Desktop->MoveMouse(release);
    Application->ProcessMessages();
    EXPECT_FALSE(S()->Dragging);
    ASSERT_FALSE(Positions.empty());
    EXPECT_EQ(Positions.back(), c.last);
    const int step = DialSpinStep(c.speed);
    for (size_t i = 0; i < Positions.size(); ++i) EXPECT_EQ(Positions[i], int(i + 1) * step);
  }
}

// A handler that fails at every step, whatever it throws, does not stop the spin: the loop
// swallows the failure and goes on towards the mouse until the release.
TEST_F(DialTest, SpinSwallowsEveryFailureOfTheApplicationsHandler) {
  const std::function<void()> failures[] = {[] { throw Exception("refused"); },
                                            [] { throw std::runtime_error("refused"); }, [] { throw 42; }};
  int reported = 0;
  Application->OnException = [&reported](TObject*, const std::exception&) { ++reported; };
  for (const auto& fail : failures) {
    MakeDial(64, 64);
    S()->SetRange(360);
    S()->SetPosition(0);
    Wait(1000);
    const backend::Point left = At(Image, 2, 34);  // angle 90
    Positions.clear();
    Image->OnPositionChange = [&](TObject*) {
      Positions.push_back(S()->Position());
      if (S()->Position() >= 84 || Positions.size() > 100) Desktop->MouseUp(left);
      fail();
    };
    Desktop->MouseDown(left);
    Application->ProcessMessages();
    EXPECT_FALSE(S()->Dragging);
    ASSERT_FALSE(Positions.empty());
    EXPECT_EQ(Positions.back(), 84);
    Image->OnPositionChange = nullptr;
  }
  Application->OnException = nullptr;
  EXPECT_EQ(reported, 0);
}

// The application releases the dial's form from OnPositionChange while the dial spins: the
// form goes inside the spin loop's message pumping, and the press handler must not touch
// the image afterwards. The press reaches the image straight or through a button lying
// over it; a second press while the first spin runs starts a nested spin, inside which the
// form goes.
TEST_F(DialTest, FormReleasedWhileSpinningEndsTheLoopWithoutTouchingTheImage) {
  struct Case {
    const char* name;
    bool throughButton, nested;
  };
  for (const Case& c : {Case{"own press", false, false}, Case{"forwarded press", true, false},
                        Case{"nested spin", false, true}, Case{"forwarded, nested", true, true}}) {
    SCOPED_TRACE(c.name);
    if (!Form) NewForm();
    MakeDial(64, 64);
    S()->SetRange(360);
    S()->SetPosition(0);
    Wait(1000);  // the next press is no double click
    if (c.throughButton) {  // its glyph's transparent corner lies on the press point
      auto* button = new TvogButton(Form);
      button->SetParent(Form);
      button->SetBounds(Image->Left() + 1, Image->Top() + 33, 16, 16);
      button->SetFlatState(TFlatState::fsSuperFlat);
      button->SetTransferMouseClicks(true);
      TBitmap glyph;
      glyph.SetSize(16, 16);
      glyph.Canvas()->Brush()->SetColor(clOlive);
      glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
      glyph.Canvas()->Brush()->SetColor(clNavy);
      glyph.Canvas()->FillRect(Rect(4, 4, 12, 12));
      button->SetGlyph(&glyph);
    }
    const backend::Point left = At(Image, 2, 34);  // angle 90: the spin starts turning
    const backend::Point above = At(Image, 34, 2);  // angle 180
    bool gone = false;
    Form->OnDestroy = [&gone](TObject*) { gone = true; };
    int changes = 0;
    Image->OnPositionChange = [this, &changes, &c, above](TObject*) {
      ++changes;
      if (c.nested && changes == 1) Desktop->MouseDown(above);  // handled inside the spin
      else if (changes == (c.nested ? 2 : 1)) Form->Release();
    };
    Desktop->MouseDown(left);
    Application->ProcessMessages();
    EXPECT_TRUE(gone);
    EXPECT_EQ(changes, c.nested ? 2 : 1) << "nothing turns once the form is released";
    if (gone) Form = nullptr;
    Desktop->MouseUp(left);
    Application->ProcessMessages();
  }
}

class TrackBarTest : public DialTest {
 protected:
  void SetUp() override {
    DialTest::SetUp();
    Image->SetBounds(10, 50, 20, 20);
    S()->SetGraphicStyle(TGraphicStyle::gsTrackBar);
    S()->SetAutoDrag(true);
    S()->SetStartPosition(10);
    S()->SetRange(100);
  }
};

TEST_F(TrackBarTest, HorizontalThumbStopsAtTheStartAndFollowsWithOneEventOfDelay) {
  Down(Image, 5, 5);
  Move(Image, 0, 8);  // further left, and down: nothing moves
  EXPECT_EQ(Image->Left(), 10);
  EXPECT_EQ(Image->Top(), 50);
  EXPECT_EQ(S()->Position(), 0);
  Move(Image, 15, 5);
  EXPECT_EQ(Image->Left(), 20);
  EXPECT_EQ(S()->Position(), 0) << "the position before this move";
  Move(Image, 25, 5);
  EXPECT_EQ(Image->Left(), 40);
  EXPECT_EQ(S()->Position(), 10);
  Up(Image, 25, 5);
  EXPECT_FALSE(S()->Dragging);
}

TEST_F(TrackBarTest, HorizontalThumbPastTheEndIsPutBackOnTheNextMove) {
  Image->SetLeft(100);
  Down(Image, 5, 5);
  Move(Image, 35, 5);  // one large step carries it past the end
  EXPECT_EQ(Image->Left(), 130);
  EXPECT_EQ(S()->Position(), 90);
  Move(Image, 10, 5);
  EXPECT_EQ(Image->Left(), 110);
  EXPECT_EQ(S()->Position(), 100);
  Up(Image, 10, 5);
}

TEST_F(TrackBarTest, VerticalThumbMovesOnlyVerticallyWithPositionGrowingUpward) {
  S()->Orientation = TTrackBarOrientation::trVertical;
  Image->SetTop(110);  // the bottom of the track: position 0
  Down(Image, 5, 5);
  Move(Image, 25, 15);  // down and sideways: held at the bottom
  EXPECT_EQ(Image->Left(), 10);
  EXPECT_EQ(Image->Top(), 110);
  EXPECT_EQ(S()->Position(), 0);
  Move(Image, 25, -25);
  EXPECT_EQ(Image->Top(), 80);
  Move(Image, 5, 5);
  EXPECT_EQ(S()->Position(), 30);
  Up(Image, 5, 5);
}

}  // namespace
