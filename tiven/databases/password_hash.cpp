/*
 * Derives keys from passwords with PBKDF2 over HMAC-SHA-256, and compares byte strings and
 * converts them to and from hex. Each layer rests on the one below: the key derivation calls one
 * keyed MAC many times, the MAC runs two hashes, and the hash feeds 64-byte blocks to its
 * compression step. The MAC gains its speed by copying hash states that have already taken in the
 * key, so a hash state must stay plainly copyable.
 */
#include "tiven/databases/password_hash.h"

#include <cstring>

namespace tiven::databases {
namespace {

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
    0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
    0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
    0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
    0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

// n must lie in 1 to 31, since a shift by 32 is undefined; the calls here use 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Streaming hash: feed it with Update in pieces of any size, then call Finish once. Finish pads
// through the same buffer and so uses the state up; copy the state first to go on from a common
// prefix.
class Sha256State {
 public:
  void Update(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      block_[used_++] = data[i];
      // A full block is compressed at once, so used_ is 0 to 63 between calls and Finish has room
      // for its first padding byte.
      if (used_ == 64) {
        Compress();
        used_ = 0;
      }
    }
    length_ += size;
  }
  void Update(std::string_view text) {
    Update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  Sha256Digest Finish() {
    // Taken before the padding, because Update counts the padding bytes into length_ too.
    const std::uint64_t bits = length_ * 8;
    const std::uint8_t one = 0x80;
    Update(&one, 1);
    // Zeros run up to byte 56, leaving 8 for the length. A 3-byte message takes 52 zeros and fills
    // one block; a 56-byte message has no room left for the length and runs on into a second
    // block.
    const std::uint8_t zero = 0;
    while (used_ != 56) Update(&zero, 1);
    std::uint8_t tail[8];
    // Most significant byte first; the eighth byte completes the block, so this Update triggers
    // the last compression.
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(tail, 8);
    Sha256Digest out{};
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<std::uint8_t>(h_[i] >> (24 - 8 * j));
    return out;
  }

 private:
  void Compress() {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
      w[i] = (std::uint32_t{block_[4 * i]} << 24) | (std::uint32_t{block_[4 * i + 1]} << 16) |
             (std::uint32_t{block_[4 * i + 2]} << 8) | std::uint32_t{block_[4 * i + 3]};
    // Each word builds on earlier ones, so the order is fixed. Sums wrap modulo 2^32, as the
    // algorithm requires, which is why the words are unsigned.
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6],
                  h = h_[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
      const std::uint32_t ch = (e & f) ^ (~e & g);
      const std::uint32_t t1 = h + s1 + ch + kRoundConstants[i] + w[i];
      const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
      const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
      const std::uint32_t t2 = s0 + maj;
      // The registers shift from h down to a, so that each takes its neighbour's value before that
      // is overwritten; e needs the old d.
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    // Added to the previous state, not stored over it: this chains each block to those before it.
    h_[0] += a; h_[1] += b; h_[2] += c; h_[3] += d;
    h_[4] += e; h_[5] += f; h_[6] += g; h_[7] += h;
  }

  std::array<std::uint32_t, 8> h_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::uint8_t block_[64] = {};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

Sha256Digest Sha256(std::string_view data) {
  Sha256State s;
  s.Update(data);
  return s.Finish();
}

namespace {

// HMAC with the key's inner and outer pads absorbed once, so each round of PBKDF2 costs two
// compressions of the message only.
class HmacKey {
 public:
  // Brings the key to exactly one block: up to 64 bytes are used as they are and filled with
  // zeros, a longer key is replaced by its 32-byte hash.
  explicit HmacKey(std::string_view key) {
    std::uint8_t k[64] = {};
    if (key.size() > 64) {
      const Sha256Digest kd = Sha256(key);
      std::memcpy(k, kd.data(), kd.size());
    } else {
      std::memcpy(k, key.data(), key.size());
    }
    std::uint8_t ipad[64], opad[64];
    for (int i = 0; i < 64; ++i) {
      ipad[i] = k[i] ^ 0x36;
      opad[i] = k[i] ^ 0x5c;
    }
    // Each pad is a whole block and is compressed here, so copies of both states start with an
    // empty buffer.
    inner_.Update(ipad, 64);
    outer_.Update(opad, 64);
  }
  // Works on copies, which leaves the keyed states ready for the next message and lets one key
  // serve any number of calls.
  Sha256Digest Mac(const std::uint8_t* data, std::size_t size) const {
    Sha256State inner = inner_;
    inner.Update(data, size);
    const Sha256Digest id = inner.Finish();
    Sha256State outer = outer_;
    outer.Update(id.data(), id.size());
    return outer.Finish();
  }

 private:
  Sha256State inner_;
  Sha256State outer_;
};

}  // namespace

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  return HmacKey(key).Mac(reinterpret_cast<const std::uint8_t*>(message.data()), message.size());
}

// Each block yields 32 bytes: a length of 40 takes all of block 1 and 8 bytes of block 2. A length
// of 0 gives an empty result, and 0 iterations give the same as 1, since the first MAC is computed
// before the loop.
std::vector<std::uint8_t> Pbkdf2HmacSha256(std::string_view password, std::string_view salt,
                                           std::uint32_t iterations, std::size_t length) {
  const HmacKey mac(password);
  std::vector<std::uint8_t> out;
  out.reserve(length);
  for (std::uint32_t block = 1; out.size() < length; ++block) {
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    // The block number, counted from 1, follows the salt with its high byte first; it is what
    // makes the blocks differ.
    first.push_back(static_cast<std::uint8_t>(block >> 24));
    first.push_back(static_cast<std::uint8_t>(block >> 16));
    first.push_back(static_cast<std::uint8_t>(block >> 8));
    first.push_back(static_cast<std::uint8_t>(block));
    Sha256Digest u = mac.Mac(first.data(), first.size());
    Sha256Digest t = u;
    // Starts at 1 because u already holds the first round; every later round is folded into t by
    // XOR.
    for (std::uint32_t i = 1; i < iterations; ++i) {
      u = mac.Mac(u.data(), u.size());
      for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
    }
    for (std::size_t j = 0; j < t.size() && out.size() < length; ++j) out.push_back(t[j]);
  }
  return out;
}

// Differences are gathered over all bytes with no early exit, so the time does not tell where the
// first mismatch lies. Only unequal sizes return at once.
bool ConstantTimeEqual(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return false;
  std::uint8_t diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return diff == 0;
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 15]);
  }
  return out;
}

// Takes digits of either case, so "3F" gives 3 * 16 + 15 = 63. On an odd length or a foreign
// character it returns false and leaves out empty; an empty text is valid and gives no bytes.
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out) {
  out.clear();
  if (hex.size() % 2 != 0) return false;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = value(hex[i]), lo = value(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  // Handed over only after every pair was read, so a partial result never reaches the caller.
  out = std::move(bytes);
  return true;
}

}  // namespace tiven::databases
