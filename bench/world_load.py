"""The world table's server under hostile load, on the loopback with a SQLite file:

- table reads with wrk (32 connections, 10 s) while 1,000 slow connections are held
  open, first all from one address (127.0.0.2), then each from an address of its own
  (127.0.1.1 on); the server's memory (its own, and its workers') meanwhile;
- runs re-run a second with 1 worker and with 2, and with 2 while wrk reads the table.
  Each run sent is a real bot game under a name the table refuses, so it is re-run every
  time it is sent and nothing is written: the figure is the workers' alone.

    world_load.py SERVER SIM GFX_DIR
"""

import http.client
import pathlib
import re
import resource
import socket
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "server"))
import replays  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SLOW = 1000
RUNS, SENDERS = 1200, 8


def start(folder, *args):
    return ServerProcess(sys.argv[1], "--data", folder, "--game-dir", str(pathlib.Path(sys.argv[3]).parent),
                         "--runs-per-minute", "100000000", *args)


def rss_mb(pid):
    status = pathlib.Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"VmRSS:\s+(\d+) kB", status).group(1)) / 1024


def wrk(port, seconds=10):
    out = subprocess.run(["wrk", "-t2", "-c32", f"-d{seconds}s", "--latency",
                          f"http://127.0.0.1:{port}/api/table?limit=10"],
                         capture_output=True, text=True, check=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    p50 = re.search(r"^\s+50%\s+(\S+)", out, re.M).group(1)
    p99 = re.search(r"^\s+99%\s+(\S+)", out, re.M).group(1)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    socket_errors = re.search(r"Socket errors: (.*)", out)
    return (f"{rate:.0f} reads/s, p50 {p50}, p99 {p99}"
            + (f", {errors.group(1)} not 200" if errors else ", every one 200")
            + (f", socket errors: {socket_errors.group(1)}" if socket_errors else ""))


class SlowClients:
    """`count` connections from `sources` in turn, each sending a header line every 2 s
    and connecting again when dropped."""

    def __init__(self, port, sources, count):
        self.port, self.sources, self.count = port, sources, count
        self.sockets, self.reconnects = [None] * count, 0
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def held(self):
        return sum(s is not None for s in self.sockets)

    def _run(self):
        while not self.done.is_set():
            for i in range(self.count):
                s = self.sockets[i]
                try:
                    if s is None:
                        s = socket.socket()
                        s.bind((self.sources[i % len(self.sources)], 0))
                        s.settimeout(10)
                        s.connect(("127.0.0.1", self.port))
                        self.sockets[i] = s
                        s.sendall(b"GET /api/table HTTP/1.1\r\n")
                    s.sendall(b"X-Slow: 1\r\n")
                except OSError:
                    if s is not None:
                        s.close()
                    self.sockets[i] = None
                    self.reconnects += 1
            self.done.wait(2)

    def stop(self):
        self.done.set()
        self.thread.join()
        for s in self.sockets:
            if s is not None:
                s.close()


def workers_rss_mb(server):
    return sum(rss_mb(pid) for pid in server.children())


def slow_phase(label, sources, *args):
    with tempfile.TemporaryDirectory(prefix="murkhollow-bench-") as folder:
        server = start(folder, "--request-timeout", "120", "--idle-timeout", "120", *args)
        try:
            before = rss_mb(server.proc.pid)
            slow = SlowClients(server.port, sources, SLOW)
            try:
                deadline = time.monotonic() + 120
                while slow.held() < SLOW and time.monotonic() < deadline:
                    time.sleep(0.2)
                held = slow.held()
                reads = wrk(server.port)
                print(f"  {label}: {held} slow connections held; wrk: {reads}")
                print(f"    server memory: {rss_mb(server.proc.pid):.1f} MB (idle before: {before:.1f} MB), "
                      f"workers: {workers_rss_mb(server):.1f} MB together; slow connections dropped: {slow.reconnects}")
            finally:
                slow.stop()
        finally:
            server.stop()


def rerun_phase(label, games, workers, with_reads=False):
    with tempfile.TemporaryDirectory(prefix="murkhollow-bench-") as folder:
        server = start(folder, "--workers", str(workers), "--queue", "1000")
        try:
            statuses, lock, at = {}, threading.Lock(), [0]

            def sender():
                connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=300)
                while True:
                    with lock:
                        if at[0] >= RUNS:
                            break
                        replay = games[at[0] % len(games)]
                        at[0] += 1
                    connection.request("POST", "/api/runs", body=replay,
                                       headers={"Content-Type": "application/octet-stream"})
                    answer = connection.getresponse()
                    answer.read()
                    with lock:
                        statuses[answer.status] = statuses.get(answer.status, 0) + 1
                connection.close()

            reads = []
            reader = threading.Thread(target=lambda: reads.append(wrk(server.port, 5))) if with_reads else None
            start_time = time.perf_counter()
            if reader:
                reader.start()
            senders = [threading.Thread(target=sender) for _ in range(SENDERS)]
            for s in senders:
                s.start()
            for s in senders:
                s.join()
            wall = time.perf_counter() - start_time
            if reader:
                reader.join()
            print(f"  {label}: {RUNS} runs re-run in {wall:.2f} s: {RUNS / wall:.0f} runs/s; answers {statuses}"
                  + (f"; wrk meanwhile: {reads[0]}" if reads else ""))
            return RUNS / wall
        finally:
            server.stop()


if __name__ == "__main__":
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    print("Table reads while slow connections are held:", flush=True)
    slow_phase("1000 from one address", ["127.0.0.2"], "--per-address", "1000")
    slow_phase("1000 from 1000 addresses", [f"127.0.{1 + i // 250}.{1 + i % 250}" for i in range(SLOW)])
    print("Playing 8 bot games in the simulator...", flush=True)
    games = [replays.renamed(g, "n" * 21)
             for g in replays.distinct(sys.argv[2], sys.argv[3], 5000, [f"Rerun {i}" for i in range(8)])]
    frames = [int.from_bytes(g[36:40], "little") for g in games]
    print(f"Runs re-run a second ({RUNS} sendings of 8 games of {sum(frames) // len(frames)} frames on average, "
          f"{SENDERS} senders):", flush=True)
    one = rerun_phase("1 worker", games, 1)
    two = rerun_phase("2 workers", games, 2)
    print(f"    2 workers / 1 worker: {two / one:.2f}")
    rerun_phase("2 workers, wrk reading the table", games, 2, with_reads=True)
