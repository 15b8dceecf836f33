// One round-trip target per file reader of the two programs and of the run-time library. A
// target reads the given bytes as that file; when the reader takes them, it writes what was
// read with the matching writer, reads that back, and checks that it reads back whole and as
// the same thing. The libFuzzer programs (built with clang) and the replay test of the normal
// build run the same functions.
//
// A reader refusing its input is fine. A broken round trip throws fuzz::RoundTripFailure; any
// other exception leaving a reader (other than the run-time error its file reader documents) or
// a crash is a reader fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;  // also the folder of its seeds (corpus/<name>) and crash inputs
  void (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<Target>& AllTargets();

// nullptr when there is no target of that name.
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
