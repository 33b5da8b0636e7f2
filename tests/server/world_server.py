"""Test support: a murkhollow-server process on a free loopback port, and plain HTTP
requests to it (http.client, one connection per request)."""

import http.client
import json
import pathlib
import signal
import subprocess


class ServerProcess:
    def __init__(self, binary, *args):
        command = [binary, "--listen", "127.0.0.1:0"] + list(args)
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if "serving http://" not in line:
            self.proc.wait(timeout=30)
            raise RuntimeError("the server did not start: " + line + self.proc.stderr.read())
        # "murkhollow-server: serving http://127.0.0.1:PORT/ with the table in ..."
        self.port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

    def request(self, method, path, body=None, headers=None, timeout=120):
        """(status, headers, body bytes) of one request."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            sent = dict(headers or {})
            if body is not None:
                sent.setdefault("Content-Type", "application/octet-stream")
            connection.request(method, path, body=body, headers=sent)
            answer = connection.getresponse()
            return answer.status, dict(answer.getheaders()), answer.read()
        finally:
            connection.close()

    def send_run(self, replay):
        """(status, answer as JSON) of a POST /api/runs."""
        status, _, body = self.request("POST", "/api/runs", replay)
        return status, json.loads(body)

    def table(self, limit=100, offset=0):
        status, _, body = self.request("GET", f"/api/table?limit={limit}&offset={offset}")
        assert status == 200, (status, body)
        return json.loads(body)["rows"]

    def kill(self):
        self.proc.kill()
        self.proc.wait(timeout=60)
        self._close()

    def stop(self):
        """Stops with SIGTERM, as a service manager does; the exit status."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        status = self.proc.wait(timeout=60)
        self._close()
        return status

    def children(self):
        """The process ids of the server's worker processes now (each thread lists the
        children it started)."""
        pids = []
        for task in pathlib.Path(f"/proc/{self.proc.pid}/task").iterdir():
            try:
                pids += [int(pid) for pid in (task / "children").read_text().split()]
            except OSError:
                pass  # a thread that has ended
        return sorted(pids)

    def _close(self):
        """Keeps what the server wrote to stderr in `log`."""
        self.log = self.proc.stderr.read()
        self.proc.stdout.close()
        self.proc.stderr.close()

