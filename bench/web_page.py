#!/usr/bin/python3
"""Benchmark of the browser build in headless Chromium: what the page downloads (as
served, compressed where the server may, and unpacked), the time from navigation to the
first frame the game shows, and the intervals between the game's shown frames on the
menu and in a game. Usage: web_page.py PAGE_DIR [SECONDS] [LOADS]"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, frames_shown, served, wait_for  # noqa: E402


def summary(name, intervals):
    intervals = sorted(intervals)
    p = lambda q: intervals[min(len(intervals) - 1, int(q * len(intervals)))]  # noqa: E731
    print(f"{name}: {len(intervals)} intervals, mean {statistics.mean(intervals):.2f} ms, "
          f"sd {statistics.pstdev(intervals):.2f} ms, median {p(0.5):.2f}, p95 {p(0.95):.2f}, "
          f"p99 {p(0.99):.2f}, max {intervals[-1]:.2f} ms, over 20 ms: {sum(i > 20 for i in intervals)}")


def intervals_over(driver, seconds):
    start = frames_shown(driver)
    time.sleep(seconds)
    frames = driver.execute_script(f"return murkhollowPage.frames.slice({start})")
    return [b - a for a, b in zip(frames, frames[1:])]


def main():
    page = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    loads = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    with served(page) as url, chromium() as driver:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        firsts = []
        for _ in range(loads):
            driver.get(url)
            firsts.append(wait_for(lambda: driver.execute_script(
                "return murkhollowPage.frames.length && murkhollowPage.frames[0]"), timeout=60))
        print(f"navigation to first frame over {loads} loads: " +
              ", ".join(f"{t:.0f}" for t in firsts) + f" ms (median {statistics.median(firsts):.0f} ms)")

        entries = driver.execute_script(
            "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
            ".map(e => [e.name, e.encodedBodySize, e.decodedBodySize])")
        sent = unpacked = 0
        for name, encoded, decoded in entries:
            print(f"  {name.rsplit('/', 1)[-1] or 'index.html'}: {encoded} bytes sent, {decoded} unpacked")
            sent += encoded
            unpacked += decoded
        print(f"download: {sent} bytes sent ({sent / 1048576:.2f} MiB), {unpacked} unpacked")

        time.sleep(2)  # the menu slides in
        summary(f"menu, {seconds:.0f} s", intervals_over(driver, seconds))
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mousePressed", "x": 256, "y": 704,
                                                            "button": "left", "clickCount": 1})
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": 256, "y": 704,
                                                            "button": "left", "clickCount": 1})
        time.sleep(2)  # the game screen slides in
        summary(f"game screen, {seconds:.0f} s", intervals_over(driver, seconds))


if __name__ == "__main__":
    main()
