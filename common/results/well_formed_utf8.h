// Texts as well-formed UTF-8, for every line a program writes for a reader that refuses
// anything else (JSON).
#pragma once

#include <string>

namespace common::results {

// `s` as well-formed UTF-8: every byte that does not belong to a well-formed sequence (RFC 3629:
// no overlong form, no surrogate, nothing above U+10FFFF) replaced by U+FFFD, the replacement
// character. A job name, a file's line or a path quoted in a message may hold any bytes (a
// binary history, a Latin-1 file); the replaced bytes are sent as that character.
std::string WellFormedUtf8(const std::string& s, bool* replaced = nullptr);

}  // namespace common::results
