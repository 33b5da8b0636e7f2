"""Checks the architecture section of README.md against the layer table the build
writes: every folder drawn in its picture of the layers is a layer of the table, drawn
above the layers it builds on, with the layers it says it is on ("(on app/ and ...)")
being the ones the table gives; every layer of the table is drawn; and every path the
section names in backquotes exists in the source tree.

    readme_layers.py README LAYER_TABLE SOURCE_ROOT

Prints what does not agree and exits 1; exits 0 when all agrees."""

import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from include_layers import Layers  # noqa: E402

SECTION = "## Architecture"
TOP = re.compile(r"^([a-z_]+)/\s")          # a layer at the left edge
NESTED = re.compile(r"^  ([a-z_]+)/\s")     # a folder of the layer above it
ON = re.compile(r"\((?:[^()]*\s)?on ([^()]*)\)")
PATH = re.compile(r"`([a-z_]+/[\w./-]*)`")


def section(readme):
    """The architecture section's text."""
    start = readme.index(SECTION)
    end = readme.find("\n## ", start + len(SECTION))
    return readme[start:end if end >= 0 else len(readme)]


def drawn_layers(text):
    """The picture's layers, top first: (folder, its text with the lines that go on it)."""
    block = text.split("```\n", 2)[1]
    drawn, parent = [], None
    for line in block.splitlines():
        top, nested = TOP.match(line), NESTED.match(line)
        if top:
            parent = top.group(1)
            drawn.append([parent, line])
        elif nested and parent:
            drawn.append([f"{parent}/{nested.group(1)}", line])
        elif drawn:
            drawn[-1][1] += " " + line.strip()
    return drawn


def problems(readme, layers, root):
    """Every disagreement, as messages."""
    text = section(readme)
    drawn = drawn_layers(text)
    found = []
    order = [folder for folder, _ in drawn]
    for at, (folder, said) in enumerate(drawn):
        if folder not in layers.below:
            found.append(f"{folder}/ is drawn but is no layer of the table")
            continue
        if "/" not in folder:
            for below in layers.below[folder]:
                if below in order[:at]:
                    found.append(f"{folder}/ is drawn below {below}/, which it builds on")
        on = ON.search(said)
        if on:
            named = set(re.findall(r"([a-z_]+(?:/[a-z_]+)*)/", on.group(1)))
            if named != set(layers.below[folder]):
                table = ", ".join(f"{f}/" for f in layers.below[folder])
                found.append(f"{folder}/ is drawn on {on.group(1).strip()}, but the table has it on {table}")
    for folder in layers.below:
        if folder not in order:
            found.append(f"{folder}/ is a layer of the table but is not drawn")
    for path in sorted(set(PATH.findall(text))):
        if not (pathlib.Path(root) / path).exists():
            found.append(f"`{path}` is named but does not exist")
    return found


def main():
    readme = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    layers = Layers(pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))
    found = problems(readme, layers, sys.argv[3])
    for problem in found:
        print(f"README.md, {SECTION[3:]}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
