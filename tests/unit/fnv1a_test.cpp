// The one FNV-1a of the game.
#include "platform/fnv1a.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// FNV-1a's published values: the replay's picture fingerprint and the kept replays' file
// names depend on these exact numbers.
TEST(Fnv1aTest, GivesThePublishedHashes) {
  const struct {
    std::string bytes;
    uint64_t expected;
  } cases[] = {
      {"", 0xcbf29ce484222325ull},
      {"a", 0xaf63dc4c8601ec8cull},
      {"foobar", 0x85944171f73967e8ull},
  };
  for (const auto& c : cases) {
    Fnv1a fnv;
    fnv.Add(std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    EXPECT_EQ(fnv.hash, c.expected) << '"' << c.bytes << '"';
  }
  Fnv1a bytes, word;
  for (uint8_t b : {uint8_t{0x78}, uint8_t{0x56}, uint8_t{0x34}, uint8_t{0x12}}) bytes.Add(b);
  word.Add32(0x12345678);
  EXPECT_EQ(word.hash, bytes.hash) << "Add32 adds the lowest byte first";
}

}  // namespace
