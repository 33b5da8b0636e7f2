"""Seeded random sessions through murkhollow-sim with odd but possible input: clicks on
targets and anywhere, Escape and Enter at any moment, names typed in bursts, focus
changes, frames that come 0.1 to 120 s late and clock jumps forward. Every game the game
wrote a replay of is re-run by `murkhollow-sim --verify`: a finished game must verify to
its time, a game left early must verify as unfinished, and every table entry's replay must
hold its entry's name and time.

As a program (the benchmark): random_sessions.py SIM_BINARY GFX_DIR GAMES [FIRST_SEED]
prints how many games were checked and exits 1 when one failed."""

import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

import bot
import replay_codec as codec
from sim_driver import Sim

SESSION_GAMES = 4  # games played one after another in one simulator, as a player does


def odd_input(sim, rng, state):
    """Sends one frame's odd input: returns a step to restore after the frame, or None."""
    roll = rng.random()
    if roll < 0.30:
        target = bot.choose_target(state) if state["app_state"] == bot.SCREEN_GAME else None
        if target is not None:
            sim.click_at(*target, count=rng.choice((1, 1, 1, 2)))
    elif roll < 0.36:
        sim.click_at(rng.randrange(-20, 1050), rng.randrange(-20, 790), count=rng.randrange(1, 4))
    elif roll < 0.365:
        sim.send("key escape")
    elif roll < 0.38:
        sim.send("key enter")
    elif roll < 0.39:
        sim.send("type " + "".join(rng.choice("abcXYZ 09\u00e9\u00df-") for _ in range(rng.randrange(1, 12))))
    elif roll < 0.393:
        sim.send("focus")
    elif roll < 0.398:
        sim.send(f"step {rng.choice((100, 500, 2500, 6000, 30000, 120000))}")
        return 16
    elif roll < 0.400:
        sim.send(f"clock {state['time_now'] + 16 + rng.randrange(100, 200000)}")
    return None


def play_session(sim, rng, games, checks):
    """Plays up to `games` games from the menu; after each, `checks(kind)` with "finished"
    or "left". An Escape that reaches the menu quits the game, which ends the session."""
    for _ in range(games):
        bot.start_game(sim)
        state = sim.state()
        for _ in range(30000):
            if state["app_state"] != bot.SCREEN_GAME:
                break
            restore = odd_input(sim, rng, state)
            if not sim.frames(1):
                raise AssertionError("the game ended in the middle of a game")
            if restore is not None:
                sim.send(f"step {restore}")
            state = sim._last
        else:
            raise AssertionError("a game went on for 30000 frames")
        finished = state["app_state"] in (bot.SCREEN_NAME_ENTRY, bot.SCREEN_RESULT)
        # The game-over screen: bursts of typing, Backspace, Escape, Enter or OK.
        for _ in range(3000):
            if state["app_state"] == bot.SCREEN_MENU and state["fade_phase"] == bot.FADE_NONE:
                break
            roll = rng.random()
            if roll < 0.05:
                sim.send("type " + "".join(rng.choice("abcXYZ 09\u00e9") for _ in range(rng.randrange(1, 8))))
            elif roll < 0.08:
                sim.send("key backspace")
            elif roll < 0.085:
                sim.send(rng.choice(("key escape", "key enter")))
            elif roll < 0.09:
                sim.click_at(512, 704)
            if not sim.frames(1):
                checks("finished" if finished else "left")
                return
            state = sim._last
        checks("finished" if finished else "left")


def verify(sim_binary, folder, path):
    run = subprocess.run([sim_binary, "--dir", folder, "--verify", path], capture_output=True, text=True, timeout=300)
    return json.loads(run.stdout)


def read_table(folder):
    with open(os.path.join(folder, "highscore.dat"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    return [(lines[i], int(lines[i + 1])) for i in range(0, 20, 2)]


def run(sim_binary, gfx_dir, games, first_seed=1, keep_failures=None):
    """Plays `games` games in sessions; returns ({"finished": n, "left": n}, failures)."""
    failures, checked, kinds = [], 0, {"finished": 0, "left": 0}
    seed = first_seed
    while checked < games:
        folder = tempfile.mkdtemp(prefix="murkhollow-sessions-")
        try:
            os.symlink(os.path.abspath(gfx_dir), os.path.join(folder, "gfx"))
            rng = random.Random(seed)
            sim = Sim(sim_binary, folder)
            last = os.path.join(folder, "replays", "last.mhr")

            def check(kind):
                nonlocal checked
                checked += 1
                kinds[kind] += 1
                with open(last, "rb") as f:
                    recorded = codec.time_ms(f.read())
                verdict = verify(sim_binary, folder, last)
                ok = verdict["verdict"] == "verified" and (recorded >= 0) == (kind == "finished")
                if not ok:
                    failures.append(f"seed {seed}, game {kind}: {verdict}")
                    if keep_failures:
                        shutil.copy(last, os.path.join(keep_failures, f"seed{seed}-{checked}.mhr"))

            try:
                sim.send(f"seed {seed}")
                play_session(sim, rng, min(SESSION_GAMES, games - checked), check)
            finally:
                sim.quit()
            # Every entry of the table that has a replay is matched by it.
            table = read_table(folder) if os.path.exists(os.path.join(folder, "highscore.dat")) else []
            for name in os.listdir(os.path.join(folder, "replays")):
                if name == "last.mhr":
                    continue
                with open(os.path.join(folder, "replays", name), "rb") as f:
                    entry = codec.read(f.read())
                if not any(n.encode("latin-1", "replace") == entry["name"].encode("latin-1", "replace") and
                           t == entry["finish"] for n, t in table):
                    failures.append(f"seed {seed}: the replay {name} ({entry['name']}, {entry['finish']}) matches no entry")
                verdict = verify(sim_binary, folder, os.path.join(folder, "replays", name))
                if verdict["verdict"] != "verified" or verdict["time_ms"] != entry["finish"]:
                    failures.append(f"seed {seed}: the entry replay {name}: {verdict}")
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        seed += 1
    return kinds, failures


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: random_sessions.py SIM_BINARY GFX_DIR GAMES [FIRST_SEED]")
    kinds, problems = run(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]) if len(sys.argv) == 5 else 1,
                          keep_failures=os.environ.get("KEEP_FAILURES"))
    for problem in problems:
        print(problem)
    print(f"{sum(kinds.values())} games checked ({kinds['finished']} finished, {kinds['left']} left early), "
          f"{len(problems)} failed")
    sys.exit(1 if problems else 0)
