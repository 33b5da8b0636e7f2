"""Replays in the browser build, in headless Chromium: a game recorded by the desktop
simulator plays in the page, from a link and from an opened file, to the finishing time
that `murkhollow-sim --verify` gives it, without touching the visitor's table; a game
recorded in the page verifies on the desktop; a broken link says why on the page and
the game still plays.
Usage: test_share.py PAGE_DIR DESKTOP_SIM GFX_DIR [TEST_NAME...]"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim"))
import bot  # noqa: E402
from browser import chromium, game_frames, served, stored_table, wait_for  # noqa: E402
from sim_driver import Sim  # noqa: E402

PAGE, DESKTOP_SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)


def link_fragment(data):
    return "#run=" + base64.urlsafe_b64encode(data).decode().rstrip("=")


class ShareTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="murkhollow-share-test-")
        cls.server = served(PAGE)
        cls.url = cls.server.__enter__()
        # A desktop game: the simulator's bot plays it and enters a name.
        folder = cls.folder("desktop")
        sim = Sim(DESKTOP_SIM, folder)
        try:
            sim.send("seed 11")
            bot.start_game(sim)
            bot.play_game(sim)
            bot.enter_name(sim, "Desk Top", len("Player"))
        finally:
            sim.quit()
        cls.desktop_replay = os.path.join(folder, "replays", "last.mhr")
        cls.desktop_verdict = cls.verify(cls.desktop_replay)

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def folder(cls, name):
        path = os.path.join(cls.work, name)
        os.mkdir(path)
        os.symlink(os.path.abspath(GFX), os.path.join(path, "gfx"))
        return path

    @classmethod
    def verify(cls, path):
        result = subprocess.run([DESKTOP_SIM, "--dir", os.path.dirname(os.path.dirname(path)), "--verify", path],
                                capture_output=True, text=True, timeout=120)
        return json.loads(result.stdout)

    def watched(self, driver):
        return wait_for(lambda: driver.execute_script("return murkhollowShare.watched"), timeout=300,
                        what="the end of the watched run")

    def test_a_desktop_game_plays_in_the_page_from_a_link_and_from_a_file(self):
        self.assertEqual(self.desktop_verdict["verdict"], "verified")
        finish = self.desktop_verdict["time_ms"]
        with open(self.desktop_replay, "rb") as f:
            data = f.read()
        with chromium() as driver:
            driver.get(self.url + link_fragment(data))
            self.assertEqual(self.watched(driver)["finish"], finish)
            self.assertIn(f"{finish / 1000:.2f} s", driver.find_element(By.ID, "share-status").text)
            # Opened from a file, the page makes the link itself and watches it.
            driver.get(self.url)
            wait_for(lambda: game_frames(driver) > 5, timeout=60, what="the game's first frames")
            driver.find_element(By.ID, "share-file").send_keys(self.desktop_replay)
            wait_for(lambda: driver.execute_script("return location.hash.startsWith('#run=')"), what="the file's link")
            self.assertEqual(self.watched(driver)["finish"], finish)
            self.assertEqual(driver.execute_script("return location.hash"), link_fragment(data))
            self.assertIsNone(stored_table(driver), "watching wrote nothing to the visitor's storage")

    def test_a_game_recorded_in_the_page_verifies_on_the_desktop(self):
        with chromium() as driver:
            driver.get(self.url)
            wait_for(lambda: game_frames(driver) > 30, timeout=60, what="the menu at rest")
            for kind in ("mousePressed", "mouseReleased"):  # Start Game
                driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                       {"type": kind, "x": 256, "y": 704, "button": "left", "clickCount": 1})
            started = game_frames(driver)
            wait_for(lambda: game_frames(driver) > started + 200, timeout=120, what="the countdown and a wave")
            for _ in range(5):  # a few clicks on the front lane's monster
                for kind in ("mousePressed", "mouseReleased"):
                    driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                           {"type": kind, "x": 512, "y": 400, "button": "left", "clickCount": 1})
            ActionChains(driver).send_keys(Keys.ESCAPE).perform()
            data = wait_for(lambda: driver.execute_script(
                "try { return Array.from(FS.readFile('/stored/replays/last.mhr')); } catch (e) { return null; }"),
                timeout=60, what="the page's replay in its storage")
        path = os.path.join(self.folder("browser"), "replays", "last.mhr")
        os.mkdir(os.path.dirname(path))
        with open(path, "wb") as f:
            f.write(bytes(data))
        verdict = self.verify(path)
        self.assertEqual(verdict["verdict"], "verified", verdict)
        self.assertGreater(verdict["frames"], 200)

    def test_a_broken_link_says_why_and_the_game_plays(self):
        with open(self.desktop_replay, "rb") as f:
            data = f.read()
        cases = [
            ("#run=not*base64", "it is not base64url text"),
            (link_fragment(data[:40]), "cannot be played:"),
            (link_fragment(data[:-1] + bytes([data[-1] ^ 1])), "cannot be played:"),
        ]
        with chromium() as driver:
            for fragment, expected in cases:
                driver.get(self.url + fragment)
                message = driver.find_element(By.ID, "share-message")
                wait_for(message.is_displayed, timeout=60, what=f"the message for {fragment[:30]}")
                self.assertIn("This link's run cannot be played", message.text)
                self.assertIn(expected, message.text)
                ran = game_frames(driver)
                wait_for(lambda: game_frames(driver) > ran + 10, timeout=60, what="the game going on")
                self.assertIsNone(driver.execute_script("return murkhollowShare.watched"))
                driver.get("about:blank")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
