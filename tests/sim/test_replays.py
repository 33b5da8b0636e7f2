"""Replays through murkhollow-sim: every game leaves one, `--verify` re-runs it to its
exact time, a tampered one is caught, and replays/ beside the table holds exactly the last
game and one replay per table entry that has one.

Usage: test_replays.py SIM_BINARY GFX_DIR [unittest args]"""

import copy
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import bot
import replay_codec as codec
from sim_driver import Sim

SIM = None
GFX = None
UNBEATABLE = [("Ace", 1)] * 7  # entries no bot beats: only the last three rows change


def make_game_dir():
    folder = tempfile.mkdtemp(prefix="murkhollow-replay-")
    os.symlink(GFX, os.path.join(folder, "gfx"))
    return folder


def write_table(folder, entries):
    with open(os.path.join(folder, "highscore.dat"), "wb") as f:
        for name, time in entries:
            f.write(name.encode("latin-1") + b"\r\n" + str(time).encode() + b"\r\n")


def read_table(folder):
    with open(os.path.join(folder, "highscore.dat"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    return [(lines[i], int(lines[i + 1])) for i in range(0, 20, 2)]


def play(folder, seed, name=None, escape_after=None):
    """One game from the menu; enters the name when the time ranks. Returns the finishing
    time (None when left with Escape) and the simulator's stderr."""
    sim = Sim(SIM, folder)
    sim.send(f"seed {seed}")
    bot.start_game(sim)
    finish = None
    if escape_after is not None:
        sim.frames(escape_after)
        sim.send("key escape")
        bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU and s["fade_phase"] == 1, 400)
    else:
        state, _ = bot.play_game(sim)
        finish = state["game"]["finish_time"]
        if state["app_state"] == bot.SCREEN_NAME_ENTRY:
            bot.enter_name(sim, name, len("Player"))
        else:
            sim.frames(70)
    sim.send("quit")
    sim.proc.stdin.close()
    errors = sim.proc.stderr.read()
    sim.proc.wait(timeout=30)
    sim.proc.stdout.close()
    sim.proc.stderr.close()
    return finish, errors


def verify(path, folder):
    run = subprocess.run([SIM, "--dir", folder, "--verify", path], capture_output=True, text=True, timeout=120)
    return run.returncode, json.loads(run.stdout)


class ReplayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = make_game_dir()
        cls.finish, _ = play(cls.dir, 7, "Bot \u00e9")
        with open(os.path.join(cls.dir, "replays", "last.mhr"), "rb") as f:
            cls.bytes = f.read()
        cls.replay = codec.read(cls.bytes)
        cls.scratch = tempfile.mkdtemp(prefix="murkhollow-tamper-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)
        shutil.rmtree(cls.scratch)

    def verify_bytes(self, data, folder=None):
        path = os.path.join(self.scratch, "replay.mhr")
        with open(path, "wb") as f:
            f.write(data)
        return verify(path, folder or self.dir)

    def test_the_games_replay_verifies_to_its_exact_time(self):
        status, verdict = self.verify_bytes(self.bytes)
        self.assertEqual(status, 0, verdict)
        self.assertEqual(verdict["verdict"], "verified")
        self.assertEqual((verdict["time_ms"], verdict["recorded_ms"]), (self.finish, self.finish))
        self.assertEqual(verdict["name"], "Bot \u00e9")
        self.assertEqual(verdict["frames"], len(self.replay["frames"]))
        self.assertNotIn("reason", verdict)
        self.assertGreater(verdict["max_presses_per_second"], 0)

    def clocks(self):
        return [frame["clock"] for frame in self.replay["frames"]]

    def moved_press(self):
        """The press that killed the last monster, moved one frame later."""
        replay = copy.deepcopy(self.replay)
        clocks = self.clocks()
        lead_in_end = clocks[0] + 5000
        # The clock stops in the frame after the last kill.
        kill = next(i for i, c in enumerate(clocks) if c - lead_in_end == self.finish) - 1
        presses = replay["frames"][kill]["presses"]
        self.assertGreater(presses, 0, "expected the last kill's frame to hold a press")
        replay["frames"][kill]["presses"] = 0
        replay["frames"][kill + 1]["presses"] += presses
        return codec.write(replay)

    def with_clock(self, change):
        replay = copy.deepcopy(self.replay)
        for i, frame in enumerate(replay["frames"]):
            frame["clock"] = change(i, frame["clock"])
        return codec.write(replay)

    def other_pictures(self):
        folder = os.path.join(self.scratch, "other")
        if not os.path.isdir(folder):
            shutil.copytree(GFX, os.path.join(folder, "gfx"))
            shutil.copy(os.path.join(GFX, "monster1.png"), os.path.join(folder, "gfx", "monster0.png"))
        return folder

    def test_tampered_replays_are_caught(self):
        data = self.bytes
        start = self.clocks()[0]
        frames_at = codec.offset("frames")
        header_frames = codec.header(data)[0]["frames"]
        cases = [
            # (what, bytes, folder, verdict, words in the reason)
            ("a press moved by a frame", self.moved_press(), None, "mismatch", ""),
            ("a slowed clock", self.with_clock(lambda i, c: start + (c - start) * 3 // 4), None, "refused", "clock is too slow"),
            ("a clock running backwards", self.with_clock(lambda i, c: c - 100 if i == 50 else c), None, "refused",
             "clock runs backwards"),
            ("a cut file", data[: len(data) // 2], None, "refused", "cut short"),
            ("a garbled byte", data[:80] + bytes([data[80] ^ 0x55]) + data[81:], None, "refused", "bad checksum"),
            ("garbled frames with a good checksum", codec.with_checksum(data[:70] + b"\xff" * 8 + data[78:]), None, "refused", ""),
            ("another version", codec.write(self.replay, version=3), None, "refused", "version 3 is newer"),
            ("other pictures", data, self.other_pictures(), "refused", "other pictures"),
            ("data past the frames", codec.with_checksum(data[:-4] + b"\0\0\0\0" + data[-4:]), None, "refused",
             "data past the frames"),
            ("frames missing", codec.with_checksum(data[:frames_at] + struct.pack("<I", header_frames + 1) + data[frames_at + 4:]), None,
             "refused", "frames missing"),
            ("frames cut off before the game ends", codec.write(dict(self.replay, frames=self.replay["frames"][:-200])),
             None, "mismatch", "ran out while the game was still running"),
            ("not a replay", b"highscore", None, "refused", "not a replay file"),
        ]
        for what, tampered, folder, expected, words in cases:
            with self.subTest(what):
                status, verdict = self.verify_bytes(tampered, folder)
                self.assertEqual(verdict["verdict"], expected, f"{what}: {verdict}")
                self.assertEqual(status, {"mismatch": 1, "refused": 2}[expected])
                self.assertIn(words, verdict["reason"])
                if expected == "mismatch" and what.startswith("a press"):
                    self.assertNotEqual(verdict["time_ms"], self.finish, "expected another time, or none")


class TableReplaysTest(unittest.TestCase):
    def setUp(self):
        self.dir = make_game_dir()

    def tearDown(self):
        subprocess.run(["umount", os.path.join(self.dir, "replays")], capture_output=True)
        shutil.rmtree(self.dir)

    def replays(self):
        folder = os.path.join(self.dir, "replays")
        found = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as f:
                found[name] = codec.read(f.read())
        return found

    def expect_replays(self, last_finish, entries_with_replays):
        found = self.replays()
        self.assertIn("last.mhr", found)
        self.assertEqual(found.pop("last.mhr")["finish"], last_finish, "last.mhr is the last game")
        self.assertTrue(all(len(n) == 20 and n.endswith(".mhr") for n in found), f"entry files named by content: {found}")
        kept = sorted((r["name"], r["finish"]) for r in found.values())
        table = read_table(self.dir)
        self.assertEqual(kept, sorted(e for e in table if e in entries_with_replays), "one replay per entry that has one")

    def test_a_series_of_games_keeps_the_last_and_one_per_entry(self):
        write_table(self.dir, UNBEATABLE + [("old", 119990)] * 3)
        entered = set()
        left = False  # an entry with a replay was pushed out of the table
        for game, seed in enumerate([7, 11, 5, 2, 7]):
            finish, errors = play(self.dir, seed, f"G{game}")
            self.assertEqual(errors, "")
            if (f"G{game}", finish) in read_table(self.dir):
                entered.add((f"G{game}", finish))
            left |= any(e not in read_table(self.dir) for e in entered)
            self.expect_replays(finish, entered)
        self.assertGreater(len(entered), 3, "expected more games to enter the table than it has rows for them")
        self.assertTrue(left, "expected an entry with a replay to leave the table")
        # A game left with Escape is the last game too; the entries keep theirs.
        play(self.dir, 3, escape_after=400)
        self.expect_replays(-1, entered)
        # A table edited by hand loads; its entries simply have no replay, and the next
        # entered result clears the files of entries that are gone.
        write_table(self.dir, UNBEATABLE + [("hand", 119990)] * 3)
        finish, _ = play(self.dir, 7, "Again")
        self.expect_replays(finish, {("Again", finish)})

    def test_a_read_only_folder_gives_one_line_and_the_game_goes_on(self):
        folder = os.path.join(self.dir, "replays")
        os.mkdir(folder)
        if os.geteuid() == 0:
            # Permissions do not stop root: a read-only mount does.
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", folder], capture_output=True)
            if mounted.returncode != 0:
                self.skipTest("cannot mount a read-only folder: " + mounted.stderr.decode())
        else:
            os.chmod(folder, 0o555)
        write_table(self.dir, UNBEATABLE + [("Ace", 1)] * 3)
        table_before = read_table(self.dir)
        finish, errors = play(self.dir, 7, "Ro")
        self.assertIsNotNone(finish, "the game went on to its result")
        lines = errors.splitlines()
        self.assertEqual(len(lines), 1, errors)
        self.assertTrue(lines[0].startswith("Murkhollow could not save replays/last.mhr: "), lines[0])
        self.assertEqual(read_table(self.dir), table_before)


if __name__ == "__main__":
    SIM = os.path.abspath(sys.argv.pop(1))
    GFX = os.path.abspath(sys.argv.pop(1))
    unittest.main()
