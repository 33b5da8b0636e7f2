"""A whole game in the browser build, sent to the world table: the page is served by the
real murkhollow-server (a SQLite table in a fresh folder). Headless Chromium plays a game
recorded by the desktop simulator's bot (fed to the page as its input, as in
test_page.py), real keys type and confirm the name, "Send to the world table" sends the
page's own replay of it, and its row shows in the world panel with the game's time. A
second browser profile sees the same row and plays its replay to the same time.
Usage: test_world_game.py PAGE_DIR SERVER DESKTOP_SIM GFX_DIR [TEST_NAME...]"""
import os
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "server"))
import replays  # noqa: E402
from browser import chromium, game_frames, stored_table, wait_for  # noqa: E402
from world_server import ServerProcess  # noqa: E402

PAGE, SERVER, DESKTOP_SIM, GFX = sys.argv[1:5] if len(sys.argv) >= 5 else (None, None, None, None)
NAME = "Web Tester"
# The page's replay of its last game, in the browser's storage.
LAST_REPLAY = "/stored/replays/last.mhr"


def clock(ms):
    """83450 as "1:23.45", as the game and the panel show a time."""
    hundredths = ms // 10
    return f"{hundredths // 6000}:{hundredths // 100 % 60:02}.{hundredths % 100:02}"


def last_replay(driver):
    """The page's last replay as bytes; None before its first game ends."""
    data = driver.execute_script(
        f"try {{ return Array.from(FS.readFile('{LAST_REPLAY}')); }} catch (e) {{ return null; }}")
    return bytes(data) if data is not None else None


def panel_rows(driver):
    return driver.execute_script("return [...document.querySelectorAll('#world-rows li')].map(li => li.textContent)")


def said(driver):
    return driver.execute_script("return document.getElementById('world-said').textContent") or ""


class WorldGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The bot presses about 21 times a second, under the table's limit for a hand.
        cls.replay = replays.play(DESKTOP_SIM, GFX, 5, "Desk")
        cls.finish = replays.time_ms(cls.replay)
        assert cls.finish > 0, "the bot's game is finished"

    def test_a_page_game_is_sent_and_another_profile_watches_it(self):
        data = tempfile.TemporaryDirectory(prefix="murkhollow-world-game-")
        server = ServerProcess(SERVER, "--data", data.name, "--web", PAGE, "--game-dir", os.path.dirname(GFX))
        url = f"http://127.0.0.1:{server.port}/"
        try:
            with chromium(os.path.join(data.name, "profile")) as driver:
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                    "source": f"globalThis.murkhollowTestFeed = new Uint8Array({list(self.replay)});"})
                driver.get(url)
                wait_for(lambda: driver.execute_script(
                    "return document.getElementById('world').dataset.state") == "shown", timeout=60,
                    what="the world panel")
                self.assertEqual(panel_rows(driver), [], "the world table starts empty")
                # The fed game runs at its recorded pace; a slow browser only ends it later.
                ended = wait_for(lambda: last_replay(driver), timeout=600, what="the end of the fed game")
                self.assertEqual(replays.time_ms(ended), self.finish)
                # The name entry slides in over two seconds of the game's own frames.
                at_end = game_frames(driver)
                wait_for(lambda: game_frames(driver) > at_end + 150, timeout=120, what="the name entry")
                ActionChains(driver).send_keys(Keys.BACKSPACE * 20).send_keys(NAME).send_keys(Keys.ENTER).perform()
                wait_for(lambda: NAME.encode() in (last_replay(driver) or b""), timeout=60,
                         what="the replay kept with its name")
                self.assertEqual(server.table(), [], "nothing is sent before the button is pressed")

                # The button sends the game under the name entered in the game once the
                # panel has its replay with the name (before, it asks for a name itself).
                send = wait_for(lambda: driver.execute_script(
                    "const send = document.getElementById('world-send');"
                    "return !send.hidden && document.getElementById('world-name-row').hidden && send;"),
                    what="the send button for the named game")
                send.click()
                told = wait_for(lambda: "rank" in said(driver) and said(driver), timeout=120, what="the rank")
                self.assertEqual(told, f"Entered at rank 1 with {clock(self.finish)}.")
                row = wait_for(lambda: panel_rows(driver), what="the refreshed world panel")
                self.assertEqual(len(row), 1, row)
                self.assertIn(NAME, row[0])
                self.assertIn(clock(self.finish), row[0])

            table = server.table()
            self.assertEqual([(r["rank"], r["name"], r["time_ms"]) for r in table], [(1, NAME, self.finish)])

            with chromium() as driver:
                driver.get(url)
                # Today's race comes first; the fed game was free play, on the tab beside it.
                wait_for(lambda: driver.execute_script(
                    "return document.getElementById('world').dataset.state") == "shown", timeout=60,
                    what="the world panel")
                driver.execute_script("document.querySelector('#world-tabs [data-race=\"\"]').click()")
                rows = wait_for(lambda: panel_rows(driver), timeout=60, what="the world panel's rows")
                self.assertEqual(len(rows), 1, rows)
                self.assertIn(NAME, rows[0])
                driver.execute_script("document.querySelector('#world-rows li a').click()")
                watched = wait_for(lambda: driver.execute_script(
                    "return location.hash.startsWith('#run=') && globalThis.murkhollowShare && murkhollowShare.watched"),
                    timeout=600, what="the end of the watched run")
                self.assertEqual(watched["finish"], self.finish, "the run plays to the same time")
                self.assertIsNone(stored_table(driver), "watching wrote nothing to the visitor's storage")
        finally:
            self.assertEqual(server.stop(), 0)
            data.cleanup()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
