// The simulator's `state` answer: everything a test or bot may want to observe, with the
// game's own field names, lists in the game's own order.
#include "app/shell.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "playfield/game_object_layer.h"
#include "playfield/helper.h"
#include "playfield/monster.h"
#include "playfield/oh_text.h"
#include "playfield/token.h"
#include "records/highscore.h"
#include "screens/gameover.h"
#include "verify/json_writer.h"
#include "sim/sim_session.h"

namespace {

// Which of monster_faces the monster wears, -1 for none.
int FaceIndex(const TMonster& m) {
  // Compares each non-null entry's pointer with m.face; the first match wins, and a null face or
  // one not in the list gives -1.
  for (size_t i = 0; i < monster_faces.size(); ++i) {
    if (monster_faces[i] && monster_faces[i].get() == m.face) return static_cast<int>(i);
  }
  return -1;
}

// Keys are written in this order, so the JSON's field order is fixed.
void WriteMonster(JsonWriter& json, const TMonster& m) {
  json.BeginObject()
      .Key("face").Int(FaceIndex(m))
      .Key("health").Int(m.health)
      .Key("hittime").Int(m.hittime)
      .Key("motion_offset").Int(m.motion_offset)
      .Key("pos_x").Int(m.pos_x)
      .Key("pos_y").Int(m.pos_y)
      .Key("fine_x").Float(m.fine_x)
      .Key("fine_y").Float(m.fine_y)
      .Key("x").Float(m.x)
      .Key("y").Float(m.y)
      .EndObject();
}

void WriteHelper(JsonWriter& json, const THelper& h) {
  json.BeginObject()
      .Key("class").Int(h.class_)
      .Key("state").Int(h.state)
      .Key("state_time").Int(h.state_time)
      .Key("healtime").Int(h.healtime)
      .Key("health_threshold").Int(h.health_threshold)
      .Key("slide_distance").Int(h.slide_distance)
      .Key("motion_offset").Int(h.motion_offset)
      .Key("pos_x").Int(h.pos_x)
      .Key("pos_y").Int(h.pos_y)
      .Key("x").Float(h.x)
      .Key("y").Float(h.y)
      .EndObject();
}

void WriteToken(JsonWriter& json, const TToken& t) {
  json.BeginObject()
      .Key("class").Int(t.class_)
      .Key("time").Int(t.time)
      .Key("dir").Int(t.dir)
      .Key("pos_x").Int(t.pos_x)
      .Key("pos_y").Int(t.pos_y)
      .Key("x").Float(t.x)
      .Key("y").Float(t.y)
      .EndObject();
}

void WriteText(JsonWriter& json, const TOHText& t) {
  json.BeginObject()
      .Key("txt").String(t.txt)
      .Key("x").Float(t.x)
      .Key("y").Float(t.y)
      .Key("class").Int(t.class_)
      .Key("time").Int(t.time)
      .EndObject();
}

// A null lane becomes JSON null rather than being skipped, so index i of "lanes" always matches
// lanes[i].
void WriteLane(JsonWriter& json, const TGameObjectLayer* lane) {
  if (!lane) {
    json.Null();
    return;
  }
  json.BeginObject().Key("monster");
  // A lane without a monster writes null under "monster".
  if (lane->monster) WriteMonster(json, *lane->monster);
  else json.Null();
  json.Key("helpers").BeginArray();
  // Helpers, tokens and texts appear in the order each list's ForEach visits them.
  lane->helpers.ForEach([&](const THelper& h) { WriteHelper(json, h); });
  json.EndArray().Key("tokens").BeginArray();
  lane->tokens.ForEach([&](const TToken& t) { WriteToken(json, t); });
  json.EndArray().Key("ohtexts").BeginArray();
  lane->ohtexts.ForEach([&](const TOHText& t) { WriteText(json, t); });
  json.EndArray().EndObject();
}

void WriteGame(JsonWriter& json) {
  json.BeginObject()
      .Key("wave").Int(Game::wave)
      .Key("start_time").Int(Game::start_time)
      .Key("elapsed").Int(Game::elapsed)
      .Key("finish_time").Int(Game::finish_time)
      .Key("end_time").Int(Game::end_time)
      .Key("token_slots").BeginArray();
  // Every slot is written as a plain integer, keeping the array's order and length.
  for (int slot : Game::token_slots) json.Int(slot);
  json.EndArray()
      .Key("tokens_collected").Int(Game::tokens_collected)
      .Key("special").Int(Game::special)
      .Key("special_end").Int(Game::special_end)
      .Key("click").Int(Game::click)
      .EndObject();
}

// Colour, scale and origin are written as arrays: [r, g, b], [sx, sy] and [origin_x, origin_y].
void WriteDrawState(JsonWriter& json) {
  const DrawState& s = CurrentDrawState();
  json.BeginObject()
      .Key("color").BeginArray().Int(s.r).Int(s.g).Int(s.b).EndArray()
      .Key("alpha").Float(s.alpha)
      .Key("blend").Int(s.blend)
      .Key("scale").BeginArray().Float(s.sx).Float(s.sy).EndArray()
      .Key("origin").BeginArray().Float(s.origin_x).Float(s.origin_y).EndArray()
      .EndObject();
}

}  // namespace

// Each Key must be followed by exactly one value, and each Begin by its End, for the writer's
// result to be one well-formed object.
std::string SimStateJson(int frames_run) {
  JsonWriter json;
  json.BeginObject()
      .Key("frame").Int(frames_run)
      .Key("time_now").Int(time_now)
      .Key("app_state").Int(app_state)
      .Key("next_state").Int(next_state)
      .Key("fade_phase").Int(fade_phase)
      .Key("fade").Float(fade)
      .Key("mouse").BeginArray().Int(CurrentInput().MouseX()).Int(CurrentInput().MouseY()).EndArray()
      .Key("game");
  WriteGame(json);
  json.Key("lanes").BeginArray();
  // Lanes are passed as raw pointers; WriteLane handles null ones.
  for (const auto& lane : lanes) WriteLane(json, lane.get());
  json.EndArray().Key("highscores").BeginArray();
  for (const auto& entry : highscores) {
    // Each entry is dereferenced through ->, writing name, time and the isnew flag.
    json.BeginObject().Key("name").String(entry->name).Key("time").Int(entry->time).Key("isnew").Bool(entry->isnew).EndObject();
  }
  json.EndArray().Key("player_name").String(player_name).Key("draw");
  WriteDrawState(json);
  json.EndObject();
  // The result is taken only after the outermost object is closed.
  return json.Result();
}
