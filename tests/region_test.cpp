// Region algebra against a pixel model, deferred unions against eager ones, the normal form, and the
// regions of shaping masks against pixman's.
#include <gtest/gtest.h>
#include <pixman.h>

#include <climits>
#include <random>
#include <vector>

#include "raster/Region.h"
#include "vcl/SysUtils.h"

using namespace vcl::raster;

namespace vcl::raster {
void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << "}"; }
void PrintTo(const Region& region, std::ostream* os) { *os << ::testing::PrintToString(region.Rects()); }
}  // namespace vcl::raster

namespace {

// Pixel model over a small square of coordinates; rectangles may reach outside it a little.
constexpr int kLow = -2, kHigh = 34;

struct PixelModel {
  std::vector<bool> bits = std::vector<bool>(size_t((kHigh - kLow) * (kHigh - kLow)), false);
  bool At(int x, int y) const { return bits[size_t((y - kLow) * (kHigh - kLow) + (x - kLow))]; }
  void Set(int x, int y, bool v) { bits[size_t((y - kLow) * (kHigh - kLow) + (x - kLow))] = v; }
  static PixelModel Of(const std::vector<Rect>& rects) {
    PixelModel m;
    for (const Rect& r : rects)
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) m.Set(x, y, true);
    return m;
  }
};

std::vector<Rect> RandomRects(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> coord(kLow, kHigh - 1), size(-1, 12);
  std::vector<Rect> rects;
  for (int i = 0; i < count; ++i) {
    int x = coord(rng), y = coord(rng);
    rects.push_back({x, y, std::min(x + size(rng), kHigh), std::min(y + size(rng), kHigh)});
  }
  return rects;
}

// Bands top to bottom, spans sorted, apart and not touching, equal touching bands merged.
void ExpectNormalForm(const Region& region) {
  const std::vector<Rect>& rects = region.Rects();
  for (size_t i = 0; i < rects.size(); ++i) {
    ASSERT_FALSE(rects[i].IsEmpty());
    if (i == 0) continue;
    const Rect &a = rects[i - 1], &b = rects[i];
    if (a.Top == b.Top) {
      ASSERT_EQ(a.Bottom, b.Bottom);
      ASSERT_LT(a.Right, b.Left) << "spans of a band must not touch";
    } else {
      ASSERT_LE(a.Bottom, b.Top) << "bands must not overlap";
    }
  }
  // Two touching bands must differ in their spans.
  auto bandEnd = [&](size_t begin) {
    size_t end = begin;
    while (end < rects.size() && rects[end].Top == rects[begin].Top) ++end;
    return end;
  };
  for (size_t begin = 0, end = bandEnd(0); end < rects.size(); begin = end, end = bandEnd(end)) {
    size_t next = bandEnd(end);
    if (rects[begin].Bottom != rects[end].Top || next - end != end - begin) continue;
    bool same = true;
    for (size_t k = 0; k < end - begin; ++k)
      same = same && rects[begin + k].Left == rects[end + k].Left && rects[begin + k].Right == rects[end + k].Right;
    ASSERT_FALSE(same) << "touching equal bands must be merged";
  }
}

void ExpectMatches(const Region& region, const PixelModel& model) {
  for (int y = kLow; y < kHigh; ++y)
    for (int x = kLow; x < kHigh; ++x) ASSERT_EQ(region.Contains(x, y), model.At(x, y)) << x << "," << y;
  ExpectNormalForm(region);
}

Region UnionOneByOne(const std::vector<Rect>& rects) {
  Region region;
  for (const Rect& r : rects) region.Combine(region, Region(r), RegionOp::Or);
  return region;
}

}  // namespace

TEST(Region, OperationsMatchThePixelModel) {
  struct Case {
    RegionOp op;
    bool (*keep)(bool, bool);
  };
  const Case cases[] = {
      {RegionOp::And, [](bool a, bool b) { return a && b; }},
      {RegionOp::Or, [](bool a, bool b) { return a || b; }},
      {RegionOp::Xor, [](bool a, bool b) { return a != b; }},
      {RegionOp::Diff, [](bool a, bool b) { return a && !b; }},
      {RegionOp::Copy, [](bool a, bool) { return a; }},
  };
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    std::vector<Rect> ra = RandomRects(rng, 1 + round % 9), rb = RandomRects(rng, round % 7);
    PixelModel ma = PixelModel::Of(ra), mb = PixelModel::Of(rb);
    Region a = Region::FromRects(ra), b = UnionOneByOne(rb);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " op " << int(c.op));
      Region result(Rect{0, 0, 5, 5});  // whatever the destination held before is replaced
      result.Combine(result, Region(Rect{9, 9, 12, 12}), RegionOp::Or);
      result.Combine(a, b, c.op);
      PixelModel expected;
      for (int y = kLow; y < kHigh; ++y)
        for (int x = kLow; x < kHigh; ++x) expected.Set(x, y, c.keep(ma.At(x, y), mb.At(x, y)));
      ExpectMatches(result, expected);
      // The same result in place, with the destination as first operand.
      Region inPlace = a;
      inPlace.Combine(inPlace, b, c.op);
      ASSERT_EQ(inPlace, result);
    }
  }
}

TEST(Region, DeferredUnionEqualsEagerUnion) {
  std::mt19937 rng(11);
  for (int round = 0; round < 30; ++round) {
    std::vector<Rect> rects = RandomRects(rng, 5 + round * 3);
    Region eager;
    for (const Rect& r : rects) {
      eager.Combine(eager, Region(r), RegionOp::Or);
      (void)eager.Rects();  // a query after every step normalises at once
    }
    Region deferred = UnionOneByOne(rects);
    Region oneShot = Region::FromRects(rects);
    EXPECT_EQ(deferred.Rects(), eager.Rects());
    EXPECT_EQ(oneShot.Rects(), eager.Rects());
    ExpectMatches(deferred, PixelModel::Of(rects));
  }
}

TEST(Region, ColumnRunsMergeIntoBands) {
  // A filled 20 x 10 block added one one-pixel column at a time, the way a window shape is built.
  Region region;
  for (int x = 0; x < 20; ++x) region.Combine(region, Region(Rect{x, 5, x + 1, 15}), RegionOp::Or);
  EXPECT_EQ(region.Rects(), (std::vector<Rect>{{0, 5, 20, 15}}));
  // Pending rectangles are merged with the normalised part on the next query.
  region.Combine(region, Region(Rect{20, 5, 21, 6}), RegionOp::Or);
  EXPECT_EQ(region.Rects(), (std::vector<Rect>{{0, 5, 21, 6}, {0, 6, 20, 15}}));
}

// Rectangles that come as bands are taken over as they are; the result is still the normal form, and
// input that only nearly comes as bands gets the general union.
TEST(Region, FromRectsInBandOrder) {
  const std::vector<std::vector<Rect>> cases = {
      {{0, 0, 2, 1}, {2, 0, 4, 1}, {6, 0, 8, 1}},                  // touching spans of a band join
      {{0, 0, 4, 1}, {0, 1, 4, 2}, {1, 2, 4, 3}, {1, 3, 4, 5}},    // equal touching bands merge
      {{0, 0, 4, 2}, {0, 3, 4, 5}},                                // a gap between equal bands stays
      {{0, 0, 4, 2}, {2, 1, 6, 3}},                                // bands overlap: not band order
      {{0, 0, 4, 1}, {3, 0, 6, 1}},                                // spans overlap
      {{5, 0, 9, 1}, {0, 0, 2, 1}},                                // spans out of order
      {{0, 0, 4, 1}, {5, 0, 9, 2}},                                // a band's bottoms differ
      {{0, 0, 4, 1}, {5, 1, 5, 2}, {0, 2, 4, 3}},                  // an empty rectangle among them
  };
  for (const std::vector<Rect>& rects : cases) {
    SCOPED_TRACE(::testing::PrintToString(rects));
    ExpectMatches(Region::FromRects(rects), PixelModel::Of(rects));
  }
}

// The masks a window is shaped from, noise (runs of every length) and a filled circle (long runs, rows
// that repeat), far from the origin: the region of their row runs (band order), and of their column runs
// unioned one at a time, are pixman's region of the row runs, rectangle for rectangle.
TEST(Region, ShapingMasksEqualPixmansRegion) {
  constexpr int kWidth = 203, kHeight = 97, kLeft = -5000, kTop = 70000;
  std::mt19937 rng(5);
  for (const char* mask : {"noise", "circle"}) {
    SCOPED_TRACE(mask);
    std::vector<bool> opaque(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int dx = x - kWidth / 2, dy = y - kHeight / 2;
        opaque[size_t(y) * kWidth + x] = mask[0] == 'n' ? (rng() & 1) != 0 : dx * dx + 4 * dy * dy < 90 * 90;
      }
    auto at = [&](int x, int y) { return bool(opaque[size_t(y) * kWidth + x]); };
    std::vector<Rect> rows;
    std::vector<pixman_box32_t> boxes;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth;) {
        while (x < kWidth && !at(x, y)) ++x;
        const int first = x;
        while (x < kWidth && at(x, y)) ++x;
        if (x == first) continue;
        rows.push_back({kLeft + first, kTop + y, kLeft + x, kTop + y + 1});
        boxes.push_back({kLeft + first, kTop + y, kLeft + x, kTop + y + 1});
      }
    Region columns;
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight;) {
        while (y < kHeight && !at(x, y)) ++y;
        const int first = y;
        while (y < kHeight && at(x, y)) ++y;
        if (y > first) columns.Combine(columns, Region(Rect{kLeft + x, kTop + first, kLeft + x + 1, kTop + y}), RegionOp::Or);
      }
    pixman_region32_t reference;
    pixman_region32_init_rects(&reference, boxes.data(), int(boxes.size()));
    int count = 0;
    const pixman_box32_t* box = pixman_region32_rectangles(&reference, &count);
    std::vector<Rect> expected;
    for (int i = 0; i < count; ++i) expected.push_back({box[i].x1, box[i].y1, box[i].x2, box[i].y2});
    pixman_region32_fini(&reference);
    ASSERT_GT(expected.size(), 50u);
    EXPECT_EQ(Region::FromRects(rows).Rects(), expected);
    EXPECT_EQ(columns.Rects(), expected);
  }
}

TEST(Region, UnionOfPendingRegionsKeepsBoth) {
  Region a, b;
  for (int i = 0; i < 4; ++i) {
    a.Combine(a, Region(Rect{i * 4, 0, i * 4 + 2, 2}), RegionOp::Or);
    b.Combine(b, Region(Rect{i * 4 + 2, 0, i * 4 + 4, 2}), RegionOp::Or);
  }
  Region both;
  both.Combine(a, b, RegionOp::Or);
  EXPECT_EQ(both.Rects(), (std::vector<Rect>{{0, 0, 16, 2}}));
  b.Combine(a, b, RegionOp::Or);  // the destination as second operand
  EXPECT_EQ(b, both);
}

TEST(Region, SelfOperandsAndEmptyRectangles) {
  Region r(Rect{0, 0, 4, 4});
  Region empty(Rect{5, 5, 5, 9});
  EXPECT_TRUE(empty.IsEmpty());
  r.Combine(r, empty, RegionOp::Or);
  EXPECT_EQ(r.Rects(), (std::vector<Rect>{{0, 0, 4, 4}}));
  r.Combine(r, r, RegionOp::Or);
  EXPECT_EQ(r.Rects(), (std::vector<Rect>{{0, 0, 4, 4}}));
  Region copy;
  copy.Combine(r, empty, RegionOp::Copy);
  EXPECT_EQ(copy, r);
  r.Combine(r, r, RegionOp::Xor);
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.Bounds(), Rect{});
}

TEST(Region, BoundsContainsAndOffset) {
  const Rect rects[] = {{2, 1, 5, 3}, {8, 2, 9, 7}, {-3, 6, 0, 8}};
  Region r = Region::FromRects(rects);
  EXPECT_EQ(r.Bounds(), (Rect{-3, 1, 9, 8}));
  EXPECT_TRUE(r.Contains(2, 1));
  EXPECT_FALSE(r.Contains(5, 1));  // right edge is exclusive
  EXPECT_FALSE(r.Contains(2, 3));  // bottom edge is exclusive
  EXPECT_TRUE(r.Contains(-1, 7));
  r.Offset(10, -1);
  EXPECT_EQ(r.Bounds(), (Rect{7, 0, 19, 7}));
  EXPECT_TRUE(r.Contains(12, 0));
  ExpectNormalForm(r);
}

TEST(Region, OffsetOutOfRangeRaisesAndKeepsTheRegion) {
  Region r(Rect{0, 0, 10, 10});
  r.Combine(r, Region(Rect{INT_MAX - 5, 0, INT_MAX, 1}), RegionOp::Or);  // still pending
  const Region before = Region::FromRects(std::vector<Rect>{{0, 0, 10, 10}, {INT_MAX - 5, 0, INT_MAX, 1}});
  EXPECT_THROW(r.Offset(1, 0), vcl::ERangeError);
  EXPECT_EQ(r, before);
  Region negative(Rect{-5, -5, 0, 0});
  EXPECT_THROW(negative.Offset(0, INT_MIN), vcl::ERangeError);
  EXPECT_EQ(negative.Rects(), (std::vector<Rect>{{-5, -5, 0, 0}}));
}

TEST(Region, ExtremeCoordinates) {
  Region all(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  Region hole(Rect{-1, -1, 1, 1});
  Region r;
  r.Combine(all, hole, RegionOp::Diff);
  EXPECT_FALSE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(INT_MIN, INT_MIN));
  EXPECT_TRUE(r.Contains(INT_MAX - 1, 0));
  EXPECT_EQ(r.Rects().size(), 4u);
  r.Combine(r, hole, RegionOp::Or);
  EXPECT_EQ(r, all);
}
