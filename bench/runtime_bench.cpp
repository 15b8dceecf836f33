// Speed of the runtime services that reports and tables call once per value.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "platform/runtime/format.h"

// --- Format
// A report of 501 rows writes a few values per row through masks like these; each row of the
// benchmark formats a spread of magnitudes through one mask.

namespace {

constexpr std::array<std::string_view, 5> kFormatMasks = {
    "###0.0##", "####0.0#  ", "0.0##E+##", "0.0###0E+##", "###0.#000"};

constexpr std::array<double, 8> kFormatValues = {
    0.0, 0.25, 1.005, 1234.5, -2.5, 5.2227e-10, 123456.789, 1e30};

void BM_Format(benchmark::State& state) {
  const std::string_view mask = kFormatMasks[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    for (double value : kFormatValues) {
      benchmark::DoNotOptimize(platform::runtime::Format(value, mask));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFormatValues.size()));
  state.SetLabel(std::string(mask));
}
BENCHMARK(BM_Format)->DenseRange(0, static_cast<int>(kFormatMasks.size()) - 1);

}  // namespace

// --- end Format

// --- Item reader
// The job file and the databases are read item by item; an a-N results file holds up to 200
// rows of five numbers. The generated file has 2000 such rows (a row of numbers written with
// their sign places, then a text item), read back whole on each iteration.

#include <unistd.h>

#include <filesystem>

#include "platform/runtime/text_file.h"

namespace {

constexpr int kReaderRows = 2000;

// The generated file, removed again when the program ends.
class GeneratedItemFile {
 public:
  GeneratedItemFile()
      : path_(std::filesystem::temp_directory_path() /
              ("bench_item_reader_" + std::to_string(::getpid()) + ".txt")) {
    platform::runtime::TextFileWriter writer(path_);
    for (int row = 0; row < kReaderRows; ++row) {
      writer.PrintNumber(0.001 * row + 0.1);
      writer.PrintNumber(static_cast<float>(row) * 1000.0f);
      writer.PrintNumber(12.5 + row * 1e-3);
      writer.PrintNumber(-1.5e-5 * row);
      writer.PrintNumber(row);
      writer.Print("row text");
      writer.EndLine();
    }
    writer.Close();
  }
  ~GeneratedItemFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_ItemReader(benchmark::State& state) {
  static const GeneratedItemFile file;
  for (auto _ : state) {
    platform::runtime::TextFileReader reader(file.path());
    double sum = 0;
    for (int row = 0; row < kReaderRows; ++row) {
      for (int item = 0; item < 5; ++item) sum += reader.InputNumber();
      benchmark::DoNotOptimize(reader.InputText());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kReaderRows * 6);
}
BENCHMARK(BM_ItemReader);

}  // namespace

// --- end Item reader
