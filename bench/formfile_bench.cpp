// Form-file parsing: a generated form of 2000 components with properties, string lists and
// binary data, read from its text and its binary form. Each benchmark reports how many times
// longer parsing takes than copying the same bytes in the same run, and the bytes the parsed
// tree holds per byte of the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "PairedTiming.h"
#include "vcl/Classes.h"
#include "vcl/FormFile.h"

namespace {

std::string GeneratedForm() {
  std::string text = "object Form1: TForm\n  Caption = 'Generated'\n";
  for (int i = 0; i < 2000; ++i) {
    std::string n = std::to_string(i);
    text += "  object Label" + n + ": TLabel\n    Left = " + n + "\n    Top = 8\n    Width = 75\n" +
            "    Caption = 'Label number " + n + "'\n    Font.Style = [fsBold, fsItalic]\n" +
            "    Lines.Strings = (\n      'first line'\n      'second line')\n" +
            "    Glyph.Data = {0123456789ABCDEF0123456789ABCDEF}\n    OnClick = LabelClick\n  end\n";
  }
  return text + "end\n";
}

void Parse(benchmark::State& state, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> copy(file.size());
  bench::RunPaired(
      state, [&] { benchmark::DoNotOptimize(vcl::ParseForm(file)); },
      [&] {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::ClobberMemory();
      },
      "parse/memcpy", false);
  state.counters["tree bytes/file byte"] = double(vcl::FormTreeBytes(vcl::ParseForm(file))) / double(file.size());
  state.SetBytesProcessed(int64_t(state.iterations() * file.size()));
}

void BM_ParseText(benchmark::State& state) {
  std::string text = GeneratedForm();
  Parse(state, std::vector<uint8_t>(text.begin(), text.end()));
}

void BM_ParseBinary(benchmark::State& state) {
  Parse(state, vcl::WriteFormBinary(vcl::ParseFormText(GeneratedForm())));
}

}  // namespace

BENCHMARK(BM_ParseText)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinary)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading components: a data module of `count` timers read from its parsed text, against
// parsing that text in the same run; then freeing what was read, against the reading.
namespace {

std::string TimerModule(int count) {
  std::string text = "object Module1: TDataModule\n";
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    text += "  object Timer" + n + ": TTimer\n    Enabled = False\n    Interval = " + std::to_string(100 + i % 50) +
            "\n    Tag = " + n + "\n    Left = " + std::to_string(i % 500) + "\n    Top = " + std::to_string(i / 500) +
            "\n  end\n";
  }
  return text + "end\n";
}

// Each iteration parses the text, reads the parsed tree and frees what it read, timing each
// step: the counters are reading over parsing (target at most 3), freeing over reading (target
// at most 1) and the reading time per component, which must stay flat as the count grows (the
// 10,000 row at most 1.1 times the 1,000 row).
void BM_ReadComponents(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = int(state.range(0));
  const std::string text = TimerModule(count);
  vcl::ReadComponent(vcl::ParseFormText(text))->Free();  // warm the class registry and the allocator
  double parseTotal = 0, readTotal = 0, freeTotal = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const vcl::TFormObject form = vcl::ParseFormText(text);
    const auto t1 = Clock::now();
    vcl::TComponent* root = vcl::ReadComponent(form);
    const auto t2 = Clock::now();
    root->Free();
    const auto t3 = Clock::now();
    parseTotal += std::chrono::duration<double>(t1 - t0).count();
    const double read = std::chrono::duration<double>(t2 - t1).count();
    readTotal += read;
    freeTotal += std::chrono::duration<double>(t3 - t2).count();
    state.SetIterationTime(read);
  }
  state.counters["read/parse"] = readTotal / parseTotal;
  state.counters["read/parse target"] = 3;
  state.counters["free/read"] = freeTotal / readTotal;
  state.counters["free/read target"] = 1;
  state.counters["read us/component"] = readTotal / double(state.iterations()) / count * 1e6;
}

}  // namespace

BENCHMARK(BM_ReadComponents)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Growth: each iteration reads 1,000 and 10,000 timers from their parsed trees, frees them,
// and reads both again with a bad value in the last timer, so that the read fails and frees
// what it made. The counters are the 10,000 row's times over the 1,000 row's (target at most
// 11 for reading and freeing; a failed read's cleanup must grow as little).
namespace {

void BM_ReadGrowth(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  struct Row {
    vcl::TFormObject Good, Bad;
    double Read = 0, Free = 0, Failed = 0;
  };
  Row rows[2];
  const int counts[2] = {1000, 10000};
  for (int r = 0; r < 2; ++r) {
    std::string text = TimerModule(counts[r]);
    rows[r].Good = vcl::ParseFormText(text);
    text.insert(text.rfind("  end\n"), "    Interval = 'bad'\n");
    rows[r].Bad = vcl::ParseFormText(text);
    vcl::ReadComponent(rows[r].Good)->Free();  // warm the class registry and the allocator
  }
  for (auto _ : state) {
    double total = 0;
    for (Row& row : rows) {
      const auto t0 = Clock::now();
      vcl::TComponent* root = vcl::ReadComponent(row.Good);
      const auto t1 = Clock::now();
      root->Free();
      const auto t2 = Clock::now();
      try {
        vcl::ReadComponent(row.Bad)->Free();
      } catch (const vcl::EReadError&) {
      }
      const auto t3 = Clock::now();
      row.Read += std::chrono::duration<double>(t1 - t0).count();
      row.Free += std::chrono::duration<double>(t2 - t1).count();
      row.Failed += std::chrono::duration<double>(t3 - t2).count();
      total += std::chrono::duration<double>(t3 - t0).count();
    }
    state.SetIterationTime(total);
  }
  state.counters["read 10000/1000"] = rows[1].Read / rows[0].Read;
  state.counters["free 10000/1000"] = rows[1].Free / rows[0].Free;
  state.counters["failed read 10000/1000"] = rows[1].Failed / rows[0].Failed;
  state.counters["growth target"] = 11;
}

}  // namespace

BENCHMARK(BM_ReadGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);
