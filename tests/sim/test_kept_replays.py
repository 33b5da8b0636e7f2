"""Real games kept as files under tests/replays/ must verify to their recorded times: a
change that makes the game play otherwise fails them until the rules version is raised
(game/rules_version.h) and they are recorded anew. A replay of another rules version is
refused with both versions named. Files of layout 1 still read: the bot's game kept for
the fuzzing and the games the layout-1 game wrote in odd sessions (long frames, clock
jumps, bursts of presses, typing) verify to their recorded times; the six whose recorded
values are not what the game played read, but cannot verify (see docs/replay-format.md).
Usage: test_kept_replays.py SIM_BINARY GFX_DIR [unittest args]"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

import replay_codec as codec

SIM = None
GFX = None
HERE = pathlib.Path(__file__).resolve().parent.parent
KEPT = HERE / "replays"
# (file, recorded finishing time, name): a short named game, one left with Escape, a
# longer one with slow clicks, and a long one with helpers and a token special.
GAMES = [
    ("named.mhr", 7192, "Ada \u00e9"),
    ("left-with-escape.mhr", -1, ""),
    ("long-slow-clicks.mhr", 26104, "Slow"),
    ("long-helpers-specials.mhr", 14632, "Long Haul"),
]
# Games written by the layout-1 game in seeded odd sessions, whose values are what it
# played: (file, recorded finishing time, name). Converted to samples, they verify.
LAYOUT_1_GAMES = [
    ("named-long-frames-32520.mhr", 32520, "Player9cc\u00e9Z-XZ"),  # frames up to 30 s late
    ("clock-jump-83174.mhr", 83174, "Player"),                    # the clock jumps 79 s
    ("left-early.mhr", -1, ""),                                    # left with Escape; frames 6 s late
]


class KeptReplaysTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="murkhollow-kept-")
        os.symlink(GFX, os.path.join(cls.dir, "gfx"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def verify(self, data):
        path = os.path.join(self.dir, "replay.mhr")
        with open(path, "wb") as f:
            f.write(data)
        run = subprocess.run([SIM, "--dir", self.dir, "--verify", path], capture_output=True, text=True, timeout=300)
        return json.loads(run.stdout)

    def test_kept_games_verify_to_their_recorded_times(self):
        for name, finish, player in GAMES:
            with self.subTest(name):
                data = (KEPT / name).read_bytes()
                replay = codec.read(data)
                self.assertEqual(replay["version"], codec.NEWEST)
                self.assertEqual((replay["finish"], replay["name"]), (finish, player), "the kept file changed")
                verdict = self.verify(data)
                self.assertEqual(verdict["verdict"], "verified", verdict)
                self.assertEqual(verdict["time_ms"], replay["finish"])

    def test_another_rules_version_is_refused_naming_both(self):
        replay = codec.read((KEPT / "named.mhr").read_bytes())
        for other in (2, 65535):
            with self.subTest(other):
                verdict = self.verify(codec.write(dict(replay, rules_version=other)))
                self.assertEqual(verdict["verdict"], "refused", verdict)
                self.assertIn(f"rules version {other}", verdict["reason"])
                self.assertIn("rules version 1", verdict["reason"])

    def test_layout_1_files_still_read(self):
        verdict = self.verify((HERE / "fuzz" / "corpus" / "replay" / "bot_game.mhr").read_bytes())
        self.assertEqual((verdict["verdict"], verdict["time_ms"]), ("verified", 1480), verdict)
        for name, finish, player in LAYOUT_1_GAMES:
            with self.subTest(name):
                data = (KEPT / "layout-1" / "verify" / name).read_bytes()
                replay = codec.read(data)
                self.assertEqual((replay["version"], replay["finish"], replay["name"]), (1, finish, player), "the kept file changed")
                verdict = self.verify(data)
                self.assertEqual((verdict["verdict"], verdict["time_ms"]), ("verified", finish), verdict)
        for path in sorted((KEPT / "layout-1").glob("*.mhr")):
            with self.subTest(path.name):
                data = path.read_bytes()
                self.assertEqual(codec.read(data)["version"], 1)
                verdict = self.verify(data)
                self.assertNotEqual(verdict["verdict"], "refused", verdict)
                self.assertEqual(verdict["recorded_ms"], int(path.stem.rsplit("-", 1)[1]))


if __name__ == "__main__":
    SIM, GFX = sys.argv[1], os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
