"""The same game on the desktop and browser builds: a seeded bot game (and a race's) is played through the
desktop simulator, and the commands it took run again through that simulator and through
the simulator built by the browser's compiler (run by node). Every frame's state and
every draw call must come out the same, and so must the table written at the end.
Usage: test_same_game.py DESKTOP_SIM NODE_SIM_JS GFX_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim"))
import bot  # noqa: E402
from sim_driver import Sim  # noqa: E402

DESKTOP_SIM, NODE_SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)


class TranscribedSim(Sim):
    """The simulator, keeping every command sent to it."""

    def __init__(self, binary, directory):
        super().__init__(binary, directory)
        self.commands = []

    def send(self, line):
        self.commands.append(line)
        super().send(line)


def first_difference(a, b):
    """The first differing line of two outputs with the frame it belongs to, or None."""
    frame = "before the first frame"
    for i, (x, y) in enumerate(zip(a, b)):
        if x.startswith("frame "):
            frame = x
        if x != y:
            return f"line {i + 1} ({frame}):\n  desktop {x[:400]}\n  browser {y[:400]}"
    if len(a) != len(b):
        return f"the desktop printed {len(a)} lines, the browser build {len(b)}"
    return None


class SameGameTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="murkhollow-same-game-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def folder(self, name):
        path = os.path.join(self.work, name)
        os.mkdir(path)
        os.symlink(os.path.abspath(GFX), os.path.join(path, "gfx"))
        return path

    def run_script(self, command, name, script):
        folder = self.folder(name)
        result = subprocess.run(command + ["--dir", folder], input=script, capture_output=True, text=True,
                                encoding="utf-8", timeout=600)
        self.assertEqual(result.returncode, 0, f"{name}: {result.stderr}")
        with open(os.path.join(folder, "highscore.dat"), "rb") as table:
            return result.stdout.splitlines(), table.read()

    def test_a_bot_game_runs_frame_for_frame_the_same_in_both_builds(self):
        self.check_same_game(["seed 7"])

    def test_a_race_game_meets_the_same_course_in_both_builds(self):
        # The race's seed, its streams and the course drawn from them, on both compilers.
        self.check_same_game(["seed 7", "race daily-2026-12-17"])

    def check_same_game(self, first_commands):
        sim = TranscribedSim(DESKTOP_SIM, self.folder("bot"))
        try:
            for command in first_commands:
                sim.send(command)
            bot.start_game(sim)
            state, _ = bot.play_game(sim)
            self.assertEqual(state["app_state"], bot.SCREEN_NAME_ENTRY, "the bot's game ranks")
            bot.enter_name(sim, "Same Game", len("Player"))
        finally:
            sim.quit()
        # The bot chose its clicks from the states it read; played again from its commands,
        # with every draw call traced too, both builds must print what it printed.
        script = "\n".join(["trace on"] + sim.commands) + "\n"
        desktop, desktop_table = self.run_script([DESKTOP_SIM], "desktop", script)
        browser, browser_table = self.run_script(["node", NODE_SIM], "browser", script)
        frames = sum(1 for line in desktop if line.startswith("frame "))
        self.assertGreater(frames, 500, "the whole game was traced")
        self.assertIsNone(first_difference(desktop, browser))
        self.assertEqual(browser_table, desktop_table)
        self.assertIn(b"Same Game\r\n", desktop_table)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
