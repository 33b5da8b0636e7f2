"""The browser build in headless Chromium: the page loads from a local server, its menu
matches the desktop game's, a still menu is drawn once and drawn again when a lost WebGL
context comes back, a whole game is played, the table survives a reload but not a change
of profile, two tabs keep both results, and the page shows its loading bar and its
notices; web.sh says when its port is taken. The whole game is a game recorded by the
desktop simulator's bot, fed to the page as its input until it ends (a bot racing the
game's healing in real time loses on a busy machine); real key events then type and
confirm the name. Real presses start a game and hit monsters in test_share.py, whose
game verifies on the desktop.
Usage: test_page.py PAGE_DIR DESKTOP_GAME DESKTOP_SIM GFX_DIR [TEST_NAME...]"""
import base64
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import chromium, frames_shown, game_frames, served, stored_table, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim"))
import bot  # noqa: E402
from sim_driver import Sim  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE, DESKTOP_GAME, DESKTOP_SIM, GFX = sys.argv[1:5] if len(sys.argv) >= 5 else (None, None, None, None)
# The test page of the table's tabs, which scripts/web.sh builds beside the page's build.
TABLE_TABS = os.path.join(os.path.dirname(os.path.abspath(PAGE or ".")), "web-cmake", "table-tabs")
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")
CLEAR = (154, 147, 147)  # the menu's clear colour, covered by the background in a game
# Pixels further apart than FUZZ in a channel count as different; the menu may differ
# from the desktop's in that many pixels at most (rounding of filtered text edges).
FUZZ = "3%"
MAX_DIFFERENT = 1500


def screenshot(driver, path=None, clip=None):
    params = {"format": "png"}
    if clip:
        params["clip"] = {**clip, "scale": 1}
    data = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", params)["data"])
    if path:
        with open(path, "wb") as out:
            out.write(data)
    return data


def rgb_bytes(png):
    """A PNG's pixels as RGB bytes, row after row."""
    return subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                          check=True).stdout


def pixel(driver, x, y):
    return tuple(rgb_bytes(screenshot(driver, clip={"x": x, "y": y, "width": 1, "height": 1}))[:3])


def at_rest(driver, path):
    """Waits until two screenshots a moment apart are the same; leaves the last at path."""
    previous = None
    for _ in range(100):
        time.sleep(0.3)
        now = screenshot(driver, path)
        if now == previous:
            return
        previous = now
    raise AssertionError("the page did not come to rest")


def different_pixels(a, b):
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def click(driver, x, y, count=1):
    """Real mouse presses at a point of the page, as the browser's input pipeline sends
    them; one per game frame, since the game reads one press per frame. A press has
    reached the page when its dispatch returns, so the game's next frame reads it. (A press carries its place: a separate move would wait for the page's next
    animation frame, which a busy software renderer can hold back for seconds.)"""
    for _ in range(count):
        for kind in ("mousePressed", "mouseReleased"):
            driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                   {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        ran = game_frames(driver)
        end = time.monotonic() + 0.2
        while game_frames(driver) == ran and time.monotonic() < end:
            time.sleep(0.004)


def load(driver, url):
    """Opens the page and waits for its first frames; a still menu is drawn once only, so
    the shown frames may stop at a few."""
    driver.get(url)
    wait_for(lambda: frames_shown(driver) > 0 and game_frames(driver) > 5, timeout=60, what="the game's first frames")


def desktop_game(sim_binary, folder):
    """A ranked game played by the desktop simulator's bot, as its replay file's bytes and
    its finishing time: the game ends on the name entry, and the replay is left then."""
    os.symlink(os.path.abspath(GFX), os.path.join(folder, "gfx"))
    sim = Sim(sim_binary, folder)
    try:
        sim.send("seed 5")
        bot.start_game(sim)
        state, _ = bot.play_game(sim)
    finally:
        sim.quit()
    assert state["app_state"] == bot.SCREEN_NAME_ENTRY, "the bot's game ranks"
    with open(os.path.join(folder, "replays", "last.mhr"), "rb") as f:
        return f.read(), state["game"]["finish_time"]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="murkhollow-web-test-")
        cls.server = served(PAGE)
        cls.url = cls.server.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.work, ignore_errors=True)

    def desktop_menu(self, name, table=None):
        out = os.path.join(self.work, name + "-desktop.png")
        command = ["bash", os.path.join(HERE, "native_menu.sh"), DESKTOP_GAME, GFX, out]
        if table is not None:
            table_file = os.path.join(self.work, name + "-highscore.dat")
            with open(table_file, "wb") as f:
                f.write(table)
            command.append(table_file)
        subprocess.run(command, check=True, timeout=120)
        return out

    def assert_menu_matches_desktop(self, driver, name, table=None):
        web = os.path.join(self.work, name + "-web.png")
        at_rest(driver, web)
        desktop = self.desktop_menu(name, table)
        different = different_pixels(desktop, web)
        self.assertLessEqual(different, MAX_DIFFERENT, f"{name}: {different} pixels differ ({web}, {desktop})")

    def test_menu_matches_the_desktop_frame(self):
        with chromium() as driver:
            load(driver, self.url)
            self.assertEqual(driver.title, "Murkhollow")
            self.assert_menu_matches_desktop(driver, "default")

    def test_a_still_menu_is_drawn_once_and_again_after_its_context_came_back(self):
        with chromium() as driver:
            load(driver, self.url)
            before = os.path.join(self.work, "still-before.png")
            at_rest(driver, before)
            ran, shown = game_frames(driver), frames_shown(driver)
            wait_for(lambda: game_frames(driver) > ran + 60, what="a second of the game's frames")
            self.assertEqual(frames_shown(driver), shown, "expected no frame drawn while the menu rests")

            driver.execute_script(
                "window.loseContext = document.getElementById('canvas').getContext('webgl')"
                ".getExtension('WEBGL_lose_context'); loseContext.loseContext();")
            self.assertTrue(driver.execute_script(
                "return document.getElementById('canvas').getContext('webgl').isContextLost()"), "context lost")
            ran = game_frames(driver)
            wait_for(lambda: game_frames(driver) > ran + 30, what="the game running on without its context")
            driver.execute_script("loseContext.restoreContext();")
            wait_for(lambda: frames_shown(driver) > shown, what="the menu drawn again once the context came back")
            after = os.path.join(self.work, "still-after.png")
            at_rest(driver, after)
            different = different_pixels(before, after)
            self.assertEqual(different, 0, f"expected the same menu after the context came back ({before}, {after})")

    def test_whole_game_then_reload_then_another_profile(self):
        folder = os.path.join(self.work, "desktop-game")
        os.mkdir(folder)
        replay, finish = desktop_game(DESKTOP_SIM, folder)
        profile = os.path.join(self.work, "profile")
        with chromium(profile) as driver:
            feed = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                "source": f"globalThis.murkhollowTestFeed = new Uint8Array({list(replay)});"})
            load(driver, self.url)
            wait_for(lambda: pixel(driver, 4, 4) != CLEAR, timeout=120, what="the game screen")
            started, shown = time.monotonic(), frames_shown(driver)
            # The fed game runs at its recorded pace; a slow browser only shows it later.
            wait_for(lambda: pixel(driver, 4, 4) == CLEAR, timeout=600, what="the end of the fed game")
            played = time.monotonic() - started
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": feed["identifier"]})
            # The screen keeps up with the game: a page that drew every frame fell behind
            # in software WebGL and showed two frames a second. A busy machine shows fewer
            # than an idle one, so the bar is set well under what an idle one shows (40).
            self.assertGreater((frames_shown(driver) - shown) / played, 4, "frames shown a second")
            time.sleep(1.5)  # the game-over screen slides in
            ActionChains(driver).send_keys(Keys.BACKSPACE * 20).send_keys("Web Tester").perform()
            time.sleep(0.3)
            ActionChains(driver).send_keys(Keys.ENTER).perform()
            # The game's replays are stored too: wait for the table itself.
            table = wait_for(lambda: (stored_table(driver) or "").startswith("Web Tester\r\n") and stored_table(driver),
                             what="the stored table")
            lines = table.split("\r\n")
            self.assertEqual(lines[0], "Web Tester")
            self.assertEqual(int(lines[1]), finish, "the fed game finished as on the desktop")

            driver.refresh()
            load(driver, self.url)
            self.assertEqual(stored_table(driver), table)
            self.assert_menu_matches_desktop(driver, "reloaded", table.encode("latin-1"))

        with chromium() as driver:
            load(driver, self.url)
            self.assertIsNone(stored_table(driver))
            self.assert_menu_matches_desktop(driver, "fresh")

    def test_tap_on_a_scaled_page_starts_a_game(self):
        # Half size: the canvas is 512 x 384 CSS pixels, so Start Game is at (128, 352).
        with chromium(width=512, height=384) as driver:
            load(driver, self.url)
            at_rest(driver, os.path.join(self.work, "small.png"))
            for kind in ("touchStart", "touchEnd"):
                points = [{"x": 128, "y": 352}] if kind == "touchStart" else []
                driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            wait_for(lambda: pixel(driver, 2, 2) != CLEAR, timeout=30, what="the game screen")

    def test_quit_and_escape_end_the_game_with_a_restart_button(self):
        with chromium() as driver:
            for leave in (lambda: click(driver, 768, 704),
                          lambda: ActionChains(driver).send_keys(Keys.ESCAPE).perform()):
                load(driver, self.url)
                at_rest(driver, os.path.join(self.work, "quit.png"))
                leave()
                button = driver.find_element(By.ID, "again")
                wait_for(button.is_displayed, what="the end page")
                self.assertFalse(driver.find_element(By.ID, "canvas").is_displayed())
                button.click()
                load(driver, self.url)

    def test_broken_art_shows_the_start_up_message(self):
        # A copy of the page whose packaged monster3.png has lost its signature.
        broken = os.path.join(self.work, "broken-page")
        shutil.copytree(PAGE, broken)
        with open(os.path.join(PAGE, "murkhollow.js"), encoding="utf-8") as js:
            start = int(re.search(r'"filename":\s*"/murkhollow/gfx/monster3.png",\s*"start":\s*(\d+)',
                                  js.read()).group(1))
        with open(os.path.join(broken, "murkhollow.data"), "r+b") as data:
            data.seek(start)
            data.write(b"GIF89a..")
        with served(broken) as url, chromium() as driver:
            driver.get(url)
            notice = driver.find_element(By.ID, "notice-text")
            wait_for(notice.is_displayed, what="the start-up message")
            self.assertEqual(notice.text, "Murkhollow cannot start: gfx/monster3.png: not a PNG file")
            self.assertFalse(driver.find_element(By.ID, "again").is_displayed())

    def test_loading_bar_shows_the_download_until_the_first_frame(self):
        with chromium() as driver:
            # A slow line (about 1 MB a second), so that the download takes a while.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 20, "downloadThroughput": 1 << 20, "uploadThroughput": 1 << 20})
            driver.get(self.url)
            self.assertTrue(driver.find_element(By.ID, "loading").is_displayed(), "the loading screen at first")
            self.assertEqual(driver.find_element(By.CSS_SELECTOR, "#loading h1").text, "Murkhollow")
            wait_for(lambda: frames_shown(driver) > 0, timeout=120, what="the first frame")
            shown = driver.execute_script("return murkhollowLoading.shown")
            self.assertIs(driver.execute_script("return murkhollowLoading.shownAtFirstFrame()"), True,
                          "the loading screen showed until the first frame")
            self.assertFalse(driver.find_element(By.ID, "loading").is_displayed(), "gone with the first frame")
            self.assertTrue(any(0 < value < 1 for value in shown), f"the bar showed the download going: {shown}")
            self.assertEqual(shown, sorted(shown), "the bar never goes back")
            self.assertEqual(shown[-1], 1)

    def test_a_page_opened_as_a_file_says_it_needs_a_web_server(self):
        with chromium() as driver:
            driver.get("file://" + os.path.abspath(os.path.join(PAGE, "index.html")))
            message = driver.find_element(By.ID, "no-server")
            wait_for(message.is_displayed, what="the message")
            self.assertIn("needs one", message.text)
            self.assertIn("bash scripts/web.sh", message.text)
            self.assertIn("python3 -m http.server", message.text)
            self.assertFalse(driver.find_element(By.ID, "canvas").is_displayed())

    def test_the_page_says_how_to_play_under_the_game(self):
        with chromium() as driver:
            load(driver, self.url)
            about = driver.find_element(By.ID, "about")
            canvas = driver.find_element(By.ID, "canvas")
            self.assertIn("Murkhollow", about.get_attribute("textContent"))
            self.assertIn("Ten waves", about.get_attribute("textContent"))
            self.assertGreaterEqual(about.rect["y"], canvas.rect["y"] + canvas.rect["height"], "under the canvas")

    def test_two_tabs_in_one_profile_keep_both_results(self):
        # Each tab reads the default table when it opens; both enter a result afterwards.
        # The second save must keep the first one's result, in either order.
        results = {"First": 10160, "Second": 16340}
        expected = "First\r\n10160\r\nSecond\r\n16340\r\n" + "-\r\n119990\r\n" * 8
        with served(TABLE_TABS) as url:
            for order in (("First", "Second"), ("Second", "First"), "both at once"):
                with self.subTest(order=order), chromium() as driver:
                    tabs = {}
                    for name in results:
                        if tabs:
                            driver.switch_to.new_window("tab")
                        driver.get(url)
                        wait_for(lambda: driver.execute_script("return globalThis.murkhollowTabs && murkhollowTabs.ready"),
                                 what="the table tab")
                        tabs[name] = driver.current_window_handle

                    def enter(name):
                        driver.switch_to.window(tabs[name])
                        driver.execute_script("murkhollowTabs.pending = {name: arguments[0], time: arguments[1]}",
                                              name, results[name])

                    def entered(name):
                        driver.switch_to.window(tabs[name])
                        return driver.execute_script("return murkhollowTabs.entered") == 1

                    for name in (results if order == "both at once" else order):
                        enter(name)
                        if order != "both at once":
                            wait_for(lambda: entered(name), what=f"{name} entered")
                    for name in results:
                        wait_for(lambda: entered(name), what=f"{name} entered")
                    self.assertEqual(stored_table(driver), expected)
                    both = ["First 10160", "Second 16340", "- 119990"]
                    if order != "both at once":
                        driver.switch_to.window(tabs[order[1]])
                        shown = driver.execute_script("return murkhollowTabs.table").splitlines()
                        self.assertEqual(shown[:3], both, "the tab that saved second shows both")
                    # A tab opened afterwards reads both from the storage at start-up.
                    driver.refresh()
                    wait_for(lambda: driver.execute_script("return globalThis.murkhollowTabs && murkhollowTabs.ready"),
                             what="the reloaded tab")
                    self.assertEqual(driver.execute_script("return murkhollowTabs.table").splitlines()[:3], both)


class WebScriptTest(unittest.TestCase):
    def test_a_taken_port_is_told_in_one_line(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            for command in (["bash", os.path.join(SCRIPTS, "web.sh"), "--port", str(port)],
                            [sys.executable, os.path.join(SCRIPTS, "web_serve.py"), PAGE, str(port)]):
                with self.subTest(command=command[1]):
                    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr, f"Murkhollow cannot be served at 127.0.0.1:{port}: port {port} "
                                     "is taken (another server is running there?); choose another with --port N\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
