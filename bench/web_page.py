#!/usr/bin/python3
"""Benchmark of the browser build in headless Chromium: what the page downloads (as
served, compressed where the server may, and unpacked), the time from navigation to the
first frame the browser shows, and on the menu and in a game the intervals between the
game's frames and between the frames the browser shows, with the processor time the
browser takes. Usage: web_page.py PAGE_DIR [SECONDS] [LOADS]"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, served, wait_for  # noqa: E402


def summary(name, intervals):
    intervals = sorted(intervals)
    p = lambda q: intervals[min(len(intervals) - 1, int(q * len(intervals)))]  # noqa: E731
    print(f"{name}: {len(intervals)} intervals, mean {statistics.mean(intervals):.2f} ms, "
          f"sd {statistics.pstdev(intervals):.2f} ms, median {p(0.5):.2f}, p95 {p(0.95):.2f}, "
          f"p99 {p(0.99):.2f}, max {intervals[-1]:.2f} ms, over 20 ms: {sum(i > 20 for i in intervals)}")


def busy_seconds():
    """Processor time of the whole machine so far (user and system), in seconds."""
    with open("/proc/stat", encoding="ascii") as stat:
        fields = stat.readline().split()
    return sum(int(f) for f in fields[1:4]) / os.sysconf("SC_CLK_TCK")


def measure(driver, name, seconds):
    """Prints the game's frame intervals and the shown ones over the next seconds."""
    logs = ("ticks", "frames")
    start = driver.execute_script("return [murkhollowPage.ticks.length, murkhollowPage.frames.length]")
    busy = busy_seconds()
    time.sleep(seconds)
    busy = busy_seconds() - busy
    for log, first, what in zip(logs, start, ("game frames", "shown frames")):
        times = driver.execute_script(f"return murkhollowPage.{log}.slice({first})")
        summary(f"{name}, {what}", [b - a for a, b in zip(times, times[1:])])
    print(f"{name}: the machine was busy {busy / seconds:.2f} processors' worth ({os.cpu_count()} in all)")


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
        measure(driver, f"menu, {seconds:.0f} s", seconds)
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mousePressed", "x": 256, "y": 704,
                                                            "button": "left", "clickCount": 1})
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": 256, "y": 704,
                                                            "button": "left", "clickCount": 1})
        time.sleep(2)  # the game screen slides in
        measure(driver, f"game screen, {seconds:.0f} s", seconds)


if __name__ == "__main__":
    main()
