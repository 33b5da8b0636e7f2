"""Helpers for tests and benchmarks of the browser build: a local server for the page and
headless Chromium driven through chromedriver."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


@contextlib.contextmanager
def served(folder):
    """Serves folder on a free local port; yields the page's address."""
    server = subprocess.Popen([sys.executable, os.path.join(SCRIPTS, "web_serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        port = int(server.stdout.readline())
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait()
        server.stdout.close()


@contextlib.contextmanager
def chromium(profile=None, width=1024, height=768):
    """Headless Chromium whose page area is width x height CSS pixels at one device pixel
    each. A profile folder keeps the browser's storage between sessions; without one, a
    fresh folder is used and removed."""
    own_profile = profile is None
    if own_profile:
        profile = tempfile.mkdtemp(prefix="murkhollow-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--disable-gpu-sandbox",
                 "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                 "--force-device-scale-factor=1", "--hide-scrollbars", "--mute-audio",
                 # Software WebGL (the page is our own). On SwiftShader's GL rather than the
                 # default path, the game's frames keep 16 ms (sd 1.2 ms, not 14 ms in
                 # bursts) and the page answers the driver in 9 ms rather than 50 ms.
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 f"--window-size={width},{height}", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        # The window size includes no browser furniture in headless mode, but make sure.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        yield driver
    finally:
        driver.quit()
        if own_profile:
            shutil.rmtree(profile, ignore_errors=True)


def wait_for(condition, timeout=20.0, what="the page"):
    """Polls condition() until it returns something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def frames_shown(driver):
    """How many frames the browser has shown since the page loaded (the latest 20000)."""
    return driver.execute_script("return murkhollowPage.frames.length")


def game_frames(driver):
    """How many frames the game has run since the page loaded (the latest 20000)."""
    return driver.execute_script("return murkhollowPage.ticks.length")


def stored_table(driver):
    """The table the page keeps in the browser's storage, or None when it has none."""
    return driver.execute_script(
        "try { return new TextDecoder().decode(FS.readFile('/stored/highscore.dat')); }"
        " catch (e) { return null; }")
