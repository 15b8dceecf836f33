// SHA-256 (FIPS 180-4), HMAC-SHA-256 (RFC 2104) and PBKDF2-HMAC-SHA-256 (RFC 8018), written
// out here so the database lock needs no cryptographic library. Used only to keep the editing
// password of the material database as a salted, iterated hash.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tiven::databases {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

// Derives `length` bytes from `password` and `salt` with `iterations` rounds of HMAC-SHA-256.
std::vector<std::uint8_t> Pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length);

// Compares two byte strings in a time that depends only on their lengths, never on where they
// first differ.
bool ConstantTimeEqual(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// Lower-case hex text of bytes, and back; FromHex returns false for odd length or a non-hex
// character and leaves `out` empty then.
std::string ToHex(const std::uint8_t* data, std::size_t size);
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out);

}  // namespace tiven::databases
