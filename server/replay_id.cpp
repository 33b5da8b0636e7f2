/*
 * Derives the table's ids with OpenSSL's SHA-256. ReplayId hashes the bytes as sent. GameId hashes
 * a fixed little-endian serialisation of a decoded replay's fingerprint, starting state, finishing
 * time and frames, leaving out the name, so two files with one game under different names share a
 * GameId.
 */
#include "server/replay_id.h"

#include <openssl/evp.h>

#include <bit>
#include <stdexcept>

#include "records/replay_file.h"

namespace {

// Appends a number's bytes, lowest first, so the same game gives the same bytes on any machine.
template <typename Number>
void Put(std::string& out, Number value) {
  // Widening to uint64_t sign-extends negative values, so their low bytes stay two's complement:
  // an int16_t of -1 gives ff ff.
  const auto bits = static_cast<uint64_t>(value);
  for (size_t i = 0; i < sizeof(Number); ++i) out += static_cast<char>(bits >> (8 * i));
}

}  // namespace

std::string ReplayId(std::string_view replay) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(replay.data(), replay.size(), digest, &size, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string id;
  for (unsigned int i = 0; i < size; ++i) {
    // Each digest byte becomes two hex digits, high nibble first: 0x3a gives "3a". SHA-256's 32
    // bytes give the 64 digits IsReplayId expects.
    id += HEX[digest[i] >> 4];
    id += HEX[digest[i] & 15];
  }
  return id;
}

bool IsReplayId(std::string_view id) {
  return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::string> GameId(std::string_view replay) {
  const ReplayDecoding read = DecodeReplay({reinterpret_cast<const uint8_t*>(replay.data()), replay.size()});
  if (!read.ok) return std::nullopt;
  return GameId(read.replay);
}

std::string GameId(const ReplayFile& game) {
  std::string bytes;
  Put(bytes, game.fingerprint);
  Put(bytes, game.shell.screen);
  Put(bytes, game.shell.next_screen);
  Put(bytes, game.shell.fade_phase);
  // std::bit_cast hashes the float's exact bits, not a converted value.
  Put(bytes, std::bit_cast<uint32_t>(game.shell.fade));
  Put(bytes, game.finish_ms);
  Put(bytes, game.take.rng_state);
  Put(bytes, static_cast<uint64_t>(game.take.FrameCount()));
  for (const InputSample& frame : game.take.frames) {
    Put(bytes, static_cast<uint8_t>(frame.close | frame.cleared << 1));
    Put(bytes, frame.clock);
    Put(bytes, frame.mouse_x);
    Put(bytes, frame.mouse_y);
    Put(bytes, frame.presses);
    // Each list's length is written before its items, so items split differently between lists
    // give different bytes.
    Put(bytes, static_cast<uint64_t>(frame.keys.size()));
    for (const KeyCount& count : frame.keys) {
      Put(bytes, count.key);
      Put(bytes, count.hits);
    }
    Put(bytes, static_cast<uint64_t>(frame.chars.size()));
    for (const uint16_t code : frame.chars) Put(bytes, code);
  }
  return ReplayId(bytes);
}
