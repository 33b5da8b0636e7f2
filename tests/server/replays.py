"""Real replays for the world table's tests and benchmark: whole games played by the
simulator's bot (tests/sim/bot.py), each kept by the game as replays/last.mhr, and the
same replays with another name or a byte changed, their checksum made right again."""

import concurrent.futures
import os
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "sim"))
import bot  # noqa: E402
from replay_codec import renamed, time_ms, with_checksum  # noqa: E402,F401  (the tests' one codec)
from sim_driver import Sim  # noqa: E402


def play_paced(sim, frames_per_click, limit_frames=20000, escape_after=None):
    """Plays the game screen like bot.play_game, but clicks at most every
    `frames_per_click` frames, as a hand could; leaves with Escape after `escape_after`
    frames when given. The state once the game screen is left."""
    state = sim.state()
    for frame in range(limit_frames):
        if state["app_state"] != bot.SCREEN_GAME:
            return state
        if escape_after is not None and frame == escape_after:
            sim.send("key escape")
        elif frame % frames_per_click == 0:
            target = bot.choose_target(state)
            if target is not None:
                sim.click_at(*target)
        if not sim.frames(1):
            raise AssertionError("the game ended while playing")
        state = sim._last
    raise AssertionError(f"the game went on for {limit_frames} frames")


def play(sim_binary, gfx_dir, seed, name="Bot", frames_per_click=3, step=None, escape_after=None, race=None):
    """The replay of one game by the bot with the random generator seeded with `seed`,
    its name entered as `name`. The bot clicks every third frame (about 21 presses a
    second, under the table's limit of 25) unless told otherwise. With `step` the clock
    runs that many ms a frame; with `escape_after` the game is left with Escape; with
    `race` the game is one of that race."""
    with tempfile.TemporaryDirectory(prefix="murkhollow-replay-") as folder:
        os.symlink(os.path.abspath(gfx_dir), os.path.join(folder, "gfx"))
        sim = Sim(sim_binary, folder)
        try:
            sim.send(f"seed {seed}")
            if race is not None:
                sim.send(f"race {race}")
            bot.start_game(sim)
            if step is not None:
                sim.send(f"step {step}")
            state = play_paced(sim, frames_per_click, escape_after=escape_after)
            if state["app_state"] == bot.SCREEN_NAME_ENTRY:
                bot.enter_name(sim, name, len("Player"))
            else:
                bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU and s["fade_phase"] == 1, 1000)
        finally:
            sim.quit()
        return pathlib.Path(folder, "replays", "last.mhr").read_bytes()


def distinct(sim_binary, gfx_dir, first_seed, names):
    """One game of its own per name (the table takes a game once, whatever the name it
    is sent under): the bot's games from `first_seed` on, two played at a time."""
    def one(at, name):
        for tries in range(5):  # now and then the helpers heal faster than the bot clicks
            try:
                return play(sim_binary, gfx_dir, first_seed + at + 100000 * tries, name)
            except AssertionError:
                if tries == 4:
                    raise

    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        return list(pool.map(one, range(len(names)), names))


def patched(replay, offset, data):
    """The replay with bytes replaced at `offset`, its checksum made right."""
    body = bytearray(replay)
    body[offset:offset + len(data)] = data
    return with_checksum(bytes(body))


def run_id(replay):
    """The run's id in the table: the SHA-256 of its bytes."""
    import hashlib
    return hashlib.sha256(replay).hexdigest()
