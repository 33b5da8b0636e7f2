// Anything on the playfield the player can click: a face placed at a rest position plus a
// motion offset that its kind computes every frame. TMonster, THelper and TToken build on
// it; the lane that holds an object owns it.
#pragma once

#include <memory>

class TGameObjectFace;
class TGameObjectLayer;

class TGameObject : public std::enable_shared_from_this<TGameObject> {
 public:
  virtual ~TGameObject() = default;

  // Stores the (shared) face; called by the kinds' Init.
  void SetFace(TGameObjectFace* new_face);
  // Puts the rest position on the spot (gx, gy) in GRID units; called by the spawner.
  void Position(float gx, float gy);
  // x, y from the rest position and the motion offset; the kinds call it last in their Update.
  virtual void Update();
  // Whether there is a click and the mouse is on a solid pixel of the face at x, y.
  // Does not take the click: the kind that reacts sets Game::click to 0 itself.
  bool Hit(int clicks) const;
  // Draws the face centred at x, y with the drawing state as the caller left it.
  virtual void Draw();

  TGameObjectFace* face = nullptr;  // shared by all objects of a kind
  int width = 0;                    // never set or read
  int height = 0;                   // never set or read
  int pos_x = 0;                    // rest position, pixels
  int pos_y = 0;                    // rest position, pixels
  float fine_x = 0.0f;              // motion offset, pixels, set by the kind every frame
  float fine_y = 0.0f;              // motion offset, pixels
  TGameObjectLayer* layer = nullptr;  // the lane that owns the object
  float x = 0.0f;                   // centre on screen as of the last Update, pixels
  float y = 0.0f;                   // centre on screen as of the last Update, pixels

 protected:
  // The owning pointer to this object as its own kind, for joining a lane in Init.
  template <class Kind>
  std::shared_ptr<Kind> Self() {
    return std::static_pointer_cast<Kind>(shared_from_this());
  }
};
