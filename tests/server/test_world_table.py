"""The world table's server as players and operators meet it: the real murkhollow-server
on a free loopback port with a real SQLite file (and, in test_world_postgres.py, a real
PostgreSQL), fed real replays of bot games from the simulator.

    test_world_table.py SERVER SIM GFX_DIR
"""

import json
import re
import pathlib
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import replays  # noqa: E402
from world_server import ServerProcess  # noqa: E402

SERVER, SIM, GFX = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
GAMES = {}  # name: replay bytes, made once for every test


def setUpModule():
    for seed, name in ((11, "Ada"), (12, "Bea"), (13, "Cal")):
        GAMES[name] = replays.play(SIM, GFX, seed, name)
    GAMES["assisted"] = replays.play(SIM, GFX, 14, "Quick", frames_per_click=1)
    GAMES["slowed"] = replays.play(SIM, GFX, 15, step=8, escape_after=100)
    GAMES["left"] = replays.play(SIM, GFX, 16, escape_after=100)


# A game of 80000 frames, which the file does not hold: its frame count, and its unpacked
# and packed frame data sizes. Refused as it is read, before any re-run.
def long_game(replay):
    frames = replays.patched(replay, 36, (80000).to_bytes(4, "little"))
    return replays.patched(frames, 44, b"".join(n.to_bytes(4, "little") for n in (80000, 160000)))


def start(data_dir, *args):
    return ServerProcess(SERVER, "--data", data_dir, "--game-dir", str(pathlib.Path(GFX).parent),
                         "--runs-per-minute", "100000", "--idle-timeout", "2", "--request-timeout", "6", *args)


def raw_exchange(port, data, timeout=120):
    """Sends bytes as they are and reads one answer: its head and the body its
    Content-Length gives, or what came before the server closed."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(data)
        answer = b""
        while chunk := s.recv(65536):
            answer += chunk
            head, _, body = answer.partition(b"\r\n\r\n")
            length = re.search(rb"Content-Length: (\d+)", head)
            if length and len(body) >= int(length.group(1)):
                break
        return answer


class SqliteTableTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="murkhollow-world-")
        self.server = start(self.folder.name)

    def tearDown(self):
        self.assertEqual(self.server.stop(), 0)
        self.folder.cleanup()

    def test_runs_are_verified_ranked_and_kept(self):
        answers = {name: self.server.send_run(GAMES[name]) for name in ("Ada", "Bea", "Cal")}
        for name, (status, body) in answers.items():
            self.assertEqual(status, 201, body)
            self.assertEqual(body["name"], name)
            self.assertEqual(body["time_ms"], replays.time_ms(GAMES[name]))
        rows = self.server.table()
        times = [row["time_ms"] for row in rows]
        self.assertEqual(times, sorted(times))
        self.assertEqual([row["rank"] for row in rows], [1, 2, 3])
        self.assertEqual({row["id"] for row in rows}, {body["id"] for _, body in answers.values()})
        # The same replay again is the same entry; its bytes come back as sent.
        status, again = self.server.send_run(GAMES["Ada"])
        self.assertEqual((status, again["id"]), (200, answers["Ada"][1]["id"]))
        status, _, body = self.server.request("GET", "/api/runs/" + again["id"])
        self.assertEqual((status, body), (200, GAMES["Ada"]))

    def test_malformed_requests_each_get_their_answer_and_the_server_goes_on(self):
        ada = GAMES["Ada"]
        # The rules the server applies to any request (methods, body sizes, names, the
        # table's and the runs' parameters) are the unit test's table, with a stand-in
        # verifier (tests/unit/server/world_api_test.cpp). Here: what only real replays
        # and the game's own verifier can show.
        cases = [
            # what, method, path, body, status, part of the error
            ("garbage", "POST", "/api/runs", b"\x00garbage" * 50, 422, ""),
            ("truncated replay", "POST", "/api/runs", ada[:len(ada) // 2], 422, ""),
            ("replay from other pictures", "POST", "/api/runs", replays.patched(ada, 8, b"\x01" * 8), 422, "picture"),
            ("tampered replay", "POST", "/api/runs", replays.patched(ada, len(ada) - 12, b"\x55"), 422, ""),
            ("slowed clock", "POST", "/api/runs", GAMES["slowed"], 422, "clock"),
            ("frames stated but missing", "POST", "/api/runs", long_game(ada), 422, "frames"),
            ("game left unfinished", "POST", "/api/runs", GAMES["left"], 422, "not finished"),
            ("assisted", "POST", "/api/runs", GAMES["assisted"], 422, "assisted"),
        ]
        for what, method, path, body, status, message in cases:
            with self.subTest(what):
                got, headers, answer = self.server.request(method, path, body)
                self.assertEqual(got, status, answer)
                error = json.loads(answer)["error"]
                self.assertIn(message, error)
                self.assertEqual(self.server.table(), [])
        # At the HTTP level: requests the library itself refuses.
        for what, data in [
            ("not HTTP", b"\x16\x03\x01 hello\r\n\r\n"),
            ("bad length", b"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: abc\r\n\r\nMHRP"),
            ("body cut short", b"POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 400\r\n\r\n" + ada[:100]),
        ]:
            with self.subTest(what):
                answer = raw_exchange(self.server.port, data)
                self.assertRegex(answer, rb"^HTTP/1\.1 4\d\d ", answer[:200])
                self.assertEqual(self.server.table(), [])

    def test_names_that_mean_something_to_json_html_or_sql_are_plain_names(self):
        names = ['"},{"rank":0,"x":"', "';DROP TABLE runs;--", "<img src=x onerror=alert(1)>"[:20], "Zoë ÿ"]
        for name, game in zip(names, replays.distinct(SIM, GFX, 200, ["Named"] * len(names))):
            status, body = self.server.send_run(replays.renamed(game, name))
            self.assertEqual((status, body["name"]), (201, name), body)
        self.assertEqual(sorted(row["name"] for row in self.server.table()), sorted(names))

    def test_a_game_sent_again_under_another_name_is_its_first_entry(self):
        status, ada = self.server.send_run(GAMES["Ada"])
        self.assertEqual(status, 201, ada)
        for name in ("Copycat", "n" * 21):
            status, body = self.server.send_run(replays.renamed(GAMES["Ada"], name))
            self.assertEqual((status, body["id"], body["name"]), (200, ada["id"], "Ada"), name)
        self.assertEqual([row["name"] for row in self.server.table()], ["Ada"])

    def test_a_second_server_on_a_taken_port_refuses_to_start_and_the_first_serves_on(self):
        with tempfile.TemporaryDirectory(prefix="murkhollow-world-") as other:
            second = subprocess.run(
                [SERVER, "--listen", f"127.0.0.1:{self.server.port}", "--data", other, "--workers", "1"],
                capture_output=True, text=True, timeout=120)
        self.assertNotEqual(second.returncode, 0)
        self.assertEqual(second.stdout, "")
        self.assertEqual(second.stderr,
                         f"murkhollow-server: 127.0.0.1:{self.server.port} is taken: another program listens there\n")
        self.assertEqual(self.server.send_run(GAMES["Bea"])[0], 201)
        self.assertEqual([row["name"] for row in self.server.table()], ["Bea"])

    def test_every_run_answered_201_survives_a_kill_mid_burst(self):
        burst = replays.distinct(SIM, GFX, 300, [f"Burst {i:03}" for i in range(120)])
        entered, lock, enough = [], threading.Lock(), threading.Event()

        def send(share):
            for replay in share:
                try:
                    status, body = self.server.send_run(replay)
                except (OSError, http_errors()):
                    return  # the server is gone
                if status == 201:
                    with lock:
                        entered.append(body["id"])
                        if len(entered) >= 15:
                            enough.set()

        senders = [threading.Thread(target=send, args=(burst[i::4],)) for i in range(4)]
        for sender in senders:
            sender.start()
        self.assertTrue(enough.wait(timeout=600), f"only {len(entered)} runs entered")
        self.server.kill()
        for sender in senders:
            sender.join()

        database = pathlib.Path(self.folder.name, "world.sqlite")
        with sqlite3.connect(database) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            rows = db.execute("SELECT COUNT(*) FROM runs").fetchone()[0]
            kept = db.execute("SELECT COUNT(*) FROM replays JOIN runs USING (id)").fetchone()[0]
            self.assertEqual(rows, kept, "a row without its replay")
        self.server = start(self.folder.name)
        ids = {row["id"] for row in self.server.table(limit=100)} | {
            row["id"] for row in self.server.table(limit=100, offset=100)}
        self.assertGreaterEqual(len(ids), len(entered))
        self.assertEqual(set(entered) - ids, set())
        for run_id in entered[:3]:
            status, _, body = self.server.request("GET", "/api/runs/" + run_id)
            self.assertEqual(status, 200)
            self.assertTrue(body.startswith(b"MHRP"))


def http_errors():
    import http.client
    return http.client.HTTPException


class SlowClientTest(unittest.TestCase):
    """Clients that stop sending, or send a byte now and then, are dropped after the
    time limits (2 s before a request begins, 6 s for a whole request here) while others
    are served."""

    def test_stalled_and_trickling_clients_are_dropped_and_others_served(self):
        with tempfile.TemporaryDirectory(prefix="murkhollow-world-") as folder:
            server = start(folder)
            try:
                stalled = []
                for partial in (b"", b"GET /api/tab", b"POST /api/runs HTTP/1.1\r\nContent-Length: 400\r\n\r\nMHRP"):
                    for _ in range(3):
                        s = socket.create_connection(("127.0.0.1", server.port), timeout=120)
                        s.sendall(partial)
                        stalled.append(s)
                # One sends its body a byte at a time, one its request line.
                tricklers = []
                for start_bytes in (b"POST /api/runs HTTP/1.1\r\nContent-Length: 4000\r\n\r\n", b"GET /api/"):
                    trickler = socket.create_connection(("127.0.0.1", server.port), timeout=120)
                    trickler.sendall(start_bytes)
                    tricklers.append(threading.Thread(target=trickle, args=(trickler,)))
                    tricklers[-1].start()

                for _ in range(10):
                    self.assertEqual(server.request("GET", "/api/table")[0], 200)
                self.assertEqual(server.send_run(GAMES["Ada"])[0], 201)

                for s in stalled:
                    answer = b""
                    while chunk := s.recv(4096):  # ends when the server closes
                        answer += chunk
                    self.assertNotIn(b"200 OK", answer)
                    s.close()
                for trickled in tricklers:
                    trickled.join(timeout=300)
                    self.assertFalse(trickled.is_alive(), "a trickling client was not dropped")
                self.assertEqual(server.request("GET", "/api/table")[0], 200)
            finally:
                self.assertEqual(server.stop(), 0)


def trickle(s):
    """Sends one byte of the body every 0.2 s until the server drops the connection."""
    try:
        while True:
            s.sendall(b"x")
            time.sleep(0.2)
    except OSError:
        pass
    finally:
        s.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
