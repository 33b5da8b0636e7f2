"""Plays one game of about two minutes through murkhollow-sim the way a person would: the
mouse glides toward the next target with a little tremor, between two and three clicks a second, and
the clock steps 16 or 17 ms a frame like the real frame timer's. Writes the game's replay
and prints its size.

Usage: replay_game.py SIM_BINARY GFX_DIR OUT.mhr"""

import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "sim"))
import bot  # noqa: E402
from sim_driver import Sim  # noqa: E402

CLICK_EVERY = 20      # frames between clicks, about
GLIDE_PX = 28         # the mouse's most travel in a frame
LIMIT_FRAMES = 7500   # two minutes of frames; the game is left with Escape after that


def main():
    sim_binary, gfx, out = sys.argv[1:4]
    folder = tempfile.mkdtemp(prefix="murkhollow-bench-")
    os.symlink(os.path.abspath(gfx), os.path.join(folder, "gfx"))
    sim = Sim(sim_binary, folder)
    sim.send("seed 2024")
    rng = random.Random(5)
    bot.start_game(sim)
    x, y, wait, frames = 512.0, 704.0, 0, 0
    state = sim.state()
    while state["app_state"] == bot.SCREEN_GAME and frames < LIMIT_FRAMES:
        target = bot.choose_target(state) or (512, 400)
        dx, dy = target[0] - x, target[1] - y
        dist = max(1.0, (dx * dx + dy * dy) ** 0.5)
        step = min(dist, GLIDE_PX)
        x += dx / dist * step + rng.uniform(-1.5, 1.5)
        y += dy / dist * step + rng.uniform(-1.5, 1.5)
        sim.send(f"mouse {int(x)} {int(y)}")
        wait -= 1
        if dist < 6 and wait <= 0:
            sim.send("click")
            wait = CLICK_EVERY + rng.randint(-3, 3)
        sim.send(f"step {16 if rng.random() < 0.5 else 17}")
        if not sim.frames(1):
            break
        state = sim._last
        frames += 1
    if state["app_state"] == bot.SCREEN_GAME:
        sim.send("key escape")
    bot.run_until(sim, lambda s: s["app_state"] != bot.SCREEN_GAME, 400)
    sim.frames(5)
    sim.quit()
    shutil.copy(os.path.join(folder, "replays", "last.mhr"), out)
    shutil.rmtree(folder)
    print(f"replay of a {frames / 62.5:.0f} s game ({frames} game-screen frames, "
          f"finish {state['game']['finish_time']} ms): {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
