// The button box on a shown form of the headless desktop: building 1,000 and 10,000 items in
// code, and one frame of the expand and collapse animations of a 10,000-item box.
//
// Build/1000 and Build/10000 are timed against making, parenting and placing the same number
// of plain buttons on a plain windowed control (what the box adds is naming, binding, the
// settings push and the layout); Build10000Over1000 against building 1,000 items, to show the
// growth. Frame is timed against repainting the box without moving anything. Targets: 1,000
// items in under 20 ms, 10,000 in at most 12 x that, a frame of a 10,000-item box at most 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "PairedTiming.h"
#include "backend/headless/HeadlessDesktop.h"
#include "vcl/Forms.h"
#include "vogButtonBox.h"

namespace {

using namespace vcl;
using namespace vog;

void InstallDesktop() {
  static bool installed = false;
  if (installed) return;
  backend::ReplaceDesktop(std::make_unique<backend::HeadlessDesktop>());
  Screen->DisplaysChanged();
  installed = true;
}

TForm* ShownForm() {
  auto* form = new TForm(nullptr);
  form->SetBounds(50, 50, 300, 400);
  form->Show();
  return form;
}

TvogButtonBox* NewBox(TForm* form) {
  auto* box = new TvogButtonBox(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 145, 350);
  return box;
}

void AddItems(TvogButtonBox* box, int count) {
  for (int i = 0; i < count; ++i) box->Buttons()->Add()->ButtonSettings()->SetCaption("Item");
}

void BuildBox(int count) {
  TForm* form = ShownForm();
  AddItems(NewBox(form), count);
  form->Free();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void BuildPlainButtons(int count) {
  TForm* form = ShownForm();
  auto* parent = new TWinControl(form);
  parent->SetParent(form);
  parent->SetBounds(0, 0, 145, 350);
  for (int i = 0; i < count; ++i) {
    auto* b = new TvogButton(parent);
    b->SetParent(parent);
    b->SetBounds(5, 5 + 30 * i, 75, 25);
    b->SetCaption("Item");
  }
  form->Free();
}

void Report(benchmark::State& state, const char* ratio, double target) {
  state.counters["target " + std::string(ratio)] = target;
}

void BM_Build(benchmark::State& state) {
  InstallDesktop();
  const int count = int(state.range(0));
  bench::RunPaired(state, [&] { BuildBox(count); }, [&] { BuildPlainButtons(count); }, "box/plain", false);
  state.counters["target ms"] = count == 1000 ? 20 : 240;
}

// Building and freeing 10,000 items against 1,000, both in each iteration; the two phases
// are also timed apart, to tell the growth of what the box does from that of freeing.
void BM_Build10000Over1000(benchmark::State& state) {
  InstallDesktop();
  struct Phases {
    double Build = 0, Free = 0;
  };
  auto run = [](int count, Phases& phases) {
    const auto t0 = Clock::now();
    TForm* form = ShownForm();
    AddItems(NewBox(form), count);
    const auto t1 = Clock::now();
    form->Free();
    const auto t2 = Clock::now();
    phases.Build += Seconds(t0, t1);
    phases.Free += Seconds(t1, t2);
    return Seconds(t0, t2);
  };
  Phases warm, small, large;
  run(10000, warm);
  run(1000, warm);
  for (auto _ : state) {
    state.SetIterationTime(run(10000, large));
    run(1000, small);
  }
  state.counters["10000/1000"] = (large.Build + large.Free) / (small.Build + small.Free);
  state.counters["build 10000/1000"] = large.Build / small.Build;
  state.counters["free 10000/1000"] = large.Free / small.Free;
  Report(state, "10000/1000", 12);
}

// Expanding and collapsing the first of 10,000 items, whose one sub-button of height 25 grows
// and shrinks in 5 frames each, while the 9,999 later buttons slide.
void BM_Frame(benchmark::State& state) {
  InstallDesktop();
  constexpr int kFrames = 10;
  TForm* form = ShownForm();
  TvogButtonBox* box = NewBox(form);
  AddItems(box, 10000);
  TvogButtonItem* first = box->Buttons()->GetItem(0);
  first->Buttons()->Add();
  double animating = 0;
  int runs = 0;
  bench::RunPaired(
      state,
      [&] {
        const auto t0 = Clock::now();
        first->ExpandButtons();
        first->CollapseButtons();
        animating += Seconds(t0, Clock::now());
        ++runs;
      },
      [&] {
        for (int i = 0; i < kFrames; ++i) box->Repaint();
      },
      "frame/repaint", false);
  state.counters["frames"] = kFrames;
  state.counters["ms/frame"] = 1e3 * animating / runs / kFrames;
  state.counters["target ms/frame"] = 1;
  form->Free();
}

}  // namespace

BENCHMARK(BM_Build)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build10000Over1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMillisecond);
