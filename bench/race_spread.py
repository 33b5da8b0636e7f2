"""The spread of finishing times that luck leaves: one fixed way of playing (a click every
third frame, tokens first, then the front monster) across 30 races, and 30 games of one
race started from 30 different generator states: once each at its own moment of the
clock, as a player starts whenever they like, and once each at the same moment. The
monsters' sway and the helpers' hover run on the clock, so the moment a game starts
moves them a little against the clicks; started at one moment, the games of one race
are the same game.

Usage: race_spread.py SIM_BINARY GFX_DIR"""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "sim"))
import bot  # noqa: E402
from race_course import front_first_tokens_first, play_course  # noqa: E402
from sim_driver import Sim  # noqa: E402

GAMES = 30


def spread(label, times):
    print(f"{label}: best {min(times)} ms, worst {max(times)} ms, median {statistics.median(times):.0f} ms, "
          f"spread {max(times) - min(times)} ms (factor {max(times) / min(times):.2f})")


def main():
    sim_binary, gfx = sys.argv[1:3]
    folder = tempfile.mkdtemp(prefix="murkhollow-race-bench-")
    os.symlink(os.path.abspath(gfx), os.path.join(folder, "gfx"))
    sim = Sim(sim_binary, folder)
    try:
        across = []
        for n in range(GAMES):
            sim.send(f"race bench-{n}")
            across.append(play_course(sim, front_first_tokens_first).finish_time)
        one, one_moment = [], []
        for n in range(GAMES):
            sim.send(f"seed {1000 + n}")
            sim.send("race bench-0")
            one.append(play_course(sim, front_first_tokens_first).finish_time)
        for n in range(GAMES):
            sim.send(f"seed {2000 + n}")
            sim.send("clock 1000000")
            one_moment.append(play_course(sim, front_first_tokens_first).finish_time)
    finally:
        sim.quit()
        shutil.rmtree(folder)
    spread(f"{GAMES} races (bench-0 to bench-{GAMES - 1})", across)
    spread(f"{GAMES} games of the race bench-0, each started when the last ended", one)
    spread(f"{GAMES} games of the race bench-0, each started at one moment of the clock", one_moment)


if __name__ == "__main__":
    main()
