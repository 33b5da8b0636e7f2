"""The page's world panel in headless Chromium, against the real server: the ten best
shown as text (a name that is markup stays text), "Send to the world table" after a
finished game sends its replay and shows the rank, a #race= link opens the page in a
race with its table first, "Today's race" and a race code pick races, and from a static
host the panel is absent. The game itself is stood in for by a file system holding the last replay, the
one thing the panel reads from it, so the test needs no browser build of the game.

    test_world_panel.py SERVER SIM GFX_DIR
"""

import base64
import pathlib
import shutil
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "web"))
import replays  # noqa: E402
from browser import chromium, served, wait_for  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SERVER, SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
WEB = HERE.parent.parent / "platform" / "web"
# Stands in for murkhollow.js: the module's file system with the game's last replay,
# which the test puts in window.lastReplay.
GAME_STUB = """
var FS = {readFile(path) {
  if (path != "replays/last.mhr" || !window.lastReplay) throw new Error("no such file");
  return window.lastReplay;
}};
"""
MARKUP_NAME = "<svg/onload=f()>"  # runs f() if it ever becomes markup


class WorldPanelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ada = replays.play(SIM, GFX, 51, "Ada")
        cls.bea = replays.play(SIM, GFX, 52, "Bea")
        cls.markup = replays.renamed(replays.play(SIM, GFX, 53, "Mark"), MARKUP_NAME)
        cls.page = tempfile.mkdtemp(prefix="murkhollow-page-")
        for name in ("index.html", "page_loading.js", "page_race.js", "replay_header.js", "replay_share.js",
                     "world_panel.js"):
            shutil.copy(WEB / name, cls.page)
        pathlib.Path(cls.page, "murkhollow.js").write_text(GAME_STUB)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.page, ignore_errors=True)

    def test_the_panel_shows_the_table_as_text_and_sends_a_finished_game(self):
        folder = tempfile.TemporaryDirectory(prefix="murkhollow-world-")
        server = ServerProcess(SERVER, "--data", folder.name, "--web", self.page,
                               "--game-dir", str(pathlib.Path(GFX).parent))
        try:
            self.assertEqual(server.send_run(self.ada)[0], 201)
            self.assertEqual(server.send_run(self.markup)[0], 201)
            with chromium() as driver:
                driver.get(f"http://127.0.0.1:{server.port}/")
                driver.execute_script("window.f = () => { window.markupRan = true; };")
                wait_for(lambda: driver.execute_script(
                    "return document.getElementById('world').dataset.state") == "shown", what="the panel")
                # Today's race comes first; these runs are free play, on the tab beside it.
                self.assertEqual(self.tabs(driver), [("Today's race", "true"), ("Free play", "false")])
                driver.execute_script("document.querySelector('#world-tabs [data-race=\"\"]').click()")
                wait_for(lambda: driver.execute_script(
                    "return document.querySelectorAll('#world-rows li').length") == 2, what="free play's table")
                rows = driver.execute_script(
                    "return [...document.querySelectorAll('#world-rows li')].map(li => li.textContent)")
                self.assertEqual(len(rows), 2, rows)
                self.assertTrue(any(MARKUP_NAME in row for row in rows), rows)
                self.assertEqual(driver.execute_script("return document.querySelectorAll('#world svg').length"), 0)
                self.assertIsNone(driver.execute_script("return window.markupRan"))
                self.assertFalse(driver.execute_script("return document.getElementById('world-send').hidden") is False)

                # A finished game without a name (it did not enter the player's ten best,
                # or its name is still being typed) cannot be sent, and the panel says so.
                driver.execute_script("window.lastReplay = new Uint8Array(arguments[0]);",
                                      list(replays.renamed(self.bea, "")))
                wait_for(lambda: "ten best" in driver.execute_script(
                    "return document.getElementById('world-said').textContent"), what="the note on names")
                self.assertTrue(driver.execute_script("return document.getElementById('world-send').hidden"))

                # A finished game: its replay appears, the button offers to send it.
                driver.execute_script("window.lastReplay = new Uint8Array(arguments[0]);", list(self.bea))
                wait_for(lambda: not driver.execute_script("return document.getElementById('world-send').hidden"),
                         what="the send button")
                self.assertEqual(len(server.table()), 2, "nothing is sent before the button is pressed")
                driver.execute_script("document.getElementById('world-send').click()")
                said = wait_for(lambda: "rank" in (driver.execute_script(
                    "return document.getElementById('world-said').textContent") or "") and driver.execute_script(
                    "return document.getElementById('world-said').textContent"), what="the rank")
                bea = [row for row in server.table() if row["name"] == "Bea"]
                self.assertEqual(len(bea), 1)
                self.assertIn(f"rank {bea[0]['rank']}", said)
                wait_for(lambda: driver.execute_script(
                    "return document.querySelectorAll('#world-rows li').length") == 3, what="the refreshed table")

                # With the page's replay player, a row's link plays its run: the page
                # comes back with the run's replay in a #run= link.
                driver.execute_script("window.murkhollowShare = {};"
                                      "[...document.querySelectorAll('#world-rows li')]"
                                      ".find(li => li.textContent.includes('Bea')).querySelector('a').click()")
                link = "#run=" + base64.urlsafe_b64encode(self.bea).rstrip(b"=").decode()
                wait_for(lambda: driver.execute_script("return location.hash") == link, what="the run's link")
        finally:
            self.assertEqual(server.stop(), 0)
            folder.cleanup()

    @staticmethod
    def tabs(driver):
        return [tuple(tab) for tab in driver.execute_script(
            "return [...document.querySelectorAll('#world-tabs button')]"
            ".map(b => [b.textContent, b.getAttribute('aria-selected')])")]

    def test_a_race_link_opens_the_race_and_the_panel_picks_races(self):
        folder = tempfile.TemporaryDirectory(prefix="murkhollow-world-")
        server = ServerProcess(SERVER, "--data", folder.name, "--web", self.page,
                               "--game-dir", str(pathlib.Path(GFX).parent))
        try:
            self.assertEqual(server.send_run(self.ada)[0], 201)
            with chromium() as driver:
                base = f"http://127.0.0.1:{server.port}/"
                driver.get(base + "#race=ann-vs-bob")
                wait_for(lambda: driver.execute_script(
                    "return document.getElementById('world').dataset.state") == "shown", what="the panel")
                self.assertEqual(driver.execute_script("return murkhollowRace.code"), "ann-vs-bob")
                label = driver.execute_script("return document.getElementById('race').textContent")
                self.assertTrue(label.startswith("Race ann-vs-bob"), label)
                self.assertEqual(driver.execute_script("return document.querySelector('#race a').href"),
                                 base + "#race=ann-vs-bob", "Challenge a friend links to the race")
                self.assertEqual(self.tabs(driver), [("Race ann-vs-bob", "true"), ("Free play", "false")])
                self.assertEqual(driver.execute_script("return document.querySelectorAll('#world-rows li').length"),
                                 0, "the race's table holds no free play run")

                # A code that is none is refused with the reason, and the page stays.
                driver.execute_script("document.getElementById('race-code').value = 'not a code';"
                                      "document.getElementById('race-go').click()")
                self.assertIn("race code is", driver.execute_script(
                    "return document.getElementById('race-said').textContent"))
                self.assertEqual(driver.execute_script("return location.hash"), "#race=ann-vs-bob")
                # Today's race opens the page anew in the race of the UTC day.
                today = driver.execute_script("return murkhollowRace.today()")
                self.assertRegex(today, r"^daily-\d{4}-\d{2}-\d{2}$")
                driver.execute_script("document.getElementById('race-today').click()")
                wait_for(lambda: driver.execute_script(
                    "return typeof murkhollowRace != 'undefined' && murkhollowRace.code") == today,
                         what="today's race")
                wait_for(lambda: driver.execute_script(
                    "return document.querySelectorAll('#world-tabs button').length") == 2, what="the tabs")
                self.assertEqual(self.tabs(driver)[0][0], "Today's race")
        finally:
            self.assertEqual(server.stop(), 0)
            folder.cleanup()

    def test_from_a_static_host_the_panel_is_absent(self):
        with served(self.page) as url, chromium() as driver:
            driver.get(url)
            wait_for(lambda: driver.execute_script(
                "return document.getElementById('world').dataset.state") == "absent", what="the panel's check")
            self.assertTrue(driver.execute_script("return document.getElementById('world').hidden"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
