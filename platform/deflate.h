// Compression of the game's own files (replays) and their checksum, over zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The data as one zlib stream, at zlib's default level: the best level packs a game only
// 4% smaller and takes eight times as long, in the frame that ends the game.
std::vector<uint8_t> Deflate(std::span<const uint8_t> data);
// Unpacks a zlib stream that must hold exactly `expected` bytes and nothing after its end.
// Never makes more than `expected` bytes. "" when it did; otherwise why not.
std::string Inflate(std::span<const uint8_t> packed, size_t expected, std::vector<uint8_t>& out);
// CRC-32 (the one of zlib, PNG and gzip) of the data.
uint32_t Crc32(std::span<const uint8_t> data);
