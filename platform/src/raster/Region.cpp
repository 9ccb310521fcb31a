#include "raster/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "vcl/SysUtils.h"

namespace vcl::raster {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

namespace {

struct Span {
  int Left;
  int Right;
};

bool ByLeft(const Rect& a, const Rect& b) { return a.Left < b.Left; }

// Appends bands to a rectangle list; a band that touches the last one and has the same spans extends it.
class BandWriter {
 public:
  explicit BandWriter(std::vector<Rect>& out) : out_(out) { out_.clear(); }

  void Add(int top, int bottom, const std::vector<Span>& spans) {
    if (spans.empty()) return;
    if (ExtendsLast(top, spans)) {
      for (size_t i = last_; i < out_.size(); ++i) out_[i].Bottom = bottom;
      return;
    }
    last_ = out_.size();
    for (const Span& s : spans) out_.push_back({s.Left, top, s.Right, bottom});
  }

 private:
  bool ExtendsLast(int top, const std::vector<Span>& spans) const {
    if (out_.empty() || out_.back().Bottom != top || out_.size() - last_ != spans.size()) return false;
    for (size_t i = 0; i < spans.size(); ++i) {
      const Rect& r = out_[last_ + i];
      if (r.Left != spans[i].Left || r.Right != spans[i].Right) return false;
    }
    return true;
  }

  std::vector<Rect>& out_;
  size_t last_ = 0;
};

// Steps through the bands of a normalised rectangle list.
class BandCursor {
 public:
  explicit BandCursor(const std::vector<Rect>& rects) : rects_(rects) { FindEnd(); }

  bool AtEnd() const { return begin_ >= rects_.size(); }
  int Top() const { return rects_[begin_].Top; }
  int Bottom() const { return rects_[begin_].Bottom; }
  std::span<const Rect> Spans() const { return {rects_.data() + begin_, end_ - begin_}; }
  void Next() {
    begin_ = end_;
    FindEnd();
  }

 private:
  void FindEnd() {
    end_ = begin_;
    while (end_ < rects_.size() && rects_[end_].Top == rects_[begin_].Top) ++end_;
  }

  const std::vector<Rect>& rects_;
  size_t begin_ = 0;
  size_t end_ = 0;
};

// Span edges in order: edge 2k is the left of span k, edge 2k + 1 its right.
int Edge(std::span<const Rect> spans, size_t i) { return (i & 1) ? spans[i >> 1].Right : spans[i >> 1].Left; }

// keep[2 * inA + inB] tells whether a point inside (or outside) each operand belongs to the result.
using KeepTable = bool[4];

void CombineSpans(std::span<const Rect> a, std::span<const Rect> b, const KeepTable& keep, std::vector<Span>& out) {
  out.clear();
  const size_t edgesA = a.size() * 2, edgesB = b.size() * 2;
  size_t ia = 0, ib = 0;
  bool inA = false, inB = false, inside = false;
  int start = 0;
  while (ia < edgesA || ib < edgesB) {
    bool takeA = ib >= edgesB || (ia < edgesA && Edge(a, ia) <= Edge(b, ib));
    bool takeB = ia >= edgesA || (ib < edgesB && Edge(b, ib) <= Edge(a, ia));
    int x = takeA ? Edge(a, ia) : Edge(b, ib);
    if (takeA) inA = !inA, ++ia;
    if (takeB) inB = !inB, ++ib;
    bool now = keep[inA * 2 + inB];
    if (now == inside) continue;
    if (now) start = x;
    else out.push_back({start, x});
    inside = now;
  }
}

void CombineBands(const std::vector<Rect>& a, const std::vector<Rect>& b, RegionOp op, std::vector<Rect>& out) {
  KeepTable keep{false, false, false, false};
  for (int inA = 0; inA < 2; ++inA)
    for (int inB = 0; inB < 2; ++inB) {
      bool k = op == RegionOp::And ? (inA && inB) : op == RegionOp::Or ? (inA || inB)
             : op == RegionOp::Xor ? (inA != inB) : (inA && !inB);
      keep[inA * 2 + inB] = k;
    }
  BandWriter writer(out);
  BandCursor ca(a), cb(b);
  std::vector<Span> spans;
  const std::span<const Rect> none;
  int y = INT_MIN;
  while (!ca.AtEnd() || !cb.AtEnd()) {
    bool inA = !ca.AtEnd() && ca.Top() <= y;
    bool inB = !cb.AtEnd() && cb.Top() <= y;
    if (!inA && !inB) {
      y = std::min(ca.AtEnd() ? INT_MAX : ca.Top(), cb.AtEnd() ? INT_MAX : cb.Top());
      continue;
    }
    int yEnd = std::min(inA ? ca.Bottom() : ca.AtEnd() ? INT_MAX : ca.Top(),
                        inB ? cb.Bottom() : cb.AtEnd() ? INT_MAX : cb.Top());
    CombineSpans(inA ? ca.Spans() : none, inB ? cb.Spans() : none, keep, spans);
    writer.Add(y, yEnd, spans);
    y = yEnd;
    if (inA && ca.Bottom() == y) ca.Next();
    if (inB && cb.Bottom() == y) cb.Next();
  }
}

// Orders rectangles by top, then left. Tops in a range not much wider than the count are bucketed in
// linear time; buckets keep the input order, which is already left to right for column-by-column input.
void SortByTopLeft(std::vector<Rect>& rects) {
  if (rects.size() < 2) return;
  auto [low, high] = std::minmax_element(rects.begin(), rects.end(),
                                         [](const Rect& a, const Rect& b) { return a.Top < b.Top; });
  const int minTop = low->Top;
  const int64_t range = int64_t(high->Top) - minTop + 1;
  if (range > int64_t(rects.size()) * 4 + 1024) {
    std::sort(rects.begin(), rects.end(),
              [](const Rect& a, const Rect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });
    return;
  }
  std::vector<uint32_t> start(size_t(range) + 1, 0);
  for (const Rect& r : rects) ++start[size_t(int64_t(r.Top) - minTop) + 1];
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<Rect> sorted(rects.size());
  for (const Rect& r : rects) sorted[start[size_t(int64_t(r.Top) - minTop)]++] = r;
  for (auto first = sorted.begin(); first != sorted.end();) {
    auto last = std::find_if(first, sorted.end(), [&](const Rect& r) { return r.Top != first->Top; });
    if (!std::is_sorted(first, last, ByLeft)) std::stable_sort(first, last, ByLeft);
    first = last;
  }
  rects.swap(sorted);
}

// Normalises the union of any non-empty rectangles with one top-to-bottom sweep. The rectangles covering
// the current band are kept ordered by left edge; one merging pass per band drops those that ended, takes
// in those that start, and yields the band's spans and its bottom.
void UnionSweep(std::vector<Rect>& rects, std::vector<Rect>& out) {
  SortByTopLeft(rects);
  BandWriter writer(out);
  std::vector<Rect> active, kept;
  std::vector<Span> spans;
  const size_t count = rects.size();
  size_t next = 0;
  int y = count ? rects[0].Top : 0;
  while (next < count || !active.empty()) {
    if (active.empty()) y = std::max(y, rects[next].Top);
    const size_t first = next;
    while (next < count && rects[next].Top == y) ++next;
    int bottom = next < count ? rects[next].Top : INT_MAX;
    spans.clear();
    auto take = [&](const Rect& r) {
      bottom = std::min(bottom, r.Bottom);
      if (!spans.empty() && r.Left <= spans.back().Right) spans.back().Right = std::max(spans.back().Right, r.Right);
      else spans.push_back({r.Left, r.Right});
    };
    if (next == first) {  // nothing starts here: drop the ended rectangles in place
      size_t kept = 0;
      for (const Rect& r : active) {
        if (r.Bottom <= y) continue;
        active[kept++] = r;
        take(r);
      }
      active.resize(kept);
    } else {
      kept.clear();
      size_t i = 0, j = first;
      while (i < active.size() || j < next) {
        const bool fromActive = j == next || (i < active.size() && active[i].Left <= rects[j].Left);
        const Rect& r = fromActive ? active[i++] : rects[j++];
        if (r.Bottom <= y) continue;
        kept.push_back(r);
        take(r);
      }
      active.swap(kept);
    }
    if (active.empty()) continue;  // a gap: the next band starts at the next top
    writer.Add(y, bottom, spans);
    y = bottom;
  }
}

// Whether the rectangles already come as bands, as a row scan yields them: top to bottom, the rectangles of
// a band sharing its top and bottom and following each other left to right without overlapping.
bool InBandOrder(std::span<const Rect> rects) {
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& b = rects[i];
    if (b.IsEmpty()) return false;
    if (i == 0) continue;
    const Rect& a = rects[i - 1];
    const bool sameBand = a.Top == b.Top && a.Bottom == b.Bottom && a.Right <= b.Left;
    if (!sameBand && b.Top < a.Bottom) return false;
  }
  return true;
}

// Writes rectangles in band order as the normal form: touching spans of a band join, and the writer merges
// touching bands with equal spans. Linear, without the sweep's sorting and merging.
void WriteBands(std::span<const Rect> rects, std::vector<Rect>& out) {
  out.reserve(rects.size());
  BandWriter writer(out);
  std::vector<Span> spans;
  for (size_t i = 0; i < rects.size();) {
    const int top = rects[i].Top, bottom = rects[i].Bottom;
    spans.clear();
    for (; i < rects.size() && rects[i].Top == top; ++i) {
      if (!spans.empty() && spans.back().Right == rects[i].Left) spans.back().Right = rects[i].Right;
      else spans.push_back({rects[i].Left, rects[i].Right});
    }
    writer.Add(top, bottom, spans);
  }
}

}  // namespace

Region::Region(const Rect& rect) {
  if (!rect.IsEmpty()) single_ = rect;
}

Region Region::FromRects(std::span<const Rect> rects) {
  Region region;
  if (InBandOrder(rects)) {
    WriteBands(rects, region.bands_);
    return region;
  }
  region.pending_.reserve(rects.size());
  std::copy_if(rects.begin(), rects.end(), std::back_inserter(region.pending_),
               [](const Rect& r) { return !r.IsEmpty(); });
  region.Normalised();
  return region;
}

void Region::Combine(const Region& a, const Region& b, RegionOp op) {
  if (op == RegionOp::Copy) {
    if (&a != this) *this = a;
    return;
  }
  if (op == RegionOp::Or) {
    const Region* added = &b;
    if (&b == this) added = &a;       // the union is symmetric: add the operand that is not *this
    else if (&a != this) *this = a;
    if (added == this) return;
    if (IsEmpty()) {
      *this = *added;
      return;
    }
    if (!added->single_.IsEmpty()) pending_.push_back(added->single_);
    pending_.insert(pending_.end(), added->bands_.begin(), added->bands_.end());
    pending_.insert(pending_.end(), added->pending_.begin(), added->pending_.end());
    return;
  }
  std::vector<Rect> result;
  CombineBands(a.Normalised(), b.Normalised(), op, result);
  bands_.swap(result);
  pending_.clear();
  single_ = {};
}

const std::vector<Rect>& Region::Normalised() const {
  if (!single_.IsEmpty()) {
    if (bands_.empty() && pending_.empty()) bands_.assign(1, single_);
    else pending_.push_back(single_);
    single_ = {};
  }
  if (!pending_.empty()) {
    pending_.insert(pending_.end(), bands_.begin(), bands_.end());
    UnionSweep(pending_, bands_);
    std::vector<Rect>().swap(pending_);
  }
  return bands_;
}

bool Region::Contains(int x, int y) const {
  const std::vector<Rect>& rects = Normalised();
  auto band = std::upper_bound(rects.begin(), rects.end(), y, [](int v, const Rect& r) { return v < r.Bottom; });
  if (band == rects.end() || band->Top > y) return false;
  auto bandEnd = std::partition_point(band, rects.end(), [&](const Rect& r) { return r.Top == band->Top; });
  auto span = std::upper_bound(band, bandEnd, x, [](int v, const Rect& r) { return v < r.Right; });
  return span != bandEnd && span->Left <= x;
}

Rect Region::Bounds() const {
  const std::vector<Rect>& rects = Normalised();
  if (rects.empty()) return {};
  Rect bounds{rects.front().Left, rects.front().Top, rects.front().Right, rects.back().Bottom};
  for (const Rect& r : rects) {
    bounds.Left = std::min(bounds.Left, r.Left);
    bounds.Right = std::max(bounds.Right, r.Right);
  }
  return bounds;
}

void Region::Offset(int dx, int dy) {
  const Rect bounds = Bounds();  // normalises, so every rectangle lies in bands_
  auto fits = [](int64_t v) { return v >= INT_MIN && v <= INT_MAX; };
  if (!fits(int64_t(bounds.Left) + dx) || !fits(int64_t(bounds.Right) + dx) || !fits(int64_t(bounds.Top) + dy) ||
      !fits(int64_t(bounds.Bottom) + dy))
    throw ERangeError("Region offset leaves the coordinate range");
  for (Rect& r : bands_) r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace vcl::raster
