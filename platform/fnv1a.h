// FNV-1a, 64 bits (offset basis 0xcbf29ce484222325, prime 0x100000001b3): the replay's
// fingerprint of the pictures that decide hits, and the names of the replay files the
// game keeps for its table.
#pragma once

#include <cstdint>
#include <span>

struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;  // the hash of what was added so far
  void Add(uint8_t byte) { hash = (hash ^ byte) * 0x100000001b3ull; }
  void Add(std::span<const uint8_t> bytes) {
    for (uint8_t byte : bytes) Add(byte);
  }
  // The value's four bytes, lowest first.
  void Add32(uint32_t value) {
    for (int i = 0; i < 4; ++i) Add(static_cast<uint8_t>(value >> (8 * i)));
  }
};
