// The fingerprint of what the game's hits depend on, which a replay carries so that it is
// never played against other pictures.
#include "game/game.h"
#include "playfield/game_object_face.h"

namespace {

struct Fnv1a {
  uint64_t hash = 0xcbf29ce484222325ull;
  void Add(uint8_t byte) { hash = (hash ^ byte) * 0x100000001b3ull; }
  void Add32(uint32_t value) {
    for (int i = 0; i < 4; ++i) Add(static_cast<uint8_t>(value >> (8 * i)));
  }
};

template <size_t N>
void AddFaces(Fnv1a& fnv, const std::array<std::unique_ptr<TGameObjectFace>, N>& faces) {
  for (const auto& face : faces) {
    if (!face || !face->pixmap) continue;
    const TPixmap& pixmap = *face->pixmap;
    fnv.Add32(static_cast<uint32_t>(pixmap.width));
    fnv.Add32(static_cast<uint32_t>(pixmap.height));
    for (uint8_t byte : pixmap.pixels) fnv.Add(byte);
  }
}

}  // namespace

uint64_t Game::GameplayFingerprint() {
  Fnv1a fnv;
  AddFaces(fnv, monster_faces);
  AddFaces(fnv, helper_faces);
  AddFaces(fnv, token_faces);
  return fnv.hash;
}
