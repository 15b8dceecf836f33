// One check of the database password as the password box makes it on every Accept: the key
// derived with the most iterations a record may ask for must stay near a second, and the
// built-in record's check far below it.
#include <benchmark/benchmark.h>

#include <vector>

#include "tiven/databases/database_password.h"

namespace {

using tiven::databases::kMaxPasswordIterations;
using tiven::databases::MakePasswordRecord;
using tiven::databases::VerifyPassword;

void BM_PasswordCheckAtTheLargestIterations(benchmark::State& state) {
  const auto record =
      MakePasswordRecord("Kerf-Lathe-42", std::vector<std::uint8_t>(16, 7), kMaxPasswordIterations);
  for (auto _ : state) benchmark::DoNotOptimize(VerifyPassword(record, "wrong"));
}
BENCHMARK(BM_PasswordCheckAtTheLargestIterations)->Unit(benchmark::kMillisecond);

void BM_PasswordCheckOfTheBuiltInRecord(benchmark::State& state) {
  const auto record = tiven::databases::DefaultPasswordRecord();
  for (auto _ : state) benchmark::DoNotOptimize(VerifyPassword(record, "wrong"));
}
BENCHMARK(BM_PasswordCheckOfTheBuiltInRecord)->Unit(benchmark::kMillisecond);

}  // namespace
