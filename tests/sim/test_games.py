"""Whole games through murkhollow-sim: a bot starts a game from the menu, plays ten
waves, enters a name, and the table, the file and the menu are checked.

Usage: test_games.py SIM_BINARY GFX_DIR [unittest args]"""

import os
import sys
import unittest

import bot
from sim_driver import SimFolderTest

SIM = None
GFX = None


class GameTest(SimFolderTest):
    def table_file(self):
        with open(os.path.join(self.dir, "highscore.dat"), "rb") as f:
            return f.read()

    def write_table(self, entries):
        with open(os.path.join(self.dir, "highscore.dat"), "wb") as f:
            for name, time in entries:
                f.write(name.encode("latin-1") + b"\r\n" + str(time).encode() + b"\r\n")

    def test_bot_plays_ten_waves_and_enters_its_name(self):
        sim = self.start(seed=7)
        bot.start_game(sim)
        state, seen = bot.play_game(sim)
        self.assertEqual(state["app_state"], bot.SCREEN_NAME_ENTRY, "a first game beats the default table")
        self.assertEqual(state["game"]["wave"], 10)
        self.assertTrue(seen["special"], "three tokens were collected and a special ran")
        finish = state["game"]["finish_time"]
        self.assertGreater(finish, 0)
        self.assertLess(finish, 119990)

        # Letters beyond the font enter as their base letter ("č" is no Enter, "Ĉ" no
        # Backspace); those without one ("Ł", "€") are ignored like Tab.
        state = bot.enter_name(sim, "Bot \u00e9\u010d\u0108\u0141\u20ac\u0151\u01d6", len("Player"))
        top = state["highscores"][0]
        self.assertEqual((top["name"], top["time"], top["isnew"]), ("Bot \u00e9cCo\u00fc", finish, True))
        self.assertTrue(all(not e["isnew"] for e in state["highscores"][1:]))
        expected = b"Bot \xe9cCo\xfc\r\n" + str(finish).encode() + b"\r\n" + b"-\r\n119990\r\n" * 9
        self.assertEqual(self.table_file(), expected)

        # The menu draws the new row in the new-entry colour, the others in white.
        sim.send("trace on")
        sim.send("frame 1")
        sim.send("trace off")
        sim.send("state")
        lines = []
        while True:
            line = sim.proc.stdout.readline()
            if line.startswith("{"):
                break
            lines.append(line.split())
        row0 = [l for l in lines if l[0] == "image" and l[1] == "gfx/font.png" and 170 < float(l[4]) < 200]
        row1 = [l for l in lines if l[0] == "image" and l[1] == "gfx/font.png" and 215 < float(l[4]) < 240]
        self.assertTrue(row0 and row1)
        self.assertTrue(all(l[6:9] == ["255", "192", "0"] for l in row0), "row 0 highlighted")
        self.assertTrue(all(l[6:9] == ["255", "255", "255"] for l in row1), "row 1 plain")

    def test_a_double_click_on_ok_enters_the_result_once(self):
        sim = self.start(seed=5)
        bot.start_game(sim)
        state, _ = bot.play_game(sim)
        self.assertEqual(state["app_state"], bot.SCREEN_NAME_ENTRY)
        bot.run_until(sim, lambda s: s["fade_phase"] == 1, 200)
        sim.click_at(512, 704)
        sim.frames(1)
        sim.click_at(512, 704)
        sim.send("key escape")
        state, _ = bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU, 200)
        names = [e["name"] for e in state["highscores"]]
        self.assertEqual(names.count("Player"), 1, names)

    def test_escape_once_the_finished_game_leaves_does_not_lose_the_time(self):
        sim = self.start(seed=5)
        bot.start_game(sim)
        # Play until the next frame is the first one past end_time: the one that asks for
        # the game-over screen.
        step = 16
        state, _ = bot.run_until(
            sim, lambda s: s["game"]["end_time"] != 0 and s["time_now"] + step > s["game"]["end_time"],
            20000, play=True)
        self.assertEqual(state["app_state"], bot.SCREEN_GAME)
        # Escape in every frame from the asking frame to the last one of the fade (after
        # which fade is just below 1); not in the frame that switches to the new screen.
        frames = 0
        while state["app_state"] == bot.SCREEN_GAME:
            if not (state["fade_phase"] == 2 and state["fade"] > 0.99):
                sim.send("key escape")
            self.assertTrue(sim.frames(1))
            state = sim._last
            frames += 1
            self.assertLess(frames, 200, "the game screen was never left")
        self.assertEqual(state["app_state"], bot.SCREEN_NAME_ENTRY, "the ranked time goes to name entry")
        finish = state["game"]["finish_time"]
        # No press carried over: the name entry waits for the player.
        sim.frames(5)
        state = sim._last
        self.assertEqual((state["app_state"], state["fade_phase"] != 2), (bot.SCREEN_NAME_ENTRY, True))
        state = bot.enter_name(sim, "Swift", len("Player"))
        self.assertEqual((state["highscores"][0]["name"], state["highscores"][0]["time"]), ("Swift", finish))

    def test_escape_in_the_lead_out_still_leaves_for_the_menu(self):
        sim = self.start(seed=5)
        bot.start_game(sim)
        bot.run_until(sim, lambda s: s["game"]["end_time"] != 0, 20000, play=True)
        sim.send("key escape")
        state, _ = bot.run_until(sim, lambda s: s["app_state"] != bot.SCREEN_GAME, 400)
        self.assertEqual(state["app_state"], bot.SCREEN_MENU)
        self.assertTrue(all(e["name"] == "-" for e in state["highscores"]), "nothing entered")

    def test_escape_during_countdown_returns_to_menu_and_a_new_game_starts_fresh(self):
        sim = self.start(seed=3)
        state = bot.start_game(sim)
        self.assertLess(state["game"]["elapsed"], 0)
        sim.send("key escape")
        state, _ = bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU, 200)
        self.assertEqual(state["game"]["wave"], 0)
        state = bot.start_game(sim)
        self.assertEqual(state["game"]["wave"], 0)
        self.assertTrue(all(l is not None and l["monster"] is None for l in state["lanes"]))

    def test_unranked_time_shows_the_result_and_still_rewrites_the_file(self):
        fast = [(f"ace{i}", 1000 + i) for i in range(10)]
        self.write_table(fast)
        before = self.table_file()
        os.remove(os.path.join(self.dir, "highscore.dat"))
        self.write_table(fast)
        sim = self.start(seed=11)
        bot.start_game(sim)
        state, _ = bot.play_game(sim)
        self.assertEqual(state["app_state"], bot.SCREEN_RESULT)
        os.remove(os.path.join(self.dir, "highscore.dat"))
        sim.send("key enter")  # Enter does not confirm a result screen
        sim.frames(5)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "highscore.dat")))
        sim.send("key escape")
        state, _ = bot.run_until(sim, lambda s: s["app_state"] == bot.SCREEN_MENU, 200)
        self.assertEqual(self.table_file(), before, "rewritten unchanged")
        self.assertEqual([e["name"] for e in state["highscores"]], [n for n, _ in fast])

    def test_two_copies_on_one_table_keep_both_results(self):
        # Both copies read the default table at start-up and both finish a ranked game
        # before either saves; whichever saves second must keep the first one's result.
        for order in ((0, 1), (1, 0)):
            with self.subTest(saving_order=order):
                path = os.path.join(self.dir, "highscore.dat")
                if os.path.exists(path):
                    os.remove(path)
                copies = [self.start(seed=seed) for seed in (7, 5)]
                names = ("First", "Second")
                finishes = []
                for sim in copies:
                    bot.start_game(sim)
                    state, _ = bot.play_game(sim)
                    self.assertEqual(state["app_state"], bot.SCREEN_NAME_ENTRY)
                    finishes.append(state["game"]["finish_time"])
                self.assertNotEqual(finishes[0], finishes[1], "two different times show the order")
                shown = None
                for i in order:
                    shown = bot.enter_name(copies[i], names[i], len("Player"))["highscores"]
                ranked = sorted(zip(finishes, names))
                expected = b"".join(n.encode() + b"\r\n" + str(t).encode() + b"\r\n" for t, n in ranked)
                self.assertEqual(self.table_file(), expected + b"-\r\n119990\r\n" * 8)
                # The copy that saved last shows the table it saved, its own entry new.
                last = names[order[1]]
                self.assertEqual([(e["name"], e["time"], e["isnew"]) for e in shown[:2]],
                                 [(n, t, n == last) for t, n in ranked])
                for sim in copies:
                    self.assertEqual(sim.quit(), 0)
                self.sims.clear()

    def test_quit_game_ends_the_simulator(self):
        sim = self.start()
        bot.run_until(sim, lambda s: s["fade_phase"] == 1, 200)
        sim.click_at(768, 704)
        for _ in range(100):
            if not sim.frames(1):
                break
        self.assertIsNotNone(sim.exit_clock, "the quit screen ends the program")
        self.assertEqual(sim.proc.wait(timeout=10), 0)

    def test_close_request_ends_before_the_next_frame(self):
        sim = self.start()
        sim.frames(2)
        clock = sim.state()["time_now"] + 16
        sim.send("close")
        self.assertFalse(sim.frames(1))
        self.assertEqual(sim.exit_clock, clock, "no frame ran after the close request")


if __name__ == "__main__":
    SIM, GFX = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    SimFolderTest.SIM, SimFolderTest.GFX = SIM, GFX
    bot.load_numbers(SIM)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
