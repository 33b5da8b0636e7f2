"""The world table's server under hostile load: many slow connections, the limits on
connections and on a request's time, and workers that die or run out of CPU time while
re-running a run. The real murkhollow-server on free loopback ports, with a SQLite file.

    test_world_load.py SERVER SIM GFX_DIR
"""

import fcntl
import os
import pathlib
import signal
import socket
import struct
import sys
import tempfile
import termios
import threading
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import replays  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SERVER, SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
GAMES = {}


def setUpModule():
    for seed, name in ((21, "Dee"), (22, "Eli"), (23, "Fay")):
        GAMES[name] = replays.play(SIM, GFX, seed, name)


def wait_for(condition, what, limit_s=120):
    """Polls until `condition()` holds; fails after a generous limit."""
    end = time.monotonic() + limit_s
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("gave up waiting for " + what)


def read_answer(s):
    """What the server sends before it closes the connection (or stops for 60 s)."""
    s.settimeout(60)
    answer = b""
    try:
        while chunk := s.recv(4096):
            answer += chunk
    except OSError:
        pass
    return answer


class ServerCase(unittest.TestCase):
    def start(self, *args):
        self.folder = tempfile.TemporaryDirectory(prefix="murkhollow-load-")
        self.server = ServerProcess(SERVER, "--data", self.folder.name, "--game-dir", str(pathlib.Path(GFX).parent),
                                    "--runs-per-minute", "100000", *args)
        return self.server

    def tearDown(self):
        self.assertEqual(self.server.stop(), 0)
        self.folder.cleanup()

    def connect(self, source):
        """A connection from the loopback address `source`."""
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind((source, 0))
        s.settimeout(60)
        s.connect(("127.0.0.1", self.server.port))
        return s

    def read_table(self, source):
        """The status of a table read from `source`, or None when it was not answered."""
        with self.connect(source) as s:
            s.sendall(b"GET /api/table HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            answer = read_answer(s)
            return int(answer.split(b" ")[1]) if answer.startswith(b"HTTP/1.1 ") else None


class SlowConnectionsTest(ServerCase):
    def test_two_hundred_slow_connections_from_one_address_leave_reads_answered(self):
        self.start("--per-address", "1000", "--request-timeout", "3", "--idle-timeout", "2")
        done = threading.Event()
        held, dropped = [], [0]

        def trickle():
            # Each sends a header line every half second and connects again when dropped.
            sockets = [None] * 200
            while not done.is_set():
                for i, s in enumerate(sockets):
                    try:
                        if s is None:
                            s = sockets[i] = self.connect("127.0.0.2")
                            s.sendall(b"GET /api/table HTTP/1.1\r\n")
                        s.sendall(b"X-Slow: 1\r\n")
                    except OSError:
                        dropped[0] += 1
                        if s is not None:
                            s.close()
                        sockets[i] = None
                held.append(sum(s is not None for s in sockets))
                done.wait(0.5)
            for s in sockets:
                if s is not None:
                    s.close()

        slow = threading.Thread(target=trickle)
        slow.start()
        try:
            wait_for(lambda: held and held[-1] == 200, "200 slow connections held")
            statuses = [self.read_table("127.0.0.3") for _ in range(20)]
            # Running past the request deadline: the slow ones are cut and come back.
            wait_for(lambda: dropped[0] >= 200, "the slow connections cut at their deadline")
            statuses += [self.read_table("127.0.0.3") for _ in range(20)]
        finally:
            done.set()
            slow.join()
        self.assertEqual(statuses, [200] * 40)


class ConnectionLimitsTest(ServerCase):
    def test_an_address_holds_at_most_its_connections_and_others_are_served(self):
        self.start("--per-address", "4", "--request-timeout", "600", "--idle-timeout", "600")
        held = [self.connect("127.0.0.4") for _ in range(4)]
        for s in held:
            s.sendall(b"GET /api/table HTTP/1.1\r\n")
        # The fifth is refused with 503 (or closed before its answer could be read).
        with self.connect("127.0.0.4") as fifth:
            try:
                fifth.sendall(b"GET /api/table HTTP/1.1\r\nHost: x\r\n\r\n")
            except OSError:
                pass
            answer = read_answer(fifth)
        self.assertTrue(answer == b"" or answer.startswith(b"HTTP/1.1 503 "), answer[:200])
        self.assertIn(b"too many connections from one address", answer or b"too many connections from one address")
        self.assertEqual(self.read_table("127.0.0.5"), 200)
        # Once one of the four is closed, the address is served again.
        held.pop().close()
        wait_for(lambda: self.read_table("127.0.0.4") == 200, "the address served again")
        for s in held:
            s.close()

    def test_a_request_head_that_never_ends_is_cut_at_its_deadline(self):
        self.start("--request-timeout", "2", "--idle-timeout", "600")
        with self.connect("127.0.0.6") as s:
            s.sendall(b"GET /api/table HTTP/1.1\r\n")
            lines = 0
            try:
                # A line every 0.2 s: far more than 2 s of lines unless the server cuts it.
                for lines in range(1500):
                    s.sendall(b"X-Slow: 1\r\n")
                    time.sleep(0.2)
            except OSError:
                pass
            answer = read_answer(s)
        self.assertLess(lines, 1499, "the connection was never cut")
        # The answer may be lost to the reset that closing an unread connection causes.
        if answer:
            self.assertTrue(answer.startswith(b"HTTP/1.1 408 "), answer[:200])
        self.assertEqual(self.read_table("127.0.0.6"), 200)


def pipe_waiting(pid, fd):
    """Bytes waiting in the pipe that process `pid` reads as `fd`."""
    with open(f"/proc/{pid}/fd/{fd}", "rb", buffering=0) as pipe:
        waiting = fcntl.ioctl(pipe.fileno(), termios.FIONREAD, struct.pack("i", 0))
        return struct.unpack("i", waiting)[0]


class WorkerTest(ServerCase):
    def test_a_worker_killed_mid_run_answers_the_run_and_is_replaced(self):
        server = self.start("--workers", "1")
        self.assertEqual(server.send_run(GAMES["Dee"])[0], 201)
        [worker] = server.children()
        # Stopped, the worker cannot take the run from its pipe: once the run waits there,
        # it is the worker's run, and the worker is killed in the middle of it.
        os.kill(worker, signal.SIGSTOP)
        answer = {}
        sending = threading.Thread(target=lambda: answer.update(run=server.send_run(GAMES["Eli"])))
        sending.start()
        wait_for(lambda: pipe_waiting(worker, 3) > 0, "the run handed to the worker")
        os.kill(worker, signal.SIGKILL)
        sending.join(timeout=300)
        status, body = answer["run"]
        self.assertEqual(status, 422, body)
        self.assertEqual(body["verdict"], "refused")
        self.assertIn("the worker re-running it ended: killed by signal 9", body["error"])
        # Another worker takes the next run; the table holds what it held.
        wait_for(lambda: len(server.children()) == 1 and server.children() != [worker], "a new worker")
        status, fay = server.send_run(GAMES["Fay"])
        self.assertEqual(status, 201, fay)
        self.assertEqual(sorted(row["name"] for row in server.table()), ["Dee", "Fay"])
        self.assertEqual(self.server.stop(), 0)
        eli_id = replays.run_id(GAMES["Eli"])
        self.assertIn(f"the worker re-running run {eli_id} ended", server.log)
        self.server = self.start()  # for tearDown

    def test_a_run_over_its_cpu_budget_is_refused_and_its_worker_replaced(self):
        server = self.start("--workers", "1", "--cpu-limit-ms", "1")
        [worker] = server.children()
        status, body = server.send_run(GAMES["Dee"])
        self.assertEqual(status, 422, body)
        self.assertEqual(body["verdict"], "refused")
        self.assertIn("took too long to re-run", body["error"])
        wait_for(lambda: len(server.children()) == 1 and server.children() != [worker], "a new worker")
        self.assertEqual(server.table(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
