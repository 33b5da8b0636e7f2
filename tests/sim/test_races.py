"""Races through the simulator: one course for every player of a race.

    test_races.py SIM_BINARY GFX_DIR"""

import json
import os
import subprocess
import sys
import unittest

import bot
import replay_codec as codec
from race_course import back_first_no_tokens, front_first_tokens_first, play_course
from sim_driver import SimFolderTest

SIM = None
GFX = None


class RaceTest(SimFolderTest):
    def assert_same_course(self, a, b):
        self.assertEqual(a.monsters, b.monsters, "expected every wave's monsters the same")
        self.assertEqual(len(a.tokens), 23, "expected a token from each of the 23 monsters")
        self.assertEqual(a.tokens, b.tokens, "expected the same token kinds in the order they dropped")
        self.assertEqual(len(a.helpers), 27, "expected every wave's helpers, none kept out by one left behind")
        self.assertEqual(a.helpers, b.helpers, "expected every wave's helpers in the same places")

    def test_two_ways_of_playing_one_race_meet_one_course(self):
        # Different seeds too: a race's course must not depend on the generator's state.
        first = self.start(seed=1)
        first.send("race ann-vs-bob")
        quick = play_course(first, front_first_tokens_first)
        slow = play_course(first, back_first_no_tokens)
        other = self.start(seed=99)
        other.send("race ann-vs-bob")
        again = play_course(other, back_first_no_tokens)
        self.assertNotEqual(quick.finish_time, slow.finish_time, "the two ways of playing are different")
        self.assert_same_course(quick, slow)
        self.assert_same_course(quick, again)

    def test_two_races_differ_and_free_play_draws_on(self):
        sim = self.start(seed=5)
        sim.send("race daily-2026-12-17")
        daily = play_course(sim, front_first_tokens_first)
        sim.send("race daily-2026-12-18")
        next_day = play_course(sim, front_first_tokens_first)
        self.assertNotEqual(daily.monsters, next_day.monsters, "expected two races to have other waves")
        self.assertNotEqual(daily.tokens, next_day.tokens, "expected two races to drop other tokens")
        sim.send("race")
        free = [play_course(sim, front_first_tokens_first) for _ in range(2)]
        self.assertNotEqual(free[0].monsters, free[1].monsters, "expected free play to draw on from game to game")

    def verify(self, data):
        path = os.path.join(self.dir, "relabelled.mhr")
        with open(path, "wb") as f:
            f.write(data)
        run = subprocess.run([SIM, "--dir", self.dir, "--verify", path], capture_output=True, text=True, timeout=120)
        return run.returncode, json.loads(run.stdout)

    def test_a_race_replay_verifies_on_its_course_and_on_no_other(self):
        sim = self.start(seed=3)
        sim.send("race ann-vs-bob")
        course = play_course(sim, front_first_tokens_first)
        sim.send("race")  # the verifier takes the race from the file, not from the simulator
        with open(os.path.join(self.dir, "replays", "last.mhr"), "rb") as f:
            kept = f.read()
        replay = codec.read(kept)
        self.assertEqual(replay["race"], "ann-vs-bob", "expected the kept replay to record its race")
        status, verdict = self.verify(kept)
        self.assertEqual((status, verdict["verdict"]), (0, "verified"), verdict)
        self.assertEqual(verdict["race"], "ann-vs-bob")
        self.assertEqual(verdict["time_ms"], course.finish_time)
        for other in ("ann-vs-bo", "daily-2026-12-17", ""):
            status, verdict = self.verify(codec.write(dict(replay, race=other)))
            self.assertEqual((status, verdict["verdict"]), (1, "mismatch"),
                             f"the same inputs relabelled {other!r}: {verdict}")
            self.assertEqual(verdict["race"], other)
        status, verdict = self.verify(codec.write(dict(replay, race="dailyish")))
        self.assertEqual((status, verdict["verdict"]), (2, "refused"), verdict)

    def test_race_codes(self):
        sim = self.start(seed=1)
        cases = [
            ("race daily", True), ("race daily-2024-02-29", True), ("race a", True), ("race " + "x" * 32, True),
            ("race 9-lives", True), ("race " + "x" * 33, False), ("race daily-2023-02-29", False),
            ("race dailyish", False), ("race Ann", False), ("race a_b", False), ("race daily-2026-1-01", False),
            ("race a b", False),
        ]
        for line, good in cases:
            sim.send(line)
            answer = sim.state() if good else None
            if not good:
                error = sim.proc.stdout.readline()
                self.assertTrue(error.startswith("error usage: race"), f"{line!r}: expected an error, got {error!r}")
            else:
                self.assertIn("app_state", answer, f"{line!r}: expected no error")


if __name__ == "__main__":
    SIM, GFX = sys.argv[1], sys.argv[2]
    SimFolderTest.SIM, SimFolderTest.GFX = SIM, GFX
    bot.load_numbers_beside(SIM)
    unittest.main(argv=sys.argv[:1])
