"""The playfield through murkhollow-sim: a game is started from the menu and its first
waves are played by hand, checking the positions the state reports for monsters, tokens
and helpers against their motion rules and sample values.

Usage: test_playfield.py SIM_BINARY GFX_DIR [unittest args]"""

import math
import os
import shutil
import struct
import sys
import tempfile
import unittest

import bot
from sim_driver import Sim

SIM = None
GFX = None


def single(value):
    """The value rounded to single precision, as the game holds its floats."""
    return struct.unpack("f", struct.pack("f", value))[0]


def sin_deg(degrees):
    return math.sin(math.radians(degrees))


def cos_deg(degrees):
    return math.cos(math.radians(degrees))


class PlayfieldTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="murkhollow-playfield-")
        os.symlink(GFX, os.path.join(self.dir, "gfx"))
        self.sim = Sim(SIM, self.dir)
        self.sim.send("seed 4")
        bot.start_game(self.sim)
        # Run the countdown out: the first wave spawns in the first frame with elapsed >= 0.
        self.state, _ = bot.run_until(self.sim, lambda s: s["game"]["wave"] == 1, 600)

    def tearDown(self):
        self.sim.quit()
        shutil.rmtree(self.dir)

    def frame(self, step=None):
        """One frame; with a step, the frame runs that many ms after the previous one."""
        if step is not None:
            self.sim.send(f"clock {self.state['time_now'] + step}")
        self.assertTrue(self.sim.frames(1))
        self.state = self.sim._last
        return self.state

    def monsters(self):
        return [(i, lane["monster"]) for i, lane in enumerate(self.state["lanes"]) if lane["monster"]]

    def assert_monster_sways(self, lane, monster):
        spots = [(256, 256), (768, 256), (384, 304), (640, 352), (512, 400)]
        self.assertEqual((monster["pos_x"], monster["pos_y"]), spots[lane])
        p = single(self.state["time_now"] / 1000 * 90 + monster["motion_offset"])
        self.assertAlmostEqual(monster["x"], monster["pos_x"] + single(sin_deg(p) * 16), places=3)
        self.assertAlmostEqual(monster["y"], monster["pos_y"] + single(sin_deg(2 * p) * 4), places=3)

    def kill(self, lane):
        """Clicks the lane's monster once per frame until it is gone; returns its last state."""
        last = None
        for _ in range(20):
            monster = self.state["lanes"][lane]["monster"]
            if monster is None:
                return last
            last = monster
            self.sim.click_at(monster["x"], monster["y"])
            self.frame()
        self.fail("the monster did not die in 20 clicks")

    def test_monster_sways_and_its_token_bounces_through_the_sample_values(self):
        [(lane, monster)] = self.monsters()
        for _ in range(3):
            self.assert_monster_sways(lane, self.state["lanes"][lane]["monster"])
            self.frame()
        last = self.kill(lane)
        self.assertEqual(last["health"], 10)
        [token] = self.state["lanes"][lane]["tokens"]
        dropped = self.state["time_now"]
        self.assertEqual((token["pos_x"], token["pos_y"]), (last["pos_x"], last["pos_y"] + 192))
        self.assertEqual((token["x"], token["y"]), (token["pos_x"], token["pos_y"]), "not moved in its first frame")
        samples = [(125, 49.55, 0.0), (250, 88.14, 116.45), (500, 141.60, 70.63), (1000, 193.68, 25.98),
                   (2000, 219.90, 3.52)]
        age = 0
        for t, drift, height in samples:
            self.frame(step=t - age)
            age = t
            self.assertEqual(self.state["time_now"] - dropped, t)
            [token] = self.state["lanes"][lane]["tokens"]
            self.assertAlmostEqual(token["x"], token["pos_x"] + token["dir"] * drift, delta=0.01, msg=f"t {t}")
            self.assertAlmostEqual(token["y"], token["pos_y"] - height, delta=0.01, msg=f"t {t}")
        self.frame(step=1)
        self.assertEqual(self.state["lanes"][lane]["tokens"], [], "gone at the first update after 2000 ms")

    def test_helper_comes_out_below_its_threshold_heals_and_goes_back_when_its_monster_dies(self):
        [(lane, _)] = self.monsters()
        self.kill(lane)
        self.state, _ = bot.run_until(self.sim, lambda s: s["game"]["wave"] == 2, 10)
        [(lane, monster)] = self.monsters()
        [helper] = self.state["lanes"][lane]["helpers"]
        side, dist = helper["class"], helper["slide_distance"]
        self.assertEqual(helper["health_threshold"], [50, 70][side])
        self.assertEqual(helper["pos_x"], monster["pos_x"] + [-128, 128][side])
        self.assertEqual(helper["pos_y"], [128, monster["pos_y"] - 128][side])
        self.assertEqual(dist, helper["pos_y"] + 128)

        def hover():
            t = self.state["time_now"]
            if side == 0:
                return 0.0, -abs(sin_deg(t / 1000 * 180 + helper["motion_offset"]) * 16)
            p = single(t / 1000 * 180 + helper["motion_offset"])
            return cos_deg(p) * 16, sin_deg(2 * p) * 8

        def assert_raised(share):
            h = self.state["lanes"][lane]["helpers"][0]
            fx, fy = hover()
            self.assertAlmostEqual(h["x"], h["pos_x"] + fx, delta=1e-3)
            self.assertAlmostEqual(h["y"], h["pos_y"] + fy - share * dist, delta=1e-3)

        assert_raised(1.0)
        while self.state["lanes"][lane]["helpers"][0]["state"] == 0:
            before = self.state["lanes"][lane]["monster"]["health"]
            self.hit_once(lane)
        self.assertLess(before - 10, helper["health_threshold"])
        self.assertGreaterEqual(before, helper["health_threshold"])
        came_out = self.state["time_now"]
        self.assertEqual(self.state["lanes"][lane]["helpers"][0]["state_time"], came_out + 100)
        assert_raised(1.0)
        self.frame(step=50)
        assert_raised(0.25)
        self.frame(step=51)
        h = self.state["lanes"][lane]["helpers"][0]
        self.assertEqual(h["state"], bot.STATE_LIVE)
        self.assertEqual(h["healtime"], came_out + 101 + 300)
        assert_raised(0.0)
        health = self.state["lanes"][lane]["monster"]["health"]
        self.frame(step=300)
        self.assertEqual(self.state["lanes"][lane]["monster"]["health"], health + 15)
        self.assertIn(("15", 1), [(t["txt"], t["class"]) for t in self.state["lanes"][lane]["ohtexts"]])
        # The monster stands in front of its helper; its death sends the helper back.
        self.kill(lane)
        h = self.state["lanes"][lane]["helpers"][0]
        self.assertEqual((h["state"], h["state_time"]), (3, self.state["time_now"]))
        self.frame(step=50)
        assert_raised(0.25)
        self.frame(step=51)
        # The next wave may already have put a new hidden helper into this lane.
        self.assertNotIn(3, [h["state"] for h in self.state["lanes"][lane]["helpers"]],
                         "gone 101 ms after it was sent back")

    def hit_once(self, lane):
        monster = self.state["lanes"][lane]["monster"]
        self.sim.click_at(monster["x"], monster["y"])
        self.frame()


if __name__ == "__main__":
    SIM, GFX = sys.argv[1], sys.argv[2]
    bot.load_numbers(SIM)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
