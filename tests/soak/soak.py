"""Soak: one simulator process plays many whole games with a bot that sometimes plays
well and sometimes clicks at random, and throws in what players and machines do: many
presses in one frame, clicks far outside the window, Escape in the middle of a game,
frames seconds long, focus changes, and floods of typed characters past the 256 that the
queue holds. Run on the sanitizer build, any report fails it; the resident memory after
each whole game must not grow from game to game.

Usage: soak.py SIM_BINARY GFX_DIR GAMES [RSS_SLACK_KIB [SEED]]

The long soak, on the sanitizer build (about half a second a game on a 2-core machine),
where the sanitizer's quarantine of freed memory makes the resident size wander by a
few MiB:
    python3 tests/soak/soak.py build/asan/murkhollow-sim gfx 300 8192
and on the plain build, where it stays flat to the page:
    python3 tests/soak/soak.py build/debug/murkhollow-sim gfx 300
"""

import os
import random
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim"))
import bot  # noqa: E402
from sim_driver import Sim  # noqa: E402

FRAME_LIMIT = 40000  # frames one game may take before the soak gives up on it
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")


class Soak:
    def __init__(self, sim, rng):
        self.sim = sim
        self.rng = rng
        self.state = sim.state()
        self.frames_run = 0
        self.long_frames = 0
        self.floods = 0
        self.presses = 0

    def frame(self):
        if not self.sim.frames(1):
            raise AssertionError("the simulator ended in the middle of the soak: " + self.sim.proc.stderr.read())
        self.state = self.sim._last
        self.frames_run += 1

    def flood(self):
        """More typed characters than the queue holds: control codes, the ends of the
        16-bit range, and text with characters outside it."""
        self.floods += 1
        codes = [self.rng.choice([0, 8, 13, 27, 31, 32, 127, 255, 256, 0xD800, 0xFFFF, self.rng.randrange(65536)])
                 for _ in range(self.rng.randrange(100, 200))]
        self.sim.send("char " + " ".join(map(str, codes)))
        text = "".join(chr(self.rng.choice([self.rng.randrange(32, 127), self.rng.randrange(160, 0x3000),
                                             self.rng.randrange(0x10000, 0x10FFFF)]))
                       for _ in range(self.rng.randrange(200, 400)))
        self.sim.send("type " + text)

    def chaos(self, skill):
        """What happens to a frame besides the bot's own click."""
        r = self.rng.random()
        if r < 0.3 and self.state["app_state"] == bot.SCREEN_GAME:
            # (Not on the menu, where a random click could end the program with "Quit Game".)
            count = self.rng.choice([1, 1, 2, 5, 50, 1000])
            self.presses += count
            self.sim.click_at(self.rng.randrange(-1500, 2500), self.rng.randrange(-1500, 2000), count)
        elif r < 0.304:
            # A frame seconds long: the machine stalled, or the window was dragged.
            self.long_frames += 1
            self.sim.send(f"step {self.rng.randrange(1000, 6000)}")
            self.frame()
            self.sim.send("step 16")
        elif r < 0.306:
            self.flood()
        elif r < 0.307:
            self.sim.send("focus")

    def play_frame(self, skill):
        if self.state["app_state"] == bot.SCREEN_GAME and self.rng.random() < skill:
            target = bot.choose_target(self.state)
            if target is not None:
                self.sim.click_at(*target)
                self.presses += 1
        self.chaos(skill)
        self.frame()

    def wait_for(self, predicate, skill, what):
        for _ in range(FRAME_LIMIT):
            if predicate(self.state):
                return
            self.play_frame(skill)
        raise AssertionError(f"gave up waiting for {what} after {FRAME_LIMIT} frames")

    def game(self):
        """Plays from the menu to the menu; True for a whole game, False when it was left
        with Escape."""
        skill = self.rng.uniform(0.3, 1.0)
        escape_at = self.rng.randrange(30, 3000) if self.rng.random() < 0.15 else None
        self.wait_for(lambda s: s["app_state"] == bot.SCREEN_MENU and s["fade_phase"] == bot.FADE_NONE, skill, "the menu")
        self.sim.click_at(*bot.START_BUTTON)
        self.frame()
        self.wait_for(lambda s: s["app_state"] == bot.SCREEN_GAME, skill, "the game")
        start = self.frames_run
        while self.state["app_state"] == bot.SCREEN_GAME:
            if escape_at is not None and self.frames_run - start == escape_at:
                self.sim.send("key escape")
            self.play_frame(skill)
            if self.frames_run - start > FRAME_LIMIT:
                raise AssertionError(f"a game took more than {FRAME_LIMIT} frames")
        if self.state["app_state"] == bot.SCREEN_MENU:
            return False
        # Game over: a flood of typing, then confirm one way or another.
        if self.rng.random() < 0.7:
            self.flood()
        # Confirm, again now and then: an Enter typed into a full queue is dropped. Not
        # with Escape: when a typed Enter confirms first, the Escape hit stays unread and
        # the menu takes it for "Quit Game".
        for tries in range(FRAME_LIMIT):
            if self.state["app_state"] == bot.SCREEN_MENU:
                return True
            if tries % 100 == 0:
                if self.rng.random() < 0.5:
                    self.sim.click_at(512, 704)
                else:
                    self.sim.send("key enter")
            self.play_frame(0.0)
        raise AssertionError(f"the game-over screen stayed for {FRAME_LIMIT} frames")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def main():
    sim_binary, gfx, games = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    # Resident memory may move by this much between the early and the late games: a few
    # pages for the allocator, more for the sanitizer's quarantine of freed blocks.
    slack = int(sys.argv[4]) if len(sys.argv) > 4 else 512
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    bot.load_numbers(sim_binary)
    # A small quarantine, so that the sanitizer's own store of freed memory fills within a
    # few games and what remains is the game's own growth.
    os.environ["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=4"]))
    work = tempfile.mkdtemp(prefix="murkhollow-soak-")
    os.symlink(gfx, os.path.join(work, "gfx"))
    sim = Sim(sim_binary, work)
    try:
        sim.send(f"seed {seed}")
        soak = Soak(sim, random.Random(seed))
        rss, aborted = [], 0
        while len(rss) < games:
            if soak.game():
                rss.append(resident_kib(sim.proc.pid))
                print(f"game {len(rss)}: {soak.frames_run} frames so far, VmRSS {rss[-1]} KiB", flush=True)
            else:
                aborted += 1
        sim.send("quit")
        sim.proc.stdin.close()
        errors = sim.proc.stderr.read()
        status = sim.proc.wait(timeout=60)
    finally:
        if sim.proc.poll() is None:
            sim.proc.kill()
        shutil.rmtree(work)

    # Growth: the median of the last quarter of games against that of the second (the
    # first quarter warms caches up), and the trend over the second half.
    quarter = max(1, games // 4)
    early, late = statistics.median(rss[quarter:2 * quarter]), statistics.median(rss[-quarter:])
    half = games // 2
    slope = statistics.linear_regression(range(half, games), rss[half:]).slope if games - half >= 2 else 0.0
    print(f"{games} whole games, {aborted} left with Escape, {soak.frames_run} frames, {soak.presses} presses, "
          f"{soak.long_frames} long frames, {soak.floods} typing floods")
    print(f"VmRSS KiB: after game 1 {rss[0]}, min {min(rss)}, max {max(rss)}, median of the second quarter {early}, "
          f"of the last quarter {late}, trend over the second half {slope:+.1f} per game, last {rss[-1]}")
    if status != 0 or any(mark in errors for mark in SANITIZER_MARKS):
        sys.exit(f"FAIL: the simulator ended with status {status}:\n{errors}")
    if late - early > slack:
        sys.exit(f"FAIL: resident memory grew by {late - early} KiB from the second to the last quarter of the "
                 f"games (allowed: {slack} KiB)")
    print("soak: passed")


if __name__ == "__main__":
    main()
