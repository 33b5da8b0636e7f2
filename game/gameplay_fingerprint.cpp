// The fingerprint of what the game's hits depend on, which a replay carries so that it is
// never played against other pictures.
#include "game/game.h"
#include "platform/fnv1a.h"
#include "playfield/game_object_face.h"

namespace {

template <size_t N>
void AddFaces(Fnv1a& fnv, const std::array<std::unique_ptr<TGameObjectFace>, N>& faces) {
  for (const auto& face : faces) {
    if (!face || !face->pixmap) continue;
    const TPixmap& pixmap = *face->pixmap;
    fnv.Add32(static_cast<uint32_t>(pixmap.width));
    fnv.Add32(static_cast<uint32_t>(pixmap.height));
    fnv.Add(pixmap.pixels);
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
