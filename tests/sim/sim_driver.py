"""Drives murkhollow-sim through its line protocol: send a command, read its answer."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest


class Sim:
    def __init__(self, binary, directory):
        self.proc = subprocess.Popen(
            [binary, "--dir", directory],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            encoding="utf-8",
        )
        self.exit_clock = None
        # The bot's numbers come from the file the build writes beside the simulator.
        import bot  # noqa: E402 (bot needs no driver: no import cycle at load time)
        bot.load_numbers_beside(binary)

    def send(self, line):
        """Sends a command that answers nothing (or only on failure). A simulator that
        has already ended (the game quit) takes no more commands; its output still tells."""
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def frames(self, count=1):
        """Runs frames; returns False when the game ended ("exit <clock>")."""
        self.send(f"frame {count}")
        # `frame` prints nothing unless tracing or the game ends; a following `state`
        # tells which, since the simulator answers in order.
        self.send("state")
        line = self.proc.stdout.readline()
        if line.startswith("exit "):
            self.exit_clock = int(line.split()[1])
            return False
        self._last = json.loads(line)
        return True

    def state(self):
        self.send("state")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the simulator ended: " + self.proc.stderr.read())
        return json.loads(line)

    def click_at(self, x, y, count=1):
        self.send(f"mouse {int(x)} {int(y)}")
        self.send(f"click {count}")

    def quit(self):
        if self.proc.poll() is None:
            self.send("quit")
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        status = self.proc.wait(timeout=30)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return status


class SimFolderTest(unittest.TestCase):
    """A test in a folder of its own that holds the game's pictures: the simulators it
    starts there are quit, and the folder removed, when it ends. The test program sets
    SIM (the simulator) and GFX (the pictures' folder)."""
    SIM = None
    GFX = None

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="murkhollow-sim-")
        os.symlink(self.GFX, os.path.join(self.dir, "gfx"))
        self.sims = []

    def tearDown(self):
        for sim in self.sims:
            sim.quit()
        shutil.rmtree(self.dir)

    def start(self, seed=None):
        """A simulator in the test's folder, its random generator seeded when given."""
        sim = Sim(self.SIM, self.dir)
        self.sims.append(sim)
        if seed is not None:
            sim.send(f"seed {seed}")
        return sim
