"""Start-up with a broken art or font file: the game prints one line naming the file and
what is wrong with it, and exits with status 1, without a crash or a sanitizer report.
Every file is tried through the simulator (the game's own start-up code on the headless
backend); the real game is tried without a display for a few, where it must not wait for
a message box that nobody could dismiss.

Usage: test_bad_files.py SIM_BINARY GAME_BINARY GFX_DIR [unittest args]"""

import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SIM = GAME = GFX = None

ART = (["font.png"] + [f"monster{i}.png" for i in range(7)] + ["helper0.png", "helper1.png"] +
       [f"token{i}.png" for i in range(3)] +
       ["special.png", "background.png", "shadow.png", "shadow_token.png", "countdown.png"])
# A whole picture too small to hold the cells that these two are cut into.
GRIDS = ("font.png", "countdown.png")


def one_pixel_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0\xff\0\0\xff")) +
            chunk(b"IEND", b""))



def read_gfx(name):
    with open(os.path.join(GFX, name), "rb") as f:
        return f.read()


def png_faults(name):
    """(fault, bytes or None for a missing file, what the message must say) for a picture."""
    good = read_gfx(name)
    faults = [
        ("missing", None, "file is missing"),
        ("empty", b"", "file is empty"),
        ("truncated", good[: len(good) // 2], "broken PNG"),
        ("not a PNG", b"GIF89a, or anything else that is not a picture\n", "not a PNG file"),
    ]
    if name in GRIDS:
        faults.append(("too few cells", one_pixel_png(), "holds 0 cells"))
    return faults


FONT_DAT_FAULTS = [
    ("missing", None, "file is missing"),
    ("empty", b"", "file is empty"),
    ("cell size 0", b" ".join([b"20"] * 256 + [b"0", b"1", b"2", b"3", b"4"]), "no positive cell size"),
    ("too few numbers", b"20 " * 200, "no positive cell size"),
    ("no digits", b"cell size: sixty-four\n", "no positive cell size"),
]


def run_broken(binary, name, content, env=None, timeout=60):
    """Runs the binary in a directory of good files where gfx/NAME holds content (None:
    removed); returns (exit status, stdout, stderr)."""
    root = tempfile.mkdtemp(prefix="murkhollow-badfile-")
    try:
        shutil.copytree(GFX, os.path.join(root, "gfx"))
        path = os.path.join(root, "gfx", name)
        os.remove(path)
        if content is not None:
            with open(path, "wb") as f:
                f.write(content)
        if binary == SIM:
            args = [SIM, "--dir", root]
        else:
            # The game reads its files beside itself.
            args = [shutil.copy(GAME, os.path.join(root, "murkhollow"))]
        proc = subprocess.run(args, input=b"frame 5\nquit\n", capture_output=True, env=env, timeout=timeout)
        return proc.returncode, proc.stdout.decode("latin-1"), proc.stderr.decode("latin-1")
    finally:
        shutil.rmtree(root)


class StartupFailureTest(unittest.TestCase):
    def check(self, name, fault, status, out, err, reason):
        what = f"gfx/{name} {fault}"
        self.assertEqual(status, 1, f"{what}: expected exit status 1, got {status}; stderr: {err}")
        self.assertEqual(out, "", f"{what}: expected nothing on stdout, got {out!r}")
        lines = err.splitlines()
        self.assertEqual(len(lines), 1, f"{what}: expected one line on stderr, got: {err}")
        self.assertTrue(lines[0].startswith(f"Murkhollow cannot start: gfx/{name}: "),
                        f"{what}: expected the message to name the file, got: {lines[0]}")
        self.assertIn(reason, lines[0], f"{what}: expected the message to say '{reason}'")

    def test_every_art_and_font_file_broken_in_every_way(self):
        cases = [(name, fault, content, reason) for name in ART for fault, content, reason in png_faults(name)]
        cases += [("font.dat", fault, content, reason) for fault, content, reason in FONT_DAT_FAULTS]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            results = list(pool.map(lambda c: run_broken(SIM, c[0], c[2]), cases))
        for (name, fault, _, reason), (status, out, err) in zip(cases, results):
            with self.subTest(file=name, fault=fault):
                self.check(name, fault, status, out, err, reason)

    def test_the_real_game_without_a_display_prints_and_exits(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        for name, fault, content, reason in [
            ("font.dat", "missing", None, "file is missing"),
            ("monster3.png", "not a PNG", b"not a picture", "not a PNG file"),
            ("countdown.png", "truncated", read_gfx("countdown.png")[:100],
             "broken PNG"),
        ]:
            with self.subTest(file=name, fault=fault):
                status, out, err = run_broken(GAME, name, content, env=env, timeout=30)
                self.check(name, fault, status, out, err, reason)


if __name__ == "__main__":
    SIM, GAME, GFX = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
