"""Load on the world table's server, on the loopback, against SQLite and PostgreSQL:

- the mixed load of a load generator of our own: 32 clients, 2000 requests, 90 % table
  reads and 10 % submissions of real replays (bot games from the simulator, each sent
  under a name of its own so that every submission is re-run);
- table reads alone with Debian's wrk, 32 connections.

Prints throughput, p50 and p99 latency for reads and submissions, re-runs a second per
core (the worker processes' CPU time), and whether the table's rows equal the 201 answers.

    world_table.py SERVER SIM GFX_DIR
"""

import os
import pathlib
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "server"))
import replays  # noqa: E402
from postgres_cluster import PostgresCluster  # noqa: E402
from world_server import ServerProcess  # noqa: E402

CLIENTS, REQUESTS, SUBMIT_SHARE = 32, 2000, 0.10
PLAN = [random.Random(1919 + i).random() < SUBMIT_SHARE for i in range(REQUESTS)]
# The table takes a game once, whatever the name it is sent under: every submission is
# a bot game of its own. They are short (a few seconds); the re-runs are also given as
# two-minute games (7500 frames of 16 ms) a second.
TWO_MINUTES_FRAMES = 7500


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else float("nan")


def process_cpu_s(pid):
    """CPU time of a process, in seconds."""
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def verifier_cpu_s(server):
    """CPU time of the server's worker processes, in seconds."""
    return sum(process_cpu_s(pid) for pid in server.children())


def frames_of(replay):
    return int.from_bytes(replay[36:40], "little")


def mixed_load(server, games):
    """The mixed load; (figures, 201 answers)."""
    submissions = iter(games)
    sent_frames = [0]
    lock, at = threading.Lock(), [0]
    reads, sends, statuses = [], [], {}

    def client():
        while True:
            with lock:
                if at[0] >= REQUESTS:
                    return
                submit = PLAN[at[0]]
                at[0] += 1
                replay = next(submissions) if submit else None
                if submit:
                    sent_frames[0] += frames_of(replay)
            start = time.perf_counter()
            try:
                if submit:
                    status, _, _ = server.request("POST", "/api/runs", replay)
                else:
                    status, _, _ = server.request("GET", "/api/table?limit=10")
            except OSError as error:
                status = type(error).__name__
            took = time.perf_counter() - start
            with lock:
                (sends if submit else reads).append(took)
                key = ("POST " if submit else "GET ") + str(status)
                statuses[key] = statuses.get(key, 0) + 1

    cpu_before = verifier_cpu_s(server)
    start = time.perf_counter()
    threads = [threading.Thread(target=client) for _ in range(CLIENTS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    wall = time.perf_counter() - start
    cpu = verifier_cpu_s(server) - cpu_before
    entered = statuses.get("POST 201", 0)
    print(f"  mixed load: {REQUESTS} requests from {CLIENTS} clients in {wall:.2f} s, "
          f"{REQUESTS / wall:.0f} requests/s; answers {dict(sorted(statuses.items()))}")
    print(f"    reads:       p50 {percentile(reads, 0.5) * 1000:.1f} ms, p99 {percentile(reads, 0.99) * 1000:.1f} ms")
    print(f"    submissions: p50 {percentile(sends, 0.5) * 1000:.1f} ms, p99 {percentile(sends, 0.99) * 1000:.1f} ms")
    runs = len(sends)
    if runs and cpu > 0:
        print(f"    re-runs: {runs} of {sent_frames[0] / runs:.0f} frames on average in {cpu:.2f} s of the "
              f"workers' CPU: {runs / cpu:.0f} runs a second per core, "
              f"{sent_frames[0] / TWO_MINUTES_FRAMES / cpu:.0f} two-minute games a second per core")
    return entered


def count_rows(server):
    rows, offset = 0, 0
    while True:
        page = server.table(limit=100, offset=offset)
        rows += len(page)
        offset += 100
        if len(page) < 100:
            return rows


def wrk_reads(server):
    out = subprocess.run(["wrk", "-t2", f"-c{CLIENTS}", "-d10s", "--latency",
                          f"http://127.0.0.1:{server.port}/api/table?limit=10"],
                         capture_output=True, text=True, check=True).stdout
    rate = re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)
    p50 = re.search(r"^\s+50%\s+(\S+)", out, re.M).group(1)
    p99 = re.search(r"^\s+99%\s+(\S+)", out, re.M).group(1)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    print(f"  wrk table reads ({CLIENTS} connections, 10 s): {rate} requests/s, p50 {p50}, p99 {p99}"
          + (f", {errors.group(1)} non-2xx" if errors else ""))


def run(label, *database_args):
    server = ServerProcess(sys.argv[1], "--game-dir", str(pathlib.Path(sys.argv[3]).parent),
                           "--runs-per-minute", "1000000", "--queue", "64", *database_args)
    try:
        print(f"{label}:")
        entered = mixed_load(server, GAMES)
        rows = count_rows(server)
        print(f"    rows in the table: {rows}, 201 answers: {entered}: {'equal' if rows == entered else 'DIFFERENT'}")
        wrk_reads(server)
    finally:
        server.stop()


if __name__ == "__main__":
    print(f"Playing {sum(PLAN)} bot games in the simulator...", flush=True)
    GAMES = replays.distinct(sys.argv[2], sys.argv[3], 1000, [f"Load {i:04}" for i in range(sum(PLAN))])
    times = sorted(replays.time_ms(g) for g in GAMES)
    print(f"  their times: {times[0] / 1000:.1f} to {times[-1] / 1000:.1f} s, median {times[len(times) // 2] / 1000:.1f} s;"
          f" {sum(len(g) for g in GAMES) // len(GAMES)} bytes on average")
    with tempfile.TemporaryDirectory(prefix="murkhollow-bench-") as folder:
        run("SQLite", "--data", folder)
    cluster = PostgresCluster()
    try:
        run("PostgreSQL", "--database", cluster.url)
    finally:
        cluster.stop()
