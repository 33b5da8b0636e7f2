"""The page's world panel in headless Chromium, against the real server: the ten best
shown as text (a name that is markup stays text), "Send to the world table" after a
finished game sends its replay and shows the rank, a replay file opened in the panel or
dropped on it is sent too (a game without a name under the name typed in the panel), a
#race= link opens the page in a race with its table first, "Today's race" and a race code
pick races, and from a static host the panel is absent. The game itself is stood in for
by a file system holding the last replay, the one thing the panel reads from it, and by a
keyboard listener on the window that takes the keys it types, as the game does, so the
test needs no browser build of the game.

    test_world_panel.py SERVER SIM GFX_DIR
"""

import base64
import pathlib
import struct
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "web"))
import replays  # noqa: E402
from browser import chromium, served, wait_for  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SERVER, SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
WEB = HERE.parent.parent / "platform" / "web"
# Stands in for murkhollow.js: the module's file system with the game's last replay,
# which the test puts in window.lastReplay, and the game's keyboard, which takes every
# typed character that reaches the window (window.gameKeys) and keeps it from the page.
GAME_STUB = """
var FS = {readFile(path) {
  if (path != "replays/last.mhr" || !window.lastReplay) throw new Error("no such file");
  return window.lastReplay;
}};
window.gameKeys = "";
window.addEventListener("keydown", event => {
  if (event.key.length == 1) { window.gameKeys += event.key; event.preventDefault(); }
});
"""
# Drops the file (name, bytes) on the panel as a desktop's file manager does.
DROP = """
const file = new File([new Uint8Array(arguments[1])], arguments[0]);
const carried = new DataTransfer();
carried.items.add(file);
for (const kind of ["dragover", "drop"]) {
  document.getElementById("world-rows").dispatchEvent(
    new DragEvent(kind, {dataTransfer: carried, bubbles: true, cancelable: true}));
}
"""
MARKUP_NAME = "<svg/onload=f()>"  # runs f() if it ever becomes markup


class WorldPanelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ada = replays.play(SIM, GFX, 51, "Ada")
        cls.bea = replays.play(SIM, GFX, 52, "Bea")
        cls.markup = replays.renamed(replays.play(SIM, GFX, 53, "Mark"), MARKUP_NAME)
        cls.page = tempfile.mkdtemp(prefix="murkhollow-page-")
        cls.cy, cls.dee = replays.distinct(SIM, GFX, 54, ["Cy", "Dee"])
        cls.dee = replays.renamed(cls.dee, "")
        for name in ("index.html", "page_loading.js", "page_race.js", "replay_header.js", "replay_share.js",
                     "world_panel.js", "world_files.js"):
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
                # or its name is still being typed) asks for one in the panel.
                driver.execute_script("window.lastReplay = new Uint8Array(arguments[0]);",
                                      list(replays.renamed(self.bea, "")))
                wait_for(lambda: "without a name" in driver.execute_script(
                    "return document.getElementById('world-said').textContent"), what="the note on names")
                self.assertFalse(driver.execute_script("return document.getElementById('world-name-row').hidden"))

                # A finished game: its replay appears, the button offers to send it.
                driver.execute_script("window.lastReplay = new Uint8Array(arguments[0]);", list(self.bea))
                wait_for(lambda: driver.execute_script("return document.getElementById('world-name-row').hidden"),
                         what="the name field to go")
                self.assertFalse(driver.execute_script("return document.getElementById('world-send').hidden"))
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

    def test_replay_files_opened_or_dropped_are_sent(self):
        folder = tempfile.TemporaryDirectory(prefix="murkhollow-world-")
        files = pathlib.Path(folder.name, "files")
        files.mkdir()
        server = ServerProcess(SERVER, "--data", folder.name, "--web", self.page,
                               "--game-dir", str(pathlib.Path(GFX).parent))

        def said():
            return driver.execute_script("return document.getElementById('world-said').textContent")

        def shown(element_id):
            return not driver.execute_script(f"return document.getElementById('{element_id}').hidden")

        def open_file(name, replay):
            path = files / name
            path.write_bytes(replay)
            driver.find_element("id", "world-file").send_keys(str(path))

        def sent(name):
            driver.execute_script("document.getElementById('world-send').click()")
            wait_for(lambda: "rank" in said(), what=f"the rank of {name}'s run")
            return [row for row in server.table() if row["name"] == name]

        try:
            with chromium() as driver:
                driver.get(f"http://127.0.0.1:{server.port}/")
                wait_for(lambda: driver.execute_script(
                    "return document.getElementById('world').dataset.state") == "shown", what="the panel")

                # Files that are no finished game are not offered.
                open_file("notes.txt", b"not a replay at all, only some words")
                wait_for(lambda: "notes.txt is not a replay file" in said(), what="the refusal of a text")
                self.assertFalse(shown("world-send"))
                open_file("left.mhr", replays.patched(self.cy, 32, struct.pack("<i", -1)))
                wait_for(lambda: "was not finished" in said(), what="the refusal of a game left")
                self.assertFalse(shown("world-send"))

                # A replay the desktop game kept, with its name: sent under that name, and
                # the panel asks for none.
                open_file("3534de2bd78464a5.mhr", self.cy)
                wait_for(lambda: "by Cy" in said(), what="the opened file")
                self.assertTrue(shown("world-send"))
                self.assertFalse(shown("world-name-row"))
                self.assertEqual(len(sent("Cy")), 1)

                # A game without a name dropped on the panel (not watched, as a file
                # dropped on the rest of the page is) waits for a name, then goes under the
                # name typed, which the game never sees.
                driver.execute_script(DROP, "last.mhr", list(self.dee))
                wait_for(lambda: "without a name" in said(), what="the dropped file")
                self.assertNotIn("#run=", driver.current_url)
                self.assertTrue(shown("world-name-row"))
                driver.execute_script("document.getElementById('world-send').click()")
                wait_for(lambda: "Type the name" in said(), what="the request for a name")
                self.assertEqual(len(server.table()), 1, "nothing is sent without a name")
                # A name the game's name entry could not have made is refused by the
                # table; typed again, the game goes under the new name (Enter sends it).
                field = driver.find_element("id", "world-name")
                field.send_keys("Łukasz")
                driver.execute_script("document.getElementById('world-send').click()")
                wait_for(lambda: "U+0141" in said(), what="the refusal of the name")
                field.clear()
                field.send_keys("Dee Typed")
                self.assertEqual(driver.execute_script("return window.gameKeys"), "")
                field.send_keys(Keys.ENTER)
                wait_for(lambda: "rank" in said(), what="the rank of the named game")
                self.assertEqual(sorted(row["name"] for row in server.table()), ["Cy", "Dee Typed"])
                self.assertFalse(shown("world-name-row"))
                wait_for(lambda: driver.execute_script(
                    "return document.querySelectorAll('#world-rows li').length") == 2, what="the refreshed table")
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
