"""The layer check: small trees of one file with one include each, against the layer
table the build declares; and the real sources against that table with a line changed,
where the check must report what no longer agrees.

    test_include_layers.py LAYER_TABLE SOURCE_ROOT"""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_layers  # noqa: E402

# (file, line in it, what the check must report: None, or a part of the message)
CASES = [
    ("game/a.cpp", '#include "playfield/token.h"', None),
    ("game/a.cpp", '#include "platform/graphics.h"', None),
    ("game/a.cpp", '#include "game/game.h"', None),
    ("sim/a.cpp", '#include "platform/headless/headless_backend.h"', None),
    ("app/main.cpp", '#include "platform/sdl/sdl_backend.h"', None),
    ("platform/sdl/a.cpp", "#include <SDL.h>", None),
    ("platform/png/a.cpp", "#include <png.h>", None),
    ("game/a.cpp", "#include <vector>", None),
    ("playfield/a.cpp", '#include "game/game.h"', "runs upward from playfield/ to game/"),
    ("records/font.cpp", '#include "app/shell.h"', "runs upward from records/ to app/"),
    ("platform/image.cpp", '#include "records/font.h"', "runs upward from platform/ to records/"),
    ("app/a.cpp", '#include "sim/sim_session.h"', "runs upward from app/ to sim/"),
    ("screens/a.cpp", '#include "platform/headless/headless_backend.h"', "sideways from screens/ to platform/headless/"),
    ("platform/sdl/a.cpp", '#include "platform/headless/float_text.h"', "sideways from platform/sdl/ to platform/headless/"),
    ("app/app.cpp", '#include "platform/sdl/sdl_backend.h"', "sideways from app/ to platform/sdl/"),
    ("sim/sim_main.cpp", '#include "platform/sdl/sdl_backend.h"', "sideways from sim/ to platform/sdl/"),
    ("game/a.cpp", "#include <SDL.h>", "<SDL.h> belongs in platform/sdl/ only"),
    ("platform/image.cpp", "#include <png.h>", "<png.h> belongs in platform/png/ only"),
    ("records/a.cpp", "#include <GL/gl.h>", "<GL/gl.h> belongs in platform/sdl/ only"),
    ("platform/vulkan/a.cpp", '#include "platform/graphics.h"', "platform/vulkan/ is in no layer"),
    ("game/a.cpp", "#include <emscripten/html5.h>", "<emscripten/html5.h> belongs in platform/web/ only"),
]


TABLE_TEXT = ""
SOURCE_ROOT = ""


def run_check(files, table_text=None):
    layers = include_layers.Layers(TABLE_TEXT if table_text is None else table_text)
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text + "\n", encoding="utf-8")
        return include_layers.check(root, layers)


def table_without(line_start, word=None):
    """The build's table with the line starting so dropped, or with one word dropped from it."""
    lines = []
    for line in TABLE_TEXT.splitlines():
        if line.startswith(line_start):
            if word is None:
                continue
            line = " ".join(w for w in line.split() if w != word)
        lines.append(line)
    return "\n".join(lines)


class IncludeLayersTest(unittest.TestCase):
    def test_each_include(self):
        for name, line, expected in CASES:
            with self.subTest(file=name, line=line):
                problems = run_check({name: line})
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(expected, problems[0])
                    if "#include" in problems[0]:
                        self.assertIn(f"{name}:1:", problems[0])

    def test_an_include_closing_a_cycle_is_the_one_reported(self):
        problems = run_check({
            "game/game.h": '#include "playfield/token.h"',
            "playfield/token.h": '#include "game/game.h"',
        })
        self.assertEqual(problems, ['playfield/token.h:1: #include "game/game.h" runs upward from playfield/ to game/'])


class TableAgainstCodeTest(unittest.TestCase):
    """The real sources pass against the build's table and fail against a table that
    no longer says what they rely on."""

    def check_sources(self, table_text):
        return include_layers.check(SOURCE_ROOT, include_layers.Layers(table_text))

    def test_the_sources_agree_with_the_build_table(self):
        self.assertEqual(self.check_sources(TABLE_TEXT), [])

    def test_disagreements_are_reported(self):
        cases = [
            # (the table changed: line start, word dropped or None for the whole line; expected in a message)
            ("layer verify ", "platform/headless", "sideways from verify/ to platform/headless/"),
            ("entry app/main.cpp ", None, "sideways from app/ to platform/sdl/"),
            ("layer platform/headless ", None, "platform/headless/ is in no layer"),
        ]
        for line_start, word, expected in cases:
            with self.subTest(line=line_start, dropped=word):
                problems = self.check_sources(table_without(line_start, word))
                self.assertTrue(any(expected in p for p in problems),
                                f"expected a report with '{expected}', got {problems}")


if __name__ == "__main__":
    TABLE_TEXT = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    SOURCE_ROOT = sys.argv[2]
    unittest.main(argv=sys.argv[:1])
