#!/usr/bin/python3
"""Benchmark of the browser build in headless Chromium: what the page downloads (as
served, compressed where the server may, and unpacked), the time from navigation to the
first frame the browser shows, and on the menu and in a game the intervals between the
game's frames and between the frames the browser shows, with the processor time the
browser's processes take (the renderer's on a menu at rest is what a still screen costs). Usage: web_page.py PAGE_DIR [SECONDS] [LOADS]"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import chromium, served, wait_for  # noqa: E402


def summary(name, intervals):
    if not intervals:
        print(f"{name}: none")  # a still screen is not drawn again
        return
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


def browser_processes(driver):
    """The browser's processes (chromedriver's descendants) as {pid: kind}, the kind from
    Chromium's --type flag ("browser" for the main process)."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            children.setdefault(parent, []).append(int(pid))
        except (OSError, ValueError, IndexError):
            continue
    found, todo = {}, list(children.get(driver.service.process.pid, []))
    while todo:
        pid = todo.pop()
        todo.extend(children.get(pid, []))
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                # Chromium rewrites the command lines of its children into one string.
                args = cmdline.read().decode(errors="replace").replace("\0", " ").split()
        except OSError:
            continue
        kinds = [a.split("=", 1)[1] for a in args if a.startswith("--type=")]
        found[pid] = kinds[0] if kinds else "browser"
    return found


def cpu_seconds(pid):
    """Processor time of one process so far (user and system), in seconds; 0 once gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(driver, name, seconds):
    """Prints the game's frame intervals and the shown ones over the next seconds, and
    the processor time of the browser's processes by kind (the page's renderer, the GPU
    process that runs the software WebGL, ...)."""
    logs = ("ticks", "frames")
    start = driver.execute_script("return [murkhollowPage.ticks.length, murkhollowPage.frames.length]")
    processes = browser_processes(driver)
    before = {pid: cpu_seconds(pid) for pid in processes}
    busy = busy_seconds()
    time.sleep(seconds)
    busy = busy_seconds() - busy
    by_kind = {}
    for pid, kind in processes.items():
        by_kind[kind] = by_kind.get(kind, 0.0) + max(0.0, cpu_seconds(pid) - before[pid])
    print(f"{name}: browser CPU, % of one core: " +
          ", ".join(f"{kind} {100 * used / seconds:.1f}" for kind, used in sorted(by_kind.items())) +
          f"; all {100 * sum(by_kind.values()) / seconds:.1f}")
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
