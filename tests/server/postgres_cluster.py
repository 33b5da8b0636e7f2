"""Test support: a PostgreSQL cluster of the test's own, made with initdb in a temporary
folder and started with pg_ctl on a free loopback port, run as an unprivileged user when
the test runs as root (PostgreSQL refuses to run as root), and stopped at the end."""

import glob
import os
import pwd
import shutil
import socket
import subprocess
import tempfile

USER = "murkhollow"  # the cluster's superuser, reached without a password from loopback


def _bin(program):
    found = sorted(glob.glob(f"/usr/lib/postgresql/*/bin/{program}"), key=lambda p: int(p.split("/")[4]))
    if found:
        return found[-1]
    path = shutil.which(program)
    if not path:
        raise RuntimeError(f"{program} not found: install PostgreSQL (scripts/install-deps.sh test)")
    return path


class PostgresCluster:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="murkhollow-pg-")
        self.data = os.path.join(self.folder, "data")
        self.as_user = []
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(self.folder, nobody.pw_uid, nobody.pw_gid)
            self.as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
        self._run(_bin("initdb"), "-D", self.data, "-U", USER, "--auth=trust", "-E", "UTF8", "--no-sync")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        options = f"-c listen_addresses=127.0.0.1 -p {self.port} -k {self.folder} -c fsync=off"
        self._run(_bin("pg_ctl"), "-D", self.data, "-o", options, "-l", os.path.join(self.folder, "log"),
                  "-w", "-t", "120", "start")
        self.url = f"postgresql://{USER}@127.0.0.1:{self.port}/postgres"

    def _run(self, *command):
        result = subprocess.run(self.as_user + list(command), cwd=self.folder, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"{command[0]} failed: {result.stdout}{result.stderr}{self.log()}")

    def log(self):
        try:
            with open(os.path.join(self.folder, "log")) as f:
                return f.read()
        except OSError:
            return ""

    def sql(self, statement):
        """Runs one statement with psql; its output."""
        result = subprocess.run([_bin("psql"), "-X", "-A", "-t", "-v", "ON_ERROR_STOP=1", self.url, "-c", statement],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip()

    def stop(self):
        try:
            self._run(_bin("pg_ctl"), "-D", self.data, "-m", "fast", "-w", "stop")
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)
