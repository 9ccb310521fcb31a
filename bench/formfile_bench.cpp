// Form-file parsing: a generated form of 2000 components with properties, string lists and
// binary data, read from its text and its binary form. Each benchmark reports how many times
// longer parsing takes than copying the same bytes in the same run, and the bytes the parsed
// tree holds per byte of the file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "PairedTiming.h"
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
