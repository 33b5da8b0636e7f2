"""The README's architecture check: the README as it stands agrees with the build's layer
table, and each way the section can drift from the tree is reported.

    test_readme_layers.py README LAYER_TABLE SOURCE_ROOT"""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import readme_layers  # noqa: E402
from include_layers import Layers  # noqa: E402

README, TABLE, ROOT = (sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None))

# (what, a line of the section, what it becomes, what the check must report)
DRIFTS = [
    ("a folder that is gone", "game/       the game screen", "gone/       the game screen",
     "gone/ is drawn but is no layer"),
    ("a layer left out", "  png/        the PNG decoder (libpng)\n", "",
     "platform/png/ is a layer of the table but is not drawn"),
    ("a layer drawn on another", "(top, on verify/)", "(top, on app/)",
     "the table has it on verify/"),
    ("a path that is gone", "`platform/still_frames.h`", "`platform/still_frame.h`",
     "`platform/still_frame.h` is named but does not exist"),
]


class ReadmeLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.readme = pathlib.Path(README).read_text(encoding="utf-8")
        cls.layers = Layers(pathlib.Path(TABLE).read_text(encoding="utf-8"))

    def test_the_readme_agrees_with_the_tree(self):
        self.assertEqual(readme_layers.problems(self.readme, self.layers, ROOT), [])

    def test_each_drift_is_reported(self):
        for what, line, becomes, expected in DRIFTS:
            with self.subTest(what):
                self.assertIn(line, readme_layers.section(self.readme))
                found = readme_layers.problems(self.readme.replace(line, becomes, 1), self.layers, ROOT)
                self.assertTrue(any(expected in problem for problem in found), found)

    def test_a_layer_drawn_below_one_it_builds_on_is_reported(self):
        # sim/ moved under records/, below verify/ on which it builds.
        text = readme_layers.section(self.readme)
        sim = next(line for line in text.splitlines() if line.startswith("sim/"))
        moved = self.readme.replace(sim + "\n", "", 1).replace("platform/   ", sim + "\nplatform/   ", 1)
        found = readme_layers.problems(moved, self.layers, ROOT)
        self.assertIn("sim/ is drawn below verify/, which it builds on", found)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
